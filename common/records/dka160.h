// Statement data record of a landlord's real-estate statements (file id "DKA", D<n>KA.DAT):
// 9427 bytes, key KA-KEY (byte 0).  The file holds one record, key "1": the cover of both
// statements, the profit-and-loss lines of the blue return (青色申告決算書（不動産所得用）) and of
// the income-and-expense statement (収支内訳書（不動産所得用）), the balance sheet and every schedule
// (rental income, depreciation, loan interest, rent, fees, the family employee, wages, repairs,
// special circumstances).  The real-estate hub's aggregation fills the account-derived parts;
// each page edits its own.
//
// Texts are CP932 padded with blanks, digits unsigned zoned, amounts signed packed whole yen.
// The general and farm statements keep other layouts (9135 and 8070 bytes, DKA and the farm's)
// under the same file id and mark their record with KA-GYOSYU 1 and 3; a file of those layouts
// opens "39".
//
// Every field is declared once, tables with their element count and stride; the fields tile the
// record (no filler).  Table elements are numbered from 1 (`at(i)`).  In the payee tables the
// first text field (KA-K-ADDR, KA-C-ADDR, KA-Z-ADDR, KA-SK-ADDR, KA-S-ADDR) holds what the pages
// enter under 支払先氏名 and the second what they enter under 支払先住所; in the rental-income tables
// KA-U-CHINADR / KA-SU-CHINADR hold 賃借人の氏名 and KA-U-CHINNAME / KA-SU-CHINNAME 賃借人の住所.
#pragma once

#include "common/records/layout_support.h"

namespace hrb {

struct DKA160 : files::Layout<DKA160, 9427> {
  static constexpr std::string_view kId = "DKA160";

  static constexpr int kLines = 23;          // lines of each profit and loss
  static constexpr int kBalanceLines = 23;   // lines of each balance-sheet side, 23 the total
  static constexpr int kRentalRows = 21;
  static constexpr int kScheduleRows = 30;

  // --- Key and kind ------------------------------------------------------------------------------
  static constexpr files::Zoned KA_KEY{"KA-KEY", 0, 1};   // always "1"
  // Statement kind: kRealEstate (the general statements write 1, the farm 3)
  static constexpr files::Zoned KA_GYOSYU{"KA-GYOSYU", 1, 1};

  // --- Cover (both statements; the birth date on the income-and-expense statement's only) --------
  static constexpr files::X KA_NENGO{"KA-NENGO", 2, 4};   // era name of the year of the statement
  static constexpr files::Zoned KA_NENDO{"KA-NENDO", 6, 2};   // year within that era
  static constexpr files::X KA_SNENGO{"KA-SNENGO", 8, 4};   // era name of the preparation date
  // Preparation date YYMMDD, the year an era year (of KA-SNENGO)
  static constexpr files::Zoned KA_SAKUSEIBI{"KA-SAKUSEIBI", 12, 6};
  static constexpr files::X KA_ADR1{"KA-ADR1", 18, 40};   // address, line 1
  static constexpr files::X KA_ADR2{"KA-ADR2", 58, 40};   // address, line 2
  static constexpr files::X KA_SYOKU{"KA-SYOKU", 98, 40};   // occupation (職業)
  static constexpr files::X KA_KANA{"KA-KANA", 138, 20};   // name in kana
  static constexpr files::X KA_NAME{"KA-NAME", 158, 36};   // taxpayer's name
  static constexpr files::X KA_TEL{"KA-TEL", 194, 16};
  static constexpr files::X KA_BNENGO{"KA-BNENGO", 210, 4};   // era name of the birth date
  // Birth date YYMMDD, the year an era year (of KA-BNENGO)
  static constexpr files::Zoned KA_BIRTHYMD{"KA-BIRTHYMD", 214, 6};
  static constexpr files::X KA_ZEIADR{"KA-ZEIADR", 220, 16};   // adviser: office location
  static constexpr files::X KA_ZEINAME{"KA-ZEINAME", 236, 16};   // adviser: name
  static constexpr files::X KA_ZEITEL{"KA-ZEITEL", 252, 16};   // adviser: telephone
  static constexpr files::Zoned KA_JMM{"KA-JMM", 268, 2};   // period covered: from month
  static constexpr files::Zoned KA_JDD{"KA-JDD", 270, 2};   // from day
  static constexpr files::Zoned KA_IMM{"KA-IMM", 272, 2};   // to month
  static constexpr files::Zoned KA_IDD{"KA-IDD", 274, 2};   // to day

