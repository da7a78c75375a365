// Every record of an indexed file in key order, for a test to look at what a screen stored: none
// when the path is blank or the file cannot be opened.
#pragma once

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

}  // namespace hrb::testing
