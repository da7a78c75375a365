// The journal search JRFIND (仕訳検索): the user describes the postings to look for (dates, slip
// numbers, account, amounts, description text, sticky note and its memo), F9 or the search button
// scans the journal once in key order and lists every matching posting; a click on a listed
// posting hands its slip (number and kind) back through JRFIND-COMMON-AREA and closes the screen.
//
// The search lists postings, not slips.  Results go to the work file SSR.TMP in the program
// folder (91-byte records numbered from 1), never to memory; the list shows 10 of them at the
// scroll bar's position, and above 9,999 results one scroll step moves several lines.  While the
// scan runs it lets pending input through every 100 postings, so that F12 stops it; everything
// else the user does meanwhile leaves the scan, its conditions and the work file alone.
#include <cstring>
#include <optional>
#include <vector>
#include <string>
#include <string_view>

#include "common/calendar.h"
#include "common/file_ids.h"
#include "common/failure_text.h"
#include "common/opening.h"
#include "common/records/cmk.h"
#include "common/records/dfs.h"
#include "common/records/djm.h"
#include "common/records/dkm.h"
#include "common/records/dmt.h"
#include "common/records/jrfind_common_area.h"
#include "common/records/kamokuhyouji_common_area.h"
#include "common/records/layout_support.h"
#include "common/records/scms.h"
#include "common/screen_fit.h"
#include "journal/common/date_completion.h"
#include "journal/common/entry_dates.h"
#include "journal/common/entry_files.h"
#include "journal/common/posting.h"
#include "pickers/JRFIND/result_scroll.h"
#include "pickers/common/text_search.h"
#include "runtime/decimal/edit.h"
#include "runtime/files/flat_file.h"
#include "runtime/files/keyed_file.h"
#include "runtime/form/module.h"
#include "runtime/form/program.h"
#include "runtime/shared/shared.h"
#include "runtime/text/text.h"

