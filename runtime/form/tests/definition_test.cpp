// Forms declared as a table of rows: what each row becomes, and the rows a form refuses.
#include <gtest/gtest.h>

#include <stdexcept>

#include "runtime/form/definition.h"
#include "runtime/text/text.h"

namespace hrb::form {
namespace {

// Builds form definitions from constexpr rows and checks what FormDef holds afterwards. One test
// reads back a full table, one starts from a lone screen row and appends controls with add(), and
// one passes tables that break a rule and expects std::invalid_argument. Expected captions, font
// names and combo items go through sj(), the encoding the definition holds them in, while control
// names and patterns are compared as plain literals.
constexpr Column kColumns[] = {locked(column("番号", 44, "999")), text_column("摘要", 200, 20), column("状態", 36)};

// A table the compiler builds: every builder is constexpr.
constexpr Row kForm[] = {
    screen("T1", "見本", {100, 80, 640, 420}).fit(FitClass::Class1).frame(FrameStyle::Fixed).font("ＭＳ 明朝", 14).icon("ICO"),
    field("I-DATE", {10, 10, 91, 25}, "ZZ99/99/99").array(3, 0, 27).ime(Ime::Off),
    edit("I-TEKI", {150, 40, 250, 25}).max_bytes(40).display_only(),
    multi_edit("I-MEMO", {150, 70, 250, 60}),
    label("LB", {0, 0, 50, 20}, "合計").font_size(18).bold().align(Align::Center),
    button("B-P", {0, 30, 50, 20}, "見出し").font("ＭＳ Ｐゴシック", 12).hidden().disabled().tab_stop(false),
    combo("IMODE", {420, 10, 80, 80}, "作成|修正|削除").editable(),
    grid("GD", {10, 190, 600, 109}, 40, kColumns).col0_width(0).row_height(22),
    scroll("SCR", {600, 190, 20, 100}).range(1, 10).steps(1, 4),
    fkey("PF3", shift(Key::F3), {7, 380, 63, 25}, "前"),
    menu("M1", "設定(&1)"),
    menu("M1-1", "新規", "M1"),
    timer("TM", 200).active(),
};
// The screen row plus twelve controls, hence the 12 expected from controls() below.
static_assert(std::size(kForm) == 13);

TEST(FormRows, EachRowBecomesTheControlItDeclares) {
  FormDef f(kForm);
  EXPECT_EQ(f.name(), "T1");
  EXPECT_EQ(f.caption(), sj("見本"));
  EXPECT_EQ(f.fit_class(), FitClass::Class1);
  EXPECT_EQ(f.frame_style(), FrameStyle::Fixed);
  EXPECT_EQ(f.icon(), "ICO");
  EXPECT_EQ(f.screen_font(), (Font{sj("ＭＳ 明朝"), 14, 400}));
  // The screen row is not counted as a control. A wrong count stops the test before the lookups
  // below dereference what find() returns.
  ASSERT_EQ(f.controls().size(), 12u);

  const ControlDef& date = *f.find("I-DATE");
  EXPECT_EQ(date.pattern, "ZZ99/99/99");
  // From array(3, 0, 27): the first argument is the element count, the last the step dy.
  EXPECT_EQ(date.array, 3);
  EXPECT_EQ(date.dy, 27);
  EXPECT_EQ(date.max_bytes, 256);                      // unset: the kind's
  EXPECT_FALSE(date.font);                             // unset: the screen's
  EXPECT_EQ(f.find("I-TEKI")->max_bytes, 40);
  EXPECT_TRUE(f.find("I-TEKI")->display_only);
  // No max_bytes() on this row either, yet the default differs by kind: 32000 here, 256 for the
  // field above.
  EXPECT_EQ(f.find("I-MEMO")->max_bytes, 32000);

  // A size or a weight alone keeps the rest of the screen's font.
  EXPECT_EQ(*f.find("LB")->font, (Font{sj("ＭＳ 明朝"), 18, 700}));
  EXPECT_EQ(f.find("LB")->caption, sj("合計"));
  EXPECT_EQ(*f.find("B-P")->font, (Font{sj("ＭＳ Ｐゴシック"), 12, 400}));
  const ControlDef& b = *f.find("B-P");
  EXPECT_FALSE(b.visible);
  EXPECT_FALSE(b.enabled);
  EXPECT_EQ(b.tab_stop, false);

  // The row gives one string; its two bars separate three items and are not kept.
  EXPECT_EQ(f.find("IMODE")->items, (std::vector<std::string>{sj("作成"), sj("修正"), sj("削除")}));
  EXPECT_TRUE(f.find("IMODE")->editable);

  const GridDef& g = f.find("GD")->grid;
  EXPECT_EQ(g.rows, 40);
  EXPECT_EQ(g.col0_width, 0);
  EXPECT_EQ(g.row_height, 22);
  ASSERT_EQ(g.cols.size(), 3u);
  EXPECT_EQ(g.cols[0].caption, sj("番号"));
  // The row asks for no alignment. This column has the pattern "999" and comes out right-aligned;
  // column 2, declared without a pattern, stays Default.
  EXPECT_EQ(g.cols[0].align, Align::Right);
  // Comes from the locked() wrapper around the column.
  EXPECT_FALSE(g.cols[0].enabled);
  EXPECT_EQ(g.cols[1].max_bytes, 20);
  EXPECT_EQ(g.cols[2].align, Align::Default);

  EXPECT_EQ(f.find("SCR")->scroll_max, 10);
  EXPECT_EQ(f.find("SCR")->large_step, 4);
  EXPECT_EQ(f.find("PF3")->key, shift(Key::F3));
  EXPECT_EQ(f.find("M1-1")->group, "M1");
  EXPECT_EQ(f.find("TM")->interval, 200);
  EXPECT_TRUE(f.find("TM")->active);
}

TEST(FormRows, RowsAddedOneByOneAfterTheScreenRow) {
  FormDef f(screen("T2", "", {0, 0, 100, 100}).hidden().background(colors::white));
  // The inner fkey(k) turns a number into a key, so k = 3 adds "PF3" on F3 without shift.
  for (int k = 1; k <= 3; ++k) f.add(fkey("PF" + std::to_string(k), fkey(k), {k * 10, 0, 10, 10}));
  EXPECT_FALSE(f.visible());
  EXPECT_EQ(f.background(), colors::white);
  // The screen row sets no font, so this is the default.
  EXPECT_EQ(f.screen_font(), (Font{sj("ＭＳ ゴシック"), 12, 400}));
  ASSERT_EQ(f.controls().size(), 3u);
  EXPECT_EQ(f.controls()[2].name, "PF3");
  EXPECT_EQ(f.controls()[2].key, KeyPress{Key::F3});
}

TEST(FormRows, TablesTheFormRefuses) {
  const Row no_screen[] = {label("L", {})};
  // Names must be unique across kinds: a label and a field cannot both be "L".
  const Row twice[] = {screen("T", "", {}), label("L", {}), field("L", {}, "9")};
  const Row screen_named[] = {screen("T", "", {}), label("T", {})};
  // A menu's third argument names its parent, and no row here declares "M1".
  const Row orphan[] = {screen("T", "", {}), menu("M1-1", "x", "M1")};
  // The names differ, so it is the second screen row itself that is refused.
  const Row second_screen[] = {screen("T", "", {}), screen("U", "", {})};
  const Row empty_array[] = {screen("T", "", {}), field("F", {}, "9").array(0)};
  EXPECT_THROW(FormDef(std::span<const Row>{}), std::invalid_argument);
  // Spans let tables of one, two and three rows share a single loop.
  for (std::span<const Row> rows : {std::span<const Row>(no_screen), std::span<const Row>(twice),
                                    std::span<const Row>(screen_named), std::span<const Row>(orphan),
                                    std::span<const Row>(second_screen), std::span<const Row>(empty_array)})
    EXPECT_THROW(FormDef{rows}, std::invalid_argument);
}

}  // namespace
}  // namespace hrb::form
