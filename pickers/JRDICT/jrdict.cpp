// The journal dictionary JRDICT (仕訳辞書): model journal entries of the company's business type,
// each filed under a major and a minor class, with up to seven lines and a commentary.  The user
// picks the classes from two lists (or types them), or lets F3 find the next entry whose class
// names or commentary hold a text; F9 hands the shown entry over to the opener through
// JRDICT-COMMON-AREA and closes.  F2 switches maintenance on and off: the lines and the
// commentary can be edited, F6 registers them under the two class texts and F8 deletes the entry.
//
// One dictionary per business type (S0000SJ1.DAT to S0000SJ4.DAT), created empty when the screen
// first opens it.  A class header record (minor class 20 zero bytes) per major class carries the
// list of major classes.  Lines store accounts by their internal main code; the screen shows and
// hands over the external code.
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "common/changed_since_loaded.h"
#include "common/file_ids.h"
#include "common/opening.h"
#include "common/help_key.h"
#include "common/records/cmk.h"
#include "common/records/djm.h"
#include "common/records/dkm.h"
#include "common/records/jrdict_common_area.h"
#include "common/records/kamokuhyouji_common_area.h"
#include "common/records/scms.h"
#include "common/records/ssj.h"
#include "common/screen_fit.h"
#include "common/unreadable.h"
#include "common/whole_change.h"
#include "journal/common/each_record.h"
#include "pickers/common/text_search.h"
#include "runtime/files/flat_file.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/loaded.h"
#include "runtime/form/binding.h"
#include "runtime/form/module.h"
#include "runtime/form/program.h"
#include "runtime/shared/shared.h"
#include "runtime/text/text.h"

