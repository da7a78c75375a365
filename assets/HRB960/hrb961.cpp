// The rate-table screen HRB961 (減価償却率表): one table of depreciation rates in a grid of the
// 99 useful lives 2 to 100, row n for life n + 1.  A year-month above 0 picks that set of the
// new-rate table, 0 the old-rate table; F2 replaces the table shown by the grid, and the text
// import button rebuilds the old-rate table from 旧減価償却率表.CSV and shows it.  Opened from the
// asset card (RB961-410-INTERFACE 1) the screen is a read-only reference: registration, the text
// import and every rate column are disabled, whatever table is shown.
//
// F2 stores the table on display, whatever has been typed into the year-month since: the grid
// holds that table's rates, and stored under another month (0 typed, then F2) it would replace
// the old-rate table by a set's rates, or make a set of the old table's.
// Every row stands at its life, so a set missing a life shows a blank row there and a set
// registered again keeps each rate at its own life.  A table is replaced in one step: nothing
// of it stays when a delete or a write is refused.  The import checks the whole text first and
// leaves the table as it is when a line is refused.  A table that cannot be read whole (its
// file not open, a read the disk failed, another program's lock) is told with its code and
// shown blank, and takes no typing and no F2 until a table is shown whole: its blank rows are
// never registered over the rates they stand for.
#include <functional>
#include <string>
#include <vector>

#include "assets/HRB960/hrb960.h"
#include "assets/engine/rate_text.h"
#include "assets/common/masters.h"
#include "common/changed_since_loaded.h"
#include "common/file_ids.h"
#include "common/failure_text.h"
#include "common/records/rb961_410_interface.h"
#include "common/records/skr.h"
#include "common/records/skrs.h"
#include "common/screen_fit.h"
#include "common/whole_change.h"
#include "runtime/files/loaded.h"
#include "runtime/files/flat_file.h"
#include "runtime/files/keyed_file.h"
#include "runtime/form/binding.h"
#include "runtime/form/program.h"
#include "runtime/shared/shared.h"
#include "runtime/text/text.h"

namespace hrb {
namespace {

using namespace form;
using files::OpenMode;
using files::Rel;

constexpr int kRows = 99;   // lives 2 to 100

constexpr Column kRates[] = {column("定額法", 85, "ZZZZ9"), column("定率法", 85, "ZZZZ9"),
                             column("改定償却率", 85, "ZZZZ9"), column("保証率", 85, "ZZZZ9")};
// The old-rate table keeps its two rates in three digits (SKR): its cells take as many.
constexpr std::string_view kOldRate = "ZZ9";
constexpr Column kUnits[] = {column("(1/1000)", 85), column("(1/1000)", 85), column("(1/1000)", 85),
                             column("(1/100000)", 85)};

constexpr Row kForm[] = {
    screen("HRB961", "減価償却率表", {200, 100, 448, 459}).fit(FitClass::Class0).font("ＭＳ ゴシック", 11),
    label("LABEL1", {25, 5, 75, 20}, "適用年月"),
    // A year-month names a month of a western year, as every date field names a day of its
    // calendar (a month 13 is refused as its typing ends); 0 the old-rate table.
    field("TXTTEKIYOUYM", {100, 5, 65, 20}, "9999/99").date(Date::ym().western()),
    label("LABEL23", {168, 3, 270, 14}, "平成１９年４月以前の減価償却率を表示するには").font_size(10),
    label("LABEL24", {169, 19, 270, 13}, "適用年月に「０」を入力してください。").font_size(10),
    grid("TABLE3", {25, 48, 410, 22}, 1, kUnits).col0_width(50).tab_stop(false),
    grid("TABLE1", {25, 70, 410, 315}, kRows, kRates).col0_width(50),
    fkey("PF2", Key::F2, {20, 390, 130, 30}, "登録"),
    button("PUSH1", {167, 391, 91, 27}, "テキスト取込み"),
    fkey("PF12", Key::F12, {280, 390, 130, 30}, "終了"),
};

// The rates of a life's row (the row above it: lives from 2) and the fields of the table's record
// of that life.
constexpr CellBinding kRateCells[] = {{"TABLE1", 1, SKRS::KRS_TEIGAKU}, {"TABLE1", 2, SKRS::KRS_TEIRITU},
                                      {"TABLE1", 3, SKRS::KRS_KAITEIRITU}, {"TABLE1", 4, SKRS::KRS_HOSYORITU}};

// The records of one table as byte strings, in key order.
using Records = std::vector<std::string>;

class HRB961 : public Program {
 public:
  explicit HRB961(Runtime& rt) : Program(rt, FormDef(kForm)), krs_(SKRS::decl()), kr_(SKR::decl()) {
    on("HRB961-START", [] {});
    on("HRB961-OPENED", &HRB961::opened);
    on("HRB961-CLOSE", &HRB961::closing);
    on("TXTTEKIYOUYM-RETURN", &HRB961::ym_return);
    on("TABLE1-RETURN", &HRB961::next_cell);
    on("TABLE3-RETURN", &HRB961::next_cell);
    on("PF2-CLICK", &HRB961::pf2_click);
    on("PUSH1-CLICK", &HRB961::push1_click);
    on_close("PF12");
    // A life's rates, as the new table keeps them (the old table keeps the first two, in fewer
    // digits).
    cell_stores_into(kRateCells);
  }

