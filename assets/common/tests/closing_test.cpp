// The closing journal's slip: which postings each pattern writes, on which lines.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "assets/common/closing.h"
#include "journal/common/reaggregate.h"

namespace hrb::assets {
namespace {

using Lines = std::array<ClosingLine, Proposal::kRows>;

// `main` serves as both account and external code, so debit(0, 0, 0) gives a side that takes no
// part. The credit side stays at its zero defaults until credit() fills it.
ClosingLine debit(int main, int sub, std::int64_t amount) {
  ClosingLine l;
  l.debit = {main, sub};
  l.debit_external = main;
  l.debit_amount = amount;
  return l;
}
// Takes the line by value and returns it with a credit side added, so that wrapping debit() puts
// both sides on one journal line and wrapping ClosingLine{} gives a credit side alone.
ClosingLine credit(ClosingLine l, int main, std::int64_t amount) {
  l.credit = {main, 0};
  l.credit_external = main;
  l.credit_amount = amount;
  return l;
}

// Each posting as "kind slip-line account/counter amount from-line sundry".
std::vector<std::string> shown(const ClosingSlip& s) {
  std::vector<std::string> out;
  for (const DMT::Rec& p : s.postings)
  {
    // Eight numbers of at most 20 characters, six separators and the final null need 167 bytes, so
    // no posting is cut short.
    char line[200];
    std::snprintf(line, sizeof line, "%lld %02lld%lld %lld/%lld %lld %02lld %lld",
                  static_cast<long long>(p.get_int(DMT::MT_KIND)), static_cast<long long>(p.get_int(DMT::MT_LNNO)),
                  static_cast<long long>(p.get_int(DMT::MT_LNSUB)), static_cast<long long>(p.get_int(DMT::MT_KMCD)),
                  static_cast<long long>(p.get_int(DMT::MT_TKMC)), static_cast<long long>(p.get_int(DMT::MT_AMOUNT)),
                  static_cast<long long>(p.get_int(DMT::MT_FDLN)), static_cast<long long>(p.get_int(DMT::MT_SKPKB)));
    out.push_back(line);
  }
  return out;
}

TEST(ClosingSlip, ThePatternsAndTheirLines) {
  DJM::Rec jm;
  jm.initialize();
  struct Case {
    const char* name;
    // A case may list fewer than seven lines; the rest become default ClosingLines, which take no
    // part.
    Lines lines;
    int pattern;
    std::vector<std::string> postings;
  };
  const std::vector<Case> cases = {
      {"one against one: the first sides, line 01 in both",
       {debit(0, 0, 0), credit(debit(737, 0, 500000), 205, 500000)}, 0,
       {"0 010 737000/205000 500000 01 0", "1 010 205000/737000 500000 01 0"}},
      {"many against one: one pair per debit side, the credit side's line on every credit posting",
       {debit(737, 0, 400000), debit(412, 0, 100000), ClosingLine{}, credit(ClosingLine{}, 203, 500000)}, 1,
       {"0 010 737000/203000 400000 01 0", "1 010 203000/737000 400000 04 0", "0 020 412000/203000 100000 02 0",
        "1 020 203000/412000 100000 04 0"}},
      {"one against many: the debit side's line on every debit posting, amounts of the credit sides",
       {credit(debit(737, 0, 60000), 203, 10000), ClosingLine{}, credit(ClosingLine{}, 205, 20000),
        ClosingLine{}, credit(ClosingLine{}, 206, 30000)}, 2,
       {"0 010 737000/203000 10000 01 0", "1 010 203000/737000 10000 01 0", "0 020 737000/205000 20000 01 0",
        "1 020 205000/737000 20000 03 0", "0 030 737000/206000 30000 01 0", "1 030 206000/737000 30000 05 0"}},
      // Each side's pair with 999 on a line of its own, both postings on it: debit side, credit
      // side, debit side ... and the sides left over after them.
      {"many against many through 999 and its sub-account; three debit sides, two credit sides",
       {credit(debit(737, 0, 70000), 203, 50000), credit(debit(412, 0, 20000), 205, 50000), debit(501, 2, 10000)}, 9,
       {"0 010 737000/999001 70000 01 0", "1 010 999001/737000 70000 01 1", "0 020 999001/203000 50000 01 1",
        "1 020 203000/999001 50000 01 0", "0 030 412000/999001 20000 02 0", "1 030 999001/412000 20000 02 1",
        "0 040 999001/205000 50000 02 1", "1 040 205000/999001 50000 02 0", "0 050 501002/999001 10000 03 0",
        "1 050 999001/501002 10000 03 1"}},
      {"many against many: two debit sides, three credit sides (the third on line 5)",
       {credit(debit(737, 0, 135000), 203, 100000), credit(debit(412, 0, 20000), 204, 30000),
        credit(ClosingLine{}, 205, 25000)}, 9,
       {"0 010 737000/999001 135000 01 0", "1 010 999001/737000 135000 01 1", "0 020 999001/203000 100000 01 1",
        "1 020 203000/999001 100000 01 0", "0 030 412000/999001 20000 02 0", "1 030 999001/412000 20000 02 1",
        "0 040 999001/204000 30000 02 1", "1 040 204000/999001 30000 02 0", "0 050 999001/205000 25000 03 1",
        "1 050 205000/999001 25000 03 0"}},
      {"no credit side takes part: nothing", {debit(737, 0, 100), debit(412, 0, -100)}, -1, {}},
      {"a side with an amount but no code, or a code without amount, takes no part",
       {credit(debit(737, 0, 100), 203, 0), credit(ClosingLine{}, 205, 100), [] {
          // The external code stays 0, so the amount of 5 must not count. If it did, two debit
          // sides would face one credit side and the pattern would be 1 instead of 0.
          ClosingLine l;
          l.debit_amount = 5;
          return l;
        }()},
       0, {"0 010 737000/205000 100 01 0", "1 010 205000/737000 100 01 0"}},
  };
  for (const Case& c : cases) {
    // The cases share the checks below, so a failure is told apart by this name.
    SCOPED_TRACE(c.name);
    // Sub-account 1 is what turns 999 into 999001 in the expected postings. Day 99 is no calendar
    // day, so the date has to reach the postings unchanged.
    const ClosingSlip s = closing_postings(c.lines, 42, 20241299, 1, jm);
    EXPECT_EQ(s.pattern, c.pattern);
    // Compares the order of the postings as well as their content.
    EXPECT_EQ(shown(s), c.postings);
    // Every posting's partner under its own key: the recovery keeps the whole slip.
    EXPECT_THAT(journal::unpaired_postings(s.postings), ::testing::IsEmpty());
    // These fields are not in the text of shown(), and they must be the same on each posting of
    // the slip, those on 999 included. With pattern -1 there is nothing to loop over.
    for (const DMT::Rec& p : s.postings) {
      EXPECT_EQ(p.get_int(DMT::MT_SWNO), 42);
      EXPECT_EQ(p.get_int(DMT::MT_SWDT), 20241299);
      // Tax class 0990 read as a number; with the leading zero it would be an invalid octal
      // literal.
      EXPECT_EQ(p.get_int(DMT::MT_ZKBN), 990);
      EXPECT_EQ(p.get_int(DMT::MT_DTYPE), c.pattern);
      EXPECT_EQ(p.get_int(DMT::MT_YKFLG), 0);
    }
  }
}

}  // namespace
}  // namespace hrb::assets
