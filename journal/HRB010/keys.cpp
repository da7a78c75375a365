// The function keys (a table of {key, caption, action} for each position of the focus, drawn and
// acted on through form::KeyTable), the buttons, the input modes, the timers and the two description lists.
#include <array>

#include "common/help_key.h"
#include "common/failure_text.h"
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

}  // namespace

// ---- function keys: the tables of each position, drawn and acted on by keys_

void HRB010::disp_func() {
  using Row = form::KeyRow<HRB010>;
  static constexpr Row kAlways[] = {{1, "説明", [](HRB010& s) { s.help_key(); }},
                                    {12, "終了", [](HRB010& s) { s.end_key(); }, form::KeyDoes::Close}};
  // The slip number: the other input modes, the searches and the screens beside the entry.
  static constexpr Row kSlipNumber[] = {{5, "仕訳検索", [](HRB010& s) { s.journal_search_key(); }},
                                        {8, "振替伝票", [](HRB010& s) { s.hand_over(journal::kTransferSlip, 0, false); }},
                                        {9, "元帳", [](HRB010& s) { s.ledger_key(); }},
                                        {10, "試算表", [](HRB010& s) { s.trial_balance_key(); }}};
  static constexpr Row kSlipNumberChanging[] = {{2, "作成", [](HRB010& s) { s.combo("IMODE").select(s.mode_new_); }},
                                                {4, "削除", [](HRB010& s) { s.combo("IMODE").select(s.mode_delete_); }}};
  static constexpr Row kSlipNumberDeleting[] = {{2, "作成", [](HRB010& s) { s.combo("IMODE").select(s.mode_new_); }},
                                                {3, "修正", [](HRB010& s) { s.combo("IMODE").select(s.mode_change_); }}};
  static constexpr Row kNewDate[] = {{2, "辞書呼出", [](HRB010& s) { s.open_child(Child::JrDict, "JRDICT.DLL", "JRDICT"); }},
                                     {3, "修正", [](HRB010& s) { s.combo("IMODE").select(s.mode_change_); }},
                                     {4, "削除", [](HRB010& s) { s.combo("IMODE").select(s.mode_delete_); }},
                                     {5, "固定", [](HRB010& s) { s.preset_key(); }},
                                     {6, "現金入金", [](HRB010& s) { s.cash_preset(true); }},
                                     {7, "現金出金", [](HRB010& s) { s.cash_preset(false); }},
                                     {8, "振替伝票", [](HRB010& s) { s.hand_over(journal::kTransferSlip, 0, false); }},
                                     {9, "元帳", [](HRB010& s) { s.ledger_key(); }},
                                     {10, "試算表", [](HRB010& s) { s.trial_balance_key(); }}};
  static constexpr Row kMainAccount[] = {{5, "科目検索", [](HRB010& s) { s.main_pick_key(); }}};
  static constexpr Row kSubAccount[] = {{5, "補助検索", [](HRB010& s) { s.sub_pick_key(); }}};
  // The descriptions of the four visible history rows.
  static constexpr Row kHistoryLines[] = {{2, "１行目", [](HRB010& s) { s.set_rrteki(1); }},
                                          {3, "２行目", [](HRB010& s) { s.set_rrteki(2); }},
                                          {4, "３行目", [](HRB010& s) { s.set_rrteki(3); }},
                                          {5, "４行目", [](HRB010& s) { s.set_rrteki(4); }}};
  static constexpr Row kDescriptionNumber[] = {{6, "摘要検索", [](HRB010& s) { s.memo_pick_key(); }}};
  static constexpr Row kDescriptionLists[] = {{9, "科摘変更", [](HRB010& s) { s.request(Pos::Tbl1); }}};
  static constexpr Row kDescription[] = {{8, "項目消去", [](HRB010& s) { if (s.cur_field_ == Pos::Teki) s.blank("I-TEKI"); }}};
  // A tax amount: the class's rate and the walk of its kinds; for a taxed class the tax basis,
  // whose caption names the basis in force.
  static constexpr Row kTaxedInclusive[] = {{2, "税率", [](HRB010& s) { s.open_child(Child::TaxPick, "TAXPICK.DLL", "TAXPICK"); }},
                                            {3, "課税", [](HRB010& s) { s.tax_kind_key(7); }},
                                            {4, "税込", [](HRB010& s) { s.tax_basis_key(false); }}};
  static constexpr Row kTaxedExclusive[] = {{2, "税率", [](HRB010& s) { s.open_child(Child::TaxPick, "TAXPICK.DLL", "TAXPICK"); }},
                                            {3, "課税", [](HRB010& s) { s.tax_kind_key(7); }},
                                            {4, "税抜", [](HRB010& s) { s.tax_basis_key(true); }}};
  static constexpr Row kExempt[] = {{3, "免税", [](HRB010& s) { s.tax_kind_key(8); }}};
  static constexpr Row kNonTaxable[] = {{3, "非課税", [](HRB010& s) { s.tax_kind_key(9); }}};
  static constexpr Row kOutOfScope[] = {{3, "不課税", [](HRB010& s) { s.tax_kind_key(2); }}};
  // The description lists.
  static constexpr Row kDebitList[] = {{8, "貸方移動", [](HRB010& s) { s.request(Pos::Tbl2); }},
                                       {9, "変更終了", [](HRB010& s) { s.request(Pos::Tkno); }}};
  static constexpr Row kCreditList[] = {{8, "借方移動", [](HRB010& s) { s.request(Pos::Tbl1); }},
                                        {9, "変更終了", [](HRB010& s) { s.request(Pos::Tkno); }}};
  using Rows = form::KeyTable<HRB010>::Rows;
  const Rows none;
  switch (cur_field_) {
    case Pos::Swno: {
      const Rows mode = input_mode_ == mode_change_   ? Rows(kSlipNumberChanging)
                        : input_mode_ == mode_delete_ ? Rows(kSlipNumberDeleting)
                                                      : none;
      keys_.draw(*this, {kAlways, mode, kSlipNumber});
      break;
    }
    case Pos::Date: keys_.draw(*this, {kAlways, input_mode_ == mode_new_ ? Rows(kNewDate) : none}); break;
    case Pos::Kar1:
    case Pos::Kas1: keys_.draw(*this, {kAlways, kMainAccount}); break;
    case Pos::Kar2:
    case Pos::Kas2: keys_.draw(*this, {kAlways, kSubAccount}); break;
    case Pos::Tkno:
      keys_.draw(*this, {kAlways, kHistoryLines, kDescriptionNumber, ledger_open_ != 1 ? Rows(kDescriptionLists) : none});
      break;
    case Pos::Teki: keys_.draw(*this, {kAlways, kHistoryLines, kDescription}); break;
    case Pos::KingkZr:
    case Pos::KingkZs: {
      const bool debit = cur_field_ == Pos::KingkZr;
      zeikbn_side_ = debit ? 1 : 2;
      const int kind = journal::kind_digit(side(debit).zkbn);
      const Rows taxed = line_zeimode_ == 1 ? Rows(kTaxedInclusive) : Rows(kTaxedExclusive);
      const Rows kinds = kind == 1 || kind == 2 ? taxed : kind == 7 ? Rows(kExempt) : kind == 8 ? Rows(kNonTaxable) : Rows(kOutOfScope);
      keys_.draw(*this, {kAlways, kinds});
      break;
    }
    case Pos::Tbl1: keys_.draw(*this, {kAlways, kDebitList}); break;
    case Pos::Tbl2: keys_.draw(*this, {kAlways, kCreditList}); break;
    default: keys_.draw(*this, {kAlways}); break;
  }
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
    request(Pos::Swno);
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
    request(Pos::Swno);
    for (int item = 1; item <= 8; ++item) set_kotei_on(item, 0);
    set_kotei();
  }
}

