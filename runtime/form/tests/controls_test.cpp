// Control properties: texts, values, items, grids, arrays, bindings, kinds.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "runtime/decimal/edit.h"
#include "screen_test_util.h"

namespace hrb::form::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

class Controls : public ::testing::Test {
 protected:
  testing::Harness h{bare_folder()};
  std::vector<std::string> log;
  Program& open(std::function<void(FormDef&)> form = {}, std::function<void(testing::ScratchScreen&)> extra = {}) {
    h.add_screen("TEST", "S", [form] {
      FormDef f = sample("S");
      if (form) form(f);
      return f;
    }, [this, extra](testing::ScratchScreen& s) {
      if (extra) extra(s);
      log_all(s, log);
    });
    EXPECT_GT(h.open("TEST", "S"), 0);
    log.clear();
    h.clear_trace();
    return *h.screen("S").program();
  }
  // A field, or cell (1, col) of a grid, given `before` and entered by the user, the trace and
  // the log cleared for what is typed next.
  void enter(Control& ctl, bool cell, int col, Decimal before) {
    if (cell) {
      ctl.set_cell_value(1, col, before);
      ASSERT_TRUE(h.click(ctl.name(), 1, col));
    } else {
      ctl.set_value(before);
      ASSERT_TRUE(h.focus(ctl.name()));
    }
    log.clear();
    h.clear_trace();
  }
};

TEST_F(Controls, TextsArePaddedToTheCallersWidthAndCutAtACharacterBoundary) {
  Program& p = open([](FormDef& f) { f.field("TX", {0, 0, 10, 10}, "X(6)"); });
  p.field("E1").set_text(sj("山田商店") + std::string(200, ' '));
  EXPECT_EQ(p.field("E1").text(10), sj("山田商店") + "  ");
  EXPECT_EQ(p.field("E1").text(5), sj("山田") + " ");   // never half a character
  EXPECT_EQ(p.field("E1").text().size(), 256u);
  p.field("TX").set_text(sj("８％軽減"));               // X(6) keeps six bytes
  EXPECT_EQ(p.field("TX").text(8), sj("８％軽") + "  ");
  p.button("B1").set_caption(sj("する") + std::string(254, ' '));
  EXPECT_EQ(p.button("B1").caption(6), sj("する") + "  ");
  EXPECT_EQ(p.screen().caption(12), sj("テスト画面") + "  ");
}

TEST_F(Controls, FormattedFieldsKeepWhatThePatternHolds) {
  struct Case { const char* pattern; Decimal set; const char* shows; Decimal reads; };
  const Case cases[] = {
      {"ZZZZ9", 42, "   42", 42},
      {"ZZ99/99/99", 20190401, "2019/04/01", 20190401},
      {"999B", 7, "007 ", 7},
      {"---,--9", -1234, " -1,234", -1234},
      {"Z9.99", Decimal::from_scaled(1234, 2), "12.34", Decimal::from_scaled(1234, 2)},
  };
  int i = 0;
  Program& p = open([&](FormDef& f) {
    for (const Case& c : cases) f.field("P" + std::to_string(i++), {0, 0, 10, 10}, c.pattern);
  });
  i = 0;
  for (const Case& c : cases) {
    Control& f = p.field("P" + std::to_string(i++));
    EXPECT_TRUE(f.blank());
    EXPECT_EQ(f.value(), Decimal());
    f.set_value(c.set);
    EXPECT_EQ(to_utf8(f.display_text()), c.shows) << c.pattern;
    EXPECT_EQ(f.value(), c.reads) << c.pattern;
  }
  Control& f = p.field("P0");
  f.set_text(std::string(256, ' '));
  EXPECT_TRUE(f.blank());
  EXPECT_EQ(f.text(5), "     ");
  f.set_text(" 1,234");
  EXPECT_EQ(f.value(), Decimal(1234));
}

