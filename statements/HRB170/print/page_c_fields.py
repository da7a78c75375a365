#!/usr/bin/env python3
"""Writes the print record of the farm blue return's page 3 (print_hrb170c.h) and its layout
(layouts/HRB170C.json) from the tables below: the nine depreciation rows of one template (a
field of nine rows 88 bytes apart) and the totals of all entries, the raising cost of fruit trees
and livestock, the hired labour (two named rows and the others), the family employees and their
totals, each column of a table one array of its rows' fields at the record's offsets (kinds as
print/record.py says).  The builder is print_page_c.cpp.  Run from this folder:
python3 print/page_c_fields.py; review the diffs."""
import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "common", "print"))
import cover as common  # noqa: E402  (the statement pages' common items)

from form_table import Table, depreciation, place, raising, text as draw_text
from record import Record
from schedule_tables import depreciation_row_fields, depreciation_totals_fields, raising_fields, wages_fields

rec = Record("HRB170C", "ALLF", 1520, [
    "page 3 of the farm blue return (form \"HRB170C\", item group \"ALLF\"), 1520",
    "bytes: nine depreciation rows (or the reference to the schedule with the count), the raising",
    "cost of fruit trees and livestock, the hired labour, the family employees and the totals.",
    "The depreciation rows are named by the schedule's columns (nine rows 88 bytes apart), every",
    "other table's column is an array of its rows' fields (the rows stand at irregular offsets),",
    "named after the statement field it prints: IK_KURIKOSI[r - 1] is KA-IK-KURIKOSI of row r."])

row = depreciation_row_fields(rec)

# The raising cost: rows 1 and 2 (the name, then eight amounts), the method's five lines, the
# acquisition dates, the totals.
rec.blank()
rec.comment_line("The raising cost, rows 1 and 2 (element r - 1): the name, the amounts, the date; the")
rec.comment_line("method's lines 1-5; the amounts' totals.")
raising_rows, raising_totals, methods = raising_fields(rec, [792, 894], [9, 7, 7, 9, 7, 9, 9, 9], [1508, 1514],
                                                       [866, 880, 968, 982, 1062], 996)

# The hired labour: rows 1 and 2 named, row 3 the others (their count K_NINZU); the totals.
rec.blank()
rec.comment_line("The hired labour, rows 1-3 (row 3 the others, K_NINZU of them; element r - 1); the totals.")
k_name = rec.array("K_NAME", "K_NAME", [1076, 1192], 14, "X", digits=1)
k_addr = rec.array("K_ADDR", "K_ADDR", [1179, 1295], 13, "X", digits=1)
k_nisuu = rec.array("K_NISUU", "K_NISUU", [1090, 1206, 1311], 3, "9", digits=1)
k_pay, k_totals = wages_fields(rec, "K", "GENBUTU", [1093, 1209, 1314], [8, 8, 8, 7], 1404)
k_ninzu = rec.field("K_NINZU", "K_NINZU", 1308, 3, "9")
k_nisuu_total = rec.field("K_NISUU_TOTAL", "計K_NISUU", 1400, 4, "9")

# The family employees: rows 1-3; the totals of the amounts.
rec.blank()
rec.comment_line("The family employees, rows 1-3 (element r - 1); the totals of the amounts.")
sn_cols = [rec.array(f"SN_{name}", f"SN_{name}", [o + rel for o in (1124, 1240, 1345)], w, k, digits=1)
      for name, rel, w, k in (("NAME", 0, 14, "X"), ("ZOKUGARA", 14, 4, "X"), ("AGE", 18, 3, "9"),
                              ("TUKISU", 21, 2, "9"))]
sn_pay, sn_totals = wages_fields(rec, "SN", "SYOYO", [1147, 1263, 1368], [8, 8, 8, 8], 1435)

rec.blank()
rec.comment_line("The totals of every depreciation entry.")
g_totals = depreciation_totals_fields(rec, 1467, [8, 8, 8, 8, 9])
rec.write("print_hrb170c.h", "page_c_fields.py")

# ---- the layout: each schedule drawn as the form draws it (print/form_table.py)
fields, draw = [], []
def text(x, y, s, font="cap", w=30, h=5, align="left"):
    draw_text(draw, x, y, s, font, w, h, align)
def field(entry, box, *where, **at):
    return place(fields, entry, box, *where, **at)
draw.extend(common.page_title("青色申告決算書（農業所得用）", 3, 40, 8, 7, "title", 13)[1])   # the title line of every inner page

# Depreciation: nine rows and the totals of all entries.
depreciation(draw, field, row, g_totals, 88)

# The raising cost of fruit trees and livestock: two rows and their totals, the method beside.
raising(draw, field, raising_rows, raising_totals, methods)

# Hired labour: two named rows, the others with their count, the totals.
K = [("氏　　名", 34), ("住　　所", 36), ("従事\n日数", 14), ("賃金（現金）", 26), ("現物給与", 26), ("計", 28),
     ("源泉徴収\n税額", 32)]
k = Table(draw, 7, 136, K, 9, [6.5] * 4, title="雇人費の内訳", spans=[(3, 5, "支　給　額")],
          joins=[(2, 0, 1, ""), (3, 0, 1, "計")])
for r in range(3):
    if r < 2:
        field(k_name[r], k.cell(0, r)); field(k_addr[r], k.cell(1, r))
    else:
        others = k.cell(0, 2, 1)
        text(others[0] + 2, others[1], "その他（", "cap", 14, others[3])
        field(k_ninzu, others, 16, 10)
        text(others[0] + 27, others[1], "人分）", "cap", 12, others[3])
    for c, entry in enumerate([k_nisuu[r]] + [column[r] for column in k_pay], 2): field(entry, k.cell(c, r))
for c, entry in enumerate([k_nisuu_total] + k_totals, 2): field(entry, k.cell(c, 3))

# Family employees: three rows and the totals.
SN = [("氏　　名", 40), ("続柄", 16), ("年齢", 12), ("従事\n月数", 14), ("給　料", 28), ("賞　与", 28), ("計", 28),
      ("源泉徴収\n税額", 30)]
sn = Table(draw, 7, 181, SN, 9, [6.5] * 4, title="専従者給与の内訳", spans=[(4, 6, "支　給　額")],
           joins=[(3, 0, 3, "計")])
for r in range(3):
    for c, column in enumerate(sn_cols + sn_pay):
        field(column[r], sn.cell(c, r))
for c, entry in enumerate(sn_totals, 4): field(entry, sn.cell(c, 3))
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
assert len(fields) == len(rec.entries), (len(fields), len(rec.entries))
with open("../../layouts/HRB170C.json", "w", encoding="utf-8") as fh:
    fh.write(json.dumps(layout, ensure_ascii=False, indent=1) + "\n")
