// tax-bench [--peer JOURNAL] [--keep DIR]
//
// The consumption-tax aggregation and the period's master on disk, headless: a tax-inclusive
// company made in a fresh installation under the system's temporary folder, a journal of
// 1,000,000 postings of its fiscal year 2024 (400,000 lines of every rate, transaction, kind and
// business class on either side, 100,000 of them with their pair of tax postings, a few on the
// closing day 99), written through the file layer.  Measured in a process of its own, on files
// written out to the disk: the pass over the year (cold, then warm: median of five), storing the
// final return's three records and loading them (median of twenty each), both hubs opened, a
// period chosen and stored, the standard return's count of the year, and the peak memory.
//
// With --peer, also writes every posting as a plain-text journal for `ledger` (peer.sh): one
// transaction a posting, its amount on an account named by what it counts for, its group and
// its class ("t:Sales:3:1"), so that `ledger balance` sums the same figures.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/file_ids.h"
#include "common/records/dmt.h"
#include "runtime/files/file.h"
#include "runtime/files/keyed_file.h"
#include "runtime/form/headless_host.h"
#include "runtime/form/runtime.h"
#include "runtime/platform/clock.h"
#include "runtime/testing/harness.h"
#include "tax/standard/figures.h"
#include "tax/common/aggregate.h"
#include "tax/common/master.h"
#include "tax/common/period.h"
#include "tax/simplified/period_figures.h"
#include "tax/simplified/work_area.h"
#include "testing/bench/bench.h"
#include "testing/company/company.h"
#include "tax/common/bench/year_journal.h"

namespace {

using namespace hrb;
namespace fs = std::filesystem;
using namespace hrb::bench;
using Clock = std::chrono::steady_clock;

std::string median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  char b[64];
  std::snprintf(b, sizeof b, "median %.2f ms, worst %.2f ms", v[v.size() / 2], v.back());
  return b;
}

// A hub itself (HRB580 or HRB590), headless: opened, a stored period chosen, stored with F2, a period without a
// master chosen (the year's journal aggregated for the half-year), ten openings each.
void hub(const char* name) {
  platform::VirtualClock clock;
  form::HeadlessHost host(clock);
  form::Runtime rt(host);
  rt.set_trace_enabled(false);
  std::vector<double> open, choose, store, form_close, half;
  for (int r = 0; r < 10; ++r) {
    const auto t0 = Clock::now();
    need(rt.open_screen(nullptr, (std::string(name) + ".DLL").c_str(), name) >= 0, std::string(name) + " does not open");
    open.push_back(ms_since(t0));
    form::Screen& s = *rt.find_screen(name);
    choose.push_back(timed([&] {
      s.control("GI-KIKAN-KB").set_focus();
      s.control("GI-KIKAN-KB").set_value(1);
      rt.press_key(form::Key::Enter);
    }));
    host.queue_answer(form::box::IdYes);
    store.push_back(timed([&] { rt.press_key(form::Key::F2); }));
    if (std::string(name) == "HRB590") {
      // The stored period chosen again, the return form opened with F8 and left with F12: the hub
      // stores the master on its close.
      s.control("GI-KIKAN-KB").set_focus();
      s.control("GI-KIKAN-KB").set_value(1);
      rt.press_key(form::Key::Enter);
      host.queue_answer(form::box::IdYes);
      rt.press_key(form::Key::F8);
      need(rt.find_screen("HRB590M2") != nullptr, "HRB590M2 does not open");
      form_close.push_back(timed([&] {
        rt.press_key(form::Key::F12);
        host.advance(rt, 0);
      }));
      need(rt.find_screen("HRB590M2") == nullptr, "HRB590M2 did not close");
    }
    half.push_back(timed([&] {
      s.control("GI-KIKAN-KB").set_focus();
      s.control("GI-KIKAN-KB").set_value(2);
      rt.press_key(form::Key::Enter);
    }));
    rt.press_key(form::Key::F12);
    need(rt.find_screen(name) == nullptr, "the hub did not close");
  }
  std::printf("%s: open %s\n%s: a stored period chosen (load and display) %s\n%s: F2 store %s\n", name,
              median(open).c_str(), name, median(choose).c_str(), name, median(store).c_str());
  std::printf("%s: a half-year without a master chosen (its journal counted and shown) %s\n", name,
              median(half).c_str());
  if (!form_close.empty()) std::printf("%s: the return form's close, the master stored %s\n", name, median(form_close).c_str());
}

