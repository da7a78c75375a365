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

#include "runtime/files/got.h"
#include "runtime/files/keyed_file.h"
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

// What rebuilds of a keyed file could not restore, as the file itself keeps it (its table of
// what the layer keeps beside the records), so that every later run knows of it:
//  - the records set aside into an error file that the file did not hold again when it was last
//    rebuilt, each by the prime key its bytes say (`key`: what the record is, which its bytes
//    keep when the key it was stored under was damaged), the key it was stored under (`stored`,
//    the same unless they disagree) and its bytes as the rebuild found them (`bytes`: cut short
//    when the record was; empty for a record a rebuild before they were kept set aside), so that
//    every later run can read what they still say (the error file is renamed or overwritten by
//    later runs).  A key the rebuilt file holds as another record's is not what the record is:
//    such a record keeps its stored key alone.  A record may be back since (written under either
//    key again: the caller reads the file to know);
//  - whether a rebuild lost records whose keys nobody knows (read from damaged pages): what they
//    were is judged by what names them (the caller), which ends it (forget_set_aside);
//  - the required keys (RebuildOptions) of records a rebuild found not whole and left in place,
//    the file kept as it was: a rebuild does not restore them.
// Read through the caller's own open handle, as a read of the file like any other: a fault set on
// its Read, the disk's failure or damage come back as its status, never as "nothing set aside".
struct SetAside {
  struct Record {
    std::string key;
    std::string stored;
    std::string bytes{};
    friend bool operator==(const Record&, const Record&) = default;
  };
  std::vector<Record> records;
  bool lost = false;
  std::vector<std::string> unrestorable;
  bool empty() const { return records.empty() && !lost && unrestorable.empty(); }
};

// Whether the bytes a rebuild kept of a record set aside (`r`, of a file `decl` declares) are its
// own: they say the key it is named by.  A rebuild names a record by the key its bytes say unless
// the file holds that key as another record's: the bytes are then that record's, found under this
// one's stored key (one record written over another's row), and nothing of them is this
// record's.  Bytes cut before the key's end say nothing against it.
bool bytes_are_its_own(const FileDecl& decl, const SetAside::Record& r);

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
  // The records set aside that the rebuilt file does not hold: this rebuild's and those an
  // earlier rebuild set aside that have not come back since (SetAside::records).
  std::vector<SetAside::Record> aside{};
  // A rebuild that a call stopped (a read or a write the disk failed, a full disk, a file that
  // may not be written), the file left as it was: that call's status, its errno's code and the
  // call noted (failed_call_of); "00" for any other result.
  FileStatus status = status::kOk;
  // Result kKeptAsItWas: the file says so itself (SetAside::unrestorable).  False when the
  // file, damaged as it is, did not take the mark.
  bool kept_marked = false;
};

struct RebuildOptions {
  // The prime key of a record the file cannot do without: when a record stored under it, or whose
  // bytes say it, is found but not whole (and none is whole under it), the rebuild writes nothing
  // and leaves the file as it was (kKeptAsItWas), rather than make a file without it.
  std::optional<std::string> required_key{};
};

RebuildReport rebuild_keyed_file(std::string_view name, std::string_view error_file, const RebuildOptions& options = {});
RebuildReport rebuild_keyed_file(const HostPath& file, const HostPath& error_file, const RebuildOptions& options = {});

// What rebuilds of the file kept in it, read through the caller's own open handle as a read of the
// file like any other (detail::meta_row).
Got<SetAside> set_aside_of(KeyedFile& file);
// Ends what the file (open for update) keeps of records set aside that are back, or whose loss
// the user has dealt with (`keys`: their `key`), and with `lost` that records were lost: in the
// file's batch, committed with it.
FileStatus forget_set_aside(KeyedFile& file, const std::vector<std::string>& keys, bool lost);

// A mark a program keeps in a keyed file beside its records, under a name of its own (what the
// records do not say of themselves: that a run stopped between the steps it works in), read and
// set through the program's own handle as a read or a write of the file like any other (a set
// in the file's batch, committed with it), and carried by every rebuild of the file, as what the
// rebuilds set aside is.
Got<bool> marked(KeyedFile& file, std::string_view mark);
FileStatus set_mark(KeyedFile& file, std::string_view mark, bool on);

// The rebuild as screens call it (CFURCOV): the file's name in a 512-character area, the error
// file's in a 25-character one, each taken up to its first blank, and a 582-character message area
// that is left as it was (every outcome is told by the result).  The result is the report's;
// `report`, when given, receives the counts too.
int cfurcov(std::string_view name_area, std::string_view error_area, std::string& message_area,
            RebuildReport* report = nullptr, const RebuildOptions& options = {});

}  // namespace hrb::files
