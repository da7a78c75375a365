// LDSEED: the seed screen of the ledger scenarios, never part of an installation.  Opened on the
// company the scenario has just created from the models, it gives 現金 an opening balance,
// splits 普通預金 into two sub-accounts and posts a small journal through the posting rules, so
// that the account totals are the sums of the postings.  Then it closes itself.
//
//   slip  date       debit   credit  amount
//   1     2024-01-05 現金    売上    30,000
//   2     2024-01-10 旅費    現金     2,000
//   3     2024-01-31 現金    売上     5,000   (the closing date of period 1)
//   4     2024-02-05 現金    売上    10,000
//   5     2024-02-12 旅費    現金     1,500   MT-SEQN 1
//   6     2024-02-12 現金    売上     4,000   MT-SEQN 2
//   7     2024-02-15 現金    売上     3,000
//   8     2024-02-20 旅費    現金       700
//   9     2024-02-28 現金    売上     6,000
//   10    2024-02-29 旅費    現金       300   (the closing date of period 2)
//   11-30 2024-03-01 ... 03-20, one a day: 現金 / 売上, 100 yen times the day
//   31    2024-04-10 Ａ銀行  現金    20,000
//   32    2024-03-15 Ｂ銀行  売上     2,500
//   33    2024-12-99 旅費    現金       900   (the closing-adjustment date)
//   34    2025-01-10 現金    売上     1,200   (after the year end)
#include <cstdint>
#include <string>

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

constexpr std::int64_t kCash = 100000, kBank = 103000, kSales = 501000, kTravel = 734000;

void fill() {
  common::FileIds ids;
  files::KeyedFile jm_file(DJM::decl()), km(DKM::decl()), mt(DMT::decl());
  files::ignore(jm_file.open(ids.fget_prc("DJM "), files::OpenMode::Input), "a seed");
  DJM::Rec jm;
  jm.set(DJM::JM_KEY, 1);
  files::ignore(jm_file.read(jm), "a seed");
  files::ignore(km.open(ids.fget_prc("DKM "), files::OpenMode::IO), "a seed");
  files::ignore(mt.open(ids.fget_prc("DMT "), files::OpenMode::IO), "a seed");

  DKM::Rec cash;
  cash.set(DKM::KM_KMCD, kCash);
  files::ignore(km.read(cash), "a seed");
  cash.set(DKM::KM_KSZR, 100000);
  files::ignore(km.rewrite(cash), "a seed");

  DKM::Rec bank;
  bank.set(DKM::KM_KMCD, kBank);
  files::ignore(km.read(bank), "a seed");
  bank.set(DKM::KM_HJKB, 1);
  files::ignore(km.rewrite(bank), "a seed");
  const char* names[2] = {"Ａ銀行", "Ｂ銀行"};
  for (int s = 1; s <= 2; ++s) {
    DKM::Rec sub = bank;
    sub.set(DKM::KM_HJCD, s);
    sub.set(DKM::KM_HJKB, 2);
    sub.set(DKM::KM_NAM, sj(names[s - 1]));
    sub.set(DKM::KM_RNAM, sj(names[s - 1]));
    files::ignore(km.write(sub), "a seed");
  }

  journal::AccountTotals totals(km, jm);
  int slip = 0;
  auto line = [&](std::int64_t date, std::int64_t dr, std::int64_t cr, long long amount, int seq,
                  const char* text) {
    ++slip;
    for (int side = 0; side <= 1; ++side) {
      DMT::Rec p;
      p.initialize();
      p.set(DMT::MT_KMCD, side ? cr : dr);
      p.set(DMT::MT_TKMC, side ? dr : cr);
      p.set(DMT::MT_SWDT, date);
      p.set(DMT::MT_KIND, side);
      p.set(DMT::MT_SWNO, slip);
      p.set(DMT::MT_SEQN, seq);
      p.set(DMT::MT_AMOUNT, amount);
      p.set(DMT::MT_ZKBN, 990);
      const journal::Description d = journal::split_description(sj(text));
      p.set(DMT::MT_DESC1, d.first);
      p.set(DMT::MT_DESC2, d.second);
      p.set(DMT::MT_YKFLG, journal::next_year_mark(date, jm));
      (void)journal::post(mt, totals, p);
    }
  };
  line(20240105, kCash, kSales, 30000, 0, "売上　１月");
  line(20240110, kTravel, kCash, 2000, 0, "電車代");
  line(20240131, kCash, kSales, 5000, 0, "月末売上");
  line(20240205, kCash, kSales, 10000, 0, "売上　２月");
  line(20240212, kTravel, kCash, 1500, 1, "タクシー代");
  line(20240212, kCash, kSales, 4000, 2, "店頭売上");
  line(20240215, kCash, kSales, 3000, 0, "売上");
  line(20240220, kTravel, kCash, 700, 0, "バス代");
  line(20240228, kCash, kSales, 6000, 0, "売上");
  line(20240229, kTravel, kCash, 300, 0, "月末精算");
  for (int day = 1; day <= 20; ++day)
    line(20240300 + day, kCash, kSales, 100LL * day, 0, ("日計　" + std::to_string(day)).c_str());
  line(20240410, kBank + 1, kCash, 20000, 0, "預入");
  line(20240315, kBank + 2, kSales, 2500, 0, "振込入金");
  line(20241299, kTravel, kCash, 900, 0, "決算整理");
  line(20250110, kCash, kSales, 1200, 0, "翌期売上");
  files::ignore(mt.close(), "a seed");
  files::ignore(km.close(), "a seed");
  files::ignore(jm_file.close(), "a seed");
}

class LDSEED : public form::Program {
 public:
  explicit LDSEED(form::Runtime& rt) : Program(rt, form::FormDef("LDSEED", sj("元帳の仕訳"), {0, 0, 200, 100})) {
    on("LDSEED-OPENED", [this] {
      fill();
      close_myself();
    });
  }
};

}  // namespace
}  // namespace hrb

HRB_MODULE(r) { r.add<hrb::LDSEED>("LDSEED"); }
