// What the consumption-tax return prints share: a date printed in the era it belongs to, a date
// counted in the older era's years for the forms that know no other, the return-kind text, the
// two mark boxes of a yes/no note, and one page printed as one print job of one record.
//
//   tax::PrintedDate d = tax::printed_date(310501, sj("平成"));   // d.era "令和", d.yymmdd 10501
//   tax::older_era_years(10501, sj("令和"))                        // 310501
//   tax::return_kind_text(1, 2)                                   // "確定修正" (CP932)
//   tax::put_note_marks(rec, MARK1, MARK2, flag);                 // "○" in the first when flag != 0
//   if (!tax::print_page(pr, "HRB580S1", "SCREEN", rec.view())) return;   // the layer told the user
//
// Dates are 8-digit 00YYMMDD: the era year in four digits, month and day.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/files/record.h"
#include "runtime/print/print_file.h"

namespace hrb::tax {

struct PrintedDate {
  std::string era;            // 4 bytes CP932
  std::int64_t yymmdd = 0;    // the last two digits of the era year, month, day
};

// The date as printed: a date held in 平成 years that lies on or after 1 May of 平成31 is a 令和
// date, its year counted from 令和1 (year - 30); any other date keeps its era and year.  Only the
// era year and month decide (the era changed on the first of a month).
PrintedDate printed_date(std::int64_t date8, std::string_view era);

// The date in 平成 years, for the older forms that print no era: a 令和 date's year + 30.
std::int64_t older_era_years(std::int64_t date8, std::string_view era);

// The return kind as the forms print it (8 bytes CP932): by the period class (1 the final
// return, 2-6 interim) and the return kind (2 amended): "確定修正", " 確 定  ", "中間修正",
// " 中 間  ".
std::string return_kind_text(int period_class, int return_kind);

// A note's two mark boxes (有, 無): "○" in the first when the note is set (any flag but 0), in
// the second otherwise; the other holds the full-width space.
void put_note_marks(char* record, const files::X& first, const files::X& second, std::int64_t flag);

// One page: the print file opened, the record written once, the file closed.  False when the
// destination failed at any step; the print layer has then told the user (its failure handler),
// and the caller prints nothing more.
bool print_page(print::PrintFile& pr, std::string_view form, std::string_view group, std::string_view record);

}  // namespace hrb::tax
