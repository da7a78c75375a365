// statements-bench: the general statements hub HRB150 on a large company, headless.  A company
// made from the installation's models in a fresh folder, grown to 5,000 accounts, with
// S0000KP.DAT replaced by every line of the four tables (blue return 1-48, balance sheet 1-46,
// manufacturing cost 1-24, income-and-expense statement 1-38), each of them 30 main accounts,
// and 30 fixed assets.  Measured in a process of its own, first with a journal of 1,000
// postings, then with 1,000,000 (the aggregation reads the accounts' period totals, never the
// postings, so both should take alike):
//   - F2 on the hub, from the Yes of its question to record "1" stored, 20 times;
//   - F5 (the four pages of the blue return) and F6 (the two pages of the income-and-expense
//     statement) to PDF through the print layer, 5 times each;
// worst and median of each, and the peak memory.
#include <QGuiApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <type_traits>
#include <string>
#include <vector>

#include "common/file_ids.h"
#include "common/records/dka.h"
#include "common/records/dka160.h"
#include "common/records/dka170.h"
#include "common/records/dkm.h"
#include "common/records/dks.h"
#include "common/records/skp.h"
#include "runtime/files/file_system.h"
#include "runtime/files/keyed_file.h"
#include "runtime/form/headless_host.h"
#include "runtime/form/runtime.h"
#include "runtime/platform/clock.h"
#include "runtime/print/qt/renderer.h"
#include "runtime/print/service.h"
#include "runtime/text/text.h"
#include "statements/HRB150/aggregation.h"
#include "statements/HRB160/aggregation.h"
#include "statements/HRB170/aggregation.h"
#include "statements/common/schedule.h"
#include "testing/bench/bench.h"
#include "testing/bench/chart.h"
#include "testing/company/company.h"

