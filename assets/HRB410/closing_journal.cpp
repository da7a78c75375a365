// The closing depreciation journal HRB410K1 (減価償却決算仕訳), opened by the asset card's F7:
// when it opens it proposes the year's depreciation as a journal of seven lines, summed from the
// register (the part charged to expenses on the expense account of the company's business type,
// the part not charged on the owner's or the corporation's account, each asset code's
// depreciation credited to the account whose external code it is) and shows it with its totals.
// An asset code that no account has, or more credit sides than lines, is said at once.  The
// lines can be corrected cell by cell: an external code (and sub-account) typed on either side
// finds its account and name; the totals follow every Enter.
//
// The company master, the account master and the journal must open, and the company master's
// record and the register read whole: a file that does not, or a read of the account master that
// fails as the proposal is made, is told and the screen closes (a missing register proposes
// nothing).  The year (its period-14 date, the business type, the corporation switch) is the
// company master's as read here, so that the screen opened by itself posts as from the card.
// An account master read that fails as a cell or F2 looks an account up is told as such, never
// taken for an account the master does not hold.
//
// F2 checks the lines (every side with an amount on an account the account master holds, with its
// sub-account where the account keeps them; debit and credit totals equal), asks, and posts them
// as one slip numbered after the highest slip of the journal, dated the year's period-14 date:
// postings and account totals are written as one unit, so that any failure takes the whole slip
// back and says so, in the words of the call that failed (a read as a read, a lock as a lock, of
// the file it was made on; the screen's own text is its marker's write's).  A slip is posted once
// a year: the marker file DKSJ (D<n>KSJ.DAT, one record, see common/records/dksj.h) names the
// slip last posted; while that slip is still in the journal, F2 asks whether to replace it, and
// Yes takes it back and posts the new one in the same unit.
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "assets/HRB410/hrb410.h"
#include "assets/common/closing.h"
#include "assets/common/register.h"
#include "common/failure_text.h"
#include "common/file_ids.h"
#include "common/help_key.h"
#include "common/records/djm.h"
#include "common/records/dkm.h"
#include "common/records/dks.h"
#include "common/records/dksj.h"
#include "common/records/dmt.h"
#include "common/records/hrb410_work_common_area.h"
#include "common/screen_fit.h"
#include "journal/common/entry_files.h"
#include "journal/common/posting.h"
#include "journal/common/slips.h"
#include "runtime/files/keyed_file.h"
#include "runtime/form/binding.h"
#include "runtime/form/program.h"
#include "runtime/shared/shared.h"
#include "runtime/text/text.h"
#include "store/companies/change_stamps.h"

namespace hrb::assets {
namespace {

using namespace form;
using files::OpenMode;
using W = HRB410_WORK_COMMON_AREA;
using Yen = std::int64_t;
using Kind = files::FailedCall::Kind;

// The amounts take eleven digits, as the journal holds them.
constexpr std::string_view kAmount = "---,---,---,--9";
constexpr Column kLines[] = {
    column("借方金額", 94, kAmount), column("ｺｰﾄﾞ", 36, "ZZ9"),  column("補助", 38, "ZZ9"),
    locked(text_column("借方科目", 98, 12)), text_column("摘要", 207, 28), column("ｺｰﾄﾞ", 36, "ZZ9"),
    column("補助", 38, "ZZ9"), locked(text_column("貸方科目", 98, 12)), column("貸方金額", 94, kAmount),
};
constexpr Column kTotals[] = {
    locked(column("DUMMY", 0)),          locked(column("借方金額", 94, kAmount)), locked(column("ｺｰﾄﾞ", 36)),
    locked(column("補助", 38)),          locked(column("借方科目", 98)),          locked(column("差額", 207, kAmount)),
    locked(column("ｺｰﾄﾞ", 36)),          locked(column("補助", 38)),              locked(column("貸方科目", 98)),
    locked(column("貸方金額", 94, kAmount)),
};

constexpr Row kForm[] = {
    screen("HRB410K1", "減価償却決算仕訳", {102, 93, 800, 340}).fit(FitClass::Class1).font("ＭＳ Ｐゴシック", 11),
    grid("GK-TBL", {11, 29, 780, 170}, 7, kLines).col0_width(20).font("ＭＳ 明朝", 11),
    fkey("PF1", Key::F1, {17, 272, 62, 25}, "F1:説明"),
    // F5 has no action (account codes are typed): hidden, as a key that shows an action it does
    // not take is on no screen.
    fkey("PF5", Key::F5, {95, 247, 71, 20}, "F5:科目検索").hidden(),
    fkey("PF2", Key::F2, {79, 272, 62, 25}, "F2:作成"),
    fkey("PF12", Key::F12, {161, 272, 62, 25}, "F12:終了"),
    group_box("GROUP1", {275, 242, 445, 55}),
    label("GK-MSG1", {290, 252, 418, 20}),
    label("GK-MSG2", {290, 272, 414, 20}),
    label("LABEL48", {6, 8, 175, 20}, "● 減価償却決算仕訳"),
    grid("GK-TBL-GOKEI", {11, 199, 780, 44}, 1, kTotals).col0_width(20).font("ＭＳ 明朝", 11),
};

// The grid's columns and the fields of the module's journal lines they fill, row n into line n:
// amounts as whole yen (the fields' eleven digits), codes by their last three digits, names of 12
// and descriptions of 30 bytes.
constexpr auto kLineCells = column_bindings("GK-TBL", {W::GK_KR_KINGK, W::GK_KR_GBCD, W::GK_KR_HJCD, W::GK_KR_RNAM,
                                                       W::GK_TEKIYOU, W::GK_KS_GBCD, W::GK_KS_HJCD, W::GK_KS_RNAM,
                                                       W::GK_KS_KINGK});

// The debit accounts of the proposal: the depreciation expense of the business type (一般 and
// 建設業 737, 不動産賃貸業 734, 農業 743; none for another type, the side left for the user), the
// part not charged to expenses (法人 125, else 412).
int expense_account(Yen business_type) {
  switch (business_type) {
    case 1:
    case 2: return 737;
    case 3: return 734;
    case 4: return 743;
    default: return 0;
  }
}
int not_expensed_account(Yen houjin) { return houjin == 1 ? 125 : 412; }

class HRB410K1 : public Program {
 public:
  explicit HRB410K1(Runtime& rt) : Program(rt, FormDef(kForm)) {
    on("HRB410K1-START", [] {});
    on("HRB410K1-OPENED", [this] { opened(); });
    on("HRB410K1-CLOSE", [this] { closing(); });
    on("GK-TBL-EDIT", [this] { cell_edit(); });
    on("GK-TBL-RETURN", [this] { cell_return(); });
    on("PF1-CLICK", [this] { common::help_key(*this, 6); });
    on("PF2-CLICK", [this] { pf2(); });
    on_close("PF12");
    cell_stores_into(kLineCells);
    takes_record([this] {
      take_lines();
      return area();
    });
  }

