// Page 1 of the income-and-expense statement where a scenario cannot reach: the postings of the
// sales and purchases details on aggregation parameters changed for the case, a statement record
// of another kind met in a walk, a save the file refuses, and a total too wide for its line.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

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

// The 39 lines of the income-and-expense profit and loss (names and amounts) as stored.
std::string pl_lines(const DKA::Rec& r) {
  return std::string(r.view().substr(DKA::KA_SIWAKE_KMK.off, 39 * 19 + 5));
}

// Gives the parameter line kind 4, table 1, `line` exactly `codes` (creating it when missing).
void set_line(int line, std::initializer_list<int> codes) {
  files::KeyedFile f(SKP::decl());
  ASSERT_EQ(f.open(kParameters, files::OpenMode::IO), "00");
  SKP::Rec p;
  p.set(SKP::KP_KEY, SKP::key(SKP::kIncomeGeneral, SKP::kProfitAndLoss, line));
  const bool found = f.read(p) == "00";
  if (!found) {
    p.set(SKP::KP_TYOHYO, std::int64_t{SKP::kIncomeGeneral});
    p.set(SKP::KP_HYO, std::int64_t{SKP::kProfitAndLoss});
    p.set(SKP::KP_GYO, std::int64_t{line});
  }
  int slot = 1;
  for (int code : codes) p.set(SKP::KP_KMCD.at(slot++), std::int64_t{code});
  for (; slot <= SKP::kSlots; ++slot) p.set(SKP::KP_KMCD.at(slot), std::int64_t{0});
  ASSERT_EQ(found ? f.rewrite(p) : f.write(p), "00");
  ASSERT_EQ(f.close(), "00");
}

// A statement record of a general business with lines 1-39 set 1, 2 ... 39 (their totals as
// they stand) and a manufacturing cost, so that any change to a line shows.
DKA::Rec lines_record() {
  DKA::Rec r = DKA::initialize();
  for (int n = 1; n <= DKA::kIncomeLines; ++n) r.set(DKA::KA_SIWAKE_GAK.at(n), std::int64_t{n});
  r.set(DKA::KA_SIWAKE_SEIZO, std::int64_t{7});
  return r;
}

struct Posting {
  const char* name;
  const char* page;
  std::function<void(testing::Harness&)> parameters;
  std::int64_t amount;          // each of the page's first two rows
  const char* message;          // "" when it posts
  int line;                     // the line transferred into, when it posts
};

