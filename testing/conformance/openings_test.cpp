// Every screen the menus open, opened as the user opens it (the menu's processing number typed and
// Enter) on a company with books, with one read or one lock of the data folder failing at each
// position of the opening in turn (an I/O error, through the failing-call shim linked into the
// test).  Each run is judged against the run in which nothing fails, by what it shows and stores,
// not by a list of texts:
//  - a run that shows the same boxes as the clean run shows exactly what the clean run shows (every
//    screen, every control) and stores exactly what it stores;
//  - a run that tells something more tells it as what failed: a box naming the file whose call
//    failed and the code of an input-output error, never worded as a write, as another program's
//    work or as a file that is not there; it stores what the clean run stores or nothing at all;
//    and the screen either closed, or shows what the clean run shows;
//  - where it told, the same number typed again with nothing failing (as anyone would) opens the
//    screen as the clean run opens it.
// A test a menu entry, so that ctest runs them side by side.  The ways in kStillWrong are known to
// fail yet: their runs are made and their problems shown, the test skipped; one that is whole
// fails until it is taken out of the list.  HRB_OPENINGS_EVERY=K sweeps every
// K-th position only (by hand, for a quick look); the suite sweeps them all.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <span>
#include <utility>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "app/menu_defs.h"
#include "assets/HRB964/cattle_screen.h"
#include "journal/HRB940/record_editor.h"
#include "common/in_use.h"
#include "common/records/djm.h"
#include "common/records/dgks.h"
#include "common/records/dks.h"
#include "common/records/winnr_common_external_work.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/running_lock.h"
#include "runtime/files/whole_file.h"
#include "runtime/form/control.h"
#include "runtime/form/screen.h"
#include "runtime/shared/shared.h"
#include "runtime/testing/fail_calls.h"
#include "runtime/testing/harness.h"
#include "runtime/text/text.h"
#include "testing/company/company.h"

