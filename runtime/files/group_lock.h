// Groups of files that a commit puts in place together by renames (the files of one company), so
// that no program ever sees a group half as it was and half as the commit leaves it.
//
// A committing program holds the group's lock exclusively from the commit's marker to the
// marker's removal (GroupCommit).  Every other program holds it shared while it has a file of the
// group open, and while a GroupRead lives (a run that reads the files one after another without
// keeping them open, a copy of them): the open of its first file takes it, waiting while a commit
// is under way, and finding the marker of a commit that a killed program left, finishes that
// commit before the file is opened.  A commit therefore waits for the other programs to close the
// group's files; the group's files are never replaced under a program that has them open.
//
// The lock is an open file description lock on group n's byte of WINNR.LCK in the group's folder
// (lock_bytes.h has every byte of the file): the system lets it go when the process ends,
// however it ends.  In the folder the program runs on it lies on the file its running lock holds,
// and letting that lock go lets the group locks go too (a program does so once it has closed the
// companies' files); holds taken before are then counted no more.  Holds taken while the running
// lock is not held lie on a lock file of the folder's own, until they are all given back.
// Within one process the holds are counted; the process's own commit turns its shared hold into
// the exclusive one and back.
//
// What belongs to a group, whether a commit is left unfinished and how it is finished are the
// caller's (set_group_rule); without a rule nothing is locked.
//
//   files::set_group_rule({.group_of = ..., .unfinished = ..., .finish = ...});   // at the start
//   files::GroupCommit c(folder, 7);
//   if (!c.take().ok()) ...                 // "93": another program keeps the group's files open
//   ... the marker, the renames, the marker removed ...
//   files::GroupRead together(ids.path("DJM "));   // the whole group read as one
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <string_view>

#include "runtime/files/status.h"

namespace hrb::files {

struct GroupRule {
  // The group (1-9999) of a file by its host path; 0 (or any other number): it belongs to none.
  std::function<int(const std::filesystem::path& file)> group_of;
  // Whether group n of `folder` has a commit left unfinished (its marker).
  std::function<bool(const std::filesystem::path& folder, int n)> unfinished;
  // Finishes that commit; called with the group's exclusive lock held.  False: it could not be
  // finished now (the open that found it goes on, with the group as it is).
  std::function<bool(const std::filesystem::path& folder, int n)> finish;
};
void set_group_rule(GroupRule rule);
void clear_group_rule();

// Asked when a group's lock has been waited for longer than a moment (half a second): `commit`
// is true for a commit waiting for other programs to close the group's files, false for an open
// waiting for another program's commit.  True: wait on (asked again after each further wait);
// false: give up ("93").  Without it, a wait lasts the layer's busy wait (busy_wait()) and a
// commit's twelve times that.
void set_group_wait_question(std::function<bool(bool commit)> ask);

// The shared hold of the group of `file` (a host path), taken when the file belongs to one.
class GroupHold {
 public:
  GroupHold() = default;
  ~GroupHold() { release(); }
  GroupHold(GroupHold&& o) noexcept : folder_(std::move(o.folder_)), n_(o.n_), era_(o.era_) { o.n_ = 0; }
  GroupHold& operator=(GroupHold&& o) noexcept;
  GroupHold(const GroupHold&) = delete;
  GroupHold& operator=(const GroupHold&) = delete;

  // "00" (also when the file belongs to no group or there is no rule), "93" when another program's
  // commit holds the group past the busy wait, or the system's error when the lock call itself
  // fails (status_of_errno), told at once.
  FileStatus take(const std::filesystem::path& file);
  void release();
  bool held() const { return n_ != 0; }

 private:
  std::filesystem::path folder_;
  int n_ = 0;
  unsigned era_ = 0;   // its folder's era when it was counted (group_lock.cpp)
};

// A run that reads a group's files one after another: the group of `name` (a file of it, as the
// screens name files) held shared while it lives.
class GroupRead {
 public:
  explicit GroupRead(std::string_view name);
  FileStatus status() const { return status_; }

