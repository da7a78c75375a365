// hrb210-bench
//
// The branch consolidation on large companies, headless, files on disk: a current company of
// 2,000 accounts (the models' with 932 sub-accounts under each of 501 and 734) and 200,000
// postings, and a branch of the same shape with 200,000 postings of its own and 1,000 fixed
// assets saved as a data set into the drive folder of A:.  Timed in a process of its own: F9
// with Yes, from the key to the closing lines (the set read, the checks, the new company's
// copy, the merge and the commit), and its peak memory; then the set read alone, its slips compared
// with the current company's alone, the merge proper alone into another copy of the current
// company and the set's slips compared again with that copy (a later sitting's judgement: every
// slip found where the merge put it).
//
// With HRB210_BENCH_PEER=FILE, also writes both journals as a plain-text journal for `ledger`
// (peer.sh) and prints the merged company's balance of every account that takes postings
// ("b: CODE AMOUNT") and the merge's time ("figure for the peer: N ms").
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/file_ids.h"
#include "common/records/cmk.h"
#include "common/records/dkm.h"
#include "common/records/dks.h"
#include "common/records/dmt.h"
#include "data/HRB210/merge.h"
#include "journal/common/reaggregate.h"
#include "runtime/files/file_system.h"
#include "runtime/files/flat_file.h"
#include "runtime/files/keyed_file.h"
#include "runtime/form/headless_host.h"
#include "runtime/form/runtime.h"
#include "runtime/platform/clock.h"
#include "runtime/text/text.h"
#include "store/companies/new_company.h"
#include "store/companies/registration.h"
#include "store/companyset/companyset.h"
#include "testing/bench/bench.h"
#include "testing/company/company.h"

