#!/usr/bin/env python3
"""Writes the print record of the farm income-and-expense statement's page 2 (print_hrb170f.h),
its builder (print_page_f.cpp) and its layout (layouts/HRB170F.json) from the field tables below:
the nine depreciation rows of one template, then the raising cost, rent, family members, hired
labour, special circumstances and the totals, each field's offset, width, kind (X, 9 magnitude,
S9 signed: the amounts keep their signs, T four digits and a tenth) and the C++ expression of its
value.  Run from this folder: python3 print/page_f_fields.py; review the diffs."""
import json, re

# The depreciation row (88 bytes): offset in the row, width, kind, the schedule column.
ROW = [(0, 2, "9", "KA_G_SYOKIKAN", "月数"), (2, 8, "X", "KA_G_GENKANM", "名称"), (10, 5, "T", "KA_G_MENSEKI", "面積"),
       (15, 2, "9", "KA_G_SYUTOKUMM", "取得月"),
       (17, 9, "S9", "KA_G_SYUTOKUGAK", "取得価額"), (26, 9, "S9", "KA_G_KISOGAK", "償却基礎"), (35, 4, "X", "KA_G_HOHO", "方法"),
       (39, 3, "9", "KA_G_TAIYO", "耐用年数"), (42, 4, "9", "KA_G_SYORIT", "償却率"), (46, 7, "S9", "KA_G_HUTU", "普通償却"),
       (53, 7, "S9", "KA_G_WARI", "割増償却"), (60, 7, "S9", "KA_G_GOKEI", "償却合計"), (67, 3, "9", "KA_G_WARIA", "事業割合"),
       (70, 7, "S9", "KA_G_KEIHI", "必要経費"), (77, 9, "S9", "KA_G_ZANDAKA", "未償却残高"), (86, 2, "9", "KA_G_SYUTOKUYY", "取得年")]
