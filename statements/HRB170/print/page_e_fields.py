#!/usr/bin/env python3
"""Writes the print record of the farm income-and-expense statement's page 1 (print_hrb170e.h),
its builder (print_page_e.cpp) and its layout (layouts/HRB170E.json) from the field table below:
offset, width, kind (X text, 9 digits of the magnitude, V four digits and a tenth, S signed
digits) and source.  Run from this folder: python3 print/page_e_fields.py; review the diffs."""
import json

FIELDS = [
(0, 2, '9', 'KA-NENDO'),
(2, 16, 'X', 'a'),
(18, 40, 'X', 'KA-ADR1'),
(58, 16, 'X', 'KA-ZEIADR'),
(74, 16, 'X', 'KA-YAGOU'),
(90, 40, 'X', 'KA-ADR2'),
(130, 16, 'X', 'KA-ZEINAME'),
(146, 20, 'X', 'KA-KANA'),
(166, 2, '9', 'KA-SAKUSEIBI`, 1–2'),
(168, 2, '9', 'KA-SAKUSEIBI`, 3–4'),
(170, 2, '9', 'KA-SAKUSEIBI`, 5–6'),
(172, 36, 'X', 'KA-NAME'),
(208, 16, 'X', 'KA-TEL'),
(224, 16, 'X', 'KA-ZEITEL'),
(240, 2, '9', 'KA-KAISITUKI'),
(242, 2, '9', 'KA-KAISIBI'),
(244, 2, '9', 'KA-OWARITUKI'),
(246, 2, '9', 'KA-OWARIBI'),
(248, 9, 'S', 'G 1'),
(257, 9, 'S', 'G 21'),
(266, 14, 'X', 'K 21'),
(280, 8, 'X', 'HB_SYURUI 1'),
(288, 5, 'V', 'HB_SAKUTUKE 1'),
(293, 9, 'S', 'HB_HANBAI 1'),
(302, 12, 'X', 'HB_TRNAME 1'),
(314, 8, 'X', 'HB_SYURUI 2'),
(322, 5, 'V', 'HB_SAKUTUKE 2'),
(327, 9, 'S', 'HB_HANBAI 2'),
(336, 12, 'X', 'HB_TRNAME 2'),
(348, 9, 'S', 'G 2'),
(357, 9, 'S', 'G 22'),
(366, 14, 'X', 'K 22'),
(380, 8, 'X', 'HB_SYURUI 3'),
(388, 5, 'V', 'HB_SAKUTUKE 3'),
(393, 9, 'S', 'HB_HANBAI 3'),
(402, 12, 'X', 'HB_TRNAME 3'),
(414, 9, 'S', 'G 3'),
(423, 9, 'S', 'G 23'),
(432, 14, 'X', 'K 23'),
(446, 8, 'X', 'HB_SYURUI 4'),
(454, 5, 'V', 'HB_SAKUTUKE 4'),
(459, 9, 'S', 'HB_HANBAI 4'),
(468, 12, 'X', 'HB_TRNAME 4'),
(480, 8, 'X', 'HB_SYURUI 5'),
(488, 5, 'V', 'HB_SAKUTUKE 5'),
(493, 9, 'S', 'HB_HANBAI 5'),
(502, 12, 'X', 'HB_TRNAME 5'),
(514, 9, 'S', 'G 4'),
(523, 9, 'S', 'G 24'),
(532, 14, 'X', 'K 24'),
(546, 8, 'X', 'HB_SYURUI 6'),
(554, 5, 'V', 'HB_SAKUTUKE 6'),
(559, 9, 'S', 'HB_HANBAI 6'),
(568, 12, 'X', 'HB_TRNAME 6'),
(580, 9, 'S', 'G 5'),
(589, 9, 'S', 'G 25'),
(598, 14, 'X', 'K 25'),
(612, 8, 'X', 'HB_SYURUI 7'),
(620, 5, 'V', 'HB_SAKUTUKE 7'),
(625, 9, 'S', 'HB_HANBAI 7'),
(634, 12, 'X', 'HB_TRNAME 7'),
(646, 8, 'X', 'HB_SYURUI 8'),
(654, 5, 'V', 'HB_SAKUTUKE 8'),
(659, 9, 'S', 'HB_HANBAI 8'),
(668, 12, 'X', 'HB_TRNAME 8'),
(680, 9, 'S', 'G 6'),
(689, 9, 'S', 'G 26'),
(698, 14, 'X', 'K 26'),
(712, 8, 'X', 'HB_SYURUI 9'),
(720, 5, 'V', 'HB_SAKUTUKE 9'),
(725, 9, 'S', 'HB_HANBAI 9'),
(734, 12, 'X', 'HB_TRNAME 9'),
(746, 9, 'S', 'G 7'),
(755, 14, 'X', 'K 27'),
(769, 9, 'S', 'G 27'),
(778, 8, 'X', 'HB_SYURUI 10'),
(786, 5, 'V', 'HB_SAKUTUKE 10'),
(791, 9, 'S', 'HB_HANBAI 10'),
(800, 12, 'X', 'HB_TRNAME 10'),
(812, 8, 'X', 'HB_SYURUI 11'),
(820, 5, 'V', 'HB_SAKUTUKE 11'),
(825, 9, 'S', 'HB_HANBAI 11'),
(834, 12, 'X', 'HB_TRNAME 11'),
(846, 9, 'S', 'G 8'),
(855, 14, 'X', 'K 28'),
(869, 9, 'S', 'G 28'),
(878, 14, 'X', 'K 8'),
(892, 8, 'X', 'HB_SYURUI 12'),
(900, 5, 'V', 'HB_SAKUTUKE 12'),
(905, 9, 'S', 'HB_HANBAI 12'),
(914, 12, 'X', 'HB_TRNAME 12'),
(926, 9, 'S', 'G 9'),
(935, 14, 'X', 'K 29'),
(949, 9, 'S', 'G 29'),
(958, 14, 'X', 'K 9'),
(972, 5, 'V', 'SUM KA-HAN-SAKUTUKE'),
(977, 9, 'S', 'SUM KA-HAN-GAK'),
(986, 9, 'S', 'G 10'),
(995, 14, 'X', 'K 30'),
(1009, 9, 'S', 'G 30'),
(1018, 14, 'X', 'K 10'),
(1032, 9, 'S', 'G 11'),
(1041, 9, 'S', 'G 31'),
(1050, 14, 'X', 'K 11'),
(1064, 14, 'X', 'K 31'),
(1078, 9, 'S', 'G 12'),
(1087, 9, 'S', 'G 32'),
(1096, 5, 'V', 'KA-KAJI-SAKU'),
(1101, 9, 'S', 'KA-KAJI-GAK'),
(1110, 14, 'X', 'K 12'),
(1124, 9, 'S', 'G 13'),
(1133, 9, 'S', 'G 33'),
(1142, 14, 'X', 'K 13'),
(1156, 9, 'S', 'G 14'),
(1165, 9, 'S', 'G 34'),
(1174, 14, 'X', 'K 14'),
(1188, 9, 'S', 'G 15'),
(1197, 9, 'S', 'G 35'),
(1206, 14, 'X', 'K 15'),
(1220, 9, 'S', 'G 16'),
(1229, 9, 'S', 'G 36'),
(1238, 14, 'X', 'K 16'),
(1252, 10, 'X', 'ZS_KBN1 1'),
(1262, 9, 'S', 'G 17'),
(1271, 9, 'S', 'G 37'),
(1280, 7, 'S', 'ZS_GAK 1'),
(1287, 8, 'X', 'NT_KUBUN 1'),
(1295, 4, '9', 'NT_KSSURYO 1'),
(1299, 7, 'S', 'NT_KSGAK 1'),
(1306, 4, '9', 'NT_KMSURYO 1'),
(1310, 7, 'S', 'NT_KMGAK 1'),
(1317, 14, 'X', 'K 17'),
(1331, 10, 'X', 'ZS_KBN2 1'),
(1341, 10, 'X', 'ZS_KBN1 2'),
(1351, 9, 'S', 'G 18'),
(1360, 7, 'S', 'ZS_GAK 2'),
(1367, 8, 'X', 'NT_KUBUN 2'),
(1375, 4, '9', 'NT_KSSURYO 2'),
(1379, 7, 'S', 'NT_KSGAK 2'),
(1386, 4, '9', 'NT_KMSURYO 2'),
(1390, 7, 'S', 'NT_KMGAK 2'),
(1397, 14, 'X', 'K 18'),
(1411, 9, 'S', 'G 38'),
(1420, 10, 'X', 'ZS_KBN2 2'),
(1430, 10, 'X', 'ZS_KBN1 3'),
(1440, 9, 'S', 'G 19'),
(1449, 7, 'S', 'ZS_GAK 3'),
(1456, 8, 'X', 'NT_KUBUN 3'),
(1464, 4, '9', 'NT_KSSURYO 3'),
(1468, 7, 'S', 'NT_KSGAK 3'),
(1475, 4, '9', 'NT_KMSURYO 3'),
(1479, 7, 'S', 'NT_KMGAK 3'),
(1486, 14, 'X', 'K 19'),
(1500, 10, 'X', 'ZS_KBN2 3'),
(1510, 9, 'S', 'G 39'),
(1519, 9, 'S', 'G 20'),
(1528, 7, 'S', 'SUM KA-ZAT-GAK'),
(1535, 7, 'S', 'SUM KA-NTN-KSGAK'),
(1542, 7, 'S', 'SUM KA-NTN-KMGAK'),
(1549, 14, 'X', 'K 20'),
(1563, 4, 'X', 'KA-NENGOU'),
(1567, 4, 'X', 'KA-SAKNENGO'),
]

