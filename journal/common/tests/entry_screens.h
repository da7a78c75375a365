// The entry screens that post a slip at a time (the single-line entry, the transfer slip, the
// cash book) as the save-mark and commit tests drive them: their company, how each opens, how its
// n-th entry (1, 2 ...) is typed and posted, how it is closed.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "common/records/entrywork_common_area.h"
#include "runtime/shared/shared.h"
#include "runtime/testing/harness.h"
#include "testing/company/company.h"

namespace hrb::entry_screens {

using form::box::IdYes;

inline void enter(testing::Harness& h, const char* field, const std::string& text) {
  ASSERT_EQ(h.active().focus() ? h.active().focus()->name() : "", field) << text;
  if (!text.empty()) h.type(text);
  h.key("Enter");
}

// A cell of the slip grid's first line typed and left by Enter (columns: debit amount 2, debit
// code 5, description 7, credit code 8, credit amount 12).
inline void slip_cell(testing::Harness& h, int col, const std::string& text) {
  ASSERT_TRUE(h.click("I-MTBL", 1, col));
  h.type(text);
  h.key("Enter");
}

// An entry screen: its company, how it opens, how its n-th entry (1, 2 ...) is typed and
// posted, how it is closed.
struct EntryScreen {
  const char* name;
  fixture::CompanyOptions company;
  std::function<void(testing::Harness&)> open;
  std::function<void(testing::Harness&, int)> post;
  std::function<void(testing::Harness&)> close;
  // The n-th entry, which the screen kept after a failed commit, posted again as a user does:
  // the key that completes it pressed again, nothing typed anew.
  std::function<void(testing::Harness&, int)> retry;
};

inline const EntryScreen kScreens[] = {
    {"HRB010", {.taxation = 1, .entry = 0},
     [](testing::Harness& h) {
       ASSERT_GT(h.open("HRB010.DLL", "HRB010"), 0);
       h.click("SWITCH-KAKUNIN");
     },
     [](testing::Harness& h, int n) {
       enter(h, "I-DATE", "20240415");
       enter(h, "I-KAR1", "734");
       enter(h, "I-KINGK", std::to_string(1000 * n));
       enter(h, "I-KAS1", "100");
       enter(h, "I-TKNO", "");
       enter(h, "I-TEKI", "");
     },
     [](testing::Harness& h) {
       h.answer(IdYes);
       h.key("F12");
     },
     [](testing::Harness& h, int) { h.click("B-KAKUNIN"); }},
    {"HRB020", {.taxation = 2, .entry = 2},
     [](testing::Harness& h) { ASSERT_GT(h.open("HRB020.DLL", "HRB020"), 0); },
     [](testing::Harness& h, int n) {
       ASSERT_TRUE(h.type("I-DATE", "20240415"));
       h.key("Enter");
       slip_cell(h, 5, "101");
       slip_cell(h, 2, std::to_string(1000 * n));
       slip_cell(h, 8, "100");
       slip_cell(h, 12, std::to_string(1000 * n));
       h.answer(IdYes);
       ASSERT_TRUE(h.click("I-MTBL", 1, 7));
       h.key("F9");
     },
     [](testing::Harness& h) {
       h.answer(IdYes);
       h.key("F12");
     },
     [](testing::Harness& h, int) {
       h.answer(IdYes);
       ASSERT_TRUE(h.click("I-MTBL", 1, 7));
       h.key("F9");
     }},
    {"HRB040", {.taxation = 1, .entry = 0},
     [](testing::Harness& h) {
       auto& entry = shared::record<ENTRYWORK_COMMON_AREA>();
       entry.set(ENTRYWORK_COMMON_AREA::ENTRY_BOOK_KIND, 0);
       entry.set(ENTRYWORK_COMMON_AREA::ENTRY_BOOK_KIND_MENU, 0);
       ASSERT_GE(h.open("HRB040.DLL", "HRB040"), 0);
       h.key("Enter");   // the cash account listed first
     },
     [](testing::Harness& h, int n) {
       // Line n of the book: date, counter account, the receipt in column 7.
       h.click("TABLE2", 2 * n - 1, 1);
       h.type("20240415");
       h.key("Enter");
       h.type("501");
       h.key("Enter");
       h.key("Enter");
       h.click("TABLE2", 2 * n - 1, 7);
       h.type(std::to_string(1000 * n));
       h.key("Enter");
       h.wait(300);
     },
     [](testing::Harness& h) {
       h.answer(IdYes);
       h.key("F12");
     },
     [](testing::Harness& h, int n) {
       h.click("TABLE2", 2 * n - 1, 7);
       h.key("Enter");
       h.wait(300);
     }},
};

// The cash book (kind 0) or the deposit book (1) on the first account it lists, whose page shows
// `shown` lines already: the n-th entry is 1,000 × n in column 7 (the cash book's receipts, the
// deposit book's withdrawals) on the line after them, against 501, posted by Enter in its amount.
inline EntryScreen book(int kind, int shown) {
  EntryScreen s = kScreens[2];
  s.open = [kind](testing::Harness& h) {
    auto& entry = shared::record<ENTRYWORK_COMMON_AREA>();
    entry.set(ENTRYWORK_COMMON_AREA::ENTRY_BOOK_KIND, kind);
    entry.set(ENTRYWORK_COMMON_AREA::ENTRY_BOOK_KIND_MENU, kind);
    ASSERT_GE(h.open("HRB040.DLL", "HRB040"), 0);
    h.key("Enter");
  };
  s.post = [shown](testing::Harness& h, int n) {
    const int row = 2 * (shown + n) - 1;
    h.click("TABLE2", row, 1);
    h.type("20240415");
    h.key("Enter");
    h.type("501");
    h.key("Enter");
    h.key("Enter");
    h.click("TABLE2", row, 7);
    h.type(std::to_string(1000 * n));
    h.key("Enter");
    h.wait(300);
  };
  s.retry = [shown](testing::Harness& h, int n) {
    h.click("TABLE2", 2 * (shown + n) - 1, 7);
    h.key("Enter");
    h.wait(300);
  };
  return s;
}

}  // namespace hrb::entry_screens
