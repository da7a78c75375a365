// The blue-return special deduction page of every hub (Ｋ．青色申告特別控除の計算): the real-estate
// income ④ and the business income ⑤ typed into GGAK(1), GGAK(2), the deduction worked out at
// Enter for the case the box CHECK2 "貸借対照表添付" chooses: ticked, rows ⑥ ⑦ under the limit
// typed in TOKUGAK; else rows ⑧ ⑨ under 100,000 yen.  The other pair is cleared.  A loss counts
// as 0, so the deduction never leaves 0 to the limit.  The save stores the six rows (the pair of
// the case not chosen as 0), lets the page transfer the deduction while CHECK1 is ticked
// (transfer_deduction) and then keeps the limit in the company's hand-over file, which the hub's
// blue-return print reads.  A limit outside 0 to 990,000 or not in whole 10,000 yen is refused
// at Enter.
//
//   class HRB170M : public statements::DeductionPage<Page> {
//    public:
//     explicit HRB170M(form::Runtime& rt) : DeductionPage(rt, form::FormDef(kForm), R::KA_TK_GAK) {}
//    private:
//     bool transfer_deduction(std::int64_t d) override { ... }   // false: the save stores nothing
//   };
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>

#include "common/file_ids.h"
#include "runtime/files/record.h"
#include "runtime/form/control.h"
#include "runtime/form/program.h"
#include "runtime/text/text.h"
#include "statements/common/amount_fields.h"
#include "statements/common/deduction_limit.h"
#include "statements/common/statement_file.h"

namespace hrb::statements {

// The limit without the balance sheet attached.
inline constexpr std::int64_t kDeductionWithoutBalanceSheet = 100'000;

// Row ⑥ (or ⑧): the lesser of the limit and the real-estate income ④; a loss counts as 0.
[[nodiscard]] constexpr std::int64_t deduction_first(std::int64_t real_estate_income, std::int64_t limit) {
  return std::min(std::max<std::int64_t>(real_estate_income, 0), limit);
}
// Row ⑦ (or ⑨): the lesser of the business income ⑤ and what the limit leaves after ⑥ (or ⑧);
// a loss counts as 0 and the result is never below 0, so the deduction lies within the limit.
[[nodiscard]] constexpr std::int64_t deduction_second(std::int64_t first, std::int64_t business_income,
                                                      std::int64_t limit) {
  const std::int64_t left = limit - std::max<std::int64_t>(first, 0);
  return std::max<std::int64_t>(std::min(std::max<std::int64_t>(business_income, 0), left), 0);
}

template <class Base>
class DeductionPage : public Base {
 public:
  // `rows`: the record's six amounts ④ to ⑨.
  DeductionPage(form::Runtime& rt, form::FormDef def, files::Packed rows)
      : Base(rt, std::move(def), {.first_field = {"GGAK", 1}}), rows_(rows) {
    this->on("GGAK-RETURN", [this](int n) { ggak_return(n); });
    this->on("TOKUGAK-RETURN", [this] {
      if (limit_accepted()) this->field("GGAK", 1).set_focus();
    });
  }

 protected:
  // Posts the deduction chosen (⑦ or ⑨, as stored); false when the page told why the save must
  // store nothing.
  virtual bool transfer_deduction(std::int64_t deduction) = 0;

  void scrdisplay() override {
    for (int i = 1; i <= 6; ++i) this->field("GGAK", i).set_value(this->record().get_int(rows_.at(i)));
  }

  // The limit saved for the company, and the case: with the balance sheet unless only ⑧ ⑨ hold
  // amounts.
  void opened(Opened) override {
    this->field("TOKUGAK").set_value(deduction_limit_in_use(read_deduction_limit(limit_path())));
    const bool only_without = row(3) == 0 && row(4) == 0 && (row(5) != 0 || row(6) != 0);
    this->check("CHECK2").set_checked(!only_without);
  }

  // The six rows, the pair of the case not chosen as 0.
  void store() override {
    const bool attached = this->check("CHECK2").checked();
    for (int i = 1; i <= 6; ++i) {
      const bool other_case = attached ? i >= 5 : (i == 3 || i == 4);
      this->record().set(rows_.at(i), other_case ? 0 : row(i));
    }
  }

  // The deduction when ticked; then the limit, once the save is sure to go on.
  void transfer() override {
    if (this->check("CHECK1").checked()) {
      const std::int64_t deduction = this->record().get_int(rows_.at(this->check("CHECK2").checked() ? 4 : 6));
      if (!transfer_deduction(deduction)) return this->refuse();
    }
    if (!valid_deduction_limit(limit()))
      this->message_box(limit_message());
    else if (!write_deduction_limit(limit_path(), limit()))
      this->message_box(sj("特別控除限度額を保存出来ませんでした！"));
  }

 private:
  std::int64_t row(int n) const { return amount(this->field("GGAK", n)); }
  std::int64_t limit() const { return amount(this->field("TOKUGAK")); }

  void ggak_return(int n) {
    const bool attached = this->check("CHECK2").checked();
    // A limit typed over without Enter is checked before anything is worked out from it.
    if (((n == 2 && attached) || n == 3) && !limit_accepted()) return;
    switch (n) {
      case 1: this->field("GGAK", 2).set_focus(); break;
      case 2: {
        // ⑥ (or ⑧) from ④; the pair of the other case is cleared.
        const int first = attached ? 3 : 5;
        const std::int64_t cap = attached ? limit() : kDeductionWithoutBalanceSheet;
        this->field("GGAK", first).set_value(deduction_first(row(1), cap));
        for (int other : {attached ? 5 : 3, attached ? 6 : 4}) this->field("GGAK", other).set_value(0);
        this->field("GGAK", first).set_focus();
        break;
      }
      case 3: set_second(4, row(3), limit()); break;
      case 5: set_second(6, row(5), kDeductionWithoutBalanceSheet); break;
      default: break;   // ⑦ and ⑨: the focus stays
    }
  }
  void set_second(int at, std::int64_t first, std::int64_t cap) {
    this->field("GGAK", at).set_value(deduction_second(first, row(2), cap));
    this->field("GGAK", at).set_focus();
  }

  bool limit_accepted() {
    if (valid_deduction_limit(limit())) return true;
    this->message_box(limit_message());
    this->field("TOKUGAK").set_focus();
    return false;
  }

  static std::string limit_message() { return sj("限度額は99万円までの1万円単位で入力してください"); }
  static std::string limit_path() { return common::FileIds().path(kDeductionLimitId); }

  files::Packed rows_;
};

}  // namespace hrb::statements