namespace {

using namespace hrb;
namespace fs = std::filesystem;
namespace cs = companyset;
namespace cn = consolidation;
using namespace hrb::bench;
using Clock = std::chrono::steady_clock;

constexpr int kPairs = 100000;   // 200,000 postings a company
constexpr int kSubs = 932;   // with the models' accounts, 2,000 accounts
constexpr int kAssets = 1000;

// A company of `number`: the models' accounts, the sub-accounts, the journal, its totals from the
// journal, `assets` fixed assets.
void make(int number, int code, int seed, int assets) {
  fixture::make_company({.number = number, .code = code, .name = number == 1 ? "本店" : "支店"});
  std::vector<std::pair<int, const char*>> subs;
  for (int i = 1; i <= kSubs; ++i) subs.push_back({i, "補助"});
  fixture::put_sub_accounts(501, subs);
  fixture::put_sub_accounts(734, subs);
  {
    files::KeyedFile mt(DMT::decl());
    need(mt.open(fixture::path_of("DMT "), files::OpenMode::IO) == files::status::kOk, "journal");
    Lcg g{static_cast<std::uint64_t>(seed)};
    for (int i = 0; i < kPairs; ++i) {
      const std::int64_t date = 20240101 + (i * 12LL / kPairs) * 100 + i % 28;
      const std::int64_t sub = 1 + static_cast<std::int64_t>(g.next() >> 40) % kSubs;
      const std::int64_t a = i % 2 == 0 ? 100000 : 734000 + sub, b = i % 2 == 0 ? 501000 + sub : 100000;
      const std::int64_t amount = 1 + static_cast<std::int64_t>(g.next() >> 44) % 99999;
      for (int side : {0, 1})
        need(mt.write(fixture::posting(side, 1 + i / 10, 1 + i % 10, 0, side ? b : a, side ? a : b, amount, date)).ok(), "posting");
    }
    need(mt.close().ok(), "close");
  }
  // The totals the journal implies.
  files::KeyedFile km(DKM::decl()), mt(DMT::decl());
  need(km.open(fixture::path_of("DKM "), files::OpenMode::IO).ok() && mt.open(fixture::path_of("DMT "), files::OpenMode::IO).ok(), "open");
  std::vector<DKM::Rec> accounts;
  std::vector<journal::PostingFacts> facts;
  need(journal::read_accounts(km, accounts).ok() && journal::read_postings(mt, facts).ok(), "read");
  const journal::Reaggregation plan = journal::plan_reaggregation(accounts, facts, fixture::company_master());
  need(plan.failure == journal::Reaggregation::None && plan.deleted() == 0, "the journal is not whole");
  need(journal::apply_reaggregation(plan, km, mt, nullptr).ok(), "totals");
  need(km.close().ok() && mt.close().ok(), "close");
  std::vector<DKS::Rec> ks;
  for (int i = 0; i < assets; ++i) {
    DKS::Rec a;
    a.initialize();
    a.set(DKS::KS_CODE, 10 + i % 10);
    a.set(DKS::KS_CODENO, 1 + i / 10);
    ks.push_back(a);
  }
  fixture::write_file(DKS::decl(), "DKS ", ks);
}

void prepare() {
  make(2, 202, 7, kAssets);
  fs::create_directories("drives/A");
  {
    common::FileIds ids;
    cs::Writer w("A:", {});
    need(bool(w.begin()), "set");
    need(bool(w.put_master(fixture::company_master().data())), "set master");
    for (int i = cs::kKM; i <= cs::kGKS; ++i) need(bool(w.put_company_file(i, ids.path(cs::kFiles[static_cast<std::size_t>(i)].fid))), "set file");
    need(bool(w.finish()), "set finished");
  }
  for (const auto& e : fs::directory_iterator("DATA"))
    if (e.path().filename().string().rfind("D0002", 0) == 0) fs::remove(e.path());
  make(1, 101, 3, 100);
  files::RelativeFile cmk(CMK::kSize);
  need(cmk.open("DATA\\S0000CMK.DAT", files::OpenMode::IO).ok(), "control file");
  CMK::Rec r;
  need(cmk.read(1, r.data()).ok(), "control record");
  r.set(CMK::CMK_DEV, "A");
  need(cmk.rewrite(1, r.data()).ok() && cmk.close().ok(), "control record");
  ::sync();
  // HRB210_BENCH_KEEP=DIR keeps a copy of the prepared folder (measured again by
  // `hrb210-bench --measure COPY` on a copy of it).
  if (const char* keep = std::getenv("HRB210_BENCH_KEEP")) fs::copy(".", keep, fs::copy_options::recursive);
}

void write_peer(const std::string& path, const cn::Branch& b) {
  std::ofstream out(path);
  auto pair = [&](const char* debit, const char* credit) {
    const std::int64_t amount = codec::packed_get_int(debit + 32, 11);
    out << "2024/01/01 x\n    a:" << std::string(debit, 6) << "  " << amount << "\n    a:" << std::string(credit, 6) << "  " << -amount
        << "\n";
  };
  // Both journals, each line's debit posting with its credit posting (the same slip and line).
  auto journal = [&](const std::vector<std::string>& postings) {
    std::size_t half = postings.size() / 2;
    for (std::size_t i = 0; i < half; ++i) pair(postings[i].data(), postings[half + i].data());
  };
  std::vector<std::string> own;
  for (const DMT::Rec& m : fixture::postings()) own.push_back(m.str());
  journal(own);
  std::vector<std::string> branch;
  for (std::size_t i = 0; i < b.parts[cn::kMT].count(); ++i) branch.emplace_back(b.parts[cn::kMT].at(i), DMT::kSize);
  journal(branch);
}

void measure() {
  // As the program runs: every open of a company file under the companies' commit rule.
  company::watch_commits();
  // The merge proper first, into a copy of the current company under number 7.
  common::FileIds ids;
  for (std::string_view fid : company::kCompanyFileIds)
    if (files::file_exists(ids.path(fid)) == files::FsResult::Ok) need(files::copy_file(ids.path(fid), ids.path_for(fid, 7)) == files::FsResult::Ok, "copy");
  // The copy on the disk first, as a company's files are when a merge into it begins.
  ::sync();
  auto t0 = Clock::now();
  {
  cn::Branch b;
  need(bool(cn::read_branch("A:", {}, b)), "the set does not read");
  const double read_ms = ms_since(t0);
  // The set's slips beside the current company's, as the screen judges them before it merges.
  t0 = Clock::now();
  const cn::SharedSlips shared = cn::shared_slips(b, ids.fget_prc("DMT "));
  const double shared_ms = ms_since(t0);
  need(shared.status.ok(), "the current company's journal does not read");
  std::printf("the set's %lld slips compared with the current company's journal (%lld the same, %lld where a merge put them) %.0f ms\n",
              static_cast<long long>(shared.slips), static_cast<long long>(shared.same), static_cast<long long>(shared.merged),
              shared_ms);
  cn::Hooks hooks;
  hooks.today = 20240701;
  t0 = Clock::now();
  const cn::Outcome o = cn::merge(b, cn::Target::of([&](std::string_view fid) { return ids.path_for(fid, 7); }), hooks);
  const double merge_ms = ms_since(t0);
  need(bool(o), "the merge refused the set");
  std::printf("the set read whole (%zu accounts, %zu postings, %zu assets) %.0f ms; checked and merged into a copy %.0f ms\n",
              b.parts[cn::kKM].count(), b.parts[cn::kMT].count(), b.parts[cn::kKS].count(), read_ms, merge_ms);
  // The same set beside the copy it went into, as a later sitting judges it: every slip found where
  // the merge put it.
  t0 = Clock::now();
  const cn::SharedSlips again = cn::shared_slips(b, ids.path_for("DMT ", 7));
  const double again_ms = ms_since(t0);
  need(again.status.ok() && again.merged == again.slips, "the merged set is not found in the copy it went into");
  std::printf("the set compared again with the copy it went into (%lld of %lld where the merge put them) %.0f ms\n",
              static_cast<long long>(again.merged), static_cast<long long>(again.slips), again_ms);
  if (const char* peer = std::getenv("HRB210_BENCH_PEER")) {
    write_peer(peer, b);
    std::printf("figure for the peer: %.1f ms\n", merge_ms);
    files::KeyedFile km(DKM::decl());
    need(km.open(ids.path_for("DKM ", 7), files::OpenMode::Input).ok(), "merged accounts");
    std::vector<DKM::Rec> accounts;
    need(journal::read_accounts(km, accounts).ok(), "merged accounts");
    files::ignore(km.close(), "read only");
    for (const DKM::Rec& a : accounts) {
      if (a.get_int(DKM::KM_HJKB) == 1) continue;   // a main account's figures are its sub-accounts'
      std::int64_t bal = 0;
      for (int p = 1; p <= 20; ++p) bal += a.get_int(DKM::KM_TTKR.at(p)) - a.get_int(DKM::KM_TTKS.at(p));
      if (bal != 0) std::printf("b: a:%06lld %lld\n", static_cast<long long>(a.get_int(DKM::KM_KMCD)), static_cast<long long>(bal));
    }
  }
  }
  for (std::string_view fid : company::kCompanyFileIds) (void)files::delete_file(ids.path_for(fid, 7));
  ::sync();

  platform::VirtualClock clock;
  form::HeadlessHost host(clock);
  form::Runtime rt(host);
  rt.set_trace_enabled(false);
  t0 = Clock::now();
  need(rt.open_screen(nullptr, "HRB210.DLL", "HRB210") >= 0, "HRB210 does not open");
  host.advance(rt, 100);
  const double shown_ms = ms_since(t0);
  form::Screen& s = *rt.find_screen("HRB210");
  need(s.control("B-RUN").enabled(), "the screen is not ready");
  host.queue_answer(form::box::IdOK);
  host.queue_answer(form::box::IdYes);
  t0 = Clock::now();
  rt.click(s.control("B-RUN"));
  const double run_ms = ms_since(t0);
  const auto& lines = s.control("L-MESS").items();
  need(lines.size() == 4 && text::rtrim(lines[3]) == sj("フロッピーを取り出して下さい。"), "the run did not end with its lines");
  need(fixture::current_company() == 2, "no new company");
  std::printf("screen opened to its first display %.1f ms (the module loaded first)\n", shown_ms);
  std::printf("F9 with Yes to the closing lines (read, checks, copy, merge, commit): %.0f ms, peak memory %ld MB\n", run_ms, peak_mb());
}

}  // namespace

int main(int argc, char** argv) { return run(argc, argv, "hrb210-bench", prepare, measure); }
