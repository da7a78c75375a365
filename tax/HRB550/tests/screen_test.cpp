// The trial balance screen on a company of the fixture: the period table and the range clicks,
// the kind-of-amount notice, the refused runs (no rate, a period outside the table, the paper
// declined), and printed runs: sales at 10 % and reduced 8 %, purchases and a non-taxable rent
// over the year (golden text), every rate on two lines, the kinds filter, the closing period and
// the next year alone, and an era-year company whose undated-rate postings take the western date.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "runtime/print/check.h"
#include "runtime/print/golden.h"
#include "runtime/print/service.h"
#include "runtime/testing/harness.h"
#include "tax/HRB550/hrb550a.h"
#include "testing/company/company.h"
#include "testing/company/tests/failing_calls.h"

namespace hrb::hrb550 {
namespace {

using form::box::IdNo;
using form::box::IdOK;
using form::box::IdYes;

// One side of a journal line with its tax fields (a line's own posting).
DMT::Rec side(int kind, int slip, std::int64_t account, std::int64_t amount, std::int64_t tax, int snkb, int zkbn,
              std::int64_t date, int ykflg = 0) {
  DMT::Rec p = fixture::posting(kind, slip, 0, 0, account, 100000, amount, date);
  p.set(DMT::MT_TAX_AMOUNT, tax);
  p.set(DMT::MT_SNKB, snkb);
  p.set(DMT::MT_ZKBN, zkbn);
  p.set(DMT::MT_YKFLG, ykflg);
  return p;
}

class TrialScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    print::layouts().set_dirs({std::filesystem::path(HRB_SOURCE_DIR) / "layouts"});
    h.set_date(2026, 12, 28, 10, 0);
  }
  // Sales of 10,000 at 10 % and 5,000 at reduced 8 % entered without tax, purchases of 3,000 at
  // 10 %, a non-taxable rent of 80,000, and their cash sides (no tax class: not counted).
  void year() {
    fixture::make_company();
    fixture::put_postings({side(1, 1, 501000, 10000, 1000, 2, 4120, 20240115), side(0, 1, 100000, 11000, 0, 0, 0, 20240115),
                           side(1, 2, 501000, 5000, 400, 2, 3120, 20240220), side(0, 2, 100000, 5400, 0, 0, 0, 20240220),
                           side(0, 3, 602000, 3000, 300, 2, 4320, 20240310), side(1, 3, 100000, 3300, 0, 0, 0, 20240310),
                           side(0, 4, 746000, 80000, 0, 0, 4380, 20240425), side(1, 4, 100000, 80000, 0, 0, 0, 20240425)});
  }
  void open() {
    ASSERT_GE(h.open("HRB550.DLL", "HRB550"), 0);
    h.wait(0);
  }
  // F2 with the paper confirmed: the pages of the print.
  std::vector<HRB550A::Rec> print() {
    const std::size_t before = h.print_jobs().size();
    h.answer(IdYes);
    h.key("F2");
    std::vector<HRB550A::Rec> pages;
    if (h.print_jobs().size() == before) return pages;
    for (const print::PrintRecord& r : h.print_jobs().back().records) {
      EXPECT_EQ(r.form, "HRB550A");
      EXPECT_EQ(r.group, "ALLF");
      pages.emplace_back(r.bytes);
    }
    return pages;
  }
  // A line as "code name | caption taison kazei tax hikazei outside | caption ..." (blank slots left out).
  static std::string line(const HRB550A::Rec& r, int n) {
    auto t = [&](const files::X& f) { return fixture::utf8(r.get(f.at(n))); };
    auto slot = [&](const files::X& cap, std::initializer_list<files::Zoned> amounts) {
      if (t(cap).empty()) return std::string();
      std::string s = " | " + t(cap);
      for (const files::Zoned& f : amounts) s += " " + std::to_string(r.get_int(f.at(n)));
      return s;
    };
    std::string s = t(HRB550A::CODE);
    s += (s.empty() ? "" : " ") + t(HRB550A::NAME);
    s += slot(HRB550A::RATE1, {HRB550A::TAISON1, HRB550A::KAZEI1, HRB550A::TAX1, HRB550A::HIKAZEI1, HRB550A::OUTSIDE1});
    s += slot(HRB550A::RATE2, {HRB550A::TAISON2, HRB550A::KAZEI2, HRB550A::TAX2, HRB550A::HIKAZEI2, HRB550A::OUTSIDE2});
    return s;
  }
  static std::vector<std::string> lines(const HRB550A::Rec& r) {
    std::vector<std::string> out;
    for (int n = 1; n <= HRB550A::kLines; ++n) out.push_back(line(r, n));
    while (!out.empty() && out.back().empty()) out.pop_back();
    return out;
  }
  testing::Harness h;
};

