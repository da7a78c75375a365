#!/usr/bin/env python3
"""Writes the layouts of the simplified-taxation return and its appended tables: HRB580S1.json,
HRB580S2.json and HRB580FF.json (page 1 and page 2 of the current edition, the older one-page
form; the records of tax/HRB580/return_records.h) and the tables 4-1 (HRB58041, HR58041O), 4-2,
4-3, the two pages of 5-1 (HRB58051, HR58051O, HRB58053), 5-2 (HRB58052, HRB58054) and 5-3
(HRB58055, HRB58056) and the older tables 4, 5-(2), 5 and 3 (HRB580F4, HRB580F5, HRB580FA,
HRB580F6, HRB580F3; tax/HRB580/table_records.h), each on our own A4 drawing of the official form's
boxes."""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..")
AMOUNT = "-,---,---,---,--9"

FONTS = {
    "default": {"face": "ＭＳ 明朝", "size": 7},
    "title": {"face": "ＭＳ 明朝", "size": 12, "bold": True},
    "head": {"face": "ＭＳ 明朝", "size": 8.5, "bold": True},
    "cap": {"face": "ＭＳ 明朝", "size": 6.5},
    "small": {"face": "ＭＳ 明朝", "size": 5.5},
    "num": {"face": "ＭＳ ゴシック", "size": 9},
    "text": {"face": "ＭＳ ゴシック", "size": 8},
}

LINE_CAPTIONS = {
    1: "課税標準額", 2: "消費税額", 3: "貸倒回収に係る消費税額", 4: "控除対象仕入税額",
    5: "返還等対価に係る税額", 6: "貸倒れに係る税額", 7: "控除税額小計", 8: "控除不足還付税額",
    9: "差引税額", 10: "中間納付税額", 11: "納付税額", 12: "中間納付還付税額", 13: "既確定税額",
    14: "差引納付税額", 15: "この課税期間の課税売上高", 16: "基準期間の課税売上高",
    17: "控除不足還付税額", 18: "差引税額", 19: "還付額", 20: "納税額", 21: "中間納付譲渡割額",
    22: "納付譲渡割額", 23: "中間納付還付譲渡割額", 24: "既確定譲渡割額", 25: "差引納付譲渡割額",
    26: "消費税及び地方消費税の合計（納付又は還付）税額",
}
NOTES = ["割賦基準の適用", "延払基準の適用", "工事進行基準の適用", "現金主義会計の適用",
         "規則22条1項の適用", "特例計算適用（令57③）"]
CLASSES = ["第一種事業", "第二種事業", "第三種事業", "第四種事業", "第五種事業", "第六種事業"]
ZEN = "０１２３４５６７８９"


def zen(n):
    return "".join(ZEN[int(c)] for c in "%02d" % n)


def text(t, box, font="cap", align="left"):
    return {"type": "text", "text": t, "box": box, "font": font, "align": align}


def rect(box, width=0.2, fill=None):
    r = {"type": "rect", "box": box, "width": width}
    if fill:
        r["fill"] = fill
    return r


def hline(x1, x2, y, width=0.15):
    return {"type": "line", "from": [x1, y], "to": [x2, y], "width": width}


def vline(x, y1, y2, width=0.15):
    return {"type": "line", "from": [x, y1], "to": [x, y2], "width": width}


def f(name, off, length, kind, box, **extra):
    e = {"name": name, "offset": off, "length": length, "kind": kind, "box": box}
    e.update(extra)
    return e


def amount(name, off, box):
    return f(name, off, 12, "S9", box, edit=AMOUNT, font="num", align="right")


def date(name, off, x, y, prefix, era_x=None, pitch=13):
    """A YYMMDD date in three boxes with 年 月 日 after them."""
    out = []
    for i, part in enumerate(("YY", "MM", "DD")):
        out.append(f(name, off, 6, "9", [x + pitch * i, y, 7, 5], id=prefix + "-" + part, part=[2 * i, 2], edit="Z9",
                     font="text", align="right"))
    return out


def date_draw(x, y, pitch=13):
    return [text(u, [x + 7 + pitch * i, y, min(5, pitch - 7), 5], "cap") for i, u in enumerate(("年", "月", "日"))]


def period_line(fields, draw, start_off, end_off, y, start_era_off=None, end_era_off=None, era_text=None):
    """A table's 課税期間 as the return's first sheet prints its period: the era name, then the
    year, month and day each in its box with 年 月 日 after it; the older tables print a fixed
    era name (`era_text`) where the current ones take it from the record."""
    for x, off, era_off, prefix, name in ((32, start_off, start_era_off, "KI-ST", "期間自"),
                                           (82, end_off, end_era_off, "KI-EN", "期間至")):   # to 75 and 125
        if era_text is None:
            fields.append(f(name + "元号", era_off, 4, "N", [x, y, 8, 5], font="text"))
        else:
            draw.append(text(era_text, [x, y, 8, 5], "cap"))
        fields.extend(date(name, off, x + 9, y, prefix, pitch=11))
        draw.extend(date_draw(x + 9, y, pitch=11))
    draw.append(text("～", [76, y, 5, 5], "cap", "center"))


def line_rows(lines, x, y0, pitch, w_caption, positions, fields, draw, numbered=True):
    """Rows of return lines: caption, line number, amount box."""
    for i, n in enumerate(lines):
        y = y0 + pitch * i
        draw.append(rect([x, y, w_caption + 6 + 44, pitch], 0.15))
        draw.append(text(LINE_CAPTIONS[n], [x + 1, y, w_caption - 2, pitch], "cap" if len(LINE_CAPTIONS[n]) < 14 else "small",
                         "distribute" if len(LINE_CAPTIONS[n]) < 9 else "left"))
        draw.append(vline(x + w_caption, y, y + pitch))
        draw.append(vline(x + w_caption + 6, y, y + pitch))
        if numbered:
            draw.append(text(zen(n), [x + w_caption, y, 6, pitch], "small", "center"))
        fields.append(amount("行" + zen(n), positions[n], [x + w_caption + 7, y + 0.5, 41, pitch - 1]))
        # Thousands separators of the boxes: light ticks every three digits.
        for k in range(1, 4):
            draw.append({"type": "line", "from": [x + w_caption + 6 + 44 - 10.5 * k, y + pitch - 1.2],
                         "to": [x + w_caption + 6 + 44 - 10.5 * k, y + pitch], "width": 0.1, "color": "#808080"})


