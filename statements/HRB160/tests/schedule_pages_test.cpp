// The real-estate schedule pages on a landlord's company: what each shows of record "1", how its
// grid walks and totals, what its save stores and what "損益計算書に転記" posts into the profit
// and loss (the shipped parameters: 501 blue and income line 1, 502 line 2, 503 income line 3).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/records/dka.h"
#include "common/records/dka160.h"
#include "common/records/skp.h"
#include "runtime/form/runtime.h"
#include "runtime/testing/harness.h"
#include "runtime/text/text.h"
#include "statements/common/testing.h"
#include "testing/company/company.h"

namespace hrb::hrb160 {
namespace {

using R = DKA160;
using form::box::IdOK;

constexpr const char* kStatement = "DATA/D0001KA.DAT";

R::Rec stored() { return statements::testing::read_record<R>(kStatement); }

struct Landlord {
  testing::Harness h;
  Landlord() { fixture::make_company({.business_type = 3, .name = "山田アパート"}); }
  void open(const char* page) { ASSERT_GE(h.open("HRB160.DLL", page), 0); }
  form::Control& grid(const char* name = "GTABLE1") { return h.control(name); }
  std::pair<int, int> at(const char* name = "GTABLE1") { return {grid(name).current_row(), grid(name).current_col()}; }
  void type_cell(int row, int col, std::string_view text, const char* name = "GTABLE1") {
    ASSERT_TRUE(h.click(name, row, col));
    h.type(text);
  }
};

// Two properties on the blue page: the totals row follows each cell, Enter walks to (20, 12)
// and stays, row 21 is never selected; a window-frame close with CHECK1 stores the rows (the
// period's year and month typed with a slash, "4/1", as year 4 and month 1) and posts 501 and 502
// (key money with the name-transfer fees), the totals and the balance sheet follow.
TEST(RentalIncome, TheBluePageTotalsWalksStoresAndPostsOnAnyClose) {
  Landlord x;
  x.open("HRB160C");
  EXPECT_EQ(x.h.cell("GTABLE1", 21, 1), "　計　");
  EXPECT_EQ(x.h.cell("GTABLE1", 21, 9), "");   // no totals before the first cell
  x.type_cell(1, 1, "貸家");
  x.type_cell(1, 3, "鈴木一郎");
  x.type_cell(1, 5, "4/1");
  x.type_cell(1, 9, "1200000");
  x.type_cell(1, 10, "100000");
  EXPECT_EQ(x.h.cell("GTABLE1", 21, 9), "1,200,000");   // the cell clicked totals first
  x.type_cell(1, 11, "20000");
  x.type_cell(2, 9, "600000");
  x.h.key("Enter");
  EXPECT_EQ(x.h.cell("GTABLE1", 21, 9), "1,800,000");
  EXPECT_EQ(x.at(), (std::pair{2, 10}));
  EXPECT_EQ(x.h.cell("GTABLE1", 2, 10), "");   // a zero cell emptied on arrival
  x.h.click("GTABLE1", 21, 9);                  // the totals row: the selection goes back
  EXPECT_EQ(x.at(), (std::pair{2, 10}));
  x.h.click("GTABLE1", 20, 11);
  x.h.key("Enter");
  x.h.key("Enter");
  EXPECT_EQ(x.at(), (std::pair{20, 12}));       // the last cell: Enter stays
  x.h.click("CHECK1");
  x.h.frame_close("HRB160C");
  const R::Rec r = stored();
  EXPECT_EQ(to_utf8(text::rtrim(r.get(R::KA_U_CHINADR.at(1)))), "鈴木一郎");
  EXPECT_EQ(r.get_int(R::KA_U_KIKANJIYY.at(1)), 4);
  EXPECT_EQ(r.get_int(R::KA_U_KIKANJIMM.at(1)), 1);
  EXPECT_EQ(r.get_int(R::KA_U_NENGAKU.at(2)), 600'000);
  EXPECT_EQ(r.get_int(R::KA_AOIRO_GAK.at(1)), 1'800'000);
  EXPECT_EQ(r.get_int(R::KA_AOIRO_GAK.at(2)), 120'000);
  EXPECT_EQ(r.get_int(R::KA_AOIRO_GAK.at(4)), 1'920'000);
  EXPECT_EQ(r.get_int(R::KA_AOIRO_GAK.at(21)), 1'920'000);
  EXPECT_EQ(r.get_int(R::KA_TF_KIMATU.at(22)), 1'920'000);
}

// The same rows on the income-and-expense page post 501, 502 and 503 into its own lines; the
// blue return's stay as they were.
TEST(RentalIncome, TheIncomePagePostsThreeLinesOfItsOwnStatement) {
  Landlord x;
  x.open("HRB160N");
  x.type_cell(1, 9, "1200000");
  x.type_cell(1, 10, "100000");
  x.type_cell(1, 11, "20000");
  x.h.click("CHECK1");
  x.h.key("F9");
  const R::Rec r = stored();
  EXPECT_EQ(r.get_int(R::KA_SIWAKE_GAK.at(1)), 1'200'000);
  EXPECT_EQ(r.get_int(R::KA_SIWAKE_GAK.at(2)), 100'000);
  EXPECT_EQ(r.get_int(R::KA_SIWAKE_GAK.at(3)), 20'000);
  EXPECT_EQ(r.get_int(R::KA_SIWAKE_GAK.at(6)), 1'320'000);
  EXPECT_EQ(r.get_int(R::KA_AOIRO_GAK.at(1)), 0);
}

// Without the parameter file: one message, the rows stored, no line changed.
TEST(RentalIncome, WithoutParametersTheRowsAreStoredAndNothingPosted) {
  Landlord x;
  std::filesystem::remove(x.h.path("DATA/S0000KP.DAT"));
  x.open("HRB160N");
  x.type_cell(1, 9, "500000");
  x.h.click("CHECK1");
  x.h.answer(IdOK);
  x.h.key("F12");
  EXPECT_EQ(x.h.last_box_text(), "パラメタが設定されていないので転記できません！");
  const R::Rec r = stored();
  EXPECT_EQ(r.get_int(R::KA_SU_NENGAKU.at(1)), 500'000);
  EXPECT_EQ(r.get_int(R::KA_SIWAKE_GAK.at(1)), 0);
}

// A general statement file under the same name: told, the page stores nothing, the file is
// byte-identical after it.
TEST(RentalIncome, AGeneralStatementFileIsLeftAsItWas) {
  Landlord x;
  statements::testing::write_record<DKA>(kStatement, DKA::initialize());
  const std::string before = x.h.bytes(kStatement);
  x.h.answer(IdOK);
  x.open("HRB160C");
  EXPECT_EQ(x.h.last_box_text(), "業種が違います！");
  x.h.frame_close("HRB160C");
  EXPECT_EQ(x.h.bytes(kStatement), before);
}

// The loans: row 5 takes no typing, shows the totals after a click or Enter and is worked out,
// with its caption, at the save; with CHECK1 the expenses of rows 1-4 go into 735's line of the
// page's own statement.
TEST(Loans, TheTotalsRowIsWorkedOutAndTheExpensesPosted) {
  Landlord x;
  x.open("HRB160E");
  EXPECT_EQ(x.h.cell("TABLE1", 5, 1), "　　　　　計");
  EXPECT_EQ(x.grid("TABLE1").cell_back_color(5, 5), form::Color::rgb(151, 255, 255));
  x.type_cell(1, 1, "みずほ銀行", "TABLE1");
  x.type_cell(1, 4, "120000", "TABLE1");
  x.h.key("Enter");
  x.type_cell(2, 5, "80000", "TABLE1");
  x.h.key("Enter");
  EXPECT_EQ(x.h.cell("TABLE1", 5, 5), "80,000");
  x.h.click("TABLE1", 5, 4);   // the totals row: the selection goes back
  EXPECT_NE(x.at("TABLE1").first, 5);
  x.type_cell(1, 5, "100000", "TABLE1");
  x.h.click("TABLE1", 3, 3);
  EXPECT_EQ(x.h.cell("TABLE1", 5, 5), "180,000");   // a click totals first
  x.type_cell(1, 5, "100000", "TABLE1");   // typed again without Enter: in the stored total all the same
  x.h.click("CHECK1");
  x.h.key("F9");
  R::Rec r = stored();
  EXPECT_EQ(to_utf8(text::rtrim(r.get(R::KA_K_ADDR.at(1)))), "みずほ銀行");
  EXPECT_EQ(to_utf8(text::rtrim(r.get(R::KA_K_ADDR.at(5)))), "　　　　　計");
  EXPECT_EQ(r.get_int(R::KA_K_RISI.at(5)), 120'000);
  EXPECT_EQ(r.get_int(R::KA_K_KEIHI.at(5)), 180'000);
  EXPECT_EQ(r.get_int(R::KA_AOIRO_GAK.at(9)), 180'000);
  EXPECT_EQ(r.get_int(R::KA_AOIRO_GAK.at(18)), 180'000);
  EXPECT_EQ(r.get_int(R::KA_SIWAKE_GAK.at(11)), 0);

  // An expense total that fits the 11-digit totals row but not its 9-digit line: refused with
  // the line named and nothing posted, the rows stored all the same.
  x.open("HRB160E");
  x.type_cell(3, 5, "999900000", "TABLE1");
  x.h.click("CHECK1");
  x.h.answer(IdOK);
  x.h.key("F12");
  EXPECT_EQ(x.h.last_box_text(), "損益計算書の9行目の金額が桁数を超えています");
  r = stored();
  EXPECT_EQ(r.get_int(R::KA_K_KEIHI.at(5)), 1'000'080'000);
  EXPECT_EQ(r.get_int(R::KA_AOIRO_GAK.at(9)), 180'000);

  // On the income-and-expense page the totals row is as wide as its 9-digit lines: a total
  // beyond it is refused at the save, nothing stored.
  x.open("HRB160P");
  EXPECT_EQ(x.h.cell("TABLE1", 5, 1), "　　　計");
  x.type_cell(1, 6, "999999999", "TABLE1");
  x.type_cell(2, 6, "1", "TABLE1");
  x.h.answer(IdOK);
  x.h.key("F12");
  EXPECT_EQ(x.h.last_box_text(), "金額が桁数を超えています");
  EXPECT_EQ(stored().get_int(R::KA_SK_KEIHI.at(1)), 0);
}

// The rent's payee is the record's KA-C-ADDR; repairs post 733 into the income-and-expense
// statement only, and keep the date of payment typed with slashes ("6/4/15") as its digits.  (The rent's transfer into both statements and its refusals are the shared
// grid page's, tested once in statements/common/tests.)
TEST(RentAndRepairs, ThePayeeAndTheRepairsIntoTheIncomeStatementOnly) {
  Landlord x;
  x.open("HRB160F");
  x.type_cell(1, 1, "地主", "TABLE1");
  x.h.key("F9");
  R::Rec r = stored();
  EXPECT_EQ(to_utf8(text::rtrim(r.get(R::KA_C_ADDR.at(1)))), "地主");

  x.open("HRB160Q");
  x.type_cell(2, 4, "6/4/15", "TABLE1");
  x.type_cell(2, 6, "40000", "TABLE1");
  x.h.click("CHECK1");
  x.h.key("F9");
  r = stored();
  EXPECT_EQ(r.get_int(R::KA_S_YMD.at(2)), 60415);
  EXPECT_EQ(r.get_int(R::KA_SIWAKE_GAK.at(9)), 40'000);
  EXPECT_EQ(r.get_int(R::KA_SIWAKE_GAK.at(19)), 40'000);
  EXPECT_EQ(r.get_int(R::KA_AOIRO_GAK.at(7)), 0);
}

// The special circumstances: 23 lines of 14 bytes and 2 of 60, full-width characters at the
// limit kept whole.
TEST(SpecialCircumstances, LinesAreKeptWholeAtTheirLimit) {
  Landlord x;
  x.open("HRB160K");
  x.h.type("GMSG(23)", "満室続きで好調");   // 14 bytes
  x.h.type("GMSG(1)", "一二三四五六七八");  // 16 bytes: the box takes seven characters
  x.h.key("Enter");
  EXPECT_TRUE(x.h.control("GMSG(2)").has_focus());
  x.h.key("F9");
  x.open("HRB160R");
  std::string line;
  for (int i = 0; i < 30; ++i) line += "あ";
  x.h.type("GMSG(2)", line);
  x.h.key("F9");
  const R::Rec r = stored();
  EXPECT_EQ(to_utf8(text::rtrim(r.get(R::KA_T_TOKUSYU.at(23)))), "満室続きで好調");
  EXPECT_EQ(to_utf8(text::rtrim(r.get(R::KA_T_TOKUSYU.at(1)))), "一二三四五六七");
  EXPECT_EQ(to_utf8(r.get(R::KA_ST_TOKUSYU.at(2))), line);
}

// Depreciation: the rows and the totals row; an expense share changed, CHECK1, F9: 734's line
// in both statements.
TEST(Depreciation, AChangedExpensePostsIntoBothStatements) {
  Landlord x;
  R::Rec r = R::initialize();
  r.set(R::KA_G_GENKANM.at(1), sj("アパート"));
  r.set(R::KA_G_SYUTOKUGAK.at(1), std::int64_t{30'000'000});
  r.set(R::KA_G_KEIHI.at(1), std::int64_t{510'000});
  r.set(R::KA_G_KEIHI.at(2), std::int64_t{90'000});
  statements::testing::write_record<R>(kStatement, r);
  x.open("HRB160D");
  EXPECT_EQ(x.h.cell("TABLE1", 31, 14), "600,000");
  EXPECT_EQ(x.grid("TABLE1").cell_back_color(31, 1), form::Color::rgb(0, 255, 0));
  EXPECT_EQ(x.grid("TABLE1").cell_back_color(7, 15), form::Color::rgb(0, 255, 0));
  x.type_cell(1, 14, "500000", "TABLE1");
  x.h.key("Enter");
  EXPECT_EQ(x.h.cell("TABLE1", 31, 14), "590,000");
  // Leaving a totalled column by a click totals all five again; leaving another column, none.
  x.type_cell(2, 10, "7000", "TABLE1");
  x.type_cell(2, 4, "100000", "TABLE1");
  EXPECT_EQ(x.h.cell("TABLE1", 31, 10), "7,000");
  x.type_cell(2, 12, "7000", "TABLE1");
  x.h.click("TABLE1", 31, 12);   // the total row: the selection goes back to (2, 12)
  EXPECT_EQ(x.h.cell("TABLE1", 31, 12), "7,000");
  EXPECT_EQ(x.at("TABLE1"), (std::pair{2, 12}));
  x.h.click("CHECK1");
  x.h.key("F9");
  r = stored();
  EXPECT_EQ(r.get_int(R::KA_G_KEIHI.at(1)), 500'000);
  EXPECT_EQ(r.get_int(R::KA_AOIRO_GAK.at(8)), 590'000);
  EXPECT_EQ(r.get_int(R::KA_SIWAKE_GAK.at(10)), 590'000);
}

// Payroll: the family employee posts 707 into the blue return; the wages pages show the same
// rows of the record, O with its totals row, and post 701 into both statements; a window-frame
// close stores nothing.
TEST(Payroll, FamilyAndWagesPostAndShareTheirRows) {
  Landlord x;
  x.open("HRB160H");
  x.h.type("GNAME", "山田花子");
  x.h.type("GKYUYO", "1200000");
  x.h.type("GSYOUYO", "300000");
  x.h.key("Enter");
  EXPECT_EQ(x.h.control("GTOTAL").value().to_int(), 1'500'000);
  x.h.click("CHECK1");
  x.h.key("F9");
  R::Rec r = stored();
  EXPECT_EQ(to_utf8(text::rtrim(r.get(R::KA_SN_NAME))), "山田花子");
  EXPECT_EQ(r.get_int(R::KA_AOIRO_GAK.at(20)), 1'500'000);

  x.open("HRB160I");
  x.h.type("GNAME1", "管理人一郎");
  x.h.type("GKYUYO1", "500000");
  x.h.type("GSYOUYO1", "100000");
  x.h.type("GSONOTA", "2");
  x.h.type("GKYUYO3", "200000");
  x.h.key("Enter");
  x.h.click("CHECK1");
  x.h.key("F9");
  r = stored();
  EXPECT_EQ(r.get_int(R::KA_K_SONOTA), 2);
  EXPECT_EQ(r.get_int(R::KA_K_SONOTA_KYUYO), 200'000);
  EXPECT_EQ(r.get_int(R::KA_AOIRO_GAK.at(11)), 800'000);
  EXPECT_EQ(r.get_int(R::KA_SIWAKE_GAK.at(13)), 800'000);

  x.open("HRB160O");
  EXPECT_EQ(x.h.shows("GNAME1"), "管理人一郎");
  EXPECT_EQ(x.h.control("GKYUYO4").value().to_int(), 700'000);
  EXPECT_EQ(x.h.control("GTOTAL4").value().to_int(), 800'000);
  x.h.frame_close("HRB160O");
  x.open("HRB160I");
  x.h.type("GKYUYO2", "999");
  x.h.frame_close("HRB160I");
  EXPECT_EQ(stored().get_int(R::KA_K_KYUYO.at(2)), 0);
}

// Each payroll page tells a statement whose parameters give no line of its account in the page's
// own words, one per statement: I the blue return's and the income statement's, O its income
// statement's as the 申告内訳書, H the family employee's.
TEST(Payroll, EachPageNamesTheStatementWhoseParameterIsWrong) {
  struct Case {
    const char* page;
    const char* amount;
    std::vector<std::string> messages;
  };
  const Case cases[] = {
      {"HRB160I", "GKYUYO1",
       {"給与賃金(青色申告書)のパラメタが誤っているので転記できません！",
        "給与賃金(収支内訳書)のパラメタが誤っているので転記できません！"}},
      {"HRB160O", "GKYUYO1",
       {"給与賃金(青色申告書)のパラメタが誤っているので転記できません！",
        "給与賃金(申告内訳書)のパラメタが誤っているので転記できません！"}},
      {"HRB160H", "GKYUYO", {"専従者給与のパラメタが誤っているので転記できません！"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    Landlord x;
    for (int kind : {SKP::kBlueRealEstate, SKP::kIncomeRealEstate})
      for (int line : {11, 13, 20}) statements::testing::set_parameter_line("DATA/S0000KP.DAT", kind, SKP::kProfitAndLoss, line, {999});
    x.open(c.page);
    x.h.type(c.amount, "500000");
    x.h.key("Enter");
    x.h.click("CHECK1");
    x.h.clear_trace();
    for (std::size_t n = 0; n < c.messages.size(); ++n) x.h.answer(IdOK);
    x.h.key("F9");
    std::vector<std::string> shown;
    for (const form::TraceEntry* b : x.h.boxes()) shown.push_back(to_utf8(text::rtrim(b->text)));
    EXPECT_EQ(shown, c.messages);
    EXPECT_EQ(stored().get_int(R::KA_AOIRO_GAK.at(11)), 0);
  }
}

}  // namespace
}  // namespace hrb::hrb160
