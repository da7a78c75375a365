// The dictionary's maintenance beside another program's dictionary that changes the same entry
// meanwhile: this program's dictionary (the harness) and another program's (winnr-drive, started
// for real on the same installation).  A registration (F6) or a deletion (F8) goes only over the
// entry as the screen showed it: another program's change or deletion of it since is told in the
// shared words and nothing is stored; いいえ keeps what was typed, はい shows the entry again.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "common/file_ids.h"
#include "common/records/scms.h"
#include "common/records/ssj.h"
#include "runtime/files/keyed_file.h"
#include "runtime/testing/harness.h"
#include "runtime/text/text.h"
#include "testing/company/company.h"
#include "testing/company/tests/changed_beside.h"

namespace hrb {
namespace {

using form::box::IdYes;

std::string path_of(std::string_view id) {
  common::FileIds ids;
  return ids.path(id);
}

// The dictionary of a general business: the class 売上 with its one entry 現金売上, 現金 100 to
// 売上高 (external code 511) of 1,000.
void make_company() {
  fixture::make_company({.business_type = 1, .from_models = false});
  fixture::write_accounts({fixture::account_record(100, 0, 100, "現金", "現金"),
                           fixture::account_record(501, 0, 511, "売上高", "売上略")});
  files::KeyedFile cms(SCMS::decl());
  ASSERT_EQ(cms.open(path_of("SCMS"), files::OpenMode::Output), "00");
  ASSERT_EQ(cms.close(), "00");
  SSJ::Rec header, entry;
  for (SSJ::Rec* r : {&header, &entry}) {
    r->initialize();
    r->set(SSJ::SJ_BUN1, sj("売上"));
  }
  std::memset(header.data() + 20, 0, 20);   // a class header: its minor class 20 zero bytes
  entry.set(SSJ::SJ_BUN2, sj("現金売上"));
  entry.set(SSJ::SJ_KAR1.at(1), 100);
  entry.set(SSJ::SJ_KINGKR.at(1), 1000);
  entry.set(SSJ::SJ_KAS1.at(1), 501);
  entry.set(SSJ::SJ_KINGKS.at(1), 1000);
  entry.set(SSJ::SJ_TEKI1.at(1), sj("現金で売上"));
  files::KeyedFile f(SSJ::decl("SSJ1"));
  ASSERT_EQ(f.open(path_of("SSJ1"), files::OpenMode::Output), "00");
  ASSERT_EQ(f.write(header), "00");
  ASSERT_EQ(f.write(entry), "00");
  ASSERT_EQ(f.close(), "00");
}

// The entry's bytes as stored, "(none)" when it is not there.
std::string cash_sale() {
  files::KeyedFile f(SSJ::decl("SSJ1"));
  if (f.open(path_of("SSJ1"), files::OpenMode::Input) != "00") return "(not opened)";
  SSJ::Rec r;
  r.initialize();
  r.set(SSJ::SJ_BUN1, sj("売上"));
  r.set(SSJ::SJ_BUN2, sj("現金売上"));
  const bool found = f.read(r) == "00";
  EXPECT_EQ(f.close(), "00");
  return found ? r.str() : std::string("(none)");
}

// The dictionary opened on 売上/現金売上, maintenance on, the first line's description typed over.
void maintained(testing::Harness& h) {
  ASSERT_GE(h.open("JRDICT.DLL", "JRDICT"), 0);
  ASSERT_EQ(h.cell("I-MTBL", 1, 4), "現金で売上");
  h.key("F2");
  h.click("I-MTBL", 1, 4);
  h.type("当方の摘要");
  h.key("Enter");
}

// The other program's dictionary on the same entry: its first line's description changed and
// registered, or the entry deleted.
const std::string kOther = "open JRDICT JRDICT\nkey F2\n";
const std::string kDescribed = kOther + "click I-MTBL 1 4\ntype I-MTBL 他方の摘要\nkey Enter\nanswer YES\nkey F6\nkey F12\n";
const std::string kDeleted = kOther + "answer YES\nkey F8\nkey F12\n";

TEST(TwoPrograms, TheDictionaryStoresNothingOverAnotherProgramsChangeOfTheEntry) {
  const fixture::ChangedBeside cases[] = {
      {"a registration over another's change of the entry", maintained, fixture::stored_by("F6", {IdYes}), kDescribed,
       cash_sale, fixture::shows_cell("I-MTBL", 1, 4), "他方の摘要"},
      {"a registration over another's deletion of the entry", maintained, fixture::stored_by("F6", {IdYes}), kDeleted,
       cash_sale, fixture::shows_cell("I-MTBL", 1, 4), ""},
      {"a deletion over another's change of the entry", maintained, fixture::stored_by("F8", {IdYes}), kDescribed,
       cash_sale, fixture::shows_cell("I-MTBL", 1, 4), "他方の摘要"},
  };
  for (const fixture::ChangedBeside& c : cases) fixture::expect_nothing_stored_over(c, make_company);
}

}  // namespace
}  // namespace hrb
