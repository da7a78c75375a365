// The page screens of a statements hub: each page registers itself from its own source file in
// its hub's registry, and the module registers them all.
//
//   PageRegistry& pages() { static PageRegistry r{"HRB170"}; return r; }          // the hub's
//   STATEMENT_PAGE(pages(), HRB170G);                                           // page_rent.cpp
//   register_pages(r, pages());                                                  // the module
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/form/definition.h"
#include "runtime/form/module.h"
#include "runtime/form/program.h"

namespace hrb::statements {

class PageRegistry {
 public:
  explicit PageRegistry(std::string_view hub) : hub_(hub) {}

  struct Entry {
    std::string_view name;
    form::ScreenFactory make;
  };
  bool add(std::string_view name, form::ScreenFactory make) {
    pages_.push_back({name, std::move(make)});
    return true;
  }
  const std::vector<Entry>& pages() const { return pages_; }
  std::string_view hub() const { return hub_; }

 private:
  std::string_view hub_;
  std::vector<Entry> pages_;
};

// Registers every page of the hub's registry in its module.
void register_pages(form::ModuleRegistrar& r, const PageRegistry& pages);

}  // namespace hrb::statements

#define STATEMENT_PAGE(REGISTRY, CLASS)                                                             \
  [[maybe_unused]] static const bool statement_page_registered_##CLASS = (REGISTRY).add(           \
      #CLASS, [](::hrb::form::Runtime& rt) -> std::unique_ptr<::hrb::form::Program> {               \
        return std::make_unique<CLASS>(rt);                                                         \
      })
