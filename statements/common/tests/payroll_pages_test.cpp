// The payroll pages of the three hubs as a user types them: each amount (and the farm labour's
// days) typed and Entered, and after each Enter every total of the page read off the screen.
// The farm and real-estate pages bring every total up to date at every Enter in a field a total
// takes; the general pages bring the column's own total up to date, and each row's pay with
// their total at Enter in a row's last pay column.  An empty page shows every total blank.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/form/control.h"
#include "runtime/testing/harness.h"
#include "testing/company/company.h"

namespace hrb::statements {
namespace {

struct Column {
  enum Kind { Pay, Withheld, Days };
  std::string_view name;    // '#': the row's number in the name; else an array element (or, for
                            // a page of one row, the name alone)
  Kind kind;                // in the row's pay, the tax withheld, or days of work
  std::string_view total;   // the column's total, "" none
  bool pay() const { return kind == Pay; }
};
constexpr Column::Kind P = Column::Pay, W = Column::Withheld, D = Column::Days;

struct PayrollCase {
  const char* library;
  const char* page;
  int business_type;
  std::vector<Column> cols;   // in a row's Enter order
  std::vector<int> rows;      // the rows typed (0: the page's one row)
  std::string_view row_total;
  std::string_view grand_total;   // "" none
  bool every_total;               // every Enter refills every total
};

std::string control(std::string_view name, int row) {
  if (row == 0) return std::string(name);
  const std::string n = std::to_string(row);
  if (const auto hash = name.find('#'); hash != std::string_view::npos)
    return std::string(name.substr(0, hash)) + n + std::string(name.substr(hash + 1));
  return std::string(name) + "(" + n + ")";
}

const std::vector<PayrollCase>& cases() {
  static const std::vector<PayrollCase> all = {
      {"HRB150.DLL", "HRB150F", 1,
       {{"GKYUYO", P, "GKYUYO-KEI"}, {"GSYOUYO", P, "GSYOUYO-KEI"}, {"GGENSEN", W, "GGENSEN-KEI"}},
       {1, 2, 3, 4}, "GTOTAL", "GTOTAL(5)", false},
      {"HRB150.DLL", "HRB150G", 1,
       {{"GKYUYO", P, "GKYUYO-KEI"}, {"GSYOUYO", P, "GSYOUYO-KEI"}, {"GGENSEN", W, "GGENSEN-KEI"}},
       {1, 2, 6}, "GTOTAL", "GTOTAL(7)", false},
      {"HRB160.DLL", "HRB160H", 3, {{"GKYUYO", P, ""}, {"GSYOUYO", P, ""}, {"GGENSEN", W, ""}}, {0}, "GTOTAL",
       "", true},
      {"HRB160.DLL", "HRB160I", 3, {{"GKYUYO#", P, ""}, {"GSYOUYO#", P, ""}, {"GGENSEN#", W, ""}},
       {1, 2, 3}, "GTOTAL#", "", true},
      {"HRB160.DLL", "HRB160O", 3,
       {{"GKYUYO#", P, "GKYUYO4"}, {"GSYOUYO#", P, "GSYOUYO4"}, {"GGENSEN#", W, "GGENSEN4"}},
       {1, 2, 3}, "GTOTAL#", "GTOTAL4", true},
      {"HRB170.DLL", "HRB170K", 4,
       {{"GKYUYO#", P, "GKYUYO4"}, {"GSYOUYO#", P, "GSYOUYO4"}, {"GGENSEN#", W, "GGENSEN4"}},
       {1, 2, 3}, "GTOTAL#", "GTOTAL4", true},
      {"HRB170.DLL", "HRB170J", 4,
       {{"GGENKIN#", P, "GGENKIN4"}, {"GGENBUTU#", P, "GGENBUTU4"}, {"GGENSEN#", W, "GGENSEN4"}},
       {1, 2, 3}, "GTOTAL#", "GTOTAL4", true},
      {"HRB170.DLL", "HRB170T", 4,
       {{"GNISUU#", D, "GNISUUGT"},
        {"GGENKIN#", P, "GGENKINGT"},
        {"GGENBUTU#", P, "GGENBUTUGT"},
        {"GGENSEN#", W, "GGENSENGT"}},
       {1, 2, 3, 4}, "GTOTAL#", "GTOTALGT", true},
  };
  return all;
}

// What the page should show: the amounts typed and the totals as the page's rule keeps them.
struct Expected {
  const PayrollCase& c;
  std::map<std::pair<int, std::size_t>, std::int64_t> typed;
  std::map<std::string, std::int64_t> totals;

