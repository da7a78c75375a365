#!/usr/bin/env python3
"""Writes layouts/HRB452A.json, the printed sale statement of dairy cattle: A4 portrait, 18 lines
of 101 bytes a page (the fields of assets/HRB452/hrb452a.h), the column captions above them and
the page head; the dates printed are those with their calendar that the record holds after its
page head.  Run from the repository's root: python3 assets/HRB452/make_layout.py"""
import json

LINE, LINES, TOP, DY, LEFT, CH, GAP = 101, 18, 46.0, 11.5, 8.0, 1.25, 1.0   # CH: millimetres a character
DATES, HEAD_C = 22, 2283   # the line's dates with their calendar: 22 bytes a line from 1887; the head's at 2283


def amount(digits):
    """The edit pattern of a signed amount of `digits` digits: a floating minus, commas."""
    body = "-" * (digits - 1) + "9"
    grouped = ",".join(body[max(0, i - 3):i] for i in range(len(body), 0, -3)[::-1])
    return "-" + grouped


# name, offset, length, kind, edit, align, caption, stride
COLUMNS = [
    ("番号", 0, 8, "X", None, "left", "番　号"),
    ("生年月日（暦）", 1887, 12, "X", None, "left", "生年月日", DATES),
    ("取得成熟年月（暦）", 1899, 10, "X", None, "left", "取得・成熟", DATES),
    ("売却月日", 21, 8, "X", None, "left", "売却月日"),
    ("売却先", 29, 12, "X", None, "left", "売却先"),
    ("未償却残高", 41, 10, "S9", amount(10), "right", "未償却残高"),
    ("共済補償金", 51, 10, "S9", amount(10), "right", "共済補償金"),
    ("小計", 61, 10, "S9", amount(10), "right", "小　計"),
    ("売却金額", 71, 10, "S9", amount(10), "right", "売却金額"),
    ("諸費用", 81, 10, "S9", amount(10), "right", "諸費用"),
    ("売却損益", 91, 10, "S9", amount(10), "right", "成牛売却損益"),
]

fields, draw, at = [], [], LEFT
for name, off, length, kind, edit, align, caption, *stride in COLUMNS:
    width = max(length, len(edit) if edit else 0) * CH
    f = {"name": name, "offset": off, "length": length, "kind": kind, "box": [round(at, 1), TOP, round(width, 1), 5],
         "font": "body", "repeat": {"count": LINES, "stride": stride[0] if stride else LINE, "dy": DY}, "align": align}
    if edit:
        f["edit"] = edit
    fields.append(f)
    draw.append({"type": "text", "text": caption, "box": [round(at, 1), TOP - 8, round(width, 1), 4.5], "font": "cap",
                 "align": "center"})
    at += width + GAP
right = round(at - GAP, 1)
for i in range(LINES + 1):
    y = round(TOP - 2 + i * DY, 1)
    draw.append({"type": "line", "from": [LEFT, y], "to": [right, y]})
draw.append({"type": "line", "from": [LEFT, TOP - 10], "to": [right, TOP - 10]})

HEAD = 1818
fields += [
    {"name": "年度（暦）", "offset": HEAD_C, "length": 6, "kind": "X", "box": [10, 26, 16, 5], "font": "head", "align": "right"},
    {"name": "処理日付（暦）", "offset": HEAD_C + 6, "length": 10, "kind": "X", "box": [156, 10, 28, 5], "font": "head", "align": "left"},
    {"name": "頁", "offset": HEAD + 8, "length": 3, "kind": "9", "edit": "ZZ9", "box": [184, 10, 8, 5], "font": "head", "align": "right"},
    {"name": "事業所コード", "offset": HEAD + 11, "length": 6, "kind": "9", "box": [10, 18, 16, 5], "font": "head", "align": "left"},
    {"name": "事業所名", "offset": HEAD + 17, "length": 40, "kind": "X", "box": [28, 18, 70, 5], "font": "head", "align": "left"},
    {"name": "期首日（暦）", "offset": HEAD_C + 16, "length": 12, "kind": "X", "box": [112, 26, 30, 5], "font": "head", "align": "left"},
    {"name": "期末日（暦）", "offset": HEAD_C + 28, "length": 12, "kind": "X", "box": [150, 26, 30, 5], "font": "head", "align": "left"},
]
draw += [
    {"type": "text", "text": "乳用牛売却計算明細書", "box": [55, 6, 100, 10], "font": "title", "align": "center"},
    {"type": "text", "text": "年度", "box": [27, 26, 10, 5], "font": "head", "align": "left"},
    {"type": "text", "text": "～", "box": [143, 26, 6, 5], "font": "head", "align": "center"},
    {"type": "text", "text": "頁", "box": [193, 10, 6, 5], "font": "head", "align": "left"},
]

layout = {
    "_comment": "The sale statement of dairy cattle, A4 portrait: 18 lines of 101 bytes a page (number, birth date, acquisition or maturity, sale date, buyer, the six amounts of the sale), then the page head and the dates with their calendar.  Written by assets/HRB452/make_layout.py.",
    "form": "HRB452A",
    "title": "乳用牛売却計算明細書",
    "page": {"size": "A4", "orientation": "portrait", "margins": [8, 8, 8, 8]},
    "fonts": {"default": {"face": "ＭＳ ゴシック", "size": 7}, "body": {"face": "ＭＳ ゴシック", "size": 7},
              "cap": {"face": "ＭＳ ゴシック", "size": 6.5}, "head": {"face": "ＭＳ 明朝", "size": 9},
              "title": {"face": "ＭＳ 明朝", "size": 15, "bold": True}},
    "groups": {"ALLF": {"role": "page", "length": 2323}},
    "fields": fields,
    "draw": draw,
}
with open("layouts/HRB452A.json", "w", encoding="utf-8") as out:
    json.dump(layout, out, ensure_ascii=False, indent=1)
    out.write("\n")
