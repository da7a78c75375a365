// The print run of a report screen: the question for the paper, then one print job around the
// screen's page builder.  A screen gives its paper, its title and the builder:
//
//   common::print_report(*this, {common::Paper::A4Plain, sj("合計残高試算表を印刷しますか？")},
//                        [&](common::ReportJob& job) {
//                          hrb080::print_report(..., [&](const HRB080A::Rec& p) { job.write("HRB080A", "ALLF", p.view()); });
//                        });
//
// A destination that fails is told by the print layer, once a job; the records written after it
// are taken and dropped, so that a report goes on as it would (Printed::Failed says so to a
// screen that reports more).  A run whose question comes later (at its first page, after it
// found data, inside an engine) takes the pieces: ask_paper, paper_words, ReportJob, and
// print_record for a page that is a job of its own.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "runtime/form/program.h"
#include "runtime/print/job.h"
#include "runtime/print/print_file.h"

namespace hrb::common {

// The paper a report asks to be put in the printer, each in the words of its question.
enum class Paper {
  A4Plain,         // "Ａ４普通紙をプリンターにセットしてください"
  A4PlainFormal,   // "Ａ４普通紙をプリンターにセットして下さい。" (the lists, the assets, the cattle)
  A4,              // "Ａ４用紙をプリンターにセットしてください" (the consumption-tax return)
  LedgerForm,      // "元帳専用用紙をプリンターにセットしてください" (the ledger's continuous form)
};

// The question's text: UTF-8 (for screens that keep their boxes' texts in a record), and CP932.
const char* paper_words(Paper paper);
std::string paper_text(Paper paper);

// The paper question, titled `title` (CP932), Yes and No: true when answered Yes.  At a print's
// start: when another program has made another company current since the program named its own,
// that is told instead (common::told_if_changed) and the answer is no.
bool ask_paper(form::Program& screen, Paper paper, std::string_view title);

// One print job on an assignment.  open() opens it; a write opens a job not open yet, so that a
// run that opens at its first record sends no empty job when it finds nothing.  The job is
// closed by close() or at the end of its life.
class ReportJob {
 public:
  explicit ReportJob(std::string_view assignment = "PRTFILE") : pr_(assignment) {}
  ReportJob(const ReportJob&) = delete;
  ReportJob& operator=(const ReportJob&) = delete;

  // Opens the job (when not open yet): false when its destination failed.
  bool open();
  bool is_open() const { return pr_.is_open(); }
  // False when the job's destination failed at the open: the record was dropped.
  bool write(std::string_view form, std::string_view group, std::string_view record, print::Advance advance = {});
  // Sends the job: false when its destination failed, at the open or now (a job never opened
  // closes as true).
  bool close();

 private:
  print::PrintFile pr_;
  bool failed_ = false;
};

// One record as a job of its own on `pr`, opened and closed here: false when its destination
// failed (the print layer has told the user).
bool print_record(print::PrintFile& pr, std::string_view form, std::string_view group, std::string_view record);

enum class Printed { Declined, Done, Failed };

// When the run opens its job: before the builder runs, or at the builder's first record (a
// builder that finds nothing sends no job; it may open the job itself, after steps of its own).
enum class Open { BeforePages, AtFirstRecord };

struct ReportPrint {
  Paper paper;
  std::string title;                    // the question's title (CP932)
  Open open = Open::BeforePages;
  std::string_view assignment = "PRTFILE";
};

// Asks; on Yes runs `pages` with the job, then sends it: Declined (nothing sent), Done, or
// Failed (the destination failed; the print layer has told the user).  One run on one company
// (common::CompanyPin).
Printed print_report(form::Program& screen, const ReportPrint& run, const std::function<void(ReportJob&)>& pages);

}  // namespace hrb::common