namespace hrb {
namespace {

using SW = JRDICT_COMMON_AREA;
using files::Rel;

constexpr int kLines = 10;
constexpr int kClass = 20;
constexpr std::size_t kCell = form::kCellWidth;

// Grid columns by item code.
struct Item {
  int code, col;
};
constexpr Item kItems[] = {{100, 1}, {140, 2}, {152, 3}, {180, 4}, {160, 5}, {172, 6}, {200, 7}};
constexpr int col_of(int item) {
  for (const Item& i : kItems)
    if (i.code == item) return i.col;
  return 1;
}
int item_of(int col) {   // RWCL2LNMI: a column outside 1-7 gives 100
  for (const Item& i : kItems)
    if (i.col == col) return i.code;
  return 100;
}

// STRSTR: whether the first `len` bytes of `ss` occur in `str`, starting on a character.
bool contains(std::string_view str, std::string_view ss, int len) {
  return jrfind::strstr_pos(str, static_cast<int>(str.size()), ss, len) != 0;
}

using namespace form;

// The entries of a class: the user types into none of the columns (only maintenance edits them).
constexpr Column kEntries[] = {
    locked(column("借方金額", 96, "---,---,---,--9")), locked(column("ｺｰﾄﾞ", 36, "ZZ9")), locked(column("借方科目", 80)),
    locked(column("摘要", 168)), locked(column("ｺｰﾄﾞ", 36, "ZZ9")), locked(column("貸方科目", 80)),
    locked(column("貸方金額", 96, "---,---,---,--9")),
};

// What the maintenance stores into an entry (F6): its classes, which key it, and its
// commentary; of each line the amounts and the description (the accounts are the codes the
// checks found, not the cells).  A class is its first 20 bytes, cut at a character, as the
// lookups by class take it.
constexpr Binding kEntry[] = {{"CB-BUN1", SSJ::SJ_BUN1}, {"CB-BUN2", SSJ::SJ_BUN2}, {"I-MEMO", SSJ::SJ_MEMO}};
constexpr CellBinding kLineCells[] = {{"I-MTBL", col_of(100), SSJ::SJ_KINGKR},
                                      {"I-MTBL", col_of(180), SSJ::SJ_TEKI1},
                                      {"I-MTBL", col_of(200), SSJ::SJ_KINGKS}};

// The keys F5, F6 and F8 are there, hidden and disabled.
constexpr Row kForm[] = {
    screen("JRDICT", "仕訳辞書", {100, 80, 640, 440}).fit(FitClass::Class1).font("ＭＳ ゴシック", 12),
    combo("CB-BUN1", {82, 8, 190, 160}).editable().sorted().max_bytes(64).ime(Ime::On),
    combo("CB-BUN2", {366, 8, 190, 160}).editable().sorted().max_bytes(64).ime(Ime::On),
    edit("I-SSTR", {82, 36, 190, 22}).max_bytes(256).ime(Ime::On),
    label("LABEL1", {10, 246, 80, 18}, "［解説］"),
    grid("I-MTBL", {10, 68, 612, 172}, 7, kEntries).col0_width(20).row_height(20).caption_height(20),
    multi_edit("I-MEMO", {10, 266, 612, 86}).max_bytes(320).disabled().ime(Ime::On),
    fkey("PF1", Key::F1, {10, 364, 74, 26}, "F1:説明").font("ＭＳ Ｐゴシック", 12),
    fkey("PF2", Key::F2, {87, 364, 74, 26}, "F2:保守").font("ＭＳ Ｐゴシック", 12),
    fkey("PF3", Key::F3, {164, 364, 74, 26}, "F3:次検索").font("ＭＳ Ｐゴシック", 12),
    fkey("PF5", Key::F5, {241, 364, 74, 26}, "F5:科目検索").font("ＭＳ Ｐゴシック", 12).disabled().hidden(),
    fkey("PF6", Key::F6, {318, 364, 74, 26}, "F6:辞書登録").font("ＭＳ Ｐゴシック", 12).disabled().hidden(),
    fkey("PF8", Key::F8, {395, 364, 74, 26}, "F8:辞書削除").font("ＭＳ Ｐゴシック", 12).disabled().hidden(),
    fkey("PF9", Key::F9, {472, 364, 74, 26}, "F9:伝票へ").font("ＭＳ Ｐゴシック", 12),
    fkey("PF12", Key::F12, {549, 364, 74, 26}, "F12:終了").font("ＭＳ Ｐゴシック", 12),
    label("LABEL2", {10, 10, 70, 18}, "[大分類]"),
    label("LABEL3", {294, 10, 70, 18}, "[小分類]"),
    label("LABEL4", {280, 38, 200, 18}, "※ 分類、解説に対する検索"),
    timer("RD-BUN2-TIMER", 200),
    timer("RD-DENP-TIMER", 100),
    label("L-ZSYURUI", {430, 40, 200, 18}),
};

class JRDICT : public form::Program {
 public:
  explicit JRDICT(form::Runtime& rt)
      : Program(rt, layout()), area_(shared::record<SW>()), cmk_(CMK::kSize), cms_(SCMS::decl()), jm_(DJM::decl()),
        km_(DKM::decl()), sj_(SSJ::decl("SSJ1")) {
    on("JRDICT-START", [] {});
    on("JRDICT-OPENED", &JRDICT::jrdict_opened);
    on("JRDICT-CLOSE", &JRDICT::jrdict_close);
    on("JRDICT-CLOSECHILD", &JRDICT::jrdict_closechild);
    stores_into(kEntry);
    cell_stores_into(kLineCells);
    // A new entry as F6 stores it (the class heading it writes too holds the major class alone).
    takes_record([this] {
      SSJ::Rec entry;
      entry.initialize();
      take_entry(entry);
      return entry;
    });
    auto when = [this](int field, const char* timer_name) {
      return [this, field, timer_name] {
        if (cur_field_no_ == field && !by_program_) timer(timer_name).set_active(true);
      };
    };
    on("CB-BUN1-CHANGE", std::function<void()>(when(10, "RD-BUN2-TIMER")));
    on("CB-BUN1-SELCHANGE", std::function<void()>(when(10, "RD-BUN2-TIMER")));
    on("CB-BUN1-EDIT", [this] { cur_field_no_ = 10; });
    on("CB-BUN1-RETURN", [this] { focus_to(20); });
    on("CB-BUN2-CHANGE", std::function<void()>(when(20, "RD-DENP-TIMER")));
    on("CB-BUN2-SELCHANGE", std::function<void()>(when(20, "RD-DENP-TIMER")));
    on("CB-BUN2-EDIT", [this] { cur_field_no_ = 20; });
    on("CB-BUN2-RETURN", [this] {
      if (maint_mode_)
        focus_to(30, 1, 100);
      else
        focus_to(40);
    });
    on("I-SSTR-CHANGE", [] {});
    on("I-SSTR-EDIT", [this] { cur_field_no_ = 40; });
    on("I-SSTR-RETURN", [this] { focus_to(10); });
    on("I-MTBL-EDIT", &JRDICT::edit_i_mtbl);
    on("I-MTBL-RETURN", &JRDICT::return_i_mtbl);
    on("PF1-CLICK", [this] { common::help_key(*this); });
    on("PF2-CLICK", &JRDICT::pf2_click);
    on("PF3-CLICK", &JRDICT::run_search);
    on("PF5-CLICK", &JRDICT::pf5_click);
    on("PF6-CLICK", &JRDICT::pf6_click);
    on("PF8-CLICK", &JRDICT::pf8_click);
    on("PF9-CLICK", &JRDICT::pf9_click);
    on_close("PF12");
    on("RD-BUN2-TIMER-TIMER", [this] {
      set_bun2();
      display_denpyo();
    });
    on("RD-DENP-TIMER-TIMER", &JRDICT::display_denpyo);
  }

