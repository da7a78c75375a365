// The parameter screen beside another program's parameter screen that changes the same line
// meanwhile: this program's screen (the harness) and another program's (winnr-drive, started for
// real on the same installation).  A line stored or deleted from the entry row goes only over the
// line as the screen showed it, in its list or recalled by its key: another program's change of
// it since (a line changed, deleted, or added under a key the screen found free) is told in the
// shared words and nothing is stored; いいえ keeps what was typed, はい loads the line again.
// Another program's change of another line is no change of the line stored: it goes in beside it.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "common/records/skp.h"
#include "runtime/files/keyed_file.h"
#include "runtime/testing/harness.h"
#include "runtime/testing/programs.h"
#include "runtime/text/text.h"
#include "testing/company/company.h"
#include "testing/company/tests/changed_beside.h"

namespace hrb {
namespace {

constexpr const char* kSkp = "DATA/S0000KP.DAT";

std::optional<SKP::Rec> line_in_file(std::string_view key) {
  files::KeyedFile f(SKP::decl());
  if (f.open(kSkp, files::OpenMode::Input) != "00") return std::nullopt;
  SKP::Rec p;
  p.set(SKP::KP_KEY, key);
  const bool found = f.read(p) == "00";
  EXPECT_EQ(f.close(), "00");
  if (!found) return std::nullopt;
  return p;
}
// A line's bytes as stored, "(none)" when there is none.
std::function<std::string()> stored(std::string key) {
  return [key] {
    const std::optional<SKP::Rec> p = line_in_file(key);
    return p ? p->str() : std::string("(none)");
  };
}

void make_company() { fixture::make_company({}); }

// The screen opened, the first line of the list (kind 1, table 1, line 01) clicked into the entry
// row and its name typed over.
void first_line(testing::Harness& h) {
  ASSERT_GE(h.open("AGGRSET.DLL", "AGGRSET"), 0);
  ASSERT_EQ(h.cell("TABLE1", 1, 3), "01");
  h.click("TABLE1", 1, 2);
  h.type("当方の名前");
}
// The screen opened and a line of a key no line has (1, 1, 60) typed: its key, each part with its
// Enter (the recall finds none), its name and an account.
void new_line(testing::Harness& h) {
  ASSERT_GE(h.open("AGGRSET.DLL", "AGGRSET"), 0);
  h.click("TABLE2", 1, 1);
  for (const char* cell : {"1", "1", "60", "当方の行", "100"}) {
    h.type(cell);
    h.key("Enter");
  }
}
// The entry row stored: Enter on 名前取込 (the box of another program's change answered as
// given); or deleted with PF3.
void store_entry(testing::Harness& h) {
  h.click("TABLE2", 1, 7);
  h.key("Enter");
}
void store(testing::Harness& h, int answer) {
  h.answer(answer);
  store_entry(h);
}
void delete_(testing::Harness& h, int answer) {
  h.answer(answer);
  h.click("PF3");
}

// The other program's screen: a line recalled by its key, then its name typed and stored, or the
// line deleted; or a new line typed.
std::string other(const char* line, const char* then) {
  return std::string("open AGGRSET AGGRSET\ntype TABLE2[1,1] 1\nkey Enter\ntype TABLE2[1,2] 1\nkey Enter\n") +
         "type TABLE2[1,3] " + line + "\nkey Enter\n" + then + "key F12\n";
}
constexpr const char* kRenamed = "type TABLE2[1,4] 他方の名前\nkey Enter\nkey Enter\nkey Enter\nkey Enter\n";
constexpr const char* kDeleted = "click PF3\n";
constexpr const char* kAdded = "type TABLE2[1,4] 他方の行\nkey Enter\ntype TABLE2[1,5] 100\nkey Enter\nkey Enter\n"
                               "type TABLE2[1,7] 2\nkey Enter\n";

TEST(TwoPrograms, TheParameterScreenStoresNothingOverAnotherProgramsChangeOfTheLine) {
  const fixture::ChangedBeside cases[] = {
      {"a line of the list stored over another's change of it", first_line, store, other("01", kRenamed),
       stored("1101"), fixture::shows_cell("TABLE2", 1, 4), "他方の名前"},
      {"a line of the list deleted over another's change of it", first_line, delete_, other("01", kRenamed),
       stored("1101"), fixture::shows_cell("TABLE1", 1, 4), "他方の名前"},
      // Loaded again, the line is gone from the list too.
      {"a line of the list stored over another's deletion of it", first_line, store, other("01", kDeleted),
       stored("1101"), fixture::shows_cell("TABLE1", 1, 3), "02"},
      {"a new line stored over another's line of its key", new_line, store, other("60", kAdded), stored("1160"),
       fixture::shows_cell("TABLE2", 1, 4), "他方の行"},
  };
  for (const fixture::ChangedBeside& c : cases) fixture::expect_nothing_stored_over(c, make_company);
}

TEST(TwoPrograms, AStoreGoesInBesideAnotherProgramsChangeOfAnotherLine) {
  testing::Harness h;
  make_company();
  ASSERT_NO_FATAL_FAILURE(first_line(h));
  testing::LiveProgram o(h.dir());
  o.say(other("02", kRenamed));
  EXPECT_EQ(o.quit(), 0) << o.transcript();
  ASSERT_EQ(text::rtrim(line_in_file("1102")->get(SKP::KP_KMNM)), sj("他方の名前")) << o.transcript();
  const std::size_t told = h.boxes().size();
  store_entry(h);
  EXPECT_EQ(h.boxes().size(), told) << h.last_box_text();
  EXPECT_EQ(text::rtrim(line_in_file("1101")->get(SKP::KP_KMNM)), sj("当方の名前"));
  EXPECT_EQ(text::rtrim(line_in_file("1102")->get(SKP::KP_KMNM)), sj("他方の名前"));
}

}  // namespace
}  // namespace hrb
