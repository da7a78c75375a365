// A small account master for the report tables' tests: each account with its side, kind,
// department mark and the totals of the periods given, in the current year and both earlier
// years; and the test folder that holds it.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "common/records/djm.h"
#include "common/records/dkm.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/tests/test_dir.h"
#include "runtime/text/text.h"

namespace hrb::books::testing {

struct Acct {
  int main, sub = 0;
  int side = 0, hjkb = 0, busw = 0;
  std::map<int, std::pair<std::int64_t, std::int64_t>> cur{};   // period -> debit, credit
  std::pair<std::int64_t, std::int64_t> opening{};
  std::map<int, std::pair<std::int64_t, std::int64_t>> prev{}, prev2{};
};

inline void write_chart(const std::vector<Acct>& accts, files::KeyedFile& km) {
  files::KeyedFile out(DKM::decl());
  if (out.open("DKM.DAT", files::OpenMode::Output) != "00") throw std::runtime_error("open");
  for (const Acct& a : accts) {
    DKM::Rec r;
    r.initialize();
    r.set(DKM::KM_KMCD, a.main * 1000 + a.sub);
    r.set(DKM::KM_GBCD, a.main);
    r.set(DKM::KM_HJKB, a.hjkb);
    r.set(DKM::KM_TSSW, a.side);
    r.set(DKM::KM_BUSW, a.busw);
    r.set(DKM::KM_NAM, sj("科目") + std::to_string(a.main * 1000 + a.sub));
    r.set(DKM::KM_RNAM, sj("略称"));
    r.set(DKM::KM_KSZR, a.opening.first);
    r.set(DKM::KM_KSZS, a.opening.second);
    for (auto [p, v] : a.cur) {
      r.set(DKM::KM_TTKR.at(p), v.first);
      r.set(DKM::KM_TTKS.at(p), v.second);
    }
    for (auto [p, v] : a.prev) {
      r.set(DKM::KM_ZZKR(1, p), v.first);
      r.set(DKM::KM_ZZKS(1, p), v.second);
    }
    for (auto [p, v] : a.prev2) {
      r.set(DKM::KM_ZZKR(2, p), v.first);
      r.set(DKM::KM_ZZKS(2, p), v.second);
    }
    if (out.write(r) != "00") throw std::runtime_error("write");
  }
  if (out.close() != "00") throw std::runtime_error("close");
  if (km.is_open()) files::ignore(km.close(), "input");
  if (km.open("DKM.DAT", files::OpenMode::Input) != "00") throw std::runtime_error("open input");
}

// A test folder with a company master of two departments (01 本店, 03 支店) and the account
// master a test writes with chart().
class ReportTest : public files::testing::TestDir {
 protected:
  void SetUp() override {
    TestDir::SetUp();
    jm_.initialize();
    jm_.set(DJM::JM_BUMONCD.at(1), 1);
    jm_.set(DJM::JM_BUMONNM.at(1), sj("本店"));
    jm_.set(DJM::JM_BUMONCD.at(2), 3);
    jm_.set(DJM::JM_BUMONNM.at(2), sj("支店"));
  }
  void TearDown() override {
    if (km_.is_open()) files::ignore(km_.close(), "input");
    TestDir::TearDown();
  }
  void chart(const std::vector<Acct>& accts) { write_chart(accts, km_); }
  DJM::Rec jm_;
  files::KeyedFile km_{DKM::decl()};
};

}  // namespace hrb::books::testing