  std::int64_t row_pay(int row) const {
    std::int64_t pay = 0;
    for (std::size_t i = 0; i < c.cols.size(); ++i)
      if (c.cols[i].pay() && typed.contains({row, i})) pay += typed.at({row, i});
    return pay;
  }
  void column_total(std::size_t col) {
    if (c.cols[col].total.empty()) return;
    std::int64_t sum = 0;
    for (int row : c.rows)
      if (typed.contains({row, col})) sum += typed.at({row, col});
    totals[std::string(c.cols[col].total)] = sum;
  }
  void pays() {
    std::int64_t all = 0;
    for (int row : c.rows) all += totals[control(c.row_total, row)] = row_pay(row);
    if (!c.grand_total.empty()) totals[std::string(c.grand_total)] = all;
  }
  void enter(int row, std::size_t col, std::int64_t amount) {
    typed[{row, col}] = amount;
    if (c.every_total) {
      for (std::size_t i = 0; i < c.cols.size(); ++i) column_total(i);
      pays();
      return;
    }
    column_total(col);
    const bool last_pay = c.cols[col].pay() && (col + 1 == c.cols.size() || !c.cols[col + 1].pay());
    if (last_pay) pays();
  }
};

// Every total of the page: the columns', each row's pay and the grand total.
std::vector<std::string> all_totals(const PayrollCase& c) {
  std::vector<std::string> totals;
  for (const Column& col : c.cols)
    if (!col.total.empty()) totals.emplace_back(col.total);
  for (int row : c.rows) totals.push_back(control(c.row_total, row));
  if (!c.grand_total.empty()) totals.emplace_back(c.grand_total);
  return totals;
}

TEST(PayrollPages, EveryTotalIsRightAfterEachEnter) {
  for (const PayrollCase& c : cases()) {
    SCOPED_TRACE(c.page);
    testing::Harness h;
    fixture::make_company({.business_type = c.business_type});
    // Empty, on the record the opening makes and again on that record read back: every total
    // blank, as a zero amount shows on these pages.
    for (const char* opening : {"new record", "read back"}) {
      ASSERT_GE(h.open(c.library, c.page), 0);
      ASSERT_TRUE(h.boxes().empty());
      for (const std::string& total : all_totals(c)) EXPECT_EQ(h.shows(total), "") << opening << ": " << total;
      if (*opening == 'n') h.key("F12");
    }
    Expected want{c, {}, {}};
    std::int64_t amount = 0;
    constexpr std::int64_t kDays[] = {30, 5, 120, 999};
    for (std::size_t r = 0; r < c.rows.size(); ++r) {
      const int row = c.rows[r];
      for (std::size_t col = 0; col < c.cols.size(); ++col) {
        // Distinct amounts, one of them negative (a correction), one row's bonus left for last.
        amount += 110'000;
        std::int64_t typed = r == 1 && col == 1 ? -amount / 10 : amount;
        if (c.cols[col].kind == Column::Days) typed = kDays[r];
        const std::string field = control(c.cols[col].name, row);
        h.type(field, std::to_string(typed));
        h.key("Enter");
        ASSERT_TRUE(h.boxes().empty()) << field;
        want.enter(row, col, typed);
        for (const auto& [total, value] : want.totals)
          EXPECT_EQ(h.control(total).value().to_int(), value) << "after Enter in " << field << ": " << total;
      }
    }
    // A second pass over row 1's first pay: a changed amount brings what its rule says up to date.
    std::size_t pay = 0;
    while (!c.cols[pay].pay()) ++pay;
    h.type(control(c.cols[pay].name, c.rows[0]), "960000");
    h.key("Enter");
    want.enter(c.rows[0], pay, 960'000);
    for (const auto& [total, value] : want.totals)
      EXPECT_EQ(h.control(total).value().to_int(), value) << "after the change: " << total;
  }
}

// Amounts typed and left without Enter, the next field gone into by a click.  The real-estate
// blue return's two pages bring every total up to date as the user goes into a months, pay or
// withholding field (its EDIT); going into a name, a relation or the others' count leaves the
// totals as they were, and the income-and-expense page, which totals at Enter only, too.
TEST(PayrollPages, RealEstateBluePagesTotalAsAnAmountFieldIsGoneInto) {
  struct Step {
    const char* type_into;   // "" none: only the click
    std::int64_t amount;
    const char* then_into;
    std::vector<std::pair<const char*, std::int64_t>> shows;
  };
  struct Case {
    const char* page;
    std::vector<Step> steps;
  };
  const Case cases[] = {
      {"HRB160H",
       {{"GKYUYO", 3'000'000, "GSYOUYO", {{"GTOTAL", 3'000'000}}},
        {"GSYOUYO", 500'000, "GZOKUG", {{"GTOTAL", 3'000'000}}},
        {"", 0, "GTUKISU", {{"GTOTAL", 3'500'000}}},
        {"GSYOUYO", -200'000, "GGENSEN", {{"GTOTAL", 2'800'000}}}}},
      {"HRB160I",
       {{"GKYUYO1", 2'400'000, "GSYOUYO1", {{"GTOTAL1", 2'400'000}}},
        {"GSYOUYO1", 300'000, "GKYUYO2", {{"GTOTAL1", 2'700'000}}},
        {"GKYUYO2", 1'800'000, "GKYUYO3", {{"GTOTAL2", 1'800'000}}},
        {"GKYUYO3", 900'000, "GSYOUYO3", {{"GTOTAL3", 900'000}}},
        {"GSYOUYO3", 100'000, "GGENSEN3", {{"GTOTAL1", 2'700'000}, {"GTOTAL2", 1'800'000}, {"GTOTAL3", 1'000'000}}},
        // Row 1's salary changed: a click into a name or the count totals nothing, one into
        // another row's months all three rows.
        {"GKYUYO1", 1'500'000, "GNAME2", {{"GTOTAL1", 2'700'000}}},
        {"", 0, "GSONOTA", {{"GTOTAL1", 2'700'000}}},
        {"", 0, "GTUKISU2", {{"GTOTAL1", 1'800'000}, {"GTOTAL2", 1'800'000}, {"GTOTAL3", 1'000'000}}}}},
      {"HRB160O",
       {{"GKYUYO1", 1'000'000, "GKYUYO2", {{"GTOTAL1", 0}, {"GKYUYO4", 0}}},
        {"GKYUYO2", 2'000'000, "GGENSEN2", {{"GTOTAL2", 0}, {"GTOTAL4", 0}}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    testing::Harness h;
    fixture::make_company({.business_type = 3});
    ASSERT_GE(h.open("HRB160.DLL", c.page), 0);
    for (const Step& s : c.steps) {
      if (*s.type_into) {
        ASSERT_TRUE(h.type(s.type_into, std::to_string(s.amount))) << s.type_into;
      }
      ASSERT_TRUE(h.focus(s.then_into)) << s.then_into;
      EXPECT_TRUE(h.boxes().empty());
      for (const auto& [total, value] : s.shows)
        EXPECT_EQ(h.control(total).value().to_int(), value) << "into " << s.then_into << ": " << total;
    }
  }
}

}  // namespace
}  // namespace hrb::statements
