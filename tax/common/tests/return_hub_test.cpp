// The return hub driven as a user drives it, through both of its settings (the simplified return
// HRB580 and the standard return HRB590): the opening in the period's choice with the modes
// started again, F12's question, F11, delete mode, a period that is not set, the return form's
// close storing again, a write that fails, a sale stored without a class told, and the entered
// lines kept across F11.  What a method
// counts and shows is tested with each hub.

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <optional>
#include <string>

#include "common/records/djm.h"
#include "common/records/dmt.h"
#include "common/records/dtx.h"
#include "common/records/dtx2.h"
#include "common/records/dtx3.h"
#include "runtime/files/file.h"
#include "runtime/form/types.h"
#include "runtime/print/service.h"
#include "runtime/testing/harness.h"
#include "runtime/testing/keyed_records.h"
#include "testing/company/company.h"
#include "testing/company/tests/failing_calls.h"
#include "testing/company/tests/new_year.h"

namespace hrb {
namespace {

struct HubCase {
  const char* library;
  const char* screen;
  const char* key;            // the final return's records
  const char* sale;           // where the 10 % sale of class 1 shows
  const char* nontaxable;     // where the 10 % non-taxable sales show
  const char* entry;          // a figure the test types
  const char* return_form;
  const char* tables;
};

const HubCase kHubs[] = {
    {"HRB580.DLL", "HRB580", "11", "GI-1SYU-URI(3)", "GI-HIK-MEN-URI(3)", "GI-1SYU-URI(1)", "HRB580M2", "HRB580F1"},
    {"HRB590.DLL", "HRB590", "12", "GI-KZURI(3)", "GI-HKZURI(2)", "GI-KZURI(1)", "HRB590M2", "HRB590F1"},
};

DMT::Rec posting(int side, int slip, int zkbn, std::int64_t amount, std::int64_t date) {
  DMT::Rec r = fixture::posting(side, slip, 0, 0, 501000, 101000, amount, date);
  r.set(DMT::MT_ZKBN, zkbn);
  return r;
}

bool stored(std::string_view key) {
  DTX::Rec r;
  std::copy(key.begin(), key.end(), r.data());
  return testing::read_by_key(DTX::decl(), fixture::path_of("DTX "), r).has_value();
}

struct ReturnHub : ::testing::TestWithParam<HubCase> {
  testing::Harness h;
  const HubCase& c = GetParam();
  void SetUp() override {
    fixture::make_company({.bookkeeping = 2});   // tax-inclusive books, fiscal year 2024
    fixture::put_postings({posting(1, 1, 4121, 11000, 20240110)});
    ASSERT_GE(h.open(c.library, c.screen), 0);
  }
  void choose(const char* cls) {
    h.type("GI-KIKAN-KB", cls);
    h.key("Enter");
  }
};

INSTANTIATE_TEST_SUITE_P(BothMethods, ReturnHub, ::testing::ValuesIn(kHubs),
                         [](const auto& info) { return std::string(info.param.screen); });

TEST_P(ReturnHub, EachOpeningStartsInThePeriodsChoiceWithOnlyItsKeys) {
  for (int opening = 1; opening <= 2; ++opening) {
    EXPECT_EQ(h.shows("GD-INP-KBNM"), "税込記帳");
    EXPECT_EQ(h.shows("GD-KIST"), "2024年 1月 1日");
    EXPECT_EQ(h.shows("GD-KIEN"), "2024年12月31日");
    EXPECT_EQ(h.shows("PF5"), "削　除");
    EXPECT_EQ(h.shows("GD-MDNAME"), "　　　");
    for (const char* k : {"PF1", "PF5", "PF12"}) EXPECT_TRUE(h.control(k).enabled()) << k;
    for (const char* k : {"PF2", "PF7", "PF8", "PF9", "PF11"}) EXPECT_FALSE(h.control(k).enabled()) << k;
    // Leave this opening in delete mode after a period was on view: the next one starts afresh.
    choose("1");
    EXPECT_TRUE(h.control("PF2").enabled());
    h.type("GI-KIKAN-KB", "");
    h.key("F5");
    h.key("F12");
    ASSERT_GE(h.open(c.library, c.screen), 0);
  }
}

// The fiscal year and the chosen period (here the first quarter's) name their calendar: the
// western year for a western company, the era for an era-year one.
TEST_P(ReturnHub, ThePeriodsNameTheCompanysCalendar) {
  struct Case {
    int calendar;
    const char *start, *year_end, *quarter_end;
  };
  for (const Case& k : {Case{2, "2024年 1月 1日", "2024年12月31日", "2024年 3月31日"},
                        Case{1, "令和 6年 1月 1日", "令和 6年12月31日", "令和 6年 3月31日"}}) {
    h.key("F12");
    fixture::make_company({.bookkeeping = 2, .calendar = k.calendar});
    ASSERT_GE(h.open(c.library, c.screen), 0);
    EXPECT_EQ(h.shows("GD-KIST"), k.start) << k.calendar;
    EXPECT_EQ(h.shows("GD-KIEN"), k.year_end) << k.calendar;
    choose("3");
    EXPECT_EQ(h.shows("GD-ST-KIKAN"), k.start) << k.calendar;
    EXPECT_EQ(h.shows("GD-EN-KIKAN"), k.quarter_end) << k.calendar;
  }
}

// The books' kind: 1 without tax, any other value with it.
TEST_P(ReturnHub, TheBooksKindIsWithoutTaxOnlyForOne) {
  for (const auto& [kind, shown] : {std::pair{1, "税抜記帳"}, {0, "税込記帳"}}) {
    h.key("F12");
    DJM::Rec jm = fixture::company_master();
    jm.set(DJM::JM_KEIRIKB, kind);
    fixture::write_file<DJM::Rec>(DJM::decl(), "DJM ", {jm});
    ASSERT_GE(h.open(c.library, c.screen), 0);
    EXPECT_EQ(h.shows("GD-INP-KBNM"), shown) << kind;
  }
}

// F11 asks and counts the journal again over what was typed.
TEST_P(ReturnHub, ElevenCountsAgainOverWhatWasTyped) {
  choose("1");
  EXPECT_EQ(h.shows(c.sale), "11,000");
  h.type(c.entry, "100");
  h.key("Enter");
  h.answer(form::box::IdNo);
  h.key("F11");                     // No: nothing changes
  EXPECT_EQ(h.last_box_text(), "仕訳データの内容を再集計します");
  EXPECT_EQ(h.shows(c.entry), "100");
  h.answer(form::box::IdYes);
  h.key("F11");                     // the journal's figures again
  EXPECT_EQ(h.shows(c.entry), "0");
}

// Enter on a question whose Yes drops the figures typed keeps them: F12 over a figure typed and
// F11's count of the journal take No by default, and the hub stays with the figure as typed.
// (Before, both opened with Yes: Enter closed the hub, or counted over the figure.)
TEST_P(ReturnHub, EnterOnAQuestionThatDropsTheFiguresKeepsThem) {
  choose("1");
  fixture::ToldBoxes told(h);
  for (const char* key : {"F12", "F11"}) {
    SCOPED_TRACE(key);
    h.type(c.entry, "100");
    h.key("Enter");
    told.texts.clear();
    h.key(key);
    EXPECT_EQ(told.texts.size(), 1u);
    ASSERT_TRUE(h.is_open(c.screen));
    EXPECT_EQ(h.shows(c.entry), "100");
  }
}

// F12 over figures that differ from those last loaded or stored asks "入力内容を保存せずに終了します":
// No returns to the sheet with the figures as typed, Yes closes storing nothing.  With nothing
// typed since the period was loaded or stored it closes at once.  The figures stay on the sheet
// when the period field is gone back to (F2 answered No, the period's text edited), and so does
// the question.
TEST_P(ReturnHub, TwelveAsksOnlyWhenFiguresOnTheSheetWereNotStored) {
  struct Case {
    const char* what;
    std::function<void(ReturnHub&)> before;   // after a figure was typed
  };
  const Case cases[] = {
      {"in the figures", [](ReturnHub&) {}},
      {"F2 answered No", [](ReturnHub& t) {
         t.h.answer(form::box::IdNo);
         t.h.key("F2");
         EXPECT_TRUE(t.h.control("GI-KIKAN-KB").has_focus());
       }},
      {"the period's text edited", [](ReturnHub& t) {
         t.h.type("GI-KIKAN-KB", "");
         EXPECT_FALSE(t.h.control("PF2").enabled());
       }},
      {"a period not set typed", [](ReturnHub& t) { t.choose("7"); }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    if (!h.is_open(c.screen)) {
      ASSERT_GE(h.open(c.library, c.screen), 0);
    }
    choose("1");
    const std::size_t none_typed = h.boxes().size();
    h.key("F12");                     // nothing typed since the count: closes at once
    EXPECT_FALSE(h.is_open(c.screen));
    EXPECT_EQ(h.boxes().size(), none_typed);
    ASSERT_GE(h.open(c.library, c.screen), 0);
    choose("1");
    h.type(c.entry, "100");
    h.key("Enter");
    k.before(*this);
    h.answer(form::box::IdNo);
    h.key("F12");
    EXPECT_EQ(h.last_box_text(), "入力内容を保存せずに終了します");
    EXPECT_TRUE(h.is_open(c.screen));
    EXPECT_EQ(h.shows(c.entry), "100");
    h.answer(form::box::IdYes);
    h.key("F12");
    EXPECT_FALSE(h.is_open(c.screen));
    EXPECT_FALSE(stored(c.key));
  }
}

// After a store the figures stored are the ones F12 compares with: the return form's round trip
// (F8, then its close storing again) leaves nothing to ask about, a figure typed after it does.
TEST_P(ReturnHub, TwelveComparesWithTheFiguresLastStored) {
  choose("1");
  h.type(c.entry, "100");
  h.key("Enter");
  h.answer(form::box::IdYes);
  h.key("F8");
  h.key("F12");                     // the return form closes and stores again
  ASSERT_EQ(h.active().name(), c.screen);
  h.type(c.entry, "200");
  h.key("Enter");
  h.answer(form::box::IdNo);
  h.key("F12");
  EXPECT_EQ(h.last_box_text(), "入力内容を保存せずに終了します");
  h.type(c.entry, "100");           // typed back as stored
  h.key("Enter");
  const std::size_t boxes = h.boxes().size();
  h.key("F12");
  EXPECT_FALSE(h.is_open(c.screen));
  EXPECT_EQ(h.boxes().size(), boxes);
}

// F2's No stores nothing and leaves the figures on the sheet, the focus back in the period field.
// (Before, No kept the focus in the figures.)
TEST_P(ReturnHub, TwoAsksByTheMastersModeAndNoGoesBackToThePeriod) {
  choose("1");
  EXPECT_EQ(h.shows("GD-MDNAME"), "登　録");
  h.answer(form::box::IdNo);
  h.key("F2");
  EXPECT_EQ(h.last_box_text(), "この内容で消費税マスタを作成します");
  EXPECT_EQ(h.shows(c.sale), "11,000");
  EXPECT_FALSE(stored(c.key));
  EXPECT_TRUE(h.control("GI-KIKAN-KB").has_focus());
  choose("1");
  h.answer(form::box::IdYes);
  h.key("F2");
  EXPECT_TRUE(stored(c.key));
  EXPECT_EQ(h.shows(c.sale), "");   // back in the period's choice, the sheet blank
  EXPECT_FALSE(h.control("PF2").enabled());
  choose("1");
  EXPECT_EQ(h.shows("GD-MDNAME"), "修　正");
  h.answer(form::box::IdYes);
  h.key("F2");
  EXPECT_EQ(h.last_box_text(), "この内容で消費税マスタを更新します");
}

TEST_P(ReturnHub, DeleteModeAsksAndRemovesThePeriodOfItsOwnMethodOnly) {
  choose("1");
  h.answer(form::box::IdYes);
  h.key("F2");
  h.type("GI-KIKAN-KB", "");
  h.key("F5");
  EXPECT_EQ(h.shows("GD-MDNAME"), "削　除");
  EXPECT_EQ(h.shows("PF5"), "修　正");
  h.answer(form::box::IdYes);
  choose("1");
  EXPECT_EQ(h.last_box_text(), "この内容の消費税マスタを削除します");
  EXPECT_FALSE(stored(c.key));
  h.answer(form::box::IdOK);
  choose("2");
  EXPECT_EQ(h.last_box_text(), "該当の消費税マスタは作成されていません");
  h.key("F5");
  EXPECT_EQ(h.shows("GD-MDNAME"), "　　　");
}

TEST_P(ReturnHub, APeriodThatIsNotSetIsRefused) {
  DJM::Rec jm = fixture::company_master();
  jm.set(DJM::JM_SYMD.at(3), 20240399);
  fixture::write_file<DJM::Rec>(DJM::decl(), "DJM ", {jm});
  h.key("F12");
  ASSERT_GE(h.open(c.library, c.screen), 0);
  h.answer(form::box::IdOK);
  choose("4");
  EXPECT_EQ(h.last_box_text(), "該当の申告期間は設定されていません");
  EXPECT_FALSE(h.control("PF2").enabled());
  choose("7");
  EXPECT_EQ(h.shows("GD-KIKAN-KBNM"), "　");
  EXPECT_FALSE(h.control("PF2").enabled());
}

TEST_P(ReturnHub, TheReturnFormStoresAgainWhenItClosesTheTablesDoNot) {
  choose("1");
  h.answer(form::box::IdYes);
  h.key("F8");
  EXPECT_EQ(h.last_box_text(), "一旦、この内容で消費税マスタを作成します");
  EXPECT_EQ(h.active().name(), c.return_form);
  EXPECT_FALSE(h.screen(c.screen).enabled());
  ASSERT_TRUE(stored(c.key));
  fixture::make_company({.bookkeeping = 2});   // saved meanwhile
  fixture::put_postings({});
  h.key("F12");
  EXPECT_EQ(h.active().name(), c.screen);
  EXPECT_TRUE(h.screen(c.screen).enabled());
  EXPECT_EQ(fixture::company_master().get_int(DJM::JM_HZKB), 0);   // stored again
  // Once F8 created the master the period is a stored one: its label and the questions say so.
  EXPECT_EQ(h.shows("GD-MDNAME"), "修　正");
  h.answer(form::box::IdYes);
  h.key("F9");
  EXPECT_EQ(h.last_box_text(), "一旦、この内容で消費税マスタを更新します");
  EXPECT_EQ(h.active().name(), c.tables);
  fixture::make_company({.bookkeeping = 2});
  fixture::put_postings({});
  h.key("F12");
  EXPECT_TRUE(h.screen(c.screen).enabled());
  EXPECT_EQ(fixture::company_master().get_int(DJM::JM_HZKB), 1);   // the tables' close stores nothing
  h.answer(form::box::IdNo);
  h.key("F2");
  EXPECT_EQ(h.last_box_text(), "この内容で消費税マスタを更新します");
}

TEST_P(ReturnHub, AWriteThatFailsKeepsTheFiguresAndSaysWhichFile) {
  choose("1");
  h.type(c.entry, "700");
  h.key("Enter");
  files::inject_fault(fixture::path_of("DTX2"), files::Op::Write, 1, "94");
  h.answer(form::box::IdYes);
  h.answer(form::box::IdOK);
  h.key("F2");
  EXPECT_EQ(h.last_box_text(), "消費税マスタの書き込みに失敗しました（消費税マスタ２） ｺｰﾄﾞ=94\rディスク容量不足で続行出来ません");
  EXPECT_FALSE(stored(c.key));   // nor the first of the three records
  EXPECT_EQ(h.shows(c.entry), "700");
  EXPECT_TRUE(h.control("PF2").enabled());
  // The same when the return form closes and the master is stored again.
  h.answer(form::box::IdYes);
  h.key("F8");
  files::inject_fault(fixture::path_of("DTX3"), files::Op::Rewrite, 1, "94");
  h.answer(form::box::IdOK);
  h.key("F12");
  EXPECT_EQ(h.last_box_text(), "消費税マスタの書き込みに失敗しました（消費税マスタ３） ｺｰﾄﾞ=94\rディスク容量不足で続行出来ません");
  EXPECT_EQ(h.shows(c.entry), "700");
  files::clear_faults();
}

// A store or a deletion whose commit fails (the disk failing it, or the stamps of the company's
// change it carries): told with its file and code, nothing of it stored, the figures kept on the
// screen for the same key to store again.  Before, the store was taken as done before its commit:
// the sheet was blanked and the commit's failure told after it.
TEST_P(ReturnHub, AStoreWhoseCommitFailsIsToldAndTheFiguresKept) {
  struct Case {
    const char* id;
    files::FileStatus status;
    const char* told;
  };
  // Each names the file whose commit failed, and a full disk says so.
  const Case cases[] = {{"DTX ", "95", "消費税マスタの書き込みに失敗しました（消費税マスタ） ｺｰﾄﾞ=95"},
                        {"DJM ", "94", "消費税マスタの書き込みに失敗しました（事業所マスタ） ｺｰﾄﾞ=94\rディスク容量不足で続行出来ません"}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.id);
    const std::int64_t saved = fixture::company_master().get_int(DJM::JM_HZKB);
    choose("1");
    h.type(c.entry, "700");
    h.key("Enter");
    files::inject_fault(fixture::path_of(k.id), files::Op::Commit, 1, k.status);
    h.answer(form::box::IdYes);
    h.answer(form::box::IdOK);
    h.key("F2");
    files::clear_faults();
    EXPECT_EQ(h.last_box_text(), k.told);
    EXPECT_FALSE(stored(c.key));
    EXPECT_EQ(fixture::company_master().get_int(DJM::JM_HZKB), saved);   // nor the company marked changed
    EXPECT_EQ(h.shows(c.entry), "700");
    h.answer(form::box::IdYes);
    h.key("F2");
    EXPECT_TRUE(stored(c.key));
    // The deletion the same way: the period stays stored.
    h.type("GI-KIKAN-KB", "");
    h.key("F5");
    files::inject_fault(fixture::path_of(k.id), files::Op::Commit, 1, k.status);
    h.answer(form::box::IdYes);
    h.answer(form::box::IdOK);
    choose("1");
    files::clear_faults();
    std::string removed(k.told);
    removed.replace(0, std::string("消費税マスタの書き込み").size(), "消費税マスタの削除");
    EXPECT_EQ(h.last_box_text(), removed);
    EXPECT_TRUE(stored(c.key));
    // The next case on the period as it was: not stored.
    h.key("F12");
    fixture::write_file(DTX::decl(), "DTX ", std::vector<DTX::Rec>{});
    ASSERT_GE(h.open(c.library, c.screen), 0);
  }
}

// A sale stored without a class (dated before its account's first regime) is counted nowhere and
// told with the count; its figure is not among the period's.
TEST_P(ReturnHub, ASaleTheReturnCannotPlaceIsToldNotDroppedInSilence) {
  h.key("F12");
  fixture::make_company({.bookkeeping = 2});
  fixture::put_postings({posting(1, 1, 4121, 11000, 20240110), posting(1, 2, 0, 5000, 20240215),
                         posting(1, 3, 0, 800, 20240301)});
  ASSERT_GE(h.open(c.library, c.screen), 0);
  choose("1");
  EXPECT_EQ(h.shows("GD-MSG"), "2件の売上が集計されていません（最初の伝票 06/02/15 No.2）");
  EXPECT_EQ(h.shows(c.sale), "11,000");
  choose("6");                      // the fourth quarter has none: nothing to tell
  EXPECT_EQ(h.shows("GD-MSG"), "　");
}

// The interim payment and the base period's sales typed on the return form are the user's, not
// the journal's: F11 counts the journal again and they stay.
TEST_P(ReturnHub, ElevenKeepsTheLinesEnteredOnTheReturnForm) {
  choose("1");
  h.answer(form::box::IdYes);
  h.key("F8");
  h.key("F9");
  h.type("GI-TYUKAN", "300");
  h.key("Enter");
  h.type("GI-TYUKANJOUTO", "100");
  h.key("Enter");
  h.type("GI-KIJUN", "5000000");
  h.key("F2");
  EXPECT_EQ(h.control(c.return_form, "GI-SNK10").value().to_int(), 300);
  h.key("F12");
  h.answer(form::box::IdYes);
  h.key("F11");
  h.answer(form::box::IdYes);
  h.key("F8");
  EXPECT_EQ(h.control(c.return_form, "GI-SNK10").value().to_int(), 300);
  EXPECT_EQ(h.control(c.return_form, "GI-SNK21").value().to_int(), 100);
}

// After the new year the final return's key finds the closing year's master, which the year
// carried as it was: the hub says so as the period is chosen, before any figure shows, names the
// period it was stored for and the recount; the figures stand as a start (登録, nothing of this
// period stored), and F2, F8 and F9 store or print nothing while they are another period's.  F11
// counts the period's own journal (the closing year's return-form lines not kept), after which the
// period is stored with its own dates and loads as its own.  (Before, it opened in 修正 with the
// closing year's figures beside the new dates, and F8 printed that return again.)
TEST_P(ReturnHub, TheClosingYearsMasterIsToldAndNeverStoredOrPrintedAsTheNewYears) {
  h.key("F12");
  h.set_date(2025, 2, 20);
  fixture::put_postings({posting(1, 2, 4121, 22000, 20250115)});   // after the year end
  ASSERT_GE(h.open(c.library, c.screen), 0);
  choose("1");
  EXPECT_EQ(h.shows(c.sale), "11,000");
  h.answer(form::box::IdYes);
  h.key("F2");
  h.key("F12");

  fixture::into_next_year(h);
  ASSERT_GE(h.open(c.library, c.screen), 0);
  const char* told =
      "この申告期間の消費税マスタは、2024年 1月 1日～2024年12月31日の申告のものです。\r"
      "再読込［Ｆ１１］で今期の仕訳データを集計してください。";
  std::string shown_while_told = "?";
  h.answer(form::box::IdOK, [&] { shown_while_told = h.shows(c.sale); });
  choose("1");
  EXPECT_EQ(h.last_box_text(), told);
  EXPECT_EQ(shown_while_told, "");
  EXPECT_EQ(h.shows("GD-ST-KIKAN"), "2025年 1月 1日");
  EXPECT_EQ(h.shows(c.sale), "11,000");
  EXPECT_EQ(h.shows("GD-MDNAME"), "登　録");
  EXPECT_EQ(h.shows("GD-MSG"), "前の申告期間の数字です。再読込［Ｆ１１］で今期の仕訳データを集計してください。");

  const auto stored_start = [&] {
    DTX::Rec r;
    std::copy(c.key, c.key + 2, r.data());
    return testing::read_by_key(DTX::decl(), fixture::path_of("DTX "), r)->get_int(DTX::TX_ST_KIKAN);
  };
  for (const char* key : {"F2", "F8", "F9"}) {
    SCOPED_TRACE(key);
    h.clear_trace();
    h.answer(form::box::IdOK);
    h.key(key);
    ASSERT_EQ(h.boxes().size(), 1u);
    EXPECT_EQ(h.last_box_text(), told);
    EXPECT_EQ(h.active().name(), c.screen);
    EXPECT_EQ(stored_start(), 60101);
  }

  h.answer(form::box::IdYes);
  h.key("F11");
  EXPECT_EQ(h.shows(c.sale), "22,000");
  EXPECT_NE(h.shows("GD-MSG"), "前の申告期間の数字です。再読込［Ｆ１１］で今期の仕訳データを集計してください。");
  h.answer(form::box::IdYes);
  h.key("F2");
  EXPECT_EQ(h.last_box_text(), "この内容で消費税マスタを作成します");
  EXPECT_EQ(stored_start(), 70101);
  h.clear_trace();
  choose("1");
  EXPECT_TRUE(h.boxes().empty());
  EXPECT_EQ(h.shows("GD-MDNAME"), "修　正");
  EXPECT_EQ(h.shows(c.sale), "22,000");
}

// The journal's count fills a figure up to the eleven digits the master keeps: the hub shows it
// whole, and the store, which takes the figures back from the fields, keeps it whole.
TEST_P(ReturnHub, ElevenDigitFiguresOfTheCountAreShownAndStoredWhole) {
  h.key("F12");
  fixture::put_postings({posting(1, 2, 4121, 98'765'432'109, 20240210),   // a 10 % sale of class 1
                         posting(1, 3, 4180, 12'345'678'901, 20240220)});  // a non-taxable one
  ASSERT_GE(h.open(c.library, c.screen), 0);
  choose("1");
  EXPECT_EQ(h.shows(c.sale), "98,765,443,109");   // with the sale of 11,000 already there
  EXPECT_EQ(h.shows(c.nontaxable), "12,345,678,901");
  h.answer(form::box::IdYes);
  h.key("F2");
  DTX3::Rec r;
  std::copy(c.key, c.key + 2, r.data());
  const std::optional<DTX3::Rec> tx3 = testing::read_by_key(DTX3::decl(), fixture::path_of("DTX3"), r);
  ASSERT_TRUE(tx3);
  EXPECT_EQ(tx3->get_int(DTX3::TX3_URIKZ6P.at(1)), 98'765'443'109);
  EXPECT_EQ(tx3->get_int(DTX3::TX3_HKZURI6P), 12'345'678'901);
}

// Each hub opened alone with one open, read or lock of a file of its opening failing at each
// position: it opens as with nothing failing, or it closes having told why, the file named.
// The file name a file id's path ends in ("D0001TX2.DAT"), as the failing-call shim matches it.
std::string file_part(std::string_view id) {
  std::string p = fixture::path_of(id);
  p = p.substr(p.find_last_of('\\') + 1);
  return p.substr(0, p.find(' '));
}

// The three records of the period `key` as they are stored, one after the other ("" for none).
std::string master_bytes(std::string_view key) {
  std::string out;
  auto add = [&](const files::FileDecl& decl, std::string_view id, auto rec) {
    std::copy(key.begin(), key.end(), rec.data());
    if (const auto r = testing::read_by_key(decl, fixture::path_of(id), rec)) out += std::string(r->view());
    out += "|";
  };
  add(DTX::decl(), "DTX ", DTX::Rec{});
  add(DTX2::decl(), "DTX2", DTX2::Rec{});
  add(DTX3::decl(), "DTX3", DTX3::Rec{});
  return out;
}

// The period of class 1 chosen on a hub opened anew on the company as kept, with each read of
// the file `id` failing on the disk in turn: a run that met no failure shows `figure` as
// `shown`; one that met it tells the failure by `label` and the code and shows no figure, back in
// the period's choice with no key of the amounts acting.  `after` judges what each run left.
void expect_reads_told(testing::Harness& h, const HubCase& c, const fixture::KeptData& company, const char* id,
                       const char* label, const char* figure, const char* shown, const std::function<void()>& after) {
  SCOPED_TRACE(id);
  fixture::ToldBoxes told(h);
  const std::string part = file_part(id);
  int failures = 0;   // the runs that met a failed read
  fixture::each_failing_call(
      [&](int nth) {
        company.put_back();
        told.texts.clear();
        ASSERT_GE(h.open(c.library, c.screen), 0);
        if (nth == 0) hrb::testing::FailCalls::count(hrb::testing::kRead, part);
        else hrb::testing::FailCalls::fail(hrb::testing::kRead, part, nth, EIO);
        h.type("GI-KIKAN-KB", "1");
        h.key("Enter");
      },
      [&](int) {
        if (told.texts.empty()) {
          EXPECT_EQ(h.shows(figure), shown);
        } else {
          ++failures;
          EXPECT_THAT(told.texts, ::testing::ElementsAre(::testing::AllOf(::testing::HasSubstr(label),
                                                                          ::testing::HasSubstr("ｺｰﾄﾞ=95"))));
          EXPECT_EQ(h.shows(figure), "");
          EXPECT_FALSE(h.control("PF2").enabled());
        }
        after();
        fixture::close_if_open(h, c.screen);
      },
      part);
  EXPECT_GT(failures, 0);
}

// A stored period chosen with each read of its second or third part failing on the disk in turn:
// the hub shows the figures stored, or tells the failure by the part's name and shows none of
// them; the master is left as it was either way.  (Before, a failed read of a part left the parts
// read before it in the hub's image of the period.)
TEST_P(ReturnHub, APartOfTheMasterThatCannotBeReadIsToldAndNothingOfItShown) {
  choose("1");
  h.type(c.entry, "700");
  h.key("Enter");
  h.answer(form::box::IdYes);
  h.key("F2");
  ASSERT_TRUE(stored(c.key));
  h.key("F12");
  const std::string kept = master_bytes(c.key);
  const fixture::KeptData company;
  for (const auto& [id, label] : {std::pair{"DTX2", "消費税マスタ２"}, {"DTX3", "消費税マスタ３"}})
    expect_reads_told(h, c, company, id, label, c.entry, "700", [&] { EXPECT_EQ(master_bytes(c.key), kept); });
}

// A period without a master counted with each read of the account master (the accounts' sale
// sides) or of the journal failing on the disk in turn: the hub shows the figures counted, or
// tells the failure by the file's name and shows no figure; nothing is stored.  (Before, the
// journal's failure was told without its file, as "仕訳データを読めません（95）".)
// The control file, which gives the account master's path, is one of them.  (Before, its failed
// read was told as a damaged account master with code 91, "科目マスタ（D0001KM.DAT）が読めません".)
TEST_P(ReturnHub, ACountThatCannotReadItsFilesIsToldAndShowsNoFigure) {
  h.key("F12");
  const fixture::KeptData company;
  for (const auto& [id, label] :
       {std::pair{"DKM ", "科目マスタ"}, {"DMT ", "元帳データ"}, {"SCMK", "コントロールファイル読込エラー"}})
    expect_reads_told(h, c, company, id, label, c.sale, "11,000", [&] { EXPECT_FALSE(stored(c.key)); });
}

// F11 whose journal cannot be read: told by the journal's name and code, and the figures on view
// are stored whole by F2 after it, as they are without the failed count.  (Before, the simplified
// hub's failed count cleared its work area's figures of the period: a store after it wrote the
// view typed back over a cleared master, the other rates' figures and the period's dates gone.)
TEST_P(ReturnHub, ARecountThatCannotReadTheJournalKeepsTheFiguresWhole) {
  h.key("F12");
  const fixture::KeptData company;
  auto enter_and_store = [&](bool failing_count) {
    company.put_back();
    ASSERT_GE(h.open(c.library, c.screen), 0);
    choose("1");
    h.type(c.entry, "700");
    h.key("Enter");
    if (failing_count) {
      const hrb::testing::FailingCalls failing(hrb::testing::kRead, file_part("DMT "), 1, EIO, 1'000'000);
      h.answer(form::box::IdYes);
      h.answer(form::box::IdOK);
      h.key("F11");
      EXPECT_THAT(h.last_box_text(), ::testing::AllOf(::testing::HasSubstr("元帳データ"), ::testing::HasSubstr("ｺｰﾄﾞ=95")));
    }
    EXPECT_EQ(h.shows(c.entry), "700");
    h.answer(form::box::IdYes);
    h.key("F2");
    EXPECT_TRUE(stored(c.key));
    h.key("F12");
  };
  enter_and_store(false);
  const std::string whole = master_bytes(c.key);
  enter_and_store(true);
  EXPECT_EQ(master_bytes(c.key), whole);
}

// (Before, the company master's record read failing opened the hub on a blank company, code
// 000000 and year "0000年 0月 0日", and the other files failing closed it without a word.)
TEST(ReturnHubOpening, EachFailingCallOfTheOpeningIsToldByItsFile) {
  for (const HubCase& c : kHubs) {
    SCOPED_TRACE(c.screen);
    testing::Harness h;
    fixture::make_company({.bookkeeping = 2});
    fixture::put_postings({posting(1, 1, 4121, 11000, 20240110)});
    const fixture::KeptData company;
    fixture::expect_opening_tells(h, company, [&] { h.open(c.library, c.screen); }, c.screen,
                                  {{"S0000CMK.DAT", "コントロールファイル"},
                                   {"D0001JM.DAT", "事業所マスタ"},
                                   {"S0000CMS.DAT", "管理ファイル"},
                                   {"D0001MT.DAT", "元帳データ"},
                                   {"S0000ZR.DAT", "税率マスタ"}});
  }
}

// The company master failing at each of its opens, reads and locks as the hub opens: the hub
// closes having told the master by its name, or it opens and its store marks the company unsaved
// in the master, which the new year asks by.  (Before, the master not opening for update was let
// pass as nothing to stamp: the hub opened, and its store left the master marked saved.)
TEST(ReturnHubOpening, AStoreNeverLeavesTheCompanyMasterMarkedSaved) {
  for (const HubCase& c : kHubs) {
    SCOPED_TRACE(c.screen);
    testing::Harness h;
    fixture::make_company({.bookkeeping = 2, .save_mark = 1});
    fixture::put_postings({posting(1, 1, 4121, 11000, 20240110)});
    const fixture::KeptData company;
    fixture::ToldBoxes told(h);
    const auto save_mark = [] {
      DJM::Rec jm;
      jm.set(DJM::JM_KEY, 1);
      return testing::read_by_key(DJM::decl(), fixture::path_of("DJM "), jm)->get_int(DJM::JM_HZKB);
    };
    int closed = 0;
    fixture::sweep_failing_calls(
        company, hrb::testing::kOpen | hrb::testing::kRead | hrb::testing::kLock, "D0001JM.DAT", EIO,
        [&] {
          told.texts.clear();
          h.open(c.library, c.screen);
          h.wait(0);
        },
        [&](int) {
          if (!h.is_open(c.screen)) {
            ++closed;
            EXPECT_THAT(told.texts, ::testing::Contains(::testing::HasSubstr("事業所マスタ")));
            return;
          }
          h.type("GI-KIKAN-KB", "1");
          h.key("Enter");
          h.answer(form::box::IdYes);
          h.key("F2");
          ASSERT_TRUE(stored(c.key));
          EXPECT_EQ(save_mark(), 0);
        },
        [&] { fixture::close_if_open(h, c.screen); });
    EXPECT_GT(closed, 0);
  }
}

// The comparison and both tax books opened with one open, read or lock of the control file or of
// the company master failing at each position: each opens, or closes having told why, the file
// named.  (Before, the books took a master they could not read for a blank company, and the
// comparison told it as no company chosen, "事業所が選択されていません！".)
TEST(TaxScreenOpening, AFailingCallOfTheCompanyIsToldByItsFile) {
  for (const char* screen : {"HRB530", "HRB550", "HRB560"}) {
    SCOPED_TRACE(screen);
    testing::Harness h;
    fixture::make_company({.bookkeeping = 2});
    fixture::put_postings({posting(1, 1, 4121, 11000, 20240110)});
    const fixture::KeptData company;
    fixture::expect_opening_tells(h, company, [&] { h.open(std::string(screen) + ".DLL", screen); }, screen,
                                  {{"S0000CMK.DAT", "コントロールファイル"}, {"D0001JM.DAT", "事業所マスタ"}});
  }
}

// The comparison and both tax books with a print destination that fails: the failure is told
// once, no page goes out, and the screen stays open for another try.  (The tax books open their
// job once the paper is confirmed and write nothing after a failed open.)
TEST(TaxScreenPrint, AFailedDestinationIsToldOnceAndNothingIsPrinted) {
  struct Case {
    const char* screen;
    const char* assignment;
    std::function<void(testing::Harness&)> print;   // the key that prints, its questions answered Yes
  };
  const Case cases[] = {
      {"HRB530", "PRTFILE",
       [](testing::Harness& h) {
         h.type("GI-KIKAN-KB", "1");
         h.key("Enter");
         h.answer(form::box::IdYes);
         h.key("F8");
       }},
      {"HRB550", "PRTFILE",
       [](testing::Harness& h) {
         h.answer(form::box::IdYes);
         h.key("F2");
       }},
      {"HRB560", "HRB560F",
       [](testing::Harness& h) {
         h.type("GI-SITEI2", "3");
         h.key("Enter");
         h.answer(form::box::IdYes);
         h.answer(form::box::IdYes);
         h.key("F2");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    testing::Harness h;
    fixture::make_company({.bookkeeping = 2});
    fixture::put_postings({posting(1, 1, 4121, 11000, 20240110)});
    ASSERT_GE(h.open(std::string(c.screen) + ".DLL", c.screen), 0);
    int told = 0;
    print::set_failure_handler([&](const std::string&, const std::string&) { ++told; });
    print::set_assignment_map(print::AssignmentMap::parse(std::string(c.assignment) + "=fax\n", h.dir()));
    c.print(h);
    print::set_failure_handler(nullptr);
    EXPECT_EQ(told, 1);
    EXPECT_TRUE(h.print_jobs().empty());
    EXPECT_TRUE(h.is_open(c.screen));
  }
}

}  // namespace
}  // namespace hrb
