#!/usr/bin/env python3
"""Writes the print record of the farm blue return's page 1 (print_hrb170a.h) and its layout
(layouts/HRB170A.json) from the field table below: offset, width, kind and what it holds.
Run from this folder: python3 print/page1_fields.py; review the diff of both outputs."""
import json, os, sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "common", "print"))
import cover as common  # noqa: E402  (the statement pages' common items)
from form_table import Table, place  # noqa: E402
from record import Record  # noqa: E402

# (offset, width, kind, source): kind X text, 9 unsigned digits, S signed digits;
# source "G n" the amount of line n, "K n" the name of line n, or a cover field.
COVER = [
    (0, 2, "9", "NENDO", "年度"), (2, 40, "X", "ADDR1", "住所１"), (42, 16, "X", "GYOUSYU", "業種名"),
    (58, 16, "X", "ZEI_ADDR", "税理士所在地"), (74, 40, "X", "ADDR2", "住所２"), (114, 16, "X", "YAGOU", "農園名"),
    (130, 16, "X", "ZEI_NAME", "税理士氏名"), (146, 20, "X", "KANA", "フリガナ"), (166, 2, "9", "SAK_YY", "作成年"),
    (168, 2, "9", "SAK_MM", "作成月"), (170, 2, "9", "SAK_DD", "作成日"), (172, 36, "X", "NAME", "氏名"),
    (208, 16, "X", "TEL", "電話番号"), (224, 16, "X", "ZEI_TEL", "税理士電話"), (240, 2, "9", "KAISI_MM", "開始月"),
    (242, 2, "9", "KAISI_DD", "開始日"), (244, 2, "9", "OWARI_MM", "終了月"), (246, 2, "9", "OWARI_DD", "終了日"),
    (1050, 4, "X", "NENGOU", "年号"), (1054, 4, "X", "SAKUSEI_NENGOU", "作成年号"),
]
# The profit and loss, in the order of the record from offset 248.
LINES = """G1 K18 G18 G36 G2 K19 G19 G3 K20 G20 G37 G4 K21 G21 k38 G38 G5 K22 G22 k39 G39 G6 K23 G23 G40
G7 K24 G24 G41 K25 G25 G42 K8 G8 K26 G26 k43 G43 K9 G9 K27 G27 k44 G44 K10 G10 K28 G28 G45 K11 G11 K29 G29
G46 K12 G12 K30 G30 G47 G13 K13 G31 K14 G14 G32 G48 K15 G15 G33 K16 G16 G34 K17 G17 G35""".split()

fields = []
off = 248
gak, kmk = {}, {}
for t in LINES:
    n = int(t[1:])
    if t[0] == "G":
        gak[n] = off; off += 9
    else:
        kmk[n] = (off, 14 if t[0] == "K" else 12); off += kmk[n][1]
assert off == 1050, off
assert sorted(gak) == list(range(1, 49))

# ---- the record header
rec = Record("HRB170A", "SCREEN", 1058, [
    "page 1 of the farm blue return (form \"HRB170A\", item group \"SCREEN\"),",
    "1058 bytes: the cover particulars and the 48 profit-and-loss lines as the farm statement data",
    "holds them.  Texts are CP932 padded with blanks, digits zoned (amounts signed, the sign in the",
    "zone of the last digit); an amount a field cannot hold is the overflow mark."])
for o, w, k, name, cap in COVER:
    rec.field(name, cap, o, w, k)
rec.blank()
rec.comment_line("Profit-and-loss line n (1-48): its amount GAK[n - 1].")
rec.array("GAK", "金額", [gak[n] for n in range(1, 49)], 9, "S9")
rec.comment_line("The names printed: lines 8-30 whole (14 bytes), 38, 39, 43 and 44 in 12 bytes.")
rec.decl.append("  static constexpr int kNamedLines[] = {" + ", ".join(str(n) for n in sorted(kmk)) + "};")
rec.array("KMK", "科目名", [kmk[n][0] for n in sorted(kmk)], [kmk[n][1] for n in sorted(kmk)], "X", rows=sorted(kmk),
          list_rows=False)
rec.write("print_hrb170a.h", "page1_fields.py")

# ---- the layout: the cover on top, the profit and loss in three columns of rows
CAPTIONS = {1: "販売金額", 2: "家事消費・事業消費金額", 3: "雑収入", 4: "小計（①＋②＋③）", 5: "農産物の期首棚卸高",
            6: "農産物の期末棚卸高", 7: "収入金額（④－⑤＋⑥）", 31: "小計（⑧～㉚）", 32: "農産物以外の期首棚卸高",
            33: "農産物以外の期末棚卸高", 34: "経費から差し引く育成費用", 35: "経費（㉛＋㉜－㉝－㉞）",
            36: "差引金額（⑦－㉟）", 37: "貸倒引当金（繰戻額）", 40: "計（繰戻額等）", 41: "専従者給与",
            42: "貸倒引当金（繰入額）", 45: "計（繰入額等）", 46: "青色申告特別控除前の所得金額",
            47: "青色申告特別控除額", 48: "所得金額（㊻－㊼）"}
