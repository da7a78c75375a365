#!/usr/bin/env python3
"""Writes the print record of the farm blue return's page 4 (print_hrb170d.h) and its layout
(layouts/HRB170D.json) from the field table below (offset, width, kind, source: the record as
the page prints it) and the days of the balance sheet's columns after it: the date heads, the
balance sheet of 23 lines a side, the bad-debt allowance with its limit, the six amounts of the
special deduction with the limit in 10,000 yen, and the 13 lines of special circumstances.
Each column of the balance sheet is one array of its rows' fields with the rows it has (the
form has no opening balance for 事業主貸, 事業主借 and the income line, and no names for the
liabilities' rows 13, 14 and 23).  Kinds as print/record.py says.  The builder is
print_page_d.cpp.  Run from this folder: python3 print/page_d_fields.py; review the diffs."""
import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "common", "print"))
import cover as common  # noqa: E402  (the statement pages' common items)
from form_table import Table, caption as cell_caption, place, text as draw_text
from record import Record

FIELDS = [
(0, 2, '9', 'KA-NENDO'),
(2, 2, '9', 'KA-OWARI-MM'),
(4, 2, '9', 'KA-OWARI-DD'),
(6, 9, 'S9', 'KA-KR-KASIKIN'),
(15, 2, '9', 'KA-NENDO'),
(17, 2, '9', 'KA-KAISI-MM'),
(19, 2, '9', 'KA-NENDO'),
(21, 2, '9', 'KA-OWARI-MM'),
(23, 2, '9', 'KA-NENDO'),
(25, 2, '9', 'KA-KAISI-MM'),
(27, 2, '9', 'KA-NENDO'),
(29, 2, '9', 'KA-OWARI-MM'),
(31, 9, 'S9', 'LIMIT55'),
(40, 9, 'S9', 'KA-TS-KISYU 1'),
(49, 9, 'S9', 'KA-TS-KIMATU 1'),
(58, 9, 'S9', 'KA-TF-KISYU 1'),
(67, 9, 'S9', 'KA-TF-KIMATU 1'),
(76, 9, 'S9', 'KA-KR-KURIIRE'),
(85, 9, 'S9', 'KA-TS-KISYU 2'),
(94, 9, 'S9', 'KA-TS-KIMATU 2'),
(103, 9, 'S9', 'KA-TF-KISYU 2'),
(112, 9, 'S9', 'KA-TF-KIMATU 2'),
(121, 9, 'S9', 'KA-TS-KISYU 3'),
(130, 9, 'S9', 'KA-TS-KIMATU 3'),
(139, 9, 'S9', 'KA-TF-KISYU 3'),
(148, 9, 'S9', 'KA-TF-KIMATU 3'),
(157, 9, 'S9', 'KA-TK-GAK 1'),
(166, 9, 'S9', 'KA-TS-KISYU 4'),
(175, 9, 'S9', 'KA-TS-KIMATU 4'),
(184, 9, 'S9', 'KA-TF-KISYU 4'),
(193, 9, 'S9', 'KA-TF-KIMATU 4'),
(202, 9, 'S9', 'KA-TK-GAK 2'),
(211, 9, 'S9', 'KA-TS-KISYU 5'),
(220, 9, 'S9', 'KA-TS-KIMATU 5'),
(229, 9, 'S9', 'KA-TF-KISYU 5'),
(238, 9, 'S9', 'KA-TF-KIMATU 5'),
(247, 9, 'S9', 'KA-TK-GAK 3'),
(256, 9, 'S9', 'KA-TS-KISYU 6'),
(265, 9, 'S9', 'KA-TS-KIMATU 6'),
(274, 14, 'X', 'KA-TF-KAMOKU 6'),
(288, 9, 'S9', 'KA-TF-KISYU 6'),
(297, 9, 'S9', 'KA-TF-KIMATU 6'),
(306, 9, 'S9', 'KA-TK-GAK 4'),
(315, 9, 'S9', 'KA-TS-KISYU 7'),
(324, 9, 'S9', 'KA-TS-KIMATU 7'),
(333, 14, 'X', 'KA-TF-KAMOKU 7'),
(347, 9, 'S9', 'KA-TF-KISYU 7'),
(356, 9, 'S9', 'KA-TF-KIMATU 7'),
(365, 9, 'S9', 'KA-TK-GAK 5'),
(374, 9, 'S9', 'KA-TS-KISYU 8'),
(383, 9, 'S9', 'KA-TS-KIMATU 8'),
(392, 14, 'X', 'KA-TF-KAMOKU 8'),
(406, 9, 'S9', 'KA-TF-KISYU 8'),
(415, 9, 'S9', 'KA-TF-KIMATU 8'),
(424, 9, 'S9', 'KA-TK-GAK 6'),
(433, 9, 'S9', 'KA-TS-KISYU 9'),
(442, 9, 'S9', 'KA-TS-KIMATU 9'),
(451, 14, 'X', 'KA-TF-KAMOKU 9'),
(465, 9, 'S9', 'KA-TF-KISYU 9'),
(474, 9, 'S9', 'KA-TF-KIMATU 9'),
(483, 9, 'S9', 'KA-TS-KISYU 10'),
(492, 9, 'S9', 'KA-TS-KIMATU 10'),
(501, 14, 'X', 'KA-TF-KAMOKU 10'),
(515, 9, 'S9', 'KA-TF-KISYU 10'),
(524, 9, 'S9', 'KA-TF-KIMATU 10'),
(533, 42, 'X', 'KA-T-TOKUSYU 1'),
(575, 9, 'S9', 'KA-TS-KISYU 11'),
(584, 9, 'S9', 'KA-TS-KIMATU 11'),
(593, 14, 'X', 'KA-TF-KAMOKU 11'),
(607, 9, 'S9', 'KA-TF-KISYU 11'),
(616, 9, 'S9', 'KA-TF-KIMATU 11'),
(625, 42, 'X', 'KA-T-TOKUSYU 2'),
(667, 9, 'S9', 'KA-TS-KISYU 12'),
(676, 9, 'S9', 'KA-TS-KIMATU 12'),
(685, 14, 'X', 'KA-TF-KAMOKU 12'),
(699, 9, 'S9', 'KA-TF-KISYU 12'),
(708, 9, 'S9', 'KA-TF-KIMATU 12'),
(717, 42, 'X', 'KA-T-TOKUSYU 3'),
(759, 9, 'S9', 'KA-TS-KISYU 13'),
(768, 9, 'S9', 'KA-TS-KIMATU 13'),
(777, 9, 'S9', 'KA-TF-KISYU 13'),
(786, 9, 'S9', 'KA-TF-KIMATU 13'),
(795, 42, 'X', 'KA-T-TOKUSYU 4'),
(837, 9, 'S9', 'KA-TS-KISYU 14'),
(846, 9, 'S9', 'KA-TS-KIMATU 14'),
(855, 9, 'S9', 'KA-TF-KISYU 14'),
(864, 9, 'S9', 'KA-TF-KIMATU 14'),
(873, 42, 'X', 'KA-T-TOKUSYU 5'),
(915, 9, 'S9', 'KA-TS-KISYU 15'),
(924, 9, 'S9', 'KA-TS-KIMATU 15'),
(933, 14, 'X', 'KA-TF-KAMOKU 15'),
(947, 9, 'S9', 'KA-TF-KISYU 15'),
(956, 9, 'S9', 'KA-TF-KIMATU 15'),
(965, 42, 'X', 'KA-T-TOKUSYU 6'),
(1007, 9, 'S9', 'KA-TS-KISYU 16'),
(1016, 9, 'S9', 'KA-TS-KIMATU 16'),
(1025, 14, 'X', 'KA-TF-KAMOKU 16'),
(1039, 9, 'S9', 'KA-TF-KISYU 16'),
(1048, 9, 'S9', 'KA-TF-KIMATU 16'),
(1057, 42, 'X', 'KA-T-TOKUSYU 7'),
(1099, 9, 'S9', 'KA-TS-KISYU 17'),
(1108, 9, 'S9', 'KA-TS-KIMATU 17'),
(1117, 14, 'X', 'KA-TF-KAMOKU 17'),
(1131, 9, 'S9', 'KA-TF-KISYU 17'),
(1140, 9, 'S9', 'KA-TF-KIMATU 17'),
(1149, 42, 'X', 'KA-T-TOKUSYU 8'),
(1191, 9, 'S9', 'KA-TS-KISYU 18'),
(1200, 9, 'S9', 'KA-TS-KIMATU 18'),
(1209, 14, 'X', 'KA-TF-KAMOKU 18'),
(1223, 9, 'S9', 'KA-TF-KISYU 18'),
(1232, 9, 'S9', 'KA-TF-KIMATU 18'),
(1241, 42, 'X', 'KA-T-TOKUSYU 9'),
(1283, 14, 'X', 'KA-TS-KAMOKU 19'),
(1297, 9, 'S9', 'KA-TS-KISYU 19'),
(1306, 9, 'S9', 'KA-TS-KIMATU 19'),
(1315, 14, 'X', 'KA-TF-KAMOKU 19'),
(1329, 9, 'S9', 'KA-TF-KISYU 19'),
(1338, 9, 'S9', 'KA-TF-KIMATU 19'),
(1347, 42, 'X', 'KA-T-TOKUSYU 10'),
(1389, 14, 'X', 'KA-TS-KAMOKU 20'),
(1403, 9, 'S9', 'KA-TS-KISYU 20'),
(1412, 9, 'S9', 'KA-TS-KIMATU 20'),
(1421, 9, 'S9', 'KA-TF-KIMATU 20'),
(1430, 42, 'X', 'KA-T-TOKUSYU 11'),
(1472, 14, 'X', 'KA-TS-KAMOKU 21'),
(1486, 9, 'S9', 'KA-TS-KISYU 21'),
(1495, 9, 'S9', 'KA-TS-KIMATU 21'),
(1504, 9, 'S9', 'KA-TF-KISYU 21'),
(1513, 9, 'S9', 'KA-TF-KIMATU 21'),
(1522, 42, 'X', 'KA-T-TOKUSYU 12'),
(1564, 9, 'S9', 'KA-TS-KIMATU 22'),
(1573, 9, 'S9', 'KA-TF-KIMATU 22'),
(1582, 42, 'X', 'KA-T-TOKUSYU 13'),
(1624, 9, 'S9', 'KA-TS-KISYU 23'),
(1633, 9, 'S9', 'KA-TS-KIMATU 23'),
(1642, 9, 'S9', 'KA-TF-KISYU 23'),
(1651, 9, 'S9', 'KA-TF-KIMATU 23'),
(1660, 14, 'X', 'KA-TS-KAMOKU 1'),
(1674, 14, 'X', 'KA-TF-KAMOKU 1'),
(1688, 14, 'X', 'KA-TS-KAMOKU 2'),
(1702, 14, 'X', 'KA-TF-KAMOKU 2'),
(1716, 14, 'X', 'KA-TS-KAMOKU 3'),
(1730, 14, 'X', 'KA-TF-KAMOKU 3'),
(1744, 14, 'X', 'KA-TS-KAMOKU 4'),
(1758, 14, 'X', 'KA-TF-KAMOKU 4'),
(1772, 14, 'X', 'KA-TS-KAMOKU 5'),
(1786, 14, 'X', 'KA-TF-KAMOKU 5'),
(1800, 14, 'X', 'KA-TS-KAMOKU 6'),
(1814, 14, 'X', 'KA-TS-KAMOKU 7'),
(1828, 14, 'X', 'KA-TS-KAMOKU 8'),
(1842, 14, 'X', 'KA-TS-KAMOKU 9'),
(1856, 14, 'X', 'KA-TS-KAMOKU 10'),
(1870, 14, 'X', 'KA-TS-KAMOKU 11'),
(1884, 14, 'X', 'KA-TS-KAMOKU 12'),
(1898, 14, 'X', 'KA-TS-KAMOKU 13'),
(1912, 14, 'X', 'BLANK'),
(1926, 14, 'X', 'KA-TS-KAMOKU 14'),
(1940, 14, 'X', 'BLANK'),
(1954, 14, 'X', 'KA-TS-KAMOKU 15'),
(1968, 14, 'X', 'KA-TS-KAMOKU 16'),
(1982, 14, 'X', 'KA-TS-KAMOKU 17'),
(1996, 14, 'X', 'KA-TS-KAMOKU 18'),
(2010, 14, 'X', 'KA-TF-KAMOKU 20'),
(2024, 14, 'X', 'KA-TF-KAMOKU 21'),
(2038, 14, 'X', 'KA-TS-KAMOKU 22'),
(2052, 14, 'X', 'KA-TF-KAMOKU 22'),
(2066, 4, 'X', 'KA-NENGOU'),
(2070, 2, '9', 'DEDUCTION'),
(2072, 2, '9', 'DEDUCTION'),
]

