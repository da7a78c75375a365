// The cash book and the deposit book HRB040 (現金出納帳 / 預金通帳): the book account is chosen,
// its book is shown eight lines at a time with a running balance, and lines are typed, changed
// and deleted in the grid, each line one journal entry with its tax line.
//
// The lines on the screen are the screen's ROW-TABLE: each book line keeps its postings (the main
// posting, its tax posting, the counter posting) and the balances after them, so that every
// scroll, redisplay and change starts from a posting key and a balance brought forward
// (book.h).  A line without postings (slip 0) is posted as a new entry, a line with postings as
// a change of them.
#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/file_ids.h"
#include "common/help_key.h"
#include "common/records/cmk.h"
#include "common/records/dfs.h"
#include "common/records/djm.h"
#include "common/records/dkm.h"
#include "common/records/dmt.h"
#include "common/records/dtm.h"
#include "common/records/entrywork_common_area.h"
#include "common/records/jrfind_common_area.h"
#include "common/records/kamokuhyouji_common_area.h"
#include "common/records/pinnote_interface.h"
#include "common/records/system_work_common_ext2_area.h"
#include "common/records/szr.h"
#include "common/records/tekiyouhyouji_common_area.h"
#include "common/records/zeikbn_common_area.h"
#include "common/screen_fit.h"
#include "journal/HRB040/book.h"
#include "journal/HRB040/line_posting.h"
#include "journal/common/departments.h"
#include "journal/common/line_tax.h"
#include "journal/common/entry_dates.h"
#include "journal/common/posting.h"
#include "journal/common/slips.h"
#include "journal/common/tax.h"
#include "runtime/files/flat_file.h"
#include "runtime/files/keyed_file.h"
#include "runtime/form/module.h"
#include "runtime/form/program.h"
#include "runtime/shared/shared.h"
#include "runtime/text/text.h"

namespace hrb {
namespace {

using namespace form;

constexpr const char* kAmount = "---,---,---,---";
constexpr int kLines = 8;
constexpr int kRows = 2 * kLines;

// Grid columns.
enum Col { kDate = 1, kCode = 2, kName = 3, kDesc = 4, kMark = 5, kRate = 6, kAmount7 = 7, kAmount8 = 8, kBalance = 9 };

constexpr Column kBookColumns[] = {
    column("日付", 85, "ZZ99/99/99"),          column("ｺｰﾄﾞ", 35, "999"),
    locked(text_column("相手科目", 106, 12)), text_column("摘要", 200, 40),
    locked(text_column("税", 28, 2)),          locked(text_column("税区", 40, 4)),
    column("入金", 100, kAmount),              column("出金", 100, kAmount),
    locked(column("残高", 100, kAmount))};
constexpr Column kAccountColumns[] = {column("ｺｰﾄﾞ", 45, "999"), column("科目名", 170)};
constexpr Column kSubColumns[] = {column("ｺｰﾄﾞ", 45, "999"), column("科目名", 165)};

constexpr Color kCashRow = Color::rgb(151, 255, 255);
constexpr Color kDepositRow = Color::rgb(255, 128, 255);
constexpr Color kList = Color::rgb(255, 255, 192);

// The line buttons and sticky-note buttons stand level with the book lines (rows of 22 pixels,
// one pixel less between lines 4 and 5); the hidden line keys in a row below the grid.
constexpr Offset kLineButtons[] = {{0, 0}, {0, 44}, {0, 88}, {0, 132}, {0, 175}, {0, 219}, {0, 263}, {0, 307}};
constexpr Offset kLineKeys[] = {{0, 0}, {47, 0}, {94, 0}, {141, 0}, {200, 0}, {247, 0}, {294, 0}, {341, 0}};

constexpr Row kForm[] = {
    screen("HRB040", "現金出納帳", {47, 134, 849, 580}).fit(FitClass::Class1).background(colors::grey),
    label("COLORSMPLE1", {10, 30, 16, 15}).back(kCashRow).hidden(),
    field("GSYCD", {165, 55, 45, 25}, "999"),
    field("GKMNM", {305, 55, 155, 25}, "X(20)").display_only(),
    label("LABEL9", {100, 55, 65, 25}, "科目ｺｰﾄﾞ"),
    button("PUSHKM", {215, 55, 25, 25}, "▼"),
    field("GJCD", {7, 5, 60, 20}, "Z(5)9").display_only(),
    label("GJNM", {70, 5, 233, 20}),
    label("LABEL12", {300, 5, 70, 25}, "会計期間"),
    field("PIC105", {370, 5, 80, 20}, "ZZ99/99/99").display_only(),
    label("LABEL13", {450, 5, 28, 23}, "～"),
    field("PIC106", {475, 5, 80, 20}, "ZZ99/99/99").display_only(),
    grid("TABLE2", {30, 90, 812, 376}, kRows, kBookColumns).col0_width(18).row_height(22).caption_height(22).disabled(),
    button("PUSHLINE", {5, 115, 25, 19}, "1").array(kLineButtons).disabled(),
    fkey("PF1", Key::F1, {50, 525, 65, 25}, "説明"),
    fkey("PF2", Key::F2, {115, 525, 60, 25}, "F2").disabled(),
    fkey("PF3", Key::F3, {175, 525, 60, 25}, "削除").disabled(),
    fkey("PF4", Key::F4, {235, 525, 60, 25}, "F4").disabled(),
    fkey("PF5", Key::F5, {305, 525, 60, 25}, "科目検索").disabled(),
    fkey("PF6", Key::F6, {365, 525, 60, 25}, "摘要検索").disabled(),
    fkey("PF7", Key::F7, {425, 525, 60, 25}, "F7").disabled(),
    fkey("PF8", Key::F8, {485, 525, 60, 25}, "項目消去").disabled(),
    fkey("PF9", Key::F9, {555, 525, 60, 25}, "△").disabled(),
    fkey("PF10", Key::F10, {615, 525, 60, 25}, "▽").disabled(),
    fkey("PF11", Key::F11, {675, 525, 60, 25}, "F11").disabled(),
    fkey("PF12", Key::F12, {735, 525, 60, 25}, "終了"),
    button("PUSHUP", {5, 90, 25, 23}, "△").disabled(),
    button("PUSHDOWN", {5, 466, 25, 23}, "▽").disabled(),
    button("PUSH42", {30, 468, 50, 21}, "最終行").disabled(),
    button("PUSH43", {30, 70, 50, 20}, "先頭行").disabled(),
    button("PUSHPUP", {5, 70, 25, 20}, "▲").disabled(),
    button("PUSHPDOWN", {5, 490, 25, 20}, "▼").disabled(),
    label("LABEL16", {165, 495, 458, 18}, "《削除モード》　　該当行の左の番号ボタンを押すと仕訳が削除されます。")
        .back(Color::rgb(255, 0, 0))
        .hidden(),
    // The keyboard line keys stand hidden under the grid: Shift+F1 … Shift+F8, one a line.
    fkey("PF13", shift(Key::F1), {110, 500, 47, 16}, "S").array(kLineKeys).hidden(),
    fkey("PF14", shift(Key::F9), {509, 500, 47, 16}, "▲").hidden().disabled(),
    fkey("PF15", shift(Key::F10), {556, 500, 47, 16}, "▼").hidden().disabled(),
    fkey("PF16", ctrl(Key::F9), {615, 500, 47, 16}, "先頭行").hidden().disabled(),
    fkey("PF17", ctrl(Key::F10), {662, 500, 47, 16}, "最終行").hidden().disabled(),
    field("GHJCD", {260, 55, 44, 25}, "999").disabled(),
    label("LABEL17", {242, 55, 16, 25}, "-"),
    group_box("GROUP1", {675, 5, 105, 69}, "同一日付"),
    option("RADIO1", {685, 25, 70, 20}, "入力順", "ORDER").disabled(),
    option("RADIO2", {685, 50, 85, 20}, "入金優先", "ORDER").disabled(),
    group_box("GROUP2", {565, 5, 100, 70}, "入出金順序"),
    option("RADIO3", {585, 30, 70, 15}, "入金先", "SIDES").disabled(),
    option("RADIO4", {585, 50, 65, 20}, "出金先", "SIDES").disabled(),
    label("COLORSMPLE2", {30, 30, 14, 14}).back(kDepositRow).hidden(),
    grid("TABLE3", {165, 80, 235, 152}, 2, kAccountColumns).back(kList).hidden().disabled(),
    grid("TABLE4", {260, 77, 230, 350}, 1, kSubColumns).back(kList).hidden().disabled(),
    button("MEMOP", {5, 137, 25, 19}, "ﾒﾓ").array(kLineButtons).disabled(),
    timer("TIMER1", 100).disabled(),
};

// The seventeen navigation and option controls that follow the book account.
constexpr const char* kNavigation[] = {"PUSHUP", "PUSHDOWN", "PUSH42", "PUSH43", "PUSHPUP", "PUSHPDOWN",
                                       "PF9",    "PF10",     "PF14",   "PF15",   "PF16",    "PF17",
                                       "RADIO1", "RADIO2",   "RADIO3", "RADIO4", "PF3"};

using journal::Balance;
using cashbook::BookLine;
using journal::LineTax;
using journal::TaxEntry;

std::string fit(std::string_view cp932, std::size_t n) { return text::fit(std::string(cp932), n); }

}  // namespace

class HRB040 : public Program {
 public:
  explicit HRB040(Runtime& rt)
      : Program(rt, FormDef(kForm)),
        cmk_(CMK::kSize),
        jm_file_(DJM::decl()),
        km_(DKM::decl()),
        mt_(DMT::decl()),
        tm_(DTM::decl("DTM")),
        zr_(SZR::decl("SZR")),
        fs_(DFS::decl()) {
    on("HRB040-OPENED", &HRB040::hrb040_opened);
    on("HRB040-CLOSE", &HRB040::hrb040_close);
    on("HRB040-CLOSECHILD", &HRB040::hrb040_closechild);
    on("TABLE2-CLICK", &HRB040::table2_click);
    on("TABLE2-EDIT", &HRB040::table2_edit);
    on("TABLE2-RETURN", &HRB040::table2_return);
    on("GSYCD-RETURN", &HRB040::gsycd_return);
    on("GSYCD-EDIT", [this] { button("PF8").set_enabled(false); });
    on("GHJCD-RETURN", &HRB040::ghjcd_return);
    on("TABLE3-CLICK", &HRB040::table3_click);
    on("TABLE4-CLICK", &HRB040::table4_click);
    on("PUSHKM-CLICK", &HRB040::pushkm_click);
    on("RADIO1-CLICK", [this] { same_date_order(1); });
    on("RADIO2-CLICK", [this] { same_date_order(0); });
    on("RADIO3-CLICK", [this] { side_order(0); });
    on("RADIO4-CLICK", [this] { side_order(1); });
    for (const char* b : {"PUSHUP", "PF9"}) on(std::string(b) + "-CLICK", [this] { move([this] { lineup(); }); });
    for (const char* b : {"PUSHDOWN", "PF10"}) on(std::string(b) + "-CLICK", [this] { move([this] { linedown(); }); });
    for (const char* b : {"PUSHPUP", "PF14"}) on(std::string(b) + "-CLICK", [this] { move([this] { pageup(); }); });
    for (const char* b : {"PUSHPDOWN", "PF15"}) on(std::string(b) + "-CLICK", [this] { move([this] { pagedown(); }); });
    for (const char* b : {"PUSH43", "PF16"}) on(std::string(b) + "-CLICK", [this] { move([this] { farstline(); }); });
    for (const char* b : {"PUSH42", "PF17"})
      on(std::string(b) + "-CLICK", [this] {
        move([this] {
          cur_line_ = kLines;
          syokidisp();
        });
      });
    on("PUSHLINE-CLICK", &HRB040::pushline_click);
    on("PF13-CLICK", &HRB040::pushline_click);
    on("MEMOP-CLICK", &HRB040::memop_click);
    on("TIMER1-TIMER", &HRB040::timer1_timer);
    on("PF1-CLICK", [] { common::help_key(1040000); });
    on("PF2-CLICK", &HRB040::pf2_click);
    on("PF3-CLICK", &HRB040::pf3_click);
    on("PF4-CLICK", &HRB040::pf4_click);
    on("PF5-CLICK", &HRB040::pf5_click);
    on("PF6-CLICK", &HRB040::pf6_click);
    on("PF8-CLICK", &HRB040::pf8_click);
    on("PF12-CLICK", &HRB040::pf12_click);
  }

