#include <gtest/gtest.h>

#include "books/statement_layout/february.h"

namespace hrb::books::statement {
namespace {

TEST(FebruaryEnd, GregorianLeapYearsOnTheWesternYear) {
  struct Case { std::int64_t date, style, offset, want; };
  const Case cases[] = {
      {20080228, 0, 0, 20080229}, {20070229, 0, 0, 20070228},
      {20070227, 0, 0, 20070227}, {20070331, 0, 0, 20070331},   // not a February month end
      {20000228, 0, 0, 20000229}, {21000229, 0, 0, 21000228},   // 2000 leap, 2100 not
      {19000228, 0, 0, 19000228},
      {200228, 1, 1988, 200229},                                 // era 20 = 2008, era year kept
      {120228, 1, 2018, 120228},                                 // era 12 = 2030
      {20080299, 0, 0, 20080229},                                // a month-end day 99 too
      {20080228, 1, 0, 20080229},                                // era style with no offset
  };
  for (const Case& c : cases) EXPECT_EQ(february_end(c.date, c.style, c.offset), c.want) << c.date;
}

}  // namespace
}  // namespace hrb::books::statement
