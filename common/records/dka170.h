// Statement data record of a farm (file id "DKA", D<n>KA.DAT): 8070 bytes, key KA-KEY (byte 0).
// The file holds one record, key "1": the cover of the farm statements, the profit-and-loss lines
// of the farm blue return (青色申告決算書（農業所得用）) and of the farm income-and-expense
// statement (収支内訳書（農業所得用）), the balance sheet and every schedule of both forms.  The
// farm hub's aggregation fills the account-derived parts; each farm page edits its own.
//
// Its own length under the general statements' file id: a general (9135) or real-estate (9427)
// file opens "39" with this declaration, and KA-GYOUSYU-KBN holds DKA::kFarm (see dka.h).
//
// Texts are CP932 padded with blanks, digits unsigned zoned, amounts signed packed whole yen;
// areas and quantities keep one decimal (S9(4)V9, "12.5" stored as 00125).  Every field is
// declared once, tables with their element count and stride; the fields tile the record.
#pragma once

#include "common/records/dka.h"
#include "common/records/layout_support.h"

namespace hrb {

struct DKA170 : files::Layout<DKA170, 8070> {
  static constexpr std::string_view kId = "DKA170";

  // --- Key and kind ---------------------------------------------------------------------
  static constexpr files::Zoned KA_KEY{"KA-KEY", 0, 1};                       // always "1"
  static constexpr files::Zoned KA_GYOUSYU_KBN{"KA-GYOUSYU-KBN", 1, 1};       // DKA::kFarm

  // --- Cover (表紙) ---------------------------------------------------------------------
  static constexpr files::X KA_NENGOU{"KA-NENGOU", 2, 4};                     // era of the statement year
  static constexpr files::Zoned KA_NENDO{"KA-NENDO", 6, 2};                   // year within that era
  static constexpr files::X KA_SAKUSEI_NENGOU{"KA-SAKUSEI-NENGOU", 8, 4};     // era of the preparation date
  static constexpr files::Zoned KA_SAKUSEIBI{"KA-SAKUSEIBI", 12, 6};          // YYMMDD, an era year
  static constexpr files::X KA_ADDR1{"KA-ADDR1", 18, 40};
  static constexpr files::X KA_ADDR2{"KA-ADDR2", 58, 40};
  static constexpr files::X KA_KANA{"KA-KANA", 98, 20};                       // reading of the name
  static constexpr files::X KA_NAME{"KA-NAME", 118, 36};
  static constexpr files::X KA_GYOUSYU{"KA-GYOUSYU", 154, 16};                // business name (業種名)
  // Nothing fills it: the income-and-expense print shows KA-GYOUSYU instead.
  static constexpr files::X KA_SYUSI_TEXT{"KA-SYUSI-TEXT", 170, 16};
  static constexpr files::X KA_YAGOU{"KA-YAGOU", 186, 16};                    // farm name (農園名)
  static constexpr files::X KA_TEL{"KA-TEL", 202, 16};
  static constexpr files::X KA_FILLER1{"KA-FILLER1", 218, 4};                 // reserved
  static constexpr files::Zoned KA_FILLER2{"KA-FILLER2", 222, 2};
  static constexpr files::Zoned KA_FILLER3{"KA-FILLER3", 224, 2};
  static constexpr files::Zoned KA_FILLER4{"KA-FILLER4", 226, 2};
  static constexpr files::X KA_ZEI_ADDR{"KA-ZEI-ADDR", 228, 16};              // tax accountant
  static constexpr files::X KA_ZEI_NAME{"KA-ZEI-NAME", 244, 16};
  static constexpr files::X KA_ZEI_TEL{"KA-ZEI-TEL", 260, 16};
  static constexpr files::Zoned KA_KAISI_MM{"KA-KAISI-MM", 276, 2};           // period from
  static constexpr files::Zoned KA_KAISI_DD{"KA-KAISI-DD", 278, 2};
  static constexpr files::Zoned KA_OWARI_MM{"KA-OWARI-MM", 280, 2};           // period to
  static constexpr files::Zoned KA_OWARI_DD{"KA-OWARI-DD", 282, 2};

  // --- Blue-return profit and loss: 48 lines of 19 bytes (kind 3, table 1) -------------------
  static constexpr int kBlueLines = 48;
  static constexpr files::X KA_AOIRO_KMK{"KA-AOIRO-KMK", 284, 14, kBlueLines, 19};
  static constexpr files::Packed KA_AOIRO_GAK{"KA-AOIRO-GAK", 298, 9, 0, true, kBlueLines, 19};

