// The fiscal calendar rules against the four layouts of the worked example, the stored table and
// the period of a date.
#include <gtest/gtest.h>

#include "common/calendar.h"
#include "company/HRB310/periods.h"
#include "journal/common/posting.h"

namespace hrb::company {
namespace {

std::vector<Date8> closes(const std::vector<PeriodRow>& rows) {
  std::vector<Date8> c;
  for (auto& r : rows) c.push_back(r.close);
  return c;
}

TEST(Periods, MonthEndFromTheFirstOfAMonth) {
  auto l = month_end_layout(20210401, 0);
  ASSERT_TRUE(l);
  ASSERT_EQ(l->rows.size(), 18u);
  EXPECT_EQ(l->year_end, 20220331);
  EXPECT_EQ(l->closing_day, 31);
  EXPECT_EQ(l->rows[0], (PeriodRow{20210401, 20210430}));
  EXPECT_EQ(l->rows[10], (PeriodRow{20220201, 20220228}));
  EXPECT_EQ(l->rows[11], (PeriodRow{20220301, 20220331}));
  EXPECT_EQ(l->rows[12], (PeriodRow{20220401, 20220430}));
  EXPECT_EQ(l->rows[17], (PeriodRow{20220901, 20220930}));
  auto e = closing_table(closes(l->rows));
  EXPECT_EQ(e[11], 20220331);
  EXPECT_EQ(e[12], 20220331);
  EXPECT_EQ(e[13], 20220399);
  EXPECT_EQ(e[14], 20220430);
  EXPECT_EQ(e[19], 20220930);
}

TEST(Periods, MonthEndFromWithinAMonth) {
  auto l = month_end_layout(20210421, 0);
  ASSERT_TRUE(l);
  ASSERT_EQ(l->rows.size(), 19u);
  EXPECT_EQ(l->year_end, 20220420);
  EXPECT_EQ(l->closing_day, 20);
  EXPECT_EQ(l->rows[0], (PeriodRow{20210421, 20210430}));
  EXPECT_EQ(l->rows[1], (PeriodRow{20210501, 20210531}));
  EXPECT_EQ(l->rows[12], (PeriodRow{20220401, 20220420}));
  EXPECT_EQ(l->rows[13], (PeriodRow{20220421, 20220430}));
  EXPECT_EQ(l->rows[18], (PeriodRow{20220901, 20220930}));
  auto e = closing_table(closes(l->rows));
  EXPECT_EQ(e[12], 20220420);
  EXPECT_EQ(e[13], 20220499);
  EXPECT_EQ(e[14], 20220430);
  EXPECT_EQ(e[19], 20220930);
}

TEST(Periods, DayNClosing) {
  // Start within the month: every period closes on the day before the start day, whatever N.
  auto a = day_n_layout(20210421, 10, 0);
  ASSERT_TRUE(a);
  ASSERT_EQ(a->size(), 18u);
  EXPECT_EQ((*a)[0], (PeriodRow{20210421, 20210520}));
  EXPECT_EQ((*a)[11], (PeriodRow{20220321, 20220420}));
  EXPECT_EQ((*a)[17], (PeriodRow{20220921, 20221020}));
  // Start on the first: 19 rows, the year-end month split at N.
  auto b = day_n_layout(20210401, 20, 0);
  ASSERT_TRUE(b);
  ASSERT_EQ(b->size(), 19u);
  EXPECT_EQ((*b)[0], (PeriodRow{20210401, 20210420}));
  EXPECT_EQ((*b)[1], (PeriodRow{20210421, 20210520}));
  EXPECT_EQ((*b)[11], (PeriodRow{20220221, 20220320}));
  EXPECT_EQ((*b)[12], (PeriodRow{20220321, 20220331}));
  EXPECT_EQ((*b)[13], (PeriodRow{20220401, 20220420}));
  EXPECT_EQ((*b)[18], (PeriodRow{20220821, 20220920}));
  bool refused = false;
  EXPECT_TRUE(day_n_layout(20210401, 28, 0, &refused));
  EXPECT_FALSE(day_n_layout(20210401, 29, 0, &refused));
  EXPECT_TRUE(refused);
  EXPECT_FALSE(day_n_layout(20210401, 0, 0, &refused));
  EXPECT_FALSE(refused);
  // Periods that would close on the 29th or 30th of every month (February included), and a
  // start date not yet accepted, are refused: no closing date is a day its month lacks.
  for (Date8 start : {20210331, 20210330, 0}) {
    refused = false;
    EXPECT_FALSE(day_n_layout(start, 10, 0, &refused)) << start;
    EXPECT_TRUE(refused) << start;
  }
  // A start on the 29th: February closes on the 28th of a year without the 29th, and the next
  // period begins on March 1.
  auto c = day_n_layout(20210129, 10, 0);
  ASSERT_TRUE(c);
  EXPECT_EQ((*c)[0], (PeriodRow{20210129, 20210228}));
  EXPECT_EQ((*c)[1], (PeriodRow{20210301, 20210328}));
  EXPECT_EQ((*c)[2], (PeriodRow{20210329, 20210428}));
  EXPECT_EQ((*c)[12], (PeriodRow{20220129, 20220228}));
}

TEST(Periods, StartDatesAndFebruary) {
  struct Case { Date8 start; bool ok; } cases[] = {
      {20210101, true}, {20210229, true}, {20210230, false}, {20211301, false},
      {20210400, false}, {20210431, false}, {10101, true}, {101, false}};
  for (auto c : cases) EXPECT_EQ(start_date_ok(c.start), c.ok) << c.start;
  EXPECT_EQ(month_days(2100, 2, 0), 29);          // every fourth year, centuries too
  EXPECT_EQ(month_days(2023, 2, 0), 28);
  EXPECT_EQ(month_days(6, 2, 2018), 29);          // era year 6 of 令和 is 2024
  EXPECT_EQ(month_days(5, 2, 2018), 28);
  auto jan = month_end_layout(20240101, 0);
  ASSERT_TRUE(jan);
  EXPECT_EQ(jan->year_end, 20241231);
  EXPECT_EQ(jan->rows[1].close, 20240229);
}

TEST(Periods, StoredTableShowsTheGridAgain) {
  for (auto [start, n] : {std::pair{20210401, 0}, {20210421, 0}, {20210421, 20}, {20210401, 20}}) {
    std::vector<PeriodRow> rows = n == 0 ? month_end_layout(start, 0)->rows : *day_n_layout(start, n, 0);
    auto symd = closing_table(closes(rows));
    StoredLayout s = stored_layout(start, symd, 0);
    EXPECT_EQ(s.rows, rows) << start << " " << n;
    EXPECT_EQ(s.closing_kind, n == 0 ? 1 : 2);
  }
}

TEST(Periods, PeriodOfADate) {
  auto symd = closing_table(closes(month_end_layout(20210421, 0)->rows));
  // The company's periods are the journal's: the table read back as a company master would hold it.
  auto period_of = [](Date8 d, const std::array<Date8, 20>& t) {
    DJM::Rec jm;
    jm.initialize();
    for (int n = 1; n <= 20; ++n) jm.set(DJM::JM_SYMD.at(n), t[static_cast<std::size_t>(n - 1)]);
    return journal::period_of(d, jm);
  };
  EXPECT_EQ(period_of(20220420, symd), 13);
  EXPECT_EQ(period_of(20220499, symd), 14);
  EXPECT_EQ(period_of(20220425, symd), 15);
  EXPECT_EQ(period_of(20210421, symd), 1);
  EXPECT_EQ(period_of(20230101, symd), 20);
}

// Every table the grid lays out keeps the periods in the order the company calendar asks of a
// closing table, so that what the screen builds is never refused at its save: every start from
// 2023 to 2025 (a leap year among them; western and era years), closing on the month's last day
// and on each day N it accepts.  And each entry of such a table stands in the row closing_row
// names.
TEST(Periods, EveryLaidOutTableKeepsThePeriodsInOrder) {
  for (const int offset : {0, 2018}) {
    for (int y = 2023 - offset; y <= 2025 - offset; ++y)
      for (int m = 1; m <= 12; ++m)
        for (int d = 1; d <= month_days(y, m, offset); ++d) {
          const Date8 start = make_date(y, m, d);
          const auto month_end = month_end_layout(start, offset);
          ASSERT_TRUE(month_end) << start;
          std::vector<std::vector<PeriodRow>> layouts{month_end->rows};
          for (int n = 1; n <= 28; ++n)
            if (auto rows = day_n_layout(start, n, offset)) layouts.push_back(*rows);
          for (const std::vector<PeriodRow>& rows : layouts) {
            const std::vector<Date8> column = closes(rows);
            const std::array<Date8, 20> table = closing_table(column);
            DJM::Rec jm;
            jm.initialize();
            jm.set(DJM::JM_RKBN, offset ? 1 : 2);
            jm.set(DJM::JM_NENDIF, offset);
            jm.set(DJM::JM_KYMD, start);
            for (int e = 1; e <= 20; ++e) jm.set(DJM::JM_SYMD.at(e), table[static_cast<std::size_t>(e - 1)]);
            ASSERT_EQ(calendar::misplaced_closing(jm, nullptr, month_end->year_end), 0)
                << start << " rows " << rows.size() << " first close " << column[0];
            for (int e = 1; e <= 20; ++e) {
              if (e == 14) continue;
              ASSERT_EQ(column[static_cast<std::size_t>(closing_row(e, static_cast<int>(column.size())) - 1)],
                        table[static_cast<std::size_t>(e - 1)])
                  << start << " entry " << e;
            }
          }
        }
  }
  EXPECT_EQ(closing_row(14, 18), 12);
  EXPECT_EQ(closing_row(14, 19), 13);
}

}  // namespace
}  // namespace hrb::company
