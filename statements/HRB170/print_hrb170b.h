// Print record of page 2 of the farm blue return (form "HRB170B", item group "SCREEN"),
// 1803 bytes: the revenue breakdown of 18 rows, the miscellaneous income with its total, the
// inventories other than farm products, the rent, interest and fees.  Fields are named by their
// offset (F22 at byte 22).  Written by print/page_b_fields.py.
#pragma once

#include "common/records/layout_support.h"

namespace hrb::hrb170 {

struct HRB170B : files::Layout<HRB170B, 1803> {
  static constexpr std::string_view kId = "HRB170B";
  static constexpr std::string_view kForm = "HRB170B";
  static constexpr std::string_view kGroup = "SCREEN";

  static constexpr files::X F0{"雑収入区分上1", 0, 14};
  static constexpr files::Zoned F14{"雑収入金額1", 14, 8, 0, true};
  static constexpr files::X F22{"区分01", 22, 8};
  static constexpr files::Zoned F30{"作付面積01", 30, 5, 1, false};
  static constexpr files::Zoned F35{"収穫量01", 35, 4, 0, false};
  static constexpr files::Zoned F39{"期首数量01", 39, 4, 0, false};
  static constexpr files::Zoned F43{"期首金額01", 43, 8, 0, true};
  static constexpr files::Zoned F51{"販売金額01", 51, 8, 0, true};
  static constexpr files::Zoned F59{"家事消費01", 59, 8, 0, true};
  static constexpr files::Zoned F67{"期末数量01", 67, 4, 0, false};
  static constexpr files::Zoned F71{"期末金額01", 71, 8, 0, true};
  static constexpr files::X F79{"雑収入区分上2", 79, 14};
  static constexpr files::Zoned F93{"雑収入金額2", 93, 8, 0, true};
  static constexpr files::X F101{"区分02", 101, 8};
  static constexpr files::Zoned F109{"作付面積02", 109, 5, 1, false};
  static constexpr files::Zoned F114{"収穫量02", 114, 4, 0, false};
  static constexpr files::Zoned F118{"期首数量02", 118, 4, 0, false};
  static constexpr files::Zoned F122{"期首金額02", 122, 8, 0, true};
  static constexpr files::Zoned F130{"販売金額02", 130, 8, 0, true};
  static constexpr files::Zoned F138{"家事消費02", 138, 8, 0, true};
  static constexpr files::Zoned F146{"期末数量02", 146, 4, 0, false};
  static constexpr files::Zoned F150{"期末金額02", 150, 8, 0, true};
  static constexpr files::X F158{"雑収入区分上3", 158, 14};
  static constexpr files::Zoned F172{"雑収入金額3", 172, 8, 0, true};
  static constexpr files::X F180{"区分03", 180, 8};
  static constexpr files::Zoned F188{"作付面積03", 188, 5, 1, false};
  static constexpr files::Zoned F193{"収穫量03", 193, 4, 0, false};
  static constexpr files::Zoned F197{"期首数量03", 197, 4, 0, false};
  static constexpr files::Zoned F201{"期首金額03", 201, 8, 0, true};
  static constexpr files::Zoned F209{"販売金額03", 209, 8, 0, true};
  static constexpr files::Zoned F217{"家事消費03", 217, 8, 0, true};
  static constexpr files::Zoned F225{"期末数量03", 225, 4, 0, false};
  static constexpr files::Zoned F229{"期末金額03", 229, 8, 0, true};
  static constexpr files::Zoned F237{"雑収入計", 237, 8, 0, true};
  static constexpr files::X F245{"区分04", 245, 8};
  static constexpr files::Zoned F253{"作付面積04", 253, 5, 1, false};
  static constexpr files::Zoned F258{"収穫量04", 258, 4, 0, false};
  static constexpr files::Zoned F262{"期首数量04", 262, 4, 0, false};
  static constexpr files::Zoned F266{"期首金額04", 266, 8, 0, true};
  static constexpr files::Zoned F274{"販売金額04", 274, 8, 0, true};
  static constexpr files::Zoned F282{"家事消費04", 282, 8, 0, true};
  static constexpr files::Zoned F290{"期末数量04", 290, 4, 0, false};
  static constexpr files::Zoned F294{"期末金額04", 294, 8, 0, true};
  static constexpr files::X F302{"区分05", 302, 8};
  static constexpr files::Zoned F310{"作付面積05", 310, 5, 1, false};
  static constexpr files::Zoned F315{"収穫量05", 315, 4, 0, false};
  static constexpr files::Zoned F319{"期首数量05", 319, 4, 0, false};
  static constexpr files::Zoned F323{"期首金額05", 323, 8, 0, true};
  static constexpr files::Zoned F331{"販売金額05", 331, 8, 0, true};
  static constexpr files::Zoned F339{"家事消費05", 339, 8, 0, true};
  static constexpr files::Zoned F347{"期末数量05", 347, 4, 0, false};
  static constexpr files::Zoned F351{"期末金額05", 351, 8, 0, true};
  static constexpr files::X F359{"区分06", 359, 8};
  static constexpr files::Zoned F367{"作付面積06", 367, 5, 1, false};
  static constexpr files::Zoned F372{"収穫量06", 372, 4, 0, false};
  static constexpr files::Zoned F376{"期首数量06", 376, 4, 0, false};
  static constexpr files::Zoned F380{"期首金額06", 380, 8, 0, true};
  static constexpr files::Zoned F388{"販売金額06", 388, 8, 0, true};
  static constexpr files::Zoned F396{"家事消費06", 396, 8, 0, true};
  static constexpr files::Zoned F404{"期末数量06", 404, 4, 0, false};
  static constexpr files::Zoned F408{"期末金額06", 408, 8, 0, true};
  static constexpr files::X F416{"棚卸区分01", 416, 8};
  static constexpr files::Zoned F424{"棚卸期首数量01", 424, 4, 0, false};
  static constexpr files::Zoned F428{"棚卸期首金額01", 428, 9, 0, true};
  static constexpr files::Zoned F437{"棚卸期末数量01", 437, 4, 0, false};
  static constexpr files::Zoned F441{"棚卸期末金額01", 441, 9, 0, true};
  static constexpr files::X F450{"棚卸区分02", 450, 8};
  static constexpr files::Zoned F458{"棚卸期首数量02", 458, 4, 0, false};
  static constexpr files::Zoned F462{"棚卸期首金額02", 462, 9, 0, true};
  static constexpr files::Zoned F471{"棚卸期末数量02", 471, 4, 0, false};
  static constexpr files::Zoned F475{"棚卸期末金額02", 475, 9, 0, true};
  static constexpr files::X F484{"区分07", 484, 8};
  static constexpr files::Zoned F492{"作付面積07", 492, 5, 1, false};
  static constexpr files::Zoned F497{"収穫量07", 497, 4, 0, false};
  static constexpr files::Zoned F501{"期首数量07", 501, 4, 0, false};
  static constexpr files::Zoned F505{"期首金額07", 505, 8, 0, true};
  static constexpr files::Zoned F513{"販売金額07", 513, 8, 0, true};
  static constexpr files::Zoned F521{"家事消費07", 521, 8, 0, true};
  static constexpr files::Zoned F529{"期末数量07", 529, 4, 0, false};
  static constexpr files::Zoned F533{"期末金額07", 533, 8, 0, true};
  static constexpr files::X F541{"棚卸区分03", 541, 8};
  static constexpr files::Zoned F549{"棚卸期首数量03", 549, 4, 0, false};
  static constexpr files::Zoned F553{"棚卸期首金額03", 553, 9, 0, true};
  static constexpr files::Zoned F562{"棚卸期末数量03", 562, 4, 0, false};
  static constexpr files::Zoned F566{"棚卸期末金額03", 566, 9, 0, true};
  static constexpr files::X F575{"区分08", 575, 8};
  static constexpr files::Zoned F583{"作付面積08", 583, 5, 1, false};
  static constexpr files::Zoned F588{"収穫量08", 588, 4, 0, false};
  static constexpr files::Zoned F592{"期首数量08", 592, 4, 0, false};
  static constexpr files::Zoned F596{"期首金額08", 596, 8, 0, true};
  static constexpr files::Zoned F604{"販売金額08", 604, 8, 0, true};
  static constexpr files::Zoned F612{"家事消費08", 612, 8, 0, true};
  static constexpr files::Zoned F620{"期末数量08", 620, 4, 0, false};
  static constexpr files::Zoned F624{"期末金額08", 624, 8, 0, true};
  static constexpr files::X F632{"棚卸区分04", 632, 8};
  static constexpr files::Zoned F640{"棚卸期首数量04", 640, 4, 0, false};
  static constexpr files::Zoned F644{"棚卸期首金額04", 644, 9, 0, true};
  static constexpr files::Zoned F653{"棚卸期末数量04", 653, 4, 0, false};
  static constexpr files::Zoned F657{"棚卸期末金額04", 657, 9, 0, true};
  static constexpr files::X F666{"区分09", 666, 8};
  static constexpr files::Zoned F674{"作付面積09", 674, 5, 1, false};
  static constexpr files::Zoned F679{"収穫量09", 679, 4, 0, false};
  static constexpr files::Zoned F683{"期首数量09", 683, 4, 0, false};
  static constexpr files::Zoned F687{"期首金額09", 687, 8, 0, true};
  static constexpr files::Zoned F695{"販売金額09", 695, 8, 0, true};
  static constexpr files::Zoned F703{"家事消費09", 703, 8, 0, true};
  static constexpr files::Zoned F711{"期末数量09", 711, 4, 0, false};
  static constexpr files::Zoned F715{"期末金額09", 715, 8, 0, true};
  static constexpr files::X F723{"棚卸区分05", 723, 8};
  static constexpr files::Zoned F731{"棚卸期首数量05", 731, 4, 0, false};
  static constexpr files::Zoned F735{"棚卸期首金額05", 735, 9, 0, true};
  static constexpr files::Zoned F744{"棚卸期末数量05", 744, 4, 0, false};
  static constexpr files::Zoned F748{"棚卸期末金額05", 748, 9, 0, true};
  static constexpr files::X F757{"棚卸区分06", 757, 8};
  static constexpr files::Zoned F765{"棚卸期首数量06", 765, 4, 0, false};
  static constexpr files::Zoned F769{"棚卸期首金額06", 769, 9, 0, true};
  static constexpr files::Zoned F778{"棚卸期末数量06", 778, 4, 0, false};
  static constexpr files::Zoned F782{"棚卸期末金額06", 782, 9, 0, true};
  static constexpr files::X F791{"区分10", 791, 8};
  static constexpr files::Zoned F799{"作付面積10", 799, 5, 1, false};
  static constexpr files::Zoned F804{"収穫量10", 804, 4, 0, false};
  static constexpr files::Zoned F808{"期首数量10", 808, 4, 0, false};
  static constexpr files::Zoned F812{"期首金額10", 812, 8, 0, true};
  static constexpr files::Zoned F820{"販売金額10", 820, 8, 0, true};
  static constexpr files::Zoned F828{"家事消費10", 828, 8, 0, true};
  static constexpr files::Zoned F836{"期末数量10", 836, 4, 0, false};
  static constexpr files::Zoned F840{"期末金額10", 840, 8, 0, true};
  static constexpr files::X F848{"棚卸区分07", 848, 8};
  static constexpr files::Zoned F856{"棚卸期首数量07", 856, 4, 0, false};
  static constexpr files::Zoned F860{"棚卸期首金額07", 860, 9, 0, true};
  static constexpr files::Zoned F869{"棚卸期末数量07", 869, 4, 0, false};
  static constexpr files::Zoned F873{"棚卸期末金額07", 873, 9, 0, true};
  static constexpr files::X F882{"区分11", 882, 8};
  static constexpr files::Zoned F890{"作付面積11", 890, 5, 1, false};
  static constexpr files::Zoned F895{"収穫量11", 895, 4, 0, false};
  static constexpr files::Zoned F899{"期首数量11", 899, 4, 0, false};
  static constexpr files::Zoned F903{"期首金額11", 903, 8, 0, true};
  static constexpr files::Zoned F911{"販売金額11", 911, 8, 0, true};
  static constexpr files::Zoned F919{"家事消費11", 919, 8, 0, true};
  static constexpr files::Zoned F927{"期末数量11", 927, 4, 0, false};
  static constexpr files::Zoned F931{"期末金額11", 931, 8, 0, true};
  static constexpr files::X F939{"棚卸区分08", 939, 8};
  static constexpr files::Zoned F947{"棚卸期首数量08", 947, 4, 0, false};
  static constexpr files::Zoned F951{"棚卸期首金額08", 951, 9, 0, true};
  static constexpr files::Zoned F960{"棚卸期末数量08", 960, 4, 0, false};
  static constexpr files::Zoned F964{"棚卸期末金額08", 964, 9, 0, true};
  static constexpr files::X F973{"区分12", 973, 8};
  static constexpr files::Zoned F981{"作付面積12", 981, 5, 1, false};
  static constexpr files::Zoned F986{"収穫量12", 986, 4, 0, false};
  static constexpr files::Zoned F990{"期首数量12", 990, 4, 0, false};
  static constexpr files::Zoned F994{"期首金額12", 994, 8, 0, true};
  static constexpr files::Zoned F1002{"販売金額12", 1002, 8, 0, true};
  static constexpr files::Zoned F1010{"家事消費12", 1010, 8, 0, true};
  static constexpr files::Zoned F1018{"期末数量12", 1018, 4, 0, false};
  static constexpr files::Zoned F1022{"期末金額12", 1022, 8, 0, true};
  static constexpr files::X F1030{"棚卸区分09", 1030, 8};
  static constexpr files::Zoned F1038{"棚卸期首数量09", 1038, 4, 0, false};
  static constexpr files::Zoned F1042{"棚卸期首金額09", 1042, 9, 0, true};
  static constexpr files::Zoned F1051{"棚卸期末数量09", 1051, 4, 0, false};
  static constexpr files::Zoned F1055{"棚卸期末金額09", 1055, 9, 0, true};
  static constexpr files::X F1064{"区分13", 1064, 8};
  static constexpr files::Zoned F1072{"作付面積13", 1072, 5, 1, false};
  static constexpr files::Zoned F1077{"収穫量13", 1077, 4, 0, false};
  static constexpr files::Zoned F1081{"期首数量13", 1081, 4, 0, false};
  static constexpr files::Zoned F1085{"期首金額13", 1085, 8, 0, true};
  static constexpr files::Zoned F1093{"販売金額13", 1093, 8, 0, true};
  static constexpr files::Zoned F1101{"家事消費13", 1101, 8, 0, true};
  static constexpr files::Zoned F1109{"期末数量13", 1109, 4, 0, false};
  static constexpr files::Zoned F1113{"期末金額13", 1113, 8, 0, true};
  static constexpr files::X F1121{"棚卸区分10", 1121, 8};
  static constexpr files::Zoned F1129{"棚卸期首数量10", 1129, 4, 0, false};
  static constexpr files::Zoned F1133{"棚卸期首金額10", 1133, 9, 0, true};
  static constexpr files::Zoned F1142{"棚卸期末数量10", 1142, 4, 0, false};
  static constexpr files::Zoned F1146{"棚卸期末金額10", 1146, 9, 0, true};
  static constexpr files::X F1155{"棚卸区分11", 1155, 8};
  static constexpr files::Zoned F1163{"棚卸期首数量11", 1163, 4, 0, false};
  static constexpr files::Zoned F1167{"棚卸期首金額11", 1167, 9, 0, true};
  static constexpr files::Zoned F1176{"棚卸期末数量11", 1176, 4, 0, false};
  static constexpr files::Zoned F1180{"棚卸期末金額11", 1180, 9, 0, true};
  static constexpr files::Zoned F1189{"作付面積14", 1189, 5, 1, false};
  static constexpr files::Zoned F1194{"期首金額14", 1194, 8, 0, true};
  static constexpr files::Zoned F1202{"販売金額14", 1202, 8, 0, true};
  static constexpr files::Zoned F1210{"家事消費14", 1210, 8, 0, true};
  static constexpr files::Zoned F1218{"期末金額14", 1218, 8, 0, true};
  static constexpr files::X F1226{"棚卸区分12", 1226, 8};
  static constexpr files::Zoned F1234{"棚卸期首数量12", 1234, 4, 0, false};
  static constexpr files::Zoned F1238{"棚卸期首金額12", 1238, 9, 0, true};
  static constexpr files::Zoned F1247{"棚卸期末数量12", 1247, 4, 0, false};
  static constexpr files::Zoned F1251{"棚卸期末金額12", 1251, 9, 0, true};
  static constexpr files::X F1260{"区分15", 1260, 8};
  static constexpr files::Zoned F1268{"作付面積15", 1268, 5, 1, false};
  static constexpr files::Zoned F1273{"収穫量15", 1273, 4, 0, false};
  static constexpr files::Zoned F1277{"販売金額15", 1277, 8, 0, true};
  static constexpr files::Zoned F1285{"家事消費15", 1285, 8, 0, true};
  static constexpr files::X F1293{"棚卸区分13", 1293, 8};
  static constexpr files::Zoned F1301{"棚卸期首数量13", 1301, 4, 0, false};
  static constexpr files::Zoned F1305{"棚卸期首金額13", 1305, 9, 0, true};
  static constexpr files::Zoned F1314{"棚卸期末数量13", 1314, 4, 0, false};
  static constexpr files::Zoned F1318{"棚卸期末金額13", 1318, 9, 0, true};
  static constexpr files::X F1327{"区分16", 1327, 8};
  static constexpr files::Zoned F1335{"作付面積16", 1335, 5, 1, false};
  static constexpr files::Zoned F1340{"収穫量16", 1340, 4, 0, false};
  static constexpr files::Zoned F1344{"販売金額16", 1344, 8, 0, true};
  static constexpr files::Zoned F1352{"家事消費16", 1352, 8, 0, true};
  static constexpr files::X F1360{"棚卸区分14", 1360, 8};
  static constexpr files::Zoned F1368{"棚卸期首数量14", 1368, 4, 0, false};
  static constexpr files::Zoned F1372{"棚卸期首金額14", 1372, 9, 0, true};
  static constexpr files::Zoned F1381{"棚卸期末数量14", 1381, 4, 0, false};
  static constexpr files::Zoned F1385{"棚卸期末金額14", 1385, 9, 0, true};
  static constexpr files::X F1394{"棚卸区分15", 1394, 8};
  static constexpr files::Zoned F1402{"棚卸期首数量15", 1402, 4, 0, false};
  static constexpr files::Zoned F1406{"棚卸期首金額15", 1406, 9, 0, true};
  static constexpr files::Zoned F1415{"棚卸期末数量15", 1415, 4, 0, false};
  static constexpr files::Zoned F1419{"棚卸期末金額15", 1419, 9, 0, true};
  static constexpr files::X F1428{"区分17", 1428, 8};
  static constexpr files::Zoned F1436{"作付面積17", 1436, 5, 1, false};
  static constexpr files::Zoned F1441{"収穫量17", 1441, 4, 0, false};
  static constexpr files::Zoned F1445{"販売金額17", 1445, 8, 0, true};
  static constexpr files::Zoned F1453{"家事消費17", 1453, 8, 0, true};
  static constexpr files::Zoned F1461{"販売金額18", 1461, 8, 0, true};
  static constexpr files::Zoned F1469{"家事消費18", 1469, 8, 0, true};
  static constexpr files::Zoned F1477{"棚卸期首金額16", 1477, 9, 0, true};
  static constexpr files::Zoned F1486{"棚卸期末金額16", 1486, 9, 0, true};
  static constexpr files::X F1495{"地代支払先1", 1495, 12};
  static constexpr files::X F1507{"利子支払先1", 1507, 12};
  static constexpr files::X F1519{"報酬支払先1", 1519, 12};
  static constexpr files::X F1531{"地代区分1", 1531, 6};
  static constexpr files::Zoned F1537{"地代面積1", 1537, 5, 1, false};
  static constexpr files::Zoned F1542{"地代支払額1", 1542, 7, 0, true};
  static constexpr files::Zoned F1549{"借入金残高1", 1549, 8, 0, true};
  static constexpr files::Zoned F1557{"利子割引料1", 1557, 7, 0, true};
  static constexpr files::Zoned F1564{"利子経費1", 1564, 7, 0, true};
  static constexpr files::Zoned F1571{"報酬1", 1571, 7, 0, true};
  static constexpr files::Zoned F1578{"報酬経費1", 1578, 7, 0, true};
  static constexpr files::Zoned F1585{"源泉徴収1", 1585, 7, 0, true};
  static constexpr files::X F1592{"地代住所1", 1592, 12};
  static constexpr files::X F1604{"利子住所1", 1604, 12};
  static constexpr files::X F1616{"報酬住所1", 1616, 12};
  static constexpr files::X F1628{"地代支払先2", 1628, 12};
  static constexpr files::X F1640{"利子支払先2", 1640, 12};
  static constexpr files::X F1652{"報酬支払先2", 1652, 12};
  static constexpr files::X F1664{"地代区分2", 1664, 6};
  static constexpr files::Zoned F1670{"地代面積2", 1670, 5, 1, false};
  static constexpr files::Zoned F1675{"地代支払額2", 1675, 7, 0, true};
  static constexpr files::X F1682{"地代住所2", 1682, 12};
  static constexpr files::X F1694{"利子住所2", 1694, 12};
  static constexpr files::Zoned F1706{"借入金残高2", 1706, 8, 0, true};
  static constexpr files::Zoned F1714{"利子割引料2", 1714, 7, 0, true};
  static constexpr files::Zoned F1721{"利子経費2", 1721, 7, 0, true};
  static constexpr files::X F1728{"報酬住所2", 1728, 12};
  static constexpr files::Zoned F1740{"報酬2", 1740, 7, 0, true};
  static constexpr files::Zoned F1747{"報酬経費2", 1747, 7, 0, true};
  static constexpr files::Zoned F1754{"源泉徴収2", 1754, 7, 0, true};
  static constexpr files::X F1761{"雑収入区分下1", 1761, 14};
  static constexpr files::X F1775{"雑収入区分下2", 1775, 14};
  static constexpr files::X F1789{"雑収入区分下3", 1789, 14};

