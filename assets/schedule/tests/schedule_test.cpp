// The schedule's work file, the texts of its lines and the four-line window over it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assets/schedule/schedule.h"
#include "runtime/testing/harness.h"
#include "runtime/text/text.h"

namespace hrb::assets {
namespace {

DKS::Rec asset(int code, int number, std::int64_t cost, std::int32_t acquired = 20200401, char era = '@') {
  DKS::Rec r;
  r.initialize();
  r.set(DKS::KS_CODE, code);
  r.set(DKS::KS_CODENO, number);
  r.set(DKS::KS_SYUTOKUBI, acquired);
  r.set(DKS::KS_NENGOKB, std::string(1, era));
  r.set(DKS::KS_SYUTOKUGK, cost);
  r.set(DKS::KS_ZTYOBOGK, cost / 2);
  r.set(DKS::KS_TOUKIGK, cost / 10);
  r.set(DKS::KS_JOKYOSONEKI, 1);
  return r;
}

const FiscalYear kYear = [] {
  FiscalYear fy;
  fy.first_day = 20240101;
  for (auto& e : fy.ends) e = 20241231;
  return fy;
}();

struct Files {
  testing::Harness h;
  files::KeyedFile ks{DKS::decl()};
  files::KeyedFile wk{work_decl()};
  explicit Files(const std::vector<DKS::Rec>& assets) {
    EXPECT_TRUE(ks.open(files::HostPath{h.path("KS.DAT")}, files::OpenMode::Output).ok());
    for (const DKS::Rec& r : assets) EXPECT_TRUE(ks.write(r).ok());
    EXPECT_TRUE(ks.close().ok());
    EXPECT_TRUE(ks.open(files::HostPath{h.path("KS.DAT")}, files::OpenMode::Input).ok());
    EXPECT_TRUE(wk.open(files::HostPath{h.path("WK.TMP")}, files::OpenMode::Output).ok());
  }
  Built build(BuildOptions o) {
    const Built b = build_schedule(ks, wk, o);
    EXPECT_TRUE(wk.close().ok());
    EXPECT_TRUE(wk.open(files::HostPath{h.path("WK.TMP")}, files::OpenMode::Input).ok());
    return b;
  }
  std::vector<WorkLine> lines() {
    std::vector<WorkLine> out;
    WorkLine l;
    WorkLine from;
    from.raw.fill('0');
    if (!wk.start(from, files::Rel::GE).ok()) return out;
    while (wk.read_next(l).ok()) out.push_back(l);
    return out;
  }
};

std::string code_of(const WorkLine& l) { return std::string(l.rec().get(DKS::KS_KEY)); }

TEST(Schedule, EveryAssetListedTotalsKeptApartFromAssetCodes) {
  // An asset numbered 9999 and two of account 999 (one numbered 9999): all listed as assets,
  // each account with its subtotal, the grand total last.  One asset bought within the year.
  Files f({asset(203, 1, 1000), asset(203, 9999, 2000, 20240301), asset(205, 2, 400), asset(999, 1, 10),
           asset(999, 9999, 20)});
  ASSERT_EQ(f.build({.fy = kYear, .subtotals = true, .only_code = std::nullopt}), Built::Ok);
  const std::vector<WorkLine> ls = f.lines();
  std::vector<std::pair<std::string, LineKind>> got;
  for (const WorkLine& l : ls) got.emplace_back(code_of(l), l.kind());
  using K = LineKind;
  EXPECT_EQ(got, (std::vector<std::pair<std::string, LineKind>>{
                     {"2030001", K::Asset}, {"2039999", K::Asset}, {"2039999", K::Subtotal},
                     {"2050002", K::Asset}, {"2059999", K::Subtotal}, {"9990001", K::Asset},
                     {"9999999", K::Asset}, {"9999999", K::Subtotal}, {"9999999", K::Total}}));
  const DKS::Rec sub203 = ls[2].rec(), total = ls[8].rec();
  EXPECT_EQ(sub203.get_int(DKS::KS_SYUTOKUGK), 3000);
  EXPECT_EQ(sub203.get_int(DKS::KS_ZTYOBOGK), 500);  // 203-9999 bought this year: left out
  EXPECT_EQ(sub203.get_int(DKS::KS_TOUKIGK), 300);
  EXPECT_EQ(total.get_int(DKS::KS_SYUTOKUGK), 3430);
  EXPECT_EQ(total.get_int(DKS::KS_ZTYOBOGK), 500 + 200 + 5 + 10);
  EXPECT_EQ(total.get_int(DKS::KS_JOKYOSONEKI), 0);  // none disposed
  // The asset line is the register record as stored.
  EXPECT_EQ(ls[1].rec().view(), asset(203, 9999, 2000, 20240301).view());
}

TEST(Schedule, TheCattleCodeAloneWithoutSubtotalsAndTheEmptyCases) {
  Files f({asset(100, 1, 10), asset(250, 1, 100, 20240101), asset(250, 9999, 200), asset(300, 1, 1000)});
  ASSERT_EQ(f.build({.fy = kYear, .subtotals = false, .only_code = 250}), Built::Ok);
  std::vector<std::string> codes;
  for (const WorkLine& l : f.lines()) codes.push_back(code_of(l) + std::to_string(static_cast<int>(l.kind())));
  EXPECT_EQ(codes, (std::vector<std::string>{"25000010", "25099990", "99999992"}));
  EXPECT_EQ(f.lines().back().rec().get_int(DKS::KS_ZTYOBOGK), 100);  // bought on the first day: out

  struct Case { std::vector<DKS::Rec> assets; std::optional<int> code; Built want; };
  for (const Case& c : {Case{{}, std::nullopt, Built::NoAssets}, Case{{asset(100, 1, 1)}, 250, Built::NoAssets},
                        Case{{asset(300, 1, 1)}, 250, Built::NoData}}) {
    Files g(c.assets);
    EXPECT_EQ(g.build({.fy = kYear, .subtotals = false, .only_code = c.code}), c.want);
    EXPECT_TRUE(g.lines().empty());
  }
  EXPECT_EQ(message(Built::NoData), sj("減価償却データが有りません！"));
  // A register that could not be opened lists nothing either.
  Files g({});
  files::ignore(g.ks.close(), "the register made unreadable");
  EXPECT_EQ(g.build({.fy = kYear, .subtotals = true, .only_code = std::nullopt}), Built::NoAssets);
}

TEST(Schedule, TheYearOfTheGeneralScheduleInWesternDates) {
  struct Case { int kind; std::int64_t diff, first, last, want_first, want_last; };
  for (const Case& c : {Case{2, 0, 20240101, 20241231, 20240101, 20241231},
                        Case{1, 2018, 30101, 31231, 20210101, 20211231},     // 令和3年
                        Case{2, 0, 20200301, 20210228, 20200301, 20210228},  // not a leap year
                        Case{1, 2018, 10301, 20228, 20190301, 20200229},     // era year 2: 2020
                        Case{2, 0, 20220301, 20230229, 20220301, 20230228},  // stored 29 Feb 2023
                        Case{2, 0, 20990301, 21000229, 20990301, 21000228}}) {
    DJM::Rec jm;
    jm.initialize();
    jm.set(DJM::JM_RKBN, c.kind);
    jm.set(DJM::JM_NENDIF, c.diff);
    jm.set(DJM::JM_KYMD, c.first);
    jm.set(DJM::JM_SYMD.at(13), c.last);
    const ScheduleYear y = schedule_year(jm);
    EXPECT_EQ(y.first_day, c.want_first) << c.first;
    EXPECT_EQ(y.last_day, c.want_last) << c.last;
  }
}

TEST(Schedule, TextsOfALine) {
  DKS::Rec r = asset(203, 1, 0, 200415, 'H');  // era year 20, April
  r.set(DKS::KS_SYOKYAKUKB, 0);
  r.set(DKS::KS_TAIYONEN, 10);
  r.set(DKS::KS_SYOKIKAN, 12);
  r.set(DKS::KS_JIGYOWARI, 100);
  DKS::set_syorit(r, Decimal::from_scaled(250, 3));
  EXPECT_EQ(acquisition_text(r), sj("平成20年 4月定率 10年"));
  // The year and month of acquisition name their calendar: an era year with its era, any other
  // letter a western year in four digits.
  struct Acquired { std::int32_t date; char era; const char* text; };
  for (const Acquired& a : {Acquired{60310, 'R', "令和 6年 3月"}, Acquired{20200401, '@', "2020年 4月"},
                            Acquired{20191201, ' ', "2019年12月"}, Acquired{19990101, 'x', "1999年 1月"}}) {
    EXPECT_EQ(acquisition_month(asset(1, 1, 1, a.date, a.era)), sj(a.text)) << a.date << a.era;
  }
  EXPECT_EQ(rate_text(r), sj("0.250 12ヶ月 100%"));
  // The rate in either stored form, a method of no name, a ratio of 5.
  DKS::set_syorit(r, Decimal(1));
  r.set(DKS::KS_SYOKYAKUKB, 7);
  r.set(DKS::KS_JIGYOWARI, 5);
  r.set(DKS::KS_SYOKIKAN, 3);
  EXPECT_EQ(rate_text(r), sj("1.000  3ヶ月   5%"));
  EXPECT_EQ(acquisition_text(r).size(), 21u);
  EXPECT_EQ(acquisition_text(r).substr(12, 4), "    ");
  EXPECT_EQ(ymd_text(20050401), sj(" 5年 4月 1日"));
  // Places through their edit patterns: the magnitude, the low digits, a leading zero a space.
  EXPECT_EQ(z9(-5), " 5");
  EXPECT_EQ(z9(123), "23");
  EXPECT_EQ(zz9(1234), "234");
  EXPECT_EQ(zz9(0), "  0");
  EXPECT_EQ(edited("ZZZ9", 7), "   7");
  EXPECT_EQ(edited("9999", 12345), "2345");
  EXPECT_EQ(edited("---,---,---,--9", -1234567), "     -1,234,567");
  EXPECT_EQ(total_caption(LineKind::Subtotal, sj("建物        ")), sj("建物\n＊　科目計　＊"));
  EXPECT_EQ(total_caption(LineKind::Subtotal, ""), sj("　\n＊　科目計　＊"));
  EXPECT_EQ(total_caption(LineKind::Total, ""), sj("＊＊総合計＊＊"));

  // Remarks: a disposal (also with nothing gained or lost) before a carry-over.
  DKS::Rec d = asset(203, 1, 0);
  d.set(DKS::KS_JOKYOSONEKI, 0);
  d.set(DKS::KS_JKURIGK, 5);
  EXPECT_EQ(remark_of(d), Remark::CarryOver);
  d.set(DKS::KS_JOKYOBI, 20240630);
  EXPECT_EQ(remark_of(d), Remark::Disposal);
  d.set(DKS::KS_JKURIGK, 0);
  d.set(DKS::KS_JOKYOBI, 0);
  EXPECT_EQ(remark_of(d), Remark::None);

  // Bought within the year, both ends included, an era date converted by its letter.
  struct Case { std::int32_t date; char era; bool shown; };
  for (const Case& c : {Case{20231231, '@', true}, Case{20240101, '@', false}, Case{20241231, '@', false},
                        Case{20250101, '@', true}, Case{60301, 'R', false}, Case{300401, 'H', true}}) {
    EXPECT_EQ(shows_opening(kYear, asset(1, 1, 1, c.date, c.era)), c.shown) << c.date << c.era;
  }
}

// A window's lines as letters: an asset by its serial (1 A, 2 B ...), S a subtotal, T the total,
// - a blank line.
Window::Draw letters(std::array<std::string, 4>& shown) {
  return [&shown](int pos, const WorkLine* l) {
    shown[pos - 1] = !l ? "-" : l->kind() == LineKind::Asset ? std::string(1, char('A' + l->rec().get_int(DKS::KS_CODENO) - 1))
                                : l->kind() == LineKind::Subtotal ? "S" : "T";
    return true;
  };
}

TEST(Schedule, TheWindowMovesByLineByPageAndToBothEnds) {
  // Eight lines: six assets of one account (A-F), its subtotal (S), the grand total (T).
  Files f({asset(201, 1, 1), asset(201, 2, 1), asset(201, 3, 1), asset(201, 4, 1), asset(201, 5, 1),
           asset(201, 6, 1)});
  ASSERT_EQ(f.build({.fy = kYear, .subtotals = true, .only_code = std::nullopt}), Built::Ok);
  std::array<std::string, 4> shown;
  Window w([](const std::string& told) { ADD_FAILURE() << to_utf8(told); }, f.wk, letters(shown));
  auto now = [&] { return shown[0] + shown[1] + shown[2] + shown[3]; };
  w.first();
  EXPECT_EQ(now(), "ABCD");
  w.page_down();
  EXPECT_EQ(now(), "EFST");
  w.page_down();
  EXPECT_EQ(now(), "EFST");
  EXPECT_TRUE(w.at_end());
  w.page_up();
  EXPECT_EQ(now(), "ABCD");
  w.down();
  EXPECT_EQ(now(), "BCDE");
  w.page_up();  // one line before B: back to the first page
  EXPECT_EQ(now(), "ABCD");
  w.up();
  EXPECT_EQ(now(), "ABCD");
  EXPECT_TRUE(w.at_top());
  w.last();
  EXPECT_EQ(now(), "EFST");
  w.down();
  EXPECT_EQ(now(), "EFST");
  // From a typed code past the last asset: the subtotal, the total and two blanks.
  EXPECT_TRUE(w.fill(WorkLine::key_of(201, LineKind::Asset, 7)));
  EXPECT_EQ(now(), "ST--");
  w.down();
  w.page_down();
  w.last();
  EXPECT_EQ(now(), "ST--");
  w.up();
  EXPECT_EQ(now(), "FST-");
  EXPECT_FALSE(w.fill(std::string(kWorkKey, '9')));  // past the grand total: nothing changes
  EXPECT_EQ(now(), "FST-");
  // Page down keeps the page full: from B-E the last four lines.
  w.first();
  w.down();
  w.page_down();
  EXPECT_EQ(now(), "EFST");
}

// The lists other than the general schedule page with edges of their own: a blank bottom line is
// no end; the dairy lists' one line back forgets the end first; their last page is the last four
// lines from the first one shown, the upper lines blank when fewer follow (the sale statement's
// not with the total at the bottom, nor, by birth number, from a blank first line).
TEST(Schedule, TheWindowsEdgesListByList) {
  struct Case {
    const char* list;
    bool ends_at_blank_bottom;
    Lines::Edge edge;
    const char* after_up_last;       // one asset (A S T): back one line, then the last page
    const char* past_up_last;        // six (A-F S T) from past the last asset: back, last page
    const char* then_up_last;        // then back (nothing before a blank first line) and last page
  };
  const Case cases[] = {
      {"general schedule", true, {}, "AST-", "FST-", "EFST"},
      {"dairy schedule", false, {.last_from_first_line = true, .last_stops_at_total = false}, "AST-", "-FST", "-FST"},
      {"raising-cost list", false, {.up_clears_end = true}, "AST-", "FST-", "EFST"},
      {"sale statement", false, {.up_clears_end = true, .last_from_first_line = true}, "-AST", "-FST", "-FST"},
      {"sale statement by birth", false,
       {.up_clears_end = true, .last_from_first_line = true, .last_stops_at_blank_first = true}, "-AST", "-FST", "-FST"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list);
    for (int assets : {1, 6}) {
      std::vector<DKS::Rec> recs;
      for (int n = 1; n <= assets; ++n) recs.push_back(asset(201, n, 1));
      Files f(recs);
      ASSERT_EQ(f.build({.fy = kYear, .subtotals = true, .only_code = std::nullopt}), Built::Ok);
      std::array<std::string, 4> shown;
      Window w([](const std::string& told) { ADD_FAILURE() << to_utf8(told); }, f.wk, letters(shown),
               c.ends_at_blank_bottom, c.edge);
      auto now = [&] { return shown[0] + shown[1] + shown[2] + shown[3]; };
      if (assets == 1) {
        w.first();
        ASSERT_EQ(now(), "AST-");
        w.last();              // the first page reached the end
        EXPECT_EQ(now(), "AST-");
        w.up();                // nothing before A
        w.last();
        EXPECT_EQ(now(), c.after_up_last);
        continue;
      }
      ASSERT_TRUE(w.fill(WorkLine::key_of(201, LineKind::Asset, 7)));
      ASSERT_EQ(now(), "ST--");
      w.down();
      w.page_down();
      w.last();
      EXPECT_EQ(now(), "ST--");
      w.up();
      ASSERT_EQ(now(), "FST-");
      w.last();
      EXPECT_EQ(now(), c.past_up_last);
      w.up();
      w.last();
      EXPECT_EQ(now(), c.then_up_last);
    }
  }
}

TEST(Schedule, PagesEndWithTheGrandTotalAfterTheLastLineOrAloneOnAFurtherPage) {
  for (int count : {1, 2, 3, 4, 5}) {
    std::vector<WorkLine> lines(count);
    std::size_t i = 0;
    std::string page(10, ' ');
    std::vector<std::string> pages;
    const int n = fill_pages(
        page, 2, [&]() -> const WorkLine* { return i < lines.size() ? &lines[i++] : nullptr; },
        [](std::string& p, int line, const WorkLine&) { p[line - 1] = 'L'; },
        [](std::string& p, int line) { p[line - 1] = 'T'; },
        [&](std::string& p, int no) {
          p[9] = static_cast<char>('0' + no);
          pages.push_back(p.substr(0, 2) + p[9]);
        });
    const std::vector<std::vector<std::string>> want = {
        {}, {"LT1"}, {"LL1", "T 2"}, {"LL1", "LT2"}, {"LL1", "LL2", "T 3"}, {"LL1", "LL2", "LT3"}};
    EXPECT_EQ(pages, want[count]) << count;
    EXPECT_EQ(n, static_cast<int>(want[count].size()));
  }
  char field[5];
  put_amount(field, 5, 99999);
  EXPECT_EQ(std::string(field, 4), "9999");
  put_amount(field, 5, -100000);
  EXPECT_EQ(std::string(field, 5), "-****");   // the mark keeps the minus
  put_amount(field, 5, 100000);
  EXPECT_EQ(std::string(field, 5), "*****");
}

}  // namespace
}  // namespace hrb::assets
