// Print record of page 3 of the blue real-estate return (form "HRB160C", item group "ALLF"),
// 1681 bytes.  Texts are CP932 padded with blanks (full-width texts with full-width
// blanks), digits zoned (signed items with the sign in the zone of the last digit); a value a
// field cannot hold is the overflow mark.  Written by print/pages.py.
#pragma once

#include "common/records/layout_support.h"

namespace hrb::hrb160 {

struct HRB160C : files::Layout<HRB160C, 1681> {
  static constexpr std::string_view kId = "HRB160C";
  static constexpr std::string_view kForm = "HRB160C";
  static constexpr std::string_view kGroup = "ALLF";

  static constexpr files::X SYOKIKAN{"償却期間", 0, 5, 9, 94};
  static constexpr files::X GENKANM{"減価償却名", 5, 10, 9, 94};
  static constexpr files::Zoned MENSEKI{"面積", 15, 5, 0, false, 9, 94};
  static constexpr files::Zoned SYUTOKUGAK{"取得価格", 20, 9, 0, true, 9, 94};
  static constexpr files::Zoned KISOGAK{"償却基礎額", 29, 9, 0, true, 9, 94};
  static constexpr files::X HOHO{"償却方法", 38, 4, 9, 94};
  static constexpr files::Zoned TAIYO{"耐用年数", 42, 3, 0, false, 9, 94};
  static constexpr files::Zoned SYORIT{"償却率", 45, 4, 3, false, 9, 94};
  static constexpr files::Zoned HUTU{"普通償却", 49, 7, 0, true, 9, 94};
  static constexpr files::Zoned WARI{"割増償却", 56, 7, 0, true, 9, 94};
  static constexpr files::Zoned GOKEI{"償却費合計", 63, 7, 0, true, 9, 94};
  static constexpr files::Zoned WARIA{"貸付割合", 70, 3, 0, false, 9, 94};
  static constexpr files::Zoned KEIHI{"必要経費", 73, 7, 0, true, 9, 94};
  static constexpr files::Zoned ZANDAKA{"未償却残高", 80, 9, 0, true, 9, 94};
  static constexpr files::X SYUTOKUYM{"取得年月", 89, 5, 9, 94};
  static constexpr files::X SJ_NAME{"専従者氏名", 1323, 14};
  static constexpr files::X SJ_ZOKUGARA{"続柄", 1337, 4};
  static constexpr files::Zoned SJ_AGE{"専従者年齢", 1341, 3, 0, false};
  static constexpr files::Zoned SJ_TUKISU{"従事月数", 1344, 2, 0, false};
  static constexpr files::Zoned SJ_KYUYO{"専従者給料", 1346, 8, 0, true};
  static constexpr files::Zoned SJ_SYOYO{"専従者賞与", 1354, 8, 0, true};
  static constexpr files::Zoned SJ_GOKEI{"専従者合計", 1362, 8, 0, true};
  static constexpr files::Zoned SJ_GENSEN{"専従者源泉", 1370, 7, 0, true};
  static constexpr files::Zoned W_NINZU{"その他人数", 1629, 3, 0, false};
  static constexpr files::X K_NAME[] = {
      {"利子支払先氏名1", 846, 20},
      {"利子支払先氏名2", 978, 20},
      {"利子支払先氏名3", 1110, 20},
      {"利子支払先氏名4", 1181, 20},
  };
  static constexpr files::X K_ADDR[] = {
      {"利子支払先住所1", 886, 20},
      {"利子支払先住所2", 1018, 20},
      {"利子支払先住所3", 1130, 20},
      {"利子支払先住所4", 1201, 20},
  };
  static constexpr files::Zoned K_KARIIRE[] = {
      {"期末借入金1", 906, 11, 0, true},
      {"期末借入金2", 1038, 11, 0, true},
      {"期末借入金3", 1150, 11, 0, true},
      {"期末借入金4", 1221, 11, 0, true},
      {"期末借入金5", 1292, 11, 0, true},
  };
  static constexpr files::Zoned K_RISI[] = {
      {"本年中の利子1", 917, 9, 0, true},
      {"本年中の利子2", 1049, 9, 0, true},
      {"本年中の利子3", 1161, 9, 0, true},
      {"本年中の利子4", 1232, 9, 0, true},
      {"本年中の利子5", 1303, 9, 0, true},
  };
  static constexpr files::Zoned K_KEIHI[] = {
      {"利子必要経費1", 926, 11, 0, true},
      {"利子必要経費2", 1058, 11, 0, true},
      {"利子必要経費3", 1170, 11, 0, true},
      {"利子必要経費4", 1241, 11, 0, true},
      {"利子必要経費5", 1312, 11, 0, true},
  };
  static constexpr files::X C_NAME[] = {
      {"地代支払先氏名1", 1377, 20},
      {"地代支払先氏名2", 1503, 20},
  };
  static constexpr files::X C_ADDR[] = {
      {"地代支払先住所1", 1397, 20},
      {"地代支払先住所2", 1577, 20},
  };
  static constexpr files::X C_BUKEN[] = {
      {"賃借物件1", 1417, 14},
      {"賃借物件2", 1597, 14},
  };
  static constexpr files::Zoned C_KENKO[] = {
      {"権利金更新料1", 1663, 9, 0, true},
      {"権利金更新料2", 1672, 9, 0, true},
  };
  static constexpr files::Zoned C_CHINSYAKU[] = {
      {"賃借料1", 1431, 9, 0, true},
      {"賃借料2", 1611, 9, 0, true},
  };
  static constexpr files::Zoned C_KEIHI[] = {
      {"地代必要経費1", 1440, 9, 0, true},
      {"地代必要経費2", 1620, 9, 0, true},
  };
  static constexpr files::X Z_NAME[] = {
      {"報酬支払先氏名1", 866, 20},
      {"報酬支払先氏名2", 998, 20},
  };
  static constexpr files::X Z_ADDR[] = {
      {"報酬支払先住所1", 937, 20},
      {"報酬支払先住所2", 1069, 20},
  };
  static constexpr files::Zoned Z_HOSYU[] = {
      {"報酬の金額1", 957, 7, 0, true},
      {"報酬の金額2", 1089, 7, 0, true},
  };
  static constexpr files::Zoned Z_KEIHI[] = {
      {"報酬必要経費1", 964, 7, 0, true},
      {"報酬必要経費2", 1096, 7, 0, true},
  };
  static constexpr files::Zoned Z_GENSEN[] = {
      {"報酬源泉徴収税額1", 971, 7, 0, true},
      {"報酬源泉徴収税額2", 1103, 7, 0, true},
  };
  static constexpr files::X W_NAME[] = {
      {"給与氏名1", 1449, 18},
      {"給与氏名2", 1523, 18},
  };
  static constexpr files::Zoned W_AGE[] = {
      {"給与年齢1", 1467, 3, 0, false},
      {"給与年齢2", 1541, 3, 0, false},
  };
  static constexpr files::Zoned W_TUKISU[] = {
      {"給与月数1", 1470, 2, 0, false},
      {"給与月数2", 1544, 2, 0, false},
  };
  static constexpr files::Zoned W_KYUYO[] = {
      {"給料賃金1", 1472, 8, 0, true},
      {"給料賃金2", 1546, 8, 0, true},
      {"給料賃金3", 1632, 8, 0, true},
  };
  static constexpr files::Zoned W_SYOYO[] = {
      {"賞与1", 1480, 8, 0, true},
      {"賞与2", 1554, 8, 0, true},
      {"賞与3", 1640, 8, 0, true},
  };
  static constexpr files::Zoned W_GOKEI[] = {
      {"給与合計1", 1488, 8, 0, true},
      {"給与合計2", 1562, 8, 0, true},
      {"給与合計3", 1648, 8, 0, true},
  };
  static constexpr files::Zoned W_GENSEN[] = {
      {"給与源泉1", 1496, 7, 0, true},
      {"給与源泉2", 1570, 7, 0, true},
      {"給与源泉3", 1656, 7, 0, true},
  };

