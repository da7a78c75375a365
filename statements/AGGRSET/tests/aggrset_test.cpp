// The aggregation parameter screen on the installation's shipped parameters: the list, a line
// added, recalled, changed and deleted through the entry row, and what a store refuses.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "common/records/skp.h"
#include "runtime/files/file.h"
#include "runtime/files/keyed_file.h"
#include "runtime/testing/harness.h"
#include "runtime/text/text.h"
#include "testing/company/company.h"

namespace hrb {
namespace {

constexpr const char* kSkp = "DATA\\S0000KP.DAT";

std::optional<SKP::Rec> line_in_file(int kind, int table, int line) {
  files::KeyedFile f(SKP::decl());
  if (f.open(kSkp, files::OpenMode::Input) != "00") return std::nullopt;
  SKP::Rec p;
  p.set(SKP::KP_KEY, SKP::key(kind, table, line));
  const bool found = f.read(p) == "00";
  EXPECT_EQ(f.close(), "00");
  if (!found) return std::nullopt;
  return p;
}

int lines_in_file() {
  files::KeyedFile f(SKP::decl());
  if (f.open(kSkp, files::OpenMode::Input) != "00") return -1;
  SKP::Rec p;
  int n = 0;
  while (f.read_next(p) == "00") ++n;
  EXPECT_EQ(f.close(), "00");
  return n;
}

void write_lines(int count) {
  files::KeyedFile f(SKP::decl());
  ASSERT_EQ(f.open(kSkp, files::OpenMode::Output), "00");
  for (int i = 0; i < count; ++i) {
    SKP::Rec p;
    p.initialize();
    p.set(SKP::KP_KEY, SKP::key(1 + i / 891, 1 + i / 99 % 9, 1 + i % 99));
    ASSERT_EQ(f.write(p), "00");
  }
  ASSERT_EQ(f.close(), "00");
}

class Aggrset : public ::testing::Test {
 protected:
  testing::Harness h;

