// A company's origin: written once from the save's day, the company's number and its particulars;
// the same for a save made again that day, another for a company apart; two masters of one company
// only when both carry it.
#include <gtest/gtest.h>

#include <string>

#include "common/records/djm.h"
#include "runtime/platform/clock.h"
#include "runtime/text/text.h"
#include "store/companies/origin.h"

namespace hrb {
namespace {

DJM::Rec master(int code, const char* name) {
  DJM::Rec jm;
  jm.initialize();
  jm.set(DJM::JM_JCOD, code);
  jm.set(DJM::JM_NAME, sj(name));
  jm.set(DJM::JM_KYMD, 20240101);
  return jm;
}

TEST(Origin, IsWrittenOnceAndTellsTheCompaniesApart) {
  platform::VirtualClock clock({2024, 6, 30, 9, 0, 0, 0});
  platform::set_clock_source(&clock);
  const DJM::Rec head = master(101, "山田商店");
  const std::string first = company::origin_for(head, 1);
  EXPECT_EQ(first.substr(0, 12), "202406300001");
  EXPECT_EQ(first.size(), 20u);
  // The same company saved again later that day, after a save that failed: the same origin.
  clock.advance_ms(3600 * 1000);
  EXPECT_EQ(company::origin_for(head, 1), first);
  // Another number, other particulars, another day: another origin.
  EXPECT_NE(company::origin_for(head, 2), first);
  EXPECT_NE(company::origin_for(master(202, "支店"), 1), first);
  EXPECT_NE(company::origin_for(master(101, "山田商店 支店"), 1), first);
  clock.set({2024, 7, 1, 9, 0, 0, 0});
  EXPECT_NE(company::origin_for(head, 1), first);
  // Once written it stays, whatever the day, number or particulars.
  DJM::Rec saved = master(202, "支店");
  saved.set(DJM::JM_ORIGIN, first);
  EXPECT_EQ(company::origin_for(saved, 7), first);
  platform::set_clock_source(nullptr);

  // Of one company only when both carry the same origin; blanks, or bytes that are no origin, tell
  // nothing.
  DJM::Rec copy = saved;
  EXPECT_TRUE(company::same_origin(saved, copy));
  company::apart(copy);
  EXPECT_TRUE(text::is_blank(copy.get(DJM::JM_ORIGIN)));
  EXPECT_FALSE(company::same_origin(saved, copy));
  EXPECT_FALSE(company::same_origin(copy, copy));
  DJM::Rec zeros = copy;
  zeros.set(DJM::JM_ORIGIN, std::string(20, '0'));
  EXPECT_FALSE(company::same_origin(zeros, zeros));
}

}  // namespace
}  // namespace hrb
