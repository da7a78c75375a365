// The pages of the cover, the profit and loss and page 2 on a company of the fixture, where a
// scenario cannot reach: the monthly page without aggregation parameters, the special-deduction
// limit of two companies and after a window-frame close, and a walk of pages 1-7 after an
// aggregation that leaves record "1" as it found it.

#include <gtest/gtest.h>

#include <filesystem>
#include <utility>
#include <vector>

#include "common/file_ids.h"
#include "common/records/dka.h"
#include "common/records/skp.h"
#include "runtime/form/runtime.h"
#include "runtime/print/service.h"
#include "runtime/testing/harness.h"
#include "runtime/text/text.h"
#include "statements/HRB150/deduction_limit.h"
#include "statements/common/testing.h"
#include "testing/company/company.h"

namespace hrb::hrb150 {
namespace {

DKA::Rec stored(std::string_view file = "DATA/D0001KA.DAT") {
  files::KeyedFile f(DKA::decl());
  DKA::Rec r;
  r.set(DKA::KA_KEY, std::int64_t{1});
  EXPECT_EQ(f.open(file, files::OpenMode::Input), "00");
  EXPECT_EQ(f.read(r), "00");
  EXPECT_EQ(f.close(), "00");
  return r;
}

// The profit-and-loss amounts and the manufacturing cost of a record.
std::string pl_amounts(const DKA::Rec& r) {
  std::string s;
  for (int n = 1; n <= DKA::kBlueLines; ++n) s += std::to_string(r.get_int(DKA::KA_AOIRO_GAK.at(n))) + " ";
  return s + std::to_string(r.get_int(DKA::KA_AOIRO_SEIZO));
}

// Where Enter leads from the fields where the order turns: the lines passed over, the last
// field that keeps the focus, the loops back to the first.
TEST(EnterOrder, EachPageTurnsWhereItShould) {
  struct Case { const char* page; const char* from; const char* to; };
  const Case cases[] = {
      {"HRB150A", "GOWARIBI", "GNAME"},      {"HRB150A", "GZEITEL", "GNENGOU"},
      {"HRB150A", "GADR2", "BSDNENGO"},
      {"HRB150B", "GGAK3", "GGAK5"},         {"HRB150B", "GGAK5", "GKNM8"},
      {"HRB150B", "GKNM8", "GGAK8"},         {"HRB150B", "GGAK32", "GKNM35"},
      {"HRB150B", "GGAK38", "GKNM40"},       {"HRB150B", "GGAK44", "GGAK47"},
      {"HRB150B", "GGAK47", "GGAK47"},
      {"HRB150C", "GUGAK(14)", "GSGAK(1)"},  {"HRB150C", "GSGAK(14)", "GSGAK(14)"},
      {"HRB150D", "GGAK(1)", "GGAK(2)"},     {"HRB150D", "GGAK(3)", "GGAK(3)"},
      {"HRB150E", "GGAK(1)", "GGAK(2)"},     {"HRB150E", "GGAK(4)", "GGAK(4)"},
      {"HRB150E", "TOKUGAK", "GGAK(1)"},
      {"HRB150F", "GNAME(2)", "GZOKUG(2)"},  {"HRB150F", "GGENSEN(3)", "GNAME(4)"},
      {"HRB150F", "GGENSEN(4)", "GNAME(1)"},
      {"HRB150G", "GNAME(2)", "GNENRE(2)"},  {"HRB150G", "GTUKISU(6)", "GKYUYO(6)"},
      {"HRB150G", "GGENSEN(6)", "GNAME(6)"},
  };
  testing::Harness h;
  fixture::make_company();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.page) + " " + c.from);
    ASSERT_GE(h.open("HRB150.DLL", c.page), 0);
    h.type(c.from, "");
    h.key("Enter");
    EXPECT_TRUE(h.control(c.to).has_focus());
    h.frame_close(c.page);
  }
}

// On the profit and loss Tab stops on every field but the manufacturing cost and line 7, the
// fixed names and computed amounts included; Enter passes over them.
TEST(TabOrder, TheProfitAndLossStopsOnItsDisplayFields) {
  testing::Harness h;
  fixture::make_company();
  ASSERT_GE(h.open("HRB150.DLL", "HRB150B"), 0);
  h.type("GGAK3", "");
  std::vector<std::string> order;
  for (int i = 0; i < 5; ++i) {
    h.key("Tab");
    for (const char* f : {"PIC21", "GSEIZO", "GKNM4", "GGAK4", "GKNM5", "GGAK5", "GGAK7"})
      if (h.control(f).has_focus()) order.push_back(f);
  }
  EXPECT_EQ(order, (std::vector<std::string>{"PIC21", "GKNM4", "GGAK4", "GKNM5", "GGAK5"}));
  h.frame_close("HRB150B");
}

