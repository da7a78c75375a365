#include "statements/common/print_run.h"

#include "common/report_print.h"

namespace hrb::statements {

void bind_print_boxes(form::Program& hub, std::string_view all_box, std::span<const std::string_view> boxes) {
  for (const std::string_view box : boxes)
    hub.on(std::string(box) + "-CLICK", [&hub, box] { hub.check(box).set_fore_color(form::colors::black); });
  hub.on(std::string(all_box) + "-CLICK", [&hub, all_box, boxes] {
    const bool on = hub.check(all_box).checked();
    for (const std::string_view box : boxes) hub.check(box).set_checked(on);
  });
}

namespace detail {

bool print_chosen(form::Program& hub, std::span<const std::string_view> boxes) {
  for (const std::string_view b : boxes)
    if (hub.check(b).checked()) return true;
  hub.message_box(sj("印刷の頁を指定して下さい。"));
  return false;
}

bool print_confirmed(form::Program& hub, const PrintRun& run) {
  return common::ask_paper(hub, common::Paper::A4Plain, sj(run.title));
}

bool print_read(form::Program& hub, const PrintRun& run, const StatementRead& got, std::string_view path) {
  switch (got.outcome) {
    case Read::Ok: return true;
    case Read::OtherKind: hub.message_box(sj("業種が違います！")); return false;
    case Read::NoRecord: hub.message_box(sj(run.missing)); return false;
    case Read::NoFile: return false;
    // Told by its code: no page is printed from a record that was not read.
    case Read::Failed: hub.message_box(read_failure_message(got.status, path)); return false;
  }
  return false;
}

void print_pages(form::Program& hub, const PrintRun& run, std::span<const std::string_view> boxes,
                 const std::function<bool(print::PrintFile&, std::size_t)>& page) {
  form::Control& msg = hub.control("GMSG");
  msg.set_visible(true);
  hub.set_screen_enabled(false);
  bool failed = false;
  {
    print::Batch batch;
    print::PrintFile pr(run.assignment);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      if (hub.check(boxes[i]).checked() && !page(pr, i)) {
        failed = true;
        break;
      }
    }
    failed = batch.close() == print::kDestinationFailed || failed;
  }
  // Printed: the statement's boxes are cleared.  Not printed: they stay for the next try.
  if (!failed) {
    for (const std::string_view b : boxes) hub.check(b).set_checked(false);
    hub.check(run.all_box).set_checked(false);
  }
  msg.set_visible(false);
  hub.set_screen_enabled(true);
  if (!failed) hub.message_box(sj("印刷を完了しました！"));
}

}  // namespace detail
}  // namespace hrb::statements
