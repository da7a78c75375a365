#include <algorithm>

#include "common/records/hrb160_common_area.h"
#include "runtime/shared/shared.h"
#include "statements/HRB160/page.h"

namespace hrb::hrb160 {
namespace {

using form::FitClass;

void fresh_record(std::span<char> rec) {
  const DKA160::Rec r = DKA160::initialize();
  std::copy(r.view().begin(), r.view().end(), rec.begin());
}

void set_exit_code(statements::PageExit code) {
  shared::record<HRB160_COMMON_AREA>().set(HRB160_COMMON_AREA::PAGE_EXIT_CODE, static_cast<std::int64_t>(code));
}

// The page screens not written yet: each a shell that opens the statement data (made on first
// use, the kind question before a record of another kind is replaced) and walks on with F9,
// F8, F12.  A page written in its own file takes its line out.
constexpr statements::PageShell kShells[] = {
    {"HRB160D", "青色申告決算書、収支内訳書（不動産用）", "減価償却費の計算", FitClass::Class0},
    {"HRB160H", "青色申告決算書（不動産所得用）", "専従者給与の内訳", FitClass::Class0},
    {"HRB160I", "青色申告決算書（不動産所得用）", "給与賃金の内訳", FitClass::Class0},
    {"HRB160O", "収支内訳書（不動産所得用）", "給与賃金の内訳", FitClass::Class0},
};

}  // namespace

const statements::PageHub& page_hub() {
  static const statements::PageHub hub{"DKA", &DKA160::decl, DKA160::kRealEstate, &fresh_record, &set_exit_code};
  return hub;
}

statements::PageRegistry& registered_pages() {
  static statements::PageRegistry pages{"HRB160"};
  return pages;
}

void register_pages(form::ModuleRegistrar& r) { statements::register_pages<Page>(r, registered_pages(), kShells); }

}  // namespace hrb::hrb160
