// The rules of the transfer-slip print: the fiscal year and the ranges, the extraction of journal
// lines into slip lines, the preview's pages over the work file, the printed slips.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/records/dkm.h"
#include "testing/company/company.h"
#include "journal/HRB060/slips.h"
#include "runtime/print/check.h"
#include "runtime/print/service.h"
#include "runtime/testing/harness.h"
#include "runtime/text/text.h"

namespace hrb::slips {
namespace {

DJM::Rec company(std::int64_t start, std::int64_t first_closing) {
  DJM::Rec jm;
  jm.initialize();
  jm.set(DJM::JM_KYMD, start);
  // Monthly periods from the first closing day on; 13 is the last day of the year.
  std::int64_t y = first_closing / 10000, m = first_closing / 100 % 100;
  const std::int64_t d = first_closing % 100;
  for (int n = 1; n <= 20; ++n) {
    jm.set(DJM::JM_SYMD.at(n), y * 10000 + m * 100 + d);
    if (n != 12) {
      if (++m == 13) m = 1, ++y;
    }
  }
  return jm;
}

TEST(Ranges, FiscalYearIsTheStartDateAndPeriodThirteen) {
  // A business opened on 16 April: its first period closes on 15 May.
  const DJM::Rec jm = company(20240416, 20240515);
  const FiscalYear fy = fiscal_year(jm);
  EXPECT_EQ(fy.start, 20240416);
  EXPECT_EQ(fy.end, jm.get_int(DJM::JM_SYMD.at(13)));
  // A first closing on 30 March gives 30 March's start day, not a 31 February.
  EXPECT_EQ(fiscal_year(company(20240301, 20240330)).start, 20240301);
}

TEST(Ranges, ChecksInTheirOrder) {
  const FiscalYear fy{20240416, 20250415};
  struct Case {
    std::int64_t slip_from, slip_to, from, to;
    const char* message;
    Focus focus;
  };
  const Case cases[] = {
      {5, 3, 20240416, 20240430, "仕訳番号の範囲が誤っています。", Focus::ToSlip},
      {1, 99999, 20240416, 20250416, "日付が会計期間外です！", Focus::ToDate},
      {1, 99999, 20240415, 20240430, "日付が会計期間外です！", Focus::FromDate},
      {1, 99999, 20240501, 20240430, "日付の範囲が誤っています。", Focus::ToDate},
      {1, 99999, 240501, 20240530, "日付が会計期間外です！", Focus::FromDate},   // century 00
      {5, 5, 20240416, 20250415, nullptr, Focus::ToSlip},
  };
  for (const Case& c : cases) {
    auto r = check_ranges(c.slip_from, c.slip_to, c.from, c.to, fy);
    if (!c.message) {
      EXPECT_FALSE(r) << c.from;
      continue;
    }
    ASSERT_TRUE(r) << c.from;
    EXPECT_STREQ(r->message, c.message);
    EXPECT_EQ(r->focus, c.focus);
  }
  EXPECT_FALSE(check_from_date(20240416, fy));
  EXPECT_TRUE(check_from_date(20240415, fy));
  // The from-date after the fiscal end is refused only by the order of the dates.
  auto r = check_to_date(20250501, 20250415, fy);
  ASSERT_TRUE(r);
  EXPECT_STREQ(r->message, "日付の範囲が誤っています。");
}

// ---- the extraction

// A debit-side posting of the fixture's kind, with its descriptions.
DMT::Rec posting(std::int64_t date, int slip, int line, std::int64_t kmcd, std::int64_t tkmc, std::int64_t amount,
                 const char* desc1 = "", const char* desc2 = "") {
  DMT::Rec p = fixture::posting(0, slip, line, 0, kmcd, tkmc, amount, date);
  p.set(DMT::MT_DESC1, sj(desc1));
  p.set(DMT::MT_DESC2, sj(desc2));
  return p;
}

// A slip line as "slip-line debit amount / credit amount desc".
std::string row(const HRB060W::Rec& r) {
  return std::to_string(r.get_int(HRB060W::TMP_SLIP_NO)) + "-" + std::to_string(r.get_int(HRB060W::TMP_LINE_NO)) + " " +
         to_utf8(text::rtrim(r.get(HRB060W::TMP_DEBIT_NAME))) + " " + std::to_string(r.get_int(HRB060W::TMP_DEBIT_AMOUNT)) +
         " / " + to_utf8(text::rtrim(r.get(HRB060W::TMP_CREDIT_NAME))) + " " +
         std::to_string(r.get_int(HRB060W::TMP_CREDIT_AMOUNT)) + " " + to_utf8(text::rtrim(r.get(HRB060W::TMP_DESC1)));
}

std::vector<std::string> extract(const std::vector<DMT::Rec>& ps) {
  std::vector<std::string> out;
  Extraction x(
      [](std::int64_t code) {
        std::string n = code == 100000 ? sj("現金") : code == 501000 ? sj("売上") : code == 301000 ? sj("買掛金")
                      : code == 701000 ? sj("給料") : code == 999000 ? sj("諸口") : std::string();
        n.resize(12, ' ');
        return n;
      },
      [&out](const HRB060W::Rec& r) {
        out.push_back(row(r));
        return true;
      });
  for (const DMT::Rec& p : ps) EXPECT_TRUE(x.add(p));
  EXPECT_TRUE(x.finish());
  return out;
}

TEST(Extraction, JournalLinesBecomeSlipLines) {
  const std::int64_t d = 20240501, e = 20240502;
  struct Case {
    const char* what;
    std::vector<DMT::Rec> postings;
    std::vector<std::string> rows;
  };
  const Case cases[] = {
      {"two real accounts", {posting(d, 1, 0, 100000, 501000, 5000, "売上")}, {"1-0 現金 5000 / 売上 5000 売上"}},
      {"A/諸口 then 諸口/B of one slip: one row, the second line's key",
       {posting(d, 2, 1, 701000, 999000, 300, "一"), posting(d, 2, 2, 999000, 100000, 300, "二")},
       {"2-20 給料 300 / 現金 300 二"}},
      {"A/諸口 then C/D: the first alone",
       {posting(d, 2, 1, 701000, 999000, 300), posting(d, 2, 2, 100000, 501000, 400)},
       {"2-10 給料 300 /  0 ", "2-20 現金 400 / 売上 400 "}},
      {"諸口/B with nothing waiting", {posting(d, 3, 1, 999000, 301000, 70)}, {"3-10  0 / 買掛金 70 "}},
      {"A/諸口 then 諸口/B of another slip: two rows",
       {posting(d, 4, 1, 701000, 999000, 10), posting(d, 5, 1, 999000, 100000, 10)},
       {"4-10 給料 10 /  0 ", "5-10  0 / 現金 10 "}},
      {"A/諸口 then 諸口/B of another date: two rows",
       {posting(d, 4, 1, 701000, 999000, 10), posting(e, 4, 1, 999000, 100000, 10)},
       {"4-10 給料 10 /  0 ", "4-10  0 / 現金 10 "}},
      {"a waiting line at the end", {posting(d, 6, 1, 701000, 999000, 10)}, {"6-10 給料 10 /  0 "}},
      {"both accounts sundry: a credit-only line on the sundry account", {posting(d, 7, 1, 999000, 999000, 5)},
       {"7-10  0 / 諸口 5 "}},
  };
  for (const Case& c : cases) EXPECT_EQ(extract(c.postings), c.rows) << c.what;
}

TEST(Extraction, ReadsEachAccountOnce) {
  testing::Harness h;
  files::KeyedFile km(DKM::decl());
  ASSERT_EQ(km.open("KM.DAT", files::OpenMode::Output), "00");
  DKM::Rec a;
  a.initialize();
  a.set(DKM::KM_KMCD, 100000);
  a.set(DKM::KM_RNAM, sj("現金"));
  ASSERT_EQ(km.write(a), "00");
  ASSERT_EQ(km.close(), "00");
  ASSERT_EQ(km.open("KM.DAT", files::OpenMode::Input), "00");
  ShortNames names(km);
  EXPECT_EQ(to_utf8(text::rtrim(names(100000))), "現金");
  EXPECT_EQ(names(501000), std::string(12, ' '));   // no such account: blank
  // Asked again, the name comes from what was read: the file is not read again.
  ASSERT_EQ(km.close(), "00");
  EXPECT_EQ(to_utf8(text::rtrim(names(100000))), "現金");
}

// ---- the pages: a work file of nine lines on 1 May, two on 2 May, one on 3 May

class Pages : public ::testing::Test {
 protected:
  testing::Harness h;
  files::KeyedFile work{HRB060W::decl()};

