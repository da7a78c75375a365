// The inventory pages HRB170R (farm products, income-and-expense) and HRB170D (other inventories,
// blue return) on a farm company: the Enter walks, the totals on the screen, what the keys store
// (HRB170D's entry 16 from its lines), the postings with their statement's chain, the refusals of
// what a field cannot hold, and the frame's endings once on HRB170D.

#include <tuple>

#include "common/records/dka.h"
#include "runtime/form/control.h"
#include "runtime/text/text.h"
#include "statements/HRB170/tests/farm_page_test.h"

namespace hrb::hrb170 {
namespace {

using R = DKA170;
constexpr const char* kFile = FarmPageTest::kFile;

using InventoryPages = FarmPageTest;

TEST_F(InventoryPages, CropsWalkTheirThreeLinesAndPostLinesFiveAndSix) {
  seed();
  open("HRB170R");
  EXPECT_EQ(focused(), "GKBN01");
  EXPECT_EQ(h.shows("GGAKGT1"), "");
  // A kind of five full-width characters keeps four; Enter walks kind, quantity, amount ...
  enter({"こめこむぎだ", "120", "200000", "80"});
  EXPECT_EQ(focused(), "GGAK201");
  EXPECT_EQ(h.shows("GGAKGT1"), "200,000");
  enter({"250000"});
  EXPECT_EQ(focused(), "GKBN02");
  EXPECT_EQ(h.shows("GGAKGT2"), "250,000");
  enter({"大豆", "", "100000", "", ""});
  EXPECT_EQ(h.shows("GGAKGT1"), "300,000");
  enter({"", "", "", "", ""});
  EXPECT_EQ(focused(), "GKBN01");   // from the last amount back to the first kind

  // The pictures take no more digits than the record's fields: a fifth digit of a quantity, a
  // tenth of an amount cannot be typed.
  for (auto [name, typed, shown] : {std::tuple{"GKAZ103", "12345", "1,234"}, {"GGAK103", "1234567890", "123,456,789"}}) {
    h.type(name, typed);
    h.key("Enter");
    EXPECT_EQ(h.shows(name), shown);
    clear(name);
  }
  h.click("CHECK1");
  h.key("F9");
  EXPECT_TRUE(h.boxes().empty()) << h.last_box_text();
  const R::Rec r = stored();
  EXPECT_EQ(r.view().substr(7744, 8), std::string(sj("こめこむ")));
  EXPECT_EQ(r.view().substr(7752, 3), std::string("\x01\x20\x0c", 3));   // 120.0
  EXPECT_EQ(r.get_int(R::KA_NT_KMGAK.at(1)), 250'000);
  // The posting of the stored lines and the chain from line 4 down.
  EXPECT_EQ(r.get_int(R::KA_SIWAKE_GAK.at(4)), 1'050'000);
  EXPECT_EQ(r.get_int(R::KA_SIWAKE_GAK.at(5)), 300'000);
  EXPECT_EQ(r.get_int(R::KA_SIWAKE_GAK.at(6)), 250'000);
  EXPECT_EQ(r.get_int(R::KA_SIWAKE_GAK.at(7)), 1'000'000);
  EXPECT_EQ(r.get_int(R::KA_SIWAKE_GAK.at(35)), 250'000);
  EXPECT_EQ(r.get_int(R::KA_SIWAKE_GAK.at(36)), 350'000);
  EXPECT_EQ(r.get_int(R::KA_SIWAKE_GAK.at(37)), 650'000);
  EXPECT_EQ(r.get_int(R::KA_SIWAKE_GAK.at(39)), 650'000);
  EXPECT_EQ(r.get_int(R::KA_TN_KSGAK.at(1)), 0);   // the blue page's table untouched

  // Every amount cleared: the totals show empty; posted, lines 5 and 6 become 0.
  open("HRB170R");
  for (const char* name : {"GGAK101", "GGAK102", "GGAK201"}) {
    clear(name);
    h.key("Enter");
  }
  EXPECT_EQ(h.shows("GGAKGT1"), "");
  EXPECT_EQ(h.shows("GGAKGT2"), "");
  h.click("CHECK1");
  h.key("F12");
  EXPECT_EQ(stored().get_int(R::KA_SIWAKE_GAK.at(5)), 0);
  EXPECT_EQ(stored().get_int(R::KA_SIWAKE_GAK.at(7)), 1'050'000);
}

TEST_F(InventoryPages, OtherInventoriesStoreTheirTotalsFromTheLines) {
  R::Rec r = seed();
  r.set(R::KA_AOIRO_GAK.at(40), std::int64_t{999});   // stale: lines 37-39 are empty
  r.set(R::KA_TN_KUBUN.at(16), sj("合計欄"));
  statements::testing::write_record<R>(kFile, r);
  open("HRB170D");
  EXPECT_EQ(focused(), "GKBN01");
  enter({"肥料", "10", "100000", "5", "-30000"});
  EXPECT_EQ(focused(), "GKBN02");
  EXPECT_EQ(h.shows("GGAK216"), "-30,000");
  // Enter in line 14's last amount goes to line 15; line 15's keeps the focus.
  h.type("GGAK214", "1000");
  h.key("Enter");
  EXPECT_EQ(focused(), "GKBN15");
  h.type("GGAK215", "2000");
  h.key("Enter");
  EXPECT_EQ(focused(), "GGAK215");
  // An amount left by mouse without Enter: the shown total lags, the stored one does not.
  h.type("GGAK102", "50000");
  h.focus("GKBN03");
  EXPECT_EQ(h.shows("GGAK116"), "100,000");
  h.click("CHECK1");
  h.key("F9");
  EXPECT_TRUE(h.boxes().empty()) << h.last_box_text();
  r = stored();
  EXPECT_EQ(r.get_int(R::KA_TN_KSGAK.at(16)), 150'000);
  EXPECT_EQ(r.get_int(R::KA_TN_KMGAK.at(16)), -30'000 + 1'000 + 2'000);
  EXPECT_EQ(to_utf8(text::rtrim(r.get(R::KA_TN_KUBUN.at(16)))), "合計欄");
  EXPECT_EQ(r.get_int(R::KA_AOIRO_GAK.at(32)), 150'000);
  EXPECT_EQ(r.get_int(R::KA_AOIRO_GAK.at(33)), -27'000);
  EXPECT_EQ(r.get_int(R::KA_AOIRO_GAK.at(35)), 3'000'000 + 150'000 + 27'000);
  EXPECT_EQ(r.get_int(R::KA_AOIRO_GAK.at(40)), 0);   // the chain mends a stale line
  EXPECT_EQ(r.get_int(R::KA_AOIRO_GAK.at(48)), 5'000'000 - 3'177'000 - 650'000);

  // Reopened: the negative amount with its minus; stored again, the same bytes.
  open("HRB170D");
  EXPECT_EQ(h.shows("GGAK201"), "-30,000");
  EXPECT_EQ(h.shows("GGAK116"), "150,000");
  const std::string once = bytes();
  h.click("CHECK1");
  h.key("F12");
  EXPECT_EQ(bytes(), once);
}

TEST_F(InventoryPages, TotalsAndPostingsTooWideAreRefused) {
  seed();
  // Four 9-digit amounts: each line fits, the total of the lines does not, nothing is stored.
  open("HRB170D");
  for (const char* name : {"GGAK101", "GGAK102", "GGAK103", "GGAK104"}) {
    h.type(name, "900000000");
    h.key("Enter");
  }
  EXPECT_EQ(h.shows("GGAK116"), "3,600,000,000");
  const std::string before = bytes();
  h.clear_trace();
  h.answer(form::box::IdOK);
  h.key("F9");
  EXPECT_EQ(h.last_box_text(), "期首棚卸高の合計が桁数を超えています");
  EXPECT_EQ(bytes(), before);

  // The crops' lines fit their posting, the chain does not: told with the line, the P&L as it
  // was, the lines saved.
  open("HRB170R");
  h.type("GGAK201", "999000000");
  h.key("Enter");
  h.click("CHECK1");
  h.clear_trace();
  h.answer(form::box::IdOK);
  h.key("F9");
  EXPECT_EQ(h.last_box_text(), "収支内訳書の7行目の金額が桁数を超えています");
  const R::Rec r = stored();
  EXPECT_EQ(r.get_int(R::KA_NT_KMGAK.at(1)), 999'000'000);
  EXPECT_EQ(r.get_int(R::KA_SIWAKE_GAK.at(6)), 0);
  EXPECT_EQ(r.get_int(R::KA_SIWAKE_GAK.at(7)), 0);
}

// The frame's endings, once: a general file, a record of another kind, each asked about.
TEST_F(InventoryPages, TheFrameAsksBeforeReplacingAForeignFileOrAnotherKind) {
  {
    files::KeyedFile f(DKA::decl());
    ASSERT_EQ(f.open(kFile, files::OpenMode::Output), "00");
    DKA::Rec g = DKA::initialize();
    ASSERT_EQ(f.write(g), "00");
    ASSERT_EQ(f.close(), "00");
  }
  // A file of the general layout is replaced only after the kind question, as another kind is.
  std::string before = bytes();
  h.answer(form::box::IdNo);
  open("HRB170D");
  EXPECT_EQ(h.last_box_text(), "業種が違います　初期化しますか");
  EXPECT_FALSE(h.is_open("HRB170D"));
  EXPECT_EQ(bytes(), before);

  R::Rec other = R::initialize();
  other.set(R::KA_GYOUSYU_KBN, std::int64_t{2});
  statements::testing::write_record<R>(kFile, other);
  before = bytes();
  h.clear_trace();
  h.answer(form::box::IdNo);
  open("HRB170D");
  EXPECT_EQ(h.last_box_text(), "業種が違います　初期化しますか");
  EXPECT_FALSE(h.is_open("HRB170D"));
  EXPECT_EQ(bytes(), before);
}

}  // namespace
}  // namespace hrb::hrb170
