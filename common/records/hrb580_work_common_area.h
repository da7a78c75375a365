// Shared record HRB580-WORK-COMMON-AREA (3888 bytes): the consumption-tax return of one period
// under simplified taxation while it is prepared.  The hub loads it from the period's DTX, DTX2
// and DTX3 records (dtx.h, dtx2.h, dtx3.h) or fills it from the journal, the sales table and the
// return computation work on it, the return form and the appended-table print read it, and the
// store builds the three records from it again.
//
// Bytes 0-1263 mirror the records: the key, the period dates, the stored return lines, four
// sales tables of six classes (5 %, 8 %, reduced 8 %, 10 %), each entry the record's 22-byte
// sales entry followed by the class's taxable sales (6 bytes, in the reduced 8 % table 7 bytes
// with one decimal, so that table's entries are 29 bytes long), each table's exempt and
// non-taxable sales, the note flags, the purchase table and the bad debts.  Amounts are signed
// packed decimals of 11 digits; rates and factors packed 5 digits with 2 decimals.
#pragma once

#include "common/records/layout_support.h"

namespace hrb {

struct HRB580_WORK_COMMON_AREA : files::Layout<HRB580_WORK_COMMON_AREA, 3888> {
  static constexpr std::string_view kId = "HRB580-WORK-COMMON-AREA";
  static constexpr int kClasses = 6;
  static constexpr std::uint32_t kEntry = 28;
  static constexpr std::uint32_t kEntry5P = 29;

  // The key (period class, "1") and the period as the hub shows it, the second pair the same.
  static constexpr files::X RSTX_TXKEY{"RSTX-TXKEY", 0, 2};
  static constexpr files::Zoned RSTX_ST_KIKAN{"RSTX-ST-KIKAN", 2, 8};
  static constexpr files::Zoned RSTX_EN_KIKAN{"RSTX-EN-KIKAN", 10, 8};
  static constexpr files::Zoned RSTX_ST_KIKAN2{"RSTX-ST-KIKAN2", 18, 8};
  static constexpr files::Zoned RSTX_EN_KIKAN2{"RSTX-EN-KIKAN2", 26, 8};
  // The return lines as they were stored (WK-SNK below are those being prepared).
  static constexpr files::Packed RSTX_SNK{"RSTX-SNK", 34, 11, 0, true, 27, 6};

