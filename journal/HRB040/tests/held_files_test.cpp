// The cash book and another program on the same company: a file held when the book opens is told
// and can be tried again; an entry while the account master or the journal is held names the
// file and writes nothing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/file_ids.h"
#include "common/records/entrywork_common_area.h"
#include "journal/HRB040/tests/book_screen.h"
#include "runtime/files/file.h"
#include "runtime/files/path_map.h"
#include "runtime/files/tests/other_program.h"
#include "runtime/files/tests/read_only_folder.h"
#include "runtime/shared/shared.h"
#include "runtime/testing/harness.h"
#include "testing/company/company.h"
#include "testing/company/tests/held_company.h"

namespace hrb {
namespace {

using form::box::IdOK;

std::string host(std::string_view id) { return files::map_name(common::FileIds().path(id)).path; }

void set_cash_book() {
  auto& entry = shared::record<ENTRYWORK_COMMON_AREA>();
  entry.set(ENTRYWORK_COMMON_AREA::ENTRY_BOOK_KIND, 0);
  entry.set(ENTRYWORK_COMMON_AREA::ENTRY_BOOK_KIND_MENU, 0);
}

// The account master held by another program when the book opens: after the layer's wait the
// book says so, naming the file, and stays while the user tries again; giving up closes it.
TEST(CashBook, AFileHeldByAnotherProgramIsToldAndCanBeTriedAgain) {
  testing::Harness h;
  fixture::make_company({.taxation = 1, .entry = 0});
  set_cash_book();
  files::set_busy_wait(100);
  files::testing::FileHolder other(host("DKM "), true);
  ASSERT_TRUE(other.holds());
  const std::string told = "科目マスタは他のプログラムが使用中です。 ｺｰﾄﾞ=93\r\rもう一度開きますか？";
  h.answer(form::box::IdCancel);
  h.open("HRB040.DLL", "HRB040");
  EXPECT_EQ(h.last_box_text(), told);
  EXPECT_FALSE(h.is_open("HRB040"));
  // Asked again; the other program ends while the question is up, and the book opens.
  h.answer(IdOK, [&] { other.end(); });
  ASSERT_GT(h.open("HRB040.DLL", "HRB040"), 0);
  EXPECT_EQ(h.last_box_text(), told);
  EXPECT_TRUE(h.is_open("HRB040"));
  EXPECT_EQ(h.shows("GSYCD"), "100");
  files::set_busy_wait(0);
}

// A data folder that cannot be written: the book names the first file it cannot open for update
// and why, and closes.
TEST(CashBook, AReadOnlyDataFolderIsToldBeforeTheBookCloses) {
  testing::Harness h;
  fixture::make_company({.taxation = 1, .entry = 0});
  set_cash_book();
  const std::optional<std::string> told = files::testing::in_read_only(h.path("DATA"), [&] {
    h.answer(IdOK);
    h.open("HRB040.DLL", "HRB040");
    return h.last_box_text() + (h.is_open("HRB040") ? " (open)" : " (closed)");
  });
  if (!told) GTEST_SKIP() << "no read-only folder can be made here";
  EXPECT_EQ(*told, "事業所マスタに書き込めません（データフォルダまたはファイルが読取専用です）。 ｺｰﾄﾞ=37\r\r画面を閉じます。 (closed)");
}

// A new line, a change and a deletion, each while another program holds the account master or
// the journal (taken once the line is typed, as a second workstation's long commit would), or the
// whole company as a save holds it: the one message names the file held as in use, and that the
// line can be posted again, and neither the journal nor a total moves.  (Before, each was told as
// a write error.)
TEST(CashBook, AnEntryOnAnAccountMasterHeldElsewhereNamesItAndWritesNothing) {
  struct Held {
    const char* what;
    std::function<std::unique_ptr<files::testing::ChildHolding>()> hold;
    const char* file;   // as the message names it
  };
  auto one = [](const char* id) {
    return [id] { return std::make_unique<files::testing::FileHolder>(host(id), true); };
  };
  const Held held[] = {
      {"the account master", one("DKM "), "科目マスタ"},
      {"the journal", one("DMT "), "元帳データ"},
      // Every file held: the journal, the file a line needs first (before, the sticky notes, the
      // first in the order of the paths).
      {"the company, as a save holds it", [] { return std::make_unique<fixture::HeldCompany>(); }, "元帳データ"},
  };
  struct Entry {
    const char* what;
    bool posted;                                            // a line of the book stands before
    std::function<void(testing::Harness&)> type, write;     // up to the key that writes; that key
  };
  const Entry entries[] = {
      {"new line", false, [](testing::Harness& h) { cashbook_test::type_first_line(h, "20240415", "501", "5000"); },
       [](testing::Harness& h) { h.key("Enter"); }},
      {"change", true,
       [](testing::Harness& h) {
         h.click("TABLE2", 1, 1);
         h.type("20240412");
         for (int k = 0; k < 3; ++k) h.key("Enter");   // the date, the account, the description
         h.type("4000");
       },
       [](testing::Harness& h) { h.key("Enter"); }},
      {"deletion", true,
       [](testing::Harness& h) {
         h.key("F3");
         h.answer(form::box::IdYes);
       },
       [](testing::Harness& h) { h.click("PUSHLINE(1)"); }},
  };
  for (const Held& hd : held)
    for (const Entry& e : entries) {
      SCOPED_TRACE(std::string(e.what) + ", " + hd.what);
      testing::Harness h;
      fixture::make_company({.taxation = 1, .entry = 0});
      if (e.posted) fixture::post({{1, 20240410, 100000, 501000, 3000}});
      const std::vector<DMT::Rec> postings = fixture::postings();
      const std::vector<DKM::Rec> accounts = fixture::accounts();
      set_cash_book();
      ASSERT_GE(h.open("HRB040.DLL", "HRB040"), 0);
      h.key("Enter");
      e.type(h);
      files::set_busy_wait(100);
      {
        const std::unique_ptr<files::testing::ChildHolding> other = hd.hold();
        ASSERT_TRUE(other->holds());
        const std::size_t boxes = h.boxes().size();
        h.answer(IdOK);
        e.write(h);
        EXPECT_EQ(h.last_box_text(), std::string(hd.file) + "は他のプログラムが使用中です。 ｺｰﾄﾞ=93\r\r" +
                                         "他のプログラムの処理が終わってから、もう一度行ってください。");
        // Told once: no other box came with it but the deletion's question.
        std::size_t told = 0;
        for (std::size_t i = boxes; i < h.boxes().size(); ++i) told += h.boxes()[i]->text != sj("指定行を削除しますか？");
        EXPECT_EQ(told, 1u);
      }
      files::set_busy_wait(0);
      EXPECT_TRUE(h.is_open("HRB040"));
      EXPECT_EQ(fixture::postings(), postings);
      EXPECT_EQ(fixture::accounts(), accounts);
      EXPECT_THAT(fixture::totals_mismatches(), ::testing::IsEmpty());
    }
}

// The company master another program keeps from being read as a line is posted: the book's own
// words of that case, "他で使用中です！", and nothing written; the same line goes in once the other
// program is done.
TEST(CashBook, ACompanyMasterHeldElsewhereIsToldInTheBooksWords) {
  testing::Harness h;
  fixture::make_company({.taxation = 1, .entry = 0});
  const std::vector<DMT::Rec> postings = fixture::postings();
  set_cash_book();
  ASSERT_GE(h.open("HRB040.DLL", "HRB040"), 0);
  h.key("Enter");
  cashbook_test::type_first_line(h, "20240415", "501", "5000");
  files::set_busy_wait(100);
  {
    files::testing::FileHolder other(host("DJM "), true);
    ASSERT_TRUE(other.holds());
    h.answer(IdOK);
    h.key("Enter");
    EXPECT_EQ(h.last_box_text(), "他で使用中です！");
  }
  files::set_busy_wait(0);
  EXPECT_EQ(fixture::postings(), postings);
  h.key("Enter");
  EXPECT_EQ(fixture::postings().size(), postings.size() + 2);
}

}  // namespace
}  // namespace hrb
