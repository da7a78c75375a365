/*
 * Keeps what is read from keyed files as parts, each a file, a prime-key prefix and the records
 * found under it, and later reads the same prefixes again to compare. load_raw fills parts_, which
 * stands and raw_records then work from. The comparison begins a unit over the files before it
 * reads, and ends at the first part that differs.
 */
#include "runtime/files/loaded.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include "runtime/files/store.h"

namespace hrb::files {

FileStatus Loaded::load_raw(KeyedFile& f, const char* key, std::size_t size, std::size_t key_len,
                            const std::vector<FieldInfo>& compared, std::vector<std::string>& out) {
  if (!f.is_open()) return status::kNotOpen;
  // Checked before the key is taken out, since extract_key gets a bare pointer and no length.
  if (size != f.decl().record_len) throw std::invalid_argument("record area of another length than the file's records");
  std::string prefix;
  detail::extract_key(f.decl(), 0, key, prefix);
  // With a 10-byte key, a key_len of 6 keeps 6 bytes; 0, 10 or 12 leave all 10.
  if (key_len > 0 && key_len < prefix.size()) prefix.resize(key_len);
  // What an earlier load of the same part kept goes, whatever this read gives: a part that could
  // not be read again is not what the screen shows now.
  std::erase_if(parts_, [&](const Part& p) { return p.file == &f && p.prefix == prefix; });
  const FileStatus st = detail::records_from(f, prefix, out);
  if (st.ok()) parts_.push_back({&f, std::move(prefix), out, compared});
  return st;
}

bool Loaded::Part::stands(const FileDecl& decl, const std::vector<std::string>& now) const {
  if (compared.empty()) return now == records;
  if (now.size() != records.size()) return false;
  std::string a, b;
  for (std::size_t i = 0; i < now.size(); ++i) {
    // Equal counts don't prove the same records: one deleted and another added leaves the number
    // unchanged, so the keys are compared too.
    detail::extract_key(decl, 0, now[i].data(), a);
    detail::extract_key(decl, 0, records[i].data(), b);
    if (a != b) return false;
    for (const FieldInfo& f : compared)
      if (now[i].compare(f.off, f.span_bytes(), records[i], f.off, f.span_bytes()) != 0) return false;
  }
  return true;
}

FileStatus Loaded::stands(KeyedFile** changed) const {
  std::vector<KeyedFile*> files;
  // Several parts may share a file, which is listed once for the unit.
  for (const Part& p : parts_)
    if (std::find(files.begin(), files.end(), p.file) == files.end()) files.push_back(p.file);
  if (files.empty()) return status::kOk;
  KeyedFile* refused = nullptr;
  if (const FileStatus st = begin_unit(files, &refused); !st.ok()) {
    if (changed) *changed = refused;
    return st;
  }
  std::vector<std::string> now;
  for (const Part& p : parts_) {
    if (const FileStatus st = detail::records_from(*p.file, p.prefix, now); !st.ok()) {
      if (changed) *changed = p.file;
      return st;
    }
    if (!p.stands(p.file->decl(), now)) {
      if (changed) *changed = p.file;
      return status::kChangedSinceLoaded;
    }
  }
  return status::kOk;
}

std::vector<std::string> Loaded::raw_records(const KeyedFile& f) const {
  std::map<std::string, std::string> by_key;
  std::string k;
  for (const Part& p : parts_) {
    if (p.file != &f) continue;
    for (const std::string& r : p.records) {
      detail::extract_key(f.decl(), 0, r.data(), k);
      // Parts with overlapping prefixes can hold the same record; emplace keeps the copy from the
      // earlier part, and the map's order gives key order across parts.
      by_key.emplace(k, r);
    }
  }
  std::vector<std::string> out;
  out.reserve(by_key.size());
  for (auto& [key, r] : by_key) out.push_back(std::move(r));
  return out;
}

}  // namespace hrb::files
