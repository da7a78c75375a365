// Print record of page 2 of the farm blue return (form "HRB170B", item group "SCREEN"),
// 1803 bytes: the revenue breakdown of 18 rows, the miscellaneous income with its total, the
// inventories other than farm products, the rent, interest and fees.  Each column of a table is
// an array of its rows' fields (the rows stand at irregular offsets), named after the statement
// field it prints: NS_HANBAI[r - 1] is KA-NS-HANBAI of row r.
// Written by print/page_b_fields.py.
#pragma once

#include "common/records/layout_support.h"

namespace hrb::hrb170 {

// Maps the bytes of page 2's print record as compile-time constants: a field has a label, a byte
// offset and a width, so code can work by field and row and leave the offsets to this struct. The
// constants come first, kFields then gathers them in one list, and the assertion below the struct
// tests the finished type. Rows of different tables are interleaved in the record, so the bytes
// behind one row often belong to another table. The fields run from byte 0 to 1802 with no gap or
// overlap; widening one therefore moves those behind it and changes the 1803.
struct HRB170B : files::Layout<HRB170B, 1803> {
  static constexpr std::string_view kId = "HRB170B";
  static constexpr std::string_view kForm = "HRB170B";
  static constexpr std::string_view kGroup = "SCREEN";

  // The revenue breakdown: the farm products, rows 1-13 (element r - 1), every column.
  static constexpr files::X NS_KUBUN[] = {
      {"区分01", 22, 8},
      {"区分02", 101, 8},
      {"区分03", 180, 8},
      {"区分04", 245, 8},
      {"区分05", 302, 8},
      {"区分06", 359, 8},
      {"区分07", 484, 8},
      {"区分08", 575, 8},
      {"区分09", 666, 8},
      {"区分10", 791, 8},
      {"区分11", 882, 8},
      {"区分12", 973, 8},
      {"区分13", 1064, 8},
  };
  // After the label come the byte offset, the number of digits, how many of those digits are
  // decimals, and a flag that is true on this struct's money amounts and false on its areas and
  // quantities. The area has 5 digits with 1 decimal: 123.4 is held as 01234 and 9999.9 is the
  // largest. The point takes no byte, as the next column begins at 30 + 5 = 35.
  static constexpr files::Zoned NS_SAKUTUKE[] = {
      {"作付面積01", 30, 5, 1, false},
      {"作付面積02", 109, 5, 1, false},
      {"作付面積03", 188, 5, 1, false},
      {"作付面積04", 253, 5, 1, false},
      {"作付面積05", 310, 5, 1, false},
      {"作付面積06", 367, 5, 1, false},
      {"作付面積07", 492, 5, 1, false},
      {"作付面積08", 583, 5, 1, false},
      {"作付面積09", 674, 5, 1, false},
      {"作付面積10", 799, 5, 1, false},
      {"作付面積11", 890, 5, 1, false},
      {"作付面積12", 981, 5, 1, false},
      {"作付面積13", 1072, 5, 1, false},
  };
  // A product row is 57 bytes: 8 for the kind, 5 for the area, 4 for this quantity, then 4, 8, 8,
  // 8, 4 and 8 for the columns below. Row 1 thus takes bytes 22 to 78. A changed width here shifts
  // the six later columns of the same row too.
  static constexpr files::Zoned NS_SYUKAKU[] = {
      {"収穫量01", 35, 4, 0, false},
      {"収穫量02", 114, 4, 0, false},
      {"収穫量03", 193, 4, 0, false},
      {"収穫量04", 258, 4, 0, false},
      {"収穫量05", 315, 4, 0, false},
      {"収穫量06", 372, 4, 0, false},
      {"収穫量07", 497, 4, 0, false},
      {"収穫量08", 588, 4, 0, false},
      {"収穫量09", 679, 4, 0, false},
      {"収穫量10", 804, 4, 0, false},
      {"収穫量11", 895, 4, 0, false},
      {"収穫量12", 986, 4, 0, false},
      {"収穫量13", 1077, 4, 0, false},
  };
  // The step between rows varies, so an offset can't be had by multiplying the row number. Rows 1
  // and 2 are 79 bytes apart (39 to 118) because 22 bytes of miscellaneous income lie between
  // them. Rows 3 and 4 are 65 apart because of that table's 8-byte total, and rows 6 and 7 are 125
  // apart because of two inventory rows of 34 bytes.
  static constexpr files::Zoned NS_KSSURYO[] = {
      {"期首数量01", 39, 4, 0, false},
      {"期首数量02", 118, 4, 0, false},
      {"期首数量03", 197, 4, 0, false},
      {"期首数量04", 262, 4, 0, false},
      {"期首数量05", 319, 4, 0, false},
      {"期首数量06", 376, 4, 0, false},
      {"期首数量07", 501, 4, 0, false},
      {"期首数量08", 592, 4, 0, false},
      {"期首数量09", 683, 4, 0, false},
      {"期首数量10", 808, 4, 0, false},
      {"期首数量11", 899, 4, 0, false},
      {"期首数量12", 990, 4, 0, false},
      {"期首数量13", 1081, 4, 0, false},
  };
  // Between rows 7 and 13 the usual step is 57 + 34 = 91 (505 to 596), as one inventory row
  // follows the product row. Row 9 is followed by two of them, which makes the step to row 10 125
  // (687 to 812).
  static constexpr files::Zoned NS_KSGAK[] = {
      {"期首金額01", 43, 8, 0, true},
      {"期首金額02", 122, 8, 0, true},
      {"期首金額03", 201, 8, 0, true},
      {"期首金額04", 266, 8, 0, true},
      {"期首金額05", 323, 8, 0, true},
      {"期首金額06", 380, 8, 0, true},
      {"期首金額07", 505, 8, 0, true},
      {"期首金額08", 596, 8, 0, true},
      {"期首金額09", 687, 8, 0, true},
      {"期首金額10", 812, 8, 0, true},
      {"期首金額11", 903, 8, 0, true},
      {"期首金額12", 994, 8, 0, true},
      {"期首金額13", 1085, 8, 0, true},
  };
  // The index r - 1 holds for r from 1 to 13 only; row 13 is element 12, at byte 1093. The sales
  // of row 14 are in NS_HANBAI_14, those of rows 15-17 in NS_OTHER_HANBAI and those of row 18 in
  // NS_HANBAI_18, so a loop over the 18 rows has to switch between four constants.
  static constexpr files::Zoned NS_HANBAI[] = {
      {"販売金額01", 51, 8, 0, true},
      {"販売金額02", 130, 8, 0, true},
      {"販売金額03", 209, 8, 0, true},
      {"販売金額04", 274, 8, 0, true},
      {"販売金額05", 331, 8, 0, true},
      {"販売金額06", 388, 8, 0, true},
      {"販売金額07", 513, 8, 0, true},
      {"販売金額08", 604, 8, 0, true},
      {"販売金額09", 695, 8, 0, true},
      {"販売金額10", 820, 8, 0, true},
      {"販売金額11", 911, 8, 0, true},
      {"販売金額12", 1002, 8, 0, true},
      {"販売金額13", 1093, 8, 0, true},
  };
  // Split over four constants by row in the same way as the sales. The field stands directly
  // behind the sales of its row in each of the four: 51 + 8 = 59 in row 1, 1202 + 8 = 1210 in row
  // 14, 1277 + 8 = 1285 in row 15 and 1461 + 8 = 1469 in row 18.
  static constexpr files::Zoned NS_SYOUHI[] = {
      {"家事消費01", 59, 8, 0, true},
      {"家事消費02", 138, 8, 0, true},
      {"家事消費03", 217, 8, 0, true},
      {"家事消費04", 282, 8, 0, true},
      {"家事消費05", 339, 8, 0, true},
      {"家事消費06", 396, 8, 0, true},
      {"家事消費07", 521, 8, 0, true},
      {"家事消費08", 612, 8, 0, true},
      {"家事消費09", 703, 8, 0, true},
      {"家事消費10", 828, 8, 0, true},
      {"家事消費11", 919, 8, 0, true},
      {"家事消費12", 1010, 8, 0, true},
      {"家事消費13", 1101, 8, 0, true},
  };
  // Opening and closing quantities exist for rows 1-13 only. Code that moves a quantity for a
  // later row has no field to put it in, apart from the harvest of rows 15-17.
  static constexpr files::Zoned NS_KMSURYO[] = {
      {"期末数量01", 67, 4, 0, false},
      {"期末数量02", 146, 4, 0, false},
      {"期末数量03", 225, 4, 0, false},
      {"期末数量04", 290, 4, 0, false},
      {"期末数量05", 347, 4, 0, false},
      {"期末数量06", 404, 4, 0, false},
      {"期末数量07", 529, 4, 0, false},
      {"期末数量08", 620, 4, 0, false},
      {"期末数量09", 711, 4, 0, false},
      {"期末数量10", 836, 4, 0, false},
      {"期末数量11", 927, 4, 0, false},
      {"期末数量12", 1018, 4, 0, false},
      {"期末数量13", 1109, 4, 0, false},
  };
  // The last column of a product row, so its end is where the next item of the record begins. For
  // row 4 that is product row 5 (294 + 8 = 302), for row 6 it is inventory row 1 (408 + 8 = 416,
  // TN_KUBUN[0]).
  static constexpr files::Zoned NS_KMGAK[] = {
      {"期末金額01", 71, 8, 0, true},
      {"期末金額02", 150, 8, 0, true},
      {"期末金額03", 229, 8, 0, true},
      {"期末金額04", 294, 8, 0, true},
      {"期末金額05", 351, 8, 0, true},
      {"期末金額06", 408, 8, 0, true},
      {"期末金額07", 533, 8, 0, true},
      {"期末金額08", 624, 8, 0, true},
      {"期末金額09", 715, 8, 0, true},
      {"期末金額10", 840, 8, 0, true},
      {"期末金額11", 931, 8, 0, true},
      {"期末金額12", 1022, 8, 0, true},
      {"期末金額13", 1113, 8, 0, true},
  };
  // Row 14, the farm products' total (農産物計): the area and the amounts.
  static constexpr files::Zoned NS_SAKUTUKE_14{"作付面積14", 1189, 5, 1, false};
  // Row 14 does not keep the distances of rows 1-13, because it has no kind and no quantities. The
  // opening amount stands 5 bytes behind the area here (1189 to 1194) but 13 bytes behind it in
  // row 1 (30 to 43).
  static constexpr files::Zoned NS_KSGAK_14{"期首金額14", 1194, 8, 0, true};
  // The total has the same 8 digits as a single row, so the sum of the 13 rows fits only up to
  // 99,999,999.
  static constexpr files::Zoned NS_HANBAI_14{"販売金額14", 1202, 8, 0, true};
  static constexpr files::Zoned NS_SYOUHI_14{"家事消費14", 1210, 8, 0, true};
  // Ends the 37 bytes of row 14: 1218 + 8 = 1226 is the start of inventory row 12.
  static constexpr files::Zoned NS_KMGAK_14{"期末金額14", 1218, 8, 0, true};
  // Rows 15-17, the livestock and others (畜産物他; element r - 15): no inventories.
  static constexpr files::X NS_OTHER_KUBUN[] = {
      {"区分15", 1260, 8},
      {"区分16", 1327, 8},
      {"区分17", 1428, 8},
  };
  // The first row of these arrays is 15, so the index is not the r - 1 of the arrays above: row 17
  // is element 2, and element 16 would be far outside the three entries.
  static constexpr files::Zoned NS_OTHER_SAKUTUKE[] = {
      {"作付面積15", 1268, 5, 1, false},
      {"作付面積16", 1335, 5, 1, false},
      {"作付面積17", 1436, 5, 1, false},
  };
  // The harvest is the only quantity in these rows, which are 33 bytes long: 8, 5, 4, 8 and 8.
  static constexpr files::Zoned NS_OTHER_SYUKAKU[] = {
      {"収穫量15", 1273, 4, 0, false},
      {"収穫量16", 1340, 4, 0, false},
      {"収穫量17", 1441, 4, 0, false},
  };
  // With no opening stock in the row, the sales follow the harvest at once (1273 + 4 = 1277). In
  // rows 1-13 there are 12 bytes of opening stock between the two (39 to 50 in row 1).
  static constexpr files::Zoned NS_OTHER_HANBAI[] = {
      {"販売金額15", 1277, 8, 0, true},
      {"販売金額16", 1344, 8, 0, true},
      {"販売金額17", 1445, 8, 0, true},
  };
  // Rows 15 and 16 are 33 + 34 = 67 bytes apart, with one inventory row between them. Rows 16 and
  // 17 are 101 apart, with inventory rows 14 and 15 between them.
  static constexpr files::Zoned NS_OTHER_SYOUHI[] = {
      {"家事消費15", 1285, 8, 0, true},
      {"家事消費16", 1352, 8, 0, true},
      {"家事消費17", 1453, 8, 0, true},
  };
  // Row 18, the grand total (合計) of the sales and the consumption.
  static constexpr files::Zoned NS_HANBAI_18{"販売金額18", 1461, 8, 0, true};
  // Row 18 is these two amounts alone, 16 bytes in all; 1469 + 8 = 1477 is already the total row
  // of the inventories.
  static constexpr files::Zoned NS_SYOUHI_18{"家事消費18", 1469, 8, 0, true};

