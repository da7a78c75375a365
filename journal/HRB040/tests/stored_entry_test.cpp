// A read of the account master or of the rate master that fails once a line's entry has gone in
// (the book read again after it, the next line begun): the box says the entry is stored, so that
// the user does not post it again, and the screen closes; the journal holds the entry once.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <string>
#include <vector>

#include "journal/HRB040/tests/book_screen.h"
#include "runtime/testing/harness.h"
#include "runtime/text/text.h"
#include "testing/company/company.h"
#include "testing/company/tests/failing_calls.h"

namespace hrb {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

using cashbook_test::described;

// Enter pressed where the cursor stands (the tax shown first, then the line posted) until the
// journal is no longer as it was, or the screen has gone.
void enter_until_posted(::hrb::testing::Harness& h, const std::vector<std::string>& before) {
  for (int guard = 0; guard < 4 && h.is_open("HRB040") && described() == before; ++guard) {
    h.key("Enter");
    h.wait(300);
  }
}

struct Case {
  const char* what;
  const char* stored;                                   // what the box says went in
  std::function<void(::hrb::testing::Harness&, const std::vector<std::string>&)> act;
};

TEST(CashBook, AReadThatFailsAfterTheEntryWentInSaysTheEntryIsStored) {
  const Case cases[] = {
      {"a new line", "仕訳は登録されました。",
       [](::hrb::testing::Harness& h, const std::vector<std::string>& before) {
         // Typed at the book's end, on its empty line 4.
         cashbook_test::type_line(h, 7, "20240415", "501", "4444");
         enter_until_posted(h, before);
       }},
      {"a line's amount changed", "仕訳の修正は登録されました。",
       [](::hrb::testing::Harness& h, const std::vector<std::string>& before) {
         // Its date typed again, as a change of a line is typed.
         h.click("TABLE2", 5, 1);
         h.type("20240403");
         h.key("Enter");
         h.key("Enter");
         h.key("Enter");
         h.click("TABLE2", 5, 7);
         h.type("300");
         enter_until_posted(h, before);
       }},
      {"a new line posted into an opened line 1", "仕訳は登録されました。",
       [](::hrb::testing::Harness& h, const std::vector<std::string>& before) {
         // The page is read again from the new entry, found by its slip in the journal.
         h.click("PUSHLINE(1)");
         cashbook_test::type_first_line(h, "20240401", "501", "4444");
         enter_until_posted(h, before);
       }},
      {"a line deleted", "仕訳の削除は登録されました。",
       [](::hrb::testing::Harness& h, const std::vector<std::string>&) {
         h.key("F3");
         h.click("PUSHLINE(3)");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ::hrb::testing::Harness h;
    fixture::make_company({.taxation = 2, .entry = 1});
    cashbook_test::post_receipts(100000, 3);
    const fixture::KeptData company;
    const std::vector<std::string> before = described();
    // Every box answered (Yes to the deletion's question, the default else), its text kept, and
    // those shown once the entry was in the journal apart.
    std::vector<std::string> told, told_stored;
    h.host().on_unexpected_box = [&](const form::MessageBoxRequest& r) {
      const std::string text = to_utf8(r.text);
      if (text.find("指定行を削除しますか？") != std::string::npos) return form::box::IdYes;
      told.push_back(text);
      if (described() != before) told_stored.push_back(text);
      return r.default_answer();
    };
    const auto act = [&] {
      told.clear();
      told_stored.clear();
      cashbook_test::open_book(h, 0);
      h.wait(0);
      if (!h.is_open("HRB040")) return;
      if (h.control("GSYCD").value().is_zero()) h.type("GSYCD", "100");
      h.key("Enter");
      h.wait(100);
      if (h.is_open("HRB040") && h.control("TABLE2").enabled()) c.act(h, before);
      h.wait(300);
    };
    const auto close = [&] { fixture::close_if_open(h, "HRB040"); };
    act();
    ASSERT_THAT(told, IsEmpty());
    const std::vector<std::string> right = described();
    ASSERT_NE(right, before);
    const std::vector<cashbook_test::Shown> page = cashbook_test::page(h);
    close();
    int stored_told = 0;
    for (const auto& [file, name] :
         {std::pair{"D0001KM.DAT", "科目マスタ"}, {"S0000ZR.DAT", "税率マスタ"}, {"D0001MT.DAT", "元帳データ"}})
      fixture::sweep_failing_calls(company, ::hrb::testing::kRead | ::hrb::testing::kLock, file, EIO, act, [&, name = name](int) {
        const std::vector<std::string> now = described();
        ASSERT_TRUE(now == before || now == right) << "the entry half made";
        EXPECT_THAT(fixture::totals_mismatches(), IsEmpty());
        if (now == before) return;   // not gone in: told, and kept to be posted again (failed_read_test)
        if (!h.is_open("HRB040")) {
          // Closed after the entry went in: with the read's failure and the word that it is in.
          ASSERT_FALSE(told_stored.empty());
          EXPECT_THAT(told_stored.back(), HasSubstr(name));
          EXPECT_THAT(told_stored.back(), HasSubstr(c.stored));
          ++stored_told;
          return;
        }
        // Still open: the book shown again as with nothing failing, no failed read told since the
        // entry went in.
        EXPECT_THAT(told_stored, ::testing::Each(Not(HasSubstr("読込エラー"))));
        EXPECT_EQ(cashbook_test::page(h), page);
      }, close);
    // The positions after the commit were met (the reads of the book shown again).
    EXPECT_GT(stored_told, 0);
  }
}

}  // namespace
}  // namespace hrb
