#include "assets/engine/depreciation.h"

#include <algorithm>

#include "common/calendar.h"
#include "common/era.h"
#include "runtime/decimal/day.h"
#include "runtime/text/text.h"

namespace hrb::assets {

namespace {

int ym_of(std::int32_t date) { return date / 100; }

// The months of a fiscal year are counted by the calendar from its first day `anchor`: month n
// (0 the one from the anchor, -1 the one before it ...) begins on the anchor's day of the month n
// calendar months on, or, where that month is too short for it, on the 1st of the month after
// (a month counted from the 31st ends on the last day of a shorter one).
std::int32_t month_start(std::int32_t anchor, int n) {
  const int d = anchor % 100;
  const int months = anchor / 10000 * 12 + anchor / 100 % 100 - 1 + n;
  const int y = months / 12, m = months % 12 + 1;
  if (d <= days::month_days(y, m)) return y * 10000 + m * 100 + d;
  return m == 12 ? (y + 1) * 10000 + 101 : y * 10000 + (m + 1) * 100 + 1;
}

// The month (counted as above from `anchor`, 0 its own) that holds a date.
int month_of(std::int32_t anchor, std::int32_t date) {
  int n = date / 10000 * 12 + date / 100 % 100 - (anchor / 10000 * 12 + anchor / 100 % 100);
  while (n > -2400 && date < month_start(anchor, n)) --n;
  while (n < 2400 && date >= month_start(anchor, n + 1)) ++n;
  return n;
}

// The months from the one that holds `from` to the one that holds `to`, both counted whole (a
// part month is one), at most a year's twelve.
int months_between(std::int32_t anchor, std::int32_t from, std::int32_t to) {
  return std::min(month_of(anchor, to) - month_of(anchor, from) + 1, 12);
}

// The limit rate of the asset's kind; a kind that records none (0, or no table row) takes the
// statutory 95.
int limit_rate(const Asset& a) { return limit_rate_of(a); }

// The floor of the rules before April 2007 while the asset is still depreciated at its rate:
// the part of the cost that may not be depreciated.
Yen limit_floor(const Asset& a) { return a.cost * (100 - limit_rate(a)) / 100; }

// The five-year rule: (that floor - 1 yen) over 60 months, for `months` months, in hundredths
// of a yen; a remainder of 0.10 yen or more counts as a whole yen.
Yen five_year_amount(const Asset& a, int months) {
  const Yen hundredths = (a.cost * (100 - limit_rate(a)) - 100) * months / 60;
  return (hundredths + 90) / 100;
}

Yen guarantee_amount(const Asset& a) { return a.cost * a.guarantee_rate / 100000; }

// A declining-balance year under the new rules for `months` of its twelve: the year's amount
// before adjustment (the book value at the rate, whole yen) for the months, or, once the year is
// below the guarantee amount, the revised amount (改定取得価額 x 改定償却率) for the months.  The
// card's year and every year of the schedule from the cost are worked out by it alone.
Yen declining_year(Yen book, int rate, std::optional<Yen> revised, int months) {
  return revised ? *revised * months / 12 : book * rate / 1000 * months / 12;
}

}  // namespace

bool below_guarantee(const Asset& a) {
  return a.rules == Rules::New && a.method == kDeclining && a.prev_book * a.rate / 1000 < guarantee_amount(a);
}

std::optional<ScheduleStart> schedule_from_cost(const Asset& a) {
  if (a.rules != Rules::New || a.method != kDeclining || a.acquired == 0 || a.year_start == 0) return std::nullopt;
  const Yen guarantee = guarantee_amount(a);
  if (a.cost <= 0 || guarantee <= 0) return std::nullopt;
  // Months from the one that holds the acquisition to the first of the year in hand, counted as
  // the year's months are: the years before it, the first of them from the acquisition to its end.
  const int before = -month_of(a.year_start, a.acquired);
  if (before <= 0) return std::nullopt;
  const int years = (before + 11) / 12;
  int months = before - (years - 1) * 12;
  ScheduleStart s{a.cost, 0};
  for (int y = 0; y < years; ++y, months = 12) {
    if (s.revised_acquisition == 0 && s.book * a.rate / 1000 < guarantee) s.revised_acquisition = s.book;
    const std::optional<Yen> revised =
        s.revised_acquisition != 0 ? std::optional<Yen>(s.revised_acquisition * a.revised_rate / 1000) : std::nullopt;
    Yen year = declining_year(s.book, a.rate, revised, months);
    if (s.book - year < 1) year = std::max<Yen>(s.book - 1, 0);
    s.book -= year;
  }
  return s;
}

std::optional<RevisedAcquisition> revised_acquisition_of(const Asset& a) {
  if (!below_guarantee(a)) return std::nullopt;
  // The book value in hand is the schedule's for the year: the asset was depreciated as the
  // schedule goes, and its revised acquisition amount is the book value at its switch.  In the
  // first year below the guarantee amount that is the book value in hand itself.
  const std::optional<ScheduleStart> s = schedule_from_cost(a);
  if (s && s->book == a.prev_book && s->revised_acquisition != 0)
    return RevisedAcquisition{s->revised_acquisition, RevisedFrom::Schedule};
  const std::optional<Revision> rv = revised_acquisition(a.cost, a.prev_book, a.rate, a.guarantee_rate);
  if (!rv) return std::nullopt;
  return RevisedAcquisition{rv->revised_acquisition, RevisedFrom::BookInHand};
}

Yen revised_amount(const Asset& a) {
  if (!below_guarantee(a)) return 0;
  if (a.revised_amount != 0) return a.revised_amount;
  const std::optional<RevisedAcquisition> rv = revised_acquisition_of(a);
  return rv ? rv->amount * a.revised_rate / 1000 : 0;
}

Yen stored_revised_amount(const Asset& a) { return below_guarantee(a) ? a.revised_amount : 0; }

int limit_rate_of(const Asset& a) { return a.limit_rate > 0 ? a.limit_rate : kStatutoryLimit; }

std::string message(Reason r) {
  switch (r) {
    case Reason::BadLife: return sj("耐用年数の入力に誤りが有ります！！");
    case Reason::NoRateSet:
    case Reason::BadAcquisitionDate: return sj("取得年月日に誤りが有ります！！");
    case Reason::BadDisposalDate: return sj("除去年月日の入力が間違っています。");
    case Reason::BadMonths: return sj("償却期間（月数）の入力が間違っています。");
    case Reason::AccumulatedAboveCost: return sj("前期末までの償却累計が取得価額を超えています。");
    case Reason::AccumulatedInYear: return sj("当期取得の資産に前期末までの償却累計は入力できません。");
    case Reason::RatesUnread: return {};
  }
  return {};
}

Rules rules_of(std::int32_t western_date) {
  return ym_of(western_date) < kRuleChangeYm ? Rules::Old : Rules::New;
}

Result<Rates> lookup_rates(const RateTables& t, const RateQuery& q) {
  if (q.life < 2) return Reason::BadLife;
  Rates r;
  r.western_date = common::western_date(q.date, q.era_letter);
  r.rules = rules_of(r.western_date);
  if (r.rules == Rules::Old) {
    const files::Got<OldRate> row = t.old_rate(q.life);
    if (row.failed()) return RatesUnread{"SKR ", row.status()};
    if (!row) return Reason::BadLife;
    r.rate = q.method == kDeclining ? row->declining : q.method == kStraight ? row->straight : 0;
    return r;
  }
  const files::Got<int> set = t.newest_set(ym_of(r.western_date));
  if (set.failed()) return RatesUnread{"SKRS", set.status()};
  if (!set) return Reason::NoRateSet;
  const files::Got<NewRate> row = t.new_rate(*set, q.life);
  if (row.failed()) return RatesUnread{"SKRS", row.status()};
  if (!row) return Reason::BadLife;
  r.set_ym = *set;
  if (q.method == kDeclining) {
    r.rate = row->declining;
    r.revised = row->revised;
    r.guarantee = row->guarantee;
  } else if (q.method == kStraight) {
    r.rate = row->straight;
  }
  return r;
}

std::optional<Revision> revised_acquisition(Yen cost, Yen prev_book, int rate, int guarantee_rate) {
  if (guarantee_rate == 0) return std::nullopt;
  const Yen guarantee = cost * guarantee_rate / 100000;
  // With no guarantee amount no year's amount is ever below it: there is nothing to find.
  if (guarantee <= 0) return std::nullopt;
  // Each pass that does not stop lowers the book value by at least the guarantee amount, and a
  // book value at or below 0 gives an amount below it: the search always ends.
  Yen book = prev_book;
  for (Yen year = book * rate / 1000; year >= guarantee; year = book * rate / 1000) book -= year;
  return Revision{guarantee, book};
}

FiscalYear fiscal_year(const DJM::Rec& jm) {
  const bool era = jm.get_int(DJM::JM_RKBN) == 1;
  const int offset = era ? jm.get_int(DJM::JM_NENDIF) : 0;
  auto western = [&](Decimal d) {
    const auto v = static_cast<std::int32_t>(d.to_int());
    return era ? common::western_date_by_offset(v, offset) : v;
  };
  FiscalYear fy;
  fy.first_day = western(jm.get(DJM::JM_KYMD));
  for (int i = 0; i < 20; ++i) fy.ends[i] = western(jm.get(DJM::JM_SYMD.at(i + 1)));
  return fy;
}

char company_calendar(const DJM::Rec& jm) { return common::era_letter_by_offset(calendar::era_offset(jm)); }

bool acquired_in_year(const FiscalYear& fy, std::int32_t stored_date, char era_letter) {
  return fy.holds(common::western_date(stored_date, era_letter));
}

Result<int> acquisition_months(const FiscalYear& fy, std::int32_t western_acquisition) {
  if (!fy.holds(western_acquisition)) return Reason::BadAcquisitionDate;
  return months_between(fy.first_day, western_acquisition, fy.last_day());
}

Result<int> disposal_months(const FiscalYear& fy, std::int32_t western_acquisition, std::int32_t western_disposal) {
  if (western_disposal < fy.first_day || western_disposal > fy.disposal_bound()) return Reason::BadDisposalDate;
  if (western_disposal < western_acquisition) return Reason::BadDisposalDate;
  return months_between(fy.first_day, std::max(western_acquisition, fy.first_day), western_disposal);
}

Result<int> typed_months(Yen months) {
  if (months < 0 || months > 12) return Reason::BadMonths;
  return static_cast<int>(months);
}

bool reached_limit(const Asset& a) { return a.rules == Rules::Old && a.prev_book <= limit_floor(a); }

Yen floor_amount(const Asset& a) {
  if (a.method == kFree) return 0;
  if (a.rules == Rules::New) return 1;
  return reached_limit(a) ? a.cost / 100 : limit_floor(a);
}

CostAmounts cost_amounts(const Asset& a, int residual_ratio, Yen max_residual) {
  CostAmounts c;
  if (a.method == kFree) return c;
  c.limit_amount = a.rules == Rules::Old ? a.cost * limit_rate(a) / 100 : 1;
  if (a.rules == Rules::Old && !reached_limit(a) && a.method < kFree) {
    c.residual = a.cost * residual_ratio / 100;
    if (max_residual != 0 && c.residual > max_residual) c.residual = max_residual;
  }
  if (a.rules == Rules::New && a.method == kDeclining) c.guarantee_amount = guarantee_amount(a);
  return c;
}

Ordinary ordinary_depreciation(const Asset& a) {
  Ordinary o;
  if (a.method == kFree) return o;
  const Yen b = a.prev_book;
  const Yen floor = floor_amount(a);
  if (b <= floor) {
    o.last_year = true;
    o.limit_note = a.rules == Rules::Old;
    o.amount = std::max<Yen>(b - 1, 0);
    return o;
  }
  Yen f = 0;
  if (a.rules == Rules::Old) {
    if (a.method == kDeclining || a.method == kStraight) {
      const Yen lf = limit_floor(a);
      const Yen base = a.method == kDeclining ? b : a.cost - a.residual;
      if (b <= lf) {
        f = five_year_amount(a, a.months);
        o.limit_note = true;
      } else if (base * a.rate / 1000 > b - lf) {
        f = b - lf;
        o.limit_note = true;
      } else {
        f = base * a.rate * a.months / 12000;
      }
    }
  } else if (a.method == kDeclining) {
    if (below_guarantee(a)) {
      o.below_guarantee = true;
      o.revised_amount = revised_amount(a);
    }
    f = declining_year(b, a.rate, std::nullopt, a.months);
  } else if (a.method == kStraight) {
    f = a.cost * a.rate * a.months / 12000;
  }
  o.amount = std::min(f, b - floor);
  return o;
}

Yen current_year_total(const Asset& a, const Ordinary& o) {
  const Yen others = a.carried_in + a.special + a.extra;
  if (a.rules == Rules::Old) return o.amount + others;
  Yen total =
      (o.below_guarantee ? declining_year(a.prev_book, a.rate, o.revised_amount, a.months) : o.amount) + others;
  // At most the book value less 1 yen; nothing from a book value of 0 (a missing one).
  if (a.prev_book <= total) total = std::max<Yen>(a.prev_book - 1, 0);
  return total;
}

Yen expense_share(Yen depreciation, int business_ratio) { return depreciation * business_ratio / 100; }

Yen carry_over(const Asset& a, Yen ordinary, Yen depreciation, Yen year_end_book) {
  const Yen claimable = a.carried_in + ordinary + a.special + a.extra;
  if (depreciation >= claimable || year_end_book == 1) return 0;
  return claimable - depreciation;
}

YearEnd year_end(const Asset& a, Yen ordinary, Yen depreciation) {
  YearEnd e;
  e.depreciation = depreciation;
  e.book = a.prev_book - depreciation;
  if (a.method == kFree) {
    e.book = std::max<Yen>(e.book, 0);
  } else if (e.book < 1) {
    // The 1-yen floor: the year takes what is above 1 yen of the previous year-end book value.
    e.depreciation = std::max<Yen>(a.prev_book - 1, 0);
    e.book = 1;
  }
  e.expense = expense_share(e.depreciation, a.business_ratio);
  e.carry_over = carry_over(a, ordinary, e.depreciation, e.book);
  return e;
}

Year compute_year(const Asset& a) {
  Year y;
  y.ordinary = ordinary_depreciation(a);
  if (y.ordinary.last_year) {
    y.end.depreciation = y.ordinary.amount;
    y.end.expense = expense_share(y.ordinary.amount, a.business_ratio);
    y.end.book = a.prev_book - y.ordinary.amount;
    return y;
  }
  y.end = year_end(a, y.ordinary.amount, current_year_total(a, y.ordinary));
  return y;
}

Result<ToDisposal> depreciation_to_disposal(const Asset& a, Proration p) {
  if (a.months < 0 || a.months > 12) return Reason::BadMonths;
  ToDisposal d;
  d.months = a.months;
  if (a.method == kFree) return d;
  const Yen b = a.prev_book;
  const Yen floor = floor_amount(a);
  if (b <= floor) {
    d.months = 0;
    return d;
  }
  Yen f = 0;
  if (a.rules == Rules::Old && b <= limit_floor(a)) {
    f = five_year_amount(a, a.months);
  } else if (a.method == kDeclining && below_guarantee(a)) {
    f = declining_year(b, a.rate, revised_amount(a), a.months);
  } else if (a.method == kDeclining || a.method == kStraight) {
    const Yen base = a.method == kDeclining ? b : a.cost - a.residual;
    f = p == Proration::OneStep ? base * a.rate * a.months / 12000 : base * a.rate / 1000 * a.months / 12;
  }
  d.ordinary = std::min(f, b - floor);
  d.expense = expense_share(d.ordinary, a.business_ratio);
  return d;
}

Yen gain_loss(Yen prev_book, Yen depreciation, Yen disposal_amount) {
  return disposal_amount - (prev_book - depreciation);
}

Disposal disposal_result(const Asset& a, Yen depreciation, Yen disposal_amount) {
  Disposal d;
  d.depreciation = depreciation;
  const Yen floor = floor_amount(a);
  if (a.prev_book - depreciation < floor) d.depreciation = std::max<Yen>(a.prev_book - floor, 0);
  d.expense = expense_share(d.depreciation, a.business_ratio);
  d.gain_loss = gain_loss(a.prev_book, d.depreciation, disposal_amount);
  return d;
}

}  // namespace hrb::assets
