// Fixed-asset master record (file id "DKS", D<n>KS.DAT): 190 bytes, key KS-KEY (bytes 0-6, the
// asset account code followed by the asset number).  One record per fixed asset of the company:
// what it is, how it is depreciated, its amounts at the previous year end, the depreciation of
// the current year and its disposal.
//
// Digits are unsigned zoned digits; amounts are signed packed decimals of 11 digits in 6 bytes,
// whole yen.  The older 170-byte generation of this file is the layout DKS170.
#pragma once

#include "common/records/layout_support.h"

namespace hrb {

struct DKS : files::Layout<DKS, 190> {
  static constexpr std::string_view kId = "DKS";

  // Asset account code: the asset's entry in the fixed-asset table (DKT).  Key part 1.
  static constexpr files::Zoned KS_CODE{"KS-CODE", 0, 3};
  // Asset number within the account code, 0001 to 9999.  Key part 2.
  static constexpr files::Zoned KS_CODENO{"KS-CODENO", 3, 4};
  // Depreciation method: 0 定率法 (declining balance), 1 定額法 (straight line), 2 任意償却.
  static constexpr files::Zoned KS_SYOKYAKUKB{"KS-SYOKYAKUKB", 7, 1};
  static constexpr files::X KS_KOUZOU{"KS-KOUZOU", 8, 30};         // structure (構造)
  static constexpr files::X KS_SAIMOKU{"KS-SAIMOKU", 38, 18};      // detail (細目)
  static constexpr files::Zoned KS_TAIYONEN{"KS-TAIYONEN", 56, 3};  // useful life in years
  // Depreciation rate x 1000 in one of two forms: below 1000 three zoned digits ("250" for
  // 0.250), 1000 and above a 3-byte packed number (01 00 0C for 1.000).  Declared here in its
  // zoned form (what a rate of 0 is stored as); read and write it with syorit() / set_syorit().
  static constexpr files::Zoned KS_SYORIT{"KS-SYORIT", 59, 3};
  // Acquisition date as entered: an era date 00YYMMDD with the era letter in KS-NENGOKB, or a
  // western date YYYYMMDD.
  static constexpr files::Zoned KS_SYUTOKUBI{"KS-SYUTOKUBI", 62, 8};
  static constexpr files::Packed KS_SYUTOKUGK{"KS-SYUTOKUGK", 70, 11};    // acquisition value
  // Accumulated depreciation up to the previous year end.
  static constexpr files::Packed KS_SRUIKEIGK{"KS-SRUIKEIGK", 76, 11};
  static constexpr files::Packed KS_ZTYOBOGK{"KS-ZTYOBOGK", 82, 11};      // book value, previous year end
  // Undepreciated amount carried over from the previous year.
  static constexpr files::Packed KS_KURIKOSI{"KS-KURIKOSI", 88, 11};
  // Simplified (half-year) method: 0 not applied, 1 applied ("２分の１").
  static constexpr files::Zoned KS_KANBENKB{"KS-KANBENKB", 94, 1};
  static constexpr files::Zoned KS_SYOKIKAN{"KS-SYOKIKAN", 95, 2};       // depreciation months this year
  static constexpr files::Packed KS_FUTUUGK{"KS-FUTUUGK", 97, 11};       // ordinary depreciation
  static constexpr files::Packed KS_TOKUBEGK{"KS-TOKUBEGK", 103, 11};    // special depreciation
  // Legal basis of the special depreciation: article (条) and paragraph (項).
  static constexpr files::Zoned KS_TOKUBEJOU{"KS-TOKUBEJOU", 109, 2};
  static constexpr files::Zoned KS_TOKUBEKOU{"KS-TOKUBEKOU", 111, 2};
  static constexpr files::Packed KS_WARIMAGK{"KS-WARIMAGK", 113, 11};    // extra depreciation
  // Legal basis of the extra depreciation: article and paragraph.
  static constexpr files::Zoned KS_WARIMAJOU{"KS-WARIMAJOU", 119, 2};
  static constexpr files::Zoned KS_WARIMAKOU{"KS-WARIMAKOU", 121, 2};
  static constexpr files::Packed KS_TOUKIGK{"KS-TOUKIGK", 123, 11};      // depreciation this year
  static constexpr files::Packed KS_TTYOBOGK{"KS-TTYOBOGK", 129, 11};    // book value, this year end
  static constexpr files::Packed KS_JKURIGK{"KS-JKURIGK", 135, 11};      // carried to the next year
  // Disposal date, western YYYYMMDD; 0 = not disposed.
  static constexpr files::Zoned KS_JOKYOBI{"KS-JOKYOBI", 141, 8};
  static constexpr files::Packed KS_JOKYOGK{"KS-JOKYOGK", 149, 11};      // disposal amount
  // Disposal gain (positive) or loss (negative).
  static constexpr files::Packed KS_JOKYOSONEKI{"KS-JOKYOSONEKI", 155, 11};
  static constexpr files::Zoned KS_JIGYOWARI{"KS-JIGYOWARI", 161, 3};    // business-use ratio, per cent
  // Amount included in the expenses of the current year.
  static constexpr files::Packed KS_TKEIHIGK{"KS-TKEIHIGK", 164, 11};
  // 1 when the asset was acquired before April 2007 and its book value at the previous year end
  // is at most 5 % of its acquisition value; otherwise 0 (a blank, after conversion from the
  // older generation, reads as 0).
  static constexpr files::Zoned KS_KYU95KB{"KS-KYU95KB", 170, 1};
  // Era of KS-SYUTOKUBI: "R" 令和, "H" 平成, "S" 昭和, "T" 大正, "M" 明治; kWesternDate ("@",
  // hex 40) a western date.  Any other byte is read as a western date.
  static constexpr files::X KS_NENGOKB{"KS-NENGOKB", 171, 1};
  // Revised acquisition value x revised rate; declining balance only, zero for the other methods.
  static constexpr files::Packed KS_KAITEIKAGAK{"KS-KAITEIKAGAK", 172, 11};

