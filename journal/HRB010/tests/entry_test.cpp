// New entries: the line typed field by field, its checks and names, the tax lines of both sides
// (tax excluded and included, every rate), the postings written and the account totals moved.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "testing/company/company.h"
#include "entry.h"
#include "journal/common/posting.h"
#include "runtime/testing/harness.h"
#include "runtime/text/text.h"

namespace hrb {
namespace {

using form::box::IdNo;
using form::box::IdYes;
using jtest::step;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

std::vector<std::string> described() {
  std::vector<std::string> out;
  for (auto& p : fixture::postings()) out.push_back(fixture::describe(p));
  return out;
}

Decimal total(int main, int sub, int period, bool debit) {
  auto a = fixture::account(main, sub);
  EXPECT_TRUE(a) << main << "-" << sub;
  return a ? journal::stored_total(*a, period, debit) : Decimal();
}

std::string desc(const DMT::Rec& p) {
  return to_utf8(std::string(p.get(DMT::MT_DESC1)) + "|" + std::string(p.get(DMT::MT_DESC2)));
}

TEST(Entry, OpensReadyForANewEntry) {
  testing::Harness h;
  fixture::make_company({.taxation = 1, .entry = 0});
  jtest::open_entry(h);
  EXPECT_EQ(h.shows("IMODE"), "作成");
  EXPECT_EQ(h.control("IMODE").back_color(), form::colors::white);
  EXPECT_EQ(h.shows("I-SWNO"), "1");
  EXPECT_FALSE(h.control("I-SWNO").enabled());
  EXPECT_EQ(jtest::focus(h), "I-DATE");
  EXPECT_EQ(h.shows("GD-JMCD"), "101");
  EXPECT_EQ(h.shows("GD-JMNAM"), "山田商店");
  EXPECT_EQ(h.shows("GD-KIST"), "2024/01/01");
  EXPECT_EQ(h.shows("GD-KIED"), "2024/12/31");
  EXPECT_EQ(h.shows("I-DATE-S"), "2024/01/01");
  EXPECT_EQ(h.shows("I-DATE-E"), "2025/06/30");
  EXPECT_EQ(h.shows("KAKUNIN-MODE"), "する");
  EXPECT_FALSE(h.control("B-ZEIMODE").visible());     // the company enters no tax
  EXPECT_FALSE(h.control("CAN-KOTEI").visible());
  EXPECT_EQ(jtest::keys(h), "説明|辞書呼出|修正|削除|固定|現金入金|現金出金|振替伝票|元帳|試算表|PF11|終了");
  EXPECT_FALSE(h.control("PF11").enabled());
}

// The main line without consumption tax: two postings, each added to its account's total of the
// date's period; the line goes into the history and the next slip number comes up.
TEST(Entry, LineWithoutTaxMakesTwoPostings) {
  testing::Harness h;
  fixture::make_company({.taxation = 1, .entry = 0});
  jtest::open_entry(h);
  step(h, "I-DATE", "20240415");
  step(h, "I-KAR1", "734");
  EXPECT_EQ(h.shows("GD-KARNAM1"), "旅費交通費");
  EXPECT_FALSE(h.control("I-KAR2").enabled());        // no sub-accounts: passed over
  step(h, "I-KINGK", "5000");
  EXPECT_EQ(h.shows("GD-KARZAN"), "5,000");
  step(h, "I-KAS1", "100");
  EXPECT_EQ(h.shows("GD-KASNAM1"), "現金");
  EXPECT_EQ(h.shows("GD-KASZAN"), "-5,000");
  step(h, "I-TKNO", "");
  h.answer(IdYes);
  step(h, "I-TEKI", "タクシー代　東京駅から会社まで");   // no tax entry: on to the completion
  EXPECT_EQ(h.boxes().back()->title, sj("新規入力 確認"));

  auto p = fixture::postings();
  ASSERT_EQ(p.size(), 2u);
  EXPECT_THAT(described(), ElementsAre("0-00001-00-0 734000/100000 5000 tax 0 z 0000 sn 0/0 y0 f0",
                                       "1-00001-00-0 100000/734000 5000 tax 0 z 0000 sn 0/0 y0 f0"));
  EXPECT_EQ(p[0].get(DMT::MT_SWDT), 20240415);
  EXPECT_EQ(p[0].get(DMT::MT_SEQN), 0);
  EXPECT_EQ(desc(p[0]), "タクシー代　東京駅か|ら会社まで          ");
  EXPECT_EQ(desc(p[1]), desc(p[0]));
  EXPECT_EQ(total(734, 0, 4, true), 5000);
  EXPECT_EQ(total(100, 0, 4, false), 5000);
  EXPECT_THAT(fixture::totals_mismatches(), IsEmpty());

  EXPECT_EQ(h.shows("NEW-KENSU"), "1");
  EXPECT_EQ(h.shows("I-SWNO"), "2");
  EXPECT_EQ(h.shows("I-DATE"), "");
  EXPECT_EQ(jtest::focus(h), "I-DATE");
  EXPECT_EQ(h.cell("GD-HTBL", 1, 1), "1");
  EXPECT_EQ(h.cell("GD-HTBL", 1, 2), "2024/04/15");
  EXPECT_EQ(h.cell("GD-HTBL", 1, 3), "734");
  EXPECT_EQ(h.cell("GD-HTBL", 1, 5), "5,000");
  EXPECT_EQ(h.cell("GD-HTBL", 1, 6), "100");
  EXPECT_EQ(h.cell("GD-HTBL", 1, 9), "作成");

  // The next line takes what it lacks from the last one: a typed day gets month and year, an
  // empty account field the account.
  step(h, "I-DATE", "20");
  EXPECT_EQ(h.shows("I-DATE"), "2024/04/20");
  step(h, "I-KAR1", "");
  EXPECT_EQ(h.shows("I-KAR1"), "734");
  EXPECT_EQ(jtest::focus(h), "I-KINGK");

  // Loaded again, a full-width blank of the description shows as two blanks.
  h.select("IMODE", 2);
  step(h, "I-SWNO", "1");
  EXPECT_EQ(h.control("I-TEKI").text(40), sj("タクシー代  東京駅から会社まで") + std::string(10, ' '));

  // The check of the totals sees a posting that no total holds.
  fixture::put_postings({fixture::posting(0, 9, 0, 0, 734000, 100000, 1, 20240415)});
  EXPECT_THAT(fixture::totals_mismatches(), ElementsAre("734000 period 4 debit 5000 != 5001"));
}

TEST(Entry, ConfirmationNoKeepsTheLineAndModeOffStoresAtOnce) {
  testing::Harness h;
  fixture::make_company({.taxation = 1, .entry = 0});
  jtest::open_entry(h);
  auto line = [&] {
    step(h, "I-DATE", "20240415");
    step(h, "I-KAR1", "734");
    step(h, "I-KINGK", "5000");
    step(h, "I-KAS1", "100");
    step(h, "I-TKNO", "");
  };
  line();
  h.answer(IdNo);
  step(h, "I-TEKI", "");
  EXPECT_THAT(fixture::postings(), IsEmpty());
  EXPECT_EQ(h.shows("I-KINGK"), "5,000");
  EXPECT_EQ(h.shows("NEW-KENSU"), "");
  EXPECT_EQ(jtest::focus(h), "I-DATE");

  h.click("SWITCH-KAKUNIN");
  EXPECT_EQ(h.shows("KAKUNIN-MODE"), "しない");
  EXPECT_EQ(jtest::focus(h), "I-DATE");             // the click leaves the focus where it was
  h.click("B-KAKUNIN");                              // no question
  EXPECT_EQ(fixture::postings().size(), 2u);
  EXPECT_EQ(h.shows("NEW-KENSU"), "1");
  h.click("SWITCH-KAKUNIN");
  EXPECT_EQ(h.shows("KAKUNIN-MODE"), "する");
}

// Tax excluded, 10 % purchases: the debit tax line books the purchase tax account against the
// credit account; postings 1 to 4.
TEST(Entry, TaxExcludedPurchase) {
  testing::Harness h;
  fixture::make_company({.taxation = 2, .entry = 2});
  jtest::open_entry(h);
  EXPECT_EQ(h.shows("B-ZEIMODE"), "税抜入力");
  step(h, "I-DATE", "20240415");
  step(h, "I-KAR1", "734");
  EXPECT_EQ(h.shows("I-ZEIKBZR"), "4320");
  EXPECT_EQ(h.shows("I-ZEIRKAR"), "10%");
  EXPECT_EQ(h.shows("I-TEKIZR"), "課税仕入10%");
  EXPECT_EQ(h.shows("I-KAR1ZR"), "127");
  step(h, "I-KINGK", "10000");
  step(h, "I-KAS1", "100");
  EXPECT_EQ(h.shows("I-ZEIKBZS"), "");                // cash: out of scope, no rate digit
  EXPECT_FALSE(h.control("I-KINGKZS").enabled());
  step(h, "I-TKNO", "");
  step(h, "I-TEKI", "出張");
  EXPECT_EQ(jtest::focus(h), "I-KINGKZR");
  EXPECT_EQ(h.shows("I-KINGKZR"), "1,000");
  EXPECT_EQ(h.shows("I-KAS1ZR"), "100");
  EXPECT_EQ(jtest::keys(h), "説明|税率|課税|税抜|PF5|PF6|PF7|PF8|PF9|PF10|PF11|終了");
  h.answer(IdYes);
  step(h, "I-KINGKZR", "");
  EXPECT_THAT(described(), ElementsAre("0-00001-00-0 734000/100000 10000 tax 1000 z 4320 sn 2/0 y0 f0",
                                       "0-00001-00-1 127000/100000 1000 tax 0 z 4320 sn 2/2 y0 f0",
                                       "1-00001-00-0 100000/734000 10000 tax 0 z 0990 sn 0/2 y0 f0",
                                       "1-00001-00-1 100000/127000 1000 tax 0 z 4320 sn 2/2 y0 f0"));
  EXPECT_EQ(desc(fixture::postings()[1]), "                    |                    ");
  EXPECT_EQ(total(127, 0, 4, true), 1000);
  EXPECT_EQ(total(100, 0, 4, false), 11000);
  EXPECT_THAT(fixture::totals_mismatches(), IsEmpty());
}

// Tax included, 10 % sales: the credit tax line carves the sales tax out of the sales account.
TEST(Entry, TaxIncludedSales) {
  testing::Harness h;
  fixture::make_company({.taxation = 2, .entry = 1, .rounding = 1});
  jtest::open_entry(h);
  EXPECT_EQ(h.shows("B-ZEIMODE"), "税込入力");
  step(h, "I-DATE", "20240510");
  step(h, "I-KAR1", "100");
  step(h, "I-KINGK", "11000");
  step(h, "I-KAS1", "501");
  EXPECT_EQ(h.shows("I-ZEIKBZS"), "4120");
  step(h, "I-TKNO", "");
  step(h, "I-TEKI", "");
  EXPECT_EQ(jtest::focus(h), "I-KINGKZS");           // the debit side has no tax line
  EXPECT_EQ(h.shows("I-KAR1ZS"), "501");
  EXPECT_EQ(h.shows("I-KAS1ZS"), "311");
  EXPECT_EQ(h.shows("I-KINGKZS"), "1,000");
  EXPECT_EQ(jtest::keys(h), "説明|税率|課税|税込|PF5|PF6|PF7|PF8|PF9|PF10|PF11|終了");
  h.answer(IdYes);
  step(h, "I-KINGKZS", "");
  EXPECT_THAT(described(), ElementsAre("0-00001-00-0 100000/501000 11000 tax 0 z 0990 sn 0/1 y0 f0",
                                       "0-00001-00-2 501000/311000 1000 tax 0 z 4120 sn 1/1 y0 f0",
                                       "1-00001-00-0 501000/100000 11000 tax 1000 z 4120 sn 1/0 y0 f0",
                                       "1-00001-00-2 311000/501000 1000 tax 0 z 4120 sn 1/1 y0 f0"));
  EXPECT_EQ(total(311, 0, 5, false), 1000);
  EXPECT_EQ(total(501, 0, 5, true), 1000);
  EXPECT_THAT(fixture::totals_mismatches(), IsEmpty());
}

// Every rate through the tax-class picker (its answer is the rate digit), the tax of 10,000
// excluded, and the rate digit kept by the stored tax class.
TEST(Entry, EveryRateThroughTheTaxClassPicker) {
  struct Case {
    const char* answer;
    const char* rate_text;
    const char* tax;
    int tax_value;
    int zkbn;
  };
  const Case cases[] = {{"1", "5%", "500", 500, 1320}, {"2", "8%", "800", 800, 2320}, {"3", "軽8%", "800", 800, 3320},
                        {"4", "10%", "1,000", 1000, 4320}};
  int slip = 0;
  testing::Harness h;
  fixture::make_company({.taxation = 2, .entry = 2});
  jtest::open_entry(h);
  h.click("SWITCH-KAKUNIN");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    jtest::type_line(h, "20240415", "10000", "");
    ASSERT_EQ(jtest::focus(h), "I-KINGKZR");
    h.key("F2");                                     // 税率
    ASSERT_EQ(h.active().name(), "TAXPICK");
    h.type("I-NO", c.answer);
    h.key("Enter");
    ASSERT_EQ(h.active().name(), "HRB010");
    EXPECT_EQ(h.shows("I-ZEIKBZR"), std::to_string(c.zkbn));
    EXPECT_EQ(h.shows("I-ZEIRKAR"), c.rate_text);
    EXPECT_EQ(h.shows("I-KINGKZR"), c.tax);
    step(h, "I-KINGKZR", "");
    ++slip;
    auto p = fixture::postings();
    bool found = false;
    for (auto& x : p)
      if (x.get(DMT::MT_SWNO) == slip && x.get(DMT::MT_LNSUB) == 1 && x.get(DMT::MT_KIND) == 0) {
        found = true;
        EXPECT_EQ(x.get(DMT::MT_ZKBN), c.zkbn);
        EXPECT_EQ(x.get(DMT::MT_AMOUNT), c.tax_value);
      }
    EXPECT_TRUE(found);
  }
  EXPECT_THAT(fixture::totals_mismatches(), IsEmpty());
}

// The company's rounding of a tax included in 10,000 at 10 % (909.09).
TEST(Entry, RoundingOfTheCompany) {
  for (auto [rounding, tax] : {std::pair{1, "909"}, {2, "910"}, {3, "909"}}) {
    SCOPED_TRACE(rounding);
    testing::Harness h;
    fixture::make_company({.taxation = 2, .entry = 1, .rounding = rounding});
    jtest::open_entry(h);
    step(h, "I-DATE", "20240415");
    step(h, "I-KAR1", "734");
    step(h, "I-KINGK", "10000");
    EXPECT_EQ(h.shows("I-KINGKZR"), tax);
    EXPECT_EQ(h.shows("I-KAS1ZR"), "734");           // tax included: carved out of the debit account
  }
}

// Normal entry of accounts whose tax follows their defaults: the tax amounts are computed and
// passed over; tax-inclusive bookkeeping keeps no tax lines.
TEST(Entry, NormalEntryAndInclusiveBookkeepingPassTheTaxFieldsOver) {
  {
    testing::Harness h;
    fixture::make_company({.taxation = 2, .entry = 2, .simple_entry = 1});
    jtest::open_entry(h);
    h.click("SWITCH-KAKUNIN");
    for (auto [f, v] : {std::pair{"I-DATE", "20240415"}, {"I-KAR1", "734"}, {"I-KINGK", "10000"}, {"I-KAS1", "100"},
                        {"I-TKNO", ""}, {"I-TEKI", ""}})
      step(h, f, v);
    EXPECT_EQ(fixture::postings().size(), 4u);
    EXPECT_EQ(jtest::focus(h), "I-DATE");
  }
  {
    testing::Harness h;
    fixture::make_company({.taxation = 2, .entry = 1, .bookkeeping = 2});
    jtest::open_entry(h);
    h.click("SWITCH-KAKUNIN");
    for (auto [f, v] : {std::pair{"I-DATE", "20240415"}, {"I-KAR1", "734"}, {"I-KINGK", "11000"}})
      step(h, f, v);
    EXPECT_EQ(h.shows("I-KINGKZR"), "");
    EXPECT_EQ(h.shows("I-KAR1ZR"), "");
    for (auto [f, v] : {std::pair{"I-KAS1", "100"}, {"I-TKNO", ""}, {"I-TEKI", ""}}) step(h, f, v);
    EXPECT_EQ(jtest::focus(h), "I-KINGKZR");
    step(h, "I-KINGKZR", "");
    // Tax-inclusive bookkeeping: two postings, the tax entry kind from the taxable class.
    EXPECT_THAT(described(), ElementsAre("0-00001-00-0 734000/100000 11000 tax 0 z 4320 sn 1/0 y0 f0",
                                         "1-00001-00-0 100000/734000 11000 tax 0 z 0990 sn 0/1 y0 f0"));
  }
}

// A date typed short and left by Tab or a click on another field is completed as Enter completes
// it, from the date of the last line (here 2024/03/01, taken by Enter), and checked so: never
// left short.
TEST(Entry, ADateTypedShortIsCompletedHoweverItIsLeft) {
  const struct {
    const char* typed;
    const char* shown;
  } cases[] = {{"415", "2024/04/15"}, {"4/2", "2024/04/02"}, {"20", "2024/03/20"}, {"2025/1/5", "2025/01/05"}};
  for (const char* way : {"Tab", "click"}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(way) + " " + c.typed);
      testing::Harness h;
      fixture::make_company({.taxation = 1, .entry = 0});
      jtest::open_entry(h);
      step(h, "I-DATE", "20240301");
      ASSERT_EQ(jtest::focus(h), "I-KAR1");
      h.type("I-DATE", c.typed);
      if (way == std::string_view("Tab")) h.key("Tab");
      else h.focus("I-TEKI");
      EXPECT_EQ(h.shows("I-DATE"), c.shown);
      EXPECT_EQ(h.control("I-DATE").value().to_int(), std::stoll(std::string(c.shown).erase(7, 1).erase(4, 1)));
    }
  }
}

