#include "opening_list.h"

#include <algorithm>

#include "runtime/print/overflow_mark.h"
#include "runtime/text/text.h"
#include "texts.h"

namespace hrb::accounts {

namespace {

std::string three(int v) {
  v = (v < 0 ? -v : v) % 1000;
  std::string s = std::to_string(v);
  return std::string(3 - s.size(), '0') + s;
}

// An amount of a line into its ten-digit field, or the overflow mark of its sign: never its low
// digits.
void amount(HRB330A::Rec& rec, const files::Zoned& f, const Decimal& v) { print::put_whole(rec, f, v.to_int()); }

class Pages {
 public:
  Pages(const OpeningListHead& head, const std::vector<OpeningRow>& rows, const std::function<void(const HRB330A::Rec&)>& out)
      : rows_(rows), out_(out) {
    text::put_fixed(rec_.data() + HRB330A::COMPANY_CODE.off, 6, head.company_code);
    rec_.set(HRB330A::COMPANY_NAME, head.company_name);
    rec_.set(HRB330A::PRINT_DATE, head.yymmdd);
    rec_.set(HRB330A::PRINT_TIME, head.hhmm);
    rec_.set(HRB330A::PERIOD_START, head.period_start);
    rec_.set(HRB330A::PERIOD_END, head.period_end);
    rec_.set(HRB330A::DIVIDER, bar());
  }

  static std::string bar() { return sj("┃"); }

  struct Column {
    int side;
    files::X code, name, center;
    files::Zoned debit, credit;
    std::size_t row = 0;   // the last row looked at
    int line = 0;          // the last line used on the current page
  };

  void fill(Column& c) {
    while (c.row < rows_.size()) {
      const OpeningRow& r = rows_[c.row++];
      if (r.kind == 1 || r.side != c.side || (r.debit.is_zero() && r.credit.is_zero())) continue;
      found_ = true;
      ++c.line;
      rec_.set(c.code.at(c.line), three(r.main_code) + "-" + three(r.sub_code));
      rec_.set(c.name.at(c.line), text::fit(r.name, 18));
      amount(rec_, c.debit.at(c.line), r.debit);
      amount(rec_, c.credit.at(c.line), r.credit);
      rec_.set(c.center.at(c.line), bar());
      if (c.line >= HRB330A::kLines) return;
    }
  }

  void output_page(Column& left, Column& right) {
    rec_.set(HRB330A::PAGE_NO, ++page_);
    out_(rec_);
    rec_.set(HRB330A::BODY, "");
    left.line = right.line = 0;
  }

  bool found() const { return found_; }
  HRB330A::Rec& rec() { return rec_; }

 private:
  const std::vector<OpeningRow>& rows_;
  const std::function<void(const HRB330A::Rec&)>& out_;
  HRB330A::Rec rec_;
  int page_ = 0;
  bool found_ = false;
};

}  // namespace

bool opening_list(const OpeningListHead& head, const std::vector<OpeningRow>& rows, const OpeningSideTotals& totals,
                  const std::function<void(const HRB330A::Rec& page)>& out) {
  Pages pages(head, rows, out);
  Pages::Column left{0, HRB330A::KR_CODE, HRB330A::KR_NAME, HRB330A::CENTER, HRB330A::KR_DEBIT, HRB330A::KR_CREDIT};
  Pages::Column right{1, HRB330A::KS_CODE, HRB330A::KS_NAME, HRB330A::CENTER, HRB330A::KS_DEBIT, HRB330A::KS_CREDIT};
  for (;;) {
    pages.fill(left);
    pages.fill(right);
    if (left.row >= rows.size() && right.row >= rows.size()) break;
    if (left.line > 0 || right.line > 0) pages.output_page(left, right);
  }
  if (!pages.found()) return false;

  // The totals block needs up to four lines below the longer column.
  if (left.line >= 55 || right.line >= 55) pages.output_page(left, right);
  HRB330A::Rec& rec = pages.rec();
  const int l = std::max(left.line, right.line);
  const std::string bar = Pages::bar();
  auto caption = [](std::string_view utf8) { return text::fit(sj(utf8), 18); };
  rec.set(HRB330A::CENTER.at(l + 1), bar);

  rec.set(HRB330A::KR_NAME.at(l + 2), caption(hrb330::texts::kCaptionTotal));
  rec.set(HRB330A::KS_NAME.at(l + 2), caption(hrb330::texts::kCaptionTotal));
  amount(rec, HRB330A::KR_DEBIT.at(l + 2), totals.debit_side_debit);
  amount(rec, HRB330A::KR_CREDIT.at(l + 2), totals.debit_side_credit);
  amount(rec, HRB330A::KS_DEBIT.at(l + 2), totals.credit_side_debit);
  amount(rec, HRB330A::KS_CREDIT.at(l + 2), totals.credit_side_credit);
  rec.set(HRB330A::CENTER.at(l + 2), bar);

  const Decimal left_balance = totals.debit_side_debit - totals.debit_side_credit;
  const Decimal right_balance = totals.credit_side_credit - totals.credit_side_debit;
  rec.set(HRB330A::KR_NAME.at(l + 3), caption(hrb330::texts::kCaptionBalance));
  rec.set(HRB330A::KS_NAME.at(l + 3), caption(hrb330::texts::kCaptionBalance));
  rec.set(HRB330A::CENTER.at(l + 3), bar);
  amount(rec, HRB330A::KR_DEBIT.at(l + 3), left_balance);
  amount(rec, HRB330A::KS_CREDIT.at(l + 3), right_balance);

  const Decimal difference = left_balance - right_balance;
  if (!difference.is_zero()) {
    rec.set(HRB330A::KS_NAME.at(l + 4), caption(hrb330::texts::kCaptionDifference));
    amount(rec, HRB330A::KS_CREDIT.at(l + 4), difference);
  }
  pages.output_page(left, right);
  return true;
}

}  // namespace hrb::accounts
