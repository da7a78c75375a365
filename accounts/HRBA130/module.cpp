// 外部科目モデル登録 (HRBA130) and its drive dialog.
#include "accounts/external_models/media_screen.h"
#include "runtime/form/module.h"

HRB_MODULE(r) {
  // Here register_settings is the template argument, which turns the shared media screen into the
  // registering program.
  r.add<hrb::accounts::ModelMediaScreenOf<&hrb::accounts::ModelMediaScreen::register_settings>>("HRBA130");
  r.add<hrb::common::LocationDialogOf<hrb::accounts::kRegisterDialog>>("HRBA130-FDDINP");
}