 private:
  // What a read of a table that failed says (CP932).
  static std::string read_failed(files::FileStatus st, int ym) { return assets::read_failure_text(ym > 0 ? "SKRS" : "SKR ", st); }

  void opened() {
    common::change_reso(*this);
    if (const files::FileStatus st = assets::open_update(krs_, ids_.fget_prc("SKRS")); !st.ok()) {
      message_box(common::file_failure_text(sj("新固定資産償却率マスタオープンエラー"), common::label_of("SKRS"),
                                            ids_.fget_prc("SKRS"), st));
      close_myself();
      return;
    }
    // The old-rate table is made empty when missing, as the fixed-asset table screen does; one
    // that does not open is told when it is shown.
    kr_open_ = assets::open_update(kr_, ids_.fget_prc("SKR "));
    read_only_ = shared::record<RB961_410_INTERFACE>().get_int(RB961_410_INTERFACE::VALUE) == 1;
    Control& t = grid("TABLE1");
    for (int row = 1; row <= kRows; ++row) t.set_cell(row, 0, life_heading(row + 1));
    grid("TABLE3").set_cell(0, 0, sj("年数"));
    if (start_ym()) show(ym_typed());
    if (read_only_) {
      button("PF2").set_enabled(false);
      button("PUSH1").set_enabled(false);
      for (int c = 1; c <= 4; ++c) t.set_col_enabled(c, false);
    }
    field("TXTTEKIYOUYM").set_focus();
  }

  void closing() {
    for (files::KeyedFile* f : {&krs_, &kr_})
      if (f->is_open()) files::ignore(f->close(), "the screen is closing");
  }

  static std::string life_heading(int life) {
    std::string s = std::to_string(life);
    return std::string(3 - std::min<std::size_t>(3, s.size()), ' ') + s;
  }
  int ym_typed() const { return static_cast<int>(field("TXTTEKIYOUYM").value().to_int() % 1000000); }

  // The newest set: the field shows it; with no set the field keeps what it holds.  False when
  // the read failed: told, no table shown.
  bool start_ym() {
    SKRS::Rec r;
    std::fill(r.bytes().begin(), r.bytes().end(), '9');
    files::FileStatus st = krs_.start(r, Rel::LE, 0, true);
    if (st.ok()) {
      const files::Got<SKRS::Rec> newest = krs_.next<SKRS::Rec>();
      if (newest) field("TXTTEKIYOUYM").set_value(newest->get(SKRS::KRS_TEKIYOUYM));
      st = newest.status();
    }
    if (files::unusable(st)) return unknown(st, 1), false;
    return true;
  }

