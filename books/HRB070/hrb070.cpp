// The general ledger browse HRB070 (元帳): one account's ledger from a date, a page of ledger
// lines in a grid of two rows a line: a carry-forward line, the postings with counter account,
// tax classes, amounts, running balance and descriptions, and a month total wherever the period
// changes and after the last posting.  It pages and scrolls by line through the journal by key,
// steps from account to account in external-code order, and shows a day's postings 入金優先
// (ledger key 1) or 入力順 (ledger key 2).
//
// Opened from the menu it shows 8 lines a page.  Opened by the single-line entry's F9
// (IF-CALL-KB of RB070-INTERFACE 1) it is a compact window of 5 lines beside the entry: a click
// on a line sends its slip to the entry (request 03), 入力へ hands the input back (01), and the
// timer picks up the entry's requests (02) and its postings (IF-UPD-KB).
//
// No read position is kept between two actions: every page and line move positions the journal
// again from the key held in the line at the edge of the page, and the balance it carries.
#include <array>
#include <cstring>
#include <optional>
#include <string>

#include "books/HRB070/print_screens.h"
#include "books/HRB070/settings.h"
#include "books/common/report_files.h"
#include "common/calendar.h"
#include "common/file_ids.h"
#include "common/opening.h"
#include "common/records/djm.h"
#include "common/records/dkm.h"
#include "common/records/dmt.h"
#include "common/records/hrb070_work_common_area.h"
#include "common/records/kamokuhyouji_common_area.h"
#include "common/records/rb070_interface.h"
#include "common/unreadable.h"
#include "common/records/szr.h"
#include "common/screen_fit.h"
#include "journal/common/date_completion.h"
#include "journal/common/each_record.h"
#include "journal/common/entry_dates.h"
#include "journal/common/ledger.h"
#include "runtime/decimal/edit.h"
#include "runtime/files/keyed_file.h"
#include "runtime/form/key_table.h"
#include "runtime/form/module.h"
#include "runtime/form/program.h"
#include "runtime/form/runtime.h"
#include "runtime/shared/shared.h"
#include "runtime/text/text.h"

namespace hrb {

namespace {

using A = HRB070_WORK_COMMON_AREA;
using RB = RB070_INTERFACE;
using KH = KAMOKUHYOUJI_COMMON_AREA;
using files::OpenMode;
using files::Rel;
using journal::Balance;
using journal::LedgerRow;
using journal::LedgerWalker;

constexpr int kLines = 8;            // lines of the page buffer
constexpr int kCompactLines = 5;     // a page beside the single-line entry
constexpr int kGap = 14;             // design pixels between the grid and the keys

// The form, in the order of its control table.  Amounts and balances show every one of their 11
// digits and the sign.
constexpr const char* kAmount = "---,---,---,---";
constexpr form::Column kColumns[] = {
    form::column("No", 34, "ZZZZ9"), form::locked(form::column("月日", 34)),   form::column("ｺｰﾄﾞ", 26, "999"),
    form::column("相手科目", 70),    form::column("相手税区", 52), form::column("税区", 52),
    form::column("借方金額", 72, kAmount), form::column("貸方金額", 72, kAmount),
    form::column("残　高", 74, kAmount),   form::column("摘　　要", 84)};

constexpr form::Row kForm[] = {
    form::screen("HRB070", "元帳", {60, 20, 636, 484}).fit(form::FitClass::Class0).font("ＭＳ ゴシック", 9),
    form::label("LABEL3", {8, 10, 52, 18}, "指定科目"),
    form::label("LABEL4", {288, 10, 64, 18}, "年月日指定"),
    form::field("GI-KMCD1", {62, 8, 30, 20}, "999"),
    form::field("GI-KMCD2", {94, 8, 30, 20}, "999"),
    form::field("GI-YMD", {352, 8, 76, 20}, "9999/99/99").date(form::Date::completed()),   // a year and a month typed short
    form::grid("GD-I-TBL", {8, 54, 588, 361}, 2 * kLines, kColumns).col0_width(8).row_height(21).caption_height(21),
    form::fkey("PF1", form::Key::F1, {8, 429, 48, 24}, "説　明"),
    form::fkey("PF2", form::Key::F2, {58, 429, 48, 24}, "印刷"),
    form::fkey("PF3", form::Key::F3, {108, 429, 48, 24}, "科目一覧"),
    form::fkey("PF4", form::Key::F4, {158, 429, 48, 24}, "PF4").disabled(),
    form::fkey("PF5", form::Key::F5, {216, 429, 48, 24}, "前科目"),
    form::fkey("PF6", form::Key::F6, {266, 429, 48, 24}, "次科目"),
    form::fkey("PF7", form::Key::F7, {316, 429, 48, 24}, "▲"),
    form::fkey("PF8", form::Key::F8, {366, 429, 48, 24}, "▼"),
    form::fkey("PF9", form::Key::F9, {424, 429, 48, 24}, "△"),
    form::fkey("PF10", form::Key::F10, {474, 429, 48, 24}, "▽"),
    form::fkey("PF11", form::Key::F11, {524, 429, 48, 24}, "PF11").disabled(),
    form::fkey("PF12", form::Key::F12, {574, 429, 48, 24}, "終　了"),
    form::field("GD-JMCD", {8, 32, 48, 18}, "9(6)").display_only(),
    form::label("LABEL5", {370, 34, 56, 18}, "処理期間"),
    form::field("GD-KIST", {428, 32, 62, 18}, "99/99/99").display_only(),
    form::field("GD-KIEN", {510, 32, 62, 18}, "99/99/99").display_only(),
    form::label("LABEL6", {494, 34, 14, 18}, "～"),
    form::option("GI-CHK-INP", {446, 10, 66, 18}, "入力順", "JUN"),
    form::option("GI-CHK-TS", {514, 10, 80, 18}, "入金優先", "JUN"),
    form::timer("TIMER1", 2000).active(),
    form::label("SMPPINK", {0, 0, 10, 10}).hidden().back(form::Color::rgb(254, 224, 252)),
    form::button("ZENPAGE", {600, 56, 28, 40}, "▲"),
    form::button("ZENGYO", {600, 98, 28, 40}, "△"),
    form::button("JIPAGE", {600, 407, 28, 40}, "▼"),
    form::button("JIGYO", {600, 363, 28, 40}, "▽"),
    form::edit("GD-JMNAM", {58, 32, 250, 18}).max_bytes(40).disabled(),
    form::edit("GD-KMNAM", {128, 8, 130, 20}).max_bytes(20).disabled(),
    form::label("SMPWHITE", {0, 0, 10, 10}).hidden().back(form::Color::rgb(255, 255, 255)),
    form::label("SMPPALE", {0, 0, 10, 10}).hidden().back(form::Color::rgb(216, 253, 254)),
};

// One ledger line of the page (a posting, "B" carry-forward, "T" month total, "E" the month
// total after the account's last posting, "S" blank below the end).
struct Line {
  char kind = ' ';
  int period = 0;
  DMT::Rec key;              // the posting's key fields; on a total, those of the posting it follows
  std::int64_t gbcd = 0, tkmc = 0;
  std::string kmnm, kmnm2;   // counter-account names, or the caption of a carry-forward or total
  Decimal dr, cr;
  Balance bal;               // the balance after the line
  std::string tkn1, tkn2;
  int fsflg = 0;
  std::string zkbnnm1, zkbnnm2, tzkbnm1, tzkbnm2;
};

class HRB070 : public form::Program {
 public:
  explicit HRB070(form::Runtime& rt)
      : Program(rt, form::FormDef(kForm)),
        area_(shared::record<A>()),
        rb_(shared::record<RB>()),
        kh_(shared::record<KH>()),
        jm_file_(DJM::decl()),
        zr_(SZR::decl("SZR")),
        km_(DKM::decl()),
        mt_(DMT::decl()) {
    on("HRB070-START", [] {});
    on("HRB070-OPENED", &HRB070::hrb070_opened);
    on("HRB070-CLOSE", &HRB070::hrb070_close);
    on("HRB070-CLOSECHILD", &HRB070::hrb070_closechild);
    on("GI-KMCD1-RETURN", &HRB070::gi_kmcd1_return);
    on("GI-KMCD1-EDIT", [this] { pick_ = Pick::Main; });
    on("GI-KMCD2-RETURN", &HRB070::gi_kmcd2_return);
    on("GI-KMCD2-EDIT", [this] { pick_ = Pick::Sub; });
    on("GI-YMD-RETURN", &HRB070::gi_ymd_return);
    on("GI-YMD-EDIT", [] {});
    // The date typed short is completed into the company's fiscal years as its typing ends.
    completes_date("GI-YMD", [this](const form::DateTyped& t) {
      return journal::made_century_date(year_and_month(t), journal::fiscal_dates(jm_), journal::date_rule(jm_));
    });
    for (int n = 1; n <= 12; ++n) on("PF" + std::to_string(n) + "-CLICK", [this, n] { (void)keys_.press(*this, n); });
    draw_keys();   // the keys as the screen is built; drawn again as it opens, by its opener's mode
    on("ZENPAGE-CLICK", [this] { page_back(false); });
    on("JIPAGE-CLICK", [this] { page_on(false); });
    on("ZENGYO-CLICK", [this] { line_back(false); });
    on("JIGYO-CLICK", [this] { line_on(false); });
    on("GI-CHK-INP-CLICK", [this] { order_button(journal::LedgerOrder::InputOrder); });
    on("GI-CHK-TS-CLICK", [this] { order_button(journal::LedgerOrder::ReceiptsFirst); });
    on("GD-I-TBL-CLICK", &HRB070::gd_i_tbl_click);
    on("TIMER1-TIMER", &HRB070::timer1_timer);
  }

