#!/usr/bin/env python3
"""Writes the print record of the farm income-and-expense statement's page 1 (print_hrb170e.h)
and its layout (layouts/HRB170E.json) from the tables below: the cover, the profit and loss of 39
lines, the sales breakdown with household consumption, the miscellaneous income and the
farm-product inventories with their sums, each column one array of fields at the record's
offsets.  Kinds as print/record.py says.  The builder is print_page_e.cpp.  Run from this
folder: python3 print/page_e_fields.py; review the diffs."""
import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "common", "print"))
import cover as common  # noqa: E402  (the statement pages' common items)
from form_table import Table, miscellaneous, place, text as draw_text
from record import Record

rec = Record("HRB170E", "SCREEN", 1655, [
    "page 1 of the farm income-and-expense statement (form \"HRB170E\", item group",
    "\"SCREEN\"), 1655 bytes: the cover, the 39 lines of the profit and loss, the sales breakdown and",
    "household consumption, the miscellaneous income and the farm-product inventories with their",
    "sums.  Each column of a table is an array of its rows' fields (the rows stand at irregular",
    "offsets), named after the statement field it prints.  The kinds of the miscellaneous income",
    "print whole from byte 1571 on: their ten-byte boxes among the lines stay blank."])

COVER = [("NENDO", "年度", 0, 2, "9"), ("GYOUSYU", "業種名", 2, 16, "X"), ("ADDR1", "住所１", 18, 40, "X"),
         ("ZEI_ADDR", "税理士所在地", 58, 16, "X"), ("YAGOU", "農園名", 74, 16, "X"), ("ADDR2", "住所２", 90, 40, "X"),
         ("ZEI_NAME", "税理士氏名", 130, 16, "X"), ("KANA", "フリガナ", 146, 20, "X"), ("SAK_YY", "作成年", 166, 2, "9"),
         ("SAK_MM", "作成月", 168, 2, "9"), ("SAK_DD", "作成日", 170, 2, "9"), ("NAME", "氏名", 172, 36, "X"),
         ("TEL", "電話番号", 208, 16, "X"), ("ZEI_TEL", "税理士電話", 224, 16, "X"), ("KAISI_MM", "開始月", 240, 2, "9"),
         ("KAISI_DD", "開始日", 242, 2, "9"), ("OWARI_MM", "終了月", 244, 2, "9"), ("OWARI_DD", "終了日", 246, 2, "9"),
         ("NENGOU", "年号", 1563, 4, "X"), ("SAKUSEI_NENGOU", "作成年号", 1567, 4, "X")]
cover = {ident: rec.field(ident, cap, o, w, k) for ident, cap, o, w, k in COVER}

# The profit and loss: the amount of every line, the names of lines 8-31 (the lines the
# parameters name), in the record's order.
GAK = {1: 248, 21: 257, 2: 348, 22: 357, 3: 414, 23: 423, 4: 514, 24: 523, 5: 580, 25: 589, 6: 680, 26: 689,
       7: 746, 27: 769, 8: 846, 28: 869, 9: 926, 29: 949, 10: 986, 30: 1009, 11: 1032, 31: 1041, 12: 1078,
       32: 1087, 13: 1124, 33: 1133, 14: 1156, 34: 1165, 15: 1188, 35: 1197, 16: 1220, 36: 1229, 17: 1262,
       37: 1271, 18: 1351, 38: 1411, 19: 1440, 39: 1510, 20: 1519}
KMK = {21: 266, 22: 366, 23: 432, 24: 532, 25: 598, 26: 698, 27: 755, 28: 855, 8: 878, 29: 935, 9: 958, 30: 995,
       10: 1018, 11: 1050, 31: 1064, 12: 1110, 13: 1142, 14: 1174, 15: 1206, 16: 1238, 17: 1317, 18: 1397, 19: 1486,
       20: 1549}
