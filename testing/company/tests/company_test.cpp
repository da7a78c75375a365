// The fixture's own promises that the screen tests build on: a company from the installation's
// models, entries posted with their totals, the totals check finding what is out of step, and a
// setup that throws instead of leaving half a company.
#include <filesystem>
#include <stdexcept>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "runtime/testing/harness.h"
#include "testing/company/company.h"

namespace hrb {
namespace {

using ::testing::IsEmpty;
using ::testing::SizeIs;

TEST(CompanyFixture, MadeFromTheModelsAndPostedEntriesKeepTheTotals) {
  testing::Harness h;
  const DJM::Rec jm = fixture::make_company({.business_type = 2});
  EXPECT_EQ(fixture::current_company(), 1);
  EXPECT_EQ(fixture::company_master().get(DJM::JM_BUSINESS_TYPE), 2);
  EXPECT_EQ(jm.get(DJM::JM_JCOD), 101);
  ASSERT_TRUE(fixture::account(100, 0));
  EXPECT_GT(fixture::accounts().size(), 50u);
  EXPECT_TRUE(fixture::list_entry(1));

  fixture::post({{.slip = 1, .date = 20240415, .debit = 100000, .credit = 501000, .amount = 10000},
                 {.slip = 2, .date = 20240501, .debit = 100000, .credit = 501000, .amount = 2500, .description = "売上"}});
  EXPECT_THAT(fixture::postings(), SizeIs(4));
  EXPECT_THAT(fixture::totals_mismatches(), IsEmpty());
  EXPECT_EQ(fixture::account(100, 0)->get(DKM::KM_TTKR.at(4)), 10000);
  EXPECT_EQ(fixture::account(501, 0)->get(DKM::KM_TTKS.at(5)), 2500);

  // Postings written alone leave the totals behind, and the check says where.
  fixture::put_postings({fixture::posting(0, 3, 0, 0, 100000, 501000, 700, 20240601)});
  EXPECT_THAT(fixture::totals_mismatches(), ::testing::ElementsAre("100000 period 6 debit 0 != 700"));
}

TEST(CompanyFixture, FailuresThrow) {
  testing::Harness h({.mkinstall = false});
  EXPECT_THROW(fixture::make_company(), std::runtime_error);         // no models in a bare folder
  testing::Harness h2;
  fixture::make_company({.from_models = false});
  EXPECT_THAT(fixture::accounts(), IsEmpty());
  EXPECT_THROW(fixture::post({{.slip = 1, .date = 20240415, .debit = 100000, .credit = 501000, .amount = 1}}),
               std::runtime_error);                                   // no journal without the models
  EXPECT_THROW(fixture::put_sub_accounts(100, {{1, "小口"}}), std::runtime_error);
}

TEST(CompanyFixture, PostingsOfASlipsLinesAndWhatCannotBePosted) {
  testing::Harness h;
  fixture::make_company();
  fixture::post({{.slip = 7, .date = 20240301, .debit = 100000, .credit = 501000, .amount = 300, .line = 1},
                 {.slip = 7, .date = 20240301, .debit = 100000, .credit = 501000, .amount = 200, .line = 2}});
  EXPECT_THAT(fixture::postings(), SizeIs(4));
  EXPECT_EQ(fixture::account(100, 0)->get(DKM::KM_TTKR.at(3)), 500);
  // The same line again, and an account the chart does not have: nothing half posted stays.
  EXPECT_THROW(fixture::post({{.slip = 7, .date = 20240301, .debit = 100000, .credit = 501000, .amount = 1, .line = 2}}),
               std::runtime_error);
  EXPECT_THROW(fixture::post({{.slip = 8, .date = 20240301, .debit = 100000, .credit = 555555, .amount = 9}}),
               std::runtime_error);
  EXPECT_THAT(fixture::postings(), SizeIs(4));
  EXPECT_THAT(fixture::totals_mismatches(), IsEmpty());
}

}  // namespace
}  // namespace hrb
