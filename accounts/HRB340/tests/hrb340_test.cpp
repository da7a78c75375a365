// The description maintenance screen HRB340 on a company made through the file layer.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "accounts/HRB340/tests/description_files.h"
#include "testing/company/company.h"
#include "testing/company/picker_caller.h"
#include "testing/company/tests/failing_calls.h"
#include "common/records/kamokuhyouji_common_area.h"
#include "common/records/system_work_common_ext2_area.h"
#include "runtime/files/file.h"
#include "runtime/files/rebuild.h"
#include "runtime/shared/shared.h"
#include "runtime/testing/harness.h"
#include "runtime/text/text.h"

namespace hrb {
namespace {

namespace fx = fixture;
namespace dt = descriptions::test;
using form::box::IdNo;
using form::box::IdOK;
using form::box::IdYes;

std::vector<std::pair<int, std::string>> codes(int first, int last) {
  std::vector<std::pair<int, std::string>> out;
  for (int c = first; c <= last; ++c) out.emplace_back(c, "摘要" + std::to_string(c));
  return out;
}

class Hrb340 : public ::testing::Test {
 protected:
  testing::Harness h;

  void SetUp() override {
    fx::make_company({.from_models = false});
    DKM::Rec main102 = fx::account_record(102, 0, 102, "当座預金");
    main102.set(DKM::KM_HJKB, 1);              // a main account with sub-accounts
    fx::write_accounts({
        fx::account_record(100, 0, 100, "現金"),
        main102,
        fx::account_record(102, 1, 102, "甲銀行"),
        fx::account_record(102, 2, 102, "乙銀行"),
        fx::account_record(501, 0, 511, "売上高"),    // external code 511, internal 501
    });
    dt::write_texts("DTK ", "100000", {"入金", "出金"});
  }

