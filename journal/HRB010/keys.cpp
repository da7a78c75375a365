// The function keys (their captions follow the field being edited, and a key acts by the caption
// it shows), the buttons, the input modes, the timers and the two description lists.
#include <array>

#include "common/help_key.h"
#include "common/records/dtk.h"
#include "common/records/shared_records.h"
#include "common/tq.h"
#include "hrb010.h"
#include "journal/common/entry_dates.h"
#include "journal/common/posting.h"
#include "journal/common/tax.h"
#include "kotei.h"
#include "runtime/shared/shared.h"
#include "runtime/text/text.h"

namespace hrb {

namespace {

using KO = HRB010_KOTEI_EXTERNAL_WORK;
const char* const kKeys[13] = {nullptr, "PF1", "PF2", "PF3", "PF4", "PF5", "PF6",
                               "PF7",   "PF8", "PF9", "PF10", "PF11", "PF12"};

}  // namespace

// ---- function-key captions

void HRB010::disp_func() {
  std::array<std::string, 13> cap;
  cap[1] = "説明";
  for (int n = 2; n <= 11; ++n) cap[static_cast<std::size_t>(n)] = "PF" + std::to_string(n);
  cap[12] = "終了";
  auto lines = [&] {
    cap[2] = "１行目";
    cap[3] = "２行目";
    cap[4] = "３行目";
    cap[5] = "４行目";
  };
  switch (cur_field_) {
    case 5:
      if (input_mode_ == mode_change_) {
        cap[2] = "作成";
        cap[4] = "削除";
      } else if (input_mode_ == mode_delete_) {
        cap[2] = "作成";
        cap[3] = "修正";
      }
      cap[5] = "仕訳検索";
      cap[8] = "振替伝票";
      cap[9] = "元帳";
      cap[10] = "試算表";
      break;
    case 10:
      if (input_mode_ == mode_new_) {
        cap[2] = "辞書呼出";
        cap[3] = "修正";
        cap[4] = "削除";
        cap[5] = "固定";
        cap[6] = "現金入金";
        cap[7] = "現金出金";
        cap[8] = "振替伝票";
        cap[9] = "元帳";
        cap[10] = "試算表";
      }
      break;
    case 20:
    case 50: cap[5] = "科目検索"; break;
    case 30:
    case 60: cap[5] = "補助検索"; break;
    case 70:
      lines();
      cap[6] = "摘要検索";
      if (ledger_open_ != 1) cap[9] = "科摘変更";
      break;
    case 80:
      lines();
      cap[8] = "項目消去";
      break;
    case 100:
    case 110: {
      zeikbn_side_ = cur_field_ == 100 ? 1 : 2;
      const int kind = journal::kind_digit(cur_field_ == 100 ? zkbn_r_ : zkbn_s_);
      if (kind == 1 || kind == 2) {
        cap[3] = "課税";
        cap[2] = "税率";
        cap[4] = line_zeimode_ == 1 ? "税込" : "税抜";
      } else {
        cap[3] = kind == 7 ? "免税" : kind == 8 ? "非課税" : "不課税";
      }
      break;
    }
    case 120:
      cap[8] = "貸方移動";
      cap[9] = "変更終了";
      break;
    case 130:
      cap[8] = "借方移動";
      cap[9] = "変更終了";
      break;
    default: break;
  }
  for (int n = 1; n <= 12; ++n) button(kKeys[n]).set_enabled(cap[static_cast<std::size_t>(n)].rfind("PF", 0) != 0);
  for (int n = 1; n <= 12; ++n) {
    const std::string want = text::fit(sj(cap[static_cast<std::size_t>(n)]), form::kTextWidth);
    form::Control& key = button(kKeys[n]);
    if (key.text(form::kTextWidth) != want) key.set_text(want);
  }
}

bool HRB010::caption_is(int key, std::string_view utf8) const {
  return text::rtrim(button(kKeys[key]).text(form::kTextWidth)) == sj(utf8);
}

// ---- input modes

void HRB010::disp_imode() {
  form::Control& imode = combo("IMODE");
  auto show = [&](int code, form::Color colour, bool swno) {
    if (imode.selected() != code) imode.select(code);
    imode.set_back_color(colour);
    field("I-SWNO").set_enabled(swno);
  };
  if (input_mode_ == mode_new_) {
    show(mode_new_, form::colors::white, false);
  } else if (input_mode_ == mode_change_ || input_mode_ == mode_delete_) {
    show(input_mode_, input_mode_ == mode_change_ ? form::colors::yellow : form::colors::red, true);
    for (int item = 1; item <= 8; ++item) {
      set_kotei_on(item, 0);
      set_kotei_saved(item, 0);
    }
    set_kotei();
  }
}

// IMODE-SELCHANGE, the only writer of INPUT-MODE.  Leaving the new-entry mode keeps its presets
// aside; coming back brings them back.  Choosing the new-entry mode while in it keeps the presets
// in force: what was kept aside belongs to the last time the mode was left, and would switch off
// presets made since (on the preset screen).
void HRB010::imode_selchange() {
  form::Control& imode = combo("IMODE");
  const int s = imode.selected();
  if (s == mode_new_) {
    if (input_mode_ != mode_new_) {
      for (int item = 1; item <= 8; ++item) {
        set_kotei_on(item, kotei_saved(item));
        if (kotei_on(item) == 1) copy_to_line(item, last_new_line_, last_new_keep_);
      }
    }
    input_mode_ = mode_new_;
    imode.set_back_color(form::colors::white);
    clear_i_field();
    set_kotei();
    set_swno();
    request(5);
  } else if (s == mode_change_ || s == mode_delete_) {
    if (input_mode_ == mode_new_) {
      for (int item = 1; item <= 8; ++item) set_kotei_saved(item, kotei_on(item));
      last_new_keep_ = last_new_line_;
    }
    input_mode_ = s;
    imode.set_back_color(s == mode_change_ ? form::colors::yellow : form::colors::red);
    if (s == mode_delete_) {
      kakunin_sw_ = 1;
      set_caption_text("KAKUNIN-MODE", sj("する"));
    }
    clear_i_field();
    request(5);
    for (int item = 1; item <= 8; ++item) set_kotei_on(item, 0);
    set_kotei();
  }
}

// ---- opening children

// Disables the screen and opens the child; a failed open enables it again.
int HRB010::open_child(Child child, std::string_view library, std::string_view screen_name) {
  sheet_dis();
  const int r = open_screen(library, screen_name);
  if (r >= 0) {
    child_ = child;
    child_pending_ = true;
  } else {
    sheet_ena();
  }
  return r;
}

// ---- keys

void HRB010::pf1_click() {
  std::int32_t topic = 1010000;
  switch (cur_field_) {
    case 5:
    case 20:
    case 50: topic = 1010005; break;
    case 30:
    case 60: topic = 1010006; break;
    case 40: topic = 1010007; break;
    case 70: topic = 1010008; break;
    case 80: topic = 1010009; break;
    default: break;
  }
  common::help_key(topic);
  focus_back();
}

void HRB010::pf2_click() {
  if (caption_is(2, "作成")) {
    combo("IMODE").select(mode_new_);
  } else if (caption_is(2, "辞書呼出")) {
    if (open_screen("JRDICT.DLL", "JRDICT") >= 0) {
      child_ = Child::JrDict;
      child_pending_ = true;
      sheet_dis();
    }
  } else if (caption_is(2, "１行目")) {
    set_rrteki(1);
  } else if (caption_is(2, "税率")) {
    open_child(Child::TaxPick, "TAXPICK.DLL", "TAXPICK");
  }
  disp_func();
}

void HRB010::pf3_click() {
  if (caption_is(3, "修正")) combo("IMODE").select(mode_change_);
  else if (caption_is(3, "２行目")) set_rrteki(2);
  else if (caption_is(3, "課税")) tax_kind_key(7);
  else if (caption_is(3, "免税")) tax_kind_key(8);
  else if (caption_is(3, "非課税")) tax_kind_key(9);
  else if (caption_is(3, "不課税")) tax_kind_key(2);
  disp_func();
}

// The kind keys walk the side's class 課税 -> 免税 -> 非課税 -> 不課税 -> 課税: the class derived
// afresh from the account, its rate digit kept, its kind digit the next kind, no business class.
void HRB010::tax_kind_key(int kind) {
  if (cur_field_ != 100 && cur_field_ != 110) return;
  const bool debit = cur_field_ == 100;
  const int rate = journal::rate_digit(debit ? zkbn_r_ : zkbn_s_);
  if (debit) {
    sav_kar1_r_ = sav_kar2_r_ = 0;
    set_zeikbn_r();
  } else {
    sav_kas1_s_ = sav_kas2_s_ = 0;
    set_zeikbn_s();
  }
  const int derived = debit ? zkbn_r_ : zkbn_s_;
  const int candidate = rate * 1000 + journal::transaction_digit(derived) * 100 + kind * 10;
  if (debit) display_zeikb_r(candidate);
  else display_zeikb_s(candidate);
}

void HRB010::pf4_click() {
  if (caption_is(4, "削除")) {
    combo("IMODE").select(mode_delete_);
  } else if (caption_is(4, "３行目")) {
    set_rrteki(3);
  } else if (caption_is(4, "税抜") || caption_is(4, "税込")) {
    // The caption names the basis in force; a press switches to the other one.  Tax-exclusive
    // entry is not offered under tax-inclusive bookkeeping.
    if (cur_field_ == 100 || cur_field_ == 110) {
      const bool to_inclusive = caption_is(4, "税抜");
      if (to_inclusive || jm_.get(DJM::JM_KEIRIKB) == 1) {
        line_zeimode_ = to_inclusive ? 1 : 2;
        calc_zeikin_r();
        calc_zeikin_s();
      }
    }
  }
  disp_func();
}

void HRB010::pf5_click() {
  if (caption_is(5, "固定")) {
    auto& k = shared::record<KO>();
    const Line& v = last_new_line_;
    k.set(KO::KOTEI_DATE, Decimal(static_cast<long long>(v.date)));
    k.set(KO::KOTEI_KAR1, v.kar1);
    k.set(KO::KOTEI_KAR2, v.kar2);
    k.set(KO::KOTEI_KINGK, Decimal(static_cast<long long>(v.amount)));
    k.set(KO::KOTEI_KAS1, v.kas1);
    k.set(KO::KOTEI_KAS2, v.kas2);
    k.set(KO::KOTEI_TKNO, v.tkno);
    k.set(KO::KOTEI_TEKI, v.teki);
    journal::offer_range(range_);
    open_child(Child::Kotei, "HRB010.DLL", "HRB010-NKOTEI");
  } else if (caption_is(5, "４行目")) {
    set_rrteki(4);
  } else if (caption_is(5, "科目検索")) {
    shared::record<KAMOKUHYOUJI_COMMON_AREA>().set(KAMOKUHYOUJI_COMMON_AREA::KH_SYUKM,
                                                   code3(cur_field_ == 20 ? "I-KAR1" : "I-KAS1"));
    open_child(Child::MainPick, "MAINPICK.DLL", "MAINPICK");
  } else if (caption_is(5, "補助検索")) {
    auto& a = shared::record<KAMOKUHYOUJI_COMMON_AREA>();
    const bool debit = cur_field_ == 30;
    a.set(KAMOKUHYOUJI_COMMON_AREA::KH_SYUKM, code3(debit ? "I-KAR1" : "I-KAS1"));
    a.set(KAMOKUHYOUJI_COMMON_AREA::KH_HOJYO, code3(debit ? "I-KAR2" : "I-KAS2"));
    open_child(Child::SubPick, "SUBPICK.DLL", "SUBPICK");
  } else if (caption_is(5, "仕訳検索")) {
    open_child(Child::JrFind, "JRFIND.DLL", "JRFIND");
    focus_back();
  }
}

void HRB010::pf6_click() {
  if (caption_is(6, "摘要検索")) {
    auto& t = shared::record<TEKIYOUHYOUJI_COMMON_AREA>();
    t.set(TEKIYOUHYOUJI_COMMON_AREA::TH_KBN, 0);
    t.set(TEKIYOUHYOUJI_COMMON_AREA::TH_KAR1, code3("I-KAR1"));
    t.set(TEKIYOUHYOUJI_COMMON_AREA::TH_KAR2, code3("I-KAR2"));
    t.set(TEKIYOUHYOUJI_COMMON_AREA::TH_KAS1, code3("I-KAS1"));
    t.set(TEKIYOUHYOUJI_COMMON_AREA::TH_KAS2, code3("I-KAS2"));
    // The picker fills the answer only when a choice is made: no choice and a blank text go in
    // first, so that a picker left without a choice adds nothing (not an earlier choice's text).
    t.set(TEKIYOUHYOUJI_COMMON_AREA::TH_TKNO, 0);
    t.set(TEKIYOUHYOUJI_COMMON_AREA::TH_TEKI, "");
    open_child(Child::MemoPick, "MEMOPICK.DLL", "MEMOPICK");
    focus_back();
  } else if (caption_is(6, "現金入金")) {
    cash_preset(true);
  }
}

void HRB010::pf7_click() {
  if (caption_is(7, "現金出金")) cash_preset(false);
}

void HRB010::pf8_click() {
  if (caption_is(8, "項目消去")) {
    if (cur_field_ == 80) blank("I-TEKI");
  } else if (caption_is(8, "振替伝票")) {
    hand_over(journal::kTransferSlip, 0, false);
  } else if (caption_is(8, "借方移動")) {
    request(120);
  } else if (caption_is(8, "貸方移動")) {
    request(130);
  }
}

void HRB010::pf9_click() {
  if (caption_is(9, "元帳")) {
    button("PF9").set_font_weight(400);
    auto& rb = shared::record<RB070_INTERFACE>();
    if (ledger_open_ == 1) {
      rb.set(RB070_INTERFACE::IF_REQ, 2);
      return;
    }
    timer("CTRL-TIMER").set_active(true);
    ledger_open_ = 1;
    rb.set(RB070_INTERFACE::IF_CALL_KB, 1);
    const int id = open_screen("HRB070.DLL", "HRB070");
    if (id >= 0) {
      ledger_id_ = id;
      child_ = Child::Ledger;
    } else {
      // No ledger to watch: the key stays usable for a later open.
      timer("CTRL-TIMER").set_active(false);
      ledger_open_ = 0;
      rb.set(RB070_INTERFACE::IF_CALL_KB, 0);
    }
  } else if (caption_is(9, "科摘変更")) {
    request(120);
  } else if (caption_is(9, "変更終了")) {
    request(70);
  }
}

void HRB010::pf10_click() {
  if (!caption_is(10, "試算表")) return;
  if (open_screen("HRB080.DLL", "HRB080") >= 0) {
    child_ = Child::Trial;
    child_pending_ = true;
    sheet_dis();
  }
}

void HRB010::pf12_click() {
  if (!caption_is(12, "終了")) return;
  if (message_box(sj("終了しますか？"), sj("単行仕訳の終了確認"), form::box::YesNo | form::box::IconQuestion) ==
      form::box::IdYes)
    close_myself();
}

// ---- buttons

void HRB010::can_kotei_click() {
  for (int item = 1; item <= 8; ++item) {
    set_kotei_on(item, 0);
    set_kotei_saved(item, 0);
  }
  set_kotei();
}

void HRB010::switch_kakunin_click() {
  if (kakunin_sw_ == 0) {
    kakunin_sw_ = 1;
    set_caption_text("KAKUNIN-MODE", sj("する"));
  } else {
    kakunin_sw_ = 0;
    set_caption_text("KAKUNIN-MODE", sj("しない"));
  }
  focus_back();
}

void HRB010::b_daterange_click() {
  journal::offer_range(range_);
  open_child(Child::DateRange, "HRB010.DLL", "HRB010-DTHANI");
}

// B-ZEIMODE cycles the tax entry mode 1 -> 2 -> 0 -> 1; tax-inclusive bookkeeping has no
// tax-exclusive entry.
void HRB010::b_zeimode_click() {
  zeimode_ = zeimode_ == 1 ? 2 : zeimode_ == 2 ? 0 : 1;
  if (jm_.get(DJM::JM_KEIRIKB) == 2 && zeimode_ == 2) zeimode_ = 0;
  line_zeimode_ = zeimode_ % 10;
  display_zeimode();
  focus_back();
}

void HRB010::b_fusenmemo_click() {
  auto& pin = shared::record<PINNOTE_INTERFACE>();
  pin.set(PINNOTE_INTERFACE::PIN_STATE, static_cast<std::int16_t>(check("CK-FUSEN").checked() ? 1 : 0));
  pin.set(PINNOTE_INTERFACE::PIN_MEMO, line_memo_);
  open_child(Child::PinNote, "PINNOTE.DLL", "PINNOTE");
  focus_back();
}

// ---- timers

// While the ledger opened with PF9 is open: request 01 (back to the entry) and 03 (a slip chosen
// in the ledger, loaded here or handed over to its slip entry).
void HRB010::ctrl_timer_timer() {
  form::Control& t = timer("CTRL-TIMER");
  t.set_active(false);
  auto& rb = shared::record<RB070_INTERFACE>();
  const auto req = rb.get(RB070_INTERFACE::IF_REQ).to_int();
  if (req == 1) {
    button("PF9").set_font_weight(700);
    rb.set(RB070_INTERFACE::IF_REQ, 0);
    focus_back();
  } else if (req == 3) {
    button("PF9").set_font_weight(700);
    rb.set(RB070_INTERFACE::IF_REQ, 0);
    if (input_mode_ == mode_new_) {
      message_box(sj("新規入力中は呼び出せません。"));
      focus_back();
    } else {
      set_num("I-SWNO", rb.get(RB070_INTERFACE::IF_SWNO).to_int());
      check_dntype();
      if (journal::is_slip_entry(dntype_)) {
        hand_over(dntype_, static_cast<int>(num("I-SWNO") % 100000), true);
        return;
      }
      display_data();
      request(5);
    }
  }
  t.set_active(true);
}

void HRB010::forcesf_timer_timer() {
  timer("FORCESF-TIMER").set_active(false);
  focus_back();
}

// ---- the description lists

void HRB010::clear_gdtbl() {
  const std::string blanks(form::kCellWidth, ' ');
  for (const char* g : {"GD-TBL1", "GD-TBL2"}) {
    form::Control& c = grid(g);
    for (int r = 1; r <= c.rows(); ++r) {
      c.set_cell(r, 1, blanks);
      c.set_cell(r, 2, blanks);
    }
  }
  grid_content_ = 0;
}

// DISP-KMTEKI: the 40 own descriptions of the debit account (numbers 401-440) and of the credit
// account (441-480).
void HRB010::disp_kmteki() {
  auto fill = [this](const char* g, int main, const char* sub_field, int base) {
    form::Control& c = grid(g);
    DTK::Rec k;
    k.initialize();
    k.set(DTK::TK_KMCD, Decimal(static_cast<long long>(main * 1000LL + code3(sub_field))));
    for (int n = 1; n <= 40; ++n) c.set_cell_value(n, 1, base + n);
    if (tk_.read(k) == "00")
      for (int n = 1; n <= 40; ++n) c.set_cell(n, 2, std::string(k.get(DTK::TK_NAME.at(n))) + std::string(36, ' '));
  };
  fill("GD-TBL1", debit_main_, "I-KAR2", 400);
  fill("GD-TBL2", credit_main_, "I-KAS2", 440);
  grid_content_ = 2;
}

// UPDATE-KMTEKI: both lists written back into the accounts' description records.  A side whose
// account has not been checked (main account 000) is no account and gets no record.
void HRB010::update_kmteki() {
  auto store = [this](const char* g, int main, const char* sub_field) {
    if (main == 0) return;
    form::Control& c = grid(g);
    DTK::Rec k;
    k.initialize();
    k.set(DTK::TK_KMCD, Decimal(static_cast<long long>(main * 1000LL + code3(sub_field))));
    DTK::Rec old = k;
    const bool exists = tk_.read(old) == "00";
    for (int n = 1; n <= 40; ++n) k.set(DTK::TK_NAME.at(n), text::fit(c.cell(n, 2), 20));
    if (exists) tk_.rewrite(k);
    else tk_.write(k);
  };
  store("GD-TBL1", debit_main_, "I-KAR2");
  store("GD-TBL2", credit_main_, "I-KAS2");
}

void HRB010::gd_tbl_edit(int code) {
  if (grid_content_ != 2) {
    focus_back();
    return;
  }
  cur_field_ = code;
  disp_func();
  if (grid_content_ == 2) disp_kmteki();
}

// SET-TEKI: DESC-WORK added after the last character of the description (within its 40 bytes).
void HRB010::set_teki() {
  std::string w = journal::blank_fullwidth_spaces(text::fit(control("I-TEKI").text(80), 80));
  int n = 39;
  while (n > 0 && w[static_cast<std::size_t>(n - 1)] == ' ') --n;
  ++n;
  if (n >= 40) return;
  w.replace(static_cast<std::size_t>(n - 1), 40, text::fit(desc_work_, 40));
  tq::ktrim(w, 40);
  control("I-TEKI").set_text(w + std::string(176, ' '));
}

// SET-RRTEKI: the description of a visible row of the history table.
void HRB010::set_rrteki(int row) {
  desc_work_ = text::fit(grid("GD-HTBL").cell(row, 8), 40);
  set_teki();
  focus_back();
}

}  // namespace hrb