  // --- Revenue breakdown (収入金額の内訳): 18 rows of 40 bytes ------------------------------
  static constexpr int kRevenueRows = 18;
  static constexpr files::X KA_NS_KUBUN{"KA-NS-KUBUN", 1196, 8, kRevenueRows, 40};
  static constexpr files::Packed KA_NS_SAKUTUKE{"KA-NS-SAKUTUKE", 1204, 5, 1, true, kRevenueRows, 40};
  static constexpr files::Packed KA_NS_SYUKAKU{"KA-NS-SYUKAKU", 1207, 5, 1, true, kRevenueRows, 40};
  static constexpr files::Packed KA_NS_KSSURYO{"KA-NS-KSSURYO", 1210, 5, 1, true, kRevenueRows, 40};
  static constexpr files::Packed KA_NS_KSGAK{"KA-NS-KSGAK", 1213, 9, 0, true, kRevenueRows, 40};
  static constexpr files::Packed KA_NS_HANBAI{"KA-NS-HANBAI", 1218, 9, 0, true, kRevenueRows, 40};
  static constexpr files::Packed KA_NS_SYOUHI{"KA-NS-SYOUHI", 1223, 9, 0, true, kRevenueRows, 40};
  static constexpr files::Packed KA_NS_KMSURYO{"KA-NS-KMSURYO", 1228, 5, 1, true, kRevenueRows, 40};
  static constexpr files::Packed KA_NS_KMGAK{"KA-NS-KMGAK", 1231, 9, 0, true, kRevenueRows, 40};

  // --- Miscellaneous income (雑収入): 3 rows of 33 bytes ------------------------------------
  static constexpr files::X KA_ZS_KBN1{"KA-ZS-KBN1", 1916, 14, 3, 33};
  static constexpr files::X KA_ZS_KBN2{"KA-ZS-KBN2", 1930, 14, 3, 33};
  static constexpr files::Packed KA_ZS_GAK{"KA-ZS-GAK", 1944, 9, 0, true, 3, 33};

  // --- Inventories other than farm products: 16 rows of 24 bytes ----------------------------
  static constexpr files::X KA_TN_KUBUN{"KA-TN-KUBUN", 2015, 8, 16, 24};
  static constexpr files::Packed KA_TN_KSSURYO{"KA-TN-KSSURYO", 2023, 5, 1, true, 16, 24};
  static constexpr files::Packed KA_TN_KSGAK{"KA-TN-KSGAK", 2026, 9, 0, true, 16, 24};
  static constexpr files::Packed KA_TN_KMSURYO{"KA-TN-KMSURYO", 2031, 5, 1, true, 16, 24};
  static constexpr files::Packed KA_TN_KMGAK{"KA-TN-KMGAK", 2034, 9, 0, true, 16, 24};

  // --- Land rent and tenancy or ploughing fees: 2 rows of 39 bytes --------------------------
  static constexpr files::X KA_C_NAME{"KA-C-NAME", 2399, 12, 2, 39};
  static constexpr files::X KA_C_ADDR{"KA-C-ADDR", 2411, 12, 2, 39};
  static constexpr files::X KA_C_BETU{"KA-C-BETU", 2423, 8, 2, 39};            // 小作料・賃耕料の別
  static constexpr files::Packed KA_C_MENSEKI{"KA-C-MENSEKI", 2431, 5, 1, true, 2, 39};
  static constexpr files::Packed KA_C_SIHARAI{"KA-C-SIHARAI", 2434, 7, 0, true, 2, 39};

  // --- Interest and discounts: 2 rows of 37 bytes -------------------------------------------
  static constexpr files::X KA_R_NAME{"KA-R-NAME", 2477, 12, 2, 37};
  static constexpr files::X KA_R_ADDR{"KA-R-ADDR", 2489, 12, 2, 37};
  static constexpr files::Packed KA_R_KARIIRE{"KA-R-KARIIRE", 2501, 9, 0, true, 2, 37};
  static constexpr files::Packed KA_R_RISI{"KA-R-RISI", 2506, 7, 0, true, 2, 37};
  static constexpr files::Packed KA_R_KEIHI{"KA-R-KEIHI", 2510, 7, 0, true, 2, 37};

