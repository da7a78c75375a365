#!/usr/bin/env python3
"""Writes the print records of the six printed pages of the real-estate statements
(print_hrb160a.h ... print_hrb160f.h) and their layouts (layouts/HRB160A.json ... HRB160F.json)
from the field tables below: each record field once, with where it lands on the sheet.
Run from this folder: python3 print/pages.py; review the diff of all twelve outputs.

Where a payee or tenant table keeps the name in its "...ADDR" field and the address in its
"...NAME" field, the print field is named by what it holds and stands in the box of that
caption, so that a name is always printed under 氏名."""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "common", "print"))
import cover  # noqa: E402  (the statement pages' common items)

SJIS_KIND = {"X": "X", "N": "N", "U": "9", "S": "S9"}


class Field:
    """One field of a print record: kind X text, N full-width text, U unsigned zoned digits,
    S signed zoned digits; occurs/stride for a table of rows a fixed distance apart."""

    def __init__(self, cpp, name, off, length, kind, occurs=1, stride=0, scale=0):
        self.cpp, self.name, self.off, self.len, self.kind = cpp, name, off, length, kind
        self.occurs, self.stride, self.scale = occurs, stride or length, scale

    def decl(self):
        if self.kind in "XN":
            args = f'"{self.name}", {self.off}, {self.len}'
            if self.occurs > 1:
                args += f", {self.occurs}, {self.stride}"
            return f"static constexpr files::{self.kind} {self.cpp}{{{args}}};"
        sign = "true" if self.kind == "S" else "false"
        args = f'"{self.name}", {self.off}, {self.len}, {self.scale}, {sign}'
        if self.occurs > 1:
            args += f", {self.occurs}, {self.stride}"
        return f"static constexpr files::Zoned {self.cpp}{{{args}}};"


def edit(n, signed):
    """An edit pattern of n digit places with separators (a leading minus place when signed)."""
    places = []
    for i in range(n):
        from_right = n - 1 - i
        places.append(("9" if from_right == 0 else ("-" if signed else "Z")))
        if from_right and from_right % 3 == 0:
            places.append(",")
    return ("-" if signed else "") + "".join(places)


