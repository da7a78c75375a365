// 外部科目モデル登録 (HRBA130) and its drive dialog.
#include "accounts/external_models/media_screen.h"
#include "common/location_dialog.h"
#include "runtime/form/module.h"

namespace {
constexpr char kDialog[] = "HRBA130-FDDINP";
}  // namespace

HRB_MODULE(r) {
  r.add<hrb::accounts::ModelMediaScreenOf<&hrb::accounts::ModelMediaScreen::register_settings>>("HRBA130");
  r.add<hrb::common::NamedLocationDialog<kDialog>>("HRBA130-FDDINP");
}
