// The aggregation parameter screen: every line of the installation's parameter file in a list,
// and a one-line entry row in which a line is typed or recalled (by its key, or by a click on
// the list), stored at Enter on 名前取込 and deleted with PF3.  Every change reaches the file at
// once; the file stays open for update while the screen is open.  A file that is there but cannot
// be opened or read is told by name, listed not at all and never written.  A code is taken when
// it is a main account of the general account model, or of the current company's own chart (an
// account the user added, which no model has).  A line is stored or deleted only over the line as
// the screen showed it (in the list, or recalled into the entry row): another program's change of
// it since stores nothing, told, with the offer to load it again.

#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "common/changed_since_loaded.h"
#include "common/file_ids.h"
#include "common/failure_text.h"
#include "common/unreadable.h"
#include "common/records/dkm.h"
#include "common/records/skp.h"
#include "common/records/snr.h"
#include "common/screen_fit.h"
#include "common/stores_over.h"
#include "common/whole_change.h"
#include "runtime/files/keyed_file.h"
#include "runtime/form/binding.h"
#include "runtime/form/module.h"
#include "runtime/form/program.h"
#include "runtime/text/text.h"
#include "statements/common/parameters.h"

namespace hrb {
namespace {

using namespace form;

// The list loads at most this many lines.
constexpr int kListLimit = 2000;

// Columns of both grids: 1 帳票, 2 表, 3 行, 4 科目名, 5 slots 1-15, 6 slots 16-30, 7 名前取込.
enum Col { kKind = 1, kTable = 2, kLine = 3, kName = 4, kCodes1 = 5, kCodes2 = 6, kNameSource = 7 };
constexpr int kCols = 7;
constexpr int kSlotsPerColumn = 15;
constexpr std::size_t kCodeChars = 3 * kSlotsPerColumn;

// A parameter line's fields in a row of the list or of the entry: the key's parts first, then the
// name and where it is taken from.  The account codes are apart: each column holds 15 slots,
// three digits a slot.
constexpr std::array<CellBinding, 5> line_cells(std::string_view grid) {
  return {{{grid, kKind, SKP::KP_TYOHYO},
           {grid, kTable, SKP::KP_HYO},
           {grid, kLine, SKP::KP_GYO},
           {grid, kName, SKP::KP_KMNM},
           {grid, kNameSource, SKP::KP_NMTORI}}};
}
constexpr auto kListLine = line_cells("TABLE1");
constexpr auto kEntryLine = line_cells("TABLE2");
constexpr std::size_t kKeyParts = 3;

constexpr Column kListColumns[] = {
    locked(column("帳票", 36, "9")),        locked(column("表", 36, "9")),
    locked(column("行", 36, "99")),         locked(text_column("科目名", 96, 12)),
    locked(text_column("科目コード", 352, 45)), locked(text_column("科目コード", 352, 45)),
    locked(column("名前取込", 60, "9")),
};
constexpr Column kEntryColumns[] = {
    column("帳票", 36, "9"),        column("表", 36, "9"),
    column("行", 36, "99"),         text_column("科目名", 96, 12),
    text_column("科目コード", 352, 45), text_column("科目コード", 352, 45),
    column("名前取込", 60, "9"),
};

constexpr Row kForm[] = {
    screen("AGGRSET", "青色申告決算書用集計パラメータ", {80, 40, 1034, 500}).fit(FitClass::Class0).font("ＭＳ Ｐゴシック", 12),
    grid("TABLE1", {10, 25, 1009, 220}, 0, kListColumns).col0_width(40).row_height(20).caption_height(20),
    grid("TABLE2", {10, 250, 1009, 46}, 1, kEntryColumns).col0_width(40).row_height(22).caption_height(20),
    label("LABEL3", {15, 302, 60, 16}, "帳票").font_size(10),
    // The kinds in four columns: the general, real-estate and farm forms, then the builder's.
    label("LABEL5", {80, 302, 125, 16}, "１．一般用青色決算書").font_size(10),
    label("LABEL6", {205, 302, 125, 16}, "２．不動産用青色決算書").font_size(10),
    label("LABEL7", {330, 302, 125, 16}, "３．農業用青色決算書").font_size(10),
    label("LABEL22", {455, 302, 125, 16}, "７．建設業用青色決算書").font_size(10),
    label("LABEL8", {80, 319, 125, 16}, "４．一般用申告内訳書").font_size(10),
    label("LABEL9", {205, 319, 125, 16}, "５．不動産用申告内訳書").font_size(10),
    label("LABEL10", {330, 319, 125, 16}, "６．農業用申告内訳書").font_size(10),
    label("LABEL23", {455, 319, 125, 16}, "８．建設業用申告内訳書").font_size(10),
    label("LABEL11", {15, 338, 60, 16}, "表").font_size(10),
    label("LABEL4", {80, 338, 125, 16}, "１．損益計算書").font_size(10),
    label("LABEL12", {205, 338, 125, 16}, "２．貸借対照表").font_size(10),
    label("LABEL13", {330, 338, 125, 16}, "３．製造原価報告書").font_size(10),
    label("LABEL14", {15, 357, 60, 16}, "行").font_size(10),
    label("LABEL15", {80, 357, 400, 16}, "集計項目の行数").font_size(10),
    label("LABEL16", {15, 376, 60, 16}, "科目名").font_size(10),
    label("LABEL19", {80, 376, 400, 16}, "複数科目を集計する時、印刷する科目名を指定").font_size(10),
    label("LABEL18", {15, 395, 60, 16}, "科目ｺｰﾄﾞ").font_size(10),
    label("LABEL17", {80, 395, 400, 16}, "集計する主科目コードを３桁づつ入力").font_size(10),
    label("LABEL20", {15, 414, 60, 16}, "名前取込").font_size(10),
    label("LABEL21", {80, 414, 555, 16},
          "０：科目名を取り込まな　１：科目マスタより取込　２：パラメータファイルより　　取込")
        .font_size(10),
    fkey("PF3", Key::F3, {10, 440, 90, 25}, "削除 [PF3]"),
    fkey("PF12", Key::F12, {929, 440, 90, 25}, "終了 [PF12]"),
};

constexpr std::string_view kTooMany = "パラメータの登録数は２０００までです。";
constexpr std::string_view kNotDigits = "科目コードに数字以外の指定があります";
constexpr std::string_view kNoAccount = "科目コードの指定に誤りがあります";
constexpr std::string_view kWriteError = "パラメータファイルの書き込みエラーです";
constexpr std::string_view kUpdateError = "パラメータファイルの更新エラーです";
// The name sources the statement hubs know: 0 none, 1 the account master, 2 the line's own name.
constexpr std::string_view kBadNameSource = "名前取込は０～２で指定して下さい";
constexpr int kMaxNameSource = 2;

}  // namespace

class AGGRSET : public form::Program {
 public:
  explicit AGGRSET(form::Runtime& rt)
      : Program(rt, form::FormDef(kForm)), kp_(SKP::decl()), nr_(SNR::decl("SNR1")), km_(DKM::decl()) {
    on("AGGRSET-START", [] {});
    on("AGGRSET-OPENED", &AGGRSET::opened);
    on("AGGRSET-CLOSE", &AGGRSET::closed);
    on("TABLE2-EDIT", &AGGRSET::table2_edit);
    on("TABLE2-RETURN", &AGGRSET::table2_return);
    on("TABLE1-CLICK", &AGGRSET::table1_click);
    on("PF3-CLICK", &AGGRSET::kpdelete);
    on_close("PF12");
    // The entry row into its parameter line; the code slots are read out of their two columns,
    // which show no slot's picture.
    cell_stores_into(kEntryLine);
    works_out_unshown(SKP::KP_KMCD);
    takes_record([this] {
      SKP::Rec p;
      p.initialize();
      take_line(p, typed_codes().value_or(std::array<int, SKP::kSlots>{}));
      return p;
    });
  }

