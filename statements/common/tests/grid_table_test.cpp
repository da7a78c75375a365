// A statement table in a grid: what the display, the check and the store do with each kind of
// column (a zero left empty, a name cut on a character boundary, an amount too wide for its
// field found before anything is stored), and the Enter walk of the grid pages as a table of
// moves.

#include <gtest/gtest.h>

#include <algorithm>

#include "common/records/dka.h"
#include "runtime/form/runtime.h"
#include "runtime/form/screen.h"
#include "runtime/testing/harness.h"
#include "runtime/text/text.h"
#include "statements/common/grid_table.h"

namespace hrb::statements {
namespace {

using namespace form;

// Two rows: a 20-byte name, a signed 9-digit amount, an unsigned 3-digit share, a rate with
// three decimals and an acquisition year and month.
constexpr auto kCols = column_bindings("TABLE1", {
    DKA::KA_C_NAME, DKA::KA_C_CHINSYAKU, DKA::KA_C_WARIAI, DKA::KA_G_SYORIT,
    year_and_month(DKA::KA_G_SYUTOKUYY, DKA::KA_G_SYUTOKUMM)
});

struct GridFixture : ::testing::Test {
  testing::Harness h;
  DKA::Rec rec = DKA::initialize();

  void SetUp() override {
    h.add_screen("", "GRIDX", [] {
      FormDef f(screen("GRIDX", "見本", {0, 0, 600, 200}));
      static constexpr Column cols[] = {text_column("氏名", 120, 20), column("賃借料", 90, "----,---,--9"),
                                        column("割合", 50, "ZZ9"), column("率", 50, "9.999"),
                                        column("年月", 50, "Z9/99")};
      f.add(grid("TABLE1", {10, 10, 500, 100}, 2, cols));
      return f;
    });
    ASSERT_GE(h.open_program_screen("GRIDX"), 0);
  }
  Control& g() { return h.control("TABLE1"); }
  Program& p() { return *h.screen("GRIDX").program(); }
};

TEST_F(GridFixture, ShowsZeroAsEmptyAndStoresWhatTheGridShows) {
  rec.set(DKA::KA_C_NAME.at(1), sj("山田商店"));
  rec.set(DKA::KA_C_CHINSYAKU.at(1), std::int64_t{-1234});
  rec.set(DKA::KA_G_SYORIT.at(1), Decimal::from_scaled(166, 3));
  rec.set(DKA::KA_G_SYUTOKUYY.at(1), std::int64_t{0});
  rec.set(DKA::KA_G_SYUTOKUMM.at(1), std::int64_t{7});
  show_table(p(), kCols, rec.data(), 2);
  EXPECT_EQ(h.cell("TABLE1", 1, 1), "山田商店");
  EXPECT_EQ(g().cell_value(1, 2).to_int(), -1234);
  EXPECT_EQ(h.cell("TABLE1", 1, 3), "");          // a zero share stays empty
  EXPECT_EQ(g().cell_value(1, 4).scaled(3), 166);
  EXPECT_EQ(g().cell_value(1, 5).to_int(), 7);    // year 0, month 7
  EXPECT_EQ(h.cell("TABLE1", 2, 2), "");

  g().set_cell_value(2, 3, Decimal(-150));          // an unsigned field keeps the magnitude
  g().set_cell(2, 5, "1213");                       // stored as typed: year 12, month 13
  DKA::Rec out = DKA::initialize();
  ASSERT_FALSE(too_wide_cell(g(), kCols, 2));
  take_cells(p(), kCols, out.data(), Rows{1, 2});
  EXPECT_EQ(out.get(DKA::KA_C_NAME.at(1)), rec.get(DKA::KA_C_NAME.at(1)));
  EXPECT_EQ(out.get_int(DKA::KA_C_CHINSYAKU.at(1)), -1234);
  EXPECT_EQ(out.get(DKA::KA_G_SYORIT.at(1)).scaled(3), 166);
  EXPECT_EQ(out.get_int(DKA::KA_G_SYUTOKUMM.at(1)), 7);
  EXPECT_EQ(out.get_int(DKA::KA_C_WARIAI.at(2)), 150);
  EXPECT_EQ(out.get_int(DKA::KA_G_SYUTOKUYY.at(2)), 12);
  EXPECT_EQ(out.get_int(DKA::KA_G_SYUTOKUMM.at(2)), 13);
  EXPECT_EQ(out.get(DKA::KA_C_NAME.at(2)), std::string(20, ' '));
}

TEST_F(GridFixture, ANameIsCutOnACharacterBoundary) {
  // 19 half-width characters and a full-width one: the 20-byte field keeps the 19.
  g().set_cell(1, 1, std::string(19, 'A') + sj("日"));
  DKA::Rec out = DKA::initialize();
  take_cells(p(), kCols, out.data(), Rows{1, 2});
  EXPECT_EQ(out.get(DKA::KA_C_NAME.at(1)), std::string(19, 'A') + " ");
}

TEST_F(GridFixture, AnAmountTooWideIsFoundBeforeAnythingIsStored) {
  g().set_cell(1, 2, "1000000000");   // 10 digits into a 9-digit field
  g().set_cell(2, 3, "1000");         // 4 digits into a 3-digit share
  g().set_cell(2, 5, "10000");        // a year and a month of five digits
  EXPECT_EQ(too_wide_cell(g(), kCols, 2), (TableCell{1, 2}));
  EXPECT_FALSE(cell_fits(g(), kCols, 2, 3));
  EXPECT_TRUE(cell_fits(g(), kCols, 1, 1));
  g().set_cell(1, 2, "999999999");
  g().set_cell(2, 3, "999");
  EXPECT_EQ(too_wide_cell(g(), kCols, 2), (TableCell{2, 5}));
  g().set_cell(2, 5, "9999");
  EXPECT_FALSE(too_wide_cell(g(), kCols, 2));
}

TEST_F(GridFixture, ATotalShowsThirteenDigits) {
  g().set_cell_value(1, 2, Decimal(999'999'999));
  g().set_cell_value(2, 2, Decimal(999'999'999));
  const std::int64_t total = column_total(g(), kCols, 2, 1, 2);
  EXPECT_EQ(total, 1'999'999'998);
  show_total_wide(g(), 1, 1, total);
  EXPECT_EQ(h.cell("TABLE1", 1, 1), "1,999,999,998");
  show_total_wide(g(), 1, 1, 0);
  EXPECT_EQ(h.cell("TABLE1", 1, 1), "0");
}

// A total counts no typed cell its field cannot hold (in either sign), but a cell of a column the
// page works out counts whole, however wide: the save refuses that one with its row named.
TEST_F(GridFixture, AColumnTotalCountsNoTypedCellItsFieldCannotHold) {
  struct Case {
    const char* row1;
    const char* row2;
    std::int64_t total, worked_out_total;
  };
  for (const Case& c : {Case{"999999999", "1", 1'000'000'000, 1'000'000'000},
                        Case{"1000000000", "5", 5, 1'000'000'005},
                        Case{"-1000000000", "-999999999", -999'999'999, -1'999'999'999},
                        Case{"1000000000", "", 0, 1'000'000'000}}) {
    SCOPED_TRACE(c.row1);
    g().set_cell(1, 2, c.row1);
    g().set_cell(2, 2, c.row2);
    EXPECT_EQ(column_total(g(), kCols, 2, 1, 2), c.total);
    EXPECT_EQ(worked_out_total(g(), 2, 1, 2), c.worked_out_total);
    EXPECT_EQ(counted(DKA::KA_C_CHINSYAKU, g().cell_value(1, 2)), c.total - counted_cell(g(), kCols, 2, 2));
  }
}

TEST_F(GridFixture, EnterEmptiesAZeroNumberCellAndEditRefusesALockedOne) {
  GridWalk walk(2, {{1, 5}}, {2, 3, 4, 5}, [](TableCell c) { return c == TableCell{2, 1}; });
  walk.start(g());
  g().set_cell(1, 2, "0");
  g().set_cell(1, 3, "250");
  walk.enter(g());
  EXPECT_EQ(walk.noted(), (TableCell{1, 2}));
  EXPECT_EQ(g().cell_display(1, 2), "");
  walk.enter(g());
  EXPECT_EQ(g().cell_display(1, 3), "250");

  g().select_cell(2, 1);
  EXPECT_FALSE(walk.edit(g()));                       // locked: back to the cell noted before
  EXPECT_EQ(walk.noted(), (TableCell{1, 3}));
  EXPECT_EQ(g().current_row(), 1);
  EXPECT_EQ(g().current_col(), 3);
}

struct Move {
  const char* walk;
  TableCell from, to;
};

TEST(GridWalk, MovesOfEveryGridPage) {
  const auto sheet_locked = [](TableCell c) {
    constexpr TableCell locked[] = {{22, 2}, {20, 5}, {22, 5}, {22, 4}, {22, 6}};
    return std::ranges::find(locked, c) != std::end(locked);
  };
  const GridWalk sheet(22, {{1, 3}, {4, 6}}, {2, 3, 5, 6}, sheet_locked);
  const GridWalk rent(3, {{1, 7}}, {4, 5, 6, 7});
  const GridWalk fees(2, {{1, 5}}, {3, 4, 5});
  const GridWalk schedule(30, {{1, 15}}, {});
  const Move moves[] = {
      {"sheet", {5, 1}, {5, 2}},   {"sheet", {21, 3}, {22, 1}}, {"sheet", {22, 1}, {22, 3}},
      {"sheet", {22, 3}, {1, 4}},  {"sheet", {20, 4}, {20, 6}}, {"sheet", {3, 6}, {4, 4}},
      {"sheet", {21, 6}, {1, 1}},  // (22, 4) to (22, 6) are all locked: back to the top
      {"rent", {1, 7}, {2, 1}},    {"rent", {3, 7}, {1, 1}},    {"rent", {2, 3}, {2, 4}},
      {"fees", {2, 5}, {1, 1}},    {"fees", {1, 5}, {2, 1}},
      {"schedule", {12, 15}, {13, 1}}, {"schedule", {30, 15}, {1, 1}},
  };
  for (const Move& m : moves) {
    const std::string w = m.walk;
    const GridWalk& walk = w == "sheet" ? sheet : w == "rent" ? rent : w == "fees" ? fees : schedule;
    EXPECT_EQ(walk.next(m.from), m.to) << m.walk << " from (" << m.from.row << "," << m.from.col << ")";
  }
}

}  // namespace
}  // namespace hrb::statements
