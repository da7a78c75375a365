// E2E040: a screen of the cash book's scenarios only, never part of an installation.  Opened on
// the company a scenario has just created, it gives the deposit account 102 two sub-accounts
// through the file layer and closes itself.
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

}  // namespace
}  // namespace hrb

HRB_MODULE(r) { r.add<hrb::E2E040>("E2E040"); }
