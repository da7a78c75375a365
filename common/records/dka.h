// Statement data record of a general business (file id "DKA", D<n>KA.DAT): 9135 bytes, key
// KA-KEY (byte 0).  The file holds one record, key "1": the cover of the year-end statements, the
// profit-and-loss lines of the blue return (青色申告決算書) and of the income-and-expense statement
// (収支内訳書), the balance sheet, the manufacturing cost and every schedule of both forms.  The
// aggregation of the statements hub fills the account-derived parts; each page edits its own.
//
// Texts are CP932 padded with blanks, digits unsigned zoned, amounts signed packed whole yen.
// The real-estate and farm statements keep other layouts (9427 and 8070 bytes: dka170.h) under
// the same file id and mark their record with KA-GYOSYU-KBN 2 and 3; a file of those layouts
// opens "39".
//
// Every field is declared once, tables with their element count and stride; the fields tile the
// record (no filler).  Table elements are numbered from 1 (`at(i)`).
#pragma once

#include "common/records/layout_support.h"

namespace hrb {

struct DKA : files::Layout<DKA, 9135> {
  static constexpr std::string_view kId = "DKA";

  // --- Key and kind ---------------------------------------------------------------------
  static constexpr files::Zoned KA_KEY{"KA-KEY", 0, 1};                 // always "1"
  // Statement kind mark: kGeneral for this layout (the real-estate and farm layouts write 2, 3).
  static constexpr files::Zoned KA_GYOSYU_KBN{"KA-GYOSYU-KBN", 1, 1};

  // --- Cover (表紙) ---------------------------------------------------------------------
  static constexpr files::X KA_NENGOU{"KA-NENGOU", 2, 4};               // era name of the year
  static constexpr files::Zoned KA_NENDO{"KA-NENDO", 6, 2};             // year within that era
  static constexpr files::X KA_SAKNENGO{"KA-SAKNENGO", 8, 4};           // era name of the preparation date
  // Preparation date YYMMDD, the year an era year (of KA-SAKNENGO).
  static constexpr files::Zoned KA_SAKUSEIBI{"KA-SAKUSEIBI", 12, 6};
  static constexpr files::X KA_ADR1{"KA-ADR1", 18, 40};                 // address, line 1
  static constexpr files::X KA_ADR2{"KA-ADR2", 58, 40};                 // address, line 2
  static constexpr files::X KA_BSDNENGO{"KA-BSDNENGO", 98, 4};          // era name of the birth date
  static constexpr files::Zoned KA_BSDYY{"KA-BSDYY", 102, 2};
  static constexpr files::Zoned KA_BSDMM{"KA-BSDMM", 104, 2};
  static constexpr files::Zoned KA_BSDDD{"KA-BSDDD", 106, 2};
  static constexpr files::X KA_KANA{"KA-KANA", 108, 20};                // name in kana
  static constexpr files::X KA_NAME{"KA-NAME", 128, 36};                // taxpayer's name
  static constexpr files::X KA_GYOUSYU{"KA-GYOUSYU", 164, 14};          // line of business (業種名)
  static constexpr files::X KA_YAGO{"KA-YAGO", 178, 40};                // trade name (屋号)
  static constexpr files::X KA_YOBI{"KA-YOBI", 218, 14};                // reserved, kept blank
  static constexpr files::X KA_DANTAI{"KA-DANTAI", 232, 12};            // association (加入団体名)
  static constexpr files::X KA_TEL{"KA-TEL", 244, 16};
  static constexpr files::X KA_ZEIADR{"KA-ZEIADR", 260, 16};            // adviser: address
  static constexpr files::X KA_ZEINAME{"KA-ZEINAME", 276, 16};          // adviser: name
  static constexpr files::X KA_ZEITEL{"KA-ZEITEL", 292, 16};            // adviser: telephone
  // Period covered: from month/day, to month/day.
  static constexpr files::Zoned KA_KAISITUKI{"KA-KAISITUKI", 308, 2};
  static constexpr files::Zoned KA_KAISIBI{"KA-KAISIBI", 310, 2};
  static constexpr files::Zoned KA_OWARITUKI{"KA-OWARITUKI", 312, 2};
  static constexpr files::Zoned KA_OWARIBI{"KA-OWARIBI", 314, 2};