TEST(MonthsPage, WithoutParametersOneNoticeTheRowsStoredNoLineChanged) {
  testing::Harness h;
  fixture::make_company();
  std::filesystem::remove(h.path("DATA/S0000KP.DAT"));
  ASSERT_GE(h.open("HRB150.DLL", "HRB150C"), 0);
  h.type("GUGAK(1)", "400000");
  h.key("Enter");
  h.type("GSGAK(2)", "100000");
  EXPECT_TRUE(h.control("CHECK1").checked());   // ticked as the page opens
  EXPECT_FALSE(h.exists("DATA/D0001KA.DAT"));   // the opening writes nothing: the save makes it
  const std::string before = pl_amounts(DKA::initialize());
  h.answer(form::box::IdOK);
  h.key("F9");
  EXPECT_EQ(h.boxes().size(), 1u);
  EXPECT_EQ(h.last_box_text(), "パラメタが設定されていないので転記できません！");
  const DKA::Rec r = stored();
  EXPECT_EQ(r.get_int(DKA::KA_T_URIAGE.at(15)), 400'000);
  EXPECT_EQ(r.get_int(DKA::KA_T_SIIRE.at(15)), 100'000);   // the save sums what the rows hold
  EXPECT_EQ(pl_amounts(r), before);
}

// The monthly page's transfer: each total replaces its line, whatever the line held before and
// however the page was saved before.  Saved unticked and then ticked, the purchases line is the
// total (it stayed 0 while the line moved by the change of the total since it was stored); an
// amount typed on the profit and loss is replaced, not added to (1,200,000 then).
TEST(MonthsPage, EachTotalReplacesItsLine) {
  struct Case {
    const char* what;
    bool saved_unticked_first;
    const char* typed_on_the_profit_and_loss;
  };
  const Case cases[] = {
      {"saved unticked, then ticked", true, nullptr},
      {"typed on HRB150B first", false, "600000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::Harness h;
    fixture::make_company();
    if (c.typed_on_the_profit_and_loss) {
      ASSERT_GE(h.open("HRB150.DLL", "HRB150B"), 0);
      h.type("GGAK3", c.typed_on_the_profit_and_loss);
      h.key("Enter");
      h.key("F9");
      ASSERT_FALSE(h.is_open("HRB150B"));
      ASSERT_EQ(stored().get_int(DKA::KA_AOIRO_GAK.at(3)), 600'000);
    }
    const auto save = [&](bool ticked) {
      ASSERT_GE(h.open("HRB150.DLL", "HRB150C"), 0);
      h.type("GUGAK(1)", "400000");
      h.key("Enter");
      h.type("GSGAK(1)", "600000");
      h.key("Enter");
      if (!ticked) h.click("CHECK1");
      h.key("F9");
      EXPECT_TRUE(h.boxes().empty());
      ASSERT_FALSE(h.is_open("HRB150C"));
    };
    if (c.saved_unticked_first) {
      save(false);
      EXPECT_EQ(stored().get_int(DKA::KA_T_SIIRE.at(15)), 600'000);
      EXPECT_EQ(stored().get_int(DKA::KA_AOIRO_GAK.at(3)), 0);
    }
    save(true);
    const DKA::Rec r = stored();
    EXPECT_EQ(r.get_int(DKA::KA_AOIRO_GAK.at(1)), 400'000);
    EXPECT_EQ(r.get_int(DKA::KA_AOIRO_GAK.at(3)), 600'000);
    EXPECT_EQ(r.get_int(DKA::KA_AOIRO_GAK.at(4)), 600'000);   // the chain ran
    save(true);   // the same figures again: the same lines
    EXPECT_EQ(stored().get_int(DKA::KA_AOIRO_GAK.at(3)), 600'000);
  }
}

// Which lines the monthly page transfers into, by the parameter lines of kind 1: as every
// transfer, the first line from 01 that lists the account in any slot; two accounts on one line
// share it, the purchases (the later) replacing the sales; a line past 48 is no usable line.
// (Before, a 602 ended the look at its line, so a 501 after it was not seen, and a later line's
// 501 replaced an earlier one's.)
TEST(MonthsPage, TheLinesOfSalesAndPurchasesAsTheParametersGiveThem) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, std::vector<int>>> lines;   // line: codes
    std::int64_t line1, line2, line8;
    std::vector<std::string> told;
  };
  const Case cases[] = {
      {"602 before 501", {{1, {602, 501}}}, 100'000, 0, 0, {}},
      {"501 before 602", {{1, {501, 602}}}, 100'000, 0, 0, {}},
      {"a later 501", {{1, {501}}, {2, {501}}, {8, {602}}}, 400'000, 0, 100'000, {}},
      {"line 49", {{1, {501}}, {49, {602}}}, 400'000, 0, 0, {"仕入金額のパラメタが誤っているので転記できません！"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::Harness h;
    fixture::make_company();
    {
      files::KeyedFile skp(SKP::decl());
      ASSERT_EQ(skp.open("DATA/S0000KP.DAT", files::OpenMode::Output), "00");
      for (const auto& [line, codes] : c.lines) {
        SKP::Rec p;
        p.initialize();
        p.set(SKP::KP_KEY, SKP::key(1, SKP::kProfitAndLoss, line));
        int slot = 0;
        for (int code : codes) p.set(SKP::KP_KMCD.at(++slot), std::int64_t{code});
        ASSERT_EQ(skp.write(p), "00");
      }
      ASSERT_EQ(skp.close(), "00");
    }
    ASSERT_GE(h.open("HRB150.DLL", "HRB150C"), 0);
    h.type("GUGAK(1)", "400000");
    h.key("Enter");
    h.type("GSGAK(1)", "100000");
    h.key("Enter");
    for (std::size_t i = 0; i < c.told.size(); ++i) h.answer(form::box::IdOK);
    h.key("F9");
    std::vector<std::string> told;
    for (const auto* b : h.boxes()) told.push_back(to_utf8(b->text));
    EXPECT_EQ(told, c.told);
    const DKA::Rec r = stored();
    EXPECT_EQ(r.get_int(DKA::KA_AOIRO_GAK.at(1)), c.line1);
    EXPECT_EQ(r.get_int(DKA::KA_AOIRO_GAK.at(2)), c.line2);
    EXPECT_EQ(r.get_int(DKA::KA_AOIRO_GAK.at(8)), c.line8);
  }
}

// Company 1 keeps 650,000 and company 2 450,000: each page shows, each file holds and each
// print of page 2 carries its own (in 万円, three times).  A page closed by its window frame
// leaves the file as it was.
TEST(DeductionPage, EachCompanyKeepsAndPrintsItsOwnLimitAndAFrameCloseWritesNone) {
  print::layouts().set_dirs({std::filesystem::path(HRB_SOURCE_DIR) / "layouts"});
  testing::Harness h;
  fixture::make_company({.number = 1});
  fixture::make_company({.number = 2, .name = "川田商店"});
  const std::pair<int, std::int64_t> limits[] = {{1, 650'000}, {2, 450'000}};
  for (auto [company, limit] : limits) {
    fixture::set_current(company);
    ASSERT_GE(h.open("HRB150.DLL", "HRB150E"), 0);
    EXPECT_EQ(h.shows("TOKUGAK"), "550,000");   // none saved yet: the page's own proposal
    h.type("TOKUGAK", std::to_string(limit));
    h.key("Enter");
    h.key("F9");
    ASSERT_FALSE(h.is_open("HRB150E"));
  }
  for (auto [company, limit] : limits) {
    SCOPED_TRACE(company);
    fixture::set_current(company);
    const std::string file = common::FileIds().path(kDeductionLimitId);
    const files::Got<std::int64_t> saved = read_deduction_limit(file);
    ASSERT_TRUE(saved) << saved.status().str();
    EXPECT_EQ(*saved, limit);
    ASSERT_GE(h.open("HRB150.DLL", "HRB150E"), 0);
    EXPECT_EQ(h.shows("TOKUGAK"), company == 1 ? "650,000" : "450,000");
    const std::string before = h.bytes(file);
    h.type("TOKUGAK", "100000");
    h.frame_close("HRB150E");
    EXPECT_EQ(h.bytes(file), before);

    ASSERT_GE(h.open("HRB150.DLL", "HRB150"), 0);
    h.click("CHECK32");
    h.answer(form::box::IdYes);
    h.answer(form::box::IdOK);
    h.key("F5");
    h.key("F12");
    const print::PrintRecord& page2 = h.print_jobs().back().records.at(0);
    ASSERT_EQ(page2.form, "HRB150B");
    // The limit's three boxes of two digits each on page 2's record.
    EXPECT_EQ(page2.bytes.substr(936, 6), company == 1 ? "656565" : "454545");
  }
}

void write_statement(const DKA::Rec& r) { fixture::write_file(DKA::decl(), "DKA ", std::vector<DKA::Rec>{r}); }

// Both profit and losses open with the totals as stored, even where they disagree with the
// lines; sales changed and left by F12 without Enter are stored with the totals they give, the
// manufacturing cost in them, and on the blue return the balance sheet's row 22 follows line 46.
TEST(ProfitAndLossPages, AnAmountChangedWithoutEnterIsInTheStoredTotals) {
  struct Case {
    const char* page;
    files::Packed amounts;
    files::Packed cost;
    std::vector<std::pair<int, std::int64_t>> stored;   // the lines the record holds
    std::vector<std::pair<int, std::int64_t>> totals;   // the computed lines after the store
    std::int64_t balance_row22;                          // the balance sheet's, after it
  };
  const Case cases[] = {
      {"HRB150B", DKA::KA_AOIRO_GAK, DKA::KA_AOIRO_SEIZO,
       {{1, 10'000'000}, {2, 500'000}, {3, 6'000'000}, {4, 123}, {5, 700'000}, {8, 2'000'000}, {47, 100'000}},
       {{4, 6'800'000}, {6, 6'100'000}, {7, 4'900'000}, {33, 2'000'000}, {34, 2'900'000}, {39, 0}, {45, 0},
        {46, 2'900'000}, {48, 2'800'000}},
       2'900'000},
      {"HRB150O", DKA::KA_SIWAKE_GAK, DKA::KA_SIWAKE_SEIZO,
       {{1, 10'000'000}, {4, 123}, {5, 500'000}, {6, 6'000'000}, {8, 700'000}, {11, 2'000'000}, {38, 100'000}},
       {{4, 11'000'000}, {7, 6'800'000}, {9, 6'100'000}, {10, 4'900'000}, {35, 0}, {36, 2'000'000},
        {37, 2'900'000}, {39, 2'800'000}},
       0},
  };
  testing::Harness h;
  fixture::make_company();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    DKA::Rec r = DKA::initialize();
    for (const auto& [line, amount] : c.stored) r.set(c.amounts.at(line), amount);
    r.set(c.cost, std::int64_t{300'000});
    write_statement(r);
    ASSERT_GE(h.open("HRB150.DLL", c.page), 0);
    EXPECT_EQ(h.shows("GGAK4"), "123");
    EXPECT_EQ(h.shows("GSEIZO"), "300,000");
    h.type("GGAK1", "11000000");
    h.key("F12");
    EXPECT_TRUE(h.boxes().empty());
    const DKA::Rec after = stored();
    EXPECT_EQ(after.get_int(c.amounts.at(1)), 11'000'000);
    for (const auto& [line, amount] : c.totals) EXPECT_EQ(after.get_int(c.amounts.at(line)), amount) << line;
    EXPECT_EQ(after.get_int(c.cost), 300'000);
    EXPECT_EQ(after.get_int(DKA::KA_TF_KIMATU.at(22)), c.balance_row22);
  }
}

// The payroll pages store their persons' rows only: entry 5 of the family table and entry 7 of
// the wages table keep what they hold, whatever the total rows show.
TEST(PayrollPages, TheRecordsTotalEntriesAreNeverWritten) {
  testing::Harness h;
  fixture::make_company();
  DKA::Rec r = DKA::initialize();
  r.set(DKA::KA_SN_NAME.at(5), sj("合計欄"));
  r.set(DKA::KA_SN_KYUYO.at(5), std::int64_t{123});
  r.set(DKA::KA_K_NAME.at(7), sj("合計欄"));
  r.set(DKA::KA_K_GENSEN.at(7), std::int64_t{456});
  write_statement(r);
  for (const char* page : {"HRB150F", "HRB150G"}) {
    ASSERT_GE(h.open("HRB150.DLL", page), 0);
    h.type("GKYUYO(1)", "250000");
    h.key("Enter");
    h.key("F9");
  }
  const DKA::Rec after = stored();
  EXPECT_EQ(after.get_int(DKA::KA_SN_KYUYO.at(1)), 250'000);
  EXPECT_EQ(after.get_int(DKA::KA_K_KYUYO.at(1)), 250'000);
  EXPECT_EQ(after.get(DKA::KA_SN_NAME.at(5)), r.get(DKA::KA_SN_NAME.at(5)));
  EXPECT_EQ(after.get_int(DKA::KA_SN_KYUYO.at(5)), 123);
  EXPECT_EQ(after.get(DKA::KA_K_NAME.at(7)), r.get(DKA::KA_K_NAME.at(7)));
  EXPECT_EQ(after.get_int(DKA::KA_K_GENSEN.at(7)), 456);
}

// 貸借対照表添付 opens ticked unless only rows ⑧ ⑨ hold amounts.
TEST(DeductionPage, TheCaseBoxOpensAsTheStoredRowsSay) {
  struct Case { std::int64_t r6, r7, r8, r9; bool ticked; };
  const Case cases[] = {{0, 0, 0, 0, true}, {100'000, 550'000, 0, 0, true}, {0, 0, 100'000, 0, false},
                        {0, 0, 0, 100'000, false}, {0, 1, 0, 100'000, true}};
  testing::Harness h;
  fixture::make_company();
  for (const Case& c : cases) {
    DKA::Rec r = DKA::initialize();
    const std::int64_t rows[] = {c.r6, c.r7, c.r8, c.r9};
    for (int i = 0; i < 4; ++i) r.set(DKA::KA_A_GAKU.at(3 + i), rows[i]);
    write_statement(r);
    ASSERT_GE(h.open("HRB150.DLL", "HRB150E"), 0);
    EXPECT_EQ(h.control("CHECK2").checked(), c.ticked) << c.r6 << " " << c.r7 << " " << c.r8 << " " << c.r9;
    h.frame_close("HRB150E");
  }
}

// Pages 1 to 7 walked with F9 from the hub after its aggregation (nothing ticked to post)
// change no amount; a second walk leaves every byte of record "1" as the first left it.
TEST(PageWalk, PagesOneToSevenChangeNoAmountAndASecondWalkNoByte) {
  testing::Harness h;
  fixture::make_company();
  fixture::post({{.slip = 1, .date = 20240415, .debit = 100'000, .credit = 501'000, .amount = 500'000},
                 {.slip = 2, .date = 20240520, .debit = 100'000, .credit = 501'000, .amount = 300'000},
                 {.slip = 3, .date = 20240610, .debit = 734'000, .credit = 100'000, .amount = 20'000}});
  ASSERT_GE(h.open("HRB150.DLL", "HRB150"), 0);
  h.answer(form::box::IdYes);
  h.answer(form::box::IdOK);
  h.key("F2");
  ASSERT_EQ(h.last_box_text(), "科目集計を完了しました！");
  const DKA::Rec aggregated = stored();
  ASSERT_EQ(aggregated.get_int(DKA::KA_AOIRO_GAK.at(1)), 800'000);
  auto walk = [&h] {
    for (int page = 2; page <= 7; ++page) h.click("CHECK1(" + std::to_string(page) + ")");
    h.type("GSLC", "1");
    h.key("Enter");
    for (const char* page : {"HRB150A", "HRB150B", "HRB150C", "HRB150D", "HRB150E", "HRB150F", "HRB150G"}) {
      ASSERT_TRUE(h.is_open(page)) << page;
      h.key("F9");
    }
    ASSERT_FALSE(h.is_open("HRB150G"));
  };
  walk();
  const DKA::Rec once = stored();
  EXPECT_EQ(pl_amounts(once), pl_amounts(aggregated));
  for (int i = 1; i <= DKA::kMonthRows; ++i) {
    EXPECT_EQ(once.get_int(DKA::KA_T_URIAGE.at(i)), aggregated.get_int(DKA::KA_T_URIAGE.at(i))) << i;
    EXPECT_EQ(once.get_int(DKA::KA_T_SIIRE.at(i)), aggregated.get_int(DKA::KA_T_SIIRE.at(i))) << i;
  }
  EXPECT_EQ(once.get(DKA::KA_NAME), aggregated.get(DKA::KA_NAME));
  walk();
  EXPECT_EQ(stored().view(), once.view());
}

}  // namespace
}  // namespace hrb::hrb150
