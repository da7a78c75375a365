// The print records of the standard-taxation return (item group "SCREEN", one record a page): the
// first sheet of the current edition (form "HRB590S1", 570 bytes), the second (form "HRB590S2",
// the sheet both returns share, tax/common/return_records.h) and the older one-sheet form (form
// "HRB590FF", 605 bytes).  Texts are CP932 padded with blanks, era names and marks full-width;
// dates YYMMDD in zoned digits; amounts 12 zoned digits with the sign in the zone of the last one;
// the base period's sales in thousands and the older rates' figures as unsigned digits.  A figure
// its field cannot hold, or a negative one in a field without a sign, is a row of '*' (the
// overflow mark).
#pragma once

#include "common/records/layout_support.h"
#include "tax/common/return_records.h"

namespace hrb::hrb590 {

using tax::amount12;

struct HRB590S1 : tax::FirstSheetHead<HRB590S1, 570> {
  static constexpr std::string_view kId = "HRB590S1";
  static constexpr std::string_view kForm = "HRB590S1";
  static constexpr std::string_view kGroup = "SCREEN";

  // The five notes' mark pairs (有, 無), between the first lines.
  static constexpr files::X NOTE_YES[5] = {{"付記１有", 220, 2}, {"付記２有", 224, 2}, {"付記３有", 240, 2},
                                           {"付記４有", 256, 2}, {"付記５有", 272, 2}};
  static constexpr files::X NOTE_NO[5] = {{"付記１無", 222, 2}, {"付記２無", 226, 2}, {"付記３無", 242, 2},
                                          {"付記４無", 258, 2}, {"付記５無", 274, 2}};
  // 288-289: blanks.  The deduction method: proportional (sales over 500,000,000 yen or a ratio
  // under 95 %), full deduction.
  static constexpr files::X METHOD_PART{"控除方式個別比例", 302, 2};
  static constexpr files::X METHOD_FULL{"控除方式全額控除", 316, 2};
  static constexpr files::Zoned KIJUN{"基準期間の課税売上高千円", 330, 6};
  // Return line n at LINE[n - 1]; 348-349 and 554-557 blanks.
  static constexpr files::Zoned LINE[26] = {
      amount12("行０１", 228), amount12("行０２", 244), amount12("行０３", 260), amount12("行０４", 276),
      amount12("行０５", 290), amount12("行０６", 304), amount12("行０７", 318), amount12("行０８", 336),
      amount12("行０９", 350), amount12("行１０", 362), amount12("行１１", 374), amount12("行１２", 386),
      amount12("行１３", 398), amount12("行１４", 410), amount12("行１５", 422), amount12("行１６", 434),
      amount12("行１７", 446), amount12("行１８", 458), amount12("行１９", 470), amount12("行２０", 482),
      amount12("行２１", 494), amount12("行２２", 506), amount12("行２３", 518), amount12("行２４", 530),
      amount12("行２５", 542), amount12("行２６", 558)};

  static constexpr files::FieldInfo kFields[] = {
      NENGO1, ADR1, ADR2, NENGO2, NAME, DNAM, NENGO3, KI_ST_NENGO, TY_ST_NENGO, KI_ST, TY_ST, KIND,
      KI_EN_NENGO, TY_EN_NENGO, KI_EN, TY_EN,
      NOTE_YES[0], NOTE_NO[0], NOTE_YES[1], NOTE_NO[1], NOTE_YES[2], NOTE_NO[2], NOTE_YES[3], NOTE_NO[3],
      NOTE_YES[4], NOTE_NO[4], METHOD_PART, METHOD_FULL, KIJUN,
      LINE[0], LINE[1], LINE[2], LINE[3], LINE[4], LINE[5], LINE[6], LINE[7], LINE[8], LINE[9], LINE[10],
      LINE[11], LINE[12], LINE[13], LINE[14], LINE[15], LINE[16], LINE[17], LINE[18], LINE[19], LINE[20],
      LINE[21], LINE[22], LINE[23], LINE[24], LINE[25]};
};
static_assert(records::fits<HRB590S1>());

struct HRB590S2 : tax::TaxBaseSheet<HRB590S2> {
  static constexpr std::string_view kId = "HRB590S2";
  static constexpr std::string_view kForm = "HRB590S2";
  static constexpr std::string_view kGroup = "SCREEN";
};
static_assert(records::fits<HRB590S2>());

struct HRB590FF : files::Layout<HRB590FF, 605> {
  static constexpr std::string_view kId = "HRB590FF";
  static constexpr std::string_view kForm = "HRB590FF";
  static constexpr std::string_view kGroup = "SCREEN";