 private:
  W::Rec& area() { return shared::record<W>(); }

  void opened() {
    common::change_reso(*this);
    if (!open_files()) {
      close_myself();
      return;
    }
    stamps_.open(ids_, jm_, journal::slip_for_stamps(mt_));

    ClosingSums sums;
    if (ks_.is_open()) {
      if (const files::FileStatus st = read_register(ks_, [&](const DKS::Rec& r) { add_to_sums(sums, r); }); !st.ok()) {
        // A register summed in part would propose less than the year's depreciation.
        message_box(common::call_failure_text({.what = common::label_of("DKS "),
                                               .file = ks_.host_path().filename().string(),
                                               .status = st,
                                               .step = Kind::Read,
                                               .own = "固定資産マスタの読込に失敗しました",
                                               .stopped = "画面を閉じます。"}));
        close_myself();
        return;
      }
    }
    const int expense = expense_account(jm_rec_.get_int(DJM::JM_BUSINESS_TYPE));
    const Proposal p = propose(sums, expense ? account(expense) : std::nullopt,
                               account(not_expensed_account(jm_rec_.get_int(DJM::JM_HOUJINKBN))),
                               [this](int external) { return account_of_external(external); });
    if (km_told()) {
      close_myself();
      return;
    }
    store(p);
    show();
    totals();
    say_left_out(p);
  }

  // The files, told by name and code when one does not open (another program holding one asked
  // about, to be tried again), and the company master's record "1" read.  A register that is not
  // there proposes nothing.  The marker's path is taken here with the others' (F2 opens it): F2
  // reads no control file, and the marker is of the company whose files the screen opened.
  bool open_files() {
    const common::NamedOpen register_or_none = common::named_open(ids_, "DKS ", [this](const std::string& path) {
      const files::FileStatus st = ks_.open(path, OpenMode::Input);
      return st == files::status::kMissing ? files::status::kOk : st;
    });
    const common::NamedOpen marker = common::named_open(ids_, "DKSJ", [this](const std::string& path) {
      kj_path_ = path;
      return files::FileStatus(files::status::kOk);
    });
    const common::NamedOpen files[] = {
        common::named_open(jm_, ids_, "DJM ", OpenMode::IO), common::named_open(km_, ids_, "DKM ", OpenMode::IO),
        common::named_open(mt_, ids_, "DMT ", OpenMode::IO), register_or_none, marker};
    const common::OpenBoxes boxes = common::open_boxes(*this);
    if (!common::open_in_order(files, [this] { closing(); }, boxes.retry, boxes.tell)) return false;
    return common::read_master_at_opening(*this, jm_, ids_, jm_rec_);
  }

  // An account master operation's status: true when it gave a record.  One that failed otherwise
  // than with no such record is kept, to be told once by km_told.
  bool km_ok(files::FileStatus st) {
    if (files::unusable(st) && km_failure_.ok()) km_failure_ = st;
    return st.ok();
  }
  // The account master's failure kept since the last call told ("科目マスタ読込エラー。 ｺｰﾄﾞ=NN"):
  // true when there was one.
  bool km_told() {
    if (km_failure_.ok()) return false;
    message_box(journal::account_read_failure(km_failure_));
    km_failure_ = files::status::kOk;
    return true;
  }

