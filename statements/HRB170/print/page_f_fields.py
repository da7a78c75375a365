#!/usr/bin/env python3
"""Writes the print record of the farm income-and-expense statement's page 2 (print_hrb170f.h),
its builder (print_page_f.cpp) and its layout (layouts/HRB170F.json) from the field tables below:
the nine depreciation rows of one template, then the raising cost, rent, family members, hired
labour, special circumstances and the totals, each field's offset, width, kind (X, 9 magnitude,
S9 signed: the amounts keep their signs, T four digits and a tenth) and the C++ expression of its
value.  Run from this folder: python3 print/page_f_fields.py; review the diffs."""
import json, re
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "common", "print"))
import cover as common  # noqa: E402  (the statement pages' common items)

from form_table import SCALE, Table, depreciation, depreciation_row_fields, ident_of, place, raising, text as draw_text
from form_table import caption as cell_caption

# The depreciation row (88 bytes): offset in the row, width, kind, the schedule column.
ROW = [(0, 2, "9", "KA_G_SYOKIKAN", "月数"), (2, 8, "X", "KA_G_GENKANM", "名称"), (10, 5, "T", "KA_G_MENSEKI", "面積"),
       (15, 2, "9", "KA_G_SYUTOKUMM", "取得月"),
       (17, 9, "S9", "KA_G_SYUTOKUGAK", "取得価額"), (26, 9, "S9", "KA_G_KISOGAK", "償却基礎"), (35, 4, "X", "KA_G_HOHO", "方法"),
       (39, 3, "9", "KA_G_TAIYO", "耐用年数"), (42, 4, "R", "KA_G_SYORIT", "償却率"), (46, 7, "S9", "KA_G_HUTU", "普通償却"),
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
decl, lay = depreciation_row_fields(ROW, 88)
off = 792
fillers = []
for o, w, k, expr in REST:
    assert o == off, (o, off)
    off = o + w
    ident = ident_of(expr) if expr else f"F{o}"
    if k == "BLANK":
        fillers.append((o, w))
        continue
    cap = caption(expr)
    ctor = "X" if k == "X" else "Zoned"
    extra = "" if k == "X" else f", {1 if k == 'T' else 0}, {'true' if k == 'S9' else 'false'}"
    decl.append(f'  static constexpr files::{ctor} {ident}{{"{cap}", {o}, {w}{extra}}};')
    if k == "T":
        body.append(f"  put_decimal(p, P::{ident}, ka.get({expr}));")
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
     "// circumstances.  Fields are named by what they print: the depreciation rows by the schedule's",
     "// columns (nine rows 88 bytes apart), the rest by the statement's fields.  Written by",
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

c = ["// The builder of page 2 of the farm income-and-expense statement.  Written by print/page_f_fields.py from its",
     "// field tables: edit the tables, not this file.",
     '#include "statements/HRB170/print_fill.h"', '#include "statements/HRB170/print_pages.h"', "",
     "namespace hrb::hrb170 {", "namespace {", "",
     "using R = DKA170;", "using P = HRB170F;", "",
     "}  // namespace", "",
     "HRB170F::Rec farm_income_page_2(const DKA170::Rec& ka) {",
     "  HRB170F::Rec p;", "  p.initialize();",
     "  // The entries in use, one a row; more than nine: the reference to the schedule with the count.",
     "  statements::depreciation_rows<kDepreciationPrint, P>(p, ka);"] + body + ["  return p;", "}", "",
     "}  // namespace hrb::hrb170"]
open("print_page_f.cpp", "w", encoding="utf-8").write("\n".join(c) + "\n")

# ---- the layout: each schedule drawn as the form draws it (print/form_table.py)
fields, draw = [], []
def text(x, y, s, font="cap", w=30, h=5, align="left"):
    draw_text(draw, x, y, s, font, w, h, align)
def field(entry, box, *where, **at):
    return place(fields, entry, box, *where, **at)
draw.extend(common.page_title("収支内訳書（農業所得用）", 2, 40, 8, 7, "title", 13)[1])   # the title line of every inner page
rest = {e[2]: e for e in lay if e[5] is None}

# Depreciation: nine rows and the totals of all entries.
row = {entry[6][5:]: entry for entry in lay if entry[5] is not None}
depreciation(draw, field, row, {n: rest[o] for n, o in (("HUTU", 1946), ("WARI", 1953), ("GOKEI", 1960),
                                                          ("KEIHI", 1967), ("ZANDAKA", 1974))}, 88)

# The raising cost of fruit trees and livestock: three rows and their totals, the method beside.
amounts = lambda name: [rest[x] for x in sorted(x for x in rest if name + 8 <= x < name + 68 and rest[x][4] != "X")]
raising(draw, field, [(rest[n], rest[d], amounts(n)) for n, d in ((806, 1983), (902, 1989), (984, 1995))],
        [rest[o] for o in sorted(x for x in rest if 1080 <= x < 1140)], [rest[o] for o in (792, 874, 888, 970, 1052)])

# Rent and tenancy: the address over the name in the first cell, then what is rented, its area
# and the year's rent.
C = [("支払先の住所・氏名", 50), ("賃借物件", 15), ("面　積", 13), ("本年中の\n賃借料", 18)]
chi = Table(draw, 7, 144, C, 8, [10, 10], title="小作料・賃借料")
for r, (name, kbn, area, rent, addr) in enumerate(((1154, 1201, 1209, 1214, 1222), (1246, 1270, 1278, 1283, 1314))):
    field(rest[addr], chi.cell(0, r), top=0, height=5); field(rest[name], chi.cell(0, r), top=5, height=5)
    field(rest[kbn], chi.cell(1, r)); field(rest[area], chi.cell(2, r)); field(rest[rent], chi.cell(3, r))

# The special circumstances of the year: eight lines.
tok = Table(draw, 107, 144, [("本年中における特殊事情", 96)], 8, [4.2] * 8)
for r, o in enumerate((1404, 1446, 1554, 1608, 1704, 1784, 1826, 1904)): field(rest[o], tok.cell(0, r))

# Family members and hired labour, one table: two family rows (sex, age, the months they
# worked), the workers' heading, three workers (the name in its two parts, sex, age, days), the
# others with their count, the totals.
L = [("", 7), ("氏　　名", 52), ("性別", 13), ("年齢", 10), ("従事期間", 24), ("現　金", 22), ("現　物", 22),
     ("合　計", 22), ("源泉徴収\n税額", 24)]
lab = Table(draw, 7, 196, L, 10, [6.5, 6.5, 5.5, 6.5, 6.5, 6.5, 6.5, 6.5], title="雇人費の内訳等",
            spans=[(5, 7, "支　給　額")], joins=[(7, 0, 3, "合　　　　計")], bands=[2],
            vjoins=[(0, 0, 1, "家\n族"), (0, 3, 6, "雇\n\n人")])
for c, s in ((1, "氏名又は作業名"), (2, "性別"), (3, "年齢"), (4, "従事日数")):
    cell_caption(draw, lab.cell(c, 2), s, "small")
for r, (name, rel, age, frm, to) in enumerate(((1178, 1190, 1194, 1197, 1199), (1291, 1303, 1307, 1310, 1312))):
    x, y, w, h = box = lab.cell(4, r)
    field(rest[name], lab.cell(1, r)); field(rest[rel], lab.cell(2, r)); field(rest[age], lab.cell(3, r))
    field(rest[frm], box, 0, 7); text(x + 7, y, "月～", "small", 5, h)
    field(rest[to], box, 12, 7); text(x + 19, y, "月", "small", 4, h)
for r, first in enumerate((1338, 1488, 1596), 3):
    name2 = {1338: 1392, 1488: 1542, 1596: 1692}[first]
    sex = {1338: 1350, 1488: 1500, 1596: 1650}[first]
    box = lab.cell(1, r)
    field(rest[first], box, 0, box[2] / 2); field(rest[name2], box, box[2] / 2, box[2] / 2)
    for c, o in enumerate((sex, sex + 4, sex + 7, sex + 10, sex + 18, sex + 26, sex + 34), 2): field(rest[o], lab.cell(c, r))
x, y, w, h = others = lab.cell(1, 6)
text(x + 2, y, "その他（", "cap", 14, h)
field(rest[1746], others, 16, 10)
text(x + 27, y, "人分）", "cap", 12, h)
for c, o in enumerate((1749, 1752, 1760, 1768, 1776), 4): field(rest[o], lab.cell(c, 6))
for c, o in enumerate((1868, 1872, 1880, 1888, 1896), 4): field(rest[o], lab.cell(c, 7))
layout = {
    "_comment": "Farm income-and-expense statement, page 2 (the older edition): depreciation (nine rows or the reference with the count), the raising cost, rent, the special circumstances, family members and hired labour, drawn as the form on A4 plain paper. One record a page. Written by statements/HRB170/print/page_f_fields.py.",
    "form": "HRB170F", "title": "収支内訳書（農業所得用）２頁　減価償却費の計算等",
    "page": {"size": "A4", "orientation": "portrait", "margins": [6, 6, 6, 6]},
    "fonts": {"default": {"face": "ＭＳ 明朝", "size": 8}, "title": {"face": "ＭＳ 明朝", "size": 13, "bold": True},
              "head": {"face": "ＭＳ 明朝", "size": 9, "bold": True}, "cap": {"face": "ＭＳ 明朝", "size": 6.5},
              "small": {"face": "ＭＳ 明朝", "size": 5.5},
              "num": {"face": "ＭＳ ゴシック", "size": 6.5}, "text": {"face": "ＭＳ ゴシック", "size": 6.5}},
    "groups": {"ALLF": {"role": "page", "length": 2001}},
    "fields": fields, "draw": draw}
assert len(fields) == len(lay), (len(fields), len(lay))
open("../../layouts/HRB170F.json", "w", encoding="utf-8").write(json.dumps(layout, ensure_ascii=False, indent=1) + "\n")
