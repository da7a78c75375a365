// The lock a running program holds on its data folder, which the system lets go when the process
// ends, however it ends.  Each running program holds it shared; a program alone on the folder
// sees no other holder, which is how it tells that it is alone.
//
// It is held on the lock files the program names (WINNR.LCK beside the control file, where the
// running mark is judged, and WINNR.LCK of the data folder when the data lie in another folder:
// programs of two installations over one data folder see each other there), each as two open
// file description locks, shared on the first byte:
//  - on the lock file (opened for reading and writing, made when it is missing): a lock on a
//    file's bytes is what a network share passes to its server, so programs on other
//    workstations see it;
//  - on the data folder itself: a folder in use cannot be removed or replaced as a file can, so
//    a lock file removed or replaced under a running program is seen by the next program that
//    starts (the folder shows a program at work that does not hold the lock file found there).
//    On a share the folder's lock may be seen by the programs of one workstation only: it is a
//    check beside the file's lock, never instead of it.
// The file is locked first and the folder after it (and the folder's descriptor is let go first
// when the process ends), so that a program at work never holds the folder without the file.
//
//   const files::Running r = files::hold_running_lock({control_lock, data_lock});   // at the start, held to the end
//   if (files::others_running()) ...                  // another program at work on either
#pragma once

#include <filesystem>
#include <functional>
#include <string_view>
#include <vector>

#include "runtime/files/status.h"

namespace hrb::files {

enum class Running {
  Alone,         // no other program holds the lock
  Others,        // another program (of this or another installation) holds it
  Unavailable,   // the lock file cannot be made, opened for reading and writing, or locked
  Replaced,      // a program at work on the folder holds no lock on the lock file there: the
                 // file it locked was removed or replaced, and the one found locks nothing
};

// The lock file beside the file named `file` (as the screens name it; the control file, a data
// file): WINNR.LCK in its folder; empty when the name cannot be mapped.
std::filesystem::path running_lock_file(std::string_view file);

// Takes (or keeps) the shared lock on each of `lock_files` and its folder, making a file when it
// is missing, and tells whether another program holds any of them too (Others), or a file of them
// was replaced (Replaced); a lock held on other files is let go first.  The first file is the
// program's own, on which the mark's turn is taken (MarkTurn); a file named twice, or
// under two names, is held once.  A call that takes the lock and gives Unavailable or Replaced
// holds nothing (and takes away a lock file it made); a second call for the files held only
// tells, and keeps holding whatever it tells (Replaced too: a program at work whose lock file was
// replaced goes on holding the one it locked).  `why` gets the status of an Unavailable (the
// failed open's "35", "37" ...).
Running hold_running_lock(const std::vector<std::filesystem::path>& lock_files, FileStatus* why = nullptr);
Running hold_running_lock(const std::filesystem::path& lock_file, FileStatus* why = nullptr);

// Whether another program holds the lock now, on a file this program holds or on its folder
// (false when this program holds none and `lock_file` is not given): `lock_file` one of the files
// held, or not given, asks of all of them.  With another `lock_file` given, that file and its
// folder are looked at without taking the lock.
bool others_running(const std::filesystem::path& lock_file = {});

// The lock file this program's running lock holds, when `folder` is the folder of one it holds (the
// same folder, however spelt): its descriptor, which stays the running lock's, and the number of the
// hold, new each time the lock is taken.  The company locks of that folder (group_lock.h) take
// their bytes on it, so that they are on the file the running lock proved to be the one the
// programs at work hold, even after that file was removed; they go with it when the lock is let
// go, which its user tells by the hold's number.  {-1, 0} otherwise, and in a child made by fork,
// which holds nothing of its parent's lock (its copies of the descriptors are closed at the fork).
struct RunningLockFile {
  int fd = -1;
  unsigned hold = 0;
};
RunningLockFile running_lock_descriptor(const std::filesystem::path& folder);

// A turn on a lock file the running lock holds: an exclusive lock on the file's turn byte
// (lock_bytes.h), which one program has at a time, from the turn's construction to its end; waited
// for while another program has it (a turn lasts a few reads and writes), a wait longer than the
// busy wait asked about (set_mark_turn_question).  Only with the running lock held
// (hold_running_lock): without it, or when the turn cannot be taken (another program keeps it past
// the wait and the question says not to wait on; the lock call failing, failure()), none is taken,
// and outcome() tells which.  Three turns, each of its own type:
//  - the data folder's (DataFolderTurn, on the data folder's lock file): the start's first steps,
//    which make what the data folder lacks and sweep what killed programs left, are taken in it,
//    so that no two starts of any installation over the folder do them at once, and a program of
//    its own waits for it before it reads anything;
//  - the running mark's (MarkTurn, on the program's own lock file, the first the running lock
//    holds).  The running mark of the control file tells a start whether the programs before it
//    ended normally: each program's start judges it (sets it, or finds it set), and the last
//    program to end clears it, both in the mark's turn; every program whose start judged the mark
//    holds the mark (a shared lock on another byte) until its end has cleared it or left it set.
//    A mark found set while another program holds the mark is that program at work; found set
//    while none does, it was left by a program that did not end normally (a program that has
//    taken its running lock and not yet judged the mark holds none: it has set nothing).  A
//    program that ends clears the mark only while no other holds it, and lets its own go in the
//    same turn, so that of two programs ending together the later one clears it.  Without the
//    turn others_hold_mark() is true (a program that cannot tell never takes the mark for its
//    own);
//  - the control record's (ControlRecordTurn): the same turn as the mark's, around every other
//    rewrite of control record 1 (the current company, the save location), its read and its
//    rewrite in it, so that what is rewritten is the record as the last program left it, and no
//    rewrite of a program at work interleaves with another's, a start's judgment or an end's
//    clearing (common/control_record.h).
//
//   { files::DataFolderTurn turn(data_lock); if (turn.taken()) ... the start's first steps ... }
//   files::MarkTurn turn;                           // the start, once the running lock is held
//   ... read the mark: "0" is set to "1"; "1" with turn.others_hold_mark() is another at work ...
//   turn.hold_mark();
//   files::MarkTurn turn;                           // the end
//   if (!turn.others_hold_mark()) ... clear the mark ...
//   turn.let_mark_go();
//   files::ControlRecordTurn turn;                  // a program at work, control record 1 rewritten
//   ... taken, or NoRunningLock: read record 1, change it, rewrite it (common::change_control_record) ...
//
// What a turn waited for is for, told to the question: another program's start or end, or a
// rewrite of control record 1 by this program at work (Cancel then leaves the record as it is).
enum class TurnFor { StartOrEnd, ControlRecord };
// Asked when a turn has been waited for as long as the busy wait (another program stopped or
// slow inside its start's first steps, its end, or its rewrite of control record 1): true waits
// on, asked again after each further busy wait; false gives the turn up.  Without it the wait
// gives up after the busy wait.
void set_mark_turn_question(std::function<bool(TurnFor)> ask);

// What became of a turn asked for.
enum class TurnOutcome {
  Taken,
  NoRunningLock,   // the program holds no running lock on the file (a tool run alone, a screen's
                   // unit test): there is no turn to take, and no other program to wait for
  GivenUp,         // another program kept it past the wait, and the question (or its absence)
                   // gave it up; or the running lock was let go meanwhile
  Failed,          // the lock call failed (failure())
};

class LockFileTurn {
 public:
  ~LockFileTurn();
  LockFileTurn(const LockFileTurn&) = delete;
  LockFileTurn& operator=(const LockFileTurn&) = delete;

