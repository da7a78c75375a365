#include "data/common/media_screen.h"

#include <cstdio>

#include "runtime/files/flat_file.h"
#include "runtime/text/text.h"

namespace hrb::data {

std::string grouped(std::int64_t n, std::size_t width) {
  std::string d = std::to_string(n);
  std::string out;
  for (std::size_t i = 0; i < d.size(); ++i) {
    if (i > 0 && (d.size() - i) % 3 == 0) out += ',';
    out += d[i];
  }
  if (out.size() < width) out.insert(0, width - out.size(), ' ');
  return out;
}

std::string zero_padded(std::int64_t n) {
  std::string d = std::to_string(n);
  if (d.size() < 6) d.insert(0, 6 - d.size(), '0');
  return d;
}

void store_location(common::FileIds& ids, std::string_view location, CMK::Rec& cmk_rec) {
  files::RelativeFile cmk(CMK::kSize);
  if (!cmk.open(ids.fget_prc("SCMK"), files::OpenMode::IO).ok()) return;
  CMK::Rec r;
  if (cmk.read(1, r.data()).ok()) {
    r.set(CMK::CMK_DEV, text::fit(location, 40) + std::string(84, ' '));
    cmk_rec = r;
    files::ignore(cmk.rewrite(1, r.data()), "the screen goes on with the new location; the file keeps the old one");
  }
  files::ignore(cmk.close(), "its rewrite was the only write");
}

}  // namespace hrb::data