 private:
  static form::FormDef layout() { return form::FormDef(kForm); }

  // ---- class texts: the first 20 bytes of a field (cut at a character), and whether nothing
  // but blanks follows them
  std::string cls(const char* combo_name) const { return text::fit(combo(combo_name).text(), kClass); }
  bool rest_blank(const char* combo_name) {
    const std::string t = combo(combo_name).text();
    return text::is_blank(std::string_view(t).substr(text::boundary_at_or_before(t, kClass)));
  }

  static void put_key(SSJ::Rec& r, std::string_view bun1, std::string_view bun2) {
    r.set(SSJ::SJ_BUN1, bun1);
    if (bun2.empty())
      std::memset(r.data() + kClass, 0, kClass);   // a class header
    else
      r.set(SSJ::SJ_BUN2, bun2);
  }
  static bool is_header(const SSJ::Rec& r) {
    const std::string_view b = r.get(SSJ::SJ_BUN2);
    return b.find_first_not_of('\0') == std::string_view::npos;
  }

  // ---- opening and closing

  void jrdict_opened() {
    common::change_reso(*this);
    rows_ = grid("I-MTBL").rows();
    area_.set(SW::SWJ_RESULT, 0);
    if (cmk_.open(ids_.fget_prc("SCMK"), files::OpenMode::IO) != files::status::kOk ||
        cms_.open(ids_.fget_prc("SCMS"), files::OpenMode::IO) != files::status::kOk ||
        km_.open(ids_.fget_prc("DKM "), files::OpenMode::IO) != files::status::kOk) {
      close_myself();
      return;
    }
    // The company's business type picks its dictionary; a master that cannot be read is told
    // and the dictionary closes, where it would open the general business's.
    DJM::Rec jm;
    if (common::open_company_master(*this, jm_, ids_, files::OpenMode::IO, jm) == common::MasterOpening::Failed) {
      close_myself();
      return;
    }
    business_type_ = jm.get_int(DJM::JM_BUSINESS_TYPE);
    const int digit = business_type_ >= 1 && business_type_ <= 4 ? business_type_ : 1;
    const std::string id = "SSJ" + std::to_string(digit);
    sj_ = files::KeyedFile(SSJ::decl(id));
    const std::string path = ids_.fget_prc(id);
    sj_path_ = path;
    if (sj_.open_or_make(path, files::OpenMode::IO) != files::status::kOk) {
      message_box(sj("仕訳辞書オープンエラー"));
      close_myself();
      return;
    }
    set_bun1();
    set_bun2();
    display_denpyo();
    cur_field_no_ = 10;
    focus_to(10);
  }

  void jrdict_close() {
    if (cmk_.is_open()) files::ignore(cmk_.close(), "opened for input: nothing to commit");
    for (files::KeyedFile* f : {&cms_, &jm_, &km_, &sj_})
      if (f->is_open()) files::ignore(f->close(), "its writes were committed as each event returned");
  }

