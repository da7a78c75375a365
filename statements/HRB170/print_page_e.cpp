// Page 1 of the farm income-and-expense statement: the cover, the profit and loss, and each
// table's rows filled in a loop over the record's named fields (print_hrb170e.h, written by
// print/page_e_fields.py), with the sums the page works out.
#include "statements/HRB170/print_fill.h"
#include "statements/HRB170/print_pages.h"

namespace hrb::hrb170 {
namespace {

using R = DKA170;
using P = HRB170E;

constexpr int kSalesRows = 12;
constexpr int kMiscRows = 3;
constexpr int kInventoryRows = 3;

}  // namespace

HRB170E::Rec farm_income_page_1(const DKA170::Rec& ka) {
  P::Rec p;
  p.initialize();
  farm_cover<P>(p, ka);
  for (int n = 1; n <= R::kIncomeLines; ++n) put(p, P::GAK[n - 1], ka.get_int(R::KA_SIWAKE_GAK.at(n)));
  for (std::size_t i = 0; i < std::size(P::kNamedLines); ++i)
    p.set(P::KMK[i], ka.get(R::KA_SIWAKE_KMK.at(P::kNamedLines[i])));

  for (int r = 1; r <= kSalesRows; ++r) {
    p.set(P::HB_SYURUI[r - 1], ka.get(R::KA_HB_SYURUI.at(r)));
    put_decimal(p, P::HB_SAKUTUKE[r - 1], ka.get(R::KA_HB_SAKUTUKE.at(r)));
    put(p, P::HB_HANBAI[r - 1], ka.get_int(R::KA_HB_HANBAI.at(r)));
    p.set(P::HB_TRNAME[r - 1], ka.get(R::KA_HB_TRNAME.at(r)));
  }
  put_decimal(p, P::HB_SAKUTUKE_TOTAL, sum_tenths(ka, R::KA_HB_SAKUTUKE, kSalesRows));
  put(p, P::HB_HANBAI_TOTAL, sum(ka, R::KA_HB_HANBAI, kSalesRows));
  put_decimal(p, P::HB_KAJISAKU, ka.get(R::KA_HB_KAJISAKU));
  put(p, P::HB_KAJIHANBAI, ka.get_int(R::KA_HB_KAJIHANBAI));

  for (int r = 1; r <= kMiscRows; ++r) {
    p.set(P::ZS_KBN1[r - 1], ka.get(R::KA_ZS_KBN1.at(r)));
    p.set(P::ZS_KBN2[r - 1], ka.get(R::KA_ZS_KBN2.at(r)));
    put(p, P::ZS_GAK[r - 1], ka.get_int(R::KA_ZS_GAK.at(r)));
  }
  put(p, P::ZS_GAK_TOTAL, sum(ka, R::KA_ZS_GAK, kMiscRows));

  for (int r = 1; r <= kInventoryRows; ++r) {
    p.set(P::NT_KUBUN[r - 1], ka.get(R::KA_NT_KUBUN.at(r)));
    put_decimal(p, P::NT_KSSURYO[r - 1], ka.get(R::KA_NT_KSSURYO.at(r)));
    put(p, P::NT_KSGAK[r - 1], ka.get_int(R::KA_NT_KSGAK.at(r)));
    put_decimal(p, P::NT_KMSURYO[r - 1], ka.get(R::KA_NT_KMSURYO.at(r)));
    put(p, P::NT_KMGAK[r - 1], ka.get_int(R::KA_NT_KMGAK.at(r)));
  }
  put(p, P::NT_KSGAK_TOTAL, sum(ka, R::KA_NT_KSGAK, kInventoryRows));
  put(p, P::NT_KMGAK_TOTAL, sum(ka, R::KA_NT_KMGAK, kInventoryRows));
  return p;
}

}  // namespace hrb::hrb170
