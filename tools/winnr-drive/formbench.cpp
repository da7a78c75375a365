// How long a screen of 100 controls takes from the open to the end of its OPENED, headless.
//   formbench [ROUNDS]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "runtime/form/headless_host.h"
#include "runtime/form/runtime.h"
#include "runtime/text/text.h"

namespace {

using namespace hrb;
using namespace hrb::form;

// Measures in real time how long opening one busy screen takes. main registers a factory for Big
// and opens and closes that screen once per round; Big's constructor builds the layout anew and
// hooks up the handler that fills the fields and the 200 grid rows. That filling is part of the
// measured time, because open_screen returns only after the handler has run.
class Big : public Program {
 public:
  explicit Big(Runtime& rt) : Program(rt, layout()) {
    on("BIG-OPENED", [this] {
      for (int i = 1; i <= 40; ++i) field("I-F", i).set_value(i);
      grid("GD").set_rows(200);
      for (int r = 1; r <= 200; ++r) grid("GD").set_cell(r, 1, sj("摘要"));
      field("I-F", 1).set_focus();
    });
    on("I-F-EDIT", [](int) {});
  }
  static FormDef layout() {
    // Static, so the columns outlive this call even if the definition refers to them instead of
    // copying.
    static constexpr Column cols[] = {column("摘要", 200), column("金額", 120, "---,---,--9")};
    FormDef f(form::screen("BIG", "性能測定", {0, 0, 800, 600}));
    f.add(form::field("I-F", {10, 10, 80, 20}, "---,---,---,--9B").array(40, 0, 22));
    // The last label starts at 10 + 29 * 18 = 532 and ends at 548, clear of the function keys at
    // 570.
    for (int i = 0; i < 30; ++i) f.add(form::label("L" + std::to_string(i), {100, 10 + i * 18, 80, 16}, "見出し"));
    for (int i = 1; i <= 12; ++i) f.add(form::fkey("PF" + std::to_string(i), fkey(i), {i * 60, 570, 58, 24}, "終了"));
    for (int i = 0; i < 10; ++i) f.add(form::button("B" + std::to_string(i), {300, 10 + i * 26, 80, 24}, "実行"));
    const Row rest[] = {
        form::grid("GD", {400, 10, 380, 300}, 10, cols),
        form::combo("CB", {400, 320, 100, 80}, "作成|修正|削除"),
        form::timer("TM", 200),
        form::scroll("SCR", {780, 10, 16, 300}),
        form::check("CK", {400, 350, 80, 20}, "付箋"),
        form::edit("E1", {400, 380, 200, 20}),
        form::label("L-END", {0, 0, 1, 1}),
    };
    // Besides the screen itself, the layout now holds 40 + 30 + 12 + 10 + 7 = 99 controls.
    f.add(rest);
    return f;
  }
};

}  // namespace

int main(int argc, char** argv) {
  int rounds = argc > 1 ? std::atoi(argv[1]) : 200;
  platform::VirtualClock clock;
  HeadlessHost host(clock);
  Runtime rt(host);
  rt.set_trace_enabled(false);
  rt.registry().add_library_screen("BENCH", "BIG", [](Runtime& r) -> std::unique_ptr<Program> { return std::make_unique<Big>(r); });
  int controls = 0;
  double worst = 0, total = 0;
  for (int i = 0; i < rounds; ++i) {
    // The steady clock gives real elapsed time; the runtime itself runs on the virtual clock.
    auto t0 = std::chrono::steady_clock::now();
    int id = rt.open_screen(nullptr, "BENCH.DLL", "BIG");   // returns after OPENED (no event was running)
    auto t1 = std::chrono::steady_clock::now();
    Screen* s = rt.screen_by_id(id);
    controls = s->control_count();
    // Closing comes after t1, so it isn't timed, and after the count, which still needs the
    // screen.
    rt.frame_close(*s);
    double ms = std::chrono::duration<double, std::milli>(t1 - t0).count();
    total += ms;
    // There is no warm-up round: one-time costs of the first open count in both worst and average.
    if (ms > worst) worst = ms;
  }
  std::printf("screen of %d controls: open to end of OPENED %.3f ms average, %.3f ms worst, %d rounds\n", controls,
              total / rounds, worst, rounds);
  return 0;
}