class Page:
    def __init__(self, form, group, size, title, comment, header_comment):
        self.form, self.group, self.size, self.title = form, group, size, title
        self.comment, self.header_comment = comment, header_comment
        self.fields, self.arrays, self.layout_fields, self.draw = [], [], [], []
        self.placement = (0.0, 0.0, 1.0)

    # ---- the record
    def f(self, *a, **k):
        fld = Field(*a, **k)
        self.fields.append(fld)
        return fld

    def array(self, cpp, name, offs, length, kind):
        """Elements at irregular offsets: one field each, named with its line number."""
        elems = [Field(f"{cpp}[{i}]", f"{name}{i + 1}", o, length, kind) for i, o in enumerate(offs)]
        self.arrays.append((cpp, kind, elems))
        return elems

    # ---- the sheet
    def text(self, x, y, w, h, s, font="cap", align="left"):
        d = {"type": "text", "text": s, "box": [round(x, 2), round(y, 2), w, h], "font": font}
        if align != "left":
            d["align"] = align
        self.draw.append(d)

    def rect(self, x, y, w, h, width=0.15):
        self.draw.append({"type": "rect", "box": [round(x, 2), round(y, 2), round(w, 2), round(h, 2)], "width": width})

    def put(self, fld, x, y, w, h=4.2, dy=None, font=None, align=None, element=None, id=None):
        """The field (or one element of a table field) in the box; a table's rows dy apart."""
        d = {"name": fld.name, "offset": fld.off, "length": fld.len, "kind": SJIS_KIND[fld.kind],
             "box": [round(x, 2), round(y, 2), round(w, 2), h]}
        if id:
            d["id"] = id
        if fld.kind in "US":
            d["edit"] = edit(fld.len, fld.kind == "S") if not fld.scale else "9." + "9" * fld.scale
            if fld.scale:
                d["scale"] = fld.scale
            d["blank_zero"] = True
            d["align"] = "right"
            d["font"] = font or "num"
        else:
            d["font"] = font or "text"
        if align:
            d["align"] = align
        if fld.occurs > 1 and dy is not None:
            d["repeat"] = {"count": fld.occurs, "stride": fld.stride, "dy": dy}
        self.layout_fields.append(d)

    def table(self, x0, y0, rows, row_h, cols, head_h=7, label=None, head_font="small"):
        """A ruled table: cols = [(caption, width, field or list of row fields or None)]; a list
        gives each row its own field (rows at irregular offsets); a caption of two lines ("\\n")
        takes half the head each."""
        x = x0
        if label:
            self.text(x0, y0 - 5, 80, 4.5, label, "head")
        for cap, w, fld in cols:
            self.rect(x, y0, w, head_h)
            lines = cap.split("\n")
            for i, line in enumerate(lines):
                lh = (head_h - 1.2) / len(lines)
                self.text(x + 0.3, y0 + 0.6 + i * lh, w - 0.6, lh, line, head_font, "center")
            for r in range(rows):
                self.rect(x, y0 + head_h + r * row_h, w, row_h)
            if isinstance(fld, list):
                for r, e in enumerate(fld):
                    if e is not None:
                        self.put(e, x + 0.6, y0 + head_h + r * row_h + (row_h - 4.2) / 2, w - 1.2)
            elif fld is not None:
                self.put(fld, x + 0.6, y0 + head_h + (row_h - 4.2) / 2, w - 1.2, dy=row_h)
            x += w
        return y0 + head_h + rows * row_h

    # ---- the common items of statement pages (statements/common/print/cover.py)
    @staticmethod
    def rec(fld):
        """A record field as the common items take it."""
        return (fld.name, fld.off, fld.len, SJIS_KIND[fld.kind])

    def cover_items(self, fields, draws, end):
        """Lays the items out; returns where they end."""
        self.layout_fields.extend(fields)
        self.draw.extend(draws)
        return end

    def blank_rows(self, fld, rows):
        """Rows of a table field where the form prints a caption of its own: the builder leaves
        them blank."""
        next(f for f in self.layout_fields if f["name"] == fld.name)["blank_rows"] = rows

    # ---- the page on the sheet
    def place(self, dx=0.0, dy=0.0, scale=1.0):
        """Where the page lands on the sheet: a position x, y drawn above prints at x * scale + dx,
        y * scale + dy, and every length and font size is times scale.  The whole page moves (or
        shrinks) into the printable area as one, so that it keeps the form's proportions."""
        self.placement = (dx, dy, scale)

    def fit(self, top, bottom, area=(8.5, 288.5)):
        """Scales the page from `top` to `bottom` into the printable area's height, centred across."""
        s = (area[1] - area[0]) / (bottom - top)
        self.place(105 * (1 - s), area[0] - top * s, s)

    def placed(self, items):
        """The items as the placement puts them on the sheet."""
        dx, dy, s = self.placement
        if (dx, dy, s) == (0.0, 0.0, 1.0):
            return items
        out = []
        for it in items:
            it = dict(it)
            if "box" in it:
                x, y, w, h = it["box"]
                it["box"] = [round(x * s + dx, 2), round(y * s + dy, 2), round(w * s, 2), round(h * s, 2)]
            for end in ("from", "to"):
                if end in it:
                    it[end] = [round(it[end][0] * s + dx, 2), round(it[end][1] * s + dy, 2)]
            if "repeat" in it:
                it["repeat"] = {k: (round(v * s, 2) if k in ("dx", "dy") else v) for k, v in it["repeat"].items()}
            if isinstance(it.get("font"), dict) and "size" in it["font"]:
                it["font"] = dict(it["font"], size=round(it["font"]["size"] * s, 2))
            out.append(it)
        return out

    def fonts(self):
        s = self.placement[2]
        fonts = {"default": {"face": "ＭＳ 明朝", "size": 8},
                 "title": {"face": "ＭＳ 明朝", "size": 13, "bold": True},
                 "head": {"face": "ＭＳ 明朝", "size": 9, "bold": True},
                 "cap": {"face": "ＭＳ 明朝", "size": 6.5}, "small": {"face": "ＭＳ 明朝", "size": 5.5},
                 "no": {"face": "ＭＳ ゴシック", "size": 6}, "num": {"face": "ＭＳ ゴシック", "size": 7.5},
                 "text": {"face": "ＭＳ ゴシック", "size": 7}}
        if s != 1.0:
            for f in fonts.values():
                f["size"] = round(f["size"] * s, 2)
        return fonts

    # ---- output
    def write(self):
        struct = self.form
        out = [f"// Print record of {self.header_comment} (form \"{self.form}\", item group \"{self.group}\"),",
               f"// {self.size} bytes.  Texts are CP932 padded with blanks (full-width texts with full-width",
               "// blanks), digits zoned (signed items with the sign in the zone of the last digit); a value a",
               "// field cannot hold is the overflow mark.  Written by print/pages.py.",
               "#pragma once", "", '#include "common/records/layout_support.h"', "", "namespace hrb::hrb160 {", "",
               f"struct {struct} : files::Layout<{struct}, {self.size}> {{",
               f'  static constexpr std::string_view kId = "{self.form}";',
               f'  static constexpr std::string_view kForm = "{self.form}";',
               f'  static constexpr std::string_view kGroup = "{self.group}";', ""]
        for fld in self.fields:
            out.append("  " + fld.decl())
        for cpp, kind, elems in self.arrays:
            t = {"X": "X", "N": "N", "U": "Zoned", "S": "Zoned"}[kind]
            out.append(f"  static constexpr files::{t} {cpp}[] = {{")
            for e in elems:
                if kind in "XN":
                    out.append(f'      {{"{e.name}", {e.off}, {e.len}}},')
                else:
                    out.append(f'      {{"{e.name}", {e.off}, {e.len}, 0, {"true" if kind == "S" else "false"}}},')
            out.append("  };")
        out.append("")
        out.append("  static constexpr files::FieldInfo kFields[] = {")
        names = [f.cpp for f in self.fields] + [e.cpp for _, _, elems in self.arrays for e in elems]
        line = "     "
        for n in names:
            if len(line) + len(n) + 2 > 110:
                out.append(line)
                line = "     "
            line += f" {n},"
        out.append(line)
        out.append("  };")
        out.append("};")
        out.append(f"static_assert(records::fits<{struct}>());")
        out.append("")
        out.append("}  // namespace hrb::hrb160")
        with open(os.path.join(HERE, "..", f"print_{self.form.lower()}.h"), "w", encoding="utf-8") as fh:
            fh.write("\n".join(out) + "\n")
        layout = {
            "_comment": self.comment + " Written by statements/HRB160/print/pages.py.",
            "form": self.form, "title": self.title,
            "page": {"size": "A4", "orientation": "portrait", "margins": [8, 8, 8, 8]},
            "fonts": self.fonts(),
            "groups": {self.group: {"role": "page", "length": self.size}},
            "fields": self.placed(self.layout_fields), "draw": self.placed(self.draw)}
        with open(os.path.join(HERE, "..", "..", "..", "layouts", f"{self.form}.json"), "w", encoding="utf-8") as fh:
            fh.write(json.dumps(layout, ensure_ascii=False, indent=1) + "\n")


def circled(n):
    return chr(0x2460 + n - 1) if n <= 20 else chr(0x3251 + n - 21)


def others_count(p, fld, y):
    """The others' row caption その他（ n 人分） with the count between its brackets."""
    p.text(8, y, 8, 4.2, "その他（", "small")
    p.put(fld, 16, y, 5)
    p.text(21.5, y, 6, 4.2, "人分）", "small")


def two_digit_date(p, x, y, parts, era=None):
    """Era, year, month, day boxes in a row: parts = [(field, unit caption)]."""
    if era is not None:
        p.put(era, x, y, 9)
        x += 10
    for fld, unit in parts:
        p.put(fld, x, y, 6)
        wide = max(4, 2.4 * len(unit))   # a unit of several characters gets their room
        p.text(x + 6.2, y, wide, 4.2, unit)
        x += 7 + wide


