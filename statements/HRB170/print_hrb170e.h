// Print record of page 1 of the farm income-and-expense statement (form "HRB170E", item group
// "SCREEN"), 1571 bytes: the cover, the 39 lines of the profit and loss, the sales breakdown and
// household consumption, the miscellaneous income and the farm-product inventories with their
// sums.  Fields are named by their offset (F248 at byte 248).  Written by print/page_e_fields.py.
#pragma once

#include "common/records/layout_support.h"

namespace hrb::hrb170 {

struct HRB170E : files::Layout<HRB170E, 1571> {
  static constexpr std::string_view kId = "HRB170E";
  static constexpr std::string_view kForm = "HRB170E";
  static constexpr std::string_view kGroup = "SCREEN";

  static constexpr files::Zoned F0{"年度", 0, 2, 0, false};
  static constexpr files::X F2{"業種名", 2, 16};
  static constexpr files::X F18{"住所１", 18, 40};
  static constexpr files::X F58{"税理士所在地", 58, 16};
  static constexpr files::X F74{"農園名", 74, 16};
  static constexpr files::X F90{"住所２", 90, 40};
  static constexpr files::X F130{"税理士氏名", 130, 16};
  static constexpr files::X F146{"フリガナ", 146, 20};
  static constexpr files::Zoned F166{"作成年", 166, 2, 0, false};
  static constexpr files::Zoned F168{"作成月", 168, 2, 0, false};
  static constexpr files::Zoned F170{"作成日", 170, 2, 0, false};
  static constexpr files::X F172{"氏名", 172, 36};
  static constexpr files::X F208{"電話番号", 208, 16};
  static constexpr files::X F224{"税理士電話", 224, 16};
  static constexpr files::Zoned F240{"開始月", 240, 2, 0, false};
  static constexpr files::Zoned F242{"開始日", 242, 2, 0, false};
  static constexpr files::Zoned F244{"終了月", 244, 2, 0, false};
  static constexpr files::Zoned F246{"終了日", 246, 2, 0, false};
  static constexpr files::Zoned F248{"金額01", 248, 9, 0, true};
  static constexpr files::Zoned F257{"金額21", 257, 9, 0, true};
  static constexpr files::X F266{"科目名21", 266, 14};
  static constexpr files::X F280{"販売品名01", 280, 8};
  static constexpr files::Zoned F288{"作付面積01", 288, 5, 1, false};
  static constexpr files::Zoned F293{"販売金額01", 293, 9, 0, true};
  static constexpr files::X F302{"取引先01", 302, 12};
  static constexpr files::X F314{"販売品名02", 314, 8};
  static constexpr files::Zoned F322{"作付面積02", 322, 5, 1, false};
  static constexpr files::Zoned F327{"販売金額02", 327, 9, 0, true};
  static constexpr files::X F336{"取引先02", 336, 12};
  static constexpr files::Zoned F348{"金額02", 348, 9, 0, true};
  static constexpr files::Zoned F357{"金額22", 357, 9, 0, true};
  static constexpr files::X F366{"科目名22", 366, 14};
  static constexpr files::X F380{"販売品名03", 380, 8};
  static constexpr files::Zoned F388{"作付面積03", 388, 5, 1, false};
  static constexpr files::Zoned F393{"販売金額03", 393, 9, 0, true};
  static constexpr files::X F402{"取引先03", 402, 12};
  static constexpr files::Zoned F414{"金額03", 414, 9, 0, true};
  static constexpr files::Zoned F423{"金額23", 423, 9, 0, true};
  static constexpr files::X F432{"科目名23", 432, 14};
  static constexpr files::X F446{"販売品名04", 446, 8};
  static constexpr files::Zoned F454{"作付面積04", 454, 5, 1, false};
  static constexpr files::Zoned F459{"販売金額04", 459, 9, 0, true};
  static constexpr files::X F468{"取引先04", 468, 12};
  static constexpr files::X F480{"販売品名05", 480, 8};
  static constexpr files::Zoned F488{"作付面積05", 488, 5, 1, false};
  static constexpr files::Zoned F493{"販売金額05", 493, 9, 0, true};
  static constexpr files::X F502{"取引先05", 502, 12};
  static constexpr files::Zoned F514{"金額04", 514, 9, 0, true};
  static constexpr files::Zoned F523{"金額24", 523, 9, 0, true};
  static constexpr files::X F532{"科目名24", 532, 14};
  static constexpr files::X F546{"販売品名06", 546, 8};
  static constexpr files::Zoned F554{"作付面積06", 554, 5, 1, false};
  static constexpr files::Zoned F559{"販売金額06", 559, 9, 0, true};
  static constexpr files::X F568{"取引先06", 568, 12};
  static constexpr files::Zoned F580{"金額05", 580, 9, 0, true};
  static constexpr files::Zoned F589{"金額25", 589, 9, 0, true};
  static constexpr files::X F598{"科目名25", 598, 14};
  static constexpr files::X F612{"販売品名07", 612, 8};
  static constexpr files::Zoned F620{"作付面積07", 620, 5, 1, false};
  static constexpr files::Zoned F625{"販売金額07", 625, 9, 0, true};
  static constexpr files::X F634{"取引先07", 634, 12};
  static constexpr files::X F646{"販売品名08", 646, 8};
  static constexpr files::Zoned F654{"作付面積08", 654, 5, 1, false};
  static constexpr files::Zoned F659{"販売金額08", 659, 9, 0, true};
  static constexpr files::X F668{"取引先08", 668, 12};
  static constexpr files::Zoned F680{"金額06", 680, 9, 0, true};
  static constexpr files::Zoned F689{"金額26", 689, 9, 0, true};
  static constexpr files::X F698{"科目名26", 698, 14};
  static constexpr files::X F712{"販売品名09", 712, 8};
  static constexpr files::Zoned F720{"作付面積09", 720, 5, 1, false};
  static constexpr files::Zoned F725{"販売金額09", 725, 9, 0, true};
  static constexpr files::X F734{"取引先09", 734, 12};
  static constexpr files::Zoned F746{"金額07", 746, 9, 0, true};
  static constexpr files::X F755{"科目名27", 755, 14};
  static constexpr files::Zoned F769{"金額27", 769, 9, 0, true};
  static constexpr files::X F778{"販売品名10", 778, 8};
  static constexpr files::Zoned F786{"作付面積10", 786, 5, 1, false};
  static constexpr files::Zoned F791{"販売金額10", 791, 9, 0, true};
  static constexpr files::X F800{"取引先10", 800, 12};
  static constexpr files::X F812{"販売品名11", 812, 8};
  static constexpr files::Zoned F820{"作付面積11", 820, 5, 1, false};
  static constexpr files::Zoned F825{"販売金額11", 825, 9, 0, true};
  static constexpr files::X F834{"取引先11", 834, 12};
  static constexpr files::Zoned F846{"金額08", 846, 9, 0, true};
  static constexpr files::X F855{"科目名28", 855, 14};
  static constexpr files::Zoned F869{"金額28", 869, 9, 0, true};
  static constexpr files::X F878{"科目名08", 878, 14};
  static constexpr files::X F892{"販売品名12", 892, 8};
  static constexpr files::Zoned F900{"作付面積12", 900, 5, 1, false};
  static constexpr files::Zoned F905{"販売金額12", 905, 9, 0, true};
  static constexpr files::X F914{"取引先12", 914, 12};
  static constexpr files::Zoned F926{"金額09", 926, 9, 0, true};
  static constexpr files::X F935{"科目名29", 935, 14};
  static constexpr files::Zoned F949{"金額29", 949, 9, 0, true};
  static constexpr files::X F958{"科目名09", 958, 14};
  static constexpr files::Zoned F972{"作付面積計", 972, 5, 1, false};
  static constexpr files::Zoned F977{"販売金額計", 977, 9, 0, true};
  static constexpr files::Zoned F986{"金額10", 986, 9, 0, true};
  static constexpr files::X F995{"科目名30", 995, 14};
  static constexpr files::Zoned F1009{"金額30", 1009, 9, 0, true};
  static constexpr files::X F1018{"科目名10", 1018, 14};
  static constexpr files::Zoned F1032{"金額11", 1032, 9, 0, true};
  static constexpr files::Zoned F1041{"金額31", 1041, 9, 0, true};
  static constexpr files::X F1050{"科目名11", 1050, 14};
  static constexpr files::X F1064{"科目名31", 1064, 14};
  static constexpr files::Zoned F1078{"金額12", 1078, 9, 0, true};
  static constexpr files::Zoned F1087{"金額32", 1087, 9, 0, true};
  static constexpr files::Zoned F1096{"家事消費面積", 1096, 5, 1, false};
  static constexpr files::Zoned F1101{"家事消費金額", 1101, 9, 0, true};
  static constexpr files::X F1110{"科目名12", 1110, 14};
  static constexpr files::Zoned F1124{"金額13", 1124, 9, 0, true};
  static constexpr files::Zoned F1133{"金額33", 1133, 9, 0, true};
  static constexpr files::X F1142{"科目名13", 1142, 14};
  static constexpr files::Zoned F1156{"金額14", 1156, 9, 0, true};
  static constexpr files::Zoned F1165{"金額34", 1165, 9, 0, true};
  static constexpr files::X F1174{"科目名14", 1174, 14};
  static constexpr files::Zoned F1188{"金額15", 1188, 9, 0, true};
  static constexpr files::Zoned F1197{"金額35", 1197, 9, 0, true};
  static constexpr files::X F1206{"科目名15", 1206, 14};
  static constexpr files::Zoned F1220{"金額16", 1220, 9, 0, true};
  static constexpr files::Zoned F1229{"金額36", 1229, 9, 0, true};
  static constexpr files::X F1238{"科目名16", 1238, 14};
  static constexpr files::X F1252{"雑収入区分上01", 1252, 10};
  static constexpr files::Zoned F1262{"金額17", 1262, 9, 0, true};
  static constexpr files::Zoned F1271{"金額37", 1271, 9, 0, true};
  static constexpr files::Zoned F1280{"雑収入金額01", 1280, 7, 0, true};
  static constexpr files::X F1287{"棚卸種目01", 1287, 8};
  static constexpr files::Zoned F1295{"期首数量01", 1295, 4, 0, false};
  static constexpr files::Zoned F1299{"期首金額01", 1299, 7, 0, true};
  static constexpr files::Zoned F1306{"期末数量01", 1306, 4, 0, false};
  static constexpr files::Zoned F1310{"期末金額01", 1310, 7, 0, true};
  static constexpr files::X F1317{"科目名17", 1317, 14};
  static constexpr files::X F1331{"雑収入区分下01", 1331, 10};
  static constexpr files::X F1341{"雑収入区分上02", 1341, 10};
  static constexpr files::Zoned F1351{"金額18", 1351, 9, 0, true};
  static constexpr files::Zoned F1360{"雑収入金額02", 1360, 7, 0, true};
  static constexpr files::X F1367{"棚卸種目02", 1367, 8};
  static constexpr files::Zoned F1375{"期首数量02", 1375, 4, 0, false};
  static constexpr files::Zoned F1379{"期首金額02", 1379, 7, 0, true};
  static constexpr files::Zoned F1386{"期末数量02", 1386, 4, 0, false};
  static constexpr files::Zoned F1390{"期末金額02", 1390, 7, 0, true};
  static constexpr files::X F1397{"科目名18", 1397, 14};
  static constexpr files::Zoned F1411{"金額38", 1411, 9, 0, true};
  static constexpr files::X F1420{"雑収入区分下02", 1420, 10};
  static constexpr files::X F1430{"雑収入区分上03", 1430, 10};
  static constexpr files::Zoned F1440{"金額19", 1440, 9, 0, true};
  static constexpr files::Zoned F1449{"雑収入金額03", 1449, 7, 0, true};
  static constexpr files::X F1456{"棚卸種目03", 1456, 8};
  static constexpr files::Zoned F1464{"期首数量03", 1464, 4, 0, false};
  static constexpr files::Zoned F1468{"期首金額03", 1468, 7, 0, true};
  static constexpr files::Zoned F1475{"期末数量03", 1475, 4, 0, false};
  static constexpr files::Zoned F1479{"期末金額03", 1479, 7, 0, true};
  static constexpr files::X F1486{"科目名19", 1486, 14};
  static constexpr files::X F1500{"雑収入区分下03", 1500, 10};
  static constexpr files::Zoned F1510{"金額39", 1510, 9, 0, true};
  static constexpr files::Zoned F1519{"金額20", 1519, 9, 0, true};
  static constexpr files::Zoned F1528{"雑収入計", 1528, 7, 0, true};
  static constexpr files::Zoned F1535{"期首金額計", 1535, 7, 0, true};
  static constexpr files::Zoned F1542{"期末金額計", 1542, 7, 0, true};
  static constexpr files::X F1549{"科目名20", 1549, 14};
  static constexpr files::X F1563{"年号", 1563, 4};
  static constexpr files::X F1567{"作成年号", 1567, 4};