 private:
  enum class Pick { None, Main, Sub };

  // ---- opening and closing

  void hrb070_opened() {
    const int factor = common::change_reso(*this);
    // The paging buttons stand a little higher once the screen is scaled.
    if (factor != 0 && display_size().width >= 800) {
      for (const char* b : {"ZENPAGE", "ZENGYO"}) raise(b, 2);
      for (const char* b : {"JIPAGE", "JIGYO"}) raise(b, 48);
    }
    // A company without its master reads as zeros; a master that cannot be opened or read is
    // told by its file and kind, and the screen closes.
    if (common::open_company_master(*this, jm_file_, ids_, OpenMode::Input, jm_) == common::MasterOpening::Failed) {
      close_myself();
      return;
    }
    // The masters the lines are named from.
    if (!books::open_name_masters(*this, ids_, zr_, km_)) return;
    // The journal is the ledger itself: one that cannot be opened is told, never shown empty.
    const std::optional<std::string> journal = common::path_or_tell(ids_, "DMT ", [this](const std::string& m) { message_box(m); });
    if (const files::FileStatus st = journal ? mt_.open(*journal, OpenMode::Input) : files::status::kOk; !journal || !st.ok()) {
      if (journal) journal_failed(st);
      close_myself();
      return;
    }
    kist_ = jm_.get_int(DJM::JM_KYMD);
    field("GD-JMCD").set_value(jm_.get(DJM::JM_JCOD));
    field("GD-JMNAM").set_text(jm_.get(DJM::JM_NAME));
    field("GD-KIST").set_value(Decimal(static_cast<long long>(calendar::six_digit_date(kist_))));
    field("GD-KIEN").set_value(Decimal(static_cast<long long>(calendar::six_digit_date(jm_.get_int(DJM::JM_SYMD.at(13))))));

    // The print selection starts from these, the detail options from the settings file.
    area_.set(A::WK_TYOHYO_KB, 1);
    area_.set(A::WK_YOUSI_KB, 3);
    area_.set(A::WK_JUNJO_KB, 1);
    area_.set(A::WK_HANI_L, 1);
    area_.set(A::WK_HANI_H, 14);
    area_.set(A::WK_KMKAIPE_KB, 1);
    area_.set(A::WK_HJOUT_KB, 1);
    area_.set(A::WK_KMHANI_KB, 1);
    hrb070::get_propt(area_);
    for (int k = 1; k <= 15; ++k) {
      area_.set(A::RS_KMCD_L.at(k), 0);
      area_.set(A::RS_KMCD_H.at(k), 0);
    }
    area_.set(A::RS_GBCD_H.at(1), 999);
    area_.set(A::RS_HJCD_H.at(1), 999);

    rb_.set(RB::IF_UPD_KB, 0);
    entry_mode_ = rb_.get_int(RB::IF_CALL_KB) != 0;
    lines_n_ = kLines;
    if (entry_mode_) {
      compact(factor);
      lines_n_ = kCompactLines;
      if (!rb_.get(RB::IF_KMCD).is_zero()) {
        field("GI-KMCD1").set_value(rb_.get(RB::IF_KMCD));
        field("GI-KMCD2").set_value(rb_.get(RB::IF_HJCD));
        field("GI-YMD").set_value(rb_.get(RB::IF_YMD));
        dsp_ymd_ = rb_.get_int(RB::IF_YMD);
      }
      button("PF11").set_font_weight(700);
    }
    draw_keys();
    order_ = journal::LedgerOrder::ReceiptsFirst;
    {
      Busy busy(*this, false);
      option("GI-CHK-TS").set_checked(true);
      if (km_next()) dspum();
    }
    // The first account and its page as the screen opens: a read that failed there (told) closes
    // it, rather than stay open on no account or on an empty page.
    if (told_) {
      close_myself();
      return;
    }
    const form::Color pink = label("SMPPINK").back_color();
    for (int r = 2; r <= 2 * lines_n_; r += 2)
      for (int c = 1; c <= 10; ++c) grid("GD-I-TBL").set_cell_back_color(r, c, pink);
    field("GI-YMD").set_value(Decimal(static_cast<long long>(kist_)));
    dsp_ymd_ = kist_;
  }

