// Shared record HRB590-WORK-COMMON-AREA (3493 bytes): the consumption-tax return of one period
// under standard taxation while it is prepared.  The hub and its five sheets (the return form
// HRB590M2, the appended-table print HRB590F1, the notes HRB590M3, the interim payments
// HRB590T1 and the amended amounts HRB590T2) share its bytes, so the layout below is their
// contract.  In record order:
//
//   0-1275     the image of the period's master (DTX, DTX2, DTX3): key, period, the return lines
//              as stored, the sales tables of the four rate groups (entry 1 is the one the
//              computation reads), the note flags, the purchase table, the bad debts;
//   1276-2882  what the computation writes: appended table 1 (101 amounts), appended table 2
//              (127), the marginal-deduction table (77 bytes) and the return lines computed;
//   2883-3492  the control part the hub sets: return kind, period, rates and divisors, the
//              message box, the company's particulars, era names and form switches.
//
// Amounts are signed packed decimals of 11 digits in 6 bytes; rates and divisors packed 5 digits
// with 2 decimals.  A line of the appended tables is declared as one field of its columns: six
// columns B (5 %), C (8 %), X (old-rate subtotal), D (reduced 8 %), E (10 %), F (total), the
// columns named by enum Col below; lines 8 and 9 of table 1 add 13A, 13B, 13C (Col9), lines 13-15
// have B, C, X, DE, F (Col5); lines 2-7 of table 2 have W and F.
//
// The return sheets name some of these bytes otherwise; the aliases at the end of the struct
// give those names for the same bytes (the return form's RSTX-SNK01...27 are SNK-L here).
#pragma once

#include "common/records/layout_support.h"

namespace hrb {

struct HRB590_WORK_COMMON_AREA : files::Layout<HRB590_WORK_COMMON_AREA, 3493> {
  static constexpr std::string_view kId = "HRB590-WORK-COMMON-AREA";
  // The columns of a six-column line, as 1-based elements.
  enum Col : int { B = 1, C, X, D, E, F };
  enum Col9 : int { B9 = 1, C9, X9, A13, B13, C13, D9, E9, F9 };
  enum Col5 : int { B5 = 1, C5, X5, DE5, F5 };

  // ---- the master image: head
  static constexpr files::Zoned RSTX_KIKAN_KB{"RSTX-KIKAN-KB", 0, 1};
  static constexpr files::Zoned RSTX_KAZEI_KB{"RSTX-KAZEI-KB", 1, 1};
  static constexpr files::Zoned RSTX_KIKAN_FROM{"RSTX-KIKAN-FROM", 2, 8};   // as shown: era year
  static constexpr files::Zoned RSTX_KIKAN_TO{"RSTX-KIKAN-TO", 10, 8};
  static constexpr files::Zoned RSTX_DATE3{"RSTX-DATE3", 18, 8};
  static constexpr files::Zoned RSTX_DATE4{"RSTX-DATE4", 26, 8};
  // The return lines 1-26 as stored, entry 27 the base period's taxable sales (RSTX-KIJUN).
  static constexpr files::Packed RSTX_SNK{"RSTX-SNK", 34, 11, 0, true, 27, 6};

