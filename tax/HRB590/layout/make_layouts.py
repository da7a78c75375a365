#!/usr/bin/env python3
"""Writes the layouts of the standard-taxation return: HRB590S1.json (the first sheet of the
current edition), HRB590S2.json (the second sheet, the simplified return's drawing under this
form's name) and HRB590FF.json (the older one-sheet form); the records of
tax/HRB590/return_records.h, each on our own A4 drawing of the official form's boxes.  The
drawing helpers are the simplified return's (tax/HRB580/layout/make_layouts.py)."""
import importlib.util
import os

HERE = os.path.dirname(os.path.abspath(__file__))
_spec = importlib.util.spec_from_file_location("simplified", os.path.join(HERE, "..", "..", "HRB580", "layout",
                                                                          "make_layouts.py"))
S = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(S)
text, rect, hline, vline, f = S.text, S.rect, S.hline, S.vline, S.f

COMMENT = "Written by tax/HRB590/layout/make_layouts.py; edit the script, not this file."
S.LINE_CAPTIONS.update({3: "控除過大調整税額", 15: "課税資産の譲渡等の対価の額", 16: "資産の譲渡等の対価の額",
                        19: "譲渡割額　還付額", 20: "譲渡割額　納税額"})
NOTES = ["割賦基準の適用", "延払基準の適用", "工事進行基準の適用", "現金主義会計の適用",
         "課税標準額に対する消費税額の計算の特例の適用"]


def base(form, title, length, fields, draw):
    layout = S.base(form, title, length, fields, draw)
    layout["_comment"] = COMMENT
    return layout


def two_marks(fields, draw, x, y, captions, marks, title):
    """A box of two rows, each a caption and a mark (its field's name and offset): the one that
    holds ○ is the case."""
    draw.append(rect([x, y, 78, 18], 0.3))
    draw.append(text(title, [x, y, 78, 6], "head", "center"))
    for i, (cap, (name, off)) in enumerate(zip(captions, marks)):
        yy = y + 6 + 6 * i
        draw.append(hline(x, x + 78, yy))
        draw.append(text(cap, [x + 1, yy, 62, 6], "small"))
        fields.append(f(name, off, 2, "X", [x + 64, yy, 14, 6], font="head", align="center"))
    draw.append(vline(x + 64, y + 6, y + 18))


def base_period(fields, draw, x, y, off):
    draw.append(rect([x, y, 78, 8], 0.3))
    draw.append(text("基準期間の課税売上高", [x + 1, y, 34, 8], "cap"))
    draw.append(vline(x + 36, y, y + 8))
    fields.append(f("基準期間の課税売上高千円", off, 6, "9", [x + 37, y + 1, 30, 6], edit="ZZZ,ZZ9", font="num",
                    align="right"))
    draw.append(text("千円", [x + 68, y, 10, 8], "cap"))


