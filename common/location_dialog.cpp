#include "common/location_dialog.h"

#include "common/media_location.h"
#include "common/records/hrba120_fddinp_external_work.h"
#include "runtime/files/path_map.h"
#include "runtime/shared/shared.h"
#include "runtime/text/text.h"

namespace hrb::common {

namespace {

using W = HRBA120_FDDINP_EXTERNAL_WORK;
using namespace form;

}  // namespace

form::FormDef LocationDialog::layout(std::string_view screen_name) {
  const Row rows[] = {
      form::screen(screen_name, "フロッピードライブ名の入力", {240, 200, 460, 250}).frame(FrameStyle::Dialog).font("ＭＳ ゴシック", 12),
      form::field("I-FDD", {150, 20, 30, 24}, "X").ime(Ime::Off),
      form::label("LABEL1", {16, 22, 130, 20}, "ﾌﾛｯﾋﾟｰﾄﾞﾗｲﾌﾞ名"),
      form::multi_edit("MEMO", {16, 84, 428, 70}).display_only(),
      form::button("B-OK", {190, 170, 80, 32}, "OK"),
      form::button("B-SAN", {330, 18, 114, 28}, "フォルダ選択"),
      form::label("D-FOLDER", {16, 54, 428, 20}),
  };
  return FormDef(rows);
}

LocationDialog::LocationDialog(form::Runtime& rt, std::string_view screen_name)
    : Program(rt, layout(screen_name)), name_(screen_name) {
  on(name_ + "-START", std::function<void()>([] {}));
  on(name_ + "-OPENED", std::function<void()>([this] { opened(); }));
  on(name_ + "-CLOSE", std::function<void()>([this] { closing(); }));
  on("I-FDD-RETURN", std::function<void()>([this] { close_myself(); }));
  on("I-FDD-EDIT", std::function<void()>([] {}));
  on("B-OK-CLICK", std::function<void()>([this] { close_myself(); }));
  on("B-SAN-CLICK", std::function<void()>([this] { browse(); }));
  stores_into("I-FDD", 0, W::FDDINP_DRIVE_LETTER);   // a folder chosen goes in apart from the field
}

void LocationDialog::opened() {
  beep();
  field("MEMO").set_text(sj("Ａ～Ｚでドライブ名を入力してください。\r\nDOS/V機ではＡ、\r\nPC-9801ではＢ以上になります。\r\n"));
  const std::string current = stored_location(shared::record<W>().get(W::FDDINP_LOCATION));
  if (current.size() == 2 && location_drive(current)) {
    field("I-FDD").set_text(current.substr(0, 1));
  } else {
    folder_ = current;
    field("I-FDD").set_text("");
  }
  show_folder();
  field("I-FDD").set_focus();
}

// Which folder the answer stands for: the chosen folder, or the folder of the letter typed.
void LocationDialog::show_folder() {
  std::string shown;
  const std::string letter(text::rtrim(field("I-FDD").text(1)));
  if (!folder_.empty()) {
    shown = folder_;
  } else if (!letter.empty() && location_drive(letter + ":")) {
    shown = sj("（") + files::path_map().drive_folder(location_drive(letter + ":")).string() + sj("）");
  }
  label("D-FOLDER").set_caption(shown);
}

void LocationDialog::browse() {
  std::string path(260, ' ');
  if (file_dialog(path, sj("保存場所の選択"), "", dialog::ChooseFolder) != 1) return;
  folder_ = std::string(text::rtrim(path));
  // A host path (a host that hands the folder back as it is) goes by the name that maps to it.
  if (!folder_.empty() && folder_[0] == '/') folder_ = files::windows_name(std::filesystem::path(folder_));
  field("I-FDD").set_text("");
  close_myself();
}

void LocationDialog::closing() {
  std::string answer = folder_;
  if (answer.empty()) {
    answer = std::string(text::rtrim(field("I-FDD").text(1)));
    if (!answer.empty() && answer[0] >= 'a' && answer[0] <= 'z') answer[0] = static_cast<char>(answer[0] - 'a' + 'A');
  }
  shared::record<W>().set(W::FDDINP_LOCATION, answer);
}

}  // namespace hrb::common
