// What the consumption-tax books' benchmarks share (HRB550's and HRB560's, run by hand, never by
// the tests): a large journal with tax classes written straight into the current company's files,
// a print destination that lays every page out and drops it, the screen opened headless, and
// their main with its --peer run.
#pragma once

#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/file_ids.h"
#include "common/records/dkm.h"
#include "common/records/dmt.h"
#include "journal/common/posting.h"
#include "runtime/files/keyed_file.h"
#include "runtime/print/document.h"
#include "runtime/print/service.h"
#include "runtime/text/text.h"
#include "testing/bench/bench.h"
#include "testing/bench/discard.h"
#include "testing/company/company.h"

namespace hrb::taxbench {

// Sub-accounts under `mains` main accounts of the chart until it holds `total` accounts; each
// main account with sub-accounts is marked so (KM-HJKB 1).  Returns the accounts' codes.
inline std::vector<std::int64_t> grow_chart(std::size_t total) {
  std::vector<DKM::Rec> all = fixture::accounts();
  std::vector<std::int64_t> codes;
  for (const DKM::Rec& a : all) codes.push_back(a.get_int(DKM::KM_KMCD));
  common::FileIds ids;
  files::KeyedFile km(DKM::decl());
  bench::need(km.open(ids.fget_prc("DKM "), files::OpenMode::IO) == files::status::kOk, "accounts");
  std::size_t i = 0;
  while (codes.size() < total) {
    DKM::Rec m = all[i++ % all.size()];
    if (m.get_int(DKM::KM_KMCD) % 1000 != 0) continue;
    m.set(DKM::KM_HJKB, 1);
    bench::need(km.rewrite(m) == files::status::kOk, "main account");
    for (int s = 1; s <= 40 && codes.size() < total; ++s) {
      DKM::Rec sub = m;
      sub.set(DKM::KM_HJCD, s);
      sub.set(DKM::KM_HJKB, 2);
      sub.set(DKM::KM_NAM, sj("補助") + std::to_string(s));
      sub.set(DKM::KM_RNAM, sj("補助") + std::to_string(s));
      const files::FileStatus st = km.write(sub);
      if (st == files::status::kOk) codes.push_back(sub.get_int(DKM::KM_KMCD));
    }
  }
  bench::need(km.close() == files::status::kOk, "accounts close");
  return codes;
}

// The journal's postings, written in one go; each line's own postings with tax fields.
struct Postings {
  common::FileIds ids;
  const DJM::Rec jm = fixture::company_master();
  files::KeyedFile mt{DMT::decl()};
  DMT::Rec p;
  int n = 0;
  Postings() {
    bench::need(mt.open(ids.fget_prc("DMT "), files::OpenMode::IO) == files::status::kOk, "journal");
    p.initialize();
  }
  void add(std::int64_t account, std::int64_t counter, int kind, std::int64_t date, long long amount, long long tax,
           int snkb, int zkbn) {
    ++n;
    p.set(DMT::MT_KMCD, account);
    p.set(DMT::MT_TKMC, counter);
    p.set(DMT::MT_SWDT, date);
    p.set(DMT::MT_KIND, kind);
    p.set(DMT::MT_SWNO, n % 99999 + 1);
    p.set(DMT::MT_LNNO, n / 99999 % 100);
    p.set(DMT::MT_SEQN, n / 9999900 % 1000);
    p.set(DMT::MT_AMOUNT, amount);
    p.set(DMT::MT_TAX_AMOUNT, tax);
    p.set(DMT::MT_SNKB, snkb);
    p.set(DMT::MT_ZKBN, zkbn);
    p.set(DMT::MT_DESC1, sj("ベンチ"));
    p.set(DMT::MT_YKFLG, journal::next_year_mark(date, jm));
    bench::need(mt.write(p) == files::status::kOk, "posting " + std::to_string(n));
  }
  ~Postings() { files::ignore(mt.close(), "a bench's journal"); }
};

// A date of 2024 for the i-th of n postings, spread over the twelve months.
inline std::int64_t date_of(long long i, long long n) {
  static const int days[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const int month = static_cast<int>(i * 12 / n) + 1;
  return 20240000LL + month * 100 + i % days[month - 1] + 1;
}

// A streaming destination that lays every page out and draws nothing.
using Discard = bench::Discard;

// A books' bench's main: `--peer DIR` runs `peer` on DIR (the bench's peer.sh), printing a thrown
// error under `name`; anything else is bench::run with `prepare` and `measure`.
inline int main_with_peer(int argc, char** argv, const char* name,
                          const std::function<int(const std::filesystem::path&)>& peer,
                          const std::function<void()>& prepare, const std::function<void()>& measure) {
  if (argc == 3 && std::string(argv[1]) == "--peer") {
    try {
      return peer(argv[2]);
    } catch (const std::exception& ex) {
      std::fprintf(stderr, "%s: %s\n", name, ex.what());
      return 1;
    }
  }
  return bench::run(argc, argv, name, prepare, measure);
}

}  // namespace hrb::taxbench
