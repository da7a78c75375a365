// The depreciation engine: every figure of a fixed asset's year, computed from the asset's
// figures as the asset card holds them.  Pure functions: nothing here reads a screen or writes a
// record; the rates come through RateTables.  A computation that cannot give a figure returns a
// refusal with its reason (and the message the card shows for it).
//
// Amounts are whole yen; a division truncates toward zero, nothing is rounded.  Rates are whole
// thousandths (0.250 is 250), the guarantee rate whole hundred-thousandths, percentages whole
// per cent.
//
//   auto rates = assets::lookup_rates(tables, {'H', 190401, 10, assets::kDeclining});
//   if (!rates) show(rates.message());
//   assets::Asset a{...};                     // cost, book value, method, rates, months ...
//   assets::Year y = assets::compute_year(a);  // ordinary depreciation to carry-over
//
// The depreciation limit: a fixed-asset table's limit rate (KT-SYOGEN, 95 in the model) is the
// per cent of the cost that may be depreciated under the rules before April 2007; the book value
// is kept at cost x (100 - limit rate) / 100 until it has come down to it, then the five-year
// rule takes it to 1 yen (its floor there is 1 % of the cost, the last year settling the rest).
// Under the rules from April 2007 and for the free method the floor is 1 yen.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "assets/engine/rate_tables.h"
#include "common/records/djm.h"

namespace hrb::assets {

using Yen = std::int64_t;

// Depreciation methods, the digit of KS-SYOKYAKUKB.
inline constexpr int kDeclining = 0;  // 定率法
inline constexpr int kStraight = 1;   // 定額法
inline constexpr int kFree = 2;       // 任意償却

enum class Rules { Old = 0, New = 1 };  // acquired before April 2007 / from April 2007
inline constexpr int kRuleChangeYm = 200704;
// The per cent of the cost the law lets be depreciated under the rules before April 2007.
inline constexpr int kStatutoryLimit = 95;

enum class Reason {
  BadLife,              // life below 2, or no rate row for it
  NoRateSet,            // no set of the new-rate table applies in the acquisition month
  BadAcquisitionDate,   // the acquisition date lies in no period of the fiscal year
  BadDisposalDate,      // outside the fiscal year, or before the acquisition
  BadMonths,            // a month count above 12
  AccumulatedAboveCost, // an accumulated depreciation to the previous year end above the cost
  AccumulatedInYear,    // an accumulated depreciation for an asset acquired within the year
  RatesUnread,          // a rate table could not be read (RatesUnread below): no figure is known
};
// The message the screens show for a reason (CP932); none for RatesUnread, which the screens
// tell as the read failure it is (its file and status).
std::string message(Reason r);

// A rate table a lookup could not read: its file id ("SKR " or "SKRS") and the read's status.
struct RatesUnread {
  const char* fid = "";
  files::FileStatus status;
};

// A refusal as it is carried from one result into another's (Result::refusal): its reason, and
// the read that failed for RatesUnread.
struct Refusal {
  Reason reason;
  RatesUnread unread;
};

template <class T>
class Result {
 public:
  Result(T v) : v_(std::move(v)) {}
  Result(Reason r) : v_(r) {}
  Result(RatesUnread u) : v_(u) {}
  Result(const Refusal& r) {
    if (r.reason == Reason::RatesUnread) v_ = r.unread;
    else v_ = r.reason;
  }
  explicit operator bool() const { return std::holds_alternative<T>(v_); }
  const T& operator*() const { return std::get<T>(v_); }
  const T* operator->() const { return &std::get<T>(v_); }
  Reason reason() const { return unread() ? Reason::RatesUnread : std::get<Reason>(v_); }
  // The read that failed, for a refusal of Reason::RatesUnread; null otherwise.
  const RatesUnread* unread() const { return std::get_if<RatesUnread>(&v_); }
  std::string message() const { return assets::message(reason()); }
  // The refusal, to be returned as another result's: `if (!rates) return rates.refusal();`.
  Refusal refusal() const { return {reason(), unread() ? *unread() : RatesUnread{}}; }