REST = [[792, 14, "X", "R::KA_IK_HOUHOU.at(1)"], [806, 8, "X", "R::KA_IK_NAME.at(1)"], [814, 8, "S9", "R::KA_IK_KURIKOSI.at(1)"], [822, 7, "S9", "R::KA_IK_SYUBYO.at(1)"], [829, 7, "S9", "R::KA_IK_HIRYO.at(1)"], [836, 7, "S9", "R::KA_IK_SYOKEI.at(1)"], [843, 7, "S9", "R::KA_IK_KAJITU.at(1)"], [850, 8, "S9", "R::KA_IK_KASAN.at(1)"], [858, 8, "S9", "R::KA_IK_SEIJUKU.at(1)"], [866, 8, "S9", "R::KA_IK_JINEN.at(1)"], [874, 14, "X", "R::KA_IK_HOUHOU.at(2)"], [888, 14, "X", "R::KA_IK_HOUHOU.at(3)"], [902, 8, "X", "R::KA_IK_NAME.at(2)"], [910, 8, "S9", "R::KA_IK_KURIKOSI.at(2)"], [918, 7, "S9", "R::KA_IK_SYUBYO.at(2)"], [925, 7, "S9", "R::KA_IK_HIRYO.at(2)"], [932, 7, "S9", "R::KA_IK_SYOKEI.at(2)"], [939, 7, "S9", "R::KA_IK_KAJITU.at(2)"], [946, 8, "S9", "R::KA_IK_KASAN.at(2)"], [954, 8, "S9", "R::KA_IK_SEIJUKU.at(2)"], [962, 8, "S9", "R::KA_IK_JINEN.at(2)"], [970, 14, "X", "R::KA_IK_HOUHOU.at(4)"], [984, 8, "X", "R::KA_IK_NAME.at(3)"], [992, 8, "S9", "R::KA_IK_KURIKOSI.at(3)"], [1000, 7, "S9", "R::KA_IK_SYUBYO.at(3)"], [1007, 7, "S9", "R::KA_IK_HIRYO.at(3)"], [1014, 7, "S9", "R::KA_IK_SYOKEI.at(3)"], [1021, 7, "S9", "R::KA_IK_KAJITU.at(3)"], [1028, 8, "S9", "R::KA_IK_KASAN.at(3)"], [1036, 8, "S9", "R::KA_IK_SEIJUKU.at(3)"], [1044, 8, "S9", "R::KA_IK_JINEN.at(3)"], [1052, 14, "X", "R::KA_IK_HOUHOU.at(5)"], [1066, 14, "BLANK", ""], [1080, 8, "S9", "sum(ka, R::KA_IK_KURIKOSI, 3)"], [1088, 7, "S9", "sum(ka, R::KA_IK_SYUBYO, 3)"], [1095, 7, "S9", "sum(ka, R::KA_IK_HIRYO, 3)"], [1102, 7, "S9", "sum(ka, R::KA_IK_SYOKEI, 3)"], [1109, 7, "S9", "sum(ka, R::KA_IK_KAJITU, 3)"], [1116, 8, "S9", "sum(ka, R::KA_IK_KASAN, 3)"], [1124, 8, "S9", "sum(ka, R::KA_IK_SEIJUKU, 3)"], [1132, 8, "S9", "sum(ka, R::KA_IK_JINEN, 3)"], [1140, 14, "BLANK", ""], [1154, 24, "X", "R::KA_C_NAME.at(1)"], [1178, 12, "X", "R::KA_KZ_NAME.at(1)"], [1190, 4, "X", "R::KA_KZ_SEIBETU.at(1)"], [1194, 3, "9", "R::KA_KZ_AGE.at(1)"], [1197, 2, "9", "R::KA_KZ_FROM.at(1)"], [1199, 2, "9", "R::KA_KZ_TO.at(1)"], [1201, 8, "X", "R::KA_C_BETU.at(1)"], [1209, 5, "T", "R::KA_C_MENSEKI.at(1)"], [1214, 8, "S9", "R::KA_C_SIHARAI.at(1)"], [1222, 24, "X", "R::KA_C_ADDR.at(1)"], [1246, 24, "X", "R::KA_C_NAME.at(2)"], [1270, 8, "X", "R::KA_C_BETU.at(2)"], [1278, 5, "T", "R::KA_C_MENSEKI.at(2)"], [1283, 8, "S9", "R::KA_C_SIHARAI.at(2)"], [1291, 12, "X", "R::KA_KZ_NAME.at(2)"], [1303, 4, "X", "R::KA_KZ_SEIBETU.at(2)"], [1307, 3, "9", "R::KA_KZ_AGE.at(2)"], [1310, 2, "9", "R::KA_KZ_FROM.at(2)"], [1312, 2, "9", "R::KA_KZ_TO.at(2)"], [1314, 24, "X", "R::KA_C_ADDR.at(2)"], [1338, 12, "X", "R::KA_SK_NAME.at(1)"], [1350, 4, "X", "R::KA_SK_SEIBETU.at(1)"], [1354, 3, "9", "R::KA_SK_AGE.at(1)"], [1357, 3, "9", "R::KA_SK_NISUU.at(1)"], [1360, 8, "S9", "R::KA_SK_KYUYO.at(1)"], [1368, 8, "S9", "R::KA_SK_GENBUTU.at(1)"], [1376, 8, "S9", "ka.get_int(R::KA_SK_KYUYO.at(1)) + ka.get_int(R::KA_SK_GENBUTU.at(1))"], [1384, 8, "S9", "R::KA_SK_GENSEN.at(1)"], [1392, 12, "X", "R::KA_SK_NAME2.at(1)"], [1404, 42, "X", "R::KA_T_TOKUSYU.at(1)"], [1446, 42, "X", "R::KA_T_TOKUSYU.at(2)"], [1488, 12, "X", "R::KA_SK_NAME.at(2)"], [1500, 4, "X", "R::KA_SK_SEIBETU.at(2)"], [1504, 3, "9", "R::KA_SK_AGE.at(2)"], [1507, 3, "9", "R::KA_SK_NISUU.at(2)"], [1510, 8, "S9", "R::KA_SK_KYUYO.at(2)"], [1518, 8, "S9", "R::KA_SK_GENBUTU.at(2)"], [1526, 8, "S9", "ka.get_int(R::KA_SK_KYUYO.at(2)) + ka.get_int(R::KA_SK_GENBUTU.at(2))"], [1534, 8, "S9", "R::KA_SK_GENSEN.at(2)"], [1542, 12, "X", "R::KA_SK_NAME2.at(2)"], [1554, 42, "X", "R::KA_T_TOKUSYU.at(3)"], [1596, 12, "X", "R::KA_SK_NAME.at(3)"], [1608, 42, "X", "R::KA_T_TOKUSYU.at(4)"], [1650, 4, "X", "R::KA_SK_SEIBETU.at(3)"], [1654, 3, "9", "R::KA_SK_AGE.at(3)"], [1657, 3, "9", "R::KA_SK_NISUU.at(3)"], [1660, 8, "S9", "R::KA_SK_KYUYO.at(3)"], [1668, 8, "S9", "R::KA_SK_GENBUTU.at(3)"], [1676, 8, "S9", "ka.get_int(R::KA_SK_KYUYO.at(3)) + ka.get_int(R::KA_SK_GENBUTU.at(3))"], [1684, 8, "S9", "R::KA_SK_GENSEN.at(3)"], [1692, 12, "X", "R::KA_SK_NAME2.at(3)"], [1704, 42, "X", "R::KA_T_TOKUSYU.at(5)"], [1746, 3, "9", "R::KA_SK_NINZU"], [1749, 3, "9", "R::KA_SK_NISUU.at(4)"], [1752, 8, "S9", "R::KA_SK_KYUYO.at(4)"], [1760, 8, "S9", "R::KA_SK_GENBUTU.at(4)"], [1768, 8, "S9", "ka.get_int(R::KA_SK_KYUYO.at(4)) + ka.get_int(R::KA_SK_GENBUTU.at(4))"], [1776, 8, "S9", "R::KA_SK_GENSEN.at(4)"], [1784, 42, "X", "R::KA_T_TOKUSYU.at(6)"], [1826, 42, "X", "R::KA_T_TOKUSYU.at(7)"], [1868, 4, "9", "sum(ka, R::KA_SK_NISUU, 4)"], [1872, 8, "S9", "sum(ka, R::KA_SK_KYUYO, 4)"], [1880, 8, "S9", "sum(ka, R::KA_SK_GENBUTU, 4)"], [1888, 8, "S9", "sum(ka, R::KA_SK_KYUYO, 4) + sum(ka, R::KA_SK_GENBUTU, 4)"], [1896, 8, "S9", "sum(ka, R::KA_SK_GENSEN, 4)"], [1904, 42, "X", "R::KA_T_TOKUSYU.at(8)"], [1946, 7, "S9", "sum(ka, R::KA_G_HUTU, 30)"], [1953, 7, "S9", "sum(ka, R::KA_G_WARI, 30)"], [1960, 7, "S9", "sum(ka, R::KA_G_GOKEI, 30)"], [1967, 7, "S9", "sum(ka, R::KA_G_KEIHI, 30)"], [1974, 9, "S9", "sum(ka, R::KA_G_ZANDAKA, 30)"], [1983, 6, "9", "R::KA_IK_SYUTOKUBI.at(1)"], [1989, 6, "9", "R::KA_IK_SYUTOKUBI.at(2)"], [1995, 6, "9", "R::KA_IK_SYUTOKUBI.at(3)"]]

