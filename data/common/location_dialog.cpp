/*
 * Lets the user type or browse for a save location, working through the settings its caller passes
 * in: the screen name, the hint lines, whether browsing is offered, and a get and put for the
 * location. Opening fills the field from get; OK or Return checks the text and either keeps the
 * dialog open with a message or closes it. The value goes back through put only in the close
 * handler, so the check itself stores nothing.
 */
#include "data/common/location_dialog.h"

#include <filesystem>
#include <vector>

#include "common/file_ids.h"
#include "data/companyset/companyset.h"
#include "runtime/files/path_map.h"
#include "runtime/text/text.h"

namespace hrb::data {

namespace {

using namespace form;
namespace cs = companyset;

// Matches the X(40) of I-FDD; change the two together.
constexpr int kLocationLen = 40;

// Order matters: layout() renames the first row and hides the last, so the screen must stay first
// and B-SAN last.
constexpr Row kDialog[] = {
    screen("FDDINP", "フロッピードライブ名の入力", {240, 200, 517, 252}).frame(FrameStyle::Dialog).font("ＭＳ ゴシック", 16),
    field("I-FDD", {85, 21, 333, 23}, "X(40)"),
    label("LABEL1", {16, 22, 71, 25}, "保存場所"),
    multi_edit("MEMO", {14, 60, 482, 84}).display_only(),
    button("B-OK", {221, 164, 73, 33}, "OK"),
    button("B-SAN", {429, 17, 66, 32}, "参照").font("MS UI Gothic", 12),
};

}  // namespace

form::FormDef LocationDialog::layout(const LocationDialogSettings& settings) {
  std::vector<Row> rows(std::begin(kDialog), std::end(kDialog));
  rows[0].name = settings.screen;
  if (!settings.browse) {
    rows.back().visible = false;
    rows.back().enabled = false;
    rows.back().tab_stop = false;
  }
  return FormDef(rows);
}

LocationDialog::LocationDialog(form::Runtime& rt, const LocationDialogSettings& settings)
    : Program(rt, layout(settings)), s_(settings) {
  // The screen's events carry the name layout() gave row 0, so both must come from the same
  // setting.
  const std::string name(settings.screen);
  on(name + "-START", std::function<void()>([] {}));
  on(name + "-OPENED", &LocationDialog::opened);
  on(name + "-CLOSE", &LocationDialog::closing);
  on("I-FDD-RETURN", &LocationDialog::ok);
  on("I-FDD-EDIT", std::function<void()>([] {}));
  on("B-OK-CLICK", &LocationDialog::ok);
  if (settings.browse) on("B-SAN-CLICK", &LocationDialog::browse);
}

void LocationDialog::opened() {
  beep();
  std::string memo;
  for (std::string_view line : s_.hint) memo += sj(line) + "\r\n";
  control("MEMO").set_text(memo);
  field("I-FDD").set_text(s_.get());
}

// The text is stored as typed whenever the dialog closes.
void LocationDialog::closing() { s_.put(text::fit(field("I-FDD").text(256), kLocationLen)); }

// Locations that would lie among the company's own files, or whose names a blank or a comma would
// cut short, are refused here; anything else closes the dialog.
void LocationDialog::ok() {
  // Fitted exactly as closing() does it, so the text checked is the text stored.
  const std::string typed = text::fit(field("I-FDD").text(256), kLocationLen);
  common::FileIds ids;
  (void)ids.path("SCMS");   // reads the path file, so that the data folder is known
  const std::string data = std::string(text::rtrim(ids.datapath()));
  // A blank data path falls back to DATA, mapped like any other name before the comparison.
  const files::MappedName d = files::map_name(data.empty() ? "DATA" : data);
  const std::filesystem::path program =
      files::path_map().installation().empty() ? std::filesystem::current_path() : files::path_map().installation();
  switch (cs::check_location(typed, d.path, program)) {
    case cs::LocationFault::BlankOrComma:
      message_box(sj("保存場所に空白やカンマは使えません。別の場所を指定してください。"));
      field("I-FDD").set_focus();
      return;
    case cs::LocationFault::InsideInstallation:
      message_box(sj("データフォルダやプログラムのフォルダには保存できません。別の場所を指定してください。"));
      field("I-FDD").set_focus();
      return;
    default: break;
  }
  close_myself();
}

void LocationDialog::browse() {
  std::string path(260, ' ');
  (void)file_dialog(path, sj("保存場所の選択"), "ALL|*", 2);
  field("I-FDD").set_text(text::fit(path, kLocationLen));
}

}  // namespace hrb::data