def sheet1():
    fields, draw = [], []
    offs = {"adr1": 4, "adr2": 44, "name": 88, "dnam": 128, "ki_st_nengo": 172, "ty_st_nengo": 176, "ki_st": 180,
            "ty_st": 186, "kind": 192, "ki_en_nengo": 200, "ty_en_nengo": 204, "ki_en": 208, "ty_en": 214}
    S.heading(fields, draw, offs, "消費税及び地方消費税の申告書（一般用）　第一表")
    S.office_box(fields, draw, (0, 84, 168))
    pos = {1: 228, 2: 244, 3: 260, 4: 276, 5: 290, 6: 304, 7: 318, 8: 336}
    for n in range(9, 26):
        pos[n] = 350 + 12 * (n - 9)
    pos[26] = 558
    draw.append(text("この申告書による消費税の税額の計算", [10, 84, 110, 6], "head", "left"))
    S.line_rows(range(1, 17), 10, 90, 7, 56, pos, fields, draw)
    S.notes(fields, draw, (220, 224, 240, 256, 272), (222, 226, 242, 258, 274), 122, 90, NOTES)
    draw.append(text("参　考　事　項", [122, 128, 78, 6], "head", "center"))
    two_marks(fields, draw, 122, 134, ["課税売上高５億円超又は課税売上割合９５％未満（個別対応方式・一括比例配分方式）",
                                       "上記以外（全額控除）"],
              (("控除方式個別比例", 302), ("控除方式全額控除", 316)), "控除税額の計算方法")
    base_period(fields, draw, 122, 156, 330)
    draw.append(text("この申告書による地方消費税の税額の計算", [10, 205, 110, 6], "head", "left"))
    draw.append(text("地方消費税の課税標準となる消費税額", [10, 211, 110, 4], "small", "left"))
    S.line_rows(range(17, 26), 10, 215, 7, 56, pos, fields, draw)
    S.line_rows([26], 10, 282, 7, 56, pos, fields, draw)
    draw.append(rect([122, 205, 78, 42], 0.2))
    draw.append(text("還付を受けようとする金融機関等", [122, 205, 78, 6], "cap", "center"))
    for i, cap in enumerate(("銀行・金庫・組合", "本店・支店・出張所", "預金　口座番号", "ゆうちょ銀行の貯金記号番号")):
        draw.append(hline(122, 200, 211 + 9 * i))
        draw.append(text(cap, [123, 211 + 9 * i, 40, 9], "small"))
    return base("HRB590S1", "消費税及び地方消費税の申告書（一般用）第一表", 570, fields, draw)


def sheet2():
    return {"_comment": COMMENT, "form": "HRB590S2", "extends": "HRB580S2",
            "title": "課税標準額等の内訳書　第二表（一般用）"}


def older():
    fields, draw = [], []
    offs = {"adr1": 0, "adr2": 40, "name": 80, "dnam": 120, "ki_st": 160, "ty_st": 166, "kind": 172, "ki_en": 180,
            "ty_en": 186}
    S.heading(fields, draw, offs, "消費税及び地方消費税の申告書（一般用）", eras=False, era_text="平成")
    draw.append(text("平成　　年　　月　　日　　　　　　税務署長殿", [10, 14.5, 90, 5], "cap"))
    pos = {1: 200, 2: 216, 3: 232, 4: 248, 5: 262, 6: 276, 7: 290, 8: 308, 9: 322, 10: 349, 11: 376, 12: 403,
           13: 415, 14: 427, 15: 448, 16: 469, 26: 593}
    for n in range(17, 26):
        pos[n] = 481 + 12 * (n - 17)
    draw.append(text("この申告書による消費税の税額の計算", [10, 84, 110, 6], "head", "left"))
    S.line_rows(range(1, 17), 10, 90, 7, 56, pos, fields, draw)
    S.notes(fields, draw, (192, 196, 212, 228, 244), (194, 198, 214, 230, 246), 122, 90, NOTES)
    draw.append(text("参　考　事　項", [122, 128, 78, 6], "head", "center"))
    two_marks(fields, draw, 122, 134, ["課税売上割合９５％以下", "課税売上割合９５％超"],
              (("課税売上割合９５％以下", 274), ("課税売上割合９５％超", 288)), "課税売上割合")
    base_period(fields, draw, 122, 156, 302)
    S.older_rates(fields, draw, 168, (("課税標準額４％", 361, 7), ("消費税額４％", 368, 8), ("課税標準額６．３％", 388, 7),
                                      ("消費税額６．３％", 395, 8), ("地方消費税の課税標準４％", 439, 9),
                                      ("地方消費税の課税標準", 460, 9)))
    draw.append(text("この申告書による地方消費税の税額の計算", [10, 205, 110, 6], "head", "left"))
    draw.append(text("地方消費税の課税標準となる消費税額", [10, 211, 110, 4], "small", "left"))
    S.line_rows(range(17, 26), 10, 215, 7, 56, pos, fields, draw)
    S.line_rows([26], 10, 282, 7, 56, pos, fields, draw)
    return base("HRB590FF", "消費税及び地方消費税の申告書（一般用）", 605, fields, draw)


if __name__ == "__main__":
    S.write("HRB590S1", sheet1())
    S.write("HRB590S2", sheet2())
    S.write("HRB590FF", older())
