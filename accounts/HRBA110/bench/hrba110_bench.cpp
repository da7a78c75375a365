// hrba110-bench: the external codes on a company of 999 main accounts and 5,000 accounts, and
// four models of 999 main accounts each, headless on disk (run by hand).  Timed: the store of a
// whole list of changed codes into the company and into a model (one unit each, with its
// commit), the company's list to PDF, the save and the registration of the four models through
// a location, and HRBA110 opened with a model's list loaded.
#include <QGuiApplication>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "accounts/HRBA110/code_list.h"
#include "accounts/common/external_codes.h"
#include "accounts/external_models/model_set.h"
#include "common/file_ids.h"
#include "runtime/files/file.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/path_map.h"
#include "runtime/form/headless_host.h"
#include "runtime/form/runtime.h"
#include "runtime/platform/clock.h"
#include "runtime/print/paginate.h"
#include "runtime/print/qt/renderer.h"
#include "runtime/print/service.h"
#include "runtime/text/text.h"
#include "testing/bench/bench.h"
#include "testing/company/company.h"

namespace {

using namespace hrb;

constexpr int kMains = 999;
constexpr int kAccounts = 5000;

void prepare() {
  fixture::make_company({.from_models = false});
  std::vector<DKM::Rec> accounts;
  std::vector<SNR::Rec> model;
  for (int main = 1; main <= kMains; ++main) {
    accounts.push_back(fixture::account_record(main, 0, main, "科目名称一二三四五", "", 0, 1));
    model.push_back(fixture::model_account(main, 0, main, "科目名称一二三四五"));
  }
  for (int i = 0; static_cast<int>(accounts.size()) < kAccounts; ++i)
    accounts.push_back(fixture::account_record(1 + i % kMains, 1 + i / kMains, 1 + i % kMains, "補助科目"));
  std::sort(accounts.begin(), accounts.end(), [](const DKM::Rec& a, const DKM::Rec& b) { return a.view().substr(0, 6) < b.view().substr(0, 6); });
  fixture::write_accounts(accounts);
  for (int type = 1; type <= 4; ++type) fixture::write_model(type, model);
  std::filesystem::create_directories(files::path_map().drive_folder('A'));
}

// Every main account's code moved on by one (999 becomes 1): each record changes, and every code
// is taken by another account before the store.
std::vector<accounts::CodeRow> shifted() {
  std::vector<accounts::CodeRow> rows;
  for (int main = 1; main <= kMains; ++main) rows.push_back({main, Decimal(main % kMains + 1), std::nullopt});
  return rows;
}

void measure() {
  common::FileIds ids;
  files::KeyedFile km(DKM::decl()), nr(SNR::decl("SNR1"));
  bench::need(km.open(ids.path("DKM "), files::OpenMode::IO).ok(), "DKM");
  bench::need(nr.open(ids.path("SNR1"), files::OpenMode::IO).ok(), "SNR1");
  std::string failed;
  const double company = bench::timed([&] { failed = accounts::store_codes(km, shifted()); });
  bench::need(failed.empty(), "company: " + to_utf8(failed));
  const double model = bench::timed([&] { failed = accounts::store_codes(nr, shifted()); });
  bench::need(failed.empty(), "model: " + to_utf8(failed));
  files::ignore(nr.close(), "committed by the store");

  // The company's list to PDF: the pages made from the account master, laid out and drawn.
  print::layouts().set_dirs({HRB_BENCH_LAYOUTS});
  print::qt::install(false);
  const std::filesystem::path pdf = std::filesystem::temp_directory_path() / "hrba110-bench.pdf";
  int pages = 0;
  const double listed = bench::timed([&] {
    print::Job job;
    job.assignment = "PRTFILE";
    accounts::CodeListPages list(accounts::company_frame(101, sj("山田商店")), 1, [&](const HRBA110A::Rec& p) {
      job.records.push_back(print::PrintRecord{"HRBA110A", "ALLF", std::string(p.view()), {}});
    });
    if (km.start(DKM::Rec(), files::Rel::GT).ok())
      while (const files::Got<DKM::Rec> r = km.next<DKM::Rec>())
        if (r->get_int(DKM::KM_HJCD) == 0) list.add(r->view());
    list.finish();
    pages = list.pages();
    const std::string why = print::qt::write_pdf(print::paginate(job, print::layouts()), pdf);
    bench::need(why.empty(), "pdf: " + why);
  });
  std::filesystem::remove(pdf);
  files::ignore(km.close(), "committed by the store");

  const double saved = bench::timed([&] {
    for (int type = 1; type <= 4; ++type) bench::need(accounts::save_model(type, "A:").ok, "save");
  });
  // The installed models changed after the save, so that the registration gives every main
  // account its saved code back.
  for (int type = 1; type <= 4; ++type) {
    files::KeyedFile m(SNR::decl("SNR" + std::to_string(type)));
    bench::need(m.open(ids.path("SNR" + std::to_string(type)), files::OpenMode::IO).ok(), "model");
    bench::need(accounts::store_codes(m, shifted()).empty(), "model change");
    files::ignore(m.close(), "committed by the store");
  }
  const double registered = bench::timed([&] {
    for (int type = 1; type <= 4; ++type) {
      const accounts::ModelOutcome o = accounts::register_model(type, "A:");
      bench::need(o.ok, "register: " + to_utf8(o.message));
    }
  });

  platform::VirtualClock clock;
  form::HeadlessHost host(clock);
  form::Runtime rt(host);
  rt.set_trace_enabled(false);
  form::Screen* screen = nullptr;
  const double opened = bench::timed([&] {
    bench::need(rt.open_screen(nullptr, "HRBA110.DLL", "HRBA110") >= 0, "HRBA110");
    screen = rt.screens().back();
    bench::need(rt.click(screen->control("RADIO1", 0)), "RADIO1");
  });
  rt.quit();

  std::printf("F11 into the company (%d main accounts, %d accounts, every code changed) in %.0f ms   (target 200 ms)\n", kMains,
              kAccounts, company);
  std::printf("F11 into a model (%d main accounts) in %.0f ms   (target 100 ms)\n", kMains, model);
  std::printf("the company's list of %d main accounts to PDF (%d pages) in %.0f ms   (target 200 ms)\n", kMains, pages, listed);
  std::printf("save of the four models in %.0f ms, registration (every code given back) in %.0f ms   (target 1 s)\n", saved,
              registered);
  std::printf("HRBA110 opened with a model's list loaded in %.1f ms   (target 20 ms)\n", opened);
  std::printf("peak memory: %ld MB   (target 100 MB)\n", bench::peak_mb());
}

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QGuiApplication app(argc, argv);
  return bench::run(argc, argv, "hrba110-bench", prepare, measure);
}
