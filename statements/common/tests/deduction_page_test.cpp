// The special deduction page of the general and the farm hub as a user types it: Enter in ⑤
// shows the whole pair of the case chosen, and a page key stores what Enter would have worked
// out, so ④ and ⑤ typed and left with a page key store and transfer their deduction.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/file_ids.h"
#include "common/records/dka.h"
#include "common/records/dka170.h"
#include "runtime/files/file.h"
#include "runtime/form/control.h"
#include "runtime/testing/harness.h"
#include "statements/common/deduction_limit.h"
#include "statements/common/testing.h"
#include "testing/company/company.h"

namespace hrb::statements {
namespace {

constexpr const char* kFile = "DATA/D0001KA.DAT";

// Rows ④ to ⑨ as stored, then blue line 47.
using Stored = std::array<std::int64_t, 7>;

template <class L>
Stored stored_rows(const files::Packed& rows) {
  const typename L::Rec r = testing::read_record<L>(kFile);
  Stored s{};
  for (int i = 1; i <= 6; ++i) s[static_cast<std::size_t>(i - 1)] = r.get_int(rows.at(i));
  s[6] = r.get_int(L::KA_AOIRO_GAK.at(47));
  return s;
}

struct DeductionHub {
  const char* library;
  const char* page;
  int business_type;
  std::function<Stored()> stored;
};

const std::vector<DeductionHub>& hubs() {
  static const std::vector<DeductionHub> all = {
      {"HRB150.DLL", "HRB150E", 1, [] { return stored_rows<DKA>(DKA::KA_A_GAKU); }},
      {"HRB170.DLL", "HRB170M", 4, [] { return stored_rows<DKA170>(DKA170::KA_TK_GAK); }},
  };
  return all;
}

struct Step {
  enum Kind { Type, Enter, Untick };
  Kind kind;
  const char* control = "";
  const char* text = "";
};
Step type(const char* control, const char* text) { return {Step::Type, control, text}; }
const Step kEnter{Step::Enter};
const Step kWithoutBalanceSheet{Step::Untick, "CHECK2"};

TEST(DeductionPage, APageKeyStoresWhatEnterWouldHaveWorkedOut) {
  struct Case {
    const char* what;
    std::vector<Step> steps;
    Stored want;
  };
  const Case cases[] = {
      {"④ and ⑤ typed, no Enter",
       {type("GGAK(1)", "200000"), type("GGAK(2)", "5000000")},
       {200'000, 5'000'000, 200'000, 350'000, 0, 0, 350'000}},
      {"a loss in ④ counts as 0",
       {type("GGAK(1)", "-300000"), kEnter, type("GGAK(2)", "3016800")},
       {-300'000, 3'016'800, 0, 550'000, 0, 0, 550'000}},
      {"⑥ typed over after Enter in ⑤, no Enter",
       {type("GGAK(1)", "200000"), kEnter, type("GGAK(2)", "5000000"), kEnter, type("GGAK(3)", "100000")},
       {200'000, 5'000'000, 100'000, 450'000, 0, 0, 450'000}},
      {"⑥ typed over and Entered",
       {type("GGAK(1)", "200000"), kEnter, type("GGAK(2)", "5000000"), kEnter, type("GGAK(3)", "100000"), kEnter},
       {200'000, 5'000'000, 100'000, 450'000, 0, 0, 450'000}},
      {"the limit typed over after the pair was worked out",
       {type("GGAK(1)", "200000"), kEnter, type("GGAK(2)", "5000000"), kEnter, type("TOKUGAK", "650000")},
       {200'000, 5'000'000, 200'000, 450'000, 0, 0, 450'000}},
      {"⑤ typed over after the pair was worked out",
       {type("GGAK(1)", "0"), kEnter, type("GGAK(2)", "5000000"), kEnter, type("GGAK(2)", "300000")},
       {0, 300'000, 0, 300'000, 0, 0, 300'000}},
      {"without the balance sheet",
       {kWithoutBalanceSheet, type("GGAK(1)", "30000"), type("GGAK(2)", "5000000")},
       {30'000, 5'000'000, 0, 0, 30'000, 70'000, 70'000}},
  };
  for (const DeductionHub& hub : hubs()) {
    ::hrb::testing::Harness h;
    fixture::make_company({.business_type = hub.business_type});
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(hub.page) + ": " + c.what);
      // Each case on a new statement record and no limit saved yet (the proposal 550,000).
      std::filesystem::remove(h.path(kFile));
      std::filesystem::remove(common::FileIds().path(kDeductionLimitId));
      ASSERT_GE(h.open(hub.library, hub.page), 0);
      if (!h.control("CHECK1").checked()) h.click("CHECK1");
      for (const Step& s : c.steps) {
        if (s.kind == Step::Type) h.type(s.control, s.text);
        if (s.kind == Step::Enter) h.key("Enter");
        if (s.kind == Step::Untick) h.click(s.control);
      }
      h.key("F12");
      ASSERT_FALSE(h.is_open(hub.page));
      EXPECT_EQ(hub.stored(), c.want);
    }
  }
}

// Enter in ⑤ shows the whole pair at once, with the focus on its first row; the pair stored
// with a typed-over first row stays as it is when the page is opened and left again.
TEST(DeductionPage, EnterInTheBusinessIncomeShowsThePairAndAStoredPairIsKept) {
  for (const DeductionHub& hub : hubs()) {
    SCOPED_TRACE(hub.page);
    ::hrb::testing::Harness h;
    fixture::make_company({.business_type = hub.business_type});
    ASSERT_GE(h.open(hub.library, hub.page), 0);
    h.type("GGAK(1)", "200000");
    h.key("Enter");
    h.type("GGAK(2)", "5000000");
    h.key("Enter");
    EXPECT_EQ(h.shows("GGAK(3)"), "200,000");
    EXPECT_EQ(h.shows("GGAK(4)"), "350,000");
    EXPECT_TRUE(h.control("GGAK(3)").has_focus());
    h.type("GGAK(3)", "100000");
    h.key("Enter");
    EXPECT_EQ(h.shows("GGAK(4)"), "450,000");
    h.key("F9");
    const Stored first = hub.stored();
    EXPECT_EQ(first[2], 100'000);
    EXPECT_EQ(first[3], 450'000);

    ASSERT_GE(h.open(hub.library, hub.page), 0);
    h.key("F12");
    EXPECT_EQ(hub.stored(), first);
  }
}

// A limit file that is there but cannot be opened: the page tells it by the file and the code and
// closes, the file as it was.  (Before, it showed the proposal 550,000 as if none were saved, and
// a page key stored the proposal over the limit the company had saved.)
TEST(DeductionPage, ALimitFileThatCannotBeReadIsToldAndKept) {
  for (const DeductionHub& hub : hubs()) {
    SCOPED_TRACE(hub.page);
    ::hrb::testing::Harness h;
    fixture::make_company({.business_type = hub.business_type});
    const std::string limit = common::FileIds().path(kDeductionLimitId);
    h.put_bytes("DATA/D0001EX.DAT", "0650000\r\n");   // 650,000 saved
    const std::string before = h.bytes("DATA/D0001EX.DAT");
    files::inject_fault(limit, files::Op::Open, 1, files::status::kIoError);
    h.answer(form::box::IdOK);
    h.open(hub.library, hub.page);
    h.wait(0);
    files::clear_faults();
    EXPECT_FALSE(h.is_open(hub.page));
    EXPECT_THAT(h.last_box_text(), ::testing::AllOf(::testing::HasSubstr("特別控除限度額"), ::testing::HasSubstr("ｺｰﾄﾞ=95")));
    EXPECT_EQ(h.bytes("DATA/D0001EX.DAT"), before);
    ASSERT_GE(h.open(hub.library, hub.page), 0);
    EXPECT_EQ(h.shows("TOKUGAK"), "650,000");
  }
}

// The limit goes into the hand-over file only once the record is stored: a save whose record
// could not be written or committed is told with its code, the page stays with the limit typed,
// and the limit saved before stays as it was; the same key then stores both.  (Before, the
// limit was written during the save's transfer, ahead of the record, and stayed written when the
// record's store failed.)
TEST(DeductionPage, ASaveWhoseRecordIsNotStoredLeavesTheLimitAsItWas) {
  struct Case {
    const char* what;
    bool record_on_file;
    files::Op fails;
  };
  const Case cases[] = {
      {"the record's rewrite fails", true, files::Op::Rewrite},
      {"the commit of the rewrite fails", true, files::Op::Commit},
      {"the write of a new statement file fails", false, files::Op::Write},
  };
  for (const DeductionHub& hub : hubs()) {
    ::hrb::testing::Harness h;
    fixture::make_company({.business_type = hub.business_type});
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(hub.page) + ": " + c.what);
      std::filesystem::remove(h.path(kFile));
      if (c.record_on_file) {
        ASSERT_GE(h.open(hub.library, hub.page), 0);
        h.key("F12");
        ASSERT_FALSE(h.is_open(hub.page));
      }
      h.put_bytes("DATA/D0001EX.DAT", "0650000\r\n");   // 650,000 saved
      const std::string before = h.bytes("DATA/D0001EX.DAT");
      ASSERT_GE(h.open(hub.library, hub.page), 0);
      h.type("GGAK(1)", "200000");            // a change of the record, so that it has a commit
      h.type("TOKUGAK", "450000");
      h.key("Enter");
      files::inject_fault(common::FileIds().path("DKA "), c.fails, 1, files::status::kIoError);
      h.answer(form::box::IdOK);
      h.key("F12");
      files::clear_faults();
      ASSERT_TRUE(h.is_open(hub.page));
      EXPECT_THAT(h.last_box_text(), ::testing::HasSubstr("ｺｰﾄﾞ=95"));
      EXPECT_EQ(h.bytes("DATA/D0001EX.DAT"), before);
      EXPECT_EQ(std::filesystem::exists(h.path(kFile)), c.record_on_file);
      EXPECT_EQ(h.shows("TOKUGAK"), "450,000");
      h.key("F12");
      ASSERT_FALSE(h.is_open(hub.page));
      EXPECT_NE(h.bytes("DATA/D0001EX.DAT"), before);
      ASSERT_GE(h.open(hub.library, hub.page), 0);
      EXPECT_EQ(h.shows("TOKUGAK"), "450,000");
      h.frame_close(hub.page);
    }
  }
}

}  // namespace
}  // namespace hrb::statements
