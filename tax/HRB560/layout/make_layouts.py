#!/usr/bin/env python3
"""Writes layouts/HRB560A.json and layouts/HRB560B.json, the two forms of the consumption-tax
ledger: one paper design, the record offsets of each form (form B has no slip number, its detail
items after the day and the range 5 bytes to the left, its totals, heading and footing 21)."""
import json
import os
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..")

BAND_Y, PITCH, LINES = 46.0, 5.5, 27


def fields(b):
    d = 5 if b else 0
    h = 21 if b else 0
    # name, group, offset, length, kind, box, extra
    f = [
        ("PR-MM", "DE", 26, 2, "9", [12, 0, 5, PITCH], {"edit": "Z9", "align": "right"}),
        ("PR-MM-LIT", "DE", 28, 2, "X", [17, 0, 4, PITCH], {}),
        ("PR-DD", "DE", 53, 2, "9", [21, 0, 5, PITCH], {"edit": "Z9", "align": "right"}),
        ("PR-DD-LIT", "DE", 55, 2, "X", [26, 0, 4, PITCH], {}),
        ("PR-TKNO", "DE", 30, 3, "9", [31, 0, 7, PITCH], {}),
        ("PR-TKNM", "DE", 0, 14, "X", [39.5, 0, 23.5, PITCH], {}),
        ("PR-HOJO-NO", "DE", 100 - d, 3, "9", [64, 0, 6, PITCH], {}),
        ("PR-HOJO-NM", "DE", 103 - d, 14, "X", [71.5, 0, 23.5, PITCH], {}),
        ("PR-TEKI1", "DE", 33, 20, "X", [108, 0, 38, PITCH], {}),
        ("PR-TEKI2", "DE", 62 - d, 20, "X", [147, 0, 38, PITCH], {}),
        ("PR-GAK1", "DE", 82 - d, 9, "S9", [186, 0, 21, PITCH], {"edit": "-,---,---,--9"}),
        ("PR-GAK2", "DE", 91 - d, 9, "S9", [208, 0, 21, PITCH], {"edit": "-,---,---,--9"}),
        ("PR-RITU", "DE", 14, 6, "X", [231, 0, 11, PITCH], {}),
        ("PR-NYURYOKU", "DE", 20, 6, "X", [243, 0, 9, PITCH], {}),
        ("PR-KAZEI", "DE", 117 - d, 6, "X", [253, 0, 11, PITCH], {}),
        ("PR-GYOSYU", "DE", 123 - d, 8, "X", [265, 0, 16, PITCH], {}),
        ("PR-TOTAL-TITLE", "DE2", 170 - h, 14, "X", [130, 0, 40, PITCH], {"align": "center"}),
        ("PR-TOTAL-GAK1", "DE2", 184 - h, 9, "S9", [186, 0, 21, PITCH], {"edit": "-,---,---,--9"}),
        ("PR-TOTAL-GAK2", "DE2", 193 - h, 9, "S9", [208, 0, 21, PITCH], {"edit": "-,---,---,--9"}),
        ("PR-JMCD", "PH", 202 - h, 6, "9", [12, 22, 16, 6], {"font": "head"}),
        ("PR-JMNM", "PH", 208 - h, 20, "X", [30, 22, 60, 6], {"font": "head"}),
        ("PR-KMNO", "PH", 228 - h, 3, "9", [12, 30, 10, 6], {"font": "head"}),
        ("PR-KMNM", "PH", 231 - h, 14, "X", [24, 30, 50, 6], {"font": "head"}),
        ("PR-PAGE-LIT", "PH", 245 - h, 5, "X", [252, 22, 14, 6], {"font": "head"}),
        ("PR-PAGE", "PH", 250 - h, 4, "9", [266, 22, 14, 6], {"font": "head", "edit": "ZZZ9", "align": "right"}),
        ("PR-RITU-TITLE", "PH", 254 - h, 28, "X", [100, 30, 80, 6], {"font": "head"}),
        ("PR-NYURYOKU-TITLE", "PH", 282 - h, 8, "X", [185, 30, 25, 6], {"font": "head"}),
        ("PR-KAZEI-TITLE", "PH", 290 - h, 14, "X", [212, 30, 40, 6], {"font": "head"}),
        ("PR-PF-TEXT", "PF", 304 - h, 14, "X", [245, 196, 40, 5], {"align": "right"}),
    ]
    if not b:
        f.insert(8, ("PR-SWNO", "DE", 57, 5, "9", [96, 0, 11, PITCH], {"align": "right"}))
    out = []
    for name, group, off, length, kind, box, extra in f:
        e = {"name": name, "group": group, "offset": off, "length": length, "kind": kind, "box": box}
        e.update(extra)
        out.append(e)
    # The range's days as printed, each with its calendar ("令和 6年 1月 1日"), after every group's items.
    for name, off, x in (("PR-FROM-TEXT", 318 - h, 106), ("PR-TO-TEXT", 334 - h, 152)):
        out.append({"name": name, "group": "DE1", "offset": off, "length": 16, "kind": "X", "box": [x, 22, 38, 6],
                    "font": "head", "align": "left"})
    return out


