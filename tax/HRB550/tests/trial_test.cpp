// The trial balance's rules: which postings count, how one posting adds into its rate's five
// amounts (sign, tax taken or computed, net of tax), the heading's era years and the page buffer
// (the ticked rates two to a line, rows split across pages, subtotals and their empty line).
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "common/records/szr.h"
#include "runtime/testing/harness.h"
#include "runtime/text/text.h"
#include "tax/HRB550/trial.h"
#include "testing/company/company.h"

namespace hrb::hrb550 {
namespace {

// The bytes of a numeric field as the record holds them.
std::string raw(const HRB550A::Rec& r, const files::Zoned& f) { return std::string(r.view().substr(f.off, f.digits)); }
// Looks at the bytes and not at get_int, so that a slot no row filled can be told from a slot that
// holds a printed zero.
bool blank(const HRB550A::Rec& r, const files::Zoned& f) { return text::is_blank(raw(r, f)); }

// snkb says how the amount was entered: with 1 the tax is inside it (1,080 with tax 80 leaves
// 1,000), with 2 it stands beside it (1,000 and 100), and with 0 a given tax is ignored. In zkbn
// the thousands digit picks the rate and the tens digit the kind, so 3120 is rate 3, kind 2, and
// 120 has no rate digit.
DMT::Rec posting(int kind, std::int64_t account, std::int64_t amount, std::int64_t tax, int snkb, int zkbn,
                 std::int64_t date) {
  DMT::Rec p = fixture::posting(kind, 1, 0, 0, account, 100000, amount, date);
  p.set(DMT::MT_TAX_AMOUNT, tax);
  p.set(DMT::MT_SNKB, snkb);
  p.set(DMT::MT_ZKBN, zkbn);
  return p;
}

TEST(Counted, LinesClassesAndKinds) {
  struct Case {
    std::int64_t account;
    int zkbn, lnsub, kinds;
    bool counted;
  };
  // The third number is the line's sub-number and the fourth the kinds filter: 1 keeps classes
  // such as 4180 and 4100, 2 keeps 4120 and 4110, and other values let both sorts through. The
  // balance-sheet rows vary one digit at a time, so 5120 fails on its rate digit and 4130 on its
  // kind.
  const Case cases[] = {
      {501000, 4120, 0, 3, true},  {501000, 4120, 1, 3, false},  // a tax line's posting never counts
      {501000, 0, 0, 3, true},     {501000, 9950, 0, 3, true},   // profit and loss: whatever the class
      {101000, 0, 0, 3, false},    {101000, 5120, 0, 3, false},  // balance sheet: rate digit 1-4 only
      {101000, 4130, 0, 3, false}, {101000, 4190, 0, 3, true},   // ... and kind 1, 2, 7, 8, 9
      {101000, 4110, 0, 3, true},  {101000, 4170, 0, 3, true},
      {501000, 4120, 0, 1, false}, {501000, 4180, 0, 1, true},   {501000, 4100, 0, 1, true},
      {501000, 4120, 0, 2, true},  {501000, 4110, 0, 2, true},   {501000, 4180, 0, 2, false},
      {501000, 4180, 0, 7, true},  {501000, 4120, 0, 0, true},   // a kind typed without Enter filters nothing
  };
  for (const Case& c : cases) {
    DMT::Rec p = posting(1, c.account, 100, 0, 0, c.zkbn, 20240101);
    p.set(DMT::MT_LNSUB, c.lnsub);
    EXPECT_EQ(counted(p, c.kinds), c.counted) << c.account << " " << c.zkbn << " " << c.lnsub << " " << c.kinds;
  }
}

class Accumulation : public ::testing::Test {
 protected:
  // The company comes first, since the rate master opened here is one of its files. The rates in
  // these tests are therefore read from a file and not set by the test.
  void SetUp() override {
    fixture::make_company();
    ASSERT_EQ(szr.open(fixture::path_of("SZR "), files::OpenMode::Input), files::status::kOk);
    sales.initialize();
    sales.set(DKM::KM_KMCD, 501000);
    // With this setting a posting of kind 1 adds to the account and one of kind 0 subtracts, which
    // the expected signs below rest on.
    sales.set(DKM::KM_TSSW, 1);
    // A posting without a rate digit takes 5 % before this date, 8 % from it and 10 % from the
    // next one; the cases dated 20140331 and 20140401 stand on either side of the change.
    sales.set(DKM::KM_YMD2, 20140401);
    sales.set(DKM::KM_YMD3, 20191001);
  }
  // Starts from zeroed amounts and a new RateMaster on each call, so no case sees what an earlier
  // one added. The check on failed() also covers class 4129, which has no record: that has to give
  // rate 0 and not count as a failed read.
  RateAmounts add(const DMT::Rec& p, int rounding = 1, bool net = true) {
    RateAmounts sa{};
    Company c;
    // Type 2 means the posting's dates are western already, like the account's change dates they
    // are compared with.
    c.dates.calendar_type = 2;
    c.rounding = rounding;
    c.net_books = net;
    RateMaster rates(szr);
    add_posting(sa, p, sales, c, rates);
    EXPECT_FALSE(rates.failed());
    return sa;
  }
  testing::Harness h;
  files::KeyedFile szr{SZR::decl("SZR")};
  DKM::Rec sales;
};

TEST_F(Accumulation, SignTaxAndNetAmountPerRate) {
  // index counts the rates from 1 (5 %, 8 %, reduced 8 %, 10 %), one more than the position in
  // RateAmounts.
  struct Case {
    const char* what;
    int kind;
    std::int64_t amount, tax;
    int snkb, zkbn;
    std::int64_t date;
    bool net;
    int index;
    Five five;   // 貸借損益, 課税対象, 消費税, 非課税額, 課税対象外
  };
  // A tax of 0 under snkb 1 is computed out of the gross amount: 10,800 x 8 / 108 = 800. Net books
  // then show 10,000 and gross books keep 10,800, with the same tax in both. Non-taxable and
  // outside amounts go to their own column as well as the first, and leave the taxable one at 0.
  const Case cases[] = {
      {"tax computed, net books", 1, 10800, 0, 1, 2120, 20240101, true, 2, {10000, 10000, 800, 0, 0}},
      {"tax computed, gross books", 1, 10800, 0, 1, 2120, 20240101, false, 2, {10800, 10800, 800, 0, 0}},
      {"tax given", 1, 1080, 80, 1, 2120, 20240101, true, 2, {1000, 1000, 80, 0, 0}},
      {"the other side subtracts", 0, 1080, 80, 1, 2120, 20240101, true, 2, {-1000, -1000, -80, 0, 0}},
      {"entered without tax", 1, 1000, 100, 2, 4120, 20240101, true, 4, {1000, 1000, 100, 0, 0}},
      {"no entry kind: no tax", 1, 500, 50, 0, 4120, 20240101, true, 4, {500, 500, 0, 0, 0}},
      {"reduced rate", 1, 1080, 0, 1, 3120, 20240101, true, 3, {1000, 1000, 80, 0, 0}},
      {"non-taxable, rate 0", 1, 5000, 0, 1, 4180, 20240101, true, 4, {5000, 0, 0, 5000, 0}},
      {"exempt counted non-taxable", 1, 700, 0, 1, 4170, 20240101, true, 4, {700, 0, 0, 700, 0}},
      {"outside the tax", 0, 300, 0, 0, 4190, 20240101, true, 4, {-300, 0, 0, 0, -300}},
      {"no rate: 5 % before the first change", 1, 1050, 0, 1, 120, 20140331, true, 1, {1000, 1000, 50, 0, 0}},
      {"no rate: 8 % from it", 1, 1080, 0, 1, 120, 20140401, true, 2, {1000, 1000, 80, 0, 0}},
      {"no rate: 10 % from the second", 1, 1100, 0, 1, 120, 20191001, true, 4, {1000, 1000, 100, 0, 0}},
      {"a digit 5-9 is no rate either", 1, 1100, 0, 1, 7120, 20240101, true, 4, {1000, 1000, 100, 0, 0}},
      {"a class without a record: rate 0", 1, 1000, 0, 1, 4129, 20240101, true, 4, {1000, 1000, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const RateAmounts sa = add(posting(c.kind, 501000, c.amount, c.tax, c.snkb, c.zkbn, c.date), 1, c.net);
    // The other three rates are compared with zeros too, so an amount added under a wrong rate as
    // well as the right one fails here.
    for (int r = 1; r <= 4; ++r) EXPECT_EQ(sa[r - 1], r == c.index ? c.five : Five{}) << r;
  }
}

// 1,000 at 8 % is 74.07 before rounding; on the other side of the account every rule gives the
// negated tax.
TEST_F(Accumulation, TheComputedTaxMirrorsOnTheOtherSideUnderEveryRule) {
  // Indexed by the rounding rule. Rule 2 alone rounds 74.07 up, which makes the net amount 925
  // where the others give 926.
  const std::int64_t want[] = {74, 74, 75, 74};
  for (int rule = 0; rule <= 3; ++rule) {
    const RateAmounts own = add(posting(1, 501000, 1000, 0, 1, 2120, 20240101), rule);
    const RateAmounts other = add(posting(0, 501000, 1000, 0, 1, 2120, 20240101), rule);
    EXPECT_EQ(own[1][kTax], want[rule]) << rule;
    // The rounding has to work on the size of the tax and put the sign on afterwards: rounding
    // -74.07 upwards as a signed number would give -74 under rule 2, not -75, and a posting and
    // its reversal would not cancel out.
    EXPECT_EQ(other[1][kTax], -want[rule]) << rule;
    EXPECT_EQ(own[1][kTaison], 1000 - want[rule]) << rule;
    EXPECT_EQ(other[1][kTaison], -(1000 - want[rule])) << rule;
  }
}

TEST(HeadingDate, EraYearsOfWesternAndEraCompanies) {
  // Calendar 2 turns the western year into the era's: April 2019 is still year 31, and from 1 May
  // it is year 1, so 20190501 gives 10501, the leading zero being lost in a number. 1988 keeps its
  // last two digits. With calendars 1 and 0 the last six digits stand as they are: 30030401 gives
  // 30401.
  const std::tuple<std::int64_t, int, std::int64_t> cases[] = {
      {20190401, 2, 310401}, {20200331, 2, 20331},  {20180401, 2, 300401}, {20190331, 2, 310331},
      {20190501, 2, 10501},  {19890101, 2, 10101},  {19880101, 2, 880101}, {20241231, 2, 61231},
      {30030401, 1, 30401},  {20210401, 1, 210401}, {20210401, 0, 210401},
  };
  for (auto [date, calendar, want] : cases) EXPECT_EQ(heading_date(date, calendar), want) << date << " " << calendar;
}

// ---- the page buffer

class Buffer : public ::testing::Test {
 protected:
  // Output's two functions are replaced by ones that count the questions and keep the pages in
  // memory. They read the fixture's members when called, so a test can change answer after this
  // point.
  Buffer() {
    jm.initialize();
    jm.set(DJM::JM_JCOD, 123);
    jm.set(DJM::JM_RNAM, sj("山田商店"));
    jm.set(DJM::JM_RKBN, 2);
    jm.set(DJM::JM_KZKB, 2);
    jm.set(DJM::JM_KEIRIKB, 1);
    range.first_day = 20240101;
    // Day 99 is the closing period, which sorts after 31 December.
    range.last_day = 20241299;
    out.confirm = [this] {
      ++asked;
      return answer;
    };
    // Keeps a copy, so a page stays as it was written whatever the buffer does with its record
    // afterwards. True tells the buffer that the page went out.
    out.write = [this](const HRB550A::Rec& r) {
      pages.push_back(r);
      return true;
    };
  }
  DKM::Rec account(std::int64_t code, int external, const char* name) {
    DKM::Rec a;
    a.initialize();
    a.set(DKM::KM_KMCD, code);
    a.set(DKM::KM_GBCD, external);
    a.set(DKM::KM_NAM, sj(name));
    return a;
  }
  // Gives every rate and column its own figure, so a swapped slot shows: base 100 makes the 10 %
  // amounts 400 to 404.
  static RateAmounts amounts(std::int64_t base) {
    RateAmounts a{};
    for (int r = 0; r < 4; ++r)
      for (int i = 0; i < 5; ++i) a[r][i] = base * (r + 1) + i;
    return a;
  }
  static std::string text(const HRB550A::Rec& r, const files::X& f, int line) {
    return fixture::utf8(r.get(f.at(line)));
  }
  DJM::Rec jm;
  books::PrintRange range;
  Output out;
  std::vector<HRB550A::Rec> pages;
  int asked = 0;
  bool answer = true;
};

TEST_F(Buffer, TheTickedRatesTwoToALine) {
  const char* kCaption[] = {"５％", "８％", "軽8%", "10％"};
  // Each bit ticks one rate, from 5 % in the lowest bit; 0 is left out, as at least one rate has
  // to be ticked for the search for the first one below to end.
  for (int mask = 1; mask < 16; ++mask) {
    const tax::Rates rates = {(mask & 1) != 0, (mask & 2) != 0, (mask & 4) != 0, (mask & 8) != 0};
    std::vector<std::string> want;
    for (int r = 0; r < 4; ++r)
      if (rates[r]) want.push_back(kCaption[r]);
    pages.clear();
    Pages p(jm, range, rates, out);
    ASSERT_TRUE(p.account_row(account(501000, 501, "売上高"), amounts(100)));
    ASSERT_TRUE(p.finish());
    ASSERT_EQ(pages.size(), 1u);
    const HRB550A::Rec& r = pages[0];
    std::vector<std::string> got;
    for (int line = 1; line <= 2; ++line)
      for (const files::X* f : {&HRB550A::RATE1, &HRB550A::RATE2})
        if (!text(r, *f, line).empty()) got.push_back(text(r, *f, line));
    EXPECT_EQ(got, want) << mask;
    EXPECT_EQ(text(r, HRB550A::CODE, 1), "(501    )");
    EXPECT_EQ(text(r, HRB550A::CODE, 2), "");
    // Each slot carries its own rate's five amounts; an empty slot stays blank.
    int first = 0;
    while (!rates[first]) ++first;
    // For mask 12 the first ticked rate is reduced 8 %, so the left slot holds 300 and its last
    // column 304.
    EXPECT_EQ(r.get_int(HRB550A::TAISON1.at(1)), 100 * (first + 1));
    EXPECT_EQ(r.get_int(HRB550A::OUTSIDE1.at(1)), 100 * (first + 1) + 4);
    if (want.size() % 2 == 1) {
      EXPECT_TRUE(blank(r, HRB550A::TAISON2.at(want.size() > 2 ? 2 : 1)));
    }
  }
}

TEST_F(Buffer, RowsSplitAcrossPagesSubtotalsAndTheirEmptyLine) {
  Pages p(jm, range, {true, true, true, true}, out);
  // 13 two-line rows fill lines 1-26, the subtotal takes 27-28: no empty line, the next row
  // starts page 2.
  for (int i = 0; i < 13; ++i) ASSERT_TRUE(p.account_row(account(501000 + i, 501, "売上高"), amounts(1)));
  ASSERT_TRUE(p.class_row(sj("営業収入  ")));
  // A full page is held back until a further row needs room or finish() is called.
  EXPECT_TRUE(pages.empty());
  ASSERT_TRUE(p.account_row(account(601000, 601, "仕入高"), amounts(2)));
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(text(pages[0], HRB550A::NAME, 27), "【営業収入  】");
  EXPECT_EQ(pages[0].get_int(HRB550A::TAISON1.at(27)), 13);   // 5 %'s 貸借損益 of the 13 rows
  EXPECT_EQ(pages[0].get_int(HRB550A::TAISON2.at(28)), 4 * 13 + 0);
  // The subtotal of the next class holds its own rows only; then lines 4-5 hold it... a row
  // starting on line 28 continues on the next page without code or name.
  ASSERT_TRUE(p.class_row(sj("売上原価  ")));   // lines 3-4 and the empty line 5
  for (int i = 0; i < 11; ++i) ASSERT_TRUE(p.account_row(account(701000 + i, 701, "給料"), amounts(1)));   // 6-27
  ASSERT_TRUE(p.account_row(account(702000, 702, "賃金手当"), amounts(3)));   // 28 and page 3's line 1
  ASSERT_TRUE(p.finish());
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_EQ(text(pages[1], HRB550A::NAME, 3), "【売上原価  】");
  // Only the 601000 row is in it; without a reset after the first subtotal this would be 15.
  EXPECT_EQ(pages[1].get_int(HRB550A::TAISON1.at(3)), 2);
  EXPECT_TRUE(text::is_blank(pages[1].get(HRB550A::CODE.at(5))));
  EXPECT_EQ(text(pages[1], HRB550A::CODE, 28), "(702    )");
  EXPECT_EQ(text(pages[2], HRB550A::CODE, 1), "");
  EXPECT_EQ(text(pages[2], HRB550A::RATE1, 1), "軽8%");
  // The row's second line went over to page 3, and its right slot is 10 %: 3 x 4 = 12.
  EXPECT_EQ(pages[2].get_int(HRB550A::TAISON2.at(1)), 12);
  // The heading on every page; the question once.
  EXPECT_EQ(asked, 1);
  for (int n = 0; n < 3; ++n) {
    EXPECT_EQ(pages[n].get_int(HRB550A::PAGE), n + 1);
    EXPECT_EQ(pages[n].get_int(HRB550A::COMPANY), 123);
    EXPECT_EQ(pages[n].get_int(HRB550A::FROM), 60101);
    EXPECT_EQ(text(pages[n], HRB550A::TAXATION, 1), "本則課税");
    EXPECT_EQ(text(pages[n], HRB550A::BOOKKEEPING, 1), "税抜");
  }
}

TEST_F(Buffer, CodesNamesOverflowMarksAndAnEmptyRun) {
  Pages p(jm, range, {false, false, false, true}, out);
  RateAmounts big{};
  // The fields hold 10 and 9 digits and the sign takes no place of its own, so -9,999,999,999 fits
  // while 12,345,678,901 and 1,000,000,000 are each one digit too long and print as asterisks.
  big[3] = {12345678901LL, -9999999999LL, 1000000000, -999999999, 5};
  ASSERT_TRUE(p.account_row(account(101002, 101, "普通預金ＡＢＣＤＥ"), big));
  ASSERT_TRUE(p.account_row(account(102000, 102, "当座AB預金ＡＢＣ"), {}));
  ASSERT_TRUE(p.finish());
  const HRB550A::Rec& r = pages.at(0);
  // The last three digits of the account follow a dash; where they are 000, as in 501000, blanks
  // fill their place.
  EXPECT_EQ(text(r, HRB550A::CODE, 1), "(101-002)");
  // Nine two-byte characters are 18 bytes, and the field's 14 leave seven of them.
  EXPECT_EQ(text(r, HRB550A::NAME, 1), "普通預金ＡＢＣ");
  EXPECT_EQ(text(r, HRB550A::NAME, 2), "当座AB預金ＡＢ");   // 13 bytes: a character is never cut in two
  EXPECT_EQ(raw(r, HRB550A::TAISON1.at(1)), std::string(10, '*'));
  EXPECT_EQ(r.get_int(HRB550A::KAZEI1.at(1)), -9999999999LL);
  EXPECT_EQ(raw(r, HRB550A::TAX1.at(1)), std::string(9, '*'));
  EXPECT_EQ(r.get_int(HRB550A::HIKAZEI1.at(1)), -999999999);
  EXPECT_EQ(r.get_int(HRB550A::TAISON1.at(2)), 0);   // an account of zeros has its row
  EXPECT_TRUE(blank(r, HRB550A::TAISON2.at(1)));
  EXPECT_TRUE(blank(r, HRB550A::TAISON1.at(3)));
  // A run without rows prints its heading; No at the question prints nothing.
  pages.clear();
  Pages empty(jm, range, {true, false, false, false}, out);
  ASSERT_TRUE(empty.finish());
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_TRUE(text::is_blank(pages[0].get(HRB550A::NAME.at(1))));
  EXPECT_EQ(pages[0].get_int(HRB550A::PAGE), 1);
  pages.clear();
  answer = false;
  Pages refused(jm, range, {true, false, false, false}, out);
  EXPECT_FALSE(refused.finish());
  // declined() lets the caller tell a No at the question from another cause of finish() giving
  // false.
  EXPECT_TRUE(refused.declined());
  EXPECT_TRUE(pages.empty());
}

TEST_F(Buffer, PageNumbersWrapAfter999) {
  Pages p(jm, range, {true, false, false, false}, out);
  // One ticked rate makes one line a row, so this fills 1,000 pages and puts a single row on page
  // 1,001.
  for (int i = 0; i < 28 * 1000 + 1; ++i) ASSERT_TRUE(p.account_row(account(501000, 501, "売上高"), {}));
  ASSERT_TRUE(p.finish());
  ASSERT_EQ(pages.size(), 1001u);
  EXPECT_EQ(pages[998].get_int(HRB550A::PAGE), 999);
  // The page number has three digits, so page 1,000 prints as 0 and the count goes on from there.
  EXPECT_EQ(pages[999].get_int(HRB550A::PAGE), 0);
  EXPECT_EQ(pages[1000].get_int(HRB550A::PAGE), 1);
}

}  // namespace
}  // namespace hrb::hrb550
