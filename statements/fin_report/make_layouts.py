#!/usr/bin/env python3
"""Writes the print layouts of the financial statements report into layouts/:
HRB145A (cover), HRB145B (balance sheet), HRB145C (profit and loss), HRB145D (cost report) and
HRB145K (statement of changes in equity); the older edition's HRB140A-HRB140D as their variants
(the balance sheet's capital heading) and HRB140E (the profit appropriation with the audit report).  The record offsets are those of
statements/fin_report/records.h.  Run from the source root:  python3 statements/fin_report/make_layouts.py
"""
import json
import os

FONTS = {
    "default": {"face": "ＭＳ 明朝", "size": 8.5},
    "title": {"face": "ＭＳ 明朝", "size": 16, "bold": True},
    "big": {"face": "ＭＳ 明朝", "size": 26, "bold": True},
    "head": {"face": "ＭＳ 明朝", "size": 10},
    "cover": {"face": "ＭＳ 明朝", "size": 13},
    "num": {"face": "ＭＳ ゴシック", "size": 8.5},
}
AMOUNT = "---,---,---,--9"
CAPTION = 20                 # a line's caption, printed whole
SHEET_ROW = 2 * (CAPTION + 11)
SHEET_TRAILER = 55 * SHEET_ROW
COST_ROW = CAPTION + 11
COST_TRAILER = 47 * COST_ROW
APPR_ROW = CAPTION + 11
APPR_TRAILER = 18 * APPR_ROW
PAGE = {"size": "A4", "orientation": "portrait", "margins": [10, 10, 10, 10]}


def text(t, box, font=None, align=None):
    d = {"type": "text", "text": t, "box": box}
    if font:
        d["font"] = font
    if align:
        d["align"] = align
    return d


def line(x1, y1, x2, y2, width=0.2, **kw):
    d = {"type": "line", "from": [x1, y1], "to": [x2, y2], "width": width}
    d.update(kw)
    return d


def rect(box, width=0.3):
    return {"type": "rect", "box": box, "width": width}


def date_fields(name, offset, x, y, font="head", era_blank=False):
    """An 8-digit date printed as year 年 month 月 day 日 from x."""
    fields = [
        {"id": name + "-年", "name": name, "offset": offset, "length": 8, "kind": "9", "part": [0, 4],
         "edit": "ZZZ9", "box": [x, y, 10, 6], "font": font, "align": "right"},
        {"id": name + "-月", "name": name, "offset": offset, "length": 8, "kind": "9", "part": [4, 2],
         "edit": "Z9", "box": [x + 14, y, 6, 6], "font": font, "align": "right"},
        {"id": name + "-日", "name": name, "offset": offset, "length": 8, "kind": "9", "part": [6, 2],
         "edit": "Z9", "box": [x + 24, y, 6, 6], "font": font, "align": "right"},
    ]
    draw = [text("年", [x + 10, y, 4, 6], font), text("月", [x + 20, y, 4, 6], font),
            text("日", [x + 30, y, 4, 6], font)]
    return fields, draw


def layout(form, title, length, group, fields, draw, comment):
    return {"_comment": comment, "form": form, "title": title, "page": PAGE, "fonts": FONTS,
            "groups": {group: {"role": "page", "length": length}}, "fields": fields, "draw": draw}


def cover():
    f_from, d_from = date_fields("開始日", 162, 78, 150, "cover")
    f_to, d_to = date_fields("終了日", 170, 78, 162, "cover")
    fields = [
        {"name": "期", "offset": 178, "length": 8, "kind": "X", "box": [80, 70, 50, 10], "font": "cover",
         "align": "center"},
        {"name": "住所1", "offset": 2, "length": 40, "kind": "X", "box": [60, 222, 120, 7], "font": "cover"},
        {"name": "住所2", "offset": 42, "length": 40, "kind": "X", "box": [60, 230, 120, 7], "font": "cover"},
        {"name": "事業所名", "offset": 82, "length": 40, "kind": "X", "box": [60, 242, 120, 9], "font": "title"},
        {"name": "代表者", "offset": 122, "length": 40, "kind": "X", "box": [60, 256, 120, 7], "font": "cover"},
    ] + f_from + f_to
    draw = [
        text("決　算　報　告　書", [25, 95, 160, 22], "big", "center"),
        line(45, 120, 165, 120, 0.5),
        text("自", [66, 150, 8, 6], "cover"), text("至", [66, 162, 8, 6], "cover"),
        text("住　所", [36, 222, 20, 7], "cover"), text("事業所名", [36, 243, 22, 7], "cover"),
        text("代表者", [36, 256, 20, 7], "cover"),
        rect([30, 212, 150, 56], 0.3),
    ] + d_from + d_to
    return layout("HRB145A", "決算報告書（表紙）", 186, "SCREEN", fields, draw,
                  "The financial statements report's cover: the term, the title, the report's first and last day as "
                  "the report screen showed them (no era), the address, the company and the representative.")


