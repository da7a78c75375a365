#include "common/records/account_model.h"

#include <cstring>

#include "common/cash_accounts.h"
#include "runtime/text/text.h"

namespace hrb::records {

DKM::Rec account_from_model(const SNR::Rec& m, std::int64_t legal_form) {
  DKM::Rec k;
  k.initialize();
  std::memcpy(k.data(), m.data(), 11);                                          // codes, external code, switch, side
  std::memcpy(k.data() + 12, m.data() + 12, 65);                                // order, regimes 1 and 2, names
  std::memcpy(k.data() + DKM::KM_YMD3.off, m.data() + SNR::NR_YMD3.off, 16);   // regime 3
  k.set(DKM::KM_BUSW, 0);
  k.set(DKM::KM_ZNIKBN, 0);
  const std::int64_t main = m.get_int(SNR::NR_KMCD1);
  k.set(DKM::KM_YOKINKB, common::deposit_account(main) ? 1 : 0);
  if (legal_form != 1) {
    auto rename = [&k](const char* name, const char* short_name) {
      k.set(DKM::KM_NAM, sj(name));
      k.set(DKM::KM_RNAM, sj(short_name));
    };
    switch (main) {
      case 403: case 404: case 406: case 410: case 411: rename("", ""); break;
      case 407: rename("元　　入　　金", "元 入 金"); break;
      case 412: rename("店　　主　　貸", "店 主 貸"); break;
      case 413: rename("店　　主　　借", "店 主 借"); break;
      case 309: case 899: if (legal_form == 0) rename("", ""); break;
      default: break;
    }
  }
  return k;
}

}  // namespace hrb::records