  // --- Tax-accountant and lawyer fees: 2 rows of 37 bytes -----------------------------------
  static constexpr files::X KA_Z_NAME{"KA-Z-NAME", 2551, 12, 2, 37};
  static constexpr files::X KA_Z_ADDR{"KA-Z-ADDR", 2563, 12, 2, 37};
  static constexpr files::Packed KA_Z_HOSYU{"KA-Z-HOSYU", 2575, 9, 0, true, 2, 37};
  static constexpr files::Packed KA_Z_KEIHI{"KA-Z-KEIHI", 2580, 7, 0, true, 2, 37};
  static constexpr files::Packed KA_Z_GENSEN{"KA-Z-GENSEN", 2584, 7, 0, true, 2, 37};

  // --- Depreciation schedule (both forms): 31 rows of 60 bytes ------------------------------
  // The aggregation clears all 31 and fills rows 1-30 from the fixed-asset register.
  static constexpr int kScheduleRows = 31;
  static constexpr files::X KA_G_GENKANM{"KA-G-GENKANM", 2625, 8, kScheduleRows, 60};
  static constexpr files::Packed KA_G_MENSEKI{"KA-G-MENSEKI", 2633, 5, 1, true, kScheduleRows, 60};
  static constexpr files::Zoned KA_G_SYUTOKUYY{"KA-G-SYUTOKUYY", 2636, 2, 0, false, kScheduleRows, 60};
  static constexpr files::Zoned KA_G_SYUTOKUMM{"KA-G-SYUTOKUMM", 2638, 2, 0, false, kScheduleRows, 60};
  // Acquisition cost: a row counts as used when it is not zero.
  static constexpr files::Packed KA_G_SYUTOKUGAK{"KA-G-SYUTOKUGAK", 2640, 9, 0, true, kScheduleRows, 60};
  static constexpr files::Packed KA_G_KISOGAK{"KA-G-KISOGAK", 2645, 9, 0, true, kScheduleRows, 60};
  static constexpr files::X KA_G_HOHO{"KA-G-HOHO", 2650, 4, kScheduleRows, 60};             // 定率 / 定額
  static constexpr files::Packed KA_G_TAIYO{"KA-G-TAIYO", 2654, 3, 0, false, kScheduleRows, 60};
  // Rate with three decimals: "0250" is 0.250.
  static constexpr files::Zoned KA_G_SYORIT{"KA-G-SYORIT", 2656, 4, 3, false, kScheduleRows, 60};
  static constexpr files::Zoned KA_G_SYOKIKAN{"KA-G-SYOKIKAN", 2660, 2, 0, false, kScheduleRows, 60};
  static constexpr files::Packed KA_G_HUTU{"KA-G-HUTU", 2662, 7, 0, true, kScheduleRows, 60};     // ordinary
  static constexpr files::Packed KA_G_WARI{"KA-G-WARI", 2666, 7, 0, true, kScheduleRows, 60};     // extra
  static constexpr files::Packed KA_G_GOKEI{"KA-G-GOKEI", 2670, 7, 0, true, kScheduleRows, 60};
  static constexpr files::Packed KA_G_WARIA{"KA-G-WARIA", 2674, 3, 0, true, kScheduleRows, 60};   // business %
  static constexpr files::Packed KA_G_KEIHI{"KA-G-KEIHI", 2676, 7, 0, true, kScheduleRows, 60};
  static constexpr files::Packed KA_G_ZANDAKA{"KA-G-ZANDAKA", 2680, 9, 0, true, kScheduleRows, 60};

  // --- Raising cost of fruit trees and livestock: 3 rows of 50 bytes, 5 method lines --------
  static constexpr files::X KA_IK_NAME{"KA-IK-NAME", 4485, 8, 3, 50};
  static constexpr files::Zoned KA_IK_SYUTOKUBI{"KA-IK-SYUTOKUBI", 4493, 6, 0, false, 3, 50};
  static constexpr files::Packed KA_IK_KURIKOSI{"KA-IK-KURIKOSI", 4499, 9, 0, true, 3, 50};
  static constexpr files::Packed KA_IK_SYUBYO{"KA-IK-SYUBYO", 4504, 7, 0, true, 3, 50};
  static constexpr files::Packed KA_IK_HIRYO{"KA-IK-HIRYO", 4508, 7, 0, true, 3, 50};
  static constexpr files::Packed KA_IK_SYOKEI{"KA-IK-SYOKEI", 4512, 7, 0, true, 3, 50};
  static constexpr files::Packed KA_IK_KAJITU{"KA-IK-KAJITU", 4516, 7, 0, true, 3, 50};
  static constexpr files::Packed KA_IK_KASAN{"KA-IK-KASAN", 4520, 9, 0, true, 3, 50};
  static constexpr files::Packed KA_IK_SEIJUKU{"KA-IK-SEIJUKU", 4525, 9, 0, true, 3, 50};
  static constexpr files::Packed KA_IK_JINEN{"KA-IK-JINEN", 4530, 9, 0, true, 3, 50};
  static constexpr files::X KA_IK_HOUHOU{"KA-IK-HOUHOU", 4635, 14, 5, 14};

