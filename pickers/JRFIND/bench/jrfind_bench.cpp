// jrfind-bench [SLIPS]: the journal search over a journal seeded through the file layer (100,000
// slips by default: two single-line slips in three with two debit postings, every third slip a
// transfer slip of three lines, each slip's credit postings after all debit ones, a sticky note
// on every tenth slip).  Times four searches from the screen, as the user starts them: every
// posting (more results than the list can number by one scroll step), a text that no posting
// holds (the whole journal read, nothing written), a memo (the notes read), and F12 pressed
// while the scan runs.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "testing/company/company.h"
#include "testing/company/picker_caller.h"
#include "common/file_ids.h"
#include "common/records/dfs.h"
#include "common/records/dmt.h"
#include "common/records/jrfind_common_area.h"
#include "common/records/scms.h"
#include "runtime/files/keyed_file.h"
#include "runtime/shared/shared.h"
#include "runtime/testing/harness.h"
#include "runtime/text/text.h"

namespace hrb {
namespace {

namespace fx = fixture;
using form::box::IdOK;

int slips() {
  const char* n = std::getenv("JRFIND_BENCH_SLIPS");
  return n && std::atoi(n) > 0 ? std::atoi(n) : 100000;
}

std::string path_of(std::string_view id) {
  common::FileIds ids;
  return ids.path(id);
}

void seed(int count) {
  files::KeyedFile mt(DMT::decl()), fs(DFS::decl()), cms(SCMS::decl());
  ASSERT_EQ(cms.open(path_of("SCMS"), files::OpenMode::Output), "00");
  EXPECT_EQ(cms.close(), files::status::kOk);
  ASSERT_EQ(mt.open(path_of("DMT "), files::OpenMode::Output), "00");
  ASSERT_EQ(fs.open(path_of("DFS "), files::OpenMode::Output), "00");
  DMT::Rec r;
  for (int kind = 0; kind <= 1; ++kind)
    for (int slip = 1; slip <= count; ++slip) {
      const bool transfer = slip % 3 == 0;
      for (int line = transfer ? 1 : 0; line <= (transfer ? 3 : 0); ++line)
        for (int sub = 0; sub <= (transfer ? 0 : 1); ++sub) {
          r.initialize();
          r.set(DMT::MT_KMCD, kind == 0 ? 100000 : 501000);
          r.set(DMT::MT_SWDT, 20240401 + slip % 28);
          r.set(DMT::MT_KIND, kind);
          r.set(DMT::MT_SWNO, slip);
          r.set(DMT::MT_LNNO, line);
          r.set(DMT::MT_LNSUB, sub);
          r.set(DMT::MT_TKMC, kind == 0 ? 501000 : 100000);
          r.set(DMT::MT_AMOUNT, slip % 5000 + 1);
          r.set(DMT::MT_DESC1, sj("売上　" + std::to_string(slip)));
          r.set(DMT::MT_FSFLG, slip % 10 == 0 ? 1 : 0);
          ASSERT_EQ(mt.write(r), "00");
        }
      if (kind == 0 && slip % 10 == 0) {
        DFS::Rec n;
        n.initialize();
        n.set(DFS::FS_SLIP_NO, slip);
        n.set(DFS::FS_MEMO, sj(slip % 20 == 0 ? "請求書確認" : "未確認"));
        ASSERT_EQ(fs.write(n), "00");
      }
    }
  EXPECT_EQ(mt.close(), files::status::kOk);
  EXPECT_EQ(fs.close(), files::status::kOk);
}

class JrfindBench : public ::testing::Test {
 protected:
  testing::Harness h;
  void SetUp() override {
    fx::make_company({.from_models = false});
    fx::write_accounts({fx::account_record(100, 0, 100, "現金"), fx::account_record(501, 0, 511, "売上高")});
    const auto t0 = std::chrono::steady_clock::now();
    seed(slips());
    std::printf("seeded %d slips in %.2f s\n", slips(), seconds_since(t0));
    h.rt().set_trace_enabled(false);
  }
  static double seconds_since(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  }
  void open() {
    ASSERT_GE(h.rt().open_screen(nullptr, "JRFIND.DLL", "JRFIND"), 0);
    h.wait(0);
    ASSERT_TRUE(h.is_open("JRFIND"));
  }
  void timed(const char* what) {
    const auto t0 = std::chrono::steady_clock::now();
    h.click("B-OK");
    std::printf("%-34s %8.2f s  %s\n", what, seconds_since(t0), h.shows("L-STS").c_str());
  }
};

TEST_F(JrfindBench, Searches) {
  open();
  timed("every posting");
  h.answer(IdOK);
  h.type("I-TEKI", "どこにもない");
  timed("a text no posting holds");
  h.control("I-TEKI").clear();
  h.click("CK-NASI");
  h.type("I-MEMO", "請求書");
  timed("a memo");
  h.click("CK-ARI");
  h.post_key("F12");
  h.answer(IdOK);
  timed("F12 while the scan runs");
}

}  // namespace
}  // namespace hrb
