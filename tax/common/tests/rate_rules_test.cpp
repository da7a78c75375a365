// The two rules of a posting's rate side by side over the same classes and dates: the returns'
// (tax::return_rate_group: a class without a rate digit at 10 %) and the consumption-tax books'
// (journal::book_rate_index: such a class by its date and its account's rate-change dates).  They
// agree wherever the class carries its rate, and part where it does not.

#include <gtest/gtest.h>

#include "common/records/dkm.h"
#include "journal/common/tax.h"
#include "tax/common/aggregate.h"

namespace hrb {
namespace {

TEST(RateRules, TheReturnsAndTheBooksPartOnlyOnAClassWithoutARate) {
  DKM::Rec account;   // 8 % from 1 April 2014, 10 % from 1 October 2019
  account.initialize();
  account.set(DKM::KM_YMD2, 20140401);
  account.set(DKM::KM_YMD3, 20191001);
  // The group index of the returns (0-3, -1 nowhere) against the books' rate index (1-4).
  const struct { int zkbn; std::int64_t date; int group, book; } cases[] = {
      {1121, 20240110, 0, 1},  {2121, 20240110, 1, 2},  {3122, 20240110, 2, 3},  {4121, 20240110, 3, 4},
      {1121, 20100110, 0, 1},                                 // a rate digit is taken as it stands
      {121, 20100110, 3, 1},   {121, 20150110, 3, 2},   // no rate: where they part,
      {121, 20240110, 3, 4},                                  // and meet again from the 10 % date
      {320, 20150110, 3, 2},                                  // a purchase likewise
      {5121, 20240110, -1, 4}, {9121, 20150110, -1, 2},       // 5-9: the returns count it nowhere
  };
  for (const auto& c : cases) {
    EXPECT_EQ(tax::return_rate_group(c.zkbn), c.group) << c.zkbn << " " << c.date;
    EXPECT_EQ(journal::book_rate_index(c.zkbn, c.date, account), c.book) << c.zkbn << " " << c.date;
    const int digit = journal::rate_digit(c.zkbn);
    if (digit >= 1 && digit <= 4) {
      EXPECT_EQ(c.group + 1, c.book) << c.zkbn << ": a class with its rate, one answer";
    }
  }
}

}  // namespace
}  // namespace hrb