// A figure too wide for its pattern (or negative in an unsigned one) shows the overflow mark,
// '*' in every digit place and a negative figure's minus before them, never its low digits, and
// reads whole, in a field and in a grid cell
// alike, until it is set again or typed into; decimals beyond the pattern's are cut, no mark.
TEST_F(Controls, AFigureTooWideShowsTheOverflowMarkAndReadsWhole) {
  struct Case { const char* pattern; Decimal set; const char* shows; Decimal reads; };
  const Case cases[] = {
      {"-,---,---,---", 999'999'999, "  999,999,999", 999'999'999},
      {"-,---,---,---", Decimal(-1'999'999'998LL), "   -*********", Decimal(-1'999'999'998LL)},
      {"ZZZZ9", 123456, "*****", 123456},
      {"ZZ9", 100, "100", 100},
      {"ZZ9", -5, "-**", -5},
      {"ZZ9", Decimal::from_scaled(125, 1), " 12", 12},
      {"ZZ,ZZ9.9", Decimal::from_scaled(1'234'567, 1), "  ******", Decimal::from_scaled(1'234'567, 1)},
      {"ZZ99/99/99", 20190401, "2019/04/01", 20190401},
  };
  int i = 0;
  Program& p = open([&](FormDef& f) {
    for (const Case& c : cases) f.field("P" + std::to_string(i++), {0, 0, 10, 10}, c.pattern);
  });
  i = 0;
  for (const Case& c : cases) {
    Control& f = p.field("P" + std::to_string(i++));
    f.set_value(c.set);
    EXPECT_EQ(to_utf8(f.display_text()), c.shows) << c.pattern;
    EXPECT_EQ(f.value(), c.reads) << c.pattern;
    EXPECT_EQ(f.overflow(), std::string_view(c.shows).find('*') != std::string_view::npos) << c.pattern;
    f.set_text(c.set.str());                      // a number's text by the same rule
    EXPECT_EQ(to_utf8(f.display_text()), c.shows) << c.pattern;
  }
  Control& f = p.field("P1");
  f.set_value(7);
  EXPECT_FALSE(f.overflow());
  EXPECT_EQ(to_utf8(f.display_text()), "            7");

  Control& g = p.grid("GD");                      // column 2: "---,--9"
  g.set_cell_value(1, 2, 1'234'567);
  g.set_cell_value(2, 2, -99'999);
  EXPECT_EQ(g.cell_display(1, 2), "  *****");
  EXPECT_EQ(g.cell_value(1, 2), Decimal(1'234'567));
  EXPECT_EQ(g.cell_display(2, 2), "-99,999");
  g.set_cell_value(3, 2, 12'345'678'901LL, EditPattern::cached("--,---,---,---,--9"));   // a wider total's own pattern
  EXPECT_EQ(g.cell_display(3, 2), "    12,345,678,901");
  g.set_cell_value(3, 2, Decimal(-10'000'000'000'000LL), EditPattern::cached("--,---,---,---,--9"));
  EXPECT_EQ(g.cell_display(3, 2), "    -*************");
  EXPECT_EQ(g.cell_value(3, 2), Decimal(-10'000'000'000'000LL));
  g.set_cell(3, 2, "5");                          // a text set ends the mark
  EXPECT_EQ(g.cell_value(3, 2), Decimal(5));
  g.set_rows(0);                                  // and so do rows dropped
  g.set_rows(3);
  EXPECT_EQ(g.cell_value(1, 2), Decimal());
  g.set_cell_value(1, 2, 1'234'567);
  g.set_focus();
  g.select_cell(1, 2);
  h.type("GD", "42");                             // typing into it
  g.select_cell(2, 2);
  EXPECT_EQ(g.cell_value(1, 2), Decimal(42));
}

// A refused edit taken back: the field shows and reads what it held before the user typed (a
// program's value or an earlier edit), and so does a grid cell; once the program has set the
// field or the cell again, nothing is taken back.
TEST_F(Controls, ARefusedEditIsTakenBackToWhatItReplaced) {
  Program& p = open();
  Control& f = p.field("F1");
  f.set_value(30);
  h.type("F1", "1000");
  h.key("Enter");
  f.take_back_edit();
  EXPECT_EQ(f.value(), Decimal(30));
  EXPECT_EQ(to_utf8(f.display_text()), "  30");
  h.type("F1", "40");
  h.key("Enter");
  h.type("F1", "5000");
  h.key("Enter");
  f.take_back_edit();
  EXPECT_EQ(f.value(), Decimal(40));   // the edit before the refused one stays
  h.type("F1", "6000");
  h.key("Enter");
  f.set_value(7);
  f.take_back_edit();
  EXPECT_EQ(f.value(), Decimal(7));

  Control& g = p.grid("GD");
  g.set_cell(1, 2, "100");
  ASSERT_TRUE(h.click("GD", 1, 2));
  h.type("99999");
  h.key("Enter");
  EXPECT_EQ(g.cell_value(1, 2), Decimal(99999));
  g.set_cell(2, 2, "5");   // another cell set meanwhile
  g.take_back_edit();
  EXPECT_EQ(g.cell_value(1, 2), Decimal(100));
  EXPECT_EQ(g.cell_value(2, 2), Decimal(5));
}

// The screen counts the user's typings it has taken: into a field, an edit box and a grid cell,
// the same figure typed again too; what the program sets, a click of a check box and a typing
// refused or dropped count for nothing.  Each control counts its own, a grid each cell's.
TEST_F(Controls, TheScreenCountsTheTypingsItTook) {
  Program& p = open();
  const Screen& s = p.screen();
  std::uint64_t was = s.typings_taken();
  const auto took = [&](std::uint64_t n) {
    EXPECT_EQ(s.typings_taken() - was, n);
    was = s.typings_taken();
  };
  // Field F1, edit E1, grid GD, cell (1, 2) of GD, cell (2, 2): what each has taken so far.
  const auto own = [&p] {
    return std::vector<std::uint64_t>{p.field("F1").typings_taken(), p.field("E1").typings_taken(),
                                      p.grid("GD").typings_taken(), p.grid("GD").typings_taken(1, 2),
                                      p.grid("GD").typings_taken(2, 2)};
  };
  p.field("F1").set_value(30);
  p.grid("GD").set_cell(1, 2, "5");
  h.click("CK");
  took(0);
  h.type("F1", "30");   // the figure it holds, typed again
  h.key("Enter");
  took(1);
  h.type("E1", "abc");
  h.key("Enter");
  took(1);
  ASSERT_TRUE(h.click("GD", 1, 2));
  h.type("7");
  h.key("Enter");
  took(1);
  EXPECT_EQ(own(), (std::vector<std::uint64_t>{1, 1, 1, 1, 0}));
  h.clear_trace();
  h.answer(box::IdOK);
  h.type("F1", "1,2,");   // no figure: refused
  h.key("Enter");
  EXPECT_EQ(h.boxes().size(), 1u);
  took(0);
  EXPECT_EQ(p.field("F1").value(), Decimal(30));
  EXPECT_EQ(own(), (std::vector<std::uint64_t>{1, 1, 1, 1, 0}));
}

// One rule for a field and a grid cell of a number picture: picture x what is typed -> what the
// control shows as it is typed, and at Enter the figure it keeps (the one it shows) or the box it
// refuses it with.  A key is taken only where it may stand in a figure of the picture: no letter
// or blank, no digit past the picture's digits before its point or past its decimals after it (a
// whole picture has none, a date no point), and a full-width figure counts half-width.  What is
// no figure is refused as the typing ends and the control shows and reads what it did before;
// what is no date stays as typed for the user to mend, and nothing is stored.  A field or a
// column declared a date is one whatever its picture writes ("99999999", "999999" marked so).
// A date typed with slashes takes each part into its own place; a cell keeps the figure as its
// picture shows it where the text typed would read another.  RETURN runs only for what is kept,
// and the user stays in the control when it is refused.
TEST_F(Controls, APictureDecidesWhatAFieldAndACellTake) {
  const struct {
    const char* text;
    bool date = false;   // declared a date
    DateParts parts = {};
  } pictures[] = {{"---,--9"},    {"ZZZZ9"},         {"999"},
                  {"-Z9.99"},     {"9.999"},         {"ZZ,ZZ9"},
                  {"ZZ99/99/99"}, {"9999/99/99"},    {"99999999", true},
                  {"999999", true, {2, 2, 2}},       {"Z9/99"},      {"999999", true, {4, 2}},
                  {"Z9", true}};
  constexpr std::size_t kPictures = std::size(pictures);
  Program& p = open([&](FormDef& f) {
    std::vector<ColumnDef> cols;
    for (std::size_t k = 0; k < kPictures; ++k) {
      const auto& [text, date, parts] = pictures[k];
      ControlRef c = f.field("P" + std::to_string(k), {10, 220 + 22 * static_cast<int>(k), 90, 20}, text);
      if (date) c.date(Date{.parts = parts});
      cols.push_back(date ? date_col(sj("日付"), 60, text, Date{.parts = parts}) : num_col(sj("数"), 60, text));
    }
    f.grid("GP", {110, 220, 500, 60}, 1, cols);
  });
  constexpr const char* kNoFigure = "数値でないため入力できません！";
  constexpr const char* kNoDate = "日付が正しくありません。";
  struct Case {
    int picture;          // into pictures[]
    const char* typed;    // UTF-8
    const char* shows;    // as the keys leave it
    std::optional<Decimal> kept;
    const char* told = kNoFigure;   // when refused
    const char* cell_keeps = nullptr;   // kept, a cell shows this rather than what was typed
  };
  const Decimal before = 7;
  const Case cases[] = {
      // "---,--9": five digits, a sign, thousands separated
      {0, "1,234", "1,234", 1234},
      {0, "-12,345", "-12,345", -12345},
      {0, " 42 ", "42", 42},                      // a blank is no key of a figure
      {0, "+7", "+7", 7},
      {0, "１２３", "123", 123},
      {0, "－１，２３４", "-1,234", -1234},
      {0, "1e5", "15", 15},
      {0, "12a", "12", 12},
      {0, "12345678901234", "12345", 12345},      // the sixth digit on are refused as typed
      {0, "12.5", "12.", 12},                     // a whole picture: no digit after the point
      {0, "--5", "--5", {}},
      {0, "5-", "5-", {}},
      {0, "-", "-", {}},
      {0, ".", ".", {}},
      {0, ".5", ".", {}},
      {0, "1,2,3", "1,2,3", {}},
      {0, "1,20", "1,20", {}},
      {0, "1234,567", "1234,5", {}},
      // "ZZZZ9": no sign, no separator
      {1, "1234", "1234", 1234},
      {1, "123456", "12345", 12345},
      {1, "1,234", "1,234", {}},
      {1, "-5", "-5", {}},
      // "999": a three-digit code
      {2, "103", "103", 103},
      {2, "1103", "110", 110},
      {2, "99999999999", "999", 999},
      {2, "１１０３", "110", 110},
      // "-Z9.99" and "9.999": decimals up to the picture's
      {3, ".5", ".5", Decimal::from_scaled(5, 1)},
      {3, "-1.25", "-1.25", Decimal::from_scaled(-125, 2)},
      {3, "1.234", "1.23", Decimal::from_scaled(123, 2)},
      {3, "123", "12", 12},
      {3, "-.", "-.", {}},
      {4, "0.0555", "0.055", Decimal::from_scaled(55, 3)},
      {5, "0.5", "0.", 0},
      // dates: digits and slashes; a point, a comma or a sign is no date
      {6, "2024/05/20", "2024/05/20", 20240520},
      {6, "240520", "240520", 240520},
      {6, "202405201", "20240520", 20240520},
      {6, "4.5", "4.5", {}, kNoDate},
      {6, "4,5", "4,5", {}, kNoDate},
      {6, "-50401", "-50401", {}, kNoDate},
      {7, "2024//05", "2024//05", {}, kNoDate},
      {7, "2024.05.20", "2024.05.20", {}, kNoDate},
      // a date's parts, each typed into its own place from the right; parts that do not fit the
      // date's are no date
      {6, "12/1", "12/1", 1201, kNoFigure, "  00/12/01"},
      {6, "１２／１", "12/1", 1201, kNoFigure, "  00/12/01"},
      {6, "2019/10/1", "2019/10/1", 20191001, kNoFigure, "2019/10/01"},
      {6, "12//1", "12//1", {}, kNoDate},
      {6, "/5", "/5", {}, kNoDate},
      {6, "5/", "5/", {}, kNoDate},
      {6, "1/2/3/4", "1/2/3/4", {}, kNoDate},
      {6, "123/1", "123/1", {}, kNoDate},
      {7, "2024/2/15", "2024/2/15", 20240215, kNoFigure, "2024/02/15"},
      {10, "5/4", "5/4", 504, kNoFigure, " 5/04"},
      {10, "5/4/1", "5/4/1", {}, kNoDate},
      // dates declared on pictures that write no slashes: digits, or parts with slashes
      {8, "20240520", "20240520", 20240520},
      {8, "4.5", "4.5", {}, kNoDate},
      {8, "４．５", "4.5", {}, kNoDate},
      {8, "2024/05/20", "2024/05/20", 20240520},
      {8, "2019/10/1", "2019/10/1", 20191001, kNoFigure, "20191001"},
      {9, "5/4/1", "5/4/1", 50401, kNoFigure, "050401"},
      {11, "2024/4", "2024/4", 202404, kNoFigure, "202404"},
      {11, "5/4/1", "5/4/1", {}, kNoDate},
      {12, "4/5", "4/5", {}, kNoDate},            // a date typed in parts: one part a field
      {9, "050401", "050401", 50401},
      {9, "4.5", "4.5", {}, kNoDate},
      {9, "4,5", "4,5", {}, kNoDate},
      {9, "-50401", "-50401", {}, kNoDate},
      {9, "+50401", "+50401", {}, kNoDate},
  };
  for (const Case& c : cases) {
    for (const bool cell : {false, true}) {
      SCOPED_TRACE(std::string(pictures[c.picture].text) + " <- \"" + c.typed + (cell ? "\" in a cell" : "\" in a field"));
      const std::string name = cell ? "GP" : "P" + std::to_string(c.picture);
      const int col = c.picture + 1;
      Control& ctl = cell ? p.grid(name) : p.field(name);
      auto shown = [&] { return cell ? ctl.cell_display(1, col) : ctl.display_text(); };
      auto value = [&] { return cell ? ctl.cell_value(1, col) : ctl.value(); };
      enter(ctl, cell, col, before);
      const std::string shown_before = shown();
      if (!c.kept) h.answer(box::IdOK);
      h.type(c.typed);
      EXPECT_EQ(to_utf8(shown()), c.shows);
      // While it is typed a field reads the figure, or what it held while it is none.
      if (!cell) {
        EXPECT_EQ(value(), c.kept ? *c.kept : before);
      }
      h.key("Enter");
      const std::string returned = "S " + name + " RETURN";
      if (c.kept) {
        EXPECT_TRUE(h.boxes().empty());
        EXPECT_EQ(value(), *c.kept);
        EXPECT_THAT(log, ::testing::Contains(returned));
        // A cell keeps the text it showed, a full-width figure in half-width characters, or
        // the figure as its picture shows it where that text reads another.
        if (cell) {
          EXPECT_EQ(to_utf8(ctl.cell_display(1, col)), c.cell_keeps ? c.cell_keeps : c.shows);
        }
        continue;
      }
      EXPECT_EQ(h.last_box_text(), c.told);
      EXPECT_EQ(value(), before);
      EXPECT_THAT(log, ::testing::Not(::testing::Contains(returned)));
      EXPECT_TRUE(ctl.has_focus());
      if (c.told == kNoFigure) {
        EXPECT_EQ(shown(), shown_before);
        continue;
      }
      // No date: it stays as typed; the program's own move drops it, told once more.
      EXPECT_EQ(to_utf8(shown()), c.shows);
      h.answer(box::IdOK);
      p.field("E1").set_focus();
      EXPECT_EQ(h.boxes().size(), 2u);
      EXPECT_EQ(shown(), shown_before);
      EXPECT_EQ(value(), before);
    }
  }
}

// A number column given another picture by its program takes and shows its figures through that
// one: typed, a digit past it is refused; set, a figure it does not hold shows the overflow mark.
// A column of text takes no picture.
TEST_F(Controls, AColumnsPictureSetByItsProgramDecidesWhatItsCellsTake) {
  Program& p = open();
  Control& g = p.grid("GD");                      // column 2: "---,--9"
  g.set_col_pattern(2, "ZZ9");
  g.set_cell_value(2, 2, 1000);
  EXPECT_EQ(g.cell_display(2, 2), "***");
  EXPECT_EQ(g.cell_value(2, 2), Decimal(1000));
  ASSERT_TRUE(h.click("GD", 1, 2));
  h.type("-1000");
  EXPECT_EQ(g.cell_display(1, 2), "-100");
  h.answer(box::IdOK);
  h.key("Enter");
  EXPECT_EQ(h.last_box_text(), "数値でないため入力できません！");   // no sign either
  h.type("1000");
  h.key("Enter");
  EXPECT_EQ(g.cell_value(1, 2), Decimal(100));
  g.set_col_pattern(2, "---,--9");
  h.type("1000");
  h.key("Enter");
  EXPECT_EQ(g.cell_value(1, 2), Decimal(1000));
  EXPECT_THROW(g.set_col_pattern(1, "ZZ9"), std::logic_error);
}

// A date column given another picture still holds dates, in the parts it was declared with: a
// point typed into it is no date, a year and a month typed with a slash their figure.  Only a
// number field or column is declared a date.
TEST_F(Controls, ADateColumnStaysADateThroughAnotherPicture) {
  Program& p = open([](FormDef& f) { f.grid("GDT", {10, 300, 200, 60}, 1, {date_col(sj("年月"), 80, "999999", Date{.parts = {4, 2}})}); });
  Control& g = p.grid("GDT");
  g.set_col_pattern(1, "ZZZZ99");
  ASSERT_TRUE(h.click("GDT", 1, 1));
  h.type("4.5");
  h.answer(box::IdOK);
  h.key("Enter");
  EXPECT_EQ(h.last_box_text(), "日付が正しくありません。");
  EXPECT_EQ(to_utf8(g.cell_display(1, 1)), "4.5");
  EXPECT_EQ(g.cell_value(1, 1), Decimal());
  for (int i = 0; i < 3; ++i) h.key("Backspace");
  h.type("2024/4");
  h.key("Enter");
  EXPECT_EQ(g.cell_value(1, 1), Decimal(202404));

  EXPECT_THROW(open([](FormDef& f) { f.field("TD", {0, 0, 10, 10}, "X(8)").date(); }), std::invalid_argument);
  EXPECT_THROW(open([](FormDef& f) { f.edit("ED", {0, 0, 10, 10}).date(); }), std::invalid_argument);
  EXPECT_THROW(open([](FormDef& f) { f.grid("GT", {0, 0, 10, 10}, 1, {date_col(sj("日付"), 80, "")}); }),
               std::invalid_argument);
}

// A date declared what it names is checked as its typing ends, in a field and in a cell alike: one
// that names no day of the calendar (month 13, 30 February, 29 February of a common year, the
// year 0 or an era year 0, a western year before the first era) is refused with the box, its text
// kept and nothing stored; a blank or 0 is none.  Its years are western, or those its program
// gives, asked as its typing ends (the era a screen shows beside the date); a date with a year
// whose calendar is not said, or whose program gives none, takes no date.  A bound takes every
// date too, 9999/99/99.  A date its program completes but gives no rule for is only read, and so
// is one declared nothing.
TEST_F(Controls, ADateThatNamesNoDayIsRefusedAsItsTypingEnds) {
  const struct {
    const char* picture;
    Date decl;
  } dates[] = {
      {"9999/99/99", Date::ymd().western()},
      {"ZZ99/99/99", Date::ymd().era()},
      {"Z9/99", Date::ym().era()},
      {"999999", Date::ymd({2, 2, 2}).company()},
      {"Z9", Date::month()},
      {"Z9", Date::day()},
      {"99/99", Date::md()},
      {"9999/99/99", Date::ymd().western().closing()},
      {"ZZ99/99/99", Date::completed()},
      {"999999", Date::ym({4, 2}).western()},
      {"ZZZ9/99/99", Date::bound()},
      {"ZZ99/99/99", Date{}},
      {"ZZ99/99/99", Date::ymd()},          // its calendar not said
      {"ZZ99/99/99", Date::ymd().era()},    // its program gives no years
  };
  constexpr std::size_t kDates = std::size(dates);
  const auto west = days::Years::western(), reiwa = days::Years::era(2018);
  days::Years given = reiwa;   // what the program gives, asked at each end of the typing
  Program& p = open([&](FormDef& f) {
    std::vector<ColumnDef> cols;
    for (std::size_t k = 0; k < kDates; ++k) {
      f.field("D" + std::to_string(k), {10, 220 + 22 * static_cast<int>(k), 90, 20}, dates[k].picture).date(dates[k].decl);
      cols.push_back(date_col(sj("日付"), 60, dates[k].picture, dates[k].decl));
    }
    f.grid("GD2", {110, 220, 700, 60}, 1, cols);
  });
  for (std::size_t k = 0; k + 1 < kDates; ++k)
    if (dates[k].decl.given_years()) {
      p.date_years("D" + std::to_string(k), [&given] { return given; });
      p.date_years("GD2", static_cast<int>(k) + 1, [&given] { return given; });
    }
  EXPECT_THROW(p.date_years("D0", [] { return days::Years::western(); }), std::logic_error);   // western already
  EXPECT_THROW(p.date_years("E1", [] { return days::Years::western(); }), std::logic_error);   // no date
  struct Case {
    int date;                    // into dates[]
    std::optional<days::Years> years;   // given by the program (else 令和's)
    const char* typed;
    std::optional<Decimal> kept;        // nullopt: refused
  };
  const Case cases[] = {
      {0, {}, "2019/10/1", 20191001},
      {0, {}, "2024/2/29", 20240229},
      {0, {}, "10/1", {}},          // the year 0, as the digits 1001 are
      {0, {}, "1001", {}},
      {0, {}, "13/1", {}},
      {0, {}, "2019/13/1", {}},
      {0, {}, "2019/2/30", {}},
      {0, {}, "2023/2/29", {}},
      {0, {}, "2019/4/31", {}},
      {0, {}, "2019/4/0", {}},
      {0, {}, "0/0", {}},
      {0, {}, "18680124", {}},      // before the first era
      {0, {}, "0", 0},              // none
      {0, {}, "00000000", 0},
      {1, west, "24/1/1", {}},      // the western year 24
      {1, west, "2024/1/1", 20240101},
      {1, reiwa, "6/2/29", 60229},  // 2024
      {1, reiwa, "5/2/29", {}},     // 2023
      {1, reiwa, "1/10", {}},       // 令和0年1月10日
      {1, reiwa, "0110", {}},
      {1, days::Years::era(1988), "4/2/29", 40229},   // 平成4年: 1992
      {1, reiwa, "2024/12/1", {}},                     // no era year 2024, nor 4042
      {1, days::Years::era(2018, days::FourDigits::Western), "2024/2/29", 20240229},   // the western year
      {1, days::Years::era(2018, days::FourDigits::Western), "2023/2/29", {}},
      {2, {}, "2/12", 212},
      {2, {}, "2/30", {}},
      {2, {}, "0/5", {}},
      {3, {}, "5/4/1", 50401},
      {3, {}, "5/4/31", {}},
      {3, {}, "7/2/29", {}},       // 2025
      {4, {}, "12", 12},
      {4, {}, "13", {}},
      {4, {}, "0", 0},
      {5, {}, "31", 31},
      {5, {}, "32", {}},
      {6, {}, "2/29", 229},
      {6, {}, "2/30", {}},
      {7, {}, "2024/12/99", 20241299},   // the closing adjustment's day 99
      {7, {}, "2024/12/98", {}},
      {8, {}, "2/30", 230},              // its program gives no rule: read only
      {9, {}, "2024/4", 202404},
      {9, {}, "2024/13", {}},
      {10, {}, "9999/99/99", 99999999},   // every date
      {10, {}, "2024/2/29", 20240229},
      {10, {}, "2023/2/29", {}},
      {10, {}, "9999/12/99", {}},
      {11, {}, "2/30", 230},
      {12, {}, "2024/1/1", {}},          // counts in no calendar: no date is taken
      {13, {}, "6/1/1", {}},
  };
  constexpr const char* kNoDate = "日付が正しくありません。";
  const Decimal before = 7;
  for (const Case& c : cases) {
    for (const bool cell : {false, true}) {
      SCOPED_TRACE(std::string(dates[c.date].picture) + " <- \"" + c.typed + (cell ? "\" in a cell" : "\" in a field"));
      const std::string name = cell ? "GD2" : "D" + std::to_string(c.date);
      const int col = c.date + 1;
      Control& ctl = cell ? p.grid(name) : p.field(name);
      auto value = [&] { return cell ? ctl.cell_value(1, col) : ctl.value(); };
      given = c.years.value_or(reiwa);
      enter(ctl, cell, col, before);
      if (!c.kept) h.answer(box::IdOK);
      h.type(c.typed);
      h.key("Enter");
      const std::string returned = "S " + name + " RETURN";
      if (c.kept) {
        EXPECT_TRUE(h.boxes().empty());
        EXPECT_EQ(value(), *c.kept);
        EXPECT_THAT(log, ::testing::Contains(returned));
        continue;
      }
      EXPECT_EQ(h.last_box_text(), kNoDate);
      EXPECT_EQ(value(), before);
      EXPECT_THAT(log, ::testing::Not(::testing::Contains(returned)));
      EXPECT_TRUE(ctl.has_focus());
      EXPECT_EQ(to_utf8(cell ? ctl.cell_display(1, col) : ctl.display_text()), c.typed);
      // Mended, it is taken.
      h.answer(box::IdOK);
      p.field("E1").set_focus();
    }
  }
  // What a date names fits its parts.
  EXPECT_THROW(open([](FormDef& f) { f.field("DX", {0, 0, 10, 10}, "Z9/99").date(Date::ymd()); }), std::invalid_argument);
  EXPECT_THROW(open([](FormDef& f) { f.field("DX", {0, 0, 10, 10}, "9999/99/99").date(Date::ym()); }),
               std::invalid_argument);
  EXPECT_THROW(open([](FormDef& f) { f.field("DX", {0, 0, 10, 10}, "ZZZ9").date(Date::month()); }), std::invalid_argument);
  EXPECT_THROW(open([](FormDef& f) { f.grid("GX", {0, 0, 10, 10}, 1, {date_col(sj("日付"), 80, "9999/99", Date::md())}); }),
               std::invalid_argument);
}

// A field and a grid cell tell the parts of a date the user's typing gave what they hold, until
// the program sets them: a screen that completes a date typed short knows "0000/10/01" (its year
// typed, 0) from "10/1" though both hold 1001.
TEST_F(Controls, AFieldAndACellTellTheDatePartsTheUserTyped) {
  Program& p = open([](FormDef& f) {
    f.field("D", {10, 220, 90, 20}, "ZZ99/99/99").date(Date::completed());
    f.grid("GD2", {110, 220, 300, 60}, 2, {date_col(sj("日付"), 80, "ZZ99/99/99", Date::completed())});
  });
  Control& f = p.field("D");
  Control& g = p.grid("GD2");
  const struct {
    const char* typed;
    int parts;
  } cases[] = {{"0000/10/01", 3}, {"00001001", 3}, {"10/1", 2}, {"1001", 2}, {"5", 1}, {"0", 0}, {"", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    f.set_value(7);
    ASSERT_TRUE(h.focus("D"));
    if (*c.typed) h.type(c.typed);
    h.key("Enter");
    EXPECT_EQ(f.typed_date_parts(), c.parts);
    g.set_cell_value(1, 1, 7);
    ASSERT_TRUE(h.click("GD2", 1, 1));
    if (*c.typed) h.type(c.typed);
    h.key("Enter");
    EXPECT_EQ(g.typed_date_parts(1, 1), c.parts);
  }
  // The program's value is none the user typed; nor is what another cell holds.
  h.type("D", "0/1/1");
  h.key("Enter");
  EXPECT_EQ(f.typed_date_parts(), 3);
  f.set_value(Decimal(101));
  EXPECT_EQ(f.typed_date_parts(), 0);
  ASSERT_TRUE(h.click("GD2", 1, 1));
  h.type("0/1/1");
  h.key("Enter");
  EXPECT_EQ(g.typed_date_parts(1, 1), 3);
  EXPECT_EQ(g.typed_date_parts(2, 1), 0);
  g.set_cell_value(1, 1, Decimal(101));
  EXPECT_EQ(g.typed_date_parts(1, 1), 0);
}

// A date its program completes is completed and checked by the program's rule as its typing
// ends, whichever way it ends, in a field and in a cell alike: the date made is what it holds
// then (shown in its picture, no parts typed left to complete), and one the rule refuses is
// refused with the rule's own text, the text typed and the user kept and nothing run; the
// program's own move is told the same way, its move going on and the typing dropped.  The rule
// is given the figure, the parts typed and the cell's row; nothing typed, a blank and 0 reach it
// not.
TEST_F(Controls, ADateItsProgramCompletesIsCompletedAndCheckedEveryWayItsTypingEnds) {
  std::vector<DateTyped> given;
  Program& p = open([](FormDef& f) {
    f.field("D", {10, 220, 90, 20}, "ZZ99/99/99").date(Date::completed());
    f.grid("GD2", {110, 220, 300, 60}, 2, {date_col(sj("日付"), 80, "ZZ99/99/99", Date::completed())});
  });
  // The day or the month and day of 2024/10, a year typed as typed; a day of the calendar only.
  const CompletesDate rule = [&given](const DateTyped& t) {
    given.push_back(t);
    const std::int64_t ref = 20241001;
    const std::int64_t date = t.parts == 1 ? ref / 100 * 100 + t.figure % 100
                              : t.parts == 2 ? ref / 10000 * 10000 + t.figure % 10000
                                             : t.figure;
    if (!days::names_a_day(date, days::Names::YearMonthDay, days::Years::western())) return DateMade::refused(sj("日付が違います！"));
    return DateMade::as(date);
  };
  p.completes_date("D", rule);
  p.completes_date("GD2", 1, rule);
  EXPECT_THROW(p.completes_date("F1", rule), std::logic_error);
  EXPECT_THROW(p.completes_date("GD", 1, rule), std::logic_error);
  Control& f = p.field("D");
  Control& g = p.grid("GD2");
  struct Way {
    const char* name;
    std::function<void(bool cell)> act;
    const char* dropped;   // what must not run when refused
  };
  const Way ways[] = {
      {"Enter", [&](bool cell) { h.key("Enter"); (void)cell; }, "RETURN"},
      {"Tab", [&](bool) { h.key("Tab"); }, "EDIT"},
      {"F12", [&](bool) { h.key("F12"); }, "S PF12 CLICK"},
      {"a click", [&](bool cell) { cell ? h.click("GD2", 1, 1) : h.focus("E1"); }, "EDIT"},
  };
  const struct {
    const char* typed;
    std::optional<Decimal> held;   // nullopt: refused
    const char* shown;
  } cases[] = {
      {"5", 20241005, "2024/10/05"},        {"12/1", 20241201, "2024/12/01"},
      {"2023/5/1", 20230501, "2023/05/01"}, {"2/30", {}, "2/30"},
      {"0/10/1", {}, "0/10/1"},             {"0000/10/01", {}, "0000/10/01"},
  };
  for (const bool cell : {false, true}) {
    for (const Way& w : ways) {
      for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + (cell ? " in a cell, " : " in a field, ") + w.name);
        const int row = cell ? 2 : 0;
        const auto held = [&] { return cell ? g.cell_value(row, 1) : f.value(); };
        const auto shown = [&] { return to_utf8(cell ? g.cell_display(row, 1) : f.display_text()); };
        if (cell) {
          g.set_cell_value(row, 1, 7);
          ASSERT_TRUE(h.click("GD2", row, 1));
        } else {
          f.set_value(7);
          ASSERT_TRUE(h.focus("D"));
        }
        given.clear();
        h.type(c.typed);
        log.clear();
        h.clear_trace();
        if (!c.held) h.answer(box::IdOK);
        w.act(cell);
        ASSERT_FALSE(given.empty());
        EXPECT_EQ(given.back().row, row);
        if (c.held) {
          EXPECT_TRUE(h.boxes().empty());
          EXPECT_EQ(held(), *c.held);
          EXPECT_EQ(shown(), c.shown);
          EXPECT_EQ(cell ? g.typed_date_parts(row, 1) : f.typed_date_parts(), 0);
          continue;
        }
        EXPECT_EQ(h.last_box_text(), "日付が違います！");
        EXPECT_EQ(held(), Decimal(7));
        EXPECT_EQ(shown(), c.shown);
        EXPECT_TRUE((cell ? g : f).has_focus());
        for (const std::string& e : log) EXPECT_THAT(e, ::testing::Not(HasSubstr(w.dropped)));
        h.answer(box::IdOK);
        p.field("E1").set_focus();   // the program's move: told, the typing dropped
        EXPECT_EQ(h.boxes().size(), 2u);
        EXPECT_TRUE(p.field("E1").has_focus());
        EXPECT_EQ(held(), Decimal(7));
      }
    }
  }
  // The parts the user typed reach the rule; nothing typed, a blank and 0 reach it not.
  given.clear();
  h.type("D", "0000/10/01");
  h.answer(box::IdOK);
  h.key("Enter");
  ASSERT_EQ(given.size(), 1u);
  EXPECT_EQ(given[0].figure, 1001);
  EXPECT_EQ(given[0].parts, 3);
  h.answer(box::IdOK);
  p.field("E1").set_focus();
  for (const char* typed : {"", "0"}) {
    given.clear();
    f.set_value(7);
    ASSERT_TRUE(h.focus("D"));
    if (*typed) h.type(typed);
    h.key("Enter");
    EXPECT_TRUE(given.empty()) << typed;
  }
}

// A field whose picture shows a two-digit year keeps the eight digits its program's rule made of a
// date typed short, its century too, and shows their six low ones; set so by its program alike.
// A figure of seven digits (no date with a century) is still too wide: the overflow mark.
TEST_F(Controls, ASixDigitDateItsProgramCompletesKeepsTheCenturyItsRuleMade) {
  Program& p = open([](FormDef& f) { f.field("D", {10, 220, 90, 20}, "99/99/99").date(Date::completed()); });
  p.completes_date("D", [](const DateTyped& t) { return DateMade::as(t.parts == 2 ? 20240000 + t.figure : 20000000 + t.figure); });
  Control& d = p.field("D");
  h.type("D", "12/1");
  EXPECT_EQ(d.value(), Decimal(20241201));   // read while typed, as the rule makes it
  h.key("Enter");
  EXPECT_EQ(d.value(), Decimal(20241201));
  EXPECT_EQ(to_utf8(d.display_text()), "24/12/01");
  EXPECT_FALSE(d.overflow());
  d.set_value(Decimal(20250331));
  EXPECT_EQ(to_utf8(d.display_text()), "25/03/31");
  EXPECT_EQ(d.value(), Decimal(20250331));
  d.set_value(Decimal(1999999));
  EXPECT_TRUE(d.overflow());
}

// The controls a screen names as closing it and storing nothing end no typing: what is typed is
// neither checked nor taken, so that nothing typed holds a close back (a date that names no day,
// one its program's rule refuses, a figure that is none).  The end key's question runs with the
// typing going on: answered No the user is back in it, the text as typed; a cancel button drops
// it as it takes the focus; the window's close box checks nothing either.  Any other key is
// still refused.
TEST_F(Controls, ACloseEndsNoTypingAndChecksNothingTyped) {
  const auto form = [](FormDef& f) {
    f.field("D", {10, 220, 90, 20}, "99/99/99").date(Date::completed());
    f.field("W", {110, 220, 90, 20}, "ZZ99/99/99").date(Date::ymd().western());
    f.fkey("PF11", Key::F11, {390, 380, 100, 24}, sj("[F11] 印刷"));
    f.button("BC", {10, 250, 80, 24}, sj("キャンセル"));
  };
  const auto bind = [](testing::ScratchScreen& s) {
    s.on_close("PF12", [&s] {
      if (s.message_box(sj("終了しますか？"), sj("終了確認"), box::YesNo) == box::IdYes) s.close_myself();
    });
    s.on_close("BC");
    // The years 2000-2099, 2023 outside the period.
    s.completes_date("D", [](const DateTyped& t) {
      const std::int64_t d = 20000000 + t.figure;
      if (!days::names_a_day(d, days::Names::YearMonthDay, days::Years::western())) return DateMade::refused(sj("日付が正しくありません。"));
      return d / 10000 == 2023 ? DateMade::refused(sj("日付が会計期間外です！")) : DateMade::as(d);
    });
    EXPECT_THROW(s.on_close("W"), std::logic_error);             // a field closes nothing
    EXPECT_THROW(s.on_end_taking_typed("W", [] {}), std::logic_error);
  };
  const struct {
    const char* control;
    const char* typed;
    const char* refusal;   // what any other key is told
    bool kept = true;      // and it keeps the text for the user to mend (what is no figure it drops)
  } cases[] = {{"D", "24/2/30", "日付が正しくありません。"}, {"D", "23/12/05", "日付が会計期間外です！"},
               {"W", "2023/2/29", "日付が正しくありません。"}, {"F1", "1,2,3", "数値でないため入力できません！", false}};
  const struct {
    const char* name;
    std::function<void()> act;
    int asked;     // the boxes of the close's own question
    bool closes;
  } ways[] = {
      {"F12 answered No", [&] { h.answer(box::IdNo); h.key("F12"); }, 1, false},
      {"F12 answered Yes", [&] { h.answer(box::IdYes); h.key("F12"); }, 1, true},
      {"the cancel button", [&] { h.click("BC"); }, 0, true},
      {"the window's close box", [&] { h.frame_close("S"); }, 0, true},
  };
  for (const auto& c : cases) {
    for (const auto& w : ways) {
      SCOPED_TRACE(std::string(c.control) + " \"" + c.typed + "\" closed by " + w.name);
      Program& p = open(form, bind);
      h.type(c.control, c.typed);
      const std::size_t boxes = h.boxes().size();
      w.act();
      EXPECT_EQ(h.boxes().size(), boxes + w.asked);   // no refusal
      EXPECT_EQ(h.is_open("S"), !w.closes);
      if (w.closes) continue;
      EXPECT_EQ(h.shows(c.control), c.typed);
      EXPECT_TRUE(p.control(c.control).has_focus());
      // Any other key still refuses it, the typing kept.
      h.answer(box::IdOK);
      h.key("F11");
      EXPECT_EQ(h.last_box_text(), c.refusal);
      if (c.kept) {
        EXPECT_EQ(h.shows(c.control), c.typed);
      }
      h.frame_close("S");
    }
  }
}

// However the user leaves a figure that is no number (a key, a click on another control or cell,
// a choice in a list), it is refused with the box, and the action is dropped: the user is back
// where they typed.  A program that moves the focus meanwhile is told the same way and its move
// goes on.  A blank edit clears the cell as before.
TEST_F(Controls, EveryWayOutOfAFigureThatIsNoNumberIsRefused) {
  Program& p = open();
  Control& g = p.grid("GD");
  struct Way {
    const char* name;
    std::function<void()> act;
    const char* dropped;   // the event that must not run
  };
  const Way ways[] = {
      {"Down", [&] { h.key("Down"); }, "S GD EDIT"},
      {"Tab", [&] { h.key("Tab"); }, "S F1 EDIT"},
      {"F12", [&] { h.key("F12"); }, "S PF12 CLICK"},
      {"another cell", [&] { h.click("GD", 2, 2); }, "S GD CLICK"},
      {"a button", [&] { h.click("B1"); }, "S B1 CLICK"},
      {"a combo item", [&] { h.select("CB", 2); }, "S CB SELCHANGE"},
      {"a field", [&] { h.focus("F1"); }, "S F1 EDIT"},
  };
  for (const Way& w : ways) {
    SCOPED_TRACE(w.name);
    g.set_cell_value(1, 2, 100);
    ASSERT_TRUE(h.click("GD", 1, 2));
    h.type("1,2,3");
    log.clear();
    h.answer(box::IdOK);
    w.act();
    EXPECT_EQ(h.last_box_text(), "数値でないため入力できません！");
    EXPECT_EQ(g.cell_value(1, 2), Decimal(100));
    EXPECT_THAT(log, ::testing::Not(::testing::Contains(w.dropped)));
    EXPECT_TRUE(g.has_focus());
    EXPECT_EQ(g.current_row(), 1);
  }
  // The field alike, on a key.
  p.field("F2").set_value(30);
  h.type("F2", "-");
  log.clear();
  h.answer(box::IdOK);
  h.key("F12");
  EXPECT_THAT(log, ::testing::Not(::testing::Contains("S PF12 CLICK")));
  EXPECT_EQ(p.field("F2").value(), Decimal(30));
  // A program's own move: told, and the focus goes where the program sends it.
  h.type("-");
  h.clear_trace();
  h.answer(box::IdOK);
  p.field("E1").set_focus();
  EXPECT_EQ(h.boxes().size(), 1u);
  EXPECT_TRUE(p.field("E1").has_focus());
  EXPECT_EQ(p.field("F2").value(), Decimal(30));
  // Nothing typed but Backspace: the cell is cleared, no box.
  h.clear_trace();
  ASSERT_TRUE(h.click("GD", 1, 2));
  h.key("Backspace");
  h.key("Enter");
  EXPECT_TRUE(h.boxes().empty());
  EXPECT_EQ(g.cell_display(1, 2), "");
}

// A table's tick holds for option buttons as for check boxes: on the first element of an array
// only, and on the first button of a group that the table ticks twice.
TEST_F(Controls, TheTablesTickOnOptionButtonsKeepsOneAGroup) {
  Program& p = open([](FormDef& f) {
    f.option("R", {0, 0, 10, 10}, "R", "G1").checked().array(2, 10, 0);
    f.option("A", {0, 20, 10, 10}, "A", "G2");
    f.option("B", {0, 30, 10, 10}, "B", "G2").checked();
    f.option("C", {0, 40, 10, 10}, "C", "G2").checked();
    f.check("K", {0, 50, 10, 10}, "K").checked();
  });
  EXPECT_TRUE(p.option("R", 1).checked());
  EXPECT_FALSE(p.option("R", 2).checked());
  EXPECT_FALSE(p.option("A").checked());
  EXPECT_TRUE(p.option("B").checked());
  EXPECT_FALSE(p.option("C").checked());
  EXPECT_TRUE(p.check("K").checked());
}

TEST_F(Controls, ListItemsCountFromOneAndTheSelectionFollowsChanges) {
  Program& p = open([](FormDef& f) {
    f.list("L", {0, 0, 10, 10}, {"b", "d"}).sorted();
  });
  Control& l = p.list("L");
  EXPECT_EQ(l.add_item("c"), 2);
  EXPECT_EQ(l.add_item("a"), 1);
  EXPECT_THAT(l.items(), ElementsAre("a", "b", "c", "d"));
  l.select(3);
  EXPECT_EQ(l.item(3, 3), "c  ");
  l.remove_item(1);
  EXPECT_EQ(l.selected(), 2);
  l.insert_item(1, "z");
  EXPECT_EQ(l.selected(), 3);
  EXPECT_EQ(to_utf8(l.display_text()), "c");
  l.select(9);
  EXPECT_EQ(l.selected(), 0);
  EXPECT_EQ(l.item(9, 2), "  ");
  l.clear_items();
  EXPECT_EQ(l.item_count(), 0);
  EXPECT_TRUE(log.empty());
}

TEST_F(Controls, ScrollPositionStaysInItsRange) {
  Program& p = open([](FormDef& f) { f.scroll("SCR", {0, 0, 20, 100}).range(1, 100).steps(1, 4); });
  Control& s = p.scroll("SCR");
  EXPECT_EQ(s.scroll_pos(), 1);
  s.set_scroll_pos(150);
  EXPECT_EQ(s.scroll_pos(), 100);
  s.set_scroll_range(1, 10);
  EXPECT_EQ(s.scroll_pos(), 10);
  h.focus("SCR");
  h.key("PageUp");           // the user: CHANGE, then ENDSCROLL
  EXPECT_EQ(s.scroll_pos(), 6);
  EXPECT_TRUE(h.scroll("SCR", 2));
  EXPECT_THAT(log, ElementsAre("S SCR CHANGE", "S SCR ENDSCROLL", "S SCR CHANGE", "S SCR ENDSCROLL"));
}

// A drag of the thumb: CHANGE at each move to another position, ENDSCROLL once at the release.
TEST_F(Controls, ScrollDragRaisesChangeAsItMovesAndEndScrollOnce) {
  Program& p = open([](FormDef& f) { f.scroll("SCR", {0, 0, 20, 100}).range(1, 10).steps(1, 4); });
  Control& s = p.scroll("SCR");
  Runtime& rt = p.runtime();
  EXPECT_TRUE(rt.drag_scroll_by_user(s, 3));
  EXPECT_FALSE(rt.drag_scroll_by_user(s, 3));     // no move: nothing
  EXPECT_TRUE(rt.drag_scroll_by_user(s, 99));     // kept inside the range
  EXPECT_EQ(s.scroll_pos(), 10);
  EXPECT_TRUE(rt.drag_scroll_end(s));
  EXPECT_THAT(log, ElementsAre("S SCR CHANGE", "S SCR CHANGE", "S SCR ENDSCROLL"));
  log.clear();
  s.set_enabled(false);                           // a disabled bar takes no drag
  EXPECT_FALSE(rt.drag_scroll_by_user(s, 5));
  EXPECT_FALSE(rt.drag_scroll_end(s));
  EXPECT_TRUE(log.empty());
}

TEST_F(Controls, GridCellsByRowAndColumnWithCaptionsAtZero) {
  Program& p = open();
  Control& g = p.grid("GD");
  EXPECT_EQ(g.rows(), 3);
  EXPECT_EQ(g.cols(), 2);
  EXPECT_EQ(g.cell(0, 1, 6), sj("摘要") + "  ");
  g.set_cell(1, 0, "1");
  g.set_cell(3, 1, sj("現金売上"));
  g.set_cell_value(3, 2, -1234);           // through the column's pattern
  EXPECT_EQ(g.cell_display(3, 2), " -1,234");
  EXPECT_EQ(g.cell_value(3, 2), Decimal(-1234));
  EXPECT_EQ(g.cell_value(2, 2), Decimal());   // a blank cell reads 0
  EXPECT_EQ(g.cell(3, 1).size(), kCellWidth);
  g.set_cell_back_color(3, 1, colors::yellow);
  EXPECT_EQ(g.cell_back_color(3, 1), colors::yellow);
  EXPECT_EQ(g.cell_back_color(2, 1), colors::white);
  g.set_rows(1800);
  EXPECT_EQ(g.cell_display(3, 1), sj("現金売上"));
  g.select_cell(1800, 1);
  EXPECT_EQ(g.top_row(), 1800 - g.visible_rows() + 1);
  g.set_rows(2);
  EXPECT_EQ(g.cell_display(1, 0), "1");
  EXPECT_EQ(g.current_row(), 2);
  EXPECT_THROW(g.cell(3, 1), std::out_of_range);
  EXPECT_THROW(g.set_cell(1, 3, "x"), std::out_of_range);
  EXPECT_THROW(g.set_cell(-1, 1, "x"), std::out_of_range);
  g.set_col_width(1, 120);
  EXPECT_EQ(g.col_width(1), 120);
  EXPECT_EQ(g.col_width(0), 30);
  EXPECT_TRUE(log.empty());
}

TEST_F(Controls, ArraysTakeConsecutiveIndicesAndProceduresGetTheElement) {
  std::vector<int> rows;
  Program& p = open([](FormDef& f) { f.field("I-DATE", {10, 300, 80, 20}, "ZZ99/99/99").array(5, 0, 24); },
                    [&](testing::ScratchScreen& s) { s.on("I-DATE-RETURN", [&](int row) { rows.push_back(row); }); });
  Control& third = p.field("I-DATE", 3);
  EXPECT_EQ(third.element(), 3);
  EXPECT_EQ(third.label(), "I-DATE(3)");
  EXPECT_EQ(third.rect().top, 348);
  EXPECT_EQ(&p.ctl(third.index() + 1), &p.field("I-DATE", 4));
  EXPECT_EQ(p.screen().elements("I-DATE"), 5);
  EXPECT_THROW(p.field("I-DATE", 6), std::out_of_range);
  h.type("I-DATE(3)", "1");
  h.key("Enter");
  h.type("I-DATE(5)", "2");
  h.key("Enter");
  EXPECT_THAT(rows, ElementsAre(3, 5));
  EXPECT_EQ(&p.ctl(0), &p.screen().self());
  EXPECT_EQ(p.ctl(1).name(), "F1");
}

TEST_F(Controls, BindingIsCheckedWhenTheScreenIsBuilt) {
  struct Case { const char* name; const char* says; };
  const Case cases[] = {
      {"NOPE-CLICK", "has no control NOPE"},
      {"CK-RETURN", "a check has no RETURN event"},
      {"GD-SELCHANGE", "a grid has no SELCHANGE event"},
      {"S-TIMER", "a screen has no TIMER event"},
      {"F1-PRESS", "no such event"},
      {"F1", "not CONTROL-EVENT"},
  };
  for (const Case& c : cases) {
    std::string name = c.name;
    h.add_screen("BAD", "S", [] { return sample("S"); }, [name](testing::ScratchScreen& s) { s.on(name, [] {}); });
    try {
      h.open("BAD", "S");
      ADD_FAILURE() << name << " was bound";
    } catch (const std::logic_error& e) {
      EXPECT_THAT(e.what(), HasSubstr(c.says)) << name;
    }
  }
  h.add_screen("BAD", "S", [] { return sample("S"); }, [](testing::ScratchScreen& s) {
    s.on("B1-CLICK", [] {});
    s.on("B1-CLICK", [] {});
  });
  EXPECT_THROW(h.open("BAD", "S"), std::logic_error);
}

// A function key offers nothing when it shows a blank or only a key's name, whether a CLICK is
// bound to it or not (screens bind empty ones); the front end draws such a key disabled.  A
// caption that names a function makes it a key that acts; a push button is never taken for one.
TEST_F(Controls, AFunctionKeyShowingNoFunctionOffersNothing) {
  struct Case { const char* caption; bool nothing; };
  const Case cases[] = {
      {"", true},      {"   ", true},      {"　", true},           {"F6", true},       {"PF6", true},
      {"Ｆ６", true},  {"ＰＦ１２", true}, {"F7\r\n", true},       {"F 6", true},      {"終了", false},
      {"F7\r\n登録", false}, {"F", false}, {"PF", false},         {"F6A", false},     {"XF6", false},
  };
  Program& p = open([](FormDef& f) { f.fkey("PF6", Key::F6, {10, 150, 60, 25}, "F6"); },
                    [](testing::ScratchScreen& s) { s.on("PF6-CLICK", [] {}); });
  Control& key = p.button("PF6");
  for (const Case& c : cases) {
    key.set_text(sj(c.caption));
    EXPECT_EQ(key.offers_nothing(), c.nothing) << '"' << c.caption << '"';
  }
  p.button("B1").set_text("");
  EXPECT_FALSE(p.button("B1").offers_nothing());
}

TEST_F(Controls, OperationsOfAnotherKindAreRefused) {
  Program& p = open();
  EXPECT_THROW(p.grid("F1"), std::logic_error);
  EXPECT_THROW(p.control("B1").set_cell(1, 1, "x"), std::logic_error);
  EXPECT_THROW(p.control("B1").select(1), std::logic_error);
  EXPECT_THROW(p.control("GD").value(), std::logic_error);
  EXPECT_THROW(p.control("F1").set_active(true), std::logic_error);
  FormDef f("D", "", {});
  f.field("A", {}, "9");
  EXPECT_THROW(f.label("A", {}), std::invalid_argument);
  EXPECT_THROW(f.menu("M1", "x", "NOPARENT"), std::invalid_argument);
}

TEST_F(Controls, EventCodesByKind) {
  struct Case { ControlKind kind; Event e; int code; };
  const Case cases[] = {
      {ControlKind::Screen, Event::Start, 1038}, {ControlKind::Screen, Event::Opened, 1036},
      {ControlKind::Screen, Event::Close, 1037}, {ControlKind::Screen, Event::CloseChild, 1049},
      {ControlKind::Field, Event::Edit, 1},      {ControlKind::Field, Event::Return, 7},
      {ControlKind::Edit, Event::Edit, 26},      {ControlKind::Edit, Event::Return, 27},
      {ControlKind::Edit, Event::Change, 7},     {ControlKind::Combo, Event::Edit, 26},
      {ControlKind::Combo, Event::SelChange, 8}, {ControlKind::List, Event::SelChange, 8},
      {ControlKind::Grid, Event::Click, 1},      {ControlKind::Grid, Event::DblClick, 2},
      {ControlKind::Grid, Event::Return, 7},     {ControlKind::Grid, Event::Edit, 8},
      {ControlKind::ScrollBar, Event::Change, 7}, {ControlKind::ScrollBar, Event::EndScroll, 13},
      {ControlKind::Timer, Event::Timer, 12},    {ControlKind::Label, Event::Click, 1},
      {ControlKind::MenuItem, Event::Click, 1},  {ControlKind::Button, Event::Return, 0},
      {ControlKind::GroupBox, Event::Click, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(event_code(c.kind, c.e), c.code) << kind_name(c.kind) << " " << event_name(c.e);
}

TEST_F(Controls, ColoursFontsAndPlacesForTheFrontEndAndTheFitting) {
  Program& p = open([](FormDef& f) {
    f.label("L", {5, 6, 70, 20}, "x").font(sj("ＭＳ Ｐ明朝"), 16).fore(colors::red);
    f.menu("MENU1", sj("設定(&1)"));
    f.menu("MENU1-1", sj("新規"), "MENU1");
  });
  Control& l = p.label("L");
  EXPECT_EQ(l.font().face, sj("ＭＳ Ｐ明朝"));
  l.set_font_size(20);
  l.set_font_weight(700);
  l.set_rect({6, 7, 87, 25});
  EXPECT_EQ(l.rect(), (Rect{6, 7, 87, 25}));
  EXPECT_EQ(l.font_size(), 20);
  EXPECT_EQ(l.fore_color(), colors::red);
  EXPECT_EQ(l.back_color(), colors::grey);          // the screen's background
  EXPECT_EQ(p.field("F1").back_color(), colors::white);
  char bytes[4];
  Color::rgb(255, 255, 0).put(bytes);
  EXPECT_EQ(std::string(bytes, 4), std::string("\xFF\xFF\x00\x00", 4));
  EXPECT_EQ(Color::from(bytes), colors::yellow);
  EXPECT_EQ(p.menu("MENU1-1").menu_parent(), &p.menu("MENU1"));
  EXPECT_EQ(p.screen().menu_bar().size(), 1u);
  EXPECT_FALSE(h.click("MENU1"));                   // a drop-down header raises nothing
  EXPECT_TRUE(h.click("MENU1-1"));
  EXPECT_THAT(log, ElementsAre("S MENU1-1 CLICK"));
}

}  // namespace
}  // namespace hrb::form::test
