// Internal: the disk writes of a large batch started while the program still works, not all left
// for the commit's sync.
//
// The system holds a file's changed pages in memory until something makes it write them (here
// for minutes: the background writeback starts late), so a commit after a batch of hundreds of
// megabytes waited for all of them at its sync while the disk had been idle the whole time the
// batch went into the trees.  After each tree of a large batch the layer asks the system to start
// writing what the file and its journal hold so far, on a thread of its own, and goes on at once:
// the commit's sync then finds most of it written.  This changes nothing of what reaches the disk
// or in which order it may: SQLite writes a page into the file only when its journal allows it to
// be on the disk, and the system may write any such page whenever it likes.  Each commit is
// synced in full as before.
#pragma once

#include <cstddef>
#include <filesystem>

namespace hrb::files::detail {

// The batches worth it: writes of at least this many records at once.
inline constexpr std::size_t kEarlyWritebackRows = 50000;

// Starts the writing of the changed pages of the file `p` and of its rollback journal, without
// waiting for it.  Nothing on systems without a way to start it.
void start_writeback(const std::filesystem::path& p);

// Waits until the writing started so far has been handed to the system (for tests).
void wait_for_writeback();

}  // namespace hrb::files::detail
