// 旧試算表 HRB090: the statement-layout trial balance whose balance sheet ends with the older
// capital section.
#include <memory>

#include "books/statement_layout/screen.h"
#include "runtime/form/module.h"

HRB_MODULE(r) {
  using namespace hrb;
  r.add("HRB090", [](form::Runtime& rt) -> std::unique_ptr<form::Program> {
    return std::make_unique<books::statement::StatementScreen>(rt, books::statement::Edition::Capital);
  });
}