  // --- Hired labour (blue): 3 rows of 45 bytes, then the third row's number -----------------
  static constexpr files::X KA_K_NAME{"KA-K-NAME", 4705, 14, 3, 45};
  static constexpr files::X KA_K_ADDR{"KA-K-ADDR", 4719, 14, 3, 45};
  static constexpr files::Packed KA_K_NISUU{"KA-K-NISUU", 4733, 3, 0, true, 3, 45};
  static constexpr files::Packed KA_K_KYUYO{"KA-K-KYUYO", 4735, 9, 0, true, 3, 45};
  static constexpr files::Packed KA_K_GENBUTU{"KA-K-GENBUTU", 4740, 9, 0, true, 3, 45};
  static constexpr files::Packed KA_K_GENSEN{"KA-K-GENSEN", 4745, 9, 0, true, 3, 45};
  static constexpr files::Packed KA_K_NINZU{"KA-K-NINZU", 4840, 3};   // nothing fills it yet

  // --- Family-employee salaries: 3 rows of 37 bytes -----------------------------------------
  static constexpr files::X KA_SN_NAME{"KA-SN-NAME", 4842, 14, 3, 37};
  static constexpr files::X KA_SN_ZOKUGARA{"KA-SN-ZOKUGARA", 4856, 4, 3, 37};
  static constexpr files::Packed KA_SN_AGE{"KA-SN-AGE", 4860, 3, 0, true, 3, 37};
  static constexpr files::Zoned KA_SN_TUKISU{"KA-SN-TUKISU", 4862, 2, 0, false, 3, 37};
  static constexpr files::Packed KA_SN_KYUYO{"KA-SN-KYUYO", 4864, 9, 0, true, 3, 37};
  static constexpr files::Packed KA_SN_SYOYO{"KA-SN-SYOYO", 4869, 9, 0, true, 3, 37};
  static constexpr files::Packed KA_SN_GENSEN{"KA-SN-GENSEN", 4874, 9, 0, true, 3, 37};

  // --- Bad-debt allowance and the special deduction -----------------------------------------
  static constexpr files::Packed KA_KR_KASIKIN{"KA-KR-KASIKIN", 4953, 9};   // receivables at year end
  static constexpr files::Packed KA_KR_KURIIRE{"KA-KR-KURIIRE", 4958, 9};   // amount provided
  static constexpr files::Packed KA_TK_GAK{"KA-TK-GAK", 4963, 9, 0, true, 6, 5};

  // --- Special circumstances: 13 lines of 42 ------------------------------------------------
  static constexpr files::X KA_T_TOKUSYU{"KA-T-TOKUSYU", 4993, 42, 13, 42};
  static constexpr files::Zoned KA_FILLER5{"KA-FILLER5", 5539, 2, 0, false, 8, 2};   // reserved

  // --- Balance sheet: 23 rows of 48 bytes (row 23 the totals) -------------------------------
  // Assets row n is kind 3, table 2, line n; liabilities and capital row n is line n + 23.
  static constexpr int kBalanceLines = 23;
  static constexpr files::X KA_TS_KAMOKU{"KA-TS-KAMOKU", 5555, 14, kBalanceLines, 48};
  static constexpr files::Packed KA_TS_KISYU{"KA-TS-KISYU", 5569, 9, 0, true, kBalanceLines, 48};
  static constexpr files::Packed KA_TS_KIMATU{"KA-TS-KIMATU", 5574, 9, 0, true, kBalanceLines, 48};
  static constexpr files::X KA_TF_KAMOKU{"KA-TF-KAMOKU", 5579, 14, kBalanceLines, 48};
  static constexpr files::Packed KA_TF_KISYU{"KA-TF-KISYU", 5593, 9, 0, true, kBalanceLines, 48};
  static constexpr files::Packed KA_TF_KIMATU{"KA-TF-KIMATU", 5598, 9, 0, true, kBalanceLines, 48};

