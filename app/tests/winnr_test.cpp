// The start controller: the running mark, the registration list, the recovery paths, the splash
// screen and the choice of the first menu, the menu loop and the end of the program.
#include <gtest/gtest.h>
#include <gmock/gmock.h>
#include <signal.h>
#include <sqlite3.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <tuple>
#include <vector>

#include "common/records/dfs.h"
#include "common/records/dks.h"
#include "common/records/dkt.h"
#include "common/records/hrb290_common_external_work.h"
#include "common/records/hrb290_recovery_result.h"
#include "common/records/scms.h"
#include "common/records/sls.h"
#include "common/records/system_work_common_ext_area.h"
#include "common/records/winnr_common_external_work.h"
#include "fixture.h"
#include "install/made_again.h"
#include "install/update.h"
#include "runtime/files/file.h"
#include "runtime/files/flat_file.h"
#include "runtime/files/group_lock.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/path_map.h"
#include "runtime/files/running_lock.h"
#include "runtime/files/tests/hot_journal.h"
#include "runtime/files/tests/other_program.h"
#include "runtime/files/whole_file.h"
#include "runtime/platform/help.h"
#include "runtime/platform/environment.h"
#include "runtime/platform/process.h"
#include "runtime/testing/fail_calls.h"
#include "runtime/testing/programs.h"
#include "runtime/shared/shared.h"
#include "runtime/text/text.h"
#include "store/companies/new_company.h"
#include "store/companies/registration.h"
#include "testing/company/company.h"

namespace hrb::app_test {
namespace {

using ::testing::Contains;
using ::testing::Not;
using testing::LiveProgram;
using testing::ProgramStopped;

int auto_run_flag() {
  return shared::record<HRB290_COMMON_EXTERNAL_WORK>().get_int(HRB290_COMMON_EXTERNAL_WORK::AUTO_RUN_FLAG);
}
int auto_run_reason() {
  return shared::record<HRB290_COMMON_EXTERNAL_WORK>().get_int(HRB290_COMMON_EXTERNAL_WORK::AUTO_RUN_REASON);
}

// The program started in `next` as the run after another, on the data folder `data` that run
// left, every box answered by its default: what it told.
std::vector<std::string> start_next(testing::Harness& next, const std::map<std::string, std::string>& data) {
  next.registry().set_module_folder(stand_in_folder());
  next.host().on_unexpected_box = [](const form::MessageBoxRequest& r) { return r.default_answer(); };
  next.put_folder_bytes("DATA", data);
  next.start();
  std::vector<std::string> told;
  for (const form::TraceEntry* b : next.boxes()) told.push_back(to_utf8(b->text));
  return told;
}

class Controller : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(have_support_library()) << "TQSUP is not built";
    h.registry().set_module_folder(stand_in_folder());
  }
  testing::Harness h;
};

TEST_F(Controller, FirstStartWithoutCompany) {
  write_control("0000", '0');
  // SYS-BTRV-FLAG starts as anything a previous screen left.
  shared::record<SYSTEM_WORK_COMMON_EXT_AREA>().set(SYSTEM_WORK_COMMON_EXT_AREA::SYS_BTRV_FLAG, 7);
  ASSERT_GE(h.start(), 0);
  EXPECT_TRUE(h.screen("WINNR").minimised());
  EXPECT_TRUE(h.is_open("SPLASH"));
  EXPECT_EQ(read_control().get(CMK::CMK_RUN_FLAG), Decimal(1));
  EXPECT_TRUE(control_bytes_kept(read_control()));
  EXPECT_EQ(shared::record<SYSTEM_WORK_COMMON_EXT_AREA>().get(SYSTEM_WORK_COMMON_EXT_AREA::SYS_BTRV_FLAG), Decimal(0));
  EXPECT_EQ(to_utf8(platform::help_file()), "WINNR.HLP");

  // The registration list is created with the one free entry 0001.
  files::KeyedFile ls(SLS::decl());
  ASSERT_EQ(ls.open("DATA\\S0000LS.DAT", files::OpenMode::Input), "00");
  SLS::Rec r;
  ASSERT_EQ(ls.read_next(r), "00");
  EXPECT_EQ(r.get(SLS::LS_FLNO), Decimal(1));
  EXPECT_EQ(r.get(SLS::LS_DELKB), Decimal(1));
  EXPECT_EQ(ls.read_next(r), "10");
  EXPECT_EQ(ls.close(), files::status::kOk);

  // The splash closes after 5 seconds; the menu follows 100 ms after its close.
  h.wait(4999);
  EXPECT_TRUE(h.is_open("SPLASH"));
  h.wait(1);
  EXPECT_FALSE(h.is_open("SPLASH"));
  EXPECT_FALSE(h.is_open("NRMENU1"));
  h.wait(99);
  EXPECT_FALSE(h.is_open("NRMENU1"));
  h.wait(1);
  EXPECT_TRUE(h.is_open("NRMENU1"));
  EXPECT_EQ(menu_last(), 1);
  EXPECT_EQ(menu_request(), 0);
}

// The mark is judged by its digit value: a blank is "0"; another digit is left as it is.
TEST_F(Controller, RunningMarkByDigitValue) {
  for (auto [mark, after] : {std::pair{' ', '1'}, {'0', '1'}, {'5', '5'}}) {
    SCOPED_TRACE(std::string("mark '") + mark + "'");
    testing::Harness run;
    write_control("0000", mark);
    run.start();
    EXPECT_TRUE(run.is_open("SPLASH"));
    EXPECT_EQ(read_control().data()[CMK::CMK_RUN_FLAG.off], after);
    EXPECT_TRUE(control_bytes_kept(read_control()));
  }
}

TEST_F(Controller, ExistingRegistrationListIsLeftAlone) {
  write_control("0000", '0');
  files::KeyedFile ls(SLS::decl());
  ASSERT_EQ(ls.open("DATA\\S0000LS.DAT", files::OpenMode::Output), "00");
  SLS::Rec r;
  r.initialize();
  r.set(SLS::LS_FLNO, 5);
  ASSERT_EQ(ls.write(r), "00");
  EXPECT_EQ(ls.close(), files::status::kOk);
  h.start();
  ASSERT_EQ(ls.open("DATA\\S0000LS.DAT", files::OpenMode::Input), "00");
  ASSERT_EQ(ls.read_next(r), "00");
  EXPECT_EQ(r.get(SLS::LS_FLNO), Decimal(5));
  EXPECT_EQ(ls.read_next(r), "10");
}

