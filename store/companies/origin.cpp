#include "store/companies/origin.h"

#include <cstdint>

#include "runtime/platform/clock.h"

namespace hrb::company {

namespace {

// An origin as origin_for writes it: twenty digits, a date first.  Anything else in the field
// (the blanks of a company never saved since, bytes an earlier program left there) is none.
bool written(std::string_view o) {
  return o.size() == DJM::JM_ORIGIN.len && o.find_first_not_of("0123456789") == std::string_view::npos && o.substr(0, 8) != "00000000";
}

}  // namespace

std::string origin_for(const DJM::Rec& jm, int file_no) {
  const std::string_view kept = jm.get(DJM::JM_ORIGIN);
  if (written(kept)) return std::string(kept);
  // `n` in `width` digits, leading zeros kept.
  auto digits = [](std::int64_t n, std::size_t width) {
    std::string d = std::to_string(n < 0 ? 0 : n);
    return d.size() >= width ? d.substr(d.size() - width) : std::string(width - d.size(), '0') + d;
  };
  const platform::DateTime t = platform::now();
  return digits(t.yyyymmdd(), 8) + digits(t.hhmmsscc(), 8) + digits(file_no, 4);
}

bool same_origin(const DJM::Rec& a, const DJM::Rec& b) {
  const std::string_view x = a.get(DJM::JM_ORIGIN);
  return written(x) && x == b.get(DJM::JM_ORIGIN);
}

void apart(DJM::Rec& jm) { jm.set(DJM::JM_ORIGIN, std::string_view()); }

}  // namespace hrb::company