rec.blank()
rec.comment_line("The profit and loss: line n's amount GAK[n - 1]; the names of lines 8-31, KMK[n - 8].")
gak = rec.array("GAK", "金額", [GAK[n] for n in range(1, 40)], 9, "S9")
rec.decl.append("  static constexpr int kNamedLines[] = {" + ", ".join(str(n) for n in sorted(KMK)) + "};")
kmk = rec.array("KMK", "科目名", [KMK[n] for n in sorted(KMK)], 14, "X", first=min(KMK))

# The sales breakdown: 12 rows, their sums, household consumption.
HB = {"SYURUI": [280, 314, 380, 446, 480, 546, 612, 646, 712, 778, 812, 892],
      "SAKUTUKE": [288, 322, 388, 454, 488, 554, 620, 654, 720, 786, 820, 900],
      "HANBAI": [293, 327, 393, 459, 493, 559, 625, 659, 725, 791, 825, 905],
      "TRNAME": [302, 336, 402, 468, 502, 568, 634, 668, 734, 800, 834, 914]}
rec.blank()
rec.comment_line("The sales breakdown, rows 1-12 (element r - 1), their sums and household consumption.")
hb = {"SYURUI": rec.array("HB_SYURUI", "販売品名", HB["SYURUI"], 8, "X"),
      "SAKUTUKE": rec.array("HB_SAKUTUKE", "作付面積", HB["SAKUTUKE"], 5, "T"),
      "HANBAI": rec.array("HB_HANBAI", "販売金額", HB["HANBAI"], 9, "S9"),
      "TRNAME": rec.array("HB_TRNAME", "取引先", HB["TRNAME"], 12, "X")}
hb_sakutuke_total = rec.field("HB_SAKUTUKE_TOTAL", "作付面積計", 972, 5, "T")
hb_hanbai_total = rec.field("HB_HANBAI_TOTAL", "販売金額計", 977, 9, "S9")
kaji_saku = rec.field("HB_KAJISAKU", "家事消費面積", 1096, 5, "T")
kaji_gak = rec.field("HB_KAJIHANBAI", "家事消費金額", 1101, 9, "S9")

# The miscellaneous income: the kind on two lines (14 bytes each, at the record's end), the amount.
rec.blank()
rec.comment_line("The miscellaneous income, rows 1-3 (element r - 1): the kind on two lines, the amount; the sum.")
zs1 = rec.array("ZS_KBN1", "雑収入区分上", [1571, 1585, 1599], 14, "X")
zs2 = rec.array("ZS_KBN2", "雑収入区分下", [1613, 1627, 1641], 14, "X")
zs_gak = rec.array("ZS_GAK", "雑収入金額", [1280, 1360, 1449], 7, "S9")
zs_total = rec.field("ZS_GAK_TOTAL", "雑収入計", 1528, 7, "S9")
for o in (1252, 1331, 1341, 1420, 1430, 1500):
    rec.filler(o, 10)

# The farm-product inventories: 3 rows and the sums of their amounts.
NT = [("KUBUN", "棚卸種目", [1287, 1367, 1456], 8, "X"), ("KSSURYO", "期首数量", [1295, 1375, 1464], 4, "Q"),
      ("KSGAK", "期首金額", [1299, 1379, 1468], 7, "S9"), ("KMSURYO", "期末数量", [1306, 1386, 1475], 4, "Q"),
      ("KMGAK", "期末金額", [1310, 1390, 1479], 7, "S9")]
rec.blank()
rec.comment_line("The farm-product inventories, rows 1-3 (element r - 1), and the sums of their amounts.")
nt = {name: rec.array(f"NT_{name}", cap, offs, w, k) for name, cap, offs, w, k in NT}
nt_ks_total = rec.field("NT_KSGAK_TOTAL", "期首金額計", 1535, 7, "S9")
nt_km_total = rec.field("NT_KMGAK_TOTAL", "期末金額計", 1542, 7, "S9")
rec.write("print_hrb170e.h", "page_e_fields.py",
          filler_note="The Part's ten-byte boxes of the miscellaneous income's kinds: blank (they print whole at 1571).")

