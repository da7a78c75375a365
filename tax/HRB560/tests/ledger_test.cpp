// The consumption-tax ledger on a company of the fixture: the selection and printed rate of a
// posting, and printed runs read back group by group: every account on its own pages with its
// sub-accounts' postings, period and account totals; some accounts by ranges; the detail options
// (form B, headings blanked) kept in HRB560.INI across openings; a page per period; the printed
// rate of an undated posting from its own account; the stop between accounts; the refusals.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "common/file_ids.h"
#include "common/records/hrb560_work_common_area.h"
#include "runtime/print/check.h"
#include "runtime/print/golden.h"
#include "runtime/print/service.h"
#include "runtime/shared/shared.h"
#include "runtime/testing/harness.h"
#include "runtime/text/text.h"
#include "tax/HRB560/hrb560a.h"
#include "tax/HRB560/ledger.h"
#include "testing/company/company.h"
#include "testing/company/tests/failing_calls.h"

namespace hrb::hrb560 {
namespace {

using form::box::IdNo;
using form::box::IdOK;
using form::box::IdYes;

TEST(Selection, RatesAndTaxableClasses) {
  Choices c;
  c.rates = {false, false, true, true};
  struct Case {
    int zkbn, lnsub, kinds, dated;
    bool selected;
  };
  const Case cases[] = {
      {4120, 0, 3, 1, true},  {4120, 1, 3, 1, false},   // a tax line's posting is never printed
      {1120, 0, 3, 1, false}, {3120, 0, 3, 1, true},    // 5 % not ticked, reduced 8 % ticked
      {120, 0, 3, 4, true},   {120, 0, 3, 1, false},    // no rate: the date's
      {7120, 0, 3, 1, true},                            // a digit 5-9 passes
      {4180, 0, 1, 1, true},  {4170, 0, 1, 1, true},  {4120, 0, 1, 1, false},
      {4110, 0, 2, 1, true},  {4180, 0, 2, 1, false}, {4190, 0, 3, 1, false}, {4100, 0, 2, 1, false},
      {4190, 0, 0, 1, true},  // a kind outside 1-3 filters nothing
  };
  for (const Case& k : cases) {
    c.kinds = k.kinds;
    DMT::Rec p = fixture::posting(0, 1, 0, k.lnsub, 501000, 100000, 100, 20240101);
    p.set(DMT::MT_ZKBN, k.zkbn);
    EXPECT_EQ(selected(p, k.dated, c), k.selected) << k.zkbn << " " << k.lnsub << " " << k.kinds;
  }
  EXPECT_EQ(printed_rate(120, 2), 2);
  EXPECT_EQ(printed_rate(3120, 4), 3);
  EXPECT_EQ(printed_rate(7120, 4), 7);
}

// One side of a journal line with its tax fields.
DMT::Rec side(int kind, int slip, std::int64_t account, std::int64_t counter, std::int64_t amount, std::int64_t tax,
              int snkb, int zkbn, std::int64_t date, const char* text = "") {
  DMT::Rec p = fixture::posting(kind, slip, 0, 0, account, counter, amount, date);
  p.set(DMT::MT_TAX_AMOUNT, tax);
  p.set(DMT::MT_SNKB, snkb);
  p.set(DMT::MT_ZKBN, zkbn);
  p.set(DMT::MT_DESC1, sj(text));
  return p;
}

class LedgerScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    print::layouts().set_dirs({std::filesystem::path(HRB_SOURCE_DIR) / "layouts"});
    h.set_date(2026, 12, 28, 10, 0);
    fixture::make_company({.entry = 2});
    fixture::put_sub_accounts(103, {{1, "Ａ銀行"}, {2, "Ｂ銀行"}});
  }
  // Sales at 10 % in January and February and at reduced 8 % in February, a purchase at 10 % in
  // March, a non-taxable rent in April paid from Ａ銀行, a deposit outside the tax.
  void year() {
    fixture::put_postings({
        side(1, 1, 501000, 100000, 10000, 1000, 2, 4120, 20240115, "売上　１月"),
        side(1, 2, 501000, 100000, 5000, 400, 2, 3120, 20240220, "食品売上"),
        side(1, 3, 501000, 103001, 3000, 300, 2, 4120, 20240220, "振込売上"),
        side(0, 4, 602000, 100000, 3000, 300, 2, 4320, 20240310, "仕入"),
        side(0, 5, 746000, 103001, 80000, 0, 0, 4380, 20240425, "家賃"),
        side(1, 5, 103001, 746000, 80000, 0, 0, 4380, 20240425, "家賃"),
        side(0, 6, 103002, 100000, 50000, 0, 0, 4190, 20240701, "預入"),
    });
  }
  void open() {
    ASSERT_GE(h.open("HRB560.DLL", "HRB560"), 0);
    h.wait(0);
  }
  struct Line {
    std::string group, text;
  };
  // F2 with the question and the paper confirmed: each record as "GROUP items..." by form.
  // `then` answers a question after the paper's.
  std::vector<std::string> print(std::function<void()> during_paper = {}, int then = 0) {
    const std::size_t before = h.print_jobs().size();
    h.answer(IdYes);
    h.answer(IdYes, std::move(during_paper));
    if (then) h.answer(then);
    h.key("F2");
    std::vector<std::string> out;
    if (h.print_jobs().size() == before) return out;
    for (const print::PrintRecord& r : h.print_jobs().back().records) out.push_back(describe(r));
    return out;
  }
  template <class F>
  static std::string describe_as(const print::PrintRecord& pr) {
    const typename F::Rec r(pr.bytes);
    auto t = [&](const files::X& f) { return fixture::utf8(r.get(f)); };
    auto n = [&](const files::Zoned& f) {
      const std::string raw(r.view().substr(f.off, f.digits));
      return text::is_blank(raw) ? std::string() : std::to_string(r.get_int(f));
    };
    std::string s = pr.group;
    auto add = [&](const std::string& v) {
      if (!v.empty()) s += " " + v;
    };
    if (pr.group == "PH") {
      add(n(F::JMCD)), add(t(F::JMNM)), add(n(F::KMNO)), add(t(F::KMNM)), add(t(F::PAGE_LIT) + n(F::PAGE));
      add(t(F::RITU_TITLE)), add(t(F::NYURYOKU_TITLE)), add(t(F::KAZEI_TITLE));
    } else if (pr.group == "DE1") {
      add(n(F::FROM_YMD)), add(n(F::TO_YMD));
    } else if (pr.group == "DE") {
      add(n(F::MM) + t(F::MM_LIT) + n(F::DD) + t(F::DD_LIT));
      if constexpr (F::kSlipNumbers) add("#" + n(F::SWNO));
      add(n(F::TKNO) + ":" + t(F::TKNM)), add(n(F::HOJO_NO) + t(F::HOJO_NM)), add(t(F::TEKI1));
      add(n(F::GAK1) + "/" + n(F::GAK2)), add(t(F::RITU)), add(t(F::NYURYOKU)), add(t(F::KAZEI)), add(t(F::GYOSYU));
    } else if (pr.group == "DE2") {
      add(t(F::TOTAL_TITLE)), add(n(F::TOTAL_GAK1) + "/" + n(F::TOTAL_GAK2));
    } else {
      add("[" + t(F::PF_TEXT) + "]");
    }
    return s;
  }
  static std::string describe(const print::PrintRecord& r) {
    return r.form == "HRB560A" ? describe_as<HRB560A>(r) : "B:" + describe_as<HRB560B>(r);
  }
  // The records of the account whose heading names `code`, up to its last footing.
  static std::vector<std::string> account(const std::vector<std::string>& all, const std::string& heading) {
    std::vector<std::string> out;
    bool in = false;
    for (const std::string& s : all) {
      if (s.rfind("PH", 0) == 0 || s.rfind("B:PH", 0) == 0) in = in || s.find(heading) != std::string::npos;
      if (in) out.push_back(s);
      if (in && (s == "PF [　]" || s == "B:PF [　]")) break;
    }
    return out;
  }
  testing::Harness h;
};

