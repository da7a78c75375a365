// The host without a display: a virtual clock for the timers, scripted answers for the boxes
// and dialogs, input queued for pump(), and a display of a given size.  Used by the test
// harness and by the scenario runner.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "runtime/form/host.h"
#include "runtime/platform/clock.h"

namespace hrb::form {

class Runtime;

class HeadlessHost : public Host {
 public:
  explicit HeadlessHost(platform::VirtualClock& clock) : clock_(&clock) {}

  std::int64_t now_ms() override { return clock_->elapsed_ms(); }
  platform::VirtualClock& clock() { return *clock_; }
  // Advances the clock by ms, firing the timers that fall due on the way in time order.
  void advance(Runtime& rt, std::int64_t ms);

  // Answers of the next boxes and dialogs, in order.  `during` runs while the box is up
  // (before it is answered): it may advance the clock or give input to other screens.
  void queue_answer(int answer, std::function<void()> during = {});
  void queue_dialog(std::optional<std::string> path_cp932, std::function<void()> during = {});   // nullopt: cancel
  std::size_t pending_answers() const { return answers_.size(); }
  std::size_t pending_dialogs() const { return dialogs_.size(); }
  void clear_answers() { answers_.clear(); dialogs_.clear(); }
  // A box or dialog with nothing queued; by default the default button / cancel.  `bad_answer`
  // is called when the queued answer is not one of the box's buttons (default: the default).
  std::function<int(const MessageBoxRequest&)> on_unexpected_box;
  std::function<FileDialogResult(const FileDialogRequest&)> on_unexpected_dialog;
  std::function<int(const MessageBoxRequest&, int answer)> on_bad_answer;
  // Whether the last box was answered by its default because nothing was queued.
  bool last_box_defaulted() const { return last_defaulted_; }

  // Input that arrives while a long run is busy: delivered at its next pump().
  void post_input(std::function<void()> fn) { posted_.push_back(std::move(fn)); }
  std::size_t pending_input() const { return posted_.size(); }

  void set_display_size(Size s) { display_ = s; }
  int beeps() const { return beeps_; }
  // How often the windows were drawn again (repaint()): during a wait for another program, and
  // before a screen's work after its first display (Program::after_display).
  int repaints() const { return repaints_; }
  const std::vector<platform::HelpRequest>& help_shown() const { return help_; }

  int message_box(const MessageBoxRequest& request) override;
  FileDialogResult file_dialog(const FileDialogRequest& request) override;
  void beep() override { ++beeps_; }
  Size display_size() override { return display_; }
  void pump() override;
  void repaint() override { ++repaints_; }
  void show_help(const platform::HelpRequest& request) override { help_.push_back(request); }

 private:
  struct Answer { int answer; std::function<void()> during; };
  struct Dialog { std::optional<std::string> path; std::function<void()> during; };
  platform::VirtualClock* clock_;
  std::deque<Answer> answers_;
  std::deque<Dialog> dialogs_;
  std::deque<std::function<void()>> posted_;
  Size display_{1024, 768};
  int beeps_ = 0;
  int repaints_ = 0;
  bool last_defaulted_ = false;
  std::vector<platform::HelpRequest> help_;
};

}  // namespace hrb::form
