// The frame of the single-line entry: its 92 controls, the screen fitting, the function-key
// captions and help topics by field, the tax entry mode and the tax keys, the headings and keys
// that only give the focus back, the description lists and their editing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "common/file_ids.h"
#include "common/records/dtk.h"
#include "testing/company/company.h"
#include "testing/company/tests/failing_calls.h"
#include "entry.h"
#include "runtime/files/keyed_file.h"
#include "runtime/testing/harness.h"
#include "runtime/text/text.h"

namespace hrb {
namespace {

using form::box::IdNo;
using form::box::IdOK;
using form::box::IdYes;
using jtest::step;

// At 800 pixels class 1 leaves the screen as designed; the history's columns fit inside its grid,
// and its description column takes the whole description: 20 full-width characters of the
// 12-pixel face.  (What the form declares is checked for every screen by the conformance test.)
TEST(Frame, AsDesignedAt800AndTheHistoryColumnsFit) {
  testing::HarnessOptions o;
  o.display = {800, 600};
  testing::Harness h(o);
  fixture::make_company({.taxation = 1, .entry = 0});
  jtest::open_entry(h);
  form::Screen& s = h.active();
  EXPECT_EQ(s.rect(), (form::Rect{352, 100, 807, 570}));
  form::Control& history = s.control("GD-HTBL");
  int columns = 0;
  for (int c = 1; c <= 10; ++c) columns += history.col_width(c);
  EXPECT_LE(columns, history.rect().width - 6);
  EXPECT_GE(history.col_width(8), 20 * 12);
}

// Class 1 fitting: 1024 pixels grow the screen by 1.200 and centre it; 640 shrink it by 0.800.
TEST(Frame, ScreenFitting) {
  for (auto [width, rect, column] : {std::tuple{1024, form::Rect{28, 42, 968, 684}, 69},
                                     {640, form::Rect{-2, 12, 645, 456}, 46}}) {
    testing::HarnessOptions o;
    o.display = {width, 480 + width / 4};
    testing::Harness h(o);
    fixture::make_company({.taxation = 1, .entry = 0});
    jtest::open_entry(h);
    EXPECT_EQ(h.active().rect().width, rect.width);
    EXPECT_EQ(h.active().rect().height, rect.height);
    EXPECT_EQ(h.active().rect().left, rect.left);
    EXPECT_EQ(h.control("GD-HTBL").col_width(1), column);   // 58 designed
  }
}

TEST(Keys, CaptionsByFieldAndHelpTopics) {
  testing::Harness h;
  fixture::make_company({.taxation = 2, .entry = 2});
  jtest::open_entry(h);
  struct Case {
    const char* field;
    const char* keys;
    std::int64_t topic;
  };
  const Case cases[] = {
      {"I-DATE", "説明|辞書呼出|修正|削除|固定|現金入金|現金出金|振替伝票|元帳|試算表|PF11|終了", 1010000},
      {"I-KAR1", "説明|PF2|PF3|PF4|科目検索|PF6|PF7|PF8|PF9|PF10|PF11|終了", 1010005},
      {"I-KINGK", "説明|PF2|PF3|PF4|PF5|PF6|PF7|PF8|PF9|PF10|PF11|終了", 1010007},
      {"I-KAS1", "説明|PF2|PF3|PF4|科目検索|PF6|PF7|PF8|PF9|PF10|PF11|終了", 1010005},
      {"I-TKNO", "説明|１行目|２行目|３行目|４行目|摘要検索|PF7|PF8|科摘変更|PF10|PF11|終了", 1010008},
      {"I-TEKI", "説明|１行目|２行目|３行目|４行目|PF6|PF7|項目消去|PF9|PF10|PF11|終了", 1010009},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    h.focus(c.field);
    EXPECT_EQ(jtest::keys(h), c.keys);
    for (int n = 2; n <= 11; ++n)
      EXPECT_EQ(h.control("PF" + std::to_string(n)).enabled(), h.shows("PF" + std::to_string(n)).rfind("PF", 0) != 0);
    const std::size_t before = h.host().help_shown().size();
    h.key("F1");
    ASSERT_EQ(h.host().help_shown().size(), before + 1);
    EXPECT_EQ(h.host().help_shown().back().topic, c.topic);
    EXPECT_EQ(jtest::focus(h), c.field);                 // help gives the focus back
  }
  h.key("F11");                                           // never offered
  EXPECT_EQ(h.active().name(), "HRB010");
  h.answer(IdNo);
  h.key("F12");
  EXPECT_EQ(h.boxes().back()->title, sj("単行仕訳の終了確認"));
  h.wait(10);
  EXPECT_TRUE(h.is_open("HRB010"));
  h.answer(IdYes);
  h.key("F12");
  h.wait(10);
  EXPECT_FALSE(h.is_open("HRB010"));
}

// The mode keys on the slip number: each offers the two other modes; 削除 switches the
// confirmation on again and 修正 keeps it so; 作成 goes back to the date.  The sub-account fields
// offer the sub-account picker and their own help topic; the description lists the general one.
TEST(Keys, ModeKeysSubAccountFieldsAndLists) {
  testing::Harness h;
  fixture::make_company({.taxation = 1, .entry = 0});
  fixture::put_sub_accounts(103, {{1, "Ａ銀行"}});
  fixture::put_sub_accounts(501, {{1, "Ａ商品"}});
  jtest::open_entry(h);
  h.click("SWITCH-KAKUNIN");
  ASSERT_EQ(h.shows("KAKUNIN-MODE"), "しない");
  h.key("F4");                                            // 削除
  EXPECT_EQ(h.shows("IMODE"), "削除");
  EXPECT_EQ(jtest::focus(h), "I-SWNO");
  EXPECT_EQ(jtest::keys(h), "説明|作成|修正|PF4|仕訳検索|PF6|PF7|振替伝票|元帳|試算表|PF11|終了");
  EXPECT_EQ(h.shows("KAKUNIN-MODE"), "する");
  h.key("F3");                                            // 修正
  EXPECT_EQ(h.shows("IMODE"), "修正");
  EXPECT_EQ(h.shows("KAKUNIN-MODE"), "する");
  EXPECT_EQ(jtest::keys(h), "説明|作成|PF3|削除|仕訳検索|PF6|PF7|振替伝票|元帳|試算表|PF11|終了");
  h.key("F2");                                            // 作成
  EXPECT_EQ(h.shows("IMODE"), "作成");
  EXPECT_EQ(h.control("IMODE").back_color(), form::colors::white);
  EXPECT_FALSE(h.control("I-SWNO").enabled());
  EXPECT_EQ(jtest::focus(h), "I-DATE");

  auto help = [&] {
    h.key("F1");
    return h.host().help_shown().back().topic;
  };
  const std::string sub_keys = "説明|PF2|PF3|PF4|補助検索|PF6|PF7|PF8|PF9|PF10|PF11|終了";
  step(h, "I-DATE", "20240415");
  step(h, "I-KAR1", "103");
  ASSERT_EQ(jtest::focus(h), "I-KAR2");
  EXPECT_EQ(jtest::keys(h), sub_keys);
  EXPECT_EQ(help(), 1010006);
  step(h, "I-KAR2", "1");
  step(h, "I-KINGK", "100");
  step(h, "I-KAS1", "501");
  ASSERT_EQ(jtest::focus(h), "I-KAS2");
  EXPECT_EQ(jtest::keys(h), sub_keys);
  EXPECT_EQ(help(), 1010006);
  EXPECT_EQ(jtest::focus(h), "I-KAS2");
  step(h, "I-KAS2", "1");
  ASSERT_EQ(jtest::focus(h), "I-TKNO");
  h.key("F9");                                            // 科摘変更
  ASSERT_EQ(jtest::focus(h), "GD-TBL1");
  EXPECT_EQ(help(), 1010000);
  EXPECT_EQ(jtest::focus(h), "GD-TBL1");
}

// The tax entry mode button cycles 1 -> 2 -> 0 -> 1; tax-inclusive bookkeeping knows no
// tax-exclusive entry.  With no tax entry the description goes straight to the completion.
TEST(Keys, TaxEntryModeButton) {
  {
    testing::Harness h;
    fixture::make_company({.taxation = 2, .entry = 2});
    jtest::open_entry(h);
    std::vector<std::string> seen;
    for (int i = 0; i < 3; ++i) {
      h.click("B-ZEIMODE");
      seen.push_back(h.shows("B-ZEIMODE"));
    }
    EXPECT_THAT(seen, ::testing::ElementsAre("税入力無し", "税込入力", "税抜入力"));
    EXPECT_EQ(jtest::focus(h), "I-DATE");
  }
  testing::Harness h;
  fixture::make_company({.taxation = 2, .entry = 1, .bookkeeping = 2});
  jtest::open_entry(h);
  std::vector<std::string> seen;
  for (int i = 0; i < 3; ++i) {
    h.click("B-ZEIMODE");
    seen.push_back(h.shows("B-ZEIMODE"));
  }
  EXPECT_THAT(seen, ::testing::ElementsAre("税入力無し", "税込入力", "税入力無し"));
  h.click("SWITCH-KAKUNIN");
  for (auto [f, v] : {std::pair{"I-DATE", "20240415"}, {"I-KAR1", "734"}, {"I-KINGK", "500"}, {"I-KAS1", "100"},
                      {"I-TKNO", ""}, {"I-TEKI", ""}})
    step(h, f, v);
  EXPECT_EQ(fixture::postings().size(), 2u);
}

// On a tax amount field PF3 walks the side's class through taxable, exempt, non-taxable and
// not subject (keeping its rate digit), PF4 switches the tax basis and both sides are computed
// again.
TEST(Keys, TaxClassAndBasisKeys) {
  testing::Harness h;
  fixture::make_company({.taxation = 2, .entry = 2});
  jtest::open_entry(h);
  for (auto [f, v] : {std::pair{"I-DATE", "20240415"}, {"I-KAR1", "734"}, {"I-KINGK", "10000"}, {"I-KAS1", "100"},
                      {"I-TKNO", ""}, {"I-TEKI", ""}})
    step(h, f, v);
  ASSERT_EQ(jtest::focus(h), "I-KINGKZR");
  struct Step {
    const char* pf3;
    const char* zeikb;
    const char* amount;
  };
  for (const Step& s : {Step{"課税", "4370", ""}, Step{"免税", "4380", ""}, Step{"非課税", "4390", "0"},
                        Step{"不課税", "4320", "1,000"}}) {
    EXPECT_EQ(h.shows("PF3"), s.pf3);
    h.key("F3");
    EXPECT_EQ(h.shows("I-ZEIKBZR"), s.zeikb);
    EXPECT_EQ(h.shows("I-KINGKZR"), s.amount);
  }
  EXPECT_EQ(h.shows("PF4"), "税抜");
  h.key("F4");                                            // to tax included
  EXPECT_EQ(h.shows("PF4"), "税込");
  EXPECT_EQ(h.shows("I-KINGKZR"), "909");
  EXPECT_EQ(h.shows("I-KAS1ZR"), "734");
  h.key("F4");
  EXPECT_EQ(h.shows("I-KINGKZR"), "1,000");
  EXPECT_EQ(h.shows("I-KAS1ZR"), "100");
  EXPECT_EQ(h.shows("B-ZEIMODE"), "税抜入力");            // the screen's mode is not changed
  // A tax-class picker closed without a choice changes nothing.
  h.key("F2");
  ASSERT_EQ(h.active().name(), "TAXPICK");
  h.key("F12");
  EXPECT_EQ(h.active().name(), "HRB010");
  EXPECT_EQ(h.shows("I-ZEIKBZR"), "4320");
}

TEST(Keys, HeadingsAndTheStickyNoteBoxKeepTheFocus) {
  testing::Harness h;
  fixture::make_company({.taxation = 1, .entry = 0});
  jtest::open_entry(h);
  step(h, "I-DATE", "20240415");
  for (const char* b : {"DATE-BTN", "KAR1-BTN", "TEKI-BTN", "CK-FUSEN"}) {
    h.click(b);
    EXPECT_EQ(jtest::focus(h), "I-KAR1") << b;
  }
  EXPECT_TRUE(h.control("CK-FUSEN").checked());
  h.click("LABEL18");                                     // a label: nothing
  EXPECT_EQ(jtest::focus(h), "I-KAR1");
}

// The per-account descriptions: 科摘変更 puts the focus into the debit list, an edited row is
// written back with Enter into both accounts' records, 変更終了 returns to the description number.
TEST(Descriptions, EditedInTheLists) {
  testing::Harness h;
  fixture::make_company({.taxation = 1, .entry = 0});
  jtest::open_entry(h);
  for (auto [f, v] : {std::pair{"I-DATE", "20240415"}, {"I-KAR1", "100"}, {"I-KINGK", "1000"}, {"I-KAS1", "501"}})
    step(h, f, v);
  ASSERT_EQ(jtest::focus(h), "I-TKNO");
  h.key("F9");                                            // 科摘変更
  EXPECT_EQ(jtest::focus(h), "GD-TBL1");
  EXPECT_EQ(jtest::keys(h), "説明|PF2|PF3|PF4|PF5|PF6|PF7|貸方移動|変更終了|PF10|PF11|終了");
  h.click("GD-TBL1", 3, 2);
  h.type("釣銭準備");
  h.key("Enter");
  h.click("GD-TBL1", 4, 2);
  h.type("一二三四五六七八九十百");                           // a cell takes the 20 bytes a text keeps
  h.key("Enter");
  EXPECT_EQ(h.cell("GD-TBL1", 4, 2), "一二三四五六七八九十");
  h.key("F8");                                            // 貸方移動
  EXPECT_EQ(jtest::focus(h), "GD-TBL2");
  EXPECT_EQ(jtest::keys(h), "説明|PF2|PF3|PF4|PF5|PF6|PF7|借方移動|変更終了|PF10|PF11|終了");
  h.key("F9");                                            // 変更終了
  EXPECT_EQ(jtest::focus(h), "I-TKNO");
  files::KeyedFile tk(DTK::decl("DTK"));
  common::FileIds ids;
  ASSERT_EQ(tk.open(ids.path("DTK "), files::OpenMode::Input), files::status::kOk);
  DTK::Rec r;
  r.set(DTK::TK_KMCD, 100000);
  ASSERT_EQ(tk.read(r), files::status::kOk);
  EXPECT_EQ(to_utf8(text::rtrim(r.get(DTK::TK_NAME.at(3)))), "釣銭準備");
  EXPECT_EQ(to_utf8(text::rtrim(r.get(DTK::TK_NAME.at(1)))), "現金売上");
  r.set(DTK::TK_KMCD, 501000);
  EXPECT_EQ(tk.read(r), files::status::kOk);                            // the credit account's record written too
  EXPECT_EQ(tk.close(), files::status::kOk);
  step(h, "I-TKNO", "403");
  EXPECT_EQ(h.shows("I-TEKI"), "釣銭準備");
}

// An account's own descriptions that cannot be read (every read of them failing, an I/O error):
// told, the list shows none, and a row edited in it stores nothing over the account's record;
// once they read, the list shows them again.  Before, the list was shown empty without a word,
// and an edited row stored the empty list over the account's forty descriptions.
TEST(Descriptions, AListThatCannotBeReadIsNeverStored) {
  testing::Harness h;
  fixture::make_company({.taxation = 1, .entry = 0});
  const std::optional<std::vector<std::string>> before = fixture::descriptions(100, 0);
  ASSERT_TRUE(before);
  jtest::open_entry(h);
  for (auto [f, v] : {std::pair{"I-DATE", "20240415"}, {"I-KAR1", "100"}, {"I-KINGK", "1000"}})
    step(h, f, v);
  {
    fixture::ToldBoxes told(h);
    const ::hrb::testing::FailingCalls disk(::hrb::testing::kRead, "D0001TK.DAT", 1, EIO, 1000);
    step(h, "I-KAS1", "501");
    ASSERT_EQ(jtest::focus(h), "I-TKNO");
    ASSERT_FALSE(told.texts.empty());
    EXPECT_THAT(told.texts.front(), ::testing::StartsWith("科目別摘要マスタ読込エラー。 ｺｰﾄﾞ="));
    EXPECT_EQ(h.cell("GD-TBL1", 1, 2), "");
    h.key("F9");                                          // 科摘変更
    h.click("GD-TBL1", 3, 2);
    h.type("釣銭準備");
    h.key("Enter");
  }
  EXPECT_EQ(fixture::descriptions(100, 0), before);
  h.click("GD-TBL1", 1, 2);                               // the list entered again: read anew
  EXPECT_EQ(h.cell("GD-TBL1", 1, 2), "現金売上");
}

}  // namespace
}  // namespace hrb