# The columns' days, which the form's heads need and the table above does not carry: after it.
DAYS = [(2074, "L_KAISI_DD", "資産期首日"), (2076, "L_OWARI_DD", "資産期末日"), (2078, "R_KAISI_DD", "負債期首日"),
        (2080, "R_OWARI_DD", "負債期末日")]

rec = Record("HRB170D", "SCREEN", 2082, [
    "page 4 of the farm blue return (form \"HRB170D\", item group \"SCREEN\"),",
    "2082 bytes: the date heads, the balance sheet of 23 lines a side, the bad-debt allowance with",
    "its limit, the six amounts of the special deduction with its limit in 10,000 yen, and the 13",
    "lines of special circumstances; the days of the balance sheet's column heads from byte 2074.",
    "Each column of the balance sheet is an array of its rows' fields (the rows stand at irregular",
    "offsets): element i is line IDENT_ROWS[i] of the statement's table."])
by_src = {}
for o, w, kind, src in FIELDS:
    by_src.setdefault(src, []).append((o, w, kind))

one = lambda src: by_src[src][0]
HEAD = [("NENDO", "年度", "KA-NENDO", 0), ("H_OWARI_MM", "現在月", "KA-OWARI-MM", 0), ("H_OWARI_DD", "現在日", "KA-OWARI-DD", 0),
        ("L_KAISI_YY", "資産期首年", "KA-NENDO", 1), ("L_KAISI_MM", "資産期首月", "KA-KAISI-MM", 0),
        ("L_OWARI_YY", "資産期末年", "KA-NENDO", 2), ("L_OWARI_MM", "資産期末月", "KA-OWARI-MM", 1),
        ("R_KAISI_YY", "負債期首年", "KA-NENDO", 3), ("R_KAISI_MM", "負債期首月", "KA-KAISI-MM", 1),
        ("R_OWARI_YY", "負債期末年", "KA-NENDO", 4), ("R_OWARI_MM", "負債期末月", "KA-OWARI-MM", 2)]
