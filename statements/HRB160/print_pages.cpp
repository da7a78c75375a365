#include "statements/HRB160/print_pages.h"

#include <string>

#include "runtime/text/text.h"
#include "statements/HRB160/totals.h"
#include "statements/common/print_depreciation.h"
#include "statements/common/print_fill.h"

namespace hrb::hrb160 {
namespace {

using R = DKA160;
using statements::put;
using statements::year_month;

// An era of the statement data as the forms' two full-width characters.
std::string era(const R::Rec& ka, const files::X& f) { return text::to_fullwidth(ka.get(f)); }

// The six digits of a date YYMMDD.
struct Ymd {
  std::int64_t y, m, d;
};
Ymd ymd(std::int64_t v) { return {v / 10000 % 100, v / 100 % 100, v % 100}; }

template <class P>
void put_date(typename P::Rec& r, const files::Zoned& y, const files::Zoned& m, const files::Zoned& d, std::int64_t v) {
  const Ymd t = ymd(v);
  put(r, y, t.y);
  put(r, m, t.m);
  put(r, d, t.d);
}

// The cover particulars both first pages carry (texts cut on a character to their fields).
template <class P>
void cover(typename P::Rec& p, const R::Rec& ka) {
  put(p, P::NENDO, ka.get_int(R::KA_NENDO));
  p.set(P::NENGO, era(ka, R::KA_NENGO));
  p.set(P::ADR1, ka.get(R::KA_ADR1));
  p.set(P::KANA, ka.get(R::KA_KANA));
  p.set(P::ZEIADR, ka.get(R::KA_ZEIADR));
  p.set(P::ADR2, ka.get(R::KA_ADR2));
  p.set(P::NAME, ka.get(R::KA_NAME));
  p.set(P::ZEINAME, ka.get(R::KA_ZEINAME));
  p.set(P::TEL, ka.get(R::KA_TEL));
  p.set(P::SYOKU, ka.get(R::KA_SYOKU));
  p.set(P::ZEITEL, ka.get(R::KA_ZEITEL));
  p.set(P::SNENGO, era(ka, R::KA_SNENGO));
  put_date<P>(p, P::SAK_YY, P::SAK_MM, P::SAK_DD, ka.get_int(R::KA_SAKUSEIBI));
  put(p, P::JMM, ka.get_int(R::KA_JMM));
  put(p, P::JDD, ka.get_int(R::KA_JDD));
  put(p, P::IMM, ka.get_int(R::KA_IMM));
  put(p, P::IDD, ka.get_int(R::KA_IDD));
}

// One profit and loss of the record, its computed lines worked out from the others.
Lines lines(const R::Rec& ka, const files::Packed& f, int (*totals)(Lines&)) {
  Lines l{};
  for (int n = 1; n <= R::kLines; ++n) l[n] = ka.get_int(f.at(n));
  (void)totals(l);   // a total too wide prints the overflow mark
  return l;
}

// The rental income of 20 rows and the total row of both statements: `U` the table's fields of
// the record (the blue return's KA-U-*, the income-and-expense statement's KA-SU-*).
struct RentalFields {
  files::X syakuya, syozai, chinadr, chinname;
  files::Zoned jiyy, jimm, iyy, imm;
  files::Packed menseki, mongaku, nengaku, reikin, meigisho, hoshokin;
};
constexpr RentalFields kBlueRental{R::KA_U_SYAKUYA,   R::KA_U_SYOZAI,   R::KA_U_CHINADR,  R::KA_U_CHINNAME,
                                   R::KA_U_KIKANJIYY, R::KA_U_KIKANJIMM, R::KA_U_KIKANIYY, R::KA_U_KIKANIMM,
                                   R::KA_U_MENSEKI,   R::KA_U_MONGAKU,  R::KA_U_NENGAKU,  R::KA_U_REIKIN,
                                   R::KA_U_MEIGISHO,  R::KA_U_HOSHOKIN};
constexpr RentalFields kIncomeRental{R::KA_SU_SYAKUYA,   R::KA_SU_SYOZAI,    R::KA_SU_CHINADR,  R::KA_SU_CHINNAME,
                                     R::KA_SU_KIKANJIYY, R::KA_SU_KIKANJIMM, R::KA_SU_KIKANIYY, R::KA_SU_KIKANIMM,
                                     R::KA_SU_MENSEKI,   R::KA_SU_MONGAKU,   R::KA_SU_NENGAKU,  R::KA_SU_REIKIN,
                                     R::KA_SU_MEIGISHO,  R::KA_SU_HOSHOKIN};
constexpr int kRentalPrinted = 20;

template <class P>
void rental(typename P::Rec& r, const R::Rec& ka, const RentalFields& u) {
  std::int64_t nengaku = 0, reikin = 0, meigisho = 0, hoshokin = 0;
  for (int n = 1; n <= kRentalPrinted; ++n) {
    // The record keeps the tenant's name in its "...CHINADR" field, the address in "...CHINNAME".
    r.set(P::TENANT_NAME.at(n), ka.get(u.chinadr.at(n)));
    r.set(P::TENANT_ADDR.at(n), ka.get(u.chinname.at(n)));
    r.set(P::SYAKUYA.at(n), ka.get(u.syakuya.at(n)));
    r.set(P::SYOZAI.at(n), ka.get(u.syozai.at(n)));
    r.set(P::KIKANJI.at(n), year_month(ka.get_int(u.jiyy.at(n)), ka.get_int(u.jimm.at(n))));
    r.set(P::KIKANI.at(n), year_month(ka.get_int(u.iyy.at(n)), ka.get_int(u.imm.at(n))));
    put(r, P::MENSEKI.at(n), ka.get_int(u.menseki.at(n)));
    put(r, P::MONGAKU.at(n), ka.get_int(u.mongaku.at(n)));
    put(r, P::NENGAKU.at(n), ka.get_int(u.nengaku.at(n)));
    put(r, P::REIKIN.at(n), ka.get_int(u.reikin.at(n)));
    put(r, P::MEIGISHO.at(n), ka.get_int(u.meigisho.at(n)));
    put(r, P::HOSHOKIN.at(n), ka.get_int(u.hoshokin.at(n)));
    nengaku += ka.get_int(u.nengaku.at(n));
    reikin += ka.get_int(u.reikin.at(n));
    meigisho += ka.get_int(u.meigisho.at(n));
    hoshokin += ka.get_int(u.hoshokin.at(n));
  }
  const int total = kRentalPrinted + 1;
  put(r, P::NENGAKU.at(total), nengaku);
  put(r, P::REIKIN.at(total), reikin);
  put(r, P::MEIGISHO.at(total), meigisho);
  put(r, P::HOSHOKIN.at(total), hoshokin);
}

// The depreciation rows of both statements' pages: eight entries one a row, the acquisition date
// "YY.MM" and the months "MM/12" as texts; the totals of all in row 9.
constexpr statements::DepreciationPrint kDepreciationPrint{.listed = 8, .dates = statements::DateColumns::ShortTexts};

template <class P>
void depreciation(typename P::Rec& r, const R::Rec& ka) {
  statements::depreciation_rows<kDepreciationPrint, P>(r, ka);
  statements::put_depreciation_totals<P>(r, 9, statements::depreciation_totals(ka));
}

// The wages of both statements: the two employees and the others; the income-and-expense page
// adds the totals row (`totals`: element 3 of its columns).
template <class P>
void wages(typename P::Rec& r, const R::Rec& ka, bool totals) {
  std::int64_t kyuyo = 0, syoyo = 0, gensen = 0;
  const auto line = [&](int at, std::int64_t k, std::int64_t s, std::int64_t g) {
    put(r, P::W_KYUYO[at], k);
    put(r, P::W_SYOYO[at], s);
    put(r, P::W_GOKEI[at], k + s);
    put(r, P::W_GENSEN[at], g);
    kyuyo += k;
    syoyo += s;
    gensen += g;
  };
  for (int n = 1; n <= 2; ++n) {
    r.set(P::W_NAME[n - 1], ka.get(R::KA_K_NAME.at(n)));
    put(r, P::W_AGE[n - 1], ka.get_int(R::KA_K_AGE.at(n)));
    put(r, P::W_TUKISU[n - 1], ka.get_int(R::KA_K_TUKISU.at(n)));
    line(n - 1, ka.get_int(R::KA_K_KYUYO.at(n)), ka.get_int(R::KA_K_SYOYO.at(n)), ka.get_int(R::KA_K_GENSEN.at(n)));
  }
  put(r, P::W_NINZU, ka.get_int(R::KA_K_SONOTA));
  line(2, ka.get_int(R::KA_K_SONOTA_KYUYO), ka.get_int(R::KA_K_SONOTA_SYOYO), ka.get_int(R::KA_K_SONOTA_GENSEN));
  if (!totals) return;
  put(r, P::W_KYUYO[3], kyuyo);
  put(r, P::W_SYOYO[3], syoyo);
  put(r, P::W_GOKEI[3], kyuyo + syoyo);
  put(r, P::W_GENSEN[3], gensen);
}

// The rent paid, two lines, on both statements' pages.
template <class P>
void rent(typename P::Rec& r, const R::Rec& ka) {
  for (int n = 1; n <= 2; ++n) {
    r.set(P::C_NAME[n - 1], ka.get(R::KA_C_ADDR.at(n)));   // the record's "...ADDR" holds the name
    r.set(P::C_ADDR[n - 1], ka.get(R::KA_C_NAME.at(n)));
    r.set(P::C_BUKEN[n - 1], ka.get(R::KA_C_BUKEN.at(n)));
    put(r, P::C_KENKO[n - 1], ka.get_int(R::KA_C_KENKO.at(n)));
    put(r, P::C_CHINSYAKU[n - 1], ka.get_int(R::KA_C_CHINSYAKU.at(n)));
    put(r, P::C_KEIHI[n - 1], ka.get_int(R::KA_C_KEIHI.at(n)));
  }
}

// The loan entries the pages print (the fifth is neither printed nor totalled).
constexpr int kLoansPrinted = 4;

}  // namespace

HRB160A::Rec blue_page_1(const DKA160::Rec& ka) {
  using P = HRB160A;
  P::Rec p;
  p.initialize();
  cover<P>(p, ka);
  const Lines l = lines(ka, R::KA_AOIRO_GAK, &blue_pl_totals);
  for (int n = 1; n <= R::kLines; ++n) put(p, P::GAK[n - 1], l[n]);
  constexpr int kNamed[] = {3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
  for (std::size_t i = 0; i < std::size(kNamed); ++i) p.set(P::KNM[i], ka.get(R::KA_AOIRO_KNM.at(kNamed[i])));
  return p;
}

HRB160B::Rec blue_page_2(const DKA160::Rec& ka) {
  HRB160B::Rec p;
  p.initialize();
  rental<HRB160B>(p, ka, kBlueRental);
  return p;
}

HRB160C::Rec blue_page_3(const DKA160::Rec& ka) {
  using P = HRB160C;
  P::Rec p;
  p.initialize();
  depreciation<P>(p, ka);
  std::int64_t kariire = 0, risi = 0, keihi = 0;
  for (int n = 1; n <= kLoansPrinted; ++n) {
    p.set(P::K_NAME[n - 1], ka.get(R::KA_K_ADDR.at(n)));   // the record's "...ADDR" holds the name
    p.set(P::K_ADDR[n - 1], ka.get(R::KA_K_SNAME.at(n)));
    put(p, P::K_KARIIRE[n - 1], ka.get_int(R::KA_K_KARIIRE.at(n)));
    put(p, P::K_RISI[n - 1], ka.get_int(R::KA_K_RISI.at(n)));
    put(p, P::K_KEIHI[n - 1], ka.get_int(R::KA_K_KEIHI.at(n)));
    kariire += ka.get_int(R::KA_K_KARIIRE.at(n));
    risi += ka.get_int(R::KA_K_RISI.at(n));
    keihi += ka.get_int(R::KA_K_KEIHI.at(n));
  }
  put(p, P::K_KARIIRE[kLoansPrinted], kariire);
  put(p, P::K_RISI[kLoansPrinted], risi);
  put(p, P::K_KEIHI[kLoansPrinted], keihi);
  rent<P>(p, ka);
  for (int n = 1; n <= 2; ++n) {
    p.set(P::Z_NAME[n - 1], ka.get(R::KA_Z_ADDR.at(n)));
    p.set(P::Z_ADDR[n - 1], ka.get(R::KA_Z_NAME.at(n)));
    put(p, P::Z_HOSYU[n - 1], ka.get_int(R::KA_Z_HOSYU.at(n)));
    put(p, P::Z_KEIHI[n - 1], ka.get_int(R::KA_Z_KEIHI.at(n)));
    put(p, P::Z_GENSEN[n - 1], ka.get_int(R::KA_Z_GENSEN.at(n)));
  }
  p.set(P::SJ_NAME, ka.get(R::KA_SN_NAME));
  p.set(P::SJ_ZOKUGARA, ka.get(R::KA_SN_ZOKUGARA));
  put(p, P::SJ_AGE, ka.get_int(R::KA_SN_AGE));
  put(p, P::SJ_TUKISU, ka.get_int(R::KA_SN_TUKISU));
  put(p, P::SJ_KYUYO, ka.get_int(R::KA_SN_KYUYO));
  put(p, P::SJ_SYOYO, ka.get_int(R::KA_SN_SYOYO));
  put(p, P::SJ_GOKEI, ka.get_int(R::KA_SN_KYUYO) + ka.get_int(R::KA_SN_SYOYO));
  put(p, P::SJ_GENSEN, ka.get_int(R::KA_SN_GENSEN));
  wages<P>(p, ka, false);
  return p;
}

HRB160D::Rec blue_page_4(const DKA160::Rec& ka) {
  using P = HRB160D;
  P::Rec p;
  p.initialize();
  p.set(P::NENGO, ka.get(R::KA_NENGO));   // the four bytes as stored, unlike the covers
  put(p, P::NENDO, ka.get_int(R::KA_NENDO));
  const std::int64_t jmm = ka.get_int(R::KA_JMM), jdd = ka.get_int(R::KA_JDD);
  const std::int64_t imm = ka.get_int(R::KA_IMM), idd = ka.get_int(R::KA_IDD);
  put(p, P::H_IMM, imm);
  put(p, P::H_IDD, idd);
  for (const auto& [m1, d1, m2, d2] : {std::tuple{P::L_JMM, P::L_JDD, P::L_IMM, P::L_IDD},
                                       std::tuple{P::R_JMM, P::R_JDD, P::R_IMM, P::R_IDD}}) {
    put(p, m1, jmm);
    put(p, d1, jdd);
    put(p, m2, imm);
    put(p, d2, idd);
  }
  // Lines 1-22 of both sides and their totals (the record's line 23 is not printed).
  std::int64_t ts_start = 0, ts_end = 0, tf_start = 0, tf_end = 0;
  constexpr int kRows = R::kBalanceLines - 1;
  for (int n = 1; n <= kRows; ++n) {
    p.set(P::KAMOKU_L.at(n), ka.get(R::KA_TS_KAMOKU.at(n)));
    // Row 22 on the right goes into the record too; the layout prints the form's own caption
    // 青色申告特別控除前の所得金額 there.
    p.set(P::KAMOKU_R.at(n), ka.get(R::KA_TF_KAMOKU.at(n)));
    put(p, P::KISYU_L.at(n), ka.get_int(R::KA_TS_KISYU.at(n)));
    put(p, P::KIMATU_L.at(n), ka.get_int(R::KA_TS_KIMATU.at(n)));
    put(p, P::KISYU_R.at(n), ka.get_int(R::KA_TF_KISYU.at(n)));
    put(p, P::KIMATU_R.at(n), ka.get_int(R::KA_TF_KIMATU.at(n)));
    ts_start += ka.get_int(R::KA_TS_KISYU.at(n));
    ts_end += ka.get_int(R::KA_TS_KIMATU.at(n));
    tf_start += ka.get_int(R::KA_TF_KISYU.at(n));
    tf_end += ka.get_int(R::KA_TF_KIMATU.at(n));
  }
  put(p, P::KISYU_L.at(kRows + 1), ts_start);
  put(p, P::KIMATU_L.at(kRows + 1), ts_end);
  put(p, P::KISYU_R.at(kRows + 1), tf_start);
  put(p, P::KIMATU_R.at(kRows + 1), tf_end);
  for (int n = 1; n <= R::kLines; ++n) p.set(P::TOKUSYU.at(n), ka.get(R::KA_T_TOKUSYU.at(n)));
  return p;
}

HRB160E::Rec income_page_1(const DKA160::Rec& ka) {
  using P = HRB160E;
  P::Rec p;
  p.initialize();
  cover<P>(p, ka);
  p.set(P::BNENGO, era(ka, R::KA_BNENGO));
  put_date<P>(p, P::B_YY, P::B_MM, P::B_DD, ka.get_int(R::KA_BIRTHYMD));
  // Lines 1 and 2 among the cover items; row r holds line r + 2.
  const Lines l = lines(ka, R::KA_SIWAKE_GAK, &ie_pl_totals);
  put(p, P::GAK1, l[1]);
  put(p, P::GAK2, l[2]);
  for (int n = 3; n <= R::kLines; ++n) put(p, P::GAK[n - 3], l[n]);
  constexpr int kNamed[] = {4, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17};
  for (std::size_t i = 0; i < std::size(kNamed); ++i) p.set(P::KNM[i], ka.get(R::KA_SIWAKE_KNM.at(kNamed[i])));
  rental<P>(p, ka, kIncomeRental);
  return p;
}

HRB160F::Rec income_page_2(const DKA160::Rec& ka) {
  using P = HRB160F;
  P::Rec p;
  p.initialize();
  depreciation<P>(p, ka);
  wages<P>(p, ka, true);
  std::int64_t kariire = 0, risi = 0, keihi = 0, tochi = 0;
  for (int n = 1; n <= kLoansPrinted; ++n) {
    p.set(P::SK_NAME[n - 1], ka.get(R::KA_SK_ADDR.at(n)));   // the record's "...ADDR" holds the name
    p.set(P::SK_ADDR[n - 1], ka.get(R::KA_SK_SNAME.at(n)));
    p.set(P::SK_SISAN[n - 1], ka.get(R::KA_SK_SISAN.at(n)));
    put(p, P::SK_KARIIRE[n - 1], ka.get_int(R::KA_SK_KARIIRE.at(n)));
    put(p, P::SK_RISI[n - 1], ka.get_int(R::KA_SK_RISI.at(n)));
    put(p, P::SK_KEIHI[n - 1], ka.get_int(R::KA_SK_KEIHI.at(n)));
    put(p, P::SK_TOCHI[n - 1], ka.get_int(R::KA_SK_TOCHI.at(n)));
    kariire += ka.get_int(R::KA_SK_KARIIRE.at(n));
    risi += ka.get_int(R::KA_SK_RISI.at(n));
    keihi += ka.get_int(R::KA_SK_KEIHI.at(n));
    tochi += ka.get_int(R::KA_SK_TOCHI.at(n));
  }
  put(p, P::SK_KARIIRE[kLoansPrinted], kariire);
  put(p, P::SK_RISI[kLoansPrinted], risi);
  put(p, P::SK_KEIHI[kLoansPrinted], keihi);
  put(p, P::SK_TOCHI[kLoansPrinted], tochi);
  for (int n = 1; n <= 2; ++n) {
    p.set(P::S_NAME[n - 1], ka.get(R::KA_S_ADDR.at(n)));
    p.set(P::S_ADDR[n - 1], ka.get(R::KA_S_NAME.at(n)));
    p.set(P::S_KOJINAME[n - 1], ka.get(R::KA_S_KOJINAME.at(n)));
    put_date<P>(p, P::S_YY[n - 1], P::S_MM[n - 1], P::S_DD[n - 1], ka.get_int(R::KA_S_YMD.at(n)));
    put(p, P::S_GAK[n - 1], ka.get_int(R::KA_S_GAK.at(n)));
    put(p, P::S_KEIHI[n - 1], ka.get_int(R::KA_S_KEIHI.at(n)));
  }
  rent<P>(p, ka);
  for (int n = 1; n <= 2; ++n) p.set(P::ST_TOKUSYU[n - 1], ka.get(R::KA_ST_TOKUSYU.at(n)));
  return p;
}

}  // namespace hrb::hrb160
