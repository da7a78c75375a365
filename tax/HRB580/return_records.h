// The print records of the simplified-taxation return (item group "SCREEN", one record a page):
// page 1 of the current edition (form "HRB580S1", 622 bytes), page 2 (form "HRB580S2", the
// sheet both returns share, tax/common/return_records.h) and the older one-page form (form
// "HRB580FF", 660 bytes).  Texts are CP932 padded with blanks, era names and marks full-width;
// dates YYMMDD in zoned digits; amounts 12 zoned digits with the sign in the zone of the last
// one; class sales in thousands and shares as unsigned digits.  A figure its field cannot hold is a row of '*' (the overflow mark).
#pragma once

#include "common/records/layout_support.h"
#include "tax/common/return_records.h"

namespace hrb::hrb580 {

using tax::amount12;

struct HRB580S1 : tax::FirstSheetHead<HRB580S1, 622> {
  static constexpr std::string_view kId = "HRB580S1";
  static constexpr std::string_view kForm = "HRB580S1";
  static constexpr std::string_view kGroup = "SCREEN";

  // The six notes' mark pairs (有, 無), scattered between the lines.
  static constexpr files::X NOTE_YES[6] = {{"付記１有", 220, 2}, {"付記２有", 224, 2}, {"付記３有", 240, 2},
                                           {"付記４有", 256, 2}, {"付記５有", 272, 2}, {"付記６有", 438, 2}};
  static constexpr files::X NOTE_NO[6] = {{"付記１無", 222, 2}, {"付記２無", 226, 2}, {"付記３無", 242, 2},
                                          {"付記４無", 258, 2}, {"付記５無", 274, 2}, {"付記６無", 440, 2}};
  // Return line n at LINE[n - 1].
  static constexpr files::Zoned LINE[26] = {
      amount12("行０１", 228), amount12("行０２", 244), amount12("行０３", 260), amount12("行０４", 276),
      amount12("行０５", 288), amount12("行０６", 304), amount12("行０７", 327), amount12("行０８", 350),
      amount12("行０９", 373), amount12("行１０", 396), amount12("行１１", 419), amount12("行１２", 442),
      amount12("行１３", 454), amount12("行１４", 466), amount12("行１５", 478), amount12("行１６", 490),
      amount12("行１７", 502), amount12("行１８", 514), amount12("行１９", 526), amount12("行２０", 538),
      amount12("行２１", 550), amount12("行２２", 562), amount12("行２３", 574), amount12("行２４", 586),
      amount12("行２５", 598), amount12("行２６", 610)};
  // Business classes 1-5: share in whole percent and tenths, 23 bytes apart; class 6 has its
  // tenths first.  The sales of class k in thousands at SALES.at(k).
  static constexpr files::Zoned SHARE{"割合", 300, 3, 0, false, 5, 23};
  static constexpr files::Zoned SHARE_TENTHS{"割合小数", 303, 1, 0, false, 5, 23};
  static constexpr files::Zoned SHARE6_TENTHS{"割合６小数", 415, 1};
  static constexpr files::Zoned SHARE6{"割合６", 416, 3};
  static constexpr files::Zoned SALES{"売上高千円", 316, 7, 0, false, 6, 23};

  static constexpr files::FieldInfo kFields[] = {
      NENGO1, ADR1, ADR2, NENGO2, NAME, DNAM, NENGO3, KI_ST_NENGO, TY_ST_NENGO, KI_ST, TY_ST, KIND,
      KI_EN_NENGO, TY_EN_NENGO, KI_EN, TY_EN,
      NOTE_YES[0], NOTE_NO[0], NOTE_YES[1], NOTE_NO[1], NOTE_YES[2], NOTE_NO[2], NOTE_YES[3], NOTE_NO[3],
      NOTE_YES[4], NOTE_NO[4], NOTE_YES[5], NOTE_NO[5],
      LINE[0], LINE[1], LINE[2], LINE[3], LINE[4], LINE[5], LINE[6], LINE[7], LINE[8], LINE[9], LINE[10],
      LINE[11], LINE[12], LINE[13], LINE[14], LINE[15], LINE[16], LINE[17], LINE[18], LINE[19], LINE[20],
      LINE[21], LINE[22], LINE[23], LINE[24], LINE[25],
      SHARE, SHARE_TENTHS, SHARE6_TENTHS, SHARE6, SALES};
};
static_assert(records::fits<HRB580S1>());

struct HRB580S2 : tax::TaxBaseSheet<HRB580S2> {
  static constexpr std::string_view kId = "HRB580S2";
  static constexpr std::string_view kForm = "HRB580S2";
  static constexpr std::string_view kGroup = "SCREEN";
};
static_assert(records::fits<HRB580S2>());

struct HRB580FF : files::Layout<HRB580FF, 660> {
  static constexpr std::string_view kId = "HRB580FF";
  static constexpr std::string_view kForm = "HRB580FF";
  static constexpr std::string_view kGroup = "SCREEN";

