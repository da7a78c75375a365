#!/usr/bin/env python3
"""Writes screen_controls.cpp, the form of the import screen HRB280 (自動仕訳作成).

The screen has 258 controls numbered 0 to 257 (0 is the screen); the numbers are the form
indices, so the rows are written in number order and an array of five takes five numbers.
CONTROLS below is the screen's control list as designed (number, name, elements, kind, text or
edit pattern); PLACES gives each control its place.  Run it from this folder after a change and
review the output:

    python3 screen_controls.py > screen_controls.cpp
"""

# ---- the controls: (first number, name, elements, kind, text or pattern, settings)
CONTROLS = [
    (0, "HRB280", 1, "screen", "自動仕訳作成", ""),
    (1, "I-DATE", 5, "field", "ZZZ9/99/99", ".date(Date::ymd().company().closing())"),   # in the company's years
    (6, "I-KAR1", 5, "field", "999B", ""),
    (11, "I-KAR2", 5, "field", "ZZZB", ""),
    (16, "I-KINGK", 5, "field", "---,---,---,--9B", ""),
    (21, "I-KAS1", 5, "field", "999B", ""),
    (26, "I-KAS2", 5, "field", "ZZZB", ""),
    (31, "I-TKNO", 5, "field", "999B", ""),
    (36, "I-TEK1", 5, "edit", "", ".max_bytes(20).ime(Ime::On)"),
    (41, "I-TEK2", 5, "edit", "", ".max_bytes(20).ime(Ime::On)"),
    (46, "I-KINGKZR", 5, "field", "---,---,---,--9B", ""),
    (51, "I-KINGKZS", 5, "field", "---,---,---,--9B", ""),
    (56, "PF2", 1, "fkey:F2", "テキスト読込 [F2]", ""),
    (57, "PF3", 1, "fkey:F3", "[F3]", ""),
    (58, "PF4", 1, "fkey:F4", "残高更新 [F4]", ""),
    (59, "PF5", 1, "fkey:F5", "印刷　[F5]", ""),
    (60, "PF7", 1, "fkey:F7", "仕訳削除 [F7]", ""),
    (61, "PF8", 1, "fkey:F8", "△前頁 [F8]", ""),
    (62, "PF9", 1, "fkey:F9", "▽次頁 [F9]", ""),
    (63, "PF12", 1, "fkey:F12", "終了 [F12]", ""),
    (64, "PUSH2", 1, "frame", "", ""),
    (65, "PUSH3", 1, "frame", "", ""),
    (66, "PUSH4", 1, "frame", "", ""),
    (67, "PUSH5", 1, "frame", "", ""),
    (68, "PUSH6", 1, "frame", "", ""),
    (69, "PUSH7", 1, "frame", "", ""),
    (70, "PUSH8", 1, "frame", "", ""),
    (71, "PUSH9", 1, "frame", "", ""),
    (72, "PUSH12", 1, "frame", "", ""),
    (73, "PUSH13", 1, "frame", "", ""),
    (74, "LABEL3", 1, "label", "税(借)", ""),
    (75, "I-KAR1ZR", 5, "field", "999B", ""),
    (80, "I-KAR2ZR", 5, "field", "ZZZB", ""),
    (85, "I-KAS1ZR", 5, "field", "999B", ""),
    (90, "I-KAS2ZR", 5, "field", "ZZZB", ""),
    (95, "I-KAR1ZS", 5, "field", "999B", ""),
    (100, "I-KAR2ZS", 5, "field", "ZZZB", ""),
    (105, "I-KAS1ZS", 5, "field", "999B", ""),
    (110, "I-KAS2ZS", 5, "field", "ZZZB", ""),
    (115, "GD-KARNAM1", 5, "label", "", ""),
    (120, "GD-KASNAM1", 5, "label", "", ""),
    (125, "LABEL9", 1, "label", "(貸)", ""),
    (126, "GD-JMCD", 1, "shown", "Z(5)9", ""),
    (127, "GD-JMNAM", 1, "label", "", ""),
    (128, "GD-KIST", 1, "shown", "99/99/99", ""),
    (129, "GD-KIED", 1, "shown", "99/99/99", ""),
    (130, "LABEL11", 1, "label", "～", ""),
    (131, "LABEL12", 1, "label", "会計期間", ""),
    (132, "GD-LINE", 5, "label", "", ""),
    (137, "GD-KARZRR", 5, "label", "", ""),
    (142, "GD-KARZSR", 5, "label", "", ""),
    (147, "GD-KARZRS", 5, "label", "", ""),
    (152, "GD-KARZSS", 5, "label", "", ""),
    (157, "GD-NO", 5, "shown", "ZZZZ9", ""),   # five digits: the line number has five (ZZZ9 would cut 10001 to 1)
    (162, "LABEL28", 1, "label", "", ""),
    (163, "LABEL41", 1, "label", "日付", ""),
    (164, "LABEL42", 1, "label", "借方", ""),
    (165, "LABEL43", 1, "label", "補助", ""),
    (166, "LABEL44", 1, "label", "借方科目名", ""),
    (167, "LABEL45", 1, "label", "金額", ""),
    (168, "LABEL46", 1, "label", "貸方", ""),
    (169, "LABEL47", 1, "label", "補助", ""),
    (170, "LABEL48", 1, "label", "貸方科目名", ""),
    (171, "LABEL49", 1, "label", "摘要No", ""),
    (172, "LABEL50", 1, "label", "摘要内容", ""),
    (173, "GD-DATE", 5, "label", "", ""),
    (178, "GD-KAR1", 5, "label", "", ""),
    (183, "GD-KAR2", 5, "label", "", ""),
    (188, "GD-KINGK", 5, "label", "", ""),
    (193, "GD-KAS1", 5, "label", "", ""),
    (198, "GD-KAS2", 5, "label", "", ""),
    (203, "GD-TKNO", 5, "label", "", ""),
    (208, "COLOR-Y", 1, "label", "", ".hidden().back(kYellow)"),
    (209, "I-ZEIKBZR", 5, "field", "ZZZZ", ""),
    (214, "I-ZEIKBZS", 5, "field", "ZZZZ", ""),
    (219, "GD-ZKBN", 5, "shown", "9", ".hidden()"),
    (224, "GD-ZEKB", 5, "shown", "9", ".hidden()"),
    (229, "TIMER1", 1, "timer", "5000", ""),
    (230, "R-SLC", 2, "option", "全件表示", ""),
    (232, "LABEL59", 1, "label", "", ""),
    (233, "LABEL60", 1, "label", "税(借)", ""),
    (234, "LABEL61", 1, "label", "(貸)", ""),
    (235, "LABEL62", 1, "label", "", ""),
    (236, "LABEL63", 1, "label", "税(借)", ""),
    (237, "LABEL64", 1, "label", "(貸)", ""),
    (238, "LABEL65", 1, "label", "", ""),
    (239, "LABEL66", 1, "label", "税(借)", ""),
    (240, "LABEL67", 1, "label", "(貸)", ""),
    (241, "LABEL68", 1, "label", "", ""),
    (242, "LABEL69", 1, "label", "税(借)", ""),
    (243, "LABEL70", 1, "label", "(貸)", ""),
    (244, "PRINT1", 1, "print", "", ""),
    (245, "TABLE1", 1, "grid", "", ".hidden()"),
    (246, "I-ZEIRS", 5, "field", "XXXX", ""),
    (251, "I-ZEIRR", 5, "field", "XXXX", ""),
    (256, "PUSH14", 1, "frame", "", ""),
    (257, "LABEL71", 1, "label", "税区", ""),
]

