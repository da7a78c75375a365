// TXSEED: the seed screen of the consumption-tax books' scenarios, never part of an installation.
// Opened on the company the scenario has just created from the models, it makes the company
// taxed under the standard method and booked net of tax, splits 普通預金 into two sub-accounts
// and posts a small journal with tax classes through the posting rules (the totals stay the sums
// of the postings).  Then it closes itself.
//
//   slip  date       debit    credit  amount  tax  entry  class
//   1     2024-01-15 現金     売上    10,000  1,000  2    4120 (売上 10 %)
//   2     2024-02-20 現金     売上     5,000    400  2    3120 (売上 軽減 8 %)
//   3     2024-03-10 仕入     現金     3,000    300  2    4320 (仕入 10 %)
//   4     2024-04-25 地代家賃 現金    80,000      0  0    4380 (非課税)
//   5     2024-06-05 Ａ銀行   売上     2,200    200  1    4120
//   6     2024-07-01 Ｂ銀行   現金    50,000      0  0    4190 (対象外)
//   7     2024-12-99 旅費     現金     1,100      0  1    0320 (no rate: from the date, 10 %)
//   8     2025-01-10 現金     売上     1,200      0  1    0120 (after the year end)
// The other side of each line carries class 0990 (outside the tax, no rate): never counted.
// The other seeds (open TXSEED.DLL NAME) post journals of their own, described above each table;
// TX2014 first moves the company's fiscal year ten years back, to 2014 under the older era.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/calendar.h"
#include "common/file_ids.h"
#include "common/records/djm.h"
#include "common/records/dkm.h"
#include "common/records/dmt.h"
#include "journal/common/posting.h"
#include "runtime/files/keyed_file.h"
#include "runtime/form/module.h"
#include "runtime/form/program.h"
#include "runtime/text/text.h"

