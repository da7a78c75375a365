// Windows-style file names, as the screens hold them, to host paths.
//
// Screens name files the way they did on Windows: "DATA\S0000CMK.DAT", "A:\JM.FDD",
// ".\DATA\ERROR-FL.DAT", CP932 bytes from a fixed field (trailing blanks are ignored).  The map
//  - decodes the CP932 name first and only then splits it at "\" (or "/"), so a 0x5C that is the
//    second byte of a two-byte character (表 = 0x95 0x5C) is never taken for a separator;
//  - takes a relative name relative to the installation folder (the current folder: the program
//    runs with the installation folder as its current folder);
//  - maps a drive letter A-Z through DRIVES.SET of the installation (lines "A=/media/floppy";
//    a relative folder is taken from the installation folder) and otherwise to the default folder
//    <installation>/drives/<letter>, except drive Z, which stands for the host's root "/" unless
//    DRIVES.SET says otherwise (so that any host file has a name: "Z:\home\user\X.CSV"); a
//    name that starts with "\" but has no drive is on drive C;
//  - matches every part of the name case-insensitively (ASCII letters) against what exists, so an
//    existing "d0012jm.dat" is found as "D0012JM.DAT"; parts that do not exist keep the spelling
//    given, so a new file is created under the name as given;
//  - refuses a name that is blank ("91"), a UNC name, a name with a NUL, or one that climbs out of
//    its root (the drive folder, or the installation folder for relative names) through "..".
//
// windows_name() goes the other way, for host paths that come from outside the program (the file
// dialog): the Windows-style name that maps back to the same path.
#pragma once

#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

#include "runtime/files/status.h"

namespace hrb::files {

// A host path given directly (tools, tests), not a Windows-style name.
struct HostPath {
  std::filesystem::path path;
};

struct MappedName {
  FileStatus status;               // "00", or "91" when the name cannot be used
  std::filesystem::path path;      // the host path (absolute) when status is "00"
};

class PathMap {
 public:
  // `installation`: the folder of DRIVES.SET and the default drive folders; empty means the
  // process's current folder at the time of each mapping.
  explicit PathMap(std::filesystem::path installation = {});

  MappedName map(std::string_view cp932_name) const;
  // The Windows-style name (CP932) of a host path, such that map(name) gives the path again: a
  // relative name ("DATA\S0000CMK.DAT") for a path inside the installation folder, "X:\..." for
  // one inside the folder of drive X, the name on the drive of the host's root ("Z:\...") for
  // anything else; where several hold it, the one whose folder lies deepest (the installation
  // before a drive of the same folder, then A before B).  A relative path is taken from the
  // current folder.  Empty when no name maps back to it: a part that CP932 cannot hold, a "\"
  // or a trailing dot or blank in a part, or no drive for the host's root.  `on_a_drive`: a name
  // on a drive only ("X:\..."), passing the installation folder's relative names over (a save
  // location names its drive).
  std::string windows_name(const std::filesystem::path& host, bool on_a_drive = false) const;
  // The folder a drive letter stands for (absolute; it need not exist).
  std::filesystem::path drive_folder(char letter) const;
  std::filesystem::path installation() const;
  void set_installation(const std::filesystem::path& folder);

  // Sets a drive for this map only, over DRIVES.SET.
  void set_drive(char letter, const std::filesystem::path& folder);

 private:
  struct Drives {
    std::filesystem::path base;
    std::filesystem::file_time_type stamp{};
    bool loaded = false;
    std::map<char, std::filesystem::path> folders;
  };
  const Drives& drives() const;

  std::filesystem::path installation_;
  std::map<char, std::filesystem::path> overrides_;
  mutable std::mutex m_;
  mutable Drives drives_;
};

// The map every file of the process goes through.
PathMap& path_map();
// Points the process-wide map at an installation folder (empty: the current folder).
void set_installation_folder(const std::filesystem::path& folder);

// Name of a file as a screen gives it, mapped through path_map().
inline MappedName map_name(std::string_view cp932_name) { return path_map().map(cp932_name); }
// A host path as a screen names it, through path_map(); see PathMap::windows_name.
inline std::string windows_name(const std::filesystem::path& host_path, bool on_a_drive = false) {
  return path_map().windows_name(host_path, on_a_drive);
}

// One part of a host folder matched case-insensitively: the existing entry of `dir` whose name
// equals `part` ignoring ASCII case (an exact match first), else `part` itself.
std::string match_entry(const std::filesystem::path& dir, const std::string& part);

}  // namespace hrb::files
