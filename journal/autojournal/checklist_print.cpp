/*
 * Prints the checklist in one pass: the head record is built once and written again for each page,
 * while the walk over the shown work lines turns each into detail records. A failed write does not
 * stop the walk.
 */
#include "journal/autojournal/checklist_print.h"

#include <string>

#include "runtime/text/text.h"

namespace hrb::autojournal {

namespace {

constexpr std::string_view kForm = "HRB280C";
constexpr std::size_t kHeadLength = 117, kLineLength = 110;
// Where each of the ten cells lies in a checklist line and how wide it is.
constexpr std::size_t kCellOffset[kChecklistColumns] = {0, 5, 15, 22, 34, 48, 55, 67, 70, 90};
// Each offset plus its width gives the next offset; the last, 90 + 20, ends at kLineLength.
constexpr std::size_t kCellWidth[kChecklistColumns] = {5, 10, 7, 12, 14, 7, 12, 3, 20, 20};

}  // namespace

ChecklistPrint print_checklist(Work& work, Filter f, print::PrintFile& pr) {
  ChecklistPrint out;
  // Keeps the first failure only, so a later one, as from the close, cannot hide it.
  auto keep = [&](files::FileStatus st) {
    if (out.status.ok() && !st.ok()) out.status = st;
  };
  keep(pr.open());
  if (!pr.is_open()) return out;
  std::string head(kHeadLength, ' ');
  const std::string heading = checklist_heading(work.company_master());
  text::put_fixed(head.data(), 107, heading);
  text::put_fixed(head.data() + 107, 10, sj(f == Filter::ErrorsOnly ? "エラーのみ" : "全件表示"));
  int used = kChecklistPageLines;   // a head first
  auto new_page = [&]() {
    keep(pr.write(kForm, "PH", head, print::Advance::none()));
    ++out.pages;
    used = 0;
  };
  new_page();
  std::string rec(kLineLength, ' ');
  const files::Got<std::size_t> listed = work.for_each_shown(f, [&](const DPB::Rec& line) {
    // Breaks before a work line, never inside its three rows: the fifteenth finds used at 42, and
    // 45 exceeds the page.
    if (used + 3 > kChecklistPageLines) new_page();
    for (const ChecklistRow& row : work.checklist_rows(line)) {
      // The buffer is shared by all rows; without blanking, an unset cell would show the previous
      // row's text.
      rec.assign(kLineLength, ' ');
      for (int c = 0; c < kChecklistColumns; ++c)
        if (row.cells[static_cast<std::size_t>(c)])
          text::put_fixed(rec.data() + kCellOffset[c], kCellWidth[c], *row.cells[static_cast<std::size_t>(c)]);
      keep(pr.write(kForm, "DE", rec, print::Advance::by(1)));
      ++used;
    }
    return true;
  });
  if (listed) out.lines = *listed;
  else out.unread = listed.status();
  keep(pr.close());
  return out;
}

}  // namespace hrb::autojournal
