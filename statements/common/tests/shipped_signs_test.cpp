// The shipped account models and aggregation parameters with each hub's reversed accounts: on a
// company made from each model, every account a line of its hub's statements takes, given a
// year's movement on the side its business meaning puts it, lands in its line with the sign the
// line needs (an asset, a liability, an income or an expense positive; a closing inventory
// positive, as the statements subtract it; a purchases contra negative, as it lowers its line).
// And every line's first account is in the model, else the hub's aggregation stops at that line;
// and every account of the model is on a line of its hub's statements, or known to be on none.
// Then each form on its own: every account of a chart's profit-and-loss range lands on a line of
// each form of its kind, or is in that form's list of what it leaves out, with the reason.

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <map>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "common/records/dkm.h"
#include "common/records/skp.h"
#include "runtime/files/keyed_file.h"
#include "runtime/testing/harness.h"
#include "runtime/text/text.h"
#include "statements/common/line_sums.h"
#include "statements/common/testing.h"
#include "statements/common/unplaced.h"
#include "testing/company/company.h"

namespace hrb::statements {
namespace {

using testing::credited;

struct Hub {
  const char* name;
  std::span<const int> reversed;
  struct Table { int kind, table; };
  std::vector<Table> tables;
  std::set<int> lowers_its_line;   // contras: their movement makes their line smaller
  // Accounts on no line: 999 諸口, a clearing account, nil at the year end.
  std::set<int> on_no_line;
};

// The hub whose statements a company of each business type prints.
Hub hub_of(int business_type) {
  switch (business_type) {
    case 2: return {"builder", kGeneralReversed, {{7, 1}, {7, 2}, {7, 3}, {8, 1}}, {}, {999}};
    case 3: return {"real estate", kRealEstateReversed, {{2, 1}, {2, 2}, {5, 1}}, {}, {999}};
    case 4: return {"farm", kFarmReversed, {{3, 1}, {3, 2}, {6, 1}}, {}, {999}};
    default: return {"general", kGeneralReversed, {{1, 1}, {1, 2}, {1, 3}, {4, 1}}, {603, 608}, {999}};
  }
}

TEST(ShippedParameters, EveryAccountAHubPlacesLandsWithTheSignItsLineNeeds) {
  hrb::testing::Harness h;
  for (int type = 1; type <= 4; ++type) {
    const Hub hub = hub_of(type);
    SCOPED_TRACE("business type " + std::to_string(type) + " (" + hub.name + " hub)");
    fixture::make_company({.business_type = type, .number = type});

    // Each main account moved once in period 3, by an amount of its own (its code, in yen x 10).
    std::map<int, DKM::Rec> accounts;
    for (DKM::Rec r : fixture::accounts()) {
      const std::int64_t key = r.get_int(DKM::KM_KMCD);
      if (key % 1000 != 0) continue;
      const int code = static_cast<int>(key / 1000);
      r.set(credited(code) ? DKM::KM_TTKS.at(3) : DKM::KM_TTKR.at(3), std::int64_t{code} * 10);
      accounts[code] = r;
    }
    const AccountLookup lookup = [&](int code) -> const DKM::Rec* {
      auto it = accounts.find(code);
      return it == accounts.end() ? nullptr : &it->second;
    };

    files::KeyedFile skp(SKP::decl());
    ASSERT_EQ(skp.open("DATA\\S0000KP.DAT", files::OpenMode::Input), "00");
    int lines = 0, placed = 0;
    std::set<int> on_a_line;
    for (const Hub::Table& t : hub.tables) {
      for (int n = 1; n <= 48; ++n) {
        SKP::Rec p;
        p.set(SKP::KP_KEY, SKP::key(t.kind, t.table, n));
        if (skp.read(p) != files::status::kOk) continue;
        const std::string where = std::to_string(t.kind) + "-" + std::to_string(t.table) + " line " + std::to_string(n);
        bool any = false;
        for (int slot = 1; slot <= SKP::kSlots; ++slot) {
          const int code = static_cast<int>(p.get_int(SKP::KP_KMCD.at(slot)));
          if (code == 0) continue;
          if (slot == 1) {
            EXPECT_TRUE(accounts.contains(code)) << where << ": its first account " << code << " is not in the model";
          }
          if (!accounts.contains(code)) continue;
          // The line with this account alone.
          SKP::Rec one = p;
          for (int k = 1; k <= SKP::kSlots; ++k) one.set(SKP::KP_KMCD.at(k), std::int64_t{k == 1 ? code : 0});
          const std::int64_t moved = std::int64_t{code} * 10;
          const std::int64_t want = hub.lowers_its_line.contains(code) ? -moved : moved;
          EXPECT_EQ(line_sums(one, lookup, hub.reversed).closing, want)
              << where << ": account " << code << " " << to_utf8(text::rtrim(accounts[code].get(DKM::KM_NAM)));
          any = true;
          ++placed;
          on_a_line.insert(code);
        }
        if (any) ++lines;
      }
    }
    EXPECT_EQ(skp.close(), "00");
    EXPECT_GT(lines, 40);
    for (const auto& [code, r] : accounts)
      EXPECT_NE(on_a_line.contains(code), hub.on_no_line.contains(code))
          << "account " << code << " " << to_utf8(text::rtrim(r.get(DKM::KM_NAM)))
          << (on_a_line.contains(code) ? " is on a line" : " is on no line of the statements");
    RecordProperty("placed_" + std::to_string(type), placed);
  }
}

// ---- each form on its own

// What a form leaves out of its lines on purpose: 諸口 on every form, and on an
// income-and-expense statement what the aggregation knows it leaves off (unplaced.h); of those, the
// income of another kind is off the blue return's profit and loss too, carried on its balance sheet.
// The allowance (884, 894) is on every form: an income-and-expense statement has no lines of its
// own for it, and carries it with the other income and 雑費, as a white filer may hold an
// individually valued allowance.
using LeftOut = LeftOff;
constexpr LeftOut kClearing{999, false, "諸口: a clearing account, nil at the year end"};

struct Form {
  const char* name;
  // (kind, table): the profit and loss, and the cost of goods manufactured (the blue return's,
  // which the income-and-expense statement takes whole)
  std::vector<std::pair<int, int>> tables;
  std::vector<LeftOut> left_out;
};

struct Chart {
  int business_type;
  int balance_sheet_kind;   // the blue return's, where the owner's lines are
  std::vector<Form> forms;
};

std::vector<LeftOut> joined(std::initializer_list<std::span<const LeftOut>> parts) {
  std::vector<LeftOut> out{kClearing};
  for (auto part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

std::vector<Chart> charts() {
  std::vector<LeftOut> other_income;
  for (const LeftOff& l : kOffTheIncomeStatement)
    if (l.on_owner_lines) other_income.push_back(l);
  const auto income_of_general = joined({kOffTheIncomeStatement});
  return {
      {1, 1, {{"general blue return", {{1, 1}, {1, 3}}, joined({other_income})}, {"general income statement", {{4, 1}, {1, 3}}, income_of_general}}},
      {2, 7, {{"builder's blue return", {{7, 1}, {7, 3}}, joined({other_income})}, {"builder's income statement", {{8, 1}, {7, 3}}, income_of_general}}},
      {3, 2, {{"real-estate blue return", {{2, 1}}, joined({other_income})},
              {"real-estate income statement", {{5, 1}}, income_of_general}}},
      {4, 3, {{"farm blue return", {{3, 1}}, joined({other_income})}, {"farm income statement", {{6, 1}}, income_of_general}}},
  };
}

// The codes each line of (kind, table) takes, by line.
std::map<int, std::set<int>> lines_of(files::KeyedFile& skp, int kind, int table) {
  std::map<int, std::set<int>> out;
  SKP::Rec p;
  p.set(SKP::KP_KEY, SKP::key(kind, table, 1));
  if (skp.start(p, files::Rel::GE) != files::status::kOk) return out;
  while (skp.read_next(p) == files::status::kOk && p.get_int(SKP::KP_TYOHYO) == kind && p.get_int(SKP::KP_HYO) == table)
    for (int slot = 1; slot <= SKP::kSlots; ++slot)
      if (const int code = static_cast<int>(p.get_int(SKP::KP_KMCD.at(slot)))) out[static_cast<int>(p.get_int(SKP::KP_GYO))].insert(code);
  return out;
}

TEST(ShippedParameters, EveryProfitAndLossAccountLandsOnEachFormOfItsKindOrIsLeftOutForItsReason) {
  hrb::testing::Harness h;
  files::KeyedFile skp(SKP::decl());
  ASSERT_EQ(skp.open("DATA\\S0000KP.DAT", files::OpenMode::Input), "00");
  for (const Chart& chart : charts()) {
    SCOPED_TRACE("business type " + std::to_string(chart.business_type));
    fixture::make_company({.business_type = chart.business_type, .number = chart.business_type});
    std::map<int, std::string> profit_and_loss;   // the chart's accounts from 500 on
    for (const DKM::Rec& r : fixture::accounts())
      if (const std::int64_t key = r.get_int(DKM::KM_KMCD); key % 1000 == 0 && key >= 500'000)
        profit_and_loss[static_cast<int>(key / 1000)] = to_utf8(text::rtrim(r.get(DKM::KM_NAM)));
    ASSERT_GT(profit_and_loss.size(), 20u);
    std::set<int> owner_lines;
    std::map<int, std::set<int>> balance_sheet = lines_of(skp, chart.balance_sheet_kind, SKP::kBalanceSheet);
    for (const int line : {22, 43}) owner_lines.insert(balance_sheet[line].begin(), balance_sheet[line].end());
    for (const Form& form : chart.forms) {
      SCOPED_TRACE(form.name);
      std::map<int, int> line_of;
      for (const auto& [kind, table] : form.tables)
        for (const auto& [line, codes] : lines_of(skp, kind, table))
          for (const int code : codes) line_of.emplace(code, line);
      for (const auto& [code, name] : profit_and_loss) {
        const auto left = std::ranges::find(form.left_out, code, &LeftOut::code);
        if (left == form.left_out.end()) {
          EXPECT_TRUE(line_of.contains(code)) << code << " " << name << " is on no line";
        } else {
          EXPECT_FALSE(line_of.contains(code)) << code << " " << name << " is on line " << line_of[code] << ", though "
                                               << left->reason;
          EXPECT_EQ(owner_lines.contains(code), left->on_owner_lines) << code << " " << name << ": " << left->reason;
        }
      }
    }
  }
  EXPECT_EQ(skp.close(), "00");
}

}  // namespace
}  // namespace hrb::statements
