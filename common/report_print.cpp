#include "common/report_print.h"

#include "common/file_ids.h"
#include "common/in_use.h"
#include "runtime/print/service.h"
#include "runtime/text/text.h"

namespace hrb::common {

const char* paper_words(Paper paper) {
  switch (paper) {
    case Paper::A4Plain: return "Ａ４普通紙をプリンターにセットしてください";
    case Paper::A4PlainFormal: return "Ａ４普通紙をプリンターにセットして下さい。";
    case Paper::A4: return "Ａ４用紙をプリンターにセットしてください";
    case Paper::LedgerForm: return "元帳専用用紙をプリンターにセットしてください";
  }
  return "";
}

std::string paper_text(Paper paper) { return sj(paper_words(paper)); }

bool ask_paper(form::Program& screen, Paper paper, std::string_view title) {
  // A print's start: never a report of a company other than the one the program names.
  const CompanyPin pin;
  if (told_if_changed(screen, pin)) return false;
  return screen.message_box(paper_text(paper), title, form::box::YesNo | form::box::IconQuestion) == form::box::IdYes;
}

bool ReportJob::open() {
  if (pr_.is_open()) return !failed_;
  failed_ = pr_.open() == print::kDestinationFailed;
  return !failed_;
}

bool ReportJob::write(std::string_view form, std::string_view group, std::string_view record, print::Advance advance) {
  if (!open()) return false;
  // A write to an open job is taken: the destination's own failure comes at the close.
  files::ignore(pr_.write(form, group, record, advance), "the print layer reports a failing destination itself");
  return true;
}

bool ReportJob::close() {
  if (!pr_.is_open()) return true;
  const bool sent = pr_.close() != print::kDestinationFailed;
  const bool ok = sent && !failed_;
  failed_ = false;
  return ok;
}

bool print_record(print::PrintFile& pr, std::string_view form, std::string_view group, std::string_view record) {
  // A failed open leaves the file open, taking writes and dropping them: it is closed all the same.
  const bool opened = pr.open() != print::kDestinationFailed;
  const bool written = opened && pr.write(form, group, record) != print::kDestinationFailed;
  const bool closed = pr.close() != print::kDestinationFailed;
  return opened && written && closed;
}

Printed print_report(form::Program& screen, const ReportPrint& run, const std::function<void(ReportJob&)>& pages) {
  // Every page of the one company, whatever another program makes current meanwhile.
  const CompanyPin pin;
  if (!ask_paper(screen, run.paper, run.title)) return Printed::Declined;
  ReportJob job(run.assignment);
  if (run.open == Open::BeforePages) job.open();
  pages(job);
  return job.close() ? Printed::Done : Printed::Failed;
}

}  // namespace hrb::common