Y0, PITCH, ROWS = 42.0, 4.4, 55


def sheet_fields(length, right_blank):
    """The 55 rows; `right_blank` the right rows the report leaves blank for the form's own captions."""
    rep = {"count": ROWS, "stride": SHEET_ROW, "dy": PITCH}
    return [
        {"name": "左科目", "offset": 0, "length": CAPTION, "kind": "X", "box": [14, Y0, 52, PITCH], "repeat": rep},
        {"name": "左金額", "offset": CAPTION, "length": 11, "kind": "S9", "edit": AMOUNT, "minus": "△",
         "box": [66, Y0, 36, PITCH], "font": "num", "align": "right", "repeat": rep},
        {"name": "右科目", "offset": CAPTION + 11, "length": CAPTION, "kind": "X", "box": [107, Y0, 52, PITCH],
         "repeat": rep, "blank_rows": right_blank},
        {"name": "右金額", "offset": 2 * CAPTION + 11, "length": 11, "kind": "S9", "edit": AMOUNT, "minus": "△",
         "box": [159, Y0, 36, PITCH], "font": "num", "align": "right", "repeat": rep},
        {"name": "事業所名", "offset": SHEET_TRAILER, "length": 40, "kind": "X", "box": [12, 26, 90, 6], "font": "head"},
    ]


def row_y(r):
    return round(Y0 + (r - 1) * PITCH, 2)


def sheet_draw(title, left_head, right_head):
    bottom = row_y(ROWS + 1)
    return [
        text(title, [45, 10, 120, 10], "title", "center"),
        line(70, 20.5, 140, 20.5, 0.35),
        rect([12, 35, 186, bottom - 35], 0.35),
        line(12, Y0 - 0.5, 198, Y0 - 0.5, 0.3),
        line(105, 35, 105, bottom, 0.35),
        line(66, 35, 66, bottom, 0.15), line(159, 35, 159, bottom, 0.15),
        line(12, Y0 + PITCH, 198, Y0 + PITCH, 0.05, color="#B0B0B0", repeat={"count": ROWS - 1, "dy": PITCH}),
        text(left_head, [12, 35.5, 54, 6], "head", "center"), text("金　額", [66, 35.5, 39, 6], "head", "center"),
        text(right_head, [105, 35.5, 54, 6], "head", "center"), text("金　額", [159, 35.5, 39, 6], "head", "center"),
    ]


def balance_sheet_draw(section):
    f_to, d_to = date_fields("終了日", SHEET_TRAILER + 40, 148, 26)
    return f_to, sheet_draw("貸　借　対　照　表", "資　産　の　部", "負　債　の　部") + d_to + [
        text("現在", [184, 26, 12, 6], "head"),
        text(section, [107, row_y(30), 52, PITCH], None, "center"),
        line(105, row_y(30), 198, row_y(30), 0.25),
        text("（棚卸資産内訳）", [107, row_y(48), 52, PITCH]),
    ]


def balance_sheet():
    fields = sheet_fields(SHEET_TRAILER + 48, [30, 48])
    f_to, draw = balance_sheet_draw("純　資　産　の　部")
    return layout("HRB145B", "貸借対照表", SHEET_TRAILER + 48, "ALLF", fields + f_to, draw,
                  "The financial statements report's balance sheet: 55 rows of a left (assets) and a right "
                  "(liabilities, net assets, the inventories' breakdown) caption and amount, then the company and "
                  "the report's last day.")


def profit_and_loss():
    fields = sheet_fields(SHEET_TRAILER + 56, [41])
    f_from, d_from = date_fields("開始日", SHEET_TRAILER + 40, 110, 26)
    f_to, d_to = date_fields("終了日", SHEET_TRAILER + 48, 158, 26)
    # The footnote captions print beside their amounts only.
    for row, name, caption in ((42, "割引高", "受取手形割引高"), (46, "裏書高", "受取手形裏書高")):
        fields.append({"name": name, "offset": 2 * CAPTION + 11 + SHEET_ROW * (row - 1), "length": 11,
                       "kind": "S9", "shows": caption, "overlap": True, "box": [107, row_y(row), 52, PITCH]})
    draw = sheet_draw("損　益　計　算　書", "科　　目", "科　　目") + d_from + d_to + [
        text("自", [104, 26, 5, 6], "head"), text("至", [152, 26, 5, 6], "head"),
        text("（注記）", [107, row_y(41), 52, PITCH]),
    ]
    return layout("HRB145C", "損益計算書", SHEET_TRAILER + 56, "ALLF", fields + f_from + f_to, draw,
                  "The financial statements report's profit and loss: the same grid of 55 rows; right rows 42 and "
                  "46 carry the footnote amounts (their captions print only beside an amount), row 54 the suspense "
                  "account; then the company and the report's first and last day.")


