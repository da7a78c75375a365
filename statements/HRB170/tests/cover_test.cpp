// The farm cover HRB170A on a farm company: the proposals of a new record reach the record only
// through a page key, a stored cover is shown as stored whatever the company master says, Enter
// puts the period's defaults into empty fields and goes round, and a date that is no day of the
// calendar, or a point in a part of the period, is told and not stored, the cover kept open.

#include <gtest/gtest.h>

#include "common/records/dka170.h"
#include "common/records/djm.h"
#include "runtime/files/keyed_file.h"
#include "runtime/form/runtime.h"
#include "runtime/testing/harness.h"
#include "runtime/text/text.h"
#include "statements/common/testing.h"
#include "testing/company/company.h"

namespace hrb::hrb170 {
namespace {

using R = DKA170;
constexpr const char* kStatement = "DATA/D0001KA.DAT";

R::Rec stored() { return statements::testing::read_record<R>(kStatement); }
std::string shown(testing::Harness& h, const char* control) { return to_utf8(text::rtrim(h.control(control).text())); }

struct Farm {
  testing::Harness h;
  Farm() {
    DJM::Rec jm = fixture::make_company({.business_type = 4, .name = "みどり農園"});
    jm.set(DJM::JM_DNAM, sj("田中一郎"));
    jm.set(DJM::JM_ADR1, sj("長野県松本市"));
    files::KeyedFile f(DJM::decl());
    EXPECT_EQ(f.open("DATA/D0001JM.DAT", files::OpenMode::IO), "00");
    EXPECT_EQ(f.rewrite(jm), "00");
    EXPECT_EQ(f.close(), "00");
  }
  void open() { ASSERT_GE(h.open("HRB170.DLL", "HRB170A"), 0); }
};

// Everything outside the cover's 18 fields: the key and kind, two reserved stretches and all
// from the profit and loss on.
std::string outside_cover(const R::Rec& r) {
  const std::string v(r.view());
  return v.substr(0, 2) + v.substr(170, 16) + v.substr(218, 10) + v.substr(284);
}

TEST(FarmCover, ANewRecordGetsTheProposalsOnlyThroughTheSave) {
  Farm x;
  x.open();
  EXPECT_FALSE(x.h.exists("DATA/D0001KA.DAT"));   // the empty farm record is the save's to write
  EXPECT_EQ(shown(x.h, "GNAME"), "田中一郎");
  EXPECT_EQ(shown(x.h, "GADR1"), "長野県松本市");
  EXPECT_EQ(shown(x.h, "GNENGOU"), "令和");
  EXPECT_EQ(shown(x.h, "GSAKNENGO"), "令和");
  EXPECT_EQ(shown(x.h, "GYAGOU"), "");   // the farm name is not proposed
  EXPECT_EQ(x.h.control("GNENDO").value().to_int(), 6);
  EXPECT_EQ(x.h.control("GSAKUSEIBI").value().to_int(), 60401);   // 1 April 2024 in the era
  EXPECT_TRUE(x.h.control("GNENGOU").has_focus());

  x.h.key("F12");
  EXPECT_FALSE(x.h.is_open("HRB170A"));
  const R::Rec r = stored();
  EXPECT_EQ(r.get_int(R::KA_GYOUSYU_KBN), 3);
  EXPECT_EQ(r.view().substr(276, 8), "01011231");
  EXPECT_EQ(to_utf8(text::rtrim(r.get(R::KA_NAME))), "田中一郎");
  EXPECT_EQ(r.get_int(R::KA_SAKUSEIBI), 60401);
  EXPECT_EQ(r.get_int(R::KA_NENDO), 6);
}

TEST(FarmCover, AStoredCoverIsShownAsStoredAndOnlyItsFieldsAreSaved) {
  Farm x;
  R::Rec r = R::initialize();
  r.set(R::KA_NAME, sj("手入力の氏名"));
  r.set(R::KA_SYUSI_TEXT, sj("残す"));
  r.set(R::KA_FILLER1, sj("残"));
  r.set(R::KA_AOIRO_GAK.at(1), std::int64_t{1'200'000});
  r.set(R::KA_OWARI_MM, std::int64_t{12});
  r.set(R::KA_OWARI_DD, std::int64_t{31});
  statements::testing::write_record<R>(kStatement, r);
  const R::Rec before = stored();

  x.open();
  EXPECT_EQ(shown(x.h, "GNAME"), "手入力の氏名");
  EXPECT_EQ(shown(x.h, "GADR1"), "");   // nothing from the company master
  EXPECT_EQ(x.h.control("GOWARITUKI").value().to_int(), 12);
  // Nine full-width characters fill the farm name; the tenth is not cut in half.
  x.h.type("GYAGOU", "緑緑緑緑緑緑緑緑緑");
  x.h.type("GGYOUSYU", "野菜野菜野菜野菜ア");
  x.h.key("F9");
  const R::Rec after = stored();
  EXPECT_EQ(to_utf8(after.get(R::KA_YAGOU)), "緑緑緑緑緑緑緑緑");
  EXPECT_EQ(to_utf8(after.get(R::KA_GYOUSYU)), "野菜野菜野菜野菜");
  EXPECT_EQ(outside_cover(after), outside_cover(before));
}

TEST(FarmCover, EnterGivesThePeriodItsDefaultsAndGoesRound) {
  struct Case { const char* from; const char* typed; const char* to; int value; };
  const Case cases[] = {
      {"GKAISITUKI", "", "GKAISIBI", 1},  {"GKAISIBI", "", "GOWARITUKI", 1},
      {"GOWARITUKI", "", "GOWARIBI", 12}, {"GOWARIBI", "", "GNAME", 31},
      {"GOWARITUKI", "10", "GOWARIBI", 10}, {"GSAKUSEIBI", "", "GKAISITUKI", 0},
      {"GADR2", "", "GGYOUSYU", 0},       {"GZEITEL", "", "GNENGOU", 0},
  };
  Farm x;
  x.open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    x.h.type(c.from, c.typed);
    x.h.key("Enter");
    EXPECT_TRUE(x.h.control(c.to).has_focus());
    if (c.value) {
      EXPECT_EQ(x.h.control(c.from).value().to_int(), c.value);
    }
  }
}

// A month 13, a day 32 or a date of a month 13 is refused as its typing ends, and again by the
// save key; a day 0 beside its month (none of the month's days) by the save.
TEST(FarmCover, ADayOffTheCalendarIsToldAndNothingStored) {
  struct Case { const char* control; const char* typed; int boxes; };
  const Case cases[] = {{"GOWARITUKI", "13", 2}, {"GKAISIBI", "32", 2}, {"GOWARIBI", "0", 1}, {"GSAKUSEIBI", "061301", 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control);
    Farm x;
    x.open();
    x.h.key("F12");   // the proposals stored
    const std::string before(stored().view());
    x.open();
    x.h.type(c.control, c.typed);
    if (c.boxes == 1) x.h.type("GNAME", "変えた名前");
    for (int i = 0; i < c.boxes; ++i) x.h.answer(form::box::IdOK);
    if (c.boxes == 2) x.h.key("Enter");
    x.h.key("F9");
    ASSERT_EQ(x.h.boxes().size(), static_cast<std::size_t>(c.boxes));
    for (const auto& b : x.h.boxes()) EXPECT_EQ(to_utf8(b->text), "日付が正しくありません。");
    EXPECT_EQ(std::string(stored().view()), before);
  }
  // The preparation date counts in the era beside it: 29 February of 令和7 (2025) is no day, of
  // 令和6 (2024) it stands.
  Farm x;
  x.open();
  x.h.type("GSAKUSEIBI", "070229");
  x.h.answer(form::box::IdOK);
  x.h.key("F9");
  EXPECT_EQ(x.h.last_box_text(), "日付が正しくありません。");
  EXPECT_TRUE(x.h.control("GSAKUSEIBI").has_focus());
  for (int i = 0; i < 6; ++i) x.h.key("Backspace");
  x.h.type("060229");
  x.h.key("F9");
  EXPECT_EQ(stored().get_int(R::KA_SAKUSEIBI), 60229);
}

// A cover read back is saved by the rule its period is typed by: a period that names no day (自 2
// 月30日) is told at the save key, the focus on the day to mend, the cover kept open and nothing
// stored; 29 February, a day of some year, is saved.
TEST(FarmCover, AStoredPeriodIsSavedByTheRuleItIsTypedBy) {
  const struct {
    std::int64_t day;
    bool saved;
  } cases[] = {{30, false}, {29, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.day);
    Farm x;
    R::Rec r = R::initialize();
    r.set(R::KA_KAISI_MM, std::int64_t{2});
    r.set(R::KA_KAISI_DD, c.day);
    r.set(R::KA_OWARI_MM, std::int64_t{12});
    r.set(R::KA_OWARI_DD, std::int64_t{31});
    statements::testing::write_record<R>(kStatement, r);
    const std::string before(stored().view());
    x.open();
    x.h.type("GNAME", "田中太郎");
    if (!c.saved) x.h.answer(form::box::IdOK);
    x.h.key("F9");
    if (c.saved) {
      EXPECT_FALSE(x.h.is_open("HRB170A"));
      EXPECT_EQ(stored().get_int(R::KA_KAISI_DD), c.day);
      EXPECT_EQ(to_utf8(text::rtrim(stored().get(R::KA_NAME))), "田中太郎");
      continue;
    }
    EXPECT_EQ(x.h.last_box_text(), "日付が正しくありません。");
    ASSERT_TRUE(x.h.is_open("HRB170A"));
    EXPECT_TRUE(x.h.control("GKAISIBI").has_focus());
    EXPECT_EQ(shown(x.h, "GNAME"), "田中太郎");
    EXPECT_EQ(std::string(stored().view()), before);
  }
}

// A new cover whose period names no day (自 2月30日): the page key brings the box and the cover
// stays open with everything on it, the proposals of the company master and the period as typed,
// the focus on the period, and nothing is stored; mended, the same key stores it all.  (Before,
// the cover closed unwritten, and opened again empty.)
TEST(FarmCover, AWrongPeriodKeepsTheCoverOpenWithItsProposals) {
  for (const char* key : {"F12", "F9", "F8"}) {
    SCOPED_TRACE(key);
    Farm x;
    x.open();
    x.h.type("GNAME", "田中太郎");
    x.h.type("GKAISITUKI", "2");
    x.h.type("GKAISIBI", "30");
    x.h.answer(form::box::IdOK);
    x.h.key(key);
    ASSERT_FALSE(x.h.boxes().empty());
    EXPECT_EQ(x.h.last_box_text(), "日付が正しくありません。");
    ASSERT_TRUE(x.h.is_open("HRB170A"));
    EXPECT_EQ(shown(x.h, "GNAME"), "田中太郎");
    EXPECT_EQ(shown(x.h, "GADR1"), "長野県松本市");
    EXPECT_EQ(shown(x.h, "GNENGOU"), "令和");
    EXPECT_EQ(x.h.control("GKAISITUKI").value().to_int(), 2);
    EXPECT_EQ(shown(x.h, "GKAISIBI"), "30");
    EXPECT_EQ(x.h.control("GOWARITUKI").value().to_int(), 12);
    EXPECT_EQ(x.h.control("GOWARIBI").value().to_int(), 31);
    EXPECT_TRUE(x.h.control("GKAISITUKI").has_focus() || x.h.control("GKAISIBI").has_focus());
    EXPECT_FALSE(x.h.exists("DATA/D0001KA.DAT"));   // nothing stored, not even the empty record

    // The refused day is still being typed: the user rubs it out and types the day meant.
    x.h.focus("GKAISIBI");
    x.h.key("Backspace");
    x.h.key("Backspace");
    x.h.type("GKAISIBI", "28");
    x.h.key(key);
    EXPECT_FALSE(x.h.is_open("HRB170A"));
    const R::Rec r = stored();
    EXPECT_EQ(r.view().substr(276, 8), "02281231");
    EXPECT_EQ(to_utf8(text::rtrim(r.get(R::KA_NAME))), "田中太郎");
    EXPECT_EQ(to_utf8(text::rtrim(r.get(R::KA_ADDR1))), "長野県松本市");
    EXPECT_EQ(r.get_int(R::KA_NENDO), 6);
  }
}

// The period is a date typed in parts: a point in its month or day (4.5 for 4月5日) is no date,
// told at once and kept as typed, and the page is not stored over it.
TEST(FarmCover, APointInAPartOfThePeriodIsNoDate) {
  Farm x;
  x.open();
  x.h.key("F12");   // the proposals stored
  const std::string before(stored().view());
  x.open();
  for (const char* part : {"GKAISITUKI", "GKAISIBI", "GOWARITUKI", "GOWARIBI"}) {
    SCOPED_TRACE(part);
    x.h.clear_trace();
    x.h.type(part, "4.5");
    x.h.answer(form::box::IdOK);
    x.h.key("Enter");
    x.h.answer(form::box::IdOK);
    x.h.key("F9");
    ASSERT_EQ(x.h.boxes().size(), 2u);
    for (const auto& b : x.h.boxes()) EXPECT_EQ(to_utf8(b->text), "日付が正しくありません。");
    EXPECT_TRUE(x.h.control(part).has_focus());
    EXPECT_EQ(shown(x.h, part), "4.5");
    EXPECT_EQ(std::string(stored().view()), before);
    x.h.key("Backspace");
    x.h.key("Backspace");
    x.h.key("Enter");   // "4" is a month and a day
  }
}

}  // namespace
}  // namespace hrb::hrb170
