// The farm hub's F5 and F6 on farm companies of the fixture: the ticked pages printed in order,
// one job a page; the special-deduction limit of the company printed and of no other (none
// saved: the limit its page proposes); a destination that fails ends the run without the completion message.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/file_ids.h"
#include "common/records/dka170.h"
#include "runtime/print/service.h"
#include "runtime/testing/harness.h"
#include "statements/common/deduction_limit.h"
#include "statements/common/testing.h"
#include "testing/company/company.h"

namespace hrb::hrb170 {
namespace {

using form::box::IdOK;
using form::box::IdYes;

class FarmHubPrint : public ::testing::Test {
 protected:
  void SetUp() override {
    print::layouts().set_dirs({std::filesystem::path(HRB_SOURCE_DIR) / "layouts"});
    fixture::make_company({.business_type = 4, .number = 1});
    fixture::make_company({.business_type = 4, .number = 2, .name = "みどり農園"});
  }
  void TearDown() override { print::set_assignment_map(std::nullopt); }

  void statement() {
    DKA170::Rec ka = DKA170::initialize();
    ka.set(DKA170::KA_AOIRO_GAK.at(1), std::int64_t{1'000'000});
    statements::testing::write_record<DKA170>(common::FileIds().path("DKA "), ka);
  }
  void open() { ASSERT_GE(h.open("HRB170.DLL", "HRB170"), 0); }
  std::vector<std::string> printed() {
    std::vector<std::string> out;
    for (std::size_t j = seen_; j < h.print_jobs().size(); ++j)
      for (const print::PrintRecord& r : h.print_jobs()[j].records)
        out.push_back(r.form + "/" + r.group + " " + std::to_string(r.bytes.size()));
    seen_ = h.print_jobs().size();
    return out;
  }
  std::string page4_limit() {
    for (std::size_t j = h.print_jobs().size(); j-- > 0;)
      for (const print::PrintRecord& r : h.print_jobs()[j].records)
        if (r.form == "HRB170D") return r.bytes.substr(2070, 4);
    return "(no page 4)";
  }
  void print_all(const char* all_box, const char* key) {
    h.click(all_box);
    h.answer(IdYes);
    h.answer(IdOK);
    h.key(key);
  }
  testing::Harness h;
  std::size_t seen_ = 0;
};

TEST_F(FarmHubPrint, EveryPageInOrderAndTheLimitOfTheCompanyPrinted) {
  fixture::set_current(1);
  ASSERT_TRUE(statements::write_deduction_limit(common::FileIds().path(statements::kDeductionLimitId), 650'000));
  fixture::set_current(2);
  statement();
  open();
  print_all("CHECK30", "F5");
  EXPECT_EQ(printed(), (std::vector<std::string>{"HRB170A/SCREEN 1058", "HRB170B/SCREEN 1803", "HRB170C/ALLF 1520",
                                                 "HRB170D/SCREEN 2082"}));
  EXPECT_EQ(h.last_box_text(), "印刷を完了しました！");
  EXPECT_EQ(page4_limit(), "5555");   // company 2 saved none: the proposal, never company 1's
  print_all("CHECK40", "F6");
  EXPECT_EQ(printed(), (std::vector<std::string>{"HRB170E/SCREEN 1655", "HRB170F/ALLF 2001"}));
  h.key("F12");

  fixture::set_current(1);
  statement();
  open();
  h.click("CHECK34");
  h.answer(IdYes);
  h.answer(IdOK);
  h.key("F5");
  EXPECT_EQ(printed(), (std::vector<std::string>{"HRB170D/SCREEN 2082"}));
  EXPECT_EQ(page4_limit(), "6565");
}

// Statement data that has lost record "1" since the hub opened: each print asks for its own
// statement's data and prints nothing, the ticks left for the next try.
TEST_F(FarmHubPrint, WithoutRecordOneEachPrintAsksForItsOwnStatement) {
  statement();
  open();
  DKA170::Rec other = DKA170::initialize();
  other.set(DKA170::KA_KEY, std::int64_t{2});
  statements::testing::write_record<DKA170>(common::FileIds().path("DKA "), other);
  const struct {
    const char* all, *key, *told;
  } prints[] = {{"CHECK30", "F5", "青色申告決算データ入力して下さい！"}, {"CHECK40", "F6", "収支内訳決算データ入力して下さい！"}};
  for (const auto& p : prints) {
    SCOPED_TRACE(p.key);
    print_all(p.all, p.key);
    EXPECT_EQ(h.last_box_text(), p.told);
    EXPECT_TRUE(printed().empty());
    EXPECT_TRUE(h.control(p.all).checked());
  }
}

TEST_F(FarmHubPrint, AFailingDestinationEndsTheRunWithoutSayingItIsDone) {
  statement();
  open();
  // A PDF without a renderer cannot be printed: the open fails.
  print::set_assignment_map(print::AssignmentMap::parse("PRTA4L=pdf\n", std::filesystem::current_path()));
  h.click("CHECK30");
  h.answer(IdYes);
  h.key("F5");
  EXPECT_EQ(h.last_box_text(), "Ａ４普通紙をプリンターにセットしてください");
  EXPECT_TRUE(printed().empty());
  EXPECT_TRUE(h.control("CHECK31").checked());   // the ticks stay for the next try
}

}  // namespace
}  // namespace hrb::hrb170
