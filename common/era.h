// The era rule: western year = era year + offset.  The five eras are known by name and, beside
// 8-digit dates in records, by a letter; the management file (SCMS) keeps an editable era table
// from which the company and fixed-asset screens list era names.
//
//   common::era_offset('H')                    -> 1988
//   common::era_letter(sj("令和"))              -> 'R'   (anything else, 西暦 and blanks: '@')
//   common::era_name('S')                      -> sj("昭和"); any other letter sj("西暦")
//   common::era_of_date(20070401)->letter      -> 'H'   (by the eras' first days)
//   common::date_years('R')                    -> days::Years::era(2018); '@' western years
//   common::date_years_beside(*this, "GSAKUSEIBI", "GSAKNENGO")   // in the era GSAKNENGO names
//   common::date_years_beside(*this, "GI-SYUTOKUBI", "NENGOUNM", days::FourDigits::Western)
//   common::western_date(310401, 'H')          -> 20190401   (yyyy part + offset; not an era
//                                                             letter: the date unchanged)
//   common::calendar_year_text(5, 'R')         -> sj("令和 5");  (2024, '@') -> "2024"
//   common::calendar_date_text(50401, 'R')     -> sj("令和 5年 4月 1日");  (20240105, '@') -> sj("2024年 1月 5日")
//   if (auto t = common::read_era_table(ids)) for (auto& n : t->names()) combo.add_item(n);             // the non-empty entries
//   std::optional<int> off = t.offset(name);                  // looked up by the 4 name bytes
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/records/scms.h"
#include "runtime/decimal/day.h"
#include "runtime/files/got.h"
#include "runtime/files/status.h"
#include "runtime/form/program.h"

