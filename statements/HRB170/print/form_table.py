"""The farm prints' schedules drawn as the forms draw them: a table is its title, a grey heading
band with the column captions (a caption over several columns in the upper half, theirs below),
the outer frame, the column rules and the row rules; a row can join columns into one cell with
a caption of its own (the total row's 計).  The general statements' prints look the same.

    t = Table(draw, x=7, y=90, cols=[("名　称", 20), ("金　額", 18)], head=8, rows=[6, 6, 6],
              title="…の計算", spans=[(1, 2, "本年中の育成費用")], joins=[(2, 0, 1, "計")])
    t.cell(col, row)   -> [x, y, width, height] of a cell (row -1 the heading)
"""

HEAD_FILL = "#EDEDED"
FRAME, HEAD_RULE, COL_RULE, ROW_RULE = 0.3, 0.2, 0.12, 0.1


def text(draw, x, y, s, font="cap", w=30, h=5, align="left"):
    d = {"type": "text", "text": s, "box": [round(x, 2), round(y, 2), round(w, 2), round(h, 2)], "font": font}
    if align != "left":
        d["align"] = align
    draw.append(d)


def caption(draw, box, s, font):
    """A caption centred in `box`, one line of the box's height for each line of `s`."""
    x, y, w, h = box
    lines = s.split("\n")
    for i, line in enumerate(lines):
        text(draw, x + 0.3, y + i * h / len(lines), line, font, w - 0.6, h / len(lines), "center")


def line(draw, a, b, width):
    draw.append({"type": "line", "from": [round(a[0], 2), round(a[1], 2)], "to": [round(b[0], 2), round(b[1], 2)],
                 "width": width})


class Table:
    def __init__(self, draw, x, y, cols, head, rows, title=None, spans=(), joins=(), font="small",
                 title_font="head", bands=(), vjoins=(), heads=(), shade=()):
        """`cols` (caption, width) left to right; `head` the heading's height; `rows` the rows'
        heights; `spans` (first, last, caption) headings over columns first..last, their own
        captions below; `heads` (first, last, caption) one heading over columns first..last, the
        heading's whole height; `joins` (row, first, last, caption) cells of one row over columns
        first..last; `vjoins` (col, first, last, caption) cells of one column over rows
        first..last; `bands` rows shaded as a heading of their own (a second heading within the
        table); `shade` (row, first, last) cells the form leaves without an entry, shaded."""
        self.xs = [x]
        for _, w in cols:
            self.xs.append(self.xs[-1] + w)
        self.ys = [y + head]
        for h in rows:
            self.ys.append(self.ys[-1] + h)
        self.top = y
        right, bottom = self.xs[-1], self.ys[-1]
        assert right <= 203.5, right
        if title:
            text(draw, x, y - 6, title, title_font, min(120, round(204 - x, 2)), 5.5)
        draw.append({"type": "rect", "box": [x, y, round(right - x, 2), head], "width": 0, "stroke": "none",
                     "fill": HEAD_FILL})
        for r in bands:
            draw.append({"type": "rect", "box": [x, round(self.ys[r], 2), round(right - x, 2), rows[r]], "width": 0,
                         "stroke": "none", "fill": HEAD_FILL})
        for r, a, b in shade:
            draw.append({"type": "rect", "box": [round(self.xs[a], 2), round(self.ys[r], 2),
                                                 round(self.xs[b + 1] - self.xs[a], 2), rows[r]], "width": 0,
                         "stroke": "none", "fill": HEAD_FILL})
        draw.append({"type": "rect", "box": [x, y, round(right - x, 2), round(bottom - y, 2)], "width": FRAME})
        spanned = {}
        for a, b, s in spans:
            caption(draw, [self.xs[a], y, self.xs[b + 1] - self.xs[a], head / 2], s, font)
            line(draw, (self.xs[a], y + head / 2), (self.xs[b + 1], y + head / 2), COL_RULE)
            for c in range(a, b + 1):
                spanned[c] = True
        headed = set()
        for a, b, s in heads:
            caption(draw, [self.xs[a], y, self.xs[b + 1] - self.xs[a], head], s, font)
            headed.update(range(a, b + 1))
        for c, (s, _) in enumerate(cols):
            if c in headed:
                continue
            top = y + head / 2 if c in spanned else y
            caption(draw, [self.xs[c], top, self.xs[c + 1] - self.xs[c], y + head - top], s, font)
        # Column rules, broken where a row joins the columns on both sides of the rule.
        joined = {}
        for r, a, b, s in joins:
            for c in range(a + 1, b + 1):
                joined.setdefault(c, set()).add(r)
            caption(draw, [self.xs[a], self.ys[r], self.xs[b + 1] - self.xs[a], rows[r]], s, "cap")
        for c in range(1, len(cols)):
            inner = any(a < c <= b for a, b, _ in spans)
            start = y + head if any(a < c <= b for a, b, _ in heads) else y + head / 2 if inner else y
            for r in range(len(rows) + 1):
                if r == len(rows) or r in joined.get(c, ()):
                    if self.ys[r] > start:
                        line(draw, (self.xs[c], start), (self.xs[c], self.ys[r]), COL_RULE)
                    start = self.ys[r + 1] if r < len(rows) else bottom
        line(draw, (x, y + head), (right, y + head), HEAD_RULE)
        for c, a, b, s in vjoins:
            caption(draw, [self.xs[c], self.ys[a], self.xs[c + 1] - self.xs[c], self.ys[b + 1] - self.ys[a]], s, "cap")
        # Row rules, broken where a column joins the rows above and below the rule.
        for r in range(1, len(rows)):
            start = x
            for c in sorted(c for c, a, b, _ in vjoins if a < r <= b):
                if self.xs[c] > start:
                    line(draw, (start, self.ys[r]), (self.xs[c], self.ys[r]), ROW_RULE)
                start = self.xs[c + 1]
            line(draw, (start, self.ys[r]), (right, self.ys[r]), ROW_RULE)

    def cell(self, col, row, last=None):
        """The box of a cell (row -1: the heading), or of columns col..last of a row."""
        last = col if last is None else last
        if row < 0:
            return [self.xs[col], self.top, self.xs[last + 1] - self.xs[col], self.ys[0] - self.top]
        return [self.xs[col], self.ys[row], self.xs[last + 1] - self.xs[col], self.ys[row + 1] - self.ys[row]]


