// The interest page where a scenario cannot reach: the posting into both statements on
// aggregation parameters changed for the case, each statement refused or transferred on its own, and
// nothing posted at all when a line would pass nine digits; the rows are saved every time (on the
// other schedules of the page too), the year's interest of the blue return's page as it was.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <initializer_list>

#include "common/records/dka.h"
#include "common/records/skp.h"
#include "runtime/form/runtime.h"
#include "runtime/testing/harness.h"
#include "runtime/text/text.h"
#include "testing/company/company.h"

namespace hrb::hrb150 {
namespace {

constexpr const char* kStatement = "DATA/D0001KA.DAT";
constexpr const char* kParameters = "DATA/S0000KP.DAT";
constexpr const char* kBlueWrong = "利子割引料(青色申告書)のパラメタが誤っているので転記できません！";
constexpr const char* kIncomeWrong = "利子割引料(収支内訳書)のパラメタが誤っているので転記できません！";

DKA::Rec stored() {
  files::KeyedFile f(DKA::decl());
  DKA::Rec r;
  r.set(DKA::KA_KEY, std::int64_t{1});
  EXPECT_EQ(f.open(kStatement, files::OpenMode::Input), "00");
  EXPECT_EQ(f.read(r), "00");
  EXPECT_EQ(f.close(), "00");
  return r;
}

void store(const DKA::Rec& r) {
  files::KeyedFile f(DKA::decl());
  ASSERT_EQ(f.open(kStatement, files::OpenMode::Output), "00");
  ASSERT_EQ(f.write(r), "00");
  ASSERT_EQ(f.close(), "00");
}

// Gives the parameter line of `kind`, table 1, `line` exactly `codes` (creating it when missing).
void set_line(int kind, int line, std::initializer_list<int> codes) {
  files::KeyedFile f(SKP::decl());
  ASSERT_EQ(f.open(kParameters, files::OpenMode::IO), "00");
  SKP::Rec p;
  p.set(SKP::KP_KEY, SKP::key(kind, SKP::kProfitAndLoss, line));
  const bool found = f.read(p) == "00";
  if (!found) {
    p.set(SKP::KP_TYOHYO, std::int64_t{kind});
    p.set(SKP::KP_HYO, std::int64_t{SKP::kProfitAndLoss});
    p.set(SKP::KP_GYO, std::int64_t{line});
  }
  int slot = 1;
  for (int code : codes) p.set(SKP::KP_KMCD.at(slot++), std::int64_t{code});
  for (; slot <= SKP::kSlots; ++slot) p.set(SKP::KP_KMCD.at(slot), std::int64_t{0});
  ASSERT_EQ(found ? f.rewrite(p) : f.write(p), "00");
  ASSERT_EQ(f.close(), "00");
}

// Both profits and losses with lines 1, 2, 3 ... as they stand (a change to any line shows), and
// the year's interest of the first two rows.
DKA::Rec lines_record() {
  DKA::Rec r = DKA::initialize();
  for (int n = 1; n <= DKA::kBlueLines; ++n) r.set(DKA::KA_AOIRO_GAK.at(n), std::int64_t{n});
  for (int n = 1; n <= DKA::kIncomeLines; ++n) r.set(DKA::KA_SIWAKE_GAK.at(n), std::int64_t{n});
  r.set(DKA::KA_R_RISI.at(1), std::int64_t{48'000});
  r.set(DKA::KA_R_RISI.at(2), std::int64_t{2'500});
  return r;
}

std::string blue_lines(const DKA::Rec& r) { return std::string(r.view().substr(DKA::KA_AOIRO_GAK.off - 14, 48 * 19)); }
std::string income_lines(const DKA::Rec& r) { return std::string(r.view().substr(DKA::KA_SIWAKE_GAK.off - 14, 39 * 19)); }

TEST(InterestPosting, EachStatementOnItsOwnOrNothingWhenTooWide) {
  struct Case {
    const char* name;
    std::function<void(testing::Harness&)> parameters;
    std::int64_t expense;                  // of rows 1 and 4
    std::vector<std::string> messages;     // in the order shown
    int blue_line, income_line;            // 0: that statement left byte for byte
  };
  const Case cases[] = {
      {"shipped: blue 22, income 16", [](testing::Harness&) {}, 17'500, {}, 22, 16},
      {"no parameter file: one message",
       [](testing::Harness& h) { std::filesystem::remove(h.path(kParameters)); }, 17'500,
       {"パラメタが設定されていないので転記できません！"}, 0, 0},
      {"851 only under kind 4", [](testing::Harness&) { set_line(1, 22, {}); }, 17'500, {kBlueWrong}, 0, 16},
      {"851 on a derived line of the blue return", [](testing::Harness&) { set_line(1, 22, {}); set_line(1, 33, {851}); },
       17'500, {kBlueWrong}, 0, 16},
      {"851 on a derived line of the income statement", [](testing::Harness&) { set_line(4, 16, {}); set_line(4, 36, {851}); },
       17'500, {kIncomeWrong}, 22, 0},
      {"a sum of ten digits", [](testing::Harness&) {}, 999'999'999,
       {"損益計算書の22行目の金額が桁数を超えています", "収支内訳書の16行目の金額が桁数を超えています"}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::Harness h;
    fixture::make_company({.from_models = false});
    store(lines_record());
    c.parameters(h);
    const DKA::Rec before = stored();
    ASSERT_GE(h.open("HRB150.DLL", "HRB150U"), 0);
    h.type("GNAME1", "東西銀行");
    h.type("GKEIHI1", std::to_string(c.expense));
    h.key("Enter");
    h.type("GKEIHI4", std::to_string(c.expense));   // no Enter: the total shows row 1 only
    EXPECT_EQ(h.shows("GKENKO"), h.shows("GKEIHI1"));
    h.click("CHECK1");
    for (std::size_t i = 0; i < c.messages.size(); ++i) h.answer(form::box::IdOK);
    h.key("F9");
    std::vector<std::string> told;
    for (const form::TraceEntry* b : h.boxes()) told.push_back(to_utf8(b->text));
    EXPECT_EQ(told, c.messages);
    // The rows are stored whatever the transfer refused (a line too wide too: both statements
    // byte for byte, the rows in).  (Before, a line too wide stored nothing.)
    EXPECT_FALSE(h.is_open("HRB150U"));

    const DKA::Rec r = stored();
    EXPECT_EQ(text::rtrim(r.get(DKA::KA_R_NAME.at(1))), sj("東西銀行"));
    EXPECT_EQ(r.get_int(DKA::KA_R_KEIHI.at(4)), c.expense);
    EXPECT_EQ(r.get_int(DKA::KA_R_RISI.at(1)), 48'000);
    EXPECT_EQ(r.get_int(DKA::KA_R_RISI.at(2)), 2'500);
    const std::int64_t total = 2 * c.expense;
    if (c.blue_line) {
      EXPECT_EQ(r.get_int(DKA::KA_AOIRO_GAK.at(c.blue_line)), total);
      auto at = [&](int n) { return r.get_int(DKA::KA_AOIRO_GAK.at(n)); };
      EXPECT_EQ(at(33), (8 + 32) * 25 / 2 - c.blue_line + total);   // lines 8-32, one replaced
      EXPECT_EQ(at(48), at(46) - at(47));
    } else {
      EXPECT_EQ(blue_lines(r), blue_lines(before));
    }
    if (c.income_line) {
      EXPECT_EQ(r.get_int(DKA::KA_SIWAKE_GAK.at(c.income_line)), total);
      auto at = [&](int n) { return r.get_int(DKA::KA_SIWAKE_GAK.at(n)); };
      EXPECT_EQ(at(36), 11 + 12 + 13 + 14 + 15 + 16 - c.income_line + total + at(35));
      EXPECT_EQ(at(39), at(37) - at(38));
    } else {
      EXPECT_EQ(income_lines(r), income_lines(before));
    }
  }
}

// The first opening makes the statement data; F12 leaves the empty record of a general business
// byte for byte, nothing typed, no posting.
TEST(InterestPage, FirstUseLeavesTheEmptyRecord) {
  testing::Harness h;
  fixture::make_company({.from_models = false});
  std::filesystem::remove(h.path(kStatement));
  ASSERT_GE(h.open("HRB150.DLL", "HRB150U"), 0);
  EXPECT_TRUE(h.boxes().empty());
  EXPECT_TRUE(h.control("GNAME1").has_focus());
  EXPECT_EQ(h.shows("GKENKO"), "");
  h.key("F12");
  EXPECT_EQ(stored().view(), DKA::initialize().view());
}

// The other schedules of the income-and-expense page 2 alike: a total its line cannot hold is
// told, the profit and losses left byte for byte, and the rows are stored all the same, the page
// closed.  (Before, the save stored nothing and the page stayed open.)
TEST(SchedulePosting, ATotalItsLineCannotHoldIsToldAndTheRowsStored) {
  struct Case { const char* page; const char* first; const char* second; const char* told; };
  const Case cases[] = {
      {"HRB150S", "GGAK1", "GGAK2", "収支内訳書の12行目の金額が桁数を超えています"},
      {"HRB150R", "GKYUYO4", "GKYUYO5", "収支内訳書の11行目の金額が桁数を超えています"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    testing::Harness h;
    fixture::make_company({.from_models = false});
    store(lines_record());
    const DKA::Rec before = stored();
    ASSERT_GE(h.open("HRB150.DLL", c.page), 0);
    for (const char* f : {c.first, c.second}) {
      h.type(f, "600000000");
      h.key("Enter");
    }
    h.click("CHECK1");
    h.answer(form::box::IdOK);
    h.key("F9");
    EXPECT_EQ(h.last_box_text(), c.told);
    EXPECT_FALSE(h.is_open(c.page));
    const DKA::Rec r = stored();
    EXPECT_EQ(blue_lines(r), blue_lines(before));
    EXPECT_EQ(income_lines(r), income_lines(before));
    EXPECT_NE(std::string(r.view()), std::string(before.view()));   // the rows went in
  }
}

}  // namespace
}  // namespace hrb::hrb150
