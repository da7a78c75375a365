// The real-estate hub's F5 and F6: the ticked pages printed in order, one job a page, the ticks
// cleared; a general or farm statement file under the same name told, nothing printed.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/file_ids.h"
#include "common/records/dka.h"
#include "common/records/dka160.h"
#include "runtime/files/keyed_file.h"
#include "runtime/print/service.h"
#include "runtime/testing/harness.h"
#include "statements/common/testing.h"
#include "testing/company/company.h"

namespace hrb::hrb160 {
namespace {

using form::box::IdOK;
using form::box::IdYes;

class RealEstatePrintRun : public ::testing::Test {
 protected:
  void SetUp() override {
    print::layouts().set_dirs({std::filesystem::path(HRB_SOURCE_DIR) / "layouts"});
    fixture::make_company({.business_type = 3});
  }
  void open() { ASSERT_GE(h.open("HRB160.DLL", "HRB160"), 0); }
  std::vector<std::string> printed() {
    std::vector<std::string> out;
    for (std::size_t j = seen_; j < h.print_jobs().size(); ++j)
      for (const print::PrintRecord& r : h.print_jobs()[j].records)
        out.push_back(r.form + "/" + r.group + " " + std::to_string(r.bytes.size()));
    seen_ = h.print_jobs().size();
    return out;
  }
  void print(const char* key) {
    h.answer(IdYes);
    h.answer(IdOK);
    h.key(key);
  }
  testing::Harness h;
  std::size_t seen_ = 0;
};

TEST_F(RealEstatePrintRun, TheTickedPagesInOrderThenTheTicksCleared) {
  DKA160::Rec ka = DKA160::initialize();
  ka.set(DKA160::KA_AOIRO_GAK.at(1), std::int64_t{1'000'000});
  statements::testing::write_record<DKA160>(common::FileIds().path("DKA "), ka);
  open();
  h.click("CHECK34");
  h.click("CHECK32");
  print("F5");
  EXPECT_EQ(printed(), (std::vector<std::string>{"HRB160B/ALLF 2457", "HRB160D/ALLF 2004"}));
  EXPECT_EQ(h.last_box_text(), "印刷を完了しました！");
  EXPECT_FALSE(h.control("CHECK34").checked());
  h.click("CHECK30");
  print("F5");
  EXPECT_EQ(printed(), (std::vector<std::string>{"HRB160A/SCREEN 653", "HRB160B/ALLF 2457", "HRB160C/ALLF 1681",
                                                 "HRB160D/ALLF 2004"}));
  h.click("CHECK40");
  print("F6");
  EXPECT_EQ(printed(), (std::vector<std::string>{"HRB160E/ALLF 2707", "HRB160F/ALLF 1920"}));
}

// The statement data is read whatever the question was answered: after No a missing record is
// told all the same (each statement in its own words); a record that is there prints nothing and
// the ticks stay.
TEST_F(RealEstatePrintRun, NoStillReadsTheDataAndPrintsNothing) {
  statements::testing::write_record<DKA160>(common::FileIds().path("DKA "), DKA160::initialize());
  open();
  files::KeyedFile ka(DKA160::decl());
  ASSERT_TRUE(ka.open(common::FileIds().path("DKA "), files::OpenMode::IO).ok());
  DKA160::Rec key;
  key.set(DKA160::KA_KEY, std::int64_t{1});
  ASSERT_TRUE(ka.remove(key).ok());
  ASSERT_TRUE(ka.close().ok());
  struct Case { const char* all; const char* key; const char* told; };
  for (const Case& c : {Case{"CHECK30", "F5", "青色申告決算データ入力して下さい！"},
                        Case{"CHECK40", "F6", "収支内訳決算データ入力して下さい！"}}) {
    h.click(c.all);
    h.answer(form::box::IdNo);
    h.answer(IdOK);
    h.key(c.key);
    EXPECT_EQ(h.last_box_text(), c.told) << c.key;
  }
  statements::testing::write_record<DKA160>(common::FileIds().path("DKA "), DKA160::initialize());
  h.answer(form::box::IdNo);
  h.key("F5");
  EXPECT_EQ(h.last_box_text(), "Ａ４普通紙をプリンターにセットしてください");
  EXPECT_TRUE(printed().empty());
  EXPECT_TRUE(h.control("CHECK31").checked());
}

TEST_F(RealEstatePrintRun, AGeneralStatementFileIsToldAndNothingPrinted) {
  DKA::Rec general = DKA::initialize();
  statements::testing::write_record<DKA>(common::FileIds().path("DKA "), general);
  h.answer(IdOK);   // told at the opening
  open();
  h.click("CHECK40");
  h.answer(IdYes);
  h.answer(IdOK);
  h.key("F6");
  EXPECT_EQ(h.last_box_text(), "業種が違います！");
  EXPECT_TRUE(printed().empty());
  EXPECT_TRUE(h.control("CHECK41").checked());
}

}  // namespace
}  // namespace hrb::hrb160