rec.comment_line("The heading's date (the year's end) and each column's year and month; the days at the end.")
head = {ident: rec.field(ident, cap, *by_src[src][k]) for ident, cap, src, k in HEAD}
head["NENGOU"] = rec.field("NENGOU", "年号", *one("KA-NENGOU"))
for o, ident, cap in DAYS:
    head[ident] = rec.field(ident, cap, o, 2, "9")

rec.blank()
rec.comment_line("The bad-debt allowance: the receivables, the limit, the amount provided.")
kr = {"KASIKIN": rec.field("KR_KASIKIN", "貸金", *one("KA-KR-KASIKIN")),
      "LIMIT": rec.field("KR_LIMIT", "繰入限度額", *one("LIMIT55")),
      "KURIIRE": rec.field("KR_KURIIRE", "繰入額", *one("KA-KR-KURIIRE"))}
rec.comment_line("The special deduction: its six amounts ④-⑨, and the limit in 10,000 yen (twice, as the form shows it).")
tk = rec.array("TK_GAK", "控除額", [by_src[f"KA-TK-GAK {n}"][0][0] for n in range(1, 7)], 9, "S9")
limit = rec.array("DEDUCTION_LIMIT", "控除限度額", [o for o, _, _ in by_src["DEDUCTION"]], 2, "9", digits=1)

