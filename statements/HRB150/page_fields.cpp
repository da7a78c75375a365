#include "statements/HRB150/page_fields.h"

#include "runtime/form/control.h"
#include "runtime/text/text.h"
#include "statements/common/amounts.h"

namespace hrb::hrb150 {

void tell_too_wide(form::Program& p) { p.message_box(sj("金額が桁数を超えています")); }

bool accept_amount(form::Program& p, form::Control& c, int digits) {
  if (statements::fits_field(amount(c), digits)) return true;
  tell_too_wide(p);
  c.set_focus();
  return false;
}

std::string too_wide_message(StatementTable table, int line) {
  return AggregationNotice{AggregationNotice::Kind::TooWide, table, line}.message();
}

bool tell_posting(form::Program& p, const PostResult& r, std::string_view wrong_parameter) {
  if (r) return true;
  p.message_box(r.message(sj(wrong_parameter)));
  return r.outcome != PostOutcome::TooWide;
}

}  // namespace hrb::hrb150
