// The screens the single-line entry opens and what it takes back when they close: the account
// pickers, the description picker, the journal search, the journal dictionary, the date-range
// screen, the sticky note and the general ledger beside it.
#include <cstring>
#include <tuple>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "common/file_ids.h"
#include "common/records/hrb020_common_external_work.h"
#include "common/records/jrdict_common_area.h"
#include "common/records/jrfind_common_area.h"
#include "common/records/pinnote_interface.h"
#include "common/records/rb070_interface.h"
#include "common/records/ssj.h"
#include "common/records/system_work_common_ext_area.h"
#include "common/records/tekiyouhyouji_common_area.h"
#include "testing/company/company.h"
#include "entry.h"
#include "runtime/files/keyed_file.h"
#include "runtime/shared/shared.h"
#include "runtime/testing/harness.h"
#include "runtime/text/text.h"

namespace hrb {
namespace {

using form::box::IdOK;
using form::box::IdYes;
using jtest::step;

form::FormDef picker_form(const char* name) {
  form::FormDef f(name, sj(name), {100, 100, 200, 100});
  f.fkey("PF12", form::Key::F12, {10, 60, 60, 24}, "F12");
  return f;
}

TEST(Children, AccountPickers) {
  testing::Harness h;
  fixture::make_company({.taxation = 1, .entry = 0});
  fixture::put_sub_accounts(103, {{1, "Ａ銀行"}, {2, "Ｂ銀行"}});
  jtest::open_entry(h);
  step(h, "I-DATE", "20240415");
  h.key("F5");                                            // 科目検索
  ASSERT_EQ(h.active().name(), "MAINPICK");
  EXPECT_FALSE(h.screen("HRB010").enabled());
  h.type("GSYUKM", "103");
  h.key("Enter");
  ASSERT_EQ(h.active().name(), "HRB010");
  EXPECT_TRUE(h.active().enabled());
  EXPECT_EQ(h.shows("I-KAR1"), "103");
  EXPECT_EQ(h.shows("GD-KARNAM1"), "普通預金");
  ASSERT_EQ(jtest::focus(h), "I-KAR2");
  h.key("F5");                                            // 補助検索
  ASSERT_EQ(h.active().name(), "SUBPICK");
  h.type("GHOJYO", "2");
  h.key("Enter");
  ASSERT_EQ(h.active().name(), "HRB010");
  EXPECT_EQ(h.shows("I-KAR2"), "2");
  EXPECT_EQ(h.shows("GD-KARNAM2"), "Ｂ銀行");
  EXPECT_EQ(jtest::focus(h), "I-KINGK");
  step(h, "I-KINGK", "100");
  h.key("F5");
  ASSERT_EQ(h.active().name(), "MAINPICK");
  h.key("F12");                                           // nothing chosen: nothing changes
  EXPECT_EQ(h.shows("I-KAS1"), "");
  EXPECT_EQ(jtest::focus(h), "I-KAS1");
}

// The description picker opens on both accounts' own descriptions; the chosen text is added to
// the description.
TEST(Children, DescriptionPickerAddsItsText) {
  testing::Harness h;
  fixture::make_company({.taxation = 1, .entry = 0});
  jtest::open_entry(h);
  for (auto [f, v] : {std::pair{"I-DATE", "20240415"}, {"I-KAR1", "103"}, {"I-KINGK", "500"}, {"I-KAS1", "100"}})
    step(h, f, v);
  ASSERT_EQ(jtest::focus(h), "I-TKNO");
  h.key("F6");                                            // 摘要検索
  ASSERT_EQ(h.active().name(), "MEMOPICK");
  EXPECT_FALSE(h.screen("HRB010").enabled());
  auto& t = shared::record<TEKIYOUHYOUJI_COMMON_AREA>();
  EXPECT_EQ(t.str().substr(0, 13), "0103000100000");       // caller 0, the two accounts as typed
  h.type("GSLCNO", "445");                                 // the credit account's fifth text
  h.key("Enter");
  ASSERT_EQ(h.active().name(), "HRB010");
  EXPECT_TRUE(h.active().enabled());
  EXPECT_EQ(h.shows("I-TEKI"), "預金預入れ");
  EXPECT_EQ(jtest::focus(h), "I-TKNO");
  // Opened again and left with F12: the text chosen the first time is not added once more.
  h.key("F6");
  ASSERT_EQ(h.active().name(), "MEMOPICK");
  h.key("F12");
  ASSERT_EQ(h.active().name(), "HRB010");
  EXPECT_EQ(h.shows("I-TEKI"), "預金預入れ");
}

// The journal search: a listed posting of a single-line entry is loaded, one of a multi-line slip
// handed over to its screen.
TEST(Children, JournalSearchLoadsOrHandsOver) {
  testing::Harness h;
  fixture::make_company({.taxation = 1, .entry = 0});
  fixture::put_postings({fixture::posting(0, 1, 0, 0, 734000, 100000, 700, 20240301),
                       fixture::posting(1, 1, 0, 0, 100000, 734000, 700, 20240301),
                       fixture::posting(0, 8, 8, 0, 734000, 999000, 90, 20240302),
                       fixture::posting(1, 8, 8, 0, 999000, 734000, 90, 20240302)});
  jtest::open_entry(h);
  h.select("IMODE", 2);
  ASSERT_EQ(jtest::focus(h), "I-SWNO");
  h.key("F5");                                            // 仕訳検索
  ASSERT_EQ(h.active().name(), "JRFIND");
  EXPECT_FALSE(h.screen("HRB010").enabled());
  h.click("B-OK");
  ASSERT_EQ(h.cell("SWLIST", 1, 1), "1");
  h.click("SWLIST", 1, 3);
  ASSERT_EQ(h.active().name(), "HRB010");
  EXPECT_EQ(h.shows("I-SWNO"), "1");
  EXPECT_EQ(h.shows("I-KINGK"), "700");
  EXPECT_EQ(jtest::focus(h), "I-SWNO");
  h.key("F5");
  h.click("B-OK");
  ASSERT_EQ(h.cell("SWLIST", 2, 1), "8");
  h.click("SWLIST", 2, 3);
  h.wait(10);
  EXPECT_FALSE(h.is_open("HRB010"));
  EXPECT_EQ(text::rtrim(shared::record<SYSTEM_WORK_COMMON_EXT_AREA>().get(SYSTEM_WORK_COMMON_EXT_AREA::SYS_OPEN_SHEET_NAME)), "HRB025");
  EXPECT_EQ(shared::record<HRB020_COMMON_EXTERNAL_WORK>().get(HRB020_COMMON_EXTERNAL_WORK::HRB020_SWNO), 8);
}

// The journal dictionary: an entry whose only accounts are on its first line is taken into the
// line; one with accounts on later lines goes to the transfer slip.
TEST(Children, JournalDictionaryOneLineAndMore) {
  testing::Harness h;
  fixture::make_company({.taxation = 1, .entry = 0});
  {
    common::FileIds ids;
    files::KeyedFile f(SSJ::decl("SSJ1"));
    ASSERT_EQ(f.open(ids.path("SSJ1"), files::OpenMode::Output), files::status::kOk);
    auto entry = [&](const char* major, const char* minor, std::vector<std::tuple<int, int, const char*>> lines) {
      SSJ::Rec r;
      r.initialize();
      r.set(SSJ::SJ_BUN1, sj(major));
      if (minor) r.set(SSJ::SJ_BUN2, sj(minor));
      else std::memset(r.data() + 20, 0, 20);            // the class header
      for (std::size_t i = 0; i < lines.size(); ++i) {
        const int n = static_cast<int>(i) + 1;
        r.set(SSJ::SJ_KAR1.at(n), std::get<0>(lines[i]));
        r.set(SSJ::SJ_KAS1.at(n), std::get<1>(lines[i]));
        r.set(SSJ::SJ_TEKI1.at(n), sj(std::get<2>(lines[i])));
      }
      ASSERT_EQ(f.write(r), files::status::kOk);
    };
    entry("経費", nullptr, {});
    entry("経費", "通信費", {{735, 100, "切手代"}});
    entry("売上", nullptr, {});
    entry("売上", "掛売上", {{103, 0, "入金"}, {0, 501, "売上"}});
    EXPECT_EQ(f.close(), files::status::kOk);
  }
  jtest::open_entry(h);
  h.key("F2");                                            // 辞書呼出
  ASSERT_EQ(h.active().name(), "JRDICT");
  EXPECT_FALSE(h.screen("HRB010").enabled());
  h.key("F9");
  ASSERT_EQ(h.active().name(), "HRB010");
  EXPECT_TRUE(h.active().enabled());
  EXPECT_EQ(h.shows("I-KAR1"), "735");
  EXPECT_EQ(h.shows("GD-KARNAM1"), "通信費");
  EXPECT_EQ(h.shows("I-KAS1"), "100");
  EXPECT_EQ(h.shows("I-TEKI"), "切手代");
  EXPECT_EQ(shared::record<JRDICT_COMMON_AREA>().get(JRDICT_COMMON_AREA::SWJ_RESULT), 0);
  EXPECT_EQ(jtest::focus(h), "I-DATE");
  h.key("F2");
  ASSERT_EQ(h.active().name(), "JRDICT");
  h.focus("CB-BUN1");
  h.select("CB-BUN1", 2);                                 // 売上/掛売上
  h.wait(200);
  h.key("F9");
  h.wait(10);
  EXPECT_FALSE(h.is_open("HRB010"));
  EXPECT_EQ(text::rtrim(shared::record<SYSTEM_WORK_COMMON_EXT_AREA>().get(SYSTEM_WORK_COMMON_EXT_AREA::SYS_OPEN_SHEET_NAME)), "HRB020");
  EXPECT_EQ(shared::record<JRDICT_COMMON_AREA>().get(JRDICT_COMMON_AREA::SWJ_RESULT), 2);   // left for the slip
}

// The entry date range: narrowed on the date-range screen, a date outside it is refused with
// its own message; the screen refuses a range outside the fiscal period.
TEST(Children, EntryDateRange) {
  testing::Harness h;
  fixture::make_company({.taxation = 1, .entry = 0});
  jtest::open_entry(h);
  h.click("B-DATERANGE");
  ASSERT_EQ(h.active().name(), "HRB010-DTHANI");
  EXPECT_EQ(to_utf8(text::rtrim(h.active().caption())), "仕訳入力日付範囲の設定");
  EXPECT_EQ(h.shows("I-DATE-S"), "2024/01/01");
  EXPECT_EQ(h.shows("I-DATE-E"), "2025/06/30");
  // A bound that names no day of the company's years is refused as its typing ends (by Tab, or
  // by the click on 設定), the text kept and the user on it; a range the bounds do not make is
  // refused by 設定.  Either way in the screen's own words, the range as it was.
  struct Bad {
    const char *from, *to, *focus;
    bool as_typed;   // refused as its typing ended: the text kept in the field being typed
  };
  for (const Bad& b : {Bad{"20231231", "20240430", "I-DATE-S", true}, Bad{"20240401", "20250701", "I-DATE-E", false},
                       Bad{"20240501", "20240430", "I-DATE-S", false}, Bad{"20241301", "20240430", "I-DATE-S", true},
                       Bad{"20240401", "0", "I-DATE-E", false}}) {
    SCOPED_TRACE(std::string(b.from) + " - " + b.to);
    h.answer(IdOK);
    h.type("I-DATE-S", b.from);
    if (h.key("Tab") && jtest::focus(h) == "I-DATE-E") {
      h.type(b.to);
      h.click("B-OK");
    }
    ASSERT_EQ(h.active().name(), "HRB010-DTHANI");
    EXPECT_EQ(h.last_box_text(), "対象範囲外です。入力し直してください。");
    EXPECT_EQ(jtest::focus(h), b.focus);
    if (!b.as_typed) continue;
    const std::string_view kept = b.focus == std::string_view("I-DATE-S") ? b.from : b.to;
    EXPECT_EQ(h.shows(b.focus), kept);
    for (std::size_t i = 0; i < kept.size(); ++i) h.key("Backspace");
  }
  h.type("I-DATE-S", "20240401");
  h.key("Enter");
  EXPECT_EQ(jtest::focus(h), "I-DATE-E");
  h.type("20240430");
  h.click("B-OK");
  ASSERT_EQ(h.active().name(), "HRB010");
  EXPECT_EQ(h.shows("I-DATE-S"), "2024/04/01");
  EXPECT_EQ(h.shows("I-DATE-E"), "2024/04/30");
  EXPECT_EQ(jtest::focus(h), "I-DATE");
  h.answer(IdOK);
  step(h, "I-DATE", "20240501");
  EXPECT_EQ(h.last_box_text(), "仕訳入力範囲内の日付を入力してください。");
  h.control("I-DATE").set_text("");
  step(h, "I-DATE", "20240430");
  EXPECT_EQ(jtest::focus(h), "I-KAR1");
  h.click("B-DATERANGE");
  h.type("I-DATE-S", "20240101");
  h.click("B-CANCEL");                                    // nothing changes
  EXPECT_EQ(h.shows("I-DATE-S"), "2024/04/01");
}

// The sticky note: its mark and memo go to PINNOTE and come back; a stored slip carries the mark
// on every posting and its memo in the sticky-note file; a memo of full-width blanks is none.
TEST(Children, StickyNote) {
  testing::Harness h;
  fixture::make_company({.taxation = 2, .entry = 2});
  jtest::open_entry(h);
  h.click("SWITCH-KAKUNIN");
  for (auto [f, v] : {std::pair{"I-DATE", "20240415"}, {"I-KAR1", "734"}, {"I-KINGK", "1000"}, {"I-KAS1", "100"}, {"I-TKNO", ""}})
    step(h, f, v);
  h.click("B-FUSENMEMO");
  ASSERT_EQ(h.active().name(), "PINNOTE");
  EXPECT_FALSE(h.control("CK-FUSEN").checked());
  h.click("CK-FUSEN");
  h.type("E-MEMO", "領収書は後日");
  h.click("B-OK");
  ASSERT_EQ(h.active().name(), "HRB010");
  EXPECT_TRUE(h.control("CK-FUSEN").checked());
  step(h, "I-TEKI", "");
  step(h, "I-KINGKZR", "");
  auto p = fixture::postings();
  ASSERT_EQ(p.size(), 4u);
  for (auto& x : p) EXPECT_EQ(x.get(DMT::MT_FSFLG), 1);
  EXPECT_EQ(fixture::sticky_note(1), "領収書は後日");

  // Loading brings the mark and the memo back; a change keeps them, a deletion removes the note.
  h.select("IMODE", 2);
  step(h, "I-SWNO", "1");
  EXPECT_TRUE(h.control("CK-FUSEN").checked());
  EXPECT_EQ(to_utf8(text::rtrim(shared::record<PINNOTE_INTERFACE>().get(PINNOTE_INTERFACE::PIN_MEMO))), "領収書は後日");
  h.click("B-KAKUNIN");
  EXPECT_EQ(fixture::sticky_note(1), "領収書は後日");
  h.select("IMODE", 3);
  h.answer(IdYes);
  step(h, "I-SWNO", "1");
  EXPECT_FALSE(fixture::sticky_note(1));

  h.select("IMODE", 1);
  h.click("SWITCH-KAKUNIN");
  for (auto [f, v] : {std::pair{"I-DATE", "20240415"}, {"I-KAR1", "734"}, {"I-KINGK", "1000"}, {"I-KAS1", "100"}, {"I-TKNO", ""}})
    step(h, f, v);
  h.click("B-FUSENMEMO");
  h.click("CK-FUSEN");
  h.type("E-MEMO", "　　");
  h.click("B-OK");
  step(h, "I-TEKI", "");
  step(h, "I-KINGKZR", "");
  EXPECT_EQ(fixture::postings().size(), 4u);
  EXPECT_EQ(fixture::postings()[0].get(DMT::MT_FSFLG), 1);
  EXPECT_FALSE(fixture::sticky_note(2));
}

// The general ledger beside the screen: opened without disabling it, watched every 200 ms for
// its requests; a slip chosen there is loaded (or handed over with the input mode).  Before the
// ledger exists the key does nothing and stays usable.
TEST(Children, GeneralLedger) {
  testing::Harness h;
  fixture::make_company({.taxation = 1, .entry = 0});
  fixture::put_postings({fixture::posting(0, 1, 0, 0, 734000, 100000, 700, 20240301),
                       fixture::posting(1, 1, 0, 0, 100000, 734000, 700, 20240301),
                       fixture::posting(0, 2, 1, 0, 734000, 999000, 50, 20240301),
                       fixture::posting(1, 2, 1, 0, 999000, 734000, 50, 20240301)});
  jtest::open_entry(h);
  auto& rb = shared::record<RB070_INTERFACE>();
  // A ledger library without the ledger screen: the open fails.
  h.add_screen("HRB070", "HRB070-NONE", [] { return picker_form("HRB070-NONE"); });
  h.key("F9");                                            // no ledger yet
  EXPECT_FALSE(h.control("CTRL-TIMER").active());
  EXPECT_EQ(rb.get(RB070_INTERFACE::IF_CALL_KB), 0);

  h.add_screen("HRB070", "HRB070", [] { return picker_form("HRB070"); },
               [](testing::ScratchScreen& s) { s.on("PF12-CLICK", [&s] { s.close_myself(); }); });
  h.key("F9");
  ASSERT_TRUE(h.is_open("HRB070"));
  EXPECT_TRUE(h.screen("HRB010").enabled());
  EXPECT_TRUE(h.screen("HRB010").at(88).active());
  EXPECT_EQ(rb.get(RB070_INTERFACE::IF_CALL_KB), 1);
  h.rt().raise_screen(h.screen("HRB010"));
  h.focus("I-DATE");
  EXPECT_EQ(jtest::keys(h), "説明|辞書呼出|修正|削除|固定|現金入金|現金出金|振替伝票|元帳|試算表|PF11|終了");
  h.key("F9");                                            // already open: only the request
  EXPECT_EQ(rb.get(RB070_INTERFACE::IF_REQ), 2);

  rb.set(RB070_INTERFACE::IF_REQ, 3);
  rb.set(RB070_INTERFACE::IF_SWNO, 1);
  h.answer(IdOK);
  h.wait(200);
  EXPECT_EQ(h.last_box_text(), "新規入力中は呼び出せません。");
  EXPECT_EQ(h.control("PF9").font_weight(), 700);
  EXPECT_EQ(rb.get(RB070_INTERFACE::IF_REQ), 0);

  h.select("IMODE", 2);
  rb.set(RB070_INTERFACE::IF_REQ, 3);
  h.wait(200);
  EXPECT_EQ(h.shows("I-KINGK"), "700");
  EXPECT_EQ(jtest::focus(h), "I-SWNO");

  // The ledger's slip is still in IF-REQ when F9 asks for the ledger: both get through.
  rb.set(RB070_INTERFACE::IF_REQ, 3);
  h.key("F9");
  EXPECT_EQ(rb.get(RB070_INTERFACE::IF_REQ), 3);
  h.wait(200);
  EXPECT_EQ(h.shows("I-KINGK"), "700");
  EXPECT_EQ(rb.get(RB070_INTERFACE::IF_REQ), 2);
  rb.set(RB070_INTERFACE::IF_REQ, 0);                      // the ledger takes it

  h.select("IMODE", 3);
  rb.set(RB070_INTERFACE::IF_REQ, 3);
  rb.set(RB070_INTERFACE::IF_SWNO, 2);
  h.wait(200);
  h.wait(10);
  EXPECT_FALSE(h.is_open("HRB010"));
  EXPECT_EQ(shared::record<HRB020_COMMON_EXTERNAL_WORK>().get(HRB020_COMMON_EXTERNAL_WORK::HRB020_SWNO), 2);
  EXPECT_EQ(shared::record<HRB020_COMMON_EXTERNAL_WORK>().get(HRB020_COMMON_EXTERNAL_WORK::HRB020_INPUT_MODE), 3);
}

TEST(Children, LedgerClosingResetsTheKey) {
  testing::Harness h;
  fixture::make_company({.taxation = 1, .entry = 0});
  h.add_screen("HRB070", "HRB070", [] { return picker_form("HRB070"); },
               [](testing::ScratchScreen& s) { s.on("PF12-CLICK", [&s] { s.close_myself(); }); });
  jtest::open_entry(h);
  h.key("F9");
  ASSERT_TRUE(h.is_open("HRB070"));
  shared::record<RB070_INTERFACE>().set(RB070_INTERFACE::IF_REQ, 1);
  h.wait(200);
  EXPECT_EQ(h.screen("HRB010").at(38).font_weight(), 700);
  h.frame_close("HRB070");
  EXPECT_EQ(h.screen("HRB010").at(38).font_weight(), 400);
  EXPECT_FALSE(h.screen("HRB010").at(88).active());
  h.focus("I-TKNO");
  EXPECT_EQ(h.shows("PF9"), "科摘変更");
}

}  // namespace
}  // namespace hrb
