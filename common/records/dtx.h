// Consumption-tax return record (file id "DTX", D<n>TX.DAT): 758 bytes, one record per return
// period and taxation method.  With its companions DTX2 (dtx2.h) and DTX3 (dtx3.h) under the same
// key it holds one consumption-tax return: the period, the 27 return-form amounts, the 5 % and
// 8 % sales of business classes 1-5 with their exempt and non-taxable sales, the supplementary
// notes, the purchase table and the bad debts at 5 % and 8 %.
//
// Key bytes 0-1: the period class (1 final return, 2 half-year, 3-6 quarters 1-4) and the
// taxation method ("1" simplified, "2" standard); both methods keep their records side by side.
// Amounts are signed packed decimals of 11 digits (6 bytes, C positive and zero, D negative); a
// deemed purchase ratio is a packed 5-digit number with one decimal (90.0 is 00 90 0C).
//
// A sales entry is 22 bytes: class digit (1-5 in simplified records, 0 in standard ones), sales,
// returns, the amount without tax and the deemed purchase ratio.  The amount without tax is
// written by the store and read back by nobody: the simplified store puts the class's taxable
// sales there (sales and returns each converted with the group's factor, then subtracted), the
// standard store entry 1's sales converted once.
#pragma once

#include "common/records/layout_support.h"

namespace hrb {

struct DTX : files::Layout<DTX, 758> {
  static constexpr std::string_view kId = "DTX";
  static constexpr int kEntries = 5;
  static constexpr std::uint32_t kEntry = 22;

  static constexpr files::Zoned TX_KIKAN_KB{"TX-KIKAN-KB", 0, 1};            // period class 1-6
  static constexpr files::Zoned TX_KAZEI_HOSIKI{"TX-KAZEI-HOSIKI", 1, 1};    // 1 simplified, 2 standard
  // The period covered, YYYYMMDD as the hub shows it; the second pair always the same.
  static constexpr files::Zoned TX_ST_KIKAN{"TX-ST-KIKAN", 2, 8};
  static constexpr files::Zoned TX_EN_KIKAN{"TX-EN-KIKAN", 10, 8};
  static constexpr files::Zoned TX_ST_KIKAN2{"TX-ST-KIKAN2", 18, 8};
  static constexpr files::Zoned TX_EN_KIKAN2{"TX-EN-KIKAN2", 26, 8};
  // Return-form lines 1-26; entry 27 is zero in simplified records (standard: base-period sales).
  static constexpr files::Packed TX_SNK{"TX-SNK", 34, 11, 0, true, 27, 6};

  // 5 % sales of classes 1-5 (class 6 is in DTX2).
  static constexpr files::Zoned TX_UKBN3P{"TX-UKBN3P", 196, 1, 0, false, kEntries, kEntry};
  static constexpr files::Packed TX_URIKZ3P{"TX-URIKZ3P", 197, 11, 0, true, kEntries, kEntry};
  static constexpr files::Packed TX_UHEN3P{"TX-UHEN3P", 203, 11, 0, true, kEntries, kEntry};
  static constexpr files::Packed TX_UZEI3P{"TX-UZEI3P", 209, 11, 0, true, kEntries, kEntry};
  static constexpr files::Packed TX_MINASI3P{"TX-MINASI3P", 215, 5, 1, true, kEntries, kEntry};
  static constexpr files::Packed TX_MZEIURI3P{"TX-MZEIURI3P", 306, 11};   // exempt sales
  static constexpr files::Packed TX_HKZURI3P{"TX-HKZURI3P", 312, 11};     // non-taxable sales

