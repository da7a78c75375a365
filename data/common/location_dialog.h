// The location dialog "フロッピードライブ名の入力" of the company save and the company
// registration (HRB250-FDDINP, HRB240-FDDINP): a drive ("A:") or a folder of up to 40 characters
// typed into I-FDD.  The opener puts the stored location into the dialog's shared record before it
// opens the dialog; the dialog puts the typed text back there whenever it closes.  A location whose
// name a blank or a comma would cut short, or that lies inside the data folder or is the program's
// own folder, is refused with a message and the dialog stays open.
//
// One program, told apart by its settings: the screen name, the four hint lines, whether the
// browse button B-SAN is there, and the shared record that carries the location.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "runtime/form/program.h"

namespace hrb::data {

struct LocationDialogSettings {
  std::string_view screen;                 // "HRB250-FDDINP"
  std::array<std::string_view, 4> hint;    // UTF-8, one line each
  bool browse = true;                      // B-SAN shown and working
  std::string (*get)() = nullptr;          // the shared record's 40 characters
  void (*put)(std::string_view) = nullptr; // into the shared record
};

class LocationDialog : public form::Program {
 public:
  LocationDialog(form::Runtime& rt, const LocationDialogSettings& settings);
  static form::FormDef layout(const LocationDialogSettings& settings);

 private:
  void opened();
  void closing();
  void ok();
  void browse();

  const LocationDialogSettings& s_;
};

}  // namespace hrb::data
