#!/usr/bin/env python3
"""Writes the print record of the farm blue return's page 2 (print_hrb170b.h) and its layout
(layouts/HRB170B.json) from the tables below: the revenue breakdown (18 rows: the farm products
1-13, their total 14, the livestock and others 15-17, the grand total 18), the miscellaneous
income with its total, the inventories other than farm products (15 rows and the total), the rent,
the interest and the fees, each column one array of fields at the record's offsets.  Kinds as
print/record.py says.  The builder is print_page_b.cpp.  Run from this folder:
python3 print/page_b_fields.py; review the diffs."""
import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "common", "print"))
import cover as common  # noqa: E402  (the statement pages' common items)

from form_table import Table, miscellaneous, place, text as draw_text
from record import Record

rec = Record("HRB170B", "SCREEN", 1803, [
    "page 2 of the farm blue return (form \"HRB170B\", item group \"SCREEN\"),",
    "1803 bytes: the revenue breakdown of 18 rows, the miscellaneous income with its total, the",
    "inventories other than farm products, the rent, interest and fees.  Each column of a table is",
    "an array of its rows' fields (the rows stand at irregular offsets), named after the statement",
    "field it prints: NS_HANBAI[r - 1] is KA-NS-HANBAI of row r."])

# The revenue breakdown: template R (offset in the row, width, kind) at the rows' offsets.
R_T = [("KUBUN", 0, 8, "X", "区分"), ("SAKUTUKE", 8, 5, "T", "作付面積"), ("SYUKAKU", 13, 4, "Q", "収穫量"),
       ("KSSURYO", 17, 4, "Q", "期首数量"), ("KSGAK", 21, 8, "S9", "期首金額"), ("HANBAI", 29, 8, "S9", "販売金額"),
       ("SYOUHI", 37, 8, "S9", "家事消費"), ("KMSURYO", 45, 4, "Q", "期末数量"), ("KMGAK", 49, 8, "S9", "期末金額")]
T = {t[0]: t for t in R_T}
R_AT = [22, 101, 180, 245, 302, 359, 484, 575, 666, 791, 882, 973, 1064]
rec.comment_line("The revenue breakdown: the farm products, rows 1-13 (element r - 1), every column.")
ns = {name: rec.array(f"NS_{name}", cap, [b + rel for b in R_AT], w, k) for name, rel, w, k, cap in R_T}
rec.comment_line("Row 14, the farm products' total (農産物計): the area and the amounts.")
ns14 = {name: rec.field(f"NS_{name}_14", f"{T[name][4]}14", o, T[name][2], T[name][3])
        for o, name in ((1189, "SAKUTUKE"), (1194, "KSGAK"), (1202, "HANBAI"), (1210, "SYOUHI"), (1218, "KMGAK"))}
rec.comment_line("Rows 15-17, the livestock and others (畜産物他; element r - 15): no inventories.")
OTHER = {"KUBUN": [1260, 1327, 1428], "SAKUTUKE": [1268, 1335, 1436], "SYUKAKU": [1273, 1340, 1441],
         "HANBAI": [1277, 1344, 1445], "SYOUHI": [1285, 1352, 1453]}
other = {name: rec.array(f"NS_OTHER_{name}", T[name][4], offs, T[name][2], T[name][3], first=15)
         for name, offs in OTHER.items()}
rec.comment_line("Row 18, the grand total (合計) of the sales and the consumption.")
ns18 = {name: rec.field(f"NS_{name}_18", f"{T[name][4]}18", o, 8, "S9") for o, name in ((1461, "HANBAI"), (1469, "SYOUHI"))}

# The inventories other than farm products: template I at rows 1-15, row 16 (the total) its amounts.
I_T = [("KUBUN", 0, 8, "X", "棚卸区分"), ("KSSURYO", 8, 4, "Q", "棚卸期首数量"), ("KSGAK", 12, 9, "S9", "棚卸期首金額"),
       ("KMSURYO", 21, 4, "Q", "棚卸期末数量"), ("KMGAK", 25, 9, "S9", "棚卸期末金額")]
I_AT = [416, 450, 541, 632, 723, 757, 848, 939, 1030, 1121, 1155, 1226, 1293, 1360, 1394]
rec.blank()
rec.comment_line("The inventories other than farm products, rows 1-15 (element r - 1), and the total row 16.")
tn = {name: rec.array(f"TN_{name}", cap, [b + rel for b in I_AT], w, k) for name, rel, w, k, cap in I_T}
tn16 = {"KSGAK": rec.field("TN_KSGAK_16", "棚卸期首金額16", 1477, 9, "S9"),
        "KMGAK": rec.field("TN_KMGAK_16", "棚卸期末金額16", 1486, 9, "S9")}

