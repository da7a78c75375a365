// Files on the disk whole: a file or a folder synced, a file of bytes put in place in one step
// (as an open for output puts a keyed file in place, Store::replace) or read in one, and the work
// names such a step makes a file under.
//
//   if (!files::sync_path(marker, false) || !files::sync_path(marker.parent_path(), true)) ...
//   const files::FileStatus st = files::put_whole("DATA\\D0012PA.DAT", bytes);
//   files::clear_work_name(files::map_name(link).path, ".$$$");   // what a killed write-back left
#pragma once

#include <cstddef>
#include <filesystem>
#include <string_view>

#include "runtime/files/path_map.h"
#include "runtime/files/status.h"

namespace hrb::files {

// The suffix of the name an open for output makes its new file under before renaming it over
// the file ("D0012PB.DAT.output-tmp"): a keyed file's (Store::replace), and put_whole's unless
// told another.  A program killed in between leaves it; the start clears those of the data files
// (clear_output_work, leftover_journals.h).
inline constexpr std::string_view kOutputWork = ".output-tmp";

// What the name a making of a missing keyed file (KeyedFile::open_or_make) makes its new file
// under puts after the file's name, before a part of its own of 16 hexadecimal digits
// ("D0012KS.DAT.made-1f2e3d4c5b6a7988"): two programs making the file at once never meet under
// one work name.  A program killed before the rename leaves it; the start clears it as it clears
// kOutputWork's (clear_output_work).
inline constexpr std::string_view kMadeWork = ".made-";
inline constexpr std::size_t kMadeWorkDigits = 16;

// The file a work name of an open for output or of a making is for, as the name gives it:
// "D0012KS.DAT" of "D0012KS.DAT.output-tmp" and of "D0012KS.DAT.made-1f2e3d4c5b6a7988"; empty for
// any other name.
std::string_view work_name_file(std::string_view name);

// Flushes a file, or a folder's entries (`folder`), to the disk; false when it cannot be opened
// or synced.
bool sync_path(const std::filesystem::path& p, bool folder);

// `bytes` put in place as the whole of the file `name` (as the screens name files): written
// under `name` + `work` (a file a killed program left there removed first), synced, renamed over
// `name`, and the folder synced; the file's group (group_lock.h) held shared meanwhile.  A program
// killed at any moment leaves the old file or the new one, never a part, and at worst the work
// name.  "00", or the status of the step that failed, the work name removed: a folder under
// either name "90" (nothing is ever put in a folder's place), a folder that may not be written
// "37", a full disk "94".  The faults of file.h on `name`'s Open and Write are taken.
FileStatus put_whole(std::string_view name, std::string_view bytes, std::string_view work = kOutputWork);

// The whole of the file `name` (as the screens name files) read into `out`: "00", "35" when no
// file is there (a folder or anything else that is no plain file is none), "91" for a name that cannot be used, or why it
// cannot be read ("37" ...).  The faults of file.h on `name`'s Open and Read are taken.
FileStatus read_whole(std::string_view name, std::string& out);
// The same of a host path given directly (a save location's file).
FileStatus read_whole(const HostPath& file, std::string& out);

// Removes what a killed program left under the work name `work` (a host path): a file, or a
// folder with nothing in it; a folder that holds anything is no work name's and stays.  True when
// nothing is left under the name.
bool clear_work_name(const std::filesystem::path& work);

}  // namespace hrb::files
