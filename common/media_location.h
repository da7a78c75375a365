// The location of a removable medium, as the control file keeps it (record 1, positions 133-256,
// one field of 124 characters that begins with the company save's CMK-DEV) and as the screens
// that save to a medium or read from one use it.  A medium is a folder here: a drive letter
// stands for the folder the installation's DRIVES.SET gives it (runtime/files/path_map.h), and a
// folder chosen in the location dialog is kept whole, by its Windows-style name.
//
//   std::string loc = common::stored_location(cmk.get(CMK::CMK_DEV));   // "" none, "A:", "A:\SAVE"
//   std::string file = common::at_location(loc, "SNRG1.FDD");          // "A:\SNRG1.FDD"
//   cmk.set(CMK::CMK_DEV, common::location_field(answer));             // stores a letter or a folder
//
// The dialog answers a letter or a folder; a stored value is read as a drive letter only when it
// is one letter alone (or with ":" or ":\"), otherwise as the folder it names.
#pragma once

#include <string>
#include <string_view>

#include "common/file_ids.h"
#include "common/records/cmk.h"
#include "common/records/djm.h"
#include "runtime/files/file.h"
#include "runtime/form/control.h"
#include "runtime/form/program.h"

namespace hrb::common {

inline constexpr std::size_t kLocationField = 124;
// The part of it the company save and registration keep, type and read (their CMK-DEV): the
// bytes a location of their dialog may hold.
inline constexpr std::size_t kLocationWidth = CMK::kLocationWidth;

// What the stored field names: "" nothing, "X:" a drive, else the folder (trailing blanks cut).
std::string stored_location(std::string_view field);
// A location as the field stores it: a drive's letter alone in the first place, or the folder;
// blanks to 124 characters.  "" for a value that is neither (nothing is stored then).
std::string location_field(std::string_view location);
// The drive letter a location is on, or 0.
char location_drive(std::string_view location);
// A file at the location: "X:\NAME" or "FOLDER\NAME".
std::string at_location(std::string_view location, std::string_view name);
// "場所(E:\保存\2024)": the location without its padding in "場所(…)" (CP932), so that the ")"
// closes it whatever its length; the caption of the save's and the registration's frame.
std::string place_caption(std::string_view location);
// The caption of the location's frame: "ﾄﾞﾗｲﾌﾞ(X)" for a drive, place_caption for a folder.
std::string location_caption(std::string_view location);

// A date as the medium screens show it: "YY/MM/DD" (the western year's last two digits).
std::string short_date(std::int64_t yyyymmdd);
// The block of a company on the medium screens (the current company's, or a set's): "(000101)"
// (blank for code 0), "事業所名：" and the short name, "決算期間：" and the period from its first
// day to entry 13 (none for code 0), "前回保存日：" and the last save (none when never saved).
void show_company(form::Control& code, form::Control& name, form::Control& period, form::Control& saved, const DJM::Rec& jm);

// The opening of the medium screens: record 1 of the control file into `cmk` and the management
// record read, both files closed again, the control file opened in `mode` (the save opens it for
// update).  False when the screen is to close: a record that is not there after
// "ｺﾝﾄﾛｰﾙﾌｧｲﾙ(CMK)が開けません。" or "ｺﾝﾄﾛｰﾙﾌｧｲﾙ(CMS)が開けません。"; a file that does not open, or
// a record the disk fails, after the box that names the file and the code (open_failure_text;
// another program's hold as in use).
bool read_control_records(form::Program& p, FileIds& ids, CMK::Rec& cmk, files::OpenMode mode = files::OpenMode::Input);

// The message list of the medium screens: the last four lines added since it was cleared, each
// cut to 64 characters (never through a character).
class MessageList {
 public:
  explicit MessageList(form::Control& list) : list_(&list) {}
  void clear();
  void add(std::string_view cp932);

 private:
  form::Control* list_;
};

}  // namespace hrb::common