# ------------------------------------------------------------------ blue return, page 1
def page_a():
    p = Page("HRB160A", "SCREEN", 653, "青色申告決算書（不動産所得用）１頁　損益計算書",
             "Blue real-estate return, page 1 (the edition of 23 lines with line 21 the income before the special deduction): the cover particulars and the profit and loss, on A4 plain paper. One record a page.",
             "page 1 of the blue real-estate return")
    F = p.f
    nendo = F("NENDO", "年度", 0, 2, "U")
    nengo = F("NENGO", "年号", 2, 4, "N")
    adr1 = F("ADR1", "住所１", 6, 40, "X")
    kana = F("KANA", "フリガナ", 46, 20, "X")
    zeiadr = F("ZEIADR", "税理士所在地", 66, 16, "X")
    adr2 = F("ADR2", "住所２", 82, 40, "X")
    name = F("NAME", "氏名", 122, 36, "X")
    zeiname = F("ZEINAME", "税理士氏名", 158, 16, "X")
    tel = F("TEL", "電話番号", 174, 16, "X")
    syoku = F("SYOKU", "職業", 190, 40, "X")
    zeitel = F("ZEITEL", "税理士電話", 230, 16, "X")
    snengo = F("SNENGO", "作成年号", 246, 4, "N")
    sak = [F("SAK_YY", "作成年", 250, 2, "U"), F("SAK_MM", "作成月", 252, 2, "U"), F("SAK_DD", "作成日", 254, 2, "U")]
    period = [F("JMM", "開始月", 256, 2, "U"), F("JDD", "開始日", 258, 2, "U"), F("IMM", "終了月", 260, 2, "U"),
              F("IDD", "終了日", 262, 2, "U")]
    seq = "G1 K14 G14 G2 K15 G15 G3 K16 G16 G17 G4 G18 K5 G5 G19 K6 G6 K7 G7 G20 K8 G8 G21 K9 G9 G22 K10 G10 G23 K11 G11 K12 G12 K13 G13 K3".split()
    off, gak, knm = 264, {}, {}
    for t in seq:
        n = int(t[1:])
        if t[0] == "G":
            gak[n] = off
            off += 9
        else:
            knm[n] = off
            off += 14
    assert off == 653 and sorted(gak) == list(range(1, 24)), off
    g = p.array("GAK", "金額", [gak[n] for n in range(1, 24)], 9, "S")
    named = sorted(knm)
    k = p.array("KNM", "科目名", [knm[n] for n in named], 14, "X")

    p.cover_items(*cover.year_title(p.rec(nengo), p.rec(nendo), "年分　所得税青色申告決算書（不動産所得用）",
                                    49, 11, 7, "title", 13))
    p.rect(10, 24, 190, 44, 0.3)
    rows = [("住　所", adr1, 27), (None, adr2, 33), ("フリガナ", kana, 39), ("氏　名", name, 45), ("電　話", tel, 51),
            ("職　業", syoku, 57)]
    for cap, fld, y in rows:
        if cap:
            p.text(12, y, 16, 4.2, cap)
        p.put(fld, 30, y, 85)
    p.text(122, 27, 30, 4.2, "依頼税理士等")
    for cap, fld, y in (("事務所所在地", zeiadr, 33), ("氏　名", zeiname, 39), ("電　話", zeitel, 45)):
        p.text(122, y, 16, 4.2, cap)
        p.put(fld, 140, y, 55)
    p.text(12, 63, 5, 4.2, "自")
    end = p.cover_items(*cover.date(None, [(p.rec(period[0]), "月"), (p.rec(period[1]), "日")], 18, 63, 4.2,
                                    ("num", 7.5), ("cap", 6.5)))
    p.text(end + 2, 63, 5, 4.2, "至")
    p.cover_items(*cover.date(None, [(p.rec(period[2]), "月"), (p.rec(period[3]), "日")], end + 8, 63, 4.2,
                              ("num", 7.5), ("cap", 6.5)))
    p.text(122, 63, 10, 4.2, "作成")
    p.cover_items(*cover.date(p.rec(snengo), [(p.rec(sak[0]), "年"), (p.rec(sak[1]), "月"), (p.rec(sak[2]), "日")],
                              128, 63, 4.2, ("num", 7.5), ("cap", 6.5)))

    p.text(20, 74, 170, 6, "損　益　計　算　書", "head", "center")
    captions = {1: "賃　　貸　　料", 2: "礼金・権利金・更新料", 4: "計", 17: "その他の経費", 18: "計",
                19: "差　引　金　額（④－⑱）", 20: "専　従　者　給　与",
                21: "青色申告特別控除前の所得金額（⑲－⑳）", 22: "青色申告特別控除額", 23: "所得金額（㉑－㉒）"}
    groups = {1: "収入金額", 5: "必要経費", 14: "必要経費"}
    cols = [(range(1, 14), 12), (range(14, 24), 107)]
    for lines, x0 in cols:
        for i, n in enumerate(lines):
            y = 82 + i * 7.5
            p.rect(x0 + 8, y, 83, 7.5)
            p.text(x0 + 8.5, y + 1.6, 4, 4.2, circled(n), "no")
            if n in knm:
                p.put(k[named.index(n)], x0 + 13, y + 1.6, 38)
            else:
                p.text(x0 + 13, y + 1.6, 40, 4.2, captions[n], "small" if len(captions[n]) > 10 else "cap")
            p.put(g[n - 1], x0 + 60, y + 1.6, 30)
        for first, cap in groups.items():
            if first in lines:
                span = {1: 4, 5: 9, 14: 5}[first]
                y = 82 + (first - lines[0]) * 7.5
                p.rect(x0, y, 8, span * 7.5)
                step = span * 7.5 / len(cap)
                for i, ch in enumerate(cap):
                    p.text(x0 + 1, y + i * step + (step - 4.2) / 2, 6, 4.2, ch, "cap", "center")
    return p