  // The inventories other than farm products, rows 1-15 (element r - 1), and the total row 16.
  static constexpr files::X TN_KUBUN[] = {
      {"棚卸区分01", 416, 8},
      {"棚卸区分02", 450, 8},
      {"棚卸区分03", 541, 8},
      {"棚卸区分04", 632, 8},
      {"棚卸区分05", 723, 8},
      {"棚卸区分06", 757, 8},
      {"棚卸区分07", 848, 8},
      {"棚卸区分08", 939, 8},
      {"棚卸区分09", 1030, 8},
      {"棚卸区分10", 1121, 8},
      {"棚卸区分11", 1155, 8},
      {"棚卸区分12", 1226, 8},
      {"棚卸区分13", 1293, 8},
      {"棚卸区分14", 1360, 8},
      {"棚卸区分15", 1394, 8},
  };
  // An inventory row is 34 bytes: 8, 4, 9, 4 and 9. Its number has no tie to the number of the
  // product row beside it in the record: inventory row 3, from byte 541, comes right behind
  // product row 7.
  static constexpr files::Zoned TN_KSSURYO[] = {
      {"棚卸期首数量01", 424, 4, 0, false},
      {"棚卸期首数量02", 458, 4, 0, false},
      {"棚卸期首数量03", 549, 4, 0, false},
      {"棚卸期首数量04", 640, 4, 0, false},
      {"棚卸期首数量05", 731, 4, 0, false},
      {"棚卸期首数量06", 765, 4, 0, false},
      {"棚卸期首数量07", 856, 4, 0, false},
      {"棚卸期首数量08", 947, 4, 0, false},
      {"棚卸期首数量09", 1038, 4, 0, false},
      {"棚卸期首数量10", 1129, 4, 0, false},
      {"棚卸期首数量11", 1163, 4, 0, false},
      {"棚卸期首数量12", 1234, 4, 0, false},
      {"棚卸期首数量13", 1301, 4, 0, false},
      {"棚卸期首数量14", 1368, 4, 0, false},
      {"棚卸期首数量15", 1402, 4, 0, false},
  };
  // Inventory amounts have 9 digits, up to 999,999,999, one more than the products' amounts. The
  // two tables' columns can't be treated as having the same width.
  static constexpr files::Zoned TN_KSGAK[] = {
      {"棚卸期首金額01", 428, 9, 0, true},
      {"棚卸期首金額02", 462, 9, 0, true},
      {"棚卸期首金額03", 553, 9, 0, true},
      {"棚卸期首金額04", 644, 9, 0, true},
      {"棚卸期首金額05", 735, 9, 0, true},
      {"棚卸期首金額06", 769, 9, 0, true},
      {"棚卸期首金額07", 860, 9, 0, true},
      {"棚卸期首金額08", 951, 9, 0, true},
      {"棚卸期首金額09", 1042, 9, 0, true},
      {"棚卸期首金額10", 1133, 9, 0, true},
      {"棚卸期首金額11", 1167, 9, 0, true},
      {"棚卸期首金額12", 1238, 9, 0, true},
      {"棚卸期首金額13", 1305, 9, 0, true},
      {"棚卸期首金額14", 1372, 9, 0, true},
      {"棚卸期首金額15", 1406, 9, 0, true},
  };
  // The closing pair repeats the opening pair 13 bytes further on: the quantities stand at 424 and
  // 437, the amounts at 428 and 441.
  static constexpr files::Zoned TN_KMSURYO[] = {
      {"棚卸期末数量01", 437, 4, 0, false},
      {"棚卸期末数量02", 471, 4, 0, false},
      {"棚卸期末数量03", 562, 4, 0, false},
      {"棚卸期末数量04", 653, 4, 0, false},
      {"棚卸期末数量05", 744, 4, 0, false},
      {"棚卸期末数量06", 778, 4, 0, false},
      {"棚卸期末数量07", 869, 4, 0, false},
      {"棚卸期末数量08", 960, 4, 0, false},
      {"棚卸期末数量09", 1051, 4, 0, false},
      {"棚卸期末数量10", 1142, 4, 0, false},
      {"棚卸期末数量11", 1176, 4, 0, false},
      {"棚卸期末数量12", 1247, 4, 0, false},
      {"棚卸期末数量13", 1314, 4, 0, false},
      {"棚卸期末数量14", 1381, 4, 0, false},
      {"棚卸期末数量15", 1415, 4, 0, false},
  };
  // Rows 1-2, 5-6, 10-11 and 14-15 stand back to back, 34 bytes apart (441 to 475). The other
  // steps are wider because a product row lies between.
  static constexpr files::Zoned TN_KMGAK[] = {
      {"棚卸期末金額01", 441, 9, 0, true},
      {"棚卸期末金額02", 475, 9, 0, true},
      {"棚卸期末金額03", 566, 9, 0, true},
      {"棚卸期末金額04", 657, 9, 0, true},
      {"棚卸期末金額05", 748, 9, 0, true},
      {"棚卸期末金額06", 782, 9, 0, true},
      {"棚卸期末金額07", 873, 9, 0, true},
      {"棚卸期末金額08", 964, 9, 0, true},
      {"棚卸期末金額09", 1055, 9, 0, true},
      {"棚卸期末金額10", 1146, 9, 0, true},
      {"棚卸期末金額11", 1180, 9, 0, true},
      {"棚卸期末金額12", 1251, 9, 0, true},
      {"棚卸期末金額13", 1318, 9, 0, true},
      {"棚卸期末金額14", 1385, 9, 0, true},
      {"棚卸期末金額15", 1419, 9, 0, true},
  };
  // The total row has neither kind nor quantities, so it is kept in constants of its own. TN_KSGAK
  // and TN_KMGAK stop at element 14, and row 16 can't be reached through them.
  static constexpr files::Zoned TN_KSGAK_16{"棚卸期首金額16", 1477, 9, 0, true};
  // Stands right behind the opening total (1477 + 9 = 1486), while in rows 1-15 a 4-byte quantity
  // parts the two amounts.
  static constexpr files::Zoned TN_KMGAK_16{"棚卸期末金額16", 1486, 9, 0, true};