TEST_F(LedgerScreen, EveryAccountOnItsOwnPagesWithPeriodAndAccountTotals) {
  year();
  open();
  EXPECT_EQ(h.shows("GJMJCOD"), "101");
  EXPECT_EQ(h.cell("GD-I-TBL", 14, 1), "決算");
  EXPECT_TRUE(h.control("GI-SITEI2").has_focus());
  h.type("GI-SITEI2", "3");
  h.key("Enter");
  const std::vector<std::string> all = print();
  const char* head = "PH 101 山田商店 501 売上金額 PAGE:2 軽８％・１０％ 税抜入力 非課税・課税";
  EXPECT_EQ(account(all, " 501 "), (std::vector<std::string>{
                                        head,
                                        "DE1 240101 241231",
                                        "DE 1月15日 #1 100:現金 売上　１月 /10000 １０％ 課税",
                                        "DE2 《　月合計　》 0/10000",
                                        "DE 2月20日 #2 100:現金 食品売上 /5000 軽８％ 課税",
                                        "DE #3 103:普通預金 1Ａ銀行 振込売上 /3000 １０％ 課税",
                                        "DE2 《　月合計　》 0/8000",
                                        "DE2 《　総合計　》 0/18000",
                                        "PF [　]",
                                    }));
  // The sub-accounts' postings in their main account's ledger; the deposit outside the tax not.
  const std::vector<std::string> bank = account(all, " 103 ");
  ASSERT_EQ(bank.size(), 6u);
  EXPECT_EQ(bank[2], "DE 4月25日 #5 746:地代家賃 家賃 /80000 １０％ 非課税");
  EXPECT_EQ(bank[4], "DE2 《　総合計　》 0/80000");
  // Accounts in the order of their codes, each from its own page; the page numbers run on.
  std::vector<std::string> heads;
  for (const std::string& s : all)
    if (s.rfind("PH", 0) == 0) heads.push_back(s.substr(0, s.find(" 軽")));
  EXPECT_EQ(heads, (std::vector<std::string>{"PH 101 山田商店 103 普通預金 PAGE:1", "PH 101 山田商店 501 売上金額 PAGE:2",
                                             "PH 101 山田商店 602 仕入金額 PAGE:3", "PH 101 山田商店 746 地代家賃 PAGE:4"}));
  EXPECT_EQ(print::check_record(print::layouts().get("HRB560A"), "DE", HRB560A::kSize, HRB560A::kFields),
            std::vector<std::string>{});
  EXPECT_EQ(print::check_record(print::layouts().get("HRB560B"), "DE", HRB560B::kSize, HRB560B::kFields),
            std::vector<std::string>{});
  const auto r = print::check_golden(print::golden_text(h.print_jobs(), print::layouts()),
                                     HRB_TEST_DATA_DIR "/ledger_year.golden");
  EXPECT_TRUE(r.ok) << r.message;
}

