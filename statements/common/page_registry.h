// The page screens of a statements hub: each page registers itself from its own source file in
// its hub's registry, and the pages not written yet are shells on the page frame (a caption, a
// heading and the three page keys, opening the statement record as every page does), so that
// the hub's walk runs through every page.
//
//   PageRegistry& pages() { static PageRegistry r{"HRB170"}; return r; }          // the hub's
//   STATEMENT_PAGE(pages(), HRB170G);                                           // page_g.cpp
//   constexpr PageShell kShells[] = {{"HRB170B", "…", "…", form::FitClass::Class0}, ...};
//   register_pages<hrb170::Page>(r, pages(), kShells);                           // the module
//
// A page that registers itself takes its line out of the shells' list (registering both throws).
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

// A page not written yet.
struct PageShell {
  std::string_view name;
  std::string_view caption;   // UTF-8
  std::string_view heading;   // UTF-8
  form::FitClass fit;
};

// The shell's screen: the heading and the keys F8, F9, F12.
form::FormDef shell_form(const PageShell& s);

// Registers the registered pages and the shells; throws when a page is in both.
void register_pages(form::ModuleRegistrar& r, const PageRegistry& pages, std::span<const PageShell> shells,
                    const std::function<std::unique_ptr<form::Program>(form::Runtime&, const PageShell&)>& shell);

// A shell stores nothing of its own: its save reads record "1" and writes it back as it was.
template <class Page>
class ShellPage : public Page {
 public:
  ShellPage(form::Runtime& rt, const PageShell& s) : Page(rt, shell_form(s), {}) {}
};

template <class Page>
void register_pages(form::ModuleRegistrar& r, const PageRegistry& pages, std::span<const PageShell> shells) {
  register_pages(r, pages, shells, [](form::Runtime& rt, const PageShell& s) -> std::unique_ptr<form::Program> {
    return std::make_unique<ShellPage<Page>>(rt, s);
  });
}

}  // namespace hrb::statements

#define STATEMENT_PAGE(REGISTRY, CLASS)                                                             \
  [[maybe_unused]] static const bool statement_page_registered_##CLASS = (REGISTRY).add(           \
      #CLASS, [](::hrb::form::Runtime& rt) -> std::unique_ptr<::hrb::form::Program> {               \
        return std::make_unique<CLASS>(rt);                                                         \
      })