  bool taken() const { return hold_ != 0; }
  TurnOutcome outcome() const { return outcome_; }
  // Why a turn was not taken when the lock call itself failed (the system's error: "95" an
  // input-output error, as failed_call_of tells the lock), which is told at once and never waited
  // for as another program's turn; "00" for a turn taken, given up after the wait, or not to be
  // had without the running lock.
  FileStatus failure() const { return failure_; }

 protected:
  // The turn of `lock_file`, one of the files the running lock holds (not given: the program's
  // own); none taken when it holds no such file.  `what` is told to the question of a long wait.
  explicit LockFileTurn(const std::filesystem::path& lock_file, TurnFor what = TurnFor::StartOrEnd);
  // Taken, on the running lock's hold that is still held.
  bool current() const;
  unsigned hold_ = 0;   // the running lock's hold the turn was taken on (0: none)
  int fd_ = -1;         // the lock file it was taken on, the running lock's descriptor
  FileStatus failure_;  // the lock call that failed
  TurnOutcome outcome_ = TurnOutcome::NoRunningLock;
};

// The data folder's turn, on its lock file `data_lock` (one the running lock holds).
class DataFolderTurn : public LockFileTurn {
 public:
  explicit DataFolderTurn(const std::filesystem::path& data_lock) : LockFileTurn(data_lock) {}
};

// The running mark's turn, on the program's own lock file.
class MarkTurn : public LockFileTurn {
 public:
  MarkTurn() : LockFileTurn({}) {}
  // Whether another program holds the mark now.
  bool others_hold_mark() const;
  // This program holds the mark from now until it lets it go or ends.
  void hold_mark();
  void let_mark_go();
};

// The mark's turn taken around a rewrite of control record 1 by a program at work.
class ControlRecordTurn : public LockFileTurn {
 public:
  ControlRecordTurn() : LockFileTurn({}, TurnFor::ControlRecord) {}
};

// Lets the lock go, and with it the company locks taken on its files and the running mark (the
// process ending does the same): another program sees no lock of this one's after it.
void release_running_lock();

}  // namespace hrb::files