  void open(const std::vector<std::pair<int, std::string>>& general = codes(1, 3)) {
    dt::write_general("DTM ", general);
    h.open("HRB340.DLL", "HRB340");
    h.wait(0);
  }
  void account_kind() {
    h.click("PUSH2");
  }
  void load(int main, int sub = -1) {
    h.type("GSYCD", std::to_string(main));
    h.key("Enter");
    if (sub >= 0) {
      h.type("GHJCD", std::to_string(sub));
      h.key("Enter");
    }
  }
  std::string entry(int k) {   // "code text" of general entry k
    int row = (k - 1) % 17 + 1, col = 2 * ((k - 1) / 17) + 1;
    return h.cell("GTABLE1", row, col) + " " + h.cell("GTABLE1", row, col + 1);
  }
  std::string text(int n) { return h.cell("GTABLE2", (n - 1) % 14 + 1, 2 + 2 * ((n - 1) / 14)); }
  bool on(const char* key) { return h.control("HRB340", key).enabled(); }
  void edit(const char* grid, int row, int col, const std::string& utf8) {
    h.click(grid, row, col);
    h.type(utf8);
  }
};

TEST_F(Hrb340, OpensOnTheCompanyWithNoKindChosen) {
  open();
  EXPECT_EQ(h.shows("GJCD"), "101");
  EXPECT_EQ(h.shows("GJNAM"), "山田商店");
  EXPECT_TRUE(h.control("GSYORI").has_focus());
  EXPECT_FALSE(h.control("GTABLE1").visible());
  EXPECT_FALSE(h.control("GTABLE2").visible());
  EXPECT_FALSE(h.control("GTABLE2").enabled());
  for (const char* k : {"PF2", "PF3", "PF4", "PF5", "PF6", "PF7", "PF8", "PF9", "F10", "PF13"}) EXPECT_FALSE(on(k)) << k;
  EXPECT_TRUE(on("PF1"));
  EXPECT_TRUE(on("PF12"));
  EXPECT_EQ(h.cell("GTABLE2", 1, 1), "1");
  EXPECT_EQ(h.cell("GTABLE2", 14, 3), "28");
  EXPECT_EQ(h.cell("GTABLE2", 12, 5), "40");
  EXPECT_EQ(h.cell("GTABLE2", 13, 5), "");
  h.type("GSYORI", "3");                // neither kind: nothing shown, the focus stays
  h.key("Enter");
  EXPECT_TRUE(h.control("GSYORI").has_focus());
  EXPECT_FALSE(h.control("GTABLE1").visible());
}

TEST_F(Hrb340, ClosesWithoutACompanyRecordOrAFile) {
  fx::make_company({.from_models = false, .master = false});
  dt::write_general("DTM ", codes(1, 3));
  h.answer(IdOK);
  h.open("HRB340.DLL", "HRB340");
  h.wait(0);
  EXPECT_EQ(h.last_box_text(), "事業所が選択されていません！");
  EXPECT_FALSE(h.is_open("HRB340"));
  // Company 0002 has no DTM: told before the screen closes (before, it closed without a word).
  fx::make_company({.number = 2, .from_models = false});
  h.answer(IdOK);
  h.open("HRB340.DLL", "HRB340");
  h.wait(0);
  EXPECT_FALSE(h.is_open("HRB340"));
  EXPECT_EQ(h.last_box_text(), "摘要マスタを開けません。 ｺｰﾄﾞ=35\r\r画面を閉じます。");
}

// The screen opened alone, one open, read or lock of the control file, the company master, the
// account master, the descriptions or the accounts' descriptions failing (an I/O error) at each
// position: it opens, or closes having told why, naming the file.  Before, a file that did not
// open closed it without a word, and a master it could not read was told as no company chosen.
TEST(Hrb340Opening, AFileThatFailsAsTheScreenOpensIsToldByName) {
  testing::Harness h;
  fx::make_company({});
  const fx::KeptData company;
  fx::expect_opening_tells(h, company, [&] { h.open("HRB340.DLL", "HRB340"); }, "HRB340",
                           {{"S0000CMK.DAT", "コントロールファイル"},
                            {"D0001JM.DAT", "事業所マスタ"},
                            {"D0001KM.DAT", "科目マスタ"},
                            {"D0001TM.DAT", "摘要マスタ"},
                            {"D0001TK.DAT", "科目別摘要マスタ"}});
}

// One read or lock of the descriptions or of the account master failing as the general page or
// an account's texts are shown (then a text typed and the screen closed, which stores it), at
// each position: the text goes in as with nothing failing, or the failure is told with its code
// and nothing is stored on what the read left unknown.  (Before, a failed read of the
// descriptions was told as their end, "最後のデータです！", and one of the account master showed
// no account without a word.)
TEST(Hrb340Failures, AReadThatFailsIsToldAndNothingIsStoredOnIt) {
  struct Case {
    const char* what;
    const char* file;
    bool general;   // the general page, else 現金's texts by its code
  };
  const Case cases[] = {{"the general page", "D0001TM.DAT", true}, {"an account's texts", "D0001KM.DAT", false},
                        {"an account's texts", "D0001TK.DAT", false}};
  testing::Harness h;
  h.host().on_unexpected_box = [](const form::MessageBoxRequest& r) { return r.default_answer(); };
  fx::make_company({.from_models = false});
  fx::write_accounts({fx::account_record(100, 0, 100, "現金")});
  dt::write_general("DTM ", codes(1, 3));
  dt::write_texts("DTK ", "100000", {"入金", "出金"});
  const std::map<std::string, std::string> made = h.folder_bytes("DATA");
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.what) + " " + k.file);
    const auto stored = [&] {
      std::string out;
      if (k.general) {
        for (const auto& [code, text] : dt::read_general("DTM ")) out += std::to_string(code) + " " + text + "|";
      } else if (const auto texts = dt::read_texts("DTK ", "100000")) {
        for (const std::string& t : *texts) out += t + "|";
      }
      return out;
    };
    const std::string before = stored();
    fx::CallSweep sweep(h, made, hrb::testing::kRead | hrb::testing::kLock, k.file);
    const fx::Swept good = sweep.run(
        [&] {
          EXPECT_GE(h.open("HRB340.DLL", "HRB340"), 0);
          h.wait(0);
          if (!h.is_open("HRB340")) return;
          sweep.arm();
          const char* grid = k.general ? "GTABLE1" : "GTABLE2";
          if (k.general) {
            h.click("PUSH1");
          } else {
            h.click("PUSH2");
            h.type("GSYCD", "100");
            h.key("Enter");
          }
          if (h.control("HRB340", grid).enabled()) {
            h.click(grid, 1, 2);
            h.type("地代家賃");
          }
          h.frame_close("HRB340");
        },
        stored, before);
    EXPECT_THAT(good.stored, ::testing::HasSubstr("地代家賃"));
    EXPECT_NE(good.stored, before);
  }
}

