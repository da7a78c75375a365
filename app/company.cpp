#include "app/company.h"

#ifndef _WIN32
#include <unistd.h>
#endif

#include <filesystem>
#include <system_error>

#include "common/records/system_work_common_ext_area.h"
#include "runtime/files/flat_file.h"
#include "runtime/files/keyed_file.h"
#include "runtime/platform/environment.h"
#include "runtime/shared/shared.h"
#include "runtime/text/text.h"

namespace hrb::app {

CompanyRead read_company(common::FileIds& ids, DJM::Rec& jm) {
  CompanyRead r{files::status::kOk, files::status::kNotOpen};
  const std::string path = ids.fget_prc("DJM ");
  jm.initialize();
  files::KeyedFile f(DJM::decl());
  r.open = f.open(path, files::OpenMode::Input);
  if (!(r.open == files::status::kOk)) return r;
  jm.set(DJM::JM_KEY, 1);
  r.read = f.read(jm);
  files::ignore(f.close(), "opened for input: nothing to commit");
  return r;
}

std::optional<CMK::Rec> read_control_record() {
  files::RelativeFile cmk(CMK::kSize);
  if (!cmk.open(common::kControlFile, files::OpenMode::IO).ok()) return std::nullopt;
  CMK::Rec r;
  const files::FileStatus st = cmk.read(1, r.data());
  files::ignore(cmk.close(), "nothing was written");
  if (!st.ok()) return std::nullopt;
  return r;
}

std::string padded(std::string_view cp932, std::size_t width) { return text::fit(cp932, width); }

std::vector<std::string> backup_arguments(const CMK::Rec& cmk, const DJM::Rec& jm) {
  const std::string_view rec = cmk.view();
  return {
      "D" + std::string(rec.substr(CMK::CMK_FILE_NO.off, CMK::CMK_FILE_NO.len())),
      std::string(jm.get(DJM::JM_NAME)),
      std::string(jm.get(DJM::JM_NENGOUNM)),
      std::string(jm.view().substr(DJM::JM_KYMD.off, DJM::JM_KYMD.len())),
  };
}

BackupStart backup_program() {
#ifdef _WIN32
  return {"BackUp.bat", {}};
#else
  // A batch file cannot run here: the user's shell script of the same name stands in for it.
  // It is looked for where the batch file would be, the current (program) folder first.  A
  // script without the execute permission (as a batch file needs none) is run by the shell.
  namespace fs = std::filesystem;
  std::error_code ec;
  auto found = [](const fs::path& p, std::string name) -> BackupStart {
    if (::access(p.c_str(), X_OK) == 0) return {std::move(name), {}};
    return {"/bin/sh", {std::move(name)}};
  };
  const fs::path here = fs::current_path(ec) / "BackUp.sh";
  if (fs::is_regular_file(here, ec)) return found(here, "./BackUp.sh");
  const fs::path beside = platform::program_folder() / "BackUp.sh";
  if (fs::is_regular_file(beside, ec)) return found(beside, platform::cp932_path(beside));
  return {};
#endif
}

void start_backup(form::Program& caller, const CMK::Rec& cmk, const DJM::Rec& jm) {
  if (cmk.get(CMK::CMK_FILE_NO).is_zero()) return;
  BackupStart start = backup_program();
  if (start.program.empty()) return;
  // An argument vector, never a command line: no byte of the company name can change what runs.
  for (std::string& a : backup_arguments(cmk, jm)) start.args.push_back(std::move(a));
  caller.start_program(start.program, start.args, platform::Window::Hidden);
}

using SYS = SYSTEM_WORK_COMMON_EXT_AREA;

void leave_request(std::string_view library, std::string_view screen) {
  auto& sys = shared::record<SYS>();
  sys.set(SYS::SYS_OPEN_DLL_NAME, library);
  sys.set(SYS::SYS_OPEN_SHEET_NAME, screen);
}

bool request_pending() { return !text::is_blank(shared::record<SYS>().get(SYS::SYS_OPEN_DLL_NAME)); }

int open_request(form::Program& caller) {
  auto& sys = shared::record<SYS>();
  const std::string library(sys.get(SYS::SYS_OPEN_DLL_NAME));
  const std::string screen(sys.get(SYS::SYS_OPEN_SHEET_NAME));
  leave_request("", "");
  return caller.open_screen(padded(library, 260), screen.substr(0, 14));
}

}  // namespace hrb::app
