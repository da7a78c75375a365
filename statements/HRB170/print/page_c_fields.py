#!/usr/bin/env python3
"""Writes the print record of the farm blue return's page 3 (print_hrb170c.h), its builder
(print_page_c.cpp) and its layout (layouts/HRB170C.json) from the field tables below: the nine
depreciation rows of one template, then the raising cost, the hired labour, the family employees
and the totals, each field's offset, width, kind (X, 9 magnitude, S9 signed) and the C++
expression of its value.  Run from this folder: python3 print/page_c_fields.py; review the diffs."""
import json, re
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "common", "print"))
import cover as common  # noqa: E402  (the statement pages' common items)

from form_table import SCALE, Table, depreciation, depreciation_row_fields, ident_of, place, raising, text as draw_text

# The depreciation row (88 bytes): offset in the row, width, kind, the schedule column.
ROW = [(0, 2, "9", "KA_G_SYOKIKAN", "月数"), (2, 8, "X", "KA_G_GENKANM", "名称"), (10, 5, "T", "KA_G_MENSEKI", "面積"),
       (15, 2, "9", "KA_G_SYUTOKUYY", "取得年"), (17, 2, "9", "KA_G_SYUTOKUMM", "取得月"),
       (19, 9, "S9", "KA_G_SYUTOKUGAK", "取得価額"), (28, 9, "S9", "KA_G_KISOGAK", "償却基礎"), (37, 4, "X", "KA_G_HOHO", "方法"),
       (41, 3, "9", "KA_G_TAIYO", "耐用年数"), (44, 4, "R", "KA_G_SYORIT", "償却率"), (48, 7, "S9", "KA_G_HUTU", "普通償却"),
       (55, 7, "S9", "KA_G_WARI", "割増償却"), (62, 7, "S9", "KA_G_GOKEI", "償却合計"), (69, 3, "9", "KA_G_WARIA", "事業割合"),
       (72, 7, "S9", "KA_G_KEIHI", "必要経費"), (79, 9, "S9", "KA_G_ZANDAKA", "未償却残高")]
