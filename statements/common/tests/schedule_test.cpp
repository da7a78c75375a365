// The depreciation schedule from the fixed-asset register: one row from one asset, the whole
// copy (missing, empty and full registers, a figure too wide), and the entries the prints list.

#include <gtest/gtest.h>

#include "runtime/files/keyed_file.h"
#include "runtime/testing/harness.h"
#include "runtime/text/text.h"
#include "statements/common/schedule.h"

namespace hrb::statements {
namespace {

// Builds fixed-asset records from a small value struct and checks what the schedule code makes of
// them at three levels. The row tests pass one record straight to fill_schedule_row and read the
// columns back, with no file involved. The copy tests construct a harness first, write a register
// with write_register, then run copy_register_to_schedule with a callback that stands for the
// user's answer and counts how often it is asked. The entry tests set columns by hand and look at
// what schedule_entries counts and lists.
constexpr const char* kDks = "DATA\\D0001KS.DAT";

// An asset in plain values; a test changes just the fields it is about and calls rec(). The
// defaults are chosen to expose rules: the cost ends in 5, so nine tenths of it leaves a fraction
// (900,004.5), and the acquisition date is the first day on which the full cost is the basis. The
// letter decides how the date is read: '@' goes with a western yyyymmdd date, an era letter with a
// date in that era's years.
struct Asset {
  int code = 1, no = 1, method = 1;
  std::string name = "建物";
  std::int32_t acquired = 20070401;
  char letter = '@';
  std::int64_t cost = 1'000'005, start_value = 800'000, ordinary = 60'000, special = 0, extra = 0, year = 60'000;
  int share = 100;
  std::int32_t disposed = 0;

