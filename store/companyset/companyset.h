// The company data set: the one form in which a company's files leave the data folder (the save)
// and come back (the registration, the branch consolidation).  Everything that writes or reads a
// set goes through this header; nothing else restates the format.
//
// A set lies in a save location (a drive letter mapped by DRIVES.SET, or a folder on such a
// drive): plain files of fixed-length records back to back, in a fixed order, each company
// file's records in its prime-key order (a sequential or line file's in its own order).  The set
// holds every file of the company (common/company_files.h), each under a name of its own: the
// fourteen of the first sets (the identification record, the company master, then KM.FDD to
// GKS.FDD), then those added since, named after their file ids (KA.FDD for "DKA ", KSJ.FDD
// ...).  A set written before a file was added lacks it, and reads as before, also when a later
// save's file of that name lies beside it (an earlier program's save clears only the files it
// knows): a set tells of an added file only by its layout mark or, where its save wrote checksums,
// by their line.  A set that does not fit on one medium goes on
// over further media, each with its own identification record WINNRID.FDD and its own copy of
// the company master JM.FDD; an identification record names the file that continues on the next
// medium (FID-FILE) and marks the last medium "L" (FID-LAST).
//
// How a set is written so that a failure never passes for a set and never costs the earlier one:
//  - every file of a medium is written into the staging folder WINNRSV.TMP inside the location,
//    which also holds the lock file of the writer (a second writer, or a reader, is refused while
//    it is held);
//  - when the medium's part is complete it is read back (sizes, record counts, checksums, the
//    identification record), the checksums are written beside it (WINNRSUM.FDD), and only then
//    is it put in place: a marker READY is written into the staging folder, the earlier set's
//    files are renamed aside into WINNRSV.OLD, the staged ones renamed into the location,
//    WINNRID.FDD last, and the earlier set removed, so that a whole set lies in the location at
//    every moment (the new one staged, or the earlier one aside); a run killed in between is
//    finished by the next writer or reader (settle), which so takes the newest whole set; one
//    killed before READY leaves the earlier set as it was and its staging is swept;
//  - a call that fails while the set is put in place (a rename, a sync, a marker) leaves the
//    location as a kill at that moment would: the staging stays with its marks, the writer is
//    told PlaceFailed naming the file, and the next writer or reader finishes the move; READY goes
//    first when the staging is cleared, so that a staging whose set went never passes for one;
//  - when the medium cannot hold both the earlier set and the new one, the caller is asked
//    before the earlier set is cleared.
//
//   companyset::Writer w(location, {.old_asset_layout = false, .change_medium = ask});
//   if (auto o = w.begin(); !o) ...                 // o.error, o.file
//   w.put_master(jm.data());
//   for (int i = companyset::kKM; i < companyset::kFileCount; ++i) w.put_company_file(i, ids.path(kFiles[i].fid));
//   w.finish();                                      // stamped "L", verified, in place
//
//   companyset::Reader r(location, {.next_medium = ask});
//   r.open();  r.master();  r.read(companyset::kMT, [&](const char* rec) { ...; return true; });
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "common/company_files.h"
#include "runtime/files/got.h"
#include "runtime/files/status.h"

namespace hrb::companyset {

// How the registration restores a set file into its company file.
enum class Restore {
  None,     // the identification record: no company file
  Master,   // the company master: the set's one record, marked saved
  Whole,    // every record into the file made anew in its current layout, also when there is none
  AsHeld,   // in the layout the set tells, made only when the set holds records of it or tells that
            // the company has it (a set written before the file was added leaves the company's own)
};

// One file of the set: what the format fixes of it.  Its company file's layouts and name are
// that file's own (common/company_files.h), asked of it.
struct SetFile {
  std::string_view fid;         // the company file's id ("DKM "); empty for the identification record
  std::string_view name;        // "KM.FDD"
  std::string_view code;        // the continuation code ("KM"); empty for WINNRID.FDD and JM.FDD
  std::uint32_t key_offset, key_len;   // the prime key the records ascend in; 0 long: none
  Restore restore;

