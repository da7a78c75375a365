// The hub's F5 and F6 on companies of the fixture: the ticked pages printed in order, one job a
// page, the boxes after the run; the refusals; the special-deduction limit of the company being
// printed and of no other; a destination that fails ends the run without the completion message.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "common/file_ids.h"
#include "common/records/dka.h"
#include "runtime/files/file.h"
#include "runtime/files/keyed_file.h"
#include "runtime/print/service.h"
#include "runtime/testing/harness.h"
#include "runtime/text/text.h"
#include "statements/HRB150/deduction_limit.h"
#include "testing/company/company.h"

namespace hrb::hrb150 {
namespace {

using form::box::IdNo;
using form::box::IdOK;
using form::box::IdYes;

class HubPrint : public ::testing::Test {
 protected:
  void SetUp() override {
    print::layouts().set_dirs({std::filesystem::path(HRB_SOURCE_DIR) / "layouts"});
    fixture::make_company({.number = 1});
    fixture::make_company({.number = 2, .name = "鈴木工務店"});
  }
  void TearDown() override { print::set_assignment_map(std::nullopt); }

  // Record "1" of the current company's statement data, of the given kind.
  void statement(int kind = DKA::kGeneral) {
    DKA::Rec ka = DKA::initialize();
    ka.set(DKA::KA_GYOSYU_KBN, std::int64_t{kind});
    ka.set(DKA::KA_AOIRO_GAK.at(1), std::int64_t{1'000'000});
    fixture::write_file(DKA::decl(), "DKA ", std::vector<DKA::Rec>{ka});
  }
  void open() {
    ASSERT_GE(h.open("HRB150.DLL", "HRB150"), 0);
    h.wait(0);
  }
  // The forms of the jobs printed since the last call.
  std::vector<std::string> printed() {
    std::vector<std::string> out;
    for (std::size_t j = seen_; j < h.print_jobs().size(); ++j)
      for (const print::PrintRecord& r : h.print_jobs()[j].records)
        out.push_back(h.print_jobs()[j].assignment + " " + r.form + "/" + r.group + " " + std::to_string(r.bytes.size()));
    seen_ = h.print_jobs().size();
    return out;
  }
  std::string page2_limit() {
    for (const print::Job& j : h.print_jobs())
      for (const print::PrintRecord& r : j.records)
        if (r.form == "HRB150B") return r.bytes.substr(936, 6);
    return "(no page 2)";
  }
  testing::Harness h;
  std::size_t seen_ = 0;
};

TEST_F(HubPrint, TheTickedPagesPrintInOrderAndTheirBoxesAreClearedAfter) {
  statement();
  open();
  h.click("CHECK30");   // all four blue pages
  for (const char* b : {"CHECK31", "CHECK32", "CHECK33", "CHECK34"}) EXPECT_TRUE(h.control(b).checked()) << b;
  h.click("CHECK32");   // then page 2 taken out
  h.answer(IdYes);
  h.answer(IdOK);
  h.key("F5");
  EXPECT_EQ(printed(), (std::vector<std::string>{"PRTA4L HRB150A/SCREEN 1158", "PRTA4L HRB150C/ALLF 1654",
                                                 "PRTA4L HRB150D/ALLF 2050"}));
  EXPECT_EQ(h.last_box_text(), "印刷を完了しました！");
  for (const char* b : {"CHECK30", "CHECK31", "CHECK32", "CHECK33", "CHECK34"}) EXPECT_FALSE(h.control(b).checked()) << b;
  EXPECT_FALSE(h.control("GMSG").visible());
  // F6 with page 2 alone; the blue boxes are not the income statement's.
  h.click("CHECK42");
  h.click("CHECK31");
  h.answer(IdYes);
  h.answer(IdOK);
  h.key("F6");
  EXPECT_EQ(printed(), (std::vector<std::string>{"PRTFILE HRB150F/ALLF 2540"}));
  EXPECT_TRUE(h.control("CHECK31").checked());
  EXPECT_FALSE(h.control("CHECK42").checked());
}

// A balance sheet whose totals differ (a line changed on a page since the aggregation) is told
// before the run prints it, and printed as it stands; a run without the balance-sheet page, or a
// balance sheet that balances, says nothing of it.
TEST_F(HubPrint, ABalanceSheetWhoseSidesDifferIsToldBeforeItIsPrinted) {
  struct Case { const char* name; const char* box; std::int64_t claims_end; bool told; };
  const Case cases[] = {
      {"page 4, sides apart", "CHECK34", 900'000, true},
      {"page 4, sides equal", "CHECK34", 1'000'000, false},
      {"page 1 alone, sides apart", "CHECK31", 900'000, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DKA::Rec ka = DKA::initialize();
    ka.set(DKA::KA_TS_KIMATU.at(1), std::int64_t{1'000'000});
    ka.set(DKA::KA_TS_KIMATU.at(23), std::int64_t{1'000'000});
    ka.set(DKA::KA_TF_KIMATU.at(23), c.claims_end);
    fixture::write_file(DKA::decl(), "DKA ", std::vector<DKA::Rec>{ka});
    open();
    h.click(c.box);
    h.clear_trace();
    h.answer(IdYes);
    if (c.told) h.answer(IdOK);
    h.answer(IdOK);
    h.key("F5");
    std::vector<std::string> said;
    for (const form::TraceEntry* b : h.boxes()) said.push_back(to_utf8(b->text));
    ASSERT_EQ(said.size(), c.told ? 3u : 2u) << ::testing::PrintToString(said);
    if (c.told) {
      EXPECT_EQ(said[1], "貸借対照表の資産の部と負債・資本の部の合計が一致しません！\r\n"
                         "　期末　資産の部 1,000,000円　負債・資本の部 900,000円　差額 100,000円");
    }
    EXPECT_EQ(said.back(), "印刷を完了しました！");
    EXPECT_EQ(printed().size(), 1u);
    h.key("F12");
  }
}

TEST_F(HubPrint, RefusedRunsPrintNothingAndLeaveTheBoxes) {
  open();
  h.click("CHECK41");   // an income page does not make a blue run
  h.answer(IdOK);
  h.key("F5");
  EXPECT_EQ(h.last_box_text(), "印刷の頁を指定して下さい。");
  h.click("CHECK31");
  h.answer(IdNo);
  h.key("F5");
  EXPECT_EQ(h.last_box_text(), "Ａ４普通紙をプリンターにセットしてください");
  h.answer(IdYes);   // no statement data yet: nothing, without a message
  h.key("F5");
  EXPECT_EQ(h.last_box_text(), "Ａ４普通紙をプリンターにセットしてください");
  statement(DKA::kFarm);
  h.answer(IdYes);
  h.answer(IdOK);
  h.key("F5");
  EXPECT_EQ(h.last_box_text(), "業種が違います！");
  EXPECT_TRUE(printed().empty());
  EXPECT_TRUE(h.control("CHECK31").checked());
  EXPECT_TRUE(h.control("CHECK41").checked());
}

TEST_F(HubPrint, PageTwoShowsTheLimitOfTheCompanyPrintedAndOfNoOther) {
  fixture::set_current(1);
  ASSERT_TRUE(write_deduction_limit(common::FileIds().path(kDeductionLimitId), 650'000));
  fixture::set_current(2);
  statement();
  auto print_page_2 = [&] {
    open();
    h.click("CHECK32");
    h.answer(IdYes);
    h.answer(IdOK);
    h.key("F5");
    h.key("F12");
  };
  print_page_2();
  EXPECT_EQ(page2_limit(), "555555");   // company 2 saved none: the limit the page proposes
  fixture::set_current(1);
  statement();
  print_page_2();
  EXPECT_EQ(printed().size(), 2u);
  EXPECT_EQ(h.print_jobs().back().records.at(0).bytes.substr(936, 6), "656565");
}

TEST_F(HubPrint, AFailingDestinationEndsTheRunWithoutSayingItIsDone) {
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
  EXPECT_FALSE(h.control("GMSG").visible());
  EXPECT_TRUE(h.control("HRB150").enabled());

  // A printer that fails when the run's pages reach it, at the end of the run's batch.
  struct FailingPrinter : print::Renderer {
    std::function<bool()> busy;   // what the hub shows while the pages go out
    int documents = 0;
    bool shown_busy = false;
    bool handles(print::DestKind k) const override { return k == print::DestKind::Printer; }
    std::string render(const print::Document&, const print::Destination&) override {
      ++documents;
      shown_busy = busy();
      return "用紙がありません";
    }
  } printer;
  printer.busy = [&] { return h.control("GMSG").visible() && !h.control("HRB150").enabled(); };
  print::set_renderer(&printer);
  print::set_assignment_map(print::AssignmentMap::parse("PRTA4L=printer\n", std::filesystem::current_path()));
  h.answer(IdYes);
  h.key("F5");
  print::set_renderer(nullptr);
  EXPECT_EQ(printer.documents, 1);   // the four pages as one document
  EXPECT_TRUE(printer.shown_busy);   // "印刷中です。" shown and the hub disabled meanwhile
  EXPECT_EQ(h.last_box_text(), "Ａ４普通紙をプリンターにセットしてください");
  EXPECT_TRUE(h.control("CHECK30").checked());
  EXPECT_TRUE(h.control("CHECK34").checked());
}

// The statement data or the special-deduction limit there but not readable: told by the file and
// the code, no page printed and the ticks kept.  (Before, a record that could not be read ended the
// run without a word, and a limit file that could not be read printed the proposal as the limit.)
TEST_F(HubPrint, AFileThatCannotBeReadIsToldAndNothingIsPrinted) {
  statement();
  ASSERT_TRUE(write_deduction_limit(common::FileIds().path(kDeductionLimitId), 650'000));
  open();
  struct Case {
    const char* what;
    const char* id;
    files::Op op;
    std::vector<int> answers;   // the print question (Yes) where it is asked before the read
  };
  const Case cases[] = {
      {"青色申告決算データ", "DKA ", files::Op::Read, {IdYes, IdOK}},
      {"特別控除限度額", "DEX ", files::Op::Open, {IdOK}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    h.click("CHECK30");
    for (int a : c.answers) h.answer(a);
    files::inject_fault(common::FileIds().path(c.id), c.op, 1, files::status::kIoError);
    h.key("F5");
    files::clear_faults();
    EXPECT_TRUE(printed().empty());
    EXPECT_THAT(h.last_box_text(), ::testing::AllOf(::testing::HasSubstr(c.what), ::testing::HasSubstr("ｺｰﾄﾞ=95")));
    EXPECT_TRUE(h.control("CHECK32").checked());
    h.click("CHECK30");   // the ticks off for the next case
  }
  h.answer(IdYes);
  h.answer(IdOK);
  h.click("CHECK32");
  h.key("F5");
  EXPECT_EQ(printed().size(), 1u);
  EXPECT_EQ(page2_limit(), "656565");
}

}  // namespace
}  // namespace hrb::hrb150
