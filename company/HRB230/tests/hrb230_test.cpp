// The company list: loading in order and within ranges, switching the current company, deleting
// a company (its files first, the control file never left naming it; never under another program
// at work in it) and rebuilding the list from the company files.
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "common/records/dkm.h"
#include "common/records/dmt.h"
#include "testing/company/installation.h"
#include "testing/company/tests/failing_calls.h"
#include "testing/company/tests/killed_entry.h"
#include "runtime/files/file.h"
#include "runtime/files/group_lock.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/running_lock.h"
#include "runtime/files/tests/other_program.h"
#include "runtime/files/tests/read_only_folder.h"
#include "runtime/testing/fail_calls.h"
#include "runtime/testing/harness.h"
#include "runtime/text/text.h"
#include "store/companies/company_list.h"
#include "store/companies/new_company.h"
#include "store/companies/program_start.h"

namespace hrb::company {
namespace {

using namespace hrb::fixture;
using form::box::IdNo;
using form::box::IdOK;
using form::box::IdYes;
using ::testing::HasSubstr;

std::string host(std::string p) {
  for (char& c : p)
    if (c == '\\') c = '/';
  return p;
}

// Companies 2 (code 300 Ｂ), 3 (code 100 Ａ, current), 4 (code 300 Ｃ); 1 is free.
void install_three(int current = 3) {
  small_installation(current);
  SLS::Rec b = registration(2, "Ｂ", 300), a = registration(3, "Ａ", 100), c = registration(4, "Ｃ", 300);
  c.set(SLS::LS_HZKB, 1);
  c.set(SLS::LS_SAISYUBI, 20230101);
  write_list({registration(1, "", 0, true), b, a, c});
  for (int n : {2, 3, 4}) {
    write_master(n, master_record(n == 3 ? 100 : 300, n == 2 ? "Ｂ" : n == 3 ? "Ａ" : "Ｃ"));
    write_records<DKM::Rec>(DKM::decl(), data_path("DKM", n), {});
    write_records<DMT::Rec>(DMT::decl(), data_path("DMT", n), {});
  }
}

void open_list(hrb::testing::Harness& h) { ASSERT_GT(h.open("HRB230.DLL", "HRB230"), 0); }

SLS::Rec entry(int n) {
  for (auto& e : list_entries())
    if (e.get(SLS::LS_FLNO) == n) return e;
  return SLS::Rec();
}

// Every file of company n by its name, with a hash of its bytes.
std::map<std::string, std::size_t> files_of(hrb::testing::Harness& h, int n) {
  std::map<std::string, std::size_t> out;
  const std::string prefix = "D" + std::string(4 - std::to_string(n).size(), '0') + std::to_string(n);
  for (const auto& e : std::filesystem::directory_iterator(h.path("DATA"))) {
    const std::string name = e.path().filename().string();
    if (name.rfind(prefix, 0) != 0) continue;
    std::ifstream in(e.path(), std::ios::binary);
    out[name] = std::hash<std::string>()(std::string(std::istreambuf_iterator<char>(in), {}));
  }
  return out;
}

TEST(CompanyList, ListsCompaniesInCodeOrder) {
  hrb::testing::Harness h;
  install_three();
  open_list(h);
  form::Control& t = h.control("DSPTBL");
  ASSERT_EQ(t.rows(), 3);                                  // the free entry is not listed
  EXPECT_EQ(h.cell("DSPTBL", 1, 2), "Ａ");
  EXPECT_EQ(h.cell("DSPTBL", 2, 2), "Ｂ");                  // equal codes by file number
  EXPECT_EQ(h.cell("DSPTBL", 3, 2), "Ｃ");
  EXPECT_EQ(h.cell("DSPTBL", 1, 3), "24年度");
  EXPECT_EQ(h.cell("DSPTBL", 1, 4), "2024/01/01");
  EXPECT_EQ(h.cell("DSPTBL", 1, 6), "未保存");
  EXPECT_EQ(h.cell("DSPTBL", 3, 6), "保存");
  EXPECT_EQ(t.cell_back_color(1, 5), form::Color::rgb(151, 255, 255));   // the current company
  EXPECT_EQ(t.cell_back_color(2, 5), form::Color::rgb(255, 255, 255));
  EXPECT_EQ(h.cell("OLDTBL", 1, 2), "Ａ");
  EXPECT_EQ(h.shows("GFLNO"), "3");
}

// The period of a company on era years names its era, beside the western dates of the row; the
// era comes from the company's own master.  A master that cannot be read leaves the dates as
// stored.
TEST(CompanyList, EraPeriodsNameTheirEra) {
  hrb::testing::Harness h;
  install_three();
  std::vector<SLS::Rec> list = list_entries();
  for (SLS::Rec& e : list) {
    if (e.get_int(SLS::LS_FLNO) < 2) continue;
    e.set(SLS::LS_KSYMD, e.get_int(SLS::LS_FLNO) == 2 ? 60401 : 310101);   // Ｂ 令和 6, Ｃ and Ａ 平成 31
    e.set(SLS::LS_KMYMD, e.get_int(SLS::LS_FLNO) == 2 ? 70331 : 311231);
    e.set(SLS::LS_SAISYUBI, 20240401);
  }
  write_list(list);
  DJM::Rec b = master_record(300, "Ｂ"), a = master_record(100, "Ａ");
  b.set(DJM::JM_RKBN, 1);
  a.set(DJM::JM_RKBN, 1);
  a.set(DJM::JM_NENDIF, 1988);
  write_master(2, b);
  write_master(3, a);
  std::filesystem::remove(host(data_path("DJM", 4)));      // Ｃ has lost its master
  open_list(h);
  ASSERT_EQ(h.control("DSPTBL").rows(), 3);
  const struct { int row; const char* first; const char* last; } cases[] = {
      {1, "平成31/01/01", "平成31/12/31"},   // Ａ
      {2, "令和 6/04/01", "令和 7/03/31"},   // Ｂ
      {3, "31/01/01", "31/12/31"},           // Ｃ: no master to say the era
  };
  for (const auto& c : cases) {
    EXPECT_EQ(h.cell("DSPTBL", c.row, 4), c.first) << c.row;
    EXPECT_EQ(h.cell("DSPTBL", c.row, 5), c.last) << c.row;
    EXPECT_EQ(h.cell("DSPTBL", c.row, 9), "2024/04/01") << c.row;
  }
  EXPECT_EQ(h.cell("OLDTBL", 1, 4), "平成31/01/01");          // the current company, Ａ
}

TEST(CompanyList, RangesAndOrder) {
  hrb::testing::Harness h;
  install_three();
  open_list(h);
  h.key("F2");
  ASSERT_TRUE(h.control("GJNOS").visible());
  EXPECT_FALSE(h.control("DSPTBL").enabled());
  h.type("GJNOS", "200");
  h.type("GJNOE", "100");
  h.key("F2");                                             // reversed: the panel stays open
  EXPECT_EQ(h.active().focus()->name(), "GJNOE");
  EXPECT_TRUE(h.control("GJNOS").visible());
  EXPECT_EQ(h.control("DSPTBL").rows(), 3);
  h.type("GJNOE", "300");
  h.click("RADIO5");                                       // last chosen first
  h.key("F2");
  EXPECT_FALSE(h.control("GJNOS").visible());
  ASSERT_EQ(h.control("DSPTBL").rows(), 2);
  EXPECT_EQ(h.cell("DSPTBL", 1, 2), "Ｂ");                  // chosen 0, before Ｃ chosen 2023/01/01
  EXPECT_EQ(h.cell("DSPTBL", 2, 2), "Ｃ");
}

TEST(CompanyList, SwitchMakesTheChosenCompanyCurrent) {
  hrb::testing::Harness h;
  install_three();
  open_list(h);
  h.answer(IdNo);
  h.type("GNO", "3");
  h.key("Enter");
  EXPECT_EQ(h.last_box_text(), "処理対象事業所を変更しますか？");
  EXPECT_EQ(current_company(), 3);
  EXPECT_EQ(h.control("DSPTBL").cell_back_color(3, 1), form::Color::rgb(255, 255, 255));
  EXPECT_EQ(h.cell("NEWTBL", 1, 2), "Ｃ");
  h.answer(IdYes);
  h.click("DSPTBL", 3, 2);
  EXPECT_FALSE(h.is_open("HRB230"));
  EXPECT_EQ(current_company(), 4);
  EXPECT_EQ(master(4).get(DJM::JM_STDT), 20240401);
  EXPECT_EQ(entry(4).get(SLS::LS_SAISYUBI), 20240401);
}

// The choice rewrites the control record in the control file's turn.  Another program that keeps
// the turn (its own rewrite of the record) and is waited on: its change (here the save location)
// is kept beside the company chosen.  Not waited on: nothing is written, the control file told as
// in use, the current company as it was.
TEST(CompanyList, AChoiceKeepsAnotherProgramsChangeOfTheControlRecord) {
  struct Case {
    const char* what;
    bool wait_on;
    int current;
    const char* location;
  };
  for (const Case& c : {Case{"waited on", true, 4, "E:\\SAVE"}, Case{"not waited on", false, 3, "A:"}}) {
    SCOPED_TRACE(c.what);
    hrb::testing::Harness h;
    install_three();
    set_save_location("A:");
    const std::filesystem::path lock = h.path("DATA/WINNR.LCK");
    ASSERT_EQ(files::hold_running_lock(lock), files::Running::Alone);
    static files::ControlRecordTurn* kept = nullptr;
    files::testing::ChildHolding other(
        [&] {
          if (files::hold_running_lock(lock) == files::Running::Unavailable) return false;
          kept = new files::ControlRecordTurn;
          return kept->taken();
        },
        [] {
          set_save_location("E:\\SAVE");
          delete kept;
          return true;
        });
    ASSERT_TRUE(other.holds());
    open_list(h);
    // Waited on, the other program ends its rewrite while asked; not waited on, the program's
    // own question is answered Cancel.
    int asked = 0;
    h.answer(IdYes);
    if (c.wait_on) {
      files::set_mark_turn_question([&](files::TurnFor) {
        ++asked;
        return other.ask();
      });
    } else {
      watch_other_programs();
      h.answer(form::box::IdCancel);
      h.answer(IdOK);
    }
    files::set_busy_wait(50);
    h.type("GNO", "3");                                    // Ｃ, company 4
    h.key("Enter");
    files::set_busy_wait(0);
    files::set_mark_turn_question({});
    files::set_group_wait_question({});
    files::set_wait_hook({});
    files::clear_group_rule();
    if (c.wait_on) {
      EXPECT_EQ(asked, 1);
    } else {
      const auto boxes = h.boxes();
      ASSERT_EQ(boxes.size(), 3u);
      EXPECT_EQ(to_utf8(boxes[1]->text), "他のプログラムが起動、終了またはコントロールファイルの更新の処理中です。\r"
                                          "ＯＫを押すと、終わるまで待ちます。キャンセルを押すと、コントロールファイルを更新せずに戻ります。");
      EXPECT_EQ(h.last_box_text(), "コントロールファイルは他のプログラムが使用中です。 ｺｰﾄﾞ=93\r\r"
                                   "他のプログラムの処理が終わってから、もう一度行ってください。");
    }
    EXPECT_EQ(current_company(), c.current);
    EXPECT_EQ(text::rtrim(save_location()), c.location);
    other.end();
    files::release_running_lock();
  }
}

// A control file that cannot be rewritten keeps naming the previous company, and the choice told
// failed stamps no company: not the previous one's master, nor the chosen one that was not made
// current.  (Before, the chosen company got the date of a choice that did not go in.)
TEST(CompanyList, AFailedSwitchStampsNoCompany) {
  hrb::testing::Harness h;
  install_three();
  const DJM::Rec current_before = master(3), chosen_before = master(4);
  open_list(h);
  files::inject_fault("DATA\\S0000CMK.DAT", files::Op::Rewrite, 1, "94");
  h.answer(IdYes);
  h.answer(IdOK);
  h.type("GNO", "3");                                      // Ｃ, company 4
  h.key("Enter");
  files::clear_faults();
  EXPECT_EQ(h.last_box_text(), "コントロールファイル(ｸﾗｲｱﾝﾄ)を更新出来ませんでした ｺｰﾄﾞ=94\rディスク容量不足で続行出来ません");
  EXPECT_EQ(current_company(), 3);
  EXPECT_EQ(master(3), current_before);
  EXPECT_EQ(master(4), chosen_before);
  EXPECT_EQ(entry(4).get(SLS::LS_SAISYUBI), 20230101);
}

TEST(CompanyList, DeletingAnotherCompany) {
  hrb::testing::Harness h;
  install_three();
  open_list(h);
  h.key("F4");
  EXPECT_EQ(h.shows("PF4"), "選択");
  h.answer(IdYes);                                         // この事業所を削除しますか
  h.answer(IdYes);                                         // not saved: asked again
  h.type("GNO", "2");
  h.key("Enter");
  EXPECT_EQ(h.last_box_text(), "この事業所は、保存されていませんが、削除しますか");
  for (const char* id : {"DJM", "DKM", "DMT"}) EXPECT_FALSE(h.exists(host(data_path(id, 2)))) << id;
  EXPECT_TRUE(h.exists(host(data_path("DJM", 3))));
  EXPECT_EQ(entry(2).get(SLS::LS_DELKB), 1);
  EXPECT_EQ(current_company(), 3);                         // the current company stays current
  EXPECT_EQ(h.control("DSPTBL").rows(), 2);
  EXPECT_EQ(h.cell("OLDTBL", 1, 2), "Ａ");
  EXPECT_EQ(h.shows("PF4"), "削除");
}

TEST(CompanyList, DeletingTheCurrentCompany) {
  hrb::testing::Harness h;
  install_three();
  open_list(h);
  h.key("F4");
  h.answer(IdYes);
  h.answer(IdYes);
  h.click("DSPTBL", 1, 1);                                 // Ａ, the current company
  EXPECT_EQ(current_company(), 0);
  EXPECT_EQ(entry(3).get(SLS::LS_DELKB), 1);
  EXPECT_FALSE(h.exists(host(data_path("DJM", 3))));
  EXPECT_EQ(h.cell("OLDTBL", 1, 2), "");
  EXPECT_EQ(h.shows("GFLNO"), "0");
  EXPECT_EQ(h.control("DSPTBL").cell_back_color(1, 1), form::Color::rgb(255, 255, 255));
}

// The current company's entry removed from the list after the table was loaded (another
// program's deletion, a rebuild): its row is neither chosen nor deleted, since its number may name
// another company by now, and that is told once; nothing is deleted and the control file still
// names the company, whose files are all there.
TEST(CompanyList, TheCurrentCompanyWhoseEntryWentMissingIsNotDeleted) {
  hrb::testing::Harness h;
  install_three();
  open_list(h);
  {
    files::KeyedFile ls(SLS::decl());
    ASSERT_EQ(ls.open("DATA\\S0000LS.DAT", files::OpenMode::IO).str(), "00");
    ASSERT_EQ(ls.remove(registration(3, "Ａ", 100)).str(), "00");
    EXPECT_EQ(ls.close(), files::status::kOk);
  }
  const auto before = files_of(h, 3);
  h.key("F4");
  h.answer(IdOK);
  h.type("GNO", "1");                                      // Ａ, the current company
  h.key("Enter");
  EXPECT_EQ(h.last_box_text(), "登録リストファイルに、この事業所の記録がありません。\rこの画面の「再作成」で、登録リストを作り直してください。");
  EXPECT_EQ(h.boxes().size(), 1u);                         // no question asked over it
  EXPECT_EQ(files_of(h, 3), before);
  EXPECT_TRUE(h.is_open("HRB230"));
  EXPECT_EQ(current_company(), 3);
}

// Ｂ deleted by its row, both questions answered Yes.
void delete_b(hrb::testing::Harness& h) {
  h.key("F4");
  h.answer(IdYes);
  h.answer(IdYes);
  h.answer(IdOK);
  h.type("GNO", "2");
  h.key("Enter");
}

// A file of the company that cannot be removed once the deletion is in (its commit's marker
// written): tried once more, then told as the removal it was, with the file, and left to the next
// start, the company's master kept and its entry not yet free, so that no number is offered while
// a file of it is there; the next start finishes the deletion.  The account master held open by
// this program (which the file layer refuses to remove), and the journal's removal the disk fails
// twice.  (Before, the disk's failure was told as a write: "元帳データの書き込み中にエラー発生！" and
// "残りの書き込みは…".)
TEST(CompanyList, AFileThatCannotBeDeletedIsLeftToTheNextStart) {
  const std::string kRest = "\r\r残りの削除は次回の起動時に行います。プログラムを終了し、起動し直してください。";
  struct Case {
    const char* what;
    bool held;
    std::string box;
  } cases[] = {
      {"held open by this program", true,
       "事業所を削除しました。\r\rDATA\\D0002KM.DAT\r\n\r\n科目マスタは他のプログラムが使用中です。 ｺｰﾄﾞ=93" + kRest},
      {"its removal failed by the disk", false,
       "事業所を削除しました。\r\rDATA\\D0002MT.DAT\r\n\r\n元帳データの削除中にエラー発生！ ｺｰﾄﾞ=95" + kRest},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    hrb::testing::Harness h;
    install_three();
    open_list(h);
    {
      files::KeyedFile held(DKM::decl());
      std::optional<hrb::testing::FailingCalls> fault;
      if (c.held) {
        ASSERT_EQ(held.open(data_path("DKM", 2), files::OpenMode::Input).str(), "00");
      } else {
        fault.emplace(hrb::testing::kUnlink, "D0002MT.DAT", 1, EIO, 2);
      }
      delete_b(h);
      if (held.is_open()) {
        EXPECT_EQ(held.close(), files::status::kOk);
      }
    }
    EXPECT_EQ(h.last_box_text(), c.box);
    EXPECT_EQ(entry(2).get(SLS::LS_DELKB), 0);               // not free while a file is there
    EXPECT_TRUE(h.exists(host(data_path("DJM", 2))));        // its master kept
    EXPECT_EQ(current_company(), 3);
    EXPECT_EQ(h.control("DSPTBL").rows(), 3);
    h.frame_close("HRB230");
    h.wait(10);
    common::FileIds ids;
    settle_new_companies(ids);                               // the next start
    EXPECT_TRUE(files_of(h, 2).empty());
    EXPECT_EQ(entry(2).get(SLS::LS_DELKB), 1);
    EXPECT_EQ(current_company(), 3);
  }
}

// A deletion that is in whose write of the list's entry the disk fails twice: told done with the
// rest of the writing left to the next start, never as a removal; the next start frees the entry.
TEST(CompanyList, AListThatCannotBeWrittenAfterADeletionIsLeftToTheNextStart) {
  hrb::testing::Harness h;
  install_three();
  open_list(h);
  {
    const hrb::testing::FailingCalls fault(hrb::testing::kWrite, "S0000LS.DAT", 1, EIO, 1000);
    delete_b(h);
  }
  EXPECT_EQ(h.last_box_text(),
            "事業所を削除しました。\r\rDATA\\S0000LS.DAT\r\n\r\n登録リストファイルの書き込み中にエラー発生！ ｺｰﾄﾞ=95\r\r"
            "残りの書き込みは次回の起動時に行います。プログラムを終了し、起動し直してください。");
  EXPECT_EQ(current_company(), 3);
  h.frame_close("HRB230");
  h.wait(10);
  common::FileIds ids;
  settle_new_companies(ids);                                 // the next start
  EXPECT_TRUE(files_of(h, 2).empty());
  EXPECT_EQ(entry(2).get(SLS::LS_DELKB), 1);
}

// F4, then row `row` (of a company never saved) deleted by its number, both questions answered
// Yes, and the box that tells a refusal OK when one is `refused`.
void delete_row(hrb::testing::Harness& h, int row, bool refused = false) {
  if (h.shows("PF4") == "削除") h.key("F4");
  h.answer(IdYes);
  h.answer(IdYes);
  if (refused) h.answer(IdOK);
  h.type("GNO", std::to_string(row));
  h.key("Enter");
}

// Another program at work in company 2 (Ｂ): an entry in its unit (the company's files open,
// their write locks taken), or a commit of the company's files under way (a registration over
// it, a new year); or an entry into another company, whose unit holds the registration list for
// the company's stamps.  The deletion waits for it as a commit waits and, held on past the wait,
// is refused once as the file in use (the company master for the company's lock), with every file
// of the company and its entry as they were and the current company still marked; once the other
// program is gone the same deletion goes through.  (Before, the company's files were unlinked
// under the other program; beside the held list they went and the company stayed listed.)
TEST(CompanyList, ACompanyAnotherProgramIsAtWorkInIsNotDeleted) {
  struct Case {
    const char* what;
    bool (*take)();
    const char* told;
  } cases[] = {
      {"an entry",
       [] {
         static common::FileIds ids;
         static files::KeyedFile km(DKM::decl()), mt(DMT::decl());
         return km.open(ids.path_for("DKM ", 2), files::OpenMode::IO).ok() &&
                mt.open(ids.path_for("DMT ", 2), files::OpenMode::IO).ok() && files::begin_unit({&km, &mt}).ok();
       },
       "事業所マスタ"},
      {"a commit",
       [] {
         static common::FileIds ids;
         static files::GroupCommit commit(company_folder(ids, 2), 2);
         return commit.take().ok();
       },
       "事業所マスタ"},
      {"an entry into another company",
       [] {
         static common::FileIds ids;
         static files::KeyedFile ls(SLS::decl());
         return ls.open(ids.fget_prc("SLS "), files::OpenMode::IO).ok() && files::begin_unit({&ls}).ok();
       },
       "登録リストファイル"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    hrb::testing::Harness h;
    install_three();
    watch_commits();   // the other program's opens hold the company, as the program's do
    const auto before = files_of(h, 2);
    files::testing::ChildHolding other(c.take);
    ASSERT_TRUE(other.holds());
    files::set_busy_wait(50);
    open_list(h);
    delete_row(h, 2, true);
    files::set_busy_wait(0);
    EXPECT_EQ(h.last_box_text(), std::string(c.told) +
                                     "は他のプログラムが使用中です。 ｺｰﾄﾞ=93\r\r事業所の削除を中止します。\r"
                                     "他のプログラムの処理が終わってから、もう一度行ってください。");
    EXPECT_EQ(h.boxes().size(), 3u);                       // the two questions, the refusal once
    EXPECT_EQ(files_of(h, 2), before);
    EXPECT_EQ(entry(2).get(SLS::LS_DELKB), 0);
    EXPECT_EQ(current_company(), 3);
    EXPECT_EQ(h.control("DSPTBL").rows(), 3);
    EXPECT_EQ(h.control("DSPTBL").cell_back_color(2, 1), form::Color::rgb(255, 255, 255));   // no longer chosen
    h.key("F2");
    h.key("F2");                                           // the list filled again
    EXPECT_EQ(h.control("DSPTBL").cell_back_color(1, 1), form::Color::rgb(151, 255, 255));   // Ａ still current

    other.end();
    delete_row(h, 2);
    EXPECT_EQ(h.last_box_text(), "この事業所は、保存されていませんが、削除しますか");
    EXPECT_TRUE(files_of(h, 2).empty());
    EXPECT_EQ(entry(2).get(SLS::LS_DELKB), 1);
    EXPECT_EQ(h.control("DSPTBL").rows(), 2);
    files::clear_group_rule();
  }
}

// This program's own hold of its current company (its opens hold the company as another
// program's do) is no other program at work: the current company is deleted.
TEST(CompanyList, TheCurrentCompanyHeldByThisProgramIsDeleted) {
  hrb::testing::Harness h;
  install_three();
  watch_commits();
  {
    const files::GroupRead own(data_path("DJM", 3));
    ASSERT_TRUE(own.status().ok());
    files::set_busy_wait(50);
    open_list(h);
    delete_row(h, 1);                                      // Ａ, the current company
    files::set_busy_wait(0);
  }
  files::clear_group_rule();
  EXPECT_EQ(h.last_box_text(), "この事業所は、保存されていませんが、削除しますか");
  EXPECT_TRUE(files_of(h, 3).empty());
  EXPECT_EQ(entry(3).get(SLS::LS_DELKB), 1);
  EXPECT_EQ(current_company(), 0);
}

// A company whose account master and journal keep the journals of an entry killed as it
// committed, which this user cannot roll back: the deletion is refused as every commit of a
// company's files refuses it, naming both journals, and nothing is deleted; once they can be
// written, the next start rolls the entry back and the deletion goes through.
TEST(CompanyList, ACompanyWhoseJournalsTheStartKeptIsNotDeleted) {
  hrb::testing::Harness h;
  fixture::make_company({.number = 2, .code = 202, .name = "支店"});
  fixture::make_company({.number = 1});
  const std::vector<std::filesystem::path> kept =
      fixture::killed_entry({.slip = 9, .date = 20240416, .debit = 100000, .credit = 501000, .amount = 700});
  const auto before = files_of(h, 1);
  open_list(h);   // the module loaded before the body changes its user
  const std::optional<std::string> told = files::testing::as_a_user(h.path("."), [&] {
    h.answer(IdYes);
    h.answer(IdOK);
    h.key("F4");
    h.click("DSPTBL", 1, 1);                               // 山田商店, company 1
    return h.last_box_text() + "\n" + std::to_string(h.boxes().size());
  });
  fixture::writable(kept);
  ASSERT_TRUE(told.has_value());
  EXPECT_EQ(*told,
            "前回、更新の途中で終了したファイルを更新前に戻せないため、事業所の削除を行いません。\r"
            "D0001KM.DAT-journalに書き込めません。 ｺｰﾄﾞ=37\rD0001MT.DAT-journalに書き込めません。 ｺｰﾄﾞ=37\r"
            "更新前に戻すための記録は残してあります。ファイルを元に戻すか、読み書きができるようにしてから、起動し直してください。\n2");
  EXPECT_EQ(files_of(h, 1), before);
  EXPECT_EQ(fixture::list_entry(1)->get_int(SLS::LS_DELKB), 0);

  common::FileIds ids;
  settle_new_companies(ids);
  for (const std::filesystem::path& j : kept) EXPECT_FALSE(std::filesystem::exists(j)) << j;
  h.key("F4");
  h.answer(IdYes);
  h.click("DSPTBL", 1, 1);
  EXPECT_EQ(h.last_box_text(), "この事業所を削除しますか");
  EXPECT_TRUE(files_of(h, 1).empty());
  EXPECT_EQ(fixture::list_entry(1)->get_int(SLS::LS_DELKB), 1);
}

TEST(CompanyList, RebuildFromTheCompanyFiles) {
  hrb::testing::Harness h;
  small_installation(2);
  write_list({registration(7, "消えた会社")});
  DJM::Rec m = master_record(500, "Ｅ");
  m.set(DJM::JM_GASSANKB, 1);
  for (int n : {1, 2}) write_master(n, master_record(100 + n, n == 1 ? "Ｘ" : "Ｙ"));
  write_master(5, m);
  std::ofstream("DATA/D0003JM.DAT") << "not a keyed file";
  open_list(h);
  h.answer(IdOK);
  h.key("F9");
  EXPECT_EQ(h.last_box_text(), "登録リストファイルの作成を完了しました");
  auto list = list_entries();
  ASSERT_EQ(list.size(), 5u);                              // 1-5; the vanished 7 is gone
  EXPECT_EQ(entry(3).get(SLS::LS_JCOD), 1);
  EXPECT_EQ(to_utf8(text::rtrim(entry(3).get(SLS::LS_RNAM))), "破損データ");
  EXPECT_EQ(entry(4).get(SLS::LS_DELKB), 1);
  EXPECT_EQ(entry(5).get(SLS::LS_GSKB), 1);
  EXPECT_EQ(h.control("DSPTBL").rows(), 4);
  EXPECT_EQ(h.cell("DSPTBL", 4, 10), "合算");
  EXPECT_EQ(current_company(), 2);
}

TEST(CompanyList, MissingListIsRebuiltAtOpening) {
  hrb::testing::Harness h;
  small_installation(1);
  write_master(1, master_record(100, "Ｘ"));
  std::filesystem::remove("DATA/S0000LS.DAT");
  h.answer(IdOK);
  h.answer(IdOK);
  open_list(h);
  h.wait(150);
  auto boxes = h.boxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(to_utf8(boxes[0]->text), "事業所登録リストファイルがありませんので作成します。");
  EXPECT_EQ(h.cell("OLDTBL", 1, 2), "Ｘ");
  EXPECT_EQ(h.control("DSPTBL").rows(), 1);
}

TEST(CompanyList, RebuildStopsWhenTheListCannotBeMade) {
  hrb::testing::Harness h;
  install_three();
  open_list(h);
  files::inject_fault("DATA\\S0000LS.DAT", files::Op::Open, 1, "37");
  h.answer(IdOK);
  h.key("F9");
  files::clear_faults();
  EXPECT_EQ(h.last_box_text(), "登録リストファイルの再作成に失敗しました ｺｰﾄﾞ=37\rデータフォルダとファイルに読み書きができるか確認してください。");
  EXPECT_FALSE(h.is_open("HRB230"));
  EXPECT_EQ(list_entries().size(), 4u);                    // the list as it was
}

TEST(CompanyList, RebuildWithoutCompaniesLeavesAnEmptyList) {
  hrb::testing::Harness h;
  install_three();
  for (int n : {2, 3, 4}) std::filesystem::remove(host(data_path("DJM", n)));
  open_list(h);
  h.answer(IdOK);
  h.key("F9");
  EXPECT_EQ(h.last_box_text(), "登録されている事業所がありませんでした");
  EXPECT_FALSE(h.is_open("HRB230"));
  EXPECT_TRUE(list_entries().empty());
}

// A list whose contents are at fault (a record cut short, a file of another layout) no longer
// closes the screen at once: it opens, tells the list cannot be read with the remedy of its own
// 再作成, offers nothing else, and F9 makes the list anew from the companies' masters, after which
// a company is chosen as on a whole list.  A lock or a permission is told and closes as before.
TEST(CompanyList, AListItCannotReadIsToldAndMadeAnewOnTheScreen) {
  struct Case {
    const char* what;
    std::function<void()> damage;
    const char* code;
  };
  const Case cases[] = {
      {"an entry cut short", [] { fixture::cut_record("SLS ", "0002", 30); }, "92"},
      {"the current company's entry cut short", [] { fixture::cut_record("SLS ", "0003", 30); }, "92"},
      {"a file of no list's layout",
       [] { std::ofstream("DATA/S0000LS.DAT", std::ios::binary | std::ios::trunc) << std::string(4096, 'x'); }, "39"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    hrb::testing::Harness h;
    install_three();
    c.damage();
    h.answer(IdOK);
    open_list(h);
    EXPECT_EQ(h.last_box_text(), std::string("登録リストファイル（S0000LS.DAT）が読めません（ｺｰﾄﾞ=") + c.code +
                                     "）。\rこの画面の「再作成」で、登録リストを作り直してください。");
    ASSERT_TRUE(h.is_open("HRB230"));
    EXPECT_EQ(h.control("DSPTBL").rows(), 0);
    for (const char* name : {"GNO", "DSPTBL", "PF2", "PF4"}) EXPECT_FALSE(h.control(name).enabled()) << name;
    EXPECT_TRUE(h.control("PF9").enabled());
    EXPECT_EQ(h.shows("GMSG"), "登録リストが読めないため、事業所を選択できません。「再作成」で作り直してください。");
    h.answer(IdOK);
    h.key("F9");
    EXPECT_EQ(h.last_box_text(), "登録リストファイルの作成を完了しました");
    ASSERT_EQ(h.control("DSPTBL").rows(), 3);
    EXPECT_EQ(h.cell("DSPTBL", 2, 2), "Ｂ");
    EXPECT_EQ(h.cell("OLDTBL", 1, 2), "Ａ");
    for (const char* name : {"GNO", "DSPTBL", "PF2", "PF4"}) EXPECT_TRUE(h.control(name).enabled()) << name;
    EXPECT_EQ(h.shows("GMSG"), "新たに処理したい事業所を上の表より選択しその行番号を指定して下さい。");
    h.answer(IdYes);
    h.type("GNO", "2");
    h.key("Enter");
    EXPECT_FALSE(h.is_open("HRB230"));
    EXPECT_EQ(current_company(), 2);
  }
}

// Another company's entry whose bytes name another file number than the one the list keeps it
// under (its key damaged, its bytes whole): named at the opening with the remedy, and never chosen
// or deleted by the number its bytes give, which would make a company of no files current or
// delete another company's files.  The rebuild makes it whole.
TEST(CompanyList, AnotherCompanysDamagedEntryIsNamedAndNeverTakenByItsNumber) {
  hrb::testing::Harness h;
  install_three();
  write_master(9, master_record(900, "Ｚ"));
  fixture::garble_record("SLS ", "0002", SLS::LS_FLNO.off + 3, "9");   // Ｂ's entry says 0009
  const std::string named = "登録リストファイル（S0000LS.DAT）の次の事業所の記録が正しくないため、この事業所は選択も削除もできません。\r"
                            "ｺｰﾄﾞ 300 Ｂ\rこの画面の「再作成」で、登録リストを作り直してください。";
  h.answer(IdOK);
  open_list(h);
  EXPECT_EQ(h.last_box_text(), named);
  ASSERT_EQ(h.control("DSPTBL").rows(), 3);
  EXPECT_EQ(h.cell("DSPTBL", 2, 2), "Ｂ");
  h.answer(IdOK);
  h.type("GNO", "2");
  h.key("Enter");
  EXPECT_EQ(h.last_box_text(), named);
  EXPECT_TRUE(h.is_open("HRB230"));
  EXPECT_EQ(current_company(), 3);
  h.key("F4");
  h.answer(IdOK);
  h.type("GNO", "2");
  h.key("Enter");
  EXPECT_EQ(h.last_box_text(), named);
  EXPECT_TRUE(h.exists(host(data_path("DJM", 9))));
  EXPECT_TRUE(h.exists(host(data_path("DJM", 2))));
  h.key("F4");
  h.answer(IdOK);
  h.key("F9");
  EXPECT_EQ(entry(2).get(SLS::LS_FLNO), 2);
  EXPECT_EQ(to_utf8(text::rtrim(entry(2).get(SLS::LS_RNAM))), "Ｂ");
  h.answer(IdYes);
  h.type("GNO", "2");
  h.key("Enter");
  EXPECT_EQ(current_company(), 2);
}

// Another company's entry stored under another number than its own, its bytes whole, where the
// key of the table's order still names its own number: the walk in that order never meets it and
// its company was simply missing from the table, without a word.  The whole list walked by its
// numbers tells it with the remedy, and the rebuild brings the company back.
TEST(CompanyList, AnEntryStoredUnderAnotherNumberIsToldThoughTheTableMissesIt) {
  hrb::testing::Harness h;
  install_three();
  fixture::store_under("SLS ", "0002", "0009");
  h.answer(IdOK);
  open_list(h);
  EXPECT_EQ(h.last_box_text(), "登録リストファイル（S0000LS.DAT）の次の事業所の記録が正しくないため、この事業所は選択も削除もできません。\r"
                               "ｺｰﾄﾞ 300 Ｂ\rこの画面の「再作成」で、登録リストを作り直してください。");
  ASSERT_EQ(h.control("DSPTBL").rows(), 2);                // Ａ and Ｃ
  EXPECT_EQ(h.cell("DSPTBL", 2, 2), "Ｃ");
  h.answer(IdOK);
  h.key("F9");
  EXPECT_EQ(h.last_box_text(), "登録リストファイルの作成を完了しました");
  ASSERT_EQ(h.control("DSPTBL").rows(), 3);
  EXPECT_EQ(h.cell("DSPTBL", 2, 2), "Ｂ");
  EXPECT_EQ(entry(2).get(SLS::LS_FLNO), 2);
}

// A deletion deletes only the company its entry names.  An entry "破損データ" (as a rebuild that
// met a master it could not read listed it) over a company whose master reads whole is refused,
// both named and nothing deleted, until the rebuild names the company again; then the company
// goes by its own entry.  A company whose master's contents are at fault is deleted by its entry,
// the one thing left that names it.
TEST(CompanyList, ADeletionDeletesOnlyTheCompanyItsEntryNames) {
  {
    SCOPED_TRACE("a whole master under an entry of damaged data");
    hrb::testing::Harness h;
    install_three();
    write_list({registration(1, "", 0, true), registration(2, "破損データ", 1), registration(3, "Ａ", 100),
                registration(4, "Ｃ", 300)});
    const auto before = files_of(h, 2);
    open_list(h);
    delete_row(h, 1, true);                                // 破損データ, company 2
    EXPECT_EQ(h.last_box_text(), "登録リストファイルの記録（ｺｰﾄﾞ 1 破損データ）が事業所マスタ（ｺｰﾄﾞ 300 Ｂ）と一致しないため、"
                                 "この事業所は削除できません。\rこの画面の「再作成」で、登録リストを作り直してください。");
    EXPECT_EQ(files_of(h, 2), before);
    EXPECT_EQ(entry(2).get(SLS::LS_DELKB), 0);
    h.answer(IdOK);
    h.key("F9");
    ASSERT_EQ(h.cell("DSPTBL", 2, 2), "Ｂ");
    delete_row(h, 2);
    EXPECT_TRUE(files_of(h, 2).empty());
    EXPECT_EQ(entry(2).get(SLS::LS_DELKB), 1);
  }
  {
    SCOPED_TRACE("a master of no keyed file's layout");
    hrb::testing::Harness h;
    install_three();
    write_list({registration(1, "", 0, true), registration(2, "破損データ", 1), registration(3, "Ａ", 100),
                registration(4, "Ｃ", 300)});
    std::ofstream(host(data_path("DJM", 2)), std::ios::binary | std::ios::trunc) << std::string(4096, 'x');
    open_list(h);
    delete_row(h, 1);
    EXPECT_EQ(h.last_box_text(), "この事業所は、保存されていませんが、削除しますか");
    EXPECT_TRUE(files_of(h, 2).empty());
    EXPECT_EQ(entry(2).get(SLS::LS_DELKB), 1);
    EXPECT_EQ(current_company(), 3);
  }
}

// The list's entries as they are stored, one after the other.
std::string list_bytes() {
  std::string out;
  for (const SLS::Rec& e : list_entries()) out += std::string(e.view());
  return out;
}

// The calls of one file swept: what the file is, the kinds, a part of its path.
struct SweptCalls {
  const char* what;
  unsigned kinds;
  const char* file;
};

// `keys` pressed on the company list, opened on the data folder as `made`, with each call of each
// of `calls` failing in turn, every run judged by CallSweep's rule on what `stored` gives (as it
// gives it now, on the folder as made, before the runs).  What the runs with nothing failing
// told and stored, one for each of `calls`.
std::vector<fixture::Swept> sweep_list_keys(hrb::testing::Harness& h, std::initializer_list<SweptCalls> calls,
                                            const std::function<std::string()>& stored, const std::function<void()>& keys) {
  const std::map<std::string, std::string> made = h.folder_bytes("DATA");
  const std::string before = stored();
  std::vector<fixture::Swept> out;
  for (const SweptCalls& c : calls) {
    SCOPED_TRACE(c.what);
    fixture::CallSweep sweep(h, made, c.kinds, c.file);
    out.push_back(sweep.run(
        [&] {
          open_list(h);
          sweep.arm();
          keys();
        },
        stored, before));
  }
  h.put_folder_bytes("DATA", made);
  return out;
}

// The list made anew on F9 with one call failing at each position in turn, on a list that is
// missing company 4 (Ｃ): the reads of a company's master, and every call of the list.  Either it
// is made as with nothing failing, every company listed under its own name, or the failure is
// told once with its code, naming the file, and the list is as it was.  (Before, a master whose
// read failed was listed "破損データ" under "登録リストファイルの作成を完了しました", and a write
// or commit of the list that failed left the list empty, told as a write error and then as done.)
TEST(CompanyListFailures, ARebuildListsEveryCompanyOrChangesNothing) {
  using namespace hrb::testing;
  Harness h;
  h.host().on_unexpected_box = [](const form::MessageBoxRequest& r) { return r.default_answer(); };
  install_three();
  write_list({registration(1, "", 0, true), registration(2, "Ｂ", 300), registration(3, "Ａ", 100)});
  const std::string before = list_bytes();
  const std::vector<fixture::Swept> good = sweep_list_keys(
      h,
      {{"a company's master", kOpen | kRead | kLock, "D0003JM.DAT"},
       {"the list", kOpen | kRead | kWrite | kSync | kLock | kTruncate | kUnlink | kRename, "S0000LS.DAT"}},
      list_bytes, [&] { h.key("F9"); });
  for (const fixture::Swept& g : good) {
    EXPECT_EQ(g.told, std::vector<std::string>{"登録リストファイルの作成を完了しました"});
    EXPECT_EQ(g.stored.size(), 4 * SLS::kSize);            // Ｃ listed again
    EXPECT_NE(g.stored.find(sj("Ｃ")), std::string::npos);
  }
  // The words of a master whose read failed, once.
  const std::size_t from = h.boxes().size();
  open_list(h);
  files::inject_fault(data_path("DJM", 3), files::Op::ReadNext, 1, files::status::kIoError);
  h.key("F9");
  files::clear_faults();
  ASSERT_EQ(h.boxes().size(), from + 1);
  EXPECT_EQ(h.last_box_text(), "事業所マスタ（D0003JM.DAT）読込エラー。 ｺｰﾄﾞ=95\r\r登録リストファイルの再作成を中止します。");
  EXPECT_EQ(list_bytes(), before);
}

// Company 2 (Ｂ) deleted with one call failing at each position in turn: of its master (the check
// reads it, the deletion removes it last), of the deletion's marker and of the list.  Either every
// file of the company goes and its entry is marked deleted, as with nothing failing, or the
// failure is told with its code, naming the file, and the company is whole as it was: never some
// of its files gone and the company still listed.
TEST(CompanyListFailures, ADeletionDeletesTheWholeCompanyOrNothing) {
  using namespace hrb::testing;
  Harness h;
  // The two questions of the deletion answered Yes, every other box by its default.
  h.host().on_unexpected_box = [](const form::MessageBoxRequest& r) {
    return r.text.find(sj("削除しますか")) != std::string::npos ? IdYes : r.default_answer();
  };
  install_three();
  const auto company = [&] {
    std::string out;
    for (const auto& [name, hash] : files_of(h, 2)) out += name + " " + std::to_string(hash) + "\n";
    return out + list_bytes();
  };
  const std::vector<fixture::Swept> good = sweep_list_keys(
      h,
      {{"its master", kOpen | kRead | kLock | kUnlink, "D0002JM.DAT"},
       {"the deletion's marker", kOpen | kWrite | kSync | kUnlink, "D0002JM.CMT"},
       {"the list", kOpen | kRead | kWrite | kSync | kLock, "S0000LS.DAT"}},
      company, [&] {
        h.key("F4");
        h.type("GNO", "2");
        h.key("Enter");
      });
  for (const fixture::Swept& g : good) {
    EXPECT_EQ(g.told, (std::vector<std::string>{"この事業所を削除しますか", "この事業所は、保存されていませんが、削除しますか"}));
    EXPECT_EQ(g.stored.find("D0002"), std::string::npos);  // no file of the company left
    const SLS::Rec two(std::string_view(g.stored).substr(g.stored.size() - 3 * SLS::kSize, SLS::kSize));
    EXPECT_EQ(two.get_int(SLS::LS_FLNO), 2);
    EXPECT_EQ(two.get_int(SLS::LS_DELKB), 1);                // its entry marked deleted
  }
}

}  // namespace
}  // namespace hrb::company

namespace hrb::company {
namespace {

using namespace hrb::fixture;

constexpr const char* kDeletionPendingText =
    "この事業所は削除済みです。残りの削除は次回の起動時に行います。プログラムを終了し、起動し直してください。";

// A deletion that is in but left to the next start ("事業所を削除しました。" … "残りの
// 削除は次回の起動時に行います。") leaves the company's row in the table, and choosing it makes it
// the current company; the next start finishes the deletion, and the control file then names a
// company that is gone (its number free for the next company made).  A company whose deletion is
// in is not to be chosen.
TEST(CompanyList, ACompanyWhoseDeletionIsInIsNotChosen) {
  hrb::testing::Harness h;
  install_three();
  open_list(h);
  {
    const hrb::testing::FailingCalls fault(hrb::testing::kUnlink, "D0002MT.DAT", 1, EIO, 2);
    delete_b(h);
  }
  ASSERT_THAT(h.last_box_text(), ::testing::StartsWith("事業所を削除しました。"));
  EXPECT_EQ(h.cell("DSPTBL", 2, 2), "Ｂ");                  // its row kept, marked as deleted
  EXPECT_EQ(h.cell("DSPTBL", 2, 6), "削除済");
  // Ｂ chosen from the table, every box answered by its default.
  h.host().on_unexpected_box = [](const form::MessageBoxRequest& r) { return r.default_answer(); };
  h.type("GNO", "2");
  h.key("Enter");
  EXPECT_EQ(h.last_box_text(), kDeletionPendingText);
  EXPECT_EQ(current_company(), 3) << "the company whose deletion is in was made current";
  while (!h.rt().screens().empty()) {
    h.frame_close(h.rt().screens().back()->name());
    h.wait(10);
  }
  common::FileIds ids;
  settle_new_companies(ids);                               // the next start
  EXPECT_TRUE(files_of(h, 2).empty());
  EXPECT_EQ(entry(2).get_int(SLS::LS_DELKB), 1);
  EXPECT_NE(current_company(), 2) << "the control file names a deleted company";
}

// A company another program deleted while the table was shown, whole or with a step left to the
// next start: choosing its row is refused and told as what it is, and the control file keeps the
// current company (before, a whole deletion's entry, read again with its deleted mark, was made
// current).
TEST(CompanyList, ACompanyAnotherProgramDeletedMeanwhileIsNotChosen) {
  struct Case {
    bool left_to_start;
    const char* told;
  };
  for (const Case& c : {Case{false, "登録リストファイルに、この事業所の記録がありません。\rこの画面の「再作成」で、登録リストを作り直してください。"},
                        Case{true, kDeletionPendingText}}) {
    SCOPED_TRACE(c.left_to_start ? "left to the next start" : "whole");
    hrb::testing::Harness h;
    install_three();
    open_list(h);
    {
      files::KeyedFile held(DKM::decl());                  // keeps a step to the next start
      if (c.left_to_start) {
        ASSERT_EQ(held.open(data_path("DKM", 2), files::OpenMode::Input).str(), "00");
      }
      common::FileIds ids;
      files::KeyedFile ls(SLS::decl());
      ASSERT_EQ(ls.open("DATA\\S0000LS.DAT", files::OpenMode::IO).str(), "00");
      const Deletion d = delete_company(ids, ls, 2, entry(2));
      EXPECT_EQ(d.result, c.left_to_start ? NewCompany::Result::DoneRestAtStart : NewCompany::Result::Ok);
      EXPECT_EQ(ls.close(), files::status::kOk);
      if (c.left_to_start) {
        EXPECT_EQ(held.close(), files::status::kOk);
      }
    }
    h.answer(IdOK);
    h.type("GNO", "2");                                    // Ｂ's row, shown before the deletion
    h.key("Enter");
    EXPECT_EQ(h.last_box_text(), c.told);
    EXPECT_EQ(current_company(), 3);
    EXPECT_TRUE(h.is_open("HRB230"));
  }
}

}  // namespace
}  // namespace hrb::company
