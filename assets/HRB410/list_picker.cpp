/*
 * Runs a three-group pick list over a keyed file from a ListDesign, which supplies the texts,
 * columns, key and answer field. opened() opens the file and shows the first page; the paging keys
 * start the file again from a code read off the grid, so no file position has to survive between
 * pages. start() and read_next() share rec_, which holds the start key first and then the record
 * that put() shows. A choice or a cancel sets the answer before closing the picker.
 */
#include "assets/HRB410/list_picker.h"

#include "assets/common/masters.h"
#include "common/file_ids.h"
#include "common/failure_text.h"
#include "common/records/hrb410_work_common_area.h"
#include "common/screen_fit.h"
#include "runtime/shared/shared.h"
#include "runtime/text/text.h"

namespace hrb::assets {

using files::Rel;

namespace {
constexpr std::string_view kKeyNames[] = {"PF1", "PF2", "PF3", "PF4", "PF5", "PF6",
                                          "PF7", "PF8", "PF9", "PF10", "PF11", "PF12"};
constexpr std::string_view kCaptions[] = {"F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "▲", "▼", "F11", "中止"};
}  // namespace

form::FormDef ListPicker::form_of(const ListDesign& d) {
  using namespace form;
  FormDef f(form::screen(d.screen, d.caption, {200, 120, 574, 470}).fit(FitClass::Class1).frame(FrameStyle::Dialog).font("ＭＳ ゴシック", 11));
  std::vector<Column> cols;
  int width = 8 + 6;   // the row-header column and the frame
  // The design's columns are repeated for each group and the grid is sized from them: the rates
  // give 3 * (56 + 54 + 54 + 15) + 14 = 551.
  for (int g = 0; g < kGroups; ++g)
    for (const Column& c : d.group) {
      cols.push_back(locked(c));
      width += c.width;
    }
  f.add(form::grid("TABLE1", {8, 6, width, 380}, kRows, cols).col0_width(8).row_height(20).caption_height(20));
  for (int k = 1; k <= 12; ++k)
    f.add(form::fkey(kKeyNames[k - 1], KeyPress{static_cast<Key>(static_cast<int>(Key::F1) + k - 1)},
               {8 + (k - 1) * 46, 420, 44, 26}, kCaptions[k - 1]));
  f.add(form::label("LABEL14", {12, 393, 220, 18}, d.prompt));
  f.add(form::field(d.entry, {236, 391, 40, 20}, "ZZ9"));
  return f;
}

// d_ and the declaration are kept by reference, so the design must outlive the picker.
ListPicker::ListPicker(form::Runtime& rt, const ListDesign& d)
    : Program(rt, form_of(d)), d_(d), file_(d.decl), rec_(d.decl.record_len, ' ') {
  const std::string s(d.screen);
  on(s + "-START", [] {});
  on(s + "-OPENED", [this] { opened(); });
  on(s + "-CLOSE", [this] {
    if (file_.is_open()) files::ignore(file_.close(), "closing; F12 may have closed it");
  });
  on("TABLE1-CLICK", [this] { click(); });
  on("TABLE1-DBLCLICK", [this] { click(); });
  on(std::string(d.entry) + "-RETURN", [this] { entry_return(); });
  on("PF9-CLICK", [this] { previous_page(); });
  on("PF10-CLICK", [this] { next_page(); });
  on_close("PF12", [this] { cancel(); });
  for (int k : {1, 2, 3, 4, 5, 6, 7, 8, 11}) on(std::string(kKeyNames[k - 1]) + "-CLICK", [] {});
}

int ListPicker::code_at(int row, int col) const {
  return static_cast<int>(grid("TABLE1").cell_value(row, col).to_int() % 1000);
}

void ListPicker::set_answer(int code) { shared::record<HRB410_WORK_COMMON_AREA>().set(d_.answer, code); }

void ListPicker::blank() {
  form::Control& g = grid("TABLE1");
  // The last group's separator column is left out: with four columns to a group, columns 1 to 11
  // are cleared.
  for (int r = 1; r <= kRows; ++r)
    for (int c = 1; c < kGroups * width(); ++c) g.set_cell(r, c, "");
}

// With four columns to a group, position 18 goes to row 1, column 5, and position 51 to row 17,
// column 9.
void ListPicker::put(int position) {
  form::Control& g = grid("TABLE1");
  const int row = row_of(position), col = code_col(position);
  g.set_cell_value(row, col, d_.key.get(rec_.data()));
  d_.fill(g, row, col, rec_.data());
}

// Overwrites the key in rec_, so put() must wait for the next successful read. A status that is
// not ok yet not unusable returns false without a message.
bool ListPicker::start(int code, Rel rel, bool reversed) {
  d_.key.set(rec_.data(), code);
  const files::FileStatus st = file_.start(rec_.data(), rel, 0, reversed);
  if (files::unusable(st)) fail(st);
  return st.ok();
}

bool ListPicker::read_next() {
  files::Got<std::string> r = file_.next<std::string>();
  if (r) {
    rec_ = std::move(*r);
    return true;
  }
  // The end of the file also returns false but leaves failed_ unset; callers test failed_ to tell
  // the two apart.
  if (r.failed()) fail(r.status());
  return false;
}

void ListPicker::fail(files::FileStatus st) {
  if (failed_) return;
  failed_ = true;
  message_box(read_failure_text(d_.file_id, st));
}

void ListPicker::opened() {
  common::change_reso(*this);
  // Cleared before the open, so that a picker closing early leaves no earlier answer behind.
  set_answer(0);
  // A table that is not there lists nothing, as an empty one does: the picker closes; one that
  // is there and does not open is told first.
  if (const files::FileStatus st = file_.open(common::FileIds().fget_prc(d_.file_id), files::OpenMode::Input); !st.ok()) {
    if (st != files::status::kMissing) message_box(common::open_failure_text(common::label_of(d_.file_id), st));
    close_myself();
    return;
  }
  first_page();
  focus_entry();
}

void ListPicker::first_page() {
  // Starting above 0 skips a code 000, which stands for no choice.
  if (!start(0, Rel::GT, false) || !read_next()) {
    cancel();
    return;
  }
  form::Control& pf9 = button("PF9");
  form::Control& pf10 = button("PF10");
  for (int p = 1;; ++p) {
    put(p);
    // Reads one record ahead to learn whether another page follows: 51 entries disable F10, 52
    // enable it. The extra record is dropped; next_page() finds it again from the last code shown.
    const bool more = read_next();
    if (failed_) return cancel();
    if (!more) {
      pf10.set_caption("F10");
      pf10.set_enabled(false);
      return;
    }
    if (p == kPage) {
      pf10.set_enabled(true);
      pf9.set_enabled(false);
      return;
    }
  }
}

void ListPicker::next_page() {
  const int last = code_at(kRows, code_col(kPage));
  // The first record is read before blank(), so the page stays on screen when nothing follows.
  if (!start(last, Rel::GT, false) || !read_next()) {
    if (failed_) return cancel();
    button("PF10").set_enabled(false);
    focus_entry();
    return;
  }
  blank();
  button("PF9").set_enabled(true);
  for (int p = 1;; ++p) {
    put(p);
    const bool more = read_next();
    if (failed_) return cancel();
    if (!more || p == kPage) {
      button("PF10").set_enabled(more);
      break;
    }
  }
  focus_entry();
}

void ListPicker::previous_page() {
  const int first = code_at(1, 1);
  if (!start(first, Rel::LT, true) || !read_next()) {
    if (failed_) return cancel();
    button("PF9").set_enabled(false);
    focus_entry();
    return;
  }
  blank();
  button("PF10").set_enabled(true);
  // Records arrive in descending order, so the page is filled from position 51 up to 1. With codes
  // 1 to 102 and 52 shown first, 51 goes to position 51 and 1 to position 1.
  for (int p = kPage;; --p) {
    put(p);
    const bool more = read_next();
    if (failed_) return cancel();
    if (!more || p == 1) {
      button("PF9").set_enabled(more);
      break;
    }
  }
  focus_entry();
}

void ListPicker::click() {
  const form::Control& g = grid("TABLE1");
  const int row = g.click_row();
  int col = g.click_col();
  // A data cell counts as its entry's code cell; the separator column holds no entry.
  const int in_group = (col - 1) % width();
  if (row >= 1 && col >= 1 && in_group != width() - 1) {
    // Moves back to the code cell: in the rates list column 7 gives in_group 2 and so column 5,
    // while column 8 is a separator.
    col -= in_group;
    if (code_at(row, col) > 0) {
      set_answer(code_at(row, col));
      close_myself();
      return;
    }
  }
  focus_entry();
}

void ListPicker::entry_return() {
  set_answer(0);
  const Decimal typed = field(std::string(d_.entry)).value();
  const form::Control& g = grid("TABLE1");
  // Searches the page shown only; a code on another page leaves the answer 000 and the picker
  // open.
  for (int row = 1; row <= kRows; ++row)
    for (int group = 0; group < kGroups; ++group) {
      const int col = group * width() + 1;
      if (g.cell_value(row, col) == typed) {
        set_answer(code_at(row, col));
        close_myself();
        return;
      }
    }
  focus_entry();
}

void ListPicker::cancel() {
  set_answer(0);
  // Closed here already, which is why the CLOSE handler tests is_open() first.
  if (file_.is_open()) files::ignore(file_.close(), "the picker is closing");
  close_myself();
}

}  // namespace hrb::assets
