// hrb150-p34-bench
//
// The pages HRB150H-HRB150N (the blue return's pages 3 and 4): a company made from the
// installation's models in a fresh folder under the system's temporary folder (TMPDIR=/dev/shm
// for a folder in memory), record "1" full (30 assets, every line and row of the statements, the
// balance sheet, the manufacturing cost and the schedules) and a full parameter file (30
// accounts on every line of the blue return's three tables and of the income statement, 737,
// 746 and 851 in the last slot of their lines).  Per page, 100 rounds: the page opened to the end
// of its OPENED, then F9 with "損益計算書に転記" ticked where there is one (record "1" rewritten,
// the page closed).  Average, 95th percentile and worst of the opening and of the save over the
// rounds after a first one (whose opening, which loads what the process has not used yet, is
// shown apart); the headless host first, then HRB150H and HRB150M with the Qt front end drawing
// them.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <numeric>
#include <string>
#include <vector>

#include "common/file_ids.h"
#include "common/records/dka.h"
#include "common/records/skp.h"
#include "runtime/files/keyed_file.h"
#include "runtime/form-qt/drive_seam.h"
#include "runtime/form/control.h"
#include "runtime/form/headless_host.h"
#include "runtime/form/runtime.h"
#include "runtime/form/screen.h"
#include "runtime/platform/clock.h"
#include "runtime/text/text.h"
#include "statements/HRB150/transfer.h"
#include "testing/bench/bench.h"
#include "testing/company/company.h"