  void closing() {
    stamps_.close();   // before the master it stamps
    for (files::KeyedFile* f : {&jm_, &ks_, &km_, &mt_, &kj_})
      if (f->is_open()) files::ignore(f->close(), "the screen is closing");
  }

  // An account by its main code: itself, or its first sub-account when it keeps sub-accounts.
  std::optional<JournalSide> account(int main) {
    DKM::Rec key;
    key.initialize();
    key.set(DKM::KM_KMCD, main * 1000LL);
    if (!km_ok(km_.start(key, files::Rel::GE))) return std::nullopt;
    files::Got<DKM::Rec> r = km_.next<DKM::Rec>();
    if (!km_ok(r.status()) || r->get_int(DKM::KM_KMCD) / 1000 != main) return std::nullopt;
    if (r->get_int(DKM::KM_HJKB) != 0) {
      r = km_.next<DKM::Rec>();
      if (!km_ok(r.status()) || r->get_int(DKM::KM_KMCD) / 1000 != main) return std::nullopt;
    }
    const Yen code = r->get_int(DKM::KM_KMCD);
    return JournalSide{main, static_cast<int>(r->get_int(DKM::KM_GBCD)), static_cast<int>(code % 1000),
                       std::string(r->get(DKM::KM_RNAM)), 0};
  }
  // The account whose external code an asset code is.
  std::optional<JournalSide> account_of_external(int external) {
    DKM::Rec key;
    key.initialize();
    key.set(DKM::KM_GBCD, external);
    key.set(DKM::KM_KMCD, 0);
    if (!km_ok(km_.start(key, files::Rel::GE, 1))) return std::nullopt;
    const files::Got<DKM::Rec> r = km_.next<DKM::Rec>();
    if (!km_ok(r.status()) || r->get_int(DKM::KM_GBCD) != external) return std::nullopt;
    return account(static_cast<int>(r->get_int(DKM::KM_KMCD) / 1000));
  }

  // The proposal into the module's journal lines (lines 8 to 10 left empty).
  void store(const Proposal& p) {
    W::Rec& a = area();
    auto put = [&](int line, const JournalSide& s, const files::Zoned& kmcd, const files::Zoned& gbcd,
                   const files::Zoned& hjcd, const files::X& rnam, const files::Packed& amount) {
      a.set(kmcd.at(line), s.kmcd);
      a.set(gbcd.at(line), s.gbcd);
      a.set(hjcd.at(line), s.hjcd);
      a.set(rnam.at(line), s.rnam);
      a.set(amount.at(line), s.amount);
    };
    for (int line = 1; line <= W::kLines; ++line) {
      const JournalSide none;
      const bool shown = line <= Proposal::kRows;
      const auto i = static_cast<std::size_t>(line - 1);
      put(line, shown ? p.debit[i] : none, W::GK_KR_KMCD, W::GK_KR_GBCD, W::GK_KR_HJCD, W::GK_KR_RNAM,
          W::GK_KR_KINGK);
      put(line, shown ? p.credit[i] : none, W::GK_KS_KMCD, W::GK_KS_GBCD, W::GK_KS_HJCD, W::GK_KS_RNAM,
          W::GK_KS_KINGK);
      a.set(W::GK_TEKIYOU.at(line), "");
    }
  }

  // Lines 1 to 7 in the grid: a code (external code, sub-account) of 000 shows nothing.
  void show() {
    Control& g = grid("GK-TBL");
    for (int row = 1; row <= Proposal::kRows; ++row) {
      show_cells(*this, kLineCells, area(), row, row);
      for (int col : {2, 3, 6, 7})
        if (g.cell_value(row, col).is_zero()) g.set_cell(row, col, "");
    }
  }

  // An amount cell as whole yen: the integer part, its lowest 11 digits, the sign kept.
  static Yen whole(const Decimal& cell) { return amount_digits(cell.to_int()); }

  // The debit and credit totals of the seven rows (whole yen) and their difference; true when
  // they agree.
  bool totals() {
    Control& g = grid("GK-TBL");
    Decimal debit, credit;
    for (int row = 1; row <= Proposal::kRows; ++row) {
      debit += Decimal(static_cast<long long>(whole(g.cell_value(row, 1))));
      credit += Decimal(static_cast<long long>(whole(g.cell_value(row, 9))));
    }
    Control& t = grid("GK-TBL-GOKEI");
    t.set_cell_value(1, 2, debit);
    if (debit == credit) t.set_cell(1, 6, "");
    else t.set_cell_value(1, 6, debit - credit);
    t.set_cell_value(1, 10, credit);
    return debit == credit;
  }

  // ---- Editing the lines ---------------------------------------------------------------------

