// The lookup of an account's profit-and-loss line in the aggregation parameters.

#include <gtest/gtest.h>

#include <initializer_list>

#include "common/records/skp.h"
#include "runtime/testing/harness.h"
#include "statements/common/parameters.h"

namespace hrb::statements {
namespace {

constexpr const char* kFile = "DATA\\S0000KP.DAT";

void add(files::KeyedFile& f, int kind, int table, int line, std::initializer_list<int> codes) {
  SKP::Rec r;
  r.initialize();
  r.set(SKP::KP_TYOHYO, std::int64_t{kind});
  r.set(SKP::KP_HYO, std::int64_t{table});
  r.set(SKP::KP_GYO, std::int64_t{line});
  int slot = 0;
  for (int c : codes) r.set(SKP::KP_KMCD.at(++slot), std::int64_t{c});
  ASSERT_EQ(f.write(r), "00");
}

TEST(ParameterLine, FirstListingLineOfTheKindsProfitAndLoss) {
  testing::Harness h{{.mkinstall = false}};
  files::KeyedFile f(SKP::decl());
  ASSERT_EQ(f.open(kFile, files::OpenMode::Output), "00");
  add(f, 1, 1, 3, {602});
  add(f, 1, 1, 10, {731, 602});                  // a later line listing it again
  add(f, 1, 1, 20, {0, 0, 701});                 // after empty slots
  add(f, 1, 1, 49, {894});                       // stored, but past the statement's lines
  add(f, 1, 2, 1, {100, 760});                   // the balance sheet is not searched
  add(f, 1, 3, 5, {851});
  add(f, 4, 1, 14, {760});
  std::initializer_list<int> thirty = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                       0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 746};
  add(f, 4, 1, 15, thirty);
  ASSERT_EQ(f.close(), "00");

  struct Case { int kind, account, last; LineLookup outcome; int line; };
  const Case cases[] = {
      {1, 602, 48, LineLookup::Found, 3},
      {1, 731, 48, LineLookup::Found, 10},
      {1, 701, 48, LineLookup::Found, 20},
      {1, 894, 48, LineLookup::PastLastLine, 49},
      {1, 760, 48, LineLookup::NotListed, 0},     // only on the balance sheet and on kind 4
      {1, 851, 48, LineLookup::NotListed, 0},     // only in the manufacturing cost
      {4, 760, 38, LineLookup::Found, 14},
      {4, 746, 38, LineLookup::Found, 15},        // slot 30
      {4, 602, 38, LineLookup::NotListed, 0},
      {2, 602, 23, LineLookup::NotListed, 0},     // a kind without lines
      {1, 0, 48, LineLookup::NotListed, 0},       // an empty slot is no account
  };
  files::KeyedFile open(SKP::decl());
  ASSERT_EQ(open.open(kFile, files::OpenMode::Input), "00");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + " " + std::to_string(c.account));
    for (const ParameterLine got : {find_parameter_line(kFile, c.kind, c.account, c.last),
                                    find_parameter_line(open, c.kind, c.account, c.last)}) {
      EXPECT_EQ(got.outcome, c.outcome);
      EXPECT_EQ(got.line, c.line);
    }
  }
  EXPECT_EQ(open.close(), "00");
}

TEST(ParameterLine, WithoutTheFileNothingIsFound) {
  testing::Harness h{{.mkinstall = false}};
  const ParameterLine got = find_parameter_line(kFile, 1, 501, 48);
  EXPECT_EQ(got.outcome, LineLookup::NoParameters);
  EXPECT_EQ(got.line, 0);
}

}  // namespace
}  // namespace hrb::statements