  // ---- sales tables: six entries of 29 bytes (28 in the 10 % group), then exempt and
  // non-taxable sales.  RSTX-UGOKEI holds spaces after a load and zero after a count.
  static constexpr int kSales = 6;
  static constexpr std::uint32_t kEntry = 29;
  static constexpr std::uint32_t kEntry6P = 28;
  static constexpr files::X RSTX_UKBN3P{"RSTX-UKBN3P", 196, 1, kSales, kEntry};
  static constexpr files::Packed RSTX_URIKZ3P{"RSTX-URIKZ3P", 197, 11, 0, true, kSales, kEntry};
  static constexpr files::Packed RSTX_UHEN3P{"RSTX-UHEN3P", 203, 11, 0, true, kSales, kEntry};
  static constexpr files::Packed RSTX_UZEI3P{"RSTX-UZEI3P", 209, 11, 0, true, kSales, kEntry};
  static constexpr files::Packed RSTX_UCNT3P{"RSTX-UCNT3P", 215, 5, 0, true, kSales, kEntry};
  static constexpr files::Packed RSTX_UGOKEI3P{"RSTX-UGOKEI3P", 218, 13, 0, true, kSales, kEntry};
  static constexpr files::Packed RSTX_MZEIURI3P{"RSTX-MZEIURI3P", 370, 11};
  static constexpr files::Packed RSTX_HKZURI3P{"RSTX-HKZURI3P", 376, 11};
  static constexpr files::X RSTX_UKBN4P{"RSTX-UKBN4P", 382, 1, kSales, kEntry};
  static constexpr files::Packed RSTX_URIKZ4P{"RSTX-URIKZ4P", 383, 11, 0, true, kSales, kEntry};
  static constexpr files::Packed RSTX_UHEN4P{"RSTX-UHEN4P", 389, 11, 0, true, kSales, kEntry};
  static constexpr files::Packed RSTX_UZEI4P{"RSTX-UZEI4P", 395, 11, 0, true, kSales, kEntry};
  static constexpr files::Packed RSTX_UCNT4P{"RSTX-UCNT4P", 401, 5, 0, true, kSales, kEntry};
  static constexpr files::Packed RSTX_UGOKEI4P{"RSTX-UGOKEI4P", 404, 13, 0, true, kSales, kEntry};
  static constexpr files::Packed RSTX_MZEIURI4P{"RSTX-MZEIURI4P", 556, 11};
  static constexpr files::Packed RSTX_HKZURI4P{"RSTX-HKZURI4P", 562, 11};
  static constexpr files::X RSTX_UKBN5P{"RSTX-UKBN5P", 568, 1, kSales, kEntry};
  static constexpr files::Packed RSTX_URIKZ5P{"RSTX-URIKZ5P", 569, 11, 0, true, kSales, kEntry};
  static constexpr files::Packed RSTX_UHEN5P{"RSTX-UHEN5P", 575, 11, 0, true, kSales, kEntry};
  static constexpr files::Packed RSTX_UZEI5P{"RSTX-UZEI5P", 581, 11, 0, true, kSales, kEntry};
  static constexpr files::Packed RSTX_UCNT5P{"RSTX-UCNT5P", 587, 5, 0, true, kSales, kEntry};
  static constexpr files::Packed RSTX_UGOKEI5P{"RSTX-UGOKEI5P", 590, 13, 0, true, kSales, kEntry};
  static constexpr files::Packed RSTX_MZEIURI5P{"RSTX-MZEIURI5P", 742, 11};
  static constexpr files::Packed RSTX_HKZURI5P{"RSTX-HKZURI5P", 748, 11};
  static constexpr files::X RSTX_UKBN6P{"RSTX-UKBN6P", 754, 1, kSales, kEntry6P};
  static constexpr files::Packed RSTX_URIKZ6P{"RSTX-URIKZ6P", 755, 11, 0, true, kSales, kEntry6P};
  static constexpr files::Packed RSTX_UHEN6P{"RSTX-UHEN6P", 761, 11, 0, true, kSales, kEntry6P};
  static constexpr files::Packed RSTX_UZEI6P{"RSTX-UZEI6P", 767, 11, 0, true, kSales, kEntry6P};
  static constexpr files::Packed RSTX_UCNT6P{"RSTX-UCNT6P", 773, 5, 0, true, kSales, kEntry6P};
  static constexpr files::Packed RSTX_UGOKEI6P{"RSTX-UGOKEI6P", 776, 11, 0, true, kSales, kEntry6P};
  static constexpr files::Packed RSTX_MZEIURI6P{"RSTX-MZEIURI6P", 922, 11};
  static constexpr files::Packed RSTX_HKZURI6P{"RSTX-HKZURI6P", 928, 11};

  // ---- the note flags RSTX-FUKI1 ... 6 (1 applies; the sixth only the journal's count sets).
  static constexpr files::Zoned RSTX_FUKI{"RSTX-FUKI", 934, 1, 0, false, 6, 1};