  // The miscellaneous income, rows 1-3: the kind on two lines, the amount; their total.
  static constexpr files::X ZS_KBN1[] = {
      {"雑収入区分上1", 0, 14},
      {"雑収入区分上2", 79, 14},
      {"雑収入区分上3", 158, 14},
  };
  // The upper kind line and the amount make 22 bytes that stand directly ahead of product rows 1,
  // 2 and 3: 14 + 8 = 22 is NS_KUBUN[0], and 93 + 8 = 101 is NS_KUBUN[1].
  static constexpr files::Zoned ZS_GAK[] = {
      {"雑収入金額1", 14, 8, 0, true},
      {"雑収入金額2", 93, 8, 0, true},
      {"雑収入金額3", 172, 8, 0, true},
  };
  // The lower lines close the record, far from the upper ones: the kind of row 1 is bytes 0-13 and
  // 1761-1774. It has to be moved in two pieces, as 28 bytes written at 0 would run over the
  // amount at 14 and into the first product's kind.
  static constexpr files::X ZS_KBN2[] = {
      {"雑収入区分下1", 1761, 14},
      {"雑収入区分下2", 1775, 14},
      {"雑収入区分下3", 1789, 14},
  };
  // Stands between product rows 3 and 4 (237 + 8 = 245), not behind the miscellaneous rows as a
  // block.
  static constexpr files::Zoned ZS_GAK_TOTAL{"雑収入計", 237, 8, 0, true};

