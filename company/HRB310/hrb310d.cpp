#include "hrb310d.h"

#include "common/screen_fit.h"
#include "runtime/form/binding.h"
#include "runtime/text/text.h"
#include "company/common/work310.h"

namespace hrb::company {

namespace {

using namespace form;

constexpr Column kDepartments[] = {text_column("部門名", 130, 12), column("ｺｰﾄﾞ", 60, "Z9")};
// The departments' names as the company master stores them; their codes are only shown here.
constexpr form::CellBinding kNames[] = {{"BUMONTBL", 1, DJM::JM_BUMONNM}};

constexpr Row kForm[] = {
    screen("HRB310D", "部門設定", {312, 160, 400, 360}).fit(FitClass::Class1).frame(FrameStyle::Dialog).font("ＭＳ ゴシック", 12),
    label("LABEL29", {40, 16, 120, 18}, " 部　門 "),
    grid("BUMONTBL", {40, 38, 250, 206}, 9, kDepartments),
    fkey("PF12", Key::F12, {270, 302, 114, 30}, "[F12] 前画面"),
};

}  // namespace

form::FormDef HRB310D::layout() { return form::FormDef(kForm); }

HRB310D::HRB310D(form::Runtime& rt) : Program(rt, layout()) {
  on("HRB310D-START", std::function<void()>([] {}));
  on("HRB310D-OPENED", &HRB310D::hrb310d_opened);
  on("BUMONTBL-RETURN", &HRB310D::bumontbl_return);
  on_end_taking_typed("PF12", &HRB310D::datasakusei);   // the company's files are made as the screen ends
  cell_stores_into(kNames);
  takes_record([this] {
    jmedit();
    return jm_;
  });
}

void HRB310D::hrb310d_opened() {
  common::change_reso(*this);
  jm_ = work310_image();
  form::Control& g = grid("BUMONTBL");
  for (int n = 1; n <= 9; ++n) {
    form::show_cells(*this, kNames, jm_, n, n);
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

void HRB310D::jmedit() {
  for (int n = 1; n <= 9; ++n) form::take_cells(*this, kNames, jm_, n, n);
}

void HRB310D::store_onto(const DJM::Rec& edited, DJM::Rec& r) { form::copy_fields(kNames, edited, r); }

void HRB310D::datasakusei() {
  jmedit();
  store_into_image(&store_onto, jm_);
  close_myself();
}

}  // namespace hrb::company