def cost_report():
    y0, pitch = 44.0, 4.8
    rep = {"count": 47, "stride": COST_ROW, "dy": pitch}
    bottom = round(y0 + 47 * pitch, 2)
    f_from, d_from = date_fields("開始日", COST_TRAILER + 40, 110, 26)
    f_to, d_to = date_fields("終了日", COST_TRAILER + 48, 158, 26)
    fields = [
        {"name": "科目", "offset": 0, "length": CAPTION, "kind": "X", "box": [42, y0, 62, pitch], "repeat": rep},
        {"name": "金額", "offset": CAPTION, "length": 11, "kind": "S9", "edit": AMOUNT, "minus": "△",
         "box": [110, y0, 56, pitch], "font": "num", "align": "right", "repeat": rep},
        {"name": "事業所名", "offset": COST_TRAILER, "length": 40, "kind": "X", "box": [12, 26, 90, 6], "font": "head"},
        # The title word ends a full-width space (an em of the title font) before 原価報告書.
        {"name": "表題", "offset": COST_TRAILER + 56, "length": 5, "kind": "X",
         "box": [round(84 - 16 * 25.4 / 72 - 36, 2), 10, 36, 10], "font": "title",
         "align": "right"},
    ] + f_from + f_to
    draw = [
        text("原　価　報　告　書", [84, 10, 80, 10], "title"),
        line(50, 20.5, 160, 20.5, 0.35),
        rect([38, 37, 134, bottom - 37], 0.35),
        line(38, y0 - 0.5, 172, y0 - 0.5, 0.3),
        line(106, 37, 106, bottom, 0.15),
        line(38, y0 + pitch, 172, y0 + pitch, 0.05, color="#B0B0B0", repeat={"count": 46, "dy": pitch}),
        text("科　　目", [38, 37.5, 68, 6], "head", "center"), text("金　額", [106, 37.5, 66, 6], "head", "center"),
        text("自", [104, 26, 5, 6], "head"), text("至", [152, 26, 5, 6], "head"),
    ] + d_from + d_to
    return layout("HRB145D", "製造（工事）原価報告書", COST_TRAILER + 61, "ALLF", fields, draw,
                  "The financial statements report's cost report: 47 rows of a caption and an amount; the title "
                  "word (製 造 / 工 事) from the record inside the fixed title; the company and the report's first "
                  "and last day.")


def equity():
    y0, pitch = 40.0, 4.3   # 57 lines inside the printable area
    rep = {"count": 57, "stride": 77, "dy": pitch}
    bottom = round(y0 + 54 * pitch, 2)
    f_to, d_to = date_fields("終了日", 4443, 150, 26)
    fields = [
        {"name": "項目", "offset": 0, "length": 26, "kind": "X", "box": [14, y0, 66, pitch], "repeat": rep},
        {"name": "金額", "offset": 26, "length": 11, "kind": "S9", "edit": AMOUNT, "minus": "△",
         "box": [160, y0, 36, pitch], "font": "num", "align": "right", "repeat": rep},
        {"name": "区分", "offset": 37, "length": 18, "kind": "X", "box": [82, y0, 34, pitch], "repeat": rep},
        {"name": "変動事由", "offset": 55, "length": 22, "kind": "X", "box": [116, y0, 42, pitch], "repeat": rep},
        {"name": "事業所名", "offset": 4395, "length": 40, "kind": "X", "box": [12, 26, 90, 6], "font": "head"},
    ] + f_to
    draw = [
        text("株主資本等変動計算書", [40, 10, 130, 10], "title", "center"),
        line(60, 20.5, 150, 20.5, 0.35),
        text("至", [144, 26, 5, 6], "head"),
        rect([12, 33, 186, bottom - 33], 0.35),
        line(12, y0 - 0.5, 198, y0 - 0.5, 0.3),
        line(158, 33, 158, bottom, 0.15),
        line(12, y0 + pitch, 198, y0 + pitch, 0.05, color="#C0C0C0", repeat={"count": 53, "dy": pitch}),
        text("項　　目", [12, 33.5, 146, 6], "head", "center"), text("金　額", [158, 33.5, 40, 6], "head", "center"),
    ] + d_to
    return layout("HRB145K", "株主資本等変動計算書", 4451, "ALLF", fields, draw,
                  "The financial statements report's statement of changes in equity, in the vertical form: 54 "
                  "lines of caption, label, sub-label and amount (lines 55-57 stay blank), the company and the "
                  "report's last day.")


