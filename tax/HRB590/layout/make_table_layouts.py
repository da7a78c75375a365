#!/usr/bin/env python3
"""Writes the layouts of the standard-taxation appended tables (the records of
tax/HRB590/table_records.h): 1-1 (HRB59011, HR59011O), 1-2 (HRB59012), 1-3 (HRB59013), 2-1
(HRB59021, HR59021O), 2-2 (HRB59022, HR59022O), 2-3 (HRB59023) and the older tables 1, 2-(2), 2
and 3 (HRB590F1, HRB590F2, HRB590F6, HRB590F3), each on our own A4 drawing of the official form's
boxes.  The drawing helpers are the simplified return's (tax/HRB580/layout/make_layouts.py)."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "HRB580", "layout"))
import make_layouts as m  # noqa: E402

text, rect, hline, vline, f, write = m.text, m.rect, m.hline, m.vline, m.f, m.write
CIRCLED = m.CIRCLED + "㉑㉒㉓㉔㉕㉖"
EDIT = {9: "-,---,---,--9", 10: "--,---,---,--9"}
NOTE = "注意　金額の計算においては、１円未満の端数を切り捨てる。"


def base(form, title, length, fields, draw):
    lay = m.base(form, title, length, fields, draw)
    lay["_comment"] = "Written by tax/HRB590/layout/make_table_layouts.py; edit the script, not this file."
    return lay


class Grid:
    """A table of rows and columns drawn from (x0, y0): captions at the left, column headings
    above; fields are placed by column and first row."""

    def __init__(self, fields, draw, captions, headings, y0, pitch=7.0, x0=78):
        self.fields, self.draw, self.y0, self.pitch, self.x0 = fields, draw, y0, pitch, x0
        self.width = (200 - x0) / len(headings)
        rows = len(captions)
        draw.append(rect([10, y0 - 9, 190, 9 + pitch * rows], 0.3))
        draw.append(text("区　　　　分", [10, y0 - 9, x0 - 10, 9], "cap", "center"))
        for i, c in enumerate(headings):
            draw.append(vline(x0 + self.width * i, y0 - 9, y0 + pitch * rows))
            draw.append(text(c, [x0 + self.width * i, y0 - 9, self.width, 9], "small", "center"))
        for i, cap in enumerate(captions):
            draw.append(hline(10, 200, y0 + pitch * i))
            draw.append(text(cap, [11, y0 + pitch * i, x0 - 12, pitch], "small"))
        self.bottom = y0 + pitch * rows

    def box(self, col, row):
        return [self.x0 + self.width * col + 1, self.y0 + self.pitch * row + 0.5, self.width - 2, self.pitch - 1]

    def column(self, name, off, digits, col, row=0, rows=1, stride=None):
        """A column field of `rows` elements `stride` bytes apart, from row `row` down."""
        extra = {"edit": EDIT[digits], "font": "num", "align": "right"}
        if rows > 1:
            extra["repeat"] = {"count": rows, "stride": stride, "dy": self.pitch}
        self.fields.append(f(name, off, digits, "S9", self.box(col, row), **extra))

    def slots(self, name, off, count, first_col, row=0, cols=1, kind=None):
        """`count` 10-digit slots one after the other, `cols` of them a row from `first_col`."""
        extra = {"edit": EDIT[10], "font": "num", "align": "right"}
        rows = count // cols
        if cols > 1 and rows > 1:
            extra["repeat"] = [{"count": rows, "stride": 10 * cols, "dy": self.pitch},
                               {"count": cols, "stride": 10, "dx": self.width}]
        elif cols > 1:
            extra["repeat"] = {"count": cols, "stride": 10, "dx": self.width}
        elif rows > 1:
            extra["repeat"] = {"count": rows, "stride": 10, "dy": self.pitch}
        self.fields.append(f(name, off, 10, "S9", self.box(first_col, row), **extra))


def ratio_box(g, col):
    """The ratio's box, leaving room for the per-cent sign drawn after it."""
    b = g.box(col, 7)
    b[2] -= 6
    return b


def heading(fields, draw, title, subtitle, older=False):
    if older:
        m.older_head(fields, draw, title, subtitle)
    else:
        m.table_head(fields, draw, title, subtitle)


# ---- appended table 1

