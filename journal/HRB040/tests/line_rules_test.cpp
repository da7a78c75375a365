// What a cash-book line decides before and as it posts: the amount column the cursor goes to after
// the description, by the counter account's code and the book's column order, and the tax
// account its tax goes to, by the tax class of the line rather than by its side.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "book_screen.h"
#include "common/records/dkm.h"
#include "common/records/dmt.h"
#include "runtime/testing/harness.h"
#include "testing/company/company.h"

namespace hrb {
namespace {

using ::testing::IsEmpty;
using ::testing::UnorderedElementsAreArray;

// The date, the counter account and the description of line 1 each passed with RETURN: the
// column the cursor then stands in.
int column_after_description(testing::Harness& h, const char* code) {
  h.click("TABLE2", 1, 1);
  for (const char* typed : {"20240415", code, "摘要"}) {
    h.type(typed);
    h.key("Enter");
  }
  return h.control("TABLE2").current_col();
}

// An expense (701-760) or a manufacturing cost (901-942) goes to the payments column; every
// other account to column 7, whichever side the book's order puts there: receipts in a book
// shown receipts first, payments in one shown payments first (the deposit book's own order).
// Before, the cursor went by the counter account's balance side, so that a transfer from 103
// 普通預金 or a collection of 109 売掛金 typed at the cursor was posted as cash paid out.
TEST(CashBookCursor, AfterTheDescriptionTheAmountColumnGoesByTheCounterAccountsCode) {
  struct Case {
    const char* code;
    int receipts_first, payments_first;   // the column in a book of either order
  };
  const Case cases[] = {
      {"103", 7, 7}, {"109", 7, 7}, {"301", 7, 7}, {"501", 7, 7}, {"602", 7, 7}, {"700", 7, 7},
      {"701", 8, 7}, {"734", 8, 7}, {"760", 8, 7}, {"901", 8, 7}, {"942", 8, 7}, {"999", 7, 7},
  };
  for (const cashbook_test::BookKind& b : cashbook_test::kBooks)
    for (const bool payments_first : {false, true}) {
      testing::Harness h;
      fixture::make_company({.taxation = 1, .entry = 0});
      cashbook_test::open_book(h, b.kind);
      h.key("Enter");
      h.click(payments_first ? "RADIO4" : "RADIO3");
      for (const Case& c : cases) {
        if (fixture::account(std::stoi(c.code), 0) == std::nullopt) continue;   // not in this chart
        SCOPED_TRACE(std::string(b.kind ? "deposit book " : "cash book ") + (payments_first ? "payments first " : "receipts first ") + c.code);
        EXPECT_EQ(column_after_description(h, c.code), payments_first ? c.payments_first : c.receipts_first);
        h.click("PUSH42");
      }
    }
}

// An amount already on the line keeps its column, whatever the counter account.
TEST(CashBookCursor, AnAmountAlreadyOnTheLineKeepsItsColumn) {
  testing::Harness h;
  fixture::make_company({.taxation = 1, .entry = 0});
  cashbook_test::open_book(h, 0);
  h.key("Enter");
  for (const auto& [code, col] : {std::pair{"501", 8}, std::pair{"734", 7}}) {
    SCOPED_TRACE(code);
    h.click("TABLE2", 1, 1);
    h.type("20240415");
    h.key("Enter");
    h.type(code);
    h.key("Enter");
    h.click("TABLE2", 1, col);
    h.type("1200");
    h.click("TABLE2", 1, 4);
    h.key("Enter");
    EXPECT_EQ(h.control("TABLE2").current_col(), col);
  }
}

// The postings of the journal's tax lines (line numbers ending in 1 or 2) as "side account/counter
// amount", the book's account written "book".
std::vector<std::string> tax_lines(std::int64_t book) {
  const auto name = [&](std::int64_t a) { return a == book ? std::string("book") : std::to_string(a); };
  std::vector<std::string> out;
  for (const DMT::Rec& p : fixture::postings())
    if (p.get_int(DMT::MT_LNSUB) != 0)
      out.push_back(std::to_string(p.get_int(DMT::MT_KIND)) + " " + name(p.get_int(DMT::MT_KMCD)) + "/" +
                    name(p.get_int(DMT::MT_TKMC)) + " " + std::to_string(p.get_int(DMT::MT_AMOUNT)));
  return out;
}

// A line's tax goes to the tax account of its class: a purchase class (second digit 3) to 127
// 仮払消費税, any other to 311 仮受消費税, whichever side the line is on.  A sales return paid out
// (501, 4220, 11,000 with its tax added) books its 1,100 on the sales tax; a purchase refund
// received (602, 4320, 5,500) its 550 on the purchase tax; a sale received and a purchase paid as
// always.  Before, the account went by the side, a payment's tax on 仮払消費税 and a receipt's on
// 仮受消費税, so that both balances, the trial balance and the year's settlement came out wrong.
TEST(CashBookTax, ALinesTaxGoesToTheTaxAccountOfItsClass) {
  struct Case {
    const char* what;
    const char* code;
    bool receipt;
    const char* amount;
    int zkbn;                                 // the counter posting's class
    std::vector<std::string> tax_line;        // its two postings, as tax_lines() shows them
  };
  const Case cases[] = {
      {"a sales return paid out", "501", false, "11000", 4220, {"0 311000/book 1100", "1 book/311000 1100"}},
      {"a purchase refund received", "602", true, "5500", 4320, {"0 book/127000 550", "1 127000/book 550"}},
      {"a sale received", "501", true, "11000", 4120, {"0 book/311000 1100", "1 311000/book 1100"}},
      {"a purchase paid", "602", false, "5500", 4320, {"0 127000/book 550", "1 book/127000 550"}},
  };
  for (const cashbook_test::BookKind& b : cashbook_test::kBooks)
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(b.kind ? "deposit book " : "cash book ") + c.what);
      testing::Harness h;
      fixture::make_company({.taxation = 2, .entry = 2, .simple_entry = 1});
      cashbook_test::open_book(h, b.kind);
      h.key("Enter");
      h.click("TABLE2", 1, 1);
      for (const char* typed : {"20240415", c.code}) {
        h.type(typed);
        h.key("Enter");
      }
      h.key("Enter");
      // Column 7 holds the receipts in the cash book, the payments in the deposit book.
      h.click("TABLE2", 1, (c.receipt != (b.kind == 1)) ? 7 : 8);
      h.type(c.amount);
      h.key("Enter");
      h.wait(300);
      EXPECT_THAT(tax_lines(b.account), UnorderedElementsAreArray(c.tax_line));
      const std::vector<DMT::Rec> counter = cashbook_test::book_postings(std::stoi(c.code) * 1000);
      ASSERT_EQ(counter.size(), 1u);
      EXPECT_EQ(counter[0].get_int(DMT::MT_ZKBN), c.zkbn);
      EXPECT_THAT(fixture::totals_mismatches(), IsEmpty());
    }
}

