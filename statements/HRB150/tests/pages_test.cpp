// The pages of the cover, the profit and loss and page 2 on a company of the fixture, where a
// scenario cannot reach: the monthly page without aggregation parameters, the special-deduction
// limit of two companies and after a window-frame close, and a walk of pages 1-7 after an
// aggregation that leaves record "1" as it found it.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/file_ids.h"
#include "common/records/dka.h"
#include "runtime/form/runtime.h"
#include "runtime/testing/harness.h"
#include "runtime/text/text.h"
#include "statements/HRB150/deduction_limit.h"
#include "testing/company/company.h"

namespace hrb::hrb150 {
namespace {

std::string bytes(const testing::Harness& h, std::string_view file) {
  std::ifstream in(h.path(file), std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

DKA::Rec stored(std::string_view file = "DATA/D0001KA.DAT") {
  files::KeyedFile f(DKA::decl());
  DKA::Rec r;
  r.set(DKA::KA_KEY, std::int64_t{1});
  EXPECT_EQ(f.open(file, files::OpenMode::Input), "00");
  EXPECT_EQ(f.read(r), "00");
  EXPECT_EQ(f.close(), "00");
  return r;
}

// The profit-and-loss amounts and the manufacturing cost of a record.
std::string pl_amounts(const DKA::Rec& r) {
  std::string s;
  for (int n = 1; n <= DKA::kBlueLines; ++n) s += std::to_string(r.get_int(DKA::KA_AOIRO_GAK.at(n))) + " ";
  return s + std::to_string(r.get_int(DKA::KA_AOIRO_SEIZO));
}

TEST(MonthsPage, WithoutParametersOneNoticeTheRowsStoredNoLineChanged) {
  testing::Harness h;
  fixture::make_company();
  std::filesystem::remove(h.path("DATA/S0000KP.DAT"));
  ASSERT_GE(h.open("HRB150.DLL", "HRB150C"), 0);
  h.type("GUGAK(1)", "400000");
  h.key("Enter");
  h.type("GSGAK(2)", "100000");
  h.click("CHECK1");
  const std::string before = pl_amounts(stored());
  h.answer(form::box::IdOK);
  h.key("F9");
  EXPECT_EQ(h.boxes().size(), 1u);
  EXPECT_EQ(h.last_box_text(), "パラメタが設定されていないので転記できません！");
  const DKA::Rec r = stored();
  EXPECT_EQ(r.get_int(DKA::KA_T_URIAGE.at(15)), 400'000);
  EXPECT_EQ(r.get_int(DKA::KA_T_SIIRE.at(15)), 100'000);   // the save sums what the rows hold
  EXPECT_EQ(pl_amounts(r), before);
}

// Company 1 keeps 650,000 and company 2 550,000: each page shows, and each file holds, its own.
// A page closed by its window frame leaves the file as it was.
TEST(DeductionPage, EachCompanyKeepsItsOwnLimitAndAFrameCloseWritesNone) {
  testing::Harness h;
  fixture::make_company({.number = 1});
  fixture::make_company({.number = 2, .name = "川田商店"});
  const std::pair<int, std::int64_t> limits[] = {{1, 650'000}, {2, 550'000}};
  for (auto [company, limit] : limits) {
    fixture::set_current(company);
    ASSERT_GE(h.open("HRB150.DLL", "HRB150E"), 0);
    EXPECT_EQ(h.shows("TOKUGAK"), "350,000");   // none saved yet: the page's own proposal
    h.type("TOKUGAK", std::to_string(limit));
    h.key("Enter");
    h.key("F9");
    ASSERT_FALSE(h.is_open("HRB150E"));
  }
  for (auto [company, limit] : limits) {
    SCOPED_TRACE(company);
    fixture::set_current(company);
    const std::string file = common::FileIds().path(kDeductionLimitId);
    EXPECT_EQ(read_deduction_limit(file), limit);
    ASSERT_GE(h.open("HRB150.DLL", "HRB150E"), 0);
    EXPECT_EQ(h.shows("TOKUGAK"), company == 1 ? "650,000" : "550,000");
    const std::string before = bytes(h, file);
    h.type("TOKUGAK", "100000");
    h.frame_close("HRB150E");
    EXPECT_EQ(bytes(h, file), before);
  }
}

// Pages 1 to 7 walked with F9 from the hub after its aggregation (nothing ticked to post)
// change no amount; a second walk leaves every byte of record "1" as the first left it.
TEST(PageWalk, PagesOneToSevenChangeNoAmountAndASecondWalkNoByte) {
  testing::Harness h;
  fixture::make_company();
  fixture::post({{.slip = 1, .date = 20240415, .debit = 100'000, .credit = 501'000, .amount = 500'000},
                 {.slip = 2, .date = 20240520, .debit = 100'000, .credit = 501'000, .amount = 300'000},
                 {.slip = 3, .date = 20240610, .debit = 734'000, .credit = 100'000, .amount = 20'000}});
  ASSERT_GE(h.open("HRB150.DLL", "HRB150"), 0);
  h.answer(form::box::IdYes);
  h.answer(form::box::IdOK);
  h.key("F2");
  ASSERT_EQ(h.last_box_text(), "科目集計を完了しました！");
  const DKA::Rec aggregated = stored();
  ASSERT_EQ(aggregated.get_int(DKA::KA_AOIRO_GAK.at(1)), 800'000);
  auto walk = [&h] {
    for (int page = 2; page <= 7; ++page) h.click("CHECK1(" + std::to_string(page) + ")");
    h.type("GSLC", "1");
    h.key("Enter");
    for (const char* page : {"HRB150A", "HRB150B", "HRB150C", "HRB150D", "HRB150E", "HRB150F", "HRB150G"}) {
      ASSERT_TRUE(h.is_open(page)) << page;
      h.key("F9");
    }
    ASSERT_FALSE(h.is_open("HRB150G"));
  };
  walk();
  const DKA::Rec once = stored();
  EXPECT_EQ(pl_amounts(once), pl_amounts(aggregated));
  for (int i = 1; i <= DKA::kMonthRows; ++i) {
    EXPECT_EQ(once.get_int(DKA::KA_T_URIAGE.at(i)), aggregated.get_int(DKA::KA_T_URIAGE.at(i))) << i;
    EXPECT_EQ(once.get_int(DKA::KA_T_SIIRE.at(i)), aggregated.get_int(DKA::KA_T_SIIRE.at(i))) << i;
  }
  EXPECT_EQ(once.get(DKA::KA_NAME), aggregated.get(DKA::KA_NAME));
  walk();
  EXPECT_EQ(stored().view(), once.view());
}

}  // namespace
}  // namespace hrb::hrb150