// Each detail page transfers its total into the first parameter line, from 01 on, that lists its
// account; every refusal is told, leaves lines 1-39 byte for byte, and the block is saved.
TEST(DetailPosting, TheLineOfTheAccountOrAToldRefusal) {
  const Posting cases[] = {
      {"shipped: sales on line 1", "HRB150P", [](testing::Harness&) {}, 500, "", 1},
      {"shipped: purchases on line 6", "HRB150Q", [](testing::Harness&) {}, 500, "", 6},
      {"listed on line 00 and line 03: line 3", "HRB150P",
       [](testing::Harness&) { set_line(0, {501}); set_line(1, {}); set_line(3, {503, 501}); }, 500, "", 3},
      {"first listed on line 40", "HRB150P",
       [](testing::Harness&) { set_line(1, {}); set_line(40, {501}); set_line(41, {501}); }, 500,
       "売上金額のパラメタが誤っているので転記できません！", 0},
      {"listed on a computed line (4)", "HRB150P", [](testing::Harness&) { set_line(1, {}); set_line(4, {501}); },
       500, "売上金額のパラメタが誤っているので転記できません！", 0},
      {"purchases on a computed line (9)", "HRB150Q", [](testing::Harness&) { set_line(6, {603}); set_line(9, {602}); },
       500, "仕入金額のパラメタが誤っているので転記できません！", 0},
      {"no parameter file", "HRB150Q",
       [](testing::Harness& h) { std::filesystem::remove(h.path(kParameters)); }, 500,
       "パラメタが設定されていないので転記できません！", 0},
  };
  for (const Posting& c : cases) {
    SCOPED_TRACE(c.name);
    testing::Harness h;
    fixture::make_company({.from_models = false});
    store(lines_record());
    c.parameters(h);
    const std::string before = pl_lines(stored());
    ASSERT_GE(h.open("HRB150.DLL", c.page), 0);
    h.type("GNAME1", "山田商事");
    h.type("GGAK1", std::to_string(c.amount));
    h.key("Enter");
    h.type("GGAK2", std::to_string(c.amount));
    h.key("Enter");
    h.click("CHECK1");
    if (*c.message) h.answer(form::box::IdOK);
    h.key("F12");
    EXPECT_FALSE(h.is_open(c.page));
    const DKA::Rec r = stored();
    const bool sales = std::string_view(c.page) == "HRB150P";
    EXPECT_EQ(text::rtrim(r.get((sales ? DKA::KA_U_NAME : DKA::KA_S_NAME).at(1))), sj("山田商事"));
    EXPECT_EQ(r.get_int((sales ? DKA::KA_U_URIAGEGAK : DKA::KA_S_SIIREGAK).at(2)), c.amount);
    if (*c.message) {
      EXPECT_EQ(h.last_box_text(), c.message);
      EXPECT_EQ(pl_lines(r), before);
      continue;
    }
    EXPECT_TRUE(h.boxes().empty());
    EXPECT_EQ(r.get_int(DKA::KA_SIWAKE_GAK.at(c.line)), 2 * c.amount);   // replaced, not added to
    // The totals follow: line 4 = 1 + 2 + 3, line 7 = 5 + 6 + the manufacturing cost, 39 = 37 - 38.
    auto at = [&](int n) { return r.get_int(DKA::KA_SIWAKE_GAK.at(n)); };
    EXPECT_EQ(at(4), at(1) + at(2) + at(3));
    EXPECT_EQ(at(7), at(5) + at(6) + 7);
    EXPECT_EQ(at(10), at(4) - (at(7) - at(8)));
    EXPECT_EQ(at(39), at(37) - at(38));
  }
}

// A total its line cannot hold is told, the profit and loss left byte for byte, and the block is
// stored all the same, the page closed.  (Before, the save stored nothing and the page stayed
// open.)
TEST(DetailPosting, ATotalItsLineCannotHoldIsToldAndTheBlockStored) {
  testing::Harness h;
  fixture::make_company({.from_models = false});
  store(lines_record());
  ASSERT_GE(h.open("HRB150.DLL", "HRB150P"), 0);
  h.type("GNAME1", "山田商事");
  h.type("GGAK1", "999999999");
  h.key("Enter");
  h.type("GGAK2", "999999999");
  h.key("Enter");
  h.click("CHECK1");
  h.answer(form::box::IdOK);
  h.key("F12");
  EXPECT_EQ(h.last_box_text(), "収支内訳書の1行目の金額が桁数を超えています");
  EXPECT_FALSE(h.is_open("HRB150P"));
  const DKA::Rec r = stored();
  EXPECT_EQ(r.get_int(DKA::KA_U_URIAGEGAK.at(1)), 999'999'999);
  EXPECT_EQ(r.get_int(DKA::KA_U_URIAGEGAK.at(2)), 999'999'999);
  EXPECT_EQ(to_utf8(text::rtrim(r.get(DKA::KA_U_NAME.at(1)))), "山田商事");
  EXPECT_EQ(pl_lines(r), pl_lines(lines_record()));
}

// Unticked, the save stores the block and leaves the profit and loss as it was, with or
// without parameters.
TEST(DetailPosting, UntickedTouchesNoLine) {
  testing::Harness h;
  fixture::make_company({.from_models = false});
  store(lines_record());
  std::filesystem::remove(h.path(kParameters));
  const std::string before = pl_lines(stored());
  ASSERT_GE(h.open("HRB150.DLL", "HRB150Q"), 0);
  h.type("GGAK9", "123");
  h.type("GKENSUU", "7");
  h.key("F9");
  EXPECT_TRUE(h.boxes().empty());
  const DKA::Rec r = stored();
  EXPECT_EQ(r.get(DKA::KA_S_KENSU), Decimal(7));
  EXPECT_EQ(r.get_int(DKA::KA_S_SONOTA), 123);
  EXPECT_EQ(pl_lines(r), before);
}

