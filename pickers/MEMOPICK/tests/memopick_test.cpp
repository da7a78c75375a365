// The description picker, opened by a caller as the entry screens open it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "accounts/HRB340/tests/description_files.h"
#include "testing/company/company.h"
#include "testing/company/picker_caller.h"
#include "common/records/tekiyouhyouji_common_area.h"
#include "runtime/files/file.h"
#include "runtime/shared/shared.h"
#include "runtime/testing/harness.h"
#include "runtime/text/text.h"

namespace hrb {
namespace {

namespace fx = fixture;
namespace dt = descriptions::test;
using ::testing::ElementsAre;
using TH = TEKIYOUHYOUJI_COMMON_AREA;

std::vector<std::string> texts(const std::string& stem, int n) {
  std::vector<std::string> out;
  for (int i = 1; i <= n; ++i) out.push_back(stem + std::to_string(i));
  return out;
}

class Memopick : public ::testing::Test {
 protected:
  testing::Harness h;
  std::vector<std::string> answers;   // the shared record's code and text (UTF-8) at each close

  void SetUp() override {
    fx::make_company({.from_models = false});
    DKM::Rec main102 = fx::account_record(102, 0, 102, "当座預金", "当座");
    main102.set(DKM::KM_HJKB, 1);
    fx::write_accounts({fx::account_record(100, 0, 100, "現金", "現金略"), main102, fx::account_record(102, 1, 102, "甲銀行", "甲銀"),
                        fx::account_record(501, 0, 511, "売上高", "売上略")});
    dt::write_texts("DTK ", "100000", texts("現金", 40));
    dt::write_texts("DTK ", "102000", {"当座一"});
    dt::write_texts("DTK ", "501000", {"売上一", "売上二"});
    dt::write_general("DTM ", {{1, "一般一"}, {2, ""}, {3, "一般三"}});
    h.add_screen("CALLER", "CALLER", [] { return form::FormDef("CALLER", "caller", {0, 0, 400, 300}); },
                 [this](testing::ScratchScreen& s) {
                   s.on("CALLER-CLOSECHILD", [this, &s] {
                     s.set_screen_enabled(true);
                     const auto& a = shared::record<TH>();
                     answers.push_back(std::string(a.view().substr(13, 3)) + " " + dt::utf8(a.get(TH::TH_TEKI)));
                   });
                 });
    h.open("CALLER", "CALLER");
    h.wait(0);
  }
  // The caller writes kind and accounts ("KMMMSSSMMMSSS"), keeping code and text as they are.
  void open(std::string_view head) {
    auto& a = shared::record<TH>();
    std::memcpy(a.data(), head.data(), 13);
    form::Screen& caller = h.screen("CALLER");
    ASSERT_GE(caller.program()->open_screen("MEMOPICK.DLL", "MEMOPICK"), 0);
    caller.set_enabled(false);
    h.wait(0);
  }
  std::string slot(const char* table, int n) {   // per-account slot n: "code name"
    int row = n <= 20 ? n : n - 20, col = n <= 20 ? 1 : 4;
    return h.cell(table, row, col) + " " + h.cell(table, row, col + 1);
  }
  std::string page(int k) {
    int row = (k - 1) % 16 + 1, col = 3 * ((k - 1) / 16) + 1;
    return h.cell("TMTBL", row, col) + " " + h.cell("TMTBL", row, col + 1);
  }
  void choose(const char* code) {
    h.type("GSLCNO", code);
    h.key("Enter");
  }
};

TEST_F(Memopick, SingleLineEntryOpensOnBothAccountsTexts) {
  open("0100000511000");
  EXPECT_TRUE(h.control("TKRTBL").visible());
  EXPECT_FALSE(h.control("TMTBL").visible());
  EXPECT_EQ(h.shows("LABEL2"), "借　方　摘　要");
  EXPECT_EQ(h.shows("LABEL3"), "貸　方　摘　要");
  EXPECT_EQ(h.shows("PF2"), "保守");
  EXPECT_EQ(h.shows("PF8"), "借方▽");
  EXPECT_EQ(slot("TKRTBL", 1), "401 現金1");
  EXPECT_EQ(slot("TKRTBL", 21), "421 現金21");
  EXPECT_EQ(slot("TKSTBL", 2), "442 売上二");
  EXPECT_EQ(slot("TKSTBL", 3), "443 ");
  EXPECT_TRUE(h.control("GSLCNO").has_focus());
  choose("442");
  EXPECT_THAT(answers, ElementsAre("442 売上二"));
  EXPECT_FALSE(h.is_open("MEMOPICK"));
  open("0100000511000");
  choose("443");                             // an empty slot: its code with a blank text
  open("0100000511000");
  choose("2");                               // a general description by code, its blank text too
  EXPECT_THAT(answers, ElementsAre("442 売上二", "443 ", "002 "));
}

TEST_F(Memopick, KindsDecideTheFirstViewAndTheLookUp) {
  open("1100000511000");                      // the slip entries: the general view first
  EXPECT_TRUE(h.control("TMTBL").visible());
  EXPECT_FALSE(h.control("PF2").enabled());
  EXPECT_EQ(h.shows("PF8"), "≪");
  EXPECT_EQ(page(1), "1 一般一");
  EXPECT_EQ(page(2), "3 一般三");              // a blank text is not listed
  EXPECT_EQ(page(3), " ");
  h.key("F4");
  EXPECT_TRUE(h.control("TKRTBL").visible());
  EXPECT_EQ(slot("TKRTBL", 1), "401 現金1");
  h.key("F12");
  open("2501000102000");                      // the cash book: its own account by account code
  EXPECT_EQ(h.shows("LABEL2"), "売上略");
  EXPECT_EQ(h.shows("LABEL3"), "当座");
  EXPECT_EQ(slot("TKRTBL", 2), "402 売上二");
  EXPECT_EQ(slot("TKSTBL", 1), "441 当座一");
  h.key("F5");
  EXPECT_TRUE(h.control("TMTBL").visible());
  choose("401");                              // the code's range decides, not the view
  EXPECT_THAT(answers, ElementsAre("000 ", "401 売上一"));
}

TEST_F(Memopick, ACreditSubAccountFallsBackToItsMainAccount) {
  open("0102001102001");
  EXPECT_EQ(slot("TKRTBL", 1), " ");          // no fallback on the debit side
  EXPECT_EQ(slot("TKSTBL", 1), "441 当座一");
  EXPECT_EQ(shared::record<TH>().str().substr(10, 3), "000");
  choose("401");                              // the debit side's record is missing
  EXPECT_TRUE(h.is_open("MEMOPICK"));
  choose("441");
  EXPECT_THAT(answers, ElementsAre("441 当座一"));
}

TEST_F(Memopick, GeneralPagesHold64AndStopAt400) {
  std::vector<std::pair<int, std::string>> general;
  for (int c = 1; c <= 410; ++c) general.emplace_back(c, "摘" + std::to_string(c));
  general[9].second = "";                     // code 10 has no text: not listed
  dt::write_general("DTM ", general);
  open("1000000000000");
  EXPECT_EQ(page(1), "1 摘1");
  EXPECT_EQ(page(10), "11 摘11");
  EXPECT_EQ(page(64), "65 摘65");
  h.key("F8");                                // the first page: nothing
  EXPECT_EQ(page(1), "1 摘1");
  for (int i = 0; i < 6; ++i) h.key("F9");
  EXPECT_EQ(page(1), "386 摘386");           // entry 385
  EXPECT_EQ(page(16), "401 摘401");          // entry 400, the last one loaded
  EXPECT_EQ(page(17), " ");
  h.key("F9");                                // its last slot is empty: nothing
  EXPECT_EQ(page(1), "386 摘386");
  h.key("F8");
  EXPECT_EQ(page(1), "322 摘322");
  choose("10");                               // not listed, but chosen by its code
  EXPECT_THAT(answers, ElementsAre("010 "));
}

TEST_F(Memopick, AFullLastPageLeadsToAnEmptyPage) {
  std::vector<std::pair<int, std::string>> general;
  for (int c = 1; c <= 128; ++c) general.emplace_back(c, "摘" + std::to_string(c));
  dt::write_general("DTM ", general);
  open("1000000000000");
  h.key("F9");
  EXPECT_EQ(page(64), "128 摘128");
  h.key("F9");
  EXPECT_EQ(page(1), " ");
  h.key("F8");                                // slot 1 is empty: nothing
  EXPECT_EQ(page(1), " ");
}

TEST_F(Memopick, ClicksChooseByCodeOrName) {
  std::vector<std::pair<int, std::string>> general;
  for (int c = 1; c <= 64; ++c) general.emplace_back(c, "摘" + std::to_string(c));
  dt::write_general("DTM ", general);
  struct Case {
    const char* head;
    const char* table;
    int row, col;
    const char* answer;   // nullptr: nothing chosen
  };
  const Case cases[] = {
      {"1000000000000", "TMTBL", 2, 1, "002 摘2"},   {"1000000000000", "TMTBL", 2, 11, "050 摘50"},
      {"1000000000000", "TMTBL", 3, 3, nullptr},      {"1000000000000", "TMTBL", 0, 1, nullptr},
      {"0100000511000", "TKRTBL", 3, 5, "423 現金23"}, {"0100000511000", "TKSTBL", 1, 2, "441 売上一"},
      {"0100000511000", "TKSTBL", 1, 3, nullptr},
  };
  for (const Case& c : cases) {
    answers.clear();
    open(c.head);
    h.click(c.table, c.row, c.col);
    if (c.answer) {
      EXPECT_THAT(answers, ElementsAre(c.answer)) << c.table << " " << c.row << "," << c.col;
    } else {
      EXPECT_TRUE(answers.empty()) << c.table << " " << c.row << "," << c.col;
      EXPECT_TRUE(h.control("MEMOPICK", "GSLCNO").has_focus());
      h.key("F12");
    }
  }
}

TEST_F(Memopick, F12AndCodesOutsideTheRangesLeaveTheAnswerAsItWas) {
  auto& a = shared::record<TH>();
  a.set(TH::TH_TKNO, 7);
  a.set(TH::TH_TEKI, sj("前の摘要"));
  open("1100000511000");
  choose("0");
  choose("481");
  choose("401");                              // kind 1: the per-account view never found the account
  EXPECT_TRUE(h.is_open("MEMOPICK"));
  h.key("F12");
  EXPECT_THAT(answers, ElementsAre("007 前の摘要"));
}

TEST_F(Memopick, MaintenanceStoresBothAccountsTexts) {
  open("0100000102001");                      // the credit side falls back to 102
  h.key("F2");
  EXPECT_EQ(h.shows("PF2"), "保守終");
  EXPECT_EQ(h.shows("PF3"), "相手");
  EXPECT_FALSE(h.control("GSLCNO").enabled());
  form::Control& debit = h.control("TKRTBL");
  EXPECT_TRUE(debit.has_focus());
  EXPECT_EQ(debit.current_row(), 1);          // every text filled: row 1 of the second column
  EXPECT_EQ(debit.current_col(), 5);
  h.type("書き換え");
  h.key("F3");
  form::Control& credit = h.control("TKSTBL");
  EXPECT_EQ(credit.current_row(), 2);         // the first empty name cell
  EXPECT_EQ(credit.current_col(), 2);
  h.type("当座二番目の口座の入金分");            // a name cell takes the 20 bytes a text keeps
  EXPECT_EQ(credit.cell_display(2, 2), sj("当座二番目の口座の入"));
  h.click("TKSTBL", 1, 2);                     // clicks choose nothing in maintenance
  EXPECT_TRUE(h.is_open("MEMOPICK"));
  h.key("F2");
  EXPECT_TRUE(h.control("GSLCNO").has_focus());
  EXPECT_EQ(h.shows("PF3"), "F3");
  EXPECT_EQ(dt::read_texts("DTK ", "100000")->at(20), "書き換え");
  EXPECT_EQ(dt::read_texts("DTK ", "102000")->at(1), "当座二番目の口座の入");
  EXPECT_FALSE(dt::read_texts("DTK ", "102001"));   // stored under the main account
  h.key("F2");                                 // edits then F4: the stored texts come back
  h.type("消える");
  h.key("F4");
  EXPECT_EQ(slot("TKRTBL", 1), "401 現金1");
  h.key("F12");                                // closing in maintenance stores nothing
  EXPECT_EQ(dt::read_texts("DTK ", "100000")->at(20), "書き換え");
}

TEST_F(Memopick, MaintenanceGivesAnAccountWithoutTextsItsRecord) {
  DKM::Rec r = fx::account_record(700, 0, 700, "新しい");
  auto all = fx::accounts();
  all.push_back(r);
  fx::write_accounts(all);
  open("0700000100000");
  h.key("F2");
  h.type("初めて");
  h.key("F2");
  auto stored = dt::read_texts("DTK ", "700000");
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->at(0), "初めて");
  EXPECT_EQ(dt::raw_text("DTK ", "700000", 2), std::string(20, ' '));
}

// A credit-side sub-account without texts of its own shows its main account's, which is also the
// debit account: both tables show one record, and an edit in either is kept.
TEST_F(Memopick, BothTablesOfOneRecordKeepTheirEdits) {
  const struct {
    const char* head;
  } cases[] = {{"0102000102001"}, {"0102000102000"}};   // the fallback; the same account on both sides
  for (const auto& c : cases) {
    dt::write_texts("DTK ", "102000", {"当座一", "当座二", "当座三"});
    open(c.head);
    EXPECT_EQ(slot("TKSTBL", 2), "442 当座二");
    h.key("F2");
    h.click("TKRTBL", 2, 2);
    h.type("借方で直す");
    h.key("F3");
    h.click("TKSTBL", 3, 2);
    h.type("貸方で直す");
    h.key("F2");
    auto stored = dt::read_texts("DTK ", "102000");
    ASSERT_TRUE(stored) << c.head;
    EXPECT_EQ(stored->at(0), "当座一") << c.head;
    EXPECT_EQ(stored->at(1), "借方で直す") << c.head;
    EXPECT_EQ(stored->at(2), "貸方で直す") << c.head;
    h.key("F12");
  }
}

// Texts that could not be stored at the end of maintenance are not passed over in silence, and
// the two sides are stored together or neither: the first side's rewrite failing stops the store,
// told once with its code, the second side is not written either, and the maintenance stays to
// store both again.  Before, the second side was stored and the maintenance ended.
TEST_F(Memopick, AStoreThatFailsSaysSo) {
  DKM::Rec r = fx::account_record(700, 0, 700, "新しい");
  auto all = fx::accounts();
  all.push_back(r);
  fx::write_accounts(all);
  open("0100000700000");                       // 100 has texts, 700 none
  h.key("F2");
  h.type("残らない");
  files::inject_fault(dt::path_of("DTK "), files::Op::Rewrite, 1, "30");
  h.answer(form::box::IdOK);
  h.key("F2");
  ASSERT_EQ(h.boxes().size(), 1u);
  EXPECT_EQ(to_utf8(h.boxes()[0]->text), "科目別摘要マスタが更新出来ませんでした！ ｺｰﾄﾞ=30");
  EXPECT_EQ(dt::read_texts("DTK ", "100000")->at(20), "現金21");
  EXPECT_FALSE(dt::read_texts("DTK ", "700000"));
  EXPECT_FALSE(h.control("GSLCNO").enabled());   // the maintenance goes on, to store again
  files::clear_faults();
  h.key("F2");
  EXPECT_TRUE(h.control("GSLCNO").has_focus());
  EXPECT_TRUE(dt::read_texts("DTK ", "700000"));
  h.key("F12");
}

}  // namespace
}  // namespace hrb
