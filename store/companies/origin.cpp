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

// `n` in `width` digits, leading zeros kept (the lowest digits where it has more).
std::string digits(std::uint64_t n, std::size_t width) {
  std::string d = std::to_string(n);
  return d.size() >= width ? d.substr(d.size() - width) : std::string(width - d.size(), '0') + d;
}

// Eight digits of the particulars by which a user tells companies apart: the code, the names, the
// representative, the address and the start of the fiscal year (FNV-1a over their bytes).
std::string particulars(const DJM::Rec& jm) {
  std::uint64_t h = 14695981039346656037ull;
  for (const files::FieldInfo& f : {files::FieldInfo(DJM::JM_JCOD), files::FieldInfo(DJM::JM_NAME), files::FieldInfo(DJM::JM_KNAM),
                                    files::FieldInfo(DJM::JM_DNAM), files::FieldInfo(DJM::JM_ADR1), files::FieldInfo(DJM::JM_ADR2),
                                    files::FieldInfo(DJM::JM_KYMD)})
    for (std::uint32_t i = 0; i < f.len; ++i) {
      h ^= static_cast<unsigned char>(jm.data()[f.off + i]);
      h *= 1099511628211ull;
    }
  return digits(h % 100000000ull, 8);
}

}  // namespace

std::string origin_for(const DJM::Rec& jm, int file_no) {
  const std::string_view kept = jm.get(DJM::JM_ORIGIN);
  if (written(kept)) return std::string(kept);
  return digits(static_cast<std::uint64_t>(platform::now().yyyymmdd()), 8) + digits(static_cast<std::uint64_t>(file_no), 4) +
         particulars(jm);
}

bool same_origin(const DJM::Rec& a, const DJM::Rec& b) {
  const std::string_view x = a.get(DJM::JM_ORIGIN);
  return written(x) && x == b.get(DJM::JM_ORIGIN);
}

void apart(DJM::Rec& jm) { jm.set(DJM::JM_ORIGIN, std::string_view()); }

}  // namespace hrb::company