T1_COLS = ["旧税率分小計　Ｘ", "税率6.24％適用分　Ｄ", "税率7.8％適用分　Ｅ", "合計　Ｆ（Ｘ＋Ｄ＋Ｅ）"]
# Rows ① to ⑨ are the return's first-sheet lines 1 to 9, so that a figure is carried by its
# number; a breakdown is a sub-row of the row it breaks down (①-1, ⑤-1).
T1_ROWS = ["① 課税標準額", "①-1 課税資産の譲渡等の対価の額", "② 消費税額", "③ 控除過大調整税額", "④ 控除対象仕入税額",
           "⑤ 返還等対価に係る税額", "⑤-1 ⑤の内訳　売上げの返還等対価に係る税額", "⑥ 貸倒れに係る税額",
           "⑦ 控除税額小計（④＋⑤＋⑥）", "⑧ 控除不足還付税額（⑦－②－③）", "⑨ 差引税額（②＋③－⑦）"]
# The local-tax rows, after ⑩ 合計差引税額.
LOCAL_ROWS = ["⑪ 地方消費税の課税標準となる消費税額　控除不足還付税額（⑧）", "⑫ 　　　　　　　　　　　差引税額（⑨）",
              "⑬ 合計差引地方消費税の課税標準となる消費税額（⑫－⑪）", "⑭ 譲渡割額　還付額", "⑮ 譲渡割額　納税額"]


def table_1_1(form="HRB59011", title="付表１－１　税率別消費税額計算表　兼　地方消費税の課税標準となる消費税額計算表",
              subtitle="一　般"):
    fields, draw = [], []
    heading(fields, draw, title, subtitle)
    g = Grid(fields, draw, T1_ROWS, T1_COLS, 54)
    for c, (name, off, digits) in enumerate([("旧税率分小計１", 60, 9), ("税率６．２４％１", 69, 9), ("税率７．８％１", 78, 9),
                                              ("合計１", 87, 10)]):
        g.column(name, off, digits, c, 0, 4, 37)
    for c, (name, off, digits) in enumerate([("旧税率分小計５", 236, 9), ("税率６．２４％５", 208, 9),
                                              ("税率７．８％５", 217, 9), ("合計５", 226, 10)]):
        g.column(name, off, digits, c, 4)
    for c, (name, off, digits) in enumerate([("旧税率分小計６", 245, 9), ("税率６．２４％６", 254, 9), ("税率７．８％６", 263, 9),
                                              ("合計６", 272, 10)]):
        g.column(name, off, digits, c, 5, 6, 37)
    y = g.bottom
    draw.append(rect([10, y, 190, 7], 0.3))
    draw.append(text("⑩ 合計差引税額（⑨－⑧）", [11, y, 60, 7], "small"))
    draw.append(vline(78 + 3 * g.width, y, y + 7))
    fields.append(f("合計差引税額", 467, 10, "S9", [79 + 3 * g.width, y + 0.5, g.width - 2, 6], edit=EDIT[10], font="num",
                    align="right"))
    l = Grid(fields, draw, LOCAL_ROWS, ["旧税率分小計　Ｘ", "新税率分小計（Ｄ＋Ｅ）", "合計　Ｆ"], y + 19)
    for c, (name, off, digits) in enumerate([("旧税率分小計１２", 477, 9), ("新税率分小計１２", 486, 9), ("合計１２", 495, 10)]):
        l.column(name, off, digits, c, 0, 5, 28)
    y = l.bottom
    draw.append(rect([10, y, 190, 7], 0.3))
    draw.append(text("⑯ 合計差引譲渡割額（⑮－⑭）", [11, y, 60, 7], "small"))
    draw.append(vline(78 + 2 * l.width, y, y + 7))
    fields.append(f("合計差引譲渡割額", 617, 10, "S9", [79 + 2 * l.width, y + 0.5, l.width - 2, 6], edit=EDIT[10],
                    font="num", align="right"))
    draw.append(text(NOTE, [10, y + 10, 190, 5], "small"))
    return base(form, title.split("　兼")[0], 627, fields, draw)


def table_1_1_without_rental():
    return table_1_1("HR59011O", "付表１－１　税率別消費税額計算表　兼　地方消費税の課税標準となる消費税額計算表",
                     "〔令和2年3月31日以前終了課税期間用〕　一　般")


