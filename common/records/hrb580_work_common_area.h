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

  // The appended tables' computation keeps its figures here.
  static constexpr files::X RSTX_FUHYO_AREA{"RSTX-FUHYO-AREA", 1264, 1853};

  // The return lines being prepared (lines 1-26, entry 27 zero); the store writes these.
  static constexpr files::Packed WK_SNK{"WK-SNK", 3117, 11, 0, true, 27, 6};
  static constexpr files::Zoned RSTX_SNK_KB{"RSTX-SNK-KB", 3279, 1};        // 1 通常, 2 修正
  static constexpr files::Zoned RSTX_KIKAN_KB{"RSTX-KIKAN-KB", 3280, 1};    // period class, for the return form
  static constexpr files::X RSTX_YOBI1{"RSTX-YOBI1", 3281, 2};
  // The chosen period in the company master's calendar form: the journal pass's dates.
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
  static constexpr files::Zoned RSTX_KEIRIHOUSIKI{"RSTX-KEIRIHOUSIKI", 3813, 1};   // 1 税抜, 2 税込
  // Fiscal-year start and end as shown (era year in four digits).
  static constexpr files::Zoned RSTX_KISYU_DISP{"RSTX-KISYU-DISP", 3814, 8};
  static constexpr files::Zoned RSTX_KIMATU_DISP{"RSTX-KIMATU-DISP", 3822, 8};
  static constexpr files::X RSTX_YOBI4{"RSTX-YOBI4", 3830, 8};
  // The era offset of the last date the period choice converted (the end's).
  static constexpr files::Zoned RSTX_NENDIF{"RSTX-NENDIF", 3838, 4};
  static constexpr files::X RSTX_YOBI5{"RSTX-YOBI5", 3842, 6};
  static constexpr files::X RSTX_ST_NENGOU{"RSTX-ST-NENGOU", 3848, 4};
  static constexpr files::X RSTX_EN_NENGOU{"RSTX-EN-NENGOU", 3852, 4};
  // 1 when the period may hold figures of the newer rates (reduced 8 % and 10 %).
  static constexpr files::Zoned RSTX_SINZEIRITU_SW{"RSTX-SINZEIRITU-SW", 3856, 1};
  static constexpr files::X RSTX_NENGOUNM{"RSTX-NENGOUNM", 3857, 4};          // the newest era
  // Fiscal-year start and end as the company master holds them.
  static constexpr files::Zoned RSTX_KISYU{"RSTX-KISYU", 3861, 8};
  static constexpr files::Zoned RSTX_KIMATU{"RSTX-KIMATU", 3869, 8};
  static constexpr files::X RSTX_KISYU_NENGOU{"RSTX-KISYU-NENGOU", 3877, 4};    // "平成" or "令和"
  static constexpr files::X RSTX_KIMATU_NENGOU{"RSTX-KIMATU-NENGOU", 3881, 4};
  static constexpr files::Zoned RSTX_ST_SINNENGOU_SW{"RSTX-ST-SINNENGOU-SW", 3885, 1};
  static constexpr files::Zoned RSTX_EN_SINNENGOU_SW{"RSTX-EN-SINNENGOU-SW", 3886, 1};
  static constexpr files::Zoned RSTX_YOUSIKI_KB{"RSTX-YOUSIKI-KB", 3887, 1};   // form edition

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
      RSTX_KAISYU5P,     RSTX_KASIDAORE6P,   RSTX_KAISYU6P,     RSTX_FUHYO_AREA,    WK_SNK,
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
