// A table binding controls to record fields: the show, the store and the declaration from it.
#include <tuple>

#include <gtest/gtest.h>

#include "runtime/form/binding.h"
#include "runtime/form/program.h"
#include "screen_test_util.h"

namespace hrb::form::test {
namespace {

struct Item : files::Layout<Item, 60> {
  static constexpr files::X NAME{"NAME", 0, 10};
  static constexpr files::N KANA{"KANA", 10, 8};
  static constexpr files::Zoned CODE{"CODE", 18, 3};                // unsigned
  static constexpr files::Zoned SHIFT{"SHIFT", 21, 4, 0, true};      // signed
  static constexpr files::Packed RATE{"RATE", 25, 5, 3};             // 99.999
  static constexpr files::Packed TAX{"TAX", 28, 9};
  static constexpr files::Packed ROW{"ROW", 33, 5, 0, true, 3};      // three rows
  static constexpr files::FieldInfo kFields[] = {NAME, KANA, CODE, SHIFT, RATE, TAX, ROW};
};

constexpr Binding kOne[] = {
    {"NAME", Item::NAME, 0, first_bytes(6)}, {"KANA", Item::KANA}, {"CODE", Item::CODE},
    {"SHIFT", Item::SHIFT}, {"RATE", Item::RATE}, {"TAX", Item::TAX, 0, kHundreds},
};
constexpr Binding kRows[] = {{"GGAK#", Item::ROW}, {"ARR", Item::ROW}, {"K##", Item::ROW, 2}};

class Bindings : public ::testing::Test {
 protected:
  testing::Harness h{bare_folder()};
  Program& open() {
    h.add_screen("TEST", "S", [] {
      FormDef f = sample("S");
      f.field("NAME", {0, 0, 10, 10}, "X(10)");
      f.edit("KANA", {0, 0, 10, 10}).max_bytes(8);
      f.field("CODE", {0, 0, 10, 10}, "ZZ9");
      f.field("SHIFT", {0, 0, 10, 10}, "---9");
      f.field("RATE", {0, 0, 10, 10}, "Z9.999");
      f.field("TAX", {0, 0, 10, 10}, "---,---,--9");
      for (int n = 1; n <= 3; ++n) f.field("GGAK" + std::to_string(n), {0, 0, 10, 10}, "---,--9");
      f.field("ARR", {0, 0, 10, 10}, "---,--9").array(3, 0, 20);
      f.field("K02", {0, 0, 10, 10}, "---,--9").array(2, 0, 20);
      return f;
    });
    EXPECT_GT(h.open("TEST", "S"), 0);
    return *h.screen("S").program();
  }
};

TEST_F(Bindings, TheStoreKeepsWhatEachFieldHoldsAndItsCut) {
  Program& p = open();
  p.field("NAME").set_text(sj("山田商店ABC"));
  p.field("KANA").set_text(sj("ﾔﾏﾀﾞ"));
  p.field("CODE").set_value(Decimal(-7));
  p.field("SHIFT").set_value(Decimal(-88));
  p.field("RATE").set_value(Decimal::from_scaled(12345, 3));
  p.field("TAX").set_value(Decimal(-12345678));
  Item::Rec r;
  take_fields(p, kOne, r);
  EXPECT_EQ(r.get(Item::NAME), sj("山田商") + "    ");   // six bytes, on a character, blanks after them
  EXPECT_EQ(r.get(Item::KANA), sj("ﾔﾏﾀﾞ") + "    ");   // the text as the box gives it, to the field's bytes
  EXPECT_EQ(r.get(Item::CODE), Decimal(7));              // an unsigned field drops the sign
  EXPECT_EQ(r.get(Item::SHIFT), Decimal(-88));
  EXPECT_EQ(r.get(Item::RATE), Decimal::from_scaled(12345, 3));
  EXPECT_EQ(r.get(Item::TAX), Decimal(-12345600));      // down to hundreds, toward zero

  for (const char* c : {"NAME", "KANA", "CODE", "SHIFT", "RATE", "TAX"}) p.field(c).clear();
  show_fields(p, kOne, r);
  EXPECT_EQ(p.field("NAME").text(10), sj("山田商") + "    ");
  EXPECT_EQ(p.field("CODE").value(), Decimal(7));
  EXPECT_EQ(p.field("SHIFT").value(), Decimal(-88));
  EXPECT_EQ(p.field("RATE").value(), Decimal::from_scaled(12345, 3));
  EXPECT_EQ(p.field("TAX").value(), Decimal(-12345600));
}

// The control of a table's row, by name and element, as the bindings and the pages' walks take it.
TEST(RowControl, ARowsControlByItsNameOrTheArraysElement) {
  for (const auto& [control, row, name, element] :
       {std::tuple{"GGAK#", 3, "GGAK3", 0}, {"GKBN##", 3, "GKBN03", 0}, {"GKBN##", 12, "GKBN12", 0},
        {"GNAME#1", 2, "GNAME21", 0}, {"GKYUYO", 3, "GKYUYO", 3}, {"GKYUYO", 0, "GKYUYO", 0}, {"GGAK#", 0, "GGAK#", 0}})
    EXPECT_EQ(row_control(control, row), (RowControl{name, element})) << control << " row " << row;
}

// Row n of a table of rows: the '#' control of the row, an array's element n (or the element
// the binding names), the field's element n, each declared as stored.
TEST_F(Bindings, RowsTakeTheirControlAndTheFieldsElement) {
  Program& p = open();
  for (int n = 1; n <= 3; ++n) {
    p.field("GGAK" + std::to_string(n)).set_value(Decimal(10 * n));
    p.field("ARR", n).set_value(Decimal(100 * n));
  }
  p.field("K02", 2).set_value(Decimal(-5));
  Item::Rec r;
  r.initialize();
  take_fields(p, std::span(kRows).first(1), r, Rows{1, 3});
  EXPECT_EQ(r.get(Item::ROW.at(1)), Decimal(10));
  EXPECT_EQ(r.get(Item::ROW.at(3)), Decimal(30));
  r.set(Item::ROW.at(1), Decimal(99));
  r.set(Item::ROW.at(2), Decimal(-20));
  show_fields(p, std::span(kRows).first(1), r, Rows{2, 3});
  EXPECT_EQ(p.field("GGAK1").value(), Decimal(10));    // row 1 lies outside the range
  EXPECT_EQ(p.field("GGAK2").value(), Decimal(-20));
  r.set(Item::ROW.at(1), Decimal(10));
  take_fields(p, std::span(kRows).subspan(1, 1), r, 2);
  EXPECT_EQ(r.get(Item::ROW.at(2)), Decimal(200));
  take_fields(p, std::span(kRows).subspan(2), r, 2);
  EXPECT_EQ(r.get(Item::ROW.at(2)), Decimal(-5));

  p.stores_into(kRows, 2);
  ASSERT_EQ(p.stored_fields().size(), 3u);
  for (const auto& [i, control, element] : {std::tuple{0, "GGAK2", 0}, {1, "ARR", 2}, {2, "K02", 2}}) {
    const Program::StoredField& s = p.stored_fields()[static_cast<std::size_t>(i)];
    EXPECT_EQ(s.control, control);
    EXPECT_EQ(s.element, element);
    EXPECT_EQ(s.field.off, Item::ROW.at(2).off);
  }
  // A range of rows: each row's control and element.
  p.stores_into(std::span(kRows).first(1), Rows{1, 3});
  ASSERT_EQ(p.stored_fields().size(), 6u);
  for (int n = 1; n <= 3; ++n) {
    const Program::StoredField& s = p.stored_fields()[static_cast<std::size_t>(2 + n)];
    EXPECT_EQ(s.control, "GGAK" + std::to_string(n));
    EXPECT_EQ(s.field.off, Item::ROW.at(n).off);
  }
  // A control stores one value: its table's element, never the whole table.
  EXPECT_THROW(p.stores_into("ARR", 1, Item::ROW), std::logic_error);
  EXPECT_THROW(p.stores_into(kRows), std::logic_error);
}

// A grid's row from a repeated field's element and back (the sample's GD: a text and an amount).
TEST_F(Bindings, AGridsRowShowsAndStoresAnElement) {
  Program& p = open();
  static constexpr CellBinding kCells[] = {{"GD", 1, Item::NAME}, {"GD", 2, Item::ROW}};
  Item::Rec r;
  r.initialize();
  r.set(Item::NAME, sj("家賃"));
  r.set(Item::ROW.at(2), Decimal(-450));
  show_cells(p, std::span(kCells).first(1), r, 3);
  show_cells(p, std::span(kCells).subspan(1), r, 3, 2);
  EXPECT_EQ(p.grid("GD").cell(3, 1, 10), sj("家賃") + "      ");
  EXPECT_EQ(p.grid("GD").cell_value(3, 2), Decimal(-450));
  p.grid("GD").set_cell_value(3, 2, Decimal(77));
  take_cells(p, std::span(kCells).subspan(1), r, 3, 3);
  EXPECT_EQ(r.get(Item::ROW.at(3)), Decimal(77));
  EXPECT_EQ(r.get(Item::ROW.at(2)), Decimal(-450));
  // A field that is not repeated is the same for every element, as in a table of rows.
  p.grid("GD").set_cell(2, 1, sj("地代"));
  take_cells(p, kCells, r, 2, 2);
  EXPECT_EQ(r.get(Item::NAME), sj("地代") + "      ");
  EXPECT_EQ(r.get(Item::ROW.at(2)), Decimal(0));   // row 2's amount cell is empty
}

// Six names and six amounts, for a grid of three rows that shows them column after column.
struct Sheet : files::Layout<Sheet, 42> {
  static constexpr files::X NAMES{"NAMES", 0, 4, 6};
  static constexpr files::Packed AMOUNTS{"AMOUNTS", 24, 5, 0, true, 6};
  static constexpr files::FieldInfo kFields[] = {NAMES, AMOUNTS};
};

// A grid that runs column after column down one repeated field: the second column's row r is
// the element after the first column's last (the sample's GD: three rows, a text and an amount).
TEST_F(Bindings, AGridByColumnsRunsDownEachColumnInTurn) {
  Program& p = open();
  static constexpr CellBinding kCells[] = {{"GD", 1, Sheet::NAMES}, {"GD", 2, Sheet::AMOUNTS}};
  Sheet::Rec r;
  r.initialize();
  for (int e = 1; e <= 6; ++e) {
    r.set(Sheet::NAMES.at(e), "N" + std::to_string(e));
    r.set(Sheet::AMOUNTS.at(e), Decimal(e * 10));
  }
  show_cells(p, kCells, r.data(), ByColumns{3});
  for (int row = 1; row <= 3; ++row) {
    SCOPED_TRACE(row);
    EXPECT_EQ(p.grid("GD").cell(row, 1, 4), "N" + std::to_string(row) + "  ");
    EXPECT_EQ(p.grid("GD").cell_value(row, 2), Decimal((3 + row) * 10));
    p.grid("GD").set_cell(row, 1, "M" + std::to_string(row));
    p.grid("GD").set_cell_value(row, 2, Decimal(-row));
  }
  take_cells(p, kCells, r.data(), ByColumns{3});
  for (int e = 1; e <= 3; ++e) {
    SCOPED_TRACE(e);
    EXPECT_EQ(r.get(Sheet::NAMES.at(e)), "M" + std::to_string(e) + "  ");
    EXPECT_EQ(r.get(Sheet::NAMES.at(e + 3)), "N" + std::to_string(e + 3) + "  ");   // not in the first column
    EXPECT_EQ(r.get(Sheet::AMOUNTS.at(e)), Decimal(e * 10));                          // not in the second
    EXPECT_EQ(r.get(Sheet::AMOUNTS.at(e + 3)), Decimal(-e));
  }
}

}  // namespace
}  // namespace hrb::form::test