# ---- the layout
fields, draw = [], []


def text(x, y, s, font="cap", align="left", w=30, h=5):
    if align == "right":
        x -= w
    draw_text(draw, x, y, s, font, w, h, align)


def field(entry, box, *where, **at):
    return place(fields, entry, box, *where, **at)


def at(entry, x, y, w, h=4.6):
    """A cover field in its box [x, y, w, h]."""
    return field(entry, [x - 0.5, y, w + 1, h])


# The cover: the title line's era and year and the dates as every hub's cover prints them
# (statements/common/print/cover.py).
def common_field(ident):
    _, cap, off, width, kind = cover[ident]
    return (cap, off, width, "X" if kind == "X" else "9")


def common_items(items, draws, end):
    fields.extend(items)
    draw.extend(draws)
    return end


common_items(*common.year_title(common_field("NENGOU"), common_field("NENDO"), "年分　収支内訳書（農業所得用）", 50, 10, 8,
                                "title", 13))
for ident, x, y, w, label in (("ADDR1", 30, 26, 90, "住所"), ("ADDR2", 30, 32, 90, None), ("KANA", 30, 38, 50, "フリガナ"),
                              ("NAME", 30, 44, 80, "氏名"), ("TEL", 30, 50, 40, "電話"), ("GYOUSYU", 140, 26, 50, "業種名"),
                              ("YAGOU", 140, 32, 50, "農園名"), ("ZEI_ADDR", 140, 38, 50, "税理士 事務所所在地"),
                              ("ZEI_NAME", 140, 44, 50, "氏名"), ("ZEI_TEL", 140, 50, 50, "電話")):
    at(cover[ident], x, y, w)
    if label:
        text(x - 1, y, label, "cap", "right", w=20 if x < 100 else 28)
DATE_FONTS = (("text", 7), ("cap", 6.5))
text(39, 57, "自", "cap", "right", w=5)
end = common_items(*common.date(None, [(common_field("KAISI_MM"), "月"), (common_field("KAISI_DD"), "日")], 40, 57, 4.6,
                                *DATE_FONTS))
text(end + 7, 57, "至", "cap", "right", w=5)
common_items(*common.date(None, [(common_field("OWARI_MM"), "月"), (common_field("OWARI_DD"), "日")], end + 8, 57, 4.6,
                          *DATE_FONTS))
text(129, 57, "作成", "cap", "right", w=10)
common_items(*common.date(common_field("SAKUSEI_NENGOU"), [(common_field("SAK_YY"), "年"), (common_field("SAK_MM"), "月"),
                                                          (common_field("SAK_DD"), "日")], 130, 57, 4.6, *DATE_FONTS))
draw.append({"type": "rect", "box": [10, 23, 190, 40], "width": 0.3})

# The profit and loss: lines 1-20 left, 21-39 right, each its number, name and amount.
CAPS = {1: "販売金額", 2: "家事消費・事業消費金額", 3: "雑収入", 4: "小計（①＋②＋③）", 5: "農産物の期首棚卸高",
        6: "農産物の期末棚卸高", 7: "収入金額（④－⑤＋⑥）", 32: "農産物以外の期首棚卸高", 33: "農産物以外の期末棚卸高",
        34: "経費から差し引く育成費用", 35: "計", 36: "経費計", 37: "差引金額（⑦－㊱）", 38: "専従者控除", 39: "所得金額（㊲－㊳）"}


def circled(n):
    if n <= 20:
        return chr(0x2460 + n - 1)
    if n <= 35:
        return chr(0x3251 + n - 21)
    return chr(0x32B1 + n - 36)