namespace {

using namespace hrb;
namespace fs = std::filesystem;
using namespace hrb::bench;
using Clock = std::chrono::steady_clock;

constexpr int kAccounts = 5000;
constexpr int kSmallJournal = 500;       // lines: 1,000 postings
constexpr int kLargeJournal = 500'000;   // 1,000,000 postings
constexpr int kAssets = 30;

// STATEMENTS_BENCH_FARM=1: a farm company and the farm hub HRB170 (its three parameter tables,
// the farm record), the walk 80 then 90 over its 26 screens timed as well.
// STATEMENTS_BENCH_REAL_ESTATE=1: a landlord and the real-estate hub HRB160 likewise (its three
// tables, the real-estate record, the walk over its 20 screens).
bool farm() { return std::getenv("STATEMENTS_BENCH_FARM") != nullptr; }
bool real_estate() { return !farm() && std::getenv("STATEMENTS_BENCH_REAL_ESTATE") != nullptr; }
bool walks() { return farm() || real_estate(); }
const char* hub_name() { return farm() ? "HRB170" : real_estate() ? "HRB160" : "HRB150"; }
int business_type() { return farm() ? 4 : real_estate() ? 3 : 1; }

// ---- the company

std::vector<std::int64_t> grow() {
  return grow_chart(
      kAccounts,
      [](const DKM::Rec& a) {
        const std::int64_t main = a.get_int(DKM::KM_SYCD);
        return main != 100 && main != 407 && main != 127 && main != 311 && main < 999;
      },
      [](DKM::Rec&) {});
}

// Every line of the four tables, each listing 30 of the company's main accounts (in turn).
void write_parameters() {
  std::vector<int> mains;
  for (const DKM::Rec& a : fixture::accounts())
    if (a.get_int(DKM::KM_KMCD) % 1000 == 0) mains.push_back(static_cast<int>(a.get_int(DKM::KM_KMCD) / 1000));
  common::FileIds ids;
  files::KeyedFile kp(SKP::decl());
  need(kp.open(ids.path("SKP "), files::OpenMode::Output) == files::status::kOk, "parameters");
  std::size_t next = 0;
  struct Table { int kind, table, lines; };
  const std::vector<Table> general = {{1, 1, 48}, {1, 2, 46}, {1, 3, 24}, {4, 1, 38}};
  // The farm's three tables, and lines of the other kinds before and between them, so that the
  // file holds over 1,000 lines.
  const std::vector<Table> farm_tables = {{1, 1, 99}, {1, 2, 99}, {1, 3, 99}, {2, 1, 99}, {2, 2, 99}, {2, 3, 99},
                                          {3, 1, 48}, {3, 2, 46}, {4, 1, 99}, {4, 2, 99}, {5, 1, 99}, {5, 2, 99},
                                          {6, 1, 38}};
  const std::vector<Table> real_estate_tables = {{2, 1, 23}, {2, 2, 46}, {5, 1, 23}};
  for (const Table t : farm() ? farm_tables : real_estate() ? real_estate_tables : general) {
    for (int line = 1; line <= t.lines; ++line) {
      SKP::Rec p;
      p.initialize();
      p.set(SKP::KP_KEY, SKP::key(t.kind, t.table, line));
      p.set(SKP::KP_KMNM, sj("集計行") + std::to_string(line));
      p.set(SKP::KP_NMTORI, std::int64_t{1 + line % 2});
      for (int s = 1; s <= SKP::kSlots; ++s) p.set(SKP::KP_KMCD.at(s), std::int64_t{mains[next++ % mains.size()]});
      // The farm schedule pages' accounts on the last line they may post into, so that their
      // lookup reads every line before it.
      if (farm() && t.table == 1 && ((t.kind == 3 && line == 47) || (t.kind == 6 && line == t.lines)))
        for (int slot = SKP::kSlots; int a : {503, 743, 746, 747, 894}) p.set(SKP::KP_KMCD.at(slot--), std::int64_t{a});
      need(kp.write(p) == files::status::kOk, "parameter line");
    }
  }
  need(kp.close() == files::status::kOk, "parameters close");
}

void write_assets() {
  common::FileIds ids;
  files::KeyedFile ks(DKS::decl());
  need(ks.open(ids.path("DKS "), files::OpenMode::Output) == files::status::kOk, "assets");
  for (int n = 1; n <= kAssets; ++n) {
    DKS::Rec r;
    r.initialize();
    r.set(DKS::KS_CODE, std::int64_t{200 + n % 5});
    r.set(DKS::KS_CODENO, std::int64_t{n});
    r.set(DKS::KS_SYOKYAKUKB, std::int64_t{n % 2});
    r.set(DKS::KS_KOUZOU, sj("資産") + std::to_string(n));
    r.set(DKS::KS_TAIYONEN, std::int64_t{10 + n});
    DKS::set_syorit(r, Decimal::from_scaled(100, 3));
    r.set(DKS::KS_SYUTOKUBI, std::int64_t{20100401 + n % 12 * 100});
    r.set(DKS::KS_NENGOKB, "@");
    r.set(DKS::KS_SYUTOKUGK, std::int64_t{1'000'000 * n});
    r.set(DKS::KS_ZTYOBOGK, std::int64_t{800'000 * n});
    r.set(DKS::KS_SYOKIKAN, std::int64_t{12});
    r.set(DKS::KS_FUTUUGK, std::int64_t{80'000 * n});
    r.set(DKS::KS_TOUKIGK, std::int64_t{80'000 * n});
    r.set(DKS::KS_JIGYOWARI, std::int64_t{100});
    need(ks.write(r) == files::status::kOk, "asset");
  }
  need(ks.close() == files::status::kOk, "assets close");
}

// ---- measuring

struct Screens {
  platform::VirtualClock clock;
  form::HeadlessHost host{clock};
  form::Runtime rt{host};
  Screens() { rt.set_trace_enabled(false); }
};

// Record "1" as the file holds it; empty when there is none.
template <class L>
std::string stored_record() {
  common::FileIds ids;
  files::KeyedFile ka(L::decl());
  if (ka.open(ids.path("DKA "), files::OpenMode::Input) != files::status::kOk) return {};
  typename L::Rec r;
  r.set(L::KA_KEY, std::int64_t{1});
  const bool read = ka.read(r) == files::status::kOk;
  files::ignore(ka.close(), "read only");
  return read ? r.str() : std::string();
}

void remove_statement_data() {
  const files::FsResult gone = files::delete_file(common::FileIds().path("DKA "));
  need(gone == files::FsResult::Ok || gone == files::FsResult::NotFound, "the statement data stays");
}

// The aggregation's own steps without the screen: the lines of the four tables (the main
// accounts read by key as the lines name them), the schedule from the register, the computed
// lines, record "1" written into a new statement file.
template <class L>
void aggregate_without_screen() {
  common::FileIds ids;
  files::KeyedFile kp(SKP::decl()), km(DKM::decl()), ka(L::decl());
  need(kp.open(ids.path("SKP "), files::OpenMode::Input) == files::status::kOk, "parameters");
  need(km.open(ids.path("DKM "), files::OpenMode::Input) == files::status::kOk, "accounts");
  std::map<int, std::optional<DKM::Rec>> read;
  const statements::AccountLookup lookup = [&](int code) -> const DKM::Rec* {
    auto [it, fresh] = read.try_emplace(code);
    if (fresh) {
      DKM::Rec a;
      a.set(DKM::KM_KMCD, std::int64_t{code} * 1000);
      if (km.read(a) == files::status::kOk) it->second = a;
    }
    return it->second ? &*it->second : nullptr;
  };
  typename L::Rec rec = L::initialize();
  if constexpr (std::is_same_v<L, DKA>) {
    need(!hrb150::fill_statement_lines(rec, kp, lookup), "a line refused");
  } else if constexpr (std::is_same_v<L, DKA160>) {
    need(hrb160::fill_statement_lines(rec, kp, lookup).empty(), "a line refused");
  } else {
    need(!hrb170::fill_farm_lines(rec, kp, lookup), "a line refused");
  }
  need(statements::copy_register_to_schedule(rec, ids.path("DKS "), [] { return false; }).kind ==
           statements::ScheduleNotice::Kind::None,
       "the schedule refused");
  if constexpr (std::is_same_v<L, DKA>) {
    need(!hrb150::compute_statement_lines(rec), "a computed line refused");
  } else if constexpr (std::is_same_v<L, DKA160>) {
    need(hrb160::compute_statement_lines(rec).empty(), "a computed line refused");
  } else {
    need(!hrb170::compute_farm_lines(rec), "a computed line refused");
  }
  remove_statement_data();
  need(ka.open(ids.path("DKA "), files::OpenMode::Output) == files::status::kOk, "statement data");
  need(ka.write(rec) == files::status::kOk, "record 1");
  need(ka.close() == files::status::kOk && kp.close() == files::status::kOk && km.close() == files::status::kOk, "close");
}

void measure(const fs::path& dir, const std::string& postings) {
  Screens s;
  const std::string library = std::string(hub_name()) + ".DLL";
  need(s.rt.open_screen(nullptr, library, hub_name()) >= 0, "the hub does not open");
  form::Screen* hub = s.rt.find_screen(hub_name());
  need(hub != nullptr, "the hub closed itself");
  std::printf("%s postings:\n", postings.c_str());

  Runs f2;
  for (int i = 0; i < 20; ++i) {
    remove_statement_data();   // each run from a fresh statement file
    s.host.clear_answers();
    for (int a = 0; a < 4; ++a) s.host.queue_answer(form::box::IdYes);
    const auto t0 = Clock::now();
    s.rt.press_key(form::Key::F2);
    f2.add(ms_since(t0));
  }
  s.host.clear_answers();
  const std::string rec = farm() ? stored_record<DKA170>() : real_estate() ? stored_record<DKA160>() : stored_record<DKA>();
  const std::size_t size = farm() ? DKA170::kSize : real_estate() ? DKA160::kSize : DKA::kSize;
  if (rec.size() != size || rec[1] != (farm() ? '3' : real_estate() ? '2' : '1')) {
    std::printf("  F2 stored no record \"1\" of the hub's kind: the hub's aggregation is not there yet\n");
  } else {
    std::printf("  F2, Yes to record \"1\" stored:          %s   (target < 50 ms)\n", f2.summary(1, " runs").c_str());
  }
  Runs steps;
  for (int i = 0; i < 20; ++i)
    steps.add(timed(farm()           ? aggregate_without_screen<DKA170>
                    : real_estate()  ? aggregate_without_screen<DKA160>
                                     : aggregate_without_screen<DKA>));
  std::printf("  the aggregation's steps, no screen:      %s\n", steps.summary(1, " runs").c_str());

  if (walks()) {
    // The walk: 80, F9 through the blue return's screens; 90, F9 through the others.  Each
    // page opened to the end of its opening, then saved with F9 (on disk: one commit a page).
    Runs walk, step;
    for (int i = 0; i < 5; ++i) {
      const auto t0 = Clock::now();
      for (const char* number : {"80", "90"}) {
        s.rt.focus_by_user(hub->control("GSLC"));
        s.rt.type_text(number);
        s.rt.press_key(form::Key::Enter);
        for (int n = 0; n < 16 && s.rt.active_screen() != hub; ++n) {
          const auto t1 = Clock::now();
          s.rt.press_key(form::Key::F9);
          step.add(ms_since(t1));
        }
      }
      walk.add(ms_since(t0));
      need(s.rt.active_screen() == hub, "the walk did not end on the hub");
    }
    std::printf("  the walk 80 then 90 (%d screens):       %s   (target < 1000 ms)\n", farm() ? 26 : 20,
                walk.summary(1, " runs").c_str());
    std::printf("  a page's F9 (save, close, next opened): %s   (targets: open < 5 ms, save < 20 ms)\n",
                step.summary(2, " steps").c_str());
  }

  // The farm hub's own pages (the real-estate hub has none of these screens).
  if (farm()) {
    // The stock and payroll pages: each opened from the hub by its number to the end of its
    // opening, then saved with F9 and "損益計算書に転記" ticked; record "1" after the first cycle
    // and after the last.
    struct Timed { const char* number; const char* page; };
    const Timed pages[] = {{"4", "HRB170D"}, {"6", "HRB170F"}, {"20", "HRB170R"}, {"22", "HRB170S"},
                           {"10", "HRB170J"}, {"11", "HRB170K"}, {"23", "HRB170T"}};
    const int cycles = std::getenv("STATEMENTS_BENCH_CYCLES") ? std::atoi(std::getenv("STATEMENTS_BENCH_CYCLES")) : 1000;
    std::map<std::string, Runs> opens, saves;
    std::string first_cycle;
    for (int i = 0; i < cycles; ++i) {
      for (const Timed& t : pages) {
        s.rt.focus_by_user(hub->control("GSLC"));
        s.rt.type_text(t.number);
        const auto t0 = Clock::now();
        s.rt.press_key(form::Key::Enter);
        opens[t.page].add(ms_since(t0));
        form::Screen* page = s.rt.find_screen(t.page);
        need(page != nullptr && s.rt.active_screen() == page, "a page did not open");
        s.rt.click(page->control("CHECK1"));
        const auto t1 = Clock::now();
        s.rt.press_key(form::Key::F9);
        saves[t.page].add(ms_since(t1));
        while (s.rt.active_screen() != hub) s.rt.press_key(form::Key::F12);   // the next page of the walk
      }
      if (i == 0) first_cycle = stored_record<DKA170>();
    }
    for (const Timed& t : pages)
      std::printf("  %s opened / saved with F9 ticked:   %s / %s\n", t.page, opens[t.page].summary(2, "").c_str(),
                  saves[t.page].summary(2, "").c_str());
    std::printf("  record \"1\" after %d cycles: %s the first cycle's\n", cycles,
                stored_record<DKA170>() == first_cycle ? "byte-identical to" : "DIFFERENT from");
    // One Enter with the page's totals: an amount of HRB170D (KEISAN), a cost of HRB170S
    // (GT-KEISA), the pay in cash of HRB170T (its totals).
    Runs keisan, gt_keisa, labour;
    for (const Timed& t : {Timed{"4", "HRB170D"}, Timed{"22", "HRB170S"}, Timed{"23", "HRB170T"}}) {
      s.rt.focus_by_user(hub->control("GSLC"));
      s.rt.type_text(t.number);
      s.rt.press_key(form::Key::Enter);
      form::Screen* page = s.rt.find_screen(t.page);
      need(page != nullptr, "a page did not open");
      for (int i = 0; i < 200; ++i) {
        if (t.page == std::string("HRB170D")) {
          s.rt.focus_by_user(page->control("GGAK101"));
        } else if (t.page == std::string("HRB170T")) {
          s.rt.focus_by_user(page->control("GGENKIN1"));
        } else {
          s.rt.click_cell(page->control("TABLE1"), 1, 4);
        }
        s.rt.type_text(std::to_string(1000 + i));
        const auto t0 = Clock::now();
        s.rt.press_key(form::Key::Enter);
        (t.page == std::string("HRB170D") ? keisan : t.page == std::string("HRB170T") ? labour : gt_keisa).add(ms_since(t0));
      }
      s.rt.close_screen(*page);
      s.host.advance(s.rt, 10);
    }
    std::printf("  Enter with KEISAN (HRB170D) / GT-KEISA (HRB170S) / totals (HRB170T): %s / %s / %s   (target < 1 ms)\n",
                keisan.summary(3, "").c_str(), gt_keisa.summary(3, "").c_str(), labour.summary(3, "").c_str());

    // The schedule pages, each opened from the hub (its box alone ticked, F3) to the end of its
    // opening and saved with F9, CHECK1 ticked where it posts: `cycles` (1,000) over the eight.
    // Record "1" after the second cycle is the first's, byte for byte.
    Runs opening, saving;
    std::map<std::string, Runs> saving_of;
    std::string first_schedule_cycle;
    for (int cycle = 0; cycle < cycles; ++cycle) {
      for (int page : {3, 5, 7, 8, 9, 12, 13, 14}) {
        s.rt.click(hub->control("CHECK1", page));
        const auto t0 = Clock::now();
        s.rt.press_key(form::Key::F3);
        opening.add(ms_since(t0));
        form::Screen* shown = s.rt.active_screen();
        need(shown != hub, "the page did not open");
        if (form::Control* box = shown->find("CHECK1")) s.rt.click(*box);
        const std::string name = shown->name();   // the page is gone after its F9
        const auto t1 = Clock::now();
        s.rt.press_key(form::Key::F9);
        saving.add(ms_since(t1));
        saving_of[name].add(ms_since(t1));
        need(s.rt.active_screen() == hub, "the page did not go back to the hub");
      }
      if (cycle == 0) first_schedule_cycle = stored_record<DKA170>();
      if (cycle == 1) need(stored_record<DKA170>() == first_schedule_cycle, "record 1 changed in the second cycle");
    }
    const auto p95 = [](Runs r) {
      std::sort(r.ms.begin(), r.ms.end());
      return r.ms[r.ms.size() * 95 / 100];
    };
    std::printf("  a schedule page opened from the hub:     %s, 95th %.2f ms   (target < 5 ms)\n",
                opening.summary(2, " openings").c_str(), p95(opening));
    std::printf("  its save with F9 (ticked where it posts): %s, 95th %.2f ms   (target < 20 ms)\n",
                saving.summary(2, " saves").c_str(), p95(saving));
    for (auto& [page, runs] : saving_of) std::printf("    %s: 95th %.2f ms\n", page.c_str(), p95(runs));

    // One Enter in the depreciation grid with its 30 rows full: the walk and the five totals.
    s.rt.click(hub->control("CHECK1", 5));
    s.rt.press_key(form::Key::F3);
    form::Screen* depreciation = s.rt.active_screen();
    need(depreciation != hub, "the depreciation page did not open");
    form::Control& grid = depreciation->control("TABLE1");
    for (int row = 1; row <= 30; ++row) {
      s.rt.click_cell(grid, row, 14);
      s.rt.type_text(std::to_string(100'000 + row));
      s.rt.press_key(form::Key::Enter);
    }
    s.rt.click_cell(grid, 1, 1);
    s.rt.press_key(form::Key::Enter);
    need(grid.current_row() == 1 && grid.current_col() == 2, "Enter did not walk the grid");
    Runs enter;
    for (int i = 0; i < 1000; ++i) {
      const auto t0 = Clock::now();
      s.rt.press_key(form::Key::Enter);
      enter.add(ms_since(t0));
    }
    std::printf("  an Enter in the 30 full depreciation rows: %s   (target < 1 ms)\n", enter.summary(3, " presses").c_str());
    s.rt.press_key(form::Key::F12);
  }

  if (fs::exists(dir / "PRINT"))   // only this run's PDFs are counted below
    for (const auto& e : fs::directory_iterator(dir / "PRINT")) fs::remove_all(e.path());
  print::set_installation(dir);
  print::set_assignment_map(print::AssignmentMap::parse("*=pdf\n", dir));
  print::qt::install(false);
  const auto print_runs = [&](const char* all_box, form::Key key, const char* what) {
    Runs r;
    for (int i = 0; i < 5; ++i) {
      s.rt.click(hub->control(all_box));
      if (!hub->control(all_box).checked()) s.rt.click(hub->control(all_box));
      s.host.clear_answers();
      s.host.queue_answer(form::box::IdYes);
      s.host.queue_answer(form::box::IdOK);
      const auto t0 = Clock::now();
      s.rt.press_key(key);
      r.add(ms_since(t0));
    }
    std::printf("  %s to PDF:   %s   (target < 1000 ms)\n", what, r.summary(0, " runs").c_str());
  };
  print_runs("CHECK30", form::Key::F5, "F5, the blue return's four pages        ");
  print_runs("CHECK40", form::Key::F6, "F6, the income statement's two pages    ");
  // Pages of the PDFs written: their page objects.
  int pdfs = 0, pages = 0;
  for (const auto& e : fs::directory_iterator(dir / "PRINT")) {
    if (e.path().extension() != ".pdf") continue;
    ++pdfs;
    std::ifstream in(e.path(), std::ios::binary);
    const std::string body((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (std::size_t at = body.find("/Type /Page"); at != std::string::npos; at = body.find("/Type /Page", at + 1))
      if (body.compare(at, 12, "/Type /Pages") != 0) ++pages;
  }
  std::printf("  PDF files written: %d, %d pages in all\n", pdfs, pages);
  std::printf("  peak memory: %ld MB\n", peak_mb());
  s.rt.press_key(form::Key::F12);
  s.host.advance(s.rt, 10);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::int64_t> leaves;
  return run_stages(
      argc, argv, "statements-bench",
      {{"1,000",
        [&] {
          fixture::make_company({.business_type = business_type(), .taxation = 1, .entry = 0});
          leaves = grow();
          write_parameters();
          write_assets();
          write_journal(leaves, 0, kSmallJournal, kSmallJournal);
        }},
       {"1,000,000",
        [&] {
          const auto t0 = Clock::now();
          write_journal(leaves, kSmallJournal, kLargeJournal, kLargeJournal);
          std::printf("journal grown to 1,000,000 postings: %.1f s\n", ms_since(t0) / 1000);
        }}},
      [&](const std::string& postings) {
        if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
        QGuiApplication app(argc, argv);
        measure(fs::current_path(), postings);
      });
}
