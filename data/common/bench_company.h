// What the benchmarks of the company save and registration share (run by hand, never by the
// tests): the company with a journal of `pairs` posting pairs over the fiscal year, the control
// file's location set to E: with its drive folder made; and a shell line timed.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>

#include "common/records/cmk.h"
#include "common/records/dmt.h"
#include "runtime/files/flat_file.h"
#include "runtime/files/keyed_file.h"
#include "testing/bench/bench.h"
#include "testing/company/company.h"

namespace hrb::bench {

inline void make_saved_company(int pairs) {
  namespace fs = std::filesystem;
  const int kPairs = pairs;
  fixture::make_company({.taxation = 2, .entry = 2});
  files::KeyedFile mt(DMT::decl());
  need(mt.open(fixture::path_of("DMT "), files::OpenMode::IO) == files::status::kOk, "journal");
  static const std::int64_t kAccounts[][2] = {{100000, 501000}, {734000, 100000}, {102000, 501000}, {701000, 102000}};
  for (int i = 0; i < kPairs; ++i) {
    const std::int64_t date = 20240101 + (i * 12LL / kPairs) * 100 + i % 28;
    const auto& a = kAccounts[i % 4];
    for (int side : {0, 1})
      need(mt.write(fixture::posting(side, 1 + i / 10, i % 10, 0, side ? a[1] : a[0], side ? a[0] : a[1], 1000 + i % 9973, date)).ok(),
           "posting");
  }
  need(mt.close().ok(), "close");
  // The totals its journal implies, as a company's always are (the registration checks them).
  fixture::book_totals();
  files::RelativeFile cmk(CMK::kSize);
  need(cmk.open("DATA\\S0000CMK.DAT", files::OpenMode::IO).ok(), "control file");
  CMK::Rec r;
  need(cmk.read(1, r.data()).ok(), "control record");
  r.set(CMK::CMK_DEV, "E:");
  need(cmk.rewrite(1, r.data()).ok() && cmk.close().ok(), "control record");
  fs::create_directories("drives/E");
}

// The time of a shell line in ms (a failure stops the bench).
inline double shell(const std::string& line) {
  const auto t0 = std::chrono::steady_clock::now();
  need(spawn({"/bin/sh", "-c", line}) == 0, line);
  return ms_since(t0);
}

}  // namespace hrb::bench
