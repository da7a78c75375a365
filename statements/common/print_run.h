// The print run of a statements hub (F5, F6): the user ticks the pages; each ticked page is one
// print job of one record, built from record "1" of the statement data, all of a run held in one
// batch so that they reach the preview or the PDF folder as one document.  A destination that
// fails ends the run there: the print layer has told the user, the run does not say it is done
// and the ticks stay for the next try.  A balance sheet whose sides differ is told before it is
// printed (a page may have changed a line since the aggregation), and printed as it stands; a
// record still the closing year's, as the new year carried it, is told and not printed
// (closing_year.h); in this year's, a page whose figures are still the closing year's is printed
// blank (every field it stores), the pages of the statement so printed named first.
//
//   const std::vector<PrintJob<DKA>> pages = {
//       {"CHECK31", [](print::PrintFile& pr, const DKA::Rec& ka) { return write_page<HRB150A>(pr, page_1(ka)); }}, ...};
//   print_statement<DKA>(hub, {"PRTA4L", "CHECK30", "青色申告決算書を印刷しますか？", "…入力して下さい！"},
//                        DKA::kGeneral, pages);
#pragma once

#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "common/report_print.h"
#include "runtime/form/program.h"
#include "runtime/print/print_file.h"
#include "runtime/print/service.h"
#include "runtime/text/text.h"
#include "statements/common/closing_year.h"
#include "statements/common/hub.h"
#include "statements/common/statement_file.h"
#include "statements/common/transfer.h"
#include "statements/common/unplaced.h"

namespace hrb::statements {

// One printed page: its tick box and the record it prints (false: its destination failed).
template <class L>
struct PrintJob {
  std::string_view box;
  std::function<bool(print::PrintFile&, const typename L::Rec&)> print;
};

// One page record P::Rec of form P::kForm, group P::kGroup, as one job.
template <class P>
bool write_page(print::PrintFile& pr, const typename P::Rec& rec) {
  return common::print_record(pr, P::kForm, P::kGroup, rec.view());
}

struct PrintRun {
  std::string_view assignment;   // "PRTA4L"
  std::string_view all_box;      // the statement's "全頁印字" box
  const char* title;             // the question's title (UTF-8)
  const char* missing;           // record "1" not there (UTF-8)
  std::string_view balance_sheet_box = {};   // the page printing the balance sheet, if any
  // The statement data is read and told whatever the question was answered (No then prints
  // nothing after it); false: No ends the run before the data is read.
  bool read_whatever_answered = false;
  Statement statement = Statement::Blue;   // whose pages the run names
};

// A statement's print boxes: a click shows a page's box in black; its "全頁印刷" box ticks or
// unticks the statement's pages together.
void bind_print_boxes(form::Program& hub, std::string_view all_box, std::span<const std::string_view> boxes);

// The steps every run shares around its pages (print_run.cpp).
namespace detail {
// A page ticked ("印刷の頁を指定して下さい。" when none), then the question: whether to print.
bool print_chosen(form::Program& hub, std::span<const std::string_view> boxes);
bool print_confirmed(form::Program& hub, const PrintRun& run);
bool print_read(form::Program& hub, const PrintRun& run, const StatementRead& got, std::string_view path);
void print_pages(form::Program& hub, const PrintRun& run, std::span<const std::string_view> boxes,
                 const std::function<bool(print::PrintFile&, std::size_t)>& page);
// Record "1" `rec` (of the file `decl` declares) as this year's print takes it: every page of the
// hub whose figures are still the closing year's blank, those of the run's statement named; false
// when the closing year's copy could not be read (told: nothing is printed).
bool blank_closing_pages(Hub& hub, const files::FileDecl& decl, const PrintRun& run, std::span<char> rec);
}  // namespace detail

template <class L>
void print_statement(Hub& hub, const PrintRun& run, int kind, const std::vector<PrintJob<L>>& pages) {
  std::vector<std::string_view> boxes;
  for (const PrintJob<L>& p : pages) boxes.push_back(p.box);
  if (!detail::print_chosen(hub, boxes)) return;
  const bool yes = detail::print_confirmed(hub, run);
  if (!yes && !run.read_whatever_answered) return;
  // Record "1", read once and kept in memory; the file is closed before the first page.
  typename L::Rec rec;
  if (!detail::print_read(hub, run, read_statement(L::decl(), hub.statement_path(), rec.bytes(), kind),
                          hub.statement_path()))
    return;
  if (!yes) return;
  // The closing year's record as the new year carried it is no statement of this year: no page
  // of it is headed by this year, nor printed as this year's.
  if (const StatementYear fiscal = fiscal_year(hub.company_record()); carried(rec.bytes(), fiscal)) {
    hub.message_box(carried_print_text(cover_year(rec.bytes()), fiscal));
    return;
  }
  if (!detail::blank_closing_pages(hub, L::decl(), run, rec.bytes())) return;
  if (!run.balance_sheet_box.empty() && hub.check(run.balance_sheet_box).checked())
    if (const std::string m = unbalanced_message(balance_sheet(rec)); !m.empty()) hub.message_box(m);
  detail::print_pages(hub, run, boxes, [&](print::PrintFile& pr, std::size_t i) { return pages[i].print(pr, rec); });
}

}  // namespace hrb::statements