def caption(expr):
    m = re.findall(r"KA_([A-Z0-9_]+)(?:\.at\((\d+)\))?", expr)
    if expr.startswith("sum"):
        return "計" + "+".join(n for n, _ in m)
    if "+" in expr:
        return "+".join(n for n, _ in m) + m[0][1]
    n, e = m[0]
    return n + e

decl, body, lay = [], [], []
row_names = []
for r in range(9):
    for o, w, k, src, cap in ROW:
        ident = f"F{88 * r + o}"
        ctor = "X" if k == "X" else "Zoned"
        extra = "" if k == "X" else f", {1 if k == 'T' else 0}, {'true' if k == 'S9' else 'false'}"
        decl.append(f'  static constexpr files::{ctor} {ident}{{"{cap}{r + 1}", {88 * r + o}, {w}{extra}}};')
        lay.append((ident, f"{cap}{r + 1}", 88 * r + o, w, k, r, src))
off = 792
fillers = []
for o, w, k, expr in REST:
    assert o == off, (o, off)
    off = o + w
    ident = f"F{o}"
    if k == "BLANK":
        fillers.append((o, w))
        continue
    cap = caption(expr)
    ctor = "X" if k == "X" else "Zoned"
    extra = "" if k == "X" else f", {1 if k == 'T' else 0}, {'true' if k == 'S9' else 'false'}"
    decl.append(f'  static constexpr files::{ctor} {ident}{{"{cap}", {o}, {w}{extra}}};')
    if k == "T":
        body.append(f"  put_tenths(p, P::{ident}, ka.get({expr}));")
    elif k == "X":
        body.append(f"  p.set(P::{ident}, ka.get({expr}));")
    elif expr.startswith("sum") or "+" in expr:
        body.append(f"  put(p, P::{ident}, {expr});")
    else:
        body.append(f"  put(p, P::{ident}, ka.get_int({expr}));")
    lay.append((ident, cap, o, w, k, None, expr))
assert off == 2001, off

