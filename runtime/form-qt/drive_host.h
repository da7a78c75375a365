// The scenario runner's Qt host: a HeadlessHost (the script's answers of boxes and dialogs, the
// virtual clock and advance()) that also shows every screen with Qt as QtHost does, so
// `winnr-drive --qt` gives the headless transcript while the windows are there to look at.
//
// The runner calls it through drive_seam.h:
//   hrb_drive_make_qt_host(clock, &argc, argv)  a DriveHost, nullptr when Qt cannot start
//   hrb_drive_snapshot(screen, "x.png")          0 when the picture was written (headless too)
//   hrb_drive_qt_input(host, &input)             --qt-events: the script's input as Qt events
//                                                on the DriveHost's widgets (qt_input.h); 1
//                                                when sent
#pragma once

#include "runtime/form-qt/drive_seam.h"
#include "runtime/form-qt/qt_host.h"
#include "runtime/form/headless_host.h"
#include "runtime/platform/clock.h"

namespace hrb::form_qt {

class DriveHost final : public form::HeadlessHost {
 public:
  explicit DriveHost(platform::VirtualClock& clock);
  ~DriveHost() override;
  QtHost& qt() { return qt_; }

  std::int64_t now_ms() override { return qt_.now_ms(); }
  void timers_changed(std::optional<std::int64_t> next_due) override { qt_.timers_changed(next_due); }
  int message_box(const form::MessageBoxRequest& r) override { return qt_.message_box(r); }
  form::FileDialogResult file_dialog(const form::FileDialogRequest& r) override { return qt_.file_dialog(r); }
  void beep() override { qt_.beep(); }
  form::Size display_size() override { return qt_.display_size(); }
  void pump() override { qt_.pump(); }
  void repaint() override { qt_.repaint(); }
  void show_help(const platform::HelpRequest& r) override { qt_.show_help(r); }
  void screen_opened(form::Screen& s) override { qt_.screen_opened(s); }
  void screen_closed(form::Screen& s) override { qt_.screen_closed(s); }
  void changed(form::Control& c, form::Change what, int row, int col) override { qt_.changed(c, what, row, col); }
  void active_changed(form::Screen* s) override;
  void program_ended() override { qt_.program_ended(); }

 private:
  // The headless host's own answers and clock, for the Qt host to ask.
  class Script : public form::Host {
   public:
    explicit Script(DriveHost& d) : d_(d) {}
    std::int64_t now_ms() override { return d_.HeadlessHost::now_ms(); }
    int message_box(const form::MessageBoxRequest& r) override { return d_.HeadlessHost::message_box(r); }
    form::FileDialogResult file_dialog(const form::FileDialogRequest& r) override { return d_.HeadlessHost::file_dialog(r); }
    void beep() override { d_.HeadlessHost::beep(); }
    form::Size display_size() override { return d_.HeadlessHost::display_size(); }
    void pump() override { d_.HeadlessHost::pump(); }
    void show_help(const platform::HelpRequest& r) override { d_.HeadlessHost::show_help(r); }
   private:
    DriveHost& d_;
  };
  Script script_;
  QtHost qt_;
};

}  // namespace hrb::form_qt