  // --- Blue-return profit and loss: 23 lines of 19 bytes (kind 2, table 1, line n) ---------------
  static constexpr files::X KA_AOIRO_KNM{"KA-AOIRO-KNM", 276, 14, kLines, 19};
  static constexpr files::Packed KA_AOIRO_GAK{"KA-AOIRO-GAK", 290, 9, 0, true, kLines, 19};

  // --- Rental income, blue return: 21 rows of 97 bytes -------------------------------------------
  // 家地等: kind of property let.
  static constexpr files::X KA_U_SYAKUYA{"KA-U-SYAKUYA", 713, 4, kRentalRows, 97};
  static constexpr files::X KA_U_SYOZAI{"KA-U-SYOZAI", 717, 20, kRentalRows, 97};   // 不動産の所在地
  // The column 賃借人の氏名 (the name despite the field's name)
  static constexpr files::X KA_U_CHINADR{"KA-U-CHINADR", 737, 20, kRentalRows, 97};
  static constexpr files::X KA_U_CHINNAME{"KA-U-CHINNAME", 757, 20, kRentalRows, 97};   // the column 賃借人の住所
  // Letting from: era year.
  static constexpr files::Zoned KA_U_KIKANJIYY{"KA-U-KIKANJIYY", 777, 2, 0, false, kRentalRows, 97};
  // From: month.
  static constexpr files::Zoned KA_U_KIKANJIMM{"KA-U-KIKANJIMM", 779, 2, 0, false, kRentalRows, 97};
  // Letting to: era year.
  static constexpr files::Zoned KA_U_KIKANIYY{"KA-U-KIKANIYY", 781, 2, 0, false, kRentalRows, 97};
  // To: month.
  static constexpr files::Zoned KA_U_KIKANIMM{"KA-U-KIKANIMM", 783, 2, 0, false, kRentalRows, 97};
  // 貸付面積, whole units.
  static constexpr files::Packed KA_U_MENSEKI{"KA-U-MENSEKI", 785, 5, 0, true, kRentalRows, 97};
  static constexpr files::Packed KA_U_MONGAKU{"KA-U-MONGAKU", 788, 7, 0, true, kRentalRows, 97};   // 月額賃貸料
  static constexpr files::Packed KA_U_NENGAKU{"KA-U-NENGAKU", 792, 9, 0, true, kRentalRows, 97};   // 年額賃貸料
  static constexpr files::Packed KA_U_REIKIN{"KA-U-REIKIN", 797, 9, 0, true, kRentalRows, 97};   // 礼金・権利金・更新料
  static constexpr files::Packed KA_U_MEIGISHO{"KA-U-MEIGISHO", 802, 7, 0, true, kRentalRows, 97};   // 名義書換料
  static constexpr files::Packed KA_U_HOSHOKIN{"KA-U-HOSHOKIN", 806, 7, 0, true, kRentalRows, 97};   // 保証金・敷金