 private:
  // What a child screen answers to.
  enum class Child { None = 0, Account = 1, Description = 2, Note = 3, Search = 4, TaxClass = 5 };

  // ---- opening and closing

  bool open_files() {
    using files::OpenMode;
    auto ok = [](files::FileStatus st) { return st.ok(); };
    return ok(cmk_.open(ids_.fget_prc("SCMK"), OpenMode::Input)) &&
           ok(jm_file_.open(ids_.fget_prc("DJM "), OpenMode::IO)) && ok(km_.open(ids_.fget_prc("DKM "), OpenMode::IO)) &&
           ok(mt_.open(ids_.fget_prc("DMT "), OpenMode::IO)) && ok(tm_.open(ids_.fget_prc("DTM "), OpenMode::Input)) &&
           ok(zr_.open(ids_.fget_prc("SZR "), OpenMode::Input)) && ok(fs_.open(ids_.fget_prc("DFS "), OpenMode::IO));
  }

  void close_files() {
    for (files::FileStatus st : {cmk_.close(), jm_file_.close(), km_.close(), mt_.close(), tm_.close(), zr_.close(),
                                 fs_.close()})
      files::ignore(st, "its writes were committed as each event returned");
  }

  void hrb040_opened() {
    common::change_reso(*this);
    auto& entry = shared::record<ENTRYWORK_COMMON_AREA>();
    deposit_ = entry.get_int(ENTRYWORK_COMMON_AREA::ENTRY_BOOK_KIND_MENU) != 0;
    side_order_ = static_cast<int>(entry.get_int(ENTRYWORK_COMMON_AREA::ENTRY_BOOK_KIND));
    Control& g = grid("TABLE2");
    const Color second = deposit_ ? kDepositRow : kCashRow;
    for (int r = 2; r <= kRows; r += 2)
      for (int c = 1; c <= g.cols(); ++c) g.set_cell_back_color(r, c, second);
    if (!open_files()) {
      close_myself();
      return;
    }
    files_open_ = true;
    jm_.set(DJM::JM_KEY, 1);
    if (!jm_file_.read(jm_).ok()) {
      message_box(sj("事業所が選択されていません！"));
      close_myself();
      return;
    }
    tax_inclusive_ = static_cast<TaxEntry>(jm_.get_int(DJM::JM_SNKB));
    save_mark_ = static_cast<int>(jm_.get_int(DJM::JM_HZKB));
    field("GJCD").set_value(jm_.get(DJM::JM_JCOD));
    label("GJNM").set_caption(jm_.get(DJM::JM_NAME));
    field("PIC105").set_value(jm_.get(DJM::JM_KYMD));
    field("PIC106").set_value(jm_.get(DJM::JM_SYMD.at(13)));
    for (int n = 1; n <= kLines; ++n) button("PUSHLINE", n).set_caption(std::to_string(n));
    amount_captions();
    screen_caption_ = sj(deposit_ ? "預金通帳" : "現金出納帳");
    screen().set_caption(screen_caption_);
    Control& list = grid("TABLE3");
    const int n = deposit_ ? 6 : 2;
    list.set_rows(n);
    DKM::Rec a;
    for (int i = 1; i <= n; ++i) {
      const std::int64_t main = (deposit_ ? 102 : 100) + i - 1;
      if (read_account(a, main * 1000)) {
        list.set_cell_value(i, 1, a.get(DKM::KM_GBCD));
        list.set_cell(i, 2, a.get(DKM::KM_NAM));
      }
    }
    field("GSYCD").set_value(list.cell_value(1, 1));
    field("GSYCD").set_focus();
  }

  void hrb040_close() {
    shared::record<SYSTEM_WORK_COMMON_EXT2_AREA>().set(SYSTEM_WORK_COMMON_EXT2_AREA::VALUE, 1);
    if (!files_open_) return;
    // The highest debit slip number and the save mark go into the company master and the
    // company's registration-list entry.
    journal::update_eno(mt_, jm_file_, cmk_, ids_, save_mark_);
    close_files();
  }

  void pf12_click() {
    const char* ask = deposit_ ? "預金通帳の処理を終了しますか？" : "現金出納帳の処理を終了しますか？";
    const char* title = deposit_ ? "預金通帳の終了" : "現金出納帳の終了";
    if (message_box(sj(ask), sj(title), box::YesNo | box::IconQuestion) == box::IdYes) {
      close_myself();
      return;
    }
    focus_grid();
    cur_row_ = last_row_;
    cur_col_ = last_col_;
    select_cursor();
  }

  // ---- the book account

  // The account master record of `code` (main x 1000 + sub) by its prime key.
  bool read_account(DKM::Rec& a, std::int64_t code) {
    a.set(DKM::KM_KMCD, code);
    return km_.read(a).ok();
  }
  // By external code and sub-account code (key 1).
  bool read_external(DKM::Rec& a, std::int64_t external, std::int64_t sub) {
    a.set(DKM::KM_GBCD, external % 1000);
    a.set(DKM::KM_HJCD, sub % 1000);
    return km_.read(a, 1).ok();
  }

  bool book_kind_accepts(std::int64_t main) const {
    return deposit_ ? main >= 102 && main <= 107 : main == 100 || main == 101;
  }

  void gsycd_return() {
    syukmread(true);
    button("PF8").set_enabled(true);
  }

  // SYUKMREAD: the account typed in GSYCD (or chosen from the list, without the book-kind check);
  // false when the account master has no such account.
  bool syukmread(bool check_kind) {
    DKM::Rec a;
    if (!read_external(a, field("GSYCD").value().to_int(), 0)) {
      message_box(sj("指定の科目は、存在しません！"));
      field("GSYCD").set_focus();
      return false;
    }
    const std::int64_t main = a.get_int(DKM::KM_SYCD);
    if (check_kind && !book_kind_accepts(main)) {
      message_box(sj(deposit_ ? "預金以外の科目は、指定出来ません！" : "現金以外の科目は、指定出来ません！"));
      field("GSYCD").set_focus();
      return true;
    }
    grid("TABLE3").set_enabled(false);
    grid("TABLE3").set_visible(false);
    book_account_ = main * 1000;
    book_tax_class_ = static_cast<int>(a.get_int(DKM::KM_RZK1));
    field("GKMNM").set_text(fit(a.get(DKM::KM_RNAM), 20));
    if (a.get_int(DKM::KM_HJKB) == 1) {
      Control& subs = grid("TABLE4");
      subs.set_rows(2000);
      subs.set_enabled(true);
      subs.set_visible(true);
      // The main account's own record first (code 000, not to be chosen), then its sub-accounts.
      DKM::Rec s = a;
      int n = 0;
      if (km_.start(s, files::Rel::GE).ok())
        while (n < 999 && km_.read_next(s).ok() && s.get_int(DKM::KM_SYCD) == main) {
          ++n;
          subs.set_cell_value(n, 1, s.get(DKM::KM_HJCD));
          subs.set_cell(n, 2, s.get(DKM::KM_NAM));
        }
      subs.set_rows(n);
      field("GSYCD").set_enabled(false);
      field("GHJCD").set_enabled(true);
      field("GHJCD").set_focus();
      return true;
    }
    side_order_ = static_cast<int>(a.get_int(DKM::KM_YOKINKB));
    field("GHJCD").clear();
    take_book();
    return true;
  }

  void ghjcd_return() {
    const std::int64_t sub = field("GHJCD").value().to_int() % 1000;
    if (sub == 0) {
      field("GHJCD").set_focus();
      return;
    }
    DKM::Rec a;
    if (!read_account(a, book_account_ / 1000 * 1000 + sub)) {
      message_box(sj("指定の補助科目は、存在しません！"));
      field("GHJCD").set_focus();
      return;
    }
    take_sub_account(a);
  }

  void table4_click() {
    Control& subs = grid("TABLE4");
    const int r = subs.click_row();
    if (r < 1 || subs.cell_value(r, 1).is_zero()) return;
    field("GHJCD").set_value(subs.cell_value(r, 1));
    DKM::Rec a;
    if (!read_external(a, field("GSYCD").value().to_int(), subs.cell_value(r, 1).to_int())) {
      message_box(sj("指定の補助科目は、存在しません！"));
      field("GHJCD").set_focus();
      return;
    }
    take_sub_account(a);
  }

  void take_sub_account(const DKM::Rec& a) {
    side_order_ = static_cast<int>(a.get_int(DKM::KM_YOKINKB));
    grid("TABLE4").set_enabled(false);
    grid("TABLE4").set_visible(false);
    book_account_ = a.get_int(DKM::KM_KMCD);
    field("GKMNM").set_text(fit(a.get(DKM::KM_RNAM), 20));
    take_book();
  }

