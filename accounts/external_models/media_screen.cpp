#include "accounts/external_models/media_screen.h"

#include <array>

#include "accounts/external_models/model_set.h"
#include "common/control_record.h"
#include "common/help_key.h"
#include "common/failure_text.h"
#include "common/media_location.h"
#include "common/records/hrba120_fddinp_external_work.h"
#include "common/records/scms.h"
#include "common/screen_fit.h"
#include "common/unreadable.h"
#include "common/tq.h"
#include "runtime/files/file_system.h"
#include "runtime/files/flat_file.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/path_map.h"
#include "runtime/shared/shared.h"
#include "runtime/text/text.h"
#include "store/companyset/companyset.h"
#include "store/companyset/location_texts.h"

namespace hrb::accounts {

namespace {

using namespace form;
using W = HRBA120_FDDINP_EXTERNAL_WORK;

constexpr std::string_view kTypes[4] = {"一般", "建設業", "不動産・賃貸業", "農業"};
constexpr std::string_view kSaveCaptions[4] = {"外部科目モデル一般", "外部科目モデル建設", "外部科目モデル不動産・賃貸",
                                              "外部科目モデル農業"};
constexpr std::string_view kRegisterCaptions[4] = {"外部科目モデル一般", "外部科目モデル建設業",
                                                  "外部科目モデル不動産・賃貸業", "外部科目モデル農業"};
constexpr std::string_view kSaveDone[4] = {" 外部科目モデル（一般）保存完了", " 外部科目モデル（建設）保存完了",
                                          " 外部科目モデル（不動産・賃貸業）保存完了", " 外部科目モデル（農業）保存完了"};
constexpr std::string_view kRegisterDone[4] = {" 外部科目モデル（一般）保存完了", " 外部科目モデル（建設業）保存完了",
                                              " 外部科目モデル（不動産・賃貸）保存完了", " 外部科目モデル（農業）保存完了"};
constexpr std::int64_t kLeast = 512000;    // bytes a save needs free on the medium

constexpr Column kColumns[] = {locked(column("業種", 140)), locked(column("状態", 80))};


}  // namespace

namespace {
// The two screens' dialogs differ only in their names.  The record holds a chosen folder whole;
// I-FDD its first character, the letter.
constexpr common::LocationDialogSettings letter_dialog(std::string_view screen) {
  common::LocationDialogSettings s = common::through_record<W, W::FDDINP_LOCATION>(
      {.screen = screen, .kind = common::LocationDialogSettings::Kind::Letter, .hint = common::kLetterHint});
  s.stores = W::FDDINP_DRIVE_LETTER;
  return s;
}
}  // namespace

const common::LocationDialogSettings kSaveDialog = letter_dialog("HRBA120-FDDINP");
const common::LocationDialogSettings kRegisterDialog = letter_dialog("HRBA130-FDDINP");

const ModelMediaScreen::Settings& ModelMediaScreen::save_settings() {
  static constexpr Settings s{Kind::Save, "HRBA120", "外部科目モデルフロッピー保存", "HRBA120.DLL", "HRBA120-FDDINP",
                              "F9：保存開始", "外部科目モデル保存", "外部科目モデルをフロッピーへ保存します。", 3120000};
  return s;
}

const ModelMediaScreen::Settings& ModelMediaScreen::register_settings() {
  static constexpr Settings s{Kind::Register, "HRBA130", "外部科目モデル登録", "HRBA130.DLL", "HRBA130-FDDINP",
                              "F9：登録開始", "外部科目モデル登録", "フロッピーから外部科目モデルを登録します。", 3130000};
  return s;
}

form::FormDef ModelMediaScreen::layout(const Settings& s) {
  const Row rows[] = {
      form::screen(s.name, s.caption, {100, 40, 560, 470}).fit(FitClass::Class1).font("ＭＳ ゴシック", 12),
      form::button("B-RUN", {300, 400, 120, 30}, s.run_caption).disabled(),
      form::button("B-STOP", {425, 400, 120, 30}, "F12：終了").disabled(),
      form::edit("I-CUE", {0, 0, 10, 10}).hidden(),
      form::list("L-MESS", {15, 290, 530, 100}),
      form::group_box("F-GRP", {300, 140, 245, 140}, "ﾄﾞﾗｲﾌﾞ(A)"),
      form::picture("IMAGE1", {30, 10, 130, 120}, "IMG-COMP"),
      form::picture("IMAGE2", {380, 10, 130, 120}, "IMG-FDD"),
      form::picture("IMAGE3", {190, 35, 160, 80}, "IMG-ARROW-R"),
      form::timer("SDISP-TIMER", 100),
      form::fkey("PF-RUN", Key::F9, {0, 0, 1, 1}).hidden().disabled(),
      form::fkey("PF-STOP", Key::F12, {0, 0, 1, 1}).hidden().disabled(),
      form::field("D-KENSU", {210, 404, 80, 22}, "ZZZ,ZZZ").display_only().align(Align::Right).hidden(),
      form::label("D-KENSU-L", {140, 406, 68, 20}, "処理件数").hidden(),
      form::label("D-SYORI", {15, 260, 530, 22}).hidden(),
      form::fkey("PF2", Key::F2, {115, 400, 110, 30}, "F2：FDD変更"),
      form::fkey("PF-HELP", Key::F1, {15, 400, 95, 30}, "F1：説明"),
      form::label("D-FOLDER", {310, 165, 225, 100}).font_size(10),
      form::grid("TABLE1", {15, 140, 270, 110}, 4, kColumns).row_height(20).caption_height(22),
  };
  return FormDef(rows);
}

ModelMediaScreen::ModelMediaScreen(form::Runtime& rt, const Settings& s) : Program(rt, layout(s)), s_(s) {
  const std::string n(s.name);
  on(n + "-START", std::function<void()>([] {}));
  on(n + "-OPENED", std::function<void()>([this] { opened(); }));
  on(n + "-CLOSE", std::function<void()>([] {}));
  on(n + "-CLOSECHILD", std::function<void()>([this] { closechild(); }));
  on("I-CUE-EDIT", std::function<void()>([] {}));
  on("SDISP-TIMER-TIMER", std::function<void()>([this] { tick(); }));
  for (const char* k : {"B-RUN-CLICK", "PF-RUN-CLICK"}) on(k, std::function<void()>([this] { save_main(); }));
  for (const char* k : {"B-STOP-CLICK", "PF-STOP-CLICK"}) on(k, std::function<void()>([this] { close_myself(); }));
  on("PF2-CLICK", std::function<void()>([this] {
       input_fdd();
       set_fd_flnam();
     }));
  on("PF-HELP-CLICK", std::function<void()>([this] { common::help_key(s_.help_topic); }));
}

std::string ModelMediaScreen::location() const { return common::stored_location(cmk_.get(CMK::CMK_DEV)); }

void ModelMediaScreen::opened() {
  common::change_reso(*this, FitClass::Class1);
  // The control record and the management record, as the company save reads them: a record not
  // there is told in the screen's own words, a file or a read that fails by its name and code.
  if (!common::read_control_records(*this, ids_, cmk_, files::OpenMode::IO)) return close_myself();
  timer("SDISP-TIMER").set_active(true);
  for (int row = 1; row <= 4; ++row) {
    grid("TABLE1").set_cell(row, 1, sj(kTypes[row - 1]));
    grid("TABLE1").set_cell(row, 2, sj("未完"));
  }
}

void ModelMediaScreen::set_keys(bool on) {
  for (const char* k : {"PF-HELP", "PF2"}) {
    button(k).set_visible(on);
    button(k).set_enabled(on);
  }
  for (const char* k : {"B-RUN", "PF-RUN", "B-STOP", "PF-STOP"}) control(k).set_enabled(on);
}

void ModelMediaScreen::tick() {
  timer("SDISP-TIMER").set_active(false);
  if (location().empty() || ask_again_) {
    ask_again_ = false;
    return input_fdd();
  }
  set_fd_flnam();
  common::MessageList mess(list("L-MESS"));
  mess.clear();
  mess.add(sj(s_.guidance1));
  mess.add(sj("外部科目モデルフロッピーをセットしたら、[F9]を押してください。"));
  set_keys(true);
  button("B-RUN").set_focus();
}

void ModelMediaScreen::input_fdd() {
  shared::record<W>().set(W::FDDINP_LOCATION, cmk_.get(CMK::CMK_DEV));
  set_screen_enabled(false);
  if (open_screen(text::fit(s_.library, 260), text::fit(s_.dialog, 14)) >= 0) asked_ = true;
  else set_screen_enabled(true);
}

// The frame of the location: its name, and the folder it stands for on this computer.
void ModelMediaScreen::set_fd_flnam() {
  const std::string loc = location().empty() ? std::string("A:") : location();
  control("F-GRP").set_caption(common::location_caption(loc));
  const files::MappedName m = files::map_name(loc);
  label("D-FOLDER").set_caption(m.status.ok() ? sj(m.path.string()) : std::string());
}

// The answer of the location dialog into the control file: a drive letter or a chosen folder.
// Anything else stores nothing, and the next tick asks once more (from the tick, as after any
// answer, so that the screen's own close is never kept waiting behind a dialog opened anew).  A
// control file that cannot be opened, read or written is told by its name and code and leaves
// the location as it was; the next tick asks again while none is stored.
void ModelMediaScreen::closechild() {
  if (!asked_) return;
  set_screen_enabled(true);
  const std::string field = common::location_field(shared::record<W>().get(W::FDDINP_LOCATION));
  if (field.empty()) {
    ask_again_ = true;
  } else {
    // In the control file's turn: another program's change of the record since it was read for
    // the screen is kept.
    const common::ControlRecordChange c = common::rewrite_control_record(ids_, [&](CMK::Rec& r) { r.set(CMK::CMK_DEV, field); });
    if (c.status.ok()) cmk_ = *c.rewritten;
    else message_box(common::failure_text(c.status, common::label_of("SCMK"), sj("ドライブ名を保存できませんでした。")));
  }
  timer("SDISP-TIMER").set_active(true);
}

// FDD-IN-CHECK: the location's folder must be there; a save needs it writable, a registration
// takes a write-protected one.
bool ModelMediaScreen::medium_ready() {
  for (;;) {
    companyset::ProbeFailure why;
    const companyset::Readiness r = companyset::readiness(location(), &why);
    if (r == companyset::Readiness::Ready) return true;
    if (r == companyset::Readiness::ReadOnly && s_.kind == Kind::Register) return true;
    // A medium that is full or that failed the probe is told by its kind, as the company save
    // and registration tell it (the file and the code named); the screen's own texts are for a
    // medium not set and a write-protected one.
    std::string text;
    if (r == companyset::Readiness::Full || r == companyset::Readiness::Failed)
      text = companyset::not_ready_text(r, s_.kind == Kind::Save ? companyset::LocationUse::Save : companyset::LocationUse::Registration,
                                        location(), why);
    else
      text = sj(r == companyset::Readiness::ReadOnly ? "フロッピーに書き込み保護がかかっています。解除してください。"
                                                     : "フロッピーが入っていません。セットしてください。");
    if (message_box(text, sj("外部科目モデル保存"), box::OKCancel | box::IconExclamation) != box::IdOK) return false;
  }
}

// DOSNR-CHECK: a medium of another kind is never written to.
bool ModelMediaScreen::medium_kind_ok() {
  const auto present = [&](std::string_view name) { return files::file_exists(common::at_location(location(), name)) == files::FsResult::Ok; };
  const char* text = nullptr;
  if (present(kOlderGenerationMark))
    text = "これはＤＯＳ版の科目モデル保存フロッピーです。 \rこのフロッピーに保存する時は、初期化を行ってください。";
  else if (present(kCompanySetMark))
    text = "これは事業所保存フロッピーです。 \r別のフロッピーを使用して下さい。";
  if (!text) return true;
  message_box(sj(text), sj("外部科目モデル保存"), box::OK | box::IconExclamation);
  return false;
}

// CHECK-FDFREE.
bool ModelMediaScreen::space_ok() {
  if (!medium_ready()) return false;
  const std::int64_t free = tq::dskfree64(location());
  if (free < 0) {
    message_box(sj("CHECK-FDFREE ERROR!"));
    leaving_ = true;
    close_myself();
    return false;
  }
  if (free < kLeast) {
    message_box(sj("フロッピーの空き容量が不足しています。"), sj("外部科目モデル保存"), box::OKCancel | box::IconExclamation);
    return false;
  }
  return true;
}

// EXIST-CHECK: the registration reads only a medium that holds all four files.
bool ModelMediaScreen::files_present() {
  for (int type = 1; type <= 4; ++type)
    if (files::file_exists(common::at_location(location(), model_set_file(type))) != files::FsResult::Ok) {
      message_box(sj("このフロッピーには外部科目モデル登録用データが有りません。 \r外部科目モデル保存のフロッピーに差替えて下さい。"),
                  sj("外部科目モデル保存"), box::OK | box::IconExclamation);
      return false;
    }
  return true;
}

void ModelMediaScreen::save_main() {
  set_keys(false);
  auto end = [this] {
    set_keys(true);
    if (!leaving_) button("B-STOP").set_focus();
  };
  const bool save = s_.kind == Kind::Save;
  if (!medium_ready()) return end();
  if (save ? !medium_kind_ok() || !space_ok() : !files_present()) return end();
  if (leaving_) return;
  common::MessageList mess(list("L-MESS"));
  mess.clear();
  const std::string ask = save ? "保存を開始します。\rよろしいですか？" : "登録を開始します。\rよろしいですか？";
  if (message_box(sj(ask), sj(s_.title), box::OKCancel | box::IconInformation) != box::IdOK) return end();
  for (int row = 1; row <= 4; ++row) grid("TABLE1").set_cell(row, 2, sj("未完"));
  for (const char* c : {"D-SYORI", "D-KENSU", "D-KENSU-L"}) control(c).set_visible(true);
  for (int type = 1; type <= 4; ++type) {
    label("D-SYORI").set_caption(sj(save ? kSaveCaptions[type - 1] : kRegisterCaptions[type - 1]));
    field("D-KENSU").set_value(0);
    auto progress = [this](int n) { field("D-KENSU").set_value(n); };
    const ModelOutcome o = save ? save_model(type, location(), progress) : register_model(type, location(), progress);
    if (!o.ok) {
      message_box(o.message);
      if (o.close_screen) {
        leaving_ = true;
        return close_myself();
      }
      return end();
    }
    if (!(save && o.model_missing)) {
      mess.add(sj(save ? kSaveDone[type - 1] : kRegisterDone[type - 1]));
      grid("TABLE1").set_cell(type, 2, sj("完了"));
    }
  }
  for (const char* c : {"D-SYORI", "D-KENSU", "D-KENSU-L"}) control(c).set_visible(false);
  mess.clear();
  mess.add("");
  mess.add("");
  mess.add(sj("フロッピーを取り出して下さい。"));
  end();
}

}  // namespace hrb::accounts
