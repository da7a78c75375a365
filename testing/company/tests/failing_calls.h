// For screen tests (it holds the test framework; the test links `hrb_fail_calls`): one system call
// failing at each position of an action in turn, through the failing-call shim linked into the
// test (runtime/testing/fail_calls.h), on the company as kept (fixture::KeptData) and put back
// before each run.
//
//   fixture::ToldBoxes told(h);                  // every box answered by its default, its text kept
//   fixture::sweep_failing_calls(company, kRead | kLock, "D0001KM.DAT", EIO,
//                                [&] { open_and_post(h); }, [&](int nth) { check(nth, told.texts); }, close);
//
// expect_opening_tells is the sweep of a screen opened alone: it opens, or it closes having told
// why, and every box names the file that failed.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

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

// `act` run on the company as kept with the calls of `kinds` on paths containing `file` counted;
// then, for each of them in turn, run again with that call failing with `err`, `check(nth)` after
// it (the shim disarmed), then `after_each`.  `after_each` also follows the counting run.  The
// number of calls swept comes back.
inline int sweep_failing_calls(const KeptData& company, unsigned kinds, const char* file, int err,
                               const std::function<void()>& act, const std::function<void(int nth)>& check,
                               const std::function<void()>& after_each = [] {}) {
  using ::hrb::testing::FailCalls;
  company.put_back();
  FailCalls::count(kinds, file);
  act();
  const int positions = FailCalls::counted();
  FailCalls::off();
  after_each();
  EXPECT_GT(positions, 0) << file;
  for (int nth = 1; nth <= positions; ++nth) {
    SCOPED_TRACE(std::string(file) + " call " + std::to_string(nth));
    company.put_back();
    FailCalls::fail(kinds, file, nth, err);
    act();
    FailCalls::off();
    check(nth);
    after_each();
  }
  return positions;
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

}  // namespace hrb::fixture
