#!/usr/bin/env python3
"""Writes the print record of the farm blue return's page 4 (print_hrb170d.h), its builder
(print_page_d.cpp) and its layout (layouts/HRB170D.json) from the field table below: offset,
width, kind (X text, 9 digits of the magnitude, S9 signed digits) and source.  Run from this
folder: python3 print/page_d_fields.py; review the diffs."""
import json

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

COVER = {"KA-NENDO": ("KA_NENDO", "年度"), "KA-OWARI-MM": ("KA_OWARI_MM", "期末月"), "KA-OWARI-DD": ("KA_OWARI_DD", "期末日"),
         "KA-KAISI-MM": ("KA_KAISI_MM", "期首月"), "KA-KR-KASIKIN": ("KA_KR_KASIKIN", "貸金"),
         "KA-KR-KURIIRE": ("KA_KR_KURIIRE", "繰入額"), "KA-NENGOU": ("KA_NENGOU", "年号")}
TABLE = {"KA-TS-KAMOKU": ("KA_TS_KAMOKU", "資産科目"), "KA-TS-KISYU": ("KA_TS_KISYU", "資産期首"),
         "KA-TS-KIMATU": ("KA_TS_KIMATU", "資産期末"), "KA-TF-KAMOKU": ("KA_TF_KAMOKU", "負債科目"),
         "KA-TF-KISYU": ("KA_TF_KISYU", "負債期首"), "KA-TF-KIMATU": ("KA_TF_KIMATU", "負債期末"),
         "KA-TK-GAK": ("KA_TK_GAK", "控除額"), "KA-T-TOKUSYU": ("KA_T_TOKUSYU", "特殊事情")}

decl, body, lay, seen, fillers = [], [], [], {}, []
off = 0
for o, w, kind, src in FIELDS:
    assert o == off, (o, off)
    off = o + w
    ident = f"F{o}"
    if src == "LIMIT55":
        cap = "繰入限度額"
        body.append(f"  put(p, P::{ident}, statements::allowance_limit(ka.get_int(R::KA_KR_KASIKIN), kAllowanceRounding));")
    elif src == "BLANK":
        fillers.append((o, w))   # nothing is ever printed there
        continue
    elif src == "DEDUCTION":
        cap = "控除限度額" if "控除限度額" not in seen else "控除限度額２"
        body.append(f"  put(p, P::{ident}, limit);")
    elif src in COVER:
        field, cap = COVER[src]
        if kind == "X": body.append(f"  p.set(P::{ident}, ka.get(R::{field}));")
        else: body.append(f"  put(p, P::{ident}, ka.get_int(R::{field}));")
    else:
        t, n = src.split()
        field, prefix = TABLE[t]
        cap = f"{prefix}{int(n):02d}"
        if kind == "X": body.append(f"  p.set(P::{ident}, ka.get(R::{field}.at({n})));")
        else: body.append(f"  put(p, P::{ident}, ka.get_int(R::{field}.at({n})));")
    if cap in seen:
        seen[cap] += 1
        cap = f"{cap}{seen[cap]}"
    seen.setdefault(cap, 1)
    if kind == "X":
        decl.append(f'  static constexpr files::X {ident}{{"{cap}", {o}, {w}}};')
    else:
        decl.append(f'  static constexpr files::Zoned {ident}{{"{cap}", {o}, {w}, 0, {"true" if kind == "S9" else "false"}}};')
    lay.append((ident, cap, o, w, kind, src))
assert off == 2074, off

h = ["// Print record of page 4 of the farm blue return (form \"HRB170D\", item group \"SCREEN\"),",
     "// 2074 bytes: the date heads, the balance sheet of 23 lines a side, the bad-debt allowance with",
     "// its limit, the six amounts of the special deduction with its limit in 10,000 yen, and the 13",
     "// lines of special circumstances.  Fields are named by their offset (F40 at byte 40).  Written",
     "// by print/page_d_fields.py.",
     "#pragma once", "", '#include "common/records/layout_support.h"', "", "namespace hrb::hrb170 {", "",
     "struct HRB170D : files::Layout<HRB170D, 2074> {",
     '  static constexpr std::string_view kId = "HRB170D";',
     '  static constexpr std::string_view kForm = "HRB170D";',
     '  static constexpr std::string_view kGroup = "SCREEN";', ""] + decl + ["",
     "  static constexpr files::FieldInfo kFields[] = {"]
