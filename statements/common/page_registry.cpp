/*
 * Hands each registered page's name and factory to the module, in registration order.
 */
#include "statements/common/page_registry.h"

namespace hrb::statements {

void register_pages(form::ModuleRegistrar& r, const PageRegistry& pages) {
  for (const PageRegistry::Entry& p : pages.pages()) r.add(p.name, p.make);
}

}  // namespace hrb::statements