def heading(fields, draw, offs, kind_box_title, eras=True, era_text=None):
    """The particulars and the two periods.  offs: field offsets of the form.  Without eras the
    dates follow 自/至 closely, with `era_text` (the older forms' 平成) printed between them."""
    draw.append(rect([10, 20, 120, 34], 0.3))
    draw.append(text("納　税　地", [12, 21, 18, 10], "cap", "distribute"))
    draw.append(hline(10, 130, 32))
    draw.append(text("名称又は屋号", [12, 33, 18, 10], "cap", "distribute"))
    draw.append(hline(10, 130, 43))
    draw.append(text("代表者氏名又は氏名", [12, 44, 18, 10], "small", "distribute"))
    draw.append(vline(32, 20, 54))
    fields.append(f("住所１", offs["adr1"], 40, "X", [34, 21, 94, 5], font="text"))
    fields.append(f("住所２", offs["adr2"], 40, "X", [34, 26.5, 94, 5], font="text"))
    fields.append(f("名称", offs["name"], 40, "X", [34, 35.5, 94, 6], font="text"))
    fields.append(f("代表者", offs["dnam"], 36, "X", [34, 46.5, 94, 6], font="text"))
    # The periods.
    y = 58
    draw.append(rect([10, y, 190, 24], 0.3))
    draw.append(text("自", [12, y + 2, 5, 5], "cap"))
    draw.append(text("至", [12, y + 9, 5, 5], "cap"))
    x = 30 if eras else 20
    if eras:
        fields.append(f("課税期間自元号", offs["ki_st_nengo"], 4, "N", [18, y + 2, 10, 5], font="text"))
        fields.append(f("課税期間至元号", offs["ki_en_nengo"], 4, "N", [18, y + 9, 10, 5], font="text"))
    if era_text:
        for box in ([15.2, y + 2, 4.8, 5], [15.2, y + 9, 4.8, 5], [129.2, y + 6, 4.8, 5], [129.2, y + 14, 4.8, 5]):
            draw.append(text(era_text, box, "small"))
    fields.extend(date("課税期間自", offs["ki_st"], x, y + 2, "KI-ST"))
    fields.extend(date("課税期間至", offs["ki_en"], x, y + 9, "KI-EN"))
    draw.extend(date_draw(x, y + 2))
    draw.extend(date_draw(x, y + 9))
    draw.append(text("課税期間分の消費税及び地方", [72, y + 2, 50, 5], "cap"))
    draw.append(text("消費税の（", [72, y + 9, 16, 5], "cap"))
    draw.append(text("）申告書", [106, y + 9, 16, 5], "cap"))
    fields.append(f("申告区分", offs["kind"], 8, "X", [88, y + 9, 18, 5], font="head", align="center"))
    draw.append(vline(124, y, y + 24))
    draw.append(text("中間申告の場合の対象期間", [126, y + 0.5, 72, 4], "small", "center"))
    draw.append(text("自", [126, y + 6, 5, 5], "cap"))
    draw.append(text("至", [126, y + 14, 5, 5], "cap"))
    x = 143 if eras else 133
    if eras:
        fields.append(f("中間期間自元号", offs["ty_st_nengo"], 4, "N", [131, y + 6, 10, 5], font="text"))
        fields.append(f("中間期間至元号", offs["ty_en_nengo"], 4, "N", [131, y + 14, 10, 5], font="text"))
    fields.extend(date("中間期間自", offs["ty_st"], x, y + 6, "TY-ST"))
    fields.extend(date("中間期間至", offs["ty_en"], x, y + 14, "TY-EN"))
    draw.extend(date_draw(x, y + 6))
    draw.extend(date_draw(x, y + 14))
    draw.append(text(kind_box_title, [10, 9, 190, 8], "title", "center"))


def notes(fields, draw, yes_offs, no_offs, x, y, captions=None):
    """The notes' box: a row a note, its two mark boxes (有, 無)."""
    captions = captions or NOTES
    bottom = y + 6 + 6 * len(captions)
    draw.append(rect([x, y, 78, bottom - y], 0.3))
    draw.append(text("付　記　事　項", [x, y, 50, 6], "head", "center"))
    draw.append(text("有", [x + 50, y, 14, 6], "cap", "center"))
    draw.append(text("無", [x + 64, y, 14, 6], "cap", "center"))
    draw.append(vline(x + 50, y, bottom))
    draw.append(vline(x + 64, y, bottom))
    for k, caption in enumerate(captions):
        yy = y + 6 + 6 * k
        draw.append(hline(x, x + 78, yy))
        draw.append(text(caption, [x + 1, yy, 48, 6], "cap" if len(caption) <= 12 else "small"))
        fields.append(f("付記%s有" % ZEN[k + 1], yes_offs[k], 2, "X", [x + 50, yy, 14, 6], font="head", align="center"))
        fields.append(f("付記%s無" % ZEN[k + 1], no_offs[k], 2, "X", [x + 64, yy, 14, 6], font="head", align="center"))


def classes(fields, draw, sales_off, share_off, tenths_off, share6_off, tenths6_off, x, y, title):
    draw.append(rect([x, y, 78, 6 + 6 * 6], 0.3))
    draw.append(text(title, [x, y - 6, 78, 6], "head", "center"))
    draw.append(text("区　分", [x, y, 22, 6], "cap", "center"))
    draw.append(text("課税売上高（千円）", [x + 22, y, 34, 6], "cap", "center"))
    draw.append(text("構成比（％）", [x + 56, y, 22, 6], "cap", "center"))
    draw.append(vline(x + 22, y, y + 42))
    draw.append(vline(x + 56, y, y + 42))
    for k in range(6):
        yy = y + 6 + 6 * k
        draw.append(hline(x, x + 78, yy))
        draw.append(text(CLASSES[k], [x + 1, yy, 20, 6], "cap", "distribute"))
        draw.append(text(".", [x + 71, yy, 2, 6], "text", "center"))
    fields.append(f("売上高千円", sales_off, 7, "9", [x + 23, y + 6, 32, 6], edit="Z,ZZZ,ZZ9", font="num", align="right",
                    repeat={"count": 6, "stride": 23, "dy": 6}))
    fields.append(f("割合", share_off, 3, "9", [x + 60, y + 6, 11, 6], edit="ZZ9", font="num", align="right",
                    repeat={"count": 5, "stride": 23, "dy": 6}))
    fields.append(f("割合小数", tenths_off, 1, "9", [x + 73, y + 6, 4, 6], font="num", align="left",
                    repeat={"count": 5, "stride": 23, "dy": 6}))
    fields.append(f("割合６", share6_off, 3, "9", [x + 60, y + 36, 11, 6], edit="ZZ9", font="num", align="right"))
    fields.append(f("割合６小数", tenths6_off, 1, "9", [x + 73, y + 36, 4, 6], font="num", align="left"))


def office_box(fields, draw, era_offs):
    """The tax office's own box at the top right, the era printed beside its dates."""
    draw.append(text("令和　　年　　月　　日　　　　　　税務署長殿", [10, 14.5, 90, 5], "cap"))
    draw.append(rect([134, 20, 66, 34], 0.2))
    draw.append(text("※　税　務　署　処　理　欄", [134, 20, 66, 5], "small", "center"))
    draw.append(hline(134, 200, 25))
    for i, (cap, off) in enumerate(zip(("申告年月日", "通信日付印", "指導年月日"), era_offs)):
        y = 26 + 9 * i
        draw.append(text(cap, [135, y, 18, 8], "small", "distribute"))
        draw.append(text("年　　月　　日", [165, y, 34, 8], "small", "left"))
        fields.append(f("元号%s" % ZEN[i + 1], off, 4, "N", [154, y + 1.5, 10, 5], font="text"))
        if i < 2:
            draw.append(hline(134, 200, y + 9))


def write(name, layout):
    path = os.path.join(ROOT, "layouts", name + ".json")
    with open(path, "w", encoding="utf-8") as out:
        json.dump(layout, out, ensure_ascii=False, indent=1)
        out.write("\n")


def base(form, title, length, fields, draw):
    return {"_comment": "Written by tax/HRB580/layout/make_layouts.py; edit the script, not this file.",
            "form": form, "title": title,
            "page": {"size": "A4", "orientation": "portrait", "margins": [8, 8, 8, 8]},
            "fonts": FONTS, "groups": {"SCREEN": {"role": "page", "length": length}},
            "fields": fields, "overlay": draw}