  // ---- the purchase table: entries 1-4 the rate groups 5 %, 8 %, reduced 8 %, 10 %.
  static constexpr int kPurchases = 9;
  static constexpr std::uint32_t kPurchase = 32;
  static constexpr files::Zoned RSTX_SCD{"RSTX-SCD", 940, 2, 0, false, kPurchases, kPurchase};
  static constexpr files::Packed RSTX_SZEIR{"RSTX-SZEIR", 942, 5, 2, true, kPurchases, kPurchase};
  static constexpr files::Packed RSTX_SHIKZ{"RSTX-SHIKZ", 945, 11, 0, true, kPurchases, kPurchase};
  static constexpr files::Packed RSTX_SHIH{"RSTX-SHIH", 951, 11, 0, true, kPurchases, kPurchase};
  static constexpr files::Packed RSTX_SHEN{"RSTX-SHEN", 957, 11, 0, true, kPurchases, kPurchase};
  static constexpr files::X RSTX_SFIL{"RSTX-SFIL", 963, 9, kPurchases, kPurchase};

  // ---- bad debts written off and collected again, by rate group.
  static constexpr files::Packed RSTX_KASIDAORE3P{"RSTX-KASIDAORE3P", 1228, 11};
  static constexpr files::Packed RSTX_KAISYU3P{"RSTX-KAISYU3P", 1234, 11};
  static constexpr files::Packed RSTX_KASIDAORE4P{"RSTX-KASIDAORE4P", 1240, 11};
  static constexpr files::Packed RSTX_KAISYU4P{"RSTX-KAISYU4P", 1246, 11};
  static constexpr files::Packed RSTX_KASIDAORE5P{"RSTX-KASIDAORE5P", 1252, 11};
  static constexpr files::Packed RSTX_KAISYU5P{"RSTX-KAISYU5P", 1258, 11};
  static constexpr files::Packed RSTX_KASIDAORE6P{"RSTX-KASIDAORE6P", 1264, 11};
  static constexpr files::Packed RSTX_KAISYU6P{"RSTX-KAISYU6P", 1270, 11};

  // ---- appended table 1 (1276-1881)
  static constexpr files::Packed FH1_HYOJUN_C{"FH1-HYOJUN-C", 1276, 11};
  static constexpr files::Packed FH1_WK02{"FH1-WK02", 1282, 11};
  static constexpr files::Packed FH1_HYOJUN_D{"FH1-HYOJUN-D", 1288, 11};
  static constexpr files::Packed FH1_HYOJUN_E{"FH1-HYOJUN-E", 1294, 11};
  static constexpr files::Packed FH1_WK05{"FH1-WK05", 1300, 11};
  static constexpr files::Packed FH1_L011{"FH1-L011", 1306, 11, 0, true, 6};
  static constexpr files::Packed FH1_HYOJUN_B{"FH1-HYOJUN-B", 1342, 11};
  static constexpr files::Packed FH1_WK07{"FH1-WK07", 1348, 11};
  static constexpr files::Packed FH1_WK08{"FH1-WK08", 1354, 11};
  static constexpr files::Packed FH1_WK09{"FH1-WK09", 1360, 11};
  static constexpr files::Packed FH1_WK10{"FH1-WK10", 1366, 11};
  static constexpr files::Packed FH1_L01{"FH1-L01", 1372, 11, 0, true, 6};
  static constexpr files::Packed FH1_HYOJUN_ZEI_C{"FH1-HYOJUN-ZEI-C", 1408, 11};
  static constexpr files::Packed FH1_WK12{"FH1-WK12", 1414, 11};
  static constexpr files::Packed FH1_HYOJUN_ZEI_D{"FH1-HYOJUN-ZEI-D", 1420, 11};
  static constexpr files::Packed FH1_HYOJUN_ZEI_E{"FH1-HYOJUN-ZEI-E", 1426, 11};
  static constexpr files::Packed FH1_WK15{"FH1-WK15", 1432, 11};
  static constexpr files::Packed FH1_HYOJUN_ZEI_B{"FH1-HYOJUN-ZEI-B", 1438, 11};
  static constexpr files::Packed FH1_WK17{"FH1-WK17", 1444, 11};
  static constexpr files::Packed FH1_WK18{"FH1-WK18", 1450, 11};
  static constexpr files::Packed FH1_WK19{"FH1-WK19", 1456, 11};
  static constexpr files::Packed FH1_WK20{"FH1-WK20", 1462, 11};
  static constexpr files::Packed FH1_L02{"FH1-L02", 1468, 11, 0, true, 6};
  static constexpr files::Packed FH1_L03{"FH1-L03", 1504, 11, 0, true, 6};
  static constexpr files::Packed FH1_L04{"FH1-L04", 1540, 11, 0, true, 6};
  static constexpr files::Packed FH1_L05{"FH1-L05", 1576, 11, 0, true, 6};
  static constexpr files::Packed FH1_L06{"FH1-L06", 1612, 11, 0, true, 6};
  static constexpr files::Packed FH1_L07{"FH1-L07", 1648, 11, 0, true, 6};
  static constexpr files::Packed FH1_L08{"FH1-L08", 1684, 11, 0, true, 9};   // Col9
  static constexpr files::Packed FH1_L09{"FH1-L09", 1738, 11, 0, true, 9};   // Col9
  static constexpr files::Packed FH1_L13{"FH1-L13", 1792, 11, 0, true, 5};   // Col5
  static constexpr files::Packed FH1_L14{"FH1-L14", 1822, 11, 0, true, 5};
  static constexpr files::Packed FH1_L15{"FH1-L15", 1852, 11, 0, true, 5};

