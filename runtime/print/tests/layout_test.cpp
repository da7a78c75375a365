#include "runtime/print/layout.h"

#include <gtest/gtest.h>

#include <fstream>

#include "runtime/print/check.h"
#include "runtime/print/fonts.h"
#include "test_forms.h"

namespace hrb::print {
namespace {

std::string joined(const std::vector<std::string>& v) {
  std::string s;
  for (const auto& x : v) s += x + "\n";
  return s;
}

// A small valid layout to vary in the cases below.
std::string base_layout(const std::string& extra_fields = "", const std::string& more = "") {
  return R"({"form": "T1", "groups": {"ALLF": {"length": 40}},
             "fields": [{"name": "A", "offset": 0, "length": 10, "box": [10, 10, 40, 5]})" +
         extra_fields + "]" + more + "}";
}

TEST(Layout, TestFormsLoadAndPassTheirChecks) {
  Registry reg({testforms::layouts_dir()});
  EXPECT_EQ(reg.forms(), (std::vector<std::string>{"TESTLEDG", "TESTTAB"}));
  for (const std::string& form : reg.forms()) {
    const FormLayout& lay = reg.get(form);
    EXPECT_EQ(check_layout(lay), std::vector<std::string>{}) << form;
  }
  const FormLayout& led = reg.get("TESTLEDG ");   // padded as reports pass it
  EXPECT_TRUE(led.line_mode());
  EXPECT_EQ(led.group("DE")->role, Role::Detail);
  EXPECT_EQ(led.band->lines, 29);
  const FormLayout& tab = reg.get("TESTTAB");
  EXPECT_FALSE(tab.line_mode());
  EXPECT_EQ(tab.page.width, 210);
  const Field& amt = tab.fields.back();
  EXPECT_EQ(amt.elements(), 24);
  EXPECT_EQ(amt.span_end(), 300u);
  EXPECT_EQ(amt.align, HAlign::Right);   // numbers default to the right
}

TEST(Layout, PagesAndFonts) {
  Registry reg;
  reg.add("P1", R"({"form": "P1", "page": {"size": "A4", "orientation": "landscape", "margins": [5, 6, 7, 8]},
                    "fonts": {"default": {"face": "ＭＳ ゴシック", "size": 8}, "big": {"size": 14, "bold": true}},
                    "groups": {"ALLF": {"length": 4}},
                    "fields": [{"name": "A", "offset": 0, "length": 4, "box": [1, 1, 10, 5], "font": "big"},
                               {"name": "B", "offset": 0, "length": 4, "overlap": true, "box": [1, 9, 10, 5],
                                "font": {"size": 6}}]})");
  reg.add("P2", R"({"form": "P2", "page": {"size": "continuous", "width_in": 15, "height_in": 11},
                    "groups": {"ALLF": {"length": 4}}})");
  const FormLayout& p1 = reg.get("P1");
  EXPECT_EQ(p1.page.width, 297);
  EXPECT_EQ(p1.page.height, 210);
  EXPECT_EQ(p1.page.margin_bottom, 8);
  EXPECT_EQ(p1.fields[0].font, (FontSpec{"ＭＳ ゴシック", 14, true}));   // a named font takes the default's face
  EXPECT_EQ(p1.fields[1].font, (FontSpec{"ＭＳ ゴシック", 6, false}));
  const FormLayout& p2 = reg.get("P2");
  EXPECT_NEAR(p2.page.width, 381, 1e-9);
  EXPECT_NEAR(p2.page.height, 279.4, 1e-9);
}

