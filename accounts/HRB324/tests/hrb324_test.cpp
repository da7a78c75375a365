// The description list screen: both runs through the print layer (golden text of their records),
// the empty lists and the files that cannot be opened.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "accounts/HRB324/hrb324_records.h"
#include "testing/company/company.h"
#include "testing/company/picker_caller.h"
#include "common/file_ids.h"
#include "common/records/dtm.h"
#include "runtime/files/keyed_file.h"
#include "runtime/print/check.h"
#include "runtime/print/golden.h"
#include "runtime/print/service.h"
#include "runtime/testing/fail_calls.h"
#include "runtime/testing/harness.h"

namespace hrb::accounts {
namespace {

using fixture::account_record;
using form::box::IdNo;
using form::box::IdOK;
using form::box::IdYes;
using ::testing::ElementsAre;

// The company's general descriptions: code and text (an empty text is a blank description).
void write_general(const std::vector<std::pair<int, std::string>>& entries) {
  files::KeyedFile f(DTM::decl("DTM"));
  ASSERT_EQ(f.open(common::FileIds().path("DTM "), files::OpenMode::Output), "00");
  for (const auto& [code, text] : entries) {
    DTM::Rec r;
    r.set(DTM::TM_TKNO, code);
    r.set(DTM::TM_TEKI, sj(text));
    EXPECT_EQ(f.write(r), "00");
  }
  EXPECT_EQ(f.close(), files::status::kOk);
}

// An empty per-account description file.
void no_descriptions() {
  files::KeyedFile f(DTK::decl("DTK"));
  ASSERT_EQ(f.open(common::FileIds().path("DTK "), files::OpenMode::Output), "00");
  EXPECT_EQ(f.close(), files::status::kOk);
}

class HRB324Test : public ::testing::Test {
 protected:
  void SetUp() override {
    print::layouts().set_dirs({std::filesystem::path(HRB_SOURCE_DIR) / "layouts"});
    fixture::make_company({.from_models = false});
  }
  void open() {
    ASSERT_GE(h.open("HRB324.DLL", "HRB324"), 0);
    h.wait(0);
  }
  std::vector<std::string> boxes() const {
    std::vector<std::string> out;
    for (const form::TraceEntry* b : h.boxes()) out.push_back(to_utf8(b->text));
    return out;
  }
  std::string golden() const { return print::golden_text(h.print_jobs(), print::layouts()); }

