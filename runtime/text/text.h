// CP932 text: the one text encoding of records, controls, print records and settings files.
//
// Every text the system keeps is CP932 (Windows code page 932, ICU's "windows-31j") bytes held in a
// std::string.  Source files are UTF-8; literals become CP932 through sj().  Conversion to Unicode
// happens only at the edges (the Qt front end, the PDF renderer, host file names, test output).
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace hrb {

// UTF-8 -> CP932.  Characters CP932 cannot hold become "?" (0x3F), as does malformed UTF-8; the
// private-use code points U+F780..U+F7FF (what to_utf8() makes of bytes that are not valid CP932)
// become that byte again.  The JIS-style Unicode forms of letters CP932 has in another form are
// taken as those letters (〜 U+301C as ～, − U+2212 as －, ‖ as ∥, ¢ £ ¬ as ￠ ￡ ￢, — as ―,
// ¥ U+00A5 as 0x5C).  Results for short texts are cached per thread, so literals cost a look-up.
std::string sj(std::string_view utf8);

// CP932 -> UTF-8.  Never fails: a byte that does not start or complete a valid CP932 character
// becomes U+F700 + byte (a private-use character, shown as a box), so sj(to_utf8(x)) == x.  The
// one exception are CP932's duplicate codes (NEC row 13 and the NEC-selected IBM extensions, e.g.
// 0xED40 and 0xFA5C are both 纊): they come back as the one code that Windows prefers.
std::string to_utf8(std::string_view cp932);

namespace text {

// Lead byte of a two-byte CP932 character (0x81-0x9F, 0xE0-0xFC).
constexpr bool is_lead(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }
// Valid second byte of a two-byte character (0x40-0x7E, 0x80-0xFC).
constexpr bool is_trail(unsigned char c) { return (c >= 0x40 && c <= 0x7E) || (c >= 0x80 && c <= 0xFC); }
// Half-width katakana and marks (0xA1-0xDF).
constexpr bool is_hankaku_kana(unsigned char c) { return c >= 0xA1 && c <= 0xDF; }

// Length in bytes of the character that starts at s[pos]: 2 for a lead byte followed by a valid
// trail byte, else 1.
std::size_t char_len(std::string_view s, std::size_t pos);
// Whether `ch` is exactly one whole CP932 character that a text shows: a printable single byte
// (0x20-0x7E, half-width katakana 0xA1-0xDF) or a lead byte with its trail byte.  A control
// character, a lone lead byte, or a byte no character begins with is not.
bool is_whole_char(std::string_view ch);
// Every character of `s` is one.
bool whole_chars(std::string_view s);

// The largest n <= max such that s[0, n) ends on a character boundary.
std::size_t boundary_at_or_before(std::string_view s, std::size_t max);

// Where a text is cut so that its first part, of at most n bytes, ends on a character: n, or n - 1
// when byte n (counting from 1) is the lead byte of a two-byte character.  The bytes are paired
// from the start of the text by is_lead alone (a lead byte takes the byte after it, whatever that
// byte is), which is how the journal's description fields have always been cut.
std::size_t split_at_char(std::string_view s, std::size_t n);

// A fixed field of `width` bytes: s cut at a character boundary (never splitting a two-byte
// character), padded with spaces.
std::string fit(std::string_view s, std::size_t width);
// Writes fit(s, width) into dst[0, width).
void put_fixed(char* dst, std::size_t width, std::string_view s);

// Without trailing half-width spaces (and NULs).  rtrim_all also drops full-width spaces (0x8140).
std::string_view rtrim(std::string_view s);
std::string_view rtrim_all(std::string_view s);
// True when s holds only half-width spaces (or is empty).
bool is_blank(std::string_view s);

// The conversion of half-width characters to full-width that the form run time offers: ASCII
// 0x20-0x7E become their full-width forms (space -> 0x8140, "\" -> ￥), half-width katakana become
// full-width katakana, a half-width letter followed by its voiced or semi-voiced mark becoming one
// letter (ｶﾞ -> ガ, ﾊﾟ -> パ, ｳﾞ -> ヴ).  Two-byte characters are kept.
std::string to_fullwidth(std::string_view cp932);

// Appends the UTF-8 form of one Unicode code point (up to U+10FFFF; surrogates are not checked).
void append_utf8(std::string& out, char32_t code_point);

// Bytes as hex pairs ("95 5C"), for test messages and dumps.
std::string hex(std::string_view bytes);

// Hash for unordered containers keyed by std::string and searched with a string_view (use it with
// std::equal_to<>), so that a look-up does not build a string.
struct StringHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};

}  // namespace text
}  // namespace hrb
