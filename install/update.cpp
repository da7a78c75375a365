#include "install/update.h"

#include <algorithm>
#include <fstream>
#include <set>

#include "install/installer.h"
#include "runtime/files/whole_file.h"

namespace hrb::install {
namespace fs = std::filesystem;

namespace {

bool same_name(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto up = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
    if (up(a[i]) != up(b[i])) return false;
  }
  return true;
}

// The commit record: one staged name a line.  Written through a temporary file, synced, renamed
// and the folder synced, so that it is either there whole or not at all.
void write_record(const fs::path& dir, const std::vector<std::string>& names) {
  const fs::path tmp = dir / (std::string(kCommitRecord) + ".new");
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    for (const std::string& n : names) out << n << '\n';
    out << "END\n";
    out.close();
    if (!out) throw InstallError(tmp.string() + ": the update's commit record cannot be written");
  }
  std::error_code ec;
  if (!files::sync_path(tmp, false)) throw InstallError(tmp.string() + ": the update's commit record cannot be synced");
  fs::rename(tmp, dir / kCommitRecord, ec);
  if (ec) throw InstallError(tmp.string() + ": the update's commit record cannot be made (" + ec.message() + ")");
  files::sync_path(dir, true);
}

// The names of a commit record; false when it is not whole (no END line: it was never renamed
// into place, so it cannot be; a damaged one is not acted on).
bool read_record(const fs::path& file, std::vector<std::string>& names) {
  std::ifstream in(file, std::ios::binary);
  std::string line;
  names.clear();
  while (std::getline(in, line)) {
    if (line == "END") return true;
    if (!line.empty()) names.push_back(line);
  }
  return false;
}

// Moves every listed name that is still staged over its place, then records the names as
// program files and removes the record and the staging folder.
SwitchResult complete(const fs::path& dir, const std::vector<std::string>& names, std::string_view own_program,
                      const std::function<void(int)>& before_file) {
  const fs::path stage = dir / kStagingFolder;
  SwitchResult r;
  int n = 0;
  for (const std::string& name : names) {
    if (before_file) before_file(n);
    ++n;
    const fs::path from = stage / name, to = dir / name;
    std::error_code ec;
    if (fs::exists(from, ec)) {
      fs::create_directories(to.parent_path(), ec);
      fs::rename(from, to, ec);
      if (ec) throw InstallError(to.string() + ": cannot be replaced (" + ec.message() + ")");
    }
    r.files.push_back(name);
    if (same_name(name, own_program)) r.own_program = true;
  }
  files::sync_path(dir, true);
  if (fs::exists(dir / "layouts")) files::sync_path(dir / "layouts", true);
  std::vector<std::string> listed = installed_program_files(dir);
  const std::set<std::string> known(listed.begin(), listed.end());
  bool grown = false;
  for (const std::string& name : names)
    if (!known.count(name)) {
      listed.push_back(name);
      grown = true;
    }
  if (grown) record_program_files(dir, listed);
  std::error_code ec;
  fs::remove(dir / kCommitRecord, ec);
  files::sync_path(dir, true);
  fs::remove_all(stage, ec);
  return r;
}

}  // namespace

fs::path fresh_staging(const fs::path& dir) {
  drop_staging(dir);
  const fs::path stage = dir / kStagingFolder;
  std::error_code ec;
  fs::create_directories(stage, ec);
  if (!fs::is_directory(stage, ec)) throw InstallError(stage.string() + ": the staging folder cannot be made");
  return stage;
}

void drop_staging(const fs::path& dir) {
  std::error_code ec;
  fs::remove_all(dir / kStagingFolder, ec);
}

std::vector<std::string> staged_files(const fs::path& dir) {
  const fs::path stage = dir / kStagingFolder;
  std::vector<std::string> out;
  std::error_code ec;
  if (!fs::is_directory(stage, ec)) return out;
  for (auto it = fs::recursive_directory_iterator(stage, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec))
    if (it->is_regular_file()) out.push_back(fs::relative(it->path(), stage).generic_string());
  std::sort(out.begin(), out.end());
  return out;
}

std::vector<std::string> keep_edition(const fs::path& dir) {
  const fs::path stage = dir / kStagingFolder;
  const std::vector<std::string> staged = staged_files(dir);
  const std::string edition = installed_edition(dir);
  const EditionChoice choice = choose_edition(staged, edition, edition_libraries(dir));
  std::set<std::string> taken;
  for (const auto& [entry, name] : choice.files) taken.insert(entry);
  std::error_code ec;
  for (const std::string& entry : staged)
    if (!taken.count(entry)) fs::remove(stage / entry, ec);
  for (const auto& [entry, name] : choice.files)
    if (entry != name) {
      fs::rename(stage / entry, stage / name, ec);
      if (ec) throw InstallError((stage / entry).string() + ": cannot be staged (" + ec.message() + ")");
    }
  // The edition folders of the update, now empty.
  for (const auto& e : fs::directory_iterator(stage, ec))
    if (e.is_directory() && fs::is_empty(e.path())) fs::remove(e.path(), ec);
  return choice.kept;
}

SwitchResult switch_staged(const fs::path& dir, std::string_view own_program,
                           const std::function<void(int)>& before_file) {
  if (staged_files(dir).empty()) throw InstallError("the update holds no file");
  std::vector<std::string> kept = keep_edition(dir);
  const std::vector<std::string> names = staged_files(dir);
  if (names.empty()) throw InstallError("the update holds no file of the installed edition");
  for (const std::string& name : names) files::sync_path(dir / kStagingFolder / name, false);
  write_record(dir, names);
  SwitchResult r = complete(dir, names, own_program, before_file);
  r.kept = std::move(kept);
  return r;
}

Settled settle_update(const fs::path& dir, std::string_view own_program) {
  Settled s;
  std::error_code ec;
  std::vector<std::string> names;
  if (fs::exists(dir / kCommitRecord, ec) && read_record(dir / kCommitRecord, names)) {
    try {
      s.result = complete(dir, names, own_program, {});
      s.completed = true;
    } catch (const InstallError&) {
      // Left for the next start: the record stays and names what is still staged.
    }
    return s;
  }
  fs::remove(dir / (std::string(kCommitRecord) + ".new"), ec);
  if (fs::exists(dir / kStagingFolder, ec)) {
    drop_staging(dir);
    s.dropped = true;
  }
  return s;
}

}  // namespace hrb::install
