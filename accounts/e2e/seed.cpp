// E2ESEED: a screen of the scenario tests only, never part of an installation.  The account
// scenarios open it on the company they have just created through the setup menu: it replaces
// the company's account master by a small chart of accounts and its per-account descriptions by
// one account's, makes the account model of business type 1 that chart, all through the file
// layer, and closes itself.
#include <vector>

#include "accounts/common/accounts.h"
#include "testing/company/company.h"
#include "runtime/form/module.h"
#include "runtime/form/program.h"
#include "runtime/text/text.h"

namespace hrb {
namespace {

namespace seed = fixture;

struct Account {
  int main, sub, side;
  const char* name;
  const char* short_name;
};
// Main accounts with their external code equal to their account code; 102 has two sub-accounts.
constexpr Account kChart[] = {
    {100, 0, 0, "現金", "現金"},         {101, 0, 0, "小口現金", "小口現金"}, {102, 0, 0, "当座預金", "当座預金"},
    {102, 1, 0, "甲銀行", "甲銀行"},     {102, 2, 0, "乙銀行", "乙銀行"},     {109, 0, 0, "売掛金", "売掛金"},
    {301, 0, 1, "買掛金", "買掛金"},     {407, 0, 1, "元入金", "元入金"},     {501, 0, 1, "売上金額", "売上"},
    {601, 0, 0, "期首棚卸高", "期首棚卸"}, {701, 0, 0, "給料賃金", "給料"},   {745, 0, 0, "通信費", "通信費"},
};

void fill() {
  std::vector<DKM::Rec> km;
  for (const Account& a : kChart) {
    DKM::Rec r = seed::account_record(a.main, a.sub, a.main, a.name, a.short_name, a.side, a.sub > 0 ? 2 : a.main == 102 ? 1 : 0);
    const int tax = a.main >= 500 && a.main < 600 ? 1 : a.main >= 600 ? 3 : 9;
    accounts::set_tax_regime(r, 1, {19970401, {1, tax, tax == 9 ? 9 : 2, 0}, {1, tax, tax == 9 ? 9 : 2, 0}});
    accounts::set_tax_regime(r, 2, {20140401, {2, tax, tax == 9 ? 9 : 2, 0}, {2, tax, tax == 9 ? 9 : 2, 0}});
    km.push_back(r);
  }
  seed::write_file(DKM::decl(), "DKM ", km);
  seed::write_file(DTK::decl("DTK"), "DTK ", std::vector<DTK::Rec>{seed::account_descriptions(102, 0, {"預入", "引出"})});
  seed::write_file(SNR::decl("SNR1"), "SNR1", seed::model_of(km));
}

class E2ESEED : public form::Program {
 public:
  explicit E2ESEED(form::Runtime& rt) : Program(rt, form::FormDef("E2ESEED", sj("テスト用事業所"), {0, 0, 200, 100})) {
    on("E2ESEED-OPENED", [this] {
      fill();
      close_myself();
    });
  }
};

}  // namespace
}  // namespace hrb

HRB_MODULE(r) { r.add<hrb::E2ESEED>("E2ESEED"); }
