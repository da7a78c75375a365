// E2E100SEED: a screen of the monthly balances' scenarios only, never part of an installation.
// Opened on the company the scenario has made and posted to, it gives 旅費交通費 (734) two
// sub-accounts with totals of their own in period 4 (the main account's totals taking theirs
// in) and moves 売上 (501) to the external code 551, then closes itself.
#include "common/records/dkm.h"
#include "runtime/form/module.h"
#include "runtime/form/program.h"
#include "testing/company/company.h"

namespace hrb {
namespace {

constexpr form::Row kForm[] = {form::screen("E2E100SEED", "seed", {0, 0, 200, 100})};

}  // namespace

class E2E100SEED : public form::Program {
 public:
  explicit E2E100SEED(form::Runtime& rt) : Program(rt, form::FormDef(kForm)) {
    on("E2E100SEED-OPENED", [this] {
      fixture::put_sub_accounts(734, {{1, "電車代"}, {2, "タクシー代"}});
      for (auto [sub, amount] : {std::pair{1, 1000}, std::pair{2, 2000}}) {
        DKM::Rec s = *fixture::account(734, sub);
        s.set(DKM::KM_TTKR.at(2), 0);   // the main account's own posting of period 2 is no sub-account's
        s.set(DKM::KM_TTKR.at(4), amount);
        fixture::put_account(s);
      }
      DKM::Rec m = *fixture::account(734, 0);
      m.set(DKM::KM_TTKR.at(4), 3000);
      fixture::put_account(m);
      DKM::Rec sales = *fixture::account(501, 0);
      sales.set(DKM::KM_GBCD, 551);
      fixture::put_account(sales);
      close_myself();
    });
  }
};

}  // namespace hrb

HRB_MODULE(r) { r.add<hrb::E2E100SEED>("E2E100SEED"); }
