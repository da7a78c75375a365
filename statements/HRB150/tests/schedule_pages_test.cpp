// The pages of the blue return's pages 3 and 4 on a company of the fixture: what each opening
// shows and sets up, the Enter walks of the grids, what the keys store and post (both
// statements, page 4 following line 46), and the general record's limits of texts and amounts.
// What every hub's grid pages share is tested once in statements/common/tests.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/records/dka.h"
#include "runtime/form/control.h"
#include "runtime/form/runtime.h"
#include "runtime/testing/harness.h"
#include "runtime/text/text.h"
#include "testing/company/company.h"

namespace hrb::hrb150 {
namespace {

constexpr const char* kFile = "DATA/D0001KA.DAT";

DKA::Rec stored() {
  files::KeyedFile f(DKA::decl());
  DKA::Rec r;
  r.set(DKA::KA_KEY, std::int64_t{1});
  EXPECT_EQ(f.open(kFile, files::OpenMode::Input), "00");
  EXPECT_EQ(f.read(r), "00");
  EXPECT_EQ(f.close(), "00");
  return r;
}

void put(const DKA::Rec& r) {
  files::KeyedFile f(DKA::decl());
  ASSERT_EQ(f.open(kFile, files::OpenMode::Output), "00");
  ASSERT_EQ(f.write(r), "00");
  ASSERT_EQ(f.close(), "00");
}

DKA::Rec general() {
  DKA::Rec r = DKA::initialize();
  r.set(DKA::KA_KEY, std::int64_t{1});
  r.set(DKA::KA_GYOSYU_KBN, std::int64_t{DKA::kGeneral});
  return r;
}

std::string blue_and_income(const DKA::Rec& r) {
  std::string s;
  for (int n = 1; n <= DKA::kBlueLines; ++n) s += std::to_string(r.get_int(DKA::KA_AOIRO_GAK.at(n))) + " ";
  for (int n = 1; n <= DKA::kIncomeLines; ++n) s += std::to_string(r.get_int(DKA::KA_SIWAKE_GAK.at(n))) + " ";
  return s + std::to_string(r.get_int(DKA::KA_AOIRO_SEIZO)) + " " + std::to_string(r.get_int(DKA::KA_SIWAKE_SEIZO));
}

struct Pages : ::testing::Test {
  testing::Harness h;
  void SetUp() override { fixture::make_company(); }
  form::Control& table() { return h.control("TABLE1"); }
  std::pair<int, int> selected() { return {table().current_row(), table().current_col()}; }
  void type_cell(int row, int col, std::string_view text) {
    ASSERT_TRUE(h.click("TABLE1", row, col));
    h.type(text);
  }
};

TEST_F(Pages, TheBalanceSheetOpensWithItsLockedCellsAndCreatesTheRecord) {
  std::filesystem::remove(h.path(kFile));
  ASSERT_GE(h.open("HRB150.DLL", "HRB150M"), 0);
  EXPECT_TRUE(h.boxes().empty());
  EXPECT_FALSE(h.exists(kFile));   // made by the first save, not by the opening
  for (auto [r, c] : {std::pair{22, 2}, {20, 5}, {22, 5}, {22, 6}})
    EXPECT_EQ(table().cell_back_color(r, c), form::colors::grey) << r << "," << c;
  EXPECT_EQ(h.cell("TABLE1", 22, 4), "青色申告控除前");
  EXPECT_TRUE(table().has_focus());
  EXPECT_EQ(selected(), (std::pair{1, 1}));
  // A locked cell cannot be entered: the selection goes back.
  h.click("TABLE1", 22, 6);
  EXPECT_EQ(selected(), (std::pair{1, 1}));
}

TEST_F(Pages, TheBalanceSheetStoresItsTotalsFromTheLinesAndFollowsLine46) {
  DKA::Rec r = general();
  r.set(DKA::KA_TS_KIMATU.at(1), std::int64_t{1'234'567'890});   // a 10-digit balance
  r.set(DKA::KA_TS_KIMATU.at(23), std::int64_t{7});               // a stale total
  r.set(DKA::KA_TF_KIMATU.at(22), std::int64_t{99});              // not line 46
  r.set(DKA::KA_AOIRO_GAK.at(46), std::int64_t{2'150'000});
  put(r);
  ASSERT_GE(h.open("HRB150.DLL", "HRB150M"), 0);
  EXPECT_EQ(h.cell("TABLE1", 1, 3), "1,234,567,890");
  EXPECT_EQ(h.cell("TABLE1", 22, 6), "2,150,000");
  EXPECT_EQ(h.cell("TABLE2", 1, 3), "1,234,567,890");
  // An amount typed and left by F9 without Enter is in the stored total.
  type_cell(3, 2, "1000");
  h.key("F9");
  const DKA::Rec s = stored();
  EXPECT_EQ(s.get_int(DKA::KA_TS_KIMATU.at(1)), 1'234'567'890);
  EXPECT_EQ(s.get_int(DKA::KA_TS_KISYU.at(3)), 1000);
  EXPECT_EQ(s.get_int(DKA::KA_TS_KISYU.at(23)), 1000);
  EXPECT_EQ(s.get_int(DKA::KA_TS_KIMATU.at(23)), 1'234'567'890);
  EXPECT_EQ(s.get_int(DKA::KA_TF_KIMATU.at(22)), 2'150'000);
  EXPECT_EQ(s.get_int(DKA::KA_TF_KIMATU.at(23)), 2'150'000);
  EXPECT_EQ(s.get(DKA::KA_TF_KAMOKU.at(22)), text::fit(sj("青色申告控除前"), 20));
}

TEST_F(Pages, TheBalanceSheetWalkEmptiesZerosAndRecomputesTheColumn) {
  ASSERT_GE(h.open("HRB150.DLL", "HRB150M"), 0);
  type_cell(5, 1, "現金");
  h.key("Enter");
  EXPECT_EQ(selected(), (std::pair{5, 2}));
  h.type("250");
  h.key("Enter");
  EXPECT_EQ(h.cell("TABLE2", 1, 2), "250");
  EXPECT_EQ(selected(), (std::pair{5, 3}));
  type_cell(21, 6, "5");
  h.key("Enter");
  EXPECT_EQ(selected(), (std::pair{1, 1}));   // (22, 4) to (22, 6) passed over
}

TEST_F(Pages, TheManufacturingCostPostsIntoBothStatementsAndAgainTheSame) {
  DKA::Rec r = general();
  r.set(DKA::KA_AOIRO_GAK.at(1), std::int64_t{10'000'000});
  r.set(DKA::KA_SIWAKE_GAK.at(1), std::int64_t{10'000'000});
  put(r);
  ASSERT_GE(h.open("HRB150.DLL", "HRB150N"), 0);
  h.type("GGAK1", "1000000");
  h.key("Enter");
  h.type("GGAK2", "3000000");
  h.key("Enter");
  EXPECT_EQ(h.shows("GGAK3"), "4,000,000");
  h.type("GGAK6", "500000");   // changed without Enter
  h.key("F9");
  const std::string unticked = blue_and_income(stored());
  EXPECT_EQ(unticked, blue_and_income(r));                // no profit-and-loss byte moved
  EXPECT_EQ(stored().get_int(DKA::KA_S_KISYU.at(24)), 4'500'000);   // the totals follow F9

  ASSERT_GE(h.open("HRB150.DLL", "HRB150N"), 0);
  h.click("CHECK1");
  h.key("F9");
  const DKA::Rec s = stored();
  EXPECT_EQ(s.get_int(DKA::KA_AOIRO_SEIZO), 4'500'000);
  EXPECT_EQ(s.get_int(DKA::KA_SIWAKE_SEIZO), 4'500'000);
  EXPECT_EQ(s.get_int(DKA::KA_AOIRO_GAK.at(4)), 4'500'000);
  EXPECT_EQ(s.get_int(DKA::KA_SIWAKE_GAK.at(7)), 4'500'000);
  EXPECT_EQ(s.get_int(DKA::KA_TF_KIMATU.at(22)), s.get_int(DKA::KA_AOIRO_GAK.at(46)));

  ASSERT_GE(h.open("HRB150.DLL", "HRB150N"), 0);
  h.click("CHECK1");
  h.key("F9");
  EXPECT_EQ(stored().str(), s.str());
}

TEST_F(Pages, TheDepreciationTotalsAndItsPostingIntoBothStatements) {
  DKA::Rec r = general();
  for (int row : {1, 2}) {
    r.set(DKA::KA_G_GENKANM.at(row), sj("機械"));
    r.set(DKA::KA_G_KEIHI.at(row), std::int64_t{300'000});
    r.set(DKA::KA_G_ZANDAKA.at(row), std::int64_t{999'999'999});
  }
  put(r);
  ASSERT_GE(h.open("HRB150.DLL", "HRB150H"), 0);
  EXPECT_EQ(h.cell("TABLE1", 31, 1), "合  計");
  EXPECT_EQ(h.cell("TABLE1", 31, 15), "1,999,999,998");
  EXPECT_EQ(h.cell("TABLE1", 31, 14), "600,000");
  EXPECT_FALSE(h.control("CHECK1").checked());
  type_cell(2, 15, "999999999");
  h.key("Enter");
  EXPECT_EQ(h.cell("TABLE1", 31, 15), "1,999,999,998");   // the same total at Enter
  EXPECT_EQ(selected(), (std::pair{3, 1}));
  h.click("TABLE1", 31, 3);
  EXPECT_EQ(selected(), (std::pair{3, 1}));             // the total row takes no typing
  h.click("CHECK1");
  h.key("F12");
  const DKA::Rec s = stored();
  EXPECT_EQ(s.get_int(DKA::KA_AOIRO_GAK.at(18)), 600'000);    // account 737, blue line 18
  EXPECT_EQ(s.get_int(DKA::KA_SIWAKE_GAK.at(13)), 600'000);   // and income line 13
  EXPECT_EQ(s.get_int(DKA::KA_TF_KIMATU.at(22)), s.get_int(DKA::KA_AOIRO_GAK.at(46)));
}

// A depreciation row keeps the figures its cells show: the rate its three decimals, the
// quantity its whole part, the digits past them refused as they are typed; the year and month
// of acquisition typed with a slash ("5/4") its year 5 and month 4.
TEST_F(Pages, TheDepreciationRowKeepsTheFiguresItsCellsShow) {
  put(general());
  ASSERT_GE(h.open("HRB150.DLL", "HRB150H"), 0);
  const struct {
    int row, col;
    const char* typed;
    const char* shown;
  } cells[] = {{1, 8, "0.0555", "0.055"}, {1, 2, "0.5", "0."}, {2, 2, "12.5", "12."}, {2, 3, "5/4", "5/4"}};
  for (const auto& c : cells) {
    SCOPED_TRACE(c.typed);
    type_cell(c.row, c.col, c.typed);
    EXPECT_EQ(table().cell_display(c.row, c.col), c.shown);
    h.key("Enter");
    EXPECT_TRUE(h.boxes().empty());
  }
  h.key("F12");
  const DKA::Rec s = stored();
  EXPECT_EQ(s.get(DKA::KA_G_SYORIT.at(1)), Decimal::from_scaled(55, 3));
  EXPECT_EQ(s.get(DKA::KA_G_MENSEKI.at(1)), Decimal(0));
  EXPECT_EQ(s.get(DKA::KA_G_MENSEKI.at(2)), Decimal(12));
  EXPECT_EQ(s.get_int(DKA::KA_G_SYUTOKUYY.at(2)), 5);
  EXPECT_EQ(s.get_int(DKA::KA_G_SYUTOKUMM.at(2)), 4);
}

TEST_F(Pages, RentsTooLargeForTheLineAreToldAndTheRowsStoredWhole) {
  ASSERT_GE(h.open("HRB150.DLL", "HRB150J"), 0);
  h.key("Enter");                                       // before any edit: from (1, 1)
  EXPECT_EQ(selected(), (std::pair{1, 2}));
  EXPECT_EQ(h.cell("TABLE1", 0, 1), "支払先氏名");
  type_cell(1, 1, "大家一郎");
  for (int row = 1; row <= 3; ++row) type_cell(row, 7, "999999999");
  h.click("CHECK1");
  h.answer(form::box::IdOK);
  h.answer(form::box::IdOK);
  h.key("F9");
  ASSERT_EQ(h.boxes().size(), 2u);   // both statements refused, each told
  EXPECT_EQ(h.last_box_text(), "収支内訳書の15行目の金額が桁数を超えています");
  const DKA::Rec s = stored();
  EXPECT_EQ(s.get_int(DKA::KA_C_KEIHI.at(3)), 999'999'999);
  EXPECT_EQ(s.get(DKA::KA_C_NAME.at(1)), text::fit(sj("大家一郎"), 20));
  EXPECT_EQ(s.get_int(DKA::KA_AOIRO_GAK.at(23)), 0);
  EXPECT_EQ(s.get_int(DKA::KA_SIWAKE_GAK.at(15)), 0);
}

TEST_F(Pages, TheLimitsOfTexts) {
  // 21 full-width characters into a 40-byte line keep 20.
  ASSERT_GE(h.open("HRB150.DLL", "HRB150L"), 0);
  std::string line;
  for (int i = 0; i < 21; ++i) line += "特";
  h.type("GMSG(1)", line);
  h.key("Enter");
  EXPECT_TRUE(h.control("GMSG(2)").has_focus());
  h.key("F9");
  EXPECT_EQ(stored().get(DKA::KA_T_TOKUSYU.at(1)), sj(line.substr(0, 60)));

  // 13 half-width characters and a full-width one in a 14-byte name keep the 13.
  ASSERT_GE(h.open("HRB150.DLL", "HRB150N"), 0);
  h.type("GKM7", "ABCDEFGHIJKLM材");
  h.key("F9");
  EXPECT_EQ(stored().get(DKA::KA_S_KAMOKU.at(7)), "ABCDEFGHIJKLM ");
}

// Record "1" of another kind: the page asks; No leaves the file as it was, Yes gives the page the
// initial record, stored by its key.  A save whose read fails is told and writes nothing.
TEST_F(Pages, AnotherKindIsAskedAndAFailedReadAtTheSaveWritesNothing) {
  DKA::Rec r = general();
  r.set(DKA::KA_GYOSYU_KBN, std::int64_t{2});
  r.set(DKA::KA_T_TOKUSYU.at(1), sj("不動産"));
  put(r);
  const auto file_bytes = [&] {
    std::ifstream in(h.path(kFile), std::ios::binary);
    std::ostringstream b;
    b << in.rdbuf();
    return b.str();
  };
  const std::string before = file_bytes();
  for (const char* page : {"HRB150H", "HRB150I", "HRB150J", "HRB150K", "HRB150L", "HRB150M", "HRB150N"}) {
    SCOPED_TRACE(page);
    h.answer(form::box::IdNo);
    ASSERT_GE(h.open("HRB150.DLL", page), 0);
    EXPECT_EQ(h.last_box_text(), "業種が違います　初期化しますか");
    EXPECT_FALSE(h.is_open(page));
    EXPECT_EQ(file_bytes(), before);
  }

  // Yes: the initial record is the page's to store; the opening writes nothing.
  h.answer(form::box::IdYes);
  ASSERT_GE(h.open("HRB150.DLL", "HRB150L"), 0);
  EXPECT_EQ(file_bytes(), before);

  h.type("GMSG(1)", "新しい行");
  files::inject_fault(kFile, files::Op::Read, 1, "92");
  h.answer(form::box::IdOK);
  h.key("F9");
  EXPECT_NE(h.last_box_text().find("ｺｰﾄﾞ=92"), std::string::npos) << h.last_box_text();
  EXPECT_TRUE(h.is_open("HRB150L"));
  EXPECT_EQ(file_bytes(), before);
  // Tried again, the initial record goes in with the page's line.
  h.key("F9");
  EXPECT_FALSE(h.is_open("HRB150L"));
  EXPECT_EQ(stored().get_int(DKA::KA_GYOSYU_KBN), DKA::kGeneral);
  EXPECT_EQ(text::rtrim(stored().get(DKA::KA_T_TOKUSYU.at(1))), sj("新しい行"));
}

}  // namespace
}  // namespace hrb::hrb150