def page1():
    fields, draw = [], []
    offs = {"adr1": 4, "adr2": 44, "name": 88, "dnam": 128, "ki_st_nengo": 172, "ty_st_nengo": 176, "ki_st": 180,
            "ty_st": 186, "kind": 192, "ki_en_nengo": 200, "ty_en_nengo": 204, "ki_en": 208, "ty_en": 214}
    heading(fields, draw, offs, "消費税及び地方消費税の申告書（簡易課税用）　第一表")
    office_box(fields, draw, (0, 84, 168))
    pos = {1: 228, 2: 244, 3: 260, 4: 276, 5: 288, 6: 304, 7: 327, 8: 350, 9: 373, 10: 396, 11: 419, 12: 442}
    for n in range(13, 27):
        pos[n] = 454 + 12 * (n - 13)
    draw.append(text("この申告書による消費税の税額の計算", [10, 84, 110, 6], "head", "left"))
    line_rows(range(1, 17), 10, 90, 7, 56, pos, fields, draw)
    notes(fields, draw, (220, 224, 240, 256, 272, 438), (222, 226, 242, 258, 274, 440), 122, 90)
    classes(fields, draw, 316, 300, 303, 416, 415, 122, 146, "参　考　事　項（事業区分）")
    draw.append(text("この申告書による地方消費税の税額の計算", [10, 205, 110, 6], "head", "left"))
    draw.append(text("地方消費税の課税標準となる消費税額", [10, 211, 110, 4], "small", "left"))
    line_rows(range(17, 26), 10, 215, 7, 56, pos, fields, draw)
    line_rows([26], 10, 282, 7, 56, pos, fields, draw)
    draw.append(rect([122, 205, 78, 42], 0.2))
    draw.append(text("還付を受けようとする金融機関等", [122, 205, 78, 6], "cap", "center"))
    for i, cap in enumerate(("銀行・金庫・組合", "本店・支店・出張所", "預金　口座番号", "ゆうちょ銀行の貯金記号番号")):
        draw.append(hline(122, 200, 211 + 9 * i))
        draw.append(text(cap, [123, 211 + 9 * i, 40, 9], "small"))
    return base("HRB580S1", "消費税及び地方消費税の申告書（簡易課税用）第一表", 622, fields, draw)


def page2():
    fields, draw = [], []
    offs = {"adr1": 0, "adr2": 40, "name": 80, "dnam": 120, "ki_st_nengo": 160, "ty_st_nengo": 164, "ki_st": 168,
            "ty_st": 174, "kind": 180, "ki_en_nengo": 188, "ty_en_nengo": 192, "ki_en": 196, "ty_en": 202}
    heading(fields, draw, offs, "課税標準額等の内訳書　第二表")
    rows = [
        ("課税標準額", "課税標準額", 208, "①"),
        ("課税資産の譲渡等の対価の額の合計額", None, None, None),
        ("　３　％適用分", None, None, None),
        ("　４　％適用分", "課税資産の対価", 220, None),
        ("　６．３　％適用分", "課税資産の対価", 232, None),
        ("　６．２４％適用分", "課税資産の対価", 244, None),
        ("　７．８　％適用分", "課税資産の対価", 256, None),
        ("　合　計", "課税資産の対価", 268, "①-1"),
        ("特定課税仕入れに係る支払対価の額　６．３％適用分", "ゼロ１", 280, None),
        ("　　　　　　　　　　　　　　　　　７．８％適用分", "ゼロ１", 292, None),
        ("　　　　　　　　　　　　　　　　　合　計", "ゼロ１", 304, None),
        ("消費税額", "消費税額", 316, "②"),
        ("　３　％適用分", None, None, None),
        ("　４　％適用分", "消費税額税率別", 328, None),
        ("　６．３　％適用分", "消費税額税率別", 340, None),
        ("　６．２４％適用分", "消費税額税率別", 352, None),
        ("　７．８　％適用分", "消費税額税率別", 364, None),
        ("返還等対価に係る税額", "返還等対価税額", 376, "⑤"),
        ("　売上げの返還等対価に係る税額", "返還等対価税額２", 388, None),
        ("　特定課税仕入れの返還等対価に係る税額", "ゼロ２", 400, None),
        ("地方消費税の課税標準となる消費税額", "地方消費税の課税標準", 412, "⑰⑱"),
        ("　４　％適用分", "地方消費税の課税標準", 424, None),
        ("　６．３　％適用分", "地方消費税の課税標準", 436, None),
        ("　６．２４％及び７．８％適用分", "地方消費税の課税標準", 448, None),
    ]
    y0, pitch = 88, 7.5
    seen = {}
    for i, (cap, name, off, mark) in enumerate(rows):
        y = y0 + pitch * i
        draw.append(rect([10, y, 190, pitch], 0.15))
        draw.append(text(cap, [12, y, 120, pitch], "cap"))
        draw.append(vline(140, y, y + pitch))
        if mark:
            draw.append(text(mark, [134, y, 6, pitch], "small", "center"))
        if name:
            fid = "%s-%d" % (name, off)
            elem = seen.get(name, 0)
            seen[name] = elem + 1
            if name in ("課税資産の対価", "ゼロ１", "消費税額税率別", "地方消費税の課税標準"):
                if elem == 0:
                    count = {"課税資産の対価": 5, "ゼロ１": 3, "消費税額税率別": 4, "地方消費税の課税標準": 4}[name]
                    fields.append(f(name, off, 12, "S9", [142, y + 0.5, 56, pitch - 1], edit=AMOUNT, font="num",
                                    align="right", repeat={"count": count, "stride": 12, "dy": pitch}))
            else:
                fields.append(f(name, off, 12, "S9", [142, y + 0.5, 56, pitch - 1], edit=AMOUNT, font="num",
                                align="right", id=fid))
    return base("HRB580S2", "課税標準額等の内訳書　第二表", 460, fields, draw)


EDITS = {7: "Z,ZZZ,ZZ9", 8: "ZZ,ZZZ,ZZ9", 9: "ZZZ,ZZZ,ZZ9"}


def older_rates(fields, draw, y, slots):
    """The older form's breakdown of the 4 % and 6.3 % rates: the tax base in thousands and the tax
    of each, the local tax's base (the 4 % part, the whole).  slots: (name, offset, digits) of the
    six figures in that order."""
    draw.append(rect([122, y, 78, 30], 0.3))
    draw.append(text("税率ごとの区分", [122, y, 26, 6], "small", "center"))
    draw.append(text("課税標準額（千円）", [148, y, 26, 6], "small", "center"))
    draw.append(text("消費税額", [174, y, 26, 6], "small", "center"))
    draw.append(text("４　　％", [122, y + 6, 26, 6], "cap", "center"))
    draw.append(text("６．３％", [122, y + 12, 26, 6], "cap", "center"))
    draw.append(text("地方消費税の課税標準となる消費税額", [122, y + 18, 78, 4], "small", "left"))
    draw.append(text("４％分", [122, y + 22, 13, 8], "small", "center"))
    draw.append(text("合計", [161, y + 22, 10, 8], "small", "center"))
    for yy in (6, 12, 18):
        draw.append(hline(122, 200, y + yy))
    draw.append(vline(148, y, y + 18))
    draw.append(vline(174, y, y + 18))
    boxes = ([149, y + 6, 24, 6], [175, y + 6, 24, 6], [149, y + 12, 24, 6], [175, y + 12, 24, 6],
             [135, y + 23, 25, 6], [172, y + 23, 27, 6])
    for (name, off, digits), box in zip(slots, boxes):
        fields.append(f(name, off, digits, "9", box, edit=EDITS[digits], font="num", align="right"))


