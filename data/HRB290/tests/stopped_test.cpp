// A recovery stopped by a failed call after a step of it committed, followed as a user meets it:
// the box of ⑧ itself, then the save, the new year and the next start, each through its own
// screen, and ⑧ again, which ends whole.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/file_ids.h"
#include "whole/whole.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/path_map.h"
#include "runtime/testing/harness.h"
#include "testing/company/company.h"
#include "testing/company/tests/remedy.h"

namespace hrb {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr const char* kBehind =
    "「⑧ 残高再集計」の集計が終わっていないため、科目の残高が仕訳から集計し直されていません。"
    "データメニューの「⑧ 残高再集計」で「復旧/集計 [F6]」を行ってください。";

// ⑧ over a slip's two halves whole under damaged stored keys, with totals out of step with the
// journal: the put-back commits, then the aggregation's commit of the account master fails.  The
// box of the failure is followed by what it left (the totals, to ⑧ again); the company is not
// whole until a ⑧ ends: the save asks, the new year refuses, the start tells it.  ⑧ again ends
// whole, the totals the journal's, and from then on the new year runs.
TEST(TotalsBehind, ARecoveryStoppedAfterItsFirstCommitIsKnownUntilOneEndsWhole) {
  testing::Harness h;
  fixture::make_company();
  const std::filesystem::path media = h.path("media");
  std::filesystem::create_directories(media);
  files::path_map().set_drive('E', media);
  fixture::set_save_location("E:");
  fixture::post({{.slip = 1, .date = 20240415, .debit = 100000, .credit = 501000, .amount = 4400},
                 {.slip = 2, .date = 20240501, .debit = 734000, .credit = 100000, .amount = 2500}});
  DKM::Rec sales = *fixture::account(501, 0);
  sales.set(DKM::KM_TTKS.at(4), 1);
  fixture::put_account(sales);
  fixture::store_under("DMT ", "000001000", "000071000");
  fixture::store_under("DMT ", "100001000", "100081000");
  common::FileIds ids;

  // The account master's commits: the mark, then the aggregation's, which fails.
  files::inject_fault(ids.path("DKM "), files::Op::Commit, 2, files::status::kIoError);
  const std::vector<std::string> told = fixture::recovery_run(h);
  files::clear_faults();
  EXPECT_THAT(told, Contains("元帳データの保存されたキーが壊れていたレコード（伝票番号 1）を、レコードの中身が示すキーに戻しました。"));
  ASSERT_GE(told.size(), 2u);
  EXPECT_EQ(told[told.size() - 2], "科目マスタ書込エラー。 ｺｰﾄﾞ=95");
  EXPECT_EQ(told.back(), kBehind);
  EXPECT_EQ(fixture::postings().size(), 4u) << "the slip put back";
  ASSERT_THAT(fixture::totals_mismatches(), ::testing::Not(IsEmpty())) << "the totals are behind the journal";

  // The save asks, No leaving the location as it was.
  ASSERT_GE(h.open("HRB250.DLL", "HRB250"), 0);
  h.wait(100);
  h.answer(form::box::IdOK);   // 保存を開始します
  h.answer(form::box::IdNo);
  h.click("B-RUN");
  EXPECT_EQ(h.last_box_text(), std::string("事業所のデータに復旧できていないところがあります。\r") + kBehind + "\r\r保存しますか？");
  h.drop_answers();
  h.key("F12");
  EXPECT_TRUE(std::filesystem::is_empty(media));

  // The new year refuses as it opens, and runs nothing (its profits disagree, as the totals do).
  const std::string refusal = std::string("事業所のデータに復旧できていないところがあるため、年度更新を行いません。\r") + kBehind;
  const std::size_t at_year = h.boxes().size();
  h.answer(form::box::IdOK);
  fixture::new_year(h);
  EXPECT_THAT(fixture::boxes_since(h, at_year), ElementsAre(refusal));

  // A start after a normal end tells it before the menu.
  EXPECT_THAT(fixture::start_after_an_abnormal_end(h, false), ElementsAre(kBehind));

  // ⑧ again: whole, the totals the journal's, nothing told at the next start, the new year runs.
  EXPECT_THAT(fixture::recovery_run(h), ElementsAre("復旧・集計処理を正常終了しました"));
  EXPECT_THAT(fixture::totals_mismatches(), IsEmpty());
  EXPECT_TRUE(recovery::not_whole(ids).whole());
  EXPECT_THAT(fixture::start_after_an_abnormal_end(h, false), IsEmpty());
  EXPECT_THAT(fixture::new_year(h), ElementsAre("年度更新を開始しますか", "年度更新は正常終了しました。"));
}

}  // namespace
}  // namespace hrb
