// The sum of a parameter line: sides, the reversed accounts, the periods that count, the months,
// and the slots that add nothing.

#include <gtest/gtest.h>

#include <initializer_list>
#include <map>

#include "statements/HRB150/line_sums.h"

namespace hrb::hrb150 {
namespace {

struct Books {
  std::map<int, DKM::Rec> accounts;
  DKM::Rec& add(int code, int side, std::int64_t open_dr, std::int64_t open_cr) {
    DKM::Rec r;
    r.initialize();
    r.set(DKM::KM_KMCD, std::int64_t{code} * 1000);
    r.set(DKM::KM_TSSW, std::int64_t{side});
    r.set(DKM::KM_KSZR, open_dr);
    r.set(DKM::KM_KSZS, open_cr);
    return accounts[code] = r;
  }
  AccountLookup lookup() const {
    return [this](int code) -> const DKM::Rec* {
      auto it = accounts.find(code);
      return it == accounts.end() ? nullptr : &it->second;
    };
  }
};

SKP::Rec line(std::initializer_list<int> codes) {
  SKP::Rec p;
  p.initialize();
  int slot = 0;
  for (int c : codes) p.set(SKP::KP_KMCD.at(++slot), std::int64_t{c});
  return p;
}

TEST(LineSums, SidesReversalsPeriodsAndMonths) {
  Books b;
  DKM::Rec& sales = b.add(501, 1, 0, 500);                 // credit side, opening credit 500
  sales.set(DKM::KM_TTKS.at(1), 1000);
  sales.set(DKM::KM_TTKR.at(1), 100);
  DKM::Rec& stock = b.add(609, 0, 0, 0);                   // a debit balance of 300 enters as -300
  stock.set(DKM::KM_TTKR.at(12), 300);
  DKM::Rec& late = b.add(503, 1, 0, 0);
  late.set(DKM::KM_TTKS.at(13), 40);                       // periods 13 and 14 land in month 12
  late.set(DKM::KM_TTKS.at(14), 2);
  late.set(DKM::KM_TTKS.at(15), 7000);                     // 15-20 never count
  late.set(DKM::KM_TTKS.at(20), 9000);
  DKM::Rec& odd = b.add(505, 7, 0, 0);                     // a side digit other than 0: credit side
  odd.set(DKM::KM_TTKS.at(2), 5);
  b.add(412, 1, 0, 80);                                    // a reversed account's opening keeps its sign

  struct Case {
    const char* name;
    SKP::Rec p;
    std::int64_t opening, closing;
    std::array<std::int64_t, 12> months;
    bool missing;
  };
  // The months are the closing balance as the line counts it: the opening in row 1, a reversed
  // account's rows turned with it, so that they always add up to the line.
  const Case cases[] = {
      {"credit side", line({501}), 500, 1400, {1400}, false},
      {"reversed debit side", line({609}), 0, -300, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -300}, false},
      {"periods 13-14", line({503}), 0, 42, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 42}, false},
      {"other side digit", line({505}), 0, 5, {0, 5}, false},
      {"reversed opening", line({412}), 80, -80, {-80}, false},
      {"several, one missing", line({501, 799, 505}), 500, 1405, {1400, 5}, false},
      {"slot 1 empty", line({0, 501, 505}), 0, 0, {}, false},
      {"slot 1 missing", line({799, 501}), 500, 1400, {1400}, true},   // marked; the others summed
      {"slot 30", line({501, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 503}),
       500, 1442, {1400, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 42}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const LineSums got = line_sums(c.p, b.lookup());
    EXPECT_EQ(got.first_account_missing, c.missing);
    EXPECT_EQ(got.opening, c.opening);
    EXPECT_EQ(got.closing, c.closing);
    EXPECT_EQ(got.months, c.months);
    std::int64_t rows = 0;
    for (std::int64_t m : got.months) rows += m;
    EXPECT_EQ(rows, got.closing);
  }
}

}  // namespace
}  // namespace hrb::hrb150
