// E2E145SEED: a screen of the financial statements report's scenarios only, never part of an
// installation.  The scenarios open it on the company they have just created through the setup
// menu: it makes the company a corporation (the year-end menu offers both reports only then),
// gives 現金 and 元入金 their opening balances and posts a year of entries through the journal's
// posting rule; then it closes itself.
#include "common/records/djm.h"
#include "common/records/dkm.h"
#include "runtime/files/keyed_file.h"
#include "runtime/form/module.h"
#include "runtime/form/program.h"
#include "runtime/text/text.h"
#include "testing/company/company.h"

namespace hrb {
namespace {

void make_corporation() {
  files::KeyedFile jm_file(DJM::decl());
  if (jm_file.open(fixture::path_of("DJM "), files::OpenMode::IO) != files::status::kOk) return;
  DJM::Rec jm;
  jm.set(DJM::JM_KEY, 1);
  if (jm_file.read(jm) == files::status::kOk) {
    jm.set(DJM::JM_HOUJINKBN, 1);
    jm.set(DJM::JM_KESSANKI, 5);
    files::ignore(jm_file.rewrite(jm), "a scenario's seed: the scenario shows what it finds");
  }
  files::ignore(jm_file.close(), "a scenario's seed");
}

class E2E145SEED : public form::Program {
 public:
  explicit E2E145SEED(form::Runtime& rt) : Program(rt, form::FormDef("E2E145SEED", sj("テスト用決算"), {0, 0, 200, 100})) {
    on("E2E145SEED-OPENED", [this] {
      make_corporation();
      auto cash = *fixture::account(100, 0);
      cash.set(DKM::KM_KSZR, 300000);
      fixture::put_account(cash);
      auto capital = *fixture::account(407, 0);
      capital.set(DKM::KM_KSZS, 300000);
      fixture::put_account(capital);
      // Sales, travel, salaries and goods bought in the year, 10,000 of notes received, and
      // closing stock of 30,000 on 商品 in the year's last month.
      fixture::post({{.slip = 1, .date = 20240110, .debit = 100000, .credit = 501000, .amount = 50000},
                     {.slip = 2, .date = 20240215, .debit = 734000, .credit = 100000, .amount = 3000},
                     {.slip = 3, .date = 20240320, .debit = 701000, .credit = 100000, .amount = 20000},
                     {.slip = 4, .date = 20240410, .debit = 108000, .credit = 501000, .amount = 10000},
                     {.slip = 5, .date = 20241231, .debit = 110000, .credit = 100000, .amount = 30000}});
      close_myself();
    });
  }
};

}  // namespace
}  // namespace hrb

HRB_MODULE(r) { r.add<hrb::E2E145SEED>("E2E145SEED"); }
