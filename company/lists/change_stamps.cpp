#include "company/lists/change_stamps.h"

#include <algorithm>
#include <cstring>

namespace hrb::company {

namespace {

// A record's save mark set to 0 and, when given, its last slip number to `last_slip`; true when
// either changed.
template <class Rec>
bool stamp(Rec& r, const files::Zoned& mark, const files::Zoned& number, std::optional<std::int64_t> last_slip) {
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

bool stamp_change(DJM::Rec& jm, std::optional<std::int64_t> last_slip) {
  return stamp(jm, DJM::JM_HZKB, DJM::JM_SWNO, last_slip);
}

bool stamp_change(SLS::Rec& entry, std::optional<std::int64_t> last_slip) {
  return stamp(entry, SLS::LS_HZKB, SLS::LS_SWNO, last_slip);
}

ChangeStamps::~ChangeStamps() { close(); }

void ChangeStamps::open(common::FileIds& ids) {
  close();
  files::ignore(jm_.open(ids.fget_prc("DJM "), files::OpenMode::IO), "a master that does not open has nothing to stamp");
  company_ = common::current_company_number();
  if (!company_.empty())
    files::ignore(ls_.open(ids.fget_prc("SLS "), files::OpenMode::IO), "a list that does not open leaves the master alone");
}

void ChangeStamps::close() {
  for (files::KeyedFile* f : {&jm_, &ls_})
    if (f->is_open()) files::ignore(f->close(), "the stamps go with the writer's commits, whose outcome it tells");
}

files::FileStatus ChangeStamps::changed(std::optional<std::int64_t> last_slip) { return stamp(What::Change, last_slip); }

files::FileStatus ChangeStamps::number(std::int64_t last_slip) { return stamp(What::Number, last_slip); }

files::FileStatus ChangeStamps::stamp(What what, std::optional<std::int64_t> last_slip) {
  files::FileStatus first;
  auto keep = [&first](files::FileStatus st) {
    if (first.ok() && !st.ok() && st != files::status::kNotFound) first = st;
    return st.ok();
  };
  DJM::Rec m;
  m.set(DJM::JM_KEY, 1);
  const bool master = jm_.is_open() && keep(jm_.read(m));
  SLS::Rec e;
  e.initialize();
  // The number exactly as the control file holds it: the entry's key bytes.
  std::memcpy(e.data() + SLS::LS_FLNO.off, company_.data(), std::min<std::size_t>(company_.size(), SLS::LS_FLNO.len()));
  const bool entry = ls_.is_open() && !company_.empty() && keep(ls_.read(e));
  if (what == What::Change) {
    const bool reads_saved = (master && m.get_int(DJM::JM_HZKB) != 0) || (entry && e.get_int(SLS::LS_HZKB) != 0);
    if (!reads_saved) return first;
    if (master && stamp_change(m, last_slip)) keep(jm_.rewrite(m));
    if (entry && stamp_change(e, last_slip)) keep(ls_.rewrite(e));
    return first;
  }
  if (master && m.get_int(DJM::JM_SWNO) != *last_slip) {
    m.set(DJM::JM_SWNO, *last_slip);
    keep(jm_.rewrite(m));
  }
  if (entry && e.get_int(SLS::LS_SWNO) != *last_slip) {
    e.set(SLS::LS_SWNO, *last_slip);
    keep(ls_.rewrite(e));
  }
  return first;
}

}  // namespace hrb::company