// Dates: the calendar, the closing-adjustment date (day 99, period 14) and the periods after the
// year (next-year mark), the fiscal period.  A year typed is checked as typed, 0 too, at every
// Enter and as the typing ends by Tab, the text kept: only a date typed without its year takes
// the last line's.
TEST(Entry, DatesChecksPeriodsAndTheNextYearMark) {
  testing::Harness h;
  fixture::make_company({.taxation = 1, .entry = 0});
  jtest::open_entry(h);
  struct Bad {
    const char* date;
    const char* message;
  };
  for (const Bad& b : {Bad{"20240230", "日付が正しくありません。"}, Bad{"20241399", "日付が正しくありません。"},
                       Bad{"20240899", "日付が正しくありません。"}, Bad{"20231231", "期間内の日付を入力してください。"},
                       Bad{"20250701", "期間内の日付を入力してください。"}, Bad{"0000/10/01", "日付が正しくありません。"},
                       Bad{"0/1/1", "日付が正しくありません。"}, Bad{"00001001", "日付が正しくありません。"}}) {
    SCOPED_TRACE(b.date);
    ASSERT_EQ(jtest::focus(h), "I-DATE");
    h.type(b.date);
    for (const char* way : {"Enter", "Enter", "Tab"}) {   // Enter, again on what it left, then Tab
      SCOPED_TRACE(way);
      h.answer(form::box::IdOK);
      h.key(way);
      EXPECT_EQ(h.last_box_text(), b.message);
      EXPECT_EQ(jtest::focus(h), "I-DATE");
      EXPECT_EQ(h.shows("I-DATE"), b.date);
    }
    for (std::size_t i = 0; i < std::string_view(b.date).size(); ++i) h.key("Backspace");
  }
  h.click("SWITCH-KAKUNIN");
  for (const char* date : {"20240229", "20241299", "20250115"}) {
    for (auto [f, v] : {std::pair{"I-DATE", date}, {"I-KAR1", "734"}, {"I-KINGK", "100"}, {"I-KAS1", "100"},
                        {"I-TKNO", ""}, {"I-TEKI", ""}})
      step(h, f, v);
  }
  auto p = fixture::postings();
  ASSERT_EQ(p.size(), 6u);
  EXPECT_EQ(p[0].get(DMT::MT_YKFLG), 0);
  EXPECT_EQ(p[1].get(DMT::MT_YKFLG), 0);              // day 99 never carries the mark
  EXPECT_EQ(p[2].get(DMT::MT_YKFLG), 1);
  EXPECT_EQ(total(734, 0, 2, true), 100);
  EXPECT_EQ(total(734, 0, 14, true), 100);
  EXPECT_EQ(total(734, 0, 15, true), 100);
  EXPECT_EQ(total(734, 0, 13, true), 0);
  EXPECT_THAT(fixture::totals_mismatches(), IsEmpty());
}