TEST_F(TrialScreen, OpeningTableClicksAndTheKindNotice) {
  year();
  open();
  EXPECT_EQ(h.cell("GD-I-TBL", 1, 1), "24-01-01");
  EXPECT_EQ(h.cell("GD-I-TBL", 1, 2), "24-01-31");
  EXPECT_EQ(h.cell("GD-I-TBL", 13, 1), "========");
  EXPECT_EQ(h.cell("GD-I-TBL", 14, 2), "決算");
  EXPECT_EQ(h.cell("GD-I-TBL", 15, 1), "25-01-01");
  EXPECT_EQ(h.shows("GI-HANI-L"), "1");
  EXPECT_EQ(h.shows("GI-HANI-H"), "14");
  EXPECT_EQ(h.shows("GI-SITEI2"), "3");
  EXPECT_TRUE(h.control("GI-HANI-L").has_focus());
  EXPECT_FALSE(h.control("GI-SITEI1-1").checked());
  EXPECT_TRUE(h.control("GI-SITEI1-4").checked());
  // A click before a range field was edited fills nothing; after an edit it fills that field,
  // again and again, and the focus stays.
  h.click("GD-I-TBL", 5, 1);
  EXPECT_EQ(h.shows("GI-HANI-L"), "1");
  h.focus("GI-HANI-H");
  h.click("GD-I-TBL", 5, 1);
  h.click("GD-I-TBL", 9, 2);
  EXPECT_EQ(h.shows("GI-HANI-H"), "9");
  EXPECT_EQ(h.shows("GI-HANI-L"), "1");
  // A typed 25 is taken without a word; F2 refuses it.
  h.type("GI-HANI-L", "25");
  h.key("Enter");
  EXPECT_TRUE(h.control("GI-HANI-H").has_focus());
  EXPECT_TRUE(h.boxes().empty());
  // The kind of amounts: 4 is refused, 2 checks its button.
  h.answer(IdOK);
  h.type("GI-SITEI2", "4");
  h.key("Enter");
  EXPECT_EQ(h.last_box_text(), "課税・非課税の区分が間違っています");
  EXPECT_TRUE(h.control("GI-SITEI2").has_focus());
  h.type("GI-SITEI2", "2");
  h.key("Enter");
  EXPECT_TRUE(h.control("GI-SITEI2-2").checked());
  EXPECT_FALSE(h.control("GI-SITEI2-3").checked());
  EXPECT_TRUE(h.control("GI-HANI-L").has_focus());
  // The screen moved the focus there: a click still fills nothing.
  h.click("GD-I-TBL", 7, 1);
  EXPECT_EQ(h.shows("GI-HANI-L"), "25");
  h.click("GI-SITEI2-1");
  EXPECT_EQ(h.shows("GI-SITEI2"), "1");
}

TEST_F(TrialScreen, TheYearAtTenAndReducedEightPercent) {
  year();
  open();
  const std::vector<HRB550A::Rec> pages = print();
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(lines(pages[0]), (std::vector<std::string>{
                                 "(501    ) 売上（収入）金 | 軽8% 5000 5000 400 0 0 | 10％ 10000 10000 1000 0 0",
                                 "【営業収入  】 | 軽8% 5000 5000 400 0 0 | 10％ 10000 10000 1000 0 0",
                                 "",
                                 "(602    ) 仕入金額 | 軽8% 0 0 0 0 0 | 10％ 3000 3000 300 0 0",
                                 "【売上原価  】 | 軽8% 0 0 0 0 0 | 10％ 3000 3000 300 0 0",
                                 "",
                                 "(746    ) 地代家賃 | 軽8% 0 0 0 0 0 | 10％ 80000 0 0 80000 0",
                                 "【販売及管理】 | 軽8% 0 0 0 0 0 | 10％ 80000 0 0 80000 0",
                             }));
  EXPECT_EQ(pages[0].get_int(HRB550A::COMPANY), 101);
  EXPECT_EQ(fixture::utf8(pages[0].get(HRB550A::TAXATION)), "本則課税");
  EXPECT_EQ(fixture::utf8(pages[0].get(HRB550A::BOOKKEEPING)), "税抜");
  EXPECT_EQ(pages[0].get_int(HRB550A::FROM), 60101);
  EXPECT_EQ(pages[0].get_int(HRB550A::TO), 61231);   // the closing period's day 99 is the year's last day
  const auto r = print::check_golden(print::golden_text(h.print_jobs(), print::layouts()),
                                     HRB_TEST_DATA_DIR "/trial_year.golden");
  EXPECT_TRUE(r.ok) << r.message;
  EXPECT_EQ(print::check_record(print::layouts().get("HRB550A"), "ALLF", HRB550A::kSize, HRB550A::kFields),
            std::vector<std::string>{});
}

