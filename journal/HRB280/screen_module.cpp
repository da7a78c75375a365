/*
 * Registers the import screen and its location dialog by screen name, each with a factory that
 * hands its caller ownership of a new object.
 */
#include "journal/HRB280/location.h"
#include "journal/HRB280/screen.h"
#include "runtime/form/module.h"

HRB_MODULE(r) {
  using hrb::autojournal::Edition;
  r.add("HRB280", [](hrb::form::Runtime& rt) -> std::unique_ptr<hrb::form::Program> {
    return std::make_unique<hrb::autojournal::HRB280>(rt, Edition::Current);
  });
  r.add("HRB280A", [](hrb::form::Runtime& rt) -> std::unique_ptr<hrb::form::Program> {
    return std::make_unique<hrb::autojournal::HRB280A>(rt, Edition::Current);
  });
}
