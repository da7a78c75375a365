// hrb530-bench [--peer JOURNAL] [--keep DIR]
//
// The comparison screen on a year of 1,000,000 postings, headless: the consumption-tax
// benchmarks' journal (every rate, transaction, kind and business class) written into a fresh
// installation under the system's temporary folder, then, in a process of its own on the files
// written out to the disk: the screen opened (median of ten), the final return chosen (the
// year's journal counted and both returns computed and shown; cold, then median of five), a
// quarter chosen the same way, and the peak memory.  With --peer, the postings are also written
// as a plain-text journal for `ledger` and the year's totals printed for the peer script
// (tax/common/bench/peer.sh build hrb530-bench).
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "runtime/form/headless_host.h"
#include "runtime/form/runtime.h"
#include "runtime/platform/clock.h"
#include "runtime/testing/harness.h"
#include "tax/common/bench/year_journal.h"
#include "tax/common/period.h"
#include "tax/simplified/period_figures.h"
#include "tax/simplified/work_area.h"

namespace {

using namespace hrb;
namespace fs = std::filesystem;
using namespace hrb::bench;
using Clock = std::chrono::steady_clock;

int measure() {
  platform::VirtualClock clock;
  form::HeadlessHost host(clock);
  form::Runtime rt(host);
  rt.set_trace_enabled(false);
  Runs open, year, quarter;
  double cold = 0;
  for (int r = 0; r < 10; ++r) {
    const auto t0 = Clock::now();
    need(rt.open_screen(nullptr, "HRB530.DLL", "HRB530") >= 0, "HRB530 does not open");
    open.add(ms_since(t0));
    form::Screen& s = *rt.find_screen("HRB530");
    auto choose = [&](int cls) {
      return timed([&] {
        s.control("GI-KIKAN-KB").set_focus();
        s.control("GI-KIKAN-KB").set_value(cls);
        rt.press_key(form::Key::Enter);
      });
    };
    if (r == 0) cold = choose(1);
    if (r < 5) {
      year.add(choose(1));
      need(s.control("PF8").enabled(), "the final return was not computed");
      quarter.add(choose(4));
      need(s.control("PF8").enabled(), "the quarter was not computed");
    }
    if (r == 0) {
      auto shown = [&](const char* c) {
        std::string t = s.control(c).text();
        t.erase(0, t.find_first_not_of(' '));
        return t.substr(0, t.find(' '));
      };
      std::printf("shown for the quarter: line 9 simplified %s, standard %s\n", shown("GI-SNK09-K").c_str(),
                  shown("GI-SNK09-H").c_str());
    }
    rt.press_key(form::Key::F12);
    need(rt.find_screen("HRB530") == nullptr, "the screen did not close");
  }
  std::printf("screen opened: %s\n", open.summary(2, " openings").c_str());
  std::printf("final return computed: cold %.1f ms; %s\n", cold, year.summary(1, " runs").c_str());
  std::printf("a quarter computed: %s\n", quarter.summary(1, " runs").c_str());
  std::printf("figure for the peer: %.1f ms\n", year.median());
  // The year's totals as the comparison counted them, for the peer script's check.
  const DJM::Rec jm = fixture::company_master();
  tax::simplified::WorkArea::Rec w;
  w.initialize();
  tax::simplified::open_company(w, jm, tax::Eras{});
  tax::simplified::put_period(w, tax::choose_period(1, jm, tax::Eras{}));
  common::FileIds ids;
  files::KeyedFile mt(DMT::decl());
  need(mt.open(ids.fget_prc("DMT "), files::OpenMode::Input) == files::status::kOk, "journal");
  const tax::simplified::Aggregated a = tax::simplified::aggregate_period(w, mt, jm, 1, 60101, 61231);
  need(a.status.ok() && !a.too_large, "the totals' pass failed");
  taxbench::print_totals(w);
  mt.close().ok();
  std::printf("peak memory %ld MB\n", peak_mb());
  return 0;
}

}  // namespace

int main(int argc, char** argv) { return hrb::taxbench::run_on_year(argc, argv, "hrb530-bench", measure); }
