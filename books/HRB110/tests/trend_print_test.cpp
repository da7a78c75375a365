// The trend print: part 2 on the first page or a new one, separators after the profit lines that
// end their sections, the last column's sum of periods 12-14, both units.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "books/HRB110/trend_print.h"
#include "books/common/monthly.h"
#include "runtime/text/text.h"

namespace hrb::hrb110 {
namespace {

DJM::Rec company() {
  DJM::Rec jm;
  jm.initialize();
  jm.set(DJM::JM_JCOD, 101);
  jm.set(DJM::JM_KYMD, 20240101);
  for (int m = 1; m <= 12; ++m) jm.set(DJM::JM_SYMD.at(m), 20240000 + m * 100 + 28);
  jm.set(DJM::JM_SYMD.at(13), 20241228);
  jm.set(DJM::JM_SYMD.at(14), 20241299);
  return jm;
}

books::TrendRow row(int kbn, int kmcd, std::int64_t yen) {
  books::TrendRow r;
  r.kbn = kbn;
  r.kmcd = kmcd;
  r.name = text::fit("R" + std::to_string(kmcd) + "-" + std::to_string(kbn), 18);
  for (std::size_t i = 0; i < 14; ++i) {
    r.tuki_en[i] = yen;
    r.tuki[i] = books::thousand_yen(yen);
  }
  return r;
}

struct Printed {
  std::string form;
  std::vector<std::string> pages;
  std::string line(std::size_t page, int n, int width) const { return pages.at(page).substr(static_cast<std::size_t>((n - 1) * width), static_cast<std::size_t>(width)); }
};

Printed print(const books::TrendTable& t, bool thousands) {
  Printed p;
  print_trend(t, company(), thousands, platform::DateTime{2026, 12, 19, 14, 5}, [&](std::string_view f, std::string_view rec) {
    p.form = f;
    p.pages.emplace_back(rec);
  });
  return p;
}

books::TrendTable table(int accounts) {
  books::TrendTable t;
  t.request = {1, 14, books::TrendView::ProfitAndLoss, false};
  for (int i = 0; i < accounts; ++i) t.rows.push_back(row(0, 501, 1500));
  t.rows.push_back(row(2, 888, 1500));
  t.rows.push_back(row(3, 888, 1500));
  t.rows.push_back(row(12, 888, 1500));
  t.rows.push_back(row(13, 888, 1500));
  t.rows.push_back(row(16, 999, 1500));
  return t;
}

TEST(TrendPrint, PartTwoFollowsOnTheFirstPageOrANewOne) {
  const Printed small = print(table(3), true);
  ASSERT_EQ(small.form, "HRB110A");
  ASSERT_EQ(small.pages.size(), 1u);
  EXPECT_EQ(small.line(0, 30, 98).substr(0, 10), sj("科　目　名"));
  EXPECT_EQ(small.line(0, 3, 98).substr(0, 18), text::fit("R501-0", 18));
  // Part 1: averages then periods 1-6; no dash under 売上原価 (group 2), one under the profit
  // line 売上総利益 (3) that ends its section, stars and a blank after 12, one dash under 材料費
  // (13) before 16.
  EXPECT_EQ(small.line(0, 6, 98).substr(0, 18), text::fit("R888-2", 18));
  EXPECT_EQ(small.line(0, 7, 98).substr(0, 18), text::fit("R888-3", 18));
  EXPECT_EQ(small.line(0, 8, 98).substr(0, 18), std::string(18, '-'));
  EXPECT_EQ(small.line(0, 9, 98).substr(0, 18), text::fit("R888-12", 18));
  EXPECT_EQ(small.line(0, 10, 98).substr(0, 18), std::string(18, '*'));
  EXPECT_EQ(small.line(0, 11, 98), std::string(98, ' '));
  EXPECT_EQ(small.line(0, 12, 98).substr(0, 18), text::fit("R888-13", 18));
  EXPECT_EQ(small.line(0, 13, 98).substr(0, 18), std::string(18, '-'));
  EXPECT_EQ(small.line(0, 14, 98).substr(0, 18), text::fit("R999-16", 18));
  // Part 2's last column: periods 12, 13 and 14 added (2 thousand each).
  EXPECT_EQ(small.line(0, 32, 98).substr(88, 10), "         6");
  // Part 1 past line 28: part 2 on a page of its own.
  const Printed big = print(table(30), true);
  ASSERT_EQ(big.pages.size(), 2u);
  EXPECT_EQ(big.line(1, 1, 98).substr(0, 10), sj("科　目　名"));
  EXPECT_EQ(big.line(1, 1, 98).substr(18, 8), sj("前期累計"));
}

TEST(TrendPrint, YenPagesHoldThirtySevenLinesOfExactAmounts) {
  const Printed p = print(table(40), false);
  ASSERT_EQ(p.form, "HRB110B");
  EXPECT_EQ(p.line(0, 3, 130).substr(18 + 2 * 14, 14), "         1,500");   // period 1 in yen
  // 40 accounts and 4 lines in part 1 run past one page of 37 lines; part 2 starts a new one.
  ASSERT_EQ(p.pages.size(), 4u);
  EXPECT_EQ(p.line(1, 1, 130).substr(18, 8), sj("前期平均"));
  EXPECT_EQ(p.line(2, 1, 130).substr(18, 8), sj("前期累計"));
  for (const std::string& page : p.pages) EXPECT_EQ(page.size(), 4900u);
}

// A figure wider than its column prints as the overflow mark of its sign, in thousand yen and in
// yen alike: 12,345,678 thousand never prints as 2,345,678.
TEST(TrendPrint, AFigureTooWideForItsColumnPrintsTheMark) {
  books::TrendTable t;
  t.request = {1, 14, books::TrendView::ProfitAndLoss, false};
  t.rows.push_back(row(0, 501, 12'345'678'000LL));
  t.rows.push_back(row(0, 502, -12'345'678'000LL));
  t.rows.push_back(row(16, 999, 0));
  const Printed k = print(t, true);
  EXPECT_EQ(k.line(0, 3, 98).substr(18 + 2 * 10, 10), "   *******");   // period 1
  EXPECT_EQ(k.line(0, 4, 98).substr(18 + 2 * 10, 10), "  -*******");
  const Printed yen = print(t, false);
  EXPECT_EQ(yen.line(0, 3, 130).substr(18 + 2 * 14, 14), "    **********");
  EXPECT_EQ(yen.line(0, 4, 130).substr(18 + 2 * 14, 14), "   -**********");
}

}  // namespace
}  // namespace hrb::hrb110
