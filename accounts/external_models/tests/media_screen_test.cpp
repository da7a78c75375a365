// The external models' save and registration screens: the location asked while none is stored
// (a letter or a chosen folder, kept in the control file), the medium checks, the runs.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "common/records/cmk.h"
#include <cerrno>
#include <fstream>

#include "runtime/files/file_system.h"
#include "runtime/files/path_map.h"
#include "runtime/files/flat_file.h"
#include "runtime/testing/fail_calls.h"
#include "runtime/testing/harness.h"
#include "testing/company/company.h"

namespace hrb::accounts {
namespace {

using fixture::model_account;
using form::box::IdCancel;
using form::box::IdOK;

class ModelMediaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(files::path_map().drive_folder('A'));
    for (int type = 1; type <= 4; ++type)
      fixture::write_model(type, {model_account(100, 0, 100 + type, "現金"), model_account(200, 0, 200 + type, "建物")});
  }
  void open(const char* screen) {
    ASSERT_GE(h.open(std::string(screen) + ".DLL", screen), 0);
    h.wait(200);
  }
  // The save opened and the folder A:\MODELS chosen in its dialog, which stores it whole.
  void save_into_models() {
    std::filesystem::create_directories(files::path_map().drive_folder('A') / "MODELS");
    open("HRBA120");
    h.choose((files::path_map().drive_folder('A') / "MODELS").string());
    h.click("B-SAN");
    h.wait(200);
    ASSERT_EQ(std::string(text::rtrim(fixture::save_location())), "A:\\MODELS");
  }
  // The save opened, the drive A typed in its dialog, and run with its question answered OK.
  void save_into_a() {
    open("HRBA120");
    h.type("I-FDD", "A");
    h.key("Enter");
    h.wait(200);
    h.answer(IdOK);
    h.click("B-RUN");
  }
  std::vector<std::string> states() {
    std::vector<std::string> out;
    for (int row = 1; row <= 4; ++row) out.push_back(h.cell("TABLE1", row, 2));
    return out;
  }
  testing::Harness h;
};

TEST_F(ModelMediaTest, TheSaveAsksForTheDriveStoresItAndWritesTheFourModels) {
  open("HRBA120");
  ASSERT_TRUE(h.is_open("HRBA120-FDDINP"));
  h.type("I-FDD", "a");
  h.key("Enter");
  h.wait(200);
  EXPECT_EQ(fixture::save_location().substr(0, 2), "A ");
  EXPECT_EQ(h.shows("F-GRP"), "ﾄﾞﾗｲﾌﾞ(A)");
  h.answer(IdOK);
  h.click("B-RUN");
  EXPECT_THAT(states(), ::testing::Each("完了"));
  EXPECT_EQ(h.control("L-MESS").item(3).substr(0, 2), sj("フ").substr(0, 2));
  for (int type = 1; type <= 4; ++type)
    EXPECT_EQ(files::file_exists("A:\\SNRG" + std::to_string(type) + ".FDD"), files::FsResult::Ok);
}

// What is no drive letter (nor a chosen folder) is refused in the dialog, saying what may be
// given; the dialog stays until a drive is typed, which takes the place of the folder chosen
// before.
TEST_F(ModelMediaTest, TheDialogRefusesWhatIsNoDrive) {
  save_into_models();
  h.key("F2");
  for (const char* typed : {"1", "#"}) {
    SCOPED_TRACE(typed);
    h.type("I-FDD", typed);
    h.answer(IdOK);
    h.key("Enter");
    EXPECT_EQ(h.last_box_text(), "この保存場所は使えません。\rドライブ名をＡ～Ｚで入力するか、フォルダ選択でフォルダを選んでください。");
    EXPECT_TRUE(h.is_open("HRBA120-FDDINP"));
  }
  h.type("I-FDD", "b");
  h.key("Enter");
  h.wait(200);
  EXPECT_EQ(fixture::save_location().substr(0, 2), "B ");
}

// The dialog closed by its window, after a letter that OK would take or one it would refuse:
// the folder chosen before stays the location, and the screen goes on with it.
TEST_F(ModelMediaTest, TheDialogClosedWithoutOKLeavesTheLocationAsItWas) {
  save_into_models();
  for (const char* typed : {"b", "1"}) {
    SCOPED_TRACE(typed);
    h.key("F2");
    ASSERT_TRUE(h.is_open("HRBA120-FDDINP"));
    h.type("I-FDD", typed);
    h.frame_close("HRBA120-FDDINP");
    h.wait(200);
    EXPECT_FALSE(h.is_open("HRBA120-FDDINP"));
    EXPECT_EQ(std::string(text::rtrim(fixture::save_location())), "A:\\MODELS");
    EXPECT_EQ(h.shows("F-GRP"), "場所(A:\\MODELS)");
  }
}

// The folder shown in the dialog is the answer's: the folder chosen before, the letter's folder
// while a letter is typed, the chosen one again when the letter is taken back.
TEST_F(ModelMediaTest, TheDialogsFolderFollowsTheAnswer) {
  save_into_models();
  h.key("F2");
  ASSERT_TRUE(h.is_open("HRBA120-FDDINP"));
  EXPECT_EQ(h.shows("D-FOLDER"), "A:\\MODELS");
  h.type("I-FDD", "b");
  EXPECT_EQ(h.shows("D-FOLDER"), "（" + files::path_map().drive_folder('B').string() + "）");
  h.key("Backspace");
  EXPECT_EQ(h.shows("D-FOLDER"), "A:\\MODELS");
  h.type("I-FDD", "1");
  EXPECT_EQ(h.shows("D-FOLDER"), "");
}