// A registration list lost between runs is made again at the start from the companies whose files
// stand, as the company list's 再作成 makes it, and the start tells it: how many companies, which
// is current.  A master that cannot be read for a call that failed leaves the list unmade and is
// told with the screen that makes it.  (Before, the start made the list with entry 0001 free and
// said nothing: a registration then made the saved company a second time, and a new company took
// number 0001 and removed the files of the company under it.)
TEST_F(Controller, AListLostBetweenRunsIsMadeFromTheCompaniesFilesAndTold) {
  const std::string kLost = "登録リストファイル（S0000LS.DAT）がなかったため、";
  struct Case {
    const char* what;
    const char* current;
    bool master_fails;
    std::string box;
  } cases[] = {
      {"company 12 current", "0012", false,
       kLost + "事業所のファイルから作り直しました。\r登録した事業所：2 件\r処理中の事業所：ﾌｧｲﾙNo 0012　ｺｰﾄﾞ 123456 山田商店"},
      {"no company current", "0000", false, kLost + "事業所のファイルから作り直しました。\r登録した事業所：2 件\r処理中の事業所：なし"},
      {"a master the disk fails to read", "0012", true,
       kLost + "事業所のファイルから作り直そうとしましたが、できませんでした。\r\r事業所マスタ（D0013JM.DAT）読込エラー。 ｺｰﾄﾞ=95\r\r"
               "登録リストファイルの再作成を中止します。\r\rデータメニューの「① 事業所選択・削除」で、登録リストを「再作成」してください。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::Harness run;
    run.registry().set_module_folder(stand_in_folder());
    write_control(c.current, '0');
    write_company({});
    write_company({.file_no = "0013", .code = 223456, .name = "佐藤商店"});
    std::filesystem::remove(run.path("DATA/S0000LS.DAT"));
    {
      std::optional<hrb::testing::FailingCalls> fault;
      if (c.master_fails) fault.emplace(hrb::testing::kRead, "D0013JM.DAT", 1, EIO, 100);
      run.answer(form::box::IdOK);
      run.start();
    }
    EXPECT_EQ(run.last_box_text(), c.box);
    EXPECT_EQ(run.boxes().size(), 1u);
    EXPECT_TRUE(run.is_open("SPLASH"));   // the start goes on
    if (c.master_fails) {
      EXPECT_FALSE(run.exists("DATA/S0000LS.DAT"));
      continue;
    }
    // Numbers 1 to 11 free, the two companies listed from their masters.
    files::KeyedFile ls(SLS::decl());
    ASSERT_EQ(ls.open("DATA\\S0000LS.DAT", files::OpenMode::Input), "00");
    std::vector<std::pair<int, int>> entries;   // number, deleted mark
    SLS::Rec r;
    while (ls.read_next(r).ok()) entries.emplace_back(r.get_int(SLS::LS_FLNO), r.get_int(SLS::LS_DELKB));
    EXPECT_EQ(ls.close(), files::status::kOk);
    ASSERT_EQ(entries.size(), 13u);
    for (int n = 1; n <= 11; ++n) EXPECT_EQ(entries[n - 1], std::pair(n, 1));
    EXPECT_EQ(entries[11], std::pair(12, 0));
    EXPECT_EQ(entries[12], std::pair(13, 0));
  }
}

// A list lost with the current company's master, its other files standing: the start says what
// of the company is there, never that it has no files.  (Before: "（事業所のファイルがありません）".)
TEST_F(Controller, AListLostWithTheCurrentMasterTellsTheFilesThatStand) {
  write_control("0012", '0');
  write_company({});
  write_fixed_assets("0012");
  write_company({.file_no = "0013", .code = 223456, .name = "佐藤商店"});
  std::filesystem::remove(h.path("DATA/S0000LS.DAT"));
  std::filesystem::remove(h.path("DATA/D0012JM.DAT"));
  h.answer(form::box::IdOK);
  h.start();
  EXPECT_EQ(h.last_box_text(), "登録リストファイル（S0000LS.DAT）がなかったため、事業所のファイルから作り直しました。\r登録した事業所：1 件\r"
                               "処理中の事業所：ﾌｧｲﾙNo 0012（事業所マスタ（D0012JM.DAT）がありません。この事業所のほかのファイル 2 個は残っています）");
}

// The first menu by the company code, whichever way the splash closes.
TEST_F(Controller, FirstMenuFollowsTheCompanyCode) {
  struct Case {
    const char* what;
    std::string file_no;
    int code;          // -1: no company master
    const char* menu;
  };
  for (const Case& c : {Case{"no company current", "0000", 123, "NRMENU1"},
                        Case{"blank company number", "    ", 123, "NRMENU1"},
                        Case{"company code zero", "0012", 0, "NRMENU1"},
                        Case{"no company master", "0012", -1, "NRMENU1"},
                        Case{"a company", "0012", 123456, "NRMENU2"}}) {
    SCOPED_TRACE(c.what);
    testing::Harness run;
    run.registry().set_module_folder(stand_in_folder());
    write_control(c.file_no, '0');
    if (c.code >= 0) write_company({.file_no = "0012", .code = c.code});
    run.start();
    ASSERT_TRUE(run.is_open("SPLASH"));
    run.wait(1000);
    run.click("IMAGE1");                       // a click closes the splash at once
    EXPECT_FALSE(run.is_open("SPLASH"));
    run.wait(100);
    EXPECT_TRUE(run.is_open(c.menu));
  }
}

// A company master that is there but cannot be read: the start says so and points to what mends
// it (the recovery for damage it rebuilds, a saved set for a master of no record or of no layout
// of its own, which no rebuild makes whole), and goes on to the setup menu as without a company.
TEST_F(Controller, UnreadableCompanyMasterIsToldAtTheStart) {
  namespace fs = std::filesystem;
  constexpr const char* kJm = "DATA/D0012JM.DAT";
  constexpr const char* kSavedSet =
      "このファイルは「⑧ 残高再集計」では復旧できません。保存したデータがあるときは、データメニューの「② 事業所登録」で登録し直してください。";
  struct Case {
    const char* what;
    std::function<void(const testing::Harness&)> damage;
    const char* status;
    const char* then = "データメニューの「⑧ 残高再集計」で復旧してください。";
  };
  const Case cases[] = {
      {"cut to half", [](const testing::Harness& h) { h.put_bytes(kJm, h.bytes(kJm).substr(0, h.bytes(kJm).size() / 2)); }, nullptr},
      {"emptied", [](const testing::Harness& h) { h.put_bytes(kJm, ""); }, "39", kSavedSet},
      {"a text in its place", [](const testing::Harness& h) { h.put_bytes(kJm, "not a company\r\n"); }, "39", kSavedSet},
      {"another file in its place",
       [](const testing::Harness& h) {
         write_fixed_assets("0012");
         fs::rename(h.path("DATA/D0012KS.DAT"), h.path(kJm));
       },
       "39", kSavedSet},
      {"no record 1", [](const testing::Harness&) { write_empty_company("0012"); }, "23", kSavedSet},
      {"not to be read or written by the user",
       [](const testing::Harness&) { files::inject_fault("DATA\\D0012JM.DAT", files::Op::Open, 1, files::status::kNoPermission); },
       "37", "データフォルダとファイルに読み書きができるか確認してください。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::Harness run;
    run.registry().set_module_folder(stand_in_folder());
    write_control("0012", '0');
    write_company({});
    c.damage(run);
    run.answer(form::box::IdOK);
    run.start();
    run.wait(1000);
    run.click("IMAGE1");
    run.wait(100);
    EXPECT_THAT(run.last_box_text(), ::testing::MatchesRegex(std::string("現在の事業所の事業所マスタ（D0012JM\\.DAT）が読めません（ｺｰﾄﾞ=[0-9][0-9]）。\r") +
                                                             c.then));
    if (c.status) {
      EXPECT_THAT(run.last_box_text(), ::testing::HasSubstr(std::string("ｺｰﾄﾞ=") + c.status));
    }
    EXPECT_TRUE(run.is_open("NRMENU1"));
  }
  // No company master at all is a start without a company: no word.
  testing::Harness run;
  run.registry().set_module_folder(stand_in_folder());
  write_control("0012", '0');
  fs::remove(run.path("DATA/D0012JM.DAT"));
  run.start();
  run.wait(1000);
  run.click("IMAGE1");
  run.wait(100);
  EXPECT_TRUE(run.boxes().empty());
  EXPECT_TRUE(run.is_open("NRMENU1"));
}

TEST_F(Controller, AbnormalEndRunsTheRecovery) {
  write_control("0012", '1');
  write_company({});
  write_old_fixed_assets("0012");       // not looked at: the recovery comes first
  h.answer(form::box::IdOK);
  h.start();
  EXPECT_EQ(h.last_box_text(), "前回、正常に終了していません。自動的にファイルテストと復旧を行います。");
  EXPECT_FALSE(h.is_open("SPLASH"));
  // The stand-in recovery screen took the flag (and reset it); the reason stays.
  ASSERT_TRUE(h.is_open("HRB290"));
  EXPECT_EQ(auto_run_flag(), 0);
  EXPECT_EQ(auto_run_reason(), 1);
  EXPECT_EQ(read_control().get(CMK::CMK_RUN_FLAG), Decimal(1));
  // Its close leads to the menu as the splash's does.
  h.wait(100);
  EXPECT_FALSE(h.is_open("HRB290"));
  h.wait(100);
  EXPECT_TRUE(h.is_open("NRMENU2"));
  EXPECT_EQ(read_control().get(CMK::CMK_RUN_FLAG), Decimal(1));
  EXPECT_EQ(shared::record<HRB290_RECOVERY_RESULT>().get_int(HRB290_RECOVERY_RESULT::RECOVERY_PENDING), 1);
  // The stand-in ends without a successful recovery: a normal end keeps the mark for the next
  // start, which recovers again.
  h.key("F12");
  EXPECT_TRUE(h.rt().ended());
  EXPECT_EQ(read_control().get(CMK::CMK_RUN_FLAG), Decimal(1));
  EXPECT_TRUE(control_bytes_kept(read_control()));
}

TEST_F(Controller, ASuccessfulRecoveryLetsTheNormalEndClearTheMark) {
  write_control("0012", '1');
  write_company({});
  h.answer(form::box::IdOK);
  h.start();
  ASSERT_TRUE(h.is_open("HRB290"));
  // What the recovery screen does when its recover-and-aggregate run ends successfully.
  shared::record<HRB290_RECOVERY_RESULT>().set(HRB290_RECOVERY_RESULT::RECOVERY_PENDING, 0);
  h.wait(200);
  ASSERT_TRUE(h.is_open("NRMENU2"));
  h.key("F12");
  EXPECT_TRUE(h.rt().ended());
  EXPECT_EQ(read_control().get(CMK::CMK_RUN_FLAG), Decimal(0));
}

TEST_F(Controller, MissingRecoveryScreenLeavesTheControllerIdle) {
  h.registry().set_module_folder(h.dir());   // no module libraries at all
  write_control("0012", '1');
  write_company({});
  h.answer(form::box::IdOK);
  h.start();
  EXPECT_THAT(h.trace_lines(false), Contains("open-failed HRB290 (HRB290) -> -1"));
  h.wait(1000);
  ASSERT_EQ(h.rt().screens().size(), 1u);
  EXPECT_EQ(h.rt().screens().front()->name(), "WINNR");
  h.frame_close("WINNR");
  EXPECT_TRUE(h.rt().ended());
  // No recovery took place: the mark stays for the next start.
  EXPECT_EQ(read_control().get(CMK::CMK_RUN_FLAG), Decimal(1));
}

// The program ended as its user ends it (F12 on the screen in front), the running mark cleared;
// the data folder it left.
std::map<std::string, std::string> ended_normally(testing::Harness& run) {
  run.key("F12");
  EXPECT_TRUE(run.rt().ended());
  EXPECT_EQ(read_control().get(CMK::CMK_RUN_FLAG), Decimal(0));
  return run.folder_bytes("DATA");
}

// A start of the program over the data folder `data` that is a normal one: no box, the splash,
// the mark set.
void starts_normally(const std::map<std::string, std::string>& data) {
  testing::Harness next;
  next.registry().set_module_folder(HRB_PROGRAM_DIR);
  next.put_folder_bytes("DATA", data);
  next.start();
  EXPECT_TRUE(next.boxes().empty()) << next.last_box_text();
  EXPECT_TRUE(next.is_open("SPLASH"));
  EXPECT_EQ(read_control().get(CMK::CMK_RUN_FLAG), Decimal(1));
}

// An abnormal end on an installation with no company: the next start tells it and opens the
// recovery, which cannot run for want of a company and says so; that run's normal end clears the
// mark, so the start after it is a normal one.  (Before, the mark stayed and every start told
// both again, however the runs ended, until a company existed.)
TEST_F(Controller, ARecoveryWithNoCompanyToRecoverLeavesNoMarkBehind) {
  struct Case {
    const char* what;
    const char* file_no;
  };
  for (const Case& c : {Case{"no company current", "0000"}, Case{"the current company's master gone", "0012"}}) {
    SCOPED_TRACE(c.what);
    std::map<std::string, std::string> data;
    {
      testing::Harness run;
      run.registry().set_module_folder(HRB_PROGRAM_DIR);   // the real recovery screen
      write_control(c.file_no, '1');
      run.answer(form::box::IdOK);
      run.answer(form::box::IdOK);
      run.start();
      run.wait(1000);
      std::vector<std::string> told;
      for (const form::TraceEntry* b : run.boxes()) told.push_back(to_utf8(b->text));
      EXPECT_THAT(told, ::testing::ElementsAre("前回、正常に終了していません。自動的にファイルテストと復旧を行います。",
                                               "選択されてる事業所がありません。"));
      ASSERT_FALSE(run.is_open("HRB290"));
      ASSERT_TRUE(run.is_open("NRMENU1"));
      data = ended_normally(run);
    }
    starts_normally(data);
  }
}

TEST_F(Controller, OlderFixedAssetLayoutIsConverted) {
  write_control("0012", '0');
  write_company({});
  write_old_fixed_assets("0012");
  h.answer(form::box::IdOK);
  h.start();
  EXPECT_EQ(h.last_box_text(), "減価償却の制度変更に伴い、固定資産マスタを変換します。");
  EXPECT_TRUE(h.is_open("HRB290"));
  EXPECT_FALSE(h.is_open("SPLASH"));
  EXPECT_EQ(auto_run_reason(), 2);
  EXPECT_EQ(read_control().get(CMK::CMK_RUN_FLAG), Decimal(1));
}

// A master of the older layout whose second look (its open as the older layout) the disk fails:
// told by the file's name and code, the start stopping, never taken for no fixed assets and the
// menus opened over a master that was never converted.
TEST_F(Controller, AnOlderLayoutTheStartCannotOpenAgainIsTold) {
  write_control("0012", '0');
  write_company({});
  write_old_fixed_assets("0012");
  files::inject_fault("DATA\\D0012KS.DAT", files::Op::Open, 2, "95");
  h.answer(form::box::IdOK);
  h.start();
  files::clear_faults();
  EXPECT_THAT(h.last_box_text(), ::testing::HasSubstr("D0012KS.DAT"));
  EXPECT_THAT(h.last_box_text(), ::testing::HasSubstr("ｺｰﾄﾞ=95"));
  EXPECT_FALSE(h.is_open("SPLASH"));
  EXPECT_FALSE(h.is_open("NRMENU1"));
}

TEST_F(Controller, FixedAssetFileOfTheCurrentLayoutOrNoneShowsTheSplash) {
  write_control("0012", '0');
  write_company({});
  write_fixed_assets("0012");
  h.start();
  EXPECT_TRUE(h.is_open("SPLASH"));
  EXPECT_TRUE(h.boxes().empty());
}

// A fixed-asset master the start cannot read: damage, which the recovery mends, is told and sent
// to the recovery as an abnormal end is, the mark kept set until it has ended; any other failure
// (a permission, a read the disk failed) is told and stops the start, as the recovery cannot mend
// it.  (Before, damage stopped the start too, and every start ended with the same box.)
TEST_F(Controller, AFixedAssetMasterTheStartCannotReadIsRecoveredOrTold) {
  struct Case {
    files::FileStatus status;
    bool recovered;
    bool beside_another = false;   // another program at work: no recovery runs beside it
  };
  for (const Case& c : {Case{files::status::kDamaged, true}, Case{files::status::kNoPermission, false},
                        Case{files::status::kIoError, false}, Case{files::status::kDamaged, false, true}}) {
    SCOPED_TRACE(std::string(c.status.str()) + (c.beside_another ? " beside another program" : ""));
    testing::Harness run;
    run.registry().set_module_folder(stand_in_folder());
    write_control("0012", '0');
    write_company({});
    write_fixed_assets("0012");
    std::optional<files::testing::OtherProgram> other;
    if (c.beside_another) other.emplace(files::running_lock_file("DATA\\S0000CMK.DAT"));
    files::inject_fault("DATA\\D0012KS.DAT", files::Op::Open, 1, c.status);
    run.answer(form::box::IdOK);
    run.start();
    ASSERT_EQ(run.boxes().size(), 1u);
    const std::string told = run.last_box_text();
    EXPECT_THAT(told, ::testing::HasSubstr("固定資産マスタ（D0012KS.DAT）"));
    EXPECT_THAT(told, ::testing::HasSubstr("ｺｰﾄﾞ=" + std::string(c.status.str())));
    EXPECT_FALSE(run.is_open("SPLASH"));
    EXPECT_EQ(run.is_open("HRB290"), c.recovered);
    EXPECT_EQ(read_control().get(CMK::CMK_RUN_FLAG), Decimal(1));
    if (c.recovered) {
      EXPECT_EQ(told, "固定資産マスタ（D0012KS.DAT）が読めません（ｺｰﾄﾞ=92）。\r自動的にファイルテストと復旧を行います。");
      EXPECT_EQ(auto_run_reason(), 1);
      EXPECT_EQ(shared::record<HRB290_RECOVERY_RESULT>().get_int(HRB290_RECOVERY_RESULT::RECOVERY_PENDING), 1);
      // The stand-in recovery ends without a successful run: the menus follow, and a normal end
      // keeps the mark for the next start, which recovers again.
      run.wait(300);
      ASSERT_TRUE(run.is_open("NRMENU2"));
      run.key("F12");
      EXPECT_TRUE(run.rt().ended());
      EXPECT_EQ(read_control().get(CMK::CMK_RUN_FLAG), Decimal(1));
    } else {
      EXPECT_TRUE(run.is_open("WINNR"));
      if (c.beside_another) {
        EXPECT_EQ(told, "固定資産マスタ（D0012KS.DAT）が読めません（ｺｰﾄﾞ=92）。\r"
                        "他のプログラムが実行中のため、ファイルテストと復旧を行えません。他のプログラムを終了してから、起動し直してください。");
      }
    }
  }
}

// The fixed-asset master's first record cut short (133 of its 190 bytes), as the program starts
// for its menus and for the recovery screen alone: the start tells it and opens the recovery,
// which sets the record aside; the menus (or the screen asked for) follow, the program's own end
// clears the mark, and the next start is a normal one over the other assets, whole.  (Before,
// every start told the record and stopped, the mark cleared at each end: no start ever recovered.)
TEST_F(Controller, AnAssetRecordCutShortIsSetAsideByTheRecoveryTheStartOpens) {
  const std::vector<std::vector<std::string>> starts = {{}, {"HRB290.DLL", "HRB290"}};
  for (const std::vector<std::string>& args : starts) {
    SCOPED_TRACE(args.empty() ? std::string("the menus") : args[1]);
    std::map<std::string, std::string> data;
    std::vector<DKS::Rec> assets;
    {
      testing::Harness run;
      run.host().on_unexpected_box = [](const form::MessageBoxRequest& r) { return r.default_answer(); };
      run.registry().set_module_folder(HRB_PROGRAM_DIR);
      run.registry().set_start_arguments(args);
      fixture::make_company({.number = 12});
      fixture::write_file(DKT::decl(), "DKT", fixture::asset_table({201}));
      for (int n = 1; n <= 3; ++n) assets.push_back(fixture::asset(201, n, 1'000'000 * n));
      fixture::write_file(DKS::decl(), "DKS", assets);
      fixture::cut_record("DKS", "2010001", 133);
      run.start();
      run.wait(1000);
      std::vector<std::string> told;
      for (const form::TraceEntry* b : run.boxes()) told.push_back(to_utf8(b->text));
      ASSERT_GE(told.size(), 2u) << ::testing::PrintToString(told);
      EXPECT_EQ(told[0], "固定資産マスタ（D0012KS.DAT）が読めません（ｺｰﾄﾞ=92）。\r自動的にファイルテストと復旧を行います。");
      EXPECT_THAT(told.back(), ::testing::HasSubstr("固定資産マスタの読めなかったレコード（201-0001）が、退避したままです。"));
      EXPECT_TRUE(args.empty() ? run.is_open("NRMENU2") : run.is_open("HRB290"));
      EXPECT_EQ(fixture::read_all<DKS::Rec>(DKS::decl(), fixture::path_of("DKS")),
                std::vector<DKS::Rec>(assets.begin() + 1, assets.end()));
      data = ended_normally(run);   // the menu or the screen asked for closes, and the program with it
    }
    starts_normally(data);
  }
}

// The fixed-asset master failing a read at the start (an I/O error at each read the start makes
// of it in turn), as the program starts for its menus and for one screen: the failure is told by
// the file's name and code, and never taken for a master of the older layout, so nothing is
// converted or recovered and the four assets stay as they were.  Before, the first read failing
// was taken for the older layout: the conversion's box, the recovery, and an asset gone.
TEST_F(Controller, AFixedAssetReadThatFailsAtTheStartIsNeverTakenForTheOlderLayout) {
  using hrb::testing::FailCalls;
  const std::vector<std::vector<std::string>> starts = {{}, {"HRB410.DLL", "HRB410K1"}, {"HRB440.DLL", "HRB440"}};
  for (const std::vector<std::string>& args : starts) {
    SCOPED_TRACE(args.empty() ? std::string("the menus") : args[1]);
    std::optional<testing::Harness> run;
    std::vector<DKS::Rec> assets;
    auto fresh = [&] {
      run.reset();
      run.emplace();
      run->host().on_unexpected_box = [](const form::MessageBoxRequest& r) { return r.default_answer(); };
      run->registry().set_module_folder(HRB_PROGRAM_DIR);
      run->registry().set_start_arguments(args);
      fixture::make_company({.number = 12});
      assets.clear();
      for (int n = 1; n <= 4; ++n) assets.push_back(fixture::asset(201, n, 1'000'000 * n));
      fixture::write_file(DKS::decl(), "DKS", assets);
    };
    fresh();
    FailCalls::count(hrb::testing::kRead, "D0012KS.DAT");
    run->start();
    const int positions = FailCalls::counted();
    FailCalls::off();
    ASSERT_TRUE(run->boxes().empty()) << run->last_box_text();
    ASSERT_GT(positions, 0);
    int told = 0;
    for (int n = 1; n <= positions; ++n) {
      SCOPED_TRACE("read " + std::to_string(n) + " of " + std::to_string(positions));
      fresh();
      {
        const hrb::testing::FailingCalls failing(hrb::testing::kRead, "D0012KS.DAT", n, EIO);
        run->start();
        run->wait(200);
      }
      for (const auto& b : run->boxes()) {
        EXPECT_NE(to_utf8(b->text), "減価償却の制度変更に伴い、固定資産マスタを変換します。");
        ++told;
      }
      EXPECT_FALSE(run->is_open("HRB290"));
      EXPECT_EQ(auto_run_reason(), 0);
      EXPECT_EQ(fixture::read_all<DKS::Rec>(DKS::decl(), fixture::path_of("DKS")), assets);
    }
    EXPECT_GT(told, 0) << "no read of the start was told";
  }
}

TEST_F(Controller, MenuLoopAndEnd) {
  write_control("0000", '0');
  h.start();
  h.wait(5100);
  ASSERT_TRUE(h.is_open("NRMENU1"));
  h.key("F1");                                 // the menu's own key only moves the focus
  EXPECT_TRUE(h.is_open("NRMENU1"));
  for (auto [key, menu] : {std::pair{"F2", "NRMENU2"}, {"F3", "NRMENU3"}, {"F4", "NRMENU4"}, {"F1", "NRMENU1"}}) {
    h.key(key);
    EXPECT_TRUE(h.is_open(menu)) << key;
    EXPECT_EQ(h.rt().screens().size(), 2u) << "the controller and one menu";
  }
  h.click("MENU3");                            // a bar item switches too
  EXPECT_TRUE(h.is_open("NRMENU3"));
  h.click("MENU-E");
  EXPECT_TRUE(h.rt().ended());
  EXPECT_EQ(read_control().get(CMK::CMK_RUN_FLAG), Decimal(0));
  EXPECT_TRUE(h.started_programs().empty()) << "no company: no backup";
}

// The control file failing as the program ends (a full disk, an I/O error as the mark is
// rewritten, or the file not opened): the end tells it then, naming the file, the code and the
// kind of failure, and that the next start will take the mark for an abnormal end, or, the file
// gone, that the next start makes it again.  (Before, the
// end said nothing, and the next start told of an abnormal end and ran the recovery.)
TEST_F(Controller, TheControlFileFailingAtTheEndIsToldThen) {
  struct Case {
    unsigned kind;
    int err;
    const char* told;
    int from = 1;   // the call of the kind, counted from the end, that fails first
  };
  const Case cases[] = {
      // Every read of the file from the end on, and only from the rewrite's own read of its
      // record's place (the third): reads, told as reads.
      {hrb::testing::kRead, EIO, "コントロールファイル（S0000CMK.DAT）を読めないため、実行中の印を消せませんでした（ｺｰﾄﾞ=95）。"},
      {hrb::testing::kRead, EIO, "コントロールファイル（S0000CMK.DAT）を読めないため、実行中の印を消せませんでした（ｺｰﾄﾞ=95）。", 3},
      {hrb::testing::kWrite, EIO,
       "コントロールファイル（S0000CMK.DAT）に書き込めないため、実行中の印を消せませんでした（ｺｰﾄﾞ=95）。"},
      {hrb::testing::kWrite, ENOSPC,
       "コントロールファイル（S0000CMK.DAT）に書き込めないため、実行中の印を消せませんでした（ｺｰﾄﾞ=94）。\r"
       "ディスク容量不足で続行出来ません"},
      {hrb::testing::kOpen, EIO, "コントロールファイル（S0000CMK.DAT）を開けないため、実行中の印を消せませんでした（ｺｰﾄﾞ=95）。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.told);
    testing::Harness run;
    run.registry().set_module_folder(stand_in_folder());
    write_control("0000", '0');
    run.start();
    run.wait(5100);
    ASSERT_TRUE(run.is_open("NRMENU1"));
    run.answer(form::box::IdOK);
    {
      const hrb::testing::FailingCalls failing(c.kind, "S0000CMK.DAT", c.from, c.err, 100);   // every one from now
      run.click("MENU-E");
    }
    EXPECT_TRUE(run.rt().ended());
    EXPECT_EQ(run.last_box_text(), std::string(c.told) + "\r次回の起動時に、前回正常に終了しなかったものとしてファイルテストと復旧を行います。");
    EXPECT_EQ(read_control().get(CMK::CMK_RUN_FLAG), Decimal(1));
  }

  // The file removed while the program runs: the end says that the next start makes it again,
  // and nothing more (whether that start recovers depends on what the data folder shows then, and
  // its own box says it); the next start does so.
  std::map<std::string, std::string> data;
  {
    testing::Harness run;
    run.registry().set_module_folder(stand_in_folder());
    write_control("0012", '0');
    write_company({});
    run.start();
    run.wait(5100);
    ASSERT_TRUE(run.is_open("NRMENU2"));
    std::filesystem::remove(run.path("DATA/S0000CMK.DAT"));
    run.answer(form::box::IdOK);
    run.click("MENU-E");
    EXPECT_TRUE(run.rt().ended());
    EXPECT_EQ(run.last_box_text(),
              "コントロールファイル（S0000CMK.DAT）を開けないため、実行中の印を消せませんでした（ｺｰﾄﾞ=35）。\r"
              "データフォルダまたはファイルが見つかりません（移動、削除または名前の変更がされています）。\r"
              "次回の起動時に、コントロールファイルを作り直します。");
    data = run.folder_bytes("DATA");
  }
  testing::Harness next;
  const std::vector<std::string> told = start_next(next, data);
  ASSERT_EQ(told.size(), 2u) << ::testing::PrintToString(told);
  EXPECT_THAT(told[0], ::testing::StartsWith("コントロールファイル（S0000CMK.DAT）がなかったため、作り直しました。"));
  EXPECT_EQ(told[1], "前回、正常に終了したかどうかが分からないため、自動的にファイルテストと復旧を行います。");
  EXPECT_TRUE(next.is_open("HRB290"));
}

TEST_F(Controller, MenuClosedByItsFrameEndsTheProgram) {
  write_control("0012", '0');
  write_company({});
  backup_script();
  h.start();
  h.wait(5100);
  ASSERT_TRUE(h.is_open("NRMENU2"));
  h.frame_close("NRMENU2");
  EXPECT_TRUE(h.rt().ended());
  EXPECT_TRUE(h.started_programs().empty());
  EXPECT_EQ(read_control().get(CMK::CMK_RUN_FLAG), Decimal(0));
}

TEST_F(Controller, RequestForTheLastMenuOpensNothing) {
  write_control("0000", '0');
  h.start();
  h.wait(5100);
  ASSERT_TRUE(h.is_open("NRMENU1"));
  shared::record<WINNR_COMMON_EXTERNAL_WORK>().set(WINNR_COMMON_EXTERNAL_WORK::MENU_REQUEST_NO, 1);
  h.rt().close_screen(h.screen("NRMENU1"));
  h.wait(10);
  EXPECT_FALSE(h.rt().ended());
  ASSERT_EQ(h.rt().screens().size(), 1u);
  EXPECT_TRUE(h.screen("WINNR").minimised());
}

// A mark found set while another program holds the running lock is that program at work: no
// recovery, the mark stays, and a normal end keeps it while the other still runs.
TEST_F(Controller, AProgramAtWorkIsNoAbnormalEnd) {
  write_control("0012", '1');
  write_company({});
  files::testing::OtherProgram other(files::running_lock_file("DATA\\S0000CMK.DAT"));
  ASSERT_TRUE(other.holds());
  h.answer(form::box::IdOK);
  h.start();
  EXPECT_EQ(h.last_box_text(), "プログラムは既に実行中です。ファイルテストと復旧は行いません。");
  EXPECT_FALSE(h.is_open("HRB290"));
  EXPECT_TRUE(h.is_open("SPLASH"));
  EXPECT_EQ(auto_run_flag(), 0);
  EXPECT_EQ(read_control().get(CMK::CMK_RUN_FLAG), Decimal(1));
  h.wait(6000);
  h.key("F12");
  EXPECT_TRUE(h.rt().ended());
  EXPECT_EQ(read_control().get(CMK::CMK_RUN_FLAG), Decimal(1));
}

// Two programs started on one data folder together: the first has taken its running lock and not
// yet judged the running mark (stopped there) when the second starts whole, setting the mark, and
// goes on working or ends again.  Neither tells of an abnormal end or opens the recovery: the mark
// the first finds set is the second at work, and the second, ending first, clears it (the first
// had set none) for the first to set again.  Whichever ends last leaves the mark cleared.
TEST_F(Controller, TwoProgramsStartingTogetherTellOfNoAbnormalEnd) {
  for (const bool second_ends_first : {false, true}) {
    SCOPED_TRACE(second_ends_first ? "the second ends before the first goes on" : "the second at work");
    testing::Harness run;
    run.registry().set_module_folder(stand_in_folder());
    write_control("0000", '0');
    // The first program, in a child: its boxes and screens once its start is over, then its end.
    int out[2];
    ASSERT_EQ(::pipe(out), 0);
    const pid_t first = ::fork();
    if (first == 0) {
      ::close(out[0]);
      ::setenv("HRB_STOP_AT", "start.mark", 1);
      run.answer(form::box::IdOK);
      run.start();
      std::string seen;
      for (const form::TraceEntry* b : run.boxes()) seen += to_utf8(b->text) + "\n";
      for (const char* s : {"HRB290", "SPLASH"})
        if (run.is_open(s)) seen += std::string(s) + " open\n";
      run.wait(6000);
      run.key("F12");
      seen += run.rt().ended() ? "ended" : "not ended";
      if (::write(out[1], seen.data(), seen.size()) != static_cast<ssize_t>(seen.size())) ::_exit(2);
      ::_exit(0);
    }
    ::close(out[1]);
    int ws = 0;
    ASSERT_EQ(::waitpid(first, &ws, WUNTRACED), first);
    ASSERT_TRUE(WIFSTOPPED(ws));
    run.start();
    EXPECT_TRUE(run.boxes().empty()) << run.last_box_text();
    EXPECT_EQ(read_control().get(CMK::CMK_RUN_FLAG), Decimal(1));
    run.wait(6000);
    if (second_ends_first) {
      run.key("F12");
      ASSERT_TRUE(run.rt().ended());
      EXPECT_EQ(read_control().get(CMK::CMK_RUN_FLAG), Decimal(0));
    }
    ::kill(first, SIGCONT);
    std::string told;
    char buf[4096];
    for (ssize_t n; (n = ::read(out[0], buf, sizeof buf)) > 0;) told.append(buf, static_cast<std::size_t>(n));
    ::close(out[0]);
    ASSERT_EQ(::waitpid(first, &ws, 0), first);
    EXPECT_EQ(told, second_ends_first ? "SPLASH open\nended"
                                      : "プログラムは既に実行中です。ファイルテストと復旧は行いません。\nSPLASH open\nended");
    if (!second_ends_first) {
      EXPECT_EQ(read_control().get(CMK::CMK_RUN_FLAG), Decimal(1));   // the second is still at work
      run.key("F12");
      ASSERT_TRUE(run.rt().ended());
    }
    EXPECT_EQ(read_control().get(CMK::CMK_RUN_FLAG), Decimal(0));
  }
}

// Two programs ending together: the second has ended (its close left the mark to the first, still
// at work) and its process has not gone yet when the first ends.  The first, the last to end,
// clears the mark: the second let its hold of the mark go as it ended.
TEST_F(Controller, OfTwoProgramsEndingTogetherTheLastClearsTheMark) {
  testing::Harness run;
  run.registry().set_module_folder(stand_in_folder());
  write_control("0000", '0');
  // The second program, in a child: started once the first is at work, ended, and gone when the
  // first has ended too.
  int start[2], ended[2];
  ASSERT_EQ(::pipe(start), 0);
  ASSERT_EQ(::pipe(ended), 0);
  const pid_t second = ::fork();
  if (second == 0) {
    ::close(start[1]);
    ::close(ended[0]);
    char c = 0;
    if (::read(start[0], &c, 1) != 1) ::_exit(2);
    run.answer(form::box::IdOK);   // the program already running
    run.start();
    run.wait(6000);
    run.key("F12");
    c = run.rt().ended() && read_control().get_int(CMK::CMK_RUN_FLAG) == 1 ? 1 : 0;
    if (::write(ended[1], &c, 1) != 1) ::_exit(2);
    ::_exit(::read(start[0], &c, 1) == 0 ? 0 : 3);   // the first has ended
  }
  ::close(start[0]);
  ::close(ended[1]);
  run.start();
  run.wait(6000);
  EXPECT_EQ(read_control().get(CMK::CMK_RUN_FLAG), Decimal(1));
  char c = 1;
  ASSERT_EQ(::write(start[1], &c, 1), 1);
  ASSERT_EQ(::read(ended[0], &c, 1), 1);
  EXPECT_EQ(c, 1) << "the second did not end leaving the mark set";
  run.key("F12");
  EXPECT_TRUE(run.rt().ended());
  EXPECT_EQ(read_control().get(CMK::CMK_RUN_FLAG), Decimal(0));
  ::close(start[1]);
  ::close(ended[0]);
  int ws = 0;
  ASSERT_EQ(::waitpid(second, &ws, 0), second);
  EXPECT_TRUE(WIFEXITED(ws) && WEXITSTATUS(ws) == 0);
}

// A start that finishes an update of the program itself starts the updated program in its place
// and ends before it has judged the running mark: it leaves the mark to that program, set as an
// abnormal end left it (before, its end cleared it, and the recovery after the abnormal end was
// never run).
TEST_F(Controller, AStartThatRestartsIntoTheUpdatedProgramLeavesTheMark) {
  namespace fs = std::filesystem;
  write_control("0000", '1');
  const fs::path staged = install::fresh_staging(h.dir()) / "WINNR";
  std::ofstream(staged, std::ios::binary) << "the updated program";
  try {
    install::switch_staged(h.dir(), "WINNR", [](int) { throw std::runtime_error("the switch is cut short"); });
  } catch (const std::exception&) {
  }
  ASSERT_TRUE(h.exists(install::kCommitRecord));
  h.start();
  ASSERT_EQ(h.started_programs().size(), 1u);
  EXPECT_EQ(h.started_programs()[0].program, "WINNR");
  EXPECT_FALSE(h.is_open("WINNR"));
  EXPECT_TRUE(h.boxes().empty()) << h.last_box_text();
  EXPECT_EQ(read_control().get(CMK::CMK_RUN_FLAG), Decimal(1));
}

// Another program stopped inside a replacement of company 12 (by a company named 次年度商店): its
// marker written and the company's lock held, before the first rename.  Its pid once it has
// stopped; -1 when it did not get there.
pid_t stopped_in_a_commit() {
  namespace fs = std::filesystem;
  const pid_t holder = ::fork();
  if (holder == 0) {
    ::setenv("HRB_STOP_AT", "company.commit#2", 1);
    common::FileIds ids;
    company::NewCompany nc(ids);
    if (nc.replace(12) != company::NewCompany::Result::Ok) ::_exit(1);
    write_company({.file_no = "0099", .name = "次年度商店"});
    fs::rename("DATA/D0099JM.DAT", files::map_name(nc.work_path("DJM ")).path);
    ::_exit(nc.commit(company::blank_entry(12), false, [] { return true; }) == company::NewCompany::Result::Ok ? 0 : 2);
  }
  int ws = 0;
  if (holder < 0 || ::waitpid(holder, &ws, WUNTRACED) != holder) return -1;
  return WIFSTOPPED(ws) ? holder : -1;
}

// A start while another program is stopped inside a company's commit (the new year's, its marker
// written and the company's lock held): the start waits, asks after a moment, and goes on to its
// menu once the commit is finished, by the holder when it goes on, by the start itself when the
// holder is killed.
TEST_F(Controller, TheStartWaitsThroughACommitHeldStopped) {
  for (const int signal : {SIGKILL, SIGCONT}) {
    SCOPED_TRACE(signal == SIGKILL ? "the holder killed" : "the holder going on");
    testing::Harness run;
    run.registry().set_module_folder(stand_in_folder());
    write_control("0012", '0');
    write_company({});
    write_fixed_assets("0012");
    const pid_t holder = stopped_in_a_commit();
    ASSERT_GT(holder, 0);
    int ws = 0;
    ASSERT_TRUE(run.exists("DATA/D0012JM.CMT"));
    run.answer(form::box::IdOK, [&] { ::kill(holder, signal); });
    run.start();
    ASSERT_EQ(::waitpid(holder, &ws, 0), holder);
    EXPECT_EQ(signal == SIGKILL ? WIFSIGNALED(ws) : WIFEXITED(ws) && WEXITSTATUS(ws) == 0, true);
    EXPECT_EQ(run.last_box_text(), "他のプログラムが事業所のデータを更新中です。\rＯＫを押すと、更新が終わるまで待ちます。");
    EXPECT_TRUE(run.is_open("SPLASH"));
    EXPECT_FALSE(run.exists("DATA/D0012JM.CMT"));
    EXPECT_FALSE(run.exists("DATA/D0012JM.NEW"));
    run.wait(5100);
    EXPECT_TRUE(run.is_open("NRMENU2"));
    DJM::Rec jm;
    files::KeyedFile f(DJM::decl());
    ASSERT_EQ(f.open("DATA\\D0012JM.DAT", files::OpenMode::Input), "00");
    ASSERT_EQ(f.read_next(jm), "00");
    EXPECT_EQ(to_utf8(text::rtrim(jm.get(DJM::JM_NAME))), "次年度商店");
    EXPECT_EQ(f.close(), files::status::kOk);
  }
}

// The same start, answered Cancel, whether the question comes while the fixed-asset file is
// tested or, without one, when the company's master is read after the splash: the program ends
// without an error box, having read and changed nothing of the company, and the commit stays for
// the next start to finish once the holder is gone.
TEST_F(Controller, CancelAtTheStartsWaitEndsTheStartQuietly) {
  for (const bool fixed_assets : {true, false}) {
    SCOPED_TRACE(fixed_assets ? "asked at the fixed-asset test" : "asked at the company's master");
    testing::Harness run;
    run.registry().set_module_folder(stand_in_folder());
    write_control("0012", '0');
    write_company({});
    if (fixed_assets) write_fixed_assets("0012");
    const pid_t holder = stopped_in_a_commit();
    ASSERT_GT(holder, 0);
    int ws = 0;
    run.answer(form::box::IdCancel);
    run.start();
    if (!fixed_assets) run.wait(5200);
    ::kill(holder, SIGKILL);
    ASSERT_EQ(::waitpid(holder, &ws, 0), holder);
    EXPECT_TRUE(run.rt().ended());
    EXPECT_EQ(run.boxes().size(), 1u) << run.last_box_text();
    EXPECT_EQ(run.last_box_text(), "他のプログラムが事業所のデータを更新中です。\rＯＫを押すと、更新が終わるまで待ちます。");
    EXPECT_EQ(read_control().get(CMK::CMK_RUN_FLAG), Decimal(0));
    EXPECT_TRUE(run.exists("DATA/D0012JM.CMT"));
    common::FileIds ids;
    EXPECT_EQ(company::settle_new_companies(ids), std::vector<int>{12});
    EXPECT_FALSE(run.exists("DATA/D0012JM.CMT"));
  }
}

// Company 12's sticky-note file with one record: a file another program's commit can hold beside
// the one a test has it keep from being read (SQLite's commit of one file alone has no last step).
void write_sticky_note() {
  files::KeyedFile fs(DFS::decl());
  ASSERT_EQ(fs.open("DATA\\D0012FS.DAT", files::OpenMode::Output), "00");
  DFS::Rec note;
  note.initialize();
  ASSERT_EQ(fs.write(note), "00");
  ASSERT_EQ(fs.close(), "00");
}

// Another program's unit on the files `names` of the data folder (each with one record at least),
// stopped as its commit happens (SQLite deleting the unit's super-journal): it keeps the files
// from being read until it goes on.  Its pid once it has stopped; -1 when it did not get there.
pid_t stopped_as_it_commits(const std::vector<std::pair<files::FileDecl, std::string>>& names) {
  const pid_t holder = ::fork();
  if (holder == 0) {
    ::setenv("HRB_STOP_AT", "commit.super", 1);
    files::arm_sqlite_kill_points();
    std::vector<std::unique_ptr<files::KeyedFile>> open;
    std::vector<files::KeyedFile*> unit;
    for (const auto& [decl, name] : names) {
      open.push_back(std::make_unique<files::KeyedFile>(decl));
      if (!open.back()->open("DATA\\" + name, files::OpenMode::IO).ok()) ::_exit(2);
      unit.push_back(open.back().get());
    }
    if (!files::begin_unit(unit).ok()) ::_exit(3);
    for (files::KeyedFile* f : unit) {
      std::string r(f->decl().record_len, ' ');
      if (!f->read_next(r.data()).ok() || !f->rewrite(r.data()).ok()) ::_exit(4);
    }
    ::_exit(files::commit_all().ok() ? 0 : 5);
  }
  int ws = 0;
  if (holder < 0 || ::waitpid(holder, &ws, WUNTRACED) != holder) return -1;
  return WIFSTOPPED(ws) ? holder : -1;
}

// The same held for as long as it lives, then killed.
class HeldCommit {
 public:
  explicit HeldCommit(const std::vector<std::pair<files::FileDecl, std::string>>& names)
      : pid_(stopped_as_it_commits(names)) {}
  ~HeldCommit() {
    if (pid_ > 0 && ::kill(pid_, SIGKILL) == 0) ::waitpid(pid_, nullptr, 0);
  }
  HeldCommit(const HeldCommit&) = delete;
  HeldCommit& operator=(const HeldCommit&) = delete;
  bool stopped() const { return pid_ > 0; }

 private:
  pid_t pid_;
};

// The busy wait of a test, as short as a test likes.
struct BusyWait {
  explicit BusyWait(int ms) { files::set_busy_wait(ms); }
  ~BusyWait() { files::set_busy_wait(0); }
};

// A start beside another program whose commit is held at its last step (the current company's
// master, or its fixed-asset file, kept from being read): after the busy wait, as long as an entry
// waits, the start says which file another program is using and asks; OK reads it again (the
// other program has gone on meanwhile) and the start goes on to the company's menu, Cancel ends
// the program, having read nothing of the company.  Before, the master was told as unreadable
// with a pointer to the recovery, after eight busy waits, and the menu went on without the company;
// the fixed-asset file as an open error that left the program idle.
TEST_F(Controller, AStartBesideACommitHeldAtItsLastStepToldAsAnotherProgramAtWork) {
  const BusyWait wait(150);
  struct Case {
    const char* what;
    const char* held;   // the file another program keeps beside the company master
    const char* told;
  };
  const Case cases[] = {
      {"the company master", "D0012FS.DAT",
       "現在の事業所の事業所マスタ（D0012JM.DAT）は他のプログラムが使用中です。 ｺｰﾄﾞ=93\r\r"
       "ＯＫを押すと、もう一度読みます。キャンセルを押すと、プログラムを終了します。"},
      {"the fixed-asset file", "D0012KS.DAT",
       "固定資産マスタ（D0012KS.DAT）は他のプログラムが使用中です。 ｺｰﾄﾞ=93\r\r"
       "ＯＫを押すと、もう一度読みます。キャンセルを押すと、プログラムを終了します。"},
  };
  for (const Case& c : cases)
    for (const int answer : {form::box::IdOK, form::box::IdCancel}) {
      SCOPED_TRACE(std::string(c.what) + (answer == form::box::IdOK ? ", read again" : ", given up"));
      testing::Harness run;
      run.registry().set_module_folder(stand_in_folder());
      write_control("0012", '0');
      write_company({});
      write_fixed_assets("0012");
      write_sticky_note();
      const bool assets = std::string(c.held) == "D0012KS.DAT";
      const pid_t holder = stopped_as_it_commits({{DJM::decl(), "D0012JM.DAT"}, {assets ? DKS::decl() : DFS::decl(), c.held}});
      ASSERT_GT(holder, 0);
      int ws = 0;
      run.answer(answer, [&] {
        if (answer == form::box::IdOK) {
          ::kill(holder, SIGCONT);
          ::waitpid(holder, &ws, 0);
        }
      });
      run.start();
      if (!run.rt().ended()) {
        run.wait(1000);
        run.click("IMAGE1");
        run.wait(100);
      }
      if (answer == form::box::IdCancel) {
        ::kill(holder, SIGKILL);
        ::waitpid(holder, &ws, 0);
      }
      ASSERT_EQ(run.boxes().size(), 1u) << run.last_box_text();
      EXPECT_EQ(run.last_box_text(), c.told);
      EXPECT_EQ(run.rt().ended(), answer == form::box::IdCancel);
      EXPECT_EQ(run.is_open("NRMENU2"), answer == form::box::IdOK);
    }
}

// The question of a start behind another program inside its start's first steps or its end.
constexpr const char* kTurnAskedAtTheStart =
    "他のプログラムが起動または終了の処理中です。\r"
    "ＯＫを押すと、終わるまで待ちます。キャンセルを押すと、プログラムを終了します。";

// The installation of `run` as at its first start: no company, the running mark clear, the
// registration list not made yet.
void as_at_the_first_start(testing::Harness& run) {
  run.registry().set_module_folder(stand_in_folder());
  write_control("0000", '0');
  std::filesystem::remove(run.path("DATA/S0000LS.DAT"));
}

// A start behind another program stopped inside the running mark's turn (its start's first steps,
// or its end): after the busy wait it says so and asks; Cancel ends the program having written
// nothing (no mark, no registration list made), OK waits on, and the start goes on once the other
// lets the turn go.  The same at the end: Cancel leaves the mark set, OK clears it once the other
// lets the turn go.  Before, the start and the end waited without end and without a word.
TEST_F(Controller, AProgramStoppedInTheMarksTurnIsWaitedForAndAskedAbout) {
  namespace fs = std::filesystem;
  const BusyWait wait(150);
  // In the installation of the harness made last.
  auto keep_the_turn = [] {
    if (files::hold_running_lock(files::running_lock_file("DATA\\S0000CMK.DAT")) == files::Running::Unavailable) return false;
    static files::MarkTurn* kept = new files::MarkTurn;
    return kept->taken();
  };
  const char* const at_start = kTurnAskedAtTheStart;
  const char* const at_end = "他のプログラムが起動または終了の処理中です。\r"
                             "ＯＫを押すと、終わるまで待ちます。キャンセルを押すと、実行中の印を残したまま終了します。";
  for (const int answer : {form::box::IdCancel, form::box::IdOK}) {
    SCOPED_TRACE(answer == form::box::IdOK ? "waited on" : "given up");
    testing::Harness run;
    as_at_the_first_start(run);
    {
      files::testing::ChildHolding keeper(keep_the_turn);
      ASSERT_TRUE(keeper.holds());
      run.answer(answer, [&] {
        if (answer == form::box::IdOK) keeper.end();
      });
      run.start();
      EXPECT_EQ(run.last_box_text(), at_start);
    }
    EXPECT_EQ(run.rt().ended(), answer == form::box::IdCancel);
    EXPECT_EQ(run.is_open("SPLASH"), answer == form::box::IdOK);
    EXPECT_EQ(read_control().get(CMK::CMK_RUN_FLAG), Decimal(answer == form::box::IdOK ? 1 : 0));
    EXPECT_EQ(run.exists("DATA/S0000LS.DAT"), answer == form::box::IdOK);
  }
  for (const int answer : {form::box::IdCancel, form::box::IdOK}) {
    SCOPED_TRACE(answer == form::box::IdOK ? "the end waited on" : "the end given up");
    testing::Harness run;
    run.registry().set_module_folder(stand_in_folder());
    write_control("0000", '0');
    run.start();
    ASSERT_TRUE(run.boxes().empty()) << run.last_box_text();
    run.wait(6000);
    files::testing::ChildHolding keeper(keep_the_turn);
    ASSERT_TRUE(keeper.holds());
    run.answer(answer, [&] {
      if (answer == form::box::IdOK) keeper.end();
    });
    run.key("F12");
    EXPECT_TRUE(run.rt().ended());
    EXPECT_EQ(run.last_box_text(), at_end);
    EXPECT_EQ(read_control().get(CMK::CMK_RUN_FLAG), Decimal(answer == form::box::IdOK ? 0 : 1));
  }
}

// A journal the start's sweep cannot roll back (here one whose file is missing) stays, and the
// start names the file and goes on; with the file back the next sweep rolls the journal back.
TEST_F(Controller, AJournalTheStartCannotRollBackIsTold) {
  namespace fs = std::filesystem;
  write_control("0012", '0');
  write_company({});
  const fs::path mt = h.path("DATA/D0012MT.DAT");
  files::testing::make_table(mt, 1);
  files::testing::killed_in_a_commit(mt);
  fs::rename(mt, h.path("D0012MT.DAT"));

  h.answer(form::box::IdOK);
  ASSERT_GE(h.start(), 0);
  EXPECT_EQ(h.last_box_text(),
            "前回、更新の途中で終了したファイルを更新前に戻せませんでした。\r"
            "D0012MT.DATが見つかりません。 ｺｰﾄﾞ=35\rデータフォルダまたはファイルが見つかりません（移動、削除または名前の変更がされています）。\r"
            "更新前に戻すための記録は残してあります。ファイルを元に戻すか、読み書きができるようにしてから、起動し直してください。");
  EXPECT_TRUE(h.is_open("SPLASH"));
  EXPECT_TRUE(fs::exists(mt.string() + "-journal"));

  fs::rename(h.path("D0012MT.DAT"), mt);
  common::FileIds ids;
  std::vector<files::KeptJournal> told;
  company::settle_new_companies(ids, true, &told);
  EXPECT_TRUE(told.empty());
  EXPECT_FALSE(fs::exists(mt.string() + "-journal"));
  EXPECT_EQ(files::testing::table_rows(mt), 1);   // as before the killed commit
}

// What killed or running programs' work leaves in the data folder `folder`: journals, super-
// journals, work files and work names, sorted.
std::vector<std::string> work_left(const std::filesystem::path& folder) {
  std::vector<std::string> out;
  for (const auto& e : std::filesystem::directory_iterator(folder)) {
    const std::string n = e.path().filename().string();
    if (n.find("-journal") != std::string::npos || n.find("-mj") != std::string::npos || n.ends_with(".NEW") ||
        !files::work_name_file(n).empty())
      out.push_back(n);
  }
  std::sort(out.begin(), out.end());
  return out;
}

// Another program at work while the program starts: the start's sweep leaves everything of its
// work as it is (a company's work file being made before its commit, a file being made anew
// under its work name, the journals of a commit it is making), and once it goes on its commit
// completes; the start's sweep after it has ended clears what it left.
TEST_F(Controller, TheStartSweepsNothingOfAProgramAtWork) {
  namespace fs = std::filesystem;
  write_control("0012", '0');
  write_company({});
  write_company({.file_no = "0013", .name = "支店"});
  const std::vector<std::string> work = {"DATA/D0013KM.NEW", "DATA/D0013PB.DAT.output-tmp"};
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t other = ::fork();
  if (other == 0) {
    ::close(ready[0]);
    ::setenv("HRB_STOP_AT", "commit.super", 1);
    files::arm_sqlite_kill_points();
    if (files::hold_running_lock(files::running_lock_file("DATA\\S0000CMK.DAT")) == files::Running::Unavailable) ::_exit(2);
    {
      files::MarkTurn turn;
      turn.hold_mark();
    }
    for (const std::string& w : work) std::ofstream(w) << "work";
    files::KeyedFile jm(DJM::decl()), ks(DKS::decl());
    write_fixed_assets("0013");
    if (!jm.open("DATA\\D0013JM.DAT", files::OpenMode::IO).ok() || !ks.open("DATA\\D0013KS.DAT", files::OpenMode::IO).ok() ||
        !files::begin_unit({&jm, &ks}).ok())
      ::_exit(3);
    DJM::Rec m;
    m.set(DJM::JM_KEY, 1);
    DKS::Rec a;
    a.initialize();
    a.set(DKS::KS_CODE, 202);
    if (!jm.read(m).ok() || !jm.rewrite(m).ok() || !ks.write(a).ok()) ::_exit(4);
    const char c = 1;
    if (::write(ready[1], &c, 1) != 1) ::_exit(5);
    ::_exit(files::commit_all().ok() ? 0 : 6);   // stops as the commit's super-journal goes
  }
  struct Ended {
    pid_t pid;
    ~Ended() {
      if (pid > 0 && ::kill(pid, SIGKILL) == 0) ::waitpid(pid, nullptr, 0);
    }
  } ended{other};
  ::close(ready[1]);
  char c = 0;
  ASSERT_EQ(::read(ready[0], &c, 1), 1);
  ::close(ready[0]);
  int ws = 0;
  ASSERT_EQ(::waitpid(other, &ws, WUNTRACED), other);
  ASSERT_TRUE(WIFSTOPPED(ws));
  auto left = [&] { return work_left(h.path("DATA")); };
  // The two work files, the commit's super-journal and journals.
  const std::vector<std::string> before = left();
  ASSERT_THAT(before, ::testing::IsSupersetOf({"D0013KM.NEW", "D0013PB.DAT.output-tmp", "D0013KS.DAT-journal"}));
  ASSERT_THAT(before, Contains(::testing::StartsWith("D0013JM.DAT-mj")));
  h.start();
  EXPECT_TRUE(h.is_open("SPLASH"));
  EXPECT_EQ(left(), before);
  ::kill(other, SIGCONT);
  ASSERT_EQ(::waitpid(other, &ws, 0), other);
  ended.pid = 0;
  EXPECT_TRUE(WIFEXITED(ws) && WEXITSTATUS(ws) == 0) << ws;
  EXPECT_EQ(left(), std::vector<std::string>({"D0013KM.NEW", "D0013PB.DAT.output-tmp"}));
  common::FileIds ids;
  company::settle_new_companies(ids, !files::others_running());
  EXPECT_EQ(left(), std::vector<std::string>());
}

// A program started on its own (not from the menus) at work on the data folder: its start waited
// for a start's first steps and holds the running lock, so the start of the program beside it
// sweeps nothing of what it or another program is making (its journal made anew under its work
// name, another company's work file), and the company current as it started is held from the
// commits that replace files (a registration, the new year, the deletion) from its start, before
// it opens any file, as the menus hold theirs.  Once it has gone, the next sweep clears what it
// left.  Before, these programs took no lock: the start took itself to be alone and swept their
// work away, and a company could be replaced under them; and before they named and held their
// company as they started, the company was held only while one of its files was open.
TEST_F(Controller, TheStartSweepsNothingOfAProgramOfItsOwnAtWork) {
  namespace fs = std::filesystem;
  struct Case {
    const char* program;
    const char* stop_at;
  };
  const Case cases[] = {
      {"HRB940", "output.made"},   // its journal, missing, made
      {"HRB940", "start.held"}, {"HRB964", "start.held"}, {"HRB991", "start.held"}, {"HRB310C", "start.held"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.program) + " stopped at " + c.stop_at);
    testing::Harness run;
    run.registry().set_module_folder(stand_in_folder());
    write_control("0012", '0');
    write_company({});
    fs::remove(run.path("DATA/D0012MT.DAT"));
    ProgramStopped other(c.program, run.dir(), {}, c.stop_at);
    ASSERT_TRUE(other.stopped());
    std::ofstream(run.path("DATA/D0013KM.NEW")) << "work";
    const std::vector<std::string> before = work_left(run.path("DATA"));
    ASSERT_THAT(before, Contains("D0013KM.NEW"));
    if (std::string(c.stop_at) == "output.made") {
      ASSERT_THAT(before, Contains(::testing::StartsWith("D0012MT.DAT.made-")));
    }
    run.start();
    EXPECT_TRUE(run.is_open("SPLASH"));
    EXPECT_EQ(work_left(run.path("DATA")), before);
    EXPECT_EQ(files::GroupCommit(run.path("DATA"), 12).try_take(), files::status::kLocked);
    other.kill();
    common::FileIds ids;
    company::settle_new_companies(ids, !files::others_running());
    EXPECT_EQ(work_left(run.path("DATA")), std::vector<std::string>());
  }
}

// NRPATH.SET of `installation` naming the folder DATA of `holder` as S:\DATA, the drive S: standing
// for `holder` (given to this process's map, or written into the installation's DRIVES.SET for the
// program started there): a name of seven bytes below any TMPDIR, where the folder's host name
// ("Z:\tmp\...\DATA") leaves its files no path of 64 bytes below a TMPDIR of 24 bytes or more.
void name_data_folder(const std::filesystem::path& installation, const std::filesystem::path& holder, bool this_process) {
  if (this_process) files::path_map().set_drive('S', holder);
  else std::ofstream(installation / "DRIVES.SET", std::ios::app) << "\nS=" << holder.string() << "\n";
  std::ofstream(installation / "NRPATH.SET", std::ios::binary) << "S:\\DATA\r\n";
}

// Two installations over one data folder (the other's NRPATH.SET naming this one's DATA, or this
// one's naming the other's): each program holds the running lock on the data folder's WINNR.LCK
// too, so a start beside the other installation's program at work (stopped once its start's first
// steps are done) sweeps nothing of the folder; once it has ended, the next sweep clears what was
// left.  Before, each held only the lock file beside its own control file, and the start took
// itself to be alone on the folder.
TEST_F(Controller, TwoInstallationsOverOneDataFolderSeeEachOther) {
  namespace fs = std::filesystem;
  for (const bool ours_is_the_folder : {true, false}) {
    SCOPED_TRACE(ours_is_the_folder ? "the other installation's data in this one's DATA" : "this one's data in the other's DATA");
    testing::Harness run;
    run.registry().set_module_folder(stand_in_folder());
    write_control("0000", '0');
    const fs::path other = run.path("OTHER");
    ASSERT_EQ(testing::make_installation(other), 0);
    const fs::path data = ours_is_the_folder ? run.path("DATA") : other / "DATA";
    if (ours_is_the_folder) name_data_folder(other, run.dir(), false);
    else name_data_folder(run.dir(), other, true);
    std::ofstream(other / "start.scn") << "answer OK\nanswer OK\nstart\nwait 6000\nquit\n";
    ProgramStopped second("winnr-drive", other, {"--dir", other.string(), (other / "start.scn").string()}, "start.mark");
    ASSERT_TRUE(second.stopped());
    std::ofstream(data / "D0013KM.NEW") << "work";
    std::ofstream(data / "D0013PB.DAT.output-tmp") << "work";
    const std::vector<std::string> before = work_left(data);
    ASSERT_EQ(before.size(), 2u);
    run.start();
    EXPECT_TRUE(run.is_open("SPLASH"));
    EXPECT_EQ(work_left(data), before);
    EXPECT_EQ(second.go_on_to_its_end(), 0);
    common::FileIds ids;
    company::settle_new_companies(ids, !files::others_running());
    EXPECT_EQ(work_left(data), std::vector<std::string>());
  }
}

// Two installations over one data folder take turns at the start's first steps there (making
// what the folder lacks, sweeping): a start beside the other installation's start stopped inside
// them (making the missing registration list) waits, asks after the busy wait, and ends having
// written nothing when answered Cancel, or goes on once the other has done them.  Before, each
// took the turn on its own lock file, and both made the list under one work name at once.
TEST_F(Controller, TwoInstallationsOverOneDataFolderTakeTurnsAtTheFirstSteps) {
  namespace fs = std::filesystem;
  const BusyWait wait(150);
  for (const int answer : {form::box::IdCancel, form::box::IdOK}) {
    SCOPED_TRACE(answer == form::box::IdOK ? "waited on" : "given up");
    testing::Harness run;
    as_at_the_first_start(run);
    const fs::path other = run.path("OTHER");
    ASSERT_EQ(testing::make_installation(other), 0);
    name_data_folder(other, run.dir(), false);
    std::ofstream(other / "start.scn") << "answer OK\nanswer OK\nstart\nwait 6000\nquit\n";
    ProgramStopped second("winnr-drive", other, {"--dir", other.string(), (other / "start.scn").string()}, "output.made");
    ASSERT_TRUE(second.stopped());
    ASSERT_THAT(work_left(run.path("DATA")), Contains(::testing::StartsWith("S0000LS.DAT.made-")));
    int ended = -1;
    run.answer(answer, [&] {
      if (answer == form::box::IdOK) ended = second.go_on_to_its_end();
    });
    run.start();
    EXPECT_EQ(run.last_box_text(), kTurnAskedAtTheStart);
    EXPECT_EQ(run.rt().ended(), answer == form::box::IdCancel);
    EXPECT_EQ(run.is_open("SPLASH"), answer == form::box::IdOK);
    EXPECT_EQ(read_control().get(CMK::CMK_RUN_FLAG), Decimal(answer == form::box::IdOK ? 1 : 0));
    if (answer == form::box::IdCancel) ended = second.go_on_to_its_end();
    EXPECT_EQ(ended, 0);
    EXPECT_TRUE(run.exists("DATA/S0000LS.DAT"));
    EXPECT_EQ(work_left(run.path("DATA")), std::vector<std::string>());
  }
}

// Another program started on the installation `dir` as a user would start it, running `script`
// (winnr-drive) to its end: its transcript and what it said of a failure.
std::string another_program(const std::filesystem::path& dir, const std::string& script) {
  LiveProgram other(dir);
  other.say(script);
  other.to_its_end();
  return other.transcript();
}

// The company list's deletion of company 12 (row 1, never saved: asked twice) in another program.
// `beside`: started while this one is at work (told so first), the wait for this program given up
// and the refusal acknowledged.
std::string deletion_script(bool beside) {
  return std::string(beside ? "answer OK\n" : "") +
         "start\nwait 5000\nwait 100\nkey F4\nclick IMBTN1\nwait 200\nkey F4\ntype GNO 1\nanswer YES\nanswer YES\n" +
         (beside ? "answer CANCEL\nanswer OK\n" : "") + "key Enter\nquit\n";
}

// Another program deletes, from its company list, the company this program stands at the daily
// menu of (having read it, holding none of its files): the deletion waits for this program,
// asks, and given up is refused as the company master in use, the company whole and still current;
// this program's next entry goes into the company its menu names.  Once this program has ended,
// the same deletion goes through.  (Before, the program at its menu held nothing: the company was
// deleted under it, and its next entry went into whatever company took the number next.)
TEST_F(Controller, TheCompanyAProgramStandsAtIsNeverDeletedUnderIt) {
  testing::Harness run;
  run.registry().set_module_folder(stand_in_folder());
  write_control("0012", '0');
  write_company({});
  run.start();
  run.wait(5200);
  ASSERT_TRUE(run.is_open("NRMENU2"));
  const std::string told = another_program(run.dir(), deletion_script(true));
  EXPECT_THAT(told, ::testing::HasSubstr("この事業所のファイルを他のプログラムが使用中です。"));
  EXPECT_THAT(told, ::testing::HasSubstr("事業所マスタは他のプログラムが使用中です。 ｺｰﾄﾞ=93\\n\\n事業所の削除を中止します。"));
  EXPECT_TRUE(run.exists("DATA/D0012JM.DAT"));
  EXPECT_EQ(read_control().get(CMK::CMK_FILE_NO), Decimal(12));
  run.click("IMBTN1");
  EXPECT_TRUE(run.is_open("HRB010"));
  EXPECT_TRUE(run.boxes().empty()) << run.last_box_text();
  run.key("F12");
  run.wait(100);
  run.key("F12");
  ASSERT_TRUE(run.rt().ended());
  const std::string deleted = another_program(run.dir(), deletion_script(false));
  EXPECT_THAT(deleted, Not(::testing::HasSubstr("使用中")));
  EXPECT_FALSE(run.exists("DATA/D0012JM.DAT"));
}

// Companies 12 (山田商店) and 13 (佐藤商店), both listed.
void two_listed_companies() {
  write_company({});
  write_company({.file_no = "0013", .code = 223456, .name = "佐藤商店"});
}

// Two programs at their menus, each on a company of its own (this one on company 12, the other,
// an installation over the same data folder, on company 13), each deleting the other's company
// from its company list.  The companies' locks are taken in the order of their numbers: the
// deletion of company 12 by the program that stands at company 13 is refused at once, without the
// question of a wait; the deletion of company 13 by the program at company 12 waits for the other,
// asks, and goes through once the other has ended.  (Before, each waited for the other, asking
// three times, until one gave up, and then both were refused.)
TEST_F(Controller, TwoProgramsDeletingEachOthersCompanyNeverWaitForEachOther) {
  namespace fs = std::filesystem;
  testing::Harness run;
  run.registry().set_module_folder(HRB_PROGRAM_DIR);
  const fs::path other = run.path("OTHER");
  ASSERT_EQ(testing::make_installation(other), 0);
  name_data_folder(other, run.dir(), false);
  write_control("0013", '0');
  fs::copy_file(run.path("DATA/S0000CMK.DAT"), other / "DATA/S0000CMK.DAT", fs::copy_options::overwrite_existing);
  write_control("0012", '0');
  two_listed_companies();
  run.start();
  run.wait(5200);
  ASSERT_TRUE(run.is_open("NRMENU2"));
  LiveProgram second(other);
  second.say("start\nwait 5000\nwait 100\nshow GJNM\n");
  ASSERT_THAT(second.transcript_until("佐藤商店"), ::testing::HasSubstr("佐藤商店"));
  second.say("key F4\nclick IMBTN1\nwait 200\nkey F4\ntype GNO 1\nanswer YES\nanswer YES\nanswer OK\nkey Enter\nshow GFLNO\n");
  const std::string refused = second.transcript_until("GFLNO");
  EXPECT_THAT(refused, ::testing::HasSubstr("事業所マスタは他のプログラムが使用中です。 ｺｰﾄﾞ=93\\n\\n事業所の削除を中止します。"));
  EXPECT_THAT(refused, Not(::testing::HasSubstr("この事業所のファイルを他のプログラムが使用中です。")));
  EXPECT_TRUE(run.exists("DATA/D0012JM.DAT"));
  run.key("F4");
  run.wait(200);
  run.click("IMBTN1");
  run.wait(200);
  ASSERT_TRUE(run.is_open("HRB230"));
  run.key("F4");
  run.type("GNO", "2");
  run.answer(form::box::IdYes);
  run.answer(form::box::IdYes);
  int ended = -1;
  run.answer(form::box::IdOK, [&] { ended = second.quit(); });   // the other program ends
  run.key("Enter");
  EXPECT_EQ(ended, 0) << second.transcript_until("\x01never");
  EXPECT_THAT(run.last_box_text(), ::testing::HasSubstr("この事業所のファイルを他のプログラムが使用中です。"));
  EXPECT_FALSE(run.exists("DATA/D0013JM.DAT"));
  EXPECT_TRUE(run.exists("DATA/D0012JM.DAT"));
}

// Another program of the installation makes company 13 (the list's second row) current from its
// company list: its transcript.
std::string another_program_chooses_13(const std::filesystem::path& dir) {
  return another_program(dir,
                         "answer OK\nstart\nwait 5000\nwait 100\nkey F4\nclick IMBTN1\nwait 200\n"
                         "type GNO 2\nanswer YES\nkey Enter\nwait 100\nquit\n");
}

// Another program of the installation makes company 13 current from its company list and stays
// at work on it: at its data menu, or in the entry screen opened on it.  This program, at the
// daily menu of company 12, is told of the change and, its menu naming 13 now, deletes 13 from its
// company list: the deletion waits for the other program, asks, and given up is refused as the
// company master in use, with the company whole; once the other program has ended, the deletion
// goes through.  The other program came to the company by its own choice, as this one came to it
// by being told: each holds it as a program holds the company it starts on.
TEST_F(Controller, ACompanyAnotherProgramChoseIsNeverDeletedUnderIt) {
  for (const char* then : {"", "key F2\nwait 200\nclick IMBTN1\nwait 300\ntype I-DATE 0416\nshow I-DATE\n"}) {
    SCOPED_TRACE(*then ? "in the entry screen" : "at its data menu");
    testing::Harness run;
    run.registry().set_module_folder(HRB_PROGRAM_DIR);
    // Two whole companies, saved: each deletion asks once.
    fixture::make_company({.number = 13, .code = 223456, .name = "佐藤商店"});
    fixture::make_company({.number = 12, .code = 123456});
    list_company(13);
    write_control("0012", '0');
    run.start();
    run.wait(5200);
    ASSERT_TRUE(run.is_open("NRMENU2"));
    LiveProgram other(run.dir());
    other.say(std::string("answer OK\nstart\nwait 5000\nwait 100\nkey F4\nclick IMBTN1\nwait 200\n"
                          "type GNO 2\nanswer YES\nkey Enter\nwait 100\nshow GJNM\n") + then);
    ASSERT_THAT(other.transcript_until(*then ? "I-DATE" : "GJNM"), ::testing::HasSubstr("close HRB230"));
    ASSERT_EQ(read_control().get(CMK::CMK_FILE_NO), Decimal(13));
    run.answer(form::box::IdOK);
    run.click("IMBTN1");
    ASSERT_EQ(run.last_box_text(), "他のプログラムで現在の事業所が変更されました。\r事業所を確かめてから、もう一度行ってください。");
    ASSERT_EQ(run.shows("GJNM"), "佐藤商店");
    run.key("F4");
    run.wait(200);
    run.click("IMBTN1");
    run.wait(200);
    ASSERT_TRUE(run.is_open("HRB230"));
    files::set_busy_wait(200);
    run.key("F4");
    run.type("GNO", "2");
    run.answer(form::box::IdYes);
    run.answer(form::box::IdCancel);   // the wait for the other program given up
    run.answer(form::box::IdOK);
    run.key("Enter");
    files::set_busy_wait(0);
    EXPECT_EQ(run.last_box_text(), "事業所マスタは他のプログラムが使用中です。 ｺｰﾄﾞ=93\r\r事業所の削除を中止します。\r"
                                   "他のプログラムの処理が終わってから、もう一度行ってください。");
    EXPECT_TRUE(run.exists("DATA/D0013JM.DAT"));
    EXPECT_TRUE(run.exists("DATA/D0013MT.DAT"));
    EXPECT_EQ(other.quit(), 0) << other.transcript();
    if (run.shows("PF4") == "削除") run.key("F4");
    run.type("GNO", "2");
    run.answer(form::box::IdYes);
    run.key("Enter");
    EXPECT_FALSE(run.exists("DATA/D0013JM.DAT")) << run.last_box_text();
    run.key("F12");
    run.wait(100);
    run.key("F12");
  }
}

// Another program of the installation (the control file is the installation's) makes another
// company current while this one stands at the daily menu of company 12: this program's next
// entry opens nothing; it says that another program changed the current company and its menu
// names the one now current, into which the entry after goes.  (Before, the entry screen opened
// on the other company while the menu still named company 12.)
TEST_F(Controller, AnEntryNeverGoesIntoACompanyOtherThanTheMenuNames) {
  testing::Harness run;
  run.registry().set_module_folder(stand_in_folder());
  write_control("0012", '0');
  two_listed_companies();
  run.start();
  run.wait(5200);
  ASSERT_TRUE(run.is_open("NRMENU2"));
  ASSERT_EQ(run.shows("GJNM"), "山田商店");
  const std::string told = another_program_chooses_13(run.dir());
  ASSERT_EQ(read_control().get(CMK::CMK_FILE_NO), Decimal(13)) << told;
  run.answer(form::box::IdOK);
  run.click("IMBTN1");
  EXPECT_FALSE(run.is_open("HRB010"));
  EXPECT_EQ(run.last_box_text(), "他のプログラムで現在の事業所が変更されました。\r事業所を確かめてから、もう一度行ってください。");
  EXPECT_EQ(run.shows("GJNM"), "佐藤商店");
  run.click("IMBTN1");
  EXPECT_TRUE(run.is_open("HRB010"));
  EXPECT_EQ(run.boxes().size(), 1u);
}

// The same beside a screen already open: this program's save stands ready on company 12 when
// another program of the installation makes company 13 current.  The save's F9 tells, once, that
// another program changed the current company and what the user can do from the screen (close it
// and see to the company at the menu, or run again on the screen's company), and saves nothing;
// F9 again saves company 12, the company the screen shows, without another word.  The menu it
// goes back to tells the change, as at an entry's choice, and names company 13.  (Before, every
// F9 said that the company had changed and to look at it and try again, which the screen could
// not do; and the menu named company 13 without a word.  Before that, the save ran on company 13
// under a screen and a menu that named company 12.)
TEST_F(Controller, ARunNeverWorksOnACompanyAnotherProgramMadeCurrentUnderItsScreen) {
  testing::Harness run;
  run.registry().set_module_folder(HRB_PROGRAM_DIR);
  write_control("0012", '0');
  {
    CMK::Rec r = read_control();
    r.set(CMK::CMK_DEV, "E:");
    files::RelativeFile f(CMK::kSize);
    ASSERT_EQ(f.open("DATA\\S0000CMK.DAT", files::OpenMode::IO), "00");
    ASSERT_EQ(f.rewrite(1, r.data()), "00");
    EXPECT_EQ(f.close(), files::status::kOk);
  }
  const std::filesystem::path media = run.path("media");
  std::filesystem::create_directories(media);
  files::path_map().set_drive('E', media);
  two_listed_companies();
  run.start();
  run.wait(5200);
  ASSERT_TRUE(run.is_open("NRMENU2"));
  run.key("F4");
  run.wait(200);
  run.click("IMBTN3");
  run.wait(300);
  ASSERT_TRUE(run.is_open("HRB250"));
  ASSERT_TRUE(run.control("HRB250", "B-RUN").enabled()) << run.last_box_text();
  const std::string told = another_program_chooses_13(run.dir());
  ASSERT_EQ(read_control().get(CMK::CMK_FILE_NO), Decimal(13)) << told;
  run.answer(form::box::IdOK);
  run.click("B-RUN");
  EXPECT_EQ(run.last_box_text(),
            "他のプログラムで現在の事業所が変更されました。\r"
            "変更後の事業所で行うときは、この画面を閉じ、メニューで事業所を確かめてください。\r"
            "この画面の事業所のまま行うときは、もう一度行ってください。");
  EXPECT_TRUE(std::filesystem::is_empty(media));
  EXPECT_EQ(run.shows("D-CJCD"), "(123456)");
  const std::size_t boxes = run.boxes().size();
  run.answer(form::box::IdOK);   // the medium set
  run.click("B-RUN");
  EXPECT_EQ(run.boxes().size(), boxes + 1) << run.last_box_text();
  auto saved = [](const char* master) {
    files::KeyedFile jm(DJM::decl());
    DJM::Rec r;
    r.set(DJM::JM_KEY, 1);
    const bool read = jm.open(master, files::OpenMode::Input).ok() && jm.read(r).ok();
    files::ignore(jm.close(), "read only");
    return read ? r.get_int(DJM::JM_HZKB) : -1;
  };
  EXPECT_EQ(saved("DATA\\D0012JM.DAT"), 1) << run.last_box_text();
  EXPECT_EQ(saved("DATA\\D0013JM.DAT"), 0);
  {
    // The set's company master is company 12's (its code), not company 13's.
    std::ifstream in(media / "JM.FDD", std::ios::binary);
    const std::string set((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(set.find("123456"), std::string::npos);
    EXPECT_EQ(set.find("223456"), std::string::npos);
  }
  run.answer(form::box::IdOK);
  run.key("F12");
  run.wait(200);
  EXPECT_FALSE(run.is_open("HRB250"));
  EXPECT_EQ(run.last_box_text(), "他のプログラムで現在の事業所が変更されました。\r事業所を確かめてから、もう一度行ってください。");
  EXPECT_EQ(run.shows("GJNM"), "佐藤商店");
}

// The menus beside another program's entry stopped as its commit happens (the company master
// kept from being read): switched to, each says after the one wait which file another program is
// using and keeps the company as this program read it, its name shown and its entries open; an
// entry chosen then opens nothing and tells the same (a screen opened would read no master and
// say "事業所が選択されていません").  (Before, they showed no company, every entry grey, without a word.)
TEST_F(Controller, TheMenusBesideACommitHeldAtItsLastStepTellItAndKeepTheCompany) {
  const BusyWait wait(150);
  testing::Harness run;
  run.registry().set_module_folder(stand_in_folder());
  add_all_modules(run);
  write_control("0012", '0');
  write_company({});
  run.start();
  run.wait(5200);
  ASSERT_TRUE(run.is_open("NRMENU2"));
  write_sticky_note();
  const HeldCommit holder({{DJM::decl(), "D0012JM.DAT"}, {DFS::decl(), "D0012FS.DAT"}});
  ASSERT_TRUE(holder.stopped());
  for (const auto& [key, menu, entry] : {std::tuple{"F4", "NRMENU4", "IMBTN3"}, {"F2", "NRMENU2", "IMBTN1"}}) {
    SCOPED_TRACE(menu);
    const std::size_t boxes = run.boxes().size();
    run.answer(form::box::IdOK);
    run.key(key);
    run.wait(200);
    ASSERT_TRUE(run.is_open(menu));
    ASSERT_EQ(run.boxes().size(), boxes + 1);
    EXPECT_EQ(run.last_box_text(), "現在の事業所の事業所マスタ（D0012JM.DAT）は他のプログラムが使用中です。 ｺｰﾄﾞ=93");
    EXPECT_EQ(run.shows("GJNM"), "山田商店");
    EXPECT_TRUE(run.control(menu, entry).enabled());
    run.answer(form::box::IdOK);
    run.click(entry);
    run.wait(200);
    ASSERT_EQ(run.boxes().size(), boxes + 2);
    EXPECT_EQ(run.last_box_text(), "現在の事業所の事業所マスタ（D0012JM.DAT）は他のプログラムが使用中です。 ｺｰﾄﾞ=93");
    EXPECT_EQ(std::string(run.active().name()), menu);   // nothing opened
  }
}

// A start beside another program's commit held at its last step on the registration list alone
// (an entry's stamps after a save, say): the start only asks whether the list is there, and waits
// for nothing of it.  (Before, it opened the list and waited the busy wait for it, without a word,
// before it waited again for the company's master held by the same commit.)
TEST_F(Controller, AStartBesideTheListKeptFromBeingReadDoesNotWaitForIt) {
  const BusyWait wait(150);
  testing::Harness run;
  run.registry().set_module_folder(stand_in_folder());
  write_control("0012", '0');
  write_company({});
  write_sticky_note();
  const HeldCommit holder({{SLS::decl(), "S0000LS.DAT"}, {DFS::decl(), "D0012FS.DAT"}});
  ASSERT_TRUE(holder.stopped());
  run.start();
  EXPECT_TRUE(run.is_open("SPLASH"));
  EXPECT_TRUE(run.boxes().empty()) << run.last_box_text();
  EXPECT_EQ(run.host().repaints(), 0);   // no wait for another program
}

// A lock file lost beside a running program (removed, replaced by a new one or by something that
// cannot be opened), or one that cannot be opened at all: the start names it and ends, having
// written nothing and recovered nothing, even with the running mark set.
TEST_F(Controller, ALockThatCannotBeTrustedEndsTheStartUntouched) {
  namespace fs = std::filesystem;
  const std::string replaced =
      "データフォルダのロックファイル（WINNR.LCK）が、実行中の他のプログラムのものと異なります（実行中に削除または置き換えられています）。\r"
      "他のプログラムをすべて終了してから、起動し直してください。プログラムを終了します。";
  const std::string unopenable =
      "データフォルダのロックファイル（WINNR.LCK）を作成できないか、開けません（ｺｰﾄﾞ=[0-9][0-9]）。\r"
      "データフォルダとロックファイルに書込みができるか確認してください。プログラムを終了します。";
  struct Case {
    const char* what;
    bool other_at_work;
    std::function<void(const fs::path&)> damage;
    std::string text;   // a pattern
  };
  const Case cases[] = {
      {"removed", true, [](const fs::path& l) { fs::remove(l); }, replaced},
      {"replaced by a new file", true, [](const fs::path& l) { fs::remove(l); std::ofstream(l.string()) << ""; }, replaced},
      {"a folder in its place", true, [](const fs::path& l) { fs::remove(l); fs::create_directory(l); }, unopenable},
      {"a folder and no program", false, [](const fs::path& l) { fs::remove(l); fs::create_directory(l); }, unopenable},
      {"read only", false,
       [](const fs::path& l) {
         fs::remove(l);
         std::ofstream(l.string()) << "";
         fs::permissions(l, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
       },
       unopenable},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (std::string_view(c.what) == "read only" && ::geteuid() == 0) continue;   // root writes it all the same
    testing::Harness run;
    run.registry().set_module_folder(stand_in_folder());
    write_control("0012", '1');
    write_company({});
    fs::remove(run.path("DATA/S0000LS.DAT"));   // a start that went on would make it anew
    const fs::path lock = files::running_lock_file("DATA\\S0000CMK.DAT");
    std::optional<files::testing::OtherProgram> other;
    if (c.other_at_work) {
      other.emplace(lock);
      ASSERT_TRUE(other->holds());
    }
    c.damage(lock);
    struct stat before {};
    ASSERT_EQ(::stat(run.path("DATA/D0012JM.DAT").c_str(), &before), 0);
    run.answer(form::box::IdOK);
    run.start();
    EXPECT_THAT(run.last_box_text(), ::testing::MatchesRegex(c.text));
    EXPECT_TRUE(run.rt().ended());
    EXPECT_EQ(auto_run_flag(), 0);
    EXPECT_FALSE(run.exists("DATA/S0000LS.DAT"));   // not even the registration list is made
    if (std::string_view(c.what) == "removed") {
      EXPECT_FALSE(fs::exists(lock));   // nor a lock file
    }
    EXPECT_EQ(read_control().get(CMK::CMK_RUN_FLAG), Decimal(1));
    EXPECT_TRUE(control_bytes_kept(read_control()));
    struct stat after {};
    ASSERT_EQ(::stat(run.path("DATA/D0012JM.DAT").c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mtime, before.st_mtime);
    if (fs::is_directory(lock)) fs::remove(lock);
  }
}

// A data folder that NRPATH.SET names too long for its files' paths (the folder, a "\" and the
// longest file name past 64 bytes): the start names the file, the folder and its longest length,
// and ends having written nothing, not even the running mark or the registration list; one of
// the longest length, with or without a closing "\", starts.  (Before, the program started, and
// every screen on the data folder's files, company creation first, closed at once without a word.)
TEST_F(Controller, ADataFolderTooLongForItsFilesPathsIsToldAndTheStartEnds) {
  namespace fs = std::filesystem;
  const std::string longest = "D" + std::string(50, 'x');   // 51 bytes
  struct Case {
    const char* what;
    std::string folder;   // as NRPATH.SET names it, relative to the installation
    bool starts;
  };
  const Case cases[] = {
      {"the longest", longest, true},
      {"the longest with a closing \\", longest + "\\", true},
      {"a byte longer", longest + "y", false},
      {"the whole line of 80 bytes", "D" + std::string(79, 'z'), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::Harness run;
    run.registry().set_module_folder(stand_in_folder());
    write_control("0000", '0');
    const fs::path folder = run.path(c.folder.substr(0, c.folder.find('\\')));
    fs::create_directory(folder);
    std::ofstream(run.path("NRPATH.SET"), std::ios::binary) << c.folder << "\r\n";
    // The management file the screens read in that folder (else the start makes it there).
    if (c.starts) fs::copy_file(run.path("DATA/S0000CMS.DAT"), folder / "S0000CMS.DAT");
    if (!c.starts) run.answer(form::box::IdOK);
    run.start();
    EXPECT_EQ(run.is_open("SPLASH"), c.starts);
    EXPECT_EQ(fs::exists(folder / "S0000LS.DAT"), c.starts);
    EXPECT_EQ(read_control().get(CMK::CMK_RUN_FLAG), Decimal(c.starts ? 1 : 0));
    if (c.starts) continue;
    EXPECT_EQ(run.last_box_text(), "NRPATH.SETのデータフォルダ（" + c.folder + "）が長すぎます。\r"
                                   "データフォルダは半角51文字（全角の文字は2文字分）以内にしてください。プログラムを終了します。");
    EXPECT_TRUE(run.rt().ended());
    EXPECT_TRUE(fs::is_empty(folder));
    EXPECT_FALSE(fs::exists(run.path("DATA/WINNR.LCK")));
  }
}

// Started for one screen (WINNR LIB SCREEN): the whole start, then that screen in place of the
// splash and the menus, and the program's end with its close.
TEST_F(Controller, AScreenAskedForOpensAfterTheStartAndItsCloseEndsTheProgram) {
  write_control("0012", '0');
  write_company({});
  add_module(h, "HRB777.DLL", "HRB777");
  h.registry().set_start_arguments({"hrb777.dll", "HRB777"});
  ASSERT_GE(h.start(), 0);
  EXPECT_TRUE(h.is_open("HRB777"));
  EXPECT_FALSE(h.is_open("SPLASH"));
  EXPECT_TRUE(h.screen("WINNR").minimised());
  EXPECT_EQ(read_control().get(CMK::CMK_RUN_FLAG), Decimal(1));
  EXPECT_TRUE(h.exists("DATA/S0000LS.DAT"));
  h.wait(6000);                                  // no menu follows
  ASSERT_EQ(h.rt().screens().size(), 2u);
  h.key("F12");
  EXPECT_TRUE(h.rt().ended());
  EXPECT_EQ(read_control().get(CMK::CMK_RUN_FLAG), Decimal(0));
  EXPECT_TRUE(control_bytes_kept(read_control()));
}

// After an abnormal end the recovery still runs first; its close leads to the screen asked for.
TEST_F(Controller, AScreenAskedForAfterAnAbnormalEndFollowsTheRecovery) {
  write_control("0012", '1');
  write_company({});
  add_module(h, "HRB777.DLL", "HRB777");
  h.registry().set_start_arguments({"HRB777.DLL", "HRB777"});
  h.answer(form::box::IdOK);
  h.start();
  EXPECT_EQ(h.last_box_text(), "前回、正常に終了していません。自動的にファイルテストと復旧を行います。");
  ASSERT_TRUE(h.is_open("HRB290"));
  EXPECT_FALSE(h.is_open("HRB777"));
  h.wait(100);
  EXPECT_FALSE(h.is_open("HRB290"));
  EXPECT_TRUE(h.is_open("HRB777"));
  h.key("F12");
  EXPECT_TRUE(h.rt().ended());
  EXPECT_EQ(read_control().get(CMK::CMK_RUN_FLAG), Decimal(1));   // the stand-in recovered nothing
}

// Names that cannot be opened are told and the program ends having written and opened nothing,
// the recovery a set mark asks for included: a library with a folder or a drive (even one that
// names a library the installation has), none of the module folder's, a file there that is no
// library of screens (the support library beside the program) or cannot be loaded, a screen the
// library does not register, and any other count of arguments.
TEST_F(Controller, ANameThatCannotBeOpenedIsToldAndNothingIsOpened) {
  const std::string end = "\rプログラムを終了します。";
  const std::string usage =
      "起動の指定が違います。画面を一つ開くときは、モジュールと画面の名前を指定してください（例: WINNR HRB930.DLL HRB930）。" + end;
  const std::string folder = "モジュールはフォルダを付けずに名前だけで指定してください（例: HRB930.DLL）：";
  struct Case {
    std::vector<std::string> args;
    std::string text;
    std::string first_folder = {};   // looked in before the stand-ins; "broken": one holding BROKEN.SO, no library
  };
  const Case cases[] = {
      {{"../HRB777.DLL", "HRB777"}, folder + "../HRB777.DLL" + end},
      {{"C:\\MOD\\HRB777.DLL", "HRB777"}, folder + "C:\\MOD\\HRB777.DLL" + end},
      {{"..", "HRB777"}, "モジュール「..」はインストールフォルダにありません。" + end},
      {{"NOSUCH.DLL", "NOSUCH"}, "モジュール「NOSUCH.DLL」はインストールフォルダにありません。" + end},
      {{"TQSUP.DLL", "TQSUP"}, "モジュール「TQSUP.DLL」は画面のモジュールではありません。" + end, HRB_PROGRAM_DIR},
      {{"BROKEN.DLL", "BROKEN"}, "モジュール「BROKEN.DLL」を読み込めません。" + end, "broken"},
      {{"HRB777.DLL", "HRB778"}, "モジュール「HRB777.DLL」に画面「HRB778」はありません。" + end},
      {{"HRB777.DLL"}, usage},
      {{"HRB777.DLL", "HRB777", "1"}, usage},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.front());
    testing::Harness run;
    run.registry().set_module_folder(stand_in_folder());
    if (c.first_folder == "broken") {
      std::filesystem::create_directory(run.path("broken"));
      run.put_bytes("broken/BROKEN.SO", "no library");
      run.registry().set_first_folder(run.path("broken"));
    } else if (!c.first_folder.empty()) {
      run.registry().set_first_folder(c.first_folder);
    }
    write_control("0012", '1');
    write_company({});
    std::filesystem::remove(run.path("DATA/S0000LS.DAT"));   // a start that went on would make it anew
    add_module(run, "HRB777.DLL", "HRB777");
    run.registry().set_start_arguments(c.args);
    run.answer(form::box::IdOK);
    run.start();
    EXPECT_EQ(run.boxes().size(), 1u);
    EXPECT_EQ(run.last_box_text(), c.text);
    EXPECT_TRUE(run.rt().ended());
    EXPECT_THAT(run.trace_lines(false), Not(Contains(::testing::HasSubstr("open HRB"))));
    EXPECT_FALSE(run.exists("DATA/S0000LS.DAT"));
    EXPECT_EQ(read_control().get(CMK::CMK_RUN_FLAG), Decimal(1));
    EXPECT_TRUE(control_bytes_kept(read_control()));
  }
}

// A system call failing on a file the start, a menu or a screen's opening needs, at every position
// of that step in turn (the shim fails the n-th call, once): each step either goes through as if
// nothing had failed, or tells what failed, naming the file and its code in the words of its kind,
// and never takes the failure for something else.  (Before: a lock of the fixed-asset master
// failing at the start said "固定資産マスタオープンエラー"; one of the company master failing at a
// menu's reading left the menu blank and grey without a word; at the single-line entry's opening
// the entry opened without its year and refused every date ("期間内の日付を入力してください。");
// an open of the control file or of the list failing at 新規作成 closed it without a word.)
TEST_F(Controller, AFailingCallAtTheStartOrAnOpeningIsToldAsWhatFailed) {
  using hrb::testing::FailCalls;
  enum class Place { Start, Menu, Entry, NewCompany };
  struct Case {
    Place place;
    unsigned kind;
    const char* file;
    const char* told;   // what a failure of the step says (a pattern)
  };
  const Case cases[] = {
      {Place::Start, hrb::testing::kLock, "D0012KS.DAT",
       "固定資産マスタ（D0012KS\\.DAT）が読めません（ｺｰﾄﾞ=95）。\r"
       "プログラムを終了してください。起動し直しても同じときは、データフォルダとファイルを確かめてください。"},
      // A lock or a read the disk fails is no damage: never the recovery for it.
      {Place::Start, hrb::testing::kLock, "D0012JM.DAT",
       "現在の事業所の事業所マスタ読込エラー。 ｺｰﾄﾞ=95"},
      {Place::Menu, hrb::testing::kRead, "D0012JM.DAT",
       "現在の事業所の事業所マスタ読込エラー。 ｺｰﾄﾞ=95"},
      {Place::Entry, hrb::testing::kLock, "D0012JM.DAT",
       "(事業所マスタ読込エラー。 ｺｰﾄﾞ=95(\r\r画面を閉じます。)?|事業所マスタを開けません。 ｺｰﾄﾞ=95\r\r画面を閉じます。)"},
      {Place::NewCompany, hrb::testing::kOpen, "S0000CMK.DAT", "コントロールファイルを開けません。 ｺｰﾄﾞ=95\r\r画面を閉じます。"},
      // An open for update failing as the disk fails it is reported by the file layer as a file
      // that may not be written (SQLite opens it for reading instead).
      {Place::NewCompany, hrb::testing::kOpen, "S0000LS.DAT",
       "登録リストファイル(を開けません。 ｺｰﾄﾞ=95|に書き込めません（データフォルダまたはファイルが読取専用です）。 ｺｰﾄﾞ=37)\r\r画面を閉じます。"},
  };
  struct Outcome {
    bool through = false;                // the step went through as if nothing failed
    std::vector<std::string> told;       // what it said meanwhile
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " " + std::string(hrb::testing::call_kind_name(c.kind)));
    std::optional<testing::Harness> run;
    // The program started and at the menu of its step (for the start: before it starts); a box is
    // answered by its default button, and kept.
    auto fresh = [&] {
      run.reset();
      run.emplace();
      run->host().on_unexpected_box = [](const form::MessageBoxRequest& r) { return r.default_answer(); };
      run->registry().set_module_folder(HRB_PROGRAM_DIR);
      fixture::make_company({.number = 12});
      write_fixed_assets("0012");
      if (c.place == Place::Start) return;
      run->start();
      run->wait(5200);
      ASSERT_TRUE(run->is_open("NRMENU2"));
      if (c.place == Place::NewCompany) run->key("F1");
    };
    auto boxes_from = [&](std::size_t from) {
      std::vector<std::string> out;
      const auto all = run->boxes();
      for (std::size_t i = from; i < all.size(); ++i) out.push_back(to_utf8(all[i]->text));
      return out;
    };
    auto step = [&]() {
      Outcome o;
      const std::size_t from = run->boxes().size();
      switch (c.place) {
        case Place::Start:
          run->start();
          run->wait(5200);
          o.through = run->is_open("NRMENU2") && run->shows("GJNM") == "山田商店";
          break;
        case Place::Menu:
          run->key("F4");
          run->wait(200);
          o.through = run->is_open("NRMENU4") && run->shows("GJNM") == "山田商店" && run->control("NRMENU4", "IMBTN3").enabled();
          break;
        case Place::Entry:
          run->click("IMBTN1");
          run->wait(200);
          if (!run->is_open("HRB010")) break;
          run->type("I-DATE", "20240415");
          run->key("Enter");
          o.through = run->boxes().size() == from;   // no "期間内の日付を入力してください。"
          break;
        case Place::NewCompany:
          run->click("IMBTN1");
          run->wait(200);
          o.through = run->is_open("HRB310");
          break;
      }
      o.told = boxes_from(from);
      return o;
    };
    // The screen the step opened closed again, with nothing failing.
    auto close = [&] {
      for (const char* screen : {"HRB010", "HRB310"})
        if (run->is_open(screen)) {
          // HRB010's "終了しますか？" over the date typed and HRB310's "事業所情報を中断しますか？",
          // whose Yes drops what was typed, default to No and are answered Yes.
          run->answer(form::box::IdYes);
          run->key("F12");
          run->wait(200);
        }
    };
    fresh();
    FailCalls::count(c.kind, c.file);
    const Outcome unfailed = step();
    const int positions = FailCalls::counted();
    FailCalls::off();
    close();
    ASSERT_TRUE(unfailed.through && unfailed.told.empty()) << ::testing::PrintToString(unfailed.told);
    ASSERT_GT(positions, 0);
    int told = 0;
    if (c.place != Place::Start) fresh();
    for (int n = 1; n <= positions; ++n) {
      SCOPED_TRACE("call " + std::to_string(n) + " of " + std::to_string(positions));
      if (c.place == Place::Start) fresh();
      Outcome o;
      {
        const hrb::testing::FailingCalls failing(c.kind, c.file, n, EIO);
        o = step();
      }
      close();
      if (o.through && o.told.empty()) continue;
      ASSERT_EQ(o.told.size(), 1u) << ::testing::PrintToString(o.told);
      EXPECT_THAT(o.told[0], ::testing::MatchesRegex(c.told));
      ++told;
      if (c.place == Place::Menu) {
        run->key("F2");   // back, as a user looks again
        run->wait(200);
      }
    }
    EXPECT_GT(told, 0) << "no position of the step was told";
  }
}

// A lock of the data folder's lock file, or an open, read or write of the control file, that the
// system fails at any one moment of a start (of the menus, or of one screen asked for): the start
// goes through as if nothing failed, or tells once what failed, by the file and the kind of
// failure, and never ends without a word.  (Before: the company's hold failing ended a program
// started for one screen without a word; the mark's open, read or write failing was not told,
// and the program went on without its mark; a control file
// that could not be read at the start was taken for no company, the setup menu opened and said
// that another program had changed the current company.)
TEST_F(Controller, ALockOrTheControlFileFailingAtTheStartIsToldByWhatFailed) {
  using hrb::testing::FailCalls;
  const std::string lock_told =
      "(データフォルダのロックファイル（WINNR\\.LCK）を作成できないか、開けません（ｺｰﾄﾞ=95）。\r.*"
      "|WINNR\\.LCKのロックエラー。 ｺｰﾄﾞ=95\r\rプログラムを終了します。)";
  const std::string control_told =
      "(DATA\\\\S0000CMK\\.DAT\r\n\r\nコントロールファイルの(読み込み|書き込み)中にエラー発生！ ｺｰﾄﾞ=95\r\rプログラムを終了します。"
      "|コントロールファイル（S0000CMK\\.DAT）が読めません（ｺｰﾄﾞ=95）。\r"
      "プログラムを終了してください。起動し直しても同じときは、データフォルダとファイルを確かめてください。)";
  const std::string control_full = "DATA\\\\S0000CMK\\.DAT\r\n\r\nディスク容量不足で続行出来ません ｺｰﾄﾞ=94\r\rプログラムを終了します。";
  struct Case {
    bool one_screen;
    unsigned kinds;
    const char* file;
    int err;
    std::string told;   // a pattern
    int times = 1;      // the calls that fail from the n-th on (a disk that goes on failing)
  };
  const unsigned control_calls = hrb::testing::kOpen | hrb::testing::kRead | hrb::testing::kWrite;
  const Case cases[] = {
      {true, hrb::testing::kLock, "WINNR.LCK", EIO, lock_told},
      {false, hrb::testing::kLock, "WINNR.LCK", EIO, lock_told},
      // Every lock from the n-th on failing: a turn's lock among them is told as that lock at
      // once, never waited for and asked about as another program's start or end.
      {true, hrb::testing::kLock, "WINNR.LCK", EIO, lock_told, 1000},
      // (The menus' read of the company master, whose company lock fails, is told as that read.)
      {false, hrb::testing::kLock, "WINNR.LCK", EIO, "(" + lock_told + "|現在の事業所の事業所マスタ読込エラー。 ｺｰﾄﾞ=95)", 1000},
      {true, control_calls, "S0000CMK.DAT", EIO, control_told},
      {false, control_calls, "S0000CMK.DAT", EIO, control_told},
      {true, hrb::testing::kWrite, "S0000CMK.DAT", ENOSPC, control_full},
      {false, hrb::testing::kOpen, "WINNR.LCK", ENOSPC,
       "データフォルダのロックファイル（WINNR\\.LCK）を作成できないか、開けません（ｺｰﾄﾞ=94）。\r"
       "ディスク容量不足で続行出来ません\r.*"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.one_screen ? "one screen, " : "menus, ") + c.file + " " + std::to_string(c.err) + " x" +
                 std::to_string(c.times));
    std::optional<testing::Harness> run;
    struct Outcome {
      bool through = false;            // the screen asked for, or the first menu, opened
      std::vector<std::string> told;   // what the start said
    };
    // The start on a fresh installation, up to the screen asked for or the first menu, with call
    // `n` failing (0: counted); a box is answered by its default button.
    auto start = [&](int n) {
      run.reset();
      run.emplace();
      run->host().on_unexpected_box = [](const form::MessageBoxRequest& r) { return r.default_answer(); };
      run->registry().set_module_folder(stand_in_folder());
      write_control("0012", '0');
      write_company({});
      if (c.one_screen) {
        add_module(*run, "HRB777.DLL", "HRB777");
        run->registry().set_start_arguments({"HRB777.DLL", "HRB777"});
      }
      Outcome o;
      if (n == 0) FailCalls::count(c.kinds, c.file);
      else FailCalls::fail(c.kinds, c.file, n, c.err, c.times);
      run->start();
      if (!c.one_screen) run->wait(5200);
      FailCalls::off();
      o.through = c.one_screen ? run->is_open("HRB777") : run->is_open("NRMENU2");
      for (const auto* b : run->boxes()) o.told.push_back(to_utf8(b->text));
      return o;
    };
    const Outcome unfailed = start(0);
    const int positions = FailCalls::counted();
    ASSERT_TRUE(unfailed.through && unfailed.told.empty()) << ::testing::PrintToString(unfailed.told);
    ASSERT_GT(positions, 0);
    int told = 0;
    for (int n = 1; n <= positions; ++n) {
      SCOPED_TRACE("call " + std::to_string(n) + " of " + std::to_string(positions));
      const Outcome o = start(n);
      if (o.through && o.told.empty()) continue;
      // A disk that goes on failing fails the end's turn too, when the start judged the mark: the
      // mark left set is told after what stopped the start.
      if (c.times > 1 && o.told.size() == 2)
        EXPECT_THAT(o.told[1], ::testing::MatchesRegex("WINNR\\.LCKのロックエラー。 ｺｰﾄﾞ=95\r実行中の印を消せませんでした。.*"));
      else
        ASSERT_EQ(o.told.size(), 1u) << ::testing::PrintToString(o.told);
      EXPECT_THAT(o.told[0], ::testing::MatchesRegex(c.told));
      ++told;
    }
    EXPECT_GT(told, 0) << "no position of the start was told";
  }
}

// A control file that is not there, or whose record 1 cannot be used (cut short, a company number
// that is no number), is made again at the start from what of it reads and the companies of the
// data folder, told with what was kept and what the user is to do, and the start goes on over it;
// the next start finds it whole and tells nothing.  A company number not read gives the one
// company the list and the masters show, none beside two.  A mark that was cut away, or not
// there, is taken as set while a company is current, and the files are tested and recovered.  A
// rebuild whose write fails is told as that write, the start ends, and the file stays as it was.
// (Before, every start over a cut file told it and ended, with no step the user could take; over
// a lost one the setup menu opened with no company, and every end promised a recovery that no
// start made.)
TEST_F(Controller, AControlFileLostOrCutIsMadeAgainFromWhatReads) {
  namespace fs = std::filesystem;
  // write_control's bytes: each a letter by its place.
  const auto pattern = [](std::size_t from, std::size_t n) {
    std::string out;
    for (std::size_t i = from; i < from + n; ++i) out += static_cast<char>('A' + i % 26);
    return out;
  };
  const std::string head = "コントロールファイル（S0000CMK.DAT）が読めないため（ｺｰﾄﾞ=92）、読める部分から作り直しました。\r";
  const std::string lost = "コントロールファイル（S0000CMK.DAT）がなかったため、作り直しました。\r";
  const std::string location = "保存先（" + pattern(CMK::CMK_DEV.off, 40) + "）は、そのまま残しました。";
  const std::string no_location = "保存先が読めなかったため、消しました。データメニューの「③ 事業所保存」で、保存先を指定し直してください。";
  const std::string unknown_location = "保存先が分からないため、データメニューの「③ 事業所保存」で、保存先を指定し直してください。";
  const std::string choose = "、事業所は選ばれていません。データメニューの「① 事業所選択・削除」で事業所を選んでください。\r";
  const std::string only = "データフォルダの事業所は１つだけのため、その事業所（0012）を現在の事業所として選びました。\r";
  const std::string recover = "前回、正常に終了したかどうかが分からないため、自動的にファイルテストと復旧を行います。";
  constexpr std::size_t kRemoved = std::string::npos;
  struct Case {
    const char* what;
    const char* file_no;
    std::size_t size;                // the file cut to (256: as written; kRemoved: not there)
    bool second;                     // a second company beside 0012
    std::vector<std::string> told;   // what the start says
    const char* then;                // the screen it goes on to
    const char* number;              // the current company after it
  };
  const Case cases[] = {
      {"cut to 179 bytes", "0012", 179, false, {head + "現在の事業所（0012）は、そのまま選ばれています。\r" + location}, "SPLASH", "0012"},
      {"cut before the mark", "0012", 100, false, {head + "現在の事業所（0012）は、そのまま選ばれています。\r" + no_location, recover},
       "HRB290", "0012"},
      {"a number that is no number", "00X2", 256, false, {head + only + location}, "SPLASH", "0012"},
      {"a number that is no number, two companies", "00X2", 256, true, {head + "現在の事業所が読めなかったため" + choose + location},
       "SPLASH", "0000"},
      {"cut, its company's files gone", "0005", 200, false, {head + "現在の事業所（0005）のファイルがないため" + choose + location},
       "SPLASH", "0000"},
      {"not there", "0012", kRemoved, false, {lost + only + unknown_location, recover}, "HRB290", "0012"},
      {"not there, two companies", "0012", kRemoved, true, {lost + "現在の事業所が分からないため" + choose + unknown_location},
       "SPLASH", "0000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::map<std::string, std::string> data;
    {
      testing::Harness run;
      run.registry().set_module_folder(stand_in_folder());
      run.host().on_unexpected_box = [](const form::MessageBoxRequest& r) { return r.default_answer(); };
      write_control(c.file_no, '0');
      write_company({});
      if (c.second) write_company({.file_no = "0007", .code = 7, .name = "支店"});
      if (c.size == kRemoved) fs::remove(run.path("DATA/S0000CMK.DAT"));
      else fs::resize_file(run.path("DATA/S0000CMK.DAT"), c.size);
      run.start();
      std::vector<std::string> told;
      for (const form::TraceEntry* b : run.boxes()) told.push_back(to_utf8(b->text));
      EXPECT_EQ(told, c.told);
      EXPECT_TRUE(run.is_open(c.then));
      ASSERT_EQ(fs::file_size(run.path("DATA/S0000CMK.DAT")), CMK::kSize);
      const CMK::Rec r = read_control();
      EXPECT_EQ(r.view().substr(CMK::CMK_FILE_NO.off, 4), c.number);
      EXPECT_EQ(r.get(CMK::CMK_RUN_FLAG), Decimal(1));
      // The bytes no function uses, as they were where they were read (blanks where none was).
      EXPECT_EQ(r.view().substr(7, 93), c.size == kRemoved ? std::string(93, ' ') : pattern(7, 93));
      run.wait(6000);
      run.key("F12");
      ASSERT_TRUE(run.rt().ended());
      data = run.folder_bytes("DATA");
    }
    testing::Harness next;
    for (const std::string& b : start_next(next, data)) EXPECT_THAT(b, Not(::testing::HasSubstr("コントロールファイル")));
  }

  // A record read whole is rewritten in place: another program that holds the file open (the
  // company list keeps it open to write the company chosen) writes into the file the start keeps,
  // never into one a replacement unlinked.
  {
    testing::Harness run;
    run.registry().set_module_folder(stand_in_folder());
    run.host().on_unexpected_box = [](const form::MessageBoxRequest& r) { return r.default_answer(); };
    write_control("00X2", '0');
    write_company({});
    write_company({.file_no = "0007", .code = 7, .name = "支店"});
    files::RelativeFile theirs(CMK::kSize);
    ASSERT_EQ(theirs.open("DATA\\S0000CMK.DAT", files::OpenMode::IO), "00");
    run.start();
    EXPECT_EQ(read_control().view().substr(CMK::CMK_FILE_NO.off, 4), "0000");
    CMK::Rec chosen;
    ASSERT_EQ(theirs.read(1, chosen.data()), "00");
    EXPECT_EQ(chosen.view().substr(CMK::CMK_FILE_NO.off, 4), "0000");
    std::memcpy(chosen.data() + CMK::CMK_FILE_NO.off, "0012", 4);
    ASSERT_EQ(theirs.rewrite(1, chosen.data()), "00");
    EXPECT_EQ(theirs.close(), files::status::kOk);
    EXPECT_EQ(read_control().view().substr(CMK::CMK_FILE_NO.off, 4), "0012");
  }

  // Cut before the mark, or not there, and made again by mkinstall's update rather than by the
  // start, by the same rule: the start that follows takes the mark as set, as the update says, and
  // recovers the company kept; the file is whole for it.
  for (const std::size_t size : {std::size_t{100}, kRemoved}) {
    SCOPED_TRACE(size == kRemoved ? "mkinstall, not there" : "mkinstall, cut");
    testing::Harness run;
    run.registry().set_module_folder(stand_in_folder());
    run.host().on_unexpected_box = [](const form::MessageBoxRequest& r) { return r.default_answer(); };
    write_control("0012", '0');
    write_company({});
    if (size == kRemoved) fs::remove(run.path("DATA/S0000CMK.DAT"));
    else fs::resize_file(run.path("DATA/S0000CMK.DAT"), size);
    ASSERT_EQ(platform::run_and_wait((platform::program_folder() / "mkinstall").string(),
                                     {"--data-only", "--update", run.path(".").string()}),
              0);
    run.start();
    std::vector<std::string> told;
    for (const form::TraceEntry* b : run.boxes()) told.push_back(to_utf8(b->text));
    EXPECT_THAT(told, ::testing::ElementsAre("前回、正常に終了していません。自動的にファイルテストと復旧を行います。"));
    EXPECT_TRUE(run.is_open("HRB290"));
    EXPECT_EQ(read_control().view().substr(CMK::CMK_FILE_NO.off, 4), "0012");
  }

  // The companies not to be looked at for a call that failed (the list's read): nothing decided on
  // what is not known, the file left not there, the call told; the next start makes it.
  {
    testing::Harness run;
    run.registry().set_module_folder(stand_in_folder());
    write_control("0012", '0');
    write_company({});
    fs::remove(run.path("DATA/S0000CMK.DAT"));
    run.answer(form::box::IdOK);
    {
      const hrb::testing::FailingCalls failing(hrb::testing::kRead, "S0000LS.DAT", 1, EIO);
      run.start();
    }
    EXPECT_EQ(run.last_box_text(), "コントロールファイル（S0000CMK.DAT）がなかったため、作り直そうとしましたが、現在の事業所を確かめられませんでした。\r"
                                   "登録リストファイル読込エラー。 ｺｰﾄﾞ=95\r\rプログラムを終了します。");
    EXPECT_TRUE(run.rt().ended());
    EXPECT_FALSE(fs::exists(run.path("DATA/S0000CMK.DAT")));
  }

  // The rebuild's write failing: told as that write, nothing else done, the file as it was (or
  // still not there).
  for (const std::size_t size : {std::size_t{179}, kRemoved}) {
    SCOPED_TRACE(size == kRemoved ? "write fails, not there" : "write fails, cut");
    testing::Harness run;
    run.registry().set_module_folder(stand_in_folder());
    write_control("0012", '1');
    write_company({});
    if (size == kRemoved) fs::remove(run.path("DATA/S0000CMK.DAT"));
    else fs::resize_file(run.path("DATA/S0000CMK.DAT"), size);
    const auto bytes = [&]() -> std::optional<std::string> {
      std::ifstream f(run.path("DATA/S0000CMK.DAT"), std::ios::binary);
      if (!f) return std::nullopt;
      return std::string(std::istreambuf_iterator<char>(f), {});
    };
    const std::optional<std::string> before = bytes();
    files::inject_fault("DATA\\S0000CMK.DAT", files::Op::Write, 1, files::status::kIoError);
    run.answer(form::box::IdOK);
    run.start();
    EXPECT_EQ(run.last_box_text(),
              "DATA\\S0000CMK.DAT\r\n\r\nコントロールファイルの書き込み中にエラー発生！ ｺｰﾄﾞ=95\r\rプログラムを終了します。");
    EXPECT_TRUE(run.rt().ended());
    EXPECT_EQ(bytes(), before);
    files::clear_faults();
  }
}

// A management file the screens cannot use (not there, without its record "1", damaged) is made
// again at the start whole from the record the installation ships, told (with the step for what
// the maintenance tool had changed in it), and the start goes on;
// the next start finds it whole and tells nothing.  A write that fails is told with its file and
// code and that the next start makes it again, and the start goes on; the next start does so.
// (Before, the start said nothing, and the daily entries and the company list closed over it.)
TEST_F(Controller, AManagementFileLostOrDamagedIsMadeAgainAtTheStart) {
  namespace fs = std::filesystem;
  const std::string shipped = [&] {
    std::ifstream f(h.path("DATA/S0000CMS.DAT"), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
  }();
  const auto records = [&] {
    std::vector<std::string> out;
    files::KeyedFile f(SCMS::decl());
    if (!f.open("DATA\\S0000CMS.DAT", files::OpenMode::Input).ok()) return out;
    for (auto r = f.next<std::string>(); r; r = f.next<std::string>()) out.push_back(*r);
    files::ignore(f.close(), "read only");
    return out;
  };
  const std::vector<std::string> as_shipped = records();
  ASSERT_EQ(as_shipped.size(), 1u);
  const std::string redo = "\r管理マスタ（サーバー）保守で内容を変更していたときは、変更し直してください。";
  const std::string made = "管理ファイル（S0000CMS.DAT）がなかったため、インストール時の内容で作り直しました。" + redo;
  struct Case {
    const char* what;
    std::function<void(const fs::path& cms)> damage;
    int err;                 // every write of the file failing so (0: none)
    std::string told;        // what the start says
    std::string next_told;   // what the next start says (empty: nothing)
  };
  const Case cases[] = {
      {"not there", [](const fs::path& cms) { fs::remove(cms); }, 0, made, ""},
      {"cut short", [&](const fs::path& cms) { fs::resize_file(cms, shipped.size() / 2); }, 0,
       "管理ファイル（S0000CMS.DAT）が読めないため（ｺｰﾄﾞ=92）、インストール時の内容で作り直しました。" + redo, ""},
      {"without its record",
       [](const fs::path&) {
         files::KeyedFile f(SCMS::decl());
         ASSERT_TRUE(f.open("DATA\\S0000CMS.DAT", files::OpenMode::Output).ok());
         ASSERT_TRUE(f.close().ok());
       },
       0, "管理ファイル（S0000CMS.DAT）の内容がないため、インストール時の内容で作り直しました。" + redo, ""},
      {"not there, its writes failing", [](const fs::path& cms) { fs::remove(cms); }, ENOSPC,
       "管理ファイル（S0000CMS.DAT）がなかったため、インストール時の内容で作り直そうとしましたが、できませんでした。\r"
       "管理ファイル書込エラー。 ｺｰﾄﾞ=94\rディスク容量不足で続行出来ません\r\r次回の起動時に、もう一度作り直します。",
       made},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::map<std::string, std::string> data;
    {
      testing::Harness run;
      run.registry().set_module_folder(stand_in_folder());
      write_control("0012", '0');
      write_company({});
      c.damage(run.path("DATA/S0000CMS.DAT"));
      run.answer(form::box::IdOK);
      {
        std::optional<hrb::testing::FailingCalls> failing;
        if (c.err) failing.emplace(hrb::testing::kWrite, "S0000CMS.DAT", 1, c.err, 1000);
        run.start();
      }
      EXPECT_EQ(run.last_box_text(), c.told);
      EXPECT_TRUE(run.is_open("SPLASH"));
      if (!c.err) {
        EXPECT_EQ(records(), as_shipped);
      }
      run.wait(6000);
      run.key("F12");
      ASSERT_TRUE(run.rt().ended());
      data = run.folder_bytes("DATA");
    }
    testing::Harness next;
    next.registry().set_module_folder(stand_in_folder());
    next.put_folder_bytes("DATA", data);
    if (!c.next_told.empty()) next.answer(form::box::IdOK);
    next.start();   // an unexpected box fails the test
    if (!c.next_told.empty()) {
      EXPECT_EQ(next.last_box_text(), c.next_told);
    }
    EXPECT_TRUE(next.is_open("SPLASH"));
    EXPECT_EQ(records(), as_shipped);
  }
}

// A lost control file or management file made again at the start, with one system call on it
// failing at each position of the start in turn (an I/O error, or a full disk for a write): the
// start tells exactly what the clean start tells, and the file is whole; or it tells the failed
// call by the file and its code, and the file is as it was (not there), or, for the control file,
// made whole and told so before the read after it that failed.  A call on the management file that
// the system fails before it is known to be missing is left to the screens that read it, the file
// as it was.
// Either way the next start, nothing failing, makes it whole, the company kept current.
TEST_F(Controller, AFileMadeAgainAtTheStartBesideAFailingCallIsToldOrWhole) {
  namespace fs = std::filesystem;
  using hrb::testing::FailCalls;
  struct Case {
    const char* file;
    unsigned kinds;
    int err;
  };
  const unsigned all = hrb::testing::kOpen | hrb::testing::kRead | hrb::testing::kWrite | hrb::testing::kSync |
                       hrb::testing::kRename | hrb::testing::kUnlink | hrb::testing::kTruncate;
  const Case cases[] = {
      {"S0000CMK.DAT", all, EIO},
      {"S0000CMK.DAT", hrb::testing::kWrite | hrb::testing::kSync, ENOSPC},
      {"S0000CMS.DAT", all, EIO},
      {"S0000CMS.DAT", hrb::testing::kWrite | hrb::testing::kSync, ENOSPC},
  };
  const auto management = [] {
    files::KeyedFile f(SCMS::decl());
    if (!f.open("DATA\\S0000CMS.DAT", files::OpenMode::Input).ok()) return files::FileStatus(files::status::kMissing);
    SCMS::Rec key;
    key.set(SCMS::CMS_KEY, 1);
    const files::Got<SCMS::Rec> got = files::get_checked(f, key);
    files::ignore(f.close(), "read only");
    return got && *got == install::shipped_management() ? files::FileStatus(files::status::kOk) : got.status();
  };
  // Whether the file is whole as the start makes it again (the control file: company 0012).
  const auto whole = [&](const std::string& file) {
    if (file == "S0000CMS.DAT") return management().ok();
    const fs::path path = files::map_name("DATA\\" + file).path;
    return fs::exists(path) && fs::file_size(path) == CMK::kSize && read_control().view().substr(CMK::CMK_FILE_NO.off, 4) == "0012";
  };
  h.host().on_unexpected_box = [](const form::MessageBoxRequest& r) { return r.default_answer(); };
  write_control("0012", '0');
  write_company({});
  const std::map<std::string, std::string> installed = h.folder_bytes("DATA");
  // A start of the program in the fixture's installation, as a new process makes it: the shared
  // records and the running lock of the one before are not there.  Its boxes.
  const auto start = [&] {
    const std::size_t before = h.boxes().size();
    shared::reset_for_tests();
    files::release_running_lock();
    h.start();
    std::vector<std::string> told;
    const auto boxes = h.boxes();
    for (std::size_t b = before; b < boxes.size(); ++b) told.push_back(to_utf8(boxes[b]->text));
    return told;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " " + std::to_string(c.err));
    std::map<std::string, std::string> lost = installed;
    lost.erase(std::string("DATA/") + c.file);
    // The start over the file removed, to its first screen, with call `n` failing (0: counted).
    const auto start_failing = [&](int n) {
      h.put_folder_bytes("DATA", lost);
      if (n == 0) FailCalls::count(c.kinds, c.file);
      else FailCalls::fail(c.kinds, c.file, n, c.err);
      std::vector<std::string> told = start();
      FailCalls::off();
      return told;
    };
    const std::vector<std::string> clean = start_failing(0);
    const int positions = FailCalls::counted();
    ASSERT_GT(positions, 0);
    ASSERT_TRUE(whole(c.file));
    const std::string code = c.err == EIO ? "ｺｰﾄﾞ=95" : "ｺｰﾄﾞ=94";
    const bool control = std::string(c.file) == "S0000CMK.DAT";
    const std::string label = control ? "コントロールファイル" : "管理ファイル";
    int told = 0;
    for (int n = 1; n <= positions; ++n) {
      SCOPED_TRACE("call " + std::to_string(n) + " of " + std::to_string(positions));
      const std::vector<std::string> now = start_failing(n);
      if (now == clean) {
        EXPECT_TRUE(whole(c.file)) << "told as the clean start, the file not whole";
        continue;
      }
      if (now.empty() && !control) {
        EXPECT_EQ(management(), files::status::kMissing) << "told nothing, and the file made";
      } else {
        ++told;
        bool named = false;
        for (const std::string& b : now)
          named = named || ((b.find(label) != std::string::npos || b.find(c.file) != std::string::npos) &&
                            b.find(code) != std::string::npos);
        EXPECT_TRUE(named) << ::testing::PrintToString(now);
        if (!control)
          EXPECT_EQ(management(), files::status::kMissing) << "told a failure, and the file not left as it was";
        else if (whole(c.file))
          EXPECT_THAT(now.front(), ::testing::StartsWith("コントロールファイル（S0000CMK.DAT）がなかったため、作り直しました。"));
        else
          EXPECT_FALSE(fs::exists(files::map_name("DATA\\S0000CMK.DAT").path));
      }
      // The next start, nothing failing, makes it whole.
      start();
      EXPECT_TRUE(whole(c.file)) << "the next start did not make it whole";
    }
    EXPECT_GT(told, 0) << "no failing call was told";
  }
}

// A running mark that cannot be read at the start is not judged: the start tells it and ends, and
// the mark an abnormal end left stays set for the next start's recovery.  (Before, the program
// went on without a word and its end cleared the mark: the recovery it asked for never ran.)
TEST_F(Controller, AMarkThatCannotBeReadEndsTheStartAndIsLeftAsItIs) {
  write_control("0012", '1');
  write_company({});
  add_module(h, "HRB777.DLL", "HRB777");
  h.registry().set_start_arguments({"HRB777.DLL", "HRB777"});
  {
    const hrb::testing::FailingCalls failing(hrb::testing::kRead, "S0000CMK.DAT", 1, EIO);
    h.answer(form::box::IdOK);
    h.start();
  }
  EXPECT_EQ(h.last_box_text(),
            "DATA\\S0000CMK.DAT\r\n\r\nコントロールファイルの読み込み中にエラー発生！ ｺｰﾄﾞ=95\r\rプログラムを終了します。");
  EXPECT_FALSE(h.is_open("HRB777"));
  EXPECT_TRUE(h.rt().ended());
  EXPECT_EQ(read_control().get(CMK::CMK_RUN_FLAG), Decimal(1));
}

}  // namespace
}  // namespace hrb::app_test
