// Page 2 of the farm income-and-expense statement: the depreciation schedule, then each table's
// rows filled in a loop over the record's named fields (print_hrb170f.h, written by
// print/page_f_fields.py); the rows other pages print alike (the depreciation, the raising cost,
// the wages, the rent) through the hub's one fill of them (print_fill.h).  The amounts keep their
// signs.
#include "statements/HRB170/print_fill.h"
#include "statements/HRB170/print_pages.h"

namespace hrb::hrb170 {
namespace {

using R = DKA170;
using P = HRB170F;

constexpr int kRentRows = 2;
constexpr int kFamilyRows = 2;
constexpr int kNamedHired = 3;   // rows 1-3 named; row 4 the others, SK_NINZU of them
constexpr int kHiredRows = 4;
constexpr int kCircumstanceLines = 8;

}  // namespace

HRB170F::Rec farm_income_page_2(const DKA170::Rec& ka) {
  P::Rec p;
  p.initialize();
  farm_depreciation<P>(p, ka);
  raising_cost<P>(p, ka);
  for (int r = 1; r <= kRentRows; ++r) rent_row<P>(p, ka, r);

  for (int r = 1; r <= kFamilyRows; ++r) {
    p.set(P::KZ_NAME[r - 1], ka.get(R::KA_KZ_NAME.at(r)));
    p.set(P::KZ_SEIBETU[r - 1], ka.get(R::KA_KZ_SEIBETU.at(r)));
    put(p, P::KZ_AGE[r - 1], ka.get_int(R::KA_KZ_AGE.at(r)));
    put(p, P::KZ_FROM[r - 1], ka.get_int(R::KA_KZ_FROM.at(r)));
    put(p, P::KZ_TO[r - 1], ka.get_int(R::KA_KZ_TO.at(r)));
  }

  const Wages hired{R::KA_SK_KYUYO, R::KA_SK_GENBUTU, R::KA_SK_GENSEN,
                    P::SK_KYUYO, P::SK_GENBUTU, P::SK_KYUYO_GENBUTU, P::SK_GENSEN,
                    P::SK_KYUYO_TOTAL, P::SK_GENBUTU_TOTAL, P::SK_KYUYO_GENBUTU_TOTAL, P::SK_GENSEN_TOTAL};
  for (int r = 1; r <= kHiredRows; ++r) {
    if (r <= kNamedHired) {
      p.set(P::SK_NAME[r - 1], ka.get(R::KA_SK_NAME.at(r)));
      p.set(P::SK_NAME2[r - 1], ka.get(R::KA_SK_NAME2.at(r)));
      p.set(P::SK_SEIBETU[r - 1], ka.get(R::KA_SK_SEIBETU.at(r)));
      put(p, P::SK_AGE[r - 1], ka.get_int(R::KA_SK_AGE.at(r)));
    }
    put(p, P::SK_NISUU[r - 1], ka.get_int(R::KA_SK_NISUU.at(r)));
    wages_row(p, ka, hired, r);
  }
  put(p, P::SK_NINZU, ka.get_int(R::KA_SK_NINZU));
  put(p, P::SK_NISUU_TOTAL, sum(ka, R::KA_SK_NISUU, kHiredRows));
  wages_totals(p, ka, hired);

  for (int n = 1; n <= kCircumstanceLines; ++n) p.set(P::T_TOKUSYU[n - 1], ka.get(R::KA_T_TOKUSYU.at(n)));
  return p;
}

}  // namespace hrb::hrb170
