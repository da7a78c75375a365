/*
 * Lays the trend rows out as fixed-width pages and hands each finished page to the caller's
 * function. One template serves both forms, and the form's column width also decides the unit of
 * the amounts. The same rows are walked twice, once for each part, while a line counter and a
 * pending separator decide where rules and page breaks fall. A page must be started before
 * anything is put on it and stored before the next one starts.
 */
#include "books/HRB110/trend_print.h"

#include <string>

#include "books/common/monthly.h"
#include "common/calendar.h"
#include "runtime/decimal/edit.h"
#include "runtime/text/text.h"

namespace hrb::hrb110 {

namespace {

template <class Form>
class Pages {
 public:
  Pages(const books::TrendTable& t, const DJM::Rec& jm, const platform::DateTime& now,
        const std::function<void(std::string_view, std::string_view)>& write)
      : t_(t), jm_(jm), now_(now), write_(write) {
    for (int k = 1; k <= 12; ++k) {
      months_[static_cast<std::size_t>(k - 1)] = "    " + edited("Z9", jm.get_int(DJM::JM_SYMD.at(k)) / 100) + sj("月");
    }
  }

  int run() {
    start_page();
    caption(1);
    rows(1);
    if (line_ > 28 || pages_ > 1) {
      store();
      start_page();
    } else {
      line_ = 29;
    }
    caption(2);
    // A separator still waiting after part 1's last row would otherwise be printed above the first
    // row of part 2.
    pending_ = Sep::None;
    rows(2);
    store();
    return pages_;
  }

 private:
  enum class Sep { None, Dash, Star };
  static constexpr int kFull = Form::kLines - 1;   // the page is full past this line

  std::string amount(std::int64_t v) const {
    return Form::kColumn == 10 ? books::thousand_picture(v) : books::yen_picture(v);
  }
  bool thousands() const { return Form::kColumn == 10; }

  // Lines count from 1. In the thousand-yen form column 8 starts at 18 + 7 * 10 = 88 and ends with
  // the line at 98. Callers must keep the line within 1 to kLines.
  void put(int line, int col, const std::string& text) {
    // Column 0 is the name (18 bytes), 1-8 the amount columns.
    const int off = col == 0 ? 0 : 18 + (col - 1) * Form::kColumn;
    const int width = col == 0 ? 18 : Form::kColumn;
    char* dst = page_.data() + (line - 1) * Form::kLine + off;
    text::put_fixed(dst, static_cast<std::size_t>(width), text);
  }

  void start_page() {
    page_ = typename Form::Rec();
    page_.initialize();
    ++pages_;
    line_ = 0;
    page_.set(Form::PRINT_DATE, calendar::six_digit_date(now_.yyyymmdd()));
    page_.set(Form::PRINT_TIME, now_.hour * 100 + now_.minute);
    page_.set(Form::COMPANY, jm_.get(DJM::JM_JCOD));
    page_.set(Form::COMPANY_NAME, jm_.get(DJM::JM_NAME));
    const int s = t_.request.start;
    const int e = std::min(t_.request.end, 13);
    page_.set(Form::FROM, calendar::period_first_day(jm_, s));   // s is 1-14
    page_.set(Form::TO, jm_.get_int(DJM::JM_SYMD.at(e)));
    page_.set(Form::TITLE, sj(t_.request.view == books::TrendView::ProfitAndLoss ? "損　益　推　移　表" : "経　費　推　移　表"));
  }

  void store() { write_(Form::kId, page_.view()); }

  void caption(int part) {
    ++line_;
    put(line_, 0, sj("科　目　名"));
    put(line_, 1, sj(part == 1 ? "前期平均" : "前期累計"));
    put(line_, 2, sj(part == 1 ? "当期平均" : "当期累計"));
    for (int c = 3; c <= 8; ++c) put(line_, c, months_[static_cast<std::size_t>((part == 1 ? 0 : 6) + c - 3)]);
    ++line_;
  }

  void rows(int part) {
    const bool expenses = t_.request.view == books::TrendView::Expenses;
    const int s = t_.request.start, e = std::min(t_.request.end, 13);
    for (const books::TrendRow* r : t_.shown()) {
      // Rows of kbn 16 get dashes above them even when none are pending; if kbn 13 comes just
      // before, there is still one line of dashes.
      if ((expenses && r->kbn == 4) || r->kbn == 16 || pending_ == Sep::Dash) {
        put(++line_, 0, "------------------");
        pending_ = Sep::None;
      }
      if (pending_ == Sep::Star) {
        put(++line_, 0, "******************");
        pending_ = Sep::None;
        ++line_;
      }
      // A separator may have taken the last line, and the blank after the stars may go one past
      // it, so the page is checked before the row as well as after it.
      if (line_ > kFull) new_page(part);
      // A rule after the profit lines that end their sections (売上総利益, 営業損益, 経常損益) and the
      // cost statement's three groups, stars after 当期損益.
      if (r->kbn == 3 || r->kbn == 5 || r->kbn == 8 || r->kbn == 13 || r->kbn == 14 || r->kbn == 15) pending_ = Sep::Dash;
      if (r->kbn == 12) pending_ = Sep::Star;
      ++line_;
      put(line_, 0, r->name);
      const auto& tuki = thousands() ? r->tuki : r->tuki_en;
      if (part == 1) {
        put(line_, 1, amount(thousands() ? r->z_avg : r->z_avg_en));
        put(line_, 2, amount(thousands() ? r->t_avg : r->t_avg_en));
      } else {
        put(line_, 1, amount(thousands() ? r->z_total : r->z_total_en));
        put(line_, 2, amount(thousands() ? r->t_total : r->t_total_en));
      }
      for (int p = s; p <= e; ++p) {
        if (part == 1 && p <= 6) put(line_, 2 + p, amount(tuki[static_cast<std::size_t>(p - 1)]));
        if (part == 2 && p >= 7 && p <= 12) put(line_, p - 4, amount(tuki[static_cast<std::size_t>(p - 1)]));
        // Period 13 overwrites what period 12 has just put in column 8, so the periods must run
        // upwards. The figures added are already in the printed unit: three periods of 1,500 yen,
        // each 2 thousand, give 6.
        if (part == 2 && p > 12) put(line_, 8, amount(tuki[11] + tuki[12] + tuki[13]));
      }
      if (line_ > kFull) new_page(part);
    }
  }

  void new_page(int part) {
    store();
    start_page();
    caption(part);
    // A separator waiting at a page break is dropped, not carried under the new caption.
    pending_ = Sep::None;
  }

  const books::TrendTable& t_;
  const DJM::Rec& jm_;
  const platform::DateTime& now_;
  const std::function<void(std::string_view, std::string_view)>& write_;
  std::array<std::string, 12> months_;
  typename Form::Rec page_;
  int pages_ = 0, line_ = 0;
  Sep pending_ = Sep::None;
};

}  // namespace

int print_trend(const books::TrendTable& table, const DJM::Rec& jm, bool thousands, const platform::DateTime& now,
                const std::function<void(std::string_view, std::string_view)>& write) {
  if (thousands) return Pages<HRB110A>(table, jm, now, write).run();
  return Pages<HRB110B>(table, jm, now, write).run();
}

}  // namespace hrb::hrb110
