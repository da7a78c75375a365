// The Qt host of the form model: one top-level window per open screen (ScreenWindow), Qt's
// event loop delivering the model's input (keys, typed and composed text, clicks), QTimer for
// the model's timers, QMessageBox and QFileDialog for the synchronous questions, the help
// stand-in window, beep and the display size.
//
// Two ways to run:
//  - The program: QtHost() on a QApplication made by make_application(); real clock, real
//    boxes and dialogs, QApplication::beep, the primary screen's size.  run_program
//    (program.h) is the whole start of a program:
//
//      auto app = form_qt::make_application(argc, argv);
//      form_qt::QtHost host;
//      form::Runtime rt(host);
//      // the program's screens and its start screen into rt.registry()
//      if (rt.start() < 0) return 1;
//      return host.exec();                 // until the start screen closes
//
//  - Driven by another host (the scenario runner's `--qt`, the GUI tests): QtHost(inner) takes
//    the clock, the scripted answers of boxes and dialogs, the display size and the beep count
//    from `inner` (a HeadlessHost) and only draws and takes input, so a script gives the same
//    transcript as headless.  A box is shown while the inner host answers it; no dialog waits
//    for a person.
#pragma once

#include <QImage>
#include <QPointer>
#include <QRect>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>

#include "runtime/form/host.h"

class QApplication;
class QFileDialog;
class QKeyEvent;
class QTimer;
class QWidget;

namespace hrb::form {
class Runtime;
}

namespace hrb::form_qt {

class ScreenWindow;
class HelpWindow;
class InputFilter;

class QtHost : public form::Host {
 public:
  QtHost();
  explicit QtHost(form::Host& inner);
  ~QtHost() override;
  QtHost(const QtHost&) = delete;
  QtHost& operator=(const QtHost&) = delete;

  // The host of the process (the last one made and not yet destroyed), or nullptr.
  static QtHost* current();
  bool driven() const { return inner_ != nullptr; }

  // Runs Qt's event loop until the program ends (the start screen closed), and only then: not
  // when the last shown window closes.  Returns 0.
  // HRB_SCREENSHOT=FILE.png saves a picture of the whole display HRB_SCREENSHOT_AFTER ms
  // (default 3000) after the start, for a person checking a run under Xvfb.
  int exec();
  // Lets Qt handle what is pending (repaints, posted events) and returns.
  void settle();

  // The window of an open screen (nullptr when it has none).
  ScreenWindow* window(const form::Screen& s) const;
  // The screen's window as drawn, with its frame.
  QImage picture(const form::Screen& s);

  // ---- Host
  std::int64_t now_ms() override;
  void timers_changed(std::optional<std::int64_t> next_due) override;
  int message_box(const form::MessageBoxRequest& request) override;
  form::FileDialogResult file_dialog(const form::FileDialogRequest& request) override;
  void beep() override;
  form::Size display_size() override;
  void pump() override;
  void repaint() override;
  void show_help(const platform::HelpRequest& request) override;
  void screen_opened(form::Screen& s) override;
  void screen_closed(form::Screen& s) override;
  void changed(form::Control& c, form::Change what, int row = -1, int col = -1) override;
  void active_changed(form::Screen* s) override;
  void program_ended() override;

  // ---- for the windows and the input filter
  // Runs one input call into the model, then puts the Qt focus where the model has it.  An
  // exception from a screen program is reported on stderr and the loop goes on.
  void input(const std::function<void()>& call);
  // A key for a window's screen; false when Qt should handle it (Alt combinations: the menus).
  bool key(ScreenWindow& w, QKeyEvent& e);
  // The user's input reached a screen's window (a mouse press, a key, composed text): that
  // screen takes the keyboard first, being the one the user works in.  False when the input
  // is to be dropped: the screen is disabled (it waits for the screen it opened), and the
  // window of the screen with the keyboard comes back to the front.  The activation of a
  // window alone changes nothing: the model's own requests to activate windows come back as
  // such events too, later, and taken as the user's they set two windows taking turns.
  bool user_input(ScreenWindow& w);

 private:
  void sync_focus();
  form::Runtime* runtime() const;
  QWidget* box_parent(form::Screen* owner) const;

  form::Host* inner_ = nullptr;
  form::Runtime* rt_ = nullptr;
  std::map<const form::Screen*, QPointer<ScreenWindow>> windows_;
  std::unique_ptr<QTimer> timer_;
  std::unique_ptr<InputFilter> filter_;
  QPointer<HelpWindow> help_;
  std::int64_t start_ms_ = 0;
  bool ended_ = false;
  bool looping_ = false;
  bool repainting_ = false;   // inside repaint(): no input reaches the model
  QtHost* previous_ = nullptr;
};

// The name filters of the file dialog for a request ("CSV (*.CSV *.csv);;ALL (*.*)").
QString file_filters(const form::FileDialogRequest& r);
// Where the file dialog starts for the Windows-style name a screen passes (CP932, mapped through
// the file layer): that file when it exists, else its folder when that exists, else empty (the
// dialog's own choice).
QString file_dialog_start(const std::string& cp932_name);
// The name the file dialog returns to a screen for the host path chosen: the Windows-style name
// (CP932) that the file layer maps back to that path; empty when it has none or when it is
// longer than the 260 bytes of the screen's field.
std::string file_dialog_name(const QString& chosen);

// The file dialog of a request, opened at `start` (file_dialog_start): a folder to choose for
// dialog::ChooseFolder, else an existing file by the request's filters.  Qt's own dialog (where
// the platform has no dialog of its own) is sized for `area`, the display's area for windows,
// with its columns and its places whole and its dates written as its other texts are, in
// Japanese (2024/12/29 18:08) whatever the system's locale.
std::unique_ptr<QFileDialog> make_file_dialog(const form::FileDialogRequest& r, const QString& start,
                                              QWidget* parent, const QRect& area);

// Qt's own texts in Japanese for the whole application: the labels and buttons of its standard
// dialogs (the file dialog, the print dialog) and its context menus, from Qt's Japanese catalogue
// in its translations folder (QLibraryInfo::TranslationsPath; Debian's qt6-translations-l10n,
// installed by scripts/deps), and Japanese as the default locale.  False when the catalogue is
// not installed: Qt's texts stay English.
bool speak_japanese(QApplication& app);

// A QApplication for the program: the classic look (style, palette, fonts) applied, Qt's own
// texts in Japanese (speak_japanese).
std::unique_ptr<QApplication> make_application(int& argc, char** argv);
// The process's QApplication, made on first use when there is none (for pictures of screens
// without a display: the offscreen platform is chosen when no display is named), with the same
// look and texts.
QApplication& ensure_application();

}  // namespace hrb::form_qt
