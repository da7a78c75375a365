// For screen tests (they hold the test framework; the test links `hrb_fail_calls`): one system
// call failing at each position of an action in turn, through the failing-call shim linked into
// the test (runtime/testing/fail_calls.h), the data put back before each run.  One loop under
// both ways in (each_failing_call): the calls counted in a first run, then each position failed
// in a run of its own.
//
// On the company as kept (fixture::KeptData), the calls armed before the action:
//
//   fixture::ToldBoxes told(h);                  // every box answered by its default, its text kept
//   fixture::sweep_failing_calls(company, kRead | kLock, "D0001KM.DAT", EIO,
//                                [&] { open_and_post(h); }, [&](int nth) { check(nth, told.texts); }, close);
//
// expect_opening_tells is the sweep of a screen opened alone: it opens, or it closes having told
// why, and every box names the file that failed.
//
// On the data folder as made (Harness::folder_bytes), the calls armed where the action says, each
// run judged by the one rule of a writer that meets a failing call: it goes through as with
// nothing failing (what it stores and what it tells the same), or it tells the failure with its
// code, naming the file, and stores nothing (or, a lock taken again after its commit went in,
// which the file layer reports, all of it):
//
//   const std::map<std::string, std::string> made = h.folder_bytes("DATA");
//   fixture::CallSweep sweep(h, made, hrb::testing::kRead | hrb::testing::kLock, "D0001KM.DAT");
//   sweep.run([&] {                       // once counted, then once a position, on the data as made
//     ... open the screen ...
//     sweep.arm();                        // where the calls to fail begin
//     ... the action ...
//   }, [] { return stored_bytes(); }, before);
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/in_use.h"
#include "runtime/files/file.h"
#include "runtime/testing/fail_calls.h"
#include "runtime/testing/harness.h"
#include "runtime/text/text.h"
#include "testing/company/company.h"

namespace hrb::fixture {

// While it lives, every box the harness shows is answered by its default button and its text
// (UTF-8) kept in `texts`.
class ToldBoxes {
 public:
  explicit ToldBoxes(::hrb::testing::Harness& h) : h_(h) {
    h_.host().on_unexpected_box = [this](const form::MessageBoxRequest& r) {
      texts.push_back(to_utf8(r.text));
      return r.default_answer();
    };
  }
  ~ToldBoxes() { h_.host().on_unexpected_box = nullptr; }
  ToldBoxes(const ToldBoxes&) = delete;
  ToldBoxes& operator=(const ToldBoxes&) = delete;

  std::vector<std::string> texts;