  // --- Depreciation (both statements): 30 rows of 65 bytes, rebuilt by each aggregation ----------
  static constexpr files::X KA_G_GENKANM{"KA-G-GENKANM", 2750, 10, kScheduleRows, 65};   // asset name
  // Area or quantity (the aggregation leaves 0)
  static constexpr files::Zoned KA_G_MENSEKI{"KA-G-MENSEKI", 2760, 5, 0, false, kScheduleRows, 65};
  // Acquired: era year.
  static constexpr files::Zoned KA_G_SYUTOKUYY{"KA-G-SYUTOKUYY", 2765, 2, 0, false, kScheduleRows, 65};
  // Acquired: month.
  static constexpr files::Zoned KA_G_SYUTOKUMM{"KA-G-SYUTOKUMM", 2767, 2, 0, false, kScheduleRows, 65};
  // Acquisition cost.
  static constexpr files::Packed KA_G_SYUTOKUGAK{"KA-G-SYUTOKUGAK", 2769, 9, 0, true, kScheduleRows, 65};
  // Depreciation base.
  static constexpr files::Packed KA_G_KISOGAK{"KA-G-KISOGAK", 2774, 9, 0, true, kScheduleRows, 65};
  // Method, two full-width characters (定額, 定率)
  static constexpr files::X KA_G_HOHO{"KA-G-HOHO", 2779, 4, kScheduleRows, 65};
  // Useful life in years.
  static constexpr files::Zoned KA_G_TAIYO{"KA-G-TAIYO", 2783, 3, 0, false, kScheduleRows, 65};
  // Rate, three decimals ("0250" is 0.250)
  static constexpr files::Zoned KA_G_SYORIT{"KA-G-SYORIT", 2786, 4, 3, false, kScheduleRows, 65};
  // Months depreciated in the year.
  static constexpr files::Zoned KA_G_SYOKIKAN{"KA-G-SYOKIKAN", 2790, 2, 0, false, kScheduleRows, 65};
  // Ordinary depreciation.
  static constexpr files::Packed KA_G_HUTU{"KA-G-HUTU", 2792, 7, 0, true, kScheduleRows, 65};
  // Special and additional depreciation.
  static constexpr files::Packed KA_G_WARI{"KA-G-WARI", 2796, 7, 0, true, kScheduleRows, 65};
  // The year's depreciation.
  static constexpr files::Packed KA_G_GOKEI{"KA-G-GOKEI", 2800, 7, 0, true, kScheduleRows, 65};
  // 貸付割合 in percent (the aggregation: the business-use share)
  static constexpr files::Packed KA_G_WARIA{"KA-G-WARIA", 2804, 3, 0, true, kScheduleRows, 65};
  // Taken into expenses.
  static constexpr files::Packed KA_G_KEIHI{"KA-G-KEIHI", 2806, 7, 0, true, kScheduleRows, 65};
  // Unamortised balance at the end of the year.
  static constexpr files::Packed KA_G_ZANDAKA{"KA-G-ZANDAKA", 2810, 9, 0, true, kScheduleRows, 65};

  // --- Loan interest, blue return: 5 rows of 57 bytes --------------------------------------------
  // The column 支払先氏名 (the name despite the field's name)
  static constexpr files::X KA_K_ADDR{"KA-K-ADDR", 4700, 20, 5, 57};
  static constexpr files::X KA_K_SNAME{"KA-K-SNAME", 4720, 20, 5, 57};   // the column 支払先住所
  // Loan at the end of the year.
  static constexpr files::Packed KA_K_KARIIRE{"KA-K-KARIIRE", 4740, 11, 0, true, 5, 57};
  // The year's interest and discount.
  static constexpr files::Packed KA_K_RISI{"KA-K-RISI", 4746, 9, 0, true, 5, 57};
  static constexpr files::Packed KA_K_KEIHI{"KA-K-KEIHI", 4751, 11, 0, true, 5, 57};   // taken into expenses

  // --- Rent (both statements): 2 rows of 69 bytes ------------------------------------------------
  static constexpr files::X KA_C_ADDR{"KA-C-ADDR", 4985, 20, 2, 69};   // the column 支払先氏名
  static constexpr files::X KA_C_NAME{"KA-C-NAME", 5005, 20, 2, 69};   // the column 支払先住所
  static constexpr files::X KA_C_BUKEN{"KA-C-BUKEN", 5025, 14, 2, 69};   // 賃借物件
  static constexpr files::Packed KA_C_KENKO{"KA-C-KENKO", 5039, 9, 0, true, 2, 69};   // 権利更新料
  static constexpr files::Packed KA_C_CHINSYAKU{"KA-C-CHINSYAKU", 5044, 9, 0, true, 2, 69};   // 賃借料
  static constexpr files::Packed KA_C_KEIHI{"KA-C-KEIHI", 5049, 9, 0, true, 2, 69};   // 必要経費

  // --- Fees of tax accountants and lawyers (blue): 2 rows of 52 bytes ----------------------------
  static constexpr files::X KA_Z_ADDR{"KA-Z-ADDR", 5123, 20, 2, 52};   // the column 支払先氏名
  static constexpr files::X KA_Z_NAME{"KA-Z-NAME", 5143, 20, 2, 52};   // the column 支払先住所
  static constexpr files::Packed KA_Z_HOSYU{"KA-Z-HOSYU", 5163, 7, 0, true, 2, 52};   // fee paid
  static constexpr files::Packed KA_Z_KEIHI{"KA-Z-KEIHI", 5167, 7, 0, true, 2, 52};   // taken into expenses
  static constexpr files::Packed KA_Z_GENSEN{"KA-Z-GENSEN", 5171, 7, 0, true, 2, 52};   // tax withheld

