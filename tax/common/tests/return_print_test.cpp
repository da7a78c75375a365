// The return prints' shared pieces: the era of a printed date, the older forms' years, the
// return-kind text, the note marks and a page whose destination fails.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/print/service.h"
#include <filesystem>
#include "runtime/text/text.h"
#include "tax/common/return_print.h"

namespace hrb::tax {
namespace {

TEST(ReturnPrint, ADateCarriesTheEraItBelongsTo) {
  struct Case {
    std::int64_t date;
    const char* era;
    const char* want_era;
    std::int64_t want;
  };
  for (const Case& c : std::vector<Case>{
           {310430, "平成", "平成", 310430},   // the last day of 平成
           {310501, "平成", "令和", 10501},    // the first of 令和, held in 平成 years
           {320331, "平成", "令和", 20331},
           {300101, "平成", "平成", 300101},
           {10501, "令和", "令和", 10501},     // already in its era
           {60101, "令和", "令和", 60101},
       }) {
    const PrintedDate d = printed_date(c.date, sj(c.era));
    EXPECT_EQ(d.era, sj(c.want_era)) << c.date;
    EXPECT_EQ(d.yymmdd, c.want) << c.date;
  }
  EXPECT_EQ(older_era_years(10501, sj("令和")), 310501);
  EXPECT_EQ(older_era_years(11231, sj("令和")), 311231);
  EXPECT_EQ(older_era_years(310401, sj("平成")), 310401);
}

TEST(ReturnPrint, KindTextAndNoteMarks) {
  EXPECT_EQ(return_kind_text(1, 1), sj(" 確 定  "));
  EXPECT_EQ(return_kind_text(1, 2), sj("確定修正"));
  EXPECT_EQ(return_kind_text(3, 1), sj(" 中 間  "));
  EXPECT_EQ(return_kind_text(3, 2), sj("中間修正"));
  std::string rec(4, ' ');
  const files::X first{"有", 0, 2}, second{"無", 2, 2};
  put_note_marks(rec.data(), first, second, 7);   // any flag but 0 marks the first box
  EXPECT_EQ(rec, sj("○　"));
  put_note_marks(rec.data(), first, second, 0);
  EXPECT_EQ(rec, sj("　○"));
}

TEST(ReturnPrint, AFailedDestinationIsToldOnceAndNothingIsPrinted) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path();
  print::clear_captured();
  int told = 0;
  print::set_failure_handler([&](const std::string&, const std::string&) { ++told; });
  print::set_assignment_map(print::AssignmentMap::parse("PRTFILE=fax\n", dir));
  print::PrintFile pr("PRTFILE");
  EXPECT_FALSE(print_page(pr, "HRB580S1", "SCREEN", std::string(10, ' ')));
  EXPECT_FALSE(pr.is_open());
  EXPECT_EQ(told, 1);
  print::set_failure_handler(nullptr);
  print::set_assignment_map(print::AssignmentMap::parse("PRTFILE=capture\n", dir));
  EXPECT_TRUE(print_page(pr, "HRB580S1", "SCREEN", std::string(10, ' ')));
  print::set_assignment_map(std::nullopt);
  ASSERT_EQ(print::captured().size(), 1u);
  EXPECT_EQ(print::captured()[0].records.size(), 1u);
}

}  // namespace
}  // namespace hrb::tax