def table_1_2():
    fields, draw = [], []
    title = "付表１－２　税率別消費税額計算表　兼　地方消費税の課税標準となる消費税額計算表"
    heading(fields, draw, title, "〔経過措置対象課税資産の譲渡等を含む課税期間用〕　一　般")
    # The old rates' totals ⑩ and ⑯ are 1-1's rows: this table goes from ⑨ on to the local-tax lines.
    rows = T1_ROWS + LOCAL_ROWS
    g = Grid(fields, draw, rows, ["税率３％適用分　Ａ", "税率４％適用分　Ｂ", "税率6.3％適用分　Ｃ", "旧税率分小計　Ｘ"], 54, 6.8)
    for c, (name, off, digits) in enumerate([("税率４％", 60, 9), ("税率６．３％", 69, 9), ("旧税率分小計", 78, 10)]):
        g.column(name, off, digits, c + 1, 0, 16, 28)
    draw.append(text(NOTE, [10, g.bottom + 3, 190, 5], "small"))
    return base("HRB59012", "付表１－２　税率別消費税額計算表（旧税率）", 508, fields, draw)


def table_1_3():
    fields, draw = [], []
    title = "付表１－３　税率別消費税額計算表　兼　地方消費税の課税標準となる消費税額計算表"
    heading(fields, draw, title, "一　般")
    g = Grid(fields, draw, T1_ROWS[:9], ["税率6.24％適用分　Ａ", "税率7.8％適用分　Ｂ", "合計　Ｃ（Ａ＋Ｂ）"], 54)
    for c, (name, off, digits) in enumerate([("税率６．２４％", 60, 9), ("税率７．８％", 69, 9), ("合計", 78, 10)]):
        g.column(name, off, digits, c, 0, 9, 28)
    # The closing lines hold the totals of both rates alone: ⑧ and ⑨, then the local-tax lines
    # numbered on from ⑩ (the table has no total rows of older rates).
    totals = T1_ROWS[9:] + ["⑩ 地方消費税の課税標準となる消費税額　控除不足還付税額（⑧）", "⑪ 　　　　　　　　　　　差引税額（⑨）",
                            "⑫ 譲渡割額　還付額", "⑬ 譲渡割額　納税額"]
    y = g.bottom + 6
    draw.append(rect([10, y, 190, 7 * len(totals)], 0.3))
    draw.append(vline(78 + 2 * g.width, y, y + 7 * len(totals)))
    for i, cap in enumerate(totals):
        draw.append(hline(10, 200, y + 7 * i))
        draw.append(text(cap, [11, y + 7 * i, 120, 7], "small"))
    fields.append(f("合計欄", 312, 10, "S9", [79 + 2 * g.width, y + 0.5, g.width - 2, 6], edit=EDIT[10], font="num",
                    align="right", repeat={"count": 6, "stride": 10, "dy": 7}))
    draw.append(text("注意　⑨、⑪、⑬は100円未満の端数を切り捨てる。", [10, y + 7 * len(totals) + 3, 190, 5], "small"))
    return base("HRB59013", "付表１－３　税率別消費税額計算表", 372, fields, draw)


# ---- appended table 2

T2_HEAD = ["① 課税売上額（税抜き）", "② 免税売上額", "③ 非課税資産の輸出等の金額、海外支店等へ移送した資産の価額",
           "④ 課税資産の譲渡等の対価の額（①＋②＋③）", "⑤ 課税資産の譲渡等の対価の額（④の金額）", "⑥ 非課税売上額",
           "⑦ 資産の譲渡等の対価の額（⑤＋⑥）", "⑧ 課税売上割合（④／⑦）"]
T2_PURCHASES = ["⑨ 課税仕入れに係る支払対価の額（税込み）", "⑩ 課税仕入れに係る消費税額"]
T2_BLANK = ["⑪ 特定課税仕入れに係る支払対価の額", "⑫ 特定課税仕入れに係る消費税額"]
T2_LATER = ["⑬ 課税貨物に係る消費税額", "⑭ 納税義務の免除を受けない（受ける）こととなった場合の調整額",
            "⑮ 課税仕入れ等の税額の合計額（⑩＋⑫＋⑬±⑭）", "⑯ 課税売上割合が95％以上かつ５億円以下の場合（⑮の金額）",
            "⑰ 個別対応方式　課税売上げにのみ要するもの", "⑱ 　　　　　　　共通して要するもの",
            "⑲ 個別対応方式により控除する課税仕入れ等の税額", "⑳ 一括比例配分方式により控除する課税仕入れ等の税額",
            "㉑ 調整対象固定資産の課税売上割合の変動調整額", "㉒ 調整対象固定資産を課税業務用に転用した場合の調整額"]