namespace hrb::common {

class FileIds;

// The letter of a date held in western years.
inline constexpr char kWesternLetter = '@';

struct Era {
  char letter;           // M T S H R
  const char* utf8;      // 明治 ...
  int offset;            // western year = era year + offset
  std::int32_t start;    // its first day, western yyyymmdd
};
// Oldest first: 明治 1867 (from 1868-01-25), 大正 1911 (1912-07-30), 昭和 1925 (1926-12-25),
// 平成 1988 (1989-01-08), 令和 2018 (2019-05-01).
const std::array<Era, 5>& eras();

// The era a western date yyyymmdd falls in: the latest whose first day is not after it; null
// for 0 and for a date before the first era.
const Era* era_of_date(std::int32_t western8);

// Offset of an era letter (M, T, S, H, R; upper case only); nullopt for any other byte.
std::optional<int> era_offset(char letter);
// Offset of an era name (CP932, trailing blanks ignored); nullopt for other names.
std::optional<int> era_offset(std::string_view cp932_name);
// The letter of an era name: the name's first 4 bytes are one of the five names and the rest of
// the field is blank; any other text (西暦, blanks, an unknown name) gives '@'.
char era_letter(std::string_view cp932_name_field);
// The era name (CP932, 4 bytes) of a letter; "西暦" for any byte that is no era letter.
std::string era_name(char letter);

// The letter of the era whose offset that is; '@' for any other offset (0, 1900 ...).
char era_letter_by_offset(int offset);

// A date's year part shown with its calendar, for dates of both calendars side by side: the era's
// name and the era year in two places, a leading zero as a space, for an era letter ("令和 5");
// the year in four digits for any other letter ("2024").  CP932.
std::string calendar_year_text(int year_part, char letter);
// A stored date (yyyymmdd, the year part an era year for an era letter) with its calendar:
// "令和 5年 4月 1日", "2024年 1月 5日" (16 bytes at most); the year and month of a yyyymm,
// "令和 5年10月", "2024年10月" (12 at most); as prints show them, "令和 5/ 4/ 1", "2024/ 1/ 5" (12 at
// most) and "令和 5/10", "2024/10".  Month and day in two places, a leading zero as a space.
std::string calendar_date_text(std::int64_t stored, char letter);
std::string calendar_month_text(std::int64_t yyyymm, char letter);
std::string calendar_slash_date(std::int64_t stored, char letter);
std::string calendar_slash_month(std::int64_t yyyymm, char letter);

// The years a date of an era letter counts in, as a date field checks it (days::names_a_day):
// the era's for an era letter, western years for any other letter.  A date typed beside an era
// is read one way everywhere, by the eras' first days (era_of_date): the day it names belongs to
// the era that holds that day.  So a date of the era counts in the era's own days (1/4/30 names
// no day of 令和, 32 no year of 平成: Years::within), a year of four digits no year of it; or,
// with FourDigits::Western, where its screen shows the day in the era that holds it
// (day_in_its_era: the asset card), any day of the era's figures, a year of four digits the
// western year, for the screen to show in its era.
days::Years date_years(char letter, days::FourDigits four = days::FourDigits::NoEraYear);
// A date field of a screen that counts in the era a control beside it names (its row says
// Date::era()): its years are those of the era named there each time its typing ends, western
// years for any other text (西暦, blanks).  A year of four digits typed beside an era is refused,
// or, where the screen shows the day it names in the era that holds it (day_in_its_era),
// FourDigits::Western, taken as the western year, so that the field's check and the screen's
// take of the date agree.
void date_years_beside(form::Program& p, std::string_view date, std::string_view era_name,
                       days::FourDigits four = days::FourDigits::NoEraYear);

// A processing date of a print's selection: a six-digit date ("99/99/99", declared
// Date::completed()) in western years of today's century.  processing_date() gives it the rule
// the run time completes and checks it by as its typing ends, every way it ends
// (Program::completes_date): the field keeps its six digits, a month and a day typed short
// ("5/10") take today's year, and one that names no day in that century (a day past its month,
// 29 February of a common year, a day typed alone) is refused with "日付が正しくありません。", its
// text kept.  00/00/00 is none.  A date the screen sets is checked by processing_day_named().
//   processing_day(510, 2, 20251206)      -> 250510
//   processing_day(5, 1, 20251206)        -> none
void processing_date(form::Program& p, std::string_view date);
std::optional<std::int64_t> processing_day(std::int64_t figure, int parts, std::int64_t today);
bool processing_day_named(std::int64_t yymmdd);

// The years of a list head's year typed in two digits (declared Date::year().company()) in the
// company's calendar: an era's own years for an era letter (date_years), else the western years
// of the century of the fiscal year's first day `first_w` (western yyyymmdd), two digits counted
// from that century as an era's from its offset, so that a year that was is the only check.
//   two_digit_years('H', 20190101)   -> 平成's own: 32 names no year
//   two_digit_years('@', 20240101)   -> 24 is 2024, 99 is 2099
days::Years two_digit_years(char letter, std::int64_t first_w);

// Western year of an era year.
inline int western_year(int era_year, int offset) { return era_year + offset; }
// An 8-digit date yyyymmdd whose year counts in the era of `letter`, in western years: the year
// part plus the era's offset, month and day unchanged.  A date of a letter that is no era
// letter, and the date 0 (none), come back unchanged.
std::int32_t western_date(std::int32_t date8, char letter);
std::int32_t western_date_by_offset(std::int32_t date8, int offset);
// A western 8-digit date in the years of an era of that offset (0 stays 0).
std::int32_t era_date(std::int32_t western8, int offset);

// A date typed beside an era's name (yyyymmdd, its year part in the years of the era of
// `letter`) as the day it names, in the era that holds that day: a year of four digits is the
// western year, any other the era's (days::western_of in date_years(letter, FourDigits::Western),
// the years such a date field is checked in), so that the day kept is the day typed, never an
// era year two thousand years on; a day outside the era's own days is shown in the era that holds
// it.  A date of a letter that is no era's stays in western years.  None for 0, for a date
// that names no day of the calendar and for one before the first era.
//   day_in_its_era(20241201, 'R')   -> {61201, 'R'}      (2024 is 令和6年)
//   day_in_its_era(10430, 'R')      -> {310430, 'H'}     (令和 began on 1 May 2019)
//   day_in_its_era(640108, 'S')     -> {10108, 'H'}
//   day_in_its_era(20180401, 'R')   -> {300401, 'H'}
struct EraDay {
  std::int32_t date = 0;   // the year part in the years of `letter`
  char letter = kWesternLetter;
};
std::optional<EraDay> day_in_its_era(std::int32_t date8, char letter);

// One entry of the management file's era table.
struct EraEntry {
  std::string code;      // 1 byte, a blank when not set
  std::string name;      // 4 bytes CP932; four blanks mark an empty entry
  int offset = 0;
  bool empty() const { return name == "    "; }
};

class EraTable {
 public:
  static constexpr int kEntries = 6;
  EraTable();                                 // six empty entries
  explicit EraTable(const SCMS::Rec& r);
  // Writes the entries back into the record (nothing else of it changes).
  void store(SCMS::Rec& r) const;

  const EraEntry& entry(int i) const;         // 1..6 (std::out_of_range otherwise)
  EraEntry& entry(int i);
  // Names of the non-empty entries in entry order (4 bytes each, CP932), for a pick list.
  std::vector<std::string> names() const;
  // The first entry among 1..last whose name equals the first 4 bytes of `name` (blank-padded);
  // 0 when none or when the name is blank.
  int find(std::string_view cp932_name, int last = kEntries) const;
  std::optional<int> offset(std::string_view cp932_name) const;
  // Adds an era when no entry among 1..last holds the name and the name is not blank, into the
  // first empty entry among 1..last.  Returns the entry written, 0 when nothing was added (known,
  // blank, or no empty entry).  The company information screen uses last = 6, company creation 5.
  int add(std::string_view cp932_name, int offset, int last = kEntries);

 private:
  std::array<EraEntry, kEntries> e_;
};

// The era table of the management file's record "1" (file id "SCMS", opened for input and closed
// again): read, or the status of the open or the read that failed (the table reached only when read).
files::Got<EraTable> read_era_table(FileIds& ids);

}  // namespace hrb::common
