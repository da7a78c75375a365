// The fixed-asset table screen and the rate-table screen, driven as a user would.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "testing/company/company.h"
#include "testing/company/tests/failing_calls.h"
#include "assets/engine/depreciation.h"
#include "assets/engine/rate_text.h"
#include "common/file_ids.h"
#include "common/records/dkt.h"
#include "common/records/rb961_410_interface.h"
#include "common/records/skr.h"
#include "common/records/skrs.h"
#include "common/records/sktm.h"
#include "runtime/shared/shared.h"
#include "runtime/testing/harness.h"
#include "runtime/testing/keyed_records.h"
#include "runtime/text/text.h"

namespace hrb {
namespace {

using form::box::IdNo;
using form::box::IdOK;
using form::box::IdYes;

std::string path(std::string_view id) { return common::FileIds().path(id); }
std::vector<DKT::Rec> table(std::string_view id) {
  return testing::read_all<DKT::Rec>(id == "SKTM" ? SKTM::decl() : DKT::decl(), path(id));
}
std::vector<SKR::Rec> old_rates() { return testing::read_all<SKR::Rec>(SKR::decl(), path("SKR ")); }
std::vector<SKRS::Rec> new_rates() { return testing::read_all<SKRS::Rec>(SKRS::decl(), path("SKRS")); }
std::optional<DKT::Rec> find(std::string_view id, int code) {
  for (const DKT::Rec& r : table(id))
    if (r.get_int(DKT::KT_KMCD) == code) return r;
  return std::nullopt;
}

class Hrb960 : public ::testing::Test {
 protected:
  void SetUp() override {
    fixture::make_company({.from_models = false});
    ASSERT_GE(h.open("HRB960.DLL", "HRB960"), 0);
  }
  void choose(int kind, int file) {
    h.type("GI-SYORIKB", std::to_string(kind));
    h.key("Enter");
    h.type("GI-SENTAKU", std::to_string(file));
    h.key("Enter");
  }
  void enter(int code, std::string_view name, int limit, int residual, std::string_view max) {
    h.type("GI-CODE", std::to_string(code));
    h.key("Enter");
    h.type("GI-SYURUI", name);
    h.key("Enter");
    h.type(std::to_string(limit));
    h.key("Enter");
    h.type(std::to_string(residual));
    h.key("Enter");
    h.type(max);
  }
  // A kind created in the company's table: limit 95 %, residual 10 %.
  void create(int code, std::string_view name, std::string_view max) {
    choose(1, 1);
    enter(code, name, 95, 10, max);
    h.answer(IdYes);
    h.key("F2");
    ASSERT_TRUE(find("DKT ", code));
  }
  testing::Harness h;
};

TEST_F(Hrb960, CreateChangeAndDeleteInTheCompanyTableAndTheModel) {
  EXPECT_EQ(h.shows("GD-JMNAM"), "山田商店");
  EXPECT_FALSE(h.control("PF3").enabled());
  EXPECT_TRUE(h.control("PF4").enabled());
  choose(1, 1);
  enter(210, "器具備品の一部です", 95, 10, "-5000");
  h.answer(IdYes);
  h.key("F2");
  auto r = find("DKT ", 210);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->get(DKT::KT_SYURUI), sj("器具備品の一"));   // 12 bytes, no split character
  EXPECT_EQ(r->get(DKT::KT_SYOGEN), Decimal(95));
  EXPECT_EQ(r->get(DKT::KT_SZANGAK), Decimal(-5000));
  EXPECT_EQ(h.shows("GI-CODE"), "");
  EXPECT_FALSE(find("SKTM", 210));

  // The same code again: the lookup tells it and the screen stays.
  h.type("GI-CODE", "210");
  h.answer(IdOK);
  h.key("Enter");
  EXPECT_EQ(h.last_box_text(), "その科目コードはすでに作成されています");
  EXPECT_TRUE(h.is_open("HRB960"));

