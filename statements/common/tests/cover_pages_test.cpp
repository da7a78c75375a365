// The covers of the three hubs as a user types them: every text entry takes no more than its
// record field holds, so what the screen shows at typing is what the save stores and the next
// opening shows again, byte for byte; and the first page of each statement prints every entry
// it shows whole.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "runtime/decimal/edit.h"
#include "runtime/form/control.h"
#include "runtime/form/screen.h"
#include "runtime/print/layout.h"
#include "runtime/print/service.h"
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

bool number_entry(const form::Control& c) {
  return c.kind() == form::ControlKind::Field && !c.display_only() && c.pattern() && !c.pattern()->is_text();
}

// A cover read back shows its stored numbers as the proposals gave them, and a number of 0 (an
// empty date, its parts, the period, the year) as an empty field, whatever the field's picture.
TEST(CoverPages, AStoredZeroShowsAnEmptyField) {
  const Cover covers[] = {
      {"HRB150.DLL", "HRB150A", 1},
      {"HRB160.DLL", "HRB160A", 3},
      {"HRB170.DLL", "HRB170A", 4},
  };
  for (const Cover& c : covers) {
    SCOPED_TRACE(c.page);
    ::hrb::testing::Harness h;
    fixture::make_company({.business_type = c.business_type});
    ASSERT_GE(h.open(c.library, c.page), 0);
    std::map<std::string, std::string> proposed;   // control -> what it shows
    for (form::Control* ctl : h.active().controls())
      if (number_entry(*ctl)) proposed[ctl->name()] = h.shows(ctl->name());
    ASSERT_GE(proposed.size(), 5u);
    h.key("F12");
    ASSERT_GE(h.open(c.library, c.page), 0);
    for (const auto& [name, shown] : proposed) EXPECT_EQ(h.shows(name), shown) << name;
    for (const auto& [name, shown] : proposed) h.type(name, "0");
    h.key("F12");
    ASSERT_GE(h.open(c.library, c.page), 0);
    for (const auto& [name, shown] : proposed) EXPECT_EQ(h.shows(name), "") << name << " (0 stored)";
    h.key("F12");
  }
}

// The date a cover is made on typed with slashes ("6/3/15": its era year, month and day) is stored
// as those digits, 60315, and shown so when the cover opens again; a month of the period (a date
// typed in parts, one part a field) takes no slash.
TEST(CoverPages, ThePreparedDateTypedWithSlashesIsStoredAsItsParts) {
  const struct {
    Cover cover;
    const char* month;    // the period's first month
  } covers[] = {
      {{"HRB150.DLL", "HRB150A", 1}, "GKAISITUKI"},
      {{"HRB160.DLL", "HRB160A", 3}, "GJMM"},
      {{"HRB170.DLL", "HRB170A", 4}, "GKAISITUKI"},
  };
  for (const auto& [c, month] : covers) {
    SCOPED_TRACE(c.page);
    ::hrb::testing::Harness h;
    fixture::make_company({.business_type = c.business_type});
    ASSERT_GE(h.open(c.library, c.page), 0);
    h.type("GSAKUSEIBI", "6/3/15");
    h.key("Enter");
    EXPECT_EQ(h.control("GSAKUSEIBI").value(), Decimal(60315));
    h.type(month, "4/1");
    h.answer(form::box::IdOK);
    h.key("Enter");
    EXPECT_EQ(h.last_box_text(), "日付が正しくありません。");
    EXPECT_EQ(h.active().focus()->name(), month);
    for (int i = 0; i < 3; ++i) h.key("Backspace");
    h.type("4");
    h.key("Enter");
    h.key("F12");
    ASSERT_FALSE(h.is_open(c.page));
    ASSERT_GE(h.open(c.library, c.page), 0);
    EXPECT_EQ(h.control("GSAKUSEIBI").value(), Decimal(60315));
    EXPECT_EQ(h.control(month).value(), Decimal(4));
    h.key("F12");
  }
}

// Each text entry typed full with a character of its own, the cover saved, both statements
// printed whole from the hub: the first page of a statement holds every entry it prints, as
// the screen showed it, not cut to a narrower print field.
TEST(CoverPages, TheFirstPagesPrintEveryEntryWhole) {
  struct Printed {
    const char* library;
    const char* hub;
    const char* page;
    int business_type;
    std::vector<std::pair<const char*, const char*>> prints;   // (all-pages tick, key) -> first page
    std::vector<const char*> forms;
  };
  const Printed covers[] = {
      {"HRB150.DLL", "HRB150", "HRB150A", 1, {{"CHECK30", "F5"}, {"CHECK40", "F6"}}, {"HRB150A", "HRB150E"}},
      {"HRB160.DLL", "HRB160", "HRB160A", 3, {{"CHECK30", "F5"}}, {"HRB160A"}},
      {"HRB160.DLL", "HRB160", "HRB160L", 3, {{"CHECK40", "F6"}}, {"HRB160E"}},
      {"HRB170.DLL", "HRB170", "HRB170A", 4, {{"CHECK30", "F5"}, {"CHECK40", "F6"}}, {"HRB170A", "HRB170E"}},
  };
  // Characters no cover or caption of a first page prints, one for each entry.
  const std::string marks = "春夏秋冬東西南北松竹梅桜菊藤桃栗柿梨杉森";   // UTF-8, 3 bytes each, as typed
  for (const Printed& c : covers) {
    SCOPED_TRACE(c.page);
    ::hrb::testing::Harness h;
    print::layouts().set_dirs({std::filesystem::path(HRB_SOURCE_DIR) / "layouts"});
    fixture::make_company({.business_type = c.business_type});
    ASSERT_GE(h.open(c.library, c.page), 0);
    std::vector<std::pair<std::string, std::string>> typed;   // control -> what it shows (CP932)
    for (form::Control* ctl : h.active().controls()) {
      if (!text_entry(*ctl)) continue;
      ASSERT_LT(3 * typed.size(), marks.size());
      const std::string mark = marks.substr(3 * typed.size(), 3);
      std::string full;
      for (int i = 0; i < 30; ++i) full += mark;
      h.type(ctl->name(), full);
      typed.emplace_back(ctl->name(), std::string(text::rtrim(ctl->text())));
    }
    h.key("F12");
    ASSERT_GE(h.open(c.library, c.hub), 0);
    for (const auto& [tick, key] : c.prints) {
      h.click(tick);
      h.answer(form::box::IdYes);
      h.answer(form::box::IdOK);
      h.key(key);
    }
    for (const char* form : c.forms) {
      SCOPED_TRACE(form);
      const print::PrintRecord* page = nullptr;
      for (const print::Job& j : h.print_jobs())
        for (const print::PrintRecord& r : j.records)
          if (r.form == form) page = &r;
      ASSERT_NE(page, nullptr);
      // The page's single text fields as printed; an entry is on the page where a field begins
      // with its character.
      int printed = 0;
      for (const print::Field& f : print::layouts().get(form).fields) {
        if (!f.repeat.empty() || (f.kind != files::Kind::X && f.kind != files::Kind::N)) continue;
        const std::string held = page->bytes.substr(f.offset, f.length);
        for (const auto& [name, shown] : typed) {
          if (shown.size() < 2 || held.compare(0, 2, shown, 0, 2) != 0) continue;
          ++printed;
          EXPECT_EQ(held.compare(0, shown.size(), shown), 0) << name << " in " << f.name << ": printed shorter than shown";
        }
      }
      EXPECT_GE(printed, 8) << "entries found on the page";
    }
  }
}

}  // namespace
}  // namespace hrb::statements