  // --- Income-and-expense profit and loss: 39 lines of 19 bytes (kind 6, table 1) -----------
  static constexpr int kIncomeLines = 39;
  static constexpr files::X KA_SIWAKE_KMK{"KA-SIWAKE-KMK", 6659, 14, kIncomeLines, 19};
  static constexpr files::Packed KA_SIWAKE_GAK{"KA-SIWAKE-GAK", 6673, 9, 0, true, kIncomeLines, 19};

  // --- Sales breakdown (販売金額の内訳): 12 rows of 28 bytes, household consumption ---------
  static constexpr files::X KA_HB_SYURUI{"KA-HB-SYURUI", 7400, 8, 12, 28};
  static constexpr files::Packed KA_HB_SAKUTUKE{"KA-HB-SAKUTUKE", 7408, 5, 1, true, 12, 28};
  static constexpr files::Packed KA_HB_HANBAI{"KA-HB-HANBAI", 7411, 9, 0, true, 12, 28};
  static constexpr files::X KA_HB_TRNAME{"KA-HB-TRNAME", 7416, 12, 12, 28};
  static constexpr files::Packed KA_HB_KAJISAKU{"KA-HB-KAJISAKU", 7736, 5, 1};   // household: area
  static constexpr files::Packed KA_HB_KAJIHANBAI{"KA-HB-KAJIHANBAI", 7739, 9};  // household: amount

  // --- Farm-product inventories: 3 rows of 24 bytes -----------------------------------------
  static constexpr files::X KA_NT_KUBUN{"KA-NT-KUBUN", 7744, 8, 3, 24};
  static constexpr files::Packed KA_NT_KSSURYO{"KA-NT-KSSURYO", 7752, 5, 1, true, 3, 24};
  static constexpr files::Packed KA_NT_KSGAK{"KA-NT-KSGAK", 7755, 9, 0, true, 3, 24};
  static constexpr files::Packed KA_NT_KMSURYO{"KA-NT-KMSURYO", 7760, 5, 1, true, 3, 24};
  static constexpr files::Packed KA_NT_KMGAK{"KA-NT-KMGAK", 7763, 9, 0, true, 3, 24};

  // --- Hired labour (income-and-expense): 4 rows of 51 bytes (row 4 the others) -------------
  static constexpr files::X KA_SK_NAME{"KA-SK-NAME", 7816, 14, 4, 51};
  static constexpr files::X KA_SK_NAME2{"KA-SK-NAME2", 7830, 14, 4, 51};
  static constexpr files::X KA_SK_SEIBETU{"KA-SK-SEIBETU", 7844, 4, 4, 51};
  static constexpr files::Packed KA_SK_AGE{"KA-SK-AGE", 7848, 3, 0, true, 4, 51};
  static constexpr files::Packed KA_SK_NISUU{"KA-SK-NISUU", 7850, 3, 0, true, 4, 51};
  static constexpr files::Packed KA_SK_KYUYO{"KA-SK-KYUYO", 7852, 9, 0, true, 4, 51};
  static constexpr files::Packed KA_SK_GENBUTU{"KA-SK-GENBUTU", 7857, 9, 0, true, 4, 51};
  static constexpr files::Packed KA_SK_GENSEN{"KA-SK-GENSEN", 7862, 9, 0, true, 4, 51};
  static constexpr files::Packed KA_SK_NINZU{"KA-SK-NINZU", 8020, 3};   // persons of the others row

  // --- Family workers (income-and-expense): 2 rows of 24 bytes ------------------------------
  static constexpr files::X KA_KZ_NAME{"KA-KZ-NAME", 8022, 14, 2, 24};
  static constexpr files::X KA_KZ_SEIBETU{"KA-KZ-SEIBETU", 8036, 4, 2, 24};
  static constexpr files::Packed KA_KZ_AGE{"KA-KZ-AGE", 8040, 3, 0, true, 2, 24};
  static constexpr files::Zoned KA_KZ_FROM{"KA-KZ-FROM", 8042, 2, 0, false, 2, 24};
  static constexpr files::Zoned KA_KZ_TO{"KA-KZ-TO", 8044, 2, 0, false, 2, 24};

