// The journal checklist (仕訳チェックリスト) printed on the form HRB280C: the heading and the
// filter at the head of every page, then three lines a listed work line (the line, its debit-side
// and its credit-side tax posting), a marked value as an asterisk.  The lines are read and written
// one after the other, so a print to PDF or a printer is streamed a page at a time whatever the
// number of lines.
//
//   print::PrintFile pr("PRTFILE");
//   const autojournal::ChecklistPrint r = autojournal::print_checklist(work, filter, pr);
//   if (!r.status.ok()) ...          // the print layer has told the user already
//   if (!r.unread.ok()) message_box(work.lines_unread(r.unread));
#pragma once

#include <cstddef>

#include "journal/autojournal/session.h"
#include "runtime/files/status.h"
#include "runtime/print/print_file.h"

namespace hrb::autojournal {

inline constexpr int kChecklistPageLines = 42;   // the band of HRB280C: fourteen work lines a page

struct ChecklistPrint {
  std::size_t lines = 0;                 // work lines listed
  std::size_t pages = 0;                 // page heads written
  files::FileStatus status = files::status::kOk;   // the print file's open, writes and close
  // The read of the work lines that failed part way ("00": none did): the print is not whole and
  // the caller tells it (Work::lines_unread).
  files::FileStatus unread = files::status::kOk;
};

// The lines the filter shows; with none, a page of the heading alone.
ChecklistPrint print_checklist(Work& work, Filter f, print::PrintFile& pr);

}  // namespace hrb::autojournal