  void table3_click() {
    Control& list = grid("TABLE3");
    const int r = list.click_row();
    if (r < 1) return;
    if (!list.cell_value(r, 1).is_zero()) {
      field("GSYCD").set_value(list.cell_value(r, 1));
      if (!syukmread(false)) return;
    }
    button("PF8").set_enabled(true);
  }

  // The book account taken: the grid and the book's controls in use, the book shown from its end.
  void take_book() {
    item_on();
    field("GSYCD").set_enabled(false);
    field("GHJCD").set_enabled(false);
    grid("TABLE2").set_enabled(true);
    focus_grid();
    syokidisp();
    select_cursor();
  }

  void pushkm_click() {
    button("PF8").set_enabled(false);
    clear_rows(1);
    item_off();
    field("GSYCD").set_enabled(true);
    field("GHJCD").set_enabled(false);
    grid("TABLE2").set_enabled(false);
    grid("TABLE4").set_enabled(false);
    grid("TABLE4").set_visible(false);
    grid("TABLE3").set_enabled(true);
    grid("TABLE3").set_visible(true);
    field("GSYCD").set_focus();
  }

  // ---- the book's options

  void amount_captions() {
    Control& g = grid("TABLE2");
    g.set_cell(0, kAmount7, sj(side_order_ == 0 ? "入金" : "出金"));
    g.set_cell(0, kAmount8, sj(side_order_ == 0 ? "出金" : "入金"));
    option("RADIO3").set_checked(side_order_ == 0);
    option("RADIO4").set_checked(side_order_ != 0);
  }

  // The book account's record, or the screen asks to close.
  std::optional<DKM::Rec> book_record() {
    DKM::Rec a;
    if (read_account(a, book_account_)) return a;
    message_box(sj("現金科目のレコードがありません！"));
    close_myself();
    return std::nullopt;
  }

  void same_date_order(int order) {
    focus_grid();
    auto a = book_record();
    if (!a) return;
    a->set(DKM::KM_NJKB, order);
    if (!km_.rewrite(*a).ok()) {
      message_box(sj("現金科目のレコードがありません！"));
      close_myself();
      return;
    }
    same_date_order_ = order;
    option("RADIO1").set_checked(order == 1);
    option("RADIO2").set_checked(order != 1);
    // The book read again in the new order; the cursor keeps its row.
    const int row = cur_row_;
    syokidisp();
    cur_row_ = row;
    cur_line_ = (row + 1) / 2;
    select_cursor();
  }

  void side_order(int order) {
    if (field("GSYCD").value().is_zero()) return;
    DKM::Rec a;
    if (!read_account(a, book_account_)) {
      message_box(sj("現金科目のレコードがありません！"));
      close_myself();
      return;
    }
    a.set(DKM::KM_YOKINKB, order);
    if (!km_.rewrite(a).ok()) {
      message_box(sj("現金科目のレコードがありません！"));
      close_myself();
      return;
    }
    side_order_ = order;
    shared::record<ENTRYWORK_COMMON_AREA>().set(ENTRYWORK_COMMON_AREA::ENTRY_BOOK_KIND, order);
    amount_captions();
    focus_grid();
    Control& g = grid("TABLE2");
    const Decimal seven = g.cell_value(1, kAmount7), eight = g.cell_value(1, kAmount8);
    set_amount(1, kAmount7, eight);
    set_amount(1, kAmount8, seven);
    saihyouji();
    select_cursor();
  }

  // ---- the window: lines on the screen

  int receipt_col() const { return side_order_ == 0 ? kAmount7 : kAmount8; }
  int payment_col() const { return side_order_ == 0 ? kAmount8 : kAmount7; }

  cashbook::Book book() {
    return cashbook::Book(mt_, jm_, book_account_,
                          same_date_order_ == 1 ? journal::LedgerOrder::InputOrder : journal::LedgerOrder::ReceiptsFirst);
  }

  void set_amount(int r, int c, Decimal v) {
    Control& g = grid("TABLE2");
    if (v.is_zero())
      g.set_cell(r, c, std::string(56, ' '));
    else
      g.set_cell_value(r, c, v);
  }

  void clear_row(int r) {
    Control& g = grid("TABLE2");
    for (int c = 1; c <= 9; ++c) g.set_cell(r, c, std::string(56, ' '));
  }
  // Rows from `r` on emptied, their lines without postings.
  void clear_rows(int r) {
    for (int i = r; i <= kRows; ++i) clear_row(i);
    for (int n = (r + 2) / 2; n <= kLines; ++n) lines_[n].reset();
  }

  // The name of a counter account on a line: the main account's short name (or "該当科目なし"),
  // and for a sub-account the department's name or the sub-account's own.
  void counter_names(std::int64_t code, Decimal& external, std::string& name, std::string& name2) {
    DKM::Rec m, s;
    const std::int64_t sub = code % 1000;
    const bool main_found = read_account(m, code - sub);
    name = main_found ? fit(m.get(DKM::KM_RNAM), 12) : sj("該当科目なし");
    external = main_found ? m.get(DKM::KM_GBCD) : Decimal();
    name2.clear();
    if (sub == 0) return;
    const bool sub_found = read_account(s, code);
    const std::int64_t dept_flag = sub_found ? s.get_int(DKM::KM_BUSW) : main_found ? m.get_int(DKM::KM_BUSW) : 0;
    const std::string dept = journal::set_buix(jm_, sub);
    if (dept_flag != 0 && sub < 100 && dept != journal::set_buix(jm_, 100))
      name2 = fit(dept, 12);
    else
      name2 = sub_found ? fit(s.get(DKM::KM_RNAM), 12) : sj("該当科目なし");
  }

  // The line-filling rule: book line `n` (rows 2n-1, 2n) shows `line`.
  void fill_line(int n, const BookLine& line) {
    Control& g = grid("TABLE2");
    const int r = 2 * n - 1;
    clear_row(r);
    clear_row(r + 1);
    const DMT::Rec& p = line.main;
    if (p.get_int(DMT::MT_SWDT) != 0) g.set_cell_value(r, kDate, p.get(DMT::MT_SWDT));
    const std::int64_t counter = p.get_int(DMT::MT_TKMC);
    Decimal external;
    std::string name, name2;
    counter_names(counter, external, name, name2);
    g.set_cell_value(r, kCode, external);
    g.set_cell(r, kName, name);
    if (counter % 1000 > 0) {
      g.set_cell_value(r + 1, kCode, Decimal(static_cast<long long>(counter % 1000)));
      g.set_cell(r + 1, kName, name2);
    }
    const auto show_amount = [&](int row, const DMT::Rec& q, const Balance& after) {
      set_amount(row, q.get_int(DMT::MT_KIND) == 0 ? receipt_col() : payment_col(), q.get(DMT::MT_AMOUNT));
      g.set_cell_value(row, kBalance, after.value);
    };
    show_amount(r, p, line.after_main);
    g.set_cell(r, kDesc, std::string(p.get(DMT::MT_DESC1)) + std::string(p.get(DMT::MT_DESC2)));
    if (line.tax) show_amount(r + 1, *line.tax, line.after_tax);
    button("MEMOP", n).set_caption(sj(p.get_int(DMT::MT_FSFLG) > 0 ? "★" : "ﾒﾓ"));
    if (line.counter) {
      const int zkbn = static_cast<int>(line.counter->get_int(DMT::MT_ZKBN));
      SZR::Rec z;
      z.set(SZR::ZR_ZKBN, zkbn);
      if (journal::transaction_digit(zkbn) != 9 && zr_.read(z).ok()) {
        g.set_cell(r, kMark, z.get(SZR::ZR_MARK));
        const bool excluded = line.counter->get_int(DMT::MT_SNKB) == 2 || line.counter->get_int(DMT::MT_TSNK) == 2;
        g.set_cell(r + 1, kMark, sj(excluded ? "抜" : "込"));
        g.set_cell(r + 1, kRate, journal::rate_text(zkbn));
      }
    }
    lines_[n] = line;
  }

  // The page from line 1 on: `page` filled from line `first`, the rows after it emptied.
  void show_lines(const std::vector<BookLine>& page, int first = 1) {
    int n = first;
    for (const BookLine& l : page) fill_line(n++, l);
    clear_rows(2 * n - 1);
  }

  void place_cursor(int row) {
    cur_row_ = row;
    cur_col_ = 1;
  }

  // SYOKIDISP: the book from its end, its last seven lines, the cursor on the first empty line.
  void syokidisp() {
    clear_rows(1);
    auto a = book_record();
    if (!a) return;
    same_date_order_ = static_cast<int>(a->get_int(DKM::KM_NJKB));
    side_order_ = static_cast<int>(a->get_int(DKM::KM_YOKINKB));
    shared::record<ENTRYWORK_COMMON_AREA>().set(ENTRYWORK_COMMON_AREA::ENTRY_BOOK_KIND, side_order_);
    field("GKMNM").set_text(fit(a->get(DKM::KM_NAM), 20));
    option("RADIO2").set_checked(same_date_order_ == 0);
    option("RADIO1").set_checked(same_date_order_ != 0);
    amount_captions();
    const std::vector<BookLine> page = book().last_lines(*a, kLines - 1);
    show_lines(page);
    place_cursor(std::min(2 * static_cast<int>(page.size()) + 1, kRows - 1));
  }

  // FARSTLINE: the book from its first line, eight lines.
  void farstline() {
    auto a = book_record();
    if (!a) return;
    show_lines(book().first_lines(*a, kLines));
    place_cursor(1);
  }

  // SAIHYOUJI: the page again from the posting of its first line (the end of the book when the
  // page holds none).
  void saihyouji() {
    if (!lines_[1]) {
      syokidisp();
      return;
    }
    auto a = book_record();
    if (!a) return;
    const DMT::Rec kept = lines_[1]->main;
    show_lines(book().from(*a, kept, kLines));
  }

  // LINEUP: the line before the first comes in at the top.
  void lineup() {
    if (!lines_[1]) return;
    const std::vector<BookLine> up = book().before(*lines_[1], 1);
    if (up.empty()) return;
    shift_down(1);
    fill_line(1, up.front());
    place_cursor(1);
  }

  // LINEDOWN: the line after the last comes in at the bottom.
  void linedown() {
    if (!lines_[kLines]) return;
    const std::vector<BookLine> down = book().after(*lines_[kLines], 1);
    if (!down.empty()) {
      shift_up(1);
      fill_line(kLines, down.front());
    }
    place_cursor(kRows - 1);
  }