  testing::Harness h;
};

TEST_F(HRB324Test, PrintsTheGeneralAndThePerAccountDescriptions) {
  write_general({{1, "現金売上"}, {2, ""}, {3, "普通預金へ預入"}, {5, "電気代"}, {400, "雑費"}});
  fixture::write_accounts({account_record(101, 0, 111, "普通預金"), account_record(101, 1, 111, "Ａ銀行"),
                           account_record(105, 0, 100, "現金"), account_record(701, 0, 701, "旅費交通費")});
  fixture::write_descriptions(101, 0, {"預入", "引出"});
  fixture::write_descriptions(101, 1, {"振込手数料"});
  fixture::write_descriptions(105, 0, {"", "小口現金補充", "両替", "釣銭準備"});
  fixture::write_descriptions(701, 0, {});                                    // no text: left out
  fixture::write_descriptions(802, 0, {"科目のない摘要"});                      // no account record
  open();
  EXPECT_EQ(h.shows("GKAMOKU"), "1");

  h.answer(IdYes);
  h.answer(IdOK);
  h.click("PUSH1");
  h.answer(IdYes);
  h.answer(IdOK);
  h.click("PUSH2");
  EXPECT_EQ(h.shows("GKAMOKU"), "2");
  EXPECT_TRUE(h.is_open("HRB324"));
  ASSERT_EQ(h.boxes().size(), 4u);
  EXPECT_EQ(to_utf8(h.boxes()[0]->title), "一般摘要一覧表を印刷しますか？");
  EXPECT_EQ(to_utf8(h.boxes()[2]->title), "科目別摘要一覧表を印刷しますか？");
  ASSERT_EQ(h.print_jobs().size(), 2u);
  EXPECT_EQ(h.print_jobs()[0].assignment, "PRTFILE");
  EXPECT_EQ(h.print_jobs()[1].assignment, "HRB324T");
  auto r = print::check_golden(golden(), HRB_TEST_DATA_DIR "/hrb324_lists.golden");
  EXPECT_TRUE(r.ok) << r.message;
}

TEST_F(HRB324Test, EnterChoosesTheListAndNoEndsTheRun) {
  write_general({{1, "現金売上"}});
  open();
  h.type("GKAMOKU", "3");
  h.key("Enter");
  EXPECT_TRUE(h.boxes().empty());
  EXPECT_TRUE(h.control("GKAMOKU").has_focus());
  h.type("GKAMOKU", "1");
  h.answer(IdNo);
  h.key("Enter");
  EXPECT_TRUE(h.print_jobs().empty());
  h.answer(IdYes);
  h.answer(IdOK);
  h.key("Enter");
  EXPECT_EQ(h.print_jobs().size(), 1u);
}

TEST_F(HRB324Test, NothingToPrintSaysSoAndClosesTheScreen) {
  write_general({{1, ""}, {2, ""}});
  open();
  h.answer(IdYes);
  h.answer(IdOK);
  h.answer(IdOK);
  h.click("PUSH1");
  EXPECT_THAT(boxes(), ElementsAre("Ａ４普通紙をプリンターにセットして下さい。", "印刷するデータがありません！",
                                   "印刷を完了しました。"));
  EXPECT_TRUE(h.print_jobs().empty());
  EXPECT_FALSE(h.is_open("HRB324"));

  // The per-account list is empty only when its file holds no record at all.
  no_descriptions();
  fixture::write_accounts({account_record(101, 0, 111, "普通預金")});
  h.clear_trace();
  open();
  h.answer(IdYes);
  h.answer(IdOK);
  h.answer(IdOK);
  h.click("PUSH2");
  EXPECT_THAT(boxes(), ElementsAre("Ａ４普通紙をプリンターにセットして下さい。", "印刷するデータがありません！",
                                   "印刷を完了しました。"));
  EXPECT_FALSE(h.is_open("HRB324"));
}

TEST_F(HRB324Test, RecordsWithoutTextsPrintNothingAndTheScreenStaysOpen) {
  fixture::write_accounts({account_record(101, 0, 111, "普通預金")});
  fixture::write_descriptions(101, 0, {});
  open();
  h.answer(IdYes);
  h.answer(IdOK);
  h.click("PUSH2");
  EXPECT_THAT(boxes(), ElementsAre("Ａ４普通紙をプリンターにセットして下さい。", "印刷を完了しました。"));
  EXPECT_TRUE(h.print_jobs().empty());
  EXPECT_TRUE(h.is_open("HRB324"));
}

// A file a run cannot open is told by its name and code, and the screen closes without printing.
TEST_F(HRB324Test, FilesThatCannotBeOpenedAreToldAndCloseTheScreen) {
  // No general descriptions file.
  open();
  h.answer(IdYes);
  h.answer(IdOK);
  h.click("PUSH1");
  EXPECT_THAT(h.last_box_text(), ::testing::HasSubstr("摘要マスタを開けません。 ｺｰﾄﾞ=35"));
  EXPECT_FALSE(h.is_open("HRB324"));
  // Descriptions but no account master.
  fixture::write_descriptions(101, 0, {"預入"});
  std::filesystem::remove(h.path("DATA/D0001KM.DAT"));
  open();
  h.answer(IdYes);
  h.answer(IdOK);
  h.click("PUSH2");
  EXPECT_THAT(h.last_box_text(), ::testing::HasSubstr("科目マスタを開けません。 ｺｰﾄﾞ=35"));
  EXPECT_FALSE(h.is_open("HRB324"));
  EXPECT_TRUE(h.print_jobs().empty());
  EXPECT_EQ(h.boxes().size(), 4u);
}

// A read of the per-account descriptions or of their accounts that fails anywhere in the run:
// told by the file and the code, nothing printed and no "done".  (Before, a failed read ended
// the list as its end does, and an account whose read failed printed as one not in the master.)
TEST_F(HRB324Test, ARunWhoseReadFailsPrintsNothingAndSaysWhy) {
  using ::hrb::testing::FailCalls;
  fixture::write_accounts({account_record(101, 0, 111, "普通預金"), account_record(105, 0, 105, "定期預金")});
  fixture::write_descriptions(101, 0, {"預入", "引出"});
  fixture::write_descriptions(105, 0, {"満期"});
  std::vector<std::string> told;
  h.host().on_unexpected_box = [&](const form::MessageBoxRequest& r) {
    told.push_back(to_utf8(r.text));
    return r.default_answer() == IdNo ? IdYes : r.default_answer();
  };
  const auto lines = [&](const print::Job& j) {
    std::string all;
    for (const print::PrintRecord& r : j.records) all += r.bytes;
    return all;
  };
  for (const char* file : {"D0001TK.DAT", "D0001KM.DAT"}) {
    SCOPED_TRACE(file);
    open();
    FailCalls::count(::hrb::testing::kRead, file);
    h.click("PUSH2");
    FailCalls::off();
    const int positions = FailCalls::counted();
    ASSERT_FALSE(h.print_jobs().empty());
    const std::string whole = lines(h.print_jobs().back());
    for (int nth = 1; nth <= positions; ++nth) {
      SCOPED_TRACE(nth);
      told.clear();
      const std::size_t jobs = h.print_jobs().size();
      FailCalls::fail(::hrb::testing::kRead, file, nth, EIO);
      h.click("PUSH2");
      FailCalls::off();
      ASSERT_EQ(told.size(), 2u);
      if (told[1] == "印刷を完了しました。") {   // a read the file layer took again
        ASSERT_EQ(h.print_jobs().size(), jobs + 1);
        EXPECT_EQ(lines(h.print_jobs().back()), whole) << "a part printed as the whole list";
        continue;
      }
      EXPECT_EQ(h.print_jobs().size(), jobs);
      EXPECT_THAT(told[1], ::testing::ContainsRegex("ｺｰﾄﾞ=95"));
      EXPECT_THAT(told[1], ::testing::ContainsRegex(std::string(file) == "D0001TK.DAT" ? "科目別摘要マスタ" : "科目マスタ"));
      if (!h.is_open("HRB324")) open();
    }
    h.frame_close("HRB324");
  }
}

TEST(HRB324Layout, TheLayoutsPrintTheRecordsAsTheReportWritesThem) {
  print::Registry reg({std::filesystem::path(HRB_SOURCE_DIR) / "layouts"});
  const print::FormLayout* a = reg.find("HRB324A");
  const print::FormLayout* b = reg.find("HRB324B");
  ASSERT_NE(a, nullptr) << reg.error("HRB324A");
  ASSERT_NE(b, nullptr) << reg.error("HRB324B");
  EXPECT_EQ(print::check_record(*a, "ALLF", HRB324A::kSize, HRB324A::kFields, true), std::vector<std::string>{});
  for (const char* group : {"PH", "DE", "DE1"})
    EXPECT_EQ(print::check_record(*b, group, HRB324B::kSize, HRB324B::kFields), std::vector<std::string>{}) << group;
}

}  // namespace
}  // namespace hrb::accounts
