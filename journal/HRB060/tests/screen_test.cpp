// The transfer-slip print screen on a company of the fixture: the printed slips of a month as a
// golden text, and the failures that close the screen (no print destination, no work file).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "testing/company/company.h"
#include "runtime/files/file.h"
#include "runtime/print/golden.h"
#include "runtime/print/service.h"
#include "runtime/testing/harness.h"

namespace hrb {
namespace {

using form::box::IdOK;
using form::box::IdYes;

class Hrb060 : public ::testing::Test {
 protected:
  testing::Harness h;

  void SetUp() override {
    fixture::make_company();
    print::layouts().set_dirs({std::filesystem::path(HRB_SOURCE_DIR) / "layouts"});
    print::clear_captured();
    // 1 March: nine lines of one slip; 2 March: a sundry pair, a nine-digit and a negative amount.
    std::vector<DMT::Rec> ps;
    auto line = [&](int slip, int line, std::int64_t kmcd, std::int64_t tkmc, std::int64_t amount, std::int64_t date) {
      ps.push_back(fixture::posting(0, slip, line, 0, kmcd, tkmc, amount, date));
      ps.push_back(fixture::posting(1, slip, line, 0, tkmc, kmcd, amount, date));
    };
    for (int i = 1; i <= 9; ++i) line(1, i, 701000, 100000, 100 * i, 20240301);
    line(2, 1, 745000, 999000, 3000, 20240302);
    line(2, 2, 999000, 301000, 3000, 20240302);
    line(3, 1, 102000, 501000, 123456789, 20240302);
    line(4, 1, 701000, 100000, -5000, 20240302);
    fixture::put_postings(ps);
  }
  void extract(bool fails = false, const char* from = "240301", const char* to = "240331") {
    h.open("HRB060.DLL", "HRB060");
    h.type("GSSWDT", from);
    h.key("Enter");
    h.type("GESWDT", to);
    h.key("Enter");
    h.key("Enter");
    if (fails) h.answer(IdOK);
    h.key("Enter");
  }
  void print(bool fails = false) {
    h.answer(IdYes);
    if (fails) h.answer(IdOK);
    h.key("F2");
  }
};

// The month typed whole, with its year's two digits, or as a month and a day of the fiscal year.
TEST_F(Hrb060, PrintsTheMonthOneSlipARecord) {
  for (const auto& [from, to] : {std::pair{"240301", "240331"}, {"24/3/1", "24/3/31"}, {"3/1", "3/31"}}) {
    SCOPED_TRACE(from);
    print::clear_captured();
    extract(false, from, to);
    print();
    auto r = print::check_golden(print::golden_text(print::captured(), print::layouts()),
                                 HRB_TEST_DATA_DIR "/hrb060_march.golden");
    EXPECT_TRUE(r.ok) << r.message;
    EXPECT_TRUE(h.is_open("HRB060"));
    h.key("F12");
  }
}

TEST_F(Hrb060, APrintWithoutDestinationShowsOneMessageAndCloses) {
  print::set_assignment_map(print::AssignmentMap::parse("PRTFILE=printer\n", h.dir()));
  extract();
  print(true);
  print::set_assignment_map(std::nullopt);
  EXPECT_EQ(h.last_box_text(), "プリンターの設定がされていません！");
  int boxes = 0;
  for (const auto* b : h.boxes()) boxes += to_utf8(b->text).find("プリンター") != std::string::npos;
  EXPECT_EQ(boxes, 1);
  EXPECT_FALSE(h.is_open("HRB060"));
}

// The print and the page keys run on the ranges the fields show: 1-3 January extracted with Enter,
// then an end typed without Enter, and F2 prints the slips of the days the fields show; a range
// typed so that its Enter refuses prints nothing; a page key over a new range shows its first page.
TEST_F(Hrb060, ThePrintAndThePageKeysTakeTheRangesTheFieldsShow) {
  std::vector<DMT::Rec> ps;
  for (int day = 1; day <= 10; ++day) {
    ps.push_back(fixture::posting(0, 10 + day, 1, 0, 701000, 100000, 1000 * day, 20240100 + day));
    ps.push_back(fixture::posting(1, 10 + day, 1, 0, 100000, 701000, 1000 * day, 20240100 + day));
  }
  fixture::put_postings(ps);
  const auto slips = [] {
    std::size_t n = 0;
    for (const print::Job& j : print::captured()) n += j.records.size();
    return n;
  };
  extract(false, "240101", "240103");
  h.type("GESWDT", "240110");
  print();
  EXPECT_EQ(slips(), 10u);
  // A start after the end, typed without Enter: refused as GESWDT's Enter refuses it, nothing printed.
  print::clear_captured();
  h.type("GSSWDT", "240111");
  h.answer(IdOK);
  h.key("F2");
  EXPECT_EQ(slips(), 0u);
  EXPECT_FALSE(h.boxes().empty());
  // The first page of the range shown, whatever page the last one showed.
  h.type("GSSWDT", "240105");
  h.key("F10");
  EXPECT_EQ(h.shows("GSWDD"), "5");
  h.key("F10");
  EXPECT_EQ(h.shows("GSWDD"), "6");
}

TEST_F(Hrb060, AWorkFileThatCannotBeMadeIsReported) {
  std::filesystem::create_directory(h.path("HRB060.DAT"));
  extract(true);
  EXPECT_EQ(h.last_box_text(), "ワークファイルの書出しに失敗しました！");
  EXPECT_FALSE(h.is_open("HRB060"));
}

// A read that fails while the slips are gathered: of the journal (its positioning, or a read part
// way through the month) or of an account's short name.  Told by the file's name and code, and
// the screen closes: nothing is shown or printed from slips cut short or naming no account.
TEST_F(Hrb060, AReadThatFailsWhileTheSlipsAreGatheredIsTold) {
  const struct {
    const char* id;
    files::Op op;
    int nth;
    const char* told;
  } cases[] = {
      {"DMT ", files::Op::Start, 1, "元帳データ"},
      {"DMT ", files::Op::ReadNext, 5, "元帳データ"},
      {"DKM ", files::Op::Read, 2, "科目マスタ"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.id) + " #" + std::to_string(c.nth));
    files::inject_fault(fixture::path_of(c.id), c.op, c.nth, files::status::kIoError);
    extract(true);
    files::clear_faults();
    EXPECT_THAT(h.last_box_text(), ::testing::AllOf(::testing::StartsWith(c.told), ::testing::HasSubstr("ｺｰﾄﾞ=95")));
    EXPECT_FALSE(h.is_open("HRB060"));
    if (h.is_open("HRB060")) h.frame_close("HRB060");
  }
}

}  // namespace
}  // namespace hrb