rec.blank()
rec.comment_line("The balance sheet: the names, the opening and the closing balances of both sides.")
BS = [("TS_KAMOKU", "KA-TS-KAMOKU", "資産科目", "X"), ("TS_KISYU", "KA-TS-KISYU", "資産期首", "S9"),
      ("TS_KIMATU", "KA-TS-KIMATU", "資産期末", "S9"), ("TF_KAMOKU", "KA-TF-KAMOKU", "負債科目", "X"),
      ("TF_KISYU", "KA-TF-KISYU", "負債期首", "S9"), ("TF_KIMATU", "KA-TF-KIMATU", "負債期末", "S9")]
bs = {}
for ident, src, cap, kind in BS:
    rows = [n for n in range(1, 24) if f"{src} {n}" in by_src]
    bs[ident] = dict(zip(rows, rec.array(ident, cap, [by_src[f"{src} {n}"][0][0] for n in rows],
                                          14 if kind == "X" else 9, kind, rows=rows)))

rec.blank()
rec.comment_line("The special circumstances, lines 1-13 (element n - 1).")
tok = rec.array("T_TOKUSYU", "特殊事情", [by_src[f"KA-T-TOKUSYU {n}"][0][0] for n in range(1, 14)], 42, "X")
for o, w, _ in by_src["BLANK"]:
    rec.filler(o, w)