  void jrdict_closechild() {
    set_screen_enabled(true);
    if (child_name_ != "MAINPICK") return;
    const int code = shared::record<KAMOKUHYOUJI_COMMON_AREA>().get_int(KAMOKUHYOUJI_COMMON_AREA::KH_SYUKM);
    if (code == 0 || (cur_item_ != 140 && cur_item_ != 160)) return;
    grid("I-MTBL").set_cell_value(cur_line_, col_of(cur_item_), Decimal(code));
    if (cur_item_ == 140)
      i_kar1_check();
    else
      i_kas1_check();
    if (chk_flg_ == 1) focus_to(30, cur_line_, cur_item_);
  }

  // ---- focus

  void focus_to(int no, int line = 1, int item = 100) {
    focus_no_ = no;
    focus_line_ = line;
    focus_item_ = item;
    t_setfocus();
  }

  void t_setfocus() {
    if (focus_no_ == -1) return;
    const int target = focus_no_;
    focus_no_ = -1;
    switch (target) {
      case 20: combo("CB-BUN2").set_focus(); break;
      case 40: field("I-SSTR").set_focus(); break;
      case 50: field("I-MEMO").set_focus(); break;
      case 30: {
        form::Control& g = grid("I-MTBL");
        g.select_cell(focus_line_, col_of(focus_item_));
        g.set_focus();
        edit_i_mtbl();
        break;
      }
      default: combo("CB-BUN1").set_focus(); break;
    }
  }

  // ---- the lists and the entry shown

  // A read of the dictionary (or of the account master, `accounts`) that failed otherwise than
  // with no record: told by the file's name and code, true.  A list or an entry cut by it is not
  // taken for the dictionary's, nor stored over it.
  bool unread(files::FileStatus st, bool accounts = false) {
    if (st.ok() || st == files::status::kNotFound || st == files::status::kAtEnd) return false;
    message_box(accounts ? common::unreadable_text("科目マスタ", ids_.fget_prc("DKM "), st)
                         : common::unreadable_text("仕訳辞書", sj_path_, st));
    return true;
  }

  void set_bun1() {
    form::Control& c = combo("CB-BUN1");
    c.clear_items();
    SSJ::Rec k;
    std::memset(k.data(), 0, 2 * kClass);
    (void)unread(journal::each_record<SSJ::Rec>(sj_, sj_.start(k, Rel::GE, 1), [&](const SSJ::Rec& r) {
      if (!is_header(r)) return false;
      c.add_item(r.get(SSJ::SJ_BUN1));
      return true;
    }));
    select_first(c);
  }

  void set_bun2() {
    timer("RD-BUN2-TIMER").set_active(false);
    form::Control& c = combo("CB-BUN2");
    c.clear_items();
    const std::string bun1 = cls("CB-BUN1");
    if (rest_blank("CB-BUN1")) {
      SSJ::Rec k;
      put_key(k, bun1, {});
      (void)unread(journal::each_record<SSJ::Rec>(sj_, sj_.start(k, Rel::GT), [&](const SSJ::Rec& r) {
        if (r.get(SSJ::SJ_BUN1) != bun1) return false;
        c.add_item(r.get(SSJ::SJ_BUN2));
        return true;
      }));
    }
    select_first(c);
  }

  // The first item of a list; an empty list leaves the field's text as it is (a class being typed
  // is not wiped by a refresh).  A change the program makes starts no refresh timer.
  void select_first(form::Control& c) {
    by_program_ = true;
    if (c.item_count() > 0) c.select(1);
    by_program_ = false;
  }

  struct Line {
    int kar1i = 0, kar1 = 0, kas1i = 0, kas1 = 0;
    Decimal kingkr, kingks;
  };