for i in range(0, len(lay), 10):
    h.append("      " + ", ".join(x[0] for x in lay[i:i + 10]) + ",")
h[-1] = h[-1][:-1] + "};"
h.append("  // Two boxes of line names nothing is ever moved into: blank.")
h.append("  static constexpr files::FieldInfo kFiller[] = {" + ", ".join(f"records::filler({o}, {w})" for o, w in fillers) + "};")
h += ["};", "static_assert(records::fits<HRB170D>());", "", "}  // namespace hrb::hrb170"]
open("print_hrb170d.h", "w", encoding="utf-8").write("\n".join(h) + "\n")

c = ["// The builder of page 4 of the farm blue return.  Written by print/page_d_fields.py from its",
     "// field table: edit the table, not this file.",
     '#include "statements/HRB170/print_fill.h"', '#include "statements/HRB170/print_pages.h"',
     '#include "statements/HRB170/totals.h"',
     '#include "statements/common/deduction_limit.h"', "",
     "namespace hrb::hrb170 {", "",
     "HRB170D::Rec farm_blue_page_4(const DKA170::Rec& ka, std::optional<std::int64_t> saved) {",
     "  using R = DKA170;", "  using P = HRB170D;", "  HRB170D::Rec p;", "  p.initialize();",
     "  // The limit in 10,000 yen: the company's own, none saved: the one its page proposes.",
     "  const std::int64_t limit = statements::deduction_limit_in_use(saved) / statements::kDeductionLimitUnit;"] + body + ["  return p;", "}", "",
     "}  // namespace hrb::hrb170"]
open("print_page_d.cpp", "w", encoding="utf-8").write("\n".join(c) + "\n")

# ---- the layout
by = {x[2]: x for x in lay}
fields, draw = [], []
def text(x, y, s, font="cap", align="left", w=30, h=5):
    if align == "right": x -= w
    d = {"type": "text", "text": s, "box": [round(x, 1), round(y, 1), w, h], "font": font}
    if align != "left": d["align"] = align
    draw.append(d)
def field(o, x, y, w, font=None):
    ident, cap, off_, ln, kind, src = by[o]
    f = {"name": cap, "offset": off_, "length": ln, "kind": kind, "box": [round(x, 1), round(y, 1), w, 4.4]}
    if kind == "X":
        f["font"] = font or "text"
    else:
        f["font"] = "num"; f["align"] = "right"; f["blank_zero"] = True
        f["edit"] = {9: "-,---,---,--9" if kind == "S9" else "ZZZ,ZZZ,ZZ9", 2: "Z9"}[ln]
    fields.append(f)
text(64, 8, "年分　青色申告決算書（農業所得用）４頁", "title", w=130, h=8)
field(2066, 38, 9, 14); field(0, 53, 9, 9)
text(10, 19, "貸　借　対　照　表（資産負債調）", "head", w=110, h=6)
# Date heads: the end of the year, and each side's start and end.
field(2, 100, 19, 6); text(106, 19, "月", "cap", w=4); field(4, 110, 19, 6); text(116, 19, "日現在", "cap", w=10)
heads = [(15, 17, 40), (19, 21, 60), (23, 25, 108), (27, 29, 128)]
for yy, mm, x in heads:
    field(yy, x, 26, 6); text(x + 6, 26, "年", "small", w=3); field(mm, x + 9, 26, 6); text(x + 15, 26, "月", "small", w=3)
# The 23 lines: asset name, start, end | liability name, start, end.
pos = {}
for o, (ident, cap, _, ln, kind, src) in by.items():
    if src.split()[0] in ("KA-TS-KAMOKU", "KA-TS-KISYU", "KA-TS-KIMATU", "KA-TF-KAMOKU", "KA-TF-KISYU", "KA-TF-KIMATU"):
        pos[(src.split()[0], int(src.split()[1]))] = o
x_cols = {"KA-TS-KAMOKU": (10, 28), "KA-TS-KISYU": (39, 20), "KA-TS-KIMATU": (60, 20),
          "KA-TF-KAMOKU": (84, 22), "KA-TF-KISYU": (107, 20), "KA-TF-KIMATU": (128, 20)}