namespace hrb {
namespace {

constexpr std::int64_t kCash = 100000, kBank = 103000, kSales = 501000, kPurchases = 602000, kRent = 746000,
                       kTravel = 734000;

// A journal line: its date, debit and credit accounts, amount, tax amount, entry kind and tax
// class, the side (0 the debit, 1 the credit) that takes the tax fields, and its description.
struct Line {
  std::int64_t date, dr, cr;
  long long amount, tax;
  int snkb, zkbn, taxed_side;
  const char* text;
};

// The company's fiscal year and its twenty closing dates `years` years earlier, a closing date
// on February's last day kept on the last day of that year's February.  The company's era becomes
// that of the new start (平成 before 1 May 2019); a western company's dates stay western.
void move_back(DJM::Rec& jm, int years) {
  const std::int64_t by = std::int64_t{years} * 10000;
  jm.set(DJM::JM_KYMD, jm.get_int(DJM::JM_KYMD) - by);
  for (int n = 1; n <= 20; ++n) {
    const std::int64_t d = jm.get_int(DJM::JM_SYMD.at(n)) - by;
    jm.set(DJM::JM_SYMD.at(n), d % 100 <= 31 ? calendar::february_end(d, 0) : d);
  }
  if (jm.get_int(DJM::JM_KYMD) < 20190501) {
    jm.set(DJM::JM_NENGOUNM, sj("平成"));
    jm.set(DJM::JM_NENDIF, 1988);
  }
}

// The company made taxed under the standard method (KZKB 2) with `bookkeeping` (1 net of tax, 2
// with tax), 普通預金 split into Ａ銀行 and Ｂ銀行 when `banks`, its fiscal year moved `years_back`
// years back (the company of the seeded scenarios keeps 2024), and `lines` posted.
void fill(int bookkeeping, bool banks, int years_back, const std::vector<Line>& lines) {
  common::FileIds ids;
  files::KeyedFile jm_file(DJM::decl()), km(DKM::decl()), mt(DMT::decl());
  files::ignore(jm_file.open(ids.fget_prc("DJM "), files::OpenMode::IO), "a seed");
  DJM::Rec jm;
  jm.set(DJM::JM_KEY, 1);
  files::ignore(jm_file.read(jm), "a seed");
  jm.set(DJM::JM_KZKB, 2);
  jm.set(DJM::JM_KEIRIKB, bookkeeping);
  if (years_back != 0) move_back(jm, years_back);
  files::ignore(jm_file.rewrite(jm), "a seed");
  files::ignore(km.open(ids.fget_prc("DKM "), files::OpenMode::IO), "a seed");
  files::ignore(mt.open(ids.fget_prc("DMT "), files::OpenMode::IO), "a seed");

  DKM::Rec bank;
  bank.set(DKM::KM_KMCD, kBank);
  files::ignore(km.read(bank), "a seed");
  bank.set(DKM::KM_HJKB, 1);
  if (banks) files::ignore(km.rewrite(bank), "a seed");
  const char* names[2] = {"Ａ銀行", "Ｂ銀行"};
  for (int s = 1; banks && s <= 2; ++s) {
    DKM::Rec sub = bank;
    sub.set(DKM::KM_HJCD, s);
    sub.set(DKM::KM_HJKB, 2);
    sub.set(DKM::KM_NAM, sj(names[s - 1]));
    sub.set(DKM::KM_RNAM, sj(names[s - 1]));
    files::ignore(km.write(sub), "a seed");
  }

  journal::AccountTotals totals(km, jm);
  int slip = 0;
  // The taxed side (0 the debit, 1 the credit) takes the tax amount, entry kind and class.
  auto line = [&](std::int64_t date, std::int64_t dr, std::int64_t cr, long long amount, long long tax, int snkb,
                  int zkbn, int taxed_side, const char* text) {
    ++slip;
    for (int side = 0; side <= 1; ++side) {
      const std::int64_t account = side ? cr : dr;
      const bool taxed = side == taxed_side;
      DMT::Rec p;
      p.initialize();
      p.set(DMT::MT_KMCD, account);
      p.set(DMT::MT_TKMC, side ? dr : cr);
      p.set(DMT::MT_SWDT, date);
      p.set(DMT::MT_KIND, side);
      p.set(DMT::MT_SWNO, slip);
      p.set(DMT::MT_AMOUNT, amount);
      p.set(DMT::MT_TAX_AMOUNT, taxed ? tax : 0);
      p.set(DMT::MT_SNKB, taxed ? snkb : 0);
      p.set(DMT::MT_ZKBN, taxed ? zkbn : 990);
      const journal::Description d = journal::split_description(sj(text));
      p.set(DMT::MT_DESC1, d.first);
      p.set(DMT::MT_DESC2, d.second);
      p.set(DMT::MT_YKFLG, journal::next_year_mark(date, jm));
      (void)journal::post(mt, totals, p);
    }
  };
  for (const Line& l : lines) line(l.date, l.dr, l.cr, l.amount, l.tax, l.snkb, l.zkbn, l.taxed_side, l.text);
  files::ignore(mt.close(), "a seed");
  files::ignore(km.close(), "a seed");
  files::ignore(jm_file.close(), "a seed");
}

// The consumption-tax books' journal (the table at the top of this file).
const std::vector<Line> kBooks = {
    {20240115, kCash, kSales, 10000, 1000, 2, 4120, 1, "売上　１月"},
    {20240220, kCash, kSales, 5000, 400, 2, 3120, 1, "食品売上"},
    {20240310, kPurchases, kCash, 3000, 300, 2, 4320, 0, "仕入"},
    {20240425, kRent, kCash, 80000, 0, 0, 4380, 0, "家賃　４月"},
    {20240605, kBank + 1, kSales, 2200, 200, 1, 4120, 1, "振込売上"},
    {20240701, kBank + 2, kCash, 50000, 0, 0, 4190, 0, "預入"},
    {20241299, kTravel, kCash, 1100, 0, 1, 320, 0, "決算整理　旅費"},
    {20250110, kCash, kSales, 1200, 0, 1, 120, 1, "翌期売上"},
};

// The simplified return with one class of 75 % or more: tax-inclusive books, class 1 (wholesale)
// 1,100,000 at 10 % and 216,000 at the reduced 8 %, class 5 (services) 110,000 at 10 %, and a
// purchase the simplified return does not count.
const std::vector<Line> kOneClass = {
    {20240131, kCash, kSales, 1100000, 100000, 1, 4121, 1, "卸売　１月"},
    {20240229, kCash, kSales, 216000, 16000, 1, 3121, 1, "食品卸売"},
    {20240315, kCash, kSales, 110000, 10000, 1, 4125, 1, "修理代"},
    {20240410, kPurchases, kCash, 330000, 30000, 1, 4320, 0, "仕入"},
};

// Three classes where a pair gives the largest deduction: net-of-tax books, 10 % sales of class
// 1 600,000 (60 %), class 2 200,000 and class 5 200,000.
const std::vector<Line> kPair = {
    {20240131, kCash, kSales, 600000, 60000, 2, 4121, 1, "卸売"},
    {20240229, kCash, kSales, 200000, 20000, 2, 4122, 1, "小売"},
    {20240315, kCash, kSales, 200000, 20000, 2, 4125, 1, "修理代"},
};

// Returns exceeding the sales in two classes (net-of-tax books, 10 %): class 1 sells 100,000 and
// takes back 300,000, class 5 sells 50,000 and takes back 150,000.
const std::vector<Line> kReturns = {
    {20240131, kCash, kSales, 100000, 10000, 2, 4121, 1, "卸売"},
    {20240229, kSales, kCash, 300000, 30000, 2, 4221, 0, "卸売返品"},
    {20240315, kCash, kSales, 50000, 5000, 2, 4125, 1, "修理代"},
    {20240331, kSales, kCash, 150000, 15000, 2, 4225, 0, "修理代値引"},
};

// Fiscal year 2014 (moved back from 2024), net-of-tax books, class 2 (retail) only: 2,000,000
// at 5 % in the first quarter, before 1 April 2014, and 6,000,000 at 8 % after.
const std::vector<Line> kYear2014 = {
    {20140228, kCash, kSales, 2000000, 100000, 2, 1122, 1, "小売　２月"},
    {20140930, kCash, kSales, 6000000, 480000, 2, 2122, 1, "小売　９月"},
};

class Seed : public form::Program {
 public:
  Seed(form::Runtime& rt, const char* name, int bookkeeping, bool banks, const std::vector<Line>& lines,
       int years_back = 0)
      : Program(rt, form::FormDef(name, sj("消費税の仕訳"), {0, 0, 200, 100})) {
    on(std::string(name) + "-OPENED", [this, bookkeeping, banks, years_back, &lines] {
      fill(bookkeeping, banks, years_back, lines);
      close_myself();
    });
  }
};

}  // namespace
}  // namespace hrb

