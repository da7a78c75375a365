#include "books/common/report_files.h"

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
  DKM::Rec r;
  r.set(DKM::KM_KMCD, 0);
  if (km.start(r, files::Rel::GT) != files::status::kOk) return out;
  while (km.read_next(r) == files::status::kOk) out.push_back(r);
  return out;
}

}  // namespace hrb::books