REST = [[792, 8, "X", "R::KA_IK_NAME.at(1)"], [800, 9, "S9", "R::KA_IK_KURIKOSI.at(1)"], [809, 7, "S9", "R::KA_IK_SYUBYO.at(1)"], [816, 7, "S9", "R::KA_IK_HIRYO.at(1)"], [823, 9, "S9", "R::KA_IK_SYOKEI.at(1)"], [832, 7, "S9", "R::KA_IK_KAJITU.at(1)"], [839, 9, "S9", "R::KA_IK_KASAN.at(1)"], [848, 9, "S9", "R::KA_IK_SEIJUKU.at(1)"], [857, 9, "S9", "R::KA_IK_JINEN.at(1)"], [866, 14, "X", "R::KA_IK_HOUHOU.at(1)"], [880, 14, "X", "R::KA_IK_HOUHOU.at(2)"], [894, 8, "X", "R::KA_IK_NAME.at(2)"], [902, 9, "S9", "R::KA_IK_KURIKOSI.at(2)"], [911, 7, "S9", "R::KA_IK_SYUBYO.at(2)"], [918, 7, "S9", "R::KA_IK_HIRYO.at(2)"], [925, 9, "S9", "R::KA_IK_SYOKEI.at(2)"], [934, 7, "S9", "R::KA_IK_KAJITU.at(2)"], [941, 9, "S9", "R::KA_IK_KASAN.at(2)"], [950, 9, "S9", "R::KA_IK_SEIJUKU.at(2)"], [959, 9, "S9", "R::KA_IK_JINEN.at(2)"], [968, 14, "X", "R::KA_IK_HOUHOU.at(3)"], [982, 14, "X", "R::KA_IK_HOUHOU.at(4)"], [996, 9, "S9", "sum(ka, R::KA_IK_KURIKOSI, 2)"], [1005, 7, "S9", "sum(ka, R::KA_IK_SYUBYO, 2)"], [1012, 7, "S9", "sum(ka, R::KA_IK_HIRYO, 2)"], [1019, 9, "S9", "sum(ka, R::KA_IK_SYOKEI, 2)"], [1028, 7, "S9", "sum(ka, R::KA_IK_KAJITU, 2)"], [1035, 9, "S9", "sum(ka, R::KA_IK_KASAN, 2)"], [1044, 9, "S9", "sum(ka, R::KA_IK_SEIJUKU, 2)"], [1053, 9, "S9", "sum(ka, R::KA_IK_JINEN, 2)"], [1062, 14, "X", "R::KA_IK_HOUHOU.at(5)"], [1076, 14, "X", "R::KA_K_NAME.at(1)"], [1090, 3, "9", "R::KA_K_NISUU.at(1)"], [1093, 8, "S9", "R::KA_K_KYUYO.at(1)"], [1101, 8, "S9", "R::KA_K_GENBUTU.at(1)"], [1109, 8, "S9", "ka.get_int(R::KA_K_KYUYO.at(1)) + ka.get_int(R::KA_K_GENBUTU.at(1))"], [1117, 7, "S9", "R::KA_K_GENSEN.at(1)"], [1124, 14, "X", "R::KA_SN_NAME.at(1)"], [1138, 4, "X", "R::KA_SN_ZOKUGARA.at(1)"], [1142, 3, "9", "R::KA_SN_AGE.at(1)"], [1145, 2, "9", "R::KA_SN_TUKISU.at(1)"], [1147, 8, "S9", "R::KA_SN_KYUYO.at(1)"], [1155, 8, "S9", "R::KA_SN_SYOYO.at(1)"], [1163, 8, "S9", "ka.get_int(R::KA_SN_KYUYO.at(1)) + ka.get_int(R::KA_SN_SYOYO.at(1))"], [1171, 8, "S9", "R::KA_SN_GENSEN.at(1)"], [1179, 13, "X", "R::KA_K_ADDR.at(1)"], [1192, 14, "X", "R::KA_K_NAME.at(2)"], [1206, 3, "9", "R::KA_K_NISUU.at(2)"], [1209, 8, "S9", "R::KA_K_KYUYO.at(2)"], [1217, 8, "S9", "R::KA_K_GENBUTU.at(2)"], [1225, 8, "S9", "ka.get_int(R::KA_K_KYUYO.at(2)) + ka.get_int(R::KA_K_GENBUTU.at(2))"], [1233, 7, "S9", "R::KA_K_GENSEN.at(2)"], [1240, 14, "X", "R::KA_SN_NAME.at(2)"], [1254, 4, "X", "R::KA_SN_ZOKUGARA.at(2)"], [1258, 3, "9", "R::KA_SN_AGE.at(2)"], [1261, 2, "9", "R::KA_SN_TUKISU.at(2)"], [1263, 8, "S9", "R::KA_SN_KYUYO.at(2)"], [1271, 8, "S9", "R::KA_SN_SYOYO.at(2)"], [1279, 8, "S9", "ka.get_int(R::KA_SN_KYUYO.at(2)) + ka.get_int(R::KA_SN_SYOYO.at(2))"], [1287, 8, "S9", "R::KA_SN_GENSEN.at(2)"], [1295, 13, "X", "R::KA_K_ADDR.at(2)"], [1308, 3, "9", "R::KA_K_NINZU"], [1311, 3, "9", "R::KA_K_NISUU.at(3)"], [1314, 8, "S9", "R::KA_K_KYUYO.at(3)"], [1322, 8, "S9", "R::KA_K_GENBUTU.at(3)"], [1330, 8, "S9", "ka.get_int(R::KA_K_KYUYO.at(3)) + ka.get_int(R::KA_K_GENBUTU.at(3))"], [1338, 7, "S9", "R::KA_K_GENSEN.at(3)"], [1345, 14, "X", "R::KA_SN_NAME.at(3)"], [1359, 4, "X", "R::KA_SN_ZOKUGARA.at(3)"], [1363, 3, "9", "R::KA_SN_AGE.at(3)"], [1366, 2, "9", "R::KA_SN_TUKISU.at(3)"], [1368, 8, "S9", "R::KA_SN_KYUYO.at(3)"], [1376, 8, "S9", "R::KA_SN_SYOYO.at(3)"], [1384, 8, "S9", "ka.get_int(R::KA_SN_KYUYO.at(3)) + ka.get_int(R::KA_SN_SYOYO.at(3))"], [1392, 8, "S9", "R::KA_SN_GENSEN.at(3)"], [1400, 4, "9", "sum(ka, R::KA_K_NISUU, 3)"], [1404, 8, "S9", "sum(ka, R::KA_K_KYUYO, 3)"], [1412, 8, "S9", "sum(ka, R::KA_K_GENBUTU, 3)"], [1420, 8, "S9", "sum(ka, R::KA_K_KYUYO, 3) + sum(ka, R::KA_K_GENBUTU, 3)"], [1428, 7, "S9", "sum(ka, R::KA_K_GENSEN, 3)"], [1435, 8, "S9", "sum(ka, R::KA_SN_KYUYO, 3)"], [1443, 8, "S9", "sum(ka, R::KA_SN_SYOYO, 3)"], [1451, 8, "S9", "sum(ka, R::KA_SN_KYUYO, 3) + sum(ka, R::KA_SN_SYOYO, 3)"], [1459, 8, "S9", "sum(ka, R::KA_SN_GENSEN, 3)"], [1467, 8, "S9", "sum(ka, R::KA_G_HUTU, 30)"], [1475, 8, "S9", "sum(ka, R::KA_G_WARI, 30)"], [1483, 8, "S9", "sum(ka, R::KA_G_GOKEI, 30)"], [1491, 8, "S9", "sum(ka, R::KA_G_KEIHI, 30)"], [1499, 9, "S9", "sum(ka, R::KA_G_ZANDAKA, 30)"], [1508, 6, "9", "R::KA_IK_SYUTOKUBI.at(1)"], [1514, 6, "9", "R::KA_IK_SYUTOKUBI.at(2)"]]

