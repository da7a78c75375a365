/*
 * Builds the checklist's fixed-width CP932 texts: amounts, dates, and the page heading, which
 * edits both ends of the fiscal year through the same date routine.
 */
#include "journal/autojournal/checklist.h"


#include "runtime/decimal/edit.h"
#include "runtime/text/text.h"

namespace hrb::autojournal {

std::string checklist_amount(std::int64_t amount) {
  const bool negative = amount < 0;
  // Ten digits, three commas and a sign make exactly 14, so this cut keeps the blank count below
  // from wrapping under zero.
  std::uint64_t v = static_cast<std::uint64_t>(negative ? -amount : amount) % 10000000000ULL;
  std::string digits = std::to_string(v);
  std::string grouped;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
    grouped += digits[i];
  }
  // -10,000,000,000 is cut to 0 and prints without a sign.
  const std::string sign = negative && v != 0 ? "-" : "";
  return std::string(14 - grouped.size() - sign.size(), ' ') + sign + grouped;
}

std::string checklist_date(std::int64_t d) {
  return edited("ZZZ9/99/99", d);
}

std::string checklist_heading(const DJM::Rec& jm) {
  std::string h = sj("【　仕訳チェックリスト　】");
  h += std::string(10, ' ');
  h += text::fit(jm.get(DJM::JM_RNAM), 20);
  h += std::string(20, ' ');
  h += sj("会計期間");
  h += ' ';
  h += checklist_date(jm.get_int(DJM::JM_KYMD));
  h += sj("～");
  h += checklist_date(jm.get_int(DJM::JM_SYMD.at(13)));
  return h;
}

}  // namespace hrb::autojournal
