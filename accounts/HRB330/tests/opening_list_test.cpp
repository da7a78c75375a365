// The pages of the opening balance list: the two columns, where they break, and the totals block.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "accounts/HRB330/opening_list.h"
#include "runtime/text/text.h"

namespace hrb::accounts {
namespace {

// The record's text fields are fixed-width CP932 padded with blanks, so the trailing blanks go
// before the conversion; expectations can then be written as plain UTF-8 literals without padding.
std::string u(std::string_view cp932) { return to_utf8(text::rtrim(cp932)); }

// The parameter order is not the struct's: side comes third here but last in OpeningRow, after
// kind. Side 0 puts a row in the left column and side 1 in the right; kind 1 marks a main account
// that the list leaves out in favour of its sub-accounts.
OpeningRow row(int main, int sub, int side, long long debit, long long credit, int kind = 0, const char* name = "科目") {
  return {main, sub, sj(name), Decimal(debit), Decimal(credit), kind, side};
}

// Runs the list under one fixed heading and copies each page as it is handed over, so the tests
// can look at the pages after opening_list has returned. Without totals the block is computed from
// zeros.
std::vector<HRB330A::Rec> run(const std::vector<OpeningRow>& rows, OpeningSideTotals totals = {}) {
  OpeningListHead head{"000101", sj("山田商店"), 240401, 930, sj("2024年 4月 1日"), sj("2025年 3月31日")};
  std::vector<HRB330A::Rec> pages;
  opening_list(head, rows, totals, [&](const HRB330A::Rec& p) { pages.push_back(p); });
  return pages;
}

// The line that holds a caption of the totals block, 0 when none.
int line_of(const HRB330A::Rec& p, std::string_view caption, bool right) {
  // Lines count from 1 to 58, which leaves 0 free to mean that the caption is not there.
  for (int k = 1; k <= 58; ++k)
    if (u(p.get(right ? HRB330A::KS_NAME.at(k) : HRB330A::KR_NAME.at(k))) == caption) return k;
  return 0;
}

// Goes through all 58 lines instead of stopping at the first blank, so a gap would not hide a
// later entry. Given a code column it measures the account rows alone, because the totals block
// leaves the codes blank.
int last_line(const HRB330A::Rec& p, const files::X& code) {
  int last = 0;
  for (int k = 1; k <= 58; ++k)
    if (!text::is_blank(p.get(code.at(k)))) last = k;
  return last;
}

TEST(OpeningList, DebitSideLeftCreditSideRightAndOnlyRowsWithAnAmount) {
  auto pages = run({row(101, 0, 0, 1000, 0, 1, "普通預金"),                       // main with sub-accounts: no
                    row(101, 1, 0, 1000, 0, 2, "Ａ銀行"), row(102, 0, 0, 0, 0),  // nothing: no
                    row(301, 0, 1, 0, 500, 0, "買掛金"), row(105, 0, 0, -20, 0, 0, "名前が十八バイトより長い科目")},
                   {Decimal(980), Decimal(0), Decimal(0), Decimal(500)});
  ASSERT_EQ(pages.size(), 1u);
  const auto& p = pages[0];
  EXPECT_EQ(u(p.get(HRB330A::KR_CODE.at(1))), "101-001");
  EXPECT_EQ(u(p.get(HRB330A::KR_NAME.at(1))), "Ａ銀行");
  EXPECT_EQ(p.get(HRB330A::KR_DEBIT.at(1)), Decimal(1000));
  EXPECT_EQ(u(p.get(HRB330A::KR_CODE.at(2))), "105-000");
  // Each of these characters takes two bytes in CP932, so 18 bytes hold nine of them.
  EXPECT_EQ(u(p.get(HRB330A::KR_NAME.at(2))), "名前が十八バイトよ");   // cut at byte 18
  EXPECT_EQ(p.get(HRB330A::KR_DEBIT.at(2)), Decimal(-20));
  EXPECT_EQ(u(p.get(HRB330A::KS_CODE.at(1))), "301-000");
  EXPECT_EQ(p.get(HRB330A::KS_CREDIT.at(1)), Decimal(500));
  EXPECT_EQ(u(p.get(HRB330A::CENTER.at(1))), "┃");
  EXPECT_EQ(u(p.get(HRB330A::DIVIDER)), "┃");
  EXPECT_EQ(p.get(HRB330A::PAGE_NO), Decimal(1));
  EXPECT_EQ(p.get(HRB330A::PRINT_DATE), Decimal(240401));
  EXPECT_EQ(p.get(HRB330A::PRINT_TIME), Decimal(930));
  EXPECT_EQ(u(p.get(HRB330A::PERIOD_END)), "2025年 3月31日");
  // The block below the longer column: separator on line 3, totals, balances, difference.
  EXPECT_EQ(u(p.get(HRB330A::CENTER.at(3))), "┃");
  EXPECT_TRUE(text::is_blank(p.get(HRB330A::KR_NAME.at(3))));
  EXPECT_EQ(line_of(p, "＊＊ 合　計 ＊＊", false), 4);
  EXPECT_EQ(line_of(p, "＊＊ 合　計 ＊＊", true), 4);
  EXPECT_EQ(line_of(p, "＊＊ 残　高 ＊＊", false), 5);
  EXPECT_EQ(p.get(HRB330A::KR_DEBIT.at(5)), Decimal(980));
  EXPECT_EQ(p.get(HRB330A::KS_CREDIT.at(5)), Decimal(500));
  // Looks at the raw ten bytes, so that a blank field is told apart from a printed zero.
  EXPECT_TRUE(text::is_blank(p.view().substr(HRB330A::KR_CREDIT.at(5).off, 10)));
  EXPECT_EQ(line_of(p, "＊＊ 差　額 ＊＊", true), 6);
  // 980 - 500 = 480: left balance less right balance, printed in the right credit column whichever
  // side is larger.
  EXPECT_EQ(p.get(HRB330A::KS_CREDIT.at(6)), Decimal(480));
  EXPECT_TRUE(text::is_blank(p.get(HRB330A::CENTER.at(6))));
}

TEST(OpeningList, TheTotalsBlockGivesBalancesAndTheirDifference) {
  auto pages = run({row(101, 0, 0, 1, 0)}, {Decimal(1000000), Decimal(200000), Decimal(100000), Decimal(850000)});
  const auto& p = pages[0];
  EXPECT_EQ(p.get(HRB330A::KR_DEBIT.at(3)), Decimal(1000000));
  EXPECT_EQ(p.get(HRB330A::KR_CREDIT.at(3)), Decimal(200000));
  EXPECT_EQ(p.get(HRB330A::KS_DEBIT.at(3)), Decimal(100000));
  EXPECT_EQ(p.get(HRB330A::KS_CREDIT.at(3)), Decimal(850000));
  EXPECT_EQ(p.get(HRB330A::KR_DEBIT.at(4)), Decimal(800000));
  EXPECT_EQ(p.get(HRB330A::KS_CREDIT.at(4)), Decimal(750000));
  // The left balance is 1,000,000 - 200,000 = 800,000, the right 850,000 - 100,000 = 750,000,
  // which leaves 50,000.
  EXPECT_EQ(p.get(HRB330A::KS_CREDIT.at(5)), Decimal(50000));
  // The other way round the difference is negative; balanced books have no difference line.
  auto short_left = run({row(101, 0, 0, 1, 0)}, {Decimal(100), Decimal(0), Decimal(0), Decimal(300)});
  EXPECT_EQ(short_left[0].get(HRB330A::KS_CREDIT.at(5)), Decimal(-200));
  auto even = run({row(101, 0, 0, 1, 0)}, {Decimal(300), Decimal(0), Decimal(0), Decimal(300)});
  EXPECT_EQ(line_of(even[0], "＊＊ 差　額 ＊＊", true), 0);
}

TEST(OpeningList, ColumnsBreakOnTheirOwnAndTheBlockNeedsFourLines) {
  std::vector<OpeningRow> rows;
  for (int i = 0; i < 60; ++i) rows.push_back(row(100 + i, 0, 0, 1, 0));
  for (int i = 0; i < 10; ++i) rows.push_back(row(300 + i, 0, 1, 0, 1));
  auto pages = run(rows, {Decimal(60), Decimal(0), Decimal(0), Decimal(10)});
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(last_line(pages[0], HRB330A::KR_CODE), 58);
  EXPECT_EQ(last_line(pages[0], HRB330A::KS_CODE), 10);
  EXPECT_EQ(last_line(pages[1], HRB330A::KR_CODE), 2);
  EXPECT_EQ(u(pages[1].get(HRB330A::KR_CODE.at(2))), "159-000");
  EXPECT_EQ(last_line(pages[1], HRB330A::KS_CODE), 0);
  EXPECT_EQ(pages[1].get(HRB330A::PAGE_NO), Decimal(2));
  EXPECT_EQ(u(pages[1].get(HRB330A::CENTER.at(3))), "┃");
  EXPECT_EQ(line_of(pages[1], "＊＊ 合　計 ＊＊", false), 4);
  EXPECT_EQ(line_of(pages[1], "＊＊ 差　額 ＊＊", true), 6);

  // 10 debit-side and 20 credit-side accounts: one page, the block below the longer column.
  rows.clear();
  for (int i = 0; i < 10; ++i) rows.push_back(row(100 + i, 0, 0, 1, 0));
  for (int i = 0; i < 20; ++i) rows.push_back(row(300 + i, 0, 1, 0, 1));
  pages = run(rows);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(line_of(pages[0], "＊＊ 合　計 ＊＊", true), 22);

  // A column that ends on line 55 to 58 sends the block to a fresh page.
  for (int n : {54, 55, 58}) {
    rows.clear();
    for (int i = 0; i < n; ++i) rows.push_back(row(100 + i, 0, 1, 0, 1));
    pages = run(rows);
    ASSERT_EQ(pages.size(), n >= 55 ? 2u : 1u) << n;
    EXPECT_EQ(line_of(pages.back(), "＊＊ 合　計 ＊＊", true), n >= 55 ? 2 : n + 2) << n;
  }
}

// A figure its ten-digit field cannot hold prints as the overflow mark of its sign, a line's and
// the totals block's alike (a difference of the eleven-digit totals past them too).
TEST(OpeningList, AFigurePastTenDigitsPrintsTheMarkOfItsSign) {
  auto pages = run({row(101, 0, 0, 12'345'678'901LL, 0), row(102, 0, 0, -10'000'000'000LL, 0)},
                   {Decimal(2'345'678'901LL), Decimal(0), Decimal(0), Decimal(99'999'999'999LL)});
  ASSERT_EQ(pages.size(), 1u);
  // The overflow mark is not a number, so the field is compared byte by byte instead of being read
  // as a Decimal.
  const auto bytes = [&](const files::Zoned& f) { return std::string(pages[0].view().substr(f.off, f.digits)); };
  EXPECT_EQ(bytes(HRB330A::KR_DEBIT.at(1)), "**********");
  EXPECT_EQ(bytes(HRB330A::KR_DEBIT.at(2)), "-*********");
  EXPECT_EQ(pages[0].get(HRB330A::KR_DEBIT.at(4)), Decimal(2'345'678'901LL));   // the total fits
  EXPECT_EQ(bytes(HRB330A::KS_CREDIT.at(4)), "**********");
  EXPECT_EQ(bytes(HRB330A::KS_CREDIT.at(5)), "**********");                     // the balance
  EXPECT_EQ(bytes(HRB330A::KS_CREDIT.at(6)), "-*********");                     // 2,345,678,901 - 99,999,999,999
}

TEST(OpeningList, NothingToPrintWhenNoRowCarriesAnAmount) {
  int pages = 0;
  // The second row does carry an amount, 5, but its kind 1 leaves it out all the same. With no row
  // left the function returns false and never calls the page callback, so not even an empty page
  // with a totals block appears.
  EXPECT_FALSE(opening_list({}, {row(101, 0, 0, 0, 0), row(101, 1, 0, 5, 0, 1)}, {}, [&](const HRB330A::Rec&) { ++pages; }));
  EXPECT_FALSE(opening_list({}, {}, {}, [&](const HRB330A::Rec&) { ++pages; }));
  EXPECT_EQ(pages, 0);
}

}  // namespace
}  // namespace hrb::accounts
