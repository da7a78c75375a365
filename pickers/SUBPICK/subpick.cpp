// The sub-account picker SUBPICK (補助科目一覧表): the sub-accounts of the main account whose
// external code the opener wrote into KH-SYUKM of KAMOKUHYOUJI-COMMON-AREA, 68 to a page in
// sub-account-code order.  The user pages, clicks a sub-account or types its code; the choice
// goes back in KH-HOJYO and the picker closes.  A main account without sub-accounts shows an
// empty page for one second and closes, leaving the record as the opener wrote it; F12 answers
// "000000".
//
// The account master stays open for input from the opening until the picker closes; every
// listing runs on its alternate key (external code, sub-account code).
#include <optional>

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
using KH = KAMOKUHYOUJI_COMMON_AREA;

constexpr int kByExternal = 1;   // the alternate key KM-GBCD + KM-HJCD

class SUBPICK : public form::Program {
 public:
  explicit SUBPICK(form::Runtime& rt) : Program(rt, layout()), area_(shared::record<KH>()), km_(DKM::decl()) {
    on("SUBPICK-START", [] {});
    on("SUBPICK-OPENED", &SUBPICK::subpick_opened);
    on("TABLE1-CLICK", &SUBPICK::table1_click);
    on("TABLE1-DBLCLICK", &SUBPICK::table1_click);
    on("PF9-CLICK", &SUBPICK::pf9_click);
    on("PF10-CLICK", &SUBPICK::pf10_click);
    on_close("PF12", &SUBPICK::pf12_click);
    on("GHOJYO-RETURN", &SUBPICK::ghojyo_return);
    on("TIMER1-TIMER", &SUBPICK::timer1_timer);
  }

 private:
  static form::FormDef layout() {
    form::FormDef f = picker::page_form({"SUBPICK", "補助科目一覧表", "補助コードを入力してください", "GHOJYO", false});
    f.add(form::timer("TIMER1", 1000));
    return f;
  }

  void subpick_opened() {
    common::change_reso(*this);
    files::ignore(km_.open(ids_.fget_prc("DKM "), files::OpenMode::Input), "the picker does not test its opens; a file that did not open fails every later read");
    DKM::Rec r;
    if (!first_qualifying(r)) {
      files::ignore(km_.close(), "opened for input: nothing to commit");
      timer("TIMER1").set_active(true);
      focus_entry();
      return;
    }
    kmread();
    focus_entry();
  }

  void focus_entry() { field("GHOJYO").set_focus(); }

  // The key (KH-SYUKM, sub) on the alternate key.
  DKM::Rec key_of(Decimal sub) const {
    DKM::Rec k;
    k.set(DKM::KM_GBCD, area_.get(KH::KH_SYUKM));
    k.set(DKM::KM_HJCD, sub);
    return k;
  }
  // Reads on to the next sub-account of the main account: the main account's own record is
  // passed over, another main account or the end of the file ends the list.  A read that fails
  // ends it too, told by the master's name and code: the list is not all there is.
  bool next_qualifying(DKM::Rec& r) {
    for (;;) {
      const files::Got<DKM::Rec> got = km_.next<DKM::Rec>();
      if (got.failed()) message_box(common::unreadable_text("科目マスタ", ids_.fget_prc("DKM "), got.status()));
      if (!got || got->get(DKM::KM_GBCD) != area_.get(KH::KH_SYUKM)) return false;
      if (!got->get(DKM::KM_HJCD).is_zero()) {
        r = *got;
        return true;
      }
    }
  }
  bool first_qualifying(DKM::Rec& r) {
    return km_.start(key_of(0), Rel::GT, kByExternal).ok() && next_qualifying(r);
  }
  void put(int slot, const DKM::Rec& r) {
    picker::put(grid("TABLE1"), slot, r.get(DKM::KM_HJCD), r.get(DKM::KM_RNAM));
  }

  // KMREAD: the first page.
  void kmread() {
    DKM::Rec r;
    if (!first_qualifying(r)) return;
    for (int slot = 1;; ++slot) {
      put(slot, r);
      if (!next_qualifying(r)) {
        button("PF10").set_caption("F10");
        button("PF10").set_enabled(false);
        return;
      }
      if (slot == picker::kSlots) {
        button("PF10").set_enabled(true);
        button("PF9").set_enabled(false);
        return;
      }
    }
  }

  void pf10_click() {
    DKM::Rec r;
    if (!km_.start(key_of(picker::code_at(grid("TABLE1"), picker::kSlots)), Rel::GT, kByExternal).ok() ||
        !next_qualifying(r)) {
      button("PF10").set_enabled(false);
    } else {
      picker::blank(grid("TABLE1"));
      button("PF9").set_enabled(true);
      for (int slot = 1;; ++slot) {
        put(slot, r);
        if (!next_qualifying(r)) {
          button("PF10").set_enabled(false);
          break;
        }
        if (slot == picker::kSlots) {
          button("PF10").set_enabled(true);
          break;
        }
      }
    }
    focus_entry();
  }

  void pf9_click() {
    DKM::Rec r;
    if (!km_.start(key_of(picker::code_at(grid("TABLE1"), 1)), Rel::LT, kByExternal, true).ok() ||
        !next_qualifying(r)) {
      button("PF9").set_enabled(false);
    } else {
      picker::blank(grid("TABLE1"));
      button("PF10").set_enabled(true);
      for (int slot = picker::kSlots;; --slot) {
        put(slot, r);
        if (!next_qualifying(r)) {
          button("PF9").set_enabled(false);
          break;
        }
        if (slot == 1) {
          button("PF9").set_enabled(true);
          break;
        }
      }
    }
    focus_entry();
  }

  void choose(int sub) {
    files::ignore(km_.close(), "opened for input: nothing to commit");
    area_.set(KH::KH_HOJYO, sub);
    close_myself();
  }

  void table1_click() {
    if (screen().closing()) return;     // the click of a double click chose already
    form::Control& g = grid("TABLE1");
    if (std::optional<int> code = picker::clicked_code(g, g.click_row(), g.click_col())) {
      choose(*code);
      return;
    }
    focus_entry();
  }

  void ghojyo_return() {
    area_.set(KH::KH_HOJYO, 0);
    if (std::optional<int> code = picker::find_code(grid("TABLE1"), field("GHOJYO").value())) {
      choose(*code);
      return;
    }
    focus_entry();          // the list does not move
  }

  void pf12_click() {
    area_.set(KH::KH_SYUKM, 0);
    area_.set(KH::KH_HOJYO, 0);
    files::ignore(km_.close(), "opened for input: nothing to commit");
    close_myself();
  }

  void timer1_timer() {
    timer("TIMER1").set_active(false);
    close_myself();
  }

  KH::Rec& area_;
  common::FileIds ids_;
  files::KeyedFile km_;
};

}  // namespace
}  // namespace hrb

HRB_MODULE(r) { r.add<hrb::SUBPICK>("SUBPICK"); }
