// Print record of page 1 of the farm income-and-expense statement (form "HRB170E", item group
// "SCREEN"), 1655 bytes: the cover, the 39 lines of the profit and loss, the sales breakdown and
// household consumption, the miscellaneous income and the farm-product inventories with their
// sums.  Each column of a table is an array of its rows' fields (the rows stand at irregular
// offsets), named after the statement field it prints.  The kinds of the miscellaneous income
// print whole from byte 1571 on: their ten-byte boxes among the lines stay blank.
// Written by print/page_e_fields.py.
#pragma once

#include "common/records/layout_support.h"

namespace hrb::hrb170 {

// Maps a flat 1655-byte print record as compile-time descriptors, each giving a name, a byte
// offset and a width; no print values live here. The order of bytes follows neither the tables nor
// the declarations: ledger lines, sales rows and inventory rows interleave, so an offset can't be
// worked out from a row number. Fields and fillers together cover bytes 0 to 1654 with no gap or
// overlap, so widening one field means moving what follows it. kFields and kFiller gather the
// descriptors into flat lists, and the assertion after the struct tests the layout while
// compiling.
struct HRB170E : files::Layout<HRB170E, 1655> {
  static constexpr std::string_view kId = "HRB170E";
  static constexpr std::string_view kForm = "HRB170E";
  static constexpr std::string_view kGroup = "SCREEN";

  // The arguments are name, offset, digits, decimals and sign. A sign takes no byte of its own:
  // GAK[0] is signed, starts at 248 with nine digits, and GAK[20] starts at 257. The cover runs
  // without a break from here to byte 247.
  static constexpr files::Zoned NENDO{"年度", 0, 2, 0, false};
  static constexpr files::X GYOUSYU{"業種名", 2, 16};
  static constexpr files::X ADDR1{"住所１", 18, 40};
  static constexpr files::X ZEI_ADDR{"税理士所在地", 58, 16};
  static constexpr files::X YAGOU{"農園名", 74, 16};
  static constexpr files::X ADDR2{"住所２", 90, 40};
  static constexpr files::X ZEI_NAME{"税理士氏名", 130, 16};
  static constexpr files::X KANA{"フリガナ", 146, 20};
  static constexpr files::Zoned SAK_YY{"作成年", 166, 2, 0, false};
  static constexpr files::Zoned SAK_MM{"作成月", 168, 2, 0, false};
  static constexpr files::Zoned SAK_DD{"作成日", 170, 2, 0, false};
  static constexpr files::X NAME{"氏名", 172, 36};
  static constexpr files::X TEL{"電話番号", 208, 16};
  static constexpr files::X ZEI_TEL{"税理士電話", 224, 16};
  static constexpr files::Zoned KAISI_MM{"開始月", 240, 2, 0, false};
  static constexpr files::Zoned KAISI_DD{"開始日", 242, 2, 0, false};
  static constexpr files::Zoned OWARI_MM{"終了月", 244, 2, 0, false};
  static constexpr files::Zoned OWARI_DD{"終了日", 246, 2, 0, false};
  static constexpr files::X NENGOU{"年号", 1563, 4};
  static constexpr files::X SAKUSEI_NENGOU{"作成年号", 1567, 4};