 private:
  common::FileIds ids_;
  files::KeyedFile kp_;
  files::KeyedFile nr_;
  files::KeyedFile km_;   // the current company's accounts, when one is current
  std::string path_;      // the parameter file's
  files::FileStatus unreadable_ = files::status::kOk;   // why the parameter file cannot be read
  int cur_col_ = kKind;
  // Each line as the screen last showed it, by its key: as the list loaded it, a recall read it or
  // the screen stored it; none where the screen found no line under the key.  What a store or a
  // deletion goes over (common::stores_over).  A key of no entry was none when the list loaded,
  // unless the list was cut at its limit.
  std::map<std::string, std::optional<SKP::Rec>, std::less<>> shown_;
  bool listed_whole_ = true;   // the list holds every line of the file
  // The key whose recall failed (told): the entry row does not show its line, which a store
  // takes up first.  Empty: none.
  std::string unread_key_;

  Control& list() { return grid("TABLE1"); }
  Control& entry() { return grid("TABLE2"); }
  int entry_int(int col) { return static_cast<int>(entry().cell_value(1, col).to_int()); }
  // The entry row's key parts: the last digit of 帳票 and 表, the last two of 行.
  int kind() { return entry_int(kKind) % 10; }
  int table() { return entry_int(kTable) % 10; }
  int line() { return entry_int(kLine) % 100; }
  bool key_complete() { return kind() > 0 && table() > 0 && line() > 0; }