def caption(expr):
    m = re.findall(r"KA_([A-Z_]+)(?:\.at\((\d+)\))?", expr)
    if expr.startswith("sum"):
        return "計" + "+".join(n for n, _ in m)
    if "+" in expr:
        return "+".join(n for n, _ in m) + m[0][1]
    n, e = m[0]
    return n + e

decl, body, lay = [], [], []
decl, lay = depreciation_row_fields(ROW, 88)
off = 792
for o, w, k, expr in REST:
    assert o == off, (o, off)
    off = o + w
    ident = ident_of(expr) if expr else f"F{o}"
    cap = caption(expr)
    ctor = "X" if k == "X" else "Zoned"
    extra = "" if k == "X" else f", 0, {'true' if k == 'S9' else 'false'}"
    decl.append(f'  static constexpr files::{ctor} {ident}{{"{cap}", {o}, {w}{extra}}};')
    if k == "X":
        body.append(f"  p.set(P::{ident}, ka.get({expr}));")
    elif expr.startswith("sum") or "+" in expr:
        body.append(f"  put(p, P::{ident}, {expr});")
    else:
        body.append(f"  put(p, P::{ident}, ka.get_int({expr}));")
    lay.append((ident, cap, o, w, k, None, expr))
assert off == 1520, off

h = ["// Print record of page 3 of the farm blue return (form \"HRB170C\", item group \"ALLF\"), 1520",
     "// bytes: nine depreciation rows (or the reference to the schedule with the count), the raising",
     "// cost of fruit trees and livestock, the hired labour, the family employees and the totals.",
     "// Fields are named by what they print: the depreciation rows by the schedule's columns (nine",
     "// rows 88 bytes apart), the rest by the statement's fields.  Written by print/page_c_fields.py.",
     "#pragma once", "", '#include "common/records/layout_support.h"', "", "namespace hrb::hrb170 {", "",
     "struct HRB170C : files::Layout<HRB170C, 1520> {",
     '  static constexpr std::string_view kId = "HRB170C";',
     '  static constexpr std::string_view kForm = "HRB170C";',
     '  static constexpr std::string_view kGroup = "ALLF";', ""] + decl + ["",
     "  static constexpr files::FieldInfo kFields[] = {"]
for i in range(0, len(lay), 10):
    h.append("      " + ", ".join(x[0] for x in lay[i:i + 10]) + ",")
h[-1] = h[-1][:-1] + "};"
h += ["};", "static_assert(records::fits<HRB170C>());", "", "}  // namespace hrb::hrb170"]
open("print_hrb170c.h", "w", encoding="utf-8").write("\n".join(h) + "\n")

c = ["// The builder of page 3 of the farm blue return.  Written by print/page_c_fields.py from its",
     "// field tables: edit the tables, not this file.",
     '#include "statements/HRB170/print_fill.h"', '#include "statements/HRB170/print_pages.h"', "",
     "namespace hrb::hrb170 {", "namespace {", "",
     "using R = DKA170;", "using P = HRB170C;", "",
     "}  // namespace", "",
     "HRB170C::Rec farm_blue_page_3(const DKA170::Rec& ka) {",
     "  HRB170C::Rec p;", "  p.initialize();",
     "  // The entries in use, one a row; more than nine: the reference to the schedule with the count.",
     "  statements::depreciation_rows<kDepreciationPrint, P>(p, ka);"] + body + ["  return p;", "}", "",
     "}  // namespace hrb::hrb170"]
open("print_page_c.cpp", "w", encoding="utf-8").write("\n".join(c) + "\n")

# ---- the layout: each schedule drawn as the form draws it (print/form_table.py)
fields, draw = [], []
def text(x, y, s, font="cap", w=30, h=5, align="left"):
    draw_text(draw, x, y, s, font, w, h, align)