TEST_F(Hrb340, GeneralPagesPageAndSave) {
  open(codes(1, 52));
  h.type("GSYORI", "1");
  h.key("Enter");
  EXPECT_TRUE(h.control("GTABLE1").visible());
  EXPECT_TRUE(h.control("GTABLE1").has_focus());
  EXPECT_EQ(entry(1), "001 摘要1");
  EXPECT_EQ(entry(18), "018 摘要18");
  EXPECT_EQ(entry(51), "051 摘要51");
  EXPECT_EQ(h.control("GTABLE1").current_row(), 1);
  EXPECT_EQ(h.control("GTABLE1").current_col(), 2);
  edit("GTABLE1", 2, 2, "変更した");
  h.key("F9");                          // saves the page, shows the 52nd code alone
  EXPECT_EQ(dt::read_general("DTM ")[2], "変更した");
  EXPECT_EQ(entry(1), "052 摘要52");
  EXPECT_EQ(entry(2), " ");
  EXPECT_EQ(entry(51), " ");
  h.key("F8");                          // back: the 51 codes before 052
  EXPECT_EQ(entry(1), "001 摘要1");
  EXPECT_EQ(entry(2), "002 変更した");
  EXPECT_EQ(entry(51), "051 摘要51");
  h.key("F9");
  edit("GTABLE1", 1, 2, "最後");
  h.key("Enter");                       // the next code is 0: save, then the first page again
  EXPECT_EQ(dt::read_general("DTM ")[52], "最後");
  EXPECT_EQ(entry(1), "001 摘要1");
  h.answer(IdOK);
  h.key("F8");                          // nothing before code 001
  EXPECT_EQ(entry(1), "001 摘要1");
  ASSERT_EQ(h.boxes().size(), 1u);
  EXPECT_EQ(h.last_box_text(), "最初のデータです！");
}

TEST_F(Hrb340, AFullLastPageStaysAndIsStillSaved) {
  open(codes(1, 51));
  h.click("PUSH1");
  h.answer(IdOK);
  h.key("F9");                          // nothing after 051
  EXPECT_EQ(h.last_box_text(), "最後のデータです！");
  EXPECT_EQ(entry(51), "051 摘要51");
  edit("GTABLE1", 17, 6, "ずっと後");  // Enter on entry 51 runs past the page: save, message
  h.answer(IdOK);
  h.key("Enter");
  EXPECT_EQ(dt::read_general("DTM ")[51], "ずっと後");
  EXPECT_EQ(dt::read_general("DTM ").size(), 51u);   // no code is ever added
}

TEST_F(Hrb340, AnEmptyMasterSaysSoAndShowsNothing) {
  open({});
  h.answer(IdOK);
  h.click("PUSH1");
  EXPECT_EQ(h.last_box_text(), "最後のデータです！");
  EXPECT_EQ(entry(1), " ");
  edit("GTABLE1", 1, 2, "x");           // code 0: the selection goes back, nothing is written
  h.answer(IdYes);
  h.key("F12");
  EXPECT_TRUE(dt::read_general("DTM ").empty());
}

// While a rebuild keeps general descriptions set aside, the pages show every code from 001 up to
// the file's last, or to the last one set aside (cut short: its code is sure), a code the file
// lacks (one set aside, or one it never held) as an empty cell: forwards, backwards and at the
// file's end as with the codes held.  A text typed there
// writes its record again; a code left blank writes nothing.  A whole file's pages show the codes
// it holds and no more, however far apart.
TEST_F(Hrb340, WhileDescriptionsAreSetAsideThePagesTakeTheCodesTheFileLacks) {
  std::vector<std::pair<int, std::string>> general = codes(1, 60);
  general.erase(general.begin() + 29);                    // code 30: never there
  open({{1, "一"}, {2, "二"}, {5, "五"}});                // a whole file: as it always was
  h.click("PUSH1");
  EXPECT_EQ(entry(3), "005 五");
  EXPECT_EQ(entry(4), " ");
  h.frame_close("HRB340");

  dt::write_general("DTM ", general);
  fx::cut_record("DTM ", "005", 2);
  fx::cut_record("DTM ", "060", 10);                      // the last code
  ASSERT_EQ(files::rebuild_keyed_file(dt::path_of("DTM "), ".\\DATA\\ERROR-FL.001").result, files::rebuild_result::kDoneWithErrors);
  ASSERT_FALSE(dt::read_general("DTM ").contains(5));
  h.open("HRB340.DLL", "HRB340");
  h.wait(0);
  h.click("PUSH1");
  EXPECT_EQ(entry(4), "004 摘要4");
  EXPECT_EQ(entry(5), "005 ");
  EXPECT_EQ(entry(30), "030 ");
  EXPECT_EQ(entry(51), "051 摘要51");
  h.key("F9");
  EXPECT_EQ(entry(1), "052 摘要52");
  EXPECT_EQ(entry(8), "059 摘要59");
  EXPECT_EQ(entry(9), "060 ");
  EXPECT_EQ(entry(10), " ");
  h.key("F8");
  EXPECT_EQ(entry(1), "001 摘要1");
  EXPECT_EQ(entry(5), "005 ");
  edit("GTABLE1", 5, 2, "戻した");
  h.key("F9");                                            // saves: 005 written, 030 left blank is not
  std::map<int, std::string> stored = dt::read_general("DTM ");
  EXPECT_EQ(stored[5], "戻した");
  EXPECT_FALSE(stored.contains(30));
  EXPECT_EQ(stored.size(), 58u);
  h.key("F8");
  EXPECT_EQ(entry(5), "005 戻した");
  h.click("GTABLE1", 5, 2);
  h.key("F5");                                            // held now: emptied as any other text
  h.click("GTABLE1", 13, 4);                              // 030
  h.type("三十");
  h.answer(IdYes);
  h.key("F12");
  stored = dt::read_general("DTM ");
  EXPECT_EQ(stored[5], "");
  EXPECT_EQ(stored[30], "三十");
  EXPECT_FALSE(stored.contains(60));
  EXPECT_EQ(stored.size(), 59u);
}

