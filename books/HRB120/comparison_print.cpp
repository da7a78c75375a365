/*
 * Turns the computed comparison into page records, walking its lines once and adding up the three
 * years' amounts on the way. Before an account is printed, its place is checked against the group
 * boundaries; when one was passed, the sums are printed and cleared. Printed lines take their
 * numbers from one counter, which first stores a full page, so the number must be fetched before
 * any field of the line is set. The page head is filled in only when the page is stored.
 */
#include "books/HRB120/comparison_print.h"

#include <array>

#include "books/common/period_sums.h"
#include "books/common/ratio.h"
#include "common/calendar.h"
#include "runtime/decimal/edit.h"
#include "runtime/print/overflow_mark.h"
#include "runtime/text/text.h"

namespace hrb::hrb120 {

std::string ratio_field(std::int64_t tenths, std::int64_t related_balance) {
  // A ratio of 0 against a balance that is not 0 is still printed. A text of four characters gets
  // two blanks in front.
  if (tenths == 0 && related_balance == 0) return std::string(6, ' ');
  const std::string s = books::ratio_text(tenths);
  if (s.size() > 6) return overflow_mark_of(6, tenths < 0);
  return std::string(6 - s.size(), ' ') + s;
}

std::int64_t february_day(std::int64_t date, const DJM::Rec& jm) {
  return calendar::february_end(date, calendar::era_offset(jm), calendar::Leap::EveryFourth);
}

namespace {

// Group g ends before the boundary code; the 17th closes the listing.
struct GroupEnd {
  const char* caption;
  int boundary;
};
// The search in group_before takes the first match, so the boundaries must ascend. The 0 of the
// 17th entry is never compared, as that search stops at 16.
constexpr GroupEnd kGroups[] = {
    {"【流 動 資 産 計】", 200}, {"【固 定 資 産 計】", 250}, {"【繰 延 資 産 計】", 300}, {"【流 動 負 債 計】", 350},
    {"【固 定 負 債 計】", 380}, {"【特定 引当金 計】", 400}, {"【資  本  金  計】", 410}, {"【剰余・欠損  計】", 500},
    {"【営 業 収 入 計】", 600}, {"【売 上 原 価 計】", 700}, {"【人　件　費  計】", 731}, {"【販売管理費  計】", 801},
    {"【営業外収入  計】", 851}, {"【営業外費用  計】", 881}, {"【特 別 利 益 計】", 891}, {"【特 別 損 失 計】", 901},
    {"【製 造 原 価 計】", 0}};

class Pages {
 public:
  Pages(const books::Comparison& c, const DJM::Rec& jm, const platform::DateTime& now,
        const std::function<void(std::string_view)>& write)
      : c_(c), jm_(jm), now_(now), write_(write) {
    page_.initialize();
  }

  int run() {
    const books::ComparisonLine* suspense = nullptr;
    for (const books::ComparisonLine& l : c_.lines) {
      if (l.main == 999) {
        // The suspense account is held back until the group lines are out and leaves old_ alone,
        // so it neither closes a group nor counts in a printed sum.
        suspense = &l;
        continue;
      }
      group_before(l.place);
      account(l);
      old_ = l.place;
    }
    // The listing ends at the suspense account (with the profit-and-loss accounts) or at the
    // first account past 500 (without them): the group that ends there is closed first.
    const int end = c_.request.profit_and_loss ? 999 : c_.stopped_at;
    if (end != 0) group_before(end);
    group_line(17);
    profit_line();
    ++line_;
    if (suspense) account(*suspense);
    store();
    return pages_;
  }

 private:
  // At most one group closes in a call, the one old_ lies in, since the sums belong to it. Going
  // from 150 to 260 passes both 200 and 250, and the line printed is that of 200; the group
  // skipped over has no amounts.
  void group_before(int code) {
    for (int g = 1; g <= 16; ++g)
      if (old_ < kGroups[g - 1].boundary && kGroups[g - 1].boundary <= code) {
        group_line(g);
        return;
      }
  }

  int next_line(int step = 1) {
    if (line_ >= 70) store();
    line_ += step;
    return line_;
  }

  void amounts(int n, std::int64_t cur, std::int64_t prev, std::int64_t prev2) {
    print::put_whole(page_, HRB120A::PR_TOUKI.at(n), cur);
    print::put_whole(page_, HRB120A::PR_ZENKI.at(n), prev);
    print::put_whole(page_, HRB120A::PR_ZENZEN.at(n), prev2);
  }