  // The profit and loss: line n's amount GAK[n - 1]; the names of lines 8-31, KMK[n - 8].
  static constexpr files::Zoned GAK[] = {
      {"金額01", 248, 9, 0, true},
      {"金額02", 348, 9, 0, true},
      {"金額03", 414, 9, 0, true},
      {"金額04", 514, 9, 0, true},
      {"金額05", 580, 9, 0, true},
      {"金額06", 680, 9, 0, true},
      {"金額07", 746, 9, 0, true},
      {"金額08", 846, 9, 0, true},
      {"金額09", 926, 9, 0, true},
      {"金額10", 986, 9, 0, true},
      {"金額11", 1032, 9, 0, true},
      {"金額12", 1078, 9, 0, true},
      {"金額13", 1124, 9, 0, true},
      {"金額14", 1156, 9, 0, true},
      {"金額15", 1188, 9, 0, true},
      {"金額16", 1220, 9, 0, true},
      {"金額17", 1262, 9, 0, true},
      {"金額18", 1351, 9, 0, true},
      {"金額19", 1440, 9, 0, true},
      {"金額20", 1519, 9, 0, true},
      {"金額21", 257, 9, 0, true},
      {"金額22", 357, 9, 0, true},
      {"金額23", 423, 9, 0, true},
      {"金額24", 523, 9, 0, true},
      {"金額25", 589, 9, 0, true},
      {"金額26", 689, 9, 0, true},
      {"金額27", 769, 9, 0, true},
      {"金額28", 869, 9, 0, true},
      {"金額29", 949, 9, 0, true},
      {"金額30", 1009, 9, 0, true},
      {"金額31", 1041, 9, 0, true},
      {"金額32", 1087, 9, 0, true},
      {"金額33", 1133, 9, 0, true},
      {"金額34", 1165, 9, 0, true},
      {"金額35", 1197, 9, 0, true},
      {"金額36", 1229, 9, 0, true},
      {"金額37", 1271, 9, 0, true},
      {"金額38", 1411, 9, 0, true},
      {"金額39", 1510, 9, 0, true},
  };
  static constexpr int kNamedLines[] = {8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31};
  static constexpr files::X KMK[] = {
      {"科目名08", 878, 14},
      {"科目名09", 958, 14},
      {"科目名10", 1018, 14},
      {"科目名11", 1050, 14},
      {"科目名12", 1110, 14},
      {"科目名13", 1142, 14},
      {"科目名14", 1174, 14},
      {"科目名15", 1206, 14},
      {"科目名16", 1238, 14},
      {"科目名17", 1317, 14},
      {"科目名18", 1397, 14},
      {"科目名19", 1486, 14},
      {"科目名20", 1549, 14},
      {"科目名21", 266, 14},
      {"科目名22", 366, 14},
      {"科目名23", 432, 14},
      {"科目名24", 532, 14},
      {"科目名25", 598, 14},
      {"科目名26", 698, 14},
      {"科目名27", 755, 14},
      {"科目名28", 855, 14},
      {"科目名29", 935, 14},
      {"科目名30", 995, 14},
      {"科目名31", 1064, 14},
  };

  // The sales breakdown, rows 1-12 (element r - 1), their sums and household consumption.
  static constexpr files::X HB_SYURUI[] = {
      {"販売品名01", 280, 8},
      {"販売品名02", 314, 8},
      {"販売品名03", 380, 8},
      {"販売品名04", 446, 8},
      {"販売品名05", 480, 8},
      {"販売品名06", 546, 8},
      {"販売品名07", 612, 8},
      {"販売品名08", 646, 8},
      {"販売品名09", 712, 8},
      {"販売品名10", 778, 8},
      {"販売品名11", 812, 8},
      {"販売品名12", 892, 8},
  };
  // Five digits with the last one a decimal, so an area of 12.5 is held as 00125 and the largest
  // is 9999.9. The point itself takes no byte.
  static constexpr files::Zoned HB_SAKUTUKE[] = {
      {"作付面積01", 288, 5, 1, false},
      {"作付面積02", 322, 5, 1, false},
      {"作付面積03", 388, 5, 1, false},
      {"作付面積04", 454, 5, 1, false},
      {"作付面積05", 488, 5, 1, false},
      {"作付面積06", 554, 5, 1, false},
      {"作付面積07", 620, 5, 1, false},
      {"作付面積08", 654, 5, 1, false},
      {"作付面積09", 720, 5, 1, false},
      {"作付面積10", 786, 5, 1, false},
      {"作付面積11", 820, 5, 1, false},
      {"作付面積12", 900, 5, 1, false},
  };
  // The amount is the third of a sales row's four fields, which stand together in 34 bytes: name
  // 8, area 5, amount 9, customer 12. Row 1 thus fills 280 to 313.
  static constexpr files::Zoned HB_HANBAI[] = {
      {"販売金額01", 293, 9, 0, true},
      {"販売金額02", 327, 9, 0, true},
      {"販売金額03", 393, 9, 0, true},
      {"販売金額04", 459, 9, 0, true},
      {"販売金額05", 493, 9, 0, true},
      {"販売金額06", 559, 9, 0, true},
      {"販売金額07", 625, 9, 0, true},
      {"販売金額08", 659, 9, 0, true},
      {"販売金額09", 725, 9, 0, true},
      {"販売金額10", 791, 9, 0, true},
      {"販売金額11", 825, 9, 0, true},
      {"販売金額12", 905, 9, 0, true},
  };
  static constexpr files::X HB_TRNAME[] = {
      {"取引先01", 302, 12},
      {"取引先02", 336, 12},
      {"取引先03", 402, 12},
      {"取引先04", 468, 12},
      {"取引先05", 502, 12},
      {"取引先06", 568, 12},
      {"取引先07", 634, 12},
      {"取引先08", 668, 12},
      {"取引先09", 734, 12},
      {"取引先10", 800, 12},
      {"取引先11", 834, 12},
      {"取引先12", 914, 12},
  };
  // The sums have fields of their own with the same digits and decimals as the columns above.
  // Nothing in the record adds the rows up, so whoever fills it must supply them.
  static constexpr files::Zoned HB_SAKUTUKE_TOTAL{"作付面積計", 972, 5, 1, false};
  static constexpr files::Zoned HB_HANBAI_TOTAL{"販売金額計", 977, 9, 0, true};
  // Household consumption is a pair of area and amount outside the twelve rows, at 1096 to 1109,
  // with neither a product name nor a customer.
  static constexpr files::Zoned HB_KAJISAKU{"家事消費面積", 1096, 5, 1, false};
  static constexpr files::Zoned HB_KAJIHANBAI{"家事消費金額", 1101, 9, 0, true};

