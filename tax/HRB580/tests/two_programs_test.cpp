// The consumption-tax hub open on a period beside another program that stores the same period's
// master meanwhile: this program's hub (the harness) and another program's (winnr-drive, started
// for real on the same installation).  The hub stores nothing over the other program's master:
// it tells it in the shared words, いいえ keeps the sheet as typed (a store then is refused again),
// はい loads the period again and shows the other program's figures.
#include <gtest/gtest.h>

#include <string>

#include "common/records/dtx.h"
#include "common/records/dtx2.h"
#include "common/records/dtx3.h"
#include "runtime/testing/harness.h"
#include "runtime/testing/keyed_records.h"
#include "testing/company/company.h"
#include "testing/company/tests/changed_beside.h"

namespace hrb {
namespace {

// The three records of the final return's period, as stored.
std::string final_return() {
  std::string s;
  for (const DTX::Rec& r : testing::read_all<DTX::Rec>(DTX::decl(), fixture::path_of("DTX "))) s += r.str();
  for (const DTX2::Rec& r : testing::read_all<DTX2::Rec>(DTX2::decl(), fixture::path_of("DTX2"))) s += r.str();
  for (const DTX3::Rec& r : testing::read_all<DTX3::Rec>(DTX3::decl(), fixture::path_of("DTX3"))) s += r.str();
  return s;
}

// The hub on the final return, a bad debt typed; F2 answered Yes stores.
void final_return_typed(testing::Harness& h) {
  ASSERT_GE(h.open("HRB580.DLL", "HRB580"), 0);
  h.type("GI-KIKAN-KB", "1");
  h.key("Enter");
  h.type("GI-KASIDAORE(2)", "330");
  h.key("Enter");
}

TEST(TwoPrograms, TheTaxHubStoresNothingOverAnotherProgramsMasterOfThePeriod) {
  // The other program's hub: the final return's 10 % sales of class 1 typed and stored.
  const fixture::ChangedBeside c{"the hub beside another hub", final_return_typed, fixture::stored_by("F2", {form::box::IdYes}),
                                 "open HRB580 HRB580\ntype GI-KIKAN-KB 1\nkey Enter\ntype GI-1SYU-URI(3) 22000\nkey Enter\n"
                                 "answer YES\nkey F2\n",
                                 final_return, fixture::shows("GI-1SYU-URI(3)"), "22,000"};
  fixture::expect_nothing_stored_over(c, [] { fixture::make_company({.bookkeeping = 2}); });
}

}  // namespace
}  // namespace hrb
