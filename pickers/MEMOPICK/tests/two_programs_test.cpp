// The description picker's maintenance beside another program that changes the same account's
// descriptions meanwhile: this program's picker (the harness, opened as the single-line entry
// opens it) and another program's account register (winnr-drive, started for real on the same
// installation).  The picker stores nothing over the other program's descriptions: it tells it in
// the shared words, いいえ keeps what was typed, はい loads both accounts' descriptions again.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "common/records/dkm.h"
#include "common/records/tekiyouhyouji_common_area.h"
#include "runtime/shared/shared.h"
#include "runtime/testing/harness.h"
#include "runtime/text/text.h"
#include "testing/company/company.h"
#include "testing/company/tests/changed_beside.h"

namespace hrb {
namespace {

using TH = TEKIYOUHYOUJI_COMMON_AREA;

void make_company() {
  fixture::make_company({.from_models = false});
  fixture::write_accounts({fixture::account_record(100, 0, 100, "現金"), fixture::account_record(501, 0, 511, "売上高")});
  fixture::write_descriptions(100, 0, {"現金一"});
  fixture::write_descriptions(501, 0, {"売上一"});
}

std::string cash_texts() {
  std::string s;
  for (const std::string& t : fixture::descriptions(100, 0).value_or(std::vector<std::string>{})) s += t + "|";
  return s;
}

// The picker opened by a caller as the single-line entry opens it, on 現金 and 売上高; F2 starts
// the maintenance and 現金's second description is typed.  F2 again stores it.
void picker(testing::Harness& h) {
  h.add_screen("CALLER", "CALLER", [] { return form::FormDef("CALLER", "caller", {0, 0, 400, 300}); },
               [](testing::ScratchScreen&) {});
  ASSERT_GE(h.open("CALLER", "CALLER"), 0);
  h.wait(0);
  std::memcpy(shared::record<TH>().data(), "0100000511000", 13);
  ASSERT_GE(h.screen("CALLER").program()->open_screen("MEMOPICK.DLL", "MEMOPICK"), 0);
  h.wait(0);
  h.key("F2");
  h.click("TKRTBL", 2, 2);
  h.type("両替");
}

TEST(TwoPrograms, ThePickersMaintenanceStoresNothingOverAnotherProgramsDescriptions) {
  const fixture::ChangedBeside c{"the picker beside the account register", picker, fixture::stored_by("F2"),
                                 "open HRB320 HRB320\ntype GKMCD1 100\nkey Enter\ntype GKMCD2 0\nkey Enter\n"
                                 "type TABLE1[1,1] 他の摘要\nkey Enter\nkey F12\n",
                                 cash_texts, fixture::shows_cell("TKRTBL", 1, 2), "他の摘要"};
  fixture::expect_nothing_stored_over(c, make_company);
}

}  // namespace
}  // namespace hrb
