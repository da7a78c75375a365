#include "common/file_ids.h"

#include <algorithm>

#include "common/records/cmk.h"
#include "runtime/files/flat_file.h"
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

std::string current_company_number() {
  files::RelativeFile cmk(CMK::kSize);
  if (!(cmk.open(kControlFile, files::OpenMode::Input) == files::status::kOk)) return {};
  CMK::Rec r;
  const files::FileStatus st = cmk.read(1, r.data());
  files::ignore(cmk.close(), "opened for input: nothing to commit");
  if (!(st == files::status::kOk)) return {};
  if (r.get(CMK::CMK_FILE_NO) == 0) return {};
  return std::string(r.view().substr(CMK::CMK_FILE_NO.off, CMK::CMK_FILE_NO.len()));
}

namespace {

// The company the program names (file_ids.h); of the program's one thread of screens.
std::optional<std::string>& named() {
  static std::optional<std::string> n;
  return n;
}

}  // namespace

std::optional<std::string> named_company() { return named(); }
void name_company(std::string_view number) { named() = std::string(number); }
void made_current(int file_no) {
  if (named()) named() = file_no >= 1 && file_no <= 9999 ? file_number_digits(file_no) : std::string();
}
void forget_named_company() { named().reset(); }

CompanyPin::CompanyPin() {
  const std::string now = current_company_number();
  if (named()) {
    as_named_ = *named() == now;
    return;
  }
  name_company(now);
  named_here_ = true;
}

CompanyPin::~CompanyPin() {
  if (named_here_) forget_named_company();
}

std::string FileIds::company_number() { return named() ? *named() : current_company_number(); }

int FileIds::company_file_no() { return std::max(file_number("D" + company_number()), 0); }

std::string FileIds::fget_prc(std::string_view sys_fid) { return text::fit(path(sys_fid), kPathWidth); }

std::string FileIds::path(std::string_view sys_fid) {
  const std::string fid = four(sys_fid);
  // The company is asked for only by the ids that need one.
  return resolve(fid, fid == "SCMK" || fid[0] == 'S' ? std::string() : company_number());
}

std::string FileIds::fget_prc_for(std::string_view sys_fid, int file_no) {
  return text::fit(path_for(sys_fid, file_no), kPathWidth);
}

std::string FileIds::path_for(std::string_view sys_fid, int file_no) {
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
      if (set.read(line.data()) == files::status::kOk) kept_line_ = line;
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