// The closing adjustments alone: the heading's range is the year's last day, not a start on the
// next year's first day after an end on day 99.
TEST_F(TrialScreen, TheClosingPeriodAloneIsHeadedWithTheYearsLastDay) {
  year();
  open();
  h.type("GI-HANI-L", "14");
  h.key("Enter");
  h.type("GI-HANI-H", "14");
  h.key("Enter");
  const std::vector<HRB550A::Rec> pages = print();
  ASSERT_FALSE(pages.empty());
  EXPECT_EQ(pages[0].get_int(HRB550A::FROM), 61231);
  EXPECT_EQ(pages[0].get_int(HRB550A::TO), 61231);
}

TEST_F(TrialScreen, EveryRateOnTwoLinesAndTheKindsFilter) {
  year();
  open();
  h.click("GI-SITEI1-1");
  h.click("GI-SITEI1-2");
  std::vector<HRB550A::Rec> pages = print();
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(line(pages[0], 1), "(501    ) 売上（収入）金 | ５％ 0 0 0 0 0 | ８％ 0 0 0 0 0");
  EXPECT_EQ(line(pages[0], 2), " | 軽8% 5000 5000 400 0 0 | 10％ 10000 10000 1000 0 0");
  EXPECT_EQ(line(pages[0], 3), "【営業収入  】 | ５％ 0 0 0 0 0 | ８％ 0 0 0 0 0");
  EXPECT_EQ(line(pages[0], 5), "");
  // 1: only the non-taxable and untaxed postings; 2: only the taxable ones.
  h.type("GI-SITEI2", "1");
  h.key("Enter");
  pages = print();
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(line(pages[0], 1), "(746    ) 地代家賃 | ５％ 0 0 0 0 0 | ８％ 0 0 0 0 0");
  EXPECT_EQ(line(pages[0], 5), "");
  h.type("GI-SITEI2", "2");
  h.key("Enter");
  pages = print();
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(line(pages[0], 1), "(501    ) 売上（収入）金 | ５％ 0 0 0 0 0 | ８％ 0 0 0 0 0");
  EXPECT_EQ(line(pages[0], 6), "(602    ) 仕入金額 | ５％ 0 0 0 0 0 | ８％ 0 0 0 0 0");
  EXPECT_EQ(line(pages[0], 11), "");
}

TEST_F(TrialScreen, TheClosingPeriodAloneAndTheNextYearAlone) {
  year();
  fixture::put_postings({side(1, 5, 501000, 700, 70, 2, 4120, 20241299), side(1, 6, 501000, 900, 90, 2, 4120, 20250110, 1),
                         side(1, 7, 501000, 400, 40, 2, 4120, 20241231)});
  open();
  h.type("GI-HANI-L", "14");
  h.key("Enter");
  std::vector<HRB550A::Rec> pages = print();
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(line(pages[0], 1), "(501    ) 売上（収入）金 | 軽8% 0 0 0 0 0 | 10％ 700 700 70 0 0");
  EXPECT_EQ(line(pages[0], 4), "");
  h.type("GI-HANI-L", "15");
  h.key("Enter");
  h.type("GI-HANI-H", "20");
  pages = print();
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(line(pages[0], 1), "(501    ) 売上（収入）金 | 軽8% 0 0 0 0 0 | 10％ 900 900 90 0 0");
  EXPECT_EQ(pages[0].get_int(HRB550A::FROM), 70101);
  // Period 12 alone: the 31st of December, not the closing adjustments.
  h.type("GI-HANI-L", "12");
  h.key("Enter");
  h.type("GI-HANI-H", "12");
  pages = print();
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(line(pages[0], 1), "(501    ) 売上（収入）金 | 軽8% 0 0 0 0 0 | 10％ 400 400 40 0 0");
  // A first period after the last: the heading alone.
  h.type("GI-HANI-L", "5");
  h.key("Enter");
  h.type("GI-HANI-H", "3");
  pages = print();
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_TRUE(lines(pages[0]).empty());
  EXPECT_EQ(pages[0].get_int(HRB550A::PAGE), 1);
}