def variant(form, base, title, comment, **members):
    d = {"_comment": comment, "form": form, "title": title, "extends": base}
    d.update(members)
    return d


def older_variants():
    _, bs_draw = balance_sheet_draw("資　本　の　部")
    return [
        variant("HRB140A", "HRB145A", "決算報告書（表紙）", "The older edition's cover: the current edition's."),
        variant("HRB140B", "HRB145B", "貸借対照表",
                "The older edition's balance sheet: the current edition's grid, the capital section (資本の部) "
                "over right rows 31-46.", replace_draw=True, draw=bs_draw),
        variant("HRB140C", "HRB145C", "損益計算書",
                "The older edition's profit and loss: the current edition's; right rows 34-35 carry "
                "前期未処分損益 and 当期未処分損益 with their captions in the record."),
        variant("HRB140D", "HRB145D", "製造（工事）原価報告書", "The older edition's cost report: the current edition's."),
    ]


def appropriation():
    y0, pitch = 44.0, 5.2
    rep = {"count": 18, "stride": APPR_ROW, "dy": pitch}
    bottom = round(y0 + 18 * pitch, 2)
    f_to, d_to = date_fields("終了日", APPR_TRAILER + 592, 120, 30)
    f_k, _ = date_fields("確定日付", APPR_TRAILER, 60, 238)   # its units are the record's 年月日
    ymd = [{"id": "年月日-" + u, "name": "年月日", "offset": APPR_TRAILER + 604, "length": 6, "kind": "X", "part": [2 * i, 2],
            "box": [70 + 10 * i, 238, 4, 6], "font": "head"} for i, u in enumerate("年月日")]
    audit_y = 168.0
    fields = [
        {"name": "科目", "offset": 0, "length": CAPTION, "kind": "X", "box": [42, y0, 62, pitch], "repeat": rep},
        {"name": "金額", "offset": CAPTION, "length": 11, "kind": "S9", "edit": AMOUNT, "minus": "△",
         "box": [110, y0, 56, pitch], "font": "num", "align": "right", "repeat": rep},
        {"name": "終了日元号", "offset": APPR_TRAILER + 588, "length": 4, "kind": "X", "box": [110, 30, 10, 6],
         "font": "head"},
        {"name": "監査報告", "offset": APPR_TRAILER + 8, "length": 72, "kind": "X", "box": [24, audit_y, 164, 6.5],
         "font": "head", "repeat": {"count": 7, "stride": 72, "dy": 7.5}},
        {"name": "確定日付元号", "offset": APPR_TRAILER + 600, "length": 4, "kind": "X", "box": [50, 238, 10, 6],
         "font": "head"},
        {"name": "事業所名", "offset": APPR_TRAILER + 512, "length": 40, "kind": "X", "box": [90, 250, 100, 7],
         "font": "head"},
        {"name": "代表者", "offset": APPR_TRAILER + 552, "length": 36, "kind": "X", "box": [90, 259, 100, 7],
         "font": "head"},
    ] + f_to + f_k + ymd
    draw = [
        text("利　益　処　分　計　算　書", [40, 12, 130, 10], "title", "center"),
        line(60, 22.5, 150, 22.5, 0.35),
        rect([38, 38, 134, bottom - 38 + 1], 0.35),
        line(106, 38, 106, bottom + 1, 0.15),
        line(38, y0 + pitch, 172, y0 + pitch, 0.05, color="#B0B0B0", repeat={"count": 17, "dy": pitch}),
        text("至", [104, 30, 5, 6], "head"),
        text("監　査　報　告　書", [40, 150, 130, 10], "title", "center"),
        line(60, 160.5, 150, 160.5, 0.35),
        rect([20, 164, 172, 60], 0.3),
        text("事業所名", [60, 250, 28, 7], "head"), text("代表者", [60, 259, 28, 7], "head"),
        text("確定日付", [24, 238, 24, 6], "head"),
    ] + d_to
    return layout("HRB140E", "利益処分計算書", APPR_TRAILER + 610, "ALLF", fields, draw,
                  "The older edition's profit appropriation statement (18 lines of a caption and an amount) with the "
                  "audit report below it (seven lines of 36 full-width characters), the 確定日付 with its era name "
                  "and 年月日 (blank when the date is zero), the company and the representative.")


def main():
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "layouts")
    for lay in [cover(), balance_sheet(), profit_and_loss(), cost_report(), equity(), appropriation()] + older_variants():
        with open(os.path.join(out, lay["form"] + ".json"), "w", encoding="utf-8") as f:
            json.dump(lay, f, ensure_ascii=False, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()
