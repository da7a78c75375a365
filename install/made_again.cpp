#include "install/made_again.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <system_error>

#include "common/file_ids.h"
#include "common/records/sls.h"
#include "install/system_files.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/path_map.h"

namespace hrb::install {

namespace detail {
// cms.tsv as the build found it (made_again_cms.cpp, written by the build).
extern const char kShippedCms[];
}  // namespace detail

namespace fs = std::filesystem;

std::optional<int> CompaniesShown::only() const {
  if (!listed || masters.size() != 1 || *listed != masters) return std::nullopt;
  return *masters.begin();
}

CompaniesShown companies_in(const fs::path& folder) {
  CompaniesShown shown;
  // What a failed call leaves unknown: a list not there, or whose contents are at fault, shows no
  // companies; anything else is the call's failure.
  const auto fail = [&](files::FileStatus st, const fs::path& file, CompaniesShown::Known known) {
    if (st == files::status::kMissing || st == files::status::kDamaged || st == files::status::kMismatch) return;
    shown.failed = st;
    shown.failed_file = file;
    shown.known = known;
  };
  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
    std::string name = it->path().filename().string();
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const int n = common::file_number(name);
    std::error_code type;
    if (n >= 1 && name == common::data_file_name("DJM ", n) && it->is_regular_file(type)) shown.masters.insert(n);
  }
  if (ec) {
    fail(files::status_of_errno(ec.value()), folder, CompaniesShown::Known::Nothing);
    return shown;
  }
  const fs::path file = folder / files::match_entry(folder, common::data_file_name("SLS ", 0));
  files::KeyedFile list(SLS::decl());
  if (const files::FileStatus st = list.open(files::HostPath{file}, files::OpenMode::Input); !st.ok()) {
    fail(st, file, CompaniesShown::Known::Masters);
    return shown;
  }
  std::set<int> listed;
  files::Got<SLS::Rec> e = list.next<SLS::Rec>();
  for (; e; e = list.next<SLS::Rec>())
    if (e->get_int(SLS::LS_DELKB) == 0) listed.insert(static_cast<int>(e->get_int(SLS::LS_FLNO)));
  files::ignore(list.close(), "opened for input: nothing written");
  if (e.failed()) fail(e.status(), file, CompaniesShown::Known::Masters);
  else shown.listed = std::move(listed);
  return shown;
}

namespace {

bool digits(std::string_view s) {
  return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos;
}
bool blank(std::string_view s) { return s.find_first_not_of(' ') == std::string_view::npos; }

}  // namespace

std::string ControlRebuild::number() const {
  return std::string(record.view().substr(CMK::CMK_FILE_NO.off, CMK::CMK_FILE_NO.len()));
}