  // The rent (C_), interest (R_) and fees (Z_), rows 1 and 2.
  static constexpr files::X C_NAME[] = {
      {"地代支払先1", 1495, 12},
      {"地代支払先2", 1628, 12},
  };
  // Row 2 is not row 1 moved by a fixed distance: the address is 97 bytes behind the name in row 1
  // (1495 to 1592) and 54 behind it in row 2 (1628 to 1682). Offsets of one row can't be worked
  // out from the other.
  static constexpr files::X C_ADDR[] = {
      {"地代住所1", 1592, 12},
      {"地代住所2", 1682, 12},
  };
  static constexpr files::X C_BETU[] = {
      {"地代区分1", 1531, 6},
      {"地代区分2", 1664, 6},
  };
  // Same form as the crop area, 5 digits with 1 decimal.
  static constexpr files::Zoned C_MENSEKI[] = {
      {"地代面積1", 1537, 5, 1, false},
      {"地代面積2", 1670, 5, 1, false},
  };
  // Payments, interest and fees have 7 digits, so 9,999,999 is the most that one of these fields
  // holds.
  static constexpr files::Zoned C_SIHARAI[] = {
      {"地代支払額1", 1542, 7, 0, true},
      {"地代支払額2", 1675, 7, 0, true},
  };
  static constexpr files::X R_NAME[] = {
      {"利子支払先1", 1507, 12},
      {"利子支払先2", 1640, 12},
  };
  static constexpr files::X R_ADDR[] = {
      {"利子住所1", 1604, 12},
      {"利子住所2", 1694, 12},
  };
  // The one amount of the rent, interest and fee tables with 8 digits; the interest behind it goes
  // back to 7.
  static constexpr files::Zoned R_KARIIRE[] = {
      {"借入金残高1", 1549, 8, 0, true},
      {"借入金残高2", 1706, 8, 0, true},
  };
  static constexpr files::Zoned R_RISI[] = {
      {"利子割引料1", 1557, 7, 0, true},
      {"利子割引料2", 1714, 7, 0, true},
  };
  // A field apart from R_RISI. The layout ties no value to another, so the code that fills the
  // record must supply both.
  static constexpr files::Zoned R_KEIHI[] = {
      {"利子経費1", 1564, 7, 0, true},
      {"利子経費2", 1721, 7, 0, true},
  };
  static constexpr files::X Z_NAME[] = {
      {"報酬支払先1", 1519, 12},
      {"報酬支払先2", 1652, 12},
  };
  static constexpr files::X Z_ADDR[] = {
      {"報酬住所1", 1616, 12},
      {"報酬住所2", 1728, 12},
  };
  // In row 1 the fee follows the interest table at once (1564 + 7 = 1571). In row 2 the 12 bytes
  // of the address lie between them (1728 to 1739).
  static constexpr files::Zoned Z_HOSYU[] = {
      {"報酬1", 1571, 7, 0, true},
      {"報酬2", 1740, 7, 0, true},
  };
  static constexpr files::Zoned Z_KEIHI[] = {
      {"報酬経費1", 1578, 7, 0, true},
      {"報酬経費2", 1747, 7, 0, true},
  };
  // Row 2 ends at 1754 + 7 = 1761, where the lower kind lines of the miscellaneous income begin.
  static constexpr files::Zoned Z_GENSEN[] = {
      {"源泉徴収1", 1585, 7, 0, true},
      {"源泉徴収2", 1754, 7, 0, true},
  };

