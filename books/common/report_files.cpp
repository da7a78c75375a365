#include "books/common/report_files.h"

#include <algorithm>
#include <filesystem>

#include "common/unreadable.h"
#include "runtime/decimal/edit.h"
#include "runtime/text/text.h"

namespace hrb::books {

std::string account_code(std::int64_t main, std::int64_t sub) {
  static const EditPattern& three = EditPattern::cached("999");
  std::string s(7, ' ');
  three.format_to(Decimal(static_cast<long long>(main)), s.data());
  if (sub != 0) {
    s[3] = '-';
    three.format_to(Decimal(static_cast<long long>(sub)), s.data() + 4);
  }
  return s;
}

ReportFiles::Opened ReportFiles::open(common::FileIds& ids) {
  for (auto [f, fid] : {std::pair{&jm_file, "DJM "}, std::pair{&km, "DKM "}}) {
    const files::FileStatus st = f->open(ids.fget_prc(fid), files::OpenMode::Input);
    if (st == files::status::kMissing) return Opened::NoFile;
    if (!st.ok()) {
      failed = st;
      failed_fid = fid;
      return Opened::Unreadable;
    }
  }
  jm.set(DJM::JM_KEY, 1);
  return jm_file.read(jm) == files::status::kOk ? Opened::Ok : Opened::NoCompany;
}

namespace {
const char* what_of(std::string_view fid) { return fid == "DJM " ? "事業所マスタ" : "科目マスタ"; }
}  // namespace

bool ReportFiles::open_for(form::Program& screen, common::FileIds& ids) {
  switch (open(ids)) {
    case Opened::Ok: return true;
    case Opened::NoCompany: screen.message_box(sj("事業所が選択されていません！")); break;
    case Opened::Unreadable: screen.message_box(common::unreadable_text(what_of(failed_fid), ids.fget_prc(failed_fid), failed)); break;
    case Opened::NoFile: break;
  }
  screen.close_myself();
  return false;
}

bool open_or_tell(form::Program& screen, common::FileIds& ids, files::KeyedFile& f, const char* fid, const char* what) {
  const files::FileStatus st = f.open(ids.fget_prc(fid), files::OpenMode::Input);
  if (st.ok()) return true;
  if (st != files::status::kMissing) screen.message_box(common::unreadable_text(what, ids.fget_prc(fid), st));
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