  static constexpr files::X ADR1{"住所１", 0, 40};
  static constexpr files::X ADR2{"住所２", 40, 40};
  static constexpr files::X NAME{"名称", 80, 40};
  static constexpr files::X DNAM{"代表者", 120, 36};
  // 156-159: four blanks.  Dates in the older era's years (no era is printed).
  static constexpr files::Zoned KI_ST{"課税期間自", 160, 6};
  static constexpr files::Zoned TY_ST{"中間期間自", 166, 6};
  static constexpr files::X KIND{"申告区分", 172, 8};
  static constexpr files::Zoned KI_EN{"課税期間至", 180, 6};
  static constexpr files::Zoned TY_EN{"中間期間至", 186, 6};
  static constexpr files::X NOTE_YES[5] = {{"付記１有", 192, 2}, {"付記２有", 196, 2}, {"付記３有", 212, 2},
                                           {"付記４有", 228, 2}, {"付記５有", 244, 2}};
  static constexpr files::X NOTE_NO[5] = {{"付記１無", 194, 2}, {"付記２無", 198, 2}, {"付記３無", 214, 2},
                                          {"付記４無", 230, 2}, {"付記５無", 246, 2}};
  // The taxable-sales ratio's marks: 95 % or less (the proportional method), above (full
  // deduction).  260-261, 320-321, 334-348 and 589-592 blanks.
  static constexpr files::X RATIO_LOW{"課税売上割合９５％以下", 274, 2};
  static constexpr files::X RATIO_HIGH{"課税売上割合９５％超", 288, 2};
  static constexpr files::Zoned KIJUN{"基準期間の課税売上高千円", 302, 6};
  static constexpr files::Zoned LINE[26] = {
      amount12("行０１", 200), amount12("行０２", 216), amount12("行０３", 232), amount12("行０４", 248),
      amount12("行０５", 262), amount12("行０６", 276), amount12("行０７", 290), amount12("行０８", 308),
      amount12("行０９", 322), amount12("行１０", 349), amount12("行１１", 376), amount12("行１２", 403),
      amount12("行１３", 415), amount12("行１４", 427), amount12("行１５", 448), amount12("行１６", 469),
      amount12("行１７", 481), amount12("行１８", 493), amount12("行１９", 505), amount12("行２０", 517),
      amount12("行２１", 529), amount12("行２２", 541), amount12("行２３", 553), amount12("行２４", 565),
      amount12("行２５", 577), amount12("行２６", 593)};
  // The older rates: the tax base in thousands and the tax at 4 % and 6.3 %, the local tax's base
  // (its 4 % part and the whole), all without sign.
  static constexpr files::Zoned BASE4{"課税標準額４％", 361, 7};
  static constexpr files::Zoned TAX4{"消費税額４％", 368, 8};
  static constexpr files::Zoned BASE63{"課税標準額６．３％", 388, 7};
  static constexpr files::Zoned TAX63{"消費税額６．３％", 395, 8};
  static constexpr files::Zoned LOCAL_BASE4{"地方消費税の課税標準４％", 439, 9};
  static constexpr files::Zoned LOCAL_BASE{"地方消費税の課税標準", 460, 9};

  static constexpr files::FieldInfo kFields[] = {
      ADR1, ADR2, NAME, DNAM, KI_ST, TY_ST, KIND, KI_EN, TY_EN,
      NOTE_YES[0], NOTE_NO[0], NOTE_YES[1], NOTE_NO[1], NOTE_YES[2], NOTE_NO[2], NOTE_YES[3], NOTE_NO[3],
      NOTE_YES[4], NOTE_NO[4], RATIO_LOW, RATIO_HIGH, KIJUN,
      LINE[0], LINE[1], LINE[2], LINE[3], LINE[4], LINE[5], LINE[6], LINE[7], LINE[8], LINE[9], LINE[10],
      LINE[11], LINE[12], LINE[13], LINE[14], LINE[15], LINE[16], LINE[17], LINE[18], LINE[19], LINE[20],
      LINE[21], LINE[22], LINE[23], LINE[24], LINE[25],
      BASE4, TAX4, BASE63, TAX63, LOCAL_BASE4, LOCAL_BASE};
};
static_assert(records::fits<HRB590FF>());

}  // namespace hrb::hrb590
