// The statement print: the pages of each content and order, the rows each form takes (form D of
// both editions), what a line holds and the page head's range.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "books/statement_layout/print.h"
#include "runtime/print/check.h"
#include "runtime/print/service.h"
#include "runtime/text/text.h"

namespace hrb::books::statement {
namespace {

// A table whose row r is named "R<r>" and holds r in every amount, shown.
Table numbered(Edition ed) {
  Table t;
  t.edition = ed;
  for (int r = 1; r <= kRows; ++r) {
    Row& row = t.rows[static_cast<std::size_t>(r)];
    row.kind = 1;
    row.name = text::fit("R" + std::to_string(r), 20);
    row.forward = row.dr = row.cr = row.balance = r;
    row.ratio = r;
  }
  return t;
}

struct Printed {
  std::string form, rec;
  std::string line(int n) const { return rec.substr(static_cast<std::size_t>(60 * (n - 1)), 60); }
  std::string name(int n) const { return std::string(text::rtrim(line(n).substr(0, 14))); }
};

Printed print(const Table& t, char letter, PeriodDateTable& periods) {
  Printed p;
  print_page(t, letter, {123456789, sj("山田商店"), 0, 0}, periods, [&](std::string_view f, std::string_view r) {
    p.form = f;
    p.rec = r;
  });
  return p;
}

PeriodDateTable year2024() {
  PeriodDateTable p{};
  for (int n = 1; n <= 20; ++n) p[static_cast<std::size_t>(n)] = {20240000 + n * 100 + 1, 20240000 + n * 100 + 28};
  p[13] = {20241231, 20241231};
  p[14] = {20241299, 20241299};
  return p;
}

TEST(StatementPrint, RecordsMatchTheirLayouts) {
  print::layouts().set_dirs({std::filesystem::path(HRB_SOURCE_DIR) / "layouts"});
  struct Case { char letter; std::size_t size; std::span<const files::FieldInfo> fields; };
  const Case cases[] = {{'C', PageCDE::kSize, PageCDE::kFields}, {'D', PageCDE::kSize, PageCDE::kFields},
                        {'E', PageCDE::kSize, PageCDE::kFields}, {'F', PageF::kSize, PageF::kFields},
                        {'G', PageG::kSize, PageG::kFields},     {'H', PageH::kSize, PageH::kFields}};
  for (Edition ed : {Edition::NetAssets, Edition::Capital})
    for (const Case& c : cases) {
      const std::string form = form_name(ed, c.letter);
      EXPECT_EQ(print::check_record(print::layouts().get(form), "ALLF", c.size, c.fields), std::vector<std::string>{})
          << form;
    }
}

TEST(StatementPrint, PagesByContentOrderAndBusinessType) {
  struct Case { std::string naiyo, jyun; int type; std::string pages; };
  const Case cases[] = {
      {"1", "1", 1, "CDEF"}, {"1", "2", 1, "EFCD"}, {"1", "", 1, "EFCD"},   {"1", "x", 2, "EGCD"},
      {"2", "2", 1, "CD"},   {"3", "1", 2, "EG"},   {"3", "1", 3, "EH"},    {"3", "1", 4, "EH"},
      {"1   ", "1  ", 1, "CDEF"},   // trailing blanks are part of any box's text
      {" 1", "1", 1, ""},    {"12", "1", 1, ""},    {"4", "1", 1, ""},     {"", "1", 1, ""},
  };
  for (const Case& c : cases) {
    const std::vector<char> got = print_order(c.naiyo, c.jyun, c.type);
    EXPECT_EQ(std::string(got.begin(), got.end()), c.pages) << "'" << c.naiyo << "' '" << c.jyun << "' " << c.type;
  }
}

TEST(StatementPrint, FormDTakesItsEditionsRows) {
  PeriodDateTable periods = year2024();
  const Printed cap = print(numbered(Edition::Capital), 'D', periods);
  EXPECT_EQ(cap.form, "HRB090D");
  EXPECT_EQ(cap.name(1), "R56");
  EXPECT_EQ(cap.name(40), "R95");
  EXPECT_EQ(cap.name(41), "R97");   // row 96, the line of account 414, is never printed
  EXPECT_EQ(cap.name(45), "R101");
  for (int n = 46; n <= 49; ++n) EXPECT_EQ(cap.line(n), std::string(60, ' ')) << n;
  EXPECT_EQ(cap.name(50), "R102");
  EXPECT_EQ(cap.name(55), "R107");
  EXPECT_EQ(cap.rec.find("R96 "), std::string::npos);

  const Printed net = print(numbered(Edition::NetAssets), 'D', periods);
  EXPECT_EQ(net.form, "HRB095D");
  EXPECT_EQ(net.name(41), "R96");
  EXPECT_EQ(net.name(45), "R100");
  for (int n = 46; n <= 49; ++n) EXPECT_EQ(net.line(n), std::string(60, ' ')) << n;
  EXPECT_EQ(net.name(50), "R101");
  EXPECT_EQ(net.name(55), "R106");
}

TEST(StatementPrint, LineSlotsAndTheLastRow) {
  Table t = numbered(Edition::NetAssets);
  t.rows[175].name = text::fit(sj("営業外収益の合計額"), 20);   // 18 bytes: cut after 7 characters
  t.rows[175].dr = 12'345'678'901;                                   // 11 digits: the debit's ten print the mark
  t.rows[175].cr = -12'345'678'901;
  t.rows[175].ratio = -9999;
  t.rows[176].kind = 0;                                              // a line of zeros: its name only
  t.rows[177].ratio = 15'000;                                        // 1500.0 %: the mark, not 500.0
  t.rows[178].ratio = -10'000;
  t.rows[229].kind = 0;
  PeriodDateTable periods = year2024();
  const Printed f = print(t, 'F', periods);
  ASSERT_EQ(f.rec.size(), PageF::kSize);
  const std::string l1 = f.line(1);
  EXPECT_EQ(l1.substr(0, 14), sj("営業外収益の合"));
  EXPECT_EQ(f.rec.substr(PageF::KAR.at(1).off, 10), "**********");
  EXPECT_EQ(f.rec.substr(PageF::KAS.at(1).off, 10), "-*********");
  EXPECT_EQ(PageF::ZEN.at(1).get_int(f.rec.data()), 175);
  EXPECT_EQ(PageF::KOSEI.at(1).get(f.rec.data()), Decimal::from_scaled(-9999, 1));
  EXPECT_EQ(f.line(2), text::fit("R176", 60));
  EXPECT_EQ(f.rec.substr(PageF::KOSEI.at(3).off, 4), "****");
  EXPECT_EQ(f.rec.substr(PageF::KOSEI.at(4).off, 4), "-***");
  EXPECT_EQ(f.name(18), "R192");
  EXPECT_EQ(f.line(19), std::string(60, ' '));
  EXPECT_EQ(f.name(20), "R193");
  EXPECT_EQ(f.name(55), "R228");
  EXPECT_EQ(f.line(56), std::string(60, ' '));   // row 229 not shown: not even its name

  t.rows[229].kind = 1;
  const Printed h = print(t, 'H', periods);
  ASSERT_EQ(h.rec.size(), PageH::kSize);
  EXPECT_EQ(h.name(18), "R192");
  EXPECT_EQ(h.name(19), "R229");
}

TEST(StatementPrint, HeadPrintsTheBuiltRange) {
  Table t = numbered(Edition::NetAssets);
  t.s = 2;
  t.e = 14;
  PeriodDateTable periods = year2024();
  periods[2].first = 20230229;   // a February day past the 27th: the month's real last day
  const Printed c = print(t, 'C', periods);
  EXPECT_EQ(PageCDE::COMPANY.get_int(c.rec.data()), 456789);
  EXPECT_EQ(text::rtrim(PageCDE::COMPANY_NAME.get(c.rec.data())), sj("山田商店"));
  EXPECT_EQ(PageCDE::FROM.get_int(c.rec.data()), 20230228);
  EXPECT_EQ(PageCDE::TO.get_int(c.rec.data()), 20241231);   // 決算: the year's last day
  EXPECT_EQ(periods[2].first, 20230228);                    // kept as corrected
  const Printed h = print(t, 'H', periods);
  EXPECT_EQ(PageH::FROM.get_int(h.rec.data()), 230228);
  EXPECT_EQ(PageH::TO.get_int(h.rec.data()), 241231);
}

}  // namespace
}  // namespace hrb::books::statement
