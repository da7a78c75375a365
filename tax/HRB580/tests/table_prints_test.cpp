// The appended tables 4-1, 4-2 and 4-3 from a work area: their layouts, the head, every slot
// filled (4-2's first column blank), the local tax by its shares, 4-3's cuts to hundreds and the
// overflow mark of an amount wider than its slot.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "runtime/print/check.h"
#include "runtime/print/layout.h"
#include "runtime/print/service.h"
#include "runtime/text/text.h"
#include "tax/simplified/computation.h"
#include "tax/HRB580/table_prints.h"
#include "tax/common/return_print.h"

namespace hrb::hrb580 {

using namespace tax::simplified;
namespace {

using W = WorkArea;

// Slots count from 1. The ten bytes are taken as they stand, so a caller can compare them with
// digits, blanks or the asterisks of an overflow.
std::string slot_bytes(std::string_view rec, const files::Zoned& f, int k) { return std::string(rec.substr(f.at(k).off, 10)); }
// The expected print of an amount: its absolute value padded to ten digits, the sign carried by
// the last byte. -899 becomes nine bytes "000000089" and then 0x59. The value may have ten digits
// at most, since the pad length is an unsigned difference.
std::string zoned10(std::int64_t v) {
  std::string s = std::to_string(v < 0 ? -v : v);
  s = std::string(10 - s.size(), '0') + s;
  // The high half of the last byte is 5 for a negative value and 4 otherwise, so zero ends in
  // 0x40. A result cut to zero from below has to print that plain zero too.
  s.back() = static_cast<char>((v < 0 ? 0x50 : 0x40) | (s.back() - '0'));
  return s;
}

// The base work area of these tests: the whole of 令和6, no amounts. Dates are numbers of era year,
// month and day, so 60101 is 1 January of year 6 and prints as "060101".
W::Rec period() {
  W::Rec w;
  w.initialize();
  w.set(W::RSTX_ST_KIKAN, std::int64_t{60101});
  w.set(W::RSTX_EN_KIKAN, std::int64_t{61231});
  w.set(W::RSTX_ST_NENGOU, sj("令和"));
  w.set(W::RSTX_EN_NENGOU, sj("令和"));
  w.set(W::RSTX_JM_NAME, sj("山田商店"));
  // With 1 here form_4_1 picks HRB58041. The tests set it to 0 to get the forms whose names end in
  // O.
  w.set(W::RSTX_YOUSIKI_KB, std::int64_t{1});
  return w;
}
// Column c (Five order) of a five-column line.
void five(W::Rec& w, const files::Packed& f, int c, std::int64_t v) { w.set(f.at(c + 1), v); }

TEST(TablePrints, EveryRecordIsItsLayoutsRecordAndEveryFieldPrints) {
  // The layout store is shared, so its directories are set before the first get.
  print::layouts().set_dirs({std::filesystem::path(HRB_SOURCE_DIR) / "layouts"});
  // The check returns its complaints as a list, and an empty one means that the layout and the
  // record agree.
  auto check = [](std::string_view form, std::size_t size, std::span<const files::FieldInfo> f) {
    EXPECT_EQ(print::check_record(print::layouts().get(std::string(form)), "SCREEN", size, f, true),
              std::vector<std::string>{})
        << form;
  };
  check("HRB58041", HRB58041::kSize, HRB58041::kFields);
  // The same record under a second layout: a change to HRB58041's fields has to suit both forms.
  // HR58051O shares HRB58051 in the same way.
  check("HR58041O", HRB58041::kSize, HRB58041::kFields);
  check("HRB58042", HRB58042::kSize, HRB58042::kFields);
  check("HRB58043", HRB58043::kSize, HRB58043::kFields);
  check("HRB58051", HRB58051::kSize, HRB58051::kFields);
  check("HR58051O", HRB58051::kSize, HRB58051::kFields);
  check("HRB58053", HRB58053::kSize, HRB58053::kFields);
  check("HRB58052", HRB58052::kSize, HRB58052::kFields);
  check("HRB58054", HRB58054::kSize, HRB58054::kFields);
  check("HRB58055", HRB58055::kSize, HRB58055::kFields);
  check("HRB58056", HRB58056::kSize, HRB58056::kFields);
  check("HRB580F4", HRB580F4::kSize, HRB580F4::kFields);
  check("HRB580F5", HRB580F5::kSize, HRB580F5::kFields);
  check("HRB580FA", HRB580FA::kSize, HRB580FA::kFields);
  check("HRB580F6", HRB580F6::kSize, HRB580F6::kFields);
  check("HRB580F3", HRB580F3::kSize, HRB580F3::kFields);
}

// Runs the table twice, first without amounts, where the slots hold zeros and not blanks, then
// with refunds, negative net tax and an overflow.
TEST(TablePrints, FourOneHeadSlotsAndLocalTax) {
  W::Rec w = period();
  EXPECT_EQ(form_4_1(w), "HRB58041");
  HRB58041::Rec r = table_4_1(w);
  std::string_view v = r.view();
  EXPECT_EQ(v.substr(0, 4), sj("令和"));
  EXPECT_EQ(v.substr(4, 6), "060101");
  EXPECT_EQ(v.substr(14, 6), "061231");
  for (int k = 1; k <= 40; ++k) EXPECT_EQ(slot_bytes(v, HRB58041::LINES, k), zoned10(0)) << k;
  for (int k = 1; k <= 15; ++k) EXPECT_EQ(slot_bytes(v, HRB58041::LOCAL, k), zoned10(0)) << k;
  // Refunds: 500 old-rate (100 of it 6.3 %), 1,000 at the newer rates.
  five(w, W::WK_KANPU_ZEI, FKYU, 500);
  // Included in the 500 above, which leaves 400 as the 4 % part.
  five(w, W::WK_KANPU_ZEI, F63, 100);
  five(w, W::WK_KANPU_ZEI, F624, 600);
  five(w, W::WK_KANPU_ZEI, F78, 400);
  // The total is set by hand and has to agree with its parts: 500 + 600 + 400.
  five(w, W::WK_KANPU_ZEI, FGK, 1'500);
  five(w, W::WK_SASI_ZEI, FKYU, -399);   // a negative 4 % base: -99, not -100
  five(w, W::WK_SASI_ZEI, FGK, -399);
  w.set(W::WK_KZHJ.at(RGK + 1), std::int64_t{12'345'678'901});   // eleven digits
  // Changes the form's name only; the same function still builds the record.
  w.set(W::RSTX_YOUSIKI_KB, std::int64_t{0});
  EXPECT_EQ(form_4_1(w), "HR58041O");
  r = table_4_1(w);
  v = r.view();
  EXPECT_EQ(slot_bytes(v, HRB58041::LINES, 4), "**********");
  // The old-rate refund prints whole, with its 6.3 % part in it.
  EXPECT_EQ(slot_bytes(v, HRB58041::LINES, 33), zoned10(500));
  EXPECT_EQ(slot_bytes(v, HRB58041::LOCAL, 2), zoned10(1'000));
  EXPECT_EQ(slot_bytes(v, HRB58041::LOCAL, 7), zoned10(-899));    // line 14, old: -399 - 500
  EXPECT_EQ(slot_bytes(v, HRB58041::LOCAL, 8), zoned10(-1'000));  // newer: (-399 - 1,500) - (-899)
  // Each part is cut to whole yen: 100, and 26 from 26.98.
  EXPECT_EQ(slot_bytes(v, HRB58041::LOCAL, 10), zoned10(126));    // 400 x 25/100 + 100 x 17/63
  // Both newer rates are taken together: 282.05, cut to 282.
  EXPECT_EQ(slot_bytes(v, HRB58041::LOCAL, 11), zoned10(282));    // 1,000 x 22/78
  EXPECT_EQ(slot_bytes(v, HRB58041::LOCAL, 12), zoned10(408));
  // -399 x 25/100 is -99.75, and the cut goes toward zero.
  EXPECT_EQ(slot_bytes(v, HRB58041::LOCAL, 13), zoned10(-99));
  // The local tax on the net amount less that on the refund, -507 in all.
  EXPECT_EQ(slot_bytes(v, HRB58041::LOCAL_TOTAL, 1), zoned10(-99 - 408));
}

// The work area holds the old-rate subtotal and its 6.3 % part. The table gets the 4 % column by
// subtracting, so that column can turn negative.
TEST(TablePrints, FourTwoDerivesTheFourPercentColumn) {
  W::Rec w = period();
  HRB58042::Rec r = table_4_2(w);
  // The first column stays blank even where its neighbours print zeros. Slots run four to a line,
  // so line n begins at slot 4 x (n - 1) + 1.
  for (int n = 1; n <= 10; ++n) EXPECT_EQ(slot_bytes(r.view(), HRB58042::LINES, 4 * (n - 1) + 1), std::string(10, ' '));
  EXPECT_EQ(slot_bytes(r.view(), HRB58042::LINES, 2), zoned10(0));
  five(w, W::WK_KOJO_SIIRE, FKYU, 1'000);
  five(w, W::WK_KOJO_SIIRE, F63, 1'200);      // more than the subtotal: a negative 4 % value
  // The 4 % figure for returned sales has a field of its own and is not derived, unlike the lines
  // around it.
  w.set(W::WK_HENKAN_ZEI.at(R4 + 1), std::int64_t{50});
  five(w, W::WK_SASI_ZEI, FKYU, 499);
  five(w, W::WK_SASI_ZEI, F63, 100);          // the 4 % base 399
  r = table_4_2(w);
  const std::string_view v = r.view();
  EXPECT_EQ(slot_bytes(v, HRB58042::LINES, 4 * 4 + 2), zoned10(-200));        // line 5
  EXPECT_EQ(slot_bytes(v, HRB58042::LINES, 4 * 7 + 2), zoned10(-150));        // line 8: -200 + 50
  EXPECT_EQ(slot_bytes(v, HRB58042::LINES, 4 * 9 + 2), zoned10(399));         // line 10
  // 99.75 cut to 99.
  EXPECT_EQ(slot_bytes(v, HRB58042::LOCAL, 13), zoned10(99));                 // line 15: 399 x 25/100
  EXPECT_EQ(slot_bytes(v, HRB58042::LOCAL, 14), zoned10(26));                 // 100 x 17/63
  // The sum of the two parts after their cuts, 99 + 26. Adding first would give 99.75 + 26.98 =
  // 126.73 and print 126.
  EXPECT_EQ(slot_bytes(v, HRB58042::LOCAL, 15), zoned10(125));
}

// The net tax is cut to hundreds, and so is the local tax payable, while the local tax on the
// refund is cut to whole yen only.
TEST(TablePrints, FourThreeCutsTheNetTaxAndLocalPayable) {
  struct Case {
    std::int64_t net, refund;
    std::int64_t line10, line13, line14;
  };
  // In the first case 10,000 x 22/78 is 2,820.5, printed 2,820, and 123,400 x 22/78 is 34,805,
  // printed 34,800. 99 falls to 0. -150 becomes -100, as the cut goes toward zero.
  for (const Case& c : std::vector<Case>{{123'456, 10'000, 123'400, 2'820, 34'800}, {99, 0, 0, 0, 0}, {-150, 0, -100, 0, 0}}) {
    W::Rec w = period();
    five(w, W::WK_SASI_ZEI, FGK, c.net);
    five(w, W::WK_KANPU_ZEI, FGK, c.refund);
    const HRB58043::Rec r = table_4_3(w);
    EXPECT_EQ(slot_bytes(r.view(), HRB58043::TOTALS, 1), zoned10(c.refund));
    EXPECT_EQ(slot_bytes(r.view(), HRB58043::TOTALS, 2), zoned10(c.line10)) << c.net;
    EXPECT_EQ(slot_bytes(r.view(), HRB58043::TOTALS, 4), zoned10(c.line10)) << c.net;
    EXPECT_EQ(slot_bytes(r.view(), HRB58043::TOTALS, 5), zoned10(c.line13)) << c.net;
    // For the net of -150 the result is under a hundred and prints as zero with the plain sign
    // byte, not as a negative zero.
    EXPECT_EQ(slot_bytes(r.view(), HRB58043::TOTALS, 6), zoned10(c.line14)) << c.net;
  }
}

// Line n of appended table 5, column c (Deemed order).
void f5(W::Rec& w, int n, int c, std::int64_t v) {
  w.set(files::Packed("F5", static_cast<std::uint32_t>(1708 + 36 * (n - 1) + 6 * c), 11), v);
}

// The deemed ratios print 90 % to 40 % on every page of table 5, and the company's class's mark
// prints right before its own ratio, however the record orders its mark fields (5-2's first page
// and 5-3's second hold them in orders of their own).
TEST(TablePrints, EachClasssMarkPrintsBeforeItsOwnRatio) {
  print::layouts().set_dirs({std::filesystem::path(HRB_SOURCE_DIR) / "layouts"});
  struct Page {
    const char* form;
    int line;   // the line whose marks they are
    // Returns a string of its own because the record is a temporary in the lambda; a view of it
    // would be left dangling.
    std::string (*build)(const W::Rec&);
  };
  const Page pages[] = {
      {"HRB58051", 5, [](const W::Rec& w) { return std::string(table_5_1_page1(w).view()); }},
      {"HRB58053", 21, [](const W::Rec& w) { return std::string(table_5_1_page2(w).view()); }},
      {"HRB58052", 5, [](const W::Rec& w) { return std::string(table_5_2_page1(w).view()); }},
      {"HRB58054", 21, [](const W::Rec& w) { return std::string(table_5_2_page2(w).view()); }},
      {"HRB58055", 5, [](const W::Rec& w) { return std::string(table_5_3_page1(w).view()); }},
      {"HRB58056", 21, [](const W::Rec& w) { return std::string(table_5_3_page2(w).view()); }},
  };
  // Indexed by class less one: class 1 is 90 %, class 6 is 40 %.
  const char* ratios[] = {"90%", "80%", "70%", "60%", "50%", "40%"};
  for (const Page& p : pages) {
    SCOPED_TRACE(p.form);
    const print::FormLayout& l = print::layouts().get(p.form);
    for (int k = 1; k <= 6; ++k) {
      W::Rec w = period();
      w.set(W::RSTX_SYGS2, std::int64_t{k});
      // Fills the columns from DKYU to DGK, so that the line is positive on each page, whichever
      // rates that page reads.
      for (int c = DKYU; c <= DGK; ++c) f5(w, p.line, c, 1'000);
      const std::string rec = p.build(w);
      // The byte offset of the mark is all the record tells. The loop below turns it into a place
      // on the paper.
      const std::size_t at = rec.find(sj("○"));
      ASSERT_NE(at, std::string::npos) << k;
      // Where the layout prints the record's bytes at `at`.
      std::optional<print::Box> mark;
      // Looks for the layout field, or the element of a repeated one, that starts at the mark's
      // offset. An element's place is the first one's moved right by dx for each step; a field
      // without repeats has stride 0 and a single element.
      for (const print::Field& f : l.fields) {
        const int n = f.elements();
        const std::uint32_t stride = f.repeat.empty() ? 0 : f.repeat[0].stride;
        for (int e = 0; e < n; ++e)
          if (f.offset + stride * static_cast<std::uint32_t>(e) == at)
            mark = print::Box{f.box.x + (f.repeat.empty() ? 0 : f.repeat[0].dx * e), f.box.y, f.box.w, f.box.h};
      }
      // Fails when the mark lies at an offset where no field of the layout begins, as it then
      // would not print.
      ASSERT_TRUE(mark) << k;
      // The ratio printed next to the right of the mark on its line is the class's.
      const print::Shape* next = nullptr;
      // Of the texts on the mark's line, within 1.5 units of height, the nearest one to its right
      // is kept.
      for (const print::Shape& s : l.shapes)
        if (s.type == print::Shape::Type::Text && std::abs(s.box.y - mark->y) < 1.5 && s.box.x > mark->x &&
            (!next || s.box.x < next->box.x))
          next = &s;
      ASSERT_TRUE(next) << k;
      EXPECT_EQ(next->text, ratios[k - 1]) << "class " << k;
    }
    // The ratios in the form's order.
    std::vector<std::pair<double, std::string>> shown;
    // The sort key puts height first and the distance from the left second, as long as the latter
    // stays under 1,000.
    for (const print::Shape& s : l.shapes)
      if (s.type == print::Shape::Type::Text && std::find(std::begin(ratios), std::end(ratios), s.text) != std::end(ratios))
        shown.emplace_back(s.box.y * 1000 + s.box.x, s.text);
    std::sort(shown.begin(), shown.end());
    // Six in all, together with the order below, means that each ratio stands on the page once.
    ASSERT_EQ(shown.size(), 6u);
    for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(shown[i].second, ratios[i]);
  }
}

// How much of page 1 prints depends on how many classes have sales. The steps go from one class,
// to two in a single rate column, to two with totals.
TEST(TablePrints, FiveOneColumnsSharesAndTheMark) {
  W::Rec w = period();
  w.set(W::RSTX_SYGS2, std::int64_t{2});
  f5(w, 5, DKYU, 100);
  f5(w, 5, D78, 200);
  // Deliberately unequal to 100 + 200, so that slot 20 shows whether the stored total or the sum
  // was printed.
  f5(w, 5, DGK, 999);   // the page adds the three columns itself
  // One class with sales: nothing from line 6 on, no share; the mark by the master's class.
  f5(w, 6, DGK, 1'000);
  f5(w, 7, DGK, 1'000);
  f5(w, 7, D78, 1'000);
  HRB58051::Rec r = table_5_1_page1(w);
  std::string_view v = r.view();
  EXPECT_EQ(slot_bytes(v, HRB58051::LINES1_5, 20), zoned10(300));
  EXPECT_EQ(v.substr(HRB58051::MARK.at(2).off, 2), sj("○"));
  EXPECT_EQ(v.substr(HRB58051::MARK.at(1).off, 2), "  ");
  EXPECT_EQ(v.substr(272, 856 - 272), std::string(856 - 272, ' '));
  // Two classes at 7.8 %, one of them with a total: columns E and F, no shares.
  f5(w, 8, D78, -50);
  r = table_5_1_page1(w);
  v = r.view();
  // A negative amount counts as sales of its class, which makes two classes at 7.8 % and opens
  // that column.
  EXPECT_EQ(slot_bytes(v, HRB58051::CLASS_SALES[2], 2), zoned10(-50));
  // Once a column is open, a class without sales prints zero in it.
  EXPECT_EQ(slot_bytes(v, HRB58051::CLASS_SALES[3], 3), zoned10(0));
  EXPECT_EQ(slot_bytes(v, HRB58051::CLASS_SALES[0], 1), std::string(10, ' '));
  EXPECT_EQ(slot_bytes(v, HRB58051::CLASS_SALES[1], 1), std::string(10, ' '));
  EXPECT_EQ(v.substr(HRB58051::SHARE.at(1).off, 4), "    ");
  // Two classes with totals: every column and the shares.
  f5(w, 8, DGK, 2'000);
  // The shares' divisor: 1,000 and 2,000 of 3,000 are 33.3 and 66.6, cut and not rounded.
  f5(w, 6, DGK, 3'000);
  r = table_5_1_page1(w);
  v = r.view();
  EXPECT_EQ(slot_bytes(v, HRB58051::CLASS_SALES[0], 1), zoned10(0));
  EXPECT_EQ(v.substr(HRB58051::SHARE.at(1).off, 4), "33.3");
  EXPECT_EQ(v.substr(HRB58051::SHARE.at(2).off, 4), "66.6");
  // A class without sales gets a blank share, though its amounts print as zero.
  EXPECT_EQ(v.substr(HRB58051::SHARE.at(3).off, 4), "    ");
  EXPECT_EQ(slot_bytes(v, HRB58051::LINES13_19, 1), zoned10(0));
  // No mark when line 5 is not positive, or for a class the master does not know.
  f5(w, 5, D78, -300);
  EXPECT_EQ(std::string(table_5_1_page1(w).view().substr(260, 12)), std::string(12, ' '));
  w.set(W::RSTX_YOUSIKI_KB, std::int64_t{0});
  EXPECT_EQ(form_5_1(w), "HR58051O");

  HRB58053::Rec p2 = table_5_1_page2(w);
  EXPECT_EQ(slot_bytes(p2.view(), HRB58053::LINES22_37, 64), zoned10(0));
  EXPECT_EQ(std::string(p2.view().substr(80, 12)), std::string(12, ' '));
  f5(w, 21, DGK, 5);
  w.set(W::RSTX_SYGS2, std::int64_t{6});
  f5(w, 37, DGK, 12'345'678'901);
  p2 = table_5_1_page2(w);
  // Six marks of two bytes start at byte 80, so class 6 has the last one.
  EXPECT_EQ(std::string(p2.view().substr(90, 2)), sj("○"));
  EXPECT_EQ(slot_bytes(p2.view(), HRB58053::LINES22_37, 64), "**********");
}

TEST(TablePrints, FiveTwoOldRateColumnsAndItsMarkOrder) {
  W::Rec w = period();
  w.set(W::RSTX_SYGS2, std::int64_t{1});
  f5(w, 5, DKYU, 700);
  f5(w, 5, D63, 900);   // more 6.3 % than the subtotal: a negative 4 % part
  f5(w, 7, DKYU, 1'000);
  f5(w, 9, D63, 10);    // a second class only at 6.3 %: each count stays 1
  HRB58052::Rec r = table_5_2_page1(w);
  std::string_view v = r.view();
  EXPECT_EQ(slot_bytes(v, HRB58052::LINES1_5, 17), std::string(10, ' '));   // column A
  EXPECT_EQ(slot_bytes(v, HRB58052::LINES1_5, 18), zoned10(-200));
  // The subtotal is printed as stored, with the 4 % part derived from it: 700 - 900 = -200.
  EXPECT_EQ(slot_bytes(v, HRB58052::LINES1_5, 20), zoned10(700));
  EXPECT_EQ(v.substr(270, 2), sj("○"));   // class 1's mark is the last field
  // Class 1 has an old-rate subtotal and class 3 a 6.3 % amount, but no column has two classes, so
  // the rest of the page is blank.
  EXPECT_EQ(v.substr(272), std::string(832 - 272, ' '));
  f5(w, 8, DKYU, 5);    // two classes with old-rate sales: lines 6-19, zeros included
  r = table_5_2_page1(w);
  EXPECT_EQ(slot_bytes(r.view(), HRB58052::LINES6_19, 56), zoned10(0));
  EXPECT_EQ(slot_bytes(r.view(), HRB58052::LINES6_19, 4 + 4), zoned10(1'000));
  w.set(W::RSTX_SYGS2, std::int64_t{3});
  // Class 3 takes the first mark field of this page.
  EXPECT_EQ(std::string(table_5_2_page1(w).view().substr(260, 2)), sj("○"));

  HRB58054::Rec p2 = table_5_2_page2(w);
  EXPECT_EQ(std::string(p2.view().substr(80, 12)), std::string(12, ' '));   // line 21 not positive
  EXPECT_EQ(slot_bytes(p2.view(), HRB58054::LINES22_37, 64), zoned10(0));
  f5(w, 21, DKYU, 1);
  p2 = table_5_2_page2(w);
  // On page 2 class 3 is the third field, 80 + 2 x 2, so the two pages need separate mark orders.
  EXPECT_EQ(std::string(p2.view().substr(84, 2)), sj("○"));
}

// Three columns a line here: 6.24 %, 7.8 % and the total.
TEST(TablePrints, FiveThreeNewRatesOnlyAndItsMarkOrder) {
  W::Rec w = period();
  w.set(W::RSTX_SYGS2, std::int64_t{1});
  f5(w, 5, D624, -100);
  f5(w, 5, D78, 100);
  f5(w, 7, D624, 300);   // class 1: 6.24 % only
  f5(w, 7, DGK, 300);
  f5(w, 8, D78, 1'800);  // class 2: 7.8 % only; the total count is 2
  f5(w, 8, DGK, 1'800);
  // More than the two classes together, so that the shares land just under the next tenth: 4.998
  // prints 4.9 and 29.99 prints 29.9.
  f5(w, 6, DGK, 6'002);
  f5(w, 7, DKYU, 99);    // an old-rate amount is not a column of this table
  HRB58055::Rec r = table_5_3_page1(w);
  std::string_view v = r.view();
  // The last of 5 lines x 3 columns. Zero prints as an amount but is not positive enough for a
  // mark.
  EXPECT_EQ(slot_bytes(v, HRB58055::LINES1_5, 15), zoned10(0));   // line 5: -100 + 100
  EXPECT_EQ(v.substr(210, 12), std::string(12, ' '));             // no mark on a total of 0
  EXPECT_EQ(slot_bytes(v, HRB58055::CLASS_SALES[0], 1), zoned10(300));
  // Class 1 has nothing at 7.8 %, yet its slot is zero and not blank, because the two class totals
  // open all the columns.
  EXPECT_EQ(slot_bytes(v, HRB58055::CLASS_SALES[1], 1), zoned10(0));
  EXPECT_EQ(v.substr(HRB58055::SHARE.at(1).off, 4), " 4.9");      // 300 of 6,002
  EXPECT_EQ(v.substr(HRB58055::SHARE.at(2).off, 4), "29.9");
  EXPECT_EQ(slot_bytes(v, HRB58055::LINES13_19, 21), zoned10(0));
  f5(w, 21, DGK, 10);
  const HRB58056::Rec p2 = table_5_3_page2(w);
  EXPECT_EQ(std::string(p2.view().substr(70, 2)), sj("○"));   // class 1 takes the sixth field
  EXPECT_EQ(slot_bytes(p2.view(), HRB58056::LINES22_37, 48), zoned10(0));
}

// The older form has no era box to tell 平成 from 令和, so 令和 years are printed 30 higher: 10930
// becomes 310930.
TEST(TablePrints, OlderTableFourInTheOlderEraYears) {
  W::Rec w = period();
  w.set(W::RSTX_ST_KIKAN, std::int64_t{310401});
  w.set(W::RSTX_ST_NENGOU, sj("平成"));
  w.set(W::RSTX_EN_KIKAN, std::int64_t{10930});   // 令和元年9月30日: 平成31 on the older form
  five(w, W::WK_KOJO_SIIRE, FKYU, 1'000);
  five(w, W::WK_KOJO_SIIRE, F63, 600);
  w.set(W::WK_HENKAN_ZEI.at(R4 + 1), std::int64_t{10});
  five(w, W::WK_SASI_ZEI, FKYU, 499);
  five(w, W::WK_SASI_ZEI, F63, 100);
  // A total with a field of its own, kept equal to the old-rate net tax set above.
  w.set(W::WK_GK_SASI_ZEI_KYU, std::int64_t{499});
  const HRB580F4::Rec r = older_table_4(w);
  const std::string_view v = r.view();
  EXPECT_EQ(v.substr(0, 12), "310401310930");
  EXPECT_EQ(slot_bytes(v, HRB580F4::LINES1_9, 1), std::string(10, ' '));   // column A
  EXPECT_EQ(slot_bytes(v, HRB580F4::LINES1_9, 4 * 3 + 2), zoned10(400));   // line 4, B
  EXPECT_EQ(slot_bytes(v, HRB580F4::LINES1_9, 4 * 6 + 2), zoned10(410));   // line 7, B: 400 + 10
  EXPECT_EQ(slot_bytes(v, HRB580F4::LINES1_9, 4 * 8 + 2), zoned10(399));   // line 9, B
  EXPECT_EQ(slot_bytes(v, HRB580F4::LINE10, 1), zoned10(499));
  EXPECT_EQ(slot_bytes(v, HRB580F4::LINE13, 1), zoned10(499));
  EXPECT_EQ(slot_bytes(v, HRB580F4::LINES14_15, 4), zoned10(99));          // 399 x 25/100
  EXPECT_EQ(slot_bytes(v, HRB580F4::LINES14_15, 5), zoned10(26));          // 100 x 17/63
  // 99 + 26, the sum of the parts already cut.
  EXPECT_EQ(slot_bytes(v, HRB580F4::LINE16, 1), zoned10(125));
}

TEST(TablePrints, OlderFiveTwoLinesAndShares) {
  W::Rec w = period();
  f5(w, 1, DKYU, 1'000);
  f5(w, 1, D63, 1'200);
  f5(w, 7, DKYU, 7'534);
  f5(w, 8, DKYU, -500);
  // The divisor of the shares: 7,534 of 10,000 is 75.34, printed 75.3.
  f5(w, 6, DKYU, 10'000);
  HRB580F5::Rec r = older_table_5_2_page1(w);
  std::string_view v = r.view();
  EXPECT_EQ(v.substr(0, 12), "360101361231");   // 令和6 in 平成 years
  EXPECT_EQ(slot_bytes(v, HRB580F5::LINES1_5, 1), std::string(10, ' '));
  EXPECT_EQ(slot_bytes(v, HRB580F5::LINES1_5, 2), zoned10(-200));
  EXPECT_EQ(slot_bytes(v, HRB580F5::CLASS_SALES[3], 1), zoned10(7'534));
  EXPECT_EQ(slot_bytes(v, HRB580F5::CLASS_SALES[0], 1), std::string(10, ' '));
  EXPECT_EQ(v.substr(HRB580F5::SHARE.at(1).off, 4), "75.3");
  EXPECT_EQ(v.substr(HRB580F5::SHARE.at(2).off, 4), "-5.0");   // with its sign
  EXPECT_EQ(slot_bytes(HRB580FA::Rec(older_table_5_2_page2(w)).view(), HRB580FA::LINES20_37, 72), zoned10(0));
  // One class with a total, another with a 6.3 % part only: the lines, no shares.
  f5(w, 8, DKYU, 0);
  f5(w, 9, D63, 10);
  // Gives the 6.3 % column its second class, which opens the lines. The subtotal column still has
  // one class, so there are no shares.
  f5(w, 7, D63, 10);
  r = older_table_5_2_page1(w);
  v = r.view();
  EXPECT_EQ(slot_bytes(v, HRB580F5::LINE6, 4), zoned10(10'000));
  EXPECT_EQ(v.substr(HRB580F5::SHARE.at(1).off, 4), "    ");
}

TEST(TablePrints, OlderFiveOneColumnInTheFormsOrder) {
  W::Rec w = period();
  f5(w, 5, DKYU, 50);
  f5(w, 7, DKYU, 2);
  HRB580F6::Rec r = older_table_5(w);
  EXPECT_EQ(slot_bytes(r.view(), HRB580F6::LINES1_5, 5), zoned10(50));
  EXPECT_EQ(std::string(r.view().substr(102)), std::string(446 - 102, ' '));   // one class
  f5(w, 9, DKYU, 1);
  // The divisor of the shares: class 1 has 2 of 3 and class 3 has 1 of 3.
  f5(w, 6, DKYU, 3);
  f5(w, 16, DKYU, 9);   // class 3's tax
  r = older_table_5(w);
  const std::string_view v = r.view();
  EXPECT_EQ(v.substr(122, 4), "66.6");
  EXPECT_EQ(v.substr(190, 4), "33.3");
  EXPECT_EQ(v.substr(146, 4), "    ");
  EXPECT_EQ(slot_bytes(v, HRB580F6::LINE[16 - 6], 1), zoned10(9));
  // The same slot by its bytes, which pins the place of class 3's tax directly before its share at
  // 190.
  EXPECT_EQ(v.substr(180, 10), zoned10(9));
  EXPECT_EQ(slot_bytes(v, HRB580F6::LINES20_37, 18), zoned10(0));
}

// The limits print in units of 10,000 and each appears twice: 25,000,000 as "2500" and 10,000,000
// as "1000".
TEST(TablePrints, OlderTableThreeLimitsInTenThousands) {
  W::Rec w = period();
  w.set(W::RSTX_ST_NENGOU, sj("平成"));
  w.set(W::RSTX_ST_KIKAN, std::int64_t{260101});
  w.set(W::RSTX_EN_NENGOU, sj("平成"));
  w.set(W::RSTX_EN_KIKAN, std::int64_t{260630});
  w.set(W::WK_GENKAI_WK2.at(G_LIM20 + 1), std::int64_t{10'000'000});   // six months
  w.set(W::WK_GENKAI_WK2.at(G_LIM50 + 1), std::int64_t{25'000'000});
  w.set(W::WK_GENKAI_WK1.at(G_URI + 1), std::int64_t{1'234'567'890});  // ten digits in a nine-digit field
  w.set(W::WK_GENKAI_CNT.at(1), std::int64_t{3});
  const HRB580F3::Rec r = older_table_3(w);
  const std::string_view v = r.view();
  EXPECT_EQ(v.substr(0, 12), "260101260630");
  EXPECT_EQ(v.substr(62, 4), "2500");
  EXPECT_EQ(v.substr(119, 4), "2500");
  EXPECT_EQ(v.substr(93, 4), "1000");
  EXPECT_EQ(v.substr(150, 4), "1000");
  // An amount too wide for its field fills it with asterisks instead of losing its leading digits.
  EXPECT_EQ(v.substr(123, 9), "*********");
  EXPECT_EQ(v.substr(154, 2), "03");
  EXPECT_EQ(slot_bytes(v, HRB580F3::ZEI, 1), zoned10(0));
  // Parts of the record that this table leaves unfilled have to be spaces.
  EXPECT_EQ(v.substr(66, 27), std::string(27, ' '));
  EXPECT_EQ(v.substr(97, 22), std::string(22, ' '));
}

// Four bytes hold the share. When sign, digits and one decimal do not fit, the decimal goes first,
// and after that the digits turn into asterisks.
TEST(TablePrints, ShareTextKeepsItsSignOrMarksWhatDoesNotFit) {
  struct Case {
    std::int64_t part, whole;
    const char* want;
  };
  // Shares are cut, not rounded, and a tiny one prints 0.0; only a zero part or a zero whole is
  // blank. -125 of 1,000 is -12.5, five characters, so it prints " -12". -12 of 1 is -1200 %,
  // which does not fit even without its decimal and keeps only its sign: "-***".
  for (const Case& c : std::vector<Case>{{1, 3, "33.3"}, {5, 100, " 5.0"}, {4, 10'000, " 0.0"}, {999, 1'000, "99.9"},
                                         {1, 1, " 100"}, {-5, 100, "-5.0"}, {-125, 1'000, " -12"}, {-1, 1, "-100"},
                                         {12'345, 10, "****"}, {-12, 1, "-***"}, {0, 5, "    "}, {3, 0, "    "}})
    EXPECT_EQ(tax::share_text(c.part, c.whole), c.want) << c.part << "/" << c.whole;
}

}  // namespace
}  // namespace hrb::hrb580
