/*
 * Keeps one yen limit in a one-record line file and reads it back, telling apart a limit, none,
 * and a failure. Reading goes from the file status to the record's bytes and then to the value's
 * range, and only a limit that passes all three is returned. The screen's version finds the path,
 * adds the failure box and turns none into an empty optional.
 */
#include "statements/common/deduction_limit.h"

#include <cstring>

#include "common/failure_text.h"
#include "runtime/files/flat_file.h"

namespace hrb::statements {
namespace {

// Digits "0"-"9" in the first six characters and a digit with zone 3, 4 or 5 in the seventh:
// anything else is no limit of ours.
bool well_formed(const HRB150EX::Rec& r) {
  const std::string_view v = r.view();
  for (int i = 0; i < 6; ++i)
    if (v[i] < '0' || v[i] > '9') return false;
  // The seventh byte carries the sign in its high half and a digit in its low half: 0x30 passes as
  // zone 3, digit 0, while a space, 0x20, fails on its zone.
  const auto last = static_cast<unsigned char>(v[6]);
  const unsigned zone = last >> 4;
  return (zone == 0x3 || zone == 0x4 || zone == 0x5) && (last & 0x0F) <= 9;
}

}  // namespace

files::Got<std::int64_t> read_deduction_limit(std::string_view path) {
  const files::Got<std::int64_t> none(files::status::kNotFound, 0);
  if (path.empty()) return none;
  files::LineFile f(HRB150EX::kSize);
  if (const files::FileStatus st = f.open(path, files::OpenMode::Input); st != files::status::kOk)
    return st == files::status::kMissing ? none : files::Got<std::int64_t>(st, 0);
  HRB150EX::Rec r;
  // raw read: a line-sequential file has no keyed read; its status is taken before the record.
  const files::FileStatus read = f.read(r.data());
  files::ignore(f.close(), "opened for input: nothing to commit");
  if (read == files::status::kAtEnd) return none;   // an empty file
  if (read != files::status::kOk) return {read, 0};
  if (!well_formed(r)) return none;
  const std::int64_t yen = r.get_int(HRB150EX::EX_TOKUGAK);
  // Good digits are not enough: 655,000 is no whole ten thousand, so it counts as none.
  if (!valid_deduction_limit(yen)) return none;
  return {files::status::kOk, yen};
}

files::Got<std::optional<std::int64_t>> saved_deduction_limit(form::Program& screen) {
  const std::string path = common::FileIds().path(kDeductionLimitId);
  const files::Got<std::int64_t> saved = read_deduction_limit(path);
  if (saved.failed()) {
    screen.message_box(common::call_failure_text({.what = common::label_of(kDeductionLimitId), .file = path,
                                                  .status = saved.status(), .step = files::FailedCall::Kind::Read}));
    return {saved.status(), std::nullopt};
  }
  return {files::status::kOk, saved ? std::optional<std::int64_t>(*saved) : std::nullopt};
}

bool write_deduction_limit(std::string_view path, std::int64_t yen) {
  if (path.empty() || !valid_deduction_limit(yen)) return false;
  HRB150EX::Rec r;
  // Zeroed before the limit is set, since clearing afterwards would wipe its digits.
  std::memset(r.data(), 0, HRB150EX::kSize);
  r.set(HRB150EX::EX_TOKUGAK, yen);
  files::LineFile f(HRB150EX::kSize);
  if (f.open(path, files::OpenMode::Output) != files::status::kOk) return false;
  const bool written = f.write(r.data()) == files::status::kOk;
  // Close stands first so that it runs even after a failed write; success needs both.
  return f.close() == files::status::kOk && written;
}

}  // namespace hrb::statements