  // A page is one read of up to eight lines and one refill.
  void pageup() {
    if (!lines_[1]) return;
    const std::vector<BookLine> up = book().before(*lines_[1], kLines);
    if (up.empty()) return;
    std::vector<BookLine> page = up;
    for (int n = 1; n <= kLines && static_cast<int>(page.size()) < kLines; ++n)
      if (lines_[n]) page.push_back(*lines_[n]);
    show_lines(page);
    place_cursor(1);
  }

  void pagedown() {
    if (!lines_[kLines]) return;
    const std::vector<BookLine> down = book().after(*lines_[kLines], kLines);
    if (!down.empty()) {
      std::vector<BookLine> page;
      for (int n = static_cast<int>(down.size()) + 1; n <= kLines; ++n)
        if (lines_[n]) page.push_back(*lines_[n]);
      page.insert(page.end(), down.begin(), down.end());
      show_lines(page);
    }
    place_cursor(kRows - 1);
  }

  // The lines move by `k` lines, keeping what the grid shows of them.
  void shift_down(int k) {
    std::array<std::optional<BookLine>, kLines + 1> was = lines_;
    for (int n = kLines; n > k; --n)
      if (was[n - k]) fill_line(n, *was[n - k]); else { clear_row(2 * n - 1); clear_row(2 * n); lines_[n].reset(); }
  }
  void shift_up(int k) {
    std::array<std::optional<BookLine>, kLines + 1> was = lines_;
    for (int n = 1; n + k <= kLines; ++n)
      if (was[n + k]) fill_line(n, *was[n + k]); else { clear_row(2 * n - 1); clear_row(2 * n); lines_[n].reset(); }
  }

  // The moving keys: the focus on the grid, the move, the line keys of delete mode, the cursor.
  template <class F>
  void move(F f) {
    focus_grid();
    f();
    if (delete_mode_) slc_item_on_off();
    select_cursor();
  }

  // ---- controls

  void focus_grid() {
    focus_by_program_ = true;
    grid("TABLE2").set_focus();
    focus_by_program_ = false;
  }
  // The cursor cell selected, the column's keys set.
  void select_cursor() {
    grid("TABLE2").select_cell(cur_row_, cur_col_);
    last_row_ = cur_row_;
    last_col_ = cur_col_;
    if (grid("TABLE2").enabled()) pf5_caption();
  }

  void item_on() {
    insert_line_ = 0;
    for (int n = 1; n <= kLines; ++n)
      for (const char* b : {"PUSHLINE", "PF13", "MEMOP"}) button(b, n).set_enabled(true);
    for (const char* c : kNavigation) control(c).set_enabled(true);
  }
  void item_off() {
    for (int n = 1; n <= kLines; ++n)
      if (n != cur_line_)
        for (const char* b : {"PUSHLINE", "PF13", "MEMOP"}) button(b, n).set_enabled(false);
    for (const char* c : kNavigation) control(c).set_enabled(false);
  }
  void slc_item_on_off() {
    for (int n = 1; n <= kLines; ++n) {
      const bool empty = grid("TABLE2").cell_value(2 * n - 1, kDate).is_zero();
      button("PF13", n).set_enabled(!empty);
      button("PUSHLINE", n).set_enabled(!empty);
      button("MEMOP", n).set_enabled(false);
    }
  }

  // ---- the grid

  void table2_edit() {
    if (focus_by_program_) return;
    Control& g = grid("TABLE2");
    cur_row_ = g.current_row();
    cur_col_ = g.current_col();
    // The movement the grid allows: a date is typed on a line's upper row (a lower row sends the
    // cursor up, or to the next line when the user came down from the date above), a code on
    // either row, every other cell only on the row of the last accepted cell.
    if (cur_col_ == kDate && insert_line_ == 0) {
      if (cur_row_ % 2 == 0) {
        const bool came_down = last_col_ == cur_col_ && cur_row_ == last_row_ + 1 && cur_row_ + 1 <= 2 * kLines;
        cur_row_ = came_down ? cur_row_ + 1 : cur_row_ - 1;
        g.select_cell(cur_row_, cur_col_);
      }
      last_row_ = cur_row_;
      last_col_ = cur_col_;
    } else if (cur_col_ != kCode && cur_row_ != last_row_) {
      cur_row_ = last_row_;
      cur_col_ = last_col_;
      g.select_cell(cur_row_, cur_col_);
    }
    cur_line_ = (cur_row_ + 1) / 2;
    column_keys();
  }

  // The function keys of the column the cursor moved into, F2-F6 and what F5 opens; in the name,
  // mark, class and balance columns they keep their state.  On an amount all five are off and
  // the line's tax is taken as not worked out, so the next RETURN works it out again for the
  // amount as it then stands.
  void column_keys() {
    struct Keys {
      int col;
      bool f3, f5, f6;
      int f5_role;  // 0: kept
    };
    static constexpr Keys kKeys[] = {{kDate, true, true, false, 1},     {kCode, false, true, false, 2},
                                     {kDesc, false, false, true, 0},    {kAmount7, false, false, false, 0},
                                     {kAmount8, false, false, false, 0}};
    for (const Keys& k : kKeys) {
      if (k.col != cur_col_) continue;
      const auto key = [this](const char* name, const char* caption, bool on) {
        button(name).set_caption(fit(sj(caption), 8));
        button(name).set_enabled(on);
      };
      key("PF2", "F2", false);
      // In delete mode F3 is the way back out of it and keeps its caption.
      if (!delete_mode_) key("PF3", "削除", k.f3);
      key("PF4", "F4", false);
      key("PF5", k.col == kCode ? "科目検索" : "仕訳検索", k.f5);
      key("PF6", "摘要検索", k.f6);
      if (k.f5_role != 0) f5_role_ = k.f5_role;
    }
    // A key after RETURN enters the cell the cursor stands on again: that is no move (whether
    // the amount was typed anew is seen on RETURN, amount_return).  Any other cell leaves the
    // amount whose tax was worked out, and coming back to it works the tax out again.
    const bool on_taxed = cur_row_ == taxed_row_ && cur_col_ == taxed_col_;
    if (!on_taxed) left_taxed_ = true;
    if ((cur_col_ == kAmount7 || cur_col_ == kAmount8) && (left_taxed_ || !on_taxed)) tax_.state = LineTax::State::Pending;
  }

  // A click cannot move to another book line; on an amount, the other side's amount of the
  // cursor's row is emptied (the side the line was posted on, a receipt for a line not posted).
  void table2_click() {
    Control& g = grid("TABLE2");
    const int r = g.click_row();
    if (r < 1) return;
    const bool same_line = r % 2 == 1 ? (cur_row_ == r || cur_row_ == r + 1) : (cur_row_ == r || cur_row_ == r - 1);
    if (!same_line) g.select_cell(cur_row_, cur_col_);
    if (cur_col_ == kAmount7 || cur_col_ == kAmount8) {
      const auto& line = lines_[static_cast<std::size_t>((cur_row_ + 1) / 2)];
      const bool payment = line && line->main.get_int(DMT::MT_KIND) != 0;
      clear_cell(cur_row_, payment ? receipt_col() : payment_col());
    }
  }

  void pf5_caption() {
    Control& pf5 = button("PF5");
    if (cur_col_ == kDate) {
      pf5.set_caption(sj("仕訳検索"));
      pf5.set_enabled(true);
      f5_role_ = 1;
    } else if (cur_col_ == kCode) {
      pf5.set_caption(sj("科目検索"));
      pf5.set_enabled(true);
      f5_role_ = 2;
    } else {
      pf5.set_caption(sj("F5"));
      pf5.set_enabled(false);
    }
    button("PF6").set_enabled(cur_col_ == kDesc);
  }

  // The keys after RETURN: F5 by the column, F3 (delete mode) only in the date column; in delete
  // mode F3 stays the way out of it.
  void return_keys() {
    pf5_caption();
    if (!delete_mode_) button("PF3").set_enabled(cur_col_ == kDate);
  }

  std::int64_t cell_int(int r, int c) { return grid("TABLE2").cell_value(r, c).to_int(); }

  void table2_return() {
    Control& g = grid("TABLE2");
    cur_row_ = g.current_row();
    cur_col_ = g.current_col();
    cur_line_ = (cur_row_ + 1) / 2;
    const int first = 2 * cur_line_ - 1;
    switch (cur_col_) {
      case kDate: {
        if (cur_row_ != first) break;
        // A short date is completed from the line above (the line below on line 1, the fiscal
        // start when that has none).
        std::int64_t ref = 0;
        if (cur_line_ > 1 && lines_[cur_line_ - 1]) ref = lines_[cur_line_ - 1]->main.get_int(DMT::MT_SWDT);
        if (cur_line_ > 1 && ref == 0) ref = cell_int(first - 2, kDate);
        if (cur_line_ == 1) ref = cell_int(3, kDate);
        if (ref == 0) ref = jm_.get_int(DJM::JM_KYMD);
        const std::int64_t date = journal::complete_date(cell_int(first, kDate) % 100000000, ref);
        g.set_cell_value(first, kDate, Decimal(static_cast<long long>(date)));
        if (date < jm_.get_int(DJM::JM_KYMD) || date > jm_.get_int(DJM::JM_SYMD.at(20))) {
          message_box(sj("日付が違います！"));
          break;
        }
        if (!date_ok(date)) break;
        cur_col_ = kCode;
        break;
      }
      case kCode:
        kamokuread();
        break;
      case kDesc:
        taisyakuset();
        break;
      case kAmount7:
      case kAmount8:
        amount_return();
        return;
      default:
        break;
    }
    select_cursor();
    return_keys();
  }

  // HIZUKEHOKAN of a line date: its period, or its message shown.
  bool date_ok(std::int64_t date) {
    const cashbook::LineDate d = cashbook::check_line_date(date, jm_);
    if (!d.ok()) {
      message_box(sj(d.message));
      return false;
    }
    return true;
  }