namespace hrb {

// One result line of the last search (work file SSR.TMP, relative, 91 bytes).
struct SSR : files::Layout<SSR, 91> {
  static constexpr std::string_view kId = "SSR";
  static constexpr files::Zoned SR_SWNO{"SR-SWNO", 0, 5};          // slip number
  static constexpr files::Zoned SR_SWDT{"SR-SWDT", 5, 6};          // posting date YYMMDD
  static constexpr files::Zoned SR_KR_SYCD{"SR-KR-SYCD", 11, 3};   // debit account as posted
  static constexpr files::Zoned SR_KR_HJCD{"SR-KR-HJCD", 14, 3};
  static constexpr files::Packed SR_KINGK{"SR-KINGK", 17, 11};     // amount
  static constexpr files::Zoned SR_KS_SYCD{"SR-KS-SYCD", 23, 3};   // credit account as posted
  static constexpr files::Zoned SR_KS_HJCD{"SR-KS-HJCD", 26, 3};
  static constexpr files::X SR_TEKI{"SR-TEKI", 29, 40};            // both descriptions
  static constexpr files::X SR_FSMARK{"SR-FSMARK", 69, 2};         // ○ when the slip has a note
  static constexpr files::X SR_FSMEMO{"SR-FSMEMO", 71, 20};        // the note's first 20 bytes
  static constexpr files::FieldInfo kFields[] = {SR_SWNO,    SR_SWDT, SR_KR_SYCD, SR_KR_HJCD, SR_KINGK, SR_KS_SYCD,
                                                 SR_KS_HJCD, SR_TEKI, SR_FSMARK,  SR_FSMEMO};
};
static_assert(records::fits<SSR>());

namespace {

using JR = JRFIND_COMMON_AREA;
using files::Rel;
using jrfind::slen;
using jrfind::strstr_pos;

constexpr std::string_view kWorkFile = "SSR.TMP";
constexpr int kStatusStep = 100;
constexpr std::int64_t kMaxHits = 999999;     // the work file's record numbers have six digits

// An account as a result line shows it: "501", or "501-002" for a sub-account.
std::string account_text(Decimal main, Decimal sub) {
  const std::int64_t s = sub.to_int() % 1000;
  return edited("999", main.to_int()) + (s > 0 ? "-" + edited("999", s) : "");
}

using namespace form;

// The entries found: the user types into none of the columns.
constexpr Column kFound[] = {
    locked(column("仕訳NO", 40, "ZZZZZ")), locked(column("日付", 52, "99/99/99")), locked(column("借方", 46)),
    locked(column("金額", 96, "---,---,---,--9")), locked(column("貸方", 46)), locked(column("摘要", 130)),
    locked(column("付", 18)), locked(column("メモ", 90)),
};

constexpr Row kForm[] = {
    screen("JRFIND", "仕訳検索", {230, 150, 563, 445}).fit(FitClass::Class0).font("ＭＳ ゴシック", 12),
    field("I-DATES", {72, 8, 66, 20}, "99/99/99").date(Date::completed()).text("00/00/00"),
    field("I-DATEE", {156, 8, 66, 20}, "99/99/99").date(Date::completed()).text("99/99/99"),
    field("I-SWNOS", {330, 8, 50, 20}, "ZZZZ9").text("1").align(Align::Right),
    field("I-SWNOE", {398, 8, 50, 20}, "ZZZZ9").text("99999").align(Align::Right),
    field("I-KMCD", {72, 34, 36, 20}, "ZZZ").align(Align::Right),
    field("I-KINGKS", {72, 60, 112, 20}, "ZZZ,ZZZ,ZZZ,ZZ9").text("0").align(Align::Right),
    field("I-KINGKE", {202, 60, 112, 20}, "ZZZ,ZZZ,ZZZ,ZZ9").text("99999999999").align(Align::Right),
    field("I-TEKI", {72, 86, 250, 20}, "X(40)").ime(Ime::On),
    check("CK-ARI", {72, 112, 84, 20}, "有り指定"),
    check("CK-NASI", {160, 112, 84, 20}, "無し指定"),
    field("I-MEMO", {314, 112, 130, 20}, "X(20)").text("指定無し").disabled().ime(Ime::On),
    button("B-OK", {8, 140, 112, 26}, "PF9:検索実行").font("ＭＳ Ｐゴシック", 12),
    fkey("PF12", Key::F12, {126, 140, 100, 26}, "PF12:中止").font("ＭＳ Ｐゴシック", 12),
    fkey("PF3", Key::F3, {320, 32, 110, 24}, "PF3:科目検索").font("ＭＳ Ｐゴシック", 12),
    fkey("PF9", Key::F9, {440, 140, 100, 26}, "PF9:検索(非表示)").hidden().font("ＭＳ Ｐゴシック", 12),
    label("LABEL1", {8, 10, 62, 18}, "日付範囲"),
    label("LABEL2", {8, 36, 62, 18}, "科目指定"),
    label("LABEL3", {8, 62, 62, 18}, "金額範囲"),
    label("LABEL4", {8, 88, 62, 18}, "摘要"),
    label("LABEL5", {8, 114, 62, 18}, "付箋"),
    label("LABEL6", {240, 10, 88, 18}, "仕訳番号範囲"),
    label("LABEL7", {140, 10, 14, 18}, "～"),
    label("LABEL8", {382, 10, 14, 18}, "～"),
    label("LABEL9", {186, 62, 14, 18}, "～"),
    label("LABEL11", {252, 114, 60, 18}, "付箋メモ"),
    label("L-KMNAM", {112, 36, 200, 18}),
    label("L-STS", {234, 144, 200, 18}),
    grid("SWLIST", {8, 174, 522, 232}, 10, kFound).col0_width(0).row_height(19).caption_height(20).font_size(11),
    scroll("SWSCR", {530, 174, 17, 232}).range(1, 1).steps(1, 10).font("ＭＳ Ｐゴシック", 12),
    timer("RD-MS-TIMER", 300),
    field("D-CNT", {432, 60, 60, 20}, "ZZZ,ZZZ").display_only().font("ＭＳ Ｐゴシック", 12).align(Align::Right),
};

class JRFIND : public form::Program {
 public:
  explicit JRFIND(form::Runtime& rt)
      : Program(rt, layout()), area_(shared::record<JR>()), cmk_(CMK::kSize), cms_(SCMS::decl()), jm_(DJM::decl()),
        km_(DKM::decl()), mt_(DMT::decl()), fs_(DFS::decl()), tmp_(SSR::kSize) {
    on("JRFIND-START", [] {});
    on("JRFIND-OPENED", &JRFIND::jrfind_opened);
    on("JRFIND-CLOSE", &JRFIND::jrfind_close);
    on("JRFIND-CLOSECHILD", &JRFIND::jrfind_closechild);
    struct Entry {
      const char* name;
      int number, next;
      void (JRFIND::*check)();
    };
    static const Entry kEntries[] = {
        {"I-DATES", 10, 20, &JRFIND::i_date_check},  {"I-DATEE", 20, 30, &JRFIND::i_date_check},
        {"I-SWNOS", 30, 40, &JRFIND::i_swno_check},  {"I-SWNOE", 40, 50, &JRFIND::i_swno_check},
        {"I-KMCD", 50, 60, &JRFIND::i_kmcd_check},   {"I-KINGKS", 60, 70, &JRFIND::i_kingk_check},
        {"I-KINGKE", 70, 80, &JRFIND::i_kingk_check},
    };
    for (const Entry& e : kEntries) {
      on(std::string(e.name) + "-EDIT", [this, n = e.number] { cur_field_no_ = n; });
      on(std::string(e.name) + "-RETURN", [this, e] {
        focus_no_ = e.next;
        (this->*e.check)();
        t_setfocus();
      });
    }
    // The dates as their typing ends: the open bounds 00/00/00 and 99/99/99 as typed, any other
    // date completed into the company's fiscal years.
    for (const char* d : {"I-DATES", "I-DATEE"})
      completes_date(d, [this](const form::DateTyped& t) {
        if (t.figure == 0 || t.figure == 999999) return form::DateMade::as(t.figure);
        return journal::made_century_date(t, dates_, rule_);
      });
    on("I-TEKI-EDIT", [this] { cur_field_no_ = 80; });
    on("I-TEKI-RETURN", [this] {
      focus_no_ = field("I-MEMO").enabled() ? 90 : 100;
      t_setfocus();
    });
    on("I-MEMO-EDIT", [this] { cur_field_no_ = 90; });
    on("I-MEMO-RETURN", [this] {
      focus_no_ = 100;
      t_setfocus();
    });
    on("CK-ARI-CLICK", [this] { sticky_click("CK-ARI", "CK-NASI"); });
    on("CK-NASI-CLICK", [this] { sticky_click("CK-NASI", "CK-ARI"); });
    on("PF3-CLICK", &JRFIND::pf3_click);
    on("B-OK-CLICK", &JRFIND::b_ok_click);
    on("PF9-CLICK", &JRFIND::b_ok_click);
    on_close("PF12", &JRFIND::pf12_click);   // 中止 stops a search or closes
    on("SWSCR-CHANGE", [] {});
    on("SWSCR-ENDSCROLL", &JRFIND::redraw_swlist);
    on("SWLIST-CLICK", &JRFIND::sel_swlist);
    on("SWLIST-DBLCLICK", &JRFIND::sel_swlist);
    on("RD-MS-TIMER-TIMER", &JRFIND::redraw_swlist);
  }