  DKS::Rec rec() const {
    DKS::Rec r;
    r.initialize();
    r.set(DKS::KS_CODE, std::int64_t{code});
    r.set(DKS::KS_CODENO, std::int64_t{no});
    r.set(DKS::KS_SYOKYAKUKB, std::int64_t{method});
    r.set(DKS::KS_KOUZOU, sj(name));
    r.set(DKS::KS_TAIYONEN, std::int64_t{22});
    // The rate is 46 with three decimals, 0.046, which the schedule row later shows as the digits
    // 0046.
    DKS::set_syorit(r, Decimal::from_scaled(46, 3));
    r.set(DKS::KS_SYUTOKUBI, std::int64_t{acquired});
    r.set(DKS::KS_NENGOKB, std::string(1, letter));
    r.set(DKS::KS_SYUTOKUGK, cost);
    r.set(DKS::KS_ZTYOBOGK, start_value);
    r.set(DKS::KS_SYOKIKAN, std::int64_t{12});
    r.set(DKS::KS_FUTUUGK, ordinary);
    r.set(DKS::KS_TOKUBEGK, special);
    r.set(DKS::KS_WARIMAGK, extra);
    r.set(DKS::KS_TOUKIGK, year);
    r.set(DKS::KS_JIGYOWARI, std::int64_t{share});
    r.set(DKS::KS_JOKYOBI, std::int64_t{disposed});
    return r;
  }
};

// Output mode starts the register afresh, so a test can call this again to replace the earlier
// contents, and an empty list leaves a register that exists but holds no asset. A failed ASSERT
// here returns from this helper only; the calling test goes on.
void write_register(const std::vector<Asset>& assets) {
  files::KeyedFile ks(DKS::decl());
  ASSERT_EQ(ks.open(kDks, files::OpenMode::Output), "00");
  for (const Asset& a : assets) ASSERT_EQ(ks.write(a.rec()), "00");
  ASSERT_EQ(ks.close(), "00");
}

std::int64_t col(const DKA::Rec& ka, const files::Packed& f, int row) { return ka.get_int(f.at(row)); }

TEST(ScheduleRow, BasisByMethodAndAcquisition) {
  struct Case { int method; char letter; std::int32_t acquired; std::int64_t basis; int year; int month; };
  // The dates sit on both sides of 1 April 2007 (Heisei 19). The number alone cannot decide:
  // 630401 in Showa is larger than 190401 but earlier in time, and 10501 in Reiwa is smaller but
  // later, so the era letter has to be taken into account.
  const Case cases[] = {
      {1, 'H', 190331, 900'004, 19, 3},      // 9/10, the fraction dropped
      {1, 'H', 190401, 1'000'005, 19, 4},
      {1, 'S', 630401, 900'004, 63, 4},      // 昭和 always 9/10
      {1, 'R', 10501, 1'000'005, 1, 5},
      {1, '@', 20070331, 900'004, 19, 3},    // a western date: its era year
      {1, '@', 20070401, 1'000'005, 19, 4},
      {1, '@', 20190501, 1'000'005, 1, 5},
      {2, '@', 20000101, 900'004, 12, 1},    // free counts as straight line
      {0, 'H', 190401, 800'000, 19, 4},      // declining: the book value at the start
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.acquired);
    Asset a;
    a.method = c.method;
    a.letter = c.letter;
    a.acquired = c.acquired;
    DKA::Rec ka = DKA::initialize();
    ASSERT_TRUE(fill_schedule_row(ka, 3, a.rec()));
    EXPECT_EQ(col(ka, DKA::KA_G_KISOGAK, 3), c.basis);
    EXPECT_EQ(ka.get_int(DKA::KA_G_SYUTOKUYY.at(3)), c.year);
    EXPECT_EQ(ka.get_int(DKA::KA_G_SYUTOKUMM.at(3)), c.month);
    // Only method 0 is labelled declining balance; methods 1 and 2 both read as straight line.
    EXPECT_EQ(ka.get(DKA::KA_G_HOHO.at(3)), sj(c.method == 0 ? "定率" : "定額"));
  }
}

TEST(ScheduleRow, ColumnsFromTheAsset) {
  Asset a;
  a.name = "機械装置Ａ号機";   // 14 bytes: cut after the fifth character
  a.special = 5'000;
  a.extra = 2'000;
  a.year = 70'000;
  a.share = 75;
  DKA::Rec ka = DKA::initialize();
  ASSERT_TRUE(fill_schedule_row(ka, 1, a.rec()));
  EXPECT_EQ(ka.get(DKA::KA_G_GENKANM.at(1)), sj("機械装置Ａ"));
  EXPECT_EQ(ka.view().substr(DKA::KA_G_SYORIT.at(1).off, 4), "0046");
  EXPECT_EQ(ka.get_int(DKA::KA_G_TAIYO.at(1)), 22);
  EXPECT_EQ(ka.get_int(DKA::KA_G_SYOKIKAN.at(1)), 12);
  EXPECT_EQ(ka.get_int(DKA::KA_G_MENSEKI.at(1)), 0);
  EXPECT_EQ(col(ka, DKA::KA_G_SYUTOKUGAK, 1), 1'000'005);
  EXPECT_EQ(col(ka, DKA::KA_G_HUTU, 1), 60'000);
  // Special and extra depreciation share one column: 5,000 + 2,000. The expense below is the
  // year's 70,000 at 75 %, and the balance is 800,000 - 70,000.
  EXPECT_EQ(col(ka, DKA::KA_G_WARI, 1), 7'000);
  EXPECT_EQ(col(ka, DKA::KA_G_GOKEI, 1), 70'000);
  EXPECT_EQ(col(ka, DKA::KA_G_WARIA, 1), 75);
  EXPECT_EQ(col(ka, DKA::KA_G_KEIHI, 1), 52'500);
  EXPECT_EQ(col(ka, DKA::KA_G_ZANDAKA, 1), 730'000);

  a.share = 33;
  // 70,001 - 70,000 leaves 1, and the ordinary column then shows 70,000 instead of the asset's own
  // 60,000. The expense is still cut by the share: 33 % of 70,000 is 23,100.
  a.start_value = 70'001;                         // one yen left: the year's whole depreciation
  ASSERT_TRUE(fill_schedule_row(ka, 1, a.rec()));
  EXPECT_EQ(col(ka, DKA::KA_G_KEIHI, 1), 23'100);
  EXPECT_EQ(col(ka, DKA::KA_G_HUTU, 1), 70'000);
  EXPECT_EQ(col(ka, DKA::KA_G_ZANDAKA, 1), 1);
  // Disposal brings the closing balance to 0. The ordinary column must stay at 70,000, which shows
  // that the one-yen test looks at the balance before disposal clears it.
  a.disposed = 20240630;
  ASSERT_TRUE(fill_schedule_row(ka, 1, a.rec()));
  EXPECT_EQ(col(ka, DKA::KA_G_ZANDAKA, 1), 0);
  EXPECT_EQ(col(ka, DKA::KA_G_HUTU, 1), 70'000);   // the one-yen rule came first

  // A rate of the older three zoned digits reads alike.
  DKS::Rec old = Asset{}.rec();
  // rec() has already stored a rate through set_syorit; this overwrites it in the other field, and
  // 250 must come out as 0250.
  old.set(DKS::KS_SYORIT, std::int64_t{250});
  ASSERT_TRUE(fill_schedule_row(ka, 2, old));
  EXPECT_EQ(ka.view().substr(DKA::KA_G_SYORIT.at(2).off, 4), "0250");
}

TEST(ScheduleRow, AFigureTooWideLeavesTheRow) {
  DKA::Rec ka = DKA::initialize();
  // Row 1 is filled with good figures first, so that a refused fill which had written even some
  // columns would show in the comparison of the whole record.
  ASSERT_TRUE(fill_schedule_row(ka, 1, Asset{}.rec()));
  const std::string before = ka.str();
  Asset wide;
  wide.year = 10'000'000;   // eight digits in a seven-digit column
  EXPECT_FALSE(fill_schedule_row(ka, 1, wide.rec()));
  Asset costly;
  costly.cost = 1'000'000'000;
  EXPECT_FALSE(fill_schedule_row(ka, 1, costly.rec()));
  EXPECT_EQ(ka.str(), before);
}

TEST(ScheduleCopy, MissingEmptyAndFullRegisters) {
  testing::Harness h{{.mkinstall = false}};
  DKA::Rec ka = DKA::initialize();
  // A row typed by hand tells the two quiet outcomes apart: a missing register leaves it, an empty
  // one clears it, and both return Kind::None.
  ka.set(DKA::KA_G_GENKANM.at(4), sj("手入力"));
  const std::string typed = ka.str();
  int asked = 0;
  const auto no = [&] { ++asked; return false; };
  const auto yes = [&] { ++asked; return true; };

  EXPECT_EQ(copy_register_to_schedule(ka, kDks, no).kind, ScheduleNotice::Kind::None);   // missing
  EXPECT_EQ(ka.str(), typed);

  write_register({});
  EXPECT_EQ(copy_register_to_schedule(ka, kDks, no).kind, ScheduleNotice::Kind::None);
  EXPECT_EQ(ka.str(), DKA::initialize().str());   // an empty register empties the schedule

  std::vector<Asset> many;
  for (int n = 31; n >= 1; --n) {   // written out of order: the copy follows the key
    Asset a;
    a.no = n;
    a.name = "資産" + std::to_string(n);
    many.push_back(a);
  }
  write_register(many);
  EXPECT_EQ(copy_register_to_schedule(ka, kDks, no).kind, ScheduleNotice::Kind::None);
  // The count is still 1 here, so neither the missing nor the empty register asked anything; the
  // 31st asset did. Answering no keeps the first 30 in key order.
  EXPECT_EQ(asked, 1);
  for (int row = 1; row <= 30; ++row) EXPECT_EQ(text::rtrim(ka.get(DKA::KA_G_GENKANM.at(row))), sj("資産" + std::to_string(row)));
  EXPECT_EQ(schedule_entries(ka).count, 30);

  EXPECT_EQ(copy_register_to_schedule(ka, kDks, yes).kind, ScheduleNotice::Kind::None);
  // Yes to the same question empties the schedule rather than copying 30 rows, and still reports
  // no notice.
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(ka.str(), DKA::initialize().str());
}

TEST(ScheduleCopy, ATooWideAssetIsNamedAndNothingChanges) {
  testing::Harness h{{.mkinstall = false}};
  Asset ok, wide;
  wide.code = 12;
  wide.no = 7;
  // A negative figure is held to the same digit limit. The good asset 1-1 precedes 12-7 in the
  // register, so the notice names row 2, and row 9 below proves that the good first row was not
  // written either.
  wide.year = -10'000'000;
  write_register({ok, wide});
  DKA::Rec ka = DKA::initialize();
  ka.set(DKA::KA_G_GENKANM.at(9), sj("前回"));
  const std::string before = ka.str();
  const ScheduleNotice n = copy_register_to_schedule(ka, kDks, [] { return false; });
  EXPECT_EQ(n.kind, ScheduleNotice::Kind::TooWide);
  EXPECT_EQ(n.row, 2);
  EXPECT_EQ(n.message(), sj("減価償却の2行目（固定資産 012-0007）の金額が桁数を超えています"));
  EXPECT_EQ(ka.str(), before);
}

TEST(ScheduleEntries, TheFirstEightUsedWhereverTheyStand) {
  DKA::Rec ka = DKA::initialize();
  EXPECT_EQ(schedule_entries(ka).count, 0);
  for (int row : {2, 9, 15}) ka.set(DKA::KA_G_GENKANM.at(row), "X");
  // Row 30 has no name, yet its expense of 1 makes it an entry; further down, an acquisition cost
  // alone does the same.
  ka.set(DKA::KA_G_KEIHI.at(30), std::int64_t{1});   // an amount alone counts too
  ScheduleEntries e = schedule_entries(ka);
  EXPECT_EQ(e.count, 4);
  EXPECT_EQ(e.listed, (std::vector<int>{2, 9, 15, 30}));
  // Five more rows make 4 + 5 = 9 entries. Past eight the list comes back empty instead of holding
  // the first eight, while the count stays complete.
  for (int row : {3, 4, 5, 6, 7}) ka.set(DKA::KA_G_SYUTOKUGAK.at(row), std::int64_t{10});
  e = schedule_entries(ka);
  EXPECT_EQ(e.count, 9);
  EXPECT_TRUE(e.listed.empty());
}

}  // namespace
}  // namespace hrb::statements

namespace hrb::statements {
namespace {

// The farm schedule: 31 rows, an 8-byte name, a packed life, an asset without a business share
// taken as wholly in the business; a 31st asset asked about, row 31 never filled.
TEST(FarmSchedule, ItsOwnRowsAndTheOverflowQuestion) {
  testing::Harness h{{.mkinstall = false}};
  std::vector<Asset> assets;
  for (int n = 1; n <= 31; ++n) {
    Asset a;
    a.no = n;
    a.name = "農業用倉庫兼作業所";   // 18 bytes: 8 kept
    // The first asset has share 0, which the farm copy turns into 100, so its expense is the full
    // 12,345. The others take 80 %: 9,876.
    a.share = n == 1 ? 0 : 80;
    a.year = 12'345;
    assets.push_back(a);
  }
  write_register(assets);
  DKA170::Rec ka = DKA170::initialize();
  int asked = 0;
  ASSERT_EQ(copy_register_to_schedule(ka, kDks, [&] { ++asked; return false; }).kind, ScheduleNotice::Kind::None);
  EXPECT_EQ(asked, 1);
  // Eight bytes hold four double-byte characters.
  EXPECT_EQ(ka.get(DKA170::KA_G_GENKANM.at(1)), sj("農業用倉"));
  EXPECT_EQ(ka.get_int(DKA170::KA_G_WARIA.at(1)), 100);
  EXPECT_EQ(ka.get_int(DKA170::KA_G_KEIHI.at(1)), 12'345);
  EXPECT_EQ(ka.get_int(DKA170::KA_G_KEIHI.at(2)), 9'876);   // 80 %, truncated
  EXPECT_EQ(ka.get_int(DKA170::KA_G_TAIYO.at(30)), 22);
  EXPECT_TRUE(schedule_entry_used(ka, 30));
  EXPECT_FALSE(schedule_entry_used(ka, 31));
  // The second argument replaces the default limit for the list; 30 entries exceed 9, so nothing
  // is listed.
  EXPECT_EQ(schedule_entries(ka, 9).count, 30);
  EXPECT_TRUE(schedule_entries(ka, 9).listed.empty());

  // Yes empties every row.
  ASSERT_EQ(copy_register_to_schedule(ka, kDks, [] { return true; }).kind, ScheduleNotice::Kind::None);
  EXPECT_EQ(schedule_entries(ka, 9).count, 0);
}

}  // namespace
}  // namespace hrb::statements
