// The external-code screen and its list print: choosing and loading a list, paging, the import
// from the company's model, storing with F11 and its refusals, leaving; the print selection.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "common/records/hrba110a.h"
#include "runtime/files/file.h"
#include "runtime/print/service.h"
#include "runtime/testing/harness.h"
#include "testing/company/company.h"

namespace hrb::accounts {
namespace {

using fixture::account_record;
using fixture::model_account;
using form::box::IdCancel;
using form::box::IdNo;
using form::box::IdOK;
using form::box::IdYes;
using ::testing::ElementsAre;

// Each test gets a fresh company, model files and harness, so stored codes and queued answers do
// not carry over to the next test.
class HRBA110Test : public ::testing::Test {
 protected:
  void SetUp() override {
    print::layouts().set_dirs({std::filesystem::path(HRB_SOURCE_DIR) / "layouts"});
    // Business type 2 makes model 2 the company's own model, the one F3 takes codes from. The
    // models are written by hand below, so the expected codes are fixed here.
    fixture::make_company({.business_type = 2, .from_models = false});
    std::vector<SNR::Rec> general = {model_account(100, 0, 1, "現金"), model_account(101, 0, 2, "普通預金"),
                                     model_account(101, 1, 2, "Ａ銀行"), model_account(102, 0, 3, "定期預金")};
    // This switch on account 101 is what the list shows as 補助科目有り in column 5.
    general[1].set(SNR::NR_KMSW, 1);
    fixture::write_model(1, general);
    // Model 2 leaves out account 101 and gives 100 and 102 codes other than the company's, so an
    // import shows both a replaced and a kept code.
    fixture::write_model(2, {model_account(100, 0, 7, "現金"), model_account(102, 0, 9, "定期預金")});
    fixture::write_accounts({account_record(100, 0, 1, "現金"), account_record(101, 0, 2, "普通預金", "", 0, 1),
                             account_record(101, 1, 2, "Ａ銀行"), account_record(102, 0, 3, "定期預金")});
  }
  void open() {
    ASSERT_GE(h.open("HRBA110.DLL", "HRBA110"), 0);
    h.wait(0);
  }
  // Column 1 holds the external code; Enter ends the typing, so the value is in the grid before
  // the next step.
  void type_cell(int row, std::string_view value) {
    h.click("GTABLE1", row, 1);
    h.type(value);
    h.key("Enter");
  }
  // F12 over a locked list, its question answered Yes, then F12 over the choice: the screen closes.
  void leave() {
    h.answer(IdYes);
    h.key("F12");
    h.key("F12");
    ASSERT_FALSE(h.is_open("HRBA110"));
  }
  // Reads one column over the rows the grid has now; rows and columns count from 1.
  std::vector<std::string> column(int col) {
    std::vector<std::string> out;
    const int rows = h.control("GTABLE1").rows();
    for (int r = 1; r <= rows; ++r) out.push_back(h.cell("GTABLE1", r, col));
    return out;
  }
  testing::Harness h;
};

// The model has four records but three rows, since sub-account 101-1 is not listed.
TEST_F(HRBA110Test, AModelListShowsMainAccountsAndF11StoresTheTypedCodes) {
  open();
  EXPECT_EQ(h.shows("GJNAME"), "山田商店");
  h.type("GYOSYU", "1");
  h.key("Enter");
  EXPECT_FALSE(h.control("GYOSYU").enabled());
  EXPECT_THAT(column(2), ElementsAre("100", "101", "102"));
  EXPECT_THAT(column(1), ElementsAre("1", "2", "3"));
  EXPECT_THAT(column(5), ElementsAre("", "補助科目有り", ""));

  type_cell(1, "11");
  type_cell(2, "22");
  h.answer(IdYes);
  h.click("PF11");
  EXPECT_TRUE(h.control("GYOSYU").enabled());
  EXPECT_FALSE(h.control("PF11").enabled());
  std::vector<int> codes;
  for (const SNR::Rec& r : fixture::read_model(1)) codes.push_back(r.get_int(SNR::NR_GBCD));
  // Records are in key order: 100 takes 11, 101 takes 22, its sub-account 101-1 follows with 22,
  // and 102 keeps its 3.
  EXPECT_THAT(codes, ElementsAre(11, 22, 22, 3));
}

// Each case spoils one row of an otherwise valid list. The refusal must leave the grid open with
// the cursor on the faulty row, and the account master as it was.
TEST_F(HRBA110Test, F11RefusesAMissingADuplicateOrAFourDigitCodeAtItsRowAndStoresNothing) {
  open();
  h.click("RADIO5");
  const std::vector<DKM::Rec> before = fixture::accounts();
  struct Case {
    int row;
    const char* value;
    std::string starts;
  };
  // 0 counts as missing; the second 1 repeats row 1 and is reported at the later row, 3; 1234 is
  // above 999.
  const Case cases[] = {{3, "0", "外部コードが未入力です！"}, {3, "1", "外部コードが重複しています！"},
                        {2, "1234", "外部コードは１から９９９までの整数で入力して下さい！"}};
  for (const Case& c : cases) {
    // A refused list keeps what was typed, so all three rows are put back to valid codes before
    // the next case.
    type_cell(1, "1");
    type_cell(2, "2");
    type_cell(3, "3");
    type_cell(c.row, c.value);
    // Yes answers the question F11 asks, OK the refusal that follows it.
    h.answer(IdYes);
    h.answer(IdOK);
    h.click("PF11");
    EXPECT_EQ(h.last_box_text().substr(0, c.starts.size()), c.starts);
    EXPECT_TRUE(h.control("GTABLE1").enabled());
    EXPECT_FALSE(h.control("GMSGWIND").visible());
    EXPECT_EQ(h.control("GTABLE1").current_row(), c.row);
  }
  const std::vector<DKM::Rec> after = fixture::accounts();
  for (std::size_t i = 0; i < after.size(); ++i) EXPECT_EQ(after[i].view(), before[i].view());
}

// No at the question must change nothing, Yes takes the codes into the grid, and only F11 then
// writes them to the master.
TEST_F(HRBA110Test, F3TakesTheCompanyModelsCodesAndF11StoresThemWithTheSubAccounts) {
  open();
  h.type("GYOSYU", "5");
  h.key("Enter");
  EXPECT_TRUE(h.control("PF3").enabled());
  h.answer(IdNo);
  h.click("PF3");
  EXPECT_THAT(column(1), ElementsAre("1", "2", "3"));
  h.answer(IdYes);
  h.click("PF3");
  // The question names the model of business type 2; its six characters take three bytes each in
  // UTF-8, hence 18.
  EXPECT_EQ(to_utf8(h.boxes().back()->text).substr(0, 18), "建設業モデル");
  EXPECT_THAT(column(1), ElementsAre("7", "2", "9"));   // 101 is not in the model: kept
  h.answer(IdYes);
  h.click("PF11");
  std::vector<int> codes;
  for (const DKM::Rec& r : fixture::accounts()) codes.push_back(r.get_int(DKM::KM_GBCD));
  // Account 101 and its sub-account 101-1 both stay at 2, while 100 and 102 take 7 and 9 from the
  // model.
  EXPECT_THAT(codes, ElementsAre(7, 2, 2, 9));
}

// F11 right after a code is typed, with no Enter, by its key or by a click on it: the code the
// cell shows is stored.
TEST_F(HRBA110Test, F11StoresTheCodeBeingTyped) {
  // The two ways type different codes, so the second cannot pass on what the first one stored.
  const struct {
    const char* way;
    std::function<void()> press;
    const char* typed;
  } ways[] = {{"F11", [&] { h.key("F11"); }, "44"}, {"a click on its key", [&] { h.click("PF11"); }, "55"}};
  open();
  for (const auto& w : ways) {
    SCOPED_TRACE(w.way);
    // Storing the first code released the list, so the model is chosen and loaded again for the
    // second way.
    h.click("RADIO1");
    h.click("GTABLE1", 1, 1);
    h.type(w.typed);
    h.answer(IdYes);
    w.press();
    EXPECT_FALSE(h.control("PF11").enabled());
    EXPECT_EQ(fixture::read_model(1)[0].get_int(SNR::NR_GBCD), std::stoi(w.typed));
  }
}

// Cancel stays in the locked list. No gives the choice back without storing: the grid still shows
// 5 while the file keeps 1.
TEST_F(HRBA110Test, F11CancelKeepsEditingNoGoesBackToTheChoice) {
  open();
  h.click("RADIO1");
  type_cell(1, "5");
  h.answer(IdCancel);
  h.click("PF11");
  EXPECT_TRUE(h.control("PF11").enabled());
  h.answer(IdNo);
  h.click("PF11");
  EXPECT_FALSE(h.control("PF11").enabled());
  EXPECT_TRUE(h.control("GTABLE1").enabled());
  EXPECT_EQ(h.cell("GTABLE1", 1, 1), "5");
  EXPECT_EQ(fixture::read_model(1)[0].get_int(SNR::NR_GBCD), 1);
}

// No at the question keeps the list locked. Yes only returns to the choice with the rows still
// shown, and a second F12, asked nothing, closes the screen.
TEST_F(HRBA110Test, F12ClosesWhileChoosingAndAsksOnceAListIsLocked) {
  open();
  h.type("GYOSYU", "2");
  h.key("Enter");
  h.answer(IdNo);
  h.click("PF12");
  EXPECT_FALSE(h.control("GYOSYU").enabled());
  h.answer(IdYes);
  h.click("PF12");
  EXPECT_TRUE(h.is_open("HRBA110"));
  EXPECT_TRUE(h.control("GYOSYU").enabled());
  EXPECT_THAT(column(2), ElementsAre("100", "102"));
  h.click("PF12");
  EXPECT_FALSE(h.is_open("HRBA110"));
}

// Forty rows and ten rows are used so that both ends of a list, and a change to a shorter list,
// are met.
TEST_F(HRBA110Test, PagingMovesFifteenRowsAndStaysWithinTheList) {
  std::vector<SNR::Rec> forty, ten;
  for (int i = 0; i < 40; ++i) forty.push_back(model_account(100 + i, 0, i + 1, "科目"));
  for (int i = 0; i < 10; ++i) ten.push_back(model_account(100 + i, 0, i + 1, "科目"));
  fixture::write_model(3, forty);
  fixture::write_model(4, ten);
  open();
  h.click("RADIO3");
  std::vector<int> rows;
  for (const char* k : {"PF9", "PF9", "PF9", "PF9", "PF8", "PF8", "PF8"}) {
    h.click(k);
    rows.push_back(h.control("GTABLE1").current_row());
  }
  // PF9 goes to 15 and 30, then stops at 40 instead of 45 and stays there; PF8 goes back to 25 and
  // 10, then stops at 1 instead of -5.
  EXPECT_THAT(rows, ElementsAre(15, 30, 40, 40, 25, 10, 1));
  // A shorter list loaded after it pages from its own start.
  h.click("RADIO4");
  h.click("PF9");
  // A page of 15 from the start of ten rows stops at 10; a position left over from the longer list
  // would show here.
  EXPECT_EQ(h.control("GTABLE1").current_row(), 10);
}

// A typed 5 must be refused as well as the disabled button, and without a message box.
TEST_F(HRBA110Test, WithoutACompanyOnlyTheModelsCanBeChosen) {
  fixture::no_company();
  open();
  EXPECT_FALSE(h.control("RADIO5").enabled());
  h.type("GYOSYU", "5");
  h.key("Enter");
  EXPECT_TRUE(h.control("GYOSYU").enabled());
  EXPECT_TRUE(h.boxes().empty());
}

TEST_F(HRBA110Test, ThePrintSelectionPrintsAModelOrTheCompany) {
  open();
  h.click("PF2");
  h.wait(0);
  ASSERT_TRUE(h.is_open("HRBA110H"));
  EXPECT_EQ(h.shows("GI-GYOSYU"), "1");
  // Each print needs two answers: Yes to the question and OK to the closing message.
  h.answer(IdYes);
  h.answer(IdOK);
  h.click("GI-KAISI");
  h.click("RADIO5");
  EXPECT_EQ(h.shows("GI-GYOSYU"), "5");
  h.answer(IdYes);
  h.answer(IdOK);
  h.click("GI-KAISI");
  h.type("GI-GYOSYU", "7");
  h.answer(IdOK);
  h.key("Enter");
  EXPECT_EQ(h.last_box_text(), "業種の選択が間違っています");
  // The refused 7 must not add a job to the two real prints.
  ASSERT_EQ(h.print_jobs().size(), 2u);
  const auto& model = h.print_jobs()[0].records;
  ASSERT_EQ(model.size(), 1u);
  HRBA110A::Rec page(model[0].bytes);
  EXPECT_EQ(to_utf8(std::string(page.get(HRBA110A::TITLE))), "外部モデル一覧表");
  EXPECT_EQ(to_utf8(std::string(page.get(HRBA110A::LEFT.at(2)))).substr(0, 9), "001 (100)");
  page = HRBA110A::Rec(h.print_jobs()[1].records[0].bytes);
  EXPECT_EQ(std::string(page.get(HRBA110A::JCD)), "(   101)");
  h.click("PF12");
  h.wait(0);
  // Closing the print selection must put the focus back on the choice field of the calling screen.
  EXPECT_TRUE(h.control("HRBA110", "GYOSYU").has_focus());
}

// What cannot be read is told and changes nothing, never passes for an empty or a partial list: a
// model that is not there lists as an empty model; one whose read fails shows no row; F3 over a
// company model it cannot read changes no code; F3 for a business type without a model says so.
TEST_F(HRBA110Test, AModelThatCannotBeReadIsToldAndChangesNothing) {
  std::filesystem::remove(h.path("DATA/S0000NR3.DAT"));
  open();
  h.answer(IdOK);
  h.type("GYOSYU", "3");
  h.key("Enter");
  EXPECT_EQ(h.last_box_text(), "該当のデータがありません！");
  EXPECT_EQ(h.control("GTABLE1").rows(), 0);
  // Even an empty or failed load locks the choice, so leaving takes the answered F12 and then a
  // second one.
  leave();

  open();
  // The second sequential read fails, after one record has already been read, so zero rows shows
  // that a partial list is not left standing.
  files::inject_fault("DATA\\S0000NR1.DAT", files::Op::ReadNext, 2, files::status::kIoError);
  h.answer(IdOK);
  h.type("GYOSYU", "1");
  h.key("Enter");
  files::clear_faults();
  EXPECT_THAT(h.last_box_text(), ::testing::StartsWith("科目モデルが読み込めませんでした！"));
  EXPECT_EQ(h.control("GTABLE1").rows(), 0);
  leave();

  open();
  h.type("GYOSYU", "5");
  h.key("Enter");
  h.answer(IdYes);
  h.answer(IdOK);
  // The fault is set after the company's list is loaded and hits the first keyed read of model 2,
  // the model F3 uses.
  files::inject_fault("DATA\\S0000NR2.DAT", files::Op::Read, 1, files::status::kIoError);
  h.click("PF3");
  files::clear_faults();
  EXPECT_THAT(h.last_box_text(), ::testing::StartsWith("科目モデルが読み込めませんでした！"));
  EXPECT_THAT(column(1), ElementsAre("1", "2", "3"));
  leave();

  // The business type is changed while the screen is closed, and the next opening works with it.
  fixture::change_master([](DJM::Rec& jm) { jm.set(DJM::JM_BUSINESS_TYPE, 5); });
  open();
  h.type("GYOSYU", "5");
  h.key("Enter");
  // Only an OK is queued: F3 refuses before it asks its question.
  h.answer(IdOK);
  h.click("PF3");
  EXPECT_EQ(h.last_box_text(), "事業所の業種が１～４ではないため、取り込むモデルがありません！");
  EXPECT_THAT(column(1), ElementsAre("1", "2", "3"));
}

// A model that cannot be opened is told by its name and code, and the print selection closes with
// nothing printed.
TEST_F(HRBA110Test, AModelThatCannotBeOpenedIsToldAndThePrintSelectionCloses) {
  std::filesystem::remove(h.path("DATA/S0000NR3.DAT"));
  // The print selection is opened directly, without HRBA110 as its caller.
  ASSERT_GE(h.open("HRBA110.DLL", "HRBA110H"), 0);
  h.wait(0);
  h.click("RADIO3");
  // The question comes before the model is opened, so Yes is needed first and OK then answers the
  // error.
  h.answer(IdYes);
  h.answer(IdOK);
  h.click("GI-KAISI");
  h.wait(0);
  // 35 is the file status for opening a file that does not exist.
  EXPECT_THAT(h.last_box_text(), ::testing::AllOf(::testing::StartsWith("科目モデルが開けませんでした！"),
                                                 ::testing::EndsWith("ｺｰﾄﾞ=35")));
  EXPECT_FALSE(h.is_open("HRBA110H"));
  EXPECT_TRUE(h.print_jobs().empty());
}

}  // namespace
}  // namespace hrb::accounts
