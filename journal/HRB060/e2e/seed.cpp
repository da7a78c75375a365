// E2E060SEED: a screen of the transfer-slip scenarios only, never part of an installation.  The
// scenarios open it on the company they have just created through the setup menu: it moves the
// company's fiscal year to one that starts mid-month (16 April 2024 to 15 April 2025) and gives
// it a journal of known slips, both postings of each line, through the file layer; then it
// closes itself.
#include <cstdint>
#include <vector>

#include "testing/company/company.h"
#include "common/records/djm.h"
#include "common/records/dmt.h"
#include "runtime/files/keyed_file.h"
#include "runtime/form/module.h"
#include "runtime/form/program.h"
#include "runtime/text/text.h"

namespace hrb {
namespace {

struct Line {
  std::int64_t date;
  int slip, line, sub;
  std::int64_t debit, credit, amount;
  const char* desc1;
  const char* desc2;
};

constexpr std::int64_t kCash = 100000, kBank = 102000, kSales = 501000, kWages = 701000, kCar = 745000,
                       kTax = 127000, kSundry = 999000, kPayable = 301000;

// 1 May: seven lines of one slip.  2 May: nine slip lines (a debit line waiting on the sundry
// account that the next line does not complete, and a line of the sundry account alone).
// 10 May: a sundry pair of one slip, and one across two slips.  20 May: a taxed line on the
// slip's seventh line.  25 and 31 May: a nine-digit and a negative amount.  Outside the month:
// 20 April and 3 June.
const std::vector<Line>& lines() {
  static const std::vector<Line> v = [] {
    std::vector<Line> l;
    l.push_back({20240420, 1, 0, 0, kCash, kSales, 1000, "四月の売上", ""});
    for (int i = 1; i <= 7; ++i) l.push_back({20240501, 2, i, 0, kCash, kSales, 1000 * i, "売上", "五月一日"});
    for (int i = 1; i <= 6; ++i) l.push_back({20240502, 3, i, 0, kWages, kCash, 100 * i, "給料", ""});
    l.push_back({20240502, 3, 7, 0, kWages, kSundry, 700, "賞与", ""});
    l.push_back({20240502, 3, 8, 0, kCar, kCash, 50, "駐車場", ""});
    l.push_back({20240502, 3, 9, 0, kSundry, kBank, 700, "賞与振込", ""});
    l.push_back({20240510, 4, 1, 0, kCar, kSundry, 3000, "修理", ""});
    l.push_back({20240510, 4, 2, 0, kSundry, kPayable, 3000, "修理代未払", ""});
    l.push_back({20240510, 5, 1, 0, kWages, kSundry, 800, "立替", ""});
    l.push_back({20240510, 6, 1, 0, kSundry, kBank, 800, "立替精算", ""});
    for (int i = 1; i <= 6; ++i) l.push_back({20240520, 7, i, 0, kCar, kCash, 10 * i, "燃料", ""});
    l.push_back({20240520, 7, 7, 0, kCar, kCash, 10000, "タイヤ", ""});
    l.push_back({20240520, 7, 7, 1, kTax, kCash, 1000, "", ""});
    l.push_back({20240525, 8, 1, 0, kBank, kSales, 123456789, "大口売上", ""});
    l.push_back({20240531, 9, 1, 0, kWages, kCash, -5000, "戻し", ""});
    l.push_back({20240603, 10, 1, 0, kCash, kSales, 2000, "六月の売上", ""});
    return l;
  }();
  return v;
}

DMT::Rec posting(const Line& l, int side) {
  DMT::Rec p;
  p.initialize();
  p.set(DMT::MT_KIND, side);
  p.set(DMT::MT_SWNO, l.slip);
  p.set(DMT::MT_LNNO, l.line);
  p.set(DMT::MT_LNSUB, l.sub);
  p.set(DMT::MT_SWDT, l.date);
  p.set(DMT::MT_KMCD, side == 0 ? l.debit : l.credit);
  p.set(DMT::MT_TKMC, side == 0 ? l.credit : l.debit);
  p.set(DMT::MT_AMOUNT, l.amount);
  p.set(DMT::MT_DESC1, sj(l.desc1));
  p.set(DMT::MT_DESC2, sj(l.desc2));
  return p;
}

// The fiscal year 16 April 2024 - 15 April 2025: periods 1-12 end on the 15th, 13 is the year's
// last day, 14 its closing day, 15-20 the months after.
void move_fiscal_year() {
  files::KeyedFile jm_file(DJM::decl());
  if (jm_file.open(fixture::path_of("DJM "), files::OpenMode::IO) != files::status::kOk) return;
  DJM::Rec jm;
  jm.set(DJM::JM_KEY, 1);
  if (jm_file.read(jm) == files::status::kOk) {
    jm.set(DJM::JM_KYMD, 20240416);
    std::int64_t y = 2024, m = 5;
    for (int n = 1; n <= 20; ++n) {
      if (n == 13) jm.set(DJM::JM_SYMD.at(n), 20250415);
      else if (n == 14) jm.set(DJM::JM_SYMD.at(n), 20250499);
      else {
        jm.set(DJM::JM_SYMD.at(n), y * 10000 + m * 100 + 15);
        if (++m == 13) m = 1, ++y;
      }
    }
    files::ignore(jm_file.rewrite(jm), "a scenario's seed: the scenario shows what it finds");
  }
  files::ignore(jm_file.close(), "a scenario's seed");
}

class E2E060SEED : public form::Program {
 public:
  explicit E2E060SEED(form::Runtime& rt) : Program(rt, form::FormDef("E2E060SEED", sj("テスト用仕訳"), {0, 0, 200, 100})) {
    on("E2E060SEED-OPENED", [this] {
      move_fiscal_year();
      std::vector<DMT::Rec> mt;
      for (const Line& l : lines())
        for (int side : {0, 1}) mt.push_back(posting(l, side));
      fixture::write_file(DMT::decl(), "DMT ", mt);
      close_myself();
    });
  }
};

}  // namespace
}  // namespace hrb

HRB_MODULE(r) { r.add<hrb::E2E060SEED>("E2E060SEED"); }