 private:
  GroupHold hold_;
  FileStatus status_;
};

// The one shape of GroupCommit and GroupTurn: this process's exclusive lock on one byte of the
// lock file WINNR.LCK of a folder (lock_bytes.h), counted within the process (taken again at once;
// the last release lets the byte go, or turns it back into the process's shared hold of it when it
// has one), and let go with the folder's running lock as the group locks are.  What byte it locks
// and how its take waits while another program holds the byte are its parameters.
class ExclusiveByte {
 public:
  // How a take waits while another program holds the byte.
  struct Wait {
    // The group wait question is asked as a commit waits (for the programs that have a group's
    // files open) or as an open waits (for another program's commit).
    enum class Asked { AsCommit, AsOpen } asked = Asked::AsOpen;
    // Without a question, how many busy waits (busy_wait()) it waits.
    int busy_waits = 1;
    // What it lets go before it waits: nothing, or the process's pending writes and read positions
    // (commit_all, so that the holder's commits never wait for a program that waits for it).
    enum class Before { Nothing, CommitAll } before = Before::Nothing;
    // Groups in the order of their numbers: while this process holds a group of the folder
    // numbered above the byte's own group, the take is tried once, as try_take.
    enum class Order { Any, GroupNumbers } order = Order::Any;
  };

  // `byte` below 0: nothing to lock (taken at once, nothing counted).
  ExclusiveByte(std::filesystem::path folder, off_t byte, Wait wait) : folder_(std::move(folder)), byte_(byte), wait_(wait) {}
  ~ExclusiveByte() { release(); }
  ExclusiveByte(const ExclusiveByte&) = delete;
  ExclusiveByte& operator=(const ExclusiveByte&) = delete;

  // Waits while another program holds the byte, as `wait` says; "00" (also for a folder that takes
  // no lock file: nothing is locked there), "93" when another program keeps it past the wait or
  // the question says not to wait on, the failure of the commit made before the wait, or the
  // system's error when the lock call itself fails (status_of_errno: "95" an input-output error,
  // noted as the lock it was), told at once and never as the byte in use.
  FileStatus take();
  // The same without waiting: "93" at once when another program holds the byte, the system's
  // error when the lock call fails.
  FileStatus try_take();
  void release();
  bool held() const { return held_; }

 private:
  enum class Tries { Once, Waiting };
  FileStatus take(Tries tries);
  std::filesystem::path folder_;
  off_t byte_;
  Wait wait_;
  bool held_ = false;
  unsigned era_ = 0;   // its folder's era when it was counted; 0: counted nowhere (group_lock.cpp)
};

// The exclusive hold of group `n` of `folder` for a commit of renamed files, on the group's own
// byte.  Waits while other programs hold the group (with the wait question, asked as a commit
// waits; without one, twelve busy waits).  Without a rule the lock is taken all the same: the
// commit does not depend on who reads.  Groups are waited for in the order of their numbers: while
// this process holds a group of the folder numbered above n, the take is tried once, as try_take.
// This program's own shared hold of the group, if any, turns into the exclusive one once no other
// program holds it, and back at the release.
class GroupCommit : public ExclusiveByte {
 public:
  GroupCommit(std::filesystem::path folder, int n);
};

// A turn that one program at a time takes on group n of `folder`, for a run that must be alone
// among the programs on files of the group that it makes anew, without keeping out anyone's reads
// or commits of the group (the link import of a company: its look for the lines already posted, the
// work it builds from the link text, its posting and its write-back, one program's after the
// other's): an exclusive lock on the group's turn byte (lock_bytes.h), apart from the group's own
// lock.  Taken at once when no other program has it; else the process's pending writes are
// committed and its read positions let go first (commit_all), so that the holder's commits never
// wait for a program that waits for the turn, and it is waited for as an open waits for a commit
// (the group wait question, asked as an open waits; without one, up to the busy wait).  A number
// outside 1-9999 locks nothing.  Counted within the process: the parts of a run take it again.
//
//   files::GroupTurn turn(folder, 12);
//   if (const files::FileStatus st = turn.take(); !st.ok()) ...   // "93": another program's run
//   ... the run ...                                               // let go with `turn`
class GroupTurn : public ExclusiveByte {
 public:
  GroupTurn(std::filesystem::path folder, int n);
};

}  // namespace hrb::files
