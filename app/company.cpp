#include "app/company.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "common/in_use.h"
#include "common/opening.h"
#include "common/unreadable.h"
#include "common/records/system_work_common_ext_area.h"
#include "runtime/files/flat_file.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/path_map.h"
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
  // Read checked: a record "1" stored under another key is damage, which ⑧ mends, never no company.
  const files::Got<DJM::Rec> got = common::get_master(f, ids);
  r.read = got.status();
  if (got) jm = *got;   // else the cleared area: nothing of a failed read is shown
  else if (const files::Got<common::Rebuild> rebuild = common::rebuild_of(f); rebuild) r.rebuild = *rebuild;
  else r.read = rebuild.status();   // the mark's read failed: told as that read, the advice unknown
  files::ignore(f.close(), "opened for input: nothing to commit");
  return r;
}

namespace {

// What the menus read last: the master of the company they name (its host path; empty: none) and
// its record as this program read it; of the process that read them (a child made by fork starts
// afresh).  The hold of the company is the named company's (common::name_and_hold).
struct Shown {
  pid_t pid = 0;
  bool read = false;   // the menus have read a company (or none) since the start
  std::filesystem::path master;
  std::optional<DJM::Rec> record;
  // A master that could not be read has been told since it last read, with the advice it was told
  // with: a rebuild that has since found it unrestorable changes the advice, which is told again.
  std::optional<common::Rebuild> failure_told;
  void forget() {
    read = false;
    master.clear();
    record.reset();
    failure_told.reset();
  }
};

// Never destroyed, as the hold it goes with.
Shown& shown() {
  static Shown* s = [] {
    auto* n = new Shown;
    // Each test starts from none, as a new process would (the named company likewise).
    shared::on_reset_for_tests([n] { n->forget(); });
    return n;
  }();
  if (s->pid != ::getpid()) {
    s->forget();
    s->pid = ::getpid();
  }
  return *s;
}

// The master of the company the control file names now (empty: none), whichever the program names.
std::filesystem::path master_of(common::FileIds& ids, const std::string& number) {
  const std::string name = number.empty() ? std::string() : ids.path_for("DJM ", common::file_number("D" + number));
  return name.empty() ? std::filesystem::path() : files::map_name(name).path;
}

// The company the control file names now, as the menus read it; a control file that cannot be read
// leaves the company the program names as it is (no company is taken for none chosen).  While the
// program names none (its start), such a control file names nothing: nullopt, its status in
// `unread` (a control file that is not there is a start without a company).
std::optional<std::string> company_to_read(files::FileStatus* unread = nullptr) {
  files::FileStatus why;
  if (const std::optional<std::string> now = common::control_file_company(&why)) return now;
  if (const std::optional<std::string> named = common::named_company()) return named;
  if (why == files::status::kMissing) return std::string();
  if (unread) *unread = why;
  return std::nullopt;
}

// hold_current_company, and in `unread` the failure of a control file that named no company.
files::FileStatus hold_company(common::FileIds& ids, files::FileStatus& unread) {
  Shown& s = shown();
  // The company the menus read is the one the program's screens work on from here, held from
  // before its master is read: the company read is the one held.
  const std::optional<std::string> read = company_to_read(&unread);
  if (!read) return unread;
  const std::string& number = *read;
  const std::filesystem::path master = master_of(ids, number);
  if (master != s.master) {
    s.record.reset();
    s.failure_told.reset();
    s.master = master;
  }
  s.read = true;
  return common::name_and_hold(number);
}

}  // namespace

files::FileStatus hold_current_company(common::FileIds& ids) {
  files::FileStatus unread;
  return hold_company(ids, unread);
}

CompanyRead read_current_company(common::FileIds& ids, DJM::Rec& jm) {
  files::FileStatus unread;
  const files::FileStatus held = hold_company(ids, unread);
  CompanyRead r = held.ok() ? read_company(ids, jm) : CompanyRead{held, files::status::kNotOpen};
  r.control = unread;
  Shown& s = shown();
  if (r.found()) {
    s.record = jm;
    s.failure_told.reset();
  } else if (r.in_use() && s.record) {
    jm = *s.record;
    r.kept = true;
  }
  return r;
}

bool current_company_unchanged(common::FileIds& ids) {
  // Against the company the program names: one this program made current itself (its company
  // list, a new company) is named already, and is no change of another program's.
  const std::optional<std::string> named = common::named_company();
  const std::optional<std::string> now = common::control_file_company();
  // A control file that cannot be read is no change: what opens next meets the failure and tells it.
  return !shown().read || !named || !now || master_of(ids, *now) == master_of(ids, *named);
}

std::string current_master_name(common::FileIds& ids) {
  const int n = common::file_number("D" + company_to_read().value_or(std::string()));
  return ids.fget_prc_for("DJM ", n < 0 ? 0 : n);
}

void let_current_company_go() {
  common::forget_named_company();
  shown().forget();
}

std::string named_file(std::string_view what, std::string_view file) {
  return std::string(what) + "（" + files::map_name(file).path.filename().string() + "）";
}

std::string current_master_in_use_text(common::FileIds& ids) {
  return common::in_use_text(named_file("現在の事業所の事業所マスタ", ids.fget_prc("DJM ")));
}

void tell_company_read(form::Program& menu, common::FileIds& ids, const CompanyRead& r, bool at_start) {
  if (r.in_use()) {
    menu.message_box(current_master_in_use_text(ids));
    return;
  }
  Shown& s = shown();
  const files::FileStatus st = r.open.ok() ? r.read : r.open;
  // No company named, or its master not there: a start or a menu without a company.
  if (r.found() || s.master.empty() || st == files::status::kMissing || st == files::status::kBadName) return;
  if (!files::unusable(st) && !(at_start && st == files::status::kNotFound)) return;
  if (s.failure_told == r.rebuild) return;
  s.failure_told = r.rebuild;
  menu.message_box(common::unreadable_text("現在の事業所の事業所マスタ", ids.fget_prc("DJM "), st, {}, r.rebuild));
}

bool company_unchanged_or_told(form::Program& menu, common::FileIds& ids) {
  if (current_company_unchanged(ids)) return true;
  leave_request("", "");
  menu.message_box(common::company_changed_text());
  return false;
}

bool master_readable_or_told(form::Program& menu, common::FileIds& ids) {
  DJM::Rec jm;
  if (shown().master.empty() || !read_company(ids, jm).in_use()) return true;
  leave_request("", "");
  menu.message_box(current_master_in_use_text(ids));
  return false;
}

std::optional<CMK::Rec> read_control_record() {
  files::RelativeFile cmk(CMK::kSize);
  if (!cmk.open(common::kControlFile, files::OpenMode::IO).ok()) return std::nullopt;
  CMK::Rec r;
  const files::FileStatus st = cmk.read(1, r.data());   // raw read: a relative file, by its record number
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
