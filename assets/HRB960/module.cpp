#include "assets/HRB960/hrb960.h"

namespace hrb {

files::FileStatus open_update(files::KeyedFile& f, const std::string& path) {
  files::FileStatus st = f.open(path, files::OpenMode::IO);
  if (st != files::status::kMissing) return st;
  st = f.open(path, files::OpenMode::Output);
  if (!st.ok()) return st;
  files::ignore(f.close(), "made empty, opened again at once");
  return f.open(path, files::OpenMode::IO);
}

}  // namespace hrb

HRB_MODULE(r) {
  hrb::register_hrb960(r);
  hrb::register_hrb961(r);
}