  static constexpr files::X ADR1{"住所１", 0, 40};
  static constexpr files::X ADR2{"住所２", 40, 40};
  static constexpr files::X NAME{"名称", 80, 40};
  static constexpr files::X DNAM{"代表者", 120, 36};
  // 156-159: four blanks.
  // Dates in the older era's years (no era is printed).
  static constexpr files::Zoned KI_ST{"課税期間自", 160, 6};
  static constexpr files::Zoned TY_ST{"中間期間自", 166, 6};
  static constexpr files::X KIND{"申告区分", 172, 8};
  static constexpr files::Zoned KI_EN{"課税期間至", 180, 6};
  static constexpr files::Zoned TY_EN{"中間期間至", 186, 6};
  static constexpr files::X NOTE_YES[6] = {{"付記１有", 192, 2}, {"付記２有", 196, 2}, {"付記３有", 212, 2},
                                           {"付記４有", 228, 2}, {"付記５有", 244, 2}, {"付記６有", 410, 2}};
  static constexpr files::X NOTE_NO[6] = {{"付記１無", 194, 2}, {"付記２無", 198, 2}, {"付記３無", 214, 2},
                                          {"付記４無", 230, 2}, {"付記５無", 246, 2}, {"付記６無", 412, 2}};
  static constexpr files::Zoned LINE[26] = {
      amount12("行０１", 200), amount12("行０２", 216), amount12("行０３", 232), amount12("行０４", 248),
      amount12("行０５", 260), amount12("行０６", 276), amount12("行０７", 299), amount12("行０８", 322),
      amount12("行０９", 345), amount12("行１０", 368), amount12("行１１", 391), amount12("行１２", 414),
      amount12("行１３", 426), amount12("行１４", 454), amount12("行１５", 482), amount12("行１６", 510),
      amount12("行１７", 540), amount12("行１８", 552), amount12("行１９", 564), amount12("行２０", 576),
      amount12("行２１", 588), amount12("行２２", 600), amount12("行２３", 612), amount12("行２４", 624),
      amount12("行２５", 636), amount12("行２６", 648)};
  static constexpr files::Zoned SHARE{"割合", 272, 3, 0, false, 5, 23};
  static constexpr files::Zoned SHARE_TENTHS{"割合小数", 275, 1, 0, false, 5, 23};
  static constexpr files::Zoned SHARE6_TENTHS{"割合６小数", 387, 1};
  static constexpr files::Zoned SHARE6{"割合６", 388, 3};
  static constexpr files::Zoned SALES{"売上高千円", 288, 7, 0, false, 6, 23};
  // 438-453: blanks.
  // The bases in thousands and the taxes at 4 % and 6.3 %, the local tax's base (its 4 % part
  // and the whole), all without sign.
  static constexpr files::Zoned BASE4{"課税標準額４％", 466, 8};
  static constexpr files::Zoned TAX4{"消費税額４％", 474, 8};
  static constexpr files::Zoned BASE63{"課税標準額６．３％", 494, 8};
  static constexpr files::Zoned TAX63{"消費税額６．３％", 502, 8};
  static constexpr files::Zoned LOCAL_BASE4{"地方消費税の課税標準４％", 522, 9};
  static constexpr files::Zoned LOCAL_BASE{"地方消費税の課税標準", 531, 9};

  static constexpr files::FieldInfo kFields[] = {
      ADR1, ADR2, NAME, DNAM, KI_ST, TY_ST, KIND, KI_EN, TY_EN,
      NOTE_YES[0], NOTE_NO[0], NOTE_YES[1], NOTE_NO[1], NOTE_YES[2], NOTE_NO[2], NOTE_YES[3], NOTE_NO[3],
      NOTE_YES[4], NOTE_NO[4], NOTE_YES[5], NOTE_NO[5],
      LINE[0], LINE[1], LINE[2], LINE[3], LINE[4], LINE[5], LINE[6], LINE[7], LINE[8], LINE[9], LINE[10],
      LINE[11], LINE[12], LINE[13], LINE[14], LINE[15], LINE[16], LINE[17], LINE[18], LINE[19], LINE[20],
      LINE[21], LINE[22], LINE[23], LINE[24], LINE[25],
      SHARE, SHARE_TENTHS, SHARE6_TENTHS, SHARE6, SALES, BASE4, TAX4, BASE63, TAX63, LOCAL_BASE4, LOCAL_BASE};
};
static_assert(records::fits<HRB580FF>());

}  // namespace hrb::hrb580
