#include "store/companies/company_list.h"

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <system_error>
#include <utility>

#include "common/in_use.h"
#include "common/unreadable.h"
#include "runtime/files/file.h"
#include "runtime/files/file_system.h"
#include "runtime/files/kill_point.h"
#include "runtime/files/path_map.h"
#include "runtime/text/text.h"
#include "store/companies/commit_marker.h"
#include "store/companies/registration.h"

namespace hrb::company {

namespace {

namespace st = files::status;
namespace fs = std::filesystem;

// The status of a look at a name that is not "there" or "not there".
files::FileStatus status_of(files::FsResult r) {
  return r == files::FsResult::NoAccess ? st::kNoPermission : st::kIoError;
}

// What a company master showed when it was looked at: which file of the system and its state
// (its size and its last change), so that a master put in place, removed or written since is not
// taken for the same.
struct Seen {
  dev_t dev = 0;
  ino_t ino = 0;
  off_t size = 0;
  std::int64_t changed = 0;
  bool operator==(const Seen&) const = default;
};

// The company masters of the data folder (D<nnnn>JM.DAT, in either case) by their numbers, as
// they show now, the folder read in one pass (files_in_folder; its name read again for every
// rebuild), and, when asked, the numbers whose other files stand without a master.  False,
// `failure` set, when the folder cannot be read.
bool masters_there(std::map<int, Seen>& out, ListFailure& failure, std::vector<Masterless>* masterless = nullptr) {
  common::FileIds fresh;
  out.clear();
  const std::string first(text::rtrim(fresh.path_for("DJM ", 1)));
  const std::string name = common::data_file_name("DJM ", 1);
  const std::string folder = first.size() > name.size() ? first.substr(0, first.size() - name.size() - 1) : std::string();
  const files::MappedName m = files::map_name(first);
  FilesInFolder listed = files_in_folder(m.status.ok() ? m.path.parent_path() : fs::path());
  if (!listed.error) {
    for (const auto& [n, files] : listed.companies) {
      if (!files.master) {
        if (masterless && !files.data.empty()) masterless->push_back({n, static_cast<int>(files.data.size())});
        continue;
      }
      Seen& s = out[n];
      struct stat st {};
      if (::stat(files.master->c_str(), &st) != 0) continue;   // told by the master's own look
      s = {st.st_dev, st.st_ino, st.st_size, static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
    }
    return true;
  }
  failure = {"", folder.empty() ? first : folder, files::status_of_errno(listed.error.value()), files::FailedCall::Kind::Read};
  return false;
}

// The entries of the list made anew, in number order: each company whose master is there, and a
// free entry for each number below the highest without one; `masters` what the folder showed of
// the masters before they were read, `masterless` the numbers whose files stand without one.
// False, `failure` set, when the folder or a master could not be looked at or read.
bool entries_from_masters(std::vector<SLS::Rec>& out, std::map<int, Seen>& masters, ListFailure& failure,
                          std::vector<Masterless>& masterless) {
  common::FileIds fresh;   // the data folder read again for every rebuild
  masterless.clear();
  if (!masters_there(masters, failure, &masterless)) return false;
  std::vector<SLS::Rec> found;
  for (const auto& [n, shown] : masters) {
    const std::string path = fresh.path_for("DJM ", n);
    const files::FsResult there = files::file_exists(path);
    if (there == files::FsResult::NotFound || there == files::FsResult::NoName) continue;   // gone since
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

// The list, held (hold_list), made anew in place in its unit: emptied inside the batch (an open
// for output beside the open handle), the entries, the commit.  "00", or why it was not (the unit
// given up: the list as it was), `ls` open for update either way.
files::FileStatus made_in_place(files::KeyedFile& ls, const std::string& path, const std::vector<SLS::Rec>& entries) {
  files::KeyedFile emptied(SLS::decl());
  files::FileStatus s = emptied.open(path, files::OpenMode::Output);
  if (s.ok()) s = write_all(ls, entries);
  if (s.ok()) s = files::commit_all();
  if (!s.ok()) files::abandon_unit({&ls});
  if (emptied.is_open()) files::ignore(emptied.close(), "its writes went with the unit's commit, or were given up");
  return s;
}

// The list made in its place (Store::replace): for a list whose contents are at fault and cannot
// be opened for update, which no writer of the list can write either.  Left open for update.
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

// How often the masters are read again when other programs' commits change them while the list is
// made: each time the list is let go, the commit that waited for it made, and the masters read
// as they are after it.
constexpr int kReadings = 10;

}  // namespace

ListRebuild rebuild_list(common::FileIds& ids, files::KeyedFile& ls) {
  ListRebuild out;
  const std::string path = ids.fget_prc("SLS ");
  std::vector<SLS::Rec> entries;
  files::FileStatus s = st::kOk;
  for (int reading = 1;; ++reading) {
    // The masters are read before the list is held: the open of a master waits for another
    // program's commit of that company, which may itself be waiting for the list.  Then, the list
    // held as every writer of it holds it, the masters are looked at again: no commit puts a
    // company in place, deletes one or changes its master without the list held, so that masters
    // that show as they were read are the data folder's companies for as long as the list is held.
    std::map<int, Seen> read, now;
    if (!entries_from_masters(entries, read, out.failure, out.masterless)) return out;
    files::kill_point(files::Kill::ListRebuild, "read");
    s = hold_list(ids, ls);
    if (!s.ok()) break;
    if (!masters_there(now, out.failure)) {
      files::abandon_unit({&ls});
      files::ignore(ls.close(), "nothing was written");
      return out;
    }
    if (now == read) {
      files::kill_point(files::Kill::ListRebuild, "held");
      s = made_in_place(ls, path, entries);
      break;
    }
    files::abandon_unit({&ls});
    files::ignore(ls.close(), "nothing was written: the masters are read again");
    if (reading == kReadings) {
      // Other programs' commits kept changing the companies: told as the list in use, the list as
      // it was, to be made again once they are done.
      s = st::kLocked;
      break;
    }
  }
  // A list whose pages are damaged may not even be opened or emptied: it is made in its place.
  if (common::contents_at_fault(s)) {
    if (ls.is_open()) files::ignore(ls.close(), "the unit was given up: nothing to commit");
    s = made_anew(ls, path, entries);
  }
  if (!s.ok()) {
    if (ls.is_open()) files::ignore(ls.close(), "the unit was given up: nothing to commit");
    out.failure = {"SLS ", path, s, files::FailedCall::Kind::Write};
    return out;
  }
  for (const SLS::Rec& e : entries)
    if (e.get_int(SLS::LS_DELKB) != 1) out.listed.push_back(e);
  out.result = !out.listed.empty() ? ListRebuild::Result::Done : ListRebuild::Result::NoCompanies;
  return out;
}

Unlisted unlisted_companies(common::FileIds& ids, files::KeyedFile& ls) {
  Unlisted out;
  std::map<int, Seen> masters;
  if (!masters_there(masters, out.failure)) return out;
  for (const auto& [n, shown] : masters) {
    const std::string master = ids.path_for("DJM ", n);
    const files::FsResult there = files::file_exists(master);
    if (there == files::FsResult::NotFound || there == files::FsResult::NoName) continue;
    const files::Got<SLS::Rec> entry = ls.get(blank_entry(n));
    if (entry.failed()) {
      out.failure = {"SLS ", ids.fget_prc("SLS "), entry.status(), files::FailedCall::Kind::Read};
      return out;
    }
    // An entry under the number whose bytes name another number lists another company, not this one.
    if (entry && entry->get_int(SLS::LS_DELKB) != 1 && entry->get_int(SLS::LS_FLNO) == n) continue;
    // A company whose deletion is in is no company the list lost.
    if (deletion_pending(ids, n)) continue;
    const files::Got<SLS::Rec> e = there == files::FsResult::Ok ? entry_from_master(n, master)
                                                                : files::Got<SLS::Rec>(status_of(there), blank_entry(n));
    if (e.status() == st::kMissing) continue;
    if (!e) {
      out.failure = {"DJM ", master, e.status(), files::FailedCall::Kind::Read};
      return out;
    }
    out.companies.push_back(*e);
  }
  out.read = true;
  return out;
}

namespace {

// The check of a deletion under the company's lock (delete_company).
Deletion::Check still_the_company(common::FileIds& ids, files::KeyedFile& ls, int n, const SLS::Rec& chosen, Deletion& d) {
  const files::Got<SLS::Rec> now = ls.get(blank_entry(n));
  if (now.failed()) {
    d.failure = {"SLS ", ids.fget_prc("SLS "), now.status(), files::FailedCall::Kind::Read};
    return Deletion::Check::EntryUnread;
  }
  const auto same = [](std::string_view a, std::string_view b) { return text::rtrim(a) == text::rtrim(b); };
  if (!now || now->get_int(SLS::LS_FLNO) != n || now->get_int(SLS::LS_DELKB) == 1 ||
      now->get_int(SLS::LS_JCOD) != chosen.get_int(SLS::LS_JCOD) || !same(now->get(SLS::LS_NAME), chosen.get(SLS::LS_NAME)))
    return Deletion::Check::EntryChanged;
  // The whole list judged as the screens judge it before the choice: another entry that names
  // the company too leaves in doubt which of them is its own.
  const files::Got<std::vector<EntryAtFault>> faults = damaged_entries(ls);
  if (faults.failed()) {
    d.failure = {"SLS ", ids.fget_prc("SLS "), faults.status(), files::FailedCall::Kind::Read};
    return Deletion::Check::EntryUnread;
  }
  if (in_doubt(*faults, n)) {
    d.at_fault = *faults;
    return Deletion::Check::EntryAtFault;
  }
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
    d.failure = {"DJM ", path, m.status(), files::FailedCall::Kind::Read};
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
    const std::string fid = common::data_file_id(nc.path());
    // The call the deletion failed on, as the file layer noted it (a removal of a company's file
    // or of the commit's marker, the list's write), or where it noted none (a file this program
    // has open, another program's lock) the commit's step it failed at (Cause::step).  A refusal
    // before anything was deleted tells an open or a lock as the step's write.
    using Kind = files::FailedCall::Kind;
    Kind step = nc.cause().step;
    if (const Kind noted = files::failed_call_of(nc.cause().status).kind;
        noted != Kind::None && (d.result == NewCompany::Result::DoneRestAtStart || (noted != Kind::Open && noted != Kind::Lock)))
      step = noted;
    d.failure = {fid, nc.path(), nc.cause().status, step};
    d.kept = nc.kept();
  }
  return d;
}

}  // namespace hrb::company
