#include "books/HRB100/monthly_list.h"

#include <cstdio>

#include "books/common/monthly.h"
#include "books/common/period_sums.h"
#include "books/common/periods.h"
#include "common/records/dkm.h"
#include "runtime/text/text.h"

namespace hrb::hrb100 {

namespace {
int part(std::int64_t d, int which) {
  return static_cast<int>(which == 0 ? d / 10000 % 10000 : which == 1 ? d / 100 % 100 : d % 100);
}
}  // namespace

std::string grid_date(std::int64_t d) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%4d-%02d-%02d", part(d, 0), part(d, 1), part(d, 2));
  return buf;
}

std::string year_date(std::int64_t d) {
  auto num = [](int v, int width) {
    char buf[8];
    if (v == 0) return std::string(static_cast<std::size_t>(width), ' ');
    std::snprintf(buf, sizeof buf, "%*d", width, v);
    return std::string(buf);
  };
  return num(part(d, 0), 4) + sj("年") + num(part(d, 1), 2) + sj("月") + num(part(d, 2), 2) + sj("日");
}

std::string print_period(const DJM::Rec& jm, int n) {
  const books::PeriodSpan p = books::period_spans(jm)[static_cast<std::size_t>(n - 1)];
  if (p.kind == books::PeriodKind::Closing) return text::fit(sj("決算整理"), 21);
  if (p.kind == books::PeriodKind::Unused) return std::string(17, '=') + "    ";
  char buf[32];
  std::snprintf(buf, sizeof buf, "%4d/%02d/%02d-%4d/%02d/%02d", part(p.first, 0), part(p.first, 1), part(p.first, 2),
                part(p.last, 0), part(p.last, 1), part(p.last, 2));
  return buf;
}

int print_list(files::KeyedFile& km, const DJM::Rec& jm, Code from, Code to, std::int64_t today,
               const std::function<void(const HRB100A::Rec&)>& write) {
  HRB100A::Rec page;
  page.set(HRB100A::COMPANY, jm.get(DJM::JM_JCOD));
  page.set(HRB100A::COMPANY_NAME, jm.get(DJM::JM_NAME));
  page.set(HRB100A::PRINT_DATE, today);
  for (int n = 1; n <= HRB100A::kRows; ++n) {
    char no[8];
    std::snprintf(no, sizeof no, "NO.%02d", n);
    page.set(HRB100A::NO.at(n), no);
    page.set(HRB100A::KIKAN.at(n), print_period(jm, n));
  }
  DKM::Rec r;
  r.initialize();
  r.set(DKM::KM_GBCD, from.main);
  r.set(DKM::KM_HJCD, from.sub);
  if (km.start(r, files::Rel::GE, 1) != files::status::kOk) return 0;
  auto ten = [](std::int64_t v) { return books::low_digits(v, 10); };
  int pages = 0;
  while (km.read_next(r) == files::status::kOk) {
    const Code c{static_cast<int>(r.get_int(DKM::KM_GBCD)), static_cast<int>(r.get_int(DKM::KM_HJCD))};
    if (c > to) break;
    const books::MonthlyBalance m = books::monthly_balance(r);
    if (!m.has_data()) continue;
    char code[16];
    if (c.sub == 0) std::snprintf(code, sizeof code, "%03d    ", c.main);
    else std::snprintf(code, sizeof code, "%03d-%03d", c.main, c.sub);
    page.set(HRB100A::CODE, code);
    page.set(HRB100A::NAME, r.get(DKM::KM_NAM));
    for (int n = 1; n <= HRB100A::kRows; ++n) {
      const auto i = static_cast<std::size_t>(n - 1);
      page.set(HRB100A::KARI.at(n), ten(m.dr[i]));
      page.set(HRB100A::KASI.at(n), ten(m.cr[i]));
      page.set(HRB100A::ZAN.at(n), ten(m.balance[i]));
    }
    page.set(HRB100A::OPENING, ten(m.opening));
    page.set(HRB100A::KARI_TOTAL, ten(m.dr_total));
    page.set(HRB100A::KASI_TOTAL, ten(m.cr_total));
    page.set(HRB100A::CLOSING, ten(m.closing));
    write(page);
    ++pages;
  }
  return pages;
}

}  // namespace hrb::hrb100