  static constexpr files::FieldInfo kFields[] = {
      KA_KEY, KA_GYOUSYU_KBN,
      KA_NENGOU, KA_NENDO, KA_SAKUSEI_NENGOU, KA_SAKUSEIBI, KA_ADDR1, KA_ADDR2, KA_KANA, KA_NAME, KA_GYOUSYU,
      KA_SYUSI_TEXT, KA_YAGOU, KA_TEL, KA_FILLER1, KA_FILLER2, KA_FILLER3, KA_FILLER4, KA_ZEI_ADDR, KA_ZEI_NAME,
      KA_ZEI_TEL, KA_KAISI_MM, KA_KAISI_DD, KA_OWARI_MM, KA_OWARI_DD,
      KA_AOIRO_KMK, KA_AOIRO_GAK,
      KA_NS_KUBUN, KA_NS_SAKUTUKE, KA_NS_SYUKAKU, KA_NS_KSSURYO, KA_NS_KSGAK, KA_NS_HANBAI, KA_NS_SYOUHI,
      KA_NS_KMSURYO, KA_NS_KMGAK,
      KA_ZS_KBN1, KA_ZS_KBN2, KA_ZS_GAK,
      KA_TN_KUBUN, KA_TN_KSSURYO, KA_TN_KSGAK, KA_TN_KMSURYO, KA_TN_KMGAK,
      KA_C_NAME, KA_C_ADDR, KA_C_BETU, KA_C_MENSEKI, KA_C_SIHARAI,
      KA_R_NAME, KA_R_ADDR, KA_R_KARIIRE, KA_R_RISI, KA_R_KEIHI,
      KA_Z_NAME, KA_Z_ADDR, KA_Z_HOSYU, KA_Z_KEIHI, KA_Z_GENSEN,
      KA_G_GENKANM, KA_G_MENSEKI, KA_G_SYUTOKUYY, KA_G_SYUTOKUMM, KA_G_SYUTOKUGAK, KA_G_KISOGAK, KA_G_HOHO,
      KA_G_TAIYO, KA_G_SYORIT, KA_G_SYOKIKAN, KA_G_HUTU, KA_G_WARI, KA_G_GOKEI, KA_G_WARIA, KA_G_KEIHI,
      KA_G_ZANDAKA,
      KA_IK_NAME, KA_IK_SYUTOKUBI, KA_IK_KURIKOSI, KA_IK_SYUBYO, KA_IK_HIRYO, KA_IK_SYOKEI, KA_IK_KAJITU,
      KA_IK_KASAN, KA_IK_SEIJUKU, KA_IK_JINEN, KA_IK_HOUHOU,
      KA_K_NAME, KA_K_ADDR, KA_K_NISUU, KA_K_KYUYO, KA_K_GENBUTU, KA_K_GENSEN, KA_K_NINZU,
      KA_SN_NAME, KA_SN_ZOKUGARA, KA_SN_AGE, KA_SN_TUKISU, KA_SN_KYUYO, KA_SN_SYOYO, KA_SN_GENSEN,
      KA_KR_KASIKIN, KA_KR_KURIIRE, KA_TK_GAK,
      KA_T_TOKUSYU, KA_FILLER5,
      KA_TS_KAMOKU, KA_TS_KISYU, KA_TS_KIMATU, KA_TF_KAMOKU, KA_TF_KISYU, KA_TF_KIMATU,
      KA_SIWAKE_KMK, KA_SIWAKE_GAK,
      KA_HB_SYURUI, KA_HB_SAKUTUKE, KA_HB_HANBAI, KA_HB_TRNAME, KA_HB_KAJISAKU, KA_HB_KAJIHANBAI,
      KA_NT_KUBUN, KA_NT_KSSURYO, KA_NT_KSGAK, KA_NT_KMSURYO, KA_NT_KMGAK,
      KA_SK_NAME, KA_SK_NAME2, KA_SK_SEIBETU, KA_SK_AGE, KA_SK_NISUU, KA_SK_KYUYO, KA_SK_GENBUTU, KA_SK_GENSEN,
      KA_SK_NINZU,
      KA_KZ_NAME, KA_KZ_SEIBETU, KA_KZ_AGE, KA_KZ_FROM, KA_KZ_TO};

  static constexpr int kFarm = DKA::kFarm;

  // The empty record "1" of a farm: texts blank, digits zero, amounts packed +0, KA-KEY "1",
  // KA-GYOUSYU-KBN 3.  The only builder of farm record "1".
  static Rec initialize();

  // 8070 bytes, the key of DKA (byte 0), declared under its own id as DKS170 is: the file id
  // resolved is "DKA".
  static const files::FileDecl& decl();
};
static_assert(records::fits<DKA170>());

}  // namespace hrb
