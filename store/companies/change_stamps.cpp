#include "store/companies/change_stamps.h"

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

void ChangeStamps::open(common::FileIds& ids, files::KeyedFile& master, LastSlip last_slip) {
  close();
  jm_ = &master;
  last_slip_ = std::move(last_slip);
  company_ = ids.company_number();
  if (!company_.empty())
    files::ignore(ls_.open(ids.fget_prc("SLS "), files::OpenMode::IO), "a list that does not open leaves the master alone");
}

void ChangeStamps::close() {
  files::leave_unit(*this);
  if (ls_.is_open()) files::ignore(ls_.close(), "the stamps go with the writer's commits, whose outcome it tells");
  jm_ = nullptr;
  last_slip_ = nullptr;
  company_.clear();
}

std::vector<files::KeyedFile*> ChangeStamps::files() { return {jm_, &ls_}; }

void ChangeStamps::at_commit() {
  files::ignore(stamp(What::Change), "the change stands; the company list shows what it can");
}

void ChangeStamps::number() {
  files::ignore(stamp(What::Number), "at a close nothing else can be done; the next close stamps it again");
}

files::FileStatus ChangeStamps::stamp(What what) {
  files::FileStatus first;
  auto keep = [&first](files::FileStatus st) {
    if (first.ok() && !st.ok() && st != files::status::kNotFound) first = st;
    return st.ok();
  };
  DJM::Rec m;
  m.set(DJM::JM_KEY, 1);
  const bool master = jm_ && jm_->is_open() && keep(jm_->read(m));
  SLS::Rec e;
  e.initialize();
  // The number exactly as the control file holds it: the entry's key bytes.
  std::memcpy(e.data() + SLS::LS_FLNO.off, company_.data(), std::min<std::size_t>(company_.size(), SLS::LS_FLNO.len()));
  const bool entry = ls_.is_open() && !company_.empty() && keep(ls_.read(e));
  if (what == What::Change) {
    const bool reads_saved = (master && m.get_int(DJM::JM_HZKB) != 0) || (entry && e.get_int(SLS::LS_HZKB) != 0);
    if (!reads_saved) return first;
    const std::optional<std::int64_t> last = last_slip_ ? last_slip_() : std::nullopt;
    if (master && stamp(m, last)) keep(jm_->rewrite(m));
    if (entry && stamp(e, last)) keep(ls_.rewrite(e));
    return first;
  }
  const std::optional<std::int64_t> last = last_slip_ ? last_slip_() : std::nullopt;
  if (!last) return first;
  if (master && m.get_int(DJM::JM_SWNO) != *last) {
    m.set(DJM::JM_SWNO, *last);
    keep(jm_->rewrite(m));
  }
  if (entry && e.get_int(SLS::LS_SWNO) != *last) {
    e.set(SLS::LS_SWNO, *last);
    keep(ls_.rewrite(e));
  }
  return first;
}

}  // namespace hrb::company
