// The pages of the account list: where headings and accounts land on the two columns of a page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "accounts/HRB322/account_list.h"
#include "testing/company/company.h"
#include "testing/company/picker_caller.h"
#include "runtime/text/text.h"

namespace hrb::accounts {
namespace {

using fixture::account_record;

std::vector<HRB322A::Rec> run(int business_type, int option, const std::vector<DKM::Rec>& accounts) {
  std::vector<HRB322A::Rec> pages;
  AccountListPages list(business_type, option, sj("山田商店"), [&](const HRB322A::Rec& p) { pages.push_back(p); });
  for (const DKM::Rec& a : accounts) list.add(a);
  list.finish();
  return pages;
}

// Position p (1-116) of a page, as UTF-8 without trailing blanks.
std::string at(const HRB322A::Rec& page, int p) {
  std::string_view cell = p <= 58 ? page.get(HRB322A::KAMOKU_L.at(p)) : page.get(HRB322A::KAMOKU_R.at(p - 58));
  return to_utf8(text::rtrim(cell));
}

std::string heading(int entry) { return to_utf8(text::rtrim(heading_cell(entry))); }

// n accounts of consecutive main numbers from `first`, named by their number.
std::vector<DKM::Rec> run_of(int first, int n) {
  std::vector<DKM::Rec> out;
  for (int i = 0; i < n; ++i) out.push_back(account_record(first + i, 0, first + i, "科目" + std::to_string(first + i)));
  return out;
}

std::vector<DKM::Rec> operator+(std::vector<DKM::Rec> a, const std::vector<DKM::Rec>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(AccountList, CellsHoldTheHeadingOrTheCodeThatUsersSeeAndTheName) {
  EXPECT_EQ(sj("      【 流  動  資  産 】    "), heading_cell(1));
  EXPECT_EQ(heading_cell(17).size(), 30u);
  EXPECT_EQ(account_cell(account_record(101, 0, 111, "現金")), sj("111      現金                 "));
  EXPECT_EQ(account_cell(account_record(101, 1, 111, "小口現金")), sj("111-001  小口現金             "));
}

TEST(AccountList, TheFirstAccountFollowsItsHeadingAndEachClassChangeLeavesAnEmptyRow) {
  auto pages = run(1, kWithSubAccounts, {account_record(100, 0, 100, "現金"), account_record(101, 0, 101, "当座預金"),
                                         account_record(200, 0, 200, "建物"), account_record(500, 0, 500, "売上高")});
  ASSERT_EQ(pages.size(), 1u);
  const auto& p = pages[0];
  EXPECT_EQ(at(p, 1), heading(1));
  EXPECT_EQ(at(p, 2), "100      現金");
  EXPECT_EQ(at(p, 3), "101      当座預金");
  EXPECT_EQ(at(p, 4), "");
  EXPECT_EQ(at(p, 5), heading(2));
  EXPECT_EQ(at(p, 6), "200      建物");
  EXPECT_EQ(at(p, 8), heading(9));
  EXPECT_EQ(at(p, 9), "500      売上高");
  EXPECT_EQ(p.get(HRB322A::PAGE_NO), Decimal(1));
  EXPECT_EQ(to_utf8(text::rtrim(p.get(HRB322A::COMPANY_NAME))), "山田商店");
}

TEST(AccountList, OptionOneLeavesOutSubAccounts) {
  std::vector<DKM::Rec> chart = {account_record(101, 0, 111, "普通預金"), account_record(101, 1, 111, "Ａ銀行"),
                                 account_record(101, 2, 111, "Ｂ銀行"), account_record(102, 0, 112, "定期預金")};
  auto mains = run(1, kMainAccountsOnly, chart);
  EXPECT_EQ(at(mains[0], 2), "111      普通預金");
  EXPECT_EQ(at(mains[0], 3), "112      定期預金");
  auto all = run(1, kWithSubAccounts, chart);
  EXPECT_EQ(at(all[0], 3), "111-001  Ａ銀行");
  EXPECT_EQ(at(all[0], 4), "111-002  Ｂ銀行");
  EXPECT_EQ(at(all[0], 5), "112      定期預金");
  // Only sub-accounts under option 1: nothing is listed at all.
  AccountListPages none(1, kMainAccountsOnly, "", [](const HRB322A::Rec&) { ADD_FAILURE() << "a page"; });
  none.add(account_record(101, 1, 111, "Ａ銀行"));
  EXPECT_FALSE(none.finish());
}

// Where the column and page breaks put the headings.
struct BreakCase {
  const char* name;
  std::vector<DKM::Rec> accounts;
  int page;            // 1-based page of the check
  int position;        // 1-116
  std::string want;
};

TEST(AccountList, HeadingsAtColumnAndPageBreaks) {
  const BreakCase cases[] = {
      // Heading + 57 accounts fill the left column; a new class starts the right column without an
      // empty row.
      {"class change right after a full left column", run_of(10, 57) + run_of(200, 1), 1, 59, heading(2)},
      {"... and its account below it", run_of(10, 57) + run_of(200, 1), 1, 60, "200      科目200"},
      // The same class on: its heading is repeated at the top of the right column.
      {"same class on the right column", run_of(10, 58), 1, 59, heading(1)},
      {"... its account below it", run_of(10, 58), 1, 60, "067      科目67"},
      // A heading that would stand on row 58 goes to the top of the right column.
      {"heading not on the last left row", run_of(10, 55) + run_of(200, 1), 1, 58, ""},
      {"... but on the right column", run_of(10, 55) + run_of(200, 1), 1, 59, heading(2)},
      // 114 accounts fill a page; the 115th starts page 2 under its repeated heading.
      {"full page: heading repeated on the next page", run_of(10, 115), 2, 1, heading(1)},
      {"... and the account in row 2", run_of(10, 115), 2, 2, "124      科目124"},
      // A heading that would stand on the last row of the right column goes to the next page.
      {"heading not on the last right row", run_of(10, 112) + run_of(300, 1), 1, 116, ""},
      {"... but on the next page", run_of(10, 112) + run_of(300, 1), 2, 1, heading(4)},
  };
  for (const BreakCase& c : cases) {
    auto pages = run(1, kWithSubAccounts, c.accounts);
    ASSERT_GE(static_cast<int>(pages.size()), c.page) << c.name;
    EXPECT_EQ(at(pages[c.page - 1], c.position), c.want) << c.name;
  }
}

TEST(AccountList, AListThatEndsOnTheLastRowGetsNoEmptyPageAndPagesAreNumbered) {
  auto one = run(1, kWithSubAccounts, run_of(10, 114));
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(at(one[0], 116), "123      科目123");
  auto two = run(1, kWithSubAccounts, run_of(10, 115));
  ASSERT_EQ(two.size(), 2u);
  EXPECT_EQ(two[1].get(HRB322A::PAGE_NO), Decimal(2));
  EXPECT_EQ(to_utf8(text::rtrim(two[1].get(HRB322A::COMPANY_NAME))), "山田商店");
  EXPECT_EQ(at(two[1], 3), "");
}

TEST(AccountList, ConstructionCostReplacesCostOfSalesAndManufacturingForBuilders) {
  std::vector<DKM::Rec> chart = {account_record(500, 0, 500, "完成工事高"), account_record(601, 0, 601, "材料費"),
                                 account_record(700, 0, 700, "給料手当"), account_record(901, 0, 901, "外注費")};
  auto builder = run(2, kWithSubAccounts, chart);
  EXPECT_EQ(at(builder[0], 4), heading(17));
  EXPECT_EQ(at(builder[0], 10), heading(17));
  auto general = run(1, kWithSubAccounts, chart);
  EXPECT_EQ(at(general[0], 4), heading(10));
  EXPECT_EQ(at(general[0], 10), heading(16));
}

TEST(AccountList, WithoutManufacturingAccounts900To999FollowTheHeadingBefore) {
  for (int type : {3, 4}) {
    auto pages = run(type, kWithSubAccounts, {account_record(850, 0, 850, "支払利息"), account_record(901, 0, 901, "雑費")});
    EXPECT_EQ(at(pages[0], 1), heading(14)) << type;
    EXPECT_EQ(at(pages[0], 3), "901      雑費") << type;
  }
  // Nothing before them: they stand under the heading of their own range.
  auto alone = run(3, kWithSubAccounts, {account_record(901, 0, 901, "雑費")});
  EXPECT_EQ(at(alone[0], 1), heading(16));
}

TEST(AccountList, Account999StandsAfterTwoEmptyRows) {
  auto plain = run(1, kWithSubAccounts, run_of(900, 3) + std::vector<DKM::Rec>{account_record(999, 0, 999, "諸口")});
  EXPECT_EQ(at(plain[0], 4), "902      科目902");
  EXPECT_EQ(at(plain[0], 5), "");
  EXPECT_EQ(at(plain[0], 6), "");
  EXPECT_EQ(at(plain[0], 7), "999      諸口");
  // Brought to row 1 or 2 of the right column: the manufacturing heading stands in row 1 and the
  // account in row 2 (construction cost for a builder).
  for (int n : {55, 56}) {
    auto pages = run(1, kWithSubAccounts, run_of(900, n) + std::vector<DKM::Rec>{account_record(999, 0, 999, "諸口")});
    EXPECT_EQ(at(pages[0], 59), heading(16)) << n;
    EXPECT_EQ(at(pages[0], 60), "999      諸口") << n;
    auto builder = run(2, kWithSubAccounts, run_of(900, n) + std::vector<DKM::Rec>{account_record(999, 0, 999, "諸口")});
    EXPECT_EQ(at(builder[0], 59), heading(17)) << n;
  }
}

}  // namespace
}  // namespace hrb::accounts
