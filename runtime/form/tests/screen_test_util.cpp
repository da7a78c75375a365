#include "screen_test_util.h"

namespace hrb::form::test {

void log_all(testing::ScratchScreen& s, std::vector<std::string>& log) {
  std::vector<std::string>* l = &log;
  auto bind = [&](const std::string& control, ControlKind kind) {
    for (int e = 0; e <= static_cast<int>(Event::Timer); ++e) {
      Event ev = static_cast<Event>(e);
      if (event_code(kind, ev) == 0 || s.has_binding(control, ev)) continue;
      std::string name = control + "-" + std::string(event_name(ev));
      std::string screen = s.screen().name();
      s.on(name, [l, screen, control, ev](int element) {
        l->push_back(screen + " " + control + (element ? "(" + std::to_string(element) + ")" : "") + " " +
                     std::string(event_name(ev)));
      });
    }
  };
  bind(s.screen().name(), ControlKind::Screen);
  for (const ControlDef& d : s.screen().def().controls()) bind(d.name, d.kind);
}

FormDef sample(const std::string& name) {
  FormDef f(name, sj("テスト画面"), {100, 50, 640, 420});
  f.field("F1", {10, 10, 60, 20}, "ZZZ9");
  f.field("F2", {10, 40, 90, 20}, "---,--9");
  f.edit("E1", {10, 70, 200, 20}).max_bytes(10);
  f.button("B1", {10, 100, 80, 24}, sj("実行"));
  f.fkey("PF12", Key::F12, {500, 380, 100, 24}, sj("[F12] 終了"));
  f.combo("CB", {10, 130, 100, 80}, {sj("作成"), sj("修正"), sj("削除")});
  f.option("OPT1", {10, 160, 80, 20}, sj("全件"), "R");
  f.option("OPT2", {100, 160, 80, 20}, sj("エラー"), "R");
  f.check("CK", {10, 190, 80, 20}, sj("付箋"));
  f.grid("GD", {200, 10, 300, 100}, 3, {col(sj("摘要"), 150), num_col(sj("金額"), 100, "---,--9")});
  f.timer("T1", 500);
  return f;
}

}  // namespace hrb::form::test