  // The model: a kind of its own.
  choose(1, 2);
  enter(212, "果樹", 95, 10, "0");
  h.answer(IdYes);
  h.key("F2");
  EXPECT_TRUE(find("SKTM", 212));
  EXPECT_FALSE(find("DKT ", 212));

  // Change a code that is not there: the lookup tells it, the screen stays.
  choose(2, 1);
  h.type("GI-CODE", "299");
  h.answer(IdOK);
  h.key("Enter");
  EXPECT_EQ(h.last_box_text(), "その科目コードは作成されていません");
  EXPECT_TRUE(h.is_open("HRB960"));

  // Change: the record is shown, edited and rewritten.
  h.type("GI-CODE", "210");
  h.key("Enter");
  EXPECT_EQ(h.shows("GI-SYOGEN"), "95");
  h.type("GI-ZANWARI", "5");
  h.answer(IdYes);
  h.key("F2");
  EXPECT_EQ(find("DKT ", 210)->get(DKT::KT_ZANWARI), Decimal(5));

  // Delete: the lookup asks; No keeps it, Yes deletes and clears the values but not the code.
  choose(3, 1);
  h.type("GI-CODE", "210");
  h.answer(IdNo);
  h.key("Enter");
  EXPECT_TRUE(find("DKT ", 210));
  h.type("GI-CODE", "210");
  h.answer(IdYes);
  h.key("Enter");
  EXPECT_FALSE(find("DKT ", 210));
  EXPECT_EQ(h.shows("GI-CODE"), "210");
  EXPECT_EQ(h.shows("GI-SYURUI"), "");
}

// F2 without a lookup: with no kind chosen, or in the delete kind, it writes nothing; a create of
// a code that exists and a change of one that does not are told in the screen's words and the
// screen stays with what was typed, to be mended.  (The table's refusal had been told as an
// unusable table and the screen closed; with no kind, or kind 3, F2 rewrote the record.)
TEST_F(Hrb960, F2WritesOnlyWhatItsKindAsksAndTellsACodeInTheWay) {
  create(210, "器具備品", "0");
  const auto before = table("DKT ");
  h.key("F12");
  struct Case {
    int kind;        // 0: none chosen
    int code;
    const char* question;   // none: no question
    const char* told;
  } cases[] = {
      {0, 210, nullptr, "処理区分の選択が間違っています"},
      {3, 210, nullptr, "処理区分の選択が間違っています"},
      {1, 210, "固定資産テーブルを作成しますか？", "その科目コードはすでに作成されています"},
      {2, 299, "固定資産テーブルを修正しますか？", "その科目コードは作成されていません"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    ASSERT_GE(h.open("HRB960.DLL", "HRB960"), 0);
    if (c.kind) choose(c.kind, 1);
    h.type("GI-CODE", std::to_string(c.code));   // no Enter: no lookup
    h.type("GI-SYURUI", "書換");
    h.type("GI-SYOGEN", "90");
    const std::size_t from = h.boxes().size();
    if (c.question) h.answer(IdYes);
    h.answer(IdOK);
    h.key("F2");
    std::vector<std::string> told;
    for (std::size_t i = from; i < h.boxes().size(); ++i) told.push_back(to_utf8(h.boxes()[i]->text));
    std::vector<std::string> want;
    if (c.question) want.push_back(c.question);
    want.push_back(c.told);
    EXPECT_EQ(told, want);
    EXPECT_TRUE(h.is_open("HRB960"));
    EXPECT_EQ(h.shows("GI-SYURUI"), "書換");
    const auto now = table("DKT ");
    ASSERT_EQ(now.size(), before.size());
    for (std::size_t i = 0; i < now.size(); ++i) EXPECT_EQ(now[i].view(), before[i].view()) << i;
    h.key("F12");
  }
}

// A kind registered with F2 while one write, sync or lock of the table fails (a full disk, an
// I/O error), or a read of the control file its path comes from: stored as with nothing failing,
// or told with its code and the line of its kind, naming the file, nothing stored.  (Before, a
// commit the disk refused was told by the file's name alone, without its kind, and a control
// file that could not be read as the table with code 91.)
TEST(Hrb960Failures, AStoreThatFailsIsToldByItsKindAndStoresNothing) {
  testing::Harness h;
  h.host().on_unexpected_box = [](const form::MessageBoxRequest& r) { return r.default_answer(); };
  fixture::make_company({.from_models = false});
  const std::map<std::string, std::string> made = h.folder_bytes("DATA");
  const auto stored = [] {
    const std::optional<DKT::Rec> r = find("DKT ", 210);
    return r ? std::string(r->view()) : std::string("none");
  };
  const auto register_210 = [&](const fixture::CallSweep& sweep, bool from_the_start) {
    if (from_the_start) sweep.arm();
    if (h.open("HRB960.DLL", "HRB960") < 0 || !h.is_open("HRB960")) return;
    if (!from_the_start) sweep.arm();
    // Each step while the screen stays (a failure it told may have closed it).
    for (const auto& [control, typed] : {std::pair{"GI-SYORIKB", "1"}, {"GI-SENTAKU", "1"}, {"GI-CODE", "210"}}) {
      if (!h.is_open("HRB960")) return;
      h.type(control, typed);
      h.key("Enter");
    }
    if (!h.is_open("HRB960")) return;
    h.type("GI-SYURUI", "器具備品");
    h.key("F2");
  };
  for (const int err : {ENOSPC, EIO}) {
    SCOPED_TRACE(err);
    fixture::CallSweep sweep(h, made, hrb::testing::kWrite | hrb::testing::kSync | hrb::testing::kLock, "D0001KT.DAT", err);
    const fixture::Swept good = sweep.run([&] { register_210(sweep, false); }, stored, "none");
    EXPECT_NE(good.stored, "none");
  }
  fixture::CallSweep control(h, made, hrb::testing::kOpen | hrb::testing::kRead, "S0000CMK.DAT");
  control.run([&] { register_210(control, true); }, stored, "none");
}

// The maximum residual value takes the eleven digits the table keeps (the installation's model
// may hold them too): stored as typed and shown again whole.
TEST_F(Hrb960, AnElevenDigitMaximumResidualValueIsKeptWhole) {
  create(210, "器具備品", "-98765432109");
  EXPECT_EQ(find("DKT ", 210)->get(DKT::KT_SZANGAK), Decimal(-98'765'432'109LL));
  choose(2, 1);
  h.type("GI-CODE", "210");
  h.key("Enter");
  EXPECT_EQ(h.shows("GI-SZANGAK"), "-98,765,432,109");
}

TEST_F(Hrb960, WrongKindsAreToldAndF4OpensTheRateTable) {
  h.type("GI-SYORIKB", "4");
  h.answer(IdOK);
  h.key("Enter");
  EXPECT_EQ(h.last_box_text(), "処理区分の選択が間違っています");
  EXPECT_TRUE(h.control("GI-SYORIKB").has_focus());
  h.type("GI-SYORIKB", "1");
  h.key("Enter");
  h.type("GI-SENTAKU", "3");
  h.answer(IdOK);
  h.key("Enter");
  EXPECT_EQ(h.last_box_text(), "選択区分の内容が間違っています");
  shared::record<RB961_410_INTERFACE>().set(RB961_410_INTERFACE::VALUE, 1);
  h.key("F4");
  EXPECT_TRUE(h.is_open("HRB961"));
  EXPECT_EQ(shared::record<RB961_410_INTERFACE>().get(RB961_410_INTERFACE::VALUE), Decimal(0));
  EXPECT_TRUE(h.control("HRB961", "PF2").enabled());
}

void write_text(testing::Harness& h, const std::vector<std::string>& lines) {
  std::ofstream out(h.path("旧減価償却率表.CSV"), std::ios::binary);
  for (const std::string& l : lines) out << sj(l) << "\r\n";
}

class Hrb961 : public ::testing::Test {
 protected:
  void open(int from) {
    shared::record<RB961_410_INTERFACE>().set(RB961_410_INTERFACE::VALUE, from);
    ASSERT_GE(h.open("HRB960.DLL", "HRB961"), 0);
  }
  void show(std::string_view ym) {
    h.type("TXTTEKIYOUYM", ym);
    h.key("Enter");
  }
  void type_cell(int row, int col, std::string_view v) {
    h.click("TABLE1", row, col);
    h.type(v);
    h.key("Enter");
  }
  testing::Harness h;
};

TEST_F(Hrb961, OpensOnTheNewestSetAndShowsEachRowAtItsLife) {
  open(0);
  EXPECT_EQ(h.shows("TXTTEKIYOUYM"), "2012/04");
  EXPECT_EQ(h.cell("TABLE1", 1, 0), "2");
  EXPECT_EQ(h.cell("TABLE1", 9, 2), "200");    // life 10 at 0.200
  EXPECT_EQ(h.cell("TABLE1", 9, 4), "6552");
  EXPECT_EQ(h.cell("TABLE1", 1, 3), "");       // life 2 has no revised rate
  show("0");
  EXPECT_EQ(h.cell("TABLE1", 9, 2), "206");
  EXPECT_EQ(h.cell("TABLE1", 9, 4), "");
  EXPECT_FALSE(h.control("TABLE1").col_enabled(3));
  // A month with no set there: a blank grid, the revised and guarantee columns left as they
  // were.  A month 13 names no month and is refused, kept for mending.
  show("200712");
  EXPECT_EQ(h.cell("TABLE1", 9, 1), "");
  EXPECT_FALSE(h.control("TABLE1").col_enabled(3));
  h.answer(IdOK);
  show("200713");
  EXPECT_EQ(h.last_box_text(), "日付が正しくありません。");
  for (int i = 0; i < 6; ++i) h.key("Backspace");

  // A set registered for a later month; then a set missing life 5 shows a blank row there.
  show("202504");
  EXPECT_EQ(h.cell("TABLE1", 9, 2), "");
  type_cell(9, 2, "190");
  type_cell(3, 1, "300");
  h.answer(IdYes);
  h.key("F2");
  int in_set = 0;
  for (const SKRS::Rec& r : new_rates()) in_set += r.get(SKRS::KRS_TEKIYOUYM) == 202504;
  EXPECT_EQ(in_set, 99);
  // The engine reads the new set for an asset acquired from its month, the set before for one
  // acquired earlier.
  files::KeyedFile kr(SKR::decl()), krs(SKRS::decl());
  ASSERT_TRUE(kr.open(path("SKR "), files::OpenMode::Input).ok());
  ASSERT_TRUE(krs.open(path("SKRS"), files::OpenMode::Input).ok());
  const assets::FileRateTables tables(kr, krs);
  auto later = assets::lookup_rates(tables, {'@', 20250401, 10, assets::kDeclining});
  auto before = assets::lookup_rates(tables, {'R', 70331, 10, assets::kDeclining});
  auto gap = assets::lookup_rates(tables, {'@', 20250401, 2, assets::kDeclining});
  ASSERT_TRUE(later && before && gap);
  EXPECT_EQ(later->set_ym, 202504);
  EXPECT_EQ(later->rate, 190);
  EXPECT_EQ(before->set_ym, 201204);
  EXPECT_EQ(before->rate, 200);
  EXPECT_EQ(gap->rate, 0);   // every row of the grid is stored; a blank cell as 0
  files::ignore(kr.close(), "read only");
  files::ignore(krs.close(), "read only");
}

// F2 registers the table on display, whatever has been typed into the year-month since: the
// old-rate table shown and 202504 typed changes the old-rate table and makes no set 202504; a set
// shown and 0 typed changes the set and leaves the old-rate table.  (Stored under the month
// typed, 0 typed over a set replaced the old-rate table by the set's rates.)
TEST_F(Hrb961, RegistersTheTableShownNotTheMonthTyped) {
  open(0);
  show("0");
  type_cell(9, 1, "111");
  h.type("TXTTEKIYOUYM", "202504");   // typed, no Enter
  h.answer(IdYes);
  h.key("F2");
  for (const SKRS::Rec& r : new_rates()) EXPECT_NE(r.get(SKRS::KRS_TEKIYOUYM), Decimal(202504));
  ASSERT_EQ(old_rates().size(), 99u);
  for (const SKR::Rec& r : old_rates()) {
    if (r.get(SKR::KR_TAIYONEN) == 10) {
      EXPECT_EQ(r.get(SKR::KR_TEIGAKU), Decimal(111));
    }
  }

  show("201204");
  type_cell(9, 2, "199");
  h.type("TXTTEKIYOUYM", "0");
  h.answer(IdYes);
  h.key("F2");
  for (const SKR::Rec& r : old_rates())
    if (r.get(SKR::KR_TAIYONEN) == 10) {
      EXPECT_EQ(r.get(SKR::KR_TEIGAKU), Decimal(111));
      EXPECT_EQ(r.get(SKR::KR_TEIRITU), Decimal(206));   // the old table's own, not the set's
    }
  for (const SKRS::Rec& r : new_rates()) {
    if (r.get(SKRS::KRS_TEKIYOUYM) == 201204 && r.get(SKRS::KRS_TAIYONEN) == 10) {
      EXPECT_EQ(r.get(SKRS::KRS_TEIRITU), Decimal(199));
    }
  }
}

// A rate cell takes the digits its table keeps, five in a set of the new-rate table, three in
// the old-rate table, the digits past them refused as they are typed: what is registered is the
// rate the cell shows, and the table read again shows it.
TEST_F(Hrb961, ARateCellTakesTheDigitsItsTableKeeps) {
  const struct {
    const char* ym;   // the table shown
    int row, col;
    const char* typed;
    const char* shown;
  } cases[] = {{"201204", 9, 1, "123456", "12345"}, {"201204", 10, 4, "99999", "99999"},
               {"0", 9, 1, "1000", "100"},        {"0", 10, 2, "123456", "123"},
               {"0", 11, 1, "99999", "999"}};
  open(0);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.ym) + " " + c.typed);
    show(c.ym);
    type_cell(c.row, c.col, c.typed);
    EXPECT_EQ(h.cell("TABLE1", c.row, c.col), c.shown);
    h.answer(IdYes);
    h.key("F2");
    show(c.ym);
    EXPECT_EQ(h.cell("TABLE1", c.row, c.col), c.shown);
  }
}

// F2 right after a rate is typed, with no Enter: the rate the cell shows is registered, in a set
// of the new-rate table and in the old-rate table.
TEST_F(Hrb961, F2RegistersTheRateBeingTyped) {
  const struct {
    const char* ym;   // the table shown
    int row, col;
    const char* typed;
  } cases[] = {{"201204", 9, 2, "190"}, {"0", 9, 1, "111"}};
  open(0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ym);
    show(c.ym);
    h.click("TABLE1", c.row, c.col);
    h.type(c.typed);
    h.answer(IdYes);
    h.key("F2");
    show(c.ym);                                   // read again from the table
    EXPECT_EQ(h.cell("TABLE1", c.row, c.col), c.typed);
  }
}