  // --- Blue-return profit and loss: 48 lines of 19 bytes ------------------------------------
  // Line n is kind 1, table 1, line n of the aggregation parameters.
  static constexpr int kBlueLines = 48;
  static constexpr files::X KA_AOIRO_KMK{"KA-AOIRO-KMK", 316, 14, kBlueLines, 19};
  static constexpr files::Packed KA_AOIRO_GAK{"KA-AOIRO-GAK", 330, 9, 0, true, kBlueLines, 19};
  // Cost of manufactured goods shown beside the purchases line.
  static constexpr files::Packed KA_AOIRO_SEIZO{"KA-AOIRO-SEIZO", 1228, 9};

  // --- Monthly sales and purchases: 15 rows of 10 bytes -------------------------------------
  // Rows 1-12 the months, 13 household consumption (家事), 14 miscellaneous income, 15 the total.
  static constexpr int kMonthRows = 15;
  static constexpr files::Packed KA_T_URIAGE{"KA-T-URIAGE", 1233, 9, 0, true, kMonthRows, 10};
  static constexpr files::Packed KA_T_SIIRE{"KA-T-SIIRE", 1238, 9, 0, true, kMonthRows, 10};

  // --- Bad-debt allowance (3 amounts) and the special deduction (6 amounts) -----------------
  // 1 receivables covered, 2 the limit of the addition, 3 the amount added.
  static constexpr files::Packed KA_K_KESSAN{"KA-K-KESSAN", 1383, 9, 0, true, 3, 5};
  // Lines ④ to ⑨ of the special deduction page.
  static constexpr files::Packed KA_A_GAKU{"KA-A-GAKU", 1398, 9, 0, true, 6, 5};

  // --- Family-employee salaries (blue): rows 1-4 persons, row 5 the totals ------------------
  static constexpr files::X KA_SN_NAME{"KA-SN-NAME", 1428, 20, 5, 42};
  static constexpr files::X KA_SN_ZOKUGARA{"KA-SN-ZOKUGARA", 1448, 4, 5, 42};
  static constexpr files::Packed KA_SN_AGE{"KA-SN-AGE", 1452, 3, 0, true, 5, 42};
  static constexpr files::Zoned KA_SN_TUKISU{"KA-SN-TUKISU", 1454, 2, 0, false, 5, 42};
  static constexpr files::Packed KA_SN_KYUYO{"KA-SN-KYUYO", 1456, 9, 0, true, 5, 42};
  static constexpr files::Packed KA_SN_SYOYO{"KA-SN-SYOYO", 1461, 9, 0, true, 5, 42};
  static constexpr files::Packed KA_SN_GENSEN{"KA-SN-GENSEN", 1466, 7, 0, true, 5, 42};

  // --- Wages (blue): rows 1-6 persons, row 7 the totals -------------------------------------
  static constexpr files::X KA_K_NAME{"KA-K-NAME", 1638, 14, 7, 32};
  static constexpr files::Packed KA_K_AGE{"KA-K-AGE", 1652, 3, 0, true, 7, 32};
  static constexpr files::Zoned KA_K_TUKISU{"KA-K-TUKISU", 1654, 2, 0, false, 7, 32};
  static constexpr files::Packed KA_K_KYUYO{"KA-K-KYUYO", 1656, 9, 0, true, 7, 32};
  static constexpr files::Packed KA_K_SYOYO{"KA-K-SYOYO", 1661, 9, 0, true, 7, 32};
  static constexpr files::Packed KA_K_GENSEN{"KA-K-GENSEN", 1666, 7, 0, true, 7, 32};