  // The focus to the entry row (its EDIT may run and note the cell it had), then the cursor on
  // the current cell.
  void select_current() {
    const int col = cur_col_;
    entry().set_focus();
    cur_col_ = col;
    entry().select_cell(1, cur_col_);
  }

  void opened() {
    common::change_reso(*this);
    files::ignore(nr_.open(ids_.path("SNR1"), files::OpenMode::Input), "a model not open refuses every code");
    files::ignore(km_.open(ids_.path("DKM "), files::OpenMode::Input), "no company: the model's codes alone");
    path_ = ids_.path("SKP ");
    // A missing file is made empty, never over one another program made meanwhile.
    const files::FileStatus st = kp_.open_or_make(path_, files::OpenMode::Input);
    if (st == files::status::kOk) {
      kpread();
      files::ignore(kp_.close(), "opened for input: nothing to commit");
    } else {
      unreadable(st);
    }
    // A file told as unreadable is left as it is: never opened for update, so no line typed
    // afterwards goes into it.  One that cannot be opened for update is told so, with its code,
    // and stores nothing either.
    if (unreadable_ == files::status::kOk)
      if (const files::FileStatus io = kp_.open(path_, files::OpenMode::IO); !io.ok()) unreadable(io);
    cur_col_ = kKind;
    select_current();
  }

  void closed() {
    files::ignore(nr_.close(), "opened for input: nothing to commit");
    files::ignore(km_.close(), "opened for input: nothing to commit");
    files::ignore(kp_.close(), "every change was committed when it was made");
  }

  // A list row from a parameter line.
  void show_line(int row, const SKP::Rec& p) {
    show_cells(*this, kListLine, p, row);
    show_codes(list(), row, p);
  }
  // Each slot as three characters, 000 as three blanks.
  static void show_codes(Control& g, int row, const SKP::Rec& p) {
    for (int c = 0; c < 2; ++c) {
      std::string codes;
      for (int s = 1; s <= kSlotsPerColumn; ++s) {
        const std::string_view code = p.view().substr(SKP::KP_KMCD.at(c * kSlotsPerColumn + s).off, 3);
        codes += code == "000" ? std::string_view("   ") : code;
      }
      g.set_cell(row, kCodes1 + c, codes);
    }
  }
  void copy_row(Control& from, int from_row, Control& to, int to_row, int first_col) {
    for (int c = first_col; c <= kCols; ++c) to.set_cell(to_row, c, from.cell(from_row, c));
  }
  void blank_entry_from(int first_col) {
    for (int c = first_col; c <= kCols; ++c) entry().set_cell(1, c, "");
  }