// Another program makes company 2 current while the ledger's selection stands open on company 1,
// the company the program names: F2 tells it, once, with what the user can do from the screen,
// and prints nothing; F2 again prints company 1's ledger, the one the screen shows, without
// another word.  (Before, the print went on without a word.)
TEST_F(LedgerScreen, AnotherProgramsChangeOfCompanyIsToldOnceThenTheScreensCompanyPrints) {
  year();
  open();
  common::name_company(common::current_company_number());
  fixture::set_current(2);
  h.answer(IdOK);
  h.key("F2");
  EXPECT_EQ(h.last_box_text(), "他のプログラムで現在の事業所が変更されました。\r"
            "変更後の事業所で行うときは、この画面を閉じ、メニューで事業所を確かめてください。\r"
            "この画面の事業所のまま行うときは、もう一度行ってください。");
  EXPECT_TRUE(h.print_jobs().empty());
  const std::size_t boxes = h.boxes().size();
  const std::vector<std::string> all = print();
  EXPECT_EQ(h.boxes().size(), boxes + 2);   // the run's question and the paper's
  ASSERT_FALSE(all.empty());
  EXPECT_EQ(all.front().substr(0, all.front().find(" 軽")), "PH 101 山田商店 103 普通預金 PAGE:1");
}

TEST_F(LedgerScreen, SomeAccountsByRangesRestartThePageNumbers) {
  year();
  open();
  h.type("GI-SITEI2", "3");
  h.key("Enter");
  h.type("GI-KMHANI-KB", "2");
  h.key("Enter");
  ASSERT_TRUE(h.is_open("HRB560K1"));
  h.type("GI-CODE(1)", "500");
  h.key("Enter");
  h.type("GI-CODE(2)", "550");
  h.key("Enter");
  h.type("GI-CODE(3)", "600");
  h.key("Enter");
  h.type("GI-CODE(4)", "610");
  h.key("Enter");
  h.key("F2");
  ASSERT_FALSE(h.is_open("HRB560K1"));
  EXPECT_EQ(shared::record<HRB560_WORK_COMMON_AREA>().get_int(HRB560_WORK_COMMON_AREA::W560_CODE_TO.at(2)), 610000);
  std::vector<std::string> heads;
  for (const std::string& s : print())
    if (s.rfind("PH", 0) == 0) heads.push_back(s.substr(0, s.find(" 軽")));
  EXPECT_EQ(heads, (std::vector<std::string>{"PH 101 山田商店 501 売上金額 PAGE:1", "PH 101 山田商店 602 仕入金額 PAGE:1"}));
  // 全科目 again: every account.
  h.type("GI-KMHANI-KB", "1");
  h.key("Enter");
  heads.clear();
  for (const std::string& s : print())
    if (s.rfind("PH", 0) == 0) heads.push_back(s);
  EXPECT_EQ(heads.size(), 4u);
  h.answer(IdOK);
  h.type("GI-KMHANI-KB", "3");
  h.key("Enter");
  EXPECT_EQ(h.last_box_text(), "科目範囲の区分が間違っています");
}