// Every figure of the table ends at least 1.5 mm clear of the rule or frame on its right, the
// 課税対象外 column of both halves too (it ended on the line).
TEST_F(TrialScreen, TheFiguresEndClearOfTheRulesOnTheirRight) {
  const print::FormLayout& lay = print::layouts().get("HRB550A");
  std::vector<double> rules;   // the vertical rules' x and the right ends of the horizontal ones
  for (const print::Shape& s : lay.shapes) {
    if (s.type == print::Shape::Type::Line) rules.push_back(s.x1 == s.x2 ? s.x1 : std::max(s.x1, s.x2));
    if (s.type == print::Shape::Type::Rect) rules.push_back(s.box.right());
  }
  int figures = 0;
  for (const print::Field& f : lay.fields) {
    if (f.kind == files::Kind::X || f.repeat.empty()) continue;   // the table's figures: 28 rows
    ++figures;
    double next = 1e9;
    for (double x : rules)
      if (x >= f.box.right() - 0.01) next = std::min(next, x);
    ASSERT_LT(next, 1e9) << f.name;
    EXPECT_GE(next - f.box.right(), 1.5 - 1e-9) << f.name;
  }
  EXPECT_EQ(figures, 10);
}

TEST_F(TrialScreen, RefusedRunsPrintNothingAndTheNextRunStartsAfresh) {
  year();
  open();
  h.click("GI-SITEI1-3");
  h.click("GI-SITEI1-4");
  h.answer(IdOK);
  h.key("F2");
  EXPECT_EQ(h.last_box_text(), "消費税を１つ以上選択してください");
  h.click("GI-SITEI1-4");
  for (const char* range : {"0", "25"}) {
    h.focus("GI-SITEI2");   // typed anew, without Enter
    h.type("GI-HANI-L", range);
    h.answer(IdOK);
    h.key("F2");
    EXPECT_EQ(h.last_box_text(), "印刷範囲が間違っています") << range;
  }
  h.focus("GI-SITEI2");
  h.type("GI-HANI-L", "1");
  h.type("GI-HANI-H", "21");
  h.answer(IdOK);
  h.key("F2");
  EXPECT_EQ(h.last_box_text(), "印刷範囲が間違っています");
  h.focus("GI-SITEI2");
  h.type("GI-HANI-H", "14");
  h.answer(IdNo);
  h.key("F2");
  EXPECT_EQ(h.last_box_text(), "Ａ４普通紙をプリンターにセットしてください");
  EXPECT_TRUE(h.control("GI-KAISIX").has_focus());
  EXPECT_TRUE(h.print_jobs().empty());
  const std::vector<HRB550A::Rec> pages = print();
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(line(pages[0], 2), "【営業収入  】 | 10％ 10000 10000 1000 0 0");
  EXPECT_EQ(pages[0].get_int(HRB550A::PAGE), 1);
  h.key("F12");
  EXPECT_FALSE(h.is_open("HRB550"));
}