TEST_F(Hrb340, PerAccountTextsLoadSaveAndPage) {
  open();
  account_kind();
  EXPECT_TRUE(h.control("GSYCD").has_focus());
  EXPECT_TRUE(h.control("LABEL4").visible());
  EXPECT_TRUE(on("PF2") && on("PF8") && on("PF9"));
  load(100);
  EXPECT_EQ(h.shows("GKMNM"), "現金");
  EXPECT_EQ(text(1), "入金");
  EXPECT_EQ(text(2), "出金");
  EXPECT_TRUE(h.control("GTABLE2").has_focus());
  edit("GTABLE2", 3, 2, "あいうえおかきくけこさしす");   // 26 bytes: stored as its first 20
  h.key("F9");                                           // 102: a main account with sub-accounts
  EXPECT_EQ(dt::read_texts("DTK ", "100000")->at(2), "あいうえおかきくけこ");
  EXPECT_EQ(h.shows("GSYCD"), "102");
  EXPECT_EQ(h.shows("GKMNM"), "当座預金");
  EXPECT_EQ(text(1), "");
  h.key("F9");
  EXPECT_EQ(h.shows("GHJCD"), "1");
  EXPECT_EQ(h.shows("GKMNM"), "甲銀行");
  h.key("F9");
  h.key("F9");                                           // shown as 511, kept under 501
  EXPECT_EQ(h.shows("GSYCD"), "511");
  edit("GTABLE2", 1, 2, "売上入金");
  h.key("F8");
  EXPECT_EQ(h.shows("GKMNM"), "乙銀行");
  EXPECT_EQ(dt::read_texts("DTK ", "501000")->at(0), "売上入金");
  // Every account looked at got its record, blank when it had none.
  EXPECT_THAT(dt::text_keys("DTK "), ::testing::ElementsAre("100000", "102000", "102001", "102002", "501000"));
  EXPECT_EQ(dt::raw_text("DTK ", "102001", 40), std::string(20, ' '));
  h.key("F9");
  h.answer(IdOK);
  h.key("F9");                                           // after the last account
  EXPECT_EQ(h.last_box_text(), "最後のデータです！");
  edit("GTABLE2", 2, 2, "まだ保存");
  h.answer(IdYes);
  h.key("F12");
  EXPECT_FALSE(h.is_open("HRB340"));
  EXPECT_EQ(dt::read_texts("DTK ", "501000")->at(1), "まだ保存");
  EXPECT_EQ(shared::record<SYSTEM_WORK_COMMON_EXT2_AREA>().str(), "1");
}