  // The guidance of a cell: what its account is for.
  void guide(int row, int col) {
    std::string first, second;
    if ((col == 2 || col == 3) && row == 1) {
      first = sj("償却額を経費に算入する科目を入力します");
      second = sj("通常は「減価償却費」を入力します");
    } else if ((col == 2 || col == 3) && row == 2) {
      first = sj("経費に入らない償却額を算入する科目を入力します");
      second = sj("通常は「仮払金」としますが必要に応じて変更して下さい");
    } else if (col == 6 || col == 7) {
      first = sj("償却する資産の科目を入力します");
    }
    label("GK-MSG1").set_caption(first);
    label("GK-MSG2").set_caption(second);
  }
  void cell_edit() {
    Control& g = grid("GK-TBL");
    const int row = g.current_row(), col = g.current_col();
    if ((col <= 3 || col == 6 || col == 7 || col == 9) && col >= 1 && g.cell_value(row, col).is_zero())
      g.set_cell(row, col, "");
    guide(row, col);
  }

  // A code taken from a cell: the last three digits of its integer part, sign and fraction dropped.
  static Yen code_of(const Decimal& cell) { return std::abs(cell.to_int()) % 1000; }

  // Enter on a side's external code (column `code_col`): the account of that code and of the
  // sub-account the row shows, into the side of the line and the row's code, sub-account and name
  // cells.  A code of 0 clears the side and goes on as an account without sub-accounts does; a code
  // the account master does not hold clears it too (the cells show 0 and no name) and keeps the
  // selection on the cell.  The cell to go to: the sub-account's when the account keeps them, else
  // the one after it; none to stay.
  std::optional<int> take_account(int row, bool debit, int code_col) {
    Control& g = grid("GK-TBL");
    const Yen external = code_of(g.cell_value(row, code_col));
    DKM::Rec r;
    r.initialize();
    bool found = false;
    if (external != 0) {
      found = read_external(external, code_of(g.cell_value(row, code_col + 1)), r);
      // A read that failed leaves the side as it was, the cell to be entered again.
      if (km_told()) return std::nullopt;
      if (!found) r.initialize();
    }
    W::Rec& a = area();
    const Yen kmcd = r.get_int(DKM::KM_KMCD);
    a.set((debit ? W::GK_KR_KMCD : W::GK_KS_KMCD).at(row), kmcd / 1000);
    a.set((debit ? W::GK_KR_GBCD : W::GK_KS_GBCD).at(row), r.get_int(DKM::KM_GBCD));
    a.set((debit ? W::GK_KR_HJCD : W::GK_KS_HJCD).at(row), kmcd % 1000);
    a.set((debit ? W::GK_KR_RNAM : W::GK_KS_RNAM).at(row), r.get(DKM::KM_RNAM));
    g.set_cell_value(row, code_col, Decimal(static_cast<long long>(r.get_int(DKM::KM_GBCD))));
    g.set_cell_value(row, code_col + 1, Decimal(static_cast<long long>(kmcd % 1000)));
    g.set_cell(row, code_col + 2, r.get(DKM::KM_RNAM));
    if (external != 0 && !found) return std::nullopt;
    return r.get_int(DKM::KM_HJKB) != 0 ? code_col + 1 : code_col + 3;
  }

  // Enter on a side's sub-account (column `sub_col`, not 0): the sub-account of the code the row
  // shows.  Only the side's sub-account and name change (to none, the cells 0 and no name, when
  // the account master does not hold it, the selection then staying).  The cell to go to: the one
  // after the name; none to stay.
  std::optional<int> take_sub_account(int row, bool debit, int sub_col) {
    Control& g = grid("GK-TBL");
    DKM::Rec r;
    r.initialize();
    const bool found = read_external(code_of(g.cell_value(row, sub_col - 1)), code_of(g.cell_value(row, sub_col)), r);
    if (km_told()) return std::nullopt;
    if (!found) r.initialize();
    W::Rec& a = area();
    const Yen sub = r.get_int(DKM::KM_KMCD) % 1000;
    a.set((debit ? W::GK_KR_HJCD : W::GK_KS_HJCD).at(row), sub);
    a.set((debit ? W::GK_KR_RNAM : W::GK_KS_RNAM).at(row), r.get(DKM::KM_RNAM));
    g.set_cell_value(row, sub_col, Decimal(static_cast<long long>(sub)));
    g.set_cell(row, sub_col + 1, r.get(DKM::KM_RNAM));
    if (!found) return std::nullopt;
    return sub_col + 2;
  }

  // An amount cell shown through its column's picture (with its separators), not as typed.
  void shown_as_figure(int row, int col) {
    Control& g = grid("GK-TBL");
    g.set_cell_value(row, col, Decimal(static_cast<long long>(g.cell_value(row, col).to_int())));
  }

