#include "runtime/shared/shared.h"

#include <gtest/gtest.h>

namespace hrb {
namespace {

struct AREA : files::Layout<AREA, 12> {
  static constexpr std::string_view kId = "TEST-COMMON-AREA";
  static constexpr files::Zoned FLAG{"A-FLAG", 0, 1};
  static constexpr files::X NAME{"A-NAME", 1, 6};
  static constexpr files::Bin16 NO{"A-NO", 7, 2};
  static constexpr files::FieldInfo kFields[] = {FLAG, NAME, NO};
};
struct SAME_SIZE : files::Layout<SAME_SIZE, 12> {
  static constexpr std::string_view kId = "TEST-COMMON-AREA";
  static constexpr files::X ALL{"S-ALL", 0, 12};
  static constexpr files::FieldInfo kFields[] = {ALL};
};
struct OTHER_SIZE : files::Layout<OTHER_SIZE, 13> {
  static constexpr std::string_view kId = "TEST-COMMON-AREA";
  static constexpr files::FieldInfo kFields[] = {files::X{"O", 0, 13}};
};

TEST(SharedRecord, FirstDeclarationCreatesLaterOnesShare) {
  shared::reset_for_tests();
  EXPECT_FALSE(shared::exists("TEST-COMMON-AREA"));
  auto& a = shared::record<AREA>();
  EXPECT_EQ(text::hex(a.view()), "30 20 20 20 20 20 20 00 00 00 00 20");
  a.set(AREA::NAME, "HRB310");
  a.set(AREA::NO.at(2), 3);
  // A later declaration, even under another layout of the same size, sees the same bytes and
  // does not initialise them again.
  auto& b = shared::record<SAME_SIZE>();
  EXPECT_EQ(b.get(SAME_SIZE::ALL).substr(1, 6), "HRB310");
  EXPECT_EQ(&shared::record<AREA>(), &a);
  EXPECT_EQ(shared::record<AREA>().get(AREA::NO.at(2)), 3);
  EXPECT_THROW(shared::record<OTHER_SIZE>(), std::logic_error);
}

}  // namespace
}  // namespace hrb
