// The journals SQLite leaves in a data folder that no longer hold a commit, and the work names
// of opens for output a kill cut short, cleared at a start.
//
// A keyed file's rollback journal (NAME-journal) holds, while a commit is under way, the pages the
// commit changes; the super-journal of files committing together (NAME-mjXXXXXXXXX, beside the
// first of them) names their journals until the moment the commit happens, when it is deleted.  A
// program killed in a commit leaves them behind.  SQLite rolls a hot journal back at the next open
// of its file, but what no longer holds a commit it leaves for good: a journal whose header is
// zeroed, and a super-journal whose journals are all gone.
//
//   files::clear_output_work(data_folder, is_data_file);
//   const files::SweptJournals swept = files::clear_leftover_journals(data_folder, is_data_file);
//   for (const files::KeptJournal& k : swept.kept) tell(k);   // at the start, no other program at work
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "runtime/files/status.h"

namespace hrb::files {

// A journal or super-journal the sweep keeps that the user should hear of: what holds it back.
struct KeptJournal {
  enum class Why {
    FileMissing,   // a hot journal whose file is not there: it is rolled back when the file is back
    Unreadable,    // `blocker` cannot be read: a super-journal, or the journal itself
    Unwritable,    // `blocker` (the journal, its file or the folder) cannot be written: no rollback
  };
  std::filesystem::path journal;   // what is kept
  Why why = Why::FileMissing;
  std::filesystem::path blocker;   // the missing file, or the one that cannot be read or written
  // The status an open of the file would give for it: "35" when missing, "37" otherwise.
  FileStatus status() const { return why == Why::FileMissing ? status::kMissing : status::kNoPermission; }
};

struct SweptJournals {
  std::vector<std::filesystem::path> removed;
  std::vector<KeptJournal> kept;   // only those to be told; one another program holds is not
};

// Names the data files whose journals the sweep may touch ("D0012MT.DAT"): the file name alone.
using OwnFile = std::function<bool(std::string_view name)>;

// Sweeps `folder` of the journals of its files that `own` names; nothing else in it is looked at.
// A journal must carry SQLite's header (its magic, or the header SQLite zeroes) and a super-journal
// hold SQLite's list of journal names: another file of such a name is left alone, and so is
// anything that is not a plain file.
//  - A hot journal (its magic) is rolled back, as the next open of its file would do, under the
//    file's write lock; it stays, told, when its file is missing, when it or its file or the folder
//    cannot be written, or when it cannot be read.  One whose file another program holds stays.
//  - A hot journal that names a super-journal that cannot be read stays as it is, with that
//    super-journal, told: while the super-journal is there its commit did not happen, and only its
//    list says which journals belong to it.
//  - A journal that holds no commit (its header zeroed, or empty) is removed under its file's write
//    lock, or at once when its file is not there.
//  - A super-journal is removed once none of the journals it names is left.
// Only for a folder no other program is at work on: its commit's journals are its own.
SweptJournals clear_leftover_journals(const std::filesystem::path& folder, const OwnFile& own);

// The work names an open for output or a making of a missing file leaves when its program is
// killed before the rename ("D0012PB.DAT.output-tmp", "D0012KS.DAT.made-1f2e3d4c5b6a7988":
// work_name_file of whole_file.h) cleared from `folder` for the files
// `own` names: each removed when it is a file or a folder with nothing in it; a folder that holds
// anything stays (the open for output it blocks names it).  A work name is never taken for its
// file: the file stays as it is.  Only for a folder no other program is at work on (the work name
// may be of its open under way).  The names removed.
std::vector<std::filesystem::path> clear_output_work(const std::filesystem::path& folder, const OwnFile& own);

// What the sweep would keep of `file`'s rollback journal, judged as it judges one: a journal that
// cannot be read, or a hot one that cannot be rolled back now (its file missing, it or its file
// or the folder not writable, its super-journal unreadable).  Nothing when there is no journal,
// when it holds no commit, or when the next open of the file rolls it back.  A run that would
// replace or rebuild the file asks first: such a journal goes only by its rollback, or the
// commit it holds back would be left half done.
// Only what no program's commit holds is judged, under the file's shared lock as SQLite judges a
// journal hot, so other programs may be at work: a journal beside a file that a program holds
// for writing (its RESERVED lock or more) is that program's commit under way, never kept, and
// the caller meets that commit as it meets any other writer's lock (roll_back_journal is false
// until it has ended); a journal gone meanwhile is none.
std::optional<KeptJournal> kept_journal(const std::filesystem::path& file);

// The kept journals (kept_journal) of `files`, in their order, each told once: the files whose
// journals one super-journal that cannot be read holds back give that super-journal once, as the
// start tells it.  `first`, when given, gets the index in `files` of the first file held back.
std::vector<KeptJournal> kept_journals(const std::vector<std::filesystem::path>& files, std::size_t* first = nullptr);

// A hot rollback journal of `file` that can be rolled back now (kept_journal tells nothing of it)
// rolled back under the file's write lock, as the next open of the file would do.  A run that
// replaces, moves or copies the file asks first: the journal would be played over the file put
// in its place, and a copy would carry the pages of a commit that did not happen.  False when a
// hot journal is left (another program holds the file, or kept_journal keeps it), and while a
// program's commit under way holds the file (kept_journal), which a caller waits for as it waits
// for another program's write lock.
bool roll_back_journal(const std::filesystem::path& file);

}  // namespace hrb::files
