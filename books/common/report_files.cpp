#include "books/common/report_files.h"

#include <algorithm>
#include <filesystem>

#include "common/in_use.h"
#include "common/opening.h"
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

bool open_company_for(form::Program& screen, common::FileIds& ids, files::KeyedFile& jm_file, DJM::Rec& jm) {
  switch (common::open_company_master(screen, jm_file, ids, files::OpenMode::Input, jm)) {
    case common::MasterOpening::Read: return true;
    case common::MasterOpening::NoCompany:
      if (jm_file.is_open()) screen.message_box(sj("事業所が選択されていません！"));
      break;
    case common::MasterOpening::Failed: break;
  }
  screen.close_myself();
  return false;
}

void tell_accounts_unread(form::Program& screen, common::FileIds& ids, files::FileStatus st, bool close) {
  screen.message_box(common::unreadable_text("科目マスタ", ids.fget_prc("DKM "), st));
  if (close) screen.close_myself();
}

std::string unread_text(const files::KeyedFile& f, files::FileStatus st) {
  const std::string path = f.host_path().string();
  return common::unreadable_text(common::file_label(path), path, st);
}

bool ReportFiles::open_for(form::Program& screen, common::FileIds& ids) {
  if (!open_company_for(screen, ids, jm_file, jm)) return false;
  if (open_or_tell(screen, ids, km, "DKM ", "科目マスタ")) return true;
  screen.close_myself();
  return false;
}

bool open_or_tell(form::Program& screen, common::FileIds& ids, files::KeyedFile& f, const char* fid, const char* what) {
  const std::optional<std::string> path = common::path_or_tell(ids, fid, [&](const std::string& m) { screen.message_box(m); });
  if (!path) return false;
  const files::FileStatus st = f.open(*path, files::OpenMode::Input);
  if (st.ok()) return true;
  if (st != files::status::kMissing) screen.message_box(common::unreadable_text(what, *path, st));
  return false;
}

bool open_name_masters(form::Program& screen, common::FileIds& ids, files::KeyedFile& zr, files::KeyedFile& km) {
  if (open_or_tell(screen, ids, zr, "SZR ", "税率マスタ") && open_or_tell(screen, ids, km, "DKM ", "科目マスタ")) return true;
  screen.close_myself();
  return false;
}

void ReportFiles::close() {
  files::ignore(km.close(), "read only");
  files::ignore(jm_file.close(), "read only");
}

files::Got<DKM::Rec> ReportFiles::look_up(int main, int sub) {
  DKM::Rec k;
  k.initialize();
  k.set(DKM::KM_GBCD, main);
  k.set(DKM::KM_HJCD, sub);
  return km.get(k, 1);
}

files::Got<std::vector<DKM::Rec>> read_accounts(files::KeyedFile& km) {
  std::vector<DKM::Rec> out;
  const files::Outcome read = read_accounts(km, out);
  return {read.status(), std::move(out)};
}

files::Outcome read_accounts(files::KeyedFile& km, std::vector<DKM::Rec>& out) {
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
  files::FileStatus st = km.start(r, files::Rel::GT);
  if (st == files::status::kNotFound) st = files::status::kOk;   // no account after key 000000
  else if (st.ok()) {
    // Read in place, into the memory the vector has: one record at a time through `next` would
    // copy each of them (a raw read of the next record, its status told apart from the end).
    for (;; ++n) {
      if (n == out.size()) out.emplace_back();
      st = km.read_next(out[n]);   // raw read: in place, its status told apart from the end below
      if (!st.ok()) break;
    }
    if (st == files::status::kAtEnd) st = files::status::kOk;
  }
  out.resize(st.ok() ? n : 0);
  return files::Outcome(st);
}

}  // namespace hrb::books
