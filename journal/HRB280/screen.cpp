/*
 * Drives the import form from its events. Opening fills the header from the company record and
 * starts a one-shot timer, whose event opens the location dialog; when a child screen closes,
 * closechild uses child_ to tell which one it was and either closes the form or puts the user on
 * row 1. Entering a row field records its row and mode in row_ and mode_, and set_func derives the
 * function keys from these two, so both must be set before it is called. One row at a time is open
 * for entry.
 */
#include "journal/HRB280/screen.h"

#include "common/records/entrywork_common_area.h"
#include "common/records/zeikbn_common_area.h"
#include "common/screen_fit.h"
#include "journal/HRB280/screen_controls.h"
#include "runtime/shared/shared.h"
#include "runtime/text/text.h"

namespace hrb::autojournal {
namespace {

using form::Color;
using form::Control;

constexpr Color kGrey{192, 192, 192, 0};
constexpr Color kBlue{0, 0, 255, 0};

constexpr std::string_view kLocationChild = "READTEXT";
constexpr std::string_view kPicker = "TAXPICK";

// The main fields of a row, opened and locked together.
constexpr std::string_view kMainFields[] = {"I-DATE", "I-KINGK", "I-KAR1", "I-KAR2", "I-KAS1",
                                            "I-KAS2", "I-TKNO", "I-TEK1", "I-TEK2"};
// The indicator labels above the main fields.
constexpr std::string_view kIndicators[] = {"GD-DATE", "GD-KINGK", "GD-KAR1", "GD-KAR2",
                                            "GD-KAS1", "GD-KAS2", "GD-TKNO"};

// Division drops the digits to the right and the remainder drops those to the left: for 4120 and n
// = 3, 4120 / 10 = 412 and 412 % 10 = 2. An n outside 1-4 would index past kDiv.
int digit(int zkbn, int n) {   // d1 (n = 1) .. d4 (n = 4) of a four-digit class
  static constexpr int kDiv[] = {1000, 100, 10, 1};
  return zkbn / kDiv[n - 1] % 10;
}

}  // namespace

HRB280::HRB280(form::Runtime& rt) : Program(rt, layout()), jm_f_(DJM::decl()) {
  option("R-SLC", 2).set_caption(sj("エラーのみ"));
  on("HRB280-OPENED", &HRB280::opened);
  on("HRB280-CLOSE", &HRB280::closing);
  on("HRB280-CLOSECHILD", &HRB280::closechild);
  on("PF12-CLICK", &HRB280::pf12_click);
  on("PF2-CLICK", &HRB280::pf2_click);
  on("I-DATE-RETURN", &HRB280::i_date_return);
  on("I-DATE-EDIT", &HRB280::i_date_edit);
  on("I-KAR1-RETURN", &HRB280::i_kar1_return);
  on("I-KAR2-RETURN", &HRB280::i_kar2_return);
  on("I-KAS1-RETURN", &HRB280::i_kas1_return);
  on("I-KAS2-RETURN", &HRB280::i_kas2_return);
  on("I-TKNO-RETURN", &HRB280::i_tkno_return);
  on("I-TEK1-RETURN", &HRB280::i_tek1_return);
  on("PF3-CLICK", &HRB280::pf3_click);
  on("I-KINGK-RETURN", &HRB280::i_kingk_return);
  on("PF8-CLICK", &HRB280::pf8_click);
  on("PF9-CLICK", &HRB280::pf9_click);
  on("I-TEK2-RETURN", &HRB280::i_tek2_return);
  on("PF4-CLICK", &HRB280::pf4_click);
  on("PF7-CLICK", &HRB280::pf7_click);
  on("PF5-CLICK", &HRB280::pf5_click);
  on("I-KINGKZR-RETURN", &HRB280::i_kingkzr_return);
  on("I-KINGKZS-RETURN", &HRB280::i_kingkzs_return);
  on("TIMER1-TIMER", &HRB280::timer1_timer);
  on("R-SLC-CLICK", &HRB280::r_slc_click);
  // Entering a field sets the function keys' mode for it.
  for (std::string_view f : {"I-KAR1", "I-KAR2", "I-KINGK", "I-KAS1", "I-KAS2", "I-TKNO", "I-TEK1", "I-TEK2"})
    on(std::string(f) + "-EDIT", std::function<void(int)>([this](int r) { field_edit(r, Normal); }));
  on("I-KINGKZR-EDIT", std::function<void(int)>([this](int r) { field_edit(r, DebitTax); }));
  on("I-KINGKZS-EDIT", std::function<void(int)>([this](int r) { field_edit(r, CreditTax); }));
}

// The first row of the table describes the form itself and the rest its controls, so the table
// must not be empty and its first row must stay first.
form::FormDef HRB280::layout() {
  const std::span<const form::Row> rows = control_rows();
  form::FormDef f(rows.front());
  for (const form::Row& r : rows.subspan(1)) f.add(r);
  return f;
}

// ---- opening and closing

void HRB280::opened() {
  common::change_reso(*this);
  jm_.initialize();
  // Without the company file the screen closes before the timer is started, so the location dialog
  // is not opened.
  if (jm_f_.open(ids_.fget_prc("DJM "), files::OpenMode::Input) != files::status::kOk) {
    close_myself();
    return;
  }
  jm_.set(DJM::JM_KEY, std::int64_t{1});
  // A failed read clears the record again, so the header is filled from an initialized record.
  if (jm_f_.read(jm_) != files::status::kOk) jm_.initialize();
  field("GD-JMCD").set_value(jm_.get(DJM::JM_JCOD));
  label("GD-JMNAM").set_text(text::rtrim(jm_.get(DJM::JM_NAME)));
  field("GD-KIST").set_value(jm_.get(DJM::JM_KYMD));
  field("GD-KIED").set_value(jm_.get(DJM::JM_SYMD.at(13)));
  option("R-SLC", 1).set_checked(true);
  for (int r = 1; r <= 5; ++r)
    for (std::string_view g : kIndicators) label(g, r).set_back_color(kGrey);
  mode_ = Normal;
  set_func();
  lines_shown_ = false;
  // The location dialog is left to the timer's event instead of being opened inside this one.
  timer("TIMER1").set_active(true);
}

void HRB280::closing() {
  // The file is not open when opened() gave up on it, hence the test.
  if (jm_f_.is_open()) files::ignore(jm_f_.close(), "read only");
}

// Runs when a child screen closes. The form was disabled while the child was up, so it is enabled
// again before anything else; except for the early close, each path ends on row 1.
void HRB280::closechild() {
  if (child_ == kPicker) {
    set_screen_enabled(true);
  } else if (child_ == kLocationChild) {
    set_screen_enabled(true);
    const int answer =
        static_cast<int>(shared::record<ENTRYWORK_COMMON_AREA>().get_int(ENTRYWORK_COMMON_AREA::ENTRY_MODE));
    // Answer 0 with no lines on show leaves nothing to work on, so the form closes too.
    if (!lines_shown_ && answer == 0) {
      close_myself();
      return;
    }
  } else {
    message_box(sj("未定義画面です。"));
  }
  row_ = 1;
  next_entry_line_on(1);
  field("I-DATE", 1).set_focus();
}

void HRB280::timer1_timer() {
  // Stopped first, so that the dialog is opened once and not again at the next tick.
  timer("TIMER1").set_active(false);
  open_location('3');
}

// The form stays disabled until closechild. child_ is set only when the dialog did open; a
// negative result enables the form again and shows the message, ended by the caller's place: '3'
// from the timer, '1' from F2.
void HRB280::open_location(char place) {
  if (open_screen("HRB280.DLL", "HRB280A") >= 0) {
    child_ = kLocationChild;
    set_screen_enabled(false);
  } else {
    set_screen_enabled(true);
    message_box(sj("次のシートが開けません！") + place);
  }
}

void HRB280::r_slc_click(int) {}

// ---- function-key modes

int HRB280::zkbn_of(int r, bool debit) const {
  // Keeps the low four digits, the range digit() expects.
  return static_cast<int>(field(debit ? "I-ZEIKBZR" : "I-ZEIKBZS", r).value().to_int() % 10000);
}

void HRB280::set_func() {
  // A row outside 1-5 falls back to row 1, so the field lookups below stay within the arrays.
  const int r = row_ >= 1 && row_ <= 5 ? row_ : 1;
  Control& pf2 = button("PF2");
  Control& pf3 = button("PF3");
  Control& pf4 = button("PF4");
  if (mode_ == Normal) {
    pf2.set_caption(sj("テキスト読込 [F2]"));
    pf3.set_caption(sj("[F3]"));
    pf4.set_caption(sj("残高更新 [F4]"));
    pf2.set_enabled(true);
    pf3.set_enabled(false);
    pf4.set_enabled(true);
    return;
  }
  const int zkbn = zkbn_of(r, mode_ == DebitTax);
  pf3.set_enabled(true);
  pf2.set_caption(sj("税率 [F2]"));
  // The third digit of the class picks the F3 caption: 4320 gives 2, taxable.
  switch (digit(zkbn, 3)) {
    case 1:
    case 2:
      pf3.set_caption(sj("課税 [F3]"));
      pf2.set_enabled(true);
      pf4.set_enabled(true);
      break;
    case 7:
      pf3.set_caption(sj("免税 [F3]"));
      pf2.set_enabled(false);
      pf4.set_enabled(false);
      break;
    case 8:
      pf3.set_caption(sj("非課税 [F3]"));
      pf2.set_enabled(false);
      pf4.set_enabled(false);
      break;
    default:
      pf3.set_enabled(false);
      break;
  }
  // This step sets the F4 caption or disables the key but does not enable it, so a class that
  // disabled F4 above keeps it disabled.
  const auto zekb = field("GD-ZEKB", r).value().to_int();
  if (zekb == 1) pf4.set_caption(sj("税込 [F4]"));
  else if (zekb == 2) pf4.set_caption(sj("税抜 [F4]"));
  else pf4.set_enabled(false);
}

// ---- the entry row

void HRB280::entry_line_on(int row) {
  // The tax amounts are locked on the other rows only; those of the open row keep their state.
  for (int r = 1; r <= 5; ++r) {
    for (std::string_view f : kMainFields) field(f, r).set_enabled(r == row);
    if (r != row) {
      field("I-KINGKZR", r).set_enabled(false);
      field("I-KINGKZS", r).set_enabled(false);
    }
    label("GD-LINE", r).set_back_color(r == row ? kBlue : kGrey);
  }
}

void HRB280::next_entry_line_on(int row) {
  entry_line_on(row);
  // Must follow entry_line_on, which locks the other rows. With row 3 open, the date of row 2
  // stays reachable, and entering it reopens row 2 through i_date_edit.
  if (row > 1) field("I-DATE", row - 1).set_enabled(true);
}

// The date stays as it is, since entering it is what opens a row again.
void HRB280::entry_line_off(int row) {
  for (std::string_view f : kMainFields)
    if (f != "I-DATE") field(f, row).set_enabled(false);
}

// ---- row fields

void HRB280::field_edit(int r, Mode mode) {
  row_ = r;
  mode_ = mode;
  set_func();
}

// Of the row fields, only the date moves the open row; the others just set the keys.
void HRB280::i_date_edit(int r) {
  field_edit(r, Normal);
  next_entry_line_on(r);
}

void HRB280::i_date_return(int r) {
  field("I-KAR1", r).set_focus();
  row_ = r;
}
void HRB280::i_kar1_return(int r) {
  row_ = r;
  // A locked sub-field is passed over, as a disabled control cannot take the entry.
  field(field("I-KAR2", r).enabled() ? "I-KAR2" : "I-KINGK", r).set_focus();
}
void HRB280::i_kar2_return(int r) {
  row_ = r;
  field("I-KINGK", r).set_focus();
}
void HRB280::i_kingk_return(int r) {
  field("I-KAS1", r).set_focus();
  row_ = r;
}
void HRB280::i_kas1_return(int r) {
  row_ = r;
  field(field("I-KAS2", r).enabled() ? "I-KAS2" : "I-TKNO", r).set_focus();
}
void HRB280::i_kas2_return(int r) {
  row_ = r;
  field("I-TKNO", r).set_focus();
}
void HRB280::i_tkno_return(int r) {
  row_ = r;
  field("I-TEK1", r).set_focus();
}
void HRB280::i_tek1_return(int r) {
  field("I-TEK2", r).set_focus();
  row_ = r;
}
void HRB280::i_tek2_return(int r) { row_ = r; }
void HRB280::i_kingkzr_return(int r) { row_ = r; }
void HRB280::i_kingkzs_return(int r) { row_ = r; }

// ---- keys

void HRB280::pf2_click() {
  button("PF2").set_focus();
  // mode_ still holds the mode of the field last entered, so F2 acts for that field although the
  // button now has the focus.
  if (mode_ == Normal) {
    open_location('1');
    return;
  }
  // Disabled before the picker opens and enabled again here only if that fails; otherwise
  // closechild does it.
  set_screen_enabled(false);
  if (open_screen("TAXPICK.DLL", "TAXPICK") >= 0) child_ = kPicker;
  else set_screen_enabled(true);
}

void HRB280::pf3_click() { button("PF3").set_focus(); }
void HRB280::pf4_click() { button("PF4").set_focus(); }
void HRB280::pf5_click() { button("PF5").set_focus(); }
void HRB280::pf7_click() { button("PF7").set_focus(); }
void HRB280::pf8_click() { button("PF8").set_focus(); }
void HRB280::pf9_click() { button("PF9").set_focus(); }

void HRB280::pf12_click() {
  button("PF12").set_focus();
  // Any answer but Yes keeps the screen open.
  if (message_box(sj("終了しますか？"), sj("会計リンクの終了確認"), form::box::YesNo | form::box::IconQuestion) !=
      form::box::IdYes)
    return;
  close_myself();
}

}  // namespace hrb::autojournal
