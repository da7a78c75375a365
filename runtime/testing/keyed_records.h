// Every record of an indexed file in key order, for a test to look at what a screen stored: none
// when the path is blank or the file cannot be opened.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "runtime/files/keyed_file.h"

namespace hrb::testing {

template <class Rec>
std::vector<Rec> read_all(const files::FileDecl& decl, const std::string& path) {
  std::vector<Rec> out;
  files::KeyedFile f(decl);
  if (path.empty() || f.open(path, files::OpenMode::Input) != files::status::kOk) return out;
  Rec r;
  while (f.read_next(r) == files::status::kOk) out.push_back(r);
  files::ignore(f.close(), "opened for input: nothing to commit");
  return out;
}

// The record with the prime key that `key` holds (a record area with its key fields set): none
// when the path is blank, the file cannot be opened or has no such record.
template <class Rec>
std::optional<Rec> read_by_key(const files::FileDecl& decl, const std::string& path, Rec key) {
  files::KeyedFile f(decl);
  if (path.empty() || f.open(path, files::OpenMode::Input) != files::status::kOk) return std::nullopt;
  const bool found = f.read(key) == files::status::kOk;
  files::ignore(f.close(), "opened for input: nothing to commit");
  if (!found) return std::nullopt;
  return key;
}

}  // namespace hrb::testing
