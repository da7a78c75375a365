// The description picker MEMOPICK (摘要一覧表): the descriptions a journal line can take, in two
// views.  The general view pages through the company's general descriptions (DTM, at most 400
// with a text, 64 to a page); the per-account view shows side by side the 40 per-account
// descriptions (DTK) of the line's debit-side and credit-side accounts.  The user types a code or
// clicks a code or a text; the code and the text go back in TEKIYOUHYOUJI-COMMON-AREA and the
// picker closes.  Codes: 1-400 general, 401-440 the debit side's slots, 441-480 the credit side's.
//
// In the per-account view F2 (保守) lets the user edit the 80 texts of the two accounts; ending
// it stores both accounts' texts.  The opener writes the caller kind (0 single-line entry, 1 the
// slip entries, 2 the cash book) and the two accounts; the kind decides the first view and how
// the first account is looked up.  The picker writes code and text only on a choice.
#include <array>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "common/changed_since_loaded.h"
#include "common/file_ids.h"
#include "common/records/dkm.h"
#include "common/records/dtk.h"
#include "common/records/dtm.h"
#include "common/records/tekiyouhyouji_common_area.h"
#include "common/in_use.h"
#include "common/screen_fit.h"
#include "common/unreadable.h"
#include "common/whole_change.h"
#include "journal/common/each_record.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/loaded.h"
#include "runtime/form/binding.h"
#include "runtime/form/module.h"
#include "runtime/form/program.h"
#include "runtime/shared/shared.h"
#include "runtime/text/text.h"