 private:
  static form::FormDef layout() { return form::FormDef(kForm); }

  // ---- opening and closing

  void jrfind_opened() {
    common::change_reso(*this);
    area_.set(JR::JRF_DNTYPE, 0);
    area_.set(JR::JRF_SWNO, 0);
    tbl_rows_ = grid("SWLIST").rows();
    tpl_swno_.assign(static_cast<std::size_t>(tbl_rows_), 0);
    check("CK-ARI").set_checked(true);
    check("CK-NASI").set_checked(true);
    const std::string cmk = ids_.fget_prc("SCMK"), cms = ids_.fget_prc("SCMS"), km = ids_.fget_prc("DKM "),
                      mt = ids_.fget_prc("DMT "), fs = ids_.fget_prc("DFS ");
    if (cmk_.open(cmk, files::OpenMode::Input) != files::status::kOk || cms_.open(cms, files::OpenMode::Input) != files::status::kOk ||
        km_.open(km, files::OpenMode::Input) != files::status::kOk ||
        mt_.open(mt, files::OpenMode::Input) != files::status::kOk || fs_.open(fs, files::OpenMode::Input) != files::status::kOk ||
        !empty_work_file()) {
      close_myself();
      return;
    }
    // The company's fiscal dates and date rule; a master that cannot be read is told and the
    // search closes, where it would search a year of blank dates.  A company without its record
    // searches with none, as before.
    DJM::Rec r;
    if (common::open_company_master(*this, jm_, ids_, files::OpenMode::Input, r) == common::MasterOpening::Failed) {
      close_myself();
      return;
    }
    dates_ = journal::fiscal_dates(r);
    rule_ = journal::date_rule(r);
    field("I-KMCD").set_value(area_.get(JR::JRF_KMCD));
    field("I-KMCD").set_enabled(false);
    i_kmcd_check();
  }

