// The farm revenue pages on a farm company with the shipped parameters (501 on line 1, 502 on
// line 2 of both statements): the sales page HRB170Q and the revenue breakdown HRB170B, their
// rows and totals, the Enter walks, and the posting into the profit and losses with its
// refusals, each leaving the lines as they were and the page's rows saved.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/records/dka170.h"
#include "common/records/skp.h"
#include "runtime/form/runtime.h"
#include "runtime/testing/harness.h"
#include "runtime/text/text.h"
#include "statements/common/testing.h"
#include "testing/company/company.h"

namespace hrb::hrb170 {
namespace {

using form::box::IdOK;
using R = DKA170;
constexpr const char* kStatement = "DATA/D0001KA.DAT";
constexpr const char* kParameters = "DATA/S0000KP.DAT";

R::Rec stored() { return statements::testing::read_record<R>(kStatement); }
std::string bytes(const R::Rec& r, std::size_t from, std::size_t len) { return std::string(r.view().substr(from, len)); }
// The two profit and losses and the balance sheet.
std::string statements_part(const R::Rec& r) { return bytes(r, 284, 912) + bytes(r, 5555, 1104) + bytes(r, 6659, 741); }

struct Farm {
  testing::Harness h;
  Farm() {
    fixture::make_company({.business_type = 4, .name = "みどり農園"});
    R::Rec r = R::initialize();
    r.set(R::KA_AOIRO_GAK.at(3), std::int64_t{5'000});
    r.set(R::KA_AOIRO_GAK.at(8), std::int64_t{1'000});
    r.set(R::KA_SIWAKE_GAK.at(3), std::int64_t{5'000});
    r.set(R::KA_SIWAKE_GAK.at(8), std::int64_t{1'000});
    statements::testing::write_record<R>(kStatement, r);
  }
  void open(const char* page) { ASSERT_GE(h.open("HRB170.DLL", page), 0); }
  void enter(const std::string& field, const std::string& typed) {
    h.type(field, typed);
    h.key("Enter");
  }
  bool focus(const char* field) { return h.control(field).has_focus(); }
  std::vector<std::string> leave(const char* key, int boxes = 0) {
    for (int i = 0; i < boxes; ++i) h.answer(IdOK);
    h.clear_trace();
    h.key(key);
    std::vector<std::string> texts;
    for (const form::TraceEntry* b : h.boxes()) texts.push_back(to_utf8(b->text));
    return texts;
  }
};

TEST(FarmSales, RowsAndTotalsPostedTwiceGiveTheSameLines) {
  Farm x;
  x.open("HRB170Q");
  EXPECT_TRUE(x.focus("GSYURUI1"));
  x.enter("GSYURUI1", "米");
  EXPECT_TRUE(x.focus("GSAKUTUKE1"));
  x.enter("GSAKUTUKE1", "10.5");
  x.enter("GHANBAI1", "1000");
  x.enter("GTRNAME1", "農協");
  EXPECT_TRUE(x.focus("GSYURUI2"));
  x.h.type("GSAKUTUKE2", "20.3");
  x.enter("GHANBAI2", "-200");
  EXPECT_EQ(x.h.shows("GSAKUTUKEGT"), "30.8");
  EXPECT_EQ(x.h.shows("GHANBAIGT"), "800");
  x.enter("GTRNAME12", "");
  EXPECT_TRUE(x.focus("GKAJISAKU"));
  x.enter("GKAJISAKU", "1.5");
  x.enter("GKAJIHANBAI", "3000");
  EXPECT_TRUE(x.focus("GKAJIHANBAI"));
  EXPECT_EQ(x.h.shows("GHANBAIGT"), "800");   // household consumption enters no total
  x.h.click("CHECK1");
  EXPECT_TRUE(x.leave("F9").empty());

  R::Rec r = stored();
  EXPECT_EQ(to_utf8(text::rtrim(r.get(R::KA_HB_SYURUI.at(1)))), "米");
  EXPECT_EQ(r.get(R::KA_HB_SAKUTUKE.at(2)).scaled(1), 203);
  EXPECT_EQ(r.get_int(R::KA_HB_HANBAI.at(2)), -200);
  EXPECT_EQ(r.get_int(R::KA_HB_KAJIHANBAI), 3000);
  EXPECT_EQ(r.get_int(R::KA_SIWAKE_GAK.at(1)), 800);
  EXPECT_EQ(r.get_int(R::KA_SIWAKE_GAK.at(2)), 3000);
  EXPECT_EQ(r.get_int(R::KA_SIWAKE_GAK.at(4)), 8'800);
  EXPECT_EQ(r.get_int(R::KA_SIWAKE_GAK.at(39)), 7'800);
  EXPECT_EQ(r.get_int(R::KA_AOIRO_GAK.at(1)), 0);   // the blue statement is not this page's

  // Opened again: the box is clear, the totals worked out from the rows; posted again, the same.
  x.open("HRB170Q");
  EXPECT_FALSE(x.h.control("CHECK1").checked());
  EXPECT_EQ(x.h.shows("GHANBAIGT"), "800");
  x.h.click("CHECK1");
  EXPECT_TRUE(x.leave("F12").empty());
  EXPECT_EQ(std::string(stored().view()), std::string(r.view()));
}

TEST(FarmSales, RefusedPostingsLeaveTheLinesAndSaveTheRows) {
  struct Case {
    const char* what;
    std::function<void(testing::Harness&)> setup;
    const char* amount;
    std::vector<std::string> messages;
  };
  const Case cases[] = {
      {"no parameters", [](testing::Harness& h) { std::filesystem::remove(h.path(kParameters)); }, "1000",
       {"パラメタが設定されていないので転記できません！"}},
      {"501 past the last line",
       [](testing::Harness&) {
         statements::testing::set_parameter_line(kParameters, 6, SKP::kProfitAndLoss, 1, {504});
         statements::testing::set_parameter_line(kParameters, 6, SKP::kProfitAndLoss, 40, {501});
       },
       "1000", {"販売金額のパラメタが誤っているので転記できません！"}},
      {"a computed line",
       [](testing::Harness&) {
         statements::testing::set_parameter_line(kParameters, 6, SKP::kProfitAndLoss, 1, {504});
         statements::testing::set_parameter_line(kParameters, 6, SKP::kProfitAndLoss, 4, {501});
       },
       "1000", {"販売金額のパラメタが誤っているので転記できません！"}},
      {"a total too wide", [](testing::Harness&) {}, "999999999", {"収支内訳書の4行目の金額が桁数を超えています"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Farm x;
    c.setup(x.h);
    const std::string before = statements_part(stored());
    x.open("HRB170Q");
    x.enter("GHANBAI1", c.amount);
    x.h.click("CHECK1");
    std::vector<std::string> shown = x.leave("F9", static_cast<int>(c.messages.size()));
    const R::Rec r = stored();
    if (c.messages.front().starts_with("販売金額")) {
      // The household line is transferred all the same, and the chain follows it.
      EXPECT_EQ(r.get_int(R::KA_SIWAKE_GAK.at(4)), 5'000);
    } else {
      EXPECT_EQ(statements_part(r), before);
    }
    EXPECT_EQ(shown, c.messages);
    EXPECT_EQ(r.get_int(R::KA_HB_HANBAI.at(1)), std::stoll(c.amount));
    EXPECT_FALSE(x.h.is_open("HRB170Q"));
  }
}

TEST(FarmRevenue, EnterWalksTheRowsAndTheTotalsFollow) {
  Farm x;
  x.open("HRB170B");
  EXPECT_TRUE(x.focus("GKUBUN1"));
  x.enter("GKSGAK1", "1000");
  EXPECT_EQ(x.h.shows("GKSGAK14"), "1,000");
  EXPECT_TRUE(x.focus("GHANBAI1"));
  x.enter("GHANBAI1", "500");
  x.enter("GHANBAI15", "200");
  EXPECT_EQ(x.h.shows("GHANBAI14"), "500");
  EXPECT_EQ(x.h.shows("GHANBAI18"), "700");
  EXPECT_TRUE(x.focus("GSYOUHI15"));
  x.h.type("GSAKUTUKE1", "1.5");
  x.enter("GSAKUTUKE2", "2");
  EXPECT_EQ(x.h.shows("GSAKUTUKE14"), "3.5");
  const struct { const char* from; const char* to; } walk[] = {
      {"GKUBUN3", "GSAKUTUKE3"}, {"GSYUKAKU3", "GKSSURYO3"}, {"GKMGAK12", "GKUBUN13"}, {"GKMGAK13", "GKUBUN15"},
      {"GSYUKAKU15", "GHANBAI15"}, {"GSYOUHI16", "GKUBUN17"}, {"GSYOUHI17", "GKUBUN17"}};
  for (const auto& w : walk) {
    SCOPED_TRACE(w.from);
    x.h.type(w.from, "");
    x.h.key("Enter");
    EXPECT_TRUE(x.focus(w.to));
  }
}

TEST(FarmRevenue, TheSaveStoresTotalsFromTheRowsAndPostsIntoTheBlueLines) {
  Farm x;
  R::Rec r = stored();
  r.set(R::KA_NS_HANBAI.at(14), std::int64_t{9'999});   // a stale total
  r.set(R::KA_NS_SYUKAKU.at(14), std::int64_t{77});      // a field without a place on the page
  r.set(R::KA_NS_KSSURYO.at(16), std::int64_t{66});
  r.set(R::KA_NS_KUBUN.at(18), sj("残る"));
  statements::testing::write_record<R>(kStatement, r);
  const R::Rec before = stored();
  x.open("HRB170B");
  EXPECT_EQ(x.h.shows("GHANBAI14"), "9,999");   // shown as stored until an Enter
  x.h.type("GKUBUN1", "水稲");
  x.h.type("GHANBAI1", "600000");
  x.h.type("GSYOUHI1", "30000");
  x.h.type("GKSGAK1", "50000");
  x.h.type("GKMGAK1", "80000");
  x.h.type("GHANBAI15", "20000");
  x.h.click("CHECK1");
  EXPECT_TRUE(x.leave("F9").empty());

  const R::Rec s = stored();
  EXPECT_EQ(s.get_int(R::KA_NS_HANBAI.at(14)), 600'000);
  EXPECT_EQ(s.get_int(R::KA_NS_HANBAI.at(18)), 620'000);
  EXPECT_EQ(s.get_int(R::KA_NS_SYOUHI.at(18)), 30'000);
  EXPECT_EQ(s.get_int(R::KA_NS_KMGAK.at(14)), 80'000);
  const struct { int line; std::int64_t amount; } lines[] = {
      {1, 620'000}, {2, 30'000}, {4, 655'000}, {5, 50'000}, {6, 80'000}, {7, 685'000}, {31, 1'000}, {46, 684'000}};
  for (const auto& l : lines) EXPECT_EQ(s.get_int(R::KA_AOIRO_GAK.at(l.line)), l.amount) << l.line;
  EXPECT_EQ(s.get_int(R::KA_TF_KIMATU.at(22)), 684'000);   // the balance sheet follows line 46
  EXPECT_EQ(s.get_int(R::KA_SIWAKE_GAK.at(1)), 0);         // the income statement is not this page's
  // The 23 fields of the table that the page does not show, and everything outside the table
  // and the blue statement, as they were.
  EXPECT_EQ(s.get_int(R::KA_NS_SYUKAKU.at(14)), 77);
  EXPECT_EQ(s.get_int(R::KA_NS_KSSURYO.at(16)), 66);
  EXPECT_EQ(s.get(R::KA_NS_KUBUN.at(18)), before.get(R::KA_NS_KUBUN.at(18)));
  EXPECT_EQ(bytes(s, 1916, 5555 - 1916) + bytes(s, 6659, 8070 - 6659), bytes(before, 1916, 5555 - 1916) + bytes(before, 6659, 8070 - 6659));

  // The rows cleared: the totals stored as zero, the posting again from the rows.
  x.open("HRB170B");
  for (const char* f : {"GHANBAI1", "GSYOUHI1", "GKSGAK1", "GKMGAK1", "GHANBAI15"}) x.h.type(f, "0");
  x.h.click("CHECK1");
  EXPECT_TRUE(x.leave("F12").empty());
  const R::Rec z = stored();
  EXPECT_EQ(z.get_int(R::KA_NS_HANBAI.at(14)), 0);
  EXPECT_EQ(z.get_int(R::KA_NS_HANBAI.at(18)), 0);
  EXPECT_EQ(z.get_int(R::KA_AOIRO_GAK.at(1)), 0);
  EXPECT_EQ(z.get_int(R::KA_AOIRO_GAK.at(7)), 5'000);
}

TEST(FarmRevenue, ATotalTooWideOrNoParametersAreTold) {
  {
    Farm x;
    const std::string before(stored().view());
    x.open("HRB170B");
    x.h.type("GHANBAI1", "999999999");
    x.h.type("GHANBAI2", "1");
    EXPECT_EQ(x.leave("F9", 1), (std::vector<std::string>{"収入金額の内訳の14行目の金額が桁数を超えています"}));
    EXPECT_EQ(std::string(stored().view()), before);
  }
  Farm x;
  std::filesystem::remove(x.h.path(kParameters));
  const std::string lines = statements_part(stored());
  x.open("HRB170B");
  x.h.type("GKSGAK1", "1000");
  x.h.click("CHECK1");
  EXPECT_EQ(x.leave("F9", 1), (std::vector<std::string>{"パラメタが設定されていないので転記できません！"}));
  EXPECT_EQ(statements_part(stored()), lines);   // lines 5 and 6 too
  EXPECT_EQ(stored().get_int(R::KA_NS_KSGAK.at(1)), 1000);
}

}  // namespace
}  // namespace hrb::hrb170
