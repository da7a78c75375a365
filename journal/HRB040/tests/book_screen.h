// What the screen tests of the cash book share: the book opened as the menu opens it, the book
// as the grid shows it, and the book as the journal and the account master hold it.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "common/records/dmt.h"
#include "common/records/entrywork_common_area.h"
#include "journal/common/ledger.h"
#include "runtime/shared/shared.h"
#include "runtime/testing/harness.h"
#include "testing/company/company.h"

namespace hrb::cashbook_test {

// The screen opened as the daily menu opens it: 0 the cash book, 1 the deposit book.
inline void open_book(testing::Harness& h, int kind) {
  auto& entry = shared::record<ENTRYWORK_COMMON_AREA>();
  entry.set(ENTRYWORK_COMMON_AREA::ENTRY_BOOK_KIND, kind);
  entry.set(ENTRYWORK_COMMON_AREA::ENTRY_BOOK_KIND_MENU, kind);
  ASSERT_GE(h.open("HRB040.DLL", "HRB040"), 0);
}

// A new line typed on the grid's row `row` (a line's first row) up to its amount, which Enter
// then posts: the date, the counter account, the description passed with Enter, the receipt.
inline void type_line(testing::Harness& h, int row, const char* date, const char* counter, const char* amount) {
  h.click("TABLE2", row, 1);
  h.type(date);
  h.key("Enter");
  h.type(counter);
  h.key("Enter");
  h.key("Enter");
  h.click("TABLE2", row, 7);
  h.type(amount);
}

// The same on the page's first line.
inline void type_first_line(testing::Harness& h, const char* date, const char* counter, const char* amount) {
  type_line(h, 1, date, counter, amount);
}

// The two books as the menu opens them, and the account each opens on.
struct BookKind {
  int kind;
  std::int64_t account;
};
inline constexpr BookKind kBooks[] = {{0, 100000}, {1, 102000}};

// A book line as the grid shows it: its date, its amount and the balance after it (after its
// tax posting when it has one).  An empty line shows zeros.
struct Shown {
  std::int64_t date = 0, amount = 0, balance = 0;
  friend bool operator==(const Shown&, const Shown&) = default;
  friend std::ostream& operator<<(std::ostream& o, const Shown& s) {
    return o << s.date << " " << s.amount << " " << s.balance;
  }
};

// The eight lines of the page.
inline std::vector<Shown> page(testing::Harness& h) {
  form::Control& g = h.control("TABLE2");
  std::vector<Shown> out;
  for (int r = 1; r < 16; r += 2) {
    Shown s{g.cell_value(r, 1).to_int(), g.cell_value(r, 7).to_int() + g.cell_value(r, 8).to_int(), 0};
    s.balance = g.cell_value(h.cell("TABLE2", r + 1, 9).empty() ? r : r + 1, 9).to_int();
    out.push_back(s);
  }
  return out;
}

// Every posting of the journal as the fixture describes it, in key order.
inline std::vector<std::string> described() {
  std::vector<std::string> out;
  for (const DMT::Rec& p : fixture::postings()) out.push_back(fixture::describe(p));
  return out;
}

// The postings of the journal on `account`.
inline std::vector<DMT::Rec> book_postings(std::int64_t account) {
  std::vector<DMT::Rec> out;
  for (const DMT::Rec& p : fixture::postings())
    if (p.get_int(DMT::MT_KMCD) == account) out.push_back(p);
  return out;
}

// The book as its postings make it, in its order (receipts first within a date): each line's
// date, amount and the balance after it.
inline std::vector<Shown> book_of_postings(std::int64_t account) {
  std::vector<DMT::Rec> ps = book_postings(account);
  const auto key = [](const DMT::Rec& p) {
    return std::make_tuple(p.get_int(DMT::MT_SWDT), p.get_int(DMT::MT_KIND), p.get_int(DMT::MT_SWNO),
                           p.get_int(DMT::MT_LNNO), p.get_int(DMT::MT_LNSUB));
  };
  std::sort(ps.begin(), ps.end(), [&](const DMT::Rec& a, const DMT::Rec& b) { return key(a) < key(b); });
  std::vector<Shown> out;
  std::int64_t balance = 0;
  for (const DMT::Rec& p : ps) {
    balance += (p.get_int(DMT::MT_KIND) == 0 ? 1 : -1) * p.get_int(DMT::MT_AMOUNT);
    if (p.get_int(DMT::MT_LNSUB) == 0)
      out.push_back({p.get_int(DMT::MT_SWDT), p.get_int(DMT::MT_AMOUNT), balance});
    else
      out.back().balance = balance;
  }
  return out;
}

// `n` receipts of 100, one a day from April 1st, posted before the book is opened.
inline void post_receipts(std::int64_t account, int n) {
  std::vector<fixture::Entry> entries;
  for (int i = 0; i < n; ++i) entries.push_back({i + 1, 20240401 + i, account, 501000, 100});
  fixture::post(entries);
}

// The balance of `account` as its postings give it (receipts in, payments out) and as the
// account master's opening balance and totals give it.
inline std::int64_t balance_of_postings(std::int64_t account) {
  std::int64_t b = 0;
  for (const DMT::Rec& p : book_postings(account))
    b += (p.get_int(DMT::MT_KIND) == 0 ? 1 : -1) * p.get_int(DMT::MT_AMOUNT);
  return b;
}
inline std::int64_t balance_of_totals(std::int64_t account) {
  const auto a = fixture::account(static_cast<int>(account / 1000), static_cast<int>(account % 1000));
  EXPECT_TRUE(a);
  return a ? journal::balance_before_period(*a, 21, false).value.to_int() : 0;
}

}  // namespace hrb::cashbook_test
