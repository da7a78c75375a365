// An amount stored into a statement field only when the field holds all of its digits.

#include <gtest/gtest.h>

#include "common/records/dka.h"
#include "statements/common/amounts.h"

namespace hrb::statements {
namespace {

TEST(StoreAmount, RefusedBeyondTheFieldsDigitsWithTheRecordUnchanged) {
  static_assert(field_limit(3) == 999 && field_limit(9) == 999'999'999 && field_limit(11) == 99'999'999'999);
  struct Case { files::Packed field; std::int64_t amount; bool stored; };
  const Case cases[] = {
      {DKA::KA_AOIRO_GAK.at(1), 999'999'999, true},     {DKA::KA_AOIRO_GAK.at(1), -999'999'999, true},
      {DKA::KA_AOIRO_GAK.at(1), 1'000'000'000, false},  {DKA::KA_AOIRO_GAK.at(48), -1'000'000'000, false},
      {DKA::KA_TS_KIMATU.at(1), 1'000'000'000, true},   {DKA::KA_TS_KIMATU.at(23), 100'000'000'000, false},
      {DKA::KA_G_HUTU.at(30), 9'999'999, true},         {DKA::KA_G_HUTU.at(30), 10'000'000, false},
      {DKA::KA_G_WARIA.at(1), 100, true},               {DKA::KA_G_WARIA.at(1), 1000, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.amount);
    DKA::Rec r = DKA::initialize();
    r.set(c.field, 7);
    EXPECT_EQ(store_amount(r, c.field, c.amount), c.stored);
    EXPECT_EQ(r.get_int(c.field), c.stored ? c.amount : 7);
  }
}

}  // namespace
}  // namespace hrb::statements
