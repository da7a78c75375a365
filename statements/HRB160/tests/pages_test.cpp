// The real-estate statement pages on a landlord's company: what each shows of record "1", what
// its page keys store of it after reading it again, and where Enter leads.

#include <gtest/gtest.h>

#include "common/records/dka160.h"
#include "runtime/form/runtime.h"
#include "runtime/testing/harness.h"
#include "runtime/text/text.h"
#include "statements/common/testing.h"
#include "testing/company/company.h"

namespace hrb::hrb160 {
namespace {

using R = DKA160;

constexpr const char* kStatement = "DATA/D0001KA.DAT";

R::Rec stored() { return statements::testing::read_record<R>(kStatement); }

std::string shown(testing::Harness& h, const char* control) { return to_utf8(text::rtrim(h.control(control).text())); }

struct Landlord {
  testing::Harness h;
  Landlord() { fixture::make_company({.business_type = 3, .name = "山田アパート"}); }
  void open(const char* page) { ASSERT_GE(h.open("HRB160.DLL", page), 0); }
};

TEST(BlueCover, ANewRecordGetsTheProposalsOnlyThroughTheSave) {
  Landlord x;
  x.open("HRB160A");
  EXPECT_FALSE(x.h.exists("DATA/D0001KA.DAT"));   // the opening writes nothing: the save makes it
  EXPECT_EQ(x.h.control("GJMM").value().to_int(), 1);
  EXPECT_EQ(x.h.control("GIDD").value().to_int(), 31);
  EXPECT_TRUE(x.h.control("GNENGO").has_focus());
  x.h.type("GSYOKU", "不動産貸付業");
  x.h.key("F9");
  EXPECT_FALSE(x.h.is_open("HRB160A"));
  const R::Rec r = stored();
  EXPECT_EQ(r.get_int(R::KA_GYOSYU), 2);
  EXPECT_EQ(r.view().substr(268, 8), "01011231");
  EXPECT_EQ(to_utf8(text::rtrim(r.get(R::KA_SYOKU))), "不動産貸付業");
  EXPECT_EQ(r.get(R::KA_NENGO), r.get(R::KA_SNENGO));
}

TEST(BlueCover, ShowsTheStoredCoverAndStoresOnlyWhatChanged) {
  Landlord x;
  R::Rec r = R::initialize();
  const struct { files::X f; const char* v; } texts[] = {
      {R::KA_NENGO, "令和"}, {R::KA_SNENGO, "令和"}, {R::KA_NAME, "山田太郎"}, {R::KA_KANA, "ﾔﾏﾀﾞ ﾀﾛｳ"},
      {R::KA_ADR1, "東京都千代田区"}, {R::KA_ADR2, "一丁目１番"}, {R::KA_SYOKU, "貸家業"},
      {R::KA_TEL, "03-1234-5678"}, {R::KA_ZEIADR, "新宿区"}, {R::KA_ZEINAME, "佐藤税理士"}, {R::KA_ZEITEL, "03-9999"},
      {R::KA_BNENGO, "昭和"}};
  for (const auto& t : texts) r.set(t.f, sj(t.v));
  r.set(R::KA_NENDO, std::int64_t{6});   // the company's year: a record of an earlier one is told first
  r.set(R::KA_SAKUSEIBI, std::int64_t{30615});
  r.set(R::KA_BIRTHYMD, std::int64_t{450101});
  r.set(R::KA_JMM, std::int64_t{1});
  r.set(R::KA_JDD, std::int64_t{1});
  r.set(R::KA_IMM, std::int64_t{12});
  r.set(R::KA_IDD, std::int64_t{31});
  r.set(R::KA_AOIRO_GAK.at(1), std::int64_t{1'200'000});
  statements::testing::write_record<R>(kStatement, r);
  const R::Rec before = stored();

  x.open("HRB160A");
  const struct { const char* control; const char* text; } shown_texts[] = {
      {"GNENGO", "令和"}, {"GNAME", "山田太郎"}, {"GADR2", "一丁目１番"}, {"GSYOKU", "貸家業"}, {"GZEITEL", "03-9999"}};
  for (const auto& c : shown_texts) EXPECT_EQ(shown(x.h, c.control), c.text) << c.control;
  EXPECT_EQ(x.h.control("GSAKUSEIBI").value().to_int(), 30615);
  EXPECT_EQ(x.h.control("GNENDO").value().to_int(), 6);

  // Eighteen full-width characters fill the name exactly; nothing else of the record moves.
  const std::string name = "山田山田山田山田山田山田山田山田山田";
  x.h.type("GNAME", name);
  x.h.key("F9");
  const R::Rec after = stored();
  EXPECT_EQ(to_utf8(after.get(R::KA_NAME)), name);
  std::string a(after.view()), b(before.view());
  a.replace(158, 36, 36, ' ');
  b.replace(158, 36, 36, ' ');
  EXPECT_EQ(a, b);
}

// The income-and-expense cover: the same particulars and the birth date, which the blue cover's
// save leaves as it was; a new record gets the blue cover's proposals, the preparation date too:
// on this company of western years from 20240101 (era offset 2018) the year 6, and today
// (2024-04-01) as 6/04/01.  (Before, it proposed no preparation date.)
TEST(IncomeCover, TheBirthDateIsItsOwnAndTheBlueCoverKeepsIt) {
  Landlord x;
  x.open("HRB160L");
  EXPECT_EQ(x.h.control("GIMM").value().to_int(), 12);
  EXPECT_EQ(x.h.control("GNENDO").value().to_int(), 6);
  EXPECT_EQ(shown(x.h, "GSNENGO"), "令和");
  EXPECT_EQ(x.h.control("GSAKUSEIBI").value().to_int(), 60401);
  x.h.type("GBNENGO", "昭和");
  x.h.type("GBIRTHYMD", "450101");
  x.h.type("GNAME", "大家一郎");
  x.h.key("F9");
  R::Rec r = stored();
  EXPECT_EQ(to_utf8(text::rtrim(r.get(R::KA_BNENGO))), "昭和");
  EXPECT_EQ(r.get_int(R::KA_BIRTHYMD), 450101);
  EXPECT_EQ(r.view().substr(268, 8), "01011231");

  x.open("HRB160A");
  EXPECT_EQ(shown(x.h, "GNAME"), "大家一郎");
  x.h.type("GTEL", "03-1111");
  x.h.key("F9");
  x.open("HRB160L");
  EXPECT_EQ(shown(x.h, "GTEL"), "03-1111");
  EXPECT_EQ(x.h.control("GBIRTHYMD").value().to_int(), 450101);
  r = stored();
  EXPECT_EQ(r.get_int(R::KA_BIRTHYMD), 450101);
}

// Where Enter leads: on the covers round the period into the name, on to the adviser, nowhere
// from the last; on the profit and losses name before amount, past the computed lines, the blue
// page staying in its last field, the income page going round.
TEST(EnterOrder, ThePagesTurnWhereTheyShould) {
  struct Case { const char* page; const char* from; const char* to; };
  const Case cases[] = {
      {"HRB160A", "GIDD", "GNAME"}, {"HRB160A", "GADR2", "GSYOKU"}, {"HRB160A", "GZEINAME", "GZEITEL"},
      {"HRB160A", "GZEITEL", "GZEITEL"},
      {"HRB160L", "GTEL", "GBNENGO"}, {"HRB160L", "GBIRTHYMD", "GZEIADR"}, {"HRB160L", "GZEITEL", "GNENGO"},
      {"HRB160B", "GGAK2", "GKNM3"}, {"HRB160B", "GGAK3", "GKNM5"}, {"HRB160B", "GGAK13", "GKNM14"},
      {"HRB160B", "GGAK16", "GGAK17"}, {"HRB160B", "GGAK17", "GGAK20"}, {"HRB160B", "GGAK20", "GGAK22"},
      {"HRB160M", "GGAK3", "GKNM4"}, {"HRB160M", "GGAK4", "GKNM7"}, {"HRB160M", "GGAK11", "GKNM12"},
      {"HRB160M", "GGAK17", "GGAK21"}, {"HRB160M", "GGAK22", "GGAK1"}, {"HRB160M", "GKNM12", "GGAK12"},
  };
  Landlord x;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.page) + " " + c.from);
    x.open(c.page);
    x.h.type(c.from, "");
    x.h.key("Enter");
    EXPECT_TRUE(x.h.control(c.to).has_focus());
    x.h.frame_close(c.page);
  }
}