  // SSR.TMP opened for output (so emptied), closed and opened for input again.
  bool empty_work_file() {
    if (tmp_.is_open()) files::ignore(tmp_.close(), "the open for output below decides");
    if (tmp_.open(kWorkFile, files::OpenMode::Output) != files::status::kOk) return false;
    files::ignore(tmp_.close(), "the open for input below decides");
    return tmp_.open(kWorkFile, files::OpenMode::Input) == files::status::kOk;
  }

  void jrfind_close() {
    area_.set(JR::JRF_KMCD, 0);
    if (cmk_.is_open()) files::ignore(cmk_.close(), "opened for input: nothing to commit");
    for (files::KeyedFile* f : {&cms_, &jm_, &km_, &mt_, &fs_})
      if (f->is_open()) files::ignore(f->close(), "opened for input: nothing to commit");
    if (tmp_.is_open()) files::ignore(tmp_.close(), "the work file stays on disk as it is");
  }

  void jrfind_closechild() {
    set_screen_enabled(true);
    if (child_name_ == "MAINPICK") {
      field("I-KMCD").set_value(shared::record<KAMOKUHYOUJI_COMMON_AREA>().get(KAMOKUHYOUJI_COMMON_AREA::KH_SYUKM));
      i_kmcd_check();
    }
    focus_back();
  }

  // ---- focus

  void t_setfocus() {
    if (focus_no_ == -1) return;
    int target = focus_no_;
    focus_no_ = -1;
    if (target == 50 && !field("I-KMCD").enabled()) target = 60;
    static const char* const kControls[] = {"I-DATES", "I-DATEE", "I-SWNOS", "I-SWNOE",  "I-KMCD",
                                            "I-KINGKS", "I-KINGKE", "I-TEKI", "I-MEMO", "B-OK"};
    const char* name = target >= 10 && target <= 100 && target % 10 == 0 ? kControls[target / 10 - 1] : "I-DATES";
    control(name).set_focus();
  }

  void focus_back() {
    focus_no_ = cur_field_no_;
    t_setfocus();
  }

  void fail(int focus) {
    chk_flg_ = 0;
    beep();
    focus_no_ = focus;
    t_setfocus();
  }

  // ---- the checks of the conditions

