#include "common/file_ids.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "common/records/cmk.h"
#include "runtime/files/flat_file.h"
#include "runtime/files/group_lock.h"
#include "runtime/files/path_map.h"
#include "runtime/shared/shared.h"
#include "runtime/text/text.h"

namespace hrb::common {
namespace {

constexpr std::size_t kPathLineWidth = 256;

std::string_view up_to_blank(std::string_view s) {
  const std::size_t at = s.find(' ');
  return at == std::string_view::npos ? s : s.substr(0, at);
}

// Whether the last character (not merely the last byte: 0x5C can be a second byte) is "\".
bool ends_with_backslash(std::string_view s) {
  std::size_t last = std::string_view::npos;
  for (std::size_t i = 0; i < s.size(); i += text::char_len(s, i)) last = i;
  return last != std::string_view::npos && s.size() - last == 1 && s[last] == '\\';
}

// The id as a 4-byte field (a shorter id counts as padded with blanks).
std::string four(std::string_view sys_fid) {
  return text::fit(sys_fid.substr(0, std::min<std::size_t>(sys_fid.size(), 4)), 4);
}

}  // namespace

namespace {

// The company number of the control file's record 1 into `number` ("" for none): "00", or the
// status of the open or the read that failed.
files::FileStatus read_control_file(std::string& number) {
  number.clear();
  files::RelativeFile cmk(CMK::kSize);
  if (const files::FileStatus st = cmk.open(kControlFile, files::OpenMode::Input); !(st == files::status::kOk)) return st;
  CMK::Rec r;
  const files::FileStatus st = cmk.read(1, r.data());   // raw read: a relative file, by its record number
  files::ignore(cmk.close(), "opened for input: nothing to commit");
  if (!(st == files::status::kOk)) return st;
  if (!(r.get(CMK::CMK_FILE_NO) == 0)) number = std::string(r.view().substr(CMK::CMK_FILE_NO.off, CMK::CMK_FILE_NO.len()));
  return files::status::kOk;
}

}  // namespace

std::optional<std::string> control_file_company(files::FileStatus* why) {
  std::string number;
  const files::FileStatus st = read_control_file(number);
  if (why) *why = st;
  if (!(st == files::status::kOk)) return std::nullopt;
  return number;
}

std::string current_company_number() { return control_file_company().value_or(std::string()); }

namespace {

// The company the program names (file_ids.h), the hold on it and the change of the control file
// told under it; of the program's one thread of screens.  Never destroyed: the system lets the
// hold go with the process.
struct Named {
  pid_t pid = 0;
  std::optional<std::string> number;
  files::GroupHold hold;
  std::filesystem::path held;           // the master the hold is of (empty: none)
  std::optional<std::string> told;      // the control file's company told under `number`
};

Named& named() {
  static Named* n = [] {
    auto* s = new Named;
    s->pid = ::getpid();
    shared::on_reset_for_tests([] { forget_named_company(); });
    return s;
  }();
  if (n->pid != ::getpid()) {
    // A child made by fork holds nothing of its parent's (the hold is counted by the parent only:
    // nothing of this process's is let go); it goes on naming the company.
    n->hold.release();
    n->held.clear();
    n->pid = ::getpid();
  }
  return *n;
}

// The master of company `number` as a host path; empty for none.
std::filesystem::path master_of(std::string_view number) {
  if (number.empty()) return {};
  FileIds ids;
  const std::string name = ids.path_for("DJM ", file_number("D" + std::string(number)));
  return name.empty() ? std::filesystem::path() : files::map_name(name).path;
}

void set_named(Named& n, std::optional<std::string> number) {
  if (n.number != number) n.told.reset();
  n.number = std::move(number);
  if (n.hold.held() && (!n.number || master_of(*n.number) != n.held)) {
    n.hold.release();
    n.held.clear();
  }
}

}  // namespace

std::optional<std::string> named_company() { return named().number; }
void name_company(std::string_view number) { set_named(named(), std::string(number)); }

files::FileStatus name_and_hold(std::string_view number) {
  Named& n = named();
  set_named(n, std::string(number));
  const std::filesystem::path master = master_of(number);
  if (master.empty() || (n.hold.held() && n.held == master)) return files::status::kOk;
  // Taken before anything of the company is read: what is read is the company held.
  const files::FileStatus st = n.hold.take(master);
  if (st.ok() && n.hold.held()) n.held = master;
  return st;
}

void made_current(int file_no) {
  Named& n = named();
  if (!n.number) return;
  const std::string number = file_no >= 1 && file_no <= 9999 ? file_number_digits(file_no) : std::string();
  // The hold moves with the name: a company this program makes current it holds by its own commit
  // or choice, and takes at once (its commit holds it already) or as any open takes it.
  if (n.hold.held()) files::ignore(name_and_hold(number), "held as the menus hold it: a company being committed is waited for");
  else set_named(n, number);
}

void forget_named_company() { set_named(named(), std::nullopt); }

bool first_told_of(std::string_view now) {
  Named& n = named();
  if (n.told == now) return false;
  n.told = std::string(now);
  return true;
}

CompanyPin::CompanyPin() {
  const std::optional<std::string> now = control_file_company();
  now_ = now.value_or(std::string());
  if (named().number) {
    // A control file that cannot be read tells of no change: the run's own opens meet the failure.
    as_named_ = !now || *named().number == now_;
    return;
  }
  // Nor does it name none: the run's own reads of the control file meet its failure and tell it.
  if (!now) return;
  name_company(now_);
  named_here_ = true;
}

CompanyPin::~CompanyPin() {
  if (named_here_) forget_named_company();
}

std::string FileIds::company_number() {
  control_status_ = files::status::kOk;
  if (const std::optional<std::string>& n = named().number) return *n;
  std::string number;
  control_status_ = read_control_file(number);
  return number;
}

int FileIds::company_file_no() { return std::max(file_number("D" + company_number()), 0); }

std::string FileIds::fget_prc(std::string_view sys_fid) { return text::fit(path(sys_fid), kPathWidth); }

std::string FileIds::path(std::string_view sys_fid) {
  const std::string fid = four(sys_fid);
  control_status_ = files::status::kOk;
  // The company is asked for only by the ids that need one.
  return resolve(fid, fid == "SCMK" || fid[0] == 'S' ? std::string() : company_number());
}

std::string FileIds::fget_prc_for(std::string_view sys_fid, int file_no) {
  return text::fit(path_for(sys_fid, file_no), kPathWidth);
}

std::string FileIds::path_for(std::string_view sys_fid, int file_no) {
  control_status_ = files::status::kOk;
  if (file_no < 1 || file_no > 9999) return resolve(four(sys_fid), {});
  return resolve(four(sys_fid), file_number_digits(file_no));
}

std::string FileIds::resolve(const std::string& fid, std::string_view company) {
  if (fid == "SCMK") return std::string(kControlFile);
  const char letter = fid[0];
  const std::string_view rest = std::string_view(fid).substr(1);
  if (letter == 'S') return build(letter, "0000", rest);
  if (company.empty()) return {};
  return build(letter, letter == 'T' ? "9999" : company, rest);
}

void FileIds::load_datapath() {
  if (!text::is_blank(datapath_)) return;
  if (!line_read_) {
    line_read_ = true;
    kept_line_.assign(kPathLineWidth, ' ');
    files::LineFile set(kPathLineWidth);
    if (set.open(kPathFile, files::OpenMode::Input) == files::status::kOk) {
      std::string line(kPathLineWidth, ' ');
      if (set.read(line.data()) == files::status::kOk) kept_line_ = line;   // raw read: a line file
      files::ignore(set.close(), "opened for input: nothing to commit");
    }
  }
  datapath_ = text::is_blank(kept_line_) ? text::fit("DATA", kDataPathWidth) : text::fit(kept_line_, kDataPathWidth);
}

std::string FileIds::data_folder() {
  load_datapath();
  return std::string(up_to_blank(datapath_));
}

bool FileIds::data_folder_fits() {
  const std::string folder = data_folder();
  return folder.size() - (ends_with_backslash(folder) ? 1 : 0) <= kLongestDataFolder;
}

std::string FileIds::build(char letter, std::string_view number, std::string_view rest) {
  load_datapath();
  const std::string_view folder = up_to_blank(datapath_);
  std::string p(folder);
  if (!ends_with_backslash(folder)) p.push_back('\\');
  p.append(data_file_name(std::string(1, letter).append(rest), number));
  // A path that does not fit its 64 bytes is no path: cut short it would name another file (the
  // extension gone, or the name cut inside the company number, so that two companies' files
  // would share one name), and an open for output would create or empty that file.
  if (p.size() > kPathWidth) return {};
  return p;
}

}  // namespace hrb::common
