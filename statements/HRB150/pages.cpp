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
  own_kinds_ = statement_kinds(*this, common::FileIds().path("SKP "));
  return own_kinds_.has_value();
}

statements::StatementKinds Page::kinds() {
  if (const statements::Hub* hub = statements::hub_of(*this); hub != nullptr && hub->kinds()) return *hub->kinds();
  // Chosen at the opening (ready) when alone; else now, inside the save that transfers.
  if (!own_kinds_) own_kinds_ = statement_kinds(*this, common::FileIds().path("SKP "), true);
  return own_kinds_.value_or(kGeneralKinds);
}

bool Page::kinds_chosen() {
  (void)kinds();
  const statements::Hub* hub = statements::hub_of(*this);
  return (hub != nullptr && hub->kinds()) || own_kinds_.has_value();
}

const statements::TransferBook<DKA::Rec>& Page::transfer_book() { return hrb150::transfer_book(kinds()); }

TransferResult transfer(Page& page, DKA::Rec& ka, std::span<const Transfer> amounts) {
  if (!page.kinds_chosen()) {
    // Told, and the save refused, as the kinds were chosen.
    TransferResult r;
    r.no_parameters = r.failed_read = true;
    return r;
  }
  return transfer(ka, amounts, page.kinds(), common::FileIds().path("SKP "));
}

statements::PageRegistry& registered_pages() {
  static statements::PageRegistry pages{"HRB150"};
  return pages;
}

void register_pages(form::ModuleRegistrar& r) { statements::register_pages(r, registered_pages()); }

}  // namespace hrb::hrb150