for i, head in enumerate(("科　目", "期首", "期末", "科　目", "期首", "期末")):
    text((10, 39, 60, 84, 107, 128)[i], 31, head, "small", "left", w=20)
FIXED = {23: ("合　計", "合　計"), 13: (None, "事業主借"), 14: (None, "元入金"), 22: (None, "青色申告特別控除前の所得金額")}
for r in range(1, 24):
    y = 36 + (r - 1) * 5.2
    draw.append({"type": "rect", "box": [9, round(y, 1), 140, 5.2], "width": 0.15})
    for key, (x, w) in x_cols.items():
        if (key, r) in pos:
            field(pos[(key, r)], x, y + 0.4, w)
    a, l = FIXED.get(r, (None, None))
    if a and ("KA-TS-KAMOKU", r) not in pos: text(10, y + 0.4, a, "small", w=28)
    if l and ("KA-TF-KAMOKU", r) not in pos: text(84, y + 0.4, l, "small", w=22)
draw.append({"type": "line", "from": [82, 36], "to": [82, round(36 + 23 * 5.2, 1)], "width": 0.3})
# The bad-debt allowance and the special deduction, on the right.
x0, y0 = 152, 36
text(x0, y0 - 5, "貸倒引当金繰入額の計算", "small", w=46)
for i, (o, cap) in enumerate(((6, "年末の貸金の額"), (31, "繰入限度額（×5.5%）"), (76, "本年分繰入額"))):
    y = y0 + i * 10
    draw.append({"type": "rect", "box": [x0, y, 46, 10], "width": 0.15})
    text(x0 + 1, y + 0.5, cap, "small", w=44); field(o, x0 + 18, y + 5, 27)
y0 = 72
text(x0, y0 - 5, "青色申告特別控除額の計算", "small", w=46)
for i, o in enumerate((157, 202, 247, 306, 365, 424)):
    y = y0 + i * 8
    draw.append({"type": "rect", "box": [x0, y, 46, 8], "width": 0.15})
    text(x0 + 1, y + 1.5, chr(0x2463 + i), "no", w=4); field(o, x0 + 18, y + 1.8, 27)
y = y0 + 6 * 8 + 3
text(x0, y, "控除限度額（万円）", "small", w=30); field(2070, x0 + 30, y, 7); field(2072, x0 + 38, y, 7)
# The special circumstances.
y0 = 36 + 23 * 5.2 + 8
text(10, y0, "本年中における特殊事情", "head", w=80, h=6)
tok = sorted(o for o, x in by.items() if x[5].startswith("KA-T-TOKUSYU"))
for i, o in enumerate(tok):
    y = y0 + 7 + i * 5.6
    draw.append({"type": "line", "from": [10, round(y + 5, 1)], "to": [198, round(y + 5, 1)], "width": 0.1})
    field(o, 11, y, 120)
layout = {
    "_comment": "Farm blue return, page 4 (the older edition): the balance sheet of 23 lines a side, the bad-debt allowance, the special deduction with its limit and the special circumstances, on A4 plain paper. One record a page. Written by statements/HRB170/print/page_d_fields.py.",
    "form": "HRB170D", "title": "青色申告決算書（農業所得用）４頁　貸借対照表",
    "page": {"size": "A4", "orientation": "portrait", "margins": [8, 8, 8, 8]},
    "fonts": {"default": {"face": "ＭＳ 明朝", "size": 8}, "title": {"face": "ＭＳ 明朝", "size": 13, "bold": True},
              "head": {"face": "ＭＳ 明朝", "size": 9, "bold": True}, "cap": {"face": "ＭＳ 明朝", "size": 6.5},
              "small": {"face": "ＭＳ 明朝", "size": 5.5}, "no": {"face": "ＭＳ ゴシック", "size": 6},
              "num": {"face": "ＭＳ ゴシック", "size": 7}, "text": {"face": "ＭＳ ゴシック", "size": 6.5}},
    "groups": {"SCREEN": {"role": "page", "length": 2074}},
    "fields": fields, "draw": draw}
placed = {f["offset"] for f in fields}
missing = [x for x in lay if x[2] not in placed and x[5] != "BLANK"]
assert not missing, missing
open("../../layouts/HRB170D.json", "w", encoding="utf-8").write(json.dumps(layout, ensure_ascii=False, indent=1) + "\n")