  void totals_line(int n, const char* caption, std::int64_t cur, std::int64_t prev, std::int64_t prev2) {
    page_.set(HRB120A::PR_KMNAM.at(n), sj(caption));
    page_.set(HRB120A::PR_TAISYAKU.at(n), "**");
    amounts(n, cur, prev, prev2);
    for (const auto& f : {HRB120A::PR_TOUKI_RIT, HRB120A::PR_ZENKI_RIT, HRB120A::PR_ZENZEN_RIT})
      page_.set(f.at(n), "  ****");
  }

  void group_line(int g) {
    // Three zero sums print nothing and use up no line, which also covers the first account, when
    // no group has been gathered yet.
    if (sums_[0] == 0 && sums_[1] == 0 && sums_[2] == 0) return;
    totals_line(next_line(), kGroups[g - 1].caption, sums_[0], sums_[1], sums_[2]);
    sums_ = {};
  }

  void profit_line() { totals_line(next_line(2), "【期間 P/L 損益 】", c_.profit, c_.profit_prev, c_.profit_prev2); }

  void account(const books::ComparisonLine& l) {
    const int n = next_line();
    page_.set(HRB120A::PR_TAISYAKU.at(n), sj(l.side == 0 ? "借" : "貸"));
    page_.set(HRB120A::PR_KMNAM.at(n), l.main == 999 ? sj("【 諸口に残あり 】") : "  " + l.print_name);
    amounts(n, l.cur, l.prev, l.prev2);
    // The share goes blank by the current balance, the other two ratios by the earlier year's
    // balance they are set against.
    page_.set(HRB120A::PR_TOUKI_RIT.at(n), ratio_field(c_.share(l), l.cur));
    page_.set(HRB120A::PR_ZENKI_RIT.at(n), ratio_field(books::quotient_tenths(l.cur, l.prev), l.prev));
    page_.set(HRB120A::PR_ZENZEN_RIT.at(n), ratio_field(books::quotient_tenths(l.cur, l.prev2), l.prev2));
    print::put_whole(page_, HRB120A::PR_ZENKI_ZOGEN.at(n), l.cur - l.prev);
    print::put_whole(page_, HRB120A::PR_ZENZEN_ZOGEN.at(n), l.cur - l.prev2);
    sums_[0] += l.cur, sums_[1] += l.prev, sums_[2] += l.prev2;
  }

  void store() {
    ++pages_;
    line_ = 0;
    page_.set(HRB120A::PR_PAGE, pages_ % 1000);
    page_.set(HRB120A::PR_SAKUSEI_YMD, calendar::six_digit_date(now_.yyyymmdd()));
    page_.set(HRB120A::PR_SAKUSEI_HM, now_.hour * 100 + now_.minute);
    page_.set(HRB120A::PR_JCODE, jm_.get_int(DJM::JM_JCOD));
    page_.set(HRB120A::PR_JMNAM, text::fit(jm_.get(DJM::JM_NAME), 38));
    // The closing period's day 99 is no date: the range then ends on period 13's closing date.
    const std::int64_t last = c_.request.last_day % 100 == 99 ? jm_.get_int(DJM::JM_SYMD.at(13)) : c_.request.last_day;
    // With western dates, a range that ends on 20240228 is printed as ending on 20240229.
    const std::int64_t from = february_day(c_.request.first_day, jm_), to = february_day(last, jm_);
    page_.set(HRB120A::PR_SYY, from / 10000 % 10000);
    page_.set(HRB120A::PR_SMM, from / 100 % 100);
    page_.set(HRB120A::PR_SDD, from % 100);
    page_.set(HRB120A::PR_EYY, to / 10000 % 10000);
    page_.set(HRB120A::PR_EMM, to / 100 % 100);
    page_.set(HRB120A::PR_EDD, to % 100);
    // The receiver must use or copy the record during the call, because the page is cleared for
    // the next one right after.
    write_(page_.view());
    page_.initialize();
  }

  const books::Comparison& c_;
  const DJM::Rec& jm_;
  const platform::DateTime& now_;
  const std::function<void(std::string_view)>& write_;
  HRB120A::Rec page_;
  int pages_ = 0, line_ = 0, old_ = 0;
  std::array<std::int64_t, 3> sums_{};
};

}  // namespace

int print_comparison(const books::Comparison& c, const DJM::Rec& jm, const platform::DateTime& now,
                     const std::function<void(std::string_view)>& write) {
  return Pages(c, jm, now, write).run();
}

}  // namespace hrb::hrb120