# The depreciation schedule as both farm statements print it: the column's caption, its width
# and the name of the row's field (KA-G-… without its prefix; SYUTOKU: year and month in one cell).
DEPRECIATION = [("減価償却資産\nの名称等", 22, "GENKANM"), ("面積又\nは数量", 11, "MENSEKI"), ("取得\n年月", 12, "SYUTOKU"),
                ("取得価額", 18, "SYUTOKUGAK"), ("償却の基礎\nになる金額", 18, "KISOGAK"), ("償却\n方法", 8, "HOHO"),
                ("耐用\n年数", 7, "TAIYO"), ("償却率", 9, "SYORIT"), ("本年中の\n償却期間", 10, "SYOKIKAN"),
                ("本年分の\n普通償却費", 14, "HUTU"), ("割増\n償却費", 13, "WARI"), ("本年分の\n償却費合計", 14, "GOKEI"),
                ("事業\n専用割合", 8, "WARIA"), ("本年分の必要\n経費算入額", 14, "KEIHI"),
                ("未償却残高\n（期末残高）", 18, "ZANDAKA")]


def depreciation(draw, field, row, totals, stride, y=22):
    """The nine rows and the totals row; `row` maps a field's name (DEPRECIATION, SYUTOKUYY and
    SYUTOKUMM for the year and month) to its entry, placed in the first row and repeated nine
    times `stride` bytes apart, `totals` the map of the five totals; `field(entry, box,
    left=None, width=None)` places a field in a cell."""
    names = [n for _, _, n in DEPRECIATION]
    t = Table(draw, 7, y, [(c, w) for c, w, _ in DEPRECIATION], 10, [5.5] * 10, title="減価償却費の計算",
              joins=[(9, 0, 8, "計")])
    repeat = {"count": 9, "stride": stride, "dy": round(t.cell(0, 1)[1] - t.cell(0, 0)[1], 2)}
    placed = []
    for r in range(9):
        for c, name in enumerate(names):
            x, y0, w, h = box = t.cell(c, r)
            if name == "SYUTOKU":
                if r == 0:
                    placed.append(field(row["SYUTOKUYY"], box, 0, w / 2))
                    placed.append(field(row["SYUTOKUMM"], box, w / 2, w / 2))
                text(draw, x + w / 2 - 1, y0, "・", "small", 2, h, "center")
            elif name == "SYOKIKAN":   # months of the year, out of twelve
                if r == 0:
                    placed.append(field(row[name], box, 0, w - 4.5))
                text(draw, x + w - 5, y0, "/12", "small", 4.5, h)
            elif name == "WARIA":
                if r == 0:
                    placed.append(field(row[name], box, 0, w - 2.5))
                text(draw, x + w - 3, y0, "%", "small", 2.5, h)
            elif r == 0:
                placed.append(field(row[name], box))
    for f in placed:
        f["repeat"] = dict(repeat)
    for name, entry in totals.items():
        field(entry, t.cell(names.index(name), 9))
    return t


