// The comparison screen driven as a user drives it: the opening with PF8 disabled, a final
// return computed on both sides from the journal, a refused class keeping the results, the
// print's question answered No and Yes, and a company without a business class.

#include <gtest/gtest.h>

#include "common/records/dmt.h"
#include "runtime/form/types.h"
#include "runtime/testing/harness.h"
#include "testing/company/company.h"
#include "tax/HRB530/print_record.h"

namespace hrb {
namespace {

DMT::Rec posting(int side, int slip, int zkbn, std::int64_t amount, std::int64_t date) {
  DMT::Rec r = fixture::posting(side, slip, 0, 0, 501000, 101000, amount, date);
  r.set(DMT::MT_ZKBN, zkbn);
  return r;
}

struct Hrb530 : ::testing::Test {
  testing::Harness h;
  void open(int bookkeeping, std::vector<DMT::Rec> postings) {
    fixture::make_company({.bookkeeping = bookkeeping});   // fiscal year 2024
    fixture::put_postings(postings);
    ASSERT_GE(h.open("HRB530.DLL", "HRB530"), 0);
  }
  void choose(const char* cls) {
    h.type("GI-KIKAN-KB", cls);
    h.key("Enter");
  }
};

TEST_F(Hrb530, AFinalReturnOnBothSidesThenARefusedClassAndThePrint) {
  open(1, {
              posting(1, 1, 4121, 6'000'000, 20240110),   // 10 % sales, class 1
              posting(1, 2, 4125, 4'000'000, 20240210),   // class 5
              posting(0, 3, 4320, 5'000'000, 20240303),   // a taxable purchase at 10 %
          });
  EXPECT_EQ(h.shows("GD-INP-KBNM"), "税抜記帳");
  EXPECT_FALSE(h.control("PF8").enabled());
  choose("1");
  EXPECT_EQ(h.shows("GD-KIKAN-KBNM"), "決算時確定申告");
  EXPECT_EQ(h.shows("GI-SNK01-K"), "10,000,000");
  EXPECT_EQ(h.shows("GI-SNK04-K"), "577,200");
  EXPECT_EQ(h.shows("GI-SNK09-K"), "202,800");
  EXPECT_EQ(h.shows("GI-SNK01-H"), "10,000,000");
  EXPECT_EQ(h.shows("GI-SNK04-H"), "390,000");
  EXPECT_EQ(h.shows("GI-SNK09-H"), "390,000");
  EXPECT_EQ(h.shows("GI-KZURI-10"), "10,000,000");
  EXPECT_EQ(h.shows("GI-ZEIGK-10"), "780,000");
  EXPECT_EQ(h.shows("GI-KZURI-3"), "0");
  EXPECT_TRUE(h.control("PF8").enabled());
  EXPECT_EQ(h.shows("PF8"), "印　刷");

  choose("7");
  EXPECT_EQ(h.shows("GD-KIKAN-KBNM"), "　");
  EXPECT_FALSE(h.control("PF8").enabled());
  EXPECT_EQ(h.shows("GI-SNK09-H"), "390,000");

  choose("1");
  h.answer(form::box::IdNo);
  h.click("PF8");
  EXPECT_TRUE(h.print_jobs().empty());
  h.answer(form::box::IdYes);
  h.click("PF8");
  ASSERT_EQ(h.print_jobs().size(), 1u);
  ASSERT_EQ(h.print_jobs()[0].records.size(), 1u);
  const std::string& rec = h.print_jobs()[0].records[0].bytes;
  ASSERT_EQ(rec.size(), 326u);
  using P = hrb530::HRB530P;
  const P::Rec r(rec);
  EXPECT_EQ(r.get_int(P::simplified(9)), 202'800);
  EXPECT_EQ(r.get_int(P::standard(9)), 390'000);
  EXPECT_EQ(r.get_int(P::sales(3)), 10'000'000);
  EXPECT_EQ(r.get_int(P::tax(3)), 780'000);
  EXPECT_EQ(r.get_int(P::ST_MM), 1);
  EXPECT_EQ(r.get_int(P::EN_MM), 12);
  EXPECT_EQ(r.get_int(P::EN_DD), 31);
}

TEST_F(Hrb530, BadDebtsAndReturnsOfATaxInclusiveCompanyReachTheirRows) {
  open(2, {
              posting(1, 1, 4121, 3'300'000, 20240110),   // 10 % sales, class 1
              posting(0, 2, 4221, 110'000, 20240120),     // a return of them
              posting(0, 3, 4420, 55'000, 20240130),      // a bad debt written off at 10 %
              posting(1, 4, 2121, 1'080'000, 20240210),   // 8 % sales
          });
  choose("1");
  EXPECT_EQ(h.shows("GI-SNK05-K"), "7,800");    // 110,000 x 7.8 / 110
  EXPECT_EQ(h.shows("GI-SNK05-H"), "7,800");
  EXPECT_EQ(h.shows("GI-SNK06-K"), "3,900");    // 55,000 x 7.8 / 110
  EXPECT_EQ(h.shows("GI-SNK06-H"), "3,900");
  EXPECT_EQ(h.shows("GI-KZURI-5"), "1,000,000");
}

// The closing adjustments (dated on the closing day 99) belong to the final return and to the
// fourth quarter, never to the third; a company whose bookkeeping method is neither without nor
// with tax is refused, nothing computed.
TEST_F(Hrb530, ClosingAdjustmentsInTheFinalReturnAndTheFourthQuarterAndAMethodNotSet) {
  open(1, {posting(1, 1, 4121, 1'000'000, 20240810), posting(1, 2, 4121, 300'000, 20241299)});
  for (const auto& [cls, base] : {std::pair{"1", "1,300,000"}, {"5", "1,000,000"}, {"6", "300,000"}}) {
    choose(cls);
    EXPECT_EQ(h.shows("GI-SNK01-K"), base) << cls;
  }
  h.key("F12");
  DJM::Rec jm = fixture::company_master();
  jm.set(DJM::JM_KEIRIKB, 0);
  fixture::write_file<DJM::Rec>(DJM::decl(), "DJM ", {jm});
  ASSERT_GE(h.open("HRB530.DLL", "HRB530"), 0);
  h.answer(form::box::IdOK);
  choose("1");
  EXPECT_EQ(h.last_box_text(), "記帳方法（税抜・税込）が設定されていません");
  EXPECT_EQ(h.shows("GI-SNK01-K"), "");
  EXPECT_FALSE(h.control("PF8").enabled());
}

// Sales without a usable business class are told with their count; the comparison still runs.
TEST_F(Hrb530, SalesWithoutABusinessClassWarnAndStillCompute) {
  open(1, {posting(1, 1, 4120, 600'000, 20240110), posting(1, 2, 4129, 400'000, 20240120)});
  choose("1");
  EXPECT_EQ(h.shows("GD-MSG"), "業種区分のない売上が2件あります（最も低いみなし仕入率で計算しました）");
  EXPECT_EQ(h.shows("GI-SNK01-K"), "1,000,000");
  EXPECT_EQ(h.shows("GI-SNK01-H"), "1,000,000");
  EXPECT_TRUE(h.control("PF8").enabled());
}

}  // namespace
}  // namespace hrb