  // 8 % sales of classes 1-5.
  static constexpr files::Zoned TX_UKBN4P{"TX-UKBN4P", 318, 1, 0, false, kEntries, kEntry};
  static constexpr files::Packed TX_URIKZ4P{"TX-URIKZ4P", 319, 11, 0, true, kEntries, kEntry};
  static constexpr files::Packed TX_UHEN4P{"TX-UHEN4P", 325, 11, 0, true, kEntries, kEntry};
  static constexpr files::Packed TX_UZEI4P{"TX-UZEI4P", 331, 11, 0, true, kEntries, kEntry};
  static constexpr files::Packed TX_MINASI4P{"TX-MINASI4P", 337, 5, 1, true, kEntries, kEntry};
  static constexpr files::Packed TX_MZEIURI4P{"TX-MZEIURI4P", 428, 11};
  static constexpr files::Packed TX_HKZURI4P{"TX-HKZURI4P", 434, 11};

  // Supplementary notes TX-KBN01 .. TX-KBN06: 0 no, 1 yes (割賦基準, 延払基準, 工事進行基準,
  // 現金主義会計, 規則22条１項, 特例計算 — the last in simplified records only).
  static constexpr files::Zoned TX_KBN{"TX-KBN", 440, 1, 0, false, 6, 1};

  // Purchases by rate group (standard records): code "01"-"04" in entries 1-4, "00" elsewhere
  // and in every entry of simplified records; the group's factor; taxable purchases, a second
  // amount always zero, returns.  Bytes 23-31 of an entry are not used.
  static constexpr int kPurchases = 9;
  static constexpr std::uint32_t kPurchase = 32;
  static constexpr files::Zoned TX_SCD{"TX-SCD", 446, 2, 0, false, kPurchases, kPurchase};
  static constexpr files::Packed TX_SZEIR{"TX-SZEIR", 448, 5, 1, true, kPurchases, kPurchase};
  static constexpr files::Packed TX_SHIKZ{"TX-SHIKZ", 451, 11, 0, true, kPurchases, kPurchase};
  static constexpr files::Packed TX_SHIH{"TX-SHIH", 457, 11, 0, true, kPurchases, kPurchase};
  static constexpr files::Packed TX_SHEN{"TX-SHEN", 463, 11, 0, true, kPurchases, kPurchase};

  // Bad debts of the period (当期貸倒) and collections of earlier ones (貸倒回収) at 5 % and 8 %.
  static constexpr files::Packed TX_KASIDAORE3P{"TX-KASIDAORE3P", 734, 11};
  static constexpr files::Packed TX_KAISYU3P{"TX-KAISYU3P", 740, 11};
  static constexpr files::Packed TX_KASIDAORE4P{"TX-KASIDAORE4P", 746, 11};
  static constexpr files::Packed TX_KAISYU4P{"TX-KAISYU4P", 752, 11};

  static constexpr files::X TX_KEY{"TX-KEY", 0, 2};

  static constexpr files::FieldInfo kFields[] = {
      TX_KIKAN_KB,  TX_KAZEI_HOSIKI, TX_ST_KIKAN,    TX_EN_KIKAN,  TX_ST_KIKAN2,   TX_EN_KIKAN2, TX_SNK,
      TX_UKBN3P,    TX_URIKZ3P,      TX_UHEN3P,      TX_UZEI3P,    TX_MINASI3P,    TX_MZEIURI3P, TX_HKZURI3P,
      TX_UKBN4P,    TX_URIKZ4P,      TX_UHEN4P,      TX_UZEI4P,    TX_MINASI4P,    TX_MZEIURI4P, TX_HKZURI4P,
      TX_KBN,       TX_SCD,          TX_SZEIR,       TX_SHIKZ,     TX_SHIH,        TX_SHEN,      TX_KASIDAORE3P,
      TX_KAISYU3P,  TX_KASIDAORE4P,  TX_KAISYU4P};
  static constexpr files::FieldInfo kGroups[] = {TX_KEY};
  static constexpr files::FieldInfo kFiller[] = {records::filler(469, 9, kPurchases, kPurchase)};

  static const files::FileDecl& decl();
};
static_assert(records::fits<DTX>());

}  // namespace hrb