  void display_denpyo() {
    for (Line& l : ib_) l = Line{};
    timer("RD-DENP-TIMER").set_active(false);
    form::Control& g = grid("I-MTBL");
    for (int r = 1; r <= 7; ++r)
      for (int c = 1; c <= 7; ++c) g.set_cell(r, c, "");
    field("I-MEMO").set_text("");
    SSJ::Rec k;
    put_key(k, cls("CB-BUN1"), cls("CB-BUN2"));
    // The entry shown is loaded for the maintenance: its registration and its deletion go over it
    // only as shown.
    shown_key_ = std::string(k.view().substr(0, 2 * kClass));
    loaded_.clear();
    const files::Got<SSJ::Rec> got = loaded_.get(sj_, k);
    if (!got) {
      (void)unread(got.status());
      return;
    }
    const SSJ::Rec& r = *got;
    for (int n = 1; n <= rows_; ++n) {
      Line& l = ib_[n - 1];
      show_side(r, n, SSJ::SJ_KAR1.at(n), 140, 152, l.kar1i, l.kar1);
      show_side(r, n, SSJ::SJ_KAS1.at(n), 160, 172, l.kas1i, l.kas1);
      const Decimal dr = r.get(SSJ::SJ_KINGKR.at(n)), cr = r.get(SSJ::SJ_KINGKS.at(n));
      if (!dr.is_zero()) {
        g.set_cell_value(n, col_of(100), dr);
        l.kingkr = dr;
      }
      if (!cr.is_zero()) {
        g.set_cell_value(n, col_of(200), cr);
        l.kingks = cr;
      }
      g.set_cell(n, col_of(180), r.get(SSJ::SJ_TEKI1.at(n)));
    }
    field("I-MEMO").set_text(r.get(SSJ::SJ_MEMO));
  }

  // One side of a line: its account looked up by the internal code, shown by its external code.
  void show_side(const SSJ::Rec& r, int n, const files::Zoned& code_field, int code_item, int name_item, int& internal,
                 int& external) {
    internal = r.get_int(code_field);
    DKM::Rec k;
    k.set(DKM::KM_SYCD, internal);
    k.set(DKM::KM_HJCD, 0);
    const files::Got<DKM::Rec> got = km_.get(k);
    if (!got) {
      (void)unread(got.status(), true);
      return;
    }
    const DKM::Rec& km = *got;
    form::Control& g = grid("I-MTBL");
    external = km.get_int(DKM::KM_GBCD);
    g.set_cell_value(n, col_of(code_item), km.get(DKM::KM_GBCD));
    g.set_cell(n, col_of(name_item), km.get(DKM::KM_RNAM));
  }

  // ---- the search (F3)

  void run_search() {
    set_screen_enabled(false);
    int wrap = 0;
    const std::string sought = std::string(field("I-SSTR").text(64));
    const int len = jrfind::slen(sought, 64);
    SSJ::Rec r;
    put_key(r, cls("CB-BUN1"), cls("CB-BUN2"));
    for (;;) {
      // A read that fails ends the search, told: the entries after it were not looked at.
      std::optional<SSJ::Rec> found;
      const files::FileStatus st = journal::each_record<SSJ::Rec>(sj_, sj_.start(r, Rel::GT), [&](const SSJ::Rec& e) {
        const bool hit = is_header(e) ? contains(e.get(SSJ::SJ_BUN1), sought, len)
                                      : contains(e.get(SSJ::SJ_BUN2), sought, len) ||
                                            contains(e.get(SSJ::SJ_MEMO), sought, len);
        if (hit) found = e;
        return !hit;
      });
      if (unread(st)) {
        set_screen_enabled(true);
        return;
      }
      if (found) {
        combo("CB-BUN1").set_text(found->get(SSJ::SJ_BUN1));
        set_bun2();
        combo("CB-BUN2").set_text(found->get(SSJ::SJ_BUN2));
        display_denpyo();
        set_screen_enabled(true);
        return;
      }
      if (wrap == 1) break;
      std::memset(r.data(), 0, 2 * kClass);
      wrap = 1;
    }
    set_screen_enabled(true);
    message_box(sj("検索対象は見つかりませんでした。"));
  }

  // ---- the hand-over (F9)

