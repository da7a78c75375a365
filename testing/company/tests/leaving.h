// For screen tests: the ways a user leaves a field just typed into, each run by a test in turn:
// Enter, Tab, a click on another field, and, where asked for, none (the next key or click lands
// over the typing).
//
//   for (const fixture::Leaving& w : fixture::ways_of_leaving("GI-STCD", fixture::AndStaying)) {
//     SCOPED_TRACE(w.how);
//     h.type("GI-YMD", "2023/5/10");
//     w.leave(h);
//     ...
//   }
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "runtime/testing/harness.h"

namespace hrb::fixture {

struct Leaving {
  const char* how;
  std::function<void(::hrb::testing::Harness&)> leave;
};

enum Staying { NotStaying, AndStaying };

// Enter, Tab, a click on `other` (the focus put there), and with AndStaying none.
inline std::vector<Leaving> ways_of_leaving(std::string other, Staying staying = NotStaying) {
  std::vector<Leaving> ways = {
      {"Enter", [](::hrb::testing::Harness& h) { h.key("Enter"); }},
      {"Tab", [](::hrb::testing::Harness& h) { h.key("Tab"); }},
      {"a click", [other](::hrb::testing::Harness& h) { h.focus(other); }},
  };
  if (staying == AndStaying) ways.push_back({"no leaving", [](::hrb::testing::Harness&) {}});
  return ways;
}

}  // namespace hrb::fixture