assert sorted(e[2] for e in rec.entries) == sorted(o for o, _, _, s in FIELDS if s != "BLANK") + [o for o, _, _ in DAYS]
rec.write("print_hrb170d.h", "page_d_fields.py", filler_note="Two boxes of line names nothing is ever moved into: blank.")

# ---- the layout
fields, draw = [], []


def text(x, y, s, font="cap", w=30, h=5, align="left"):
    draw_text(draw, x, y, s, font, w, h, align)


def field(entry, box, *where, **at):
    return place(fields, entry, box, *where, **at)


def common_field(entry):
    _, cap, off, width, kind = entry
    return (cap, off, width, "X" if kind == "X" else "9")


def date(era, parts, x, y, h, fonts):
    """A date as every cover prints it (statements/common/print/cover.py): parts = [(entry, unit)]."""
    items, draws, end = common.date(era and common_field(era), [(common_field(e), u) for e, u in parts], x, y, h, *fonts)
    fields.extend(items)
    draw.extend(draws)
    return end


draw.extend(common.page_title("青色申告決算書（農業所得用）", 4, 40, 8, 7, "title", 13)[1])   # the title line of every inner page
text(7, 15, "貸借対照表（資産負債調）", "head", w=60, h=5)
# The heading's date: the era, the year, the month and the day of the year's end.
items, draws, _ = common.as_of(common_field(head["NENGOU"]), [(common_field(head["NENDO"]), "年"),
                                                              (common_field(head["H_OWARI_MM"]), "月"),
                                                              (common_field(head["H_OWARI_DD"]), "日")],
                               142, 15, 5, ("text", 7), ("cap", 6.5))
fields.extend(items)
draw.extend(draws)

# The two sides: the name, the opening and the closing balance of 23 rows, each column's date in
# （ 年 月 日） above 期首 or 期末; the form's own captions where the record has no name.
RH = 5.4
SIDES = [(7, "資　産　の　部", "TS", (head["L_KAISI_YY"], head["L_KAISI_MM"], head["L_KAISI_DD"]),
          (head["L_OWARI_YY"], head["L_OWARI_MM"], head["L_OWARI_DD"]), [22]),
         (107, "負　債・資　本　の　部", "TF", (head["R_KAISI_YY"], head["R_KAISI_MM"], head["R_KAISI_DD"]),
          (head["R_OWARI_YY"], head["R_OWARI_MM"], head["R_OWARI_DD"]), [20, 22])]
for x0, title, side, start, end, no_opening in SIDES:
    t = Table(draw, x0, 23, [("科　　目", 30), ("\n期　首", 33), ("\n期　末", 33)], 12, [RH] * 23,
              spans=[(0, 2, title)], joins=[(22, 0, 0, "合　　計")], shade=[(r - 1, 1, 1) for r in no_opening])
    for c, (yy, mm, dd) in ((1, start), (2, end)):
        cx, cy, cw, ch = t.cell(c, -1)
        text(cx + 4.5, cy + 6.2, "（", "small", 2.5, 3)
        end = date(None, [(yy, "年"), (mm, "月"), (dd, "日")], cx + 6.5, cy + 6.2, 3, (("small", 5.5), ("small", 5.5)))
        text(end - 0.8, cy + 6.2, "）", "small", 2.5, 3)
    for c, ident in enumerate((f"{side}_KAMOKU", f"{side}_KISYU", f"{side}_KIMATU")):
        for r, entry in bs[ident].items():
            f = field(entry, t.cell(c, r - 1))
            if side == "TF" and c == 0 and r == 22:
                # The form's own caption, whatever name the record holds there (the parameters'
                # short name), which is never drawn.
                f["blank"] = True
                x, y, w, h = t.cell(c, r - 1)
                text(x + 0.5, y, "青色申告特別控除前の所得金額", "small", w - 1, h)
bs_bottom = t.ys[-1]

# The bad-debt allowance and the special deduction (left), the special circumstances (right).
top = bs_bottom + 12
kr_t = Table(draw, 7, top, [("", 5), ("区　　分", 58), ("金　　額", 33)], 6, [6, 6, 6], title="貸倒引当金繰入額の計算",
             heads=[(0, 1, "区　　　　分")])