// A record of the real-estate statements (kind 2) met at the start of page 90's walk: the
// question has No as its default; No leaves the file as it was and the hub shows itself, not the
// next page; Yes gives the page the empty record of a general business, the file untouched until
// a page key stores it.
TEST(ForeignKind, NoEndsTheWalkYesEmptiesTheRecord) {
  for (int answer : {form::box::IdNo, form::box::IdYes}) {
    SCOPED_TRACE(answer);
    testing::Harness h;
    fixture::make_company({.from_models = false});
    DKA::Rec r = lines_record();
    r.set(DKA::KA_GYOSYU_KBN, std::int64_t{DKA::kRealEstate});
    store(r);
    const std::string before = h.bytes(kStatement);
    h.answer(form::box::IdOK);   // the hub's own opening tells it first
    ASSERT_GE(h.open("HRB150.DLL", "HRB150"), 0);
    EXPECT_EQ(h.last_box_text(), "業種が違います！");
    h.type("GSLC", "90");
    h.answer(answer);
    h.key("Enter");
    EXPECT_EQ(h.last_box_text(), "業種が違います　初期化しますか");
    bool no_default = false;   // Yes and No, the question icon, No the default button
    for (const std::string& line : h.trace_lines(false)) no_default |= line.find("style=292") != std::string::npos;
    EXPECT_TRUE(no_default);
    if (answer == form::box::IdNo) {
      EXPECT_EQ(h.active().name(), "HRB150");
      EXPECT_EQ(h.bytes(kStatement), before);
    } else {
      // The page works on the empty record of a general business, which only a page key
      // stores: the opening wrote nothing.
      EXPECT_NE(h.active().name(), "HRB150");
      EXPECT_EQ(h.bytes(kStatement), before);
    }
  }
}

// The statement data gone while the page is open (a file the save cannot open for update): the
// save is told, no file is made anew, and the page stays open with what was typed.
TEST(DetailSave, AFileThatCannotBeOpenedKeepsThePageOpen) {
  testing::Harness h;
  fixture::make_company({.from_models = false});
  store(DKA::initialize());
  ASSERT_GE(h.open("HRB150.DLL", "HRB150P"), 0);
  h.type("GNAME1", "山田商事");
  std::filesystem::remove(h.path(kStatement));
  h.answer(form::box::IdOK);
  h.key("F9");
  EXPECT_EQ(h.last_box_text(),
            "青色申告決算データを更新出来ませんでした！ ｺｰﾄﾞ=35\rデータフォルダまたはファイルが見つかりません（移動、削除または名前の変更がされています）。");
  EXPECT_TRUE(h.is_open("HRB150P"));
  EXPECT_EQ(h.shows("GNAME1"), "山田商事");
  EXPECT_FALSE(h.exists(kStatement));
}

// The profit and loss: a total beyond nine digits is told at the save and nothing is written
// (the key still leaves: the page refused its part).
TEST(ProfitAndLossSave, ATotalBeyondNineDigitsIsToldAndNothingWritten) {
  testing::Harness h;
  fixture::make_company({.from_models = false});
  store(DKA::initialize());
  const std::string before = h.bytes(kStatement);
  ASSERT_GE(h.open("HRB150.DLL", "HRB150O"), 0);
  h.type("GGAK1", "999999999");
  h.key("Enter");
  h.type("GGAK2", "999999999");   // line 4 = 1,999,999,998
  h.answer(form::box::IdOK);
  h.key("F12");
  EXPECT_EQ(h.last_box_text(), "収支内訳書の4行目の金額が桁数を超えています");
  EXPECT_EQ(h.bytes(kStatement), before);
}

}  // namespace
}  // namespace hrb::hrb150