  // A date field as a bound: 99/99/99 no upper bound, 00/00/00 no lower bound (kept as 0, not
  // completed: a company whose dates include a year 2000 would otherwise make it 2000/00/00 and
  // lose every posting of the year before), else the date its typing made, completed into the
  // company's fiscal years as the typing ended, or the date the screen put there.  A day of a year
  // none of the company's dates has is 0 when it lies before them, as the search takes it (an
  // open lower bound; as an upper one, nothing lies on or before it) and shown 00/00/00; one after
  // them is kept, so that a from-date after the company's years finds nothing and a to-date after
  // them finds everything up to it.
  std::int64_t date_bound(const char* name) {
    const std::int64_t wk = calendar::date_digits(field(name).value().to_int());
    if (wk == 999999) return 99999999;
    if (wk == 0) return 0;
    const std::int64_t d = journal::in_company_years(wk, dates_) || wk > dates_.start ? wk : 0;   // REG-DATE
    field(name).set_value(Decimal(static_cast<long long>(d)));
    return d;
  }

  void i_date_check() {
    chk_flg_ = 1;
    sk_date_from_ = date_bound("I-DATES");
    sk_date_to_ = date_bound("I-DATEE");
    if (sk_date_from_ > sk_date_to_) fail(20);
  }

  void i_swno_check() {
    chk_flg_ = 1;
    if (field("I-SWNOS").value() > field("I-SWNOE").value()) fail(40);
  }

  void i_kingk_check() {
    chk_flg_ = 1;
    if (field("I-KINGKS").value() > field("I-KINGKE").value()) fail(70);
  }

  void i_kmcd_check() {
    chk_flg_ = 1;
    const int code = static_cast<int>(field("I-KMCD").value().to_int() % 1000);
    if (code == 0) {
      sk_kmcd_ = 0;
      label("L-KMNAM").set_text(sj("指定無し"));
      return;
    }
    DKM::Rec k;
    k.set(DKM::KM_GBCD, code);
    k.set(DKM::KM_HJCD, 0);
    const files::Got<DKM::Rec> r = km_.get(k, 1);
    const files::FileStatus st = r.status();
    if (r) {
      sk_kmcd_ = r->get_int(DKM::KM_SYCD);
      label("L-KMNAM").set_text(r->get(DKM::KM_NAM));
    } else if (st == files::status::kNotFound) {
      sk_kmcd_ = 0;
      label("L-KMNAM").set_text("");
      fail(50);
    }
  }

  // CHECK-CHECK: the memo is open for input only while postings with a note alone are asked for.
  void check_check() {
    chk_flg_ = 1;
    form::Control& memo = field("I-MEMO");
    if (check("CK-ARI").checked() && !check("CK-NASI").checked()) {
      if (text::rtrim(memo.text()) == sj("指定無し")) memo.set_text("");
      memo.set_enabled(true);
    } else {
      memo.set_text(sj("指定無し"));
      memo.set_enabled(false);
    }
  }

  void sticky_click(const char* self, const char* other) {
    if (!check(self).checked() && !check(other).checked()) check(other).set_checked(true);
    check_check();
    focus_back();
  }

  void pf3_click() {
    if (searching_) return;   // the account condition of a running scan stays as it is
    if (open_screen("MAINPICK.DLL", "MAINPICK") >= 0) {
      child_name_ = "MAINPICK";
      set_screen_enabled(false);
    }
    focus_back();
  }

  // ---- the search

  void b_ok_click() {
    if (searching_) return;
    run_search();
    focus_back();
  }

  void pf12_click() {
    if (searching_)
      cancel_ = true;
    else
      close_myself();
  }

  // The conditions of one scan, read from the screen when it starts.
  struct Conditions {
    std::int64_t date_from = 0, date_to = 0;
    std::int64_t slip_from = 0, slip_to = 0;
    int kmcd = 0;
    std::string kmcd_text;   // its three digits, as a posting's record holds them
    Decimal amount_from, amount_to;
    std::string teki, memo;
    int teki_len = 0, memo_len = 0;
    int fskbn = 9;
  };

