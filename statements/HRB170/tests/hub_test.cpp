// The farm hub HRB170 on a company made from the farm models with the shipped parameters: the
// aggregation on a new and on a kept record, a sum too wide that stores nothing, the opening's own
// record, and the page walk over the 26 screens (what every hub shares:
// statements/common/tests/hub_test.cpp).

#include <gtest/gtest.h>


#include "common/records/dka.h"
#include "common/records/dka170.h"
#include "common/records/dkm.h"
#include "runtime/form/runtime.h"
#include "runtime/testing/harness.h"
#include "statements/common/testing.h"
#include "testing/company/company.h"

namespace hrb::hrb170 {
namespace {

using form::box::IdNo;
using form::box::IdOK;
using form::box::IdYes;
using statements::testing::f2;
using R = DKA170;

constexpr form::Color kGrey = form::Color::rgb(128, 128, 128);
constexpr const char* kStatement = "DATA/D0001KA.DAT";

struct Hub {
  testing::Harness h;
  explicit Hub(bool open_now = true) {
    fixture::make_company({.business_type = 4, .name = "みどり農園"});
    // Sales of 1,200,000 in cash and 30,000 of taxes paid.
    fixture::post({{.slip = 1, .date = 20240415, .debit = 100000, .credit = 501000, .amount = 1'200'000},
                   {.slip = 2, .date = 20240501, .debit = 731000, .credit = 100000, .amount = 30'000}});
    if (open_now) open();
  }
  void open() { ASSERT_GE(h.open("HRB170.DLL", "HRB170"), 0); }
  form::Control& box(int page) { return h.control("HRB170", "CHECK1(" + std::to_string(page) + ")"); }
  DKA170::Rec stored() { return statements::testing::read_record<DKA170>(kStatement); }
};

TEST(FarmHub, AggregationMakesTheRecordAndKeepsItsCoverTheNextTime) {
  Hub x;
  // The opening found no file: nothing said, nothing made.
  EXPECT_FALSE(x.h.exists(kStatement));
  EXPECT_EQ(f2(x.h, {IdYes, IdOK}), (std::vector<std::string>{"科目集計を開始しますか？", "科目集計を完了しました！"}));
  DKA170::Rec r = x.stored();
  EXPECT_EQ(r.get_int(R::KA_GYOUSYU_KBN), 3);
  EXPECT_EQ(to_utf8(text::rtrim(r.get(R::KA_YAGOU))), "みどり農園");
  EXPECT_EQ(r.view().substr(276, 8), "01011231");
  EXPECT_EQ(r.get_int(R::KA_AOIRO_GAK.at(1)), 1'200'000);
  EXPECT_EQ(r.get_int(R::KA_AOIRO_GAK.at(8)), 30'000);
  EXPECT_EQ(r.get_int(R::KA_AOIRO_GAK.at(46)), 1'170'000);
  EXPECT_EQ(r.get_int(R::KA_TS_KIMATU.at(1)), 1'170'000);
  EXPECT_EQ(r.get_int(R::KA_TF_KIMATU.at(22)), 1'170'000);
  EXPECT_EQ(r.get_int(R::KA_SIWAKE_GAK.at(39)), 1'170'000);

  // The cover changed by hand, more sales: the cover stays, the lines follow the books.
  r.set(R::KA_NAME, sj("手で直した名前"));
  statements::testing::write_record<DKA170>(kStatement, r);
  fixture::post({{.slip = 3, .date = 20240601, .debit = 100000, .credit = 501000, .amount = 100'000}});
  EXPECT_EQ(f2(x.h, {IdYes, IdOK}).back(), "科目集計を完了しました！");
  r = x.stored();
  EXPECT_EQ(to_utf8(text::rtrim(r.get(R::KA_NAME))), "手で直した名前");
  EXPECT_EQ(r.get_int(R::KA_AOIRO_GAK.at(1)), 1'300'000);
}

// A sum too wide for its line: the notice, no 完了, every byte of the record as it was (a wrong
// parameter: statements/common/tests/hub_test.cpp).
TEST(FarmHub, NoticesStoreNothing) {
  struct Case { const char* name; int line; std::initializer_list<int> codes; std::int64_t amount; const char* said; };
  const Case cases[] = {
      {"ten digits", 9, {732}, 1'500'000'000, "損益計算書の9行目の金額が桁数を超えています"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Hub x;
    ASSERT_EQ(f2(x.h, {IdYes, IdOK}).back(), "科目集計を完了しました！");
    x.h.key("F12");
    const std::string before = x.h.bytes(kStatement);
    statements::testing::set_parameter_line("DATA/S0000KP.DAT", 3, SKP::kProfitAndLoss, c.line, c.codes);
    if (c.amount != 0)
      fixture::post({{.slip = 9, .date = 20240701, .debit = 732000, .credit = 100000, .amount = c.amount}});
    x.open();
    const std::vector<std::string> said = f2(x.h, {IdYes, IdOK});
    ASSERT_EQ(said.size(), 2u);
    EXPECT_EQ(said.back(), c.said);
    EXPECT_EQ(x.h.bytes(kStatement), before);
  }
}

TEST(FarmHub, AFileWithoutRecordOneGetsOneWithItsCoverAtTheOpening) {
  Hub x(false);
  {
    files::KeyedFile f(DKA170::decl());
    ASSERT_EQ(f.open(kStatement, files::OpenMode::Output), "00");
    ASSERT_EQ(f.close(), "00");
  }
  x.open();
  EXPECT_EQ(x.h.last_box_text(), "");
  const DKA170::Rec r = x.stored();
  EXPECT_EQ(r.get_int(R::KA_GYOUSYU_KBN), 3);
  EXPECT_EQ(to_utf8(text::rtrim(r.get(R::KA_YAGOU))), "みどり農園");
}

TEST(FarmHub, TheWalkOverTheScreens) {
  Hub x;
  // 80: screens 1-16 in order, then the walk ends with the boxes grey.
  x.h.type("GSLC", "80");
  x.h.key("Enter");
  const char* blue[] = {"HRB170A", "HRB170B", "HRB170C", "HRB170D", "HRB170E", "HRB170F", "HRB170G", "HRB170H",
                        "HRB170I", "HRB170J", "HRB170K", "HRB170L", "HRB170M", "HRB170N", "HRB170O", "HRB170P"};
  for (const char* page : blue) {
    ASSERT_EQ(x.h.active().name(), page);
    EXPECT_FALSE(x.h.screen("HRB170").visible());
    x.h.key("F9");
  }
  EXPECT_EQ(x.h.active().name(), "HRB170");
  for (int n = 1; n <= 16; ++n) {
    EXPECT_FALSE(x.box(n).checked()) << n;
    EXPECT_EQ(x.box(n).fore_color(), kGrey) << n;
  }
  EXPECT_EQ(x.box(17).fore_color(), form::colors::black);

  // 17, then F9: 18 is not ticked, the walk ends; 90 walks 17 on to 18.
  x.h.type("GSLC", "90");
  x.h.key("Enter");
  EXPECT_EQ(x.h.active().name(), "HRB170A");
  x.h.key("F9");
  EXPECT_EQ(x.h.active().name(), "HRB170Q");
  x.h.key("F12");
  EXPECT_EQ(x.h.active().name(), "HRB170");

  // Ticks 1 and 17, F3: screen 1; F9 passes over 17 (the same screen) and ends.
  x.h.click("CHECK1(1)");
  x.h.click("CHECK1(17)");
  x.h.key("F3");
  EXPECT_EQ(x.h.active().name(), "HRB170A");
  x.h.key("F9");
  EXPECT_EQ(x.h.active().name(), "HRB170");

  // A page closed by its window frame ends the walk, whatever the last page left.
  x.h.type("GSLC", "80");
  x.h.key("Enter");
  x.h.key("F9");
  ASSERT_EQ(x.h.active().name(), "HRB170B");
  x.h.frame_close("HRB170B");
  EXPECT_EQ(x.h.active().name(), "HRB170");
  EXPECT_TRUE(x.h.screen("HRB170").visible());

  // Any other number: blanked, nothing opens.
  x.h.type("GSLC", "27");
  x.h.key("Enter");
  EXPECT_EQ(x.h.active().name(), "HRB170");
  EXPECT_EQ(text::rtrim(x.h.control("HRB170", "GSLC").text()), "");
}

}  // namespace
}  // namespace hrb::hrb170
