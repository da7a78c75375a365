// The ledger browse beside the single-line entry: the compact window, the requests through
// RB070-INTERFACE (a request of the other side is never written over), the refresh after the
// entry has posted, the close; and the notice of a balance past 11 digits.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "common/records/rb070_interface.h"
#include "testing/company/company.h"
#include "runtime/shared/shared.h"
#include "runtime/testing/fail_calls.h"
#include "runtime/testing/harness.h"
#include "runtime/text/text.h"

namespace hrb {
namespace {

using RB = RB070_INTERFACE;
using ::hrb::testing::FailCalls;

// One-line slips: a receipt 現金 / 売上 or a payment 旅費交通費 / 現金, posted with their totals.
void post_lines(const std::vector<std::tuple<int, std::int64_t, long long, bool>>& lines) {
  std::vector<fixture::Entry> entries;
  for (const auto& [slip, date, amount, receipt] : lines)
    entries.push_back({slip, date, receipt ? 100000 : 734000, receipt ? 501000 : 100000, amount});
  fixture::post(entries);
}

std::string rb() { return std::string(shared::record<RB>().data(), RB::kSize); }

TEST(Ledger, BesideTheEntry) {
  testing::Harness h;
  fixture::make_company({.taxation = 1, .entry = 0});
  std::vector<std::tuple<int, std::int64_t, long long, bool>> lines;
  for (int i = 1; i <= 12; ++i) lines.push_back({i, 20240400 + i, 1000LL * i, i % 4 != 0});
  post_lines(lines);
  auto& area = shared::record<RB>();
  std::memset(area.data(), '0', RB::kSize);
  area.set(RB::IF_CALL_KB, 1);                   // the entry's F9
  ASSERT_GT(h.open("HRB070.DLL", "HRB070"), 0);
  EXPECT_EQ(h.control("GD-I-TBL").rows(), 10);
  EXPECT_EQ(h.shows("PF11"), "入力へ");
  EXPECT_EQ(h.control("PF11").font_weight(), 700);
  EXPECT_EQ(h.cell("GD-I-TBL", 1, 4), "★ 期 首 残 高");
  EXPECT_EQ(h.cell("GD-I-TBL", 9, 1), "4");          // five lines: the carry-forward and four postings

  // The entry's request 02 is still in IF-REQ: a chosen slip waits for the next tick.
  area.set(RB::IF_REQ, 2);
  h.click("GD-I-TBL", 4, 3);                         // the second row of line 2: slip 1
  EXPECT_EQ(area.get_int(RB::IF_REQ), 2);
  h.control("PF11").set_font_weight(400);
  h.wait(2000);
  EXPECT_EQ(h.control("PF11").font_weight(), 700);   // 02 taken: the ledger has the input
  EXPECT_EQ(area.get_int(RB::IF_REQ), 3);
  EXPECT_EQ(area.get_int(RB::IF_SWNO), 1);
  area.set(RB::IF_REQ, 0);                           // the entry acts on it
  h.click("GD-I-TBL", 2, 3);                         // line 1, the carry-forward: no slip
  EXPECT_EQ(area.get_int(RB::IF_REQ), 0);

  // The entry posts an earlier receipt while the second page is shown: the next tick rebuilds
  // the page from the same posting with the balances the new one moves.
  h.key("F8");
  EXPECT_EQ(h.cell("GD-I-TBL", 1, 1), "5");
  EXPECT_EQ(h.cell("GD-I-TBL", 1, 9), "7,000");      // 1,000 + 2,000 + 3,000 - 4,000 + 5,000
  post_lines({{50, 20240402, 50, true}});
  area.set(RB::IF_UPD_KB, 1);
  h.wait(2000);
  EXPECT_EQ(area.get_int(RB::IF_UPD_KB), 0);
  EXPECT_EQ(h.cell("GD-I-TBL", 1, 1), "5");
  EXPECT_EQ(h.cell("GD-I-TBL", 1, 9), "7,050");
  EXPECT_EQ(h.cell("GD-I-TBL", 3, 9), "13,050");
  // Back over the account's first postings (no carry-forward: the page before does not reach
  // before the date), then a posting there: the page is built again from its first line.
  h.key("F7");
  EXPECT_EQ(h.cell("GD-I-TBL", 1, 1), "1");
  post_lines({{51, 20240402, 7, false}});
  area.set(RB::IF_UPD_KB, 1);
  h.wait(2000);
  EXPECT_EQ(h.cell("GD-I-TBL", 5, 1), "50");
  EXPECT_EQ(h.cell("GD-I-TBL", 7, 1), "51");
  EXPECT_EQ(h.cell("GD-I-TBL", 7, 9), "3,043");

  h.key("F11");                                       // 入力へ
  EXPECT_EQ(area.get_int(RB::IF_REQ), 1);
  EXPECT_EQ(h.control("PF11").font_weight(), 400);
  h.key("F12");
  EXPECT_EQ(rb(), std::string(23, '0'));
}

TEST(Ledger, ABalancePastElevenDigitsIsNotShownCut) {
  testing::Harness h;
  fixture::make_company({.taxation = 1, .entry = 0});
  post_lines({{1, 20240401, 99'999'999'999LL, true}, {2, 20240402, 5, true}, {3, 20240403, 10, false}});
  std::memset(shared::record<RB>().data(), '0', RB::kSize);
  h.answer(form::box::IdOK);
  ASSERT_GT(h.open("HRB070.DLL", "HRB070"), 0);
  EXPECT_EQ(h.last_box_text(), "残高が11桁を超えるため表示できません。");
  EXPECT_EQ(h.cell("GD-I-TBL", 3, 9), "99,999,999,999");
  EXPECT_EQ(h.cell("GD-I-TBL", 5, 9), "");           // 100,000,000,004: not cut to 4
  EXPECT_EQ(h.cell("GD-I-TBL", 7, 9), "99,999,999,994");
  h.key("F12");
}

// A journal that cannot be opened or read as the ledger opens: a message naming it, and the screen
// closes rather than stay open on an empty page.  One whose read fails later, as a page is asked
// for: told once, and no rows on that page nor on any asked for after it.
TEST(Ledger, AnUnreadableJournalIsToldAndShowsNoRows) {
  struct Case {
    const char* what;
    std::function<std::string(std::string)> damage;
  };
  const Case cases[] = {
      {"cut to half", [](std::string b) { return b.substr(0, b.size() / 2); }},
      {"emptied", [](std::string) { return std::string(); }},
      {"a text in its place", [](std::string) { return std::string("not a journal\r\n"); }},
      {"pages overwritten after the first few",
       [](std::string b) {
         std::size_t i = 0;
         for (char& ch : b)
           if (i++ >= 6 * 8192) ch = static_cast<char>(i * 7919 % 251);
         return b;
       }},
  };
  testing::Harness h;
  fixture::make_company({.taxation = 1, .entry = 0});
  std::vector<std::tuple<int, std::int64_t, long long, bool>> lines;
  for (int i = 1; i <= 400; ++i) lines.push_back({i, 20240401 + i % 28, 100LL * i, i % 3 != 0});
  post_lines(lines);
  constexpr const char* mt = "DATA/D0001MT.DAT";
  ASSERT_TRUE(h.exists(mt));
  const std::string whole = h.bytes(mt);
  ASSERT_GT(whole.size(), 12u * 8192);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::memset(shared::record<RB>().data(), '0', RB::kSize);
    h.put_bytes(mt, c.damage(whole));
    h.answer(form::box::IdOK);
    h.open("HRB070.DLL", "HRB070");
    EXPECT_EQ(h.last_box_text().rfind("元帳データ（D0001MT.DAT）が読めません（ｺｰﾄﾞ=", 0), 0u) << h.last_box_text();
    EXPECT_FALSE(h.is_open("HRB070"));
  }

  h.put_bytes(mt, whole);
  std::memset(shared::record<RB>().data(), '0', RB::kSize);
  ASSERT_GT(h.open("HRB070.DLL", "HRB070"), 0);
  ASSERT_NE(h.cell("GD-I-TBL", 3, 1), "");
  const std::size_t boxes = h.boxes().size();
  h.answer(form::box::IdOK);
  FailCalls::fail(::hrb::testing::kRead, "D0001MT.DAT", 1, EIO, 1000);
  h.key("F8");
  FailCalls::off();
  ASSERT_EQ(h.boxes().size(), boxes + 1);
  EXPECT_EQ(h.last_box_text().rfind("元帳データ読込エラー。 ｺｰﾄﾞ=95", 0), 0u) << h.last_box_text();
  for (const char* key : {"", "F8", "F7"}) {
    if (*key) h.key(key);
    for (int r = 1; r <= 6; ++r)
      for (int col : {1, 4, 7, 9}) EXPECT_EQ(h.cell("GD-I-TBL", r, col), "") << key << " row " << r << " col " << col;
  }
  EXPECT_EQ(h.boxes().size(), boxes + 1);   // told once
  h.key("F12");
}

// A read of the account master that fails as a page is built (the counter account's name, a
// month's totals): told by the master's name and code, and the page left blank, never lines
// whose counter account shows no name as if it had none.  The next key reads it again.
TEST(Ledger, ACounterAccountThatCannotBeReadIsToldAndNoLineShownWithoutIt) {
  testing::Harness h;
  fixture::make_company({.taxation = 1, .entry = 0});
  std::vector<std::tuple<int, std::int64_t, long long, bool>> lines;
  for (int i = 1; i <= 30; ++i) lines.push_back({i, 20240401 + i % 28, 100LL * i, i % 3 != 0});
  post_lines(lines);
  std::memset(shared::record<RB>().data(), '0', RB::kSize);
  ASSERT_GT(h.open("HRB070.DLL", "HRB070"), 0);
  const std::string first_slip = h.cell("GD-I-TBL", 3, 1), first_name = h.cell("GD-I-TBL", 3, 4);
  ASSERT_NE(first_slip, "");
  ASSERT_NE(first_name, "");
  const std::size_t boxes = h.boxes().size();
  h.answer(form::box::IdOK);
  FailCalls::fail(::hrb::testing::kRead, "D0001KM.DAT", 1, EIO, 1000);
  h.key("F8");
  FailCalls::off();
  ASSERT_EQ(h.boxes().size(), boxes + 1);
  EXPECT_EQ(h.last_box_text().rfind("科目マスタ読込エラー。 ｺｰﾄﾞ=95", 0), 0u) << h.last_box_text();
  for (int r = 1; r <= 16; ++r)
    for (int col : {1, 3, 4, 7, 9}) EXPECT_EQ(h.cell("GD-I-TBL", r, col), "") << "row " << r << " col " << col;
  // Read again with nothing failing, the account and its first page are there.
  h.key("F6");
  h.key("F5");
  EXPECT_EQ(h.cell("GD-I-TBL", 1, 4), "★ 期 首 残 高");
  EXPECT_EQ(h.cell("GD-I-TBL", 3, 1), first_slip);
  EXPECT_EQ(h.cell("GD-I-TBL", 3, 4), first_name);
  EXPECT_EQ(h.boxes().size(), boxes + 1);
  h.key("F12");
}

// The settings file through the screen: missing, then hand-edited with digits no option can have;
// each close leaves one valid line.
TEST(Ledger, OpenAndCloseLeaveAValidSettingsLine) {
  testing::Harness h;
  fixture::make_company({.taxation = 1, .entry = 0});
  post_lines({{1, 20240401, 1000, true}});
  std::memset(shared::record<RB>().data(), '0', RB::kSize);
  auto first_line = [] {
    std::ifstream in("HRB070.INI", std::ios::binary);
    std::string line;
    std::getline(in, line);
    return line.substr(0, 13);
  };
  std::filesystem::remove("HRB070.INI");
  ASSERT_GT(h.open("HRB070.DLL", "HRB070"), 0);
  h.key("F12");
  EXPECT_EQ(first_line(), "1111111112911");
  {
    std::ofstream out("HRB070.INI", std::ios::binary);
    out << "2305295270553\r\n";
  }
  ASSERT_GT(h.open("HRB070.DLL", "HRB070"), 0);
  h.key("F12");
  EXPECT_EQ(first_line(), "2311211212931");
}

}  // namespace
}  // namespace hrb
