#!/usr/bin/env python3
"""Writes the print record of the farm income-and-expense statement's page 2 (print_hrb170f.h)
and its layout (layouts/HRB170F.json) from the tables below: the nine depreciation rows of one
template (a field of nine rows 88 bytes apart) and the totals of all entries, the raising cost,
the rent, the family members, the hired labour (three named rows and the others) with their
totals and the special circumstances, each column of a table one array of its rows' fields at
the record's offsets (kinds as print/record.py says: the amounts keep their signs).  The builder
is print_page_f.cpp.  Run from this folder: python3 print/page_f_fields.py; review the diffs."""
import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "common", "print"))
import cover as common  # noqa: E402  (the statement pages' common items)

from form_table import Table, depreciation, place, raising, text as draw_text
from form_table import caption as cell_caption
from record import Record
from schedule_tables import depreciation_row_fields, depreciation_totals_fields, raising_fields, wages_fields

rec = Record("HRB170F", "ALLF", 2001, [
    "page 2 of the farm income-and-expense statement (form \"HRB170F\", item group",
    "\"ALLF\"), 2001 bytes: nine depreciation rows (or the reference to the schedule with the count)",
    "and their totals, the raising cost, rent, family members, hired labour and special",
    "circumstances.  The depreciation rows are named by the schedule's columns (nine rows 88 bytes",
    "apart), every other table's column is an array of its rows' fields (the rows stand at",
    "irregular offsets), named after the statement field it prints: SK_KYUYO[r - 1] is KA-SK-KYUYO",
    "of row r."])

row = depreciation_row_fields(rec, year_last=True)

# The raising cost: rows 1-3 (the name, then eight amounts), the method's five lines (the first
# before row 1), the acquisition dates, the totals; two blank boxes.
rec.blank()
rec.comment_line("The raising cost, rows 1-3 (element r - 1): the name, the amounts, the date; the")
rec.comment_line("method's lines 1-5; the amounts' totals.")
raising_rows, raising_totals, methods = raising_fields(rec, [806, 902, 984], [8, 7, 7, 7, 7, 8, 8, 8],
                                                       [1983, 1989, 1995], [792, 874, 888, 970, 1052], 1080)
rec.filler(1066, 14)
rec.filler(1140, 14)

# The rent, rows 1 and 2.
rec.blank()
rec.comment_line("The rent, rows 1 and 2 (element r - 1).")
rent = {name: rec.array(f"C_{name}", f"C_{name}", offs, w, k, digits=1)
        for name, offs, w, k in (("NAME", [1154, 1246], 24, "X"), ("ADDR", [1222, 1314], 24, "X"),
                                 ("BETU", [1201, 1270], 8, "X"), ("MENSEKI", [1209, 1278], 5, "T"),
                                 ("SIHARAI", [1214, 1283], 8, "S9"))}

# The family members, rows 1 and 2: name, sex, age, the months from and to.
rec.blank()
rec.comment_line("The family members, rows 1 and 2 (element r - 1).")
kz = [rec.array(f"KZ_{name}", f"KZ_{name}", [o + rel for o in (1178, 1291)], w, k, digits=1)
      for name, rel, w, k in (("NAME", 0, 12, "X"), ("SEIBETU", 12, 4, "X"), ("AGE", 16, 3, "9"), ("FROM", 19, 2, "9"),
                              ("TO", 21, 2, "9"))]

# The hired labour: rows 1-3 named (the name in two parts), row 4 the others (SK_NINZU of them);
# the totals.
rec.blank()
rec.comment_line("The hired labour, rows 1-4 (row 4 the others, SK_NINZU of them; element r - 1); the totals.")
sk_named = [rec.array(f"SK_{name}", f"SK_{name}", offs, w, k, digits=1)
            for name, offs, w, k in (("NAME", [1338, 1488, 1596], 12, "X"), ("NAME2", [1392, 1542, 1692], 12, "X"),
                                     ("SEIBETU", [1350, 1500, 1650], 4, "X"), ("AGE", [1354, 1504, 1654], 3, "9"))]
