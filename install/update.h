// A program update of an installation, switched in one step: the update installer extracts every
// disk of an update into a staging folder of the installation (on its file system), and only when
// the whole set is there does it switch the staged files into place.
//
//   const fs::path stage = install::fresh_staging(dir);       // an earlier unfinished one dropped
//   ... extract each disk into stage (the extractor's -P keeps it to program files) ...
//   install::SwitchResult r = install::switch_staged(dir, "WINNRUP1");
//   install::drop_staging(dir);                               // a stop before the switch
//   install::settle_update(dir);                              // at every program's start
//
// Before the switch the staged files are fitted to the installation's edition (keep_edition).
// The switch first makes a commit record durable (UPDATE.CMT: the staged names), then renames each
// staged file over its place, adds the new names to the list of installed program files, and
// removes the record and the staging folder.  A kill during the switch leaves the record: the next
// start of the program or of the installer (settle_update) completes the switch before any module
// is loaded, so the installation is then the new set whole; a kill before the record leaves the old
// program as it was, and the staging folder is removed.  Data, settings and company files are
// never staged (the extraction refuses them), so the switch never touches them.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace hrb::install {

inline constexpr const char* kStagingFolder = "UPDATE.STG";   // below the installation folder
inline constexpr const char* kCommitRecord = "UPDATE.CMT";

// The staging folder made anew and empty.  Throws InstallError when it cannot be made.
std::filesystem::path fresh_staging(const std::filesystem::path& dir);

// Removes the staging folder and everything in it (nothing is switched).
void drop_staging(const std::filesystem::path& dir);

// The staged files as relative names ("HRB010.so", "layouts/HRB150A.json"), sorted.
std::vector<std::string> staged_files(const std::filesystem::path& dir);

struct SwitchResult {
  std::vector<std::string> files;   // the names switched into place
  bool own_program = false;         // one of them is the program `own_program` named
  std::vector<std::string> kept;    // libraries left as installed: the update has no build of their edition
};

// Fits the staged files to the installation's edition (EDITION.SET), by the rule mkinstall
// installs an edition with (choose_edition): an "older/NAME" of the update goes in as NAME for an
// older installation, other editions' files are dropped, and a library the installed edition has
// its own build of stays as installed when the update has none of that edition.  Returns the
// names of the libraries so kept.  Throws InstallError when a file cannot be staged under its name.
std::vector<std::string> keep_edition(const std::filesystem::path& dir);

// Switches the staged files into place (see above).  `before_file` (tests) runs before the n-th
// file (from 0) is moved.  Throws InstallError when the record cannot be made (nothing switched)
// or a file cannot be moved (the record stays: the next start completes the switch).
SwitchResult switch_staged(const std::filesystem::path& dir, std::string_view own_program,
                           const std::function<void(int)>& before_file = {});

struct Settled {
  bool completed = false;           // an interrupted switch was completed
  bool dropped = false;             // an unfinished staging folder was removed
  SwitchResult result;              // what the completion switched
};

// At a program's start: completes a switch its commit record names, or removes a staging folder
// left without one.  Never throws; a switch that still cannot complete stays for the next start.
Settled settle_update(const std::filesystem::path& dir, std::string_view own_program);

}  // namespace hrb::install
