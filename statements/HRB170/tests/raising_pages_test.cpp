// The raising-cost pages HRB170S (income-and-expense, three rows) and HRB170F (blue return, two
// rows) on a farm company: the opening, the computed cells and the totals row, the Enter walk and
// the method lines, the shared table stored row by row, the posting into line 34 with the
// statement's chain, and the refusals of a value its field cannot hold.

#include "runtime/form/control.h"
#include "runtime/text/text.h"
#include "statements/HRB170/tests/farm_page_test.h"

namespace hrb::hrb170 {
namespace {

using R = DKA170;
constexpr const char* kFile = FarmPageTest::kFile;

struct RaisingPages : FarmPageTest {
  form::Control& table() { return h.control("TABLE1"); }
  std::pair<int, int> selected() { return {table().current_row(), table().current_col()}; }
  void type_cell(std::string_view grid, int row, int col, std::string_view text) {
    ASSERT_TRUE(h.click(grid, row, col));
    h.type(text);
  }
  // The bytes of both profit and losses.
  static std::string profit_and_losses(const R::Rec& r) {
    return std::string(r.view().substr(284, 19 * R::kBlueLines)) + std::string(r.view().substr(6659, 19 * R::kIncomeLines));
  }
};

TEST_F(RaisingPages, TheIncomePageOpensOnANewRecordAndWorksOutEveryRowAsTyped) {
  open("HRB170S");
  EXPECT_TRUE(h.boxes().empty());
  EXPECT_FALSE(h.exists(kFile));   // made by the save, not by the opening
  const form::Color swatch = h.control("COLOR").back_color();
  for (int col = 1; col <= 10; ++col) EXPECT_EQ(table().cell_back_color(4, col), swatch) << col;
  EXPECT_EQ(h.cell("TABLE1", 4, 1), "合計");
  EXPECT_TRUE(table().has_focus());
  EXPECT_FALSE(h.control("CHECK1").checked());

  // Name, date, carried forward, seedlings, fertiliser, (subtotal passed over) fruit income,
  // (amount to add passed over) value at maturity, then the next row.
  type_cell("TABLE1", 1, 1, "みかん");
  enter({"", "050401", "400000", "120000", "30000"});
  EXPECT_EQ(selected(), (std::pair{1, 7}));
  enter({"50000"});
  EXPECT_EQ(selected(), (std::pair{1, 9}));
  EXPECT_EQ(h.cell("TABLE1", 1, 6), "150,000");
  EXPECT_EQ(h.cell("TABLE1", 1, 8), "100,000");
  EXPECT_EQ(h.cell("TABLE1", 1, 10), "500,000");
  enter({""});
  EXPECT_EQ(selected(), (std::pair{2, 1}));
  EXPECT_EQ(h.cell("TABLE1", 4, 3), "400,000");
  EXPECT_EQ(h.cell("TABLE1", 4, 6), "150,000");
  EXPECT_EQ(h.cell("TABLE1", 4, 10), "500,000");
  EXPECT_EQ(h.cell("TABLE1", 4, 9), "");

  // Fruit income equal to the subtotal: the amount to add is an empty cell, not 0.
  type_cell("TABLE1", 2, 4, "1000");
  h.key("Enter");
  type_cell("TABLE1", 2, 7, "1000");
  h.key("Enter");
  EXPECT_EQ(h.cell("TABLE1", 2, 6), "1,000");
  EXPECT_EQ(h.cell("TABLE1", 2, 8), "");
  EXPECT_EQ(h.cell("TABLE1", 4, 6), "151,000");

  // The totals row cannot be entered; an edit of a method line leaves TABLE1's walk where it was.
  h.click("TABLE1", 4, 3);
  EXPECT_EQ(selected(), (std::pair{2, 9}));
  type_cell("TABLE2", 4, 1, "樹齢で按分");
  for (int stays_on : {5, 5}) {   // Enter moves down a method line; the last keeps it
    h.key("Enter");
    EXPECT_EQ(h.control("TABLE2").current_row(), stays_on);
  }
  h.click("TABLE1", 3, 2);
  h.type("50401");
  h.key("Enter");
  EXPECT_EQ(selected(), (std::pair{3, 3}));
  // From the last row's value at maturity Enter goes on to the method lines.
  h.click("TABLE1", 3, 9);
  h.type("1");
  h.key("Enter");
  EXPECT_EQ(selected(), (std::pair{1, 1}));
  EXPECT_TRUE(h.control("TABLE2").has_focus());

  const std::string lines_before = profit_and_losses(R::initialize());   // the new record's
  h.key("F12");
  EXPECT_FALSE(h.is_open("HRB170S"));
  const R::Rec r = stored();
  EXPECT_EQ(r.get_int(R::KA_GYOUSYU_KBN), 3);
  EXPECT_EQ(to_utf8(text::rtrim(r.get(R::KA_IK_NAME.at(1)))), "みかん");
  EXPECT_EQ(r.get_int(R::KA_IK_SYUTOKUBI.at(1)), 50401);
  EXPECT_EQ(r.get_int(R::KA_IK_SYOKEI.at(1)), 150'000);
  EXPECT_EQ(r.get_int(R::KA_IK_JINEN.at(1)), 500'000);
  EXPECT_EQ(r.get_int(R::KA_IK_KASAN.at(2)), 0);
  EXPECT_EQ(r.get_int(R::KA_IK_SEIJUKU.at(3)), 1);
  EXPECT_EQ(to_utf8(text::rtrim(r.get(R::KA_IK_HOUHOU.at(4)))), "樹齢で按分");
  // Unticked: no line of either profit and loss changed.
  EXPECT_EQ(profit_and_losses(r), lines_before);
}

TEST_F(RaisingPages, TheBluePageKeepsTheThirdRowAndPostsItsOwnSubtotals) {
  seed();
  open("HRB170S");
  type_cell("TABLE1", 1, 4, "150000");
  h.key("Enter");
  type_cell("TABLE1", 2, 5, "50000");
  h.key("Enter");
  type_cell("TABLE1", 3, 1, "りんご");
  h.key("Enter");
  type_cell("TABLE1", 3, 4, "70000");
  h.key("Enter");
  type_cell("TABLE2", 1, 1, "実績による");
  h.key("F12");

  open("HRB170F");
  EXPECT_EQ(table().rows(), 3);
  EXPECT_EQ(h.cell("TABLE1", 1, 6), "150,000");
  EXPECT_EQ(h.cell("TABLE1", 3, 1), "合計");
  EXPECT_EQ(h.cell("TABLE1", 3, 6), "200,000");
  EXPECT_EQ(h.cell("TABLE2", 1, 1), "実績による");
  // F5 switches the grids back and forth; Enter in the method lines does nothing on this page.
  h.key("F5");
  EXPECT_TRUE(h.control("TABLE2").has_focus());
  h.click("TABLE2", 2, 1);
  h.key("Enter");
  EXPECT_EQ(h.control("TABLE2").current_row(), 2);
  h.key("F5");
  EXPECT_TRUE(table().has_focus());

  type_cell("TABLE1", 2, 4, "10000");
  h.key("Enter");
  h.click("CHECK1");
  h.key("F9");
  EXPECT_TRUE(h.boxes().empty()) << h.last_box_text();
  R::Rec r = stored();
  EXPECT_EQ(r.get_int(R::KA_IK_SYOKEI.at(2)), 60'000);
  EXPECT_EQ(to_utf8(text::rtrim(r.get(R::KA_IK_NAME.at(3)))), "りんご");
  EXPECT_EQ(r.get_int(R::KA_IK_SYOKEI.at(3)), 70'000);
  EXPECT_EQ(to_utf8(text::rtrim(r.get(R::KA_IK_HOUHOU.at(1)))), "実績による");
  // Line 34 the two stored subtotals; the chain: 35 = 31 + 32 - 33 - 34, 36 = 7 - 35, 48 = 46 - 47.
  EXPECT_EQ(r.get_int(R::KA_AOIRO_GAK.at(34)), 210'000);
  EXPECT_EQ(r.get_int(R::KA_AOIRO_GAK.at(35)), 2'790'000);
  EXPECT_EQ(r.get_int(R::KA_AOIRO_GAK.at(36)), 2'210'000);
  EXPECT_EQ(r.get_int(R::KA_AOIRO_GAK.at(46)), 2'210'000);
  EXPECT_EQ(r.get_int(R::KA_AOIRO_GAK.at(48)), 1'560'000);
  EXPECT_EQ(r.get_int(R::KA_TF_KIMATU.at(22)), 2'210'000);
  // The income statement is the other page's.
  EXPECT_EQ(r.get_int(R::KA_SIWAKE_GAK.at(34)), 30'000);

  // Stored and posted again: the same bytes.
  const std::string once = bytes();
  open("HRB170F");
  h.click("CHECK1");
  h.key("F9");
  EXPECT_EQ(bytes(), once);

  // The income page transfers its three rows into its own line 34.
  open("HRB170S");
  h.click("CHECK1");
  h.key("F12");
  r = stored();
  EXPECT_EQ(r.get_int(R::KA_SIWAKE_GAK.at(34)), 280'000);
  EXPECT_EQ(r.get_int(R::KA_SIWAKE_GAK.at(35)), 300'000 - 20'000 - 280'000);
  EXPECT_EQ(r.get_int(R::KA_SIWAKE_GAK.at(36)), 100'000);
  EXPECT_EQ(r.get_int(R::KA_SIWAKE_GAK.at(39)), 1'050'000 - 100'000);
}

// A page key takes the amount being typed, without Enter, into the row and its subtotal it stores.
TEST_F(RaisingPages, APageKeyTakesTheAmountBeingTyped) {
  open("HRB170F");
  type_cell("TABLE1", 1, 4, "1000");
  h.key("F9");
  EXPECT_FALSE(h.is_open("HRB170F"));
  const R::Rec r = stored();
  EXPECT_EQ(r.get_int(R::KA_IK_SYUBYO.at(1)), 1000);
  EXPECT_EQ(r.get_int(R::KA_IK_SYOKEI.at(1)), 1000);
}

TEST_F(RaisingPages, ValuesTheirFieldsCannotHoldAreRefused) {
  seed();
  open("HRB170S");
  struct Case { int col; const char* typed; const char* shown; const char* then = "1"; };
  // Eight digits of seedlings, ten of the carried-forward amount, seven of a date: the digits past
  // the column's are refused as they are typed, so that the cell keeps the figure it shows.
  for (const Case& c : {Case{4, "12345678", "1234567"}, Case{3, "1234567890", "123456789"},
                        Case{2, "1204011", "120401", "10501"}}) {
    SCOPED_TRACE(c.typed);
    h.clear_trace();
    type_cell("TABLE1", 1, c.col, c.typed);
    EXPECT_EQ(table().cell_display(1, c.col), c.shown);
    h.key("Enter");
    EXPECT_TRUE(h.boxes().empty());
    EXPECT_EQ(table().cell_value(1, c.col), Decimal::parse(c.shown).value());
    type_cell("TABLE1", 1, c.col, c.then);
    h.key("Enter");
  }
  // A signed date is no date.
  type_cell("TABLE1", 1, 2, "-50401");
  h.answer(form::box::IdOK);
  h.key("Enter");
  EXPECT_EQ(h.last_box_text(), "日付が正しくありません。");
  EXPECT_EQ(selected(), (std::pair{1, 2}));
  for (int i = 0; i < 6; ++i) h.key("Backspace");

  // Two seven-digit costs make an eight-digit subtotal: the save names it and writes nothing.
  const std::string before = bytes();
  type_cell("TABLE1", 2, 4, "9999999");
  h.key("Enter");
  h.type("9999999");
  h.key("Enter");
  EXPECT_EQ(h.cell("TABLE1", 2, 6), "19,999,998");
  h.click("CHECK1");
  h.clear_trace();
  h.answer(form::box::IdOK);
  h.key("F9");
  EXPECT_EQ(h.last_box_text(), "2行目の小計が桁数を超えています");
  EXPECT_EQ(bytes(), before);
}

// The date of acquisition is six digits and nothing else: a point (4.5 for 4月5日), a comma or a
// sign is no date, refused as the entry screens refuse a wrong date and kept as typed for the
// user to mend; the page is not stored over it, and what is mended is stored.
TEST_F(RaisingPages, APointACommaOrASignInTheDateIsNoDate) {
  open("HRB170S");
  type_cell("TABLE1", 1, 2, "050401");
  h.key("Enter");
  const std::string before = bytes();
  struct Case { const char* typed; const char* shows; };
  ASSERT_TRUE(h.click("TABLE1", 1, 2));
  for (const Case& c : {Case{"4.5", "4.5"}, Case{"４．５", "4.5"}, Case{"4,5", "4,5"}, Case{"+50405", "+50405"}}) {
    SCOPED_TRACE(c.typed);
    h.type(c.typed);
    h.answer(form::box::IdOK);
    h.key("Enter");
    EXPECT_EQ(h.last_box_text(), "日付が正しくありません。");
    EXPECT_EQ(selected(), (std::pair{1, 2}));
    EXPECT_EQ(to_utf8(table().cell_display(1, 2)), c.shows);
    h.answer(form::box::IdOK);
    h.key("F12");
    EXPECT_TRUE(h.is_open("HRB170S"));
    EXPECT_EQ(bytes(), before);
    for (std::size_t i = 0; c.shows[i]; ++i) h.key("Backspace");
  }
  h.type("050405");
  h.key("Enter");
  h.key("F12");
  EXPECT_FALSE(h.is_open("HRB170S"));
  EXPECT_EQ(stored().get_int(R::KA_IK_SYUTOKUBI.at(1)), 50405);
}

// A cell refused at Enter goes back to what it held and counts in no figure of the row or the
// totals; one refused as it is left without Enter counts in none either.  A point in a whole
// amount takes no digit after it: ".5" is refused, never kept as 0 while it shows.
TEST_F(RaisingPages, ARefusedCellCountsNowhere) {
  open("HRB170F");
  type_cell("TABLE1", 1, 4, "5000");
  h.key("Enter");
  type_cell("TABLE1", 1, 4, ".5");
  h.answer(form::box::IdOK);
  h.key("Enter");
  EXPECT_EQ(h.last_box_text(), "数値でないため入力できません！");
  EXPECT_EQ(selected(), (std::pair{1, 4}));
  EXPECT_EQ(h.cell("TABLE1", 1, 4), "5000");
  type_cell("TABLE1", 2, 5, ".5");
  h.answer(form::box::IdOK);
  ASSERT_TRUE(h.click("TABLE1", 2, 4));            // refused: the click is dropped
  EXPECT_EQ(selected(), (std::pair{2, 5}));
  type_cell("TABLE1", 2, 4, "100");
  h.key("Enter");
  for (auto [row, col, shows] : {std::tuple{1, 6, "5,000"}, {2, 6, "100"}, {3, 4, "5,100"}, {3, 5, ""}, {3, 6, "5,100"}})
    EXPECT_EQ(h.cell("TABLE1", row, col), shows) << row << "," << col;
}

}  // namespace
}  // namespace hrb::hrb170
