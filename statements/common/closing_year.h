// Which year the statement data holds, decided here for every hub, page and print.  The new
// fiscal year carries a company's statement data as it was, so that the record "1" a hub finds
// after it is the closing year's.  A record names its year on its cover (年分: the era and the
// era's year, the same bytes in every layout); it is the closing year's, carried, while that is
// not the year of the company's fiscal year as a new cover names it.  The aggregation (科目集計)
// makes it this year's: it fills the lines from this year's books and puts this year on the
// cover (the year and the preparation date, as a new record's cover gets them); every part only
// the pages edit stays as carried, the user's figures to start from.
//
// So that a page still knows its figures are the closing year's after that, the first store
// over a carried record keeps a copy of the record as it stood then beside it in the same file:
// record "2", of the same layout (the new year's own record is "1").  A page's figures are the
// closing year's while every number it stores is the copy's, one of them not zero.  Before any
// store the carried record is itself the copy.  What is made this year's leaves the copy: a page
// visit that typed on the page (the same figure again too) or confirmed its figures as this
// year's, the lines a transfer wrote, the lines the aggregation made this year's (their numbers
// zero in the copy), so that what the user made this year's stays so through every later store
// and aggregation, whatever figure it holds.
//
// The statement's lines (statement_lines: both profit and losses and the balance sheet) are
// filled by several writers: the aggregation from the books, a page's transfer (the special
// deduction, the farm's raising costs), the profit-and-loss and balance-sheet pages themselves.
// Each line is this year's on its own, by the writer that made it so: a transfer makes the lines
// it wrote this year's, and a visit of a page that shows the lines makes this year's only those
// it typed (all of them when its figures were confirmed), never a line another page transfers
// into or one the visit left as it was.
//
// What the new year's statement and prints hold of it: the aggregation that makes the carried
// record this year's first blanks every line still the closing year's (the copy's figure, not
// made this year's), then fills the lines from this year's books; the prints print every page
// whose figures are still the closing year's blank, and say which.
//
//   const StatementYear fiscal = fiscal_year(company);
//   if (carried(rec, fiscal)) hub.message_box(carried_text(cover_year(rec), fiscal));
//   const ClosingYear y = closing_year(file, rec, fiscal);        // open for update, record "1" read
//   if (!y.statement.empty() && figures_as_closing(rec, y.statement, fields)) ...
#pragma once

#include <array>
#include <span>
#include <string>
#include <vector>

#include "common/records/djm.h"
#include "common/records/dka.h"
#include "common/records/dka160.h"
#include "common/records/dka170.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/record.h"
#include "statements/common/cover.h"

