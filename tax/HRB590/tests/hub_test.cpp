// The standard-taxation hub's own figures as a user meets them: a final return counted by rate
// and shown with its totals and ratio, corrected, stored under its own key and loaded again; a
// rate view switched; the hand-over to the return form.  What the return hub does for both
// methods is tax/common/tests/return_hub_test.cpp.

#include <gtest/gtest.h>

#include <optional>

#include "common/records/dmt.h"
#include "common/records/dtx.h"
#include "common/records/dtx3.h"
#include "common/records/hrb590_work_common_area.h"
#include "runtime/form/types.h"
#include "runtime/shared/shared.h"
#include "runtime/testing/harness.h"
#include "runtime/testing/keyed_records.h"
#include "testing/company/company.h"

namespace hrb {
namespace {

DMT::Rec posting(int side, int slip, int zkbn, std::int64_t amount, std::int64_t date) {
  DMT::Rec r = fixture::posting(side, slip, 0, 0, 501000, 101000, amount, date);
  r.set(DMT::MT_ZKBN, zkbn);
  return r;
}

template <class Rec>
std::optional<Rec> stored(const files::FileDecl& decl, std::string_view id, std::string_view key) {
  Rec r;
  std::copy(key.begin(), key.end(), r.data());
  return testing::read_by_key(decl, fixture::path_of(id), r);
}

struct Hrb590 : ::testing::Test {
  testing::Harness h;
  void SetUp() override {
    fixture::make_company({.bookkeeping = 2});   // tax-inclusive books, fiscal year 2024
    fixture::put_postings({
        posting(1, 1, 4121, 11000, 20240110),   // 10 % sales, class 1
        posting(1, 2, 4124, 11000, 20240111),   // and class 4: both into the one figure
        posting(0, 3, 4221, 1100, 20240120),    // a return of them
        posting(1, 4, 3122, 5400, 20240210),    // reduced 8 %
        posting(1, 5, 4180, 300, 20240301),     // non-taxable
        posting(1, 6, 4170, 200, 20240302),     // exempt
        posting(0, 7, 4320, 3300, 20240303),    // a taxable purchase at 10 %
    });
    ASSERT_GE(h.open("HRB590.DLL", "HRB590"), 0);
  }
  void choose(const char* cls) {
    h.type("GI-KIKAN-KB", cls);
    h.key("Enter");
  }
};


TEST_F(Hrb590, AFinalReturnCountedByRateStoredUnderItsOwnKeyAndLoadedAgain) {
  choose("1");
  EXPECT_EQ(h.shows("GD-MDNAME"), "登　録");
  EXPECT_EQ(h.shows("URI-LB-2"), "１　０　％");
  EXPECT_EQ(h.shows("GI-KZURI(1)"), "5,400");
  EXPECT_EQ(h.shows("GI-KZURI(3)"), "22,000");
  EXPECT_EQ(h.shows("GI-KZURI(4)"), "1,100");
  EXPECT_EQ(h.shows("GI-HKZURI(2)"), "300");
  EXPECT_EQ(h.shows("GI-MZEIURI(2)"), "200");
  EXPECT_EQ(h.shows("GI-KZSHIR(3)"), "3,300");
  EXPECT_EQ(h.shows("GD-SYOKEI-URI(3)"), "22,500");
  // (5000 + 19000 + 200) × 10,000 ÷ (24,200 + 300): 98.77 %.
  EXPECT_EQ(h.control("GD-KZWARI").value(), Decimal::from_scaled(9877, 2));
  for (const char* k : {"PF2", "PF7", "PF8", "PF9", "PF11"}) EXPECT_TRUE(h.control(k).enabled()) << k;

  h.type("GI-KASIDAORE(2)", "770");
  h.type("GI-HKZURI(2)", "1300");
  h.key("Enter");
  EXPECT_EQ(h.shows("GI-HKZURI-KEI"), "1,300");
  h.answer(form::box::IdYes);
  h.key("F2");
  EXPECT_FALSE(h.control("PF2").enabled());   // back in the period's choice at once
  EXPECT_EQ(h.shows("GI-KZURI(3)"), "");
  const auto tx3 = stored<DTX3::Rec>(DTX3::decl(), "DTX3", "12");
  ASSERT_TRUE(tx3);
  EXPECT_EQ(tx3->get_int(DTX3::TX3_URIKZ6P.at(1)), 22000);
  EXPECT_EQ(tx3->get_int(DTX3::TX3_UZEI6P.at(1)), 20000);
  EXPECT_EQ(tx3->get_int(DTX3::TX3_HKZURI6P), 1300);
  EXPECT_EQ(tx3->get_int(DTX3::TX3_KASIDAORE6P), 770);
  EXPECT_FALSE(stored<DTX::Rec>(DTX::decl(), "DTX ", "11"));

  choose("1");
  EXPECT_EQ(h.shows("GD-MDNAME"), "修　正");
  EXPECT_EQ(h.shows("GI-HKZURI(2)"), "1,300");
  EXPECT_EQ(h.shows("GI-KASIDAORE(2)"), "770");
}

// Sums wider than their fields' eleven digits show the overflow mark and hold the whole sum, and
// the ratio is worked out from the whole sums: (5,000 + 89,786,765,462 + 98,765,443,109) × 10,000
// ÷ (that + 98,765,443,109) is 65.62 % (from sums cut to eleven digits it came to 101.41 %).
TEST_F(Hrb590, SumsWiderThanTheirFieldsShowTheMarkAndTheRatioIsTheTrueOne) {
  choose("1");
  for (const char* f : {"GI-KZURI(3)", "GI-HKZURI(2)", "GI-MZEIURI(2)"}) {
    h.type(f, "98765443109");
    h.key("Enter");
  }
  EXPECT_EQ(h.shows("GD-SYOKEI-URI(3)"), "***********");
  EXPECT_EQ(h.control("GD-SYOKEI-URI(3)").value(), Decimal(296'296'329'327LL));
  EXPECT_EQ(h.shows("GD-SYOKEI-GOU(1)"), "***********");
  EXPECT_EQ(h.control("GD-SYOKEI-GOU(1)").value(), Decimal(296'296'334'727LL));
  EXPECT_EQ(h.shows("GI-KZURI-KEI(1)"), "98,765,448,509");
  EXPECT_EQ(h.control("GD-KZWARI").value(), Decimal::from_scaled(6562, 2));
}

TEST_F(Hrb590, TheRateViewKeepsWhatWasTypedInEither) {
  choose("1");
  h.type("GI-KZURI(1)", "999");
  h.key("Enter");
  h.key("F7");
  EXPECT_EQ(h.shows("URI-LB-1"), "５　％");
  EXPECT_EQ(h.shows("GI-KZURI(1)"), "0");
  EXPECT_EQ(h.shows("PF7"), "新税率");
  h.key("F7");
  EXPECT_EQ(h.shows("GI-KZURI(1)"), "999");
}



// F8 stores the period, loads the image from what was stored and hands the sheets the period
// class, the return kind, the test's sales and the edition of the forms.
TEST_F(Hrb590, F8HandsThePeriodToTheReturnForm) {
  using W = HRB590_WORK_COMMON_AREA;
  choose("1");
  h.type("GI-KAISYU(2)", "2200");
  h.key("Enter");
  h.click("GI-SNK-KB2");
  h.answer(form::box::IdYes);
  h.key("F8");
  const W::Rec& w = shared::record<W>();
  EXPECT_EQ(w.get(W::RSTX_KEY), "12");
  EXPECT_EQ(w.get_int(W::RSTX_URIKZ6P.at(1)), 22000);
  EXPECT_EQ(w.get_int(W::RSTX_KAISYU6P), 2200);
  EXPECT_EQ(w.get_int(W::CTL_KIKAN_KB), 1);
  EXPECT_EQ(w.get_int(W::CTL_SNK_KB), 2);
  EXPECT_EQ(w.get_int(W::CTL_KEIRI_KB), 2);
  EXPECT_EQ(w.get(W::CTL_KAKE.at(3)), Decimal(108));
  EXPECT_EQ(w.get_int(W::CTL_KIKAN_FROM), 20240101);
  EXPECT_EQ(w.get_int(W::KZURI_DAKA), 5000 + 19000 + 200);
  EXPECT_EQ(w.get_int(W::CTL_NEWFORM_SW), 1);
  EXPECT_EQ(w.get_int(W::CTL_NEWRATE_SW), 1);
}

// The return form computes the period when it opens; closing it stores the computed lines, and
// the same round again leaves the three records byte for byte as they were.
TEST_F(Hrb590, TheReturnFormComputesAndItsCloseStoresTheLines) {
  choose("1");
  h.answer(form::box::IdYes);
  h.key("F8");
  ASSERT_TRUE(h.is_open("HRB590M2"));
  // Bases 20,000 and 5,000; tax 1,560 + 312; purchases' tax 234 and the return's 78 deducted.
  auto line = [&](const char* name) { return h.control("HRB590M2", name).value().to_int(); };
  EXPECT_EQ(line("GI-SNK01"), 25'000);
  EXPECT_EQ(line("GI-SNK04"), 234);
  EXPECT_EQ(line("GI-SNK09"), 1'500);
  EXPECT_EQ(line("GI-SNK20"), 400);    // line 20: 22/78 of the net tax cut to 1,500
  EXPECT_EQ(line("GI-SNK26"), 1'900);
  h.key("F12");
  EXPECT_FALSE(h.is_open("HRB590M2"));
  const auto first = stored<DTX::Rec>(DTX::decl(), "DTX ", "12");
  const auto first3 = stored<DTX3::Rec>(DTX3::decl(), "DTX3", "12");
  ASSERT_TRUE(first && first3);
  EXPECT_EQ(first->get_int(DTX::TX_SNK.at(9)), 1'500);
  EXPECT_EQ(first->get_int(DTX::TX_SNK.at(26)), 1'900);

  h.answer(form::box::IdYes);
  h.key("F8");
  h.key("F12");
  EXPECT_EQ(stored<DTX::Rec>(DTX::decl(), "DTX ", "12")->view(), first->view());
  EXPECT_EQ(stored<DTX3::Rec>(DTX3::decl(), "DTX3", "12")->view(), first3->view());
}

}  // namespace
}  // namespace hrb
