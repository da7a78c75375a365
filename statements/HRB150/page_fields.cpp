#include "statements/HRB150/page_fields.h"

#include "runtime/form/control.h"
#include "runtime/text/text.h"

namespace hrb::hrb150 {

std::string too_wide_message(StatementTable table, int line) {
  return AggregationNotice{AggregationNotice::Kind::TooWide, table, line}.message();
}

}  // namespace hrb::hrb150