  // The records of the set of `ym` (the old-rate table for 0) into `out`, lives 001 to 999 (000
  // as well, `with_zero`), in key order: "00", or why they could not be read whole.
  files::FileStatus records_of(int ym, Records& out, bool with_zero = false) {
    out.clear();
    files::FileStatus st;
    if (ym > 0) {
      SKRS::Rec r;
      r.set(SKRS::KRS_TEKIYOUYM, ym);
      r.set(SKRS::KRS_TAIYONEN, 0);
      st = krs_.start(r, Rel::GT);
      while (st.ok()) {
        const files::Got<SKRS::Rec> next = krs_.next<SKRS::Rec>();
        st = next.status();
        if (!next || next->get_int(SKRS::KRS_TEKIYOUYM) != ym) break;
        out.push_back(next->str());
      }
    } else {
      if (!kr_.is_open()) return kr_open_.ok() ? files::status::kNotOpen : kr_open_;
      SKR::Rec r;
      r.set(SKR::KR_TAIYONEN, 0);
      st = kr_.start(r, with_zero ? Rel::GE : Rel::GT);
      while (st.ok()) {
        const files::Got<SKR::Rec> next = kr_.next<SKR::Rec>();
        st = next.status();
        if (next) out.push_back(next->str());
      }
    }
    return files::unusable(st) ? st : files::status::kOk;
  }

  // The table of `ym` loaded for its replacement into `out`, lives 001 to 999 in key order: the
  // set's records, or every record of the old-rate table (by the first digit of its life, the
  // whole file), kept as loaded so that F2 replaces them only as shown.  "00", or why they could
  // not be read whole (nothing kept then).
  files::FileStatus load_table(int ym, Records& out) {
    out.clear();
    loaded_.clear();
    std::vector<std::string> all;
    if (ym > 0) {
      SKRS::Rec key;
      key.set(SKRS::KRS_TEKIYOUYM, ym);
      const files::Got<std::vector<std::string>> set = loaded_.load(krs_, key.str(), SKRS::KRS_TEKIYOUYM.len());
      if (!set) return loaded_.clear(), set.status();
      all = *set;
    } else {
      if (!kr_.is_open()) return kr_open_.ok() ? files::status::kNotOpen : kr_open_;
      for (char digit = '0'; digit <= '9'; ++digit) {
        std::string key(SKR::kSize, ' ');
        key[0] = digit;
        const files::Got<std::vector<std::string>> part = loaded_.load(kr_, key, 1);
        if (!part) return loaded_.clear(), part.status();
        all.insert(all.end(), part->begin(), part->end());
      }
    }
    for (const std::string& r : all)
      if (ym > 0 ? SKRS::Rec(r).get_int(SKRS::KRS_TAIYONEN) > 0 : SKR::Rec(r).get_int(SKR::KR_TAIYONEN) > 0) out.push_back(r);
    return files::status::kOk;
  }

  // A table of `ym` that could not be read whole: told by its file and code, the grid blank and
  // taking nothing, F2 refused, until a table is shown whole.
  void unknown(files::FileStatus st, int ym) {
    message_box(read_failed(st, ym));
    blank_grid();
    known_ = false;
    if (read_only_) return;
    button("PF2").set_enabled(false);
    for (int c = 1; c <= 4; ++c) grid("TABLE1").set_col_enabled(c, false);
  }

  void blank_grid() {
    Control& t = grid("TABLE1");
    for (int row = 1; row <= kRows; ++row)
      for (int c = 1; c <= 4; ++c) t.set_cell(row, c, "");
  }
  void put(int life, int col, Decimal v) {
    if (life < 2 || life > kRows + 1 || !(v > Decimal(0))) return;
    grid("TABLE1").set_cell_value(life - 1, col, v);
  }

