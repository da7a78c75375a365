#include "statements/HRB150/print_pages.h"

#include <cstring>
#include <string>

#include "runtime/print/overflow_mark.h"
#include "runtime/text/text.h"
#include "statements/common/amounts.h"
#include "statements/common/print_depreciation.h"
#include "statements/common/print_fill.h"
#include "statements/HRB150/deduction_limit.h"

namespace hrb::hrb150 {
namespace {

using statements::fits_field;

// A whole number into a print field, or the overflow mark (statements/common/print_fill.h).
using statements::put;

// A stored amount, count or code of the statement data.
std::int64_t amt(const DKA::Rec& ka, const files::Packed& f) { return ka.get_int(f); }
std::int64_t num(const DKA::Rec& ka, const files::Zoned& f) { return ka.get_int(f); }

// An era of the statement data as the forms' two full-width characters.
std::string era(const DKA::Rec& ka, const files::X& f) { return text::to_fullwidth(ka.get(f)); }

// The six digits of a date YYMMDD.
struct Ymd {
  std::int64_t y, m, d;
};
Ymd ymd(std::int64_t v) { return {v / 10000 % 100, v / 100 % 100, v % 100}; }

// The depreciation rows of the two forms that carry them (pages 3 and income 2): eight entries
// one a row, the acquisition year and month and the months as digits; the totals of all in row 9.
constexpr statements::DepreciationPrint kDepreciationPrint{.listed = 8, .dates = statements::DateColumns::Digits};

template <class P>
void depreciation(typename P::Rec& r, const DKA::Rec& ka) {
  statements::depreciation_rows<kDepreciationPrint, P>(r, ka);
  statements::put_depreciation_totals<P>(r, 9, statements::depreciation_totals(ka));
}

}  // namespace

HRB150A::Rec blue_page_1(const DKA::Rec& ka) {
  using P = HRB150A;
  P::Rec r;
  r.initialize();
  r.set(P::NENGOU, era(ka, DKA::KA_NENGOU));
  put(r, P::NENDO, num(ka, DKA::KA_NENDO));
  r.set(P::ZEIADR, ka.get(DKA::KA_ZEIADR));
  r.set(P::YAGO, ka.get(DKA::KA_YAGO));
  r.set(P::ADR1, ka.get(DKA::KA_ADR1));
  r.set(P::GYOUSYU, ka.get(DKA::KA_GYOUSYU));
  r.set(P::ADR2, ka.get(DKA::KA_ADR2));
  r.set(P::ZEINAME, ka.get(DKA::KA_ZEINAME));
  r.set(P::DANTAI, ka.get(DKA::KA_DANTAI));
  r.set(P::KANA, ka.get(DKA::KA_KANA));
  r.set(P::ZEITEL, ka.get(DKA::KA_ZEITEL));
  r.set(P::NAME, ka.get(DKA::KA_NAME));
  r.set(P::TEL, ka.get(DKA::KA_TEL));
  put(r, P::KAISITUKI, num(ka, DKA::KA_KAISITUKI));
  put(r, P::KAISIBI, num(ka, DKA::KA_KAISIBI));
  put(r, P::OWARITUKI, num(ka, DKA::KA_OWARITUKI));
  put(r, P::OWARIBI, num(ka, DKA::KA_OWARIBI));
  r.set(P::SAKNENGO, era(ka, DKA::KA_SAKNENGO));
  const Ymd made = ymd(num(ka, DKA::KA_SAKUSEIBI));
  put(r, P::SAK_YY, made.y);
  put(r, P::SAK_MM, made.m);
  put(r, P::SAK_DD, made.d);
  for (int n = 1; n <= DKA::kBlueLines; ++n) put(r, P::GAK[n - 1], amt(ka, DKA::KA_AOIRO_GAK.at(n)));
  // Line 3 on paper is the purchases and the manufacturing cost together.
  put(r, P::GAK[2], amt(ka, DKA::KA_AOIRO_GAK.at(3)) + amt(ka, DKA::KA_AOIRO_SEIZO));
  for (int n = 8; n <= 32; ++n) r.set(P::KMK[n - 8], ka.get(DKA::KA_AOIRO_KMK.at(n)));
  const int short_names[] = {36, 37, 38, 42, 43, 44};
  for (int k = 0; k < 6; ++k) r.set(P::KMK12[k], ka.get(DKA::KA_AOIRO_KMK.at(short_names[k])));
  return r;
}

HRB150B::Rec blue_page_2(const DKA::Rec& ka, std::optional<std::int64_t> limit) {
  using P = HRB150B;
  P::Rec r;
  r.initialize();
  for (int n = 1; n <= DKA::kMonthRows; ++n) {
    put(r, P::URIAGE[n - 1], amt(ka, DKA::KA_T_URIAGE.at(n)));
    put(r, P::SIIRE[n - 1], amt(ka, DKA::KA_T_SIIRE.at(n)));
  }
  for (int n = 1; n <= 6; ++n) put(r, P::DEDUCTION[n - 1], amt(ka, DKA::KA_A_GAKU.at(n)));
  const std::optional<int> units = deduction_limit_units(deduction_limit_in_use(limit));
  for (const files::Zoned& f : P::LIMIT) put(r, f, *units);
  // Family employees 1-4 and their totals (the stored total row is not read).
  std::int64_t kyuyo = 0, syoyo = 0, gensen = 0;
  for (int i = 1; i <= 4; ++i) {
    const std::int64_t k = amt(ka, DKA::KA_SN_KYUYO.at(i)), s = amt(ka, DKA::KA_SN_SYOYO.at(i));
    const std::int64_t g = amt(ka, DKA::KA_SN_GENSEN.at(i));
    r.set(P::SN_NAME.at(i), ka.get(DKA::KA_SN_NAME.at(i)));
    r.set(P::SN_ZOKUGARA.at(i), ka.get(DKA::KA_SN_ZOKUGARA.at(i)));
    put(r, P::SN_AGE.at(i), amt(ka, DKA::KA_SN_AGE.at(i)));
    put(r, P::SN_TUKISU.at(i), num(ka, DKA::KA_SN_TUKISU.at(i)));
    put(r, P::SN_KYUYO.at(i), k);
    put(r, P::SN_SYOYO.at(i), s);
    put(r, P::SN_KEI.at(i), k + s);
    put(r, P::SN_GENSEN.at(i), g);
    kyuyo += k;
    syoyo += s;
    gensen += g;
  }
  put(r, P::SN_KYUYO_T, kyuyo);
  put(r, P::SN_SYOYO_T, syoyo);
  put(r, P::SN_KEI_T, kyuyo + syoyo);
  put(r, P::SN_GENSEN_T, gensen);
  // Wages 1-6 (the sixth without age and months) and their totals.
  kyuyo = syoyo = gensen = 0;
  for (int i = 1; i <= 6; ++i) {
    const std::int64_t k = amt(ka, DKA::KA_K_KYUYO.at(i)), s = amt(ka, DKA::KA_K_SYOYO.at(i));
    const std::int64_t g = amt(ka, DKA::KA_K_GENSEN.at(i));
    r.set(P::K_NAME[i - 1], ka.get(DKA::KA_K_NAME.at(i)));
    if (i <= 5) {
      put(r, P::K_AGE[i - 1], amt(ka, DKA::KA_K_AGE.at(i)));
      put(r, P::K_TUKISU[i - 1], num(ka, DKA::KA_K_TUKISU.at(i)));
    }
    put(r, P::K_KYUYO[i - 1], k);
    put(r, P::K_SYOYO[i - 1], s);
    put(r, P::K_KEI[i - 1], k + s);
    put(r, P::K_GENSEN[i - 1], g);
    kyuyo += k;
    syoyo += s;
    gensen += g;
  }
  put(r, P::K_KYUYO_T, kyuyo);
  put(r, P::K_SYOYO_T, syoyo);
  put(r, P::K_KEI_T, kyuyo + syoyo);
  put(r, P::K_GENSEN_T, gensen);
  for (int n = 1; n <= 3; ++n) put(r, P::KESSAN[n - 1], amt(ka, DKA::KA_K_KESSAN.at(n)));
  return r;
}

HRB150C::Rec blue_page_3(const DKA::Rec& ka) {
  using P = HRB150C;
  P::Rec r;
  r.initialize();
  depreciation<P>(r, ka);
  for (int n = 1; n <= 2; ++n) {
    r.set(P::R_NAME.at(n), ka.get(DKA::KA_R_NAME.at(n)));
    r.set(P::R_ADDR.at(n), ka.get(DKA::KA_R_ADDR.at(n)));
    put(r, P::R_KARIIRE.at(n), amt(ka, DKA::KA_R_KARIIRE.at(n)));
    put(r, P::R_RISI.at(n), amt(ka, DKA::KA_R_RISI.at(n)));
    put(r, P::R_KEIHI.at(n), amt(ka, DKA::KA_R_KEIHI.at(n)));
    r.set(P::Z_NAME.at(n), ka.get(DKA::KA_Z_NAME.at(n)));
    r.set(P::Z_ADDR.at(n), ka.get(DKA::KA_Z_ADDR.at(n)));
    put(r, P::Z_HOSYU.at(n), amt(ka, DKA::KA_Z_HOSYU.at(n)));
    put(r, P::Z_KEIHI.at(n), amt(ka, DKA::KA_Z_KEIHI.at(n)));
    put(r, P::Z_GENSEN.at(n), amt(ka, DKA::KA_Z_GENSEN.at(n)));
  }
  std::int64_t rent = 0;
  for (int k = 1; k <= 3; ++k) {
    r.set(P::C_NAME.at(k), ka.get(DKA::KA_C_NAME.at(k)));
    r.set(P::C_ADDR.at(k), ka.get(DKA::KA_C_ADDR.at(k)));
    r.set(P::C_BUKEN.at(k), ka.get(DKA::KA_C_BUKEN.at(k)));
    put(r, P::C_KENKO.at(k), amt(ka, DKA::KA_C_KENKO.at(k)));
    put(r, P::C_CHINSYAKU.at(k), amt(ka, DKA::KA_C_CHINSYAKU.at(k)));
    put(r, P::C_KEIHI.at(k), amt(ka, DKA::KA_C_KEIHI.at(k)));
    rent += amt(ka, DKA::KA_C_KEIHI.at(k));
    r.set(P::TOKUSYU_EVEN.at(k), ka.get(DKA::KA_T_TOKUSYU.at(2 * k)));
    r.set(P::TOKUSYU_ODD.at(k), ka.get(DKA::KA_T_TOKUSYU.at(2 * k + 1)));
  }
  put(r, P::C_KEIHI_T, rent);
  r.set(P::TOKUSYU1, ka.get(DKA::KA_T_TOKUSYU.at(1)));
  r.set(P::TOKUSYU8, ka.get(DKA::KA_T_TOKUSYU.at(8)));
  return r;
}

HRB150D::Rec blue_page_4(const DKA::Rec& ka) {
  using P = HRB150D;
  P::Rec r;
  r.initialize();
  for (int i = 1; i <= DKA::kBalanceLines; ++i) {
    r.set(P::TS_KAMOKU.at(i), ka.get(DKA::KA_TS_KAMOKU.at(i)));
    put(r, P::TS_KISYU.at(i), amt(ka, DKA::KA_TS_KISYU.at(i)));
    put(r, P::TS_KIMATU.at(i), amt(ka, DKA::KA_TS_KIMATU.at(i)));
    // Row 22 of the liabilities is the income before the special deduction: its name is in the
    // record as stored, and the layout draws the form's own caption there instead.
    r.set(P::TF_KAMOKU.at(i), ka.get(DKA::KA_TF_KAMOKU.at(i)));
    put(r, P::TF_KISYU.at(i), amt(ka, DKA::KA_TF_KISYU.at(i)));
    put(r, P::TF_KIMATU.at(i), amt(ka, DKA::KA_TF_KIMATU.at(i)));
    r.set(P::S_KAMOKU.at(i), ka.get(DKA::KA_S_KAMOKU.at(i + 1)));
    put(r, P::S_KISYU.at(i), amt(ka, DKA::KA_S_KISYU.at(i + 1)));
  }
  r.set(P::S_KAMOKU1, ka.get(DKA::KA_S_KAMOKU.at(1)));
  put(r, P::S_KISYU1, amt(ka, DKA::KA_S_KISYU.at(1)));
  r.set(P::NENGOU, ka.get(DKA::KA_NENGOU));
  put(r, P::NENDO, num(ka, DKA::KA_NENDO));
  const std::int64_t from_m = num(ka, DKA::KA_KAISITUKI), from_d = num(ka, DKA::KA_KAISIBI);
  const std::int64_t to_m = num(ka, DKA::KA_OWARITUKI), to_d = num(ka, DKA::KA_OWARIBI);
  put(r, P::END_MM, to_m);
  put(r, P::END_DD, to_d);
  put(r, P::START1_MM, from_m);
  put(r, P::START1_DD, from_d);
  put(r, P::END1_MM, to_m);
  put(r, P::END1_DD, to_d);
  put(r, P::START2_MM, from_m);
  put(r, P::START2_DD, from_d);
  put(r, P::END2_MM, to_m);
  put(r, P::END2_DD, to_d);
  return r;
}

HRB150E::Rec income_page_1(const DKA::Rec& ka) {
  using P = HRB150E;
  P::Rec r;
  r.initialize();
  r.set(P::NENGOU, era(ka, DKA::KA_NENGOU));
  put(r, P::NENDO, num(ka, DKA::KA_NENDO));
  r.set(P::ADR1, ka.get(DKA::KA_ADR1));
  r.set(P::ZEIADR, ka.get(DKA::KA_ZEIADR));
  r.set(P::BSDNENGO, ka.get(DKA::KA_BSDNENGO));
  put(r, P::BSDYY, num(ka, DKA::KA_BSDYY));
  put(r, P::BSDMM, num(ka, DKA::KA_BSDMM));
  put(r, P::BSDDD, num(ka, DKA::KA_BSDDD));
  r.set(P::GYOUSYU, ka.get(DKA::KA_GYOUSYU));
  r.set(P::ADR2, ka.get(DKA::KA_ADR2));
  r.set(P::ZEINAME, ka.get(DKA::KA_ZEINAME));
  r.set(P::YAGO, ka.get(DKA::KA_YAGO));
  r.set(P::KANA, ka.get(DKA::KA_KANA));
  r.set(P::NAME, ka.get(DKA::KA_NAME));
  r.set(P::TEL, ka.get(DKA::KA_TEL));
  r.set(P::ZEITEL, ka.get(DKA::KA_ZEITEL));
  r.set(P::DANTAI, ka.get(DKA::KA_DANTAI));
  r.set(P::SAKNENGO, era(ka, DKA::KA_SAKNENGO));
  const Ymd made = ymd(num(ka, DKA::KA_SAKUSEIBI));
  put(r, P::SAK_YY, made.y);
  put(r, P::SAK_MM, made.m);
  put(r, P::SAK_DD, made.d);
  put(r, P::KAISITUKI, num(ka, DKA::KA_KAISITUKI));
  put(r, P::KAISIBI, num(ka, DKA::KA_KAISIBI));
  put(r, P::OWARITUKI, num(ka, DKA::KA_OWARITUKI));
  put(r, P::OWARIBI, num(ka, DKA::KA_OWARIBI));
  for (int n = 1; n <= DKA::kIncomeLines; ++n) put(r, P::GAK[n - 1], amt(ka, DKA::KA_SIWAKE_GAK.at(n)));
  // Line 6 on paper is the purchases and the manufacturing cost together.
  put(r, P::GAK[5], amt(ka, DKA::KA_SIWAKE_GAK.at(6)) + amt(ka, DKA::KA_SIWAKE_SEIZO));
  for (int n = 11; n <= 34; ++n) r.set(P::KMK[n - 11], ka.get(DKA::KA_SIWAKE_KMK.at(n)));
  std::int64_t sales = amt(ka, DKA::KA_U_SONOTA), purchases = amt(ka, DKA::KA_S_SONOTA);
  for (int i = 1; i <= 8; ++i) {
    r.set(P::U_NAME[i - 1], ka.get(DKA::KA_U_NAME.at(i)));
    r.set(P::U_ADDR[i - 1], ka.get(DKA::KA_U_ADDR.at(i)));
    put(r, P::U_GAK[i - 1], amt(ka, DKA::KA_U_URIAGEGAK.at(i)));
    sales += amt(ka, DKA::KA_U_URIAGEGAK.at(i));
    r.set(P::S_NAME[i - 1], ka.get(DKA::KA_S_NAME.at(i)));
    r.set(P::S_ADDR[i - 1], ka.get(DKA::KA_S_ADDR.at(i)));
    put(r, P::S_GAK[i - 1], amt(ka, DKA::KA_S_SIIREGAK.at(i)));
    purchases += amt(ka, DKA::KA_S_SIIREGAK.at(i));
  }
  put(r, P::U_KENSU, num(ka, DKA::KA_U_KENSU));
  put(r, P::U_SONOTA, amt(ka, DKA::KA_U_SONOTA));
  put(r, P::U_TOTAL, sales);
  put(r, P::S_KENSU, num(ka, DKA::KA_S_KENSU));
  put(r, P::S_SONOTA, amt(ka, DKA::KA_S_SONOTA));
  put(r, P::S_TOTAL, purchases);
  return r;
}

namespace {

// A month worked as the wages table prints it: blank for none, else the month right-aligned in
// the third and fourth of five places ("   4 ", "  12 ").
std::string month_worked(const DKA::Rec& ka, const files::Zoned& f) {
  std::int64_t m = num(ka, f);
  if (m < 0) m = -m;
  if (m == 0) return "     ";
  std::string s = std::to_string(m % 100);
  if (s.size() < 2) s.insert(0, " ");
  return "  " + s + " ";
}

}  // namespace

HRB150F::Rec income_page_2(const DKA::Rec& ka) {
  using P = HRB150F;
  P::Rec r;
  r.initialize();
  depreciation<P>(r, ka);
  // Wages: entry 1 the proprietor, 2-3 family members (relationship printed), 4-7 employees
  // (amounts printed and totalled with the other employees).
  std::int64_t kyuyo = amt(ka, DKA::KA_SK_SONOTA_KYUYO), syoyo = amt(ka, DKA::KA_SK_SONOTA_SYOYO);
  std::int64_t gensen = amt(ka, DKA::KA_SK_SONOTA_GENSEN);
  for (int e = 1; e <= 7; ++e) {
    r.set(P::SK_SEIBETU[e - 1], ka.get(DKA::KA_SK_SEIBETU.at(e)));
    r.set(P::SK_SYOKUMU1[e - 1], ka.get(DKA::KA_SK_SYOKUMU1.at(e)));
    r.set(P::SK_SYOKUMU2[e - 1], ka.get(DKA::KA_SK_SYOKUMU2.at(e)));
    r.set(P::SK_KIKANA[e - 1], month_worked(ka, DKA::KA_SK_KIKANA.at(e)));
    r.set(P::SK_KIKANB[e - 1], month_worked(ka, DKA::KA_SK_KIKANB.at(e)));
    put(r, P::SK_AGE[e - 1], amt(ka, DKA::KA_SK_AGE.at(e)));
    if (e >= 2) r.set(P::SK_NAME[e - 2], ka.get(DKA::KA_SK_NAME.at(e)));
    if (e == 2 || e == 3) r.set(P::SK_ZOKUGARA[e - 2], ka.get(DKA::KA_SK_ZOKUGARA.at(e)));
    if (e >= 4) {
      put(r, P::SK_KYUYO[e - 4], amt(ka, DKA::KA_SK_KYUYO.at(e)));
      put(r, P::SK_SYOYO[e - 4], amt(ka, DKA::KA_SK_SYOYO.at(e)));
      put(r, P::SK_GENSEN[e - 4], amt(ka, DKA::KA_SK_GENSEN.at(e)));
      kyuyo += amt(ka, DKA::KA_SK_KYUYO.at(e));
      syoyo += amt(ka, DKA::KA_SK_SYOYO.at(e));
      gensen += amt(ka, DKA::KA_SK_GENSEN.at(e));
    }
  }
  put(r, P::SK_NINZU, num(ka, DKA::KA_SK_NINZU));
  put(r, P::SK_SONOTA_KYUYO, amt(ka, DKA::KA_SK_SONOTA_KYUYO));
  put(r, P::SK_SONOTA_SYOYO, amt(ka, DKA::KA_SK_SONOTA_SYOYO));
  put(r, P::SK_SONOTA_GENSEN, amt(ka, DKA::KA_SK_SONOTA_GENSEN));
  put(r, P::KYUYO_T, kyuyo);
  put(r, P::SYOYO_T, syoyo);
  put(r, P::GENSEN_T, gensen);
  // Bad debts: the date YYMMDD split into its own year, month and day fields.
  std::int64_t bad = 0;
  for (int e = 1; e <= 3; ++e) {
    r.set(P::KS_NAME[e - 1], ka.get(DKA::KA_KS_NAME.at(e)));
    r.set(P::KS_ADDR[e - 1], ka.get(DKA::KA_KS_ADDR.at(e)));
    const Ymd d = ymd(num(ka, DKA::KA_KS_YMD.at(e)));
    put(r, P::KS_YY[e - 1], d.y);
    put(r, P::KS_MM[e - 1], d.m);
    put(r, P::KS_DD[e - 1], d.d);
    r.set(P::KS_JIYU[e - 1], ka.get(DKA::KA_KS_JIYU.at(e)));
    put(r, P::KS_GAK[e - 1], amt(ka, DKA::KA_KS_GAK.at(e)));
    bad += amt(ka, DKA::KA_KS_GAK.at(e));
  }
  put(r, P::KS_GAK_T, bad);
  std::int64_t rent = 0;
  for (int e = 1; e <= 3; ++e) {
    r.set(P::C_NAME[e - 1], ka.get(DKA::KA_C_NAME.at(e)));
    r.set(P::C_ADDR[e - 1], ka.get(DKA::KA_C_ADDR.at(e)));
    r.set(P::C_BUKEN[e - 1], ka.get(DKA::KA_C_BUKEN.at(e)));
    put(r, P::C_KENKO[e - 1], amt(ka, DKA::KA_C_KENKO.at(e)));
    put(r, P::C_CHINSYAKU[e - 1], amt(ka, DKA::KA_C_CHINSYAKU.at(e)));
    put(r, P::C_WARIAI[e - 1], num(ka, DKA::KA_C_WARIAI.at(e)));
    put(r, P::C_KEIHI[e - 1], amt(ka, DKA::KA_C_KEIHI.at(e)));
    rent += amt(ka, DKA::KA_C_KEIHI.at(e));
  }
  put(r, P::C_KEIHI_T, rent);
  std::int64_t outsourcing = 0;
  for (int e = 1; e <= 6; ++e) {
    r.set(P::G_NAME[e - 1], ka.get(DKA::KA_G_NAME.at(e)));
    r.set(P::G_ADR[e - 1], ka.get(DKA::KA_G_ADR.at(e)));
    put(r, P::G_GAKU[e - 1], amt(ka, DKA::KA_G_GAKU.at(e)));
    outsourcing += amt(ka, DKA::KA_G_GAKU.at(e));
  }
  put(r, P::G_GAKU_T, outsourcing);
  std::int64_t interest = 0;
  for (int e = 1; e <= 4; ++e) {
    r.set(P::R_NAME[e - 1], ka.get(DKA::KA_R_NAME.at(e)));
    r.set(P::R_ADDR[e - 1], ka.get(DKA::KA_R_ADDR.at(e)));
    put(r, P::R_KARIIRE[e - 1], amt(ka, DKA::KA_R_KARIIRE.at(e)));
    r.set(P::KR_TANPO[e - 1], ka.get(DKA::KA_KR_TANPO.at(e)));
    put(r, P::KR_RITU[e - 1], num(ka, DKA::KA_KR_RITU.at(e)));
    put(r, P::R_KEIHI[e - 1], amt(ka, DKA::KA_R_KEIHI.at(e)));
    interest += amt(ka, DKA::KA_R_KEIHI.at(e));
  }
  put(r, P::R_KEIHI_T, interest);
  for (int n = 1; n <= 2; ++n) r.set(P::ST_TOKUSYU[n - 1], ka.get(DKA::KA_ST_TOKUSYU.at(n)));
  return r;
}

}  // namespace hrb::hrb150