 private:
  ::hrb::testing::Harness& h_;
};

// The screen closed by its window's frame when it is open, and the events it leaves run.
inline void close_if_open(::hrb::testing::Harness& h, std::string_view screen) {
  if (h.is_open(screen)) h.frame_close(screen);
  h.wait(10);
}

// The loop of every sweep: `once(0)`, a run in which the calls were counted (it arms them, with
// FailCalls::count, where its action begins), then `once(n)` for each position n counted, each a
// run in which it arms the n-th call to fail; the shim is let be after each run, before `judge(n)`
// (n = 0 too) looks at what it left.  The number of positions comes back.
inline int each_failing_call(const std::function<void(int nth)>& once, const std::function<void(int nth)>& judge,
                             std::string_view what) {
  using ::hrb::testing::FailCalls;
  once(0);
  const int positions = FailCalls::counted();
  FailCalls::off();
  judge(0);
  EXPECT_GT(positions, 0) << "no call of the action on " << what;
  for (int nth = 1; nth <= positions; ++nth) {
    SCOPED_TRACE(std::string(what) + " call " + std::to_string(nth) + " of " + std::to_string(positions));
    once(nth);
    FailCalls::off();
    judge(nth);
  }
  return positions;
}

// `act` run on the company as kept with the calls of `kinds` on paths containing `file` counted;
// then, for each of them in turn, run again with that call failing with `err`, `check(nth)` after
// it (the shim disarmed), then `after_each`.  `after_each` also follows the counting run.  The
// number of calls swept comes back.
inline int sweep_failing_calls(const KeptData& company, unsigned kinds, const char* file, int err,
                               const std::function<void()>& act, const std::function<void(int nth)>& check,
                               const std::function<void()>& after_each = [] {}) {
  using ::hrb::testing::FailCalls;
  return each_failing_call(
      [&](int nth) {
        company.put_back();
        if (nth == 0) FailCalls::count(kinds, file);
        else FailCalls::fail(kinds, file, nth, err);
        act();
      },
      [&](int nth) {
        if (nth > 0) check(nth);
        after_each();
      },
      file);
}

struct OpenedFile {
  const char* file;    // a part of its path, as the shim matches it ("D0001KM.DAT")
  const char* label;   // how the screens name it (UTF-8)
};

// The screen `screen`, opened by `open`, with one open, read or lock of each file of `files`
// failing (an I/O error) at each position: it opens (the call did it no harm, or it told what it
// met and goes on), or it closes having told why; every box names the file that failed.  The
// screen is closed after each run.
inline void expect_opening_tells(::hrb::testing::Harness& h, const KeptData& company, const std::function<void()>& open,
                                 std::string_view screen, std::initializer_list<OpenedFile> files) {
  constexpr unsigned kCalls = ::hrb::testing::kOpen | ::hrb::testing::kRead | ::hrb::testing::kLock;
  ToldBoxes told(h);
  const auto act = [&] {
    told.texts.clear();
    open();
    h.wait(0);
  };
  const auto close = [&] { close_if_open(h, screen); };
  for (const OpenedFile& f : files)
    sweep_failing_calls(company, kCalls, f.file, EIO, act, [&](int) {
      if (!h.is_open(screen)) {
        EXPECT_FALSE(told.texts.empty()) << "closed without a word";
      }
      for (const std::string& b : told.texts) {
        EXPECT_THAT(b, ::testing::HasSubstr(f.label));
      }
    }, close);
}

// The screen `screen`, opened by `open`, on a company master whose record cannot be read: the
// record's read failing in the file layer (an I/O error), it closes having told the master's
// failure with its name and code, never as no company chosen nor with the company taken for a
// blank one; each read call of the master's file failing in turn on the disk (the shim), it opens
// (the call did it no harm) or closes having told why, every box naming the master and none
// saying no company is chosen.  The screen is closed after each run.
inline void expect_master_read_tells(::hrb::testing::Harness& h, const KeptData& company,
                                     const std::function<void()>& open, std::string_view screen) {
  ToldBoxes told(h);
  const auto no_company_never = [&] {
    EXPECT_THAT(told.texts, ::testing::Not(::testing::Contains(::testing::HasSubstr("事業所が選択されていません"))));
  };
  company.put_back();
  files::inject_fault(path_of("DJM "), files::Op::Read, 1, files::status::kIoError);
  open();
  h.wait(0);
  files::clear_faults();
  EXPECT_FALSE(h.is_open(screen)) << "opened on a master it could not read";
  EXPECT_THAT(told.texts, ::testing::Contains(::testing::AllOf(::testing::HasSubstr("事業所マスタ"),
                                                               ::testing::HasSubstr("ｺｰﾄﾞ=95"))));
  no_company_never();
  close_if_open(h, screen);
  sweep_failing_calls(
      company, ::hrb::testing::kRead, "D0001JM.DAT", EIO,
      [&] {
        told.texts.clear();
        open();
        h.wait(0);
      },
      [&](int) {
        if (!h.is_open(screen)) {
          EXPECT_FALSE(told.texts.empty()) << "closed without a word";
        }
        for (const std::string& b : told.texts) EXPECT_THAT(b, ::testing::HasSubstr("事業所マスタ"));
        no_company_never();
      },
      [&] { close_if_open(h, screen); });
}

// What a run left: the bytes of what the action may change, and the boxes it showed (UTF-8).
struct Swept {
  std::string stored;
  std::vector<std::string> told;
};

// A writer's action swept on the data folder as made, by the one rule above.
class CallSweep {
 public:
  // `data`: the data folder as every run starts from it (Harness::folder_bytes("DATA")).
  CallSweep(::hrb::testing::Harness& h, const std::map<std::string, std::string>& data, unsigned kinds,
            std::string path, int err = EIO)
      : h_(h), data_(data), kinds_(kinds), path_(std::move(path)), label_(common::file_label(path_)), err_(err) {}

  // The calls armed for the run under way: counted in the first, the n-th failing in run n.
  void arm() const {
    if (n_ == 0) ::hrb::testing::FailCalls::count(kinds_, path_);
    else ::hrb::testing::FailCalls::fail(kinds_, path_, n_, err_);
  }

  // `action` once with the calls counted (every screen closed and the data folder put back first,
  // as before each run), its outcome returned (what the action does with nothing failing, for
  // the caller to check), then once for each position with that call failing, each judged by the
  // rule above against the unfailed outcome and `before`, what the files held.  The calls are let
  // be once `action` returns, before `stored` reads the files.  A sweep in which no position was
  // told fails.
  Swept run(const std::function<void()>& action, const std::function<std::string()>& stored, const std::string& before) {
    Swept good, s;
    int told = 0;
    std::size_t from = 0;
    each_failing_call(
        [&](int nth) {
          n_ = nth;
          while (!h_.rt().screens().empty()) h_.frame_close(h_.rt().screens().back()->name());
          h_.put_folder_bytes("DATA", data_);
          from = h_.boxes().size();
          action();
        },
        [&](int nth) {
          s = Swept{stored(), {}};
          for (std::size_t i = from; i < h_.boxes().size(); ++i) s.told.push_back(to_utf8(h_.boxes()[i]->text));
          if (nth == 0) {
            good = s;
            return;
          }
          if (s.told == good.told) {
            EXPECT_EQ(s.stored, good.stored) << "nothing told, and not stored as with nothing failing";
            return;
          }
          ++told;
          EXPECT_THAT(s.stored, ::testing::AnyOf(before, good.stored)) << "stored in part after a failure";
          // Told with its code and naming the file whose call failed (as messages name it).
          EXPECT_THAT(s.told, ::testing::Contains(::testing::AllOf(::testing::ContainsRegex("ｺｰﾄﾞ=[39][0-9]"),
                                                                   ::testing::HasSubstr(label_))))
              << "no failure told naming " << label_;
        },
        path_);
    EXPECT_GT(told, 0) << "no position of " << path_ << " was told";
    n_ = 0;
    return good;
  }

 private:
  ::hrb::testing::Harness& h_;
  const std::map<std::string, std::string>& data_;
  unsigned kinds_;
  std::string path_;
  std::string label_;   // how messages name the file (UTF-8)
  int err_;
  int n_ = 0;
};

}  // namespace hrb::fixture