  void raise(const char* name, int by) {
    form::Rect r = control(name).rect();
    r.top -= by;
    control(name).set_rect(r);
  }

  // Beside the single-line entry: a grid of five lines, the window and its keys moved up.
  void compact(int factor) {
    const int w = display_size().width;
    const int h = w < 800 ? 136 : w == 800 ? 180 : 215;
    form::Control& g = grid("GD-I-TBL");
    g.set_rows(2 * kCompactLines);
    form::Rect gr = g.rect();
    gr.height -= h - (factor ? common::reso_scale(kGap, factor) : kGap);
    g.set_rect(gr);
    form::Rect sr = ctl(0).rect();
    sr.height -= h + 10;
    ctl(0).set_rect(sr);
    for (int i = 1; i <= 12; ++i) raise(("PF" + std::to_string(i)).c_str(), h);
    raise("JIPAGE", h);
    raise("JIGYO", h);
  }

  void hrb070_close() {
    hrb070::wrt_propt(area_);
    files::ignore(jm_file_.close(), "read only");
    files::ignore(zr_.close(), "read only");
    files::ignore(km_.close(), "read only");
    files::ignore(mt_.close(), "read only");
    std::memset(rb_.data(), '0', RB::kSize);
  }

  // ---- the account and date fields

  std::int64_t main_code() const { return field("GI-KMCD1").value().to_int() % 1000; }
  std::int64_t sub_code() const { return field("GI-KMCD2").value().to_int() % 1000; }

  // The first account at or after an external code and sub-account, by the second key; false
  // when there is none, and when the master could not be read (told by its name and code, not
  // as an account not there).
  bool account_at(std::int64_t gbcd, std::int64_t hjcd, DKM::Rec& r) {
    DKM::Rec k;
    k.set(DKM::KM_GBCD, gbcd);
    k.set(DKM::KM_HJCD, hjcd);
    const files::FileStatus at = km_.start(k, Rel::GE, 1);
    const files::Got<DKM::Rec> got = at.ok() ? km_.next<DKM::Rec>() : files::Got<DKM::Rec>(at, {});
    if (account_unread(got.status())) return false;
    if (got) r = *got;
    return got.read();
  }
  // A read of the account master that failed otherwise than with no record: told, true.
  bool account_unread(files::FileStatus st) {
    if (st.ok() || st == files::status::kNotFound || st == files::status::kAtEnd) return false;
    books::tell_accounts_unread(*this, ids_, st);
    told_ = true;
    return true;
  }
  void show_account(const DKM::Rec& r) {
    field("GI-KMCD1").set_value(r.get(DKM::KM_GBCD));
    field("GI-KMCD2").set_value(r.get(DKM::KM_HJCD));
    field("GD-KMNAM").set_text(r.get(DKM::KM_RNAM));
    kmcd_ = r.get_int(DKM::KM_SYCD);
  }

  void gi_kmcd1_return() {
    pick_ = Pick::None;
    km_step_ = false;
    DKM::Rec r;
    if (!account_at(main_code(), 0, r)) {
      message(sj("該当の科目が有りません！"));
      field("GI-KMCD1").set_focus();
      return;
    }
    show_account(r);
    if (!r.get(DKM::KM_HJCD).is_zero()) {
      field("GI-KMCD2").set_focus();
      return;
    }
    const files::Got<DKM::Rec> next = km_.next<DKM::Rec>();
    (void)account_unread(next.status());
    const bool split = next && !next->get(DKM::KM_HJCD).is_zero();
    field(split ? "GI-KMCD2" : "GI-YMD").set_focus();
  }

  void gi_kmcd2_return() {
    pick_ = Pick::None;
    DKM::Rec r;
    if (!account_at(main_code(), sub_code(), r)) {
      message(sj("該当の科目が有りません！"));
      field("GI-KMCD2").set_focus();
      return;
    }
    show_account(r);
    km_step_ = false;
    field("GI-YMD").set_focus();
  }