namespace hrb {
namespace {

using TH = TEKIYOUHYOUJI_COMMON_AREA;

constexpr int kGeneralMax = 400;
constexpr int kPageRows = 16;
constexpr int kPageSlots = 64;
constexpr int kTableRows = 20;
constexpr int kTexts = 40;

// General table slot k (1-64): row and code column (the name is one column to the right).
int page_row(int k) { return (k - 1) % kPageRows + 1; }
int page_code_col(int k) { return 3 * ((k - 1) / kPageRows) + 1; }
// Per-account table slot n (1-40).
int slot_row(int n) { return n <= kTableRows ? n : n - kTableRows; }
int slot_code_col(int n) { return n <= kTableRows ? 1 : 4; }

std::string cell_text(std::string_view t20) { return text::fit(t20, 20) + std::string(form::kCellWidth - 20, ' '); }

using namespace form;

// Column widths: the code columns a little wider and the spacers narrower than designed, so that
// the caption "CODE" shows whole in the fonts at hand, a name column holds its ten full-width
// characters, and the columns fill the tables without a horizontal scroll bar (the per-account
// tables keep room for their vertical one).  A name cell takes the 20 bytes a description keeps;
// the codes and spacers are never typed into.
constexpr Column kCode = locked(column("CODE", 33, "ZZ9"));
constexpr Column kGeneral[] = {kCode, text_column("NAME", 108, 20), locked(column("", 6)),
                               kCode, text_column("NAME", 108, 20), locked(column("", 6)),
                               kCode, text_column("NAME", 108, 20), locked(column("", 6)),
                               kCode, text_column("NAME", 108, 20)};
constexpr Column kSide[] = {kCode, text_column("NAME", 110, 20), locked(column("", 4)), kCode, text_column("NAME", 110, 20)};

// What the maintenance stores of each side's table into its account's descriptions (tkupd): the
// texts of its left half (the first 20) and of its right half (the rest), in turn.
constexpr CellBinding kSideTexts[] = {{"TKRTBL", 2, DTK::TK_NAME}, {"TKRTBL", 5, DTK::TK_NAME},
                                      {"TKSTBL", 2, DTK::TK_NAME}, {"TKSTBL", 5, DTK::TK_NAME}};
// The left and right half of a side's table.
const CellBinding& side_half(std::string_view table, bool right) {
  return kSideTexts[(table == kSideTexts[0].grid ? 0 : 2) + (right ? 1 : 0)];
}

constexpr Row kForm[] = {
    screen("MEMOPICK", "摘要一覧表", {180, 120, 641, 447}).fit(FitClass::Class0).frame(FrameStyle::Dialog).font("ＭＳ Ｐゴシック", 12),
    grid("TMTBL", {15, 20, 595, 330}, kPageRows, kGeneral).hidden().col0_width(4).row_height(18).caption_height(20).font_size(10),
    grid("TKSTBL", {315, 20, 310, 325}, kTableRows, kSide).col0_width(4).row_height(19).caption_height(20).font_size(10),
    label("LABEL3", {315, 2, 310, 16}, "貸　方　摘　要").align(Align::Center),
    label("LABEL1", {15, 2, 595, 16}, "一　　般　　摘　　要").hidden().align(Align::Center),
    grid("TKRTBL", {5, 20, 310, 325}, kTableRows, kSide).col0_width(4).row_height(19).caption_height(20).font_size(10),
    label("LABEL2", {5, 2, 310, 16}, "借　方　摘　要").align(Align::Center),
    label("LABEL5", {150, 357, 260, 18}, "表中の該当する摘要コードを入力して下さい。"),
    field("GSLCNO", {414, 355, 40, 22}, "ZZ9"),
    fkey("PF1", Key::F1, {5, 384, 49, 24}, "F1").disabled(),
    fkey("PF2", Key::F2, {56, 384, 49, 24}, "保守"),
    fkey("PF3", Key::F3, {107, 384, 49, 24}, "F3").disabled(),
    fkey("PF4", Key::F4, {158, 384, 49, 24}, "科目別"),
    fkey("PF5", Key::F5, {215, 384, 49, 24}, "一般"),
    fkey("PF6", Key::F6, {266, 384, 49, 24}, "F6").disabled(),
    fkey("PF7", Key::F7, {317, 384, 49, 24}, "F7").disabled(),
    fkey("PF8", Key::F8, {368, 384, 49, 24}, "借方▽"),
    fkey("PF9", Key::F9, {425, 384, 49, 24}, "貸方△"),
    fkey("PF10", Key::F10, {476, 384, 49, 24}, "F10").disabled(),
    fkey("PF11", Key::F11, {527, 384, 49, 24}, "F11").disabled(),
    fkey("PF12", Key::F12, {578, 384, 49, 24}, "終了"),
};

class MEMOPICK : public form::Program {
 public:
  explicit MEMOPICK(form::Runtime& rt)
      : Program(rt, layout()), area_(shared::record<TEKIYOUHYOUJI_COMMON_AREA>()), km_(DKM::decl()),
        tk_(DTK::decl("DTK")), tm_(DTM::decl("DTM")) {
    on("MEMOPICK-START", [] {});
    on("MEMOPICK-OPENED", &MEMOPICK::memopick_opened);
    on("MEMOPICK-CLOSE", &MEMOPICK::memopick_close);
    on("PF2-CLICK", &MEMOPICK::pf2_click);
    on("PF3-CLICK", &MEMOPICK::pf3_click);
    on("PF4-CLICK", &MEMOPICK::tkflread);
    on("PF5-CLICK", &MEMOPICK::tmflread);
    on("PF8-CLICK", &MEMOPICK::pf8_click);
    on("PF9-CLICK", &MEMOPICK::pf9_click);
    on_close("PF12");
    on("GSLCNO-RETURN", &MEMOPICK::setcode);
    for (const char* g : {"TMTBL", "TKRTBL", "TKSTBL"}) {
      on(std::string(g) + "-CLICK", [this, g] { table_click(g); });
      on(std::string(g) + "-EDIT", [this] {
        if (hosyu_kbn_ == 0) field("GSLCNO").set_focus();
      });
    }
    cell_stores_into(kSideTexts);
  }

 private:
  static form::FormDef layout() { return form::FormDef(kForm); }

  int kind() const {
    const int k = area_.get_int(TH::TH_KBN);
    return k == 0 || k == 2 ? k : 1;
  }

