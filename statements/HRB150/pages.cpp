#include <algorithm>
#include <stdexcept>
#include <string>

#include "common/records/hrb150_common_area.h"
#include "runtime/shared/shared.h"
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

std::vector<PageEntry>& registered_pages() {
  static std::vector<PageEntry> pages;
  return pages;
}

bool register_page(std::string_view name, form::ScreenFactory make) {
  registered_pages().push_back({name, std::move(make)});
  return true;
}

void register_pages(form::ModuleRegistrar& r) {
  const std::vector<std::string_view> shells = shell_names();
  for (const PageEntry& p : registered_pages()) {
    // A page and its shell both registered: the shell's line was not taken out of its list.
    if (std::find(shells.begin(), shells.end(), p.name) != shells.end())
      throw std::logic_error("HRB150: page " + std::string(p.name) + " is still in the shells' list");
    r.add(p.name, p.make);
  }
}

}  // namespace hrb::hrb150
