// The print selection HRB450H1 (育成費用計算一覧表印刷選択) of the raising-cost list: processing date,
// the year of the page head, ranges of birth numbers and adult numbers and the months switch (1:
// animals without feed months this year are left out).  印刷開始 reads the dairy-cattle master
// itself and prints HRB450A, 18 animals a page and the grand total after the last (alone on a
// further page when the last is full), then closes; a range with nothing to print says so and
// keeps the screen.  The animals are those the list shows: not sold or transferred before the
// first day of the year.
#include "assets/cattle/cattle_print.h"
#include "assets/HRB450/hrb450a.h"
#include "assets/schedule/schedule.h"
#include "common/era.h"
#include "common/file_ids.h"
#include "common/records/dgks.h"
#include "common/records/rb450_area.h"
#include "common/screen_fit.h"
#include "runtime/decimal/edit.h"
#include "runtime/files/keyed_file.h"
#include "runtime/form/module.h"
#include "runtime/form/program.h"
#include "runtime/platform/clock.h"
#include "runtime/print/print_file.h"
#include "runtime/shared/shared.h"
#include "runtime/text/text.h"

namespace hrb::assets {
namespace {

using namespace form;
using A = RB450_AREA;
using P = HRB450A;

constexpr Row kForm[] = {
    screen("HRB450H1", "育成費用計算一覧表印刷選択", {99, 113, 462, 255}).fit(FitClass::Class0).font("ＭＳ Ｐゴシック", 12),
    fkey("PF12", Key::F12, {340, 190, 80, 25}, "終了　[F12]"),
    fkey("GI-KAISI", Key::F2, {180, 190, 80, 25}, "印刷開始 [F2]"),
    label("LABEL9", {15, 20, 100, 20}, "処理日付（西暦）"),
    label("LABEL12", {15, 80, 95, 20}, "生まれ番号範囲"),
    label("LABEL13", {215, 75, 30, 32}, "から"),
    label("LABEL45", {215, 105, 30, 32}, "から"),
    label("LABEL46", {15, 112, 95, 20}, "成牛番号範囲"),
    field("GI-SYMD", {120, 20, 68, 20}, "99/99/99"),
    field("GI-NEN", {120, 50, 33, 20}, "99"),
    field("GI-STBCD", {120, 80, 40, 20}, "9999"),
    field("GI-STBCDH", {170, 80, 26, 20}, "99"),
    field("GI-EDBCD", {260, 80, 40, 20}, "9999"),
    field("GI-EDBCDH", {310, 80, 26, 20}, "99"),
    field("GI-STACD", {120, 110, 40, 20}, "9999"),
    field("GI-EDACD", {260, 110, 40, 20}, "9999"),
    label("LABEL57", {15, 50, 95, 20}, "年度"),
    label("PRMSG", {215, 30, 142, 42}, "印刷中").hidden(),
    label("LABEL59", {15, 145, 95, 20}, "月数指定"),
    field("GI-TUKIKBN", {120, 145, 20, 20}, "9"),
    label("LABEL60", {164, 158, 260, 20}, "本年度月数が入力されていない分は印字しません"),
    label("LABEL61", {165, 140, 260, 20}, "月数に\"１\"を指定すると、"),
};

constexpr const char* kOrder[] = {"GI-SYMD", "GI-NEN", "GI-STBCD", "GI-STBCDH", "GI-EDBCD",
                                  "GI-EDBCDH", "GI-STACD", "GI-EDACD", "GI-TUKIKBN"};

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
    put_text(page, P::BIRDATE_C, n, calendar_slash_date(born, r.get(DGKS::GKS_BIRNENGOU)[0]));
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
    put_text(page, P::SKKDATE_C, n, calendar_slash_date(moved, r.get(DGKS::GKS_SKKNENGOU)[0]));
  }
  if (moved != 0 || transfer != 0) put_number(page, P::SKKGAK, n, transfer);
  if (sold) {
    put_text(page, P::BIKO2, n,
             "  " + EditPattern::cached("---,---,---,--9").format(Decimal(static_cast<long long>(r.get_int(DGKS::GKS_SALEGAK)))) + " ");
  } else {
    put_number(page, P::KZANGAK, n, r.get_int(DGKS::GKS_KZANGAK));
    if (const std::int64_t acd = r.get_int(DGKS::GKS_ACD); acd != 0) {
      char no[8];
      std::snprintf(no, sizeof no, "%04lld", static_cast<long long>(acd % 10000));
      put_text(page, P::BIKO2, n, " " + sj("成牛") + "NO   " + no + "    ");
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

}  // namespace

class HRB450H1 : public Program {
 public:
  explicit HRB450H1(Runtime& rt) : Program(rt, FormDef(kForm)) {
    on("HRB450H1-START", [] {});
    on("HRB450H1-OPENED", [this] { opened(); });
    on("HRB450H1-CLOSE", [this] {
      if (gks_.is_open()) files::ignore(gks_.close(), "the screen is closing");
    });
    on("PF12-CLICK", [this] { close_myself(); });
    for (int i = 0; i < 9; ++i) {
      const char* next = i + 1 < 9 ? kOrder[i + 1] : "GI-KAISI";
      on(std::string(kOrder[i]) + "-RETURN", [this, next] {
        if (next == std::string_view("GI-KAISI")) button(next).set_focus();
        else field(next).set_focus();
      });
    }
    on("GI-KAISI-CLICK", [this] { print(); });
  }

 private:
  void opened() {
    common::change_reso(*this);
    files::ignore(gks_.open(ids_.fget_prc("DGKS"), files::OpenMode::Input), "nothing to print then");
    const A::Rec& a = shared::record<A>();
    field("GI-SYMD").set_value(Decimal(static_cast<long long>(platform::now().yyyymmdd() % 1000000)));
    // The year is typed in the company's calendar, the processing date in western years: each
    // heading names its calendar.
    const YearDates year = year_dates(a.get_int(A::RB450_KISHUBI_W), a.get_int(A::RB450_KISHUBI), a.get_int(A::RB450_KIMATUBI));
    label("LABEL57").set_caption(sj("年度（") + common::era_name(year.letter) + sj("）"));
    field("GI-NEN").set_value(Decimal(static_cast<long long>(a.get_int(A::RB450_KISHUBI) / 10000 % 100)));
    for (auto [name, v] : {std::pair{"GI-STBCD", 0}, {"GI-STBCDH", 0}, {"GI-EDBCD", 9999}, {"GI-EDBCDH", 99},
                           {"GI-STACD", 0}, {"GI-EDACD", 9999}, {"GI-TUKIKBN", 0}})
      field(name).set_value(v);
    label("PRMSG").set_visible(false);
    field("GI-SYMD").set_focus();
  }

  std::int64_t value(const char* name, std::int64_t modulo) const { return value_of(*this, name, modulo); }

  void print() {
    const A::Rec& a = shared::record<A>();
    const std::int64_t cut_off = a.get_int(A::RB450_KISHUBI_W), months = value("GI-TUKIKBN", 10);
    CattleRange range = range_of(*this, [cut_off, months](const DGKS::Rec& r) {
      const std::int64_t sold = western_of(r, DGKS::GKS_SALEDATE, DGKS::GKS_SALNENGOU);
      const std::int64_t moved = western_of(r, DGKS::GKS_SKKDATE, DGKS::GKS_SKKNENGOU);
      if ((sold != 0 && sold < cut_off) || (moved != 0 && moved < cut_off)) return false;
      return months != 1 || r.get_int(DGKS::GKS_FDTUKI) != 0;
    });
    const AreaFields fields{A::RB450_JCD, A::RB450_JNAME, A::RB450_KISHUBI_W, A::RB450_KISHUBI, A::RB450_KIMATUBI};
    Totals t;
    const std::int64_t ymd = value("GI-SYMD", 1000000), nen = value("GI-NEN", 100);
    const std::int64_t today = platform::now().yyyymmdd();
    const CattlePrint how{P::kId, sj("育成費用計算一覧表を印刷します"), P::kSize, P::kLines,
                          [&](std::string& pg, int n, const DGKS::Rec& r) { animal_line(pg, n, r, t); },
                          [&](std::string& pg, int n) { total_line(pg, n, t); },
                          [&](std::string& pg, int no) { put_cattle_head<P>(pg, no, nen, ymd, a, fields, today); }};
    if (run_cattle_print(*this, gks_, std::move(range), how)) close_myself();
  }

  common::FileIds ids_;
  files::KeyedFile gks_{DGKS::decl()};
};

void register_hrb450h1(ModuleRegistrar& r) { r.add<HRB450H1>("HRB450H1"); }

}  // namespace hrb::assets
