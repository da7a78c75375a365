// Dairy-cattle master record (file id "DGKS", D<n>GKS.DAT): 256 bytes.  One record per animal
// raised on the farm, and one settings record under the prime key "000000".
//
// Keys: prime key bytes 1-6 (birth number and sub-number); alternate key 1 bytes 7-10 (adult
// number, duplicates allowed: 0000 is "none"); alternate key 2 bytes 11-17 (asset code, class
// and serial, duplicates allowed: 000-0000 is "not transferred").
//
// Dates are the 8 digits typed, the year counted in the era whose letter is kept beside the
// date ("R" 令和, "H" 平成, "S" 昭和, "T" 大正, "M" 明治; "@" western), never converted; a reader
// shows any other letter beside a non-zero date as 西暦 (common::era_name gives exactly that).
// Digits are unsigned; amounts are signed packed decimals, whole yen.
#pragma once

#include "common/records/layout_support.h"

namespace hrb {

struct DGKS : files::Layout<DGKS, 256> {
  static constexpr std::string_view kId = "DGKS";

  static constexpr files::Zoned GKS_BCD{"GKS-BCD", 1, 4};        // birth number (生まれ番号)
  static constexpr files::Zoned GKS_BCDH{"GKS-BCDH", 5, 2};      // birth sub-number
  static constexpr files::Zoned GKS_ACD{"GKS-ACD", 7, 4};        // adult number (成牛番号); 0 none
  static constexpr files::Zoned GKS_SSCD{"GKS-SSCD", 11, 3};     // asset class of the asset code
  static constexpr files::Zoned GKS_SSCDH{"GKS-SSCDH", 14, 4};   // asset serial of the asset code
  static constexpr files::X GKS_NAME{"GKS-NAME", 18, 30};        // name or short name (名号・略称)
  static constexpr files::Zoned GKS_BIRDATE{"GKS-BIRDATE", 48, 8};  // birth or purchase date
  static constexpr files::X GKS_MTNAME{"GKS-MTNAME", 56, 12};    // dam's name or seller
  static constexpr files::Packed GKS_BIRGAK{"GKS-BIRGAK", 68, 11};    // (1) value at birth / price
  static constexpr files::Packed GKS_ZZANGAK{"GKS-ZZANGAK", 74, 11};  // (2) carried from last year
  static constexpr files::Packed GKS_FDMGAK{"GKS-FDMGAK", 80, 7};     // monthly feed and other costs
  static constexpr files::Zoned GKS_FDTUKI{"GKS-FDTUKI", 84, 2};      // months of those costs
  // Transfer into the fixed-asset register: date, amount (5).
  static constexpr files::Zoned GKS_SKKDATE{"GKS-SKKDATE", 86, 8};
  static constexpr files::Packed GKS_SKKGAK{"GKS-SKKGAK", 94, 11};
  // Carried to the next year: (1) + (2) + months x monthly costs - (5).
  static constexpr files::Packed GKS_KZANGAK{"GKS-KZANGAK", 100, 11};
  static constexpr files::Packed GKS_BIRGAKR{"GKS-BIRGAKR", 106, 11};  // value at birth, for reference
  // Year and month of acquisition or maturity: those of GKS-SKKDATE, 0 when not transferred.
  static constexpr files::Zoned GKS_SKKDATE2{"GKS-SKKDATE2", 112, 6};
  static constexpr files::Zoned GKS_SALEDATE{"GKS-SALEDATE", 118, 8};  // sale date; 0 not sold
  static constexpr files::X GKS_SALENAME{"GKS-SALENAME", 126, 12};     // buyer
  static constexpr files::Packed GKS_SKKZAN{"GKS-SKKZAN", 138, 11};    // unamortised balance at sale
  static constexpr files::Packed GKS_HIYOGAK{"GKS-HIYOGAK", 144, 11};  // costs of the sale (諸費用)
  static constexpr files::Packed GKS_SALEGAK{"GKS-SALEGAK", 150, 11};  // sale amount
  static constexpr files::Packed GKS_ATHGAK{"GKS-ATHGAK", 156, 11};    // mutual-aid compensation
  static constexpr files::Packed GKS_BSONEKI{"GKS-BSONEKI", 162, 11};  // gain or loss on the sale
  static constexpr files::Zoned GKS_STUKI{"GKS-STUKI", 168, 2};        // depreciation months this period
  static constexpr files::X GKS_MEMO1{"GKS-MEMO1", 170, 40};
  static constexpr files::X GKS_MEMO2{"GKS-MEMO2", 210, 40};
  static constexpr files::X GKS_BIRNENGOU{"GKS-BIRNENGOU", 250, 1};    // era letter of GKS-BIRDATE
  static constexpr files::X GKS_SKKNENGOU{"GKS-SKKNENGOU", 251, 1};    // of GKS-SKKDATE (and -DATE2)
  static constexpr files::X GKS_SALNENGOU{"GKS-SALNENGOU", 252, 1};    // of GKS-SALEDATE
  static constexpr files::Zoned GKS_FYFLG{"GKS-FYFLG", 255, 1};        // first-year flag, 0 or 1

