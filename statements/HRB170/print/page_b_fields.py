#!/usr/bin/env python3
"""Writes the print record of the farm blue return's page 2 (print_hrb170b.h), its builder
(print_page_b.cpp) and its layout (layouts/HRB170B.json) from the row templates and placements
below: the revenue breakdown (18 rows), the miscellaneous income with its total, the inventories
other than farm products (16 rows), the rent, interest and fees.  Kinds: X text, 9 magnitude,
T four digits and a tenth (all five digits), Q whole units of a quantity, S9 signed.  Run from
this folder: python3 print/page_b_fields.py; review the diffs."""
import json

F = []   # (offset, width, kind, C++ expression, caption)

def add(o, w, k, expr, cap):
    F.append((o, w, k, expr, cap))

# The revenue breakdown: template R, rows 1-13 whole, 14-18 some of its fields.
R_T = [("KUBUN", 0, 8, "X", "区分"), ("SAKUTUKE", 8, 5, "T", "作付面積"), ("SYUKAKU", 13, 4, "Q", "収穫量"),
       ("KSSURYO", 17, 4, "Q", "期首数量"), ("KSGAK", 21, 8, "S9", "期首金額"), ("HANBAI", 29, 8, "S9", "販売金額"),
       ("SYOUHI", 37, 8, "S9", "家事消費"), ("KMSURYO", 45, 4, "Q", "期末数量"), ("KMGAK", 49, 8, "S9", "期末金額")]
R_AT = [22, 101, 180, 245, 302, 359, 484, 575, 666, 791, 882, 973, 1064]
for r, base in enumerate(R_AT, 1):
    for name, rel, w, k, cap in R_T:
        add(base + rel, w, k, f"R::KA_NS_{name}.at({r})", f"{cap}{r:02d}")
PART = {14: [(1189, "SAKUTUKE"), (1194, "KSGAK"), (1202, "HANBAI"), (1210, "SYOUHI"), (1218, "KMGAK")],
        15: [(1260, "KUBUN"), (1268, "SAKUTUKE"), (1273, "SYUKAKU"), (1277, "HANBAI"), (1285, "SYOUHI")],
        16: [(1327, "KUBUN"), (1335, "SAKUTUKE"), (1340, "SYUKAKU"), (1344, "HANBAI"), (1352, "SYOUHI")],
        17: [(1428, "KUBUN"), (1436, "SAKUTUKE"), (1441, "SYUKAKU"), (1445, "HANBAI"), (1453, "SYOUHI")],
        18: [(1461, "HANBAI"), (1469, "SYOUHI")]}
tmpl = {t[0]: t for t in R_T}
for r, fs in PART.items():
    for o, name in fs:
        _, _, w, k, cap = tmpl[name]
        add(o, w, k, f"R::KA_NS_{name}.at({r})", f"{cap}{r:02d}")
# The inventories other than farm products: template I, rows 1-15, row 16 its amounts.
I_T = [("KUBUN", 0, 8, "X", "棚卸区分"), ("KSSURYO", 8, 4, "Q", "棚卸期首数量"), ("KSGAK", 12, 9, "S9", "棚卸期首金額"),
       ("KMSURYO", 21, 4, "Q", "棚卸期末数量"), ("KMGAK", 25, 9, "S9", "棚卸期末金額")]
I_AT = [416, 450, 541, 632, 723, 757, 848, 939, 1030, 1121, 1155, 1226, 1293, 1360, 1394]
for r, base in enumerate(I_AT, 1):
    for name, rel, w, k, cap in I_T:
        add(base + rel, w, k, f"R::KA_TN_{name}.at({r})", f"{cap}{r:02d}")
add(1477, 9, "S9", "R::KA_TN_KSGAK.at(16)", "棚卸期首金額16")
add(1486, 9, "S9", "R::KA_TN_KMGAK.at(16)", "棚卸期末金額16")
# Miscellaneous income and its total.
for r, (a, b, c) in enumerate(((0, 14, 1761), (79, 93, 1775), (158, 172, 1789)), 1):
    add(a, 14, "X", f"R::KA_ZS_KBN1.at({r})", f"雑収入区分上{r}")
    add(b, 8, "S9", f"R::KA_ZS_GAK.at({r})", f"雑収入金額{r}")
    add(c, 14, "X", f"R::KA_ZS_KBN2.at({r})", f"雑収入区分下{r}")
