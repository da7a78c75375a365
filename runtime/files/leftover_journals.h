// The journals SQLite leaves in a data folder that no longer hold a commit, cleared at a start.
//
// A keyed file's rollback journal (NAME-journal) holds, while a commit is under way, the pages the
// commit changes; the super-journal of files committing together (NAME-mjXXXXXXXXX, beside the
// first of them) names their journals until the moment the commit happens, when it is deleted.  A
// program killed in a commit leaves them behind.  SQLite rolls a hot journal back at the next open
// of its file, but what no longer holds a commit it leaves for good: a journal whose file is gone
// (a work file swept), one whose header is zeroed, and a super-journal whose journals are all gone.
//
//   files::clear_leftover_journals(data_folder);   // at the start, no other program at work
#pragma once

#include <filesystem>
#include <vector>

namespace hrb::files {

// Every hot journal of `folder` is rolled back first, as the next open of its file would do;
// then every journal that holds no commit is removed (each while its file's write lock is held,
// so no commit can be under way in it), and every super-journal none of whose journals is left.
// A journal whose file cannot be opened, locked or rolled back stays, and so does a super-journal
// that names a journal left.  Only for a folder no other program is at work on: its commit's
// journals are its own.  The files removed.
std::vector<std::filesystem::path> clear_leftover_journals(const std::filesystem::path& folder);

}  // namespace hrb::files