  // The key: KS-CODE followed by KS-CODENO.
  static constexpr files::X KS_KEY{"KS-KEY", 0, 7};

  static constexpr char kWesternDate = '\x40';

  static constexpr files::FieldInfo kFields[] = {
      KS_CODE,     KS_CODENO,   KS_SYOKYAKUKB, KS_KOUZOU,    KS_SAIMOKU,   KS_TAIYONEN,  KS_SYORIT,
      KS_SYUTOKUBI, KS_SYUTOKUGK, KS_SRUIKEIGK, KS_ZTYOBOGK, KS_KURIKOSI,  KS_KANBENKB,  KS_SYOKIKAN,
      KS_FUTUUGK,  KS_TOKUBEGK, KS_TOKUBEJOU, KS_TOKUBEKOU, KS_WARIMAGK,  KS_WARIMAJOU, KS_WARIMAKOU,
      KS_TOUKIGK,  KS_TTYOBOGK, KS_JKURIGK,   KS_JOKYOBI,   KS_JOKYOGK,   KS_JOKYOSONEKI, KS_JIGYOWARI,
      KS_TKEIHIGK, KS_KYU95KB,  KS_NENGOKB,   KS_KAITEIKAGAK};
  static constexpr files::FieldInfo kGroups[] = {KS_KEY};
  // Reserved: no reader looks at these bytes.
  static constexpr files::FieldInfo kFiller[] = {records::filler(178, 12)};

  // KS-SYORIT as a rate with three decimals (0.250, 1.000).  The bytes are read as a packed
  // number first; above 10,000 (as three zoned digits or blanks always are) they are read as
  // three zoned digits instead.  The same bytes of the older layout DKS170 read alike.
  static Decimal syorit(const char* rec);
  static Decimal syorit(const Rec& r) { return syorit(r.data()); }
  // Stores rate x 1000, the fraction dropped: below 1000 as three zoned digits, 1000 and above
  // (and a negative rate, which three unsigned digits cannot hold) as a packed number.
  static void set_syorit(char* rec, Decimal rate);
  static void set_syorit(Rec& r, Decimal rate) { set_syorit(r.data(), rate); }

  static const files::FileDecl& decl();
};
static_assert(records::fits<DKS>());

}  // namespace hrb