  static constexpr files::FieldInfo kFields[] = {
      F0, F2, F18, F58, F74, F90, F130, F146, F166, F168,
      F170, F172, F208, F224, F240, F242, F244, F246, F248, F257,
      F266, F280, F288, F293, F302, F314, F322, F327, F336, F348,
      F357, F366, F380, F388, F393, F402, F414, F423, F432, F446,
      F454, F459, F468, F480, F488, F493, F502, F514, F523, F532,
      F546, F554, F559, F568, F580, F589, F598, F612, F620, F625,
      F634, F646, F654, F659, F668, F680, F689, F698, F712, F720,
      F725, F734, F746, F755, F769, F778, F786, F791, F800, F812,
      F820, F825, F834, F846, F855, F869, F878, F892, F900, F905,
      F914, F926, F935, F949, F958, F972, F977, F986, F995, F1009,
      F1018, F1032, F1041, F1050, F1064, F1078, F1087, F1096, F1101, F1110,
      F1124, F1133, F1142, F1156, F1165, F1174, F1188, F1197, F1206, F1220,
      F1229, F1238, F1252, F1262, F1271, F1280, F1287, F1295, F1299, F1306,
      F1310, F1317, F1331, F1341, F1351, F1360, F1367, F1375, F1379, F1386,
      F1390, F1397, F1411, F1420, F1430, F1440, F1449, F1456, F1464, F1468,
      F1475, F1479, F1486, F1500, F1510, F1519, F1528, F1535, F1542, F1549,
      F1563, F1567};
};
static_assert(records::fits<HRB170E>());

}  // namespace hrb::hrb170
