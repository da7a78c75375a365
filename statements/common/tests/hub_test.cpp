// The hub program as each of the three hubs (general, real estate, farm) runs it on a company of
// its business type with the shipped parameters: the opening without a company master, a file of
// another hub's layout told and replaced only after Yes, and an aggregation notice that stores
// nothing.  What a hub does with its own pages and figures stays in its own tests.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "common/records/dka.h"
#include "common/records/dka160.h"
#include "common/records/dka170.h"
#include "common/records/skp.h"
#include "runtime/form/runtime.h"
#include "runtime/testing/harness.h"
#include "runtime/text/text.h"
#include "statements/common/testing.h"
#include "testing/company/company.h"

namespace hrb::statements {
namespace {

using form::box::IdNo;
using form::box::IdOK;
using form::box::IdYes;
using testing::f2;

constexpr const char* kStatement = "DATA/D0001KA.DAT";

struct HubCase {
  const char* library;
  const char* screen;
  int business_type;
  int blue_kind, income_kind;     // the statements' parameter kinds
  int kind;                       // the statement kind of the hub's record "1"
  int (*stored_kind)();           // that kind as stored
  void (*write_other[2])();       // a record of each other hub's layout
};

template <class L, class F>
int kind_of(const F& f) {
  return static_cast<int>(testing::read_record<L>(kStatement).get_int(f));
}

const HubCase kHubs[] = {
    {"HRB150.DLL", "HRB150", 1, SKP::kBlueGeneral, SKP::kIncomeGeneral, 1,
     [] { return kind_of<DKA>(DKA::KA_GYOSYU_KBN); },
     {[] { testing::write_record<DKA160>(kStatement, DKA160::initialize()); },
      [] { testing::write_record<DKA170>(kStatement, DKA170::initialize()); }}},
    {"HRB160.DLL", "HRB160", 3, SKP::kBlueRealEstate, SKP::kIncomeRealEstate, 2,
     [] { return kind_of<DKA160>(DKA160::KA_GYOSYU); },
     {[] { testing::write_record<DKA>(kStatement, DKA::initialize()); },
      [] { testing::write_record<DKA170>(kStatement, DKA170::initialize()); }}},
    {"HRB170.DLL", "HRB170", 4, SKP::kBlueFarm, SKP::kIncomeFarm, 3,
     [] { return kind_of<DKA170>(DKA170::KA_GYOUSYU_KBN); },
     {[] { testing::write_record<DKA>(kStatement, DKA::initialize()); },
      [] { testing::write_record<DKA160>(kStatement, DKA160::initialize()); }}},
};

struct Hub {
  const HubCase& c;
  hrb::testing::Harness h;
  explicit Hub(const HubCase& hub) : c(hub) { fixture::make_company({.business_type = hub.business_type}); }
  void open() { ASSERT_GE(h.open(c.library, c.screen), 0); }
};

// No company chosen, or one without its master record.
TEST(Hubs, WithoutACompanyMasterEachSaysSoAndCloses) {
  for (const HubCase& c : kHubs) {
    for (bool company : {false, true}) {
      SCOPED_TRACE(std::string(c.screen) + (company ? " without its master" : " without a company"));
      hrb::testing::Harness h;
      if (company) fixture::make_company({.business_type = c.business_type, .master = false});
      h.answer(IdOK);
      ASSERT_GE(h.open(c.library, c.screen), 0);
      EXPECT_EQ(h.boxes().size(), 1u);
      EXPECT_EQ(h.last_box_text(), "事業所が選択されていません！");
      EXPECT_FALSE(h.is_open(c.screen));
    }
  }
}

// A record of another hub's layout: told at the opening; F2 asks before it replaces anything,
// and No leaves every byte (and closes the hub: the file is another's); Yes makes it the hub's.
TEST(Hubs, AnotherHubsFileIsToldAndReplacedOnlyAfterYes) {
  for (const HubCase& c : kHubs) {
    for (auto write_other : c.write_other) {
      SCOPED_TRACE(c.screen);
      Hub x(c);
      write_other();
      const std::string before = x.h.bytes(kStatement);
      x.h.answer(IdOK);
      x.open();
      EXPECT_EQ(x.h.last_box_text(), "業種が違います！");
      EXPECT_EQ(f2(x.h, {IdYes, IdNo}), (std::vector<std::string>{"科目集計を開始しますか？", "業種が違います　初期化しますか"}));
      EXPECT_FALSE(x.h.is_open(c.screen));
      EXPECT_EQ(x.h.bytes(kStatement), before);

      x.h.answer(IdOK);
      x.open();
      EXPECT_EQ(f2(x.h, {IdYes, IdYes, IdOK}).back(), "科目集計を完了しました！");
      EXPECT_EQ(c.stored_kind(), c.kind);
    }
  }
}

// A line naming an account the company lacks: the notice, no 完了, every byte of the record as
// it was.
TEST(Hubs, AWrongParameterStoresNothing) {
  for (const HubCase& c : kHubs) {
    for (int kind : {c.blue_kind, c.income_kind}) {
      SCOPED_TRACE(std::string(c.screen) + " kind " + std::to_string(kind));
      Hub x(c);
      x.open();
      ASSERT_EQ(f2(x.h, {IdYes, IdOK}).back(), "科目集計を完了しました！");
      x.h.key("F12");
      const std::string before = x.h.bytes(kStatement);
      testing::set_parameter_line("DATA/S0000KP.DAT", kind, SKP::kProfitAndLoss, 9, {799});
      x.open();
      const std::vector<std::string> said = f2(x.h, {IdYes, IdOK});
      ASSERT_EQ(said.size(), 2u);
      EXPECT_EQ(said.back(), "パラメータファイルの損益計算書の集計科目が間違っています");
      EXPECT_EQ(x.h.bytes(kStatement), before);
    }
  }
}

}  // namespace
}  // namespace hrb::statements