// ---- opening children

// Every child opened from a key or a button: the screen disabled while it is open (a failed open
// enables it again).  The ledger runs beside the screen and leaves it enabled.
int HRB010::open_child(Child child, std::string_view library, std::string_view screen_name, bool beside) {
  if (!beside) sheet_dis();
  const int r = open_screen(library, screen_name);
  if (r >= 0) {
    child_ = child;
    if (!beside) child_pending_ = true;
  } else if (!beside) {
    sheet_ena();
  }
  return r;
}

// ---- the actions of the keys

void HRB010::help_key() {
  common::help_key(row_of(cur_field_).help);
  focus_back();
}

// The kind keys walk the side's class 課税 -> 免税 -> 非課税 -> 不課税 -> 課税: the class derived
// afresh from the account, its rate digit kept, its kind digit the next kind, no business class.
void HRB010::tax_kind_key(int kind) {
  if (cur_field_ != Pos::KingkZr && cur_field_ != Pos::KingkZs) return;
  const bool debit = cur_field_ == Pos::KingkZr;
  Side& sd = side(debit);
  const int rate = journal::rate_digit(sd.zkbn);
  sd.cls.forget();
  if (debit) set_zeikbn_r();
  else set_zeikbn_s();
  const int candidate = rate * 1000 + journal::transaction_digit(sd.zkbn) * 100 + kind * 10;
  display_zeikb(debit, candidate);
}