int measure() {
  common::FileIds ids;
  const DJM::Rec jm = fixture::company_master();
  tax::simplified::WorkArea::Rec w;
  w.initialize();
  tax::simplified::open_company(w, jm, tax::Eras{});
  tax::simplified::put_period(w, tax::choose_period(1, jm, tax::Eras{}));
  files::KeyedFile mt(DMT::decl());
  need(mt.open(ids.fget_prc("DMT "), files::OpenMode::Input) == files::status::kOk, "journal");
  tax::simplified::Aggregated a;
  const double cold = timed([&] { a = tax::simplified::aggregate_period(w, mt, jm, 1, 60101, 61231); });
  need(a.status.ok() && !a.too_large, "the pass failed");
  std::vector<double> warm;
  for (int r = 0; r < 5; ++r) warm.push_back(timed([&] { a = tax::simplified::aggregate_period(w, mt, jm, 1, 60101, 61231); }));
  std::printf("aggregation of the year: cold %.1f ms, warm %s\n", cold, median(warm).c_str());
  std::sort(warm.begin(), warm.end());
  std::printf("figure for the peer: %.1f ms\n", warm[warm.size() / 2]);
  std::printf("totals:");
  for (int g = 0; g < tax::kGroups; ++g)
    for (int c = 1; c <= tax::kClasses; ++c) std::printf(" %lld", static_cast<long long>(w.get_int(tax::simplified::group(g).sales.at(c))));
  std::printf("\n");
  taxbench::print_totals(w);
  tax::TaxFiles files;
  need(files.open(ids).ok(), "the master's files");
  std::vector<double> store, load;
  for (int r = 0; r < 20; ++r) {
    // Stored and committed, as the hub's F2 ends: the company's unsaved mark (the first time)
    // goes in the same commit.
    store.push_back(timed([&] {
      need(!tax::simplified::store_period(files, w, 1, 60101, 61231), "store");
      need(files::commit_all().ok(), "the store's commit");
    }));
    tax::simplified::WorkArea::Rec back;
    load.push_back(timed([&] { need(tax::simplified::load_period(files, back, 1).found, "load"); }));
  }
  std::printf("store of the three records: %s\nload of the three records: %s\n", median(store).c_str(),
              median(load).c_str());
  files.close();
  mt.close().ok();
  hub("HRB580");
  // The standard return's count: the same pass, every business class of a group into one figure.
  need(mt.open(ids.fget_prc("DMT "), files::OpenMode::Input) == files::status::kOk, "journal");
  tax::standard::Counted counted;
  std::vector<double> standard;
  for (int r = 0; r < 5; ++r)
    standard.push_back(timed([&] { counted = tax::standard::count_period(mt, jm, 1, 20240101, 20241231); }));
  need(counted.status.ok() && !counted.summed.too_large, "the standard count failed");
  std::printf("standard count of the year: %s; sales by group:", median(standard).c_str());
  for (const tax::standard::RateFigures& f : counted.summed.groups) std::printf(" %lld", static_cast<long long>(f.sales));
  std::printf("\n");
  mt.close().ok();
  hub("HRB590");
  std::printf("peak memory %ld MB\n", peak_mb());
  return 0;
}

}  // namespace

int main(int argc, char** argv) { return hrb::taxbench::run_on_year(argc, argv, "tax-bench", measure); }
