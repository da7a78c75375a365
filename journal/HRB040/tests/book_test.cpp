// The book window over the journal: the lines of a book (a main posting, its tax posting, the
// counter posting) with their running balance, read from the end, from the start, from a kept
// posting and page by page both ways in both orders; the book posting of a chosen slip; the date
// check of a book line with its period.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "journal/HRB040/book.h"
#include "journal/common/posting.h"
#include "runtime/testing/harness.h"
#include "runtime/text/text.h"
#include "testing/company/company.h"

namespace hrb::cashbook {
namespace {

using journal::LedgerOrder;

TEST(LineDate, MessagesInTheirOrderAndThePeriod) {
  testing::Harness h;
  fixture::make_company({});
  const DJM::Rec jm = fixture::company_master();
  struct Case { long long date; int period; const char* message; };
  const Case cases[] = {
      {0, 0, "日付が入力されていません！"},
      {20240101, 1, ""},                          // the fiscal start
      {20231231, 0, "日付が違います！"},
      {20240131, 1, ""},                          // a closing date is its own period's
      {20240201, 2, ""},
      {20241231, 12, ""},                         // the year end, period 13 a copy of 12
      {20241299, 14, ""},                         // the closing-adjustment date
      {20240399, 0, "日付が間違っています！"},   // day 99 elsewhere
      {20250105, 15, ""},                         // after the year: the next-year periods
      {20250630, 20, ""},
      {20250701, 0, "日付が違います！"},
      {20241301, 0, "日付が間違っています！"},
      {20240431, 0, "日付が間違っています！"},
      {20240229, 2, ""},                          // a leap year
      {20240230, 0, "日付が間違っています！"},
      {20250229, 0, "日付が正しくありません。"},
      {20250231, 0, "日付が正しくありません。"},
  };
  for (const Case& c : cases) {
    const LineDate d = check_line_date(c.date, jm);
    EXPECT_EQ(d.period, c.period) << c.date;
    EXPECT_EQ(d.message, c.message) << c.date;
  }
}

TEST(LineDate, EraYearsCountTheirOffsetForTheLeapDay) {
  testing::Harness h;
  fixture::make_company({.calendar = 1});
  DJM::Rec jm = fixture::company_master();
  jm.set(DJM::JM_NENDIF, 2018);
  // Era year 6 is 2024: a leap year; the company's dates run from 00060101.
  EXPECT_TRUE(check_line_date(60229, jm).ok());
  EXPECT_EQ(check_line_date(70229, jm).message, "日付が正しくありません。");
}

// A cash book on 100000 in the company fixture: each line a receipt from 売上 (401000) or a
// payment to 旅費交通費 (734000), some with a tax posting on the book beside it.
struct CashBook {
  testing::Harness h;
  DJM::Rec jm;
  files::KeyedFile km{DKM::decl()}, mt{DMT::decl()};
  int slip = 0;

