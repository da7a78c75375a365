// What every program of this system does before it reads a file of the data folder, beside the
// other programs at work there: the start controller WINNR (app/winnr.h) and the programs a user
// starts on their own (HRB940, HRB964, HRB991, HRB310C: their start screen made by of_its_own).
//  - It refuses a data folder whose name is too long for the files' paths (data_folder_refusal),
//    told, having written nothing.
//  - It holds the running lock (runtime/files/running_lock.h) on WINNR.LCK beside the control file,
//    where the running mark is judged, and on WINNR.LCK of the data folder when NRPATH.SET names
//    another folder: a start of any installation over that folder sees it at work there and
//    sweeps nothing of its work, and the recovery does not run beside it.  A lock it cannot trust
//    (a lock file that cannot be made or opened, or one replaced under the programs at work) is
//    told, and the program ends having written nothing.
//  - Every open of a company's file waits while another program commits the company, finishes a
//    commit a killed program left, and holds the company while the file is open (watch_commits):
//    no commit puts other files in place under it.
//  - It names the company current as it starts and holds it (name_and_hold_current; the menus
//    move the name and the hold at each reading of the control file): every file it opens by its
//    id is that company's, and no other program deletes it or replaces it meanwhile.
//  - A wait for another program longer than a moment (a company's commit, the mark's turn) is
//    asked about in a box, and the windows are drawn again during every wait.
//
//   company::watch_other_programs();                                    // WINNR's start
//   files::hold_running_lock(company::running_lock_files(ids), &why);
//   { files::DataFolderTurn turn(company::data_lock_file(ids)); ... the first steps, the sweep ... }
//
//   return form_qt::run_program(argc, argv, "HRB940", company::of_its_own(&make_record_editor));
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/file_ids.h"
#include "runtime/files/running_lock.h"
#include "runtime/files/status.h"
#include "runtime/form/module.h"
#include "runtime/form/program.h"

namespace hrb::form {
class Screen;
}

namespace hrb::company {

// The lock files the running lock of a program of this installation holds: WINNR.LCK beside the
// control file first, then the data folder's (the folder of the registration list) when it is
// another file (not when the data folder's path cannot be given).
std::vector<std::filesystem::path> running_lock_files(common::FileIds& ids);
// WINNR.LCK of the data folder, where the start's first steps take their turn; the control file's
// when the data folder's cannot be named.
std::filesystem::path data_lock_file(common::FileIds& ids);

// What a data folder too long for the files' paths is told as (common::FileIds::data_folder_fits):
// NRPATH.SET, the folder and its longest length, CP932; empty when the folder fits.  The program
// then ends before it reads or writes anything: no screen could open its files.
std::string data_folder_refusal(common::FileIds& ids);

// What a lock that cannot be trusted is told as (`running` Unavailable, with the status `why` of
// the open that failed, or Replaced), CP932.
std::string untrusted_lock_text(files::Running running, files::FileStatus why);

// A question of a wait for another program (UTF-8; OK: wait on or try again, Cancel: give up), in
// a box of the screen the user works in, or of the program's start screen (minimised as it may
// be) before one is shown, or of `owner` while the program's first screen is being made.
bool ask_about_a_wait(const char* text, form::Screen* owner = nullptr);
// The mark's turn kept by another program past the busy wait (stopped or slow in its start or its
// end): wait on, or give the turn up (at the start the program ends, at the end the mark stays).
bool ask_for_the_turn(bool ending, form::Screen* owner = nullptr);
// The same turn kept past the busy wait while this program at work is to rewrite control record 1
// (the current company, the save location): wait on, or give up, the record left as it is.
bool ask_for_the_control_turn(form::Screen* owner = nullptr);

// Every open of a company's file watched (watch_commits), the waits for a company's commit and for
// the mark's turn asked about, the windows drawn again while the file layer waits.
void watch_other_programs();

// The company the control file names now, named and held (common::name_and_hold) as the menus
// hold theirs: every start does so before it reads anything of the company.  Not "00": the
// program is to end having read nothing of it; "93" when the user chose not to wait for another
// program's commit of it (told by nothing more), any other status with what it is told as in
// `told` when given (CP932): a control file that is there but cannot be read, which names no
// company (nothing is named then), as unreadable_control_text (one that is not there is a start
// without a company); a hold whose lock call on the data folder's lock
// file the system failed, the lock file and the code in the words of a file that failed, and that
// the program ends.
files::FileStatus name_and_hold_current(std::string* told = nullptr);
// A control file that cannot be read as a start tells it, naming the file and the code, the start
// ending (CP932): it names no company, and none is taken for none chosen.  A record 1 cut short
// or missing ("92", "23") with the step to take: the program's own start makes it again.
std::string unreadable_control_text(files::FileStatus st);

// The steps of a program of its own before it reads anything (of_its_own's, and a tool's run that
// works as a program does): the data folder's name checked, the running lock held, a start's first
// steps at work on the data folder waited for, the current company named and held; the questions of
// those waits in boxes of `owner` while no screen is open.  Not `ok`: the program is to end having
// read and written nothing, after `told` (CP932) when it is not empty (a turn or a commit the user
// chose not to wait for is told by nothing more; the others as name_and_hold_current tells them).
struct OwnStart {
  bool ok = false;
  std::string told;
};
OwnStart start_of_its_own(form::Screen* owner = nullptr);

// The start screen of a program of its own, made by `screen` once the program may work on the
// data: the other programs watched, the running lock held, a start's first steps at work on the
// data folder waited for (asked about after the busy wait), the current company named and held.
// A lock that cannot be trusted is told in a box of the screen, and a turn or a commit of the
// company not waited for ends the program: no screen is opened then, and nothing of the data has
// been read or written.
form::ScreenFactory of_its_own(form::ScreenFactory screen);
template <class P>
form::ScreenFactory of_its_own() {
  return of_its_own([](form::Runtime& rt) -> std::unique_ptr<form::Program> { return std::make_unique<P>(rt); });
}

}  // namespace hrb::company