def older():
    fields, draw = [], []
    offs = {"adr1": 0, "adr2": 40, "name": 80, "dnam": 120, "ki_st": 160, "ty_st": 166, "kind": 172, "ki_en": 180,
            "ty_en": 186}
    heading(fields, draw, offs, "消費税及び地方消費税の申告書（簡易課税用）", eras=False, era_text="平成")
    draw.append(text("平成　　年　　月　　日　　　　　　税務署長殿", [10, 14.5, 90, 5], "cap"))
    pos = {1: 200, 2: 216, 3: 232, 4: 248, 5: 260, 6: 276, 7: 299, 8: 322, 9: 345, 10: 368, 11: 391, 12: 414,
           13: 426, 14: 454, 15: 482, 16: 510}
    for n in range(17, 27):
        pos[n] = 540 + 12 * (n - 17)
    draw.append(text("この申告書による消費税の税額の計算", [10, 84, 110, 6], "head", "left"))
    line_rows(range(1, 17), 10, 90, 7, 56, pos, fields, draw)
    notes(fields, draw, (192, 196, 212, 228, 244, 410), (194, 198, 214, 230, 246, 412), 122, 90)
    classes(fields, draw, 288, 272, 275, 388, 387, 122, 146, "参　考　事　項（事業区分）")
    # The rate breakdown.
    older_rates(fields, draw, 192, (("課税標準額４％", 466, 8), ("消費税額４％", 474, 8), ("課税標準額６．３％", 494, 8),
                                    ("消費税額６．３％", 502, 8), ("地方消費税の課税標準４％", 522, 9),
                                    ("地方消費税の課税標準", 531, 9)))
    draw.append(text("この申告書による地方消費税の税額の計算", [10, 205, 110, 6], "head", "left"))
    draw.append(text("地方消費税の課税標準となる消費税額", [10, 211, 110, 4], "small", "left"))
    line_rows(range(17, 26), 10, 215, 7, 56, pos, fields, draw)
    line_rows([26], 10, 282, 7, 56, pos, fields, draw)
    return base("HRB580FF", "消費税及び地方消費税の申告書（簡易課税用）", 660, fields, draw)


# ---- the appended tables 4-1, 4-2 and 4-3 of the current editions

SLOT = "--,---,---,--9"
# Rows ① to ⑨ are the return's first-sheet lines 1 to 9, so that a figure is carried by its
# number; the breakdown of the tax base is its sub-row ①-1.
TABLE4_ROWS = [
    "① 課税標準額", "①-1 課税資産の譲渡等の対価の額", "② 消費税額", "③ 貸倒回収に係る消費税額", "④ 控除対象仕入税額",
    "⑤ 返還等対価に係る税額", "⑥ 貸倒れに係る税額", "⑦ 控除税額小計（④＋⑤＋⑥）", "⑧ 控除不足還付税額（⑦－②－③）",
    "⑨ 差引税額（②＋③－⑦）",
]
# The local-tax rows of the tables with older-rate columns, after ⑩ 合計差引税額.
TABLE4_LOCAL_ROWS = ["⑪ 地方消費税の課税標準となる消費税額　控除不足還付税額", "⑫ 　　　　　　　　　　差引税額",
                     "⑬ 合計差引地方消費税の課税標準となる消費税額（⑫－⑪）", "⑭ 譲渡割額　還付額", "⑮ 譲渡割額　納税額"]
CIRCLED = "①②③④⑤⑥⑦⑧⑨⑩⑪⑫⑬⑭⑮⑯⑰⑱⑲⑳"


def table_head(fields, draw, title, subtitle, offs=(0, 4, 10, 14, 20)):
    """The period and name at the top of a table: offsets of the start's era and date, the end's,
    the name."""
    draw.append(text(title, [10, 10, 190, 8], "title", "center"))
    draw.append(text(subtitle, [10, 18, 190, 5], "cap", "center"))
    draw.append(rect([10, 26, 120, 14], 0.3))
    draw.append(text("課税期間", [12, 26, 18, 7], "cap", "distribute"))
    period_line(fields, draw, offs[1], offs[3], 27, offs[0], offs[2])
    draw.append(hline(10, 130, 33))
    draw.append(text("氏名又は名称", [12, 33, 18, 7], "cap", "distribute"))
    draw.append(vline(31, 26, 40))
    fields.append(f("氏名又は名称", offs[4], 40, "X", [33, 34, 96, 5], font="text"))


def table_grid(fields, draw, rows, columns, y0, pitch, field_name, first_off, x0=70):
    """rows: captions; columns: headings; the slots of one repeated field row by row."""
    width = (200 - x0) / len(columns)
    draw.append(rect([10, y0 - 8, 190, 8 + pitch * len(rows)], 0.3))
    draw.append(text("区　　　　分", [10, y0 - 8, x0 - 10, 8], "cap", "center"))
    for i, c in enumerate(columns):
        draw.append(vline(x0 + width * i, y0 - 8, y0 + pitch * len(rows)))
        draw.append(text(c, [x0 + width * i, y0 - 8, width, 8], "small", "center"))
    for i, cap in enumerate(rows):
        y = y0 + pitch * i
        draw.append(hline(10, 200, y))
        draw.append(text(cap, [11, y, x0 - 12, pitch], "small"))
    fields.append(f(field_name, first_off, 10, "S9", [x0 + 1, y0 + 0.5, width - 2, pitch - 1], edit=SLOT, font="num",
                    align="right", repeat=[{"count": len(rows), "stride": 10 * len(columns), "dy": pitch},
                                           {"count": len(columns), "stride": 10, "dx": width}]))


def table_4_1():
    fields, draw = [], []
    table_head(fields, draw, "付表４－１　税率別消費税額計算表　兼　地方消費税の課税標準となる消費税額計算表", "簡　易")
    cols = ["旧税率分小計　Ｘ", "税率6.24％適用分　Ｄ", "税率7.8％適用分　Ｅ", "合計　Ｆ（Ｘ＋Ｄ＋Ｅ）"]
    table_grid(fields, draw, TABLE4_ROWS, cols, 54, 8, "金額", 60)
    y = 54 + 80
    width = 130 / 4
    draw.append(rect([10, y, 190, 8], 0.3))
    draw.append(text("⑩ 合計差引税額（⑨－⑧）", [11, y, 58, 8], "small"))
    draw.append(vline(70 + 3 * width, y, y + 8))
    fields.append(f("合計差引税額", 460, 10, "S9", [71 + 3 * width, y + 0.5, width - 2, 7], edit=SLOT, font="num",
                    align="right"))
    y += 14
    table_grid(fields, draw, TABLE4_LOCAL_ROWS, ["旧税率分小計　Ｘ", "新税率分小計（Ｄ＋Ｅ）", "合計　Ｆ"], y + 8, 8,
               "地方消費税", 470)
    y += 8 + 40
    draw.append(rect([10, y, 190, 8], 0.3))
    draw.append(text("⑯ 合計差引譲渡割額（⑮－⑭）", [11, y, 58, 8], "small"))
    draw.append(vline(70 + 130 * 2 / 3, y, y + 8))
    fields.append(f("譲渡割額合計", 620, 10, "S9", [71 + 130 * 2 / 3, y + 0.5, 130 / 3 - 2, 7], edit=SLOT, font="num",
                    align="right"))
    draw.append(text("注意　金額の計算においては、１円未満の端数を切り捨てる。", [10, y + 12, 190, 5], "small"))
    return base("HRB58041", "付表４－１　税率別消費税額計算表", 630, fields, draw)


def table_4_1_older():
    lay = table_4_1()
    lay["form"] = "HR58041O"
    lay["title"] = "付表４－１　税率別消費税額計算表（令和2年3月31日以前終了課税期間用）"
    lay["overlay"][0]["text"] = "付表４－１　税率別消費税額計算表　兼　地方消費税の課税標準となる消費税額計算表（経過措置対象課税資産の譲渡等を含む課税期間用）"
    return lay


def table_4_2():
    fields, draw = [], []
    table_head(fields, draw, "付表４－２　税率別消費税額計算表　兼　地方消費税の課税標準となる消費税額計算表",
               "〔経過措置対象課税資産の譲渡等を含む課税期間用〕　簡　易")
    cols = ["税率３％適用分　Ａ", "税率４％適用分　Ｂ", "税率6.3％適用分　Ｃ", "旧税率分小計　Ｘ"]
    table_grid(fields, draw, TABLE4_ROWS, cols, 54, 8, "金額", 60)
    # The old rates' totals ⑩ and ⑯ are 4-1's rows: this table goes from ⑨ on to the local-tax lines.
    y = 54 + 80 + 6
    table_grid(fields, draw, TABLE4_LOCAL_ROWS, ["税率４％適用分　Ｂ", "税率6.3％適用分　Ｃ", "旧税率分小計　Ｘ"], y + 8, 8,
               "地方消費税", 460)
    draw.append(text("注意　金額の計算においては、１円未満の端数を切り捨てる。", [10, y + 52, 190, 5], "small"))
    return base("HRB58042", "付表４－２　税率別消費税額計算表（旧税率）", 610, fields, draw)