  // The entry as the grid shows it: the codes and amounts of its cells (an empty cell is 0, an
  // amount its integer part as registration stores it) and the descriptions.  In look-up mode
  // the cells hold the entry as read; in maintenance they hold the user's changes, so a code that
  // was cleared or an amount typed over is handed over as shown, not as it was read.
  void pf9_click() {
    form::Control& g = grid("I-MTBL");
    auto code = [&g](int n, int item) {
      const std::int64_t v = g.cell_value(n, col_of(item)).to_int() % 1000;
      return static_cast<int>(v < 0 ? -v : v);
    };
    char result = '1';
    for (int n = 1; n <= rows_ && n <= 7; ++n) {
      const int kar1 = code(n, 140), kas1 = code(n, 160);
      area_.set(SW::SWJ_KAR1.at(n), kar1);
      area_.set(SW::SWJ_KINGKR.at(n), whole(g.cell_value(n, col_of(100))));
      area_.set(SW::SWJ_KAS1.at(n), kas1);
      area_.set(SW::SWJ_KINGKS.at(n), whole(g.cell_value(n, col_of(200))));
      area_.set(SW::SWJ_TEKI1.at(n), text::fit(g.cell(n, col_of(180)), 20));
      if (n >= 2 && (kar1 != 0 || kas1 != 0)) result = '2';
    }
    area_.set(SW::SWJ_RESULT, result - '0');
    close_myself();
  }

  // ---- maintenance

  void pf2_click() {
    form::Control& g = grid("I-MTBL");
    const bool on = !maint_mode_;
    if (on) {
      static const char* const kTypes[] = {"【 事業所種類：一般 】", "【 事業所種類：建築 】", "【 事業所種類：不動産 】",
                                           "【 事業所種類：農業 】"};
      if (business_type_ >= 1 && business_type_ <= 4) label("L-ZSYURUI").set_text(sj(kTypes[business_type_ - 1]));
    } else {
      label("L-ZSYURUI").set_text("");
    }
    maint_mode_ = on;
    for (int c : {1, 2, 4, 5, 7}) g.set_col_enabled(c, on);
    button("PF5").set_enabled(false);
    button("PF6").set_enabled(on);
    button("PF8").set_enabled(on);
    for (const char* k : {"PF5", "PF6", "PF8"}) button(k).set_visible(on);
    field("I-MEMO").set_enabled(on);
    if (!on) focus_to(10);
  }

  void update_fc_mtbl() {
    form::Control& g = grid("I-MTBL");
    cur_line_ = std::max(1, g.current_row());
    cur_item_ = item_of(g.current_col());
  }

  void edit_i_mtbl() {
    cur_field_no_ = 30;
    update_fc_mtbl();
    disp_func();
  }

  void disp_func() {
    if (!maint_mode_) return;
    button("PF5").set_enabled(cur_field_no_ == 30 && (cur_item_ == 140 || cur_item_ == 160));
  }

  void return_i_mtbl() {
    update_fc_mtbl();
    const int n = cur_line_;
    form::Control& g = grid("I-MTBL");
    auto go = [this](int line, int item) {
      focus_no_ = 30;
      focus_line_ = line;
      focus_item_ = item;
    };
    switch (cur_item_) {
      case 100:
        go(n, 140);
        break;
      case 140:
        go(n, 180);
        set_screen_enabled(false);
        i_kar1_check();
        set_screen_enabled(true);
        break;
      case 180:
        go(n, 160);
        break;
      case 160:
        go(n, 200);
        if (g.cell_value(n, col_of(160)).is_zero()) {
          g.set_cell(n, col_of(172), "");
          g.set_cell(n, col_of(200), "");
        } else {
          set_screen_enabled(false);
          i_kas1_check();
          set_screen_enabled(true);
        }
        break;
      case 200:
        go(n < rows_ ? n + 1 : n, 100);
        break;
      default:   // a name cell
        break;
    }
    t_setfocus();
    update_fc_mtbl();
    disp_func();
  }

  void side_check(bool debit) {
    const int n = cur_line_;
    Line& l = ib_[n - 1];
    form::Control& g = grid("I-MTBL");
    const int code_col = col_of(debit ? 140 : 160), name_col = col_of(debit ? 152 : 172);
    int& internal = debit ? l.kar1i : l.kas1i;
    int& external = debit ? l.kar1 : l.kas1;
    chk_flg_ = 1;
    internal = 0;
    if (!debit) external = 0;
    const Decimal v = g.cell_value(n, code_col);
    if (v.is_zero()) {
      if (!debit) {
        g.set_cell(n, code_col, "");
        focus_item_ = 160;
      }
      return;
    }
    external = static_cast<int>(v.to_int() % 1000);
    if (external < 0) external = -external;
    DKM::Rec k;
    k.set(DKM::KM_GBCD, external);
    k.set(DKM::KM_HJCD, 0);
    const files::Got<DKM::Rec> got = km_.get(k, 1);
    DKM::Rec km;
    if (!got) {
      // An account that cannot be read is told, never taken for a code typed wrong.
      (void)unread(got.status(), true);
      chk_flg_ = 0;
      internal = 0;
      g.set_cell(n, name_col, "");
    } else {
      km = *got;
      internal = km.get_int(DKM::KM_SYCD);
    }
    if (internal == 0) chk_flg_ = 0;
    if (chk_flg_ == 0) {
      beep();
      focus_item_ = debit ? 140 : 160;
    } else {
      g.set_cell(n, name_col, km.get(DKM::KM_RNAM));
    }
  }
  void i_kar1_check() { side_check(true); }
  void i_kas1_check() { side_check(false); }

