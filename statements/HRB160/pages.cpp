#include <algorithm>

#include "common/records/hrb160_common_area.h"
#include "runtime/shared/shared.h"
#include "statements/HRB160/page.h"

namespace hrb::hrb160 {
namespace {

void fresh_record(std::span<char> rec) {
  const DKA160::Rec r = DKA160::initialize();
  std::copy(r.view().begin(), r.view().end(), rec.begin());
}

void set_exit_code(statements::PageExit code) {
  shared::record<HRB160_COMMON_AREA>().set(HRB160_COMMON_AREA::PAGE_EXIT_CODE, static_cast<std::int64_t>(code));
}

}  // namespace

const statements::PageHub& page_hub() {
  static const statements::PageHub hub{"DKA", &DKA160::decl, DKA160::kRealEstate, &fresh_record, &set_exit_code};
  return hub;
}

statements::PageRegistry& registered_pages() {
  static statements::PageRegistry pages{"HRB160"};
  return pages;
}

void register_pages(form::ModuleRegistrar& r) { statements::register_pages(r, registered_pages()); }

}  // namespace hrb::hrb160