  // Enter in a cell: the cell taken into its line, then on to the next cell of the row's order
  // (debit amount, code, sub-account when the account keeps them, description, credit code,
  // sub-account, credit amount, the next row).  A sub-account of 0 is the main account itself: the
  // selection stays on it, the totals and the guidance left as they are.
  void cell_return() {
    label("GK-MSG1").set_caption("");
    label("GK-MSG2").set_caption("");
    Control& g = grid("GK-TBL");
    W::Rec& a = area();
    int row = g.current_row(), col = g.current_col();
    if (row < 1 || row > Proposal::kRows) return;
    switch (col) {
      case 1:
        a.set(W::GK_KR_KINGK.at(row), whole(g.cell_value(row, 1)));
        shown_as_figure(row, 1);
        col = 2;
        break;
      case 2:
      case 6:
        col = take_account(row, col == 2, col).value_or(col);
        break;
      case 3:
      case 7:
        if (code_of(g.cell_value(row, col)) == 0) {
          a.set((col == 3 ? W::GK_KR_HJCD : W::GK_KS_HJCD).at(row), 0);
          g.set_cell_value(row, col, Decimal());
          g.select_cell(row, col);
          return;
        }
        col = take_sub_account(row, col == 3, col).value_or(col);
        break;
      case 5:
        a.set(W::GK_TEKIYOU.at(row), g.cell(row, 5, 30));
        col = 6;
        break;
      case 9:
        // The line keeps the credit amount without its sign; the total counts it as the cell shows it.
        a.set(W::GK_KS_KINGK.at(row), std::abs(whole(g.cell_value(row, 9))));
        shown_as_figure(row, 9);
        col = 1;
        row = row % Proposal::kRows + 1;
        break;
      default:
        return;
    }
    totals();
    guide(row, col);
    g.select_cell(row, col);
  }

  // ---- F2: the check and the posting ----------------------------------------------------------

  // The seven rows into the module's journal lines (kLineCells).  The accounts themselves are the
  // check's to set.
  void take_lines() {
    take_cells(*this, kLineCells, area().data(), Rows{1, Proposal::kRows});
  }

  // The account master record of an external code and sub-account (by the second key).
  bool read_external(Yen external, Yen sub, DKM::Rec& r) {
    DKM::Rec key;
    key.initialize();
    key.set(DKM::KM_GBCD, external);
    key.set(DKM::KM_KMCD, sub);
    const files::Got<DKM::Rec> got = km_.get(key, 1);
    if (!km_ok(got.status())) return false;
    r = *got;
    return true;
  }

  enum class SideCheck { Ok, Account, SubAccount };
  // One side of a row: its account (code column `c`), then its sub-account (column c + 1); the
  // name goes into column c + 2, and the account found into the side of the module's line, so
  // that what is posted is what was checked.
  SideCheck check_side(int row, int c, bool debit) {
    Control& g = grid("GK-TBL");
    const Yen external = code_of(g.cell_value(row, c));
    if (debit && external == 0) return SideCheck::Account;
    DKM::Rec r;
    if (!read_external(external, 0, r) || r.get_int(DKM::KM_KMCD) / 1000 == 0) {
      if (!km_failure_.ok()) return SideCheck::Account;   // a read that failed: the cell stays as typed
      beep();
      g.set_cell(row, c, "");
      return SideCheck::Account;
    }
    g.set_cell(row, c + 2, r.get(DKM::KM_RNAM));
    const Yen sub = code_of(g.cell_value(row, c + 1));
    if (r.get_int(DKM::KM_HJKB) != 0 && sub == 0) {
      beep();
      return SideCheck::SubAccount;
    }
    if (!read_external(external, sub, r)) return SideCheck::SubAccount;
    g.set_cell(row, c + 2, r.get(DKM::KM_RNAM));
    W::Rec& a = area();
    const Yen kmcd = r.get_int(DKM::KM_KMCD);
    a.set((debit ? W::GK_KR_KMCD : W::GK_KS_KMCD).at(row), kmcd / 1000);
    a.set((debit ? W::GK_KR_HJCD : W::GK_KS_HJCD).at(row), kmcd % 1000);
    a.set((debit ? W::GK_KR_GBCD : W::GK_KS_GBCD).at(row), external);
    a.set((debit ? W::GK_KR_RNAM : W::GK_KS_RNAM).at(row), r.get(DKM::KM_RNAM));
    return SideCheck::Ok;
  }

  // SW-DATA-CHECK: false with the cell at fault in `row`, `col` after its message.
  bool data_check(int& row, int& col) {
    Control& g = grid("GK-TBL");
    row = col = 1;
    bool any = false;
    for (int i = 1; i <= Proposal::kRows; ++i) any = any || !g.cell_value(i, 1).is_zero() || !g.cell_value(i, 9).is_zero();
    if (!any) {
      message_box(sj("金額が入力されていません"));
      return false;
    }
    for (int i = 1; i <= Proposal::kRows; ++i) {
      const bool debit = whole(g.cell_value(i, 1)) != 0, credit = whole(g.cell_value(i, 9)) != 0;
      if (!debit)
        for (int c : {1, 2, 3, 4}) g.set_cell(i, c, "");
      if (!credit)
        for (int c : {6, 7, 8, 9}) g.set_cell(i, c, "");
      for (const bool side : {true, false}) {
        if (!(side ? debit : credit)) continue;
        const SideCheck r = check_side(i, side ? 2 : 6, side);
        if (r == SideCheck::Ok) continue;
        row = i;
        col = side ? 2 : 6;
        if (km_told()) return false;
        message_box(sj(r == SideCheck::Account ? (side ? "借方主科目の入力が誤っています。" : "貸方主科目の入力が誤っています。")
                                               : (side ? "借方補助科目の入力が誤っています。" : "貸方補助科目の入力が誤っています。")));
        return false;
      }
    }
    if (!totals()) {
      row = col = 1;
      message_box(sj("貸借の合計金額が不一致です。訂正してください。"));
      return false;
    }
    return true;
  }

