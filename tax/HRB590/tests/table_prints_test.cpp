// The standard return's appended tables from a work area: every record against its layout, the
// places the forms print a line twice or in another order, the newer rates added for 1-1's
// local-tax base, 1-3 and 2-3 from a copy computed without the old rates (the work area left
// alone), the two editions of 2-1 and 2-2, the ratio's digits, the older tables' local tax, dates
// and bounds, and the overflow mark of an amount wider than its slot.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "runtime/print/check.h"
#include "runtime/print/service.h"
#include "runtime/text/text.h"
#include "tax/standard/computation.h"
#include "tax/HRB590/table_prints.h"

namespace hrb::hrb590 {

using namespace tax::standard;
namespace {

using W = HRB590_WORK_COMMON_AREA;

// A zoned amount as the records hold it: the sign in the zone of the last digit (4 positive, 5
// negative).
std::string zoned(std::int64_t v, int digits = 10) {
  std::string s = std::to_string(v < 0 ? -v : v);
  s = std::string(static_cast<std::size_t>(digits) - s.size(), '0') + s;
  s.back() = static_cast<char>((v < 0 ? 0x50 : 0x40) | (s.back() - '0'));
  return s;
}
std::string at(std::string_view rec, std::size_t off, std::size_t len) { return std::string(rec.substr(off, len)); }

W::Rec period() {
  W::Rec w;
  w.initialize();
  w.set(W::RSTX_KIKAN_FROM, std::int64_t{30101});
  w.set(W::RSTX_KIKAN_TO, std::int64_t{31231});
  w.set(W::CTL_GENGO_FROM, sj("令和"));
  w.set(W::CTL_GENGO_TO, sj("令和"));
  w.set(W::CTL_JNAME, sj("山田工務店"));
  w.set(W::RSTX_FUHYO_SU, std::int64_t{1});
  return w;
}

TEST(Hrb590TablePrints, EveryRecordIsItsLayoutsRecordAndEveryFieldPrints) {
  print::layouts().set_dirs({std::filesystem::path(HRB_SOURCE_DIR) / "layouts"});
  auto check = [](std::string_view form, std::size_t size, std::span<const files::FieldInfo> f) {
    EXPECT_EQ(print::check_record(print::layouts().get(std::string(form)), "SCREEN", size, f, true),
              std::vector<std::string>{})
        << form;
  };
  check("HRB59011", HRB59011::kSize, HRB59011::kFields);
  check("HR59011O", HRB59011::kSize, HRB59011::kFields);
  check("HRB59012", HRB59012::kSize, HRB59012::kFields);
  check("HRB59013", HRB59013::kSize, HRB59013::kFields);
  check("HRB59021", HRB59021::kSize, HRB59021::kFields);
  check("HR59021O", HR59021O::kSize, HR59021O::kFields);
  check("HRB59022", HRB59022::kSize, HRB59022::kFields);
  check("HR59022O", HR59022O::kSize, HR59022O::kFields);
  check("HRB59023", HRB59023::kSize, HRB59023::kFields);
  check("HRB590F1", HRB590F1::kSize, HRB590F1::kFields);
  check("HRB590F2", HRB590F2::kSize, HRB590F2::kFields);
  check("HRB590F6", HRB590F6::kSize, HRB590F6::kFields);
  check("HRB590F3", HRB590F3::kSize, HRB590F3::kFields);
}

TEST(Hrb590TablePrints, TableOneOneOrdersCopiesAndAddsAsTheFormHasIt) {
  W::Rec w = period();
  w.set(W::FH1_L01.at(W::X), std::int64_t{1'000});
  w.set(W::FH1_L04.at(W::D), std::int64_t{55});          // line 5, 6.24 %
  w.set(W::FH1_L04.at(W::X), std::int64_t{-77});         // line 5, old-rate subtotal
  w.set(W::FH1_L05.at(W::F), std::int64_t{66});          // line 6, total
  w.set(W::FH1_L08.at(W::D9), std::int64_t{-300});       // line 9, 6.24 %
  w.set(W::FH1_L08.at(W::E9), std::int64_t{500});
  w.set(W::FH1_L15.at(W::F5), std::int64_t{100});        // line 13 total
  w.set(W::FH1_L14.at(W::F5), std::int64_t{400});        // line 12 total
  w.set(W::FH1_L02.at(W::D), std::int64_t{1'234'567'890});   // 10 digits in a 9-digit slot
  const std::string r(table_1_1(w).view());
  ASSERT_EQ(r.size(), 627u);
  EXPECT_EQ(at(r, 0, 4), sj("令和"));
  EXPECT_EQ(at(r, 4, 6), "030101");
  EXPECT_EQ(at(r, 14, 6), "031231");
  EXPECT_EQ(at(r, 60, 9), zoned(1'000, 9));
  EXPECT_EQ(at(r, 208, 9), zoned(55, 9));     // line 5: 6.24 % first ...
  EXPECT_EQ(at(r, 236, 9), zoned(-77, 9));    // ... its subtotal last
  EXPECT_EQ(at(r, 272, 10), zoned(66));       // line 6 ...
  EXPECT_EQ(at(r, 309, 10), zoned(66));       // ... and again
  EXPECT_EQ(at(r, 486, 9), zoned(200, 9));    // line 9's newer rates added
  EXPECT_EQ(at(r, 617, 10), zoned(-300));     // line 13 less line 12
  EXPECT_EQ(at(r, 134 + 9, 9), std::string(9, '*'));   // never a cut figure
  EXPECT_EQ(form_1_1(w), "HRB59011");
  w.set(W::RSTX_FUHYO_SU, std::int64_t{0});
  EXPECT_EQ(form_1_1(w), "HR59011O");
}

TEST(Hrb590TablePrints, TableOneTwoPrintsLinesSixNineAndTenTwice) {
  W::Rec w = period();
  w.set(W::FH1_L05.at(W::C), std::int64_t{6});
  w.set(W::FH1_L08.at(W::B9), std::int64_t{9});
  w.set(W::FH1_L09.at(W::X9), std::int64_t{10});
  w.set(W::FH1_L15.at(W::X5), std::int64_t{13});
  const std::string r(table_1_2(w).view());
  ASSERT_EQ(r.size(), 508u);
  auto row = [&](int i, int col) { return at(r, 60 + 28 * static_cast<std::size_t>(i) + 9 * col, col == 2 ? 10 : 9); };
  EXPECT_EQ(row(5, 1), zoned(6, 9));
  EXPECT_EQ(row(6, 1), zoned(6, 9));
  EXPECT_EQ(row(9, 0), zoned(9, 9));
  EXPECT_EQ(row(11, 0), zoned(9, 9));
  EXPECT_EQ(row(10, 2), zoned(10));
  EXPECT_EQ(row(12, 2), zoned(10));
  EXPECT_EQ(row(15, 2), zoned(13));
}

// A period of the current forms with 10 % and 8 % sales; its return computed in the work area.
W::Rec computed_period() {
  W::Rec w = period();
  for (int g = 1; g <= 4; ++g) {
    w.set(W::CTL_RITU.at(g), Decimal::from_scaled(std::array{400, 630, 624, 780}[static_cast<std::size_t>(g - 1)], 2));
    w.set(W::CTL_KAKE.at(g), Decimal::from_scaled(10000, 2));
  }
  w.set(W::CTL_KIKAN_KB, std::int64_t{1});
  w.set(W::CTL_SNK_KB, std::int64_t{1});
  w.set(W::CTL_DATE_MODE, std::int64_t{2});
  w.set(W::CTL_KIKAN_FROM, std::int64_t{20210101});
  w.set(W::CTL_KIKAN_TO, std::int64_t{20211231});
  w.set(W::CTL_NEWFORM_SW, std::int64_t{1});
  w.set(W::RSTX_URIKZ6P.at(1), std::int64_t{12'345'600});
  w.set(W::RSTX_URIKZ4P.at(1), std::int64_t{2'000'000});
  w.set(W::RSTX_SHIKZ.at(4), std::int64_t{1'000'000});
  EXPECT_EQ(compute_return(w), nullptr);
  return w;
}

TEST(Hrb590TablePrints, TheNewerRatesTablesComeFromACopyWithoutTheOldRates) {
  const W::Rec w = computed_period();
  const W::Rec before = w;
  W::Rec copy;
  const char* line = "unset";
  ASSERT_TRUE(newer_rates_copy(w, copy, &line));
  EXPECT_EQ(line, nullptr);
  EXPECT_EQ(std::string(w.view()), std::string(before.view()));   // the work area left alone
  EXPECT_EQ(copy.get_int(W::RSTX_URIKZ4P.at(1)), 2'000'000);      // the inputs as they were
  EXPECT_EQ(copy.get_int(W::FH1_L01.at(W::X)), 0);                 // the results without them
  const std::string r(table_1_3(copy).view());
  ASSERT_EQ(r.size(), 372u);
  EXPECT_EQ(at(r, 78 + 0, 10), zoned(12'345'000));                 // line 1, total
  // The net tax and the local tax payable are the copy's return lines 18 and 20.
  const std::int64_t net = copy.get_int(W::SNK_L.at(18)), local = copy.get_int(W::SNK_L.at(20));
  EXPECT_EQ(net % 100, 0);
  EXPECT_GT(net, 0);
  EXPECT_EQ(local, local / 100 * 100);
  EXPECT_EQ(at(r, 322, 10), zoned(net));
  EXPECT_EQ(at(r, 342, 10), zoned(net));
  EXPECT_EQ(at(r, 362, 10), zoned(local));
  const std::string t(table_2_3(copy).view());
  ASSERT_EQ(t.size(), 673u);
  EXPECT_EQ(at(t, 60 + 20, 10), zoned(12'345'600));                // line 1, total: the 10 % sales alone
  EXPECT_EQ(at(t, 213, 40), std::string(40, ' '));
}

TEST(Hrb590TablePrints, TableTwoOneAndTwoInBothEditions) {
  W::Rec w = period();
  for (int n = 0; n < 18; ++n) {   // lines 9-22, 23-25 and the rental line: a figure each
    static constexpr files::Packed kRows[] = {W::FH2_L09, W::FH2_L10, W::FH2_L11, W::FH2_L12, W::FH2_L13, W::FH2_L14,
                                              W::FH2_L15, W::FH2_L16, W::FH2_L17, W::FH2_L18, W::FH2_L19, W::FH2_L20,
                                              W::FH2_L21, W::FH2_L22, W::FH2_L23, W::FH2_L24, W::FH2_L25, W::FH2_L26};
    for (int c = 1; c <= 6; ++c) w.set(kRows[n].at(c), std::int64_t{100 * (n + 1) + c});
  }
  w.set(W::FH2_L14.at(W::X), std::int64_t{-1'234});
  w.set(W::FH2_L04.at(2), std::int64_t{4'444});
  const std::string cur(table_2_1(w).view()), old(table_2_1_without_rental(w).view());
  ASSERT_EQ(cur.size(), 863u);
  ASSERT_EQ(old.size(), 823u);
  EXPECT_EQ(cur.substr(0, 703), old.substr(0, 703));
  EXPECT_EQ(cur.substr(743), old.substr(703));
  EXPECT_EQ(at(cur, 703, 10), zoned(1503));          // the rental line's subtotal
  EXPECT_EQ(at(cur, 243, 60), std::string(60, ' '));
  EXPECT_EQ(at(cur, 343, 10), "000000123" + std::string(1, static_cast<char>(0x54)));   // line 14, -1,234
  EXPECT_EQ(at(cur, 120, 10), zoned(4'444));
  const std::string c2(table_2_2(w).view()), o2(table_2_2_without_rental(w).view());
  ASSERT_EQ(c2.size(), 783u);
  ASSERT_EQ(o2.size(), 743u);
  EXPECT_EQ(c2.substr(0, 623), o2.substr(0, 623));
  EXPECT_EQ(c2.substr(663), o2.substr(623));
  EXPECT_EQ(at(c2, 100, 10), zoned(4'444));
  for (std::size_t off : {60u, 123u, 163u, 263u, 303u, 623u, 743u}) EXPECT_EQ(at(c2, off, 10), std::string(10, ' ')) << off;
  EXPECT_EQ(at(c2, 203, 40), std::string(40, ' '));
  EXPECT_EQ(at(c2, 243, 10), zoned(502));            // line 13: its 6.3 % ...
  EXPECT_EQ(at(c2, 253, 10), zoned(503));            // ... and its subtotal alone
  EXPECT_EQ(at(c2, 633, 10), zoned(1501));           // the rental line's 4 %
}

TEST(Hrb590TablePrints, TheRatioInItsDigits) {
  struct Case {
    std::int64_t ten_thousandths;
    const char* whole;   // 2-1 (3 digits)
    const char* two;     // the older 2-(2) (5 digits, 2 decimals)
  };
  for (const Case& c : std::vector<Case>{{959'990, "095", "09599"}, {1'000'000, "100", "10000"},
                                         {5'000, "000", "00050"}, {954'567, "095", "09545"}}) {
    W::Rec w = period();
    w.set(W::FH2_L08, Decimal::from_scaled(c.ten_thousandths, 4));
    std::string whole = c.whole, two = c.two;
    whole.back() = static_cast<char>(0x40 | (whole.back() - '0'));
    two.back() = static_cast<char>(0x40 | (two.back() - '0'));
    EXPECT_EQ(at(table_2_1(w).view(), 160, 3), whole) << c.ten_thousandths;
    EXPECT_EQ(at(table_2_3(w).view(), 150, 3), whole) << c.ten_thousandths;
    EXPECT_EQ(at(older_table_2_2(w).view(), 152, 5), two) << c.ten_thousandths;
    EXPECT_EQ(at(older_table_2(w).view(), 122, 5), two) << c.ten_thousandths;
  }
}

TEST(Hrb590TablePrints, TheOlderTablesHeadLocalTaxAndBounds) {
  W::Rec w = period();
  w.set(W::RSTX_KIKAN_FROM, std::int64_t{20101});   // 令和2年1月1日: 平成32
  w.set(W::RSTX_KIKAN_TO, std::int64_t{21231});
  w.set(W::FH1_L08.at(W::B9), std::int64_t{1'000});
  w.set(W::FH1_L08.at(W::C9), std::int64_t{6'300});
  w.set(W::FH1_L09.at(W::B9), std::int64_t{4'000});
  w.set(W::FH1_L09.at(W::C9), std::int64_t{63});
  const std::string r(older_table_1(w).view());
  ASSERT_EQ(r.size(), 446u);
  EXPECT_EQ(at(r, 0, 12), "320101321231");
  EXPECT_EQ(at(r, 12, 10), sj("山田工務店"));
  EXPECT_EQ(at(r, 380, 9), zoned(250, 9));
  EXPECT_EQ(at(r, 389, 9), zoned(1'700, 9));
  EXPECT_EQ(at(r, 398, 10), zoned(1'950));
  EXPECT_EQ(at(r, 408, 9), zoned(1'000, 9));
  EXPECT_EQ(at(r, 417, 9), zoned(17, 9));
  EXPECT_EQ(at(r, 426, 10), zoned(1'017));
  EXPECT_EQ(at(r, 436, 10), zoned(-933));
  w.set(W::FH1_L08.at(W::B9), std::int64_t{99'999'999'999});   // its local tax needs 11 digits
  const std::string big(older_table_1(w).view());
  EXPECT_EQ(at(big, 380, 9), std::string(9, '*'));
  EXPECT_EQ(at(big, 398, 10), std::string(10, '*'));

  w.set(W::FH3_B.at(4), std::int64_t{12'345'678});    // the bounds, in units of 10,000 yen
  w.set(W::FH3_B.at(6), std::int64_t{-50'000'000});
  w.set(W::FH3_A.at(1), std::int64_t{-5});
  const std::string t(older_table_3(w).view());
  ASSERT_EQ(t.size(), 227u);
  EXPECT_EQ(at(t, 93, 4), "1234");
  EXPECT_EQ(at(t, 150, 4), "1234");
  EXPECT_EQ(at(t, 62, 4), "5000");
  EXPECT_EQ(at(t, 119, 4), "5000");
  EXPECT_EQ(at(t, 52, 10), zoned(-5));
  EXPECT_EQ(at(t, 75, 9), zoned(-5, 9));
  EXPECT_EQ(at(t, 123, 27), std::string(27, ' '));
  EXPECT_EQ(at(t, 154, 22), std::string(22, ' '));
  w.set(W::FH2_L26.at(W::X), std::int64_t{25});   // line 25, the tax on collected bad debts
  const std::string two(older_table_2(w).view());
  EXPECT_EQ(at(two, 147, 10), std::string(10, ' '));
  EXPECT_EQ(at(two, 287, 10), zoned(25));
}

}  // namespace
}  // namespace hrb::hrb590
