// The ledger print worked as a user works it: 元帳, 印刷, the selection's fields, 印刷開始; the
// records each run wrote, against golden texts, and the figures that must agree between papers;
// 総勘定元帳 and 補助元帳 of a main account with two sub-accounts.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "books/HRB070/print_records.h"
#include "common/file_ids.h"
#include "common/records/dkm.h"
#include "common/records/hrb070_work_common_area.h"
#include "runtime/form/types.h"
#include "runtime/print/golden.h"
#include "runtime/files/file.h"
#include "runtime/files/record.h"
#include "runtime/print/service.h"
#include "runtime/shared/shared.h"
#include "runtime/testing/fail_calls.h"
#include "runtime/testing/harness.h"
#include "runtime/text/text.h"
#include "testing/company/company.h"

namespace hrb {
namespace {

using A = HRB070_WORK_COMMON_AREA;
using ::hrb::testing::FailCalls;

// 現金 (100) opens with nothing; receipts from 売上 and payments of 旅費交通費 over January and
// February, one on the closing-adjustment day 2024-12-99.
void post_cash() {
  std::vector<fixture::Entry> e;
  const std::tuple<int, std::int64_t, long long, bool> lines[] = {
      {1, 20240110, 1000, true}, {2, 20240120, 300, false}, {3, 20240120, 200, true},
      {4, 20240205, 2000, true}, {5, 20240215, 500, false}, {6, 20241299, 700, false}};
  for (const auto& [slip, date, amount, receipt] : lines)
    e.push_back({slip, date, receipt ? 100000 : 734000, receipt ? 501000 : 100000, amount,
                 receipt ? "売上" : "交通費"});
  fixture::post(e);
}

struct Ledger {
  testing::Harness h;
  // `boxes`: the message boxes the browse shows as it opens, each answered OK.
  explicit Ledger(void (*post)() = post_cash, int boxes = 0) {
    fixture::make_company({.taxation = 1, .entry = 0});
    post();
    for (int i = 0; i < boxes; ++i) h.answer(form::box::IdOK);
    print::layouts().set_dirs({std::filesystem::path(HRB_SOURCE_DIR) / "layouts"});
    EXPECT_GT(h.open("HRB070.DLL", "HRB070"), 0);
    h.key("F2");
    EXPECT_TRUE(h.is_open("HRB070H1"));
    // 現金 alone.
    auto& area = shared::record<A>();
    area.set(A::RS_KMCD_L.at(1), 100000);
    area.set(A::RS_KMCD_H.at(1), 100000);
  }
  void field(const char* name, const std::string& v) {
    h.type(name, v);
    h.key("Enter");
  }
};

// The last balance a job printed: the continuous form's account total, the others' last total.
std::string last_balance(const print::Job& job) {
  std::string out;
  for (const print::PrintRecord& r : job.records) {
    if (r.group == "DE3") out = std::string(r.bytes.substr(367, 11));
    if (r.group == "DE2" && r.form != "HRB070HM") {
      const std::size_t at = r.form == "HRB070SM" || r.form == "HRB070S2" ? 181
                             : r.form.find("TM") != std::string::npos ? 243 : 238;
      out = std::string(r.bytes.substr(at, 11));
    }
  }
  return out;
}

TEST(LedgerPrint, OneAccountOnEveryFormPrintsTheSameFigures) {
  Ledger l;
  auto& area = shared::record<A>();
  struct Form {
    int paper, swno, lines, shift;
    const char* form;
  } const forms[] = {{1, 1, 29, 1, "HRB070HM"}, {2, 1, 29, 1, "HRB070TM"}, {2, 1, 27, 1, "HR07TM27"},
                     {2, 1, 28, 1, "HR07TM28"}, {2, 2, 29, 1, "HRB070T2"}, {2, 2, 27, 1, "HR07T227"},
                     {2, 2, 28, 1, "HR07T228"}, {3, 1, 29, 1, "HRB070SM"}, {3, 1, 29, 2, "HRB070S2"}};
  std::vector<print::Job> jobs;
  for (const Form& f : forms) {
    area.set(A::WK_SWNO_KB, f.swno);
    area.set(A::WK_PGGYO, f.lines);
    area.set(A::WK_YOKOITI, f.shift);
    l.field("GI-YOUSI-KB", std::to_string(f.paper));
    if (f.paper != 1) l.h.answer(form::box::IdYes);
    print::clear_captured();
    l.h.key("F2");
    ASSERT_EQ(print::captured().size(), 1u) << f.form;
    const print::Job& job = print::captured().front();
    EXPECT_EQ(job.records.front().form, f.form);
    // 1,000 + 200 + 2,000 - 300 - 500 - 700
    constexpr files::Zoned kBalance{"ZAN", 0, 11, 0, true};
    EXPECT_EQ(kBalance.get(last_balance(job).c_str()).to_int(), 1700) << f.form;
    jobs.push_back(job);
  }
  const auto r = print::check_golden(print::golden_text(jobs, print::layouts()), HRB_TEST_DATA_DIR "/forms.golden");
  EXPECT_TRUE(r.ok) << r.message;
}

// A4 lines a page other than 27 or 28 (a settings line of an older run, say 26) print as 29 lines:
// the form of 29 and 28 rows under the carried-forward row, the 29th posting opening page 2.
void post_forty() {
  std::vector<fixture::Entry> e;
  for (int i = 1; i <= 40; ++i) e.push_back({i, 20240110, 100000, 501000, 100, "売上"});
  fixture::post(e);
}
TEST(LedgerPrint, AnA4LineCountOutsideTwentySevenAndTwentyEightPrintsAsTwentyNine) {
  Ledger l(post_forty);
  auto& area = shared::record<A>();
  area.set(A::WK_PGGYO, 26);
  l.field("GI-YOUSI-KB", "2");
  l.h.answer(form::box::IdYes);
  print::clear_captured();
  l.h.key("F2");
  ASSERT_EQ(print::captured().size(), 1u);
  const print::Job& job = print::captured().front();
  EXPECT_EQ(job.records.front().form, "HRB070TM");
  int rows = 0;
  for (const print::PrintRecord& r : job.records) {
    if (r.group == "PF") break;
    if (r.group == "DE") ++rows;
  }
  EXPECT_EQ(rows, 28);
}

// Another program makes company 2 current while the print selection stands open on company 1, the
// company the program names (as its menus named it): 印刷開始 tells it, once, with what the user can
// do from the screen, and prints nothing; 印刷開始 again prints company 1's ledger, the one the
// screen shows, without another word.  (Before, the print went on without a word.)
TEST(LedgerPrint, AnotherProgramsChangeOfCompanyIsToldOnceThenTheScreensCompanyPrints) {
  Ledger l;
  common::name_company(common::current_company_number());
  fixture::set_current(2);
  l.field("GI-YOUSI-KB", "1");
  print::clear_captured();
  l.h.answer(form::box::IdOK);
  l.h.key("F2");
  EXPECT_EQ(l.h.last_box_text(),
            "他のプログラムで現在の事業所が変更されました。\r"
            "変更後の事業所で行うときは、この画面を閉じ、メニューで事業所を確かめてください。\r"
            "この画面の事業所のまま行うときは、もう一度行ってください。");
  EXPECT_TRUE(print::captured().empty());
  const std::size_t boxes = l.h.boxes().size();
  l.h.key("F2");
  EXPECT_EQ(l.h.boxes().size(), boxes);
  ASSERT_EQ(print::captured().size(), 1u);
  constexpr files::Zoned kBalance{"ZAN", 0, 11, 0, true};
  EXPECT_EQ(kBalance.get(last_balance(print::captured().front()).c_str()).to_int(), 1700);
}

// Two receipts of 60,000,000,000 in January and February: each fits its period's 11-digit total,
// the balance after the second does not, and the paper shows the overflow mark, never its low
// digits.
TEST(LedgerPrint, ABalancePastElevenDigitsPrintsTheOverflowMark) {
  Ledger l([] {
    fixture::post({{1, 20240110, 100000, 501000, 60'000'000'000LL, "売上"},
                   {2, 20240210, 100000, 501000, 60'000'000'000LL, "売上"}});
  }, 1);   // the browse says the balance cannot be shown
  EXPECT_EQ(l.h.last_box_text(), "残高が11桁を超えるため表示できません。");
  l.field("GI-YOUSI-KB", "1");
  print::clear_captured();
  l.h.key("F2");
  ASSERT_EQ(print::captured().size(), 1u);
  EXPECT_EQ(last_balance(print::captured().front()), std::string(11, '*'));
  const std::string golden = print::golden_text(print::captured(), print::layouts());
  EXPECT_NE(golden.find("(overflow)"), std::string::npos);
  EXPECT_NE(golden.find("60000000000"), std::string::npos) << "the balance after the first still prints";
}

// A file of the run whose read fails, at each of its reads in turn: the disk's reads of the journal
// and of the account master (the accounts of the ranges), and the account master's look-ups of
// each account's and each line's names.  Told with the file's name and code, or the ledger printed
// as the clean run prints it; never cut short, nor a line with a blank counter account, as if it
// were whole.
TEST(LedgerPrint, AFileThatCannotBeReadIsToldAndNeverPrintedAsWhole) {
  const std::string mt_told = "元帳データ読込エラー。 ｺｰﾄﾞ=95", km_told = "科目マスタ読込エラー。 ｺｰﾄﾞ=95";
  std::string clean;
  int disk_reads[2] = {0, 0};
  const char* const files[2] = {"D0001MT.DAT", "D0001KM.DAT"};
  for (int f = 0; f < 2; ++f) {
    Ledger l;
    l.field("GI-YOUSI-KB", "1");
    print::clear_captured();
    FailCalls::count(::hrb::testing::kRead, files[f]);
    l.h.key("F2");
    disk_reads[f] = FailCalls::counted();
    FailCalls::off();
    ASSERT_EQ(print::captured().size(), 1u);
    clean = print::golden_text(print::captured(), print::layouts());
  }
  // One run with `arm` failing a read: whether it told (as `told` words it) or printed the clean ledger.
  const auto run = [&](const std::function<void()>& arm, const std::string& told) {
    Ledger l;
    l.field("GI-YOUSI-KB", "1");
    print::clear_captured();
    const std::size_t boxes = l.h.boxes().size();
    l.h.answer(form::box::IdOK);
    arm();
    l.h.key("F2");
    FailCalls::off();
    files::clear_faults();
    if (l.h.boxes().size() > boxes) {
      EXPECT_EQ(l.h.last_box_text().rfind(told, 0), 0u) << l.h.last_box_text();
      return true;
    }
    EXPECT_EQ(print::golden_text(print::captured(), print::layouts()), clean);
    l.h.drop_answers();
    return false;
  };
  for (int f = 0; f < 2; ++f) {
    ASSERT_GT(disk_reads[f], 0) << files[f];
    for (int nth = 1; nth <= disk_reads[f]; ++nth) {
      SCOPED_TRACE(std::string(files[f]) + " disk read " + std::to_string(nth));
      EXPECT_TRUE(run([&] { FailCalls::fail(::hrb::testing::kRead, files[f], nth, EIO); }, f == 0 ? mt_told : km_told));
    }
  }
  // The look-ups, until one past the last (which fails nothing).
  int told = 0;
  for (int nth = 1; nth < 100; ++nth) {
    SCOPED_TRACE("account master look-up " + std::to_string(nth));
    if (!run([&] { files::inject_fault("DATA\\D0001KM.DAT", files::Op::Read, nth, files::status::kIoError); }, km_told))
      break;
    ++told;
  }
  EXPECT_GT(told, 2);
}

TEST(LedgerPrint, FromAMidPeriodDateTheEarlierDaysAreCarriedForward) {
  Ledger l;
  auto& area = shared::record<A>();
  area.set(A::WK_KMNM_KB, 2);    // the account's name on its first page only
  area.set(A::WK_PGNO_KB, 3);    // pages from 1 for each account
  l.field("GI-YOUSI-KB", "1");
  l.field("GI-HANI-L", "1");
  l.field("GI-HANI-H", "14");
  l.field("GSYMD", "20240115");
  l.field("GI-PAGENO", "7");
  l.field("GI-KMKAIPE-KB", "2");  // a new page for each month
  print::clear_captured();
  l.h.key("F2");
  ASSERT_EQ(print::captured().size(), 1u);
  const auto r = print::check_golden(print::golden_text(print::captured(), print::layouts()),
                                     HRB_TEST_DATA_DIR "/mid_period.golden");
  EXPECT_TRUE(r.ok) << r.message;
}

// A print from a day after its first period's first day with no posting before it: the first
// page's caption tells the day for period 1 on every paper, for a later period on the dedicated
// form only (the others tell the month).  現金's postings: 1/10 and 2/05 the first of their months.
TEST(LedgerPrint, AMidPeriodStartWithNothingBeforeItNamesItsCaptionByPaperAndPeriod) {
  struct Case {
    const char* paper;
    const char* first_period;
    const char* first_date;
    const char* caption;
  } const cases[] = {
      {"1", "1", "20240105", "前日繰越残高"}, {"2", "1", "20240105", "前日繰越残高"},
      {"3", "1", "20240105", "前日繰越残高"}, {"1", "2", "20240203", "前月繰越残高"},
      {"2", "2", "20240203", "前月繰越残高"}, {"3", "2", "20240203", "前日繰越残高"},
      {"2", "1", "20240101", "前期繰越残高"}, {"3", "2", "20240201", "前月繰越残高"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("paper ") + c.paper + " from " + c.first_date);
    Ledger l;
    l.field("GI-YOUSI-KB", c.paper);
    l.field("GI-HANI-L", c.first_period);
    l.field("GI-HANI-H", "14");
    l.field("GSYMD", c.first_date);
    if (std::string(c.paper) != "1") l.h.answer(form::box::IdYes);
    print::clear_captured();
    l.h.key("F2");
    ASSERT_EQ(print::captured().size(), 1u);
    const std::string text = print::golden_text(print::captured(), print::layouts());
    for (const char* caption : {"前日繰越残高", "前期繰越残高", "前月繰越残高"})
      EXPECT_EQ(text.find(caption) != std::string::npos, std::string(caption) == c.caption) << caption;
  }
}

// An end of the range typed without Enter before 印刷開始 on A4: the heading and the lines are of
// the range the fields show (a date with its period, a period with its last day), and a date
// outside the year is refused at the key as at Enter, with its notice.
TEST(LedgerPrint, ThePrintTakesTheRangeTheFieldsShow) {
  struct Case {
    const char* field;
    const char* value;
    const char* kikan;       // nullptr: refused
    std::vector<std::int64_t> slips;
  };
  const Case cases[] = {
      {"GEYMD", "20240120", "2024-01-01 ～ 2024-01-20", {1, 3, 2}},
      {"GI-HANI-H", "1", "2024-01-01 ～ 2024-01-31", {1, 3, 2}},
      {"GSYMD", "20240201", "2024-02-01 ～ 2024-12-31", {4, 5, 6}},
      {"GEYMD", "20300101", nullptr, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " " + c.value);
    Ledger l;
    l.field("GI-YOUSI-KB", "2");
    l.h.type(c.field, c.value);
    l.h.answer(c.kikan ? form::box::IdYes : form::box::IdOK);
    print::clear_captured();
    l.h.key("F2");
    if (!c.kikan) {
      EXPECT_EQ(l.h.last_box_text(), "日付が該当範囲外です！");
      EXPECT_TRUE(print::captured().empty());
      EXPECT_TRUE(l.h.control(c.field).has_focus());
      continue;
    }
    ASSERT_EQ(print::captured().size(), 1u);
    std::vector<std::int64_t> slips;
    for (const print::PrintRecord& r : print::captured().front().records) {
      const hrb070::HRB070TM::Rec rec(r.bytes);
      if (r.group == "PH") {
        EXPECT_EQ(to_utf8(text::rtrim(rec.get(hrb070::HRB070TM::PH_KIKAN))), c.kikan);
      } else if (r.group == "DE") {
        slips.push_back(rec.get_int(hrb070::HRB070TM::DE_SWNO));
      }
    }
    EXPECT_EQ(slips, c.slips);
  }
}

// The page-break option refused in its own words (not the print order's), a first page past four
// digits refused where it is typed and never stored: the settings keep the page they held.
TEST(LedgerPrint, TheSelectionRefusesAPageBreakOrAFirstPageItCannotHave) {
  Ledger l;
  shared::record<A>().set(A::WK_PAGENO, 7);
  l.h.answer(form::box::IdOK);
  l.field("GI-KMKAIPE-KB", "5");
  EXPECT_EQ(l.h.last_box_text(), "科目内月別改頁の選択が間違っています");
  EXPECT_TRUE(l.h.control("GI-KMKAIPE-KB").has_focus());
  const int beeps = l.h.beeps();
  l.field("GI-PAGENO", "10000");
  EXPECT_EQ(l.h.beeps(), beeps + 1);
  EXPECT_TRUE(l.h.control("GI-PAGENO").has_focus());
  l.h.key("F12");
  EXPECT_FALSE(l.h.is_open("HRB070H1"));
  EXPECT_EQ(shared::record<A>().get_int(A::WK_PAGENO), 7);
}

TEST(LedgerPrint, TheGeneralLedgerMergesSubAccountsTheSubLedgerPrintsThemAlone) {
  testing::Harness h;
  fixture::make_company({.taxation = 1, .entry = 0});
  const std::optional<DKM::Rec> bank = fixture::account(103, 0);
  ASSERT_TRUE(bank);
  for (int sub : {1, 2}) {
    DKM::Rec r = *bank;
    r.set(DKM::KM_KMCD, Decimal(103000LL + sub));
    r.set(DKM::KM_HJKB, 2);
    r.set(DKM::KM_RNAM, sub == 1 ? sj("Ａ銀行") : sj("Ｂ銀行"));
    fixture::put_account(r);
  }
  fixture::post({{1, 20240110, 103001, 501000, 1000, "入金"},
                 {2, 20240105, 103002, 501000, 500, "入金"},
                 {3, 20240120, 734000, 103001, 200, "振込手数料"}});
  print::layouts().set_dirs({std::filesystem::path(HRB_SOURCE_DIR) / "layouts"});
  ASSERT_GT(h.open("HRB070.DLL", "HRB070"), 0);
  h.key("F2");
  auto& area = shared::record<A>();
  auto field = [&](const char* name, const char* v) {
    h.type(name, v);
    h.key("Enter");
  };
  field("GI-YOUSI-KB", "1");
  std::vector<print::Job> jobs;
  // 総勘定元帳 of 普通預金 (103): its sub-accounts' postings merged by date under one balance.
  field("GI-TYOHYO-KB", "2");
  area.set(A::RS_KMCD_L.at(1), 103000);
  area.set(A::RS_KMCD_H.at(1), 103000);
  print::clear_captured();
  h.key("F2");
  ASSERT_EQ(print::captured().size(), 1u);
  jobs.push_back(print::captured().front());
  // 補助元帳, 補助科目のみ over 103: Ａ銀行 and Ｂ銀行 each alone, 普通預金 itself not.
  field("GI-TYOHYO-KB", "1");
  field("GI-HJOUT-KB", "2");
  area.set(A::RS_KMCD_H.at(1), 103999);
  print::clear_captured();
  h.key("F2");
  ASSERT_EQ(print::captured().size(), 1u);
  jobs.push_back(print::captured().front());
  const auto r = print::check_golden(print::golden_text(jobs, print::layouts()), HRB_TEST_DATA_DIR "/merge.golden");
  EXPECT_TRUE(r.ok) << r.message;
}

}  // namespace
}  // namespace hrb
