// The shipped account models and aggregation parameters with each hub's reversed accounts: on a
// company made from each model, every account a line of its hub's statements takes, given a
// year's movement on the side its business meaning puts it, lands in its line with the sign the
// line needs (an asset, a liability, an income or an expense positive; a closing inventory
// positive, as the statements subtract it; a purchases contra negative, as it lowers its line).
// And every line's first account is in the model, else the hub's aggregation stops at that line;
// and every account of the model is on a line of its hub's statements, or known to be on none.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <span>
#include <string>

#include "common/records/dkm.h"
#include "common/records/skp.h"
#include "runtime/files/keyed_file.h"
#include "runtime/testing/harness.h"
#include "runtime/text/text.h"
#include "statements/common/line_sums.h"
#include "testing/company/company.h"

namespace hrb::statements {
namespace {

// The side an account's entries take by what it is, whatever the model keeps as its balance
// side: true for an account that is credited through the year.
bool credited(int code) {
  switch (code) {
    case 412: return false;                       // 事業主貸: drawings, debited
    case 603:                                     // 仕入値引戻し高
    case 608:                                     // 他勘定振替高 (general), 期末棚卸高（その他） (farm)
    case 609:                                     // 期末商品・農産物棚卸高
    case 909:                                     // 期末原材料・材料棚卸高
    case 942: return true;                        // 期末仕掛品・未成工事支出金
    case 881:                                     // 固定資産売却益
    case 884: return true;                        // 貸倒引当金戻入
  }
  if (code < 300) return false;                   // assets
  if (code < 600) return true;                    // liabilities, capital, sales and income
  if (code >= 801 && code <= 849) return true;    // interest and dividends received
  return false;                                   // costs and expenses
}

struct Hub {
  const char* name;
  std::span<const int> reversed;
  struct Table { int kind, table; };
  std::vector<Table> tables;
  std::set<int> lowers_its_line;   // contras: their movement makes their line smaller
  // Accounts on no line: 999 諸口 (a clearing account, nil at the year end), and the gains and
  // losses of selling or removing fixed assets where the hub counts them apart from the
  // business's income (the real-estate statements take the losses among their other expenses).
  std::set<int> on_no_line;
};

// The hub whose statements a company of each business type prints.
Hub hub_of(int business_type) {
  const Hub general{"general", kGeneralReversed, {{1, 1}, {1, 2}, {1, 3}, {4, 1}}, {603, 608}, {881, 891, 892, 999}};
  switch (business_type) {
    case 3: return {"real estate", kRealEstateReversed, {{2, 1}, {2, 2}, {5, 1}}, {}, {881, 999}};
    case 4: return {"farm", kFarmReversed, {{3, 1}, {3, 2}, {6, 1}}, {}, {881, 891, 892, 999}};
    default: return general;
  }
}

TEST(ShippedParameters, EveryAccountAHubPlacesLandsWithTheSignItsLineNeeds) {
  testing::Harness h;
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

}  // namespace
}  // namespace hrb::statements