  // KAMOKUREAD: the counter account of the line, main account on the first row, sub-account on
  // the second.
  void kamokuread() {
    Control& g = grid("TABLE2");
    if (cell_int(cur_row_, kCode) == 0 && cur_row_ > 2)
      g.set_cell_value(cur_row_, kCode, g.cell_value(cur_row_ - 2, kCode));
    const bool first_row = cur_row_ % 2 == 1;
    DKM::Rec a;
    if (first_row) {
      if (!read_external(a, cell_int(cur_row_, kCode), 0)) {
        message_box(sj("該当科目がありません！"));
        return;
      }
      g.set_cell(cur_row_, kName, fit(a.get(DKM::KM_RNAM), 12));
      counter_ = a;
      if (a.get_int(DKM::KM_HJKB) != 0) {
        cur_row_ += 1;
        return;
      }
      clear_cell(cur_row_ + 1, kCode);
      clear_cell(cur_row_ + 1, kName);
      if (a.get_int(DKM::KM_SYCD) == book_account_ / 1000 && !same_account_ok("同一科目の仕訳ですが、よろしいですか？")) return;
      cur_col_ = kDesc;
      return;
    }
    if (cell_int(cur_row_, kCode) <= 0) return;
    if (!read_external(a, cell_int(cur_row_ - 1, kCode), cell_int(cur_row_, kCode))) {
      message_box(sj("該当科目がありません！"));
      return;
    }
    std::string name = fit(a.get(DKM::KM_RNAM), 12);
    if (a.get_int(DKM::KM_BUSW) != 0) {
      const std::string dept = journal::set_buix(jm_, a.get_int(DKM::KM_HJCD));
      if (dept != journal::set_buix(jm_, 100)) name = dept;
    }
    g.set_cell(cur_row_, kName, name);
    counter_ = a;
    if (a.get_int(DKM::KM_KMCD) == book_account_ && !same_account_ok("同一科目の仕訳ですが、よろしいですか？")) return;
    cur_row_ -= 1;
    cur_col_ = kDesc;
  }

  bool same_account_ok(const char* question) {
    return message_box(sj(question), sj("科目が同じです"), box::YesNo | box::IconQuestion | box::DefaultButton2) ==
           box::IdYes;
  }

  void clear_cell(int r, int c) { grid("TABLE2").set_cell(r, c, std::string(56, ' ')); }

  // TAISYAKUSET: after the description the cursor goes to the amount column the line uses: the
  // column already holding an amount, else the one the counter account's nature suggests.
  void taisyakuset() {
    if (cur_row_ % 2 == 0) cur_row_ -= 1;
    if (!grid("TABLE2").cell_value(cur_row_, kAmount7).is_zero()) {
      cur_col_ = kAmount7;
    } else if (!grid("TABLE2").cell_value(cur_row_, kAmount8).is_zero()) {
      cur_col_ = kAmount8;
    } else {
      // An account whose balance is a credit (income, liabilities) is met by a receipt.
      const bool receipt = counter_.get_int(DKM::KM_TSSW) != 0;
      cur_col_ = receipt ? receipt_col() : payment_col();
    }
  }

  // ---- tax of the line

  // The tax class of the counter account for the line's side and date (KAMOKUREAD-R/-S).
  bool line_tax_class(bool receipt) {
    const int r = 2 * cur_line_ - 1;
    DKM::Rec a;
    if (cell_int(r, kCode) <= 0 || !read_external(a, cell_int(r, kCode), 0)) return false;
    if (a.get_int(DKM::KM_HJKB) != 0) {
      if (cell_int(r + 1, kCode) <= 0 || !read_external(a, cell_int(r, kCode), cell_int(r + 1, kCode))) return false;
    }
    const std::int64_t date = journal::western_date(cell_int(r, kDate) % 100000000, journal::date_rule(jm_));
    // A receipt takes the counter account's credit-side class, a payment its debit-side class.
    const int cls = journal::regime_class(a, !receipt, date);
    if (cls == 0) return false;
    line_tax_class_ = cls;
    return true;
  }

  // ZRMSREAD: the tax of `amount` by the line's class, shown on the line; the tax amount.
  std::int64_t zrmsread(std::int64_t amount) {
    Control& g = grid("TABLE2");
    const int r = 2 * cur_line_ - 1;
    tax_.entry = tax_inclusive_;
    SZR::Rec z;
    z.set(SZR::ZR_ZKBN, line_tax_class_);
    if (!zr_.read(z).ok()) {
      button("PF2").set_caption(fit(sj("F2"), 8));
      button("PF2").set_enabled(false);
      clear_cell(r, kMark);
      clear_cell(r + 1, kMark);
      tax_.state = LineTax::State::NoTaxFields;
      return 0;
    }
    button("PF2").set_enabled(true);
    const int cls = line_tax_class_;
    const auto keys = [&](const char* f3, bool f3_on) {
      button("PF2").set_caption(fit(sj("F2"), 8));
      button("PF2").set_enabled(false);
      button("PF3").set_caption(fit(sj(f3), 8));
      button("PF3").set_enabled(f3_on);
      button("PF4").set_caption(fit(sj("F4"), 8));
      button("PF4").set_enabled(false);
    };
    if (journal::transaction_digit(cls) == 9) {
      for (int c : {kMark, kRate}) {
        clear_cell(r, c);
        clear_cell(r + 1, c);
      }
      keys("F3", false);
      tax_.state = LineTax::State::NoTaxFields;
      return 0;
    }
    const int kind = journal::kind_digit(cls);
    g.set_cell(r, kMark, z.get(SZR::ZR_MARK));
    g.set_cell(r + 1, kMark, sj(tax_inclusive_ == TaxEntry::Included ? "込" : "抜"));
    if (kind == 0 || kind >= 7) {
      if (kind == 7) { keys("免税", true); tax_.kind = LineTax::Kind::Exempt; }
      else if (kind == 8) { keys("非課税", true); tax_.kind = LineTax::Kind::NonTaxable; }
      else if (kind == 9) { keys("不課税", true); tax_.kind = LineTax::Kind::OutOfScope; }
      else keys("F3", false);
      tax_.state = LineTax::State::FromRateMaster;
      clear_cell(r, kRate);
      clear_cell(r + 1, kRate);
      return 0;
    }
    tax_.state = LineTax::State::FromRateMaster;
    const std::int64_t rate = z.get_int(SZR::ZR_ZEIRITU);
    std::int64_t tax = journal::round_tax(journal::tax_hundredths(amount, rate, tax_inclusive_ == TaxEntry::Included),
                                          static_cast<int>(jm_.get_int(DJM::JM_HASU)));
    if (jm_.get_int(DJM::JM_KEIRIKB) == 2) tax = 0;
    if (kind == 1 || kind == 2) g.set_cell(r + 1, kRate, journal::rate_text(cls)); else clear_cell(r + 1, kRate);
    button("PF2").set_caption(fit(sj("税率"), 8));
    button("PF3").set_caption(fit(sj("課税"), 8));
    button("PF4").set_caption(fit(sj(tax_inclusive_ == TaxEntry::Included ? "税込" : "税抜"), 8));
    button("PF3").set_enabled(true);
    button("PF4").set_enabled(true);
    tax_.kind = LineTax::Kind::Taxable;
    return tax;
  }

  // ZEICLK-R / -S: the tax of the amount just typed in column `col`.
  void zeiclk(int col) {
    const int r = 2 * cur_line_ - 1;
    line_tax_amount_ = 0;
    const std::int64_t amount = cell_int(r, col);
    taxed_amount_ = amount;
    taxed_row_ = r;
    taxed_col_ = col;
    left_taxed_ = false;
    line_tax_class(col == receipt_col());
    const std::int64_t tax = zrmsread(amount);
    Control& g = grid("TABLE2");
    g.set_cell_value(r + 1, col, Decimal(static_cast<long long>(tax)));
    clear_cell(r + 1, col == kAmount7 ? kAmount8 : kAmount7);
    line_tax_amount_ = tax;
  }

  // ZEIHENKOU: the tax again after the class or the inclusive mode changed.
  void zeihenkou() {
    const int r = 2 * cur_line_ - 1;
    int col = kAmount7;
    std::int64_t amount = cell_int(r, kAmount7);
    if (amount == 0) {
      col = kAmount8;
      amount = cell_int(r, kAmount8);
    }
    if (amount == 0) return;
    const std::int64_t tax = zrmsread(amount);
    if (tax == 0) return;
    grid("TABLE2").set_cell_value(r + 1, col, Decimal(static_cast<long long>(tax)));
    clear_cell(r + 1, col == kAmount7 ? kAmount8 : kAmount7);
    line_tax_amount_ = tax;
  }

  void pf4_click() {
    tax_inclusive_ = tax_inclusive_ == TaxEntry::Included && jm_.get_int(DJM::JM_KEIRIKB) == 1 ? TaxEntry::Excluded
                                                                                                : TaxEntry::Included;
    zeihenkou();
    focus_grid();
    select_cursor();
  }

  // ---- posting a line

  void amount_return() {
    const int r = 2 * cur_line_ - 1;
    // An amount typed anew after its tax was shown has its tax worked out again.
    if (tax_.worked_out() && cur_row_ == r && cell_int(r, cur_col_) != taxed_amount_) tax_.state = LineTax::State::Pending;
    if (cur_row_ == r && cell_int(r, cur_col_) == 0) {
      // No amount on this side: the left column goes on to the right one, the right one stays.
      if (cur_col_ == kAmount7) cur_col_ = kAmount8;
      select_cursor();
      return_keys();
      return;
    }
    if (cur_row_ == r) clear_cell(r, cur_col_ == kAmount7 ? kAmount8 : kAmount7);
    if (cur_row_ == r && cell_int(r, cur_col_) != 0) {
      if (jm_.get_int(DJM::JM_KZKB) != 1 && !tax_.worked_out()) {
        tax_.state = LineTax::State::NoTaxFields;   // zeiclk settles it
        zeiclk(cur_col_);
        if (jm_.get_int(DJM::JM_KAINYUKB) != 1 || counter_.get_int(DKM::KM_ZNIKBN) == 1) {
          // The user sees the tax and may change it before RETURN posts the line.
          select_cursor();
          return;
        }
      }
    }
    line_tax_amount_ = jm_.get_int(DJM::JM_KEIRIKB) == 2 ? 0 : cell_int(r + 1, cur_col_ == kAmount7 ? kAmount7 : kAmount8);
    cur_row_ = r;
    const bool created = !lines_[cur_line_];
    const bool posted = created ? sakusei() : syuusei();
    reset_tax_keys();
    if (!posted) {
      select_cursor();
      return;
    }
    cur_row_ = r + 2;
    cur_col_ = kDate;
    if (insert_line_ == 0 && created) syokidisp();
    if (insert_line_ != 0) item_on();
    if (created) timer("TIMER1").set_active(true);
    select_cursor();
    return_keys();
  }

