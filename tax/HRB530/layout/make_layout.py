#!/usr/bin/env python3
"""Writes layouts/HRB530.json, the one-page comparison print: run from the repository's top."""
import json

ROWS = ["課税標準額", "消費税額", "控除過大調整税額", "控除対象仕入税額", "返還等対価に係る税額",
        "貸倒れに係る税額", "控除税額小計", "控除不足還付税額", "差引税額"]
RATES = ["５％分", "８％分", "軽減８％分", "１０％分"]
AMT = "--,---,---,--9"

CAPTIONS = []
fields = [
    {"name": "事業所コード", "offset": 0, "length": 6, "kind": "9", "box": [20, 30, 20, 6], "font": "text"},
    {"name": "事業所名", "offset": 6, "length": 40, "kind": "X", "box": [42, 30, 100, 6], "font": "text"},
]
x = 58
for side, off in (("自", 46), ("至", 56)):
    fields.append({"name": f"期間{side}元号", "offset": off, "length": 4, "kind": "N",
                   "box": [x, 40, 10, 6], "font": "text"})
    for i, part in enumerate(("年", "月", "日")):
        fields.append({"name": f"期間{side}{part}", "offset": off + 4 + 2 * i, "length": 2, "kind": "9",
                       "edit": "Z9", "box": [x + 10 + 9 * i, 40, 5, 6], "font": "text", "align": "right"})
        CAPTIONS.append({"type": "text", "text": part, "box": [x + 15 + 9 * i, 40, 4, 6], "font": "cap"})
    x += 50
fields.append({"name": "簡易課税", "offset": 66, "length": 10, "kind": "S9", "edit": AMT,
               "box": [90, 66, 45, 8], "font": "num", "align": "right",
               "repeat": {"count": 9, "stride": 20, "dy": 9}})
fields.append({"name": "本則課税", "offset": 76, "length": 10, "kind": "S9", "edit": AMT,
               "box": [140, 66, 45, 8], "font": "num", "align": "right",
               "repeat": {"count": 9, "stride": 20, "dy": 9}})
# The record holds the rate block as 5 % and 8 % sales, 5 % and 8 % tax, reduced 8 % and 10 %
# sales, reduced 8 % and 10 % tax; the page shows each group's sales and tax on one line.
for g in range(4):
    block = 246 + 40 * (g // 2) + 10 * (g % 2)
    y = 170 + 9 * g
    fields.append({"name": f"課税売上高{g + 1}", "offset": block, "length": 10, "kind": "S9", "edit": AMT,
                   "box": [90, y, 45, 8], "font": "num", "align": "right"})
    fields.append({"name": f"消費税額{g + 1}", "offset": block + 20, "length": 10, "kind": "S9", "edit": AMT,
                   "box": [140, y, 45, 8], "font": "num", "align": "right"})

draw = [
    {"type": "text", "text": "課税制度別比較シミュレーション", "box": [20, 12, 170, 10], "font": "title",
     "align": "center"},
    {"type": "text", "text": "事業所", "box": [20, 24, 20, 6], "font": "cap"},
    {"type": "text", "text": "対象期間", "box": [20, 40, 30, 6], "font": "cap"},
    {"type": "text", "text": "～", "box": [100, 40, 6, 6], "font": "cap"},
    {"type": "rect", "box": [20, 56, 170, 10], "width": 0.3, "fill": "#EDEDED"},
    {"type": "text", "text": "簡易課税", "box": [90, 57, 45, 8], "font": "head", "align": "center"},
    {"type": "text", "text": "本則課税", "box": [140, 57, 45, 8], "font": "head", "align": "center"},
    {"type": "rect", "box": [20, 56, 170, 92], "width": 0.3},
    {"type": "line", "from": [20, 65.5 + 9], "to": [190, 65.5 + 9], "width": 0.1, "color": "#808080",
     "repeat": {"count": 8, "dy": 9}},
    {"type": "line", "from": [87, 56], "to": [87, 148], "width": 0.2},
    {"type": "line", "from": [137.5, 56], "to": [137.5, 148], "width": 0.2},
    {"type": "rect", "box": [20, 158, 170, 48], "width": 0.3},
    {"type": "rect", "box": [20, 158, 170, 10], "width": 0.3, "fill": "#EDEDED"},
    {"type": "text", "text": "課税売上高", "box": [90, 159, 45, 8], "font": "head", "align": "center"},
    {"type": "text", "text": "消費税額", "box": [140, 159, 45, 8], "font": "head", "align": "center"},
    {"type": "line", "from": [87, 158], "to": [87, 206], "width": 0.2},
    {"type": "line", "from": [137.5, 158], "to": [137.5, 206], "width": 0.2},
]
draw += CAPTIONS
draw.append({"type": "line", "from": [20, 167.5 + 9], "to": [190, 167.5 + 9], "width": 0.1, "color": "#808080",
             "repeat": {"count": 3, "dy": 9}})
for n, caption in enumerate(ROWS):
    draw.append({"type": "text", "text": f"{n + 1:02d}　{caption}", "box": [23, 66 + 9 * n, 62, 8], "font": "cap"})
for g, caption in enumerate(RATES):
    draw.append({"type": "text", "text": caption, "box": [23, 170 + 9 * g, 62, 8], "font": "cap"})

layout = {
    "_comment": "Written by tax/HRB530/layout/make_layout.py; edit the script, not this file.",
    "form": "HRB530",
    "title": "課税制度別比較シミュレーション",
    "page": {"size": "A4", "orientation": "portrait", "margins": [10, 10, 10, 10]},
    "fonts": {
        "default": {"face": "ＭＳ 明朝", "size": 9},
        "title": {"face": "ＭＳ 明朝", "size": 14, "bold": True},
        "head": {"face": "ＭＳ 明朝", "size": 10, "bold": True},
        "cap": {"face": "ＭＳ 明朝", "size": 9.5},
        "num": {"face": "ＭＳ ゴシック", "size": 10},
        "text": {"face": "ＭＳ ゴシック", "size": 10},
    },
    "groups": {"SCREEN": {"role": "page", "length": 326}},
    "fields": fields,
    "draw": draw,
}
with open("layouts/HRB530.json", "w", encoding="utf-8") as f:
    json.dump(layout, f, ensure_ascii=False, indent=1)
    f.write("\n")
