// Print record of page 4 of the farm blue return (form "HRB170D", item group "SCREEN"),
// 2074 bytes: the date heads, the balance sheet of 23 lines a side, the bad-debt allowance with
// its limit, the six amounts of the special deduction with its limit in 10,000 yen, and the 13
// lines of special circumstances.  Fields are named by their offset (F40 at byte 40).  Written
// by print/page_d_fields.py.
#pragma once

#include "common/records/layout_support.h"

namespace hrb::hrb170 {

struct HRB170D : files::Layout<HRB170D, 2074> {
  static constexpr std::string_view kId = "HRB170D";
  static constexpr std::string_view kForm = "HRB170D";
  static constexpr std::string_view kGroup = "SCREEN";

  static constexpr files::Zoned F0{"年度", 0, 2, 0, false};
  static constexpr files::Zoned F2{"期末月", 2, 2, 0, false};
  static constexpr files::Zoned F4{"期末日", 4, 2, 0, false};
  static constexpr files::Zoned F6{"貸金", 6, 9, 0, true};
  static constexpr files::Zoned F15{"年度2", 15, 2, 0, false};
  static constexpr files::Zoned F17{"期首月", 17, 2, 0, false};
  static constexpr files::Zoned F19{"年度3", 19, 2, 0, false};
  static constexpr files::Zoned F21{"期末月2", 21, 2, 0, false};
  static constexpr files::Zoned F23{"年度4", 23, 2, 0, false};
  static constexpr files::Zoned F25{"期首月2", 25, 2, 0, false};
  static constexpr files::Zoned F27{"年度5", 27, 2, 0, false};
  static constexpr files::Zoned F29{"期末月3", 29, 2, 0, false};
  static constexpr files::Zoned F31{"繰入限度額", 31, 9, 0, true};
  static constexpr files::Zoned F40{"資産期首01", 40, 9, 0, true};
  static constexpr files::Zoned F49{"資産期末01", 49, 9, 0, true};
  static constexpr files::Zoned F58{"負債期首01", 58, 9, 0, true};
  static constexpr files::Zoned F67{"負債期末01", 67, 9, 0, true};
  static constexpr files::Zoned F76{"繰入額", 76, 9, 0, true};
  static constexpr files::Zoned F85{"資産期首02", 85, 9, 0, true};
  static constexpr files::Zoned F94{"資産期末02", 94, 9, 0, true};
  static constexpr files::Zoned F103{"負債期首02", 103, 9, 0, true};
  static constexpr files::Zoned F112{"負債期末02", 112, 9, 0, true};
  static constexpr files::Zoned F121{"資産期首03", 121, 9, 0, true};
  static constexpr files::Zoned F130{"資産期末03", 130, 9, 0, true};
  static constexpr files::Zoned F139{"負債期首03", 139, 9, 0, true};
  static constexpr files::Zoned F148{"負債期末03", 148, 9, 0, true};
  static constexpr files::Zoned F157{"控除額01", 157, 9, 0, true};
  static constexpr files::Zoned F166{"資産期首04", 166, 9, 0, true};
  static constexpr files::Zoned F175{"資産期末04", 175, 9, 0, true};
  static constexpr files::Zoned F184{"負債期首04", 184, 9, 0, true};
  static constexpr files::Zoned F193{"負債期末04", 193, 9, 0, true};
  static constexpr files::Zoned F202{"控除額02", 202, 9, 0, true};
  static constexpr files::Zoned F211{"資産期首05", 211, 9, 0, true};
  static constexpr files::Zoned F220{"資産期末05", 220, 9, 0, true};
  static constexpr files::Zoned F229{"負債期首05", 229, 9, 0, true};
  static constexpr files::Zoned F238{"負債期末05", 238, 9, 0, true};
  static constexpr files::Zoned F247{"控除額03", 247, 9, 0, true};
  static constexpr files::Zoned F256{"資産期首06", 256, 9, 0, true};
  static constexpr files::Zoned F265{"資産期末06", 265, 9, 0, true};
  static constexpr files::X F274{"負債科目06", 274, 14};
  static constexpr files::Zoned F288{"負債期首06", 288, 9, 0, true};
  static constexpr files::Zoned F297{"負債期末06", 297, 9, 0, true};
  static constexpr files::Zoned F306{"控除額04", 306, 9, 0, true};
  static constexpr files::Zoned F315{"資産期首07", 315, 9, 0, true};
  static constexpr files::Zoned F324{"資産期末07", 324, 9, 0, true};
  static constexpr files::X F333{"負債科目07", 333, 14};
  static constexpr files::Zoned F347{"負債期首07", 347, 9, 0, true};
  static constexpr files::Zoned F356{"負債期末07", 356, 9, 0, true};
  static constexpr files::Zoned F365{"控除額05", 365, 9, 0, true};
  static constexpr files::Zoned F374{"資産期首08", 374, 9, 0, true};
  static constexpr files::Zoned F383{"資産期末08", 383, 9, 0, true};
  static constexpr files::X F392{"負債科目08", 392, 14};
  static constexpr files::Zoned F406{"負債期首08", 406, 9, 0, true};
  static constexpr files::Zoned F415{"負債期末08", 415, 9, 0, true};
  static constexpr files::Zoned F424{"控除額06", 424, 9, 0, true};
  static constexpr files::Zoned F433{"資産期首09", 433, 9, 0, true};
  static constexpr files::Zoned F442{"資産期末09", 442, 9, 0, true};
  static constexpr files::X F451{"負債科目09", 451, 14};
  static constexpr files::Zoned F465{"負債期首09", 465, 9, 0, true};
  static constexpr files::Zoned F474{"負債期末09", 474, 9, 0, true};
  static constexpr files::Zoned F483{"資産期首10", 483, 9, 0, true};
  static constexpr files::Zoned F492{"資産期末10", 492, 9, 0, true};
  static constexpr files::X F501{"負債科目10", 501, 14};
  static constexpr files::Zoned F515{"負債期首10", 515, 9, 0, true};
  static constexpr files::Zoned F524{"負債期末10", 524, 9, 0, true};
  static constexpr files::X F533{"特殊事情01", 533, 42};
  static constexpr files::Zoned F575{"資産期首11", 575, 9, 0, true};
  static constexpr files::Zoned F584{"資産期末11", 584, 9, 0, true};
  static constexpr files::X F593{"負債科目11", 593, 14};
  static constexpr files::Zoned F607{"負債期首11", 607, 9, 0, true};
  static constexpr files::Zoned F616{"負債期末11", 616, 9, 0, true};
  static constexpr files::X F625{"特殊事情02", 625, 42};
  static constexpr files::Zoned F667{"資産期首12", 667, 9, 0, true};
  static constexpr files::Zoned F676{"資産期末12", 676, 9, 0, true};
  static constexpr files::X F685{"負債科目12", 685, 14};
  static constexpr files::Zoned F699{"負債期首12", 699, 9, 0, true};
  static constexpr files::Zoned F708{"負債期末12", 708, 9, 0, true};
  static constexpr files::X F717{"特殊事情03", 717, 42};
  static constexpr files::Zoned F759{"資産期首13", 759, 9, 0, true};
  static constexpr files::Zoned F768{"資産期末13", 768, 9, 0, true};
  static constexpr files::Zoned F777{"負債期首13", 777, 9, 0, true};
  static constexpr files::Zoned F786{"負債期末13", 786, 9, 0, true};
  static constexpr files::X F795{"特殊事情04", 795, 42};
  static constexpr files::Zoned F837{"資産期首14", 837, 9, 0, true};
  static constexpr files::Zoned F846{"資産期末14", 846, 9, 0, true};
  static constexpr files::Zoned F855{"負債期首14", 855, 9, 0, true};
  static constexpr files::Zoned F864{"負債期末14", 864, 9, 0, true};
  static constexpr files::X F873{"特殊事情05", 873, 42};
  static constexpr files::Zoned F915{"資産期首15", 915, 9, 0, true};
  static constexpr files::Zoned F924{"資産期末15", 924, 9, 0, true};
  static constexpr files::X F933{"負債科目15", 933, 14};
  static constexpr files::Zoned F947{"負債期首15", 947, 9, 0, true};
  static constexpr files::Zoned F956{"負債期末15", 956, 9, 0, true};
  static constexpr files::X F965{"特殊事情06", 965, 42};
  static constexpr files::Zoned F1007{"資産期首16", 1007, 9, 0, true};
  static constexpr files::Zoned F1016{"資産期末16", 1016, 9, 0, true};
  static constexpr files::X F1025{"負債科目16", 1025, 14};
  static constexpr files::Zoned F1039{"負債期首16", 1039, 9, 0, true};
  static constexpr files::Zoned F1048{"負債期末16", 1048, 9, 0, true};
  static constexpr files::X F1057{"特殊事情07", 1057, 42};
  static constexpr files::Zoned F1099{"資産期首17", 1099, 9, 0, true};
  static constexpr files::Zoned F1108{"資産期末17", 1108, 9, 0, true};
  static constexpr files::X F1117{"負債科目17", 1117, 14};
  static constexpr files::Zoned F1131{"負債期首17", 1131, 9, 0, true};
  static constexpr files::Zoned F1140{"負債期末17", 1140, 9, 0, true};
  static constexpr files::X F1149{"特殊事情08", 1149, 42};
  static constexpr files::Zoned F1191{"資産期首18", 1191, 9, 0, true};
  static constexpr files::Zoned F1200{"資産期末18", 1200, 9, 0, true};
  static constexpr files::X F1209{"負債科目18", 1209, 14};
  static constexpr files::Zoned F1223{"負債期首18", 1223, 9, 0, true};
  static constexpr files::Zoned F1232{"負債期末18", 1232, 9, 0, true};
  static constexpr files::X F1241{"特殊事情09", 1241, 42};
  static constexpr files::X F1283{"資産科目19", 1283, 14};
  static constexpr files::Zoned F1297{"資産期首19", 1297, 9, 0, true};
  static constexpr files::Zoned F1306{"資産期末19", 1306, 9, 0, true};
  static constexpr files::X F1315{"負債科目19", 1315, 14};
  static constexpr files::Zoned F1329{"負債期首19", 1329, 9, 0, true};
  static constexpr files::Zoned F1338{"負債期末19", 1338, 9, 0, true};
  static constexpr files::X F1347{"特殊事情10", 1347, 42};
  static constexpr files::X F1389{"資産科目20", 1389, 14};
  static constexpr files::Zoned F1403{"資産期首20", 1403, 9, 0, true};
  static constexpr files::Zoned F1412{"資産期末20", 1412, 9, 0, true};
  static constexpr files::Zoned F1421{"負債期末20", 1421, 9, 0, true};
  static constexpr files::X F1430{"特殊事情11", 1430, 42};
  static constexpr files::X F1472{"資産科目21", 1472, 14};
  static constexpr files::Zoned F1486{"資産期首21", 1486, 9, 0, true};
  static constexpr files::Zoned F1495{"資産期末21", 1495, 9, 0, true};
  static constexpr files::Zoned F1504{"負債期首21", 1504, 9, 0, true};
  static constexpr files::Zoned F1513{"負債期末21", 1513, 9, 0, true};
  static constexpr files::X F1522{"特殊事情12", 1522, 42};
  static constexpr files::Zoned F1564{"資産期末22", 1564, 9, 0, true};
  static constexpr files::Zoned F1573{"負債期末22", 1573, 9, 0, true};
  static constexpr files::X F1582{"特殊事情13", 1582, 42};
  static constexpr files::Zoned F1624{"資産期首23", 1624, 9, 0, true};
  static constexpr files::Zoned F1633{"資産期末23", 1633, 9, 0, true};
  static constexpr files::Zoned F1642{"負債期首23", 1642, 9, 0, true};
  static constexpr files::Zoned F1651{"負債期末23", 1651, 9, 0, true};
  static constexpr files::X F1660{"資産科目01", 1660, 14};
  static constexpr files::X F1674{"負債科目01", 1674, 14};
  static constexpr files::X F1688{"資産科目02", 1688, 14};
  static constexpr files::X F1702{"負債科目02", 1702, 14};
  static constexpr files::X F1716{"資産科目03", 1716, 14};
  static constexpr files::X F1730{"負債科目03", 1730, 14};
  static constexpr files::X F1744{"資産科目04", 1744, 14};
  static constexpr files::X F1758{"負債科目04", 1758, 14};
  static constexpr files::X F1772{"資産科目05", 1772, 14};
  static constexpr files::X F1786{"負債科目05", 1786, 14};
  static constexpr files::X F1800{"資産科目06", 1800, 14};
  static constexpr files::X F1814{"資産科目07", 1814, 14};
  static constexpr files::X F1828{"資産科目08", 1828, 14};
  static constexpr files::X F1842{"資産科目09", 1842, 14};
  static constexpr files::X F1856{"資産科目10", 1856, 14};
  static constexpr files::X F1870{"資産科目11", 1870, 14};
  static constexpr files::X F1884{"資産科目12", 1884, 14};
  static constexpr files::X F1898{"資産科目13", 1898, 14};
  static constexpr files::X F1926{"資産科目14", 1926, 14};
  static constexpr files::X F1954{"資産科目15", 1954, 14};
  static constexpr files::X F1968{"資産科目16", 1968, 14};
  static constexpr files::X F1982{"資産科目17", 1982, 14};
  static constexpr files::X F1996{"資産科目18", 1996, 14};
  static constexpr files::X F2010{"負債科目20", 2010, 14};
  static constexpr files::X F2024{"負債科目21", 2024, 14};
  static constexpr files::X F2038{"資産科目22", 2038, 14};
  static constexpr files::X F2052{"負債科目22", 2052, 14};
  static constexpr files::X F2066{"年号", 2066, 4};
  static constexpr files::Zoned F2070{"控除限度額", 2070, 2, 0, false};
  static constexpr files::Zoned F2072{"控除限度額２", 2072, 2, 0, false};