  void reset_tax_keys() {
    tax_.restart();
    tax_inclusive_ = static_cast<TaxEntry>(jm_.get_int(DJM::JM_SNKB));
    button("PF2").set_caption(fit(sj("F2"), 8));
    button("PF3").set_caption(fit(sj("削除"), 8));
    button("PF4").set_caption(fit(sj("F4"), 8));
    button("PF2").set_enabled(false);
    button("PF3").set_enabled(true);
    button("PF4").set_enabled(false);
  }

  // DATACHECK: the line's date, counter account and amount before it is stored.
  bool datacheck() {
    const int r = 2 * cur_line_ - 1;
    if (!date_ok(cell_int(r, kDate) % 100000000)) return false;
    if (cell_int(r, kCode) == 0) {
      message_box(sj("相手科目が指定されていません！"));
      return false;
    }
    DKM::Rec book;
    if (read_account(book, book_account_) && cell_int(r, kCode) == book.get_int(DKM::KM_GBCD) &&
        cell_int(r + 1, kCode) == book_account_ % 1000 &&
        !same_account_ok("同一科目の仕訳ですが、本当によろしいですか？"))
      return false;
    if (cell_int(r, kAmount7) == 0 && cell_int(r, kAmount8) == 0) {
      message_box(sj("金額が入力されていません！"));
      return false;
    }
    return true;
  }

  // JIGYOUREAD: the company master for the posting.
  bool jigyouread() {
    jm_.set(DJM::JM_KEY, 1);
    const files::FileStatus st = jm_file_.read(jm_);
    if (st.ok()) return true;
    message_box(sj(st == files::status::kNotFound ? "事業所マスタ読み込みエラー！" : "他で使用中です！"));
    return false;
  }

  // The postings of the line as it stands on the grid: the book's posting and the counter's,
  // with the tax line of the counter's side when the line carries tax.
  struct LineEntry {
    std::vector<DMT::Rec> postings;
    bool receipt = false;
  };
  std::optional<LineEntry> line_entry(std::int64_t slip, const BookLine* old) {
    const int r = 2 * cur_line_ - 1;
    LineEntry e;
    e.receipt = cell_int(r, receipt_col()) != 0;
    const std::int64_t amount = cell_int(r, e.receipt ? receipt_col() : payment_col());
    DKM::Rec c;
    if (!read_external(c, cell_int(r, kCode), 0)) {
      message_box(sj("該当科目がありません！"));
      return std::nullopt;
    }
    if (c.get_int(DKM::KM_HJKB) != 0) {
      // An account kept by sub-accounts is posted on one of them.
      if (cell_int(r + 1, kCode) == 0) {
        message_box(sj("補助科目が指定されていません！"));
        return std::nullopt;
      }
      if (!read_external(c, cell_int(r, kCode), cell_int(r + 1, kCode))) {
        message_box(sj("補助科目がありません！"));
        return std::nullopt;
      }
    }
    const journal::Account counter{c.get_int(DKM::KM_SYCD), c.get_int(DKM::KM_HJCD)};
    const journal::Account book{book_account_ / 1000, book_account_ % 1000};
    tax_.settle();
    const std::int64_t tax = tax_.carries_tax_fields() ? line_tax_amount_ : 0;

    e.postings = cashbook::line_postings({.slip = slip,
                                          .date = cell_int(r, kDate) % 100000000,
                                          .amount = amount,
                                          .receipt = e.receipt,
                                          .book = book,
                                          .counter = counter,
                                          .description = journal::split_description(grid("TABLE2").cell(r, kDesc, 40)),
                                          .note = old ? static_cast<int>(old->main.get_int(DMT::MT_FSFLG)) : 0,
                                          .old = old,
                                          .new_seq = new_seq_,
                                          .tax = tax_,
                                          .tax_amount = tax,
                                          .book_tax_class = book_tax_class_,
                                          .line_tax_class = line_tax_class_},
                                         jm_);
    return e;
  }

  // The stored postings of a line, by prime key: both sides of its main line and of its tax lines.
  std::vector<DMT::Rec> stored_keys(const BookLine& line) {
    std::vector<DMT::Rec> keys;
    for (int sub = 0; sub <= 2; ++sub)
      for (int kind = 0; kind <= 1; ++kind) {
        DMT::Rec k = line.main;
        k.set(DMT::MT_KIND, kind);
        k.set(DMT::MT_LNSUB, sub);
        if (mt_.read(k).ok()) keys.push_back(k);
      }
    return keys;
  }

  // The message for stored postings without one of the entry's two main postings (null: both
  // there), the debit side's named first.
  static const char* missing_side(const std::vector<DMT::Rec>& keys) {
    for (int kind = 0; kind <= 1; ++kind) {
      const bool there = std::any_of(keys.begin(), keys.end(), [&](const DMT::Rec& k) {
        return k.get_int(DMT::MT_KIND) == kind && k.get_int(DMT::MT_LNSUB) == 0;
      });
      if (!there) return kind == 0 ? "（借方）仕訳データ読込みエラー！" : "（貸方）仕訳データ読込みエラー！";
    }
    return nullptr;
  }

  // The entry written whole: on failure nothing of it stays and its message is shown.
  bool write(const std::vector<DMT::Rec>& remove, const std::vector<DMT::Rec>& postings) {
    journal::AccountTotals totals(km_, jm_, true);
    journal::EntryPostings entry(mt_, totals);
    bool missing = false;
    const journal::EntryPostings::Failure f =
        entry.write_entry(remove, postings, [&](const journal::TotalsProblem& p, journal::TotalsOp) {
          if (!missing) message_box(account_message(p));
          missing = true;
        });
    if (f.ok()) return true;
    message_box(failure_message(f, remove, postings));
    return false;
  }

  std::string account_message(const journal::TotalsProblem& p) {
    // The book account's own record is named as the cash account, whatever the book.
    if (p.main == book_account_ / 1000 && p.sub == 0)
      return sj(p.kind == journal::TotalsProblem::RewriteFailed ? "現金科目（内部ｺｰﾄﾞ[100]のレコードが更新出来ません！"
                                                                : "現金科目（内部ｺｰﾄﾞ[100]のレコードがありません！");
    DKM::Rec a;
    const std::int64_t ext = read_account(a, p.main * 1000) ? a.get_int(DKM::KM_GBCD) : p.main;
    const char* tail = p.kind == journal::TotalsProblem::RewriteFailed ? "]のレコードが更新出来ません！"
                                                                     : "]のレコードがありません！";
    if (p.sub != 0) tail = p.kind == journal::TotalsProblem::RewriteFailed ? "]の補助レコードが更新出来ません！"
                                                                         : "]の補助レコードがありません！";
    char code[8];
    std::snprintf(code, sizeof code, "%03lld", static_cast<long long>(ext % 1000));
    return sj("科目（外部ｺｰﾄﾞ[") + code + sj(tail);
  }

  // The message of a failed entry: a posting's write, change or delete by its side, or the
  // account whose totals could not be rewritten (the book account's named as the cash account).
  std::string failure_message(const journal::EntryPostings::Failure& f, const std::vector<DMT::Rec>& remove,
                              const std::vector<DMT::Rec>& postings) {
    const bool deleting = !remove.empty() && postings.empty(), changing = !remove.empty() && !postings.empty();
    const std::int64_t account = f.posting.get_int(DMT::MT_KMCD);
    if (f.what == journal::EntryPostings::Failure::Totals) {
      if (account == book_account_) return sj("現金科目（内部ｺｰﾄﾞ[100]のレコードが更新出来ません！");
      journal::TotalsProblem p{journal::TotalsProblem::RewriteFailed, account / 1000, account % 1000, f.status};
      return account_message(p);
    }
    const bool debit = f.posting.get_int(DMT::MT_KIND) == 0;
    const std::int64_t sub = f.posting.get_int(DMT::MT_LNSUB);
    if (sub == 1 || sub == 2) {
      // A tax posting: named by the side of the main posting whose tax it is (line 001 a debit's,
      // 002 a credit's), then its own side.  A change takes tax postings out and writes them
      // again, so its failure is one or the other.
      const bool removed = deleting || (changing && std::find(remove.begin(), remove.end(), f.posting) != remove.end() &&
                                        std::find(postings.begin(), postings.end(), f.posting) == postings.end());
      static const char* const kTaxMessages[2][2][2] = {
          {{"（借方／借方）消費税仕訳データ書き込みエラー！", "（借方／貸方）消費税仕訳データ書き込みエラー！"},
           {"（借方／借方消費税）仕訳データ削除エラー！", "（借方／貸方消費税）仕訳データ削除エラー！"}},
          {{"（貸方／借方）消費税仕訳データ書き込みエラー！", "（貸方／貸方）消費税仕訳データ書き込みエラー！"},
           {"（貸方／借方消費税）仕訳データ削除エラー！", "（貸方／貸方消費税）仕訳データ削除エラー！"}}};
      return sj(kTaxMessages[sub - 1][removed ? 1 : 0][debit ? 0 : 1]);
    }
    if (deleting) return sj(debit ? "（借方）仕訳データ削除エラー！" : "（貸方）仕訳データ削除エラー！");
    if (changing) return sj(debit ? "（借方）仕訳データ修正エラー！" : "（貸方）仕訳データ修正エラー！");
    return sj(debit ? "（借方）仕訳データ書き込みエラー！" : "（貸方）仕訳データ書き込みエラー！");
  }

  // SAKUSEI: a new line, a new journal entry.
  bool sakusei() {
    set_screen_enabled(false);
    const bool ok = [&] {
      if (!datacheck() || !jigyouread()) return false;
      // The entry's unit first, so that the next slip number is read under the journal's lock.
      if (const files::FileStatus st = files::begin_unit({&mt_, &km_}); !st.ok()) {
        message_box(sj("（１）仕訳データ書き込みエラー！ ｺｰﾄﾞ=") + std::string(st.str()));
        return false;
      }
      // The next slip number after the highest of the debit postings; a journal that cannot be
      // read numbers nothing.
      const std::optional<std::int64_t> last = journal::last_slip(mt_, 0);
      if (!last) {
        message_box(sj("（１）仕訳データ読込エラー！"));
        return false;
      }
      const std::int64_t slip = *last + 1;
      if (slip > journal::kLastSlip) {
        message_box(journal::slip_numbers_used_up());
        return false;
      }
      const std::vector<DMT::Rec> renumbered = entry_order_place();
      auto e = line_entry(slip, nullptr);
      if (!e || !write({}, e->postings)) return false;
      renumber(renumbered);
      save_mark_ = 0;
      // The company master is rewritten as read; the last slip number and the save mark go into
      // it only when the screen closes.
      if (!jm_file_.rewrite(jm_).ok()) message_box(sj("事業所マスタ更新エラー！"));
      // A line added at the end is shown by the book's end, which the grid's RETURN shows next;
      // a line posted into an opened line shows its page again.
      if (insert_line_ != 0) {
        if (cur_row_ == 1 && same_date_order_ == 0) {
          shared::record<JRFIND_COMMON_AREA>().set(JRFIND_COMMON_AREA::JRF_SWNO, slip);
          srchdisplay();
        } else {
          saihyouji();
        }
      }
      return true;
    }();
    set_screen_enabled(true);
    return ok;
  }

