// The account list, the description lists and the opening balance list printed as PDF files into
// the installation's print folder (the assignment map says pdf), read back with pdftotext.
#include <gtest/gtest.h>

#include <QGuiApplication>

#include <set>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "testing/company/company.h"
#include "testing/company/picker_caller.h"
#include "common/file_ids.h"
#include "common/records/dtm.h"
#include "runtime/files/keyed_file.h"
#include "runtime/print/qt/renderer.h"
#include "runtime/print/service.h"
#include "runtime/testing/command.h"
#include "runtime/testing/harness.h"

namespace hrb::accounts {
namespace {

namespace fs = std::filesystem;
using fixture::account_record;
using form::box::IdOK;
using form::box::IdYes;

// Prints each list through its own screen and checks the text of the resulting PDF. A test writes
// the company's files, opens the screen, gives the message box answers before the click or key
// that prints, and then takes the new file from the print folder. The fixture sets up renderer,
// layouts and company anew for each test, while app() keeps one Qt application for the whole
// process. Its argc and argv are static because Qt refers to them for as long as the application
// lives.
QGuiApplication& app() {
  static int argc = 1;
  static char name[] = "accounts_pdf_tests";
  static char* argv[] = {name, nullptr};
  static QGuiApplication a(argc, argv);
  return a;
}

// The text of a PDF with its layout kept, white space squeezed to single blanks.
std::string pdf_text(const fs::path& pdf) { return testing::pdf_text(pdf.string()); }

class Pdf : public ::testing::Test {
 protected:
  void SetUp() override {
    // Qt needs its application object before fonts and painting can be used, so this comes before
    // the renderer is installed.
    app();
    print::qt::install(false);
    print::layouts().set_dirs({fs::path(HRB_SOURCE_DIR) / "layouts"});
    print::set_assignment_map(print::AssignmentMap::parse("*=pdf\n", h.dir()));
    fixture::make_company({.from_models = false});
  }
  // The renderer is set process-wide, so it is taken out again before another test runs.
  void TearDown() override { print::set_renderer(nullptr); }

  // The PDF files that came into the print folder since the last call.
  std::vector<fs::path> new_pdfs() {
    // A missing print folder gives an empty list. A path is reported once only, so a print that
    // overwrote an earlier file would not show up here.
    std::vector<fs::path> out;
    if (fs::is_directory(h.path("PRINT")))
      for (const auto& e : fs::directory_iterator(h.path("PRINT")))
        if (e.path().extension() == ".pdf" && seen_.insert(e.path()).second) out.push_back(e.path());
    return out;
  }

  std::set<fs::path> seen_;
  testing::Harness h;
};

TEST_F(Pdf, TheAccountListAndTheOpeningBalanceList) {
  // 普通預金 has account code 101 but external code 111, which tells the two apart in the printed
  // lists.
  std::vector<DKM::Rec> chart = {account_record(100, 0, 100, "現金"), account_record(101, 0, 111, "普通預金"),
                                 account_record(101, 1, 111, "Ａ銀行"), account_record(301, 0, 301, "買掛金", "", 1)};
  chart[1].set(DKM::KM_HJKB, 1);
  chart[0].set(DKM::KM_KSZR, 125000);
  chart[2].set(DKM::KM_KSZR, 30000);
  // The main account carries the sum of its sub-accounts, here the 30,000 of its only one.
  chart[1].set(DKM::KM_KSZR, 30000);
  chart[3].set(DKM::KM_KSZS, 150000);
  fixture::write_accounts(chart);

  ASSERT_GE(h.open("HRB322.DLL", "HRB322"), 0);
  h.wait(0);
  h.answer(IdYes);
  h.answer(IdOK);
  h.click("PUSH1");
  auto files = new_pdfs();
  // This must stop the test on failure, since files[0] is read next.
  ASSERT_EQ(files.size(), 1u);
  EXPECT_NE(files[0].filename().string().find("HRB322A"), std::string::npos);
  std::string mains = pdf_text(files[0]);
  EXPECT_NE(mains.find("111 普通預金"), std::string::npos) << mains;
  // PUSH1 lists main accounts only, so the sub-account must be absent; the PUSH2 list below
  // includes it.
  EXPECT_EQ(mains.find("Ａ銀行"), std::string::npos) << mains;
  h.answer(IdYes);
  h.answer(IdOK);
  h.click("PUSH2");
  h.key("F12");
  files = new_pdfs();
  ASSERT_EQ(files.size(), 1u);
  std::string list = pdf_text(files[0]);
  for (const char* want : {"科 目 一 覧 表", "山田商店", "流 動 資 産", "100 現金", "111 普通預金", "111-001 Ａ銀行", "流 動 負 債",
                           "301 買掛金", "1 頁"})
    EXPECT_NE(list.find(want), std::string::npos) << want << "\n" << list;

  ASSERT_GE(h.open("HRB330.DLL", "HRB330"), 0);
  h.wait(0);
  h.answer(IdYes);
  h.key("F5");
  files = new_pdfs();
  ASSERT_EQ(files.size(), 1u);
  std::string balances = pdf_text(files[0]);
  // The debit total is 125,000 + 30,000 = 155,000: the 30,000 held by both main and sub-account
  // counts once. Against the credit of 150,000 this leaves 5,000.
  for (const char* want : {"開 始 残 高 一 覧 表", "000101 山田商店", "100-000 現金 125,000", "111-001 Ａ銀行 30,000",
                           "301-000 買掛金 150,000", "＊＊ 合 計 ＊＊ 155,000", "＊＊ 差 額 ＊＊ 5,000", "24/04/01"})
    EXPECT_NE(balances.find(want), std::string::npos) << want << "\n" << balances;
}

TEST_F(Pdf, TheDescriptionLists) {
  fixture::write_accounts({account_record(101, 0, 111, "普通預金")});
  fixture::write_descriptions(101, 0, {"預入", "引出", "振替"});
  {
    // Output mode makes the file anew, and it is closed again before the screen opens.
    files::KeyedFile f(DTM::decl("DTM"));
    ASSERT_EQ(f.open(common::FileIds().path("DTM "), files::OpenMode::Output), "00");
    DTM::Rec r;
    r.set(DTM::TM_TKNO, 7);
    r.set(DTM::TM_TEKI, sj("現金売上"));
    EXPECT_EQ(f.write(r), "00");
    EXPECT_EQ(f.close(), files::status::kOk);
  }
  ASSERT_GE(h.open("HRB324.DLL", "HRB324"), 0);
  h.wait(0);
  h.answer(IdYes);
  h.answer(IdOK);
  h.click("PUSH1");
  auto files = new_pdfs();
  ASSERT_EQ(files.size(), 1u);
  std::string general = pdf_text(files[0]);
  h.answer(IdYes);
  h.answer(IdOK);
  h.click("PUSH2");
  files = new_pdfs();
  ASSERT_EQ(files.size(), 1u);
  std::string per_account = pdf_text(files[0]);
  // Description number 7 is printed with three digits.
  for (const char* want : {"一 般 摘 要 一 覧 表", "000101 山田商店", "007 現金売上"})
    EXPECT_NE(general.find(want), std::string::npos) << want << "\n" << general;
  // Descriptions run two to a line: the third falls beside the account name, and unused places
  // print as empty brackets.
  for (const char* want : {"科 目 別 摘 要 一 覧 表", "(111 ) 預入 引出", "普通預金 振替 ［ ］", "［ ］ ［ ］", "------"})
    EXPECT_NE(per_account.find(want), std::string::npos) << want << "\n" << per_account;
}

}  // namespace
}  // namespace hrb::accounts
