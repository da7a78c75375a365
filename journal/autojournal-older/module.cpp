// HRB280, older edition: the import screen and its location dialog of journal/autojournal, built for
// the older rate generations and work-line layout (Edition::Older).
#include <memory>

#include "journal/autojournal/location.h"
#include "journal/autojournal/screen.h"
#include "runtime/form/module.h"

HRB_MODULE(r) {
  using namespace hrb;
  using autojournal::Edition;
  r.add("HRB280", [](form::Runtime& rt) -> std::unique_ptr<form::Program> {
    return std::make_unique<autojournal::HRB280>(rt, Edition::Older);
  });
  r.add("HRB280A", [](form::Runtime& rt) -> std::unique_ptr<form::Program> {
    return std::make_unique<autojournal::HRB280A>(rt, Edition::Older);
  });
}
