// The one-to-many method screen beside another program's method screen that changes the method
// meanwhile: this program's (the harness) and another program's (winnr-drive, started for real on
// the same installation).  OK stores the choice only over the method the screen showed: the other
// program's change since is told in the shared words and nothing is stored; いいえ keeps the
// choice shown, はい shows the other program's method.
#include <gtest/gtest.h>

#include <string>

#include "common/records/djm.h"
#include "runtime/testing/harness.h"
#include "testing/company/company.h"
#include "testing/company/tests/changed_beside.h"

namespace hrb {
namespace {

// A company whose master says "0": the n side split.
void make_company() {
  fixture::make_company({.from_models = false});
  fixture::change_master([](DJM::Rec& m) { m.set(DJM::JM_BUNRIKB, "0"); });
}

std::string method_shown(testing::Harness& h) { return h.control("RADIO2").checked() ? "諸口" : "分離"; }

TEST(TwoPrograms, TheMethodIsStoredOnlyOverTheMethodShown) {
  const fixture::ChangedBeside c{
      "the method beside another program's",
      [](testing::Harness& h) {
        ASSERT_GE(h.open("HRB025.DLL", "HRB025S"), 0);
        ASSERT_EQ(method_shown(h), "分離");
        h.click("RADIO1");
      },
      [](testing::Harness& h, int answer) {
        h.answer(answer);
        h.click("PUSH1");
      },
      "open HRB025 HRB025S\nclick RADIO2\nclick PUSH1\n",
      [] { return fixture::company_master().str(); },
      method_shown,
      "諸口"};
  fixture::expect_nothing_stored_over(c, make_company);
}

}  // namespace
}  // namespace hrb