  // The miscellaneous income, rows 1-3 (element r - 1): the kind on two lines, the amount; the sum.
  static constexpr files::X ZS_KBN1[] = {
      {"雑収入区分上01", 1571, 14},
      {"雑収入区分上02", 1585, 14},
      {"雑収入区分上03", 1599, 14},
  };
  // The lower halves follow the three upper halves as a block, so the two parts of one row lie 42
  // bytes apart: row 1 at 1571 and 1613, row 3 at 1599 and 1641. The last one ends the record at
  // 1655.
  static constexpr files::X ZS_KBN2[] = {
      {"雑収入区分下01", 1613, 14},
      {"雑収入区分下02", 1627, 14},
      {"雑収入区分下03", 1641, 14},
  };
  // The amounts stay among the ledger lines although their kinds moved to the end of the record.
  // They have seven digits where the sales amounts have nine, so 9,999,999 is the largest.
  static constexpr files::Zoned ZS_GAK[] = {
      {"雑収入金額01", 1280, 7, 0, true},
      {"雑収入金額02", 1360, 7, 0, true},
      {"雑収入金額03", 1449, 7, 0, true},
  };
  static constexpr files::Zoned ZS_GAK_TOTAL{"雑収入計", 1528, 7, 0, true};

  // The farm-product inventories, rows 1-3 (element r - 1), and the sums of their amounts.
  static constexpr files::X NT_KUBUN[] = {
      {"棚卸種目01", 1287, 8},
      {"棚卸種目02", 1367, 8},
      {"棚卸種目03", 1456, 8},
  };
  // Opening quantities are whole numbers up to 9999 without a sign, unlike the areas, which keep
  // one decimal.
  static constexpr files::Zoned NT_KSSURYO[] = {
      {"期首数量01", 1295, 4, 0, false},
      {"期首数量02", 1375, 4, 0, false},
      {"期首数量03", 1464, 4, 0, false},
  };
  // An inventory row is 30 bytes in one piece: kind 8, opening quantity 4, opening amount 7,
  // closing quantity 4, closing amount 7. Row 1 runs from 1287 to 1316.
  static constexpr files::Zoned NT_KSGAK[] = {
      {"期首金額01", 1299, 7, 0, true},
      {"期首金額02", 1379, 7, 0, true},
      {"期首金額03", 1468, 7, 0, true},
  };
  static constexpr files::Zoned NT_KMSURYO[] = {
      {"期末数量01", 1306, 4, 0, false},
      {"期末数量02", 1386, 4, 0, false},
      {"期末数量03", 1475, 4, 0, false},
  };
  static constexpr files::Zoned NT_KMGAK[] = {
      {"期末金額01", 1310, 7, 0, true},
      {"期末金額02", 1390, 7, 0, true},
      {"期末金額03", 1479, 7, 0, true},
  };
  // Only the amounts have sums; the quantities have no total field. Both sums stand with the
  // miscellaneous total in one run from 1528 to 1548.
  static constexpr files::Zoned NT_KSGAK_TOTAL{"期首金額計", 1535, 7, 0, true};
  static constexpr files::Zoned NT_KMGAK_TOTAL{"期末金額計", 1542, 7, 0, true};