def circled(n):
    if n <= 20: return chr(0x2460 + n - 1)
    if n <= 35: return chr(0x3251 + n - 21)
    return chr(0x32B1 + n - 36)
lay_fields, draw = [], []
def text(x, y, s, font="cap", align="left", w=30, h=5):
    """A caption in the box [x, y, w, h]; right-aligned captions end at x."""
    if align == "right": x -= w
    d = {"type": "text", "text": s, "box": [round(x, 1), round(y, 1), w, h], "font": font}
    if align != "left": d["align"] = align
    draw.append(d)
byname = {c[4]: c for c in COVER}
def rec(name):
    """A cover field as the common items take it."""
    o, wd, k, _, _ = byname[name]
    return (name, o, wd, "X" if k == "X" else "9")
def common_items(fields, draws, end):
    lay_fields.extend(fields)
    draw.extend(draws)
    return end
common_items(*common.year_title(rec("年号"), rec("年度"), "年分　所得税青色申告決算書（農業所得用）", 50, 10, 8, "title", 13))
cover = [("住所１", 30, 30, 90), ("住所２", 30, 37, 90),
         ("フリガナ", 30, 44, 50), ("氏名", 30, 50, 80), ("電話番号", 30, 57, 40), ("業種名", 140, 30, 50),
         ("農園名", 140, 37, 50), ("税理士所在地", 140, 44, 50), ("税理士氏名", 140, 50, 50), ("税理士電話", 140, 57, 50)]
labels = {"住所１": "住所", "住所２": None, "フリガナ": "フリガナ", "氏名": "氏名", "電話番号": "電話", "業種名": "業種名",
          "農園名": "農園名", "税理士所在地": "税理士 事務所所在地", "税理士氏名": "氏名", "税理士電話": "電話"}
for name, x, y, w in cover:
    o, wd, k, _, _ = byname[name]
    lay_fields.append({"name": name, "offset": o, "length": wd, "kind": "X", "box": [x, y, w, 5], "font": "text"})
    if labels[name]:
        text(x - 1, y, labels[name], "cap", "right", w=20 if x < 100 else 28)
DATE_FONTS = (("text", 7.5), ("cap", 6.5))
text(39, 66, "自", "cap", "right", w=5)
end = common_items(*common.date(None, [(rec("開始月"), "月"), (rec("開始日"), "日")], 40, 66, 5, *DATE_FONTS))
text(end + 7, 66, "至", "cap", "right", w=5)
common_items(*common.date(None, [(rec("終了月"), "月"), (rec("終了日"), "日")], end + 8, 66, 5, *DATE_FONTS))
text(129, 66, "作成", "cap", "right", w=10)
common_items(*common.date(rec("作成年号"), [(rec("作成年"), "年"), (rec("作成月"), "月"), (rec("作成日"), "日")], 130, 66, 5,
                          *DATE_FONTS))
draw.append({"type": "rect", "box": [10, 26, 190, 47], "width": 0.3})
text(20, 78, "損　益　計　算　書", "head", "center", w=170, h=6)
# The profit and loss in three ruled tables, each line its number, name and amount.
PL = [("", 5), ("", 32), ("金　　額", 25)]
for a, b, x0 in ((1, 16, 12), (17, 33, 76), (34, 48, 140)):
    t = Table(draw, x0, 85, PL, 6, [6.6] * (b - a + 1), heads=[(0, 1, "科　　　　目")])
    for r, n in enumerate(range(a, b + 1)):
        text(t.xs[0] + 0.5, t.ys[r] + 0.8, circled(n), "no", w=4)
        if n in kmk:
            place(lay_fields, ("", f"科目名{n:02d}", kmk[n][0], kmk[n][1], "X"), t.cell(1, r))
        else:
            text(t.xs[1] + 0.5, t.ys[r] + 0.8, CAPTIONS.get(n, ""), "small", w=31)
        place(lay_fields, ("", f"金額{n:02d}", gak[n], 9, "S9"), t.cell(2, r))
layout = {
    "_comment": "Farm blue return, page 1 (the edition of 48 lines): the cover particulars and the profit and loss, on A4 plain paper. One record a page. Written by statements/HRB170/print/page1_fields.py.",
    "form": "HRB170A", "title": "青色申告決算書（農業所得用）１頁　損益計算書",
    "page": {"size": "A4", "orientation": "portrait", "margins": [8, 8, 8, 8]},
    "fonts": {"default": {"face": "ＭＳ 明朝", "size": 8}, "title": {"face": "ＭＳ 明朝", "size": 13, "bold": True},
              "head": {"face": "ＭＳ 明朝", "size": 10, "bold": True}, "cap": {"face": "ＭＳ 明朝", "size": 6.5},
              "small": {"face": "ＭＳ 明朝", "size": 5.5}, "no": {"face": "ＭＳ ゴシック", "size": 6},
              "num": {"face": "ＭＳ ゴシック", "size": 8}, "text": {"face": "ＭＳ ゴシック", "size": 7.5}},
    "groups": {"SCREEN": {"role": "page", "length": 1058}},
    "fields": lay_fields, "draw": draw}
open("../../layouts/HRB170A.json", "w", encoding="utf-8").write(json.dumps(layout, ensure_ascii=False, indent=1) + "\n")