  // Four digits are a year and a month (YYMM: the first of the month), unless a year was typed
  // before them ("0/10/1" is of the year 0, refused).
  static form::DateTyped year_and_month(form::DateTyped t) {
    if (t.figure < 10000 && t.parts < 3) {
      t.figure = t.figure * 100 + 1;
      t.parts = 3;
    }
    return t;
  }

  // The date as its typing made it (completed into the company's fiscal years as the typing
  // ended, a year and a month the first of the month) or as the screen put it there.  A date
  // before the fiscal start, a day of a year before the company's too, is the start, which the
  // field then shows; one after the last period changes nothing.
  void gi_ymd_return() {
    std::int64_t sitei = calendar::date_digits(field("GI-YMD").value().to_int());
    if (sitei < kist_) sitei = kist_;
    field("GI-YMD").set_value(Decimal(static_cast<long long>(sitei)));
    // The period is looked up aside: a date after the last period changes nothing, so the page,
    // the date it was built from and its caption stay together.
    const journal::DatePeriod found = journal::date_period(sitei, jm_);
    if (found.period == 0) {
      field("GI-YMD").set_value(Decimal(static_cast<long long>(dsp_ymd_)));
      return;
    }
    kikan_ = found;
    dsp_ymd_ = sitei;
    km_step_ = false;
    {
      Busy busy(*this, false);
      if (km_next()) dspum();
    }
    field("GI-KMCD1").set_focus();
  }

  // ---- pickers and the print selection

  void pf2_click() {
    if (open_screen("HRB070.DLL", "HRB070H1") >= 0) set_screen_enabled(false);
  }

  void pf3_click() {
    if (pick_ == Pick::Main) {
      kh_.set(KH::KH_SYUKM, main_code());
      if (open_screen("MAINPICK.DLL", "MAINPICK") >= 0) set_screen_enabled(false);
    } else if (pick_ == Pick::Sub) {
      DKM::Rec r;
      if (!account_at(main_code(), 0, r) || r.get_int(DKM::KM_GBCD) != main_code() ||
          !r.get(DKM::KM_HJCD).is_zero()) {
        field("GI-KMCD2").set_focus();
        return;
      }
      if (r.get_int(DKM::KM_HJKB) >= 1) {
        kh_.set(KH::KH_SYUKM, main_code());
        kh_.set(KH::KH_HOJYO, sub_code());
        if (open_screen("SUBPICK.DLL", "SUBPICK") >= 0) set_screen_enabled(false);
      } else {
        field("GI-YMD").set_focus();
      }
    }
  }

  void hrb070_closechild() {
    set_screen_enabled(true);
    if (pick_ == Pick::None) {
      field("GI-KMCD1").set_focus();
      return;
    }
    const std::int64_t main = kh_.get_int(KH::KH_SYUKM), sub = kh_.get_int(KH::KH_HOJYO);
    const char* code_field = pick_ == Pick::Main ? "GI-KMCD1" : "GI-KMCD2";
    if (main == 0 && sub == 0) {
      field(code_field).set_focus();
      return;
    }
    DKM::Rec k;
    k.set(DKM::KM_GBCD, main);
    k.set(DKM::KM_HJCD, sub);
    const files::Got<DKM::Rec> got = km_.get(k, 1);
    if (account_unread(got.status())) return;
    DKM::Rec r;
    r.initialize();
    if (got) r = *got;
    else field(code_field).set_focus();
    field("GD-KMNAM").set_text(r.get(DKM::KM_RNAM));
    if (pick_ == Pick::Main) {
      field("GI-KMCD1").set_value(Decimal(static_cast<long long>(main)));
      if (r.get_int(DKM::KM_HJKB) >= 1) {
        pick_ = Pick::Sub;
        field("GI-KMCD2").set_focus();
      } else {
        field("GI-KMCD2").set_value(0);
        pick_ = Pick::None;
        field("GI-YMD").set_focus();
      }
    } else {
      field("GI-KMCD2").set_value(Decimal(static_cast<long long>(sub)));
      field("GI-YMD").set_focus();
    }
  }

  // ---- keys

  // PF1 説明 has no procedure; PF4 is never offered; 入力へ only beside the single-line entry.
  void draw_keys() {
    static constexpr form::KeyRow<HRB070> kKeys[] = {
        {1, "説　明", [](HRB070&) {}},
        {2, "印刷", [](HRB070& s) { s.pf2_click(); }},
        {3, "科目一覧", [](HRB070& s) { s.pf3_click(); }},
        {5, "前科目", [](HRB070& s) { s.account_key(true); }},
        {6, "次科目", [](HRB070& s) { s.account_key(false); }},
        {7, "▲", [](HRB070& s) { s.page_back(true); }},
        {8, "▼", [](HRB070& s) { s.page_on(true); }},
        {9, "△", [](HRB070& s) { s.line_back(true); }},
        {10, "▽", [](HRB070& s) { s.line_on(true); }},
        {12, "終　了", [](HRB070& s) { s.close_myself(); }, form::KeyDoes::Close}};
    static constexpr form::KeyRow<HRB070> kEntry[] = {{11, "入力へ", [](HRB070& s) { s.pf11_click(); }}};
    if (entry_mode_) keys_.draw(*this, {kKeys, kEntry});
    else keys_.draw(*this, {kKeys});
  }

  // While a key's work runs the timer is stopped (its boxes included) and started again on every
  // way out; no tick runs inside another handler.  A balance past 11 digits met on the way is
  // told once at the end.
  struct Busy {
    HRB070& s;
    bool stop;
    Busy(HRB070& screen, bool stop_timer) : s(screen), stop(stop_timer) {
      ++s.busy_;
      if (stop) s.timer("TIMER1").set_active(false);
    }
    ~Busy() {
      if (s.overflow_ && s.busy_ == 1) {
        s.overflow_ = false;
        s.message(sj("残高が11桁を超えるため表示できません。"));
      }
      if (stop) s.timer("TIMER1").set_active(true);
      --s.busy_;
    }
  };

  char first_kind() const { return lines_[1].kind; }
  char last_kind() const { return lines_[static_cast<std::size_t>(lines_n_)].kind; }