# ------------------------------------------------------------------ blue return, page 2
def page_b():
    p = Page("HRB160B", "ALLF", 2457, "青色申告決算書（不動産所得用）２頁　不動産所得の収入の内訳",
             "Blue real-estate return, page 2: the rental income by property and tenant, 20 rows and the total row. One record a page.",
             "page 2 of the blue real-estate return")
    F = p.f
    R, S = 21, 117
    addr = F("TENANT_ADDR", "賃借人住所", 0, 20, "X", R, S)   # from KA-U-CHINNAME
    yoto = F("SYAKUYA", "借家１", 20, 4, "X", R, S)
    syozai = F("SYOZAI", "不動産住所", 24, 20, "X", R, S)
    chname = F("TENANT_NAME", "賃借人氏名", 44, 20, "X", R, S)   # from KA-U-CHINADR
    menseki = F("MENSEKI", "面積", 64, 4, "U", R, S)
    mon = F("MONGAKU", "賃貸料月", 68, 7, "S", R, S)
    nen = F("NENGAKU", "賃貸料年", 75, 9, "S", R, S)
    rei = F("REIKIN", "礼金", 84, 8, "S", R, S)
    mei = F("MEIGISHO", "名義書", 92, 7, "S", R, S)
    hos = F("HOSHOKIN", "保証金", 99, 8, "S", R, S)
    ji = F("KIKANJI", "自年月", 107, 5, "X", R, S)
    itaru = F("KIKANI", "至年月", 112, 5, "X", R, S)
    p.cover_items(*cover.page_title("青色申告決算書（不動産所得用）", 2, 40, 8, 7, "title", 13))
    y = p.table(6, 30, R, 10.5, [
        ("用途", 9, yoto), ("不動産の所在地", 29, syozai), ("賃借人の氏名", 26, chname), ("賃借人の住所", 26, addr),
        ("契約期間\n自", 10, ji), ("契約期間\n至", 10, itaru), ("面積", 9, menseki), ("賃貸料\n月額", 14, mon),
        ("賃貸料\n年額", 17, nen), ("礼金・権利金\n更新料", 15, rei), ("名義書換料\nその他", 12, mei),
        ("保証金\n敷金", 15, hos)], head_h=9, label="不動産所得の収入の内訳")
    p.text(8, 30 + 9 + 20 * 10.5 + 3, 10, 4.2, "計", "cap")
    p.blank_rows(yoto, [R])   # the total row's 計
    # The table is 192 mm wide: centred in the printable area.
    p.place(dx=3)
    return p


# ------------------------------------------------------------------ the depreciation rows of both statements
def depreciation(p, y0):
    R, S = 9, 94
    F = p.f
    months = F("SYOKIKAN", "償却期間", 0, 5, "X", R, S)
    name = F("GENKANM", "減価償却名", 5, 10, "X", R, S)
    area = F("MENSEKI", "面積", 15, 5, "U", R, S)
    cost = F("SYUTOKUGAK", "取得価格", 20, 9, "S", R, S)
    basis = F("KISOGAK", "償却基礎額", 29, 9, "S", R, S)
    method = F("HOHO", "償却方法", 38, 4, "X", R, S)
    life = F("TAIYO", "耐用年数", 42, 3, "U", R, S)
    rate = F("SYORIT", "償却率", 45, 4, "U", R, S, scale=3)
    hutu = F("HUTU", "普通償却", 49, 7, "S", R, S)
    wari = F("WARI", "割増償却", 56, 7, "S", R, S)
    gokei = F("GOKEI", "償却費合計", 63, 7, "S", R, S)
    waria = F("WARIA", "貸付割合", 70, 3, "U", R, S)
    keihi = F("KEIHI", "必要経費", 73, 7, "S", R, S)
    zan = F("ZANDAKA", "未償却残高", 80, 9, "S", R, S)
    ym = F("SYUTOKUYM", "取得年月", 89, 5, "X", R, S)
    y = p.table(6, y0, R, 6, [
        ("減価償却資産の名称等", 19, name), ("面積又は数量", 10, area), ("取得年月", 10, ym), ("取得価額", 16, cost),
        ("償却の基礎になる金額", 16, basis), ("償却方法", 9, method), ("耐用年数", 8, life), ("償却率", 9, rate),
        ("本年中の償却期間", 10, months), ("普通償却費", 13, hutu), ("割増償却費", 13, wari),
        ("本年分の償却費合計", 13, gokei), ("貸付割合", 8, waria), ("本年分の必要経費算入額", 13, keihi),
        ("未償却残高", 16, zan)], head_h=9, label="○減価償却費の計算")
    p.text(8, y - 6 + 0.9, 10, 4.2, "計", "cap")
    p.blank_rows(name, [R])
    return y + 6


