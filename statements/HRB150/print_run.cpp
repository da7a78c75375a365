// The hub's two prints: F5 the blue return (青色申告決算書, four pages on "PRTA4L"), F6 the
// income-and-expense statement (収支内訳書, two pages on "PRTFILE").  The user ticks the pages;
// each ticked page is one print job of one record, built from record "1" of the statement data
// (print_pages.h), all of a run held in one batch so that they reach the preview or the PDF
// folder as one document.  A destination that fails ends the run there: the print layer has told
// the user, the run does not say it is done and the ticks stay for the next try.
#include <array>
#include <functional>
#include <optional>
#include <string_view>

#include "common/file_ids.h"
#include "common/records/dka.h"
#include "runtime/files/keyed_file.h"
#include "runtime/form/program.h"
#include "runtime/print/print_file.h"
#include "runtime/print/service.h"
#include "runtime/text/text.h"
#include "statements/HRB150/deduction_limit.h"
#include "statements/HRB150/hub.h"
#include "statements/HRB150/print_pages.h"

namespace hrb::hrb150 {
namespace {

// One printed page: its tick box and the record it prints.
struct PageJob {
  std::string_view box;
  std::function<bool(print::PrintFile&, const DKA::Rec&)> print;
};

template <class P>
bool write_page(print::PrintFile& pr, const typename P::Rec& rec) {
  if (pr.open() == print::kDestinationFailed) return false;
  const bool written = pr.write(P::kForm, P::kGroup, rec.view()) != print::kDestinationFailed;
  return pr.close() != print::kDestinationFailed && written;
}

struct Run {
  std::string_view assignment;
  std::string_view all_box;
  const char* title;          // the question's title (UTF-8)
  const char* missing;        // record "1" not there (UTF-8)
};

void print_statement(form::Program& hub, const Run& run, const std::vector<PageJob>& pages) {
  bool any = false;
  for (const PageJob& p : pages) any = any || hub.check(p.box).checked();
  if (!any) {
    hub.message_box(sj("印刷の頁を指定して下さい。"));
    return;
  }
  if (hub.message_box(sj("Ａ４普通紙をプリンターにセットしてください"), sj(run.title),
                      form::box::YesNo | form::box::IconQuestion) != form::box::IdYes)
    return;

  // Record "1", read once and kept in memory; the file is closed before the first page.
  DKA::Rec ka;
  {
    files::KeyedFile f(DKA::decl());
    const files::FileStatus st = f.open(static_cast<HRB150&>(hub).statement_path(), files::OpenMode::Input);
    if (st == files::status::kMismatch) {   // the farm or real-estate layout
      hub.message_box(sj("業種が違います！"));
      return;
    }
    if (st != files::status::kOk) return;
    ka.set(DKA::KA_KEY, std::int64_t{1});
    const files::FileStatus read = f.read(ka.data());
    files::ignore(f.close(), "opened for input");
    if (read == files::status::kNotFound) {
      hub.message_box(sj(run.missing));
      return;
    }
    if (read != files::status::kOk) return;
    if (ka.get_int(DKA::KA_GYOSYU_KBN) != DKA::kGeneral) {
      hub.message_box(sj("業種が違います！"));
      return;
    }
  }

  form::Control& msg = hub.control("GMSG");
  msg.set_visible(true);
  hub.set_screen_enabled(false);
  bool failed = false;
  {
    print::Batch batch;
    print::PrintFile pr(run.assignment);
    for (const PageJob& p : pages) {
      if (hub.check(p.box).checked() && !p.print(pr, ka)) {
        failed = true;
        break;
      }
    }
    failed = batch.close() == print::kDestinationFailed || failed;
  }
  // Printed: the statement's boxes are cleared.  Not printed: they stay for the next try.
  if (!failed) {
    for (const PageJob& p : pages) hub.check(p.box).set_checked(false);
    hub.check(run.all_box).set_checked(false);
  }
  msg.set_visible(false);
  hub.set_screen_enabled(true);
  if (!failed) hub.message_box(sj("印刷を完了しました！"));
}

void printout1(form::Program& hub) {
  // The special-deduction limit the company's special-deduction page saved; none: blank boxes.
  const std::optional<std::int64_t> limit = read_deduction_limit(common::FileIds().path(kDeductionLimitId));
  const std::vector<PageJob> pages = {
      {"CHECK31", [](print::PrintFile& pr, const DKA::Rec& ka) { return write_page<HRB150A>(pr, blue_page_1(ka)); }},
      {"CHECK32", [limit](print::PrintFile& pr, const DKA::Rec& ka) { return write_page<HRB150B>(pr, blue_page_2(ka, limit)); }},
      {"CHECK33", [](print::PrintFile& pr, const DKA::Rec& ka) { return write_page<HRB150C>(pr, blue_page_3(ka)); }},
      {"CHECK34", [](print::PrintFile& pr, const DKA::Rec& ka) { return write_page<HRB150D>(pr, blue_page_4(ka)); }},
  };
  print_statement(hub, {"PRTA4L", "CHECK30", "青色申告決算書を印刷しますか？", "青色申告決算データ入力して下さい！"}, pages);
}

void printout2(form::Program& hub) {
  const std::vector<PageJob> pages = {
      {"CHECK41", [](print::PrintFile& pr, const DKA::Rec& ka) { return write_page<HRB150E>(pr, income_page_1(ka)); }},
      {"CHECK42", [](print::PrintFile& pr, const DKA::Rec& ka) { return write_page<HRB150F>(pr, income_page_2(ka)); }},
  };
  print_statement(hub, {"PRTFILE", "CHECK40", "申告内訳書を印刷しますか？", "申告内訳書決算データ入力して下さい！"}, pages);
}

// The page boxes: a click shows the box in black; the "全頁印字" boxes tick or untick their
// statement's pages together.
void bind_print_boxes(form::Program& hub) {
  for (const std::string_view box : {"CHECK31", "CHECK32", "CHECK33", "CHECK34", "CHECK41", "CHECK42"})
    hub.on(std::string(box) + "-CLICK", [&hub, box] { hub.check(box).set_fore_color(form::colors::black); });
  hub.on("CHECK30-CLICK", [&hub] {
    const bool on = hub.check("CHECK30").checked();
    for (const std::string_view box : {"CHECK31", "CHECK32", "CHECK33", "CHECK34"}) hub.check(box).set_checked(on);
  });
  hub.on("CHECK40-CLICK", [&hub] {
    const bool on = hub.check("CHECK40").checked();
    for (const std::string_view box : {"CHECK41", "CHECK42"}) hub.check(box).set_checked(on);
  });
}

}  // namespace
}  // namespace hrb::hrb150

HRB150_PRINTS(hrb::hrb150::bind_print_boxes, hrb::hrb150::printout1, hrb::hrb150::printout2);
