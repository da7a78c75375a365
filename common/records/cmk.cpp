#include "common/records/cmk.h"

#include <algorithm>
#include <cstring>

namespace hrb {

const files::FileDecl& CMK::decl() {
  static const files::FileDecl d{"CMK", kSize, {}};
  return d;
}

HRB_REGISTER_LAYOUT(CMK);

namespace {

bool digits(std::string_view s) {
  return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos;
}
bool blank(std::string_view s) { return s.find_first_not_of(' ') == std::string_view::npos; }

}  // namespace

std::optional<ControlRebuild> rebuild_control(std::string_view bytes, const std::function<bool(int file_no)>& company_stands) {
  bytes = bytes.substr(0, CMK::kSize);
  // What the file holds of a field: its bytes up to the end of what was read.
  const auto read_of = [&](std::size_t off, std::size_t len) {
    return off < bytes.size() ? bytes.substr(off, std::min(len, bytes.size() - off)) : std::string_view();
  };
  // A relative file's slot of X'00' bytes only, or no bytes at all, holds no record.
  const bool nothing = bytes.find_first_not_of('\0') == std::string_view::npos;
  const std::string_view number = nothing ? std::string_view() : read_of(CMK::CMK_FILE_NO.off, CMK::CMK_FILE_NO.len());
  const bool number_read = number.size() == CMK::CMK_FILE_NO.len() && (digits(number) || blank(number));
  if (bytes.size() == CMK::kSize && !nothing && number_read) return std::nullopt;

  ControlRebuild r;
  if (!nothing) r.record = CMK::Rec(bytes);   // blanks beyond what was read
  r.record.set(CMK::CMK_FILE_NO, 0);
  if (!number_read) {
    r.company = ControlRebuild::Company::Lost;   // cut away or not digits: which company is not known
  } else if (digits(number) && std::stoi(std::string(number)) != 0) {
    if (company_stands(std::stoi(std::string(number)))) {
      std::memcpy(r.record.data() + CMK::CMK_FILE_NO.off, number.data(), number.size());
      r.company = ControlRebuild::Company::Kept;
    } else {
      r.company = ControlRebuild::Company::Lost;
      r.lost_number = std::string(number);
    }
  }
  if (nothing || read_of(CMK::CMK_RUN_FLAG.off, 1).empty()) {
    r.mark_lost = true;
    r.record.set(CMK::CMK_RUN_FLAG, r.company == ControlRebuild::Company::Kept ? 1 : 0);
  }
  const std::string_view location = nothing ? std::string_view() : read_of(CMK::CMK_DEV.off, CMK::kLocationWidth);
  if (location.size() < CMK::kLocationWidth && !(!location.empty() && location[0] == ' ')) {
    r.location_lost = true;
    r.record.set(CMK::CMK_DEV, "");
  } else {
    r.record.set(CMK::CMK_DEV, location);   // blanks after it, as the save writes it
  }
  return r;
}

}  // namespace hrb
