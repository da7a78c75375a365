// Company master record (file id "DJM", D<n>JM.DAT): 1024 bytes, one record with the key "1".
// The company's particulars, its fiscal calendar, consumption-tax settings, business type,
// departments, switches, and the counters and dates of its use.
//
// Digit fields are unsigned zoned digits except JM-NENDIF, which carries its sign in the zone of
// its last byte (hex 4 zero and positive, hex 5 negative).  Dates are YYYYMMDD; the fiscal dates
// (JM-KYMD, JM-SYMD) hold the year in the company's own calendar (the era year when JM-RKBN is 1,
// the western year when it is 2); JM-STDT, JM-HZDT and JM-SYGSDT always hold western years.
#pragma once

#include "common/records/layout_support.h"

namespace hrb {

struct DJM : files::Layout<DJM, 1024> {
  static constexpr std::string_view kId = "DJM";

  static constexpr files::Zoned JM_KEY{"JM-KEY", 0, 1};            // record key, always "1"
  static constexpr files::X JM_VRNO{"JM-VRNO", 1, 4};              // version number text
  static constexpr files::Zoned JM_JCOD{"JM-JCOD", 5, 6};          // company code; 0 = not set up
  // Company kind: 1 general accounting, 2 association-style accounting (ケヤキ会会計); 0 not set.
  static constexpr files::Zoned JM_JKBN{"JM-JKBN", 11, 1};
  static constexpr files::X JM_NAME{"JM-NAME", 12, 40};            // company name
  static constexpr files::X JM_RNAM{"JM-RNAM", 52, 20};            // short name
  static constexpr files::X JM_KNAM{"JM-KNAM", 72, 20};            // kana reading of the name
  static constexpr files::X JM_DNAM{"JM-DNAM", 92, 36};            // representative
  static constexpr files::X JM_KANSA{"JM-KANSA", 128, 36};         // auditor
  static constexpr files::X JM_ADR1{"JM-ADR1", 164, 40};           // address, first line
  static constexpr files::X JM_ADR2{"JM-ADR2", 204, 40};           // address, second line
  // Calendar kind: 1 Japanese era calendar (和暦), 2 western calendar (西暦).
  static constexpr files::Zoned JM_RKBN{"JM-RKBN", 244, 1};
  static constexpr files::Zoned JM_KYMD{"JM-KYMD", 245, 8};        // fiscal-year start date
  // Closing dates of the 20 periods, each the inclusive last day of its period, never
  // decreasing.  1-12 the periods of the year; 13 the year end (a copy of 12 when the year has
  // no thirteenth period); 14 the closing-adjustment period, the year and month of 13 with day
  // 99 (the only entry with day 99); 15-20 the six periods after the year end.
  static constexpr files::Zoned JM_SYMD{"JM-SYMD", 253, 8, 0, false, 20, 8};
  // Consumption-tax method: 1 exempt (免税), 2 standard (本則), 3 simplified (簡易); 0 not chosen.
  static constexpr files::Zoned JM_KZKB{"JM-KZKB", 413, 1};
  // Business class of simplified taxation before the rule change: 1 to 6; 0 none.
  static constexpr files::Zoned JM_SYGS{"JM-SYGS", 414, 1};
  // Entry method: 1 amounts including tax (税込入力), 2 excluding tax (税抜入力); 0 none.
  static constexpr files::Zoned JM_SNKB{"JM-SNKB", 415, 1};
  // Rounding of tax fractions: 1 down, 2 up, 3 half up; 0 none.
  static constexpr files::Zoned JM_HASU{"JM-HASU", 416, 1};
  static constexpr files::Zoned JM_SWNO{"JM-SWNO", 417, 5};        // last slip number used
  static constexpr files::Zoned JM_STDT{"JM-STDT", 422, 8};        // last chosen (western)
  static constexpr files::Zoned JM_HZDT{"JM-HZDT", 430, 8};        // last saved (western); 0 never
  // Save state: 1 saved and unchanged since, 0 changed since the last save or never saved.
  static constexpr files::Zoned JM_HZKB{"JM-HZKB", 438, 1};
  static constexpr files::X JM_PSWD{"JM-PSWD", 439, 8};            // password; blanks = none
  static constexpr files::Zoned JM_HJKB{"JM-HJKB", 447, 1};        // sub-account kind
  static constexpr files::X JM_NENGOUNM{"JM-NENGOUNM", 448, 4};    // era name, two full-width characters
  // Era offset: western year = era year + JM-NENDIF.  Signed.
  static constexpr files::Zoned JM_NENDIF{"JM-NENDIF", 452, 4, 0, true};
  static constexpr files::Zoned JM_KESSANKI{"JM-KESSANKI", 456, 2};  // fiscal period number (第 n 期)
  // Business type: 1 一般, 2 建設業, 3 不動産賃貸業, 4 農業.
  static constexpr files::Zoned JM_BUSINESS_TYPE{"JM-BUSINESS-TYPE", 458, 1};
  // Departments, entry i at 459 + 14(i - 1), filled from entry 1 without gaps: code (0 = entry
  // unused; the company keeps departments when one code is above 0) and name.
  static constexpr files::Zoned JM_BUMONCD{"JM-BUMONCD", 459, 2, 0, false, 9, 14};
  static constexpr files::X JM_BUMONNM{"JM-BUMONNM", 461, 12, 9, 14};
  // Legal form: 1 corporation (法人), 2 individual (個人); 0 not set.
  static constexpr files::Zoned JM_HOUJINKBN{"JM-HOUJINKBN", 585, 1};
  // Depreciation method of fixed assets: 0 declining balance (定率), 1 straight line (定額).
  static constexpr files::Zoned JM_SYOKYAKUKB{"JM-SYOKYAKUKB", 586, 1};
  static constexpr files::Zoned JM_USIKBN{"JM-USIKBN", 587, 1};    // dairy cattle kept: 1 yes
  // Bookkeeping method: 1 tax-exclusive (税抜記帳), 2 tax-inclusive (税込記帳); 0 none.
  static constexpr files::Zoned JM_KEIRIKB{"JM-KEIRIKB", 588, 1};
  // Tax entry class: 1 normal entry (通常入力), 2 entry with intervention (入力介入有り); 0 none.
  static constexpr files::Zoned JM_KAINYUKB{"JM-KAINYUKB", 589, 1};
  // 1: created by branch consolidation in the 合算 mode.
  static constexpr files::Zoned JM_GASSANKB{"JM-GASSANKB", 590, 1};
  // Ledger display: 0 normal, 1 諸口 display in the general ledger.
  static constexpr files::Zoned JM_MTDSPKBN{"JM-MTDSPKBN", 591, 1};
  static constexpr files::Zoned JM_KLINKKB{"JM-KLINKKB", 592, 1};  // accounting link used: 1 yes
  // Storing of one-to-many transfers: "1" the counter account becomes 諸口, "0" the n side is
  // split, a blank not chosen.  A character, not a digit.
  static constexpr files::X JM_BUNRIKB{"JM-BUNRIKB", 593, 1};
  // Standard consumption-tax rate the books follow, in per cent: 08 or 10; 00 not set.
  static constexpr files::Zoned JM_ZEIRITU{"JM-ZEIRITU", 594, 2};
  // Business class of simplified taxation after the rule change: 1 to 6; 0 or a blank none.
  static constexpr files::Zoned JM_SYGS2{"JM-SYGS2", 596, 1};
  // Date of the rule change (western) from which JM-SYGS2 applies; zeros or blanks not set.
  static constexpr files::Zoned JM_SYGSDT{"JM-SYGSDT", 597, 8};
  // The company's origin, by which a data set is known as the company's own: written by its first
  // save (the date of that save, the company's file number, 8 digits of its particulars),
  // carried by every set it saves and kept as long as the company goes on as itself (restored over
  // it or into another installation, consolidated into a new company, carried into its next year);
  // blanks until that save, and in a company registered from a set apart from the registered
  // company the set matches, which is a company of its own (store/companies/origin.h).
  static constexpr files::X JM_ORIGIN{"JM-ORIGIN", 605, 20};