  // The company file; none for WINNRID.FDD.
  const common::CompanyFile* company() const;
  // The record length of the company file's current layout: 190 for KS.FDD (170 in the older
  // fixed-asset layout), 9135 for KA.FDD (a farm's: 8070); kIdentLen for WINNRID.FDD.
  std::uint32_t record_len() const;
  // UTF-8, as the messages name the file ("科目マスタ"): the company file's label, the set file's
  // name for WINNRID.FDD.
  std::string_view label() const;
};

// The set's files in the order they are written and must be read: the identification record, then
// the company files in the order of common::kCompanyFileIds.  Other installations read the names
// and codes: none of them ever changes.  The fourteen of the first sets come first (up to
// GKS.FDD); each file added since is named after its file id's letters after the first ("DKSJ":
// KSJ.FDD) and coded by their last two ("SJ"), its key that of its current layout's declaration.
inline constexpr std::array<SetFile, 1 + common::kCompanyFileIds.size()> kFiles = {{
    {"", "WINNRID.FDD", "", 0, 0, Restore::None},
    {"DJM ", "JM.FDD", "", 0, 1, Restore::Master},
    {"DKM ", "KM.FDD", "KM", 0, 6, Restore::Whole},
    {"DMT ", "MT.FDD", "MT", 14, 9, Restore::Whole},
    {"DFS ", "FS.FDD", "FS", 0, 5, Restore::Whole},
    {"DTM ", "TM.FDD", "TM", 0, 3, Restore::Whole},
    {"DTK ", "TK.FDD", "TK", 0, 6, Restore::Whole},
    {"DTX ", "TX.FDD", "TX", 0, 2, Restore::Whole},
    {"DTX2", "TX2.FDD", "TY", 0, 2, Restore::Whole},
    {"DTX3", "TX3.FDD", "TZ", 0, 2, Restore::Whole},
    {"DKT ", "KT.FDD", "KT", 0, 3, Restore::Whole},
    // No program makes the company file; a set holds it when there is one.
    {"DKR ", "KR.FDD", "KR", 0, 3, Restore::AsHeld},
    {"DKS ", "KS.FDD", "KS", 0, 7, Restore::Whole},
    {"DGKS", "GKS.FDD", "GS", 1, 6, Restore::Whole},
    // The files added since the first sets.
    {"DKA ", "KA.FDD", "KA", 0, 1, Restore::AsHeld},
    {"DKSJ", "KSJ.FDD", "SJ", 0, 1, Restore::AsHeld},
    {"DEX ", "EX.FDD", "EX", 0, 0, Restore::AsHeld},
    {"DPA ", "PA.FDD", "PA", 0, 0, Restore::AsHeld},
    {"DPB ", "PB.FDD", "PB", 0, 5, Restore::AsHeld},
}};

namespace detail {
constexpr bool files_follow_company_files() {
  if (!kFiles[0].fid.empty()) return false;
  for (std::size_t i = 0; i < common::kCompanyFileIds.size(); ++i)
    if (kFiles[i + 1].fid != common::kCompanyFileIds[i]) return false;
  return true;
}
static_assert(files_follow_company_files(), "the set holds every company file, in the order of kCompanyFileIds");
}  // namespace detail

// The set file of company file `fid` ("DKA "); -1 for none.
constexpr int index_of_fid(std::string_view fid) {
  for (std::size_t i = 1; i < kFiles.size(); ++i)
    if (kFiles[i].fid == fid) return static_cast<int>(i);
  return -1;
}
// The index of a continuation code ("MT" → kMT); -1 for none.
constexpr int index_of_code(std::string_view code) {
  for (std::size_t i = 0; i < kFiles.size(); ++i)
    if (!kFiles[i].code.empty() && kFiles[i].code == code) return static_cast<int>(i);
  return -1;
}

// The identification record, then the company files.
inline constexpr int kIdent = 0, kMaster = index_of_fid("DJM "), kKM = index_of_fid("DKM "), kMT = index_of_fid("DMT "),
                     kFS = index_of_fid("DFS "), kTM = index_of_fid("DTM "), kTK = index_of_fid("DTK "),
                     kTX = index_of_fid("DTX "), kTX2 = index_of_fid("DTX2"), kTX3 = index_of_fid("DTX3"),
                     kKT = index_of_fid("DKT "), kKR = index_of_fid("DKR "), kKS = index_of_fid("DKS "),
                     kGKS = index_of_fid("DGKS");
inline constexpr int kFileCount = static_cast<int>(kFiles.size());
// The first file that sets written before it was added lack (the statement data): each file
// from here on has its company file's layout told by the identification record (Ident::layouts).
inline constexpr int kFirstAdded = kGKS + 1;

// Whether `size` bytes are a whole number of records of set file `index` in one of its layouts.
bool whole_records(int index, std::int64_t size);

inline constexpr std::uint32_t kIdentLen = 32;
inline constexpr std::uint32_t kMasterLen = 1024;
inline constexpr std::uint32_t kOldAssetLen = 170;
// Bytes held back from every measurement of a medium's room.
inline constexpr std::int64_t kHeldBack = 10240;
inline constexpr std::string_view kMark = "WSV1 ";
inline constexpr std::string_view kOlderGeneration = "NR.ID";
inline constexpr std::string_view kStaging = "WINNRSV.TMP";
// Where the earlier set lies while a new one is put in place, inside the location.
inline constexpr std::string_view kAside = "WINNRSV.OLD";
// Beside the set's files on each medium: each file's size and checksum as the save wrote it, one
// line a file, closed by a line of its own (its name, the bytes before that line and their
// checksum).  The set's own files are as they always were; the identification record marks a
// medium whose save wrote it (Ident::sums), so that one removed is told from a set saved before
// there were checksums, which has none and reads as before.
inline constexpr std::string_view kSums = "WINNRSUM.FDD";

// What a set says of its account totals: the journal's, or behind it (the company saved while a
// run of the recovery ⑧ that changes what the totals are worked from had not ended: the account
// master's totals-behind mark, whole/whole.h).  A set saved with them behind registers with the
// company marked so, for ⑧ to mend; its totals are not held to its journal.
enum class Totals { Journals, Behind };

// The identification record WINNRID.FDD.
struct Ident {
  int fdno = 0;                  // 4 digits: the medium's number in the set
  char last = ' ';               // "L" last medium, X'00' continued, " " being written
  std::string file = "  ";       // 2: the continuing file's code, or the last file copied
  char layout = '0';             // offset 7: "1" when KS.FDD holds 170-byte records
  std::string mark = std::string(kMark);
  char sums = ' ';               // offset 13: "S" when the save wrote WINNRSUM.FDD beside the medium
  // From offset kLayoutsAt to kTotalsAt: a character for each set file from kFirstAdded on, in
  // order: the layout of its company file ("0" the current one, "1" the next ...), a blank when the
  // company has none (and in a set written before the file was added).
  static constexpr std::size_t kLayoutsAt = 14;
  std::string layouts = std::string(kIdentLen - 1 - kLayoutsAt, ' ');
  // The last offset: "B" when the set's account totals are behind its journal (Totals::Behind), a
  // blank when they are the journal's (and in a set written before the mark).
  static constexpr std::size_t kTotalsAt = kIdentLen - 1;
  char totals = ' ';
  // The layout told for set file `index` (from kFirstAdded on): -1 for none (a blank, or a file
  // beyond the record); another mark gives its value as a digit, whether the file has that layout
  // or not.  And the mark put for `layout` (-1: none).
  int added_layout(int index) const;
  void set_added_layout(int index, int layout);
  std::string encode() const;    // 32 bytes
  static Ident decode(std::string_view rec);
};

// A location as typed (CP932, its 40 characters) and the host folder it stands for.
struct Location {
  std::string name;                 // trailing blanks dropped
  files::FileStatus status;         // "00" when it maps to a folder
  std::filesystem::path folder;
};
Location map_location(std::string_view typed);

// Why a typed location cannot be taken; Ok when it can.
enum class LocationFault {
  Ok,
  NotUsable,          // no ":" in second place (the dialog opens again)
  BlankOrComma,       // a name with a blank or a comma inside would be cut short
  InsideInstallation, // inside the data folder, or the program's own folder itself
  Unmappable,         // climbs out of its drive, or cannot be named at all
};
LocationFault check_location(std::string_view typed, const std::filesystem::path& data_folder,
                             const std::filesystem::path& program_folder);

// The readiness of the location folder itself (a probe file created and deleted there).
//  NoMedium  a drive whose folder is not there, where the folder is a medium's (DRIVES.SET names
//            one outside the installation: a medium that is not set), or a name of no drive
//  NoFolder  the location's folder is not there: a folder typed, or the drive's own folder in the
//            installation (drives\X, the default of a letter DRIVES.SET does not name)
//  ReadOnly  the probe cannot be made or removed for want of a permission (write-protected)
//  Full      the probe cannot be made for want of room
//  Failed    the probe's making or removal failed otherwise (an input-output error)
enum class Readiness { Ready, NoMedium, NoFolder, ReadOnly, Full, Failed };
// What failed of the probe: its name in the location and the status of the call.
struct ProbeFailure {
  std::string file;
  files::FileStatus status;
};
Readiness readiness(std::string_view typed, ProbeFailure* why = nullptr);
// The folder drive `letter` stands for, relative to the installation folder ("drives/E"), when it
// lies in it (the default drives\X, or one DRIVES.SET names there): a folder the installation
// makes, not a medium's.  Empty for a folder outside it.
std::filesystem::path installation_drive(char letter);

// What a location holds, read without changing anything (apart from finishing what a killed
// writer left: settle below).
// The identification record and the master are each a read (files::Got): the record, none ("23":
// the file is not there), or failed with the status of the read: the call that failed ("95" an
// input-output error, "37" no permission ...), "44" a file shorter than its record or no plain
// file; so that a medium the disk fails to read is never taken for another medium or one of no
// set.  Neither is read while another writer holds the location or a set cannot be settled (none).
struct Medium {
  bool older_generation = false;     // NR.ID is there
  files::Got<Ident> ident{files::status::kNotFound, {}};
  files::Got<std::string> master{files::status::kNotFound, {}};   // JM.FDD's record
  std::string bad_file;              // the first set file that exists but cannot be read or has a
                                     // wrong size (ident and master are read unless it is one of them)
  // Why bad_file is bad: the status of the call that failed ("95" an input-output error, "37" no
  // permission ...), "44" for a file whose size is no whole number of records, or no plain file.
  files::FileStatus bad_status;
  bool busy = false;                 // a writer holds the location
  // A set a writer left marked READY (killed, or a call failed as it was put in place) that
  // cannot be put in place now: the file whose call failed and its status.  Nothing else is
  // read then.
  std::string unsettled;
  files::FileStatus unsettled_status;
};
Medium inspect(std::string_view typed);

// Finishes what a killed or failed writer left in the staging folder of `folder` (a staged set
// marked READY is put in place, anything else swept).  Busy when another writer holds the
// location; Failed, with the file (named as in the location: "KM.FDD", "WINNRSV.OLD") and the
// status of the call that failed, when a move cannot be finished now (it stays for the next).
struct Settled {
  enum State { Done, Busy, Failed } state = Done;
  std::string file;
  files::FileStatus status;
};
Settled settle(const std::filesystem::path& folder);

enum class Error {
  None,
  Busy,            // another save or registration holds the location
  NoFolder,        // the location folder is not there
  OldSetLocked,    // a file of the earlier set cannot be removed (file names it)
  SourceUnreadable,// a company file exists but cannot be opened or read (file: its label)
  WriteFailed,     // a set file cannot be written (full, removed, read-only): nothing is in place
  IdentWrite,      // WINNRID.FDD cannot be written
  IdentRewrite,    // WINNRID.FDD cannot be stamped
  VerifyFailed,    // the read-back differs from what was written
  NoFreeSpace,     // the free space at the location cannot be told
  Cancelled,       // the user gave up at a medium question
  PlaceFailed,     // a call failed as the staged medium, marked READY, was put in place: the move
                   // is left as a kill there leaves it, for the next writer or reader to finish
  Unsettled,       // what an earlier writer left marked READY cannot be put in place (settle)
};

struct Outcome {
  Outcome() = default;
  Outcome(Error e, std::string f, files::FileStatus st = {}) : error(e), file(std::move(f)), status(st) {}
  Error error = Error::None;
  std::string file;   // UTF-8: the label (or the set file's name) the error is about
  // The status of the call that failed, where one did: "94" a full medium, "95" an input-output
  // error, "37" no permission (write-protected) ...; "00" when none tells it.
  files::FileStatus status;
  explicit operator bool() const { return error == Error::None; }
};

struct WriterOptions {
  bool old_asset_layout = false;
  // The free bytes at the location (default: the folder's file system).
  std::function<std::int64_t(const Location&)> free_bytes;
  // Asks for medium `number` and checks it; false: the user gave up.  The location's mapping
  // may have changed when it returns (a further medium is the same drive letter).
  std::function<bool(int number)> change_medium;
  // The medium holds the earlier set and cannot also hold the new one: may it be cleared?
  std::function<bool()> clear_earlier_set;
  // Before each measurement of the room: is the medium there and writable (the caller may ask
  // the user to put it right)?  False: the user gave up.
  std::function<bool()> ready;
  // Every tenth record copied of a file, with the count so far.
  std::function<void(std::int64_t)> progress;
  // The clock's date for JM.FDD's save stamp is the caller's: put_master takes the record as is.
};

class Writer {
 public:
  Writer(std::string_view location, WriterOptions options);
  // A writer not finished leaves the earlier set as it was (its staging is swept), but after
  // PlaceFailed, where its medium stays marked READY for the next writer or reader to put in place.
  ~Writer();
  Writer(const Writer&) = delete;
  Writer& operator=(const Writer&) = delete;