// The key names the tax basis in force; a press switches to the other one.  Tax-exclusive entry
// is not offered under tax-inclusive bookkeeping.
void HRB010::tax_basis_key(bool to_inclusive) {
  if (cur_field_ != Pos::KingkZr && cur_field_ != Pos::KingkZs) return;
  if (!to_inclusive && jm_.get(DJM::JM_KEIRIKB) != 1) return;
  line_zeimode_ = to_inclusive ? 1 : 2;
  calc_zeikin_r();
  calc_zeikin_s();
}

void HRB010::preset_key() {
  auto& k = shared::record<KO>();
  const Line& v = last_new_line_;
  k.set(KO::KOTEI_DATE, v.date);
  k.set(KO::KOTEI_KAR1, v.kar1);
  k.set(KO::KOTEI_KAR2, v.kar2);
  k.set(KO::KOTEI_KINGK, v.amount);
  k.set(KO::KOTEI_KAS1, v.kas1);
  k.set(KO::KOTEI_KAS2, v.kas2);
  k.set(KO::KOTEI_TKNO, v.tkno);
  k.set(KO::KOTEI_TEKI, v.teki);
  journal::offer_range(range_);
  open_child(Child::Kotei, "HRB010.DLL", "HRB010-NKOTEI");
}

void HRB010::main_pick_key() {
  shared::record<KAMOKUHYOUJI_COMMON_AREA>().set(KAMOKUHYOUJI_COMMON_AREA::KH_SYUKM,
                                                 code3(side(cur_field_ == Pos::Kar1).f->main));
  open_child(Child::MainPick, "MAINPICK.DLL", "MAINPICK");
}

void HRB010::sub_pick_key() {
  auto& a = shared::record<KAMOKUHYOUJI_COMMON_AREA>();
  const Side& sd = side(cur_field_ == Pos::Kar2);
  a.set(KAMOKUHYOUJI_COMMON_AREA::KH_SYUKM, code3(sd.f->main));
  a.set(KAMOKUHYOUJI_COMMON_AREA::KH_HOJYO, code3(sd.f->sub));
  open_child(Child::SubPick, "SUBPICK.DLL", "SUBPICK");
}

void HRB010::journal_search_key() {
  open_child(Child::JrFind, "JRFIND.DLL", "JRFIND");
  focus_back();
}

void HRB010::memo_pick_key() {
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
}