// A save that fails says why and goes on: a general code that can no longer be read and one whose
// rewrite is refused are passed over, the others written; an account's new record or its rewrite
// refused leaves what the file held.
TEST_F(Hrb340, FailedSavesSayWhyAndGoOn) {
  open(codes(1, 3));
  h.click("PUSH1");
  edit("GTABLE1", 1, 2, "一を直す");
  edit("GTABLE1", 2, 2, "二を直す");
  edit("GTABLE1", 3, 2, "三を直す");
  // Code 2 is gone as the store reads it (after the three reads that compare the page with the
  // records it was loaded from).
  files::inject_fault(dt::path_of("DTM "), files::Op::Read, 5, "23");
  files::inject_fault(dt::path_of("DTM "), files::Op::Rewrite, 2, "23");   // code 3's rewrite refused
  h.answer(IdOK);
  h.answer(IdOK);
  h.key("F9");
  ASSERT_EQ(h.boxes().size(), 2u);
  EXPECT_EQ(to_utf8(h.boxes()[0]->text), "摘要マスタが読めませんでした！");
  EXPECT_EQ(to_utf8(h.boxes()[1]->text), "摘要マスタが更新出来ませんでした！");
  EXPECT_EQ(dt::read_general("DTM ")[1], "一を直す");
  EXPECT_EQ(dt::read_general("DTM ")[2], "摘要2");
  EXPECT_EQ(dt::read_general("DTM ")[3], "摘要3");

  h.click("PUSH2");
  load(511);                                   // no record yet: its write refused
  edit("GTABLE2", 1, 2, "新しい");
  files::inject_fault(dt::path_of("DTK "), files::Op::Write, 1, "22");
  h.answer(IdOK);
  load(100);
  EXPECT_EQ(h.last_box_text(), "科目別摘要マスタが作成出来ませんでした！");
  EXPECT_FALSE(dt::read_texts("DTK ", "501000"));
  edit("GTABLE2", 1, 2, "書き換え");
  files::inject_fault(dt::path_of("DTK "), files::Op::Rewrite, 1, "23");
  h.answer(IdOK);
  h.key("F9");
  EXPECT_EQ(h.last_box_text(), "科目別摘要マスタが更新出来ませんでした！");
  EXPECT_EQ(dt::read_texts("DTK ", "100000")->at(0), "入金");
  EXPECT_EQ(h.boxes().size(), 4u);
  files::clear_faults();
}

// F12 answered Yes stores the grid shown before the screen closes, the text still being typed
// with it: one lock, read, write or sync of its file failing at each position (an I/O error; a
// write or sync on a full disk), the text goes in and the screen closes as with nothing failing,
// or the failure is told with its code naming the file, nothing is stored, and the screen stays
// with the text as typed; F12 then stores it and closes.  (Before, the failure was told and the
// screen closed, the text lost.)
TEST_F(Hrb340, AStoreAtTheEndThatFailsKeepsTheScreenWithWhatWasTyped) {
  namespace ht = hrb::testing;
  struct Case {
    const char* file;
    const char* label;
    bool general;   // a general description, else 現金's first text
  };
  const Case cases[] = {{"D0001TM.DAT", "摘要マスタ", true}, {"D0001TK.DAT", "科目別摘要マスタ", false}};
  const struct {
    unsigned kinds;
    int err;
  } ways[] = {{ht::kLock | ht::kRead | ht::kWrite | ht::kSync, EIO}, {ht::kWrite | ht::kSync, ENOSPC}};
  dt::write_general("DTM ", codes(1, 3));
  const fx::KeptData company;
  fx::ToldBoxes told(h);
  const std::vector<std::string> asked = {"摘要作成の処理を終了しますか？"};
  for (const Case& c : cases)
    for (const auto& w : ways) {
      SCOPED_TRACE(std::string(c.file) + (w.err == ENOSPC ? " ENOSPC" : " EIO"));
      const char* grid = c.general ? "GTABLE1" : "GTABLE2";
      const int row = c.general ? 2 : 1;
      const auto stored = [&] {
        return c.general ? dt::read_general("DTM ")[2] : dt::read_texts("DTK ", "100000")->at(0);
      };
      int kept = 0;
      fx::each_failing_call(
          [&](int nth) {
            fx::close_if_open(h, "HRB340");
            company.put_back();
            h.open("HRB340.DLL", "HRB340");
            h.wait(0);
            if (c.general) {
              h.click("PUSH1");
            } else {
              account_kind();
              load(100);
            }
            edit(grid, row, 2, "書き直した");   // still being typed as F12 is pressed
            told.texts.clear();
            if (nth == 0) ht::FailCalls::count(w.kinds, c.file);
            else ht::FailCalls::fail(w.kinds, c.file, nth, w.err);
            h.key("F12");
          },
          [&](int) {
            if (told.texts == asked) {
              EXPECT_FALSE(h.is_open("HRB340")) << "stored, and the screen stayed";
              EXPECT_EQ(stored(), "書き直した");
              return;
            }
            ++kept;
            ASSERT_TRUE(h.is_open("HRB340")) << "closed after " << ::testing::PrintToString(told.texts);
            EXPECT_EQ(h.cell(grid, row, 2), "書き直した");
            EXPECT_EQ(stored(), c.general ? "摘要2" : "入金");
            ASSERT_EQ(told.texts.size(), 2u);
            EXPECT_THAT(told.texts[1], ::testing::HasSubstr(c.label));
            EXPECT_THAT(told.texts[1], ::testing::ContainsRegex(w.err == ENOSPC ? "ｺｰﾄﾞ=94" : "ｺｰﾄﾞ=95"));
            told.texts.clear();
            h.key("F12");                      // nothing failing now: stored, and closed
            EXPECT_EQ(told.texts, asked);
            EXPECT_FALSE(h.is_open("HRB340"));
            EXPECT_EQ(stored(), "書き直した");
          },
          c.file);
      fx::close_if_open(h, "HRB340");
      EXPECT_GT(kept, 0) << "no failing call kept the screen";
    }
}