  void account_key(bool back) {
    {
      Busy busy(*this, true);
      if (back ? km_back() : km_next()) dspum();
    }
    button(back ? "PF5" : "PF6").set_focus();
  }
  void page_back(bool key) {
    {
      Busy busy(*this, key);
      if (first_kind() == 'B') {
        if (!km_back()) {
          field("GI-KMCD1").set_focus();
          return;
        }
        dspum();
      } else {
        dspdm1();
      }
    }
    button(key ? "PF7" : "ZENPAGE").set_focus();
  }
  void page_on(bool key) {
    {
      Busy busy(*this, key);
      if (last_kind() == 'S' || last_kind() == 'E') {
        if (km_next()) dspum();
      } else {
        dspum1();
      }
    }
    field("GI-KMCD1").set_focus();
  }
  void line_back(bool key) {
    {
      Busy busy(*this, key);
      if (first_kind() != 'B') dspdwn();
    }
    button(key ? "PF9" : "ZENGYO").set_focus();
  }
  void line_on(bool key) {
    {
      Busy busy(*this, key);
      if (last_kind() != 'S' && last_kind() != 'E') dspup();
    }
    button(key ? "PF10" : "JIGYO").set_focus();
  }
  void order_button(journal::LedgerOrder order) {
    if (busy_) return;   // checked by the screen itself, not by the user
    {
      Busy busy(*this, true);
      option("GI-CHK-INP").set_checked(order == journal::LedgerOrder::InputOrder);
      option("GI-CHK-TS").set_checked(order == journal::LedgerOrder::ReceiptsFirst);
      order_ = order;
      km_step_ = false;
      if (km_next()) dspum();
    }
    field("GI-KMCD1").set_focus();
  }

  // ---- the exchange with the single-line entry

  // A request goes into IF-REQ only while it holds 00: the other side's request is not written
  // over; ours waits for the next tick.
  void request(int code, std::int64_t slip = 0) {
    if (rb_.get(RB::IF_REQ).is_zero()) {
      if (code == 3) rb_.set(RB::IF_SWNO, slip);
      rb_.set(RB::IF_REQ, code);
      pending_ = 0;
    } else {
      pending_ = code;
      pending_slip_ = slip;
    }
    timer("TIMER1").set_active(true);
  }

  // 入力へ: only beside the single-line entry, where its key shows it.
  void pf11_click() {
    button("PF11").set_font_weight(400);
    request(1);
  }

  void gd_i_tbl_click() {
    if (!entry_mode_) return;
    form::Control& g = grid("GD-I-TBL");
    const int row = g.click_row();
    if (row <= 0) return;
    const int first = row % 2 == 1 ? row : row - 1;
    const std::int64_t slip = g.cell_value(first, 1).to_int() % 100000;
    if (slip == 0) return;
    request(3, slip);
  }

  void timer1_timer() {
    if (busy_) return;
    Busy busy(*this, false);
    if (rb_.get_int(RB::IF_REQ) == 2) {
      runtime().raise_screen(screen());   // the ledger takes the input
      button("PF11").set_font_weight(700);
      field("GI-KMCD1").set_focus();
      rb_.set(RB::IF_REQ, 0);
    }
    if (pending_ != 0 && rb_.get(RB::IF_REQ).is_zero()) request(pending_, pending_slip_);
    if (rb_.get_int(RB::IF_UPD_KB) == 1) {
      rb_.set(RB::IF_UPD_KB, 0);
      const char k = first_kind();
      if (k == 'B' || k == 'S' || k == 'E') {
        km_step_ = false;
        if (km_next()) dspum();
      } else if (!refresh()) {
        dspum1();
      }
    }
  }

  // ---- account stepping

  journal::LedgerScope scope() const { return {kmcd_ * 1000 + sub_code(), order_, false}; }
  bool credit() const { return taisyaku_ != 0; }

  static bool has_amounts(const DKM::Rec& r) {
    if (!r.get(DKM::KM_KSZR).is_zero() || !r.get(DKM::KM_KSZS).is_zero()) return true;
    for (int i = 1; i <= 20; ++i)
      if (!r.get(DKM::KM_TTKR.at(i)).is_zero() || !r.get(DKM::KM_TTKS.at(i)).is_zero()) return true;
    return false;
  }

  bool km_next() { return km_step(false); }
  bool km_back() { return km_step(true); }

  // The account in the code fields (or the next or previous one): a main account split into
  // sub-accounts and an account without any amount are passed over.  False, with the message
  // and an empty page, when there is none.
  bool km_step(bool back) {
    init_lines();
    form::Control& g = grid("GD-I-TBL");
    const form::Color white = label("SMPWHITE").back_color();
    for (int i = 1; i <= lines_n_; ++i) {
      lines_[static_cast<std::size_t>(i)].kind = 'S';
      for (int r = 2 * i - 1; r <= 2 * i; ++r)
        for (int c = 1; c <= 10; ++c) g.set_cell(r, c, "");
      g.set_cell_back_color(2 * i - 1, 10, white);
    }
    zan_ = {};
    DKM::Rec k;
    k.set(DKM::KM_GBCD, main_code());
    k.set(DKM::KM_HJCD, sub_code());
    const files::FileStatus st = back ? km_.start(k, Rel::LT, 1, true) : km_.start(k, km_step_ ? Rel::GT : Rel::GE, 1);
    DKM::Rec r;
    bool found = false;
    const files::FileStatus walked = journal::each_record<DKM::Rec>(km_, st, [&](const DKM::Rec& a) {
      if (a.get_int(DKM::KM_HJKB) == 1 && a.get(DKM::KM_HJCD).is_zero()) return true;
      if (!has_amounts(a)) return true;
      r = a;
      found = true;
      return false;
    });
    if (account_unread(walked)) return false;
    if (!found) {
      message(sj("該当の科目は終了しました。"));
      return false;
    }
    show_account(r);
    taisyaku_ = r.get_int(DKM::KM_TSSW);
    const files::Got<Balance> zan = journal::balance_before(mt_, r, jm_, dsp_ymd_, scope(), credit());
    // A balance the journal could not give is told; the page stays empty.
    if (!zan) {
      journal_failed(zan.status());
      return true;
    }
    zan_ = *zan;
    if (!zan_.overflow) area_.set(A::WK_ZAN, zan_.value);
    if (!back) km_step_ = true;
    return true;
  }