TEST(Layout, BadLayoutsSayWhatAndWhere) {
  struct Case { std::string text; std::string what; };
  const Case cases[] = {
      {base_layout(R"(, {"name": "B", "offset": 0, "length": 2, "box": [0,0,1,1], "colour": "#000000"})"),
       "unknown member \"colour\" in a field"},
      {base_layout(R"(, {"name": "B", "group": "PH", "offset": 0, "length": 2, "box": [0,0,1,1]})"), "no group \"PH\""},
      {base_layout(R"(, {"name": "B", "offset": 0, "box": [0,0,1,1]})"), "needs its \"length\""},
      {base_layout(R"(, {"name": "B", "offset": 0, "length": 3, "kind": "9", "edit": "ZZ*9", "box": [0,0,1,1]})"),
       "edit pattern"},
      {base_layout(R"J(, {"name": "B", "offset": 0, "length": 3, "kind": "9", "edit": "X(3)", "box": [0,0,1,1]})J"),
       "numeric edit pattern"},
      {base_layout(R"(, {"name": "B", "offset": 0, "length": 3, "kind": "Z", "box": [0,0,1,1]})"), "kind is X, N, 9"},
      {base_layout(R"(, {"name": "B", "offset": 0, "kind": "P", "digits": 11, "length": 5, "box": [0,0,1,1]})"),
       "has 6 bytes"},
      {base_layout(R"(, {"name": "B", "offset": 0, "length": 2, "box": [0,0,1,1], "font": "huge"})"), "no font named"},
      {base_layout(R"(, {"name": "B", "offset": 0, "length": 2, "box": [0,0,1,1], "repeat": {"count": 3}})"), "stride"},
      {base_layout(R"(, {"name": "B", "offset": 0, "length": 2, "box": [0,0,1,1], "blank_rows": [1]})"),
       "blank_rows belong to a repeated field"},
      {base_layout(R"(, {"name": "B", "offset": 0, "length": 2, "box": [0,0,1,1], "blank": true,
                        "repeat": {"count": 3, "stride": 2}})"), "names its blank rows in \"blank_rows\""},
      // Sizes that would wrap around when offsets, lengths and strides are added up.
      {base_layout(R"(, {"name": "B", "offset": 0, "length": -1, "box": [0,0,1,1]})"), "a text field has 1 to"},
      {base_layout(R"(, {"name": "B", "offset": 2147483000, "length": 2, "box": [0,0,1,1]})"), "an offset past"},
      {base_layout(R"(, {"name": "B", "offset": 0, "length": 2, "box": [0,0,1,1],
                        "repeat": {"count": 3, "stride": 2000000000}})"), "a stride past"},
      {R"({"form": "T1", "groups": {"DE": {"role": "detail", "length": 4}}})", "needs the form's \"band\""},
      {R"({"form": "T1", "groups": {"PH": {"role": "head", "length": 4, "feed": 1}}})", "has a feed line but"},
      {R"({"form": "T1", "groups": {"ALLF": {"length": 4, "feed": 1}}})", "only head groups have a feed"},
      {R"({"form": "T1", "groups": {"PH": {"role": "header", "length": 4}}})", "role is page, head"},
      {R"({"form": "T1", "groups": {}})", "item groups"},
      {R"({"form": "T1", "page": {"size": "A9"}, "groups": {"ALLF": {"length": 4}}})", "unknown paper size"},
      {R"({"form": "T1", "extends": "NOPE", "groups": {"ALLF": {"length": 4}}})", "NOPE, is not there"},
      {R"({"form": "T1", "groups": {"ALLF": {"length": 4}},)", "expected a member name"},
  };
  for (const Case& c : cases) {
    try {
      parse_layout(c.text, "T1.json", nullptr);
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const LayoutError& e) {
      EXPECT_NE(std::string(e.what()).find(c.what), std::string::npos) << e.what();
      EXPECT_EQ(std::string(e.what()).rfind("T1.json:", 0), 0u) << e.what();
    }
  }
}

