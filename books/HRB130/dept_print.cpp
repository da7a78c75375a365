#include "books/HRB130/dept_print.h"

#include <cstring>
#include <string>

#include "books/common/period_sums.h"
#include "common/calendar.h"
#include "runtime/print/overflow_mark.h"
#include "runtime/text/text.h"

namespace hrb::hrb130 {

std::string_view print_title(books::DeptView view) {
  static const std::string all = sj("部門別損益明細書"), statement = sj("部門別損益計算書"), expenses = sj("部門別経費一覧表");
  switch (view) {
    case books::DeptView::All: return all;
    case books::DeptView::Statement: return statement;
    case books::DeptView::Expenses: return expenses;
  }
  return all;
}

namespace {

enum class Sep { None, Dash, Hyphens, Stars };

class Pages {
 public:
  Pages(const books::DeptTable& t, const DJM::Rec& jm, const platform::DateTime& now,
        const std::function<void(std::string_view)>& write)
      : t_(t), jm_(jm), now_(now), write_(write) {}

  int run() {
    head();
    const bool statement = t_.request.view == books::DeptView::Statement;
    const bool expenses = t_.request.view == books::DeptView::Expenses;
    const bool dept = t_.department_scope();
    for (const books::DeptRow& e : t_.rows) {
      if (line_ > 55) new_page();
      if (statement && e.kbn == 0 && e.kmsy > 700) continue;
      if (dept && e.kbn != 9 &&
          ((e.kbn == 0 && e.kmsy >= 881 && e.kmsy <= 889) || e.kbn == 10 || e.kbn == 11 || e.kbn == 12))
        continue;
      if (sep_ == Sep::Dash || e.kbn == 16) {
        name(++line_, "*----------------*");
        sep_ = Sep::None;
      }
      if (sep_ == Sep::Hyphens) {
        name(++line_, "--------------");
        sep_ = Sep::None;
      }
      if (sep_ == Sep::Stars) {
        name(++line_, "******************");
        sep_ = Sep::None;
        ++line_;
      }
      if (line_ > 55) new_page();
      if (e.kbn == 3 || e.kbn == 6 || e.kbn == 9) sep_ = Sep::Dash;
      if (e.kbn == 13 || e.kbn == 14 || e.kbn == 15) sep_ = Sep::Hyphens;
      if (dept && e.kbn == 9) sep_ = Sep::Stars;
      if (e.kbn == 12) sep_ = Sep::Stars;
      if (e.kbn == 4 && !statement) sep_ = Sep::Hyphens;
      line(++line_, e);
      if ((expenses && e.kbn == 5) || e.kmsy == 999) break;
    }
    write_(page_.view());
    return pages_;
  }

 private:
  void head() {
    std::memset(page_.data(), ' ', HRB130A::kSize);
    ++pages_;
    line_ = 0;
    page_.set(HRB130A::PR_DATE, calendar::six_digit_date(now_.yyyymmdd()));
    page_.set(HRB130A::PR_TIME, now_.hour * 100 + now_.minute);
    page_.set(HRB130A::PR_TITLE, print_title(t_.request.view));
    page_.set(HRB130A::PR_JCD, jm_.get_int(DJM::JM_JCOD));
    page_.set(HRB130A::PR_JNAME, text::fit(jm_.get(DJM::JM_NAME), 36));
    const int d = t_.request.department;
    page_.set(HRB130A::PR_BUMON, d >= 1 && d <= 9 ? std::string(jm_.get(DJM::JM_BUMONNM.at(d))) : sj("全社計"));
    page_.set(HRB130A::PR_FROM, t_.request.first_day);
    // The closing period's day 99 is no date: the range then ends on period 13's closing date.
    const std::int64_t to = t_.request.last_day % 100 == 99 ? jm_.get_int(DJM::JM_SYMD.at(13)) : t_.request.last_day;
    page_.set(HRB130A::PR_TO, to);
  }

  void new_page() {
    write_(page_.view());
    head();
  }

  void name(int n, const char* text) { page_.set(HRB130A::NAME.at(n), text); }

  void line(int n, const books::DeptRow& e) {
    page_.set(HRB130A::NAME.at(n), text::fit(e.name, 18));
    print::put_whole(page_, HRB130A::ZEN.at(n), e.zen);
    print::put_whole(page_, HRB130A::KAR.at(n), e.kar);
    print::put_whole(page_, HRB130A::KAS.at(n), e.kas);
    print::put_whole(page_, HRB130A::ZAN.at(n), e.zan);
    // 999.9 % is the most the field holds: a larger share prints stars, never cut digits.
    print::put_decimal(page_, HRB130A::RIT.at(n), Decimal::from_scaled(e.ratio, 1));
  }

  const books::DeptTable& t_;
  const DJM::Rec& jm_;
  const platform::DateTime& now_;
  const std::function<void(std::string_view)>& write_;
  HRB130A::Rec page_;
  int pages_ = 0, line_ = 0;
  Sep sep_ = Sep::None;
};

}  // namespace

int print_departmental(const books::DeptTable& t, const DJM::Rec& jm, const platform::DateTime& now,
                       const std::function<void(std::string_view)>& write) {
  return Pages(t, jm, now, write).run();
}

}  // namespace hrb::hrb130