# ------------------------------------------------------------------ blue return, page 3
def page_c():
    p = Page("HRB160C", "ALLF", 1681, "青色申告決算書（不動産所得用）３頁　減価償却費・借入金利子・地代家賃・報酬・給与",
             "Blue real-estate return, page 3: the depreciation schedule (eight assets or a reference to the schedule with the count, and the totals), the loan interest with its total, the rent paid, the fees, the family employee and the wages. One record a page.",
             "page 3 of the blue real-estate return")
    p.cover_items(*cover.page_title("青色申告決算書（不動産所得用）", 3, 40, 8, 7, "title", 13))
    y = depreciation(p, 26)
    A = p.array
    loan_name = A("K_NAME", "利子支払先氏名", [846, 978, 1110, 1181], 20, "X")   # KA-K-ADDR
    loan_addr = A("K_ADDR", "利子支払先住所", [886, 1018, 1130, 1201], 20, "X")   # KA-K-SNAME
    loan_bal = A("K_KARIIRE", "期末借入金", [906, 1038, 1150, 1221, 1292], 11, "S")
    loan_int = A("K_RISI", "本年中の利子", [917, 1049, 1161, 1232, 1303], 9, "S")
    loan_exp = A("K_KEIHI", "利子必要経費", [926, 1058, 1170, 1241, 1312], 11, "S")
    y = p.table(6, y + 8, 5, 6, [("支払先の氏名", 45, loan_name + [None]), ("支払先の住所", 55, loan_addr + [None]),
                                  ("期末現在の借入金等の金額", 30, loan_bal), ("本年中の利子割引料", 30, loan_int),
                                  ("左のうち必要経費算入額", 30, loan_exp)], label="○借入金利子の内訳")
    p.text(8, y - 6 + 0.9, 10, 4.2, "計", "cap")
    rent_name = A("C_NAME", "地代支払先氏名", [1377, 1503], 20, "X")   # KA-C-ADDR
    rent_addr = A("C_ADDR", "地代支払先住所", [1397, 1577], 20, "X")   # KA-C-NAME
    rent_prop = A("C_BUKEN", "賃借物件", [1417, 1597], 14, "X")
    rent_key = A("C_KENKO", "権利金更新料", [1663, 1672], 9, "S")
    rent_rent = A("C_CHINSYAKU", "賃借料", [1431, 1611], 9, "S")
    rent_exp = A("C_KEIHI", "地代必要経費", [1440, 1620], 9, "S")
    y = p.table(6, y + 8, 2, 6, [("支払先の氏名", 38, rent_name), ("支払先の住所", 44, rent_addr), ("賃借物件", 30, rent_prop),
                                  ("権利金・更新料", 26, rent_key), ("賃借料", 26, rent_rent),
                                  ("左のうち必要経費算入額", 26, rent_exp)], label="○地代家賃の内訳")
    fee_name = A("Z_NAME", "報酬支払先氏名", [866, 998], 20, "X")   # KA-Z-ADDR
    fee_addr = A("Z_ADDR", "報酬支払先住所", [937, 1069], 20, "X")   # KA-Z-NAME
    fee = A("Z_HOSYU", "報酬の金額", [957, 1089], 7, "S")
    fee_exp = A("Z_KEIHI", "報酬必要経費", [964, 1096], 7, "S")
    fee_tax = A("Z_GENSEN", "報酬源泉徴収税額", [971, 1103], 7, "S")
    y = p.table(6, y + 8, 2, 6, [("支払先の氏名", 45, fee_name), ("支払先の住所", 55, fee_addr),
                                  ("本年中の報酬等の金額", 30, fee), ("左のうち必要経費算入額", 30, fee_exp),
                                  ("所得税の源泉徴収税額", 30, fee_tax)], label="○税理士・弁護士等の報酬・料金の内訳")
    F = p.f
    sj = [F("SJ_NAME", "専従者氏名", 1323, 14, "X"), F("SJ_ZOKUGARA", "続柄", 1337, 4, "X"),
          F("SJ_AGE", "専従者年齢", 1341, 3, "U"), F("SJ_TUKISU", "従事月数", 1344, 2, "U"),
          F("SJ_KYUYO", "専従者給料", 1346, 8, "S"), F("SJ_SYOYO", "専従者賞与", 1354, 8, "S"),
          F("SJ_GOKEI", "専従者合計", 1362, 8, "S"), F("SJ_GENSEN", "専従者源泉", 1370, 7, "S")]
    y = p.table(6, y + 8, 1, 6, [("氏名", 40, sj[0]), ("続柄", 16, sj[1]), ("年齢", 14, sj[2]), ("従事月数", 16, sj[3]),
                                  ("給料", 26, sj[4]), ("賞与", 26, sj[5]), ("合計", 26, sj[6]),
                                  ("源泉徴収税額", 26, sj[7])], label="○専従者給与の内訳")
    wn = A("W_NAME", "給与氏名", [1449, 1523], 18, "X")
    wa = A("W_AGE", "給与年齢", [1467, 1541], 3, "U")
    wm = A("W_TUKISU", "給与月数", [1470, 1544], 2, "U")
    wk = A("W_KYUYO", "給料賃金", [1472, 1546, 1632], 8, "S")
    ws = A("W_SYOYO", "賞与", [1480, 1554, 1640], 8, "S")
    wg = A("W_GOKEI", "給与合計", [1488, 1562, 1648], 8, "S")
    wt = A("W_GENSEN", "給与源泉", [1496, 1570, 1656], 7, "S")
    others = F("W_NINZU", "その他人数", 1629, 3, "U")
    y = p.table(6, y + 8, 3, 6, [("氏名", 40, wn + [None]), ("年齢", 16, wa + [None]), ("従事月数", 16, wm + [None]),
                                  ("給料賃金", 26, wk), ("賞与", 26, ws), ("合計", 26, wg), ("源泉徴収税額", 26, wt)],
                label="○給料賃金の内訳")
    others_count(p, others, y - 6 + 0.9)
    p.place(dx=4)   # the left edge where the covers have theirs
    return p