  // The place of a new line among the lines of its date in entry order (NEW-SEQ-NO).  A line
  // opened above a line of the same date goes just before it, and the date's lines are numbered
  // again (what comes back are the postings to renumber, the new line's place left out); a line
  // after the date's last line goes after it; otherwise it takes 000, as in receipts-first order.
  std::vector<DMT::Rec> entry_order_place() {
    new_seq_ = 0;
    if (same_date_order_ != 1) return {};
    const int r = 2 * cur_line_ - 1;
    const std::int64_t date = cell_int(r, kDate) % 100000000;
    // The slip of the line the new one goes before (0: none).
    std::int64_t follower = 0;
    if (insert_line_ != 0 && cur_line_ < kLines && lines_[cur_line_ + 1] &&
        lines_[cur_line_ + 1]->main.get_int(DMT::MT_SWDT) == date)
      follower = lines_[cur_line_ + 1]->main.get_int(DMT::MT_SWNO);
    cashbook::EntryPlace place = cashbook::entry_order_place(mt_, jm_, book_account_, date, follower);
    new_seq_ = place.seq;
    return std::move(place.renumbered);
  }

  // The entry-order numbers given: each main posting and the book's tax postings of its line.
  // A posting that cannot be read or rewritten is told and the others still get their numbers:
  // the new entry is posted by then, only its place among the date's lines is off, and the
  // screen goes on so that the line is not posted twice.
  void renumber(const std::vector<DMT::Rec>& postings) {
    const cashbook::Renumbered r = cashbook::renumber(mt_, book_account_, postings);
    if (r.unread) message_box(sj("（１）仕訳データ読込エラー！"));
    if (r.unwritten) message_box(sj("（１）仕訳データ更新エラー！"));
  }

  // SYUUSEI: the line's entry changed: its stored postings out, the line's postings in, as one.
  bool syuusei() {
    set_screen_enabled(false);
    const bool ok = [&] {
      if (!datacheck() || !jigyouread()) return false;
      const BookLine old = *lines_[cur_line_];
      auto e = line_entry(old.main.get_int(DMT::MT_SWNO), &old);
      if (!e) return false;
      // Each stored posting leaves the totals of its own date's period.  An entry that has lost
      // one of its sides is not changed.
      const std::vector<DMT::Rec> stored = stored_keys(old);
      if (const char* missing = missing_side(stored)) {
        message_box(sj(missing));
        return false;
      }
      if (!write(stored, e->postings)) return false;
      save_mark_ = 0;
      saihyouji();
      if (!jm_file_.rewrite(jm_).ok()) message_box(sj("事業所マスタ更新エラー！"));
      return true;
    }();
    set_screen_enabled(true);
    focus_grid();
    return ok;
  }

  // SRCHDISPLAY: the page from the slip chosen in the journal search (or just posted).
  void srchdisplay() {
    const std::int64_t slip = shared::record<JRFIND_COMMON_AREA>().get_int(JRFIND_COMMON_AREA::JRF_SWNO);
    const auto p = cashbook::slip_posting(mt_, slip, book_account_);
    if (!p) return;
    for (int n = 1; n <= kLines; ++n)
      if (lines_[n] && lines_[n]->main.get_int(DMT::MT_SWNO) == slip) return;
    if (!cashbook::check_line_date(p->get_int(DMT::MT_SWDT), jm_).ok()) {
      message_box(sj("この仕訳は日付が範囲外で、処理出来ません"));
      return;
    }
    auto a = book_record();
    if (!a) return;
    const std::vector<BookLine> page = book().from(*a, *p, kLines);
    // The window is replaced only once the slip is reached.
    if (page.empty() || page.front().main.get_int(DMT::MT_SWNO) != slip) return;
    show_lines(page);
    place_cursor(1);
  }

  // ---- delete mode and the line buttons

  void pf3_click() {
    focus_grid();
    if (tax_.worked_out()) {
      step_tax_kind();
      return;
    }
    Control& g = grid("TABLE2");
    if (!delete_mode_) {
      kept_line_ = cur_line_;
      button("PF3").set_caption(fit(sj("作成"), 8));
      label("LABEL16").set_visible(true);
      delete_mode_ = true;
      for (int n = 1; n <= kLines; ++n) {
        const bool on = !g.cell_value(2 * n - 1, kDate).is_zero();
        for (const char* b : {"PF13", "PUSHLINE", "MEMOP"}) button(b, n).set_enabled(on);
      }
      for (int c : {kDate, kCode, kDesc, kAmount7, kAmount8}) g.set_col_enabled(c, false);
      return;
    }
    cur_line_ = kept_line_;
    button("PF3").set_caption(fit(sj("削除"), 8));
    label("LABEL16").set_visible(false);
    delete_mode_ = false;
    for (int n = 1; n <= kLines; ++n) {
      button("PF13", n).set_enabled(false);
      button("PUSHLINE", n).set_enabled(true);
      button("MEMOP", n).set_enabled(true);
    }
    for (int c : {kDate, kCode, kDesc, kAmount7, kAmount8}) g.set_col_enabled(c, true);
    select_cursor();
  }

  // F3 on a taxed line: 課税 → 免税 → 非課税 → 不課税 → 課税.
  void step_tax_kind() {
    static constexpr int kLast[] = {70, 80, 90, 20};
    static constexpr const char* kCaption[] = {"免税", "非課税", "不課税", "課税"};
    const LineTax::Kind was = tax_.kind;
    const int k = static_cast<int>(was);
    line_tax_class_ = line_tax_class_ / 100 * 100 + kLast[k];
    button("PF3").set_caption(fit(sj(kCaption[k]), 8));
    zeihenkou();                      // works the kind out from the new class; the step decides
    tax_.kind = LineTax::next(was);
    focus_grid();
  }

  void pushline_click(int n) {
    cur_line_ = n;
    focus_grid();
    linecontrol();
    select_cursor();
  }

  // LINECONTROL: in delete mode the line's entry is deleted after the question; a line open for
  // insertion is closed again; otherwise a line holding an entry opens an empty line in its place
  // (the lines from it move down one), and an empty line takes the cursor.
  void linecontrol() {
    if (delete_mode_) {
      if (!lines_[cur_line_]) return;
      // The line asked about stands in red while the question is open.
      Control& g = grid("TABLE2");
      const int r = 2 * cur_line_ - 1;
      for (int c = 1; c <= 9; ++c) g.set_cell_back_color(r, c, Color::rgb(255, 0, 0));
      const bool yes =
          message_box(sj("指定行を削除しますか？"), sj("仕訳の削除"), box::YesNo | box::IconQuestion) == box::IdYes;
      if (yes && sakujyo()) saihyouji();
      for (int c = 1; c <= 9; ++c) g.set_cell_back_color(r, c, colors::white);
      slc_item_on_off();
      return;
    }
    if (insert_line_ != 0) {
      saihyouji();
      insert_line_ = 0;
      item_on();
      cur_line_ = (cur_row_ + 1) / 2;
      return;
    }
    const int n = cur_line_;
    if (!grid("TABLE2").cell_value(2 * n - 1, kDate).is_zero()) {
      insert_line_ = n;
      shift_down_from(n);
      clear_row(2 * n - 1);
      clear_row(2 * n);
      lines_[n].reset();
      button("MEMOP", n).set_caption(sj("ﾒﾓ"));
      item_off();
    }
    place_cursor(2 * n - 1);
  }

  // The lines from `n` on move down one; line 8 leaves the grid.
  void shift_down_from(int n) {
    const std::array<std::optional<BookLine>, kLines + 1> was = lines_;
    Control& g = grid("TABLE2");
    for (int k = kLines; k > n; --k) {
      for (int off = 0; off < 2; ++off)
        for (int c = 1; c <= 9; ++c) g.set_cell(2 * k - 1 + off, c, g.cell(2 * k - 3 + off, c));
      lines_[k] = was[k - 1];
      button("MEMOP", k).set_caption(button("MEMOP", k - 1).caption());
    }
  }

  // SAKUJYO: the entry of line CUR-LINE deleted with all its postings and its sticky note.
  bool sakujyo() {
    set_screen_enabled(false);
    cur_row_ = 2 * cur_line_ - 1;
    const bool ok = [&] {
      if (!datacheck() || !jigyouread()) return false;
      const BookLine old = *lines_[cur_line_];
      const std::int64_t slip = old.main.get_int(DMT::MT_SWNO);
      const auto note = journal::delete_fusen(fs_, slip);
      // An entry that has lost one of its sides is deleted as far as it is there, and the side
      // that was missing is told.
      const std::vector<DMT::Rec> stored = stored_keys(old);
      if (!write(stored, {})) {
        if (note) files::ignore(fs_.write(*note), "the note is put back with the entry");
        return false;
      }
      if (const char* missing = missing_side(stored)) message_box(sj(missing));
      // The lines below lose the deleted line's amount and its tax on the book.
      Decimal gone = cashbook::effect(old.main);
      if (old.tax) gone = gone + cashbook::effect(*old.tax);
      for (int n = cur_line_ + 1; n <= kLines; ++n)
        if (lines_[n]) {
          lines_[n]->after_main.add(-gone);
          lines_[n]->after_tax.add(-gone);
        }
      lines_[cur_line_].reset();
      save_mark_ = 0;
      if (!jm_file_.rewrite(jm_).ok()) message_box(sj("事業所マスタ更新エラー！"));
      return true;
    }();
    set_screen_enabled(true);
    return ok;
  }

  // ---- the cursor after a posting

  void timer1_timer() {
    timer("TIMER1").set_active(false);
    // Past the last line (a line 8 completed): one line down first, so the cursor stays on the
    // grid.
    if (cur_row_ > kRows - 1) {
      cur_row_ = kRows - 1;
      focus_grid();
      linedown();
    }
    cur_line_ = (cur_row_ + 1) / 2;
    focus_grid();
    if (cur_line_ == kLines && lines_[kLines]) {
      linedown();
      cur_line_ = kLines;
    }
    linecontrol();
    select_cursor();
  }