  void open() { ASSERT_GE(h.open("AGGRSET.DLL", "AGGRSET"), 0); }
  form::Control& list() { return h.control("AGGRSET", "TABLE1"); }
  form::Control& entry() { return h.control("AGGRSET", "TABLE2"); }
  int current_col() { return entry().current_col(); }
  // Types `text` into the entry row's current cell (when not empty) and presses Enter.
  void enter(std::string_view text) {
    if (!text.empty()) h.type(text);
    h.key("Enter");
  }
  // A whole line typed from 帳票 to 名前取込.
  void enter_line(std::initializer_list<std::string_view> cells) {
    h.click("TABLE2", 1, 1);
    for (std::string_view c : cells) enter(c);
  }
  // Every record of the file, in key order.
  std::string file_bytes() {
    files::KeyedFile f(SKP::decl());
    if (f.open(kSkp, files::OpenMode::Input) != "00") return "(not opened)";
    SKP::Rec p;
    std::string all;
    while (f.read_next(p) == "00") all += p.str();
    EXPECT_EQ(f.close(), "00");
    return all;
  }
};

TEST_F(Aggrset, ListsTheShippedLinesInKeyOrder) {
  const int shipped = lines_in_file();
  ASSERT_GT(shipped, 100);
  open();
  EXPECT_EQ(list().rows(), shipped);
  EXPECT_EQ(h.cell("TABLE1", 1, 1), "1");
  EXPECT_EQ(h.cell("TABLE1", 1, 2), "1");
  EXPECT_EQ(h.cell("TABLE1", 1, 3), "01");
  for (int r = 2; r <= list().rows(); ++r) {   // kind, table, line ascending
    const auto key = [&](int row) {
      return list().cell_value(row, 1).to_int() * 1000 + list().cell_value(row, 2).to_int() * 100 +
             list().cell_value(row, 3).to_int();
    };
    ASSERT_LT(key(r - 1), key(r)) << r;
  }
  EXPECT_EQ(h.active().focus()->name(), "TABLE2");
  EXPECT_EQ(current_col(), 1);
  EXPECT_TRUE(h.boxes().empty());
}

TEST_F(Aggrset, AMissingFileIsCreatedEmpty) {
  std::filesystem::remove(h.path("DATA/S0000KP.DAT"));
  open();
  EXPECT_EQ(list().rows(), 0);
  EXPECT_EQ(lines_in_file(), 0);
  h.click("PF12");
  EXPECT_FALSE(h.is_open("AGGRSET"));
}

// A file that is there but cannot be read is told by name, never shown as an empty, a partial or
// a whole list: its header overwritten (the opening refuses it), or its second half (a line part
// way cannot be read); the box says what makes the file again.  So is one read whole that then
// cannot be opened for update, by its code (before, that open was passed over and each recall and
// store told a file not open, "47").  After the box nothing is listed, and a line typed or deleted
// is told the same box and never reaches the file, which stays as it is.
TEST_F(Aggrset, AFileThatCannotBeReadIsToldByNameAndNeverWritten) {
  const std::string good = h.bytes("DATA/S0000KP.DAT");
  const auto remedy = [](const char* status) {
    return std::string("集計パラメータ（S0000KP.DAT）が読めません（ｺｰﾄﾞ=") + status +
           "）。\r控えから戻すか、ファイルを削除してから scripts/run で起動し直してください"
           "（scripts/run の mkinstall --update が初期値の行で作ります）。";
  };
  struct Case {
    const char* what;
    std::function<std::string(std::string)> spoil;   // the file's bytes spoilt, or a fault set
    std::string told;
  };
  const Case cases[] = {
      {"the header", [](std::string b) { return b.replace(0, 100, 100, '\xff'); }, remedy("39")},
      {"the second half", [](std::string b) { return b.replace(b.size() / 2, b.npos, b.size() - b.size() / 2, '\xff'); },
       remedy("92")},
      {"the open for update",
       [](std::string b) {
         files::inject_fault(fixture::path_of("SKP "), files::Op::Open, 2, files::status::kIoError);
         return b;
       },
       "集計パラメータ読込エラー。 ｺｰﾄﾞ=95"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string bytes = c.spoil(good);
    h.put_bytes("DATA/S0000KP.DAT", bytes);
    h.clear_trace();
    h.answer(form::box::IdOK);
    open();
    files::clear_faults();
    ASSERT_EQ(h.boxes().size(), 1u);
    EXPECT_EQ(h.last_box_text(), c.told);
    EXPECT_EQ(list().rows(), 0);
    // A new line, then the first shipped line's key deleted: each told again, nothing written.
    h.clear_trace();
    h.answer(form::box::IdOK);
    enter_line({"1", "1", "60", "", "100", "", "0"});
    ASSERT_EQ(h.boxes().size(), 1u);
    EXPECT_EQ(h.last_box_text(), c.told);
    h.clear_trace();
    h.answer(form::box::IdOK);
    enter_line({"1", "1", "01"});
    h.click("PF3");
    ASSERT_EQ(h.boxes().size(), 1u);
    EXPECT_EQ(h.last_box_text(), c.told);
    EXPECT_EQ(list().rows(), 0);
    h.click("PF12");
    EXPECT_TRUE(h.bytes("DATA/S0000KP.DAT") == bytes);
  }
}

TEST_F(Aggrset, TheListLoadsTwoThousandLinesWithANotice) {
  for (int count : {2000, 2500}) {
    write_lines(count);
    h.clear_trace();
    h.answer(form::box::IdOK);
    open();
    EXPECT_EQ(list().rows(), 2000) << count;
    EXPECT_EQ(h.last_box_text(), "パラメータの登録数は２０００までです。") << count;
    h.click("PF12");
  }
}

// A line past the list's 2000, which the screen never showed, stored with its key typed without
// its Enter: taken up first (shown in the entry row), never written over unseen.
TEST_F(Aggrset, ALinePastTheListIsShownBeforeItIsStoredOver) {
  write_lines(2500);
  {
    files::KeyedFile f(SKP::decl());
    ASSERT_EQ(f.open(kSkp, files::OpenMode::IO), "00");
    SKP::Rec p;
    p.set(SKP::KP_KEY, SKP::key(3, 3, 21));   // the 2001st line
    ASSERT_EQ(f.read(p), "00");
    p.set(SKP::KP_KMNM, sj("遠い行"));
    ASSERT_EQ(f.rewrite(p), "00");
    ASSERT_EQ(f.close(), "00");
  }
  const std::string before = file_bytes();
  h.answer(form::box::IdOK);
  open();
  for (const auto& [col, text] : {std::pair{1, "3"}, {2, "3"}, {3, "21"}, {4, "上書き"}, {7, "0"}}) {
    h.click("TABLE2", 1, col);
    h.type(text);
  }
  h.key("Enter");
  EXPECT_EQ(file_bytes(), before);
  EXPECT_EQ(h.cell("TABLE2", 1, 4), "遠い行");
}

TEST_F(Aggrset, AddRecallChangeDelete) {
  std::filesystem::remove(h.path("DATA/S0000KP.DAT"));
  open();
  // Add: 100200 makes slots 1 and 2, a 1, a blank and a 2 make 102 (slot 16).
  enter_line({"1", "1", "60", "テスト科目", "100200", "1 2", "2"});
  ASSERT_TRUE(h.boxes().empty()) << h.last_box_text();
  auto p = line_in_file(1, 1, 60);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->get_int(SKP::KP_KMCD.at(1)), 100);
  EXPECT_EQ(p->get_int(SKP::KP_KMCD.at(2)), 200);
  EXPECT_EQ(p->get_int(SKP::KP_KMCD.at(3)), 0);
  EXPECT_EQ(p->get_int(SKP::KP_KMCD.at(16)), 102);
  EXPECT_EQ(text::rtrim(p->get(SKP::KP_KMNM)), sj("テスト科目"));
  EXPECT_EQ(p->get_int(SKP::KP_NMTORI), 2);
  EXPECT_EQ(list().rows(), 1);
  EXPECT_EQ(h.cell("TABLE1", 1, 5), "100200");
  EXPECT_EQ(h.cell("TABLE1", 1, 6), "102");
  // The entry row keeps 帳票 and 表 for the next line; the cursor is back on 帳票.
  EXPECT_EQ(h.cell("TABLE2", 1, 1), "1");
  EXPECT_EQ(h.cell("TABLE2", 1, 2), "1");
  EXPECT_EQ(h.cell("TABLE2", 1, 3), "");
  EXPECT_EQ(h.cell("TABLE2", 1, 5), "");
  EXPECT_EQ(current_col(), 1);

  // Recall by key: Enter on 行 fills the rest.
  h.click("TABLE2", 1, 3);
  enter("60");
  EXPECT_EQ(h.cell("TABLE2", 1, 4), "テスト科目");
  EXPECT_EQ(h.cell("TABLE2", 1, 5), "100200");
  EXPECT_EQ(h.cell("TABLE2", 1, 7), "2");
  EXPECT_EQ(current_col(), 4);

  // Change: slot 1 becomes 110, the name source 1; the list row follows in place.
  enter("");
  h.type("110200");
  h.key("Enter");
  enter("");
  enter("1");
  p = line_in_file(1, 1, 60);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->get_int(SKP::KP_KMCD.at(1)), 110);
  EXPECT_EQ(p->get_int(SKP::KP_KMCD.at(16)), 102);   // the second column kept
  EXPECT_EQ(p->get_int(SKP::KP_NMTORI), 1);
  EXPECT_EQ(list().rows(), 1);
  EXPECT_EQ(h.cell("TABLE1", 1, 5), "110200");
  EXPECT_EQ(h.cell("TABLE1", 1, 7), "1");