add(237, 8, "S9", "sum(ka, R::KA_ZS_GAK, 3)", "雑収入計")
# Rent, interest and fees: two rows each.
ROWS2 = [("KA_C_NAME", 1495, 1628, 12, "X", "地代支払先"), ("KA_C_BETU", 1531, 1664, 6, "X", "地代区分"),
         ("KA_C_MENSEKI", 1537, 1670, 5, "T", "地代面積"), ("KA_C_SIHARAI", 1542, 1675, 7, "S9", "地代支払額"),
         ("KA_C_ADDR", 1592, 1682, 12, "X", "地代住所"), ("KA_R_NAME", 1507, 1640, 12, "X", "利子支払先"),
         ("KA_R_KARIIRE", 1549, 1706, 8, "S9", "借入金残高"), ("KA_R_RISI", 1557, 1714, 7, "S9", "利子割引料"),
         ("KA_R_KEIHI", 1564, 1721, 7, "S9", "利子経費"), ("KA_R_ADDR", 1604, 1694, 12, "X", "利子住所"),
         ("KA_Z_NAME", 1519, 1652, 12, "X", "報酬支払先"), ("KA_Z_HOSYU", 1571, 1740, 7, "S9", "報酬"),
         ("KA_Z_KEIHI", 1578, 1747, 7, "S9", "報酬経費"), ("KA_Z_GENSEN", 1585, 1754, 7, "S9", "源泉徴収"),
         ("KA_Z_ADDR", 1616, 1728, 12, "X", "報酬住所")]
for field, a, b, w, k, cap in ROWS2:
    add(a, w, k, f"R::{field}.at(1)", f"{cap}1")
    add(b, w, k, f"R::{field}.at(2)", f"{cap}2")

F.sort()
off = 0
for o, w, k, expr, cap in F:
    assert o == off, (o, off, cap)
    off = o + w
assert off == 1803, off
assert len(F) == 256, len(F)

decl, body = [], []
for o, w, k, expr, cap in F:
    ident = f"F{o}"
    if k == "X":
        decl.append(f'  static constexpr files::X {ident}{{"{cap}", {o}, {w}}};')
        body.append(f"  p.set(P::{ident}, ka.get({expr}));")
        continue
    scale = 1 if k == "T" else 0
    sign = "true" if k == "S9" else "false"
    decl.append(f'  static constexpr files::Zoned {ident}{{"{cap}", {o}, {w}, {scale}, {sign}}};')
    if k in ("T", "Q"): body.append(f"  put_decimal(p, P::{ident}, ka.get({expr}));")
    elif expr.startswith("sum"): body.append(f"  put(p, P::{ident}, {expr});")
    else: body.append(f"  put(p, P::{ident}, ka.get_int({expr}));")

h = ["// Print record of page 2 of the farm blue return (form \"HRB170B\", item group \"SCREEN\"),",
     "// 1803 bytes: the revenue breakdown of 18 rows, the miscellaneous income with its total, the",
     "// inventories other than farm products, the rent, interest and fees.  Fields are named by their",
     "// offset (F22 at byte 22).  Written by print/page_b_fields.py.",
     "#pragma once", "", '#include "common/records/layout_support.h"', "", "namespace hrb::hrb170 {", "",
     "struct HRB170B : files::Layout<HRB170B, 1803> {",
     '  static constexpr std::string_view kId = "HRB170B";',
     '  static constexpr std::string_view kForm = "HRB170B";',
     '  static constexpr std::string_view kGroup = "SCREEN";', ""] + decl + ["",
     "  static constexpr files::FieldInfo kFields[] = {"]
for i in range(0, len(F), 10):
    h.append("      " + ", ".join(f"F{x[0]}" for x in F[i:i + 10]) + ",")
h[-1] = h[-1][:-1] + "};"
h += ["};", "static_assert(records::fits<HRB170B>());", "", "}  // namespace hrb::hrb170"]
open("print_hrb170b.h", "w", encoding="utf-8").write("\n".join(h) + "\n")
c = ["// The builder of page 2 of the farm blue return.  Written by print/page_b_fields.py from its",
     "// tables: edit the tables, not this file.",
     '#include "statements/HRB170/print_fill.h"', '#include "statements/HRB170/print_pages.h"', "",
     "namespace hrb::hrb170 {", "",
     "HRB170B::Rec farm_blue_page_2(const DKA170::Rec& ka) {",
     "  using R = DKA170;", "  using P = HRB170B;", "  HRB170B::Rec p;", "  p.initialize();"] + body + ["  return p;", "}", "",
     "}  // namespace hrb::hrb170"]
open("print_page_b.cpp", "w", encoding="utf-8").write("\n".join(c) + "\n")

# ---- the layout: the revenue table, the inventories, the miscellaneous income, rent, interest, fees
by = {cap: (o, w, k) for o, w, k, expr, cap in F}
fields, draw = [], []
def text(x, y, s, font="cap", w=30, h=5, align="left"):
    d = {"type": "text", "text": s, "box": [round(x, 1), round(y, 1), w, h], "font": font}
    if align != "left": d["align"] = align
    draw.append(d)
def field(cap, x, y, w):
    o, ln, k = by[cap]
    f = {"name": cap, "offset": o, "length": ln, "kind": "X" if k == "X" else ("S9" if k == "S9" else "9"),
         "box": [round(x, 1), round(y, 1), w, 4.2]}
    if k == "X":
        f["font"] = "text"
    else:
        f["font"] = "num"; f["align"] = "right"; f["blank_zero"] = True
        if k == "T": f["edit"] = "ZZZ9.9"; f["scale"] = 1
        elif k == "S9": f["edit"] = {9: "-,---,---,--9", 8: "---,---,--9", 7: "--,---,--9"}[ln]
        else: f["edit"] = {4: "ZZZ9", 7: "Z,ZZZ,ZZ9", 8: "ZZ,ZZZ,ZZ9"}[ln]
    fields.append(f)