  // ---- appended table 2 (1882-2643); line 23 is stored after line 26.
  static constexpr files::Packed FH2_L01{"FH2-L01", 1882, 11, 0, true, 6};
  static constexpr files::Packed FH2_L02{"FH2-L02", 1918, 11, 0, true, 2};   // W, F
  static constexpr files::Packed FH2_L03{"FH2-L03", 1930, 11, 0, true, 2};
  static constexpr files::Packed FH2_L04{"FH2-L04", 1942, 11, 0, true, 2};
  static constexpr files::Packed FH2_L05{"FH2-L05", 1954, 11, 0, true, 2};
  static constexpr files::Packed FH2_L06{"FH2-L06", 1966, 11, 0, true, 2};
  static constexpr files::Packed FH2_L07{"FH2-L07", 1978, 11, 0, true, 2};
  // The taxable-sales ratio in per cent with four decimals (95.0000).
  static constexpr files::Packed FH2_L08{"FH2-L08", 1990, 11, 4, true};
  static constexpr files::Packed FH2_L09{"FH2-L09", 1996, 11, 0, true, 6};
  static constexpr files::Packed FH2_L10{"FH2-L10", 2032, 11, 0, true, 6};
  static constexpr files::Packed FH2_L11{"FH2-L11", 2068, 11, 0, true, 6};
  static constexpr files::Packed FH2_L12{"FH2-L12", 2104, 11, 0, true, 6};
  static constexpr files::Packed FH2_L13{"FH2-L13", 2140, 11, 0, true, 6};
  static constexpr files::Packed FH2_L14{"FH2-L14", 2176, 11, 0, true, 6};
  static constexpr files::Packed FH2_L15{"FH2-L15", 2212, 11, 0, true, 6};
  static constexpr files::Packed FH2_L16{"FH2-L16", 2248, 11, 0, true, 6};
  static constexpr files::Packed FH2_L17{"FH2-L17", 2284, 11, 0, true, 6};
  static constexpr files::Packed FH2_L18{"FH2-L18", 2320, 11, 0, true, 6};
  static constexpr files::Packed FH2_L19{"FH2-L19", 2356, 11, 0, true, 6};
  static constexpr files::Packed FH2_L20{"FH2-L20", 2392, 11, 0, true, 6};
  static constexpr files::Packed FH2_L21{"FH2-L21", 2428, 11, 0, true, 6};
  static constexpr files::Packed FH2_L22{"FH2-L22", 2464, 11, 0, true, 6};
  static constexpr files::Packed FH2_L24{"FH2-L24", 2500, 11, 0, true, 6};
  static constexpr files::Packed FH2_L25{"FH2-L25", 2536, 11, 0, true, 6};
  static constexpr files::Packed FH2_L26{"FH2-L26", 2572, 11, 0, true, 6};
  static constexpr files::Packed FH2_L23{"FH2-L23", 2608, 11, 0, true, 6};

