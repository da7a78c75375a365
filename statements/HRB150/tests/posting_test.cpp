// Posting a page's total into a profit-and-loss line: the line by the parameters or by number,
// set or adjusted, the totals after it, and every refusal leaving the record as it was.

#include <gtest/gtest.h>

#include <initializer_list>

#include "common/records/skp.h"
#include "runtime/testing/harness.h"
#include "runtime/text/text.h"
#include "statements/HRB150/posting.h"

namespace hrb::hrb150 {
namespace {

constexpr const char* kSkp = "DATA\\S0000KP.DAT";

struct Fixture {
  testing::Harness h{{.mkinstall = false}};
  DKA::Rec ka = DKA::initialize();

  void parameters(std::initializer_list<std::tuple<int, int, std::initializer_list<int>>> lines) {
    files::KeyedFile skp{SKP::decl()};
    ASSERT_EQ(skp.open(kSkp, files::OpenMode::Output), "00");
    for (const auto& [kind, line, codes] : lines) {
      SKP::Rec p;
      p.initialize();
      p.set(SKP::KP_KEY, SKP::key(kind, SKP::kProfitAndLoss, line));
      int slot = 0;
      for (int c : codes) p.set(SKP::KP_KMCD.at(++slot), std::int64_t{c});
      ASSERT_EQ(skp.write(p), "00");
    }
    ASSERT_EQ(skp.close(), "00");
  }
  std::int64_t blue(int n) const { return ka.get_int(DKA::KA_AOIRO_GAK.at(n)); }
  std::int64_t income(int n) const { return ka.get_int(DKA::KA_SIWAKE_GAK.at(n)); }
  void set_blue(int n, std::int64_t v) { ka.set(DKA::KA_AOIRO_GAK.at(n), v); }
  void set_income(int n, std::int64_t v) { ka.set(DKA::KA_SIWAKE_GAK.at(n), v); }
};

TEST(Posting, TheFirstListingLineOfTheStatementsKindTakesTheAmount) {
  Fixture f;
  f.parameters({{1, 0, {746}},              // line 00 never counts
                {1, 24, {731, 746}},
                {1, 30, {746}},             // a later line listing it again
                {4, 20, {746}}});
  f.set_blue(1, 5'000'000);
  f.set_blue(30, 70'000);
  f.ka.set(DKA::KA_AOIRO_SEIZO, std::int64_t{100'000});
  f.set_blue(47, 650'000);

  const PostResult r = post_to_account(f.ka, Statement::Blue, 746, 1'200'000, kSkp);
  ASSERT_TRUE(r);
  EXPECT_EQ(r.line, 24);
  EXPECT_EQ(f.blue(24), 1'200'000);
  EXPECT_EQ(f.blue(30), 70'000);
  // The whole chain ran, the manufacturing cost in line 4.
  EXPECT_EQ(f.blue(4), 100'000);
  EXPECT_EQ(f.blue(7), 4'900'000);
  EXPECT_EQ(f.blue(33), 1'270'000);
  EXPECT_EQ(f.blue(46), 3'630'000);
  EXPECT_EQ(f.blue(48), 2'980'000);
  EXPECT_EQ(f.income(20), 0);   // the other statement is not touched

  f.set_income(1, 800'000);
  f.ka.set(DKA::KA_SIWAKE_SEIZO, std::int64_t{50'000});
  ASSERT_TRUE(post_to_account(f.ka, Statement::Income, 746, 300'000, kSkp));
  EXPECT_EQ(f.income(20), 300'000);
  EXPECT_EQ(f.income(7), 50'000);
  EXPECT_EQ(f.income(35), 300'000);
  EXPECT_EQ(f.income(39), 450'000);
}

TEST(Posting, SetReplacesAdjustAdds) {
  Fixture f;
  f.parameters({{1, 3, {602}}});
  f.set_blue(3, 1'000'000);
  ASSERT_TRUE(post_to_account(f.ka, Statement::Blue, 602, 100'000, kSkp, PostMode::Adjust));
  EXPECT_EQ(f.blue(3), 1'100'000);
  EXPECT_EQ(f.blue(4), 1'100'000);
  ASSERT_TRUE(post_to_account(f.ka, Statement::Blue, 602, 700'000, kSkp));
  ASSERT_TRUE(post_to_account(f.ka, Statement::Blue, 602, 700'000, kSkp));   // again: the same
  EXPECT_EQ(f.blue(3), 700'000);
  EXPECT_EQ(f.blue(6), 700'000);
}

TEST(Posting, AFixedLineRunsTheWholeChain) {
  Fixture f;   // no parameter file: a fixed line does not need one
  f.set_blue(1, 3'000'000);
  f.set_blue(45, 999);   // stale totals are worked out again
  f.set_blue(33, 999);
  ASSERT_TRUE(post_to_line(f.ka, Statement::Blue, 40, 2'400'000));
  EXPECT_EQ(f.blue(40), 2'400'000);
  EXPECT_EQ(f.blue(33), 0);
  EXPECT_EQ(f.blue(45), 2'400'000);
  EXPECT_EQ(f.blue(46), 600'000);
  ASSERT_TRUE(post_to_line(f.ka, Statement::Blue, 47, 650'000));
  EXPECT_EQ(f.blue(48), -50'000);
  ASSERT_TRUE(post_to_line(f.ka, Statement::Income, 12, 40'000));
  EXPECT_EQ(f.income(36), 40'000);
  EXPECT_EQ(f.income(39), -40'000);
}

TEST(Posting, RefusalsLeaveEveryByte) {
  Fixture f;
  f.parameters({{1, 4, {501}},               // a computed line
                {1, 49, {894}},              // past the last line
                {1, 10, {760}},
                {1, 11, {737}},
                {4, 39, {851}},              // the income statement's computed last line
                {4, 40, {701}}});
  f.set_blue(1, 900'000'000);
  f.set_blue(12, 5);
  struct Case { Statement s; int account; std::int64_t amount; PostOutcome want; int line; };
  const Case cases[] = {
      {Statement::Blue, 501, 1, PostOutcome::WrongParameter, 0},
      {Statement::Blue, 894, 1, PostOutcome::WrongParameter, 0},
      {Statement::Blue, 999, 1, PostOutcome::WrongParameter, 0},          // listed nowhere
      {Statement::Income, 760, 1, PostOutcome::WrongParameter, 0},        // only on the blue return
      {Statement::Income, 851, 1, PostOutcome::WrongParameter, 0},
      {Statement::Income, 701, 1, PostOutcome::WrongParameter, 0},
      {Statement::Blue, 760, 1'000'000'000, PostOutcome::TooWide, 10},   // the line itself
      {Statement::Blue, 760, -200'000'000, PostOutcome::TooWide, 34},    // 7 - 33 is ten digits wide
      {Statement::Blue, 737, 999'999'999, PostOutcome::TooWide, 33},
  };
  const std::string before = f.ka.str();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.account);
    const PostResult r = post_to_account(f.ka, c.s, c.account, c.amount, kSkp);
    EXPECT_EQ(r.outcome, c.want);
    EXPECT_EQ(r.line, c.line);
    EXPECT_EQ(f.ka.str(), before);
  }
  // Fixed lines outside the statement or computed.
  for (auto [s, line] : {std::pair{Statement::Blue, 0}, {Statement::Blue, 49}, {Statement::Blue, 46},
                         {Statement::Income, 40}, {Statement::Income, 10}}) {
    EXPECT_EQ(post_to_line(f.ka, s, line, 1).outcome, PostOutcome::WrongParameter) << line;
  }
  // Adjusting beyond nine digits.
  EXPECT_EQ(post_to_line(f.ka, Statement::Blue, 1, 100'000'000, PostMode::Adjust).outcome, PostOutcome::TooWide);
  EXPECT_EQ(f.ka.str(), before);
}

TEST(Posting, WithoutParametersNothingIsPosted) {
  Fixture f;
  const std::string before = f.ka.str();
  const PostResult r = post_to_account(f.ka, Statement::Blue, 894, 10, kSkp);
  EXPECT_EQ(r.outcome, PostOutcome::NoParameters);
  EXPECT_EQ(f.ka.str(), before);
}

TEST(Posting, MessagesTheCallerShows) {
  const std::string own = sj("貸倒金のパラメタが誤っているので転記できません！");
  EXPECT_EQ(PostResult{}.message(own), "");
  EXPECT_EQ(PostResult{PostOutcome::NoParameters}.message(own), sj("パラメタが設定されていないので転記できません！"));
  EXPECT_EQ(PostResult{PostOutcome::WrongParameter}.message(own), own);
  EXPECT_EQ((PostResult{PostOutcome::TooWide, StatementTable::IncomeProfitAndLoss, 36}.message(own)),
            sj("収支内訳書の36行目の金額が桁数を超えています"));
}

TEST(Posting, ManufacturingCostIntoTheBlueReturn) {
  Fixture f;
  f.ka.set(DKA::KA_S_KISYU.at(24), std::int64_t{2'500'000});
  f.set_blue(1, 10'000'000);
  f.set_blue(3, 4'000'000);
  ASSERT_TRUE(post_manufacturing_cost(f.ka));
  EXPECT_EQ(f.ka.get_int(DKA::KA_AOIRO_SEIZO), 2'500'000);
  EXPECT_EQ(f.blue(4), 6'500'000);
  EXPECT_EQ(f.blue(48), 3'500'000);
  // The income statement carries the same cost, its line 7 and the lines below follow.
  EXPECT_EQ(f.ka.get_int(DKA::KA_SIWAKE_SEIZO), 2'500'000);
  EXPECT_EQ(f.ka.get_int(DKA::KA_SIWAKE_GAK.at(7)), 2'500'000);
  // Page 4 follows line 46.
  EXPECT_EQ(f.ka.get_int(DKA::KA_TF_KIMATU.at(22)), f.blue(46));
  EXPECT_EQ(f.ka.get_int(DKA::KA_TF_KIMATU.at(23)), f.blue(46));

  f.ka.set(DKA::KA_S_KISYU.at(24), std::int64_t{1'000'000'000});
  const std::string before = f.ka.str();
  const PostResult r = post_manufacturing_cost(f.ka);
  EXPECT_EQ(r.outcome, PostOutcome::TooWide);
  EXPECT_EQ(r.table, StatementTable::ManufacturingCost);
  EXPECT_EQ(r.line, 24);
  EXPECT_EQ(f.ka.str(), before);
}

}  // namespace
}  // namespace hrb::hrb150

namespace hrb::hrb150 {
namespace {

// Page 4 follows line 46 at every blue posting: liabilities line 22 at the end of the year and
// the four totals; an income statement posting leaves the balance sheet alone; a total the
// balance sheet cannot hold refuses the posting with nothing stored.
TEST(Posting, TheBalanceSheetFollowsTheBlueLine46) {
  Fixture f;
  f.set_blue(1, 3'000'000);
  f.ka.set(DKA::KA_TS_KIMATU.at(1), std::int64_t{800'000});
  f.ka.set(DKA::KA_TF_KIMATU.at(1), std::int64_t{400'000});
  f.ka.set(DKA::KA_TF_KIMATU.at(22), std::int64_t{1});   // stale
  ASSERT_TRUE(post_to_line(f.ka, Statement::Blue, 40, 200'000));
  EXPECT_EQ(f.blue(46), 2'800'000);
  EXPECT_EQ(f.ka.get_int(DKA::KA_TF_KIMATU.at(22)), 2'800'000);
  EXPECT_EQ(f.ka.get_int(DKA::KA_TF_KIMATU.at(23)), 3'200'000);
  EXPECT_EQ(f.ka.get_int(DKA::KA_TS_KIMATU.at(23)), 800'000);

  f.ka.set(DKA::KA_TF_KIMATU.at(22), std::int64_t{5});
  ASSERT_TRUE(post_to_line(f.ka, Statement::Income, 12, 1'000));
  EXPECT_EQ(f.ka.get_int(DKA::KA_TF_KIMATU.at(22)), 5);

  f.ka.set(DKA::KA_TF_KIMATU.at(1), kMax11);
  const std::string before = f.ka.str();
  const PostResult r = post_to_line(f.ka, Statement::Blue, 40, 100'000);
  EXPECT_EQ(r.outcome, PostOutcome::TooWide);
  EXPECT_EQ(r.table, StatementTable::BalanceSheet);
  EXPECT_EQ(f.ka.str(), before);
}

}  // namespace
}  // namespace hrb::hrb150
