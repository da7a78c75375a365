// 新試算表 HRB095: the statement-layout trial balance whose balance sheet ends with the net assets.
#include <memory>

#include "books/statement_layout/screen.h"
#include "runtime/form/module.h"

HRB_MODULE(r) {
  using namespace hrb;
  r.add("HRB095", [](form::Runtime& rt) -> std::unique_ptr<form::Program> {
    return std::make_unique<books::statement::StatementScreen>(rt, books::statement::Edition::NetAssets);
  });
}
