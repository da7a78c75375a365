// Company registration list record (file id "SLS", S0000LS.DAT): 158 bytes, one record per
// company file number.  Each company entry repeats the company-master fields that the company
// lists show, sort and filter by; a free entry (LS-DELKB 1) marks a file number without a
// company, and only LS-FLNO and LS-DELKB then carry meaning.
//
// Digits are unsigned zoned digits, dates YYYYMMDD (0 = no date).  Keys: the prime key LS-FLNO
// and seven alternate keys, each one or two fields followed by LS-FLNO, so all are unique.
#pragma once

#include "common/records/layout_support.h"

namespace hrb {

struct SLS : files::Layout<SLS, 158> {
  static constexpr std::string_view kId = "SLS";

  static constexpr files::X LS_YOBI1{"LS-YOBI1", 0, 1};           // spare
  static constexpr files::Zoned LS_FLNO{"LS-FLNO", 1, 4};         // company file number 0001-9999
  static constexpr files::Zoned LS_JCOD{"LS-JCOD", 5, 6};         // company code (JM-JCOD)
  static constexpr files::X LS_KNAM{"LS-KNAM", 11, 20};           // reading of the name (JM-KNAM)
  static constexpr files::Zoned LS_KSYMD{"LS-KSYMD", 31, 8};      // fiscal-year start (JM-KYMD)
  static constexpr files::Zoned LS_KMYMD{"LS-KMYMD", 39, 8};      // fiscal-year end (JM-SYMD entry 13)
  static constexpr files::Zoned LS_SAISYUBI{"LS-SAISYUBI", 47, 8};  // last chosen (JM-STDT)
  static constexpr files::Zoned LS_SWNO{"LS-SWNO", 55, 5};        // last slip number (JM-SWNO)
  // Saved mark (JM-HZKB): 0 changed since the last save, 1 saved.
  static constexpr files::Zoned LS_HZKB{"LS-HZKB", 60, 1};
  static constexpr files::Zoned LS_HZDT{"LS-HZDT", 61, 8};        // last save (JM-HZDT)
  // Short name (JM-RNAM): the name every company list shows under 事業所名.
  static constexpr files::X LS_RNAM{"LS-RNAM", 69, 20};
  static constexpr files::X LS_DNAM{"LS-DNAM", 89, 20};           // first 20 bytes of JM-DNAM
  // Accounting class (JM-JKBN): 1 general, 2 the association's style.
  static constexpr files::Zoned LS_JKBN{"LS-JKBN", 109, 1};
  static constexpr files::X LS_NAME{"LS-NAME", 110, 40};          // full company name (JM-NAME)
  // Combined-company mark (JM-GASSANKB): 1 made by branch consolidation ("合算").
  static constexpr files::Zoned LS_GSKB{"LS-GSKB", 150, 1};
  static constexpr files::X LS_YOBI2{"LS-YOBI2", 151, 5};         // spare
  // Password mark: 1 when the company master holds a non-blank password; the password itself is
  // never copied.
  static constexpr files::Zoned LS_PSKB{"LS-PSKB", 156, 1};
  // Deleted mark: 0 an existing company; 1 the file number is free.
  static constexpr files::Zoned LS_DELKB{"LS-DELKB", 157, 1};

  static constexpr files::FieldInfo kFields[] = {LS_YOBI1, LS_FLNO, LS_JCOD, LS_KNAM,  LS_KSYMD, LS_KMYMD,
                                                 LS_SAISYUBI, LS_SWNO, LS_HZKB, LS_HZDT, LS_RNAM, LS_DNAM,
                                                 LS_JKBN, LS_NAME, LS_GSKB, LS_YOBI2, LS_PSKB, LS_DELKB};

  // Keys, in this order: 0 LS-FLNO; 1 code; 2 reading; 3 fiscal-year start; 4 last chosen;
  // 5 last slip number; 6 saved mark and save date; 7 deleted mark - each followed by LS-FLNO.
  static const files::FileDecl& decl();
};
static_assert(records::fits<SLS>());

}  // namespace hrb
