#include "assets/common/masters.h"

#include "runtime/text/text.h"

namespace hrb::assets {

files::FileStatus open_update(files::KeyedFile& f, const std::string& path) {
  files::FileStatus st = f.open(path, files::OpenMode::IO);
  if (st != files::status::kMissing) return st;
  st = f.open(path, files::OpenMode::Output);
  if (!st.ok()) return st;
  files::ignore(f.close(), "made empty, opened again at once");
  return f.open(path, files::OpenMode::IO);
}

void set_function_keys(form::Program& p, std::span<const std::string_view, 12> captions) {
  for (int k = 1; k <= 12; ++k) {
    form::Control& key = p.button("PF" + std::to_string(k));
    const std::string caption = sj(captions[k - 1]);
    key.set_caption(caption);
    key.set_enabled(!caption.starts_with("PF"));
  }
}

}  // namespace hrb::assets