// The count of records shown while a model is copied is a number, without a currency sign.
TEST_F(ModelMediaTest, TheRecordCountIsANumber) {
  std::vector<SNR::Rec> accounts;
  for (int code = 100; code < 112; ++code) accounts.push_back(model_account(code, 0, code, "現金"));
  for (int type = 1; type <= 4; ++type) fixture::write_model(type, accounts);
  save_into_a();
  EXPECT_EQ(h.shows("D-KENSU"), "10");
}

TEST_F(ModelMediaTest, AChosenFolderIsStoredWholeAndAMediumOfAnotherKindIsRefused) {
  save_into_models();
  { std::ofstream(files::path_map().drive_folder('A') / "MODELS/WINNRID.FDD") << std::string(32, ' '); }
  h.answer(IdOK);
  h.click("B-RUN");
  EXPECT_THAT(h.last_box_text(), ::testing::HasSubstr("これは事業所保存フロッピーです。"));
  EXPECT_EQ(files::file_exists("A:\\MODELS\\SNRG1.FDD"), files::FsResult::NotFound);

  std::filesystem::remove(files::path_map().drive_folder('A') / "MODELS/WINNRID.FDD");
  h.answer(IdOK);
  h.click("B-RUN");
  EXPECT_EQ(files::file_exists("A:\\MODELS\\SNRG4.FDD"), files::FsResult::Ok);
}

TEST_F(ModelMediaTest, NoMediumAsksUntilCancelledAndTheRegistrationNeedsAllFourFiles) {
  open("HRBA130");
  h.type("I-FDD", "b");
  h.key("Enter");
  h.wait(200);
  h.answer(IdOK);
  h.answer(IdCancel);
  h.click("B-RUN");
  EXPECT_EQ(h.last_box_text(), "フロッピーが入っていません。セットしてください。");
  EXPECT_EQ(h.boxes().size(), 2u);

  std::filesystem::create_directories(files::path_map().drive_folder('B'));
  h.answer(IdOK);
  h.click("B-RUN");
  EXPECT_THAT(h.last_box_text(), ::testing::HasSubstr("外部科目モデル登録用データが有りません。"));
}

// A medium whose readiness probe the disk refuses for want of room, or fails with an
// input-output error, is told by its kind as the company save tells it (the probe's file and the
// code named), on either screen; nothing is written.  Before, both were told as no medium in the
// drive ("フロッピーが入っていません。セットしてください。").
TEST_F(ModelMediaTest, AFullOrFailingMediumIsToldByItsKind) {
  using namespace hrb::testing;
  const std::string probe = (files::path_map().drive_folder('A') / "_DSKRDY_.").string();
  struct Case {
    const char* screen;
    unsigned call;
    int err;
    const char* starts, *ends;
  };
  const Case cases[] = {
      {"HRBA120", kOpen, ENOSPC, "保存装置(USB)等に空きがありません（ｺｰﾄﾞ=94）。空きを作ってからＯＫを押してください。", ""},
      {"HRBA130", kOpen, EDQUOT, "保存装置(USB)等に空きがありません（ｺｰﾄﾞ=94）。空きを作ってからＯＫを押してください。", ""},
      {"HRBA120", kOpen, EIO, "保存装置(USB)等の書き込み中にエラー発生！\rｴﾗｰﾌｧｲﾙ：_DSKRDY_.",
       "  ｺｰﾄﾞ=95\r正しい保存装置(USB)等をセットしてください。"},
      {"HRBA130", kUnlink, EIO, "保存装置(USB)等の書き込み中にエラー発生！\rｴﾗｰﾌｧｲﾙ：_DSKRDY_.",
       "  ｺｰﾄﾞ=95\r正しい保存装置(USB)等をセットしてください。"},
  };
  fixture::set_save_location("A:");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.screen) + " " + std::to_string(c.err));
    open(c.screen);
    h.answer(IdCancel);
    {
      const FailingCalls fault(c.call, probe, 1, c.err);
      h.click("B-RUN");
      EXPECT_EQ(FailCalls::failed(), 1);
    }
    EXPECT_THAT(h.last_box_text(), ::testing::StartsWith(c.starts));
    EXPECT_THAT(h.last_box_text(), ::testing::EndsWith(c.ends));
    EXPECT_EQ(files::file_exists("A:\\SNRG1.FDD"), files::FsResult::NotFound);
    h.click("B-STOP");
    h.wait(0);
  }
}

TEST_F(ModelMediaTest, TheRegistrationTakesTheSavedCodesBack) {
  save_into_a();
  h.click("B-STOP");
  h.wait(0);
  for (int type = 1; type <= 4; ++type)
    fixture::write_model(type, {model_account(100, 0, 900 + type, "現金"), model_account(100, 1, 900 + type, "小口"),
                                model_account(200, 0, 800 + type, "建物")});
  open("HRBA130");
  h.answer(IdOK);
  h.click("B-RUN");
  EXPECT_THAT(states(), ::testing::Each("完了"));
  const auto m = fixture::read_model(3);
  ASSERT_EQ(m.size(), 3u);
  EXPECT_EQ(m[0].get_int(SNR::NR_GBCD), 103);
  EXPECT_EQ(m[1].get_int(SNR::NR_GBCD), 103);
  EXPECT_EQ(m[2].get_int(SNR::NR_GBCD), 203);
}

}  // namespace
}  // namespace hrb::accounts
