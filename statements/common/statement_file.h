// The statement data file as every statement program opens it: one record, key "1", whose
// second byte marks the statement kind.  The general, real-estate and farm statements keep
// records of their own lengths under one file id, so a file of another layout opens "39".
//
//   files::KeyedFile ka(DKA::decl());
//   DKA::Rec rec;
//   const StatementOpen got = open_statement(ka, path, rec.bytes(), {DKA::kGeneral, fresh, ask});
//   switch (got.outcome) { case Opened::Read: ... }
//
// One outcome for every way it can end.  The opening writes nothing: a record it makes (the
// file or record "1" missing, or of another kind the user lets go) is made in `rec` only, and goes
// into the file with the first store (store_statement), whole with what the program put into it
// or not at all, so that a store that fails leaves the file as it was.  The file stays open for
// update when it is there to work on (read, or a record to make in it); declined and failed leave
// it closed, and so does a file still to be made.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <initializer_list>
#include <string_view>

#include "runtime/files/keyed_file.h"
#include "runtime/files/loaded.h"
#include "runtime/form/program.h"

namespace hrb::statements {

struct ClosingCopy;

enum class Opened {
  Read,            // record "1" of the program's kind, as it was
  Created,         // the file was missing: made, with a new record "1"
  Reinitialised,   // of another kind or layout, the user said Yes: replaced by a new record "1"
  Declined,        // of another kind or layout, the user said No: the file untouched
  Failed,          // it could not be opened, read or written; `failure` says which
};

enum class OpenFailure { None, Open, Create, Reinitialise, Read, Layout };

// What the first store does with a record the opening made.
enum class Making {
  None,      // the record was read: it is rewritten
  Record,    // the file holds no record "1": it is written
  Replace,   // the file holds a record of another kind: it is rewritten with the new one
  File,      // the file is missing or of another layout: it is made with the new record
};

struct StatementOpen {
  Opened outcome = Opened::Failed;
  OpenFailure failure = OpenFailure::None;
  files::FileStatus status = files::status::kOk;   // the status of the step that failed
  Making making = Making::None;
};

struct StatementKind {
  int kind = 0;                                   // what the record's second byte holds, 1-3
  std::function<void(std::span<char>)> fresh;     // fills a new record "1" (the one builder, fill-ins)
  std::function<bool()> reinitialise;             // the kind question: true for Yes
  // A file of another layout ("39": the farm or real-estate statements under the same id) is
  // replaced after the question; false: it is left alone and the opening fails (Layout).
  bool replace_other_layout = true;
  // When given: record "1" and the closing year's copy (record "2") kept as the opening found them,
  // or found none, before it reads or asks anything (a read of them that fails fails the opening,
  // Read), for a store that comes after boxes to compare under its lock (common::WholeChange::lock):
  // what another program stored meanwhile is never written over.  A file not there, or of
  // another layout, keeps nothing.
  files::Loaded* loaded = nullptr;
};

// The records of the open statement file `f` (of record length `len`) under the key bytes `keys`
// kept in `loaded` as they stand now, or that there is none, for a store that comes after boxes to
// compare under its lock (common::WholeChange::lock): "00", or why a read failed (nothing kept).
files::FileStatus keep_as_found(files::Loaded& loaded, files::KeyedFile& f, std::size_t len, std::initializer_list<char> keys);

// Record "1" of the open file `f` read into `rec` (its record length): read, none ("23") or
// failed; `rec` takes the file's bytes only when read, and is left as it was on any other ending.
[[nodiscard]] files::Outcome get_record_one(files::KeyedFile& f, std::span<char> rec);

// The question asked before a record of another kind or a file of another layout is replaced.
std::string kind_question();   // CP932
// Asks it on `p` in a box titled `title` (CP932, may be empty), Yes and No with the question icon,
// No the default button, so that Enter on it never empties the record; true for Yes.
bool ask_kind_question(form::Program& p, std::string_view title);
// The message of a failed opening (CP932; empty for None and for a failed open or read, which
// the caller words; "業種が違います！" for a file of another layout).
std::string failure_message(OpenFailure f);
// The message of an opening that failed (CP932), the file at `path`: a file another program
// holds past the wait ("93") as the file in use, with the line that the page can be opened again
// (common::in_use_retry_text); another layout as failure_message(got.failure); an open or a read
// that failed as "青色申告決算データが読めませんでした！" with its code and the line of its kind
// (common::file_failure_text: a damaged file with the recovery, a full disk as full).
std::string failure_message(const StatementOpen& got, std::string_view path);

// Opens the statement data at `path` for update and reads record "1" into `rec`:
//   - missing ("35"): Created, a fresh record in `rec` (Making::File);
//   - of another layout ("39") or a record of another kind: the question first; Yes gives
//     Reinitialised with a fresh record in `rec` (Making::File, Making::Replace), No leaves every
//     byte of it (another layout without the question when `replace_other_layout` is false:
//     Failed, Layout);
//   - open but without record "1": Created, a fresh record in `rec` (Making::Record).
// Nothing is written: store_statement stores the record.
[[nodiscard]] StatementOpen open_statement(files::KeyedFile& f, std::string_view path, std::span<char> rec,
                                           const StatementKind& kind);

// Record "1" `rec` stored as the opening `got` left the file (`f` as open_statement left it): the
// record read rewritten, a record made written, or the file made with it (a file of another
// layout emptied first); then the file closed.  `copy` (none, or empty: nothing to keep), the
// closing year's copy of a record read (closing_year.h), is written before record "1", in the one
// unit with it.  "00", or the first failure, the file closed: nothing of the store is then in the
// file (a file made for it holds no record).  A file missing at the opening that another program
// made since, with its record "1", refuses the record as that program's change
// (files::status::kChangedSinceLoaded), never as a key taken; so does a file of another layout
// at the opening that is no longer so (another program made it this layout since, or took it
// away): it is replaced only while it still is of the other layout.
[[nodiscard]] files::FileStatus store_statement(files::KeyedFile& f, std::string_view path, std::span<const char> rec,
                                                const StatementOpen& got, const ClosingCopy* copy = nullptr);
// The failure message of a store of `got` that failed with `st` (CP932), the file at `path`: the
// creation's or the re-initialisation's text when the opening made the record, else the
// update's, with the code and the line of its kind as failure_message tells an opening; another
// program's change since the opening ("9C") in the shared words (common::changed_since_loaded_text).
std::string store_failure_message(const StatementOpen& got, files::FileStatus st, std::string_view path);

// The read-only sibling of open_statement, for what only reads record "1" (the hubs' check at
// the opening, the prints): one outcome, the file closed again on every ending.  `rec` holds the
// file's record after Ok and OtherKind (a record of another kind), and is left as it was else.
enum class Read {
  Ok,          // record "1" of the program's kind, in `rec`
  NoFile,      // the file is not there (not made yet)
  NoRecord,    // open, but without record "1"
  OtherKind,   // a file of another layout ("39") or a record of another kind: "業種が違います！"
  Failed,      // the file could not be opened or its record read: `status` says why
};
struct StatementRead {
  Read outcome = Read::Failed;
  files::FileStatus status = files::status::kOk;   // Failed: the open's or the read's
};
[[nodiscard]] StatementRead read_statement(const files::FileDecl& decl, std::string_view path, std::span<char> rec,
                                           int kind);
// What a reader tells of record "1" of the statement data at `path` that it could not open or read
// (`st`), CP932: the read's failure with the file named and its code, as every failed call is told
// (another program's lock as the file in use, damage with the recovery).
std::string read_failure_message(files::FileStatus st, std::string_view path);

}  // namespace hrb::statements
