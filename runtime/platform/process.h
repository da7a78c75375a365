// Starting other programs: a program file and its argument vector, never a shell command
// line, so no text of a record can change what is run.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace hrb::platform {

enum class Window { Hidden, Normal };

// Starts `program` with `args` and returns at once (the program is not waited for; it is
// detached so that it never becomes a zombie).  Texts are CP932 and are converted for the host.
// A program named without a folder is looked for in the current folder, then the program
// folder, then the PATH.  Returns 0 when it was started, a negative number when it cannot be
// (-1 not found or not executable, -2 the start failed).
int start_program(const std::string& program, const std::vector<std::string>& args, Window window);

// Test seam: when set, start_program calls this instead of starting anything and returns its
// result.  An empty function puts the real start back.
using ProgramStarter = std::function<int(const std::string& program, const std::vector<std::string>& args, Window)>;
void set_program_starter(ProgramStarter starter);

// Runs a program (UTF-8 host path and arguments) and waits for it: its exit status, or a
// negative number when it could not be run.  For tools and tests (the installation builder),
// not for screens.
int run_and_wait(const std::string& program, const std::vector<std::string>& args);

}  // namespace hrb::platform