# ------------------------------------------------------------------ blue return, page 4
def page_d():
    p = Page("HRB160D", "ALLF", 2004, "青色申告決算書（不動産所得用）４頁　貸借対照表",
             "Blue real-estate return, page 4: the balance sheet with its dates and totals and the special circumstances of the year. One record a page.",
             "page 4 of the blue real-estate return")
    F = p.f
    R, S = 23, 86
    end_l = F("KIMATU_L", "期末残左", 0, 11, "S", R, S)
    end_r = F("KIMATU_R", "期末残右", 11, 11, "S", R, S)
    name_r = F("KAMOKU_R", "科目名右", 22, 14, "X", R, S)
    start_r = F("KISYU_R", "期首残右", 36, 11, "S", R, S)
    text = F("TOKUSYU", "特殊事情", 47, 14, "X", R, S)
    name_l = F("KAMOKU_L", "科目名左", 61, 14, "X", R, S)
    start_l = F("KISYU_L", "期首残高左", 75, 11, "S", R, S)
    nengo = F("NENGO", "年号", 1978, 4, "X")
    nendo = F("NENDO", "年度", 1982, 2, "U")
    head = [F("H_IMM", "現在月", 1984, 2, "U"), F("H_IDD", "現在日", 1986, 2, "U")]
    left = [F("L_JMM", "資産期首月", 1988, 2, "U"), F("L_JDD", "資産期首日", 1990, 2, "U"),
            F("L_IMM", "資産期末月", 1992, 2, "U"), F("L_IDD", "資産期末日", 1994, 2, "U")]
    right = [F("R_JMM", "負債期首月", 1996, 2, "U"), F("R_JDD", "負債期首日", 1998, 2, "U"),
             F("R_IMM", "負債期末月", 2000, 2, "U"), F("R_IDD", "負債期末日", 2002, 2, "U")]
    # The page's title, the sheet's title with its date, and each column's date, as every cover
    # prints them (statements/common/print/cover.py).
    p.cover_items(*cover.page_title("青色申告決算書（不動産所得用）", 4, 40, 8, 7, "title", 13))
    p.text(6, 15, 60, 5, "貸借対照表（資産負債調）", "head")
    p.cover_items(*cover.as_of(p.rec(nengo), [(p.rec(nendo), "年"), (p.rec(head[0]), "月"), (p.rec(head[1]), "日")],
                               142, 15, 5, ("text", 7), ("cap", 6.5)))
    y0 = 28
    p.text(6, y0 - 5, 90, 4.5, "資　産　の　部", "head", "center")
    p.text(104, y0 - 5, 90, 4.5, "負　債・資　本　の　部", "head", "center")
    p.table(6, y0, R, 6, [("科　目", 32, name_l), ("", 29, start_l), ("", 29, end_l)], head_h=9)
    p.table(104, y0, R, 6, [("科　目", 32, name_r), ("", 29, start_r), ("", 29, end_r)], head_h=9)
    # Each column's date in its own （　月　日） on the head's first line, 期首 or 期末 below it.
    small = ("small", 5.5), ("small", 5.5)
    for x, (jm, jd, im, idd) in ((38, left), (136, right)):
        for col, (m, d, cap) in enumerate(((jm, jd, "期首"), (im, idd, "期末"))):
            cx = x + 29 * col
            p.text(cx + 5, y0 + 1, 2.5, 3.5, "（", "small")
            end = p.cover_items(*cover.date(None, [(p.rec(m), "月"), (p.rec(d), "日")], cx + 7.5, y0 + 1, 3.5, *small))
            p.text(end - 0.8, y0 + 1, 2.5, 3.5, "）", "small")
            p.text(cx + 0.3, y0 + 5, 28.4, 3.5, cap, "small", "center")
    bottom = y0 + 9 + 22 * 6
    p.text(8, bottom + 0.9, 30, 4.2, "合　計", "cap")
    p.text(106, bottom + 0.9, 30, 4.2, "合　計", "cap")
    # Row 23 of both sides (合計) and row 22 of the right are the form's own captions: no record
    # text is printed there.
    p.text(106, bottom - 6 + 0.9, 30, 4.2, "青色申告特別控除前の所得金額", "small")
    p.blank_rows(name_l, [23])
    p.blank_rows(name_r, [22, 23])
    y1 = bottom + 14
    p.text(6, y1 - 5, 120, 4.5, "本年中における特殊事情", "head")
    p.rect(6, y1, 188, 23 * 4.6)
    p.put(text, 9, y1 + 0.3, 60, dy=4.6)
    p.place(dx=4)   # the left edge where the covers have theirs
    return p


