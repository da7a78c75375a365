// The journal record editor HRB940 on a company of the fixture: its fitting on a display 800
// wide, the tax fields of a line's two postings, a new line from nothing but the screen, and the
// ends (no company; the note on the totals when the window is closed).
#include <gtest/gtest.h>

#include "common/changed_since_loaded.h"
#include "journal/HRB940/record_editor.h"
#include "runtime/files/keyed_file.h"
#include "runtime/testing/harness.h"
#include "runtime/text/text.h"
#include "testing/company/company.h"

namespace hrb {
namespace {

using form::box::IdOK;

constexpr const char* kNote =
    "仕訳データを変更しました。科目の残高は仕訳と合っていません。データ復旧の科目再集計を実行してください。";

void add_editor(testing::Harness& h) { h.registry().add_program_screen("HRB940", &journal::make_record_editor); }

DMT::Rec find(int side, int slip, int line) {
  for (const DMT::Rec& p : fixture::postings())
    if (p.get_int(DMT::MT_KIND) == side && p.get_int(DMT::MT_SWNO) == slip &&
        p.get_int(DMT::MT_LNNO) * 10 + p.get_int(DMT::MT_LNSUB) == line)
      return p;
  ADD_FAILURE() << "no posting " << side << "-" << slip << "-" << line;
  return DMT::Rec();
}

class Hrb940 : public ::testing::Test {
 protected:
  testing::Harness h;

