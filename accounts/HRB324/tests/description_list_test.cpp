// The pages of the description lists: positions of the general list, the lines and labels of the
// per-account list and where its accounts break across pages.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "accounts/HRB324/description_list.h"
#include "testing/company/company.h"
#include "testing/company/picker_caller.h"
#include "runtime/text/text.h"

namespace hrb::accounts {
namespace {

std::string u(std::string_view cp932) { return to_utf8(text::rtrim(cp932)); }

std::string three(int n) {
  std::string s = std::to_string(n);
  return std::string(3 - s.size(), '0') + s;
}

TEST(GeneralList, HoldsOneHundredSixteenTextsAPageLeftColumnFirstAndSkipsBlankTexts) {
  std::vector<HRB324A::Rec> pages;
  GeneralListPages list("000101", sj("山田商店"), [&](const HRB324A::Rec& p) { pages.push_back(p); });
  list.add("001", std::string(20, ' '));       // blank: takes no position
  for (int i = 2; i <= 118; ++i) list.add(three(i), sj("摘要" + std::to_string(i)));
  EXPECT_TRUE(list.finish());
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[0].get(HRB324A::LEFT_CODE.at(1)), Decimal(2));
  EXPECT_EQ(u(pages[0].get(HRB324A::LEFT_TEXT.at(1))), "摘要2");
  EXPECT_EQ(pages[0].get(HRB324A::LEFT_CODE.at(58)), Decimal(59));
  EXPECT_EQ(pages[0].get(HRB324A::RIGHT_CODE.at(1)), Decimal(60));
  EXPECT_EQ(u(pages[0].get(HRB324A::RIGHT_TEXT.at(58))), "摘要117");
  EXPECT_EQ(u(pages[1].get(HRB324A::LEFT_TEXT.at(1))), "摘要118");
  EXPECT_TRUE(text::is_blank(pages[1].view().substr(HRB324A::LEFT_CODE.at(2).off, 46)));
  for (const auto& p : pages) {
    EXPECT_EQ(p.get(HRB324A::COMPANY_CODE), Decimal(101));
    EXPECT_EQ(u(p.get(HRB324A::COMPANY_NAME)), "山田商店");
  }
}

TEST(GeneralList, ExactlyOneFullPageAndNothingAtAll) {
  int pages = 0;
  GeneralListPages full("000101", "", [&](const HRB324A::Rec&) { ++pages; });
  for (int i = 1; i <= 116; ++i) full.add(three(i), "X");
  EXPECT_TRUE(full.finish());
  EXPECT_EQ(pages, 1);
  GeneralListPages none("000101", "", [&](const HRB324A::Rec&) { ++pages; });
  none.add("001", "");
  EXPECT_FALSE(none.finish());
  EXPECT_EQ(pages, 1);
}

// The per-account list as pages of lines: "DE1" for a rule, else "label|[left]|[right]" with the
// brackets that stand.
struct Printed {
  std::vector<std::vector<std::string>> pages;
  void take(std::string_view group, const HRB324B::Rec& r) {
    if (group == "PH") {
      pages.emplace_back();
      EXPECT_EQ(u(r.get(HRB324B::COMPANY_NAME)), "山田商店");
      return;
    }
    ASSERT_FALSE(pages.empty()) << "a line before the first page header";
    if (group == "DE1") {
      EXPECT_EQ(r.get(HRB324B::RULE), std::string(130, '-'));
      pages.back().push_back("DE1");
      return;
    }
    EXPECT_EQ(group, "DE");
    pages.back().push_back(u(r.get(HRB324B::LABEL)) + "|" + u(r.get(HRB324B::LEFT_OPEN)) + u(r.get(HRB324B::LEFT_TEXT)) +
                           u(r.get(HRB324B::LEFT_CLOSE)) + "|" + u(r.get(HRB324B::RIGHT_OPEN)) +
                           u(r.get(HRB324B::RIGHT_TEXT)) + u(r.get(HRB324B::RIGHT_CLOSE)));
  }
};

DTK::Rec texts(int main, int sub, int n, const std::string& stem = "摘要") {
  DTK::Rec r;
  r.initialize();
  r.set(DTK::TK_KMCD, main * 1000 + sub);
  for (int i = 1; i <= n; ++i) r.set(DTK::TK_NAME.at(i), sj(stem + std::to_string(i)));
  return r;
}

std::optional<DKM::Rec> acct(int main, int sub, int external, const char* name) {
  return fixture::account_record(main, sub, external, name);
}

TEST(PerAccountList, OneTextTwoTextsAndTheLabels) {
  Printed out;
  PerAccountList list("000101", sj("山田商店"), [&](std::string_view g, const HRB324B::Rec& r) { out.take(g, r); });
  list.add(texts(101, 0, 1), acct(101, 0, 111, "普通預金口座の名前が長い"));
  list.add(texts(101, 1, 2), acct(101, 1, 111, "Ａ銀行"));
  list.add(texts(102, 0, 0), acct(102, 0, 112, "定期預金"));     // no text: nothing printed
  list.add(texts(150, 0, 3), std::nullopt);                          // no account record
  list.finish();
  ASSERT_EQ(out.pages.size(), 1u);
  EXPECT_EQ(out.pages[0], (std::vector<std::string>{
                              "(111    )|摘要1|［］",
                              "普通預金口座の|［］|［］",
                              "DE1",
                              "(111-001)|摘要1|摘要2",
                              "Ａ銀行|［］|［］",
                              "DE1",
                              "(150    )|摘要1|摘要2",
                              "＊＊＊＊＊＊＊|摘要3|［］",
                              "|［］|［］",
                              "DE1",
                          }));
}

TEST(PerAccountList, AnAccountThatWouldEndAtTheFootBeginsANewPage) {
  // Fill the first page to a known counter with two-text accounts (3 lines each with the rule),
  // then an account of L text lines: room R = 58 - counter.
  struct Case {
    int texts;       // of the last account: L = texts / 2 rounded up
    bool new_page;
  };
  // 16 accounts of 2 texts: 2 lines for the first, a rule and 2 lines for each further one, so
  // the counter stands at 48 and R = 58 - 48 = 10.
  const Case cases[] = {
      {19, true},     // L = 10: R == L
      {17, true},     // L = 9: R == L + 1
      {15, false},    // L = 8: R == L + 2, on the same page after a rule
      {21, false},    // L = 11: longer than the room left, begins here and goes on
  };
  for (const Case& c : cases) {
    Printed out;
    PerAccountList list("000101", sj("山田商店"), [&](std::string_view g, const HRB324B::Rec& r) { out.take(g, r); });
    for (int i = 0; i < 16; ++i) list.add(texts(100 + i, 0, 2), acct(100 + i, 0, 100 + i, "科目"));
    list.add(texts(300, 0, c.texts), acct(300, 0, 300, "最後"));
    list.finish();
    const std::string first = "(300    )|摘要1|摘要2";
    const auto& p1 = out.pages[0];
    if (!c.new_page) {
      ASSERT_EQ(p1.size(), 58u) << c.texts;
      EXPECT_EQ(p1[47], "DE1") << c.texts;
      EXPECT_EQ(p1[48], first) << c.texts;
    } else {
      ASSERT_EQ(out.pages.size(), 2u) << c.texts;
      EXPECT_EQ(out.pages[1][0], first) << c.texts;
      EXPECT_EQ(p1.size(), 47u) << c.texts;
      EXPECT_EQ(p1.back(), "科目|［］|［］") << c.texts;   // no rule left at the foot
    }
  }
  // Fewer than two lines left: a new page.
  Printed out;
  PerAccountList list("000101", sj("山田商店"), [&](std::string_view g, const HRB324B::Rec& r) { out.take(g, r); });
  for (int i = 0; i < 19; ++i) list.add(texts(100 + i, 0, 2), acct(100 + i, 0, 100 + i, "科目"));   // counter 57
  list.add(texts(300, 0, 1), acct(300, 0, 300, "最後"));
  list.finish();
  ASSERT_EQ(out.pages.size(), 2u);
  EXPECT_EQ(out.pages[1][0], "(300    )|摘要1|［］");
}

TEST(PerAccountList, ALongAccountContinuesWithItsCodeAndNameLabelsOnTheNextPage) {
  Printed out;
  PerAccountList list("000101", sj("山田商店"), [&](std::string_view g, const HRB324B::Rec& r) { out.take(g, r); });
  for (int i = 0; i < 16; ++i) list.add(texts(100 + i, 0, 2), acct(100 + i, 0, 100 + i, "科目"));   // counter 48, R = 10
  list.add(texts(201, 3, 40, "長"), acct(201, 3, 221, "長い科目"));                                  // L = 20
  list.finish();
  ASSERT_EQ(out.pages.size(), 2u);
  const auto& p1 = out.pages[0];
  ASSERT_EQ(p1.size(), 58u);
  EXPECT_EQ(p1[47], "DE1");
  EXPECT_EQ(p1[48], "(221-003)|長1|長2");
  EXPECT_EQ(p1[49], "長い科目|長3|長4");
  EXPECT_EQ(p1[50], "|長5|長6");
  const auto& p2 = out.pages[1];
  EXPECT_EQ(p2[0], "(221-003)|長21|長22");
  EXPECT_EQ(p2[1], "長い科目|長23|長24");
  EXPECT_EQ(p2[2], "|長25|長26");
  EXPECT_EQ(p2[10], "|［］|［］");
  EXPECT_EQ(p2[11], "DE1");        // the last page ends with a rule when it has room
  EXPECT_EQ(p2.size(), 12u);
}

}  // namespace
}  // namespace hrb::accounts
