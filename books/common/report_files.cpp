#include "books/common/report_files.h"

#include <algorithm>
#include <filesystem>

#include "runtime/text/text.h"

namespace hrb::books {

ReportFiles::Opened ReportFiles::open(common::FileIds& ids) {
  if (jm_file.open(ids.fget_prc("DJM "), files::OpenMode::Input) != files::status::kOk ||
      km.open(ids.fget_prc("DKM "), files::OpenMode::Input) != files::status::kOk)
    return Opened::NoFile;
  jm.set(DJM::JM_KEY, 1);
  return jm_file.read(jm) == files::status::kOk ? Opened::Ok : Opened::NoCompany;
}

bool ReportFiles::open_for(form::Program& screen, common::FileIds& ids) {
  switch (open(ids)) {
    case Opened::Ok: return true;
    case Opened::NoCompany: screen.message_box(sj("事業所が選択されていません！")); break;
    case Opened::NoFile: break;
  }
  screen.close_myself();
  return false;
}

void ReportFiles::close() {
  files::ignore(km.close(), "read only");
  files::ignore(jm_file.close(), "read only");
}

ReportFiles::Found ReportFiles::look_up(int main, int sub, DKM::Rec& r) {
  r.initialize();
  r.set(DKM::KM_GBCD, main);
  r.set(DKM::KM_HJCD, sub);
  const files::FileStatus st = km.read(r, 1);
  if (st == files::status::kOk) return Found::Yes;
  if (st != files::status::kNotFound) return Found::Failed;
  r.initialize();
  return Found::No;
}

std::vector<DKM::Rec> read_accounts(files::KeyedFile& km) {
  std::vector<DKM::Rec> out;
  read_accounts(km, out);
  return out;
}

void read_accounts(files::KeyedFile& km, std::vector<DKM::Rec>& out) {
  std::size_t n = 0;
  if (out.capacity() == 0) {
    // A first read: room for as many records as the file's size can hold (each takes more than
    // its 716 bytes there), so that the vector never moves while it fills; memory the records do
    // not take is never touched.
    std::error_code ec;
    const std::uintmax_t bytes = std::filesystem::file_size(km.host_path(), ec);
    if (!ec) out.reserve(static_cast<std::size_t>(std::min<std::uintmax_t>(bytes / DKM::kSize + 1, 200000)));
  }
  DKM::Rec r;
  r.set(DKM::KM_KMCD, 0);
  if (km.start(r, files::Rel::GT) == files::status::kOk) {
    for (;; ++n) {
      if (n == out.size()) out.emplace_back();
      if (km.read_next(out[n]) != files::status::kOk) break;
    }
  }
  out.resize(n);
}

}  // namespace hrb::books
