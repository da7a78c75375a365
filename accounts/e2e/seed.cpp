// E2ESEED: a screen of the scenario tests only, never part of an installation.  When it opens it
// makes company 0001 current with a small chart of accounts, per-account descriptions and the
// account model of business type 1, all through the file layer, and closes itself.  The account
// scenarios start with it, so that they run on any fresh installation.
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "accounts/common/accounts.h"
#include "common/file_ids.h"
#include "common/records/cmk.h"
#include "common/records/djm.h"
#include "common/records/dkm.h"
#include "common/records/dtk.h"
#include "common/records/snr.h"
#include "runtime/files/flat_file.h"
#include "runtime/files/keyed_file.h"
#include "runtime/form/module.h"
#include "runtime/form/program.h"
#include "runtime/text/text.h"

namespace hrb {
namespace {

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

class E2ESEED : public form::Program {
 public:
  explicit E2ESEED(form::Runtime& rt) : Program(rt, form::FormDef("E2ESEED", sj("テスト用事業所"), {0, 0, 200, 100})) {
    on("E2ESEED-OPENED", [this] {
      seed();
      close_myself();
    });
  }

 private:
  static void seed() {
    std::filesystem::create_directories("DATA");
    files::RelativeFile cmk(CMK::kSize);
    CMK::Rec control;
    control.initialize();
    bool exists = cmk.open(common::kControlFile, files::OpenMode::IO) == "00" && cmk.read(1, control.data()) == "00";
    if (!exists) {
      cmk.close();
      control = CMK::Rec();
      control.initialize();
      cmk.open(common::kControlFile, files::OpenMode::Output);
    }
    control.set(CMK::CMK_FILE_NO, 1);
    if (exists)
      cmk.rewrite(1, control.data());
    else
      cmk.write(1, control.data());
    cmk.close();

    common::FileIds ids;
    DJM::Rec jm;
    jm.initialize();
    jm.set(DJM::JM_KEY, 1);
    jm.set(DJM::JM_JCOD, 101);
    jm.set(DJM::JM_NAME, sj("山田商店"));
    jm.set(DJM::JM_RKBN, 2);
    jm.set(DJM::JM_KYMD, 20240101);
    for (int p = 1; p <= 20; ++p) {
      const int month = (p - 1) % 12 + 1, year = 2024 + (p - 1) / 12;
      jm.set(DJM::JM_SYMD.at(p), Decimal(year * 10000LL + month * 100 + (p == 14 ? 99 : 1)));
    }
    jm.set(DJM::JM_BUSINESS_TYPE, 1);
    write_all(DJM::decl(), ids.fget_prc("DJM "), std::vector<DJM::Rec>{jm});

    std::vector<DKM::Rec> km;
    std::vector<SNR::Rec> nr;
    for (const Account& a : kChart) {
      DKM::Rec r = accounts::new_account(a.main, a.sub);
      r.set(DKM::KM_GBCD, a.main);
      r.set(DKM::KM_HJKB, a.sub > 0 ? 2 : a.main == 102 ? 1 : 0);
      r.set(DKM::KM_TSSW, a.side);
      r.set(DKM::KM_NAM, sj(a.name));
      r.set(DKM::KM_RNAM, sj(a.short_name));
      const int tax = a.main >= 500 && a.main < 600 ? 1 : a.main >= 600 ? 3 : 9;
      accounts::set_tax_regime(r, 1, {19970401, {1, tax, tax == 9 ? 9 : 2, 0}, {1, tax, tax == 9 ? 9 : 2, 0}});
      accounts::set_tax_regime(r, 2, {20140401, {2, tax, tax == 9 ? 9 : 2, 0}, {2, tax, tax == 9 ? 9 : 2, 0}});
      km.push_back(r);
      SNR::Rec m = accounts::new_model_account(a.main, a.sub);
      std::memcpy(m.data(), r.data(), 77);
      nr.push_back(m);
    }
    write_all(DKM::decl(), ids.fget_prc("DKM "), km);
    DTK::Rec tk;
    tk.initialize();
    tk.set(DTK::TK_KMCD, 102000);
    tk.set(DTK::TK_NAME.at(1), sj("預入"));
    tk.set(DTK::TK_NAME.at(2), sj("引出"));
    write_all(DTK::decl("DTK"), ids.fget_prc("DTK "), std::vector<DTK::Rec>{tk});
    write_all(SNR::decl("SNR1"), ids.fget_prc("SNR1"), nr);
  }

  template <class Rec>
  static void write_all(const files::FileDecl& decl, const std::string& path, const std::vector<Rec>& recs) {
    files::KeyedFile f(decl);
    if (f.open(path, files::OpenMode::Output) != "00") return;
    for (const Rec& r : recs) f.write(r);
    f.close();
  }
};

}  // namespace
}  // namespace hrb

HRB_MODULE(r) { r.add<hrb::E2ESEED>("E2ESEED"); }