# The decimals a quantity's field keeps: T an area with its tenth, R a rate with three.
SCALE = {"T": 1, "R": 3}


def place(fields, entry, box, left=None, width=None, top=None, height=None):
    """Adds the layout field of a record field `entry` (its identifier, name, offset, length and
    kind: X text, 9 magnitude, S9 signed, T or R a quantity) to `fields`, in a cell: across it,
    or from `left` mm into it `width` mm wide, and from `top` mm down `height` mm high (one of two
    lines).  Amounts print with their separators, zero as blank."""
    ident, cap, o, ln, kind = entry[:5]
    x, y, w, h = box
    if left is not None:
        x, w = x + left, width
    if top is not None:
        y, h = y + top, height
    f = {"name": cap, "offset": o, "length": ln, "kind": "9" if kind == "Q" else kind,
         "box": [round(x + 0.5, 2), round(y + (h - 4.2) / 2, 2), round(w - 1, 2), 4.2]}
    if kind == "X":
        f["font"] = "text"
    else:
        f["font"] = "num"; f["align"] = "right"; f["blank_zero"] = True
        if kind in SCALE:
            f["kind"] = "9"; f["scale"] = SCALE[kind]; f["edit"] = {"T": "ZZZ9.9", "R": "9.999"}[kind]
        elif kind == "S9":
            f["edit"] = {9: "-,---,---,--9", 8: "---,---,--9", 7: "--,---,--9"}.get(ln, "-" * ln + "9")
        else:
            f["edit"] = {9: "ZZZ,ZZZ,ZZ9", 8: "ZZ,ZZZ,ZZ9", 7: "Z,ZZZ,ZZ9", 6: "ZZZZZ9", 4: "Z,ZZ9"}.get(ln, "Z" * (ln - 1) + "9")
    fields.append(f)
    return f


# The raising cost of fruit trees and livestock as both farm statements print it.
RAISING = [("果樹・牛馬\n等の名称", 18), ("取得\n年月日", 14), ("前年から\nの繰越額", 17), ("種苗費・\n種付料等", 15),
           ("肥料・農薬\n・飼料等", 15), ("小　計", 17), ("果実等の\n収入金額", 15), ("加算する\n金額", 17),
           ("成熟したもの\nの取得価額", 17), ("次年へ繰り\n越す金額", 17)]


def raising(draw, field, rows, totals, methods, y=97):
    """The rows (each its name, acquisition date and eight amounts), the totals row of the eight
    amounts and, beside them, the five lines of the method; `field` as for depreciation."""
    t = Table(draw, 7, y, RAISING, 11, [6.5] * (len(rows) + 1), title="果樹・牛馬等の育成費用の計算",
              spans=[(3, 5, "本年中の育成費用")], joins=[(len(rows), 0, 1, "計")])
    for r, (name, date, amounts) in enumerate(rows):
        field(name, t.cell(0, r))
        field(date, t.cell(1, r))["edit"] = "Z9/99/99"
        for c, entry in enumerate(amounts, 2):
            field(entry, t.cell(c, r))
    for c, entry in enumerate(totals, 2):
        field(entry, t.cell(c, len(rows)))
    how = Table(draw, t.xs[-1] + 2, y, [("育成費用の\n計算方法", 203 - t.xs[-1] - 2)], 11,
                [6.5 * (len(rows) + 1) / 5] * 5)
    for r, entry in enumerate(methods):
        field(entry, how.cell(0, r))
    return t


def miscellaneous(draw, field, x, y, widths, kinds, amounts, total, title):
    """The miscellaneous income as both farm statements print it: three rows of the kind on two
    lines (`kinds`: the first lines and the second lines) and the amount, then the total (計);
    `widths` of the two columns, `field` as for depreciation."""
    t = Table(draw, x, y, [("区　　　分", widths[0]), ("金　　額", widths[1])], 10, [9, 9, 9, 6], title=title,
              joins=[(3, 0, 0, "計")])
    first, second = kinds
    for r in range(3):
        field(first[r], t.cell(0, r), top=0, height=4.5)
        field(second[r], t.cell(0, r), top=4.5, height=4.5)
        field(amounts[r], t.cell(1, r))
    field(total, t.cell(1, 3))
    return t
