// A company file gone as a whole (every record deleted with the file a store all the same, cut to
// size 0, other bytes in its place, removed) where the company's own records say it held records,
// followed as a user meets it: ⑧ never works the totals from it and names what brings it back,
// the save asks before it replaces the earlier set, the new year refuses, and the saved set
// registered again makes the company whole.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "common/file_ids.h"
#include "common/records/dfs.h"
#include "common/records/dks.h"
#include "common/records/dksj.h"
#include "common/records/dkt.h"
#include "common/records/dmt.h"
#include "runtime/files/keyed_file.h"
#include "runtime/testing/harness.h"
#include "runtime/text/text.h"
#include "testing/company/company.h"
#include "testing/company/tests/new_year.h"
#include "testing/company/tests/remedy.h"
#include "testing/company/tests/saved_set.h"
#include "whole/whole.h"

namespace hrb {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

constexpr const char* kSavedSet = "保存したデータがあるときは、データメニューの「② 事業所登録」で登録し直してください。";
constexpr const char* kRefused = "「⑧ 残高再集計」では元に戻せないファイルがあるため、復旧・集計を行いません。科目の残高も仕訳も変えていません。\r";

// The file's rows deleted, every tree of it, the file a store all the same.
void empty_rows(const std::filesystem::path& file) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
  std::vector<std::string> tables;
  sqlite3_exec(
      db, "SELECT name FROM sqlite_master WHERE type = 'table' AND (name = 'hrb_rec' OR name LIKE 'hrb_key%')",
      [](void* out, int, char** row, char**) {
        static_cast<std::vector<std::string>*>(out)->push_back(row[0]);
        return 0;
      },
      &tables, nullptr);
  for (const std::string& t : tables) EXPECT_EQ(sqlite3_exec(db, ("DELETE FROM " + t).c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close_v2(db);
}

// Every file of a folder, by name, as bytes.
std::map<std::string, std::string> files_in(const std::filesystem::path& folder) {
  std::map<std::string, std::string> out;
  for (const auto& e : std::filesystem::recursive_directory_iterator(folder))
    if (e.is_regular_file()) {
      std::ifstream in(e.path(), std::ios::binary);
      out[e.path().lexically_relative(folder).string()] = {std::istreambuf_iterator<char>(in), {}};
    }
  return out;
}

// The journal emptied at rest in a company of three slips saved earlier: ⑧ refuses, naming the
// last slip number the master keeps and the saved set, and changes nothing (the totals stay what
// the journal fed them); the save asks with No the default, and No leaves the earlier set byte for
// byte; the new year refuses; ② from the saved set brings the slips back, and ⑧ and a start after
// it end whole.  (Before, ⑧ said 正常終了 and rewrote the totals to 0, the save replaced the set of
// three slips with none, and the new year carried an empty year.)
TEST(FilesGone, AJournalEmptiedAtRestIsMendedOnlyByTheSavedSet) {
  testing::Harness h;
  ASSERT_TRUE(fixture::saved_through_the_menu(h, {{.slip = 1, .date = 20240415, .debit = 100000, .credit = 501000, .amount = 10000},
                                                  {.slip = 2, .date = 20240501, .debit = 734000, .credit = 100000, .amount = 2500},
                                                  {.slip = 3, .date = 20240601, .debit = 100000, .credit = 501000, .amount = 700}}));
  h.frame_close("NRMENU4");
  const std::map<std::string, std::string> set = files_in(h.path("media"));
  ASSERT_FALSE(set.empty());
  const std::vector<DKM::Rec> accounts = fixture::accounts();
  empty_rows(h.path("DATA/D0001MT.DAT"));
  const std::string line = std::string("元帳データ（D0001MT.DAT）にレコードがありませんが、事業所マスタの最後の伝票番号は 3 です。") + kSavedSet;

  EXPECT_THAT(fixture::recovery_run(h), ElementsAre(kRefused + line, "データに異常があります"));
  EXPECT_EQ(fixture::accounts(), accounts) << "no total worked from the journal that is gone";
  EXPECT_THAT(fixture::postings(), IsEmpty());

  // The save asks, its default No; answered so, the earlier set stays byte for byte.
  int default_answer = 0;
  h.host().on_unexpected_box = [&](const form::MessageBoxRequest& r) {
    if (to_utf8(r.text).find("保存しますか？") != std::string::npos) default_answer = r.default_answer();
    return r.default_answer();
  };
  ASSERT_GE(h.open("HRB250.DLL", "HRB250"), 0);
  h.wait(100);
  const std::size_t at_save = h.boxes().size();
  h.click("B-RUN");
  h.key("F12");
  h.host().on_unexpected_box = nullptr;
  EXPECT_THAT(fixture::boxes_since(h, at_save),
              Contains("事業所のデータに復旧できていないところがあります。\r" + line +
                       "\r\rこのまま保存すると、保存場所の前回の保存データは、復旧できていないこの事業所のデータに置き換わります。\r保存しますか？"));
  EXPECT_EQ(default_answer, form::box::IdNo);
  EXPECT_EQ(files_in(h.path("media")), set);

  // The new year refuses, and carries nothing.
  const std::vector<std::string> year = fixture::new_year(h);
  EXPECT_THAT(year, Contains("事業所のデータに復旧できていないところがあるため、年度更新を行いません。\r" + line));
  EXPECT_THAT(year, Not(Contains(HasSubstr("正常終了"))));
  EXPECT_FALSE(fixture::list_entry(2));

  // ② from the saved set: the slips back, and whole.
  ASSERT_GE(h.open_program_screen("NRMENU4"), 0);
  h.wait(100);
  EXPECT_THAT(fixture::registered_over_the_company(h), Contains("登録を開始します。\rよろしいですか？"));
  h.frame_close("NRMENU4");
  EXPECT_EQ(fixture::postings().size(), 6u);
  fixture::expect_whole_after(h);
  EXPECT_THAT(fixture::totals_mismatches(), IsEmpty());
}

// Each recovered file gone as a whole where what else the company holds says it held records: the
// judgement's line (the file named, what says it held records, what mends it), ⑧'s refusal for
// the files the totals are worked from, its end for the others (never a success); a file nothing
// names (notes without a posting's mark, assets without a closing depreciation slip) is whole.
TEST(FilesGone, EachFileGoneIsToldWithWhatSaysItHeldRecordsAndWhatMendsIt) {
  enum class Run { Refused, Ended, Whole, NoCompany };
  struct Case {
    const char* what;
    std::function<void(testing::Harness&)> damage;
    std::string line;   // the judgement's first line (empty: whole)
    Run run;
    bool saved_set = true;
  };
  const auto remove = [](const char* file) { return [file](testing::Harness& h) { std::filesystem::remove(h.path(file)); }; };
  const auto zero = [](const char* file) { return [file](testing::Harness& h) { h.put_bytes(file, ""); }; };
  const auto other_bytes = [](const char* file) { return [file](testing::Harness& h) { h.put_bytes(file, "not a store\r\n"); }; };
  const auto rows_gone = [](const char* file) { return [file](testing::Harness& h) { empty_rows(h.path(file)); }; };
  const std::string unusable = "が読めません（ｺｰﾄﾞ=39）。\r";
  const Case cases[] = {
      {"the company master removed", remove("DATA/D0001JM.DAT"),
       std::string("事業所マスタ（D0001JM.DAT）がありませんが、この事業所の科目マスタと元帳データは残っています。") + kSavedSet, Run::NoCompany},
      {"the company master cut to size 0", zero("DATA/D0001JM.DAT"), "事業所マスタ（D0001JM.DAT）" + unusable + kSavedSet, Run::Refused},
      {"the chart's rows deleted", rows_gone("DATA/D0001KM.DAT"),
       std::string("科目マスタ（D0001KM.DAT）にレコードがありませんが、元帳データに仕訳があります（伝票番号 1 2）。") + kSavedSet, Run::Refused},
      {"the journal other bytes", other_bytes("DATA/D0001MT.DAT"), "元帳データ（D0001MT.DAT）" + unusable + kSavedSet, Run::Refused},
      {"the journal removed, the totals it fed", remove("DATA/D0001MT.DAT"),
       std::string("元帳データ（D0001MT.DAT）がありませんが、科目の残高には仕訳の集計があります（科目 100-000 501-000 734-000）。") + kSavedSet,
       Run::Refused},
      {"the notes' rows deleted, a posting's note mark", [&](testing::Harness& h) {
         std::vector<DMT::Rec> postings = fixture::postings();
         for (DMT::Rec& p : postings)
           if (p.get_int(DMT::MT_SWNO) == 1) p.set(DMT::MT_FSFLG, 1);
         fixture::write_file(DMT::decl(), "DMT ", postings);
         rows_gone("DATA/D0001FS.DAT")(h);
       },
       "付箋データ（D0001FS.DAT）にレコードがありませんが、付箋の付いた伝票があります（伝票番号 1）。"
       "日常の処理の「① 単行仕訳」または「② 振替伝票」の「修正」でこの伝票を呼び出し、「メモ」ボタンで付箋のメモを入力し直してから、伝票を登録し直してください。",
       Run::Ended, false},
      {"the notes' rows deleted, no note mark", rows_gone("DATA/D0001FS.DAT"), "", Run::Whole},
      {"the descriptions removed", remove("DATA/D0001TM.DAT"),
       std::string("摘要マスタ（D0001TM.DAT）がありませんが、事業所を作成したときの摘要モデルには摘要があります。") + kSavedSet, Run::Ended},
      {"the account descriptions cut to size 0", zero("DATA/D0001TK.DAT"), "科目別摘要マスタ（D0001TK.DAT）" + unusable + kSavedSet, Run::Ended},
      {"the asset table removed", remove("DATA/D0001KT.DAT"),
       std::string("固定資産テーブル（D0001KT.DAT）がありませんが、固定資産マスタには固定資産があります（固定資産 203-0001）。") + kSavedSet,
       Run::Ended},
      {"the assets' rows deleted, the closing depreciation slip", [&](testing::Harness& h) {
         DKSJ::Rec marker;
         marker.initialize();
         marker.set(DKSJ::KJ_KEY, 1);
         marker.set(DKSJ::KJ_SWNO, 2);
         marker.set(DKSJ::KJ_SWDT, 20240501);
         fixture::write_file<DKSJ::Rec>(DKSJ::decl(), "DKSJ", {marker});
         rows_gone("DATA/D0001KS.DAT")(h);
       },
       std::string("固定資産マスタ（D0001KS.DAT）にレコードがありませんが、元帳データには固定資産の減価償却の決算仕訳があります（伝票番号 2）。") + kSavedSet,
       Run::Ended},
      {"the assets' rows deleted, no closing slip", rows_gone("DATA/D0001KS.DAT"), "", Run::Whole},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::Harness h;
    fixture::make_company();
    fixture::post({{.slip = 1, .date = 20240415, .debit = 100000, .credit = 501000, .amount = 10000},
                   {.slip = 2, .date = 20240501, .debit = 734000, .credit = 100000, .amount = 2500}});
    fixture::write_file(DKT::decl(), "DKT ", fixture::asset_table({203}));
    fixture::write_file(DKS::decl(), "DKS ", std::vector<DKS::Rec>{fixture::asset(203, 1, 100000)});
    fixture::put_sticky_note(1, "確認");
    c.damage(h);
    common::FileIds ids;
    const recovery::NotWhole w = recovery::not_whole(ids);
    ASSERT_TRUE(w.failed.ok());
    if (c.line.empty()) {
      EXPECT_TRUE(w.whole()) << ::testing::PrintToString(w.texts());
    } else {
      ASSERT_FALSE(w.lines.empty());
      EXPECT_EQ(to_utf8(w.lines.front().text), c.line);
      EXPECT_EQ(w.saved_set, c.saved_set);
      // Each line gives what mends it: the box adds no ⑧ for it.
      EXPECT_THAT(to_utf8(recovery::not_whole_text(w, "年度更新")), Not(HasSubstr("「⑧ 残高再集計」を行い")));
    }
    const auto company_files = [&h] {
      std::map<std::string, std::string> mine = files_in(h.path("DATA"));
      std::erase_if(mine, [](const auto& f) { return !f.first.starts_with("D0001"); });
      return mine;
    };
    const std::map<std::string, std::string> before = company_files();
    const std::vector<std::string> told = fixture::recovery_run(h);
    switch (c.run) {
      case Run::Refused: EXPECT_THAT(told, ElementsAre(kRefused + c.line, "データに異常があります")); break;
      case Run::NoCompany: EXPECT_THAT(told, ElementsAre(kRefused + c.line)); break;
      case Run::Ended: EXPECT_THAT(told, ElementsAre("復旧・集計処理を終了しました。" + c.line)); break;
      case Run::Whole: EXPECT_THAT(told, ElementsAre("復旧・集計処理を正常終了しました")); break;
    }
    if (c.run == Run::Refused || c.run == Run::NoCompany) {
      EXPECT_EQ(company_files(), before) << "a refused run changes nothing";
    }
  }
}

}  // namespace
}  // namespace hrb
