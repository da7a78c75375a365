// hrb820-bench: the 10 % rate-change conversion on a large company, headless on disk (run by hand).
//
// A company of the general model with its accounts made up to 2,000 (sub-accounts), every account
// never converted for 2014 (regime 2 from 1997-04-01, classes of the 8 % generation), and a journal
// of 1,000,000 postings, half of them dated before 2014-04-01.  Timed: the opening of HRB820, the
// plan (every account and every posting read, nothing written), the application as one unit with
// its commit, and the 8 % conversion's installation of the rate master and the four models.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "common/file_ids.h"
#include "common/records/djm.h"
#include "common/records/dkm.h"
#include "common/records/dmt.h"
#include "runtime/files/file.h"
#include "runtime/files/keyed_file.h"
#include "runtime/form/headless_host.h"
#include "runtime/form/runtime.h"
#include "runtime/platform/clock.h"
#include "runtime/testing/harness.h"
#include "runtime/text/text.h"
#include "tax/common/rate_change.h"
#include "tax/common/version_up.h"
#include "testing/bench/bench.h"
#include "testing/company/company.h"

namespace {

using namespace hrb;

constexpr int kAccounts = 2000;
constexpr int kPostings = 1'000'000;

void prepare() {
  fixture::make_company();
  std::vector<DKM::Rec> accounts = fixture::accounts();
  const std::size_t mains = accounts.size();
  for (int i = 0; accounts.size() < static_cast<std::size_t>(kAccounts); ++i) {
    DKM::Rec sub = accounts[static_cast<std::size_t>(i) % mains];
    sub.set(DKM::KM_HJCD, 1 + i / static_cast<int>(mains));
    accounts.push_back(sub);
  }
  for (DKM::Rec& a : accounts) {
    a.set(DKM::KM_YMD1, 19890401);
    a.set(DKM::KM_YMD2, 19970401);
    a.set(DKM::KM_RZK2, 2100);
    a.set(DKM::KM_SZK2, 2200);
    a.set(DKM::KM_YMD3, 0);
  }
  fixture::write_accounts(accounts);
  std::vector<DMT::Rec> postings;
  postings.reserve(kPostings);
  for (int i = 0; i < kPostings; ++i) {
    const int slip = 1 + i / 2;
    DMT::Rec p = fixture::posting(i % 2, slip % 99999 + 1, slip / 99999 % 100, 0, 101000, 501000, 1000,
                                  i < kPostings / 2 ? 20130401 + (i % 300) : 20140401 + (i % 300));
    p.set(DMT::MT_ZKBN, 2100);
    postings.push_back(p);
  }
  fixture::put_postings(postings);
}

void measure() {
  common::FileIds ids;
  platform::VirtualClock clock;
  form::HeadlessHost host(clock);
  form::Runtime rt(host);
  rt.set_trace_enabled(false);
  const double open = bench::timed([&] { bench::need(rt.open_screen(nullptr, "HRB820.DLL", "HRB820") >= 0, "HRB820"); });
  rt.quit();

  files::KeyedFile jm(DJM::decl()), km(DKM::decl()), mt(DMT::decl());
  bench::need(jm.open(ids.path("DJM "), files::OpenMode::IO).ok(), "DJM");
  bench::need(km.open(ids.path("DKM "), files::OpenMode::IO).ok(), "DKM");
  bench::need(mt.open(ids.path("DMT "), files::OpenMode::IO).ok(), "DMT");
  tax::PlanResult p;
  const double plan = bench::timed([&] { p = tax::plan_ten_percent(jm, km, mt); });
  bench::need(p.refusal.empty(), "refused: " + to_utf8(p.refusal));
  tax::Applied a;
  const double apply = bench::timed([&] { a = tax::apply(p.plan, jm, km, mt); });
  bench::need(a.status.ok(), "apply: " + to_utf8(a.failed));
  const double install = bench::timed([&] { bench::need(tax::install_version_up(ids).empty(), "install"); });
  std::printf("HRB820 opened in %.2f ms   (target 5 ms)\n", open);
  std::printf("plan: %zu accounts and %zu postings to change, worked out in %.0f ms   (target 1 s)\n",
              p.plan.accounts.size(), p.plan.postings.size(), plan);
  std::printf("the conversion written as one unit with its commit in %.0f ms   (target 5 s)\n", apply);
  std::printf("the 8 %% installation of the rate master and the four models in %.0f ms   (target 0.2 s)\n", install);
  std::printf("peak memory: %ld MB   (target 200 MB)\n", bench::peak_mb());
}

}  // namespace

// `hrb820-bench --prepare DIR` makes the installation and the company in DIR and stops, so that
// one prepared folder can be copied and measured many times (`hrb820-bench --measure COPY`).
int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--prepare") {
    if (hrb::testing::make_installation(argv[2]) != 0) return 2;
    std::filesystem::current_path(argv[2]);
    prepare();
    return 0;
  }
  return bench::run(argc, argv, "hrb820-bench", prepare, measure);
}
