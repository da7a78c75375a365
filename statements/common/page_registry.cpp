#include "statements/common/page_registry.h"

#include <algorithm>
#include <stdexcept>

#include "runtime/text/text.h"

namespace hrb::statements {

using namespace form;

FormDef shell_form(const PageShell& s) {
  FormDef f(screen(s.name, s.caption, {100, 100, 420, 150}).fit(s.fit).font("ＭＳ ゴシック", 12));
  f.add(label("LABEL1", {20, 20, 380, 20}, s.heading));
  f.add(fkey("PF8", Key::F8, {20, 95, 110, 25}, "前画面 [F8]"));
  f.add(fkey("PF9", Key::F9, {150, 95, 110, 25}, "次画面 [F9]"));
  f.add(fkey("PF12", Key::F12, {290, 95, 110, 25}, "終了 [F12]"));
  return f;
}

void register_pages(ModuleRegistrar& r, const PageRegistry& pages, std::span<const PageShell> shells,
                    const std::function<std::unique_ptr<Program>(Runtime&, const PageShell&)>& shell) {
  for (const PageRegistry::Entry& p : pages.pages()) {
    // A page and its shell both registered: the shell's line was not taken out of its list.
    if (std::any_of(shells.begin(), shells.end(), [&](const PageShell& s) { return s.name == p.name; }))
      throw std::logic_error(std::string(pages.hub()) + ": page " + std::string(p.name) +
                             " is still in the shells' list");
    r.add(p.name, p.make);
  }
  for (const PageShell& s : shells)
    r.add(s.name, [&s, shell](Runtime& rt) { return shell(rt, s); });
}

}  // namespace hrb::statements