  // --- Depreciation schedule (both forms): 30 rows of 65 bytes ------------------------------
  static constexpr int kScheduleRows = 30;
  static constexpr files::X KA_G_GENKANM{"KA-G-GENKANM", 1862, 10, kScheduleRows, 65};     // asset name
  static constexpr files::Zoned KA_G_MENSEKI{"KA-G-MENSEKI", 1872, 5, 0, false, kScheduleRows, 65};  // quantity
  // Acquisition year (an era year) and month.
  static constexpr files::Zoned KA_G_SYUTOKUYY{"KA-G-SYUTOKUYY", 1877, 2, 0, false, kScheduleRows, 65};
  static constexpr files::Zoned KA_G_SYUTOKUMM{"KA-G-SYUTOKUMM", 1879, 2, 0, false, kScheduleRows, 65};
  static constexpr files::Packed KA_G_SYUTOKUGAK{"KA-G-SYUTOKUGAK", 1881, 9, 0, true, kScheduleRows, 65};
  static constexpr files::Packed KA_G_KISOGAK{"KA-G-KISOGAK", 1886, 9, 0, true, kScheduleRows, 65};
  static constexpr files::X KA_G_HOHO{"KA-G-HOHO", 1891, 4, kScheduleRows, 65};            // method name
  static constexpr files::Zoned KA_G_TAIYO{"KA-G-TAIYO", 1895, 3, 0, false, kScheduleRows, 65};
  // Rate with three decimals: "0250" is 0.250.
  static constexpr files::Zoned KA_G_SYORIT{"KA-G-SYORIT", 1898, 4, 3, false, kScheduleRows, 65};
  static constexpr files::Zoned KA_G_SYOKIKAN{"KA-G-SYOKIKAN", 1902, 2, 0, false, kScheduleRows, 65};
  static constexpr files::Packed KA_G_HUTU{"KA-G-HUTU", 1904, 7, 0, true, kScheduleRows, 65};   // ordinary
  static constexpr files::Packed KA_G_WARI{"KA-G-WARI", 1908, 7, 0, true, kScheduleRows, 65};   // additional
  static constexpr files::Packed KA_G_GOKEI{"KA-G-GOKEI", 1912, 7, 0, true, kScheduleRows, 65};
  static constexpr files::Packed KA_G_WARIA{"KA-G-WARIA", 1916, 3, 0, true, kScheduleRows, 65};  // business %
  static constexpr files::Packed KA_G_KEIHI{"KA-G-KEIHI", 1918, 7, 0, true, kScheduleRows, 65};
  static constexpr files::Packed KA_G_ZANDAKA{"KA-G-ZANDAKA", 1922, 9, 0, true, kScheduleRows, 65};

  // --- Interest and discounts (both forms): 4 rows of 70 bytes ------------------------------
  // Offset 0 holds the pages' first column, the lender's name; offset 20 the address.
  static constexpr files::X KA_R_NAME{"KA-R-NAME", 3812, 20, 4, 70};
  static constexpr files::X KA_R_ADDR{"KA-R-ADDR", 3832, 20, 4, 70};
  static constexpr files::Packed KA_R_KARIIRE{"KA-R-KARIIRE", 3852, 11, 0, true, 4, 70};  // balance at year end
  static constexpr files::Packed KA_R_RISI{"KA-R-RISI", 3858, 9, 0, true, 4, 70};        // interest of the year
  static constexpr files::Packed KA_R_KEIHI{"KA-R-KEIHI", 3863, 11, 0, true, 4, 70};     // of which expenses
  static constexpr files::X KA_KR_TANPO{"KA-KR-TANPO", 3869, 10, 4, 70};                 // collateral
  static constexpr files::Zoned KA_KR_RITU{"KA-KR-RITU", 3879, 3, 0, false, 4, 70};      // percentage

  // --- Land and house rent (both forms): 3 rows of 79 bytes ---------------------------------
  // Offset 0 the lessor's name, offset 20 the address.
  static constexpr files::X KA_C_NAME{"KA-C-NAME", 4092, 20, 3, 79};
  static constexpr files::X KA_C_ADDR{"KA-C-ADDR", 4112, 20, 3, 79};
  static constexpr files::X KA_C_BUKEN{"KA-C-BUKEN", 4132, 20, 3, 79};                   // property rented
  static constexpr files::Packed KA_C_KENKO{"KA-C-KENKO", 4152, 9, 0, true, 3, 79};      // key money, renewal
  static constexpr files::Packed KA_C_CHINSYAKU{"KA-C-CHINSYAKU", 4157, 9, 0, true, 3, 79};  // rent of the year
  static constexpr files::Zoned KA_C_WARIAI{"KA-C-WARIAI", 4162, 3, 0, false, 3, 79};    // business-use %
  static constexpr files::Packed KA_C_KEIHI{"KA-C-KEIHI", 4165, 11, 0, true, 3, 79};

