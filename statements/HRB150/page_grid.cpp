#include "statements/HRB150/page_grid.h"

namespace hrb::hrb150 {

statements::ScheduleTransfer<DKA::Rec> both_statements(std::optional<ScheduleTotal> total) {
  if (!total) return {};
  return {{{Statement::Blue, total->account, total->amount, std::nullopt, total->texts.blue},
           {Statement::Income, total->account, total->amount, std::nullopt, total->texts.income}}};
}

}  // namespace hrb::hrb150
