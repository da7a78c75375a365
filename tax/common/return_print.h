// What the consumption-tax return prints share: a date printed in the era it belongs to, a date
// counted in the older era's years for the forms that know no other, the return-kind text, the
// two mark boxes of a yes/no note, and one page printed as one print job of one record.
//
//   tax::PrintedDate d = tax::printed_date(310501, sj("平成"));   // d.era "令和", d.yymmdd 10501
//   tax::older_era_years(10501, sj("令和"))                        // 310501
//   tax::return_kind_text(1, 2)                                   // "確定修正" (CP932)
//   tax::put_note_marks(rec, MARK1, MARK2, flag);                 // "○" in the first when flag != 0
//   if (!tax::print_page(pr, "HRB580S1", "SCREEN", rec.view())) return;   // the layer told the user
//   tax::print_sheets({{"HRB580S1", "SCREEN", s1.view()}, {"HRB580S2", "SCREEN", s2.view()}});
//   tax::put_amount(rec.data(), SLOT, v);                         // or '*'s when v needs more digits
//   tax::put_table_head(rec.data(), start, start_era, end, end_era, name);   // an appended table's head
//
// Dates are 8-digit 00YYMMDD: the era year in four digits, month and day.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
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

// A date as a work area holds it (8 digits, the era year in four) and the era it is held in.
struct HeldDate {
  std::int64_t date8 = 0;
  std::string_view era;
};

// The four dates of a return's heading, each printed in its own era: a final return's taxable
// period is the period of the return and its interim period stays blank; an interim return's
// taxable period is the fiscal year and the period of the return is its interim period.
struct ReturnDates {
  bool interim = false;
  PrintedDate taxable_start, taxable_end, interim_start, interim_end;
};
ReturnDates return_dates(bool interim, HeldDate start, HeldDate end, HeldDate fiscal_start, HeldDate fiscal_end);

// A printed date on the older forms, which print 平成 years only: YYMMDD with a 令和 year + 30.
std::int64_t older_yymmdd(const PrintedDate& d);

// The heading of a return's sheet: the return kind, the particulars, the period's eras (the
// interim boxes carry them on a final return too) and the four dates.
struct ReturnHeader {
  std::string kind;
  std::string_view adr1, adr2, name, dnam;
  std::string_view start_era, end_era;
  ReturnDates dates;
};
// Into a sheet whose layout L names them KIND, ADR1, ADR2, NAME, DNAM, the eras KI_ST_NENGO,
// TY_ST_NENGO, KI_EN_NENGO, TY_EN_NENGO and the dates KI_ST, TY_ST, KI_EN, TY_EN.
template <class L, class Rec>
void put_header(Rec& r, const ReturnHeader& h) {
  r.set(L::KIND, h.kind);
  r.set(L::ADR1, h.adr1);
  r.set(L::ADR2, h.adr2);
  r.set(L::NAME, h.name);
  r.set(L::DNAM, h.dnam);
  r.set(L::TY_ST_NENGO, h.start_era);
  r.set(L::TY_EN_NENGO, h.end_era);
  const ReturnDates& d = h.dates;
  r.set(L::KI_ST_NENGO, d.taxable_start.era);
  r.set(L::KI_ST, d.taxable_start.yymmdd);
  r.set(L::KI_EN_NENGO, d.taxable_end.era);
  r.set(L::KI_EN, d.taxable_end.yymmdd);
  if (d.interim) {
    r.set(L::TY_ST_NENGO, d.interim_start.era);
    r.set(L::TY_ST, d.interim_start.yymmdd);
    r.set(L::TY_EN_NENGO, d.interim_end.era);
    r.set(L::TY_EN, d.interim_end.yymmdd);
  }
}

// The return kind as the forms print it (8 bytes CP932): by the period class (1 the final
// return, 2-6 interim) and the return kind (2 amended): "確定修正", " 確 定  ", "中間修正",
// " 中 間  ".
std::string return_kind_text(int period_class, int return_kind);

// A note's two mark boxes (有, 無): "○" in the first when the note is set (any flag but 0), in
// the second otherwise; the other holds the full-width space.
void put_note_marks(char* record, const files::X& first, const files::X& second, std::int64_t flag);

// A signed or unsigned zoned field's value (an unsigned field takes the magnitude), or the
// overflow mark when the magnitude needs more digits than the field has, a negative figure's
// minus first in a signed field: never a figure cut to its low digits.
void put_amount(char* record, const files::Zoned& f, std::int64_t v);

// A figure of a field without a sign: its digits, or the overflow mark when it is negative (the
// form would show it as positive; the mark keeps its minus) or needs more digits than the field
// has.
void put_unsigned(char* record, const files::Zoned& f, std::int64_t v);

// The head of an appended table's page, its first 60 bytes: the period's start and end, each its
// era and YYMMDD (printed in the era it belongs to), and the name.
struct TableHead {
  static constexpr files::N ST_NENGO{"期間自元号", 0, 4};
  static constexpr files::Zoned ST{"期間自", 4, 6};
  static constexpr files::N EN_NENGO{"期間至元号", 10, 4};
  static constexpr files::Zoned EN{"期間至", 14, 6};
  static constexpr files::X NAME{"氏名又は名称", 20, 40};
};
void put_table_head(char* record, std::int64_t start8, std::string_view start_era, std::int64_t end8,
                    std::string_view end_era, std::string_view name);

// The columns of a business-class table of the appended tables (old-rate subtotal, 6.24 %,
// 7.8 %, total): how many of the six classes have a non-zero amount in each; a column prints for
// all its lines when more than one class has an amount in it or in the total, the total column
// when any column has more than one.
struct ClassColumns {
  std::array<int, 4> count{};
  bool printed(int column) const;
};
ClassColumns count_class_columns(const std::array<std::array<std::int64_t, 4>, 6>& class_amounts);

// A class's share of the whole as the appended tables print it, four characters, truncated:
// below 100 % the tens (a blank for 0), units, a point and the tenths (" 5.0", "33.3"); from 100 %
// the whole percent right-aligned ("100" with a blank before it); blanks for a zero share.  A
// negative share keeps its minus sign ("-5.0", " -12", "-100"); a share that four characters
// cannot show truthfully (10,000 % or more, -1,000 % or less) is the overflow mark "****" ("-***"
// for a negative share).
std::string share_text(std::int64_t part, std::int64_t whole);

// One page: the print file opened, the record written once, the file closed
// (common::print_record).  False when the destination failed at any step; the print layer has
// then told the user (its failure handler), and the caller prints nothing more.
bool print_page(print::PrintFile& pr, std::string_view form, std::string_view group, std::string_view record);

// A return's sheets printed as one document on "PRTFILE", a page each in order; a destination
// that fails ends the print (no later sheet).  False when a destination failed, at a page or at
// the document's close: the print layer has told the user.
struct Sheet {
  std::string_view form, group, record;
};
bool print_sheets(std::initializer_list<Sheet> sheets);

}  // namespace hrb::tax