  // --- Tax-accountant and lawyer fees (blue): 2 rows of 52 bytes ----------------------------
  // Offset 0 the payee's name, offset 20 the address.
  static constexpr files::X KA_Z_NAME{"KA-Z-NAME", 4329, 20, 2, 52};
  static constexpr files::X KA_Z_ADDR{"KA-Z-ADDR", 4349, 20, 2, 52};
  static constexpr files::Packed KA_Z_HOSYU{"KA-Z-HOSYU", 4369, 7, 0, true, 2, 52};
  static constexpr files::Packed KA_Z_KEIHI{"KA-Z-KEIHI", 4373, 7, 0, true, 2, 52};
  static constexpr files::Packed KA_Z_GENSEN{"KA-Z-GENSEN", 4377, 7, 0, true, 2, 52};

  // --- Special circumstances (blue): 8 lines of 40 ------------------------------------------
  static constexpr files::X KA_T_TOKUSYU{"KA-T-TOKUSYU", 4433, 40, 8, 40};

  // --- Balance sheet: 23 lines a side of 32 bytes -------------------------------------------
  // Assets line n is kind 1, table 2, line n; liabilities and capital line n is line n + 23.
  static constexpr int kBalanceLines = 23;
  static constexpr files::X KA_TS_KAMOKU{"KA-TS-KAMOKU", 4753, 20, kBalanceLines, 32};
  static constexpr files::Packed KA_TS_KISYU{"KA-TS-KISYU", 4773, 11, 0, true, kBalanceLines, 32};
  static constexpr files::Packed KA_TS_KIMATU{"KA-TS-KIMATU", 4779, 11, 0, true, kBalanceLines, 32};
  static constexpr files::X KA_TF_KAMOKU{"KA-TF-KAMOKU", 5489, 20, kBalanceLines, 32};
  static constexpr files::Packed KA_TF_KISYU{"KA-TF-KISYU", 5509, 11, 0, true, kBalanceLines, 32};
  static constexpr files::Packed KA_TF_KIMATU{"KA-TF-KIMATU", 5515, 11, 0, true, kBalanceLines, 32};

  // --- Manufacturing cost: 24 lines of 20 bytes (kind 1, table 3) ---------------------------
  static constexpr int kCostLines = 24;
  static constexpr files::X KA_S_KAMOKU{"KA-S-KAMOKU", 6225, 14, kCostLines, 20};
  static constexpr files::Packed KA_S_KISYU{"KA-S-KISYU", 6239, 11, 0, true, kCostLines, 20};

  // --- Income-and-expense profit and loss: 39 lines of 19 bytes (kind 4, table 1) -----------
  static constexpr int kIncomeLines = 39;
  static constexpr files::X KA_SIWAKE_KMK{"KA-SIWAKE-KMK", 6705, 14, kIncomeLines, 19};
  static constexpr files::Packed KA_SIWAKE_GAK{"KA-SIWAKE-GAK", 6719, 9, 0, true, kIncomeLines, 19};
  static constexpr files::Packed KA_SIWAKE_SEIZO{"KA-SIWAKE-SEIZO", 7446, 9};

  // --- Sales and purchase details: 8 rows of 35 bytes each, then the other parties ----------
  static constexpr files::X KA_U_NAME{"KA-U-NAME", 7451, 14, 8, 35};
  static constexpr files::X KA_U_ADDR{"KA-U-ADDR", 7465, 16, 8, 35};
  static constexpr files::Packed KA_U_URIAGEGAK{"KA-U-URIAGEGAK", 7481, 9, 0, true, 8, 35};
  static constexpr files::Zoned KA_U_KENSU{"KA-U-KENSU", 7731, 3};       // other customers (上記以外)
  static constexpr files::Packed KA_U_SONOTA{"KA-U-SONOTA", 7734, 9};
  static constexpr files::X KA_S_NAME{"KA-S-NAME", 7739, 14, 8, 35};
  static constexpr files::X KA_S_ADDR{"KA-S-ADDR", 7753, 16, 8, 35};
  static constexpr files::Packed KA_S_SIIREGAK{"KA-S-SIIREGAK", 7769, 9, 0, true, 8, 35};
  static constexpr files::Zoned KA_S_KENSU{"KA-S-KENSU", 8019, 3};       // other suppliers
  static constexpr files::Packed KA_S_SONOTA{"KA-S-SONOTA", 8022, 9};

