#include "statements/common/amount_fields.h"

#include "runtime/form/control.h"
#include "runtime/text/text.h"
#include "statements/common/amounts.h"

namespace hrb::statements {

std::string unreadable_amounts_message() { return sj("読めない金額を０として表示しました！"); }

void tell_too_wide(form::Program& p, std::string_view what) { p.message_box(sj(std::string(what) + "が桁数を超えています")); }

bool accept_amount(form::Program& p, form::Control& c, int digits, std::string_view what) {
  if (fits_field(amount(c), digits)) return true;
  tell_too_wide(p, what);
  c.take_back_edit();
  c.set_focus();
  return false;
}

}  // namespace hrb::statements