namespace {

using namespace hrb;
using Clock = std::chrono::steady_clock;

constexpr int kRounds = 100;

void write_record() {
  DKA::Rec r = DKA::initialize();
  r.set(DKA::KA_KEY, std::int64_t{1});
  r.set(DKA::KA_GYOSYU_KBN, std::int64_t{DKA::kGeneral});
  for (int n = 1; n <= DKA::kBlueLines; ++n) {
    r.set(DKA::KA_AOIRO_KMK.at(n), sj("科目") + std::to_string(n));
    if (!hrb150::is_computed_line(hrb150::Statement::Blue, n)) r.set(DKA::KA_AOIRO_GAK.at(n), 100'000 + n);
  }
  for (int n = 1; n <= DKA::kIncomeLines; ++n)
    if (!hrb150::is_computed_line(hrb150::Statement::Income, n)) r.set(DKA::KA_SIWAKE_GAK.at(n), 100'000 + n);
  for (int a = 1; a <= DKA::kScheduleRows; ++a) {
    r.set(DKA::KA_G_GENKANM.at(a), sj("資産") + std::to_string(a));
    r.set(DKA::KA_G_MENSEKI.at(a), 1);
    r.set(DKA::KA_G_SYUTOKUYY.at(a), 5);
    r.set(DKA::KA_G_SYUTOKUMM.at(a), 4);
    r.set(DKA::KA_G_SYUTOKUGAK.at(a), 1'000'000);
    r.set(DKA::KA_G_KISOGAK.at(a), 1'000'000);
    r.set(DKA::KA_G_HOHO.at(a), sj("定率"));
    r.set(DKA::KA_G_TAIYO.at(a), 8);
    r.set(DKA::KA_G_SYORIT.at(a), Decimal::from_scaled(250, 3));
    r.set(DKA::KA_G_SYOKIKAN.at(a), 12);
    r.set(DKA::KA_G_HUTU.at(a), 250'000);
    r.set(DKA::KA_G_GOKEI.at(a), 250'000);
    r.set(DKA::KA_G_WARIA.at(a), 100);
    r.set(DKA::KA_G_KEIHI.at(a), 250'000);
    r.set(DKA::KA_G_ZANDAKA.at(a), 750'000);
  }
  for (int e = 1; e <= 4; ++e) {
    r.set(DKA::KA_R_NAME.at(e), sj("銀行") + std::to_string(e));
    r.set(DKA::KA_R_KARIIRE.at(e), 5'000'000);
    r.set(DKA::KA_R_RISI.at(e), 80'000);
    r.set(DKA::KA_R_KEIHI.at(e), 80'000);
  }
  for (int e = 1; e <= 3; ++e) {
    r.set(DKA::KA_C_NAME.at(e), sj("大家") + std::to_string(e));
    r.set(DKA::KA_C_BUKEN.at(e), sj("店舗"));
    r.set(DKA::KA_C_CHINSYAKU.at(e), 1'200'000);
    r.set(DKA::KA_C_WARIAI.at(e), 100);
    r.set(DKA::KA_C_KEIHI.at(e), 1'200'000);
  }
  for (int e = 1; e <= 2; ++e) {
    r.set(DKA::KA_Z_NAME.at(e), sj("税理士") + std::to_string(e));
    r.set(DKA::KA_Z_HOSYU.at(e), 300'000);
    r.set(DKA::KA_Z_KEIHI.at(e), 300'000);
    r.set(DKA::KA_Z_GENSEN.at(e), 30'630);
  }
  for (int k = 1; k <= 8; ++k) r.set(DKA::KA_T_TOKUSYU.at(k), sj("特殊事情の行") + std::to_string(k));
  for (int n = 1; n <= 22; ++n) {
    r.set(DKA::KA_TS_KAMOKU.at(n), sj("資産科目") + std::to_string(n));
    r.set(DKA::KA_TS_KISYU.at(n), 1'000'000 + n);
    r.set(DKA::KA_TS_KIMATU.at(n), 1'100'000 + n);
    r.set(DKA::KA_TF_KAMOKU.at(n), sj("負債科目") + std::to_string(n));
    r.set(DKA::KA_TF_KISYU.at(n), 900'000 + n);
    r.set(DKA::KA_TF_KIMATU.at(n), 950'000 + n);
  }
  for (int n = 1; n <= DKA::kCostLines; ++n) {
    r.set(DKA::KA_S_KAMOKU.at(n), sj("製造") + std::to_string(n));
    r.set(DKA::KA_S_KISYU.at(n), 200'000 + n);
  }
  common::FileIds ids;
  files::KeyedFile f(DKA::decl());
  bench::need(f.open(ids.fget_prc("DKA "), files::OpenMode::Output) == files::status::kOk, "DKA");
  bench::need(f.write(r) == files::status::kOk, "record 1");
  bench::need(f.close() == files::status::kOk, "DKA close");
}

// Every line of kind 1 tables 1-3 and kind 4 table 1 with 30 accounts; 737, 746 and 851 in the
// last slot of the lines the shipped parameters give them.
int write_parameters() {
  struct Table { int kind, table, lines; };
  const Table tables[] = {{1, 1, 48}, {1, 2, 46}, {1, 3, 24}, {4, 1, 39}};
  const auto last_slot = [](int kind, int table, int line) {
    if (table != 1) return 0;
    if (kind == 1) return line == 18 ? 737 : line == 23 ? 746 : line == 22 ? 851 : 0;
    return line == 13 ? 737 : line == 15 ? 746 : line == 16 ? 851 : 0;
  };
  common::FileIds ids;
  files::KeyedFile f(SKP::decl());
  bench::need(f.open(ids.fget_prc("SKP "), files::OpenMode::Output) == files::status::kOk, "SKP");
  int written = 0;
  for (const Table& t : tables)
    for (int line = 1; line <= t.lines; ++line) {
      SKP::Rec q;
      q.initialize();
      q.set(SKP::KP_KEY, SKP::key(t.kind, t.table, line));
      for (int slot = 1; slot <= 29; ++slot) q.set(SKP::KP_KMCD.at(slot), 100 + (line * 31 + slot) % 600);
      const int code = last_slot(t.kind, t.table, line);
      q.set(SKP::KP_KMCD.at(30), code ? code : 100 + (line * 31 + 30) % 600);
      bench::need(f.write(q.data()) == files::status::kOk, "parameter line");
      ++written;
    }
  bench::need(f.close() == files::status::kOk, "SKP close");
  return written;
}

struct Times {
  std::vector<double> ms;
  double at(double q) {
    std::sort(ms.begin(), ms.end());
    return ms[static_cast<std::size_t>(q * static_cast<double>(ms.size() - 1))];
  }
  double average() const { return std::accumulate(ms.begin(), ms.end(), 0.0) / static_cast<double>(ms.size()); }
};

void measure(const std::string& label) {
  platform::VirtualClock clock;
  const bool qt = label == "qt";
  form::HeadlessHost headless(clock);
  form::HeadlessHost* host = qt ? hrb_drive_make_qt_host(&clock, nullptr, nullptr) : &headless;
  bench::need(host != nullptr, "the Qt front end does not start");
  form::Runtime rt(*host);
  rt.set_trace_enabled(false);
  host->on_unexpected_box = [](const form::MessageBoxRequest& r) {
    throw std::runtime_error("a message box: " + to_utf8(r.text));
    return r.default_answer();
  };
  struct Page {
    const char* name;
    bool posts;
  };
  std::vector<Page> pages = {{"HRB150H", true}, {"HRB150I", true}, {"HRB150J", true}, {"HRB150K", false},
                             {"HRB150L", false}, {"HRB150M", false}, {"HRB150N", true}};
  if (qt) pages = {{"HRB150H", true}, {"HRB150M", false}};
  std::printf("%s host\n", qt ? "Qt" : "headless");
  double worst = 0;
  for (const Page& page : pages) {
    Times open, save;
    double first = 0;   // the first opening of a page also loads what the process had not yet
    for (int i = 0; i <= kRounds; ++i) {
      auto t0 = Clock::now();
      bench::need(rt.open_screen(nullptr, "HRB150.DLL", page.name) >= 0, std::string(page.name) + " does not open");
      if (i == 0)
        first = bench::ms_since(t0);
      else
        open.ms.push_back(bench::ms_since(t0));
      form::Screen& s = *rt.find_screen(page.name);
      if (page.posts) rt.click(s.control("CHECK1"));
      t0 = Clock::now();
      rt.press_key(form::Key::F9);
      if (i > 0) save.ms.push_back(bench::ms_since(t0));
      bench::need(rt.find_screen(page.name) == nullptr, std::string(page.name) + " stays open");
    }
    worst = std::max({worst, open.at(1), save.at(1)});
    std::printf("  %s  open avg %.2f  p95 %.2f  worst %.2f ms | F9 save avg %.2f  p95 %.2f  worst %.2f ms"
                "  (first opening %.2f ms)\n",
                page.name, open.average(), open.at(0.95), open.at(1), save.average(), save.at(0.95), save.at(1), first);
  }
  std::printf("  worst opening or save: %.2f ms   (target < 20 ms)\n", worst);
  std::printf("  peak memory: %ld MB\n", bench::peak_mb());
}

}  // namespace

int main(int argc, char** argv) {
  return bench::run_stages(argc, argv, "hrb150-p34-bench",
                           {{"headless",
                             [] {
                               fixture::make_company();
                               write_record();
                               std::printf("aggregation parameters: %d lines\n", write_parameters());
                             }},
                            {"qt", [] {}}},
                           measure);
}
