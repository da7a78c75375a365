// cattle-bench [ANIMALS [ROUNDS]]: the dairy-cattle hub and its pages, headless, on a company of
// 2,000 animals (by default) and a fixed-asset register of 10,000 assets: the hub and each page
// opened, an animal read by its key, by its adult number and with F9, a new animal with its
// transfer stored (both records written and committed), a capitalisation and a sale stored, the
// monthly feed-cost update and the era update over every animal (and the era update over 20,000;
// `cattle-bench --era-writer N` runs that N times as a writer for tools/crash/kill_writers.py);
// then the cattle list HRB450 and the sale statement HRB452 opened (their work file built) and
// printed from F2, every page laid out; median and worst of each, and the peak memory.  Run by
// hand, never by CI.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/records/dgks.h"
#include "common/records/dks.h"
#include "common/records/dkt.h"
#include "runtime/testing/harness.h"
#include "runtime/text/text.h"
#include "testing/bench/bench.h"
#include "testing/bench/discard.h"
#include "testing/company/company.h"

namespace {

using namespace hrb;
using namespace hrb::bench;
using form::box::IdOK;
using form::box::IdYes;

constexpr int kClasses = 10, kPerClass = 1000;

DGKS::Rec animal(int n, bool transferred) {
  DGKS::Rec r = DGKS::new_animal();
  r.set(DGKS::GKS_BCD, n / 10 + 1);
  r.set(DGKS::GKS_BCDH, n % 10 + 1);
  r.set(DGKS::GKS_ACD, n + 1);
  r.set(DGKS::GKS_NAME, sj("うし"));
  r.set(DGKS::GKS_BIRDATE, 20230101 + n % 28);
  r.set(DGKS::GKS_BIRNENGOU, "@");
  r.set(DGKS::GKS_BIRGAK, 50000);
  r.set(DGKS::GKS_FDTUKI, 12);
  r.set(DGKS::GKS_FDMGAK, 30000);
  r.set(DGKS::GKS_KZANGAK, 410000);
  if (transferred) {
    r.set(DGKS::GKS_SSCD, 280);
    r.set(DGKS::GKS_SSCDH, n + 1);
    r.set(DGKS::GKS_SKKDATE, 20240401);
    r.set(DGKS::GKS_SKKNENGOU, "@");
    r.set(DGKS::GKS_SKKGAK, 410000);
    r.set(DGKS::GKS_KZANGAK, 0);
  }
  return r;
}

void make_cattle(int animals, bool with_register) {
  DGKS::Rec s = DGKS::new_settings();
  s.set(DGKS::GKSZ_BIRGAK, 50000);
  s.set(DGKS::GKSZ_FDMGAK, 30000);
  s.set(DGKS::GKSZ_SSCD, 280);
  s.set(DGKS::GKSZ_TNENSU, 6);
  std::vector<DGKS::Rec> recs{s};
  for (int i = 0; i < animals; ++i) recs.push_back(animal(i, i % 2 == 1));
  fixture::write_file(DGKS::decl(), "DGKS", recs);
  if (!with_register) return;
  std::vector<DKT::Rec> kinds;
  std::vector<DKS::Rec> assets;
  for (int c = 0; c < kClasses; ++c) {
    DKT::Rec t;
    t.initialize();
    t.set(DKT::KT_KMCD, 271 + c);
    t.set(DKT::KT_SYURUI, sj("乳用牛"));
    t.set(DKT::KT_SYOGEN, 95);
    t.set(DKT::KT_ZANWARI, 10);
    kinds.push_back(t);
    for (int i = 1; i <= kPerClass; ++i) {
      DKS::Rec r;
      r.initialize();
      r.set(DKS::KS_CODE, 271 + c);
      r.set(DKS::KS_CODENO, i);
      r.set(DKS::KS_SYOKYAKUKB, 1);
      r.set(DKS::KS_NENGOKB, "@");
      r.set(DKS::KS_SYUTOKUBI, 20240401);
      r.set(DKS::KS_SYUTOKUGK, 410000);
      r.set(DKS::KS_ZTYOBOGK, 410000);
      DKS::set_syorit(r, Decimal::from_scaled(167, 3));
      r.set(DKS::KS_SYOKIKAN, 9);
      r.set(DKS::KS_JIGYOWARI, 100);
      assets.push_back(r);
    }
  }
  fixture::write_file(DKT::decl(), "DKT ", kinds);
  fixture::write_file(DKS::decl(), "DKS ", assets);
}

void enter(testing::Harness& h, const char* control, const std::string& value) {
  h.type(control, value);
  h.key("Enter");
}

void print(const char* what, Runs& r, const char* target) {
  std::printf("  %-58s %s   (target %s)\n", what, r.summary(3, "").c_str(), target);
}

void pages_bench(int animals, int rounds) {
  testing::Harness h;
  fixture::make_company();
  make_cattle(animals, true);
  Runs hub, page[6], by_key, by_adult, next, registered, capitalised, sold, feed, eras;
  for (int i = 0; i < rounds; ++i) {
    hub.add(timed([&] { need(h.open("HRB440.DLL", "HRB440") >= 0, "the hub does not open"); }));
    for (int p = 1; p <= 6; ++p) {
      h.type("GSLC", std::to_string(p));
      if (p == 4 || p == 5) {
        page[p - 1].add(timed([&] { h.key("Enter"); }));
        if (p == 5) h.answer(form::box::IdNo);
        h.click("PF12");
      } else {
        page[p - 1].add(timed([&] { h.key("Enter"); }));
        h.click("PF12");
      }
    }
    h.click("PF12");
  }
  need(h.open("HRB440.DLL", "HRB440") >= 0, "the hub does not open");
  h.type("GSLC", "1");
  h.key("Enter");
  h.click("PF3");
  for (int i = 0; i < rounds; ++i) {
    const int n = (i * 97) % animals;
    enter(h, "GBCD", std::to_string(n / 10 + 1));
    h.type("GBCDH", std::to_string(n % 10 + 1));
    by_key.add(timed([&] { h.key("Enter"); }));
    need(!h.shows("GNAME").empty(), "an animal not shown");
    next.add(timed([&] { h.click("PF9"); }));
    h.click("PF3");
    enter(h, "GBCD", "0");
    enter(h, "GBCDH", "0");
    h.type("GACD", std::to_string(n + 1));
    by_adult.add(timed([&] { h.key("Enter"); }));
    h.click("PF3");
  }
  // New animals with their transfer: both records written and committed at はい.
  h.click("PF2");
  for (int i = 0; i < rounds; ++i) {
    enter(h, "GBCD", std::to_string(5000 + i));
    enter(h, "GBCDH", "1");
    enter(h, "GACD", std::to_string(5000 + i));
    h.type("GBIRGAK", "50000");
    h.type("GFDTUKI", "12");
    h.type("GFDMGAK", "30000");
    h.type("GSKKDATE", "20240501");
    h.type("GSKKGAK", "");
    h.type("GMEMO2", "");
    h.answer(IdYes);
    h.answer(IdOK);
    registered.add(timed([&] { h.key("Enter"); }));
    need(h.last_box_text() == "償却資産として計上します！", "a registration refused: " + h.last_box_text());
  }
  h.click("PF12");
  // Capitalisations of animals being raised, and sales of transferred ones.
  h.type("GSLC", "2");
  h.key("Enter");
  for (int i = 0; i < rounds; ++i) {
    const int n = 2 * i;
    enter(h, "GBCD", std::to_string(n / 10 + 1));
    enter(h, "GBCDH", std::to_string(n % 10 + 1));
    h.key("Enter");
    h.type("GSKKDATE", "20240601");
    h.type("GSKKGAK", "");
    h.type("GMEMO2", "");
    h.answer(IdYes);
    h.answer(IdOK);
    capitalised.add(timed([&] { h.key("Enter"); }));
  }
  h.click("PF12");
  h.type("GSLC", "3");
  h.key("Enter");
  for (int i = 0; i < rounds; ++i) {
    const int n = 2 * i + 1;
    enter(h, "GACD", std::to_string(n + 1));
    h.type("GSALEDATE", "20241031");
    h.type("GSALEGAK", "300000");
    h.type("GMEMO2", "");
    h.answer(IdYes);
    sold.add(timed([&] { h.key("Enter"); }));
  }
  h.click("PF12");
  for (int i = 0; i < 5; ++i) {
    h.type("GSLC", "4");
    h.key("Enter");
    h.type("GFDMGAK", std::to_string(30000 + i));
    h.answer(IdYes);
    h.answer(IdOK);
    feed.add(timed([&] { h.key("Enter"); }));
    h.type("GSLC", "6");
    h.key("Enter");
    h.type("GBIRNENGOUNM", i % 2 ? "西暦" : "令和");
    h.answer(IdYes);
    h.answer(IdOK);
    eras.add(timed([&] { h.click("PF11"); }));
  }
  std::printf("dairy-cattle pages, %d animals, %d assets (%d rounds):\n", animals, kClasses * kPerClass, rounds);
  print("hub HRB440 opened", hub, "< 5 ms");
  for (int p = 0; p < 6; ++p) {
    const std::string what = std::string("page HRB440") + static_cast<char>('A' + p) + " opened from GSLC";
    print(what.c_str(), page[p], "< 5 ms");
  }
  print("HRB440A: an animal read by its key and shown", by_key, "< 2 ms");
  print("HRB440A: an animal read by its adult number and shown", by_adult, "< 2 ms");
  print("HRB440A: F9", next, "< 2 ms");
  print("HRB440A: 登録 with a transfer, both written and committed", registered, "< 20 ms");
  print("HRB440B: a capitalisation stored and committed", capitalised, "< 20 ms");
  print("HRB440C: a sale stored and committed", sold, "< 20 ms");
  print("HRB440D: the feed-cost update over every animal", feed, "< 100 ms");
  print("HRB440F: the era update over every animal", eras, "< 100 ms");
}

// The era update over `animals` animals `times` times, 令和 and 西暦 in turn, each pass one unit.
// As the kill tests' writer (`writer`), a file WRITING in the temporary folder says the passes
// have begun and nothing is printed.
void era_bench(int animals, int times = 3, bool writer = false) {
  testing::Harness h;
  fixture::make_company();
  make_cattle(animals, false);
  fixture::write_file(DKT::decl(), "DKT ", std::vector<DKT::Rec>{});
  Runs eras;
  need(h.open("HRB440.DLL", "HRB440") >= 0, "the hub does not open");
  if (writer) std::ofstream(std::filesystem::temp_directory_path() / "WRITING") << "updating\n";
  for (int i = 0; i < times; ++i) {
    h.type("GSLC", "6");
    h.key("Enter");
    h.type("GBIRNENGOUNM", i % 2 ? "西暦" : "令和");
    h.answer(IdYes);
    h.answer(IdOK);
    eras.add(timed([&] { h.click("PF11"); }));
  }
  if (writer) return;
  std::printf("era update over %d animals:\n", animals);
  print("HRB440F: the era update, one unit", eras, "< 1 s");
}

// The two lists over `animals` animals, every one sold within the year for HRB452: each opened
// (the work file built and the first four shown), then printed from F2 with every page laid out.
void lists_bench(int animals, int rounds) {
  testing::Harness h;
  fixture::make_company();  // fiscal year 2024
  DGKS::Rec s = DGKS::new_settings();
  std::vector<DGKS::Rec> recs{s};
  for (int i = 0; i < animals; ++i) {
    DGKS::Rec r = animal(i, i % 2 == 1);
    r.set(DGKS::GKS_SALEDATE, 20240601 + i % 28);
    r.set(DGKS::GKS_SALNENGOU, "@");
    r.set(DGKS::GKS_SALENAME, sj("やまだ"));
    r.set(DGKS::GKS_SALEGAK, 400000);
    r.set(DGKS::GKS_SKKZAN, 350000);
    recs.push_back(r);
  }
  fixture::write_file(DGKS::decl(), "DGKS", recs);
  Discard discard;
  discard.install();
  std::printf("cattle lists, %d animals (%d rounds):\n", animals, rounds);
  for (const char* list : {"HRB450", "HRB452"}) {
    Runs open, printed;
    long pages = 0;
    for (int i = 0; i < rounds; ++i) {
      open.add(timed([&] { need(h.open((std::string(list) + ".DLL").c_str(), list) >= 0, "the list does not open"); }));
      h.click("F2");
      need(h.is_open(std::string(list) + "H1"), "no print selection");
      h.answer(IdYes);
      const long before = discard.pages;
      printed.add(timed([&] { h.click("GI-KAISI"); }));
      pages = discard.pages - before;
      need(pages > 0, "nothing printed");
      h.click("F12");
    }
    const std::string what = std::string(list) + " opened, its work file built";
    print(what.c_str(), open, "< 50 ms");
    const std::string job = std::string(list) + "H1: the print, " + std::to_string(pages) + " pages laid out";
    print(job.c_str(), printed, ">= 150 pages a second");
    std::sort(printed.ms.begin(), printed.ms.end());
    std::printf("  %-58s %.0f pages a second\n", "", pages * 1000.0 / printed.ms[printed.ms.size() / 2]);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--era-writer") {
    // The kill tests' writer (tools/crash/kill_writers.py): the era update over 20,000 animals.
    try {
      era_bench(20000, std::atoi(argv[2]), true);
      return 0;
    } catch (const std::exception& e) {
      std::fprintf(stderr, "cattle-bench: %s\n", e.what());
      return 1;
    }
  }
  const int animals = argc > 1 ? std::atoi(argv[1]) : 2000;
  const int rounds = argc > 2 ? std::atoi(argv[2]) : 20;
  try {
    pages_bench(animals, rounds);
    era_bench(20000);
    lists_bench(animals, std::max(3, rounds / 4));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "cattle-bench: %s\n", e.what());
    return 1;
  }
  std::printf("peak memory %ld MB   (target < 100 MB)\n", peak_mb());
  return 0;
}
