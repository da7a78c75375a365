// The management file editor, driven as a maintainer would: the file made when missing, the
// record written with its signed era offsets, the flags' checks, the bytes it does not show kept.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "common/file_ids.h"
#include "common/records/scms.h"
#include "runtime/files/file.h"
#include "runtime/testing/harness.h"
#include "runtime/testing/keyed_records.h"
#include "runtime/text/text.h"
#include "testing/company/company.h"

namespace hrb {
namespace {

using form::box::IdNo;
using form::box::IdOK;
using form::box::IdYes;

std::string path() { return common::FileIds().path("SCMS"); }
constexpr std::string_view kHostFile = "DATA/S0000CMS.DAT";   // the same file, as the host names it
std::vector<SCMS::Rec> records() { return testing::read_all<SCMS::Rec>(SCMS::decl(), path()); }

struct Hrb910 : ::testing::Test {
  testing::Harness h;
  void SetUp() override { fixture::make_company(); }
  void open() { ASSERT_GE(h.open("HRB910.DLL", "HRB910"), 0); }
  void type_cell(int row, int col, std::string_view text) {
    ASSERT_TRUE(h.click("TABLE1", row, col));
    h.type(text);
  }
  void save() {
    h.answer(IdYes);
    h.key("F2");
  }
};

TEST_F(Hrb910, WithoutTheFileItIsMadeAndTheRecordWrittenWithSignedOffsetsAndZeroBytesBehind) {
  ASSERT_TRUE(std::filesystem::remove(h.path(kHostFile)));
  open();
  EXPECT_TRUE(h.boxes().empty());
  EXPECT_TRUE(h.exists(kHostFile));
  EXPECT_EQ(h.shows("GKKKBN"), "1");
  EXPECT_EQ(h.shows("GMKKBN"), "1");
  h.type("GNAME", "全国ケヤキ会　本部事務局からのお知らせと連絡事項です");   // over 40 bytes
  h.type("GPSWD", "abc12345");
  EXPECT_EQ(h.shows("GPSWD"), "abc12345");   // what is being typed
  h.key("Enter");
  type_cell(1, 1, "R");
  type_cell(1, 2, "令和");
  type_cell(1, 3, "2018");
  type_cell(2, 1, "X");
  type_cell(2, 3, "-5");
  type_cell(3, 3, "-0");
  type_cell(4, 3, "12345");
  save();
  EXPECT_FALSE(h.is_open("HRB910"));
  const auto rs = records();
  ASSERT_EQ(rs.size(), 1u);
  const std::string_view b = rs[0].view();
  EXPECT_EQ(b.substr(1, 40), sj("全国ケヤキ会　本部事務局からのお知らせと"));
  EXPECT_EQ(b.substr(41, 2), "11");
  EXPECT_EQ(b.substr(43, 8), "abc12345");
  EXPECT_EQ(b.substr(51, 9), "R" + sj("令和") + "201H");
  EXPECT_EQ(b.substr(60, 9), "X    000U");      // -5: the sign in the zone of the last digit
  EXPECT_EQ(b.substr(69 + 5, 4), "000@");       // -0 is stored as positive zero
  EXPECT_EQ(b.substr(78 + 5, 4), "123D");       // four digits: the fifth refused as it is typed
  EXPECT_EQ(b.substr(96), std::string(160, '\0'));
}

// F2 right after an era's name or its offset is typed, with no Enter: what the cell shows is
// registered.
TEST_F(Hrb910, F2RegistersTheEraCellBeingTyped) {
  const struct {
    int col;
    const char* typed;
    std::function<void(const SCMS::Rec&)> check;
  } cases[] = {
      {2, "新元", [](const SCMS::Rec& r) { EXPECT_EQ(r.get(SCMS::CMS_NENGOUNM.at(1)), sj("新元")); }},
      {3, "2030", [](const SCMS::Rec& r) { EXPECT_EQ(r.get(SCMS::CMS_NENDIF.at(1)), Decimal(2030)); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    open();
    h.type("GMKKBN", "1");                        // the installation's 0 is refused
    type_cell(1, c.col, c.typed);
    save();
    EXPECT_FALSE(h.is_open("HRB910"));
    ASSERT_EQ(records().size(), 1u);
    c.check(records()[0]);
  }
}

TEST_F(Hrb910, TheFlagsAcceptOneAndTwoAndOnlyTheFirstWrongOneIsTold) {
  open();
  h.type("GKKKBN", "0");
  h.answer(IdOK);
  h.key("Enter");
  EXPECT_EQ(h.last_box_text(), "一般会計区分が違います！");
  EXPECT_TRUE(h.control("GKKKBN").has_focus());
  h.type("GKKKBN", "2");
  h.key("Enter");
  EXPECT_TRUE(h.control("GMKKBN").has_focus());
  h.type("GMKKBN", "3");
  h.answer(IdOK);
  h.key("Enter");
  EXPECT_EQ(h.last_box_text(), "ケヤキ会区分が違います！");

  const auto before = records();
  const std::size_t boxes = h.boxes().size();
  h.type("GKKKBN", "9");
  h.answer(IdOK);
  h.key("F2");                               // both wrong: one notice, no question
  EXPECT_EQ(h.boxes().size(), boxes + 1);
  EXPECT_EQ(h.last_box_text(), "一般会計区分が違います！");
  EXPECT_TRUE(h.control("GKKKBN").has_focus());
  h.focus("GNAME");
  h.type("GKKKBN", "1");
  h.answer(IdNo);
  h.type("GMKKBN", "2");
  h.key("F2");
  EXPECT_TRUE(h.is_open("HRB910"));          // No: nothing saved, the screen stays
  EXPECT_TRUE(h.control("GNAME").has_focus());
  h.key("F12");
  EXPECT_FALSE(h.is_open("HRB910"));
  ASSERT_EQ(records().size(), before.size());
  if (!before.empty()) {
    EXPECT_EQ(records()[0].view(), before[0].view());
  }
}

TEST_F(Hrb910, ARewriteKeepsTheBytesTheScreenDoesNotShowAndThePasswordStaysMasked) {
  {
    files::KeyedFile f(SCMS::decl());
    ASSERT_TRUE(f.open(path(), files::OpenMode::IO).ok());
    SCMS::Rec r;
    r.set(SCMS::CMS_KEY, 1);
    ASSERT_TRUE(f.read(r).ok());
    r.set(SCMS::CMS_PSWD, "secret");
    r.data()[200] = 'Z';
    r.data()[100] = 'Q';                       // the sixth era row, which the screen does not keep
    ASSERT_TRUE(f.rewrite(r).ok());
    ASSERT_TRUE(f.close().ok());
  }
  const std::string before(records()[0].view());
  open();
  EXPECT_EQ(h.shows("GPSWD"), "******");
  EXPECT_EQ(h.cell("TABLE1", 1, 2), "令和");   // the installation's era table
  h.type("GNAME", "新しい名前");
  h.type("GKKKBN", "1");
  h.type("GMKKBN", "2");
  save();
  const std::string after(records()[0].view());
  EXPECT_EQ(after.substr(1, 40), text::fit(sj("新しい名前"), 40));
  EXPECT_EQ(after.substr(41, 2), "12");
  EXPECT_EQ(after.substr(43), before.substr(43));   // password, eras and the rest as stored
}

// F2 over a record it cannot read: told with the file and its code, nothing written, and the
// screen stays with what was typed, to register again.
TEST_F(Hrb910, F2OverARecordItCannotReadIsToldAndTheScreenStays) {
  open();
  const auto before = records();
  h.type("GNAME", "新しい名前");
  h.type("GKKKBN", "1");
  h.type("GMKKBN", "1");
  files::inject_fault(path(), files::Op::Read, 1, files::status::kIoError);
  h.answer(IdYes);
  h.answer(IdOK);
  h.key("F2");
  files::clear_faults();
  EXPECT_EQ(h.last_box_text().rfind("管理マスタ（サーバー）が読めませんでした！", 0), 0u) << h.last_box_text();
  EXPECT_TRUE(h.is_open("HRB910"));
  EXPECT_EQ(h.shows("GNAME"), "新しい名前");
  ASSERT_EQ(records().size(), before.size());
  EXPECT_EQ(records()[0].view(), before[0].view());
}

TEST_F(Hrb910, AFileThatCannotBeOpenedIsToldAndTheScreenClosesWithNothingWritten) {
  {
    std::ofstream(h.path(kHostFile), std::ios::trunc) << "not a keyed file\n";
  }
  h.answer(IdOK);
  open();
  EXPECT_EQ(h.last_box_text(), "管理マスタ（サーバー）が開けませんでした！（管理ファイル） ｺｰﾄﾞ=39");
  EXPECT_FALSE(h.is_open("HRB910"));
  std::ifstream in(h.path(kHostFile));
  std::string line;
  std::getline(in, line);
  EXPECT_EQ(line, "not a keyed file");
}

}  // namespace
}  // namespace hrb
