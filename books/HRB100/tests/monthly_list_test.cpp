// The monthly balance list: period texts, the range by the second key, pages only for accounts
// with data, amounts signed, the overflow mark past their ten digits.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "books/HRB100/monthly_list.h"
#include "common/records/dkm.h"
#include "runtime/files/file.h"
#include "runtime/files/tests/test_dir.h"
#include "runtime/testing/fail_calls.h"
#include "runtime/text/text.h"

namespace hrb::hrb100 {
namespace {

DJM::Rec company(bool thirteenth) {
  DJM::Rec jm;
  jm.initialize();
  jm.set(DJM::JM_JCOD, 101);
  jm.set(DJM::JM_NAME, sj("山田商店"));
  jm.set(DJM::JM_KYMD, 20230101);
  const int ends[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  for (int m = 1; m <= 12; ++m) jm.set(DJM::JM_SYMD.at(m), 20230000 + m * 100 + ends[m - 1]);
  jm.set(DJM::JM_SYMD.at(13), thirteenth ? 20240105 : 20231231);
  jm.set(DJM::JM_SYMD.at(14), 20231299);
  for (int m = 1; m <= 6; ++m) jm.set(DJM::JM_SYMD.at(14 + m), 20240000 + m * 100 + 10);
  return jm;
}

TEST(MonthlyTexts, DatesAndPeriodTexts) {
  EXPECT_EQ(grid_date(20230401), "2023-04-01");
  EXPECT_EQ(grid_date(990401), "  99-04-01");
  EXPECT_EQ(year_date(20210401), "2021" + sj("年") + " 4" + sj("月") + " 1" + sj("日"));
  EXPECT_EQ(year_date(0), "    " + sj("年") + "  " + sj("月") + "  " + sj("日"));
  const DJM::Rec jm = company(false);
  EXPECT_EQ(print_period(jm, 1), "2023/01/01-2023/01/31");
  EXPECT_EQ(print_period(jm, 3), "2023/03/01-2023/03/31");   // after 28 February
  EXPECT_EQ(print_period(jm, 13), std::string(17, '=') + "    ");
  EXPECT_EQ(print_period(jm, 14), text::fit(sj("決算整理"), 21));
  EXPECT_EQ(print_period(jm, 15), "2024/01/01-2024/01/10");  // the day after period 13
  EXPECT_EQ(print_period(company(true), 13), "2024/01/01-2024/01/05");
}

class ListTest : public files::testing::TestDir {
 protected:
  void TearDown() override {
    if (km_.is_open()) files::ignore(km_.close(), "input");
    TestDir::TearDown();
  }
  // Prime key 101000.. with second codes that sort otherwise.
  void chart() {
    files::KeyedFile out(DKM::decl());
    ASSERT_EQ(out.open("DKM.DAT", files::OpenMode::Output), "00");
    struct A { int main, sub, gbcd; std::int64_t opening, dr1; char side; };
    const A accts[] = {{101, 0, 110, 100000, 50000, '0'}, {101, 1, 110, 0, 0, '0'},  {101, 3, 110, 0, 20, '0'},
                       {102, 0, 105, 0, 0, '0'},          {401, 0, 120, 5, 0, '1'}, {402, 0, 130, 0, 12'345'678'901LL, '0'}};
    for (const A& a : accts) {
      DKM::Rec r;
      r.initialize();
      r.set(DKM::KM_KMCD, a.main * 1000 + a.sub);
      r.set(DKM::KM_GBCD, a.gbcd);
      r.data()[10] = a.side;
      r.set(DKM::KM_NAM, sj("科目") + std::to_string(a.main * 1000 + a.sub));
      r.set(DKM::KM_KSZR, a.opening);
      r.set(DKM::KM_TTKR.at(1), a.dr1);
      r.set(DKM::KM_TTKS.at(1), a.dr1 == 50000 ? 20000 : 0);
      ASSERT_EQ(out.write(r), "00");
    }
    ASSERT_EQ(out.close(), "00");
    ASSERT_EQ(km_.open("DKM.DAT", files::OpenMode::Input), "00");
  }
  std::vector<HRB100A::Rec> run(Code from, Code to) {
    std::vector<HRB100A::Rec> pages;
    const files::Got<int> n = print_list(km_, company(false), from, to, 20261219, [&](const HRB100A::Rec& p) { pages.push_back(p); });
    EXPECT_TRUE(n.read()) << n.status().str();
    return pages;
  }
  files::KeyedFile km_{DKM::decl()};
};

TEST_F(ListTest, PagesInSecondKeyOrderOnlyWithData) {
  chart();
  const auto all = run({0, 0}, {999, 999});
  std::vector<std::string> codes;
  for (const auto& p : all) codes.emplace_back(p.get(HRB100A::CODE));
  // 105 (no data) and 110-001 (no data) get no page.
  EXPECT_EQ(codes, (std::vector<std::string>{"110    ", "110-003", "120    ", "130    "}));
  const HRB100A::Rec& p = all[0];
  EXPECT_EQ(p.get_int(HRB100A::OPENING), 100000);
  EXPECT_EQ(p.get_int(HRB100A::ZAN.at(1)), 130000);
  EXPECT_EQ(p.get_int(HRB100A::ZAN.at(20)), 130000);
  EXPECT_EQ(p.get_int(HRB100A::KARI_TOTAL), 50000);
  EXPECT_EQ(p.get_int(HRB100A::KASI_TOTAL), 20000);
  EXPECT_EQ(p.get_int(HRB100A::CLOSING), 130000);
  EXPECT_EQ(p.get_int(HRB100A::COMPANY), 101);
  EXPECT_EQ(p.get_int(HRB100A::PRINT_DATE), 20261219);
  EXPECT_EQ(p.get(HRB100A::NO.at(7)), "NO.07");
  EXPECT_EQ(p.get(HRB100A::KIKAN.at(14)), text::fit(sj("決算整理"), 21));
  EXPECT_EQ(all[2].get_int(HRB100A::OPENING), -5);                    // a credit-side account
  // Past the ten digits of its field: the mark, never 2,345,678,901.
  EXPECT_EQ(all[3].view().substr(HRB100A::KARI.at(1).off, 10), "**********");
  EXPECT_EQ(all[3].view().substr(HRB100A::CLOSING.off, 10), "**********");
  // Ranges: one account alone, a start inside a main account's subs, an empty range.
  EXPECT_EQ(run({110, 0}, {110, 0}).size(), 1u);
  EXPECT_EQ(run({110, 2}, {120, 999}).size(), 2u);
  EXPECT_TRUE(run({105, 0}, {105, 999}).empty());
  EXPECT_TRUE(run({500, 0}, {999, 999}).empty());
}

// A read of the master that fails part-way (in the file layer, each positioning and read in turn;
// on the disk, each read call through the shim as the master opens and the list runs): the
// list comes back failed, never as a shorter list that looks whole.
TEST_F(ListTest, AReadThatFailsIsNoEndOfTheList) {
  chart();
  const std::size_t whole = run({0, 0}, {999, 999}).size();
  ASSERT_EQ(whole, 4u);
  const auto list = [&](std::size_t& pages) {
    pages = 0;
    return print_list(km_, company(false), {0, 0}, {999, 999}, 20261219, [&](const HRB100A::Rec&) { ++pages; });
  };
  int failed = 0;
  for (files::Op op : {files::Op::Start, files::Op::ReadNext})
    for (int nth = 1; nth <= 7; ++nth) {
      SCOPED_TRACE(std::to_string(static_cast<int>(op)) + " #" + std::to_string(nth));
      files::inject_fault("DKM.DAT", op, nth, files::status::kIoError);
      std::size_t pages = 0;
      const files::Got<int> n = list(pages);
      files::clear_faults();
      if (n.read()) {
        EXPECT_EQ(pages, whole);
      } else {
        EXPECT_EQ(n.status(), files::status::kIoError);
        ++failed;
      }
    }
  EXPECT_GT(failed, 0);
  ::hrb::testing::FailCalls::count(::hrb::testing::kRead, "DKM.DAT");
  files::ignore(km_.close(), "input");
  ASSERT_EQ(km_.open("DKM.DAT", files::OpenMode::Input), "00");
  std::size_t pages = 0;
  ASSERT_TRUE(list(pages).read());
  const int positions = ::hrb::testing::FailCalls::counted();
  ::hrb::testing::FailCalls::off();
  for (int nth = 1; nth <= positions; ++nth) {
    SCOPED_TRACE("read call " + std::to_string(nth));
    files::ignore(km_.close(), "input");
    ::hrb::testing::FailCalls::fail(::hrb::testing::kRead, "DKM.DAT", nth, EIO);
    const files::FileStatus opened = km_.open("DKM.DAT", files::OpenMode::Input);
    const files::Got<int> n = opened.ok() ? list(pages) : files::Got<int>(opened, 0);
    ::hrb::testing::FailCalls::off();
    if (n.read()) {
      EXPECT_EQ(pages, whole);
    }
    if (!opened.ok()) {
      ASSERT_EQ(km_.open("DKM.DAT", files::OpenMode::Input), "00");
    }
  }
}

}  // namespace
}  // namespace hrb::hrb100
