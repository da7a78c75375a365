// The print selection HRB452H1 (乳用牛売却計算明細書印刷選択) of the sale statement: processing date,
// the year of the page head, ranges of birth numbers and adult numbers.  印刷開始 reads the
// dairy-cattle master itself in birth-number order and prints HRB452A, 18 animals a page and the
// total after the last (alone on a further page when the last is full), then closes; a range
// with nothing to print says so and keeps the screen.  The animals are those the statement
// lists: sold on or after the first day of the year.
#include "assets/cattle/cattle_print.h"
#include "assets/HRB452/hrb452a.h"
#include "assets/schedule/schedule.h"
#include "common/file_ids.h"
#include "common/records/dgks.h"
#include "common/records/rb452_area.h"
#include "common/screen_fit.h"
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
using A = RB452_AREA;
using P = HRB452A;

constexpr Row kForm[] = {
    screen("HRB452H1", "乳用牛売却計算明細書印刷選択", {99, 113, 462, 255}).fit(FitClass::Class0).font("ＭＳ Ｐゴシック", 12),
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
};

constexpr const char* kOrder[] = {"GI-SYMD", "GI-NEN", "GI-STBCD", "GI-STBCDH", "GI-EDBCD", "GI-EDBCDH", "GI-STACD", "GI-EDACD"};

// The six totals of the statement.
struct Totals {
  std::int64_t unamortised = 0, compensation = 0, subtotal = 0, price = 0, costs = 0, gain = 0;
};

// "ZZZ9": four characters, leading zeros as spaces.
std::string zzz9(std::int64_t n) {
  char t[8];
  std::snprintf(t, sizeof t, "%4lld", static_cast<long long>(n % 10000));
  return t;
}

// Line n of an animal: its number (the adult number, else birth number and branch), the dates
// (the sale's month and day only), the buyer and the figures of the sale.
void animal_line(std::string& page, int n, const DGKS::Rec& r, Totals& t) {
  const std::int64_t acd = r.get_int(DGKS::GKS_ACD);
  put_text(page, P::NO, n,
           acd != 0 ? zzz9(acd) + "    " : zzz9(r.get_int(DGKS::GKS_BCD)) + "-" + z9(r.get_int(DGKS::GKS_BCDH)) + " ");
  if (const std::int64_t d = r.get_int(DGKS::GKS_BIRDATE); d != 0) {
    put_text(page, P::BIRDATE, n, slash_date(d));
    put_text(page, P::BIRDATE_C, n, calendar_slash_date(d, r.get(DGKS::GKS_BIRNENGOU)[0]));
  }
  if (const std::int64_t ym = r.get_int(DGKS::GKS_SKKDATE2); ym != 0) {
    put_text(page, P::SYOKYM, n, z9(ym / 100 % 100) + "/" + z9(ym % 100));
    put_text(page, P::SYOKYM_C, n, calendar_slash_month(ym, r.get(DGKS::GKS_SKKNENGOU)[0]));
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

}  // namespace

class HRB452H1 : public Program {
 public:
  explicit HRB452H1(Runtime& rt) : Program(rt, FormDef(kForm)) {
    on("HRB452H1-START", [] {});
    on("HRB452H1-OPENED", [this] { opened(); });
    on("HRB452H1-CLOSE", [this] {
      if (gks_.is_open()) files::ignore(gks_.close(), "the screen is closing");
    });
    on("PF12-CLICK", [this] { close_myself(); });
    constexpr int kCount = sizeof kOrder / sizeof kOrder[0];
    for (int i = 0; i < kCount; ++i) {
      const char* next = i + 1 < kCount ? kOrder[i + 1] : nullptr;
      on(std::string(kOrder[i]) + "-RETURN", [this, next] {
        if (next) field(next).set_focus();
        else button("GI-KAISI").set_focus();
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
    const YearDates year = year_dates(a.get_int(A::RB452_KISHUBI_W), a.get_int(A::RB452_KISHUBI), a.get_int(A::RB452_KIMATUBI));
    label("LABEL57").set_caption(sj("年度（") + common::era_name(year.letter) + sj("）"));
    field("GI-NEN").set_value(Decimal(static_cast<long long>(a.get_int(A::RB452_KISHUBI) / 10000 % 100)));
    for (auto [name, v] : {std::pair{"GI-STBCD", 0}, {"GI-STBCDH", 0}, {"GI-EDBCD", 9999}, {"GI-EDBCDH", 99},
                           {"GI-STACD", 0}, {"GI-EDACD", 9999}})
      field(name).set_value(v);
    label("PRMSG").set_visible(false);
    field("GI-SYMD").set_focus();
  }

  std::int64_t value(const char* name, std::int64_t modulo) const { return value_of(*this, name, modulo); }

  void print() {
    const A::Rec& a = shared::record<A>();
    const std::int64_t cut_off = a.get_int(A::RB452_KISHUBI_W);
    CattleRange range = range_of(*this, [cut_off](const DGKS::Rec& r) {
      return r.get_int(DGKS::GKS_SALEDATE) != 0 && western_of(r, DGKS::GKS_SALEDATE, DGKS::GKS_SALNENGOU) >= cut_off;
    });
    const AreaFields fields{A::RB452_JCD, A::RB452_JNAME, A::RB452_KISHUBI_W, A::RB452_KISHUBI, A::RB452_KIMATUBI};
    Totals t;
    const std::int64_t ymd = value("GI-SYMD", 1000000), nen = value("GI-NEN", 100);
    const std::int64_t today = platform::now().yyyymmdd();
    const CattlePrint how{P::kId, sj("売却計算明細書を印刷します"), P::kSize, P::kLines,
                          [&](std::string& pg, int n, const DGKS::Rec& r) { animal_line(pg, n, r, t); },
                          [&](std::string& pg, int n) { total_line(pg, n, t); },
                          [&](std::string& pg, int no) { put_cattle_head<P>(pg, no, nen, ymd, a, fields, today); }};
    if (run_cattle_print(*this, gks_, std::move(range), how)) close_myself();
  }

  common::FileIds ids_;
  files::KeyedFile gks_{DGKS::decl()};
};

void register_hrb452h1(ModuleRegistrar& r) { r.add<HRB452H1>("HRB452H1"); }

}  // namespace hrb::assets