// From the asset card the screen is a reference: nothing registers, the rate columns are shut
// (a set shown opens its revised and guarantee columns, the old-rate table shuts them again);
// the text import stays and rebuilds the old-rate table.
TEST_F(Hrb961, ReadOnlyFromTheAssetCard) {
  open(1);
  EXPECT_FALSE(h.control("PF2").enabled());
  EXPECT_FALSE(h.control("PUSH1").enabled());
  for (int c = 1; c <= 4; ++c) EXPECT_FALSE(h.control("TABLE1").col_enabled(c)) << c;
  // Whatever table it shows, no rate column opens.
  show("200704");
  for (int c = 1; c <= 4; ++c) EXPECT_FALSE(h.control("TABLE1").col_enabled(c)) << c;
  show("0");
  EXPECT_FALSE(h.control("TABLE1").col_enabled(3));
  const auto before = new_rates().size();
  h.key("F2");
  EXPECT_EQ(new_rates().size(), before);
  // The text import stays shut: the old-rate table is never rebuilt from the reference.
  write_text(h, {"耐用年数,旧定額法,旧定率法", "2,0.500,0.684", "3,0.333,0.536"});
  h.click("PUSH1");
  EXPECT_EQ(old_rates().size(), 99u);
}

// One call of a rate table failing as the screen opens, shows the table and registers a rate
// typed into it (an open, a read or a lock, at each position in turn): either the rate goes in
// with every other row of the table as it was, or the table stays as it was and the failure is
// told.  A table that could not be read whole shows blank and takes no typing and no F2.
// (Before, a read that failed showed the table blank without a word, and registering the one
// rate typed then stored every other row of the table as 0.)
TEST(Hrb961Failures, ATableItCouldNotReadIsNeverRegisteredBlank) {
  struct Case {
    const char* file;
    const char* ym;   // the table shown
  };
  const Case cases[] = {{"S0000KR.DAT", "0"}, {"S0000KRS.DAT", "201204"}};
  testing::Harness h;
  h.host().on_unexpected_box = [](const form::MessageBoxRequest& r) { return r.default_answer(); };
  fixture::make_company({.from_models = false});
  const std::map<std::string, std::string> made = h.folder_bytes("DATA");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const bool old_table = std::string_view(c.ym) == "0";
    // The table's records, one after the other.
    auto table = [&] {
      std::string v;
      if (old_table)
        for (const SKR::Rec& r : old_rates()) v += r.str();
      else
        for (const SKRS::Rec& r : new_rates()) v += r.str();
      return v;
    };
    h.put_folder_bytes("DATA", made);
    const std::string before = table();
    fixture::CallSweep sweep(h, made, hrb::testing::kOpen | hrb::testing::kRead | hrb::testing::kLock, c.file);
    // The screen opened on the data as made, the table shown, the life 10's first rate typed and
    // registered.
    const fixture::Swept good = sweep.run(
        [&] {
          sweep.arm();
          shared::record<RB961_410_INTERFACE>().set(RB961_410_INTERFACE::VALUE, 0);
          if (h.open("HRB960.DLL", "HRB961") < 0 || !h.is_open("HRB961")) return;
          h.type("TXTTEKIYOUYM", c.ym);
          h.key("Enter");
          if (h.control("TABLE1").col_enabled(1)) {
            h.click("TABLE1", 9, 1);
            h.type("111");
            h.key("Enter");
          }
          h.key("F2");
        },
        table, before);
    EXPECT_EQ(good.told, std::vector<std::string>{"登録しますか？"});
    ASSERT_EQ(good.stored.size(), before.size());
    int changed = 0;
    const std::size_t len = old_table ? SKR::Rec().size() : SKRS::Rec().size();
    for (std::size_t at = 0; at < before.size(); at += len) changed += good.stored.compare(at, len, before, at, len) != 0;
    EXPECT_EQ(changed, 1) << "the one rate typed";
  }
}