HRB_MODULE(r) {
  r.add("TXSEED", [](hrb::form::Runtime& rt) -> std::unique_ptr<hrb::form::Program> {
    return std::make_unique<hrb::Seed>(rt, "TXSEED", 1, true, hrb::kBooks);
  });
  // Only the program TXSEED is opened by name; the others are its other seeds (open TXSEED.DLL NAME).
  r.add("TXONECLASS", [](hrb::form::Runtime& rt) -> std::unique_ptr<hrb::form::Program> {
    return std::make_unique<hrb::Seed>(rt, "TXONECLASS", 2, false, hrb::kOneClass);
  });
  r.add("TXPAIR", [](hrb::form::Runtime& rt) -> std::unique_ptr<hrb::form::Program> {
    return std::make_unique<hrb::Seed>(rt, "TXPAIR", 1, false, hrb::kPair);
  });
  r.add("TXRETURNS", [](hrb::form::Runtime& rt) -> std::unique_ptr<hrb::form::Program> {
    return std::make_unique<hrb::Seed>(rt, "TXRETURNS", 1, false, hrb::kReturns);
  });
  r.add("TX2014", [](hrb::form::Runtime& rt) -> std::unique_ptr<hrb::form::Program> {
    return std::make_unique<hrb::Seed>(rt, "TX2014", 1, false, hrb::kYear2014, 10);
  });
}
