#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "runtime/decimal/decimal.h"
#include "runtime/text/text.h"

namespace hrb {
namespace {

using namespace std::string_literals;

using text::hex;

Decimal d(const char* s) { return Decimal::parse(s).value(); }

// Byte images that both read as and are written from the value.
struct Image { std::string bytes; int digits, scale; bool is_signed; const char* value; };

// Writes into a buffer with guard bytes on both sides, so a writer that strays is caught.
template <class Put>
std::string written(std::size_t len, Put put) {
  std::string buf(len + 2, '\xEE');
  put(buf.data() + 1);
  EXPECT_EQ(buf.front(), '\xEE');
  EXPECT_EQ(buf.back(), '\xEE');
  return buf.substr(1, len);
}

TEST(ZonedCodec, ImagesReadAndWritten) {
  const Image images[] = {
      {"00000000123\x44", 12, 0, true, "1234"},      // sign in the zone of the last byte: 4 plus
      {"00000000123\x54", 12, 0, true, "-1234"},     // 5 minus
      {"00\x40", 3, 0, true, "0"},
      {"12\x53", 3, 0, true, "-123"},
      {"12345", 5, 2, false, "123.45"},
      {"0012\x55", 5, 2, true, "-1.25"},
      {"000000", 6, 0, false, "0"},
      {"20240315", 8, 0, false, "20240315"},
  };
  for (const Image& im : images) {
    EXPECT_EQ(codec::zoned_get(im.bytes.data(), im.digits, im.scale), d(im.value)) << hex(im.bytes);
    EXPECT_EQ(hex(written(im.bytes.size(), [&](char* p) { codec::zoned_put(p, im.digits, im.scale, im.is_signed, d(im.value)); })),
              hex(im.bytes)) << im.value;
  }
}

TEST(ZonedCodec, ReadsWhatOthersWrite) {
  struct Case { std::string bytes; int scale; const char* value; };
  const Case cases[] = {
      {"   ", 0, "0"},            // a blank field is zero
      {" 1 ", 0, "10"},
      {"123", 0, "123"},          // a plain last digit reads as plus
      {"00\x50", 0, "0"},         // negative zero
      {"12\x5A", 0, "-120"},      // a zone byte that is not a digit reads as 0
      {"\x31\x32\x33\x34\x35\x36", 4, "12.3456"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(codec::zoned_get(c.bytes.data(), static_cast<int>(c.bytes.size()), c.scale), d(c.value)) << hex(c.bytes);
}

TEST(ZonedCodec, WritingCutsLikeAMove) {
  struct Case { int digits, scale; bool is_signed; const char* value; std::string bytes; };
  const Case cases[] = {
      {3, 0, false, "-45", "045"},           // unsigned fields drop the sign, plain digits
      {3, 0, false, "12345", "345"},         // the low-order digits are kept
      {3, 2, false, "1.239", "123"},         // decimals past the field's are dropped
      {3, 2, true, "-0.001", "00\x40"},      // what is left is zero: written as plus
      {4, 0, true, "-98765", "876\x55"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(hex(written(c.bytes.size(), [&](char* p) { codec::zoned_put(p, c.digits, c.scale, c.is_signed, d(c.value)); })),
              hex(c.bytes)) << c.value;
}

TEST(PackedCodec, ImagesReadAndWritten) {
  const Image images[] = {
      {"\x12\x34\x5C", 5, 0, true, "12345"},
      {"\x12\x34\x5D", 5, 0, true, "-12345"},
      {"\x12\x34\x5F", 5, 0, false, "12345"},            // unsigned fields: F
      {"\x01\x23\x4C", 4, 0, true, "1234"},              // even digit count: a leading pad nibble
      {"\x00\x00\x00\x01\x23\x4D"s, 11, 0, true, "-1234"},
      {"\x12\x34\x56\x7D", 7, 2, true, "-12345.67"},
      {"\x00\x00\x0C"s, 5, 0, true, "0"},
      {"\x0F"s, 1, 0, false, "0"},
      {"\x09\x99\x99\x99\x99\x99\x99\x99\x99\x9C", 19, 4, true, "99999999999999.9999"},
  };
  for (const Image& im : images) {
    EXPECT_EQ(codec::packed_get(im.bytes.data(), im.digits, im.scale), d(im.value)) << hex(im.bytes);
    EXPECT_EQ(hex(written(im.bytes.size(), [&](char* p) { codec::packed_put(p, im.digits, im.scale, im.is_signed, d(im.value)); })),
              hex(im.bytes)) << im.value;
  }
}

TEST(PackedCodec, SignNibblesAndCuts) {
  struct Get { std::string bytes; int digits, scale; const char* value; };
  const Get gets[] = {
      {"\x12\x34\x5B", 5, 0, "-12345"}, {"\x12\x34\x5A", 5, 0, "12345"}, {"\x12\x34\x5E", 5, 0, "12345"},
      {"\x00\x00\x0D"s, 5, 0, "0"},        // negative zero
      {"\x12\x34\x5C", 5, 2, "123.45"},
      {"\x91\x23\x4C", 4, 0, "1234"},      // the pad nibble of an even field is not a digit
  };
  for (const Get& g : gets)
    EXPECT_EQ(codec::packed_get(g.bytes.data(), g.digits, g.scale), d(g.value)) << hex(g.bytes);

  struct Put { int digits, scale; bool is_signed; const char* value; std::string bytes; };
  const Put puts[] = {
      {5, 0, true, "123456", "\x23\x45\x6C"},
      {5, 2, true, "-0.001", "\x00\x00\x0C"s},
      {4, 0, false, "-1234", "\x01\x23\x4F"},
      {2, 0, true, "-7", "\x00\x7D"s},
  };
  for (const Put& p : puts)
    EXPECT_EQ(hex(written(p.bytes.size(), [&](char* b) { codec::packed_put(b, p.digits, p.scale, p.is_signed, d(p.value)); })),
              hex(p.bytes)) << p.value;
}

// The integer getters skip the Decimal: each must give what get(...).to_int() gives, on the byte
// images above and on fields longer than a Decimal holds.
TEST(IntegerFastPath, EqualsTheDecimalIntegerPart) {
  struct Case { std::string bytes; int digits, scale; std::int64_t want; };
  const Case zoned[] = {
      {"00000000123\x44", 12, 0, 1234}, {"00000000123\x54", 12, 0, -1234}, {"   ", 3, 0, 0},
      {"12345", 5, 2, 123}, {"0012\x55", 5, 2, -1}, {"20240315", 8, 0, 20240315},
      {"123456789012345678", 18, 0, 56789012345678},           // past 14 integer digits: the low ones
      {"99999999999999999999", 20, 0, 99999999999999},        // longer than 18: the modulo path
      {"1234567890123456789\x55", 20, 6, -345678901234},
  };
  for (const Case& c : zoned) {
    EXPECT_EQ(codec::zoned_get_int(c.bytes.data(), c.digits, c.scale), c.want) << hex(c.bytes);
    EXPECT_EQ(codec::zoned_get(c.bytes.data(), c.digits, c.scale).to_int(), c.want) << hex(c.bytes);
  }
  const Case packed[] = {
      {"\x12\x34\x5C", 5, 0, 12345}, {"\x12\x34\x5B", 5, 0, -12345}, {"\x01\x23\x4C", 4, 0, 1234},
      {"\x91\x23\x4C", 4, 0, 1234},                            // the pad nibble is not read
      {"\x12\x34\x56\x7D", 7, 2, -12345}, {"\x00\x00\x0D"s, 5, 0, 0}, {"\x0F"s, 1, 0, 0},
      {"\x0C"s, 0, 0, 0},                                        // no digits: the sign byte only
      {"\xAB\x1C", 3, 0, 1},                                    // nibbles past 9 read as 0
      {"\x09\x99\x99\x99\x99\x99\x99\x99\x99\x9C", 19, 4, 99999999999999},
      {"\x12\x34\x56\x78\x90\x12\x34\x56\x78\x9D", 19, 0, -67890123456789},  // 19 digits: the low 18, then 14
  };
  for (const Case& c : packed) {
    EXPECT_EQ(codec::packed_get_int(c.bytes.data(), c.digits, c.scale), c.want) << hex(c.bytes);
    EXPECT_EQ(codec::packed_get(c.bytes.data(), c.digits, c.scale).to_int(), c.want) << hex(c.bytes);
  }
  // Every written value of the common amount fields reads back the same both ways.
  for (long long v : {0LL, 1LL, -1LL, 9LL, 10LL, 999999999LL, -12345678901LL, 99999999999LL, 314159265358LL}) {
    for (int digits : {9, 10, 11, 12, 13}) {
      char z[16], p[16];
      codec::zoned_put(z, digits, 0, true, Decimal(v));
      codec::packed_put(p, digits, 0, true, Decimal(v));
      EXPECT_EQ(codec::zoned_get_int(z, digits), codec::zoned_get(z, digits).to_int()) << v << " " << digits;
      EXPECT_EQ(codec::packed_get_int(p, digits), codec::packed_get(p, digits).to_int()) << v << " " << digits;
    }
  }
}

// The whole-number fast path writes the bytes the Decimal writer writes, and reads what the
// integer reader reads, over the widths and signs of the amount fields, cuts and damaged nibbles
// included.
TEST(IntegerFastPath, PackedWholeNumbersAsTheCodecHasThem) {
  for (long long v : {0LL, 7LL, -7LL, 10LL, -1051LL, 999999999LL, 1000000000LL, -12345678901LL, 99999999999LL,
                      -99999999999LL, 314159265358LL, -99999999999999LL}) {   // a Decimal holds 14 digits
    for (int digits : {1, 2, 3, 4, 5, 9, 10, 11, 12, 13, 18}) {
      for (bool is_signed : {true, false}) {
        const std::size_t n = static_cast<std::size_t>(codec::packed_bytes(digits));
        const std::string fast = written(n, [&](char* p) { codec::packed_put_int(p, digits, is_signed, v); });
        const std::string slow = written(n, [&](char* p) { codec::packed_put(p, digits, 0, is_signed, Decimal(v)); });
        EXPECT_EQ(hex(fast), hex(slow)) << v << " " << digits << " " << is_signed;
        if (digits <= 14) {
          EXPECT_EQ(codec::packed_get_whole(fast.data(), digits), codec::packed_get_int(slow.data(), digits));
        }
      }
    }
  }
  EXPECT_EQ(codec::packed_get_whole("\x12\x34\x56\x78\x90\x12\x34\x56\x78\x9D", 18), -234567890123456789);
  struct Damaged { std::string bytes; int digits; };
  for (const Damaged& b : {Damaged{"\x91\x23\x4C", 4}, Damaged{"\xAB\x1C", 3}, Damaged{"\x00\x00\x00\x00\x01\x2B"s, 11},
                           Damaged{"\x00\x63\x0C"s, 4}})
    EXPECT_EQ(codec::packed_get_whole(b.bytes.data(), b.digits), codec::packed_get_int(b.bytes.data(), b.digits))
        << hex(b.bytes);
}

TEST(Bin16Codec, MachineByteOrder) {
  for (std::int16_t v : {std::int16_t{0}, std::int16_t{-2}, std::int16_t{300}, std::int16_t{32767}, std::int16_t{-32768}}) {
    char buf[2];
    codec::bin16_put(buf, v);
    std::int16_t native;
    std::memcpy(&native, buf, 2);
    EXPECT_EQ(native, v);
    EXPECT_EQ(codec::bin16_get(buf), v);
  }
}

}  // namespace
}  // namespace hrb
