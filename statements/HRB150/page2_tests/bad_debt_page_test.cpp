// The page frame's mended faults, seen once from a page of the second page of the statement (the
// bad-debt schedule): a save that finds no record "1" is told and keeps the page open with what
// was typed; a record of another business asks with No as the default, and No leaves the file
// byte for byte; a file of another layout is told and left alone.

#include <gtest/gtest.h>

#include <filesystem>

#include "common/records/dka.h"
#include "common/records/layout_support.h"
#include "runtime/form/runtime.h"
#include "runtime/testing/harness.h"
#include "runtime/text/text.h"
#include "testing/company/company.h"

namespace hrb::hrb150 {
namespace {

constexpr const char* kStatement = "DATA/D0001KA.DAT";

void store(const DKA::Rec& r) {
  files::KeyedFile f(DKA::decl());
  ASSERT_EQ(f.open(kStatement, files::OpenMode::Output), "00");
  ASSERT_EQ(f.write(r), "00");
  ASSERT_EQ(f.close(), "00");
}

TEST(BadDebtPage, ASaveWithoutRecordOneKeepsThePageAndWhatWasTyped) {
  testing::Harness h;
  fixture::make_company({.from_models = false});
  store(DKA::initialize());
  ASSERT_GE(h.open("HRB150.DLL", "HRB150T"), 0);
  h.type("GTORI1", "南北商店");
  h.type("GGAK1", "5000");
  {
    files::KeyedFile f(DKA::decl());   // the statement data emptied while the page is open
    ASSERT_EQ(f.open(kStatement, files::OpenMode::Output), "00");
    ASSERT_EQ(f.close(), "00");
  }
  const std::string before = h.bytes(kStatement);
  h.answer(form::box::IdOK);
  h.key("F9");
  EXPECT_EQ(h.last_box_text(), "青色申告決算データのデータがありません！");
  EXPECT_TRUE(h.is_open("HRB150T"));
  EXPECT_EQ(h.shows("GTORI1"), "南北商店");
  EXPECT_EQ(h.control("GGAK1").value().to_int(), 5000);
  EXPECT_EQ(h.bytes(kStatement), before);
}

TEST(BadDebtPage, AnotherBusinessAsksWithNoAsDefaultAndNoLeavesTheFile) {
  testing::Harness h;
  fixture::make_company({.from_models = false});
  DKA::Rec farm = DKA::initialize();
  farm.set(DKA::KA_GYOSYU_KBN, std::int64_t{DKA::kFarm});
  farm.set(DKA::KA_KS_GAK.at(1), std::int64_t{777});
  store(farm);
  const std::string before = h.bytes(kStatement);
  h.answer(form::box::IdNo);
  ASSERT_GE(h.open("HRB150.DLL", "HRB150T"), 0);
  EXPECT_EQ(h.last_box_text(), "業種が違います　初期化しますか");
  bool no_default = false;
  for (const std::string& line : h.trace_lines(false)) no_default |= line.find("style=292") != std::string::npos;
  EXPECT_TRUE(no_default);
  EXPECT_FALSE(h.is_open("HRB150T"));
  EXPECT_EQ(h.bytes(kStatement), before);
}

TEST(BadDebtPage, AFileOfAnotherLayoutIsToldAndLeftAlone) {
  testing::Harness h;
  fixture::make_company({.from_models = false});
  {
    const files::FileDecl farm{"DKA", 8070, {records::key({{0, 1}})}};
    files::KeyedFile f(farm);
    ASSERT_EQ(f.open(kStatement, files::OpenMode::Output), "00");
    std::string rec(8070, ' ');
    rec[0] = '1';
    rec[1] = '3';
    ASSERT_EQ(f.write(rec.data()), "00");
    ASSERT_EQ(f.close(), "00");
  }
  const std::string before = h.bytes(kStatement);
  h.answer(form::box::IdOK);
  ASSERT_GE(h.open("HRB150.DLL", "HRB150T"), 0);
  EXPECT_EQ(h.last_box_text(), "業種が違います！");
  h.key("F9");   // no record was opened: the key only leaves
  EXPECT_FALSE(h.is_open("HRB150T"));
  EXPECT_EQ(h.bytes(kStatement), before);
}

}  // namespace
}  // namespace hrb::hrb150
