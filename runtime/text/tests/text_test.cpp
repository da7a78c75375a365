#include "runtime/text/text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <thread>
#include <vector>

namespace hrb {
namespace {

using namespace std::string_literals;

using text::hex;

// Characters whose CP932 code point differs from JIS Shift_JIS, and characters whose second byte
// is 0x5C or 0x7C: each converts both ways.
TEST(Cp932, ConvertsBothWays) {
  struct Case { const char* utf8; std::string cp932; };
  const Case cases[] = {
      {"～", "\x81\x60"}, {"－", "\x81\x7C"}, {"￠", "\x81\x91"}, {"￡", "\x81\x92"},
      {"￢", "\x81\xCA"}, {"∥", "\x81\x61"}, {"―", "\x81\x5C"}, {"￥", "\x81\x8F"},
      {"表", "\x95\x5C"}, {"ソ", "\x83\x5C"}, {"能", "\x94\x5C"}, {"ポ", "\x83\x7C"},
      {"ｱｶﾞ", "\xB1\xB6\xDE"}, {"\\~", "\x5C\x7E"}, {"あA", "\x82\xA0" "A"},
      {"①", "\x87\x40"}, {"㈱", "\x87\x8A"}, {"髙", "\xFB\xFC"},
      {"\xEE\x80\x80", "\xF0\x40"},   // user-defined area: U+E000
  };
  for (const Case& c : cases) {
    EXPECT_EQ(hex(sj(c.utf8)), hex(c.cp932)) << c.utf8;
    EXPECT_EQ(to_utf8(c.cp932), c.utf8) << hex(c.cp932);
  }
}

// Text written with the JIS mapping of Unicode (a wave dash, a minus sign ...) lands on the CP932
// letter that looks the same; what CP932 cannot hold, and broken UTF-8, becomes "?".
TEST(Cp932, ForeignCharactersFromUnicode) {
  struct Case { const char* utf8; std::string cp932; };
  const Case cases[] = {
      {"〜", "\x81\x60"}, {"−", "\x81\x7C"}, {"‖", "\x81\x61"}, {"¢", "\x81\x91"},
      {"£", "\x81\x92"}, {"¬", "\x81\xCA"}, {"—", "\x81\x5C"}, {"¥", "\x5C"},
      {"€", "?"}, {"😀", "?"}, {"a\xFF" "b", "a?b"}, {"\xE3\x81", "??"}, {"\xC0\xAF", "??"},
  };
  for (const Case& c : cases) EXPECT_EQ(hex(sj(c.utf8)), hex(c.cp932)) << c.utf8;
}

// The NEC and IBM duplicates decode to one character each and encode to one preferred code.
TEST(Cp932, DuplicateCodesEncodeToOnePreferredCode) {
  EXPECT_EQ(to_utf8("\xED\x40"), "纊");
  EXPECT_EQ(to_utf8("\xFA\x5C"), "纊");
  EXPECT_EQ(hex(sj("纊")), hex("\xFA\x5C"));
  EXPECT_EQ(to_utf8("\x87\x90"), "≒");
  EXPECT_EQ(hex(sj("≒")), hex("\x81\xE0"));
  EXPECT_EQ(to_utf8("\xFA\x54"), "￢");
  EXPECT_EQ(hex(sj("￢")), hex("\x81\xCA"));
}

// Bytes that are not CP932 show as U+F700 + byte and come back unchanged.
TEST(Cp932, InvalidBytesBecomeVisibleAndRoundTrip) {
  struct Case { std::string cp932; const char* utf8; };
  const Case cases[] = {
      {"\x80", "\xEF\x9E\x80"},                      // U+F780
      {"\xA0", "\xEF\x9E\xA0"},                      // U+F7A0
      {"\xFD\xFE\xFF", "\xEF\x9F\xBD\xEF\x9F\xBE\xEF\x9F\xBF"},
      {"A\x82", "A\xEF\x9E\x82"},                    // lead byte at the end
      {"\x82 ", "\xEF\x9E\x82 "},                    // lead byte before a byte that cannot follow it
      {"\x85" "A", "\xEF\x9E\x85" "A"},              // unassigned code, ASCII trail byte
      {"\x85\x82\xB1", "\xEF\x9E\x85\xEF\x9E\x82\xEF\xBD\xB1"},  // unassigned code, then ｱ
  };
  for (const Case& c : cases) {
    EXPECT_EQ(hex(to_utf8(c.cp932)), hex(c.utf8)) << hex(c.cp932);
    EXPECT_EQ(hex(sj(to_utf8(c.cp932))), hex(c.cp932));
  }
}

TEST(Cp932, ArbitraryBytesRoundTrip) {
  // Every single byte, every lead/trail pair, and a long run of pseudo-random bytes.  Only the
  // duplicate codes (NEC row 13, NEC-selected IBM extensions) come back as their preferred code,
  // so those are compared after one normalising pass.
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  for (int lead = 0x81; lead <= 0xFC; ++lead)
    for (int trail = 0x40; trail <= 0xFC; ++trail) { all += static_cast<char>(lead); all += static_cast<char>(trail); }
  std::uint32_t x = 12345;
  for (int i = 0; i < 20000; ++i) { x = x * 1103515245 + 12345; all += static_cast<char>(x >> 16); }
  const std::string once = sj(to_utf8(all));
  EXPECT_EQ(once.size(), all.size());
  EXPECT_EQ(sj(to_utf8(once)), once);
  EXPECT_EQ(to_utf8(once), to_utf8(all));
}

TEST(Cp932, SjIsStableAcrossThreads) {
  std::vector<std::thread> threads;
  std::vector<int> bad(8, 0);
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([t, &bad] {
      for (int i = 0; i < 2000; ++i) {
        if (sj("よろしいですか？") != "\x82\xE6\x82\xEB\x82\xB5\x82\xA2\x82\xC5\x82\xB7\x82\xA9\x81\x48") ++bad[t];
        if (sj("表示" + std::to_string(i % 50)) != "\x95\x5C\x8E\xA6" + std::to_string(i % 50)) ++bad[t];
      }
    });
  }
  for (auto& th : threads) th.join();
  for (int t = 0; t < 8; ++t) EXPECT_EQ(bad[t], 0);
}

TEST(Cp932, CharacterBoundaries) {
  const std::string s = "a" "\x95\x5C" "\x83\x5C" "b";   // a表ソb
  EXPECT_EQ(text::char_len(s, 0), 1u);
  EXPECT_EQ(text::char_len(s, 1), 2u);
  EXPECT_EQ(text::char_len(s, 3), 2u);
  EXPECT_EQ(text::char_len(s, 6), 0u);
  EXPECT_EQ(text::char_len("\x82", 0), 1u);        // lead byte without a trail byte
  EXPECT_EQ(text::char_len("\x82\x20", 0), 1u);
  struct Case { std::size_t max, expect; };
  for (Case c : {Case{0, 0}, {1, 1}, {2, 1}, {3, 3}, {4, 3}, {5, 5}, {6, 6}, {99, 6}})
    EXPECT_EQ(text::boundary_at_or_before(s, c.max), c.expect) << c.max;
}

TEST(Cp932, SplitAtACharacter) {
  struct Case {
    std::string s;
    std::size_t n, at;
  } const cases[] = {
      {std::string(19, 'A') + "\x93\x8C" "B", 20, 19},     // a character starts on byte 20
      {std::string(18, 'A') + "\x93\x8C" "B", 20, 20},     // and ends on it
      {std::string(20, '\x93'), 20, 20},                     // lead bytes paired from the start
      {std::string(21, '\x93'), 21, 20},
      {std::string(19, 'A') + "\xB1" "B", 20, 20},          // half-width katakana: one byte
      {std::string(19, 'A') + "\x80" "B", 20, 20},          // no CP932 lead byte
      {std::string(19, 'A') + "\x93", 20, 19},               // a lead byte at the very end
      {"AB", 20, 20},                                       // shorter: nothing to cut
      {"\x93\x8C", 0, 0},
      {"\x93\x8C", 1, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(text::split_at_char(c.s, c.n), c.at) << text::hex(c.s) << " at " << c.n;
}

TEST(Cp932, FixedFieldsCutAtCharacterBoundaries) {
  struct Case { std::string in; std::size_t width; std::string out; };
  const Case cases[] = {
      {"abc", 5, "abc  "},
      {"abcdef", 4, "abcd"},
      {"", 3, "   "},
      {"\x95\x5C\x8E\xA6", 3, "\x95\x5C "},        // 表示 in 3 bytes: 表 and a space
      {"a\x95\x5C", 2, "a "},                      // never half of 表
      {"\x83\x5C\x83\x5C", 4, "\x83\x5C\x83\x5C"}, // ソソ exactly
      {"\xB6\xDE", 1, "\xB6"},                     // half-width kana are one byte each
      {"ab\x82", 3, "ab\x82"},                     // a stray lead byte is one byte
  };
  for (const Case& c : cases) {
    EXPECT_EQ(hex(text::fit(c.in, c.width)), hex(c.out)) << hex(c.in);
    std::string buf(c.width + 2, '#');
    text::put_fixed(buf.data() + 1, c.width, c.in);
    EXPECT_EQ(hex(buf), hex("#" + c.out + "#"));
  }
}

TEST(Utf8, EncodesEachLengthAtItsBounds) {
  struct Case { char32_t u; std::string bytes; };
  const Case cases[] = {
      {0x00, "\0"s},         {0x7F, "\x7F"},         {0x80, "\xC2\x80"},        {0x7FF, "\xDF\xBF"},
      {0x800, "\xE0\xA0\x80"}, {0x8868, "\xE8\xA1\xA8"}, {0xFFFF, "\xEF\xBF\xBF"},
      {0x10000, "\xF0\x90\x80\x80"}, {0x10FFFF, "\xF4\x8F\xBF\xBF"},
  };
  for (const Case& c : cases) {
    std::string out = "<";
    text::append_utf8(out, c.u);
    EXPECT_EQ(hex(out), hex("<" + c.bytes)) << std::hex << static_cast<std::uint32_t>(c.u);
  }
}

TEST(Cp932, Trimming) {
  EXPECT_EQ(text::rtrim("ab  \0 "s), "ab");
  EXPECT_EQ(text::rtrim("\x81\x40 "), "\x81\x40");
  EXPECT_EQ(text::rtrim_all("ab\x81\x40 \x81\x40  "), "ab");
  EXPECT_EQ(text::rtrim_all("\x81\x40\x81\x40"), "");
  // ａ (0x82 0x81) followed by "@": its last two bytes look like a full-width space.
  EXPECT_EQ(hex(text::rtrim_all("\x82\x81\x40")), hex("\x82\x81\x40"));
  EXPECT_EQ(hex(text::rtrim_all("\x95\x5C  ")), hex("\x95\x5C"));
  EXPECT_TRUE(text::is_blank(""));
  EXPECT_TRUE(text::is_blank("   "));
  EXPECT_FALSE(text::is_blank(" \x81\x40"));
  EXPECT_FALSE(text::is_blank("a "));
}

TEST(Cp932, HalfWidthToFullWidth) {
  struct Case { const char* in; const char* out; };
  const Case cases[] = {
      {"ｶﾞｷﾞｸﾞｹﾞｺﾞ", "ガギグゲゴ"},
      {"ﾊﾞﾋﾟﾌﾞﾍﾟﾎﾞﾂﾞﾄﾞ", "バピブペボヅド"},
      {"ｳﾞｧｲｵﾘﾝ", "ヴァイオリン"},
      {"ｱﾞﾜﾞﾝ", "ア゛ワ゛ン"},        // letters that take no mark keep it as a letter of its own
      {"ﾞﾟ｡｢｣､･ｰｯ", "゛゜。「」、・ーッ"},
      {"AZaz09 !\"'~", "ＡＺａｚ０９　！＂＇～"},
      {"\\-", "￥－"},
      {"表ソ株", "表ソ株"},
      {"ｶ表ﾞ", "カ表゛"},
  };
  for (const Case& c : cases) EXPECT_EQ(to_utf8(text::to_fullwidth(sj(c.in))), c.out) << c.in;
  // Bytes that are not characters stay as they are.
  EXPECT_EQ(hex(text::to_fullwidth("\x80\xFF")), "80 FF");
}

}  // namespace
}  // namespace hrb