  // The list from the parameter file; a line that cannot be read makes the file unreadable.
  void kpread() {
    for (int n = 1;; ++n) {
      if (n > kListLimit) {
        message_box(sj(kTooMany));
        list().set_rows(kListLimit);
        listed_whole_ = false;
        return;
      }
      const files::Got<SKP::Rec> p = kp_.next<SKP::Rec>();
      if (!p) {
        if (p.failed()) unreadable(p.status());
        return;
      }
      list().set_rows(n);
      show_line(n, *p);
      shown_[std::string(p->get(SKP::KP_KEY))] = *p;
    }
  }

  // The parameter file cannot be opened or read (`st`): told by name, never shown as an empty or
  // a partial list; the screen then lists nothing, and each store or delete tells it again.
  void unreadable(files::FileStatus st) {
    unreadable_ = st;
    list().set_rows(0);
    shown_.clear();
    tell_unreadable();
  }
  void tell_unreadable() { message_box(statements::unreadable_parameters_message(path_, unreadable_)); }

  // The line of the entry row's key in the parameter file: read, none, or failed and told in the
  // words of the read (another program's lock as the file in use), never taken for a new line.
  files::Got<SKP::Rec> entry_line() {
    files::Got<SKP::Rec> p = entry_line_as_stored();
    if (p.failed()) tell_read_failure(common::label_of("SKP "), path_, p.status());
    return p;
  }
  std::string entry_key() { return SKP::key(kind(), table(), line()); }
  files::Got<SKP::Rec> entry_line_as_stored() {
    SKP::Rec key;
    key.set(SKP::KP_KEY, entry_key());
    return kp_.get(key);
  }
  void tell_read_failure(std::string_view what, std::string_view file, files::FileStatus st) {
    message_box(common::call_failure_text({.what = what, .file = file, .status = st, .step = files::FailedCall::Kind::Read}));
  }

  void table2_edit() { cur_col_ = entry().current_col(); }

  void table2_return() {
    cur_col_ = entry().current_col();
    switch (cur_col_) {
      case kKind:
      case kTable:
      case kLine:
        if (key_complete()) recall();
        ++cur_col_;
        break;
      case kName:
      case kCodes1:
      case kCodes2:
        ++cur_col_;
        break;
      default:
        if (kind() == 0) cur_col_ = kKind;
        else if (table() == 0) cur_col_ = kTable;
        else if (line() == 0) cur_col_ = kLine;
        else {
          kpupdate();
          cur_col_ = kKind;
        }
    }
    select_current();
  }

  // An existing line's name, codes and name source into the entry row; a new key keeps what
  // the row shows, so a line can be stored again under another key.  What it read is what the
  // screen shows of the line, its list row too (shown again, or taken out for a line gone).
  void recall() {
    if (unreadable_ != files::status::kOk) return;   // told at the opening, and again at a store
    const files::Got<SKP::Rec> p = entry_line();
    unread_key_ = p.failed() ? entry_key() : std::string();
    if (p.failed()) return;
    (void)now_shown(p ? std::optional<SKP::Rec>(*p) : std::nullopt);
    if (!p) return;
    show_cells(*this, std::span(kEntryLine).subspan(kKeyParts), *p, 1);
    show_codes(entry(), 1, *p);
  }

  // The entry row's line as the screen now shows it (none: no line under its key): noted as
  // shown, and its list row shown as it is, or taken out.  The list row of the line; 0 when the
  // list has none.
  int now_shown(const std::optional<SKP::Rec>& p) {
    shown_[entry_key()] = p;
    const int row = list_row_of_entry();
    if (row && p) show_line(row, *p);
    if (row && !p) {
      for (int r = row; r < list().rows(); ++r) copy_row(list(), r + 1, list(), r, kKind);
      list().set_rows(list().rows() - 1);
      return 0;
    }
    return row;
  }