def table_4_3():
    fields, draw = [], []
    table_head(fields, draw, "付表４－３　税率別消費税額計算表　兼　地方消費税の課税標準となる消費税額計算表", "簡　易")
    cols = ["税率6.24％適用分　Ａ", "税率7.8％適用分　Ｂ", "合計　Ｃ（Ａ＋Ｂ）"]
    table_grid(fields, draw, TABLE4_ROWS[:8], cols, 54, 8, "金額", 60)
    # The closing lines hold the totals alone: ⑧ and ⑨, then the local-tax lines numbered on from
    # ⑩ (the table has no total rows of older rates).
    y = 54 + 64 + 6
    totals = TABLE4_ROWS[8:] + ["⑩ 地方消費税の課税標準となる消費税額　控除不足還付税額", "⑪ 　　　　　　　　　　差引税額",
                                "⑫ 譲渡割額　還付額", "⑬ 譲渡割額　納税額"]
    width = 130 / 3
    draw.append(rect([10, y, 190, 8 * len(totals)], 0.3))
    draw.append(vline(70 + 2 * width, y, y + 8 * len(totals)))
    for i, cap in enumerate(totals):
        draw.append(hline(10, 200, y + 8 * i))
        draw.append(text(cap, [11, y + 8 * i, 120, 8], "small"))
    fields.append(f("合計", 300, 10, "S9", [71 + 2 * width, y + 0.5, width - 2, 7], edit=SLOT, font="num",
                    align="right", repeat={"count": 6, "stride": 10, "dy": 8}))
    draw.append(text("注意　⑨、⑪、⑬は100円未満の端数を切り捨てる。", [10, y + 52, 190, 5], "small"))
    return base("HRB58043", "付表４－３　税率別消費税額計算表", 360, fields, draw)


F5_LINES_1 = [
    "① 課税標準額に対する消費税額", "② 貸倒回収に係る消費税額", "③ 売上対価の返還等に係る消費税額",
    "④ 控除対象仕入税額の計算の基礎となる消費税額（①＋②－③）",
    "⑤ ④×みなし仕入率",
]
F5_CLASSES = ["第一種事業（卸売業）", "第二種事業（小売業等）", "第三種事業（製造業等）", "第四種事業（その他）",
              "第五種事業（サービス業等）", "第六種事業（不動産業）"]
F5_COLS = ["旧税率分小計　Ｘ", "税率6.24％適用分　Ｄ", "税率7.8％適用分　Ｅ", "合計　Ｆ（Ｘ＋Ｄ＋Ｅ）"]
PAIRS = [(1, 2), (1, 3), (1, 4), (1, 5), (1, 6), (2, 3), (2, 4), (2, 5), (2, 6), (3, 4), (3, 5), (3, 6), (4, 5),
         (4, 6), (5, 6)]
KANJI = "〇一二三四五六"


def pair_rows(tail=""):
    """The rows ㉒-㊱ of the class pairs, numbered as the form numbers them."""
    return ["%s 第%s種事業及び第%s種事業%s" % (circled(22 + i), KANJI[a], KANJI[b], tail) for i, (a, b) in enumerate(PAIRS)]


def circled(n):
    """The circled number ① - ㊿ of n."""
    if n <= 20:
        return chr(0x2460 + n - 1)
    return chr(0x3251 + n - 21) if n <= 35 else chr(0x32B1 + n - 36)
RATIOS = ["90%", "80%", "70%", "60%", "50%", "40%"]


def ratio_marks(fields, draw, off, y, order=(1, 2, 3, 4, 5, 6)):
    """The six deemed ratios in the lower half of a row's caption cell (the row from `y`), 90 %
    to 40 % as the form lists them, each after its mark field; `order` the class of each mark
    field in the record, which prints before its class's ratio wherever the record has it."""
    for k in range(1, 7):
        draw.append(text(RATIOS[k - 1], [17 + 8.6 * (k - 1), y + 4, 5, 3.6], "small", "left"))
    if list(order) == [1, 2, 3, 4, 5, 6]:
        fields.append(f("みなし仕入率", off, 2, "X", [13, y + 3.6, 4, 4.2], font="head", align="center",
                        repeat={"count": 6, "stride": 2, "dx": 8.6}))
        return
    for i, k in enumerate(order):
        fields.append(f("みなし仕入率%s" % ZEN[k], off + 2 * i, 2, "X", [13 + 8.6 * (k - 1), y + 3.6, 4, 4.2], font="head",
                        align="center"))


def ratio_row_caption(draw, caption, y, pitch):
    """A row whose caption shares its cell with the ratio marks: the caption in the upper half."""
    draw.append(text(caption, [11, y, 58, pitch / 2], "small"))


def table_5_1_page1_older():
    lay = table_5_1_page1()
    lay["form"] = "HR58051O"
    lay["title"] = "付表５－１　控除対象仕入税額等の計算表（令和2年3月31日以前終了課税期間用）"
    lay["overlay"][0]["text"] = "付表５－１　控除対象仕入税額等の計算表（経過措置対象課税資産の譲渡等を含む課税期間用）"
    return lay


OLD_COLS = ["税率３％適用分　Ａ", "税率４％適用分　Ｂ", "税率6.3％適用分　Ｃ", "旧税率分小計　Ｘ"]
# 5-2's mark fields stand in the order of classes 3, 5, 2, 4, 6, 1.
MARK_ORDER_52 = [3, 5, 2, 4, 6, 1]


def table_5_2_page1():
    fields, draw = [], []
    table_head(fields, draw, "付表５－２　控除対象仕入税額等の計算表",
               "〔経過措置対象課税資産の譲渡等を含む課税期間用〕　簡　易")
    draw.append(text("Ⅰ　控除対象仕入税額の計算の基礎となる消費税額", [10, 42, 190, 5], "head"))
    table_grid(fields, draw, F5_LINES_1[:4] + [""], OLD_COLS, 56, 8, "金額１", 60)
    ratio_row_caption(draw, F5_LINES_1[4], 88, 8)
    ratio_marks(fields, draw, 260, 88, MARK_ORDER_52)
    draw.append(text("Ⅱ　２種類以上の事業を営む事業者の場合", [10, 102, 190, 5], "cap"))
    rows = ["⑥ 事業区分別の課税売上高（税抜き）の合計額"] + ["%s 　第%s種事業" % (CIRCLED[6 + k], KANJI[k + 1]) for k in range(6)]
    rows += ["⑬ 事業区分別の課税売上高に係る消費税額の合計額"] + ["%s 　第%s種事業" % (CIRCLED[13 + k], KANJI[k + 1]) for k in range(6)]
    table_grid(fields, draw, rows, OLD_COLS, 118, 8, "金額６", 272)
    draw.append(text("注意　金額の計算においては、１円未満の端数を切り捨てる。", [10, 118 + 8 * 14 + 3, 190, 5], "small"))
    return base("HRB58052", "付表５－２　控除対象仕入税額等の計算表（旧税率）", 832, fields, draw)


def share_captions(draw, x, width, y0):
    """The caption of each class's share in the total column of the class rows (row ⑥ at y0,
    8 high): "売上割合" at the cell's lower left, inside its line, and "％" after the share, which
    prints right-aligned 4 short of the cell's right edge."""
    for k in range(1, 7):
        y = y0 + 8 * k + 4.5
        draw.append(text("売上割合", [x + 1, y, 12, 3.5], "small"))
        draw.append(text("％", [x + width - 3.8, y, 3.3, 3.5], "small"))