# The miscellaneous income: two text lines and the amount of rows 1-3, and their total.
rec.blank()
rec.comment_line("The miscellaneous income, rows 1-3: the kind on two lines, the amount; their total.")
zs1 = rec.array("ZS_KBN1", "雑収入区分上", [0, 79, 158], 14, "X", digits=1)
zs_gak = rec.array("ZS_GAK", "雑収入金額", [14, 93, 172], 8, "S9", digits=1)
zs2 = rec.array("ZS_KBN2", "雑収入区分下", [1761, 1775, 1789], 14, "X", digits=1)
zs_total = rec.field("ZS_GAK_TOTAL", "雑収入計", 237, 8, "S9")

# Rent, interest and fees: two rows each.
ROWS2 = [("C_NAME", 1495, 1628, 12, "X", "地代支払先"), ("C_ADDR", 1592, 1682, 12, "X", "地代住所"),
         ("C_BETU", 1531, 1664, 6, "X", "地代区分"), ("C_MENSEKI", 1537, 1670, 5, "T", "地代面積"),
         ("C_SIHARAI", 1542, 1675, 7, "S9", "地代支払額"),
         ("R_NAME", 1507, 1640, 12, "X", "利子支払先"), ("R_ADDR", 1604, 1694, 12, "X", "利子住所"),
         ("R_KARIIRE", 1549, 1706, 8, "S9", "借入金残高"), ("R_RISI", 1557, 1714, 7, "S9", "利子割引料"),
         ("R_KEIHI", 1564, 1721, 7, "S9", "利子経費"),
         ("Z_NAME", 1519, 1652, 12, "X", "報酬支払先"), ("Z_ADDR", 1616, 1728, 12, "X", "報酬住所"),
         ("Z_HOSYU", 1571, 1740, 7, "S9", "報酬"), ("Z_KEIHI", 1578, 1747, 7, "S9", "報酬経費"),
         ("Z_GENSEN", 1585, 1754, 7, "S9", "源泉徴収")]
rec.blank()
rec.comment_line("The rent (C_), interest (R_) and fees (Z_), rows 1 and 2.")
two = {ident: rec.array(ident, cap, [a, b], w, k, digits=1) for ident, a, b, w, k, cap in ROWS2}
rec.write("print_hrb170b.h", "page_b_fields.py")

# ---- the layout: each table drawn as the form draws it (print/form_table.py)
fields, draw = [], []


def text(x, y, s, font="cap", w=30, h=5, align="left"):
    draw_text(draw, x, y, s, font, w, h, align)


def field(entry, box, *where, **at):
    return place(fields, entry, box, *where, **at)


draw.extend(common.page_title("青色申告決算書（農業所得用）", 2, 40, 8, 7, "title", 13)[1])   # the title line of every inner page

# The revenue breakdown: the kinds in their strip, the farm products' total and the grand total
# across the name columns; the boxes a row has no figure for shaded.
REV = [("", 7), ("", 26), ("作付面積", 17), ("収穫量", 15), ("数　量", 15), ("金　額", 24), ("販売金額", 25),
       ("家事・事業\n消費金額", 25), ("数　量", 15), ("金　額", 24)]
rev = Table(draw, 7, 22, REV, 10, [4.9] * 18, title="収入金額の内訳", heads=[(0, 1, "区　　　分")],
            spans=[(4, 5, "農産物の期首棚卸高"), (8, 9, "農産物の期末棚卸高")],
            vjoins=[(0, 0, 3, "田"), (0, 4, 6, "畑"), (0, 7, 9, "果\n樹"), (0, 10, 12, "特\n殊\n施\n設"),
                    (0, 14, 16, "畜\n産\n物\n他")],
            joins=[(13, 0, 1, "農　産　物　計"), (17, 0, 1, "合　　　計")],
            shade=[(13, 3, 4), (13, 8, 8)] + [(r, 4, 5) for r in (14, 15, 16)] + [(r, 8, 9) for r in (14, 15, 16)]
            + [(17, 2, 5), (17, 8, 9)])
COLS = ["KUBUN", "SAKUTUKE", "SYUKAKU", "KSSURYO", "KSGAK", "HANBAI", "SYOUHI", "KMSURYO", "KMGAK"]
for r in range(13):
    for c, name in enumerate(COLS, 1):
        field(ns[name][r], rev.cell(c, r))