  // Shows the table of `ym`, each row at its life.
  void show(int ym) {
    shown_ym_ = ym;
    Control& t = grid("TABLE1");
    for (int c : {1, 2}) t.set_col_pattern(c, ym > 0 ? kRates[c - 1].pattern : kOldRate);
    Records recs;
    if (const files::FileStatus st = load_table(ym, recs); !st.ok()) return unknown(st, ym);
    for (const std::string& bytes : recs) {
      if (ym > 0) {
        const SKRS::Rec r(bytes);
        const int life = r.get_int(SKRS::KRS_TAIYONEN);
        for (const CellBinding& b : kRateCells) put(life, b.col, files::number_of(r.data(), b.field));
      } else {
        const SKR::Rec r(bytes);
        const int life = r.get_int(SKR::KR_TAIYONEN);
        put(life, 1, r.get(SKR::KR_TEIGAKU));
        put(life, 2, r.get(SKR::KR_TEIRITU));
      }
    }
    // A table shown whole again after one that was not takes typing and F2 again; the reference
    // opened from the card takes none, whatever it shows.
    const bool was_unknown = !known_;
    known_ = true;
    if (read_only_) return;
    if (was_unknown) {
      button("PF2").set_enabled(true);
      for (int c : {1, 2}) t.set_col_enabled(c, true);
    }
    // A table with nothing to show leaves the revised and guarantee columns as they were; a set
    // opens them, the old-rate table (which has none) closes them.
    if (recs.empty() && !was_unknown) return;
    t.set_col_enabled(3, ym > 0);
    t.set_col_enabled(4, ym > 0);
  }

  void ym_return() {
    const int ym = ym_typed();
    blank_grid();
    show(ym);
    grid("TABLE1").set_focus();
  }

  void next_cell() {
    Control& t = grid("TABLE1");
    int row = t.current_row(), col = t.current_col();
    if (col < 4) ++col;
    else if (row < kRows) ++row, col = 1;
    t.select_cell(row, col);
  }

  // The grid as the records of the table of `ym`.
  Records grid_records(int ym) const {
    const Control& t = grid("TABLE1");
    Records out;
    for (int row = 1; row <= kRows; ++row) {
      auto cell = [&](int c) { return t.cell_value(row, c).to_int(); };
      if (ym > 0) {
        SKRS::Rec r;
        r.set(SKRS::KRS_TEKIYOUYM, ym);
        r.set(SKRS::KRS_TAIYONEN, row + 1);
        take_cells(*this, kRateCells, r, row);
        out.push_back(r.str());
      } else {
        SKR::Rec r;
        r.set(SKR::KR_TAIYONEN, row + 1);
        r.set(SKR::KR_TEIGAKU, std::abs(cell(1)) % 1000);
        r.set(SKR::KR_TEIRITU, std::abs(cell(2)) % 1000);
        out.push_back(r.str());
      }
    }
    return out;
  }

  // Replaces the records `before` by `after` as one change, committed: the table's write lock
  // first, so that a table another program holds ("93") changes in nothing, then every delete
  // and write; one refused, or a commit that fails, gives the whole change up (common::
  // WholeChange) and is told, "93" as the table in use, any other as "エラー" with its code.
  // Under the lock what `loaded` holds is compared with what the table holds: another program's
  // change of the table shown since replaces nothing, told, with the offer to show it again; and
  // `reload`, when given, loads the table again as replaced, before the commit.  True when the
  // table is replaced.
  bool replace(files::KeyedFile& f, const files::Loaded& loaded, const Records& before, const Records& after,
               const std::function<files::FileStatus()>& reload = {}) {
    common::WholeChange change({&f});
    if (change.lock(loaded)) {
      for (const std::string& r : before)
        if (change.refuses(f.remove(r.data()), f)) break;
      for (const std::string& r : after)
        if (change.refuses(f.write(r.data()), f)) break;
      if (reload && !change.stopped()) (void)change.stops(reload(), f);
    }
    if (change.commit()) return true;
    if (!change.changed()) message_box(change.text(sj("エラー")));
    else if (common::ask_to_load_again(*this)) {
      blank_grid();
      show(shown_ym_);
    }
    return false;
  }

