// Helpers of the single-line entry's screen tests: opening the screen, typing a field where the
// focus is expected, and a whole line typed field by field.
#pragma once

#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "runtime/testing/harness.h"

namespace hrb::jtest {

inline std::string focus(testing::Harness& h) {
  form::Control* f = h.active().focus();
  return f ? f->name() : "(none)";
}

// The focus is on `field`: type `text` there and press Enter.
inline void step(testing::Harness& h, std::string_view field, std::string_view text) {
  ASSERT_EQ(focus(h), field) << "typing " << text;
  if (!text.empty()) h.type(text);
  h.key("Enter");
}

// A line of 10,000 excluding 10 % tax, 734 旅費交通費 against 100 現金 (on a company entering tax
// with intervention: four postings), completed by Enter in the debit tax amount.
// The line typed up to its last field (the debit side's tax amount), which completes it.
inline void type_line(testing::Harness& h, const char* date = "20240415", const char* amount = "10000",
                      const char* description = "出張") {
  step(h, "I-DATE", date);
  step(h, "I-KAR1", "734");
  step(h, "I-KINGK", amount);
  step(h, "I-KAS1", "100");
  step(h, "I-TKNO", "");
  step(h, "I-TEKI", description);
}

inline void store_line(testing::Harness& h, const char* date = "20240415", const char* amount = "10000") {
  type_line(h, date, amount);
  step(h, "I-KINGKZR", "");
}

inline void open_entry(testing::Harness& h) {
  ASSERT_GT(h.open("HRB010.DLL", "HRB010"), 0);
  ASSERT_EQ(h.active().name(), "HRB010");
}

// The twelve function-key captions, "|" between them.
inline std::string keys(testing::Harness& h) {
  std::string s;
  for (int i = 1; i <= 12; ++i) s += (i > 1 ? "|" : "") + h.shows("PF" + std::to_string(i));
  return s;
}

}  // namespace hrb::jtest
