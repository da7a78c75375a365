// Clearing the line for the next entry, disabling the screen around longer work, and moving the
// focus (T-SETFOCUS, the only place that moves it).
#include "common/records/dtk.h"
#include "common/records/dtm.h"
#include "hrb010.h"
#include "runtime/text/text.h"

namespace hrb {

void HRB010::sheet_dis() { set_screen_enabled(false); }
void HRB010::sheet_ena() { set_screen_enabled(true); }

// CLEAR-I-FIELD: the entry line and its tax lines emptied, the fields enabled by the input mode,
// the line's own items reset.
void HRB010::clear_i_field() {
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
  sav_kar1_r_ = sav_kas1_s_ = sav_kar2_r_ = sav_kas2_s_ = 0;
  zkbn_r_ = zkbn_s_ = 0;
}

// T-SETFOCUS: the focus to the field of FOCUS-FIELD, passing over fields that take no input.  On
// the way to the tax amounts it checks that side's accounts again and, for an account whose tax
// follows its defaults under normal entry, computes the tax and passes the field over.  A request
// made by the work on the way (a released preset applying the presets again) is dropped: this
// call sets the focus itself.
void HRB010::t_setfocus() {
  if (focus_field_ == -1) return;
  if (in_setfocus_) {
    focus_field_ = -1;
    return;
  }
  in_setfocus_ = true;
  const int partner = partner_account();
  int code = focus_field_ < 0 ? -focus_field_ : focus_field_;
  focus_field_ = -1;
  auto off = [this](const char* n) { return !control(n).enabled(); };
  if (code == 5 && off("I-SWNO")) code = 10;
  if (code == 10 && off("I-DATE")) code = 20;
  if (code == 20 && off("I-KAR1")) code = 30;
  if (code == 30 && off("I-KAR2")) code = 40;
  if (code == 40 && off("I-KINGK")) code = 50;
  if (code == 50 && off("I-KAS1")) code = 60;
  if (code == 60 && off("I-KAS2")) code = 70;
  if (code == 70 && off("I-TKNO")) {
    if (!off("I-TEKI")) kmteki_set();
    code = 80;
  }
  if (code == 80 && off("I-TEKI")) code = zeimode_ == 0 ? 90 : 100;
  // The side's accounts are checked again on the way into its tax amount; a side with no account
  // typed yet (a line just cleared) has nothing to check.
  if (code == 100 && credit_main_ != partner && num("I-KAR1") != 0) {
    i_kar1_check();
    i_kar2_check();
  }
  if (code == 100 && off("I-KINGKZR")) code = 110;
  if (code == 100 && sav_kmzei_r_ == 0 && tax_simple_entry_ == 1) {
    calc_zeikin_r();
    code = 110;
  }
  if (code == 110 && num("I-KAS1") != 0) {
    i_kas1_check();
    i_kas2_check();
  }
  if (code == 110 && off("I-KINGKZS")) code = 90;
  if (code == 110 && sav_kmzei_s_ == 0 && tax_simple_entry_ == 1) {
    calc_zeikin_s();
    code = 90;
  }
  in_setfocus_ = false;
  const char* target = "I-DATE";
  switch (code) {
    case 5: target = "I-SWNO"; break;
    case 10: target = "I-DATE"; break;
    case 20: target = "I-KAR1"; break;
    case 30: target = "I-KAR2"; break;
    case 40: target = "I-KINGK"; break;
    case 50: target = "I-KAS1"; break;
    case 60: target = "I-KAS2"; break;
    case 70: target = "I-TKNO"; break;
    case 80: target = "I-TEKI"; break;
    case 90: target = "I-KAKUNIN"; break;
    case 100: target = "I-KINGKZR"; break;
    case 110: target = "I-KINGKZS"; break;
    case 120: target = "GD-TBL1"; break;
    case 130: target = "GD-TBL2"; break;
    default: break;
  }
  form::Control& t = control(target);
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
    DTM::Rec t;
    t.set(DTM::TM_TKNO, n);
    teki.set_text(tm_.read(t) == "00" ? std::string(t.get(DTM::TM_TEKI)) : std::string());
    return;
  }
  const bool debit = n <= 440;
  DTK::Rec k;
  k.initialize();
  k.set(DTK::TK_KMCD, Decimal(static_cast<long long>((debit ? debit_main_ : credit_main_) * 1000LL + code3(debit ? "I-KAR2" : "I-KAS2"))));
  teki.set_text(tk_.read(k) == "00" ? std::string(k.get(DTK::TK_NAME.at(debit ? n - 400 : n - 440))) : std::string());
}

}  // namespace hrb
