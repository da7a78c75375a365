// A stand-in module screen for the program's tests, built under the name of a real module
// library (HRB010, HRB020, HRB290) into a folder of its own that only the tests load from.
//  - F12 closes it.
//  - HRB010 and HRB020 hand over as the journal-entry screens do: F8 leaves an open request for
//    the other one and closes.
//  - HRB290 does what the menus rely on of the recovery screen: with AUTO-RUN-FLAG 1 it sets the
//    flag back to 0 and closes by itself on the first tick of its start timer.
#include "common/records/hrb290_common_external_work.h"
#include "common/records/system_work_common_ext_area.h"
#include "runtime/form/module.h"
#include "runtime/form/program.h"
#include "runtime/shared/shared.h"
#include "runtime/text/text.h"

#ifndef STAND_IN_NAME
#error "STAND_IN_NAME names the screen"
#endif

namespace hrb::app_test {

class StandIn : public form::Program {
 public:
  explicit StandIn(form::Runtime& rt) : Program(rt, layout()) {
    on(std::string(STAND_IN_NAME) + "-OPENED", std::function<void()>([this] { opened(); }));
    on("PF12-CLICK", std::function<void()>([this] { close_myself(); }));
    on("PF8-CLICK", std::function<void()>([this] { hand_over(); }));
    on("START-TIMER-TIMER", std::function<void()>([this] {
         timer("START-TIMER").set_active(false);
         close_myself();
       }));
  }

 private:
  static form::FormDef layout() {
    form::FormDef f(STAND_IN_NAME, sj("代役"), {100, 100, 400, 200});
    f.field("I-DUMMY", {10, 10, 60, 20}, "Z9");
    f.fkey("PF8", form::Key::F8, {10, 150, 80, 25}, sj("[F8] 切替"));
    f.fkey("PF12", form::Key::F12, {300, 150, 80, 25}, sj("[F12] 終了"));
    f.timer("START-TIMER", 100);
    return f;
  }
  void opened() {
    if (std::string_view(STAND_IN_NAME) != "HRB290") return;
    auto& w = shared::record<HRB290_COMMON_EXTERNAL_WORK>();
    if (w.get(HRB290_COMMON_EXTERNAL_WORK::AUTO_RUN_FLAG) == 1) {
      w.set(HRB290_COMMON_EXTERNAL_WORK::AUTO_RUN_FLAG, 0);
      timer("START-TIMER").set_active(true);
    }
  }
  void hand_over() {
    const std::string_view me = STAND_IN_NAME;
    if (me != "HRB010" && me != "HRB020") return;
    auto& sys = shared::record<SYSTEM_WORK_COMMON_EXT_AREA>();
    sys.set(SYSTEM_WORK_COMMON_EXT_AREA::SYS_OPEN_DLL_NAME, me == "HRB010" ? "HRB020.DLL" : "HRB010.DLL");
    sys.set(SYSTEM_WORK_COMMON_EXT_AREA::SYS_OPEN_SHEET_NAME, me == "HRB010" ? "HRB020" : "HRB010");
    close_myself();
  }
};

}  // namespace hrb::app_test

HRB_MODULE(r) { r.add<hrb::app_test::StandIn>(STAND_IN_NAME); }