# ---- places (design size 800 x 550 at font ＭＳ ゴシック 12)
PITCH = 82          # one journal line: small labels, three rows, the bar
TOP = 60            # the first line's small labels
SMALL, MAIN, TAXR, TAXS, BAR = 0, 10, 33, 56, 79

# Columns of the rows: left, width.
COL = {
    "date": (8, 91), "kar1": (100, 42), "kar2": (143, 42), "karnam": (186, 96), "kingk": (283, 128),
    "kas1": (412, 42), "kas2": (455, 42), "kasnam": (498, 96), "tkno": (595, 48), "tek1": (644, 146),
    "zeikb": (595, 48), "zeir": (644, 40), "tek2": (685, 105),
}
ROW_H = 22


def row(col, y, h=ROW_H):
    x, w = COL[col]
    return (x, y, w, h)


def line(col, dy, h=ROW_H):
    return row(col, TOP + dy, h)


# The heading row: frame and text, left to right.
HEAD_Y = 34
HEADINGS = [("PUSH2", "LABEL41", "date"), ("PUSH3", "LABEL42", "kar1"), ("PUSH4", "LABEL43", "kar2"),
            ("PUSH5", "LABEL44", "karnam"), ("PUSH6", "LABEL45", "kingk"), ("PUSH7", "LABEL46", "kas1"),
            ("PUSH8", "LABEL47", "kas2"), ("PUSH9", "LABEL48", "kasnam"), ("PUSH12", "LABEL49", "tkno"),
            ("PUSH14", "LABEL71", "zeir"), ("PUSH13", "LABEL50", "tek2")]

