/*
 * Checks fixed-point decimal arithmetic held as an integer count of ten-thousandths, so 1 is
 * stored as 10000 and the largest magnitude is eighteen nines. Most tests walk a table of cases
 * and build their operands from text through one parsing helper, so a parser fault shows up in the
 * arithmetic tests as well. Results are compared as text or as the raw integer, which leaves no
 * room for a tolerance. Two rules recur throughout: surplus decimals are cut toward zero, and
 * surplus integer digits are lost from the high end.
 */
#include "runtime/decimal/decimal.h"

#include <gtest/gtest.h>

#include <optional>

namespace hrb {
namespace {

// Text that does not parse marks the test failed but still yields a default value, so the
// remaining rows of a table run.
Decimal d(const char* s) {
  auto v = Decimal::parse(s);
  if (!v) ADD_FAILURE() << "cannot parse " << s;
  return v.value_or(Decimal{});
}

TEST(Decimal, Parse) {
  // An empty raw means the text must be refused; otherwise it is the value times 10000, so
  // "-1234.5" gives -12345000.
  struct Case { const char* in; std::optional<std::int64_t> raw; };
  const Case cases[] = {
      {"-1234.5", -12345000}, {"+12", 120000}, {"0.0001", 1}, {"1,234", 12340000},
      {"  42 ", 420000}, {".5", 5000}, {"5.", 50000}, {"-0", 0},
      {"0.00009", 0}, {"-1.23456", -12345},                   // decimals past the 4th are dropped
      {"99999999999999.9999", 999999999999999999}, {"-00000000000000000012", -120000},
      {"123456789012345", std::nullopt},                      // 15 integer digits
      {"", std::nullopt}, {"   ", std::nullopt}, {"-", std::nullopt}, {".", std::nullopt},
      {"1.2.3", std::nullopt}, {"12a", std::nullopt}, {"1-", std::nullopt}, {"- 1", std::nullopt},
      {"1.2,3", std::nullopt}, {"++1", std::nullopt},
  };
  for (const Case& c : cases) {
    auto v = Decimal::parse(c.in);
    // Stopping here on a mismatch is what makes reading *c.raw below valid: past this line both
    // sides hold a value or neither does.
    ASSERT_EQ(v.has_value(), c.raw.has_value()) << '"' << c.in << '"';
    if (v) {
      EXPECT_EQ(v->raw(), *c.raw) << c.in;
    }
  }
}

TEST(Decimal, TextRoundTrip) {
  struct Case { std::int64_t raw; const char* text; };
  const Case cases[] = {
      {0, "0"}, {-12345000, "-1234.5"}, {1, "0.0001"}, {-5000, "-0.5"}, {120000, "12"},
      {999999999999999999, "99999999999999.9999"}, {-999999999999999999, "-99999999999999.9999"},
      {10000000, "1000"}, {10010, "1.001"},
  };
  // The texts are in shortest form, without trailing zeros or a plus, so each row can be checked
  // in both directions.
  for (const Case& c : cases) {
    EXPECT_EQ(Decimal::from_raw(c.raw).str(), c.text);
    EXPECT_EQ(d(c.text).raw(), c.raw);
  }
}

TEST(Decimal, ScaledValues) {
  EXPECT_EQ(Decimal::from_scaled(12345, 2), d("123.45"));
  EXPECT_EQ(Decimal::from_scaled(-12345, 0), Decimal(-12345));
  // Six decimals are two more than the type keeps: 123.456789 loses its last two digits and
  // becomes 123.4567.
  EXPECT_EQ(Decimal::from_scaled(123456789, 6), d("123.4567"));
  EXPECT_EQ(Decimal::from_scaled(-123456789, 6), d("-123.4567"));
  EXPECT_EQ(d("123.4567").scaled(2), 12345);
  // Cut toward zero, not down: -12345.67 gives -12345, where a floor would give -12346.
  EXPECT_EQ(d("-123.4567").scaled(2), -12345);
  EXPECT_EQ(d("-123.4567").scaled(0), -123);
  EXPECT_EQ(d("1.5").scaled(6), 1500000);
  EXPECT_EQ(d("-7.9").to_int(), -7);
}

TEST(Decimal, ProductsAndQuotientsTruncateTowardZero) {
  struct Case { const char* a; char op; const char* b; const char* r; };
  // Division by zero yields 0. A result of fifteen integer digits loses its leading one: 123456789
  // * 1000000 is 123456789000000 and leaves 23456789000000.
  const Case cases[] = {
      {"1", '/', "3", "0.3333"}, {"-1", '/', "3", "-0.3333"}, {"2", '/', "3", "0.6666"},
      {"-2", '/', "-3", "0.6666"}, {"100", '/', "8", "12.5"}, {"1", '/', "0", "0"},
      {"0.0001", '*', "0.5", "0"}, {"-0.0001", '*', "0.5", "0"}, {"1.05", '*', "1.05", "1.1025"},
      {"12345.6789", '*', "-0.08", "-987.6543"},
      {"3037000.5", '*', "3037000.5", "9223372037000.25"},     // past 64 bits on the way
      {"99999999999999", '/', "0.5", "99999999999998"},         // 15 digits: the low-order 14 are kept
      {"123456789", '*', "1000000", "23456789000000"},
  };
  for (const Case& c : cases) {
    Decimal r = c.op == '*' ? d(c.a) * d(c.b) : d(c.a) / d(c.b);
    EXPECT_EQ(r.str(), c.r) << c.a << ' ' << c.op << ' ' << c.b;
  }
  // Whole numbers convert to Decimal implicitly, both here and as the divisor: 10 * 0.5 is 5, and
  // 5 / 4 is 1.25.
  Decimal x = 10;
  x *= d("0.5");
  x /= 4;
  EXPECT_EQ(x.str(), "1.25");
}

TEST(Decimal, RoundTruncateAndFit) {
  // Rounding takes a half away from zero, so -2.5 becomes -3. Negative decimals count places left
  // of the point: at -2, 1250 rounds to 1300 and truncates to 1200.
  struct Case { const char* v; int decimals; const char* rounded; const char* truncated; };
  const Case cases[] = {
      {"2.5", 0, "3", "2"}, {"-2.5", 0, "-3", "-2"}, {"2.4999", 0, "2", "2"}, {"-2.4999", 0, "-2", "-2"},
      {"1.2345", 3, "1.235", "1.234"}, {"-1.2345", 3, "-1.235", "-1.234"}, {"0.05", 1, "0.1", "0"},
      {"1234.5", -2, "1200", "1200"}, {"1250", -2, "1300", "1200"}, {"7.77", 4, "7.77", "7.77"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(d(c.v).round(c.decimals).str(), c.rounded) << c.v << " round " << c.decimals;
    EXPECT_EQ(d(c.v).truncate(c.decimals).str(), c.truncated) << c.v << " truncate " << c.decimals;
  }

  // Fitting never rounds or saturates: -1234.5678 into three integer digits and two decimals is
  // -234.56, or 234.56 when unsigned.
  struct Fit { const char* v; int ints, decimals; bool is_signed; const char* r; };
  const Fit fits[] = {
      {"1234567", 5, 0, true, "34567"}, {"-1234.5678", 3, 2, true, "-234.56"},
      {"-1234.5678", 3, 2, false, "234.56"}, {"100", 2, 0, true, "0"}, {"-0.009", 3, 2, true, "0"},
      {"99999999999999.9999", 14, 4, true, "99999999999999.9999"}, {"5", 0, 2, true, "0"},
  };
  for (const Fit& f : fits)
    EXPECT_EQ(d(f.v).fit(f.ints, f.decimals, f.is_signed).str(), f.r) << f.v << " into " << f.ints << "," << f.decimals;
}

// What a whole-number field keeps of a value: a code or flag (unsigned, decimals dropped) and an
// amount (signed, sums past the field cut to its low digits), an amount field's eleven digits.
TEST(Decimal, LowDigitsWithAndWithoutSign) {
  struct Case { const char* v; int digits; std::int64_t low; };
  const Case unsigned_cases[] = {
      {"1234", 3, 234}, {"-7.5", 3, 7}, {"190625", 8, 190625}, {"-1234.9", 2, 34}, {"5", 0, 0},
      {"99999999999999", 18, 99999999999999},
  };
  for (const Case& c : unsigned_cases) EXPECT_EQ(low_digits(d(c.v), c.digits), c.low) << c.v << " in " << c.digits;

  // These amounts are plain integers, not Decimals. 10000000000 has eleven digits, so its low ten
  // are all zero.
  struct Amount { std::int64_t v; int digits; std::int64_t low; };
  const Amount amounts[] = {
      {123456789012LL, 11, 23456789012LL}, {-123456789012LL, 11, -23456789012LL}, {10000000000LL, 10, 0},
      {-5, 10, -5}, {999999999999999999LL, 18, 999999999999999999LL}, {-42, 0, 0},
  };
  for (const Amount& a : amounts) EXPECT_EQ(signed_low_digits(a.v, a.digits), a.low) << a.v << " in " << a.digits;

  // An amount field's eleven digits: the largest amounts stay, a sum past them keeps its low
  // digits and its sign.
  const std::int64_t kept[][2] = {
      {99'999'999'999, 99'999'999'999}, {-99'999'999'999, -99'999'999'999}, {100'000'000'000, 0},
      {123'456'789'012, 23'456'789'012}, {-123'456'789'012, -23'456'789'012}, {-7, -7},
  };
  for (const auto& [v, low] : kept) EXPECT_EQ(amount_digits(v), low) << v;
}

}  // namespace
}  // namespace hrb