  // ---- the marginal-deduction table (2644-2720): 0 computed or nothing to deduct, 1 sales at
  // or above the bound, 2 the period not covered; A1-A6, the two month counts, B1-B6.
  static constexpr files::Zoned FH3_KBN{"FH3-KBN", 2644, 1};
  static constexpr files::Packed FH3_A{"FH3-A", 2645, 11, 0, true, 6};
  static constexpr files::Zoned FH3_TUKI{"FH3-TUKI", 2681, 2, 0, false, 2};
  static constexpr files::Packed FH3_B{"FH3-B", 2685, 11, 0, true, 6};

  // ---- the return lines computed (lines 1-26, entry 27 SNK-KIJUN).
  static constexpr files::Packed SNK_L{"SNK-L", 2721, 11, 0, true, 27};

  // ---- the control part
  static constexpr files::Zoned CTL_SNK_KB{"CTL-SNK-KB", 2883, 1};       // 1 通常, 2 修正
  static constexpr files::Zoned CTL_KIKAN_KB{"CTL-KIKAN-KB", 2884, 1};   // period class
  static constexpr files::Zoned CTL_PRT_KB2{"CTL-PRT-KB2", 2885, 1};
  static constexpr files::X CTL_YOBI1{"CTL-YOBI1", 2886, 1};
  // The chosen period as the company master holds its dates (era or western years).
  static constexpr files::Zoned CTL_KIKAN_FROM{"CTL-KIKAN-FROM", 2887, 8};
  static constexpr files::Zoned CTL_KIKAN_TO{"CTL-KIKAN-TO", 2895, 8};
  // National rates 4.00, 6.30, 6.24, 7.80; divisors 100.00 each, or 105.00, 108.00, 108.00,
  // 110.00 for books kept with tax.
  static constexpr files::Packed CTL_RITU{"CTL-RITU", 2903, 5, 2, true, 4};
  static constexpr files::Packed CTL_KAKE{"CTL-KAKE", 2915, 5, 2, true, 4};
  static constexpr files::X CTL_MSG_TEXT{"CTL-MSG-TEXT", 2927, 256};
  static constexpr files::Bin16 CTL_MSG_STYLE{"CTL-MSG-STYLE", 3183};
  static constexpr files::X CTL_MSG_TITLE{"CTL-MSG-TITLE", 3185, 60};
  static constexpr files::X CTL_JNAME{"CTL-JNAME", 3245, 40};
  static constexpr files::X CTL_DAIHYO{"CTL-DAIHYO", 3285, 36};
  static constexpr files::X CTL_ADDRESS1{"CTL-ADDRESS1", 3321, 40};
  static constexpr files::X CTL_ADDRESS2{"CTL-ADDRESS2", 3361, 40};
  static constexpr files::Zoned CTL_ERA_DIF{"CTL-ERA-DIF", 3401, 4};     // the company's era offset
  static constexpr files::X CTL_GENGO{"CTL-GENGO", 3405, 4};
  static constexpr files::Zoned CTL_DATE_MODE{"CTL-DATE-MODE", 3409, 1};   // 1 era, 2 western
  static constexpr files::X CTL_YOBI2{"CTL-YOBI2", 3410, 5};
  static constexpr files::Zoned CTL_JM_FLAG{"CTL-JM-FLAG", 3415, 1};
  static constexpr files::Zoned CTL_KEIRI_KB{"CTL-KEIRI-KB", 3416, 1};   // 2 税込記帳, else 税抜記帳
  static constexpr files::Zoned CTL_NENDO_FROM{"CTL-NENDO-FROM", 3417, 8};
  static constexpr files::Zoned CTL_NENDO_TO{"CTL-NENDO-TO", 3425, 8};
  // Stored year minus the shown era year of the period's end.
  static constexpr files::Zoned CTL_NENDIF{"CTL-NENDIF", 3433, 4, 0, true};
  static constexpr files::X CTL_YOBI3{"CTL-YOBI3", 3437, 6};
  static constexpr files::X CTL_GENGO_FROM{"CTL-GENGO-FROM", 3443, 4};
  static constexpr files::X CTL_GENGO_TO{"CTL-GENGO-TO", 3447, 4};
  static constexpr files::Zoned CTL_NEWRATE_SW{"CTL-NEWRATE-SW", 3451, 1};
  static constexpr files::X CTL_NEWERA_NAME{"CTL-NEWERA-NAME", 3452, 4};
  // The period's taxable sales of the 500,000,000-yen test (F8, F9).
  static constexpr files::Zoned KZURI_DAKA{"KZURI-DAKA", 3456, 10};
  static constexpr files::Zoned CTL_DATE7{"CTL-DATE7", 3466, 8};
  static constexpr files::Zoned CTL_DATE8{"CTL-DATE8", 3474, 8};
  static constexpr files::X CTL_NENDO_GENGO_FROM{"CTL-NENDO-GENGO-FROM", 3482, 4};
  static constexpr files::X CTL_NENDO_GENGO_TO{"CTL-NENDO-GENGO-TO", 3486, 4};
  static constexpr files::Zoned CTL_ST_NEWERA{"CTL-ST-NEWERA", 3490, 1};
  static constexpr files::Zoned CTL_EN_NEWERA{"CTL-EN-NEWERA", 3491, 1};
  // 1: the newest forms (new rates, a period ending on or after 1 April 2020).
  static constexpr files::Zoned CTL_NEWFORM_SW{"CTL-NEWFORM-SW", 3492, 1};