  // The slip this year's closing journal was posted as, when the marker names one that is still in
  // the journal with the year's closing date: one keyed read of each file, never a scan.  "00"
  // with `slip` set or not; a read that failed gives its status and `file`: whether a slip stands
  // is then unknown, and a second closing slip is never posted beside it.
  files::FileStatus earlier_slip(Yen date, std::optional<Yen>& slip, const files::KeyedFile*& file) {
    slip.reset();
    if (!kj_.is_open()) return files::status::kOk;
    DKSJ::Rec key;
    key.initialize();
    key.set(DKSJ::KJ_KEY, 1);
    file = &kj_;
    const files::Got<DKSJ::Rec> m = kj_.get(key);
    if (files::unusable(m.status())) return m.status();
    if (!m || m->get_int(DKSJ::KJ_SWDT) != date) return files::status::kOk;
    const Yen marked = m->get_int(DKSJ::KJ_SWNO);
    DMT::Rec k;
    k.initialize();
    k.set(DMT::MT_KIND, 0);
    k.set(DMT::MT_SWNO, marked);
    k.set(DMT::MT_LNNO, 0);
    k.set(DMT::MT_LNSUB, 0);
    file = &mt_;
    if (const files::FileStatus st = mt_.start(k, files::Rel::GE); !st.ok())
      return files::unusable(st) ? st : files::status::kOk;
    const files::Got<DMT::Rec> p = mt_.next<DMT::Rec>();
    if (files::unusable(p.status())) return p.status();
    if (p && p->get_int(DMT::MT_KIND) == 0 && p->get_int(DMT::MT_SWNO) == marked && p->get_int(DMT::MT_SWDT) == date)
      slip = marked;
    return files::status::kOk;
  }

  // The marker file opened for update, when the company has one; with `make`, made when it has
  // none yet ("35" otherwise), and marker_made_ set until a slip is posted with it.
  files::FileStatus open_marker(bool make) {
    if (kj_.is_open()) return files::status::kOk;
    if (!make) return kj_.open(kj_path_, OpenMode::IO);
    files::Found found = files::Found::There;
    const files::FileStatus st = kj_.open_or_make(kj_path_, OpenMode::IO, &found);
    if (found == files::Found::Made) marker_made_ = true;
    return st;
  }
  // A marker file this screen made for a slip that was not posted goes again: the company is left
  // with the files it had.  The file is closed first (which ends the slip's unit, nothing of it
  // standing).
  void drop_made_marker() {
    if (!marker_made_) return;
    marker_made_ = false;
    if (kj_.is_open()) files::ignore(kj_.close(), "the marker made for the slip holds nothing");
    // One another program has written into since stays; one that cannot be removed stays empty
    // and names no slip.
    (void)files::take_back_made(kj_path_);
  }
  // `step`: the call it made that failed, a read of the marker or its write.
  files::FileStatus write_marker(Yen slip, Yen date, Kind& step) {
    DKSJ::Rec key;
    key.initialize();
    key.set(DKSJ::KJ_KEY, 1);
    // A read that failed leaves unknown whether the marker is there: nothing is written on it.
    const files::Got<DKSJ::Rec> read = kj_.get(key);
    step = Kind::Read;
    if (files::unusable(read.status())) return read.status();
    step = Kind::Write;
    const bool stored = read.read();
    DKSJ::Rec m = stored ? *read : key;
    m.set(DKSJ::KJ_SWNO, slip);
    m.set(DKSJ::KJ_SWDT, date);
    return stored ? kj_.rewrite(m) : kj_.write(m);
  }

  // The sub-account of the sundry account 999 the many-against-many slip goes through: its first
  // sub-account when it keeps them, else 000.
  // A read that failed is kept for km_told: the slip is not posted through a sub-account unknown.
  int sundry_sub() {
    DKM::Rec key;
    key.initialize();
    key.set(DKM::KM_GBCD, 999);
    key.set(DKM::KM_KMCD, 0);
    if (!km_ok(km_.start(key, files::Rel::GE, 1))) return 0;
    files::Got<DKM::Rec> r = km_.next<DKM::Rec>();
    if (!km_ok(r.status()) || r->get_int(DKM::KM_GBCD) != 999 || r->get_int(DKM::KM_HJKB) == 0) return 0;
    r = km_.next<DKM::Rec>();
    if (!km_ok(r.status()) || r->get_int(DKM::KM_GBCD) != 999) return 0;
    return static_cast<int>(r->get_int(DKM::KM_KMCD) % 1000);
  }

