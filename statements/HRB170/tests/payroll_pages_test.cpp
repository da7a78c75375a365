// The farm payroll pages HRB170T (income-and-expense labour), HRB170K (family employees) and
// HRB170J (hired labour) on a farm company with the shipped parameters: the opening, the typing
// aids and their hint, the Enter walks, the totals, what the keys store and post, and the
// refusals of a value its field cannot hold or a line the parameters cannot give.

#include "common/records/skp.h"
#include "runtime/form/control.h"
#include "runtime/text/text.h"
#include "statements/HRB170/tests/farm_page_test.h"

namespace hrb::hrb170 {
namespace {

using R = DKA170;
constexpr const char* kFile = FarmPageTest::kFile;
constexpr const char* kParameters = "DATA/S0000KP.DAT";

struct FarmPayrollPages : FarmPageTest {
  std::string text(const R::Rec& r, const files::X& f, int row) { return to_utf8(text::rtrim(r.get(f.at(row)))); }
  // Every byte of the record but [from, to).
  static std::string outside(const R::Rec& r, std::size_t from, std::size_t to) {
    return std::string(r.view().substr(0, from)) + std::string(r.view().substr(to));
  }
};

TEST_F(FarmPayrollPages, LabourOpensOnANewRecordWithItsAidsAndWalk) {
  open("HRB170T");
  EXPECT_TRUE(h.boxes().empty());
  EXPECT_FALSE(h.exists(kFile));   // made by the save, not by the opening
  EXPECT_EQ(focused(), "GNAME1");
  EXPECT_FALSE(h.control("LABEL114").visible());

  // Relation "１" is 妻: the sex codes' hint is not shown while a relation is typed.
  enter({"山田花子"});
  EXPECT_EQ(focused(), "GSEX1");
  h.type("１");
  EXPECT_FALSE(h.control("LABEL114").visible());
  h.key("Enter");
  EXPECT_EQ(h.shows("GSEX1"), "妻");
  enter({"45", "1", "12"});
  EXPECT_EQ(focused(), "GNAME2");
  enter({"", "６", "", "", ""});
  EXPECT_EQ(h.shows("GSEX2"), "次女");
  EXPECT_EQ(focused(), "GNAME11");   // from GTO2 to the first worker

  struct Aid { const char* field; const char* typed; const char* shows; };
  for (const Aid& a : {Aid{"GSEX3", "２", "女"}, Aid{"GSEX4", "３", "３"}, Aid{"GSEX5", "1", "1"}}) {
    h.type(a.field, a.typed);
    h.key("Enter");
    EXPECT_EQ(h.shows(a.field), a.shows) << a.field;
  }
  h.focus("GGENSEN3");
  h.key("Enter");
  EXPECT_EQ(focused(), "GSONOTA");
  h.focus("GGENSEN4");
  h.key("Enter");
  EXPECT_EQ(focused(), "GNAME1");
}

// The hint "１：男、２：女" as the user goes into each kind of field, from the hint shown and from it
// hidden: a worker's sex shows it, a name or an age hides it, every other field (a family member's
// relation, whose codes are others, the months, the days, an amount, the others' count) leaves it.
TEST_F(FarmPayrollPages, LabourHintFollowsTheFieldGoneInto) {
  open("HRB170T");
  enum Then { Shown, Hidden, AsItWas };
  struct Case { const char* field; const char* typed; Then then; };
  const Case cases[] = {
      {"GSEX3", "１", Shown},   {"GSEX5", "男", Shown},
      {"GNAME1", "山田", Hidden}, {"GNAME2", "花子", Hidden}, {"GNAME11", "佐藤", Hidden},
      {"GNAME32", "収穫", Hidden},  {"GAGE1", "45", Hidden},   {"GAGE4", "30", Hidden},
      {"GSEX1", "１", AsItWas},  {"GSEX2", "妻", AsItWas},  {"GFROM1", "1", AsItWas},
      {"GTO2", "12", AsItWas},   {"GNISUU2", "20", AsItWas}, {"GGENKIN1", "1000", AsItWas},
      {"GGENSEN4", "10", AsItWas}, {"GSONOTA", "2", AsItWas},
  };
  for (const Case& c : cases) {
    for (const bool before : {true, false}) {
      h.type(before ? "GSEX4" : "GAGE2", "");   // the hint shown, or hidden
      ASSERT_EQ(h.control("LABEL114").visible(), before);
      h.type(c.field, c.typed);
      const bool expected = c.then == AsItWas ? before : c.then == Shown;
      EXPECT_EQ(h.control("LABEL114").visible(), expected) << c.field << (before ? " from shown" : " from hidden");
    }
  }
}

TEST_F(FarmPayrollPages, LabourStoresItsBytesAndPostsTheFourRowsPay) {
  seed();
  open("HRB170T");
  const R::Rec before = stored();
  h.type("GNAME11", "佐藤");
  h.key("Enter");
  h.type("GNAME12", "収穫作業");
  h.type("GNISUU1", "30");
  h.key("Enter");
  enter({"300000", "20000", "1000"});
  EXPECT_EQ(h.shows("GTOTAL1"), "320,000");
  // Four-digit days in the others' row are refused, three taken.
  h.type("GSONOTA", "3");
  h.key("Enter");
  h.type("1000");
  h.answer(form::box::IdOK);
  h.key("Enter");
  EXPECT_EQ(h.last_box_text(), "日数が桁数を超えています");
  EXPECT_EQ(focused(), "GNISUU4");
  enter({"999", "50000", "", ""});
  EXPECT_EQ(h.shows("GNISUUGT"), "1,029");
  EXPECT_EQ(h.shows("GTOTALGT"), "370,000");

  h.key("F9");
  R::Rec r = stored();
  EXPECT_EQ(outside(r, 7816, 8070), outside(before, 7816, 8070));   // only the page's bytes
  EXPECT_EQ(text(r, R::KA_SK_NAME2, 1), "収穫作業");
  EXPECT_EQ(r.get_int(R::KA_SK_NISUU.at(4)), 999);
  EXPECT_EQ(r.get_int(R::KA_SK_NINZU), 3);
  EXPECT_EQ(r.view().substr(7969, 34), std::string(before.view().substr(7969, 34)));   // row 4's name, sex, age

  // Ticked: the shipped kind-6 line of 745 (line 8) takes the pay, the chain follows.
  open("HRB170T");
  h.click("CHECK1");
  h.key("F12");
  r = stored();
  EXPECT_EQ(r.get_int(R::KA_SIWAKE_GAK.at(8)), 370'000);
  EXPECT_EQ(r.get_int(R::KA_SIWAKE_GAK.at(36)), 250'000 + 370'000);
  // Changed, unticked: the profit and loss as it was.
  const std::string lines = std::string(r.view().substr(6659, 19 * R::kIncomeLines));
  open("HRB170T");
  h.type("GGENKIN1", "1");
  h.key("Enter");
  h.key("F12");
  EXPECT_EQ(std::string(stored().view().substr(6659, 19 * R::kIncomeLines)), lines);
}

// A number refused at Enter is told by what it is, goes back to what the field held and counts in
// no total; one its field cannot hold that is left without Enter is in no total either, and the
// save names it.
TEST_F(FarmPayrollPages, ARefusedValueCountsNowhere) {
  open("HRB170T");
  h.type("GNISUU1", "30");
  enter({"", "300000"});
  h.type("GNISUU1", "1000");
  h.answer(form::box::IdOK);
  h.key("Enter");
  EXPECT_EQ(h.last_box_text(), "日数が桁数を超えています");
  EXPECT_EQ(focused(), "GNISUU1");
  EXPECT_EQ(h.shows("GNISUU1"), "30");
  EXPECT_EQ(h.shows("GNISUUGT"), "30");
  EXPECT_EQ(h.shows("GTOTALGT"), "300,000");
  h.type("GNISUU2", "2000");
  h.type("GGENKIN2", "5000");
  h.key("Enter");
  EXPECT_EQ(h.shows("GNISUUGT"), "30");
  EXPECT_EQ(h.shows("GTOTALGT"), "305,000");
  h.answer(form::box::IdOK);
  h.key("F12");
  EXPECT_EQ(h.last_box_text(), "2行目の日数が桁数を超えています");
}

TEST_F(FarmPayrollPages, FamilySalariesPostIntoTheLineOf707) {
  seed();
  open("HRB170K");
  EXPECT_EQ(focused(), "GNAME1");
  enter({"山田花子", "妻", "45", "12", "2400000"});
  EXPECT_EQ(focused(), "GSYOUYO1");
  enter({"300000"});
  EXPECT_EQ(focused(), "GGENSEN1");   // over the row's total
  EXPECT_EQ(h.shows("GTOTAL1"), "2,700,000");
  EXPECT_EQ(h.shows("GKYUYO4"), "2,400,000");
  enter({"10000"});
  EXPECT_EQ(focused(), "GNAME2");
  // A salary changed without Enter is stored and posted as typed.
  h.type("GKYUYO2", "100000");
  h.click("CHECK1");
  h.key("F9");
  EXPECT_TRUE(h.boxes().empty()) << h.last_box_text();
  R::Rec r = stored();
  EXPECT_EQ(r.get_int(R::KA_SN_KYUYO.at(2)), 100'000);
  EXPECT_EQ(r.get_int(R::KA_AOIRO_GAK.at(41)), 2'800'000);   // the shipped line of 707
  EXPECT_EQ(r.get_int(R::KA_AOIRO_GAK.at(45)), 2'800'000);
  EXPECT_EQ(r.get_int(R::KA_AOIRO_GAK.at(48)), 5'000'000 - 3'000'000 - 2'800'000 - 650'000);
  const std::string once = bytes();
  open("HRB170K");
  h.click("CHECK1");
  h.key("F9");
  EXPECT_EQ(bytes(), once);

  // 707 only on line 49: told, the rows stored, the profit and loss as it was.
  statements::testing::set_parameter_line(kParameters, 3, SKP::kProfitAndLoss, 41, {});
  statements::testing::set_parameter_line(kParameters, 3, SKP::kProfitAndLoss, 49, {707});
  open("HRB170K");
  h.type("GKYUYO3", "5000");
  h.click("CHECK1");
  h.clear_trace();
  h.answer(form::box::IdOK);
  h.key("F9");
  EXPECT_EQ(h.last_box_text(), "専従者給与のパラメタが誤っているので転記できません！");
  r = stored();
  EXPECT_EQ(r.get_int(R::KA_SN_KYUYO.at(3)), 5'000);
  EXPECT_EQ(r.get_int(R::KA_AOIRO_GAK.at(41)), 2'800'000);
}

// Two salaries of nine digits: the row's total and the page's are too wide for their boxes and
// show the overflow mark, not their low digits; the amounts themselves are stored, and the
// transfer of their sum is refused.
TEST_F(FarmPayrollPages, ATotalTooWideForItsBoxShowsTheOverflowMark) {
  seed();
  open("HRB170K");
  enter({"山田花子", "妻", "45", "12", "999999999", "999999999"});
  EXPECT_EQ(h.shows("GTOTAL1"), "*********");
  EXPECT_EQ(h.shows("GTOTAL4"), "*********");
  EXPECT_EQ(h.shows("GKYUYO4"), "999,999,999");
  h.click("CHECK1");
  h.clear_trace();
  h.answer(form::box::IdOK);
  h.key("F9");
  EXPECT_EQ(h.boxes().size(), 1u);
  const R::Rec r = stored();
  EXPECT_EQ(r.get_int(R::KA_SN_SYOYO.at(1)), 999'999'999);
  EXPECT_NE(r.get_int(R::KA_AOIRO_GAK.at(41)), 999'999'998);
}

TEST_F(FarmPayrollPages, HiredLabourWalksItsRowsAndKeepsTheOthersCount) {
  seed();
  // 745 on line 00 is passed over; the later line takes the pay.
  statements::testing::set_parameter_line(kParameters, 3, SKP::kProfitAndLoss, 0, {745});
  open("HRB170J");
  EXPECT_EQ(focused(), "GNAME11");
  enter({"佐藤", "札幌市", "20", "200000", "10000", "3000"});
  EXPECT_EQ(focused(), "GNAME12");
  enter({"", "", "", "", "", ""});
  EXPECT_EQ(focused(), "GSONOTA");
  enter({"4", "60", "90000", "", ""});
  EXPECT_EQ(focused(), "GNAME11");   // from the last back to the first
  EXPECT_EQ(h.shows("GTOTAL4"), "300,000");
  h.click("CHECK1");
  h.key("F9");
  R::Rec r = stored();
  EXPECT_EQ(r.get_int(R::KA_K_NINZU), 4);
  EXPECT_EQ(r.get_int(R::KA_K_NISUU.at(3)), 60);
  EXPECT_EQ(r.get_int(R::KA_AOIRO_GAK.at(22)), 300'000);   // the shipped line of 745

  // 745 on the computed line 4: the page's message, nothing posted.
  statements::testing::set_parameter_line(kParameters, 3, SKP::kProfitAndLoss, 22, {});
  statements::testing::set_parameter_line(kParameters, 3, SKP::kProfitAndLoss, 4, {745});
  open("HRB170J");
  h.click("CHECK1");
  h.clear_trace();
  h.answer(form::box::IdOK);
  h.key("F9");
  EXPECT_EQ(h.last_box_text(), "雇人費のパラメタが誤っているので転記できません！");
  EXPECT_EQ(stored().get_int(R::KA_AOIRO_GAK.at(22)), 300'000);
}

// On each payroll page a name typed to fifteen bytes, its last character full-width, keeps the
// fourteen that hold whole characters and a blank; "損益計算書に転記" opens unticked, also after a
// save that posted with it ticked.
TEST_F(FarmPayrollPages, NamesCutOnACharacterAndTheTransferBoxOpensUnticked) {
  struct Case { const char* page; const char* name; const files::X& field; };
  const Case cases[] = {
      {"HRB170K", "GNAME1", R::KA_SN_NAME},
      {"HRB170J", "GNAME11", R::KA_K_NAME},
      {"HRB170J", "GNAME21", R::KA_K_ADDR},
      {"HRB170T", "GNAME1", R::KA_KZ_NAME},
      {"HRB170T", "GNAME12", R::KA_SK_NAME2},
  };
  seed();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.page) + " " + c.name);
    open(c.page);
    EXPECT_FALSE(h.control("CHECK1").checked());
    h.type(c.name, "A山田花子太郎次");   // 1 + 7 x 2 bytes
    h.click("CHECK1");
    h.key("F9");
    EXPECT_EQ(stored().get(c.field.at(1)), sj("A山田花子太郎 "));
    open(c.page);
    EXPECT_FALSE(h.control("CHECK1").checked());
    h.key("F12");
  }
}

// The walk over the three payroll pages on a record of another kind: No at the first page's
// question ends the walk and shows the hub (not the next page), the record as it was; Yes empties
// the record and the walk goes on over it without asking again.
TEST_F(FarmPayrollPages, TheWalkOverAnotherKindAsksOnceAndGoesOnAfterYes) {
  R::Rec other = seed();
  other.set(R::KA_GYOUSYU_KBN, std::int64_t{2});
  other.set(R::KA_K_KYUYO.at(1), std::int64_t{123});
  statements::testing::write_record<R>(kFile, other);
  const std::string before = bytes();
  h.answer(form::box::IdOK);
  open("HRB170");
  EXPECT_EQ(h.last_box_text(), "業種が違います！");
  const auto tick = [&] {
    for (int n : {10, 11, 23}) h.click("CHECK1(" + std::to_string(n) + ")");
  };
  tick();
  h.answer(form::box::IdNo);
  h.key("F3");
  EXPECT_EQ(h.last_box_text(), "業種が違います　初期化しますか");
  EXPECT_EQ(h.active().name(), "HRB170");
  EXPECT_TRUE(h.screen("HRB170").visible());
  EXPECT_FALSE(h.is_open("HRB170J"));
  EXPECT_FALSE(h.is_open("HRB170K"));
  EXPECT_TRUE(bytes() == before);

  h.clear_trace();
  for (int n : {10, 11, 23}) EXPECT_FALSE(h.control("HRB170", "CHECK1(" + std::to_string(n) + ")").checked()) << n;

  // The walk has ended: the boxes ticked again, Yes this time.
  tick();
  h.answer(form::box::IdYes);
  h.key("F3");
  ASSERT_EQ(h.active().name(), "HRB170J");
  EXPECT_EQ(h.boxes().size(), 1u);
  EXPECT_TRUE(bytes() == before);   // the first page's key stores the initial record
  EXPECT_EQ(h.shows("GGENKIN1"), "");
  h.key("F9");
  ASSERT_EQ(h.active().name(), "HRB170K");
  h.key("F9");
  ASSERT_EQ(h.active().name(), "HRB170T");
  h.key("F9");
  EXPECT_EQ(h.active().name(), "HRB170");
  EXPECT_EQ(h.boxes().size(), 1u);   // the one question
  EXPECT_EQ(stored().get_int(R::KA_GYOUSYU_KBN), 3);
}

// The pages' postings and the hub's aggregation replace each other's line: whichever ran last
// decides; the aggregation leaves the pages' rows as they are.
TEST_F(FarmPayrollPages, TheAggregationTakesThePostedLinesBackAndAPageItsTotal) {
  fixture::post({{.slip = 1, .date = 20240415, .debit = 100000, .credit = 501000, .amount = 3'000'000},
                 {.slip = 2, .date = 20240420, .debit = 745000, .credit = 100000, .amount = 150'000},
                 {.slip = 3, .date = 20240425, .debit = 707000, .credit = 100000, .amount = 500'000}});
  const auto aggregate = [&] {
    open("HRB170");
    h.answer(form::box::IdYes);
    h.answer(form::box::IdOK);
    h.key("F2");
    EXPECT_EQ(h.last_box_text(), "科目集計を完了しました！");
    h.key("F12");
  };
  aggregate();
  EXPECT_EQ(stored().get_int(R::KA_AOIRO_GAK.at(22)), 150'000);
  EXPECT_EQ(stored().get_int(R::KA_AOIRO_GAK.at(41)), 500'000);

  open("HRB170J");
  enter({"佐藤", "札幌市", "20", "200000", "10000", "3000"});
  h.click("CHECK1");
  h.key("F9");
  open("HRB170K");
  enter({"山田花子", "妻", "45", "12", "2400000", "300000", "10000"});
  h.click("CHECK1");
  h.key("F9");
  R::Rec r = stored();
  ASSERT_EQ(r.get_int(R::KA_AOIRO_GAK.at(22)), 210'000);
  ASSERT_EQ(r.get_int(R::KA_AOIRO_GAK.at(41)), 2'700'000);
  const std::string rows = std::string(r.view().substr(4705, 3 * 45)) + std::string(r.view().substr(4842, 3 * 37));

  aggregate();
  r = stored();
  EXPECT_EQ(r.get_int(R::KA_AOIRO_GAK.at(22)), 150'000);
  EXPECT_EQ(r.get_int(R::KA_AOIRO_GAK.at(41)), 500'000);
  EXPECT_EQ(r.get_int(R::KA_AOIRO_GAK.at(46)), 3'000'000 - 150'000 - 500'000);
  EXPECT_EQ(std::string(r.view().substr(4705, 3 * 45)) + std::string(r.view().substr(4842, 3 * 37)), rows);

  open("HRB170J");
  h.click("CHECK1");
  h.key("F9");
  r = stored();
  EXPECT_EQ(r.get_int(R::KA_AOIRO_GAK.at(22)), 210'000);
  EXPECT_EQ(r.get_int(R::KA_AOIRO_GAK.at(41)), 500'000);
  EXPECT_EQ(r.get_int(R::KA_AOIRO_GAK.at(46)), 3'000'000 - 210'000 - 500'000);
}

}  // namespace
}  // namespace hrb::hrb170