  static constexpr files::FieldInfo kFields[] = {
      GKS_BCD,     GKS_BCDH,     GKS_ACD,      GKS_SSCD,    GKS_SSCDH,   GKS_NAME,     GKS_BIRDATE,
      GKS_MTNAME,  GKS_BIRGAK,   GKS_ZZANGAK,  GKS_FDMGAK,  GKS_FDTUKI,  GKS_SKKDATE,  GKS_SKKGAK,
      GKS_KZANGAK, GKS_BIRGAKR,  GKS_SKKDATE2, GKS_SALEDATE, GKS_SALENAME, GKS_SKKZAN, GKS_HIYOGAK,
      GKS_SALEGAK, GKS_ATHGAK,   GKS_BSONEKI,  GKS_STUKI,   GKS_MEMO1,   GKS_MEMO2,    GKS_BIRNENGOU,
      GKS_SKKNENGOU, GKS_SALNENGOU, GKS_FYFLG};

  // The keys as groups: the prime key, the adult number, the asset code.
  static constexpr files::X GKS_KEY{"GKS-KEY", 1, 6};
  static constexpr files::X GKS_ASSET_CODE{"GKS-ASSET-CODE", 11, 7};

  // The settings record, prime key "000000" and "00000000000" in the alternate keys.
  static constexpr files::Packed GKSZ_BIRGAK{"GKSZ-BIRGAK", 18, 11};    // standard value at birth
  static constexpr files::Packed GKSZ_FDMGAK{"GKSZ-FDMGAK", 24, 7};     // monthly feed cost, this year
  static constexpr files::Packed GKSZ_FDMGAKN{"GKSZ-FDMGAKN", 28, 7};   // monthly feed cost, next year
  static constexpr files::Zoned GKSZ_SSCD{"GKSZ-SSCD", 32, 3};          // asset class of dairy cattle
  static constexpr files::Zoned GKSZ_TNENSU{"GKSZ-TNENSU", 35, 3};      // their useful life in years

  static constexpr files::FieldInfo kGroups[] = {GKS_KEY, GKS_ASSET_CODE, GKSZ_BIRGAK, GKSZ_FDMGAK,
                                                 GKSZ_FDMGAKN, GKSZ_SSCD, GKSZ_TNENSU};
  // Byte 0 and bytes 253-254: a space, set by no field.
  static constexpr files::FieldInfo kFiller[] = {records::filler(0, 1), records::filler(253, 2)};

  static constexpr std::string_view kSettingsKey = "000000";

  // Each date with the field of its era letter.
  struct DatedField {
    files::Zoned date;
    files::X letter;
  };
  static constexpr DatedField kDates[] = {
      {GKS_BIRDATE, GKS_BIRNENGOU}, {GKS_SKKDATE, GKS_SKKNENGOU}, {GKS_SALEDATE, GKS_SALNENGOU}};

  // A new animal record: digits 0, amounts 0, texts and era letters blank, first-year flag 0.
  static Rec new_animal();
  // The settings record: its key and the alternate keys' zeros, every setting 0, the rest blank.
  static Rec new_settings();

  static const files::FileDecl& decl();
};
static_assert(records::fits<DGKS>());

}  // namespace hrb
