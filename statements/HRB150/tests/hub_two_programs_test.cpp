// The hub's aggregation beside another program's that stores the statement data while this one
// waits on a question: this program's (the harness) and another program's (winnr-drive, started
// for real on the same installation).  The aggregation stores only over record "1" as its run
// found it: the other program's store since is told as such, the run stopped with nothing
// stored; F2 once more aggregates over the other program's record.
#include <gtest/gtest.h>

#include <string>

#include "common/records/dka.h"
#include "common/records/dka170.h"
#include "runtime/testing/harness.h"
#include "runtime/testing/programs.h"
#include "runtime/text/text.h"
#include "statements/common/testing.h"
#include "testing/company/company.h"

namespace hrb {
namespace {

using form::box::IdOK;
using form::box::IdYes;

constexpr const char* kStatement = "DATA/D0001KA.DAT";

// The other program's F2 over the same record: the opening's notice, the run's question, the kind
// question answered Yes (the record made its own), its end.
constexpr const char* kOtherAggregates =
    "answer OK\nopen HRB150 HRB150\nanswer YES\nanswer YES\nanswer OK\nkey F2\n";

// Each record the hub asks about before it makes it its own: one of the hub's layout under another
// kind, and a file of another hub's layout (the farm's), which the run would replace whole.
TEST(TwoPrograms, AnAggregationStoresNothingOverWhatAnotherStoredWhileItAsked) {
  struct Case {
    const char* what;
    void (*write)();
  };
  const Case cases[] = {
      {"the hub's layout under another kind",
       [] {
         DKA::Rec other_kind = DKA::initialize();
         other_kind.set(DKA::KA_GYOSYU_KBN, std::int64_t{DKA::kRealEstate});
         other_kind.set(DKA::KA_YAGO, sj("山田商店"));
         statements::testing::write_record<DKA>(kStatement, other_kind);
       }},
      {"another hub's layout", [] { statements::testing::write_record<DKA170>(kStatement, DKA170::initialize()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::Harness h;
    fixture::make_company({.business_type = 1});
    c.write();
    h.answer(IdOK);   // 業種が違います！
    ASSERT_GE(h.open("HRB150.DLL", "HRB150"), 0);
    const std::string before = h.bytes(kStatement);

    std::string theirs;
    h.answer(IdYes);   // 科目集計を開始しますか？
    h.answer(IdYes, [&] {   // 業種が違います　初期化しますか: the other program's F2 meanwhile
      testing::LiveProgram other(h.dir());
      other.say(kOtherAggregates);
      EXPECT_EQ(other.quit(), 0) << other.transcript();
      theirs = h.bytes(kStatement);
    });
    h.answer(IdOK);
    h.key("F2");
    ASSERT_NE(theirs, before);
    EXPECT_EQ(h.last_box_text(),
              "他のプログラムが、青色申告決算データを変更しました。\r（科目集計を始めた後の変更です。）\r"
              "集計結果は登録していません。\r\r科目集計を中止しました。もう一度、科目集計を行ってください。");
    EXPECT_EQ(h.bytes(kStatement), theirs);

    // F2 again: the record is the hub's now, and the run goes over it.
    EXPECT_EQ(statements::testing::f2(h, {IdYes, IdOK}).back(), "科目集計を完了しました！");
    EXPECT_EQ(statements::testing::read_record<DKA>(kStatement).get_int(DKA::KA_GYOSYU_KBN), DKA::kGeneral);
  }
}

}  // namespace
}  // namespace hrb
