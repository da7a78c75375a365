#include "statements/HRB150/page_fields.h"

#include "runtime/form/control.h"
#include "runtime/text/text.h"

namespace hrb::hrb150 {

std::string too_wide_message(StatementTable table, int line) {
  return AggregationNotice{AggregationNotice::Kind::TooWide, table, line}.message();
}

bool tell_posting(form::Program& p, const PostResult& r, std::string_view wrong_parameter) {
  if (r) return true;
  p.message_box(r.message(sj(wrong_parameter)));
  return r.outcome != PostOutcome::TooWide;
}

}  // namespace hrb::hrb150
