// The day book's rules: the period table (day 28 and later end a month), the century of a row's date,
// the range-aware reading in both orders and directions, and the window's steps over ranges of
// 5, 14, 20, 30 and 40 lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "books/HRB050/day_book.h"
#include "common/records/dkm.h"
#include "common/records/szr.h"
#include "runtime/testing/harness.h"

namespace hrb::hrb050 {
namespace {

DJM::Rec company(bool thirteen = false) {
  DJM::Rec jm;
  jm.initialize();
  jm.set(DJM::JM_KYMD, 20240101);
  static const int days[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  for (int m = 1; m <= 12; ++m) jm.set(DJM::JM_SYMD.at(m), 20240000LL + m * 100 + days[m - 1]);
  jm.set(DJM::JM_SYMD.at(13), thirteen ? 20250131 : 20241231);
  jm.set(DJM::JM_SYMD.at(14), thirteen ? 20250199 : 20241299);
  for (int i = 0; i < 6; ++i) jm.set(DJM::JM_SYMD.at(15 + i), 20250100LL + (i + 1) * 100 + 28);
  return jm;
}

TEST(DayBookPeriods, TableOfTheTwentyPeriods) {
  const auto t = calendar::period_days(company(), kFirstDay, kIdle);
  EXPECT_EQ(t[0].first, 20240101);
  EXPECT_EQ(t[0].last, 20240131);
  EXPECT_EQ(t[1].first, 20240201);
  EXPECT_EQ(t[2].first, 20240301);   // after 29 February
  EXPECT_EQ(t[12].first, 20241231);  // no thirteenth period: the one day of period 12's end
  EXPECT_EQ(t[12].last, 20241231);
  EXPECT_EQ(t[13].first, 20241299);
  EXPECT_EQ(t[13].last, 20241299);
  EXPECT_EQ(t[14].first, 20250101);  // period 14 passed over
  const auto t13 = calendar::period_days(company(true), kFirstDay, kIdle);
  EXPECT_EQ(t13[12].first, 20250101);
  EXPECT_EQ(t13[12].last, 20250131);
  EXPECT_EQ(t13[14].first, 20250201);
}

TEST(DayBookPeriods, CenturyOfARowDate) {
  DJM::Rec jm = company();
  EXPECT_EQ(restore_century(240315, jm), 20240315);
  EXPECT_EQ(restore_century(250601, jm), 20250601);   // period 20's month
  EXPECT_EQ(restore_century(0, jm), 0);
  // A month in which no period ends takes period 20's century.
  jm.set(DJM::JM_SYMD.at(20), 21250628);
  EXPECT_EQ(restore_century(991201, jm), 21991201);
}

// A journal of `n` lines (slips 1..n, one line each, a companion each) and accounts.
struct Journal {
  testing::Harness h;
  DJM::Rec jm = company();
  files::KeyedFile km{DKM::decl()}, mt{DMT::decl()}, look{DMT::decl()}, zr{SZR::decl("SZR")};

  Journal() {
    for (auto [f, name] : {std::pair{&km, "DATA\\KM.DAT"}, {&mt, "DATA\\MT.DAT"}, {&zr, "DATA\\ZR.DAT"}}) {
      EXPECT_EQ(f->open(name, files::OpenMode::Output), "00");
      EXPECT_EQ(f->close(), "00");
      EXPECT_EQ(f->open(name, files::OpenMode::IO), "00");
    }
    EXPECT_EQ(look.open("DATA\\MT.DAT", files::OpenMode::Input), "00");
  }
  void post(int slip, int line, long long date, long long amount = 100) {
    for (int kind : {0, 1}) {
      DMT::Rec p;
      p.initialize();
      p.set(DMT::MT_KIND, kind);
      p.set(DMT::MT_SWNO, slip);
      p.set(DMT::MT_LNNO, line / 10);
      p.set(DMT::MT_LNSUB, line % 10);
      p.set(DMT::MT_SWDT, date);
      p.set(DMT::MT_KMCD, kind == 0 ? 734000 : 101000);
      p.set(DMT::MT_TKMC, kind == 0 ? 101000 : 734000);
      p.set(DMT::MT_AMOUNT, amount);
      EXPECT_EQ(mt.write(p), "00");
    }
  }
  // Lines 1..n on distinct dates from 2 January, slip i dated later for a larger i.
  void lines(int n) {
    for (int i = 1; i <= n; ++i) post(i, 10, 20240100LL + (i <= 27 ? i + 1 : 100 + i - 26));
  }
  Window window() { return Window(mt, look, km, zr, jm); }
};

Range whole(Order o = Order::Date) { return {20240101, 20250628, 0, 99999, o}; }

// The slips in rows 1 to 14 ("." for an empty row).
std::string slips(const Window& w) {
  std::string s;
  for (int i = 1; i <= kRows; ++i) s += (i > 1 ? " " : "") + (w.row(i) ? std::to_string(w.row(i)->slip) : ".");
  return s;
}
std::string lines_from(int first, int last, int blanks = 0) {
  std::string s;
  for (int i = 0; i < blanks; ++i) s += (s.empty() ? "" : " ") + std::string(".");
  for (int i = first; i <= last; ++i) s += (s.empty() ? "" : " ") + std::to_string(i);
  return s;
}

TEST(DayBookReading, FiltersOfBothOrders) {
  Journal j;
  j.post(1, 10, 20240110);
  j.post(2, 10, 20240105);
  j.post(3, 10, 20240120);
  j.post(4, 10, 20240105);
  j.post(5, 10, 20240301);
  Reader r(j.mt);
  auto read_all = [&](Range range) {
    r.set_range(range);
    std::string s;
    DMT::Rec p;
    if (r.from_start())
      while (r.next(p)) s += std::to_string(p.get_int(DMT::MT_SWNO));
    return s;
  };
  EXPECT_EQ(read_all({20240101, 20241231, 0, 99999, Order::Date}), "24135");
  EXPECT_EQ(read_all({20240105, 20240110, 0, 99999, Order::Date}), "241");
  EXPECT_EQ(read_all({20240101, 20240104, 0, 99999, Order::Date}), "");     // ends before the first date
  EXPECT_EQ(read_all({20240101, 20241231, 2, 3, Order::Date}), "23");       // slips outside passed over
  EXPECT_EQ(read_all({20240101, 20241231, 0, 99999, Order::Input}), "12345");
  EXPECT_EQ(read_all({20240106, 20241231, 0, 99999, Order::Input}), "135"); // dates outside passed over
  EXPECT_EQ(read_all({20240101, 20241231, 2, 3, Order::Input}), "23");
  EXPECT_EQ(read_all({20240101, 20241231, 0, 0, Order::Input}), "");

  // Backward: from before slip 4, date order stops below the first date, input order below the
  // first slip.
  r.set_range({20240106, 20241231, 0, 99999, Order::Date});
  DMT::Rec p;
  std::string back;
  ASSERT_TRUE(r.before({5, 20240301, 10}));
  while (r.back(p)) back += std::to_string(p.get_int(DMT::MT_SWNO));
  EXPECT_EQ(back, "31");
  r.set_range({20240101, 20241231, 2, 99999, Order::Input});
  back.clear();
  ASSERT_TRUE(r.before({5, 20240301, 10}));
  while (r.back(p)) back += std::to_string(p.get_int(DMT::MT_SWNO));
  EXPECT_EQ(back, "432");
}

TEST(DayBookWindow, FirstPageAndItsFlags) {
  Journal j;
  j.lines(5);
  Window w = j.window();
  EXPECT_EQ(w.first_page({20240101, 20240101, 0, 99999, Order::Date}), Window::Fill::NoData);
  EXPECT_EQ(w.first_page(whole()), Window::Fill::Shown);
  EXPECT_EQ(slips(w), "1 2 3 4 5 . . . . . . . . .");
  EXPECT_TRUE(w.top);
  EXPECT_TRUE(w.end);
  // Fewer than 14 lines: every step leaves the window.
  for (auto step : {&Window::line_down, &Window::page_down, &Window::line_up, &Window::page_up, &Window::last_page}) {
    (w.*step)();
    EXPECT_EQ(slips(w), "1 2 3 4 5 . . . . . . . . .");
  }
}

TEST(DayBookWindow, ExactlyFourteenLines) {
  Journal j;
  j.lines(14);
  Window w = j.window();
  ASSERT_EQ(w.first_page(whole()), Window::Fill::Shown);
  EXPECT_FALSE(w.end);   // not learnt yet
  w.line_down();
  EXPECT_EQ(slips(w), lines_from(1, 14));
  EXPECT_TRUE(w.end);
  EXPECT_FALSE(w.top);
  w.line_up();
  EXPECT_TRUE(w.top);
  EXPECT_EQ(slips(w), lines_from(1, 14));
  // 最終行 on the first page: 13 lines follow row 1.
  ASSERT_EQ(w.first_page(whole()), Window::Fill::Shown);
  w.last_page();
  EXPECT_EQ(slips(w), lines_from(2, 14, 1));
  EXPECT_TRUE(w.end);
  EXPECT_FALSE(w.top);
  // A blank first row: nothing lies below its zero key.
  w.line_up();
  EXPECT_TRUE(w.top);
  EXPECT_EQ(slips(w), lines_from(2, 14, 1));
}

TEST(DayBookWindow, PageStepsInBothOrders) {
  for (Order o : {Order::Date, Order::Input}) {
    SCOPED_TRACE(o == Order::Date ? "date order" : "input order");
    Journal j;
    j.lines(40);
    Window w = j.window();
    ASSERT_EQ(w.first_page(whole(o)), Window::Fill::Shown);
    w.page_down();
    EXPECT_EQ(slips(w), lines_from(15, 28));
    w.page_down();
    EXPECT_EQ(slips(w), lines_from(27, 40));   // 12 follow: the last 14 of the range
    EXPECT_FALSE(w.end);
    w.page_down();
    EXPECT_EQ(slips(w), lines_from(27, 40));
    EXPECT_TRUE(w.end);
    w.page_up();
    EXPECT_EQ(slips(w), lines_from(13, 26));
    EXPECT_FALSE(w.top);
    w.page_up();                                // 12 precede: the first page
    EXPECT_EQ(slips(w), lines_from(1, 14));
    EXPECT_TRUE(w.top);
    for (int i = 0; i < 9; ++i) w.line_down();
    EXPECT_EQ(slips(w), lines_from(10, 23));
    w.line_up();
    EXPECT_EQ(slips(w), lines_from(9, 22));
    w.last_page();
    EXPECT_EQ(slips(w), lines_from(27, 40));
    EXPECT_TRUE(w.end);
    w.line_down();
    EXPECT_EQ(slips(w), lines_from(27, 40));
  }
}

TEST(DayBookWindow, PageDownRestartsOnceFromTheWindow) {
  Journal j;
  j.lines(20);
  Window w = j.window();
  ASSERT_EQ(w.first_page(whole()), Window::Fill::Shown);
  w.page_down();
  EXPECT_EQ(slips(w), lines_from(7, 20));
  EXPECT_FALSE(w.end);
  w.page_down();
  EXPECT_EQ(slips(w), lines_from(7, 20));
  EXPECT_TRUE(w.end);
}

TEST(DayBookWindow, ASlipsLinesStayInOrderAcrossTheEdge) {
  Journal j;
  // One date, slips 1-3 of 6 lines each, the third slip's line numbers 100 and above.
  for (int s = 1; s <= 3; ++s)
    for (int l = 1; l <= 6; ++l) j.post(s, (s == 3 ? 10 + l : l) * 10, 20240301);
  Window w = j.window();
  ASSERT_EQ(w.first_page(whole()), Window::Fill::Shown);
  w.page_down();
  std::string got;
  for (int i = 1; i <= kRows; ++i)
    if (w.row(i)) got += std::to_string(w.row(i)->slip) + "/" + std::to_string(w.row(i)->line) + " ";
  EXPECT_EQ(got, "1/50 1/60 2/10 2/20 2/30 2/40 2/50 2/60 3/110 3/120 3/130 3/140 3/150 3/160 ");
  w.line_up();
  EXPECT_EQ(w.row(1)->line, 40);
  EXPECT_EQ(w.row(kRows)->line, 150);
}

TEST(DayBookWindow, AFilterThatTakesNothingFurtherEndsTheSteps) {
  Journal j;
  j.lines(30);
  Window w = j.window();
  // Slips 1-14 only: the later postings lie in the file but not in the range.
  ASSERT_EQ(w.first_page({20240101, 20250628, 0, 14, Order::Date}), Window::Fill::Shown);
  w.line_down();
  EXPECT_TRUE(w.end);
  EXPECT_EQ(slips(w), lines_from(1, 14));
  ASSERT_EQ(w.first_page(), Window::Fill::Shown);
  w.page_down();
  EXPECT_TRUE(w.end);
  EXPECT_EQ(slips(w), lines_from(1, 14));
}

}  // namespace
}  // namespace hrb::hrb050
