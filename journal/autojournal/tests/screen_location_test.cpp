// The location dialog HRB280A: the list from the link settings and the own list, choosing, the
// check of the text on 実行, remembering and deleting locations, the answer.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>

#include "common/file_ids.h"
#include "common/records/dpa.h"
#include "common/records/entrywork_common_area.h"
#include "runtime/files/path_map.h"
#include "runtime/shared/shared.h"
#include "runtime/testing/harness.h"
#include "runtime/text/text.h"
#include "testing/company/company.h"

namespace hrb::autojournal {
namespace {

using form::box::IdOK;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace fs = std::filesystem;

const char kGood[] =
    "会社,日付,金額,借方,借補,貸方\r\n"
    "000101,20240410,10800,100,000,200,000,売上,,0,800,0,1,4,1,0,0\r\n"
    "000101,20240411,5000,100,000,200,000,仕入,,0,0,0,1,0,0,0,0\r\n";

class LocationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fixture::make_company({.from_models = false});
    ::setenv("WINDIR", "C:\\WINDOWS", 1);
    c_ = files::path_map().drive_folder('C');
    fs::create_directories(c_ / "WINDOWS");
    fs::create_directories(c_ / "LINK");
    put(c_ / "LINK" / "A.CSV", sj(kGood));
    put(c_ / "LINK" / "B.CSV", sj(kGood));
  }
  void TearDown() override { ::unsetenv("WINDIR"); }