  // --- Wages (income-and-expense): 7 rows of 66 bytes, then the other employees -------------
  static constexpr files::X KA_SK_NAME{"KA-SK-NAME", 8027, 20, 7, 66};
  static constexpr files::X KA_SK_ZOKUGARA{"KA-SK-ZOKUGARA", 8047, 4, 7, 66};
  static constexpr files::X KA_SK_SEIBETU{"KA-SK-SEIBETU", 8051, 2, 7, 66};
  static constexpr files::Packed KA_SK_AGE{"KA-SK-AGE", 8053, 3, 0, true, 7, 66};
  static constexpr files::X KA_SK_SYOKUMU1{"KA-SK-SYOKUMU1", 8055, 10, 7, 66};
  static constexpr files::X KA_SK_SYOKUMU2{"KA-SK-SYOKUMU2", 8065, 10, 7, 66};
  static constexpr files::Zoned KA_SK_KIKANA{"KA-SK-KIKANA", 8075, 2, 0, false, 7, 66};   // from month
  static constexpr files::Zoned KA_SK_KIKANB{"KA-SK-KIKANB", 8077, 2, 0, false, 7, 66};   // to month
  static constexpr files::Packed KA_SK_KYUYO{"KA-SK-KYUYO", 8079, 9, 0, true, 7, 66};
  static constexpr files::Packed KA_SK_SYOYO{"KA-SK-SYOYO", 8084, 9, 0, true, 7, 66};
  static constexpr files::Packed KA_SK_GENSEN{"KA-SK-GENSEN", 8089, 7, 0, true, 7, 66};
  static constexpr files::Zoned KA_SK_NINZU{"KA-SK-NINZU", 8489, 2};
  static constexpr files::Packed KA_SK_SONOTA_KYUYO{"KA-SK-SONOTA-KYUYO", 8491, 9};
  static constexpr files::Packed KA_SK_SONOTA_SYOYO{"KA-SK-SONOTA-SYOYO", 8496, 9};
  static constexpr files::Packed KA_SK_SONOTA_GENSEN{"KA-SK-SONOTA-GENSEN", 8501, 7};

  // --- Outsourcing wages: 6 rows of 52 bytes ------------------------------------------------
  static constexpr files::X KA_G_NAME{"KA-G-NAME", 8505, 20, 6, 52};
  static constexpr files::X KA_G_ADR{"KA-G-ADR", 8525, 26, 6, 52};
  static constexpr files::Packed KA_G_GAKU{"KA-G-GAKU", 8551, 11, 0, true, 6, 52};

  // --- Bad debts: 3 rows of 66 bytes --------------------------------------------------------
  // Offset 0 the debtor's name, offset 20 the address.
  static constexpr files::X KA_KS_NAME{"KA-KS-NAME", 8817, 20, 3, 66};
  static constexpr files::X KA_KS_ADDR{"KA-KS-ADDR", 8837, 20, 3, 66};
  static constexpr files::Zoned KA_KS_YMD{"KA-KS-YMD", 8857, 6, 0, false, 3, 66};
  static constexpr files::X KA_KS_JIYU{"KA-KS-JIYU", 8863, 16, 3, 66};
  static constexpr files::Packed KA_KS_GAK{"KA-KS-GAK", 8879, 7, 0, true, 3, 66};

  // --- Special circumstances (income-and-expense): 2 lines of 60 ----------------------------
  static constexpr files::X KA_ST_TOKUSYU{"KA-ST-TOKUSYU", 9015, 60, 2, 60};