std::optional<ControlRebuild> rebuild_control(std::optional<std::string_view> file, const ShowCompanies& shown) {
  const std::string_view bytes = file ? file->substr(0, CMK::kSize) : std::string_view();
  // What the file holds of a field: its bytes up to the end of what was read.
  const auto read_of = [&](std::size_t off, std::size_t len) {
    return off < bytes.size() ? bytes.substr(off, std::min(len, bytes.size() - off)) : std::string_view();
  };
  // No file, or a relative file's slot of X'00' bytes only, or no bytes at all, holds no record.
  const bool nothing = bytes.find_first_not_of('\0') == std::string_view::npos;
  const std::string_view number = nothing ? std::string_view() : read_of(CMK::CMK_FILE_NO.off, CMK::CMK_FILE_NO.len());
  const bool number_read = number.size() == CMK::CMK_FILE_NO.len() && (digits(number) || blank(number));
  if (file && bytes.size() == CMK::kSize && !nothing && number_read) return std::nullopt;

  ControlRebuild r;
  if (!nothing) r.record = CMK::Rec(bytes);   // blanks beyond what was read
  r.record.set(CMK::CMK_FILE_NO, 0);
  const auto make_current = [&](std::string_view n) {
    std::memcpy(r.record.data() + CMK::CMK_FILE_NO.off, n.data(), CMK::CMK_FILE_NO.len());
  };
  // Companies the data folder could not show decide nothing: the masters, for a number read; the
  // list as well, for the only company.
  const auto unknown = [&](const CompaniesShown& companies, CompaniesShown::Known needed) {
    if (companies.known == CompaniesShown::Known::All || companies.known == needed) return false;
    r.companies_failed = companies.failed;
    r.companies_file = companies.failed_file;
    return true;
  };
  if (!number_read) {
    // Which company was current is not known: the one the data folder shows, if it shows one.
    const CompaniesShown companies = shown();
    if (unknown(companies, CompaniesShown::Known::All)) return r;
    if (const std::optional<int> only = companies.only()) {
      make_current(common::file_number_digits(*only));
      r.company = ControlRebuild::Company::Only;
    } else if (!companies.masters.empty()) {
      r.company = ControlRebuild::Company::Lost;
    }
  } else if (digits(number) && std::stoi(std::string(number)) != 0) {
    const CompaniesShown companies = shown();
    if (unknown(companies, CompaniesShown::Known::Masters)) return r;
    if (companies.stands(std::stoi(std::string(number)))) {
      make_current(number);
      r.company = ControlRebuild::Company::Kept;
    } else {
      r.company = ControlRebuild::Company::Lost;
      r.lost_number = std::string(number);
    }
  }
  if (nothing || read_of(CMK::CMK_RUN_FLAG.off, 1).empty()) {
    r.mark_lost = true;
    const bool current = r.company == ControlRebuild::Company::Kept || r.company == ControlRebuild::Company::Only;
    r.record.set(CMK::CMK_RUN_FLAG, current ? 1 : 0);
  }
  const std::string_view location = nothing ? std::string_view() : read_of(CMK::CMK_DEV.off, CMK::kLocationWidth);
  if (location.size() < CMK::kLocationWidth && !(!location.empty() && location[0] == ' ')) {
    r.location_lost = true;
    r.record.set(CMK::CMK_DEV, "");
  } else {
    r.record.set(CMK::CMK_DEV, location);   // blanks after it, as the save writes it
  }
  return r;
}

const SCMS::Rec& shipped_management() {
  static const SCMS::Rec rec = management_from_text(detail::kShippedCms);
  return rec;
}

ManagementRebuild rebuild_management(const fs::path& file, const SCMS::Rec& shipped) {
  using Kind = files::FailedCall::Kind;
  ManagementRebuild out;
  const files::HostPath path{file};
  {
    files::KeyedFile cms(SCMS::decl());
    files::FileStatus st = cms.open(path, files::OpenMode::Input);
    if (st.ok()) {
      SCMS::Rec key;
      key.set(SCMS::CMS_KEY, 1);
      st = files::get_checked(cms, key).status();
      files::ignore(cms.close(), "opened for input: nothing written");
    }
    if (st.ok()) return out;
    // Not there, without its record, damaged or of another layout: what the screens cannot read
    // for what the file holds.  Anything else (a lock, a permission, the disk) is no fault of the
    // file's contents, and making it again would not mend it.
    const bool made_again = st == files::status::kMissing || st == files::status::kNotFound ||
                            st == files::status::kDamaged || st == files::status::kMismatch;
    if (!made_again) {
      out.result = ManagementRebuild::Result::Unread;
      out.failed = st;
      out.step = Kind::Read;   // the call the file layer noted is chosen where it is told
      return out;
    }
    out.found = st;
  }
  files::KeyedFile cms(SCMS::decl());
  const auto failed = [&](files::FileStatus st, Kind step) {
    out.result = ManagementRebuild::Result::Failed;
    out.failed = st;
    out.step = step;   // the call the file layer noted is chosen where it is told
    // A file that was not there is left not there, rather than without its record.
    if (out.found == files::status::kMissing) {
      std::error_code ec;
      fs::remove(file, ec);
      fs::remove(fs::path(file.string() + "-journal"), ec);
    }
    return out;
  };
  if (const files::FileStatus st = cms.open(path, files::OpenMode::Output); !st.ok()) return failed(st, Kind::Open);
  if (const files::FileStatus st = cms.write(shipped); !st.ok()) {
    files::ignore(cms.close(), "the write's failure is told");
    return failed(st, Kind::Write);
  }
  if (const files::FileStatus st = cms.close(); !st.ok()) return failed(st, Kind::Write);
  out.result = ManagementRebuild::Result::MadeAgain;
  return out;
}

}  // namespace hrb::install
