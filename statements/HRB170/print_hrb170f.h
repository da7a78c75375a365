// Print record of page 2 of the farm income-and-expense statement (form "HRB170F", item group
// "ALLF"), 2001 bytes: nine depreciation rows (or the reference to the schedule with the count)
// and their totals, the raising cost, rent, family members, hired labour and special
// circumstances.  Fields are named by their offset (F792 at byte 792).  Written by
// print/page_f_fields.py.
#pragma once

#include "common/records/layout_support.h"

namespace hrb::hrb170 {

struct HRB170F : files::Layout<HRB170F, 2001> {
  static constexpr std::string_view kId = "HRB170F";
  static constexpr std::string_view kForm = "HRB170F";
  static constexpr std::string_view kGroup = "ALLF";

  static constexpr files::Zoned F0{"月数1", 0, 2, 0, false};
  static constexpr files::X F2{"名称1", 2, 8};
  static constexpr files::Zoned F10{"面積1", 10, 5, 1, false};
  static constexpr files::Zoned F15{"取得月1", 15, 2, 0, false};
  static constexpr files::Zoned F17{"取得価額1", 17, 9, 0, true};
  static constexpr files::Zoned F26{"償却基礎1", 26, 9, 0, true};
  static constexpr files::X F35{"方法1", 35, 4};
  static constexpr files::Zoned F39{"耐用年数1", 39, 3, 0, false};
  static constexpr files::Zoned F42{"償却率1", 42, 4, 3, false};
  static constexpr files::Zoned F46{"普通償却1", 46, 7, 0, true};
  static constexpr files::Zoned F53{"割増償却1", 53, 7, 0, true};
  static constexpr files::Zoned F60{"償却合計1", 60, 7, 0, true};
  static constexpr files::Zoned F67{"事業割合1", 67, 3, 0, false};
  static constexpr files::Zoned F70{"必要経費1", 70, 7, 0, true};
  static constexpr files::Zoned F77{"未償却残高1", 77, 9, 0, true};
  static constexpr files::Zoned F86{"取得年1", 86, 2, 0, false};
  static constexpr files::Zoned F88{"月数2", 88, 2, 0, false};
  static constexpr files::X F90{"名称2", 90, 8};
  static constexpr files::Zoned F98{"面積2", 98, 5, 1, false};
  static constexpr files::Zoned F103{"取得月2", 103, 2, 0, false};
  static constexpr files::Zoned F105{"取得価額2", 105, 9, 0, true};
  static constexpr files::Zoned F114{"償却基礎2", 114, 9, 0, true};
  static constexpr files::X F123{"方法2", 123, 4};
  static constexpr files::Zoned F127{"耐用年数2", 127, 3, 0, false};
  static constexpr files::Zoned F130{"償却率2", 130, 4, 3, false};
  static constexpr files::Zoned F134{"普通償却2", 134, 7, 0, true};
  static constexpr files::Zoned F141{"割増償却2", 141, 7, 0, true};
  static constexpr files::Zoned F148{"償却合計2", 148, 7, 0, true};
  static constexpr files::Zoned F155{"事業割合2", 155, 3, 0, false};
  static constexpr files::Zoned F158{"必要経費2", 158, 7, 0, true};
  static constexpr files::Zoned F165{"未償却残高2", 165, 9, 0, true};
  static constexpr files::Zoned F174{"取得年2", 174, 2, 0, false};
  static constexpr files::Zoned F176{"月数3", 176, 2, 0, false};
  static constexpr files::X F178{"名称3", 178, 8};
  static constexpr files::Zoned F186{"面積3", 186, 5, 1, false};
  static constexpr files::Zoned F191{"取得月3", 191, 2, 0, false};
  static constexpr files::Zoned F193{"取得価額3", 193, 9, 0, true};
  static constexpr files::Zoned F202{"償却基礎3", 202, 9, 0, true};
  static constexpr files::X F211{"方法3", 211, 4};
  static constexpr files::Zoned F215{"耐用年数3", 215, 3, 0, false};
  static constexpr files::Zoned F218{"償却率3", 218, 4, 3, false};
  static constexpr files::Zoned F222{"普通償却3", 222, 7, 0, true};
  static constexpr files::Zoned F229{"割増償却3", 229, 7, 0, true};
  static constexpr files::Zoned F236{"償却合計3", 236, 7, 0, true};
  static constexpr files::Zoned F243{"事業割合3", 243, 3, 0, false};
  static constexpr files::Zoned F246{"必要経費3", 246, 7, 0, true};
  static constexpr files::Zoned F253{"未償却残高3", 253, 9, 0, true};
  static constexpr files::Zoned F262{"取得年3", 262, 2, 0, false};
  static constexpr files::Zoned F264{"月数4", 264, 2, 0, false};
  static constexpr files::X F266{"名称4", 266, 8};
  static constexpr files::Zoned F274{"面積4", 274, 5, 1, false};
  static constexpr files::Zoned F279{"取得月4", 279, 2, 0, false};
  static constexpr files::Zoned F281{"取得価額4", 281, 9, 0, true};
  static constexpr files::Zoned F290{"償却基礎4", 290, 9, 0, true};
  static constexpr files::X F299{"方法4", 299, 4};
  static constexpr files::Zoned F303{"耐用年数4", 303, 3, 0, false};
  static constexpr files::Zoned F306{"償却率4", 306, 4, 3, false};
  static constexpr files::Zoned F310{"普通償却4", 310, 7, 0, true};
  static constexpr files::Zoned F317{"割増償却4", 317, 7, 0, true};
  static constexpr files::Zoned F324{"償却合計4", 324, 7, 0, true};
  static constexpr files::Zoned F331{"事業割合4", 331, 3, 0, false};
  static constexpr files::Zoned F334{"必要経費4", 334, 7, 0, true};
  static constexpr files::Zoned F341{"未償却残高4", 341, 9, 0, true};
  static constexpr files::Zoned F350{"取得年4", 350, 2, 0, false};
  static constexpr files::Zoned F352{"月数5", 352, 2, 0, false};
  static constexpr files::X F354{"名称5", 354, 8};
  static constexpr files::Zoned F362{"面積5", 362, 5, 1, false};
  static constexpr files::Zoned F367{"取得月5", 367, 2, 0, false};
  static constexpr files::Zoned F369{"取得価額5", 369, 9, 0, true};
  static constexpr files::Zoned F378{"償却基礎5", 378, 9, 0, true};
  static constexpr files::X F387{"方法5", 387, 4};
  static constexpr files::Zoned F391{"耐用年数5", 391, 3, 0, false};
  static constexpr files::Zoned F394{"償却率5", 394, 4, 3, false};
  static constexpr files::Zoned F398{"普通償却5", 398, 7, 0, true};
  static constexpr files::Zoned F405{"割増償却5", 405, 7, 0, true};
  static constexpr files::Zoned F412{"償却合計5", 412, 7, 0, true};
  static constexpr files::Zoned F419{"事業割合5", 419, 3, 0, false};
  static constexpr files::Zoned F422{"必要経費5", 422, 7, 0, true};
  static constexpr files::Zoned F429{"未償却残高5", 429, 9, 0, true};
  static constexpr files::Zoned F438{"取得年5", 438, 2, 0, false};
  static constexpr files::Zoned F440{"月数6", 440, 2, 0, false};
  static constexpr files::X F442{"名称6", 442, 8};
  static constexpr files::Zoned F450{"面積6", 450, 5, 1, false};
  static constexpr files::Zoned F455{"取得月6", 455, 2, 0, false};
  static constexpr files::Zoned F457{"取得価額6", 457, 9, 0, true};
  static constexpr files::Zoned F466{"償却基礎6", 466, 9, 0, true};
  static constexpr files::X F475{"方法6", 475, 4};
  static constexpr files::Zoned F479{"耐用年数6", 479, 3, 0, false};
  static constexpr files::Zoned F482{"償却率6", 482, 4, 3, false};
  static constexpr files::Zoned F486{"普通償却6", 486, 7, 0, true};
  static constexpr files::Zoned F493{"割増償却6", 493, 7, 0, true};
  static constexpr files::Zoned F500{"償却合計6", 500, 7, 0, true};
  static constexpr files::Zoned F507{"事業割合6", 507, 3, 0, false};
  static constexpr files::Zoned F510{"必要経費6", 510, 7, 0, true};
  static constexpr files::Zoned F517{"未償却残高6", 517, 9, 0, true};
  static constexpr files::Zoned F526{"取得年6", 526, 2, 0, false};
  static constexpr files::Zoned F528{"月数7", 528, 2, 0, false};
  static constexpr files::X F530{"名称7", 530, 8};
  static constexpr files::Zoned F538{"面積7", 538, 5, 1, false};
  static constexpr files::Zoned F543{"取得月7", 543, 2, 0, false};
  static constexpr files::Zoned F545{"取得価額7", 545, 9, 0, true};
  static constexpr files::Zoned F554{"償却基礎7", 554, 9, 0, true};
  static constexpr files::X F563{"方法7", 563, 4};
  static constexpr files::Zoned F567{"耐用年数7", 567, 3, 0, false};
  static constexpr files::Zoned F570{"償却率7", 570, 4, 3, false};
  static constexpr files::Zoned F574{"普通償却7", 574, 7, 0, true};
  static constexpr files::Zoned F581{"割増償却7", 581, 7, 0, true};
  static constexpr files::Zoned F588{"償却合計7", 588, 7, 0, true};
  static constexpr files::Zoned F595{"事業割合7", 595, 3, 0, false};
  static constexpr files::Zoned F598{"必要経費7", 598, 7, 0, true};
  static constexpr files::Zoned F605{"未償却残高7", 605, 9, 0, true};
  static constexpr files::Zoned F614{"取得年7", 614, 2, 0, false};
  static constexpr files::Zoned F616{"月数8", 616, 2, 0, false};
  static constexpr files::X F618{"名称8", 618, 8};
  static constexpr files::Zoned F626{"面積8", 626, 5, 1, false};
  static constexpr files::Zoned F631{"取得月8", 631, 2, 0, false};
  static constexpr files::Zoned F633{"取得価額8", 633, 9, 0, true};
  static constexpr files::Zoned F642{"償却基礎8", 642, 9, 0, true};
  static constexpr files::X F651{"方法8", 651, 4};
  static constexpr files::Zoned F655{"耐用年数8", 655, 3, 0, false};
  static constexpr files::Zoned F658{"償却率8", 658, 4, 3, false};
  static constexpr files::Zoned F662{"普通償却8", 662, 7, 0, true};
  static constexpr files::Zoned F669{"割増償却8", 669, 7, 0, true};
  static constexpr files::Zoned F676{"償却合計8", 676, 7, 0, true};
  static constexpr files::Zoned F683{"事業割合8", 683, 3, 0, false};
  static constexpr files::Zoned F686{"必要経費8", 686, 7, 0, true};
  static constexpr files::Zoned F693{"未償却残高8", 693, 9, 0, true};
  static constexpr files::Zoned F702{"取得年8", 702, 2, 0, false};
  static constexpr files::Zoned F704{"月数9", 704, 2, 0, false};
  static constexpr files::X F706{"名称9", 706, 8};
  static constexpr files::Zoned F714{"面積9", 714, 5, 1, false};
  static constexpr files::Zoned F719{"取得月9", 719, 2, 0, false};
  static constexpr files::Zoned F721{"取得価額9", 721, 9, 0, true};
  static constexpr files::Zoned F730{"償却基礎9", 730, 9, 0, true};
  static constexpr files::X F739{"方法9", 739, 4};
  static constexpr files::Zoned F743{"耐用年数9", 743, 3, 0, false};
  static constexpr files::Zoned F746{"償却率9", 746, 4, 3, false};
  static constexpr files::Zoned F750{"普通償却9", 750, 7, 0, true};
  static constexpr files::Zoned F757{"割増償却9", 757, 7, 0, true};
  static constexpr files::Zoned F764{"償却合計9", 764, 7, 0, true};
  static constexpr files::Zoned F771{"事業割合9", 771, 3, 0, false};
  static constexpr files::Zoned F774{"必要経費9", 774, 7, 0, true};
  static constexpr files::Zoned F781{"未償却残高9", 781, 9, 0, true};
  static constexpr files::Zoned F790{"取得年9", 790, 2, 0, false};
  static constexpr files::X F792{"IK_HOUHOU1", 792, 14};
  static constexpr files::X F806{"IK_NAME1", 806, 8};
  static constexpr files::Zoned F814{"IK_KURIKOSI1", 814, 8, 0, true};
  static constexpr files::Zoned F822{"IK_SYUBYO1", 822, 7, 0, true};
  static constexpr files::Zoned F829{"IK_HIRYO1", 829, 7, 0, true};
  static constexpr files::Zoned F836{"IK_SYOKEI1", 836, 7, 0, true};
  static constexpr files::Zoned F843{"IK_KAJITU1", 843, 7, 0, true};
  static constexpr files::Zoned F850{"IK_KASAN1", 850, 8, 0, true};
  static constexpr files::Zoned F858{"IK_SEIJUKU1", 858, 8, 0, true};
  static constexpr files::Zoned F866{"IK_JINEN1", 866, 8, 0, true};
  static constexpr files::X F874{"IK_HOUHOU2", 874, 14};
  static constexpr files::X F888{"IK_HOUHOU3", 888, 14};
  static constexpr files::X F902{"IK_NAME2", 902, 8};
  static constexpr files::Zoned F910{"IK_KURIKOSI2", 910, 8, 0, true};
  static constexpr files::Zoned F918{"IK_SYUBYO2", 918, 7, 0, true};
  static constexpr files::Zoned F925{"IK_HIRYO2", 925, 7, 0, true};
  static constexpr files::Zoned F932{"IK_SYOKEI2", 932, 7, 0, true};
  static constexpr files::Zoned F939{"IK_KAJITU2", 939, 7, 0, true};
  static constexpr files::Zoned F946{"IK_KASAN2", 946, 8, 0, true};
  static constexpr files::Zoned F954{"IK_SEIJUKU2", 954, 8, 0, true};
  static constexpr files::Zoned F962{"IK_JINEN2", 962, 8, 0, true};
  static constexpr files::X F970{"IK_HOUHOU4", 970, 14};
  static constexpr files::X F984{"IK_NAME3", 984, 8};
  static constexpr files::Zoned F992{"IK_KURIKOSI3", 992, 8, 0, true};
  static constexpr files::Zoned F1000{"IK_SYUBYO3", 1000, 7, 0, true};
  static constexpr files::Zoned F1007{"IK_HIRYO3", 1007, 7, 0, true};
  static constexpr files::Zoned F1014{"IK_SYOKEI3", 1014, 7, 0, true};
  static constexpr files::Zoned F1021{"IK_KAJITU3", 1021, 7, 0, true};
  static constexpr files::Zoned F1028{"IK_KASAN3", 1028, 8, 0, true};
  static constexpr files::Zoned F1036{"IK_SEIJUKU3", 1036, 8, 0, true};
  static constexpr files::Zoned F1044{"IK_JINEN3", 1044, 8, 0, true};
  static constexpr files::X F1052{"IK_HOUHOU5", 1052, 14};
  static constexpr files::Zoned F1080{"計IK_KURIKOSI", 1080, 8, 0, true};
  static constexpr files::Zoned F1088{"計IK_SYUBYO", 1088, 7, 0, true};
  static constexpr files::Zoned F1095{"計IK_HIRYO", 1095, 7, 0, true};
  static constexpr files::Zoned F1102{"計IK_SYOKEI", 1102, 7, 0, true};
  static constexpr files::Zoned F1109{"計IK_KAJITU", 1109, 7, 0, true};
  static constexpr files::Zoned F1116{"計IK_KASAN", 1116, 8, 0, true};
  static constexpr files::Zoned F1124{"計IK_SEIJUKU", 1124, 8, 0, true};
  static constexpr files::Zoned F1132{"計IK_JINEN", 1132, 8, 0, true};
  static constexpr files::X F1154{"C_NAME1", 1154, 24};
  static constexpr files::X F1178{"KZ_NAME1", 1178, 12};
  static constexpr files::X F1190{"KZ_SEIBETU1", 1190, 4};
  static constexpr files::Zoned F1194{"KZ_AGE1", 1194, 3, 0, false};
  static constexpr files::Zoned F1197{"KZ_FROM1", 1197, 2, 0, false};
  static constexpr files::Zoned F1199{"KZ_TO1", 1199, 2, 0, false};
  static constexpr files::X F1201{"C_BETU1", 1201, 8};
  static constexpr files::Zoned F1209{"C_MENSEKI1", 1209, 5, 1, false};
  static constexpr files::Zoned F1214{"C_SIHARAI1", 1214, 8, 0, true};
  static constexpr files::X F1222{"C_ADDR1", 1222, 24};
  static constexpr files::X F1246{"C_NAME2", 1246, 24};
  static constexpr files::X F1270{"C_BETU2", 1270, 8};
  static constexpr files::Zoned F1278{"C_MENSEKI2", 1278, 5, 1, false};
  static constexpr files::Zoned F1283{"C_SIHARAI2", 1283, 8, 0, true};
  static constexpr files::X F1291{"KZ_NAME2", 1291, 12};
  static constexpr files::X F1303{"KZ_SEIBETU2", 1303, 4};
  static constexpr files::Zoned F1307{"KZ_AGE2", 1307, 3, 0, false};
  static constexpr files::Zoned F1310{"KZ_FROM2", 1310, 2, 0, false};
  static constexpr files::Zoned F1312{"KZ_TO2", 1312, 2, 0, false};
  static constexpr files::X F1314{"C_ADDR2", 1314, 24};
  static constexpr files::X F1338{"SK_NAME1", 1338, 12};
  static constexpr files::X F1350{"SK_SEIBETU1", 1350, 4};
  static constexpr files::Zoned F1354{"SK_AGE1", 1354, 3, 0, false};
  static constexpr files::Zoned F1357{"SK_NISUU1", 1357, 3, 0, false};
  static constexpr files::Zoned F1360{"SK_KYUYO1", 1360, 8, 0, true};
  static constexpr files::Zoned F1368{"SK_GENBUTU1", 1368, 8, 0, true};
  static constexpr files::Zoned F1376{"SK_KYUYO+SK_GENBUTU1", 1376, 8, 0, true};
  static constexpr files::Zoned F1384{"SK_GENSEN1", 1384, 8, 0, true};
  static constexpr files::X F1392{"SK_NAME21", 1392, 12};
  static constexpr files::X F1404{"T_TOKUSYU1", 1404, 42};
  static constexpr files::X F1446{"T_TOKUSYU2", 1446, 42};
  static constexpr files::X F1488{"SK_NAME2", 1488, 12};
  static constexpr files::X F1500{"SK_SEIBETU2", 1500, 4};
  static constexpr files::Zoned F1504{"SK_AGE2", 1504, 3, 0, false};
  static constexpr files::Zoned F1507{"SK_NISUU2", 1507, 3, 0, false};
  static constexpr files::Zoned F1510{"SK_KYUYO2", 1510, 8, 0, true};
  static constexpr files::Zoned F1518{"SK_GENBUTU2", 1518, 8, 0, true};
  static constexpr files::Zoned F1526{"SK_KYUYO+SK_GENBUTU2", 1526, 8, 0, true};
  static constexpr files::Zoned F1534{"SK_GENSEN2", 1534, 8, 0, true};
  static constexpr files::X F1542{"SK_NAME22", 1542, 12};
  static constexpr files::X F1554{"T_TOKUSYU3", 1554, 42};
  static constexpr files::X F1596{"SK_NAME3", 1596, 12};
  static constexpr files::X F1608{"T_TOKUSYU4", 1608, 42};
  static constexpr files::X F1650{"SK_SEIBETU3", 1650, 4};
  static constexpr files::Zoned F1654{"SK_AGE3", 1654, 3, 0, false};
  static constexpr files::Zoned F1657{"SK_NISUU3", 1657, 3, 0, false};
  static constexpr files::Zoned F1660{"SK_KYUYO3", 1660, 8, 0, true};
  static constexpr files::Zoned F1668{"SK_GENBUTU3", 1668, 8, 0, true};
  static constexpr files::Zoned F1676{"SK_KYUYO+SK_GENBUTU3", 1676, 8, 0, true};
  static constexpr files::Zoned F1684{"SK_GENSEN3", 1684, 8, 0, true};
  static constexpr files::X F1692{"SK_NAME23", 1692, 12};
  static constexpr files::X F1704{"T_TOKUSYU5", 1704, 42};
  static constexpr files::Zoned F1746{"SK_NINZU", 1746, 3, 0, false};
  static constexpr files::Zoned F1749{"SK_NISUU4", 1749, 3, 0, false};
  static constexpr files::Zoned F1752{"SK_KYUYO4", 1752, 8, 0, true};
  static constexpr files::Zoned F1760{"SK_GENBUTU4", 1760, 8, 0, true};
  static constexpr files::Zoned F1768{"SK_KYUYO+SK_GENBUTU4", 1768, 8, 0, true};
  static constexpr files::Zoned F1776{"SK_GENSEN4", 1776, 8, 0, true};
  static constexpr files::X F1784{"T_TOKUSYU6", 1784, 42};
  static constexpr files::X F1826{"T_TOKUSYU7", 1826, 42};
  static constexpr files::Zoned F1868{"計SK_NISUU", 1868, 4, 0, false};
  static constexpr files::Zoned F1872{"計SK_KYUYO", 1872, 8, 0, true};
  static constexpr files::Zoned F1880{"計SK_GENBUTU", 1880, 8, 0, true};
  static constexpr files::Zoned F1888{"計SK_KYUYO+SK_GENBUTU", 1888, 8, 0, true};
  static constexpr files::Zoned F1896{"計SK_GENSEN", 1896, 8, 0, true};
  static constexpr files::X F1904{"T_TOKUSYU8", 1904, 42};
  static constexpr files::Zoned F1946{"計G_HUTU", 1946, 7, 0, true};
  static constexpr files::Zoned F1953{"計G_WARI", 1953, 7, 0, true};
  static constexpr files::Zoned F1960{"計G_GOKEI", 1960, 7, 0, true};
  static constexpr files::Zoned F1967{"計G_KEIHI", 1967, 7, 0, true};
  static constexpr files::Zoned F1974{"計G_ZANDAKA", 1974, 9, 0, true};
  static constexpr files::Zoned F1983{"IK_SYUTOKUBI1", 1983, 6, 0, false};
  static constexpr files::Zoned F1989{"IK_SYUTOKUBI2", 1989, 6, 0, false};
  static constexpr files::Zoned F1995{"IK_SYUTOKUBI3", 1995, 6, 0, false};

