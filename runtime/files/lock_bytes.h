// The bytes of the lock file WINNR.LCK (beside the control file, and in the data folder when the
// data lie in another folder), each locked with an open file description lock (fcntl F_OFD_*: the
// system lets it go when the process ends, however it ends), and who locks each how:
//   0          the running lock (running_lock.h): shared by every running program, on both files
//   1 + n      company n's group (group_lock.h, n from 1 to 9999), in the company's folder:
//              shared by every program that has a file of the company open, exclusively by the
//              one committing the company
//   10001      a turn (running_lock.h): exclusive, on the data folder's file while a
//              program's start takes its first steps (DataFolderTurn; a program of its own waits
//              for it), on the control file's while a start judges the mark or an end clears it
//              (MarkTurn) and around every other rewrite of control record 1, its read and its
//              rewrite (ControlRecordTurn: the current company, the save location)
//   10002      the running mark held, on the control file's: shared by every program whose start
//              judged the mark
//   10002 + n  company n's turn (group_lock.h, GroupTurn), in the company's folder: exclusive, by
//              the one program at a time that runs a company's link import (its look for lines
//              posted, its work built, its posting and its write-back)
#pragma once

#include <sys/types.h>

namespace hrb::files::detail {

inline constexpr off_t kRunningByte = 0;
inline constexpr int kLastGroup = 9999;
constexpr off_t group_byte(int n) { return 1 + n; }
inline constexpr off_t kTurnByte = 10001;
inline constexpr off_t kMarkHeldByte = 10002;
constexpr off_t group_turn_byte(int n) { return kMarkHeldByte + n; }

static_assert(group_byte(1) > kRunningByte && group_byte(kLastGroup) < kTurnByte && kTurnByte < kMarkHeldByte &&
                  group_turn_byte(1) > kMarkHeldByte,
              "each lock has a byte of its own");

}  // namespace hrb::files::detail