h = ["// Print record of page 2 of the farm income-and-expense statement (form \"HRB170F\", item group",
     "// \"ALLF\"), 2001 bytes: nine depreciation rows (or the reference to the schedule with the count)",
     "// and their totals, the raising cost, rent, family members, hired labour and special",
     "// circumstances.  Fields are named by their offset (F792 at byte 792).  Written by",
     "// print/page_f_fields.py.",
     "#pragma once", "", '#include "common/records/layout_support.h"', "", "namespace hrb::hrb170 {", "",
     "struct HRB170F : files::Layout<HRB170F, 2001> {",
     '  static constexpr std::string_view kId = "HRB170F";',
     '  static constexpr std::string_view kForm = "HRB170F";',
     '  static constexpr std::string_view kGroup = "ALLF";', ""] + decl + ["",
     "  static constexpr files::FieldInfo kFields[] = {"]
for i in range(0, len(lay), 10):
    h.append("      " + ", ".join(x[0] for x in lay[i:i + 10]) + ",")
h[-1] = h[-1][:-1] + "};"
h.append("  // Two boxes nothing is ever moved into: blank.")
h.append("  static constexpr files::FieldInfo kFiller[] = {" + ", ".join(f"records::filler({o}, {w})" for o, w in fillers) + "};")
h += ["};", "static_assert(records::fits<HRB170F>());", "", "}  // namespace hrb::hrb170"]
open("print_hrb170f.h", "w", encoding="utf-8").write("\n".join(h) + "\n")

rowfill = []
for r in range(9):
    rowfill.append(f"    case {r + 1}:")
    for o, w, k, src, cap in ROW:
        ident = f"F{88 * r + o}"
        if k == "X": rowfill.append(f"      p.set(P::{ident}, ka.get(R::{src}.at(e)));")
        elif src == "KA_G_SYORIT": rowfill.append(f"      put(p, P::{ident}, ka.get(R::{src}.at(e)).scaled(3));")
        elif k == "T": rowfill.append(f"      put_tenths(p, P::{ident}, ka.get(R::{src}.at(e)));")
        else: rowfill.append(f"      put(p, P::{ident}, ka.get_int(R::{src}.at(e)));")
    rowfill.append("      break;")
c = ["// The builder of page 2 of the farm income-and-expense statement.  Written by print/page_f_fields.py from its",
     "// field tables: edit the tables, not this file.",
     "#include <string>", "",
     '#include "runtime/text/text.h"', '#include "statements/HRB170/print_fill.h"', '#include "statements/HRB170/print_pages.h"',
     '#include "statements/common/schedule.h"', "",
     "namespace hrb::hrb170 {", "namespace {", "",
     "using R = DKA170;", "using P = HRB170F;", "",
     "// Schedule entry `e` into depreciation row `row` (1-9).",
     "void asset_row(HRB170F::Rec& p, int row, const DKA170::Rec& ka, int e) {",
     "  switch (row) {"] + rowfill + ["    default: break;", "  }", "}", "", "}  // namespace", "",
     "HRB170F::Rec farm_income_page_2(const DKA170::Rec& ka) {",
     "  HRB170F::Rec p;", "  p.initialize();",
     "  // The entries in use, one a row; more than nine: the reference to the schedule with the count.",
     "  const statements::ScheduleEntries entries = statements::schedule_entries(ka, 9);",
     "  if (entries.count > 9) {",
     '    p.set(P::F2, sj("計算書参"));',
     '    p.set(P::F90, sj("件数") + "  " + (entries.count < 10 ? "0" : "") + std::to_string(entries.count));',
     "  }",
     "  for (std::size_t i = 0; i < entries.listed.size(); ++i) asset_row(p, static_cast<int>(i) + 1, ka, entries.listed[i]);"] + body + ["  return p;", "}", "",
     "}  // namespace hrb::hrb170"]
open("print_page_f.cpp", "w", encoding="utf-8").write("\n".join(c) + "\n")

# ---- the layout
fields, draw = [], []
def text(x, y, s, font="cap", align="left", w=30, h=5):
    if align == "right": x -= w
    d = {"type": "text", "text": s, "box": [round(x, 1), round(y, 1), w, h], "font": font}
    if align != "left": d["align"] = align
    draw.append(d)
def field(entry, x, y, w):
    ident, cap, o, ln, kind = entry[:5]
    f = {"name": cap, "offset": o, "length": ln, "kind": kind, "box": [round(x, 1), round(y, 1), w, 4.2]}
    if kind == "X":
        f["font"] = "text"
    else:
        f["font"] = "num"; f["align"] = "right"; f["blank_zero"] = True
        digits = ln
        if kind == "T":
            f["kind"] = "9"; f["edit"] = "ZZZ9.9"; f["scale"] = 1
        elif kind == "S9":
            f["edit"] = {9: "-,---,---,--9", 8: "---,---,--9", 7: "--,---,--9"}.get(digits, "-" * digits + "9")
        else:
            f["edit"] = {9: "ZZZ,ZZZ,ZZ9", 8: "ZZ,ZZZ,ZZ9", 7: "Z,ZZZ,ZZ9", 6: "ZZZZZ9"}.get(digits, "Z" * (digits - 1) + "9")
    fields.append(f)