def new_rates_page1(form, title, subtitle, cols, o):
    """Page 1 of 5-1 and 5-3: o gives the record's offsets (lines 1-5, marks, line 6, the class
    lines with their stride and the share's place in them, lines 13-19)."""
    fields, draw = [], []
    table_head(fields, draw, title, subtitle, (56, 0, 52, 6, 12))
    n = len(cols)
    width = 130 / n
    draw.append(text("Ⅰ　控除対象仕入税額の計算の基礎となる消費税額", [10, 42, 190, 5], "head"))
    table_grid(fields, draw, F5_LINES_1[:4] + [""], cols, 56, 8, "金額１", o["lines1"])
    ratio_row_caption(draw, F5_LINES_1[4], 88, 8)
    ratio_marks(fields, draw, o["mark"], 88)
    draw.append(text("Ⅱ　１種類の事業の専業者の場合の控除対象仕入税額は⑤、２種類以上の事業を営む事業者の場合は次による",
                     [10, 102, 190, 5], "cap"))
    draw.append(text("(1) 事業区分別の課税売上高（税抜き）の明細", [10, 108, 190, 5], "cap"))
    y0 = 122
    draw.append(rect([10, y0 - 8, 190, 8 * 8], 0.3))
    for i, c in enumerate(cols):
        draw.append(vline(70 + width * i, y0 - 8, y0 + 56))
        draw.append(text(c, [70 + width * i, y0 - 8, width, 8], "small", "center"))
    rows = ["⑥ 事業区分別の合計額"] + ["%s 第%s種事業" % (CIRCLED[6 + k], KANJI[k + 1]) for k in range(6)]
    for i, cap in enumerate(rows):
        draw.append(hline(10, 200, y0 + 8 * i))
        draw.append(text(cap, [11, y0 + 8 * i, 58, 8], "small"))
    fields.append(f("金額６", o["line6"], 10, "S9", [71, y0 + 0.5, width - 2, 7], edit=SLOT, font="num", align="right",
                    repeat={"count": n, "stride": 10, "dx": width}))
    names = ("業種別売上", "業種別売上Ｄ", "業種別売上Ｅ", "業種別売上Ｆ")[4 - n:]
    for c, name in enumerate(names):
        fields.append(f(name, o["classes"] + 10 * c, 10, "S9", [71 + width * c, y0 + 8.5, width - 2, 4.5], edit=SLOT,
                        font="num", align="right", repeat={"count": 6, "stride": o["stride"], "dy": 8}))
    fields.append(f("売上割合", o["classes"] + 10 * n, 4, "X", [70 + (n - 1) * width + 2, y0 + 12.5, width - 6, 3.5],
                    font={"size": 6}, align="right", repeat={"count": 6, "stride": o["stride"], "dy": 8}))
    share_captions(draw, 70 + (n - 1) * width, width, y0)
    draw.append(text("(2) (1)の事業区分別の課税売上高に係る消費税額の明細", [10, y0 + 59, 190, 5], "cap"))
    rows = ["⑬ 事業区分別の合計額"] + ["%s 第%s種事業" % (CIRCLED[13 + k], KANJI[k + 1]) for k in range(6)]
    table_grid(fields, draw, rows, cols, y0 + 74, 8, "金額１３", o["lines13"])
    draw.append(text("注意　金額の計算においては、１円未満の端数を切り捨てる。", [10, y0 + 134, 190, 5], "small"))
    return fields, draw


def formula_page(form, title, cols, o, mark_order):
    """Page 2 of 5-1, 5-2 and 5-3: lines 20-37; o the offsets of lines 20-21, the marks and
    lines 22-37; mark_order the class of each mark field."""
    fields, draw = [], []
    n = len(cols)
    draw.append(text(title, [10, 10, 190, 8], "title", "center"))
    draw.append(text("(3) 控除対象仕入税額の計算式区分の明細", [10, 20, 190, 5], "cap"))
    draw.append(text("イ　原則計算を適用する場合", [10, 26, 190, 5], "cap"))
    table_grid(fields, draw, ["⑳ 控除対象仕入税額（原則計算）"], cols, 40, 10, "金額２０", o["lines20"])
    fields[-1]["repeat"][0] = {"count": 2, "stride": 10 * n, "dy": 24}   # line 21 stands in its own box
    draw.append(text("ロ　特例計算を適用する場合", [10, 52, 190, 5], "cap"))
    draw.append(text("(ｲ) １種類の事業で75％以上", [10, 58, 190, 5], "cap"))
    draw.append(rect([10, 64, 190, 10], 0.3))
    ratio_row_caption(draw, "㉑ 控除対象仕入税額", 64, 10)
    for i in range(n):
        draw.append(vline(70 + 130 / n * i, 64, 74))
    ratio_marks(fields, draw, o["mark"], 65, mark_order)
    draw.append(text("(ﾛ) ２種類の事業で75％以上", [10, 82, 190, 5], "cap"))
    rows = pair_rows() + ["㊲ 選択可能な計算式区分の内から選択した金額"]
    table_grid(fields, draw, rows, cols, 96, 9, "金額２２", o["lines22"])
    draw.append(text("注意　金額の計算においては、１円未満の端数を切り捨てる。", [10, 96 + 9 * 16 + 3, 190, 5], "small"))
    return base(form, title, {"HRB58053": 732, "HRB58054": 732, "HRB58056": 552}[form], fields, draw)


NEW3_COLS = ["税率6.24％適用分　Ｄ", "税率7.8％適用分　Ｅ", "合計　Ｆ（Ｄ＋Ｅ）"]


def table_5_1_page1():
    fields, draw = new_rates_page1("HRB58051", "付表５－１　控除対象仕入税額等の計算表", "簡　易", F5_COLS,
                                   {"lines1": 60, "mark": 260, "line6": 272, "classes": 312, "stride": 44,
                                    "lines13": 576})
    return base("HRB58051", "付表５－１　控除対象仕入税額等の計算表", 856, fields, draw)


def table_5_1_page2():
    return formula_page("HRB58053", "付表５－１　控除対象仕入税額等の計算表（続き）", F5_COLS,
                        {"lines20": 0, "mark": 80, "lines22": 92}, [1, 2, 3, 4, 5, 6])


def table_5_2_page2():
    return formula_page("HRB58054", "付表５－２　控除対象仕入税額等の計算表（続き）", OLD_COLS,
                        {"lines20": 0, "mark": 80, "lines22": 92}, [1, 2, 3, 4, 5, 6])


def table_5_3_page1():
    fields, draw = new_rates_page1("HRB58055", "付表５－３　控除対象仕入税額等の計算表", "簡　易", NEW3_COLS,
                                   {"lines1": 60, "mark": 210, "line6": 222, "classes": 252, "stride": 34,
                                    "lines13": 456})
    return base("HRB58055", "付表５－３　控除対象仕入税額等の計算表", 666, fields, draw)


def table_5_3_page2():
    return formula_page("HRB58056", "付表５－３　控除対象仕入税額等の計算表（続き）", NEW3_COLS,
                        {"lines20": 0, "mark": 60, "lines22": 72}, [2, 3, 4, 5, 6, 1])