PLACES = {
    "HRB280": (40, 20, 800, 550),
    "I-DATE": line("date", MAIN), "I-KAR1": line("kar1", MAIN), "I-KAR2": line("kar2", MAIN),
    "GD-KARNAM1": line("karnam", MAIN), "I-KINGK": line("kingk", MAIN), "I-KAS1": line("kas1", MAIN),
    "I-KAS2": line("kas2", MAIN), "GD-KASNAM1": line("kasnam", MAIN), "I-TKNO": line("tkno", MAIN),
    "I-TEK1": line("tek1", MAIN),
    "I-KAR1ZR": line("kar1", TAXR), "I-KAR2ZR": line("kar2", TAXR), "GD-KARZRR": line("karnam", TAXR),
    "I-KINGKZR": line("kingk", TAXR), "I-KAS1ZR": line("kas1", TAXR), "I-KAS2ZR": line("kas2", TAXR),
    "GD-KARZRS": line("kasnam", TAXR), "I-ZEIKBZR": line("zeikb", TAXR), "I-ZEIRR": line("zeir", TAXR),
    "I-TEK2": line("tek2", TAXR),
    "GD-NO": (8, TOP + TAXS, 40, ROW_H),
    "I-KAR1ZS": line("kar1", TAXS), "I-KAR2ZS": line("kar2", TAXS), "GD-KARZSR": line("karnam", TAXS),
    "I-KINGKZS": line("kingk", TAXS), "I-KAS1ZS": line("kas1", TAXS), "I-KAS2ZS": line("kas2", TAXS),
    "GD-KARZSS": line("kasnam", TAXS), "I-ZEIKBZS": line("zeikb", TAXS), "I-ZEIRS": line("zeir", TAXS),
    "GD-ZKBN": (685, TOP + TAXS, 20, ROW_H), "GD-ZEKB": (707, TOP + TAXS, 20, ROW_H),
    "GD-DATE": line("date", SMALL, 9), "GD-KAR1": line("kar1", SMALL, 9), "GD-KAR2": line("kar2", SMALL, 9),
    "GD-KINGK": line("kingk", SMALL, 9), "GD-KAS1": line("kas1", SMALL, 9), "GD-KAS2": line("kas2", SMALL, 9),
    "GD-TKNO": line("tkno", SMALL, 9),
    "GD-LINE": (8, TOP + BAR, 782, 3),
    "GD-JMCD": (8, 6, 60, 22), "GD-JMNAM": (72, 8, 250, 18),
    "R-SLC": (340, 6, 96, 22),
    "LABEL12": (560, 8, 60, 18), "GD-KIST": (622, 6, 72, 22), "LABEL11": (696, 8, 18, 18),
    "GD-KIED": (716, 6, 72, 22),
    "COLOR-Y": (770, 30, 10, 10), "TABLE1": (8, 60, 780, 300),
    "PF2": None, "PF3": None, "PF4": None, "PF5": None, "PF7": None, "PF8": None, "PF9": None, "PF12": None,
}
# The row captions and the small bordered labels of the five lines.
SECOND_ROW = {1: ("LABEL28", "LABEL3", "LABEL9"), 2: ("LABEL59", "LABEL60", "LABEL61"),
              3: ("LABEL62", "LABEL63", "LABEL64"), 4: ("LABEL65", "LABEL66", "LABEL67"),
              5: ("LABEL68", "LABEL69", "LABEL70")}
for n, (box, tax_r, tax_s) in SECOND_ROW.items():
    base = TOP + (n - 1) * PITCH
    PLACES[box] = (8, base + TAXR + 3, 14, ROW_H - 6)
    PLACES[tax_r] = (26, base + TAXR + 2, 72, ROW_H - 4)
    PLACES[tax_s] = (52, base + TAXS + 2, 46, ROW_H - 4)
for frame, text, col in HEADINGS:
    x, w = COL[col]
    if frame == "PUSH13":
        x, w = COL["tek2"]
    if frame == "PUSH12":
        x, w = COL["tkno"]
    PLACES[frame] = (x, HEAD_Y, w, 24)
    PLACES[text] = (x + 3, HEAD_Y + 4, w - 6, 16)
KEYS = ["PF2", "PF3", "PF4", "PF5", "PF7", "PF8", "PF9", "PF12"]
for i, k in enumerate(KEYS):
    PLACES[k] = (8 + i * 98, 482, 96, 28)

