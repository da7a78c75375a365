// What a screen loaded for a change, kept by the layer, so that the change is stored only over
// the records the screen showed: when another program has changed them since (rewritten,
// deleted, or added one where the screen found none), the change is refused before anything of
// it is written, and the screen tells it and offers to load them again.
//
//   files::Loaded loaded;                                    // the screen's, beside what it shows
//   auto shown = loaded.load(mt, key, 6);                    // the records whose prime key begins
//   if (shown.failed()) ...                                  // with key's first 6 bytes, kept
//   ... the user changes what the screen shows ...
//   files::begin_unit({&mt, &km});                           // the change's unit
//   if (const FileStatus st = loaded.stands(); !st.ok())     // under its locks, before any write:
//     ...                                                    // kChangedSinceLoaded, or a failure
//   for (const auto& r : loaded.records<Rec>(mt)) mt.remove(r);   // what the change stores over
//
// A record is kept as the load read it, byte for byte; a part read empty keeps its emptiness
// (a record written there since is a change as well).  The load reads without moving any
// handle's position (a screen may load the lines of a page in the middle of its walk of them),
// and so does the comparison.  The comparison is made with the write locks of every file kept
// taken (files::begin_unit, joining the unit under way), so that no other program can commit to
// them between the comparison and the change's commit.  What this program itself writes over
// the records after the load counts too: a screen loads again what it has stored and goes on
// showing.  A screen that reads the records once more just before it writes them (to take the
// latest bytes out) still compares with what it loaded, never with that second read.  A screen
// that shows and writes back some fields of records whose other fields other programs change
// all the time (an account's name or opening balance beside its period totals, which every entry
// rewrites) names the fields it compares (`compared`): a change of the others is no change of
// what it showed, and it writes its fields into the record as it stands then.
#pragma once

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/files/got.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/record.h"
#include "runtime/files/status.h"

namespace hrb::files {

class Loaded {
 public:
  // Reads the records of `f` whose prime key begins with the first `key_len` bytes of the prime
  // key in `key` (a record area holding the key's bytes; 0: the whole key, one record at most),
  // in key order, and keeps them as loaded for the change, in the place of what an earlier load
  // of the same part kept.  "00" with the records (none is an answer too), or why the read failed:
  // nothing is kept of that part then, and the screen shows nothing it could change.  The
  // comparison looks at the fields `compared` of each record (none named: every byte), and always
  // at which records the part holds.
  template <RecordArea R>
  Got<std::vector<R>> load(KeyedFile& f, const R& key, std::size_t key_len = 0, const std::vector<FieldInfo>& compared = {}) {
    std::vector<std::string> raw;
    const FileStatus st = load_raw(f, key.data(), key.size(), key_len, compared, raw);
    std::vector<R> out;
    if (st.ok())
      for (const std::string& r : raw) out.push_back(as<R>(r));
    return {st, std::move(out)};
  }
  // One record by its whole prime key: the record, "23" when none is stored under the key (kept
  // as none), or why the read failed (nothing kept); `compared` as load's.
  template <RecordArea R>
  Got<R> get(KeyedFile& f, R key, const std::vector<FieldInfo>& compared = {}) {
    std::vector<std::string> raw;
    const FileStatus st = load_raw(f, key.data(), key.size(), 0, compared, raw);
    if (!st.ok()) return {st, std::move(key)};
    if (raw.empty()) return {status::kNotFound, std::move(key)};
    return {st, as<R>(raw.front())};
  }

  // Whether every part kept is what `f`'s file holds now, compared under the change's locks:
  // the write locks of every file kept are taken first (begin_unit, waiting for another
  // program's unit as a unit waits).  "00" when each stands as loaded; kChangedSinceLoaded when
  // another program (or this one) has changed one since, `changed` then set to that file; else
  // why the locks could not be had ("93", `changed` the file another program holds) or the
  // records could not be read (`changed` that file).  Nothing is written by it: the caller
  // stores nothing on anything but "00" (the records it would store over are no longer those it
  // showed), and its unit's locks go with its next commit.  "00" when nothing is kept.
  FileStatus stands(KeyedFile** changed = nullptr) const;

  // The records kept of `f`, every part's, in key order, each once: what the change stores over
  // (takes out, or rewrites) once stands() has said they stand.
  template <RecordArea R>
  std::vector<R> records(const KeyedFile& f) const {
    std::vector<R> out;
    for (const std::string& r : raw_records(f)) out.push_back(as<R>(r));
    return out;
  }

  // Nothing kept: a new record, or the screen emptied.
  bool empty() const { return parts_.empty(); }
  void clear() { parts_.clear(); }

 private:
  struct Part {
    KeyedFile* file;
    std::string prefix;                  // the prime key's first bytes the part holds
    std::vector<std::string> records;    // as loaded, in key order
    std::vector<FieldInfo> compared;     // the fields compared; none: every byte
    // Whether `now`, the part as the file holds it, is what was loaded.
    bool stands(const FileDecl& decl, const std::vector<std::string>& now) const;
  };
  FileStatus load_raw(KeyedFile& f, const char* key, std::size_t size, std::size_t key_len,
                      const std::vector<FieldInfo>& compared, std::vector<std::string>& out);
  std::vector<std::string> raw_records(const KeyedFile& f) const;
  template <RecordArea R>
  static R as(const std::string& raw) {
    R r{};
    if constexpr (requires { r.resize(std::size_t{}); }) r.resize(raw.size());
    std::memcpy(r.data(), raw.data(), raw.size() < r.size() ? raw.size() : r.size());
    return r;
  }
  std::vector<Part> parts_;
};

}  // namespace hrb::files