  // Parts of the closing dates, element i of each at 253 + 8(i - 1).
  static constexpr files::Zoned JM_SYYYY{"JM-SYYYY", 253, 4, 0, false, 20, 8};
  static constexpr files::Zoned JM_SMM{"JM-SMM", 257, 2, 0, false, 20, 8};
  static constexpr files::Zoned JM_SDD{"JM-SDD", 259, 2, 0, false, 20, 8};
  // One department entry (code and name).
  static constexpr files::X JM_BUMON{"JM-BUMON", 459, 14, 9, 14};

  static constexpr files::FieldInfo kFields[] = {
      JM_KEY,      JM_VRNO,       JM_JCOD,      JM_JKBN,      JM_NAME,        JM_RNAM,
      JM_KNAM,     JM_DNAM,       JM_KANSA,     JM_ADR1,      JM_ADR2,        JM_RKBN,
      JM_KYMD,     JM_SYMD,       JM_KZKB,      JM_SYGS,      JM_SNKB,        JM_HASU,
      JM_SWNO,     JM_STDT,       JM_HZDT,      JM_HZKB,      JM_PSWD,        JM_HJKB,
      JM_NENGOUNM, JM_NENDIF,     JM_KESSANKI,  JM_BUSINESS_TYPE, JM_BUMONCD,  JM_BUMONNM,
      JM_HOUJINKBN, JM_SYOKYAKUKB, JM_USIKBN,   JM_KEIRIKB,   JM_KAINYUKB,    JM_GASSANKB,
      JM_MTDSPKBN, JM_KLINKKB,    JM_BUNRIKB,   JM_ZEIRITU,   JM_SYGS2,       JM_SYGSDT,
      JM_ORIGIN};
  static constexpr files::FieldInfo kGroups[] = {JM_SYYYY, JM_SMM, JM_SDD, JM_BUMON};
  static constexpr files::FieldInfo kFiller[] = {records::filler(625, 399)};  // reserved; blanks

  static const files::FileDecl& decl();
};
static_assert(records::fits<DJM>());

}  // namespace hrb