  void memopick_opened() {
    common::change_reso(*this);
    files::ignore(km_.open(ids_.fget_prc("DKM "), files::OpenMode::Input), "the picker does not test its opens; a file that did not open fails every later read");
    files::ignore(tk_.open(ids_.fget_prc("DTK "), files::OpenMode::IO), "the picker does not test its opens; a file that did not open fails every later read");
    files::ignore(tm_.open(ids_.fget_prc("DTM "), files::OpenMode::IO), "the picker does not test its opens; a file that did not open fails every later read");
    tm_loaded_ = false;
    hosyu_kbn_ = 0;
    kari_pos_ = kasi_pos_ = 0;
    if (kind() == 1)
      tmflread();
    else
      tkflread();
    field("GSLCNO").set_focus();
  }

  void memopick_close() {
    for (files::KeyedFile* f : {&km_, &tm_, &tk_})
      if (f->is_open()) files::ignore(f->close(), "its writes were committed as each event returned");
  }

  void show_views(bool general) {
    for (const char* n : {"TMTBL", "LABEL1"}) control(n).set_visible(general);
    for (const char* n : {"LABEL2", "TKRTBL", "LABEL3", "TKSTBL"}) control(n).set_visible(!general);
  }

  // ---- the per-account view

  void tkflread() {
    dsp_kbn_ = 0;
    button("PF2").set_enabled(true);
    button("PF8").set_caption(sj(kari_pos_ == 1 ? "借方△" : "借方▽"));
    button("PF9").set_caption(sj(kasi_pos_ == 1 ? "貸方△" : "貸方▽"));
    show_views(false);
    // Both accounts' descriptions loaded for the maintenance: its store goes over them only as
    // shown.
    loaded_.clear();

    DKM::Rec k;
    if (kind() == 2) {
      k.set(DKM::KM_SYCD, area_.get(TH::TH_KAR1));
      k.set(DKM::KM_HJCD, area_.get(TH::TH_KAR2));
    } else {
      k.set(DKM::KM_GBCD, area_.get(TH::TH_KAR1));
      k.set(DKM::KM_HJCD, area_.get(TH::TH_KAR2));
    }
    const files::Got<DKM::Rec> debit = km_.get(k, kind() == 2 ? 0 : 1);
    told_if_failed(debit, "DKM ");
    if (debit) {
      if (kind() == 2) label("LABEL2").set_caption(debit->get(DKM::KM_RNAM));
      kari_ = std::string(debit->view().substr(0, 6));
      const files::Got<DTK::Rec> tk = loaded_.get(tk_, tk_key(*kari_));
      told_if_failed(tk, "DTK ");
      if (tk) fill("TKRTBL", *tk, 400);
    }

    k.set(DKM::KM_GBCD, area_.get(TH::TH_KAS1));
    k.set(DKM::KM_HJCD, area_.get(TH::TH_KAS2));
    const files::Got<DKM::Rec> credit = km_.get(k, 1);
    told_if_failed(credit, "DKM ");
    if (!credit) return;
    if (kind() == 2) label("LABEL3").set_caption(credit->get(DKM::KM_RNAM));
    kasi_ = std::string(credit->view().substr(0, 6));
    const files::Got<DTK::Rec> tk = loaded_.get(tk_, tk_key(*kasi_));
    if (tk) {
      fill("TKSTBL", *tk, 440);
      return;
    }
    if (told_if_failed(tk, "DTK ")) return;
    // A credit-side sub-account without descriptions of its own shows its main account's.
    kasi_ = kasi_->substr(0, 3) + "000";
    area_.set(TH::TH_KAS2, 0);
    const files::Got<DTK::Rec> main = loaded_.get(tk_, tk_key(*kasi_));
    told_if_failed(main, "DTK ");
    if (main) fill("TKSTBL", *main, 440);
  }

  // A read that failed otherwise than with no record, told by the file's name and code (true): a
  // list it leaves empty is not the account's.
  template <class R>
  bool told_if_failed(const files::Got<R>& got, const char* fid) {
    if (!got.failed()) return false;
    message_box(common::unreadable_text(common::label_of(fid), ids_.fget_prc(fid), got.status()));
    return true;
  }
  static DTK::Rec tk_key(const std::string& key) {
    DTK::Rec r;
    put_key(r, key);
    return r;
  }

