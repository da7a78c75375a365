// A new company made under a file number of its own without ever being listed half-made: its files
// are written under work names, then put in place in one commit step, the company master last;
// only then does the registration list name it and the control file make it current.  Company
// creation, the registration of a saved company, the branch consolidation and the new fiscal
// year make their companies through it.
//
//   company::NewCompany nc(ids);
//   if (nc.choose() != company::NewCompany::Result::Ok) ...   // a number where no company's file stands
//   km.open(nc.work_path("DKM "), files::OpenMode::Output) ...  // every file under its work name
//   SLS::Rec e = company::blank_entry(nc.number()); company::copy_master_fields(e, jm); ...
//   if (nc.commit(e, true) != company::NewCompany::Result::Ok) ...   // taken back already
//
// A commit takes the company's lock (files::GroupCommit: it waits for other programs that have
// the company's files open) and writes a marker first (the list entry and whether the company
// becomes current), synced; a program killed during the commit leaves it, and the next program
// that opens a file of the company (watch_commits), or settle_new_companies at the next start,
// finishes the commit first.  Until then the lock, held to the marker's removal, keeps every
// other program from reading the company half moved.  Work files without a marker are what a
// killed run left before its commit: they are removed.  The company-list rebuild registers a number only when its company master exists under
// its final name, so it never lists a company whose commit has not reached its master.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/file_ids.h"
#include "common/records/sls.h"
#include "runtime/files/failed_call.h"
#include "runtime/files/group_lock.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/leftover_journals.h"

namespace hrb::company {

// Why a step that writes, copies, moves or removes a company's files failed: the status of the
// system's error (files::status_of_errno: "94" a full disk, "95" an input-output error, "37" a file
// or folder that may not be written, "35" one gone) or of the file layer (the registration list,
// the control file, the marker), and whether it was the read of a file copied rather than a write;
// the kind of the step of a commit it failed at (a file's removal, the marker's, a move's write,
// the folder's sync, the list's write; for the control file, which of its calls it was: its open,
// the read of record 1, its rewrite).
struct Cause {
  files::FileStatus status;
  bool reading = false;
  files::FailedCall::Kind step = files::FailedCall::Kind::Write;
};

class NewCompany {
 public:
  enum class Result {
    Ok,
    DoneRestAtStart,   // the commit is in, but a step of it failed twice and is left to the next
                       // start (or the company's next open by another program): told as done,
                       // with what the next start finishes (cause() and path() the first failure)
    ListUnusable,      // the registration list cannot be opened or written
    Full,              // no free entry, and the highest number is 9999
    OldFilesStay,      // a file earlier data left under the number cannot be removed (path())
    ControlUnusable,   // the control file cannot be read or rewritten
    MoveFailed,        // a work file cannot be put in place (path())
    InUse,             // another program keeps the company's files open (path(): its master)
    ListInUse,         // another program holds the registration list past the file layer's wait
                       // (path(): the list)
    JournalKept,       // a file the commit would put another in the place of has a rollback
                       // journal the start could not roll back (path(): the first such file,
                       // kept(): every such journal and what holds it back)
    Changed,           // another program committed to the company since the copy the commit
                       // puts in place was made from it (path(): its master); nothing moved
    LockFailed,        // the company's lock could not be taken for another reason than another
                       // program's hold: the system failed the lock call (path(): the lock file,
                       // cause(): the system's error); nothing moved, no number taken
    Declined,          // the commit's check under the company's lock said no (commit()'s
                       // `still_wanted`): nothing moved, the work files taken back
  };

  explicit NewCompany(common::FileIds& ids);
  // A company not committed is taken back.
  ~NewCompany();
  NewCompany(const NewCompany&) = delete;
  NewCompany& operator=(const NewCompany&) = delete;