// An account's texts that cannot be read as the account is shown (an I/O error): told with the
// code, the grid blank and taking no typing, nothing of it stored over the texts the file holds;
// the account read again shows them.  (Before, the grid showed blank without a word and took
// typing that no save stored.)
TEST_F(Hrb340, AccountTextsThatCannotBeReadAreToldAndTakeNoTyping) {
  open();
  account_kind();
  files::inject_fault(dt::path_of("DTK "), files::Op::Read, 1, "95");
  h.answer(IdOK);
  load(100);
  EXPECT_EQ(h.last_box_text(), "科目別摘要マスタが読めませんでした！ ｺｰﾄﾞ=95");
  EXPECT_FALSE(h.control("GTABLE2").enabled());
  EXPECT_TRUE(h.control("GSYCD").has_focus());
  EXPECT_EQ(text(1), "");
  h.key("F9");                                           // on to 102: nothing of 100 written
  EXPECT_EQ(dt::read_texts("DTK ", "100000")->at(0), "入金");
  EXPECT_EQ(dt::read_texts("DTK ", "100000")->at(1), "出金");
  load(100);
  EXPECT_EQ(text(1), "入金");
  EXPECT_TRUE(h.control("GTABLE2").enabled());
}

// Entering a field saves the grid; texts typed into the same grid afterwards are saved at the next
// save point too, while the grid still shows the page or the account it was loaded for.
TEST_F(Hrb340, TextsTypedAfterASavePointAreNotLost) {
  open(codes(1, 3));
  h.click("PUSH1");
  h.focus("GSYORI");                            // saves the page, clears the mark
  edit("GTABLE1", 2, 2, "戻って直す");
  h.key("F9");
  EXPECT_EQ(dt::read_general("DTM ")[2], "戻って直す");

  h.click("PUSH2");
  load(100);
  h.focus("GSYCD");                             // saves the account
  edit("GTABLE2", 3, 2, "あとから");
  h.key("F9");
  EXPECT_EQ(dt::read_texts("DTK ", "100000")->at(2), "あとから");
  EXPECT_EQ(h.shows("GSYCD"), "102");
  h.focus("GSYCD");
  h.type("GSYCD", "511");                       // another code typed, not yet confirmed
  edit("GTABLE2", 1, 2, "どの科目か");
  h.key("F3");
  EXPECT_FALSE(dt::read_texts("DTK ", "501000"));
  EXPECT_EQ(dt::read_texts("DTK ", "102000")->at(0), "");
}

TEST_F(Hrb340, SubAccountsAskForTheirCodeAndUnknownCodesBlankTheGrid) {
  open();
  account_kind();
  load(100);
  load(102);                                   // has sub-accounts: the grid keeps 100's texts
  EXPECT_TRUE(h.control("GHJCD").has_focus());
  EXPECT_EQ(h.shows("GKMNM"), "当座預金");
  EXPECT_EQ(text(1), "入金");
  h.type("GHJCD", "0");                        // sub code 0: the main account's own texts
  h.key("Enter");
  EXPECT_TRUE(h.control("GTABLE2").has_focus());
  EXPECT_EQ(text(1), "");
  load(100);
  load(102, 7);                                // no such sub-account
  EXPECT_EQ(h.shows("GKMNM"), "");
  EXPECT_EQ(text(1), "");
  EXPECT_FALSE(h.control("GTABLE2").enabled());
  EXPECT_TRUE(h.control("GHJCD").has_focus());
  load(998);
  EXPECT_EQ(h.shows("GHJCD"), "");
  EXPECT_TRUE(h.control("GSYCD").has_focus());
  EXPECT_EQ(h.beeps(), 0);
}