text(40, 8, "青色申告決算書（農業所得用）２頁", "title", w=130, h=8)
text(8, 18, "収入金額の内訳", "head", w=60, h=6)
KINDS = {1: "田", 4: "畑", 9: "果樹", 11: "特殊施設", 13: "畜産物", 15: "その他"}
cols = [("区分", 8, 16), ("作付面積", 25, 12), ("収穫量", 38, 10), ("期首数量", 49, 10), ("期首金額", 60, 20),
        ("販売金額", 81, 20), ("家事消費", 102, 20), ("期末数量", 123, 10), ("期末金額", 134, 20)]
for cap, x, w in cols: text(x, 24, cap, "small", w=w)
for r in range(1, 19):
    y = 29 + (r - 1) * 5
    draw.append({"type": "rect", "box": [7, round(y, 1), 148, 5], "width": 0.15})
    if r in KINDS: text(158, y + 0.4, KINDS[r], "small", w=20)
    if r in (14, 18): text(9, y + 0.4, "計", "small", w=10)
    for cap, x, w in cols:
        if f"{cap}{r:02d}" in by: field(f"{cap}{r:02d}", x, y + 0.4, w)
y0 = 29 + 18 * 5 + 6
text(8, y0, "農産物以外の棚卸高", "head", w=60, h=6)
icol = [("棚卸区分", 8, 16), ("棚卸期首数量", 25, 12), ("棚卸期首金額", 38, 22), ("棚卸期末数量", 61, 12), ("棚卸期末金額", 74, 22)]
for r in range(1, 17):
    y = y0 + 7 + (r - 1) * 4.6
    draw.append({"type": "rect", "box": [7, round(y, 1), 90, 4.6], "width": 0.15})
    if r == 16: text(9, y + 0.3, "計", "small", w=10)
    for cap, x, w in icol:
        if f"{cap}{r:02d}" in by: field(f"{cap}{r:02d}", x, y + 0.3, w)
x0 = 102
text(x0, y0, "雑収入", "head", w=40, h=6)
for r in range(1, 4):
    y = y0 + 7 + (r - 1) * 9
    draw.append({"type": "rect", "box": [x0, round(y, 1), 98, 9], "width": 0.15})
    field(f"雑収入区分上{r}", x0 + 1, y + 0.2, 40); field(f"雑収入区分下{r}", x0 + 1, y + 4.5, 40)
    field(f"雑収入金額{r}", x0 + 60, y + 2.4, 36)
y = y0 + 7 + 27
draw.append({"type": "rect", "box": [x0, round(y, 1), 98, 5], "width": 0.3})
text(x0 + 1, y + 0.4, "計", "small", w=10); field("雑収入計", x0 + 60, y + 0.4, 36)
y1 = y0 + 7 + 16 * 4.6 + 6
for title, caps, top in (("地代・賃借料", ["地代支払先", "地代住所", "地代区分", "地代面積", "地代支払額"], y1),
                         ("利子割引料", ["利子支払先", "利子住所", "借入金残高", "利子割引料", "利子経費"], y1 + 18),
                         ("税理士・弁護士等の報酬", ["報酬支払先", "報酬住所", "報酬", "報酬経費", "源泉徴収"], y1 + 36)):
    text(8, top, title, "head", w=80, h=6)
    for i, cap in enumerate(caps): text(8 + i * 38, top + 6, cap, "small", w=36)
    for r in (1, 2):
        y = top + 10 + (r - 1) * 4.6
        draw.append({"type": "rect", "box": [7, round(y, 1), 192, 4.6], "width": 0.15})
        for i, cap in enumerate(caps): field(f"{cap}{r}", 8 + i * 38, y + 0.3, 36)
layout = {
    "_comment": "Farm blue return, page 2 (the older edition): the revenue breakdown under its six kinds, the miscellaneous income, the inventories other than farm products, the rent, interest and fees, on A4 plain paper. One record a page. Written by statements/HRB170/print/page_b_fields.py.",
    "form": "HRB170B", "title": "青色申告決算書（農業所得用）２頁　収入金額の内訳等",
    "page": {"size": "A4", "orientation": "portrait", "margins": [6, 6, 6, 6]},
    "fonts": {"default": {"face": "ＭＳ 明朝", "size": 8}, "title": {"face": "ＭＳ 明朝", "size": 13, "bold": True},
              "head": {"face": "ＭＳ 明朝", "size": 9, "bold": True}, "cap": {"face": "ＭＳ 明朝", "size": 6.5},
              "small": {"face": "ＭＳ 明朝", "size": 5.5}, "num": {"face": "ＭＳ ゴシック", "size": 6.5},
              "text": {"face": "ＭＳ ゴシック", "size": 6.5}},
    "groups": {"SCREEN": {"role": "page", "length": 1803}},
    "fields": fields, "draw": draw}
assert len(fields) == len(F), (len(fields), len(F))
open("../../layouts/HRB170B.json", "w", encoding="utf-8").write(json.dumps(layout, ensure_ascii=False, indent=1) + "\n")