  // A click on the list recalls the line, cursor on 科目名; PF3 deletes it unasked.
  h.click("TABLE1", 1, 2);
  EXPECT_EQ(h.cell("TABLE2", 1, 3), "60");
  EXPECT_EQ(current_col(), 4);
  h.click("PF3");
  EXPECT_FALSE(line_in_file(1, 1, 60));
  EXPECT_EQ(list().rows(), 0);
  EXPECT_EQ(h.cell("TABLE2", 1, 3), "60");   // the entry row keeps the deleted line
  EXPECT_TRUE(h.boxes().empty());
}

TEST_F(Aggrset, RefusedStoresLeaveTheFile) {
  open();
  const std::string before = file_bytes();
  const int rows = list().rows();
  struct Case { std::vector<std::string_view> cells; const char* message; };
  const Case cases[] = {
      {{"1", "1", "60", "", "10A", "", "0"}, "科目コードに数字以外の指定があります"},
      {{"1", "1", "60", "", "１００", "", "0"}, "科目コードに数字以外の指定があります"},
      {{"1", "1", "60", "", "100998", "", "0"}, "科目コードの指定に誤りがあります"},
      {{"1", "1", "60", "", "100", "", "3"}, "名前取込は０～２で指定して下さい"},   // no hub knows 3-9
      {{"1", "1", "60", "", "100", "", "9"}, "名前取込は０～２で指定して下さい"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    h.clear_trace();
    h.click("TABLE2", 1, 1);
    for (std::size_t i = 0; i < c.cells.size(); ++i) {
      if (i + 1 == c.cells.size()) h.answer(form::box::IdOK);
      enter(c.cells[i]);
    }
    EXPECT_EQ(h.last_box_text(), c.message);
    EXPECT_EQ(current_col(), 1);
    EXPECT_EQ(file_bytes(), before);
    EXPECT_EQ(list().rows(), rows);
  }
  // 表 0: Enter on 名前取込 sends the cursor to 表 and stores nothing.
  h.clear_trace();
  enter_line({"1", "0", "60", "", "100", "", "0"});
  EXPECT_EQ(current_col(), 2);
  EXPECT_TRUE(h.boxes().empty());
  EXPECT_EQ(file_bytes(), before);
}

// An account the user added to the current company's chart, which no model has, is taken like a
// model's; a code neither has is still refused.
TEST_F(Aggrset, AnAccountOfTheCompanysOwnChartIsTaken) {
  fixture::make_company({.business_type = 1});
  fixture::put_account(fixture::account_record(897, 0, 897, "災害損失"));
  open();
  h.answer(form::box::IdOK);
  enter_line({"1", "1", "60", "", "100998", "", "0"});
  EXPECT_EQ(h.last_box_text(), "科目コードの指定に誤りがあります");
  EXPECT_FALSE(line_in_file(1, 1, 60));
  h.clear_trace();
  enter_line({"1", "1", "60", "", "759897", "", "1"});
  EXPECT_TRUE(h.boxes().empty());
  const std::optional<SKP::Rec> stored = line_in_file(1, 1, 60);
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->get_int(SKP::KP_KMCD.at(1)), 759);
  EXPECT_EQ(stored->get_int(SKP::KP_KMCD.at(2)), 897);
}

// A store whose read of the parameter file or of the company's account master fails: told in the
// words of that read with the file and the code, the parameter file as it was; the same line stored
// once nothing fails.  A recall that failed leaves the entry row without the line: the store takes
// it up first (shown, nothing stored), never writing the row over a line it did not show.
// (Before, a parameter line that could not be read was dropped without a word but for another
// program's lock, an account that could not be read was refused as a wrong code, and a row whose
// recall failed was stored over its line.)
TEST_F(Aggrset, AStoreWhoseReadFailsIsToldAndStoresNothing) {
  fixture::make_company({.business_type = 1});
  fixture::put_account(fixture::account_record(897, 0, 897, "災害損失"));
  struct Case {
    const char* what;
    const char* id;
    // The read that fails, each case from an empty entry row: the parameter file's first is the
    // recall at 行, its second the store's.
    int nth;
  };
  const Case cases[] = {{"集計パラメータ", "SKP ", 1}, {"集計パラメータ", "SKP ", 2}, {"科目マスタ", "DKM ", 1}};
  open();
  const std::string before = file_bytes();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.id) + " read " + std::to_string(c.nth));
    h.clear_trace();
    for (int col = 1; col <= 7; ++col) entry().set_cell(1, col, "");
    h.answer(form::box::IdOK);
    files::inject_fault(fixture::path_of(c.id), files::Op::Read, c.nth, files::status::kIoError);
    enter_line({"1", "1", "60", "", "759897", "", "1"});
    files::clear_faults();
    ASSERT_EQ(h.boxes().size(), 1u);
    EXPECT_THAT(h.last_box_text(), ::testing::AllOf(::testing::HasSubstr(c.what), ::testing::HasSubstr("ｺｰﾄﾞ=95")));
    EXPECT_EQ(file_bytes(), before);
  }
  h.clear_trace();
  enter_line({"1", "1", "60", "", "759897", "", "1"});
  EXPECT_TRUE(h.boxes().empty()) << h.last_box_text();
  EXPECT_TRUE(line_in_file(1, 1, 60));
}

}  // namespace
}  // namespace hrb
