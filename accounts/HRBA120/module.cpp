// 外部科目モデルフロッピー保存 (HRBA120) and its drive dialog.
#include "accounts/external_models/media_screen.h"
#include "runtime/form/module.h"

HRB_MODULE(r) {
  // The screen is shared: the member function given as template argument makes it the saving
  // program.
  r.add<hrb::accounts::ModelMediaScreenOf<&hrb::accounts::ModelMediaScreen::save_settings>>("HRBA120");
  r.add<hrb::common::LocationDialogOf<hrb::accounts::kSaveDialog>>("HRBA120-FDDINP");
}
