#include "books/HRB050/day_book_print.h"

#include <cstring>

#include "common/calendar.h"
#include "runtime/text/text.h"

namespace hrb::hrb050 {

namespace {

// " 1月 5日": a month or day below 10 with a blank for its leading zero.
std::string month_day(std::int64_t date) {
  auto two = [](std::int64_t v) {
    std::string s = std::to_string(v % 100);
    return s.size() < 2 ? " " + s : s;
  };
  return two(date / 100) + sj("月") + two(date) + sj("日");
}

class Pages {
 public:
  Pages(Window& w, const DJM::Rec& jm, const PrintHeading& h, const std::function<void(const HRB050A::Rec&)>& write)
      : w_(w), jm_(jm), h_(h), write_(write) {}

  // False when the range holds no posting (no page is written).  A row whose names could not be
  // read stops the print before its page is written (the window notes it, the screen tells it).
  bool run() {
    DMT::Rec p;
    bool more = w_.reader().next(p);
    if (!more) return false;
    while (more) {
      begin_page();
      while (more && line_ < 28) {
        if (!slot(p)) break;   // a new date that does not fit: it opens the next page
        more = w_.reader().next(p);
      }
      if (stopped_) return true;
      write_(rec_);
    }
    return true;
  }

 private:
  void begin_page() {
    line_ = 1;
    std::memset(rec_.data(), ' ', HRB050A::kSize);
    ++page_;
    rec_.set(HRB050A::PRINT_DATE, calendar::six_digit_date(h_.now.yyyymmdd()));
    rec_.set(HRB050A::PRINT_TIME, h_.now.hour * 100 + h_.now.minute);
    rec_.set(HRB050A::PAGE, page_ % 1000);
    rec_.set(HRB050A::COMPANY, jm_.get_int(DJM::JM_JCOD));
    rec_.set(HRB050A::COMPANY_NAME, jm_.get(DJM::JM_NAME));
    rec_.set(HRB050A::FROM, calendar::six_digit_date(h_.from));
    rec_.set(HRB050A::TO, calendar::six_digit_date(h_.to));
  }

  // One posting into slot line_ (after its date heading in date order); false when its date's
  // heading and line no longer fit on the page.
  bool slot(const DMT::Rec& p) {
    const files::Got<books::DayBookRow> made = w_.make_row(p);
    if (!made) {
      stopped_ = true;
      return false;
    }
    const books::DayBookRow& row = *made;
    if (w_.reader().range().order == Order::Date) {
      if (row.date != last_date_ || line_ == 1) {
        if (line_ > 26) {
          line_ = 999;
          return false;
        }
        ++line_;   // a blank slot before the heading
        rec_.set(HRB050A::DATE.at(line_), sj("【") + month_day(row.date) + sj("】"));
        ++line_;
      }
    } else {
      rec_.set(HRB050A::DATE.at(line_), "  " + month_day(row.date) + "  ");
    }
    const int n = line_;
    rec_.set(HRB050A::SWNO.at(n), row.slip);
    const std::string missing = sj("該当コード無");
    rec_.set(HRB050A::DR_NAME.at(n), row.debit.found ? row.debit.short_name : missing);
    rec_.set(HRB050A::DR_CODE.at(n), row.debit.code);
    rec_.set(HRB050A::DR_KIND.at(n), row.debit_tax.kind);
    rec_.set(HRB050A::DR_LABEL.at(n), text::fit(row.debit_tax.label, 6));
    rec_.set(HRB050A::AMOUNT.at(n), row.amount);
    rec_.set(HRB050A::CR_NAME.at(n), row.credit.found ? row.credit.short_name : missing);
    rec_.set(HRB050A::CR_CODE.at(n), row.credit.code);
    if (text::is_blank(row.desc2)) {
      rec_.set(HRB050A::DESC2.at(n), row.desc1);
    } else {
      rec_.set(HRB050A::DESC1.at(n), row.desc1);
      rec_.set(HRB050A::DESC2.at(n), row.desc2);
    }
    last_date_ = row.date;
    rec_.set(HRB050A::CR_KIND.at(n), row.credit_tax.kind);
    rec_.set(HRB050A::CR_LABEL.at(n), text::fit(row.credit_tax.label, 6));
    ++line_;
    return true;
  }

  Window& w_;
  const DJM::Rec& jm_;
  const PrintHeading& h_;
  const std::function<void(const HRB050A::Rec&)>& write_;
  HRB050A::Rec rec_;
  int line_ = 1, page_ = 0;
  bool stopped_ = false;
  std::int64_t last_date_ = 999999;
};

}  // namespace

Printed print_day_book(Window& window, const Range& range, const DJM::Rec& jm, const PrintHeading& h,
                       const std::function<void(const HRB050A::Rec&)>& write) {
  Reader& r = window.reader();
  r.set_range(range);
  if (!r.from_start()) {
    if (r.status() == files::status::kNotFound || range.order == Order::Input) return Printed::NoData;
    return Printed::Failed;
  }
  return Pages(window, jm, h, write).run() ? Printed::Pages : Printed::NoData;
}

}  // namespace hrb::hrb050