T2_RENTAL = "㉓ 居住用賃貸建物を課税賃貸用に供した（譲渡した）場合の加算額"
T2_LAST = ["控除対象仕入税額", "控除過大調整税額", "貸倒回収に係る消費税額"]


def t2_rows(rental, first=8):
    rows = T2_HEAD[:first] + T2_PURCHASES + T2_BLANK + T2_LATER
    if rental:
        rows.append(T2_RENTAL)
    n = 24 if rental else 23
    return rows + ["%s %s" % (CIRCLED[n - 1 + i], t) for i, t in enumerate(T2_LAST)]


def table_2_1(rental=True):
    fields, draw = [], []
    form, length = ("HRB59021", 863) if rental else ("HR59021O", 823)
    sub = "一　般" if rental else "〔令和2年3月31日以前終了課税期間用〕　一　般"
    heading(fields, draw, "付表２－１　課税売上割合・控除対象仕入税額等の計算表", sub)
    g = Grid(fields, draw, t2_rows(rental), T1_COLS, 52, 6.4)
    g.slots("金額１", 60, 4, 0, 0, 4)
    g.slots("金額２", 100, 6, 3, 1)
    fields.append(f("課税売上割合", 160, 3, "S9", ratio_box(g, 3), edit="---9", font="num", align="right"))
    draw.append(text("％", [195, g.y0 + g.pitch * 7, 5, g.pitch], "small"))
    g.slots("金額９", 163, 8, 0, 8, 4)
    g.slots("金額１３", 303, 4 * (14 if rental else 13), 0, 12, 4)
    draw.append(text(NOTE, [10, g.bottom + 3, 190, 5], "small"))
    return base(form, "付表２－１　課税売上割合・控除対象仕入税額等の計算表", length, fields, draw)


def table_2_2(rental=True):
    fields, draw = [], []
    form, length = ("HRB59022", 783) if rental else ("HR59022O", 743)
    heading(fields, draw, "付表２－２　課税売上割合・控除対象仕入税額等の計算表",
            "〔経過措置対象課税資産の譲渡等を含む課税期間用〕　一　般")
    cols = ["税率３％適用分　Ａ", "税率４％適用分　Ｂ", "税率6.3％適用分　Ｃ", "旧税率分小計　Ｘ"]
    g = Grid(fields, draw, t2_rows(rental), cols, 52, 6.4)
    g.slots("金額１", 70, 3, 1, 0, 3)
    g.slots("金額４", 100, 1, 3, 3)
    g.slots("金額７", 110, 1, 3, 6)
    fields.append(f("課税売上割合", 120, 3, "S9", ratio_box(g, 3), edit="---9", font="num", align="right"))
    draw.append(text("％", [195, g.y0 + g.pitch * 7, 5, g.pitch], "small"))
    for c, name in enumerate(["税率４％９", "税率６．３％９", "旧税率分小計９"]):
        g.column(name, 133 + 10 * c, 10, c + 1, 8, 2, 40)
    g.slots("金額１３", 243, 2, 2, 12, 2)
    rows = 13 if rental else 12
    for c, name in enumerate(["税率４％１４", "税率６．３％１４", "旧税率分小計１４"]):
        g.column(name, 273 + 10 * c, 10, c + 1, 13, rows, 40)
    draw.append(text(NOTE, [10, g.bottom + 3, 190, 5], "small"))
    return base(form, "付表２－２　課税売上割合・控除対象仕入税額等の計算表（旧税率）", length, fields, draw)


def table_2_3():
    fields, draw = [], []
    heading(fields, draw, "付表２－３　課税売上割合・控除対象仕入税額等の計算表", "一　般")
    g = Grid(fields, draw, t2_rows(True), ["税率6.24％適用分　Ａ", "税率7.8％適用分　Ｂ", "合計　Ｃ（Ａ＋Ｂ）"], 52, 6.4)
    g.slots("金額１", 60, 3, 0, 0, 3)
    g.slots("金額２", 90, 6, 2, 1)
    fields.append(f("課税売上割合", 150, 3, "S9", ratio_box(g, 2), edit="---9", font="num", align="right"))
    draw.append(text("％", [195, g.y0 + g.pitch * 7, 5, g.pitch], "small"))
    g.slots("金額９", 153, 6, 0, 8, 3)
    g.slots("金額１３", 253, 42, 0, 12, 3)
    draw.append(text(NOTE, [10, g.bottom + 3, 190, 5], "small"))
    return base("HRB59023", "付表２－３　課税売上割合・控除対象仕入税額等の計算表", 673, fields, draw)


