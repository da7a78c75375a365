// The form of the import screen HRB280: its 258 controls in number order (the number is the
// form index).  Written by screen_controls.py; change the script, not this file.
#include "journal/autojournal/screen_controls.h"

namespace hrb::autojournal {

namespace {

using namespace form;

// Background of the 3-pixel rule GD-LINE that closes each of the five journal lines, and of the 14
// by 16 labels at x 8 (LABEL28, LABEL59, LABEL62, LABEL65, LABEL68), one beside the tax rows of
// each line. Those labels are separate controls, not an array, so a change to one of them has to
// be made five times.
constexpr Color kGrey{192, 192, 192};
// Used by COLOR-Y alone, a 10 by 10 label that is hidden: the colour is held as that control's
// background and is not seen through it on the form.
constexpr Color kYellow{255, 255, 0};

// The checklist's grid (hidden): one column a value of a work line.
constexpr Column kChecklist[] = {
    column("番号", 40), locked(column("日付", 70)), column("借方", 60), column("借方科目", 100), column("金額", 100), column("貸方", 60), column("貸方科目", 100), column("摘要", 40), column("摘要内容１", 130), column("摘要内容２", 130)};

// Order is what numbers the controls: a row takes one number, or as many as its array has
// elements, so a row put in, removed or resized shifts every number after it. The array's
// arguments are count, x step and y step: I-DATE starts at y 70 and stands at 70, 152, 234, 316
// and 398. The step of 82 is exactly one line's block, from the small labels at y 60 to the end of
// GD-LINE at 142. LABEL59 to LABEL70 repeat the first line's captions by hand at that step (95,
// 177, 259 and on), so they must move with it. The last block ends at 470, above the function keys
// at 482.
constexpr Row kControls[] = {
    screen("HRB280", "自動仕訳作成", {40, 20, 800, 550}).fit(FitClass::Class1).font("ＭＳ ゴシック", 12),   // 0
    field("I-DATE", {8, 70, 91, 22}, "ZZZ9/99/99").date(Date::ymd().company().closing()).array(5, 0, 82),   // 1-5
    field("I-KAR1", {100, 70, 42, 22}, "999B").array(5, 0, 82),   // 6-10
    field("I-KAR2", {143, 70, 42, 22}, "ZZZB").array(5, 0, 82),   // 11-15
    field("I-KINGK", {283, 70, 128, 22}, "---,---,---,--9B").array(5, 0, 82),   // 16-20
    field("I-KAS1", {412, 70, 42, 22}, "999B").array(5, 0, 82),   // 21-25
    field("I-KAS2", {455, 70, 42, 22}, "ZZZB").array(5, 0, 82),   // 26-30
    field("I-TKNO", {595, 70, 48, 22}, "999B").array(5, 0, 82),   // 31-35
    edit("I-TEK1", {644, 70, 146, 22}).max_bytes(20).ime(Ime::On).array(5, 0, 82),   // 36-40
    edit("I-TEK2", {685, 93, 105, 22}).max_bytes(20).ime(Ime::On).array(5, 0, 82),   // 41-45
    field("I-KINGKZR", {283, 93, 128, 22}, "---,---,---,--9B").array(5, 0, 82),   // 46-50
    field("I-KINGKZS", {283, 116, 128, 22}, "---,---,---,--9B").array(5, 0, 82),   // 51-55
    fkey("PF2", Key::F2, {8, 482, 96, 28}, "テキスト読込 [F2]").font_size(10),   // 56
    fkey("PF3", Key::F3, {106, 482, 96, 28}, "[F3]").font_size(10),   // 57
    fkey("PF4", Key::F4, {204, 482, 96, 28}, "残高更新 [F4]").font_size(10),   // 58
    fkey("PF5", Key::F5, {302, 482, 96, 28}, "印刷　[F5]").font_size(10),   // 59
    fkey("PF7", Key::F7, {400, 482, 96, 28}, "仕訳削除 [F7]").font_size(10),   // 60
    fkey("PF8", Key::F8, {498, 482, 96, 28}, "△前頁 [F8]").font_size(10),   // 61
    fkey("PF9", Key::F9, {596, 482, 96, 28}, "▽次頁 [F9]").font_size(10),   // 62
    fkey("PF12", Key::F12, {694, 482, 96, 28}, "終了 [F12]").font_size(10),   // 63
    button("PUSH2", {8, 34, 91, 24}, "").disabled(),   // 64
    button("PUSH3", {100, 34, 42, 24}, "").disabled(),   // 65
    button("PUSH4", {143, 34, 42, 24}, "").disabled(),   // 66
    button("PUSH5", {186, 34, 96, 24}, "").disabled(),   // 67
    button("PUSH6", {283, 34, 128, 24}, "").disabled(),   // 68
    button("PUSH7", {412, 34, 42, 24}, "").disabled(),   // 69
    button("PUSH8", {455, 34, 42, 24}, "").disabled(),   // 70
    button("PUSH9", {498, 34, 96, 24}, "").disabled(),   // 71
    button("PUSH12", {595, 34, 48, 24}, "").disabled(),   // 72
    button("PUSH13", {685, 34, 105, 24}, "").disabled(),   // 73
    label("LABEL3", {26, 95, 72, 18}, "税(借)"),   // 74
    field("I-KAR1ZR", {100, 93, 42, 22}, "999B").array(5, 0, 82),   // 75-79
    field("I-KAR2ZR", {143, 93, 42, 22}, "ZZZB").array(5, 0, 82),   // 80-84
    field("I-KAS1ZR", {412, 93, 42, 22}, "999B").array(5, 0, 82),   // 85-89
    field("I-KAS2ZR", {455, 93, 42, 22}, "ZZZB").array(5, 0, 82),   // 90-94
    field("I-KAR1ZS", {100, 116, 42, 22}, "999B").array(5, 0, 82),   // 95-99
    field("I-KAR2ZS", {143, 116, 42, 22}, "ZZZB").array(5, 0, 82),   // 100-104
    field("I-KAS1ZS", {412, 116, 42, 22}, "999B").array(5, 0, 82),   // 105-109
    field("I-KAS2ZS", {455, 116, 42, 22}, "ZZZB").array(5, 0, 82),   // 110-114
    label("GD-KARNAM1", {186, 70, 96, 22}).array(5, 0, 82),   // 115-119
    label("GD-KASNAM1", {498, 70, 96, 22}).array(5, 0, 82),   // 120-124
    label("LABEL9", {52, 118, 46, 18}, "(貸)"),   // 125
    field("GD-JMCD", {8, 6, 60, 22}, "Z(5)9").display_only(),   // 126
    label("GD-JMNAM", {72, 8, 250, 18}),   // 127
    field("GD-KIST", {622, 6, 72, 22}, "99/99/99").display_only(),   // 128
    field("GD-KIED", {716, 6, 72, 22}, "99/99/99").display_only(),   // 129
    label("LABEL11", {696, 8, 18, 18}, "～"),   // 130
    label("LABEL12", {560, 8, 60, 18}, "会計期間"),   // 131
    label("GD-LINE", {8, 139, 782, 3}).back(kGrey).array(5, 0, 82),   // 132-136
    label("GD-KARZRR", {186, 93, 96, 22}).array(5, 0, 82),   // 137-141
    label("GD-KARZSR", {186, 116, 96, 22}).array(5, 0, 82),   // 142-146
    label("GD-KARZRS", {498, 93, 96, 22}).array(5, 0, 82),   // 147-151
    label("GD-KARZSS", {498, 116, 96, 22}).array(5, 0, 82),   // 152-156
    field("GD-NO", {8, 116, 40, 22}, "ZZZZ9").display_only().array(5, 0, 82),   // 157-161
    label("LABEL28", {8, 96, 14, 16}).back(kGrey),   // 162
    label("LABEL41", {11, 38, 85, 16}, "日付").align(Align::Center),   // 163
    label("LABEL42", {103, 38, 36, 16}, "借方").align(Align::Center),   // 164
    label("LABEL43", {146, 38, 36, 16}, "補助").align(Align::Center),   // 165
    label("LABEL44", {189, 38, 90, 16}, "借方科目名").align(Align::Center),   // 166
    label("LABEL45", {286, 38, 122, 16}, "金額").align(Align::Center),   // 167
    label("LABEL46", {415, 38, 36, 16}, "貸方").align(Align::Center),   // 168
    label("LABEL47", {458, 38, 36, 16}, "補助").align(Align::Center),   // 169
    label("LABEL48", {501, 38, 90, 16}, "貸方科目名").align(Align::Center),   // 170
    label("LABEL49", {598, 38, 42, 16}, "摘要No").align(Align::Center),   // 171
    label("LABEL50", {688, 38, 99, 16}, "摘要内容").align(Align::Center),   // 172
    label("GD-DATE", {8, 60, 91, 9}).font_size(8).array(5, 0, 82),   // 173-177
    label("GD-KAR1", {100, 60, 42, 9}).font_size(8).array(5, 0, 82),   // 178-182
    label("GD-KAR2", {143, 60, 42, 9}).font_size(8).array(5, 0, 82),   // 183-187
    label("GD-KINGK", {283, 60, 128, 9}).font_size(8).array(5, 0, 82),   // 188-192
    label("GD-KAS1", {412, 60, 42, 9}).font_size(8).array(5, 0, 82),   // 193-197
    label("GD-KAS2", {455, 60, 42, 9}).font_size(8).array(5, 0, 82),   // 198-202
    label("GD-TKNO", {595, 60, 48, 9}).font_size(8).array(5, 0, 82),   // 203-207
    label("COLOR-Y", {770, 30, 10, 10}).hidden().back(kYellow),   // 208
    field("I-ZEIKBZR", {595, 93, 48, 22}, "ZZZZ").array(5, 0, 82),   // 209-213
    field("I-ZEIKBZS", {595, 116, 48, 22}, "ZZZZ").array(5, 0, 82),   // 214-218
    field("GD-ZKBN", {685, 116, 20, 22}, "9").display_only().hidden().array(5, 0, 82),   // 219-223
    field("GD-ZEKB", {707, 116, 20, 22}, "9").display_only().hidden().array(5, 0, 82),   // 224-228
    timer("TIMER1", 5000),   // 229
    option("R-SLC", {340, 6, 96, 22}, "全件表示", "R-SLC").checked().array(2, 100, 0),   // 230-231
    label("LABEL59", {8, 178, 14, 16}).back(kGrey),   // 232
    label("LABEL60", {26, 177, 72, 18}, "税(借)"),   // 233
    label("LABEL61", {52, 200, 46, 18}, "(貸)"),   // 234
    label("LABEL62", {8, 260, 14, 16}).back(kGrey),   // 235
    label("LABEL63", {26, 259, 72, 18}, "税(借)"),   // 236
    label("LABEL64", {52, 282, 46, 18}, "(貸)"),   // 237
    label("LABEL65", {8, 342, 14, 16}).back(kGrey),   // 238
    label("LABEL66", {26, 341, 72, 18}, "税(借)"),   // 239
    label("LABEL67", {52, 364, 46, 18}, "(貸)"),   // 240
    label("LABEL68", {8, 424, 14, 16}).back(kGrey),   // 241
    label("LABEL69", {26, 423, 72, 18}, "税(借)"),   // 242
    label("LABEL70", {52, 446, 46, 18}, "(貸)"),   // 243
    print("PRINT1"),   // 244
    grid("TABLE1", {8, 60, 780, 300}, 0, kChecklist).hidden(),   // 245
    field("I-ZEIRS", {644, 116, 40, 22}, "XXXX").array(5, 0, 82),   // 246-250
    field("I-ZEIRR", {644, 93, 40, 22}, "XXXX").array(5, 0, 82),   // 251-255
    button("PUSH14", {644, 34, 40, 24}, "").disabled(),   // 256
    label("LABEL71", {647, 38, 34, 16}, "税区").align(Align::Center),   // 257
};

// The numbers as data, since the rows above carry them only in their trailing comments. The
// entries follow the order of those rows, and each first number is the one before it plus that
// entry's elements: I-KINGK starts at 16 with 5, so I-KAS1 starts at 21. Elements count from 1,
// which puts I-KINGK's third at 16 + 3 - 1 = 18. The element count repeats the array count of the
// row and must change with it. The last entry, 257 with 1 element, closes the table at 258, which
// has to stay equal to kControlCount.
constexpr ControlNumber kNumbers[] = {
    {"HRB280", 0, 1},
    {"I-DATE", 1, 5},
    {"I-KAR1", 6, 5},
    {"I-KAR2", 11, 5},
    {"I-KINGK", 16, 5},
    {"I-KAS1", 21, 5},
    {"I-KAS2", 26, 5},
    {"I-TKNO", 31, 5},
    {"I-TEK1", 36, 5},
    {"I-TEK2", 41, 5},
    {"I-KINGKZR", 46, 5},
    {"I-KINGKZS", 51, 5},
    {"PF2", 56, 1},
    {"PF3", 57, 1},
    {"PF4", 58, 1},
    {"PF5", 59, 1},
    {"PF7", 60, 1},
    {"PF8", 61, 1},
    {"PF9", 62, 1},
    {"PF12", 63, 1},
    {"PUSH2", 64, 1},
    {"PUSH3", 65, 1},
    {"PUSH4", 66, 1},
    {"PUSH5", 67, 1},
    {"PUSH6", 68, 1},
    {"PUSH7", 69, 1},
    {"PUSH8", 70, 1},
    {"PUSH9", 71, 1},
    {"PUSH12", 72, 1},
    {"PUSH13", 73, 1},
    {"LABEL3", 74, 1},
    {"I-KAR1ZR", 75, 5},
    {"I-KAR2ZR", 80, 5},
    {"I-KAS1ZR", 85, 5},
    {"I-KAS2ZR", 90, 5},
    {"I-KAR1ZS", 95, 5},
    {"I-KAR2ZS", 100, 5},
    {"I-KAS1ZS", 105, 5},
    {"I-KAS2ZS", 110, 5},
    {"GD-KARNAM1", 115, 5},
    {"GD-KASNAM1", 120, 5},
    {"LABEL9", 125, 1},
    {"GD-JMCD", 126, 1},
    {"GD-JMNAM", 127, 1},
    {"GD-KIST", 128, 1},
    {"GD-KIED", 129, 1},
    {"LABEL11", 130, 1},
    {"LABEL12", 131, 1},
    {"GD-LINE", 132, 5},
    {"GD-KARZRR", 137, 5},
    {"GD-KARZSR", 142, 5},
    {"GD-KARZRS", 147, 5},
    {"GD-KARZSS", 152, 5},
    {"GD-NO", 157, 5},
    {"LABEL28", 162, 1},
    {"LABEL41", 163, 1},
    {"LABEL42", 164, 1},
    {"LABEL43", 165, 1},
    {"LABEL44", 166, 1},
    {"LABEL45", 167, 1},
    {"LABEL46", 168, 1},
    {"LABEL47", 169, 1},
    {"LABEL48", 170, 1},
    {"LABEL49", 171, 1},
    {"LABEL50", 172, 1},
    {"GD-DATE", 173, 5},
    {"GD-KAR1", 178, 5},
    {"GD-KAR2", 183, 5},
    {"GD-KINGK", 188, 5},
    {"GD-KAS1", 193, 5},
    {"GD-KAS2", 198, 5},
    {"GD-TKNO", 203, 5},
    {"COLOR-Y", 208, 1},
    {"I-ZEIKBZR", 209, 5},
    {"I-ZEIKBZS", 214, 5},
    {"GD-ZKBN", 219, 5},
    {"GD-ZEKB", 224, 5},
    {"TIMER1", 229, 1},
    {"R-SLC", 230, 2},
    {"LABEL59", 232, 1},
    {"LABEL60", 233, 1},
    {"LABEL61", 234, 1},
    {"LABEL62", 235, 1},
    {"LABEL63", 236, 1},
    {"LABEL64", 237, 1},
    {"LABEL65", 238, 1},
    {"LABEL66", 239, 1},
    {"LABEL67", 240, 1},
    {"LABEL68", 241, 1},
    {"LABEL69", 242, 1},
    {"LABEL70", 243, 1},
    {"PRINT1", 244, 1},
    {"TABLE1", 245, 1},
    {"I-ZEIRS", 246, 5},
    {"I-ZEIRR", 251, 5},
    {"PUSH14", 256, 1},
    {"LABEL71", 257, 1},
};

}  // namespace

// A view of the constant table, not a copy: it holds for the whole run and the caller frees
// nothing. Its index is a row, not a control number, and its size is smaller than kControlCount,
// because an array of five is a single row. Index 2, for example, is I-KAR1, whose controls are 6
// to 10. To get from a row to its numbers, add up the elements of the rows before it or take the
// entry of the same name from control_numbers().
std::span<const form::Row> control_rows() { return kControls; }
// Also a view of constant data, its names pointing at string literals, so both can be kept without
// copying. The entries ascend by first number and not by name: a search by name has to go through
// them one by one, while a number belongs to the last entry whose first is not above it. Number 48
// falls to I-KINGKZR, which starts at 46, and is its element 48 - 46 + 1 = 3. The ranges leave no
// gap and do not overlap, so a number from 0 to 257 has exactly one owner.
std::span<const ControlNumber> control_numbers() { return kNumbers; }

}  // namespace hrb::autojournal
