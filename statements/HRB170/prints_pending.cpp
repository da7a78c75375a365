// The print boxes until the farm prints are written.
#include "statements/HRB170/hub.h"
#include "statements/common/print_run.h"

namespace hrb::hrb170 {
namespace {

constexpr std::string_view kBlueBoxes[] = {"CHECK31", "CHECK32", "CHECK33", "CHECK34"};
constexpr std::string_view kIncomeBoxes[] = {"CHECK41", "CHECK42"};

void bind_print_boxes(statements::Hub& hub) {
  statements::bind_print_boxes(hub, "CHECK30", kBlueBoxes);
  statements::bind_print_boxes(hub, "CHECK40", kIncomeBoxes);
}

}  // namespace

statements::HubPrints hub_prints() { return {&bind_print_boxes, nullptr, nullptr}; }

}  // namespace hrb::hrb170