  // 5 % (3P): class n's entry at 196 + 28 (n - 1).
  static constexpr files::Zoned RSTX_UKBN3P{"RSTX-UKBN3P", 196, 1, 0, false, kClasses, kEntry};
  static constexpr files::Packed RSTX_URIKZ3P{"RSTX-URIKZ3P", 197, 11, 0, true, kClasses, kEntry};
  static constexpr files::Packed RSTX_UHEN3P{"RSTX-UHEN3P", 203, 11, 0, true, kClasses, kEntry};
  static constexpr files::Packed RSTX_UZEI3P{"RSTX-UZEI3P", 209, 11, 0, true, kClasses, kEntry};
  static constexpr files::Packed RSTX_URITU3P{"RSTX-URITU3P", 215, 5, 1, true, kClasses, kEntry};
  static constexpr files::Packed RSTX_KZURI3P{"RSTX-KZURI3P", 218, 11, 0, true, kClasses, kEntry};
  static constexpr files::Packed RSTX_MZEIURI3P{"RSTX-MZEIURI3P", 364, 11};
  static constexpr files::Packed RSTX_HKZURI3P{"RSTX-HKZURI3P", 370, 11};
  // 8 % (4P).
  static constexpr files::Zoned RSTX_UKBN4P{"RSTX-UKBN4P", 376, 1, 0, false, kClasses, kEntry};
  static constexpr files::Packed RSTX_URIKZ4P{"RSTX-URIKZ4P", 377, 11, 0, true, kClasses, kEntry};
  static constexpr files::Packed RSTX_UHEN4P{"RSTX-UHEN4P", 383, 11, 0, true, kClasses, kEntry};
  static constexpr files::Packed RSTX_UZEI4P{"RSTX-UZEI4P", 389, 11, 0, true, kClasses, kEntry};
  static constexpr files::Packed RSTX_URITU4P{"RSTX-URITU4P", 395, 5, 1, true, kClasses, kEntry};
  static constexpr files::Packed RSTX_KZURI4P{"RSTX-KZURI4P", 398, 11, 0, true, kClasses, kEntry};
  static constexpr files::Packed RSTX_MZEIURI4P{"RSTX-MZEIURI4P", 544, 11};
  static constexpr files::Packed RSTX_HKZURI4P{"RSTX-HKZURI4P", 550, 11};
  // Reduced 8 % (5P): 29-byte entries, the taxable sales with 12 integer digits and one decimal.
  static constexpr files::Zoned RSTX_UKBN5P{"RSTX-UKBN5P", 556, 1, 0, false, kClasses, kEntry5P};
  static constexpr files::Packed RSTX_URIKZ5P{"RSTX-URIKZ5P", 557, 11, 0, true, kClasses, kEntry5P};
  static constexpr files::Packed RSTX_UHEN5P{"RSTX-UHEN5P", 563, 11, 0, true, kClasses, kEntry5P};
  static constexpr files::Packed RSTX_UZEI5P{"RSTX-UZEI5P", 569, 11, 0, true, kClasses, kEntry5P};
  static constexpr files::Packed RSTX_URITU5P{"RSTX-URITU5P", 575, 5, 1, true, kClasses, kEntry5P};
  static constexpr files::Packed RSTX_KZURI5P{"RSTX-KZURI5P", 578, 13, 1, true, kClasses, kEntry5P};
  static constexpr files::Packed RSTX_MZEIURI5P{"RSTX-MZEIURI5P", 730, 11};
  static constexpr files::Packed RSTX_HKZURI5P{"RSTX-HKZURI5P", 736, 11};
  // 10 % (6P).
  static constexpr files::Zoned RSTX_UKBN6P{"RSTX-UKBN6P", 742, 1, 0, false, kClasses, kEntry};
  static constexpr files::Packed RSTX_URIKZ6P{"RSTX-URIKZ6P", 743, 11, 0, true, kClasses, kEntry};
  static constexpr files::Packed RSTX_UHEN6P{"RSTX-UHEN6P", 749, 11, 0, true, kClasses, kEntry};
  static constexpr files::Packed RSTX_UZEI6P{"RSTX-UZEI6P", 755, 11, 0, true, kClasses, kEntry};
  static constexpr files::Packed RSTX_URITU6P{"RSTX-URITU6P", 761, 5, 1, true, kClasses, kEntry};
  static constexpr files::Packed RSTX_KZURI6P{"RSTX-KZURI6P", 764, 11, 0, true, kClasses, kEntry};
  static constexpr files::Packed RSTX_MZEIURI6P{"RSTX-MZEIURI6P", 910, 11};
  static constexpr files::Packed RSTX_HKZURI6P{"RSTX-HKZURI6P", 916, 11};

  // Supplementary-note flags RSTX-KBN01 .. 06 (the notes sheet sets them).
  static constexpr files::Zoned RSTX_KBN{"RSTX-KBN", 922, 1, 0, false, 6, 1};
  // The purchase table as in DTX: entries 1-4 the rate groups; the journal aggregation fills it,
  // the simplified store writes zeros in its place.
  static constexpr int kPurchases = 9;
  static constexpr std::uint32_t kPurchase = 32;
  static constexpr files::Zoned RSTX_SCD{"RSTX-SCD", 928, 2, 0, false, kPurchases, kPurchase};
  static constexpr files::Packed RSTX_SZEIR{"RSTX-SZEIR", 930, 5, 1, true, kPurchases, kPurchase};
  static constexpr files::Packed RSTX_SHIKZ{"RSTX-SHIKZ", 933, 11, 0, true, kPurchases, kPurchase};
  static constexpr files::Packed RSTX_SHIH{"RSTX-SHIH", 939, 11, 0, true, kPurchases, kPurchase};
  static constexpr files::Packed RSTX_SHEN{"RSTX-SHEN", 945, 11, 0, true, kPurchases, kPurchase};
  static constexpr files::X RSTX_SHI_YOBI{"RSTX-SHI-YOBI", 951, 9, kPurchases, kPurchase};   // set by nobody
  // Bad debts of the period and collections of earlier ones, typed on the hub.
  static constexpr files::Packed RSTX_KASIDAORE3P{"RSTX-KASIDAORE3P", 1216, 11};
  static constexpr files::Packed RSTX_KAISYU3P{"RSTX-KAISYU3P", 1222, 11};
  static constexpr files::Packed RSTX_KASIDAORE4P{"RSTX-KASIDAORE4P", 1228, 11};
  static constexpr files::Packed RSTX_KAISYU4P{"RSTX-KAISYU4P", 1234, 11};
  static constexpr files::Packed RSTX_KASIDAORE5P{"RSTX-KASIDAORE5P", 1240, 11};
  static constexpr files::Packed RSTX_KAISYU5P{"RSTX-KAISYU5P", 1246, 11};
  static constexpr files::Packed RSTX_KASIDAORE6P{"RSTX-KASIDAORE6P", 1252, 11};
  static constexpr files::Packed RSTX_KAISYU6P{"RSTX-KAISYU6P", 1258, 11};

