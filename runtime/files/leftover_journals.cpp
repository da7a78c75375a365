#include "runtime/files/leftover_journals.h"

#include <sqlite3.h>

#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

namespace hrb::files {
namespace fs = std::filesystem;

namespace {

constexpr std::string_view kJournal = "-journal";

bool ends_with(std::string_view s, std::string_view tail) {
  return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

// NAME-mj followed by nine hex digits, as SQLite names a super-journal.
bool is_super_journal(std::string_view name) {
  const std::size_t at = name.rfind("-mj");
  if (at == std::string_view::npos || name.size() - at != 3 + 9) return false;
  return name.substr(at + 3).find_first_not_of("0123456789ABCDEFabcdef") == std::string_view::npos;
}

// Clears `journal` as SQLite would at an open of its file, and further: the file's write lock
// taken rolls a hot journal back (it goes); a journal left then holds no commit and is removed
// while that lock keeps any commit out.  A journal whose file is gone has nothing to roll back.
// True when the journal is gone.
bool clear(const fs::path& journal) {
  std::error_code ec;
  const std::string s = journal.string();
  const fs::path file = s.substr(0, s.size() - kJournal.size());
  if (!fs::exists(file, ec)) return fs::remove(journal, ec) || !fs::exists(journal, ec);
  sqlite3* db = nullptr;
  bool gone = false;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) == SQLITE_OK &&
      sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK) {
    gone = fs::remove(journal, ec) || !fs::exists(journal, ec);
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  }
  sqlite3_close(db);
  return gone;
}

// The journals a super-journal names: its content is their paths, each ended by a NUL.
std::vector<fs::path> named_journals(const fs::path& super) {
  std::ifstream in(super, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  std::vector<fs::path> out;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = text.find('\0', at);
    if (end == std::string::npos) break;
    if (end > at) out.emplace_back(text.substr(at, end - at));
    at = end + 1;
  }
  return out;
}

}  // namespace

std::vector<fs::path> clear_leftover_journals(const fs::path& folder) {
  std::vector<fs::path> journals, supers, removed;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(folder, ec)) {
    const std::string name = e.path().filename().string();
    if (ends_with(name, kJournal)) journals.push_back(e.path());
    else if (is_super_journal(name)) supers.push_back(e.path());
  }
  for (const fs::path& j : journals)
    if (clear(j)) removed.push_back(j);
  // A super-journal is kept while a journal it names is there (by its path, or by its name in
  // this folder should the folder have moved): that journal may still be hot.
  for (const fs::path& s : supers) {
    bool named_left = false;
    for (const fs::path& j : named_journals(s))
      named_left = named_left || fs::exists(j, ec) || fs::exists(folder / j.filename(), ec);
    if (!named_left && fs::remove(s, ec)) removed.push_back(s);
  }
  return removed;
}

}  // namespace hrb::files
