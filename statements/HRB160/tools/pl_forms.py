#!/usr/bin/env python3
"""Prints the control tables of the two real-estate profit-and-loss pages (HRB160B, HRB160M) as
C++ rows, from the line tables below: each line's caption or name field, its amount field and
the row and column it stands in.  Its output is pasted into page_profit_loss.cpp and reviewed there."""

ROW0, STEP, H = 70, 25, 20

def y(row):
    return ROW0 + STEP * (row - 1)

def caption(name, rect, text):
    return f'label("{name}", {{{rect[0]}, {rect[1]}, {rect[2]}, {rect[3]}}}, "{text}").align(Align::Center)'

def name_field(n, rect):
    return f'field("GKNM{n}", {{{rect[0]}, {rect[1]}, {rect[2]}, {rect[3]}}}, "X(14)")'

def amount(n, rect, computed, pic="kAmount"):
    s = f'field("GGAK{n}", {{{rect[0]}, {rect[1]}, {rect[2]}, {rect[3]}}}, {pic})'
    return s + ".display_only()" if computed else s

def vertical(start, x, first_row, last_row, chars):
    """One label a character, spread evenly beside rows first_row..last_row, in a frame."""
    out = [f'rectangle("RECT{start}", {{{x}, {y(first_row)}, 20, {y(last_row) + H - y(first_row)}}})']
    top, bottom = y(first_row), y(last_row) + H
    step = (bottom - top) / len(chars)
    h = min(H, int(step))
    for i, c in enumerate(chars):
        out.append(caption(f"LABEL{start + i + 1}", (x, int(top + step * i + (step - h) / 2), 20, h), c))
    return out

def form(lines, head, verticals):
    rows = list(head)
    for n, kind, text, rect, arect, row, pic in lines:
        r = y(row)
        if kind == "name":
            rows.append(name_field(n, (rect[0], r, rect[1], H)))
        else:
            rows.append(caption(kind, (rect[0], r, rect[1], H), text))
        rows.append(amount(n, (arect[0], r, arect[1], H), text == "=" or kind.startswith("=") or n in COMPUTED, pic))
    for v in verticals:
        rows.extend(vertical(*v))
    return rows

# Blue return: lines 1-13 left (rows 1-13), 14-18 right rows 1-5, 19-23 right rows 6-10.
BLUE_CAPTIONS = {1: ("PIC2", "賃　 貸 　料"), 2: ("PIC3", "礼金・権利金・更新料"), 4: ("LABEL7", "計"),
                 17: ("PIC72", "その他の経費"), 18: ("PIC71", "計"), 19: ("PIC101", "差　引　金　額"),
                 20: ("PIC113", "専 従 者 給 与"), 21: ("PIC99", "特別控除前の所得"),
                 22: ("PIC100", "青色申告特別控除額"), 23: ("PIC110", "所 得 金 額")}
INCOME_CAPTIONS = {1: ("PIC2", "賃　 貸 　料"), 2: ("PIC3", "礼金・権利金・更新料"), 3: ("PIC4", "名 義 書 換 料 等"),
                   5: ("LABEL49", "小　計"), 6: ("LABEL7", "計"), 18: ("LABEL60", "小　計"),
                   19: ("PIC71", "経　費　計"), 20: ("PIC99", "専従者控除前の所得金額"),
                   21: ("PIC100", "専　従　者　控　除"), 22: ("PIC118", "土地取得に要した負債利子額"),
                   23: ("PIC110", "所 得 金 額")}

def blue():
    global COMPUTED
    COMPUTED = {4, 18, 19, 21, 23}
    lines = []
    for n in range(1, 24):
        if n <= 13: row, rect, arect = n, (55, 130), (185, 120)
        elif n <= 18: row, rect, arect = n - 13, (335, 130), (465, 120)
        else: row, rect, arect = n - 13, (315, 150), (465, 120)
        kind, text = BLUE_CAPTIONS.get(n, ("name", ""))
        lines.append((n, kind, text, rect, arect, row, "kWideAmount" if n == 4 else "kAmount"))
    head = ['screen("HRB160B", "青色申告決算書（不動産）", {0, 0, 639, 460}).fit(FitClass::Class0).font("ＭＳ ゴシック", 12)',
            'label("LABEL38", {30, 10, 560, 20}, "損    益    計    算    書")',
            'label("LABEL1", {35, 45, 150, 20}, "科目名").align(Align::Center)',
            'label("LABEL2", {185, 45, 120, 20}, "決算額").align(Align::Center)',
            'label("LABEL14", {315, 45, 150, 20}, "科目名").align(Align::Center)',
            'label("LABEL15", {465, 45, 120, 20}, "決算額").align(Align::Center)']
    verticals = [(100, 35, 1, 4, "収入金額"), (110, 35, 5, 13, "必要経費"), (120, 315, 1, 5, "必要経費")]
    keys = ['fkey("PF8", Key::F8, {205, 400, 130, 30}, "前画面 [PF8]")',
            'fkey("PF9", Key::F9, {350, 400, 130, 30}, "次画面 [PF9]")',
            'fkey("PF12", Key::F12, {495, 400, 130, 30}, "終了 [F12]")']
    return form(lines, head, verticals) + keys

def income():
    global COMPUTED
    COMPUTED = {5, 6, 18, 19, 20, 23}
    lines = []
    for n in range(1, 24):
        if n <= 11:
            row, arect = n, (185, 120)
            rect = (45, 140) if n in (1, 6) or n >= 7 else (65, 120)
        else:
            row, arect = n - 11, (476 if n in (20, 21) else 475, 120)
            rect = (355, 120) if n <= 18 else (335, 140) if n == 19 else (315, 160)
        kind, text = INCOME_CAPTIONS.get(n, ("name", ""))
        lines.append((n, kind, text, rect, arect, row, "kAmount"))
    head = ['screen("HRB160M", "収支内訳書（不動産）", {0, 0, 639, 453}).fit(FitClass::Class0).font("ＭＳ ゴシック", 12)',
            'label("LABEL38", {30, 10, 560, 20}, "損    益    計    算    書")',
            'label("LABEL1", {25, 45, 160, 20}, "科目名").align(Align::Center)',
            'label("LABEL2", {185, 45, 120, 20}, "決算額").align(Align::Center)',
            'label("LABEL14", {315, 45, 160, 20}, "科目名").align(Align::Center)',
            'label("LABEL15", {475, 45, 120, 20}, "決算額").align(Align::Center)']
    verticals = [(100, 25, 1, 6, "収入金額"), (110, 45, 2, 5, "その他の収入"), (120, 25, 7, 11, "経費"),
                 (130, 315, 1, 8, "経費"), (140, 335, 1, 7, "その他の経費")]
    keys = ['fkey("PF8", Key::F8, {205, 390, 130, 30}, "前画面 [PF8]")',
            'fkey("PF9", Key::F9, {350, 390, 130, 30}, "次画面 [PF9]")',
            'fkey("PF12", Key::F12, {495, 390, 130, 30}, "終了 [F12]")']
    return form(lines, head, verticals) + keys

for name, rows in (("kBlueForm", blue()), ("kIncomeForm", income())):
    print(f"constexpr Row {name}[] = {{")
    for r in rows:
        print(f"    {r},")
    print("};")