  // Medium 1: the location taken (lock, sweep), the earlier set's files checked removable, the
  // identification record staged.
  Outcome begin();
  // JM.FDD: the record as given (1024 bytes); written again on every further medium.
  Outcome put_master(const char* record);
  // What the set says of its account totals, on every medium (Journals unless told): told before
  // the first medium is full, as the master is.
  void put_totals(Totals totals);
  // Set file `index` (kKM on) from the company file named `company_file` (as a screen names it),
  // in its organisation: a missing file gives an empty set file (and, from kFirstAdded on, the
  // mark that the company has none); one that exists and cannot be opened or read, or whose
  // records are of no layout of the file, stops the save (SourceUnreadable).
  Outcome put_company_file(int index, std::string_view company_file);
  // Set file `index` from records a source hands over (`take` for each; the source returns "00"
  // or its failure).  The records must be whole records of the file's layout `layout` (of its
  // company file's layouts; from kFirstAdded on the identification record tells it).
  using Take = std::function<bool(const char*)>;
  Outcome put_records(int index, const std::function<files::FileStatus(const Take&)>& source, int layout = 0);
  // The last medium stamped "L", read back and put in place.
  Outcome finish();

  int media() const;
  // Records written into set file `index` over all media.
  std::int64_t count(int index) const;
  // Whether set file `index` was copied from an existing company file.
  bool copied(int index) const;

