// hrb010-bench [ENTRIES] [--no-floor]
// hrb010-bench --company DIR
// hrb010-bench --into DIR ENTRIES [--after MS]
//
// Posts ENTRIES (10,000 by default) new entries through the single-line entry screen, headless,
// as a user types them: date, debit account, amount, credit account, description number and text,
// Enter after each, the confirmation mode off.  Every entry excludes 10 % tax, so it makes four
// postings and six total updates.  The company is made in a fresh folder under the system's
// temporary folder from the installation's models.  Prints the time per entry, and the floor
// under it measured in the same run: SQLite's atomic commit of three files on the company's disk,
// each changing one row (the commit an entry cannot go below; runtime/files/README.md, "What
// bounds the speed"), as many commits as entries, run in blocks of 50 taken in turns with the
// entries' blocks, so that a disk busier at one moment weighs on both; then the entry's time
// over the floor's.  With --no-floor (after ENTRIES) the floor is left out, for counting the
// entries' own system calls (strace -c).
//
// With --company the same company is made in the installation folder DIR (its DATA folder
// created when missing) and nothing else is done: a company to open the screen on by hand, with
// winnr-drive or the program.
//
// With --into the ENTRIES are posted into the company of the installation folder DIR (made with
// --company), which stays: two of them run at once post into one company as two programs would.
// With --after MS (after ENTRIES) the screen, once open, waits MS milliseconds before its first
// entry, holding the company as an open entry screen does (so that another program's commit of
// the company waits for it meanwhile); "open" is printed when the screen has opened.
// An entry the screen refuses (a file another program keeps past the wait, a commit that fails),
// after which the screen closes or keeps the entry to be posted again, ends the run with status 2,
// saying what the screen's box said and after how many entries; every box the screen showed is
// printed as it came, with the field whose Enter raised it ("box: TEXT (at I-TEKI)": the last
// field's Enter posts the entry), for the crash tools to read what a user was told.
// Its opens of the company's files are watched as the program's are (company::watch_commits): the
// company is held while they are open, so that another program's commit of renamed files (the
// new year, a registration over the company) waits for the run, and one under way is waited for
// by the run's opens, instead of the files being renamed under entries that go on writing into them.
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>

#include "runtime/decimal/decimal.h"
#include "runtime/testing/harness.h"
#include "testing/company/company.h"
#include "runtime/files/file.h"
#include "runtime/form/headless_host.h"
#include "runtime/form/runtime.h"
#include "runtime/platform/clock.h"
#include "store/companies/new_company.h"
#include "runtime/platform/environment.h"
#include "runtime/text/text.h"