  // The number: the first free entry of the list (deleted mark 1, by its key 7), else the highest
  // number + 1 up to 9999, where no file of a company stands (files_stand) and that is not the
  // current company's: a company whose entry the list lost keeps its number and its files.  What a
  // killed run left under the number chosen (its work files, the rollback journals of files that
  // are not there) is removed; nothing is written into the list.  The number is held for this company until it is
  // committed or taken back (the company's lock, group_lock.h), so that a program choosing at the
  // same moment takes the next number instead, never this one's files; a number is taken only
  // while the list, read again under its lock, still has it free.  A list that cannot be read is
  // ListUnusable, or ListInUse when another program holds it past the file layer's wait.  A
  // number's lock that the system fails (not held by another program) is LockFailed: the number is
  // neither free nor in use as far as this program can tell, so no other is taken in its stead.
  Result choose();
  int number() const { return number_; }

  // A registered company replaced whole (the registration of a saved company over it): its files
  // are written under their work names beside its own, and the commit puts each in place by a
  // rename over the old one, the company master last; the marker written first makes the next
  // start finish a commit that a kill cut short, so the company is never left half old and half
  // new.  A commit left by an earlier run for the number is finished first; work files without
  // one are removed.  Nothing of the company is touched before the commit; taking back removes
  // only the work files.  From the commit's marker on the company is replaced (commit()).
  Result replace(int number);
  bool replacing() const { return replacing_; }

  // Company file `fid` of the new company as the screens name files: under its work name (its
  // final name with ".NEW" for ".DAT"), and under its final name.
  std::string work_path(std::string_view fid) const;
  std::string final_path(std::string_view fid) const;

  // Company file `fid`, which the new company does not have: a replaced company's own is removed
  // by the commit, under its marker (a commit cut short is finished without it too).
  void drop(std::string_view fid) { drops_.emplace_back(fid); }

  // Puts the company in place (see above) with list entry `entry` (its number is set here) and,
  // when `make_current`, makes it the current company.  The registration list's write lock is
  // taken before anything is moved, waiting for another program's entry as an entry waits; a list
  // held on is ListInUse, with nothing moved.  A new company's failure takes everything back and
  // is told by the result.  A company replaced is in once its marker is written: a step that fails
  // after it is tried once more with the rest of the commit, and what still fails is left to the
  // next start (DoneRestAtStart, cause() and path() the first failure), never told as a
  // registration that did not happen.  A new company's marker that cannot be
  // removed is the one rest a new company can leave (DoneRestAtStart too).
  // `still_wanted` is asked with the company's lock taken, after any wait for the programs that had
  // its files open and before the list's lock and anything moved: what the commit was decided on
  // (a replaced company's saved mark) is read again there, where no other program can change it
  // any more; false takes the commit back (Declined).  A company replaced is committed only with
  // it: the commit without it is a new company's, and one replacing (replace()) ends the program
  // there (std::logic_error), so that no caller replaces a company without its check.
  [[nodiscard]] Result commit(SLS::Rec entry, bool make_current, const std::function<bool()>& still_wanted);
  [[nodiscard]] Result commit(SLS::Rec entry, bool make_current);
  bool committed() const { return committed_; }

  // Removes the new company's files (work and final) and its list entry when it was written.
  void take_back();

  // The file a failure is about (as the screens name files).
  const std::string& path() const { return path_; }
  // Why a MoveFailed, OldFilesStay, ListUnusable, ControlUnusable or LockFailed failed, or what a
  // DoneRestAtStart commit left to the next start.
  const Cause& cause() const { return cause_; }
  // The status of the list entry's write that failed in commit() (ListUnusable once the files
  // were moved); "00" when the list could not be opened, or nothing failed so.
  files::FileStatus list_status() const { return list_status_; }
  // The journals of JournalKept, each with what holds it back.
  const std::vector<files::KeptJournal>& kept() const { return kept_; }