  void pf5_click() {
    form::Control& g = grid("I-MTBL");
    const int code = static_cast<int>(g.cell_value(cur_line_, col_of(cur_item_)).to_int() % 1000);
    shared::record<KAMOKUHYOUJI_COMMON_AREA>().set(KAMOKUHYOUJI_COMMON_AREA::KH_SYUKM, code < 0 ? -code : code);
    if (open_screen("MAINPICK.DLL", "MAINPICK") >= 0) {
      child_name_ = "MAINPICK";
      set_screen_enabled(false);
    }
  }

  // The amount of a cell as the dictionary keeps it: the integer part, its lowest 11 digits.
  static Decimal whole(Decimal v) { return Decimal(static_cast<long long>(amount_digits(v.to_int()))); }

  // The classes, the lines and the commentary shown into the entry; an amount keeps its integer
  // part, its lowest 11 digits, as the field keeps a wider value.
  void take_entry(SSJ::Rec& entry) const {
    form::take_fields(*this, kEntry, entry);
    for (int n = 1; n <= rows_; ++n) {
      const Line& l = ib_[n - 1];
      entry.set(SSJ::SJ_KAR1.at(n), l.kar1i);
      entry.set(SSJ::SJ_KAS1.at(n), l.kas1i);
      form::take_cells(*this, kLineCells, entry, n, n);
    }
  }

  void pf6_click() {
    for (int n = 1; n <= rows_; ++n) {
      cur_line_ = n;
      i_kar1_check();
      if (chk_flg_ == 0) return;
      i_kas1_check();
      if (chk_flg_ == 0) return;
    }
    if (message_box(sj("辞書に登録しますか？"), sj("確認"), form::box::YesNo | form::box::IconQuestion) != form::box::IdYes)
      return;
    if (!classes_shown(Act::Register) || !locked_as_loaded()) return;
    const std::string bun1 = cls("CB-BUN1"), bun2 = cls("CB-BUN2");
    SSJ::Rec header;
    header.initialize();
    put_key(header, bun1, {});
    // Whether the class and the entry are there: a read that fails is told and nothing stored.
    const files::Got<SSJ::Rec> stored = sj_.get(header);
    if (unread(stored.status())) return;
    SSJ::Rec key;
    key.initialize();
    put_key(key, bun1, bun2);
    const files::Got<SSJ::Rec> was = sj_.get(key);
    if (unread(was.status())) return;
    if (stored)
      files::ignore(sj_.rewrite(*stored), "not tested: the lists rebuilt afterwards show what the file holds");
    else
      files::ignore(sj_.write(header), "not tested: the lists rebuilt afterwards show what the file holds");
    const bool exists = was.read();
    SSJ::Rec entry = was ? *was : key;
    take_entry(entry);
    if (exists)
      files::ignore(sj_.rewrite(entry), "not tested: the lists rebuilt afterwards show what the file holds");
    else
      files::ignore(sj_.write(entry), "not tested: the lists rebuilt afterwards show what the file holds");
    reload(true);
  }