  // ---- other names of the same bytes (not separate fields)
  static constexpr files::X RSTX_KEY{"RSTX-KEY", 0, 2};
  static constexpr files::Packed RSTX_KIJUN = RSTX_SNK.at(27);
  static constexpr files::Packed SNK_KIJUN = SNK_L.at(27);
  static constexpr files::Packed RSTX_TYUKAN = RSTX_SNK.at(10);
  static constexpr files::Packed RSTX_KIKAKUTE_13 = RSTX_SNK.at(13);
  static constexpr files::Packed RSTX_KIKAKUTE_14 = RSTX_SNK.at(14);
  static constexpr files::Packed RSTX_TYUKANJOUTO = RSTX_SNK.at(21);
  static constexpr files::Packed RSTX_KIKAKUTE_24 = RSTX_SNK.at(24);
  static constexpr files::Packed RSTX_KIKAKUTE_25 = RSTX_SNK.at(25);
  static constexpr files::Zoned RSTX_KBN = RSTX_FUKI;          // RSTX-KBN01 ... 05
  static constexpr files::Zoned RSTX_SNKKB = CTL_SNK_KB;
  static constexpr files::Packed RSTX_JOSU = CTL_KAKE;         // RSTX-JOSU3P ...
  static constexpr files::Zoned RSTX_KEIRI_KB = CTL_KEIRI_KB;
  static constexpr files::Zoned RSTX_FORM_KB = CTL_NEWRATE_SW;
  static constexpr files::X RSTX_NENGOU1 = CTL_NEWERA_NAME;
  static constexpr files::Zoned RSTX_KZURI_GOUKEI = KZURI_DAKA;
  static constexpr files::Zoned RSTX_FUHYO_SU = CTL_NEWFORM_SW;
  static constexpr files::Zoned RSTX_FUHYO3_KB = FH3_KBN;

