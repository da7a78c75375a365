// The real-estate hub's two prints: F5 the blue return (青色申告決算書（不動産所得用）, four
// pages), F6 the income-and-expense statement (収支内訳書（不動産所得用）, two pages), both on
// "PRTA4L", each page a record built from record "1" of the statement data (print_pages.h), on
// the run every hub shares (statements/common/print_run.h).
#include <string_view>
#include <vector>

#include "common/records/dka160.h"
#include "statements/HRB160/hub.h"
#include "statements/HRB160/print_pages.h"
#include "statements/common/print_run.h"

namespace hrb::hrb160 {
namespace {

using statements::PrintJob;
using statements::write_page;

// Both prints read the statement data once the question is answered, whatever the answer: a
// missing or foreign record is told after No as well.
constexpr bool kReadWhateverAnswered = true;

template <class P, typename P::Rec (*Build)(const DKA160::Rec&)>
PrintJob<DKA160> job(std::string_view box) {
  return {box, [](print::PrintFile& pr, const DKA160::Rec& ka) { return write_page<P>(pr, Build(ka)); }};
}

void printout1(statements::Hub& hub) {
  const std::vector<PrintJob<DKA160>> pages = {job<HRB160A, &blue_page_1>("CHECK31"), job<HRB160B, &blue_page_2>("CHECK32"),
                                               job<HRB160C, &blue_page_3>("CHECK33"), job<HRB160D, &blue_page_4>("CHECK34")};
  statements::print_statement(hub,
                               {"PRTA4L", "CHECK30", "青色申告決算書を印刷しますか？", "青色申告決算データ入力して下さい！",
                                "CHECK34", kReadWhateverAnswered},
                               DKA160::kRealEstate, pages);
}

void printout2(statements::Hub& hub) {
  const std::vector<PrintJob<DKA160>> pages = {job<HRB160E, &income_page_1>("CHECK41"),
                                               job<HRB160F, &income_page_2>("CHECK42")};
  statements::print_statement(hub,
                               {.assignment = "PRTA4L",
                                .all_box = "CHECK40",
                                .title = "収支内訳書を印刷しますか？",
                                .missing = "収支内訳決算データ入力して下さい！",
                                .read_whatever_answered = kReadWhateverAnswered,
                                .statement = statements::Statement::Income},
                               DKA160::kRealEstate, pages);
}

constexpr std::string_view kBlueBoxes[] = {"CHECK31", "CHECK32", "CHECK33", "CHECK34"};
constexpr std::string_view kIncomeBoxes[] = {"CHECK41", "CHECK42"};

void bind_print_boxes(statements::Hub& hub) {
  statements::bind_print_boxes(hub, "CHECK30", kBlueBoxes);
  statements::bind_print_boxes(hub, "CHECK40", kIncomeBoxes);
}

}  // namespace

statements::HubPrints hub_prints() { return {&bind_print_boxes, &printout1, &printout2}; }

}  // namespace hrb::hrb160
