// A page of the statement open beside another program that stores the statement data meanwhile:
// this program's page (the harness) and another program's (winnr-drive, started for real on the
// same installation).  The other program's change of what the page stores (its own rows) is never
// stored over: told in the shared words, いいえ keeps what was typed, はい loads the record again
// and shows the other program's rows.  Its change of another page's part is no change of what the
// page stores: the page's save goes in beside it, both pages' parts kept.
#include <gtest/gtest.h>

#include <string>

#include "common/records/dka.h"
#include "runtime/testing/harness.h"
#include "runtime/testing/keyed_records.h"
#include "runtime/testing/programs.h"
#include "runtime/text/text.h"
#include "testing/company/company.h"
#include "testing/company/tests/changed_beside.h"

namespace hrb::hrb150 {
namespace {

constexpr const char* kStatement = "DATA/D0001KA.DAT";

DKA::Rec statement() { return testing::read_all<DKA::Rec>(DKA::decl(), kStatement).at(0); }
void make_company() {
  fixture::make_company({.from_models = false});
  files::KeyedFile f(DKA::decl());
  ASSERT_EQ(f.open(kStatement, files::OpenMode::Output), "00");
  ASSERT_EQ(f.write(DKA::initialize()), "00");
  ASSERT_EQ(f.close(), "00");
}

// The bad-debt page, its first debtor typed; F9 stores it.
void bad_debts(testing::Harness& h) {
  ASSERT_GE(h.open("HRB150.DLL", "HRB150T"), 0);
  h.type("GTORI1", "南北商店");
  h.type("GGAK1", "5000");
}

TEST(TwoPrograms, APageStoresNothingOverAnotherProgramsChangeOfItsRows) {
  const fixture::ChangedBeside c{"the bad debts beside another", bad_debts, fixture::stored_by("F9"),
                                 "open HRB150 HRB150T\ntype GTORI1 東西商店\ntype GGAK1 3000\nkey F9\n",
                                 [] { return statement().str(); }, fixture::shows("GTORI1"), "東西商店"};
  fixture::expect_nothing_stored_over(c, make_company);
}

TEST(TwoPrograms, APageStoresBesideAnotherProgramsChangeOfAnotherPage) {
  testing::Harness h;
  make_company();
  ASSERT_NO_FATAL_FAILURE(bad_debts(h));
  testing::LiveProgram other(h.dir());
  other.say("open HRB150 HRB150U\ntype GNAME1 東西銀行\nkey F9\n");
  EXPECT_EQ(other.quit(), 0) << other.transcript();
  ASSERT_EQ(text::rtrim(statement().get(DKA::KA_R_NAME.at(1))), sj("東西銀行")) << other.transcript();
  const std::size_t told = h.boxes().size();
  h.key("F9");
  EXPECT_EQ(h.boxes().size(), told);
  EXPECT_FALSE(h.is_open("HRB150T"));
  const DKA::Rec r = statement();
  EXPECT_EQ(text::rtrim(r.get(DKA::KA_R_NAME.at(1))), sj("東西銀行"));
  EXPECT_EQ(text::rtrim(r.get(DKA::KA_KS_NAME.at(1))), sj("南北商店"));
}

}  // namespace
}  // namespace hrb::hrb150