TEST_F(Hrb961, TextImportReplacesTheOldTableOnlyWhenEveryLineIsGood) {
  open(0);
  show("0");
  type_cell(9, 1, "111");
  h.answer(IdYes);
  h.key("F2");
  // The shipped text restores the table, shown from a set.
  show("201204");
  h.click("PUSH1");
  EXPECT_EQ(h.shows("TXTTEKIYOUYM"), "0000/00");
  EXPECT_EQ(h.cell("TABLE1", 9, 1), "100");
  ASSERT_EQ(old_rates().size(), 99u);
  // A repeated life: refused at its line, named for the user to mend, the table untouched and
  // shown.
  write_text(h, {"耐用年数,旧定額法,旧定率法", "2,0.500,0.684", "", "3,0.333,0.536", "3,0.334,0.536"});
  h.answer(IdOK);
  show("201204");
  h.click("PUSH1");
  EXPECT_EQ(h.last_box_text(), "減価償却率マスタ書き込みエラー（5行目）");
  EXPECT_EQ(old_rates().size(), 99u);
  EXPECT_EQ(h.cell("TABLE1", 9, 1), "100");
  // Blank lines, between the rows and after them, hold no row.
  write_text(h, {"耐用年数,旧定額法,旧定率法", "2,0.500,0.684", "", "3,333,0.536,x", "", ""});
  h.click("PUSH1");
  ASSERT_EQ(old_rates().size(), 2u);
  EXPECT_EQ(old_rates()[1].get(SKR::KR_TEIGAKU), Decimal(333));
  EXPECT_EQ(h.cell("TABLE1", 2, 1), "333");
  // No text: the table stays and is shown.
  std::filesystem::remove(h.path("旧減価償却率表.CSV"));
  show("201204");
  h.click("PUSH1");
  EXPECT_EQ(old_rates().size(), 2u);
  EXPECT_EQ(h.cell("TABLE1", 1, 1), "500");
}