  static void put_key(DTK::Rec& r, const std::string& key) { std::memcpy(r.data(), key.data(), 6); }

  void fill(const char* table, const DTK::Rec& tk, int base) {
    form::Control& g = grid(table);
    for (int n = 1; n <= kTexts; ++n) {
      g.set_cell_value(slot_row(n), slot_code_col(n), Decimal(base + n));
      g.set_cell(slot_row(n), slot_code_col(n) + 1, cell_text(tk.get(DTK::TK_NAME.at(n))));
    }
  }

  // ---- the general view

  void tmflread() {
    dsp_kbn_ = 1;
    button("PF2").set_enabled(false);
    button("PF8").set_caption(sj("≪"));
    button("PF9").set_caption(sj("≫"));
    show_views(true);
    if (tm_loaded_) return;
    for (auto& e : entries_) e = {0, std::string(20, ' ')};
    tm_loaded_ = true;
    DTM::Rec k;
    k.set(DTM::TM_TKNO, 0);
    int n = 0;
    const files::FileStatus st = journal::each_record<DTM::Rec>(tm_, tm_.start(k, files::Rel::GE), [&](const DTM::Rec& r) {
      if (n >= kGeneralMax) return false;
      if (text::is_blank(r.get(DTM::TM_TEKI))) return true;
      entries_[n++] = {static_cast<int>(r.get_int(DTM::TM_TKNO)), std::string(r.get(DTM::TM_TEKI))};
      return true;
    });
    // A list cut by a read that failed is told, and read again when the view is shown next.
    if (told_if_failed(files::Got<DTM::Rec>(st, {}), "DTM ")) tm_loaded_ = false;
    for (int k = 1; k <= kPageSlots; ++k) put_slot(k, k);
  }

  // Slot k of the general table shows entry i (1-400); an entry without a code blanks it.
  void put_slot(int k, int i) {
    form::Control& g = grid("TMTBL");
    const int row = page_row(k), col = page_code_col(k);
    if (i < 1 || i > kGeneralMax || entries_[i - 1].code == 0) {
      g.set_cell(row, col, "");
      g.set_cell(row, col + 1, "");
      return;
    }
    g.set_cell_value(row, col, Decimal(entries_[i - 1].code));
    g.set_cell(row, col + 1, cell_text(entries_[i - 1].text));
  }

  // The entry whose code a slot shows (1-400), or 0.
  int entry_of(int slot) {
    const Decimal code = grid("TMTBL").cell_value(page_row(slot), page_code_col(slot));
    if (code.is_zero()) return 0;
    for (int i = 1; i <= kGeneralMax; ++i)
      if (Decimal(entries_[i - 1].code) == code) return i;
    return 0;
  }

  void tmnext() {
    const int i = entry_of(kPageSlots);
    if (i == 0) return;
    for (int k = 1; k <= kPageSlots; ++k) put_slot(k, i + k);
  }

  void tmback() {
    const int i = entry_of(1);
    if (i <= 1) return;
    for (int k = kPageSlots; k >= 1; --k) put_slot(k, i - 65 + k);
  }

  void pf8_click() {
    if (dsp_kbn_ == 1) {
      tmback();
      return;
    }
    kari_pos_ = 1 - kari_pos_;
    button("PF8").set_caption(sj(kari_pos_ == 1 ? "借方△" : "借方▽"));
    grid("TKRTBL").select_cell(kari_pos_ == 1 ? kTableRows : 1, 2);
  }

  void pf9_click() {
    if (dsp_kbn_ == 1) {
      tmnext();
      return;
    }
    kasi_pos_ = 1 - kasi_pos_;
    button("PF9").set_caption(sj(kasi_pos_ == 1 ? "貸方△" : "貸方▽"));
    grid("TKSTBL").select_cell(kasi_pos_ == 1 ? kTableRows : 1, 2);
  }

