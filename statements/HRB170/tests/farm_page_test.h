// What the tests of the farm hub's pages share: a farm company of the fixture, a page opened
// from the module, record "1" read back, and a record with sales and expenses in both statements.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>

#include "common/records/dka170.h"
#include "runtime/form/control.h"
#include "runtime/form/runtime.h"
#include "runtime/testing/harness.h"
#include "statements/common/testing.h"
#include "testing/company/company.h"

namespace hrb::hrb170 {

struct FarmPageTest : ::testing::Test {
  using R = DKA170;
  static constexpr const char* kFile = "DATA/D0001KA.DAT";

  testing::Harness h;
  void SetUp() override { fixture::make_company({.business_type = 4, .name = "みどり農園"}); }

  void open(std::string_view page) { ASSERT_GE(h.open("HRB170.DLL", page), 0); }
  std::string focused() {
    for (const auto& c : h.active().controls())
      if (c->has_focus()) return c->name();
    return {};
  }
  // Types each value into the focused control (none for an empty one) and presses Enter.
  void enter(std::initializer_list<std::string_view> values) {
    for (std::string_view v : values) {
      if (!v.empty()) h.type(v);
      h.key("Enter");
    }
  }
  void clear(std::string_view name) {
    h.focus(name);
    h.key("Delete");
  }
  R::Rec stored() { return statements::testing::read_record<R>(kFile); }
  std::string bytes() { return h.bytes(kFile); }
  // Blue: sales 5,000,000, expenses 3,000,000, special deduction 650,000.  Income: sales
  // 1,000,000, household 50,000, expenses 100,000 (line 8) and 300,000 (line 13), closing stock
  // other than farm products 20,000, raising costs 30,000.
  R::Rec seed() {
    R::Rec r = R::initialize();
    r.set(R::KA_AOIRO_GAK.at(1), std::int64_t{5'000'000});
    r.set(R::KA_AOIRO_GAK.at(8), std::int64_t{3'000'000});
    r.set(R::KA_AOIRO_GAK.at(47), std::int64_t{650'000});
    r.set(R::KA_SIWAKE_GAK.at(1), std::int64_t{1'000'000});
    r.set(R::KA_SIWAKE_GAK.at(2), std::int64_t{50'000});
    r.set(R::KA_SIWAKE_GAK.at(8), std::int64_t{100'000});
    r.set(R::KA_SIWAKE_GAK.at(13), std::int64_t{300'000});
    r.set(R::KA_SIWAKE_GAK.at(33), std::int64_t{20'000});
    r.set(R::KA_SIWAKE_GAK.at(34), std::int64_t{30'000});
    statements::testing::write_record<R>(kFile, r);
    return r;
  }
};

}  // namespace hrb::hrb170
