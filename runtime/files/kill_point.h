// Kill points: the places where a test or a crash script ends the program at once, as a kill
// would, to see what a crash there leaves behind.  Beside the fault registry of file.h (which
// makes an operation fail), this one makes the program stop.
//
//   HRB_KILL_AT=company.commit#3 winnr ...      // killed at the third step of a company commit
//   files::kill_point(files::Kill::CompanyCommit);
//   files::kill_point(files::Kill::SaveCopy, "MT.FDD");   // HRB_KILL_AT=save.copy:MT.FDD
//
// The one variable HRB_KILL_AT names a point, optionally a detail after ":" and a count after
// "#" (1 by default): the program ends with status 9 (`_exit`, nothing flushed or closed) the
// count-th time it reaches that point with that detail.  The variables are read once, at the
// first point the program reaches (and again by a child made by fork, at its first point, so that
// a child may set them before it runs): a point reached while no variable names one costs a
// test of a flag.  Every point is listed in kKillPoints.
//
// HRB_STOP_AT, with the same syntax, stops the program there instead (SIGSTOP, as a suspended
// terminal or a debugger would): it holds what it holds until it is continued or killed, which
// is how a test sees what others do while a commit is held half done.  HRB_DELAY_AT, with the same
// syntax, makes the program sleep there for HRB_DELAY_MS milliseconds (100 when it is not set)
// and go on: a slow disk or a busy machine at that moment, for a script that runs two programs
// against each other at full speed.
#pragma once

#include <array>
#include <string_view>

namespace hrb::files {

enum class Kill {
  UpdateMove,       // the program update's switch, before each file it moves
  CompanyCommit,    // a company's commit of renamed files: before each of its steps (the marker
                    // written and synced, each rename, the folder synced, the list entry, the
                    // current company, the marker removed) and after the last
  YearStep,         // the new fiscal year's run: detail "staged", "accounts", "journal" (the
                    // first slip carried), "master", "commit"
  SaveProbe,        // the readiness test of a save location, its probe file made
  SaveCopy,         // the company save, while it copies a set file: detail the set file's name
  SetPut,           // a saved set put in place: before each step (the old set renamed aside, the
                    // syncs, the new set renamed in, the old set removed, the staging removed)
  SaveStamp,        // the company save, the locks of its stamps' unit (the company master and
                    // the list) taken, before anything of the stamps is written
  RegisterFile,     // the registration of a saved company, as a set file's restore begins: detail its name
  RegisterCommit,   // the registration, after its checks, before its commit
  MergeJournal,     // the consolidation, halfway through the journal's writes
  MergeCommit,      // the consolidation, before its unit commits
  UnitCommit,       // the commit of a unit that carries what it writes at its commit (a company's
                    // change stamps, files::AtCommit): detail "before" (all of it written,
                    // nothing committed) or "after" (committed)
  CommitAcross,     // a commit of files that commit together, as SQLite deletes its
                    // super-journal: every file's pages and journal written, the moment the
                    // commit happens in all of them (an entry's unit, a registration's ...)
  StartMark,        // the program's start, its running lock taken, before it judges the running
                    // mark (what another program starting meanwhile does to it)
  OutputMade,       // an open for output or a making of a missing file, its new file made and
                    // set up under its work name, before the file is taken as made or put in
                    // place (what another program does meanwhile)
  StartHeld,        // the start of a program of its own (HRB940 ...), its running lock taken and
                    // a start's first steps waited for, before its screen reads anything (what
                    // another program starting meanwhile sees of it)
  StagingTake,      // the lock of a save location's staging: its lock file opened by its name,
                    // before it is locked (what another save or reader of the location does
                    // meanwhile)
  JournalRead,      // the judgement of a file's rollback journal (files::kept_journal,
                    // roll_back_journal): its header read, before what holds it back is asked
                    // (what another program's commit of the file does meanwhile)
  ListRebuild,      // the registration list made anew from the company masters: detail "read"
                    // (every master read, the list not held yet) or "held" (the list held and
                    // the masters found as read, nothing written yet): what another program's
                    // writer of the list does meanwhile
  MadePlaced,       // a making of a missing file (KeyedFile::open_or_make), its new file put in
                    // place under the name, before this program opens it (what another program
                    // opening or making the file does meanwhile)
};

struct KillPoint {
  Kill point;
  std::string_view name;   // as HRB_KILL_AT names it
};

inline constexpr std::array<KillPoint, 20> kKillPoints = {{
    {Kill::UpdateMove, "update.move"},
    {Kill::CompanyCommit, "company.commit"},
    {Kill::YearStep, "year.step"},
    {Kill::SaveProbe, "save.probe"},
    {Kill::SaveCopy, "save.copy"},
    {Kill::SetPut, "set.put"},
    {Kill::SaveStamp, "save.stamp"},
    {Kill::RegisterFile, "register.file"},
    {Kill::RegisterCommit, "register.commit"},
    {Kill::MergeJournal, "merge.journal"},
    {Kill::MergeCommit, "merge.commit"},
    {Kill::UnitCommit, "unit.commit"},
    {Kill::CommitAcross, "commit.super"},
    {Kill::StartMark, "start.mark"},
    {Kill::OutputMade, "output.made"},
    {Kill::StartHeld, "start.held"},
    {Kill::StagingTake, "save.staging"},
    {Kill::JournalRead, "journal.read"},
    {Kill::ListRebuild, "list.rebuild"},
    {Kill::MadePlaced, "made.placed"},
}};

std::string_view kill_point_name(Kill point);

// Ends the program when HRB_KILL_AT names this point (and detail) and this is the count-th time;
// stops it when HRB_STOP_AT does, and lets it sleep a moment when HRB_DELAY_AT does.
void kill_point(Kill point, std::string_view detail = {});

// SQLite's deletion of a super-journal reaches the point CommitAcross in the connections opened
// after this call (SQLite's file layer under them looks at its deletions; the layer also learns
// there that a commit across files has happened, and keeps the system's answer to each open for
// writing: sqlite_hooks.cpp).  The file layer calls it before its first connection; calling it
// again changes nothing.
void arm_sqlite_kill_points();

}  // namespace hrb::files