  struct Impl;

 private:
  std::unique_ptr<Impl> p_;
};

struct ReaderOptions {
  // Asks for medium `number` (wrong: the medium offered before was not it); false: cancelled.
  std::function<bool(int number, bool wrong)> next_medium;
  // KS.FDD's record length; 0: as the identification record tells (170 when marked, else 190).
  std::uint32_t asset_len = 0;
  // Each medium is checked whole (check_medium) when it is taken, before any of its records is
  // handed over: a set that fails is refused before anything is made of it.
  bool check = false;
};

enum class ReadError {
  None, Busy, NoIdent, WrongMedium, Unreadable, BadSize, Cancelled, Stopped,
  Missing,      // a file the medium must hold is not there (file)
  KeyOrder,     // a file's keys do not ascend, or one repeats (file)
  Incomplete,   // the medium is one a save left being written (WINNRID.FDD)
  Checksum,     // a file is not what the save wrote (its size or checksum in WINNRSUM.FDD) (file)
  Unsettled,    // a set a writer left marked READY cannot be put in place now (file, status)
};

struct ReadOutcome {
  ReadOutcome() = default;
  ReadOutcome(ReadError e, std::string f, files::FileStatus st = {}) : error(e), file(std::move(f)), status(st) {}
  ReadError error = ReadError::None;
  std::string file;    // the set file's name
  // Unsettled, and Unreadable where a call failed: the status of that call ("95" an input-output
  // error, "37" no permission ...); "00" when none tells it.
  files::FileStatus status;
  explicit operator bool() const { return error == ReadError::None; }
};

// Whether `o` is a finding of the check of a medium (Reader::check_medium: a medium a save left
// being written or without its identification record, a file missing, cut short, out of its key
// order or not what the save wrote): a set refused, never a read the medium failed, a medium given
// up or another writer at work there.
bool refused_by_check(const ReadOutcome& o);

class Reader {
 public:
  Reader(std::string_view location, ReaderOptions options = {});
  ~Reader();
  Reader(const Reader&) = delete;
  Reader& operator=(const Reader&) = delete;

