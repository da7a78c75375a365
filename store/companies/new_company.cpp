#include "store/companies/new_company.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>
#include <stdexcept>
#include <system_error>
#include <thread>

#include "common/company_files.h"
#include "common/control_record.h"
#include "common/records/cmk.h"
#include "runtime/files/file.h"
#include "runtime/files/file_system.h"
#include "runtime/files/flat_file.h"
#include "runtime/files/group_lock.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/kill_point.h"
#include "runtime/files/leftover_journals.h"
#include "runtime/files/path_map.h"
#include "runtime/files/whole_file.h"
#include "runtime/text/text.h"
#include "store/companies/commit_marker.h"
#include "store/companies/registration.h"

namespace hrb::company {

namespace fs = std::filesystem;
namespace st = files::status;

namespace {

std::string with_extension(std::string path, std::string_view ext) {
  if (path.size() >= 4 && path.compare(path.size() - 4, 4, kFinalExtension) == 0) path.replace(path.size() - 4, 4, ext);
  else path.clear();
  return path;
}

fs::path host(const std::string& name) {
  const files::MappedName m = files::map_name(name);
  return m.status.ok() ? m.path : fs::path();
}

}  // namespace

fs::path company_folder(common::FileIds& ids, int n) { return host(ids.path_for("DJM ", n)).parent_path(); }

std::string company_lock_file(common::FileIds& ids, int n) {
  // The master's folder as its name gives it: the name's own part is the file name, whole.
  const std::string master = ids.path_for("DJM ", n), name = common::data_file_name("DJM ", n);
  if (master.size() < name.size()) return {};
  return master.substr(0, master.size() - name.size()) + "WINNR.LCK";
}

namespace {

// Removes a file and a rollback journal a killed program may have left beside it (which SQLite
// would otherwise play into a new file of the same name).  "00", or why either stays (the status
// of the removal that failed, files::delete_if_there; "93" for a file this program has open).
files::FileStatus remove_file(const std::string& name) {
  const fs::path p = host(name);
  if (p.empty()) return st::kOk;
  // Through the file layer, which refuses a file this program has open and keeps a removal that
  // fails as the call it was (files::failed_call_of), the journal's as its file's.
  if (const files::FileStatus gone = files::delete_if_there(name); !gone.ok()) return gone;
  return files::delete_if_there(name + "-journal");
}

files::FileStatus move_file(const std::string& from, const std::string& to) {
  const fs::path a = host(from), b = host(to);
  std::error_code ec;
  if (a.empty() || b.empty()) return st::kBadName;
  if (!fs::exists(a, ec)) return st::kOk;   // a file the company does not have
  fs::rename(a, b, ec);
  return ec ? files::status_of_errno(ec.value()) : st::kOk;
}

// A file, or a folder's entries, on the disk: "00", or the system's error as a status.
files::FileStatus synced(const fs::path& p, bool folder) {
  return files::sync_path(p, folder) ? st::kOk : files::status_of_errno(errno);
}

// The hot journals a program killed in a commit left beside company n's files, that no start has
// rolled back (another program was at work), rolled back: a commit that put another file in the
// place of such a file would have the journal played over it at its next open, and one that moved
// or copied it would carry the pages of a commit that did not happen.  The journal of another
// program's commit under way (its entry) is waited for, as an entry waits for another's, as long
// as the layer's busy wait lasts.  False when one is left (another program holds its file), its
// name in `name`.
bool rolled_back(common::FileIds& ids, int n, std::string* name) {
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::milliseconds(files::busy_wait());
  for (std::string_view fid : kCompanyFileIds) {
    const std::string final = ids.path_for(fid, n);
    const fs::path p = host(final);
    while (!p.empty() && !files::roll_back_journal(p)) {
      if (std::chrono::steady_clock::now() >= give_up) {
        if (name) *name = final;
        return false;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  return true;
}

// The marker beside the company's master, as the screens name files.
std::string marker_of(common::FileIds& ids, int n) {
  const std::string master = ids.path_for("DJM ", n), name = common::data_file_name("DJM ", n);
  if (master.size() < name.size()) return {};
  return master.substr(0, master.size() - name.size()) + marker_name(n);
}

// A step of a commit, where a crash test ends the program (HRB_KILL_AT=company.commit#k).
void step() { files::kill_point(files::Kill::CompanyCommit); }

// The marker, written whole and on the disk, with the folder's entry of it, before the first
// rename: a crash after that point is finished from it.
files::FileStatus write_marker(const std::string& marker, const std::vector<std::string>& records) {
  files::SequentialFile m(kMarkerLen);
  files::FileStatus s = m.open(marker, files::OpenMode::Output);
  for (const std::string& r : records)
    if (s.ok()) s = m.write(r.data());
  const files::FileStatus c = m.close();
  if (!s.ok()) return s;
  if (!c.ok()) return c;
  const fs::path p = host(marker);
  if (const files::FileStatus f = synced(p, false); !f.ok()) return f;
  return synced(p.parent_path(), true);
}

bool exists(const std::string& name) {
  const fs::path p = host(name);
  std::error_code ec;
  return !p.empty() && fs::exists(p, ec);
}

// Every file of company n put in place from its work file, the master last, then the folder
// synced: the files of `drops` (which the company no longer has) removed just before the master;
// with a `copy` number (a year commit keeping the closing year), each file as it stood moved to
// the copy's number first.  Each move is made once, so a commit cut short anywhere is finished by
// running this again.  "00", or the status of the step that failed (`failed` its file, `kind` its
// kind: a removal, a move's write, the folder's sync).
files::FileStatus move_all(common::FileIds& ids, int n, const std::vector<std::string>& drops, int copy, std::string* failed,
                           files::FailedCall::Kind* kind = nullptr) {
  using Kind = files::FailedCall::Kind;
  const auto at = [&](const std::string& file, Kind k) {
    if (failed) *failed = file;
    if (kind) *kind = k;
  };
  for (int pass = 0; pass < 2; ++pass)
    for (std::string_view fid : kCompanyFileIds) {
      if ((fid == "DJM ") != (pass == 1)) continue;
      if (fid == "DJM ")
        for (const std::string& d : drops) {
          const std::string gone = ids.path_for(d, n);
          step();
          if (const files::FileStatus r = remove_file(gone); !r.ok()) {
            at(gone, Kind::Remove);
            return r;
          }
        }
      const std::string final = ids.path_for(fid, n), work = with_extension(final, kWorkExtension);
      if (!exists(work)) continue;
      if (copy != 0 && exists(final)) {
        const std::string target = ids.path_for(fid, copy);
        if (!exists(target)) {
          step();
          if (const files::FileStatus r = move_file(final, target); !r.ok()) {
            at(target, Kind::Write);
            return r;
          }
        }
      }
      // A journal the work file's last commit left (its deletion failed after the commit had
      // happened) goes before the work file's name does: put in place, nothing would ever open
      // the work name again to clear it.  One that holds a commit that did not happen is rolled
      // back, as the work file's next open would.
      if (exists(work + "-journal")) (void)files::roll_back_journal(host(work));
      step();
      if (const files::FileStatus r = move_file(work, final); !r.ok()) {
        at(final, Kind::Write);
        return r;
      }
    }
  step();
  const files::FileStatus r = synced(company_folder(ids, n), true);
  if (!r.ok()) at(ids.path_for("DJM ", n), Kind::Sync);
  return r;
}

}  // namespace

// Its entries are read and written under the one lock: a read first would have SQLite refuse the
// write at once, without waiting, whenever another program holds the list.
files::FileStatus hold_list(common::FileIds& ids, files::KeyedFile& ls) {
  const std::string path = ids.fget_prc("SLS ");
  files::FileStatus s = ls.open_or_make(path, files::OpenMode::IO);
  if (s.ok()) s = files::begin_unit({&ls});
  if (!s.ok() && ls.is_open()) files::ignore(ls.close(), "nothing was written");
  return s;
}

namespace {

// Entry `entry` written into the list `ls` (hold_list), over the one of its number or anew.
files::FileStatus put_entry(files::KeyedFile& ls, const SLS::Rec& entry, bool* was_there, SLS::Rec* before) {
  files::Got<SLS::Rec> old = ls.get(entry);
  if (old.failed()) return old.status();
  const bool there = old.read();
  if (was_there) *was_there = there;
  if (before) *before = there ? *old : entry;
  return there ? ls.rewrite(entry) : ls.write(entry);
}

files::FileStatus write_entry(common::FileIds& ids, const SLS::Rec& entry, bool* was_there, SLS::Rec* before) {
  files::KeyedFile ls(SLS::decl());
  if (const files::FileStatus s = hold_list(ids, ls); !s.ok()) return s;
  const files::FileStatus s = put_entry(ls, entry, was_there, before);
  const files::FileStatus c = ls.close();
  return s.ok() ? c : s;
}

// The result of a list that could not be read or written: another program holds it (ListInUse),
// or it cannot be used.
NewCompany::Result list_failure(files::FileStatus s) {
  return s == st::kLocked ? NewCompany::Result::ListInUse : NewCompany::Result::ListUnusable;
}

// Company n made current in control record 1 (in the control file's turn).  "00", or the status of
// the call that failed, `step` its kind (the turn's lock, the open, the read of record 1, the
// rewrite or the close).
files::FileStatus set_current(common::FileIds& ids, int n, files::FailedCall::Kind* step = nullptr) {
  const common::ControlRecordChange c = common::rewrite_control_record(ids, [n](CMK::Rec& r) { r.set(CMK::CMK_FILE_NO, n); });
  // Made current by this program: its screens and runs go on with it (common/file_ids.h).
  if (c.rewritten) common::made_current(n);
  if (step && !c.status.ok()) *step = c.step;
  return c.status;
}

// The marker removed, and its removal on the disk: the last step of a commit.  "00", or why the
// marker stays.
files::FileStatus remove_marker(common::FileIds& ids, int n) {
  step();
  if (const files::FileStatus r = remove_file(marker_of(ids, n)); !r.ok()) return r;
  (void)files::sync_path(company_folder(ids, n), true);
  step();
  return st::kOk;
}

// The rest of company n's commit from its marker `m` on, the company's lock held: the files not
// moved yet put in place, the list's entries written (a year's copy first), the company made
// current when the marker says so (a control file that cannot be written counts only when
// `current_counts`: a company listed is chosen by hand), the marker removed last.  Each step is
// made once, so this finishes a commit cut short wherever it was cut.  "00", or the status of the
// step that failed, `failed` its file (as the screens name files).
files::FileStatus finish_from(common::FileIds& ids, int n, const Marker& m, bool current_counts, std::string* failed) {
  const bool year = m.mode == kYearMode;
  const int c = year && m.copy ? static_cast<int>(m.copy->get_int(SLS::LS_FLNO)) : 0;
  if (const files::FileStatus r = move_all(ids, n, year ? std::vector<std::string>{} : m.drops, c, failed); !r.ok()) return r;
  auto entry = [&](const SLS::Rec& e) {
    step();
    const files::FileStatus r = write_entry(ids, e, nullptr, nullptr);
    if (!r.ok() && failed) *failed = ids.path("SLS ");
    return r;
  };
  if (year && m.copy)
    if (const files::FileStatus r = entry(*m.copy); !r.ok()) return r;
  if (const files::FileStatus r = entry(m.entry); !r.ok()) return r;
  if (!year) {
    step();
    if (m.mode == kMakesCurrent) {
      const files::FileStatus r = set_current(ids, n);
      if (!r.ok() && current_counts) {
        if (failed) *failed = ids.path("SCMK");
        return r;
      }
    }
  }
  const files::FileStatus r = remove_marker(ids, n);
  if (!r.ok() && failed) *failed = marker_of(ids, n);
  return r;
}

enum class Settled { Done, Kept, Broken, Nothing };

// The commit company n's marker records finished, with the company's lock held (taken here,
// `wait`ing for another program's commit or not).  Kept: it could not be finished now (another
// program holds the company, a rename failed); Broken: a marker not written whole (its commit had
// not begun moving: removed).
Settled settle_company(common::FileIds& ids, int n, bool wait) {
  files::GroupCommit lock(company_folder(ids, n), n);
  if (!(wait ? lock.take() : lock.try_take()).ok()) return Settled::Kept;
  const std::string marker = marker_of(ids, n);
  if (!exists(marker)) return Settled::Nothing;   // finished meanwhile by another program
  const std::optional<Marker> m = read_marker(host(marker));
  if (!m) {
    files::ignore(remove_file(marker), "a marker not written whole holds no commit: the next start removes it again");
    return Settled::Broken;
  }
  // Finished once that journal is rolled back.
  if (!kept_journals(ids, n).empty() || !rolled_back(ids, n, nullptr)) return Settled::Kept;
  return finish_from(ids, n, *m, false, nullptr).ok() ? Settled::Done : Settled::Kept;
}

}  // namespace

// Each file a journal the start kept holds back: a commit must not put another file in its place,
// nor copy it, since the journal would be played over the new file at its next open and the
// commit it holds back would be left half done.  Such a journal goes only by its rollback, once
// the user has mended what holds it back and started again.  Files whose journals are held back
// by one super-journal that cannot be read are told once, as the start tells them.
std::vector<files::KeptJournal> kept_journals(common::FileIds& ids, int n, std::string* first) {
  std::vector<std::string> names;
  std::vector<fs::path> paths;
  for (std::string_view fid : kCompanyFileIds) {
    std::string final = ids.path_for(fid, n);
    fs::path p = host(final);
    if (p.empty()) continue;
    names.push_back(std::move(final));
    paths.push_back(std::move(p));
  }
  std::size_t at = 0;
  std::vector<files::KeptJournal> kept = files::kept_journals(paths, &at);
  if (!kept.empty() && first) *first = names[at];
  return kept;
}

NewCompany::Result files_as_committed(common::FileIds& ids, int n, std::string& path, std::vector<files::KeptJournal>& kept) {
  kept = kept_journals(ids, n, &path);
  if (!kept.empty()) return NewCompany::Result::JournalKept;
  if (!rolled_back(ids, n, &path)) return NewCompany::Result::InUse;
  return NewCompany::Result::Ok;
}

CommitLocks::CommitLocks(common::FileIds& ids, int n) : ids_(ids), n_(n), company_(company_folder(ids, n), n) {}

CommitLocks::Result CommitLocks::company(std::string& path, std::vector<files::KeptJournal>& kept) {
  if (const files::FileStatus s = company_.take(); !s.ok()) {
    status_ = s;
    if (s != st::kLocked) {
      path = company_lock_file(ids_, n_);
      return Result::LockFailed;
    }
    path = ids_.path_for("DJM ", n_);
    return Result::InUse;
  }
  return files_as_committed(ids_, n_, path, kept);
}

CommitLocks::Result CommitLocks::list(files::KeyedFile& ls, std::string& path) {
  files::FileStatus s = st::kOk;
  if (ls.is_open()) {
    s = files::begin_unit({&ls});
  } else {
    s = hold_list(ids_, ls);
  }
  if (s.ok()) return Result::Ok;
  path = ids_.path("SLS ");
  status_ = s;
  return list_failure(s);
}

CommitLocks::Result CommitLocks::take(files::KeyedFile& ls, std::string& path, std::vector<files::KeptJournal>& kept) {
  if (const Result r = company(path, kept); r != Result::Ok) return r;
  return list(ls, path);
}

namespace {

// The bytes of the open file `in` from its start into `out`: 0, or the errno of the read
// (`reading` set) or the write that failed.
int copy_bytes(int in, int out, bool& reading) {
  std::vector<char> buf(std::size_t{1} << 20);
  for (off_t at = 0;;) {
    const ssize_t n = ::pread(in, buf.data(), buf.size(), at);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return reading = true, errno;
    if (n == 0) return 0;
    for (ssize_t done = 0; done < n;) {
      const ssize_t k = ::write(out, buf.data() + done, static_cast<std::size_t>(n - done));
      if (k < 0 && errno == EINTR) continue;
      if (k < 0) return reading = false, errno;
      done += k;
    }
    at += n;
  }
}

}  // namespace

void CompanyHold::release() {
  locks.release();
  for (int fd : sources) ::close(fd);
  sources.clear();
}

NewCompany::Result copy_company_files(common::FileIds& ids, int n, const std::vector<std::string_view>& fids,
                                      const std::function<std::string(std::string_view fid)>& to, std::string& path,
                                      CompanyHold* keep, Cause* cause) {
  // Only another program's hold is the company in use; a lock the system fails stops the copy
  // as the read it is for (`path` the file, `cause` the system's error).
  auto lock_failed = [&](files::FileStatus s, std::string file) {
    path = std::move(file);
    if (s == st::kLocked) return NewCompany::Result::InUse;
    if (cause) *cause = {s, true};
    return NewCompany::Result::MoveFailed;
  };
  // The company held shared: no commit of renamed files replaces one of them meanwhile.
  files::GroupHold group;
  if (const files::FileStatus s = group.take(host(ids.path_for("DJM ", n))); !s.ok()) return lock_failed(s, ids.path_for("DJM ", n));
  std::vector<fs::path> keyed;
  for (const common::CompanyFile& c : common::kCompanyFiles)
    if (c.organisation == common::FileOrganisation::Keyed && (keep || std::find(fids.begin(), fids.end(), c.fid) != fids.end()))
      keyed.push_back(host(ids.path_for(c.fid, n)));
  // The sources stay open until the hold has ended: closing a descriptor of a file lets go every
  // lock the process holds on it, SQLite's among them, and another program's entry could then
  // commit between two of the copies.
  CompanyHold own;
  CompanyHold& held = keep ? *keep : own;
  held.release();
  fs::path refused;
  if (const files::FileStatus s = held.locks.take(keyed, &refused); !s.ok()) {
    // Named as the screens name files.
    std::string name = refused.string();
    for (const common::CompanyFile& c : common::kCompanyFiles)
      if (!refused.empty() && host(ids.path_for(c.fid, n)) == refused) name = ids.path_for(c.fid, n);
    return lock_failed(s, name);
  }
  // Without `keep`, or after a failure, the hold ends here.
  struct Closing {
    CompanyHold& held;
    bool keeps;
    ~Closing() {
      if (!keeps) held.release();
    }
  } closing{held, false};
  std::vector<int>& sources = held.sources;
  for (std::string_view fid : fids) {
    const fs::path from = host(ids.path_for(fid, n));
    const std::string target = to(fid);
    const fs::path into = host(target);
    if (from.empty()) continue;
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0 && errno == ENOENT) continue;   // a file the company does not have
    // What stopped the copy: the source not opened or read (`path` the source), the copy not
    // made or written (`path` the copy), the system's error as a status.
    auto failed = [&](int err, bool source) {
      path = source ? ids.path_for(fid, n) : target;
      if (cause) *cause = {into.empty() ? st::kBadName : files::status_of_errno(err), source};
      return NewCompany::Result::MoveFailed;
    };
    if (in < 0) return failed(errno, true);
    sources.push_back(in);
    const int out = into.empty() ? -1 : ::open(into.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (out < 0) return failed(into.empty() ? 0 : errno, false);
    bool reading = false;
    const int copy_error = copy_bytes(in, out, reading);
    if (::close(out) != 0 && copy_error == 0) return failed(errno, false);
    if (copy_error != 0) return failed(copy_error, reading);
  }
  closing.keeps = keep != nullptr;
  return NewCompany::Result::Ok;
}

NewCompany::NewCompany(common::FileIds& ids) : ids_(ids) {}

NewCompany::~NewCompany() {
  if (number_ != 0 && !committed_) take_back();
}

namespace {

// The numbers a new company may take, in the order they are taken: the free entries of the list
// (deleted mark 1, by its key 7), then the numbers above the highest up to 9999.  `out` empty with
// "00": none is left.
files::FileStatus candidates(common::FileIds& ids, std::vector<int>& out) {
  out.clear();
  files::KeyedFile ls(SLS::decl());
  files::FileStatus s = ls.open(ids.fget_prc("SLS "), files::OpenMode::Input);
  if (s == st::kMissing) {
    for (int n = 1; n <= 9999; ++n) out.push_back(n);
    return st::kOk;
  }
  if (!s.ok()) return s;
  SLS::Rec slot = blank_entry(0);
  slot.set(SLS::LS_DELKB, 1);
  s = ls.start(slot, files::Rel::GE, 7);
  while (s.ok()) {
    files::Got<SLS::Rec> got = ls.next<SLS::Rec>();
    s = got.status();
    if (!got || got->get_int(SLS::LS_DELKB) != 1) break;
    out.push_back(static_cast<int>(got->get_int(SLS::LS_FLNO)));
  }
  int highest = 0;
  if (s.ok() || s == st::kNotFound || s == st::kAtEnd) {
    s = ls.start(blank_entry(9999), files::Rel::LE, 0, true);
    if (s.ok()) {
      files::Got<SLS::Rec> last = ls.next<SLS::Rec>();
      s = last.status();
      if (last) highest = static_cast<int>(last->get_int(SLS::LS_FLNO));
    }
  }
  files::ignore(ls.close(), "opened for input");
  // A list that fails part way is told, never taken for one without entries: number 1 would be
  // a company's that is there.
  if (!s.ok() && s != st::kNotFound && s != st::kAtEnd) return s;
  for (int n = std::max(highest, 0) + 1; n <= 9999; ++n) out.push_back(n);
  return st::kOk;
}

// The list's entry under number n now; none when the list is not there or holds no such entry.
files::Got<SLS::Rec> entry_now(common::FileIds& ids, int n) {
  files::KeyedFile ls(SLS::decl());
  const files::FileStatus s = ls.open(ids.fget_prc("SLS "), files::OpenMode::Input);
  if (!s.ok()) return files::Got<SLS::Rec>(s == st::kMissing ? st::kNotFound : s, blank_entry(n));
  files::Got<SLS::Rec> e = ls.get(blank_entry(n));
  files::ignore(ls.close(), "opened for input");
  return e;
}

// Whether number n is free in the list now: no entry, or a free one.  "00" with `free` told.
files::FileStatus free_now(common::FileIds& ids, int n, bool& free) {
  const files::Got<SLS::Rec> e = entry_now(ids, n);
  if (e.none()) {
    free = true;
    return st::kOk;
  }
  if (e) free = e->get_int(SLS::LS_DELKB) == 1;
  return e.status();
}

}  // namespace

NewCompany::Result NewCompany::choose() {
  number_ = 0;
  committed_ = false;
  replacing_ = false;
  reserved_.reset();
  const std::string list = ids_.path("SLS ");
  std::vector<int> numbers;
  if (const files::FileStatus s = candidates(ids_, numbers); !s.ok()) {
    path_ = list;
    cause_ = {s, true};
    return list_failure(s);
  }
  // Each number is held for this company from here to its commit or its taking back (the
  // company's lock, which another program choosing a number at the same moment cannot take), and
  // taken only when the list, read again with the lock held, still has it free: two programs
  // never make their companies under one number, removing each other's files.
  int n = 0;
  // A number is free only where no file of a company stands, whatever the list says (a list that
  // lost an entry, one made at a start with its first entry free): a new company never takes a
  // company's files for what earlier data left.  The current company's number is never free
  // either: its files are the company at work, which this program may hold itself, so that its
  // lock would be no guard.
  const int current = ids_.company_file_no();
  for (const int candidate : numbers) {
    if (candidate == current || files_stand(ids_, candidate)) continue;
    reserved_.emplace(company_folder(ids_, candidate), candidate);
    bool free = false;
    const files::FileStatus held = reserved_->try_take();
    if (held.ok()) {
      if (const files::FileStatus s = free_now(ids_, candidate, free); !s.ok()) {
        reserved_.reset();
        path_ = list;
        cause_ = {s, true};
        return list_failure(s);
      }
    } else if (held != st::kLocked) {
      // Only another program's hold means the number is being taken; a lock the system fails says
      // nothing of the number, and the next one's lock would lie on the same file.
      reserved_.reset();
      path_ = company_lock_file(ids_, candidate);
      cause_ = {held};
      return Result::LockFailed;
    }
    if (free) {
      n = candidate;
      break;
    }
    reserved_.reset();
  }
  if (n == 0) return Result::Full;
  // What a killed run left under the number, with no file of a company there: its work files,
  // and rollback journals whose files are gone, which SQLite would play into the new files.
  for (std::string_view fid : kCompanyFileIds) {
    const std::string final = ids_.path_for(fid, n);
    for (const std::string& p : {final + "-journal", with_extension(final, kWorkExtension)}) {
      // A journal alone (it has none of its own), a work file with its journal.
      const bool journal = p.ends_with("-journal") && !host(p).empty();
      if (const files::FileStatus r = journal ? files::delete_if_there(p) : remove_file(p); !r.ok()) {
        reserved_.reset();
        path_ = p;
        cause_ = {r};
        return Result::OldFilesStay;
      }
    }
  }
  number_ = n;
  return Result::Ok;
}

std::string NewCompany::work_path(std::string_view fid) const { return with_extension(ids_.path_for(fid, number_), kWorkExtension); }
std::string NewCompany::final_path(std::string_view fid) const { return ids_.path_for(fid, number_); }

NewCompany::Result NewCompany::replace(int n) {
  number_ = 0;
  committed_ = false;
  replacing_ = true;
  reserved_.reset();
  // A commit an earlier run left: its files go in place first (it was the newer company).
  if (exists(marker_of(ids_, n)) && settle_company(ids_, n, true) == Settled::Kept) {
    path_ = marker_of(ids_, n);
    cause_ = {st::kFailed};
    return Result::MoveFailed;
  }
  for (std::string_view fid : kCompanyFileIds) {
    const std::string work = with_extension(ids_.path_for(fid, n), kWorkExtension);
    if (const files::FileStatus r = remove_file(work); !r.ok()) {
      path_ = work;
      cause_ = {r};
      return Result::OldFilesStay;
    }
  }
  number_ = n;
  return Result::Ok;
}

NewCompany::Result NewCompany::commit(SLS::Rec entry, bool make_current) {
  if (replacing_) throw std::logic_error("a company replaced is committed with what it asks again under its lock");
  return commit(std::move(entry), make_current, [] { return true; });
}

NewCompany::Result NewCompany::commit(SLS::Rec entry, bool make_current, const std::function<bool()>& still_wanted) {
  if (!still_wanted) throw std::logic_error("a commit asked again with no question");
  entry.set(SLS::LS_FLNO, number_);
  list_status_ = st::kOk;
  // The company's lock from the marker to its removal: no other program opens a file of the
  // company while it is half moved, and the commit waits for those that have its files open.
  // The list's lock too, before anything is moved: a list another program holds is waited for
  // and, held on, refused with nothing changed.  The caller's check comes between the two, with
  // no lock of a file held while it may ask the user.
  CommitLocks locks(ids_, number_);
  files::KeyedFile ls(SLS::decl());
  Result r = locks.company(path_, kept_);
  if (r == Result::Ok && !still_wanted()) r = Result::Declined;
  if (r == Result::Ok) r = locks.list(ls, path_);
  if (r != Result::Ok) {
    cause_ = {locks.status()};
    take_back();
    return r;
  }
  // The marker: what the rest of the commit needs to be finished by the next start.
  const std::string marker = marker_of(ids_, number_);
  const Marker m{entry, make_current ? kMakesCurrent : '0', std::nullopt, drops_};
  step();
  if (const files::FileStatus r = write_marker(marker, marker_records(m)); !r.ok()) {
    files::ignore(ls.close(), "nothing was written");
    path_ = marker;
    cause_ = {r};
    take_back();
    return Result::MoveFailed;
  }
  // A company replaced is in from here on: its next open or the next start finishes a commit cut
  // short from the marker, and its files are never taken back.  A step that fails is tried once
  // more with the rest of the commit; what still fails is left to the next start, the company
  // registered all the same (DoneRestAtStart).  A new company's failure takes it all back.
  auto failed = [&](Result r, files::FileStatus why, files::FailedCall::Kind step = files::FailedCall::Kind::Write) {
    cause_ = {why};
    cause_.step = step;
    if (ls.is_open()) files::ignore(ls.close(), "the step failed: nothing of the list is kept");
    if (!replacing_) {
      take_back();
      return r;
    }
    std::string again;
    const bool left = !finish_from(ids_, number_, m, make_current, &again).ok();
    committed_ = true;
    reserved_.reset();
    return left ? Result::DoneRestAtStart : Result::Ok;
  };
  files::FailedCall::Kind moving = files::FailedCall::Kind::Write;
  if (const files::FileStatus r = move_all(ids_, number_, drops_, 0, &path_, &moving); !r.ok()) {
    return failed(Result::MoveFailed, r, moving);
  }
  bool was_there = false;
  SLS::Rec before;
  step();
  const files::FileStatus written = put_entry(ls, entry, &was_there, &before);
  if (written.ok()) listed_before_ = was_there;
  const files::FileStatus closed = ls.close();
  if (!written.ok() || !closed.ok()) {
    path_ = ids_.path("SLS ");
    list_status_ = written.ok() ? closed : written;
    return failed(Result::ListUnusable, list_status_);
  }
  step();
  files::FailedCall::Kind control_step = files::FailedCall::Kind::Write;
  if (const files::FileStatus r = make_current ? set_current(ids_, number_, &control_step) : st::kOk; !r.ok()) {
    path_ = ids_.path("SCMK");
    const Result back = failed(Result::ControlUnusable, r, control_step);
    // The entry written above goes back to what it was (one the list did not hold is removed as
    // the company is taken back).
    if (back != Result::Ok && back != Result::DoneRestAtStart && was_there) files::ignore(write_entry(ids_, before, nullptr, nullptr), "taking back after a reported failure");
    return back;
  }
  if (const files::FileStatus r = remove_marker(ids_, number_); !r.ok()) {
    path_ = marker;
    if (replacing_) {
      return failed(Result::MoveFailed, r, files::FailedCall::Kind::Remove);
    }
    // A new company's marker tried once more; one left holds only what is done, and the next
    // start removes it (making the company current again when it was to be made so).
    if (!remove_marker(ids_, number_).ok()) {
      cause_ = {r};
      committed_ = true;
      reserved_.reset();
      return Result::DoneRestAtStart;
    }
  }
  committed_ = true;
  reserved_.reset();   // the company is listed: its lock is the commits' again
  return Result::Ok;
}

void NewCompany::take_back() {
  if (number_ == 0) return;
  constexpr const char* kBestEffort = "taking back is best effort after a reported failure; the start sweeps work files";
  if (replacing_) {
    for (std::string_view fid : kCompanyFileIds) files::ignore(remove_file(with_extension(ids_.path_for(fid, number_), kWorkExtension)), kBestEffort);
    files::ignore(remove_file(marker_of(ids_, number_)), kBestEffort);
    number_ = 0;
    return;
  }
  for (std::string_view fid : kCompanyFileIds) {
    const std::string final = ids_.path_for(fid, number_);
    files::ignore(remove_file(with_extension(final, kWorkExtension)), kBestEffort);
    files::ignore(remove_file(final), kBestEffort);
  }
  // A list entry of the number becomes free again (a free entry stays free); the list's lock is
  // waited for only when there is one to free.
  bool free = true;
  if (free_now(ids_, number_, free).ok() && !free) {
    files::KeyedFile ls(SLS::decl());
    if (hold_list(ids_, ls).ok()) {
      files::Got<SLS::Rec> e = ls.get(blank_entry(number_));
      if (e && e->get_int(SLS::LS_DELKB) != 1)
        files::ignore(listed_before_ ? ls.rewrite(free_entry(number_)) : ls.remove(e->data()), kBestEffort);
      files::ignore(ls.close(), kBestEffort);
    }
  }
  files::ignore(remove_file(marker_of(ids_, number_)), kBestEffort);
  listed_before_ = true;
  number_ = 0;
  reserved_.reset();
}

std::vector<int> settle_new_companies(common::FileIds& ids, bool sweep, std::vector<files::KeptJournal>* told) {
  std::vector<int> done;
  const fs::path data = host(ids.path("SLS ")).parent_path();
  std::error_code ec;
  if (data.empty() || !fs::is_directory(data, ec)) return done;
  std::set<int> kept;   // numbers whose commit could not be finished now: tried again next time
  for (const UnfinishedCommit& c : unfinished_commits(data)) {
    // A commit another program is making holds the company's lock: that program finishes it.
    switch (settle_company(ids, c.company, false)) {
      case Settled::Done: done.push_back(c.company); break;
      case Settled::Kept: kept.insert(c.company); break;
      case Settled::Broken:
      case Settled::Nothing: break;
    }
  }
  if (!sweep) return done;
  // The work files that the commits above left, but those of a commit kept for next time.
  std::vector<fs::path> works;
  for (const auto& [n, files] : files_in_folder(data).companies)
    if (!kept.count(n)) works.insert(works.end(), files.work.begin(), files.work.end());
  // A work file's journal goes with it: what it would roll back is gone.
  for (const fs::path& w : works) {
    fs::remove(w, ec);
    fs::remove(fs::path(w.string() + "-journal"), ec);
  }
  // The data files and work files are the program's own: only what is left beside them is
  // touched.
  const files::OwnFile own = [](std::string_view name) {
    return common::is_data_file_name(name) || common::is_data_file_name(name, kWorkExtension);
  };
  // What a killed open for output left beside its file (never taken for the file).
  files::clear_output_work(data, own);
  // Last, SQLite's journals of the data files and work files that killed commits left and that
  // hold no commit any more (a hot one is rolled back first).
  files::SweptJournals swept = files::clear_leftover_journals(data, own);
  if (told) *told = std::move(swept.kept);
  return done;
}

bool files_stand(common::FileIds& ids, int n) {
  // Any data file of the number in the folder, of the company file set or not (D0001*.DAT), or its
  // marker, in either case.
  const FilesInFolder listed = files_in_folder(company_folder(ids, n));
  if (!listed.error) return listed.of(n) && listed.of(n)->any();
  // A folder that cannot be listed: each file of the set looked at by its name, and a look that
  // fails taken for a file there.
  const auto stands = [](const std::string& name) {
    const files::FsResult r = files::file_exists(name);
    return r != files::FsResult::NotFound && r != files::FsResult::NoName;
  };
  if (stands(marker_of(ids, n))) return true;
  return std::any_of(kCompanyFileIds.begin(), kCompanyFileIds.end(), [&](std::string_view fid) { return stands(ids.path_for(fid, n)); });
}

bool deletion_pending(common::FileIds& ids, int n) {
  const std::string marker = marker_of(ids, n);
  if (marker.empty() || !exists(marker)) return false;
  const std::optional<Marker> m = read_marker(host(marker));
  return m && m->mode != kYearMode && m->entry.get_int(SLS::LS_DELKB) == 1;
}

bool deleted(common::FileIds& ids, const SLS::Rec& entry) {
  return entry.get_int(SLS::LS_DELKB) == 1 || deletion_pending(ids, static_cast<int>(entry.get_int(SLS::LS_FLNO) % 10000));
}

bool deleted(common::FileIds& ids, int n) {
  if (deletion_pending(ids, n)) return true;
  // A list that cannot be opened or read tells nothing of the company: it is taken as there, as
  // it was before the question was asked.  (The marker was looked at above.)
  const files::Got<SLS::Rec> e = entry_now(ids, n);
  return e && e->get_int(SLS::LS_DELKB) == 1;
}

void watch_commits() {
  // The rule keeps a FileIds of its own: a path resolves as the program's screens resolve it.
  static common::FileIds ids;
  files::GroupRule rule;
  rule.group_of = [](const fs::path& file) { return company_of_file(file); };
  rule.unfinished = [](const fs::path& folder, int n) {
    const fs::path m = host(marker_of(ids, n));
    std::error_code ec;
    return !m.empty() && m.parent_path() == folder && fs::exists(m, ec);
  };
  rule.finish = [](const fs::path&, int n) { return settle_company(ids, n, false) != Settled::Kept; };
  files::set_group_rule(std::move(rule));
}

// ---------------------------------------------------------------- the next fiscal year

YearCommit::YearCommit(common::FileIds& ids, int number) : ids_(ids), number_(number), locks_(ids, number) {}

YearCommit::~YearCommit() {
  if (!committed_) take_back();
}

std::string YearCommit::work_path(std::string_view fid) const { return with_extension(ids_.path_for(fid, number_), kWorkExtension); }
std::string YearCommit::final_path(std::string_view fid) const { return ids_.path_for(fid, number_); }

YearCommit::Result YearCommit::lock() {
  const Result r = locks_.company(path_, kept_);
  if (r != Result::Ok) cause_ = {locks_.status()};
  return r;
}

YearCommit::Result YearCommit::stage(const std::vector<std::string_view>& except) {
  // The company's lock while its new year is built from it and until the commit, taken before
  // the copy's write locks as every path takes the two: another program's save or consolidation
  // begun meanwhile waits for the company before it takes any write lock, instead of holding the
  // company shared while it waits for the copy's locks, which this commit would wait for in turn.
  if (const Result r = lock(); r != Result::Ok) return r;
  std::vector<std::string_view> copied;
  for (std::string_view fid : kCompanyFileIds) {
    const std::string work = work_path(fid);
    if (const files::FileStatus r = remove_file(work); !r.ok()) {
      path_ = work;
      cause_ = {r};
      return Result::OldFilesStay;
    }
    if (std::find(except.begin(), except.end(), fid) == except.end()) copied.push_back(fid);
  }
  // Copied as one state, and the company held on as it was copied: another program's entry never
  // half in the new year, nor in the closing year behind its back.
  return copy_company_files(ids_, number_, copied, [this](std::string_view fid) { return work_path(fid); }, path_, &copy_,
                            &cause_);
}

YearCommit::Result YearCommit::as_copied() {
  bool same = false;
  fs::path refused;
  if (const files::FileStatus s = copy_.locks.unchanged(same, &refused); !s.ok()) {
    path_ = refused.empty() ? final_path("DJM ") : refused.string();
    if (s == st::kLocked) return Result::InUse;
    // A lock or a read the system failed: told as what it is, never as another program's hold.
    cause_ = {s, true};
    return Result::MoveFailed;
  }
  if (!same) {
    path_ = final_path("DJM ");
    return Result::Changed;
  }
  return Result::Ok;
}

YearCommit::Result YearCommit::commit(SLS::Rec entry, NewCompany* copy, SLS::Rec copy_entry) {
  entry.set(SLS::LS_FLNO, number_);
  const int c = copy ? copy->number() : 0;
  if (copy) copy_entry.set(SLS::LS_FLNO, c);
  const std::string marker = marker_of(ids_, number_);
  // The staging copy's hold and the company's lock, held since the copy (the copy's number is
  // listed only at the end, and no program opens an unlisted company), end with the commit,
  // however it ends.
  struct Release {
    CompanyHold& held;
    CommitLocks& locks;
    ~Release() {
      held.release();
      locks.release();
    }
  } release{copy_, locks_};
  if (const Result r = locks_.company(path_, kept_); r != Result::Ok) {
    cause_ = {locks_.status()};
    take_back();
    return r;
  }
  // The company as the staging copy found it, or nothing is moved: a change of another program
  // since would be lost to the new year.  The locks stay held to the moves' end.
  if (const Result r = as_copied(); r != Result::Ok) {
    take_back();
    return r;
  }
  // The list's lock before anything is moved, as a new company's commit takes it.
  files::KeyedFile ls(SLS::decl());
  if (const Result r = locks_.list(ls, path_); r != Result::Ok) {
    cause_ = {locks_.status()};
    take_back();
    return r;
  }
  Marker m{entry, kYearMode, std::nullopt, {}};
  if (copy) m.copy = copy_entry;
  step();
  if (const files::FileStatus r = write_marker(marker, marker_records(m)); !r.ok()) {
    files::ignore(ls.close(), "nothing was written");
    path_ = marker;
    cause_ = {r};
    files::ignore(remove_file(marker), "a marker not written whole is dropped unplayed by the next start");
    take_back();
    return Result::MoveFailed;
  }
  // From here on the new year is in: the next open of the company or the next start finishes a
  // commit cut short from the marker.  A step that fails is tried once more with the rest of the
  // commit; what still fails is left to the next start (DoneRestAtStart).
  committed_ = true;
  bool left = false;
  if (copy) copy->committed_ = true;
  files::FileStatus r = move_all(ids_, number_, {}, c, &path_);
  if (r.ok()) {
    step();
    r = copy ? put_entry(ls, copy_entry, nullptr, nullptr) : st::kOk;
    if (r.ok()) {
      step();
      r = put_entry(ls, entry, nullptr, nullptr);
    }
    const files::FileStatus closed = ls.close();
    if (r.ok()) r = closed;
    if (!r.ok()) path_ = ids_.path("SLS ");
  } else {
    files::ignore(ls.close(), "nothing was written");
  }
  if (r.ok() && !(r = remove_marker(ids_, number_)).ok()) path_ = marker;
  if (!r.ok()) {
    cause_ = {r};
    std::string again;
    left = !finish_from(ids_, number_, m, false, &again).ok();
  }
  if (copy) copy->reserved_.reset();   // listed: its lock is the commits' again
  return left ? Result::DoneRestAtStart : Result::Ok;
}

void YearCommit::take_back() {
  copy_.release();
  for (std::string_view fid : kCompanyFileIds)
    files::ignore(remove_file(work_path(fid)), "work files a start sweeps when they stay");
  locks_.release();
}

}  // namespace hrb::company
