// hrb170-bench
//
// The farm statements' cover, profit and losses, balance sheet and revenue pages, headless: a
// farm company made from the installation's models in a fresh folder under the system's
// temporary folder (TMPDIR=/dev/shm for one in memory), record "1" with every part the pages
// show full, and a parameter file of about 1,800 lines whose kind-3 and kind-6 lines list 501 and
// 502 on their last lines that take a posting.  Each page is opened from the hub (Enter in GSLC
// to the end of its OPENED) and saved with F9, the revenue pages with "損益計算書に転記" ticked;
// Enter in an amount of both profit and losses (the totals on the screen) is timed on its own;
// then the walks 80 and 90 through all 26 screens.  Median and worst of each, the peak memory.
#include <cstdio>
#include <string>

#include "common/file_ids.h"
#include "common/records/dka170.h"
#include "common/records/skp.h"
#include "runtime/files/keyed_file.h"
#include "runtime/form/control.h"
#include "runtime/form/headless_host.h"
#include "runtime/form/runtime.h"
#include "runtime/form/screen.h"
#include "runtime/platform/clock.h"
#include "runtime/text/text.h"
#include "testing/bench/bench.h"
#include "testing/company/company.h"

namespace {

using namespace hrb;
using namespace hrb::bench;
using Clock = std::chrono::steady_clock;
using R = DKA170;

constexpr int kRounds = 200;
constexpr int kParameterLines = 1800;

void write_statement() {
  R::Rec r = R::initialize();
  r.set(R::KA_NAME, sj("田中一郎"));
  r.set(R::KA_KAISI_MM, std::int64_t{1});
  r.set(R::KA_KAISI_DD, std::int64_t{1});
  r.set(R::KA_OWARI_MM, std::int64_t{12});
  r.set(R::KA_OWARI_DD, std::int64_t{31});
  for (int n = 1; n <= R::kBlueLines; ++n) {
    r.set(R::KA_AOIRO_KMK.at(n), sj("科目") + std::to_string(n));
    r.set(R::KA_AOIRO_GAK.at(n), std::int64_t{10'000 + n});
  }
  for (int n = 1; n <= R::kIncomeLines; ++n) {
    r.set(R::KA_SIWAKE_KMK.at(n), sj("科目") + std::to_string(n));
    r.set(R::KA_SIWAKE_GAK.at(n), std::int64_t{10'000 + n});
  }
  for (int n = 1; n <= 22; ++n) {
    r.set(R::KA_TS_KAMOKU.at(n), sj("資産") + std::to_string(n));
    r.set(R::KA_TS_KISYU.at(n), std::int64_t{100'000 + n});
    r.set(R::KA_TS_KIMATU.at(n), std::int64_t{110'000 + n});
    r.set(R::KA_TF_KAMOKU.at(n), sj("負債") + std::to_string(n));
    r.set(R::KA_TF_KISYU.at(n), std::int64_t{100'000 + n});
    r.set(R::KA_TF_KIMATU.at(n), std::int64_t{110'000 + n});
  }
  for (int n = 1; n <= 12; ++n) {
    r.set(R::KA_HB_SYURUI.at(n), sj("野菜"));
    r.set(R::KA_HB_SAKUTUKE.at(n), Decimal::from_scaled(105, 1));
    r.set(R::KA_HB_HANBAI.at(n), std::int64_t{50'000 * n});
    r.set(R::KA_HB_TRNAME.at(n), sj("農協"));
  }
  r.set(R::KA_HB_KAJIHANBAI, std::int64_t{30'000});
  for (int n = 1; n <= R::kRevenueRows; ++n) {
    if (n == 14 || n == 18) continue;
    r.set(R::KA_NS_KUBUN.at(n), sj("水稲"));
    r.set(R::KA_NS_SAKUTUKE.at(n), Decimal::from_scaled(25, 1));
    r.set(R::KA_NS_HANBAI.at(n), std::int64_t{40'000 * n});
    r.set(R::KA_NS_SYOUHI.at(n), std::int64_t{1'000 * n});
    if (n <= 13) {
      r.set(R::KA_NS_KSGAK.at(n), std::int64_t{2'000 * n});
      r.set(R::KA_NS_KMGAK.at(n), std::int64_t{3'000 * n});
    }
  }
  common::FileIds ids;
  files::KeyedFile f(R::decl());
  need(f.open(ids.fget_prc("DKA "), files::OpenMode::Output) == files::status::kOk, "DKA");
  need(f.write(r) == files::status::kOk, "record 1");
  need(f.close() == files::status::kOk, "DKA close");
}

// Line `line` of kind `kind` listing exactly `codes`.
void set_line(files::KeyedFile& f, int kind, int line, std::initializer_list<int> codes) {
  SKP::Rec q;
  q.initialize();
  q.set(SKP::KP_KEY, SKP::key(kind, SKP::kProfitAndLoss, line));
  int slot = 0;
  for (int c : codes) q.set(SKP::KP_KMCD.at(++slot), std::int64_t{c});
  const bool there = [&] {
    SKP::Rec p;
    p.set(SKP::KP_KEY, SKP::key(kind, SKP::kProfitAndLoss, line));
    return f.read(p) == files::status::kOk;
  }();
  need((there ? f.rewrite(q.data()) : f.write(q.data())) == files::status::kOk, "parameter line");
}

// 501 and 502 off the first lines, onto the last lines that take a posting (blue 44 and 47,
// income 34 and 38); then lines of other statement kinds up to about 1,800.
int write_parameters() {
  common::FileIds ids;
  files::KeyedFile f(SKP::decl());
  need(f.open(ids.fget_prc("SKP "), files::OpenMode::IO) == files::status::kOk, "SKP");
  for (int kind : {3, 6}) {
    set_line(f, kind, 1, {504});
    set_line(f, kind, 2, {});
  }
  set_line(f, 3, 44, {501});
  set_line(f, 3, 47, {502});
  set_line(f, 6, 34, {501});
  set_line(f, 6, 38, {502});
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
        for (int slot = 1; slot <= 30; ++slot) q.set(SKP::KP_KMCD.at(slot), std::int64_t{100 + (line * 7 + slot) % 800});
        need(f.write(q.data()) == files::status::kOk, "parameter line");
        ++lines;
      }
  need(f.close() == files::status::kOk, "SKP close");
  return lines;
}

struct Hub {
  platform::VirtualClock clock;
  form::HeadlessHost host{clock};
  form::Runtime rt{host};
  Hub() {
    rt.set_trace_enabled(false);
    host.on_unexpected_box = [](const form::MessageBoxRequest& r) {
      throw std::runtime_error("a message box: " + to_utf8(r.text));
      return r.default_answer();
    };
    need(rt.open_screen(nullptr, "HRB170.DLL", "HRB170") >= 0, "the hub does not open");
  }
  form::Screen& active(const char* name) {
    form::Screen* s = rt.find_screen(name);
    need(s != nullptr, std::string(name) + " is not open");
    return *s;
  }
  double key(form::Key k) {
    const auto t0 = Clock::now();
    rt.press_key(k);
    return ms_since(t0);
  }
  // The hub's Enter in GSLC on `what` (a page, 80 or 90).
  double choose(const std::string& what) {
    rt.click(active("HRB170").control("GSLC"));
    rt.type_text(what);
    return key(form::Key::Enter);
  }
};

void measure() {
  Hub h;
  struct Page { int number; const char* name; bool posts; const char* amount; };
  const Page pages[] = {{1, "HRB170A", false, nullptr},  {15, "HRB170O", false, "GGAK8"},
                        {16, "HRB170P", false, nullptr}, {26, "HRB170U", false, "GGAK8"},
                        {18, "HRB170Q", true, nullptr},  {2, "HRB170B", true, nullptr}};
  for (const Page& p : pages) {
    Runs opens, saves, enters;
    for (int i = 0; i < kRounds; ++i) {
      opens.add(h.choose(std::to_string(p.number)));
      form::Screen& s = h.active(p.name);
      if (p.amount) {
        h.rt.click(s.control(p.amount));
        h.rt.type_text(std::to_string(20'000 + i % 7));
        enters.add(h.key(form::Key::Enter));
      }
      if (p.posts) h.rt.click(s.control("CHECK1"));
      saves.add(h.key(form::Key::F12));
      need(h.rt.find_screen(p.name) == nullptr, std::string(p.name) + " did not close");
    }
    std::printf("%s open  %s\n", p.name, opens.summary(2, " rounds").c_str());
    std::printf("%s save  %s%s\n", p.name, saves.summary(2, " rounds").c_str(), p.posts ? " (posted)" : "");
    if (p.amount) std::printf("%s Enter in an amount (the totals)  %s\n", p.name, enters.summary(3, " rounds").c_str());
  }
  for (int round = 0; round < 5; ++round) {
    double total = 0;
    int steps = 0;
    for (const char* walk : {"80", "90"}) {
      total += h.choose(walk);
      while (!h.active("HRB170").visible()) {
        total += h.key(form::Key::F9);
        need(++steps < 40, "the walk does not end");
      }
    }
    std::printf("walk 80 then 90: %d page keys, %.1f ms in all\n", steps, total);
  }
  std::printf("peak memory %ld MB\n", peak_mb());
}

}  // namespace

int main(int argc, char** argv) {
  return run(
      argc, argv, "hrb170-bench",
      [] {
        fixture::make_company({.business_type = 4, .name = "みどり農園"});
        write_statement();
        std::printf("aggregation parameters: %d lines\n", write_parameters());
      },
      measure);
}
