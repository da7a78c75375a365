// The main-account picker MAINPICK (主科目一覧表): the current company's main accounts, 68 to a
// page in account-code order, shown by their external code and short name.  The user jumps to a
// class (資産, 負債, 収入, 支出), pages, clicks an account or types its code; the choice goes back
// in KAMOKUHYOUJI-COMMON-AREA (KH-SYUKM the external code, KH-HOJYO 000) and the picker closes.
// "000000" means nothing chosen: F12, or nothing to list.
//
// The account master is opened for input around each listing and closed before the event
// returns.  Listings run on the account code (the internal main number); the pages remember the
// account codes of their first and last accounts, so paging stays right when an account's
// external code differs from its account code.
#include <cstring>

#include "accounts/common/accounts.h"
#include "common/file_ids.h"
#include "common/records/dkm.h"
#include "common/records/kamokuhyouji_common_area.h"
#include "common/screen_fit.h"
#include "common/unreadable.h"
#include "pickers/common/picker_page.h"
#include "runtime/files/keyed_file.h"
#include "runtime/form/module.h"
#include "runtime/form/program.h"
#include "runtime/shared/shared.h"
#include "runtime/text/text.h"

namespace hrb {
namespace {

using files::Rel;

class MAINPICK : public form::Program {
 public:
  explicit MAINPICK(form::Runtime& rt)
      : Program(rt, layout()), area_(shared::record<KAMOKUHYOUJI_COMMON_AREA>()), km_(DKM::decl()) {
    on("MAINPICK-START", [] {});
    on("MAINPICK-OPENED", &MAINPICK::mainpick_opened);
    on("TABLE1-CLICK", &MAINPICK::table1_click);
    on("TABLE1-DBLCLICK", &MAINPICK::table1_click);
    on("PF5-CLICK", [this] { class_key(accounts::kAssetsStart); });
    on("PF6-CLICK", [this] { class_key(accounts::kLiabilitiesStart); });
    on("PF7-CLICK", [this] { class_key(accounts::kIncomeStart); });
    on("PF8-CLICK", [this] { class_key(accounts::kExpensesStart); });
    on("PF9-CLICK", &MAINPICK::pf9_click);
    on("PF10-CLICK", &MAINPICK::pf10_click);
    on_close("PF12", &MAINPICK::pf12_click);
    on("GSYUKM-RETURN", &MAINPICK::gsyukm_return);
  }

 private:
  static form::FormDef layout() {
    return picker::page_form({"MAINPICK", "主科目一覧表", "科目コードを入力してください", "GSYUKM", true});
  }

  void mainpick_opened() {
    common::change_reso(*this);
    path_ = ids_.fget_prc("DKM ");
    open_master();
    answer(0);
    DKM::Rec key;
    std::memset(key.data(), 0, DKM::kSize);     // below every key: the page starts with the first record
    list_forward(key);
    files::ignore(km_.close(), "opened for input: nothing to commit");
    focus_entry();
  }

  // ---- listing

  void open_master() {
    files::ignore(km_.open(path_, files::OpenMode::Input), "the picker does not test its opens; a file that did not open fails every later read");
  }
  void focus_entry() { field("GSYUKM").set_focus(); }
  void answer(int main) {
    area_.set(KAMOKUHYOUJI_COMMON_AREA::KH_SYUKM, main);
    area_.set(KAMOKUHYOUJI_COMMON_AREA::KH_HOJYO, 0);
  }
  static DKM::Rec key_of(int main) {
    DKM::Rec k;
    k.set(DKM::KM_SYCD, main);
    k.set(DKM::KM_HJCD, 0);
    return k;
  }
  // Reads on to the next main account (sub-account records passed over); false at the end, and
  // at a read that fails, told by the master's name and code: the list is not all there is.
  bool next_main(DKM::Rec& r) {
    for (;;) {
      const files::Got<DKM::Rec> got = km_.next<DKM::Rec>();
      if (got.failed()) message_box(common::unreadable_text("科目マスタ", path_, got.status()));
      if (!got) return false;
      if (got->get(DKM::KM_HJCD).is_zero()) {
        r = *got;
        return true;
      }
    }
  }
  void put(int slot, const DKM::Rec& r) {
    picker::put(grid("TABLE1"), slot, r.get(DKM::KM_GBCD), r.get(DKM::KM_RNAM));
  }