// The ledger opens beside the entry; pressed while it is open, it is asked to come to the front.
void HRB010::ledger_key() {
  button("PF9").set_font_weight(400);
  auto& rb = shared::record<RB070_INTERFACE>();
  if (ledger_open_ == 1) {
    // A request of the ledger not acted on yet is not written over: ours waits for the tick.
    if (rb.get(RB070_INTERFACE::IF_REQ).is_zero()) rb.set(RB070_INTERFACE::IF_REQ, 2);
    else ledger_request_ = true;
    return;
  }
  timer("CTRL-TIMER").set_active(true);
  ledger_open_ = 1;
  rb.set(RB070_INTERFACE::IF_CALL_KB, 1);
  const int id = open_child(Child::Ledger, "HRB070.DLL", "HRB070", true);
  if (id >= 0) {
    ledger_id_ = id;
  } else {
    // No ledger to watch: the key stays usable for a later open.
    timer("CTRL-TIMER").set_active(false);
    ledger_open_ = 0;
    rb.set(RB070_INTERFACE::IF_CALL_KB, 0);
  }
}

void HRB010::trial_balance_key() { open_child(Child::Trial, "HRB080.DLL", "HRB080"); }

// A close key's question: over a line typed and not posted its default is No (the run time's
// rule), so that Enter on it keeps the line.
void HRB010::end_key() {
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
  const auto req = rb.get_int(RB070_INTERFACE::IF_REQ);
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
      set_num("I-SWNO", rb.get_int(RB070_INTERFACE::IF_SWNO));
      if (!check_dntype()) {
        request(Pos::Swno);
        return;
      }
      if (journal::is_slip_entry(dntype_)) {
        hand_over(dntype_, static_cast<int>(num("I-SWNO") % 100000), true);
        return;
      }
      display_data();
      request(Pos::Swno);
    }
  }
  // F9's request to the ledger, kept while the ledger's own was in IF-REQ, goes in now.
  if (ledger_request_ && rb.get(RB070_INTERFACE::IF_REQ).is_zero()) {
    rb.set(RB070_INTERFACE::IF_REQ, 2);
    ledger_request_ = false;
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
// account (441-480).  A record that cannot be read is told, and its list, shown empty, is never
// stored over it (update_kmteki).
void HRB010::disp_kmteki() {
  auto fill = [this](Side& sd, int base) {
    form::Control& c = grid(sd.f->list);
    DTK::Rec k;
    k.initialize();
    k.set(DTK::TK_KMCD, sd.main * 1000LL + code3(sd.f->sub));
    for (int n = 1; n <= 40; ++n) c.set_cell_value(n, 1, base + n);
    const files::Got<DTK::Rec> d = tk_.get(k);
    sd.descriptions_unread = d.failed();
    if (sd.descriptions_unread) tell_once(journal::read_failure_text(common::label_of("DTK "), d.status()));
    if (d)
      for (int n = 1; n <= 40; ++n) c.set_cell(n, 2, std::string(d->get(DTK::TK_NAME.at(n))) + std::string(36, ' '));
  };
  fill(debit_, 400);
  fill(credit_, 440);
  grid_content_ = 2;
}

// UPDATE-KMTEKI: both lists written back into the accounts' description records.  A side whose
// account has not been checked (main account 000) is no account and gets no record.
void HRB010::update_kmteki() {
  auto store = [this](const Side& sd) {
    if (sd.main == 0 || sd.descriptions_unread) return;
    const form::CellBinding names = own_descriptions_of(*sd.f);
    DTK::Rec k;
    k.initialize();
    k.set(DTK::TK_KMCD, sd.main * 1000LL + code3(sd.f->sub));
    // Whether the record is there: one that cannot be read is told, and nothing written.
    const files::Got<DTK::Rec> old = tk_.get(k);
    if (old.failed()) {
      tell_once(journal::read_failure_text(common::label_of("DTK "), old.status()));
      return;
    }
    const bool exists = old.read();
    form::take_cells(*this, std::span(&names, 1), k.data(), form::Rows{1, 40});
    // A list that cannot be stored stays on the screen; its next Return stores it again.
    files::ignore(exists ? tk_.rewrite(k) : tk_.write(k), "the list stays shown and is stored again at its next Return");
  };
  store(debit_);
  store(credit_);
}

void HRB010::gd_tbl_edit(Pos p) {
  if (grid_content_ != 2) {
    focus_back();
    return;
  }
  cur_field_ = p;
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
