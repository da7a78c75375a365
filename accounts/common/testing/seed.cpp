#include "accounts/common/testing/seed.h"

#include <cstring>

#include "accounts/common/accounts.h"
#include "runtime/text/text.h"

namespace hrb::accounts::seed {

DKM::Rec account(int main, int sub, int external, int kind, int side, std::string_view name,
                 std::string_view short_name) {
  DKM::Rec r = new_account(main, sub);
  r.set(DKM::KM_GBCD, external);
  r.set(DKM::KM_HJKB, kind);
  r.set(DKM::KM_TSSW, side);
  r.set(DKM::KM_NAM, sj(name));
  r.set(DKM::KM_RNAM, sj(short_name.empty() ? name : short_name));
  return r;
}

SNR::Rec model_account(const DKM::Rec& a) {
  SNR::Rec m = new_model_account(static_cast<int>(a.get(DKM::KM_SYCD).to_int()), static_cast<int>(a.get(DKM::KM_HJCD).to_int()));
  std::memcpy(m.data(), a.data(), 77);        // codes, switches, order, regimes 1 and 2, names
  return m;
}

std::vector<SNR::Rec> model_of(const std::vector<DKM::Rec>& accounts) {
  std::vector<SNR::Rec> out;
  for (const DKM::Rec& a : accounts) out.push_back(model_account(a));
  return out;
}

DTM::Rec description(int code, std::string_view text) {
  DTM::Rec r;
  r.set(DTM::TM_TKNO, code);
  r.set(DTM::TM_TEKI, sj(text));
  return r;
}

DTK::Rec account_descriptions(int main, int sub, const std::vector<std::string_view>& texts) {
  DTK::Rec r;
  r.initialize();
  r.set(DTK::TK_KMCD, Decimal(main * 1000LL + sub));
  for (std::size_t i = 0; i < texts.size(); ++i) r.set(DTK::TK_NAME.at(static_cast<int>(i) + 1), sj(texts[i]));
  return r;
}

DMT::Rec posting(int side, int slip, int line, std::int64_t date, std::int64_t account, std::int64_t counter,
                 std::int64_t amount, std::string_view text) {
  DMT::Rec r;
  r.initialize();
  r.set(DMT::MT_KMCD, Decimal(static_cast<long long>(account)));
  r.set(DMT::MT_TKMC, Decimal(static_cast<long long>(counter)));
  r.set(DMT::MT_SWDT, Decimal(static_cast<long long>(date)));
  r.set(DMT::MT_KIND, side);
  r.set(DMT::MT_SWNO, slip);
  r.set(DMT::MT_LNNO, line);
  r.set(DMT::MT_AMOUNT, Decimal(static_cast<long long>(amount)));
  r.set(DMT::MT_DESC1, sj(text));
  return r;
}

}  // namespace hrb::accounts::seed
