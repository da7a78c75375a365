// Print record of page 2 of the blue return (form "HRB150B", item group "SCREEN"), 942 bytes:
// monthly sales and purchases, wages and family-employee salaries with their totals, the
// bad-debt allowance, the special deduction and its limit.  The record's rows interleave as the
// form's items do; every byte belongs to one field.
// Written by print/records.py.
#pragma once

#include "common/records/layout_support.h"

namespace hrb::hrb150 {

struct HRB150B : files::Layout<HRB150B, 942> {
  static constexpr std::string_view kId = "HRB150B";
  static constexpr std::string_view kForm = "HRB150B";
  static constexpr std::string_view kGroup = "SCREEN";

  // Monthly sales and purchases, rows 1-12 the months, 13 household consumption, 14
  // miscellaneous income, 15 the total (URIAGE[row - 1], SIIRE[row - 1]).
  static constexpr files::Zoned URIAGE[15] = {
      {"売上01", 11, 9, 0, true},
      {"売上02", 40, 9, 0, true},
      {"売上03", 69, 9, 0, true},
      {"売上04", 98, 9, 0, true},
      {"売上05", 127, 9, 0, true},
      {"売上06", 156, 9, 0, true},
      {"売上07", 174, 9, 0, true},
      {"売上08", 192, 9, 0, true},
      {"売上09", 264, 9, 0, true},
      {"売上10", 336, 9, 0, true},
      {"売上11", 408, 9, 0, true},
      {"売上12", 480, 9, 0, true},
      {"売上13", 529, 9, 0, true},
      {"売上14", 547, 9, 0, true},
      {"売上15", 565, 9, 0, true},
  };
  static constexpr files::Zoned SIIRE[15] = {
      {"仕入01", 20, 9, 0, true},
      {"仕入02", 49, 9, 0, true},
      {"仕入03", 78, 9, 0, true},
      {"仕入04", 107, 9, 0, true},
      {"仕入05", 136, 9, 0, true},
      {"仕入06", 165, 9, 0, true},
      {"仕入07", 183, 9, 0, true},
      {"仕入08", 201, 9, 0, true},
      {"仕入09", 273, 9, 0, true},
      {"仕入10", 345, 9, 0, true},
      {"仕入11", 417, 9, 0, true},
      {"仕入12", 489, 9, 0, true},
      {"仕入13", 538, 9, 0, true},
      {"仕入14", 556, 9, 0, true},
      {"仕入15", 574, 9, 0, true},
  };

  // Wages: persons 1-6 (K_NAME[i - 1] ...); person 6 has no age and months.  Then the totals row.
  static constexpr files::X K_NAME[6] = {
      {"給与氏名1", 583, 14},
      {"給与氏名2", 633, 14},
      {"給与氏名3", 683, 14},
      {"給与氏名4", 733, 14},
      {"給与氏名5", 792, 14},
      {"給与氏名6", 851, 14},
  };
  static constexpr files::Zoned K_AGE[5] = {
      {"給与年齢1", 597, 3},
      {"給与年齢2", 647, 3},
      {"給与年齢3", 697, 3},
      {"給与年齢4", 747, 3},
      {"給与年齢5", 806, 3},
  };
  static constexpr files::Zoned K_TUKISU[5] = {
      {"給与月数1", 600, 2},
      {"給与月数2", 650, 2},
      {"給与月数3", 700, 2},
      {"給与月数4", 750, 2},
      {"給与月数5", 809, 2},
  };
  static constexpr files::Zoned K_KYUYO[6] = {
      {"給与給料1", 602, 8, 0, true},
      {"給与給料2", 652, 8, 0, true},
      {"給与給料3", 702, 8, 0, true},
      {"給与給料4", 752, 8, 0, true},
      {"給与給料5", 811, 8, 0, true},
      {"給与給料6", 865, 8, 0, true},
  };
  static constexpr files::Zoned K_SYOYO[6] = {
      {"給与賞与1", 610, 8, 0, true},
      {"給与賞与2", 660, 8, 0, true},
      {"給与賞与3", 710, 8, 0, true},
      {"給与賞与4", 760, 8, 0, true},
      {"給与賞与5", 819, 8, 0, true},
      {"給与賞与6", 873, 8, 0, true},
  };
  static constexpr files::Zoned K_KEI[6] = {
      {"給与合計1", 618, 8, 0, true},
      {"給与合計2", 668, 8, 0, true},
      {"給与合計3", 718, 8, 0, true},
      {"給与合計4", 768, 8, 0, true},
      {"給与合計5", 827, 8, 0, true},
      {"給与合計6", 881, 8, 0, true},
  };
  static constexpr files::Zoned K_GENSEN[6] = {
      {"給与源泉1", 626, 7, 0, true},
      {"給与源泉2", 676, 7, 0, true},
      {"給与源泉3", 726, 7, 0, true},
      {"給与源泉4", 776, 7, 0, true},
      {"給与源泉5", 835, 7, 0, true},
      {"給与源泉6", 889, 7, 0, true},
  };
  static constexpr files::Zoned K_KYUYO_T{"給与給料計", 905, 8, 0, true};
  static constexpr files::Zoned K_SYOYO_T{"給与賞与計", 913, 8, 0, true};
  static constexpr files::Zoned K_KEI_T{"給与合計計", 921, 8, 0, true};
  static constexpr files::Zoned K_GENSEN_T{"給与源泉計", 929, 7, 0, true};