def field(entry, box, *where, **at):
    return place(fields, entry, box, *where, **at)
draw.extend(common.page_title("青色申告決算書（農業所得用）", 3, 40, 8, 7, "title", 13)[1])   # the title line of every inner page

# Depreciation: nine rows and the totals of all entries.
row = {entry[6][5:]: entry for entry in lay if entry[5] is not None}
rest = {e[2]: e for e in lay if e[5] is None}
depreciation(draw, field, row, {n: rest[o] for n, o in (("HUTU", 1467), ("WARI", 1475), ("GOKEI", 1483),
                                                          ("KEIHI", 1491), ("ZANDAKA", 1499))}, 88)

# The raising cost of fruit trees and livestock: two rows and their totals, the method beside.
amounts = lambda first: [rest[o] for o in sorted(x for x in rest if first <= x < first + 66)]
raising(draw, field, [(rest[792], rest[1508], amounts(800)), (rest[894], rest[1514], amounts(902))],
        [rest[o] for o in sorted(x for x in rest if 996 <= x < 1062)], [rest[o] for o in (866, 880, 968, 982, 1062)])

# Hired labour: two named rows, the others with their count, the totals.
K = [("氏　　名", 34), ("住　　所", 36), ("従事\n日数", 14), ("賃金（現金）", 26), ("現物給与", 26), ("計", 28),
     ("源泉徴収\n税額", 32)]
k = Table(draw, 7, 136, K, 9, [6.5] * 4, title="雇人費の内訳", spans=[(3, 5, "支　給　額")],
          joins=[(2, 0, 1, ""), (3, 0, 1, "計")])
for r, first in enumerate((1076, 1192)):
    field(rest[first], k.cell(0, r)); field(rest[first + 103], k.cell(1, r))
    for c, o in enumerate((first + 14, first + 17, first + 25, first + 33, first + 41), 2): field(rest[o], k.cell(c, r))
others = k.cell(0, 2, 1)
text(others[0] + 2, others[1], "その他（", "cap", 14, others[3])
field(rest[1308], others, 16, 10)
text(others[0] + 27, others[1], "人分）", "cap", 12, others[3])
for c, o in enumerate((1311, 1314, 1322, 1330, 1338), 2): field(rest[o], k.cell(c, 2))
for c, o in enumerate((1400, 1404, 1412, 1420, 1428), 2): field(rest[o], k.cell(c, 3))

# Family employees: three rows and the totals.
SN = [("氏　　名", 40), ("続柄", 16), ("年齢", 12), ("従事\n月数", 14), ("給　料", 28), ("賞　与", 28), ("計", 28),
      ("源泉徴収\n税額", 30)]
sn = Table(draw, 7, 181, SN, 9, [6.5] * 4, title="専従者給与の内訳", spans=[(4, 6, "支　給　額")],
           joins=[(3, 0, 3, "計")])
for r, first in enumerate((1124, 1240, 1345)):
    for c, o in enumerate(sorted(x for x in rest if first <= x < first + 55)):
        field(rest[o], sn.cell(c, r))
for c, o in enumerate((1435, 1443, 1451, 1459), 4): field(rest[o], sn.cell(c, 3))
layout = {
    "_comment": "Farm blue return, page 3 (the older edition): depreciation (nine rows or the reference with the count), the raising cost of fruit trees and livestock, hired labour and family employees, drawn as the form on A4 plain paper. One record a page. Written by statements/HRB170/print/page_c_fields.py.",
    "form": "HRB170C", "title": "青色申告決算書（農業所得用）３頁　減価償却費の計算等",
    "page": {"size": "A4", "orientation": "portrait", "margins": [6, 6, 6, 6]},
    "fonts": {"default": {"face": "ＭＳ 明朝", "size": 8}, "title": {"face": "ＭＳ 明朝", "size": 13, "bold": True},
              "head": {"face": "ＭＳ 明朝", "size": 9, "bold": True}, "cap": {"face": "ＭＳ 明朝", "size": 6.5},
              "small": {"face": "ＭＳ 明朝", "size": 5.5},
              "num": {"face": "ＭＳ ゴシック", "size": 6.5}, "text": {"face": "ＭＳ ゴシック", "size": 6.5}},
    "groups": {"ALLF": {"role": "page", "length": 1520}},
    "fields": fields, "draw": draw}
assert len(fields) == len(lay), (len(fields), len(lay))
open("../../layouts/HRB170C.json", "w", encoding="utf-8").write(json.dumps(layout, ensure_ascii=False, indent=1) + "\n")