TEST(Layout, ExtendsMergesTheBase) {
  Registry reg;
  reg.add("BASE", R"({"form": "BASE", "title": "元", "page": {"size": "A4", "margins": 12},
      "groups": {"PH": {"role": "head", "length": 20}, "DE": {"role": "detail", "length": 20}},
      "band": {"y": 40, "pitch": 5, "lines": 40},
      "fields": [{"name": "A", "group": "PH", "offset": 0, "length": 5, "box": [10, 10, 30, 5]},
                 {"name": "B", "group": "DE", "offset": 5, "length": 5, "box": [10, 0, 30, 5]},
                 {"name": "C", "group": "DE", "offset": 10, "length": 5, "box": [50, 0, 30, 5]}],
      "draw": [{"type": "text", "text": "見出し", "box": [10, 2, 50, 6]}]})");
  reg.add("VAR", R"({"form": "VAR", "extends": "BASE", "title": "変形",
      "groups": {"DE": {"length": 25}}, "band": {"lines": 27},
      "fields": [{"name": "B", "group": "DE", "offset": 10}, {"name": "D", "group": "DE", "offset": 20, "length": 5,
                  "box": [90, 0, 20, 5]}],
      "remove_fields": ["C"],
      "draw": [{"type": "line", "from": [10, 30], "to": [200, 30]}]})");
  reg.add("LOOP1", R"({"form": "LOOP1", "extends": "LOOP2", "groups": {"ALLF": {"length": 1}}})");
  reg.add("LOOP2", R"({"form": "LOOP2", "extends": "LOOP1", "groups": {"ALLF": {"length": 1}}})");

  const FormLayout& v = reg.get("VAR");
  EXPECT_EQ(v.title, "変形");
  EXPECT_EQ(v.page.margin_left, 12);
  EXPECT_EQ(v.group("DE")->length, 25u);
  EXPECT_EQ(v.group("DE")->role, Role::Detail);   // kept from the base
  EXPECT_EQ(v.band->lines, 27);
  EXPECT_EQ(v.band->pitch, 5);
  ASSERT_EQ(v.fields.size(), 3u);
  EXPECT_EQ(v.fields[1].name, "B");
  EXPECT_EQ(v.fields[1].offset, 10u);
  EXPECT_EQ(v.fields[1].box.x, 10);                // the rest of B as the base has it
  EXPECT_EQ(v.fields[2].name, "D");
  EXPECT_EQ(v.shapes.size(), 2u);
  EXPECT_EQ(reg.get("BASE").fields.size(), 3u);   // the base itself is unchanged

  EXPECT_EQ(reg.find("LOOP1"), nullptr);
  EXPECT_NE(reg.error("LOOP1").find("circle"), std::string::npos) << reg.error("LOOP1");
}

TEST(Layout, RegistryTakesOnlyFormNamesAsFileNames) {
  auto dir = std::filesystem::temp_directory_path() / "hrb_print_registry_test";
  std::filesystem::create_directories(dir / "sub");
  std::ofstream(dir / "sub" / "X.json") << R"({"form": "X", "groups": {"ALLF": {"length": 1}}})";
  std::ofstream(dir / "Y.json") << R"({"form": "Z", "groups": {"ALLF": {"length": 1}}})";
  Registry reg({dir / "sub"});
  EXPECT_NE(reg.find("X"), nullptr);
  for (const char* bad : {"../sub/X", "sub/X", "X.json", ""}) {
    Registry r2({dir});
    EXPECT_EQ(r2.find(bad), nullptr) << bad;
  }
  Registry r3({dir});
  EXPECT_EQ(r3.find("Y"), nullptr);   // the file must name its own form
  EXPECT_NE(r3.error("Y").find("its \"form\" is Z"), std::string::npos) << r3.error("Y");
  EXPECT_NE(Registry({dir}).error("HRB999Z").find("no layout for form HRB999Z"), std::string::npos);
  std::filesystem::remove_all(dir);
}

TEST(Fonts, FacesMapToTheInstalledIpaFamilies) {
  struct Case { const char* face; const char* family; };
  const Case cases[] = {
      {"ＭＳ ゴシック", "IPAGothic"}, {"ＭＳ Ｐゴシック", "IPAPGothic"}, {"ＭＳ 明朝", "IPAMincho"},
      {"ＭＳ Ｐ明朝", "IPAPMincho"},   {"ＭＳゴシック", "IPAGothic"},   {"MS PGothic", "IPAPGothic"},
      {"MS Mincho", "IPAMincho"},      {"IPAexGothic", "IPAexGothic"}, {"ipamincho", "IPAMincho"},
      {"Ｐ明朝", "IPAPMincho"},        {"Arial", "IPAGothic"},
  };
  for (const Case& c : cases) EXPECT_EQ(font_family(c.face), c.family) << c.face;
  EXPECT_EQ(font_family_cp932(sj("ＭＳ Ｐ明朝")), "IPAPMincho");
  EXPECT_TRUE(fixed_pitch("IPAGothic"));
  EXPECT_FALSE(fixed_pitch("IPAPGothic"));
}

