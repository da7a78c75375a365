// The branch consolidation's merge: a branch company's data set (store/companyset), read whole,
// added into a target company's files.
//
//   consolidation::Branch b;
//   consolidation::ReadOutcome r = consolidation::read_branch("A:", {.next_medium = ask}, b);
//   consolidation::Target t = consolidation::Target::of_company(ids);     // or the new company's work files
//   consolidation::Outcome o = consolidation::merge(b, t, hooks);           // all or nothing
//
// The merge decides everything before it writes: the branch's journal pairs, its totals against
// its journal, the slip numbers after the target's highest within five digits, the keys it will
// write, the remaps of main accounts (at most 300 a column), every sum within 11 digits and a
// free asset number for every branch asset.  A refusal leaves the target as it was.  What it
// writes it writes in one unit of the target's files, committed at its end; a failure on the way
// gives the unit up, and a program killed on the way leaves the files as they were (the file
// layer's atomic commit).
//
// What is merged (both modes alike):
//  - accounts: one the target lacks is added as the branch has it; one both have keeps the
//    target's particulars and gets the sum of the 102 amounts; where one side keeps sub-accounts
//    under a main account and the other does not, the side without them is put on sub-account 001
//    (the target's main record copied to a new 001; the branch's amounts added to 001 too);
//  - the journal: every branch posting under its slip number plus the target's highest, the
//    postings of the remapped main accounts moved to their sub-account 001;
//  - consumption-tax records: a key the target lacks stored whole, else the amounts added by
//    position; a target without the file gets it made;
//  - fixed assets: appended under the numbers after the target's highest of their kind;
//  - the company master (consolidation mark, slip base, date; last save cleared), the list entry
//    when the target is listed, and the sticky notes emptied.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "common/file_ids.h"
#include "common/records/djm.h"
#include "common/records/sls.h"
#include "runtime/files/failed_call.h"
#include "runtime/files/status.h"
#include "store/companyset/companyset.h"