TEST_F(LedgerScreen, DetailOptionsFormBAndTheSettingsFile) {
  year();
  open();
  h.key("F10");
  ASSERT_TRUE(h.is_open("HRB560H1"));
  EXPECT_EQ(h.shows("GI-PGNO-KB"), "1");
  EXPECT_TRUE(h.control("GI-KMNM-KB1").checked());
  h.type("GI-KMNM-KB", "2");
  h.key("Enter");
  h.type("GI-PGNO-KB", "3");
  h.key("Enter");
  h.type("GI-JMNM-KB", "3");
  h.key("Enter");
  h.answer(IdOK);
  h.type("GI-JMCD-KB", "5");
  h.key("Enter");
  EXPECT_EQ(h.last_box_text(), "事業所名コードの選択が間違っています");
  h.type("GI-TEKI-KB", "2");
  h.key("Enter");
  h.type("GI-SWNO-KB", "2");   // taken without Enter; the refused 5 leaves 事業所ｺｰﾄﾞ印刷 as it was
  h.key("F2");
  ASSERT_FALSE(h.is_open("HRB560H1"));
  EXPECT_EQ(h.shows("GI-PAGENO"), "1");
  h.type("GI-SITEI2", "3");
  h.key("Enter");
  const std::vector<std::string> all = print();
  // 非課税分 of 103 first: company on the range's first page only, the account's code and name
  // on its first page, no descriptions, no slip numbers (form B).
  ASSERT_GE(all.size(), 3u);
  EXPECT_EQ(all[0], "B:PH 101 山田商店 103 普通預金 PAGE:1 軽８％・１０％ 税抜入力 非課税・課税");
  EXPECT_EQ(all[2], "B:DE 4月25日 746:地代家賃 /80000 １０％ 非課税");
  EXPECT_EQ(account(all, " 501 ")[0], "B:PH 501 売上金額 PAGE:1 軽８％・１０％ 税抜入力 非課税・課税");
  h.key("F12");
  std::ifstream ini(h.path("HRB560.INI"));
  std::string line;
  std::getline(ini, line);
  EXPECT_EQ(text::rtrim(line == "" ? line : line.substr(0, line.find('\r'))), "233122");
  // Reopened: the options from the file, the other choices from their defaults.
  open();
  EXPECT_EQ(h.shows("GI-SITEI2"), "1");
  h.key("F10");
  EXPECT_EQ(h.shows("GI-KMNM-KB"), "2");
  EXPECT_EQ(h.shows("GI-SWNO-KB"), "2");
  EXPECT_TRUE(h.control("GI-PGNO-KB3").checked());
  h.key("F2");
  // A hand-edited file: a character that is no option's number gives that option its default,
  // on the screen and in the line written back at the close.
  h.key("F12");
  const struct {
    const char* line;
    const char* shown;     // 科目名印字, 頁印字区分, 事業所名印字, 事業所ｺｰﾄﾞ印刷, 摘要印字区分, 仕訳番号印字区分
  } files[] = {
      {"2A9312", "211112"},   // "A" is no number, 9 is none of 1-3, 3 none of 1-2
      {"2B9312", "211112"},   // nor "B", whose low four bits would read 2
      {"230522", "231122"},   // 0 and 5 are no option's numbers
      {"32", "121111"},       // a short line: the rest their defaults
  };
  for (const auto& f : files) {
    SCOPED_TRACE(f.line);
    std::ofstream(h.path("HRB560.INI")) << f.line << "\n";
    open();
    h.key("F10");
    std::string shown;
    for (const char* n : {"GI-KMNM-KB", "GI-PGNO-KB", "GI-JMNM-KB", "GI-JMCD-KB", "GI-TEKI-KB", "GI-SWNO-KB"})
      shown += h.shows(n);
    EXPECT_EQ(shown, f.shown);
    h.key("F2");
    h.key("F12");
    std::ifstream again(h.path("HRB560.INI"));
    std::getline(again, line);
    EXPECT_EQ(text::rtrim(line.substr(0, line.find('\r'))), f.shown);
  }
}

