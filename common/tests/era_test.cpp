#include "common/era.h"

#include <gtest/gtest.h>

#include "common/file_ids.h"
#include "common/tests/install_dir.h"
#include "runtime/files/keyed_file.h"
#include "runtime/text/text.h"

namespace hrb::common {
namespace {

TEST(EraRule, LettersNamesAndOffsets) {
  struct Case {
    char letter;
    const char* name;
    int offset;
  };
  const Case cases[] = {{'M', "明治", 1867}, {'T', "大正", 1911}, {'S', "昭和", 1925}, {'H', "平成", 1988}, {'R', "令和", 2018}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.letter);
    EXPECT_EQ(era_offset(c.letter), c.offset);
    EXPECT_EQ(era_offset(sj(c.name)), c.offset);
    EXPECT_EQ(era_letter(sj(c.name)), c.letter);
    EXPECT_EQ(era_letter(text::fit(sj(c.name), 256)), c.letter);   // a name field padded with blanks
    EXPECT_EQ(era_name(c.letter), sj(c.name));
  }
  // Anything else is a western date.
  for (const char* other : {"西暦", "", "    ", "令和元", "ABCD", "令"}) {
    EXPECT_EQ(era_letter(sj(other)), kWesternLetter) << other;
    EXPECT_EQ(era_offset(sj(other)), std::nullopt) << other;
  }
  for (char other : {'@', 'X', ' ', 'r', '\0'}) {
    EXPECT_EQ(era_offset(other), std::nullopt) << other;
    EXPECT_EQ(era_name(other), sj("西暦"));
  }
}

TEST(EraRule, EightDigitDates) {
  EXPECT_EQ(western_date(310401, 'H'), 20190401);
  EXPECT_EQ(western_date(10501, 'R'), 20190501);
  EXPECT_EQ(western_date(640107, 'S'), 19890107);
  EXPECT_EQ(western_date(450730, 'M'), 19120730);
  EXPECT_EQ(western_date(150101, 'T'), 19260101);
  EXPECT_EQ(western_date(20240401, '@'), 20240401);   // western already
  EXPECT_EQ(western_date(20240401, 'X'), 20240401);
  EXPECT_EQ(western_date(0, 'R'), 0);                 // no date
  EXPECT_EQ(western_date_by_offset(60401, 2018), 20240401);
  EXPECT_EQ(era_date(20240401, 2018), 60401);
  EXPECT_EQ(era_date(0, 2018), 0);
  EXPECT_EQ(western_year(6, 2018), 2024);
}

// A year shown with its calendar, and the era of an offset.
TEST(EraRule, YearsNameTheirCalendar) {
  EXPECT_EQ(calendar_year_text(5, 'R'), sj("令和 5"));
  EXPECT_EQ(calendar_year_text(31, 'H'), sj("平成31"));
  EXPECT_EQ(calendar_year_text(2024, '@'), "2024");
  EXPECT_EQ(calendar_year_text(24, '@'), "0024");     // western as stored, in four digits
  EXPECT_EQ(calendar_year_text(2024, ' '), "2024");
  for (const Era& e : eras()) EXPECT_EQ(era_letter_by_offset(e.offset), e.letter);
  for (int other : {0, 1900, 2019, -2018}) EXPECT_EQ(era_letter_by_offset(other), kWesternLetter) << other;
  // Dates and months with their calendar: month and day in two places, a leading zero a space.
  EXPECT_EQ(calendar_date_text(50401, 'R'), sj("令和 5年 4月 1日"));
  EXPECT_EQ(calendar_date_text(20241231, '@'), sj("2024年12月31日"));
  EXPECT_EQ(calendar_month_text(610, 'R'), sj("令和 6年10月"));
  EXPECT_EQ(calendar_month_text(202004, ' '), sj("2020年 4月"));
  EXPECT_EQ(calendar_slash_date(20240105, '@'), "2024/ 1/ 5");
  EXPECT_EQ(calendar_slash_date(310430, 'H'), sj("平成31/ 4/30"));
  EXPECT_EQ(calendar_slash_month(509, 'R'), sj("令和 5/ 9"));
}

TEST(EraRule, TheEraOfAWesternDateByTheFirstDays) {
  const std::pair<std::int32_t, char> cases[] = {
      {20190430, 'H'}, {20190501, 'R'}, {20070401, 'H'}, {19890107, 'S'}, {19890108, 'H'},
      {19261224, 'T'}, {19261225, 'S'}, {19120730, 'T'}, {18680125, 'M'}, {29991231, 'R'},
  };
  for (auto [date, letter] : cases) {
    ASSERT_NE(era_of_date(date), nullptr) << date;
    EXPECT_EQ(era_of_date(date)->letter, letter) << date;
  }
  EXPECT_EQ(era_of_date(18680124), nullptr);
  EXPECT_EQ(era_of_date(0), nullptr);
}

// A date typed beside an era is read one way: a date field of that era takes it exactly when the
// era that holds its day is that era (day_in_its_era), and a screen that shows the day in the
// era that holds it takes every day of the era's figures.
TEST(EraRule, ADateOfAnEraIsADayOfTheEraThatHoldsIt) {
  const struct {
    std::int32_t typed;
    char letter;
    char holder;   // the era day_in_its_era shows it in
  } cases[] = {
      {10430, 'R', 'H'}, {10501, 'R', 'R'}, {310430, 'H', 'H'}, {310501, 'H', 'R'},
      {640107, 'S', 'S'}, {640108, 'S', 'H'}, {10107, 'H', 'S'}, {10108, 'H', 'H'},
      {11225, 'S', 'S'}, {11224, 'S', 'T'}, {61201, 'R', 'R'}, {320101, 'H', 'R'},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.typed) + " " + c.letter);
    const std::optional<EraDay> held = day_in_its_era(c.typed, c.letter);
    ASSERT_TRUE(held);
    EXPECT_EQ(held->letter, c.holder);
    EXPECT_EQ(days::names_a_day(c.typed, days::Names::YearMonthDay, date_years(c.letter)), c.holder == c.letter);
    EXPECT_TRUE(days::names_a_day(c.typed, days::Names::YearMonthDay, date_years(c.letter, days::FourDigits::Western)));
  }
  // A month or a year with a day of the era is one of the era's.
  EXPECT_FALSE(days::names_a_day(104, days::Names::YearMonth, date_years('R')));
  EXPECT_TRUE(days::names_a_day(105, days::Names::YearMonth, date_years('R')));
  EXPECT_TRUE(days::names_a_day(3104, days::Names::YearMonth, date_years('H')));
  EXPECT_TRUE(days::names_a_day(31, days::Names::Year, date_years('H')));
  EXPECT_FALSE(days::names_a_day(32, days::Names::Year, date_years('H')));
  EXPECT_TRUE(days::names_a_day(99, days::Names::Year, date_years('R')));   // 令和 has no end yet
  EXPECT_TRUE(days::names_a_day(20240101, days::Names::YearMonthDay, date_years('@')));
}

