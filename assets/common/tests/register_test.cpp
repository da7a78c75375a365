// The register read in key order and the closing journal's sums over it.
#include <gtest/gtest.h>

#include <vector>

#include "assets/common/register.h"
#include "runtime/testing/harness.h"

namespace hrb::assets {
namespace {

DKS::Rec asset(int code, int number, std::int64_t year, std::int64_t expense) {
  DKS::Rec r;
  r.initialize();
  r.set(DKS::KS_CODE, code);
  r.set(DKS::KS_CODENO, number);
  r.set(DKS::KS_TOUKIGK, year);
  r.set(DKS::KS_TKEIHIGK, expense);
  return r;
}

TEST(Register, EveryRecordInKeyOrderAndTheClosingSums) {
  testing::Harness h;
  files::KeyedFile ks(DKS::decl());
  ASSERT_TRUE(ks.open(files::HostPath{h.path("D0001KS.DAT")}, files::OpenMode::Output).ok());
  // Written out of order; 203 twice, an expense share above the year's figure, a zero asset.
  for (const DKS::Rec& r : {asset(205, 2, 0, 0), asset(203, 7, 50000, 50000), asset(203, 1, 100000, 80000),
                            asset(211, 1, 30000, 31000), asset(999, 9999, 1, 1)})
    ASSERT_TRUE(ks.write(r).ok());
  ASSERT_TRUE(ks.close().ok());

  ASSERT_TRUE(ks.open(files::HostPath{h.path("D0001KS.DAT")}, files::OpenMode::Input).ok());
  std::vector<std::string> keys;
  ClosingSums s;
  ASSERT_TRUE(read_register(ks, [&](const DKS::Rec& r) {
                keys.emplace_back(r.get(DKS::KS_KEY));
                add_to_sums(s, r);
              }).ok());
  EXPECT_EQ(keys, (std::vector<std::string>{"2030001", "2030007", "2050002", "2110001", "9999999"}));
  EXPECT_EQ(s.expense, 80000 + 50000 + 31000 + 1);
  EXPECT_EQ(s.not_expensed, 20000 + 0 - 1000 + 0);
  EXPECT_EQ(s.by_code, (std::map<int, std::int64_t>{{203, 150000}, {211, 30000}, {999, 1}}));
  EXPECT_EQ(s.total(), 180001);
  ASSERT_TRUE(ks.close().ok());

  // An empty register gives nothing; one not open says so.
  ASSERT_TRUE(ks.open(files::HostPath{h.path("D0002KS.DAT")}, files::OpenMode::Output).ok());
  ASSERT_TRUE(ks.close().ok());
  ASSERT_TRUE(ks.open(files::HostPath{h.path("D0002KS.DAT")}, files::OpenMode::Input).ok());
  int n = 0;
  EXPECT_TRUE(read_register(ks, [&](const DKS::Rec&) { ++n; }).ok());
  EXPECT_EQ(n, 0);
  ASSERT_TRUE(ks.close().ok());
  EXPECT_EQ(read_register(ks, [&](const DKS::Rec&) { ++n; }), files::status::kNotOpen);
}

}  // namespace
}  // namespace hrb::assets
