// Page 3 of the farm blue return: the depreciation schedule, then each table's rows filled in a
// loop over the record's named fields (print_hrb170c.h, written by print/page_c_fields.py); the
// rows income page 2 prints alike (the depreciation, the raising cost, the wages) through the
// hub's one fill of them (print_fill.h).
#include "statements/HRB170/print_fill.h"
#include "statements/HRB170/print_pages.h"

namespace hrb::hrb170 {
namespace {

using R = DKA170;
using P = HRB170C;

constexpr int kNamedHired = 2;   // rows 1 and 2 named; row 3 the others, K_NINZU of them
constexpr int kHiredRows = 3;
constexpr int kFamilyRows = 3;

}  // namespace

HRB170C::Rec farm_blue_page_3(const DKA170::Rec& ka) {
  P::Rec p;
  p.initialize();
  farm_depreciation<P>(p, ka);
  raising_cost<P>(p, ka);

  const Wages hired{R::KA_K_KYUYO, R::KA_K_GENBUTU, R::KA_K_GENSEN,
                    P::K_KYUYO, P::K_GENBUTU, P::K_KYUYO_GENBUTU, P::K_GENSEN,
                    P::K_KYUYO_TOTAL, P::K_GENBUTU_TOTAL, P::K_KYUYO_GENBUTU_TOTAL, P::K_GENSEN_TOTAL};
  for (int r = 1; r <= kHiredRows; ++r) {
    if (r <= kNamedHired) {
      p.set(P::K_NAME[r - 1], ka.get(R::KA_K_NAME.at(r)));
      p.set(P::K_ADDR[r - 1], ka.get(R::KA_K_ADDR.at(r)));
    }
    put(p, P::K_NISUU[r - 1], ka.get_int(R::KA_K_NISUU.at(r)));
    wages_row(p, ka, hired, r);
  }
  put(p, P::K_NINZU, ka.get_int(R::KA_K_NINZU));
  put(p, P::K_NISUU_TOTAL, sum(ka, R::KA_K_NISUU, kHiredRows));
  wages_totals(p, ka, hired);

  const Wages family{R::KA_SN_KYUYO, R::KA_SN_SYOYO, R::KA_SN_GENSEN,
                     P::SN_KYUYO, P::SN_SYOYO, P::SN_KYUYO_SYOYO, P::SN_GENSEN,
                     P::SN_KYUYO_TOTAL, P::SN_SYOYO_TOTAL, P::SN_KYUYO_SYOYO_TOTAL, P::SN_GENSEN_TOTAL};
  for (int r = 1; r <= kFamilyRows; ++r) {
    p.set(P::SN_NAME[r - 1], ka.get(R::KA_SN_NAME.at(r)));
    p.set(P::SN_ZOKUGARA[r - 1], ka.get(R::KA_SN_ZOKUGARA.at(r)));
    put(p, P::SN_AGE[r - 1], ka.get_int(R::KA_SN_AGE.at(r)));
    put(p, P::SN_TUKISU[r - 1], ka.get_int(R::KA_SN_TUKISU.at(r)));
    wages_row(p, ka, family, r);
  }
  wages_totals(p, ka, family);
  return p;
}

}  // namespace hrb::hrb170
