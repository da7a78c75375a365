#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "journal/autojournal/engine.h"
#include "runtime/text/text.h"

namespace hrb::autojournal {
namespace {

std::string field(const DPA::Rec& r, const files::X& f) { return std::string(r.get(f)); }

TEST(LinkReader, SplitsCleansAndNumbersKeptLines) {
  // A header, an empty line, two journal lines (the second with only seven fields), a line
  // without a debit account, which is a journal line still (the load tells what it misses);
  // CR LF and LF line ends.
  std::string text =
      sj("会社,日付,金額,借方,,貸方\r\n") +
      "\r\n" +
      sj("000001,20240401,-1234,100,1,200,,売上,相手先,1,80,0,2,4,1,4,1\r\n") +
      "1,20240402,000001234567,100,000,200,000\n"
      "000001,20240403,50,,,200,,,,,,,,,,,\n";
  LinkText t = read_link_text(text);
  ASSERT_FALSE(t.fault);
  ASSERT_EQ(t.lines.size(), 3u);
  const DPA::Rec& a = t.lines[0].rec;
  EXPECT_EQ(a.get_int(DPA::DPA_GYNO), 1);
  EXPECT_EQ(field(a, DPA::DPA_JMCD), "000001");
  EXPECT_EQ(field(a, DPA::DPA_KINGK), "       -1234");
  EXPECT_EQ(field(a, DPA::DPA_KAR2), "  1");
  EXPECT_EQ(field(a, DPA::DPA_KAS2), "   ");
  EXPECT_EQ(field(a, DPA::DPA_TKNO), "   ");
  EXPECT_EQ(field(a, DPA::DPA_TEK1), sj("売上") + std::string(16, ' '));
  EXPECT_EQ(field(a, DPA::DPA_KINGKZR), "          80");
  EXPECT_EQ(field(a, DPA::DPA_ZEIKBZS3), "1");
  EXPECT_EQ(t.lines[0].text_line, 3u);
  const DPA::Rec& b = t.lines[1].rec;
  EXPECT_EQ(b.get_int(DPA::DPA_GYNO), 2);
  EXPECT_EQ(field(b, DPA::DPA_JMCD), "     1");
  EXPECT_EQ(field(b, DPA::DPA_KINGK), "000001234567");
  EXPECT_EQ(field(b, DPA::DPA_TEK1), std::string(20, ' '));
  EXPECT_EQ(t.lines[1].text, "1,20240402,000001234567,100,000,200,000");
  EXPECT_EQ(field(t.lines[2].rec, DPA::DPA_KAR1), "   ");
  EXPECT_EQ(t.lines[2].text_line, 5u);
}

TEST(LinkReader, MalformedNumberFieldsKeepTheirTextAndNeverReadAsNumbers) {
  struct Case {
    std::string amount;
    std::string stored;
  } cases[] = {
      {"12-34", "12-34       "},           // a minus inside the digits
      {"1234.5", "1234.5      "},          // a decimal point
      {"123456789012", "12345678901?"},    // twelve significant digits
      {"1234567890123", "12345678901?"},   // more than the field holds
  };
  for (const Case& c : cases) {
    DPA::Rec r;
    ASSERT_TRUE(split_link_line("1,20240401," + c.amount + ",100,,200", r)) << c.amount;
    std::string got = field(r, DPA::DPA_KINGK);
    EXPECT_EQ(got, c.stored) << c.amount;
    EXPECT_FALSE(parse_number(got, true).ok) << c.amount;
  }
  // An account cut to its width would read as another account: it is spoilt instead.
  DPA::Rec r;
  ASSERT_TRUE(split_link_line("1,20240401,5,1001,,200", r));
  EXPECT_FALSE(parse_number(field(r, DPA::DPA_KAR1), false).ok);
  // A minus is no part of an account, and the date must be digits alone.
  ASSERT_TRUE(split_link_line("1,2024/4/1,5,-10,,200", r));
  EXPECT_FALSE(parse_number(field(r, DPA::DPA_KAR1), false).ok);
  EXPECT_FALSE(parse_number(field(r, DPA::DPA_SWDT), false).ok);
}

TEST(LinkReader, CutsTextsOnCharacterBoundaries) {
  DPA::Rec r;
  // 19 single bytes and a double-byte character: its lead byte would be byte 20.
  ASSERT_TRUE(split_link_line("1,20240401,5,100,,200,," + std::string(19, 'a') + sj("売"), r));
  EXPECT_EQ(field(r, DPA::DPA_TEK1), std::string(19, 'a') + " ");
  // A comma in the first byte is data of field 1, so every later field moves one to the left.
  ASSERT_TRUE(split_link_line(",1,20240401,5,100,,200", r));
  EXPECT_FALSE(parse_number(field(r, DPA::DPA_JMCD), false).ok);
  EXPECT_EQ(field(r, DPA::DPA_SWDT), "20240401");
}

TEST(LinkReader, RefusesFaultyTextsNamingTheLine) {
  const std::string good = "1,20240401,5,100,,200,,,,,,,,,,,\r\n";
  struct Case {
    std::string text;
    TextFault fault;
    std::size_t line;
  } cases[] = {
      {good + "1,20240401,5,100,,200,\x82\r\n", TextFault::BadCharacter, 2},
      {good + good + "1,20240401,5,100,,200," + std::string(240, 'x') + "\r\n", TextFault::LineTooLong, 3},
      {good + "1,20240401,5,100,,200,,,,,,,,,,,,\r\n", TextFault::TooManyFields, 2},
      {good + "1,20240401,5,100,,2", TextFault::CutLastLine, 2},
      // CR line ends: the whole text reads as its first line, whatever its length.
      {"1,20240401,5,100,,200,,,,,,,,,,,\r" + std::string(300, 'x') + "\r", TextFault::BadLineEnd, 1},
      {good + "1,20240401,5,100,,200,,\r,,,,,,,,,\r\n", TextFault::BadLineEnd, 2},
  };
  for (const Case& c : cases) {
    LinkText t = read_link_text(c.text);
    ASSERT_TRUE(t.fault) << c.line;
    EXPECT_EQ(t.fault->fault, c.fault);
    EXPECT_EQ(t.fault->line, c.line);
    EXPECT_NE(t.fault->message.find(std::to_string(c.line) + "行目"), std::string::npos);
    EXPECT_TRUE(t.lines.empty());
  }
  // A last line with all its fields but no line end is whole.
  EXPECT_FALSE(read_link_text(good + "1,20240401,5,100,,200,,,,,,,,,,,").fault);
  // Blanks after the last line end are no line, in either edition.
  for (Edition e : {Edition::Current, Edition::Older}) {
    LinkText t = read_link_text(good + good + "   ", e);
    EXPECT_FALSE(t.fault) << t.fault->message;
    EXPECT_EQ(t.lines.size(), 2u);
  }
}

TEST(LinkReader, RefusesMoreLinesThanNumbersButSkippedLinesDoNotCount) {
  std::string text;
  const std::string good = "1,20240401,5,100,,200\n";
  for (int i = 0; i < kMaxLines; ++i) text += good;
  text += "header,,,,,\n";
  EXPECT_FALSE(read_link_text(text).fault);
  text += good;
  LinkText t = read_link_text(text);
  ASSERT_TRUE(t.fault);
  EXPECT_EQ(t.fault->fault, TextFault::TooManyLines);
  EXPECT_EQ(t.fault->line, static_cast<std::size_t>(kMaxLines) + 2);
}
// The number fields whose number has more digits than the field takes, by the work record's field.
TEST(LinkReader, TooLongNumbersAreToldByTheirField) {
  struct Case {
    std::string line;
    std::vector<const files::X*> too_long;
  } cases[] = {
      {"1,20240401,5,100,,200", {}},
      {"1,20240401,1234567890123456,100,,200", {&DPA::DPA_KINGK}},
      {"1,202404011,5,1001,,200,,,,0,123456789012,0", {&DPA::DPA_SWDT, &DPA::DPA_KAR1, &DPA::DPA_KINGKZR}},
      {"1,20240401,5,100,,200,,,,0,0,-123456789012", {&DPA::DPA_KINGKZS}},
      {"1,20240401,12.5,100,,200", {}},   // no number: unreadable, not too long
  };
  const files::X* numbers[] = {&DPA::DPA_JMCD, &DPA::DPA_SWDT, &DPA::DPA_KINGK, &DPA::DPA_KAR1, &DPA::DPA_KAR2,
                               &DPA::DPA_KAS1, &DPA::DPA_KAS2, &DPA::DPA_KINGKZR, &DPA::DPA_KINGKZS};
  for (const Case& c : cases) {
    DPA::Rec r;
    TooLong t = 0;
    ASSERT_TRUE(split_link_line(c.line, r, nullptr, &t)) << c.line;
    for (const files::X* f : numbers)
      EXPECT_EQ(too_long_field(t, *f), std::ranges::find(c.too_long, f) != c.too_long.end()) << c.line << " " << f->name;
  }
}

// Double quotes around a number or date are set aside like the blanks around it; a quote
// anywhere else is no part of a number.
TEST(LinkReader, QuotesAroundNumbersAreSetAside) {
  DPA::Rec r;
  ASSERT_TRUE(split_link_line("\"1\",\"20240401\", \"-2000\" ,\"100\",\" 5 \",200", r));
  EXPECT_EQ(field(r, DPA::DPA_JMCD), "     1");
  EXPECT_EQ(field(r, DPA::DPA_SWDT), "20240401");
  EXPECT_EQ(field(r, DPA::DPA_KINGK), "       -2000");
  EXPECT_EQ(field(r, DPA::DPA_KAR1), "100");
  EXPECT_EQ(field(r, DPA::DPA_KAR2), "  5");
  for (const char* amount : {"\"2000", "2000\"", "\"20\"00\"", "\"\"2000\"\"", "\"-\"", "-\"5\""}) {
    ASSERT_TRUE(split_link_line(std::string("1,20240401,") + amount + ",100,,200", r)) << amount;
    EXPECT_FALSE(parse_number(field(r, DPA::DPA_KINGK), true).ok) << amount;
  }
  // Quotes around nothing are a blank field.
  ASSERT_TRUE(split_link_line("1,20240401,5,100,\"\",200", r));
  EXPECT_EQ(field(r, DPA::DPA_KAR2), "   ");
}

TEST(LinkReader, NumberRule) {
  struct Case {
    const char* text;
    bool minus;
    bool ok;
    std::int64_t value;
  } cases[] = {
      {"   ", false, true, 0},  {" 12", false, true, 12},     {"12 ", false, true, 12},
      {"1 2", false, false, 0}, {"-5", false, false, 0},      {"-5", true, true, -5},
      {"5-", true, false, 0},   {"-", true, false, 0},        {"+5", true, false, 0},
  };
  for (const Case& c : cases) {
    Number n = parse_number(c.text, c.minus);
    EXPECT_EQ(n.ok, c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(n.value, c.value) << c.text;
    }
  }
}

}  // namespace
}  // namespace hrb::autojournal
