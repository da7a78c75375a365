// The registration list's rules that the company list screens (company/common/company_list.h)
// act on, with no screen of their own: the list made anew from the company masters in one step
// (rebuild_list), and a company deleted in one commit of its files, only while its entry, read
// again under the company's lock, is the company the user chose and its master the company the
// entry names (delete_company).  Each tells what it met; the screens put it into words.
//
//   const company::ListRebuild made = company::rebuild_list(ids, ls);
//   if (made.result == company::ListRebuild::Result::Refused) tell(made.failure);   // the list as it was
//   const company::Deletion d = company::delete_company(ids, ls, n, chosen);
//   if (d.result == company::NewCompany::Result::Declined) tell(d.check, d.path, d.status);
#pragma once

#include <string>
#include <vector>

#include "common/file_ids.h"
#include "common/records/djm.h"
#include "common/records/sls.h"
#include "runtime/files/failed_call.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/leftover_journals.h"
#include "runtime/files/status.h"
#include "store/companies/new_company.h"

namespace hrb::company {

// A call that stopped a rule of the list: the file's id ("SLS " the list, "DJM " a company's
// master), its name as the screens name files, the status it failed with, and the kind of the
// step (the masters are read, the list is written).
struct ListFailure {
  std::string fid;
  std::string path;
  files::FileStatus status;
  files::FailedCall::Kind step = files::FailedCall::Kind::Read;
};

// How a rebuild of the list came out.
struct ListRebuild {
  enum class Result {
    Done,          // the list made anew with `companies` companies
    NoCompanies,   // no company master found: the list made empty
    Refused,       // `failure` stopped it
  };
  Result result = Result::Refused;
  int companies = 0;
  ListFailure failure;
};

// The registration list (`ls`, closed on entry) made anew from the company masters of the data
// folder as it is read now: an entry for every number whose master is there (entry_from_master:
// one whose contents are at fault listed "破損データ"), and a free entry for every number below
// the highest without one.  Every master is read before the list is touched: a master that cannot
// be read for a call that failed (another program's lock, a file that may not be read, the disk)
// refuses the rebuild whole, the list as it was, rather than list a whole company as damaged or
// its number as free.  A list that opens for update is emptied and written in one unit of its own,
// its write lock taken first (waiting as an entry waits): an open, a write or a commit that fails
// leaves it as it was.  A list that is not there, or whose contents are at fault (damage, another
// layout), is made in its place (a failure then leaves it empty).  Done and NoCompanies leave
// `ls` open for update.
ListRebuild rebuild_list(common::FileIds& ids, files::KeyedFile& ls);

// How a deletion came out.
struct Deletion {
  // What the check under the company's lock found.
  enum class Check {
    Whole,          // the entry the one chosen, its master that company (or not there, or at fault)
    EntryUnread,    // the entry's read failed (`status`, `path` the list)
    EntryChanged,   // the entry is no longer there under its number as the company chosen
    MasterUnread,   // the company master's open or read failed for a call that failed
    OtherCompany,   // the master names another company than the entry (`master`)
  };
  // The commit's (NewCompany::Result): Ok deleted; DoneRestAtStart deleted, a step that failed
  // twice left to the next start (`path`, `status`); Declined the check said no (`check`); any
  // other refused with nothing deleted (`path`, `status`, `kept` for JournalKept).
  NewCompany::Result result = NewCompany::Result::Ok;
  Check check = Check::Whole;
  std::string path;
  files::FileStatus status;
  std::vector<files::KeptJournal> kept;
  DJM::Rec master;
};

// Company n, chosen by its entry `chosen` (as the list gave it), deleted in one commit of its files
// (NewCompany::replace with every file dropped, the master last, and the entry written back with
// its deleted mark): the company's lock first, waiting for the programs that have its files open
// and for another program's commit of it, then the check, then the list's write lock, before
// anything is deleted.  The check: the entry read again under n (through `ls`, open for update)
// names n and the company chosen (code and name), and the company's master, where it reads whole,
// names that company too; a master that is not there or whose contents are at fault leaves the
// entry all that names the company.  Once the commit's marker is written the deletion is in: a
// step that fails is tried once more, and what fails again is left to the next start.
Deletion delete_company(common::FileIds& ids, files::KeyedFile& ls, int n, const SLS::Rec& chosen);

}  // namespace hrb::company
