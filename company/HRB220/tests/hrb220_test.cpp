// The new fiscal year: the screen's answers and lines, the two profits and the prefilled
// appropriation, the checks before anything is written, and the year update itself: the kept
// copy, the carried accounts, the journal of the postings after the year end, the rolled company
// master, and what a kill at each step leaves.
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "common/records/dfs.h"
#include "common/records/dka.h"
#include "common/records/dgks.h"
#include "common/records/dks.h"
#include "common/records/dksj.h"
#include "common/records/dkt.h"
#include "company/HRB220/year_update.h"
#include "whole/whole.h"
#include "journal/common/posting.h"
#include "runtime/files/file.h"
#include "runtime/files/group_lock.h"
#include "runtime/files/path_map.h"
#include "runtime/files/rebuild.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/tests/other_program.h"
#include "runtime/testing/fail_calls.h"
#include "runtime/testing/harness.h"
#include "testing/company/tests/failing_calls.h"
#include "runtime/text/text.h"
#include "store/companies/new_company.h"
#include "store/companies/registration.h"
#include "testing/company/company.h"
#include "testing/company/tests/held_company.h"
#include "testing/company/tests/killed_entry.h"
#include "runtime/files/tests/read_only_folder.h"

namespace hrb::company {
namespace {

namespace fs = std::filesystem;
using form::box::IdNo;
using form::box::IdOK;
using form::box::IdYes;
using ::testing::IsEmpty;

std::string host(std::string p) {
  for (char& c : p)
    if (c == '\\') c = '/';
  return p;
}

DKM::Rec acct(int main, int external, const char* name, int side, std::int64_t opening = 0, int sub = 0) {
  DKM::Rec r = fixture::account_record(main, sub, external, name, {}, side);
  (side == 0 ? r.set(DKM::KM_KSZR, opening) : r.set(DKM::KM_KSZS, opening));
  return r;
}

// An individual (or a corporation) of fiscal year 2024: cash 500,000 against the capital, sales
// 1,000,000, expenses 300,000, drawings 50,000 (profit 700,000), and one slip after the year end
// with its sticky note.  `cash_opening` other than 500,000 leaves the opening balances apart.
DJM::Rec seed(int houjin = 2, std::int64_t cash_opening = 500000, bool loss = false) {
  DJM::Rec jm = fixture::make_company();
  jm.set(DJM::JM_HOUJINKBN, houjin);
  jm.set(DJM::JM_KESSANKI, 7);
  jm.set(DJM::JM_HZKB, 1);
  jm.set(DJM::JM_HZDT, 20241001);
  fixture::write_file<DJM::Rec>(DJM::decl(), "DJM ", {jm});
  fixture::write_accounts({
      acct(101, 101, "現金", 0, cash_opening),
      acct(201, 201, "買掛金", 1),
      acct(407, 407, "元入金", 1, 500000),
      acct(412, 412, "事業主貸", 0),
      acct(413, 413, "事業主借", 1),
      acct(414, 414, "繰越利益", 1),
      acct(415, 415, "別途積立金", 1),
      acct(500, 500, "区切", 0),
      acct(501, 501, "売上高", 1),
      acct(701, 701, "仕入高", 0),
  });
  fixture::put_sub_accounts(412, {{1, "生活費"}});
  fixture::post({
      {.slip = 1, .date = 20240415, .debit = 101000, .credit = 501000, .amount = loss ? 100000 : 1000000},
      {.slip = 2, .date = 20240520, .debit = 701000, .credit = 101000, .amount = 300000},
      {.slip = 4, .date = 20240610, .debit = 412001, .credit = 101000, .amount = 50000},
      {.slip = 9, .date = 20250110, .debit = 101000, .credit = 501000, .amount = 20000},
      {.slip = 7, .date = 20250205, .debit = 701000, .credit = 101000, .amount = 3000},
  });
  DFS::Rec note;
  note.initialize();
  note.set(DFS::FS_SLIP_NO, 9);
  note.set(DFS::FS_MEMO, sj("年明けの売上"));
  fixture::write_file<DFS::Rec>(DFS::decl(), "DFS ", {note});
  return jm;
}

std::int64_t opening(int main, int sub = 0) {
  const DKM::Rec r = *fixture::account(main, sub);
  return r.get_int(DKM::KM_KSZR) - r.get_int(DKM::KM_KSZS);
}

// The figures of the current company the lines are made from, as the screen reads them: what a
// request of the update made here gives as the figures it was shown.
LineFigures figures_now() {
  common::FileIds ids;
  files::KeyedFile km(DKM::decl());
  if (!km.open(ids.fget_prc("DKM "), files::OpenMode::Input).ok()) return {};
  const LineFigures f = line_figures(km);
  files::ignore(km.close(), "read only");
  return f;
}

// Every file of company n as bytes (missing: "-").
std::map<std::string, std::string> files_of(hrb::testing::Harness& h, int n) {
  common::FileIds ids;
  std::map<std::string, std::string> out;
  for (std::string_view fid : kCompanyFileIds) {
    const std::string p = host(ids.path_for(fid, n));
    out[std::string(fid)] = h.exists(p) ? h.bytes(p) : "-";
  }
  return out;
}

void open_screen(hrb::testing::Harness& h) { ASSERT_GT(h.open("HRB220.DLL", "HRB220"), 0); }

void answer_questions(hrb::testing::Harness& h, const char* keep = "1", const char* calendar = "2") {
  h.type("GSLC", keep);
  h.key("Enter");
  h.type(calendar);
  h.key("Enter");
  h.type("1");
  h.key("Enter");
}

// The seeded company of 2024 (and `more` of it) on the screen on 20 February 2025, the questions
// answered (the closing year kept) and F6 next; its files as they were before the screen opened.
std::map<std::string, std::string> ready_to_roll_on(hrb::testing::Harness& h, const std::function<void()>& more = {}) {
  h.set_date(2025, 2, 20);
  seed();
  if (more) more();
  auto before = files_of(h, 1);
  open_screen(h);
  answer_questions(h);
  return before;
}

// ---------------------------------------------------------------- the screen

TEST(NewYearScreen, OpensWithTheCompanyItsPeriodAndTheLinesOff) {
  hrb::testing::Harness h;
  seed();
  open_screen(h);
  EXPECT_EQ(h.shows("GJCD"), "000101");
  EXPECT_EQ(h.shows("GJNM"), "山田商店");
  EXPECT_EQ(h.shows("ITEM5"), "旧年度のデータは、フロッピーに保存されています");
  EXPECT_EQ(h.control("ITEM5").back_color(), form::Color::rgb(0, 255, 255));
  EXPECT_EQ(h.shows("GKYMDS"), "24/01/01");
  EXPECT_EQ(h.shows("GKYMDE"), "24/12/31");
  EXPECT_EQ(h.shows("GNENGO1"), "");                      // western dates: no era's name
  for (const char* c : {"GKRSY1", "GKSHJ3", "GSGAK6", "PF6"}) EXPECT_FALSE(h.control(c).enabled()) << c;
  EXPECT_TRUE(h.control("GSLC").has_focus());
  h.key("F1");
  ASSERT_EQ(h.host().help_shown().size(), 1u);
  EXPECT_EQ(h.host().help_shown()[0].topic, 1220000);
  h.key("F12");
  EXPECT_FALSE(h.is_open("HRB220"));
}

// The screen opened alone, one open, read or lock of the control file, the account master, the
// management file or the company master failing (an I/O error) at each position: it opens, or
// closes having told why, naming the file.  Before, an account master that did not open (as the
// new year leaves it until the restart) ended the screen with no window and no box.
TEST(NewYearScreen, AFileThatFailsAsTheScreenOpensIsToldByName) {
  hrb::testing::Harness h;
  seed();
  const fixture::KeptData company;
  fixture::expect_opening_tells(h, company, [&] { h.open("HRB220.DLL", "HRB220"); }, "HRB220",
                                {{"S0000CMK.DAT", "コントロールファイル"},
                                 {"D0001KM.DAT", "科目マスタ"},
                                 {"S0000CMS.DAT", "管理ファイル"},
                                 {"D0001JM.DAT", "事業所マスタ"}});
}

TEST(NewYearScreen, ABlockedFixedAssetMasterShowsTheInstructionsAndTheirOkEndsTheScreen) {
  hrb::testing::Harness h;
  seed();
  fixture::write_file<DKS::Rec>(DKS::decl(), "DKS ", {});
  files::inject_fault(fixture::path_of("DKS "), files::Op::Open, 1, files::status::kLocked);
  open_screen(h);
  ASSERT_TRUE(h.is_open("HRB220A"));
  EXPECT_EQ(text::rtrim(h.control("HRB220", "GJNM").text()), "");   // the opening ended there
  EXPECT_EQ(text::rtrim(h.control("HRB220A", "LABEL30").text()),
            sj("間違って違うファイルを削除してしまうと戻せませんので、注意して操作してください。"));
  h.click("PUSH1");
  EXPECT_FALSE(h.is_open("HRB220A"));
  EXPECT_FALSE(h.is_open("HRB220"));
}

// An entry killed as its commit happened leaves the journal and the account master each a hot
// journal, which the user may not write: the start kept them (and the account master does not
// open).  The screen says so before anything is asked, naming both journals as the start does,
// and closes with every file as it was; with the journals mended and rolled back at the next
// start, it opens as ever.
TEST(NewYearScreen, ACompanyWhoseJournalsTheStartKeptIsToldAndNotRolledOn) {
  hrb::testing::Harness h;
  seed();
  open_screen(h);   // the module loaded before the screen opens as another user
  h.key("F12");
  const std::vector<fs::path> kept = fixture::killed_entry({.slip = 10, .date = 20240416, .debit = 101000, .credit = 501000, .amount = 700});
  const auto before = files_of(h, 1);
  const std::optional<std::string> told = files::testing::as_a_user(h.path("."), [&] {
    h.answer(IdOK);   // the refusal
    if (h.open("HRB220.DLL", "HRB220") < 0) return std::string("not opened");
    return h.last_box_text() + (h.is_open("HRB220") ? " (open)" : " (closed)");
  });
  fixture::writable(kept);
  ASSERT_TRUE(told.has_value());
  EXPECT_EQ(*told, "前回、更新の途中で終了したファイルを更新前に戻せないため、年度更新を行いません。\r"
                   "D0001KM.DAT-journalに書き込めません。 ｺｰﾄﾞ=37\rD0001MT.DAT-journalに書き込めません。 ｺｰﾄﾞ=37\r"
                   "更新前に戻すための記録は残してあります。ファイルを元に戻すか、読み書きができるようにしてから、起動し直してください。"
                   " (closed)");
  EXPECT_TRUE(files_of(h, 1) == before) << "a file of the company changed";
  common::FileIds ids;
  settle_new_companies(ids);
  open_screen(h);
  EXPECT_TRUE(h.is_open("HRB220"));
  EXPECT_EQ(h.shows("GJNM"), "山田商店");
}

TEST(NewYearScreen, AnswersOutsideTheirChoicesKeepTheFocus) {
  hrb::testing::Harness h;
  seed();
  open_screen(h);
  h.type("GSLC", "4");
  h.key("Enter");
  EXPECT_TRUE(h.control("GSLC").has_focus());
  h.type("GSLC", "2");
  h.key("Enter");
  h.type("3");
  h.key("Enter");
  EXPECT_TRUE(h.control("RKKBN").has_focus());
  h.type("RKKBN", "1");
  h.key("Enter");
  h.type("0");
  h.key("Enter");
  EXPECT_TRUE(h.control("GRKBN").has_focus());
  EXPECT_FALSE(h.control("PF6").enabled());
}

TEST(NewYearScreen, SaveFirstOpensTheSaveScreenAndItsClosingBlanksTheAnswer) {
  hrb::testing::Harness h;
  seed();
  open_screen(h);
  h.type("GSLC", "3");
  h.key("Enter");
  ASSERT_TRUE(h.is_open("HRB250"));
  EXPECT_FALSE(h.screen("HRB220").self().enabled());
  h.frame_close("HRB250");
  EXPECT_TRUE(h.screen("HRB220").self().enabled());
  EXPECT_EQ(h.shows("GSLC"), "");
  EXPECT_TRUE(h.control("GSLC").has_focus());
}

// ---------------------------------------------------------------- profit and lines

TEST(NewYearProfit, AnIndividualsProfitAndDrawingsFillTheFirstLines) {
  hrb::testing::Harness h;
  seed();
  open_screen(h);
  answer_questions(h);
  EXPECT_EQ(h.shows("GSMSG"), "当期利益");
  EXPECT_EQ(h.shows("GSONEKI"), "700,000");
  EXPECT_EQ(h.shows("GKRNM1"), "当期利益");
  EXPECT_EQ(h.shows("GKSSY1"), "407");
  EXPECT_EQ(h.shows("GKSNM1"), "元入金");
  EXPECT_EQ(h.shows("GSGAK1"), "700,000");
  EXPECT_FALSE(h.control("GKRSY1").enabled());
  // The drawings (a debit balance) are credited on line 2 against the capital; line 3 is blank.
  EXPECT_EQ(h.shows("GKRSY2"), "407");
  EXPECT_EQ(h.shows("GKSSY2"), "412");
  EXPECT_EQ(h.shows("GSGAK2"), "50,000");
  EXPECT_FALSE(h.control("GKSSY2").enabled());
  EXPECT_EQ(h.shows("GKRNM3"), "");
  EXPECT_TRUE(h.control("GKRSY3").enabled());
  EXPECT_TRUE(h.control("GSGAK1").has_focus());
  EXPECT_TRUE(h.control("PF6").enabled());
  EXPECT_FALSE(h.control("GBSSONEKI").visible());
}

TEST(NewYearProfit, ACorporationsLossIsDebitedToItsRetainedEarnings) {
  hrb::testing::Harness h;
  seed(1, 500000, true);
  open_screen(h);
  answer_questions(h);
  EXPECT_EQ(h.shows("GSMSG"), "当期損失");
  EXPECT_EQ(h.shows("GSONEKI"), "200,000");
  EXPECT_EQ(h.shows("GKRSY1"), "414");
  EXPECT_EQ(h.shows("GKSNM1"), "当期損失");
  EXPECT_FALSE(h.control("GKSSY1").enabled());
  EXPECT_EQ(h.shows("GKRSY2"), "");                      // a corporation gets line 1 only
  EXPECT_TRUE(h.control("GKRSY1").has_focus());
}

// Profits that disagree over a company whole by the recovery's rules: its books apart from its
// journal (cash's totals 100,000 above its postings), which no judgement of one file sees.
TEST(NewYearProfit, DisagreeingProfitsAreShownAndTheSecondEnterGoesOn) {
  hrb::testing::Harness h;
  seed();
  DKM::Rec cash = *fixture::account(101, 0);
  cash.set(DKM::KM_TTKR.at(4), cash.get_int(DKM::KM_TTKR.at(4)) + 100000);
  fixture::put_account(cash);
  open_screen(h);
  h.answer(IdOK);
  answer_questions(h);
  EXPECT_EQ(h.last_box_text(), "ＢＳとＰＬの当期損益が一致しません！");
  EXPECT_TRUE(h.control("GBSSONEKI").visible());
  EXPECT_EQ(h.shows("GBSSONEKI"), "800,000");
  EXPECT_EQ(h.shows("GPLSONEKI"), "700,000");
  EXPECT_EQ(h.shows("ITEM5"), "ＢＳとＰＬの当期損益が一致しません！");
  EXPECT_EQ(h.shows("GSGAK1"), "800,000");                // filled from the balance sheet
  EXPECT_FALSE(h.control("PF6").enabled());
  EXPECT_TRUE(h.control("GSLC").has_focus());
  h.focus("GRKBN");
  h.key("Enter");
  EXPECT_TRUE(h.control("PF6").enabled());
}

TEST(NewYearProfit, LineCodesAreLookedUpAndOnlyCapitalAccountsTaken) {
  hrb::testing::Harness h;
  seed();
  open_screen(h);
  answer_questions(h);
  struct Case {
    const char* code;
    const char* box;     // "" none
    const char* focus;
  } cases[] = {
      {"999", "科目コードが違います！", "GKRSY4"},
      {"501", "科目コードの指定が違います", "GKRSY4"},
      {"412", "", "GKRHJ4"},                              // a main account with sub-accounts
      {"415", "", "GSGAK4"},
  };
  for (const Case& c : cases) {
    if (*c.box) h.answer(IdOK);
    h.type("GKRSY4", c.code);
    h.key("Enter");
    if (*c.box) {
      EXPECT_EQ(h.last_box_text(), c.box) << c.code;
    }
    EXPECT_TRUE(h.control(c.focus).has_focus()) << c.code;
  }
  EXPECT_EQ(h.shows("GKRNM4"), "別途積立金");
  h.type("GSGAK4", "1000");
  h.key("Enter");
  EXPECT_TRUE(h.control("GKSSY4").has_focus());
  h.type("0");                                           // no credit account: the line ends
  h.key("Enter");
  EXPECT_TRUE(h.control("GKRSY5").has_focus());
}

// Zero codes and sub-account codes, one Enter after another: a zero debit code empties the debit
// side of lines 2 to 6 and moves on to the credit code; a debit sub-account code that names no
// account sends the focus back to the line's main code; the credit sub-account codes of lines 2 to
// 6 look nothing up and move on (the update's check refuses a wrong one).
TEST(NewYearProfit, ZeroAndSubAccountCodesMoveAsTheLinesSay) {
  hrb::testing::Harness h;
  seed();
  open_screen(h);
  answer_questions(h);
  struct Step {
    const char* field;
    const char* typed;
    const char* box;     // "" none
    const char* focus;
  } steps[] = {
      {"GKRSY4", "412", "", "GKRHJ4"},
      {"GKRHJ4", "999", "科目コードが違います！", "GKRSY4"},
      {"GKRSY4", "412", "", "GKRHJ4"},
      {"GKRHJ4", "1", "", "GSGAK4"},
      {"GKRSY4", "0", "", "GKSSY4"},
      {"GKSSY4", "412", "", "GKSHJ4"},
      {"GKSHJ4", "999", "", "GKRSY5"},
      {"GKSHJ6", "999", "", "GSGAK1"},
  };
  for (const Step& st : steps) {
    SCOPED_TRACE(std::string(st.field) + " " + st.typed);
    const std::size_t boxes = h.boxes().size();
    if (*st.box) h.answer(IdOK);
    h.type(st.field, st.typed);
    h.key("Enter");
    EXPECT_EQ(h.boxes().size(), boxes + (*st.box ? 1 : 0));
    if (*st.box) {
      EXPECT_EQ(h.last_box_text(), st.box);
    }
    EXPECT_TRUE(h.control(st.focus).has_focus());
  }
  // The zero debit code emptied its side: the name, the code, the sub-account code.
  EXPECT_EQ(h.shows("GKRNM4"), "");
  EXPECT_EQ(h.shows("GKRHJ4"), "");
}

// ---------------------------------------------------------------- F6

TEST(NewYearUpdate, AWrongTotalStopsBeforeAnythingIsWritten) {
  hrb::testing::Harness h;
  seed();
  const auto before = files_of(h, 1);
  open_screen(h);
  answer_questions(h);
  // Capital into a reserve (both credit-side accounts) keeps the total; line 1 made smaller does not.
  h.type("GKRSY4", "407");
  h.key("Enter");
  h.type("200000");
  h.key("Enter");
  h.type("415");
  h.key("Enter");
  h.type("GSGAK1", "600000");
  h.key("Enter");
  h.answer(IdYes);
  h.answer(IdOK);
  h.key("F6");
  EXPECT_EQ(h.last_box_text(), "損益額と利益処分額が合いません");
  EXPECT_TRUE(h.screen("HRB220").self().enabled());
  EXPECT_EQ(files_of(h, 1), before);
  EXPECT_FALSE(fixture::list_entry(2));
}

// The seeded company of 2025-02-20 damaged by `damage`, the screen opened over it (its first box
// answered); its files as they were before the screen opened.  The box comes over the screen
// drawn (the company's name shown, the first answer to give), before any figure of its own.
std::map<std::string, std::string> opened_damaged(hrb::testing::Harness& h, const std::function<void()>& damage) {
  h.set_date(2025, 2, 20);
  seed();
  damage();
  auto before = files_of(h, 1);
  const int drawn = h.host().repaints();
  h.answer(IdOK, [&h, drawn] {   // told as the screen opens
    EXPECT_EQ(h.host().repaints(), drawn + 1);
    EXPECT_EQ(h.shows("GJNM"), "山田商店");
    EXPECT_TRUE(h.control("GSLC").has_focus());
    EXPECT_EQ(h.shows("GSONEKI"), "");
  });
  open_screen(h);
  return before;
}

// F6 and its question answered Yes over a company that is not whole: refused as `told`, the
// screen as F6 found it (F6 on), nothing written, no copy listed.
void expect_refused_at_f6(hrb::testing::Harness& h, const std::map<std::string, std::string>& before, const std::string& told) {
  h.answer(IdYes);   // 年度更新を開始しますか
  h.answer(IdOK);    // the refusal
  h.key("F6");
  EXPECT_EQ(h.last_box_text(), told);
  EXPECT_TRUE(h.is_open("HRB220"));
  EXPECT_TRUE(h.control("PF6").enabled());
  EXPECT_EQ(files_of(h, 1), before);
  EXPECT_FALSE(fixture::list_entry(2));
}

// A company that is not whole by the recovery's rules is not rolled on: a posting that does not
// decode, an account or a fixed asset a rebuild set aside and not back, an opening balance that
// does not decode, a closing date out of its place, a pair whose postings disagree, a record of a
// file the recovery does not rebuild under another key than its own, a list entry not whole.  The
// screen tells what is not whole and what to do as it opens, and F6 (the update's own judgement)
// the same, writing nothing.  A line that gives its own remedy stands alone; the remedy of the
// whole (⑧, or a saved set) follows only a line that gives none.  (Before, the new year ran over
// them, said "年度更新は正常終了しました。", carried half of a next-year slip and dropped the asset;
// then F6 alone told them, after the line's own remedy a second one in another order.)
TEST(NewYearUpdate, ACompanyThatIsNotWholeIsNotRolledOn) {
  const auto rebuilt = [](std::string_view fid) {
    common::FileIds ids;
    const files::RebuildReport r = files::rebuild_keyed_file(ids.fget_prc(fid), ".\\DATA\\ERROR-FL.DAT");
    ASSERT_EQ(r.result, files::rebuild_result::kDoneWithErrors);
  };
  constexpr const char* kRecover = "\r\rデータメニューの「⑧ 残高再集計」を行い、その案内に従って直してから、もう一度行ってください。";
  struct Case {
    const char* what;
    std::function<void()> damage;
    const char* line;
    const char* remedy = kRecover;   // the list's line gives its own
  };
  const Case cases[] = {
      {"a posting that does not decode", [] { fixture::garble_record("DMT ", "100009000", DMT::MT_AMOUNT.off, "\xFF\xFF"); },
       "元帳データに読めない仕訳があります。伝票番号 9"},
      {"an account set aside",
       [&] {
         fixture::cut_record("DKM ", "415000", 100);
         rebuilt("DKM ");
       },
       "科目マスタの読めなかったレコード（415-000）が、退避したままです。設定メニューの「④ 科目台帳」で科目を登録し直し、"
       "期首残高があった科目は「⑤ 科目開始残高」で入力し直してから、もう一度「⑧ 残高再集計」を行ってください。",
       ""},
      {"a fixed asset set aside",
       [&] {
         fixture::write_file(DKT::decl(), "DKT ", fixture::asset_table({203}));
         fixture::write_file(DKS::decl(), "DKS ", std::vector<DKS::Rec>{fixture::asset(203, 1, 100000), fixture::asset(203, 2, 5000)});
         fixture::cut_record("DKS ", "2030002", 100);
         rebuilt("DKS ");
       },
       "固定資産マスタの読めなかったレコード（203-0002）が、退避したままです。決算メニューの「③ 減価償却入力」で入力し直してください。",
       ""},
      // Both stop the aggregation; carried, the next year's first ⑧ would refuse them there.
      {"a closing date out of its place", [] { fixture::garble_record("DJM ", "1", DJM::JM_SYMD.off + 2 * 8 + 4, "9"); },
       "事業所マスタの会計期間の日付（第3期間の末日）が正しくありません。設定メニューの「③ 事業所情報」で会計期間を確かめてください。",
       ""},
      {"a pair whose two postings disagree", [] { fixture::garble_record("DMT ", "100009000", DMT::MT_AMOUNT.off + 4, "\x12"); },
       "元帳データに、借方と貸方の合わない仕訳があります。伝票番号 9"},
      // Read as 0, it would be carried into the next year's opening balances.
      {"an opening balance that does not decode", [] { fixture::garble_record("DKM ", "201000", DKM::KM_KSZS.off + 2, "\xAB"); },
       "科目マスタに、期首残高が読めない科目（201-000）があります。設定メニューの「⑤ 科目開始残高」で期首残高を入力し直してください。",
       ""},
      // A file the recovery does not rebuild: only a saved set mends it.
      {"a statement record under another key than its own",
       [] {
         DKA::Rec cover;
         cover.initialize();
         cover.set(DKA::KA_KEY, 1);
         fixture::write_file<DKA::Rec>(DKA::decl(), "DKA ", {cover});
         fixture::garble_record("DKA ", "1", DKA::KA_KEY.off, "2");
       },
       "青色申告決算データに、保存されたキーと中身の合わないレコードがあります。",
       "\r\r保存したデータがあるときは、データメニューの「② 事業所登録」で登録し直してください。"},
      // The new year writes the list (its copy's entry): an entry the list keeps under another
      // number than its bytes give is the company's that cannot be chosen.
      {"the company's list entry under another number than its bytes give",
       [] { fixture::garble_record("SLS ", "0001", SLS::LS_FLNO.off + 3, "7"); },
       "登録リストファイル（S0000LS.DAT）の次の事業所の記録が正しくないため、この事業所は選択も削除もできません。\rｺｰﾄﾞ 101 山田商店\r"
       "データメニューの「① 事業所選択・削除」で、登録リストを「再作成」してください。",
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    hrb::testing::Harness h;
    const auto before = opened_damaged(h, c.damage);
    const std::string refusal = std::string("事業所のデータに復旧できていないところがあるため、年度更新を行いません。\r") + c.line + c.remedy;
    EXPECT_EQ(h.last_box_text(), refusal);
    EXPECT_TRUE(h.is_open("HRB220"));
    answer_questions(h);
    expect_refused_at_f6(h, before, refusal);
  }
}

// The judgement of a company whose master the disk fails to read (a closing date out of its place
// there): a failure of the master's read, never a company judged whole without its periods.
// (Before, the failed read was taken for no master to judge, and the recovered files' own read of
// it went through: whole.)
TEST(NewYearUpdate, AMasterTheDiskFailsToReadIsNoCompanyJudgedWhole) {
  hrb::testing::Harness h;
  seed();
  fixture::garble_record("DJM ", "1", DJM::JM_SYMD.off + 2 * 8 + 4, "9");
  common::FileIds ids;
  files::inject_fault(fixture::path_of("DJM "), files::Op::Read, 1, files::status::kIoError);
  const recovery::NotWhole w = recovery::not_whole(ids);
  files::clear_faults();
  EXPECT_EQ(w.failed, files::status::kIoError);
  EXPECT_EQ(w.failed_fid, "DJM ");
  EXPECT_FALSE(w.whole());
}

// The case the profits' difference used to stand for: 現金 with its opening balance set aside by
// a rebuild, its opening balance damaged so that it does not decode, or one that leaves the
// openings' debits and credits apart.  The screen says what and what to do as it opens, and that
// box stands for the difference: the profits shown apart bring no box of their own, neither the
// one that says only that they differ (all a user was told before; an opening balance that did
// not decode named nothing) nor the opening's again (it was shown twice).  F6, the run the user
// asks for, tells it once more as the update refuses, nothing written.
TEST(NewYearUpdate, WhatIsNotWholeIsToldInPlaceOfTheProfitsDifference) {
  struct Case {
    const char* what;
    std::function<void()> damage;
    const char* names;
  };
  const Case cases[] = {
      {"an account with its opening balance set aside",
       [] {
         fixture::cut_record("DKM ", "101000", 100);
         common::FileIds ids;
         ASSERT_EQ(files::rebuild_keyed_file(ids.fget_prc("DKM "), ".\\DATA\\ERROR-FL.DAT").result, files::rebuild_result::kDoneWithErrors);
       },
       "（101-000）"},
      {"an opening balance that does not decode", [] { fixture::garble_record("DKM ", "101000", DKM::KM_KSZR.off + 2, "\xAB"); },
       "期首残高が読めない科目（101-000）"},
      {"opening balances apart",
       [] {
         DKM::Rec cash = *fixture::account(101, 0);
         cash.set(DKM::KM_KSZR, 600000);
         fixture::put_account(cash);
       },
       "科目開始残高の借方の合計 600,000 と貸方の合計 500,000 が合いません"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    hrb::testing::Harness h;
    const auto before = opened_damaged(h, c.damage);
    const std::string told = h.last_box_text();
    EXPECT_THAT(told, ::testing::StartsWith("事業所のデータに復旧できていないところがあるため、年度更新を行いません。\r"));
    EXPECT_THAT(told, ::testing::HasSubstr(c.names));
    EXPECT_THAT(told, ::testing::HasSubstr("「⑤ 科目開始残高」"));
    ASSERT_EQ(h.boxes().size(), 1u);
    answer_questions(h);
    ASSERT_NE(h.shows("GBSSONEKI"), h.shows("GPLSONEKI"));   // the profits differ, as shown
    EXPECT_FALSE(h.control("PF6").enabled());
    h.focus("GRKBN");
    h.key("Enter");
    ASSERT_TRUE(h.control("PF6").enabled());
    EXPECT_EQ(h.boxes().size(), 1u) << h.last_box_text();   // the opening's box only
    for (const form::TraceEntry* b : h.boxes()) EXPECT_EQ(b->text.find(sj("ＢＳとＰＬの当期損益が一致しません！")), std::string::npos);
    expect_refused_at_f6(h, before, told);
  }
}

TEST(NewYearUpdate, KeptYearBecomesACopyAndTheCompanyOpensItsNextYear) {
  hrb::testing::Harness h;
  // The closing-journal marker and the special-deduction limit are files of the company too: the
  // copy takes them as they are.
  const auto before = ready_to_roll_on(h, [&] {
    DKSJ::Rec marker;
    marker.initialize();
    marker.set(DKSJ::KJ_KEY, 1);
    marker.set(DKSJ::KJ_SWNO, 4);
    marker.set(DKSJ::KJ_SWDT, 20241299);
    fixture::write_file<DKSJ::Rec>(DKSJ::decl(), "DKSJ", {marker});
    std::string ex = host(fixture::path_of("DEX "));
    h.put_bytes(std::string(text::rtrim(ex)), "055000{" + std::string(11, '\0') + "\r\n");
  });
  ASSERT_NE(before.at("DKSJ"), "-");
  ASSERT_NE(before.at("DEX "), "-");
  h.answer(IdYes);                                       // 年度更新を開始しますか
  h.answer(IdOK);                                        // 正常終了
  h.key("F6");
  EXPECT_EQ(h.last_box_text(), "年度更新は正常終了しました。");
  EXPECT_FALSE(h.is_open("HRB220"));

  // The copy: the closing year byte for byte, listed under the next number.
  EXPECT_EQ(files_of(h, 2), before);
  const SLS::Rec copy = *fixture::list_entry(2);
  EXPECT_EQ(copy.get_int(SLS::LS_DELKB), 0);
  EXPECT_EQ(copy.get_int(SLS::LS_KSYMD), 20240101);
  EXPECT_EQ(copy.get_int(SLS::LS_SAISYUBI), 20250220);
  EXPECT_EQ(fixture::current_company(), 1);

  // Accounts: the closing balances with the appropriation applied, profit and loss at zero.
  EXPECT_EQ(opening(101), 1150000);
  EXPECT_EQ(opening(407), -1150000);                     // 500,000 + 700,000 − the drawings
  EXPECT_EQ(opening(412), 0);
  EXPECT_EQ(opening(412, 1), 0);
  EXPECT_EQ(opening(501), 0);
  EXPECT_EQ(opening(701), 0);
  std::int64_t dr = 0, cr = 0;
  for (const DKM::Rec& r : fixture::accounts())
    if (r.get_int(DKM::KM_HJCD) == 0) dr += r.get_int(DKM::KM_KSZR), cr += r.get_int(DKM::KM_KSZS);
  EXPECT_EQ(dr, cr);
  // The comparison year is the closing year without the appropriation.
  const DKM::Rec capital = *fixture::account(407, 0);
  EXPECT_EQ(capital.get_int(DKM::KM_ZSKS.at(1)), 500000);
  EXPECT_EQ(capital.get_int(DKM::KM_ZZKS(1, 14)), 0);

  // The journal: the two slips after the year end, numbered 1 and 2 in their old order, the
  // totals of their periods those of the new year's first periods.
  const auto postings = fixture::postings();
  ASSERT_EQ(postings.size(), 4u);
  std::map<std::int64_t, std::int64_t> slip_of_date;
  for (const DMT::Rec& p : postings) {
    slip_of_date[p.get_int(DMT::MT_SWDT)] = p.get_int(DMT::MT_SWNO);
    EXPECT_EQ(p.get_int(DMT::MT_YKFLG), 0);
  }
  EXPECT_EQ(slip_of_date[20250205], 1);
  EXPECT_EQ(slip_of_date[20250110], 2);
  EXPECT_EQ(fixture::sticky_note(2), "年明けの売上");
  EXPECT_FALSE(fixture::sticky_note(9));
  EXPECT_THAT(fixture::totals_mismatches(), IsEmpty());

  // The company master one year on.
  const DJM::Rec jm = fixture::company_master();
  EXPECT_EQ(jm.get_int(DJM::JM_KYMD), 20250101);
  EXPECT_EQ(jm.get_int(DJM::JM_SYMD.at(2)), 20250228);
  EXPECT_EQ(jm.get_int(DJM::JM_SYMD.at(13)), 20251231);
  EXPECT_EQ(jm.get_int(DJM::JM_SYMD.at(14)), 20251299);
  EXPECT_EQ(jm.get_int(DJM::JM_KESSANKI), 8);
  EXPECT_EQ(jm.get_int(DJM::JM_HZKB), 0);
  EXPECT_EQ(jm.get_int(DJM::JM_HZDT), 0);
  EXPECT_EQ(jm.get_int(DJM::JM_SWNO), 2);
  EXPECT_EQ(fixture::list_entry(1)->get_int(SLS::LS_KSYMD), 20250101);
  EXPECT_EQ(fixture::list_entry(1)->get_int(SLS::LS_SAISYUBI), 20250220);
  EXPECT_EQ(fixture::list_entry(1)->get_int(SLS::LS_HZKB), 0);
  for (const auto& e : fs::directory_iterator(h.path("DATA"))) {
    EXPECT_NE(e.path().extension(), ".NEW");
    EXPECT_NE(e.path().extension(), ".CMT");
  }
}

// F6 while another program holds the company as a save holds it, past the wait: told once as the
// file in use (the first the staging copy waits for), with the update's closing line and the line
// that it can be made again; nothing is copied, moved or listed, the screen stays as F6 found it,
// and once the other program is done the same F6 rolls the company on.  (Before, "この事業所は他の
// プログラムが使用中です。年度更新を中止します。", naming no file and not that the update can be made
// again; then the screen kept "年度更新前データ複写中" with F6 grey, the answers to be given again.)
TEST(NewYearUpdate, ACompanyHeldByAnotherProgramIsToldAsTheFileInUseAndRollsOnAfter) {
  hrb::testing::Harness h;
  const auto before = ready_to_roll_on(h);
  const std::string shown = h.shows("GSYORIMSG");
  const form::Control* focused = h.screen("HRB220").focus();
  ASSERT_TRUE(h.control("PF6").enabled());
  {
    fixture::HeldCompany save;
    ASSERT_TRUE(save.holds());
    files::set_busy_wait(100);
    h.answer(IdYes);   // 年度更新を開始しますか
    h.answer(IdOK);    // the box that tells it
    h.key("F6");
    files::set_busy_wait(0);
    ASSERT_EQ(h.boxes().size(), 2u);
    EXPECT_EQ(h.last_box_text(), "付箋データは他のプログラムが使用中です。 ｺｰﾄﾞ=93\r\r年度更新を中止します。\r"
                                 "他のプログラムの処理が終わってから、もう一度行ってください。");
  }
  EXPECT_TRUE(files_of(h, 1) == before) << "a file of the company changed";
  EXPECT_TRUE(!fixture::list_entry(2) || fixture::list_entry(2)->get_int(SLS::LS_DELKB) == 1);
  ASSERT_TRUE(h.is_open("HRB220"));
  // The screen as F6 found it: its progress line, the answers, the focus and F6 itself, which
  // runs the update again as it stands.
  EXPECT_EQ(h.shows("GSYORIMSG"), shown);
  EXPECT_TRUE(h.control("PF6").enabled());
  EXPECT_EQ(h.screen("HRB220").focus(), focused);
  h.answer(IdYes);
  h.answer(IdOK);
  h.key("F6");
  EXPECT_EQ(h.last_box_text(), "年度更新は正常終了しました。");
  EXPECT_EQ(files_of(h, 2), before);
  EXPECT_EQ(opening(101), 1150000);
}

// Another program at the company's menu (naming and holding the company) as F6 keeps the closing
// year: the update waits for it as every commit of the company waits, asking after a moment, and
// goes on once the other program has let the company go.  (Before, the kept year's number was
// taken first, and the company's lock, numbered below it, was tried once: the update was refused
// at once, without the question.)
TEST(NewYearUpdate, AnotherProgramAtTheCompanysMenuIsWaitedForAlsoWhenTheYearIsKept) {
  hrb::testing::Harness h;
  const auto before = ready_to_roll_on(h);
  watch_commits();
  common::FileIds ids;
  const fs::path master = files::map_name(ids.path("DJM ")).path;
  files::testing::ChildHolding menu([&] {
    static files::GroupHold hold;
    return hold.take(master).ok() && hold.held();
  });
  ASSERT_TRUE(menu.holds());
  int asked = 0;
  files::set_group_wait_question([&](bool commit) {
    EXPECT_TRUE(commit);
    ++asked;
    menu.end();   // the other program names another company, or ends
    return true;
  });
  h.answer(IdYes);   // 年度更新を開始しますか
  h.answer(IdOK);
  h.key("F6");
  files::set_group_wait_question({});
  files::clear_group_rule();
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(h.last_box_text(), "年度更新は正常終了しました。");
  EXPECT_EQ(files_of(h, 2), before);
  EXPECT_EQ(opening(101), 1150000);
}

// A current company the registration list does not hold: the update stops with the list's read
// error, nothing copied or moved.
TEST(NewYearUpdate, ACompanyTheListDoesNotHoldIsNotRolledOn) {
  hrb::testing::Harness h;
  const auto before = ready_to_roll_on(h);
  fixture::write_records(SLS::decl(), "DATA\\S0000LS.DAT", std::vector<SLS::Rec>{});
  h.answer(IdYes);
  h.answer(IdOK);
  h.key("F6");
  EXPECT_EQ(h.last_box_text(), "登録リストファイル読込エラー");
  EXPECT_TRUE(files_of(h, 1) == before) << "a file of the company changed";
  EXPECT_FALSE(fixture::list_entry(2));
  EXPECT_TRUE(h.is_open("HRB220"));
}

TEST(NewYearUpdate, ErasedYearLeavesNoCopy) {
  hrb::testing::Harness h;
  seed(1, 500000, true);
  open_screen(h);
  answer_questions(h, "2");
  h.answer(IdYes);
  h.answer(IdOK);
  h.key("F6");
  EXPECT_EQ(h.last_box_text(), "年度更新は正常終了しました。");
  EXPECT_FALSE(fixture::list_entry(2));
  EXPECT_EQ(opening(414), 200000);                       // the loss debited
  EXPECT_EQ(opening(101), 250000);
}

TEST(NewYearUpdate, ACopyOfThisYearAlreadyListedIsAskedAboutAndNoChangesNothing) {
  hrb::testing::Harness h;
  const DJM::Rec jm = seed();
  SLS::Rec own = *fixture::list_entry(1), earlier = blank_entry(2);
  copy_master_fields(own, jm);                           // the company itself is no copy
  copy_master_fields(earlier, jm);
  fixture::write_records<SLS::Rec>(SLS::decl(), "DATA\\S0000LS.DAT", {own, earlier});
  const auto before = files_of(h, 1);
  open_screen(h);
  answer_questions(h);
  h.answer(IdYes);
  h.answer(IdNo);
  h.key("F6");
  EXPECT_EQ(h.last_box_text(), "この年度の事業所はすでに登録されていますが、もう一つ残しますか？");
  EXPECT_EQ(files_of(h, 1), before);
  EXPECT_FALSE(fixture::list_entry(3));
  EXPECT_TRUE(h.control("GSLC").has_focus());
}

TEST(NewYearUpdate, TheNextYearAlreadyListedIsAskedAbout) {
  hrb::testing::Harness h;
  const DJM::Rec jm = seed();
  DJM::Rec next = jm;
  next.set(DJM::JM_KYMD, 20250101);
  SLS::Rec own = *fixture::list_entry(1), later = blank_entry(2), other = blank_entry(3);
  copy_master_fields(later, next);
  copy_master_fields(other, next);
  other.set(SLS::LS_NAME, sj("山田商店２"));
  fixture::write_records<SLS::Rec>(SLS::decl(), "DATA\\S0000LS.DAT", {own, other});
  common::FileIds ids;
  EXPECT_FALSE(*registered_like(ids, jm, 20250101));     // one character of the name differs
  fixture::write_records<SLS::Rec>(SLS::decl(), "DATA\\S0000LS.DAT", {own, later});
  EXPECT_TRUE(*registered_like(ids, jm, 20250101));
  open_screen(h);
  answer_questions(h, "2");
  h.answer(IdYes);
  h.answer(IdNo);
  h.key("F6");
  EXPECT_EQ(h.last_box_text(), "新年度はすでに登録されていますが、このまま続行しますか？");
  EXPECT_EQ(fixture::company_master().get_int(DJM::JM_KYMD), 20240101);
}

TEST(NewYearUpdate, ABalanceBeyondElevenDigitsStopsWithTheAccountNamed) {
  hrb::testing::Harness h;
  seed();
  DKM::Rec cash = *fixture::account(101, 0), capital = *fixture::account(407, 0);
  cash.set(DKM::KM_KSZR, 99999999999);
  cash.set(DKM::KM_TTKR.at(14), 1);
  fixture::put_account(cash);
  capital.set(DKM::KM_KSZS, 99999999999);   // the opening balances balanced: the company whole
  fixture::put_account(capital);
  const auto before = files_of(h, 1);
  YearRequest q;
  q.keep = true;
  q.today = 20250220;
  q.shown = figures_now();
  common::FileIds ids;
  const YearOutcome r = YearUpdate(ids, {}).run(q);
  EXPECT_FALSE(r.ok);
  EXPECT_THAT(fixture::utf8(r.message), ::testing::HasSubstr("101000"));
  EXPECT_EQ(files_of(h, 1), before);
  EXPECT_FALSE(fixture::list_entry(2));
}

// ---------------------------------------------------------------- kill safety

// The seeded company's update on 20 February 2025, the closing year kept, its profit of 700,000
// into the capital and the drawings of 50,000 out of it.
YearRequest kept_year() {
  YearRequest q;
  q.keep = true;
  q.calendar = 2;
  q.today = 20250220;
  q.shown = figures_now();
  q.lines[0] = {.amount = 700000, .cr_main = 407};
  q.lines[1] = {.dr_main = 407, .amount = 50000, .cr_main = 412};
  return q;
}

// What the update tells of a system call that fails it, by the call: the file, the code and the
// words of its kind (a full disk as full, an input-output error as a write error), with the
// update's closing line when nothing was moved: the company then as it was, and F6 makes the year
// once the disk is sound.  Once the commit's marker is down the new year is in: a step after it
// that fails (a rename, the list) is tried once more with the rest, and the
// update is done; one that fails again is told done, with what failed and that the next start
// writes the rest, and the screen closes.  Either way the company is wholly the new year (after
// the start's settlement for the second) and never rolled on twice.  (Before, a copy that failed
// read "ディスク容量不足で続行出来ません" whatever failed; a step after the marker was told
// "年度更新を完了できませんでした。次回の起動時に完了します。" with the screen's F6 still on, while the
// company already read its new year: F6 again rolled it on a second year.)
TEST(NewYearUpdate, AFailingCallIsToldAsWhatFailed) {
  using namespace hrb::testing;
  constexpr const char* kStop = "年度更新を中止します。";
  constexpr const char* kDone = "年度更新は完了しました。";
  constexpr int kAgain = 1 << 20;   // every such call from the first on
  struct Case {
    const char* what;
    unsigned kind;
    const char* part;
    int err;
    int times;
    const char* fid;   // the file told, under its name with `ext`
    const char* ext;
    const char* words;   // nullptr: nothing told but that the update is done
    const char* last;
  };
  const Case cases[] = {
      {"the staging copy, the disk full", kWrite, "D0001KM.NEW", ENOSPC, 1, "DKM ", ".NEW", "ディスク容量不足で続行出来ません ｺｰﾄﾞ=94", kStop},
      {"the staging copy, an I/O error", kWrite, "D0001KM.NEW", EIO, 1, "DKM ", ".NEW", "科目マスタの書き込み中にエラー発生！ ｺｰﾄﾞ=95", kStop},
      {"the carried accounts' journal not synced", kSync, "D0001KM.NEW-journal", EIO, 1, "DKM ", ".NEW",
       "科目マスタの書き込み中にエラー発生！ ｺｰﾄﾞ=95", kStop},
      {"the new journal not renamed in place", kRename, "D0001MT.NEW", EIO, 1, "DMT ", ".NEW", "元帳データの書き込み中にエラー発生！ ｺｰﾄﾞ=95", kStop},
      {"a lock the system fails as the company is held for its copy", kLock, "D0001MT.DAT", EIO, kAgain, "DMT ", ".DAT",
       "元帳データの読み込み中にエラー発生！ ｺｰﾄﾞ=95", kStop},
      {"the commit's marker not synced", kSync, "D0001JM.CMT", EIO, 1, "DJM ", ".CMT", "D0001JM.CMTの書き込み中にエラー発生！ ｺｰﾄﾞ=95", kStop},
      {"a rename of the commit", kRename, "D0001KM.NEW", EIO, 1, "DKM ", ".DAT", nullptr, nullptr},
      {"the list not written at the commit", kWrite, "S0000LS.DAT", EIO, 1, "SLS ", ".DAT", nullptr, nullptr},
      {"a rename of the commit, again", kRename, "D0001KM.NEW", EIO, kAgain, "DKM ", ".DAT",
       "科目マスタの書き込み中にエラー発生！ ｺｰﾄﾞ=95", kDone},
      {"the list not written at the commit, again", kWrite, "S0000LS.DAT", ENOSPC, kAgain, "SLS ", ".DAT",
       "ディスク容量不足で続行出来ません ｺｰﾄﾞ=94", kDone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    hrb::testing::Harness h;
    const auto before = ready_to_roll_on(h);
    common::FileIds ids;
    std::string file = c.fid == std::string_view("SLS ") ? ids.path("SLS ") : ids.path_for(c.fid, 1);
    file.replace(file.size() - 4, 4, c.ext);
    h.answer(IdYes);   // 年度更新を開始しますか
    h.answer(IdOK);
    {
      const FailingCalls fault(c.kind, c.part, 1, c.err, c.times);
      h.key("F6");
      EXPECT_GE(FailCalls::failed(), 1);
    }
    if (!c.words) {
      EXPECT_EQ(h.last_box_text(), "年度更新は正常終了しました。");
      EXPECT_FALSE(h.is_open("HRB220"));
    } else if (c.last == kStop) {
      EXPECT_EQ(to_utf8(h.boxes().back()->text), file + "\r\n\r\n" + c.words + "\r\r" + c.last);
      EXPECT_TRUE(files_of(h, 1) == before) << "a file of the company changed";
      EXPECT_TRUE(!fixture::list_entry(2) || fixture::list_entry(2)->get_int(SLS::LS_DELKB) == 1);
      ASSERT_TRUE(h.is_open("HRB220"));
      h.answer(IdYes);
      h.answer(IdOK);
      h.key("F6");
      EXPECT_EQ(h.last_box_text(), "年度更新は正常終了しました。");
    } else {
      EXPECT_EQ(to_utf8(h.boxes().back()->text), std::string(kDone) + "\r\r" + file + "\r\n\r\n" + c.words + "\r\r" +
                                                      "残りの書き込みは次回の起動時に行います。プログラムを終了し、起動し直してください。");
      EXPECT_FALSE(h.is_open("HRB220"));
      settle_new_companies(ids);   // the next start
    }
    EXPECT_EQ(files_of(h, 2), before);
    EXPECT_EQ(fixture::list_entry(2)->get_int(SLS::LS_DELKB), 0);
    EXPECT_EQ(fixture::list_entry(1)->get_int(SLS::LS_KSYMD), 20250101);
    EXPECT_FALSE(fixture::list_entry(3) && fixture::list_entry(3)->get_int(SLS::LS_DELKB) == 0) << "a second copy";
    EXPECT_EQ(opening(101), 1150000);
    for (const auto& e : fs::directory_iterator(h.path("DATA"))) {
      EXPECT_NE(e.path().extension(), ".NEW");
      EXPECT_NE(e.path().extension(), ".CMT");
    }
  }
  // A lock on the new journal that the system keeps refusing past the wait: a lock held
  // elsewhere, told as the file in use, nothing moved.
  hrb::testing::Harness h;
  const auto before = ready_to_roll_on(h);
  h.answer(IdYes);
  h.answer(IdOK);
  files::set_busy_wait(100);
  {
    const FailingCalls fault(kLock, "D0001MT.NEW", 1, EAGAIN, 1 << 30);
    h.key("F6");
  }
  files::set_busy_wait(0);
  EXPECT_EQ(h.last_box_text(), "元帳データは他のプログラムが使用中です。 ｺｰﾄﾞ=93\r\r年度更新を中止します。\r"
                               "他のプログラムの処理が終わってから、もう一度行ってください。");
  EXPECT_TRUE(files_of(h, 1) == before) << "a file of the company changed";
}

class NewYearKill : public ::testing::TestWithParam<const char*> {};

// The update run in a child that ends itself at a step: the company is wholly the old year with
// no copy listed, or, once the commit has begun, wholly the new year with its copy after the
// next start's settlement.
TEST_P(NewYearKill, AKilledUpdateLeavesTheOldYearOrTheWholeNewOne) {
  hrb::testing::Harness h;
  seed();
  const auto before = files_of(h, 1);
  const std::string step = GetParam();
  const YearRequest q = kept_year();
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The third file moved in the commit, or a step of the run.
    const std::string at = step == "moved" ? std::string("company.commit#4") : "year.step:" + step;
    ::setenv("HRB_KILL_AT", at.c_str(), 1);
    common::FileIds ids;
    YearUpdate u(ids, {});
    ::_exit(u.run(q).ok ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_EQ(WEXITSTATUS(status), 9);
  common::FileIds ids;
  settle_new_companies(ids);
  if (step == std::string("moved")) {
    EXPECT_EQ(files_of(h, 2), before);
    EXPECT_EQ(fixture::list_entry(2)->get_int(SLS::LS_DELKB), 0);
    EXPECT_EQ(fixture::company_master().get_int(DJM::JM_KYMD), 20250101);
    EXPECT_EQ(opening(101), 1150000);
    EXPECT_EQ(fixture::list_entry(1)->get_int(SLS::LS_KSYMD), 20250101);
  } else {
    EXPECT_EQ(files_of(h, 1), before);
    EXPECT_TRUE(!fixture::list_entry(2) || fixture::list_entry(2)->get_int(SLS::LS_DELKB) == 1);
  }
  for (const auto& e : fs::directory_iterator(h.path("DATA"))) {
    EXPECT_NE(e.path().extension(), ".NEW");
    EXPECT_NE(e.path().extension(), ".CMT");
  }
}

INSTANTIATE_TEST_SUITE_P(Steps, NewYearKill, ::testing::Values("staged", "journal", "commit", "moved"));

// Another program's entry into the closing year (`amount` from `debit` to `credit` on 2024/12/01,
// slip `slip`; cash 5,000 against sales unless told), as an entry screen posts it: its unit's
// locks first, waiting as an entry waits.  True when it was committed.
bool another_programs_entry(std::int64_t debit = 101000, std::int64_t credit = 501000, std::int64_t amount = 5000,
                            int slip = 20) {
  common::FileIds ids;
  files::KeyedFile mt(DMT::decl()), km(DKM::decl());
  if (!mt.open(ids.path("DMT "), files::OpenMode::IO).ok() || !km.open(ids.path("DKM "), files::OpenMode::IO).ok()) return false;
  if (!journal::EntryPostings::begin_entry(mt, km).ok()) return false;
  const DJM::Rec master = fixture::company_master();
  journal::AccountTotals totals(km, master);
  journal::EntryPostings entry(mt, totals);
  const bool posted = entry
                          .write_entry({}, {fixture::posting_line(0, slip, 0, 20241201, debit, credit, amount, ""),
                                            fixture::posting_line(1, slip, 0, 20241201, credit, debit, amount, "")})
                          .ok() &&
                      files::commit_all().ok();
  return mt.close().ok() && km.close().ok() && posted;
}
// Cash 5,000 against sales.

// Another program posts into the closing year while the new year is being built from it: right
// after the staging copy, once the accounts are carried, once the master is rolled.  The entry
// waits for the update's hold of the company and, held off past its wait, is refused with
// nothing written; the new year is made from the company as it was, which the kept copy is byte
// for byte.  (Before, the entry was committed and the update went on: the new year opened with
// cash 5,000 short of the kept year's closing balance.  An entry that comes through between a
// commit of the run's work files and the locks taken again refuses the update, nothing moved:
// new_company_test's AYearCommitIsRefusedWhenAnotherProgramCommittedToTheCompanySinceItsCopy.)
TEST(NewYearUpdate, AnEntryAnotherProgramPostsMeanwhileIsNeverLostToTheNewYear) {
  for (const char* step : {"各年度の移動中", "年度越えデータ翌期繰越中", "固定資産マスタ更新処理中"}) {
    SCOPED_TRACE(step);
    hrb::testing::Harness h;
    seed();
    const auto before = files_of(h, 1);
    files::set_busy_wait(100);
    files::testing::ChildHolding other([] { return true; }, [] { return another_programs_entry(); });
    ASSERT_TRUE(other.holds());
    const YearRequest q = kept_year();
    std::optional<bool> posted;
    common::FileIds ids;
    YearUpdate u(ids, [&](std::string_view shown) {
      if (!posted && shown == sj(step)) posted = other.ask();
    });
    const YearOutcome r = u.run(q);
    other.end();
    files::set_busy_wait(0);
    ASSERT_TRUE(posted.has_value());
    EXPECT_FALSE(*posted) << "the entry came through the update's hold";
    EXPECT_TRUE(r.ok) << to_utf8(r.message);
    EXPECT_EQ(files_of(h, 2), before);
    EXPECT_EQ(opening(101), 1150000);
    EXPECT_THAT(fixture::totals_mismatches(), IsEmpty());
    for (const auto& e : fs::directory_iterator(h.path("DATA"))) {
      EXPECT_NE(e.path().extension(), ".NEW");
      EXPECT_NE(e.path().extension(), ".CMT");
    }
  }
}

// The opening balances of the company's main accounts, debit and credit.
std::pair<std::int64_t, std::int64_t> opening_sides() {
  std::int64_t dr = 0, cr = 0;
  for (const DKM::Rec& r : fixture::accounts())
    if (r.get_int(DKM::KM_HJCD) == 0) dr += r.get_int(DKM::KM_KSZR), cr += r.get_int(DKM::KM_KSZS);
  return {dr, cr};
}

constexpr const char* kFiguresChanged =
    "当期損益を計算した後に、他のプログラムが事業所のデータを更新しました。\r\r年度更新を中止します。\r"
    "当期損益と損益処分を計算し直しました。確かめて、もう一度[F6]を押して下さい。";

// A company not whole as the screen opened (the openings apart), mended by another program before
// F6 and left with profits that differ by what its books hold apart from its journal (cash's
// totals 50,000 above its postings, which no judgement sees): F6's run judges it whole, finds the
// figures changed and works them out again, and the difference is then told by its own box, the
// opening's judgement being out of date.
TEST(NewYearUpdate, ADifferenceWorkedOutAgainOverACompanyMendedSinceTheOpeningIsTold) {
  hrb::testing::Harness h;
  opened_damaged(h, [] {
    DKM::Rec cash = *fixture::account(101, 0);
    cash.set(DKM::KM_KSZR, 600000);
    fixture::put_account(cash);
  });
  answer_questions(h);
  h.focus("GRKBN");
  h.key("Enter");
  ASSERT_TRUE(h.control("PF6").enabled());
  ASSERT_EQ(h.boxes().size(), 1u);
  DKM::Rec cash = *fixture::account(101, 0);
  cash.set(DKM::KM_KSZR, 500000);
  cash.set(DKM::KM_TTKR.at(4), cash.get_int(DKM::KM_TTKR.at(4)) + 50000);
  fixture::put_account(cash);
  h.answer(IdYes);   // 年度更新を開始しますか
  h.answer(IdOK);    // the figures changed
  h.answer(IdOK);    // the difference
  h.key("F6");
  const std::vector<const form::TraceEntry*> boxes = h.boxes();
  ASSERT_EQ(boxes.size(), 4u);
  EXPECT_EQ(to_utf8(boxes[2]->text), kFiguresChanged);
  EXPECT_EQ(h.last_box_text(), "ＢＳとＰＬの当期損益が一致しません！");
  EXPECT_EQ(h.shows("GBSSONEKI"), "750,000");
  EXPECT_EQ(h.shows("GPLSONEKI"), "700,000");
  EXPECT_FALSE(fixture::list_entry(2));
}

// Another program posts into the closing year after the screen showed the profit, or while F6
// waits for that program to let the company go: F6 refuses with the company as it was, tells why,
// and works the lines again from what the company holds now; the next F6 books that, and the new
// year opens balanced with the entry in it.  The entries: cash 5,000 against sales (the profit
// 705,000); expenses of 800,000 (the profit of 700,000 a loss of 100,000: line 1 debits the
// capital, its credit side blank and off); drawings of 5,000 more (the owner's line 55,000).
// (Before, F6 booked the 700,000 shown while the carry took the balances with the entry: cash
// opened at 1,155,000 against the capital's 1,150,000, and the update said "年度更新は正常終了しま
// した。".  A profit turned into a loss kept line 1's credit code 407 on the side the loss turns
// off, and every F6 after was refused "損益額と利益処分額が合いません".)
TEST(NewYearUpdate, AProfitAnotherProgramChangedIsReadAgainNeverBookedAsShown) {
  struct Case {
    const char* what;
    bool while_waiting;
    std::int64_t debit, credit, amount;
    const char* result;   // GSMSG
    const char* profit;   // GSONEKI and GSGAK1
    const char* dr1;      // line 1's codes after the refusal
    const char* cr1;
    const char* line2;    // the owner's line's amount
    std::int64_t cash;    // the new year's opening of cash, and of the capital against it
  };
  const Case cases[] = {
      {"sales posted after the profit was shown", false, 101000, 501000, 5000, "当期利益", "705,000", "", "407", "50,000", 1155000},
      {"sales posted while F6 waits for the other program", true, 101000, 501000, 5000, "当期利益", "705,000", "", "407",
       "50,000", 1155000},
      {"expenses that turn the profit into a loss", false, 701000, 101000, 800000, "当期損失", "100,000", "407", "", "50,000",
       350000},
      {"drawings of the owner's", false, 412001, 101000, 5000, "当期利益", "700,000", "", "407", "55,000", 1145000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    hrb::testing::Harness h;
    ready_to_roll_on(h);
    ASSERT_EQ(h.shows("GSONEKI"), "700,000");
    watch_commits();
    common::FileIds ids;
    const fs::path master = files::map_name(ids.path("DJM ")).path;
    // The other program, at work on the company (its files open) until it ends.
    files::testing::ChildHolding other(
        [&] {
          static files::GroupHold hold;
          return hold.take(master).ok() && hold.held();
        },
        [&] { return another_programs_entry(c.debit, c.credit, c.amount); });
    ASSERT_TRUE(other.holds());
    int asked = 0;
    if (c.while_waiting) {
      files::set_group_wait_question([&](bool) {
        ++asked;
        EXPECT_TRUE(other.ask());   // it posts, then ends
        other.end();
        return true;
      });
    } else {
      ASSERT_TRUE(other.ask());
      other.end();
    }
    const auto shown = files_of(h, 1);
    h.answer(IdYes);   // 年度更新を開始しますか
    h.answer(IdOK);    // the refusal
    h.key("F6");
    files::set_group_wait_question({});
    EXPECT_EQ(asked, c.while_waiting ? 1 : 0);
    EXPECT_EQ(h.last_box_text(), kFiguresChanged);
    // The company as the other program left it: its entry in the closing year, nothing else.
    const auto after_entry = files_of(h, 1);
    if (!c.while_waiting) {
      EXPECT_TRUE(after_entry == shown) << "a file of the company changed";
    }
    EXPECT_EQ(fixture::account(c.debit / 1000, c.debit % 1000)->get_int(DKM::KM_TTKR.at(12)), c.amount);
    EXPECT_TRUE(!fixture::list_entry(2) || fixture::list_entry(2)->get_int(SLS::LS_DELKB) == 1);
    ASSERT_TRUE(h.is_open("HRB220"));
    EXPECT_EQ(h.shows("GSMSG"), c.result);
    EXPECT_EQ(h.shows("GSONEKI"), c.profit);
    EXPECT_EQ(h.shows("GSGAK1"), c.profit);
    EXPECT_EQ(h.shows("GKRSY1"), c.dr1);
    EXPECT_EQ(h.shows("GKSSY1"), c.cr1);
    EXPECT_EQ(h.control("GKRSY1").enabled(), *c.dr1 != 0);
    EXPECT_EQ(h.control("GKSSY1").enabled(), *c.cr1 != 0);
    EXPECT_EQ(h.shows("GSGAK2"), c.line2);
    EXPECT_TRUE(h.control("PF6").enabled());
    h.answer(IdYes);
    h.answer(IdOK);
    h.key("F6");
    files::clear_group_rule();
    EXPECT_EQ(h.last_box_text(), "年度更新は正常終了しました。");
    EXPECT_EQ(opening(101), c.cash);
    EXPECT_EQ(opening(407), -c.cash);
    const auto [dr, cr] = opening_sides();
    EXPECT_EQ(dr, cr);
    EXPECT_TRUE(files_of(h, 2) == after_entry) << "the kept year is not the company with the entry";
  }
}

// Another program posts the owner's drawings (事業主貸 5,000 against cash) after the screen showed
// the lines: the profit is the same, but the lines are made from the drawings too, so F6 refuses
// as for a changed profit and works the lines again; the next F6 books them, balanced.
TEST(NewYearUpdate, DrawingsAnotherProgramChangedAreReadAgainNeverBookedAsShown) {
  hrb::testing::Harness h;
  ready_to_roll_on(h);
  ASSERT_EQ(h.shows("GSONEKI"), "700,000");
  watch_commits();
  files::testing::ChildHolding other([] { return true; }, [] { return another_programs_entry(412001, 101000, 5000, 21); });
  ASSERT_TRUE(other.holds());
  ASSERT_TRUE(other.ask());
  other.end();
  h.answer(IdYes);   // 年度更新を開始しますか
  h.answer(IdOK);    // the refusal
  h.key("F6");
  EXPECT_EQ(h.last_box_text(), kFiguresChanged);
  EXPECT_EQ(fixture::account(412, 0)->get_int(DKM::KM_TTKR.at(12)), 5000);
  ASSERT_TRUE(h.is_open("HRB220"));
  EXPECT_EQ(h.shows("GSONEKI"), "700,000");
  h.answer(IdYes);
  h.answer(IdOK);
  h.key("F6");
  files::clear_group_rule();
  EXPECT_EQ(h.last_box_text(), "年度更新は正常終了しました。");
  const auto [dr, cr] = opening_sides();
  EXPECT_EQ(dr, cr);
}

// ---------------------------------------------------------------- fixed assets and cattle

DKS::Rec asset(int kind, int no, std::int64_t disposed = 0) {
  DKS::Rec a;
  a.initialize();
  a.set(DKS::KS_CODE, kind);
  a.set(DKS::KS_CODENO, no);
  a.set(DKS::KS_SYOKYAKUKB, 1);                          // straight line, 10 years: 0.100
  a.set(DKS::KS_TAIYONEN, 10);
  a.set(DKS::KS_SYUTOKUBI, 20200401);
  a.set(DKS::KS_NENGOKB, "@");
  a.set(DKS::KS_SYUTOKUGK, 1000000);
  a.set(DKS::KS_SRUIKEIGK, 200000);
  a.set(DKS::KS_ZTYOBOGK, 800000);
  a.set(DKS::KS_TOUKIGK, 100000);
  a.set(DKS::KS_TTYOBOGK, 700000);
  a.set(DKS::KS_TKEIHIGK, 100000);
  a.set(DKS::KS_SYOKIKAN, 12);
  a.set(DKS::KS_JIGYOWARI, no == 5 ? 0 : 80);
  a.set(DKS::KS_JOKYOBI, disposed);
  return a;
}

DGKS::Rec animal(int no, int kind, int asset_no, std::int64_t sold = 0) {
  DGKS::Rec g;
  g.initialize();
  g.set(DGKS::GKS_BCD, no);
  g.set(DGKS::GKS_SSCD, kind);
  g.set(DGKS::GKS_SSCDH, asset_no);
  g.set(DGKS::GKS_KZANGAK, 100000);
  g.set(DGKS::GKS_SALEDATE, sold);
  g.set(DGKS::GKS_FYFLG, 1);
  return g;
}

TEST(NewYearAssets, DisposedGoTheRestRollOnRenumberedAndTheCattleFollow) {
  hrb::testing::Harness h;
  seed();
  std::vector<DKT::Rec> kinds;
  for (int k : {0, 1, 2}) {
    DKT::Rec t;
    t.initialize();
    t.set(DKT::KT_KMCD, k);
    t.set(DKT::KT_SYOGEN, 95);
    kinds.push_back(t);
  }
  fixture::write_file<DKT::Rec>(DKT::decl(), "DKT ", kinds);
  fixture::write_file<DKS::Rec>(DKS::decl(), "DKS ",
                                {asset(0, 1), asset(1, 2), asset(1, 3, 20240630), asset(1, 5), asset(2, 4)});
  DGKS::Rec settings;
  settings.initialize();
  settings.set(DGKS::GKS_KEY, DGKS::kSettingsKey);
  settings.set(DGKS::GKSZ_FDMGAK, 4000);
  settings.set(DGKS::GKSZ_FDMGAKN, 5000);
  fixture::write_file<DGKS::Rec>(DGKS::decl(), "DGKS",
                                 {settings, animal(1, 1, 5), animal(2, 1, 3), animal(3, 0, 0), animal(4, 0, 0, 20241010)});
  YearRequest q;
  q.calendar = 2;
  q.renumber = true;
  q.today = 20250220;
  q.shown = figures_now();
  q.lines[0] = {.amount = 700000, .cr_main = 407};
  q.lines[1] = {.dr_main = 407, .amount = 50000, .cr_main = 412};
  common::FileIds ids;
  const YearOutcome r = YearUpdate(ids, {}).run(q);
  ASSERT_TRUE(r.ok) << fixture::utf8(r.message);

  const auto assets = testing::read_all<DKS::Rec>(DKS::decl(), fixture::path_of("DKS "));
  ASSERT_EQ(assets.size(), 4u);
  std::vector<std::string> keys;
  for (const DKS::Rec& a : assets) keys.push_back(std::string(a.get(DKS::KS_KEY)));
  // Every key is carried, kind 000 too.
  EXPECT_EQ(keys, (std::vector<std::string>{"0000001", "0010001", "0010002", "0020001"}));
  for (const DKS::Rec& a : assets) {
    EXPECT_EQ(a.get_int(DKS::KS_SRUIKEIGK), 300000);     // grown by the closing year's depreciation
    EXPECT_EQ(a.get_int(DKS::KS_ZTYOBOGK), 700000);      // the closing year's year-end value
    EXPECT_EQ(a.get_int(DKS::KS_TOUKIGK), 100000);       // cost x 0.100
    EXPECT_EQ(a.get_int(DKS::KS_TTYOBOGK), 600000);
    EXPECT_EQ(a.get_int(DKS::KS_JOKYOBI), 0);
  }
  EXPECT_EQ(assets[1].get_int(DKS::KS_TKEIHIGK), 80000);  // 80 % business use
  EXPECT_EQ(assets[2].get_int(DKS::KS_JIGYOWARI), 100);   // a ratio of 0 becomes 100
  EXPECT_EQ(assets[2].get_int(DKS::KS_TKEIHIGK), 100000);

  std::map<std::int64_t, DGKS::Rec> cattle;
  for (const DGKS::Rec& g : testing::read_all<DGKS::Rec>(DGKS::decl(), fixture::path_of("DGKS")))
    cattle[g.get_int(DGKS::GKS_BCD)] = g;
  ASSERT_EQ(cattle.size(), 4u);                           // the settings, three animals; the sold one gone
  EXPECT_EQ(cattle[0].get_int(DGKS::GKSZ_FDMGAK), 5000);
  EXPECT_EQ(std::string(cattle[1].get(DGKS::GKS_ASSET_CODE)), "0010002");   // its asset renumbered
  EXPECT_EQ(std::string(cattle[2].get(DGKS::GKS_ASSET_CODE)), "0000000");   // its asset dropped
  EXPECT_EQ(cattle[1].get_int(DGKS::GKS_KZANGAK), 100000);                  // transferred: kept
  EXPECT_EQ(cattle[3].get_int(DGKS::GKS_ZZANGAK), 100000);                  // raising: carried
  EXPECT_EQ(cattle[3].get_int(DGKS::GKS_KZANGAK), 160000);
  EXPECT_EQ(cattle[3].get_int(DGKS::GKS_FDTUKI), 12);
  EXPECT_EQ(cattle[3].get_int(DGKS::GKS_FYFLG), 0);
}

// An asset the new year cannot be built for stops the update with its code, the company as it
// was and no copy listed: one without a rate of its life, and the 10,000th kept asset of a kind
// when the assets are numbered anew (its number would pass the four digits and collide).
TEST(NewYearAssets, AnAssetTheYearCannotCarryStopsTheUpdateWithItsCodeAndChangesNothing) {
  struct Case {
    const char* what;
    std::function<std::vector<DKS::Rec>()> assets;
    bool renumber;
    const char* told;
  };
  const Case cases[] = {
      {"no rate for its life",
       [] {
         DKS::Rec bad = asset(1, 7);
         bad.set(DKS::KS_TAIYONEN, 1);                    // no rate for a life of one year
         return std::vector<DKS::Rec>{asset(1, 2), bad};
       },
       false, "001-0007"},
      {"the 10,000th of its kind numbered anew",
       [] {
         std::vector<DKS::Rec> all;
         for (int no = 0; no <= 9999; ++no) all.push_back(asset(1, no));
         return all;
       },
       true, "固定資産の番号が9999を超えます。資産コード：001-9999"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    hrb::testing::Harness h;
    seed();
    DKT::Rec t;
    t.initialize();
    t.set(DKT::KT_KMCD, 1);
    fixture::write_file<DKT::Rec>(DKT::decl(), "DKT ", {t});
    fixture::write_file<DKS::Rec>(DKS::decl(), "DKS ", c.assets());
    const auto before = files_of(h, 1);
    YearRequest q;
    q.keep = true;
    q.renumber = c.renumber;
    q.today = 20250220;
    q.shown = figures_now();
    q.lines[0] = {.amount = 700000, .cr_main = 407};
    common::FileIds ids;
    const YearOutcome r = YearUpdate(ids, {}).run(q);
    EXPECT_FALSE(r.ok);
    EXPECT_THAT(fixture::utf8(r.message), ::testing::HasSubstr(c.told));
    EXPECT_EQ(files_of(h, 1), before);
    EXPECT_FALSE(fixture::list_entry(2));
    for (const auto& e : fs::directory_iterator(h.path("DATA"))) EXPECT_NE(e.path().extension(), ".NEW");
  }
}

TEST(NewYearUpdate, ASubAccountsLineRaisesItsMainAccountOnTheLinesSide) {
  hrb::testing::Harness h;
  seed();
  YearRequest q;
  q.today = 20250220;
  q.shown = figures_now();
  q.lines[0] = {.amount = 700000, .cr_main = 407};
  q.lines[1] = {.dr_main = 407, .amount = 50000, .cr_main = 412, .cr_sub = 1};   // the drawings' sub-account
  common::FileIds ids;
  ASSERT_TRUE(YearUpdate(ids, {}).run(q).ok);
  EXPECT_EQ(opening(412), 0);                            // 50,000 drawn, 50,000 credited through 412-001
  EXPECT_EQ(opening(407), -1150000);
}

// ---------------------------------------------------------------- the company master's roll

TEST(NewYearMaster, EraMoveCalendarChangeAndFebruary) {
  const std::array<EraRow, 6> eras = {EraRow{sj("令和"), 2018}, EraRow{sj("平成"), 1988}, EraRow{sj("昭和"), 1925},
                                      EraRow{sj("大正"), 1911}, EraRow{sj("明治"), 1867}, EraRow{"    ", 0}};
  struct Case {
    int kind;
    const char* era;
    int offset;
    std::int64_t start;     // the closing year's start
    int calendar;           // the answer
    std::int64_t new_start;
    const char* new_era;
    int new_offset;
    bool era_changed, calendar_changed;
  } cases[] = {
      {1, "平成", 1988, 290101, 1, 300101, "平成", 1988, false, false},   // 2018: stays
      {1, "平成", 1988, 300101, 1, 10101, "令和", 2018, true, false},     // names the year by its end
      {1, "平成", 1988, 290601, 1, 601, "令和", 2018, true, false},       // era year 0
      {2, "令和", 2018, 20180101, 1, 310101, "平成", 1988, false, true},  // before May 2019
      {2, "令和", 2018, 20180501, 1, 10501, "令和", 2018, false, true},
      {2, "令和", 2018, 20191201, 1, 21201, "令和", 2018, false, true},
      {1, "令和", 2018, 10101, 2, 20200101, "令和", 2018, false, true},
      {1, "平成", 1988, 310101, 2, 20200101, "令和", 2018, true, true},
  };
  for (const Case& c : cases) {
    DJM::Rec jm;
    jm.initialize();
    jm.set(DJM::JM_RKBN, c.kind);
    jm.set(DJM::JM_NENGOUNM, sj(c.era));
    jm.set(DJM::JM_NENDIF, c.offset);
    jm.set(DJM::JM_KYMD, c.start);
    const RolledMaster how = roll_master(jm, c.calendar, eras, 20250101);
    EXPECT_EQ(jm.get_int(DJM::JM_KYMD), c.new_start) << c.start;
    EXPECT_EQ(fixture::utf8(jm.get(DJM::JM_NENGOUNM)), c.new_era) << c.start;
    EXPECT_EQ(jm.get_int(DJM::JM_NENDIF), c.new_offset) << c.start;
    EXPECT_EQ(how.era_changed, c.era_changed) << c.start;
    EXPECT_EQ(how.calendar_changed, c.calendar_changed) << c.start;
    // A posting of the new year's ninth day follows the start date into the new calendar.
    const std::int64_t posted = (c.start / 10000 + 1) * 10000 + c.start % 10000 + 9;
    EXPECT_EQ(roll_posting_date(posted, jm, how, eras), c.new_start + 9) << c.start;
  }
  // February ends follow the calendar's leap years (2100 is none); day 99 stays.
  DJM::Rec jm;
  jm.initialize();
  jm.set(DJM::JM_RKBN, 2);
  jm.set(DJM::JM_KYMD, 20230301);
  jm.set(DJM::JM_SYMD.at(12), 20240228);
  jm.set(DJM::JM_SYMD.at(13), 20240229);
  jm.set(DJM::JM_SYMD.at(14), 20240299);
  jm.set(DJM::JM_SYMD.at(15), 20990228);
  roll_master(jm, 2, eras, 20250101);
  EXPECT_EQ(jm.get_int(DJM::JM_SYMD.at(12)), 20250228);
  EXPECT_EQ(jm.get_int(DJM::JM_SYMD.at(13)), 20250228);
  EXPECT_EQ(jm.get_int(DJM::JM_SYMD.at(14)), 20250299);
  EXPECT_EQ(jm.get_int(DJM::JM_SYMD.at(15)), 21000228);
  jm.set(DJM::JM_SYMD.at(13), 20230228);
  roll_master(jm, 2, eras, 20250101);
  EXPECT_EQ(jm.get_int(DJM::JM_SYMD.at(13)), 20240229);
  EXPECT_EQ(jm.get_int(DJM::JM_KESSANKI), 2);
}

}  // namespace
}  // namespace hrb::company