  // KMREAD: one page forwards from `key` (after it, or from it with Rel::GE); nothing to show
  // closes the picker.
  void list_forward(const DKM::Rec& key, Rel rel = Rel::GT) {
    picker::blank(grid("TABLE1"));
    DKM::Rec r;
    if (!km_.start(key, rel).ok() || !next_main(r)) {
      close_myself();
      return;
    }
    fill_forward(r);
    button("PF9").set_enabled(true);
  }

  // Slots 1, 2 ... from `r` on; ▼ tells whether a further main account follows slot 68.
  void fill_forward(DKM::Rec r) {
    first_ = r.get(DKM::KM_KMCD);
    for (int slot = 1;; ++slot) {
      put(slot, r);
      last_ = r.get(DKM::KM_KMCD);
      if (!next_main(r)) {
        button("PF10").set_enabled(false);
        return;
      }
      if (slot == picker::kSlots) {
        button("PF10").set_enabled(true);
        return;
      }
    }
  }

  void class_key(int start) {
    open_master();
    list_forward(key_of(start));
    files::ignore(km_.close(), "opened for input: nothing to commit");
  }

  void pf10_click() {
    open_master();
    DKM::Rec key, r;
    key.set(DKM::KM_KMCD, last_);
    if (!km_.start(key, Rel::GT).ok() || !next_main(r)) {
      button("PF10").set_enabled(false);     // the page stays
    } else {
      picker::blank(grid("TABLE1"));
      button("PF9").set_enabled(true);
      fill_forward(r);
    }
    files::ignore(km_.close(), "opened for input: nothing to commit");
    focus_entry();
  }

  void pf9_click() {
    open_master();
    DKM::Rec key, r;
    key.set(DKM::KM_KMCD, first_);
    if (!km_.start(key, Rel::LT, 0, true).ok() || !next_main(r)) {
      button("PF9").set_enabled(false);      // the page stays
    } else {
      picker::blank(grid("TABLE1"));
      button("PF10").set_enabled(true);
      // From slot 68 backwards; fewer than 68 accounts before leave the first slots blank.
      last_ = r.get(DKM::KM_KMCD);
      for (int slot = picker::kSlots;; --slot) {
        put(slot, r);
        first_ = r.get(DKM::KM_KMCD);
        if (!next_main(r)) {
          button("PF9").set_enabled(false);
          break;
        }
        if (slot == 1) {
          button("PF9").set_enabled(true);
          break;
        }
      }
    }
    files::ignore(km_.close(), "opened for input: nothing to commit");
    focus_entry();
  }

  // ---- choices

  void table1_click() {
    if (screen().closing()) return;     // the click of a double click chose already
    form::Control& g = grid("TABLE1");
    if (auto code = picker::clicked_code(g, g.click_row(), g.click_col())) {
      answer(*code);
      close_myself();
      return;
    }
    focus_entry();
  }

  void gsyukm_return() {
    area_.set(KAMOKUHYOUJI_COMMON_AREA::KH_SYUKM, 0);
    Decimal typed = field("GSYUKM").value();
    if (auto code = picker::find_code(grid("TABLE1"), typed)) {
      answer(*code);
      close_myself();
      return;
    }
    open_master();
    // The list starts at the main account whose external code was typed; for a code no main
    // account has, after the account code just below the typed one (a typed 0 lists after 001000).
    DKM::Rec k;
    k.set(DKM::KM_GBCD, low_digits(typed, 3));
    k.set(DKM::KM_HJCD, 0);
    const files::Got<DKM::Rec> r = km_.get(k, 1);
    if (r.failed()) message_box(common::unreadable_text("科目マスタ", path_, r.status()));
    else if (r) list_forward(*r, Rel::GE);
    else list_forward(key_of(low_digits((typed - Decimal(1)).abs(), 3)));
    files::ignore(km_.close(), "opened for input: nothing to commit");
    focus_entry();
  }

  void pf12_click() {
    answer(0);
    close_myself();
  }

  KAMOKUHYOUJI_COMMON_AREA::Rec& area_;
  common::FileIds ids_;
  std::string path_;
  files::KeyedFile km_;
  Decimal first_, last_;      // account codes of the page's first and last accounts
};

}  // namespace
}  // namespace hrb

HRB_MODULE(r) { r.add<hrb::MAINPICK>("MAINPICK"); }