// The amount: what is typed that is no figure ("," alone, a comma out of its groups of three) is
// refused with the box as the typing ends, the field as it was; a figure not above zero (a minus,
// a blank that reads 0) with the check's beep alone.  Either way the focus stays on the amount
// and nothing is posted; a figure in its groups goes on.
TEST(Entry, TheAmountTakesAFigureAboveZeroOnly) {
  testing::Harness h;
  fixture::make_company({.taxation = 1, .entry = 0});
  jtest::open_entry(h);
  step(h, "I-DATE", "20240415");
  step(h, "I-KAR1", "734");
  struct Case {
    const char* typed;
    const char* told;   // nullptr: the beep alone
    const char* shown;
  };
  const Case cases[] = {
      {",", "数値でないため入力できません！", ""},
      {"12,0000", "数値でないため入力できません！", ""},
      {"1,20", "数値でないため入力できません！", ""},
      {"1,23,456", "数値でないため入力できません！", ""},
      {"１，２０", "数値でないため入力できません！", ""},
      {"-5", nullptr, "-5"},
      {"   ", nullptr, ""},   // each blank refused as it is typed: the field is blank, 0
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    h.control("I-KINGK").clear();
    h.clear_trace();
    const int beeps = h.beeps();
    if (c.told) h.answer(form::box::IdOK);
    h.type(c.typed);
    h.key("Enter");
    if (c.told) {
      EXPECT_EQ(h.last_box_text(), c.told);
    } else {
      EXPECT_TRUE(h.boxes().empty());
      EXPECT_GT(h.beeps(), beeps);
    }
    EXPECT_EQ(h.shows("I-KINGK"), c.shown);
    EXPECT_EQ(jtest::focus(h), "I-KINGK");
  }
  // The line's completion, reached while "1,20" is typed, is refused alike before it checks.
  h.control("I-KINGK").clear();
  h.type("1,20");
  h.clear_trace();
  h.answer(form::box::IdOK);
  h.click("B-KAKUNIN");
  EXPECT_EQ(h.last_box_text(), "数値でないため入力できません！");
  EXPECT_EQ(h.boxes().size(), 1u);
  EXPECT_EQ(jtest::focus(h), "I-KINGK");
  EXPECT_THAT(fixture::postings(), IsEmpty());
  h.clear_trace();
  step(h, "I-KINGK", "1,234,567");
  EXPECT_TRUE(h.boxes().empty());
  EXPECT_EQ(h.shows("GD-KARZAN"), "1,234,567");
  EXPECT_EQ(jtest::focus(h), "I-KAS1");
}

