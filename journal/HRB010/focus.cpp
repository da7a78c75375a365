// Clearing the line for the next entry, disabling the screen around longer work, and moving the
// focus (T-SETFOCUS, the only place that moves it).
#include "common/failure_text.h"
#include "common/records/dtk.h"
#include "common/records/dtm.h"
#include "hrb010.h"
#include "runtime/text/text.h"

namespace hrb {

void HRB010::sheet_dis() { set_screen_enabled(false); }
void HRB010::sheet_ena() { set_screen_enabled(true); }

// CLEAR-I-FIELD: the entry line and its tax lines emptied, the fields enabled by the input mode,
// the line's own items reset.  What was typed on it is posted or put aside: a close drops nothing.
void HRB010::clear_i_field() {
  typing_kept();
  shown_.clear();
  shown_slip_ = 0;
  for (const char* n : {"I-SWNO", "I-DATE", "I-KAR1", "I-KAR2", "I-KINGK", "I-KAS1", "I-KAS2", "I-TKNO", "I-TEKI"}) blank(n);
  line_memo_ = std::string(40, ' ');
  check("CK-FUSEN").set_checked(false);
  for (const char* n : {"I-KAR1ZR", "I-KAR1ZS", "I-KAR2ZR", "I-KAR2ZS", "I-KINGKZR", "I-KINGKZS", "I-KAS1ZR", "I-KAS1ZS",
                        "I-KAS2ZR", "I-KAS2ZS", "I-ZEIRKAR", "I-ZEIRKAS", "I-ZEIKBZR", "I-ZEIKBZS", "I-TEKIZR", "I-TEKIZS"})
    blank(n);
  button("CAN-KOTEI").set_enabled(false);
  button("CAN-KOTEI").set_visible(false);
  static const char* const ten[] = {"I-DATE", "I-KAR1", "I-KAR2", "I-KINGK", "I-KINGKZR",
                                    "I-KINGKZS", "I-KAS1", "I-KAS2", "I-TKNO", "I-TEKI"};
  if (input_mode_ == mode_new_ || input_mode_ == mode_change_ || input_mode_ == mode_delete_) {
    field("I-SWNO").set_enabled(input_mode_ != mode_new_);
    for (const char* n : ten) field(n).set_enabled(input_mode_ != mode_delete_);
  }
  for (const char* n : {"GD-KARNAM1", "GD-KARNAM2", "GD-KASNAM1", "GD-KASNAM2"}) set_caption_text(n, "");
  blank("GD-KARZAN");
  blank("GD-KASZAN");
  line_zeimode_ = zeimode_ % 10;
  debit_.cls.forget();
  credit_.cls.forget();
  debit_.zkbn = credit_.zkbn = 0;
  debit_.worked.forget();
  credit_.worked.forget();
  for (Side* sd : {&debit_, &credit_}) sd->class_read = sd->rate_read = sd->tax_account_read = files::status::kOk;
}

// The positions of the focus, in the order the focus walks them.
const HRB010::PosRow& HRB010::row_of(Pos p) {
  static constexpr PosRow kRows[] = {
      {Pos::Unset, "I-DATE", Pos::Unset, 1010000, 0},
      {Pos::Swno, "I-SWNO", Pos::Date, 1010005, 0},
      {Pos::Date, "I-DATE", Pos::Kar1, 1010000, 1},
      {Pos::Kar1, "I-KAR1", Pos::Kar2, 1010005, 2},
      {Pos::Kar2, "I-KAR2", Pos::Kingk, 1010006, 3},
      {Pos::Kingk, "I-KINGK", Pos::Kas1, 1010007, 4},
      {Pos::Kas1, "I-KAS1", Pos::Kas2, 1010005, 5},
      {Pos::Kas2, "I-KAS2", Pos::Tkno, 1010006, 6},
      {Pos::Tkno, "I-TKNO", Pos::Teki, 1010008, 7},
      {Pos::Teki, "I-TEKI", Pos::KingkZr, 1010009, 8},      // with no tax entry: I-KAKUNIN (after_teki)
      {Pos::Kakunin, "I-KAKUNIN", Pos::Kakunin, 1010000, 0},
      {Pos::KingkZr, "I-KINGKZR", Pos::KingkZs, 1010000, 0},
      {Pos::KingkZs, "I-KINGKZS", Pos::Kakunin, 1010000, 0},
      {Pos::Tbl1, "GD-TBL1", Pos::Tbl1, 1010000, 0},
      {Pos::Tbl2, "GD-TBL2", Pos::Tbl2, 1010000, 0},
  };
  for (const PosRow& r : kRows)
    if (r.pos == p) return r;
  return kRows[0];
}

const HRB010::SideFields HRB010::kDebitFields{
    "I-KAR1",   "I-KAR2",   "GD-KARNAM1", "GD-KARNAM2", "GD-TBL1",  Pos::Kar1, Pos::Kar2, Pos::KingkZr, 2, 3,
    "I-KAR1ZR", "I-KAR2ZR", "I-KAS1ZR",   "I-KAS2ZR",   "I-ZEIKBZR", "I-ZEIRKAR", "I-TEKIZR", "I-KINGKZR"};
const HRB010::SideFields HRB010::kCreditFields{
    "I-KAS1",   "I-KAS2",   "GD-KASNAM1", "GD-KASNAM2", "GD-TBL2",  Pos::Kas1, Pos::Kas2, Pos::KingkZs, 5, 6,
    "I-KAR1ZS", "I-KAR2ZS", "I-KAS1ZS",   "I-KAS2ZS",   "I-ZEIKBZS", "I-ZEIRKAS", "I-TEKIZS", "I-KINGKZS"};

HRB010::Pos HRB010::after_teki() const { return zeimode_ == 0 ? Pos::Kakunin : Pos::KingkZr; }

// T-SETFOCUS: the focus to the position of FOCUS-FIELD, walking on past the fields that take no
// input.  On the way to a tax amount it checks that side's accounts again and, for an account
// whose tax follows its defaults under normal entry, computes the tax and passes the field over.
// A request made by the work on the way (a released preset applying the presets again) is
// dropped: this call sets the focus itself.
void HRB010::t_setfocus() {
  if (!focus_field_) return;
  if (in_setfocus_) {
    focus_field_.reset();
    return;
  }
  in_setfocus_ = true;
  const int partner = partner_account();
  Pos p = *focus_field_;
  focus_field_.reset();
  for (;;) {
    const PosRow& r = row_of(p);
    if (r.next == p) break;
    // The side's accounts are checked again on the way into its tax amount; a side with no
    // account typed yet (a line just cleared) has nothing to check.  A check that fails (an
    // account that cannot be read, told) places the focus itself, and the walk stops there: the
    // line is not completed, and so not posted, past a failure it has just told.
    const auto checked = [&](void (HRB010::*main_check)(), void (HRB010::*sub_check)()) {
      (this->*main_check)();
      if (check_result_ != 0) (this->*sub_check)();
      return check_result_ != 0;
    };
    const bool refused = (p == Pos::KingkZr && credit_.main != partner && num("I-KAR1") != 0 &&
                          !checked(&HRB010::i_kar1_check, &HRB010::i_kar2_check)) ||
                         (p == Pos::KingkZs && num("I-KAS1") != 0 && !checked(&HRB010::i_kas1_check, &HRB010::i_kas2_check));
    if (refused) {
      p = focus_field_.value_or(p);
      focus_field_.reset();
      break;
    }
    if (!control(r.control).enabled()) {
      if (p == Pos::Tkno && control("I-TEKI").enabled()) kmteki_set();
      p = p == Pos::Teki ? after_teki() : r.next;
      continue;
    }
    const bool tax_amount = p == Pos::KingkZr || p == Pos::KingkZs;
    if (tax_amount && side(p == Pos::KingkZr).saved_tax_default == 0 && tax_simple_entry_ == 1) {
      calc_zeikin(p == Pos::KingkZr);
      p = r.next;
      continue;
    }
    break;
  }
  in_setfocus_ = false;
  form::Control& t = control(row_of(p).control);
  // A grid reports that it takes the focus once a cell of its texts is current.
  if (t.kind() == form::ControlKind::Grid && (t.current_row() < 1 || t.current_col() != 2)) t.select_cell(1, 2);
  t.set_focus();
}

// KMTEKI-SET: the description of the number held in I-TKNO into I-TEKI, straight from the
// description files: 1-400 the company's descriptions, 401-440 the debit account's own, 441-480
// the credit account's.
void HRB010::kmteki_set() {
  const int n = code3("I-TKNO");
  if (n == 0 || n > 480) return;
  form::Control& teki = control("I-TEKI");
  if (n <= 400) {
    DTM::Rec k;
    k.set(DTM::TM_TKNO, n);
    const files::Got<DTM::Rec> t = tm_.get(k);
    if (t.failed()) tell_once(journal::read_failure_text(common::label_of("DTM "), t.status()));
    teki.set_text(t ? std::string(t->get(DTM::TM_TEKI)) : std::string());
    return;
  }
  const Side& sd = side(n <= 440);
  DTK::Rec k;
  k.initialize();
  k.set(DTK::TK_KMCD, sd.main * 1000LL + code3(sd.f->sub));
  const files::Got<DTK::Rec> d = tk_.get(k);
  if (d.failed()) tell_once(journal::read_failure_text(common::label_of("DTK "), d.status()));
  teki.set_text(d ? std::string(d->get(DTK::TK_NAME.at(sd.debit ? n - 400 : n - 440))) : std::string());
}

}  // namespace hrb
