// The preset screen HRB010-NKOTEI (固定入力設定): which items of the single-line entry stay fixed
// from one new entry to the next, and with which values.  An item is fixed by typing its value
// and Enter, or by its key F1-F8 with the value the entry screen passed; at most 7 items are
// fixed that way (設定完了 applies no limit).  The answer goes back in
// HRB010-KOTEI-EXTERNAL-WORK when the screen closes.
#pragma once

#include <cstdint>
#include <string>

#include "common/file_ids.h"
#include "common/records/djm.h"
#include "common/records/dkm.h"
#include "runtime/files/flat_file.h"
#include "runtime/files/keyed_file.h"
#include "runtime/form/program.h"

namespace hrb {

struct HRB010_KOTEI_EXTERNAL_WORK;

class HRB010_NKOTEI : public form::Program {
 public:
  explicit HRB010_NKOTEI(form::Runtime& rt);
  ~HRB010_NKOTEI() override;

  static form::FormDef layout();


 private:
  // The preset date as its field holds it: as its typing made it, completed into the company's
  // fiscal years as a date of the journal's dates is when the typing ended (journal::century_date,
  // with the fiscal dates the entry screen published when it opened), or as a preset put it there.
  std::int64_t preset_date() const;
  void opened();
  void closing();
  void show_items();
  void take_presets(files::Record<HRB010_KOTEI_EXTERNAL_WORK>& k) const;

  // ---- item states
  int flag(int item) const;
  void set_flag(int item, int v);
  void recount();
  int count() const;
  bool over_limit(int item) const { return flag(item) == 0 && count() >= 7; }
  void fixed(int item);
  void released(int item);
  void message_limit();

  // ---- checks
  bool ki_date_check(std::int64_t date);
  bool read_checked();
  bool account_check(bool debit);           // KI-KAR1-CHECK / KI-KAS1-CHECK
  bool sub_account_check(bool debit);       // KI-KAR2-CHECK / KI-KAS2-CHECK
  std::string sub_name() const;

  // ---- events
  void ki_date_return();
  void account_return(bool debit);
  void sub_return(bool debit);
  void ki_kingk_return();
  void ki_tkno_return();
  void ki_teki_return();
  void key(int item);
  void account_key(bool debit);
  void sub_key(bool debit);
  void pf10_click();
  void pf11_click();

  std::int64_t value(const char* name) const;

  common::FileIds ids_;
  files::RelativeFile cmk_;
  files::KeyedFile cms_, jm_file_, km_file_, tm_, tk_;
  DJM::Rec jm_;
  DKM::Rec km_;            // the account the last check found
  bool filled_ = false;    // the items were shown (the opening got through its files)
};

}  // namespace hrb
