// The statement data after the new fiscal year, as a user of each hub meets it: the company's
// year 2024 aggregated, its sales page typed and transferred, the pages of the family employees'
// salaries, the bad-debt allowance, the special deduction and the farm's inventories typed, then
// the new year run, and 2025 opened.  The hub says that its data is still 令和 6年分 before
// anything is asked, the prints refuse it, and each page whose figures are the closing year's says
// so before they show and asks whether they are this year's too; the box ticked alone never
// moves them into the lines, before the aggregation or after it, and a figure typed, or Yes to
// the question, does, for good.  The aggregation fills 2025's lines from the books, blanks every
// line only a page of 2024 filled and names 令和 7 on the cover; the pages' figures stay as the
// user's to start from, and print blank until they are this year's.  A line typed on the profit
// and loss or the balance sheet before that aggregation is this year's alone: the lines 2024's
// pages filled there stay theirs, blank until each page is this year's.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QGuiApplication>

#include <algorithm>
#include <filesystem>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "common/changed_since_loaded.h"
#include "common/records/dka.h"
#include "common/records/dka160.h"
#include "common/records/dka170.h"
#include "runtime/decimal/edit.h"
#include "runtime/form/types.h"
#include "runtime/print/qt/renderer.h"
#include "runtime/print/service.h"
#include "runtime/testing/command.h"
#include "runtime/testing/harness.h"
#include "runtime/text/text.h"
#include "statements/common/profit_loss_page.h"
#include "statements/common/testing.h"
#include "testing/company/company.h"
#include "testing/company/tests/new_year.h"

