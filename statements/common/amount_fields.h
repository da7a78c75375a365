// What the statement pages share about their amount fields: an amount is refused at Enter when
// its record field cannot hold it, so that no cut figure is ever stored (amounts.h).  A total
// too wide for its field shows as the overflow mark (Control::set_value), so that no cut figure
// is ever shown.
//
//   if (!accept_amount(*this, field("GKIN1"), 9)) return;   // told, the focus stays
//   field("GTOTAL").set_value(sum);                          // or the overflow mark
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/decimal/decimal.h"
#include "runtime/files/record.h"
#include "runtime/form/control.h"
#include "runtime/form/program.h"

namespace hrb::statements {

// The amount of a field in whole yen (its decimals dropped).
inline std::int64_t amount(const form::Control& c) { return c.value().to_int(); }

// A number or a total into its field on the pages whose zero amounts stay empty: a zero empties
// the field, any other shows as set_value shows it (a total too wide: the overflow mark).
inline void show_nonzero(form::Control& c, const Decimal& total) {
  if (total.is_zero())
    c.clear();
  else
    c.set_value(total);
}

// "金額が桁数を超えています": an amount its field cannot hold (an entry field or a grid cell);
// `what` names another number ("日数" for a count of days: "日数が桁数を超えています").
void tell_too_wide(form::Program& p, std::string_view what = "金額");

// True when the field's number fits a record field of `digits` digits; otherwise says so (naming
// `what`), puts the field back as it stood before the refused value was typed (so that the value
// counts nowhere) and keeps the focus in it.
bool accept_amount(form::Program& p, form::Control& c, int digits, std::string_view what = "金額");

// A stored amount for the screen: 0, with `unreadable` set, when the field's bytes are no packed
// number (a damaged record), so that no undefined figure is shown or saved back.
template <class Rec>
std::int64_t shown_amount(const Rec& r, const files::Packed& f, bool& unreadable) {
  if (codec::packed_valid(r.view().data() + f.off, f.digits)) return r.get_int(f);
  unreadable = true;
  return 0;
}

// "読めない金額を０として表示しました！": told once by a page that showed such amounts.
std::string unreadable_amounts_message();

}  // namespace hrb::statements
