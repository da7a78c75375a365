// What the print records of both consumption-tax returns share: the head of the first sheet of
// the current edition and the whole second sheet (課税標準額等の内訳書, 460 bytes, item group
// "SCREEN"), the tax base and its parts by rate.  Each return names them under its own form:
//
//   struct HRB590S2 : tax::TaxBaseSheet<HRB590S2> { kId, kForm, kGroup };
//
// Texts CP932 padded with blanks, era names full-width, dates YYMMDD in zoned digits, amounts 12
// zoned digits with the sign in the zone of the last one.
#pragma once

#include "common/records/layout_support.h"

namespace hrb::tax {

// An amount of the return: 12 signed zoned digits.
constexpr files::Zoned amount12(std::string_view name, std::uint32_t off) { return {name, off, 12, 0, true}; }

// The head of the first sheet of the current edition, both returns alike (bytes 0-219): the
// newest era's name three times, the particulars, the return kind and the four dates with their
// eras.
template <class Self, std::size_t Size>
struct FirstSheetHead : files::Layout<Self, Size> {
  static constexpr files::N NENGO1{"元号１", 0, 4};
  static constexpr files::X ADR1{"住所１", 4, 40};
  static constexpr files::X ADR2{"住所２", 44, 40};
  static constexpr files::N NENGO2{"元号２", 84, 4};
  static constexpr files::X NAME{"名称", 88, 40};
  static constexpr files::X DNAM{"代表者", 128, 36};
  // 164-167: four blanks.
  static constexpr files::N NENGO3{"元号３", 168, 4};
  static constexpr files::N KI_ST_NENGO{"課税期間自元号", 172, 4};
  static constexpr files::N TY_ST_NENGO{"中間期間自元号", 176, 4};
  static constexpr files::Zoned KI_ST{"課税期間自", 180, 6};
  static constexpr files::Zoned TY_ST{"中間期間自", 186, 6};
  static constexpr files::X KIND{"申告区分", 192, 8};
  static constexpr files::N KI_EN_NENGO{"課税期間至元号", 200, 4};
  static constexpr files::N TY_EN_NENGO{"中間期間至元号", 204, 4};
  static constexpr files::Zoned KI_EN{"課税期間至", 208, 6};
  static constexpr files::Zoned TY_EN{"中間期間至", 214, 6};
};

template <class Self>
struct TaxBaseSheet : files::Layout<Self, 460> {
  static constexpr files::X ADR1{"住所１", 0, 40};
  static constexpr files::X ADR2{"住所２", 40, 40};
  static constexpr files::X NAME{"名称", 80, 40};
  static constexpr files::X DNAM{"代表者", 120, 36};
  // 156-159: four blanks.
  static constexpr files::N KI_ST_NENGO{"課税期間自元号", 160, 4};
  static constexpr files::N TY_ST_NENGO{"中間期間自元号", 164, 4};
  static constexpr files::Zoned KI_ST{"課税期間自", 168, 6};
  static constexpr files::Zoned TY_ST{"中間期間自", 174, 6};
  static constexpr files::X KIND{"申告区分", 180, 8};
  static constexpr files::N KI_EN_NENGO{"課税期間至元号", 188, 4};
  static constexpr files::N TY_EN_NENGO{"中間期間至元号", 192, 4};
  static constexpr files::Zoned KI_EN{"課税期間至", 196, 6};
  static constexpr files::Zoned TY_EN{"中間期間至", 202, 6};
  // The tax base, its consideration by rate (4 %, 6.3 %, 6.24 %, 7.8 %, total) and three zeros.
  static constexpr files::Zoned TAXBASE = amount12("課税標準額", 208);
  static constexpr files::Zoned SALES{"課税資産の対価", 220, 12, 0, true, 5, 12};
  static constexpr files::Zoned ZERO1{"ゼロ１", 280, 12, 0, true, 3, 12};
  // The tax and its parts by rate, the tax on returns twice, a zero.
  static constexpr files::Zoned TAX = amount12("消費税額", 316);
  static constexpr files::Zoned TAX_BY_RATE{"消費税額税率別", 328, 12, 0, true, 4, 12};
  static constexpr files::Zoned RETURNS = amount12("返還等対価税額", 376);
  static constexpr files::Zoned RETURNS2 = amount12("返還等対価税額２", 388);
  static constexpr files::Zoned ZERO2 = amount12("ゼロ２", 400);
  // The base of the local tax: total, 4 %, 6.3 %, 6.24 % and 7.8 % together.
  static constexpr files::Zoned LOCAL_BASE{"地方消費税の課税標準", 412, 12, 0, true, 4, 12};

  static constexpr files::FieldInfo kFields[] = {
      ADR1, ADR2, NAME, DNAM, KI_ST_NENGO, TY_ST_NENGO, KI_ST, TY_ST, KIND, KI_EN_NENGO, TY_EN_NENGO,
      KI_EN, TY_EN, TAXBASE, SALES, ZERO1, TAX, TAX_BY_RATE, RETURNS, RETURNS2, ZERO2, LOCAL_BASE};
};

}  // namespace hrb::tax
