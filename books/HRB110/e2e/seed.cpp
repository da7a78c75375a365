// E2E110SEED and E2E110CUT: screens of the monthly trend's scenarios only, never part of an
// installation.  E2E110SEED makes the current company anew from the landlord's model (business
// type 3: 501-508, 701-760, 801, 881-894, 999) with a total in period 1 on an account of each
// section; E2E110CUT then leaves out every account from 810 on, a chart that ends in 80x.  Both
// close themselves.
#include <vector>

#include "common/records/dkm.h"
#include "runtime/form/module.h"
#include "runtime/form/program.h"
#include "testing/company/company.h"

namespace hrb {
namespace {

constexpr form::Row kSeed[] = {form::screen("E2E110SEED", "seed", {0, 0, 200, 100})};
constexpr form::Row kCut[] = {form::screen("E2E110CUT", "seed", {0, 0, 200, 100})};

}  // namespace

class E2E110SEED : public form::Program {
 public:
  explicit E2E110SEED(form::Runtime& rt) : Program(rt, form::FormDef(kSeed)) {
    on("E2E110SEED-OPENED", [this] {
      fixture::make_company({.business_type = 3, .taxation = 1, .entry = 0, .code = 123});
      const struct { int main; long long dr, cr; } totals[] = {
          {501, 0, 1'234'567}, {502, 0, 500}, {701, 1'499, 0}, {731, 1'500, 0}, {801, 0, 2'000}, {881, 0, 30'000}, {891, 4'000, 0}};
      for (const auto& t : totals) {
        DKM::Rec a = *fixture::account(t.main, 0);
        a.set(DKM::KM_TTKR.at(1), t.dr);
        a.set(DKM::KM_TTKS.at(1), t.cr);
        a.set(DKM::KM_ZZKR(1, 1), t.dr / 2);
        a.set(DKM::KM_ZZKS(1, 1), t.cr / 2);
        fixture::put_account(a);
      }
      close_myself();
    });
  }
};

class E2E110CUT : public form::Program {
 public:
  explicit E2E110CUT(form::Runtime& rt) : Program(rt, form::FormDef(kCut)) {
    on("E2E110CUT-OPENED", [this] {
      std::vector<DKM::Rec> kept;
      for (const DKM::Rec& a : fixture::accounts())
        if (a.get_int(DKM::KM_SYCD) < 810) kept.push_back(a);
      fixture::write_accounts(kept);
      close_myself();
    });
  }
};

}  // namespace hrb

HRB_MODULE(r) {
  r.add<hrb::E2E110SEED>("E2E110SEED");
  r.add<hrb::E2E110CUT>("E2E110CUT");
}
