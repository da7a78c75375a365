// A visit to a page of the three hubs that transfers into the profit and losses, as a user makes
// it: the profit and loss lines typed (every line of both statements, as a user types them over
// what the aggregation gave), the page opened on its own and left by each of its ways out, the
// page keys and the window's close, with nothing typed: every line stays as typed, the box
// "損益計算書に転記" ticked at opening (the monthly sales and purchases, both special deductions)
// or not.  A figure typed on the page and the page left:
// its total moves into the lines, and moves again when the lines are typed over once more and the
// same figure is typed again.  On a page whose box opens unticked, the box ticked alone asks for
// the transfer, and the lines move too.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "common/records/dka.h"
#include "common/records/dka160.h"
#include "common/records/dka170.h"
#include "runtime/testing/harness.h"
#include "statements/common/testing.h"
#include "testing/company/company.h"

namespace hrb::statements {
namespace {

constexpr const char* kStatement = "DATA/D0001KA.DAT";

// Every line of both profit and losses of record "1" typed (the record as stored, or a new one of
// the hub's layout): 1,000,000 and up on the blue return, 2,000,000 and up on the
// income-and-expense statement, no line like another, so that any transfer changes one.
template <class L>
void type_lines() {
  typename L::Rec r = std::filesystem::exists(kStatement) ? testing::read_record<L>(kStatement) : L::initialize();
  for (int n = 1; n <= L::KA_AOIRO_GAK.occurs; ++n) r.set(L::KA_AOIRO_GAK.at(n), std::int64_t{1'000'000 + n * 1'000});
  for (int n = 1; n <= L::KA_SIWAKE_GAK.occurs; ++n) r.set(L::KA_SIWAKE_GAK.at(n), std::int64_t{2'000'000 + n * 1'000});
  testing::write_record<L>(kStatement, r);
}

// The lines of both profit and losses as stored.
template <class L>
std::vector<std::int64_t> lines() {
  return testing::profit_and_loss_lines<L>(kStatement);
}

struct Hub {
  const char* library;
  int business_type;
  void (*type_lines)();
  std::vector<std::int64_t> (*lines)();
};
const Hub kGeneral{"HRB150.DLL", 1, type_lines<DKA>, lines<DKA>};
const Hub kLandlord{"HRB160.DLL", 3, type_lines<DKA160>, lines<DKA160>};
const Hub kFarm{"HRB170.DLL", 4, type_lines<DKA170>, lines<DKA170>};

// One thing typed: into a field (`row` 0), or into the cell `row`, `col` of a grid.
struct Typing {
  const char* control;
  int row, col;
  const char* text;
};

struct Case {
  const Hub& hub;
  const char* page;
  bool ticked;                  // the box as the page opens
  std::vector<Typing> figure;   // what makes a figure of the page that its save transfers
  std::int64_t moves_to;        // a line holds it after the figure (0: the lines change)
};

const Case kCases[] = {
    {kGeneral, "HRB150C", true, {{"GUGAK(1)", 0, 0, "12345"}}, 12'345},
    {kGeneral, "HRB150D", false, {{"GGAK(1)", 0, 0, "1000000"}, {"GGAK(3)", 0, 0, "12345"}}, 12'345},
    {kGeneral, "HRB150E", true, {{"GGAK(2)", 0, 0, "1000000"}}, 550'000},
    {kGeneral, "HRB150F", false, {{"GKYUYO(1)", 0, 0, "12345"}}, 12'345},
    {kGeneral, "HRB150G", false, {{"GKYUYO(1)", 0, 0, "12345"}}, 12'345},
    {kGeneral, "HRB150H", false, {{"TABLE1", 1, 14, "12345"}}, 12'345},
    {kGeneral, "HRB150I", false, {{"TABLE1", 1, 5, "12345"}}, 12'345},
    {kGeneral, "HRB150J", false, {{"TABLE1", 1, 7, "12345"}}, 12'345},
    {kGeneral, "HRB150N", false, {{"GGAK1", 0, 0, "12345"}}, 0},
    {kGeneral, "HRB150P", false, {{"GGAK1", 0, 0, "12345"}}, 12'345},
    {kGeneral, "HRB150Q", false, {{"GGAK1", 0, 0, "12345"}}, 12'345},
    {kGeneral, "HRB150R", false, {{"GKYUYO4", 0, 0, "12345"}}, 12'345},
    {kGeneral, "HRB150S", false, {{"GGAK1", 0, 0, "12345"}}, 12'345},
    {kGeneral, "HRB150T", false, {{"GGAK1", 0, 0, "12345"}}, 12'345},
    {kGeneral, "HRB150U", false, {{"GKEIHI1", 0, 0, "12345"}}, 12'345},
    {kLandlord, "HRB160C", false, {{"GTABLE1", 1, 9, "12345"}}, 12'345},
    {kLandlord, "HRB160N", false, {{"GTABLE1", 1, 9, "12345"}}, 12'345},
    {kLandlord, "HRB160D", false, {{"TABLE1", 1, 14, "12345"}}, 12'345},
    {kLandlord, "HRB160E", false, {{"TABLE1", 1, 5, "12345"}}, 12'345},
    {kLandlord, "HRB160P", false, {{"TABLE1", 1, 6, "12345"}}, 12'345},
    {kLandlord, "HRB160F", false, {{"TABLE1", 1, 6, "12345"}}, 12'345},
    {kLandlord, "HRB160Q", false, {{"TABLE1", 1, 6, "12345"}}, 12'345},
    {kLandlord, "HRB160H", false, {{"GKYUYO", 0, 0, "12345"}}, 12'345},
    {kLandlord, "HRB160I", false, {{"GKYUYO1", 0, 0, "12345"}}, 12'345},
    {kLandlord, "HRB160O", false, {{"GKYUYO1", 0, 0, "12345"}}, 12'345},
    {kFarm, "HRB170B", false, {{"GHANBAI1", 0, 0, "12345"}}, 12'345},
    {kFarm, "HRB170Q", false, {{"GHANBAI1", 0, 0, "12345"}}, 12'345},
    {kFarm, "HRB170C", false, {{"GGAK1", 0, 0, "12345"}}, 12'345},
    {kFarm, "HRB170D", false, {{"GGAK101", 0, 0, "12345"}}, 12'345},
    {kFarm, "HRB170R", false, {{"GGAK101", 0, 0, "12345"}}, 12'345},
    {kFarm, "HRB170E", false, {{"TABLE1", 1, 14, "12345"}}, 12'345},
    {kFarm, "HRB170G", false, {{"TABLE2", 1, 5, "12345"}}, 12'345},
    {kFarm, "HRB170F", false, {{"TABLE1", 1, 4, "12345"}}, 12'345},
    {kFarm, "HRB170S", false, {{"TABLE1", 1, 4, "12345"}}, 12'345},
    {kFarm, "HRB170H", false, {{"TABLE1", 1, 5, "12345"}}, 12'345},
    {kFarm, "HRB170J", false, {{"GGENKIN1", 0, 0, "12345"}}, 12'345},
    {kFarm, "HRB170K", false, {{"GKYUYO1", 0, 0, "12345"}}, 12'345},
    {kFarm, "HRB170T", false, {{"GGENKIN1", 0, 0, "12345"}}, 12'345},
    {kFarm, "HRB170L", false, {{"GGAK(1)", 0, 0, "1000000"}, {"GGAK(3)", 0, 0, "12345"}}, 12'345},
    {kFarm, "HRB170M", true, {{"GGAK(2)", 0, 0, "1000000"}}, 550'000},
};

// The ways a page is left: its three page keys and its window's close.
const char* const kWaysOut[] = {"F9", "F8", "F12", "close"};

struct Visit {
  const Case& c;
  hrb::testing::Harness h;
  explicit Visit(const Case& which) : c(which) {
    fixture::make_company({.business_type = c.hub.business_type});
    c.hub.type_lines();
  }
  // Opens the page; whether its box was ticked as it opened.
  bool open() {
    EXPECT_GE(h.open(c.hub.library, c.page), 0);
    return h.control("CHECK1").checked();
  }
  void leave(const char* way) {
    h.clear_trace();
    if (std::string_view(way) == "close")
      h.frame_close(c.page);
    else
      h.key(way);
    EXPECT_TRUE(h.boxes().empty()) << h.last_box_text();
    EXPECT_FALSE(h.is_open(c.page));
  }
  void type_figure() {
    for (const Typing& t : c.figure) {
      if (t.row == 0) {
        h.type(t.control, t.text);
      } else {
        ASSERT_TRUE(h.click(t.control, t.row, t.col));
        h.type(t.text);
      }
    }
  }
};

bool holds(const std::vector<std::int64_t>& lines, std::int64_t amount) {
  return std::find(lines.begin(), lines.end(), amount) != lines.end();
}

TEST(PageVisits, ALineTypedOnTheTargetMovesOnlyWhenTheVisitChangedThePage) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.page);
    Visit v(c);
    const std::vector<std::int64_t> typed_lines = c.hub.lines();
    for (const char* way : kWaysOut) {
      SCOPED_TRACE(way);
      EXPECT_EQ(v.open(), c.ticked);
      v.leave(way);
      EXPECT_EQ(c.hub.lines(), typed_lines);
    }
    if (!v.open()) {
      // The box ticked alone: the user asks for the transfer.
      v.h.click("CHECK1");
      v.leave("F9");
      EXPECT_NE(c.hub.lines(), typed_lines) << "ticked alone";
      c.hub.type_lines();
      v.open();
      v.h.click("CHECK1");
    }
    v.type_figure();
    v.leave("F9");
    const std::vector<std::int64_t> moved = c.hub.lines();
    EXPECT_NE(moved, typed_lines) << "a figure typed";
    if (c.moves_to != 0) {
      EXPECT_TRUE(holds(moved, c.moves_to)) << c.moves_to;
    }
    // The lines typed again over what the page put there: the same figure typed again moves them.
    c.hub.type_lines();
    ASSERT_EQ(c.hub.lines(), typed_lines);
    if (!v.open()) v.h.click("CHECK1");
    v.type_figure();
    v.leave("F12");
    EXPECT_EQ(c.hub.lines(), moved) << "the same figure typed again";
  }
}

const Case& case_of(std::string_view page) {
  return *std::find_if(std::begin(kCases), std::end(kCases), [page](const Case& c) { return page == c.page; });
}

// A page whose part changes with nothing typed on it: a total the record holds apart from its
// rows, worked out again by the save, or the deduction's case chosen by a click on its box (the
// pair of the other case worked out from the business income the record holds).  The visit
// changed the page, and the line moves as after a figure typed, by whichever page key it is left.
TEST(PageVisits, APartThatChangesWithNothingTypedMovesTheLine) {
  struct Change {
    const char* page;
    void (*stored)();     // what record "1" holds besides the lines typed
    const char* click;    // the box clicked on the visit, or none
    std::int64_t moves_to;
  };
  const Change changes[] = {
      {"HRB150C",
       [] {
         DKA::Rec r = testing::read_record<DKA>(kStatement);
         r.set(DKA::KA_T_URIAGE.at(1), std::int64_t{12'345});
         r.set(DKA::KA_T_URIAGE.at(DKA::kMonthRows), std::int64_t{0});
         testing::write_record<DKA>(kStatement, r);
       },
       nullptr, 12'345},
      {"HRB150E",
       [] {
         DKA::Rec r = testing::read_record<DKA>(kStatement);
         r.set(DKA::KA_A_GAKU.at(2), std::int64_t{1'000'000});
         testing::write_record<DKA>(kStatement, r);
       },
       "CHECK2", 100'000},
      {"HRB170M",
       [] {
         DKA170::Rec r = testing::read_record<DKA170>(kStatement);
         r.set(DKA170::KA_TK_GAK.at(2), std::int64_t{1'000'000});
         testing::write_record<DKA170>(kStatement, r);
       },
       "CHECK2", 100'000},
  };
  for (const Change& ch : changes) {
    for (const char* way : {"F9", "F8", "F12"}) {
      SCOPED_TRACE(std::string(ch.page) + " " + way);
      Visit v(case_of(ch.page));
      ch.stored();
      const std::vector<std::int64_t> typed_lines = v.c.hub.lines();
      ASSERT_FALSE(holds(typed_lines, ch.moves_to));
      ASSERT_TRUE(v.open());
      if (ch.click) v.h.click(ch.click);
      v.leave(way);
      const std::vector<std::int64_t> moved = v.c.hub.lines();
      EXPECT_NE(moved, typed_lines);
      EXPECT_TRUE(holds(moved, ch.moves_to)) << ch.moves_to;
    }
  }
}

}  // namespace
}  // namespace hrb::statements
