// The entry screens that post a slip at a time (the single-line entry, the transfer slip, the cash
// and deposit books) on an account whose total stands 1,000 yen short of the eleven digits a total
// holds: an entry that fills it to the last digit goes in; the next, which would carry the total
// past it, is refused with the box that names the account and the total, nothing of it is posted,
// and the screen keeps it (posted again as it stands, it is refused again).  Before, the total kept
// its low eleven digits and the books no longer agreed with the journal.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "entry_screens.h"
#include "runtime/testing/harness.h"
#include "runtime/text/text.h"
#include "testing/company/company.h"

namespace hrb {
namespace {

using entry_screens::book;
using entry_screens::EntryScreen;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(TotalsPastTheirDigits, EveryEntryScreenRefusesTheEntryAndKeepsIt) {
  const struct {
    EntryScreen screen;
    const char* book;   // the book's account
    const char* told;
  } cases[] = {
      {entry_screens::kScreens[0], nullptr,
       "科目 100 現金 の貸方の合計が 100,000,001,999 になり、11桁を超えるため登録できません！\r\r変換登録を中止します。"},
      {entry_screens::kScreens[1], nullptr,
       "科目 100 現金 の貸方の合計が 100,000,001,999 になり、11桁を超えるため登録できません！"},
      {book(0, 2), "100",
       "科目 100 現金 の借方の合計が 100,000,001,999 になり、11桁を超えるため登録できません！"},
      {book(1, 1), "102",
       "科目 102 当座預金 の貸方の合計が 100,000,001,999 になり、11桁を超えるため登録できません！"},
  };
  for (const auto& c : cases) {
    const EntryScreen& s = c.screen;
    SCOPED_TRACE(std::string(s.name) + (c.book ? std::string(" on ") + c.book : ""));
    testing::Harness h;
    fixture::make_company(s.company);
    // April's totals of cash (both sides) and of the current account's credit, 1,000 short; the
    // counter accounts of the entries typed start empty.
    constexpr std::int64_t kShort = 99'999'998'999;
    fixture::post({{.slip = 1, .date = 20240410, .debit = 100000, .credit = 104000, .amount = kShort},
                   {.slip = 2, .date = 20240410, .debit = 106000, .credit = 100000, .amount = kShort},
                   {.slip = 3, .date = 20240410, .debit = 105000, .credit = 102000, .amount = kShort}});
    std::vector<std::string> told;
    h.host().on_unexpected_box = [&](const form::MessageBoxRequest& r) {
      told.push_back(to_utf8(text::rtrim(r.text)));
      return r.default_answer();
    };
    s.open(h);
    ASSERT_TRUE(h.is_open(s.name));
    s.post(h, 1);   // 1,000: the total at 99,999,999,999
    EXPECT_THAT(told, IsEmpty());
    const std::size_t posted = fixture::postings().size();
    EXPECT_EQ(posted, 8u);
    s.post(h, 2);   // 2,000 more: past the digits
    EXPECT_THAT(told, ElementsAre(c.told));
    EXPECT_EQ(fixture::postings().size(), posted);
    EXPECT_THAT(fixture::totals_mismatches(), IsEmpty());
    ASSERT_TRUE(h.is_open(s.name));
    s.retry(h, 2);
    EXPECT_THAT(told, ElementsAre(c.told, c.told));
    EXPECT_EQ(fixture::postings().size(), posted);
    EXPECT_THAT(fixture::totals_mismatches(), IsEmpty());
  }
}

}  // namespace
}  // namespace hrb
