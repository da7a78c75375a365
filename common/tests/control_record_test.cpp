// A rewrite of control record 1 by a program at work, in the control file's turn: another
// program's rewrite while this one waits for the turn is kept, never written over with the record
// as it stood before; a turn not taken writes nothing and is told as what it was.
#include "common/control_record.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <memory>
#include <optional>
#include <string>

#include "common/failure_text.h"
#include "common/tests/install_dir.h"
#include "runtime/files/running_lock.h"
#include "runtime/files/tests/other_program.h"
#include "runtime/testing/fail_calls.h"
#include "runtime/text/text.h"

namespace hrb::common {
namespace {

namespace fs = std::filesystem;
using files::testing::ChildHolding;

class ControlRecordTest : public testing::InstallDir {
 protected:
  void SetUp() override {
    InstallDir::SetUp();
    write_control();
  }
  // Record 1: company 12 current, the running mark set, the location A:.
  static void write_control() {
    CMK::Rec r;
    r.set(CMK::CMK_FILE_NO, 12);
    r.set(CMK::CMK_RUN_FLAG, 1);
    r.set(CMK::CMK_DEV, std::string("A:") + std::string(122, ' '));
    files::RelativeFile f(CMK::kSize);
    ASSERT_EQ(f.open(kControlFile, files::OpenMode::Output), "00");
    ASSERT_EQ(f.write(1, r.data()), "00");
    ASSERT_EQ(f.close(), "00");
  }
  void TearDown() override {
    other_.reset();
    files::release_running_lock();
    files::set_mark_turn_question({});
    files::set_wait_hook({});
    files::set_busy_wait(0);
    InstallDir::TearDown();
  }
  fs::path lock() const { return path("DATA/WINNR.LCK"); }
  std::string control_bytes() const { return get("DATA/S0000CMK.DAT"); }
  static CMK::Rec control_record() {
    files::RelativeFile f(CMK::kSize);
    CMK::Rec r;
    EXPECT_EQ(f.open(kControlFile, files::OpenMode::Input), "00");
    EXPECT_EQ(f.read(1, r.data()), "00");
    EXPECT_EQ(f.close(), "00");
    return r;
  }
  static void store_location(CMK::Rec& r) { r.set(CMK::CMK_DEV, std::string("E:") + std::string(122, ' ')); }

  // Another program at work that has taken the control file's turn to make company 34 current;
  // asked, it rewrites the record and lets the turn go.
  ChildHolding* other_choosing_34() {
    other_ = std::make_unique<ChildHolding>(
        [this] {
          if (files::hold_running_lock(lock()) == files::Running::Unavailable) return false;
          turn_ = new files::ControlRecordTurn;
          return turn_->taken();
        },
        [] {
          files::RelativeFile f(CMK::kSize);
          CMK::Rec r;
          if (!f.open(kControlFile, files::OpenMode::IO).ok() || !f.read(1, r.data()).ok()) return false;
          r.set(CMK::CMK_FILE_NO, 34);
          const bool written = f.rewrite(1, r.data()).ok() && f.close().ok();
          delete turn_;
          turn_ = nullptr;
          return written;
        });
    return other_.get();
  }

  std::unique_ptr<ChildHolding> other_;
  static inline files::ControlRecordTurn* turn_ = nullptr;   // the child's
};

// The other program rewrites the record while this one waits for the turn: what this one reads
// and rewrites is the record as the other left it (company 34), its own change (the location)
// beside it.  Without the turn this program would have read company 12 and written it back.
TEST_F(ControlRecordTest, AnotherProgramsRewriteDuringTheWaitIsKept) {
  ASSERT_EQ(files::hold_running_lock(lock()), files::Running::Alone);
  ChildHolding* other = other_choosing_34();
  ASSERT_TRUE(other->holds());
  int waited = 0;
  bool other_wrote = false;
  files::set_wait_hook([&] {
    if (waited++ == 0) other_wrote = other->ask();
  });
  FileIds ids;
  const ControlRecordChange c = rewrite_control_record(ids, store_location);
  files::set_wait_hook({});
  EXPECT_GT(waited, 0) << "the rewrite did not wait for the other program's turn";
  EXPECT_TRUE(other_wrote);
  ASSERT_EQ(c.status, "00");
  ASSERT_TRUE(c.rewritten);
  const CMK::Rec now = control_record();
  EXPECT_EQ(now.get_int(CMK::CMK_FILE_NO), 34);
  EXPECT_EQ(text::rtrim(now.get(CMK::CMK_DEV)), "E:");
  EXPECT_EQ(now.get_int(CMK::CMK_RUN_FLAG), 1);
  EXPECT_EQ(*c.rewritten, now);
}

// A turn not taken: kept by another program past the wait and not waited on ("93", the control
// file in use), or its lock call failed by the system (that lock's failure, at once): nothing is
// read for the rewrite, nor written.  A program without the running lock has no turn to take and
// rewrites as one alone.
TEST_F(ControlRecordTest, ATurnNotTakenWritesNothingAndIsTold) {
  struct Case {
    const char* what;
    enum { Kept, LockFails, NoRunningLock } situation;
    const char* status;
    files::FailedCall::Kind step;
    const char* told;   // a part of what the caller tells; nullptr: nothing told
  };
  using K = files::FailedCall::Kind;
  const Case cases[] = {
      {"kept past the wait, not waited on", Case::Kept, "93", K::Lock, "コントロールファイルは他のプログラムが使用中です。 ｺｰﾄﾞ=93"},
      {"the lock call failing", Case::LockFails, "95", K::Lock, "コントロールファイルのロックエラー。 ｺｰﾄﾞ=95"},
      {"no running lock", Case::NoRunningLock, "00", K::None, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    write_control();
    const std::string before = control_bytes();
    std::unique_ptr<ChildHolding> keeper;
    int asked = 0;
    files::TurnFor asked_for = files::TurnFor::StartOrEnd;
    if (c.situation != Case::NoRunningLock) {
      ASSERT_NE(files::hold_running_lock(lock()), files::Running::Unavailable);
    }
    if (c.situation == Case::Kept) {
      ASSERT_TRUE(other_choosing_34()->holds());
      files::set_busy_wait(100);
    }
    files::set_mark_turn_question([&](files::TurnFor what) {
      ++asked;
      asked_for = what;
      return false;
    });
    FileIds ids;
    ControlRecordChange r;
    {
      std::optional<hrb::testing::FailingCalls> fault;
      if (c.situation == Case::LockFails) fault.emplace(hrb::testing::kLock, "WINNR.LCK", 1, EIO);
      r = rewrite_control_record(ids, store_location);
    }
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.step, c.step);
    if (c.told) {
      EXPECT_FALSE(r.rewritten);
      EXPECT_EQ(control_bytes(), before);
      const std::string told = to_utf8(control_record_failure_text(ids, r.status, r.step));
      EXPECT_NE(told.find(c.told), std::string::npos) << told;
    } else {
      EXPECT_TRUE(r.rewritten);
      EXPECT_EQ(text::rtrim(control_record().get(CMK::CMK_DEV)), "E:");
    }
    EXPECT_EQ(asked, c.situation == Case::Kept ? 1 : 0);
    EXPECT_EQ(asked_for, asked ? files::TurnFor::ControlRecord : files::TurnFor::StartOrEnd);
    other_.reset();
    files::release_running_lock();
    files::set_busy_wait(0);
  }
}

}  // namespace
}  // namespace hrb::common