  // F2 replaces the table shown, never one of a month typed since it was shown.
  void pf2_click() {
    if (read_only_ || !known_) return;
    if (message_box(sj("登録しますか？"), sj("減価償却率表"), box::YesNo | box::IconQuestion) != box::IdYes) return;
    const int ym = shown_ym_;
    files::KeyedFile& f = ym > 0 ? krs_ : kr_;
    if (!f.is_open()) {
      message_box(sj("エラー"));
      return;
    }
    // The table as it was shown and loaded: what the registration replaces.
    Records before;
    for (const std::string& r : loaded_.records<std::string>(f))
      if (ym > 0 ? SKRS::Rec(r).get_int(SKRS::KRS_TAIYONEN) > 0 : SKR::Rec(r).get_int(SKR::KR_TAIYONEN) > 0) before.push_back(r);
    // The table as replaced is what the screen goes on showing: loaded again under the lock (as it
    // was shown, should the replacement not go in).  A refusal is told in replace().
    const files::Loaded shown = loaded_;
    Records replaced;
    bool reloaded = false;
    const auto reload = [&] {
      reloaded = true;
      return load_table(ym, replaced);
    };
    if (!replace(f, shown, before, grid_records(ym), reload) && reloaded) loaded_ = shown;
  }

  // The text import: the grid blanked, the old-rate table rebuilt from the text when it can be
  // opened and every line of it is good, then the old-rate table shown as it now stands.
  void push1_click() {
    if (read_only_) return;
    blank_grid();
    if (!import_text()) return;
    field("TXTTEKIYOUYM").set_value(0);
    show(0);
  }

  // False when the old-rate table could not be read to be replaced (told, the grid blank).
  bool import_text() {
    files::LineFile text(256);
    if (!text.open(sj("旧減価償却率表.CSV"), OpenMode::Input).ok()) return true;   // no text: the table stays
    std::vector<std::string> lines;
    std::string line(256, ' ');
    // A text file of lines, not a keyed one: read to its end, a line that fails told.
    files::FileStatus st;
    // raw read: a line file (the old-rate text), no keyed record; its status after the loop is looked at.
    while ((st = text.read(line.data())).ok()) lines.push_back(line);
    files::ignore(text.close(), "opened for input");
    if (st != files::status::kAtEnd) {
      message_box(common::failure_text(st, "旧減価償却率表.CSV", sj("エラー"), {}, files::FailedCall::Kind::Read));
      return true;
    }
    const assets::OldRateText parsed = assets::parse_old_rate_text(lines);
    if (!parsed) {
      message_box(assets::old_rate_text_error(parsed.bad_line()));
      return true;
    }
    Records after;
    for (const assets::OldRate& o : parsed.rows()) {
      SKR::Rec r;
      r.set(SKR::KR_TAIYONEN, o.life);
      r.set(SKR::KR_TEIGAKU, o.straight);
      r.set(SKR::KR_TEIRITU, o.declining);
      after.push_back(r.str());
    }
    // Every record goes, a life 000 one too: the text is the whole table.
    if (!kr_.is_open()) {
      message_box(sj("エラー"));
      return true;
    }
    Records before;
    if (const files::FileStatus st = records_of(0, before, true); !st.ok()) return unknown(st, 0), false;
    replace(kr_, files::Loaded{}, before, after);   // a refusal is told there
    return true;
  }

  common::FileIds ids_;
  files::KeyedFile krs_, kr_;
  files::FileStatus kr_open_;   // the old-rate table's open
  bool read_only_ = false;
  bool known_ = true;           // the table shown was read whole
  int shown_ym_ = 0;            // the year-month of the table shown (0 the old-rate table)
  files::Loaded loaded_;        // the table shown, as loaded (or last registered)
};

}  // namespace

void register_hrb961(form::ModuleRegistrar& r) { r.add<HRB961>("HRB961"); }

}  // namespace hrb
