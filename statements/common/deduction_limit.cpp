#include "statements/common/deduction_limit.h"

#include <cstring>

#include "runtime/files/flat_file.h"

namespace hrb::statements {
namespace {

// Digits "0"-"9" in the first six characters and a digit with zone 3, 4 or 5 in the seventh:
// anything else is no limit of ours.
bool well_formed(const HRB150EX::Rec& r) {
  const std::string_view v = r.view();
  for (int i = 0; i < 6; ++i)
    if (v[i] < '0' || v[i] > '9') return false;
  const auto last = static_cast<unsigned char>(v[6]);
  const unsigned zone = last >> 4;
  return (zone == 0x3 || zone == 0x4 || zone == 0x5) && (last & 0x0F) <= 9;
}

}  // namespace

std::optional<std::int64_t> read_deduction_limit(std::string_view path) {
  files::LineFile f(HRB150EX::kSize);
  if (path.empty() || f.open(path, files::OpenMode::Input) != files::status::kOk) return std::nullopt;
  HRB150EX::Rec r;
  const bool read = f.read(r.data()) == files::status::kOk;
  files::ignore(f.close(), "opened for input: nothing to commit");
  if (!read || !well_formed(r)) return std::nullopt;
  const std::int64_t yen = r.get_int(HRB150EX::EX_TOKUGAK);
  if (!valid_deduction_limit(yen)) return std::nullopt;
  return yen;
}

bool write_deduction_limit(std::string_view path, std::int64_t yen) {
  if (path.empty() || !valid_deduction_limit(yen)) return false;
  HRB150EX::Rec r;
  std::memset(r.data(), 0, HRB150EX::kSize);
  r.set(HRB150EX::EX_TOKUGAK, yen);
  files::LineFile f(HRB150EX::kSize);
  if (f.open(path, files::OpenMode::Output) != files::status::kOk) return false;
  const bool written = f.write(r.data()) == files::status::kOk;
  return f.close() == files::status::kOk && written;
}

}  // namespace hrb::statements
