#include "journal/common/departments.h"

#include "runtime/text/text.h"

namespace hrb::journal {

std::optional<std::string> department_name(const DJM::Rec& jm, std::int64_t code) {
  if (code >= 0 && code < 100) {
    for (int i = 1; i <= 9; ++i)
      if (jm.get_int(DJM::JM_BUMONCD.at(i)) == code) return std::string(jm.get(DJM::JM_BUMONNM.at(i)));
  }
  return std::nullopt;
}

std::string set_buix(const DJM::Rec& jm, std::int64_t code) {
  return department_name(jm, code).value_or(text::fit(sj("？？？"), 12));
}

}  // namespace hrb::journal