# ---- the older tables

OLD_COLS = ["税率４％適用分　Ａ", "税率6.3％適用分　Ｂ", "合計　Ｃ（Ａ＋Ｂ）"]


def older_table_1():
    fields, draw = [], []
    heading(fields, draw, "付表１　旧・新税率別、消費税額計算表　兼　地方消費税の課税標準となる消費税額計算表",
            "〔経過措置対象課税資産の譲渡等を含む課税期間用〕　一　般", older=True)
    rows = ["① 課税標準額", "② 消費税額", "③ 控除過大調整税額", "④ 控除対象仕入税額", "⑤ 返還等対価に係る税額",
            "⑥ 貸倒れに係る税額", "⑦ 控除税額小計（④＋⑤＋⑥）", "⑧ 控除不足還付税額（⑦－②－③）", "⑨ 差引税額（②＋③－⑦）",
            "⑩ 合計差引税額（⑨－⑧）", "⑪ 地方消費税の課税標準となる消費税額　控除不足還付税額", "⑫ 　　　　　　　　　　差引税額",
            "⑬ 合計差引地方消費税の課税標準となる消費税額（⑫－⑪）", "⑭ 譲渡割額　還付額", "⑮ 譲渡割額　納税額",
            "⑯ 合計差引譲渡割額（⑮－⑭）"]
    g = Grid(fields, draw, rows, OLD_COLS, 54)
    for c, (name, off, digits) in enumerate([("税率４％", 52, 9), ("税率６．３％", 61, 9), ("旧税率分小計", 70, 10)]):
        g.column(name, off, digits, c, 0, 9, 28)
    g.slots("合計差引税額", 304, 1, 2, 9)
    for c, (name, off, digits) in enumerate([("税率４％基準", 314, 9), ("税率６．３％基準", 323, 9), ("旧税率分小計基準", 332, 10)]):
        g.column(name, off, digits, c, 10, 2, 28)
    g.slots("合計差引税額基準", 370, 1, 2, 12)
    for c, (name, off, digits) in enumerate([("税率４％譲渡割額", 380, 9), ("税率６．３％譲渡割額", 389, 9),
                                              ("合計譲渡割額", 398, 10)]):
        g.column(name, off, digits, c, 13, 2, 28)
    g.slots("合計差引譲渡割額", 436, 1, 2, 15)
    draw.append(text(NOTE, [10, g.bottom + 3, 190, 5], "small"))
    return base("HRB590F1", "付表１　旧・新税率別、消費税額計算表", 446, fields, draw)


OLD_T2_LATER = T2_LATER + ["㉓ 控除対象仕入税額", "㉔ 控除過大調整税額", "㉕ 貸倒回収に係る消費税額"]


def older_table_2_2():
    fields, draw = [], []
    heading(fields, draw, "付表２－（２）　課税売上割合・控除対象仕入税額等の計算表",
            "〔経過措置対象課税資産の譲渡等を含む課税期間用〕　一　般", older=True)
    rows = T2_HEAD + T2_PURCHASES + ["⑪⑫ 特定課税仕入れ"] + OLD_T2_LATER
    g = Grid(fields, draw, rows, ["税率３％適用分", "税率４％適用分　Ａ", "税率6.3％適用分　Ｂ", "旧税率分小計　Ｃ"], 52, 7)
    g.slots("金額１", 62, 3, 1, 0, 3)
    g.slots("金額２", 92, 6, 3, 1)
    fields.append(f("課税売上割合", 152, 5, "S9", ratio_box(g, 3), edit="---9.99", font="num", align="right", scale=2))
    draw.append(text("％", [195, g.y0 + g.pitch * 7, 5, g.pitch], "small"))
    for c, name in enumerate(["税率４％９", "税率６．３％９", "旧税率分小計９"]):
        g.column(name, 167 + 10 * c, 10, c + 1, 8, 2, 40)
    for c, name in enumerate(["税率４％１３", "税率６．３％１３", "旧税率分小計１３"]):
        g.column(name, 287 + 10 * c, 10, c + 1, 11, 13, 40)
    draw.append(text(NOTE, [10, g.bottom + 3, 190, 5], "small"))
    return base("HRB590F2", "付表２－（２）　課税売上割合・控除対象仕入税額等の計算表", 797, fields, draw)