  void SetUp() override {
    fixture::make_company();
    // Line 5-010: each posting with its own tax fields and the fields the screen does not carry.
    DMT::Rec d = fixture::posting(0, 5, 1, 0, 734000, 100000, 11000, 20240510);
    DMT::Rec c = fixture::posting(1, 5, 1, 0, 100000, 734000, 11000, 20240510);
    d.set(DMT::MT_TAX_AMOUNT, 1000);
    d.set(DMT::MT_SNKB, 2);
    d.set(DMT::MT_ZKBN, 1321);
    c.set(DMT::MT_TAX_AMOUNT, 0);
    c.set(DMT::MT_SNKB, 0);
    c.set(DMT::MT_ZKBN, 1991);
    for (DMT::Rec* p : {&d, &c}) {
      p->set(DMT::MT_SEQN, 7);
      p->set(DMT::MT_FSFLG, 1);
      p->set(DMT::MT_FDLN, 3);
    }
    fixture::put_postings({d, c});
    add_editor(h);
    h.open_program_screen("HRB940");
    h.wait(0);
  }
  void look_up(const char* slip, const char* line) {
    h.type("GSWNO", slip);
    h.key("Enter");
    h.type("GLNNO", line);
    h.key("Enter");
  }
};

TEST_F(Hrb940, ATaxFieldChangedGoesIntoThePostingShownOnly) {
  look_up("5", "10");
  h.click("B-UPD");   // nothing changed: both postings as they were
  EXPECT_EQ(find(0, 5, 10).get_int(DMT::MT_ZKBN), 1321);
  EXPECT_EQ(find(1, 5, 10).get_int(DMT::MT_ZKBN), 1991);
  look_up("5", "10");
  h.type("I-ZGAK", "1100");
  h.type("I-ZKBN", "1322");
  h.click("B-UPD");
  const DMT::Rec d = find(0, 5, 10), c = find(1, 5, 10);
  EXPECT_EQ(d.get_int(DMT::MT_TAX_AMOUNT), 1100);
  EXPECT_EQ(d.get_int(DMT::MT_ZKBN), 1322);
  EXPECT_EQ(d.get_int(DMT::MT_SNKB), 2);   // not changed: kept
  EXPECT_EQ(c.get_int(DMT::MT_TAX_AMOUNT), 0);
  EXPECT_EQ(c.get_int(DMT::MT_ZKBN), 1991);
  EXPECT_EQ(c.get_int(DMT::MT_SEQN), 7);   // the fields the screen does not carry stay
  EXPECT_EQ(c.get_int(DMT::MT_FSFLG), 1);
}

TEST_F(Hrb940, ANewLineStartsFromAClearedPosting) {
  look_up("5", "10");   // a posting with a sequence, a sticky note and a slip line in the buffer
  h.type("GSWNO", "6");
  h.type("GLNNO", "0");
  h.type("GSWDT", "20250105");   // after the fiscal year 2024
  h.click("B-UPD");
  for (int side : {0, 1}) {
    const DMT::Rec p = find(side, 6, 0);
    EXPECT_EQ(p.get_int(DMT::MT_SEQN), 0);
    EXPECT_EQ(p.get_int(DMT::MT_FSFLG), 0);
    EXPECT_EQ(p.get_int(DMT::MT_FDLN), 0);
    EXPECT_EQ(p.get_int(DMT::MT_YKFLG), 1);
    EXPECT_EQ(p.get_int(DMT::MT_ZKBN), 1321);   // a new posting takes the tax fields shown
    EXPECT_EQ(p.view().substr(96), "    ");
  }
  EXPECT_EQ(find(1, 6, 0).get_int(DMT::MT_KMCD), 100000);
}

TEST_F(Hrb940, ClosedByTheFrameAfterAChangeNotesTheTotals) {
  look_up("5", "10");
  h.answer(IdOK);   // the journal has nothing after the line deleted
  h.click("PUSH8");
  EXPECT_EQ(fixture::postings().size(), 0u);
  h.answer(IdOK);
  h.frame_close("HRB940");
  EXPECT_EQ(h.last_box_text(), kNote);
}

// The postings rewritten by another writer of the journal, committed.
void rewritten(const std::vector<DMT::Rec>& postings) {
  files::KeyedFile mt(DMT::decl());
  ASSERT_EQ(mt.open(fixture::path_of("DMT "), files::OpenMode::IO), files::status::kOk);
  for (const DMT::Rec& p : postings) ASSERT_EQ(mt.rewrite(p), files::status::kOk);
  ASSERT_EQ(mt.close(), files::status::kOk);
}

// The line shown, changed by another writer before the screen stores it (its amount on both
// postings): the screen's change does not go over it, the box says so, and はい shows the line as
// it now stands; the same for a deletion, answered いいえ, which keeps the screen as it was.
TEST_F(Hrb940, ALineChangedSinceItWasShownIsNotStoredOverIt) {
  look_up("5", "10");
  h.type("GKGAK", "12000");
  DMT::Rec d = find(0, 5, 10), c = find(1, 5, 10);
  d.set(DMT::MT_AMOUNT, 15000);
  c.set(DMT::MT_AMOUNT, 15000);
  rewritten({d, c});
  h.answer(form::box::IdYes);
  h.click("B-UPD");
  EXPECT_EQ(h.last_box_text(), to_utf8(common::load_again_text()));
  EXPECT_EQ(find(0, 5, 10).get_int(DMT::MT_AMOUNT), 15000);
  EXPECT_EQ(find(1, 5, 10).get_int(DMT::MT_AMOUNT), 15000);
  EXPECT_EQ(h.shows("GKGAK"), "15,000");

  d.set(DMT::MT_DESC1, sj("別の摘要"));
  rewritten({d});
  h.answer(form::box::IdNo);
  h.click("PUSH8");
  EXPECT_EQ(h.last_box_text(), to_utf8(common::load_again_text()));
  EXPECT_EQ(fixture::postings().size(), 2u);
  EXPECT_EQ(h.shows("GSWNO"), "00005");
}

TEST(Hrb940Fit, OwnLeftAndTopScaledThePanelAsDesigned) {
  testing::HarnessOptions o;
  o.display = {800, 600};
  testing::Harness h(o);
  fixture::make_company();
  add_editor(h);
  h.open_program_screen("HRB940");
  h.wait(0);
  form::Screen& s = h.active();
  EXPECT_EQ(s.rect(), (form::Rect{25, 25, 1081, 722}));
  EXPECT_EQ(s.at(journal::kLastFittedControl).rect(), (form::Rect{825, 72, 187, 32}));   // I-ZGAK scaled
  EXPECT_EQ(s.at(34).rect(), (form::Rect{140, 300, 100, 24}));                            // GDP1 as designed
  EXPECT_EQ(s.at(59).rect(), (form::Rect{140, 379, 100, 20}));                            // GDP3 as designed
}

TEST(Hrb940End, NoCompanyIsToldAndNothingIsMade) {
  testing::Harness h;
  fixture::no_company();
  add_editor(h);
  h.answer(IdOK);
  h.open_program_screen("HRB940");
  h.wait(0);
  EXPECT_EQ(h.last_box_text(), "事業所が選択されていません！");
  EXPECT_FALSE(h.is_open("HRB940"));
}

}  // namespace
}  // namespace hrb
