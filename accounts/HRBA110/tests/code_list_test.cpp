// The external-code list pages: frames, cells, and what differs from the chart of accounts'
// list: the 999 rule follows the external code, and accounts before any section get no heading.
#include <gtest/gtest.h>

#include "accounts/HRBA110/code_list.h"
#include "runtime/text/text.h"
#include "testing/company/company.h"

namespace hrb::accounts {
namespace {

std::string record(int main, int code, std::string_view name) {
  return std::string(fixture::model_account(main, 0, code, name).view());
}

std::string line(const HRBA110A::Rec& page, int position) {
  const auto f = position <= 58 ? HRBA110A::LEFT.at(position) : HRBA110A::RIGHT.at(position - 58);
  return to_utf8(text::rtrim(page.get(f)));
}

std::vector<HRBA110A::Rec> pages_of(int type, const std::vector<std::string>& records, const CodeListFrame& frame) {
  std::vector<HRBA110A::Rec> out;
  CodeListPages pages(frame, type, [&](const HRBA110A::Rec& p) { out.push_back(p); });
  for (const auto& r : records) pages.add(r);
  pages.finish();
  return out;
}

TEST(CodeList, FramesAndCells) {
  const CodeListFrame m = model_frame(3);
  EXPECT_EQ(to_utf8(m.caption), "不動産・賃貸業");
  EXPECT_EQ(to_utf8(m.title), "外部モデル一覧表");
  EXPECT_EQ(m.jcd, "");
  EXPECT_EQ(company_frame(123, sj("山田商店")).jcd, "(   123)");
  EXPECT_EQ(company_frame(0, "").jcd, "(     0)");
  EXPECT_EQ(to_utf8(company_frame(0, "").title), "科 目 一 覧 表  ");

  EXPECT_EQ(to_utf8(code_cell(record(101, 7, "普通預金"))), "007 (101)  普通預金           ");
  // Twenty bytes of name: the cell has room for 19, so the last double-byte character goes whole.
  const std::string cell = code_cell(record(101, 7, "あいうえおかきくけこ"));
  EXPECT_EQ(cell.size(), 30u);
  EXPECT_EQ(to_utf8(cell), "007 (101)  あいうえおかきくけ ");
}

TEST(CodeList, PagesKeepTheirFrameAndTheLastAccountFollowsItsExternalCode) {
  std::vector<std::string> recs;
  for (int i = 0; i < 120; ++i) recs.push_back(record(100 + i % 100, i + 1, "科目"));
  recs.push_back(record(150, 999, "最後"));
  const CodeListFrame frame = company_frame(123, sj("山田商店"));
  const auto pages = pages_of(1, recs, frame);
  ASSERT_EQ(pages.size(), 2u);
  for (std::size_t i = 0; i < pages.size(); ++i) {
    EXPECT_EQ(pages[i].get_int(HRBA110A::PAGE), static_cast<int>(i + 1));
    EXPECT_EQ(to_utf8(text::rtrim(pages[i].get(HRBA110A::CAPTION))), "山田商店");
    EXPECT_EQ(std::string(pages[i].get(HRBA110A::JCD)), "(   123)");
  }
  // Page 2: heading, accounts 115-120 on lines 2-7, two empty lines, the code-999 account.
  EXPECT_EQ(line(pages[1], 1), "      【 流  動  資  産 】");
  EXPECT_EQ(line(pages[1], 7).substr(0, 9), "120 (119)");
  EXPECT_EQ(line(pages[1], 8), "");
  EXPECT_EQ(line(pages[1], 10).substr(0, 9), "999 (150)");
}

TEST(CodeList, AccountsBeforeAnySectionStandWithoutAHeading) {
  const auto pages = pages_of(3, {record(901, 1, "雑費"), record(902, 2, "消耗品")}, model_frame(3));
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(line(pages[0], 1).substr(0, 9), "001 (901)");
  EXPECT_EQ(line(pages[0], 2).substr(0, 9), "002 (902)");
}

}  // namespace
}  // namespace hrb::accounts