  // The balance before line 1's posting, and the posting before it planted as the last line, from
  // which the next page is built again (after the single-line entry has posted).
  // True when the page is built already.
  bool refresh() {
    if (journal_failed()) return true;
    const Line first = lines_[1];
    DKM::Rec k;
    k.set(DKM::KM_KMCD, first.key.get(DMT::MT_KMCD));
    const files::Got<DKM::Rec> a = km_.get(k);
    if (a.failed()) return !names_unread(km_, a.status());
    if (!a) return false;
    const files::Got<Balance> balance = journal::balance_before(mt_, *a, jm_, first.key, scope(), credit());
    if (!balance) return journal_failed(balance.status());
    const Balance before = *balance;
    LedgerWalker w(mt_, jm_, scope(), credit());
    const auto row = w.before(first.key, before) ? w.next() : std::nullopt;
    if (journal_failed(w)) return true;
    if (!row) {
      // Line 1 is the account's first posting: the page is built again from it, where the next
      // page would have followed the old last line.
      LedgerWalker from(mt_, jm_, scope(), credit());
      if (from.after(first.key, before, true)) {
        init_lines();
        if (!fill_down(from, 1, 0, ' ', first.key, before)) return true;
      }
      journal_failed(from);
      return true;
    }
    Line& last = lines_[static_cast<std::size_t>(lines_n_)];
    last.kind = ' ';
    last.period = row->period;
    last.key = journal::posting_key(row->posting);
    last.bal = row->balance;
    last.fsflg = row->posting.get_int(DMT::MT_FSFLG);
    return false;
  }

  // ---- lines

  void init_lines() {
    for (Line& l : lines_) l = Line{};
  }

  // A posting's line with its names; false when a name could not be read (told, the page left
  // blank): a line with a blank counter account or tax class would pass for a posting that has
  // none.
  bool posting_line(int i, const LedgerRow& row, LedgerWalker& w) {
    const DMT::Rec& p = row.posting;
    const files::Got<journal::CounterName> cn = journal::counter_name(km_, jm_, p.get_int(DMT::MT_TKMC));
    if (!cn) return names_unread(km_, cn.status());
    const files::Got<journal::TaxNames> own = journal::tax_names(zr_, p);
    if (!own) return names_unread(zr_, own.status());
    // The counter posting's class; a line whose counter posting is missing shows none (one that
    // could not be read is the walk's failure, told after the walk).
    journal::TaxNames other;
    if (const auto c = w.counter(p)) {
      const files::Got<journal::TaxNames> names = journal::tax_names(zr_, *c);
      if (!names) return names_unread(zr_, names.status());
      other = *names;
    }
    Line& l = lines_[static_cast<std::size_t>(i)];
    l.kind = ' ';
    l.period = row.period;
    l.key = journal::posting_key(p);
    l.tkmc = p.get_int(DMT::MT_TKMC);
    l.gbcd = cn->external;
    l.kmnm = cn->name;
    l.kmnm2 = cn->name2;
    const bool debit = p.get(DMT::MT_KIND).is_zero();
    l.dr = debit ? p.get(DMT::MT_AMOUNT) : Decimal();
    l.cr = debit ? Decimal() : p.get(DMT::MT_AMOUNT);
    l.bal = row.balance;
    l.tkn1 = std::string(p.get(DMT::MT_DESC1));
    l.tkn2 = std::string(p.get(DMT::MT_DESC2));
    l.fsflg = p.get_int(DMT::MT_FSFLG);
    l.zkbnnm1 = own->label;
    l.zkbnnm2 = own->short_text;
    l.tzkbnm1 = other.label;
    l.tzkbnm2 = other.short_text;
    return true;
  }

  // A month total of `period` after the posting `key`, with the balance after it.  Left as it
  // was when the account is not there; false when it could not be read (told, the page left
  // blank), as a line left as it was would show another month's figures.
  bool total_line(int i, int period, const DMT::Rec& key, Balance bal) {
    DKM::Rec k;
    k.set(DKM::KM_KMCD, kmcd_ * 1000 + sub_code());
    const files::Got<DKM::Rec> got = km_.get(k);
    if (got.failed()) return names_unread(km_, got.status());
    if (!got) return true;
    const DKM::Rec& a = *got;
    Line& l = lines_[static_cast<std::size_t>(i)];
    l.kind = 'T';
    l.period = period;
    l.key = key;
    l.tkmc = 0;
    l.kmnm = sj("　【月合計】　");
    l.dr = a.get(DKM::KM_TTKR.at(period));
    l.cr = a.get(DKM::KM_TTKS.at(period));
    l.bal = bal;
    return true;
  }

  void carry_forward(int i, Balance bal) {
    static const char* const kCaptions[] = {"★ 期 首 残 高", "★ 前 月 残 高", "★ 前 回 残 高"};
    Line& l = lines_[static_cast<std::size_t>(i)];
    l.kind = 'B';
    l.kmnm = sj(kCaptions[static_cast<int>(kikan_.kind)]);
    l.bal = bal;
  }

  // The effect of a posting line on the balance (to take it back out).
  Decimal effect(const Line& l) const {
    const bool debit = l.key.get(DMT::MT_KIND).is_zero();
    const Decimal amount = debit ? l.dr : l.cr;
    return debit != credit() ? amount : -amount;
  }

  journal::LedgerBound low() const { return journal::bound_of(dsp_ymd_, jm_); }

  // ---- pages

