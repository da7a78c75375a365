// Rebuild of a damaged keyed file, in place under its own name and with the declaration stored
// in it.  A file whose rollback journal holds a commit that cannot be rolled back now (the
// journal or the file not writable ..., leftover_journals.h) is not rebuilt: the rebuilt file
// would stand for a commit that did not happen, and the journal's rollback, the only way back,
// would be gone.  Every record that can still be read whole (its keys agree with its bytes) goes into the
// rebuilt file, with the order of its duplicates kept; a record that is found but not whole, or
// that clashes with another's key, goes as a raw fixed record into the error file, a sequential
// file created only when the first such record comes.  The names are Windows-style as for an
// open (trailing blanks ignored).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/files/leftover_journals.h"
#include "runtime/files/path_map.h"
#include "runtime/files/status.h"

namespace hrb::files {

namespace rebuild_result {
inline constexpr int kDone = 0;              // every record restored
inline constexpr int kDoneWithErrors = 1;    // rebuilt, not whole: records in the error file or lost
inline constexpr int kMissing = 10;          // the file does not exist (or has no usable name)
inline constexpr int kNotKeyed = 11;         // it is not a keyed file
inline constexpr int kNoAccess = 12;         // no permission to read it or to write its folder,
                                             // or its journal holds a commit it cannot roll back
inline constexpr int kErrorFileExists = 13;  // the error file is there already
inline constexpr int kInUse = 14;            // open in this program or locked by another process
inline constexpr int kBeingRebuilt = 15;     // another rebuild of it is running
inline constexpr int kNoSpace = 16;          // the disk is full
inline constexpr int kNoMemory = 128;
inline constexpr int kNoRecords = 131;       // not one record found (the file is left as it was)
inline constexpr int kInconsistent = 132;    // its declaration cannot be read
inline constexpr int kKeptAsItWas = 133;     // the record the file cannot do without (RebuildOptions)
                                             // is not whole: the file is left as it was
inline constexpr int kOther = 99;            // any other failure, the error file's name included
}  // namespace rebuild_result

// The file status that tells a rebuild's result to a user ("93" for a file in use, "94" for a
// full disk ...): "00" for a rebuild done (with or without errors).
FileStatus rebuild_status(int result);

struct RebuildReport {
  int result = rebuild_result::kOther;
  std::size_t kept = 0;      // records in the rebuilt file
  std::size_t errors = 0;    // records written to the error file
  // What the file had lost beyond that, found when it had to be read from its pages: records its
  // alternate keys still name that were found nowhere, and pages of its records that are past
  // the file's end or no longer pages of records.  Either makes the result kDoneWithErrors.
  std::size_t lost = 0;
  std::size_t lost_pages = 0;
  // The journal that kept the file as it was (result kNoAccess): what holds its rollback back.
  std::optional<KeptJournal> held_back{};
  // The prime keys of the records set aside that the rebuilt file does not hold: this rebuild's
  // and those an earlier rebuild set aside that have not come back since (keys_set_aside).
  std::vector<std::string> aside{};
};

struct RebuildOptions {
  // The prime key of a record the file cannot do without: when it is found but not whole, the
  // rebuild writes nothing and leaves the file as it was (kKeptAsItWas), rather than make a file
  // without it.
  std::optional<std::string> required_key{};
};

RebuildReport rebuild_keyed_file(std::string_view name, std::string_view error_file, const RebuildOptions& options = {});
RebuildReport rebuild_keyed_file(const HostPath& file, const HostPath& error_file, const RebuildOptions& options = {});

// What rebuilds of the keyed file `name` (Windows-style, as for an open) could not restore, as
// the file itself keeps it, so that every later run knows of it: the prime keys of the records
// set aside into an error file that the file did not hold again when it was last rebuilt (a key
// may be back since, a record written under it again: the caller reads the file to know), and
// whether a rebuild ever lost records whose keys nobody knows (read from damaged pages).  Nothing
// for a file no rebuild set anything aside of, and for one that cannot be read.
// And the required keys (RebuildOptions) of records a rebuild found not whole and left in place,
// the file kept as it was: a rebuild does not restore them.
struct SetAside {
  std::vector<std::string> keys;
  bool lost = false;
  std::vector<std::string> unrestorable;
};
SetAside set_aside_of(std::string_view name);

// The rebuild as screens call it (CFURCOV): the file's name in a 512-character area, the error
// file's in a 25-character one, each taken up to its first blank, and a 582-character message area
// that is left as it was (every outcome is told by the result).  The result is the report's;
// `report`, when given, receives the counts too.
int cfurcov(std::string_view name_area, std::string_view error_area, std::string& message_area,
            RebuildReport* report = nullptr, const RebuildOptions& options = {});

}  // namespace hrb::files