  // ---- choices

  void setcode() {
    const Decimal value = field("GSLCNO").value();
    const int v = static_cast<int>(value.to_int());
    if (value != Decimal(v)) return;
    if (v >= 1 && v <= 400) {
      DTM::Rec k;
      k.set(DTM::TM_TKNO, v);
      const files::Got<DTM::Rec> r = tm_.get(k);
      if (r) answer(r->get_int(DTM::TM_TKNO), r->get(DTM::TM_TEKI));
      else if (!told_if_failed(r, "DTM ")) field("GSLCNO").set_focus();
      return;
    }
    if (v < 401 || v > 480) return;
    const std::optional<std::string>& side = v <= 440 ? kari_ : kasi_;
    const int slot = v <= 440 ? v - 400 : v - 440;
    if (!side) {   // that side's account was never found: nothing to look up
      field("GSLCNO").set_focus();
      return;
    }
    const files::Got<DTK::Rec> r = tk_.get(tk_key(*side));
    if (r) answer(v, r->get(DTK::TK_NAME.at(slot)));
    else if (!told_if_failed(r, "DTK ")) field("GSLCNO").set_focus();
  }

  void answer(std::int64_t code, std::string_view text) {
    area_.set(TH::TH_TKNO, code);
    area_.set(TH::TH_TEKI, text);
    close_myself();
  }

  void table_click(const char* table) {
    if (hosyu_kbn_ != 0) return;
    form::Control& g = grid(table);
    const bool general = std::string_view(table) == "TMTBL";
    const int row = g.click_row();
    int col = g.click_col();
    if (general ? (col == 2 || col == 5 || col == 8 || col == 11) : (col == 2 || col == 5)) --col;
    const bool code_col = general ? (col == 1 || col == 4 || col == 7 || col == 10) : (col == 1 || col == 4);
    if (code_col && row >= 1 && row <= g.rows()) {
      field("GSLCNO").set_value(g.cell_value(row, col));
      setcode();
    }
    if (!screen().closing()) field("GSLCNO").set_focus();
  }

  // ---- maintenance

  void select_first_empty(const char* table) {
    form::Control& g = grid(table);
    int row = 1, col = 5;
    bool found = false;
    for (int c : {2, 5}) {
      for (int r = 1; r <= kTableRows && !found; ++r)
        if (text::is_blank(g.cell(r, c))) {
          row = r;
          col = c;
          found = true;
        }
      if (found) break;
    }
    g.select_cell(row, col);
    g.set_focus();
  }

  void pf2_click() {
    if (hosyu_kbn_ == 0) {
      hosyu_kbn_ = 1;
      field("GSLCNO").set_enabled(false);
      button("PF3").set_enabled(true);
      button("PF3").set_caption(sj("相手"));
      button("PF2").set_caption(sj("保守終"));
      select_first_empty("TKRTBL");
      return;
    }
    if (!tkupd()) return;   // not stored: told, the maintenance goes on to store again
    hosyu_kbn_ = 0;
    field("GSLCNO").set_enabled(true);
    button("PF3").set_caption("F3");
    button("PF3").set_enabled(false);
    button("PF2").set_caption(sj("保守"));
    field("GSLCNO").set_focus();
  }

  void pf3_click() {
    hosyu_kbn_ = hosyu_kbn_ == 1 ? 2 : 1;
    select_first_empty(hosyu_kbn_ == 2 ? "TKSTBL" : "TKRTBL");
  }

