#include "runtime/files/whole_file.h"

#include <fcntl.h>
#include <unistd.h>

namespace hrb::files {

bool sync_path(const std::filesystem::path& p, bool folder) {
  const int fd = ::open(p.c_str(), (folder ? O_RDONLY | O_DIRECTORY : O_RDONLY) | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

}  // namespace hrb::files