  static void put(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
  }
  static std::string get(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // A line of RB280.INI: name and path, 64 bytes each.
  static std::string own(std::string_view name, std::string_view path) {
    return text::fit(sj(name), 64) + std::string(text::rtrim(text::fit(sj(path), 64))) + "\r\n";
  }
  void open() {
    ASSERT_GE(h.open("HRB280.DLL", "HRB280A"), 0);
    h.wait(0);
  }
  std::vector<std::string> items() {
    std::vector<std::string> out;
    for (const std::string& s : h.control("COMBO1").items()) out.push_back(to_utf8(s));
    return out;
  }
  int answer() {
    return static_cast<int>(shared::record<ENTRYWORK_COMMON_AREA>().get_int(ENTRYWORK_COMMON_AREA::ENTRY_MODE));
  }
  fs::path work_file() { return files::map_name(common::FileIds().path("DPA ")).path; }

  testing::Harness h;
  fs::path c_;
};

TEST_F(LocationTest, ListsTheLinkSettingsAfterTheirHeadingThenTheOwnListAndShowsTheLast) {
  put(c_ / "WINDOWS" / "HARULNK.INI",
      sj("[LINK]\r\n販売=C:\\LINK\\A.CSV\r\n\r\n在庫=C:\\LINK\\X=1.CSV\r\n"));
  h.put_bytes("RB280.INI", own("手入力", "C:\\LINK\\B.CSV") + own("消えた", "C:\\LINK\\NONE.CSV"));
  open();
  EXPECT_THAT(items(), ElementsAre("販売", "", "在庫", "手入力", "消えた"));
  // The last item's file no longer exists: nothing to copy.
  EXPECT_EQ(h.shows("GD-PATH"), "");
  h.click("PUSH15");
  EXPECT_TRUE(h.is_open("HRB280A"));

  h.select("COMBO1", 4);
  EXPECT_EQ(h.shows("GD-PATH"), "C:\\LINK\\B.CSV");
  EXPECT_TRUE(h.control("PUSH16").enabled());
  h.select("COMBO1", 2);                            // the blank line: a name without a location
  EXPECT_EQ(h.shows("GD-PATH"), "");
  EXPECT_FALSE(h.control("PUSH16").enabled());
  h.select("COMBO1", 1);
  EXPECT_EQ(h.shows("GD-PATH"), "C:\\LINK\\A.CSV");
  EXPECT_FALSE(h.control("PUSH16").enabled());     // the exporting program's own: not deleted here
  h.select("COMBO1", 3);                            // a second "=" belongs to the path
  EXPECT_EQ(h.shows("GD-PATH"), "");                // C:\LINK\X=1.CSV does not exist
}

TEST_F(LocationTest, ExecuteTakesAReadableTextRemembersATypedNameAndAnswersOne) {
  open();
  EXPECT_THAT(items(), ElementsAre());
  h.choose("C:\\LINK\\A.CSV");
  h.click("PUSH1");
  EXPECT_EQ(h.shows("GD-PATH"), "C:\\LINK\\A.CSV");
  h.type("COMBO1", "販売");
  h.click("PUSH15");
  EXPECT_FALSE(h.is_open("HRB280A"));
  EXPECT_EQ(answer(), 1);

  EXPECT_EQ(h.bytes("RB280.INI"), own("販売", "C:\\LINK\\A.CSV"));
  EXPECT_EQ(h.bytes("RB280PATH.INI"), sj("C:\\LINK\\A.CSV\r\n"));

  // The same name again: told, copied, not remembered twice.
  open();
  h.choose("C:\\LINK\\B.CSV");
  h.click("PUSH1");
  h.type("COMBO1", "販売");
  h.answer(IdOK);
  h.click("PUSH15");
  EXPECT_EQ(h.last_box_text(), "既に同名で登録されていますのでこの設定は記憶されません。");
  EXPECT_EQ(answer(), 1);
  EXPECT_EQ(h.bytes("RB280.INI"), own("販売", "C:\\LINK\\A.CSV"));
  EXPECT_EQ(h.bytes("RB280PATH.INI"), sj("C:\\LINK\\B.CSV\r\n"));
}

TEST_F(LocationTest, ARefusedOrMissingTextLeavesTheWorkFileAndTheAnswerAlone) {
  put(work_file(), std::string(DPA::kSize, '7'));
  struct Case {
    const char* name;
    std::string bytes;
    bool removed;       // gone between the choice and 実行
    const char* says;
  };
  const Case cases[] = {
      {"BAD.CSV", sj(kGood) + "000101,20240412,1,100,000,200,000,,,0,0,0,1,0,0,0,0,X\r\n", false, "4行目"},
      {"CUT.CSV", sj(kGood) + "000101,2024", false, "4行目"},
      {"GONE.CSV", sj(kGood), true, "会計リンクファイルがありません"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    put(c_ / "LINK" / c.name, c.bytes);
    open();
    h.choose(std::string("C:\\LINK\\") + c.name);
    h.click("PUSH1");
    if (c.removed) fs::remove(c_ / "LINK" / c.name);
    h.answer(IdOK);
    h.click("PUSH15");
    EXPECT_THAT(h.last_box_text(), HasSubstr(c.says));
    EXPECT_TRUE(h.is_open("HRB280A"));
    EXPECT_EQ(answer(), 0);
    EXPECT_EQ(get(work_file()), std::string(DPA::kSize, '7'));
    h.click("PUSH14");
  }
}

TEST_F(LocationTest, CancelKeepsTheLastPathAndAFrameCloseKeepsWhatIsShown) {
  h.put_bytes("RB280PATH.INI", sj("C:\\LINK\\OLD.CSV\r\n"));
  open();
  h.choose("C:\\LINK\\A.CSV");
  h.click("PUSH1");
  h.type("COMBO1", "新しい");
  h.click("PUSH14");
  EXPECT_EQ(answer(), 0);
  EXPECT_EQ(h.bytes("RB280PATH.INI"), sj("C:\\LINK\\OLD.CSV\r\n"));
  EXPECT_FALSE(h.exists("RB280.INI"));

  // A list whose last item's file is gone, closed by the frame: a blank line, the answer 0.
  h.put_bytes("RB280.INI", own("消えた", "C:\\LINK\\NONE.CSV"));
  open();
  h.frame_close("HRB280A");
  EXPECT_EQ(answer(), 0);
  EXPECT_EQ(h.bytes("RB280PATH.INI"), "\r\n");
}

TEST_F(LocationTest, DeleteDropsEveryLineOfTheNameAndTheListStaysWithItsPaths) {
  put(c_ / "WINDOWS" / "HARULNK.INI", sj("[LINK]\r\n販売=C:\\LINK\\A.CSV\r\n"));
  h.put_bytes("RB280.INI", own("古い", "C:\\LINK\\A.CSV") + own("手入力", "C:\\LINK\\B.CSV") +
                               own("古い", "C:\\LINK\\A.CSV") + own("最後", "C:\\LINK\\A.CSV"));
  open();
  h.select("COMBO1", 4);
  h.click("PUSH16");
  EXPECT_THAT(items(), ElementsAre("販売", "手入力", "最後"));
  EXPECT_EQ(h.shows("GD-PATH"), "");
  EXPECT_EQ(h.bytes("RB280.INI"), own("手入力", "C:\\LINK\\B.CSV") + own("最後", "C:\\LINK\\A.CSV"));
  EXPECT_FALSE(h.exists("RB280BK.INI"));
  h.select("COMBO1", 2);
  EXPECT_EQ(h.shows("GD-PATH"), "C:\\LINK\\B.CSV");
}

TEST_F(LocationTest, ALocationThatClimbsOutOfItsDriveIsNoFileAndTheListHoldsNinetyNine) {
  std::string list;
  for (int i = 1; i <= 120; ++i) list += own("場所" + std::to_string(i), "C:\\LINK\\A.CSV");
  list += own("外", "C:\\..\\..\\..\\etc\\passwd");
  h.put_bytes("RB280.INI", list);
  open();
  EXPECT_EQ(h.control("COMBO1").item_count(), 99);
  h.select("COMBO1", 99);
  EXPECT_EQ(h.shows("GD-PATH"), "C:\\LINK\\A.CSV");
  h.control("GD-PATH").set_text(sj("C:\\..\\..\\..\\etc\\passwd"));
  h.answer(IdOK);
  h.click("PUSH15");
  EXPECT_EQ(h.last_box_text(), "会計リンクファイルがありません");
  EXPECT_EQ(answer(), 0);
}

TEST_F(LocationTest, TheLinkSettingsLieInTheFirstTenBytesOfTheWindowsFolderOrOnDriveC) {
  put(c_ / "WINDOWS" / "HARULNK.INI", sj("[LINK]\r\n窓=C:\\LINK\\A.CSV\r\n"));
  put(c_ / "HARULNK.INI", sj("[LINK]\r\n根=C:\\LINK\\B.CSV\r\n"));
  const std::pair<const char*, const char*> cases[] = {
      {"C:\\WINDOWS\\SYSTEM32", "窓"}, {"C:\\WINDOWS  ", "窓"}, {nullptr, "根"}};
  for (const auto& [windir, listed] : cases) {
    SCOPED_TRACE(windir ? windir : "no WINDIR");
    if (windir) ::setenv("WINDIR", windir, 1); else ::unsetenv("WINDIR");
    open();
    EXPECT_THAT(items(), ElementsAre(listed));
    h.click("PUSH14");
  }
}

}  // namespace
}  // namespace hrb::autojournal
