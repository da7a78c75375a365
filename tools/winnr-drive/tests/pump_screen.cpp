// DRVPUMP: a screen of the runner's own tests, never part of an installation.  実行 runs a loop
// of I-ROUNDS rounds that lets pending input through (pump) at every round, as a long search
// does; F12 during the loop stops it, F12 while idle closes the screen, and F5 is counted
// wherever it arrives.  L-RUN says how the last loop ended, L-KEYS how many F5 came.  GD-CELLS
// is a grid to type into.  確認 asks for a medium again after every OK, at most 100 times (a
// program that would never end the script line).
#include <string>

#include "runtime/form/module.h"
#include "runtime/form/program.h"
#include "runtime/text/text.h"

namespace hrb {
namespace {

class DRVPUMP : public form::Program {
 public:
  explicit DRVPUMP(form::Runtime& rt) : Program(rt, layout()) {
    on("B-RUN-CLICK", &DRVPUMP::run);
    on("B-ASK-CLICK", [this] {
      int asked = 0;
      while (asked < 100) {
        ++asked;
        if (message_box(sj("保存装置(USB)等が入っていません。"), sj("登録"), form::box::OKCancel) != form::box::IdOK) break;
      }
      label("L-RUN").set_text("asked " + std::to_string(asked) + " times");
    });
    on("PF5-CLICK", [this] { label("L-KEYS").set_text(std::to_string(++f5_)); });
    on("PF12-CLICK", [this] {
      if (running_) stop_ = true;
      else close_myself();
    });
  }

 private:
  static form::FormDef layout() {
    using form::Key;
    form::FormDef f("DRVPUMP", sj("長い処理"), {40, 40, 360, 160});
    f.font(sj("ＭＳ ゴシック"), 12);
    f.field("I-ROUNDS", {10, 10, 60, 20}, "9999").text("500");
    f.button("B-RUN", {80, 8, 100, 26}, sj("実行"));
    f.button("B-ASK", {230, 100, 100, 26}, sj("確認"));
    f.label("L-RUN", {10, 44, 330, 20});
    f.label("L-KEYS", {10, 68, 330, 20}).text("0");
    f.fkey("PF5", Key::F5, {10, 100, 100, 26}, sj("F5:数える"));
    f.fkey("PF12", Key::F12, {120, 100, 100, 26}, sj("F12:中止"));
    f.grid("GD-CELLS", {190, 8, 160, 70}, 3, {form::col("A", 60), form::col("B", 60)}).col0_width(20);
    return f;
  }

  void run() {
    const long long rounds = field("I-ROUNDS").value().to_int();
    running_ = true;
    stop_ = false;
    long long round = 0;
    while (round < rounds && !stop_) {
      ++round;
      pump();
      if (screen().closing()) return;
    }
    running_ = false;
    label("L-RUN").set_text(stop_ ? "stopped at round " + std::to_string(round) : std::to_string(round) + " rounds");
  }

  bool running_ = false, stop_ = false;
  int f5_ = 0;
};

}  // namespace
}  // namespace hrb

HRB_MODULE(r) { r.add<hrb::DRVPUMP>("DRVPUMP"); }
