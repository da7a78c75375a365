#include "journal/autojournal/location.h"

#include <cstdlib>

#include "common/records/entrywork_common_area.h"
#include "common/tq.h"
#include "journal/autojournal/session.h"
#include "runtime/files/file_system.h"
#include "runtime/files/flat_file.h"
#include "runtime/files/status.h"
#include "runtime/shared/shared.h"
#include "runtime/text/text.h"

namespace hrb::autojournal {
namespace {

using namespace form;

constexpr Row kForm[] = {
    screen("HRB280A", "場所の指定", {278, 146, 355, 217}).frame(FrameStyle::Dialog).font("ＭＳ Ｐゴシック", 12),
    label("LABEL1", {15, 15, 170, 15}, "会計リンクデータ　　場所の指定").font_size(9),
    combo("COMBO1", {15, 40, 310, 130}).editable(),
    button("PUSH16", {255, 10, 70, 25}, "削除").font("MS UI Gothic", 12),
    button("PUSH1", {15, 65, 130, 30}, "場所の変更"),
    button("PUSH15", {195, 65, 130, 30}, "実行"),
    button("PUSH14", {195, 100, 130, 30}, "ｷｬﾝｾﾙ"),
    label("LABEL59", {15, 130, 130, 20}, "指定されたファイル"),
    label("GD-PATH", {15, 150, 310, 20}),
    timer("TIMER3", 1500).active(),
};

// The older edition's dialog: a list that cannot be typed into, no 削除, and the timer that
// closes it after a settings file it cannot read.
constexpr Row kOlderForm[] = {
    screen("HRB280A", "場所の指定", {278, 146, 355, 217}).frame(FrameStyle::Dialog).font("ＭＳ Ｐゴシック", 12),
    combo("COMBO1", {15, 40, 310, 130}),
    label("LABEL1", {15, 15, 170, 15}, "会計リンクデータ　　場所の指定").font_size(9),
    button("PUSH1", {15, 65, 130, 30}, "場所の変更"),
    label("GD-PATH", {15, 150, 310, 20}),
    button("PUSH14", {195, 100, 130, 30}, "ｷｬﾝｾﾙ"),
    timer("TIMER1", 1000),
    button("PUSH15", {195, 65, 130, 30}, "実行"),
    label("LABEL59", {15, 130, 130, 20}, "指定されたファイル"),
    timer("TIMER3", 200).active(),
};
constexpr std::string_view kExternalName = "外部テキストデータ";

std::string& chosen_path() {
  static std::string path;
  return path;
}

constexpr std::size_t kPathWidth = 128;   // LNK-PATH
constexpr std::size_t kLineWidth = 256;   // a line of HARULNK.INI

std::string trimmed(std::string_view s) { return std::string(text::rtrim(s)); }

void set_answer(int mode) {
  shared::record<ENTRYWORK_COMMON_AREA>().set(ENTRYWORK_COMMON_AREA::ENTRY_MODE, mode);
}

}  // namespace

std::string link_settings_name(const char* windir) {
  std::string folder = windir ? std::string(windir).substr(0, 10) : std::string();
  folder = trimmed(folder);
  return folder + "\\" + std::string(kLinkSettings);
}

const std::string& chosen_link_path() { return chosen_path(); }

HRB280A::HRB280A(form::Runtime& rt, Edition edition) : Program(rt, layout(edition)), edition_(edition) {
  on("PUSH1-CLICK", &HRB280A::push1_click);
  on("PUSH14-CLICK", &HRB280A::push14_click);
  if (edition_ == Edition::Older) {
    on("HRB280A-OPENED", &HRB280A::older_opened);
    on("HRB280A-CLOSE", &HRB280A::older_closing);
    on("TIMER3-TIMER", &HRB280A::timer3_timer);
    on("TIMER1-TIMER", std::function<void()>([this] {
         timer("TIMER1").set_active(false);
         close_myself();
       }));
    on("COMBO1-SELCHANGE", std::function<void()>([this] { state_ = 1; }));
    on("PUSH15-CLICK", &HRB280A::older_push15_click);
    return;
  }
  on("HRB280A-OPENED", &HRB280A::opened);
  on("HRB280A-CLOSE", &HRB280A::closing);
  on("TIMER3-TIMER", &HRB280A::timer3_timer);
  on("COMBO1-SELCHANGE", &HRB280A::combo1_selchange);
  // The user's typing into the list's text (CHANGE here; a focus alone changes nothing).
  on("COMBO1-CHANGE", &HRB280A::combo1_edit);
  on("PUSH15-CLICK", &HRB280A::push15_click);
  on("PUSH16-CLICK", &HRB280A::push16_click);
}

form::FormDef HRB280A::layout(Edition edition) {
  return edition == Edition::Older ? form::FormDef(kOlderForm) : form::FormDef(kForm);
}

void HRB280A::add_location(std::string_view name, std::string_view path, int kind) {
  // The table holds 99 locations: those past the 99th are not listed.
  if (count_ >= kLocations) return;
  Location& l = table_[static_cast<std::size_t>(count_++)];
  l.name = text::fit(name, kNameWidth);
  l.path = text::fit(path, kNameWidth);
  l.kind = kind;
  l.used = true;
  combo("COMBO1").add_item(text::rtrim(l.name));
}

// The exporting program's locations: a heading line, then "name=path" lines.  The older
// edition preselects the last location whose name begins like the name RB280.INI keeps.
bool HRB280A::read_link_settings() {
  files::LineFile ini(kLineWidth);
  if (!ini.open(link_settings_name(std::getenv("WINDIR")), files::OpenMode::Input).ok()) return false;
  std::string line(kLineWidth, ' ');
  bool heading = true;
  files::FileStatus r;
  // raw read: a line file (the link settings), no keyed record; its status ends the loop.
  while ((r = ini.read(line.data())).ok()) {
    if (heading) {
      heading = false;
      continue;
    }
    // A line without "=" (a blank one too) lists its first 64 bytes as a name without a location.
    const std::size_t eq = line.find('=');
    if (eq == std::string::npos)
      add_location(line, {}, 1);
    else
      add_location(std::string_view(line).substr(0, eq), std::string_view(line).substr(eq + 1), 1);
  }
  files::ignore(ini.close(), "read only; everything it held is listed");
  return r == files::status::kAtEnd;
}

void HRB280A::opened() {
  set_answer(0);
  (void)read_link_settings();   // the current edition lists its own locations without it

  // The own list: name and path, 64 bytes each.
  state_ = 0;
  files::LineFile own(2 * kNameWidth);
  const files::FileStatus st = own.open(kOwnList, files::OpenMode::Input);
  bool fault = !st.ok() && st != files::status::kMissing;
  if (st.ok()) {
    std::string line(2 * kNameWidth, ' ');
    files::FileStatus r;
    // raw read: a line file (the own list of locations), no keyed record.
    while ((r = own.read(line.data())).ok()) {
      add_location(std::string_view(line).substr(0, kNameWidth), std::string_view(line).substr(kNameWidth), 0);
      state_ = 1;
    }
    if (r != files::status::kAtEnd) fault = true;
    files::ignore(own.close(), "read only; a failed read is reported above");
  }
  if (fault) message_box(sj("会計リンクデータ選択ファイルが異常です。"));
  if (const int n = combo("COMBO1").item_count(); n > 0) combo("COMBO1").select(n);
}

void HRB280A::timer3_timer() {
  timer("TIMER3").set_active(false);
  if (edition_ == Edition::Older) {
    if (preselect_ > 0) combo("COMBO1").select(preselect_);
    return;
  }
  if (const int n = combo("COMBO1").item_count(); n > 0) combo("COMBO1").select(n);
}

void HRB280A::show_path(std::string_view path) { label("GD-PATH").set_text(text::rtrim(path)); }

void HRB280A::combo1_selchange() {
  state_ = 1;
  show_path({});
  const int i = combo("COMBO1").selected();
  if (i <= 0) return;
  const Location* l = i <= count_ ? &table_[static_cast<std::size_t>(i - 1)] : nullptr;
  lnk_path_ = text::fit(l ? std::string_view(l->path) : std::string_view(), kPathWidth);
  button("PUSH16").set_enabled(!l || l->kind == 0);
  if (text::rtrim(lnk_path_).size() <= 1) return;
  lnk_path_ = text::fit(tq::shortpath(text::rtrim(lnk_path_)), kPathWidth);
  show_path(lnk_path_);
  button("PUSH15").set_focus();
}

void HRB280A::combo1_edit() { state_ = 2; }

void HRB280A::push1_click() {
  // The older edition's dialog starts at the file it chose last, for as long as the program runs.
  static std::string older_last(260, ' ');
  std::string path = edition_ == Edition::Older ? older_last : std::string(260, ' ');
  const int chosen = file_dialog(path, sj("会計リンクデータの選択"), "CSV|*.CSV|TXT|*.TXT|ALL|*.*");
  if (edition_ == Edition::Older) older_last = path;
  if (chosen != 1) return;
  combo("COMBO1").select(0);
  lnk_path_ = text::fit(tq::shortpath(text::rtrim(text::fit(path, kPathWidth))), kPathWidth);
  show_path(lnk_path_);
  state_ = 2;
}

std::string HRB280A::typed_name() const { return text::fit(combo("COMBO1").text(), kNameWidth); }

bool HRB280A::name_listed(std::string_view name64) const {
  for (int i = 0; i < count_; ++i)
    if (table_[static_cast<std::size_t>(i)].name == name64) return true;
  return false;
}

void HRB280A::push15_click() {
  lnk_path_ = text::fit(label("GD-PATH").text(), kPathWidth);
  if (text::is_blank(lnk_path_)) return;
  // The text is read with the one reader; the import screen loads it into the work files when
  // this screen has closed, finishing an earlier update's write-back first.
  const Import checked = check_link_file(text::rtrim(lnk_path_));
  if (!checked.ok()) {
    message_box(sj(checked.message));
    return;
  }
  set_answer(1);
  const std::string name = typed_name();
  if (state_ == 2 && !text::is_blank(name) && name_listed(name))
    message_box(sj("既に同名で登録されていますのでこの設定は記憶されません。"));
  close_myself();
}

void HRB280A::push14_click() {
  set_answer(0);
  state_ = 0;
  close_myself();
}

void HRB280A::closing() {
  const std::string name = typed_name();
  if (state_ == 2 && !text::is_blank(name) && !name_listed(name)) {
    files::LineFile own(2 * kNameWidth);
    const std::string line = name + text::fit(lnk_path_, kNameWidth);
    if (own.open(kOwnList, files::OpenMode::Extend).ok()) {
      files::ignore(own.write(line.data()), "a location not remembered is only chosen again next time");
      files::ignore(own.close(), "as the write");
    }
  }
  if (state_ == 0) return;
  // The import screen takes the link text's name from here and writes its unposted lines back
  // under it: a name it cannot have must not leave an older one behind.
  files::LineFile last(kNameWidth);
  const std::string path = text::fit(label("GD-PATH").text(), kNameWidth);
  bool kept = last.open(kLastPath, files::OpenMode::Output).ok() && last.write(path.data()).ok();
  if (last.is_open() && !last.close().ok()) kept = false;
  if (!kept) {
    (void)files::delete_file(kLastPath);
    message_box(sj("会計リンクデータ選択ファイルが異常です。"));
  }
}

void HRB280A::push16_click() {
  // The own list's entries follow those of the link settings.
  int k = 0;
  while (k < count_ && table_[static_cast<std::size_t>(k)].kind == 1) ++k;
  const int first_own = k;
  const std::string shown = combo("COMBO1").text();
  const bool comparable = text::rtrim(shown).size() <= kNameWidth;
  const std::string name = text::fit(shown, kNameWidth);

  files::LineFile own(2 * kNameWidth), copy(2 * kNameWidth);
  const bool read = own.open(kOwnList, files::OpenMode::Input).ok();
  bool written = copy.open(kOwnListCopy, files::OpenMode::Output).ok();
  std::string line(2 * kNameWidth, ' ');
  // raw read: a line file (the own list of locations), copied line by line.
  while (read && written && own.read(line.data()).ok()) {
    if (comparable && std::string_view(line).substr(0, kNameWidth) == name) continue;
    written = copy.write(line.data()).ok();
    if (k < kLocations) {
      Location& l = table_[static_cast<std::size_t>(k++)];
      l.name = line.substr(0, kNameWidth);
      l.path = line.substr(kNameWidth);
      l.kind = 0;
      l.used = true;
    }
  }
  if (own.is_open()) files::ignore(own.close(), "read only");
  if (copy.is_open() && !copy.close().ok()) written = false;
  if (read && written) {
    for (int i = k; i < kLocations; ++i) table_[static_cast<std::size_t>(i)] = Location{};
    count_ = k;
    if (files::replace_file(kOwnListCopy, kOwnList) != files::FsResult::Ok) written = false;
  }
  if (!read || !written) {
    // The list stays as it was; the entries read again above are the file's own.
    (void)files::delete_file(kOwnListCopy);
    if (read) message_box(sj("会計リンクデータ選択ファイルが異常です。"));
  }
  // The list shows the table again, every line of that name gone (several may carry it).
  Control& list = combo("COMBO1");
  while (list.item_count() > first_own) list.remove_item(list.item_count());
  for (int i = first_own; i < count_; ++i) list.add_item(text::rtrim(table_[static_cast<std::size_t>(i)].name));
  show_path({});
}

// ---- the older edition

void HRB280A::older_opened() {
  set_answer(0);
  preselect_ = 0;
  if (!read_link_settings()) {
    message_box(sj("会計リンク設定ファイルが異常です。"));
    timer("TIMER1").set_active(true);
    return;
  }
  // The location used last: its name preselects the last listed location that begins like it.
  files::LineFile last(2 * kNameWidth);
  std::string line(2 * kNameWidth, ' ');
  // raw read: a line file; no saved location is no error.
  const bool saved = last.open(kOwnList, files::OpenMode::Input).ok() && last.read(line.data()).ok();
  if (last.is_open()) files::ignore(last.close(), "read only; no saved location is no error");
  if (saved) {
    const std::string_view saved_name = std::string_view(line).substr(0, kNameWidth);
    for (int i = 0; i < count_; ++i) {
      const std::string_view name = text::rtrim(table_[static_cast<std::size_t>(i)].name);
      if (saved_name.substr(0, name.size()) == name) preselect_ = i + 1;
    }
  }
  state_ = saved ? 1 : 0;
}

void HRB280A::older_push15_click() {
  if (state_ < 2) {
    const int i = combo("COMBO1").selected();
    if (i <= 0 || i > count_) return;
    lnk_path_ = text::fit(table_[static_cast<std::size_t>(i - 1)].path, kPathWidth);
    if (text::rtrim(lnk_path_).size() <= 1) return;
    lnk_path_ = text::fit(tq::shortpath(text::rtrim(lnk_path_)), kPathWidth);
    show_path(lnk_path_);
  }
  if (text::is_blank(lnk_path_)) return;
  const Import checked = check_link_file(text::rtrim(lnk_path_), nullptr, Edition::Older);
  if (!checked.ok()) {
    message_box(sj(checked.message));
    return;
  }
  chosen_path() = std::string(text::rtrim(lnk_path_));
  set_answer(1);
  close_myself();
}

void HRB280A::older_closing() {
  if (state_ == 0) return;
  std::string name;
  if (state_ == 2) {
    name = sj(kExternalName);
  } else if (const int i = combo("COMBO1").selected(); i > 0 && i <= count_) {
    name = table_[static_cast<std::size_t>(i - 1)].name;
  }
  const std::string line = text::fit(name, kNameWidth) + text::fit(lnk_path_, kNameWidth);
  files::LineFile last(2 * kNameWidth);
  bool kept = last.open(kOwnList, files::OpenMode::Output).ok() && last.write(line.data()).ok();
  if (last.is_open() && !last.close().ok()) kept = false;
  if (!kept) message_box(sj("会計リンクデータ選択ファイルが異常です。"));
}

}  // namespace hrb::autojournal
