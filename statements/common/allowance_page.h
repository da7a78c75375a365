// The bad-debt allowance page of every hub (Ｊ．貸倒引当金繰入額の計算): three amount fields GGAK(1)
// to GGAK(3), the receivables covered, the allowance limit worked out from them at Enter (and at
// the opening) by the one rule of allowance_limit.h, and the provision.  Enter moves down; the last keeps the focus.
// The save stores the receivables and the provision, and the limit where the hub's record keeps
// it; the transfer of the provision is the page's own (transfer()).
//
//   form::FormDef allowance_form() {   // the hub's screen, the rows every hub shows alike, the rest
//     form::FormDef f(kScreen);
//     f.add(statements::kAllowanceRows).add(kRest);
//     return f;
//   }
//   class HRB170L : public statements::AllowancePage<Page> {
//    public:
//     explicit HRB170L(form::Runtime& rt) : AllowancePage(rt, allowance_form(), kAllowance) {}
//    private:
//     TransferResult transfer() override { ... }
//   };
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "runtime/files/record.h"
#include "runtime/form/binding.h"
#include "runtime/form/control.h"
#include "runtime/form/definition.h"
#include "runtime/form/program.h"
#include "statements/common/allowance_limit.h"
#include "statements/common/amount_fields.h"

namespace hrb::statements {

// The page's title and its three rows (their captions and GGAK(1) to GGAK(3)), the same on every
// hub's screen; a hub adds its screen, the box and the keys.
inline constexpr form::Row kAllowanceRows[] = {
    form::label("LABEL63", {25, 20, 180, 20}, "Ｊ．貸倒引当金繰入額の計算"),
    form::label("LABEL64", {25, 40, 170, 25}, "年末における貸倒引当金の繰り\r\n入れの対象となる貸金の合計額").font_size(9),
    form::field("GGAK", {195, 40, 85, 25}, "----,---,--9").array(3, 0, 25),
    form::label("LABEL65", {25, 65, 170, 25}, "繰  入  限  度  額  ( x 5.5% )").font_size(10),
    form::label("LABEL66", {25, 90, 170, 25}, "繰          入          額").font_size(10),
};

struct AllowanceFields {
  files::Packed receivables;
  std::optional<files::Packed> limit;   // none: the limit is shown, never stored
  files::Packed provision;
};

template <class Base>
class AllowancePage : public Base {
 public:
  AllowancePage(form::Runtime& rt, form::FormDef def, AllowanceFields fields)
      : Base(rt, std::move(def), {.first_field = {"GGAK", 1}}), fields_(fields) {
    stored_.push_back({"GGAK", fields_.receivables, 1});
    if (fields_.limit) stored_.push_back({"GGAK", *fields_.limit, 2});
    stored_.push_back({"GGAK", fields_.provision, 3});
    this->stores_into(stored_);
    this->on("GGAK-RETURN", [this](int i) {
      if (i == 1) this->field("GGAK", 2).set_value(limit_of(amount(this->field("GGAK", 1))));
      if (i < 3) this->field("GGAK", i + 1).set_focus();
    });
  }

 protected:
  void scrdisplay() override {
    form::show_fields(*this, stored_, this->record());
    if (!fields_.limit) this->field("GGAK", 2).set_value(limit_of(this->record().get_int(fields_.receivables)));
  }

  void store() override { form::take_fields(*this, stored_, this->record()); }

  std::int64_t limit_of(std::int64_t receivables) const { return allowance_limit(receivables); }

  // The provision as stored by the save.
  std::int64_t provision() const { return this->record().get_int(fields_.provision); }

 private:
  AllowanceFields fields_;
  std::vector<form::Binding> stored_;   // the rows the record keeps, GGAK(n) in the field of row n
};

}  // namespace hrb::statements