  void run_search() {
    redraw_flg_ = false;
    for (void (JRFIND::*check)() : {&JRFIND::i_date_check, &JRFIND::i_swno_check, &JRFIND::i_kmcd_check,
                                     &JRFIND::i_kingk_check, &JRFIND::check_check}) {
      (this->*check)();
      if (chk_flg_ == 0) return;
    }
    button("B-OK").set_focus();
    button("B-OK").set_enabled(false);
    button("PF9").set_enabled(false);

    Conditions c;
    c.date_from = sk_date_from_;
    c.date_to = sk_date_to_;
    c.slip_from = field("I-SWNOS").value().to_int() % 100000;
    c.slip_to = field("I-SWNOE").value().to_int() % 100000;
    c.kmcd = sk_kmcd_;
    c.kmcd_text = edited("999", sk_kmcd_);
    c.amount_from = Decimal(static_cast<long long>(amount_digits(field("I-KINGKS").value().to_int())));
    c.amount_to = Decimal(static_cast<long long>(amount_digits(field("I-KINGKE").value().to_int())));
    c.teki = journal::blank_fullwidth_spaces(field("I-TEKI").text(40));
    c.memo = journal::blank_fullwidth_spaces(field("I-MEMO").text(40));
    c.teki_len = slen(c.teki, 40);
    c.memo_len = slen(c.memo, 40);
    const bool ari = check("CK-ARI").checked(), nasi = check("CK-NASI").checked();
    if (!(ari && !nasi)) c.memo_len = 0;
    c.fskbn = ari && !nasi ? 1 : nasi && !ari ? 2 : 9;

    std::int64_t hits = 0, read = 0;
    int step = 0;
    auto status = [&](const char* prefix) {
      label("L-STS").set_text(sj(prefix) + edited("999999", hits) + "/" + edited("999999", read) + ")");
    };

    files::ignore(tmp_.close(), "the work file is emptied by the open for output that follows");
    files::ignore(tmp_.open(kWorkFile, files::OpenMode::Output), "the search does not test its work file: a result not stored is not listed");
    cancel_ = false;
    searching_ = true;
    memo_slip_ = -1;
    DMT::Rec p;
    p.set(DMT::MT_KIND, 0);
    p.set(DMT::MT_SWNO, c.slip_from);
    std::memset(p.data() + 20, 0, 3);
    files::FileStatus unread = files::status::kOk;
    memo_unread_ = files::status::kOk;
    if (mt_.start(p, Rel::GE).ok()) {
      for (;;) {
        // A read that fails ends the search, told after it: the list is then not all there is.
        const files::Got<DMT::Rec> got = mt_.next<DMT::Rec>();
        if (got.failed()) unread = got.status();
        if (!got) break;
        p = *got;
        ++read;
        if (++step == kStatusStep) {
          status("検索実行中(");
          step = 0;
          pump();                       // F12 and repaints get through
          if (screen().closing()) {     // the window was closed meanwhile
            searching_ = false;
            return;
          }
        }
        if (cancel_) break;
        if (!p.get(DMT::MT_KIND).is_zero()) break;
        if (p.get_int(DMT::MT_SWNO) > c.slip_to) break;
        if (!matches(p, c)) continue;
        if (hits == kMaxHits) {         // the work file is full: the search stops as if stopped
          cancel_ = true;
          break;
        }
        ++hits;
        write_result(p, hits);
      }
    }
    hit_cnt_ = hits;
    searching_ = false;
    files::ignore(tmp_.close(), "the search does not test its work file: a result not stored is not listed");
    files::ignore(tmp_.open(kWorkFile, files::OpenMode::Input), "the search does not test its work file: a result not stored is not listed");
    status("検索終了　(");

    form::Control& bar = scroll("SWSCR");
    scroll_ = jrfind::result_scroll(hit_cnt_, tbl_rows_);
    bar.set_scroll_pos(1);
    bar.set_scroll_range(1, scroll_.max);
    bar.set_scroll_steps(1, scroll_.large);
    bar.set_scroll_pos(1);
    if (!unread.ok())
      message_box(journal::read_failure_text("元帳データ", unread));
    else if (!memo_unread_.ok())
      message_box(journal::read_failure_text(common::label_of("DFS "), memo_unread_));
    else if (hit_cnt_ == 0)
      message_box(sj("検索条件に一致する仕訳は見つかりませんでした。"));
    else if (cancel_)
      message_box(sj("検索を中断しました。"));
    redraw_swlist();
    button("B-OK").set_enabled(true);
    button("PF9").set_enabled(true);
  }