TEST(LayoutCheck, FindsFaultsOfALayout) {
  struct Case { std::string fields; std::string more; std::string problem; };
  const Case cases[] = {
      {R"(, {"name": "B", "offset": 35, "length": 10, "box": [10, 20, 40, 5]})", "", "ends at byte 45, past the ALLF record (40 bytes)"},
      {R"(, {"name": "B", "offset": 8, "length": 4, "box": [10, 20, 40, 5]})", "", "fields A and B of group ALLF share bytes from 8"},
      {R"(, {"name": "R", "offset": 10, "length": 4, "box": [10, 20, 20, 5], "repeat": {"count": 8, "stride": 4, "dy": 5}})",
       "", "ends at byte 42"},
      {R"(, {"name": "N", "offset": 10, "length": 9, "kind": "S9", "edit": "ZZZ,ZZ9", "box": [10, 20, 40, 5]})", "",
       "shows 6 integer digits of its 9"},
      {R"(, {"name": "N", "offset": 10, "length": 6, "kind": "S9", "edit": "ZZZ,ZZ9", "box": [10, 20, 40, 5]})", "",
       "drops the sign"},
      {R"(, {"name": "B", "offset": 10, "length": 4, "box": [190, 20, 40, 5]})", "", "field B lies off the paper"},
      {R"(, {"name": "R", "offset": 10, "length": 2, "box": [10, 210, 20, 5], "repeat": {"count": 10, "stride": 2, "dy": 10}})",
       "", "field R(10) lies off the paper"},
      {"", R"(, "draw": [{"type": "line", "from": [10, 10], "to": [10, 300]}])", "lies off the paper"},
      // The printable area: the paper less the margins (10 mm here).
      {R"(, {"name": "B", "offset": 10, "length": 4, "box": [4, 20, 20, 5]})", "",
       "field B reaches past the left margin (4.0 mm, the printable area starts at 10.0)"},
      {R"(, {"name": "N", "offset": 10, "length": 9, "kind": "9", "edit": "ZZZZZZZZ9", "box": [150, 20, 52, 5]})", "",
       "field N reaches past the right margin (202.0 mm"},
      {R"(, {"name": "R", "offset": 10, "length": 2, "box": [10, 250, 20, 5], "repeat": {"count": 10, "stride": 2, "dy": 4}})",
       "", "field R(10) reaches past the bottom margin (290.1 mm"},
      {"", R"(, "draw": [{"type": "rect", "box": [12, 280, 100, 10]}])", "a box reaches past the bottom margin (290.0 mm"},
      {"", R"(, "draw": [{"type": "text", "text": "表題", "box": [12, 5, 50, 6]}])", "text \"表題\" reaches past the top margin"},
      // Fixed texts on other texts, and on what a field prints.
      {"", R"(, "draw": [{"type": "text", "text": "自", "box": [60, 30, 5, 5]}, {"type": "text", "text": "平成", "box": [60, 30, 10, 5]}])",
       "text \"自\" at 60.0, 30.9 overlaps text \"平成\""},
      {"", R"(, "draw": [{"type": "text", "text": "合計", "box": [20, 10, 20, 5]}])", "text \"合計\" at 20.0, 10.9 overlaps what field A prints"},
      {R"(, {"name": "R", "offset": 10, "length": 8, "box": [10, 40, 40, 5], "repeat": {"count": 5, "stride": 8, "dy": 5}})",
       R"(, "draw": [{"type": "text", "text": "《原価報告書》", "box": [10, 50, 40, 5]}])", "overlaps what field R(3) prints"},
  };
  for (const Case& c : cases) {
    FormLayout lay = parse_layout(base_layout(c.fields, c.more), "T1.json", nullptr);
    std::string problems = joined(check_layout(lay));
    EXPECT_NE(problems.find(c.problem), std::string::npos) << c.fields << c.more << "\n" << problems;
  }
  // Declared overlaps, and parts of one field, are not faults.
  FormLayout ok = parse_layout(base_layout(R"(, {"name": "B", "offset": 0, "length": 10, "overlap": true, "box": [10, 20, 40, 5]},
      {"id": "D1", "name": "D", "offset": 10, "length": 6, "kind": "9", "part": [0, 2], "box": [10, 30, 10, 5]},
      {"id": "D2", "name": "D", "offset": 10, "length": 6, "kind": "9", "part": [2, 4], "box": [20, 30, 10, 5]})"),
                               "T1.json", nullptr);
  EXPECT_EQ(check_layout(ok), std::vector<std::string>{});

  // Texts beside what fields print, a 中黒 between two digit boxes (its glyph is narrower than its
  // em), a caption in a row the report leaves blank, two page groups' things on their own pages.
  FormLayout room = parse_layout(R"({"form": "T2", "groups": {"P1": {"length": 40}, "P2": {"length": 40}},
      "fonts": {"default": {"size": 9}, "small": {"size": 6}},
      "fields": [{"name": "A", "group": "P1", "offset": 0, "length": 10, "box": [10, 10, 40, 5]},
                 {"name": "Y", "group": "P1", "offset": 10, "length": 2, "kind": "9", "edit": "Z9", "box": [40.5, 20, 5, 4.2], "align": "right"},
                 {"name": "M", "group": "P1", "offset": 12, "length": 2, "kind": "9", "edit": "Z9", "box": [46.5, 20, 5, 4.2], "align": "right"},
                 {"name": "R", "group": "P1", "offset": 14, "length": 8, "box": [10, 40, 40, 5], "repeat": {"count": 3, "stride": 8, "dy": 5},
                  "blank_rows": [2]},
                 {"name": "B", "group": "P2", "offset": 0, "length": 10, "box": [10, 10, 40, 5]}],
      "draw": [{"type": "text", "text": "円", "box": [30, 10, 5, 5], "group": "P1"},
               {"type": "text", "text": "・", "box": [45, 19.6, 2, 5], "font": "small", "align": "center", "group": "P1"},
               {"type": "text", "text": "《原価報告書》", "box": [10, 45, 40, 5], "group": "P1"},
               {"type": "text", "text": "二頁目", "box": [10, 10, 40, 5], "group": "P1"}]})",
                                 "T2.json", nullptr);
  EXPECT_EQ(joined(check_layout(room)), "T2: text \"二頁目\" at 10.0, 10.9 overlaps what field A prints\n");
  // A detail group's field on every line of the band: past the bottom margin on the last one, under
  // a caption among the lines.
  FormLayout band = parse_layout(R"({"form": "T3", "groups": {"PH": {"role": "head", "length": 4}, "DE": {"role": "detail", "length": 10}},
      "band": {"y": 30, "pitch": 5, "lines": 52},
      "fields": [{"name": "DE-NAME", "group": "DE", "offset": 0, "length": 10, "box": [12, 0, 40, 5]}],
      "draw": [{"type": "text", "text": "以下余白", "box": [12, 220, 40, 5]}]})",
                                 "T3.json", nullptr);
  EXPECT_EQ(joined(check_layout(band)),
            "T3: field DE-NAME reaches past the bottom margin (289.1 mm, the printable area ends at 287.0)\n"
            "T3: text \"以下余白\" at 12.0, 220.9 overlaps what field DE-NAME prints\n");
}