  // --- Family employee: one entry ----------------------------------------------------------------
  static constexpr files::X KA_SN_NAME{"KA-SN-NAME", 5227, 20};
  static constexpr files::X KA_SN_ZOKUGARA{"KA-SN-ZOKUGARA", 5247, 4};   // relation to the owner
  static constexpr files::Packed KA_SN_AGE{"KA-SN-AGE", 5251, 3, 0, true};
  static constexpr files::Zoned KA_SN_TUKISU{"KA-SN-TUKISU", 5253, 2};   // months worked
  static constexpr files::Packed KA_SN_KYUYO{"KA-SN-KYUYO", 5255, 9, 0, true};
  static constexpr files::Packed KA_SN_SYOYO{"KA-SN-SYOYO", 5260, 9, 0, true};
  static constexpr files::Packed KA_SN_GENSEN{"KA-SN-GENSEN", 5265, 7, 0, true};

  // --- Wages (both statements): 2 rows of 38 bytes and the other employees -----------------------
  static constexpr files::X KA_K_NAME{"KA-K-NAME", 5269, 20, 2, 38};
  static constexpr files::Packed KA_K_AGE{"KA-K-AGE", 5289, 3, 0, true, 2, 38};
  static constexpr files::Zoned KA_K_TUKISU{"KA-K-TUKISU", 5291, 2, 0, false, 2, 38};
  static constexpr files::Packed KA_K_KYUYO{"KA-K-KYUYO", 5293, 9, 0, true, 2, 38};
  static constexpr files::Packed KA_K_SYOYO{"KA-K-SYOYO", 5298, 9, 0, true, 2, 38};
  static constexpr files::Packed KA_K_GENSEN{"KA-K-GENSEN", 5303, 7, 0, true, 2, 38};
  static constexpr files::Zoned KA_K_SONOTA{"KA-K-SONOTA", 5345, 3};   // number of other employees
  static constexpr files::Packed KA_K_SONOTA_KYUYO{"KA-K-SONOTA-KYUYO", 5348, 9, 0, true};
  static constexpr files::Packed KA_K_SONOTA_SYOYO{"KA-K-SONOTA-SYOYO", 5353, 9, 0, true};
  static constexpr files::Packed KA_K_SONOTA_GENSEN{"KA-K-SONOTA-GENSEN", 5358, 7, 0, true};

  // --- Balance sheet: 23 asset lines, then 23 liability-and-capital lines, 26 bytes each ---------
  // (kind 2, table 2: lines 1-23 the assets, 24-46 the liabilities and capital)
  static constexpr files::X KA_TS_KAMOKU{"KA-TS-KAMOKU", 5362, 14, kBalanceLines, 26};
  static constexpr files::Packed KA_TS_KISYU{"KA-TS-KISYU", 5376, 11, 0, true, kBalanceLines, 26};
  static constexpr files::Packed KA_TS_KIMATU{"KA-TS-KIMATU", 5382, 11, 0, true, kBalanceLines, 26};
  static constexpr files::X KA_TF_KAMOKU{"KA-TF-KAMOKU", 5960, 14, kBalanceLines, 26};
  static constexpr files::Packed KA_TF_KISYU{"KA-TF-KISYU", 5974, 11, 0, true, kBalanceLines, 26};
  static constexpr files::Packed KA_TF_KIMATU{"KA-TF-KIMATU", 5980, 11, 0, true, kBalanceLines, 26};

  // --- Special circumstances (blue): 23 lines of 14 ----------------------------------------------
  static constexpr files::X KA_T_TOKUSYU{"KA-T-TOKUSYU", 6558, 14, kLines, 14};

  // --- Income-and-expense profit and loss: 23 lines of 19 bytes (kind 5, table 1, line n) --------
  static constexpr files::X KA_SIWAKE_KNM{"KA-SIWAKE-KNM", 6880, 14, kLines, 19};
  static constexpr files::Packed KA_SIWAKE_GAK{"KA-SIWAKE-GAK", 6894, 9, 0, true, kLines, 19};

