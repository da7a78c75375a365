// Page 2 of the farm blue return: each table's rows filled in a loop over the record's named
// fields (print_hrb170b.h, written by print/page_b_fields.py).  Every field is the statement
// field of its row, the miscellaneous total the one sum the page works out.
#include "statements/HRB170/print_fill.h"
#include "statements/HRB170/print_pages.h"

namespace hrb::hrb170 {
namespace {

using R = DKA170;
using P = HRB170B;

constexpr int kFarmProducts = 13;    // rows 1-13; row 14 their total
// The row numbers build on each other: 13 + 1 = 14 is the products' total and 15 + 3 = 18 the
// grand total. Changing a count here moves the total row that is read.
constexpr int kFirstOther = 15;      // rows 15-17 the livestock and others, row 18 the grand total
constexpr int kOthers = 3;
constexpr int kInventoryRows = 15;   // row 16 the total
constexpr int kMiscRows = 3;
constexpr int kScheduleRows = 2;     // rent, interest, fees

}  // namespace

// Copies the statement record into a new page record and returns it by value; ka is only read.
// Statement rows count from 1 through .at(r), the page's arrays from 0, hence the r - 1
// throughout.
HRB170B::Rec farm_blue_page_2(const DKA170::Rec& ka) {
  P::Rec p;
  // Has to come before the first set, so that fields not filled below start from their initial
  // state.
  p.initialize();
  for (int r = 1; r <= kFarmProducts; ++r) {
    const int i = r - 1;
    p.set(P::NS_KUBUN[i], ka.get(R::KA_NS_KUBUN.at(r)));
    // Areas and quantities pass through put_decimal with the value from get, money through put
    // with get_int. A new column should follow the pair for its kind.
    put_decimal(p, P::NS_SAKUTUKE[i], ka.get(R::KA_NS_SAKUTUKE.at(r)));
    put_decimal(p, P::NS_SYUKAKU[i], ka.get(R::KA_NS_SYUKAKU.at(r)));
    put_decimal(p, P::NS_KSSURYO[i], ka.get(R::KA_NS_KSSURYO.at(r)));
    put(p, P::NS_KSGAK[i], ka.get_int(R::KA_NS_KSGAK.at(r)));
    put(p, P::NS_HANBAI[i], ka.get_int(R::KA_NS_HANBAI.at(r)));
    put(p, P::NS_SYOUHI[i], ka.get_int(R::KA_NS_SYOUHI.at(r)));
    put_decimal(p, P::NS_KMSURYO[i], ka.get(R::KA_NS_KMSURYO.at(r)));
    put(p, P::NS_KMGAK[i], ka.get_int(R::KA_NS_KMGAK.at(r)));
  }
  // Row 14 is read as the statement holds it, not added up here. The harvest and the quantities
  // have no total on the page.
  constexpr int kTotal = kFarmProducts + 1;
  put_decimal(p, P::NS_SAKUTUKE_14, ka.get(R::KA_NS_SAKUTUKE.at(kTotal)));
  put(p, P::NS_KSGAK_14, ka.get_int(R::KA_NS_KSGAK.at(kTotal)));
  put(p, P::NS_HANBAI_14, ka.get_int(R::KA_NS_HANBAI.at(kTotal)));
  put(p, P::NS_SYOUHI_14, ka.get_int(R::KA_NS_SYOUHI.at(kTotal)));
  put(p, P::NS_KMGAK_14, ka.get_int(R::KA_NS_KMGAK.at(kTotal)));
  for (int i = 0; i < kOthers; ++i) {
    // This loop counts from 0 instead: i = 0, 1, 2 reads rows 15, 16, 17. These rows print no
    // opening or closing inventory.
    const int r = kFirstOther + i;
    p.set(P::NS_OTHER_KUBUN[i], ka.get(R::KA_NS_KUBUN.at(r)));
    put_decimal(p, P::NS_OTHER_SAKUTUKE[i], ka.get(R::KA_NS_SAKUTUKE.at(r)));
    put_decimal(p, P::NS_OTHER_SYUKAKU[i], ka.get(R::KA_NS_SYUKAKU.at(r)));
    put(p, P::NS_OTHER_HANBAI[i], ka.get_int(R::KA_NS_HANBAI.at(r)));
    put(p, P::NS_OTHER_SYOUHI[i], ka.get_int(R::KA_NS_SYOUHI.at(r)));
  }
  constexpr int kGrandTotal = kFirstOther + kOthers;
  put(p, P::NS_HANBAI_18, ka.get_int(R::KA_NS_HANBAI.at(kGrandTotal)));
  put(p, P::NS_SYOUHI_18, ka.get_int(R::KA_NS_SYOUHI.at(kGrandTotal)));

  for (int r = 1; r <= kInventoryRows; ++r) {
    const int i = r - 1;
    p.set(P::TN_KUBUN[i], ka.get(R::KA_TN_KUBUN.at(r)));
    put_decimal(p, P::TN_KSSURYO[i], ka.get(R::KA_TN_KSSURYO.at(r)));
    put(p, P::TN_KSGAK[i], ka.get_int(R::KA_TN_KSGAK.at(r)));
    put_decimal(p, P::TN_KMSURYO[i], ka.get(R::KA_TN_KMSURYO.at(r)));
    put(p, P::TN_KMGAK[i], ka.get_int(R::KA_TN_KMGAK.at(r)));
  }
  // Row 16 of the statement, again a stored total, and for the amounts only.
  put(p, P::TN_KSGAK_16, ka.get_int(R::KA_TN_KSGAK.at(kInventoryRows + 1)));
  put(p, P::TN_KMGAK_16, ka.get_int(R::KA_TN_KMGAK.at(kInventoryRows + 1)));

  for (int r = 1; r <= kMiscRows; ++r) {
    p.set(P::ZS_KBN1[r - 1], ka.get(R::KA_ZS_KBN1.at(r)));
    p.set(P::ZS_KBN2[r - 1], ka.get(R::KA_ZS_KBN2.at(r)));
    put(p, P::ZS_GAK[r - 1], ka.get_int(R::KA_ZS_GAK.at(r)));
  }
  // kMiscRows limits both the loop and the sum, so the printed total covers the same rows as those
  // above it.
  put(p, P::ZS_GAK_TOTAL, sum(ka, R::KA_ZS_GAK, kMiscRows));

  // Three tables share this loop because each prints two rows; one that grows needs a loop and a
  // count of its own.
  for (int r = 1; r <= kScheduleRows; ++r) {
    const int i = r - 1;
    rent_row<P>(p, ka, r);   // the kind its first six bytes, cut on a character
    p.set(P::R_NAME[i], ka.get(R::KA_R_NAME.at(r)));
    p.set(P::R_ADDR[i], ka.get(R::KA_R_ADDR.at(r)));
    put(p, P::R_KARIIRE[i], ka.get_int(R::KA_R_KARIIRE.at(r)));
    put(p, P::R_RISI[i], ka.get_int(R::KA_R_RISI.at(r)));
    put(p, P::R_KEIHI[i], ka.get_int(R::KA_R_KEIHI.at(r)));
    p.set(P::Z_NAME[i], ka.get(R::KA_Z_NAME.at(r)));
    p.set(P::Z_ADDR[i], ka.get(R::KA_Z_ADDR.at(r)));
    put(p, P::Z_HOSYU[i], ka.get_int(R::KA_Z_HOSYU.at(r)));
    put(p, P::Z_KEIHI[i], ka.get_int(R::KA_Z_KEIHI.at(r)));
    put(p, P::Z_GENSEN[i], ka.get_int(R::KA_Z_GENSEN.at(r)));
  }
  return p;
}

}  // namespace hrb::hrb170
