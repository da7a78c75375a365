// The main menus: what each entry opens and writes before, which entries the company allows,
// the open step and the return from a child, chained open requests, the exit with the backup
// batch file, help, the version screen and the data menu's fixed-asset check and update.
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <fstream>
#include <set>

#include "common/records/entrywork_common_area.h"
#include "common/records/hrb290_common_external_work.h"
#include "common/records/kamokuhyouji_common_area.h"
#include "common/records/system_work_common_ext_area.h"
#include "common/records/winnr_common_external_work.h"
#include "app/company.h"
#include "common/file_ids.h"
#include "fixture.h"
#include "runtime/files/file.h"
#include "runtime/shared/shared.h"
#include "runtime/text/text.h"

namespace hrb::app_test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

using EW = ENTRYWORK_COMMON_AREA;

int entry_digit(const files::Zoned& f) { return shared::record<EW>().get_int(f); }

class Menus : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(have_support_library()) << "TQSUP is not built";
    add_all_modules(h);
  }
  // Opens a main menu as the controller would, for request `n`.
  void open_menu(int n) {
    shared::record<WINNR_COMMON_EXTERNAL_WORK>().set(WINNR_COMMON_EXTERNAL_WORK::MENU_REQUEST_NO, static_cast<std::int16_t>(n));
    ASSERT_GE(h.open_program_screen("NRMENU" + std::to_string(n)), 0);
  }
  void with_company(Company c = {}) {
    write_control(c.file_no, '1');
    write_company(c);
  }
  // The names of the enabled image buttons of the active menu.
  std::set<std::string> enabled_buttons() {
    std::set<std::string> out;
    for (form::Control* c : h.active().controls())
      if (c->kind() == form::ControlKind::ImageButton && c->enabled() && c->visible()) out.insert(c->name());
    return out;
  }
  // Types a processing number; returns the screen that opened, or "" when none did.
  std::string run(const std::string& number) {
    const std::size_t before = h.rt().screens().size();
    h.type("I-SYORI", number);
    h.key("Enter");
    if (h.rt().screens().size() == before) return "";
    return h.rt().screens().back()->name();
  }
  testing::Harness h;
};

// Every entry of every menu, typed with a company that allows them all, opens its screen; the
// menu hides and disables itself meanwhile and comes back when the screen closes.
TEST_F(Menus, EveryEntryOpensItsScreen) {
  struct Case {
    int menu;
    std::vector<std::pair<int, std::string>> entries;
  };
  const std::vector<Case> cases = {
      {1, {{1, "HRB310"}, {2, "HRB322"}, {3, "HRB310"}, {4, "HRB320"}, {5, "HRB330"}, {6, "HRB340"}, {7, "HRB960"},
           {8, "HRB324"}, {10, "GBCDMENU"}}},
      {2, {{1, "HRB010"}, {2, "HRB020"}, {3, "HRB040"}, {4, "HRB040"}, {5, "HRB050"}, {7, "HRB070"}, {8, "HRB080"},
           {9, "HRB090"}, {10, "HRB100"}, {11, "HRB110"}, {12, "HRB120"}, {13, "HRB130"}, {14, "HRB025"}, {19, "HRB095"}}},
      {3, {{2, "HRB150"}, {3, "HRB410"}, {4, "HRB430"}, {5, "GKMENU"}, {6, "HRB580"}, {7, "HRB220"}, {8, "HRB560"},
           {9, "HRB550"}, {10, "HRB530"}, {11, "HRB590"}, {12, "HRB250"}}},
      {4, {{1, "HRB230"}, {2, "HRB240"}, {3, "HRB250"}, {4, "HRB210"}, {5, "HRB280"}, {7, "HRB820"}, {8, "HRB290"}}},
  };
  with_company({.bumon1 = 1, .dairy = 1, .link = 1});
  for (const Case& c : cases) {
    open_menu(c.menu);
    const std::string menu = "NRMENU" + std::to_string(c.menu);
    for (const auto& [number, screen] : c.entries) {
      SCOPED_TRACE(menu + " entry " + std::to_string(number));
      ASSERT_EQ(run(std::to_string(number)), screen);
      EXPECT_FALSE(h.screen(menu).visible());
      EXPECT_FALSE(h.screen(menu).enabled());
      EXPECT_EQ(open_request(), "");
      h.key("F12");
      h.wait(100);
      EXPECT_TRUE(h.screen(menu).visible());
      EXPECT_TRUE(h.screen(menu).enabled());
      EXPECT_TRUE(h.control(menu, "I-SYORI").has_focus());
    }
    h.frame_close(menu);
  }
}