namespace hrb {
namespace {

namespace fs = std::filesystem;
using ::hrb::testing::FailCalls;

// One way to a screen: the company it needs and the numbers typed on the menus, the first on main
// menu `menu`, each later one on the sub-menu the one before it opened.
struct Way {
  const char* name;          // the test's name
  int menu;
  std::vector<int> numbers;
  const char* screen;        // the screen it opens
  int business_type = 1;     // 1 general, 3 farm, 4 landlord (2 builder shares the general screens)
  int taxation = 2;          // 1 exempt, 2 standard, 3 simplified
  int dairy = 0;
  int houjin = 2;            // 2 an individual, 1 a corporation
  // menu -1: the program's start, to its first menu.
  // menu 0: the screen opened alone, by its library (a screen nothing opens, started as
  // `WINNR LIB SCREEN` starts it) or, for "", a program of its own (its one screen).
  const char* library = "";
};

const Way kWays[] = {
    {"NewCompany", 1, {1}, "HRB310"},
    {"AccountList", 1, {2}, "HRB322"},
    {"CompanyInformation", 1, {3}, "HRB310"},
    {"AccountLedger", 1, {4}, "HRB320"},
    {"OpeningBalances", 1, {5}, "HRB330"},
    {"Descriptions", 1, {6}, "HRB340"},
    {"AssetTables", 1, {7}, "HRB960"},
    {"DescriptionList", 1, {8}, "HRB324"},
    {"ExternalCodeEntry", 1, {10, 1}, "HRBA110"},
    {"ExternalCodeSave", 1, {10, 2}, "HRBA120"},
    {"ExternalCodeRegistration", 1, {10, 3}, "HRBA130"},
    {"SingleLineEntry", 2, {1}, "HRB010"},
    {"SevenLineSlip", 2, {2}, "HRB020"},
    {"CashBook", 2, {3}, "HRB040"},
    {"DepositBook", 2, {4}, "HRB040"},
    {"DayBook", 2, {5}, "HRB050"},
    {"Ledger", 2, {7}, "HRB070"},
    {"TrialBalance", 2, {8}, "HRB080"},
    {"OldTrialBalance", 2, {9}, "HRB090"},
    {"MonthlyBalances", 2, {10}, "HRB100"},
    {"MonthlyTrend", 2, {11}, "HRB110"},
    {"TwoYearComparison", 2, {12}, "HRB120"},
    {"DepartmentProfit", 2, {13}, "HRB130"},
    {"FortyLineSlip", 2, {14}, "HRB025"},
    {"NewTrialBalance", 2, {19}, "HRB095"},
    {"CorporateStatements", 3, {1}, "HRB140", 1, 2, 0, 1},
    {"CorporateStatements2", 3, {19}, "HRB145", 1, 2, 0, 1},
    {"StatementsGeneral", 3, {2}, "HRB150"},
    {"StatementsFarm", 3, {2}, "HRB160", 3},
    {"StatementsLandlord", 3, {2}, "HRB170", 4},
    {"AssetCard", 3, {3}, "HRB410"},
    {"AssetSchedule", 3, {4}, "HRB430"},
    {"CattleEntry", 3, {5, 1}, "HRB440", 3, 2, 1},
    {"CattleRearingCosts", 3, {5, 2}, "HRB450", 3, 2, 1},
    {"CattleDepreciation", 3, {5, 3}, "HRB460", 3, 2, 1},
    {"CattleSales", 3, {5, 4}, "HRB452", 3, 2, 1},
    {"StandardTaxReturn", 3, {6}, "HRB580"},
    {"AccountRenumbering", 3, {7}, "HRB220"},
    {"TaxComparison", 3, {8}, "HRB560"},
    {"TaxBooks", 3, {9}, "HRB550"},
    {"RateChange", 3, {10}, "HRB530"},
    {"SimplifiedTaxReturn", 3, {11}, "HRB590", 1, 3},
    {"YearEndSave", 3, {12}, "HRB250"},
    {"NewYear", 4, {1}, "HRB230"},
    {"Registration", 4, {2}, "HRB240"},
    {"Save", 4, {3}, "HRB250"},
    {"Consolidation", 4, {4}, "HRB210"},
    {"LinkImport", 4, {5}, "HRB280"},
    {"Recovery", 4, {7}, "HRB820"},
    {"Restore", 4, {8}, "HRB290"},
    // Screens nothing opens, and the programs of their own that read a company.
    {"SlipPrint", 0, {}, "HRB060", 1, 2, 0, 2, "HRB060.DLL"},
    {"AuditReport", 0, {}, "HRB145B", 1, 2, 0, 1, "HRB145.DLL"},
    {"AccountTotals", 0, {}, "HRB292", 1, 2, 0, 2, "HRB292.DLL"},
    {"ControlFile", 0, {}, "HRB910", 1, 2, 0, 2, "HRB910.DLL"},
    {"CompanyMaster", 0, {}, "HRB920", 1, 2, 0, 2, "HRB920.DLL"},
    {"AccountRecords", 0, {}, "HRB930", 1, 2, 0, 2, "HRB930.DLL"},
    {"CattleSettings", 0, {}, "HRB962", 3, 2, 1, 2, "HRB962.DLL"},
    {"DescriptionModels", 0, {}, "HRB990", 1, 2, 0, 2, "HRB990.DLL"},
    {"JournalRecords", 0, {}, "HRB940"},
    {"ProgramStart", -1, {}, "NRMENU2"},
    {"CattleRecords", 0, {}, "HRB964", 3, 2, 1},
};

// The ways whose openings still take a failed call for something else.
const std::set<std::string> kStillWrong = {};

void PrintTo(const Way& w, std::ostream* os) { *os << w.name; }

std::string trimmed(std::string_view cp932) { return to_utf8(text::rtrim(cp932)); }

// What every screen open shows, as one text: each screen's name, caption and state, and each of
// its controls shown with its state and what it shows (a grid's cells, a list's items).
std::string shown(testing::Harness& h) {
  std::string out;
  for (const auto& s : h.rt().screens()) {
    out += "screen " + s->name() + " \"" + trimmed(s->caption()) + "\"" + (s->visible() ? "" : " hidden") +
           (s->enabled() ? "" : " disabled") + "\n";
    for (form::Control* c : s->controls()) {
      if (c->kind() == form::ControlKind::Screen || c->kind() == form::ControlKind::Timer) continue;
      out += "  " + c->name() + (c->visible() ? "" : " hidden") + (c->enabled() ? "" : " disabled") + " \"" +
             trimmed(c->text()) + "\"";
      if (c->kind() == form::ControlKind::Grid)
        for (int r = 1; r <= c->rows(); ++r)
          for (int col = 1; col <= c->cols(); ++col) out += "|" + trimmed(c->cell_display(r, col));
      for (int i = 1; i <= c->item_count(); ++i) out += "|" + trimmed(c->item(i));
      out += "\n";
    }
  }
  return out;
}

// The company of the sweep: made from the installation's models, with entries in its journal and a
// fixed asset in its register, every menu entry of its kind allowed.
void make_books(const Way& w) {
  fixture::make_company({.business_type = w.business_type, .taxation = w.taxation});
  fixture::post({{.slip = 1, .date = 20240105, .debit = 100000, .credit = 501000, .amount = 120000, .description = "売上"},
                 {.slip = 2, .date = 20240210, .debit = 734000, .credit = 100000, .amount = 30000, .description = "経費"},
                 {.slip = 3, .date = 20240315, .debit = 101000, .credit = 501000, .amount = 55000}});
  fixture::write_file(DKS::decl(), "DKS", std::vector<DKS::Rec>{fixture::asset(201, 1, 1'000'000)});
  if (w.dairy) {
    // The dairy-cattle settings and a few animals: one sold this year, one raised, one carried.
    DGKS::Rec sold = DGKS::new_animal(), raised = DGKS::new_animal(), carried = DGKS::new_animal();
    for (auto [r, bcd] : {std::pair{&sold, 3}, std::pair{&raised, 4}, std::pair{&carried, 5}}) {
      r->set(DGKS::GKS_BCD, bcd);
      r->set(DGKS::GKS_BCDH, 1);
      r->set(DGKS::GKS_NAME, sj("うし"));
      r->set(DGKS::GKS_BIRGAK, 50000);
      r->set(DGKS::GKS_FDTUKI, 7);
      r->set(DGKS::GKS_FDMGAK, 12000);
      r->set(DGKS::GKS_KZANGAK, 134000);
    }
    sold.set(DGKS::GKS_SALEDATE, 20240610);
    sold.set(DGKS::GKS_SALNENGOU, "@");
    sold.set(DGKS::GKS_SALEGAK, 300000);
    raised.set(DGKS::GKS_ACD, 12);
    DGKS::Rec settings = DGKS::new_settings();
    settings.set(DGKS::GKSZ_SSCD, 201);   // the cattle are the register's assets of account 201
    fixture::write_file(DGKS::decl(), "DGKS", std::vector<DGKS::Rec>{settings, sold, raised, carried});
  }
  fixture::change_master([&](DJM::Rec& jm) {
    jm.set(DJM::JM_HOUJINKBN, w.houjin);
    jm.set(DJM::JM_USIKBN, w.dairy);
    jm.set(DJM::JM_KLINKKB, 1);
  });
}

// The file a call was made on, as its record names it ("read /x/DATA/D0001KM.DAT-journal"): the
// data file's name, a journal's counting as its file's.
std::string file_of_call(const std::string& call) {
  const std::size_t sp = call.find(' ');
  std::string name = fs::path(sp == std::string::npos ? call : call.substr(sp + 1)).filename().string();
  if (const std::size_t j = name.find("-journal"); j != std::string::npos) name.resize(j);
  if (const std::size_t j = name.find("-mj"); j != std::string::npos) name.resize(j);
  // A file made anew, or made where it was missing, under its work name.
  if (const std::string_view of = files::work_name_file(name); !of.empty()) name = std::string(of);
  return name;
}

// Where two texts of shown() part: the first line of each that differs.
std::string first_difference(const std::string& want, const std::string& have) {
  std::size_t a = 0, b = 0;
  while (a < want.size() || b < have.size()) {
    const std::size_t ea = std::min(want.find('\n', a), want.size()), eb = std::min(have.find('\n', b), have.size());
    const std::string la = want.substr(a, ea - a), lb = have.substr(b, eb - b);
    if (la != lb) return "clean \"" + la + "\", here \"" + lb + "\"";
    a = ea + 1;
    b = eb + 1;
  }
  return "the same";
}

// The files of the data folder that differ between two of its states.
std::string files_differing(const std::map<std::string, std::string>& want, const std::map<std::string, std::string>& have) {
  std::string out;
  for (const auto& [name, bytes] : want) {
    const auto it = have.find(name);
    if (it == have.end()) out += " " + name + " gone";
    else if (it->second != bytes) out += " " + name + " changed";
  }
  for (const auto& [name, bytes] : have)
    if (!want.count(name)) out += " " + name + " made";
  return out;
}

// What the data folder's files hold: a keyed file's records in key order (a rewrite of a record
// as it was changes the file's bytes, its change counter, and nothing it holds), any other file's
// bytes; less the lock file the running programs hold their locks on (no data: a program that
// ends removes it).
std::map<std::string, std::string> stored(testing::Harness& h) {
  std::map<std::string, std::string> files = h.folder_bytes("DATA");
  for (auto it = files.begin(); it != files.end();) {
    if (fs::path(it->first).filename() == "WINNR.LCK") {
      it = files.erase(it);
      continue;
    }
    const fs::path host = h.path(it->first);
    const files::FileDecl decl = files::stored_decl(host);
    if (decl.record_len > 0) {
      files::KeyedFile f(decl);
      if (f.open(files::HostPath{host}, files::OpenMode::Input).ok()) {
        std::string records;
        for (auto r = f.next<std::string>(); r; r = f.next<std::string>()) records += *r + "\n";
        files::ignore(f.close(), "read only");
        it->second = records;
      }
    }
    ++it;
  }
  return files;
}

class Openings : public ::testing::TestWithParam<Way> {};

TEST_P(Openings, AFailedReadOrLockIsToldAsItsCallOrHarmsNothing) {
  const Way& w = GetParam();
  testing::Harness h;
  h.registry().add_program_screen("HRB940", journal::make_record_editor);
  h.registry().add_program_screen("HRB964", assets::make_cattle_screen);
  make_books(w);
  const std::map<std::string, std::string> data = h.folder_bytes("DATA");
  const std::map<std::string, std::string> data_stored = stored(h);
  const std::string folder = h.path("DATA").string();
  std::vector<std::string> told;
  h.host().on_unexpected_box = [&](const form::MessageBoxRequest& r) {
    told.push_back(to_utf8(r.text));
    return r.default_answer();
  };
  const auto close_all = [&] {
    FailCalls::off();
    for (int guard = 0; guard < 20 && !h.rt().screens().empty(); ++guard) {
      h.frame_close(h.rt().screens().back()->name());
      h.wait(10);
    }
  };
  // The menu opened as the start leaves it, the numbers typed, the last with `arm` run first.
  const auto open_way = [&](const std::function<void()>& arm) {
    if (w.menu == -1) {
      // Each start is a new process: the shared records and the running lock of the one before
      // are not there (its end lets the lock go), so each start makes the calls the clean one made.
      shared::reset_for_tests();
      files::release_running_lock();
      arm();
      h.start();
      h.wait(10000);
      FailCalls::off();
      h.wait(100);
      return;
    }
    if (w.menu == 0) {
      arm();
      if (*w.library) h.open(w.library, w.screen);
      else h.open_program_screen(w.screen);
      h.wait(100);
      FailCalls::off();
      h.wait(100);
      return;
    }
    shared::record<WINNR_COMMON_EXTERNAL_WORK>().set(WINNR_COMMON_EXTERNAL_WORK::MENU_REQUEST_NO,
                                                     static_cast<std::int16_t>(w.menu));
    ASSERT_GE(h.open_program_screen("NRMENU" + std::to_string(w.menu)), 0);
    h.wait(100);
    for (std::size_t i = 0; i < w.numbers.size(); ++i) {
      h.type("I-SYORI", std::to_string(w.numbers[i]));
      if (i + 1 == w.numbers.size()) arm();
      h.key("Enter");
      h.wait(100);
    }
    FailCalls::off();
    h.wait(100);
  };

  // The clean run: what it shows, tells and stores.
  told.clear();
  open_way([&] { FailCalls::count(::hrb::testing::kRead | ::hrb::testing::kLock, folder); });
  const int positions = FailCalls::counted();
  const std::vector<std::string> calls = FailCalls::calls();
  const std::string clean_shown = shown(h);
  const std::vector<std::string> clean_told = told;
  // What the opening stored, before anything closes (a screen's close may store its own).
  const std::map<std::string, std::string> clean_stored = stored(h);
  close_all();
  // The same opened again once closed: what a retry is held to (a screen's close may store what
  // the next opening starts from).
  told.clear();
  open_way([] {});
  const std::string clean_again_shown = shown(h);
  const std::map<std::string, std::string> clean_again_stored = stored(h);
  close_all();
  if (*w.screen) {
    ASSERT_THAT(clean_shown, ::testing::HasSubstr("screen " + std::string(w.screen) + " "))
        << "the way opens no " << w.screen << " on its company";
  }
  if (positions == 0) GTEST_SKIP() << w.screen << " reads nothing of the data folder as it opens";

  int every = 1;
  if (const char* e = std::getenv("HRB_OPENINGS_EVERY")) every = std::max(1, std::atoi(e));
  std::vector<std::string> problems;
  for (int nth = 1; nth <= positions; nth += every) {
    const std::string call = nth <= static_cast<int>(calls.size()) ? calls[nth - 1] : "call " + std::to_string(nth);
    const std::string at = "position " + std::to_string(nth) + " of " + std::to_string(positions) + " (" + call + ")";
    h.put_folder_bytes("DATA", data);
    told.clear();
    open_way([&] { FailCalls::fail(::hrb::testing::kRead | ::hrb::testing::kLock, folder, nth, EIO); });
    const std::string now_shown = shown(h);
    const std::vector<std::string> now_told = told;
    // Told, it may have stopped before the clean run's writes (the data as they were); not told,
    // it must have stored what the clean run stores.
    const std::map<std::string, std::string> now_stored = stored(h);
    close_all();
    if (now_stored != clean_stored && (now_told == clean_told || now_stored != data_stored))
      problems.push_back(at + ": stores other than the clean run:" + files_differing(clean_stored, now_stored));
    if (now_told == clean_told) {
      if (now_shown != clean_shown) problems.push_back(at + ": told nothing, and shows other than the clean run: " +
                                               first_difference(clean_shown, now_shown));
      continue;
    }
    // Told: a box names the file and the code, none words it as what it is not.
    const std::string file = file_of_call(call);
    const std::string label(common::file_label(file));
    // The running lock file and the data folder hold no data: a lock taken on them is taken for a
    // file of the data folder (the company locks lie on the lock file), which the box names.
    const bool lock_of_a_file = call.starts_with("lock ") && (file == "WINNR.LCK" || file == "DATA");
    bool named = false;
    for (const std::string& b : now_told) {
      if ((lock_of_a_file || b.find(label) != std::string::npos || b.find(file) != std::string::npos) &&
          b.find("ｺｰﾄﾞ=95") != std::string::npos)
        named = true;
      for (const char* wrong : {"書込", "書き込", "作成でき", "使用中", "見つかりません", "ありません"})
        if (b.find(wrong) != std::string::npos &&
            std::find(clean_told.begin(), clean_told.end(), b) == clean_told.end())
          problems.push_back(at + ": told as \"" + wrong + "\": " + b);
    }
    if (!named) {
      std::string all;
      for (const std::string& b : now_told) all += " [" + b + "]";
      problems.push_back(at + ": no box names " + label + " and code 95:" + all);
    }
    // The start's menu is the program itself, not a screen of the company: one that told a
    // company it cannot read stays open, the company's name and code not shown (nothing of a read
    // that failed) and the entries that need the company disabled, so that the data menu's
    // recovery is still reached.  Otherwise it shows what the clean run shows.
    const auto as_untold = [](const std::string& t) {
      std::string out;
      for (std::size_t a = 0; a < t.size();) {
        const std::size_t e = std::min(t.find('\n', a), t.size());
        std::string line = t.substr(a, e - a);
        for (std::size_t at; (at = line.find(" disabled")) != std::string::npos;) line.erase(at, 9);
        if (line.starts_with("  GJNM ") || line.starts_with("  GJCD ")) line = line.substr(0, 7);
        out += line + "\n";
        a = e + 1;
      }
      return out;
    };
    const bool menu_told = w.menu == -1 && as_untold(now_shown) == as_untold(clean_shown);
    if (now_shown.find("screen " + std::string(w.screen) + " ") != std::string::npos && *w.screen &&
        now_shown != clean_shown && !menu_told)
      problems.push_back(at + ": told, stayed open showing other than the clean run: " +
                         first_difference(clean_shown, now_shown));
    // The same number typed again, nothing failing.
    told.clear();
    open_way([] {});
    const std::string again = shown(h);
    // Taken as the clean runs' are, before anything closes: the start's close clears the running
    // mark that the clean runs hold set.
    const std::map<std::string, std::string> again_stored = stored(h);
    close_all();
    if (again != clean_again_shown)
      problems.push_back(at + ": typed again, shows other than the clean run: " + first_difference(clean_again_shown, again));
    if (again_stored != clean_again_stored && again_stored != clean_stored)
      problems.push_back(at + ": typed again, stores other than the clean run:" + files_differing(clean_again_stored, again_stored));
  }
  std::string all;
  for (const std::string& p : problems) all += "  " + p + "\n";
  if (kStillWrong.count(w.name)) {
    EXPECT_FALSE(problems.empty()) << w.name << " is whole now: take it out of kStillWrong";
    if (!problems.empty()) GTEST_SKIP() << problems.size() << " wrong of " << positions << " positions (known):\n" << all;
    return;
  }
  EXPECT_TRUE(problems.empty()) << problems.size() << " wrong of " << positions << " positions:\n" << all;
}

// Every entry of every menu that opens a screen is a way of the sweep.
TEST(OpeningWays, EveryMenuEntryIsSwept) {
  using namespace app::tables;
  const std::pair<int, std::span<const app::Entry>> menus[] = {
      {1, kSetupEntries}, {2, kDailyEntries}, {3, kYearEndEntries}, {4, kDataEntries}};
  for (const auto& [menu, entries] : menus)
    for (const app::Entry& e : entries) {
      if (e.screen.empty()) continue;
      bool swept = false;
      for (const Way& w : kWays) swept = swept || (w.menu == menu && w.numbers.front() == e.number);
      EXPECT_TRUE(swept) << "menu " << menu << " entry " << e.number << " (" << e.screen << ") is not swept";
    }
  const std::pair<int, std::span<const app::Entry>> subs[] = {{10, kExternalCodeEntries}, {5, kDairyEntries}};
  for (const auto& [number, entries] : subs)
    for (const app::Entry& e : entries) {
      bool swept = false;
      for (const Way& w : kWays)
        swept = swept || (w.numbers.size() == 2 && w.numbers[0] == number && w.numbers[1] == e.number);
      EXPECT_TRUE(swept) << "sub-menu entry " << number << "-" << e.number << " (" << e.screen << ") is not swept";
    }
}

INSTANTIATE_TEST_SUITE_P(EveryMenuEntry, Openings, ::testing::ValuesIn(kWays),
                         [](const ::testing::TestParamInfo<Way>& i) { return std::string(i.param.name); });

// Every screen a menu opens, opened alone by its library as a screen nothing opens is (menu 0):
// no menu has named the company, so each of its paths is read from the control file, whose read
// failing is told as the control file's, never as the file whose path it would have given.  A
// screen two ways open on the same company is swept once.
std::vector<Way> alone_ways() {
  static std::deque<std::string> texts;   // the names and libraries the ways point into
  std::vector<Way> out;
  std::set<std::tuple<std::string, int, int, int, int>> seen;
  for (const Way& w : kWays) {
    if (w.menu <= 0 || !seen.insert({w.screen, w.business_type, w.taxation, w.dairy, w.houjin}).second) continue;
    Way a = w;
    a.name = texts.emplace_back(std::string(w.name) + "Alone").c_str();
    a.library = texts.emplace_back(std::string(w.screen) + ".DLL").c_str();
    a.menu = 0;
    a.numbers = {};
    out.push_back(a);
  }
  return out;
}

INSTANTIATE_TEST_SUITE_P(OpenedAlone, Openings, ::testing::ValuesIn(alone_ways()),
                         [](const ::testing::TestParamInfo<Way>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace hrb