 private:
  common::FileIds& ids_;
  int number_ = 0;
  bool committed_ = false;
  bool replacing_ = false;
  std::string path_;
  Cause cause_;
  files::FileStatus list_status_;
  std::vector<files::KeptJournal> kept_;
  std::vector<std::string> drops_;
  std::optional<files::GroupCommit> reserved_;   // the number's lock, from choose() on
  // Whether the list held an entry of the number before the commit wrote one: taken back, an
  // entry the list did not hold is removed, not left as a free entry.
  bool listed_before_ = true;
  friend class YearCommit;
};

// The locks of a step that replaces, moves or removes company n's files (a new company's commit, a
// company replaced, the new year, the deletion), taken as every path takes its locks: the
// company's lock first, then the write locks of its files, then the registration list's
// (runtime/files/README.md, "The order of the locks").  The company's lock (files::GroupCommit)
// waits for the programs that have the company's files open and for another program's commit of
// it (this program's own holds of the company turn into it), and is held until release() or the
// end; the list's is taken before anything is moved, waiting for another program's entry as an
// entry waits, and goes with the list's commit.  A run that holds the company's keyed files from
// before its commit (the new year, from its staging copy) takes the company's lock before them.
//
//   CommitLocks locks(ids, n);
//   files::KeyedFile ls(SLS::decl());
//   if (locks.take(ls, path, kept) != NewCompany::Result::Ok) ...   // nothing moved
class CommitLocks {
 public:
  using Result = NewCompany::Result;
  CommitLocks(common::FileIds& ids, int n);

  // The company's lock, then its files as committed (files_as_committed): Ok; InUse, `path` its
  // master when another program keeps the company past the wait, or the file whose journal cannot
  // be rolled back now; JournalKept, `path` the first such file and `kept` what holds each journal
  // back; LockFailed, `path` the lock file and status() the system's error, when the lock call
  // itself fails.  Asked again with the lock held, it asks only the files again.
  Result company(std::string& path, std::vector<files::KeptJournal>& kept);
  // The list's write lock on `ls`, opened for update when it is not open (made when missing):
  // Ok, or, `path` the list's then, ListInUse when another program holds it past the wait and
  // ListUnusable when it cannot be opened or locked (a list opened here is closed again).
  Result list(files::KeyedFile& ls, std::string& path);
  // Both, in that order.
  Result take(files::KeyedFile& ls, std::string& path, std::vector<files::KeptJournal>& kept);
  void release() { company_.release(); }
  // The status the list's open or lock failed with (ListInUse, ListUnusable), or the company's
  // lock (LockFailed).
  files::FileStatus status() const { return status_; }

 private:
  common::FileIds& ids_;
  int n_;
  files::GroupCommit company_;
  files::FileStatus status_;
};

// The company held as one state past its copy (copy_company_files with `keep`), for a run that
// builds from the copy and the company's files and commits later: the write locks of every keyed
// file of the company, as the copy found them, and the copied files kept open (closing a
// descriptor of a file lets go every lock the process holds on it).  Another program's entry
// waits at those locks while they last: the held files are on connections of their own, which
// this program's other commits (its work files) never commit.  locks.unchanged() tells whether the
// company is still as copied (a file the copy found missing may have been made meanwhile).
struct CompanyHold {
  files::WriteHold locks;
  std::vector<int> sources;
  CompanyHold() = default;
  CompanyHold(const CompanyHold&) = delete;
  CompanyHold& operator=(const CompanyHold&) = delete;
  ~CompanyHold() { release(); }
  void release();
};

// The next fiscal year of company `number`, built in place under its files' work names and put in
// place in one commit step.  When the closing year is kept, the company's files as they stood are
// moved under the number of a further company (chosen by a NewCompany, whose work files stay
// unused) in the same step, so that the copy is byte for byte the closing year and no file is
// copied twice.  The new year is one state of the company: its lock is held exclusively from
// before the staging copy to the end of the commit (CommitLocks, taken before the write locks as
// every path takes them: another program's save or consolidation begun meanwhile waits for the
// company, never holds it while it waits for the write locks), and its keyed files are held from
// the staging copy on (CompanyHold), so that another program's entries wait meanwhile; the commit
// refuses (Changed, nothing moved) when the company is no longer as copied: another program's
// change would be lost to the new year, or with the closing year not kept, lost altogether.
//
//   company::YearCommit yc(ids, current);
//   yc.stage();                                  // every file of the set copied under its work name
//   km.open(yc.work_path("DKM "), files::OpenMode::IO) ...   // the new year written there only
//   yc.commit(entry, &copy, copy_entry);         // or nullptr: the closing year is not kept
//
// The commit's marker (the company's own marker: its new entry with mode "Y" and, when the closing
// year is kept, the copy's entry) lets settle_new_companies finish a commit a kill cut short.  A
// marker not written whole is dropped with nothing moved (commit_marker.h).  Before the marker is
// written whole the company's own files are untouched and no copy is listed; the work files a
// killed run left are swept at the next start.
class YearCommit {
 public:
  using Result = NewCompany::Result;
  YearCommit(common::FileIds& ids, int number);
  // Not committed: the work files are removed.
  ~YearCommit();
  YearCommit(const YearCommit&) = delete;
  YearCommit& operator=(const YearCommit&) = delete;