  // A step of F2 that failed with `st`, told in the words of the call that failed: `step` is the
  // kind of call the step makes (a read, the unit's locks, a write) and `file` the file it makes
  // it on (null: the slip's own, a failure of no call), also the file another program holds for
  // "93".  The slip's unit under way is given up first (nothing of the slip stays to commit with
  // the box).
  void failed(files::FileStatus st, Kind step = Kind::Write, const files::KeyedFile* file = nullptr) {
    give_up();
    if (st == files::status::kLocked && file)
      return (void)message_box(common::in_use_retry_text(common::file_label(file->host_path().string())));
    message_box(slip_failure_text(st, step, file ? file->host_path() : std::filesystem::path()));
  }
  // The slip's unit given up: what it wrote undone, its locks gone, so that a box after it commits
  // nothing of it (nor reports a batch that a failed read ended as a failure of its own).
  void give_up() { files::abandon_unit({&mt_, &km_, &jm_, &kj_}); }
  static std::string failure_text(files::FileStatus st) {
    return sj("減価償却決算仕訳の作成に失敗しました。仕訳は書き込まれていません。ｺｰﾄﾞ=") + std::string(st.str());
  }
  // The one text of a failed call (common::call_failure_text) of step `step` on `file` (host path;
  // empty: the slip's own).  The screen's own text, whose words name the marker, is told for a
  // write of the marker or a failure of no call (an account that could not take its total); a
  // read, a lock or an open, or a call of another file, in the words of that call, naming its
  // file, with its code and what the code alone does not say (a full disk, a folder that may not
  // be written).  A lock the disk failed is told in the words of the step it was taken for.
  static std::string slip_failure_text(files::FileStatus st, Kind step, const std::filesystem::path& file) {
    const std::string_view marker = common::label_of("DKSJ");
    const std::string what = file.empty() ? std::string(marker) : common::file_label(file.string());
    const std::string own = step == Kind::Write && what == marker ? failure_text(st) : std::string();
    return common::call_failure_text(
        {.what = what, .file = file.filename().string(), .status = st, .step = step, .own_coded = own});
  }

  // PF2-CLICK.
  void pf2() {
    Control& g = grid("GK-TBL");
    take_lines();
    int row = 1, col = 1;
    if (!data_check(row, col)) {
      g.set_focus();
      g.select_cell(row, col);
      return;
    }
    const Yen date = jm_rec_.get_int(DJM::JM_SYMD.at(14));
    if (const files::FileStatus st = open_marker(false); !st.ok() && st != files::status::kMissing) {
      failed(st, Kind::Open, &kj_);
      return;
    }
    if (const files::Got<std::int64_t> next = journal::set_swno(mt_); !next) {
      failed(next.status(), Kind::Read, &mt_);
      return;
    } else if (*next > journal::kLastSlip) {
      message_box(journal::slip_numbers_used_up());
      return;
    }
    std::optional<Yen> earlier;
    const files::KeyedFile* read = nullptr;
    if (const files::FileStatus st = earlier_slip(date, earlier, read); !st.ok()) {
      failed(st, Kind::Read, read);
      return;
    }
    const std::string_view question =
        earlier ? "減価償却決算仕訳は作成済みです。置き換えますか" : "減価償却決算仕訳を作成します";
    if (message_box(sj(question), sj("減価償却決算仕訳"), 36) != form::box::IdYes) {
      message_box(sj("処理を中断しました"));
      return;
    }
    post(date, earlier);
  }