  // ---- keys

  void pf5_click() {
    if (f5_role_ == 2) {
      // The main-account picker on a line's first row, the sub-account picker on its second.
      using KH = KAMOKUHYOUJI_COMMON_AREA;
      auto& a = shared::record<KH>();
      const int first = 2 * cur_line_ - 1;
      a.set(KH::KH_SYUKM, cell_int(first, kCode) % 1000);
      a.set(KH::KH_HOJYO, cell_int(first + 1, kCode) % 1000);
      child_ = Child::Account;
      const bool sub = cur_row_ % 2 == 0;
      set_screen_enabled(false);
      if (open_screen(sub ? "SUBPICK.DLL" : "MAINPICK.DLL", sub ? "SUBPICK" : "MAINPICK") < 0)
        picker_failed(sub ? "補助科目一覧表のウインドウが開けませんでした！" : "科目一覧表のウインドウが開けませんでした！");
      return;
    }
    if (f5_role_ == 1) {
      // The search takes the account by the code the user sees.
      shared::record<JRFIND_COMMON_AREA>().set(JRFIND_COMMON_AREA::JRF_KMCD, field("GSYCD").value().to_int() % 1000);
      child_ = Child::Search;
      set_screen_enabled(false);
      if (open_screen("JRFIND.DLL", "JRFIND") < 0) set_screen_enabled(true);
    }
  }

  void pf2_click() {
    set_screen_enabled(false);
    const Child before = child_;
    child_ = Child::TaxClass;
    if (open_screen("TAXPICK.DLL", "TAXPICK") < 0) {
      child_ = before;
      set_screen_enabled(true);
    }
  }

  // The description picker for the line: the book account, then the counter account.
  void pf6_click() {
    using TH = TEKIYOUHYOUJI_COMMON_AREA;
    auto& t = shared::record<TH>();
    const int r = 2 * cur_line_ - 1;
    t.set(TH::TH_KBN, 2);
    t.set(TH::TH_KAR1, book_account_ / 1000);
    t.set(TH::TH_KAR2, book_account_ % 1000);
    t.set(TH::TH_KAS1, cell_int(r, kCode) % 1000);
    t.set(TH::TH_KAS2, cell_int(r + 1, kCode) % 1000);
    t.set(TH::TH_TKNO, 0);
    t.set(TH::TH_TEKI, "");
    child_ = Child::Description;
    set_screen_enabled(false);
    if (open_screen("MEMOPICK.DLL", "MEMOPICK") < 0) picker_failed("摘要一覧表のウインドウが開けませんでした！");
  }

  // A picker that did not open: its message, and the screen as it was.
  void picker_failed(const char* message) {
    message_box(sj(message));
    grid("TABLE2").select_cell(cur_row_, cur_col_);
    set_screen_enabled(true);
  }

  // F8 empties the grid's current cell; the focus goes back to the grid as the user's would, so
  // the grid's own handling of the cell runs (an amount emptied has its tax worked out anew).
  void pf8_click() {
    Control& g = grid("TABLE2");
    clear_cell(g.current_row(), g.current_col());
    g.set_focus();
    select_cursor();
  }

  void memop_click(int n) {
    child_ = Child::Note;
    note_line_ = n;
    auto& pin = shared::record<PINNOTE_INTERFACE>();
    pin.set(PINNOTE_INTERFACE::PIN_STATE, 1);
    std::optional<std::string> memo;
    // Only a posted line whose postings say a note is on shows its text.
    if (lines_[n] && lines_[n]->main.get_int(DMT::MT_FSFLG) == 1)
      memo = journal::read_fusen(fs_, lines_[n]->main.get_int(DMT::MT_SWNO));
    pin.set(PINNOTE_INTERFACE::PIN_MEMO, memo ? *memo : std::string(40, ' '));
    set_screen_enabled(false);
    if (open_screen("PINNOTE.DLL", "PINNOTE") < 0) {
      set_screen_enabled(true);
      focus_grid();
    }
  }

  void hrb040_closechild() {
    const Child child = child_;
    child_ = Child::None;
    set_screen_enabled(true);
    if (child == Child::Search && shared::record<JRFIND_COMMON_AREA>().get_int(JRFIND_COMMON_AREA::JRF_SWNO) > 0)
      srchdisplay();
    if (child == Child::Account) {
      using KH = KAMOKUHYOUJI_COMMON_AREA;
      auto& a = shared::record<KH>();
      const std::int64_t code = cur_row_ % 2 == 1 ? a.get_int(KH::KH_SYUKM) : a.get_int(KH::KH_HOJYO);
      if (code > 0) {
        grid("TABLE2").set_cell_value(cur_row_, kCode, Decimal(static_cast<long long>(code)));
        kamokuread();
      }
    }
    if (child == Child::Note) fusenupd();
    if (child == Child::Description) {
      const std::string teki(shared::record<TEKIYOUHYOUJI_COMMON_AREA>().get(TEKIYOUHYOUJI_COMMON_AREA::TH_TEKI));
      if (teki.find_first_not_of(' ') != std::string::npos)
        grid("TABLE2").set_cell(2 * cur_line_ - 1, kDesc, fit(teki, 40));
    }
    if (child == Child::TaxClass) {
      const std::int64_t rate = shared::record<ZEIKBN_COMMON_AREA>().get_int(ZEIKBN_COMMON_AREA::VALUE);
      if (rate >= 1 && rate <= 4) {
        line_tax_class_ = static_cast<int>(rate * 1000 + line_tax_class_ % 1000);
        zeihenkou();
      }
    }
    focus_grid();
    select_cursor();
  }

  // FUSENUPD: the note of a posted line.  With the note on and a text, the text is stored and
  // every posting of the slip marked; a blank text removes the note; with the note off the marks
  // go and the stored text stays (it is shown only while the marks say a note is on).
  void fusenupd() {
    auto& pin = shared::record<PINNOTE_INTERFACE>();
    const int n = note_line_;
    if (pin.get_int(PINNOTE_INTERFACE::PIN_RESULT) != 1 || n < 1 || !lines_[n]) return;
    const std::int64_t slip = lines_[n]->main.get_int(DMT::MT_SWNO);
    const std::string memo = journal::blank_fullwidth_spaces(std::string(pin.get(PINNOTE_INTERFACE::PIN_MEMO)));
    const bool blank = memo.find_first_not_of(' ') == std::string::npos;
    const bool on = pin.get_int(PINNOTE_INTERFACE::PIN_STATE) == 1 && !blank;
    if (pin.get_int(PINNOTE_INTERFACE::PIN_STATE) == 1) {
      const auto old = journal::delete_fusen(fs_, slip);
      if (on && !journal::write_fusen(fs_, slip, memo).ok()) {
        if (old) files::ignore(fs_.write(*old), "the note stays as it was");
        // A note that was there could not be replaced; a new one could not be written.
        message_box(sj(old ? "付箋データ更新エラー！" : "付箋データ書き込みエラー！"));
        return;
      }
    }
    // The mark on every posting of the slip, debit side then credit side.
    for (int kind = 0; kind <= 1; ++kind) {
      DMT::Rec p;
      p.set(DMT::MT_KIND, kind);
      p.set(DMT::MT_SWNO, slip);
      if (!mt_.start(p, files::Rel::GE).ok()) continue;
      while (mt_.read_next(p).ok() && p.get_int(DMT::MT_KIND) == kind && p.get_int(DMT::MT_SWNO) == slip) {
        p.set(DMT::MT_FSFLG, on ? 1 : 0);
        if (!mt_.rewrite(p).ok()) {
          static const char* const kMessages[2][2] = {{"（借方）仕訳データ修正エラー！", "（貸方）仕訳データ修正エラー！"},
                                                      {"（借方）消費税仕訳データ修正エラー！", "（貸方）消費税仕訳データ修正エラー！"}};
          message_box(sj(kMessages[p.get_int(DMT::MT_LNSUB) != 0 ? 1 : 0][kind]));
          return;
        }
      }
    }
    saihyouji();
  }

  // ---- data
  common::FileIds ids_;
  files::RelativeFile cmk_;
  files::KeyedFile jm_file_, km_, mt_, tm_, zr_, fs_;
  bool files_open_ = false;
  DJM::Rec jm_;
  std::string screen_caption_;

  bool deposit_ = false;                 // ENTRY-BOOK-KIND-MENU
  int side_order_ = 0;                   // ENTRY-BOOK-KIND: 0 receipts column first
  int same_date_order_ = 0;              // SAME-DATE-ORDER: 1 entry order
  std::int64_t book_account_ = 0;        // BOOK-ACCOUNT
  int book_tax_class_ = 0;               // BOOK-TAX-CLASS
  std::array<std::optional<BookLine>, kLines + 1> lines_{};   // ROW-TABLE by line, 1-8
  DKM::Rec counter_;                     // the counter account last looked up

  int cur_row_ = 1, cur_col_ = 1, cur_line_ = 1, kept_line_ = 1;
  int insert_line_ = 0;                  // INSERT-LINE
  int last_row_ = 1, last_col_ = 1;      // LAST-ROW, LAST-COL: the last cell accepted
  bool delete_mode_ = false;             // DELETE-MODE
  bool focus_by_program_ = false;        // FOCUS-BY-PROGRAM
  int save_mark_ = 0;                    // SAVE-MARK
  Child child_ = Child::None;            // CHILD-KIND
  int f5_role_ = 2;                      // F5-ROLE: 1 the journal search, 2 the account pickers
  int note_line_ = 0;

  LineTax tax_;                          // TAX-LINE-FLAG, LINE-TAX-KIND, TAX-INCLUSIVE-USED
  int line_tax_class_ = 0;               // LINE-TAX-CLASS
  std::int64_t line_tax_amount_ = 0;     // LINE-TAX-AMOUNT
  std::int64_t taxed_amount_ = 0;        // the amount whose tax is shown, and its cell
  int taxed_row_ = 0, taxed_col_ = 0;
  bool left_taxed_ = false;              // the cursor has been on another cell since
  TaxEntry tax_inclusive_ = TaxEntry::None;   // TAX-INCLUSIVE: the entry mode of the next line
  int new_seq_ = 0;                      // NEW-SEQ-NO
};

}  // namespace hrb

HRB_MODULE(r) { r.add<hrb::HRB040>("HRB040"); }
