// The registration list's rule of its entries at fault (damaged_entries, in_doubt, their box) and
// of the companies it does not hold (unlisted_companies): judged by the numbers the list keeps its
// entries under, never by their bytes alone.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "common/file_ids.h"
#include "common/records/sls.h"
#include "runtime/files/keyed_file.h"
#include "runtime/testing/harness.h"
#include "runtime/text/text.h"
#include "store/companies/company_list.h"
#include "store/companies/registration.h"
#include "testing/company/company.h"

namespace hrb::company {
namespace {

using Why = EntryAtFault::Why;

// Companies 1 (101 山田商店, current), 2 (102 鈴木商店) and 3 (103 佐藤商店), each listed under its
// number; their entries in number order.
std::vector<SLS::Rec> three_companies() {
  fixture::make_company({.number = 3, .name = "佐藤商店"});
  const SLS::Rec three = *fixture::list_entry(3);
  fixture::make_company({.number = 2, .name = "鈴木商店"});
  const SLS::Rec two = *fixture::list_entry(2);
  fixture::make_company();
  const std::vector<SLS::Rec> all = {*fixture::list_entry(1), two, three};
  fixture::write_records<SLS::Rec>(SLS::decl(), "DATA\\S0000LS.DAT", all);
  return all;
}

TEST(ListEntriesAtFault, AreJudgedByTheNumbersTheListKeepsThemUnder) {
  const std::string head = "登録リストファイル（S0000LS.DAT）の次の事業所の記録が正しくないため、この事業所は選択も削除もできません。\r";
  struct Case {
    const char* what;
    std::function<void(const std::vector<SLS::Rec>&)> damage;
    std::vector<std::pair<int, Why>> faults;   // kept under, why
    std::vector<int> in_doubt;                 // of 1, 2, 3 and 9
    std::string lines;                         // the box's lines of them
    std::vector<int> unlisted;                 // the companies the list does not hold
  };
  const Case cases[] = {
      {"a whole list", [](const auto&) {}, {}, {}, "", {}},
      // Both entries read 101 山田商店: which of them is company 1's nothing tells, and company 2
      // is hidden under the number of one of them.
      {"row 2 holding row 1's bytes", [](const auto& e) { fixture::garble_record("SLS ", "0002", 0, e[0].str()); },
       {{1, Why::NamedTwice}, {2, Why::OtherNumber}}, {1, 2}, "ｺｰﾄﾞ 101 山田商店（ﾌｧｲﾙNo 0001・0002）", {2}},
      {"row 2's number changed to 0009 in its bytes",
       [](const auto&) { fixture::garble_record("SLS ", "0002", SLS::LS_FLNO.off + 3, "9"); },
       {{2, Why::OtherNumber}}, {2, 9}, "ｺｰﾄﾞ 102 鈴木商店", {2}},
      {"row 2 stored under 0009", [](const auto&) { fixture::store_under("SLS ", "0002", "0009"); },
       {{9, Why::OtherNumber}}, {2, 9}, "ｺｰﾄﾞ 102 鈴木商店", {2}},
      // A free entry names no company: only its own number is in doubt.
      {"row 2 holding a free entry of 0001",
       [](const auto&) { fixture::garble_record("SLS ", "0002", 0, free_entry(1).str()); },
       {{2, Why::OtherNumber}}, {2}, "空きの記録（ﾌｧｲﾙNo 0002）", {2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::Harness h;
    c.damage(three_companies());
    common::FileIds ids;
    files::KeyedFile ls(SLS::decl());
    ASSERT_EQ(ls.open(ids.fget_prc("SLS "), files::OpenMode::Input), files::status::kOk);
    const files::Got<std::vector<EntryAtFault>> faults = damaged_entries(ls);
    ASSERT_TRUE(faults.read());
    std::vector<std::pair<int, Why>> got;
    for (const EntryAtFault& f : *faults) got.emplace_back(f.kept_under, f.why);
    EXPECT_EQ(got, c.faults);
    std::vector<int> doubted;
    for (const int n : {1, 2, 3, 9})
      if (in_doubt(*faults, n)) doubted.push_back(n);
    EXPECT_EQ(doubted, c.in_doubt);
    if (!faults->empty()) {
      EXPECT_EQ(to_utf8(damaged_entries_text(*faults, "再作成してください。")), head + c.lines + "\r再作成してください。");
    }
    const Unlisted unlisted = unlisted_companies(ids, ls);
    ASSERT_TRUE(unlisted.read);
    std::vector<int> numbers;
    for (const SLS::Rec& e : unlisted.companies) numbers.push_back(static_cast<int>(e.get_int(SLS::LS_FLNO)));
    EXPECT_EQ(numbers, c.unlisted);
    EXPECT_EQ(ls.close(), files::status::kOk);
  }
}

}  // namespace
}  // namespace hrb::company