  // Takes the company's lock, waiting for the programs that have its files open or name it (InUse,
  // path() its master, when another keeps it past the wait; LockFailed, path() the lock file and
  // cause() the system's error, when the lock call fails; JournalKept), and holds it to the
  // commit.  Taken before any other company's lock the run needs (the kept year's number), so that
  // it is waited for in the order of the locks.
  Result lock();
  // Takes the company's lock (lock(), when not taken yet), then copies every file of the company
  // file set that exists under its work name; `except` are made anew by the caller (each is
  // removed when a file of that name was left).
  Result stage(const std::vector<std::string_view>& except = {});
  // The company as the staging copy found it, its locks still held (taken again, waiting as an
  // entry waits, should any have gone), so that other programs' entries wait for the rest of the
  // run: Ok; Changed when it is no longer as copied; InUse, path() the file another program holds
  // past the wait; MoveFailed, path() the file and cause() the system's error, for a lock or a
  // read the system failed.
  // The commit asks it again under the company's lock.
  Result as_copied();
  std::string work_path(std::string_view fid) const;
  std::string final_path(std::string_view fid) const;

  // Puts the new year in place with list entry `entry` and, when `copy` is given, the closing
  // year under the copy's number with list entry `copy_entry`.  On a failure before the marker is
  // written nothing has changed (the work files are removed).  Once it is written the new year is
  // in (Ok): a step that fails after it is tried once more with the rest of the commit, and what
  // still fails (the files not all moved, the list's entries, or the marker's removal) is left to
  // the next start: DoneRestAtStart, cause() and path() what failed first.
  Result commit(SLS::Rec entry, NewCompany* copy, SLS::Rec copy_entry);
  void take_back();
  const std::string& path() const { return path_; }
  // Why a MoveFailed, OldFilesStay, ListUnusable or LockFailed failed, or what a DoneRestAtStart
  // commit left to the next start.
  const Cause& cause() const { return cause_; }
  const std::vector<files::KeptJournal>& kept() const { return kept_; }

