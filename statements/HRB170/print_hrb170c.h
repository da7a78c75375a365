// Print record of page 3 of the farm blue return (form "HRB170C", item group "ALLF"), 1520
// bytes: nine depreciation rows (or the reference to the schedule with the count), the raising
// cost of fruit trees and livestock, the hired labour, the family employees and the totals.
// Fields are named by their offset (F792 at byte 792).  Written by print/page_c_fields.py.
#pragma once

#include "common/records/layout_support.h"

namespace hrb::hrb170 {

struct HRB170C : files::Layout<HRB170C, 1520> {
  static constexpr std::string_view kId = "HRB170C";
  static constexpr std::string_view kForm = "HRB170C";
  static constexpr std::string_view kGroup = "ALLF";

  static constexpr files::Zoned F0{"月数1", 0, 2, 0, false};
  static constexpr files::X F2{"名称1", 2, 8};
  static constexpr files::Zoned F10{"面積1", 10, 5, 1, false};
  static constexpr files::Zoned F15{"取得年1", 15, 2, 0, false};
  static constexpr files::Zoned F17{"取得月1", 17, 2, 0, false};
  static constexpr files::Zoned F19{"取得価額1", 19, 9, 0, false};
  static constexpr files::Zoned F28{"償却基礎1", 28, 9, 0, false};
  static constexpr files::X F37{"方法1", 37, 4};
  static constexpr files::Zoned F41{"耐用年数1", 41, 3, 0, false};
  static constexpr files::Zoned F44{"償却率1", 44, 4, 3, false};
  static constexpr files::Zoned F48{"普通償却1", 48, 7, 0, false};
  static constexpr files::Zoned F55{"割増償却1", 55, 7, 0, false};
  static constexpr files::Zoned F62{"償却合計1", 62, 7, 0, false};
  static constexpr files::Zoned F69{"事業割合1", 69, 3, 0, false};
  static constexpr files::Zoned F72{"必要経費1", 72, 7, 0, false};
  static constexpr files::Zoned F79{"未償却残高1", 79, 9, 0, false};
  static constexpr files::Zoned F88{"月数2", 88, 2, 0, false};
  static constexpr files::X F90{"名称2", 90, 8};
  static constexpr files::Zoned F98{"面積2", 98, 5, 1, false};
  static constexpr files::Zoned F103{"取得年2", 103, 2, 0, false};
  static constexpr files::Zoned F105{"取得月2", 105, 2, 0, false};
  static constexpr files::Zoned F107{"取得価額2", 107, 9, 0, false};
  static constexpr files::Zoned F116{"償却基礎2", 116, 9, 0, false};
  static constexpr files::X F125{"方法2", 125, 4};
  static constexpr files::Zoned F129{"耐用年数2", 129, 3, 0, false};
  static constexpr files::Zoned F132{"償却率2", 132, 4, 3, false};
  static constexpr files::Zoned F136{"普通償却2", 136, 7, 0, false};
  static constexpr files::Zoned F143{"割増償却2", 143, 7, 0, false};
  static constexpr files::Zoned F150{"償却合計2", 150, 7, 0, false};
  static constexpr files::Zoned F157{"事業割合2", 157, 3, 0, false};
  static constexpr files::Zoned F160{"必要経費2", 160, 7, 0, false};
  static constexpr files::Zoned F167{"未償却残高2", 167, 9, 0, false};
  static constexpr files::Zoned F176{"月数3", 176, 2, 0, false};
  static constexpr files::X F178{"名称3", 178, 8};
  static constexpr files::Zoned F186{"面積3", 186, 5, 1, false};
  static constexpr files::Zoned F191{"取得年3", 191, 2, 0, false};
  static constexpr files::Zoned F193{"取得月3", 193, 2, 0, false};
  static constexpr files::Zoned F195{"取得価額3", 195, 9, 0, false};
  static constexpr files::Zoned F204{"償却基礎3", 204, 9, 0, false};
  static constexpr files::X F213{"方法3", 213, 4};
  static constexpr files::Zoned F217{"耐用年数3", 217, 3, 0, false};
  static constexpr files::Zoned F220{"償却率3", 220, 4, 3, false};
  static constexpr files::Zoned F224{"普通償却3", 224, 7, 0, false};
  static constexpr files::Zoned F231{"割増償却3", 231, 7, 0, false};
  static constexpr files::Zoned F238{"償却合計3", 238, 7, 0, false};
  static constexpr files::Zoned F245{"事業割合3", 245, 3, 0, false};
  static constexpr files::Zoned F248{"必要経費3", 248, 7, 0, false};
  static constexpr files::Zoned F255{"未償却残高3", 255, 9, 0, false};
  static constexpr files::Zoned F264{"月数4", 264, 2, 0, false};
  static constexpr files::X F266{"名称4", 266, 8};
  static constexpr files::Zoned F274{"面積4", 274, 5, 1, false};
  static constexpr files::Zoned F279{"取得年4", 279, 2, 0, false};
  static constexpr files::Zoned F281{"取得月4", 281, 2, 0, false};
  static constexpr files::Zoned F283{"取得価額4", 283, 9, 0, false};
  static constexpr files::Zoned F292{"償却基礎4", 292, 9, 0, false};
  static constexpr files::X F301{"方法4", 301, 4};
  static constexpr files::Zoned F305{"耐用年数4", 305, 3, 0, false};
  static constexpr files::Zoned F308{"償却率4", 308, 4, 3, false};
  static constexpr files::Zoned F312{"普通償却4", 312, 7, 0, false};
  static constexpr files::Zoned F319{"割増償却4", 319, 7, 0, false};
  static constexpr files::Zoned F326{"償却合計4", 326, 7, 0, false};
  static constexpr files::Zoned F333{"事業割合4", 333, 3, 0, false};
  static constexpr files::Zoned F336{"必要経費4", 336, 7, 0, false};
  static constexpr files::Zoned F343{"未償却残高4", 343, 9, 0, false};
  static constexpr files::Zoned F352{"月数5", 352, 2, 0, false};
  static constexpr files::X F354{"名称5", 354, 8};
  static constexpr files::Zoned F362{"面積5", 362, 5, 1, false};
  static constexpr files::Zoned F367{"取得年5", 367, 2, 0, false};
  static constexpr files::Zoned F369{"取得月5", 369, 2, 0, false};
  static constexpr files::Zoned F371{"取得価額5", 371, 9, 0, false};
  static constexpr files::Zoned F380{"償却基礎5", 380, 9, 0, false};
  static constexpr files::X F389{"方法5", 389, 4};
  static constexpr files::Zoned F393{"耐用年数5", 393, 3, 0, false};
  static constexpr files::Zoned F396{"償却率5", 396, 4, 3, false};
  static constexpr files::Zoned F400{"普通償却5", 400, 7, 0, false};
  static constexpr files::Zoned F407{"割増償却5", 407, 7, 0, false};
  static constexpr files::Zoned F414{"償却合計5", 414, 7, 0, false};
  static constexpr files::Zoned F421{"事業割合5", 421, 3, 0, false};
  static constexpr files::Zoned F424{"必要経費5", 424, 7, 0, false};
  static constexpr files::Zoned F431{"未償却残高5", 431, 9, 0, false};
  static constexpr files::Zoned F440{"月数6", 440, 2, 0, false};
  static constexpr files::X F442{"名称6", 442, 8};
  static constexpr files::Zoned F450{"面積6", 450, 5, 1, false};
  static constexpr files::Zoned F455{"取得年6", 455, 2, 0, false};
  static constexpr files::Zoned F457{"取得月6", 457, 2, 0, false};
  static constexpr files::Zoned F459{"取得価額6", 459, 9, 0, false};
  static constexpr files::Zoned F468{"償却基礎6", 468, 9, 0, false};
  static constexpr files::X F477{"方法6", 477, 4};
  static constexpr files::Zoned F481{"耐用年数6", 481, 3, 0, false};
  static constexpr files::Zoned F484{"償却率6", 484, 4, 3, false};
  static constexpr files::Zoned F488{"普通償却6", 488, 7, 0, false};
  static constexpr files::Zoned F495{"割増償却6", 495, 7, 0, false};
  static constexpr files::Zoned F502{"償却合計6", 502, 7, 0, false};
  static constexpr files::Zoned F509{"事業割合6", 509, 3, 0, false};
  static constexpr files::Zoned F512{"必要経費6", 512, 7, 0, false};
  static constexpr files::Zoned F519{"未償却残高6", 519, 9, 0, false};
  static constexpr files::Zoned F528{"月数7", 528, 2, 0, false};
  static constexpr files::X F530{"名称7", 530, 8};
  static constexpr files::Zoned F538{"面積7", 538, 5, 1, false};
  static constexpr files::Zoned F543{"取得年7", 543, 2, 0, false};
  static constexpr files::Zoned F545{"取得月7", 545, 2, 0, false};
  static constexpr files::Zoned F547{"取得価額7", 547, 9, 0, false};
  static constexpr files::Zoned F556{"償却基礎7", 556, 9, 0, false};
  static constexpr files::X F565{"方法7", 565, 4};
  static constexpr files::Zoned F569{"耐用年数7", 569, 3, 0, false};
  static constexpr files::Zoned F572{"償却率7", 572, 4, 3, false};
  static constexpr files::Zoned F576{"普通償却7", 576, 7, 0, false};
  static constexpr files::Zoned F583{"割増償却7", 583, 7, 0, false};
  static constexpr files::Zoned F590{"償却合計7", 590, 7, 0, false};
  static constexpr files::Zoned F597{"事業割合7", 597, 3, 0, false};
  static constexpr files::Zoned F600{"必要経費7", 600, 7, 0, false};
  static constexpr files::Zoned F607{"未償却残高7", 607, 9, 0, false};
  static constexpr files::Zoned F616{"月数8", 616, 2, 0, false};
  static constexpr files::X F618{"名称8", 618, 8};
  static constexpr files::Zoned F626{"面積8", 626, 5, 1, false};
  static constexpr files::Zoned F631{"取得年8", 631, 2, 0, false};
  static constexpr files::Zoned F633{"取得月8", 633, 2, 0, false};
  static constexpr files::Zoned F635{"取得価額8", 635, 9, 0, false};
  static constexpr files::Zoned F644{"償却基礎8", 644, 9, 0, false};
  static constexpr files::X F653{"方法8", 653, 4};
  static constexpr files::Zoned F657{"耐用年数8", 657, 3, 0, false};
  static constexpr files::Zoned F660{"償却率8", 660, 4, 3, false};
  static constexpr files::Zoned F664{"普通償却8", 664, 7, 0, false};
  static constexpr files::Zoned F671{"割増償却8", 671, 7, 0, false};
  static constexpr files::Zoned F678{"償却合計8", 678, 7, 0, false};
  static constexpr files::Zoned F685{"事業割合8", 685, 3, 0, false};
  static constexpr files::Zoned F688{"必要経費8", 688, 7, 0, false};
  static constexpr files::Zoned F695{"未償却残高8", 695, 9, 0, false};
  static constexpr files::Zoned F704{"月数9", 704, 2, 0, false};
  static constexpr files::X F706{"名称9", 706, 8};
  static constexpr files::Zoned F714{"面積9", 714, 5, 1, false};
  static constexpr files::Zoned F719{"取得年9", 719, 2, 0, false};
  static constexpr files::Zoned F721{"取得月9", 721, 2, 0, false};
  static constexpr files::Zoned F723{"取得価額9", 723, 9, 0, false};
  static constexpr files::Zoned F732{"償却基礎9", 732, 9, 0, false};
  static constexpr files::X F741{"方法9", 741, 4};
  static constexpr files::Zoned F745{"耐用年数9", 745, 3, 0, false};
  static constexpr files::Zoned F748{"償却率9", 748, 4, 3, false};
  static constexpr files::Zoned F752{"普通償却9", 752, 7, 0, false};
  static constexpr files::Zoned F759{"割増償却9", 759, 7, 0, false};
  static constexpr files::Zoned F766{"償却合計9", 766, 7, 0, false};
  static constexpr files::Zoned F773{"事業割合9", 773, 3, 0, false};
  static constexpr files::Zoned F776{"必要経費9", 776, 7, 0, false};
  static constexpr files::Zoned F783{"未償却残高9", 783, 9, 0, false};
  static constexpr files::X F792{"IK_NAME1", 792, 8};
  static constexpr files::Zoned F800{"IK_KURIKOSI1", 800, 9, 0, true};
  static constexpr files::Zoned F809{"IK_SYUBYO1", 809, 7, 0, true};
  static constexpr files::Zoned F816{"IK_HIRYO1", 816, 7, 0, true};
  static constexpr files::Zoned F823{"IK_SYOKEI1", 823, 9, 0, true};
  static constexpr files::Zoned F832{"IK_KAJITU1", 832, 7, 0, true};
  static constexpr files::Zoned F839{"IK_KASAN1", 839, 9, 0, true};
  static constexpr files::Zoned F848{"IK_SEIJUKU1", 848, 9, 0, true};
  static constexpr files::Zoned F857{"IK_JINEN1", 857, 9, 0, true};
  static constexpr files::X F866{"IK_HOUHOU1", 866, 14};
  static constexpr files::X F880{"IK_HOUHOU2", 880, 14};
  static constexpr files::X F894{"IK_NAME2", 894, 8};
  static constexpr files::Zoned F902{"IK_KURIKOSI2", 902, 9, 0, true};
  static constexpr files::Zoned F911{"IK_SYUBYO2", 911, 7, 0, true};
  static constexpr files::Zoned F918{"IK_HIRYO2", 918, 7, 0, true};
  static constexpr files::Zoned F925{"IK_SYOKEI2", 925, 9, 0, true};
  static constexpr files::Zoned F934{"IK_KAJITU2", 934, 7, 0, true};
  static constexpr files::Zoned F941{"IK_KASAN2", 941, 9, 0, true};
  static constexpr files::Zoned F950{"IK_SEIJUKU2", 950, 9, 0, true};
  static constexpr files::Zoned F959{"IK_JINEN2", 959, 9, 0, true};
  static constexpr files::X F968{"IK_HOUHOU3", 968, 14};
  static constexpr files::X F982{"IK_HOUHOU4", 982, 14};
  static constexpr files::Zoned F996{"計IK_KURIKOSI", 996, 9, 0, true};
  static constexpr files::Zoned F1005{"計IK_SYUBYO", 1005, 7, 0, true};
  static constexpr files::Zoned F1012{"計IK_HIRYO", 1012, 7, 0, true};
  static constexpr files::Zoned F1019{"計IK_SYOKEI", 1019, 9, 0, true};
  static constexpr files::Zoned F1028{"計IK_KAJITU", 1028, 7, 0, true};
  static constexpr files::Zoned F1035{"計IK_KASAN", 1035, 9, 0, true};
  static constexpr files::Zoned F1044{"計IK_SEIJUKU", 1044, 9, 0, true};
  static constexpr files::Zoned F1053{"計IK_JINEN", 1053, 9, 0, true};
  static constexpr files::X F1062{"IK_HOUHOU5", 1062, 14};
  static constexpr files::X F1076{"K_NAME1", 1076, 14};
  static constexpr files::Zoned F1090{"K_NISUU1", 1090, 3, 0, false};
  static constexpr files::Zoned F1093{"K_KYUYO1", 1093, 8, 0, true};
  static constexpr files::Zoned F1101{"K_GENBUTU1", 1101, 8, 0, true};
  static constexpr files::Zoned F1109{"K_KYUYO+K_GENBUTU1", 1109, 8, 0, true};
  static constexpr files::Zoned F1117{"K_GENSEN1", 1117, 7, 0, false};
  static constexpr files::X F1124{"SN_NAME1", 1124, 14};
  static constexpr files::X F1138{"SN_ZOKUGARA1", 1138, 4};
  static constexpr files::Zoned F1142{"SN_AGE1", 1142, 3, 0, false};
  static constexpr files::Zoned F1145{"SN_TUKISU1", 1145, 2, 0, false};
  static constexpr files::Zoned F1147{"SN_KYUYO1", 1147, 8, 0, true};
  static constexpr files::Zoned F1155{"SN_SYOYO1", 1155, 8, 0, true};
  static constexpr files::Zoned F1163{"SN_KYUYO+SN_SYOYO1", 1163, 8, 0, true};
  static constexpr files::Zoned F1171{"SN_GENSEN1", 1171, 8, 0, true};
  static constexpr files::X F1179{"K_ADDR1", 1179, 13};
  static constexpr files::X F1192{"K_NAME2", 1192, 14};
  static constexpr files::Zoned F1206{"K_NISUU2", 1206, 3, 0, false};
  static constexpr files::Zoned F1209{"K_KYUYO2", 1209, 8, 0, true};
  static constexpr files::Zoned F1217{"K_GENBUTU2", 1217, 8, 0, true};
  static constexpr files::Zoned F1225{"K_KYUYO+K_GENBUTU2", 1225, 8, 0, true};
  static constexpr files::Zoned F1233{"K_GENSEN2", 1233, 7, 0, false};
  static constexpr files::X F1240{"SN_NAME2", 1240, 14};
  static constexpr files::X F1254{"SN_ZOKUGARA2", 1254, 4};
  static constexpr files::Zoned F1258{"SN_AGE2", 1258, 3, 0, false};
  static constexpr files::Zoned F1261{"SN_TUKISU2", 1261, 2, 0, false};
  static constexpr files::Zoned F1263{"SN_KYUYO2", 1263, 8, 0, true};
  static constexpr files::Zoned F1271{"SN_SYOYO2", 1271, 8, 0, true};
  static constexpr files::Zoned F1279{"SN_KYUYO+SN_SYOYO2", 1279, 8, 0, true};
  static constexpr files::Zoned F1287{"SN_GENSEN2", 1287, 8, 0, true};
  static constexpr files::X F1295{"K_ADDR2", 1295, 13};
  static constexpr files::Zoned F1308{"K_NINZU", 1308, 3, 0, false};
  static constexpr files::Zoned F1311{"K_NISUU3", 1311, 3, 0, false};
  static constexpr files::Zoned F1314{"K_KYUYO3", 1314, 8, 0, true};
  static constexpr files::Zoned F1322{"K_GENBUTU3", 1322, 8, 0, true};
  static constexpr files::Zoned F1330{"K_KYUYO+K_GENBUTU3", 1330, 8, 0, true};
  static constexpr files::Zoned F1338{"K_GENSEN3", 1338, 7, 0, false};
  static constexpr files::X F1345{"SN_NAME3", 1345, 14};
  static constexpr files::X F1359{"SN_ZOKUGARA3", 1359, 4};
  static constexpr files::Zoned F1363{"SN_AGE3", 1363, 3, 0, false};
  static constexpr files::Zoned F1366{"SN_TUKISU3", 1366, 2, 0, false};
  static constexpr files::Zoned F1368{"SN_KYUYO3", 1368, 8, 0, true};
  static constexpr files::Zoned F1376{"SN_SYOYO3", 1376, 8, 0, true};
  static constexpr files::Zoned F1384{"SN_KYUYO+SN_SYOYO3", 1384, 8, 0, true};
  static constexpr files::Zoned F1392{"SN_GENSEN3", 1392, 8, 0, true};
  static constexpr files::Zoned F1400{"計K_NISUU", 1400, 4, 0, false};
  static constexpr files::Zoned F1404{"計K_KYUYO", 1404, 8, 0, true};
  static constexpr files::Zoned F1412{"計K_GENBUTU", 1412, 8, 0, true};
  static constexpr files::Zoned F1420{"計K_KYUYO+K_GENBUTU", 1420, 8, 0, true};
  static constexpr files::Zoned F1428{"計K_GENSEN", 1428, 7, 0, false};
  static constexpr files::Zoned F1435{"計SN_KYUYO", 1435, 8, 0, true};
  static constexpr files::Zoned F1443{"計SN_SYOYO", 1443, 8, 0, true};
  static constexpr files::Zoned F1451{"計SN_KYUYO+SN_SYOYO", 1451, 8, 0, true};
  static constexpr files::Zoned F1459{"計SN_GENSEN", 1459, 8, 0, true};
  static constexpr files::Zoned F1467{"計G_HUTU", 1467, 8, 0, false};
  static constexpr files::Zoned F1475{"計G_WARI", 1475, 8, 0, false};
  static constexpr files::Zoned F1483{"計G_GOKEI", 1483, 8, 0, false};
  static constexpr files::Zoned F1491{"計G_KEIHI", 1491, 8, 0, false};
  static constexpr files::Zoned F1499{"計G_ZANDAKA", 1499, 9, 0, false};
  static constexpr files::Zoned F1508{"IK_SYUTOKUBI1", 1508, 6, 0, false};
  static constexpr files::Zoned F1514{"IK_SYUTOKUBI2", 1514, 6, 0, false};

