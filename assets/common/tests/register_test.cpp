// The register read in key order and the closing journal's sums over it.
#include <gtest/gtest.h>

#include <vector>

#include "assets/common/closing.h"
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

namespace hrb::assets {
namespace {

JournalSide side(int kmcd, int gbcd, const char* name) { return {kmcd, gbcd, 0, name, 0}; }

TEST(ClosingProposal, EachCodeOnItsAccountPackedAndNothingDropped) {
  const std::map<int, JournalSide> accounts = {{200, side(200, 200, "建物")},     {203, side(203, 203, "機械装置")},
                                               {211, side(215, 211, "果樹")},     {221, side(220, 221, "ソフト")},
                                               {250, side(250, 250, "開業費")},   {204, side(204, 204, "車両")},
                                               {205, side(205, 205, "備品")},     {206, side(206, 206, "牛馬")}};
  auto account_of = [&](int code) -> std::optional<JournalSide> {
    auto it = accounts.find(code);
    return it == accounts.end() ? std::nullopt : std::optional(it->second);
  };
  const JournalSide expense = side(737, 737, "減価償却費"), owner = side(412, 412, "事業主貸");
  {  // codes outside the first accounts (211, 221, 250) are credited like the others
    ClosingSums s{130000, 20000, {{203, 150000}, {211, 30000}, {250, 5000}}};
    s.expense += 35000;
    const Proposal p = propose(s, expense, owner, account_of);
    EXPECT_EQ(p.debit[0].kmcd, 737);
    EXPECT_EQ(p.debit[0].amount, 165000);
    EXPECT_EQ(p.debit[1].amount, 20000);
    EXPECT_EQ(p.credit[0].kmcd, 203);
    EXPECT_EQ(p.credit[0].amount, 150000);
    EXPECT_EQ(p.credit[1].kmcd, 215);   // the account whose external code 211 is
    EXPECT_EQ(p.credit[2].gbcd, 250);
    EXPECT_TRUE(p.credit[3].empty());
    std::int64_t credit = 0;
    for (const JournalSide& c : p.credit) credit += c.amount;
    EXPECT_EQ(credit, p.debit[0].amount + p.debit[1].amount);
    EXPECT_TRUE(p.without_account.empty() && p.without_row.empty());
  }
  {  // nothing not expensed: line 2 stays empty; no depreciation: line 1 keeps its account
    const Proposal p = propose(ClosingSums{}, expense, owner, account_of);
    EXPECT_EQ(p.debit[0].kmcd, 737);
    EXPECT_EQ(p.debit[0].amount, 0);
    EXPECT_TRUE(p.debit[1].empty());
    EXPECT_TRUE(p.credit[0].empty());
  }
  {  // a code no account has, and more codes than rows: listed, not dropped silently
    ClosingSums s;
    for (int code : {200, 203, 204, 205, 206, 211, 221, 250, 299}) s.by_code[code] = 1000;
    const Proposal p = propose(s, expense, std::nullopt, account_of);
    EXPECT_EQ(p.without_account, std::vector<int>{299});
    EXPECT_EQ(p.without_row, std::vector<int>{250});
    EXPECT_EQ(p.credit[6].gbcd, 221);
  }
}

}  // namespace
}  // namespace hrb::assets