  static constexpr files::FieldInfo kFields[] = {
      F0, F2, F4, F6, F15, F17, F19, F21, F23, F25,
      F27, F29, F31, F40, F49, F58, F67, F76, F85, F94,
      F103, F112, F121, F130, F139, F148, F157, F166, F175, F184,
      F193, F202, F211, F220, F229, F238, F247, F256, F265, F274,
      F288, F297, F306, F315, F324, F333, F347, F356, F365, F374,
      F383, F392, F406, F415, F424, F433, F442, F451, F465, F474,
      F483, F492, F501, F515, F524, F533, F575, F584, F593, F607,
      F616, F625, F667, F676, F685, F699, F708, F717, F759, F768,
      F777, F786, F795, F837, F846, F855, F864, F873, F915, F924,
      F933, F947, F956, F965, F1007, F1016, F1025, F1039, F1048, F1057,
      F1099, F1108, F1117, F1131, F1140, F1149, F1191, F1200, F1209, F1223,
      F1232, F1241, F1283, F1297, F1306, F1315, F1329, F1338, F1347, F1389,
      F1403, F1412, F1421, F1430, F1472, F1486, F1495, F1504, F1513, F1522,
      F1564, F1573, F1582, F1624, F1633, F1642, F1651, F1660, F1674, F1688,
      F1702, F1716, F1730, F1744, F1758, F1772, F1786, F1800, F1814, F1828,
      F1842, F1856, F1870, F1884, F1898, F1926, F1954, F1968, F1982, F1996,
      F2010, F2024, F2038, F2052, F2066, F2070, F2072};
  // Two boxes of line names nothing is ever moved into: blank.
  static constexpr files::FieldInfo kFiller[] = {records::filler(1912, 14), records::filler(1940, 14)};
};
static_assert(records::fits<HRB170D>());

}  // namespace hrb::hrb170