  // Brings text and numeric fields to one element type, 256 entries in all. A constant added above
  // but not here is missing for whatever walks this list, so change both together. The order is by
  // column, not by offset: NS_KUBUN[12] at 1064 comes before NS_SAKUTUKE[0] at 30. The list has to
  // stand below the constants, because the initialiser of a static member sees only members
  // declared before it.
  static constexpr files::FieldInfo kFields[] = {
      NS_KUBUN[0], NS_KUBUN[1], NS_KUBUN[2], NS_KUBUN[3], NS_KUBUN[4], NS_KUBUN[5], NS_KUBUN[6], NS_KUBUN[7],
      NS_KUBUN[8], NS_KUBUN[9], NS_KUBUN[10], NS_KUBUN[11], NS_KUBUN[12], NS_SAKUTUKE[0], NS_SAKUTUKE[1],
      NS_SAKUTUKE[2], NS_SAKUTUKE[3], NS_SAKUTUKE[4], NS_SAKUTUKE[5], NS_SAKUTUKE[6], NS_SAKUTUKE[7],
      NS_SAKUTUKE[8], NS_SAKUTUKE[9], NS_SAKUTUKE[10], NS_SAKUTUKE[11], NS_SAKUTUKE[12], NS_SYUKAKU[0],
      NS_SYUKAKU[1], NS_SYUKAKU[2], NS_SYUKAKU[3], NS_SYUKAKU[4], NS_SYUKAKU[5], NS_SYUKAKU[6], NS_SYUKAKU[7],
      NS_SYUKAKU[8], NS_SYUKAKU[9], NS_SYUKAKU[10], NS_SYUKAKU[11], NS_SYUKAKU[12], NS_KSSURYO[0],
      NS_KSSURYO[1], NS_KSSURYO[2], NS_KSSURYO[3], NS_KSSURYO[4], NS_KSSURYO[5], NS_KSSURYO[6], NS_KSSURYO[7],
      NS_KSSURYO[8], NS_KSSURYO[9], NS_KSSURYO[10], NS_KSSURYO[11], NS_KSSURYO[12], NS_KSGAK[0], NS_KSGAK[1],
      NS_KSGAK[2], NS_KSGAK[3], NS_KSGAK[4], NS_KSGAK[5], NS_KSGAK[6], NS_KSGAK[7], NS_KSGAK[8], NS_KSGAK[9],
      NS_KSGAK[10], NS_KSGAK[11], NS_KSGAK[12], NS_HANBAI[0], NS_HANBAI[1], NS_HANBAI[2], NS_HANBAI[3],
      NS_HANBAI[4], NS_HANBAI[5], NS_HANBAI[6], NS_HANBAI[7], NS_HANBAI[8], NS_HANBAI[9], NS_HANBAI[10],
      NS_HANBAI[11], NS_HANBAI[12], NS_SYOUHI[0], NS_SYOUHI[1], NS_SYOUHI[2], NS_SYOUHI[3], NS_SYOUHI[4],
      NS_SYOUHI[5], NS_SYOUHI[6], NS_SYOUHI[7], NS_SYOUHI[8], NS_SYOUHI[9], NS_SYOUHI[10], NS_SYOUHI[11],
      NS_SYOUHI[12], NS_KMSURYO[0], NS_KMSURYO[1], NS_KMSURYO[2], NS_KMSURYO[3], NS_KMSURYO[4], NS_KMSURYO[5],
      NS_KMSURYO[6], NS_KMSURYO[7], NS_KMSURYO[8], NS_KMSURYO[9], NS_KMSURYO[10], NS_KMSURYO[11],
      NS_KMSURYO[12], NS_KMGAK[0], NS_KMGAK[1], NS_KMGAK[2], NS_KMGAK[3], NS_KMGAK[4], NS_KMGAK[5],
      NS_KMGAK[6], NS_KMGAK[7], NS_KMGAK[8], NS_KMGAK[9], NS_KMGAK[10], NS_KMGAK[11], NS_KMGAK[12],
      NS_SAKUTUKE_14, NS_KSGAK_14, NS_HANBAI_14, NS_SYOUHI_14, NS_KMGAK_14, NS_OTHER_KUBUN[0],
      NS_OTHER_KUBUN[1], NS_OTHER_KUBUN[2], NS_OTHER_SAKUTUKE[0], NS_OTHER_SAKUTUKE[1], NS_OTHER_SAKUTUKE[2],
      NS_OTHER_SYUKAKU[0], NS_OTHER_SYUKAKU[1], NS_OTHER_SYUKAKU[2], NS_OTHER_HANBAI[0], NS_OTHER_HANBAI[1],
      NS_OTHER_HANBAI[2], NS_OTHER_SYOUHI[0], NS_OTHER_SYOUHI[1], NS_OTHER_SYOUHI[2], NS_HANBAI_18,
      NS_SYOUHI_18, TN_KUBUN[0], TN_KUBUN[1], TN_KUBUN[2], TN_KUBUN[3], TN_KUBUN[4], TN_KUBUN[5], TN_KUBUN[6],
      TN_KUBUN[7], TN_KUBUN[8], TN_KUBUN[9], TN_KUBUN[10], TN_KUBUN[11], TN_KUBUN[12], TN_KUBUN[13],
      TN_KUBUN[14], TN_KSSURYO[0], TN_KSSURYO[1], TN_KSSURYO[2], TN_KSSURYO[3], TN_KSSURYO[4], TN_KSSURYO[5],
      TN_KSSURYO[6], TN_KSSURYO[7], TN_KSSURYO[8], TN_KSSURYO[9], TN_KSSURYO[10], TN_KSSURYO[11],
      TN_KSSURYO[12], TN_KSSURYO[13], TN_KSSURYO[14], TN_KSGAK[0], TN_KSGAK[1], TN_KSGAK[2], TN_KSGAK[3],
      TN_KSGAK[4], TN_KSGAK[5], TN_KSGAK[6], TN_KSGAK[7], TN_KSGAK[8], TN_KSGAK[9], TN_KSGAK[10],
      TN_KSGAK[11], TN_KSGAK[12], TN_KSGAK[13], TN_KSGAK[14], TN_KMSURYO[0], TN_KMSURYO[1], TN_KMSURYO[2],
      TN_KMSURYO[3], TN_KMSURYO[4], TN_KMSURYO[5], TN_KMSURYO[6], TN_KMSURYO[7], TN_KMSURYO[8], TN_KMSURYO[9],
      TN_KMSURYO[10], TN_KMSURYO[11], TN_KMSURYO[12], TN_KMSURYO[13], TN_KMSURYO[14], TN_KMGAK[0],
      TN_KMGAK[1], TN_KMGAK[2], TN_KMGAK[3], TN_KMGAK[4], TN_KMGAK[5], TN_KMGAK[6], TN_KMGAK[7], TN_KMGAK[8],
      TN_KMGAK[9], TN_KMGAK[10], TN_KMGAK[11], TN_KMGAK[12], TN_KMGAK[13], TN_KMGAK[14], TN_KSGAK_16,
      TN_KMGAK_16, ZS_KBN1[0], ZS_KBN1[1], ZS_KBN1[2], ZS_GAK[0], ZS_GAK[1], ZS_GAK[2], ZS_KBN2[0],
      ZS_KBN2[1], ZS_KBN2[2], ZS_GAK_TOTAL, C_NAME[0], C_NAME[1], C_ADDR[0], C_ADDR[1], C_BETU[0], C_BETU[1],
      C_MENSEKI[0], C_MENSEKI[1], C_SIHARAI[0], C_SIHARAI[1], R_NAME[0], R_NAME[1], R_ADDR[0], R_ADDR[1],
      R_KARIIRE[0], R_KARIIRE[1], R_RISI[0], R_RISI[1], R_KEIHI[0], R_KEIHI[1], Z_NAME[0], Z_NAME[1],
      Z_ADDR[0], Z_ADDR[1], Z_HOSYU[0], Z_HOSYU[1], Z_KEIHI[0], Z_KEIHI[1], Z_GENSEN[0], Z_GENSEN[1],
  };
};
// Worked out while compiling, so a layout that fails the test stops the build. It stands outside
// the struct because the type is complete only after the closing brace.
static_assert(records::fits<HRB170B>());

}  // namespace hrb::hrb170
