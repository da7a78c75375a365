// The lock a running program holds on its data folder, which the system lets go when the process
// ends, however it ends: an open file description lock (shared) on the lock file beside the
// control file.  Each running program holds it shared; a program alone on the folder can take it
// exclusively for a moment, which is how it tells that it is alone.
//
//   const files::Running r = files::hold_running_lock(lock_path);   // at the start, held to the end
//   if (files::others_running()) ...                               // another program at work
#pragma once

#include <filesystem>
#include <string_view>

namespace hrb::files {

enum class Running {
  Alone,         // no other program holds the lock
  Others,        // another program (of this or another installation) holds it
  Unavailable,   // the lock file cannot be made or locked (a folder that takes no locks)
};

// The lock file of the data folder of the control file named `control_file` (as the screens name
// it): WINNR.LCK beside it; empty when the name cannot be mapped.
std::filesystem::path running_lock_file(std::string_view control_file);

// Takes (or keeps) the shared lock on `lock_file`, making the file when it is missing, and tells
// whether another program holds it too.  A second call for the same file only tells.
Running hold_running_lock(const std::filesystem::path& lock_file);

// Whether another program holds the lock now (false when this program holds none, or when the
// file takes no locks).  With `lock_file` given and no lock held yet, the file is looked at
// without taking the lock.
bool others_running(const std::filesystem::path& lock_file = {});

// Lets the lock go (the process ending does the same).
void release_running_lock();

}  // namespace hrb::files
