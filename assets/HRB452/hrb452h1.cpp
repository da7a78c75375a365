// The print selection HRB452H1 (乳用牛売却計算明細書印刷選択) of the sale statement, on the dairy
// lists' print selection (assets/cattle/cattle_print.h) with its settings: the animals those the
// statement lists, sold on or after the first day of the year; HRB452A's lines, 18 a page, and
// the total.
#include "assets/cattle/cattle_print.h"
#include "assets/HRB452/hrb452a.h"
#include "assets/schedule/schedule.h"
#include "common/era.h"
#include "common/records/dgks.h"
#include "common/records/rb452_area.h"
#include "runtime/form/module.h"
#include "runtime/shared/shared.h"
#include "runtime/text/text.h"

namespace hrb::assets {
namespace {

using namespace form;
using A = RB452_AREA;
using P = HRB452A;

constexpr Row kScreen =
    screen("HRB452H1", "乳用牛売却計算明細書印刷選択", {99, 113, 462, 255}).fit(FitClass::Class0).font("ＭＳ Ｐゴシック", 12);

// The six totals of the statement.
struct Totals {
  std::int64_t unamortised = 0, compensation = 0, subtotal = 0, price = 0, costs = 0, gain = 0;
};

// Line n of an animal: its number (the adult number, else birth number and branch), the dates
// (the sale's month and day only), the buyer and the figures of the sale.
void animal_line(std::string& page, int n, const DGKS::Rec& r, Totals& t) {
  const std::int64_t acd = r.get_int(DGKS::GKS_ACD);
  put_text(page, P::NO, n,
           acd != 0 ? edited("ZZZ9", acd) + "    " : edited("ZZZ9", r.get_int(DGKS::GKS_BCD)) + "-" + z9(r.get_int(DGKS::GKS_BCDH)) + " ");
  if (const std::int64_t d = r.get_int(DGKS::GKS_BIRDATE); d != 0) {
    put_text(page, P::BIRDATE, n, slash_date(d));
    put_text(page, P::BIRDATE_C, n, common::calendar_slash_date(d, r.get(DGKS::GKS_BIRNENGOU)[0]));
  }
  if (const std::int64_t ym = r.get_int(DGKS::GKS_SKKDATE2); ym != 0) {
    put_text(page, P::SYOKYM, n, z9(ym / 100 % 100) + "/" + z9(ym % 100));
    put_text(page, P::SYOKYM_C, n, common::calendar_slash_month(ym, r.get(DGKS::GKS_SKKNENGOU)[0]));
  }
  if (const std::int64_t d = r.get_int(DGKS::GKS_SALEDATE); d != 0)
    put_text(page, P::SALEDATE, n, z9(d / 100 % 100) + "/" + z9(d % 100) + "   ");
  put_text(page, P::SALENAME, n, r.get(DGKS::GKS_SALENAME));
  const std::int64_t unamortised = r.get_int(DGKS::GKS_SKKZAN), compensation = r.get_int(DGKS::GKS_ATHGAK);
  const std::int64_t subtotal = unamortised - compensation;
  const std::int64_t price = r.get_int(DGKS::GKS_SALEGAK), costs = r.get_int(DGKS::GKS_HIYOGAK);
  const std::int64_t gain = r.get_int(DGKS::GKS_BSONEKI);
  put_number(page, P::SYOKZAN, n, unamortised);
  put_number(page, P::HOSYOGAK, n, compensation);
  put_number(page, P::SYOKEI, n, subtotal);
  put_number(page, P::SALEGAK, n, price);
  put_number(page, P::ATHGAK, n, costs);
  put_number(page, P::BSONEKI, n, gain);
  t.unamortised += unamortised;
  t.compensation += compensation;
  t.subtotal += subtotal;
  t.price += price;
  t.costs += costs;
  t.gain += gain;
}

void total_line(std::string& page, int n, const Totals& t) {
  put_text(page, P::NO, n, sj("合　計") + "  ");
  put_number(page, P::SYOKZAN, n, t.unamortised);
  put_number(page, P::HOSYOGAK, n, t.compensation);
  put_number(page, P::SYOKEI, n, t.subtotal);
  put_number(page, P::SALEGAK, n, t.price);
  put_number(page, P::ATHGAK, n, t.costs);
  put_number(page, P::BSONEKI, n, t.gain);
}

// The animals the statement lists: sold on or after the first day of the year.
CattleRule rule(const Program&, std::int64_t cut_off) {
  return [cut_off](const DGKS::Rec& r) {
    return r.get_int(DGKS::GKS_SALEDATE) != 0 && western_of(r, DGKS::GKS_SALEDATE, DGKS::GKS_SALNENGOU) >= cut_off;
  };
}

constexpr PrintSettings kSettings{
    .screen = kScreen,
    .own = {},
    .own_order = {},
    .own_values = {},
    .form = P::kId,
    .title = "売却計算明細書を印刷します",
    .page_size = P::kSize,
    .lines = P::kLines,
    .head = HeadFields::of<P>(),
    .area = [] {
      return list_area(shared::record<A>(), {A::RB452_JCD, A::RB452_JNAME, A::RB452_KISHUBI_W, A::RB452_KISHUBI, A::RB452_KIMATUBI});
    },
    .rule = rule,
    .page_lines = [] { return page_lines<Totals>(animal_line, total_line); },
};

}  // namespace

void register_hrb452h1(ModuleRegistrar& r) { register_print_selection(r, kSettings); }

}  // namespace hrb::assets