def older_table_4():
    fields, draw = [], []
    older_head(fields, draw, "付表４　旧・新税率別、消費税額計算表　兼　地方消費税の課税標準となる消費税額計算表",
               "〔経過措置対象課税資産の譲渡等を含む課税期間用〕　簡　易")
    cols = ["税率３％適用分　Ａ", "税率４％適用分　Ｂ", "税率6.3％適用分　Ｃ", "合計　Ｄ（Ａ＋Ｂ＋Ｃ）"]
    rows = ["① 課税標準額", "② 消費税額", "③ 貸倒回収に係る消費税額", "④ 控除対象仕入税額", "⑤ 返還等対価に係る税額",
            "⑥ 貸倒れに係る税額", "⑦ 控除税額小計（④＋⑤＋⑥）", "⑧ 控除不足還付税額（⑦－②－③）", "⑨ 差引税額（②＋③－⑦）"]
    table_grid(fields, draw, rows, cols, 54, 8, "金額", 52)
    width = 130 / 4
    y = 54 + 72
    draw.append(rect([10, y, 190, 8], 0.3))
    draw.append(text("⑩ 合計差引税額（⑨－⑧）", [11, y, 58, 8], "small"))
    draw.append(vline(70 + 3 * width, y, y + 8))
    fields.append(f("合計差引税額", 412, 10, "S9", [71 + 3 * width, y + 0.5, width - 2, 7], edit=SLOT, font="num",
                    align="right"))
    y += 14
    lcols = ["税率４％適用分　Ｂ", "税率6.3％適用分　Ｃ", "合計　Ｄ"]
    table_grid(fields, draw, ["⑪ 地方消費税の課税標準となる消費税額　控除不足還付税額", "⑫ 　　　　　　　　　　差引税額"],
               lcols, y + 8, 8, "地方消費税の課税標準", 422)
    y += 24
    draw.append(rect([10, y, 190, 8], 0.3))
    draw.append(text("⑬ 合計差引地方消費税の課税標準となる消費税額（⑫－⑪）", [11, y, 100, 8], "small"))
    draw.append(vline(70 + 130 * 2 / 3, y, y + 8))
    fields.append(f("合計差引地方消費税の課税標準", 482, 10, "S9", [71 + 130 * 2 / 3, y + 0.5, 130 / 3 - 2, 7], edit=SLOT,
                    font="num", align="right"))
    y += 14
    table_grid(fields, draw, ["⑭ 譲渡割額　還付額", "⑮ 譲渡割額　納税額"], lcols, y + 8, 8, "譲渡割額", 492)
    y += 24
    draw.append(rect([10, y, 190, 8], 0.3))
    draw.append(text("⑯ 合計差引譲渡割額（⑮－⑭）", [11, y, 100, 8], "small"))
    draw.append(vline(70 + 130 * 2 / 3, y, y + 8))
    fields.append(f("合計差引譲渡割額", 552, 10, "S9", [71 + 130 * 2 / 3, y + 0.5, 130 / 3 - 2, 7], edit=SLOT,
                    font="num", align="right"))
    draw.append(text("注意　金額の計算においては、１円未満の端数を切り捨てる。", [10, y + 12, 190, 5], "small"))
    return base("HRB580F4", "付表４　旧・新税率別、消費税額計算表", 562, fields, draw)


def older_head(fields, draw, title, subtitle):
    """The older tables' head: the period in 平成 years and the name (offsets 0, 6, 12)."""
    draw.append(text(title, [10, 10, 190, 8], "title", "center"))
    if subtitle:
        draw.append(text(subtitle, [10, 18, 190, 5], "cap", "center"))
    draw.append(rect([10, 26, 120, 14], 0.3))
    draw.append(text("課税期間", [12, 26, 18, 7], "cap", "distribute"))
    period_line(fields, draw, 0, 6, 27, era_text="平成")
    draw.append(hline(10, 130, 33))
    draw.append(text("氏名又は名称", [12, 33, 18, 7], "cap", "distribute"))
    draw.append(vline(31, 26, 40))
    fields.append(f("氏名又は名称", 12, 40, "X", [33, 34, 96, 5], font="text"))


OLDER_COLS = ["Ａ", "税率４％適用分　Ｂ", "税率6.3％適用分　Ｃ", "合計　Ｔ（Ｂ＋Ｃ）"]


def older_table_5_2_page1():
    fields, draw = [], []
    older_head(fields, draw, "付表５－（２）　控除対象仕入税額の計算表", "〔経過措置対象課税資産の譲渡等を含む課税期間用〕　簡　易")
    width = 130 / 4
    draw.append(text("Ⅰ　控除対象仕入税額の計算の基礎となる消費税額", [10, 42, 190, 5], "head"))
    # The older form has no marks: its row ⑤ lists the ratios in its caption.
    rows = F5_LINES_1[:4] + [F5_LINES_1[4] + "（90%・80%・70%・60%・50%・40%）"]
    table_grid(fields, draw, rows, OLDER_COLS, 56, 8, "金額１", 52)
    draw.append(text("Ⅱ　２種類以上の事業を営む事業者の場合", [10, 102, 190, 5], "cap"))
    y0 = 122
    draw.append(rect([10, y0 - 8, 190, 8 * 8], 0.3))
    for i, c in enumerate(OLDER_COLS):
        draw.append(vline(70 + width * i, y0 - 8, y0 + 56))
        draw.append(text(c, [70 + width * i, y0 - 8, width, 8], "small", "center"))
    rows = ["⑥ 事業区分別の合計額"] + ["%s 第%s種事業" % (CIRCLED[6 + k], KANJI[k + 1]) for k in range(6)]
    for i, cap in enumerate(rows):
        draw.append(hline(10, 200, y0 + 8 * i))
        draw.append(text(cap, [11, y0 + 8 * i, 58, 8], "small"))
    fields.append(f("金額６", 252, 10, "S9", [71, y0 + 0.5, width - 2, 7], edit=SLOT, font="num", align="right",
                    repeat={"count": 4, "stride": 10, "dx": width}))
    for c, name in enumerate(("業種別売上Ａ", "業種別売上Ｂ", "業種別売上Ｃ", "業種別売上Ｔ")):
        fields.append(f(name, 292 + 10 * c, 10, "S9", [71 + width * c, y0 + 8.5, width - 2, 4.5], edit=SLOT,
                        font="num", align="right", repeat={"count": 6, "stride": 44, "dy": 8}))
    fields.append(f("売上割合", 332, 4, "X", [70 + 3 * width + 2, y0 + 12.5, width - 6, 3.5], font={"size": 6},
                    align="right", repeat={"count": 6, "stride": 44, "dy": 8}))
    share_captions(draw, 70 + 3 * width, width, y0)
    rows = ["⑬ 事業区分別の課税売上高に係る消費税額の合計額"] + ["%s 第%s種事業" % (CIRCLED[13 + k], KANJI[k + 1]) for k in range(6)]
    table_grid(fields, draw, rows, OLDER_COLS, y0 + 74, 8, "金額１３", 556)
    draw.append(text("注意　金額の計算においては、１円未満の端数を切り捨てる。", [10, y0 + 134, 190, 5], "small"))
    return base("HRB580F5", "付表５－（２）　控除対象仕入税額の計算表", 836, fields, draw)


def older_table_5_2_page2():
    fields, draw = [], []
    draw.append(text("付表５－（２）　控除対象仕入税額の計算表（続き）", [10, 10, 190, 8], "title", "center"))
    rows = ["⑳ 原則計算を適用する場合", "㉑ １種類の事業で75％以上"]
    rows += pair_rows("で75％以上")
    rows += ["㊲ 選択可能な計算式区分の内から選択した金額"]
    table_grid(fields, draw, rows, OLDER_COLS, 32, 9, "金額２０", 0)
    draw.append(text("注意　金額の計算においては、１円未満の端数を切り捨てる。", [10, 32 + 9 * 18 + 3, 190, 5], "small"))
    return base("HRB580FA", "付表５－（２）　控除対象仕入税額の計算表（続き）", 720, fields, draw)