// A code that names no account, then paging past the last account: the blank grid is not
// written over the account shown before.
TEST_F(Hrb340, PagingFromAnUnknownCodeNeverOverwritesTheLastAccount) {
  open();
  account_kind();
  load(100);
  load(998);
  h.answer(IdOK);
  h.key("F9");
  EXPECT_EQ(h.last_box_text(), "最後のデータです！");
  h.answer(IdYes);
  h.key("F12");
  EXPECT_EQ(dt::read_texts("DTK ", "100000")->at(0), "入金");
}

// A digit typed into GSYORI without Enter does not decide which grid a save writes.
TEST_F(Hrb340, AnUnconfirmedKindDoesNotRedirectTheSave) {
  open();
  account_kind();
  h.type("GSYORI", "1");
  load(100);
  edit("GTABLE2", 1, 2, "新しい");
  h.key("F9");
  EXPECT_EQ(dt::read_texts("DTK ", "100000")->at(0), "新しい");
  EXPECT_EQ(dt::read_general("DTM ")[1], "摘要1");
}

TEST_F(Hrb340, NextAccountAfterSubCode999WrapsToTheFirstAccount) {
  DKM::Rec main999 = fx::account_record(999, 0, 999, "諸口");
  main999.set(DKM::KM_HJKB, 1);
  fx::write_accounts({fx::account_record(100, 0, 100, "現金"), main999, fx::account_record(999, 999, 999, "最後")});
  open();
  account_kind();
  load(999, 999);
  EXPECT_EQ(h.shows("GKMNM"), "最後");
  h.key("F9");
  EXPECT_EQ(h.shows("GKMNM"), "現金");
  h.answer(IdOK);
  h.key("F8");                                 // before the first account
  EXPECT_EQ(h.last_box_text(), "最初のデータです！");
  EXPECT_EQ(text(1), "入金");
}

TEST_F(Hrb340, GridCellsOnlyWhereANumberStandsAndEnterWalksDownTheColumns) {
  open(codes(1, 20));
  account_kind();
  load(100);
  form::Control& g = h.control("GTABLE2");
  h.click("GTABLE2", 5, 4);
  EXPECT_EQ(g.current_row(), 5);
  EXPECT_EQ(g.current_col(), 4);
  h.click("GTABLE2", 13, 6);                   // no text number: back to (5, 4)
  EXPECT_EQ(g.current_row(), 5);
  EXPECT_EQ(g.current_col(), 4);
  h.click("GTABLE2", 14, 2);
  h.key("Enter");                              // below row 14: row 1 of the next text column
  EXPECT_EQ(g.current_row(), 1);
  EXPECT_EQ(g.current_col(), 4);
  edit("GTABLE2", 14, 2, "一二三四五六七八九十百");   // a cell takes the 20 bytes a text keeps
  EXPECT_EQ(h.cell("GTABLE2", 14, 2), "一二三四五六七八九十");
  edit("GTABLE2", 12, 6, "四十番");           // text 40, then Enter: save, next account
  h.key("Enter");
  EXPECT_EQ(dt::read_texts("DTK ", "100000")->at(39), "四十番");
  EXPECT_EQ(h.shows("GKMNM"), "当座預金");
  h.click("GSYORI");
  h.type("GSYORI", "1");
  h.key("Enter");
  form::Control& p = h.control("GTABLE1");
  h.click("GTABLE1", 4, 4);                    // code 0 beside it (only 20 codes): back
  EXPECT_EQ(p.current_row(), 1);
  EXPECT_EQ(p.current_col(), 2);
  h.click("GTABLE1", 3, 3);                    // a code column: nothing changes
  EXPECT_EQ(p.current_col(), 2);
}

