// The cash book's form and its opening: the book account chosen (typed, or from the lists of
// the book's accounts and of their sub-accounts) and the book's options, the order of a date's
// lines and the amount columns' order, kept on the book account's record.
#include "journal/HRB040/screen.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "common/cash_accounts.h"
#include "common/help_key.h"
#include "common/records/cmk.h"
#include "common/records/dfs.h"
#include "common/records/dtm.h"
#include "common/records/entrywork_common_area.h"
#include "common/records/system_work_common_ext2_area.h"
#include "common/records/szr.h"
#include "common/screen_fit.h"
#include "journal/common/entry_files.h"
#include "journal/common/slips.h"
#include "journal/common/tax.h"
#include "runtime/form/module.h"
#include "runtime/shared/shared.h"

namespace hrb::cashbook {

using namespace form;

namespace {

constexpr const char* kAmount = "---,---,---,---";

constexpr Column kBookColumns[] = {
    date_column("日付", 85, "ZZ99/99/99", Date::completed()),          column("ｺｰﾄﾞ", 35, "999"),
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

}  // namespace

HRB040::HRB040(form::Runtime& rt)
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
  on("TIMER1-TIMER", &HRB040::timer1_timer);
  // What the user does: every key, click and cell of the screen, each leaving the line typed
  // unless it works on it.
  input("TABLE2-CLICK", &HRB040::table2_click, Line::Typed);
  input("TABLE2-EDIT", &HRB040::table2_edit, Line::Typed);
  input("TABLE2-RETURN", &HRB040::table2_return, Line::Typed);
  // A line's date is completed and checked as its typing ends, however the user leaves it (the
  // lower row of a line takes no date).
  completes_date("TABLE2", kDate, [this](const form::DateTyped& t) {
    return t.row % 2 == 1 ? line_date(t.row, t.figure, t.parts) : form::DateMade::as(t.figure);
  });
  input("GSYCD-RETURN", &HRB040::gsycd_return);
  input("GSYCD-EDIT", [this] { button("PF8").set_enabled(false); });
  input("GHJCD-RETURN", &HRB040::ghjcd_return);
  input("TABLE3-CLICK", &HRB040::table3_click);
  input("TABLE4-CLICK", &HRB040::table4_click);
  input("PUSHKM-CLICK", &HRB040::pushkm_click);
  input("RADIO1-CLICK", [this] { same_date_order(SameDateOrder::EntryOrder); });
  input("RADIO2-CLICK", [this] { same_date_order(SameDateOrder::ReceiptsFirst); });
  input("RADIO3-CLICK", [this] { side_order(SideOrder::ReceiptsFirst); });
  input("RADIO4-CLICK", [this] { side_order(SideOrder::PaymentsFirst); });
  for (const char* b : {"PUSHUP", "PF9"}) input(std::string(b) + "-CLICK", [this] { move([this] { lineup(); }); });
  for (const char* b : {"PUSHDOWN", "PF10"}) input(std::string(b) + "-CLICK", [this] { move([this] { linedown(); }); });
  for (const char* b : {"PUSHPUP", "PF14"}) input(std::string(b) + "-CLICK", [this] { move([this] { pageup(); }); });
  for (const char* b : {"PUSHPDOWN", "PF15"}) input(std::string(b) + "-CLICK", [this] { move([this] { pagedown(); }); });
  for (const char* b : {"PUSH43", "PF16"}) input(std::string(b) + "-CLICK", [this] { move([this] { farstline(); }); });
  for (const char* b : {"PUSH42", "PF17"})
    input(std::string(b) + "-CLICK", [this] {
      move([this] {
        cur_line_ = kLines;
        syokidisp();
      });
    });
  input("PUSHLINE-CLICK", &HRB040::pushline_click);
  input("PF13-CLICK", &HRB040::pushline_click);
  input("MEMOP-CLICK", &HRB040::memop_click);
  input("PF1-CLICK", [] { common::help_key(1040000); }, Line::Typed);
  input("PF2-CLICK", &HRB040::pf2_click, Line::Typed);
  input("PF3-CLICK", &HRB040::pf3_click, Line::Typed);   // leaves it for delete mode itself
  input("PF4-CLICK", &HRB040::pf4_click, Line::Typed);
  input("PF5-CLICK", &HRB040::pf5_click, Line::Typed);
  input("PF6-CLICK", &HRB040::pf6_click, Line::Typed);
  input("PF8-CLICK", &HRB040::pf8_click, Line::Typed);
  // 終了 asks and closes, storing nothing; answered No, the line stays as typed.
  on_close("PF12", [this] {
    before_input(Line::Typed);
    pf12_click();
  });
  cell_stores_into(kLineCells);
}

// An input of the user: the tick after a new entry, when it is still to come, runs first, then
// the line typed is left unless the input works on it.
void HRB040::before_input(Line line) {
  stored_.reset();
  told_stored_ = false;
  settle_tick();
  if (line == Line::Left) leave_line();
}

void HRB040::input(std::string_view name, void (HRB040::*fn)(), Line line) {
  on(name, std::function<void()>([this, fn, line] {
       before_input(line);
       (this->*fn)();
     }));
}

void HRB040::input(std::string_view name, void (HRB040::*fn)(int), Line line) {
  on(name, std::function<void(int)>([this, fn, line](int n) {
       before_input(line);
       (this->*fn)(n);
     }));
}

void HRB040::input(std::string_view name, std::function<void()> fn, Line line) {
  on(name, std::function<void()>([this, fn = std::move(fn), line] {
       before_input(line);
       fn();
     }));
}

// ---- opening and closing

bool HRB040::open_files() {
  using files::OpenMode;
  using common::named_open;
  const common::NamedOpen files[] = {
      named_open(cmk_, ids_, "SCMK", OpenMode::Input), named_open(jm_file_, ids_, "DJM ", OpenMode::IO),
      named_open(km_, ids_, "DKM ", OpenMode::IO),     named_open(mt_, ids_, "DMT ", OpenMode::IO),
      named_open(tm_, ids_, "DTM ", OpenMode::Input),  named_open(zr_, ids_, "SZR ", OpenMode::Input),
      named_open(fs_, ids_, "DFS ", OpenMode::IO),
  };
  // A file another program holds is told, and the screen stays while the user tries again; a
  // file that cannot be opened for another reason (a read-only data folder) is told before the
  // screen closes.
  const common::OpenBoxes boxes = common::open_boxes(*this);
  if (!common::open_in_order(files, [this] { close_files(); }, boxes.retry, boxes.tell)) return false;
  stamps_.open(ids_, jm_file_, journal::slip_for_stamps(mt_), company::SlipStamp::AtClose);
  return true;
}

void HRB040::close_files() {
  stamps_.close();   // before the master it stamps
  for (files::FileStatus st : {cmk_.close(), jm_file_.close(), km_.close(), mt_.close(), tm_.close(), zr_.close(),
                               fs_.close()})
    files::ignore(st, "its writes were committed as each event returned");
}

void HRB040::hrb040_opened() {
  common::change_reso(*this);
  auto& entry = shared::record<ENTRYWORK_COMMON_AREA>();
  deposit_ = entry.get_int(ENTRYWORK_COMMON_AREA::ENTRY_BOOK_KIND_MENU) != 0;
  side_order_ = static_cast<SideOrder>(entry.get_int(ENTRYWORK_COMMON_AREA::ENTRY_BOOK_KIND));
  Control& g = grid("TABLE2");
  const Color second = deposit_ ? kDepositRow : kCashRow;
  for (int r = 2; r <= kRows; r += 2)
    for (int c = 1; c <= g.cols(); ++c) g.set_cell_back_color(r, c, second);
  if (!open_files()) {
    close_myself();
    return;
  }
  // A master that cannot be read is told as such (common::read_master_at_opening), one without
  // its record as no company chosen.
  if (!common::read_master_at_opening(*this, jm_file_, ids_, jm_)) {
    close_myself();
    return;
  }
  if (jm_.get_int(DJM::JM_KEY) != 1) {
    message_box(sj("事業所が選択されていません！"));
    close_myself();
    return;
  }
  tax_inclusive_ = static_cast<TaxEntry>(jm_.get_int(DJM::JM_SNKB));
  field("GJCD").set_value(jm_.get(DJM::JM_JCOD));
  label("GJNM").set_caption(jm_.get(DJM::JM_NAME));
  field("PIC105").set_value(jm_.get(DJM::JM_KYMD));
  field("PIC106").set_value(jm_.get(DJM::JM_SYMD.at(13)));
  for (int n = 1; n <= kLines; ++n) {
    button("PUSHLINE", n).set_caption(std::to_string(n));
    button("PF13", n).set_caption("S" + std::to_string(n));
  }
  amount_captions();
  screen_caption_ = sj(deposit_ ? "預金通帳" : "現金出納帳");
  screen().set_caption(screen_caption_);
  Control& list = grid("TABLE3");
  const common::AccountRange& book = deposit_ ? common::kDepositAccounts : common::kCashAccounts;
  list.set_rows(book.count());
  DKM::Rec a;
  for (int i = 1; i <= book.count(); ++i) {
    const std::int64_t main = book.first + i - 1;
    // An account the company does not keep leaves its row empty; one whose record cannot be read
    // is told and the screen closes: its row left empty would show the book's account as 000.
    if (read_account(a, main * 1000)) {
      list.set_cell_value(i, 1, a.get(DKM::KM_GBCD));
      list.set_cell(i, 2, a.get(DKM::KM_NAM));
    } else if (journal::read_failed(account_read_)) {
      message_box(journal::read_failure_at_opening("科目マスタ", account_read_));
      close_myself();
      return;
    }
  }
  // Both books open on the first account of their list, so that Enter takes it: the deposit book
  // too, which one reading of the opening leaves blank while the cash book's takes 100 (nothing
  // sets the two books apart there; a blank code only sends the user to the list).
  field("GSYCD").set_value(list.cell_value(1, 1));
  field("GSYCD").set_focus();
  opened_whole_ = true;
}

void HRB040::hrb040_close() {
  shared::record<SYSTEM_WORK_COMMON_EXT2_AREA>().set(SYSTEM_WORK_COMMON_EXT2_AREA::VALUE, 1);
  // The highest debit slip number goes into the company master and the company's
  // registration-list entry, where a writer that stamps none left them behind (every entry of
  // the book carried its own number and the save mark in its commit).
  if (opened_whole_) stamps_.number();
  close_files();
}

// The question is asked over the line as typed: over a line typed and not posted a close key's
// question has No for its default (the run time's rule), so that Enter on it keeps the line.
void HRB040::pf12_click() {
  const char* ask = deposit_ ? "預金通帳の処理を終了しますか？" : "現金出納帳の処理を終了しますか？";
  const char* title = deposit_ ? "預金通帳の終了" : "現金出納帳の終了";
  if (message_box(sj(ask), sj(title), box::YesNo | box::IconQuestion) == box::IdYes) {
    close_myself();
    return;
  }
  // No: nothing changes but the cell selected, the last one taken; the line being typed stays
  // as typed (a tax typed under its amount too), with its keys, for its RETURN to post.  A cell
  // still being typed in is left as it is: selecting it again would end its typing.
  const form::Control& g = grid("TABLE2");
  if (g.has_focus() && g.editing() && g.current_row() == last_row_ && g.current_col() == last_col_) return;
  focus_grid();
  cur_row_ = last_row_;
  cur_col_ = last_col_;
  select_cursor();
}

// ---- the book account

// The account master record of `code` (main x 1000 + sub) by its prime key.
bool HRB040::read_account(DKM::Rec& a, std::int64_t code) {
  a.set(DKM::KM_KMCD, code);
  const files::Got<DKM::Rec> got = km_.get(a);
  account_read_ = got.status();
  if (got) a = *got;
  return got.read();
}

// By external code and sub-account code (key 1).
bool HRB040::read_external(DKM::Rec& a, std::int64_t external, std::int64_t sub) {
  a.set(DKM::KM_GBCD, external % 1000);
  a.set(DKM::KM_HJCD, sub % 1000);
  const files::Got<DKM::Rec> got = km_.get(a, 1);
  account_read_ = got.status();
  if (got) a = *got;
  return got.read();
}

bool HRB040::tell_read_failure() {
  const std::string failure = journal::account_read_failure(account_read_);
  if (failure.empty()) return false;
  tell_read(failure);
  return true;
}

void HRB040::tell_read(const std::string& failure) {
  if (!stored_) {
    tell_once(failure);
    return;
  }
  if (std::exchange(told_stored_, true)) return;
  message_box(journal::stored_but_not_shown(failure, *stored_));
  close_myself();
}

void HRB040::refuse_account(const char* not_there) {
  if (!tell_read_failure()) message_box(sj(not_there));
}

bool HRB040::book_kind_accepts(std::int64_t main) const {
  return deposit_ ? common::deposit_account(main) : common::cash_account(main);
}

void HRB040::gsycd_return() {
  syukmread(true);
  button("PF8").set_enabled(true);
}

// SYUKMREAD: the account typed in GSYCD (or chosen from the list, without the book-kind check);
// false when the account master has no such account.
bool HRB040::syukmread(bool check_kind) {
  DKM::Rec a;
  if (!read_external(a, field("GSYCD").value().to_int(), 0)) {
    refuse_account("指定の科目は、存在しません！");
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
    // Its sub-accounts in code order, from the first after 000: the main account itself is no
    // sub-account to choose.
    int n = 0;
    if (km_.start(a, files::Rel::GT).ok())
      while (n < 999) {
        const files::Got<DKM::Rec> s = km_.next<DKM::Rec>();
        // A list cut by a read that failed is told: a sub-account not listed is not one missing.
        if (s.failed()) {
          account_read_ = s.status();
          tell_read_failure();
          break;
        }
        if (!s || s->get_int(DKM::KM_SYCD) != main) break;
        ++n;
        subs.set_cell_value(n, 1, s->get(DKM::KM_HJCD));
        subs.set_cell(n, 2, s->get(DKM::KM_NAM));
      }
    subs.set_rows(n);
    field("GSYCD").set_enabled(false);
    field("GHJCD").set_enabled(true);
    field("GHJCD").set_focus();
    return true;
  }
  side_order_ = static_cast<SideOrder>(a.get_int(DKM::KM_YOKINKB));
  field("GHJCD").clear();
  take_book();
  return true;
}

void HRB040::ghjcd_return() {
  const std::int64_t sub = field("GHJCD").value().to_int() % 1000;
  if (sub == 0) {
    field("GHJCD").set_focus();
    return;
  }
  DKM::Rec a;
  if (!read_account(a, book_account_ / 1000 * 1000 + sub)) {
    refuse_account("指定の補助科目は、存在しません！");
    field("GHJCD").set_focus();
    return;
  }
  take_sub_account(a);
}

void HRB040::table4_click() {
  Control& subs = grid("TABLE4");
  const int r = subs.click_row();
  if (r < 1 || subs.cell_value(r, 1).is_zero()) return;
  field("GHJCD").set_value(subs.cell_value(r, 1));
  DKM::Rec a;
  if (!read_external(a, field("GSYCD").value().to_int(), subs.cell_value(r, 1).to_int())) {
    refuse_account("指定の補助科目は、存在しません！");
    field("GHJCD").set_focus();
    return;
  }
  take_sub_account(a);
}

void HRB040::take_sub_account(const DKM::Rec& a) {
  side_order_ = static_cast<SideOrder>(a.get_int(DKM::KM_YOKINKB));
  grid("TABLE4").set_enabled(false);
  grid("TABLE4").set_visible(false);
  book_account_ = a.get_int(DKM::KM_KMCD);
  field("GKMNM").set_text(fit(a.get(DKM::KM_RNAM), 20));
  take_book();
}

void HRB040::table3_click() {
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
void HRB040::take_book() {
  item_on();
  field("GSYCD").set_enabled(false);
  field("GHJCD").set_enabled(false);
  grid("TABLE2").set_enabled(true);
  focus_grid();
  syokidisp();
  select_cursor();
}

void HRB040::pushkm_click() {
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

void HRB040::amount_captions() {
  Control& g = grid("TABLE2");
  g.set_cell(0, kAmount7, sj(receipts_first() ? "入金" : "出金"));
  g.set_cell(0, kAmount8, sj(receipts_first() ? "出金" : "入金"));
  option("RADIO3").set_checked(receipts_first());
  option("RADIO4").set_checked(!receipts_first());
}

// The book account's record, or the screen closes: a record not there is told as the cash
// account's missing, one that cannot be read by its failure.
std::optional<DKM::Rec> HRB040::book_record() {
  DKM::Rec a;
  if (read_account(a, book_account_)) return a;
  if (stored_)
    tell_read(journal::read_failed(account_read_) ? journal::account_read_failure(account_read_)
                                                  : sj("現金科目のレコードがありません！"));
  else
    refuse_account("現金科目のレコードがありません！");
  close_myself();
  return std::nullopt;
}

namespace {

// The book account's record that could not be rewritten with a column order, in the book's words
// of it: one gone as they are, a rewrite that failed with the file named and its code.
std::string book_rewrite_failure(files::FileStatus st) {
  const std::string words = sj("現金科目のレコードがありません！");
  return st == files::status::kNotFound ? words : common::failure_text(st, common::label_of("DKM "), words);
}

}  // namespace

void HRB040::same_date_order(SameDateOrder order) {
  focus_grid();
  auto a = book_record();
  if (!a) return;
  a->set(DKM::KM_NJKB, static_cast<int>(order));
  if (const files::FileStatus st = km_.rewrite(*a); !st.ok()) {
    message_box(book_rewrite_failure(st));
    close_myself();
    return;
  }
  same_date_order_ = order;
  option("RADIO1").set_checked(order == SameDateOrder::EntryOrder);
  option("RADIO2").set_checked(order != SameDateOrder::EntryOrder);
  // The book read again in the new order; the cursor keeps its row.
  const int row = cur_row_;
  syokidisp();
  cur_row_ = row;
  cur_line_ = (row + 1) / 2;
  select_cursor();
}

void HRB040::side_order(SideOrder order) {
  if (field("GSYCD").value().is_zero()) return;
  DKM::Rec a;
  if (!read_account(a, book_account_)) {
    refuse_account("現金科目のレコードがありません！");
    close_myself();
    return;
  }
  a.set(DKM::KM_YOKINKB, static_cast<int>(order));
  if (const files::FileStatus st = km_.rewrite(a); !st.ok()) {
    message_box(book_rewrite_failure(st));
    close_myself();
    return;
  }
  side_order_ = order;
  shared::record<ENTRYWORK_COMMON_AREA>().set(ENTRYWORK_COMMON_AREA::ENTRY_BOOK_KIND, static_cast<int>(order));
  amount_captions();
  focus_grid();
  Control& g = grid("TABLE2");
  const Decimal seven = g.cell_value(1, kAmount7), eight = g.cell_value(1, kAmount8);
  set_amount(1, kAmount7, eight);
  set_amount(1, kAmount8, seven);
  saihyouji();
  select_cursor();
}

}  // namespace hrb::cashbook

HRB_MODULE(r) { r.add<hrb::cashbook::HRB040>("HRB040"); }
