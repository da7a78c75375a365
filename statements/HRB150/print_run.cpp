// The hub's two prints: F5 the blue return (青色申告決算書, four pages on "PRTA4L"), F6 the
// income-and-expense statement (収支内訳書, two pages on "PRTFILE"), each page a record built from
// record "1" of the statement data (print_pages.h), on the run every hub shares
// (statements/common/print_run.h).
#include <optional>
#include <string_view>
#include <vector>

#include "common/records/dka.h"
#include "statements/HRB150/deduction_limit.h"
#include "statements/HRB150/hub.h"
#include "statements/HRB150/print_pages.h"
#include "statements/common/print_run.h"

namespace hrb::hrb150 {
namespace {

using statements::PrintJob;
using statements::write_page;

void printout1(statements::Hub& hub) {
  // The special-deduction limit the company's special-deduction page saved; none saved: the limit
  // that page proposes.  A file that could not be read is told, and nothing is printed.
  const files::Got<std::optional<std::int64_t>> saved = statements::saved_deduction_limit(hub);
  if (!saved) return;
  const std::optional<std::int64_t> limit = *saved;
  const std::vector<PrintJob<DKA>> pages = {
      {"CHECK31", [](print::PrintFile& pr, const DKA::Rec& ka) { return write_page<HRB150A>(pr, blue_page_1(ka)); }},
      {"CHECK32", [limit](print::PrintFile& pr, const DKA::Rec& ka) { return write_page<HRB150B>(pr, blue_page_2(ka, limit)); }},
      {"CHECK33", [](print::PrintFile& pr, const DKA::Rec& ka) { return write_page<HRB150C>(pr, blue_page_3(ka)); }},
      {"CHECK34", [](print::PrintFile& pr, const DKA::Rec& ka) { return write_page<HRB150D>(pr, blue_page_4(ka)); }},
  };
  statements::print_statement(hub, {"PRTA4L", "CHECK30", "青色申告決算書を印刷しますか？", "青色申告決算データ入力して下さい！", "CHECK34"},
                               DKA::kGeneral, pages);
}

void printout2(statements::Hub& hub) {
  const std::vector<PrintJob<DKA>> pages = {
      {"CHECK41", [](print::PrintFile& pr, const DKA::Rec& ka) { return write_page<HRB150E>(pr, income_page_1(ka)); }},
      {"CHECK42", [](print::PrintFile& pr, const DKA::Rec& ka) { return write_page<HRB150F>(pr, income_page_2(ka)); }},
  };
  statements::print_statement(hub,
                               {.assignment = "PRTFILE",
                                .all_box = "CHECK40",
                                .title = "申告内訳書を印刷しますか？",
                                .missing = "申告内訳書決算データ入力して下さい！",
                                .statement = statements::Statement::Income},
                               DKA::kGeneral, pages);
}

constexpr std::string_view kBlueBoxes[] = {"CHECK31", "CHECK32", "CHECK33", "CHECK34"};
constexpr std::string_view kIncomeBoxes[] = {"CHECK41", "CHECK42"};

void bind_print_boxes(statements::Hub& hub) {
  statements::bind_print_boxes(hub, "CHECK30", kBlueBoxes);
  statements::bind_print_boxes(hub, "CHECK40", kIncomeBoxes);
}

}  // namespace

statements::HubPrints hub_prints() { return {&bind_print_boxes, &printout1, &printout2}; }

}  // namespace hrb::hrb150
