// The company screens open for a change beside another program that changes the same record
// meanwhile: this program's screen (the harness) and another program started for real on the same
// installation (winnr-drive).  Each screen stores nothing over the other program's change of what
// it shows: it tells it in the shared words, いいえ keeps what was typed (a store then is refused
// again), はい loads the record again and shows the other program's change.  An entry posted
// beside the company information, which leaves its stamps in the master, is no change of what
// the screen stores: its store goes through, the stamps as the entry left them.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "common/file_ids.h"
#include "common/records/djm.h"
#include "common/records/dks.h"
#include "common/records/entrywork_common_area.h"
#include "common/records/scms.h"
#include "runtime/shared/shared.h"
#include "runtime/testing/harness.h"
#include "runtime/testing/keyed_records.h"
#include "runtime/testing/programs.h"
#include "runtime/text/text.h"
#include "testing/company/company.h"
#include "testing/company/tests/changed_beside.h"

namespace hrb::company {
namespace {

using form::box::IdYes;

std::string master() { return fixture::company_master().str(); }
std::string management() {
  std::string s;
  for (const SCMS::Rec& r : testing::read_all<SCMS::Rec>(SCMS::decl(), common::FileIds().path("SCMS"))) s += r.str();
  return s;
}


// 事業所情報 of the current company, its representative typed over; F12 answered Yes stores.
void information(testing::Harness& h) {
  shared::record<ENTRYWORK_COMMON_AREA>().set(ENTRYWORK_COMMON_AREA::ENTRY_MODE, 0);
  ASSERT_GT(h.open("HRB310.DLL", "HRB310"), 0);
  h.wait(150);
  h.type("GDNAM", "山田花子");
}
// The company master's editor, the representative typed over; F2 answered Yes stores.
void master_editor(testing::Harness& h) {
  ASSERT_GE(h.open("HRB920.DLL", "HRB920"), 0);
  h.type("GDNAM", "山田花子");
}
// The management file's editor, the association's name typed over (its flags as the checks take
// them); F2 answered Yes stores.
void management_editor(testing::Harness& h) {
  ASSERT_GE(h.open("HRB910.DLL", "HRB910"), 0);
  h.type("GNAME", "この団体");
  h.type("GKKKBN", "1");
  h.type("GMKKBN", "1");
}

constexpr const char* kInformation = "open HRB310 HRB310\nwait 150\ntype GRNAM 他の略称\nanswer YES\nkey F12\n";
constexpr const char* kEditor = "open HRB920 HRB920\ntype GRNAM 他の略称\nanswer YES\nkey F2\n";
constexpr const char* kManagement =
    "open HRB910 HRB910\ntype GNAME 他の団体\ntype GKKKBN 1\ntype GMKKBN 1\nanswer YES\nkey F2\n";


TEST(TwoPrograms, ACompanyScreenStoresNothingOverAnotherProgramsChangeAndShowsItLoadedAgain) {
  const fixture::ChangedBeside cases[] = {
      {"the company information beside the master's editor", information, fixture::stored_by("F12", {IdYes}), kEditor, master, fixture::shows("GRNAM"), "他の略称"},
      {"the master's editor beside the company information", master_editor, fixture::stored_by("F2", {IdYes}), kInformation, master, fixture::shows("GRNAM"), "他の略称"},
      {"the management file's editor beside another", management_editor, fixture::stored_by("F2", {IdYes}), kManagement, management, fixture::shows("GNAME"), "他の団体"},
  };
  for (const fixture::ChangedBeside& c : cases) fixture::expect_nothing_stored_over(c, [] { fixture::make_company(); });
}

// The company information changed beside the closing journal's posting, which stamps the master
// (its last slip number): no change of what the screen stores, so its store goes in with no box,
// over the stamps as the posting left them.
TEST(TwoPrograms, TheCompanyInformationBesideAPostingKeepsTheStampsItLeft) {
  testing::Harness h;
  fixture::make_company();
  fixture::write_file(DKS::decl(), "DKS", std::vector<DKS::Rec>{fixture::asset(201, 1, 1'000'000)});
  ASSERT_NO_FATAL_FAILURE(information(h));
  const std::string before = master();
  testing::LiveProgram other(h.dir());
  other.say("open HRB410 HRB410K1\nanswer YES\nanswer OK\nkey F2\n");
  EXPECT_EQ(other.quit(), 0) << other.transcript();
  DJM::Rec posted = fixture::company_master();
  ASSERT_NE(posted.str(), before) << other.transcript();
  const std::size_t told = h.boxes().size();
  h.answer(IdYes);
  h.key("F12");
  EXPECT_EQ(h.boxes().size(), told + 1);   // the question alone
  EXPECT_FALSE(h.is_open("HRB310"));
  posted.set(DJM::JM_DNAM, sj("山田花子"));
  EXPECT_EQ(master(), posted.str());
}

}  // namespace
}  // namespace hrb::company
