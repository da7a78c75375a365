// A posted line of the cash book changed: the tax it was posted with, typed over the one worked
// out, stands through a change that leaves what the tax is worked out from as it was (its
// description, its date within the same rate); a new amount, counter account, rate of the date
// or entry mode works it out again.  A class chosen for the line stands through a date moved
// inside its regime.
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <cstdint>
#include <string>
#include <utility>

#include "book_screen.h"
#include "common/records/dkm.h"
#include "common/records/dmt.h"
#include "runtime/files/file.h"
#include "runtime/testing/harness.h"
#include "testing/company/company.h"
#include "testing/company/tests/rate_change.h"

namespace hrb {
namespace {

using cashbook_test::open_book;
using ::testing::IsEmpty;

// The tax the journal holds for the line: the amount of its posting on the purchase tax account.
std::int64_t tax_posted() {
  std::int64_t tax = 0;
  for (const DMT::Rec& p : fixture::postings())
    if (p.get_int(DMT::MT_KMCD) == 127000) tax += p.get_int(DMT::MT_AMOUNT);
  return tax;
}

// A line on the line the cursor is on, its date, counter account and description each passed
// with RETURN, typed up to its amount's first RETURN, which shows the tax worked out under it:
// the amount's column, the one the cursor goes to after the description unless `col` is given.
int type_to_tax(testing::Harness& h, const char* date, const char* code, const char* desc, const char* amount,
                int col = 0) {
  for (const char* typed : {date, code, desc}) {
    h.type(typed);
    h.key("Enter");
  }
  if (col != 0) h.click("TABLE2", h.control("TABLE2").current_row(), col);
  col = h.control("TABLE2").current_col();
  h.type(amount);
  h.key("Enter");
  return col;
}

// A payment of 5,000 to 938 雑費 so.
int type_payment(testing::Harness& h) { return type_to_tax(h, "20240415", "938", "現場雑費", "5000"); }

// Under 入力介入 a payment of 5,000 to 938 雑費 (taxed at 8 % until May, at 10 % from June): its tax
// typed over and posted, then the line changed.
TEST(TypedTax, APostedLinesTaxStandsUntilWhatItIsWorkedOutFromChanges) {
  struct Case {
    const char* what;
    int entry;                  // the company's entry mode: 1 tax included, 2 tax excluded
    const char* date;           // typed over the line's date ("" kept), then its code, amount
    const char* code;
    const char* amount;
    bool f4;                    // F4 once the tax is shown
    std::int64_t worked_out, typed, posted;   // the tax worked out at first, typed over it, posted by the change
  };
  const Case cases[] = {
      {"a new description", 2, "", "", "", false, 400, 380, 380},
      {"a date of the same rate", 2, "20240520", "", "", false, 400, 380, 380},
      {"a date of another rate", 2, "20240610", "", "", false, 400, 380, 500},
      {"another amount", 2, "", "", "6000", false, 400, 380, 480},
      {"another counter account", 2, "", "741", "", false, 400, 380, 500},
      {"the entry mode switched", 2, "", "", "", true, 400, 380, 370},
      // Tax included: the book shows no tax posting under the line, the tax is the posted one.
      {"a new description, tax included", 1, "", "", "", false, 370, 360, 360},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::Harness h;
    fixture::make_company({.entry = c.entry, .simple_entry = 2});
    DKM::Rec sundry = *fixture::account(938, 0);
    sundry.set(DKM::KM_YMD3, 20240601);
    fixture::put_account(sundry);
    open_book(h, 0);
    h.key("Enter");
    form::Control& g = h.control("TABLE2");
    const int col = type_payment(h);
    ASSERT_EQ(g.cell_value(2, col).to_int(), c.worked_out);
    h.click("TABLE2", 2, col);
    h.type(std::to_string(c.typed));
    h.key("Enter");
    h.wait(300);
    ASSERT_EQ(tax_posted(), c.typed);

    h.click("TABLE2", 1, 1);
    if (*c.date) h.type(c.date);
    h.key("Enter");
    if (*c.code) h.type(c.code);
    h.key("Enter");
    h.type("資材運搬");
    h.key("Enter");
    ASSERT_EQ(g.current_col(), col);
    if (*c.amount) h.type(c.amount);
    h.key("Enter");
    if (c.f4) h.key("F4");
    EXPECT_EQ(g.cell_value(2, col).to_int(), c.posted);
    h.key("Enter");
    h.wait(300);
    EXPECT_EQ(tax_posted(), c.posted);
    EXPECT_EQ(h.cell("TABLE2", 1, 4), "資材運搬");
    EXPECT_THAT(fixture::totals_mismatches(), IsEmpty());
  }
}

// The rate master's read of the line's class failing as the amount's RETURN works its tax out (an
// I/O error, a lock the system refused): told, no tax shown and nothing posted at a rate of 0; the
// line waits on its amount, and the next RETURN works the tax out, which the one after posts.
// Before, the rate was taken as 0 and the line posted without its tax, without a word.
TEST(TypedTax, ARateThatCannotBeReadIsToldAndTheLineWaitsForIt) {
  testing::Harness h;
  fixture::make_company({.simple_entry = 2});
  open_book(h, 0);
  h.key("Enter");
  form::Control& g = h.control("TABLE2");
  files::inject_fault(fixture::path_of("SZR "), files::Op::Read, 1, "30");
  h.answer(form::box::IdOK);
  const int col = type_payment(h);
  h.wait(300);
  EXPECT_EQ(h.last_box_text(), "税率マスタ読込エラー。 ｺｰﾄﾞ=30");
  EXPECT_EQ(h.cell("TABLE2", 2, col), "");
  EXPECT_EQ(g.current_col(), col);
  EXPECT_THAT(fixture::postings(), IsEmpty());
  files::clear_faults();
  h.key("Enter");
  EXPECT_EQ(g.cell_value(2, col).to_int(), 500);
  EXPECT_THAT(fixture::postings(), IsEmpty());
  // The entry mode switched (F4), the read failing again: the tax shown for the other mode is not
  // posted by RETURN in the tax row; that RETURN works the tax out for the new mode and shows it.
  files::inject_fault(fixture::path_of("SZR "), files::Op::Read, 1, "30");
  h.answer(form::box::IdOK);
  const std::size_t boxes = h.boxes().size();
  h.key("F4");
  ASSERT_EQ(h.boxes().size(), boxes + 1);
  EXPECT_EQ(h.last_box_text(), "税率マスタ読込エラー。 ｺｰﾄﾞ=30");
  files::clear_faults();
  h.click("TABLE2", 2, col);
  h.key("Enter");
  h.wait(300);
  EXPECT_THAT(fixture::postings(), IsEmpty());
  const std::int64_t included = g.cell_value(2, col).to_int();
  EXPECT_NE(included, 500);   // 5,000 with its tax included
  h.key("Enter");
  h.wait(300);
  EXPECT_EQ(tax_posted(), included);
  EXPECT_THAT(fixture::totals_mismatches(), IsEmpty());
}

// A new line: the tax typed over and left for the line's date before RETURN stands when the user
// comes through the line to its amount again, and the line is posted with it.
TEST(TypedTax, ANewLinesTypedTaxStandsWhenTheAmountIsPassedAgain) {
  testing::Harness h;
  fixture::make_company({.simple_entry = 2});
  open_book(h, 0);
  h.key("Enter");
  form::Control& g = h.control("TABLE2");
  const int col = type_payment(h);
  ASSERT_EQ(g.cell_value(2, col).to_int(), 500);
  h.click("TABLE2", 2, col);
  h.type("480");
  h.click("TABLE2", 1, 1);
  for (int i = 0; i < 4; ++i) h.key("Enter");   // date, code, description, the amount
  EXPECT_EQ(g.cell_value(2, col).to_int(), 480);
  h.key("Enter");
  h.wait(300);
  EXPECT_EQ(tax_posted(), 480);
}

// A tax typed over the one worked out under the amount, on either side of either book (a sale to
// 501 売上 as a receipt, 938 雑費 as a payment), stands through F12 answered No: nothing changes
// but the cell selected, the amount's, and its RETURN posts the line with the tax typed.  (Before,
// F12 put the line back as the book kept it: the typed line and its tax gone without a word.)
TEST(TypedTax, ATaxTypedUnderEitherSideStandsThroughF12AnsweredNo) {
  for (const cashbook_test::BookKind& b : cashbook_test::kBooks)
    for (const auto& [code, tax_account] : {std::pair{"501", 311000}, std::pair{"938", 127000}}) {
      SCOPED_TRACE(std::string(b.kind ? "deposit book " : "cash book ") + code);
      testing::Harness h;
      fixture::make_company({.simple_entry = 2});
      open_book(h, b.kind);
      h.key("Enter");
      form::Control& g = h.control("TABLE2");
      // The sale typed as a receipt: the deposit book shows its payments first.
      const int col = type_to_tax(h, "20240415", code, "現場", "5000", code == std::string("501") && b.kind ? 8 : 0);
      ASSERT_EQ(g.cell_value(2, col).to_int(), 500);
      h.click("TABLE2", 2, col);
      h.type("480");
      h.answer(form::box::IdNo);
      h.key("F12");
      ASSERT_TRUE(h.is_open("HRB040"));
      EXPECT_EQ(g.cell_value(1, 1).to_int(), 20240415);
      EXPECT_EQ(g.cell_value(1, col).to_int(), 5000);
      EXPECT_EQ(g.cell_value(2, col).to_int(), 480);
      EXPECT_EQ(g.current_row(), 1);
      EXPECT_EQ(g.current_col(), col);
      EXPECT_THAT(fixture::postings(), IsEmpty());
      h.key("Enter");
      h.wait(300);
      std::int64_t tax = 0;
      for (const DMT::Rec& p : fixture::postings())
        if (p.get_int(DMT::MT_KMCD) == tax_account) tax += p.get_int(DMT::MT_AMOUNT);
      EXPECT_EQ(tax, 480);
      EXPECT_THAT(fixture::totals_mismatches(), IsEmpty());
    }
}

// A posted food sale of either book, 501 売上 5,400 with its tax added, dated 2019-12-10 at the
// reduced rate chosen with F2 (3120, 432 in place of the account's 4120 and 540), changed by Enter
// through its line: a date inside the regime keeps the class and its tax, where 12-11 used to post
// it at 10 %; a date in another regime takes that regime's class and its tax.  The standard return
// counts the sale where its class puts it after each change.
TEST(TypedTax, APostedLinesChosenClassStandsUntilItsDateLeavesTheRegime) {
  using fixture::ByRate;
  struct Move {
    const char* date;
    int zkbn;
    std::int64_t tax;
    ByRate sales;
  };
  const Move moves[] = {{"20191211", 3120, 432, {0, 0, 5400, 0}},
                        {"20190930", 2120, 432, {0, 5400, 0, 0}},
                        {"20191210", 4120, 540, {0, 0, 0, 5400}}};
  // The class of the counter posting and the tax on the sales tax account.
  const auto posted = [] {
    std::pair<std::int64_t, std::int64_t> p{};
    for (const DMT::Rec& r : fixture::postings()) {
      if (r.get_int(DMT::MT_KMCD) == 501000) p.first = r.get_int(DMT::MT_ZKBN);
      if (r.get_int(DMT::MT_KMCD) == 311000) p.second += r.get_int(DMT::MT_AMOUNT);
    }
    return p;
  };
  for (const cashbook_test::BookKind& b : cashbook_test::kBooks) {
    SCOPED_TRACE(b.kind ? "deposit book" : "cash book");
    testing::Harness h;
    fixture::make_company({.entry = 2, .simple_entry = 2, .year = 2019});
    open_book(h, b.kind);
    h.key("Enter");
    form::Control& g = h.control("TABLE2");
    // The sale typed as a receipt: the deposit book shows its payments first.
    const int col = type_to_tax(h, "20191210", "501", "食品", "5400", b.kind ? 8 : 7);
    ASSERT_EQ(g.cell_value(2, col).to_int(), 540);
    h.key("F2");
    ASSERT_EQ(h.active().name(), "TAXPICK");
    h.type("I-NO", "3");
    h.key("Enter");
    ASSERT_EQ(h.active().name(), "HRB040");
    ASSERT_EQ(g.cell_value(2, col).to_int(), 432);
    h.key("Enter");
    h.wait(300);
    ASSERT_EQ(posted(), (std::pair<std::int64_t, std::int64_t>{3120, 432}));
    ASSERT_EQ(fixture::return_figures().sales, (ByRate{0, 0, 5400, 0}));

    for (const Move& m : moves) {
      SCOPED_TRACE(m.date);
      h.click("PUSH43");                              // 先頭行: the sale is the book's only line
      h.click("TABLE2", 1, 1);
      h.type(m.date);
      for (int i = 0; i < 4; ++i) h.key("Enter");   // the date, the code, the description, the amount
      EXPECT_EQ(g.cell_value(2, col).to_int(), m.tax);
      h.key("Enter");
      h.wait(300);
      EXPECT_EQ(posted(), (std::pair<std::int64_t, std::int64_t>{m.zkbn, m.tax}));
      EXPECT_EQ(fixture::return_figures().sales, m.sales);
    }
    EXPECT_THAT(fixture::totals_mismatches(), IsEmpty());
  }
}

}  // namespace
}  // namespace hrb
