// The registration list's rules that the company list screens (choosers/company_list/company_list.h)
// act on, with no screen of their own: the list made anew from the company masters in one step
// (rebuild_list), and a company deleted in one commit of its files, only while its entry, read
// again under the company's lock, is the company the user chose and its master the company the
// entry names (delete_company).  Each tells what it met; the screens put it into words.
//
//   const company::ListRebuild made = company::rebuild_list(ids, ls);
//   if (made.result == company::ListRebuild::Result::Refused) tell(made.failure);   // the list as it was
//   const company::Deletion d = company::delete_company(ids, ls, n, chosen);
//   if (d.result == company::NewCompany::Result::Declined) tell(d.check, d.failure);
#pragma once

#include <string>
#include <vector>

#include "common/file_ids.h"
#include "common/records/djm.h"
#include "common/records/sls.h"
#include "runtime/files/failed_call.h"
#include "runtime/files/got.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/leftover_journals.h"
#include "runtime/files/status.h"
#include "store/companies/new_company.h"
#include "store/companies/registration.h"

namespace hrb::company {

// A call that stopped a rule of the list, or that a deletion left to the next start: the file's
// id ("SLS " the list, "DJM " a company's master, any other a company's file; empty for the data
// folder, read for the masters it holds, or a file of no id, a commit's marker), its name as the
// screens name files, the status it failed with, and the kind of the call (a master read, the
// list written, a company's file removed).
struct ListFailure {
  std::string fid;
  std::string path;
  files::FileStatus status;
  files::FailedCall::Kind step = files::FailedCall::Kind::Read;
};

// A number whose data files stand in the folder without its company master (D0001JM.DAT): how
// many of them.  No entry is made of it (only a master makes one), its number never taken for
// free while they stand (files_stand).
struct Masterless {
  int number = 0;
  int files = 0;
};

// How a rebuild of the list came out.
struct ListRebuild {
  enum class Result {
    Done,          // the list made anew with companies() companies
    NoCompanies,   // no company master found: the list made empty
    Refused,       // `failure` stopped it
  };
  Result result = Result::Refused;
  std::vector<SLS::Rec> listed;   // the companies' entries as written, in number order
  std::vector<Masterless> masterless;   // as the folder showed when its masters were read
  ListFailure failure;
  int companies() const { return static_cast<int>(listed.size()); }
};

// The registration list (`ls`, closed on entry) made anew from the company masters of the data
// folder: an entry for every number whose master is there (entry_from_master: one whose contents
// are at fault listed "破損データ"), and a free entry for every number below the highest without
// one.  Every master is read before the list is touched: a master that cannot be read for a call
// that failed (another program's lock, a file that may not be read, the disk) refuses the rebuild
// whole, the list as it was, rather than list a whole company as damaged or its number as free.
// The list is then held as every writer of it holds it (hold_list: made when missing, its write
// lock waited for as an entry waits), the masters looked at again under it, and the list emptied
// and written in that one unit only while every master is as it was read: a company another
// program put in place, deleted or changed meanwhile (a registration, a consolidation, a new year,
// a deletion) has the masters read again once that program's commit is made, so that the list is
// the data folder's as long as it is held.  Companies changed at every one of ten readings refuse
// the rebuild as the list in use ("93").  An open, a write or a commit that fails leaves the list
// as it was.  A list whose contents are at fault (damage, another layout), which no writer can
// hold, is made in its place (a failure then leaves it empty).  Done and NoCompanies leave `ls`
// open for update.
ListRebuild rebuild_list(common::FileIds& ids, files::KeyedFile& ls);

// What unlisted_companies found: the companies, or the call that stopped the look (`failure`: the
// data folder's listing, the list's read of an entry, a master's read).
struct Unlisted {
  bool read = false;   // every call went through: `companies` is the answer
  std::vector<SLS::Rec> companies;
  ListFailure failure;
};

// The companies whose master stands in the data folder and that the list `ls` (open) does not
// hold: no entry under the number, a free one, or one whose bytes name another number; each entry as made from its master
// (entry_from_master), a company whose deletion is in left out.  The data folder that cannot be
// listed, a read of the list, or of a master for a call that failed, stops it, told by that file
// and call.
Unlisted unlisted_companies(common::FileIds& ids, files::KeyedFile& ls);

// How a deletion came out.
struct Deletion {
  // What the check under the company's lock found.
  enum class Check {
    Whole,          // the entry the one chosen, its master that company (or not there, or at fault)
    EntryUnread,    // the entry's read failed (`failure`: the list)
    EntryChanged,   // the entry is no longer there under its number as the company chosen
    EntryAtFault,   // the list keeps another entry that names the company too (`at_fault`)
    MasterUnread,   // the company master's open or read failed for a call that failed
    OtherCompany,   // the master names another company than the entry (`master`)
  };
  // The commit's (NewCompany::Result): Ok deleted; DoneRestAtStart deleted, a call that failed
  // twice left to the next start (`failure`: a removal of a company's file or of the commit's
  // marker, the list's write); Declined the check said no (`check`, `failure` the read that
  // failed); any other refused with nothing deleted (`failure`, `kept` for JournalKept).
  NewCompany::Result result = NewCompany::Result::Ok;
  Check check = Check::Whole;
  ListFailure failure;
  std::vector<files::KeptJournal> kept;
  DJM::Rec master;
  std::vector<EntryAtFault> at_fault;   // the list's entries at fault, for EntryAtFault
};

// Company n, chosen by its entry `chosen` (as the list gave it), deleted in one commit of its files
// (NewCompany::replace with every file dropped, the master last, and the entry written back with
// its deleted mark): the company's lock first, waiting for the programs that have its files open
// and for another program's commit of it, then the check, then the list's write lock, before
// anything is deleted.  The check: the entry read again under n (through `ls`, open for update)
// names n and the company chosen (code and name), no entry of the list leaves n in doubt (the
// whole list judged by damaged_entries: another entry naming n, or kept under it), and the
// company's master, where it reads whole, names that company too; a master that is not there or whose contents are at fault leaves the
// entry all that names the company.  Once the commit's marker is written the deletion is in: a
// step that fails is tried once more, and what fails again is left to the next start.
Deletion delete_company(common::FileIds& ids, files::KeyedFile& ls, int n, const SLS::Rec& chosen);

}  // namespace hrb::company
