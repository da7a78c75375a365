// A screen "CALLER" (library "CALLER") that opens the account pickers as the entry screens do:
// open() writes `area` (six digits) into KAMOKUHYOUJI-COMMON-AREA, opens the picker without
// waiting and disables itself when the open succeeded; its CLOSECHILD enables it again and keeps
// the area's six digits in `answers`.
//
//   testing::Harness h;
//   fixture::make_company();
//   fixture::PickerCaller caller(h);
//   caller.open("MAINPICK.DLL", "MAINPICK", "101000");
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/records/kamokuhyouji_common_area.h"
#include "runtime/shared/shared.h"
#include "runtime/testing/harness.h"

namespace hrb::fixture {

class PickerCaller {
 public:
  explicit PickerCaller(testing::Harness& h) : h_(h) {
    h.add_screen("CALLER", "CALLER", [] { return form::FormDef("CALLER", "caller", {0, 0, 400, 300}); },
                 [this](testing::ScratchScreen& s) {
                   s.on("CALLER-CLOSECHILD", [this, &s] {
                     s.set_screen_enabled(true);
                     answers.push_back(shared::record<KAMOKUHYOUJI_COMMON_AREA>().str());
                   });
                 });
    h.open("CALLER", "CALLER");
  }
  // The open's result.
  int open(std::string_view library, std::string_view screen, std::string_view area) {
    form::Screen& caller = h_.screen("CALLER");
    shared::record<KAMOKUHYOUJI_COMMON_AREA>() = KAMOKUHYOUJI_COMMON_AREA::Rec(area);
    int r = caller.program()->open_screen(std::string(library) + std::string(260 - library.size(), ' '),
                                          std::string(screen) + std::string(14 - screen.size(), ' '));
    if (r >= 0) caller.set_enabled(false);
    h_.wait(0);
    return r;
  }
  std::vector<std::string> answers;

 private:
  testing::Harness& h_;
};

}  // namespace hrb::fixture