sk_nisuu = rec.array("SK_NISUU", "SK_NISUU", [1357, 1507, 1657, 1749], 3, "9", digits=1)
sk_pay, sk_totals = wages_fields(rec, "SK", "GENBUTU", [1360, 1510, 1660, 1752], [8, 8, 8, 8], 1872)
sk_ninzu = rec.field("SK_NINZU", "SK_NINZU", 1746, 3, "9")
sk_nisuu_total = rec.field("SK_NISUU_TOTAL", "計SK_NISUU", 1868, 4, "9")

# The special circumstances: eight lines.
rec.blank()
rec.comment_line("The special circumstances, lines 1-8 (element n - 1).")
tokusyu = rec.array("T_TOKUSYU", "T_TOKUSYU", [1404, 1446, 1554, 1608, 1704, 1784, 1826, 1904], 42, "X", digits=1)

rec.blank()
rec.comment_line("The totals of every depreciation entry.")
g_totals = depreciation_totals_fields(rec, 1946, [7, 7, 7, 7, 9])
rec.write("print_hrb170f.h", "page_f_fields.py", filler_note="Two boxes nothing is ever moved into: blank.")

# ---- the layout: each schedule drawn as the form draws it (print/form_table.py)
fields, draw = [], []
def text(x, y, s, font="cap", w=30, h=5, align="left"):
    draw_text(draw, x, y, s, font, w, h, align)
def field(entry, box, *where, **at):
    return place(fields, entry, box, *where, **at)
draw.extend(common.page_title("収支内訳書（農業所得用）", 2, 40, 8, 7, "title", 13)[1])   # the title line of every inner page

# Depreciation: nine rows and the totals of all entries.
depreciation(draw, field, row, g_totals, 88)

# The raising cost of fruit trees and livestock: three rows and their totals, the method beside.
raising(draw, field, raising_rows, raising_totals, methods)

# Rent and tenancy: the address over the name in the first cell, then what is rented, its area
# and the year's rent.
C = [("支払先の住所・氏名", 50), ("賃借物件", 15), ("面　積", 13), ("本年中の\n賃借料", 18)]
chi = Table(draw, 7, 144, C, 8, [10, 10], title="小作料・賃借料")
for r in range(2):
    field(rent["ADDR"][r], chi.cell(0, r), top=0, height=5); field(rent["NAME"][r], chi.cell(0, r), top=5, height=5)
    for c, name in enumerate(("BETU", "MENSEKI", "SIHARAI"), 1): field(rent[name][r], chi.cell(c, r))

# The special circumstances of the year: eight lines.
tok = Table(draw, 107, 144, [("本年中における特殊事情", 96)], 8, [4.2] * 8)
for r, entry in enumerate(tokusyu): field(entry, tok.cell(0, r))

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
for r in range(2):
    name, sex, age, frm, to = (column[r] for column in kz)
    x, y, w, h = box = lab.cell(4, r)
    field(name, lab.cell(1, r)); field(sex, lab.cell(2, r)); field(age, lab.cell(3, r))
    field(frm, box, 0, 7); text(x + 7, y, "月～", "small", 5, h)
    field(to, box, 12, 7); text(x + 19, y, "月", "small", 4, h)
for r in range(4):
    if r < 3:
        name, name2, sex, age = (column[r] for column in sk_named)
        box = lab.cell(1, 3 + r)
        field(name, box, 0, box[2] / 2); field(name2, box, box[2] / 2, box[2] / 2)
        field(sex, lab.cell(2, 3 + r)); field(age, lab.cell(3, 3 + r))
    else:
        x, y, w, h = others = lab.cell(1, 6)
        text(x + 2, y, "その他（", "cap", 14, h)
        field(sk_ninzu, others, 16, 10)
        text(x + 27, y, "人分）", "cap", 12, h)
    for c, entry in enumerate([sk_nisuu[r]] + [column[r] for column in sk_pay], 4): field(entry, lab.cell(c, 3 + r))
for c, entry in enumerate([sk_nisuu_total] + sk_totals, 4): field(entry, lab.cell(c, 7))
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
assert len(fields) == len(rec.entries), (len(fields), len(rec.entries))
with open("../../layouts/HRB170F.json", "w", encoding="utf-8") as fh:
    fh.write(json.dumps(layout, ensure_ascii=False, indent=1) + "\n")