TEST_F(Hrb340, CopyCutAndPaste) {
  open();
  account_kind();
  load(100);
  h.click("GTABLE2", 1, 2);
  EXPECT_TRUE(on("PF4") && on("PF5") && on("PF3"));
  EXPECT_FALSE(on("PF6"));                     // the clipboard is blank
  EXPECT_FALSE(on("PF2"));
  h.key("F4");
  EXPECT_EQ(h.shows("GTEKIYOU"), "入金");
  h.click("GTABLE2", 5, 2);
  EXPECT_FALSE(on("PF4"));
  EXPECT_TRUE(on("PF6"));
  h.key("F6");
  EXPECT_EQ(text(5), "入金");
  EXPECT_TRUE(on("PF4") && on("PF5"));
  h.click("GTABLE2", 2, 2);
  h.key("F5");
  EXPECT_EQ(text(2), "");
  EXPECT_EQ(h.shows("GTEKIYOU"), "出金");
  EXPECT_FALSE(on("PF4") || on("PF5"));
  h.key("F3");                                 // save, back to the account code
  EXPECT_TRUE(h.control("GSYCD").has_focus());
  auto saved = dt::read_texts("DTK ", "100000");
  EXPECT_EQ(saved->at(1), "");
  EXPECT_EQ(saved->at(4), "入金");
}

// The clipboard keys take the text being typed into the cell, without Enter: copied, cut, or
// replaced by the clipboard's for good.
TEST_F(Hrb340, ClipboardKeysTakeTheTextBeingTyped) {
  const struct {
    const char* key;
    const char* typed;
    const char* clip;     // the clipboard after the key
    const char* cell;     // text 1 once the cursor has left it
  } cases[] = {{"F4", "写す", "写す", "写す"}, {"F5", "切る", "切る", ""}, {"F6", "消える", "出金", "出金"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    dt::write_texts("DTK ", "100000", {"入金", "出金"});
    open();
    account_kind();
    load(100);
    h.click("GTABLE2", 2, 2);
    h.key("F4");                                 // 出金 into the clipboard
    edit("GTABLE2", 1, 2, c.typed);
    h.key(c.key);
    EXPECT_EQ(h.shows("GTEKIYOU"), c.clip);
    h.click("GTABLE2", 3, 2);
    EXPECT_EQ(text(1), c.cell);
    h.frame_close("HRB340");
  }
}

TEST_F(Hrb340, AccountPickersNameTheAccount) {
  dt::write_texts("DTK ", "102001", {"甲銀行の摘要"});
  open();
  account_kind();
  h.key("F2");                                 // the last field was GSYCD: MAINPICK
  ASSERT_TRUE(h.is_open("MAINPICK"));
  EXPECT_FALSE(h.screen("HRB340").enabled());
  h.click("TABLE1", 2, 1);                     // 102
  EXPECT_TRUE(h.screen("HRB340").enabled());
  EXPECT_EQ(h.shows("GSYCD"), "102");
  EXPECT_TRUE(h.control("GHJCD").has_focus());
  h.key("F2");                                 // now GHJCD: SUBPICK for 102
  ASSERT_TRUE(h.is_open("SUBPICK"));
  EXPECT_EQ(shared::record<KAMOKUHYOUJI_COMMON_AREA>().str(), "102000");
  h.click("TABLE1", 1, 2);
  EXPECT_EQ(h.shows("GHJCD"), "1");
  EXPECT_EQ(h.shows("GKMNM"), "甲銀行");
  EXPECT_EQ(text(1), "甲銀行の摘要");
  h.click("GSYCD");
  h.key("F2");
  h.key("F12");                                // nothing chosen: back into GSYCD
  EXPECT_TRUE(h.control("GSYCD").has_focus());
  EXPECT_EQ(h.shows("GKMNM"), "甲銀行");
}

TEST_F(Hrb340, HelpShowsTheScreensTopicAndReturnsToTheLastField) {
  open();
  account_kind();
  h.key("F1");
  EXPECT_THAT(h.trace_lines(false), ::testing::Contains("help 1340000"));
  EXPECT_TRUE(h.control("GSYCD").has_focus());
}

TEST_F(Hrb340, EndingAsksAndAFrameCloseSavesWithoutAsking) {
  open();
  account_kind();
  load(100);
  edit("GTABLE2", 1, 2, "一");
  h.answer(IdNo);
  h.key("F12");
  EXPECT_TRUE(h.is_open("HRB340"));
  EXPECT_TRUE(h.control("GTABLE2").has_focus());
  EXPECT_EQ(h.boxes().back()->title.substr(0, 14), sj("摘要作成の終了"));
  h.frame_close("HRB340");
  EXPECT_FALSE(h.is_open("HRB340"));
  EXPECT_EQ(dt::read_texts("DTK ", "100000")->at(0), "一");
}

}  // namespace
}  // namespace hrb