  // The appended tables' computation keeps its figures in 1264-3116 (tax/simplified/computation.h).
  // A line of the rate table has six columns: 4 %, 6.3 %, old-rate subtotal, 6.24 %, 7.8 %,
  // total; the lines of five columns drop the 4 % one.  The deemed-purchase lines and tables run
  // old-rate subtotal, 6.3 %, 4 %, 6.24 %, 7.8 %, total; a table of E entries is declared as
  // E x 6 amounts, column c of entry e at element 6 (e - 1) + c.
  static constexpr std::uint32_t kLine = 36;
  static constexpr files::Packed WK_URIGK_4P{"WK-URIGK-4P", 1264, 11};
  static constexpr files::Packed WK_FUHYO_YOBI1{"WK-FUHYO-YOBI1", 1270, 11};
  static constexpr files::Packed WK_URIGK_5P{"WK-URIGK-5P", 1276, 11};
  static constexpr files::Packed WK_URIGK_6P{"WK-URIGK-6P", 1282, 11};
  static constexpr files::Packed WK_TAIKA{"WK-TAIKA", 1288, 11, 0, true, 6, 6};
  static constexpr files::Packed WK_URIGK_3P{"WK-URIGK-3P", 1324, 11};
  static constexpr files::Packed WK_FUHYO_YOBI2{"WK-FUHYO-YOBI2", 1330, 11, 0, true, 3, 6};
  static constexpr files::Packed WK_KZHJ{"WK-KZHJ", 1348, 11, 0, true, 6, 6};
  static constexpr files::Packed WK_ZEIGK_4P{"WK-ZEIGK-4P", 1384, 11};
  static constexpr files::Packed WK_FUHYO_YOBI3{"WK-FUHYO-YOBI3", 1390, 11};
  static constexpr files::Packed WK_ZEIGK_5P{"WK-ZEIGK-5P", 1396, 11};
  static constexpr files::Packed WK_ZEIGK_6P{"WK-ZEIGK-6P", 1402, 11};
  static constexpr files::Packed WK_ZEIGK_3P{"WK-ZEIGK-3P", 1408, 11};
  static constexpr files::Packed WK_FUHYO_YOBI4{"WK-FUHYO-YOBI4", 1414, 11, 0, true, 3, 6};
  static constexpr files::Packed WK_SZEI{"WK-SZEI", 1432, 11, 0, true, 6, 6};
  static constexpr files::Packed WK_KAISYU_ZEI{"WK-KAISYU-ZEI", 1468, 11, 0, true, 6, 6};
  static constexpr files::Packed WK_KOJO_SIIRE{"WK-KOJO-SIIRE", 1504, 11, 0, true, 5, 6};
  static constexpr files::Packed WK_HENKAN_ZEI{"WK-HENKAN-ZEI", 1534, 11, 0, true, 6, 6};
  static constexpr files::Packed WK_KASI_ZEI{"WK-KASI-ZEI", 1570, 11, 0, true, 6, 6};
  static constexpr files::Packed WK_KOJO_KEI{"WK-KOJO-KEI", 1606, 11, 0, true, 5, 6};
  static constexpr files::Packed WK_KANPU_ZEI{"WK-KANPU-ZEI", 1636, 11, 0, true, 5, 6};
  static constexpr files::Packed WK_SASI_ZEI{"WK-SASI-ZEI", 1666, 11, 0, true, 5, 6};
  static constexpr files::Packed WK_GK_SASI_ZEI_KYU{"WK-GK-SASI-ZEI-KYU", 1696, 11};
  static constexpr files::Packed WK_GK_SASI_ZEI_GK{"WK-GK-SASI-ZEI-GK", 1702, 11};
  static constexpr files::Packed WK_F5_SZEI{"WK-F5-SZEI", 1708, 11, 0, true, 6, 6};
  static constexpr files::Packed WK_F5_KAISYU{"WK-F5-KAISYU", 1744, 11, 0, true, 6, 6};
  static constexpr files::Packed WK_F5_HENKAN{"WK-F5-HENKAN", 1780, 11, 0, true, 6, 6};
  static constexpr files::Packed WK_F5_KISO{"WK-F5-KISO", 1816, 11, 0, true, 6, 6};
  static constexpr files::Packed WK_F5_SENGYO{"WK-F5-SENGYO", 1852, 11, 0, true, 6, 6};
  // Entry 1 all classes, entries 2-7 classes 1-6.
  static constexpr files::Packed WK_F5_URI_TBL{"WK-F5-URI-TBL", 1888, 11, 0, true, 7 * 6, 6};
  static constexpr files::Packed WK_F5_ZEI_TBL{"WK-F5-ZEI-TBL", 2140, 11, 0, true, 7 * 6, 6};
  // Entry 1 the general formula, 2 one class of 75 % or more, 3-17 the pairs, 18 the chosen one.
  static constexpr files::Packed WK_F5_SIKI_TBL{"WK-F5-SIKI-TBL", 2392, 11, 0, true, 18 * 6, 6};
  // Appended table 3: "0" computed or nothing to deduct, "1" sales over the limit, "2" the period
  // does not hold the boundary day; the six amounts of each group in the order of compute_return.h.
  static constexpr files::Zoned WK_GENKAI_FLG{"WK-GENKAI-FLG", 3040, 1};
  static constexpr files::Packed WK_GENKAI_WK1{"WK-GENKAI-WK1", 3041, 11, 0, true, 6, 6};
  static constexpr files::Zoned WK_GENKAI_CNT{"WK-GENKAI-CNT", 3077, 2, 0, false, 2, 2};
  static constexpr files::Packed WK_GENKAI_WK2{"WK-GENKAI-WK2", 3081, 11, 0, true, 6, 6};

