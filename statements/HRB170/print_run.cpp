// The farm hub's two prints: F5 the farm blue return (青色申告決算書（農業所得用）, four pages),
// F6 the farm income-and-expense statement (収支内訳書（農業所得用）, two pages), both on
// "PRTA4L", each page a record built from record "1" of the statement data (print_pages.h), on
// the run every hub shares (statements/common/print_run.h).
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "common/records/dka170.h"
#include "statements/HRB170/hub.h"
#include "statements/HRB170/print_pages.h"
#include "statements/common/deduction_limit.h"
#include "statements/common/print_run.h"

namespace hrb::hrb170 {
namespace {

using statements::PrintJob;
using statements::write_page;

void printout1(statements::Hub& hub) {
  // The special-deduction limit the company's special-deduction page saved (none: the proposal).
  // A file that could not be read is told, and nothing is printed.
  const files::Got<std::optional<std::int64_t>> saved = statements::saved_deduction_limit(hub);
  if (!saved) return;
  const std::optional<std::int64_t> limit = *saved;
  const std::vector<PrintJob<DKA170>> pages = {
      {"CHECK31", [](print::PrintFile& pr, const DKA170::Rec& ka) { return write_page<HRB170A>(pr, farm_blue_page_1(ka)); }},
      {"CHECK32", [](print::PrintFile& pr, const DKA170::Rec& ka) { return write_page<HRB170B>(pr, farm_blue_page_2(ka)); }},
      {"CHECK33", [](print::PrintFile& pr, const DKA170::Rec& ka) { return write_page<HRB170C>(pr, farm_blue_page_3(ka)); }},
      {"CHECK34", [limit](print::PrintFile& pr, const DKA170::Rec& ka) { return write_page<HRB170D>(pr, farm_blue_page_4(ka, limit)); }},
  };
  statements::print_statement(hub, {"PRTA4L", "CHECK30", "青色申告決算書を印刷しますか？", "青色申告決算データ入力して下さい！", "CHECK34"},
                               DKA170::kFarm, pages);
}

void printout2(statements::Hub& hub) {
  const std::vector<PrintJob<DKA170>> pages = {
      {"CHECK41", [](print::PrintFile& pr, const DKA170::Rec& ka) { return write_page<HRB170E>(pr, farm_income_page_1(ka)); }},
      {"CHECK42", [](print::PrintFile& pr, const DKA170::Rec& ka) { return write_page<HRB170F>(pr, farm_income_page_2(ka)); }},
  };
  statements::print_statement(hub,
                               {.assignment = "PRTA4L",
                                .all_box = "CHECK40",
                                .title = "収支内訳書を印刷しますか？",
                                .missing = "収支内訳決算データ入力して下さい！",
                                .statement = statements::Statement::Income},
                               DKA170::kFarm, pages);
}

constexpr std::string_view kBlueBoxes[] = {"CHECK31", "CHECK32", "CHECK33", "CHECK34"};
constexpr std::string_view kIncomeBoxes[] = {"CHECK41", "CHECK42"};

void bind_print_boxes(statements::Hub& hub) {
  statements::bind_print_boxes(hub, "CHECK30", kBlueBoxes);
  statements::bind_print_boxes(hub, "CHECK40", kIncomeBoxes);
}

}  // namespace

statements::HubPrints hub_prints() { return {&bind_print_boxes, &printout1, &printout2}; }

}  // namespace hrb::hrb170
