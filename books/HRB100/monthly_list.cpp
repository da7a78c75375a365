#include "books/HRB100/monthly_list.h"

#include "books/common/monthly.h"
#include "books/common/period_sums.h"
#include "books/common/periods.h"
#include "books/common/report_files.h"
#include "common/records/dkm.h"
#include "runtime/decimal/edit.h"
#include "runtime/print/overflow_mark.h"
#include "runtime/text/text.h"

namespace hrb::hrb100 {

std::string grid_date(std::int64_t d) { return books::dashed_date(d, "ZZZ9"); }

std::string year_date(std::int64_t d) { return books::spaced_date(d, true); }

std::string print_period(const DJM::Rec& jm, int n) {
  const books::PeriodSpan p = books::period_spans(jm)[static_cast<std::size_t>(n - 1)];
  if (p.kind == books::PeriodKind::Closing) return text::fit(sj("決算整理"), 21);
  if (p.kind == books::PeriodKind::Unused) return std::string(17, '=') + "    ";
  return edited("ZZZ9/99/99", p.first) + "-" + edited("ZZZ9/99/99", p.last);
}

files::Got<int> print_list(files::KeyedFile& km, const DJM::Rec& jm, Code from, Code to, std::int64_t today,
               const std::function<void(const HRB100A::Rec&)>& write) {
  HRB100A::Rec page;
  page.set(HRB100A::COMPANY, jm.get(DJM::JM_JCOD));
  page.set(HRB100A::COMPANY_NAME, jm.get(DJM::JM_NAME));
  page.set(HRB100A::PRINT_DATE, today);
  for (int n = 1; n <= HRB100A::kRows; ++n) {
    page.set(HRB100A::NO.at(n), "NO." + edited("99", n));
    page.set(HRB100A::KIKAN.at(n), print_period(jm, n));
  }
  DKM::Rec k;
  k.initialize();
  k.set(DKM::KM_GBCD, from.main);
  k.set(DKM::KM_HJCD, from.sub);
  const files::FileStatus at = km.start(k, files::Rel::GE, 1);
  if (at == files::status::kNotFound) return {files::status::kOk, 0};
  if (!at.ok()) return {at, 0};
  int pages = 0;
  for (;;) {
    const files::Got<DKM::Rec> got = km.next<DKM::Rec>();
    if (got.none()) break;
    if (got.failed()) return {got.status(), pages};
    const DKM::Rec& r = *got;
    const Code c{static_cast<int>(r.get_int(DKM::KM_GBCD)), static_cast<int>(r.get_int(DKM::KM_HJCD))};
    if (c > to) break;
    const books::MonthlyBalance m = books::monthly_balance(r);
    if (!m.has_data()) continue;
    page.set(HRB100A::CODE, books::account_code(c.main, c.sub));
    page.set(HRB100A::NAME, r.get(DKM::KM_NAM));
    for (int n = 1; n <= HRB100A::kRows; ++n) {
      const auto i = static_cast<std::size_t>(n - 1);
      print::put_whole(page, HRB100A::KARI.at(n), m.dr[i]);
      print::put_whole(page, HRB100A::KASI.at(n), m.cr[i]);
      print::put_whole(page, HRB100A::ZAN.at(n), m.balance[i]);
    }
    print::put_whole(page, HRB100A::OPENING, m.opening);
    print::put_whole(page, HRB100A::KARI_TOTAL, m.dr_total);
    print::put_whole(page, HRB100A::KASI_TOTAL, m.cr_total);
    print::put_whole(page, HRB100A::CLOSING, m.closing);
    write(page);
    ++pages;
  }
  return {files::status::kOk, pages};
}

}  // namespace hrb::hrb100