 private:
  common::FileIds& ids_;
  int number_;
  bool committed_ = false;
  std::string path_;
  Cause cause_;
  std::vector<files::KeptJournal> kept_;
  CommitLocks locks_;   // the company's lock from stage() on, the list's at the commit
  CompanyHold copy_;    // its keyed files as the staging copy found them, to the commit
};

// The rollback journals of company n's files that the start had to keep (files::kept_journal: they
// cannot be rolled back by this user now), each with what holds it back, in the order of the
// company's files; journals held back by one super-journal are told once, as the start tells them.
// `first`, when given, gets the first such file's name (as the screens name files).  While there
// is one, nothing may copy the company or put a file in the place of one of its files.
std::vector<files::KeptJournal> kept_journals(common::FileIds& ids, int n, std::string* first = nullptr);

// Company n's files as their last commit left them, asked with the company held (shared for a
// copy, files::GroupRead; exclusively for a commit): Ok; JournalKept while a file has a journal the
// start kept (`kept` every one, `path` the first such file); InUse when a hot journal a killed
// commit left cannot be rolled back now, or another program's commit under way holds a file past
// the busy wait (`path` its file: a copy, which holds the company only shared, meets other
// programs' entries; a commit holding it exclusively meets none).  A hot journal that can be
// rolled back is rolled back here first: a copy would carry the pages of a commit that did not
// happen, and a file put in its file's place would have it played over it at its next open.
NewCompany::Result files_as_committed(common::FileIds& ids, int n, std::string& path, std::vector<files::KeptJournal>& kept);

// The folder of company n's files, whose lock file holds the company's lock (files::GroupCommit).
std::filesystem::path company_folder(common::FileIds& ids, int n);
// That lock file as the screens name files ("DATA\WINNR.LCK").
std::string company_lock_file(common::FileIds& ids, int n);

// Company n's files of `fids` that it has copied byte for byte to `to(fid)` (as the screens name
// files: a new company's work names) as one state of them, the company held shared meanwhile: the
// write locks of its keyed files are held as a save holds them (files::WriteHold, waiting for
// another program's entry as an entry waits) from before the first byte is read to after the
// last, so that no other program's commit comes between two of the copies (the totals of an entry
// in the copied account master and its postings missing from the copied journal).  With `keep`
// the locks are those of every keyed file of the company and stay held in it after the copy (a
// failure lets them go).  Ok; InUse, `path` the file another program holds past the wait (its
// host path) or the company's master; MoveFailed, `path` the file that could not be locked or read
// (the company's) or the copy that could not be written, `cause` why (a lock the system failed is
// no other program's hold).  Asked after files_as_committed.
NewCompany::Result copy_company_files(common::FileIds& ids, int n, const std::vector<std::string_view>& fids,
                                      const std::function<std::string(std::string_view fid)>& to, std::string& path,
                                      CompanyHold* keep = nullptr, Cause* cause = nullptr);

// At start: every commit a killed program left is finished (not one that another program is
// making: it holds the company's lock), and, with `sweep` (no other program at work, which could
// be writing work files of its own), work files without a commit are removed with their journals,
// and so are the work names a killed open for output left beside the data files and work files
// (files::clear_output_work) and their journals that hold no commit
// (files::clear_leftover_journals: a hot one is rolled back first).  The journals the sweep had to
// keep and the user is to hear of go to `told` when given.  The numbers of the companies whose
// commit was finished.
std::vector<int> settle_new_companies(common::FileIds& ids, bool sweep = true,
                                      std::vector<files::KeptJournal>* told = nullptr);

// The registration list open for update with its write lock taken (a unit of its own, made when
// missing), as every writer of the list takes it: a new company's commit, a company replaced or
// deleted, the new year, the list made anew (company_list.h).  It waits for another program's
// unit on the list (an entry carrying the company's stamps, a save holding the company) as long
// as the layer's busy wait lasts, as an entry waits.  "93" when the lock cannot be had, the list
// closed then; the list's open's own status when it cannot be opened.
files::FileStatus hold_list(common::FileIds& ids, files::KeyedFile& ls);

// Whether a file of company n stands in the data folder: any data file of its number (D0001*.DAT,
// of its file set, common/company_files.h, or not), or its commit's marker.  A folder that cannot
// be listed has each file of the set looked at by its name, and a look that fails counts as a
// file there: the number is never taken for free on it.
bool files_stand(common::FileIds& ids, int n);

// Whether company n's deletion is in but not finished: its commit's marker stands, written whole,
// and names the company's entry with its deleted mark (a deletion that left a step to the next
// start).  Such a company is never chosen nor made current: the next start finishes the deletion,
// and its number is free from then on.  A marker not written whole holds no commit (the company
// stays), and another commit's (a company replaced, the new year) leaves the company there.
bool deletion_pending(common::FileIds& ids, int n);

// Whether company n is deleted: its list entry marked deleted, or its deletion in and left to the
// next start.  A screen that puts back a company current before it is never to name it then.
bool deleted(common::FileIds& ids, int n);
// The same of the entry `entry` in hand (as the list gave it): marked deleted, or its company's
// deletion in and left to the next start.
bool deleted(common::FileIds& ids, const SLS::Rec& entry);

// Makes every open of a company's file in this program wait while another program commits that
// company, and finish a commit a killed program left, before anything of the company is read
// (files::set_group_rule with the companies' files and markers).  Called once at the start.
void watch_commits();

}  // namespace hrb::company
