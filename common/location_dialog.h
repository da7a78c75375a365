// The location dialog "フロッピードライブ名の入力" of the screens that save to a medium or read
// from one, one program with two forms told apart by its settings:
//  - Location (the company save and registration, HRB250-FDDINP, HRB240-FDDINP): a drive ("E:")
//    or a folder below one ("E:\保存\2024") typed into I-FDD, up to the 40 bytes of the stored
//    location, or on the save's a folder chosen with 参照 (B-SAN), which puts its name into I-FDD;
//  - Letter (the external models' save and registration, HRBA120-FDDINP, HRBA130-FDDINP, and the
//    branch consolidation's HRB210-FDDINP without B-SAN): a drive letter typed into I-FDD (it
//    takes the place of a folder chosen before), the folder the answer stands for shown below it
//    as it is typed (D-FOLDER), or a folder chosen with B-SAN, which closes the dialog.
// A chosen folder goes by its Windows-style name (files::windows_name: "Z:\home\…" for a folder
// outside the drives).  The opener puts the current location into the dialog's shared record
// before it opens the dialog; OK or Enter takes a location only when it names a drive (every
// letter is one: the folder DRIVES.SET gives it, else the installation's drives\X) or a folder
// below one, fits the stored location and passes the opener's own test (`refusal`); anything
// else is refused in the dialog with a message that says what a location may be, and the dialog
// stays.  The dialog puts the location it took into the shared record; closed any other way (its
// window closed), it leaves the record as the opener put it, so the location stays as it was.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "runtime/files/record.h"
#include "runtime/form/program.h"
#include "runtime/shared/shared.h"

namespace hrb::common {

struct LocationDialogSettings {
  enum class Kind { Location, Letter };
  std::string_view screen;                 // "HRB250-FDDINP"
  Kind kind = Kind::Location;
  // UTF-8, one line each ("" none); the location form adds a line of the bytes a location holds.
  std::array<std::string_view, 4> hint;
  bool browse = true;                      // B-SAN shown and working
  std::size_t length = 0;                  // the bytes the stored location holds (its field's)
  std::string (*get)() = nullptr;          // the shared record's location
  void (*put)(std::string_view) = nullptr; // into the shared record
  files::FieldInfo stores{};               // the field I-FDD stores into
  files::FieldInfo location{};             // the field the location goes into (`stores` or wider)
  // Says how the dialog's store takes its answer into the shared record (Program::takes_record):
  // the record as the close leaves it, given the location it puts.  None: the store is not run.
  void (*takes)(form::Program& dialog, std::function<std::string()> put_location) = nullptr;
  // The opener's own refusal of a location that names a drive or a folder: its message (CP932),
  // empty when the location is taken.  None: every such location is taken.
  std::string (*refusal)(std::string_view location) = nullptr;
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
  void show_folder();
  std::string answer();
  // What the close puts into the shared record: the answer, fitted to the stored location.
  std::string put_location();
  // The message that refuses `location`, empty when it is taken.
  std::string refused(std::string_view location);
  // What a location may be, for a refusal's second line (CP932).
  std::string what_it_may_be();

  const LocationDialogSettings& s_;
  std::string folder_;      // Letter: a folder chosen with B-SAN (CP932 Windows-style name)
  bool taken_ = false;      // OK, Enter or a chosen folder took the answer
};

// The settings the shared record a dialog exchanges its location through gives: the bytes of its
// field `kField` (what a location may hold), its reading and writing, the field I-FDD stores and
// how the store takes the location into the record.
//   const LocationDialogSettings kDialog = through_record<W, W::FDDINP_DEV>({.screen = "HRB250-FDDINP", ...});
template <class Record, const files::X& kField>
constexpr LocationDialogSettings through_record(LocationDialogSettings s) {
  s.length = kField.len;
  s.get = [] { return std::string(shared::record<Record>().get(kField)); };
  s.put = [](std::string_view t) { shared::record<Record>().set(kField, t); };
  s.stores = s.location = kField;
  s.takes = [](form::Program& dialog, std::function<std::string()> put_location) {
    dialog.takes_record([put_location = std::move(put_location)] {
      typename Record::Rec r = shared::record<Record>();
      r.set(kField, put_location());
      return r;
    });
  };
  return s;
}

// The letter form's hint: how a drive is given.
inline constexpr std::array<std::string_view, 4> kLetterHint = {"Ａ～Ｚでドライブ名を入力してください。", "DOS/V機ではＡ、",
                                                         "PC-9801ではＢ以上になります。"};

// The dialog under settings of its own (for the module registrar).
template <const LocationDialogSettings& kSettings>
class LocationDialogOf : public LocationDialog {
 public:
  explicit LocationDialogOf(form::Runtime& rt) : LocationDialog(rt, kSettings) {}
};

}  // namespace hrb::common