TEST_F(Menus, NumbersThatAreNoEntryDoNothing) {
  with_company({.bumon1 = 1});
  for (auto [menu, numbers] : std::vector<std::pair<int, std::vector<std::string>>>{
           {1, {"0", "9", "11", "99"}}, {2, {"0", "6", "15", "18", "20", "99"}}, {3, {"0", "13", "18", "20"}},
           {4, {"0", "6", "10", "99"}}}) {
    open_menu(menu);
    for (const std::string& n : numbers) {
      SCOPED_TRACE("menu " + std::to_string(menu) + " number " + n);
      EXPECT_EQ(run(n), "");
      EXPECT_EQ(h.shows("I-SYORI"), n) << "the number stays in the field";
    }
    h.frame_close("NRMENU" + std::to_string(menu));
  }
  EXPECT_EQ(h.beeps(), 0);
}

TEST_F(Menus, LeadingZeroIsTheSameNumber) {
  with_company();
  open_menu(2);
  EXPECT_EQ(run("02"), "HRB020");
}

TEST_F(Menus, SetupMenuWithoutCompany) {
  write_control("0000", '1');
  open_menu(1);
  EXPECT_EQ(h.shows("GJCD"), "");
  EXPECT_EQ(h.shows("GJNM"), "");
  EXPECT_EQ(enabled_buttons(), (std::set<std::string>{"IMBTN1", "IMBTN21"}));
  EXPECT_EQ(run("3"), "");
  h.click("MENU1-2");
  EXPECT_FALSE(h.is_open("HRB322"));
  EXPECT_EQ(run("1"), "HRB310");
  EXPECT_EQ(entry_digit(EW::ENTRY_MODE), 1);
  h.key("F12");
  h.click("MENU1-1");
  EXPECT_TRUE(h.is_open("HRB310"));
  h.key("F12");
  EXPECT_EQ(run("10"), "GBCDMENU");
  EXPECT_EQ(enabled_buttons(), std::set<std::string>{});
  EXPECT_EQ(run("2"), "") << "no company: the sub-menu's entries are off";
  h.key("F12");
  EXPECT_TRUE(h.screen("NRMENU1").visible());
}

TEST_F(Menus, SetupEntriesWriteTheirModes) {
  with_company();
  open_menu(1);
  shared::record<EW>().set(EW::ENTRY_MODE, 1);
  EXPECT_EQ(run("3"), "HRB310");
  EXPECT_EQ(entry_digit(EW::ENTRY_MODE), 0);
  h.key("F12");
  auto& kh = shared::record<KAMOKUHYOUJI_COMMON_AREA>();
  kh.set(KAMOKUHYOUJI_COMMON_AREA::KH_SYUKM, 123);
  kh.set(KAMOKUHYOUJI_COMMON_AREA::KH_HOJYO, 45);
  h.click("IMBTN4");
  EXPECT_TRUE(h.is_open("HRB320"));
  EXPECT_EQ(std::string(kh.view()), "000000");
}

TEST_F(Menus, DailyBookKinds) {
  with_company();
  open_menu(2);
  shared::record<EW>().set(EW::ENTRY_MODE, 1);
  h.click("MENU2-4");
  ASSERT_TRUE(h.is_open("HRB040"));
  EXPECT_EQ(entry_digit(EW::ENTRY_BOOK_KIND), 1);
  EXPECT_EQ(entry_digit(EW::ENTRY_BOOK_KIND_MENU), 1);
  h.key("F12");
  h.click("IMBTN3");
  EXPECT_EQ(entry_digit(EW::ENTRY_BOOK_KIND), 0);
  EXPECT_EQ(entry_digit(EW::ENTRY_BOOK_KIND_MENU), 0);
  EXPECT_EQ(entry_digit(EW::ENTRY_MODE), 1) << "not the daily menu's to change";
  h.key("F12");
  h.click("MENU2-14");                         // 事業所保存(&E) is the forty-line slip entry
  EXPECT_TRUE(h.is_open("HRB025"));
}

