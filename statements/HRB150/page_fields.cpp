#include "statements/HRB150/page_fields.h"

#include "runtime/form/control.h"
#include "runtime/text/text.h"

namespace hrb::hrb150 {

std::string too_wide_message(StatementTable table, int line) {
  return AggregationNotice{AggregationNotice::Kind::TooWide, table, line}.message();
}

bool tell_transfer(form::Program& p, const TransferResult& r) {
  for (const std::string& m : r.messages) p.message_box(m);
  return !r.too_wide;
}

}  // namespace hrb::hrb150