def draw(b):
    top, bottom = BAND_Y - 6.5, BAND_Y + PITCH * LINES
    t = [{"type": "text", "text": "消　費　税　元　帳", "box": [98, 9, 100, 10], "font": "title", "align": "center"}]
    for text, x in (("自", 100), ("至", 146)):
        t.append({"type": "text", "text": text, "box": [x, 22, 5, 6], "font": "head"})
    captions = [("月日", 12, 18), ("相手科目", 31, 32), ("補助・部門", 64, 31), ("摘要", 108, 77),
                ("借方金額", 186, 21), ("貸方金額", 208, 21), ("税率", 231, 11), ("入力", 243, 9),
                ("課税区分", 253, 11), ("業種", 265, 16)]
    if not b:
        captions.insert(3, ("仕訳番号", 96, 11))
    for text, x, w in captions:
        t.append({"type": "text", "text": text, "box": [x, top + 0.8, w, 5], "font": "caption", "align": "center"})
    t.append({"type": "rect", "box": [11, top, 271, round(bottom - top, 2)], "width": 0.3})
    t.append({"type": "line", "from": [11, BAND_Y], "to": [282, BAND_Y], "width": 0.3})
    t.append({"type": "line", "from": [11, BAND_Y + PITCH], "to": [282, BAND_Y + PITCH], "width": 0.1,
              "color": "#999999", "repeat": {"count": LINES - 1, "dy": PITCH}})
    for x in ([30.5, 63.5, 95.5, 107.5, 185.5, 207.5, 230, 252.5] if not b else [30.5, 63.5, 107.5, 185.5, 207.5, 230,
                                                                                 252.5]):
        t.append({"type": "line", "from": [x, top], "to": [x, bottom], "width": 0.1})
    return t


def layout(b):
    form = "HRB560B" if b else "HRB560A"
    length = 329 if b else 350
    return {
        "_comment": "The consumption-tax ledger, form " + form + (" (without slip numbers)" if b else " (with slip numbers)")
        + ": a page is a heading (PH) and the range (DE1), up to 27 postings (DE) and totals (DE2), and the footing"
        " (PF) that ends it. Made by tax/HRB560/layout/make_layouts.py.",
        "form": form,
        "title": "消費税元帳",
        "page": {"size": "A4", "orientation": "landscape", "margins": [10, 8, 10, 8]},
        "fonts": {"default": {"face": "ＭＳ ゴシック", "size": 7.5}, "title": {"face": "ＭＳ 明朝", "size": 16, "bold": True},
                  "head": {"face": "ＭＳ 明朝", "size": 10}, "caption": {"face": "ＭＳ ゴシック", "size": 7.5}},
        "groups": {"PH": {"role": "head", "length": length}, "DE1": {"role": "fixed", "length": length},
                   "DE": {"role": "detail", "length": length}, "DE2": {"role": "detail", "length": length},
                   "PF": {"role": "footing", "length": length}},
        "band": {"y": BAND_Y, "pitch": PITCH, "lines": LINES},
        "fields": fields(b),
        "draw": draw(b),
    }


for b in (False, True):
    path = os.path.join(ROOT, "layouts", ("HRB560B" if b else "HRB560A") + ".json")
    with open(path, "w", encoding="utf-8") as out:
        out.write(json.dumps(layout(b), ensure_ascii=False, indent=1) + "\n")
    print(path, file=sys.stderr)
