// File and drive functions over the file layer's whole-file operations (names mapped like every
// open: Windows-style, drive letters through the drive map of the installation).
#include <sys/stat.h>

#include <algorithm>
#include <limits>
#include <system_error>
#include <string>

#include "runtime/files/file_system.h"
#include "runtime/files/flat_file.h"
#include "runtime/files/path_map.h"
#include "support/core.h"

namespace hrb::support {
namespace fs = std::filesystem;

namespace {

constexpr std::int16_t kOk = 0, kNotWritable = 1, kNoSource = 2, kNoTarget = 3, kFailed = 9;

// The file's write permission bits are all off: the read-only attribute of the file.
bool read_only(const fs::path& p) {
  struct stat st {};
  if (::stat(p.c_str(), &st) != 0) return false;
  return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

// Device of a file, or of the folder a new file would go into.
dev_t device_of(const fs::path& p) {
  struct stat st {};
  if (::stat(p.c_str(), &st) == 0) return st.st_dev;
  if (::stat(p.parent_path().c_str(), &st) == 0) return st.st_dev;
  return 0;
}

// Whether two names map to one existing file.
bool same_file(std::string_view a, std::string_view b) {
  const files::MappedName x = files::map_name(a), y = files::map_name(b);
  if (!x.status.ok() || !y.status.ok()) return false;
  std::error_code ec;
  return fs::equivalent(x.path, y.path, ec) && !ec;
}

}  // namespace

std::int16_t file_exists_status(std::string_view name) {
  return files::file_exists(name) == files::FsResult::Ok ? kOk : kFailed;
}

std::int16_t delete_status(std::string_view name) {
  const files::MappedName m = files::map_name(name);
  if (!m.status.ok() || read_only(m.path)) return kFailed;
  return files::delete_file(name) == files::FsResult::Ok ? kOk : kFailed;
}

std::int16_t rename_status(std::string_view from, std::string_view to) {
  const files::FsResult r = files::rename_file(from, to);
  if (r == files::FsResult::Ok) return kOk;
  if (r != files::FsResult::IoError) return kFailed;
  // A move onto another file system (a drive that is another disk): copy, then delete the
  // original; the target did not exist before (the rename refuses a taken name first).
  const files::MappedName a = files::map_name(from), b = files::map_name(to);
  if (!a.status.ok() || !b.status.ok() || device_of(a.path) == device_of(b.path)) return kFailed;
  if (files::copy_file(from, to) != files::FsResult::Ok) {
    (void)files::delete_file(to);
    return kFailed;
  }
  if (files::delete_file(from) != files::FsResult::Ok) {
    (void)files::delete_file(to);
    return kFailed;
  }
  return kOk;
}

std::int16_t copy_status(std::string_view from, std::string_view to) {
  // The source must open for reading; only then does a refusal of the copy concern the target.
  if (files::file_exists(from) != files::FsResult::Ok) return kNoSource;
  // A target that is the source itself (another spelling of its name, a short-path alias, a
  // link) would be emptied before it is read: the file is left alone and the copy refused.
  if (same_file(from, to)) return kNoTarget;
  switch (files::copy_file(from, to)) {
    case files::FsResult::Ok: return kOk;
    case files::FsResult::NotFound: return kNoSource;
    case files::FsResult::NoName:
    case files::FsResult::NoAccess:
    case files::FsResult::InUse:
    case files::FsResult::CannotCreate: return kNoTarget;
    default: return kFailed;
  }
}

char drive_of(char first_byte) {
  if (first_byte >= 'a' && first_byte <= 'z') return static_cast<char>(first_byte - 'a' + 'A');
  if (first_byte >= 'A' && first_byte <= 'Z') return first_byte;
  return 0;
}

std::int64_t drive_free_bytes(char first_byte) {
  const char d = drive_of(first_byte);
  if (d == 0) return -1;
  return files::free_space(std::string{d, ':'});
}

std::int16_t drive_ready_status(char first_byte) {
  if (drive_free_bytes(first_byte) < 0) return kFailed;
  // The probe carries the letter as given.
  const std::string probe = std::string{first_byte} + ":\\_DSKRDY_._8_";
  files::SequentialFile f(1);
  if (!f.open(probe, files::OpenMode::Output).ok()) return kNotWritable;
  files::ignore(f.close(), "the probe is deleted next; the open showed the drive takes files");
  (void)files::delete_file(probe);
  return kOk;
}

}  // namespace hrb::support