def older_table_5():
    fields, draw = [], []
    older_head(fields, draw, "付表５　控除対象仕入税額の計算表", "簡　易")
    rows = [("① 課税標準額に対する消費税額", "金額１", 52), ("② 貸倒回収に係る消費税額", None, 62),
            ("③ 売上対価の返還等に係る消費税額", None, 72), ("④ 控除対象仕入税額の計算の基礎となる消費税額（①＋②－③）", None, 82),
            ("⑤ ④×みなし仕入率", None, 92)]
    y0, pitch = 48, 6.6
    draw.append(rect([10, y0, 190, pitch * 5], 0.3))
    draw.append(vline(150, y0, y0 + pitch * 5))
    for i, (cap, _, _) in enumerate(rows):
        draw.append(hline(10, 200, y0 + pitch * i))
        draw.append(text(cap, [11, y0 + pitch * i, 138, pitch], "small"))
    fields.append(f("金額１", 52, 10, "S9", [151, y0 + 0.5, 48, pitch - 1], edit=SLOT, font="num", align="right",
                    repeat={"count": 5, "stride": 10, "dy": pitch}))
    # Lines 6-19: the sales and the tax of each class side by side, the share between them.
    y1 = y0 + pitch * 5 + 10
    draw.append(text("事業区分", [10, y1 - 7, 40, 7], "small", "center"))
    draw.append(text("課税売上高（税抜き）", [50, y1 - 7, 60, 7], "small", "center"))
    draw.append(text("売上割合（％）", [110, y1 - 7, 30, 7], "small", "center"))
    draw.append(text("消費税額", [140, y1 - 7, 60, 7], "small", "center"))
    draw.append(rect([10, y1 - 7, 190, 7 + pitch * 7], 0.3))
    for x in (50, 110, 140):
        draw.append(vline(x, y1 - 7, y1 + pitch * 7))
    sales_at = [102, 126, 150, 170, 194, 222, 242]
    tax_at = [112, 136, 160, 180, 204, 232, 256]
    share_at = [122, 146, 190, 214, 218, 252]
    for i in range(7):
        y = y1 + pitch * i
        draw.append(hline(10, 200, y))
        draw.append(text("合　計" if i == 0 else "第%s種事業" % KANJI[i], [11, y, 38, pitch], "small", "center"))
        fields.append(f("金額%s" % zen(6 + i), sales_at[i], 10, "S9", [51, y + 0.5, 58, pitch - 1], edit=SLOT,
                        font="num", align="right"))
        fields.append(f("金額%s" % zen(13 + i), tax_at[i], 10, "S9", [141, y + 0.5, 58, pitch - 1], edit=SLOT,
                        font="num", align="right"))
        if i:
            fields.append(f("売上割合%s" % ZEN[i], share_at[i - 1], 4, "X", [112, y + 0.5, 26, pitch - 1], font="num",
                            align="right"))
    y2 = y1 + pitch * 7 + 8
    rows = ["⑳ 原則計算を適用する場合", "㉑ １種類の事業で75％以上"]
    rows += pair_rows("で75％以上")
    rows += ["㊲ 選択可能な計算式区分の内から選択した金額"]
    draw.append(rect([10, y2, 190, pitch * 18], 0.3))
    draw.append(vline(150, y2, y2 + pitch * 18))
    for i, cap in enumerate(rows):
        draw.append(hline(10, 200, y2 + pitch * i))
        draw.append(text(cap, [11, y2 + pitch * i, 138, pitch], "small"))
    fields.append(f("金額２０", 266, 10, "S9", [151, y2 + 0.5, 48, pitch - 1], edit=SLOT, font="num", align="right",
                    repeat={"count": 18, "stride": 10, "dy": pitch}))
    draw.append(text("注意　金額の計算においては、１円未満の端数を切り捨てる。", [10, y2 + pitch * 18 + 3, 190, 5], "small"))
    return base("HRB580F6", "付表５　控除対象仕入税額の計算表", 446, fields, draw)


def older_table_3():
    fields, draw = [], []
    older_head(fields, draw, "付表３　中小事業者の仕入に係る消費税額の控除の特例（限界控除）計算表", "")
    rows = [
        ("① 差引税額（付表４⑩）", "差引税額", 52, 10, "S9"),
        ("② 課税売上高の基準額（５千万円×月数／12、万円）", "５千万円按分", 62, 4, "9"),
        ("③ 限界控除の下限（２千万円×月数／12、万円）", "２千万円按分", 93, 4, "9"),
        ("④ ５千万円按分額（万円）", "５千万円按分２", 119, 4, "9"),
        ("⑤ 課税売上高", "課税売上高", 123, 9, "S9"),
        ("⑥ 差引税額（①）", "差引税額２", 132, 9, "S9"),
        ("⑦ 控除額の計算（⑥×（④－⑤）÷（④－③））", "控除額計算", 141, 9, "S9"),
        ("⑧ ２千万円按分額（万円）", "２千万円按分２", 150, 4, "9"),
        ("⑨ 月数（旧税率）", "月数１", 154, 2, "9"),
        ("⑩ 月数（新税率）", "月数２", 156, 2, "9"),
        ("⑪ 控除限度額", "控除限度額", 158, 9, "S9"),
        ("⑫ 控除額（⑦と⑪のいずれか少ない金額）", "控除額", 167, 9, "S9"),
        ("⑬ 控除後の税額（①－⑫、百円未満切捨て）", "控除後税額", 176, 10, "S9"),
        ("⑭ 6.3％適用分の差引税額", "差引税額６．３％", 186, 10, "S9"),
        ("⑮ 月数（新税率、再掲）", "月数２の２", 196, 2, "9"),
        ("⑯ 控除額（⑫、再掲）", "控除額２", 198, 9, "S9"),
        ("⑰ 6.3％適用分の控除額", "控除額６．３％", 207, 10, "S9"),
        ("⑱ 6.3％適用分の控除後の税額", "控除後税額６．３％", 217, 10, "S9"),
    ]
    worksheet(fields, draw, rows)
    return base("HRB580F3", "付表３　限界控除計算表", 227, fields, draw)


def worksheet(fields, draw, rows, y0=50):
    """A worksheet of one value a line: (caption, field name, offset, length, kind) each."""
    draw.append(rect([10, y0, 190, 9 * len(rows)], 0.3))
    draw.append(vline(140, y0, y0 + 9 * len(rows)))
    edits = {(10, "S9"): SLOT, (9, "S9"): "-,---,---,--9", (4, "9"): "Z,ZZ9", (2, "9"): "Z9"}
    for i, (cap, name, off, length, kind) in enumerate(rows):
        y = y0 + 9 * i
        draw.append(hline(10, 200, y))
        draw.append(text(cap, [11, y, 128, 9], "small"))
        fields.append(f(name, off, length, kind, [142, y + 1, 56, 7], edit=edits[(length, kind)], font="num",
                        align="right"))
    draw.append(text("注意　金額の計算においては、１円未満の端数を切り捨てる。", [10, y0 + 9 * len(rows) + 3, 190, 5], "small"))


if __name__ == "__main__":
    write("HRB580S1", page1())
    write("HRB580S2", page2())
    write("HRB580FF", older())
    write("HRB58041", table_4_1())
    write("HR58041O", table_4_1_older())
    write("HRB58042", table_4_2())
    write("HRB58043", table_4_3())
    write("HRB58051", table_5_1_page1())
    write("HR58051O", table_5_1_page1_older())
    write("HRB58053", table_5_1_page2())
    write("HRB58052", table_5_2_page1())
    write("HRB58054", table_5_2_page2())
    write("HRB58055", table_5_3_page1())
    write("HRB58056", table_5_3_page2())
    write("HRB580F4", older_table_4())
    write("HRB580F5", older_table_5_2_page1())
    write("HRB580FA", older_table_5_2_page2())
    write("HRB580F6", older_table_5())
    write("HRB580F3", older_table_3())
