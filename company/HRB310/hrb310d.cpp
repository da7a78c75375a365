#include "hrb310d.h"

#include "common/screen_fit.h"
#include "runtime/text/text.h"
#include "work310.h"

namespace hrb::company {

form::FormDef HRB310D::layout() {
  form::FormDef f("HRB310D", sj("部門設定"), {312, 160, 400, 360});
  f.fit(form::FitClass::Class1).frame(form::FrameStyle::Dialog).font(sj("ＭＳ ゴシック"), 12);
  f.label("LABEL29", {40, 16, 120, 18}, sj(" 部　門 "));
  f.grid("BUMONTBL", {40, 38, 250, 206}, 9, {form::text_col(sj("部門名"), 130, 12), form::num_col(sj("ｺｰﾄﾞ"), 60, "Z9")});
  f.fkey("PF12", form::Key::F12, {270, 302, 114, 30}, sj("[F12] 前画面"));
  return f;
}

HRB310D::HRB310D(form::Runtime& rt) : Program(rt, layout()) {
  on("HRB310D-START", std::function<void()>([] {}));
  on("HRB310D-OPENED", &HRB310D::hrb310d_opened);
  on("BUMONTBL-RETURN", &HRB310D::bumontbl_return);
  on("PF12-CLICK", &HRB310D::datasakusei);
}

void HRB310D::hrb310d_opened() {
  common::change_reso(*this);
  jm_ = work310_image();
  form::Control& g = grid("BUMONTBL");
  for (int n = 1; n <= 9; ++n) {
    g.set_cell(n, 1, jm_.get(DJM::JM_BUMONNM.at(n)));
    g.set_cell_value(n, 2, jm_.get(DJM::JM_BUMONCD.at(n)));
  }
  g.set_focus();
  g.select_cell(1, 1);
}

void HRB310D::bumontbl_return() {
  form::Control& g = grid("BUMONTBL");
  int row = g.current_row() >= 9 ? 1 : g.current_row() + 1;
  g.select_cell(row, g.current_col() < 1 ? 1 : g.current_col());
}

void HRB310D::datasakusei() {
  form::Control& g = grid("BUMONTBL");
  for (int n = 1; n <= 9; ++n) jm_.set(DJM::JM_BUMONNM.at(n), g.cell(n, 1, 12));
  set_work310_image(jm_);
  close_myself();
}

}  // namespace hrb::company