namespace {

using namespace hrb;
namespace fs = std::filesystem;

// The floor under an entry's commit: three SQLite files on the data folder's disk, one connection,
// as the file layer keeps a data folder's files (the rollback journal deleted, every sync full),
// a table of one row in each; every unit changes the row of each and commits the three together
// through SQLite's super-journal, with nothing of the file layer around it: what an entry's
// commit costs the disk whatever the layer does.
struct Floor {
  sqlite3* db = nullptr;
  int count = 0;
  explicit Floor(const fs::path& folder) {
    const fs::path main = folder / "FLOOR1.DAT";
    if (sqlite3_open(main.c_str(), &db) != SQLITE_OK) throw std::runtime_error("the floor's file does not open");
    exec("PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL");
    for (const char* n : {"2", "3"}) {
      exec("ATTACH '" + (folder / ("FLOOR" + std::string(n) + ".DAT")).string() + "' AS f" + n);
      exec("PRAGMA f" + std::string(n) + ".journal_mode=DELETE; PRAGMA f" + n + ".synchronous=FULL");
    }
    for (const char* schema : {"main", "f2", "f3"})
      exec(std::string("CREATE TABLE ") + schema + ".t(k INTEGER PRIMARY KEY, v INTEGER); INSERT INTO " + schema +
           ".t VALUES (1, 0)");
  }
  ~Floor() { sqlite3_close(db); }
  Floor(const Floor&) = delete;
  Floor& operator=(const Floor&) = delete;
  void exec(const std::string& sql) {
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
      throw std::runtime_error("the floor: " + std::string(sqlite3_errmsg(db)));
  }
  // `n` units; their time in ms.
  double units(int n) {
    const auto t0 = std::chrono::steady_clock::now();
    for (int u = 0; u < n; ++u) {
      const std::string v = std::to_string(++count);
      exec("BEGIN; UPDATE main.t SET v=" + v + "; UPDATE f2.t SET v=" + v + "; UPDATE f3.t SET v=" + v + "; COMMIT");
    }
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  }
};

struct Driver {
  form::Runtime& rt;
  std::string last_box;   // what the last message box said, UTF-8
  std::string at = "opening";   // the field whose Enter is being pressed (a box is printed with it)
  // The entry screen closes after an entry it refused (another program holding a file past the
  // wait, say): that is told with what its box said, as the end of the run.
  form::Control& focused() {
    form::Screen* s = rt.active_screen();
    if (!s) throw std::runtime_error("the entry screen closed" + (last_box.empty() ? std::string() : ": " + last_box));
    form::Control* c = s->focus();
    if (!c) throw std::runtime_error("no focus");
    return *c;
  }
  // Types into the focused field and presses Enter; the field must be the expected one.
  void enter(const char* field, const std::string& text) {
    if (focused().name() != field)
      throw std::runtime_error("the focus is on " + focused().name() + ", not " + field + (last_box.empty() ? std::string() : ": " + last_box));
    at = field;
    if (!text.empty()) rt.type_text(sj(text));
    rt.press_key(form::Key::Enter);
  }
  // Entry `i` of the run, as a user types it.
  void post(int i) {
    const int month = i % 12 + 1, day = i % 28 + 1;
    char date[16];
    std::snprintf(date, sizeof date, "2024%02d%02d", month, day);
    enter("I-DATE", date);
    enter("I-KAR1", i % 2 ? "734" : "735");
    enter("I-KINGK", std::to_string(1000 + i % 9000));
    enter("I-KAS1", "100");
    enter("I-TKNO", "");
    const Decimal posted = new_entries();
    enter("I-TEKI", "bench " + std::to_string(i));
    // The screen counts each entry it posted; one it refused and kept to be posted again (a
    // commit that failed) leaves the count as it was.
    if (new_entries() == posted)
      throw std::runtime_error("the entry was not posted" + (last_box.empty() ? std::string() : ": " + last_box));
  }
  // The count of the entries the screen posted since it opened.
  Decimal new_entries() {
    form::Screen* s = rt.active_screen();
    if (!s) throw std::runtime_error("the entry screen closed" + (last_box.empty() ? std::string() : ": " + last_box));
    return s->control("NEW-KENSU").value();
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--company") {
    try {
      fs::create_directories(argv[2]);
      if (testing::make_installation(argv[2]) != 0) throw std::runtime_error("mkinstall failed");
      fs::current_path(argv[2]);
      fixture::make_company({.taxation = 2, .entry = 2, .simple_entry = 1});
      return 0;
    } catch (const std::exception& e) {
      std::fprintf(stderr, "hrb010-bench: %s\n", e.what());
      return 2;
    }
  }
  const bool into = (argc == 4 || (argc == 6 && std::string(argv[4]) == "--after")) && std::string(argv[1]) == "--into";
  const int after_ms = into && argc == 6 ? std::atoi(argv[5]) : 0;
  const bool no_floor = argc == 3 && std::string(argv[2]) == "--no-floor";
  const int entries = into ? std::atoi(argv[3]) : argc > 1 ? std::atoi(argv[1]) : 10000;
  const fs::path dir = into ? fs::path(argv[2]) : fs::temp_directory_path() / ("hrb010-bench-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  if (!into && testing::make_installation(dir) != 0) {
    std::fprintf(stderr, "hrb010-bench: mkinstall %s failed\n", dir.c_str());
    return 2;
  }
  const fs::path old = fs::current_path();
  fs::current_path(dir);
  int status = 0;
  try {
    if (!into) fixture::make_company({.taxation = 2, .entry = 2, .simple_entry = 1});
    company::watch_commits();
    platform::VirtualClock clock;
    form::HeadlessHost host(clock);
    form::Runtime rt(host);
    rt.set_trace_enabled(false);
    Driver d{rt, {}};
    // Every box is answered by its default button, as the bench answers none itself; those of the
    // screen's opening too.
    host.on_unexpected_box = [&d, into](const form::MessageBoxRequest& r) {
      d.last_box = to_utf8(r.text);
      for (char& c : d.last_box)
        if (c == '\r' || c == '\n') c = ' ';
      if (into) std::printf("box: %s (at %s)\n", d.last_box.c_str(), d.at.c_str());
      return r.default_answer();
    };
    if (rt.open_screen(nullptr, "HRB010.DLL", "HRB010") < 0) throw std::runtime_error("HRB010 does not open");
    form::Screen* opened = rt.find_screen("HRB010");
    if (!opened) throw std::runtime_error("HRB010 closed at its opening" + (d.last_box.empty() ? std::string() : ": " + d.last_box));
    rt.click(opened->control("SWITCH-KAKUNIN"));
    if (into && after_ms > 0) {
      std::printf("open\n");
      std::fflush(stdout);
      std::this_thread::sleep_for(std::chrono::milliseconds(after_ms));
    }
    // The floor's three files on the disk of the company's, in a folder of their own outside the
    // installation, so that a run killed by the crash tools leaves no journal of theirs there (a
    // run into another program's company has no floor: its time is its own).
    const fs::path floor_dir = fs::temp_directory_path() / ("hrb010-bench-floor-" + std::to_string(::getpid()));
    std::optional<Floor> floor;
    if (!into && !no_floor) {
      fs::create_directories(floor_dir);
      floor.emplace(floor_dir);
    }
    double ms = 0, floor_ms = 0;
    int i = 0;
    try {
      const int kBlock = 50;
      while (i < entries) {
        const int end = std::min(entries, i + kBlock);
        const auto t0 = std::chrono::steady_clock::now();
        for (; i < end; ++i) d.post(i);
        ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        if (floor) floor_ms += floor->units(kBlock);
      }
    } catch (const std::exception& e) {
      throw std::runtime_error(std::string(e.what()) + " (after " + std::to_string(i) + " of " + std::to_string(entries) + " entries)");
    }
    const auto postings = fixture::postings().size();
    const auto mismatches = fixture::totals_mismatches().size();
    std::printf("%d entries, %zu postings: %.1f ms, %.3f ms per entry; totals %s\n", entries, postings, ms, ms / entries,
                mismatches == 0 ? "agree with the postings" : "DIFFER from the postings");
    if (floor) {
      const double per_unit = floor_ms / floor->count;
      std::printf("floor (three files, a row each, one commit): %d commits, %.3f ms a commit; the entry %.2f times the floor\n",
                  floor->count, per_unit, ms / entries / per_unit);
    }
    // Into a company another program posts into at the same time, the journal and the totals are
    // read at two moments: only a run of its own judges them.
    if (!into && (postings != static_cast<std::size_t>(entries) * 4 || mismatches != 0)) status = 1;
    floor.reset();
    rt.quit();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "hrb010-bench: %s\n", e.what());
    status = 2;
  }
  fs::current_path(old);
  if (!into) fs::remove_all(dir);
  fs::remove_all(fs::temp_directory_path() / ("hrb010-bench-floor-" + std::to_string(::getpid())));
  return status;
}
