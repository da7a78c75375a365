#include "runtime/form/headless_host.h"

#include <algorithm>

#include "runtime/form/runtime.h"

namespace hrb::form {

void HeadlessHost::advance(Runtime& rt, std::int64_t ms) {
  std::int64_t target = clock_->elapsed_ms() + std::max<std::int64_t>(0, ms);
  for (;;) {
    std::optional<std::int64_t> due = rt.next_timer_due();
    if (!due || *due > target) break;
    if (*due > clock_->elapsed_ms()) clock_->advance_ms(*due - clock_->elapsed_ms());
    rt.run_due_timers();
  }
  clock_->advance_ms(target - clock_->elapsed_ms());
}

void HeadlessHost::queue_answer(int answer, std::function<void()> during) { answers_.push_back({answer, std::move(during)}); }

void HeadlessHost::queue_dialog(std::optional<std::string> path, std::function<void()> during) {
  dialogs_.push_back({std::move(path), std::move(during)});
}

int HeadlessHost::message_box(const MessageBoxRequest& r) {
  if (answers_.empty()) {
    last_defaulted_ = true;
    r.defaulted = true;
    return on_unexpected_box ? on_unexpected_box(r) : r.default_answer();
  }
  last_defaulted_ = false;
  Answer a = std::move(answers_.front());
  answers_.pop_front();
  if (a.during) a.during();
  std::vector<int> allowed = r.answers();
  if (std::find(allowed.begin(), allowed.end(), a.answer) == allowed.end())
    return on_bad_answer ? on_bad_answer(r, a.answer) : r.default_answer();
  return a.answer;
}

FileDialogResult HeadlessHost::file_dialog(const FileDialogRequest& r) {
  if (dialogs_.empty()) {
    r.defaulted = true;
    return on_unexpected_dialog ? on_unexpected_dialog(r) : FileDialogResult{2, {}};
  }
  Dialog d = std::move(dialogs_.front());
  dialogs_.pop_front();
  if (d.during) d.during();
  if (!d.path) return {2, {}};
  return {1, *d.path};
}

void HeadlessHost::pump() {
  // Only what was posted before this pump: input posted by that input waits for the next one.
  std::size_t n = posted_.size();
  for (std::size_t i = 0; i < n && !posted_.empty(); ++i) {
    std::function<void()> fn = std::move(posted_.front());
    posted_.pop_front();
    fn();
  }
}

}  // namespace hrb::form
