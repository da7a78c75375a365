#include <algorithm>

#include "common/file_ids.h"
#include "common/records/hrb150_common_area.h"
#include "runtime/shared/shared.h"
#include "statements/HRB150/aggregation.h"
#include "statements/HRB150/page.h"

namespace hrb::hrb150 {
namespace {

void fresh_record(std::span<char> rec) {
  const DKA::Rec r = DKA::initialize();
  std::copy(r.view().begin(), r.view().end(), rec.begin());
}

void set_exit_code(statements::PageExit code) {
  shared::record<HRB150_COMMON_AREA>().set(HRB150_COMMON_AREA::W_EXIT_CODE, static_cast<std::int64_t>(code));
}

}  // namespace

const statements::PageHub& page_hub() {
  static const statements::PageHub hub{"DKA", &DKA::decl, DKA::kGeneral, &fresh_record, &set_exit_code};
  return hub;
}

bool Page::ready() {
  if (statements::hub_of(*this) != nullptr) return true;
  const std::string path = common::FileIds().path("SKP ");
  const PageKinds k = statement_kinds(*this, path);
  if (!k.kinds && !k.unread_parameters.ok())
    message_box(statements::unreadable_parameters_message(path, k.unread_parameters));
  own_kinds_ = k.kinds;
  return own_kinds_.has_value();
}

PageKinds Page::transfer_kinds() {
  if (const statements::Hub* hub = statements::hub_of(*this); hub != nullptr && hub->kinds()) return {*hub->kinds()};
  // Chosen at the opening (ready) when alone; else now, inside the save that transfers.
  if (own_kinds_) return {own_kinds_};
  PageKinds k = statement_kinds(*this, common::FileIds().path("SKP "));
  own_kinds_ = k.kinds;
  return k;
}

TransferResult Page::transfer_amounts(std::span<const Transfer> amounts) {
  return hrb150::transfer(*this, record(), amounts);
}

TransferResult transfer(Page& page, DKA::Rec& ka, std::span<const Transfer> amounts) {
  const std::string path = common::FileIds().path("SKP ");
  const PageKinds k = page.transfer_kinds();
  if (!k.kinds) {
    // Nothing transferred, and the save stores nothing: the company master's failure was told,
    // the parameter file's is told with the rest of the transfer.
    TransferResult r;
    r.no_parameters = r.failed_read = true;
    if (!k.unread_parameters.ok())
      r.messages.push_back(statements::unread_parameters_transfer_message(path, k.unread_parameters));
    return r;
  }
  return transfer(ka, amounts, *k.kinds, path);
}

statements::PageRegistry& registered_pages() {
  static statements::PageRegistry pages{"HRB150"};
  return pages;
}

void register_pages(form::ModuleRegistrar& r) { statements::register_pages(r, registered_pages()); }

}  // namespace hrb::hrb150