  static constexpr files::FieldInfo kFields[] = {
      F0, F2, F10, F15, F17, F19, F28, F37, F41, F44,
      F48, F55, F62, F69, F72, F79, F88, F90, F98, F103,
      F105, F107, F116, F125, F129, F132, F136, F143, F150, F157,
      F160, F167, F176, F178, F186, F191, F193, F195, F204, F213,
      F217, F220, F224, F231, F238, F245, F248, F255, F264, F266,
      F274, F279, F281, F283, F292, F301, F305, F308, F312, F319,
      F326, F333, F336, F343, F352, F354, F362, F367, F369, F371,
      F380, F389, F393, F396, F400, F407, F414, F421, F424, F431,
      F440, F442, F450, F455, F457, F459, F468, F477, F481, F484,
      F488, F495, F502, F509, F512, F519, F528, F530, F538, F543,
      F545, F547, F556, F565, F569, F572, F576, F583, F590, F597,
      F600, F607, F616, F618, F626, F631, F633, F635, F644, F653,
      F657, F660, F664, F671, F678, F685, F688, F695, F704, F706,
      F714, F719, F721, F723, F732, F741, F745, F748, F752, F759,
      F766, F773, F776, F783, F792, F800, F809, F816, F823, F832,
      F839, F848, F857, F866, F880, F894, F902, F911, F918, F925,
      F934, F941, F950, F959, F968, F982, F996, F1005, F1012, F1019,
      F1028, F1035, F1044, F1053, F1062, F1076, F1090, F1093, F1101, F1109,
      F1117, F1124, F1138, F1142, F1145, F1147, F1155, F1163, F1171, F1179,
      F1192, F1206, F1209, F1217, F1225, F1233, F1240, F1254, F1258, F1261,
      F1263, F1271, F1279, F1287, F1295, F1308, F1311, F1314, F1322, F1330,
      F1338, F1345, F1359, F1363, F1366, F1368, F1376, F1384, F1392, F1400,
      F1404, F1412, F1420, F1428, F1435, F1443, F1451, F1459, F1467, F1475,
      F1483, F1491, F1499, F1508, F1514};
};
static_assert(records::fits<HRB170C>());

}  // namespace hrb::hrb170
