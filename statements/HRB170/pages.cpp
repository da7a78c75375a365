#include <algorithm>

#include "common/records/hrb170_common_area.h"
#include "runtime/shared/shared.h"
#include "statements/HRB170/page.h"

namespace hrb::hrb170 {
namespace {

// A page that finds no record "1" makes the empty farm record (the hub and the aggregation add
// the cover from the company master; a page does not).
void fresh_record(std::span<char> rec) {
  const DKA170::Rec r = DKA170::initialize();
  std::copy(r.view().begin(), r.view().end(), rec.begin());
}

void set_exit_code(statements::PageExit code) {
  shared::record<HRB170_COMMON_AREA>().set(HRB170_COMMON_AREA::HUB_EXIT_CODE, static_cast<std::int64_t>(code));
}

}  // namespace

const statements::PageHub& page_hub() {
  // A general or real-estate file under the same id is replaced only after the kind question.
  static const statements::PageHub hub{"DKA", &DKA170::decl, DKA170::kFarm, &fresh_record, &set_exit_code, true};
  return hub;
}

statements::PageRegistry& registered_pages() {
  static statements::PageRegistry pages{"HRB170"};
  return pages;
}

void register_pages(form::ModuleRegistrar& r) { statements::register_pages(r, registered_pages()); }

}  // namespace hrb::hrb170