  // The first medium: its identification record (number 1) and JM.FDD.
  ReadOutcome open();
  const Ident& ident() const;       // of the medium now read
  const std::string& master() const;
  int medium() const;
  std::uint32_t record_len(int index) const;
  // Whether the set holds file `index`: every set does up to kGKS; a file added since when the set
  // tells of it (its layout marked, or listed by the checksums its save wrote) and it is on the
  // medium now read, where the reader goes on to read it.  A set written before the file was added
  // does not, whatever lies beside it under the file's name.
  bool holds(int index) const;
  // The layout of the company file that set file `index` was copied from (its index in the
  // company file's layouts); -1 when the set tells that the company has none.
  int layout(int index) const;
  // What the set says of its account totals (its first medium's identification record).
  Totals totals() const;
  // Checks the medium now read: it is not one a save left being written (FID-LAST a blank); every
  // file it must hold is there (those from the one the previous medium continued up to the one
  // this medium continues, all on the last, of the added files those the set tells of: holds);
  // each is a whole number of its records; JM.FDD holds
  // a company code; each file's prime keys ascend without repeating; each file, where the save
  // recorded checksums beside the set, has the size and checksum it recorded.  WINNRSUM.FDD
  // itself is damage (the file named is it) when it is empty, cannot be read, has a line that is
  // not one the save writes or whose own line disagrees with it, or lacks a file of the medium;
  // and when it is missing from a medium marked as having it.  Beside a medium not so marked it is
  // the medium's only when it lists the medium's identification record (or that record with the
  // mark, lost to damage): one a later save left there is no part of an earlier save's set.
  // Nothing is written.
  ReadOutcome check_medium();
  // Every record of set file `index` in order, across media; `take` returns false to stop
  // (Stopped).  Files must be read in the set's order.
  ReadOutcome read(int index, const std::function<bool(const char*)>& take);
  // Set file `index` read (as read() does) into the company file named `company_file` (as a screen
  // names it), made anew in the file's organisation and the layout the set tells; it is made
  // (empty) only when the set holds records of it or tells that the company has the file.
  struct Restored {
    ReadOutcome read;                       // why the set file could not be read
    files::FileStatus write;                // "00", or why the company file could not be written
    std::int64_t count = 0;                 // records written
    bool made = false;                      // the company file was made
    explicit operator bool() const { return read && write.ok(); }
  };
  Restored restore(int index, std::string_view company_file, const std::function<void(std::int64_t)>& progress = {});

  struct Impl;

 private:
  std::unique_ptr<Impl> p_;
};

}  // namespace hrb::companyset