// Twenty expense accounts with a purchase each, every rate ticked: two pages of rows, printed with
// each read of the journal, the account master or the rate master failing on the disk in turn.
// The run prints every page as it does with nothing failing, or tells the failure by the file's
// name and code and prints nothing.  (Before, the pages filled before the failed read were
// printed, a trial balance cut short at an account, and the failure was told as
// "消費税試算表のデータが読めませんでした", without its file or code.)
TEST_F(TrialScreen, AReadThatFailsOnTheWayPrintsNothingAndNamesItsFile) {
  fixture::make_company();
  std::vector<DMT::Rec> postings;
  int slip = 0;
  for (const DKM::Rec& a : fixture::accounts()) {
    const std::int64_t code = a.get_int(DKM::KM_KMCD);
    if (slip == 20 || code < 700000 || code % 1000 != 0 || a.get_int(DKM::KM_HJKB) == 1) continue;
    ++slip;
    postings.push_back(side(0, slip, code, 1000 * slip, 100 * slip, 2, 4320, 20240110));
  }
  ASSERT_EQ(slip, 20);
  fixture::put_postings(postings);
  const fixture::KeptData company;
  fixture::ToldBoxes told(h);
  std::vector<std::string> printed, whole;
  const std::string paper = "Ａ４普通紙をプリンターにセットしてください";
  for (const auto& [id, label] : {std::pair{"DMT ", "元帳データ"}, {"DKM ", "科目マスタ"}, {"SZR ", "税率マスタ"}}) {
    std::string part = fixture::path_of(id);
    part = part.substr(part.find_last_of('\\') + 1);
    part = part.substr(0, part.find(' '));
    int failures = 0;
    fixture::each_failing_call(
        [&](int nth) {
          company.put_back();
          told.texts.clear();
          printed.clear();
          open();
          h.click("GI-SITEI1-1");
          h.click("GI-SITEI1-2");
          const std::size_t jobs = h.print_jobs().size();
          if (nth == 0) hrb::testing::FailCalls::count(hrb::testing::kRead, part);
          else hrb::testing::FailCalls::fail(hrb::testing::kRead, part, nth, EIO);
          h.key("F2");
          if (h.print_jobs().size() > jobs)
            for (const print::PrintRecord& r : h.print_jobs().back().records) printed.push_back(r.bytes);
        },
        [&](int nth) {
          if (nth == 0) {
            whole = printed;
            EXPECT_EQ(whole.size(), 2u);
          }
          if (printed.empty()) {
            ++failures;
            EXPECT_THAT(told.texts, ::testing::ElementsAre(::testing::AllOf(::testing::HasSubstr(label),
                                                                            ::testing::HasSubstr("ｺｰﾄﾞ=95"))));
          } else {
            EXPECT_EQ(printed, whole);
            EXPECT_EQ(told.texts, std::vector<std::string>{paper});
          }
          fixture::close_if_open(h, "HRB550");
        },
        part);
    EXPECT_GT(failures, 0) << id;
  }
  // The same when the read that fails comes mid-way, after accounts of the first page were read
  // whole (the disk's reads above fail at the files' first pages, which the walk reads at once).
  struct MidWay {
    const char* id;
    files::Op op;
    int nth;
    const char* label;
  };
  for (const MidWay& m : {MidWay{"DMT ", files::Op::ReadNext, 30, "元帳データ"}, MidWay{"DKM ", files::Op::ReadNext, 60, "科目マスタ"},
                          MidWay{"SZR ", files::Op::Read, 1, "税率マスタ"}}) {
    SCOPED_TRACE(m.id);
    told.texts.clear();
    open();
    h.click("GI-SITEI1-1");
    h.click("GI-SITEI1-2");
    const std::size_t jobs = h.print_jobs().size();
    files::inject_fault(fixture::path_of(m.id), m.op, m.nth, files::status::kIoError);
    h.key("F2");
    files::clear_faults();
    EXPECT_EQ(h.print_jobs().size(), jobs);
    EXPECT_THAT(told.texts, ::testing::ElementsAre(::testing::AllOf(::testing::HasSubstr(m.label),
                                                                    ::testing::HasSubstr("ｺｰﾄﾞ=95"))));
    fixture::close_if_open(h, "HRB550");
  }
}

// Postings without a rate digit take it from the account's rate-change dates (8 % from
// 2014-04-01, 10 % from 2019-10-01 in the models), an era-year company's dates made western
// first; in a tax-inclusive company a tax computed on both sides mirrors.
TEST_F(TrialScreen, UndatedRatesOfAnEraYearCompanyAndMirroredTaxes) {
  fixture::make_company({.rounding = 2, .bookkeeping = 2, .calendar = 1});
  auto sales = *fixture::account(501, 0);
  ASSERT_EQ(sales.get_int(DKM::KM_YMD2), 20140401);
  ASSERT_EQ(sales.get_int(DKM::KM_YMD3), 20191001);
  fixture::put_postings({side(1, 1, 501000, 1000, 0, 1, 120, 60115), side(0, 2, 501000, 300, 0, 1, 120, 60116),
                         side(1, 3, 501000, 1050, 0, 1, 120, 60117)});
  open();
  h.click("GI-SITEI1-1");
  h.click("GI-SITEI1-3");
  const std::vector<HRB550A::Rec> pages = print();
  ASSERT_EQ(pages.size(), 1u);
  // R6 is 2024: every posting at 10 %; 1,000 - 300 + 1,050 gross, tax 91 - 28 + 96 rounded up.
  EXPECT_EQ(line(pages[0], 1), "(501    ) 売上（収入）金 | ５％ 0 0 0 0 0 | 10％ 1750 1750 159 0 0");
  EXPECT_EQ(fixture::utf8(pages[0].get(HRB550A::BOOKKEEPING)), "税込");
  EXPECT_EQ(pages[0].get_int(HRB550A::FROM), 60101);
  // The heading names the calendar of its days: the company's era.
  EXPECT_EQ(fixture::utf8(pages[0].get(HRB550A::FROM_TEXT)), "令和 6年 1月 1日");
  EXPECT_EQ(fixture::utf8(pages[0].get(HRB550A::TO_TEXT)), "令和 6年12月31日");
}

}  // namespace
}  // namespace hrb::hrb550
