// The day book screen on a company of the fixture: the range typed, the companion that gives the
// credit side's classes (or, deleted, leaves them blank), a slip range typed but not confirmed
// (the page steps keep the range; the print takes it through its Enter's check, as it takes the
// dates), and the print of a day with more lines than a page holds in date order and in input
// order (golden text of the records).
#include <gtest/gtest.h>

#include <filesystem>

#include "books/HRB050/hrb050a.h"
#include "runtime/files/file.h"
#include "runtime/print/check.h"
#include "runtime/print/golden.h"
#include "runtime/print/service.h"
#include "runtime/text/text.h"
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

// A read of a row's files that fails (the account master for either account's name, the
// tax-rate master for either side's class, the journal as a listed posting or its companion is
// read again), at each such read in turn as the next page is shown and as the range is printed:
// told by the file's name and code, the rows left empty and the print stopped; or shown and
// printed as the clean run shows and prints them.  Never a row whose blank name, or
// "該当コード無", passes for an account that is not there.
TEST_F(DayBookScreen, ARowWhoseFilesCannotBeReadIsToldAndNeverShownBlank) {
  std::vector<DMT::Rec> p;
  for (int i = 1; i <= 20; ++i)
    for (const DMT::Rec& r : line(i, 20240100 + i, 100 * i, true, 4320, 4320)) p.push_back(r);
  fixture::put_postings(p);
  const auto rows = [&] {
    std::string out;
    for (int r = 1; r <= 14; ++r)
      for (int c = 1; c <= 10; ++c) out += h.cell("TABLE2", r, c) + "|";
    return out;
  };
  const auto empty = [&] {
    std::string out;
    for (int r = 1; r <= 14; ++r) out += std::string(10, '|');
    return out;
  };
  open();
  h.key("Shift+F9");
  const std::string clean_rows = rows();
  h.answer(IdYes);
  h.key("F2");
  ASSERT_EQ(h.print_jobs().size(), 1u);
  const std::string clean_print = print::golden_text(h.print_jobs(), print::layouts());
  h.key("F12");
  ASSERT_TRUE(h.boxes().size() == 1);

  const struct {
    const char* file;
    const char* told;
  } cases[] = {{"DATA\\D0001KM.DAT", "科目マスタ読込エラー。 ｺｰﾄﾞ=95"},
               {"DATA\\S0000ZR.DAT", "税率マスタ読込エラー。 ｺｰﾄﾞ=95"},
               {"DATA\\D0001MT.DAT", "元帳データ読込エラー。 ｺｰﾄﾞ=95"}};
  for (const auto& c : cases) {
    for (const bool print : {false, true}) {
      int told = 0;
      for (int nth = 1; nth < 200; ++nth) {
        SCOPED_TRACE(std::string(c.file) + (print ? " print" : " next page") + ", read " + std::to_string(nth));
        open();
        const std::size_t boxes = h.boxes().size();
        const std::size_t jobs = h.print_jobs().size();
        if (print) h.answer(IdYes);
        h.answer(form::box::IdOK);
        files::inject_fault(c.file, files::Op::Read, nth, files::status::kIoError);
        h.key(print ? "F2" : "Shift+F9");
        files::clear_faults();
        const bool failed = h.boxes().size() > boxes + (print ? 1 : 0);
        if (failed) {
          EXPECT_EQ(h.last_box_text().rfind(c.told, 0), 0u) << h.last_box_text();
          EXPECT_EQ(rows(), empty());
          ++told;
        } else {
          h.drop_answers();
          if (print) {
            ASSERT_EQ(h.print_jobs().size(), jobs + 1);
            EXPECT_EQ(print::golden_text(std::vector<print::Job>{h.print_jobs().back()}, print::layouts()), clean_print);
          } else {
            EXPECT_EQ(rows(), clean_rows);
          }
        }
        h.key("F12");
        if (!failed) break;
      }
      EXPECT_GT(told, 1) << c.file << (print ? " print" : " next page");
    }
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

// One posting a day through May, 05-01 to 05-05 confirmed; then the fields retyped without Enter
// before each F2.  The print is of the ranges the fields show, its heading and its lines alike, a
// month and a day of the fiscal year's; a range their Enter refuses prints nothing and the focus
// goes where that Enter sends it, with the wrong-date box for a date of no year of the company's.
TEST_F(DayBookScreen, APrintTakesTheRangesTheFieldsShow) {
  std::vector<DMT::Rec> p;
  for (int i = 1; i <= 31; ++i)
    for (const DMT::Rec& r : line(i, 20240500 + i, 100 * i)) p.push_back(r);
  fixture::put_postings(p);
  open("240501", "240505");
  struct Typed {
    const char* field;
    const char* value;
  };
  struct Case {
    std::vector<Typed> typed;
    std::int64_t from, to;               // the heading; 0: refused
    const char* first_day, *last_day;    // the first and last date heading printed
    const char* focus;                   // where a refusal leaves the focus
    bool wrong_date = false;             // refused with the wrong-date box
  };
  const Case cases[] = {
      {{{"GEYMD", "240520"}}, 240501, 240520, "【 5月 1日】", "【 5月20日】", nullptr},
      {{{"GSYMD", "240529"}}, 0, 0, nullptr, nullptr, "GSYMD"},   // after the end
      {{{"GEYMD", "240531"}}, 240529, 240531, "【 5月29日】", "【 5月31日】", nullptr},
      {{{"GSNO", "30"}, {"GENO", "29"}}, 0, 0, nullptr, nullptr, "GSNO"},
      {{{"GENO", "31"}}, 240529, 240531, "【 5月30日】", "【 5月31日】", nullptr},
      {{{"GSNO", "1"}, {"GSYMD", "5/10"}, {"GEYMD", "5/12"}}, 240510, 240512, "【 5月10日】", "【 5月12日】", nullptr},
      {{{"GSYMD", "23/2/29"}}, 0, 0, nullptr, nullptr, "GSYMD", true},   // no 2023 in the company's years
      {{{"GSYMD", "0/5/10"}}, 0, 0, nullptr, nullptr, "GSYMD", true},    // nor 2000
  };
  for (const Case& c : cases) {
    const std::string what = std::string(c.typed.back().field) + " " + c.typed.back().value;
    for (const Typed& t : c.typed) h.type(t.field, t.value);
    const std::size_t jobs = h.print_jobs().size();
    if (c.from != 0) h.answer(IdYes);
    if (c.wrong_date) h.answer(form::box::IdOK);
    h.key("F2");
    if (c.wrong_date) {
      EXPECT_EQ(h.last_box_text(), "日付が正しくありません。") << what;
    }
    if (c.from == 0) {
      EXPECT_EQ(h.print_jobs().size(), jobs) << what;
      EXPECT_TRUE(h.control(c.focus).has_focus()) << what;
      continue;
    }
    ASSERT_EQ(h.print_jobs().size(), jobs + 1) << what;
    std::vector<std::string> days;
    for (const print::PrintRecord& r : h.print_jobs().back().records) {
      const HRB050A::Rec page(r.bytes);
      EXPECT_EQ(page.get_int(HRB050A::FROM), c.from) << what;
      EXPECT_EQ(page.get_int(HRB050A::TO), c.to) << what;
      for (int n = 1; n <= HRB050A::kSlots; ++n)
        if (const auto d = text::rtrim(page.get(HRB050A::DATE.at(n))); !d.empty()) days.push_back(to_utf8(d));
    }
    ASSERT_FALSE(days.empty()) << what;
    EXPECT_EQ(days.front(), c.first_day) << what;
    EXPECT_EQ(days.back(), c.last_day) << what;
  }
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