// The income-and-expense profit and loss: the totals follow each entered field; a window-frame
// close stores the entered lines and the computed ones worked out again (no floor at zero, land
// interest in no total).
TEST(ProfitAndLoss, IncomeStatementTotalsFollowAndAFrameCloseStoresThem) {
  Landlord x;
  x.open("HRB160M");
  const struct { int line; const char* amount; } typed[] = {
      {1, "1200000"}, {2, "100000"}, {3, "20000"}, {4, "5000"}, {7, "300000"}, {8, "200000"}, {9, "100000"},
      {10, "100000"}, {11, "100000"}, {12, "10000"}, {13, "10000"}, {14, "10000"}, {15, "10000"}, {16, "10000"},
      {17, "10000"}, {21, "500000"}, {22, "777"}};
  for (const auto& t : typed) x.h.type("GGAK" + std::to_string(t.line), t.amount);
  x.h.type("GKNM9", "修繕費");
  x.h.focus("GGAK1");   // entering a field recomputes
  const struct { int line; std::int64_t total; } totals[] = {
      {5, 125'000}, {6, 1'325'000}, {18, 60'000}, {19, 860'000}, {20, 465'000}, {23, -35'000}};
  for (const auto& t : totals) EXPECT_EQ(x.h.control("GGAK" + std::to_string(t.line)).value().to_int(), t.total) << t.line;
  x.h.frame_close("HRB160M");
  const R::Rec r = stored();
  for (const auto& t : totals) EXPECT_EQ(r.get_int(R::KA_SIWAKE_GAK.at(t.line)), t.total) << t.line;
  EXPECT_EQ(r.get_int(R::KA_SIWAKE_GAK.at(22)), 777);
  EXPECT_EQ(to_utf8(text::rtrim(r.get(R::KA_SIWAKE_KNM.at(9)))), "修繕費");
  EXPECT_EQ(r.get_int(R::KA_AOIRO_GAK.at(1)), 0);   // the blue return's lines are not this page's
}

// The blue profit and loss: the stored names and amounts shown, the computed lines stored at the
// save, the balance sheet's row 22 following line 21; the captions' names never written.
TEST(ProfitAndLoss, BlueReturnStoresItsTotalsAndTheBalanceSheetFollows) {
  Landlord x;
  R::Rec r = R::initialize();
  r.set(R::KA_AOIRO_KNM.at(1), sj("古い名前"));
  r.set(R::KA_AOIRO_KNM.at(5), sj("租税公課"));
  r.set(R::KA_AOIRO_GAK.at(1), std::int64_t{3'000'000});
  r.set(R::KA_AOIRO_GAK.at(5), std::int64_t{200'000});
  r.set(R::KA_AOIRO_GAK.at(4), std::int64_t{1});   // a stale total
  r.set(R::KA_TF_KIMATU.at(3), std::int64_t{500'000});
  statements::testing::write_record<R>(kStatement, r);
  x.open("HRB160B");
  EXPECT_EQ(shown(x.h, "GKNM5"), "租税公課");
  EXPECT_EQ(x.h.control("GGAK4").value().to_int(), 3'000'000);   // the first focus recomputed
  x.h.type("GGAK2", "400000");
  x.h.type("GGAK20", "600000");
  x.h.type("GGAK22", "650000");
  x.h.key("Enter");   // the last field: the totals again, the focus stays
  EXPECT_TRUE(x.h.control("GGAK22").has_focus());
  EXPECT_EQ(x.h.control("GGAK21").value().to_int(), 2'600'000);
  EXPECT_EQ(x.h.control("GGAK23").value().to_int(), 1'950'000);
  x.h.key("F9");
  r = stored();
  const struct { int line; std::int64_t amount; } lines[] = {
      {2, 400'000}, {4, 3'400'000}, {18, 200'000}, {19, 3'200'000}, {21, 2'600'000}, {23, 1'950'000}};
  for (const auto& l : lines) EXPECT_EQ(r.get_int(R::KA_AOIRO_GAK.at(l.line)), l.amount) << l.line;
  EXPECT_EQ(to_utf8(text::rtrim(r.get(R::KA_AOIRO_KNM.at(1)))), "古い名前");
  EXPECT_EQ(r.get_int(R::KA_TF_KIMATU.at(22)), 2'600'000);
  EXPECT_EQ(r.get_int(R::KA_TF_KIMATU.at(23)), 3'100'000);
}

// A total beyond nine digits is refused at the save with its line named; nothing is stored, the
// page stays, and a close by the window frame afterwards stores nothing either.
TEST(ProfitAndLoss, ATotalTooWideStoresNothing) {
  Landlord x;
  x.open("HRB160B");
  EXPECT_FALSE(x.h.exists("DATA/D0001KA.DAT"));   // the record the opening made is the save's to write
  x.h.type("GGAK1", "999999999");
  x.h.type("GGAK2", "1");
  x.h.answer(form::box::IdOK);
  x.h.key("F9");
  EXPECT_EQ(x.h.last_box_text(), "損益計算書の4行目の金額が桁数を超えています");
  EXPECT_FALSE(x.h.exists("DATA/D0001KA.DAT"));
  // The page stays with the amounts typed, for mending; the window frame's close that follows
  // refuses the same save again.
  ASSERT_TRUE(x.h.is_open("HRB160B"));
  EXPECT_EQ(x.h.shows("GGAK1"), "999,999,999");
  x.h.answer(form::box::IdOK);
  x.h.frame_close("HRB160B");
  EXPECT_EQ(x.h.boxes().size(), 2u);
  EXPECT_EQ(x.h.last_box_text(), "損益計算書の4行目の金額が桁数を超えています");
  EXPECT_FALSE(x.h.is_open("HRB160B"));
  EXPECT_FALSE(x.h.exists("DATA/D0001KA.DAT"));
}

// The balance sheet shows the blue return's line 21 as saved by the profit and loss, locked, and
// works the totals out at its save (the shared balance-sheet page's walk has its own tests).
TEST(BalanceSheet, FollowsTheBlueIncomeAndTotalsAtTheSave) {
  Landlord x;
  x.open("HRB160B");
  x.h.type("GGAK1", "2500000");
  x.h.type("GGAK5", "300000");
  x.h.key("F9");
  x.open("HRB160J");
  EXPECT_EQ(x.h.cell("TABLE1", 22, 6), "2,200,000");
  EXPECT_EQ(x.h.cell("TABLE1", 22, 4), "青色申告控除前");
  x.h.click("TABLE1", 22, 6);   // locked: the selection goes back to (1, 1)
  EXPECT_EQ(x.h.control("TABLE1").current_row(), 1);
  ASSERT_TRUE(x.h.click("TABLE1", 3, 3));
  x.h.type("800000");
  ASSERT_TRUE(x.h.click("TABLE1", 4, 6));
  x.h.type("150000");
  x.h.key("F12");
  const R::Rec r = stored();
  EXPECT_EQ(r.get_int(R::KA_TS_KIMATU.at(3)), 800'000);
  EXPECT_EQ(r.get_int(R::KA_TS_KIMATU.at(23)), 800'000);
  EXPECT_EQ(r.get_int(R::KA_TF_KIMATU.at(22)), 2'200'000);
  EXPECT_EQ(r.get_int(R::KA_TF_KIMATU.at(23)), 2'350'000);
}

}  // namespace
}  // namespace hrb::hrb160
