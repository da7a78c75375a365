#include "store/companies/change_stamps.h"

#include "store/companies/commit_marker.h"

#include <algorithm>
#include <cstring>

namespace hrb::company {

namespace {

// A record's save mark set to 0 and, when given, its last slip number to `last_slip`; true when
// either changed.
template <class Rec>
bool stamp_record(Rec& r, const files::Zoned& mark, const files::Zoned& number, std::optional<std::int64_t> last_slip) {
  bool changed = false;
  if (r.get_int(mark) != 0) {
    r.set(mark, 0);
    changed = true;
  }
  if (last_slip && r.get_int(number) != *last_slip) {
    r.set(number, *last_slip);
    changed = true;
  }
  return changed;
}

}  // namespace

bool ChangeStamps::stamp(DJM::Rec& jm, std::optional<std::int64_t> last_slip) {
  return stamp_record(jm, DJM::JM_HZKB, DJM::JM_SWNO, last_slip);
}

bool ChangeStamps::stamp(SLS::Rec& entry, std::optional<std::int64_t> last_slip) {
  return stamp_record(entry, SLS::LS_HZKB, SLS::LS_SWNO, last_slip);
}

ChangeStamps::~ChangeStamps() { close(); }

void ChangeStamps::open(common::FileIds& ids, files::KeyedFile& master, LastSlip last_slip, SlipStamp when) {
  close();
  jm_ = &master;
  last_slip_ = std::move(last_slip);
  when_ = when;
  company_ = ids.company_number();
  // A control file that cannot be read now: the company whose master it is, by the master's name.
  if (company_.empty())
    if (const int n = company_of_file(master.host_path()); n > 0) company_ = common::file_number_digits(n);
  if (company_.empty()) return;
  list_name_ = ids.fget_prc("SLS ");
  list_path_ = files::map_name(list_name_).path;
  open_list();
}

void ChangeStamps::open_list() {
  // No list: the master alone.  A list that is there and does not open is remembered: a change
  // that marks the master unsaved must mark the list too.
  const files::FileStatus st = ls_.open(list_name_, files::OpenMode::IO);
  list_failed_ = st.ok() || st == files::status::kMissing ? files::status::kOk : st;
}

void ChangeStamps::close() {
  files::leave_unit(*this);
  if (ls_.is_open()) files::ignore(ls_.close(), "the stamps go with the writer's commits, whose outcome it tells");
  jm_ = nullptr;
  last_slip_ = nullptr;
  when_ = SlipStamp::WithEachChange;
  company_.clear();
  list_failed_ = files::status::kOk;
  list_name_.clear();
  list_path_.clear();
}

std::vector<files::KeyedFile*> ChangeStamps::files() {
  // A list that did not open is tried again as each unit begins, before its locks: the disk that
  // failed it once may serve it now.
  if (!list_failed_.ok() && !ls_.is_open()) open_list();
  return {jm_, &ls_};
}

files::FileStatus ChangeStamps::at_commit(std::filesystem::path& failed) { return stamp(What::Change, failed); }

void ChangeStamps::number() {
  std::filesystem::path failed;
  files::ignore(stamp(What::Number, failed), "at a close nothing else can be done; the next close stamps it again");
}

files::FileStatus ChangeStamps::stamp(What what, std::filesystem::path& failed) {
  const auto fail = [&failed](files::FileStatus st, const std::filesystem::path& file) {
    failed = file;
    return st;
  };
  DJM::Rec m;
  m.set(DJM::JM_KEY, 1);
  bool master = false;
  if (jm_ && jm_->is_open()) {
    files::Got<DJM::Rec> got = jm_->get(m);
    if (got.failed()) return fail(got.status(), jm_->host_path());
    if ((master = got.read())) m = *got;
  }
  SLS::Rec e;
  e.initialize();
  // The number exactly as the control file holds it: the entry's key bytes.
  std::memcpy(e.data() + SLS::LS_FLNO.off, company_.data(), std::min<std::size_t>(company_.size(), SLS::LS_FLNO.len()));
  bool entry = false;
  if (ls_.is_open() && !company_.empty()) {
    files::Got<SLS::Rec> got = ls_.get(e);
    if (got.failed()) return fail(got.status(), ls_.host_path());
    if ((entry = got.read())) e = *got;
  }
  const bool reads_saved = (master && m.get_int(DJM::JM_HZKB) != 0) || (entry && e.get_int(SLS::LS_HZKB) != 0);
  // A change on a company that reads unsaved: nothing to stamp, but the number of a writer that
  // stamps it with each change.
  if (what == What::Change && !reads_saved && (!last_slip_ || when_ == SlipStamp::AtClose)) return files::status::kOk;
  // The master marked, or given its number, while the list, which did not open, still reads
  // saved or carries an older number would let the registration of the saved set replace the
  // company without asking, or show the list behind the journal.
  if (what == What::Change && !list_failed_.ok()) return fail(list_failed_, list_path_);
  std::optional<std::int64_t> last;
  if (last_slip_) {
    std::int64_t n = 0;
    std::filesystem::path file;
    if (const files::FileStatus st = last_slip_(n, file); !st.ok()) return fail(st, file);
    last = n;
  }
  if (what == What::Change) {
    if (master && stamp(m, last))
      if (const files::FileStatus st = jm_->rewrite(m); !st.ok()) return fail(st, jm_->host_path());
    if (entry && stamp(e, last))
      if (const files::FileStatus st = ls_.rewrite(e); !st.ok()) return fail(st, ls_.host_path());
    return files::status::kOk;
  }
  if (!last) return files::status::kOk;
  if (master && m.get_int(DJM::JM_SWNO) != *last) {
    m.set(DJM::JM_SWNO, *last);
    if (const files::FileStatus st = jm_->rewrite(m); !st.ok()) return fail(st, jm_->host_path());
  }
  if (entry && e.get_int(SLS::LS_SWNO) != *last) {
    e.set(SLS::LS_SWNO, *last);
    if (const files::FileStatus st = ls_.rewrite(e); !st.ok()) return fail(st, ls_.host_path());
  }
  return files::status::kOk;
}

}  // namespace hrb::company