  // GKSAKUSEI: the lines as one slip, the earlier closing slip (when replaced) taken out in the
  // same unit, the marker rewritten.  The unit carries the company's change stamps: the mark and
  // the last slip number (UPDATE-ENO) go in at its commit, or the commit fails whole.  A slip not
  // posted (refused, another program holding a file, a failure) leaves the company as it was: a
  // marker file made for it goes again once it has been told.
  void post(Yen date, std::optional<Yen> earlier) {
    if (!post_slip(date, earlier)) drop_made_marker();
  }
  bool post_slip(Yen date, std::optional<Yen> earlier) {
    // The marker file made first where the company has none yet (empty, it names no slip): a file
    // made while the slip's unit is under way would commit apart from the slip, and a slip whose
    // marker is lost is posted again by the next F2.
    if (const files::FileStatus st = open_marker(true); !st.ok()) {
      failed(st, Kind::Open, &kj_);
      return false;
    }
    // The slip's unit first: the next slip number and the company master are read under the
    // locks of the files the slip writes, the marker with them.
    files::KeyedFile* refused = nullptr;
    if (const files::FileStatus st = files::begin_unit({&mt_, &km_, &jm_, &kj_}, stamps_, &refused); !st.ok()) {
      failed(st, Kind::Write, refused);   // the locks of the slip's writes
      return false;
    }
    DJM::Rec key;
    key.initialize();
    key.set(DJM::JM_KEY, 1);
    files::Got<DJM::Rec> jm = jm_.get(key);
    if (!jm) {
      failed(jm.status(), Kind::Read, &jm_);
      return false;
    }
    const files::Got<std::int64_t> next = journal::set_swno(mt_);
    if (!next) {
      failed(next.status(), Kind::Read, &mt_);
      return false;
    }
    const Yen slip = *next;
    if (slip > journal::kLastSlip) {
      give_up();
      message_box(journal::slip_numbers_used_up());
      return false;
    }
    const W::Rec& a = area();
    std::array<ClosingLine, Proposal::kRows> lines;
    for (int row = 1; row <= Proposal::kRows; ++row) {
      ClosingLine& l = lines[static_cast<std::size_t>(row - 1)];
      l.debit = {a.get_int(W::GK_KR_KMCD.at(row)), a.get_int(W::GK_KR_HJCD.at(row))};
      l.credit = {a.get_int(W::GK_KS_KMCD.at(row)), a.get_int(W::GK_KS_HJCD.at(row))};
      l.debit_external = static_cast<int>(a.get_int(W::GK_KR_GBCD.at(row)));
      l.credit_external = static_cast<int>(a.get_int(W::GK_KS_GBCD.at(row)));
      l.debit_amount = a.get_int(W::GK_KR_KINGK.at(row));
      l.credit_amount = a.get_int(W::GK_KS_KINGK.at(row));
      l.description = text::fit(a.get(W::GK_TEKIYOU.at(row)), 40);
    }
    const ClosingSlip s = closing_postings(lines, slip, date, sundry_sub(), *jm);
    if (!km_failure_.ok()) give_up();
    if (km_told()) return false;
    if (s.pattern < 0) {
      give_up();
      message_box(sj("借方と貸方の両方に金額のある行が必要です。"));
      return false;
    }
    // The earlier closing slip is replaced as the journal holds it now, read under the slip's
    // locks.
    files::Loaded remove;
    if (earlier) {
      const files::Got<std::vector<DMT::Rec>> stored = journal::load_slip(remove, mt_, *earlier);
      if (!stored) {
        failed(stored.status(), Kind::Read, &mt_);
        return false;
      }
    }
    journal::AccountTotals totals(km_, *jm);
    journal::EntryPostings entry(mt_, totals);
    std::optional<std::string> missing;
    journal::EntryPostings::Failure f =
        entry.write_entry(remove, s.postings, [&](const journal::TotalsProblem& p, journal::TotalsOp op) {
          // The first is said, once the slip is taken back (a box in the middle of the slip would
          // commit the postings before it).
          if (!missing) missing = journal::missing_account_message(p, op);
        });
    // A total the slip would carry past its digits: nothing was written; the box names it.
    if (f.what == journal::EntryPostings::Failure::TooWide) {
      give_up();
      message_box(journal::kept_entry_text(f));
      return false;
    }
    // An account that could not take its total leaves the totals short of the postings: the slip
    // is taken back like any other failure.
    // Told by the file the failed step called: a posting's the journal, a total's the account
    // master, the marker's its own; an account missing (no call failed) in the slip's own text.
    files::FileStatus st = f.status;
    Kind step = f.read ? Kind::Read : Kind::Write;
    const files::KeyedFile* file = f.what == journal::EntryPostings::Failure::Totals    ? &km_
                                   : f.what == journal::EntryPostings::Failure::Journal ? &mt_
                                                                                        : nullptr;
    if (f.ok() && missing) {
      st = files::status::kNotFound;
    } else if (f.ok()) {
      st = write_marker(slip, date, step);
      file = &kj_;
    }
    if (!st.ok() || !f.ok()) {
      if (f.ok()) (void)entry.undo();
      give_up();
      if (missing) message_box(*missing);
      failed(st, step, file);
      return false;
    }
    // Made once committed: a commit that fails writes nothing of the slip, and says so (the marker
    // file made for it then goes as for any slip not posted).
    if (const journal::EntryPostings::Failure c = journal::EntryPostings::commit_entry(*this); !c.ok()) {
      message_box(slip_failure_text(c.status, Kind::Write, c.file));
      return false;
    }
    marker_made_ = false;
    message_box(sj("処理は正常に終了しました"));
    return true;
  }

  void say_left_out(const Proposal& p) {
    auto codes = [](const std::vector<int>& v) {
      std::string s;
      for (int c : v) s += (s.empty() ? "" : ",") + std::to_string(c);
      return s;
    };
    if (!p.without_account.empty())
      message_box(sj("勘定科目の無い資産コードがあります（") + codes(p.without_account) +
                  sj("）。貸方を入力してください。"));
    if (!p.without_row.empty())
      message_box(sj("貸方の行に入りきらない資産コードがあります（") + codes(p.without_row) + sj("）。"));
  }

  common::FileIds ids_;
  files::KeyedFile jm_{DJM::decl()}, km_{DKM::decl()}, ks_{DKS::decl()}, mt_{DMT::decl()};
  DJM::Rec jm_rec_;                     // the company master's record "1" as the screen opened
  files::FileStatus km_failure_;        // an account master read that failed, not told yet
  company::ChangeStamps stamps_;   // the save mark and the last slip number, on jm_
  files::KeyedFile kj_{DKSJ::decl()};   // the marker of the closing slip, opened by F2
  std::string kj_path_;                 // its path, taken as the screen opened
  bool marker_made_ = false;            // made by this screen for a slip not posted yet
};

}  // namespace

void register_closing_journal(ModuleRegistrar& r) { r.add<HRB410K1>("HRB410K1"); }

}  // namespace hrb::assets
