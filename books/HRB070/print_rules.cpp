#include "books/HRB070/print_rules.h"

#include <algorithm>

#include "books/common/periods.h"
#include "common/calendar.h"
#include "runtime/text/text.h"

namespace hrb::hrb070 {

PrintPeriods::PrintPeriods(const DJM::Rec& jm) : table_(jm), start_(jm.get_int(DJM::JM_KYMD)) {
  const int era = calendar::era_offset(jm);
  std::int64_t prev = 0;
  for (int n = 1; n <= 20; ++n) {
    const std::int64_t close = calendar::closing_date(jm, n);
    std::int64_t first = n == 1 ? start_ : calendar::day_after(prev, era);
    // A closing-adjustment day 99 after its month's last day: the period is that one day.
    if (n > 1 && close > prev && first > close) first = close;
    if (n > 1 && close <= prev) first = calendar::day_after(close, era);   // holds no date
    first_[idx(n)] = journal::bound_of(first, jm);
    last_[idx(n)] = journal::bound_of(close, jm);
    prev = std::max(prev, close);
  }
}

std::string dashed_date(std::int64_t d) { return books::dashed_date(d, "9999"); }

std::optional<std::string> check_run(const RunRange& r) {
  const bool periods_ok = r.low_period >= 1 && r.low_period <= 20 && r.high_period >= r.low_period &&
                          r.high_period <= 20;
  if (!periods_ok || r.first_date > r.last_date) return sj("日付が該当範囲外です！");
  return std::nullopt;
}

PeriodPair clamp_periods(std::int64_t low, std::int64_t high) {
  PeriodPair p;
  p.low = static_cast<int>(std::clamp<std::int64_t>(low, 1, 20));
  p.high = static_cast<int>(std::clamp<std::int64_t>(high, p.low, 20));
  return p;
}

int start_page(std::int64_t stored) { return stored >= 1 && stored <= 9999 ? static_cast<int>(stored) : 1; }

std::optional<FormChoice> choose_form(const FormOptions& o) {
  switch (o.paper) {
    case 1:
      return FormChoice{Paper::Continuous, "HRB070H1", "HRB070HM"};
    case 2: {
      if (o.start_position < 1 || o.start_position > 3) return std::nullopt;
      const bool slips = o.slip_numbers == 1;
      std::string form = o.lines == 27 ? (slips ? "HR07TM27" : "HR07T227")
                         : o.lines == 28 ? (slips ? "HR07TM28" : "HR07T228")
                                         : (slips ? "HRB070TM" : "HRB070T2");
      return FormChoice{Paper::A4, "HRB070T" + std::to_string(o.start_position), std::move(form)};
    }
    case 3:
      return FormChoice{Paper::Dedicated, "HRB070S1", o.shift == 2 ? "HRB070S2" : "HRB070SM"};
    default:
      return std::nullopt;
  }
}

std::string carry_caption(const CarryFacts& f) {
  const bool day = f.days_summed || (f.mid_start && (f.from_period_1 || f.any_period));
  const char* t = !f.first_page     ? "前ページ繰越"
                  : day             ? "前日繰越残高"
                  : f.from_period_1 ? "前期繰越残高"
                                    : "前月繰越残高";
  return text::fit(sj(t), 12);
}

files::Got<std::string> print_tax_label(files::KeyedFile& zr, const DMT::Rec& posting) {
  const files::Got<journal::TaxNames> names = journal::tax_names(zr, posting);
  if (!names) return {names.status(), {}};
  if (text::is_blank(names->label)) return {files::status::kOk, std::string(18, ' ')};
  return {files::status::kOk, text::fit(std::string(text::rtrim(names->label)) + names->rate_text, 18)};
}

}  // namespace hrb::hrb070