  // --- Rental income, income-and-expense statement: 21 rows of 74 bytes --------------------------
  static constexpr files::X KA_SU_SYAKUYA{"KA-SU-SYAKUYA", 7317, 4, kRentalRows, 74};
  static constexpr files::X KA_SU_SYOZAI{"KA-SU-SYOZAI", 7321, 10, kRentalRows, 74};
  static constexpr files::X KA_SU_CHINADR{"KA-SU-CHINADR", 7331, 14, kRentalRows, 74};   // the column 賃借人の氏名
  static constexpr files::X KA_SU_CHINNAME{"KA-SU-CHINNAME", 7345, 14, kRentalRows, 74};   // the column 賃借人の住所
  static constexpr files::Zoned KA_SU_KIKANJIYY{"KA-SU-KIKANJIYY", 7359, 2, 0, false, kRentalRows, 74};
  static constexpr files::Zoned KA_SU_KIKANJIMM{"KA-SU-KIKANJIMM", 7361, 2, 0, false, kRentalRows, 74};
  static constexpr files::Zoned KA_SU_KIKANIYY{"KA-SU-KIKANIYY", 7363, 2, 0, false, kRentalRows, 74};
  static constexpr files::Zoned KA_SU_KIKANIMM{"KA-SU-KIKANIMM", 7365, 2, 0, false, kRentalRows, 74};
  static constexpr files::Packed KA_SU_MENSEKI{"KA-SU-MENSEKI", 7367, 5, 0, true, kRentalRows, 74};
  static constexpr files::Packed KA_SU_MONGAKU{"KA-SU-MONGAKU", 7370, 7, 0, true, kRentalRows, 74};
  static constexpr files::Packed KA_SU_NENGAKU{"KA-SU-NENGAKU", 7374, 9, 0, true, kRentalRows, 74};
  static constexpr files::Packed KA_SU_REIKIN{"KA-SU-REIKIN", 7379, 7, 0, true, kRentalRows, 74};
  static constexpr files::Packed KA_SU_MEIGISHO{"KA-SU-MEIGISHO", 7383, 7, 0, true, kRentalRows, 74};
  static constexpr files::Packed KA_SU_HOSHOKIN{"KA-SU-HOSHOKIN", 7387, 7, 0, true, kRentalRows, 74};

  // --- Loan interest, income-and-expense statement: 5 rows of 60 bytes ---------------------------
  static constexpr files::X KA_SK_SISAN{"KA-SK-SISAN", 8871, 10, 5, 60};   // asset financed
  static constexpr files::X KA_SK_ADDR{"KA-SK-ADDR", 8881, 14, 5, 60};   // the column 支払先氏名
  static constexpr files::X KA_SK_SNAME{"KA-SK-SNAME", 8895, 14, 5, 60};   // the column 支払先住所
  static constexpr files::Packed KA_SK_KARIIRE{"KA-SK-KARIIRE", 8909, 11, 0, true, 5, 60};
  static constexpr files::Packed KA_SK_RISI{"KA-SK-RISI", 8915, 9, 0, true, 5, 60};
  static constexpr files::Packed KA_SK_KEIHI{"KA-SK-KEIHI", 8920, 9, 0, true, 5, 60};
  // Interest on the debt taken up to acquire land.
  static constexpr files::Packed KA_SK_TOCHI{"KA-SK-TOCHI", 8925, 11, 0, true, 5, 60};

  // --- Repairs (income-and-expense): 2 rows of 68 bytes ------------------------------------------
  static constexpr files::X KA_S_ADDR{"KA-S-ADDR", 9171, 20, 2, 68};   // the column 支払先氏名
  static constexpr files::X KA_S_NAME{"KA-S-NAME", 9191, 20, 2, 68};   // the column 支払先住所
  static constexpr files::X KA_S_KOJINAME{"KA-S-KOJINAME", 9211, 14, 2, 68};   // work or material
  // Payment date YYMMDD, an era year.
  static constexpr files::Zoned KA_S_YMD{"KA-S-YMD", 9225, 6, 0, false, 2, 68};
  static constexpr files::Packed KA_S_GAK{"KA-S-GAK", 9231, 7, 0, true, 2, 68};
  static constexpr files::Packed KA_S_KEIHI{"KA-S-KEIHI", 9235, 7, 0, true, 2, 68};

  // --- Special circumstances (income-and-expense): 2 lines of 60 ---------------------------------
  static constexpr files::X KA_ST_TOKUSYU{"KA-ST-TOKUSYU", 9307, 60, 2, 60};