  static constexpr files::FieldInfo kFields[] = {
      F0, F14, F22, F30, F35, F39, F43, F51, F59, F67,
      F71, F79, F93, F101, F109, F114, F118, F122, F130, F138,
      F146, F150, F158, F172, F180, F188, F193, F197, F201, F209,
      F217, F225, F229, F237, F245, F253, F258, F262, F266, F274,
      F282, F290, F294, F302, F310, F315, F319, F323, F331, F339,
      F347, F351, F359, F367, F372, F376, F380, F388, F396, F404,
      F408, F416, F424, F428, F437, F441, F450, F458, F462, F471,
      F475, F484, F492, F497, F501, F505, F513, F521, F529, F533,
      F541, F549, F553, F562, F566, F575, F583, F588, F592, F596,
      F604, F612, F620, F624, F632, F640, F644, F653, F657, F666,
      F674, F679, F683, F687, F695, F703, F711, F715, F723, F731,
      F735, F744, F748, F757, F765, F769, F778, F782, F791, F799,
      F804, F808, F812, F820, F828, F836, F840, F848, F856, F860,
      F869, F873, F882, F890, F895, F899, F903, F911, F919, F927,
      F931, F939, F947, F951, F960, F964, F973, F981, F986, F990,
      F994, F1002, F1010, F1018, F1022, F1030, F1038, F1042, F1051, F1055,
      F1064, F1072, F1077, F1081, F1085, F1093, F1101, F1109, F1113, F1121,
      F1129, F1133, F1142, F1146, F1155, F1163, F1167, F1176, F1180, F1189,
      F1194, F1202, F1210, F1218, F1226, F1234, F1238, F1247, F1251, F1260,
      F1268, F1273, F1277, F1285, F1293, F1301, F1305, F1314, F1318, F1327,
      F1335, F1340, F1344, F1352, F1360, F1368, F1372, F1381, F1385, F1394,
      F1402, F1406, F1415, F1419, F1428, F1436, F1441, F1445, F1453, F1461,
      F1469, F1477, F1486, F1495, F1507, F1519, F1531, F1537, F1542, F1549,
      F1557, F1564, F1571, F1578, F1585, F1592, F1604, F1616, F1628, F1640,
      F1652, F1664, F1670, F1675, F1682, F1694, F1706, F1714, F1721, F1728,
      F1740, F1747, F1754, F1761, F1775, F1789};
};
static_assert(records::fits<HRB170B>());

}  // namespace hrb::hrb170