def older_table_2():
    fields, draw = [], []
    heading(fields, draw, "付表２　課税売上割合・控除対象仕入税額等の計算表", "一　般", older=True)
    rows = T2_HEAD + T2_PURCHASES + T2_BLANK + OLD_T2_LATER
    g = Grid(fields, draw, rows, ["金　　額"], 52, 7, x0=140)
    g.slots("金額１", 52, 7, 0, 0)
    fields.append(f("課税売上割合", 122, 5, "S9", ratio_box(g, 0), edit="---9.99", font="num", align="right", scale=2))
    draw.append(text("％", [195, g.y0 + g.pitch * 7, 5, g.pitch], "small"))
    g.slots("金額９", 127, 2, 0, 8)
    g.slots("金額１２", 157, 14, 0, 11)
    draw.append(text(NOTE, [10, g.bottom + 3, 190, 5], "small"))
    return base("HRB590F6", "付表２　課税売上割合・控除対象仕入税額等の計算表", 297, fields, draw)


def older_table_3():
    fields, draw = [], []
    heading(fields, draw, "付表３　中小事業者の仕入に係る消費税額の控除の特例（限界控除）計算表", "", older=True)
    rows = [
        ("① 差引税額（付表１⑩）", "差引税額", 52, 10, "S9"),
        ("② 課税売上高の基準額（５千万円×月数／12、万円）", "５千万円按分", 62, 4, "9"),
        ("③ 課税売上高（３千万円×月数／12 未満は３千万円按分額）", "課税売上高", 66, 9, "S9"),
        ("④ 差引税額（①）", "差引税額２", 75, 9, "S9"),
        ("⑤ 控除額の計算（④×（②－③）÷（②－⑥））", "控除額計算", 84, 9, "S9"),
        ("⑥ 限界控除の下限（２千万円×月数／12、万円）", "２千万円按分", 93, 4, "9"),
        ("⑦ 月数（平成26年３月31日以前）", "月数１", 97, 2, "9"),
        ("⑧ 月数（平成26年４月１日以後）", "月数２", 99, 2, "9"),
        ("⑨ 控除限度額", "控除限度額", 101, 9, "S9"),
        ("⑩ 控除額（⑤と⑨のいずれか少ない金額）", "控除額", 110, 9, "S9"),
        ("⑪ ５千万円按分額（②、万円）", "５千万円按分２", 119, 4, "9"),
        ("⑫ ２千万円按分額（⑥、万円）", "２千万円按分２", 150, 4, "9"),
        ("⑬ 控除後の税額（①－⑩、百円未満切捨て）", "控除後税額", 176, 10, "S9"),
        ("⑭ 6.3％適用分の差引税額", "差引税額６．３％", 186, 10, "S9"),
        ("⑮ 月数（⑧）", "月数２の２", 196, 2, "9"),
        ("⑯ 控除額（⑩）", "控除額２", 198, 9, "S9"),
        ("⑰ 6.3％適用分の控除額", "控除額６．３％", 207, 10, "S9"),
        ("⑱ 6.3％適用分の控除後の税額", "控除後税額６．３％", 217, 10, "S9"),
    ]
    m.worksheet(fields, draw, rows)
    return base("HRB590F3", "付表３　限界控除計算表", 227, fields, draw)


if __name__ == "__main__":
    write("HRB59011", table_1_1())
    write("HR59011O", table_1_1_without_rental())
    write("HRB59012", table_1_2())
    write("HRB59013", table_1_3())
    write("HRB59021", table_2_1(True))
    write("HR59021O", table_2_1(False))
    write("HRB59022", table_2_2(True))
    write("HR59022O", table_2_2(False))
    write("HRB59023", table_2_3())
    write("HRB590F1", older_table_1())
    write("HRB590F2", older_table_2_2())
    write("HRB590F6", older_table_2())
    write("HRB590F3", older_table_3())
