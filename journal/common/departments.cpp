#include "journal/common/departments.h"

#include "runtime/text/text.h"

namespace hrb::journal {

std::string set_buix(const DJM::Rec& jm, std::int64_t code) {
  if (code >= 0 && code < 100) {
    for (int i = 1; i <= 9; ++i)
      if (jm.get_int(DJM::JM_BUMONCD.at(i)) == code) return std::string(jm.get(DJM::JM_BUMONNM.at(i)));
  }
  return text::fit(sj("？？？"), 12);
}

}  // namespace hrb::journal