TEST_F(LedgerScreen, APagePerPeriodAndUndatedRatesFromTheOwnAccount) {
  // Sales in three periods; the last two without a rate digit, on both sides of the sales
  // account's 10 % date moved to 2024-03-01, against a cash account whose dates differ.
  auto sales = *fixture::account(501, 0);
  sales.set(DKM::KM_YMD3, 20240301);
  fixture::put_account(sales);
  fixture::put_postings({side(1, 1, 501000, 100000, 100, 0, 0, 2120, 20240110),
                         side(1, 2, 501000, 100000, 200, 0, 0, 120, 20240210),
                         side(1, 3, 501000, 100000, 300, 0, 0, 120, 20240310)});
  open();
  h.click("GI-SITEI1-2");
  h.type("GI-SITEI2", "3");
  h.key("Enter");
  h.type("GI-KMKAIPE-KB", "2");
  h.key("Enter");
  EXPECT_EQ(print(), (std::vector<std::string>{
                         "PH 101 山田商店 501 売上金額 PAGE:1 ８％・軽８％・１０％ 税抜入力 非課税・課税",
                         "DE1 240101 241231", "DE 1月10日 #1 100:現金 /100 ８％ 課税", "DE2 《　月合計　》 0/100",
                         "PF [次ページへ]",
                         "PH 101 山田商店 501 売上金額 PAGE:2 ８％・軽８％・１０％ 税抜入力 非課税・課税",
                         "DE1 240101 241231", "DE 2月10日 #2 100:現金 /200 ８％ 課税", "DE2 《　月合計　》 0/200",
                         "PF [次ページへ]",
                         "PH 101 山田商店 501 売上金額 PAGE:3 ８％・軽８％・１０％ 税抜入力 非課税・課税",
                         "DE1 240101 241231", "DE 3月10日 #3 100:現金 /300 １０％ 課税", "DE2 《　月合計　》 0/300",
                         "DE2 《　総合計　》 0/600", "PF [　]"}));
}