  CashBook() {
    fixture::make_company({});
    jm = fixture::company_master();
    EXPECT_EQ(km.open(fixture::path_of("DKM "), files::OpenMode::IO), "00");
    EXPECT_EQ(mt.open(fixture::path_of("DMT "), files::OpenMode::IO), "00");
  }
  DKM::Rec cash() {
    DKM::Rec r;
    r.set(DKM::KM_KMCD, Decimal(100000LL));
    EXPECT_EQ(km.read(r), "00");
    return r;
  }
  // A line of the book: a receipt (side 0 on the book) or a payment, with a tax posting on the
  // book when `tax` is not 0; `seq` its MT-SEQN.
  void line(long long date, bool receipt, long long amount, long long tax = 0, int seq = 0) {
    ++slip;
    journal::AccountTotals totals(km, jm);
    const long long counter = receipt ? 401000 : 734000;
    const long long tax_account = receipt ? 311000 : 127000;   // 仮受消費税, 仮払消費税
    std::vector<DMT::Rec> ps;
    const int book_side = receipt ? 0 : 1;
    ps.push_back(fixture::posting(book_side, slip, 0, 0, 100000, counter, amount, date));
    ps.push_back(fixture::posting(1 - book_side, slip, 0, 0, counter, 100000, amount, date));
    if (tax) {
      ps.push_back(fixture::posting(book_side, slip, 0, 1, 100000, tax_account, tax, date));
      ps.push_back(fixture::posting(1 - book_side, slip, 0, 1, tax_account, 100000, tax, date));
    }
    for (DMT::Rec& p : ps) {
      p.set(DMT::MT_SEQN, seq);
      p.set(DMT::MT_YKFLG, journal::next_year_mark(date, jm));
      ASSERT_TRUE(journal::post(mt, totals, p).ok());
    }
  }
};

long long slip_of(const DMT::Rec& p) { return p.get(DMT::MT_SWNO).to_int(); }

// A line as "slip:balance after the main posting[/balance after the tax posting]".
std::string show(const BookLine& l) {
  std::string s = std::to_string(slip_of(l.main)) + ":" + l.after_main.value.str();
  if (l.tax) s += "/" + l.after_tax.value.str();
  return s;
}
std::vector<std::string> show(const std::vector<BookLine>& ls) {
  std::vector<std::string> out;
  for (const BookLine& l : ls) out.push_back(show(l));
  return out;
}
std::vector<std::string> slice(const std::vector<std::string>& v, std::size_t from, std::size_t n) {
  return {v.begin() + static_cast<long>(from), v.begin() + static_cast<long>(std::min(v.size(), from + n))};
}

TEST(BookWindow, LinesCarryTheirTaxPostingCounterAndBalance) {
  CashBook b;
  b.line(20240105, true, 10000, 1000);     // 1: receipt with tax on the book
  b.line(20240105, false, 3000);           // 2
  b.line(20240210, false, 2200, 200);      // 3: payment with tax
  Book book(b.mt, b.jm, 100000, LedgerOrder::ReceiptsFirst);
  const std::vector<BookLine> all = book.first_lines(b.cash(), 8);
  EXPECT_EQ(show(all), (std::vector<std::string>{"1:10000/11000", "2:8000", "3:5800/5600"}));
  ASSERT_EQ(all.size(), 3u);
  ASSERT_TRUE(all[0].counter);
  EXPECT_EQ(all[0].counter->get(DMT::MT_KMCD).to_int(), 401000);
  EXPECT_EQ(all[0].before().value.str(), "0");
  EXPECT_EQ(all[2].counter->get(DMT::MT_KMCD).to_int(), 734000);
  // The end of the book agrees with the account master's totals.
  EXPECT_EQ(show(book.last_lines(b.cash(), 7)), show(all));
  EXPECT_EQ(show(book.last_lines(b.cash(), 2)), slice(show(all), 1, 2));
}

TEST(BookWindow, PagesBothWaysAndFromAKeptPostingAgreeWithTheWholeBook) {
  for (const LedgerOrder order : {LedgerOrder::ReceiptsFirst, LedgerOrder::InputOrder}) {
    CashBook b;
    // Thirty lines over the year's edges: closing dates, the year end, the closing-adjustment
    // date and the next year; entry order differs from receipts-first within a date.
    const long long dates[] = {20240101, 20240131, 20240201, 20240229, 20241231, 20241299, 20250110, 20250131};
    for (int i = 0; i < 30; ++i)
      b.line(dates[i % 8], i % 3 != 1, 1000 + i * 10, i % 4 == 0 ? 100 : 0, 30 - i);
    Book book(b.mt, b.jm, 100000, order);
    const std::vector<BookLine> whole = book.first_lines(b.cash(), 1000);
    const std::vector<std::string> all = show(whole);
    ASSERT_EQ(all.size(), 30u);
    EXPECT_EQ(whole.back().after().value, journal::balance_before_period(b.cash(), 21, false).value);
    EXPECT_EQ(show(book.last_lines(b.cash(), 7)), slice(all, 23, 7));
    for (std::size_t at = 0; at < 30; ++at) {
      SCOPED_TRACE(std::to_string(at) + " order " + std::to_string(static_cast<int>(order)));
      EXPECT_EQ(show(book.from(b.cash(), whole[at].main, 8)), slice(all, at, 8));
      EXPECT_EQ(show(book.after(whole[at], 8)), slice(all, at + 1, 8));
      const std::size_t up = at < 8 ? at : 8;
      EXPECT_EQ(show(book.before(whole[at], 8)), slice(all, at - up, up));
    }
  }
}

TEST(BookWindow, AnEmptyBookHasNoLines) {
  CashBook b;
  Book book(b.mt, b.jm, 100000, LedgerOrder::ReceiptsFirst);
  EXPECT_TRUE(book.last_lines(b.cash(), 7).empty());
  EXPECT_TRUE(book.first_lines(b.cash(), 7).empty());
}

TEST(SlipPosting, FindsTheBookSideOfTheSlip) {
  CashBook b;
  b.line(20240105, true, 10000);    // 1: the book debited
  b.line(20240106, false, 500);     // 2: the book credited, its counter account debited
  fixture::post({{3, 20240107, 734000, 201000, 700}});   // 3: not on the book
  auto one = slip_posting(b.mt, 1, 100000), two = slip_posting(b.mt, 2, 100000);
  ASSERT_TRUE(one && two);
  EXPECT_EQ(one->get(DMT::MT_KIND).to_int(), 0);
  EXPECT_EQ(two->get(DMT::MT_KIND).to_int(), 1);
  EXPECT_EQ(two->get(DMT::MT_KMCD).to_int(), 100000);
  EXPECT_TRUE(slip_posting(b.mt, 3, 100000).none());
  EXPECT_TRUE(slip_posting(b.mt, 9, 100000).none());
}

}  // namespace
}  // namespace hrb::cashbook
