// The small keyed file of the tests: five keys, one of them with duplicates.
#pragma once

#include <cstdio>
#include <string>

#include "runtime/files/record.h"

namespace hrb::files::testing::fixture {

// 24-byte records: id (0,4) prime; code (4,4) unique; group (8,2) with duplicates;
// (10,2)+(0,4) unique over two segments; tag (12,4) unique; payload (16,8).
inline FileDecl fixture_decl() {
  return FileDecl{"TST", 24,
                  {KeyDecl{{{0, 4}}},
                   KeyDecl{{{4, 4}}},
                   KeyDecl{{{8, 2}}, true},
                   KeyDecl{{{10, 2}, {0, 4}}},
                   KeyDecl{{{12, 4}}}}};
}

inline void put_at(std::string& r, std::size_t off, std::size_t len, const std::string& v) {
  for (std::size_t i = 0; i < len; ++i) r[off + i] = i < v.size() ? v[i] : ' ';
}
inline std::string rec(std::string id, std::string code, std::string group, std::string payload = "") {
  std::string r(24, ' ');
  put_at(r, 0, 4, id);
  put_at(r, 4, 4, code);
  put_at(r, 8, 2, group);
  put_at(r, 10, 2, "XY");
  put_at(r, 12, 4, "T" + (id.size() > 1 ? id.substr(1) : id));
  put_at(r, 16, 8, payload);
  return r;
}
inline std::string id_of(const std::string& r) { return r.substr(0, 4); }

// The fixture's file with every alternate key holding the records: key 2 has duplicates, key 3
// holds every byte of the prime key (its table has no prime key column), keys 1 and 4 do not.
inline FileDecl with_copies() {
  FileDecl d = fixture_decl();
  for (std::size_t i = 1; i < d.keys.size(); ++i) d.keys[i].holds_records = true;
  return d;
}
// Record i (up to 4095): code and tag, both unique keys, as 4 hex and 4 octal digits; group
// (the key with duplicates) of five; payload `pay` and the number.
inline std::string numbered(int i, const std::string& pay = "P") {
  char id[8], code[8], group[4], tag[8];
  snprintf(id, sizeof id, "%04d", i);
  snprintf(code, sizeof code, "%04X", i);
  snprintf(group, sizeof group, "G%d", i % 5);
  snprintf(tag, sizeof tag, "%04o", i);
  std::string r = rec(id, code, group, pay + std::to_string(i));
  put_at(r, 12, 4, tag);
  return r;
}


}  // namespace hrb::files::testing::fixture
