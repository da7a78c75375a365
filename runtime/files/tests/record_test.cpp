#include "runtime/files/record.h"

#include <gtest/gtest.h>

namespace hrb::files {
namespace {

struct TREC : Layout<TREC, 20> {
  static constexpr std::string_view kId = "TREC-TEST";
  static constexpr X NAME{"T-NAME", 0, 3};
  static constexpr N KANA{"T-KANA", 3, 5};                // odd length: the last byte is a half-width space
  static constexpr Zoned NUM{"T-NUM", 8, 3, 0, true};
  static constexpr Packed AMT{"T-AMT", 11, 5};
  static constexpr Bin16 CNT{"T-CNT", 14, 2};
  static constexpr FieldInfo kFields[] = {NAME, KANA, NUM, AMT, CNT};
};
HRB_REGISTER_LAYOUT(TREC);

TEST(Record, InitializeSetsEachKindAndLeavesOtherBytes) {
  TREC::Rec r(std::string(20, 'z'));
  r.initialize();
  const std::string want = std::string("   ") + "\x81\x40\x81\x40 " + "00@" + std::string("\x00\x00\x0c", 3) +
                           std::string(4, '\0') + "zz";
  EXPECT_EQ(text::hex(r.view()), text::hex(want));
}

TEST(Record, NationalTextIsPaddedWithFullWidthSpaces) {
  TREC::Rec r;
  r.set(TREC::KANA, sj("ア"));
  EXPECT_EQ(text::hex(r.get(TREC::KANA)), "83 41 81 40 20");
  r.set(TREC::KANA, sj("アイウ"));   // cut before the third character: it would not fit whole
  EXPECT_EQ(text::hex(r.get(TREC::KANA)), "83 41 83 43 20");
}

// Whole numbers in and out of numeric fields: the integer part out, a MOVE's digits in.
struct TNUM : Layout<TNUM, 16> {
  static constexpr std::string_view kId = "TNUM-TEST";
  static constexpr Zoned CODE{"T-CODE", 0, 6};                  // unsigned
  static constexpr Zoned RATE{"T-RATE", 6, 3, 1, true};         // S99V9
  static constexpr Packed AMT{"T-AMT", 9, 11};                  // S9(11) COMP-3
  static constexpr FieldInfo kFields[] = {CODE, RATE, AMT};
};

TEST(Record, WholeNumbersInAndOut) {
  TNUM::Rec r;
  r.initialize();
  r.set(TNUM::CODE, 101000);
  EXPECT_EQ(r.get_int(TNUM::CODE), 101000);
  EXPECT_EQ(r.get(TNUM::CODE), Decimal(101000));
  r.set(TNUM::CODE, std::int64_t{-1234567});     // unsigned and six digits: the sign and the high digit go
  EXPECT_EQ(r.get_int(TNUM::CODE), 234567);
  r.set(TNUM::CODE, 7u);                          // an unsigned value needs no cast
  EXPECT_EQ(r.get_int(TNUM::CODE), 7);

  r.set(TNUM::RATE, *Decimal::parse("-12.7"));
  EXPECT_EQ(r.get_int(TNUM::RATE), -12);          // truncated toward zero, not rounded
  r.set(TNUM::RATE, 5);
  EXPECT_EQ(r.get(TNUM::RATE), Decimal(5));

  const std::int64_t big = 99'999'999'999;         // eleven digits: more than an int holds
  r.set(TNUM::AMT, -big);
  EXPECT_EQ(r.get_int(TNUM::AMT), -big);
  EXPECT_EQ(TNUM::AMT.get_int(r.data()), -big);   // the field alone, on raw bytes
}

TEST(Record, Registry) {
  const LayoutInfo* l = find_layout("TREC-TEST");
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->size, 20u);
  EXPECT_EQ(l->fields.size(), 5u);
  EXPECT_EQ(l->decl(), nullptr);
  EXPECT_EQ(find_layout("NO-SUCH"), nullptr);
}

}  // namespace
}  // namespace hrb::files