  // A journal that cannot be opened or read is told once; from then on the ledger shows no rows,
  // as a page cut short, or empty, would pass for the account's postings.  True when it has
  // failed (now or before): the page is blank.
  bool journal_failed(files::FileStatus st = files::status::kOk) {
    if (!st.ok() && journal_failure_.ok()) {
      journal_failure_ = st;
      message_box(common::unreadable_text("元帳データ", ids_.fget_prc("DMT "), st));
      told_ = true;
    }
    if (journal_failure_.ok()) return false;
    blank_page();
    return true;
  }
  bool journal_failed(const LedgerWalker& w) { return journal_failed(w.failure()); }

  // A master a line is named from (the account master, the tax-rate master) that could not be
  // read: told by its file and code, and the page left blank, the next key reading it again.
  // False, for the line that stops.
  bool names_unread(const files::KeyedFile& f, files::FileStatus st) {
    message_box(books::unread_text(f, st));
    told_ = true;
    blank_page();
    return false;
  }

  // Every line of the page blank, as below the account's end.
  void blank_page() {
    init_lines();
    for (int i = 1; i <= lines_n_; ++i) {
      lines_[static_cast<std::size_t>(i)].kind = 'S';
      draw(i);
    }
  }

  // The first page from the display date.
  void dspum() {
    if (journal_failed()) return;
    const int n = lines_n_;
    init_lines();
    lines_[static_cast<std::size_t>(n)].kind = 'S';
    carry_forward(1, zan_);
    draw(1);
    LedgerWalker w(mt_, jm_, scope(), credit());
    if (w.from(low(), zan_) && !fill_down(w, 2, 0, 'B', DMT::Rec(), zan_)) return;
    journal_failed(w);
  }

  // Fills lines `i` to the end of the page downward from the walk, then completes it; false when
  // a line's names could not be read (told, the page blank).
  bool fill_down(LedgerWalker& w, int i, int period, char last_kind, DMT::Rec last_key, Balance bal) {
    const int n = lines_n_;
    while (i <= n) {
      const auto row = w.next();
      if (!row) break;
      if (last_kind == 'T') {
        period = row->period;
      } else {
        if (period == 0) period = row->period;
        if (row->period != period) {
          if (!total_line(i, period, last_key, bal)) return false;
          draw(i);
          period = row->period;
          if (++i > n) return true;
        }
      }
      if (!posting_line(i, *row, w)) return false;
      draw(i);
      last_key = lines_[static_cast<std::size_t>(i)].key;
      bal = row->balance;
      last_kind = ' ';
      ++i;
    }
    for (; i <= n; ++i) {
      Line& l = lines_[static_cast<std::size_t>(i)];
      if (last_kind == 'B' || last_kind == 'E' || period == 0) {
        l = Line{};
        l.kind = 'S';
      } else {
        if (!total_line(i, period, last_key, bal)) return false;
        l.kind = 'E';
        last_kind = 'E';
      }
      draw(i);
    }
    return true;
  }

  // The page after the one on screen, from the key of its last line.
  void dspum1() {
    if (journal_failed()) return;
    const int n = lines_n_;
    const Line last = lines_[static_cast<std::size_t>(n)];
    if (last.kind == 'S' || last.kind == 'E') return;
    LedgerWalker w(mt_, jm_, scope(), credit());
    if (!w.after(last.key, last.bal)) {
      journal_failed(w);
      return;
    }
    init_lines();
    if (!fill_down(w, 1, last.period, last.kind, last.key, last.bal)) return;
    journal_failed(w);
  }

  // The page before the one on screen, read backward from line 1; the first page again when the
  // postings before it reach back to the display date.
  void dspdm1() {
    if (journal_failed()) return;
    const int n = lines_n_;
    const Line first = lines_[1];
    LedgerWalker w(mt_, jm_, scope(), credit());
    w.limit(low(), {9, 99999999});
    Balance bal = first.bal;
    int period = first.period;
    if (first.kind == 'E' || first.kind == 'T') {
      if (!w.before(first.key, bal, true)) return void(journal_failed(w));
    } else {
      bal.add(-effect(first));
      if (!w.before(first.key, bal)) return void(journal_failed(w));
    }
    init_lines();
    int k = n;
    while (true) {
      const auto row = w.next();
      if (!row) {
        if (journal_failed(w)) return;
        km_step_ = false;
        if (km_next()) dspum();
        return;
      }
      if (row->period != period) {
        if (!total_line(k, row->period, journal::posting_key(row->posting), row->balance)) return;
        period = row->period;
        if (--k == 0) break;
      }
      if (!posting_line(k, *row, w)) return;
      if (--k == 0) break;
    }
    if (journal_failed(w)) return;
    for (int i = 1; i <= n; ++i) draw(i);
  }

  // One line on: the lines move up and a new last line is read.
  void dspup() {
    if (journal_failed()) return;
    const int n = lines_n_;
    Line& last = lines_[static_cast<std::size_t>(n)];
    if (last.kind != 'S' && last.kind != 'E') {
      const Line old = last;
      LedgerWalker w(mt_, jm_, scope(), credit());
      if (!w.after(old.key, old.bal)) return void(journal_failed(w));
      for (int i = 1; i < n; ++i) lines_[static_cast<std::size_t>(i)] = lines_[static_cast<std::size_t>(i + 1)];
      const auto row = w.next();
      if (journal_failed(w)) return;
      if (!row) {
        if (!total_line(n, old.period, old.key, old.bal)) return;
        lines_[static_cast<std::size_t>(n)].kind = 'E';
      } else if (row->period != old.period && old.kind != 'T') {
        if (!total_line(n, old.period, old.key, old.bal)) return;
      } else if (!posting_line(n, *row, w)) {
        return;
      }
    }
    for (int i = 1; i <= n; ++i) draw(i);
  }