for r, (key, cap) in enumerate((("KASIKIN", "年末における貸金の額"), ("LIMIT", "繰入限度額（①×5.5％）"),
                                ("KURIIRE", "本年分繰入額"))):
    text(kr_t.xs[0] + 0.5, kr_t.ys[r], chr(0x2460 + r), "no", 4, 6)
    text(kr_t.xs[1] + 0.5, kr_t.ys[r], cap, "cap", 57, 6)
    field(kr[key], kr_t.cell(2, r))

dtop = kr_t.ys[-1] + 12
TK = [("", 5), ("", 16), ("", 47), ("金　　額", 28)]
tk_t = Table(draw, 7, dtop, TK, 6, [6, 6, 8, 8, 8, 8], title="青色申告特別控除額の計算", heads=[(0, 2, "区　　　　分")],
             joins=[(0, 1, 2, ""), (1, 1, 2, "")],
             vjoins=[(1, 2, 3, "貸借を添付して\n青色申告特別控\n除を受ける場合"), (1, 4, 5, "上記以外\nの場合")])
for r in range(6):
    text(tk_t.xs[0] + 0.5, tk_t.ys[r], chr(0x2463 + r), "no", 4, tk_t.ys[r + 1] - tk_t.ys[r])
    field(tk[r], tk_t.cell(3, r))
for r, cap in ((0, "不動産所得の金額"), (1, "青色申告特別控除前の事業所得の金額")):
    x, y, w, h = tk_t.cell(1, r, 2)
    text(x + 0.5, y, cap, "cap", w - 1, h)
# ⑥ ⑦ with the limit in 10,000 yen, ⑧ ⑨ with 100,000 yen.
for r, lines in ((2, [[limit[0], "万円と④との"], ["いずれか少ない方の金額"]]),
                 (3, [["青色申告特別控除額"], ["（「", limit[1], "万円－⑥」と⑤のいずれか少ない方）"]]),
                 (4, [["10万円と④との"], ["いずれか少ない方の金額"]]),
                 (5, [["青色申告特別控除額"], ["（「10万円－⑧」と⑤のいずれか少ない方）"]])):
    x0, y0, w, h = tk_t.cell(2, r)
    for i, parts in enumerate(lines):
        x, y = x0 + 0.5, y0 + i * h / 2
        for part in parts:
            if isinstance(part, str):
                wd = 1.95 * len(part) + 0.3
                text(x, y, part, "small", wd, h / 2)
                x += wd
            else:
                f = field(part, [x - 0.5, y, 5, h / 2])
                f["font"] = "small"
                x += 4
assert tk_t.ys[-1] <= 289, tk_t.ys[-1]

tok_t = Table(draw, 107, top, [("本年中における特殊事情", 96)], 6, [4.6] * 13)
for r, entry in enumerate(tok):
    field(entry, tok_t.cell(0, r))

layout = {
    "_comment": "Farm blue return, page 4 (the older edition): the balance sheet of 23 lines a side with its dates, the bad-debt allowance, the special deduction with its limit and the special circumstances, drawn as the form on A4 plain paper. One record a page. Written by statements/HRB170/print/page_d_fields.py.",
    "form": "HRB170D", "title": "青色申告決算書（農業所得用）４頁　貸借対照表",
    "page": {"size": "A4", "orientation": "portrait", "margins": [6, 6, 6, 6]},
    "fonts": {"default": {"face": "ＭＳ 明朝", "size": 8}, "title": {"face": "ＭＳ 明朝", "size": 13, "bold": True},
              "head": {"face": "ＭＳ 明朝", "size": 9, "bold": True}, "cap": {"face": "ＭＳ 明朝", "size": 6.5},
              "small": {"face": "ＭＳ 明朝", "size": 5.5}, "no": {"face": "ＭＳ ゴシック", "size": 6},
              "num": {"face": "ＭＳ ゴシック", "size": 7}, "text": {"face": "ＭＳ ゴシック", "size": 6.5}},
    "groups": {"SCREEN": {"role": "page", "length": 2082}},
    "fields": fields, "draw": draw}
assert len(fields) == len(rec.entries), (len(fields), len(rec.entries))
with open("../../layouts/HRB170D.json", "w", encoding="utf-8") as fh:
    fh.write(json.dumps(layout, ensure_ascii=False, indent=1) + "\n")
