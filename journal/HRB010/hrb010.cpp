// The single-line entry screen: its form, its bindings, the screen events and the company stamp.
#include "hrb010.h"

#include <cstring>

#include "common/calendar.h"
#include "common/records/cmk.h"
#include "common/records/dfs.h"
#include "common/records/dtk.h"
#include "common/records/dtm.h"
#include "common/records/scms.h"
#include "common/records/shared_records.h"
#include "common/records/sls.h"
#include "common/records/szr.h"
#include "common/screen_fit.h"
#include "hrb010_controls.h"
#include "journal/common/date_completion.h"
#include "journal/common/entry_dates.h"
#include "journal/common/entry_files.h"
#include "kotei.h"
#include "runtime/form/runtime.h"
#include "runtime/shared/shared.h"
#include "runtime/text/text.h"

namespace hrb {

namespace {

using KO = HRB010_KOTEI_EXTERNAL_WORK;
using OT = HRB010_OTHER_EXTERNAL_WORK;

}  // namespace

form::FormDef HRB010::layout() { return form::FormDef(hrb010::kControls); }

HRB010::HRB010(form::Runtime& rt)
    : Program(rt, layout()),
      cmk_(CMK::kSize),
      cms_(SCMS::decl()),
      jm_file_(DJM::decl()),
      km_file_(DKM::decl()),
      mt_(DMT::decl()),
      fs_(DFS::decl()),
      tm_(DTM::decl("DTM")),
      tk_(DTK::decl("DTK")),
      zr_(SZR::decl("SZR")) {
  jm_.initialize();
  km_.initialize();
  on("HRB010-START", [] {});
  on("HRB010-OPENED", &HRB010::hrb010_opened);
  on("HRB010-CLOSE", &HRB010::hrb010_close);
  on("HRB010-CLOSECHILD", &HRB010::hrb010_closechild);

  on("I-SWNO-RETURN", [this] { returning(&HRB010::i_swno_return); });
  on("I-DATE-RETURN", &HRB010::i_date_return);
  // A date typed short takes what it lacks from the last line's and is checked as its Enter
  // checks it, however its typing ends (a deleted slip's fields take no typing).
  completes_date("I-DATE", [this](const form::DateTyped& t) {
    if (input_mode_ == mode_delete_) return form::DateMade::as(journal::complete_date(t.figure, t.parts, last_line_.date));
    return journal::made_entry_date(t, last_line_.date, date_rule_, range_);
  });
  on("I-KAR1-RETURN", [this] { returning(&HRB010::i_kar1_return); });
  on("I-KAR2-RETURN", [this] { returning(&HRB010::i_kar2_return); });
  on("I-KINGK-RETURN", [this] { returning(&HRB010::i_kingk_return); });
  on("I-KAS1-RETURN", [this] { returning(&HRB010::i_kas1_return); });
  on("I-KAS2-RETURN", [this] { returning(&HRB010::i_kas2_return); });
  on("I-TKNO-RETURN", [this] { returning(&HRB010::i_tkno_return); });
  on("I-TEKI-RETURN", [this] { returning(&HRB010::i_teki_return); });
  on("I-KINGKZR-RETURN", [this] { returning(&HRB010::i_kingkzr_return); });
  on("I-KINGKZS-RETURN", [this] { returning(&HRB010::i_kingkzs_return); });

  on("I-SWNO-EDIT", [this] { field_edit(Pos::Swno); });
  on("I-DATE-EDIT", [this] { field_edit(Pos::Date); });
  on("I-KAR1-EDIT", [this] { field_edit(Pos::Kar1); });
  on("I-KAR2-EDIT", [this] { sub_account_edit(true); });
  on("I-KINGK-EDIT", [this] { field_edit(Pos::Kingk); });
  on("I-KAS1-EDIT", [this] { field_edit(Pos::Kas1); });
  on("I-KAS2-EDIT", [this] { sub_account_edit(false); });
  on("I-TKNO-EDIT", &HRB010::i_tkno_edit);
  on("I-TEKI-EDIT", [this] { field_edit(Pos::Teki); });
  on("I-KINGKZR-EDIT", &HRB010::i_kingkzr_edit);
  on("I-KINGKZS-EDIT", &HRB010::i_kingkzs_edit);
  on("I-DUMMY-EDIT", &HRB010::i_dummy_edit);
  on("I-KAKUNIN-EDIT", &HRB010::kakunin);
  on("B-KAKUNIN-CLICK", &HRB010::kakunin);

  // A key does what its row in the key table drawn last says; the keys of the tax amounts and of
  // the history descriptions (PF2-PF4) are drawn again after a press.
  for (int n = 1; n <= 12; ++n)
    on(form::KeyTable<HRB010>::name(n) + "-CLICK", [this, n] {
      keys_.press(*this, n);
      if (n >= 2 && n <= 4) disp_func();
    });

  on("CAN-KOTEI-CLICK", &HRB010::can_kotei_click);
  on("SWITCH-KAKUNIN-CLICK", &HRB010::switch_kakunin_click);
  on("B-DATERANGE-CLICK", &HRB010::b_daterange_click);
  on("B-ZEIMODE-CLICK", &HRB010::b_zeimode_click);
  on("B-FUSENMEMO-CLICK", &HRB010::b_fusenmemo_click);
  on("CK-FUSEN-CLICK", [this] { focus_back(); });
  for (const char* b : {"DATE-BTN", "KAR1-BTN", "KAR2-BTN", "KINGK-BTN", "KAS1-BTN", "KAS2-BTN", "TKNO-BTN", "TEKI-BTN"})
    on(std::string(b) + "-CLICK", [this] { focus_back(); });
  on("IMODE-SELCHANGE", &HRB010::imode_selchange);

  on("GD-TBL1-EDIT", [this] { gd_tbl_edit(Pos::Tbl1); });
  on("GD-TBL2-EDIT", [this] { gd_tbl_edit(Pos::Tbl2); });
  on("GD-TBL1-RETURN", [this] { if (grid_content_ == 2) update_kmteki(); });
  on("GD-TBL2-RETURN", [this] { if (grid_content_ == 2) update_kmteki(); });
  on("GD-HTBL-CLICK", &HRB010::gd_htbl_click);
  on("GD-H-SCR-CHANGE", &HRB010::redraw_gd_htbl);
  on("GD-H-SCR-ENDSCROLL", &HRB010::gd_h_scr_endscroll);

  on("CTRL-TIMER-TIMER", &HRB010::ctrl_timer_timer);
  on("FORCESF-TIMER-TIMER", &HRB010::forcesf_timer_timer);

  // The line goes into its postings; the lists of an account's own descriptions into its record.
  const form::Binding line[] = {kSlipNo, kDate, kAmount, kDescription, tax_amount_of(kDebitFields),
                                tax_amount_of(kCreditFields)};
  stores_into(line);
  const form::CellBinding lists[] = {own_descriptions_of(kDebitFields), own_descriptions_of(kCreditFields)};
  cell_stores_into(lists);
  disp_func();   // the keys as the screen is built; drawn again for each field entered
}

HRB010::~HRB010() = default;

// ---- values of the controls

std::int64_t HRB010::num(std::string_view name) const { return control(name).value().to_int(); }
int HRB010::code3(std::string_view name) const {
  std::int64_t v = num(name);
  return static_cast<int>((v < 0 ? -v : v) % 1000);
}
std::int64_t HRB010::date8(std::string_view name) const {
  std::int64_t v = num(name);
  return calendar::date_digits(v < 0 ? -v : v);
}
void HRB010::set_num(std::string_view name, std::int64_t v) { control(name).set_value(Decimal(static_cast<long long>(v))); }
void HRB010::blank(std::string_view name) {
  form::Control& c = control(name);
  if (c.kind() == form::ControlKind::Field) c.clear();
  else c.set_text(std::string(form::kTextWidth, ' '));
}
void HRB010::set_caption_text(std::string_view name, std::string_view cp932) {
  control(name).set_text(text::fit(cp932, form::kTextWidth));
}

bool HRB010::read_external(DKM::Rec& r, int external, int sub) {
  r.initialize();
  r.set(DKM::KM_GBCD, external);
  r.set(DKM::KM_HJCD, sub);
  return account_read(r, km_file_.get(r, 1));
}

bool HRB010::read_account(DKM::Rec& r, std::int64_t main, std::int64_t sub) {
  r.initialize();
  r.set(DKM::KM_SYCD, main);
  r.set(DKM::KM_HJCD, sub);
  return account_read(r, km_file_.get(r));
}

// An account that is not there is an unknown code; one that is there but cannot be read (a
// record of the wrong length, a damaged page) is told with its status, never taken for unknown.
bool HRB010::account_read(DKM::Rec& r, const files::Got<DKM::Rec>& got) {
  const files::FileStatus st = got.status();
  account_status_ = st;
  if (got) {
    r = *got;
    return true;
  }
  r.initialize();
  if (const std::string failure = journal::account_read_failure(st); !failure.empty()) tell_once(failure);
  return false;
}

// The cash account (internal 100) by its external code and sub-account switch, read once: 100
// without sub-accounts when the company has no such account.  False when the read failed (told):
// nothing is taken from it, and the next call reads it again.
bool HRB010::cash_account(CashAccount& out) {
  if (!cash_) {
    DKM::Rec a;
    if (read_account(a, 100, 0))
      cash_ = CashAccount{static_cast<int>(a.get_int(DKM::KM_GBCD)), static_cast<int>(a.get_int(DKM::KM_HJKB))};
    else if (!journal::read_failed(account_status_))
      cash_ = CashAccount{};
    else
      return false;
  }
  out = *cash_;
  return true;
}

int HRB010::partner_account() const {
  switch (jm_.get_int(DJM::JM_BUSINESS_TYPE)) {
    case 3: return 734;
    case 4: return 743;
    default: return 737;
  }
}

// ---- OPENED

bool HRB010::open_files() {
  // A file another program holds is told, and the screen stays while the user tries again; a
  // file that cannot be opened for another reason (a read-only data folder) is told before the
  // screen closes.
  const common::OpenBoxes boxes = common::open_boxes(*this);
  return journal::EntryFiles{cmk_, cms_, jm_file_, km_file_, mt_, fs_, tm_, tk_, zr_, stamps_}.open(ids_, boxes.retry, boxes.tell);
}

void HRB010::close_files() { journal::EntryFiles{cmk_, cms_, jm_file_, km_file_, mt_, fs_, tm_, tk_, zr_, stamps_}.close(); }

void HRB010::hrb010_opened() {
  // The ledger-call settings file is opened and closed again; nothing in it is used.
  {
    files::LineFile ini(128);
    if (ini.open("RB070.INI", files::OpenMode::Input) == files::status::kOk)
      files::ignore(ini.close(), "opened for input: nothing to commit");
  }
  common::change_reso(*this);
  cur_field_ = Pos::Unset;

  static const char* const colour_fields[10] = {"I-DATE",    "I-KAR1", "I-KAR2", "I-KINGK", "I-KINGKZR",
                                                "I-KINGKZS", "I-KAS1", "I-KAS2", "I-TKNO",  "I-TEKI"};
  for (int i = 0; i < 10; ++i) field_backcolors_[i] = control(colour_fields[i]).back_color();
  auto& other = shared::record<OT>();
  static const int preset_colour[8] = {0, 1, 2, 3, 6, 7, 8, 9};
  for (int i = 1; i <= 8; ++i) {
    char four[4];
    field_backcolors_[preset_colour[i - 1]].put(four);
    other.set(OT::OTHER_BACKCOLOR.at(i), std::string_view(four, 4));
  }
  auto& kotei = shared::record<KO>();
  for (int i = 1; i <= 8; ++i) {
    kotei.set(KO::KOTEI_ON.at(i), 0);
    kotei.set(KO::KOTEI_SAVED.at(i), 0);
  }

  if (!open_files()) {
    close_myself();
    return;
  }

  if (!common::read_master_at_opening(*this, jm_file_, ids_, jm_)) {
    close_myself();
    return;
  }
  date_rule_ = journal::date_rule(jm_);
  tax_simple_entry_ = static_cast<int>(jm_.get_int(DJM::JM_KAINYUKB));
  range_ = {jm_.get_int(DJM::JM_KYMD), jm_.get_int(DJM::JM_SYMD.at(20))};
  set_num("I-DATE-S", range_.start);
  set_num("I-DATE-E", range_.end);
  journal::publish_periods(jm_);
  control("GD-JMCD").set_value(jm_.get(DJM::JM_JCOD));
  set_caption_text("GD-JMNAM", jm_.get(DJM::JM_NAME));
  control("GD-KIST").set_value(jm_.get(DJM::JM_KYMD));
  control("GD-KIED").set_value(jm_.get(DJM::JM_SYMD.at(13)));

  form::Control& imode = combo("IMODE");
  imode.clear_items();
  mode_new_ = imode.add_item(text::fit(sj("作成"), 64));
  mode_change_ = imode.add_item(text::fit(sj("修正"), 64));
  mode_delete_ = imode.add_item(text::fit(sj("削除"), 64));
  imode.select(mode_new_);          // its SELCHANGE puts the screen into the new-entry mode
  disp_imode();

  zeimode_ = jm_.get(DJM::JM_KZKB).is_zero() ? 0 : static_cast<int>(jm_.get_int(DJM::JM_SNKB));
  line_zeimode_ = zeimode_ % 10;
  if (zeimode_ == 0)
    for (const char* n : {"I-KAR1ZR", "I-KINGKZR", "I-KAS1ZR", "I-KAR1ZS", "I-KINGKZS", "I-KAS1ZS"}) blank(n);
  if (jm_.get(DJM::JM_SNKB).is_zero()) {
    button("B-ZEIMODE").set_enabled(false);
    button("B-ZEIMODE").set_visible(false);
  } else {
    display_zeimode();
  }

  cash_.reset();
  sales_tax_code_.reset();
  purchase_tax_code_.reset();

  // A journal or an account master that cannot be read here is told and the screen closes,
  // rather than sit open on a blank slip number or on recent entries whose accounts show as 000.
  if ((!set_swno(NumberAt::Opening) && next_slip_ == 0) || !disp_htbl()) {
    close_myself();
    return;
  }
  opened_whole_ = true;
  request(Pos::Date);

  auto& dict = shared::record<JRDICT_COMMON_AREA>();
  auto& handed = shared::record<HRB010_COMMON_EXTERNAL_WORK>();
  if (dict.get(JRDICT_COMMON_AREA::SWJ_RESULT) == 1) {
    tenkai_swj();
  } else if (!handed.get(HRB010_COMMON_EXTERNAL_WORK::VALUE).is_zero()) {
    const Decimal slip = handed.get(HRB010_COMMON_EXTERNAL_WORK::VALUE);
    imode.select(mode_change_);
    control("I-SWNO").set_value(slip);
    handed.set(HRB010_COMMON_EXTERNAL_WORK::VALUE, 0);
    display_data();
  }
}

// ---- CLOSE

void HRB010::hrb010_close() {
  if (opened_whole_) stamps_.number();
  shared::record<HRB010_COMMON_EXTERNAL_WORK>().set(HRB010_COMMON_EXTERNAL_WORK::VALUE, 0);
  shared::record<SYSTEM_WORK_COMMON_EXT2_AREA>().set(SYSTEM_WORK_COMMON_EXT2_AREA::VALUE, 1);
  close_files();
}

// ---- CLOSECHILD

void HRB010::hrb010_closechild() {
  auto& rb = shared::record<RB070_INTERFACE>();
  // The ledger runs beside the screen while other children come and go: its close is told by
  // its screen having gone, whatever child was opened last.  A child that disabled the screen
  // and is still open keeps it disabled.
  bool ledger_gone = false;
  if (ledger_open_ == 1 && ledger_id_ != 0) {
    form::Screen* ledger = runtime().screen_by_id(ledger_id_);
    ledger_gone = !ledger || ledger->closing();
  }
  const Child child = ledger_gone ? Child::Ledger : child_;
  if (ledger_gone && child_pending_) {
    button("PF9").set_font_weight(400);
    timer("CTRL-TIMER").set_active(false);
    ledger_open_ = 0;
    ledger_id_ = 0;
    return;
  }
  sheet_ena();
  if (!ledger_gone) child_pending_ = false;
  switch (child) {
    case Child::Kotei: {
      auto& k = shared::record<KO>();
      Line v;
      v.date = k.get_int(KO::KOTEI_DATE);
      v.kar1 = static_cast<int>(k.get_int(KO::KOTEI_KAR1));
      v.kar2 = static_cast<int>(k.get_int(KO::KOTEI_KAR2));
      v.amount = k.get_int(KO::KOTEI_KINGK);
      v.kas1 = static_cast<int>(k.get_int(KO::KOTEI_KAS1));
      v.kas2 = static_cast<int>(k.get_int(KO::KOTEI_KAS2));
      v.tkno = static_cast<int>(k.get_int(KO::KOTEI_TKNO));
      v.teki = std::string(k.get(KO::KOTEI_TEKI));
      for (int item = 1; item <= 8; ++item)
        if (kotei_on(item) == 1) copy_to_line(item, last_new_line_, v);
      set_kotei();
      break;
    }
    case Child::MainPick: {
      const int main = static_cast<int>(shared::record<KAMOKUHYOUJI_COMMON_AREA>().get_int(KAMOKUHYOUJI_COMMON_AREA::KH_SYUKM));
      if (main == 0 || (cur_field_ != Pos::Kar1 && cur_field_ != Pos::Kas1)) break;
      const Side& sd = side(cur_field_ == Pos::Kar1);
      set_num(sd.f->main, main);
      if (!sd.debit) check_same_kamoku();
      main_account_check(sd.debit);
      if (check_result_ == 1) request(sd.f->sub_pos);
      break;
    }
    case Child::SubPick: {
      const int sub = static_cast<int>(shared::record<KAMOKUHYOUJI_COMMON_AREA>().get_int(KAMOKUHYOUJI_COMMON_AREA::KH_HOJYO));
      if (sub == 0 || (cur_field_ != Pos::Kar2 && cur_field_ != Pos::Kas2)) break;
      const Side& sd = side(cur_field_ == Pos::Kar2);
      set_num(sd.f->sub, sub);
      sub_account_check(sd.debit);
      if (check_result_ == 1) request(row_of(sd.f->sub_pos).next);
      break;
    }
    case Child::DateRange: {
      range_ = journal::offered_range();
      set_num("I-DATE-S", range_.start);
      set_num("I-DATE-E", range_.end);
      break;
    }
    case Child::PinNote: {
      auto& pin = shared::record<PINNOTE_INTERFACE>();
      check("CK-FUSEN").set_checked(pin.get(PINNOTE_INTERFACE::PIN_STATE) == 1);
      line_memo_ = std::string(pin.get(PINNOTE_INTERFACE::PIN_MEMO));
      break;
    }
    case Child::JrFind: {
      auto& f = shared::record<JRFIND_COMMON_AREA>();
      const int slip = static_cast<int>(f.get_int(JRFIND_COMMON_AREA::JRF_SWNO));
      if (slip == 0) break;
      const int kind = static_cast<int>(f.get_int(JRFIND_COMMON_AREA::JRF_DNTYPE));
      if (kind == 1) {
        set_num("I-SWNO", slip);
        sheet_dis();
        display_data();
        sheet_ena();
        request(Pos::Swno);
      } else if (journal::is_slip_entry(kind)) {
        hand_over(kind, slip, false);
        return;
      }
      break;
    }
    case Child::JrDict: {
      auto& d = shared::record<JRDICT_COMMON_AREA>();
      const auto result = d.get_int(JRDICT_COMMON_AREA::SWJ_RESULT);
      if (result == 1) {
        tenkai_swj();
      } else if (result == 2) {
        hand_over(journal::kTransferSlip, 0, false);
        return;
      }
      break;
    }
    case Child::TaxPick: {
      const auto v = shared::record<ZEIKBN_COMMON_AREA>().get_int(ZEIKBN_COMMON_AREA::VALUE);
      if (v >= 1 && v <= 4) {
        const int rate = static_cast<int>(v);
        for (const Side* sd : {&debit_, &credit_})
          if (sd->zkbn != 0 && zeikbn_side_ == (sd->debit ? 1 : 2)) display_zeikb(sd->debit, rate * 1000 + sd->zkbn % 1000);
        request(Pos::KingkZr);
        return;
      }
      break;
    }
    case Child::MemoPick: {
      desc_work_ = text::fit(shared::record<TEKIYOUHYOUJI_COMMON_AREA>().get(TEKIYOUHYOUJI_COMMON_AREA::TH_TEKI), 40);
      set_teki();
      break;
    }
    case Child::Ledger: {
      button("PF9").set_font_weight(400);
      timer("CTRL-TIMER").set_active(false);
      ledger_open_ = 0;
      ledger_id_ = 0;
      if (child_ == Child::Ledger) child_ = Child::None;
      break;
    }
    case Child::Trial:
    case Child::None: break;
  }
  if (rb.get(RB070_INTERFACE::IF_CALL_KB).is_zero()) ledger_open_ = 0;
  focus_back();
}

}  // namespace hrb
