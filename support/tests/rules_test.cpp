// The argument rules and the command-line split, on their own.
#include <gtest/gtest.h>

#include <string>

#include "runtime/text/text.h"
#include "support/core.h"
#include "support/names.h"
#include "support/tqsup.h"

namespace hrb::support {
namespace {

std::string field(std::string_view s, std::size_t width) {
  std::string f(width, ' ');
  f.replace(0, std::min(s.size(), width), s.substr(0, width));
  return f;
}

TEST(NameRules, FirstWord) {
  struct Case {
    std::string field;
    const char* name;
  };
  const Case cases[] = {
      {field("A.DAT", 64), "A.DAT"},
      {field(" A.DAT", 64), "A.DAT"},              // one leading blank is passed over
      {field("  A.DAT", 64), ""},                  // two: an empty name
      {field("A.DAT,MORE TEXT", 64), "A.DAT"},
      {field(",A.DAT", 64), ",A.DAT"},             // the first byte always belongs to the name
      {field("DATA\\D0012JM.DAT", 64), "DATA\\D0012JM.DAT"},
      {field("", 64), ""},
      {std::string("AB\0CD  ", 7), "AB"},          // a NUL ends it
      {std::string("\0ABC   ", 7), ""},
      {field("\tA.DAT\t", 64), "A.DAT"},           // control bytes trimmed at both ends
  };
  for (const Case& c : cases) EXPECT_EQ(first_word(c.field.c_str(), kNameScan), c.name) << text::hex(c.field.substr(0, 12));
  // The scan is bounded: a field without any blank ends at the bound.
  const std::string full(300, 'X');
  EXPECT_EQ(first_word(full.data(), 260), std::string(260, 'X'));
}

TEST(NameRules, PaddedText) {
  EXPECT_EQ(padded_text(field("C:\\My Documents\\LINK.CSV", 128).c_str(), 128), "C:\\My Documents\\LINK.CSV");
  EXPECT_EQ(padded_text(field("  KEY  ", 128).c_str(), 128), "KEY");
  EXPECT_EQ(padded_text(field("", 128).c_str(), 128), "");
  EXPECT_EQ(padded_text(std::string("AB\0C", 4).append(124, ' ').c_str(), 128), "AB");
  EXPECT_EQ(padded_text(std::string(128, 'Z').c_str(), 128), std::string(128, 'Z'));
}

TEST(ByteKinds, WalkFromTheFirstByte) {
  const std::string two = sj("表示");          // 95 5C 8E A6
  EXPECT_EQ(byte_kind(two.c_str(), 1), 1);
  EXPECT_EQ(byte_kind(two.c_str(), 2), 2);
  EXPECT_EQ(byte_kind(two.c_str(), 3), 1);
  EXPECT_EQ(byte_kind(two.c_str(), 4), 2);
  EXPECT_EQ(byte_kind(sj("ｱｲｳ").c_str(), 2), 0);   // half-width katakana are single bytes
  EXPECT_EQ(byte_kind("\x81" "A", 2), 2);          // the byte after a first byte, whatever it is
  EXPECT_EQ(byte_kind("\x80" "A", 1), 1);          // 0x80 and 0xFD-0xFF start one too
  EXPECT_EQ(byte_kind("\xFD" "A", 2), 2);
  EXPECT_EQ(byte_kind("\xA0" "A", 1), 0);
  EXPECT_EQ(byte_kind("AB", 0), 0);
  EXPECT_EQ(byte_kind("AB", -3), 0);
}

TEST(ByteKinds, TrimHalfCharacterAtTheCut) {
  // Byte 40 starts a character: it becomes a blank, byte 41 is left.
  std::string t = std::string(39, 'A') + sj("漢字");
  trim_half_character(t.data(), 40);
  EXPECT_EQ(t.substr(39, 1), " ");
  EXPECT_EQ(t.substr(40), sj("漢字").substr(1));
  // Byte 40 is a second byte, or a single-byte character: nothing changes.
  std::string u = std::string(38, 'A') + sj("漢") + "BB";
  const std::string before = u;
  trim_half_character(u.data(), 40);
  EXPECT_EQ(u, before);
  std::string v(50, 'A');
  trim_half_character(v.data(), 40);
  EXPECT_EQ(v, std::string(50, 'A'));
}

TEST(ArchiveCommand, SplitsWordsWithoutAShell) {
  auto c = parse_archive_command("e -rmlLwx A:\\WINNRUPD.LZH" + std::string(103, ' '));
  ASSERT_TRUE(c);
  EXPECT_EQ(c->command, 'e');
  EXPECT_EQ(c->switches, (std::vector<std::string>{"rmlLwx"}));
  EXPECT_EQ(c->archive, "A:\\WINNRUPD.LZH");
  EXPECT_TRUE(c->destination.empty());
  EXPECT_TRUE(c->patterns.empty());

  c = parse_archive_command("x \"C:\\My Files\\UP.LZH\" C:\\WINNR\\ *.DLL -m README.TXT");
  ASSERT_TRUE(c);
  EXPECT_EQ(c->command, 'x');
  EXPECT_EQ(c->archive, "C:\\My Files\\UP.LZH");
  EXPECT_EQ(c->destination, "C:\\WINNR\\");
  EXPECT_EQ(c->patterns, (std::vector<std::string>{"*.DLL", "README.TXT"}));
  EXPECT_EQ(c->switches, (std::vector<std::string>{"m"}));

  // Shell syntax is no syntax here: it is part of a word.
  c = parse_archive_command("e A.LZH;rm -rf X");
  ASSERT_TRUE(c);
  EXPECT_EQ(c->archive, "A.LZH;rm");
  EXPECT_EQ(c->patterns, (std::vector<std::string>{"X"}));

  for (const char* bad : {"", "   ", "a A.LZH", "l A.LZH", "e", "e -r", "e \"A.LZH"})
    EXPECT_FALSE(parse_archive_command(bad)) << bad;
}

}  // namespace
}  // namespace hrb::support