  // One line back: the lines move down and a new line 1 is read backward.
  void dspdwn() {
    if (journal_failed()) return;
    const int n = lines_n_;
    if (lines_[1].kind != 'B') {
      for (int i = n; i > 1; --i) lines_[static_cast<std::size_t>(i)] = lines_[static_cast<std::size_t>(i - 1)];
      const Line second = lines_[2];
      Balance bal = second.bal;
      LedgerWalker w(mt_, jm_, scope(), credit());
      w.limit(low(), {9, 99999999});
      std::optional<LedgerRow> row;
      if (second.kind == 'T' || second.kind == 'E') {
        if (w.before(second.key, bal, true)) row = w.next();
        if (row && !posting_line(1, *row, w)) return;
      } else {
        bal.add(-effect(second));
        if (w.before(second.key, bal)) row = w.next();
        if (row && row->period != second.period) {
          if (!total_line(1, row->period, journal::posting_key(row->posting), row->balance)) return;
        } else if (row && !posting_line(1, *row, w)) {
          return;
        }
      }
      if (journal_failed(w)) return;
      if (!row) {
        carry_forward(1, bal);
        lines_[1].key.set(DMT::MT_KMCD, kmcd_ * 1000 + sub_code());
      }
    }
    for (int i = 1; i <= n; ++i) draw(i);
  }

  // ---- the grid

  void set_number(int row, int col, Decimal v) { grid("GD-I-TBL").set_cell_value(row, col, v); }
  void set_balance(int row, const Balance& b) {
    if (b.overflow) {
      overflow_ = true;
      grid("GD-I-TBL").set_cell(row, 9, "");
      return;
    }
    set_number(row, 9, b.value);
  }

  void draw(int i) {
    form::Control& g = grid("GD-I-TBL");
    const Line& l = lines_[static_cast<std::size_t>(i)];
    const int r1 = 2 * i - 1, r2 = 2 * i;
    for (int r : {r1, r2})
      for (int c = 1; c <= 10; ++c) g.set_cell(r, c, "");
    g.set_cell_back_color(r1, 10, label("SMPWHITE").back_color());
    switch (l.kind) {
      case ' ': {
        set_number(r1, 1, l.key.get(DMT::MT_SWNO));
        g.set_cell(r1, 2, month_day(i));
        set_number(r1, 3, Decimal(static_cast<long long>(l.gbcd)));
        if (l.tkmc % 1000 != 0) set_number(r2, 3, Decimal(static_cast<long long>(l.tkmc % 1000)));
        g.set_cell(r1, 4, l.kmnm);
        g.set_cell(r2, 4, l.kmnm2);
        g.set_cell(r1, 5, l.tzkbnm1);
        g.set_cell(r2, 5, l.tzkbnm2);
        g.set_cell(r1, 6, l.zkbnnm1);
        g.set_cell(r2, 6, l.zkbnnm2);
        set_number(r1, 7, l.dr);
        set_number(r1, 8, l.cr);
        set_balance(r1, l.bal);
        g.set_cell(r1, 10, l.tkn1);
        g.set_cell(r2, 10, l.tkn2);
        if (l.fsflg == 1) g.set_cell_back_color(r1, 10, label("SMPPALE").back_color());
        break;
      }
      case 'T':
      case 'E':
      case 'S':
        g.set_cell(r1, 4, l.kmnm);
        set_number(r1, 7, l.dr);
        set_number(r1, 8, l.cr);
        if (l.kind == 'S') set_number(r1, 9, Decimal());
        else set_balance(r1, l.bal);
        break;
      case 'B':
        g.set_cell(r1, 4, l.kmnm);
        set_balance(r1, l.bal);
        break;
      default:
        break;
    }
  }

  // "MM-DD"; only the day under a posting of the same month, nothing under one of the same day;
  // the whole date again under a carry-forward or month total at the top.
  std::string month_day(int i) const {
    const std::int64_t d = lines_[static_cast<std::size_t>(i)].key.get_int(DMT::MT_SWDT);
    const std::string full = edited("99", journal::month_of(d)) + "-" + edited("99", journal::day_of(d));
    std::string s = full;
    if (i > 1) {
      const std::int64_t above = lines_[static_cast<std::size_t>(i - 1)].key.get_int(DMT::MT_SWDT);
      if (above / 100 == d / 100) s.replace(0, 3, "   ");
      if (above == d) s = "     ";
      const char k = lines_[1].kind;
      if (i == 2 && (k == 'B' || k == 'T')) s = full;
    }
    return s;
  }

  // A message in the plain box; no tick runs while it is up.
  void message(const std::string& text) {
    area_.set(A::WK_MSG, text);
    ++busy_;
    message_box(text);
    --busy_;
  }

  // ---- state

  form::KeyTable<HRB070> keys_;
  A::Rec& area_;
  RB::Rec& rb_;
  KH::Rec& kh_;
  common::FileIds ids_;
  files::KeyedFile jm_file_, zr_, km_, mt_;
  files::FileStatus journal_failure_ = files::status::kOk;   // the journal's first failure
  bool told_ = false;                                         // a read that failed was told
  DJM::Rec jm_;
  std::int64_t kist_ = 0;

  bool entry_mode_ = false;
  int lines_n_ = kLines;                              // WK-DSP-GYO
  journal::LedgerOrder order_ = journal::LedgerOrder::ReceiptsFirst;   // WK-DSP-JUNJO
  std::int64_t dsp_ymd_ = 0;                          // the date the first page starts from
  journal::DatePeriod kikan_{0, journal::DateKind::YearStart};  // its period and caption kind
  bool km_step_ = false;                              // the account in the fields has been shown
  std::int64_t kmcd_ = 0;                             // main account shown (its account code)
  std::int64_t taisyaku_ = 0;                         // its balance side
  Balance zan_;                                       // the balance brought forward to the page
  Pick pick_ = Pick::None;
  std::array<Line, kLines + 1> lines_{};              // lines 1..8
  int busy_ = 0;
  bool overflow_ = false;
  int pending_ = 0;                                   // a request waiting for IF-REQ 00
  std::int64_t pending_slip_ = 0;
};

}  // namespace
}  // namespace hrb

HRB_MODULE(r) {
  r.add<hrb::HRB070>("HRB070");
  hrb::hrb070::register_print_screens(r);
  hrb::hrb070::register_option_screen(r);
  hrb::hrb070::register_range_screens(r);
}