  void SetUp() override {
    ASSERT_EQ(work.open("HRB060.DAT", files::OpenMode::Output), "00");
    auto put = [&](std::int64_t date, int slip, int line, std::int64_t dr, std::int64_t cr) {
      HRB060W::Rec r;
      r.initialize();
      r.set(HRB060W::TMP_DATE, date);
      r.set(HRB060W::TMP_SLIP_NO, slip);
      r.set(HRB060W::TMP_LINE_NO, line);
      r.set(HRB060W::TMP_DEBIT_AMOUNT, dr);
      r.set(HRB060W::TMP_CREDIT_AMOUNT, cr);
      ASSERT_EQ(work.write(r), "00");
    };
    for (int i = 1; i <= 9; ++i) put(20240501, 10, i * 10, 100, i == 9 ? 900 : 0);
    put(20240501, 10, 91, 5, 5);   // a further posting of line 9 (its tax line)
    put(20240502, 11, 0, 20, 20);
    put(20240502, 12, 0, 30, 30);
    put(20240503, 13, 0, 40, 40);
    ASSERT_EQ(work.close(), "00");
    ASSERT_EQ(work.open("HRB060.DAT", files::OpenMode::Input), "00");
  }
  static std::vector<int> lines(const Page& p) {
    std::vector<int> v;
    for (const auto& r : p.lines) v.push_back(static_cast<int>(r.get_int(HRB060W::TMP_SLIP_NO) * 1000 + r.get_int(HRB060W::TMP_LINE_NO)));
    return v;
  }
};

TEST_F(Pages, ForwardSevenLinesOfADateThenTheRest) {
  Page p1 = *page_from(work, std::string(16, '0'), files::Rel::GE, 0);
  EXPECT_EQ(lines(p1), (std::vector<int>{10010, 10020, 10030, 10040, 10050, 10060, 10070}));
  EXPECT_FALSE(p1.show_slip_no);
  EXPECT_EQ(p1.debit_total, 700);
  EXPECT_TRUE(p1.continued());
  Page p2 = *page_from(work, p1.last_key, files::Rel::GT, p1.date);
  // Every posting after the last one shown comes, also a further posting of a line (10-91).
  EXPECT_EQ(lines(p2), (std::vector<int>{10080, 10090, 10091}));
  EXPECT_TRUE(p2.continued());   // 205 debit, 905 credit: a page's totals, not the date's
  Page p3 = *page_from(work, p2.last_key, files::Rel::GT, p2.date);
  EXPECT_EQ(lines(p3), (std::vector<int>{11000, 12000}));
  EXPECT_FALSE(p3.show_slip_no);
  EXPECT_FALSE(p3.continued());
  Page p4 = *page_from(work, p3.last_key, files::Rel::GT, p3.date);
  EXPECT_EQ(lines(p4), (std::vector<int>{13000}));
  EXPECT_TRUE(p4.show_slip_no);   // one line, and a date other than the page before
  EXPECT_TRUE(page_from(work, p4.last_key, files::Rel::GT, p4.date)->empty());
}

TEST_F(Pages, BackwardUpToSevenLinesOfTheDateBefore) {
  Page p4 = *page_before(work, std::string("2024050399999999"));
  EXPECT_EQ(lines(p4), (std::vector<int>{13000}));
  Page p3 = *page_before(work, p4.first_key);
  EXPECT_EQ(lines(p3), (std::vector<int>{11000, 12000}));
  Page p2 = *page_before(work, p3.first_key);
  // The seven lines before 2 May, read backwards: lines 3 to 9 and 10-91 of 1 May.
  EXPECT_EQ(lines(p2), (std::vector<int>{10040, 10050, 10060, 10070, 10080, 10090, 10091}));
  Page p1 = *page_before(work, p2.first_key);
  EXPECT_EQ(lines(p1), (std::vector<int>{10010, 10020, 10030}));
  EXPECT_TRUE(page_before(work, p1.first_key)->empty());
}

// ---- the printed slips

struct Printed {
  std::vector<HRB060A::Rec> slips;
  int fail_at = 0;   // the write that fails (1-based), 0 none
};

HRB060W::Rec line(std::int64_t date, int slip, std::int64_t dr, std::int64_t cr, const char* d1 = "", const char* d2 = "") {
  HRB060W::Rec r;
  r.initialize();
  r.set(HRB060W::TMP_DATE, date);
  r.set(HRB060W::TMP_SLIP_NO, slip);
  r.set(HRB060W::TMP_LINE_NO, 0);
  std::string n = sj("現金");
  n.resize(20, ' ');
  r.set(HRB060W::TMP_DEBIT_NAME, n);
  r.set(HRB060W::TMP_CREDIT_NAME, n);
  r.set(HRB060W::TMP_DEBIT_AMOUNT, dr);
  r.set(HRB060W::TMP_CREDIT_AMOUNT, cr);
  r.set(HRB060W::TMP_DESC1, sj(d1));
  r.set(HRB060W::TMP_DESC2, sj(d2));
  return r;
}

std::vector<HRB060A::Rec> print_lines(const std::vector<HRB060W::Rec>& ls, int fail_at = 0, bool* ok = nullptr) {
  std::vector<HRB060A::Rec> out;
  int writes = 0;
  SlipPrint run([&](const HRB060A::Rec& r) {
    if (++writes == fail_at) return false;
    out.push_back(r);
    return true;
  });
  bool good = true;
  for (const auto& l : ls) good = run.add(l) && good;
  good = run.finish() && good;
  if (ok) *ok = good;
  return out;
}

TEST(Print, ADateOfNineLinesGivesTwoSlipsTheTotalsOnTheSecond) {
  std::vector<HRB060W::Rec> ls;
  for (int i = 0; i < 9; ++i) ls.push_back(line(20240501, 7, 100, i == 8 ? 900 : 0));
  ls.push_back(line(20240502, 8, 123456789, 123456789, "家賃", "五月分"));
  ls.push_back(line(20240503, 9, -500, -500, "戻し"));
  const auto s = print_lines(ls);
  ASSERT_EQ(s.size(), 4u);
  EXPECT_EQ(s[0].get_int(HRB060A::PR_SLIP_NO), 0);   // a date of several lines: 00000
  EXPECT_EQ(s[2].get_int(HRB060A::PR_SLIP_NO), 8);
  EXPECT_EQ(s[0].view().substr(HRB060A::PR_DEBIT_TOTAL.off, 11), std::string(11, ' '));   // continued: blank
  EXPECT_EQ(s[0].get_int(HRB060A::DEBIT_AMOUNT.at(7)), 100);
  EXPECT_EQ(s[0].view().substr(HRB060A::CREDIT_AMOUNT.off, 11), std::string(11, ' '));   // zero: blank
  EXPECT_EQ(std::string(s[0].view().substr(0, 1)), " ");   // the first slip has no binary zeros
  EXPECT_EQ(s[1].get_int(HRB060A::PR_SLIP_NO), 0);
  EXPECT_EQ(s[1].get_int(HRB060A::PR_DEBIT_TOTAL), 900);
  EXPECT_EQ(s[1].get_int(HRB060A::PR_CREDIT_TOTAL), 900);
  EXPECT_EQ(std::string(s[1].get(HRB060A::DEBIT_NAME.at(3))), std::string(13, ' '));   // rows 3-7 blank
  EXPECT_EQ(s[1].get_int(HRB060A::PR_DD), 1);
  // A nine-digit amount whole, a negative one with its sign.
  EXPECT_EQ(s[2].get_int(HRB060A::DEBIT_AMOUNT.at(1)), 123456789);
  EXPECT_EQ(s[2].get_int(HRB060A::PR_CREDIT_TOTAL), 123456789);
  EXPECT_EQ(s[3].get_int(HRB060A::CREDIT_AMOUNT.at(1)), -500);
  EXPECT_EQ(s[3].get_int(HRB060A::PR_DEBIT_TOTAL), -500);
  // Two descriptions one above the other; a single one in the place of the second.
  EXPECT_EQ(to_utf8(text::rtrim(s[2].get(HRB060A::DESC1.at(1)))), "家賃");
  EXPECT_EQ(to_utf8(text::rtrim(s[2].get(HRB060A::DESC2.at(1)))), "五月分");
  EXPECT_EQ(to_utf8(text::rtrim(s[3].get(HRB060A::DESC1.at(1)))), "");
  EXPECT_EQ(to_utf8(text::rtrim(s[3].get(HRB060A::DESC2.at(1)))), "戻し");
  EXPECT_EQ(s[3].get_int(HRB060A::PR_YY), 24);
}

TEST(Print, AFailedWriteEndsTheRun) {
  std::vector<HRB060W::Rec> ls;
  for (int d = 1; d <= 5; ++d) ls.push_back(line(20240500 + d, d, 1, 1));
  bool ok = true;
  const auto s = print_lines(ls, 2, &ok);
  EXPECT_FALSE(ok);
  EXPECT_EQ(s.size(), 1u);   // nothing after the failure
}

TEST(Print, TheRecordMatchesItsLayout) {
  const print::Registry layouts({std::filesystem::path(HRB_SOURCE_DIR) / "layouts"});
  EXPECT_EQ(print::check_record(layouts.get("HRB060A"), "ALLF", HRB060A::kSize, HRB060A::kFields, true),
            std::vector<std::string>{});
}

}  // namespace
}  // namespace hrb::slips