// The closing period alone holds exactly its adjustments (dated day 99), never December's other
// postings nor November's: the trial balance of the same range takes the same postings.
TEST_F(LedgerScreen, TheClosingPeriodAloneHoldsOnlyItsAdjustments) {
  fixture::put_postings({side(1, 1, 501000, 100000, 200, 20, 2, 4120, 20241130),
                         side(1, 2, 501000, 100000, 400, 40, 2, 4120, 20241231),
                         side(1, 3, 501000, 100000, 700, 70, 2, 4120, 20241299)});
  open();
  h.type("GI-SITEI2", "3");
  h.key("Enter");
  h.type("GI-HANI-L", "14");
  h.key("Enter");
  h.type("GI-HANI-H", "14");
  h.key("Enter");
  std::vector<std::string> details;
  for (const std::string& s : print())
    if (s.rfind("DE ", 0) == 0) details.push_back(s);
  EXPECT_EQ(details, (std::vector<std::string>{"DE 12月99日 #3 100:現金 /700 １０％ 課税"}));
}

// An amount or a total wider than its nine digits prints the overflow mark, never its low digits:
// a posting of ten digits, and a month's total of two nine-digit postings.
TEST_F(LedgerScreen, AmountsWiderThanTheirFieldsPrintTheMark) {
  fixture::put_postings({side(1, 1, 501000, 100000, 600'000'000, 0, 2, 4120, 20240110),
                         side(1, 2, 501000, 100000, 600'000'000, 0, 2, 4120, 20240120),
                         side(1, 3, 501000, 100000, 1'234'567'890, 0, 2, 4120, 20240210)});
  open();
  h.type("GI-SITEI2", "3");
  h.key("Enter");
  print();
  ASSERT_FALSE(h.print_jobs().empty());
  const std::string mark(9, '*');
  std::vector<std::string> amounts;   // the credit amounts of the details and totals, as printed
  for (const print::PrintRecord& r : h.print_jobs().back().records) {
    const HRB560A::Rec rec(r.bytes);
    if (r.group == "DE") amounts.push_back(std::string(rec.view().substr(HRB560A::GAK2.off, HRB560A::GAK2.digits)));
    if (r.group == "DE2")
      amounts.push_back(std::string(rec.view().substr(HRB560A::TOTAL_GAK2.off, HRB560A::TOTAL_GAK2.digits)));
  }
  ASSERT_EQ(amounts.size(), 6u);   // two postings and January's total, one and February's, the account's
  EXPECT_EQ(HRB560A::Rec(h.print_jobs().back().records[2].bytes).get_int(HRB560A::GAK2), 600'000'000);
  EXPECT_EQ(amounts[2], mark);      // 1,200,000,000
  EXPECT_EQ(amounts[3], mark);      // 1,234,567,890
  EXPECT_EQ(amounts[4], mark);
  EXPECT_EQ(amounts[5], mark);
}

TEST_F(LedgerScreen, TwentySevenLinesAPage) {
  std::vector<DMT::Rec> ps;
  for (int i = 1; i <= 26; ++i) ps.push_back(side(1, i, 501000, 100000, i, 0, 2, 4120, 20240105));
  fixture::put_postings(ps);
  open();
  h.type("GI-SITEI2", "2");
  h.key("Enter");
  const std::vector<std::string> all = print();
  // 26 postings and the period total fill the page; the account total stands on the next.
  ASSERT_EQ(all.size(), 2u + 27u + 1u + 2u + 1u + 1u);
  EXPECT_EQ(all[2], "DE 1月5日 #1 100:現金 /1 １０％ 課税");
  EXPECT_EQ(all[3], "DE #2 100:現金 /2 １０％ 課税");
  EXPECT_EQ(all[28], "DE2 《　月合計　》 0/351");
  EXPECT_EQ(all[29], "PF [次ページへ]");
  EXPECT_EQ(all[32], "DE2 《　総合計　》 0/351");
  EXPECT_EQ(all[33], "PF [　]");
}

// The year's ledger with a read of the journal or of the account master failing, at each record
// read in turn in the file layer and at each read of the disk in turn (the shim): the run prints
// every account as with nothing failing, or tells the failure by the file's name and code, the
// accounts before it printed whole and nothing of the account it met.  (Before, an account's
// postings up to the failure were printed without its totals, a counter account whose name could
// not be read printed blank, and the failure was told as "消費税元帳のデータが読めませんでした",
// without its file or code.)
TEST_F(LedgerScreen, AReadThatFailsPrintsTheAccountsBeforeItWholeAndNamesItsFile) {
  year();
  const fixture::KeptData company;
  fixture::ToldBoxes told(h);   // the questions answered Yes, their texts and the failure's kept
  std::vector<std::string> printed;
  const auto run = [&] {
    told.texts.clear();
    printed.clear();
    const std::size_t before = h.print_jobs().size();
    h.key("F2");
    if (h.print_jobs().size() > before)
      for (const print::PrintRecord& r : h.print_jobs().back().records) printed.push_back(describe(r));
  };
  const auto open_both_kinds = [&] {
    open();
    h.type("GI-SITEI2", "3");
    h.key("Enter");
  };
  open_both_kinds();
  run();
  const std::vector<std::string> whole = printed;
  ASSERT_EQ(told.texts.size(), 2u);   // the run's question and the paper's
  std::set<std::size_t> account_ends{0};
  for (std::size_t i = 0; i < whole.size(); ++i)
    if (whole[i] == "PF [　]") account_ends.insert(i + 1);
  ASSERT_EQ(account_ends.size(), 5u);
  // False when the run met no failure.
  const auto judged = [&](const char* label) {
    if (told.texts.size() <= 2 && (told.texts.empty() || told.texts.back().find("ｺｰﾄﾞ=") == std::string::npos)) {
      EXPECT_EQ(printed, whole);
      return false;
    }
    EXPECT_THAT(told.texts.back(), ::testing::AllOf(::testing::HasSubstr(label), ::testing::HasSubstr("ｺｰﾄﾞ=95")));
    EXPECT_TRUE(account_ends.contains(printed.size())) << printed.size() << " records printed";
    EXPECT_TRUE(std::equal(printed.begin(), printed.end(), whole.begin()));
    return true;
  };
  struct Case {
    const char* id;
    files::Op op;
    const char* label;
  };
  for (const Case& k : {Case{"DMT ", files::Op::ReadNext, "元帳データ"}, Case{"DKM ", files::Op::ReadNext, "科目マスタ"},
                        Case{"DKM ", files::Op::Read, "科目マスタ"}}) {
    SCOPED_TRACE(k.id);
    int failures = 0;
    for (int nth = 1;; ++nth) {
      SCOPED_TRACE(nth);
      files::inject_fault(fixture::path_of(k.id), k.op, nth, files::status::kIoError);
      run();
      files::clear_faults();
      if (!judged(k.label)) break;
      ++failures;
    }
    EXPECT_GT(failures, 0);
  }
  h.key("F12");
  for (const auto& [id, label] : {std::pair{"DMT ", "元帳データ"}, {"DKM ", "科目マスタ"}}) {
    std::string part = fixture::path_of(id);
    part = part.substr(part.find_last_of('\\') + 1);
    part = part.substr(0, part.find(' '));
    fixture::each_failing_call(
        [&](int nth) {
          company.put_back();
          open_both_kinds();
          if (nth == 0) hrb::testing::FailCalls::count(hrb::testing::kRead, part);
          else hrb::testing::FailCalls::fail(hrb::testing::kRead, part, nth, EIO);
          run();
        },
        [&](int) {
          (void)judged(label);
          fixture::close_if_open(h, "HRB560");
        },
        part);
  }
}

// A click in the period table fills the range field the user last began to edit, and keeps
// filling it: the screen's own move of the focus to the next field changes nothing of that.
TEST_F(LedgerScreen, TableClicksFillTheFieldLastEdited) {
  open();
  h.click("GD-I-TBL", 5, 1);   // no range field edited yet
  EXPECT_EQ(h.shows("GI-HANI-L"), "1");
  h.type("GI-SITEI2", "3");
  h.key("Enter");              // the focus to GI-HANI-L by the screen, not by the user
  EXPECT_TRUE(h.control("GI-HANI-L").has_focus());
  h.click("GD-I-TBL", 5, 1);
  EXPECT_EQ(h.shows("GI-HANI-L"), "1");
  h.focus("GI-HANI-L");
  h.click("GD-I-TBL", 14, 1);
  EXPECT_EQ(h.shows("GI-HANI-L"), "14");
  EXPECT_TRUE(h.control("GI-HANI-H").has_focus());
  h.click("GD-I-TBL", 9, 2);
  EXPECT_EQ(h.shows("GI-HANI-L"), "9");
  EXPECT_EQ(h.shows("GI-HANI-H"), "14");
  h.click("GD-I-TBL", 0, 1);   // the caption row
  EXPECT_EQ(h.shows("GI-HANI-L"), "9");
  h.focus("GI-HANI-H");
  h.click("GD-I-TBL", 12, 2);
  EXPECT_EQ(h.shows("GI-HANI-H"), "12");
  EXPECT_TRUE(h.control("GI-PAGENO").has_focus());
}

TEST_F(LedgerScreen, AStopBetweenAccountsAndTheRefusals) {
  year();
  open();
  h.type("GI-SITEI2", "3");
  h.key("Enter");
  // 中断 clicked while the paper question is up: the first account is printed to its end, and
  // the stop is confirmed before the next.
  std::vector<std::string> all = print([&] { h.post([&] { h.click("TABLE2"); }); }, IdYes);
  EXPECT_EQ(h.last_box_text(), "中止する場合は［はい］を選択してください");
  ASSERT_FALSE(all.empty());
  EXPECT_EQ(all.back(), "PF [　]");
  for (const std::string& s : all) EXPECT_EQ(s.find(" 501 "), std::string::npos) << s;
  // No rate; a period typed without Enter outside the table; the question or the paper refused.
  h.click("GI-SITEI1-3");
  h.click("GI-SITEI1-4");
  const std::size_t jobs = h.print_jobs().size();
  h.answer(IdOK);
  h.key("F2");
  EXPECT_EQ(h.last_box_text(), "消費税を1つ以上選択してください");
  h.click("GI-SITEI1-4");
  h.focus("GI-SITEI2");
  h.type("GI-HANI-H", "21");
  h.answer(IdOK);
  h.key("F2");
  EXPECT_EQ(h.last_box_text(), "印刷範囲が間違っています");
  h.focus("GI-SITEI2");
  h.type("GI-HANI-H", "14");
  h.answer(IdNo);
  h.key("F2");
  EXPECT_EQ(h.last_box_text(), "実行しますか？");
  EXPECT_EQ(h.print_jobs().size(), jobs);
  h.answer(IdYes);
  h.answer(IdNo);
  h.key("F2");
  EXPECT_EQ(h.last_box_text(), "Ａ４普通紙をプリンターにセットしてください");
  EXPECT_EQ(h.print_jobs().size(), jobs);
  EXPECT_FALSE(h.control("PRMSG").visible());
}

}  // namespace
}  // namespace hrb::hrb560