  bool matches(const DMT::Rec& p, const Conditions& c) {
    const std::int64_t date = p.get_int(DMT::MT_SWDT);
    if (date < c.date_from || date > c.date_to) return false;
    const std::int64_t slip = p.get_int(DMT::MT_SWNO);
    if (slip < c.slip_from || slip > c.slip_to) return false;
    if (c.kmcd != 0) {
      const std::string_view rec = p.view();
      if (rec.substr(0, 3) != c.kmcd_text && rec.substr(26, 3) != c.kmcd_text) return false;
    }
    const Decimal amount = p.get(DMT::MT_AMOUNT);
    if (amount < c.amount_from || amount > c.amount_to) return false;
    const Decimal fs = p.get(DMT::MT_FSFLG);
    if ((c.fskbn == 1 && fs.is_zero()) || (c.fskbn == 2 && fs == Decimal(1))) return false;
    if (c.teki_len != 0) {
      const std::string desc = std::string(p.get(DMT::MT_DESC1)) + std::string(p.get(DMT::MT_DESC2));
      if (strstr_pos(desc, 40, c.teki, c.teki_len) == 0) return false;
    }
    if (c.memo_len != 0 && strstr_pos(memo_of(slip), 40, c.memo, c.memo_len) == 0) return false;
    return true;
  }

  // The memo of a slip's sticky note, 40 blanks when it has none.
  std::string memo_of(std::int64_t slip) {
    if (slip == memo_slip_) return memo_;
    DFS::Rec k;
    k.set(DFS::FS_SLIP_NO, slip);
    memo_slip_ = slip;
    const files::Got<DFS::Rec> r = fs_.get(k);
    memo_ = r ? std::string(r->get(DFS::FS_MEMO)) : std::string(40, ' ');
    if (r.failed() && memo_unread_.ok()) memo_unread_ = r.status();
    return memo_;
  }

  void write_result(const DMT::Rec& p, std::int64_t number) {
    SSR::Rec r;
    r.set(SSR::SR_SWNO, p.get(DMT::MT_SWNO));
    r.set(SSR::SR_SWDT, calendar::six_digit_date(p.get_int(DMT::MT_SWDT)));
    std::memcpy(r.data() + 11, p.data(), 6);          // debit account as posted
    std::memcpy(r.data() + 17, p.data() + 32, 6);     // amount, packed
    std::memcpy(r.data() + 23, p.data() + 26, 6);     // credit account as posted
    r.set(SSR::SR_TEKI, std::string(p.get(DMT::MT_DESC1)) + std::string(p.get(DMT::MT_DESC2)));
    const bool noted = !p.get(DMT::MT_FSFLG).is_zero();
    r.set(SSR::SR_FSMARK, noted ? sj("○") : "");
    r.set(SSR::SR_FSMEMO, noted ? memo_of(p.get_int(DMT::MT_SWNO)).substr(0, 20) : "");
    files::ignore(tmp_.write(static_cast<std::uint64_t>(number), r.data()), "the search does not test its work file: a result not stored is not listed");
  }

  // ---- the list

