// The departmental print: separators owed after profit lines, the department scope's rules, the
// expense list's end, shares too wide for the field, spaces in unused rows and page breaks.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "books/HRB130/dept_print.h"
#include "runtime/print/check.h"
#include "runtime/print/golden.h"
#include "runtime/print/service.h"
#include "runtime/text/text.h"

namespace hrb::hrb130 {
namespace {

DJM::Rec company() {
  DJM::Rec jm;
  jm.initialize();
  jm.set(DJM::JM_JCOD, 123);
  jm.set(DJM::JM_NAME, sj("山田商店"));
  jm.set(DJM::JM_SYMD.at(13), 20241231);
  jm.set(DJM::JM_BUMONCD.at(2), 3);
  jm.set(DJM::JM_BUMONNM.at(2), sj("支店"));
  return jm;
}

books::DeptRow row(int kbn, int kmsy, std::int64_t zan = 100, std::int64_t ratio = 10) {
  books::DeptRow r;
  r.kbn = kbn, r.kmsy = kmsy, r.zan = r.kar = zan, r.ratio = ratio;
  r.name = text::fit((kbn ? "G" + std::to_string(kbn) : "A" + std::to_string(kmsy)), 20);
  return r;
}

// A whole statement with manufacturing: accounts and every kind of line.
books::DeptTable statement(int department = 0, books::DeptView view = books::DeptView::All) {
  books::DeptTable t;
  t.request = {1, 14, view, department, 20240101, 20241299};
  t.any = true;
  t.rows = {row(0, 501),       row(1, 0),   row(16, 777),  row(2, 888),  row(3, 888),  row(0, 701),
            row(4, 888),       row(0, 731), row(5, 888),   row(6, 888),  row(0, 801),  row(7, 888),
            row(8, 888),       row(9, 888), row(0, 881),   row(10, 888), row(11, 888), row(12, 888),
            row(0, 901, 5, 12345), row(13, 888), row(14, 888), row(15, 888), row(16, 999)};
  return t;
}

std::vector<std::string> print(const books::DeptTable& t) {
  std::vector<std::string> pages;
  print_departmental(t, company(), platform::DateTime{2026, 12, 19, 14, 5}, [&](std::string_view r) { pages.emplace_back(r); });
  return pages;
}

std::vector<std::string> names(const std::string& page) {
  std::vector<std::string> out;
  for (int n = 1; n <= HRB130A::kRows; ++n) out.push_back(std::string(text::rtrim(std::string_view(page).substr((n - 1) * 62, 18))));
  while (!out.empty() && out.back().empty()) out.pop_back();
  return out;
}

using V = std::vector<std::string>;

TEST(DeptPrint, SeparatorsAfterProfitLinesAndTheManufacturingLines) {
  const auto pages = print(statement());
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(names(pages[0]),
            (V{"A501", "G1", "*----------------*", "G16", "G2", "G3", "*----------------*", "A701", "G4", "--------------",
               "A731", "G5", "G6", "*----------------*", "A801", "G7", "G8", "G9", "*----------------*", "A881", "G10",
               "G11", "G12", "******************", "", "A901", "G13", "--------------", "G14", "--------------", "G15",
               "*----------------*", "G16"}));
  // Unused rows and the amounts of separator rows are spaces; a share of 1,234.5 % prints stars.
  EXPECT_EQ(pages[0].substr(2 * 62 + 18, 44), std::string(44, ' '));
  EXPECT_EQ(pages[0].substr(40 * 62, 62), std::string(62, ' '));
  EXPECT_EQ(pages[0].substr(25 * 62 + 58, 4), "****");
  EXPECT_EQ(pages[0].substr(0 * 62 + 58, 4), "001" "\x40");
  // The closing period's day 99: the range ends on period 13's closing date.
  EXPECT_EQ(pages[0].substr(3567, 16), "2024010120241231");
  print::Registry layouts({std::filesystem::path(HRB_SOURCE_DIR) / "layouts"});
  EXPECT_EQ(print::check_record(layouts.get("HRB130A"), "ALLF", HRB130A::kSize, HRB130A::kFields), std::vector<std::string>{});
  print::Job job{"PRTFILE", {}, {}};
  for (const std::string& p : pages) job.records.push_back({"HRB130A", "ALLF", p, {}});
  const auto r = print::check_golden(print::golden_text(job, layouts), HRB_TEST_DATA_DIR "/dept_print.golden");
  EXPECT_TRUE(r.ok) << r.message;
}

TEST(DeptPrint, ScopeAndViewRules) {
  // A department: no extraordinary items, stars and a blank row after 経常損益; its name heads it.
  const auto dept = print(statement(2));
  EXPECT_EQ(names(dept[0]),
            (V{"A501", "G1", "*----------------*", "G16", "G2", "G3", "*----------------*", "A701", "G4", "--------------",
               "A731", "G5", "G6", "*----------------*", "A801", "G7", "G8", "G9", "******************", "", "A901", "G13",
               "--------------", "G14", "--------------", "G15", "*----------------*", "G16"}));
  EXPECT_EQ(std::string(text::rtrim(std::string_view(dept[0]).substr(3547, 20))), sj("支店"));
  // The statement leaves out account lines past 700 and puts no hyphens after 人件費計.
  const auto st = print(statement(0, books::DeptView::Statement));
  EXPECT_EQ(names(st[0]).at(7), "G4");
  EXPECT_EQ(names(st[0]).at(8), "G5");
  // The expense list ends with 販売管理費計.
  books::DeptTable e = statement(0, books::DeptView::Expenses);
  EXPECT_EQ(names(print(e)[0]).back(), "G5");
}

TEST(DeptPrint, FiftySixRowsAPageAndAPageForAnEmptyTable) {
  books::DeptTable t;
  t.any = true;
  for (int i = 0; i < 56; ++i) t.rows.push_back(row(0, 501));
  EXPECT_EQ(print(t).size(), 1u);   // a full page and no more lines: no page of heading only
  t.rows.push_back(row(0, 501));
  const auto pages = print(t);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(names(pages[1]).size(), 1u);
  EXPECT_EQ(print(books::DeptTable{}).size(), 1u);
}

// A figure past the ten digits of its field prints as the overflow mark of its sign, never its
// low digits; a share past 999.9 % keeps its minus too.
TEST(DeptPrint, AFigurePastTenDigitsPrintsTheMarkOfItsSign) {
  books::DeptTable t;
  t.any = true;
  t.rows = {row(0, 501, 12'345'678'901LL, -12'345), row(0, 502, -12'345'678'901LL, 12'345), row(0, 503, 9'999'999'999LL)};
  const std::string page = print(t).at(0);
  const auto at = [&](const files::Zoned& f) { return page.substr(f.off, f.digits); };
  EXPECT_EQ(at(HRB130A::ZAN.at(1)), "**********");
  EXPECT_EQ(at(HRB130A::KAR.at(2)), "-*********");
  EXPECT_EQ(at(HRB130A::RIT.at(1)), "-***");
  EXPECT_EQ(at(HRB130A::RIT.at(2)), "****");
  EXPECT_EQ(HRB130A::ZAN.at(3).get_int(page.data()), 9'999'999'999LL);
}

}  // namespace
}  // namespace hrb::hrb130
