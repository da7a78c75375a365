// The covers of the three hubs as a user types them: every text entry takes no more than its
// record field holds, so what the screen shows at typing is what the save stores and the next
// opening shows again, byte for byte.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "runtime/decimal/edit.h"
#include "runtime/form/control.h"
#include "runtime/form/screen.h"
#include "runtime/testing/harness.h"
#include "runtime/text/text.h"
#include "testing/company/company.h"

namespace hrb::statements {
namespace {

struct Cover {
  const char* library;
  const char* page;
  int business_type;
};

bool text_entry(const form::Control& c) {
  return c.kind() == form::ControlKind::Field && !c.display_only() && c.pattern() && c.pattern()->is_text();
}

TEST(CoverPages, EveryTextEntryHoldsWhatItsRecordFieldHolds) {
  const Cover covers[] = {
      {"HRB150.DLL", "HRB150A", 1},
      {"HRB160.DLL", "HRB160A", 3},
      {"HRB160.DLL", "HRB160L", 3},
      {"HRB170.DLL", "HRB170A", 4},
  };
  // Longer than any field: full-width characters, a half-width one at the end.
  std::string longer;
  for (int i = 0; i < 30; ++i) longer += "住";
  longer += "1";
  for (const Cover& c : covers) {
    SCOPED_TRACE(c.page);
    ::hrb::testing::Harness h;
    fixture::make_company({.business_type = c.business_type});
    ASSERT_GE(h.open(c.library, c.page), 0);
    std::map<std::string, std::string> typed;   // control -> what it shows (CP932)
    for (form::Control* ctl : h.active().controls()) {
      if (!text_entry(*ctl)) continue;
      const std::string name = ctl->name();
      h.type(name, longer);
      const std::string shown(text::rtrim(ctl->text()));
      EXPECT_EQ(shown.size(), static_cast<std::size_t>(ctl->pattern()->text_bytes())) << name;
      typed[name] = shown;
    }
    ASSERT_GE(typed.size(), 11u);
    h.key("F12");
    ASSERT_FALSE(h.is_open(c.page));
    ASSERT_GE(h.open(c.library, c.page), 0);
    for (const auto& [name, shown] : typed)
      EXPECT_EQ(std::string(text::rtrim(h.control(name).text())), shown) << name << ": stored otherwise than shown";
    h.key("F12");
  }
}

}  // namespace
}  // namespace hrb::statements
