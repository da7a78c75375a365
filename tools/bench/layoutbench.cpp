// layoutbench: the print layer's page layout alone (run by hand: build/bin/layoutbench).  The
// consumption-tax ledger's form HRB560A laid out for 3,704 pages (a heading, 27 detail lines and a
// footing a page, every field of the records filled), the pages dropped; seven runs, the best
// and the median printed.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "runtime/print/paginate.h"
#include "runtime/print/service.h"

int main() {
  using namespace hrb;
  print::layouts().set_dirs({HRB_BENCH_LAYOUTS});
  std::string rec(318, ' ');
  for (int i = 0; i < 318; ++i) rec[i] = static_cast<char>('0' + i % 10);
  for (int i = 40; i < 100; ++i) rec[i] = "\x94\x84\x8f\xe3"[i % 4];   // CP932 text in the names
  std::vector<double> runs;
  std::size_t pages = 0, items = 0;
  for (int run = 0; run < 7; ++run) {
    const auto t0 = std::chrono::steady_clock::now();
    items = 0;
    print::PageStream ps(print::layouts(), [&](print::Page&& p) { items += p.items.size(); });
    for (int page = 0; page < 3704; ++page) {
      ps.add({"HRB560A", "PH", rec, {}});
      for (int l = 0; l < 27; ++l) ps.add({"HRB560A", "DE", rec, {1}});
      ps.add({"HRB560A", "PF", rec, {}});
    }
    ps.finish();
    pages = ps.pages();
    runs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  std::sort(runs.begin(), runs.end());
  std::printf("HRB560A: %zu pages, %zu items a run laid out in %.0f ms at best, median %.0f ms (7 runs)\n", pages, items,
              runs.front(), runs[runs.size() / 2]);
}