  // The line the entry row's key names as the screen showed it: the line, or null for none;
  // false where the entry row does not show it (its recall failed, or a line past a list cut at
  // its limit whose key was typed without its Enter), which is then taken up as that Enter takes
  // it.
  bool as_shown(const SKP::Rec*& line) {
    auto seen = shown_.find(entry_key());
    if (entry_key() == unread_key_ || (seen == shown_.end() && !listed_whole_)) {
      recall();
      return false;
    }
    if (seen == shown_.end()) {
      line = nullptr;
      return true;
    }
    line = seen->second ? &*seen->second : nullptr;
    return true;
  }

  // The entry row's line changed under the parameter file's write lock: `make` gives what is
  // stored from the line as it then stands (null: none under the key), none to take the line
  // out; stored only where that loses nothing another program changed since the screen showed
  // the line as `shown` (common::stores_over), and committed.  True when the change is in (a
  // deletion of no line is none to make).  Another program's change of the line stores nothing:
  // told, with the offer to load it again (then recalled); a lock, a read, a write or a commit
  // that fails is told by its code and kind, nothing stored.
  bool stored_over(const SKP::Rec* shown, const std::function<std::optional<SKP::Rec>(const SKP::Rec*)>& make) {
    common::WholeChange change({&kp_});
    // The screen's words of a write that failed: of a new line, or of a line there.
    std::string_view own = kUpdateError;
    if (change.lock()) {
      const files::Got<SKP::Rec> now = entry_line_as_stored();
      const SKP::Rec* standing = now ? &*now : nullptr;
      if (!change.stops(now.status(), kp_)) {
        const std::optional<SKP::Rec> stored = make(standing);
        if (stored && !standing) own = kWriteError;
        if (common::stores_over(change, kp_, shown, standing, stored ? &*stored : nullptr) && (stored || standing))
          (void)change.refuses(!stored    ? kp_.remove(*standing)
                               : standing ? kp_.rewrite(*stored)
                                          : kp_.write(*stored),
                               kp_);
        if (!change.stopped()) return committed(own);
      }
    }
    if (!change.changed()) message_box(change.text(sj(own)));
    else if (common::ask_to_load_again(*this)) recall();
    return false;
  }

  // The 30 codes of the entry row, blanks read as 0; empty when a character is not a digit.
  std::optional<std::array<int, SKP::kSlots>> typed_codes() {
    std::array<int, SKP::kSlots> codes{};
    for (int c = 0; c < 2; ++c) {
      std::string chars = entry().cell(1, kCodes1 + c, 56).substr(0, kCodeChars);
      for (char& ch : chars) {
        if (ch == ' ') ch = '0';
        if (ch < '0' || ch > '9') return std::nullopt;
      }
      for (int s = 0; s < kSlotsPerColumn; ++s)
        codes[static_cast<std::size_t>(c * kSlotsPerColumn + s)] = std::stoi(chars.substr(3 * s, 3));
    }
    return codes;
  }

  // Every code but 000 must be a main account of the general business's account model or of the
  // current company's account master: an account the user added to the chart can be aggregated
  // too (the statements hubs tell an account with a balance that no line takes).  Read when every
  // code is known, none at the first that is not; failed, told by the file and its code, when the
  // model or the master could not be read (a code is never refused, nor taken, for a failed read).
  files::Outcome codes_known(const std::array<int, SKP::kSlots>& codes) {
    for (int s = 0; s < kSlotsPerColumn; ++s)
      for (int c = 0; c < 2; ++c) {
        const int code = codes[static_cast<std::size_t>(c * kSlotsPerColumn + s)];
        if (code == 0) continue;
        if (nr_.is_open()) {
          SNR::Rec m;
          m.set(SNR::NR_KMCD, std::int64_t{code} * 1000);
          const files::Outcome model = nr_.get(m);
          if (model) continue;
          if (model.failed()) return told(model, "SNR1", nr_);
        }
        if (!km_.is_open()) return files::Outcome(files::status::kNotFound);
        DKM::Rec a;
        a.set(DKM::KM_KMCD, std::int64_t{code} * 1000);
        const files::Outcome account = km_.get(a);
        if (!account) return account.failed() ? told(account, "DKM ", km_) : account;
      }
    return files::Outcome(files::status::kOk);
  }
  files::Outcome told(files::Outcome failed, std::string_view fid, const files::KeyedFile& f) {
    tell_read_failure(common::label_of(fid), f.host_path().filename().string(), failed.status());
    return failed;
  }

