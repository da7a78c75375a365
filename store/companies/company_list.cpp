#include "store/companies/company_list.h"

#include <utility>

#include "common/unreadable.h"
#include "runtime/files/file.h"
#include "runtime/files/file_system.h"
#include "runtime/text/text.h"
#include "store/companies/registration.h"

namespace hrb::company {

namespace {

namespace st = files::status;

// The status of a look at a name that is not "there" or "not there".
files::FileStatus status_of(files::FsResult r) {
  return r == files::FsResult::NoAccess ? st::kNoPermission : st::kIoError;
}

// The entries of the list made anew, in number order: each company whose master is there, and a
// free entry for each number below the highest without one.  False, `failure` set, when a master
// could not be looked at or read.
bool entries_from_masters(std::vector<SLS::Rec>& out, ListFailure& failure) {
  common::FileIds fresh;   // the data folder read again for every rebuild
  std::vector<SLS::Rec> found;
  for (int n = 1; n <= 9999; ++n) {
    const std::string path = fresh.path_for("DJM ", n);
    const files::FsResult there = files::file_exists(path);
    if (there == files::FsResult::NotFound || there == files::FsResult::NoName) continue;
    files::Got<SLS::Rec> e = there == files::FsResult::Ok ? entry_from_master(n, path)
                                                          : files::Got<SLS::Rec>(status_of(there), blank_entry(n));
    if (e.status() == st::kMissing) continue;   // gone since it was looked at
    if (!e) {
      failure = {"DJM ", path, e.status(), files::FailedCall::Kind::Read};
      return false;
    }
    found.push_back(*e);
  }
  out.clear();
  int next = 1;
  for (const SLS::Rec& e : found) {
    for (const int n = e.get_int(SLS::LS_FLNO); next < n; ++next) out.push_back(free_entry(next));
    out.push_back(e);
    ++next;
  }
  return true;
}

// `entries` written into the list open for update; "00" or the first write's failure.
files::FileStatus write_all(files::KeyedFile& ls, const std::vector<SLS::Rec>& entries) {
  for (const SLS::Rec& e : entries)
    if (const files::FileStatus w = ls.write(e); !w.ok()) return w;
  return st::kOk;
}

// The list made anew in place, in one unit: its write lock, the list emptied inside the batch
// (an open for output beside the open handle), the entries, the commit.  "00", or why it was not
// (the unit given up: the list as it was), `ls` open for update either way when it opened.
files::FileStatus made_in_place(files::KeyedFile& ls, const std::string& path, const std::vector<SLS::Rec>& entries) {
  if (const files::FileStatus u = files::begin_unit({&ls}); !u.ok()) return u;
  files::KeyedFile emptied(SLS::decl());
  files::FileStatus s = emptied.open(path, files::OpenMode::Output);
  if (s.ok()) s = write_all(ls, entries);
  if (s.ok()) s = files::commit_all();
  if (!s.ok()) files::abandon_unit({&ls});
  if (emptied.is_open()) files::ignore(emptied.close(), "its writes went with the unit's commit, or were given up");
  return s;
}

// The list made in its place (Store::replace): for a list not there, or one whose contents are at
// fault and cannot be emptied.  Left open for update.
files::FileStatus made_anew(files::KeyedFile& ls, const std::string& path, const std::vector<SLS::Rec>& entries) {
  files::FileStatus s = ls.open(path, files::OpenMode::Output);
  if (s.ok()) s = write_all(ls, entries);
  if (ls.is_open()) {
    const files::FileStatus c = ls.close();
    if (s.ok()) s = c;
  }
  if (s.ok()) s = ls.open(path, files::OpenMode::IO);
  return s;
}

}  // namespace

ListRebuild rebuild_list(common::FileIds& ids, files::KeyedFile& ls) {
  ListRebuild out;
  std::vector<SLS::Rec> entries;
  if (!entries_from_masters(entries, out.failure)) return out;
  const std::string path = ids.fget_prc("SLS ");
  files::FileStatus s = ls.open(path, files::OpenMode::IO);
  if (s.ok()) {
    s = made_in_place(ls, path, entries);
    // A list whose pages are damaged may not even be emptied: it is made in its place.
    if (common::contents_at_fault(s)) files::ignore(ls.close(), "the unit was given up: nothing to commit");
  }
  if (s == st::kMissing || common::contents_at_fault(s)) s = made_anew(ls, path, entries);
  if (!s.ok()) {
    if (ls.is_open()) files::ignore(ls.close(), "the unit was given up: nothing to commit");
    out.failure = {"SLS ", path, s, files::FailedCall::Kind::Write};
    return out;
  }
  for (const SLS::Rec& e : entries)
    if (e.get_int(SLS::LS_DELKB) != 1) ++out.companies;
  out.result = out.companies > 0 ? ListRebuild::Result::Done : ListRebuild::Result::NoCompanies;
  return out;
}

namespace {

// The check of a deletion under the company's lock (delete_company).
Deletion::Check still_the_company(common::FileIds& ids, files::KeyedFile& ls, int n, const SLS::Rec& chosen, Deletion& d) {
  const files::Got<SLS::Rec> now = ls.get(blank_entry(n));
  if (now.failed()) {
    d.path = ids.fget_prc("SLS ");
    d.status = now.status();
    return Deletion::Check::EntryUnread;
  }
  const auto same = [](std::string_view a, std::string_view b) { return text::rtrim(a) == text::rtrim(b); };
  if (!now || now->get_int(SLS::LS_FLNO) != n || now->get_int(SLS::LS_DELKB) == 1 ||
      now->get_int(SLS::LS_JCOD) != chosen.get_int(SLS::LS_JCOD) || !same(now->get(SLS::LS_NAME), chosen.get(SLS::LS_NAME)))
    return Deletion::Check::EntryChanged;
  const std::string path = ids.path_for("DJM ", n);
  files::KeyedFile jm(DJM::decl());
  files::FileStatus s = jm.open(path, files::OpenMode::Input);
  files::Got<DJM::Rec> m{s, DJM::Rec()};
  if (s.ok()) {
    DJM::Rec key;
    key.set(DJM::JM_KEY, 1);
    // Checked: a record stored under another key is the master at fault, not no master.
    m = files::get_checked(jm, key);
    files::ignore(jm.close(), "opened for input: nothing to commit");
  }
  if (m.failed() && s != st::kMissing && !common::contents_at_fault(m.status())) {
    d.path = path;
    d.status = m.status();
    return Deletion::Check::MasterUnread;
  }
  if (m && (m->get_int(DJM::JM_JCOD) != chosen.get_int(SLS::LS_JCOD) || !same(m->get(DJM::JM_NAME), chosen.get(SLS::LS_NAME)))) {
    d.master = *m;
    return Deletion::Check::OtherCompany;
  }
  return Deletion::Check::Whole;
}

}  // namespace

Deletion delete_company(common::FileIds& ids, files::KeyedFile& ls, int n, const SLS::Rec& chosen) {
  Deletion d;
  NewCompany nc(ids);
  d.result = nc.replace(n);
  if (d.result == NewCompany::Result::Ok) {
    // Every file of the company goes, its master last, so that a deletion cut short is still a
    // company with its master until the next start finishes it.
    for (std::size_t i = 1; i < kCompanyFileIds.size(); ++i) nc.drop(kCompanyFileIds[i]);
    nc.drop(kCompanyFileIds[0]);
    SLS::Rec gone = chosen;
    gone.set(SLS::LS_DELKB, 1);
    d.result = nc.commit(gone, false, [&] { return (d.check = still_the_company(ids, ls, n, chosen, d)) == Deletion::Check::Whole; });
  }
  if (d.result != NewCompany::Result::Ok && d.result != NewCompany::Result::Declined) {
    d.path = nc.path();
    d.status = nc.cause().status;
    d.kept = nc.kept();
  }
  return d;
}

}  // namespace hrb::company