PL = [("", 5), ("科　　目", 33), ("金　　額", 25)]
for first, last, x0 in ((1, 20, 10), (21, 39, 75)):
    t = Table(draw, x0, 71, PL, 6, [5.6] * (last - first + 1), title="収　支　計　算" if first == 1 else None,
              heads=[(0, 1, "科　　　　目")])
    for r, n in enumerate(range(first, last + 1)):
        text(t.xs[0] + 0.5, t.ys[r] + 0.5, circled(n), "no", w=4, h=4.6)
        if n in KMK:
            field(kmk[sorted(KMK).index(n)], t.cell(1, r))
        else:
            text(t.xs[1] + 0.5, t.ys[r] + 0.5, CAPS[n], "small", w=32, h=4.6)
        field(gak[n - 1], t.cell(2, r))
pl_bottom = t.ys[0] + 20 * 5.6

# The sales breakdown: 12 rows, their sums (計), household consumption (家事消費).
SALES = [("品　名", 14), ("作付面積", 11), ("販売金額", 18), ("主な取引先", 18)]
sales = Table(draw, 142, 71, SALES, 6, [5.6] * 14, title="販売金額の内訳", joins=[(12, 0, 0, "計"), (13, 0, 0, "家事消費")],
              shade=[(12, 3, 3), (13, 3, 3)])
for r in range(12):
    for c, name in enumerate(("SYURUI", "SAKUTUKE", "HANBAI", "TRNAME")):
        field(hb[name][r], sales.cell(c, r))
field(hb_sakutuke_total, sales.cell(1, 12))
field(hb_hanbai_total, sales.cell(2, 12))
field(kaji_saku, sales.cell(1, 13))
field(kaji_gak, sales.cell(2, 13))

# The miscellaneous income (left) and the farm-product inventories (right).
top = pl_bottom + 14
misc = miscellaneous(draw, field, 10, top, (60, 30), (zs1, zs2), zs_gak, zs_total, "雑収入の内訳")
INV = [("種　目", 19), ("数　量", 14), ("金　額", 24), ("数　量", 14), ("金　額", 24)]
inv = Table(draw, 105, top, INV, 10, [9, 9, 9, 6], title="農産物の棚卸高", spans=[(1, 2, "期首棚卸高"), (3, 4, "期末棚卸高")],
            joins=[(3, 0, 0, "計")], shade=[(3, 1, 1), (3, 3, 3)])
for r in range(3):
    for c, name in enumerate(("KUBUN", "KSSURYO", "KSGAK", "KMSURYO", "KMGAK")):
        field(nt[name][r], inv.cell(c, r))
field(nt_ks_total, inv.cell(2, 3))
field(nt_km_total, inv.cell(4, 3))

layout = {
    "_comment": "Farm income-and-expense statement, page 1 (the edition of 39 lines): the cover, the profit and loss, the sales breakdown with household consumption, the miscellaneous income and the farm-product inventories, drawn as the form on A4 plain paper. One record a page. Written by statements/HRB170/print/page_e_fields.py.",
    "form": "HRB170E", "title": "収支内訳書（農業所得用）１頁",
    "page": {"size": "A4", "orientation": "portrait", "margins": [6, 6, 6, 6]},
    "fonts": {"default": {"face": "ＭＳ 明朝", "size": 8}, "title": {"face": "ＭＳ 明朝", "size": 13, "bold": True},
              "head": {"face": "ＭＳ 明朝", "size": 9, "bold": True}, "cap": {"face": "ＭＳ 明朝", "size": 6.5},
              "small": {"face": "ＭＳ 明朝", "size": 5.5}, "no": {"face": "ＭＳ ゴシック", "size": 5.5},
              "num": {"face": "ＭＳ ゴシック", "size": 7}, "text": {"face": "ＭＳ ゴシック", "size": 6.5}},
    "groups": {"SCREEN": {"role": "page", "length": 1655}},
    "fields": fields, "draw": draw}
assert len(fields) == len(rec.entries), (len(fields), len(rec.entries))
with open("../../layouts/HRB170E.json", "w", encoding="utf-8") as fh:
    fh.write(json.dumps(layout, ensure_ascii=False, indent=1) + "\n")
