// The schedule printed from the list's print selection: portrait and landscape, subtotals on and
// off, the grand total after the last line or alone on a further page, and the list's grand
// total equal to the printed one.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "assets/schedule/forms.h"
#include "common/records/dkt.h"
#include "testing/company/company.h"
#include "testing/company/tests/failing_calls.h"
#include "testing/company/tests/leaving.h"
#include "runtime/print/golden.h"
#include "runtime/print/paginate.h"
#include "runtime/print/service.h"
#include "runtime/testing/fail_calls.h"
#include "runtime/testing/harness.h"
#include "runtime/text/text.h"

namespace hrb::assets {
namespace {

using form::box::IdNo;
using form::box::IdYes;

// 201: twelve assets; 203: seven, one numbered 9999 (201 and 203: nineteen); 205: an era date in
// the year, a declining-balance asset under the new rules, one with no rate row after it.
std::vector<DKS::Rec> reg() {
  std::vector<DKS::Rec> all;
  for (int i = 1; i <= 12; ++i) all.push_back(fixture::asset(201, i, 1000 * i));
  for (int i : {1, 2, 3, 4, 5, 6, 9999}) all.push_back(fixture::asset(203, i, 100 + i));
  DKS::Rec era = fixture::asset(205, 1, 600000);
  era.set(DKS::KS_SYUTOKUBI, 60301);
  era.set(DKS::KS_NENGOKB, "R");
  DKS::Rec declining = fixture::asset(205, 2, 3000000);
  declining.set(DKS::KS_SYOKYAKUKB, 0);
  declining.set(DKS::KS_TAIYONEN, 6);
  DKS::set_syorit(declining, Decimal::from_scaled(333, 3));
  declining.set(DKS::KS_SYUTOKUBI, 20190401);
  declining.set(DKS::KS_ZTYOBOGK, 300000);
  declining.set(DKS::KS_KAITEIKAGAK, 111111);
  DKS::Rec no_row = declining;
  no_row.set(DKS::KS_CODENO, 3);
  no_row.set(DKS::KS_TAIYONEN, 123);
  all.insert(all.end(), {era, declining, no_row});
  return all;
}

class HRB430Test : public ::testing::Test {
 protected:
  void SetUp() override {
    print::layouts().set_dirs({std::filesystem::path(HRB_SOURCE_DIR) / "layouts"});
    fixture::make_company();
    fixture::write_file(DKS::decl(), "DKS", reg());
    ASSERT_GE(h.open("HRB430.DLL", "HRB430"), 0);
    h.wait(0);
  }
  // The print selection from F2 with its options; Yes to the paper question.
  void print(int orientation, int subtotals, int from, int to) {
    h.click("F2");
    ASSERT_TRUE(h.is_open("HRB430H1"));
    for (auto [name, v] : {std::pair{"GI-YOUSI", orientation}, std::pair{"GI-KAMOKU", subtotals},
                           std::pair{"GI-STCD", from}, std::pair{"GI-EDCD", to}}) {
      h.type(name, std::to_string(v));
      h.key("Enter");
    }
    h.answer(IdYes);
    h.click("GI-KAISI");
  }
  // Per page of the last job: its lines' names (the name column), "TOTAL" for the grand total.
  std::vector<std::vector<std::string>> pages(int lines, int stride, int name_off) const {
    std::vector<std::vector<std::string>> out;
    for (const print::PrintRecord& r : h.print_jobs().back().records) {
      std::vector<std::string> page;
      for (int n = 0; n < lines; ++n) {
        const std::string name = to_utf8(std::string(text::rtrim(r.bytes.substr(n * stride + name_off, 30))));
        if (!name.empty()) page.push_back(name.starts_with("＊　総") ? "TOTAL" : name);
      }
      out.push_back(page);
    }
    return out;
  }
  testing::Harness h;
};

TEST_F(HRB430Test, PortraitNineteenLinesPutTheGrandTotalAloneOnPageTwo) {
  print(1, 2, 201, 203);
  ASSERT_EQ(h.print_jobs().size(), 1u);
  const auto p = pages(HRB430A::kLines, HRB430A::kLine, 97);
  ASSERT_EQ(p.size(), 2u);
  EXPECT_EQ(p[0].size(), 19u);
  EXPECT_EQ(p[1], std::vector<std::string>{"TOTAL"});
  EXPECT_FALSE(h.is_open("HRB430H1"));
  auto r = print::check_golden(print::golden_text(h.print_jobs(), print::layouts()), HRB_TEST_DATA_DIR "/portrait_19.golden");
  EXPECT_TRUE(r.ok) << r.message;
}

TEST_F(HRB430Test, LandscapeTwelveLinesAndSubtotalsInTheirPlaces) {
  print(2, 2, 201, 201);
  auto p = pages(HRB430B::kLines, HRB430B::kLine, 130);
  ASSERT_EQ(p.size(), 2u);
  EXPECT_EQ(p[0].size(), 12u);
  EXPECT_EQ(p[1], std::vector<std::string>{"TOTAL"});
  // With subtotals, all accounts: 21 assets and 3 subtotals, the total on line 1 of page 3;
  // the era-dated asset bought in the year prints no opening book value, the asset without a
  // rate row no rate columns (not those of the asset before it).
  print(2, 1, 0, 999);
  p = pages(HRB430B::kLines, HRB430B::kLine, 130);
  ASSERT_EQ(p.size(), 3u);
  EXPECT_TRUE(p[1][0].starts_with("＊　") && p[1][0].ends_with("計　＊")) << p[1][0];  // 201's subtotal
  EXPECT_EQ(p[2], (std::vector<std::string>{p[1][0], "TOTAL"}));
  auto r = print::check_golden(print::golden_text(h.print_jobs(), print::layouts()), HRB_TEST_DATA_DIR "/landscape.golden");
  EXPECT_TRUE(r.ok) << r.message;
}

TEST_F(HRB430Test, TheListsGrandTotalIsThePrintedOne) {
  h.key("Shift+F12");
  ASSERT_EQ(h.shows("GKOUZOU(4)"), "＊＊総合計＊＊");
  const std::string listed[] = {h.shows("GSYUTOKU(4)"), h.shows("GZTYOBO(4)"), h.shows("GTOUKI(4)"), h.shows("GKIMATU(4)")};
  print(1, 1, 0, 999);
  const std::string& last = h.print_jobs().back().records.back().bytes;
  int line = 0;
  while (line < HRB430A::kLines && !last.substr(line * HRB430A::kLine + 97, 30).starts_with(sj("＊　総"))) ++line;
  ASSERT_LT(line, HRB430A::kLines);
  int i = 0;
  for (const files::Zoned& f : {HRB430A::SYUTOKU, HRB430A::ZTYOBO, HRB430A::TOUKI, HRB430A::TTYOBO}) {
    std::string shown = f.at(line + 1).get(last.data()).str();
    for (std::size_t at = shown.size() > 3 ? shown.size() - 3 : 0; at > 0; at = at > 3 ? at - 3 : 0) shown.insert(at, ",");
    EXPECT_EQ(shown, listed[i++]);
  }
}

TEST_F(HRB430Test, EmptyRangesKeepTheScreenAndNoLeavesWithoutPrinting) {
  h.click("F2");
  h.type("GI-STCD", "500");
  h.key("Enter");
  h.type("GI-EDCD", "100");
  h.key("Enter");
  h.answer(form::box::IdOK);
  h.click("GI-KAISI");
  EXPECT_EQ(to_utf8(h.boxes().back()->text), "印刷データが有りません1");
  EXPECT_TRUE(h.is_open("HRB430H1"));
  EXPECT_TRUE(h.control("GI-STCD").has_focus());
  h.type("GI-YOUSI", "3");
  h.answer(form::box::IdOK);
  h.key("Enter");
  EXPECT_EQ(to_utf8(h.boxes().back()->text), "印刷方向の選択が間違っています");
  EXPECT_TRUE(h.control("GI-YOUSI").has_focus());
  h.type("GI-YOUSI", "1");
  h.key("Enter");
  h.type("GI-STCD", "0");
  h.key("Enter");
  h.type("GI-EDCD", "999");
  h.key("Enter");
  h.answer(IdNo);
  h.click("GI-KAISI");
  EXPECT_FALSE(h.is_open("HRB430H1"));
  ASSERT_EQ(h.print_jobs().size(), 2u);
  EXPECT_TRUE(h.print_jobs().back().records.empty());
}

// The schedule printed with one read of the work file or of the fixed-asset table (the names of
// the subtotals) failing at each position (an I/O error): it prints what it prints with nothing
// failing, or it prints nothing and tells the read by its file and code, never a schedule with a
// line, a subtotal or a name missing.  (Before, a failed read of the work file ended the lines
// there, the total printed short, and a failed name was printed blank.)
TEST_F(HRB430Test, AReadThatFailsAsTheSchedulePrintsPrintsNothingHalfMade) {
  using ::hrb::testing::FailCalls;
  std::vector<DKT::Rec> kinds;
  for (const char* name : {"建物", "機械装置", "車両運搬具"}) {
    DKT::Rec t;
    t.initialize();
    t.set(DKT::KT_KMCD, 201 + 2 * static_cast<int>(kinds.size()));
    t.set(DKT::KT_SYURUI, sj(name));
    kinds.push_back(t);
  }
  fixture::write_file(DKT::decl(), "DKT ", kinds);
  fixture::ToldBoxes told(h);
  const auto run = [&] {
    told.texts.clear();
    h.click("F2");
    if (!h.is_open("HRB430H1")) return;
    for (auto [name, v] : {std::pair{"GI-YOUSI", 2}, std::pair{"GI-KAMOKU", 1}, std::pair{"GI-STCD", 0}, std::pair{"GI-EDCD", 999}}) {
      h.type(name, std::to_string(v));
      h.key("Enter");
    }
    h.click("GI-KAISI");   // the paper question answered Yes, its default
  };
  const auto records = [&](std::size_t from) {
    std::vector<std::string> out;
    for (std::size_t j = from; j < h.print_jobs().size(); ++j)
      for (const print::PrintRecord& r : h.print_jobs()[j].records) out.push_back(r.bytes);
    return out;
  };
  const std::vector<std::string> question = {"Ａ４普通紙をプリンターにセットして下さい。"};
  std::size_t jobs = h.print_jobs().size();
  run();
  const std::vector<std::string> clean = records(jobs);
  ASSERT_EQ(clean.size(), 3u);
  ASSERT_EQ(told.texts, question);
  ASSERT_NE(clean[1].find(sj("機械装置")), std::string::npos) << "the subtotals named from the table";
  const struct {
    const char* file;
    const char* label;
  } files[] = {{"HRB430.TMP", "ワークファイル"}, {"D0001KT.DAT", "固定資産テーブル"}};
  for (const auto& f : files) {
    int told_runs = 0;
    fixture::each_failing_call(
        [&](int nth) {
          if (nth == 0) FailCalls::count(::hrb::testing::kRead, f.file);
          else FailCalls::fail(::hrb::testing::kRead, f.file, nth, EIO);
          jobs = h.print_jobs().size();
          run();
        },
        [&](int nth) {
          if (told.texts == question) {
            EXPECT_EQ(records(jobs), clean) << "nothing told, and not printed as with nothing failing";
          } else if (nth > 0) {
            ++told_runs;
            EXPECT_EQ(records(jobs), std::vector<std::string>{}) << "told, and something printed";
            EXPECT_THAT(told.texts.back(), ::testing::AllOf(::testing::HasSubstr(f.label), ::testing::HasSubstr("ｺｰﾄﾞ=95")));
          }
          fixture::close_if_open(h, "HRB430H1");
        },
        f.file);
    EXPECT_GT(told_runs, 0) << f.file << ": no failing read reached the print";
  }
}

// The print takes the processing date the field shows, however its typing ended: Enter, Tab, a
// click on another field, or none before 印刷開始.  (Before, the date of the last Enter, today's
// when the date was typed and left without one.)
TEST_F(HRB430Test, ThePrintTakesTheProcessingDateTheFieldShows) {
  for (const fixture::Leaving& w : fixture::ways_of_leaving("GI-STCD", fixture::AndStaying)) {
    SCOPED_TRACE(w.how);
    h.click("F2");
    ASSERT_TRUE(h.is_open("HRB430H1"));
    h.type("GI-YMD", "2023/5/10");
    w.leave(h);
    h.answer(IdYes);
    h.click("GI-KAISI");
    EXPECT_FALSE(h.is_open("HRB430H1"));
    ASSERT_FALSE(h.print_jobs().back().records.empty());
    EXPECT_EQ(HRB430A::YMD.get(h.print_jobs().back().records.front().bytes.data()).str(), "20230510");
  }
}

}  // namespace
}  // namespace hrb::assets