  void pf8_click() {
    if (message_box(sj("辞書から削除しますか？"), sj("確認"),
                    form::box::YesNo | form::box::IconQuestion | form::box::DefaultButton2) != form::box::IdYes)
      return;
    if (!classes_shown(Act::Delete) || !locked_as_loaded()) return;
    const std::string bun1 = cls("CB-BUN1");
    SSJ::Rec key;
    key.initialize();
    put_key(key, bun1, cls("CB-BUN2"));
    const files::Got<SSJ::Rec> r = sj_.get(key);
    if (!r) {
      (void)unread(r.status());
      return;
    }
    files::ignore(sj_.remove(*r), "not tested: the lists rebuilt afterwards show what the file holds");
    // The class goes with its last entry; whether one stays is read, and a read that fails keeps
    // the class (told): a class taken away under entries it still has would hide them.
    SSJ::Rec k;
    put_key(k, bun1, {});
    const files::FileStatus at = sj_.start(k, Rel::GT);
    const files::Got<SSJ::Rec> next = at.ok() ? sj_.next<SSJ::Rec>() : files::Got<SSJ::Rec>(at, {});
    if (unread(next.status())) return reload(false);
    const bool keeps = next && next->get(SSJ::SJ_BUN1) == bun1 && rest_blank("CB-BUN1");
    if (!keeps) {
      SSJ::Rec h;
      put_key(h, bun1, {});
      const files::Got<SSJ::Rec> header = sj_.get(h);
      if (unread(header.status())) return reload(false);
      if (header) files::ignore(sj_.remove(*header), "not tested: the lists rebuilt afterwards show what the file holds");
    }
    reload(false);
  }

  // Whether the classes the registration or the deletion goes under are those of the entry shown.
  // Classes typed over since, before the refresh that shows their entry, are taken as the refresh
  // takes them: the entry they name shown, nothing stored or deleted over it unseen; only a
  // registration under classes that name no entry goes on, to make it (loaded as none, so that
  // another program's entry written there meanwhile stops it).
  enum class Act { Register, Delete };
  bool classes_shown(Act act) {
    SSJ::Rec k;
    put_key(k, cls("CB-BUN1"), cls("CB-BUN2"));
    if (k.view().substr(0, 2 * kClass) == shown_key_) return true;
    if (act == Act::Register) {
      files::Loaded none;
      const files::Got<SSJ::Rec> got = none.get(sj_, k);
      if (got.none()) {
        loaded_ = std::move(none);
        shown_key_ = std::string(k.view().substr(0, 2 * kClass));
        return true;
      }
    }
    display_denpyo();
    return false;
  }

  // The dictionary's write lock for a registration or a deletion, the entry shown compared under it
  // with what the file holds: true to go on (the lock held until the event's commit).  Another
  // program's change of the entry since changes nothing, told, with the offer to show it again; a
  // lock or a read that failed is told by its code.
  bool locked_as_loaded() {
    common::WholeChange change({&sj_});
    if (change.lock(loaded_)) return true;
    if (change.changed()) {
      if (common::ask_to_load_again(*this)) reload(true);
    } else if (change.status() == files::status::kLocked) {
      message_box(change.text({}));   // another program holds the dictionary: the file in use
    } else {
      (void)unread(change.status());
    }
    return false;
  }

  // The lists and the grid rebuilt from the file, the class fields keeping what they showed.
  void reload(bool keep_minor) {
    const std::string b1 = combo("CB-BUN1").text(64), b2 = combo("CB-BUN2").text(64);
    set_bun1();
    combo("CB-BUN1").set_text(b1);
    set_bun2();
    if (keep_minor)
      combo("CB-BUN2").set_text(b2);
    else if (combo("CB-BUN2").item_count() == 0)
      combo("CB-BUN2").set_text("");   // the class has gone with its last entry
    display_denpyo();
  }

  SW::Rec& area_;
  common::FileIds ids_;
  files::Loaded loaded_;   // the entry shown, as loaded
  std::string shown_key_;  // its classes, the key's 40 bytes
  files::RelativeFile cmk_;
  files::KeyedFile cms_, jm_, km_, sj_;
  int business_type_ = 0, rows_ = 7;
  std::string sj_path_;   // the dictionary's file, as its failures name it
  bool maint_mode_ = false;
  bool by_program_ = false;
  int cur_field_no_ = 0, cur_line_ = 1, cur_item_ = 100;
  int focus_no_ = -1, focus_line_ = 1, focus_item_ = 100;
  int chk_flg_ = 1;
  std::string child_name_;
  Line ib_[kLines];
};

}  // namespace
}  // namespace hrb

HRB_MODULE(r) { r.add<hrb::JRDICT>("JRDICT"); }