  // The return lines being prepared (lines 1-26, entry 27 zero); the store writes these.
  static constexpr files::Packed WK_SNK{"WK-SNK", 3117, 11, 0, true, 27, 6};
  static constexpr files::Zoned RSTX_SNK_KB{"RSTX-SNK-KB", 3279, 1};        // 1 通常, 2 修正
  static constexpr files::Zoned RSTX_KIKAN_KB{"RSTX-KIKAN-KB", 3280, 1};    // period class, for the return form
  static constexpr files::X RSTX_YOBI1{"RSTX-YOBI1", 3281, 2};
  // The chosen period in the company master's calendar form: the journal pass's dates, and the
  // return computation's WK-KIKAN-FROM and WK-KIKAN-TO.
  static constexpr files::Zoned RSTX_KIKAN_STYMD{"RSTX-KIKAN-STYMD", 3283, 8};
  static constexpr files::Zoned RSTX_KIKAN_ENYMD{"RSTX-KIKAN-ENYMD", 3291, 8};
  // National rates of the 5 %, 8 %, reduced 8 % and 10 % groups (4.00, 6.30, 6.24, 7.80) and
  // their tax-inclusion factors (100.00, or 105.00, 108.00, 108.00, 110.00 for tax-inclusive books).
  static constexpr files::Packed RSTX_KOKUZEIRITU{"RSTX-KOKUZEIRITU", 3299, 5, 2, true, 4, 3};
  static constexpr files::Packed RSTX_KANSANRITU{"RSTX-KANSANRITU", 3311, 5, 2, true, 4, 3};
  // The hub's message box: text, style (36 question), title.
  static constexpr files::X RSTX_MSG_TEXT{"RSTX-MSG-TEXT", 3323, 256};
  static constexpr files::Bin16 RSTX_MSG_STYLE{"RSTX-MSG-STYLE", 3579};
  static constexpr files::X RSTX_MSG_TITLE{"RSTX-MSG-TITLE", 3581, 60};
  // The company's particulars, copied when the hub opens.
  static constexpr files::X RSTX_JM_NAME{"RSTX-JM-NAME", 3641, 40};
  static constexpr files::X RSTX_JM_DNAM{"RSTX-JM-DNAM", 3681, 36};
  static constexpr files::X RSTX_JM_ADR1{"RSTX-JM-ADR1", 3717, 40};
  static constexpr files::X RSTX_JM_ADR2{"RSTX-JM-ADR2", 3757, 40};
  static constexpr files::X RSTX_JM_NENGOUNM{"RSTX-JM-NENGOUNM", 3797, 4};  // the company's own era
  static constexpr files::X RSTX_YOBI2{"RSTX-YOBI2", 3801, 4};
  static constexpr files::Zoned RSTX_REKIKBN{"RSTX-REKIKBN", 3805, 1};      // 1 era years, 2 western
  static constexpr files::X RSTX_YOBI3{"RSTX-YOBI3", 3806, 5};
  // Business class before and after the rule change (JM-SYGS, JM-SYGS2), accounting method.
  static constexpr files::Zoned RSTX_SYGS{"RSTX-SYGS", 3811, 1};
  static constexpr files::Zoned RSTX_SYGS2{"RSTX-SYGS2", 3812, 1};
  static constexpr files::Zoned RSTX_KEIRIHOUSIKI{"RSTX-KEIRIHOUSIKI", 3813, 1};   // 1 税抜, 2 税込 (WK-ZEIKOMI-KB)
  // Fiscal-year start and end as shown (era year in four digits).
  static constexpr files::Zoned RSTX_KISYU_DISP{"RSTX-KISYU-DISP", 3814, 8};
  static constexpr files::Zoned RSTX_KIMATU_DISP{"RSTX-KIMATU-DISP", 3822, 8};
  static constexpr files::X RSTX_YOBI4{"RSTX-YOBI4", 3830, 8};
  // The era offset of the last date the period choice converted (the end's), WK-GENGO-SA.  The
  // return computation reads the period dates in western years by the calendar kind and the
  // company's own era instead (RSTX-REKIKBN, RSTX-JM-NENGOUNM).
  static constexpr files::Zoned RSTX_NENDIF{"RSTX-NENDIF", 3838, 4};
  static constexpr files::X RSTX_YOBI5{"RSTX-YOBI5", 3842, 6};
  static constexpr files::X RSTX_ST_NENGOU{"RSTX-ST-NENGOU", 3848, 4};
  static constexpr files::X RSTX_EN_NENGOU{"RSTX-EN-NENGOU", 3852, 4};
  // 1 when the period may hold figures of the newer rates (reduced 8 % and 10 %); the same byte
  // is the era indicator WK-GENGO-KB of the return computation.
  static constexpr files::Zoned RSTX_SINZEIRITU_SW{"RSTX-SINZEIRITU-SW", 3856, 1};
  static constexpr files::X RSTX_NENGOUNM{"RSTX-NENGOUNM", 3857, 4};          // the newest era
  // Fiscal-year start and end as the company master holds them.
  static constexpr files::Zoned RSTX_KISYU{"RSTX-KISYU", 3861, 8};
  static constexpr files::Zoned RSTX_KIMATU{"RSTX-KIMATU", 3869, 8};
  static constexpr files::X RSTX_KISYU_NENGOU{"RSTX-KISYU-NENGOU", 3877, 4};    // "平成" or "令和"
  static constexpr files::X RSTX_KIMATU_NENGOU{"RSTX-KIMATU-NENGOU", 3881, 4};
  static constexpr files::Zoned RSTX_ST_SINNENGOU_SW{"RSTX-ST-SINNENGOU-SW", 3885, 1};
  static constexpr files::Zoned RSTX_EN_SINNENGOU_SW{"RSTX-EN-SINNENGOU-SW", 3886, 1};
  // Form edition; the same byte is WK-SNK-NEW-KB of the return computation: 1 when the local tax
  // of the newer rates is taken on their net tax cut to hundreds (set before the computation).
  static constexpr files::Zoned RSTX_YOUSIKI_KB{"RSTX-YOUSIKI-KB", 3887, 1};