COVER = {  # source: (record field, caption)
    "KA-NENDO": ("KA_NENDO", "年度"), "a": ("KA_GYOUSYU", "業種名"), "KA-ADR1": ("KA_ADDR1", "住所１"),
    "KA-ZEIADR": ("KA_ZEI_ADDR", "税理士所在地"), "KA-YAGOU": ("KA_YAGOU", "農園名"), "KA-ADR2": ("KA_ADDR2", "住所２"),
    "KA-ZEINAME": ("KA_ZEI_NAME", "税理士氏名"), "KA-KANA": ("KA_KANA", "フリガナ"), "KA-NAME": ("KA_NAME", "氏名"),
    "KA-TEL": ("KA_TEL", "電話番号"), "KA-ZEITEL": ("KA_ZEI_TEL", "税理士電話"), "KA-KAISITUKI": ("KA_KAISI_MM", "開始月"),
    "KA-KAISIBI": ("KA_KAISI_DD", "開始日"), "KA-OWARITUKI": ("KA_OWARI_MM", "終了月"), "KA-OWARIBI": ("KA_OWARI_DD", "終了日"),
    "KA-NENGOU": ("KA_NENGOU", "年号"), "KA-SAKNENGO": ("KA_SAKUSEI_NENGOU", "作成年号"),
    "KA-KAJI-SAKU": ("KA_HB_KAJISAKU", "家事消費面積"), "KA-KAJI-GAK": ("KA_HB_KAJIHANBAI", "家事消費金額"),
}
TABLE = {  # table source: (record field, caption prefix)
    "G": ("KA_SIWAKE_GAK", "金額"), "K": ("KA_SIWAKE_KMK", "科目名"), "HB_SYURUI": ("KA_HB_SYURUI", "販売品名"),
    "HB_SAKUTUKE": ("KA_HB_SAKUTUKE", "作付面積"), "HB_HANBAI": ("KA_HB_HANBAI", "販売金額"),
    "HB_TRNAME": ("KA_HB_TRNAME", "取引先"), "ZS_KBN1": ("KA_ZS_KBN1", "雑収入区分上"), "ZS_KBN2": ("KA_ZS_KBN2", "雑収入区分下"),
    "ZS_GAK": ("KA_ZS_GAK", "雑収入金額"), "NT_KUBUN": ("KA_NT_KUBUN", "棚卸種目"), "NT_KSSURYO": ("KA_NT_KSSURYO", "期首数量"),
    "NT_KSGAK": ("KA_NT_KSGAK", "期首金額"), "NT_KMSURYO": ("KA_NT_KMSURYO", "期末数量"), "NT_KMGAK": ("KA_NT_KMGAK", "期末金額"),
}
SUMS = {"SUM KA-HAN-SAKUTUKE": ("KA_HB_SAKUTUKE", 12, "作付面積計"), "SUM KA-HAN-GAK": ("KA_HB_HANBAI", 12, "販売金額計"),
        "SUM KA-ZAT-GAK": ("KA_ZS_GAK", 3, "雑収入計"), "SUM KA-NTN-KSGAK": ("KA_NT_KSGAK", 3, "期首金額計"),
        "SUM KA-NTN-KMGAK": ("KA_NT_KMGAK", 3, "期末金額計")}
