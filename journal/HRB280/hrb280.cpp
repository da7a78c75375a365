// 自動仕訳作成 HRB280: the accounting-link import screen and its location dialog 場所の指定
// (journal/autojournal) in the current edition.
#include <memory>

#include "journal/autojournal/location.h"
#include "journal/autojournal/screen.h"
#include "runtime/form/module.h"

HRB_MODULE(r) {
  using namespace hrb;
  using autojournal::Edition;
  r.add("HRB280", [](form::Runtime& rt) -> std::unique_ptr<form::Program> {
    return std::make_unique<autojournal::HRB280>(rt, Edition::Current);
  });
  r.add("HRB280A", [](form::Runtime& rt) -> std::unique_ptr<form::Program> {
    return std::make_unique<autojournal::HRB280A>(rt, Edition::Current);
  });
}
