// For screen tests (it holds the test framework; the test links hrb_fail_calls): a writer's action
// run with one system call failing at each of its positions in turn, and judged by the one rule
// of a writer that meets a failing call: it goes through as with nothing failing (what it stores
// and what it tells the same), or it tells the failure with its code and stores nothing (or, a
// lock taken again after its commit went in, which the file layer reports, all of it).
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
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "runtime/testing/fail_calls.h"
#include "runtime/testing/harness.h"
#include "runtime/text/text.h"

namespace hrb::fixture {

// What a run left: the bytes of what the action may change, and the boxes it showed (UTF-8).
struct Swept {
  std::string stored;
  std::vector<std::string> told;
};

class CallSweep {
 public:
  // `data`: the data folder as every run starts from it (Harness::folder_bytes("DATA")).
  CallSweep(testing::Harness& h, const std::map<std::string, std::string>& data, unsigned kinds, std::string path,
            int err = EIO)
      : h_(h), data_(data), kinds_(kinds), path_(std::move(path)), err_(err) {}

  // The calls armed for the run under way: counted in the first, the n-th failing in run n.
  void arm() const {
    if (n_ == 0) hrb::testing::FailCalls::count(kinds_, path_);
    else hrb::testing::FailCalls::fail(kinds_, path_, n_, err_);
  }

  // `action` once with the calls counted (every screen closed and the data folder put back first,
  // as before each run), its outcome returned (what the action does with nothing
  // failing, for the caller to check), then once for each position with that call failing, each
  // judged by the rule above against the unfailed outcome and `before`, what the files held.  The
  // calls are let be once `action` returns, before `stored` reads the files.  A sweep in which no
  // position was told fails.
  Swept run(const std::function<void()>& action, const std::function<std::string()>& stored, const std::string& before) {
    n_ = 0;
    const Swept good = once(action, stored);
    const int positions = hrb::testing::FailCalls::counted();
    EXPECT_GT(positions, 0) << "no call of the action on " << path_;
    int told = 0;
    for (n_ = 1; n_ <= positions; ++n_) {
      SCOPED_TRACE("call " + std::to_string(n_) + " of " + std::to_string(positions));
      const Swept s = once(action, stored);
      if (s.told == good.told) {
        EXPECT_EQ(s.stored, good.stored) << "nothing told, and not stored as with nothing failing";
        continue;
      }
      ++told;
      EXPECT_THAT(s.stored, ::testing::AnyOf(before, good.stored)) << "stored in part after a failure";
      EXPECT_THAT(s.told, ::testing::Contains(::testing::ContainsRegex("ｺｰﾄﾞ=[39][0-9]"))) << "no failure told";
    }
    EXPECT_GT(told, 0) << "no position of " << positions << " was told";
    n_ = 0;
    return good;
  }

 private:
  Swept once(const std::function<void()>& action, const std::function<std::string()>& stored) const {
    while (!h_.rt().screens().empty()) h_.frame_close(h_.rt().screens().back()->name());
    h_.put_folder_bytes("DATA", data_);
    const std::size_t from = h_.boxes().size();
    action();
    hrb::testing::FailCalls::off();
    Swept s{stored(), {}};
    for (std::size_t i = from; i < h_.boxes().size(); ++i) s.told.push_back(to_utf8(h_.boxes()[i]->text));
    return s;
  }

  testing::Harness& h_;
  const std::map<std::string, std::string>& data_;
  unsigned kinds_;
  std::string path_;
  int err_;
  int n_ = 0;
};

}  // namespace hrb::fixture
