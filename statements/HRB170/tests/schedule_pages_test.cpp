// The farm schedule pages on a farm company of the fixture with the shipped parameters: what
// each page shows and stores, its Enter walk, the refusals of what a field cannot hold, and the
// posting of its total into the farm profit and losses.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "common/records/dka170.h"
#include "common/records/skp.h"
#include "runtime/form/control.h"
#include "runtime/form/runtime.h"
#include "runtime/testing/harness.h"
#include "runtime/text/text.h"
#include "statements/HRB170/transfer.h"
#include "statements/common/testing.h"
#include "testing/company/company.h"

namespace hrb::hrb170 {
namespace {

using R = DKA170;
constexpr const char* kFile = "DATA/D0001KA.DAT";
constexpr const char* kParameters = "DATA/S0000KP.DAT";

R::Rec farm() {
  R::Rec r = R::initialize();
  r.set(R::KA_KEY, std::int64_t{1});
  r.set(R::KA_GYOUSYU_KBN, std::int64_t{R::kFarm});
  return r;
}

// Both profit and losses, the balance sheet's line 22 and the schedule bytes outside them.
std::string profit_and_loss(const R::Rec& r) {
  std::string s;
  for (int n = 1; n <= R::kBlueLines; ++n) s += std::to_string(r.get_int(R::KA_AOIRO_GAK.at(n))) + " ";
  s += "| ";
  for (int n = 1; n <= R::kIncomeLines; ++n) s += std::to_string(r.get_int(R::KA_SIWAKE_GAK.at(n))) + " ";
  return s + "| " + std::to_string(r.get_int(R::KA_TF_KIMATU.at(22)));
}

// The record's blue chain worked out, as the aggregation leaves it.
std::string farm_blue_chain(R::Rec& r) { return transfer_book().chain(r, Statement::Blue); }

struct FarmPages : ::testing::Test {
  testing::Harness h;
  void SetUp() override { fixture::make_company({.business_type = 4, .name = "みどり農園"}); }
  R::Rec stored() { return statements::testing::read_record<R>(kFile); }
  void put(const R::Rec& r) { statements::testing::write_record<R>(kFile, r); }
  void open(const char* page) { ASSERT_GE(h.open("HRB170.DLL", page), 0) << page; }
  std::string grid = "TABLE1";
  form::Control& table() { return h.control(grid); }
  std::pair<int, int> selected() { return {table().current_row(), table().current_col()}; }
  void type_cell(int row, int col, std::string_view text) {
    ASSERT_TRUE(h.click(grid, row, col));
    h.type(text);
  }
  std::string file_bytes() {
    std::ifstream in(h.path(kFile), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
};

// Thirteen lines of 42 bytes, the same under both screen numbers; Enter walks down and stays on
// line 13; a save changes only the lines.
TEST_F(FarmPages, SpecialCircumstancesKeepThirteenLinesOfFortyTwoBytes) {
  R::Rec r = farm();
  r.set(R::KA_AOIRO_GAK.at(1), std::int64_t{123});
  put(r);
  open("HRB170N");
  std::string line;
  for (int i = 0; i < 21; ++i) line += "特";
  h.type("GMSG(1)", line);
  h.key("Enter");
  EXPECT_TRUE(h.control("GMSG(2)").has_focus());
  h.type("GMSG(13)", line + "X");   // one byte too many: the box keeps 42
  h.key("Enter");
  EXPECT_TRUE(h.control("GMSG(13)").has_focus());
  h.key("F9");
  R::Rec s = stored();
  EXPECT_EQ(s.get(R::KA_T_TOKUSYU.at(1)), sj(line));
  EXPECT_EQ(s.get(R::KA_T_TOKUSYU.at(13)), sj(line));
  R::Rec want = r;
  want.set(R::KA_T_TOKUSYU.at(1), sj(line));
  want.set(R::KA_T_TOKUSYU.at(13), sj(line));
  EXPECT_EQ(s.str(), want.str());   // only the lines' bytes changed

  // Screen 25 opens the same page: the same lines.
  open("HRB170N");
  EXPECT_EQ(h.shows("GMSG(13)"), line);
}

// The fees: six full-width characters fill the 12-byte name; the largest 9-digit fee is kept
// whole (the refusal of what a column cannot hold is the shared grid page's, tested once in
// statements/common/tests).
TEST_F(FarmPages, FeesStoreWhatTheirFieldsHold) {
  put(farm());
  open("HRB170I");
  h.key("Enter");   // before any edit: from (1, 1), no caption changed
  EXPECT_EQ(selected(), (std::pair{1, 2}));
  EXPECT_EQ(h.cell("TABLE1", 0, 1), "支払先氏名");
  type_cell(1, 1, "税理士太郎様");
  type_cell(1, 3, "999999999");
  type_cell(1, 4, "1234567");
  h.key("F9");
  const R::Rec s = stored();
  EXPECT_EQ(s.get(R::KA_Z_NAME.at(1)), sj("税理士太郎様"));
  EXPECT_EQ(s.get_int(R::KA_Z_HOSYU.at(1)), 999'999'999);
  EXPECT_EQ(s.get_int(R::KA_Z_KEIHI.at(1)), 1'234'567);
}

// The interest grid: Enter before any edit starts from (1, 1) and changes no caption; a zero
// cell empties on arrival; ticked, the expenses go into the blue line of 746 only.
TEST_F(FarmPages, InterestPostsItsExpensesIntoTheBlueReturnOnly) {
  R::Rec r = farm();
  r.set(R::KA_R_RISI.at(1), std::int64_t{0});
  r.set(R::KA_SIWAKE_GAK.at(12), std::int64_t{777});   // income line of 746: not the page's
  put(r);
  open("HRB170H");
  EXPECT_FALSE(h.control("CHECK1").checked());
  h.key("Enter");
  h.key("Enter");
  EXPECT_EQ(selected(), (std::pair{1, 3}));
  EXPECT_EQ(h.cell("TABLE1", 0, 3), "期末借入額");
  h.type("5000000");
  h.key("Enter");
  EXPECT_EQ(h.cell("TABLE1", 1, 4), "");
  type_cell(1, 5, "120000");
  type_cell(2, 5, "30000");
  h.click("CHECK1");
  h.key("F9");
  const R::Rec s = stored();
  EXPECT_EQ(s.get_int(R::KA_R_KARIIRE.at(1)), 5'000'000);
  EXPECT_EQ(s.get_int(R::KA_AOIRO_GAK.at(23)), 150'000);   // account 746, blue line 23
  EXPECT_EQ(s.get_int(R::KA_AOIRO_GAK.at(46)), -150'000);  // and the chain
  EXPECT_EQ(s.get_int(R::KA_TF_KIMATU.at(22)), -150'000);
  EXPECT_EQ(s.get_int(R::KA_SIWAKE_GAK.at(12)), 777);
}

// The rent grid's kind, six bytes: a lone full-width "１" or "２" becomes its word at Enter,
// anything else stays; ticked, the amounts paid go into the line of 747 of both statements.
TEST_F(FarmPages, RentKindsFromTheirDigitsAndThePostingIntoBothStatements) {
  put(farm());
  open("HRB170G");
  grid = "TABLE2";
  type_cell(1, 3, "１");
  h.key("Enter");
  EXPECT_EQ(h.cell("TABLE2", 1, 3), "小作料");
  EXPECT_EQ(selected(), (std::pair{1, 4}));
  type_cell(2, 3, "２");
  h.key("Enter");
  EXPECT_EQ(h.cell("TABLE2", 2, 3), "賃耕料");
  type_cell(2, 3, "小作料等");   // six bytes, as the prints carry the kind
  h.key("Enter");
  EXPECT_EQ(h.cell("TABLE2", 2, 3), "小作料");
  type_cell(2, 3, "1");
  h.key("Enter");
  EXPECT_EQ(h.cell("TABLE2", 2, 3), "1");
  type_cell(1, 4, "12.5");
  type_cell(1, 5, "80000");
  type_cell(2, 5, "-5000");
  h.click("CHECK1");
  h.key("F12");
  const R::Rec s = stored();
  EXPECT_EQ(s.get(R::KA_C_BETU.at(1)), text::fit(sj("小作料"), 8));
  EXPECT_EQ(s.get(R::KA_C_BETU.at(2)), text::fit("1", 8));
  EXPECT_EQ(s.get(R::KA_C_MENSEKI.at(1)).scaled(1), 125);
  EXPECT_EQ(s.get_int(R::KA_AOIRO_GAK.at(24)), 75'000);   // account 747: blue line 24
  EXPECT_EQ(s.get_int(R::KA_AOIRO_GAK.at(31)), 75'000);
  EXPECT_EQ(s.get_int(R::KA_SIWAKE_GAK.at(9)), 75'000);   // income line 9
  EXPECT_EQ(s.get_int(R::KA_SIWAKE_GAK.at(39)), -75'000);
}

// The allowance limit follows the receivables at Enter, the fraction dropped and nothing for a
// negative total, as the print takes it; it is never stored; ticked, the provision goes into the blue line of 894.
TEST_F(FarmPages, TheAllowanceLimitIsShownNotStoredAndTheProvisionPosted) {
  R::Rec r = farm();
  r.set(R::KA_KR_KASIKIN, std::int64_t{27'273});
  put(r);
  open("HRB170L");
  EXPECT_EQ(h.shows("GGAK(2)"), "1,500");
  for (auto [typed, limit] : {std::pair{"-10", "0"}, {"10", "0"}, {"1999", "109"}, {"123456789", "6,790,123"}, {"999999999", "54,999,999"}}) {
    h.type("GGAK(1)", typed);
    h.key("Enter");
    EXPECT_EQ(h.shows("GGAK(2)"), limit) << typed;
  }
  EXPECT_TRUE(h.control("GGAK(2)").has_focus());
  h.type("GGAK(2)", "1");   // typed over: not kept
  h.type("GGAK(3)", "400000");
  h.click("CHECK1");
  h.key("F9");
  const R::Rec s = stored();
  EXPECT_EQ(s.get_int(R::KA_KR_KASIKIN), 999'999'999);
  EXPECT_EQ(s.get_int(R::KA_KR_KURIIRE), 400'000);
  EXPECT_EQ(s.get_int(R::KA_AOIRO_GAK.at(42)), 400'000);   // account 894, blue line 42
  EXPECT_EQ(s.get_int(R::KA_AOIRO_GAK.at(45)), 400'000);
  EXPECT_EQ(s.get_int(R::KA_AOIRO_GAK.at(48)), -400'000);
  R::Rec want = r;
  want.set(R::KA_KR_KASIKIN, std::int64_t{999'999'999});
  want.set(R::KA_KR_KURIIRE, std::int64_t{400'000});
  for (int n : {42, 45, 46, 48}) want.set(R::KA_AOIRO_GAK.at(n), s.get_int(R::KA_AOIRO_GAK.at(n)));
  want.set(R::KA_TF_KIMATU.at(22), s.get_int(R::KA_TF_KIMATU.at(22)));
  want.set(R::KA_TF_KIMATU.at(23), s.get_int(R::KA_TF_KIMATU.at(23)));
  EXPECT_EQ(s.str(), want.str());   // no field for the limit
}

// The special deduction: the case by the box, a loss counted as 0, lines 47 and 48 posted while
// "損益計算書に転記" is ticked, as it is at every opening, by a visit that typed on the page; the
// limit is the company's own and only a page key keeps it.
TEST_F(FarmPages, TheSpecialDeductionPostsTheChosenCaseAndKeepsTheCompanysLimit) {
  R::Rec r = farm();
  r.set(R::KA_AOIRO_GAK.at(1), std::int64_t{5'000'000});
  ASSERT_EQ(farm_blue_chain(r), "");
  put(r);
  const std::string limit_file = h.path("DATA/D0001EX.DAT");
  open("HRB170M");
  EXPECT_TRUE(h.control("CHECK1").checked());
  EXPECT_TRUE(h.control("CHECK2").checked());
  h.type("TOKUGAK", "650000");
  h.key("Enter");
  h.type("GGAK(1)", "-500000");   // a loss in ④ counts as 0
  h.key("Enter");
  h.type("GGAK(2)", "5000000");
  h.key("Enter");
  EXPECT_EQ(h.shows("GGAK(3)"), "");   // 0
  h.key("Enter");
  EXPECT_EQ(h.shows("GGAK(4)"), "650,000");
  h.frame_close("HRB170M");   // nothing kept, not even the limit
  EXPECT_FALSE(std::filesystem::exists(limit_file));
  EXPECT_EQ(stored().str(), r.str());

  open("HRB170M");
  h.type("TOKUGAK", "650000");
  h.type("GGAK(1)", "200000");
  h.key("Enter");
  h.type("GGAK(2)", "5000000");
  h.key("Enter");
  h.key("Enter");
  h.click("CHECK1");
  h.key("F9");   // unticked: the rows and the limit, no profit-and-loss byte
  R::Rec s = stored();
  EXPECT_EQ(profit_and_loss(s), profit_and_loss(r));
  EXPECT_EQ(s.get_int(R::KA_TK_GAK.at(4)), 450'000);
  open("HRB170M");   // ticked again, whatever the last save left it
  EXPECT_TRUE(h.control("CHECK1").checked());
  EXPECT_EQ(h.shows("TOKUGAK"), "650,000");
  h.key("F9");   // nothing typed on the visit: nothing transferred
  EXPECT_EQ(profit_and_loss(stored()), profit_and_loss(r));
  open("HRB170M");
  h.type("GGAK(2)", "5000000");   // the same figure typed again
  h.key("F9");
  s = stored();
  EXPECT_EQ(s.get_int(R::KA_AOIRO_GAK.at(47)), 450'000);
  EXPECT_EQ(s.get_int(R::KA_AOIRO_GAK.at(48)), 4'550'000);

  // Without the balance sheet: ⑧ ⑨ under 100,000, ⑥ ⑦ cleared.
  open("HRB170M");
  h.click("CHECK2");
  h.type("GGAK(1)", "30000");
  h.key("Enter");
  h.key("Enter");
  EXPECT_EQ(h.shows("GGAK(5)"), "30,000");
  h.key("Enter");
  EXPECT_EQ(h.shows("GGAK(6)"), "70,000");
  h.key("F9");
  s = stored();
  EXPECT_EQ(s.get_int(R::KA_TK_GAK.at(4)), 0);
  EXPECT_EQ(s.get_int(R::KA_AOIRO_GAK.at(47)), 70'000);
  EXPECT_EQ(s.get_int(R::KA_AOIRO_GAK.at(48)), 4'930'000);

  // A limit not in whole 10,000 yen is refused at Enter.
  open("HRB170M");
  h.type("TOKUGAK", "655000");
  h.answer(form::box::IdOK);
  h.key("Enter");
  EXPECT_EQ(h.last_box_text(), "限度額は99万円までの1万円単位で入力してください");
  EXPECT_TRUE(h.control("TOKUGAK").has_focus());
}

// The farmer's own way through the page: ④ and ⑤ typed, then F12 at once.  The box is ticked by
// the opening, so the deduction goes into line 47 and line 48 is line 46 less it.
TEST_F(FarmPages, TheSpecialDeductionTypedAndLeftReachesLinesFortySevenAndFortyEight) {
  R::Rec r = farm();
  r.set(R::KA_AOIRO_GAK.at(1), std::int64_t{5'000'000});
  ASSERT_EQ(farm_blue_chain(r), "");
  put(r);
  open("HRB170M");
  h.type("GGAK(1)", "0");
  h.key("Enter");
  h.type("GGAK(2)", "5000000");
  h.key("F12");
  ASSERT_FALSE(h.is_open("HRB170M"));
  const R::Rec s = stored();
  EXPECT_EQ(s.get_int(R::KA_AOIRO_GAK.at(46)), 5'000'000);
  EXPECT_EQ(s.get_int(R::KA_AOIRO_GAK.at(47)), 550'000);   // the limit proposed
  EXPECT_EQ(s.get_int(R::KA_AOIRO_GAK.at(48)), 4'450'000);
}

// The posting's lookup and refusals, on the interest page: the first line from 01 listing the
// account; a line numbered 00 passed over; a computed line, a line past the last and no line
// refused with the page's message; a sum too wide refused with the line named.  A refusal
// leaves the profit and loss as it was and the rows stored.
TEST_F(FarmPages, ThePostingTakesTheFirstUsableLineOrRefusesWithTheStatementUntouched) {
  using statements::testing::set_parameter_line;
  struct Case {
    const char* what;
    std::vector<std::pair<int, int>> lines;   // (line, account) set for kind 3
    const char* amount;
    int posted_line;                          // 0: refused
    const char* message;
  };
  const char* wrong = "利子割引料のパラメタが誤っているので転記できません！";
  const Case cases[] = {
      {"line 00 and a later line", {{0, 746}, {25, 746}}, "1000", 25, ""},
      {"two lines", {{21, 746}, {25, 746}}, "1000", 21, ""},
      {"a computed line", {{31, 746}}, "1000", 0, wrong},
      {"past the last line", {{49, 746}}, "1000", 0, wrong},
      {"no line", {}, "1000", 0, wrong},
      {"too wide for line 36", {{21, 746}}, "-9999999", 0, "損益計算書の36行目の金額が桁数を超えています"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Only the lines of this case list 746 (the shipped line 23 gives it up).
    set_parameter_line(kParameters, SKP::kBlueFarm, SKP::kProfitAndLoss, 23, {});
    for (int n : {0, 21, 25, 31, 49}) set_parameter_line(kParameters, SKP::kBlueFarm, SKP::kProfitAndLoss, n, {});
    for (auto [line, account] : c.lines)
      set_parameter_line(kParameters, SKP::kBlueFarm, SKP::kProfitAndLoss, line, {account});
    R::Rec r = farm();
    r.set(R::KA_AOIRO_GAK.at(1), std::int64_t{999'000'000});
    ASSERT_EQ(farm_blue_chain(r), "");
    put(r);
    open("HRB170H");
    type_cell(1, 5, c.amount);
    h.click("CHECK1");
    h.clear_trace();
    if (!c.posted_line) h.answer(form::box::IdOK);
    h.key("F9");
    const R::Rec s = stored();
    EXPECT_EQ(s.get_int(R::KA_R_KEIHI.at(1)), std::stoll(c.amount));   // the rows stored
    if (c.posted_line) {
      EXPECT_TRUE(h.boxes().empty());
      EXPECT_EQ(s.get_int(R::KA_AOIRO_GAK.at(c.posted_line)), 1000);
    } else {
      ASSERT_EQ(h.boxes().size(), 1u);
      EXPECT_EQ(h.last_box_text(), c.message);
      EXPECT_EQ(profit_and_loss(s), profit_and_loss(r));
    }
  }
}

// Miscellaneous income: the total after each amount; both lines of 503 replaced and both chains
// run; again the same bytes.  A category typed without an amount survives an opening and F9.
TEST_F(FarmPages, MiscellaneousIncomeTotalsAndPostsIntoBothStatements) {
  R::Rec r = farm();
  r.set(R::KA_AOIRO_GAK.at(3), std::int64_t{999});
  r.set(R::KA_SIWAKE_GAK.at(3), std::int64_t{999});
  put(r);
  open("HRB170C");
  EXPECT_TRUE(h.control("GKBN11").has_focus());
  EXPECT_FALSE(h.control("CHECK1").checked());
  h.type("GKBN11", "作業受託");
  h.key("Enter");
  h.key("Enter");
  h.type("GGAK1", "100000");
  h.key("Enter");
  EXPECT_EQ(h.shows("GGAKGT"), "100,000");
  EXPECT_TRUE(h.control("GKBN21").has_focus());
  h.type("GGAK2", "-5000");
  h.key("Enter");
  EXPECT_EQ(h.shows("GGAKGT"), "95,000");
  h.type("GKBN31", "補助金");
  h.type("GGAK3", "999999999");
  h.key("Enter");
  EXPECT_EQ(h.shows("GGAKGT"), "1,000,094,999");   // shown whole
  EXPECT_TRUE(h.control("GKBN31").has_focus());    // the last amount back to row 3
  h.type("GGAK3", "300000");
  h.key("Enter");
  h.click("CHECK1");
  h.key("F9");
  R::Rec s = stored();
  EXPECT_EQ(s.get(R::KA_ZS_KBN1.at(1)), text::fit(sj("作業受託"), 14));
  EXPECT_EQ(s.get_int(R::KA_ZS_GAK.at(2)), -5'000);
  EXPECT_EQ(s.get_int(R::KA_AOIRO_GAK.at(3)), 395'000);   // 503: blue line 3 ...
  EXPECT_EQ(s.get_int(R::KA_AOIRO_GAK.at(48)), 395'000);
  EXPECT_EQ(s.get_int(R::KA_SIWAKE_GAK.at(3)), 395'000);  // ... and income line 3
  EXPECT_EQ(s.get_int(R::KA_SIWAKE_GAK.at(39)), 395'000);
  open("HRB170C");
  EXPECT_EQ(h.shows("GGAKGT"), "395,000");
  h.click("CHECK1");
  h.key("F9");
  EXPECT_EQ(stored().str(), s.str());

  // A category without an amount is shown again and kept.
  open("HRB170C");
  h.type("GKBN22", "未定");
  h.type("GGAK2", "0");
  h.key("F9");
  open("HRB170C");
  EXPECT_EQ(h.shows("GKBN22"), "未定");
  h.key("F9");
  EXPECT_EQ(stored().get(R::KA_ZS_KBN2.at(2)), text::fit(sj("未定"), 14));

  // Without the parameter file: one message, the rows stored, no profit-and-loss byte changed.
  std::filesystem::rename(h.path(kParameters), h.path("DATA/S0000KP.OLD"));
  s = stored();
  open("HRB170C");
  h.type("GGAK1", "1");
  h.click("CHECK1");
  h.clear_trace();
  h.answer(form::box::IdOK);
  h.key("F9");
  ASSERT_EQ(h.boxes().size(), 1u);
  EXPECT_EQ(h.last_box_text(), "パラメタが設定されていないので転記できません！");
  EXPECT_EQ(stored().get_int(R::KA_ZS_GAK.at(1)), 1);
  EXPECT_EQ(profit_and_loss(stored()), profit_and_loss(s));
}

// Depreciation: "１" becomes 定率; the walk wraps from (30, 15) to (1, 1) and keeps off the total
// row; the totals of thirty 9-digit balances shown whole; ticked, 743 into both statements; an
// untouched record saved byte for byte.
TEST_F(FarmPages, DepreciationTotalsTheColumnsAndPostsTheExpenses) {
  R::Rec r = farm();
  for (int row = 1; row <= 30; ++row) r.set(R::KA_G_ZANDAKA.at(row), std::int64_t{999'999'999});
  put(r);
  open("HRB170E");
  EXPECT_EQ(h.cell("TABLE1", 31, 1), "合計");
  EXPECT_EQ(h.cell("TABLE1", 31, 15), "29,999,999,970");
  EXPECT_FALSE(h.control("CHECK1").checked());
  h.key("F9");   // untouched: the same bytes
  EXPECT_EQ(stored().str(), r.str());

  open("HRB170E");
  type_cell(1, 1, "トラクタ");
  for (int col = 1; col <= 5; ++col) h.key("Enter");
  EXPECT_EQ(selected(), (std::pair{1, 6}));
  EXPECT_TRUE(h.control("LABEL72").visible());
  h.type("１");
  h.key("Enter");
  EXPECT_EQ(h.cell("TABLE1", 1, 6), "定率");
  EXPECT_FALSE(h.control("LABEL72").visible());
  type_cell(1, 14, "250000");
  h.key("Enter");
  EXPECT_EQ(h.cell("TABLE1", 31, 14), "250,000");
  type_cell(2, 14, "50000");
  type_cell(30, 15, "1");
  h.key("Enter");
  EXPECT_EQ(selected(), (std::pair{1, 1}));
  EXPECT_EQ(h.cell("TABLE1", 31, 14), "300,000");   // every Enter totals every column
  h.click("TABLE1", 31, 3);
  EXPECT_EQ(selected(), (std::pair{1, 1}));          // the total row takes no typing
  h.click("CHECK1");
  h.key("F9");
  const R::Rec s = stored();
  EXPECT_EQ(s.get(R::KA_G_HOHO.at(1)), sj("定率"));
  EXPECT_EQ(s.get_int(R::KA_G_ZANDAKA.at(30)), 1);
  EXPECT_EQ(s.get_int(R::KA_AOIRO_GAK.at(20)), 300'000);   // 743: blue line 20
  EXPECT_EQ(s.get_int(R::KA_AOIRO_GAK.at(46)), -300'000);
  EXPECT_EQ(s.get_int(R::KA_SIWAKE_GAK.at(10)), 300'000);  // income line 10
  EXPECT_EQ(s.get_int(R::KA_SIWAKE_GAK.at(39)), -300'000);
}

// Depreciation rows as stored and shown: a zero shows as an empty cell, year and month as 15/04,
// the rate with its three decimals; what the grid holds goes back field for field (a method as
// typed; the useful life with the unsigned sign F, zero or not, as the empty record holds it, by
// which the prints tell an empty row), and a save unticked touches only the thirty rows.
TEST_F(FarmPages, DepreciationRowsShowAndStoreFieldForField) {
  R::Rec r = farm();
  r.set(R::KA_G_GENKANM.at(2), sj("倉庫"));
  r.set(R::KA_G_MENSEKI.at(2), Decimal::from_scaled(125, 1));
  r.set(R::KA_G_SYUTOKUYY.at(2), std::int64_t{15});
  r.set(R::KA_G_SYUTOKUMM.at(2), std::int64_t{4});
  r.set(R::KA_G_SYUTOKUGAK.at(2), std::int64_t{3'000'000});
  r.set(R::KA_G_HOHO.at(2), sj("定額"));
  r.set(R::KA_G_TAIYO.at(2), std::int64_t{22});
  r.set(R::KA_G_SYORIT.at(2), Decimal::from_scaled(46, 3));
  r.set(R::KA_G_SYOKIKAN.at(2), std::int64_t{12});
  r.set(R::KA_G_HUTU.at(2), std::int64_t{138'000});
  r.set(R::KA_AOIRO_GAK.at(20), std::int64_t{5});   // not the page's while unticked
  put(r);
  open("HRB170E");
  const std::pair<int, const char*> shown[] = {{1, "倉庫"}, {2, "12.5"}, {3, "15/04"}, {4, "3,000,000"}, {5, ""},
                                               {6, "定額"}, {7, "22"}, {8, "0.046"}, {9, "12"}, {10, "138,000"},
                                               {11, ""}, {13, ""}, {15, ""}};
  for (const auto& [col, text] : shown) EXPECT_EQ(h.cell("TABLE1", 2, col), text) << col;
  for (int col = 1; col <= 15; ++col) EXPECT_EQ(h.cell("TABLE1", 1, col), "") << col;
  type_cell(1, 3, "0904");
  h.key("Enter");
  type_cell(1, 6, "償却");
  h.key("Enter");
  type_cell(1, 7, "8");
  h.key("Enter");
  h.key("F9");
  const R::Rec s = stored();
  const auto digits = [&](const files::Zoned& f) { return std::string(s.view().substr(f.off, f.len())); };
  EXPECT_EQ(digits(R::KA_G_SYUTOKUYY.at(1)), "09");
  EXPECT_EQ(digits(R::KA_G_SYUTOKUMM.at(1)), "04");
  EXPECT_EQ(s.get(R::KA_G_HOHO.at(1)), sj("償却"));
  EXPECT_EQ(digits(R::KA_G_SYORIT.at(2)), "0046");
  EXPECT_EQ(digits(R::KA_G_SYUTOKUYY.at(2)), "15");
  EXPECT_EQ(digits(R::KA_G_SYUTOKUMM.at(2)), "04");
  const auto taiyo_sign = [&](int row) { return s.view()[R::KA_G_TAIYO.at(row).off + 1] & 0x0F; };
  EXPECT_EQ(taiyo_sign(1), 0x0F);   // 8
  EXPECT_EQ(taiyo_sign(3), 0x0F);   // 0
  const std::string before(r.view()), after(s.view());
  EXPECT_EQ(after.substr(0, 2625), before.substr(0, 2625));
  EXPECT_EQ(after.substr(4425), before.substr(4425));
}

// The walk from the hub over every schedule page with F9 (ticked where the page transfers), after an
// aggregation, twice: the second walk leaves record "1" byte for byte as the first did.
TEST_F(FarmPages, TheWalkOverTheSchedulePagesTwiceGivesTheSameRecord) {
  fixture::post({{.slip = 1, .date = 20240415, .debit = 100000, .credit = 501000, .amount = 1'200'000}});
  open("HRB170");
  h.answer(form::box::IdYes);
  h.answer(form::box::IdOK);
  h.key("F2");
  ASSERT_EQ(h.last_box_text(), "科目集計を完了しました！");
  const auto walk = [&] {
    for (int page : {3, 5, 7, 8, 9, 12, 13, 14, 19, 21, 24, 25}) h.click("CHECK1(" + std::to_string(page) + ")");
    h.key("F3");
    while (h.active().name() != "HRB170") {
      if (h.active().find("CHECK1")) h.click("CHECK1");
      h.key("F9");
    }
  };
  walk();
  const std::string first = file_bytes();
  walk();
  EXPECT_EQ(file_bytes(), first);
  EXPECT_EQ(stored().get_int(R::KA_AOIRO_GAK.at(1)), 1'200'000);
}

}  // namespace
}  // namespace hrb::hrb170
