#!/usr/bin/env python3
"""Writes layouts/HRB450A.json, the printed raising-cost list: A4 landscape, 18 lines of 163 bytes
a page (the fields of assets/HRB450/hrb450a.h), the column captions above them and the page head;
the dates printed are those with their calendar that the record holds after its page head.
Run from the repository's root: python3 assets/HRB450/make_layout.py"""
import json

LINE, LINES, TOP, DY, LEFT, CH, GAP = 163, 18, 42.0, 8.4, 10.0, 1.3, 1.0   # CH: millimetres a character
DATES, HEAD_C = 24, 3435   # the line's dates with their calendar: 24 bytes a line from 3003; the head's at 3435

# Each field of a line gets the width of what it shows (an edited amount is wider than its
# bytes), the fields side by side in record order: X[offset] and W[offset] in millimetres.
X, W = {}, {}

# Columns wider than what they show, so that their caption is printed whole: offset -> characters.
ROOM = {66: 17}   # 母牛名号又は購入先


def place(columns):
    at = LEFT
    for name, off, length, kind, edit, align, stride in columns:
        shown = max(length, len(edit) if edit else 0, ROOM.get(off, 0))
        X[off], W[off] = round(at, 1), round(shown * CH, 1)
        at += shown * CH + GAP

def x(off):
    return X[off]

def w(length, off=None):
    return W[off]

def amount(digits):
    """The edit pattern of a signed amount of `digits` digits: a floating minus, commas."""
    body = "-" * (digits - 1) + "9"
    grouped = ",".join(body[max(0, i - 3):i] for i in range(len(body), 0, -3)[::-1])
    return "-" + grouped

# name, offset, length, kind, edit, align, stride (the fields in the order they stand on a line)
COLUMNS = [
    ("生まれ番号", 0, 4, "9", None, "left", LINE),
    ("区切り", 4, 2, "X", None, "left", LINE),
    ("枝番", 6, 2, "9", None, "left", LINE),
    ("月額", 8, 6, "S9", amount(6), "right", LINE),
    ("掛ける", 14, 3, "X", None, "left", LINE),
    ("月数", 17, 3, "9", "ZZ9", "right", LINE),
    ("備考1", 20, 18, "X", None, "left", LINE),
    ("名号", 38, 20, "X", None, "left", LINE),
    ("生年月日（暦）", 3003, 12, "X", None, "left", DATES),
    ("母牛名号", 66, 13, "X", None, "left", LINE),
    ("生まれ落ち価格", 79, 9, "S9", amount(9), "right", LINE),
    ("前年度繰越額", 88, 10, "S9", amount(10), "right", LINE),
    ("飼料等見積", 98, 9, "S9", amount(9), "right", LINE),
    ("小計", 107, 10, "S9", amount(10), "right", LINE),
    ("振替日（暦）", 3015, 12, "X", None, "left", DATES),
    ("振替額", 125, 10, "S9", amount(10), "right", LINE),
    ("次年度繰越額", 135, 10, "S9", amount(10), "right", LINE),
    ("備考2", 145, 18, "X", None, "left", LINE),
]
# caption, the first and the last field (by offset) it stands over
CAPTIONS = [("生まれ番号", 0, 6), ("飼料月額×月数", 8, 17), ("売却月日・売却先", 20, 20), ("名号・名称", 38, 38),
            ("生年月日", 3003, 3003), ("母牛名号又は購入先", 66, 66), ("生まれ落ち価格", 79, 79), ("前年度繰越額", 88, 88),
            ("飼料等見積", 98, 98), ("小　計", 107, 107), ("振替日", 3015, 3015), ("償却資産振替額", 125, 125),
            ("次年度繰越額", 135, 135), ("備　考", 145, 145)]

place(COLUMNS)
fields = []
for name, off, length, kind, edit, align, stride in COLUMNS:
    f = {"name": name, "offset": off, "length": length, "kind": kind, "box": [x(off), TOP, w(length, off), 4.5],
         "font": "body", "repeat": {"count": LINES, "stride": stride, "dy": DY}, "align": align}
    if edit:
        f["edit"] = edit
    fields.append(f)
HEAD = 2934
fields += [
    {"name": "年度（暦）", "offset": HEAD_C, "length": 6, "kind": "X", "box": [12, 22, 16, 5], "font": "head", "align": "right"},
    {"name": "処理日付（暦）", "offset": HEAD_C + 6, "length": 10, "kind": "X", "box": [226, 12, 28, 5], "font": "head", "align": "left"},
    {"name": "頁", "offset": HEAD + 8, "length": 3, "kind": "9", "edit": "ZZ9", "box": [268, 12, 10, 5], "font": "head", "align": "right"},
    {"name": "事業所コード", "offset": HEAD + 11, "length": 6, "kind": "9", "box": [12, 12, 16, 5], "font": "head", "align": "left"},
    {"name": "事業所名", "offset": HEAD + 17, "length": 40, "kind": "X", "box": [30, 12, 70, 5], "font": "head", "align": "left"},
    {"name": "期首日（暦）", "offset": HEAD_C + 16, "length": 12, "kind": "X", "box": [112, 22, 30, 5], "font": "head", "align": "left"},
    {"name": "期末日（暦）", "offset": HEAD_C + 28, "length": 12, "kind": "X", "box": [150, 22, 30, 5], "font": "head", "align": "left"},
]
draw = [
    {"type": "text", "text": "育成費用計算一覧表", "box": [98.5, 8, 100, 10], "font": "title", "align": "center"},
    {"type": "text", "text": "年度", "box": [29, 22, 10, 5], "font": "head", "align": "left"},
    {"type": "text", "text": "～", "box": [143, 22, 6, 5], "font": "head", "align": "center"},
    {"type": "text", "text": "頁", "box": [279, 12, 6, 5], "font": "head", "align": "left"},
]
for text, first, last in CAPTIONS:
    draw.append({"type": "text", "text": text, "box": [x(first), TOP - 7, round(x(last) + W[last] - x(first), 1), 4.0],
                 "font": "cap", "align": "center"})
right = round(X[145] + W[145], 1)
draw.append({"type": "line", "from": [LEFT, TOP - 2], "to": [right, TOP - 2]})
draw.append({"type": "line", "from": [LEFT, TOP - 8], "to": [right, TOP - 8]})

layout = {
    "_comment": "The raising-cost list, A4 landscape: 18 lines of 163 bytes a page (birth number, feed cost x months, sale remark, name, birth date, dam, the year's amounts, transfer, carried, remark), then the page head and the dates with their calendar.  Written by assets/HRB450/make_layout.py.",
    "form": "HRB450A",
    "title": "育成費用計算一覧表",
    "page": {"size": "A4", "orientation": "landscape", "margins": [8, 8, 8, 8]},
    "fonts": {"default": {"face": "ＭＳ ゴシック", "size": 7}, "body": {"face": "ＭＳ ゴシック", "size": 7},
              "cap": {"face": "ＭＳ ゴシック", "size": 6.5}, "head": {"face": "ＭＳ 明朝", "size": 9},
              "title": {"face": "ＭＳ 明朝", "size": 15, "bold": True}},
    "groups": {"ALLF": {"role": "page", "length": 3475}},
    "fields": fields,
    "draw": draw,
}
with open("layouts/HRB450A.json", "w", encoding="utf-8") as out:
    json.dump(layout, out, ensure_ascii=False, indent=1)
    out.write("\n")