  static constexpr files::FieldInfo kFields[] = {
      KA_KEY, KA_GYOSYU_KBN,
      KA_NENGOU, KA_NENDO, KA_SAKNENGO, KA_SAKUSEIBI, KA_ADR1, KA_ADR2, KA_BSDNENGO, KA_BSDYY, KA_BSDMM,
      KA_BSDDD, KA_KANA, KA_NAME, KA_GYOUSYU, KA_YAGO, KA_YOBI, KA_DANTAI, KA_TEL, KA_ZEIADR, KA_ZEINAME,
      KA_ZEITEL, KA_KAISITUKI, KA_KAISIBI, KA_OWARITUKI, KA_OWARIBI,
      KA_AOIRO_KMK, KA_AOIRO_GAK, KA_AOIRO_SEIZO,
      KA_T_URIAGE, KA_T_SIIRE,
      KA_K_KESSAN, KA_A_GAKU,
      KA_SN_NAME, KA_SN_ZOKUGARA, KA_SN_AGE, KA_SN_TUKISU, KA_SN_KYUYO, KA_SN_SYOYO, KA_SN_GENSEN,
      KA_K_NAME, KA_K_AGE, KA_K_TUKISU, KA_K_KYUYO, KA_K_SYOYO, KA_K_GENSEN,
      KA_G_GENKANM, KA_G_MENSEKI, KA_G_SYUTOKUYY, KA_G_SYUTOKUMM, KA_G_SYUTOKUGAK, KA_G_KISOGAK, KA_G_HOHO,
      KA_G_TAIYO, KA_G_SYORIT, KA_G_SYOKIKAN, KA_G_HUTU, KA_G_WARI, KA_G_GOKEI, KA_G_WARIA, KA_G_KEIHI,
      KA_G_ZANDAKA,
      KA_R_NAME, KA_R_ADDR, KA_R_KARIIRE, KA_R_RISI, KA_R_KEIHI, KA_KR_TANPO, KA_KR_RITU,
      KA_C_NAME, KA_C_ADDR, KA_C_BUKEN, KA_C_KENKO, KA_C_CHINSYAKU, KA_C_WARIAI, KA_C_KEIHI,
      KA_Z_NAME, KA_Z_ADDR, KA_Z_HOSYU, KA_Z_KEIHI, KA_Z_GENSEN,
      KA_T_TOKUSYU,
      KA_TS_KAMOKU, KA_TS_KISYU, KA_TS_KIMATU, KA_TF_KAMOKU, KA_TF_KISYU, KA_TF_KIMATU,
      KA_S_KAMOKU, KA_S_KISYU,
      KA_SIWAKE_KMK, KA_SIWAKE_GAK, KA_SIWAKE_SEIZO,
      KA_U_NAME, KA_U_ADDR, KA_U_URIAGEGAK, KA_U_KENSU, KA_U_SONOTA,
      KA_S_NAME, KA_S_ADDR, KA_S_SIIREGAK, KA_S_KENSU, KA_S_SONOTA,
      KA_SK_NAME, KA_SK_ZOKUGARA, KA_SK_SEIBETU, KA_SK_AGE, KA_SK_SYOKUMU1, KA_SK_SYOKUMU2, KA_SK_KIKANA,
      KA_SK_KIKANB, KA_SK_KYUYO, KA_SK_SYOYO, KA_SK_GENSEN,
      KA_SK_NINZU, KA_SK_SONOTA_KYUYO, KA_SK_SONOTA_SYOYO, KA_SK_SONOTA_GENSEN,
      KA_G_NAME, KA_G_ADR, KA_G_GAKU,
      KA_KS_NAME, KA_KS_ADDR, KA_KS_YMD, KA_KS_JIYU, KA_KS_GAK,
      KA_ST_TOKUSYU};

  // The one key value the file holds, and the statement kinds KA-GYOSYU-KBN tells apart.
  static constexpr std::string_view kKey = "1";
  static constexpr int kGeneral = 1;
  static constexpr int kRealEstate = 2;
  static constexpr int kFarm = 3;

  // The empty record "1" of a general business: texts blank, digits zero, amounts packed +0,
  // KA-KEY "1", KA-GYOSYU-KBN 1.  The only builder of the record: creating the file and
  // re-initialising a record of another kind both start from it.
  static Rec initialize();

  static const files::FileDecl& decl();
};
static_assert(records::fits<DKA>());

}  // namespace hrb
