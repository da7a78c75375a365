// For screen tests (it holds the test framework): one system call failing as a screen opens alone,
// at each position in turn of the opens, reads and locks of each file named, through the
// failing-call shim linked into the test (runtime/testing/fail_calls.h), on the company as kept
// (fixture::KeptData).  After each, the screen is open (the call did it no harm, or it told what
// it met and goes on), or it has closed having told why; every box names the file that failed.
// The screen is closed after each run, its boxes answered by their default buttons.
//
//   fixture::expect_opening_tells(h, company, [&] { h.open("HRB330.DLL", "HRB330"); }, "HRB330",
//                                 {{"S0000CMK.DAT", "コントロールファイル"}, {"D0001KM.DAT", "科目マスタ"}});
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

struct OpenedFile {
  const char* file;    // a part of its path, as the shim matches it ("D0001KM.DAT")
  const char* label;   // how the screens name it (UTF-8)
};

inline void expect_opening_tells(::hrb::testing::Harness& h, const KeptData& company, const std::function<void()>& open,
                                 std::string_view screen, std::initializer_list<OpenedFile> files) {
  using ::hrb::testing::FailCalls;
  constexpr unsigned kCalls = ::hrb::testing::kOpen | ::hrb::testing::kRead | ::hrb::testing::kLock;
  std::vector<std::string> told;
  h.host().on_unexpected_box = [&](const form::MessageBoxRequest& r) {
    told.push_back(to_utf8(r.text));
    return r.default_answer();
  };
  // The screen opened on the company as kept, `arm` run just before; closed again after.
  const auto run = [&](const std::function<void()>& arm) {
    company.put_back();
    told.clear();
    arm();
    open();
    h.wait(0);
    FailCalls::off();
  };
  const auto close = [&] {
    if (h.is_open(screen)) h.frame_close(screen);
    h.wait(10);
  };
  for (const OpenedFile& f : files) {
    run([&] { FailCalls::count(kCalls, f.file); });
    const int positions = FailCalls::counted();
    close();
    EXPECT_GT(positions, 0) << f.file;
    for (int nth = 1; nth <= positions; ++nth) {
      SCOPED_TRACE(std::string(f.file) + " call " + std::to_string(nth));
      run([&] { FailCalls::fail(kCalls, f.file, nth, EIO); });
      const std::vector<std::string> boxes = told;
      if (!h.is_open(screen)) {
        EXPECT_FALSE(boxes.empty()) << "closed without a word";
      }
      for (const std::string& b : boxes) {
        EXPECT_THAT(b, ::testing::HasSubstr(f.label));
      }
      close();
    }
  }
  h.host().on_unexpected_box = nullptr;
}

}  // namespace hrb::fixture