  // Must stay below the descriptors it lists, since a static member's initializer can use only
  // what is declared before it. Arrays are spelled out element by element, so a row added to an
  // array has to be added here as well. The order is that of declaration, not of offset: the era
  // names at 1563 come before GAK[0] at 248.
  static constexpr files::FieldInfo kFields[] = {
      NENDO, GYOUSYU, ADDR1, ZEI_ADDR, YAGOU, ADDR2, ZEI_NAME, KANA, SAK_YY, SAK_MM, SAK_DD, NAME, TEL,
      ZEI_TEL, KAISI_MM, KAISI_DD, OWARI_MM, OWARI_DD, NENGOU, SAKUSEI_NENGOU, GAK[0], GAK[1], GAK[2], GAK[3],
      GAK[4], GAK[5], GAK[6], GAK[7], GAK[8], GAK[9], GAK[10], GAK[11], GAK[12], GAK[13], GAK[14], GAK[15],
      GAK[16], GAK[17], GAK[18], GAK[19], GAK[20], GAK[21], GAK[22], GAK[23], GAK[24], GAK[25], GAK[26],
      GAK[27], GAK[28], GAK[29], GAK[30], GAK[31], GAK[32], GAK[33], GAK[34], GAK[35], GAK[36], GAK[37],
      GAK[38], KMK[0], KMK[1], KMK[2], KMK[3], KMK[4], KMK[5], KMK[6], KMK[7], KMK[8], KMK[9], KMK[10],
      KMK[11], KMK[12], KMK[13], KMK[14], KMK[15], KMK[16], KMK[17], KMK[18], KMK[19], KMK[20], KMK[21],
      KMK[22], KMK[23], HB_SYURUI[0], HB_SYURUI[1], HB_SYURUI[2], HB_SYURUI[3], HB_SYURUI[4], HB_SYURUI[5],
      HB_SYURUI[6], HB_SYURUI[7], HB_SYURUI[8], HB_SYURUI[9], HB_SYURUI[10], HB_SYURUI[11], HB_SAKUTUKE[0],
      HB_SAKUTUKE[1], HB_SAKUTUKE[2], HB_SAKUTUKE[3], HB_SAKUTUKE[4], HB_SAKUTUKE[5], HB_SAKUTUKE[6],
      HB_SAKUTUKE[7], HB_SAKUTUKE[8], HB_SAKUTUKE[9], HB_SAKUTUKE[10], HB_SAKUTUKE[11], HB_HANBAI[0],
      HB_HANBAI[1], HB_HANBAI[2], HB_HANBAI[3], HB_HANBAI[4], HB_HANBAI[5], HB_HANBAI[6], HB_HANBAI[7],
      HB_HANBAI[8], HB_HANBAI[9], HB_HANBAI[10], HB_HANBAI[11], HB_TRNAME[0], HB_TRNAME[1], HB_TRNAME[2],
      HB_TRNAME[3], HB_TRNAME[4], HB_TRNAME[5], HB_TRNAME[6], HB_TRNAME[7], HB_TRNAME[8], HB_TRNAME[9],
      HB_TRNAME[10], HB_TRNAME[11], HB_SAKUTUKE_TOTAL, HB_HANBAI_TOTAL, HB_KAJISAKU, HB_KAJIHANBAI,
      ZS_KBN1[0], ZS_KBN1[1], ZS_KBN1[2], ZS_KBN2[0], ZS_KBN2[1], ZS_KBN2[2], ZS_GAK[0], ZS_GAK[1], ZS_GAK[2],
      ZS_GAK_TOTAL, NT_KUBUN[0], NT_KUBUN[1], NT_KUBUN[2], NT_KSSURYO[0], NT_KSSURYO[1], NT_KSSURYO[2],
      NT_KSGAK[0], NT_KSGAK[1], NT_KSGAK[2], NT_KMSURYO[0], NT_KMSURYO[1], NT_KMSURYO[2], NT_KMGAK[0],
      NT_KMGAK[1], NT_KMGAK[2], NT_KSGAK_TOTAL, NT_KMGAK_TOTAL,
  };
  // The Part's ten-byte boxes of the miscellaneous income's kinds: blank (they print whole at 1571).
  static constexpr files::FieldInfo kFiller[] = {records::filler(1252, 10), records::filler(1331, 10), records::filler(1341, 10), records::filler(1420, 10), records::filler(1430, 10), records::filler(1500, 10)};
};
// Evaluated while compiling, so a layout that fits rejects stops the build instead of printing
// shifted columns.
static_assert(records::fits<HRB170E>());

}  // namespace hrb::hrb170