text(40, 8, "収支内訳書（農業所得用）２頁", "title", w=130, h=8)
text(8, 18, "減価償却費の計算", "head", w=60, h=6)
cols = [(2, 16), (10, 10), (86, 5), (15, 5), (17, 17), (26, 17), (35, 8), (39, 6), (42, 8), (0, 5), (46, 14), (53, 14), (60, 14), (67, 6), (70, 14), (77, 17)]
heads = {2: "名称", 10: "面積", 86: "年", 15: "月", 17: "取得価額", 26: "償却基礎", 35: "方法", 39: "年数", 42: "償却率", 0: "月数", 46: "普通償却", 53: "割増償却", 60: "計", 67: "割合", 70: "必要経費", 77: "未償却残高"}
xs, x = {}, 8
for o, w in cols:
    xs[o] = (x, w); x += w + 0.6
by_row = {}
for entry in lay:
    if entry[5] is not None: by_row.setdefault(entry[5], {})[entry[2] - 88 * entry[5]] = entry
for o, (x, w) in xs.items(): text(x, 24, heads[o], "small", w=w)
for r in range(9):
    y = 29 + r * 5
    draw.append({"type": "rect", "box": [7, round(y, 1), 196, 5], "width": 0.15})
    for o, (x, w) in xs.items(): field(by_row[r][o], x, y + 0.4, w)
rest = {e[2]: e for e in lay if e[5] is None}
y = 29 + 9 * 5
draw.append({"type": "rect", "box": [7, round(y, 1), 196, 5], "width": 0.3})
text(8, y + 0.4, "計", "small", w=10)
for o, col in ((1946, 46), (1953, 53), (1960, 60), (1967, 70), (1974, 77)):
    field(rest[o], xs[col][0], y + 0.4, xs[col][1])
# The other schedules: each a block of its fields in reading order.
blocks = [("果樹・牛馬等の育成費用の計算", 792, 1154), ("小作料・賃借料、家族従事者", 1154, 1338), ("雇人費の内訳等、本年中の特殊事情", 1338, 1946), ("育成の取得年月日", 1983, 2001)]
y = 29 + 10 * 5 + 8
for title, a, b in blocks:
    text(8, y, title, "head", w=100, h=6)
    y += 7
    entries = [rest[o] for o in sorted(rest) if a <= o < b]
    x = 8
    for e in entries:
        w = min(max(e[3] * 2.0, 10), 60 if e[3] == 42 else 30)
        if x + w > 203:
            x = 8; y += 9
        text(x, y, e[1][:14], "tiny", w=w, h=3)
        field(e, x, y + 3.2, w)
        x += w + 1
    y += 12
layout = {
    "_comment": "Farm income-and-expense statement, page 2 (the older edition): depreciation (nine rows or the reference with the count), the raising cost, rent, family members, hired labour and special circumstances, on A4 plain paper. One record a page. Written by statements/HRB170/print/page_f_fields.py.",
    "form": "HRB170F", "title": "収支内訳書（農業所得用）２頁　減価償却費の計算等",
    "page": {"size": "A4", "orientation": "portrait", "margins": [6, 6, 6, 6]},
    "fonts": {"default": {"face": "ＭＳ 明朝", "size": 8}, "title": {"face": "ＭＳ 明朝", "size": 13, "bold": True},
              "head": {"face": "ＭＳ 明朝", "size": 9, "bold": True}, "cap": {"face": "ＭＳ 明朝", "size": 6.5},
              "small": {"face": "ＭＳ 明朝", "size": 5.5}, "tiny": {"face": "ＭＳ ゴシック", "size": 4.5},
              "num": {"face": "ＭＳ ゴシック", "size": 6}, "text": {"face": "ＭＳ ゴシック", "size": 6}},
    "groups": {"ALLF": {"role": "page", "length": 2001}},
    "fields": fields, "draw": draw}
assert len(fields) == len(lay), (len(fields), len(lay))
open("../../layouts/HRB170F.json", "w", encoding="utf-8").write(json.dumps(layout, ensure_ascii=False, indent=1) + "\n")
