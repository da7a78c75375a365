// The pages of the general statements hub: each page screen HRB150A-HRB150V is a program on the
// statement page frame (statements/common/page_frame.h) over the general statement record DKA,
// and registers itself from its own source file:
//
//   // page_g.cpp
//   class HRB150G : public hrb150::Page { ... };
//   HRB150_PAGE(HRB150G);                 // the screen of that name in this module
//
// A page not written yet is a shell (shells.cpp: one line each); a page that registers itself
// takes its line out of that list.
#pragma once

#include <string_view>
#include <vector>

#include "common/records/dka.h"
#include "runtime/form/module.h"
#include "statements/common/enter_walk.h"
#include "statements/common/page_frame.h"

namespace hrb::hrb150 {

// The hub's part of every page: record DKA of kind 1, the exit code into HRB150-COMMON-AREA.
const statements::PageHub& page_hub();

// A page of this hub.
class Page : public statements::StatementPage<DKA> {
 public:
  Page(form::Runtime& rt, form::FormDef def, statements::PageSetup setup)
      : StatementPage(rt, std::move(def), page_hub(), setup) {}
};

// The pages registered by their own files, in no particular order.
struct PageEntry {
  std::string_view name;
  form::ScreenFactory make;
};
std::vector<PageEntry>& registered_pages();
bool register_page(std::string_view name, form::ScreenFactory make);

// The shells' list and its registration (shells.cpp); the pages' registration (pages.cpp).
std::vector<std::string_view> shell_names();
void register_shells(form::ModuleRegistrar& r);
void register_pages(form::ModuleRegistrar& r);

}  // namespace hrb::hrb150

#define HRB150_PAGE(CLASS)                                                                            \
  [[maybe_unused]] static const bool hrb150_page_registered_##CLASS = ::hrb::hrb150::register_page( \
      #CLASS, [](::hrb::form::Runtime& rt) -> std::unique_ptr<::hrb::form::Program> {                 \
        return std::make_unique<CLASS>(rt);                                                           \
      })