ARRAY_STEP = {"R-SLC": (100, 0)}
SMALL_FONT = {"GD-DATE", "GD-KAR1", "GD-KAR2", "GD-KINGK", "GD-KAS1", "GD-KAS2", "GD-TKNO"}
BORDERED = {"LABEL28", "LABEL59", "LABEL62", "LABEL65", "LABEL68"}
CENTRED = {"LABEL41", "LABEL42", "LABEL43", "LABEL44", "LABEL45", "LABEL46", "LABEL47", "LABEL48",
           "LABEL49", "LABEL50", "LABEL71"}


def rect(name):
    x, y, w, h = PLACES[name]
    return "{%d, %d, %d, %d}" % (x, y, w, h)


def emit(first, name, count, kind, text, settings):
    r = rect(name) if kind not in ("timer", "print") else ""
    if kind == "screen":
        s = 'screen("%s", "%s", %s).fit(FitClass::Class1).font("ＭＳ ゴシック", 12)' % (name, text, r)
    elif kind == "field":
        s = 'field("%s", %s, "%s")' % (name, r, text)
    elif kind == "shown":
        s = 'field("%s", %s, "%s").display_only()' % (name, r, text)
    elif kind == "edit":
        s = 'edit("%s", %s)' % (name, r)
    elif kind == "label":
        s = 'label("%s", %s, "%s")' % (name, r, text) if text else 'label("%s", %s)' % (name, r)
    elif kind.startswith("fkey:"):
        s = 'fkey("%s", Key::%s, %s, "%s").font_size(10)' % (name, kind[5:], r, text)
    elif kind == "frame":
        s = 'button("%s", %s, "").disabled()' % (name, r)
    elif kind == "timer":
        s = 'timer("%s", %s)' % (name, text)
    elif kind == "option":
        s = 'option("%s", %s, "%s", "R-SLC").checked()' % (name, r, text)
    elif kind == "print":
        s = 'print("%s")' % name
    elif kind == "grid":
        s = 'grid("%s", %s, 0, kChecklist)' % (name, r)
    else:
        raise SystemExit("unknown kind " + kind)
    if name in SMALL_FONT:
        s += ".font_size(8)"
    if name in BORDERED:
        s += ".back(kGrey)"
    if name in CENTRED:
        s += ".align(Align::Center)"
    if name == "GD-LINE":
        s += ".back(kGrey)"
    s += settings
    if count > 1:
        dx, dy = ARRAY_STEP.get(name, (0, PITCH))
        s += ".array(%d, %d, %d)" % (count, dx, dy)
    return "    %s,   // %s" % (s, first if count == 1 else "%d-%d" % (first, first + count - 1))


def main():
    expected = 0
    for c in CONTROLS:
        if c[0] != expected:
            raise SystemExit("control %s is numbered %d, expected %d" % (c[1], c[0], expected))
        expected += c[2]
    if expected != 258:
        raise SystemExit("%d controls, expected 258" % expected)
    print("// The form of the import screen HRB280: its 258 controls in number order (the number is the")
    print("// form index).  Written by screen_controls.py; change the script, not this file.")
    print('#include "journal/autojournal/screen_controls.h"')
    print()
    print("namespace hrb::autojournal {")
    print()
    print("namespace {")
    print()
    print("using namespace form;")
    print()
    print("constexpr Color kGrey{192, 192, 192};")
    print("constexpr Color kYellow{255, 255, 0};")
    print()
    print("// The checklist's grid (hidden): one column a value of a work line.")
    print("constexpr Column kChecklist[] = {")
    cols = [("番号", 40), ("日付", 70), ("借方", 60), ("借方科目", 100), ("金額", 100), ("貸方", 60),
            ("貸方科目", 100), ("摘要", 40), ("摘要内容１", 130), ("摘要内容２", 130)]
    # The date column takes no typing: the print fills it, and no rule reads what is typed there.
    print("    " + ", ".join(('locked(column("%s", %d))' if c[0] == "日付" else 'column("%s", %d)') % c for c in cols) + "};")
    print()
    print("constexpr Row kControls[] = {")
    for c in CONTROLS:
        print(emit(*c))
    print("};")
    print()
    print("constexpr ControlNumber kNumbers[] = {")
    for c in CONTROLS:
        print('    {"%s", %d, %d},' % (c[1], c[0], c[2]))
    print("};")
    print()
    print("}  // namespace")
    print()
    print("std::span<const form::Row> control_rows() { return kControls; }")
    print("std::span<const ControlNumber> control_numbers() { return kNumbers; }")
    print()
    print("}  // namespace hrb::autojournal")


if __name__ == "__main__":
    main()
