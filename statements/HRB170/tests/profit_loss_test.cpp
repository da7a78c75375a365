// Both farm profit and losses, HRB170O (48 lines) and HRB170U (39 lines), on a farm company:
// the Enter chains, the totals on Enter and at the save, the refusals of amounts and totals too
// wide, the balance sheet following line 46, and a save that leaves every other byte alone.

#include <gtest/gtest.h>

#include <string>

#include "common/records/dka170.h"
#include "common/records/hrb170_common_area.h"
#include "runtime/form/runtime.h"
#include "runtime/shared/shared.h"
#include "runtime/testing/harness.h"
#include "runtime/text/text.h"
#include "statements/common/testing.h"
#include "testing/company/company.h"

namespace hrb::hrb170 {
namespace {

using form::box::IdOK;
using R = DKA170;
constexpr const char* kStatement = "DATA/D0001KA.DAT";

R::Rec stored() { return statements::testing::read_record<R>(kStatement); }
std::int64_t shown(testing::Harness& h, int line) { return h.control("GGAK" + std::to_string(line)).value().to_int(); }
std::int64_t exit_code() { return shared::record<HRB170_COMMON_AREA>().get_int(HRB170_COMMON_AREA::HUB_EXIT_CODE); }

struct Farm {
  testing::Harness h;
  Farm() { fixture::make_company({.business_type = 4, .name = "みどり農園"}); }
  void open(const char* page) { ASSERT_GE(h.open("HRB170.DLL", page), 0); }
  void enter(int line, const std::string& typed) {
    h.type("GGAK" + std::to_string(line), typed);
    h.key("Enter");
  }
};

// The record with every byte outside [from, from + len) and the ranges `also` blanked.
std::string outside(const R::Rec& r, std::initializer_list<std::pair<std::size_t, std::size_t>> parts) {
  std::string v(r.view());
  for (auto [from, len] : parts) v.replace(from, len, len, ' ');
  return v;
}
constexpr std::pair<std::size_t, std::size_t> kBlueTable{284, 912}, kIncomeTable{6659, 741};
// Liabilities row 22 at the end of the year and the four totals of row 23.
constexpr std::pair<std::size_t, std::size_t> kRow22{5555 + 21 * 48 + 43, 5}, kRow23{5555 + 22 * 48, 48};

TEST(FarmBluePl, EnterFollowsTheChainAndPassesTheTypedTotalsBy) {
  Farm x;
  x.open("HRB170O");
  EXPECT_TRUE(x.h.control("GGAK1").has_focus());
  std::vector<std::string> order{"GGAK1"};
  for (int step = 0; step < 70; ++step) {
    x.h.key("Enter");
    std::string at;
    for (const form::Control* c : x.h.active().controls())
      if (c->has_focus()) at = c->name();
    if (at == order.back()) break;
    order.push_back(at);
  }
  std::vector<std::string> expected{"GGAK1", "GGAK2", "GGAK3", "GGAK5", "GGAK6"};
  for (int n = 8; n <= 30; ++n) expected.insert(expected.end(), {"GKNM" + std::to_string(n), "GGAK" + std::to_string(n)});
  expected.insert(expected.end(), {"GGAK32", "GGAK33", "GGAK34"});
  for (int n : {37, 38, 39, 41, 42, 43, 44}) expected.insert(expected.end(), {"GKNM" + std::to_string(n), "GGAK" + std::to_string(n)});
  expected.push_back("GGAK47");   // and there the focus stays
  EXPECT_EQ(order, expected);
  // From the typed totals Enter goes on as from their neighbours.
  x.enter(36, "5");
  EXPECT_TRUE(x.h.control("GKNM37").has_focus());
  x.enter(46, "5");
  EXPECT_TRUE(x.h.control("GGAK47").has_focus());
}

TEST(FarmBluePl, TotalsOnEnterAndAtTheSaveAgreeWithTheLines) {
  Farm x;
  x.open("HRB170O");
  x.enter(1, "1000000");
  x.enter(2, "50000");
  x.enter(5, "300000");
  x.enter(6, "200000");
  EXPECT_EQ(shown(x.h, 4), 1'050'000);
  EXPECT_EQ(shown(x.h, 7), 950'000);
  x.h.type("GKNM8", "種苗費");
  x.enter(8, "-20000");            // a negative expense
  x.enter(32, "10000");
  x.enter(33, "30000");
  x.enter(34, "5000");
  EXPECT_EQ(shown(x.h, 31), -20'000);
  EXPECT_EQ(shown(x.h, 35), -45'000);
  x.enter(36, "123");              // a typed total is replaced at the next Enter
  EXPECT_EQ(shown(x.h, 36), 995'000);
  x.h.type("GKNM37", "貸倒引当金");
  x.enter(37, "1000");
  x.enter(41, "4000");
  x.enter(47, "650000");
  EXPECT_EQ(shown(x.h, 46), 992'000);
  EXPECT_EQ(shown(x.h, 48), 342'000);
  EXPECT_TRUE(x.h.control("GGAK47").has_focus());

  // Changed without Enter: the save works the totals out again.
  x.h.type("GGAK3", "8000");
  x.h.key("F9");
  EXPECT_FALSE(x.h.is_open("HRB170O"));
  EXPECT_EQ(exit_code(), 1);
  const R::Rec r = stored();
  const struct { int line; std::int64_t amount; } lines[] = {
      {3, 8'000}, {4, 1'058'000}, {7, 958'000}, {8, -20'000}, {31, -20'000}, {35, -45'000},
      {36, 1'003'000}, {40, 1'000}, {45, 4'000}, {46, 1'000'000}, {47, 650'000}, {48, 350'000}};
  for (const auto& l : lines) EXPECT_EQ(r.get_int(R::KA_AOIRO_GAK.at(l.line)), l.amount) << l.line;
  EXPECT_EQ(to_utf8(text::rtrim(r.get(R::KA_AOIRO_KMK.at(8)))), "種苗費");
  EXPECT_EQ(to_utf8(text::rtrim(r.get(R::KA_AOIRO_KMK.at(37)))), "貸倒引当金");
  // The balance sheet follows line 46.
  EXPECT_EQ(r.get_int(R::KA_TF_KIMATU.at(22)), 1'000'000);
  EXPECT_EQ(r.get_int(R::KA_TF_KIMATU.at(23)), 1'000'000);
}

TEST(FarmBluePl, ASaveLeavesEveryOtherByteAndTheFixedNamesAlone) {
  Farm x;
  R::Rec r = R::initialize();
  for (int n = 1; n <= 48; ++n) {
    r.set(R::KA_AOIRO_KMK.at(n), sj("行名") + std::to_string(n));
    r.set(R::KA_AOIRO_GAK.at(n), std::int64_t{n * 1000});
  }
  r.set(R::KA_NAME, sj("田中一郎"));
  r.set(R::KA_TS_KISYU.at(1), std::int64_t{777});
  r.set(R::KA_SIWAKE_GAK.at(1), std::int64_t{555});
  r.set(R::KA_HB_KAJIHANBAI, std::int64_t{333});
  statements::testing::write_record<R>(kStatement, r);
  const R::Rec before = stored();
  x.open("HRB170O");
  EXPECT_EQ(shown(x.h, 4), 4000);   // the stored totals as stored
  EXPECT_EQ(to_utf8(text::rtrim(x.h.control("GKNM8").text())), "行名8");
  x.h.key("F12");
  EXPECT_EQ(exit_code(), 0);
  const R::Rec after = stored();
  EXPECT_EQ(outside(after, {kBlueTable, kRow22, kRow23}), outside(before, {kBlueTable, kRow22, kRow23}));
  for (int n : {1, 4, 36, 46, 48})
    EXPECT_EQ(after.get(R::KA_AOIRO_KMK.at(n)), before.get(R::KA_AOIRO_KMK.at(n))) << n;
  EXPECT_EQ(after.get_int(R::KA_AOIRO_GAK.at(4)), 6000);   // 1 + 2 + 3 worked out again
}

TEST(FarmBluePl, AmountsAndTotalsTooWideAreRefused) {
  Farm x;
  x.open("HRB170O");
  x.h.key("F12");   // the empty record stored
  const std::string empty(stored().view());
  x.open("HRB170O");
  // Ten digits cannot be typed into a nine-digit line.
  x.h.type("GGAK1", "1234567890");
  x.h.key("Enter");
  EXPECT_LE(shown(x.h, 1), 999'999'999);
  // Two lines of nine digits: their subtotal does not fit its line, is shown whole in the
  // subtotal's wider box, and the save stores nothing.
  x.h.clear_trace();
  x.enter(8, "999999999");
  x.enter(9, "999999999");
  EXPECT_EQ(to_utf8(x.h.control("GGAK31").display_text()), " 1,999,999,998");
  x.h.answer(IdOK);
  x.h.key("F9");
  EXPECT_EQ(x.h.boxes().size(), 1u);
  EXPECT_NE(x.h.last_box_text().find("31"), std::string::npos) << x.h.last_box_text();
  EXPECT_EQ(std::string(stored().view()), empty);
}

TEST(FarmBluePl, AnAmountThatIsNoNumberIsShownAsZeroWithOneNotice) {
  Farm x;
  R::Rec r = R::initialize();
  r.set(R::KA_AOIRO_GAK.at(1), std::int64_t{1000});
  std::string bytes(r.view());
  bytes[R::KA_AOIRO_GAK.at(2).off] = static_cast<char>(0xAB);   // two bad nibbles in line 2, one in line 3
  bytes[R::KA_AOIRO_GAK.at(3).off + 1] = static_cast<char>(0xA0);
  R::Rec bad;
  std::copy(bytes.begin(), bytes.end(), bad.bytes().begin());
  statements::testing::write_record<R>(kStatement, bad);
  x.h.answer(IdOK);
  x.open("HRB170O");
  EXPECT_EQ(x.h.boxes().size(), 1u);
  EXPECT_EQ(x.h.last_box_text(), "読めない金額を０として表示しました！");
  EXPECT_EQ(shown(x.h, 1), 1000);
  EXPECT_EQ(shown(x.h, 2), 0);
  x.h.key("F9");
  EXPECT_EQ(stored().get_int(R::KA_AOIRO_GAK.at(2)), 0);
  EXPECT_TRUE(codec::packed_valid(stored().view().data() + R::KA_AOIRO_GAK.at(3).off, 9));
}

TEST(FarmIncomePl, TheWorkedExampleAndTheChain) {
  Farm x;
  x.open("HRB170U");
  // No statement data: the empty farm record is made for the save, the page blank.
  EXPECT_FALSE(x.h.exists("DATA/D0001KA.DAT"));
  EXPECT_TRUE(x.h.control("GGAK1").has_focus());
  x.enter(1, "1000000");
  x.enter(2, "50000");
  x.enter(3, "0");
  x.enter(5, "200000");
  x.enter(6, "300000");
  EXPECT_TRUE(x.h.control("GKNM8").has_focus());
  for (int n = 8; n <= 12; ++n) x.enter(n, "100000");
  x.h.type("GKNM13", "肥料費");
  x.enter(13, "50000");
  x.h.type("GGAK30", "");
  x.h.key("Enter");
  EXPECT_TRUE(x.h.control("GGAK31").has_focus());   // past the name of line 31
  x.h.type("GKNM31", "");
  x.h.key("Enter");
  EXPECT_TRUE(x.h.control("GGAK31").has_focus());
  x.enter(32, "10000");
  x.enter(33, "20000");
  x.enter(34, "5000");
  EXPECT_TRUE(x.h.control("GGAK38").has_focus());
  x.enter(38, "100000");
  EXPECT_TRUE(x.h.control("GGAK38").has_focus());
  const struct { int line; std::int64_t amount; } lines[] = {
      {4, 1'050'000}, {7, 1'150'000}, {35, 35'000}, {36, 535'000}, {37, 615'000}, {39, 515'000}};
  for (const auto& l : lines) EXPECT_EQ(shown(x.h, l.line), l.amount) << l.line;
  // The last page: F9 goes back to the hub.
  x.h.type("GGAK38", "200000");
  x.h.key("F9");
  EXPECT_FALSE(x.h.is_open("HRB170U"));
  EXPECT_EQ(exit_code(), 0);
  const R::Rec r = stored();
  EXPECT_EQ(r.get_int(R::KA_GYOUSYU_KBN), 3);
  EXPECT_EQ(r.get_int(R::KA_SIWAKE_GAK.at(39)), 415'000);
  EXPECT_EQ(to_utf8(text::rtrim(r.get(R::KA_SIWAKE_KMK.at(13)))), "肥料費");
}

TEST(FarmIncomePl, ASaveLeavesEveryOtherByteAlone) {
  Farm x;
  R::Rec r = R::initialize();
  for (int n = 1; n <= 39; ++n) r.set(R::KA_SIWAKE_KMK.at(n), sj("名") + std::to_string(n));
  r.set(R::KA_AOIRO_GAK.at(46), std::int64_t{9000});
  r.set(R::KA_HB_HANBAI.at(1), std::int64_t{700});
  statements::testing::write_record<R>(kStatement, r);
  const R::Rec before = stored();
  x.open("HRB170U");
  x.h.type("GKNM8", "変えた");
  x.h.key("F8");
  EXPECT_EQ(exit_code(), 2);
  const R::Rec after = stored();
  EXPECT_EQ(outside(after, {kIncomeTable}), outside(before, {kIncomeTable}));
  EXPECT_EQ(to_utf8(text::rtrim(after.get(R::KA_SIWAKE_KMK.at(8)))), "変えた");
  for (int n : {1, 7, 32, 39}) EXPECT_EQ(after.get(R::KA_SIWAKE_KMK.at(n)), before.get(R::KA_SIWAKE_KMK.at(n))) << n;
}

}  // namespace
}  // namespace hrb::hrb170
