// E2E040 and E2E040J: screens of the cash book's scenarios only, never part of an installation.
// Opened on the company a scenario has just created, E2E040 gives the deposit account 102 two
// sub-accounts, E2E040J writes a cash book of receipts of 1,000 (with their totals) on the edges
// of the periods and between them, through the file layer; each closes itself.
#include <vector>

#include "runtime/form/module.h"
#include "runtime/form/program.h"
#include "runtime/text/text.h"
#include "testing/company/company.h"

namespace hrb {
namespace {

class E2E040 : public form::Program {
 public:
  explicit E2E040(form::Runtime& rt) : Program(rt, form::FormDef("E2E040", sj("テスト用補助科目"), {0, 0, 200, 100})) {
    on("E2E040-OPENED", [this] {
      fixture::put_sub_accounts(102, {{1, "甲銀行"}, {2, "乙銀行"}});
      close_myself();
    });
  }
};

// Slips 1-7 on 15 and 31 January (a closing date), 1 February, 30 and 31 December (the year's
// last day), the closing-adjustment date and 5 January 2025; ten lines on 1 June and ten in
// January 2025 keep them off the page the book opens on.
class E2E040J : public form::Program {
 public:
  explicit E2E040J(form::Runtime& rt) : Program(rt, form::FormDef("E2E040J", sj("テスト用仕訳"), {0, 0, 200, 100})) {
    on("E2E040J-OPENED", [this] {
      const std::int64_t dates[] = {20240115, 20240131, 20240201, 20241230, 20241231, 20241299, 20250105};
      std::vector<fixture::Entry> entries;
      for (int i = 0; i < 7; ++i) entries.push_back({i + 1, dates[i], 100000, 501000, 1000});
      for (int i = 0; i < 10; ++i) entries.push_back({8 + i, 20240601, 100000, 501000, 1000});
      for (int i = 0; i < 10; ++i) entries.push_back({18 + i, 20250110 + i, 100000, 501000, 1000});
      fixture::post(entries);
      close_myself();
    });
  }
};

}  // namespace
}  // namespace hrb

HRB_MODULE(r) {
  r.add<hrb::E2E040>("E2E040");
  r.add<hrb::E2E040J>("E2E040J");
}
