// For screen tests: an entry into the current company killed as its commit happened (as SQLite
// deletes the unit's super-journal, the kill point commit.super), as an entry screen posts one:
// its two postings in the journal and their amounts in the accounts' totals.  The journal and
// the account master each keep a hot journal naming the super-journal, and neither holds the
// entry once they are rolled back.  Both journals are then made read-only: a user who may not
// write them cannot roll them back, and the start keeps them (files::testing::as_a_user runs a
// test's body as such a user; root writes whatever the modes say, so run as root the body runs
// as the user nobody).
//
//   const std::vector<fs::path> kept = fixture::killed_entry({.slip = 9, .date = 20240416, .debit = 100000, ...});
//   h.open("HRB210.DLL", "HRB210");   // a module is loaded before the body changes its user
//   const std::optional<std::string> told = files::testing::as_a_user(h.path("."), [&] { ... });
//   fixture::writable(kept);
#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <vector>

#include "runtime/files/path_map.h"
#include "runtime/files/tests/hot_journal.h"
#include "testing/company/company.h"

namespace hrb::fixture {

// The killed entry `e` (posted as fixture::post posts it), and its two rollback journals,
// read-only (the account master's first, as the company's files go).
inline std::vector<std::filesystem::path> killed_entry(const Entry& e) {
  files::testing::killed_at_the_super_journal([&] { post({e}); });
  std::vector<std::filesystem::path> journals;
  for (const char* fid : {"DKM ", "DMT "}) {
    const std::filesystem::path journal = files::map_name(path_of(fid)).path.string() + "-journal";
    EXPECT_TRUE(std::filesystem::exists(journal)) << journal;
    ::chmod(journal.c_str(), 0444);
    journals.push_back(journal);
  }
  return journals;
}

// The journals made writable again: the next start rolls them back.
inline void writable(const std::vector<std::filesystem::path>& journals) {
  for (const std::filesystem::path& j : journals) ::chmod(j.c_str(), 0644);
}

}  // namespace hrb::fixture
