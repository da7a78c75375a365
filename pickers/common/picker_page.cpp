/*
 * Builds the pickers' common form and translates between slot numbers, grid cells and account
 * codes. A screen creates its form from page_form, empties the grid with blank and fills it slot
 * by slot with put. A choice then goes the other way, from a mouse position through clicked_code
 * or from a typed number through find_code. No state is kept here: the cells are the only record
 * of what is listed, so a stale cell would be a selectable code.
 */
#include "pickers/common/picker_page.h"

#include <string>
#include <vector>

#include "accounts/common/accounts.h"
#include "runtime/text/text.h"

namespace hrb::picker {

namespace {
// Three columns for each of the four groups, less the spacer the last one lacks: 3 * 4 - 1.
constexpr int kCols = 11;

// Four groups of a code and a name column, a narrow spacer between them; the user types into none.
constexpr form::Column kCode = form::locked(form::column("CD", 30, "999"));
constexpr form::Column kName = form::locked(form::column("科目名", 94));
constexpr form::Column kSpacer = form::locked(form::column("", 10));
// The widths add up to 4 * (30 + 94) + 3 * 10 = 526; with the row header's 8 that is 534 of the
// grid's 537, so widening a column soon brings scrolling.
constexpr form::Column kColumns[kCols] = {kCode, kName, kSpacer, kCode, kName, kSpacer,
                                          kCode, kName, kSpacer, kCode, kName};
}  // namespace

// PF9 and PF10 start disabled, so the screen has to enable them when there is a page to turn to.
form::FormDef page_form(const Design& d) {
  using namespace form;
  // PF5-PF8 are the class keys or disabled; of the others only PF12 (終了) acts.
  const Row rows[] = {
      form::screen(d.screen, d.caption, {220, 150, 561, 446}).fit(FitClass::Class0).frame(FrameStyle::Dialog).font("ＭＳ Ｐゴシック", 12),
      // The narrow row-header column leaves the 11 columns the whole width, so a page never scrolls.
      form::grid("TABLE1", {6, 4, 537, 367}, kRows, kColumns).col0_width(8).row_height(20).caption_height(20),
      fkey("PF1", Key::F1, {6, 396, 42, 22}, "F1").disabled(),
      fkey("PF2", Key::F2, {50, 396, 42, 22}, "F2").disabled(),
      fkey("PF3", Key::F3, {94, 396, 42, 22}, "F3").disabled(),
      fkey("PF4", Key::F4, {138, 396, 42, 22}, "F4").disabled(),
      d.class_keys ? fkey("PF5", Key::F5, {190, 396, 42, 22}, "資産") : fkey("PF5", Key::F5, {190, 396, 42, 22}, "F5").disabled(),
      d.class_keys ? fkey("PF6", Key::F6, {234, 396, 42, 22}, "負債") : fkey("PF6", Key::F6, {234, 396, 42, 22}, "F6").disabled(),
      d.class_keys ? fkey("PF7", Key::F7, {278, 396, 42, 22}, "収入") : fkey("PF7", Key::F7, {278, 396, 42, 22}, "F7").disabled(),
      d.class_keys ? fkey("PF8", Key::F8, {322, 396, 42, 22}, "支出") : fkey("PF8", Key::F8, {322, 396, 42, 22}, "F8").disabled(),
      fkey("PF9", Key::F9, {374, 396, 42, 22}, "▲").disabled(),
      fkey("PF10", Key::F10, {418, 396, 42, 22}, "▼").disabled(),
      fkey("PF11", Key::F11, {462, 396, 42, 22}, "F11").disabled(),
      fkey("PF12", Key::F12, {506, 396, 42, 22}, "終了"),
      form::label("LABEL14", {12, 375, 200, 18}, d.prompt),
      form::field(d.entry, {214, 373, 40, 20}, "999"),
  };
  return FormDef(rows);
}

// Slots count from 1 and are not range-checked here or in slot_code_col: 68 gives row 17, column
// 10, but 69 would give column 13, outside the grid.
int slot_row(int slot) { return (slot - 1) % kRows + 1; }
int slot_code_col(int slot) { return 3 * ((slot - 1) / kRows) + 1; }
bool is_code_col(int col) { return col == 1 || col == 4 || col == 7 || col == 10; }

// Needed before a shorter page is filled, since put touches only its own slot and find_code would
// still match codes left from the page before.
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
  // The shift comes before the check, so column 5 passes as 4, while spacers and the row header
  // still fail.
  if (col == 2 || col == 5 || col == 8 || col == 11) --col;
  if (row < 1 || row > kRows || !is_code_col(col)) return std::nullopt;
  Decimal v = grid.cell_value(row, col);
  if (v > Decimal(0)) return low_digits(v, 3);
  return std::nullopt;
}

// Searches only the page on show. Going by rows, it meets slots 1, 18, 35, 52 and then 2, so of
// equal codes in slots 2 and 18 the one in 18 is found. A typed 0 matches the first empty slot and
// returns 0, not nullopt, which the caller must tell from a real choice.
std::optional<int> find_code(const form::Control& grid, Decimal typed) {
  for (int r = 1; r <= kRows; ++r)
    for (int c : {1, 4, 7, 10})
      if (grid.cell_value(r, c) == typed) return low_digits(grid.cell_value(r, c), 3);
  return std::nullopt;
}

}  // namespace hrb::picker
