// The drive dialog "フロッピードライブ名の入力" of the external models' save and registration
// (registered as HRBA120-FDDINP and HRBA130-FDDINP): the drive letter typed into I-FDD, or a folder
// chosen with B-SAN; the folder the letter stands for is shown beside it.  The opener puts the
// current location into HRBA120-FDDINP-EXTERNAL-WORK before it opens the dialog; the dialog puts
// the answer there when it closes, however it is closed: the letter (upper case) or the folder's
// Windows-style name.  The opener stores what location_field() accepts and asks again otherwise.
#pragma once

#include <string>

#include "runtime/form/program.h"

namespace hrb::common {

class LocationDialog : public form::Program {
 public:
  LocationDialog(form::Runtime& rt, std::string_view screen_name);
  static form::FormDef layout(std::string_view screen_name);

 private:
  void opened();
  void closing();
  void browse();
  void show_folder();

  std::string name_;
  std::string folder_;      // a folder chosen with B-SAN (CP932 Windows-style name)
};

// The dialog under a screen name of its own (for the module registrar).
template <const char* kName>
class NamedLocationDialog : public LocationDialog {
 public:
  explicit NamedLocationDialog(form::Runtime& rt) : LocationDialog(rt, kName) {}
};

}  // namespace hrb::common
