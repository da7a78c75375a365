#include "runtime/print/paginate.h"

#include <gtest/gtest.h>

#include "runtime/print/grid.h"
#include "runtime/print/proof.h"
#include "test_forms.h"

namespace hrb::print {
namespace {

// The content texts of a page, top to bottom, left to right.
std::vector<std::string> texts(const Page& p) {
  std::vector<const TextOp*> ops;
  for (const DrawItem& it : p.items)
    if (it.layer == Layer::Content)
      if (auto* t = std::get_if<TextOp>(&it.op)) ops.push_back(t);
  std::stable_sort(ops.begin(), ops.end(), [](const TextOp* a, const TextOp* b) {
    return a->box.y != b->box.y ? a->box.y < b->box.y : a->box.x < b->box.x;
  });
  std::vector<std::string> out;
  for (const TextOp* t : ops) out.push_back(t->text);
  return out;
}

const TextOp* find_text(const Page& p, std::string_view text) {
  for (const DrawItem& it : p.items)
    if (auto* t = std::get_if<TextOp>(&it.op); t && t->text == text) return t;
  return nullptr;
}

Field field(std::string json_field) {
  FormLayout lay = parse_layout(R"({"form": "F", "groups": {"ALLF": {"length": 30}}, "fields": [)" + json_field + "]}",
                                "F.json", nullptr);
  return lay.fields.at(0);
}

TEST(FieldText, WhatAFieldPrints) {
  struct Case { const char* field; std::string bytes; const char* shown; };
  auto zoned = [](int digits, Decimal v, bool sg) {
    std::string b(digits, ' ');
    codec::zoned_put(b.data(), digits, 0, sg, v);
    return b;
  };
  std::string packed(6, '\0');
  codec::packed_put(packed.data(), 11, 0, true, Decimal(-1234567));
  const Case cases[] = {
      {R"({"name": "T", "offset": 0, "length": 10, "box": [0,0,1,1]})", sj("  現金  "), "  現金"},   // lead blanks kept
      {R"({"name": "T", "offset": 0, "length": 10, "box": [0,0,1,1]})", std::string("AB\0\0\0", 5), "AB"},
      {R"({"name": "T", "offset": 0, "length": 6, "kind": "N", "box": [0,0,1,1]})", sj("現金　"), "現金"},
      {R"({"name": "C", "offset": 0, "length": 3, "kind": "9", "box": [0,0,1,1]})", "001", "001"},
      {R"({"name": "C", "offset": 0, "length": 3, "kind": "9", "box": [0,0,1,1]})", "   ", ""},   // blank stays blank
      {R"({"name": "C", "offset": 0, "length": 3, "kind": "9", "box": [0,0,1,1]})", std::string(3, '\0'), ""},
      {R"({"name": "M", "offset": 0, "length": 11, "kind": "S9", "edit": "---,---,---,--9", "box": [0,0,1,1]})",
       zoned(11, -1234, true), "-1,234"},
      {R"({"name": "M", "offset": 0, "length": 11, "kind": "S9", "edit": "---,---,---,--9", "box": [0,0,1,1]})",
       zoned(11, 0, true), "0"},
      {R"({"name": "M", "offset": 0, "length": 11, "kind": "S9", "edit": "---,---,---,---", "box": [0,0,1,1]})",
       zoned(11, 0, true), ""},
      {R"({"name": "M", "offset": 0, "length": 11, "kind": "S9", "edit": "---,---,---,--9", "blank_zero": true, "box": [0,0,1,1]})",
       zoned(11, 0, true), ""},
      {R"({"name": "M", "offset": 0, "length": 11, "kind": "S9", "box": [0,0,1,1]})", zoned(11, -1234, true), "-1234"},
      // A minus mark in place of the pattern's sign, for negative amounts only.
      {R"({"name": "M", "offset": 0, "length": 11, "kind": "S9", "edit": "---,---,---,--9", "minus": "△", "box": [0,0,1,1]})",
       zoned(11, -1234567, true), "△1,234,567"},
      {R"({"name": "M", "offset": 0, "length": 11, "kind": "S9", "edit": "---,---,---,--9", "minus": "△", "box": [0,0,1,1]})",
       zoned(11, 1234, true), "1,234"},
      // A caption that prints only when its amount does.
      {R"({"name": "M", "offset": 0, "length": 11, "kind": "S9", "shows": "割引高", "box": [0,0,1,1]})", zoned(11, 5, true),
       "割引高"},
      {R"({"name": "M", "offset": 0, "length": 11, "kind": "S9", "shows": "割引高", "box": [0,0,1,1]})",
       std::string(11, ' '), ""},
      {R"({"name": "T", "offset": 0, "length": 10, "shows": "割引高", "box": [0,0,1,1]})", sj("受取"), "割引高"},
      {R"({"name": "T", "offset": 0, "length": 10, "shows": "割引高", "box": [0,0,1,1]})", std::string(10, ' '), ""},
      {R"({"name": "M", "offset": 0, "length": 5, "kind": "9", "scale": 2, "edit": "ZZ9.99", "box": [0,0,1,1]})", "01250",
       "12.50"},
      {R"({"name": "P", "offset": 0, "kind": "P", "digits": 11, "edit": "---,---,---,--9", "box": [0,0,1,1]})", packed,
       "-1,234,567"},
      {R"({"name": "D", "offset": 0, "length": 6, "kind": "9", "part": [2, 2], "edit": "Z9", "box": [0,0,1,1]})", "060401",
       "4"},
      {R"({"name": "D", "offset": 0, "length": 6, "kind": "S9", "part": [4, 2], "box": [0,0,1,1]})", zoned(6, -60401, true),
       "-1"},
  };
  for (const Case& c : cases) {
    Field f = field(c.field);
    EXPECT_EQ(shown_text(f, decode(f, c.bytes, 0)), c.shown) << c.field;
  }
  // A record shorter than the field reads as spaces beyond its end.
  Field f = field(R"({"name": "T", "offset": 4, "length": 10, "box": [0,0,1,1]})");
  EXPECT_EQ(shown_text(f, decode(f, "1234AB", 4)), "AB");
  EXPECT_TRUE(decode(f, "12", 4).blank);
  // Bytes that are not digits make a zoned value invalid (golden text shows them).
  Field z = field(R"({"name": "C", "offset": 0, "length": 3, "kind": "9", "box": [0,0,1,1]})");
  EXPECT_FALSE(decode(z, "1A3", 0).valid);
  EXPECT_TRUE(decode(z, " 13", 0).valid);
  // A field the report filled with '*' (a value too wide for it) prints the mark, never digits.
  Field m = field(R"({"name": "M", "offset": 0, "length": 9, "kind": "S9", "edit": "----,---,--9", "box": [0,0,1,1]})");
  EXPECT_TRUE(decode(m, "*********", 0).overflow);
  EXPECT_EQ(shown_text(m, decode(m, "*********", 0)), "*********");
  EXPECT_FALSE(decode(m, "**0000001", 0).overflow);
  // The mark of a negative figure (a minus in its first byte) prints the minus before the stars,
  // or the form's own minus text: a refund never prints as a payment.
  EXPECT_TRUE(decode(m, "-********", 0).overflow);
  EXPECT_TRUE(decode(m, "-********", 0).negative);
  EXPECT_FALSE(decode(m, "*********", 0).negative);
  EXPECT_EQ(shown_text(m, decode(m, "-********", 0)), "-*********");
  Field triangle = field(
      R"({"name": "T", "offset": 0, "length": 9, "kind": "S9", "edit": "----,---,--9", "minus": "△", "box": [0,0,1,1]})");
  EXPECT_EQ(shown_text(triangle, decode(triangle, "-********", 0)), "△*********");
  EXPECT_EQ(shown_text(triangle, decode(triangle, "*********", 0)), "*********");
  Field one = field(R"({"name": "O", "offset": 0, "length": 1, "kind": "S9", "box": [0,0,1,1]})");
  EXPECT_EQ(shown_text(one, decode(one, "-", 0)), "-*");
  EXPECT_FALSE(decode(m, "-*******1", 0).overflow);
}

// A row a layout marks blank, of a repeated field (both columns of a table's row) or the one
// element of a single field, is never drawn, whatever the record holds there; the form's own
// caption is what shows on it, and every other row prints.
TEST(Paginate, ARowMarkedBlankIsNeverDrawn) {
  Registry reg;
  reg.add("F", R"({"form": "F", "groups": {"ALLF": {"length": 40}},
      "fields": [{"name": "R", "offset": 0, "length": 4, "box": [10, 10, 20, 5],
                  "repeat": [{"count": 3, "stride": 8, "dy": 5}, {"count": 2, "stride": 4, "dx": 20}], "blank_rows": [2]},
                 {"name": "S", "offset": 24, "length": 8, "box": [10, 40, 20, 5], "blank": true},
                 {"name": "U", "offset": 32, "length": 8, "box": [10, 50, 20, 5]}],
      "draw": [{"type": "text", "text": "控除前", "box": [10, 15, 40, 5]}, {"type": "text", "text": "所得", "box": [10, 40, 20, 5]}]})");
  Job job;
  job.records.push_back(PrintRecord{"F", "ALLF", "1A  1B  2A  2B  3A  3B  SSSSSSSSUUUUUUUU", {}});
  const Document doc = paginate(job, reg);
  ASSERT_EQ(doc.pages.size(), 1u);
  EXPECT_EQ(texts(doc.pages[0]), (std::vector<std::string>{"1A", "1B", "3A", "3B", "UUUUUUUU"}));
  EXPECT_NE(find_text(doc.pages[0], "控除前"), nullptr);
  EXPECT_NE(find_text(doc.pages[0], "所得"), nullptr);
}

class TestForms : public ::testing::Test {
 protected:
  Registry reg{{testforms::layouts_dir()}};
};

TEST_F(TestForms, LedgerPagesBreakWhereHeadAndFootingSay) {
  Document doc = paginate(testforms::ledger_job(30), reg);
  EXPECT_EQ(doc.warnings, std::vector<std::string>{});
  ASSERT_EQ(doc.pages.size(), 2u);
  const Page& p1 = doc.pages[0];
  const Page& p2 = doc.pages[1];
  EXPECT_EQ(p1.form, "TESTLEDG");
  ASSERT_NE(find_text(p1, "次ページへ"), nullptr);
  EXPECT_EQ(find_text(p2, "次ページへ"), nullptr);
  EXPECT_NE(find_text(p1, "前期繰越残高"), nullptr);
  EXPECT_NE(find_text(p2, "前ページ繰越"), nullptr);
  EXPECT_NE(find_text(p2, "-1,234"), nullptr);
  EXPECT_NE(find_text(p2, "2"), nullptr);   // the page number
  // Brought-forward row on band line 1, the 27 postings of page 1 on lines 2 to 28.
  EXPECT_DOUBLE_EQ(find_text(p1, "前期繰越残高")->box.y, 62);
  EXPECT_DOUBLE_EQ(find_text(p1, "商品売上　No.1")->box.y, 69);
  EXPECT_DOUBLE_EQ(find_text(p1, "商品売上　No.27")->box.y, 62 + 27 * 7);
  EXPECT_DOUBLE_EQ(find_text(p2, "商品売上　No.28")->box.y, 69);
  // The footing's field stands at its fixed place.
  EXPECT_DOUBLE_EQ(find_text(p1, "次ページへ")->box.y, 270);
  // A debit row's zero credit prints nothing: its row holds month, day, names, slip, debit, balance.
  std::vector<std::string> row;
  for (const DrawItem& it : p1.items)
    if (auto* t = std::get_if<TextOp>(&it.op); t && it.layer == Layer::Content && t->box.y == 69) row.push_back(t->text);
  EXPECT_EQ(row, (std::vector<std::string>{"4", "1", "仕入高", "商品売上　No.1", "101", "1,000", "151,000"}));
  // The form's own drawing is on every page; the group drawing of the totals comes with them.
  for (const Page* p : {&p1, &p2}) {
    int titles = 0;
    for (const DrawItem& it : p->items)
      if (auto* t = std::get_if<TextOp>(&it.op); t && it.layer == Layer::Form && t->text == "総　勘　定　元　帳") ++titles;
    EXPECT_EQ(titles, 1);
  }
  auto rules_at = [](const Page& p, double y) {
    int n = 0;
    for (const DrawItem& it : p.items)
      if (auto* l = std::get_if<LineOp>(&it.op); l && l->x1 == 122 && std::abs(l->y1 - y) < 1e-9) ++n;
    return n;
  };
  EXPECT_EQ(rules_at(p1, 62 + 4 * 7 + 0.6), 0);
  EXPECT_EQ(rules_at(p2, 62 + 4 * 7 + 0.6), 1);   // the month total on line 5 of page 2
}

// A head group with a feed line prints as many band lines lower as its advance is past the
// feed line; a head without one stays where the layout puts it, whatever its advance.
TEST(Paginate, HeadMovesWithItsAdvanceOnlyWithAFeedLine) {
  Registry reg;
  for (const char* form : {"FED", "PLAIN"})
    reg.add(form, std::string(R"({"form": ")") + form + R"(", "groups": {"PH": {"role": "head", "length": 4)" +
                      (std::string(form) == "FED" ? R"(, "feed": 1)" : "") +
                      R"(}, "DE": {"role": "detail", "length": 4}}, "band": {"y": 40, "pitch": 6, "lines": 20},
      "fields": [{"name": "H", "group": "PH", "offset": 0, "length": 4, "box": [10, 20, 30, 5]},
                 {"name": "D", "group": "DE", "offset": 0, "length": 4, "box": [10, 0, 30, 5]}]})");
  const struct { const char* form; Advance advance; double y; } cases[] = {
      {"FED", Advance::by(1), 20}, {"FED", Advance::none(), 14}, {"FED", Advance::by(2), 26},
      {"PLAIN", Advance::none(), 20}, {"PLAIN", Advance::by(2), 20},
  };
  for (const auto& c : cases) {
    Job job;
    job.records.push_back({c.form, "PH", "HEAD", c.advance});
    job.records.push_back({c.form, "DE", "LINE", Advance::by(1)});
    const Document doc = paginate(job, reg);
    ASSERT_EQ(doc.pages.size(), 1u);
    ASSERT_NE(find_text(doc.pages[0], "HEAD"), nullptr);
    EXPECT_DOUBLE_EQ(find_text(doc.pages[0], "HEAD")->box.y, c.y) << c.form << " " << c.advance.lines;
    EXPECT_DOUBLE_EQ(find_text(doc.pages[0], "LINE")->box.y, 40) << "the band does not move";
  }
}

TEST_F(TestForms, LineModeAdvanceEjectAndOverflow) {
  auto rec = [](const char* group, const std::string& text, Advance adv) {
    testforms::LedgerRecord r;
    r.x(136, 20, text);
    r.x(91, 16, text);
    return PrintRecord{"TESTLEDG", group, r.b, adv};
  };
  Job job;
  job.records = {rec("DE", "a", Advance::by(1)),      // no head: the page opens, line 1
                 rec("DE", "b", Advance::by(2)),      // line 3
                 rec("DE", "c", Advance::none()),     // line 3 again (overprinted)
                 rec("DE", "d", Advance::eject()),    // a new page, line 1
                 rec("PH", "", {}),                   // the page is not empty: another page
                 rec("DE1", "e", Advance::by(1))};    // line 1 under the head
  for (int i = 0; i < 30; ++i) job.records.push_back(rec("DE", "f" + std::to_string(i), Advance::by(1)));
  Document doc = paginate(job, reg);
  ASSERT_EQ(doc.pages.size(), 4u);
  EXPECT_DOUBLE_EQ(find_text(doc.pages[0], "a")->box.y, 62);
  EXPECT_DOUBLE_EQ(find_text(doc.pages[0], "b")->box.y, 76);
  EXPECT_DOUBLE_EQ(find_text(doc.pages[0], "c")->box.y, 76);
  EXPECT_DOUBLE_EQ(find_text(doc.pages[1], "d")->box.y, 62);
  EXPECT_DOUBLE_EQ(find_text(doc.pages[2], "e")->box.y, 62);
  // 29 lines: e and f0..f27 fill page 3; f28 runs past the band, goes to line 1 of a new page, and
  // the overflow is told (reports break their pages themselves).
  EXPECT_NE(find_text(doc.pages[2], "f27"), nullptr);
  EXPECT_DOUBLE_EQ(find_text(doc.pages[3], "f28")->box.y, 62);
  EXPECT_EQ(doc.warnings.size(), 1u);
  EXPECT_NE(doc.warnings[0].find("ran past the band"), std::string::npos);
}

TEST_F(TestForms, PageRecordsFormSwitchesAndMissingLayouts) {
  Job job = testforms::table_job();
  job.records.push_back(job.records[0]);
  Job ledger = testforms::ledger_job(3);
  job.records.insert(job.records.begin() + 1, ledger.records.begin(), ledger.records.begin() + 3);   // PH, DE1, DE
  job.records.push_back(PrintRecord{"HRB999Z", "ALLF", sj("ABC 現金"), {}});
  job.records.push_back(PrintRecord{"TESTTAB", "NOPE", std::string(300, ' '), {}});
  Document doc = paginate(job, reg);
  ASSERT_EQ(doc.pages.size(), 4u);   // table, ledger, table, the record without a layout
  EXPECT_EQ(doc.pages[0].form, "TESTTAB");
  EXPECT_EQ(doc.pages[1].form, "TESTLEDG");
  EXPECT_EQ(doc.pages[2].form, "TESTTAB");
  EXPECT_TRUE(doc.pages[3].landscape);
  EXPECT_EQ(texts(doc.pages[3]), (std::vector<std::string>{"[HRB999Z / ALLF] 帳票レイアウトがありません", "ABC 現金"}));
  ASSERT_EQ(doc.warnings.size(), 2u);
  EXPECT_NE(doc.warnings[0].find("no layout for form HRB999Z"), std::string::npos);
  EXPECT_NE(doc.warnings[1].find("no item group \"NOPE\""), std::string::npos);

  // The table: parts of the period, the 2-D table of amounts, the overlay on its own layer.
  const Page& t = doc.pages[0];
  std::vector<std::string> tx = texts(t);
  EXPECT_EQ(std::vector<std::string>(tx.begin(), tx.begin() + 9),
            (std::vector<std::string>{"令和", "6", "4", "1", "令和", "7", "3", "31", "株式会社　試験商事"}));
  const TextOp* amount = find_text(t, "-1,234");
  ASSERT_NE(amount, nullptr);
  EXPECT_DOUBLE_EQ(amount->box.y, 73.5 + 5 * 13);
  EXPECT_DOUBLE_EQ(amount->box.x, 79);
  EXPECT_NE(find_text(t, "3,004,444"), nullptr);   // line 3, column 4
  int overlay = 0;
  for (const DrawItem& it : t.items) overlay += it.layer == Layer::Overlay;
  EXPECT_GT(overlay, 30);
}

TEST(Grid, HeadingAndCaptionsOnEveryPage) {
  GridImage g;
  g.heading = sj("【　仕訳チェックリスト　】");
  g.columns = {{sj("日付"), 90, GridColumn::Align::Left}, {sj("金額"), 110, GridColumn::Align::Right}};
  for (int i = 1; i <= 120; ++i) g.rows.push_back({sj("2024/04/01"), std::to_string(i)});
  g.rows.push_back({sj("短い行")});
  Document doc = paginate_grid(g);
  ASSERT_GE(doc.pages.size(), 2u);
  EXPECT_FALSE(doc.pages[0].landscape);   // 200 px fit on portrait paper
  int rows = 0;
  for (std::size_t p = 0; p < doc.pages.size(); ++p) {
    const Page& page = doc.pages[p];
    EXPECT_NE(find_text(page, "【　仕訳チェックリスト　】"), nullptr) << p;
    EXPECT_NE(find_text(page, "日付"), nullptr) << p;
    EXPECT_NE(find_text(page, std::to_string(p + 1) + " / " + std::to_string(doc.pages.size())), nullptr);
    for (const DrawItem& it : page.items)
      if (auto* t = std::get_if<TextOp>(&it.op); t && t->text == "2024/04/01") ++rows;
  }
  EXPECT_EQ(rows, 120);
  EXPECT_NE(find_text(doc.pages.back(), "短い行"), nullptr);
  EXPECT_EQ(find_text(doc.pages[0], "1")->align, HAlign::Right);

  // Wide grids go landscape and are scaled to the printable width; an empty grid is one page.
  GridImage wide;
  wide.columns = {{"A", 800}, {"B", 800}};
  Document w = paginate_grid(wide);
  ASSERT_EQ(w.pages.size(), 1u);
  EXPECT_TRUE(w.pages[0].landscape);
  double right = 0;
  for (const DrawItem& it : w.pages[0].items)
    if (auto* l = std::get_if<LineOp>(&it.op)) right = std::max(right, l->x2);
  EXPECT_NEAR(right, 287, 1e-9);
}

TEST_F(TestForms, ProofFillsEveryField) {
  Job job = proof_job(reg.get("TESTLEDG"));
  Document doc = paginate(job, reg, PaginateOptions{true});
  EXPECT_EQ(doc.warnings, std::vector<std::string>{});
  ASSERT_EQ(doc.pages.size(), 1u);
  const Page& p = doc.pages[0];
  EXPECT_NE(find_text(p, "PH-KMNM"), nullptr);
  EXPECT_NE(find_text(p, "PF-NEXT-TL"), nullptr);
  EXPECT_NE(find_text(p, "-99,999,999,999"), nullptr);   // S9(11) at its largest
  EXPECT_NE(find_text(p, "9999"), nullptr);               // the page number, 9(4) "ZZZ9"
  int outlines = 0, details = 0;
  for (const DrawItem& it : p.items) outlines += it.layer == Layer::Proof;
  for (const PrintRecord& r : job.records) details += r.group.rfind("DE", 0) == 0;
  EXPECT_EQ(details, 29);   // the band filled
  EXPECT_GT(outlines, 29 * 4);

  Job tab = proof_job(reg.get("TESTTAB"));
  ASSERT_EQ(tab.records.size(), 1u);
  Document td = paginate(tab, reg);
  EXPECT_NE(find_text(td.pages[0], "JMNAM"), nullptr);
  EXPECT_NE(find_text(td.pages[0], "-9,999,999,999"), nullptr);   // S9(10)
}

}  // namespace
}  // namespace hrb::print
