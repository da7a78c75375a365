// The words of a failed call: decided once by the status and the call the file layer kept, the
// screen's own words only for a call of its step's kind on its file.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "common/failure_text.h"
#include "common/records/dkm.h"
#include "common/unreadable.h"
#include "runtime/files/detail.h"
#include "runtime/files/file.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/tests/test_dir.h"
#include "runtime/testing/fail_calls.h"
#include "runtime/text/text.h"

namespace hrb::common {
namespace {

using files::FailedCall;
namespace st = files::status;

class FailureText : public files::testing::TestDir {
 protected:
  void SetUp() override {
    TestDir::SetUp();
    files::detail::forget_failed_call();
  }
};

std::string said(const CallFailure& f) { return to_utf8(call_failure_text(f)); }

// The account 100000, the one record of an account master the tests read.
DKM::Rec account() {
  DKM::Rec a;
  a.initialize();
  a.set(DKM::KM_KMCD, 100000);
  return a;
}

// An account master `name` holding account 100000 alone.
void make_accounts(const char* name) {
  files::KeyedFile km(DKM::decl());
  ASSERT_EQ(km.open(name, files::OpenMode::Output), "00");
  ASSERT_EQ(km.write(account()), "00");
  ASSERT_EQ(km.close(), "00");
}

// With no call kept, the status decides: another program's lock, damage, a folder that may not be
// written, a read or a write by the step, the code and the line of its kind after the words.
TEST_F(FailureText, TheStatusDecidesTheWordsOnce) {
  struct Case {
    CallFailure f;
    const char* told;
  };
  const Case cases[] = {
      {{.what = "科目マスタ", .status = st::kLocked, .stopped = "変換登録を中止します。"},
       "科目マスタは他のプログラムが使用中です。 ｺｰﾄﾞ=93\r\r変換登録を中止します。\r他のプログラムの処理が終わってから、もう一度行ってください。"},
      {{.what = "科目マスタ", .file = "DATA\\D0001KM.DAT", .status = st::kDamaged, .own = "科目マスタ書込エラー"},
       "科目マスタ（D0001KM.DAT）が読めません（ｺｰﾄﾞ=92）。\rデータメニューの「⑧ 残高再集計」で復旧してください。"},
      {{.what = "科目モデル", .status = st::kDamaged, .step = FailedCall::Kind::Read, .held = "科目モデルが異常です！"},
       "科目モデルが異常です！"},
      {{.what = "科目マスタ", .status = st::kNoPermission},
       "科目マスタに書き込めません（データフォルダまたはファイルが読取専用です）。 ｺｰﾄﾞ=37"},
      {{.what = "元帳データ", .status = st::kNoSpace, .own = "元帳データ書込エラー:", .stopped = "変換登録を中止します。"},
       "元帳データ書込エラー: ｺｰﾄﾞ=94\rディスク容量不足で続行出来ません\r\r変換登録を中止します。"},
      {{.what = "税率マスタ", .status = st::kIoError, .step = FailedCall::Kind::Read}, "税率マスタ読込エラー。 ｺｰﾄﾞ=95"},
      {{.what = "事業所マスタ", .status = st::kIoError, .step = FailedCall::Kind::Open}, "事業所マスタを開けません。 ｺｰﾄﾞ=95"},
      {{.what = "元帳データ", .status = st::kMissing},
       "元帳データ書込エラー。 ｺｰﾄﾞ=35\rデータフォルダまたはファイルが見つかりません（移動、削除または名前の変更がされています）。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.told);
    EXPECT_EQ(said(c.f), c.told);
  }
  // The texts of a kind of their own say the same: one read EIO of one file is worded one way.
  const std::string read = "税率マスタ読込エラー。 ｺｰﾄﾞ=95";
  EXPECT_EQ(to_utf8(unreadable_text("税率マスタ", "S0000ZR.DAT", st::kIoError)), read);
  EXPECT_EQ(to_utf8(read_failure_text("税率マスタ", st::kIoError, "S0000ZR.DAT", sj("異常です"))), read);
  EXPECT_EQ(to_utf8(read_failure_at_opening("税率マスタ", st::kIoError)), read + "\r\r画面を閉じます。");
  // With the caller's remedy (a start that stops there) a full disk is still told as full.
  EXPECT_EQ(to_utf8(unreadable_text("固定資産テーブル", "DATA\\D0001KT.DAT", st::kNoSpace, "プログラムを終了してください。")),
            "固定資産テーブル（D0001KT.DAT）が読めません（ｺｰﾄﾞ=94）。\rディスク容量不足で続行出来ません\rプログラムを終了してください。");
  EXPECT_EQ(to_utf8(unreadable_text("固定資産テーブル", "DATA\\D0001KT.DAT", st::kIoError, "プログラムを終了してください。")),
            "固定資産テーブル（D0001KT.DAT）が読めません（ｺｰﾄﾞ=95）。\rプログラムを終了してください。");
  // An older caller's words with their code get the line of the kind, once.
  EXPECT_EQ(to_utf8(commit_failure_text(st::kNoSpace, "/x/D0001KM.DAT", sj("科目マスタ更新エラー ｺｰﾄﾞ=94"))),
            "科目マスタ更新エラー ｺｰﾄﾞ=94\rディスク容量不足で続行出来ません");
  EXPECT_EQ(to_utf8(commit_failure_text(st::kNoSpace, "/x/D0001KM.DAT", sj("ｺｰﾄﾞ=94") + kind_line(st::kNoSpace))),
            "ｺｰﾄﾞ=94\rディスク容量不足で続行出来ません");
}

// What the contents of a file at fault send the user to, by the file: the recovery only for the
// company files it rebuilds, never for one it leaves as it is.  A file told by its label alone
// (no path) is found by that label among the company files, as by its name.
TEST_F(FailureText, TheRecoveryIsAdvisedOnlyForWhatItRebuilds) {
  constexpr const char* kSavedSet =
      "このファイルは「⑧ 残高再集計」では復旧できません。保存したデータがあるときは、データメニューの「② 事業所登録」で登録し直してください。";
  struct Case {
    const char* path;
    const char* remedy;
    const char* what = "ファイル";
    files::FileStatus st = st::kDamaged;
  };
  const Case cases[] = {
      {"DATA\\D0001KM.DAT", "データメニューの「⑧ 残高再集計」で復旧してください。"},
      // No store of a file's one layout (size 0, other bytes), which no rebuild reads, and the
      // master without the record it cannot do without, which no rebuild makes: a saved set; the
      // fixed-asset master of another layout is the older one, which the recovery converts.
      {"DATA\\D0001KM.DAT", kSavedSet, "ファイル", st::kMismatch},
      {"DATA\\D0001JM.DAT", kSavedSet, "ファイル", st::kMismatch},
      {"DATA\\D0001JM.DAT", kSavedSet, "ファイル", st::kNotFound},
      {"DATA\\D0001KS.DAT", "データメニューの「⑧ 残高再集計」で復旧してください。", "ファイル", st::kMismatch},
      {"DATA\\D0012KS.DAT", "データメニューの「⑧ 残高再集計」で復旧してください。"},
      {"DATA\\D0001KA.DAT", "このファイルは「⑧ 残高再集計」では復旧できません。保存したデータがあるときは、データメニューの「② 事業所登録」で登録し直してください。"},
      {"DATA\\D0001GKS.DAT", "このファイルは「⑧ 残高再集計」では復旧できません。保存したデータがあるときは、データメニューの「② 事業所登録」で登録し直してください。"},
      {"DATA\\S0000LS.DAT", "データメニューの「① 事業所選択・削除」で、登録リストを「再作成」してください。"},
      {"DATA\\S0000CMK.DAT", "データフォルダとファイルを確かめてください。"},
      {"DATA\\S0000KP.DAT", "データフォルダとファイルを確かめてください。"},
      {"", "データメニューの「⑧ 残高再集計」で復旧してください。", "科目マスタ"},
      {"", "このファイルは「⑧ 残高再集計」では復旧できません。保存したデータがあるときは、データメニューの「② 事業所登録」で登録し直してください。", "乳用牛マスタ"},
      {"", "このファイルは「⑧ 残高再集計」では復旧できません。保存したデータがあるときは、データメニューの「② 事業所登録」で登録し直してください。", "青色申告決算データ"},
      {"", "データフォルダとファイルを確かめてください。", "管理ファイル"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.what) + " " + c.path);
    const std::string told = to_utf8(unreadable_text(c.what, c.path, c.st));
    EXPECT_EQ(told.substr(told.find('\r') + 1), c.remedy);
  }
}

// A read the disk fails in a step that writes (an entry beginning its unit reads the files'
// counters) is told as a read of the file whose read failed, never in the step's words of a write;
// a write of the step's file the disk fails keeps the step's own words.
TEST_F(FailureText, AReadTheDiskFailedInAWriteIsToldAsThatRead) {
  ASSERT_NO_FATAL_FAILURE(make_accounts("D0001KM.DAT"));
  files::KeyedFile km(DKM::decl());
  ASSERT_EQ(km.open("D0001KM.DAT", files::OpenMode::IO), "00");
  DKM::Rec a = account();
  files::FileStatus read;
  {
    const hrb::testing::FailingCalls fault(hrb::testing::kRead, "D0001KM.DAT", 1, EIO, 50);
    read = km.read(a);
  }
  ASSERT_EQ(read, st::kIoError);
  EXPECT_EQ(said({.what = "元帳データ", .status = read, .own = "元帳データ書込エラー:"}), "科目マスタ読込エラー。 ｺｰﾄﾞ=95");
  // The write of the same file: the step's own words, the code and the full disk's line.
  files::ignore(km.close(), "opened again for the write");
  ASSERT_EQ(km.open("D0001KM.DAT", files::OpenMode::IO), "00");
  a.set(DKM::KM_KMCD, 101000);
  a.set(DKM::KM_GBCD, 101);
  files::FileStatus wrote;
  {
    const hrb::testing::FailingCalls fault(hrb::testing::kSync, "D0001KM.DAT", 1, ENOSPC);
    wrote = km.write(a);
    if (wrote.ok()) wrote = files::commit_all();
  }
  ASSERT_EQ(wrote, st::kNoSpace);
  EXPECT_EQ(said({.what = "科目マスタ", .status = wrote, .own = "科目マスタ書込エラー。"}),
            "科目マスタ書込エラー。 ｺｰﾄﾞ=94\rディスク容量不足で続行出来ません");
  // Told in the words of another file's step, the file whose call failed is named.
  EXPECT_EQ(said({.what = "付箋データ", .status = wrote, .own = "付箋データ書込エラー:"}),
            "科目マスタ書込エラー。 ｺｰﾄﾞ=94\rディスク容量不足で続行出来ません");
  files::ignore(km.close(), "the failed change is given up");
}

// The call a text names is the call that failed for the status told: kept with the status while
// other files' transactions begin and commit before the text is made (never lost), and never
// lent to a later failure that no call of its own caused, or to another call's (never stale).
TEST_F(FailureText, TheCallToldIsTheOneThatFailedForThatStatus) {
  for (const char* name : {"D0001KM.DAT", "D0002KM.DAT"}) ASSERT_NO_FATAL_FAILURE(make_accounts(name));
  files::KeyedFile one(DKM::decl()), two(DKM::decl());
  ASSERT_EQ(one.open("D0001KM.DAT", files::OpenMode::IO), "00");
  ASSERT_EQ(two.open("D0002KM.DAT", files::OpenMode::IO), "00");
  DKM::Rec a = account();
  files::FileStatus read;
  {
    const hrb::testing::FailingCalls fault(hrb::testing::kRead, "D0001KM.DAT", 1, EIO, 50);
    read = one.read(a);
  }
  ASSERT_EQ(read, st::kIoError);
  const char* const read_told = "科目マスタ読込エラー。 ｺｰﾄﾞ=95";
  // A "95" that no call caused (a fault of the layer's), met next, is told in its step's own
  // words, never as the read before it.
  files::inject_fault("D0002KM.DAT", files::Op::Write, 1, st::kIoError);
  a.set(DKM::KM_KMCD, 102000);
  a.set(DKM::KM_GBCD, 102);
  const files::FileStatus faulted = two.write(a);
  ASSERT_EQ(faulted, st::kIoError);
  EXPECT_EQ(said({.what = "科目マスタ", .status = faulted, .own = "科目マスタ書込エラー。"}), "科目マスタ書込エラー。 ｺｰﾄﾞ=95");
  // Commits (a message box commits first) and another file's change begun and committed before
  // the screen words the read: still the read.
  ASSERT_EQ(files::commit_all(), "00");
  a.set(DKM::KM_KMCD, 101000);
  a.set(DKM::KM_GBCD, 101);
  ASSERT_EQ(two.write(a), "00");
  ASSERT_EQ(files::commit_all(), "00");
  EXPECT_EQ(said({.what = "元帳データ", .status = read, .own = "元帳データ書込エラー:"}), read_told);
  // A later call's failure names its own call; the read's status still names the read.
  a.set(DKM::KM_KMCD, 103000);
  a.set(DKM::KM_GBCD, 103);
  files::FileStatus wrote;
  {
    const hrb::testing::FailingCalls fault(hrb::testing::kSync, "D0002KM.DAT", 1, EIO);
    wrote = two.write(a);
    if (wrote.ok()) wrote = files::commit_all();
  }
  ASSERT_EQ(wrote, st::kIoError);
  EXPECT_EQ(files::failed_call_of(wrote).kind, FailedCall::Kind::Sync);
  EXPECT_EQ(said({.what = "元帳データ", .status = wrote, .own = "元帳データ書込エラー:"}), "科目マスタ書込エラー。 ｺｰﾄﾞ=95");
  EXPECT_EQ(said({.what = "元帳データ", .status = read, .own = "元帳データ書込エラー:"}), read_told);
  files::ignore(one.close(), "read only");
  files::ignore(two.close(), "the failed change is given up");
}

// The older callers' words (failure_text) and every screen's read (read_failure_text) are the
// same one text, through real failing calls: the screen's own words first where they are the
// failed call's, the file named after words that do not name it, the code once and the line of
// its kind; a read never in a write's words nor as what the file holds; a lock in the words of
// the step it was taken for.
TEST_F(FailureText, TheOlderCallersWordsAreTheOneTextOfTheCallThatFailed) {
  ASSERT_NO_FATAL_FAILURE(make_accounts("D0001KM.DAT"));
  files::KeyedFile km(DKM::decl());
  ASSERT_EQ(km.open("D0001KM.DAT", files::OpenMode::IO), "00");
  DKM::Rec a = account();
  // One call of `kind` failing with `err` in a read, or in a write and its commit.
  const auto failing = [&](unsigned kind, int err, bool write) {
    const hrb::testing::FailingCalls fault(kind, "D0001KM.DAT", 1, err, 50);
    if (!write) return km.read(a);
    a.set(DKM::KM_KMCD, a.get_int(DKM::KM_KMCD) + 1000);
    a.set(DKM::KM_GBCD, a.get_int(DKM::KM_GBCD) + 1);
    files::FileStatus st = km.write(a);
    if (st.ok()) st = files::commit_all();
    return st;
  };
  const files::FileStatus read = failing(hrb::testing::kRead, EIO, false);
  const files::FileStatus locked = failing(hrb::testing::kLock, EIO, false);
  files::ignore(km.close(), "opened again for the writes");
  ASSERT_EQ(km.open("D0001KM.DAT", files::OpenMode::IO), "00");
  const files::FileStatus full = failing(hrb::testing::kSync, ENOSPC, true);
  files::ignore(km.close(), "the failed change is given up");
  ASSERT_EQ(km.open("D0001KM.DAT", files::OpenMode::IO), "00");
  const files::FileStatus lock_of_write = failing(hrb::testing::kLock, EIO, true);
  files::ignore(km.close(), "the failed change is given up");
  ASSERT_EQ(read, st::kIoError);
  ASSERT_EQ(locked, st::kIoError);
  ASSERT_EQ(full, st::kNoSpace);
  ASSERT_EQ(lock_of_write, st::kIoError);
  ASSERT_EQ(files::failed_call_of(locked).kind, FailedCall::Kind::Lock);
  ASSERT_EQ(files::failed_call_of(lock_of_write).kind, FailedCall::Kind::Lock);
  using K = FailedCall::Kind;
  struct Case {
    std::string told;
    const char* expected;
  };
  const Case cases[] = {
      {failure_text(read, "科目マスタ", sj("科目マスタを読み込めませんでした！"), {}, K::Read),
       "科目マスタを読み込めませんでした！ ｺｰﾄﾞ=95"},
      {failure_text(read, "科目マスタ", sj("科目マスタの更新に失敗しました")), "科目マスタ読込エラー。 ｺｰﾄﾞ=95"},
      {failure_text(full, "科目マスタ", sj("削除できませんでした")),
       "削除できませんでした（科目マスタ） ｺｰﾄﾞ=94\rディスク容量不足で続行出来ません"},
      {failure_text(full, "科目マスタ", sj("科目マスタの更新に失敗しました"), "変換登録を中止します。"),
       "科目マスタの更新に失敗しました ｺｰﾄﾞ=94\rディスク容量不足で続行出来ません\r\r変換登録を中止します。"},
      {failure_text(lock_of_write, "科目マスタ", sj("科目マスタの更新に失敗しました")), "科目マスタの更新に失敗しました ｺｰﾄﾞ=95"},
      {failure_text(st::kLocked, "科目マスタ", sj("科目マスタの更新に失敗しました")),
       "科目マスタは他のプログラムが使用中です。 ｺｰﾄﾞ=93\r\r他のプログラムの処理が終わってから、もう一度行ってください。"},
      {read_failure_text("DKM ", read, "DATA\\D0001KM.DAT", sj("科目マスタが異常です！")), "科目マスタ読込エラー。 ｺｰﾄﾞ=95"},
      {read_failure_text("科目マスタ", locked), "科目マスタ読込エラー。 ｺｰﾄﾞ=95"},
      {read_failure_text("DKM ", st::kDamaged, "DATA\\D0001KM.DAT", sj("科目マスタが異常です！")), "科目マスタが異常です！"},
      {read_failure_text("DKM ", st::kDamaged, "DATA\\D0001KM.DAT"),
       "科目マスタ（D0001KM.DAT）が読めません（ｺｰﾄﾞ=92）。\rデータメニューの「⑧ 残高再集計」で復旧してください。"},
      {read_failure_text("DKM ", st::kOk), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(to_utf8(c.told), c.expected);
  }
}

}  // namespace
}  // namespace hrb::common