  static constexpr files::FieldInfo kFields[] = {
      SYOKIKAN, GENKANM, MENSEKI, SYUTOKUGAK, KISOGAK, HOHO, TAIYO, SYORIT, HUTU, WARI, GOKEI, WARIA, KEIHI,
      ZANDAKA, SYUTOKUYM, SJ_NAME, SJ_ZOKUGARA, SJ_AGE, SJ_TUKISU, SJ_KYUYO, SJ_SYOYO, SJ_GOKEI, SJ_GENSEN,
      W_NINZU, K_NAME[0], K_NAME[1], K_NAME[2], K_NAME[3], K_ADDR[0], K_ADDR[1], K_ADDR[2], K_ADDR[3],
      K_KARIIRE[0], K_KARIIRE[1], K_KARIIRE[2], K_KARIIRE[3], K_KARIIRE[4], K_RISI[0], K_RISI[1], K_RISI[2],
      K_RISI[3], K_RISI[4], K_KEIHI[0], K_KEIHI[1], K_KEIHI[2], K_KEIHI[3], K_KEIHI[4], C_NAME[0], C_NAME[1],
      C_ADDR[0], C_ADDR[1], C_BUKEN[0], C_BUKEN[1], C_KENKO[0], C_KENKO[1], C_CHINSYAKU[0], C_CHINSYAKU[1],
      C_KEIHI[0], C_KEIHI[1], Z_NAME[0], Z_NAME[1], Z_ADDR[0], Z_ADDR[1], Z_HOSYU[0], Z_HOSYU[1], Z_KEIHI[0],
      Z_KEIHI[1], Z_GENSEN[0], Z_GENSEN[1], W_NAME[0], W_NAME[1], W_AGE[0], W_AGE[1], W_TUKISU[0],
      W_TUKISU[1], W_KYUYO[0], W_KYUYO[1], W_KYUYO[2], W_SYOYO[0], W_SYOYO[1], W_SYOYO[2], W_GOKEI[0],
      W_GOKEI[1], W_GOKEI[2], W_GENSEN[0], W_GENSEN[1], W_GENSEN[2],
  };
};
static_assert(records::fits<HRB160C>());

}  // namespace hrb::hrb160
