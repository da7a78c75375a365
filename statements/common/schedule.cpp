#include "statements/common/schedule.h"

#include <cstring>

#include "assets/common/register.h"
#include "common/era.h"
#include "common/failure_text.h"
#include "runtime/text/text.h"
#include "statements/common/amounts.h"
#include "runtime/decimal/edit.h"

namespace hrb::statements {
namespace {

template <class L>
const typename L::Rec& empty_record() {
  static const typename L::Rec r = L::initialize();
  return r;
}

// Sets the schedule's columns of `row` to their empty values.
template <class L>
void clear_row(files::Record<L>& ka, int row) {
  const std::uint32_t off = L::KA_G_GENKANM.at(row).off;
  std::memcpy(ka.data() + off, empty_record<L>().data() + off, L::KA_G_GENKANM.stride);
}

// The farm schedule takes an asset without a business share as wholly used in the business; the
// general one shows the share as the register holds it.
template <class L>
constexpr bool kZeroShareIsWhole = false;
template <>
constexpr bool kZeroShareIsWhole<DKA170> = true;

bool is_era_letter(char c) { return common::era_offset(c).has_value(); }

// The acquisition year the schedule shows: an era year.  An era date (00YYMMDD) gives its own
// year; a western date the year of the era it falls in.
int acquisition_year(std::int32_t date, char letter) {
  const int year = date / 10000;
  if (is_era_letter(letter) || year < 1000) return year % 100;
  const common::Era* era = common::era_of_date(date);
  return era ? (year - era->offset) % 100 : year % 100;
}

// The basis of a straight-line asset: 9/10 of the cost, the whole cost when acquired on or after
// 2007-04-01 (by the date as entered: 平成 dates after 00190400, western dates after 20070400).
std::int64_t straight_line_basis(std::int64_t cost, std::int32_t date, char letter) {
  const bool full = letter == 'R' || (letter == 'H' && date > 190400) ||
                    (letter == common::kWesternLetter && date > 20070400);
  return full ? cost : cost * 9 / 10;
}

std::string asset_key(const DKS::Rec& r) {
  return edited("999", r.get_int(DKS::KS_CODE)) + "-" + edited("9999", r.get_int(DKS::KS_CODENO));
}

}  // namespace

std::string schedule_full_title() { return sj("固定資産の集計"); }
std::string schedule_full_question() { return sj("固定資産が表に入り切りません、途中までの集計結果を消去しますか？"); }

std::string ScheduleNotice::message() const {
  switch (kind) {
    case Kind::None: return {};
    case Kind::TooWide:
      return sj("減価償却の" + std::to_string(row) + "行目（固定資産 " + asset + "）の金額が桁数を超えています");
    case Kind::ReadFailed:
      return common::call_failure_text({.what = common::label_of("DKS "), .file = path, .status = status, .step = step});
  }
  return {};
}

template <class L>
bool fill_schedule_row(files::Record<L>& ka, int row, const DKS::Rec& a) {
  const std::int32_t date = static_cast<std::int32_t>(a.get_int(DKS::KS_SYUTOKUBI));
  const char letter = a.get(DKS::KS_NENGOKB)[0];
  const std::int64_t cost = a.get_int(DKS::KS_SYUTOKUGK);
  const std::int64_t start_value = a.get_int(DKS::KS_ZTYOBOGK);
  const std::int64_t year_total = a.get_int(DKS::KS_TOUKIGK);
  const bool declining = a.get_int(DKS::KS_SYOKYAKUKB) == 0;
  const std::int64_t basis = declining ? start_value : straight_line_basis(cost, date, letter);
  std::int64_t share = a.get_int(DKS::KS_JIGYOWARI);
  if (kZeroShareIsWhole<L> && share == 0) share = 100;
  std::int64_t remaining = start_value - year_total;
  const std::int64_t ordinary = remaining == 1 ? year_total : a.get_int(DKS::KS_FUTUUGK);
  if (a.get_int(DKS::KS_JOKYOBI) != 0) remaining = 0;
  const Decimal rate = DKS::syorit(a);

  files::Record<L> out = ka;
  clear_row(out, row);
  const auto store = [&](const files::Packed& f, std::int64_t v) { return store_amount(out, f.at(row), v); };
  if (!store(L::KA_G_SYUTOKUGAK, cost) || !store(L::KA_G_KISOGAK, basis) || !store(L::KA_G_HUTU, ordinary) ||
      !store(L::KA_G_WARI, a.get_int(DKS::KS_TOKUBEGK) + a.get_int(DKS::KS_WARIMAGK)) ||
      !store(L::KA_G_GOKEI, year_total) || !store(L::KA_G_WARIA, share) ||
      !store(L::KA_G_KEIHI, year_total * share / 100) || !store(L::KA_G_ZANDAKA, remaining))
    return false;
  if (rate < Decimal(0) || rate.scaled(3) > field_limit(L::KA_G_SYORIT.digits)) return false;
  out.set(L::KA_G_SYORIT.at(row), rate);
  out.set(L::KA_G_GENKANM.at(row), a.get(DKS::KS_KOUZOU));   // cut on a character
  out.set(L::KA_G_SYUTOKUYY.at(row), std::int64_t{acquisition_year(date, letter)});
  out.set(L::KA_G_SYUTOKUMM.at(row), std::int64_t{date / 100 % 100});
  out.set(L::KA_G_HOHO.at(row), sj(declining ? "定率" : "定額"));
  out.set(L::KA_G_TAIYO.at(row), a.get_int(DKS::KS_TAIYONEN));
  out.set(L::KA_G_SYOKIKAN.at(row), a.get_int(DKS::KS_SYOKIKAN));
  ka = out;
  return true;
}

template <class L>
ScheduleNotice copy_register_to_schedule(files::Record<L>& ka, std::string_view dks_path,
                                         const std::function<bool()>& empty_on_overflow) {
  files::KeyedFile ks(DKS::decl());
  if (dks_path.empty()) return {};
  if (const files::FileStatus opened = ks.open(dks_path, files::OpenMode::Input); !opened.ok()) {
    if (opened == files::status::kMissing) return {};
    return {ScheduleNotice::Kind::ReadFailed, 0, {}, opened, files::FailedCall::Kind::Open, std::string(dks_path)};
  }
  files::Record<L> out = ka;
  for (int row = 1; row <= L::kScheduleRows; ++row) clear_row(out, row);
  ScheduleNotice notice;
  int assets = 0;
  bool asked = false;
  const files::FileStatus st = assets::read_register(ks, [&](const DKS::Rec& a) {
    if (notice.kind != ScheduleNotice::Kind::None || asked) return;
    if (++assets > kScheduleAssets) {
      asked = true;
      if (empty_on_overflow())
        for (int row = 1; row <= L::kScheduleRows; ++row) clear_row(out, row);
      return;
    }
    if (!fill_schedule_row(out, assets, a)) {
      notice.kind = ScheduleNotice::Kind::TooWide;
      notice.row = assets;
      notice.asset = asset_key(a);
    }
  });
  files::ignore(ks.close(), "opened for input: nothing to commit");
  if (notice.kind != ScheduleNotice::Kind::None) return notice;
  if (!st.ok() && !asked) return {ScheduleNotice::Kind::ReadFailed, 0, {}, st, files::FailedCall::Kind::Read, std::string(dks_path)};
  ka = out;
  return {};
}

template <class L>
bool schedule_entry_used(const files::Record<L>& ka, int row) {
  const std::uint32_t off = L::KA_G_GENKANM.at(row).off;
  return std::memcmp(ka.data() + off, empty_record<L>().data() + off, L::KA_G_GENKANM.stride) != 0;
}

template <class L>
ScheduleEntries schedule_entries(const files::Record<L>& ka, int printed) {
  ScheduleEntries e;
  for (int row = 1; row <= L::kScheduleRows; ++row) {
    if (!schedule_entry_used(ka, row)) continue;
    ++e.count;
    if (static_cast<int>(e.listed.size()) < printed) e.listed.push_back(row);
  }
  if (e.count > printed) e.listed.clear();
  return e;
}

// The three schedules there are.
#define HRB_SCHEDULE_OF(L)                                                                                  \
  template bool fill_schedule_row<L>(files::Record<L>&, int, const DKS::Rec&);                              \
  template ScheduleNotice copy_register_to_schedule<L>(files::Record<L>&, std::string_view,                 \
                                                       const std::function<bool()>&);                       \
  template bool schedule_entry_used<L>(const files::Record<L>&, int);                                       \
  template ScheduleEntries schedule_entries<L>(const files::Record<L>&, int)
HRB_SCHEDULE_OF(DKA);
HRB_SCHEDULE_OF(DKA170);
HRB_SCHEDULE_OF(DKA160);
#undef HRB_SCHEDULE_OF

}  // namespace hrb::statements
