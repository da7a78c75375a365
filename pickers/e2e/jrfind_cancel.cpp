// JRCSEED: the seed screen of the scenario of a stopped journal search, never part of an
// installation.  Opened after PKSEED (which gives the company its accounts), it replaces the
// journal with one long enough that the search is still scanning when its first look at the
// input comes: 2,000 one-line slips, six a day from 2024-04-01 on, 売上高 against 現金, the
// amount 100 yen times the slip number.  Then it closes itself.
#include <cstdint>
#include <string>
#include <vector>

#include "testing/company/company.h"
#include "common/records/dmt.h"
#include "runtime/form/module.h"
#include "runtime/form/program.h"
#include "runtime/text/text.h"

namespace hrb {
namespace {

namespace seed = fixture;

constexpr int kSlips = 2000;

// The date of day n (0 = 2024-04-01) as YYYYMMDD.
std::int64_t day(int n) {
  static constexpr int kMonthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  int year = 2024, month = 4, d = 1 + n;
  for (;;) {
    const bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
    const int days = kMonthDays[month - 1] + (month == 2 && leap ? 1 : 0);
    if (d <= days) break;
    d -= days;
    if (++month == 13) month = 1, ++year;
  }
  return year * 10000LL + month * 100 + d;
}

void fill() {
  std::vector<DMT::Rec> mt;
  for (int side = 0; side <= 1; ++side)
    for (int slip = 1; slip <= kSlips; ++slip) {
      const int account = side == 0 ? 100000 : 501000, counter = side == 0 ? 501000 : 100000;
      mt.push_back(seed::posting_line(side, slip, 0, day((slip - 1) / 6), account, counter, 100LL * slip,
                                 "売上　" + std::to_string(slip)));
    }
  seed::write_file(DMT::decl(), "DMT ", mt);
}

class JRCSEED : public form::Program {
 public:
  explicit JRCSEED(form::Runtime& rt) : Program(rt, form::FormDef("JRCSEED", sj("長い仕訳帳"), {0, 0, 200, 100})) {
    on("JRCSEED-OPENED", [this] {
      fill();
      close_myself();
    });
  }
};

}  // namespace
}  // namespace hrb

HRB_MODULE(r) { r.add<hrb::JRCSEED>("JRCSEED"); }
