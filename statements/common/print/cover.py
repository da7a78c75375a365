"""What the statement pages of every hub print alike, as layout items (the "fields" and "draw"
entries of layouts/README.md), for the hubs' page generators:

- the statement's year as the form's title line gives it, "令和 6 年分　所得税…": the era and the
  year in the title's own font, each right against the next, the title text right after them;
- a date as the form gives it, "令和 6年 4月 1日" (or a month and day, "1月 1日"): the era, then
  each number right against its unit;
- the title line of an inner page, "青色申告決算書（農業所得用）　２頁", in the title's font;
- a balance sheet's date, "（令和 6年12月31日現在）", the date in brackets.

A field is (name, offset, length, kind) of the print record, the kind as layouts spell it: "X"
or "N" a text, "9" unsigned digits (printed through "Z9", nothing for zero).  Sizes are in
millimetres, fonts named from the layout's font table with their size in points (an em is the
width of a full-width character, two digits take one).

    fields, draws, end = year_title(era, year, "年分　収支内訳書（不動産所得用）", 49, 10, 7, "title", 13)
    fields, draws, end = date(era, [(yy, "年"), (mm, "月"), (dd, "日")], 132, 63, 4.2, ("text", 7), ("cap", 6.5))
    fields, draws, end = page_title("青色申告決算書（一般用）", 2, 40, 8, 7, "title", 13)
    fields, draws, end = as_of(era, [(yy, "年"), (mm, "月"), (dd, "日")], 120, 16, 5, ("text", 7), ("cap", 6.5))
"""

MM_PER_POINT = 25.4 / 72


def em(points):
    return points * MM_PER_POINT


def _box(x, y, w, h):
    return [round(x, 2), round(y, 2), round(w, 2), h]


def field(f, box, font, align):
    """The layout field of record field f in box."""
    name, offset, length, kind = f
    d = {"name": name, "offset": offset, "length": length, "kind": kind, "box": box, "font": font}
    if kind == "9":
        d.update({"edit": "Z9", "blank_zero": True})
    d["align"] = align
    return d


def text(s, box, font):
    return {"type": "text", "text": s, "box": box, "font": font}


def year_title(era, year, title, x, y, h, font, points):
    """The era (two full-width characters) from x, the year centred in the room of two digits and
    a little space, then the title (its text begins with 年分).  Returns the fields, the texts and
    where the title ends."""
    e = em(points)
    era_w, year_w = 2 * e, 1.5 * e
    title_x = x + era_w + year_w
    title_w = len(title) * e + 1
    fields = [field(era, _box(x, y, era_w, h), font, "right"),
              field(year, _box(x + era_w, y, year_w, h), font, "center")]
    return fields, [text(title, _box(title_x, y, title_w, h), font)], title_x + title_w


def date(era, parts, x, y, h, number_font, unit_font):
    """An era date or a month and day from x: the era (none: omitted), then each (field, unit) of
    parts, the number right-aligned in the room of two digits and its unit right after it.  The
    fonts are (name, points).  Returns the fields, the texts and where the date ends."""
    (nf, npt), (uf, upt) = number_font, unit_font
    e, u = em(npt), em(upt)
    fields, draws = [], []
    if era is not None:
        fields.append(field(era, _box(x, y, 2 * e, h), nf, "left"))
        x += 2.5 * e
    for f, unit in parts:
        fields.append(field(f, _box(x, y, 1.1 * e, h), nf, "right"))
        x += 1.1 * e
        draws.append(text(unit, _box(x, y, u, h), uf))
        x += u + 0.5 * e
    return fields, draws, x


def page_title(statement, page, x, y, h, font, points):
    """The title line of a statement's inner page from x: the statement, a full-width space and the
    page's number, "青色申告決算書（農業所得用）　２頁".  Returns no fields, the text and where it
    ends."""
    s = f"{statement}　{chr(0xFF10 + page)}頁"
    w = len(s) * em(points) + 1
    return [], [text(s, _box(x, y, w, h), font)], x + w


def as_of(era, parts, x, y, h, number_font, unit_font):
    """A balance sheet's date from x in brackets with 現在, "（令和 6年12月31日現在）", the date as
    date() prints it.  Returns the fields, the texts and where it ends."""
    uf, upt = unit_font
    u = em(upt)
    fields, draws, end = date(era, parts, x + u, y, h, number_font, unit_font)
    end -= 0.5 * em(number_font[1])   # right after the last unit
    return fields, [text("（", _box(x, y, u, h), uf)] + draws + [text("現在）", _box(end, y, 3 * u + 0.5, h), uf)], end + 3 * u + 0.5