  static constexpr files::FieldInfo kFields[] = {
      F0, F2, F10, F15, F17, F26, F35, F39, F42, F46,
      F53, F60, F67, F70, F77, F86, F88, F90, F98, F103,
      F105, F114, F123, F127, F130, F134, F141, F148, F155, F158,
      F165, F174, F176, F178, F186, F191, F193, F202, F211, F215,
      F218, F222, F229, F236, F243, F246, F253, F262, F264, F266,
      F274, F279, F281, F290, F299, F303, F306, F310, F317, F324,
      F331, F334, F341, F350, F352, F354, F362, F367, F369, F378,
      F387, F391, F394, F398, F405, F412, F419, F422, F429, F438,
      F440, F442, F450, F455, F457, F466, F475, F479, F482, F486,
      F493, F500, F507, F510, F517, F526, F528, F530, F538, F543,
      F545, F554, F563, F567, F570, F574, F581, F588, F595, F598,
      F605, F614, F616, F618, F626, F631, F633, F642, F651, F655,
      F658, F662, F669, F676, F683, F686, F693, F702, F704, F706,
      F714, F719, F721, F730, F739, F743, F746, F750, F757, F764,
      F771, F774, F781, F790, F792, F806, F814, F822, F829, F836,
      F843, F850, F858, F866, F874, F888, F902, F910, F918, F925,
      F932, F939, F946, F954, F962, F970, F984, F992, F1000, F1007,
      F1014, F1021, F1028, F1036, F1044, F1052, F1080, F1088, F1095, F1102,
      F1109, F1116, F1124, F1132, F1154, F1178, F1190, F1194, F1197, F1199,
      F1201, F1209, F1214, F1222, F1246, F1270, F1278, F1283, F1291, F1303,
      F1307, F1310, F1312, F1314, F1338, F1350, F1354, F1357, F1360, F1368,
      F1376, F1384, F1392, F1404, F1446, F1488, F1500, F1504, F1507, F1510,
      F1518, F1526, F1534, F1542, F1554, F1596, F1608, F1650, F1654, F1657,
      F1660, F1668, F1676, F1684, F1692, F1704, F1746, F1749, F1752, F1760,
      F1768, F1776, F1784, F1826, F1868, F1872, F1880, F1888, F1896, F1904,
      F1946, F1953, F1960, F1967, F1974, F1983, F1989, F1995};
  // Two boxes nothing is ever moved into: blank.
  static constexpr files::FieldInfo kFiller[] = {records::filler(1066, 14), records::filler(1140, 14)};
};
static_assert(records::fits<HRB170F>());

}  // namespace hrb::hrb170