namespace hrb::statements {

// The cover's year and preparation date, at the same bytes in the three layouts.
struct CoverDates {
  files::X era;            // of the statement year, 4 bytes
  files::Zoned year;       // the era's year, 2 digits
  files::X prepared_era;   // of the preparation date
  files::Zoned prepared;   // the preparation date YYMMDD, an era year
};
inline constexpr CoverDates kCoverDates{DKA::KA_NENGOU, DKA::KA_NENDO, DKA::KA_SAKNENGO, DKA::KA_SAKUSEIBI};
static_assert(DKA160::KA_NENGO.off == DKA::KA_NENGOU.off && DKA170::KA_NENGOU.off == DKA::KA_NENGOU.off);
static_assert(DKA160::KA_NENDO.off == DKA::KA_NENDO.off && DKA170::KA_NENDO.off == DKA::KA_NENDO.off);
static_assert(DKA160::KA_SNENGO.off == DKA::KA_SAKNENGO.off && DKA170::KA_SAKUSEI_NENGOU.off == DKA::KA_SAKNENGO.off);
static_assert(DKA160::KA_SAKUSEIBI.off == DKA::KA_SAKUSEIBI.off && DKA170::KA_SAKUSEIBI.off == DKA::KA_SAKUSEIBI.off);

// The cover's year and preparation date of `rec` put from a proposal (a new record; a carried
// record the aggregation makes this year's).
void put_cover_dates(std::span<char> rec, const CoverProposal& p);
// The cover's year and preparation date of `rec` put back as `from` holds them (a page's store
// over a carried record: only the aggregation makes its cover this year's); true when `rec` held
// other ones.
bool restore_cover_dates(std::span<char> rec, std::span<const char> from);

// A statement year: the era's name (4 bytes CP932) and the era's year.
struct StatementYear {
  std::string era;
  int year = 0;
  // A year a cover names: an era and a year not zero.
  bool named() const;
};
// "令和 6年分" (CP932).
std::string year_text(const StatementYear& y);

// The year the cover of record `rec` (any layout) names.
StatementYear cover_year(std::span<const char> rec);
// The company's fiscal year as a new cover names it (cover_proposal).
StatementYear fiscal_year(const DJM::Rec& company);
// The statement year a cover proposal names (cover_proposal(company, today): the fiscal year).
StatementYear fiscal_year(const CoverProposal& p);
// Record `rec` is the closing year's as the new year carried it: its cover names a year before
// the fiscal year `fiscal` (years compared as western years; a year of an era the table of eras
// does not know, or none, tells nothing).
bool carried(std::span<const char> rec, const StatementYear& fiscal);

// The lines of a statement record of layout L that several writers fill, each this year's on its
// own (above): both profit and losses' amounts and the balance sheet's four columns (every hub's
// layout names them alike).
template <class L>
constexpr std::array<files::FieldInfo, 6> statement_lines() {
  return {L::KA_AOIRO_GAK, L::KA_SIWAKE_GAK, L::KA_TS_KISYU, L::KA_TS_KIMATU, L::KA_TF_KISYU, L::KA_TF_KIMATU};
}
// Whether field `f` (one element, or a table whole) lies within one of `lines`.
bool within(const files::FieldInfo& f, std::span<const files::FieldInfo> lines);

// The key of the copy of the carried record kept beside record "1".
inline constexpr char kCopyKey = '2';

// The closing year's statement the figures of record "1" `rec` are judged by (`f` open, `rec`
// read from it):
//   - `rec` carried: the copy when it is of `rec`'s year and kind (a store since the new year
//     kept it), else `rec` itself;
//   - `rec` of the fiscal year: the copy when it is of an earlier year and of `rec`'s kind;
//   - else none.  A copy that could not be read gives none with its status.
struct ClosingYear {
  StatementYear year;            // the closing year, as its cover names it
  StatementYear fiscal;          // the company's fiscal year
  bool record_carried = false;   // record "1" is the closing year's: the aggregation has not run
  std::vector<char> statement;   // empty: nothing to judge by
  files::FileStatus status = files::status::kOk;
};
ClosingYear closing_year(files::KeyedFile& f, std::span<const char> rec, const StatementYear& fiscal);

// The copy as the next store of record "1" leaves record "2" (written before record "1", in one
// unit with it), `as_read` record "1" as the store read it: the file's copy of the closing year
// (as closing_year judges by it), or, for a carried record whose year the file holds no copy of,
// `as_read` itself, to be written.  `bytes` empty: no closing year to judge by; `status` a read
// that failed.
struct ClosingCopy {
  std::vector<char> bytes;       // record "2", its key byte kCopyKey
  bool write = false;            // the store writes it: made now, or figures made this year's in it
  bool replaces = false;         // the file holds a record "2": rewritten
  files::FileStatus status = files::status::kOk;
};
ClosingCopy copy_to_keep(files::KeyedFile& f, std::span<const char> as_read, const StatementYear& fiscal);
// The numbers of `fields` (each element of a repeated field) made this year's in `copy`: zero in
// it, never again judged the closing year's; the copy then written by the store.
void make_this_years(ClosingCopy& copy, std::span<const files::FieldInfo> fields);
// Writes `copy` into `f` (open for update) when it is to be written: "00", or the failing call's
// status.  store_statement writes the copy it is given so, before record "1".
files::FileStatus keep_copy(files::KeyedFile& f, const ClosingCopy& copy);

// Whether the numbers of `fields` in `rec` (each element of a repeated field) are all those of
// `closing`, one of them not zero: a page's figures as the closing year left them.  Texts (the
// names, kinds and addresses the new year carries on purpose) are not compared.
bool figures_as_closing(std::span<const char> rec, std::span<const char> closing, std::span<const files::FieldInfo> fields);
// Every number of `fields` in `rec` that is still `closing`'s, not zero, put to zero: the lines
// of the closing year that the aggregation does not fill are blank in this year's.
void blank_closing_figures(std::span<char> rec, std::span<const char> closing, std::span<const files::FieldInfo> fields);

// The words (CP932).  The hub as it opens over a carried record, the refusal of its prints:
std::string carried_text(const StatementYear& record, const StatementYear& fiscal);
std::string carried_print_text(const StatementYear& record, const StatementYear& fiscal);
// A page whose figures are the closing year's, as it opens: what it says, then the question
// whether they are this year's too (Yes makes them so); a save whose only change was the
// transfer box ticked.
enum class PageTransfers { None, IntoProfitAndLoss };   // the page has the box that transfers
std::string page_closing_text(const ClosingYear& y, PageTransfers transfers);
std::string page_closing_question(const ClosingYear& y, PageTransfers transfers);
std::string not_transferred_text(const ClosingYear& y);
// A print whose pages named (`pages`, CP932 captions) still hold the closing year's figures:
// printed blank.
std::string closing_pages_print_text(const ClosingYear& y, std::span<const std::string> pages);
// A page's save over a carried record that left out the cover's year and preparation date typed.
std::string cover_dates_kept_text(const StatementYear& record, const StatementYear& fiscal);
// The aggregation's end over a record it made this year's.
std::string aggregated_text(const StatementYear& fiscal);

}  // namespace hrb::statements
