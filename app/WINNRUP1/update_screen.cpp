#include "app/WINNRUP1/update_screen.h"

#include <string>

#include "common/tq.h"
#include "install/installer.h"
#include "install/update.h"
#include "runtime/files/kill_point.h"
#include "runtime/files/path_map.h"
#include "runtime/form/definition.h"
#include "runtime/form/program.h"
#include "runtime/text/text.h"

namespace hrb::app {
namespace {

using namespace form;

constexpr std::string_view kDrives = "ABCDEFGHIJK";
constexpr int kMostDisks = 9;
constexpr std::string_view kMainProgram = "WINNR";

// The screen's rows with the program's own name.
FormDef update_form(std::string_view name) {
  const Row rows[] = {
      screen(name, "ﾊﾞｰｼﾞｮﾝｱｯﾌﾟ", {159, 200, 430, 163}).frame(FrameStyle::Dialog).fit(FitClass::Class1).background(colors::grey),
      label("LABEL1", {30, 80, 225, 30}, "バージョンアップを実行しますか？").font("ＭＳ Ｐゴシック", 15, 700),
      button("P-YES", {265, 80, 65, 30}, "はい").font("ＭＳ Ｐゴシック", 15, 700),
      button("P-NO", {330, 80, 65, 30}, "いいえ").font("ＭＳ Ｐゴシック", 15, 700),
      label("LABEL2", {55, 20, 310, 30}, "ハルニレのバージョンアップ").font("ＭＳ Ｐゴシック", 21, 700),
  };
  return FormDef(rows);
}

// HRB_KILL_AT=update.move#n ends the installer before it moves the n-th file of the switch.
void kill_hook(int) { files::kill_point(files::Kill::UpdateMove); }

class UpdateScreen : public Program {
 public:
  UpdateScreen(Runtime& rt, const UpdateSettings& s) : Program(rt, update_form(s.screen)), settings_(s) {
    on(std::string(s.screen) + "-OPENED", &UpdateScreen::opened);
    on("P-YES-CLICK", &UpdateScreen::p_yes_click);
    on("P-NO-CLICK", &UpdateScreen::restart);
  }

 private:
  std::filesystem::path dir() const { return files::path_map().installation(); }

  void opened() {
    common::change_reso(*this, FitClass::Class1, settings_.placement);
    // A switch an earlier run left half done is completed before anything else.
    install::settle_update(dir(), settings_.screen);
    button("P-YES").set_focus();
  }

  // Every way through ends here: the main program is started again and the installer ends; when
  // it cannot be started the screen stays, with the focus on はい.
  void restart() {
    if (start_program(std::string(kMainProgram), {}, platform::Window::Normal) < 0) {
      button("P-YES").set_focus();
      return;
    }
    close_myself();
  }

  void tell(std::string_view utf8) { message_box(sj(utf8)); }

  void p_yes_click() {
    char drive = 0;
    for (char letter : kDrives) {
      const std::string archive = std::string(1, letter) + ":\\WINNRUPD.LZH";
      if (tq::dskready(archive) != 0) continue;
      if (tq::fexist(archive) == 0) {
        drive = letter;
        break;
      }
    }
    if (!drive) {
      tell("バージョンアップ用フロッピーの検索に失敗しました。");
      restart();
      return;
    }
    try {
      install::fresh_staging(dir());
    } catch (const install::InstallError&) {
      tell("バージョンアップ用の作業フォルダが作れません。");
      restart();
      return;
    }
    const std::string d(1, drive);
    const std::string end_marker = d + ":END.DAT";
    for (int n = 1; n <= kMostDisks; ++n) {
      const std::string marker = d + ":" + std::to_string(n) + ".DAT";
      while (tq::fexist(marker) != 0) {
        const std::string prompt = "No," + std::to_string(n) + sj("のバージョンアップフロッピーを装填して、［ＯＫ］をクリックして下さい。");
        if (message_box(prompt, sj("フロッピーの交換"), box::OKCancel | box::IconExclamation) == box::IdCancel) {
          install::drop_staging(dir());
          restart();
          return;
        }
      }
      const bool last = tq::fexist(end_marker) == 0;
      // Every disk goes into the staging folder, program files only (-P refuses anything else).
      const std::string command = "e -rmlLwx -P " + d + ":\\WINNRUPD.LZH " + install::kStagingFolder + "\\";
      if (tq::unlha(text::fit(command, 128)) != 0) {
        install::drop_staging(dir());
        tell("バージョンアップ用ファイルに異常があります。");
        restart();
        return;
      }
      if (!last) continue;
      if (tq::fexist(end_marker) != 0) break;   // the end marker went away: the set is not known whole
      switch_in();
      return;
    }
    // Nine disks without an end, or an end marker that went away: nothing is switched.
    install::drop_staging(dir());
    tell("バージョンアップが完了していません。最後のフロッピーまで装填してください。");
    restart();
  }

  void switch_in() {
    install::SwitchResult r;
    try {
      r = install::switch_staged(dir(), settings_.screen, kill_hook);
    } catch (const install::InstallError&) {
      // When the commit record was made the next start completes the switch; otherwise the
      // program files are as they were.
      install::settle_update(dir(), settings_.screen);
      tell("バージョンアップ用ファイルに異常があります。");
      restart();
      return;
    }
    // A library of the installed edition the update has no build of stays as it was: said here.
    std::string done = sj("バージョンアップが完了しました。");
    for (const std::string& name : r.kept) done += "\r\n" + name + sj("は導入済みの版のまま残しました。");
    message_box(done);
    restart();
  }

  UpdateSettings settings_;
};

}  // namespace

form::ScreenFactory update_screen(const UpdateSettings& settings) {
  return [settings](Runtime& rt) -> std::unique_ptr<Program> { return std::make_unique<UpdateScreen>(rt, settings); };
}

}  // namespace hrb::app
