// What the six farm pages of the cover, the profit and losses, the balance sheet and the
// revenue pages share: a record of another kind or a file of the general layout is replaced
// only after the question (No, its default, leaves every byte), and a save leaves every byte
// outside the page's own part as it was.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "common/records/dka.h"
#include "common/records/dka170.h"
#include "runtime/files/keyed_file.h"
#include "runtime/form/runtime.h"
#include "runtime/testing/harness.h"
#include "runtime/text/text.h"
#include "statements/common/testing.h"
#include "testing/company/company.h"

namespace hrb::hrb170 {
namespace {

using form::box::IdNo;
using form::box::IdYes;
using R = DKA170;
constexpr const char* kStatement = "DATA/D0001KA.DAT";

using Part = std::pair<std::size_t, std::size_t>;   // offset, length
struct FarmPage {
  const char* name;
  std::vector<Part> own;   // what its save may change (a posting's lines are not ticked here)
};
const FarmPage kPages[] = {
    {"HRB170A", {{2, 168}, {186, 32}, {228, 56}}},
    {"HRB170O", {{284, 912}, {5555 + 21 * 48 + 43, 5}, {5555 + 22 * 48, 48}}},
    {"HRB170P", {{5555, 23 * 48}}},
    {"HRB170U", {{6659, 741}}},
    {"HRB170Q", {{7400, 344}}},
    {"HRB170B", {{1196, 720}}},
};

std::string outside(std::string bytes, const std::vector<Part>& own) {
  for (auto [at, len] : own) bytes.replace(at, len, len, '.');
  return bytes;
}

struct Farm {
  testing::Harness h;
  Farm() { fixture::make_company({.business_type = 4, .name = "みどり農園"}); }
};

// Every part of the record holding something: texts, amounts, the period.
R::Rec full_record() {
  R::Rec r = R::initialize();
  r.set(R::KA_NAME, sj("田中一郎"));
  r.set(R::KA_SYUSI_TEXT, sj("予備"));
  r.set(R::KA_KAISI_MM, std::int64_t{1});
  r.set(R::KA_KAISI_DD, std::int64_t{1});
  r.set(R::KA_OWARI_MM, std::int64_t{12});
  r.set(R::KA_OWARI_DD, std::int64_t{31});
  for (int n = 1; n <= R::kBlueLines; ++n) r.set(R::KA_AOIRO_GAK.at(n), std::int64_t{100 * n});
  for (int n = 1; n <= R::kIncomeLines; ++n) r.set(R::KA_SIWAKE_GAK.at(n), std::int64_t{10 * n});
  for (int n = 1; n <= 23; ++n) r.set(R::KA_TS_KIMATU.at(n), std::int64_t{7 * n});
  for (int n = 1; n <= R::kRevenueRows; ++n) r.set(R::KA_NS_HANBAI.at(n), std::int64_t{3 * n});
  for (int n = 1; n <= 12; ++n) r.set(R::KA_HB_HANBAI.at(n), std::int64_t{5 * n});
  r.set(R::KA_ZS_GAK.at(1), std::int64_t{111});
  r.set(R::KA_T_TOKUSYU.at(1), sj("特殊事情"));
  r.set(R::KA_SK_KYUYO.at(1), std::int64_t{222});
  return r;
}

TEST(FarmPages, ASaveLeavesEveryByteOutsideThePagesOwnPart) {
  Farm x;
  for (const FarmPage& p : kPages) {
    SCOPED_TRACE(p.name);
    statements::testing::write_record<R>(kStatement, full_record());
    const std::string before(statements::testing::read_record<R>(kStatement).view());
    ASSERT_GE(x.h.open("HRB170.DLL", p.name), 0);
    x.h.key("F9");
    EXPECT_FALSE(x.h.is_open(p.name));
    const std::string after(statements::testing::read_record<R>(kStatement).view());
    EXPECT_TRUE(outside(after, p.own) == outside(before, p.own));
  }
}

TEST(FarmPages, AnotherKindOrTheGeneralLayoutIsReplacedOnlyAfterYes) {
  Farm x;
  for (const FarmPage& p : kPages) {
    for (bool general : {false, true}) {
      SCOPED_TRACE(std::string(p.name) + (general ? " general file" : " kind 1"));
      if (general) {
        statements::testing::write_record<DKA>(kStatement, DKA::initialize());
      } else {
        R::Rec r = full_record();
        r.set(R::KA_GYOUSYU_KBN, std::int64_t{1});
        statements::testing::write_record<R>(kStatement, r);
      }
      const std::string before = x.h.bytes(kStatement);
      x.h.answer(IdNo);
      ASSERT_GE(x.h.open("HRB170.DLL", p.name), 0);
      EXPECT_EQ(x.h.last_box_text(), "業種が違います　初期化しますか");
      EXPECT_FALSE(x.h.is_open(p.name));
      EXPECT_TRUE(x.h.bytes(kStatement) == before);

      x.h.answer(IdYes);
      ASSERT_GE(x.h.open("HRB170.DLL", p.name), 0);
      EXPECT_TRUE(x.h.is_open(p.name));
      EXPECT_TRUE(x.h.bytes(kStatement) == before);   // replaced by the page's key, not by Yes
      x.h.key("F12");
      EXPECT_FALSE(x.h.is_open(p.name));
      EXPECT_EQ(statements::testing::read_record<R>(kStatement).get_int(R::KA_GYOUSYU_KBN), 3);
    }
  }
}

}  // namespace
}  // namespace hrb::hrb170