  void redraw_swlist() {
    timer("RD-MS-TIMER").set_active(false);
    if (redraw_flg_ || searching_) return;   // a fill under way; the work file is being written
    redraw_flg_ = true;
    form::Control& g = grid("SWLIST");
    std::int64_t recno = jrfind::first_shown(scroll("SWSCR").scroll_pos(), scroll_);
    files::FileStatus unread;
    for (int row = 1; row <= tbl_rows_; ++row, ++recno) {
      tpl_swno_[row - 1] = 0;
      SSR::Rec r;
      // The search's own result work file, by record number.  A row past the results, or a result
      // the search did not store (its writes are not tested), shows blank; a read that fails
      // otherwise is told once the rows are drawn, and the rows from it on stay blank, so that no
      // result is left out between the rows shown as if there were none.
      files::FileStatus st = files::status::kNotFound;
      if (recno >= 1 && unread.ok())
        st = tmp_.read(static_cast<std::uint64_t>(recno), r.data());   // raw read: a relative work file, by number
      if (!st.ok()) {
        if (st != files::status::kNotFound && st != files::status::kAtEnd) unread = st;
        for (int col = 1; col <= 8; ++col) g.set_cell(row, col, "");
        continue;
      }
      const std::int64_t slip = r.get_int(SSR::SR_SWNO);
      tpl_swno_[row - 1] = slip;
      if (row > 1 && tpl_swno_[row - 2] == slip) {
        g.set_cell(row, 1, "");
        g.set_cell(row, 2, "");
      } else {
        g.set_cell_value(row, 1, r.get(SSR::SR_SWNO));
        g.set_cell_value(row, 2, r.get(SSR::SR_SWDT));
      }
      g.set_cell(row, 3, account_text(r.get(SSR::SR_KR_SYCD), r.get(SSR::SR_KR_HJCD)));
      g.set_cell_value(row, 4, r.get(SSR::SR_KINGK));
      g.set_cell(row, 5, account_text(r.get(SSR::SR_KS_SYCD), r.get(SSR::SR_KS_HJCD)));
      g.set_cell(row, 6, r.get(SSR::SR_TEKI));
      g.set_cell(row, 7, r.get(SSR::SR_FSMARK));
      g.set_cell(row, 8, r.get(SSR::SR_FSMEMO));
    }
    redraw_flg_ = false;
    if (!unread.ok()) message_box(journal::read_failure_text("仕訳検索ワークデータ", unread, kWorkFile));
  }

  // SEL-SWLIST: the slip of the clicked row and its kind (journal::slip_kind).
  void sel_swlist() {
    if (searching_ || screen().closing()) return;
    const int row = grid("SWLIST").click_row();
    if (row < 1 || row > tbl_rows_) return;
    const std::int64_t slip = tpl_swno_[row - 1];
    if (slip == 0) return;
    // A journal that cannot be read is told, and nothing is handed back: the slip's kind decides
    // which screen loads it.
    const files::Got<int> kind = journal::slip_kind(mt_, slip);
    if (!kind) {
      message_box(journal::read_failure_text("元帳データ", kind.status()));
      return;
    }
    if (*kind == journal::kNoSlip) return;
    area_.set(JR::JRF_SWNO, slip);
    area_.set(JR::JRF_DNTYPE, *kind);
    close_myself();
  }

  JR::Rec& area_;
  common::FileIds ids_;
  files::RelativeFile cmk_;
  files::KeyedFile cms_, jm_, km_, mt_, fs_;
  files::RelativeFile tmp_;

  int focus_no_ = -1, cur_field_no_ = 0, chk_flg_ = 1;
  std::int64_t sk_date_from_ = 0, sk_date_to_ = 99999999;
  int sk_kmcd_ = 0;
  files::FileStatus memo_unread_ = files::status::kOk;   // a note the search could not read
  journal::FiscalDates dates_;   // the company's fiscal start and period dates
  journal::DateRule rule_;       // its calendar and closing-adjustment date
  std::string child_name_;
  bool searching_ = false, cancel_ = false, redraw_flg_ = false;
  std::int64_t hit_cnt_ = 0;
  int tbl_rows_ = 10;
  jrfind::ResultScroll scroll_;   // SCR-RATE and the bar's range
  std::vector<std::int64_t> tpl_swno_;
  std::int64_t memo_slip_ = -1;
  std::string memo_;
};

}  // namespace
}  // namespace hrb

HRB_MODULE(r) { r.add<hrb::JRFIND>("JRFIND"); }