  // Family employees, persons 1-4 (one row of the record every 72 bytes), then the totals.
  static constexpr files::X SN_NAME{"専従者氏名", 210, 14, 4, 72};
  static constexpr files::X SN_ZOKUGARA{"専従者続柄", 224, 4, 4, 72};
  static constexpr files::Zoned SN_AGE{"専従者年齢", 228, 3, 0, false, 4, 72};
  static constexpr files::Zoned SN_TUKISU{"専従者月数", 231, 2, 0, false, 4, 72};
  static constexpr files::Zoned SN_KYUYO{"専従者給料", 233, 8, 0, true, 4, 72};
  static constexpr files::Zoned SN_SYOYO{"専従者賞与", 241, 8, 0, true, 4, 72};
  static constexpr files::Zoned SN_KEI{"専従者合計", 249, 8, 0, true, 4, 72};
  static constexpr files::Zoned SN_GENSEN{"専従者源泉", 257, 7, 0, true, 4, 72};
  static constexpr files::Zoned SN_KYUYO_T{"専従者給料計", 498, 8, 0, true};
  static constexpr files::Zoned SN_SYOYO_T{"専従者賞与計", 506, 8, 0, true};
  static constexpr files::Zoned SN_KEI_T{"専従者合計計", 514, 8, 0, true};
  static constexpr files::Zoned SN_GENSEN_T{"専従者源泉計", 522, 7, 0, true};

  // The bad-debt allowance: receivables covered, the limit, the amount added.
  static constexpr files::Zoned KESSAN[3] = {
      {"貸倒引当金1", 783, 9, 0, true},
      {"貸倒引当金2", 842, 9, 0, true},
      {"貸倒引当金3", 896, 9, 0, true},
  };

  // The six amounts of the special deduction (two leading zeros before nine digits).
  static constexpr files::Zoned DEDUCTION[6] = {
      {"特別控除1", 0, 11, 0, true},
      {"特別控除2", 29, 11, 0, true},
      {"特別控除3", 58, 11, 0, true},
      {"特別控除4", 87, 11, 0, true},
      {"特別控除5", 116, 11, 0, true},
      {"特別控除6", 145, 11, 0, true},
  };

  // The special-deduction limit in ten thousand yen, once in each caption that names it; blank
  // when no limit was handed over.
  static constexpr files::Zoned LIMIT[3] = {
      {"控除限度額1", 936, 2},
      {"控除限度額2", 938, 2},
      {"控除限度額3", 940, 2},
  };

  static constexpr files::FieldInfo kFields[] = {
      URIAGE[0], URIAGE[1], URIAGE[2], URIAGE[3], URIAGE[4], URIAGE[5], URIAGE[6], URIAGE[7], URIAGE[8], URIAGE[9],
      URIAGE[10], URIAGE[11], URIAGE[12], URIAGE[13], URIAGE[14], SIIRE[0], SIIRE[1], SIIRE[2], SIIRE[3], SIIRE[4],
      SIIRE[5], SIIRE[6], SIIRE[7], SIIRE[8], SIIRE[9], SIIRE[10], SIIRE[11], SIIRE[12], SIIRE[13], SIIRE[14],
      K_NAME[0], K_NAME[1], K_NAME[2], K_NAME[3], K_NAME[4], K_NAME[5], K_AGE[0], K_AGE[1], K_AGE[2], K_AGE[3],
      K_AGE[4], K_TUKISU[0], K_TUKISU[1], K_TUKISU[2], K_TUKISU[3], K_TUKISU[4], K_KYUYO[0], K_KYUYO[1],
      K_KYUYO[2], K_KYUYO[3], K_KYUYO[4], K_KYUYO[5], K_SYOYO[0], K_SYOYO[1], K_SYOYO[2], K_SYOYO[3], K_SYOYO[4],
      K_SYOYO[5], K_KEI[0], K_KEI[1], K_KEI[2], K_KEI[3], K_KEI[4], K_KEI[5], K_GENSEN[0], K_GENSEN[1],
      K_GENSEN[2], K_GENSEN[3], K_GENSEN[4], K_GENSEN[5], K_KYUYO_T, K_SYOYO_T, K_KEI_T, K_GENSEN_T, SN_NAME,
      SN_ZOKUGARA, SN_AGE, SN_TUKISU, SN_KYUYO, SN_SYOYO, SN_KEI, SN_GENSEN, SN_KYUYO_T, SN_SYOYO_T, SN_KEI_T,
      SN_GENSEN_T, KESSAN[0], KESSAN[1], KESSAN[2], DEDUCTION[0], DEDUCTION[1], DEDUCTION[2], DEDUCTION[3],
      DEDUCTION[4], DEDUCTION[5], LIMIT[0], LIMIT[1], LIMIT[2]};
};
static_assert(records::fits<HRB150B>());

}  // namespace hrb::hrb150