  static constexpr files::FieldInfo kFields[] = {
      RSTX_KIKAN_KB,   RSTX_KAZEI_KB,   RSTX_KIKAN_FROM, RSTX_KIKAN_TO,   RSTX_DATE3,      RSTX_DATE4,
      RSTX_SNK,        RSTX_UKBN3P,     RSTX_URIKZ3P,    RSTX_UHEN3P,     RSTX_UZEI3P,     RSTX_UCNT3P,
      RSTX_UGOKEI3P,   RSTX_MZEIURI3P,  RSTX_HKZURI3P,   RSTX_UKBN4P,     RSTX_URIKZ4P,    RSTX_UHEN4P,
      RSTX_UZEI4P,     RSTX_UCNT4P,     RSTX_UGOKEI4P,   RSTX_MZEIURI4P,  RSTX_HKZURI4P,   RSTX_UKBN5P,
      RSTX_URIKZ5P,    RSTX_UHEN5P,     RSTX_UZEI5P,     RSTX_UCNT5P,     RSTX_UGOKEI5P,   RSTX_MZEIURI5P,
      RSTX_HKZURI5P,   RSTX_UKBN6P,     RSTX_URIKZ6P,    RSTX_UHEN6P,     RSTX_UZEI6P,     RSTX_UCNT6P,
      RSTX_UGOKEI6P,   RSTX_MZEIURI6P,  RSTX_HKZURI6P,   RSTX_FUKI,       RSTX_SCD,        RSTX_SZEIR,
      RSTX_SHIKZ,      RSTX_SHIH,       RSTX_SHEN,       RSTX_SFIL,       RSTX_KASIDAORE3P, RSTX_KAISYU3P,
      RSTX_KASIDAORE4P, RSTX_KAISYU4P,  RSTX_KASIDAORE5P, RSTX_KAISYU5P,  RSTX_KASIDAORE6P, RSTX_KAISYU6P,
      FH1_HYOJUN_C,    FH1_WK02,        FH1_HYOJUN_D,    FH1_HYOJUN_E,    FH1_WK05,        FH1_L011,
      FH1_HYOJUN_B,    FH1_WK07,        FH1_WK08,        FH1_WK09,        FH1_WK10,        FH1_L01,
      FH1_HYOJUN_ZEI_C, FH1_WK12,       FH1_HYOJUN_ZEI_D, FH1_HYOJUN_ZEI_E, FH1_WK15,      FH1_HYOJUN_ZEI_B,
      FH1_WK17,        FH1_WK18,        FH1_WK19,        FH1_WK20,        FH1_L02,         FH1_L03,
      FH1_L04,         FH1_L05,         FH1_L06,         FH1_L07,         FH1_L08,         FH1_L09,
      FH1_L13,         FH1_L14,         FH1_L15,
      FH2_L01,         FH2_L02,         FH2_L03,         FH2_L04,         FH2_L05,         FH2_L06,
      FH2_L07,         FH2_L08,         FH2_L09,         FH2_L10,         FH2_L11,         FH2_L12,
      FH2_L13,         FH2_L14,         FH2_L15,         FH2_L16,         FH2_L17,         FH2_L18,
      FH2_L19,         FH2_L20,         FH2_L21,         FH2_L22,         FH2_L24,         FH2_L25,
      FH2_L26,         FH2_L23,
      FH3_KBN,         FH3_A,           FH3_TUKI,        FH3_B,           SNK_L,
      CTL_SNK_KB,      CTL_KIKAN_KB,    CTL_PRT_KB2,     CTL_YOBI1,       CTL_KIKAN_FROM,  CTL_KIKAN_TO,
      CTL_RITU,        CTL_KAKE,        CTL_MSG_TEXT,    CTL_MSG_STYLE,   CTL_MSG_TITLE,   CTL_JNAME,
      CTL_DAIHYO,      CTL_ADDRESS1,    CTL_ADDRESS2,    CTL_ERA_DIF,     CTL_GENGO,       CTL_DATE_MODE,
      CTL_YOBI2,       CTL_JM_FLAG,     CTL_KEIRI_KB,    CTL_NENDO_FROM,  CTL_NENDO_TO,    CTL_NENDIF,
      CTL_YOBI3,       CTL_GENGO_FROM,  CTL_GENGO_TO,    CTL_NEWRATE_SW,  CTL_NEWERA_NAME, KZURI_DAKA,
      CTL_DATE7,       CTL_DATE8,       CTL_NENDO_GENGO_FROM, CTL_NENDO_GENGO_TO, CTL_ST_NEWERA, CTL_EN_NEWERA,
      CTL_NEWFORM_SW};
};
static_assert(records::fits<HRB590_WORK_COMMON_AREA>());

}  // namespace hrb