 private:
  std::variant<T, Reason, RatesUnread> v_;
};

// ---- Rates -------------------------------------------------------------------------------

struct RateQuery {
  char era_letter = '@';        // letter of the date's era (KS-NENGOKB); '@' or any other: western
  std::int32_t date = 0;        // YYYYMMDD, the year in that era
  int life = 0;
  int method = kDeclining;
};

struct Rates {
  Rules rules = Rules::Old;
  std::int32_t western_date = 0;
  int set_ym = 0;       // the new-rate set used; 0 for the old table
  int rate = 0;         // the method's rate; 0 for the free method
  int revised = 0;      // declining balance under the new rules only, else 0
  int guarantee = 0;    // declining balance under the new rules only, else 0
};

// The rules and rates of an asset.  Refused: life below 2 or no row for it (BadLife), no set
// in force at the acquisition month (NoRateSet), a table that could not be read (RatesUnread).  The newest set in force is used; a set that
// lacks the life refuses it rather than falling back on an older set.
Result<Rates> lookup_rates(const RateTables& t, const RateQuery& q);

// The rules of a western acquisition date.
Rules rules_of(std::int32_t western_date);

// ---- Revised acquisition amount ----------------------------------------------------------

struct Revision {
  Yen guarantee_amount = 0;   // 償却保証額: cost x guarantee rate
  Yen revised_acquisition = 0;  // 改定取得価額
};
// The first book value, from the previous year-end book value on, whose declining-balance
// amount is below the guarantee amount.  Nothing when the guarantee rate or the guarantee
// amount is 0 (no switch to the revised rate ever happens then).
std::optional<Revision> revised_acquisition(Yen cost, Yen prev_book, int rate, int guarantee_rate);

// ---- The fiscal year ----------------------------------------------------------------------

struct FiscalYear {
  std::int32_t first_day = 0;       // western
  std::int32_t ends[20] = {};       // last day of each period, western; day 99 for entry 14
  std::int32_t last_day() const { return ends[11]; }
  std::int32_t disposal_bound() const { return ends[12]; }
  bool holds(std::int32_t date) const { return date >= first_day && date <= last_day(); }
};
// The company master's fiscal dates in western years (they are era years when JM-RKBN is 1).
FiscalYear fiscal_year(const DJM::Rec& jm);
// The calendar the company master keeps its fiscal dates in, as a date's era letter: the era of
// its year difference JM-NENDIF when it keeps era years, else '@' (western years).
char company_calendar(const DJM::Rec& jm);

// Whether an asset was acquired within the fiscal year: its stored acquisition date (KS-SYUTOKUBI)
// read in the era of its letter (KS-NENGOKB; any other letter: western).  The one test of
// "bought this year" for the card, the closing journal and the schedules.
bool acquired_in_year(const FiscalYear& fy, std::int32_t stored_date, char era_letter);

// The months of the fiscal year are counted by the calendar from its first day (a year from
// 21 January has its months from the 21st to the 20th; one from the 1st the calendar months),
// whatever day the periods close on, and a part month counts whole: the one count of the card,
// the cattle transfer and sale, the schedules and the benches.
//
// Depreciation months of an asset acquired within the year: from the month of the year that holds
// the acquisition day to the year's last, both counted, at most 12 (a year from 21 January 2024:
// bought 21 June, 7; bought 25 December, 1).  Refused (BadAcquisitionDate) for a date outside the
// year's first to last day.
Result<int> acquisition_months(const FiscalYear& fy, std::int32_t western_acquisition);

// Months up to a disposal: from the month of the year that holds the later of the acquisition
// day and the year's first day to the one that holds the disposal day, both counted, at most 12
// (a year from 21 January 2024: an older asset disposed of on 5 March, 2).  Refused
// (BadDisposalDate) for a disposal date outside the year's first day to its disposal bound, or
// before the acquisition.
Result<int> disposal_months(const FiscalYear& fy, std::int32_t western_acquisition, std::int32_t western_disposal);

// Depreciation months as typed on the card: 0 to 12, anything else refused (BadMonths).
Result<int> typed_months(Yen months);

// ---- The asset and its year ----------------------------------------------------------------

struct Asset {
  Rules rules = Rules::Old;
  int method = kDeclining;
  Yen cost = 0;              // 取得価額
  Yen prev_book = 0;         // 前期末帳簿価額
  Yen residual = 0;          // 残存価額 (old rules)
  int limit_rate = kStatutoryLimit;  // 償却限度率 of the asset's kind, per cent; 0: none recorded (95)
  int rate = 0;              // 償却率
  int revised_rate = 0;      // 改定償却率
  int guarantee_rate = 0;    // 保証率
  Yen revised_amount = 0;    // 改定取得価額 x 改定償却率 once found (KS-KAITEIKAGAK), else 0
  int months = 12;           // 償却期間（月数）
  Yen carried_in = 0;        // 前期からの繰越未償却
  Yen special = 0;           // 特別償却額
  Yen extra = 0;             // 割増償却額
  int business_ratio = 100;  // 事業専用割合
  // The asset's history, for the revised acquisition amount of an asset typed in late in its
  // revised phase: its acquisition date and the first day of the fiscal year in hand, both
  // western (0: not known, the amount is then found from the book value in hand alone).
  std::int32_t acquired = 0;
  std::int32_t year_start = 0;
};

// Amounts derived from the cost (as the card shows them beside it).
struct CostAmounts {
  Yen limit_amount = 0;      // 償却限度額: cost x limit rate (old rules), 1 (new rules)
  Yen residual = 0;          // 残存価額: old rules, methods 0 and 1, not yet at the limit
  Yen guarantee_amount = 0;  // 償却保証額: new rules, declining balance
};
// `residual_ratio` and `max_residual` of the asset's kind (max 0: no maximum).
CostAmounts cost_amounts(const Asset& a, int residual_ratio, Yen max_residual);

// The limit rate the asset is depreciated to: its kind's, or the statutory 95 when it records none.
int limit_rate_of(const Asset& a);

// A declining-balance asset under the new rules whose year's amount (book value x rate) is below
// its guarantee amount: it is depreciated at the revised amount.
bool below_guarantee(const Asset& a);

// The asset's declining-balance schedule from its cost, year by year as the card computes an
// ordinary year (the year of acquisition for its months from the acquisition month, every later
// year for twelve; the revised amount from the first year below the guarantee amount on; the
// 1-yen floor), up to the start of the fiscal year in hand.  Nothing for an asset that is not
// declining balance under the new rules, whose history is not known (a.acquired or
// a.year_start 0) or that was not acquired before the year in hand.
struct ScheduleStart {
  Yen book = 0;                 // the book value at the start of the year in hand
  Yen revised_acquisition = 0;  // 改定取得価額 of a switch in an earlier year, else 0
};
std::optional<ScheduleStart> schedule_from_cost(const Asset& a);

// Where the revised acquisition amount of a year comes from.
enum class RevisedFrom {
  BookInHand,  // the previous year-end book value on the card (revised_acquisition())
  Schedule,    // the book value at the switch, in an earlier year of the schedule from the cost
};
struct RevisedAcquisition {
  Yen amount = 0;  // 改定取得価額
  RevisedFrom from = RevisedFrom::BookInHand;
};
// The revised acquisition amount of the year of `a`, only in a year below the guarantee amount:
// the book value at the start of the first year below it.  When the previous year-end book value
// is the one the schedule from the cost gives for the year, that schedule's (so that an asset
// typed in fresh in a later revised year gets the statute's amount); otherwise, as the asset's
// history is not the schedule's, the one searched from the book value in hand.
std::optional<RevisedAcquisition> revised_acquisition_of(const Asset& a);

// The revised amount (改定取得価額 x 改定償却率) the year of `a` is depreciated at, the one rule
// of every screen and program that fills or carries it.  Only in a year below the guarantee
// amount: the one already found (a.revised_amount, when not 0), else the revised acquisition
// amount of the year (revised_acquisition_of()) times the revised rate.  0 in every other year
// and for every other asset.
Yen revised_amount(const Asset& a);

// A stored revised amount (a.revised_amount, as a record or a card holds it) as it stands for
// the year of `a`: itself when that year is below the guarantee amount, the only year the rule
// fills it, else 0.  The card shows a loaded asset's amount by it, and the new year carries the
// amount of the year that ended by it, so that an amount stored in a year above the guarantee
// (by hand, or by an older program) is searched again rather than reused.
Yen stored_revised_amount(const Asset& a);

// The 95 %-reached flag (KS-KYU95KB): old rules and the book value down to the limit.
bool reached_limit(const Asset& a);
// The book value below which the year's depreciation does not go (see the head of this file).
Yen floor_amount(const Asset& a);

struct Ordinary {
  Yen amount = 0;            // 普通償却算出額
  Yen revised_amount = 0;    // 改定取得価額 x 改定償却率 (new rules, declining, past the switch)
  bool below_guarantee = false;  // the year's declining amount is below the guarantee amount
  bool limit_note = false;   // the old-rules asset has reached its limit (the card's note)
  bool last_year = false;    // the book value is at the floor: the year settles to 1 yen
};
// The year's ordinary depreciation (before special and extra depreciation).
Ordinary ordinary_depreciation(const Asset& a);

// The current-year depreciation: the ordinary (or, past the switch, the revised amount for the
// months) plus the carried-in, special and extra amounts; under the new rules at most the book
// value less 1 yen, and nothing from a book value of 0.
Yen current_year_total(const Asset& a, const Ordinary& o);

// Amount charged to expenses: the business-use share of a depreciation.
Yen expense_share(Yen depreciation, int business_ratio);

struct YearEnd {
  Yen depreciation = 0;      // 当期償却算出額, lowered when the 1-yen floor applies
  Yen expense = 0;           // 当期経費算入額
  Yen book = 0;              // 当期末帳簿価額
  Yen carry_over = 0;        // 次期繰越償却額
};
// Year-end book value with the 1-yen floor (none for the free method), expense share and
// carry-over, from the year's depreciation `depreciation`.
YearEnd year_end(const Asset& a, Yen ordinary, Yen depreciation);

// Carry-over of unclaimed depreciation to the next year.
Yen carry_over(const Asset& a, Yen ordinary, Yen depreciation, Yen year_end_book);

// A whole ordinary year: ordinary depreciation, current-year total, year end.
struct Year {
  Ordinary ordinary;
  YearEnd end;
};
Year compute_year(const Asset& a);

// ---- Disposal -------------------------------------------------------------------------------

struct ToDisposal {
  Yen ordinary = 0;          // shown as 普通償却算出額 and 当期償却算出額
  Yen expense = 0;
  int months = 0;            // the months the figure is for (0 when already at the floor)
};
// How a part year's depreciation is cut to whole yen: the product of the amount, the rate and the
// months in one step (the asset card's disposal), or the year's amount first, then its months
// (the sale of a dairy animal).
enum class Proration { OneStep, YearFirst };
// Depreciation up to the disposal for `a.months` months (refused above 12).  Declining balance
// past the switch to the revised rate takes the revised amount, as an ordinary year does.
Result<ToDisposal> depreciation_to_disposal(const Asset& a, Proration p = Proration::OneStep);

struct Disposal {
  Yen depreciation = 0;      // the year's depreciation, cut where it would pass the floor
  Yen expense = 0;
  Yen gain_loss = 0;         // 除去損益: disposal amount - book value at disposal
};
Disposal disposal_result(const Asset& a, Yen depreciation, Yen disposal_amount);

// Gain (positive) or loss of a disposal: the disposal amount less the book value left after the
// year's depreciation `depreciation`, with no floor applied (the first figure the card shows).
Yen gain_loss(Yen prev_book, Yen depreciation, Yen disposal_amount);

}  // namespace hrb::assets