  static constexpr files::FieldInfo kFields[] = {
      RSTX_TXKEY,        RSTX_ST_KIKAN,      RSTX_EN_KIKAN,     RSTX_ST_KIKAN2,     RSTX_EN_KIKAN2,
      RSTX_SNK,          RSTX_UKBN3P,        RSTX_URIKZ3P,      RSTX_UHEN3P,        RSTX_UZEI3P,
      RSTX_URITU3P,      RSTX_KZURI3P,       RSTX_MZEIURI3P,    RSTX_HKZURI3P,      RSTX_UKBN4P,
      RSTX_URIKZ4P,      RSTX_UHEN4P,        RSTX_UZEI4P,       RSTX_URITU4P,       RSTX_KZURI4P,
      RSTX_MZEIURI4P,    RSTX_HKZURI4P,      RSTX_UKBN5P,       RSTX_URIKZ5P,       RSTX_UHEN5P,
      RSTX_UZEI5P,       RSTX_URITU5P,       RSTX_KZURI5P,      RSTX_MZEIURI5P,     RSTX_HKZURI5P,
      RSTX_UKBN6P,       RSTX_URIKZ6P,       RSTX_UHEN6P,       RSTX_UZEI6P,        RSTX_URITU6P,
      RSTX_KZURI6P,      RSTX_MZEIURI6P,     RSTX_HKZURI6P,     RSTX_KBN,           RSTX_SCD,
      RSTX_SZEIR,        RSTX_SHIKZ,         RSTX_SHIH,         RSTX_SHEN,          RSTX_SHI_YOBI,
      RSTX_KASIDAORE3P,  RSTX_KAISYU3P,      RSTX_KASIDAORE4P,  RSTX_KAISYU4P,      RSTX_KASIDAORE5P,
      RSTX_KAISYU5P,     RSTX_KASIDAORE6P,   RSTX_KAISYU6P,
      WK_URIGK_4P,       WK_FUHYO_YOBI1,     WK_URIGK_5P,       WK_URIGK_6P,        WK_TAIKA,
      WK_URIGK_3P,       WK_FUHYO_YOBI2,     WK_KZHJ,           WK_ZEIGK_4P,        WK_FUHYO_YOBI3,
      WK_ZEIGK_5P,       WK_ZEIGK_6P,        WK_ZEIGK_3P,       WK_FUHYO_YOBI4,     WK_SZEI,
      WK_KAISYU_ZEI,     WK_KOJO_SIIRE,      WK_HENKAN_ZEI,     WK_KASI_ZEI,        WK_KOJO_KEI,
      WK_KANPU_ZEI,      WK_SASI_ZEI,        WK_GK_SASI_ZEI_KYU, WK_GK_SASI_ZEI_GK, WK_F5_SZEI,
      WK_F5_KAISYU,      WK_F5_HENKAN,       WK_F5_KISO,        WK_F5_SENGYO,       WK_F5_URI_TBL,
      WK_F5_ZEI_TBL,     WK_F5_SIKI_TBL,     WK_GENKAI_FLG,     WK_GENKAI_WK1,      WK_GENKAI_CNT,
      WK_GENKAI_WK2,     WK_SNK,
      RSTX_SNK_KB,       RSTX_KIKAN_KB,      RSTX_YOBI1,        RSTX_KIKAN_STYMD,   RSTX_KIKAN_ENYMD,
      RSTX_KOKUZEIRITU,  RSTX_KANSANRITU,    RSTX_MSG_TEXT,     RSTX_MSG_STYLE,     RSTX_MSG_TITLE,
      RSTX_JM_NAME,      RSTX_JM_DNAM,       RSTX_JM_ADR1,      RSTX_JM_ADR2,       RSTX_JM_NENGOUNM,
      RSTX_YOBI2,        RSTX_REKIKBN,       RSTX_YOBI3,        RSTX_SYGS,          RSTX_SYGS2,
      RSTX_KEIRIHOUSIKI, RSTX_KISYU_DISP,    RSTX_KIMATU_DISP,  RSTX_YOBI4,         RSTX_NENDIF,
      RSTX_YOBI5,        RSTX_ST_NENGOU,     RSTX_EN_NENGOU,    RSTX_SINZEIRITU_SW, RSTX_NENGOUNM,
      RSTX_KISYU,        RSTX_KIMATU,        RSTX_KISYU_NENGOU, RSTX_KIMATU_NENGOU, RSTX_ST_SINNENGOU_SW,
      RSTX_EN_SINNENGOU_SW, RSTX_YOUSIKI_KB};
};
static_assert(records::fits<HRB580_WORK_COMMON_AREA>());

}  // namespace hrb
