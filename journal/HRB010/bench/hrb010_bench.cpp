// hrb010-bench [ENTRIES]
// hrb010-bench --company DIR
//
// Posts ENTRIES (10,000 by default) new entries through the single-line entry screen, headless,
// as a user types them: date, debit account, amount, credit account, description number and text,
// Enter after each, the confirmation mode off.  Every entry excludes 10 % tax, so it makes four
// postings and six total updates.  The company is made in a fresh folder under the system's
// temporary folder from the installation's models.  Prints the time per entry.
//
// With --company the same company is made in the installation folder DIR (its DATA folder
// created when missing) and nothing else is done: a company to open the screen on by hand, with
// winnr-drive or the program.
//
// With --into the ENTRIES are posted into the company of the installation folder DIR (made with
// --company), which stays: two of them run at once post into one company as two programs would.
// An entry the screen refuses (a file another program keeps past the wait, a commit that fails),
// after which the screen closes or keeps the entry to be posted again, ends the run with status 2,
// saying what the screen's box said and after how many entries; every box the screen showed is
// printed as it came, with the field whose Enter raised it ("box: TEXT (at I-TEKI)": the last
// field's Enter posts the entry), for the crash tools to read what a user was told.
// Its opens of the company's files are watched as the program's are (company::watch_commits): the
// company is held while they are open, so that another program's commit of renamed files (the
// new year, a registration over the company) waits for the run, and one under way is waited for
// by the run's opens, instead of the files being renamed under entries that go on writing into them.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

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
  const bool into = argc == 4 && std::string(argv[1]) == "--into";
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
    const auto t0 = std::chrono::steady_clock::now();
    int i = 0;
    try {
      for (; i < entries; ++i) d.post(i);
    } catch (const std::exception& e) {
      throw std::runtime_error(std::string(e.what()) + " (after " + std::to_string(i) + " of " + std::to_string(entries) + " entries)");
    }
    const auto t1 = std::chrono::steady_clock::now();
    const double ms = std::chrono::duration<double, std::milli>(t1 - t0).count();
    const auto postings = fixture::postings().size();
    const auto mismatches = fixture::totals_mismatches().size();
    std::printf("%d entries, %zu postings: %.1f ms, %.3f ms per entry; totals %s\n", entries, postings, ms, ms / entries,
                mismatches == 0 ? "agree with the postings" : "DIFFER from the postings");
    // Into a company another program posts into at the same time, the journal and the totals are
    // read at two moments: only a run of its own judges them.
    if (!into && (postings != static_cast<std::size_t>(entries) * 4 || mismatches != 0)) status = 1;
    rt.quit();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "hrb010-bench: %s\n", e.what());
    status = 2;
  }
  fs::current_path(old);
  if (!into) fs::remove_all(dir);
  return status;
}
