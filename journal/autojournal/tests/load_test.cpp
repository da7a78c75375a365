/*
 * Drives the load step from one CSV line to a checked work record, with the masters replaced by an
 * in-memory fake. The CSV text is split into a link record, given a line number and converted
 * against a company built for the test, which yields the work line together with its error marks.
 * The tests then read those marks and the verdicts drawn from them: error line, another company's
 * line, or neither. Nothing is shared between tests, since company, masters and record are built
 * afresh for each load.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

#include "journal/autojournal/engine.h"
#include "journal/autojournal/load.h"

namespace hrb::autojournal {
namespace {

// Accounts by external code: 100 needs a sub-account (001 exists), 200 has none; 300 is unknown;
// reading account 900 fails.  Description 005 exists.
class FakeMasters : public Masters {
 public:
  Lookup account(int external, int sub, DKM::Rec& out) override {
    // Tested ahead of the map, so 900 answers Failed and not Missing; the load is expected to mark
    // both alike, with 1. In either case out is left as the caller passed it.
    if (external == 900) return Lookup::Failed;
    auto it = accounts_.find({external, sub});
    if (it == accounts_.end()) return Lookup::Missing;
    out = DKM::Rec();
    out.initialize();
    out.set(DKM::KM_SYCD, std::int64_t{it->second.first});
    // The kind decides whether a bare account passes: 100 without a sub-account carries 1 and is
    // refused, 200 carries 0 and is accepted.
    out.set(DKM::KM_HJKB, std::int64_t{it->second.second});
    return Lookup::Found;
  }
  Lookup description(int number) override { return number == 5 ? Lookup::Found : Lookup::Missing; }

 private:
  // (external, sub) -> (internal code, sub-account kind)
  std::map<std::pair<int, int>, std::pair<int, int>> accounts_ = {
      {{100, 0}, {11, 1}}, {{100, 1}, {11, 2}}, {{200, 0}, {22, 0}}};
};

// Builds company 1 with a fiscal year from January to December. Calendar 1 writes dates with year
// 6, other values with 2024; offset is the distance between the two, 2018 + 6 = 2024.
DJM::Rec company(int calendar, int offset) {
  DJM::Rec jm;
  jm.initialize();
  jm.set(DJM::JM_JCOD, std::int64_t{1});
  jm.set(DJM::JM_RKBN, std::int64_t{calendar});
  jm.set(DJM::JM_NENDIF, std::int64_t{offset});
  const std::int64_t y = calendar == 1 ? 6 : 2024;
  jm.set(DJM::JM_KYMD, y * 10000 + 101);
  // Ordinary months close on day 28, so 20240399 matches no closing date, while entry 14 below
  // holds 20241299, the one day-99 date the date test accepts.
  for (int i = 1; i <= 12; ++i) jm.set(DJM::JM_SYMD.at(i), y * 10000 + i * 100 + 28);
  jm.set(DJM::JM_SYMD.at(13), y * 10000 + 1231);
  jm.set(DJM::JM_SYMD.at(14), y * 10000 + 1299);
  // Entries 15 to 20 run into the next year, 20250115 to 20250120 in the western calendar. That is
  // why 20250110 is still accepted and 20250201 is marked.
  for (int i = 15; i <= 20; ++i) jm.set(DJM::JM_SYMD.at(i), (y + 1) * 10000 + 100 + i);
  return jm;
}

struct Loaded {
  std::optional<DPB::Rec> line;
  // Needs a loaded line, so tests that could get none assert it first. The value is narrowed to
  // int, enough for marks, classes and dates; the amount is read through get_int directly.
  int m(const files::Zoned& f) const { return static_cast<int>(line->get_int(f)); }
};

Loaded load(const std::string& csv, const DJM::Rec& jm = company(2, 2018)) {
  DPA::Rec link;
  // EXPECT and not ASSERT, because a fatal assertion can't be used in a function that returns a
  // value.
  EXPECT_TRUE(split_link_line(csv, link)) << csv;
  // The splitter is called directly here, so the line number is set by hand; 7 is what the tests
  // look for afterwards.
  link.set(DPA::DPA_GYNO, std::int64_t{7});
  FakeMasters masters;
  return {load_line(link, company_of(jm, 2), masters)};
}

TEST(LinkLoad, ConvertsAGoodLine) {
  Loaded l = load("000001,20240401,-1234,100,001,200,,abc,,1,0,0,1,4,1,,x");
  ASSERT_TRUE(l.line);
  EXPECT_EQ(l.m(DPB::DPB_GYNO), 7);
  EXPECT_EQ(l.line->get_int(DPB::DPB_KINGK), -1234);
  EXPECT_EQ(l.m(DPB::DPB_SWDT), 20240401);
  EXPECT_EQ(l.m(DPB::DPB_ZKBN), 1);
  EXPECT_EQ(l.m(DPB::DPB_ZEKB), 1);
  // The class is put together from single digits in the text: 4 in the thousands and 1 in the tens
  // give 4010.
  EXPECT_EQ(l.m(DPB::DPB_ZEIKBZR), 4010);
  EXPECT_EQ(l.m(DPB::DPB_ZEIKBZS), 90);     // d1 blank -> 0, d3 a letter -> 9
  // A blank third digit is 0 (no tax), never 9.
  EXPECT_EQ(load("000001,20240401,5,100,,200,,,,1,0,0,1,4,,,").m(DPB::DPB_ZEIKBZR), 4000);
  EXPECT_EQ(l.line->get(DPB::DPB_TEK1), "abc" + std::string(17, ' '));
  // Pointers to the field descriptors let one loop cover the marks, and a failure names its field.
  for (const files::Zoned* f : {&DPB::DPB_ER_JMCD, &DPB::DPB_ER_SWDT, &DPB::DPB_ER_KINGK, &DPB::DPB_ER_KAR1,
                                &DPB::DPB_ER_KAR2, &DPB::DPB_ER_KAS1, &DPB::DPB_ER_KAS2, &DPB::DPB_ER_TKNO,
                                &DPB::DPB_ER_KINGKZR, &DPB::DPB_ER_KINGKZS, &DPB::DPB_KSFLG})
    EXPECT_EQ(l.m(*f), 0) << f->name;
  EXPECT_FALSE(is_error_line(*l.line));
  // The line's mode defaults to the company's input method.
  EXPECT_EQ(load("1,20240401,5,200,,200").m(DPB::DPB_ZEKB), 2);
}

TEST(LinkLoad, DateFollowsTheEntryScreensRule) {
  struct Case {
    const char* date;
    int mark;
  } cases[] = {
      {"20240101", 0}, {"20241231", 0}, {"20231231", 1},
      {"20240229", 0}, {"20240230", 1},   // February is checked like every month
      {"20240431", 1}, {"20240400", 1},
      {"20241299", 0}, {"20240399", 1},   // day 99 only as the closing date
      {"20250110", 0},                    // after the year's end, up to the last entry date
      {"20250201", 1},
      {"2024/4/1", 2}, {"2024 4 1", 2},   // no number
  };
  for (const Case& c : cases) {
    // Account 200 needs no sub-account and the amount is valid, so the date alone can make this an
    // error line.
    Loaded l = load(std::string("1,") + c.date + ",5,200,,200");
    ASSERT_TRUE(l.line);
    EXPECT_EQ(l.m(DPB::DPB_ER_SWDT), c.mark) << c.date;
    EXPECT_EQ(is_error_line(*l.line), c.mark != 0) << c.date;
  }
}

TEST(LinkLoad, EraCalendarTakesTheYearIntoTheEra) {
  Loaded l = load("1,20240401,5,200,,200", company(1, 2018));
  // 2024 - 2018 = 6, so 20240401 is stored as 60401; the mark stays 0 because the company's own
  // dates are in the same calendar.
  EXPECT_EQ(l.m(DPB::DPB_SWDT), 60401);
  EXPECT_EQ(l.m(DPB::DPB_ER_SWDT), 0);
  // A western company given an era year takes it the other way.
  EXPECT_EQ(load("1,00060401,5,200,,200").m(DPB::DPB_SWDT), 20240401);
}

TEST(LinkLoad, MarksFieldsAndErrorLines) {
  struct Case {
    const char* csv;
    // The one mark the case looks at. Value 1 stands for a number that was read but not accepted,
    // 2 for text that gives no usable number, such as 12-34 or one with too many digits.
    const files::Zoned* mark;
    int value;
    // Kept apart from the mark, since a mark doesn't always make an error line: a tax of 80 on an
    // amount of 5 is marked 1 and the line still passes.
    bool error_line;
  } cases[] = {
      {"2,20240401,5,200,,200", &DPB::DPB_ER_JMCD, 1, false},     // another company: kept, never shown
      {"1x,20240401,5,200,,200", &DPB::DPB_ER_JMCD, 2, false},    // no company code: the same
      {"1234567,20240401,5,200,,200", &DPB::DPB_ER_JMCD, 2, false},
      {"12345678,20240401,5,200,,200", &DPB::DPB_ER_JMCD, 2, false},
      {"-1,20240401,5,200,,200", &DPB::DPB_ER_JMCD, 2, false},
      {"1,20240401,0,200,,200", &DPB::DPB_ER_KINGK, 1, true},
      {"1,20240401,12-34,200,,200", &DPB::DPB_ER_KINGK, 2, true},
      {"1,20240401,123456789012,200,,200", &DPB::DPB_ER_KINGK, 2, true},
      {"1,20240401,5,100,,200", &DPB::DPB_ER_KAR2, 1, true},      // sub-account required
      {"1,20240401,5,100,002,200", &DPB::DPB_ER_KAR2, 1, true},   // no such sub-account
      {"1,20240401,5,300,,200", &DPB::DPB_ER_KAR1, 1, true},
      {"1,20240401,5,900,,200", &DPB::DPB_ER_KAR1, 1, true},      // a failed read is no account
      {"1,20240401,5,200,,3a0", &DPB::DPB_ER_KAS1, 2, true},
      {"1,20240401,5,200,,200,-1", &DPB::DPB_ER_KAS2, 2, true},
      {"1,20240401,5,200,,200,,,,,80", &DPB::DPB_ER_KINGKZR, 1, false},
      {"1,20240401,5,200,,200,,,,,,8.5", &DPB::DPB_ER_KINGKZS, 2, true},
  };
  for (const Case& c : cases) {
    Loaded l = load(c.csv);
    ASSERT_TRUE(l.line) << c.csv;
    EXPECT_EQ(l.m(*c.mark), c.value) << c.csv;
    EXPECT_EQ(is_error_line(*l.line), c.error_line) << c.csv;
    // Compares descriptor addresses: the line must count as foreign exactly in the cases whose
    // mark is the company code's.
    EXPECT_EQ(foreign_line(*l.line), c.mark == &DPB::DPB_ER_JMCD) << c.csv;
  }
  // An unknown main account leaves its sub-account unchecked.
  EXPECT_EQ(load("1,20240401,5,300,999,200").m(DPB::DPB_ER_KAR2), 0);
}

TEST(LinkLoad, CheckFindsInternalCodesAndDescriptions) {
  Loaded l = load("1,20240401,5,100,001,200");
  FakeMasters masters;
  Internal found;
  const Company co = company_of(company(2, 2018), 2);
  // Checks an already loaded line again, this time collecting the internal codes: external 100
  // with sub-account 1 gives 11, and 200 gives 22. The later calls leave that argument out.
  data_check(*l.line, co, masters, &found);
  EXPECT_EQ(found.debit, 11);
  EXPECT_EQ(found.credit, 22);
  l.line->set(DPB::DPB_TKNO, std::int64_t{5});
  data_check(*l.line, co, masters);
  EXPECT_EQ(l.m(DPB::DPB_ER_TKNO), 0);
  // The fake knows description 5 alone, so 6 must raise the mark, and it does so only once
  // data_check has run again on the changed record.
  l.line->set(DPB::DPB_TKNO, std::int64_t{6});
  data_check(*l.line, co, masters);
  EXPECT_EQ(l.m(DPB::DPB_ER_TKNO), 1);
}

TEST(LinkLoad, CountsAnotherCompanysLines) {
  OtherCompanyLines mixed;
  for (const char* csv : {"1,20240401,5,200,,200", "2,20240401,5,200,,200", "3,20240401,5,200,,200"}) {
    Loaded l = load(csv);
    mixed.count(*l.line, 7);
  }
  // The company's code is 1, so of the three lines those of 2 and 3 are counted.
  EXPECT_EQ(mixed.other, 2u);
  EXPECT_EQ(mixed.first_line, 7);
  EXPECT_NE(other_company_message(mixed).find("2行あります"), std::string::npos);
  OtherCompanyLines all;
  all.count(*load("42,20240401,5,200,,200").line, 7);
  // The message shows the foreign code padded to six digits, 42 as 000042.
  EXPECT_NE(other_company_message(all).find("000042"), std::string::npos);
  OtherCompanyLines own;
  own.count(*load("1,20240401,5,200,,200").line, 7);
  // With no foreign line counted the message is empty.
  EXPECT_EQ(other_company_message(own), "");
}

}  // namespace
}  // namespace hrb::autojournal
