// The closing journal's lines edited cell by cell: Enter on an account code finds its account (or
// clears the side) and goes on to the next cell to fill, a sub-account changes only the side's
// sub-account and name, the credit amount is kept without its sign, and the totals and the
// guidance follow.  The accounts come from the company's account master; 103 keeps sub-accounts.
// And the expense account the opening proposes by the business type.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "common/records/djm.h"
#include "common/records/dkm.h"
#include "common/records/dks.h"
#include "common/records/hrb410_work_common_area.h"
#include "runtime/shared/shared.h"
#include "runtime/testing/harness.h"
#include "runtime/text/text.h"
#include "testing/company/company.h"

namespace hrb {
namespace {

using W = HRB410_WORK_COMMON_AREA;

// The closing journal on the company with an empty register, 103 kept by sub-accounts 1 本店 and
// 2 支店.
void open_journal(testing::Harness& h) {
  fixture::make_company();
  fixture::put_sub_accounts(103, {{1, "本店"}, {2, "支店"}});
  ASSERT_GE(h.open("HRB410.DLL", "HRB410K1"), 0);
  h.wait(0);
}

// `text` typed into cell (row, col) and Entered.
void enter(testing::Harness& h, int row, int col, std::string_view text) {
  h.click("GK-TBL", row, col);
  h.type(text);
  h.key("Enter");
}

std::pair<int, int> current(testing::Harness& h) {
  form::Control& g = h.control("GK-TBL");
  return {g.current_row(), g.current_col()};
}

// A side of a journal line in the module's record: main code, external code, sub-account, name.
struct Side {
  int kmcd, gbcd, hjcd;
  std::string name;
  bool operator==(const Side&) const = default;
};
Side debit_side(int line) {
  const W::Rec& a = shared::record<W>();
  return {static_cast<int>(a.get_int(W::GK_KR_KMCD.at(line))), static_cast<int>(a.get_int(W::GK_KR_GBCD.at(line))),
          static_cast<int>(a.get_int(W::GK_KR_HJCD.at(line))), to_utf8(std::string(text::rtrim(a.get(W::GK_KR_RNAM.at(line)))))};
}
Side credit_side(int line) {
  const W::Rec& a = shared::record<W>();
  return {static_cast<int>(a.get_int(W::GK_KS_KMCD.at(line))), static_cast<int>(a.get_int(W::GK_KS_GBCD.at(line))),
          static_cast<int>(a.get_int(W::GK_KS_HJCD.at(line))), to_utf8(std::string(text::rtrim(a.get(W::GK_KS_RNAM.at(line)))))};
}

// Enter on an external code, either side: its account into the line and the row's cells, then the
// sub-account cell for an account kept by them (with the row's guidance), else the cell after the
// name.  A code of 0 clears the side and goes on; a code no account has (or none with the
// sub-account the row still shows) clears it, shows 0 and no name, and stays.
TEST(ClosingJournalCells, AnAccountCodeFindsItsAccountOrClearsTheSide) {
  struct Case {
    const char* what;
    int row, col;
    const char* sub_before;   // typed into the sub-account cell first ("" none)
    const char* code;
    std::pair<int, int> next;
    Side side;
    const char* shown_code;
    const char* shown_sub;
    const char* guidance;
  };
  const Case cases[] = {
      {"no sub-accounts", 1, 2, "", "737", {1, 5}, {737, 737, 0, "減価償却費"}, "737", "0", ""},
      {"kept by sub-accounts", 2, 2, "", "103", {2, 3}, {103, 103, 0, "普通預金"}, "103", "0",
       "経費に入らない償却額を算入する科目を入力します"},
      {"a sub-account the account holds", 2, 2, "2", "103", {2, 3}, {103, 103, 2, "支店"}, "103", "2",
       "経費に入らない償却額を算入する科目を入力します"},
      {"a sub-account the new account lacks", 1, 2, "2", "737", {1, 2}, {0, 0, 0, ""}, "0", "0",
       "償却額を経費に算入する科目を入力します"},
      {"no such account", 1, 2, "", "998", {1, 2}, {0, 0, 0, ""}, "0", "0", "償却額を経費に算入する科目を入力します"},
      {"code 0", 1, 2, "", "0", {1, 5}, {0, 0, 0, ""}, "0", "0", ""},
      {"credit, no sub-accounts", 3, 6, "", "737", {3, 9}, {737, 737, 0, "減価償却費"}, "737", "0", ""},
      {"credit, kept by sub-accounts", 4, 6, "", "103", {4, 7}, {103, 103, 0, "普通預金"}, "103", "0",
       "償却する資産の科目を入力します"},
      {"credit code 0", 3, 6, "", "0", {3, 9}, {0, 0, 0, ""}, "0", "0", ""},
      {"credit, no such account", 3, 6, "", "998", {3, 6}, {0, 0, 0, ""}, "0", "0", "償却する資産の科目を入力します"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::Harness h;
    open_journal(h);
    if (*c.sub_before) {
      h.click("GK-TBL", c.row, c.col + 1);
      h.type(c.sub_before);
    }
    enter(h, c.row, c.col, c.code);
    EXPECT_EQ(current(h), c.next);
    EXPECT_EQ(c.col == 2 ? debit_side(c.row) : credit_side(c.row), c.side);
    EXPECT_EQ(h.cell("GK-TBL", c.row, c.col), c.shown_code);
    EXPECT_EQ(h.cell("GK-TBL", c.row, c.col + 1), c.shown_sub);
    EXPECT_EQ(h.cell("GK-TBL", c.row, c.col + 2), c.side.name);
    EXPECT_EQ(h.shows("GK-MSG1"), c.guidance);
  }
}

// Enter on a sub-account: of the code the row shows, only the side's sub-account and name change,
// and the selection goes past the name; one the account does not hold leaves the sub-account 0 and
// no name, the selection staying; 0 is the account itself, the name left as it was, the selection
// kept, the totals and the guidance not refreshed.
TEST(ClosingJournalCells, ASubAccountChangesOnlyTheSubAccountAndTheName) {
  testing::Harness h;
  open_journal(h);
  enter(h, 2, 2, "103");
  ASSERT_EQ(current(h), std::make_pair(2, 3));
  enter(h, 2, 3, "1");
  EXPECT_EQ(current(h), std::make_pair(2, 5));
  EXPECT_EQ(debit_side(2), (Side{103, 103, 1, "本店"}));
  EXPECT_EQ(h.cell("GK-TBL", 2, 4), "本店");

  enter(h, 2, 3, "9");
  EXPECT_EQ(current(h), std::make_pair(2, 3));
  EXPECT_EQ(debit_side(2), (Side{103, 103, 0, ""}));
  EXPECT_EQ(h.cell("GK-TBL", 2, 3), "0");
  EXPECT_EQ(h.cell("GK-TBL", 2, 4), "");
  EXPECT_EQ(h.shows("GK-MSG1"), "経費に入らない償却額を算入する科目を入力します");

  enter(h, 2, 3, "2");
  ASSERT_EQ(debit_side(2), (Side{103, 103, 2, "支店"}));
  enter(h, 2, 1, "5000");   // the totals shown as of now
  enter(h, 2, 3, "0");
  EXPECT_EQ(current(h), std::make_pair(2, 3));
  EXPECT_EQ(debit_side(2), (Side{103, 103, 0, "支店"}));
  EXPECT_EQ(h.cell("GK-TBL", 2, 4), "支店");
  EXPECT_EQ(h.shows("GK-MSG1"), "");
  EXPECT_EQ(h.shows("GK-MSG2"), "");
}

// The amounts: a negative debit is kept and counts negative; a negative credit counts negative in
// the credit total but is kept without its sign in the line.  Enter on a credit amount goes to the
// debit amount of the next row, from row 7 to row 1.  Equal totals show no difference; debit
// 100,000 against credit 120,000 show -20,000.
TEST(ClosingJournalCells, AmountsTheTotalsAndTheWalkToTheNextRow) {
  testing::Harness h;
  open_journal(h);
  const W::Rec& a = shared::record<W>();
  enter(h, 1, 1, "100000");
  EXPECT_EQ(current(h), std::make_pair(1, 2));
  enter(h, 3, 9, "120000");
  EXPECT_EQ(current(h), std::make_pair(4, 1));
  EXPECT_EQ(h.cell("GK-TBL", 3, 9), "120,000");
  EXPECT_EQ(h.cell("GK-TBL-GOKEI", 1, 2), "100,000");
  EXPECT_EQ(h.cell("GK-TBL-GOKEI", 1, 6), "-20,000");
  EXPECT_EQ(h.cell("GK-TBL-GOKEI", 1, 10), "120,000");

  enter(h, 2, 1, "-5000");
  EXPECT_EQ(a.get_int(W::GK_KR_KINGK.at(2)), -5000);
  enter(h, 7, 9, "-15000");
  EXPECT_EQ(current(h), std::make_pair(1, 1));
  EXPECT_EQ(a.get_int(W::GK_KS_KINGK.at(7)), 15000);
  EXPECT_EQ(h.cell("GK-TBL-GOKEI", 1, 2), "95,000");
  EXPECT_EQ(h.cell("GK-TBL-GOKEI", 1, 10), "105,000");
  enter(h, 1, 1, "110000");
  EXPECT_EQ(h.cell("GK-TBL-GOKEI", 1, 2), "105,000");
  EXPECT_EQ(h.cell("GK-TBL-GOKEI", 1, 6), "");
}

// The debit of line 1 is proposed on the depreciation expense of the business type: 737 for 一般
// and 建設業; a business type the company master should not hold (0) proposes no account, the
// year's expense left on the line for the user to give one.
TEST(ClosingJournal, LineOnesDebitIsTheExpenseAccountOfTheBusinessType) {
  for (const auto& [type, code, name] : {std::tuple{1, "737", "減価償却費"}, {2, "737", "減価償却費"}, {0, "", ""}}) {
    SCOPED_TRACE(type);
    testing::Harness h;
    fixture::make_company();
    fixture::change_master([type = type](DJM::Rec& jm) { jm.set(DJM::JM_BUSINESS_TYPE, type); });
    fixture::write_file(DKS::decl(), "DKS", std::vector<DKS::Rec>{fixture::asset(201, 1, 1'000'000)});
    ASSERT_GE(h.open("HRB410.DLL", "HRB410K1"), 0);
    h.wait(0);
    EXPECT_EQ(h.cell("GK-TBL", 1, 1), "100,000");
    EXPECT_EQ(h.cell("GK-TBL", 1, 2), code);
    EXPECT_EQ(h.cell("GK-TBL", 1, 4), name);
  }
}

}  // namespace
}  // namespace hrb
