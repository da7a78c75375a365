// The year's journal the consumption-tax benchmarks share (run by hand, never by the tests): a
// tax-inclusive company's fiscal year 2024 of 1,000,000 postings (400,000 lines of every rate,
// transaction, kind and business class on either side, 100,000 of them with their pair of tax
// postings, a few on the closing day 99), written through the file layer; with a path, the same
// postings as a plain-text journal for `ledger` (each on an account named by what it counts
// for, its group and its class, "t:Sales:3:1"), and the totals printed the way the peer script
// compares them; and the main both benchmarks run on it (`run_on_year`).
#pragma once

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "common/file_ids.h"
#include "common/records/dmt.h"
#include "runtime/files/keyed_file.h"
#include "runtime/testing/harness.h"
#include "tax/common/aggregate.h"
#include "tax/simplified/blocks.h"
#include "tax/common/master.h"
#include "testing/bench/bench.h"
#include "testing/company/company.h"

namespace hrb::taxbench {

namespace fs = std::filesystem;
using bench::need;

constexpr int kLines = 400000;

inline std::int64_t date_of(int i) {
  if (i % 40000 == 11) return 20241299;
  static const int days[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const int month = static_cast<int>(static_cast<long long>(i) * 12 / kLines) + 1;
  return 20240000LL + month * 100 + i % days[month - 1] + 1;
}

// The tax class of line i's credit side: rate digit 0-4, transaction 1-4, kind 1, 2, 7, 8,
// business digit 0-7 (7: no usable class).
inline int class_of(int i) {
  static const int kinds[4] = {1, 2, 7, 8};
  return (i % 5) * 1000 + (1 + i / 5 % 4) * 100 + kinds[i / 20 % 4] * 10 + i / 80 % 8;
}

inline const char* target_name(tax::Contribution::Target t) {
  using T = tax::Contribution::Target;
  switch (t) {
    case T::Sales: return "Sales";
    case T::Returns: return "Returns";
    case T::Exempt: return "Exempt";
    case T::NonTaxable: return "NonTaxable";
    case T::Purchases: return "Purchases";
    case T::PurchaseReturns: return "PurchaseReturns";
    default: return nullptr;
  }
}

inline void make_journal(const fs::path& peer, const tax::Basis& basis) {
  common::FileIds ids;
  files::KeyedFile mt(DMT::decl());
  need(mt.open(ids.fget_prc("DMT "), files::OpenMode::IO) == files::status::kOk, "journal");
  std::ofstream j;
  if (!peer.empty()) j.open(peer);
  for (int i = 0; i < kLines; ++i) {
    const std::int64_t date = date_of(i), amount = 100 + i % 9973;
    for (int side = 0; side <= 1; ++side) {
      DMT::Rec p = fixture::posting(side, 1 + i / 20, i % 20, 0, side ? 501000 : 101000, side ? 101000 : 501000,
                                    amount, date);
      // The credit side carries the line's class, the debit side every seventh line's too.
      p.set(DMT::MT_ZKBN, side == 1 || i % 7 == 0 ? class_of(i) : 0);
      p.set(DMT::MT_SNKB, 1 + i % 2);
      p.set(DMT::MT_TAX_AMOUNT, amount / 11);
      need(mt.write(p).ok(), "a posting");
      if (j.is_open()) {
        // The same postings as ledger sees them: what each counts for, as its account.
        const tax::Contribution c = tax::classify(p.data(), basis);
        const char* t = target_name(c.target);
        if (!t || p.get_int(DMT::MT_ZKBN) == 0) continue;
        const std::int64_t d = date % 100 == 99 ? date / 100 * 100 + 31 : date;
        char head[32];
        std::snprintf(head, sizeof head, "%04d-%02d-%02d", static_cast<int>(d / 10000), static_cast<int>(d / 100 % 100),
                      static_cast<int>(d % 100));
        j << head << " p\n    t:" << t << ":" << c.group << ":" << (c.cls ? c.cls : 9) << "  " << c.amount
          << "\n    x\n\n";
      }
    }
    if (i % 4 == 0)
      for (int sub = 1; sub <= 2; ++sub) {
        DMT::Rec p = fixture::posting(sub - 1, 1 + i / 20, i % 20, sub, 127000, 501000, amount / 11, date);
        p.set(DMT::MT_ZKBN, class_of(i));
        need(mt.write(p).ok(), "a tax posting");
      }
  }
  need(mt.close() == files::status::kOk, "close");
}

// The aggregated totals of a work area, one "t:Target:group:class amount" line each, as the peer
// script reads them.
inline void print_totals(const tax::simplified::WorkArea::Rec& w) {
  for (int g = 0; g < tax::kGroups; ++g)
    for (int c = 1; c <= tax::kClasses; ++c) {
      std::printf("t:Sales:%d:%d %lld\n", g, c, static_cast<long long>(w.get_int(tax::simplified::group(g).sales.at(c))));
      std::printf("t:Returns:%d:%d %lld\n", g, c, static_cast<long long>(w.get_int(tax::simplified::group(g).returns.at(c))));
    }
  for (int g = 0; g < tax::kGroups; ++g) {
    std::printf("t:Exempt:%d:0 %lld\n", g, static_cast<long long>(w.get_int(tax::simplified::group(g).exempt)));
    std::printf("t:NonTaxable:%d:0 %lld\n", g, static_cast<long long>(w.get_int(tax::simplified::group(g).nontaxable)));
    std::printf("t:Purchases:%d:0 %lld\n", g, static_cast<long long>(w.get_int(tax::simplified::WorkArea::RSTX_SHIKZ.at(g + 1))));
    std::printf("t:PurchaseReturns:%d:0 %lld\n", g, static_cast<long long>(w.get_int(tax::simplified::WorkArea::RSTX_SHEN.at(g + 1))));
  }
}

// The main of a bench over the year's journal: `NAME [--peer JOURNAL] [--keep DIR]` makes a
// fresh installation under the system's temporary folder (or reuses DIR's), the tax-inclusive
// company and its journal (with --peer also written for ledger), then runs this program again
// as `NAME --measure DIR`, which runs `measure` there; the folder is removed after unless kept.
inline int run_on_year(int argc, char** argv, const char* name, const std::function<int()>& measure) {
  if (argc == 3 && std::string(argv[1]) == "--measure") {
    try {
      fs::current_path(argv[2]);
      return measure();
    } catch (const std::exception& ex) {
      std::fprintf(stderr, "%s: %s\n", name, ex.what());
      return 1;
    }
  }
  fs::path peer, keep;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::string(argv[i]) == "--peer") peer = fs::absolute(argv[i + 1]);
    else if (std::string(argv[i]) == "--keep") keep = fs::absolute(argv[i + 1]);
  }
  const fs::path dir =
      keep.empty() ? fs::temp_directory_path() / (std::string(name) + "-" + std::to_string(::getpid())) : keep;
  const bool reuse = !keep.empty() && fs::exists(dir / "DATA" / "D0001MT.DAT");
  fs::create_directories(dir);
  if (!reuse && testing::make_installation(dir) != 0) {
    std::fprintf(stderr, "%s: mkinstall %s failed\n", name, dir.c_str());
    return 2;
  }
  const std::string self = fs::read_symlink("/proc/self/exe").string();
  fs::current_path(dir);
  int status = 0;
  try {
    if (!reuse) {
      const DJM::Rec jm = fixture::make_company({.bookkeeping = 2});
      const auto t0 = std::chrono::steady_clock::now();
      make_journal(peer, tax::basis_of(jm, true, 0, 0));
      std::printf("journal of %d postings written: %.1f s\n", kLines * 2 + kLines / 2, bench::ms_since(t0) / 1000);
    }
    ::sync();
    std::fflush(stdout);
    status = bench::spawn({self, "--measure", dir.string()});
  } catch (const std::exception& ex) {
    std::fprintf(stderr, "%s: %s\n", name, ex.what());
    status = 1;
  }
  if (keep.empty()) fs::remove_all(dir);
  return status;
}

}  // namespace hrb::taxbench