namespace hrb::statements {
namespace {

using form::box::IdNo;
using form::box::IdOK;
using form::box::IdYes;

constexpr const char* kStatement = "DATA/D0001KA.DAT";

// The lines of both profit and losses as stored.
template <class L>
std::vector<std::int64_t> lines() {
  return testing::profit_and_loss_lines<L>(kStatement);
}

template <class L>
int cover_year_stored() {
  return static_cast<int>(testing::read_record<L>(kStatement).get_int(L::KA_NENDO));
}

// Liability row `row` of the balance sheet as stored: its amounts at the start and at the end of
// the year.
template <class L>
std::pair<std::int64_t, std::int64_t> liability_row(int row) {
  const typename L::Rec r = testing::read_record<L>(kStatement);
  return {r.get_int(L::KA_TF_KISYU.at(row)), r.get_int(L::KA_TF_KIMATU.at(row))};
}

// An amount as the prints show it: "550,000".
std::string with_commas(std::int64_t amount) {
  const std::string shown = edited("---,---,---", amount);
  return shown.substr(shown.find_first_not_of(' '));
}

bool holds(const std::vector<std::int64_t>& v, std::int64_t amount) { return std::find(v.begin(), v.end(), amount) != v.end(); }

// Something typed on a page: into a field (`row` 0), or into the cell `row`, `col` of a grid.
struct Typing {
  const char* control;
  int row, col;
};

// A page the user types: its number on the hub, its screen, and the figures typed in the closing
// year (the first one shown again after the new year).
struct TypedPage {
  const char* no;
  const char* page;
  std::vector<std::pair<Typing, const char*>> figures;
};

// A page that puts its figure into a line of the blue return the aggregation does not fill: typed
// in the closing year (its box ticked, where it has one), the line it then holds, and the income
// lines on either side of it (the income before it, the income after it).
struct OwnLine {
  TypedPage page;
  bool tick;                       // its box is ticked to transfer (unticked as it opens)
  int line;
  std::int64_t amount;
  int before, after;
  bool asks_after_aggregation;     // still the closing year's after 2025's aggregation (a page
                                   // whose other figures the aggregation fills is not)
};

// The blue return's profit and loss on the hub (its number, its screen), and a line typed on it
// in the new year before the aggregation: the line, the amount, whether the line is one the
// aggregation leaves as typed (the landlord's are all filled from the books but the deduction),
// and the income after the deduction once that aggregation has run.
struct ProfitLossTyping {
  const char* no;
  const char* page;
  Typing at;
  int line;
  std::int64_t amount;
  bool kept;
  std::int64_t income;
};

// A schedule of a page printed with the blue return: typed in the closing year, the figure as
// printed, and the page's box on the hub.
struct PrintedPage {
  TypedPage page;
  const char* printed;
  const char* caption;
};

struct YearCase {
  const char* library;
  const char* hub;
  int business_type;
  const char* sales_page_no;      // the hub's number of the page of the sales (or rents) in detail
  const char* sales_page;
  Typing sales;                   // its figure, transferred into the line of account 501
  // The other pages typed: the family employees' salaries, the bad-debt allowance, the special
  // deduction, the farm's inventories.
  std::vector<TypedPage> typed;
  std::vector<std::int64_t> (*lines)();
  int (*cover_year)();
  OwnLine own;
  PrintedPage printed;
  std::vector<OwnLine> also;       // the other lines only a page fills (the farm's deduction)
  ProfitLossTyping profit_loss;
  const char* balance_sheet_no;    // the balance sheet on the hub
  const char* balance_sheet;
  std::pair<std::int64_t, std::int64_t> (*liability)(int row);
};

const YearCase kHubs[] = {
    {"HRB150.DLL", "HRB150", 1, "17", "HRB150P", {"GGAK1", 0, 0},
     {{"6", "HRB150F", {{{"GKYUYO(1)", 0, 0}, "1,200,000"}}},
      {"4", "HRB150D", {{{"GGAK(1)", 0, 0}, "1,000,000"}, {{"GGAK(3)", 0, 0}, "12,345"}}},
      {"5", "HRB150E", {{{"GGAK(2)", 0, 0}, "1,000,000"}}}},
     lines<DKA>, cover_year_stored<DKA>,
     {{"5", "HRB150E", {{{"GGAK(2)", 0, 0}, "2,800,000"}}}, false, 47, 550'000, 46, 48, true},
     {{"5", "HRB150E", {{{"GGAK(2)", 0, 0}, "2,800,000"}}}, "2,800,000", "　５．青色申告特別控除"},
     {},
     {"2", "HRB150B", {"GGAK36", 0, 0}, 36, 70'000, true, 1'070'000},
     "13", "HRB150M", liability_row<DKA>},
    {"HRB160.DLL", "HRB160", 3, "3", "HRB160C", {"GTABLE1", 1, 9}, {{"8", "HRB160H", {{{"GKYUYO", 0, 0}, "1,200,000"}}}},
     lines<DKA160>, cover_year_stored<DKA160>,
     // The deduction typed on the profit and loss itself, whose other lines the aggregation fills.
     {{"2", "HRB160B", {{{"GGAK22", 0, 0}, "100,000"}}}, false, 22, 100'000, 21, 23, false},
     {{"3", "HRB160C", {{{"GTABLE1", 1, 9}, "3,120,000"}}}, "3,120,000", "　３．不動産所得の収入の内訳"},
     {},
     {"2", "HRB160B", {"GGAK8", 0, 0}, 8, 70'000, false, 1'000'000},
     "10", "HRB160J", liability_row<DKA160>},
    {"HRB170.DLL", "HRB170", 4, "2", "HRB170B", {"GHANBAI1", 0, 0},
     {{"11", "HRB170K", {{{"GKYUYO1", 0, 0}, "1,200,000"}}},
      {"12", "HRB170L", {{{"GGAK(1)", 0, 0}, "1,000,000"}, {{"GGAK(3)", 0, 0}, "12,345"}}},
      {"13", "HRB170M", {{{"GGAK(2)", 0, 0}, "1,000,000"}}},
      {"4", "HRB170D", {{{"GGAK101", 0, 0}, "300,000"}}}},
     lines<DKA170>, cover_year_stored<DKA170>,
     // The raising costs, which lower the expenses.
     {{"6", "HRB170F", {{{"TABLE1", 1, 4}, "230,000"}}}, true, 34, 230'000, 46, 48, true},
     {{"6", "HRB170F", {{{"TABLE1", 1, 4}, "230,000"}}}, "230,000", "　６．育成費用の計算"},
     {{{"13", "HRB170M", {{{"GGAK(2)", 0, 0}, "2,800,000"}}}, false, 47, 550'000, 46, 48, true}},
     {"15", "HRB170O", {"GGAK38", 0, 0}, 38, 70'000, true, 1'070'000},
     "16", "HRB170P", liability_row<DKA170>},
};

// What a page whose figures are still 2024's says as it opens in 2025, after the aggregation.
constexpr const char* kSameAsClosing =
    "この画面の数字は令和 6年分と同じです。\r令和 7年分の数字を入力してください。\r入力するまで、損益計算書には転記しません。"
    "\r\r令和 7年分も同じ数字ですか？\r「はい」と答えると、この画面の数字を令和 7年分の数字にします。";
constexpr const char* kSameNotTransferred =
    "この画面の数字は令和 6年分と同じなので、損益計算書に転記しませんでした。\r令和 7年分の数字を入力してから転記してください。";

// A case's name: its hub.
std::string hub_name(const ::testing::TestParamInfo<YearCase>& info) { return info.param.hub; }

struct ClosingYear : ::testing::TestWithParam<YearCase> {
  hrb::testing::Harness h;
  const YearCase& c = GetParam();

  // The company of 2024 in its hub, the day 2025-02-20: sales of 2,000,000 on 2024-06-10 and of
  // 1,000,000 on 2025-01-15, aggregated for 2024.
  void closing_year_aggregated() {
    h.set_date(2025, 2, 20);
    fixture::make_company({.business_type = c.business_type});
    fixture::post({{.slip = 1, .date = 20240610, .debit = 100000, .credit = 501000, .amount = 2'000'000},
                   {.slip = 2, .date = 20250115, .debit = 100000, .credit = 501000, .amount = 1'000'000}});
    ASSERT_GE(h.open(c.library, c.hub), 0);
    aggregate();
  }
  // The hub left, the new year run, the day then 20 February of `year` (the year after the new
  // fiscal year), the hub opened again (its word of the carried data answered); then F2.
  void next_year_opened(int year) {
    h.key("F12");
    ASSERT_NO_FATAL_FAILURE(fixture::into_next_year(h));
    h.set_date(year, 2, 20);
    h.answer(IdOK);
    ASSERT_GE(h.open(c.library, c.hub), 0);
  }
  void next_year_aggregated(int year) {
    ASSERT_NO_FATAL_FAILURE(next_year_opened(year));
    aggregate();
  }
  // Page `p` typed as the user types it (its box ticked when `tick`) and left for the hub.
  void page_typed(const TypedPage& p, bool tick_it = false) {
    open_page(p.no, p.page, p.figures.front().first);
    type_figures(p);
    if (tick_it) tick();
    leave();
  }
  // The hub's profit and loss opened (No to its question), its line typed and stored.
  void profit_loss_typed() {
    const ProfitLossTyping& pl = c.profit_loss;
    open_page(pl.no, pl.page, pl.at);
    type(pl.at, std::to_string(pl.amount).c_str());
    EXPECT_TRUE(leave().empty());
  }
  // Line `line` of the blue return as stored.
  std::int64_t blue(int line) { return c.lines()[static_cast<std::size_t>(line - 1)]; }
  // The sales page typed with 2024's 2,000,000 and transferred.
  void sales_typed_and_transferred() {
    open_page(c.sales_page_no, c.sales_page, c.sales);
    type(c.sales, "2000000");
    tick();
    leave();
  }
  // F2 with its question and every box after it answered.
  std::vector<std::string> aggregate() {
    h.clear_trace();
    h.answer(IdYes);
    for (int i = 0; i < 8; ++i) h.answer(IdOK);
    h.key("F2");
    h.drop_answers();
    return box_texts();
  }
  // Opens page `no` from the hub, the question it asks first (none: "") answered `answer`; what
  // `figure` showed while it was up is kept in shown_while_told.  An answer no box took is
  // dropped before the page is worked on, so that no box of a later step takes it.
  std::string open_page(const char* no, const char* page, const Typing& figure, int answer = IdNo) {
    h.clear_trace();
    shown_while_told = "?";
    h.answer(answer, [this, figure] { shown_while_told = shows(figure); });
    h.type("GSLC", no);
    h.key("Enter");
    h.drop_answers();
    EXPECT_EQ(h.active().name(), page);
    return h.boxes().empty() ? "" : to_utf8(h.boxes().front()->text);
  }
  // A page's figures typed as the user types them (the digits without their commas).
  void type_figures(const TypedPage& p) {
    for (const auto& [where, figure] : p.figures) {
      std::string digits(figure);
      std::erase(digits, ',');
      type(where, digits.c_str());
    }
  }
  std::string shown_while_told;
  // The texts of the boxes shown since the trace was last cleared.
  std::vector<std::string> box_texts() const {
    std::vector<std::string> texts;
    for (const form::TraceEntry* b : h.boxes()) texts.push_back(to_utf8(b->text));
    return texts;
  }
  std::string shows(const Typing& t) {
    if (t.row == 0) return h.shows(t.control);
    const std::string cell = to_utf8(h.control(t.control).cell_display(t.row, t.col));
    return cell.substr(std::min(cell.find_first_not_of(' '), cell.size()));
  }
  void type(const Typing& t, const char* text) {
    if (t.row == 0) {
      h.type(t.control, text);
    } else {
      ASSERT_TRUE(h.click(t.control, t.row, t.col));
      h.type(text);
    }
    h.key("Enter");
  }
  void tick() {
    if (!h.control("CHECK1").checked()) h.click("CHECK1");
  }
  // Back to the hub by F12; the boxes the save showed.
  std::vector<std::string> leave() {
    h.clear_trace();
    for (int i = 0; i < 4; ++i) h.answer(IdOK);
    h.key("F12");
    h.drop_answers();
    EXPECT_EQ(h.active().name(), c.hub);
    return box_texts();
  }
};

INSTANTIATE_TEST_SUITE_P(EveryHub, ClosingYear, ::testing::ValuesIn(kHubs), hub_name);

TEST_P(ClosingYear, TheClosingYearsFiguresAreToldAndNeverStandAsTheNewYears) {
  // 2024: aggregated, the sales page typed and transferred, the family employee's salary typed.
  ASSERT_NO_FATAL_FAILURE(closing_year_aggregated());
  sales_typed_and_transferred();
  for (const TypedPage& p : c.typed) page_typed(p);
  h.key("F12");
  ASSERT_EQ(c.cover_year(), 6);

  fixture::into_next_year(h);
  h.set_date(2026, 2, 20);
  const std::vector<std::int64_t> carried = c.lines();
  ASSERT_TRUE(holds(carried, 2'000'000));

  // The hub says it first, and prints nothing of it.
  h.answer(IdOK);
  ASSERT_GE(h.open(c.library, c.hub), 0);
  EXPECT_EQ(h.last_box_text(),
            "青色申告決算データは令和 6年分のままです。\r科目集計［Ｆ２］で令和 7年分を集計してください。\r"
            "各画面で入力した数字は令和 6年分のまま残ります。");
  h.click("CHECK30");
  h.answer(IdYes);
  h.answer(IdOK);
  h.clear_trace();
  h.key("F5");
  EXPECT_EQ(h.last_box_text(),
            "青色申告決算データは令和 6年分のままです。\r科目集計［Ｆ２］で令和 7年分を集計してから印刷してください。");
  EXPECT_TRUE(h.print_jobs().empty());

  // A page of it says so before its figures show; the box ticked alone moves nothing.
  EXPECT_EQ(open_page(c.sales_page_no, c.sales_page, c.sales),
            "この画面の数字は令和 6年分のままです。\r科目集計［Ｆ２］で令和 7年分を集計し、\r集計で入らない数字は令和 7年分を"
            "入力してください。\r入力するまで、損益計算書には転記しません。"
            "\r\r令和 7年分も同じ数字ですか？\r「はい」と答えると、この画面の数字を令和 7年分の数字にします。");
  EXPECT_EQ(shown_while_told, "");
  EXPECT_EQ(shows(c.sales), "2,000,000");
  tick();
  EXPECT_EQ(leave(), std::vector<std::string>{"この画面の数字は令和 6年分のままなので、損益計算書に転記しませんでした。\r"
                                              "令和 7年分の数字を入力してから転記してください。"});
  EXPECT_EQ(c.lines(), carried);

  // The aggregation: 2025's lines from the books, 令和 7 on the cover.
  EXPECT_EQ(aggregate().back(), "科目集計を完了しました！\r表紙の年分と作成日を令和 7年分にしました。");
  EXPECT_EQ(c.cover_year(), 7);
  const std::vector<std::int64_t> aggregated = c.lines();
  EXPECT_TRUE(holds(aggregated, 1'000'000));
  EXPECT_FALSE(holds(aggregated, 2'000'000));
  h.clear_trace();
  h.key("F12");
  ASSERT_GE(h.open(c.library, c.hub), 0);
  EXPECT_TRUE(h.boxes().empty()) << h.last_box_text();

  // The pages keep the user's figures to start from, and say whose they are.
  EXPECT_EQ(open_page(c.sales_page_no, c.sales_page, c.sales), kSameAsClosing);
  EXPECT_EQ(shows(c.sales), "2,000,000");
  tick();
  EXPECT_EQ(leave(), std::vector<std::string>{kSameNotTransferred});
  EXPECT_EQ(c.lines(), aggregated);   // 2024's 2,000,000 never in 2025's lines
  for (const TypedPage& p : c.typed) {
    SCOPED_TRACE(p.page);
    EXPECT_EQ(open_page(p.no, p.page, p.figures.front().first), kSameAsClosing);
    EXPECT_EQ(shows(p.figures.front().first), p.figures.front().second);
    leave();
    EXPECT_EQ(c.lines(), aggregated);
  }

  // A figure typed is this year's: it moves, and the page opens as any page again.
  open_page(c.sales_page_no, c.sales_page, c.sales);
  type(c.sales, "1500000");
  tick();
  EXPECT_TRUE(leave().empty());
  EXPECT_TRUE(holds(c.lines(), 1'500'000));
  EXPECT_EQ(open_page(c.sales_page_no, c.sales_page, c.sales), "");
  leave();
}

// Record "1" copied into record "2" of the statement data, as another program's page save makes
// the closing year's copy.
template <class L>
void copy_written_by_another(std::string_view path) {
  files::KeyedFile f(L::decl());
  ASSERT_EQ(f.open(path, files::OpenMode::IO), "00");
  typename L::Rec r = statements::testing::read_record<L>(path);
  r.set(L::KA_KEY, std::int64_t{2});
  ASSERT_EQ(f.write(r), "00");
  ASSERT_EQ(f.close(), "00");
}

// The first page saved after the new year keeps the closing year's copy (record "2"); another
// program's save made that copy while this save's box was up: this save stores nothing over it,
// told as another program's change with the offer to load again (いいえ keeps the page).  Before,
// its write of the copy was refused as a key taken and told as an update that failed.
TEST_P(ClosingYear, ACopyAnotherProgramKeptMeanwhileIsNotWrittenOver) {
  ASSERT_NO_FATAL_FAILURE(closing_year_aggregated());
  sales_typed_and_transferred();
  h.key("F12");
  fixture::into_next_year(h);
  h.set_date(2026, 2, 20);
  h.answer(IdOK);
  ASSERT_GE(h.open(c.library, c.hub), 0);
  open_page(c.sales_page_no, c.sales_page, c.sales);
  tick();
  std::string theirs;
  h.clear_trace();
  h.answer(IdOK, [&] {   // 転記しませんでした: another program's page saved meanwhile
    if (c.business_type == 1) copy_written_by_another<DKA>(kStatement);
    if (c.business_type == 3) copy_written_by_another<DKA160>(kStatement);
    if (c.business_type == 4) copy_written_by_another<DKA170>(kStatement);
    theirs = h.bytes(kStatement);
  });
  h.answer(IdNo);
  h.key("F12");
  ASSERT_EQ(box_texts().size(), 2u);
  EXPECT_EQ(box_texts().back(), to_utf8(common::load_again_text()));
  EXPECT_EQ(h.bytes(kStatement), theirs);
  EXPECT_EQ(h.active().name(), c.sales_page);
}

// This year typed on the cover of the carried record before the aggregation: the rest of the
// cover is stored, its year and preparation date are not and the save says so, so that the record
// stays the closing year's, told as the hub opens and printed by neither F5 nor F6, and F2 alone
// names this year on the cover.  (Before, the typed year was stored: the hub stopped telling, the
// prints headed the closing year's profit and loss by this year, and F2 left the cover as it was.)
TEST_P(ClosingYear, ThisYearTypedOnTheCarriedCoverWaitsForTheAggregation) {
  ASSERT_NO_FATAL_FAILURE(closing_year_aggregated());
  h.key("F12");
  fixture::into_next_year(h);
  h.set_date(2026, 2, 20);
  const std::vector<std::int64_t> carried = c.lines();
  const std::string carried_told =
      "青色申告決算データは令和 6年分のままです。\r科目集計［Ｆ２］で令和 7年分を集計してください。\r"
      "各画面で入力した数字は令和 6年分のまま残ります。";

  h.answer(IdOK);
  ASSERT_GE(h.open(c.library, c.hub), 0);
  const std::string cover = std::string(c.hub) + "A";
  const Typing year{"GNENDO", 0, 0};
  open_page("1", cover.c_str(), year);
  EXPECT_EQ(shows(year), "6");
  type(year, "7");
  EXPECT_EQ(leave(), std::vector<std::string>{"青色申告決算データは令和 6年分のままのため、表紙の年分と作成日は保存しませんでした。\r"
                                              "科目集計［Ｆ２］で令和 7年分を集計すると、令和 7年分になります。"});
  EXPECT_EQ(c.cover_year(), 6);
  EXPECT_EQ(c.lines(), carried);
  // Saved again untouched, the cover says nothing.
  open_page("1", cover.c_str(), year);
  EXPECT_EQ(shows(year), "6");
  EXPECT_TRUE(leave().empty());

  h.key("F12");
  h.clear_trace();
  h.answer(IdOK);
  ASSERT_GE(h.open(c.library, c.hub), 0);
  EXPECT_EQ(h.last_box_text(), carried_told);
  for (const auto& [key, all] : {std::pair{"F5", "CHECK30"}, {"F6", "CHECK40"}}) {
    SCOPED_TRACE(key);
    h.click(all);
    h.answer(IdYes);
    h.answer(IdOK);
    h.clear_trace();
    h.key(key);
    h.drop_answers();
    EXPECT_EQ(h.last_box_text(), "青色申告決算データは令和 6年分のままです。\r科目集計［Ｆ２］で令和 7年分を集計してから印刷してください。");
    EXPECT_TRUE(h.print_jobs().empty());
  }

  EXPECT_EQ(aggregate().back(), "科目集計を完了しました！\r表紙の年分と作成日を令和 7年分にしました。");
  EXPECT_EQ(c.cover_year(), 7);
  open_page("1", cover.c_str(), year);
  EXPECT_EQ(shows(year), "7");
  EXPECT_TRUE(leave().empty());
  EXPECT_EQ(c.cover_year(), 7);
}

// The second year-end: 2025 aggregated and its sales typed over 2024's, then the new year again.
// The hub and the pages name 令和 7, the year the record now closes, and the copy kept is 2025's
// (2024's replaced by the first store over it), so that a page after 2026's aggregation is
// "令和 7年分と同じ"; the box ticked alone moves nothing, before the aggregation or after it.
TEST_P(ClosingYear, TheSecondYearEndNamesTheYearItCloses) {
  ASSERT_NO_FATAL_FAILURE(closing_year_aggregated());
  sales_typed_and_transferred();
  ASSERT_NO_FATAL_FAILURE(next_year_aggregated(2026));
  open_page(c.sales_page_no, c.sales_page, c.sales);
  type(c.sales, "1500000");
  tick();
  EXPECT_TRUE(leave().empty());
  ASSERT_TRUE(holds(c.lines(), 1'500'000));
  h.key("F12");

  fixture::into_next_year(h);
  h.set_date(2027, 2, 20);
  const std::vector<std::int64_t> carried = c.lines();
  h.clear_trace();
  h.answer(IdOK);
  ASSERT_GE(h.open(c.library, c.hub), 0);
  EXPECT_EQ(h.last_box_text(),
            "青色申告決算データは令和 7年分のままです。\r科目集計［Ｆ２］で令和 8年分を集計してください。\r"
            "各画面で入力した数字は令和 7年分のまま残ります。");
  EXPECT_EQ(open_page(c.sales_page_no, c.sales_page, c.sales),
            "この画面の数字は令和 7年分のままです。\r科目集計［Ｆ２］で令和 8年分を集計し、\r集計で入らない数字は令和 8年分を"
            "入力してください。\r入力するまで、損益計算書には転記しません。"
            "\r\r令和 8年分も同じ数字ですか？\r「はい」と答えると、この画面の数字を令和 8年分の数字にします。");
  EXPECT_EQ(shows(c.sales), "1,500,000");
  tick();
  EXPECT_EQ(leave(), std::vector<std::string>{"この画面の数字は令和 7年分のままなので、損益計算書に転記しませんでした。\r"
                                              "令和 8年分の数字を入力してから転記してください。"});
  EXPECT_EQ(c.lines(), carried);

  EXPECT_EQ(aggregate().back(), "科目集計を完了しました！\r表紙の年分と作成日を令和 8年分にしました。");
  EXPECT_EQ(c.cover_year(), 8);
  const std::vector<std::int64_t> aggregated = c.lines();
  EXPECT_FALSE(holds(aggregated, 1'500'000));
  EXPECT_EQ(open_page(c.sales_page_no, c.sales_page, c.sales),
            "この画面の数字は令和 7年分と同じです。\r令和 8年分の数字を入力してください。\r"
            "入力するまで、損益計算書には転記しません。"
            "\r\r令和 8年分も同じ数字ですか？\r「はい」と答えると、この画面の数字を令和 8年分の数字にします。");
  EXPECT_EQ(shows(c.sales), "1,500,000");
  tick();
  EXPECT_EQ(leave(), std::vector<std::string>{"この画面の数字は令和 7年分と同じなので、損益計算書に転記しませんでした。\r"
                                              "令和 8年分の数字を入力してから転記してください。"});
  EXPECT_EQ(c.lines(), aggregated);
}

// A line of the blue return only a page fills (the special deduction ㊼, the farm's raising costs
// ㉞, the landlord's deduction ㉒ typed on the profit and loss itself) typed in 2024: 2025's
// aggregation leaves it blank, the income after it the income before it, and the balance sheet
// balancing, whatever 2024 put there.  (Before, 2024's figure stayed in the line: ㊽ −550,000 over
// a year of no income, and the farm's sides apart by −230,000.)  Made this year's on its page
// (Yes to the page's question, or the figure typed again), the line holds it and goes on holding
// it through the next aggregation, the page then opening as any page.
TEST_P(ClosingYear, ALineOnlyAPageFillsHoldsOnlyWhatThisYearsPageHolds) {
  ASSERT_NO_FATAL_FAILURE(closing_year_aggregated());
  const OwnLine& o = c.own;
  const Typing& figure = o.page.figures.front().first;
  page_typed(o.page, o.tick);
  ASSERT_EQ(blue(o.line), o.amount);
  ASSERT_NO_FATAL_FAILURE(next_year_aggregated(2026));
  const std::vector<std::string> told = box_texts();
  EXPECT_EQ(told.back(), "科目集計を完了しました！\r表紙の年分と作成日を令和 7年分にしました。");
  for (const std::string& t : told) EXPECT_EQ(t.find("一致しません"), std::string::npos) << t;
  EXPECT_EQ(blue(o.line), 0);
  EXPECT_EQ(blue(o.before), 1'000'000);
  EXPECT_EQ(blue(o.after), 1'000'000);

  if (o.asks_after_aggregation) {
    EXPECT_EQ(open_page(o.page.no, o.page.page, figure, IdYes), kSameAsClosing);
    EXPECT_EQ(shows(figure), o.page.figures.front().second);
    if (o.tick) tick();
  } else {
    EXPECT_EQ(open_page(o.page.no, o.page.page, figure), "");
    type_figures(o.page);
  }
  EXPECT_TRUE(leave().empty());
  EXPECT_EQ(blue(o.line), o.amount);
  EXPECT_NE(blue(o.after), 1'000'000);
  const std::vector<std::int64_t> this_years = c.lines();

  EXPECT_EQ(aggregate().back(), "科目集計を完了しました！");
  EXPECT_EQ(c.lines(), this_years);
  EXPECT_EQ(open_page(o.page.no, o.page.page, figure), "");
  EXPECT_EQ(shows(figure), o.page.figures.front().second);
  EXPECT_TRUE(leave().empty());
  EXPECT_EQ(c.lines(), this_years);
}

// The family employee's salary the same both years: typed again once in 2025, the page is this
// year's for good.  Every later aggregation fills its line from the books again, as any
// aggregation does, and the box alone then transfers the salary again, the page opening as any
// page.  (Before, the page went on saying it held 2024's figures and refused the box, so that the
// same 1,200,000 had to be typed again after every aggregation.)
TEST_P(ClosingYear, AFigureTheSameBothYearsTypedOnceIsThisYearsForGood) {
  ASSERT_NO_FATAL_FAILURE(closing_year_aggregated());
  const TypedPage& family = c.typed.front();
  const Typing& salary = family.figures.front().first;
  page_typed(family, true);
  ASSERT_TRUE(holds(c.lines(), 1'200'000));
  ASSERT_NO_FATAL_FAILURE(next_year_aggregated(2026));
  ASSERT_FALSE(holds(c.lines(), 1'200'000));

  EXPECT_EQ(open_page(family.no, family.page, salary), kSameAsClosing);
  type_figures(family);
  tick();
  EXPECT_TRUE(leave().empty());
  EXPECT_TRUE(holds(c.lines(), 1'200'000));
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE(round);
    aggregate();
    EXPECT_FALSE(holds(c.lines(), 1'200'000));
    EXPECT_EQ(open_page(family.no, family.page, salary), "");
    EXPECT_EQ(shows(salary), "1,200,000");
    tick();
    EXPECT_TRUE(leave().empty());
    EXPECT_TRUE(holds(c.lines(), 1'200'000));
  }
}

QGuiApplication& app() {
  static int argc = 1;
  static char name[] = "closing_year_tests";
  static char* argv[] = {name, nullptr};
  static QGuiApplication a(argc, argv);
  return a;
}

// The text of the PDFs the print folder holds, white space squeezed to single blanks.
std::string printed_text(const std::filesystem::path& folder) {
  std::string out;
  for (const auto& e : std::filesystem::directory_iterator(folder))
    if (e.path().extension() == ".pdf") out += hrb::testing::pdf_text(e.path().string());
  return out;
}

// The blue return printed after the aggregation of the new year: its cover, its preparation date
// and its balance sheet's date name the new year over the new year's figures, as a new record's
// cover would; the pages carried from the closing year were never printed under it.  (Before,
// "令和 6 年分", "作成日 令和 6年12月31日" and "（令和 6年12月31日現在）" headed 2025's figures: the
// cover proposed its year only to a new record.)
TEST(ClosingYearPrint, TheBlueReturnOfTheNewYearIsHeadedByIt) {
  app();
  hrb::testing::Harness h;
  print::qt::install(false);
  print::layouts().set_dirs({std::filesystem::path(HRB_SOURCE_DIR) / "layouts"});
  print::set_assignment_map(print::AssignmentMap::parse("*=pdf\n", h.dir()));
  h.set_date(2025, 2, 20);
  fixture::make_company({.business_type = 1});
  fixture::post({{.slip = 1, .date = 20240610, .debit = 100000, .credit = 501000, .amount = 2'000'000},
                 {.slip = 2, .date = 20250115, .debit = 100000, .credit = 501000, .amount = 6'000'000}});
  const auto aggregate = [&h] {
    h.answer(IdYes);
    for (int i = 0; i < 8; ++i) h.answer(IdOK);
    h.key("F2");
    h.drop_answers();
  };
  ASSERT_GE(h.open("HRB150.DLL", "HRB150"), 0);
  aggregate();
  h.key("F12");
  fixture::into_next_year(h);
  h.set_date(2026, 2, 20);
  h.answer(IdOK);
  ASSERT_GE(h.open("HRB150.DLL", "HRB150"), 0);
  aggregate();
  h.click("CHECK30");
  h.answer(IdYes);
  h.answer(IdOK);
  h.key("F5");
  EXPECT_EQ(h.last_box_text(), "印刷を完了しました！");
  const std::string text = printed_text(h.path("PRINT"));
  EXPECT_NE(text.find("令和 7 年分"), std::string::npos) << text;
  EXPECT_NE(text.find("作成日 令和 8年 2月 20日"), std::string::npos) << text;
  EXPECT_NE(text.find("（令和 7年 12月 31日現在）"), std::string::npos) << text;
  EXPECT_NE(text.find("6,000,000"), std::string::npos) << text;
  for (const char* old : {"令和 6 年分", "令和 6年 12月 31日"}) EXPECT_EQ(text.find(old), std::string::npos) << old;
  print::set_renderer(nullptr);
  print::set_assignment_map(std::nullopt);
}

// The blue return of each hub printed to PDF.
struct ClosingYearPrints : ClosingYear {
  void SetUp() override {
    app();
    print::qt::install(false);
    print::layouts().set_dirs({std::filesystem::path(HRB_SOURCE_DIR) / "layouts"});
    print::set_assignment_map(print::AssignmentMap::parse("*=pdf\n", h.dir()));
  }
  void TearDown() override {
    print::set_renderer(nullptr);
    print::set_assignment_map(std::nullopt);
  }
  // F5 with every page ticked, the print folder emptied first: the boxes it showed, and in
  // `text` what it printed.
  std::vector<std::string> print_blue(std::string& text) {
    std::filesystem::remove_all(h.path("PRINT"));
    std::filesystem::create_directories(h.path("PRINT"));
    h.click("CHECK30");
    h.clear_trace();
    h.answer(IdYes);
    for (int i = 0; i < 4; ++i) h.answer(IdOK);
    h.key("F5");
    h.drop_answers();
    text = printed_text(h.path("PRINT"));
    return box_texts();
  }
};

INSTANTIATE_TEST_SUITE_P(EveryHub, ClosingYearPrints, ::testing::ValuesIn(kHubs), hub_name);

// A schedule typed in 2024 (the general special deduction, the landlord's rents by tenant, the
// farm's raising costs) prints blank under 令和 7 年分 while its page holds 2024's figures, and the
// print says which page, before it prints; made this year's on its page, it prints.  (Before,
// 2024's schedule printed as 2025's, and the print said only "印刷を完了しました！".)
TEST_P(ClosingYearPrints, APageStillTheClosingYearsPrintsBlankAndIsNamed) {
  ASSERT_NO_FATAL_FAILURE(closing_year_aggregated());
  const PrintedPage& p = c.printed;
  const Typing& figure = p.page.figures.front().first;
  page_typed(p.page);
  ASSERT_NO_FATAL_FAILURE(next_year_aggregated(2026));

  std::string text;
  std::vector<std::string> told = print_blue(text);
  ASSERT_FALSE(told.empty());
  EXPECT_EQ(told.back(), "印刷を完了しました！");
  EXPECT_THAT(told, ::testing::Contains(std::string("次の画面の数字は令和 6年分と同じなので、空欄で印刷します。\r") +
                                        p.caption + "\r令和 7年分の数字は、その画面で入力してください。"));
  EXPECT_NE(text.find("令和 7 年分"), std::string::npos) << text;
  EXPECT_EQ(text.find(p.printed), std::string::npos) << text;

  EXPECT_EQ(open_page(p.page.no, p.page.page, figure, IdYes), kSameAsClosing);
  EXPECT_TRUE(leave().empty());
  told = print_blue(text);
  ASSERT_FALSE(told.empty());
  EXPECT_EQ(told.back(), "印刷を完了しました！");
  for (const std::string& t : told) EXPECT_EQ(t.find("空欄で印刷"), std::string::npos) << t;
  EXPECT_NE(text.find(p.printed), std::string::npos) << text;
}

// The lines only a page fills (the special deduction ㊼ of page 5, the farm's raising costs ㉞ of
// page 6 and its deduction of page 13, the landlord's ㉒ typed on the profit and loss itself),
// each typed in 2024 with its page.
std::vector<OwnLine> page_lines(const YearCase& c) {
  std::vector<OwnLine> all{c.own};
  all.insert(all.end(), c.also.begin(), c.also.end());
  return all;
}

// In 2025, before the first aggregation, another line typed on the profit and loss and stored:
// the aggregation leaves every line of 2024's pages blank, the income what 2025's books and the
// typed line make it (the balance sheet's too), the line typed as typed, page 2 showing so, and F5
// prints none of 2024's figures.  Each page made this year's (Yes to its question, or the figure typed again on
// it), the next aggregation keeps its line and F5 prints it.  (Before, the store of
// the profit and loss made every line on it this year's, so that ㊼ 550,000, ㉞ 230,000 and ㉒
// 100,000 of 2024 stood in 2025's return and printed.)
TEST_P(ClosingYearPrints, ALineTypedOnTheProfitAndLossLeavesOtherLinesToTheirPages) {
  ASSERT_NO_FATAL_FAILURE(closing_year_aggregated());
  const std::vector<OwnLine> stale = page_lines(c);
  for (const OwnLine& o : stale) page_typed(o.page, o.tick);
  for (const OwnLine& o : stale) ASSERT_EQ(blue(o.line), o.amount) << o.page.page;
  ASSERT_NO_FATAL_FAILURE(next_year_opened(2026));

  profit_loss_typed();
  const ProfitLossTyping& pl = c.profit_loss;
  EXPECT_EQ(aggregate().back(), "科目集計を完了しました！\r表紙の年分と作成日を令和 7年分にしました。");
  for (const OwnLine& o : stale) EXPECT_EQ(blue(o.line), 0) << o.page.page;
  EXPECT_EQ(blue(c.own.after), pl.income);
  EXPECT_EQ(c.liability(22).second, blue(c.own.before));   // the balance sheet's income follows
  if (pl.kept) {
    EXPECT_EQ(blue(pl.line), pl.amount);
  }
  EXPECT_EQ(open_page(pl.no, pl.page, pl.at), "");
  for (const OwnLine& o : stale) EXPECT_EQ(h.shows(statements::kLineAmountFields[o.line]), "") << o.line;
  EXPECT_EQ(shows(pl.at), pl.kept ? with_commas(pl.amount) : "");
  leave();
  std::string text;
  print_blue(text);
  EXPECT_NE(text.find("令和 7 年分"), std::string::npos) << text;
  for (const OwnLine& o : stale) EXPECT_EQ(text.find(o.page.figures.front().second), std::string::npos) << text;
  for (const OwnLine& o : stale) EXPECT_EQ(text.find(with_commas(o.amount)), std::string::npos) << text;
  if (pl.kept) {
    EXPECT_NE(text.find(with_commas(pl.amount)), std::string::npos) << text;
  }

  for (const OwnLine& o : stale) {
    SCOPED_TRACE(o.page.page);
    const Typing& figure = o.page.figures.front().first;
    if (o.asks_after_aggregation) {
      EXPECT_EQ(open_page(o.page.no, o.page.page, figure, IdYes), kSameAsClosing);
      if (o.tick) tick();
    } else {
      open_page(o.page.no, o.page.page, figure);
      type_figures(o.page);
    }
    EXPECT_TRUE(leave().empty());
  }
  aggregate();
  for (const OwnLine& o : stale) EXPECT_EQ(blue(o.line), o.amount) << o.page.page;
  print_blue(text);
  for (const OwnLine& o : stale) EXPECT_NE(text.find(with_commas(o.amount)), std::string::npos) << text;
}

// The other order: each page of 2024's lines stored in 2025 with its figure typed again (the
// landlord's ㉒ typed again on the profit and loss itself), then another line typed on the profit
// and loss, then the aggregation: the lines the pages made this year's stand.
TEST_P(ClosingYear, ThePagesLinesMadeThisYearsStandAfterTheProfitAndLossIsTyped) {
  ASSERT_NO_FATAL_FAILURE(closing_year_aggregated());
  const std::vector<OwnLine> made = page_lines(c);
  for (const OwnLine& o : made) page_typed(o.page, o.tick);
  ASSERT_NO_FATAL_FAILURE(next_year_opened(2026));

  for (const OwnLine& o : made) page_typed(o.page, o.tick);
  profit_loss_typed();
  aggregate();
  const ProfitLossTyping& pl = c.profit_loss;
  for (const OwnLine& o : made) EXPECT_EQ(blue(o.line), o.amount) << o.page.page;
  if (pl.kept) {
    EXPECT_EQ(blue(pl.line), pl.amount);
  }
}

// The balance sheet alike: a liability row typed on its page in 2024 (row 12, 40,000 at both
// ends of the year) and, in 2025 before the first aggregation, another row typed on the page
// (row 13, 25,000 at the end): the aggregation leaves 2024's row blank and keeps the typed one, and
// F5 prints 25,000 and not 40,000.  Typed again on its page (the same figures), the row is this
// year's through the next aggregation.  (Before, the aggregation left every row of 2024 that no
// parameter line fills in 2025's balance sheet, whatever the page held.)
TEST_P(ClosingYearPrints, ARowTypedOnTheBalanceSheetLeavesTheClosingYearsRowsBlank) {
  using Row = std::pair<std::int64_t, std::int64_t>;
  ASSERT_NO_FATAL_FAILURE(closing_year_aggregated());
  const TypedPage closing{c.balance_sheet_no, c.balance_sheet, {{{"TABLE1", 12, 5}, "40,000"}, {{"TABLE1", 12, 6}, "40,000"}}};
  const TypedPage typed{c.balance_sheet_no, c.balance_sheet, {{{"TABLE1", 13, 6}, "25,000"}}};
  page_typed(closing);
  ASSERT_EQ(c.liability(12), Row(40'000, 40'000));
  ASSERT_NO_FATAL_FAILURE(next_year_opened(2026));

  page_typed(typed);
  aggregate();
  EXPECT_EQ(c.liability(12), Row(0, 0));
  EXPECT_EQ(c.liability(13), Row(0, 25'000));
  std::string text;
  print_blue(text);
  EXPECT_EQ(text.find("40,000"), std::string::npos) << text;
  EXPECT_NE(text.find("25,000"), std::string::npos) << text;

  page_typed(closing);
  aggregate();
  EXPECT_EQ(c.liability(12), Row(40'000, 40'000));
  EXPECT_EQ(c.liability(13), Row(0, 25'000));
}

}  // namespace
}  // namespace hrb::statements
