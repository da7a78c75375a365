#include "pickers/common/picker_page.h"

#include <string>
#include <vector>

#include "accounts/common/accounts.h"
#include "runtime/text/text.h"

namespace hrb::picker {

namespace {
constexpr int kCols = 11;
}  // namespace

form::FormDef page_form(const Design& d) {
  using form::Key;
  const std::string font = sj("ＭＳ Ｐゴシック");
  form::FormDef f(std::string(d.screen), std::string(d.caption), {220, 150, 561, 446});
  f.fit(form::FitClass::Class0).frame(form::FrameStyle::Dialog).font(font, 12);
  std::vector<form::ColumnDef> cols;
  for (int g = 0; g < kGroups; ++g) {
    form::ColumnDef code = form::num_col("CD", 30, "999");
    form::ColumnDef name = form::col(sj("科目名"), 94);
    code.enabled = name.enabled = false;
    cols.push_back(code);
    cols.push_back(name);
    if (g < kGroups - 1) {
      form::ColumnDef spacer = form::col("", 10);
      spacer.enabled = false;
      cols.push_back(spacer);
    }
  }
  // The narrow row-header column leaves the 11 columns the whole width, so a page never scrolls.
  f.grid("TABLE1", {6, 4, 537, 367}, kRows, cols).col0_width(8).row_height(20).caption_height(20);
  static const char* const kMain[] = {"F1", "F2", "F3", "F4", "資産", "負債", "収入", "支出", "▲", "▼", "F11", "終了"};
  for (int k = 1; k <= 12; ++k) {
    int group = (k - 1) / 4, in_group = (k - 1) % 4;
    form::Rect r{6 + group * 184 + in_group * 44, 396, 42, 22};
    std::string caption = d.class_keys || k < 5 || k > 8 ? kMain[k - 1] : "F" + std::to_string(k);
    auto key = f.fkey("PF" + std::to_string(k), form::fkey(k), r, sj(caption));
    bool enabled = k == 12 || (d.class_keys && k >= 5 && k <= 8);
    if (!enabled) key.disabled();
  }
  f.label("LABEL14", {12, 375, 200, 18}, std::string(d.prompt));
  f.field(std::string(d.entry), {214, 373, 40, 20}, "999");
  return f;
}

int slot_row(int slot) { return (slot - 1) % kRows + 1; }
int slot_code_col(int slot) { return 3 * ((slot - 1) / kRows) + 1; }
bool is_code_col(int col) { return col == 1 || col == 4 || col == 7 || col == 10; }

void blank(form::Control& grid) {
  for (int r = 1; r <= kRows; ++r)
    for (int c = 1; c <= kCols; ++c) grid.set_cell(r, c, "");
}

void put(form::Control& grid, int slot, Decimal code, std::string_view short_name) {
  grid.set_cell_value(slot_row(slot), slot_code_col(slot), code);
  grid.set_cell(slot_row(slot), slot_code_col(slot) + 1, std::string(short_name) + std::string(44, ' '));
}

Decimal code_at(const form::Control& grid, int slot) { return grid.cell_value(slot_row(slot), slot_code_col(slot)); }

std::optional<int> clicked_code(const form::Control& grid, int row, int col) {
  if (col == 2 || col == 5 || col == 8 || col == 11) --col;
  if (row < 1 || row > kRows || !is_code_col(col)) return std::nullopt;
  Decimal v = grid.cell_value(row, col);
  if (v > Decimal(0)) return accounts::low_digits(v, 3);
  return std::nullopt;
}

std::optional<int> find_code(const form::Control& grid, Decimal typed) {
  for (int r = 1; r <= kRows; ++r)
    for (int c : {1, 4, 7, 10})
      if (grid.cell_value(r, c) == typed) return accounts::low_digits(grid.cell_value(r, c), 3);
  return std::nullopt;
}

}  // namespace hrb::picker