// Which entries a company allows, by its particulars.
TEST_F(Menus, AvailabilityFollowsTheCompany) {
  struct Case {
    const char* what;
    int menu;
    Company company;
    std::set<std::string> enabled;
  };
  const std::set<std::string> all_daily = {"IMBTN1", "IMBTN2", "IMBTN3", "IMBTN4", "IMBTN5", "IMBTN7", "IMBTN8",
                                           "IMBTN9", "IMBTN10", "IMBTN11", "IMBTN12", "IMBTN13", "IMBTN14", "IMBTN22"};
  std::set<std::string> daily_no_dept = all_daily;
  daily_no_dept.erase("IMBTN13");
  const std::vector<Case> cases = {
      {"setup, a company", 1, {}, {"IMBTN1", "IMBTN2", "IMBTN3", "IMBTN4", "IMBTN5", "IMBTN6", "IMBTN7", "IMBTN8", "IMBTN21"}},
      {"setup, code zero", 1, {.code = 0}, {"IMBTN1", "IMBTN21"}},
      {"daily, departments", 2, {.bumon1 = 3}, all_daily},
      {"daily, no departments", 2, {.bumon1 = 0}, daily_no_dept},
      {"daily, code zero", 2, {.code = 0, .bumon1 = 3}, {}},
      {"year end, individual", 3, {.houjin = 2, .kzkb = 2, .dairy = 0},
       {"IMBTN2", "IMBTN3", "IMBTN4", "IMBTN6", "IMBTN7", "IMBTN8", "IMBTN9", "IMBTN10", "IMBTN11", "IMBTN12"}},
      {"year end, corporation exempt with cattle", 3, {.houjin = 1, .kzkb = 1, .dairy = 1},
       {"IMBTN1", "IMBTN22", "IMBTN3", "IMBTN4", "IMBTN5", "IMBTN7", "IMBTN12"}},
      {"year end, code zero", 3, {.code = 0}, {}},
      {"data, no link", 4, {.link = 0}, {"IMBTN1", "IMBTN2", "IMBTN3", "IMBTN22", "IMBTN7", "IMBTN8", "IMBTN21"}},
      {"data, link", 4, {.link = 1}, {"IMBTN1", "IMBTN2", "IMBTN3", "IMBTN22", "IMBTN5", "IMBTN7", "IMBTN8", "IMBTN21"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::Harness run;
    add_all_modules(run);
    write_control(c.company.file_no, '1');
    write_company(c.company);
    shared::record<WINNR_COMMON_EXTERNAL_WORK>().set(WINNR_COMMON_EXTERNAL_WORK::MENU_REQUEST_NO, static_cast<std::int16_t>(c.menu));
    run.open_program_screen("NRMENU" + std::to_string(c.menu));
    std::set<std::string> enabled;
    for (form::Control* ctl : run.active().controls())
      if (ctl->kind() == form::ControlKind::ImageButton && ctl->enabled()) enabled.insert(ctl->name());
    EXPECT_EQ(enabled, c.enabled);
  }
}

// A refused entry is silent whichever way it is chosen.
TEST_F(Menus, RefusedEntryDoesNothing) {
  with_company({.houjin = 2, .kzkb = 1, .bumon1 = 0});
  open_menu(3);
  EXPECT_EQ(run("1"), "");
  EXPECT_EQ(run("19"), "");
  EXPECT_EQ(run("6"), "");
  h.click("MENU3-1");
  h.click("MENU3-11");
  EXPECT_EQ(h.rt().screens().size(), 1u);
  h.frame_close("NRMENU3");
  open_menu(2);
  EXPECT_EQ(run("13"), "");
  h.click("MENU2-13");
  EXPECT_EQ(h.rt().screens().size(), 1u);
  EXPECT_TRUE(h.boxes().empty());
}

TEST_F(Menus, StatementsHubByBusinessType) {
  for (auto [type, hub] : {std::pair{1, "HRB150"}, {2, "HRB150"}, {3, "HRB160"}, {4, "HRB170"}, {0, "HRB150"}}) {
    SCOPED_TRACE(type);
    testing::Harness run;
    add_all_modules(run);
    write_control("0012", '1');
    write_company({.business = type});
    run.open_program_screen("NRMENU3");
    run.click("MENU3-2");
    EXPECT_TRUE(run.is_open(hub));
  }
}

TEST_F(Menus, CompanyShownWithItsNotes) {
  with_company({.code = 42, .name = "北海酪農", .gassan = 1, .rate = 8});
  open_menu(2);
  EXPECT_EQ(h.shows("GJCD"), "000042");
  EXPECT_EQ(h.shows("GJNM"), "北海酪農");
  EXPECT_EQ(h.shows("GASAN"), "合算");
  EXPECT_EQ(h.shows("GZEI"), "消費税８％対応");
  h.frame_close("NRMENU2");
  write_company({.rate = 10});
  open_menu(3);
  EXPECT_EQ(h.shows("GZEI"), "消費税１０％対応");
  EXPECT_EQ(h.shows("GASAN"), "");
  h.frame_close("NRMENU3");
  write_empty_company("0012");
  open_menu(1);
  EXPECT_EQ(h.shows("GJCD"), "000000") << "no record: the cleared record shows";
  EXPECT_EQ(h.shows("GJNM"), "");
}

// The company is read again when a module screen closes.
// Another program makes a company current while a screen is open: the menu the screen closes
// back to tells it, as it does when an entry is chosen, and names the company now current.
// (Before, it named the new company without a word.)
TEST_F(Menus, ReturnReadsTheCompanyAgain) {
  write_control("0000", '1');
  open_menu(2);
  EXPECT_EQ(enabled_buttons(), std::set<std::string>{});
  h.click("MENUH-VER");
  ASSERT_TRUE(h.is_open("VER"));
  write_control("0012", '1');
  write_company({.name = "新会社"});
  h.answer(form::box::IdOK);
  h.click("B-OK");
  EXPECT_EQ(h.last_box_text(), "他のプログラムで現在の事業所が変更されました。\r事業所を確かめてから、もう一度行ってください。");
  EXPECT_EQ(h.shows("GJNM"), "新会社");
  EXPECT_EQ(enabled_buttons().size(), 13u);
  EXPECT_TRUE(h.control("TIMER3").active()) << "the focus comes back through the timer";
  h.wait(50);
  EXPECT_FALSE(h.control("TIMER3").active());
  EXPECT_TRUE(h.control("I-SYORI").has_focus());
}

TEST_F(Menus, SetupVersionAndSubMenuKeepTheCompany) {
  with_company({.name = "旧会社"});
  open_menu(1);
  h.click("MENUH-VER");
  write_company({.name = "新会社"});
  h.click("B-OK");
  EXPECT_EQ(h.shows("GJNM"), "旧会社");
  EXPECT_TRUE(h.control("I-SYORI").has_focus());
  h.click("IMBTN21");
  ASSERT_TRUE(h.is_open("GBCDMENU"));
  h.key("F12");
  EXPECT_EQ(h.shows("GJNM"), "旧会社");
  EXPECT_TRUE(h.screen("NRMENU1").visible());
}

TEST_F(Menus, ChainedOpenRequests) {
  // The stand-in libraries HRB010 and HRB020 are loaded from their folder for this test.
  testing::Harness fresh;
  fresh.registry().set_module_folder(stand_in_folder());
  write_control("0012", '1');
  write_company({});
  fresh.open_program_screen("NRMENU2");
  fresh.type("I-SYORI", "1");
  fresh.key("Enter");
  ASSERT_TRUE(fresh.is_open("HRB010"));
  fresh.key("F8");                             // HRB010 hands over to HRB020 and closes
  ASSERT_TRUE(fresh.is_open("HRB020"));
  EXPECT_FALSE(fresh.is_open("HRB010"));
  EXPECT_FALSE(fresh.screen("NRMENU2").visible());
  EXPECT_FALSE(fresh.screen("NRMENU2").enabled());
  EXPECT_EQ(fresh.screen("HRB020").opener(), &fresh.screen("NRMENU2"));
  fresh.key("F8");
  fresh.key("F8");                             // and back again, as often as the user likes
  ASSERT_TRUE(fresh.is_open("HRB020"));
  fresh.key("F12");
  EXPECT_TRUE(fresh.screen("NRMENU2").visible());
  fresh.wait(50);
  EXPECT_TRUE(fresh.control("I-SYORI").has_focus());
  EXPECT_THAT(fresh.trace_lines(false), Contains("open HRB020 (HRB020)"));
}

TEST_F(Menus, ChainedRequestForAMissingModule) {
  with_company();
  add_module(h, "HRB011.DLL", "HRB011", "HRB999.DLL", "HRB999");
  open_menu(2);
  // A module that asks for a library that is not there: the request is gone, the menu stays.
  h.open("HRB011.DLL", "HRB011");
  h.key("F8");
  EXPECT_THAT(h.trace_lines(false), Contains("open-failed HRB999 (HRB999) -> -1"));
  EXPECT_EQ(open_request(), "");
  EXPECT_TRUE(h.screen("NRMENU2").visible());
  EXPECT_TRUE(h.screen("NRMENU2").enabled());
}

TEST_F(Menus, EntryWhoseModuleIsMissing) {
  testing::Harness bare;                      // no made-up modules: every library is missing
  bare.registry().set_module_folder(bare.dir());
  write_control("0012", '1');
  write_company({});
  bare.open_program_screen("NRMENU2");
  bare.type("I-SYORI", "5");
  bare.key("Enter");
  EXPECT_THAT(bare.trace_lines(false), Contains("open-failed HRB050 (HRB050) -> -1"));
  EXPECT_TRUE(bare.screen("NRMENU2").visible());
  EXPECT_TRUE(bare.screen("NRMENU2").enabled());
  EXPECT_TRUE(bare.control("I-SYORI").has_focus());
  EXPECT_EQ(open_request(), "");
  EXPECT_TRUE(bare.boxes().empty());
}

TEST_F(Menus, SwitchKeysAndBarItems) {
  with_company();
  open_menu(1);
  EXPECT_FALSE(h.control("PF1").enabled());
  EXPECT_TRUE(h.control("PF2").enabled());
  h.key("F1");
  EXPECT_TRUE(h.is_open("NRMENU1"));
  h.key("F3");
  EXPECT_EQ(menu_request(), 3);
  EXPECT_FALSE(h.is_open("NRMENU1"));
  open_menu(2);
  EXPECT_EQ(menu_last(), 2);
  EXPECT_EQ(menu_request(), 0);
  EXPECT_FALSE(h.control("PF2").enabled());
  h.click("MENU4");
  EXPECT_EQ(menu_request(), 4);
  EXPECT_FALSE(h.is_open("NRMENU2"));
}

class Leaving : public Menus {};

TEST_F(Leaving, BackupWithTheFourArguments) {
  backup_script();
  with_company({.file_no = "0007", .name = "株式会社\"&%テスト", .era = "平成", .start = 20190101});
  open_menu(2);
  h.key("F12");
  EXPECT_FALSE(h.is_open("NRMENU2"));
  EXPECT_EQ(menu_request(), 0);
  ASSERT_EQ(h.started_programs().size(), 1u);
  const testing::StartedProgram& p = h.started_programs().front();
  EXPECT_EQ(p.program, "./BackUp.sh");
  EXPECT_EQ(p.window, platform::Window::Hidden);
  ASSERT_EQ(p.args.size(), 4u);
  EXPECT_EQ(p.args[0], "D0007");
  EXPECT_EQ(sj(p.args[1]), text::fit(sj("株式会社\"&%テスト"), 40)) << "the name untouched, at its full width";
  EXPECT_EQ(p.args[2], "平成");
  EXPECT_EQ(p.args[3], "20190101");
}

// A script without the execute permission runs all the same, through the shell, with the same
// four arguments behind its name.
TEST_F(Leaving, ScriptWithoutExecutePermission) {
  backup_script(false);
  with_company({.file_no = "0007"});
  open_menu(1);
  h.key("F12");
  ASSERT_EQ(h.started_programs().size(), 1u);
  const testing::StartedProgram& p = h.started_programs().front();
  EXPECT_EQ(p.program, "/bin/sh");
  ASSERT_EQ(p.args.size(), 5u);
  EXPECT_EQ(p.args[0], "./BackUp.sh");
  EXPECT_EQ(p.args[1], "D0007");
  EXPECT_EQ(p.args[4], "20190101");
}

TEST_F(Leaving, UnreadableMasterStillGetsTheBackup) {
  backup_script();
  write_control("0007", '1');
  open_menu(3);
  h.click("MENU-E");
  ASSERT_EQ(h.started_programs().size(), 1u);
  const auto& a = h.started_programs().front().args;
  EXPECT_THAT(a, ElementsAre("D0007", std::string(40, ' '), "    ", "00000000"));
}

// The data menu's company step after the master has gone: the backup gets blanks, not the
// particulars of the company shown before.
TEST_F(Leaving, DataMenuAfterTheMasterHasGone) {
  backup_script();
  with_company({.file_no = "0007", .name = "消える会社"});
  open_menu(4);
  h.click("IMBTN2");
  std::filesystem::remove("DATA/D0007JM.DAT");
  h.key("F12");
  EXPECT_EQ(h.shows("GJNM"), "");
  h.key("F12");
  ASSERT_EQ(h.started_programs().size(), 1u);
  EXPECT_EQ(h.started_programs()[0].args[1], std::string(40, ' '));
}

TEST_F(Leaving, NoBackupWithoutCompanyOrScript) {
  backup_script();
  write_control("0000", '1');
  open_menu(1);
  h.key("F12");
  EXPECT_TRUE(h.started_programs().empty());
  app::let_current_company_go();   // the program ends with its menu
  std::filesystem::remove("BackUp.sh");
  with_company();
  open_menu(1);
  h.key("F12");
  EXPECT_TRUE(h.started_programs().empty()) << "neither BackUp.bat can run nor BackUp.sh is there";
}

TEST_F(Menus, HelpItems) {
  write_control("0000", '1');
  open_menu(4);
  h.click("MENUH-C");
  h.click("MENUH-I");
  EXPECT_THAT(h.trace_lines(false), Contains("help contents"));
  EXPECT_THAT(h.trace_lines(false), Contains(HasSubstr("help keyword")));
}

TEST_F(Menus, VersionScreen) {
  write_control("0000", '1');
  std::ofstream("WINNR.INI") << "10.0.22-abcdefgh\r\nsecond line\r\n";
  open_menu(1);
  h.click("MENUH-VER");
  ASSERT_TRUE(h.is_open("VER"));
  EXPECT_FALSE(h.screen("NRMENU1").visible());
  EXPECT_EQ(h.beeps(), 1);
  EXPECT_EQ(h.shows("LABEL2"), "version 10.0.22-ab");
  h.click("B-OK");
  std::filesystem::remove("WINNR.INI");
  h.click("MENUH-VER");
  EXPECT_EQ(h.shows("LABEL2"), "version ****");
  EXPECT_EQ(h.beeps(), 2);
  h.click("B-OK");
  std::ofstream("WINNR.INI").close();
  h.click("MENUH-VER");
  EXPECT_EQ(h.shows("LABEL2"), "version");
}

// ---- the data menu

class DataMenu : public Menus {};

TEST_F(DataMenu, OlderFixedAssetsAfterAModuleCloses) {
  with_company();
  open_menu(4);
  write_old_fixed_assets("0012");
  h.click("IMBTN2");
  ASSERT_TRUE(h.is_open("HRB240"));
  h.answer(form::box::IdOK);
  h.key("F12");
  EXPECT_EQ(h.last_box_text(), "減価償却の制度変更に伴い、固定資産マスタを変換します。");
  EXPECT_TRUE(h.is_open("HRB290"));
  auto& w = shared::record<HRB290_COMMON_EXTERNAL_WORK>();
  EXPECT_EQ(std::string(w.view()), "12");
  EXPECT_TRUE(h.screen("NRMENU4").visible());
  EXPECT_TRUE(h.screen("NRMENU4").enabled());
}

TEST_F(DataMenu, CompanySelectionByNumberSkipsTheCheck) {
  with_company();
  open_menu(4);
  write_old_fixed_assets("0012");
  EXPECT_EQ(run("1"), "HRB230");
  h.key("F12");                                // no box: the check is skipped after this entry
  EXPECT_FALSE(h.is_open("HRB290"));
  h.answer(form::box::IdOK);
  h.click("IMBTN1");                           // the button runs it
  h.key("F12");
  EXPECT_TRUE(h.is_open("HRB290"));
}

TEST_F(DataMenu, NoFixedAssetFilePassesSilently) {
  with_company({.name = "前"});
  open_menu(4);
  h.click("IMBTN3");
  write_company({.name = "後"});
  h.key("F12");
  EXPECT_TRUE(h.boxes().empty());
  EXPECT_EQ(h.shows("GJNM"), "後");
}

TEST_F(DataMenu, OtherFixedAssetErrorShowsTheStatus) {
  with_company();
  write_fixed_assets("0012");
  open_menu(4);
  h.click("IMBTN3");
  files::inject_fault("DATA\\D0012KS.DAT", files::Op::Open, 1, files::status::kLocked);
  h.answer(form::box::IdOK);
  h.key("F12");
  ASSERT_EQ(h.boxes().size(), 1u);
  EXPECT_EQ(to_utf8(h.boxes()[0]->text), "固定資産マスタは他のプログラムが使用中です。 ｺｰﾄﾞ=93\r\r"
                                         "他のプログラムの処理が終わってから、もう一度行ってください。");
}

TEST_F(DataMenu, NoCompanyMeansNoCheck) {
  write_control("0000", '1');
  open_menu(4);
  EXPECT_EQ(enabled_buttons(), (std::set<std::string>{"IMBTN1", "IMBTN2", "IMBTN21"}));
  EXPECT_EQ(run("3"), "");
  EXPECT_EQ(run("8"), "");
  h.click("IMBTN1");
  write_control("0012", '1');                  // a company chosen meanwhile ...
  common::made_current(12);                    // ... by this program's company list
  write_company({});
  write_old_fixed_assets("0012");
  h.key("F12");                                // ... is not checked until the menu opens again
  EXPECT_TRUE(h.boxes().empty());
}

TEST_F(DataMenu, TypedSevenOpensTheConversion) {
  with_company();
  open_menu(4);
  EXPECT_EQ(run("7"), "HRB820");
}

TEST_F(DataMenu, ProgramUpdate) {
  with_company();
  backup_script();
  open_menu(4);
  h.set_start_result(-1);
  h.click("MENU21");
  h.wait(100);
  ASSERT_EQ(h.started_programs().size(), 1u);
  EXPECT_EQ(h.started_programs()[0].program, "WINNRUP1");
  EXPECT_TRUE(h.is_open("NRMENU4")) << "the installer did not start: the menu stays";
  h.set_start_result(0);
  h.type("I-SYORI", "9");
  h.key("Enter");
  EXPECT_EQ(h.started_programs().size(), 1u) << "only when the timer ticks";
  h.wait(100);
  ASSERT_EQ(h.started_programs().size(), 2u);
  EXPECT_FALSE(h.is_open("NRMENU4"));
  EXPECT_EQ(menu_request(), 0);
}

// ---- the sub-menus

TEST_F(Menus, ExternalCodeSubMenu) {
  with_company();
  ASSERT_GE(h.open_program_screen("GBCDMENU"), 0);
  EXPECT_EQ(h.shows("GJNM"), "山田商店");
  EXPECT_EQ(run("02"), "HRBA120");
  EXPECT_FALSE(h.screen("GBCDMENU").visible());
  h.key("F12");
  EXPECT_TRUE(h.screen("GBCDMENU").visible());
  EXPECT_EQ(h.shows("I-SYORI"), "2");
  h.wait(50);
  EXPECT_TRUE(h.control("I-SYORI").has_focus());
  EXPECT_EQ(run("4"), "");
  h.click("IMBTN3");
  EXPECT_TRUE(h.is_open("HRBA130"));
}

TEST_F(Menus, DairySubMenu) {
  with_company({.dairy = 1});
  ASSERT_GE(h.open_program_screen("GKMENU"), 0);
  EXPECT_FALSE(h.control("IMBTN3").visible());
  EXPECT_EQ(run("3"), "HRB460");
  EXPECT_TRUE(h.screen("GKMENU").visible()) << "stays visible, disabled";
  EXPECT_FALSE(h.screen("GKMENU").enabled());
  h.key("F12");
  EXPECT_TRUE(h.screen("GKMENU").enabled());
  EXPECT_EQ(run("4"), "HRB452");
  h.key("F12");
  EXPECT_EQ(run("5"), "");
}

TEST_F(Menus, SubMenusWithoutCompanyMaster) {
  write_control("0012", '1');
  write_empty_company("0012");
  for (const char* sub : {"GBCDMENU", "GKMENU"}) {
    SCOPED_TRACE(sub);
    ASSERT_GE(h.open_program_screen(sub), 0);
    EXPECT_EQ(enabled_buttons(), std::set<std::string>{});
    EXPECT_EQ(run("1"), "");
    h.key("F12");
  }
}

TEST_F(Menus, YearEndSubMenuReturn) {
  with_company({.name = "前", .dairy = 1});
  open_menu(3);
  h.click("IMBTN5");
  ASSERT_TRUE(h.is_open("GKMENU"));
  write_company({.name = "後", .dairy = 1});
  h.key("F12");
  EXPECT_TRUE(h.screen("NRMENU3").visible());
  EXPECT_TRUE(h.control("I-SYORI").has_focus()) << "at once, without the focus timer";
  EXPECT_EQ(h.shows("GJNM"), "前");
}

}  // namespace
}  // namespace hrb::app_test
