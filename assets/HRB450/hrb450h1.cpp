// The print selection HRB450H1 (育成費用計算一覧表印刷選択) of the raising-cost list, on the dairy
// lists' print selection (assets/cattle/cattle_print.h) with its settings: after the ranges the
// months switch (1: animals without feed months this year are left out); the animals those the
// list shows, not sold or transferred before the first day of the year; HRB450A's lines, 18 a
// page, and the grand total.
#include "assets/cattle/cattle_print.h"
#include "assets/HRB450/hrb450a.h"
#include "assets/schedule/schedule.h"
#include "common/era.h"
#include "common/records/dgks.h"
#include "common/records/rb450_area.h"
#include "runtime/form/module.h"
#include "runtime/shared/shared.h"
#include "runtime/text/text.h"

namespace hrb::assets {
namespace {

using namespace form;
using A = RB450_AREA;
using P = HRB450A;

constexpr Row kScreen =
    screen("HRB450H1", "育成費用計算一覧表印刷選択", {99, 113, 462, 255}).fit(FitClass::Class0).font("ＭＳ Ｐゴシック", 12);
// The months switch after the ranges.
constexpr Row kOwn[] = {
    label("LABEL59", {15, 145, 95, 20}, "月数指定"),
    field("GI-TUKIKBN", {120, 145, 20, 20}, "9"),
    label("LABEL60", {164, 158, 260, 20}, "本年度月数が入力されていない分は印字しません"),
    label("LABEL61", {165, 140, 260, 20}, "月数に\"１\"を指定すると、"),
};
constexpr const char* kOwnOrder[] = {"GI-TUKIKBN"};
constexpr std::pair<const char*, int> kOwnValues[] = {{"GI-TUKIKBN", 0}};

// The six grand totals.
struct Totals {
  std::int64_t birth = 0, carried_in = 0, feed = 0, subtotal = 0, transfer = 0, carried = 0;
};

void animal_line(std::string& page, int n, const DGKS::Rec& r, Totals& t) {
  put_number(page, P::BCD, n, r.get_int(DGKS::GKS_BCD));
  put_text(page, P::DASH, n, "- ");
  put_number(page, P::BCDH, n, r.get_int(DGKS::GKS_BCDH));
  const std::int64_t monthly = r.get_int(DGKS::GKS_FDMGAK), months = r.get_int(DGKS::GKS_FDTUKI);
  if (monthly != 0 || months != 0) {
    put_number(page, P::FDMGAK, n, monthly % 1000000);
    put_text(page, P::KAKERU, n, sj("×") + " ");
    put_number(page, P::FDTUKI, n, months);
  }
  const std::int64_t estimate = monthly * months;
  const bool sold = r.get_int(DGKS::GKS_SALEDATE) != 0;
  if (sold) {
    const std::int64_t d = r.get_int(DGKS::GKS_SALEDATE);
    put_text(page, P::BIKO1, n, " " + z9(d / 100 % 100) + "/" + z9(d % 100) + " " + std::string(r.get(DGKS::GKS_SALENAME)));
  }
  put_text(page, P::NAME, n, r.get(DGKS::GKS_NAME).substr(0, 20));
  if (const std::int64_t born = r.get_int(DGKS::GKS_BIRDATE); born != 0) {
    put_text(page, P::BIRDATE, n, slash_date(born));
    put_text(page, P::BIRDATE_C, n, common::calendar_slash_date(born, r.get(DGKS::GKS_BIRNENGOU)[0]));
  }
  put_text(page, P::MTNAME, n, std::string(r.get(DGKS::GKS_MTNAME)) + " ");
  const std::int64_t birth = r.get_int(DGKS::GKS_BIRGAK), carried_in = r.get_int(DGKS::GKS_ZZANGAK);
  const std::int64_t subtotal = birth + estimate + carried_in;
  put_number(page, P::BIRGAK, n, birth);
  put_number(page, P::ZZANGAK, n, carried_in);
  put_number(page, P::MITUMORI, n, estimate);
  put_number(page, P::SYOKEI, n, subtotal);
  const std::int64_t moved = r.get_int(DGKS::GKS_SKKDATE), transfer = r.get_int(DGKS::GKS_SKKGAK);
  if (moved != 0) {
    put_text(page, P::SKKDATE, n, slash_date(moved));
    put_text(page, P::SKKDATE_C, n, common::calendar_slash_date(moved, r.get(DGKS::GKS_SKKNENGOU)[0]));
  }
  if (moved != 0 || transfer != 0) put_number(page, P::SKKGAK, n, transfer);
  if (sold) {
    put_text(page, P::BIKO2, n, "  " + edited("---,---,---,--9", r.get_int(DGKS::GKS_SALEGAK)) + " ");
  } else {
    put_number(page, P::KZANGAK, n, r.get_int(DGKS::GKS_KZANGAK));
    if (const std::int64_t acd = r.get_int(DGKS::GKS_ACD); acd != 0) {
      put_text(page, P::BIKO2, n, " " + sj("成牛") + "NO   " + edited("9999", acd) + "    ");
    }
    t.carried += r.get_int(DGKS::GKS_KZANGAK);
  }
  t.birth += birth;
  t.carried_in += carried_in;
  t.feed += estimate;
  t.subtotal += subtotal;
  t.transfer += transfer;
}

void total_line(std::string& page, int n, const Totals& t) {
  put_text(page, P::NAME, n, sj("＊　総　合　計　＊") + "  ");
  put_number(page, P::BIRGAK, n, t.birth);
  put_number(page, P::ZZANGAK, n, t.carried_in);
  put_number(page, P::MITUMORI, n, t.feed);
  put_number(page, P::SYOKEI, n, t.subtotal);
  put_number(page, P::SKKGAK, n, t.transfer);
  put_number(page, P::KZANGAK, n, t.carried);
}

// The animals the list shows: not sold or transferred before the first day of the year; with the
// months switch 1, only those with feed months this year.
CattleRule rule(const Program& p, std::int64_t cut_off) {
  const std::int64_t months = value_of(p, "GI-TUKIKBN", 10);
  return [cut_off, months](const DGKS::Rec& r) {
    const std::int64_t sold = western_of(r, DGKS::GKS_SALEDATE, DGKS::GKS_SALNENGOU);
    const std::int64_t moved = western_of(r, DGKS::GKS_SKKDATE, DGKS::GKS_SKKNENGOU);
    if ((sold != 0 && sold < cut_off) || (moved != 0 && moved < cut_off)) return false;
    return months != 1 || r.get_int(DGKS::GKS_FDTUKI) != 0;
  };
}

constexpr PrintSettings kSettings{
    .screen = kScreen,
    .own = kOwn,
    .own_order = kOwnOrder,
    .own_values = kOwnValues,
    .form = P::kId,
    .title = "育成費用計算一覧表を印刷します",
    .page_size = P::kSize,
    .lines = P::kLines,
    .head = HeadFields::of<P>(),
    .area = [] {
      return list_area(shared::record<A>(), {A::RB450_JCD, A::RB450_JNAME, A::RB450_KISHUBI_W, A::RB450_KISHUBI, A::RB450_KIMATUBI});
    },
    .rule = rule,
    .page_lines = [] { return page_lines<Totals>(animal_line, total_line); },
};

}  // namespace

void register_hrb450h1(ModuleRegistrar& r) { register_print_selection(r, kSettings); }

}  // namespace hrb::assets
