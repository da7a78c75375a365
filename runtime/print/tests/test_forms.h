// Jobs for the test forms of layouts/ beside these tests, written the way reports write them.
#pragma once

#include <filesystem>
#include <string>

#include "runtime/decimal/decimal.h"
#include "runtime/print/job.h"
#include "runtime/text/text.h"

namespace hrb::print::testforms {

inline std::filesystem::path layouts_dir() { return std::filesystem::path(HRB_TEST_DATA_DIR) / "layouts"; }

// A record of the test ledger TESTLEDG (256 bytes, one layout for all its groups).
struct LedgerRecord {
  std::string b = std::string(256, ' ');
  LedgerRecord& x(std::size_t off, std::size_t len, std::string_view utf8) {
    text::put_fixed(b.data() + off, len, sj(utf8));
    return *this;
  }
  LedgerRecord& z(std::size_t off, int digits, Decimal v, bool is_signed) {
    codec::zoned_put(b.data() + off, digits, 0, is_signed, v);
    return *this;
  }
};

// A ledger run of one account: page head, brought-forward row, `postings` detail rows (the last
// takes the balance to -1,234), a month total and an account total, a page foot.  Like the A4
// ledger it ends a page with "次ページへ" and opens the next with "前ページ繰越" when the line
// counter passes 26.  Debit rows carry a zero credit amount, which prints blank.
inline Job ledger_job(int postings = 30) {
  Job job;
  job.assignment = "PRTFILE";
  auto write = [&](const LedgerRecord& r, const char* group, Advance adv = {}) {
    job.records.push_back(PrintRecord{"TESTLEDG", group, r.b, adv});
  };
  Decimal balance = 150000;
  int line = 99, page = 0;
  bool first_page = true;
  auto head = [&] {
    LedgerRecord r;
    r.x(0, 3, "111").x(3, 20, "現金").x(23, 40, "株式会社　試験商事").x(63, 24, "2024-04-01 ～ 2025-03-31");
    r.z(87, 4, ++page, false);
    write(r, "PH");
    r.x(91, 16, first_page ? "前期繰越残高" : "前ページ繰越").z(107, 11, balance, true);
    write(r, "DE1");
    first_page = false;
    line = 0;
  };
  auto foot = [&](bool last) {
    LedgerRecord r;
    r.x(241, 14, last ? "　" : "次ページへ");
    write(r, "PF", Advance::none());
    line = 99;
  };
  auto room = [&] {
    if (line > 26) {
      if (line != 99) foot(false);
      head();
    }
  };
  Decimal debit_total = 0, credit_total = 0;
  const char* counters[] = {"売上高", "仕入高", "普通預金", "消耗品費"};
  for (int i = 1; i <= postings; ++i) {
    room();
    LedgerRecord r;
    bool debit = i % 2 == 1;
    Decimal amount = debit ? Decimal(1000 * i) : Decimal(1500 * i);
    if (i == postings) {   // the last posting takes the balance to -1,234
      debit = false;
      amount = balance + 1234;
    }
    if (debit) { balance += amount; debit_total += amount; }
    else { balance -= amount; credit_total += amount; }
    r.z(118, 2, 4, false).z(120, 2, i, false);
    r.x(122, 14, counters[i % 4]).x(136, 20, "商品売上　No." + std::to_string(i));
    r.z(156, 5, 100 + i, false);
    r.z(161, 11, debit ? amount : Decimal(0), true).z(172, 11, debit ? Decimal(0) : amount, true);
    r.z(183, 11, balance, true);
    write(r, "DE", Advance::by(1));
    ++line;
  }
  for (const char* caption : {"《　月合計　》", "《　総合計　》"}) {
    room();
    LedgerRecord r;
    r.x(194, 14, caption).z(208, 11, debit_total, true).z(219, 11, credit_total, true).z(230, 11, balance, true);
    write(r, "DE2", Advance::by(1));
    ++line;
  }
  foot(true);
  return job;
}

// The test table TESTTAB: one 300-byte record, period and name, 6 lines of 4 amounts.
inline Job table_job() {
  std::string b(300, ' ');
  text::put_fixed(b.data() + 0, 4, sj("令和"));
  codec::zoned_put(b.data() + 4, 6, 0, false, 60401);
  text::put_fixed(b.data() + 10, 4, sj("令和"));
  codec::zoned_put(b.data() + 14, 6, 0, false, 70331);
  text::put_fixed(b.data() + 20, 40, sj("株式会社　試験商事"));
  for (int n = 1; n <= 6; ++n)
    for (int k = 1; k <= 4; ++k) {
      Decimal v = n == 6 && k == 1 ? Decimal(-1234) : n == 5 ? Decimal(0) : Decimal(n * 1000000 + k * 1111);
      codec::zoned_put(b.data() + 60 + 40 * (n - 1) + 10 * (k - 1), 10, 0, true, v);
    }
  Job job;
  job.assignment = "PRTFILE";
  job.records.push_back(PrintRecord{"TESTTAB", "SCREEN", b, {}});
  return job;
}

}  // namespace hrb::print::testforms
