// The main line of the single-line entry: a new entry typed field by field and stored.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "company.h"
#include "runtime/testing/harness.h"
#include "runtime/text/text.h"

namespace hrb {
namespace {

using form::box::IdYes;

TEST(Entry, SmokeNewLineWithoutTax) {
  testing::Harness h;
  jtest::make_company({.taxation = 1, .entry = 0});
  ASSERT_GT(h.open("HRB010.DLL", "HRB010"), 0);
  EXPECT_EQ(h.active().name(), "HRB010");
  EXPECT_EQ(h.shows("I-SWNO"), "1");
  EXPECT_TRUE(h.control("I-DATE").has_focus());
  h.type("I-DATE", "20240415");
  h.key("Enter");
  EXPECT_TRUE(h.control("I-KAR1").has_focus());
  h.type("734");
  h.key("Enter");
  EXPECT_EQ(h.shows("GD-KARNAM1"), "旅費交通費");
  EXPECT_TRUE(h.control("I-KINGK").has_focus());
  h.type("5000");
  h.key("Enter");
  EXPECT_TRUE(h.control("I-KAS1").has_focus());
  h.type("100");
  h.key("Enter");
  h.key("Enter");   // I-TKNO empty
  h.type("タクシー代");
  h.answer(IdYes);
  h.key("Enter");
  for (auto& l : h.trace_lines(false)) std::cerr << l << "\n";
  auto p = jtest::postings();
  ASSERT_EQ(p.size(), 2u);
  for (auto& x : p) std::cerr << jtest::describe(x) << "\n";
  EXPECT_THAT(jtest::totals_mismatches(), ::testing::IsEmpty());
  EXPECT_EQ(h.shows("I-SWNO"), "2");
}

}  // namespace
}  // namespace hrb