// The largest amount, 10 % tax excluded, against cash that holds 9,653 on its credit side in April:
// the line's two credit postings would carry cash's April credit to 110,000,009,651, past the
// eleven digits a total holds.  The entry is refused, named so, nothing posted and the line kept;
// with an amount the total holds it goes in.  Before, it was posted and the total kept
// 10,000,009,651, the books apart from the journal.
TEST(Entry, AnEntryThatWouldCarryATotalPastItsDigitsIsRefusedAndKept) {
  testing::Harness h;
  fixture::make_company({.taxation = 2, .entry = 2});
  fixture::post({{.slip = 1, .date = 20240410, .debit = 106000, .credit = 100000, .amount = 9653}});
  jtest::open_entry(h);
  jtest::type_line(h, "20240415", "99999999999");
  EXPECT_EQ(h.shows("I-KINGKZR"), "9,999,999,999");
  h.answer(IdYes);
  h.answer(form::box::IdOK);
  step(h, "I-KINGKZR", "");
  EXPECT_EQ(h.last_box_text(),
            "科目 100 現金 の貸方の合計が 110,000,009,651 になり、11桁を超えるため登録できません！\r\r変換登録を中止します。");
  EXPECT_EQ(fixture::postings().size(), 2u);
  EXPECT_EQ(total(100, 0, 4, false), 9653);
  EXPECT_TRUE(h.is_open("HRB010"));
  EXPECT_EQ(h.shows("I-KINGK"), "99,999,999,999");
  EXPECT_EQ(h.shows("I-KAS1"), "100");

  ASSERT_TRUE(h.focus("I-KINGK"));
  h.control("I-KINGK").clear();
  h.type("89999999999");
  h.key("Enter");
  h.clear_trace();
  h.answer(IdYes);
  h.click("B-KAKUNIN");
  EXPECT_EQ(h.boxes().size(), 1u);
  EXPECT_EQ(fixture::postings().size(), 6u);
  EXPECT_EQ(total(100, 0, 4, false), Decimal(99'000'009'651LL));
  EXPECT_THAT(fixture::totals_mismatches(), IsEmpty());
}

// Accounts: an unknown code and a zero amount are refused with the beep alone; equal accounts are
// warned of; sub-accounts must be named and are posted to together with their main account; a
// department-managed account names its sub-accounts by the company's departments.
TEST(Entry, AccountsSubAccountsAndDepartments) {
  testing::Harness h;
  fixture::make_company({.taxation = 1, .entry = 0});
  DKM::Rec bank = *fixture::account(103, 0);
  bank.set(DKM::KM_HJKB, 1);
  fixture::put_account(bank);
  for (auto [sub, name] : {std::pair{1, "Ａ銀行"}, {2, "Ｂ銀行"}}) {
    DKM::Rec s = bank;
    s.set(DKM::KM_HJCD, sub);
    s.set(DKM::KM_HJKB, 2);
    s.set(DKM::KM_NAM, sj(name));
    s.set(DKM::KM_RNAM, sj(name));
    fixture::put_account(s);
  }
  DKM::Rec wages = *fixture::account(701, 0);
  wages.set(DKM::KM_HJKB, 1);
  wages.set(DKM::KM_BUSW, 1);
  fixture::put_account(wages);
  for (int sub : {1, 3, 5}) {
    DKM::Rec s = wages;
    s.set(DKM::KM_HJCD, sub);
    s.set(DKM::KM_HJKB, 2);
    fixture::put_account(s);
  }
  jtest::open_entry(h);
  step(h, "I-DATE", "20240425");
  const int beeps = h.beeps();
  step(h, "I-KAR1", "998");
  EXPECT_EQ(h.beeps(), beeps + 1);
  EXPECT_TRUE(h.boxes().empty());
  EXPECT_EQ(jtest::focus(h), "I-KAR1");
  h.type("701");
  h.key("Enter");
  ASSERT_EQ(jtest::focus(h), "I-KAR2");
  EXPECT_EQ(h.cell("GD-TBL1", 1, 1), "001");            // the company's departments
  EXPECT_EQ(h.cell("GD-TBL1", 1, 2), "本店");
  EXPECT_EQ(h.cell("GD-TBL1", 2, 1), "003");
  step(h, "I-KAR2", "3");
  EXPECT_EQ(h.shows("GD-KARNAM2"), "支店");
  h.type("0");
  h.key("Enter");
  EXPECT_EQ(h.beeps(), beeps + 2);
  EXPECT_EQ(jtest::focus(h), "I-KINGK");
  step(h, "I-KINGK", "300000");
  step(h, "I-KAS1", "103");
  ASSERT_EQ(jtest::focus(h), "I-KAS2");
  EXPECT_EQ(h.cell("GD-TBL2", 1, 1), "001");
  EXPECT_EQ(h.cell("GD-TBL2", 2, 2), "Ｂ銀行");
  step(h, "I-KAS2", "");                                  // a sub-account must be named
  EXPECT_EQ(jtest::focus(h), "I-KAS2");
  step(h, "I-KAS2", "2");
  EXPECT_EQ(h.shows("GD-KASNAM2"), "Ｂ銀行");
  EXPECT_EQ(h.shows("GD-KASZAN"), "-300,000");
  step(h, "I-TKNO", "");
  h.answer(IdYes);
  step(h, "I-TEKI", "");
  EXPECT_THAT(described(), ElementsAre("0-00001-00-0 701003/103002 300000 tax 0 z 0000 sn 0/0 y0 f0",
                                       "1-00001-00-0 103002/701003 300000 tax 0 z 0000 sn 0/0 y0 f0"));
  EXPECT_EQ(total(701, 3, 4, true), 300000);
  EXPECT_EQ(total(701, 0, 4, true), 300000);
  EXPECT_EQ(total(103, 2, 4, false), 300000);
  EXPECT_EQ(total(103, 0, 4, false), 300000);
  EXPECT_THAT(fixture::totals_mismatches(), IsEmpty());

  // The same account on both sides is warned of, and nothing is refused for it.
  step(h, "I-DATE", "");
  step(h, "I-KAR1", "734");
  step(h, "I-KINGK", "1");
  h.answer(form::box::IdOK);
  step(h, "I-KAS1", "734");
  EXPECT_EQ(h.last_box_text(), "警告：左右で同一科目を指定しています。");
  EXPECT_EQ(jtest::focus(h), "I-TKNO");
}

TEST(Entry, DescriptionNumbersAndTexts) {
  testing::Harness h;
  fixture::make_company({.taxation = 1, .entry = 0});
  jtest::open_entry(h);
  step(h, "I-DATE", "20240415");
  step(h, "I-KAR1", "100");
  step(h, "I-KINGK", "1000");
  step(h, "I-KAS1", "501");
  ASSERT_EQ(jtest::focus(h), "I-TKNO");
  EXPECT_EQ(h.cell("GD-TBL1", 1, 1), "401");             // the cash account's own descriptions
  EXPECT_EQ(h.cell("GD-TBL1", 1, 2), "現金売上");
  EXPECT_EQ(h.cell("GD-TBL2", 40, 1), "480");
  EXPECT_EQ(jtest::keys(h), "説明|１行目|２行目|３行目|４行目|摘要検索|PF7|PF8|科摘変更|PF10|PF11|終了");
  step(h, "I-TKNO", "1");                                 // the company's description 001
  EXPECT_EQ(h.shows("I-TKNO"), "");
  EXPECT_EQ(h.shows("I-TEKI"), "現金売上");
  EXPECT_EQ(h.cell("GD-TBL1", 1, 1), "");                 // the lists are emptied
  // A number added to the description: after the last character.
  h.key("Shift+Tab");
  ASSERT_EQ(jtest::focus(h), "I-TKNO");
  h.type("402");
  h.key("Enter");
  EXPECT_EQ(h.shows("I-TEKI"), "現金売上売掛金回収");
  EXPECT_EQ(jtest::keys(h), "説明|１行目|２行目|３行目|４行目|PF6|PF7|項目消去|PF9|PF10|PF11|終了");
  h.key("F8");                                            // 項目消去
  EXPECT_EQ(h.shows("I-TEKI"), "");
}

}  // namespace
}  // namespace hrb