namespace hrb::consolidation {

// One set file read whole: its records back to back.
struct SetRecords {
  bool present = false;
  std::uint32_t len = 0;
  std::string bytes;
  std::size_t count() const { return len == 0 ? 0 : bytes.size() / len; }
  const char* at(std::size_t i) const { return bytes.data() + i * len; }
};

enum Part { kKM, kMT, kTX, kTX2, kTX3, kKS, kPartCount };

// The set file of each part (companyset index) and the company file it merges into.
extern const std::array<int, kPartCount> kSetIndex;

struct Branch {
  DJM::Rec master;
  std::array<SetRecords, kPartCount> parts;
};

enum class ReadError {
  None, Busy, NotFirst, Unreadable, Cancelled,
  Unsettled,   // a set a save left marked ready cannot be put in place now (file, status)
  Refused,     // a medium fails the check the registration makes of a set (refusal, file)
};
struct ReadOutcome {
  ReadError error = ReadError::None;
  std::string file;    // the set file's name
  files::FileStatus status;   // Unsettled, Unreadable: the status of the call that failed ("00": none tells it)
  // Refused: what the check found (companyset::Reader::check_medium: a medium a save left being
  // written, a file missing, cut short, out of its key order or not what the save wrote).
  companyset::ReadError refusal = companyset::ReadError::None;
  explicit operator bool() const { return error == ReadError::None; }
};

// Reads the set at `location` ("A:") whole, asking for further media through `options`, each
// medium checked whole as the registration checks it before any of its records is taken.  The
// files the merge does not take are passed over (read to their end where they go on over media).
ReadOutcome read_branch(std::string_view location, companyset::ReaderOptions options, Branch& out);

// The target's files as the screens name them.
struct Target {
  std::string jm, km, mt, tx, tx2, tx3, ks, fs;
  std::string ls;          // the registration list; empty when the target is not listed yet
  int file_no = 0;         // its number in the list
  // The current company's files.
  static Target of_company(common::FileIds& ids, int file_no);
  // The files of `file_no` under names given by `name` (a company's work names).
  static Target of(const std::function<std::string(std::string_view fid)>& name);
};

enum class Refusal {
  None,
  Unpaired,         // a branch posting without its partner (slip: the branch's slip number)
  TotalsDiffer,     // the branch's account totals are not what its journal implies (account)
  SlipsUsedUp,      // the raised slip numbers pass 99999
  JournalKeyTaken,  // a raised key the target already holds (slip: the branch's)
  AccountKeyTaken,  // a main account's new sub-account 001 exists already (account)
  RemapsFull,       // more than 300 main accounts to move in one column
  AccountOverflow,  // an account's sum past 11 digits (account)
  TaxOverflow,      // a consumption-tax sum past 11 digits (part, key)
  AssetNumbers,     // no free asset number left in a kind (kind)
  TargetUnusable,   // a target file cannot be opened, read or written (part, status)
  Misfit,           // the target's master, read under the merge's locks, fails the caller's
                    // check (Hooks::fits: its business or periods changed since the screen
                    // checked them); master: that master
};

struct Outcome {
  Refusal refusal = Refusal::None;
  Part part = kKM;
  std::int64_t slip = 0;       // Unpaired, JournalKeyTaken: the branch's slip number
  std::int64_t code = 0;       // TotalsDiffer, AccountKeyTaken, AccountOverflow: the account; AssetNumbers: the kind
  std::string key;             // TaxOverflow: the record's key
  files::FileStatus status;    // TargetUnusable: the status of the call that failed (files::failed_call_of)
  // TargetUnusable: the kind of call of the step that failed (an open, the unit's locks, a read, a
  // write or the commit); the file layer's record of the call tells what the call itself was.
  files::FailedCall::Kind step = files::FailedCall::Kind::Write;
  std::string what;            // TargetUnusable: the file as messages name it (UTF-8) when it is no
                               // part's (the company master, the registration list, the sticky
                               // notes) or the unit named it (the file whose lock or commit failed,
                               // another program's among them); empty: the part's
  // What was merged.
  std::array<std::int64_t, kPartCount> counts{};
  std::int64_t slip_base = 0;
  DJM::Rec master;             // the target's master as written (Misfit: as read)
  explicit operator bool() const { return refusal == Refusal::None; }
};

struct Hooks {
  int mode = 0;                                  // 0 合算, 1 併合: the consolidation mark
  std::int64_t today = 0;                        // YYYYMMDD
  std::function<void(Part)> step;                // a part begins
  std::function<void(Part, std::int64_t)> done;  // a part ended with its count
  std::function<void(Part, std::int64_t)> progress;   // every tenth record
  // Asked with the target's master as the merge read it, its files locked, before anything is
  // planned or written: what the caller checked the branch against before (the business and the
  // periods) checked again where no other program can change it; false refuses (Misfit).
  std::function<bool(const DJM::Rec& target)> fits;
};

// The checks and the merge (see above).
Outcome merge(const Branch& branch, const Target& target, const Hooks& hooks);

// The branch's slips beside a target's journal, compared by what they are, not by a stamp: a slip
// of the branch is the target's when the target holds a slip of its number whose postings are the
// same, key by key (each line and tax line, with its account, counter account, date, amount and
// tax amount).  The debit postings of both are compared, in one pass over each journal in key
// order: a journal whose pairs agree says everything of a slip by them.  In the same pass the
// slips' contents are taken apart from their numbers, to find the branch's slips the target holds
// under the numbers an earlier merge gave them (their own raised by one base, in their order): a
// set merged before, or a later save of the branch merged before, which a comparison by number
// does not see.
struct SharedSlips {
  files::FileStatus status;   // the target journal's read that failed ("00": read whole, or none there)
  std::int64_t slips = 0;     // the branch's slips
  std::int64_t same = 0;      // of them, the target's
  // Of the others, those the target holds with the same postings under another number where a
  // merge would have put them: two or more of them under one shift, on slips of the target that
  // follow one another (a slip it holds by chance, the same fee on the same day, is found alone).
  std::int64_t merged = 0;
};
SharedSlips shared_slips(const Branch& branch, std::string_view target_journal);

// What the slips tell of a set beside the company it would go into (`target`, its master):
enum class Kinship {
  Apart,         // none of the set's slips is the company's: a branch of its own, merged whatever
                 // its origin says
  Shares,        // some of them are, not all: merging posts those a second time (asked, No the
                 // default; those found where an earlier merge put them, SharedSlips::merged,
                 // asked about after)
  MergedBefore,  // none is the company's under its number, but some are where an earlier merge
                 // put them: the set may have been merged already, and merging posts those a
                 // second time (asked, No the default)
  Own,           // every one is: the company's own journal, or a copy of it (refused)
  OwnByOrigin,   // the set holds no slip to tell by, and its origin is the company's
                 // (store/companies/origin.h): merging adds its accounts' amounts a second time (asked)
};
Kinship kinship(const SharedSlips& slips, const DJM::Rec& set_master, const DJM::Rec& target);

// The refusal checks of the branch alone, which need no target: pairs and totals.
Outcome check_branch(const Branch& branch);

}  // namespace hrb::consolidation