// Under 入力介入 the first RETURN on an amount shows its tax and puts the cursor on it, the class's
// name under the description and its rate beside it (a passenger car's class too); a tax typed
// there is posted by its RETURN.  A class chosen without tax (F3) sends the cursor back to the
// amount, whose RETURN posts the line without a tax line.  Before, the cursor stayed on the amount,
// no name was shown, and a passenger car's class showed no rate.
TEST(CashBookTax, TheTaxWorkedOutTakesTheCursorUntilTheLineCarriesNone) {
  struct Case {
    const char* what;
    const char* code;
    const char* name;     // under the description
    int f3;               // presses of F3 once the tax is shown
    const char* typed;    // over the tax ("" none)
    std::vector<std::string> tax_line;
  };
  const Case cases[] = {
      {"a purchase, its tax typed over", "734", "課税仕入10%", 0, "480", {"0 127000/book 480", "1 book/127000 480"}},
      {"a car, its tax as worked out", "204", "乗用車仕入10%", 0, "", {"0 127000/book 500", "1 book/127000 500"}},
      {"a purchase made exempt", "734", "課税仕入10%", 1, "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::Harness h;
    fixture::make_company({.taxation = 2, .entry = 2, .simple_entry = 2});
    std::optional<DKM::Rec> car = fixture::account(204, 0);
    ASSERT_TRUE(car);
    car->set(DKM::KM_RZK3, 4310);
    fixture::put_account(*car);
    cashbook_test::open_book(h, 0);
    h.key("Enter");
    h.click("TABLE2", 1, 1);
    for (const char* typed : {"20240415", c.code, "摘要"}) {
      h.type(typed);
      h.key("Enter");
    }
    form::Control& g = h.control("TABLE2");
    h.click("TABLE2", 1, 8);   // the payment (the car's account is no expense)
    h.type("5000");
    h.key("Enter");
    EXPECT_EQ(g.current_row(), 2);
    EXPECT_EQ(g.current_col(), 8);
    EXPECT_EQ(h.cell("TABLE2", 2, 8), "500");
    EXPECT_EQ(h.cell("TABLE2", 2, 4), c.name);
    EXPECT_EQ(h.cell("TABLE2", 2, 6), "10%");
    for (int i = 0; i < c.f3; ++i) h.key("F3");
    if (c.f3 > 0) {
      EXPECT_EQ(g.current_row(), 1);
      EXPECT_EQ(g.current_col(), 8);
    }
    if (*c.typed) h.type(c.typed);
    EXPECT_THAT(fixture::postings(), IsEmpty());
    h.key("Enter");
    h.wait(300);
    EXPECT_THAT(tax_lines(100000), UnorderedElementsAreArray(c.tax_line));
    EXPECT_EQ(cashbook_test::book_postings(100000).size(), c.tax_line.empty() ? 1u : 2u);
    EXPECT_THAT(fixture::totals_mismatches(), IsEmpty());
  }
}

// A line is posted on the accounts its code cells name, or refused with nothing written: an
// external code no account carries, a sub-account code no sub-account of the account carries, a
// sub-account code for an account kept without them (before, posted on the main account as if
// the code were not there), an account kept by sub-accounts without one.
TEST(CashBookTax, ALinesCodesNameItsAccountsOrItIsRefused) {
  struct Case {
    const char* what;
    const char* code;
    const char* sub;      // typed into the line's second row ("" none)
    const char* told;
  };
  const Case cases[] = {
      {"no such account", "777", "", "科目（外部ｺｰﾄﾞ[777]のレコードがありません！"},
      {"no such sub-account", "734", "9", "科目（外部ｺｰﾄﾞ[734]の補助レコードがありません！"},
      {"a sub-account of an account without them", "741", "1", "補助科目がありません！"},
      {"no sub-account named", "734", "", "補助科目が指定されていません！"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::Harness h;
    fixture::make_company({.taxation = 1, .entry = 0});
    fixture::put_sub_accounts(734, {{1, "電車"}});
    cashbook_test::open_book(h, 0);
    h.key("Enter");
    h.click("TABLE2", 1, 1);
    h.type("20240415");
    h.key("Enter");
    h.type(c.code);
    if (std::string(c.code) == "777") h.answer(form::box::IdOK);
    h.key("Enter");                          // an unknown code is refused here already
    if (*c.sub) {
      h.click("TABLE2", 2, 2);
      h.type(c.sub);
    }
    h.click("TABLE2", 1, 1);
    h.click("TABLE2", 1, 8);
    h.type("500");
    h.answer(form::box::IdOK);
    h.key("Enter");
    h.wait(300);
    EXPECT_EQ(h.last_box_text(), c.told);
    EXPECT_THAT(fixture::postings(), IsEmpty());
  }
}

}  // namespace
}  // namespace hrb
