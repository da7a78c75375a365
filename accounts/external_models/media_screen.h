// The external models' save "外部科目モデルフロッピー保存" (HRBA120) and registration
// "外部科目モデル登録" (HRBA130): one screen with two settings.  It needs no current company.
// The location comes from the control file (record 1, positions 133-256, shared with the company
// save) and is asked with the location dialog (common/location_dialog.h) while none is stored and
// on F2; F9 checks the medium, asks, and saves or registers the four business types in turn
// (accounts/external_models/model_set.h), showing each type's state in TABLE1 and the last lines
// of the run in L-MESS.
#pragma once

#include <string>
#include <string_view>

#include "common/file_ids.h"
#include "common/location_dialog.h"
#include "common/records/cmk.h"
#include "runtime/form/program.h"

namespace hrb::accounts {

class ModelMediaScreen : public form::Program {
 public:
  enum class Kind { Save, Register };
  struct Settings {
    Kind kind;
    std::string_view name, caption, library, dialog, run_caption, title;
    std::string_view guidance1;
    int help_topic;
  };
  static const Settings& save_settings();
  static const Settings& register_settings();

  ModelMediaScreen(form::Runtime& rt, const Settings& s);
  static form::FormDef layout(const Settings& s);

 private:
  void opened();
  void closechild();
  void tick();
  void input_fdd();
  void set_fd_flnam();
  void save_main();
  void set_keys(bool on);
  bool medium_ready();
  bool medium_kind_ok();
  bool space_ok();
  bool files_present();
  std::string location() const;

  const Settings& s_;
  common::FileIds ids_;
  CMK::Rec cmk_;
  bool asked_ = false;      // the location dialog was opened
  bool ask_again_ = false;  // its answer was neither a letter nor a folder: the next tick asks again
  bool leaving_ = false;    // the screen closes itself after the running event
};

// The location dialogs of the two screens (common/location_dialog.h, the letter form).
extern const common::LocationDialogSettings kSaveDialog, kRegisterDialog;

template <const ModelMediaScreen::Settings& (*kSettings)()>
class ModelMediaScreenOf : public ModelMediaScreen {
 public:
  explicit ModelMediaScreenOf(form::Runtime& rt) : ModelMediaScreen(rt, kSettings()) {}
};

}  // namespace hrb::accounts
