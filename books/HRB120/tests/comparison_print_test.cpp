// The comparison's print: group lines where the codes pass a group's end, kept lines in the group
// where they stand, the end block and the suspense line, page breaks at 70 lines with the profit
// line allowed on 71, ratio texts and the February day.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "books/HRB120/comparison_print.h"
#include "runtime/print/check.h"
#include "runtime/print/golden.h"
#include "runtime/print/service.h"
#include "runtime/text/text.h"

namespace hrb::hrb120 {
namespace {

DJM::Rec company() {
  DJM::Rec jm;
  jm.initialize();
  jm.set(DJM::JM_JCOD, 123);
  jm.set(DJM::JM_NAME, sj("山田商店"));
  jm.set(DJM::JM_RKBN, 2);
  return jm;
}

books::ComparisonLine line(int main, std::int64_t cur, std::int64_t prev = 0, std::int64_t prev2 = 0, int place = 0) {
  books::ComparisonLine l;
  l.main = main;
  l.place = place ? place : main;
  l.side = main < 300 || (main >= 600 && main < 800) ? 0 : 1;
  l.print_name = text::fit("K" + std::to_string(main), 16);
  l.cur = cur, l.prev = prev, l.prev2 = prev2;
  return l;
}

std::vector<std::string> print(const books::Comparison& c) {
  std::vector<std::string> pages;
  print_comparison(c, company(), platform::DateTime{2026, 12, 19, 14, 5}, [&](std::string_view r) { pages.emplace_back(r); });
  return pages;
}

// The name field of each used line ("" for an empty one), up to the last used line of a page.
std::vector<std::string> names(const std::string& page) {
  std::vector<std::string> out;
  for (int n = 1; n <= HRB120A::kLines; ++n)
    out.push_back(to_utf8(text::rtrim(std::string_view(page).substr((n - 1) * 88 + 12, 18))));
  while (!out.empty() && out.back().empty()) out.pop_back();
  return out;
}

TEST(ComparisonPrint, GroupsKeptLinesEndBlockAndSuspense) {
  books::Comparison c;
  c.request = {4, 6, false, true, true, 20240401, 20240630};
  c.bs_base1 = c.bs_base2 = 2000;
  c.sales = 4000;
  c.profit = 900, c.profit_prev = 800, c.profit_prev2 = -100;
  c.lines = {line(101, 1000, 800, 600), line(150, 500), line(387, 50, 40, 30, 201), line(201, 300), line(301, 2000, 2000),
             line(501, 4000, 3000), line(895, 7), line(999, 5)};
  c.lines[2].kept = true;
  const auto pages = print(c);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(names(pages[0]), (std::vector<std::string>{
                                 "  K101", "  K150", "【流 動 資 産 計】", "  K387", "  K201", "【固 定 資 産 計】", "  K301",
                                 "【流 動 負 債 計】", "  K501", "【営 業 収 入 計】", "  K895", "【特 別 損 失 計】", "",
                                 "【期間 P/L 損益 】", "", "【 諸口に残あり 】"}));
  print::Registry layouts({std::filesystem::path(HRB_SOURCE_DIR) / "layouts"});
  EXPECT_EQ(print::check_record(layouts.get("HRB120A"), "ALLF", HRB120A::kSize, HRB120A::kFields), std::vector<std::string>{});
  print::Job job{"PRTFILE", {}, {}};
  for (const std::string& p : pages) job.records.push_back({"HRB120A", "ALLF", p, {}});
  const auto r = print::check_golden(print::golden_text(job, layouts), HRB_TEST_DATA_DIR "/comparison_print.golden");
  EXPECT_TRUE(r.ok) << r.message;
}

TEST(ComparisonPrint, SeventyLinesAPageTheProfitLineMayTakeTheSeventyFirst) {
  books::Comparison c;
  c.request.profit_and_loss = true;
  for (int i = 0; i < 68; ++i) c.lines.push_back(line(901 + i, 10));
  c.lines.push_back(line(999, 3));
  const auto pages = print(c);
  ASSERT_EQ(pages.size(), 2u);
  const auto first = names(pages[0]);
  ASSERT_EQ(first.size(), 71u);
  EXPECT_EQ(first[68], "【製 造 原 価 計】");
  EXPECT_EQ(first[70], "【期間 P/L 損益 】");
  EXPECT_EQ(names(pages[1]), (std::vector<std::string>{"【 諸口に残あり 】"}));
  EXPECT_EQ(pages[1].substr(6318, 3), "002");
  // 75 lines without group lines: 70 and 5 (the end block after them).
  c.lines.clear();
  for (int i = 0; i < 75; ++i) c.lines.push_back(line(901, 1));
  c.request.profit_and_loss = false;
  const auto two = print(c);
  ASSERT_EQ(two.size(), 2u);
  EXPECT_EQ(names(two[0]).size(), 70u);
  EXPECT_EQ(names(two[1]).size(), 8u);   // 5 lines, the 製造原価 group, a blank, the profit line
}

// A figure past the ten digits of its field prints as the overflow mark of its sign, the years'
// figures and their differences alike; never its low digits.
TEST(ComparisonPrint, AFigurePastTenDigitsPrintsTheMarkOfItsSign) {
  books::Comparison c;
  c.lines = {line(101, 12'345'678'901LL, 9'999'999'999LL, -12'345'678'901LL)};
  const std::string page = print(c).at(0);
  const auto at = [&](const files::Zoned& f) { return page.substr(f.off, f.digits); };
  EXPECT_EQ(at(HRB120A::PR_TOUKI.at(1)), "**********");
  EXPECT_EQ(HRB120A::PR_ZENKI.at(1).get_int(page.data()), 9'999'999'999LL);
  EXPECT_EQ(at(HRB120A::PR_ZENZEN.at(1)), "-*********");
  EXPECT_EQ(HRB120A::PR_ZENKI_ZOGEN.at(1).get_int(page.data()), 2'345'678'902LL);
  EXPECT_EQ(at(HRB120A::PR_ZENZEN_ZOGEN.at(1)), "**********");
}

TEST(ComparisonPrint, RatioTextsAndFebruaryDays) {
  struct R { std::int64_t tenths, balance; const char* text; };
  const R ratios[] = {{1234, 1, " 123.4"}, {-55, 1, "  -5.5"}, {0, 1, "   0.0"}, {0, 0, "      "},
                      {12345, 1, "1234.5"}, {-1234, 1, "-123.4"}, {-12345, 1, "-*****"}, {12345 * 10, 1, "******"}};
  for (const R& r : ratios) EXPECT_EQ(ratio_field(r.tenths, r.balance), r.text) << r.tenths;
  DJM::Rec jm = company();
  EXPECT_EQ(february_day(20240231, jm), 20240229);
  EXPECT_EQ(february_day(20230231, jm), 20230228);
  EXPECT_EQ(february_day(21000231, jm), 21000229);   // no century rule
  EXPECT_EQ(february_day(20230227, jm), 20230227);
  jm.set(DJM::JM_RKBN, 1);
  jm.set(DJM::JM_NENDIF, 2018);
  EXPECT_EQ(february_day(60231, jm), 60229);          // era year 6 is 2024
}

}  // namespace
}  // namespace hrb::hrb120