  // The entry row into a parameter line: its key's parts, name and name source, and the codes
  // typed (checked before).
  void take_line(SKP::Rec& p, const std::array<int, SKP::kSlots>& codes) const {
    take_cells(*this, kEntryLine, p, 1);
    for (int s = 1; s <= SKP::kSlots; ++s) p.set(SKP::KP_KMCD.at(s), std::int64_t{codes[static_cast<std::size_t>(s - 1)]});
  }

  void kpupdate() {
    if (unreadable_ != files::status::kOk) {
      tell_unreadable();
      return;
    }
    const auto codes = typed_codes();
    if (!codes) {
      message_box(sj(kNotDigits));
      return;
    }
    if (const files::Outcome known = codes_known(*codes); !known) {
      if (known.none()) message_box(sj(kNoAccount));
      return;
    }
    const int source = entry_int(kNameSource) % 10;
    if (source > kMaxNameSource) {
      message_box(sj(kBadNameSource));
      return;
    }
    const SKP::Rec* shown = nullptr;
    if (!as_shown(shown)) return;
    // The entry row over the line as it stands, or a new line of its key.
    std::optional<SKP::Rec> p;
    bool added = false;
    const auto made = [&](const SKP::Rec* standing) {
      added = !standing;
      if (standing) {
        p = *standing;
      } else {
        p.emplace().initialize();
        p->set(SKP::KP_KEY, entry_key());
      }
      take_line(*p, *codes);
      return p;
    };
    if (!stored_over(shown, made)) return;
    // A line added goes at the end of the list; a line changed stays in its row.
    int row = now_shown(p);
    if (row == 0 && added) {
      row = list().rows() + 1;
      list().set_rows(row);
      show_line(row, *p);
    }
    if (row) {
      show_in_list(row);
      blank_entry_from(kLine);
    }
  }

  // The line's change committed, where the list shows it stored: false, told, when the commit
  // failed (nothing of it stored; the entry row keeps the line to be stored again).
  bool committed(std::string_view own) {
    std::filesystem::path failed;
    const files::FileStatus c = commit(&failed);
    if (c.ok()) return true;
    // The parameter file's own words, its code and the line of its kind (a full disk).
    const std::string what = failed.empty() ? std::string(common::label_of("SKP ")) : common::file_label(failed.string());
    message_box(common::call_failure_text({.what = what, .file = failed.filename().string(), .status = c, .own = own}));
    return false;
  }

  // The first list row with the entry row's key; 0 when none.
  int list_row_of_entry() {
    for (int r = 1; r <= list().rows(); ++r)
      if (list().cell_value(r, kKind).to_int() == kind() && list().cell_value(r, kTable).to_int() == table() &&
          list().cell_value(r, kLine).to_int() == line())
        return r;
    return 0;
  }

  void show_in_list(int row) { list().select_cell(row, kKind); }

  void table1_click() {
    const int row = list().click_row();
    if (row < 1 || row > list().rows()) return;
    copy_row(list(), row, entry(), 1, kKind);
    unread_key_.clear();
    cur_col_ = kName;
    select_current();
  }

  // PF3: the entry row's line out of the file and the list, without a question, only as the
  // screen showed it.  The entry row keeps it, so Enter through to 名前取込 stores it again.
  void kpdelete() {
    const SKP::Rec* shown = nullptr;
    const auto taken_out = [](const SKP::Rec*) -> std::optional<SKP::Rec> { return std::nullopt; };
    if (unreadable_ != files::status::kOk) tell_unreadable();
    else if (key_complete() && as_shown(shown) && stored_over(shown, taken_out)) (void)now_shown(std::nullopt);
    select_current();
  }
};

}  // namespace hrb

using hrb::AGGRSET;
HRB_EXPORT_SCREENS(AGGRSET)
