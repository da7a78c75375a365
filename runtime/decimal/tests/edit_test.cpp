#include "runtime/decimal/edit.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "runtime/text/text.h"

namespace hrb {
namespace {

Decimal d(const char* s) { return Decimal::parse(s).value(); }

struct Shown { const char* pattern; const char* value; const char* display; };

// Pattern x value -> display, for the patterns the screens and forms use.
const Shown kShown[] = {
    // floating minus: n symbols hold n-1 digits, the sign just left of the first digit shown
    {"----,---,--9", "0", "           0"},
    {"----,---,--9", "-5", "          -5"},
    {"----,---,--9", "1234", "       1,234"},
    {"----,---,--9", "-1234567", "  -1,234,567"},
    {"----,---,--9", "-123456", "    -123,456"},       // the sign takes the blanked comma's place
    {"----,---,--9", "-123456789", "-123,456,789"},
    {"----,---,--9", "1234567890", " 234,567,890"},    // cut to the 9 digits it holds
    {"----,---,--9", "-12.9", "         -12"},
    {"---,---,---,--9B", "-1234", "         -1,234 "},
    {"---,---,---,--9B", "0", "              0 "},
    {"----,---,---", "0", "            "},             // no 9: zero is blank
    {"----,---,---", "-1", "          -1"},
    {"--,---,---,---", "-1234567890", "-1,234,567,890"},
    {"-,---,---,--9", "-1000", "       -1,000"},
    {"---9.9", "-5.55", "  -5.5"},
    {"---9.9", "-0.5", "  -0.5"},
    {"---9.9", "0", "   0.0"},
    {"---9.99", "-12.345", " -12.34"},
    // a single fixed minus
    {"-ZZ9.9", "-5.5", "-  5.5"},
    {"-ZZ9.9", "5.5", "   5.5"},
    {"-ZZ9.9", "0", "   0.0"},
    {"-ZZ9.9", "-1234.56", "-234.5"},
    {"ZZ9-", "-5", "  5-"},
    // zero suppression
    {"Z9", "0", " 0"},
    {"Z9", "5", " 5"},
    {"Z9", "123", "23"},
    {"ZZZB", "0", "    "},
    {"ZZZB", "12", " 12 "},
    {"ZZZB", "-12", " 12 "},                           // no sign position: the absolute value
    {"Z(5)9", "0", "     0"},
    {"Z(5)9", "1234", "  1234"},
    {"ZZ,ZZZ", "0", "      "},
    {"ZZ,ZZZ", "5", "     5"},
    {"ZZ,ZZZ", "1234", " 1,234"},
    {"Z,ZZ9", "999", "  999"},
    {"Z,ZZ9", "1000", "1,000"},
    {"Z,ZZ9.9", "0.5", "    0.5"},
    {"Z,ZZ9.9", "1234.56", "1,234.5"},
    {"ZZ/ZZ", "104", " 1/04"},                         // an insertion inside the suppressed zone is blank
    {"ZZ/ZZ", "4", "    4"},
    {"ZZ/ZZ", "1231", "12/31"},
    {"ZZZ.ZZ", "0.05", "   .05"},
    {"ZZZ.ZZ", "0", "      "},
    // dates
    {"ZZ99/99/99", "20240315", "2024/03/15"},
    {"ZZ99/99/99", "60315", "  06/03/15"},
    {"ZZ99/99/99", "0", "  00/00/00"},
    {"ZZZ9/99/99", "60315", "   6/03/15"},
    {"ZZZ9/99/99", "0", "   0/00/00"},
    {"9999/99/99", "20240315", "2024/03/15"},
    {"ZZZZ/ZZ/ZZ", "0", "          "},
    {"ZZZZ/ZZ/ZZ", "315", "      3/15"},
    {"ZZZZ/ZZ/ZZB", "20240315", "2024/03/15 "},
    {"99/99/99", "60315", "06/03/15"},
    // digits
    {"999B", "5", "005 "},
    {"9(6)", "1234", "001234"},
    {"99999999", "0", "00000000"},
    {"9.999", "1.2345", "1.234"},
    {"99V99", "12.345", "1234"},
    // the currency sign
    {"\\--,---,---,--9", "0", "\\             0"},
    {"\\--,---,---,--9", "-1234", "\\        -1,234"},
    {"\\--,---,---,--9", "1234", "\\         1,234"},
    {"\\----,---,--9", "-123456789", "\\-123,456,789"},
    {"\\ZZZZ9", "0", "\\    0"},
    {"\\ZZZZ9", "12345", "\\12345"},
    {"\\Z(5)9", "7", "\\     7"},
    {"\\99/99/99", "60315", "\\06/03/15"},
    {"\\9", "5", "\\5"},
    {"\\9", "-5", "\\5"},
    {"\\ZZZ,ZZZ", "0", "        "},                    // blank when zero: the sign too
    {"\\ZZZ,ZZZ", "1234", "\\  1,234"},
    {"\\---9", "-5", "\\  -5"},
    // a floating currency sign and a floating plus
    {"\\\\\\,\\\\9", "1234", " \\1,234"},
    {"\\\\\\,\\\\9", "5", "     \\5"},
    {"+++9", "5", "  +5"},
    {"+++9", "-5", "  -5"},
    {"+ZZ9", "0", "+  0"},
};

TEST(EditPattern, ShowsValues) {
  for (const Shown& s : kShown) {
    const EditPattern& p = EditPattern::cached(s.pattern);
    EXPECT_EQ(p.format(d(s.value)), s.display) << s.pattern << " <- " << s.value;
  }
}

TEST(EditPattern, FormatIsAlwaysWidthBytes) {
  const char* values[] = {"0", "1", "-1", "0.0001", "-0.5", "99999999999999.9999", "-99999999999999.9999",
                          "12345678", "-1000000"};
  for (const Shown& s : kShown) {
    const EditPattern& p = EditPattern::cached(s.pattern);
    for (const char* v : values) {
      const std::string out = p.format(d(v));
      EXPECT_EQ(out.size(), static_cast<std::size_t>(p.width())) << s.pattern << " <- " << v;
      std::string buf(out.size() + 1, '#');
      p.format_to(d(v), buf.data());
      EXPECT_EQ(buf, out + "#");
    }
  }
}

TEST(EditPattern, DescribesTheField) {
  struct Case { const char* pattern; int width, ints, decimals; bool is_signed, blank_zero; };
  const Case cases[] = {
      {"----,---,--9", 12, 9, 0, true, false},
      {"--,---,---,---", 14, 10, 0, true, true},
      {"\\----,---,--9", 13, 9, 0, true, false},
      {"-ZZ9.9", 6, 3, 1, true, false},
      {"Z,ZZ9.9", 7, 4, 1, false, false},
      {"Z(5)9", 6, 6, 0, false, false},
      {"ZZZB", 4, 3, 0, false, true},
      {"ZZ99/99/99", 10, 8, 0, false, false},
      {"99V99", 4, 2, 2, false, false},
      {"\\9", 2, 1, 0, false, false},
  };
  for (const Case& c : cases) {
    EditPattern p = EditPattern::parse(c.pattern);
    EXPECT_EQ(p.source(), c.pattern);
    EXPECT_FALSE(p.is_text()) << c.pattern;
    EXPECT_EQ(p.width(), c.width) << c.pattern;
    EXPECT_EQ(p.int_digits(), c.ints) << c.pattern;
    EXPECT_EQ(p.decimals(), c.decimals) << c.pattern;
    EXPECT_EQ(p.is_signed(), c.is_signed) << c.pattern;
    EXPECT_EQ(p.blank_when_zero(), c.blank_zero) << c.pattern;
  }
}

TEST(EditPattern, Clamp) {
  EXPECT_EQ(EditPattern::cached("\\----,---,--9").clamp(d("-1234567890.5")), d("-234567890"));
  EXPECT_EQ(EditPattern::cached("-ZZ9.9").clamp(d("-1234.56")), d("-234.5"));
  EXPECT_EQ(EditPattern::cached("Z(5)9").clamp(d("-12.5")), d("12"));
  EXPECT_EQ(EditPattern::cached("X(20)").clamp(d("-5")), d("-5"));
}

// The keys a field or a grid cell takes as they are typed: a figure's characters wherever they
// are typed (where they stand is judged when the typing ends), digits up to the picture's, before
// and after its point (a date has no point: its digits count whole); nothing else.  A text
// picture takes every key.
TEST(EditPattern, TheKeysAFieldTakes) {
  const struct {
    const char* pattern;
    const char* so_far;
    const char* keys;   // each taken (or not) after so_far
    bool taken;
  } cases[] = {
      {"ZZZ9", "", "0123456789-+.,/", true},   // a sign or a point the picture has not: judged at the end
      {"ZZZ9", "12", "a *e\\", false},
      {"ZZZ9", "1,23", "4-.", true},           // three digits so far, separators not counted
      {"ZZZ9", "12,34", "5", false},           // four
      {"ZZZ9", "12.", "0123456789", false},    // a whole picture: no digit after its point
      {"999", "110", "3", false},
      {"---,--9", "-1,234", "5", true},      // five digits: the first minus is the sign's place
      {"---,--9", "-12,345", "6", false},
      {"-ZZ9.99", "123", "4", false},
      {"-ZZ9.99", "123.", "45", true},
      {"-ZZ9.99", "1.23", "4", false},
      {"-ZZ9.99", "1.2.3", "4", false},        // the decimals after the first point
      {"9.999", "0.055", "5", false},
      {"9.999", "0.05", "5", true},
      {"ZZ99/99/99", "4.", "5", true},         // a date's point is no decimal point
      {"ZZ99/99/99", "2024.05.2", "0", true},
      {"ZZ99/99/99", "2024/05/20", "1", false},
      {"Z9/99", "1.234", "5", false},
      {"X(5)", "abc", "a-\x82 ", true},
  };
  for (const auto& c : cases) {
    const EditPattern& p = EditPattern::cached(c.pattern);
    for (const char* k = c.keys; *k; ++k) EXPECT_EQ(p.takes_key(c.so_far, *k), c.taken) << c.pattern << " " << c.so_far << " + " << *k;
  }
}

// The one grammar of a typed figure: a pattern and what was typed (UTF-8 here, CP932 as typed) ->
// the figure, a blank, or refused with the reason.  Fields and grid cells read their typing so.
TEST(EditPattern, ReadsATypedFigure) {
  using Kind = EditPattern::Typed::Kind;
  constexpr const char* kAmount = "---,---,---,--9B";   // signed, separated, whole, eleven digits
  constexpr const char* kCode = "ZZZZ9";                // unsigned, no separators
  constexpr const char* kPlain = "ZZZ,ZZZ,ZZ9";         // unsigned, separated
  constexpr const char* kRatio = "-ZZ9.99";             // signed, two decimals
  constexpr const char* kQuantity = "----,--9.9";
  constexpr const char* kDate = "9999/99/99";
  constexpr auto kAsDate = EditPattern::Holds::Date;    // a picture read as a date
  constexpr DateParts kEraDate{2, 2, 2};                // six digits of an era year, a month, a day
  constexpr DateParts kYearMonth{4, 2};                 // six digits of a year and a month
  const struct {
    const char* pattern;
    const char* typed;
    Kind kind;
    const char* value = "0";
    EditPattern::Holds holds = EditPattern::Holds::Figure;
    DateParts parts = {};
  } cases[] = {
      // signs: first, and a minus only where the picture has one
      {kAmount, "-5", Kind::Figure, "-5"},
      {kAmount, "+5", Kind::Figure, "5"},
      {kCode, "-5", Kind::NoFigure},
      {kPlain, "-1,234", Kind::NoFigure},
      {kCode, "+5", Kind::Figure, "5"},
      {kAmount, "-", Kind::NoFigure},
      {kAmount, "--5", Kind::NoFigure},
      {kAmount, "5-", Kind::NoFigure},
      {kAmount, "- 5", Kind::NoFigure},
      {kAmount, "+-5", Kind::NoFigure},
      // full-width characters as the input method types them
      {kAmount, "１２３", Kind::Figure, "123"},
      {kAmount, "－１，２３４", Kind::Figure, "-1234"},
      {kAmount, "＋７", Kind::Figure, "7"},
      {kRatio, "１．５", Kind::Figure, "1.5"},
      {kAmount, "　４２　", Kind::Figure, "42"},
      {kAmount, "１ａ", Kind::NoFigure},
      {kCode, "－５", Kind::NoFigure},
      // commas: where the picture separates thousands, in groups of three
      {kAmount, "1,234,567", Kind::Figure, "1234567"},
      {kAmount, "1234567", Kind::Figure, "1234567"},
      {kAmount, "12,345", Kind::Figure, "12345"},
      {kAmount, "123,456", Kind::Figure, "123456"},
      {kAmount, "12,0000", Kind::NoFigure},
      {kAmount, "1,20", Kind::NoFigure},
      {kAmount, "1,23,456", Kind::NoFigure},
      {kAmount, "1234,567", Kind::NoFigure},
      {kAmount, ",", Kind::NoFigure},
      {kAmount, "1,", Kind::NoFigure},
      {kAmount, ",123", Kind::NoFigure},
      {kAmount, "1,,234", Kind::NoFigure},
      {kCode, "1,234", Kind::NoFigure},
      {kQuantity, "1,234.5", Kind::Figure, "1234.5"},
      {kQuantity, "1,23.5", Kind::NoFigure},
      {kQuantity, "1.234,5", Kind::NoFigure},
      // points: one, and decimals only as many as the picture shows (a whole picture none)
      {kAmount, "12.", Kind::Figure, "12"},
      {kAmount, "12.00", Kind::Figure, "12"},     // trailing zeros are no digits of the figure
      {kAmount, "12.5", Kind::TooManyDigits},
      {kAmount, ".5", Kind::TooManyDigits},
      {kAmount, "1,234.56", Kind::TooManyDigits},
      {kCode, "12.", Kind::Figure, "12"},
      {kRatio, ".5", Kind::Figure, "0.5"},
      {kRatio, "-1.25", Kind::Figure, "-1.25"},
      {kRatio, "5.", Kind::Figure, "5"},
      {kRatio, ".", Kind::NoFigure},
      {kRatio, "-.", Kind::NoFigure},
      {kRatio, "1.2.3", Kind::NoFigure},
      {kRatio, "1.234", Kind::TooManyDigits},
      {kRatio, "1.250", Kind::Figure, "1.25"},
      {"9.999", "0.0555", Kind::TooManyDigits},
      {"9.999", "0.055", Kind::Figure, "0.055"},
      {"99V99", "1.5", Kind::Figure, "1.5"},      // an implied point takes a typed one
      // a date's slashes between its digits; no sign, no point, no comma: no date
      {kDate, "2024/05/20", Kind::Figure, "20240520"},
      {kDate, "20240520", Kind::Figure, "20240520"},
      {kDate, "2024//05", Kind::NoDate},
      {kDate, "2024/", Kind::NoDate},
      {kDate, "/2024", Kind::NoDate},
      // each part typed into its own place, matched from the right, padded with zeros: the
      // figure the digits typed without slashes would be
      {"ZZ99/99/99", "12/1", Kind::Figure, "1201"},
      {"ZZ99/99/99", "1201", Kind::Figure, "1201"},
      {"ZZ99/99/99", "13/1", Kind::Figure, "1301"},            // month 13: the screen's to refuse
      {"ZZ99/99/99", "1/5", Kind::Figure, "105"},
      {"ZZ99/99/99", "11/5", Kind::Figure, "1105"},
      {"ZZ99/99/99", "5", Kind::Figure, "5"},
      {"ZZ99/99/99", "2019/10/1", Kind::Figure, "20191001"},
      {"ZZ99/99/99", "24/1/1", Kind::Figure, "240101"},
      {"ZZ99/99/99", "１２／１", Kind::Figure, "1201"},
      {"ZZ99/99/99", " 12/1 ", Kind::Figure, "1201"},
      {"ZZ99/99/99", "12/01", Kind::Figure, "1201"},
      {kDate, "2024/2/15", Kind::Figure, "20240215"},
      {kDate, "2024/4/1", Kind::Figure, "20240401"},
      {"Z9/99", "5/4", Kind::Figure, "504"},
      {"Z9/99", "4/1", Kind::Figure, "401"},
      {"ZZ/ZZ/ZZ", "6/3/15", Kind::Figure, "60315"},
      {"Z9/99/99", "6/4/15", Kind::Figure, "60415"},
      {"99/99/99", "24/1/1", Kind::Figure, "240101"},
      // parts that do not fit the date's: more than it has, one wider than its place, an empty one
      {"ZZ99/99/99", "12//1", Kind::NoDate},
      {"ZZ99/99/99", "/5", Kind::NoDate},
      {"ZZ99/99/99", "5/", Kind::NoDate},
      {"ZZ99/99/99", "/", Kind::NoDate},
      {"ZZ99/99/99", "1/2/3/4", Kind::NoDate},
      {"ZZ99/99/99", "123/1", Kind::NoDate},
      {"ZZ99/99/99", "12/001", Kind::NoDate},
      {"ZZ99/99/99", "20245/1/1", Kind::NoDate},
      {"ZZ99/99/99", "12 /1", Kind::NoDate},
      {"99/99/99", "2024/1/1", Kind::NoDate},                  // a year of two places
      {"Z9/99", "5/4/1", Kind::NoDate},
      {"Z9/99", "5/123", Kind::NoDate},
      {kDate, "4.5", Kind::NoDate},
      {kDate, "2024.05.20", Kind::NoDate},
      {kDate, "4,5", Kind::NoDate},
      {kDate, "-405", Kind::NoDate},
      {kDate, "+405", Kind::NoDate},
      {kDate, "４．５", Kind::NoDate},
      {kDate, "120240520", Kind::NoDate},
      {"Z9/99", "6.04", Kind::NoDate},
      {kDate, " ", Kind::Blank},
      {kAmount, "1/2", Kind::NoFigure},
      // a date declared on a picture that writes no slashes: its digits and nothing else
      {"99999999", "20240520", Kind::Figure, "20240520", kAsDate},
      {"999999", "050401", Kind::Figure, "50401", kAsDate, kEraDate},
      {"999999", " ０５０４０１ ", Kind::Figure, "50401", kAsDate, kEraDate},
      {"999999", "", Kind::Blank, "0", kAsDate, kEraDate},
      {"999999", "4.", Kind::NoDate, "0", kAsDate, kEraDate},
      {"999999", "4.5", Kind::NoDate, "0", kAsDate, kEraDate},
      {"999999", "４．５", Kind::NoDate, "0", kAsDate, kEraDate},
      {"999999", "4,5", Kind::NoDate, "0", kAsDate, kEraDate},
      {"999999", "-50401", Kind::NoDate, "0", kAsDate, kEraDate},
      {"999999", "+50401", Kind::NoDate, "0", kAsDate, kEraDate},
      {"999999", "1234567", Kind::NoDate, "0", kAsDate, kEraDate},
      {"Z,ZZ9", "1,234", Kind::NoDate, "0", kAsDate},           // a date separates no thousands
      {"Z9", "4.", Kind::NoDate, "0", kAsDate},
      // its parts: an eight-digit date's a year, a month and a day; a six-digit one's as declared;
      // a field of a date typed in parts (a year, a month) has one
      {"99999999", "2024/05/20", Kind::Figure, "20240520", kAsDate},
      {"99999999", "2019/10/1", Kind::Figure, "20191001", kAsDate},
      {"99999999", "12/1", Kind::Figure, "1201", kAsDate},
      {"999999", "5/4/1", Kind::Figure, "50401", kAsDate, kEraDate},
      {"999999", "5/4/100", Kind::NoDate, "0", kAsDate, kEraDate},
      {"999999", "2024/4", Kind::Figure, "202404", kAsDate, kYearMonth},
      {"999999", "2024/4/1", Kind::NoDate, "0", kAsDate, kYearMonth},
      {"999999", "24/123", Kind::NoDate, "0", kAsDate, kYearMonth},
      {"Z9", "4/5", Kind::NoDate, "0", kAsDate},
      {"ZZZ9", "20/24", Kind::NoDate, "0", kAsDate},
      {"ZZZ9", "2024", Kind::Figure, "2024", kAsDate},
      {"999999", "4.", Kind::Figure, "4"},                     // the same picture read as a number
      // blanks: around a figure, never inside it; nothing but blanks is a blank
      {kAmount, "", Kind::Blank},
      {kAmount, "   ", Kind::Blank},
      {kAmount, " 42 ", Kind::Figure, "42"},
      {kAmount, "1 2", Kind::NoFigure},
      // letters
      {kAmount, "1e5", Kind::NoFigure},
      {kAmount, "12a", Kind::NoFigure},
      // digits: what the picture holds (leading zeros are none), and never more than a number
      // holds, fourteen before the point
      {"999", "103", Kind::Figure, "103"},
      {"999", "1103", Kind::TooManyDigits},
      {"999", "0103", Kind::Figure, "103"},
      {kCode, "99999", Kind::Figure, "99999"},
      {kCode, "123456", Kind::TooManyDigits},
      {kAmount, "-99,999,999,999", Kind::Figure, "-99999999999"},
      {kAmount, "123,456,789,012", Kind::TooManyDigits},
      {kAmount, "000000000000000001", Kind::Figure, "1"},
      {"9(16)", "12345678901234", Kind::Figure, "12345678901234"},
      {"9(16)", "123456789012345", Kind::TooManyDigits},
      {kAmount, "-123,456,789,012,345", Kind::TooManyDigits},
      {kCode, "-123456789012345", Kind::NoFigure},   // no figure the picture holds, whatever its digits
  };
  for (const auto& c : cases) {
    const EditPattern::Typed t = EditPattern::cached(c.pattern, c.holds, c.parts).read_typed(sj(c.typed));
    EXPECT_EQ(static_cast<int>(t.kind), static_cast<int>(c.kind)) << c.pattern << " <- \"" << c.typed << "\"";
    EXPECT_EQ(t.value, d(c.value)) << c.pattern << " <- \"" << c.typed << "\"";
    EXPECT_EQ(t.taken(), c.kind == Kind::Figure || c.kind == Kind::Blank);
  }
}

// The parts of a date a typing reached, counted from its last: those typed between slashes, or
// those its digits reach with their leading zeros, so that a year typed as 0 is told from a year
// left out; none for a blank, for 0 typed as its digits and for what is no date.
TEST(EditPattern, TheDatePartsATypingReached) {
  using Holds = EditPattern::Holds;
  const struct {
    const char* pattern;
    const char* typed;
    int parts;
    Holds holds = Holds::Figure;
  } cases[] = {
      {"ZZ99/99/99", "0000/10/01", 3}, {"ZZ99/99/99", "0/1/1", 3},    {"ZZ99/99/99", "2024/10/1", 3},
      {"ZZ99/99/99", "00001001", 3},   {"ZZ99/99/99", "01001", 3},    {"ZZ99/99/99", "20241001", 3},
      {"ZZ99/99/99", "10/1", 2},       {"ZZ99/99/99", "1001", 2},     {"ZZ99/99/99", "101", 2},
      {"ZZ99/99/99", "0/0", 2},        {"ZZ99/99/99", "5", 1},        {"ZZ99/99/99", "05", 1},
      {"ZZ99/99/99", "0", 0},          {"ZZ99/99/99", "0000", 0},     {"ZZ99/99/99", "", 0},
      {"ZZ99/99/99", "1/2/3/4", 0},    {"99/99/99", "241001", 3},     {"99/99/99", "5/10", 2},
      {"Z9/99", "504", 2},             {"Z9/99", "4", 1},             {"99999999", "20241001", 3, Holds::Date},
      {"ZZZ9", "12", 0},                                                // a figure, no date
  };
  for (const auto& c : cases)
    EXPECT_EQ(EditPattern::cached(c.pattern, c.holds).read_typed(c.typed).parts, c.parts)
        << c.pattern << " <- \"" << c.typed << "\"";
}

// A picture read as a date that writes no slashes ("99999999", "999999"): shown as the number
// picture shows it, typed as a date is (what it reads in ReadsATypedFigure), in the parts its
// digits say or those it is given; the same text with other parts is another date.
TEST(EditPattern, ADateWrittenWithoutSlashes) {
  using Holds = EditPattern::Holds;
  const EditPattern& date = EditPattern::cached("999999", Holds::Date, {2, 2, 2});
  const EditPattern& number = EditPattern::cached("999999");
  EXPECT_NE(&date, &number);
  EXPECT_EQ(&date, &EditPattern::cached("999999", Holds::Date, {2, 2, 2}));
  EXPECT_NE(&date, &EditPattern::cached("999999", Holds::Date, {4, 2}));
  EXPECT_TRUE(date.is_date());
  EXPECT_FALSE(number.is_date());
  EXPECT_EQ(date.format(50401), number.format(50401));
  EXPECT_EQ(date.source(), "999999");
  EXPECT_TRUE(date.takes_key("4.", '5'));      // a date's digits count whole
  EXPECT_FALSE(number.takes_key("4.", '5'));
  EXPECT_TRUE(EditPattern::cached("ZZ99/99/99", Holds::Date).is_date());

  // Parts the digits do not say (six digits: a year and a month, or an era date) must be given;
  // those given hold the picture's digits, and where it writes slashes, they are its own.
  EXPECT_THROW(EditPattern::parse("999999", Holds::Date), std::invalid_argument);
  EXPECT_THROW(EditPattern::parse("99999999", Holds::Date, {4, 2}), std::invalid_argument);
  EXPECT_THROW(EditPattern::parse("ZZ99/99/99", Holds::Date, {2, 2, 2}), std::invalid_argument);
  EXPECT_THROW(EditPattern::parse("999999", Holds::Figure, {4, 2}), std::invalid_argument);
  EXPECT_THROW(EditPattern::parse("9/9/9/9"), std::invalid_argument);
  EXPECT_THROW(EditPattern::parse("99/99.9"), std::invalid_argument);
  EXPECT_THROW(DateParts({4, 2, 2, 2}), std::invalid_argument);
  EXPECT_NO_THROW(EditPattern::parse("ZZ99/99/99", Holds::Date, {4, 2, 2}));

  // A date is no text, has no sign and no decimals.
  for (const char* bad : {"X(8)", "-99999", "9999.99"}) {
    EXPECT_THROW(EditPattern::parse(bad, Holds::Date), std::invalid_argument) << bad;
    EXPECT_NO_THROW(EditPattern::parse(bad)) << bad;
  }
}

TEST(EditPattern, TextPatterns) {
  const EditPattern& four = EditPattern::cached("XXXX");
  EXPECT_TRUE(four.is_text());
  EXPECT_EQ(four.text_bytes(), 4);
  EXPECT_EQ(four.width(), 4);
  EXPECT_EQ(four.int_digits(), 0);
  EXPECT_FALSE(four.blank_when_zero());
  EXPECT_EQ(four.format_text(sj("長男です")), sj("長男"));
  EXPECT_EQ(four.format_text(sj("a表示")), sj("a表 "));      // a full-width character never splits
  EXPECT_EQ(four.format_text("ab"), "ab  ");
  EXPECT_EQ(EditPattern::cached("X(14)").text_bytes(), 14);
  EXPECT_EQ(EditPattern::cached("X(4)").format(d("-12.5")), "-12.");
}

TEST(EditPattern, RejectsWhatItCannotRead) {
  for (const char* bad : {"", "X9", "ZX", "Z(", "Z(0)", "Z(3", "(3)9", "9-9", "**9", "ZZ--9", "9.9.9",
                          "\\9\\", "9\\", "---.--", "+-9", "B/,", "-", "zz9", "CR", "9(99999)"}) {
    EXPECT_THROW(EditPattern::parse(bad), std::invalid_argument) << bad;
    EXPECT_THROW(EditPattern::cached(bad), std::invalid_argument) << bad;
  }
}

TEST(EditPattern, CachedParsesOncePerText) {
  const EditPattern& a = EditPattern::cached("ZZ,ZZ9");
  const EditPattern& b = EditPattern::cached(std::string("ZZ,") + "ZZ9");
  EXPECT_EQ(&a, &b);
  EXPECT_NE(&a, &EditPattern::cached("ZZZ,ZZ9"));
  EditPattern copy = a;
  EditPattern moved = std::move(copy);
  EXPECT_EQ(moved.format(1234), " 1,234");
  EXPECT_EQ(copy.width(), 0);       // a moved-from pattern is empty, not broken
  EXPECT_EQ(copy.format(5), "");
}

// A whole number in a text: zeros or blanks ahead, the low-order digits, the magnitude unsigned.
TEST(EditPattern, EditedWholeNumbers) {
  const struct {
    const char* pattern;
    std::int64_t n;
    const char* shown;
  } cases[] = {
      {"999", 7, "007"},        {"999", 1234, "234"},     {"999", -5, "005"},       {"Z9", 7, " 7"},
      {"Z9", 0, " 0"},          {"ZZ", 0, "  "},          {"ZZZ9", 2024, "2024"},   {"ZZZZZ9", 123, "   123"},
      {"99999", 42, "00042"},   {"ZZZ9", 12345, "2345"},  {"99", 20241231, "31"},
  };
  for (const auto& c : cases) EXPECT_EQ(edited(c.pattern, c.n), c.shown) << c.pattern << " " << c.n;
}

// A figure the picture cannot hold shows as the overflow mark: '*' in every digit place, and a
// negative figure's minus just before them, or in the first place where the picture has none
// before its digits; a mark on its own (a record's field, a share's text) puts the minus first.
TEST(EditPattern, TheOverflowMarkKeepsTheMinus) {
  const struct {
    const char* pattern;
    const char* value;
    const char* shown;
  } cases[] = {
      {"---,---,--9", "1234567890", "   ********"},  {"---,---,--9", "-1234567890", "  -********"},
      {"---,---,--9", "-1234567", " -1,234,567"},   {"ZZ9", "-5", "-**"},
      {"ZZ9", "1000", "***"},                        {"\\ZZZ,ZZ9", "-1234567", " -******"},
      {"ZZZ9-", "-12345", "-****"},                  {"--,---,--9", "-12345678", "  -*******"},
      {"ZZ,ZZ9.9", "-123456.7", " -******"},
  };
  for (const auto& c : cases) EXPECT_EQ(EditPattern::parse(c.pattern).shown(d(c.value)), c.shown) << c.pattern << " " << c.value;
  EXPECT_EQ(overflow_mark_of(4, true), "-***");
  EXPECT_EQ(overflow_mark_of(4, false), "****");
  EXPECT_EQ(overflow_mark_of(1, true), "-");
}

}  // namespace
}  // namespace hrb