TEST(LayoutCheck, ChecksTheLayoutAgainstTheReportsRecord) {
  Registry reg({testforms::layouts_dir()});
  const FormLayout& lay = reg.get("TESTTAB");
  // The record description of the test table, as a report declares it.
  files::FieldInfo good[] = {
      files::N("ERA-ST", 0, 4), files::Zoned("ST-YMD", 4, 6), files::N("ERA-EN", 10, 4), files::Zoned("EN-YMD", 14, 6),
      files::X("JMNAM", 20, 40), files::Zoned("AMT", 60, 10, 0, true, 24, 10), files::X("SPARE", 299, 1)};
  EXPECT_EQ(check_record(lay, "SCREEN", 300, good), std::vector<std::string>{});
  EXPECT_EQ(joined(check_record(lay, "SCREEN", 300, good, true)), "TESTTAB/SCREEN: record field SPARE is not printed\n");

  files::FieldInfo bad[] = {files::N("ERA-ST", 0, 4), files::Zoned("ST-YMD", 4, 6, 0, true), files::X("ERA-EN", 10, 4),
                            files::Zoned("EN-YMD", 14, 6), files::X("JMNAM", 20, 40),
                            files::Zoned("AMT", 60, 10, 0, true, 20, 10)};
  std::string problems = joined(check_record(lay, "SCREEN ", 310, bad));
  for (const char* p : {"the layout says 300 bytes, the record has 310", "field ST-YMD is 4+6 9 in the layout, 4+6 S9",
                        "field ERA-EN is 10+4 N in the layout, 10+4 X", "field AMT has 24 elements in the layout, 20"})
    EXPECT_NE(problems.find(p), std::string::npos) << p << "\n" << problems;
  EXPECT_NE(joined(check_record(lay, "SCREEN", 300, std::span<const files::FieldInfo>(bad, 2))).find("JMNAM is not a field"),
            std::string::npos);
  EXPECT_EQ(joined(check_record(lay, "ALLF", 300, good)), "TESTTAB/ALLF: the layout has no such group\n");
}

}  // namespace
}  // namespace hrb::print
