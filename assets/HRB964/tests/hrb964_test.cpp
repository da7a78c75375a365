// The dairy-cattle record maintenance: register, find, change and delete animal records, the
// duplicate checks and the era pickers.
#include <gtest/gtest.h>

#include "assets/HRB964/cattle_screen.h"
#include "common/file_ids.h"
#include "common/records/dgks.h"
#include "runtime/testing/fail_calls.h"
#include "runtime/testing/harness.h"
#include "runtime/testing/keyed_records.h"
#include "runtime/text/text.h"
#include "testing/company/company.h"

namespace hrb {
namespace {

using form::box::IdNo;
using form::box::IdOK;
using form::box::IdYes;

std::vector<DGKS::Rec> cattle() { return testing::read_all<DGKS::Rec>(DGKS::decl(), common::FileIds().path("DGKS")); }

class Hrb964 : public ::testing::Test {
 protected:
  void SetUp() override {
    fixture::make_company({.from_models = false});
    h.registry().add_program_screen("HRB964", &assets::make_cattle_screen);
    h.open_program_screen("HRB964");
    h.wait(0);
  }
  void kind(const char* k) {
    h.type("GI-SYORIKB", k);
    h.key("Enter");
  }
  void key(const char* bcd, const char* bcdh) {
    h.type("GI-BCD", bcd);
    h.key("Enter");
    h.type(bcdh);
    h.key("Enter");
  }
  void told(const char* text, const std::function<void()>& action) {
    h.answer(IdOK);
    action();
    EXPECT_EQ(h.last_box_text(), text);
  }
  testing::Harness h;
};

TEST_F(Hrb964, RegisterFindChangeAndDelete) {
  ASSERT_TRUE(h.is_open("HRB964"));
  EXPECT_TRUE(h.control("PF2").enabled());
  EXPECT_FALSE(h.control("PF1").enabled());
  EXPECT_EQ(h.control("GBIRNENGOULIST").item_count(), 6);   // five eras and 西暦
  told("処理区分の選択が間違っています", [&] { kind("4"); });
  kind("1");
  key("12", "0");
  EXPECT_TRUE(h.control("GI-ACD").has_focus());
  h.type("7");
  h.key("Enter");
  h.type("206");
  h.key("Enter");
  h.type("15");
  h.key("Enter");
  h.type("はなこ");
  h.key("Enter");
  h.click("G-BIRNENGOUSLC");
  EXPECT_FALSE(h.control("GI-MTNAME").enabled());
  h.select("GBIRNENGOULIST", 1);   // 令和
  EXPECT_TRUE(h.control("GI-BIRDATE").has_focus());
  EXPECT_TRUE(h.control("GI-MTNAME").enabled());
  h.type("00050401");
  h.key("Enter");
  h.type("みどり");
  h.key("Enter");
  h.type("-1500");
  h.type("GI-SALENAME", "");
  h.type("GI-KYOSAI", "3000");
  h.type("GI-ATHGAK", "200");
  h.type("GI-MEMO2", "二行目");
  h.answer(IdYes);
  h.key("Enter");   // Return in the second memo line completes the entry
  auto recs = cattle();
  ASSERT_EQ(recs.size(), 1u);
  const DGKS::Rec& r = recs[0];
  EXPECT_EQ(r.get(DGKS::GKS_KEY), "001200");
  EXPECT_EQ(r.get(DGKS::GKS_ASSET_CODE), "2060015");
  EXPECT_EQ(r.get(DGKS::GKS_BIRDATE), Decimal(50401));
  EXPECT_EQ(r.get(DGKS::GKS_BIRNENGOU), "R");
  EXPECT_EQ(r.get(DGKS::GKS_SKKNENGOU), " ");   // no date: no letter
  EXPECT_EQ(r.get(DGKS::GKS_BIRGAK), Decimal(-1500));
  EXPECT_EQ(r.get(DGKS::GKS_ATHGAK), Decimal(3000));   // the compensation
  EXPECT_EQ(r.get(DGKS::GKS_HIYOGAK), Decimal(200));   // the costs
  EXPECT_EQ(r.view().substr(253, 2), "  ");
  EXPECT_EQ(h.shows("GI-BCD"), "");
  EXPECT_TRUE(h.control("GI-SYORIKB").has_focus());

  // A taken number is refused for another animal, passes for the animal itself.
  kind("1");
  told("該当番号は既に使用されています", [&] { key("12", "0"); });
  key("13", "1");
  told("この番号は既に使用されています", [&] {
    h.type("7");
    h.key("Enter");
  });
  h.type("GI-ACD", "8");
  h.key("Enter");
  h.type("206");
  h.key("Enter");
  told("この番号は既に使用されています", [&] {
    h.type("15");
    h.key("Enter");
  });
  h.type("GI-SSCDH", "16");
  h.key("Enter");
  EXPECT_TRUE(h.control("GI-NAME").has_focus());
  h.answer(IdYes);
  h.key("F2");
  EXPECT_EQ(cattle().size(), 2u);

  // Change: the record is shown; the era name of its letter beside a dated field.
  kind("2");
  told("該当レコードは有りません", [&] { key("99", "0"); });
  key("12", "0");
  EXPECT_EQ(h.shows("GI-NAME"), "はなこ");
  EXPECT_EQ(h.shows("G-BIRNENGOUNM"), "令和");
  EXPECT_EQ(h.shows("G-SKKNENGOUNM"), "");
  h.type("7");
  h.key("Enter");   // its own number passes
  EXPECT_TRUE(h.control("GI-SSCD").has_focus());
  h.type("GI-SKKDATE", "20240401");
  h.type("G-SKKNENGOUNM", "西暦");
  h.answer(IdNo);
  h.key("F2");
  EXPECT_EQ(cattle()[0].get(DGKS::GKS_SKKDATE), Decimal(0));
  EXPECT_EQ(h.shows("GI-SKKDATE"), "20240401");   // No keeps the screen
  h.answer(IdYes);
  h.key("F2");
  EXPECT_EQ(cattle()[0].get(DGKS::GKS_SKKDATE), Decimal(20240401));
  EXPECT_EQ(cattle()[0].get(DGKS::GKS_SKKNENGOU), "@");
  EXPECT_EQ(cattle()[0].get(DGKS::GKS_BIRNENGOU), "R");

  // Delete: the lookup goes straight on to the question.
  kind("3");
  h.answer(IdYes);
  key("13", "1");
  ASSERT_EQ(cattle().size(), 1u);
  told("キーをセットして下さい", [&] { h.key("F2"); });
  kind("0");
  EXPECT_FALSE(h.is_open("HRB964"));
}

// The update step, however it ends (no key set, the question answered No, stored), leaves the
// focus on the processing kind; without a key nothing is written and what was typed stays.
TEST_F(Hrb964, TheUpdateStepEndsOnTheProcessingKind) {
  kind("1");
  h.type("GI-ACD", "7");
  h.type("GI-NAME", "はなこ");
  told("キーをセットして下さい", [&] { h.key("F2"); });
  EXPECT_TRUE(h.control("GI-SYORIKB").has_focus());
  EXPECT_EQ(h.shows("GI-ACD"), "0007");
  EXPECT_EQ(h.shows("GI-NAME"), "はなこ");
  key("12", "0");
  h.answer(IdNo);
  h.key("F2");
  EXPECT_TRUE(h.control("GI-SYORIKB").has_focus());
  EXPECT_TRUE(cattle().empty());
  EXPECT_EQ(h.shows("GI-NAME"), "はなこ");
  h.type("GI-MEMO2", "");
  h.answer(IdYes);
  h.key("Enter");
  EXPECT_TRUE(h.control("GI-SYORIKB").has_focus());
  EXPECT_EQ(cattle().size(), 1u);
}

// A write, rewrite or delete the file refuses is told with its code and the fields stay as typed,
// nothing stored, so that F2 can store them again.  (The step had been silent and blanked them.)
TEST_F(Hrb964, ARefusedStoreIsToldAndKeepsTheFields) {
  kind("1");
  key("12", "0");
  h.type("GI-NAME", "はなこ");
  h.answer(IdYes);
  h.key("F2");
  ASSERT_EQ(cattle().size(), 1u);
  const std::string stored(cattle()[0].view());
  const struct {
    const char* kind;
    files::Op op;
  } cases[] = {{"1", files::Op::Write}, {"2", files::Op::Rewrite}, {"3", files::Op::Delete}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    kind(c.kind);
    files::inject_fault(common::FileIds().path("DGKS"), c.op, 1, files::FileStatus("30"));
    h.answer(IdYes);
    h.answer(IdOK);
    if (*c.kind == '3') {
      key("12", "0");   // a deletion asks at the key's Enter
    } else {
      key(*c.kind == '1' ? "13" : "12", "0");
      h.type("GI-NAME", "たろう");
      h.key("F2");
    }
    files::clear_faults();
    EXPECT_NE(h.last_box_text().find("ｺｰﾄﾞ=30"), std::string::npos) << h.last_box_text();
    EXPECT_EQ(h.shows("GI-BCD"), *c.kind == '1' ? "0013" : "0012");
    EXPECT_EQ(h.shows("GI-NAME"), *c.kind == '3' ? "はなこ" : "たろう");
    ASSERT_EQ(cattle().size(), 1u);
    EXPECT_EQ(std::string(cattle()[0].view()), stored);
  }
}

// An adult number or asset number two animals share (their keys allow it) is refused to each of
// them and to any third animal, not only to those after the first filed under it.
TEST_F(Hrb964, ANumberTwoAnimalsShareIsRefusedToEach) {
  std::vector<DGKS::Rec> start;
  for (int bcd : {5, 6, 7}) {
    DGKS::Rec r = DGKS::new_animal();
    r.set(DGKS::GKS_BCD, bcd);
    if (bcd != 7) {
      r.set(DGKS::GKS_ACD, 77);
      r.set(DGKS::GKS_SSCD, 280);
      r.set(DGKS::GKS_SSCDH, 1);
    }
    start.push_back(r);
  }
  fixture::write_file(DGKS::decl(), "DGKS", start);
  kind("2");
  for (const char* bcd : {"5", "6", "7"}) {
    SCOPED_TRACE(bcd);
    key(bcd, "0");
    told("この番号は既に使用されています", [&] {
      h.type("GI-ACD", "77");
      h.key("Enter");
    });
    EXPECT_TRUE(h.control("GI-ACD").has_focus());
    h.type("GI-ACD", "78");
    h.key("Enter");
    h.type("280");
    h.key("Enter");
    told("この番号は既に使用されています", [&] {
      h.type("1");
      h.key("Enter");
    });
    EXPECT_TRUE(h.control("GI-SSCDH").has_focus());
    h.type("GI-SSCDH", "2");
    h.key("Enter");
    EXPECT_TRUE(h.control("GI-NAME").has_focus());
  }
}

// Every amount of an animal takes all eleven digits of its field: stored as typed and shown
// again whole when the animal is found for a change.
TEST_F(Hrb964, ElevenDigitAmountsAreKeptWhole) {
  struct Amount {
    const char* control;
    files::Packed field;
  };
  const Amount amounts[] = {
      {"GI-BIRGAK", DGKS::GKS_BIRGAK},   {"GI-ZZANGAK", DGKS::GKS_ZZANGAK}, {"GI-SKKGAK", DGKS::GKS_SKKGAK},
      {"GI-KZANGAK", DGKS::GKS_KZANGAK}, {"GI-BIRGAKR", DGKS::GKS_BIRGAKR}, {"GI-SKKZAN", DGKS::GKS_SKKZAN},
      {"GI-KYOSAI", DGKS::GKS_ATHGAK},   {"GI-SALEGAK", DGKS::GKS_SALEGAK}, {"GI-ATHGAK", DGKS::GKS_HIYOGAK},
      {"GI-BSONEKI", DGKS::GKS_BSONEKI},
  };
  kind("1");
  key("12", "0");
  for (const Amount& a : amounts) h.type(a.control, "-98765432109");
  h.answer(IdYes);
  h.key("F2");
  ASSERT_EQ(cattle().size(), 1u);
  for (const Amount& a : amounts) EXPECT_EQ(cattle()[0].get(a.field), Decimal(-98'765'432'109LL)) << a.control;
  kind("2");
  key("12", "0");
  for (const Amount& a : amounts) EXPECT_EQ(h.shows(a.control), "-98,765,432,109") << a.control;
}

// Every date of an animal is typed as its digits: a point (4.5 for 4月5日), a comma or a sign is
// no date, refused as the entry screens refuse a wrong date, the user kept in the field with what
// was typed, and nothing is stored until it is mended.
TEST_F(Hrb964, APointACommaOrASignInADateIsNoDate) {
  struct Date {
    const char* control;
    const char* typed;
    const char* mended;
    files::Zoned field;
  };
  const Date dates[] = {
      {"GI-BIRDATE", "4.5", "20230405", DGKS::GKS_BIRDATE},
      {"GI-SKKDATE", "2024,4,5", "20240405", DGKS::GKS_SKKDATE},
      {"GI-SKKDATE2", "-202404", "202404", DGKS::GKS_SKKDATE2},
      {"GI-SALEDATE", "2025.04.05", "20250405", DGKS::GKS_SALEDATE},
  };
  kind("1");
  key("12", "0");
  for (const Date& d : dates) {
    SCOPED_TRACE(d.control);
    h.type(d.control, d.typed);
    told("日付が正しくありません。", [&] { h.key("Enter"); });
    EXPECT_TRUE(h.control(d.control).has_focus());
    EXPECT_EQ(h.shows(d.control), d.typed);
    told("日付が正しくありません。", [&] { h.key("F2"); });   // no question: the entry is not completed
    EXPECT_TRUE(cattle().empty());
    for (std::size_t i = 0; d.typed[i]; ++i) h.key("Backspace");
    const std::size_t boxes = h.boxes().size();
    h.type(d.mended);
    h.key("Enter");
    EXPECT_EQ(h.boxes().size(), boxes);
    EXPECT_FALSE(h.control(d.control).has_focus());
  }
  h.answer(IdYes);
  h.key("F2");
  ASSERT_EQ(cattle().size(), 1u);
  for (const Date& d : dates) EXPECT_EQ(cattle()[0].get(d.field), Decimal::parse(d.mended).value()) << d.control;
}

}  // namespace
// A read of the cattle master that the disk fails is neither the animal found nor its number
// free: each kind of entry is told the file and the failure, the key kept, and nothing is stored
// (a 変更 or 削除 is not told that the animal is not there, a new animal is not begun).
TEST_F(Hrb964, AFailedReadOfTheMasterIsToldNotTakenForNoAnimal) {
  kind("1");
  key("12", "0");
  h.answer(IdYes);
  h.key("F2");
  ASSERT_EQ(cattle().size(), 1u);
  const std::string stored(cattle()[0].view());
  for (const char* k : {"1", "2", "3"}) {
    SCOPED_TRACE(k);
    kind(k);
    h.type("GI-BCD", "12");
    h.key("Enter");
    h.type("0");
    h.answer(IdOK);
    testing::FailCalls::fail(testing::kRead, "GKS", 1, EIO, 1000);
    h.key("Enter");
    testing::FailCalls::off();
    EXPECT_NE(h.last_box_text().find("ｺｰﾄﾞ=95"), std::string::npos) << h.last_box_text();
    EXPECT_TRUE(h.control("GI-BCDH").has_focus());
    EXPECT_EQ(h.shows("GI-BCD"), "0012");
  }
  ASSERT_EQ(cattle().size(), 1u);
  EXPECT_EQ(std::string(cattle()[0].view()), stored);
}

}  // namespace hrb
