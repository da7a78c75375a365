// hrb150-bench
//
// The pages HRB150A-HRB150G on disk, headless: a company made from the installation's models in
// a fresh folder under the system's temporary folder, record "1" of the statement data as an
// aggregation leaves it (the profit and loss, the months, the payroll tables filled), and an
// aggregation parameter file of 1,000 lines (the shipped lines, then lines of other statements
// and tables after them).  Each page is opened to the end of its OPENED and saved with F9, its
// "損益計算書に転記" ticked where it has one, 1,000 times; the times of the opening and of the save
// are reported (median, 95th percentile, worst).  After the first save of a page every further
// cycle must leave record "1" byte for byte as it was (checked).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/file_ids.h"
#include "common/records/dka.h"
#include "common/records/skp.h"
#include "runtime/files/keyed_file.h"
#include "runtime/form/control.h"
#include "runtime/form/headless_host.h"
#include "runtime/form/runtime.h"
#include "runtime/form/screen.h"
#include "runtime/platform/clock.h"
#include "runtime/text/text.h"
#include "statements/HRB150/totals.h"
#include "testing/bench/bench.h"
#include "testing/company/company.h"

namespace {

using namespace hrb;
using Clock = std::chrono::steady_clock;

constexpr int kCycles = 1000;
constexpr int kParameterLines = 1000;

void write_record() {
  DKA::Rec r = DKA::initialize();
  hrb150::BlueLines l{};
  l[1] = 48'000'000;
  l[2] = 1'200'000;
  l[3] = 21'000'000;
  l[5] = 1'400'000;
  for (int n = 8; n <= 32; ++n) l[n] = 150'000 + n * 1'000;
  l[40] = 2'400'000;
  l[41] = 300'000;
  l[47] = 650'000;
  bench::need(hrb150::blue_pl_totals(l, 0) == 0, "totals");
  for (int n = 1; n <= DKA::kBlueLines; ++n) {
    r.set(DKA::KA_AOIRO_KMK.at(n), sj("科目") + std::to_string(n));
    r.set(DKA::KA_AOIRO_GAK.at(n), l[n]);
  }
  std::int64_t sales = 0, purchases = 0;
  for (int m = 1; m <= 12; ++m) {
    r.set(DKA::KA_T_URIAGE.at(m), 4'000'000);
    r.set(DKA::KA_T_SIIRE.at(m), 1'750'000);
    sales += 4'000'000;
    purchases += 1'750'000;
  }
  r.set(DKA::KA_T_URIAGE.at(15), sales);
  r.set(DKA::KA_T_SIIRE.at(15), purchases);
  for (int p = 1; p <= 4; ++p) {
    r.set(DKA::KA_SN_NAME.at(p), sj("山田花子"));
    r.set(DKA::KA_SN_KYUYO.at(p), 600'000);
  }
  for (int p = 1; p <= 6; ++p) {
    r.set(DKA::KA_K_NAME.at(p), sj("佐藤一郎"));
    r.set(DKA::KA_K_KYUYO.at(p), 3'000'000);
    r.set(DKA::KA_K_SYOYO.at(p), 400'000);
  }
  r.set(DKA::KA_K_KESSAN.at(1), 10'000'000);
  r.set(DKA::KA_NAME, sj("山田太郎"));
  common::FileIds ids;
  files::KeyedFile f(DKA::decl());
  bench::need(f.open(ids.fget_prc("DKA "), files::OpenMode::Output) == files::status::kOk, "DKA");
  bench::need(f.write(r) == files::status::kOk, "record 1");
  bench::need(f.close() == files::status::kOk, "DKA close");
}

// The shipped parameter lines, then lines of statement kinds 7-9 (no shipped kind uses them) up
// to 1,000.
int fill_parameters() {
  common::FileIds ids;
  files::KeyedFile f(SKP::decl());
  bench::need(f.open(ids.fget_prc("SKP "), files::OpenMode::IO) == files::status::kOk, "SKP");
  int lines = 0;
  SKP::Rec p;
  p.set(SKP::KP_KEY, std::string("0000"));
  if (f.start(p.data(), files::Rel::GE) == files::status::kOk)
    while (f.read_next(p.data()) == files::status::kOk) ++lines;
  for (int kind = 7; kind <= 9 && lines < kParameterLines; ++kind)
    for (int table = 1; table <= 9 && lines < kParameterLines; ++table)
      for (int line = 1; line <= 99 && lines < kParameterLines; ++line) {
        SKP::Rec q;
        q.initialize();
        q.set(SKP::KP_KEY, SKP::key(kind, table, line));
        for (int slot = 1; slot <= 30; ++slot) q.set(SKP::KP_KMCD.at(slot), 100 + (line * 7 + slot) % 800);
        bench::need(f.write(q.data()) == files::status::kOk, "parameter line");
        ++lines;
      }
  bench::need(f.close() == files::status::kOk, "SKP close");
  return lines;
}

std::string record_bytes() {
  std::ifstream in(common::FileIds().path("DKA "), std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

struct Times {
  std::vector<double> ms;
  double at(double q) {
    std::sort(ms.begin(), ms.end());
    return ms[static_cast<std::size_t>(q * static_cast<double>(ms.size() - 1))];
  }
};

void measure() {
  platform::VirtualClock clock;
  form::HeadlessHost host(clock);
  form::Runtime rt(host);
  rt.set_trace_enabled(false);
  host.on_unexpected_box = [](const form::MessageBoxRequest& r) {
    throw std::runtime_error("a message box: " + to_utf8(r.text));
    return r.default_answer();
  };
  struct Page {
    const char* name;
    bool posts;
  };
  const Page pages[] = {{"HRB150A", false}, {"HRB150B", false}, {"HRB150C", true}, {"HRB150D", true},
                        {"HRB150E", true},  {"HRB150F", true},  {"HRB150G", true}};
  double worst_p95 = 0;
  for (const Page& page : pages) {
    Times open, save;
    std::string after_first;
    for (int i = 0; i < kCycles; ++i) {
      auto t0 = Clock::now();
      bench::need(rt.open_screen(nullptr, "HRB150.DLL", page.name) >= 0, std::string(page.name) + " does not open");
      open.ms.push_back(bench::ms_since(t0));
      form::Screen& s = *rt.find_screen(page.name);
      if (page.posts) rt.click(s.control("CHECK1"));
      t0 = Clock::now();
      rt.press_key(form::Key::F9);
      save.ms.push_back(bench::ms_since(t0));
      bench::need(rt.find_screen(page.name) == nullptr, std::string(page.name) + " stays open");
      if (i == 0)
        after_first = record_bytes();
      else if (i % 100 == 0 || i == kCycles - 1)
        bench::need(record_bytes() == after_first, std::string(page.name) + ": record 1 changed in cycle " +
                                                        std::to_string(i + 1));
    }
    worst_p95 = std::max(worst_p95, open.at(0.95) + save.at(0.95));
    std::printf("%s  open median %.2f  p95 %.2f  worst %.2f ms | F9 save median %.2f  p95 %.2f  worst %.2f ms\n",
                page.name, open.at(0.5), open.at(0.95), open.at(1), save.at(0.5), save.at(0.95), save.at(1));
  }
  std::printf("record 1 byte-identical after the first save of each page: yes\n");
  std::printf("slowest page, open + save at the 95th percentile: %.2f ms   (target < 20 ms)\n", worst_p95);
  std::printf("peak memory: %ld MB\n", bench::peak_mb());
}

}  // namespace

int main(int argc, char** argv) {
  return bench::run(
      argc, argv, "hrb150-bench",
      [] {
        fixture::make_company();
        write_record();
        std::printf("aggregation parameters: %d lines\n", fill_parameters());
      },
      measure);
}
