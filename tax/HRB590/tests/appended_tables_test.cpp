// The standard return's appended-table print screen driven as a user drives it: the set of
// tables by the forms' edition and the period's calendar end, only an exact number offered a
// choice, the paper question, tables 1-3 and 2-3 computed without the old rates while the work
// area keeps them, the older table 3 refused by the computation of the period on view, a result
// too large for its field, and a destination that fails.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "runtime/print/service.h"
#include "runtime/shared/shared.h"
#include "runtime/testing/harness.h"
#include "runtime/text/text.h"
#include "tax/standard/computation.h"
#include "testing/company/company.h"

namespace hrb {

using namespace tax::standard;
namespace {

using W = HRB590_WORK_COMMON_AREA;

struct Hrb590Tables : ::testing::Test {
  testing::Harness h;
  W::Rec& w = shared::record<W>();
  void SetUp() override { fixture::make_company({}); }

  // A final return of the period from..to (western dates; the era dates in 令和 years from 2019-05,
  // 平成 before), the forms' edition `edition`, with 10 % and 8 % sales and 8 % purchases; the
  // six-table flag left at 1 by an earlier period.
  void prepare(std::int64_t from, std::int64_t to, int edition, std::int64_t old_sales = 1'000'000) {
    w.initialize();
    for (int g = 1; g <= 4; ++g) {
      const auto i = static_cast<std::size_t>(g - 1);
      w.set(W::CTL_RITU.at(g), Decimal::from_scaled(std::array{400, 630, 624, 780}[i], 2));
      w.set(W::CTL_KAKE.at(g), Decimal::from_scaled(10000, 2));
    }
    w.set(W::RSTX_KEY, "12");
    w.set(W::CTL_KEIRI_KB, std::int64_t{1});
    w.set(W::CTL_SNK_KB, std::int64_t{1});
    w.set(W::CTL_KIKAN_KB, std::int64_t{1});
    w.set(W::CTL_DATE_MODE, std::int64_t{2});
    w.set(W::CTL_KIKAN_FROM, from);
    w.set(W::CTL_KIKAN_TO, to);
    auto era = [&](std::int64_t d, const files::Zoned& date, const files::X& name) {
      const bool reiwa = d >= 20190501;
      w.set(date, reiwa ? d - 20180000 : d - 19880000);
      w.set(name, sj(reiwa ? "令和" : "平成"));
    };
    era(from, W::RSTX_KIKAN_FROM, W::CTL_GENGO_FROM);
    era(to, W::RSTX_KIKAN_TO, W::CTL_GENGO_TO);
    w.set(W::CTL_JNAME, sj("山田工務店"));
    w.set(W::CTL_NEWRATE_SW, std::int64_t{edition});
    w.set(W::CTL_NEWFORM_SW, std::int64_t{1});
    w.set(W::RSTX_URIKZ6P.at(1), std::int64_t{10'000'000});
    w.set(W::RSTX_URIKZ4P.at(1), old_sales);
    w.set(W::RSTX_SHIKZ.at(2), std::int64_t{200'000});
    ASSERT_EQ(tax::standard::compute_return(w), nullptr);
    ASSERT_GE(h.open("HRB590.DLL", "HRB590F1"), 0);
  }
  void choose(const char* n) {
    h.type("GI-SELNO", n);
    h.key("Enter");
  }
  std::string printed(std::size_t job) const { return h.print_jobs().at(job).records.at(0).form; }
};

TEST_F(Hrb590Tables, TheSetByEditionAndCalendarEnd) {
  struct Case {
    std::int64_t from, to;
    int edition;
    const char* first;
    const char* third;
    const char* sixth;
    const char* no6;
    int six;
  };
  for (const Case& c : std::vector<Case>{
           {20190401, 20200331, 1, "　付　表　１－１", "　付　表　２－１", "", "", 0},
           {20190402, 20200401, 1, "　付　表　１－１", "　付　表　１－３", "　付　表　２－３", "６", 1},
           {20130101, 20131231, 0, "　付　表　３", "　付　表　２－（２）", "", "", 1},   // the flag kept
           {20210101, 20211231, 2, "　付　表　３", "　付　表　２－（２）", "", "", 1},   // any edition but 1
       }) {
    prepare(c.from, c.to, c.edition);
    EXPECT_EQ(h.shows("FUHYO1"), c.first) << c.to;
    EXPECT_EQ(h.shows("FUHYO3"), c.third) << c.to;
    EXPECT_EQ(h.shows("FUHYO6"), c.sixth) << c.to;
    EXPECT_EQ(h.shows("NO6"), c.no6) << c.to;
    EXPECT_EQ(h.shows("NO4"), "４") << c.to;
    EXPECT_EQ(w.get_int(W::RSTX_FUHYO_SU), c.six) << c.to;
    h.key("F12");
  }
}

TEST_F(Hrb590Tables, OnlyAnOfferedChoiceAfterYesPrints) {
  prepare(20190401, 20200331, 1);
  const W::Rec before = w;
  for (const char* n : {"0", "7", "1.5", "-1", "", "5", "6"}) choose(n);
  EXPECT_TRUE(h.boxes().empty());
  h.answer(form::box::IdNo);
  choose("1");
  EXPECT_EQ(h.last_box_text(), "Ａ４普通紙をプリンターにセットしてください");
  EXPECT_TRUE(h.print_jobs().empty());
  EXPECT_EQ(std::string(w.view().substr(0, 2927)), std::string(before.view().substr(0, 2927)));
  for (const char* n : {"1", "2", "3", "4", "4"}) {
    h.answer(form::box::IdYes);
    choose(n);
  }
  ASSERT_EQ(h.print_jobs().size(), 5u);
  EXPECT_EQ(printed(0), "HR59011O");
  EXPECT_EQ(h.print_jobs()[0].records.at(0).bytes.size(), 627u);
  EXPECT_EQ(printed(1), "HRB59012");
  EXPECT_EQ(printed(2), "HR59021O");
  EXPECT_EQ(h.print_jobs()[2].records.at(0).bytes.size(), 823u);
  EXPECT_EQ(printed(3), "HR59022O");
  EXPECT_EQ(printed(4), "HR59022O");   // the number stays: the same table again
}

TEST_F(Hrb590Tables, TheNewerRatesTablesLeaveTheWorkAreaAsItWas) {
  prepare(20210101, 20211231, 1);
  const W::Rec before = w;
  h.answer(form::box::IdYes);
  choose("3");
  h.answer(form::box::IdYes);
  choose("6");
  ASSERT_EQ(h.print_jobs().size(), 2u);
  EXPECT_EQ(printed(0), "HRB59013");
  const std::string t13 = h.print_jobs()[0].records.at(0).bytes;
  EXPECT_EQ(t13.substr(78, 10), "001000000@");   // line 1's total: the 10 % sales alone
  EXPECT_EQ(printed(1), "HRB59023");
  EXPECT_EQ(h.print_jobs()[1].records.at(0).bytes.size(), 673u);
  // The old rates' amounts, the computed tables and lines are those of before, not zeroes nor the
  // master's figures.
  EXPECT_EQ(std::string(w.view().substr(0, 2927)), std::string(before.view().substr(0, 2927)));
  h.answer(form::box::IdYes);
  choose("1");
  ASSERT_EQ(h.print_jobs().size(), 3u);
  EXPECT_EQ(h.print_jobs()[2].records.at(0).bytes.substr(60, 9), "00100000@");   // 1-1's old-rate base
}

TEST_F(Hrb590Tables, TheOlderTableThreeByTheComputationOfThePeriodOnView) {
  struct Case {
    std::int64_t from, to, sales;
    int stale;           // what an earlier run left in the work area
    const char* refused;
  };
  for (const Case& c : std::vector<Case>{
           {20140401, 20150331, 1'000'000, 0, "課税期間が該当しない為に印字出来ません"},
           {20130101, 20131231, 60'000'000, 0, "課税売上高が5000万を超過していますので印字出来ません"},
           {20130101, 20131231, 1'000'000, 2, nullptr},
       }) {
    prepare(c.from, c.to, 0, c.sales);
    w.set(W::RSTX_FUHYO3_KB, std::int64_t{c.stale});
    const std::size_t jobs = h.print_jobs().size();
    h.answer(c.refused ? form::box::IdOK : form::box::IdYes);
    choose("1");
    if (c.refused) {
      EXPECT_EQ(h.last_box_text(), c.refused) << c.from;
      EXPECT_EQ(h.print_jobs().size(), jobs) << c.from;
    } else {
      ASSERT_EQ(h.print_jobs().size(), jobs + 1) << c.from;
      EXPECT_EQ(printed(jobs), "HRB590F3");
      EXPECT_EQ(h.print_jobs()[jobs].records.at(0).bytes.size(), 227u);
    }
    h.key("F12");
  }
  prepare(20130101, 20131231, 0);
  for (const char* n : {"2", "3", "4"}) {
    h.answer(form::box::IdYes);
    choose(n);
  }
  ASSERT_EQ(h.print_jobs().size(), 4u);
  EXPECT_EQ(printed(1), "HRB590F1");
  EXPECT_EQ(printed(2), "HRB590F2");
  EXPECT_EQ(printed(3), "HRB590F6");
}

TEST_F(Hrb590Tables, AResultTooLargeAndAFailedDestinationPrintNothing) {
  prepare(20210101, 20211231, 1);
  w.set(W::RSTX_URIKZ6P.at(1), std::int64_t{99'999'999'999});
  w.set(W::RSTX_URIKZ5P.at(1), std::int64_t{99'999'999'999});
  h.answer(form::box::IdYes);
  h.answer(form::box::IdOK);
  choose("1");
  EXPECT_EQ(h.last_box_text().rfind("計算結果が桁数を超えるため付表を印刷できません（", 0), 0u) << h.last_box_text();
  EXPECT_TRUE(h.print_jobs().empty());
  h.key("F12");
  prepare(20210101, 20211231, 1);
  int told = 0;
  print::set_failure_handler([&](const std::string&, const std::string&) { ++told; });
  print::set_assignment_map(print::AssignmentMap::parse("PRTFILE=fax\n", h.dir()));
  h.answer(form::box::IdYes);
  choose("2");
  print::set_failure_handler(nullptr);
  EXPECT_EQ(told, 1);
  EXPECT_TRUE(h.print_jobs().empty());
}

}  // namespace
}  // namespace hrb