# ------------------------------------------------------------------ income-and-expense statement, page 1
def page_e():
    p = Page("HRB160E", "ALLF", 2673, "収支内訳書（不動産所得用）１頁　収支計算・不動産所得の収入の内訳",
             "Income-and-expense statement for real-estate income, page 1: the cover, the income and expenses of 23 lines (line 20 the income before the family-employee deduction, line 22 the interest on debt for land) and the rental income by property and tenant, 20 rows and the total. One record a page.",
             "page 1 of the real-estate income-and-expense statement")
    F = p.f
    R, S = 21, 115
    caddr = F("TENANT_NAME", "賃借人氏名", 0, 14, "X", R, S)   # from KA-SU-CHINADR
    ji = F("KIKANJI", "期間自", 14, 5, "X", R, S)
    yoto = F("SYAKUYA", "貸家", 42, 4, "X", R, S)
    syozai = F("SYOZAI", "所在地", 46, 10, "X", R, S)
    cname = F("TENANT_ADDR", "賃借人住所", 56, 14, "X", R, S)   # from KA-SU-CHINNAME
    itaru = F("KIKANI", "期間至", 70, 5, "X", R, S)
    menseki = F("MENSEKI", "面積", 75, 3, "U", R, S)
    mon = F("MONGAKU", "賃借料月", 78, 7, "S", R, S)
    nen = F("NENGAKU", "賃借料年", 85, 9, "S", R, S)
    rei = F("REIKIN", "礼金", 94, 7, "S", R, S)
    mei = F("MEIGISHO", "名義書", 101, 7, "S", R, S)
    hos = F("HOSHOKIN", "保証金", 108, 7, "S", R, S)
    # The cover items after the rows, one after another, each text as wide as the statement data
    # holds it (the addresses, the occupation 40 bytes, the name 36, the tax accountant's 16): a
    # print record is no stored file, and a text the user typed prints whole.
    at = [2415]

    def C(cpp, name, length, kind):
        fld = F(cpp, name, at[0], length, kind)
        at[0] += length
        return fld
    nengo = C("NENGO", "年号", 4, "N")
    nendo = C("NENDO", "年度", 2, "U")
    adr1 = C("ADR1", "住所１", 40, "X")
    kana = C("KANA", "フリガナ", 20, "X")
    zeiadr = C("ZEIADR", "税理士所在地", 16, "X")
    adr2 = C("ADR2", "住所２", 40, "X")
    name = C("NAME", "氏名", 36, "X")
    bnengo = C("BNENGO", "生年号", 4, "N")
    birth = [C("B_YY", "生年", 2, "U"), C("B_MM", "生月", 2, "U"), C("B_DD", "生日", 2, "U")]
    zeiname = C("ZEINAME", "税理士氏名", 16, "X")
    syoku = C("SYOKU", "職業", 40, "X")
    tel = C("TEL", "電話番号", 16, "X")
    zeitel = C("ZEITEL", "税理士電話", 16, "X")
    g1 = C("GAK1", "賃貸料", 9, "S")
    g2 = C("GAK2", "礼金権利金更新料", 9, "S")
    snengo = C("SNENGO", "作成年号", 4, "N")
    sak = [C("SAK_YY", "作成年", 2, "U"), C("SAK_MM", "作成月", 2, "U"), C("SAK_DD", "作成日", 2, "U")]
    period = [C("JMM", "開始月", 2, "U"), C("JDD", "開始日", 2, "U"), C("IMM", "終了月", 2, "U"),
              C("IDD", "終了日", 2, "U")]
    p.size = at[0]

    # The year and the dates as every cover prints them (statements/common/print/cover.py).
    p.cover_items(*cover.year_title(p.rec(nengo), p.rec(nendo), "年分　収支内訳書（不動産所得用）", 49, 10, 7, "title", 13))
    p.rect(10, 21, 190, 38, 0.3)
    for cap, fld, y in (("住　所", adr1, 23), (None, adr2, 28), ("フリガナ", kana, 33), ("氏　名", name, 38),
                        ("職　業", syoku, 48), ("電　話", tel, 53)):
        if cap:
            p.text(12, y, 16, 4.2, cap)
        p.put(fld, 30, y, 75)
    p.text(12, 43, 16, 4.2, "生年月日")
    fonts = ("text", 7), ("cap", 6.5)
    p.cover_items(*cover.date(p.rec(bnengo), [(p.rec(birth[0]), "年"), (p.rec(birth[1]), "月"), (p.rec(birth[2]), "日")],
                              30, 43, 4.2, *fonts))
    p.text(112, 23, 30, 4.2, "税理士等")
    for cap, fld, y in (("所在地", zeiadr, 28), ("氏　名", zeiname, 33), ("電　話", zeitel, 38)):
        p.text(112, y, 16, 4.2, cap)
        p.put(fld, 130, y, 45)
    p.text(112, 48, 5, 4.2, "自")
    end = p.cover_items(*cover.date(None, [(p.rec(period[0]), "月"), (p.rec(period[1]), "日")], 118, 48, 4.2, *fonts))
    p.text(end + 2, 48, 5, 4.2, "至")
    p.cover_items(*cover.date(None, [(p.rec(period[2]), "月"), (p.rec(period[3]), "日")], end + 8, 48, 4.2, *fonts))
    p.text(112, 53, 10, 4.2, "作成")
    p.cover_items(*cover.date(p.rec(snengo), [(p.rec(sak[0]), "年"), (p.rec(sak[1]), "月"), (p.rec(sak[2]), "日")],
                              122, 53, 4.2, *fonts))

    # Income and expenses: lines 1 and 2 among the cover items, lines 3-23 on rows 1-21.
    p.text(10, 62, 100, 5, "収支計算", "head")
    captions = {1: "賃　　貸　　料", 2: "礼金・権利金・更新料", 3: "名義書換料その他", 5: "小　計", 6: "計",
                18: "小　計", 19: "経　費　計", 20: "専従者控除前の所得金額（⑥－⑲）", 21: "専　従　者　控　除",
                22: "土地等を取得するために要した負債の利子", 23: "所得金額（⑳－㉑）"}
    named = {4, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}
    RH = 5.2
    for n in range(1, 24):
        col, i = (0, n - 1) if n <= 12 else (1, n - 13)
        x0, y = 10 + col * 96, 68 + i * RH
        p.rect(x0, y, 94, RH)
        p.text(x0 + 0.5, y + 0.5, 4, 4.2, circled(n), "no")
        if n not in named:
            p.text(x0 + 5, y + 0.5, 50, 4.2, captions[n], "small" if len(captions[n]) > 10 else "cap")
    p.put(g1, 10 + 62, 68 + 0.5, 30)
    p.put(g2, 10 + 62, 68 + RH + 0.5, 30)
    # Row r holds line r + 2; the names of the named lines only.
    knm = p.array("KNM", "科目名", [19 + S * (n - 3) for n in sorted(named)], 14, "X")
    gak = p.array("GAK", "金額", [33 + S * (r - 1) for r in range(1, 22)], 9, "S")
    for r in range(1, 22):
        n = r + 2
        col, i = (0, n - 1) if n <= 12 else (1, n - 13)
        x0, y = 10 + col * 96, 68 + i * RH + 0.5
        if n in named:
            p.put(knm[sorted(named).index(n)], x0 + 5, y, 40)
        p.put(gak[r - 1], x0 + 62, y, 30)
    # The rental table as wide as the cover's frame above it.
    y = 68 + 12 * RH + 10
    bottom = p.table(10, y, R, 6.9, [
        ("用途", 9, yoto), ("所在地", 24, syozai), ("賃借人の氏名", 26, caddr), ("賃借人の住所", 26, cname),
        ("期間 自", 10, ji), ("期間 至", 10, itaru), ("面積", 8, menseki), ("月額", 14, mon), ("年額", 18, nen),
        ("礼金・権利金\n更新料", 15, rei), ("名義書換料\nその他", 15, mei), ("保証金\n敷金", 15, hos)],
        head_h=8, label="不動産所得の収入の内訳")
    p.text(12, y + 8 + 20 * 6.9 + 1.3, 10, 4.2, "計", "cap")
    p.blank_rows(yoto, [R])   # the total row's 計
    # From the title's top to the table's total row the page is taller than the printable area:
    # the whole page is scaled into it.
    p.fit(10 + (7 - 13 * 25.4 / 72) / 2, bottom)
    return p