DATE = {"1–2": ("作成年", "/ 10000 % 100"), "3–4": ("作成月", "/ 100 % 100"), "5–6": ("作成日", "% 100")}

decl, body, lay = [], [], []
off = 0
for o, w, kind, src in FIELDS:
    assert o == off, (o, off)
    off = o + w
    ident = f"F{o}"
    if src.startswith("KA-SAKUSEIBI"):
        cap, expr = DATE[src.split()[-1]]
        body.append(f"  put(p, P::{ident}, ka.get_int(R::KA_SAKUSEIBI) {expr});")
    elif src in SUMS:
        field, rows_, cap = SUMS[src]
        if kind == "V":
            body.append(f"  put_decimal(p, P::{ident}, sum_tenths(ka, R::{field}, {rows_}));")
        else:
            body.append(f"  put(p, P::{ident}, sum(ka, R::{field}, {rows_}));")
    elif src in COVER:
        field, cap = COVER[src]
        if kind == "X": body.append(f"  p.set(P::{ident}, ka.get(R::{field}));")
        elif kind == "V": body.append(f"  put_decimal(p, P::{ident}, ka.get(R::{field}));")
        else: body.append(f"  put(p, P::{ident}, ka.get_int(R::{field}));")
    else:
        t, n = src.split()
        field, prefix = TABLE[t]
        cap = f"{prefix}{int(n):02d}"
        if kind == "X": body.append(f"  p.set(P::{ident}, ka.get(R::{field}.at({n})));")
        elif kind == "V": body.append(f"  put_decimal(p, P::{ident}, ka.get(R::{field}.at({n})));")
        else: body.append(f"  put(p, P::{ident}, ka.get_int(R::{field}.at({n})));")
    if kind == "X":
        decl.append(f'  static constexpr files::X {ident}{{"{cap}", {o}, {w}}};')
    else:
        decl.append(f'  static constexpr files::Zoned {ident}{{"{cap}", {o}, {w}, {1 if kind == "V" else 0}, {"true" if kind == "S" else "false"}}};')
    lay.append((ident, cap, o, w, kind))
