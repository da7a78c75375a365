// Posting a schedule total: by the parameters or into a fixed line, each target on its own, one
// message without parameters, and nothing at all posted when a line would not fit.

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "common/records/skp.h"
#include "runtime/testing/harness.h"
#include "runtime/text/text.h"
#include "statements/HRB150/schedule_posting.h"

namespace hrb::hrb150 {
namespace {

constexpr const char* kSkp = "DATA\\S0000KP.DAT";
const std::string kBlueWrong = sj("利子割引料(青色申告書)のパラメタが誤っているので転記できません！");
const std::string kIncomeWrong = sj("利子割引料(収支内訳書)のパラメタが誤っているので転記できません！");
const std::string kNoParameters = sj("パラメタが設定されていないので転記できません！");

using Lines = std::vector<std::tuple<int, int, std::vector<int>>>;

void write_parameters(const Lines& lines) {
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

DKA::Rec statement() {
  DKA::Rec ka = DKA::initialize();
  ka.set(DKA::KA_AOIRO_GAK.at(1), std::int64_t{5'000'000});
  ka.set(DKA::KA_AOIRO_GAK.at(22), std::int64_t{77});
  ka.set(DKA::KA_SIWAKE_GAK.at(1), std::int64_t{5'000'000});
  ka.set(DKA::KA_SIWAKE_GAK.at(16), std::int64_t{88});
  return ka;
}

const ScheduleTarget kInterest[] = {{Statement::Blue, 851, 0, kBlueWrong}, {Statement::Income, 851, 0, kIncomeWrong}};

TEST(SchedulePosting, InterestIntoBothStatementsEachOnItsOwn) {
  struct Case {
    const char* what;
    bool file;
    Lines lines;
    std::int64_t total;
    std::vector<std::string> messages;
    int blue_line, income_line;   // 0: the statement is left as it was
  };
  const Case cases[] = {
      {"both posted", true, {{1, 22, {851}}, {4, 16, {851}}}, 35'000, {}, 22, 16},
      {"the lowest listing line wins", true, {{1, 12, {701, 851}}, {1, 22, {851}}, {4, 16, {851}}}, 35'000, {}, 12, 16},
      {"no parameter file: one message", false, {}, 35'000, {kNoParameters}, 0, 0},
      {"851 only under kind 4", true, {{4, 16, {851}}}, 35'000, {kBlueWrong}, 0, 16},
      {"851 only under kind 1", true, {{1, 22, {851}}}, 35'000, {kIncomeWrong}, 22, 0},
      {"851 on a derived line of each", true, {{1, 33, {851}}, {4, 36, {851}}}, 35'000, {kBlueWrong, kIncomeWrong}, 0, 0},
      {"past the last line", true, {{1, 49, {851}}, {4, 40, {851}}}, 35'000, {kBlueWrong, kIncomeWrong}, 0, 0},
      {"a sum of ten digits", true, {{1, 22, {851}}, {4, 16, {851}}}, 1'000'000'000,
       {sj("損益計算書の22行目の金額が桁数を超えています"), sj("収支内訳書の16行目の金額が桁数を超えています")}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::Harness h{{.mkinstall = false}};
    if (c.file) write_parameters(c.lines);
    const DKA::Rec before = statement();
    DKA::Rec ka = before;
    EXPECT_EQ(post_schedule(ka, kInterest, c.total, kSkp), c.messages);
    for (int n = 1; n <= DKA::kBlueLines; ++n) {
      if (n == c.blue_line || is_computed_line(Statement::Blue, n)) continue;
      EXPECT_EQ(ka.get_int(DKA::KA_AOIRO_GAK.at(n)), before.get_int(DKA::KA_AOIRO_GAK.at(n))) << n;
    }
    if (c.blue_line) {
      EXPECT_EQ(ka.get_int(DKA::KA_AOIRO_GAK.at(c.blue_line)), c.total);
      EXPECT_EQ(ka.get_int(DKA::KA_AOIRO_GAK.at(48)), 5'000'000 - c.total - (c.blue_line == 22 ? 0 : 77));
    } else {
      for (int n = 1; n <= DKA::kBlueLines; ++n)
        EXPECT_EQ(ka.get_int(DKA::KA_AOIRO_GAK.at(n)), before.get_int(DKA::KA_AOIRO_GAK.at(n))) << n;
    }
    if (c.income_line) {
      EXPECT_EQ(ka.get_int(DKA::KA_SIWAKE_GAK.at(c.income_line)), c.total);
      EXPECT_EQ(ka.get_int(DKA::KA_SIWAKE_GAK.at(39)), 5'000'000 - c.total);
    } else {
      for (int n = 1; n <= DKA::kIncomeLines; ++n)
        EXPECT_EQ(ka.get_int(DKA::KA_SIWAKE_GAK.at(n)), before.get_int(DKA::KA_SIWAKE_GAK.at(n))) << n;
    }
  }
}

TEST(SchedulePosting, OneStatementTooWideLeavesTheOtherUnpostedToo) {
  testing::Harness h{{.mkinstall = false}};
  write_parameters({{1, 22, {851}}, {4, 16, {851}}});
  DKA::Rec ka = statement();
  ka.set(DKA::KA_SIWAKE_GAK.at(11), std::int64_t{999'999'999});   // line 36 would pass nine digits
  const DKA::Rec before = ka;
  EXPECT_EQ(post_schedule(ka, kInterest, 35'000, kSkp),
            std::vector<std::string>{sj("収支内訳書の36行目の金額が桁数を超えています")});
  EXPECT_TRUE(ka == before);
}

TEST(SchedulePosting, AFixedLineNeedsNoParameters) {
  testing::Harness h{{.mkinstall = false}};   // no parameter file at all
  DKA::Rec ka = statement();
  ka.set(DKA::KA_SIWAKE_GAK.at(10), std::int64_t{500});
  ka.set(DKA::KA_SIWAKE_GAK.at(17), std::int64_t{50});
  ka.set(DKA::KA_SIWAKE_GAK.at(35), std::int64_t{9});   // stale: the full recompute makes it 50
  ka.set(DKA::KA_SIWAKE_GAK.at(38), std::int64_t{100});
  const ScheduleTarget line12[] = {{Statement::Income, 0, 12, {}}};
  EXPECT_TRUE(post_schedule(ka, line12, 200, kSkp).empty());
  EXPECT_EQ(ka.get_int(DKA::KA_SIWAKE_GAK.at(12)), 200);
  EXPECT_EQ(ka.get_int(DKA::KA_SIWAKE_GAK.at(35)), 50);
  EXPECT_EQ(ka.get_int(DKA::KA_SIWAKE_GAK.at(36)), 338);
}

TEST(SchedulePosting, StoredSumAddsEveryRowAndTheExtraFields) {
  DKA::Rec ka = DKA::initialize();
  ka.set(DKA::KA_SK_KYUYO.at(1), std::int64_t{1'000});   // before the first row summed
  ka.set(DKA::KA_SK_KYUYO.at(4), std::int64_t{2'000});
  ka.set(DKA::KA_SK_KYUYO.at(7), std::int64_t{-300});
  ka.set(DKA::KA_SK_SONOTA_KYUYO, std::int64_t{999'999'999});
  EXPECT_EQ(stored_sum(ka, DKA::KA_SK_KYUYO, 4, {DKA::KA_SK_SONOTA_KYUYO}), 1'000'001'699);
  ka.set(DKA::KA_KS_GAK.at(2), std::int64_t{-9'999'999});
  EXPECT_EQ(stored_sum(ka, DKA::KA_KS_GAK), -9'999'999);
}

}  // namespace
}  // namespace hrb::hrb150