TEST(OldRateText, ParsesEveryLineOrRefusesTheFirstBadOne) {
  struct Case {
    std::vector<std::string> lines;
    int bad;
    std::size_t rows;
  };
  const Case cases[] = {
      {{"h"}, 0, 0},
      {{}, 0, 0},
      {{"h", "2,0.500,0.684", "", "   ", "10,100,206", ""}, 0, 2},   // blank lines hold no row
      {{"h", "3,0.333,0.536,0.999"}, 0, 1},
      {{"h", ",2,0.5,0.684"}, 0, 1},                       // a comma that opens the line is the life's
      {{"h", "2,1.000,0.684"}, 2, 0},                      // a rate of 1 does not fit the table
      {{"h", "2,0.5,0.684", "2,0.5,0.684"}, 3, 0},
      {{"h", "12345,0.1,0.1"}, 2, 0},                      // a life of more than three digits
      {{"h", "5,0.0833,0.1"}, 0, 1},
      {{"h", "0,0.1,0.1"}, 2, 0},                          // no life 0
      {{"h", ",0.1,0.1"}, 2, 0},                           // nor a blank one
      {{"h", "x,0.1,0.1"}, 2, 0},
      {{"h", "7,-0.1,0.1"}, 2, 0},
      {{"h", "7,1234,0.1"}, 2, 0},
      {{"h", "7,,"}, 0, 1},
  };
  for (const Case& c : cases) {
    const assets::OldRateText t = assets::parse_old_rate_text(c.lines);
    EXPECT_EQ(t.bad_line(), c.bad) << (c.lines.size() > 1 ? c.lines[1] : "");
    EXPECT_EQ(t.rows().size(), c.rows) << (c.lines.size() > 1 ? c.lines[1] : "");
  }
  // A decimal is the number it writes: "0.5" is 500 thousandths, as "0.500" and "500" are, never
  // the 5 its digits would make read as thousandths (a rate a hundred times too small).
  const auto t = assets::parse_old_rate_text({"h", "2,0.5,.25", "4,250,5", ",5,0.0833,0.06789"});
  ASSERT_TRUE(t);
  EXPECT_EQ(t.rows()[0].straight, 500);
  EXPECT_EQ(t.rows()[0].declining, 250);
  EXPECT_EQ(t.rows()[1].declining, 5);
  EXPECT_EQ(t.rows()[2].life, 5);
  EXPECT_EQ(t.rows()[2].straight, 83);      // decimals past the third dropped
  EXPECT_EQ(t.rows()[2].declining, 67);
}

}  // namespace
}  // namespace hrb