  // TKUPD: both accounts' 40 texts from the tables, changed or not.  A side whose account was never
  // found has no key to store under and is left alone.  When both sides name one record (the same
  // account on both sides, or a credit-side sub-account shown through its main account, which is
  // the debit account), the two tables show the same texts: it is stored once, each text taken
  // from the table where it was changed (the credit table's when both were), so that the second
  // side's unchanged copy does not overwrite an edit made in the first.  A record that cannot be
  // read, written or rewritten is named in a message, as the description screen names it, so
  // that texts that were not stored are never taken for stored ones.
  bool tkupd() {
    auto text_of = [this](const char* table, int n) {
      const CellBinding& half = side_half(table, n > kTableRows);
      return text::fit(grid(half.grid).cell(n <= kTableRows ? n : n - kTableRows, half.col), 20);
    };
    const bool one_record = kari_ && kasi_ && *kari_ == *kasi_;
    // The file locked before either side is stored, and both sides stored together or neither:
    // held by another program past the wait, a read or a write that fails, or a commit that
    // fails is told once, with its code, and neither side is written.  What a side meets (its
    // record unreadable) is told after the commit: a box in between would commit the other apart.
    constexpr const char* kNotUpdated = "科目別摘要マスタが更新出来ませんでした！";
    // Under the lock both accounts' descriptions as the view loaded them are compared with what
    // the file holds: another program's change of them since stores nothing, told, with the
    // offer to load them again.
    common::WholeChange change({&tk_});
    auto stopped = [&] {
      if (!change.changed()) message_box(change.text(sj(kNotUpdated)));
      else if (common::ask_to_load_again(*this)) load_again();
      return false;
    };
    if (!change.lock(loaded_)) return stopped();
    std::vector<const char*> told;
    for (const auto& [key, table] : {std::pair{&kari_, "TKRTBL"}, std::pair{&kasi_, "TKSTBL"}}) {
      if (!*key) continue;
      if (one_record && table == std::string_view("TKSTBL")) break;   // stored with the debit side
      const files::Got<DTK::Rec> stored = tk_.get(tk_key(**key));
      const files::FileStatus st = stored.status();
      if (change.stops(st, tk_)) return stopped();
      if (st != files::status::kOk && st != files::status::kNotFound) {   // unreadable: not overwritten, and the user is told
        told.push_back(kNotUpdated);
        continue;
      }
      DTK::Rec r;
      if (stored) {
        r = *stored;
      } else {
        r.initialize();
        put_key(r, **key);
      }
      for (int n = 1; n <= kTexts; ++n) {
        std::string t = text_of(table, n);
        if (one_record) {
          std::string credit = text_of("TKSTBL", n);
          if (credit != text::fit(r.get(DTK::TK_NAME.at(n)), 20)) t = std::move(credit);
        }
        r.set(DTK::TK_NAME.at(n), t);
      }
      const files::FileStatus written = st == files::status::kOk ? tk_.rewrite(r) : tk_.write(r);
      if (change.stops(written, tk_)) return stopped();
      if (!written.ok()) told.push_back(st == files::status::kOk ? kNotUpdated : "科目別摘要マスタが作成出来ませんでした！");
    }
    if (!change.commit()) return stopped();
    for (const char* t : told) message_box(sj(t));
    return true;
  }

  // Both accounts' descriptions loaded again and shown as the file now holds them, what was typed
  // dropped.
  void load_again() {
    for (const char* table : {"TKRTBL", "TKSTBL"})
      for (int n = 1; n <= kTexts; ++n) grid(table).set_cell(slot_row(n), slot_code_col(n) + 1, "");
    const int maintenance = hosyu_kbn_;
    tkflread();
    hosyu_kbn_ = maintenance;
  }

  struct Entry {
    int code = 0;
    std::string text;
  };

  TH::Rec& area_;
  common::FileIds ids_;
  files::KeyedFile km_, tk_, tm_;
  int dsp_kbn_ = 0, hosyu_kbn_ = 0, kari_pos_ = 0, kasi_pos_ = 0;
  bool tm_loaded_ = false;
  std::optional<std::string> kari_, kasi_;     // W-KARI-KMCD, W-KASI-KMCD
  std::array<Entry, kGeneralMax> entries_;      // W-TKNO, W-TEKI
  files::Loaded loaded_;                         // both accounts' descriptions, as the view loaded them
};

}  // namespace
}  // namespace hrb

HRB_MODULE(r) { r.add<hrb::MEMOPICK>("MEMOPICK"); }