assert off == 1571, off

h = ["// Print record of page 1 of the farm income-and-expense statement (form \"HRB170E\", item group",
     "// \"SCREEN\"), 1571 bytes: the cover, the 39 lines of the profit and loss, the sales breakdown and",
     "// household consumption, the miscellaneous income and the farm-product inventories with their",
     "// sums.  Fields are named by their offset (F248 at byte 248).  Written by print/page_e_fields.py.",
     "#pragma once", "", '#include "common/records/layout_support.h"', "", "namespace hrb::hrb170 {", "",
     "struct HRB170E : files::Layout<HRB170E, 1571> {",
     '  static constexpr std::string_view kId = "HRB170E";',
     '  static constexpr std::string_view kForm = "HRB170E";',
     '  static constexpr std::string_view kGroup = "SCREEN";', ""] + decl + ["",
     "  static constexpr files::FieldInfo kFields[] = {"]
for i in range(0, len(lay), 10):
    h.append("      " + ", ".join(x[0] for x in lay[i:i + 10]) + ",")
h[-1] = h[-1][:-1] + "};"
h += ["};", "static_assert(records::fits<HRB170E>());", "", "}  // namespace hrb::hrb170"]
open("print_hrb170e.h", "w", encoding="utf-8").write("\n".join(h) + "\n")

c = ["// The builder of page 1 of the farm income-and-expense statement.  Written by",
     "// print/page_e_fields.py from its field table: edit the table, not this file.",
     '#include "statements/HRB170/print_fill.h"', '#include "statements/HRB170/print_pages.h"', "",
     "namespace hrb::hrb170 {", "",
     "HRB170E::Rec farm_income_page_1(const DKA170::Rec& ka) {",
     "  using R = DKA170;", "  using P = HRB170E;", "  HRB170E::Rec p;", "  p.initialize();"] + body + ["  return p;", "}", "",
     "}  // namespace hrb::hrb170"]
open("print_page_e.cpp", "w", encoding="utf-8").write("\n".join(c) + "\n")

# ---- the layout
by = {x[0]: x for x in lay}
fields, draw = [], []
def text(x, y, s, font="cap", align="left", w=30, h=5):
    if align == "right": x -= w
    d = {"type": "text", "text": s, "box": [round(x, 1), round(y, 1), w, h], "font": font}
    if align != "left": d["align"] = align
    draw.append(d)