  static constexpr files::FieldInfo kFields[] = {
      KA_KEY, KA_GYOSYU, KA_NENGO, KA_NENDO, KA_SNENGO, KA_SAKUSEIBI, KA_ADR1, KA_ADR2, KA_SYOKU, KA_KANA, KA_NAME,
      KA_TEL, KA_BNENGO, KA_BIRTHYMD, KA_ZEIADR, KA_ZEINAME, KA_ZEITEL, KA_JMM, KA_JDD, KA_IMM, KA_IDD, KA_AOIRO_KNM,
      KA_AOIRO_GAK, KA_U_SYAKUYA, KA_U_SYOZAI, KA_U_CHINADR, KA_U_CHINNAME, KA_U_KIKANJIYY, KA_U_KIKANJIMM,
      KA_U_KIKANIYY, KA_U_KIKANIMM, KA_U_MENSEKI, KA_U_MONGAKU, KA_U_NENGAKU, KA_U_REIKIN, KA_U_MEIGISHO,
      KA_U_HOSHOKIN, KA_G_GENKANM, KA_G_MENSEKI, KA_G_SYUTOKUYY, KA_G_SYUTOKUMM, KA_G_SYUTOKUGAK, KA_G_KISOGAK,
      KA_G_HOHO, KA_G_TAIYO, KA_G_SYORIT, KA_G_SYOKIKAN, KA_G_HUTU, KA_G_WARI, KA_G_GOKEI, KA_G_WARIA, KA_G_KEIHI,
      KA_G_ZANDAKA, KA_K_ADDR, KA_K_SNAME, KA_K_KARIIRE, KA_K_RISI, KA_K_KEIHI, KA_C_ADDR, KA_C_NAME, KA_C_BUKEN,
      KA_C_KENKO, KA_C_CHINSYAKU, KA_C_KEIHI, KA_Z_ADDR, KA_Z_NAME, KA_Z_HOSYU, KA_Z_KEIHI, KA_Z_GENSEN, KA_SN_NAME,
      KA_SN_ZOKUGARA, KA_SN_AGE, KA_SN_TUKISU, KA_SN_KYUYO, KA_SN_SYOYO, KA_SN_GENSEN, KA_K_NAME, KA_K_AGE,
      KA_K_TUKISU, KA_K_KYUYO, KA_K_SYOYO, KA_K_GENSEN, KA_K_SONOTA, KA_K_SONOTA_KYUYO, KA_K_SONOTA_SYOYO,
      KA_K_SONOTA_GENSEN, KA_TS_KAMOKU, KA_TS_KISYU, KA_TS_KIMATU, KA_TF_KAMOKU, KA_TF_KISYU, KA_TF_KIMATU,
      KA_T_TOKUSYU, KA_SIWAKE_KNM, KA_SIWAKE_GAK, KA_SU_SYAKUYA, KA_SU_SYOZAI, KA_SU_CHINADR, KA_SU_CHINNAME,
      KA_SU_KIKANJIYY, KA_SU_KIKANJIMM, KA_SU_KIKANIYY, KA_SU_KIKANIMM, KA_SU_MENSEKI, KA_SU_MONGAKU, KA_SU_NENGAKU,
      KA_SU_REIKIN, KA_SU_MEIGISHO, KA_SU_HOSHOKIN, KA_SK_SISAN, KA_SK_ADDR, KA_SK_SNAME, KA_SK_KARIIRE, KA_SK_RISI,
      KA_SK_KEIHI, KA_SK_TOCHI, KA_S_ADDR, KA_S_NAME, KA_S_KOJINAME, KA_S_YMD, KA_S_GAK, KA_S_KEIHI, KA_ST_TOKUSYU};

  // The one key value the file holds, and the statement kind of this layout.
  static constexpr std::string_view kKey = "1";
  static constexpr int kRealEstate = 2;

  // The empty record "1" of a landlord: texts blank, digits zero, amounts packed +0, KA-KEY "1",
  // KA-GYOSYU 2.  The only builder of the record: creating the file and re-initialising a record
  // of another kind both start from it.
  static Rec initialize();

  // 9427 bytes, the key of DKA (byte 0), declared under its own id as the farm record is: the
  // file id stays "DKA" (D<n>KA.DAT).
  static const files::FileDecl& decl();
};
static_assert(records::fits<DKA160>());

}  // namespace hrb
