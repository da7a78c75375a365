// The day book screen on a company of the fixture: the range typed, the companion that gives the
// credit side's classes (or, deleted, leaves them blank), a slip range typed but not confirmed,
// and the print of a day with more lines than a page holds in date order and in input order
// (golden text of the records).
#include <gtest/gtest.h>

#include <filesystem>

#include "books/HRB050/hrb050a.h"
#include "runtime/print/check.h"
#include "runtime/print/golden.h"
#include "runtime/print/service.h"
#include "runtime/testing/harness.h"
#include "testing/company/company.h"

namespace hrb::hrb050 {
namespace {

using form::box::IdNo;
using form::box::IdYes;

class DayBookScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    print::layouts().set_dirs({std::filesystem::path(HRB_SOURCE_DIR) / "layouts"});
    h.set_date(2026, 12, 19, 10, 30);
    fixture::make_company();
  }
  void open(const char* from = "240101", const char* to = "241231") {
    ASSERT_GE(h.open("HRB050.DLL", "HRB050"), 0);
    h.wait(0);
    h.type("GSYMD", from);
    h.key("Enter");
    h.type("GEYMD", to);
    h.key("Enter");
  }
  // A line of `n` lines: slip s, line 1, 小口現金 against 現金, with a companion unless told.
  static std::vector<DMT::Rec> line(int slip, long long date, long long amount, bool companion = true,
                                    int zkbn = 0, int counter_zkbn = 0) {
    DMT::Rec d = fixture::posting(0, slip, 1, 0, 101000, 100000, amount, date);
    d.set(DMT::MT_ZKBN, zkbn);
    d.set(DMT::MT_DESC1, sj("補充"));
    std::vector<DMT::Rec> out{d};
    if (companion) {
      DMT::Rec c = fixture::posting(1, slip, 1, 0, 100000, 101000, amount, date);
      c.set(DMT::MT_ZKBN, counter_zkbn);
      out.push_back(c);
    }
    return out;
  }
  testing::Harness h;
};

TEST_F(DayBookScreen, ADeletedCompanionLeavesTheCreditClassesBlank) {
  std::vector<DMT::Rec> p = line(1, 20240105, 1000, true, 4320, 4320);
  for (const DMT::Rec& r : line(2, 20240106, 2000, false, 4320)) p.push_back(r);
  fixture::put_postings(p);
  open();
  EXPECT_EQ(h.cell("TABLE2", 1, 8), "課税");
  EXPECT_EQ(h.cell("TABLE2", 1, 9), "10%");
  EXPECT_EQ(h.cell("TABLE2", 2, 4), "課税");
  EXPECT_EQ(h.cell("TABLE2", 2, 8), "");
  EXPECT_EQ(h.cell("TABLE2", 2, 9), "");
}

// A journal that cannot be opened or read: a message naming it, and no rows.
TEST_F(DayBookScreen, AnUnreadableJournalIsToldAndListsNothing) {
  std::vector<DMT::Rec> p;
  for (int i = 1; i <= 600; ++i)
    for (const DMT::Rec& r : line(i, 20240101 + i % 28, 100 * i)) p.push_back(r);
  fixture::put_postings(p);
  constexpr const char* mt = "DATA/D0001MT.DAT";
  const std::string whole = h.bytes(mt);
  ASSERT_GT(whole.size(), 12u * 8192);
  struct Case {
    const char* what;
    std::string bytes;
    bool opens;          // the damage is met by the reads, not the open
  };
  std::string overwritten = whole;
  for (std::size_t i = 6 * 8192; i < overwritten.size(); ++i) overwritten[i] = static_cast<char>(i * 7919 % 251);
  for (const Case& c : {Case{"cut to half", whole.substr(0, whole.size() / 2), false},
                        Case{"a text in its place", "not a journal\r\n", false},
                        Case{"pages overwritten after the first few", overwritten, true}}) {
    SCOPED_TRACE(c.what);
    h.put_bytes(mt, c.bytes);
    h.answer(form::box::IdOK);
    if (c.opens) {
      open();
    } else {
      h.open("HRB050.DLL", "HRB050");
      h.wait(0);
    }
    EXPECT_EQ(h.last_box_text().rfind("元帳データ（D0001MT.DAT）が読めません（ｺｰﾄﾞ=", 0), 0u) << h.last_box_text();
    EXPECT_EQ(h.is_open("HRB050"), c.opens);
    if (!c.opens) continue;
    for (int r = 1; r <= 14; ++r) EXPECT_EQ(h.cell("TABLE2", r, 1), "") << r;
    h.key("Shift+F9");
    for (int r = 1; r <= 14; ++r) EXPECT_EQ(h.cell("TABLE2", r, 1), "") << r;
    h.key("F12");
  }
}

TEST_F(DayBookScreen, ASlipRangeTypedButNotConfirmedLeavesThePageStepsAlone) {
  std::vector<DMT::Rec> p;
  for (int i = 1; i <= 30; ++i)
    for (const DMT::Rec& r : line(i, 20240100 + i, 100 * i)) p.push_back(r);
  fixture::put_postings(p);
  open();
  EXPECT_EQ(h.cell("TABLE2", 1, 1), "1");
  // GENO 10 typed, not confirmed: the steps keep the range the page was filled with.
  h.type("GENO", "10");
  h.key("Shift+F9");
  EXPECT_EQ(h.cell("TABLE2", 1, 1), "15");
  EXPECT_EQ(h.cell("TABLE2", 14, 1), "28");
  h.key("Shift+F9");
  EXPECT_EQ(h.cell("TABLE2", 1, 1), "17");
  EXPECT_EQ(h.cell("TABLE2", 14, 1), "30");
  h.key("Shift+F9");
  EXPECT_EQ(h.cell("TABLE2", 14, 1), "30");
  // Confirmed, it is the range of the next first page.
  h.type("GENO", "10");
  h.key("Enter");
  EXPECT_EQ(h.cell("TABLE2", 10, 1), "10");
  EXPECT_EQ(h.cell("TABLE2", 11, 1), "");
  EXPECT_TRUE(h.boxes().empty());
}

TEST_F(DayBookScreen, PrintsADayOverTwoPagesInDateOrderAndTwentyEightLinesInInputOrder) {
  std::vector<DMT::Rec> p;
  for (int i = 1; i <= 30; ++i)
    for (const DMT::Rec& r : line(i, i <= 28 ? 20240305 : 20240306, 1000 + i, true, i == 1 ? 4320 : 0, 4320))
      p.push_back(r);
  fixture::put_postings(p);
  open("240301", "240331");
  // No: nothing printed, the first page again.
  h.key("Shift+F9");
  h.answer(IdNo);
  h.key("F2");
  EXPECT_TRUE(h.print_jobs().empty());
  EXPECT_EQ(h.cell("TABLE2", 1, 1), "1");
  h.answer(IdYes);
  h.key("F2");
  h.key("F7");
  h.type("GENO", "28");
  h.key("Enter");
  h.answer(IdYes);
  h.key("F2");
  ASSERT_EQ(h.print_jobs().size(), 2u);
  const auto r = print::check_golden(print::golden_text(h.print_jobs(), print::layouts()),
                                     HRB_TEST_DATA_DIR "/day_book_print.golden");
  EXPECT_TRUE(r.ok) << r.message;
  EXPECT_EQ(print::check_record(print::layouts().get("HRB050A"), "ALLF", HRB050A::kSize, HRB050A::kFields),
            std::vector<std::string>{});
}

}  // namespace
}  // namespace hrb::hrb050