def field(ident, x, y, w, font=None):
    _, cap, o, ln, kind = by[ident]
    f = {"name": cap, "offset": o, "length": ln, "kind": {"X": "X", "9": "9", "V": "9", "S": "S9"}[kind],
         "box": [round(x, 1), round(y, 1), w, 4.6]}
    if kind == "X":
        f["font"] = font or "text"
    else:
        f["font"] = "num"; f["align"] = "right"; f["blank_zero"] = True
        if kind == "V": f["edit"] = "ZZZ9.9"; f["scale"] = 1
        elif kind == "S": f["edit"] = "-,---,---,--9" if ln == 9 else "--,---,--9"
        else: f["edit"] = "Z" * (ln - 1) + "9"
    fields.append(f)
text(64, 10, "年分　収支内訳書（農業所得用）", "title", w=130, h=8)
field("F1563", 38, 11, 14); field("F0", 53, 11, 9)
cover = [("F18", 30, 26, 90, "住所"), ("F90", 30, 32, 90, None), ("F146", 30, 38, 50, "フリガナ"), ("F172", 30, 44, 80, "氏名"),
         ("F208", 30, 50, 40, "電話"), ("F2", 140, 26, 50, "業種名"), ("F74", 140, 32, 50, "農園名"), ("F58", 140, 38, 50, "税理士 事務所所在地"),
         ("F130", 140, 44, 50, "氏名"), ("F224", 140, 50, 50, "電話"), ("F240", 40, 57, 6, "自"), ("F242", 50, 57, 6, None),
         ("F244", 68, 57, 6, "至"), ("F246", 78, 57, 6, None), ("F1567", 130, 57, 12, "作成"), ("F166", 144, 57, 6, None),
         ("F168", 154, 57, 6, None), ("F170", 164, 57, 6, None)]
for ident, x, y, w, label in cover:
    field(ident, x, y, w)
    if label: text(x - 1, y, label, "cap", "right", w=20 if x < 100 else 28)
for x, s in ((46, "月"), (56, "日"), (74, "月"), (84, "日"), (150, "年"), (160, "月"), (170, "日")):
    text(x, 57, s, "cap", w=5)
draw.append({"type": "rect", "box": [10, 23, 190, 40], "width": 0.3})
# The profit and loss: lines 1-20 left, 21-39 right.
CAPS = {1: "販売金額", 2: "家事消費・事業消費金額", 3: "雑収入", 4: "小計（①＋②＋③）", 5: "農産物の期首棚卸高",
        6: "農産物の期末棚卸高", 7: "収入金額（④－⑤＋⑥）", 32: "農産物以外の期首棚卸高", 33: "農産物以外の期末棚卸高",
        34: "経費から差し引く育成費用", 35: "計", 36: "経費計", 37: "差引金額（⑦－㊱）", 38: "専従者控除", 39: "所得金額（㊲－㊳）"}
def circled(n):
    if n <= 20: return chr(0x2460 + n - 1)
    if n <= 35: return chr(0x3251 + n - 21)
    return chr(0x32B1 + n - 36)
gak = {int(x[1][2:]): x[0] for x in lay if x[1].startswith("金額")}
kmk = {int(x[1][3:]): x[0] for x in lay if x[1].startswith("科目名")}
text(10, 66, "収　支　計　算", "head", w=60, h=6)
for c, (a, b) in enumerate(((1, 20), (21, 39))):
    x0 = 10 + c * 64
    for i, n in enumerate(range(a, b + 1)):
        y = 72 + i * 5.6
        draw.append({"type": "rect", "box": [x0, round(y, 1), 62, 5.6], "width": 0.15})
        text(x0 + 0.5, y + 0.5, circled(n), "no", w=4)
        if n in kmk: field(kmk[n], x0 + 5, y + 0.5, 30)
        else: text(x0 + 5, y + 0.5, CAPS.get(n, ""), "small", w=31)
        field(gak[n], x0 + 36, y + 0.5, 25)
# The sales breakdown and household consumption, on the right.
text(140, 66, "販売金額の内訳", "head", w=60, h=6)
for i, head in enumerate(("品名", "作付面積", "販売金額", "主な取引先")):
    text((140, 156, 166, 182)[i], 72, head, "small", w=(16, 10, 16, 18)[i])