SCMS::Rec management_record() {
  SCMS::Rec r;
  r.initialize();
  r.set(SCMS::CMS_KEY, 1);
  r.set(SCMS::CMS_NENGOUKBN.at(1), "5");
  r.set(SCMS::CMS_NENGOUNM.at(1), sj("令和"));
  r.set(SCMS::CMS_NENDIF.at(1), 2018);
  r.set(SCMS::CMS_NENGOUKBN.at(2), "4");
  r.set(SCMS::CMS_NENGOUNM.at(2), sj("平成"));
  r.set(SCMS::CMS_NENDIF.at(2), 1988);
  r.set(SCMS::CMS_NENGOUNM.at(4), sj("西暦"));   // a name with a zero offset is an era too
  r.set(SCMS::CMS_NENDIF.at(4), 0);
  return r;
}

TEST(EraTable, ListsAndLooksUpByName) {
  const EraTable t(management_record());
  EXPECT_EQ(t.names(), (std::vector<std::string>{sj("令和"), sj("平成"), sj("西暦")}));
  EXPECT_EQ(t.entry(1).code, "5");
  EXPECT_TRUE(t.entry(3).empty());
  EXPECT_EQ(t.find(sj("平成")), 2);
  EXPECT_EQ(t.find(text::fit(sj("平成"), 20)), 2);
  EXPECT_EQ(t.offset(sj("令和")), 2018);
  EXPECT_EQ(t.offset(sj("西暦")), 0);
  EXPECT_EQ(t.offset(sj("昭和")), std::nullopt);
  EXPECT_EQ(t.find("    "), 0);
  EXPECT_THROW(t.entry(7), std::out_of_range);
}

TEST(EraTable, AddsANewEraOnceIntoTheFirstEmptyEntry) {
  EraTable t(management_record());
  EXPECT_EQ(t.add(sj("昭和"), 1925), 3);
  EXPECT_EQ(t.add(sj("昭和"), 1925), 0);            // known now
  EXPECT_EQ(t.add("    ", 0), 0);                  // blank
  EXPECT_EQ(t.add(sj("大正"), 1911), 5);
  // Entries 1-5 are used: the company information screen may still use entry 6, company
  // creation (entries 1-5 only) adds nothing.
  EraTable creation = t;
  EXPECT_EQ(creation.add(sj("明治"), 1867, 5), 0);
  EXPECT_EQ(t.add(sj("明治"), 1867), 6);
  EXPECT_EQ(t.add(sj("新元"), 2100), 0);           // full
  // An era already in entry 6 is not added again by the screen.
  EXPECT_EQ(t.add(sj("明治"), 1867), 0);
}

TEST(EraTable, NegativeOffsetsSurviveTheRecord) {
  EraTable t;
  EXPECT_EQ(t.add(sj("試験"), -12), 1);
  SCMS::Rec r = management_record();
  t.store(r);
  // The sign lies in the zone of the last digit: hex 5 for a negative value.
  EXPECT_EQ(static_cast<unsigned char>(r.data()[SCMS::CMS_NENDIF.at(1).off + 3]) >> 4, 0x5);
  const EraTable back(r);
  EXPECT_EQ(back.offset(sj("試験")), -12);
  EXPECT_TRUE(back.entry(2).empty());
  EXPECT_EQ(back.names().size(), 1u);
}

class EraFileTest : public testing::InstallDir {};

TEST_F(EraFileTest, ReadsTheManagementFile) {
  FileIds ids;
  EXPECT_EQ(read_era_table(ids).status(), "35");
  {
    files::KeyedFile cms(SCMS::decl());
    ASSERT_EQ(cms.open(ids.fget_prc("SCMS"), files::OpenMode::Output), "00");
    ASSERT_EQ(cms.write(management_record()), "00");
    EXPECT_EQ(cms.close(), files::status::kOk);
  }
  const files::Got<EraTable> t = read_era_table(ids);
  ASSERT_EQ(t.status(), "00");
  EXPECT_EQ(t->offset(sj("平成")), 1988);
  EXPECT_EQ(t->names().size(), 3u);
}

}  // namespace
}  // namespace hrb::common