for name, e in ns14.items():
    field(e, rev.cell(COLS.index(name) + 1, 13))
for r in range(3):
    for name, elems in other.items():
        field(elems[r], rev.cell(COLS.index(name) + 1, 14 + r))
for name, e in ns18.items():
    field(e, rev.cell(COLS.index(name) + 1, 17))

# The inventories other than farm products (left) and the miscellaneous income with the rent
# below it (right).
top = rev.ys[-1] + 12
INV = [("区　分", 24), ("数　量", 14), ("金　額", 24), ("数　量", 14), ("金　額", 24)]
inv = Table(draw, 7, top, INV, 10, [4.5] * 16, title="農産物以外の棚卸高",
            spans=[(1, 2, "期首棚卸高"), (3, 4, "期末棚卸高")], joins=[(15, 0, 0, "計")], shade=[(15, 1, 1), (15, 3, 3)])
for r in range(15):
    for c, name in enumerate(("KUBUN", "KSSURYO", "KSGAK", "KMSURYO", "KMGAK")):
        field(tn[name][r], inv.cell(c, r))
field(tn16["KSGAK"], inv.cell(2, 15))
field(tn16["KMGAK"], inv.cell(4, 15))

misc = miscellaneous(draw, field, 112, top, (56, 35), (zs1, zs2), zs_gak, zs_total, "雑収入")

RENT = [("支払先の氏名", 22), ("支払先の住所", 22), ("小作料・賃\n耕料の別", 13), ("面積・\n数量", 12), ("支払額", 22)]
rent = Table(draw, 112, misc.ys[-1] + 12, RENT, 10, [6, 6], title="地代・賃借料")
for r in range(2):
    for c, ident in enumerate(("C_NAME", "C_ADDR", "C_BETU", "C_MENSEKI", "C_SIHARAI")):
        field(two[ident][r], rent.cell(c, r))

# The interest and the fees, the width of the page.
INT = [("支払先の氏名", 34), ("支払先の住所", 34), ("期末現在の借入金等の金額", 42), ("本年中の利子割引料", 42),
       ("左のうち必要経費算入額", 42)]
interest = Table(draw, 7, inv.ys[-1] + 13, INT, 8, [6, 6], title="利子割引料")
for r in range(2):
    for c, ident in enumerate(("R_NAME", "R_ADDR", "R_KARIIRE", "R_RISI", "R_KEIHI")):
        field(two[ident][r], interest.cell(c, r))
FEE = [("支払先の氏名", 34), ("支払先の住所", 34), ("本年中の報酬等の金額", 42), ("左のうち必要経費算入額", 42),
       ("所得税の源泉徴収税額", 42)]
fees = Table(draw, 7, interest.ys[-1] + 13, FEE, 8, [6, 6], title="税理士・弁護士等の報酬・料金")
for r in range(2):
    for c, ident in enumerate(("Z_NAME", "Z_ADDR", "Z_HOSYU", "Z_KEIHI", "Z_GENSEN")):
        field(two[ident][r], fees.cell(c, r))
assert fees.ys[-1] <= 290, fees.ys[-1]

layout = {
    "_comment": "Farm blue return, page 2 (the older edition): the revenue breakdown under its kinds, the inventories other than farm products, the miscellaneous income, the rent, interest and fees, drawn as the form on A4 plain paper. One record a page. Written by statements/HRB170/print/page_b_fields.py.",
    "form": "HRB170B", "title": "青色申告決算書（農業所得用）２頁　収入金額の内訳等",
    "page": {"size": "A4", "orientation": "portrait", "margins": [6, 6, 6, 6]},
    "fonts": {"default": {"face": "ＭＳ 明朝", "size": 8}, "title": {"face": "ＭＳ 明朝", "size": 13, "bold": True},
              "head": {"face": "ＭＳ 明朝", "size": 9, "bold": True}, "cap": {"face": "ＭＳ 明朝", "size": 6.5},
              "small": {"face": "ＭＳ 明朝", "size": 5.5}, "num": {"face": "ＭＳ ゴシック", "size": 6.5},
              "text": {"face": "ＭＳ ゴシック", "size": 6.5}},
    "groups": {"SCREEN": {"role": "page", "length": 1803}},
    "fields": fields, "draw": draw}
assert len(fields) == len(rec.entries), (len(fields), len(rec.entries))
with open("../../layouts/HRB170B.json", "w", encoding="utf-8") as fh:
    fh.write(json.dumps(layout, ensure_ascii=False, indent=1) + "\n")