for r in range(1, 13):
    y = 77.6 + (r - 1) * 5.6
    draw.append({"type": "rect", "box": [139, round(y, 1), 61, 5.6], "width": 0.15})
    row = [x for x in lay if x[1].endswith(f"{r:02d}") and x[1][:-2] in ("販売品名", "作付面積", "販売金額", "取引先")]
    for x in row:
        col = ("販売品名", "作付面積", "販売金額", "取引先").index(x[1][:-2])
        field(x[0], (140, 154, 164, 183)[col], y + 0.5, (14, 10, 18, 17)[col])
y = 77.6 + 12 * 5.6
draw.append({"type": "rect", "box": [139, round(y, 1), 61, 5.6], "width": 0.15})
text(140, y + 0.5, "計", "small", w=10)
field("F972", 154, y + 0.5, 10); field("F977", 164, y + 0.5, 18)
y += 5.6
draw.append({"type": "rect", "box": [139, round(y, 1), 61, 5.6], "width": 0.15})
text(140, y + 0.5, "家事消費", "small", w=14)
field("F1096", 154, y + 0.5, 10); field("F1101", 164, y + 0.5, 18)
# Miscellaneous income and the farm-product inventories, below.
y0 = 72 + 20 * 5.6 + 6
text(10, y0, "雑収入の内訳", "head", w=60, h=6)
text(110, y0, "農産物の棚卸高", "head", w=80, h=6)
for i, head in enumerate(("種目", "期首数量", "期首金額", "期末数量", "期末金額")):
    text((110, 128, 140, 158, 170)[i], y0 + 6, head, "small", w=(16, 12, 18, 12, 18)[i])
for r in range(1, 4):
    y = y0 + 11 + (r - 1) * 10
    draw.append({"type": "rect", "box": [10, round(y, 1), 90, 10], "width": 0.15})
    draw.append({"type": "rect", "box": [109, round(y, 1), 91, 10], "width": 0.15})
    for x in lay:
        if x[1] == f"雑収入区分上{r:02d}": field(x[0], 11, y + 0.4, 40)
        if x[1] == f"雑収入区分下{r:02d}": field(x[0], 11, y + 5, 40)
        if x[1] == f"雑収入金額{r:02d}": field(x[0], 70, y + 2.7, 28)
        for col, nm in enumerate(("棚卸種目", "期首数量", "期首金額", "期末数量", "期末金額")):
            if x[1] == f"{nm}{r:02d}": field(x[0], (110, 128, 140, 158, 170)[col], y + 2.7, (17, 11, 17, 11, 17)[col])
y = y0 + 41
draw.append({"type": "rect", "box": [10, round(y, 1), 90, 6], "width": 0.15})
draw.append({"type": "rect", "box": [109, round(y, 1), 91, 6], "width": 0.15})
text(11, y + 0.7, "計", "small", w=10); field("F1528", 70, y + 0.7, 28)
text(110, y + 0.7, "計", "small", w=10); field("F1535", 140, y + 0.7, 17); field("F1542", 170, y + 0.7, 17)
layout = {
    "_comment": "Farm income-and-expense statement, page 1 (the edition of 39 lines): the cover, the profit and loss, the sales breakdown with household consumption, the miscellaneous income and the farm-product inventories, on A4 plain paper. One record a page. Written by statements/HRB170/print/page_e_fields.py.",
    "form": "HRB170E", "title": "収支内訳書（農業所得用）１頁",
    "page": {"size": "A4", "orientation": "portrait", "margins": [8, 8, 8, 8]},
    "fonts": {"default": {"face": "ＭＳ 明朝", "size": 8}, "title": {"face": "ＭＳ 明朝", "size": 13, "bold": True},
              "head": {"face": "ＭＳ 明朝", "size": 9, "bold": True}, "cap": {"face": "ＭＳ 明朝", "size": 6.5},
              "small": {"face": "ＭＳ 明朝", "size": 5.5}, "no": {"face": "ＭＳ ゴシック", "size": 5.5},
              "num": {"face": "ＭＳ ゴシック", "size": 7}, "text": {"face": "ＭＳ ゴシック", "size": 6.5}},
    "groups": {"SCREEN": {"role": "page", "length": 1571}},
    "fields": fields, "draw": draw}
assert len(fields) == len(lay), (len(fields), len(lay))
open("../../layouts/HRB170E.json", "w", encoding="utf-8").write(json.dumps(layout, ensure_ascii=False, indent=1) + "\n")