# ------------------------------------------------------------------ income-and-expense statement, page 2
def page_f():
    p = Page("HRB160F", "ALLF", 1920, "収支内訳書（不動産所得用）２頁　減価償却費・給与・借入金利子・修繕費・地代家賃",
             "Income-and-expense statement for real-estate income, page 2: the depreciation schedule as on the blue return's page 3, the wages with their totals, the loan interest with the assets bought with the loans, the repairs, the rent paid and the special circumstances. One record a page.",
             "page 2 of the real-estate income-and-expense statement")
    p.cover_items(*cover.page_title("収支内訳書（不動産所得用）", 2, 40, 8, 7, "title", 13))
    y = depreciation(p, 26)
    A, F = p.array, p.f
    wn = A("W_NAME", "給与氏名", [1379, 1453], 18, "X")
    wa = A("W_AGE", "給与年齢", [1397, 1471], 3, "U")
    wm = A("W_TUKISU", "給与月数", [1400, 1474], 2, "U")
    wk = A("W_KYUYO", "給料賃金", [1402, 1476, 1654, 1562], 8, "S")
    ws = A("W_SYOYO", "賞与", [1410, 1484, 1662, 1570], 8, "S")
    wg = A("W_GOKEI", "給与合計", [1418, 1492, 1670, 1578], 8, "S")
    wt = A("W_GENSEN", "給与源泉", [1426, 1500, 1678, 1586], 7, "S")
    others = F("W_NINZU", "その他人数", 1559, 3, "U")
    y = p.table(6, y + 8, 4, 6, [("氏名", 40, wn + [None, None]), ("年齢", 16, wa + [None, None]),
                                  ("従事月数", 16, wm + [None, None]), ("給料賃金", 26, wk), ("賞与", 26, ws),
                                  ("合計", 26, wg), ("源泉徴収税額", 26, wt)], label="○給料賃金の内訳")
    others_count(p, others, y - 12 + 0.9)
    p.text(8, y - 6 + 0.9, 10, 4.2, "計", "cap")
    ln = A("SK_NAME", "利子支払先氏名", [846, 964, 1082, 1139], 14, "X")   # KA-SK-ADDR
    la = A("SK_ADDR", "利子支払先住所", [880, 998, 1096, 1153], 14, "X")   # KA-SK-SNAME
    lb = A("SK_KARIIRE", "期末借入金", [894, 1012, 1110, 1167, 1224], 11, "S")
    li = A("SK_RISI", "本年中の利子", [905, 1023, 1121, 1178, 1235], 9, "S")
    le = A("SK_KEIHI", "利子必要経費", [914, 1032, 1130, 1187, 1244], 9, "S")
    ls = A("SK_SISAN", "資産名", [1705, 1726, 1747, 1768], 10, "X")
    lt = A("SK_TOCHI", "取得資産金額", [1715, 1736, 1757, 1778, 1849], 11, "S")
    y = p.table(6, y + 8, 5, 6, [("支払先の氏名", 28, ln + [None]), ("支払先の住所", 30, la + [None]),
                                  ("期末現在の借入金等の金額", 26, lb), ("本年中の利子割引料", 24, li),
                                  ("左のうち必要経費算入額", 24, le), ("借入金で取得した資産の名称", 26, ls + [None]),
                                  ("その資産の取得価額", 30, lt)], label="○借入金利子の内訳")
    p.text(8, y - 6 + 0.9, 10, 4.2, "計", "cap")
    rn = A("S_NAME", "修繕支払先氏名", [860, 978], 20, "X")   # KA-S-ADDR
    ra = A("S_ADDR", "修繕支払先住所", [923, 1041], 20, "X")   # KA-S-NAME
    rw = A("S_KOJINAME", "工事名", [1617, 1691], 14, "X")
    ry = A("S_YY", "修繕年", [1611, 1685], 2, "U")
    rm = A("S_MM", "修繕月", [1613, 1687], 2, "U")
    rd = A("S_DD", "修繕日", [1615, 1689], 2, "U")
    rg = A("S_GAK", "修繕金額", [943, 1061], 7, "S")
    rk = A("S_KEIHI", "修繕必要経費", [950, 1068], 7, "S")
    y = p.table(6, y + 8, 2, 6, [("支払先の氏名", 34, rn), ("支払先の住所", 38, ra), ("工事の内容", 28, rw),
                                  ("年", 8, ry), ("月", 8, rm), ("日", 8, rd), ("本年中の支払金額", 30, rg),
                                  ("左のうち必要経費算入額", 30, rk)], label="○修繕費の内訳")
    cn = A("C_NAME", "地代支払先氏名", [1307, 1433], 20, "X")   # KA-C-ADDR
    ca = A("C_ADDR", "地代支払先住所", [1327, 1507], 20, "X")   # KA-C-NAME
    cp = A("C_BUKEN", "賃借物件", [1347, 1527], 14, "X")
    ck = A("C_KENKO", "権利金更新料", [1593, 1602], 9, "S")
    cr = A("C_CHINSYAKU", "賃借料", [1361, 1541], 9, "S")
    ce = A("C_KEIHI", "地代必要経費", [1370, 1550], 9, "S")
    y = p.table(6, y + 8, 2, 6, [("支払先の氏名", 36, cn), ("支払先の住所", 42, ca), ("賃借物件", 30, cp),
                                  ("権利金・更新料", 26, ck), ("賃借料", 26, cr), ("左のうち必要経費算入額", 28, ce)],
                label="○地代家賃の内訳")
    st = A("ST_TOKUSYU", "特殊事情", [1789, 1860], 60, "X")
    y += 8
    p.text(6, y - 5, 120, 4.5, "本年中における特殊事情", "head")
    p.rect(6, y, 188, 12)
    p.put(st[0], 9, y + 1, 180)
    p.put(st[1], 9, y + 6.5, 180)
    p.place(dx=4)   # the left edge where the covers have theirs
    return p


for page in (page_a(), page_b(), page_c(), page_d(), page_e(), page_f()):
    page.write()
