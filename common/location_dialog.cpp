#include "common/location_dialog.h"

#include <filesystem>
#include <vector>

#include "common/media_location.h"
#include "runtime/files/path_map.h"
#include "runtime/form/binding.h"
#include "runtime/text/text.h"

namespace hrb::common {

namespace {

using namespace form;
using Kind = LocationDialogSettings::Kind;

// A drive, or a folder below one: "E:", "E:\保存\2024".
constexpr Row kLocationForm[] = {
    screen("FDDINP", "フロッピードライブ名の入力", {240, 200, 517, 266}).frame(FrameStyle::Dialog).font("ＭＳ ゴシック", 16),
    // Room past the 40 bytes a location holds: a longer one typed is refused, never cut.
    field("I-FDD", {85, 21, 333, 23}, "X(64)"),
    label("LABEL1", {16, 22, 71, 25}, "保存場所"),
    // Tall enough for the five lines of the hint.
    multi_edit("MEMO", {14, 60, 482, 110}).display_only(),
    button("B-OK", {221, 180, 73, 33}, "OK"),
    button("B-SAN", {429, 17, 66, 32}, "参照").font("MS UI Gothic", 12),
};

// A drive letter, the folder it stands for shown below it.
constexpr Row kLetterForm[] = {
    screen("FDDINP", "フロッピードライブ名の入力", {240, 200, 460, 250}).frame(FrameStyle::Dialog).font("ＭＳ ゴシック", 12),
    // An edit box, so that the folder shown below follows each letter typed or taken back.
    edit("I-FDD", {150, 20, 30, 24}).max_bytes(1).ime(Ime::Off),
    label("LABEL1", {16, 22, 130, 20}, "ﾌﾛｯﾋﾟｰﾄﾞﾗｲﾌﾞ名"),
    multi_edit("MEMO", {16, 84, 428, 70}).display_only(),
    button("B-OK", {190, 170, 80, 32}, "OK"),
    button("B-SAN", {330, 18, 114, 28}, "フォルダ選択"),
    label("D-FOLDER", {16, 54, 428, 20}),
};

char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// A drive ("E:", any letter) or a folder below one ("E:\保存\2024") that the file layer can
// name; a letter alone is no location (the screens read the location by its ":").
bool names_location(std::string_view loc) {
  if (loc.size() < 2 || !location_drive(loc) || (loc.size() > 2 && loc[2] != '\\')) return false;
  return files::map_name(loc).status.ok();
}

}  // namespace

form::FormDef LocationDialog::layout(const LocationDialogSettings& settings) {
  const std::span<const Row> form = settings.kind == Kind::Location ? std::span<const Row>(kLocationForm)
                                                                    : std::span<const Row>(kLetterForm);
  std::vector<Row> rows(form.begin(), form.end());
  rows[0].name = settings.screen;
  for (Row& r : rows)
    if (r.name == "B-SAN" && !settings.browse) {
      r.visible = false;
      r.enabled = false;
      r.tab_stop = false;
    }
  return FormDef(rows);
}

LocationDialog::LocationDialog(form::Runtime& rt, const LocationDialogSettings& settings)
    : Program(rt, layout(settings)), s_(settings) {
  const std::string name(settings.screen);
  on(name + "-START", std::function<void()>([] {}));
  on(name + "-OPENED", &LocationDialog::opened);
  on(name + "-CLOSE", &LocationDialog::closing);
  on("I-FDD-RETURN", &LocationDialog::ok);
  on("I-FDD-EDIT", std::function<void()>([] {}));
  if (settings.kind == Kind::Letter) on("I-FDD-CHANGE", &LocationDialog::show_folder);
  on("B-OK-CLICK", &LocationDialog::ok);
  if (settings.browse) on("B-SAN-CLICK", &LocationDialog::browse);
  // A folder chosen in the letter form goes into the shared record apart from the field.
  const form::Binding answer[] = {{"I-FDD", settings.stores}};
  stores_into(answer);
  // A location wider than what I-FDD declares (the letter form's letter) is worked out from it:
  // the drive the letter names, or the folder chosen.
  if (settings.location.name != settings.stores.name) works_out_unshown(settings.location);
  if (settings.takes) settings.takes(*this, [this] { return put_location(); });
}

void LocationDialog::opened() {
  beep();
  std::string memo;
  for (std::string_view line : s_.hint)
    if (!line.empty()) memo += (memo.empty() ? "" : "\r\n") + sj(line);
  if (s_.kind == Kind::Location) memo += sj("\r\n注意  長さは最大" + std::to_string(s_.length) + "文字(半角)です");
  control("MEMO").set_text(memo);
  if (s_.kind == Kind::Location) {
    field("I-FDD").set_text(s_.get());
  } else {
    const std::string current = stored_location(s_.get());
    if (current.size() == 2 && location_drive(current)) {
      field("I-FDD").set_text(current.substr(0, 1));
    } else {
      // A kept folder is the answer until a letter is typed; what names no location is none.
      if (names_location(current)) folder_ = current;
      field("I-FDD").set_text("");
    }
    show_folder();
  }
  field("I-FDD").set_focus();
}

// The letter form: which folder the answer stands for, the letter's folder when a letter is typed
// (it takes the place of a folder chosen before), else the folder chosen or kept.
void LocationDialog::show_folder() {
  const std::string a = answer();
  std::string shown;
  if (a.size() == 2 && location_drive(a)) shown = sj("（" + files::path_map().drive_folder(a[0]).string() + "）");
  else if (a == folder_) shown = folder_;
  label("D-FOLDER").set_caption(shown);
}

// The location the dialog answers: the text of I-FDD, or in the letter form the letter typed (upper
// case) as a drive, else the folder chosen or kept.
std::string LocationDialog::answer() {
  if (s_.kind == Kind::Location) return std::string(text::rtrim(field("I-FDD").text(256)));
  const std::string letter(text::rtrim(field("I-FDD").text(1)));
  if (letter.empty()) return folder_;
  return std::string{upper(letter[0]), ':'};
}

std::string LocationDialog::what_it_may_be() {
  if (s_.kind == Kind::Letter) {
    if (!s_.browse) return sj("ドライブ名をＡ～Ｚで入力してください。");
    return sj("ドライブ名をＡ～Ｚで入力するか、") + std::string(text::rtrim(button("B-SAN").caption())) +
           sj("でフォルダを選んでください。");
  }
  std::string s = sj("保存場所には、ドライブ（Ａ～Ｚ、例 E:）か、その下のフォルダ（例 E:\\保存\\2024）を入力");
  if (!s_.browse) return s + sj("してください。");
  return s + sj("するか、") + std::string(text::rtrim(button("B-SAN").caption())) + sj("でフォルダを選んでください。");
}

std::string LocationDialog::refused(std::string_view location) {
  if (!names_location(location)) return sj("この保存場所は使えません。") + "\r" + what_it_may_be();
  // A drive always fits: the letter form keeps it by its letter alone.
  if (location.size() > 2 && location.size() > s_.length)
    return sj("保存場所が長すぎます（最大" + std::to_string(s_.length) + "文字(半角)です）。") + "\r" + what_it_may_be();
  return s_.refusal ? s_.refusal(location) : std::string();
}

// OK or Enter: a location that is refused is told and the dialog stays.
void LocationDialog::ok() {
  if (const std::string m = refused(answer()); !m.empty()) {
    message_box(m);
    field("I-FDD").set_focus();
    return;
  }
  taken_ = true;
  close_myself();
}

std::string LocationDialog::put_location() {
  return s_.kind == Kind::Location ? text::fit(answer(), s_.length) : answer();
}

// Only a location taken goes into the shared record; a dialog closed any other way (its window
// closed over a text not yet checked) leaves the record as the opener put it.
void LocationDialog::closing() {
  if (taken_) s_.put(put_location());
}

// A folder chosen: its Windows-style name on a drive (a host that hands the folder back as a host
// path, or by a name relative to the installation, gives the drive's name that maps to it), into
// the field or, in the letter form, as the answer.  A folder no
// location can name, or whose name is too long, is refused and nothing changes.
void LocationDialog::browse() {
  std::string path(260, ' ');
  if (file_dialog(path, sj("保存場所の選択"), "", dialog::ChooseFolder) != 1) return;
  std::string name(text::rtrim(path));
  // A location names its drive: a folder of the installation goes by its drive's name too.
  if (!name.empty() && name[0] == '/') name = files::windows_name(std::filesystem::path(to_utf8(name)), true);
  else if (!name.empty() && !location_drive(name)) name = files::windows_name(files::map_name(name).path, true);
  if (name.size() == 3 && name[2] == '\\') name.resize(2);   // a drive's own folder: the drive
  if (const std::string m = refused(name); !m.empty()) {
    message_box(m);
    return;
  }
  if (s_.kind == Kind::Location) {
    field("I-FDD").set_text(name);
    field("I-FDD").set_focus();
    return;
  }
  folder_ = name;
  field("I-FDD").set_text("");
  taken_ = true;
  close_myself();
}

}  // namespace hrb::common
