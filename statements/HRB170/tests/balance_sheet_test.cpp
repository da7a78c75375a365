// The farm balance sheet HRB170P on a farm company whose record the hub's aggregation made: the
// totals worked out from the lines at the opening, the Enter walk over the locked cells, the
// save with row 22 following the blue line 46, the cover's period shown and left alone.

#include <gtest/gtest.h>

#include <string>

#include "common/records/dka170.h"
#include "runtime/form/runtime.h"
#include "runtime/testing/harness.h"
#include "runtime/text/text.h"
#include "statements/common/testing.h"
#include "testing/company/company.h"

namespace hrb::hrb170 {
namespace {

using form::box::IdOK;
using form::box::IdYes;
using R = DKA170;
constexpr const char* kStatement = "DATA/D0001KA.DAT";

R::Rec stored() { return statements::testing::read_record<R>(kStatement); }

struct Farm {
  testing::Harness h;
  Farm() {
    fixture::make_company({.business_type = 4, .name = "みどり農園"});
    fixture::post({{.slip = 1, .date = 20240415, .debit = 100000, .credit = 501000, .amount = 1'200'000},
                   {.slip = 2, .date = 20240501, .debit = 731000, .credit = 100000, .amount = 30'000}});
  }
  void aggregate() {
    ASSERT_GE(h.open("HRB170.DLL", "HRB170"), 0);
    h.answer(IdYes);
    h.answer(IdOK);
    h.key("F2");
    h.frame_close("HRB170");
  }
  void open() { ASSERT_GE(h.open("HRB170.DLL", "HRB170P"), 0); }
  form::Control& table() { return h.control("TABLE1"); }
  std::pair<int, int> selected() { return {table().current_row(), table().current_col()}; }
};

TEST(FarmBalanceSheet, AnAggregatedRecordShowsItsTotalsAndStoresRow22FromLine46) {
  Farm x;
  x.aggregate();
  R::Rec r = stored();
  ASSERT_EQ(r.get_int(R::KA_AOIRO_GAK.at(46)), 1'170'000);
  r.set(R::KA_TS_KISYU.at(2), std::int64_t{250'000});
  r.set(R::KA_TS_KISYU.at(3), std::int64_t{-50'000});
  r.set(R::KA_TS_KISYU.at(23), std::int64_t{7});   // a stale total is never shown
  r.set(R::KA_OWARI_MM, std::int64_t{3});
  statements::testing::write_record<R>(kStatement, r);
  const R::Rec before = stored();

  x.open();
  EXPECT_EQ(x.h.cell("TABLE2", 1, 2), "200,000");
  EXPECT_EQ(x.h.cell("TABLE2", 1, 3), "1,170,000");
  EXPECT_EQ(x.h.cell("TABLE1", 22, 6), "1,170,000");
  EXPECT_EQ(x.h.cell("TABLE1", 22, 4), "青色申告控除前");
  EXPECT_EQ(x.h.shows("GKISHUMD"), "01/01");
  EXPECT_EQ(x.h.shows("GKIMTUMD"), "03/31");
  EXPECT_TRUE(x.h.control("GKIMTUMD").display_only());
  EXPECT_EQ(x.selected(), (std::pair{1, 1}));

  // Enter over the locked cells: row 22's opening on the asset side, row 20's and row 22's
  // on the other; from the last cell round to the first.
  const struct { int row, col; std::pair<int, int> to; } walk[] = {
      {21, 3, {22, 1}}, {22, 1, {22, 3}}, {22, 3, {1, 4}}, {19, 6, {20, 4}}, {20, 4, {20, 6}}, {21, 6, {1, 1}}};
  for (const auto& w : walk) {
    SCOPED_TRACE(std::to_string(w.row) + "," + std::to_string(w.col));
    ASSERT_TRUE(x.h.click("TABLE1", w.row, w.col));
    x.h.key("Enter");
    EXPECT_EQ(x.selected(), w.to);
  }
  ASSERT_TRUE(x.h.click("TABLE1", 5, 5));
  x.h.type("40000");
  x.h.key("Enter");
  EXPECT_EQ(x.h.cell("TABLE2", 1, 5), "40,000");
  ASSERT_TRUE(x.h.click("TABLE1", 6, 2));
  x.h.type("1000");   // changed without Enter
  x.h.key("F12");

  const R::Rec s = stored();
  EXPECT_EQ(s.get_int(R::KA_TS_KISYU.at(23)), 201'000);
  EXPECT_EQ(s.get_int(R::KA_TF_KISYU.at(23)), 40'000);
  EXPECT_EQ(s.get_int(R::KA_TF_KIMATU.at(22)), 1'170'000);
  EXPECT_EQ(s.get_int(R::KA_TF_KIMATU.at(23)), 1'170'000);
  EXPECT_EQ(s.get(R::KA_TF_KAMOKU.at(22)), text::fit(sj("青色申告控除前"), 14));
  // Nothing outside the balance sheet moved, the cover's period included.
  std::string a(s.view()), b(before.view());
  a.replace(5555, 23 * 48, 23 * 48, ' ');
  b.replace(5555, 23 * 48, 23 * 48, ' ');
  EXPECT_EQ(a, b);
}

TEST(FarmBalanceSheet, ANewRecordShowsNoPeriodAndTheTotalsGridTakesNothing) {
  Farm x;
  x.open();
  EXPECT_FALSE(x.h.exists("DATA/D0001KA.DAT"));   // the new record is the save's to write
  EXPECT_EQ(x.h.shows("GKISHUMD"), "");
  EXPECT_TRUE(x.h.control("TABLE1").has_focus());
  EXPECT_TRUE(x.h.control("TABLE2").display_only());
  // A ten-digit amount: its tenth digit is refused as it is typed, and the nine shown are kept.
  ASSERT_TRUE(x.h.click("TABLE1", 1, 2));
  x.h.type("1234567890");
  EXPECT_EQ(x.h.control("TABLE1").cell_display(1, 2), "123456789");
  x.h.key("Enter");
  EXPECT_TRUE(x.h.boxes().empty());
  EXPECT_EQ(x.h.control("TABLE1").cell_value(1, 2), Decimal(123'456'789));
}

}  // namespace
}  // namespace hrb::hrb170
