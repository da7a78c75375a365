// The module library HRB290: the recovery screen 科目再集計 (data/common/recovery.h).
#include "data/common/recovery.h"
#include "runtime/form/module.h"

HRB_MODULE(r) {
  r.add("HRB290", [](hrb::form::Runtime& rt) { return hrb::recovery::make_screen(rt, hrb::recovery::Edition::Current); });
}
