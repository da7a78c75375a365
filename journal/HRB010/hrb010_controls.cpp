// The single-line entry screen's form: its 92 controls in form order (row 0 is the screen).
#include "hrb010_controls.h"

#include "hrb010.h"

namespace hrb::hrb010 {

namespace {

using namespace form;

// The history: slip number, date, the two accounts, amount, description, state, sticky note.  The
// description column holds the whole 40-byte description (20 full-width characters); the others
// are as wide as their largest value or their heading.  The user types into none of them.
constexpr Column kHistory[] = {
    locked(column("仕訳番号", 58, "ZZZZ9")), locked(column("日付", 66, "ZZ99/99/99")),
    locked(column("借方主", 44, "999")),     locked(column("借方補助", 58, "ZZZ")),
    locked(column("金額", 96, "---,---,---,--9")), locked(column("貸方主", 44, "999")),
    locked(column("貸方補助", 58, "ZZZ")),   locked(column("摘要", 246)),
    locked(column("状態", 36)),              locked(column("付箋", 36)),
};

// The description lists of the debit and credit accounts: number, and the description kept in 20
// bytes (a cell takes no more typing).
constexpr Column kDebitDescriptions[] = {locked(column("", 44, "999")), text_column("借方摘要", 200, 20)};
constexpr Column kCreditDescriptions[] = {locked(column("", 44, "999")), text_column("貸方摘要", 200, 20)};

}  // namespace

constexpr Row kControls[kControlCount] = {
    screen("HRB010", "単行仕訳", {352, 100, 807, 570}).fit(FitClass::Class1).font("ＭＳ ゴシック", 12),
    field("I-DUMMY", {9, 384, 54, 25}, "X"),
    field("I-SWNO", {9, 384, 54, 25}, "ZZZZ9").disabled(),
    field("I-DATE", {65, 384, 91, 25}, "ZZ99/99/99").date(Date::completed()),
    field("I-KAR1", {158, 384, 45, 25}, "999B"),
    field("I-KAR2", {204, 384, 45, 25}, "ZZZB"),
    field("I-KINGK", {250, 384, 135, 25}, "---,---,---,--9B"),
    field("I-KAS1", {386, 384, 45, 25}, "999B"),
    field("I-KAS2", {432, 384, 45, 25}, "ZZZB"),
    field("I-TKNO", {478, 384, 52, 25}, "999B"),
    edit("I-TEKI", {531, 384, 250, 25}).max_bytes(40).ime(Ime::On),
    field("I-KINGKZR", {250, 407, 135, 25}, "---,---,---,--9B"),
    field("I-KINGKZS", {250, 431, 135, 25}, "---,---,---,--9B"),
    button("B-KAKUNIN", {682, 483, 100, 25}, "入力完了"),
    field("I-KAR1ZR", {158, 407, 45, 25}, "999B").display_only(),
    field("I-KAR2ZR", {204, 407, 45, 25}, "ZZZB").display_only(),
    field("I-KAS1ZR", {386, 407, 45, 25}, "999B").display_only(),
    field("I-KAS2ZR", {432, 407, 45, 25}, "ZZZB").display_only(),
    field("I-ZEIKBZR", {478, 407, 52, 25}, "ZZZZB").display_only(),
    edit("I-TEKIZR", {590, 407, 191, 25}).max_bytes(20).display_only(),
    field("I-KAR1ZS", {158, 431, 45, 25}, "999B").display_only(),
    field("I-KAR2ZS", {204, 431, 45, 25}, "ZZZB").display_only(),
    field("I-KAS1ZS", {386, 431, 45, 25}, "999B").display_only(),
    field("I-KAS2ZS", {432, 431, 45, 25}, "ZZZB").display_only(),
    field("I-ZEIKBZS", {478, 431, 52, 25}, "ZZZZB").display_only(),
    edit("I-TEKIZS", {590, 431, 191, 25}).max_bytes(20).display_only(),
    label("LABEL3", {10, 359, 53, 25}, "番号"),
    grid("GD-TBL1", {12, 134, 270, 220}, 40, kDebitDescriptions).col0_width(0),
    grid("GD-TBL2", {294, 134, 270, 220}, 40, kCreditDescriptions).col0_width(0),
    group_box("GROUP1", {571, 133, 210, 220}, "情報"),
    fkey("PF1", Key::F1, {7, 512, 63, 25}, "PF1"),
    fkey("PF2", Key::F2, {71, 512, 63, 25}, "PF2"),
    fkey("PF3", Key::F3, {134, 512, 63, 25}, "PF3"),
    fkey("PF4", Key::F4, {197, 512, 63, 25}, "PF4"),
    fkey("PF5", Key::F5, {270, 512, 63, 25}, "PF5"),
    fkey("PF6", Key::F6, {333, 512, 63, 25}, "PF6"),
    fkey("PF7", Key::F7, {397, 512, 63, 25}, "PF7"),
    fkey("PF8", Key::F8, {461, 512, 63, 25}, "PF8"),
    fkey("PF9", Key::F9, {536, 512, 63, 25}, "PF9"),
    fkey("PF10", Key::F10, {600, 512, 63, 25}, "PF10"),
    fkey("PF11", Key::F11, {664, 512, 63, 25}, "PF11"),
    fkey("PF12", Key::F12, {728, 512, 63, 25}, "PF12"),
    label("LABEL9", {581, 219, 100, 22}, "入力可能件数").hidden(),
    field("PIC19", {683, 220, 90, 22}, "ZZ,ZZZ,ZZ9").display_only().hidden(),
    label("KAKUNIN-MODE", {693, 251, 60, 22}, "する"),
    label("LABEL13", {599, 279, 80, 22}, "作成件数"),
    label("LABEL14", {599, 303, 80, 22}, "修正件数"),
    label("LABEL15", {599, 327, 80, 22}, "削除件数"),
    field("NEW-KENSU", {693, 278, 60, 22}, "ZZ,ZZZ").display_only(),
    field("RWT-KENSU", {693, 302, 60, 22}, "ZZ,ZZZ").display_only(),
    field("DEL-KENSU", {693, 326, 60, 22}, "ZZ,ZZZ").display_only(),
    label("LABEL18", {68, 457, 90, 25}, "借方科目名"),
    button("DATE-BTN", {64, 359, 93, 25}, "日付").font("ＭＳ Ｐゴシック", 12),
    button("KAR1-BTN", {158, 359, 45, 25}, "借方").font("ＭＳ Ｐゴシック", 12),
    button("KAR2-BTN", {204, 359, 45, 25}, "補助").font("ＭＳ Ｐゴシック", 12),
    button("KINGK-BTN", {250, 359, 135, 25}, "金額").font("ＭＳ Ｐゴシック", 12),
    button("KAS1-BTN", {386, 359, 45, 25}, "貸方").font("ＭＳ Ｐゴシック", 12),
    button("KAS2-BTN", {432, 359, 45, 25}, "補助").font("ＭＳ Ｐゴシック", 12),
    button("TKNO-BTN", {478, 359, 52, 25}, "摘要No").font("ＭＳ Ｐゴシック", 12),
    button("TEKI-BTN", {532, 359, 250, 25}, "摘要内容").font("ＭＳ Ｐゴシック", 12),
    label("LABEL21", {76, 410, 80, 20}, "借方消費税"),
    label("LABEL22", {414, 457, 90, 25}, "貸方科目名"),
    label("GD-KARNAM1", {158, 457, 120, 25}),
    label("GD-KARNAM2", {158, 482, 120, 25}),
    field("GD-KARZAN", {33, 482, 125, 25}, "---,---,---,--9").display_only(),
    label("GD-KASNAM1", {294, 457, 120, 25}),
    label("GD-KASNAM2", {294, 482, 120, 25}),
    field("GD-KASZAN", {413, 482, 125, 25}, "---,---,---,--9").display_only(),
    label("LABEL25", {76, 431, 80, 25}, "貸方消費税"),
    button("SWITCH-KAKUNIN", {593, 251, 90, 22}, "確認モード"),
    field("I-DATE-S", {580, 195, 86, 22}, "ZZ99/99/99").display_only(),
    field("I-DATE-E", {688, 195, 86, 22}, "ZZ99/99/99").display_only(),
    label("LABEL26", {669, 199, 18, 16}, "～"),
    grid("GD-HTBL", {11, 26, 748, 109}, 4, kHistory).col0_width(0),
    field("GD-JMCD", {12, 1, 60, 23}, "Z(5)9").display_only().font("ＭＳ Ｐゴシック", 12),
    label("GD-JMNAM", {74, 0, 320, 23}).font("ＭＳ Ｐゴシック", 12),
    field("GD-KIST", {539, 0, 96, 23}, "ZZ99/99/99").display_only().font("ＭＳ Ｐゴシック", 12),
    field("GD-KIED", {661, 0, 95, 23}, "ZZ99/99/99").display_only().font("ＭＳ Ｐゴシック", 12),
    label("LABEL29", {639, 3, 21, 18}, "～").font("ＭＳ Ｐゴシック", 12),
    label("LABEL30", {472, 1, 67, 23}, "会計期間").font("ＭＳ Ｐゴシック", 12),
    scroll("GD-H-SCR", {754, 26, 20, 104}).range(1, HRB010::kHistoryRows).steps(1, 4),
    button("B-DATERANGE", {623, 170, 110, 22}, "仕訳入力範囲"),
    field("I-KAKUNIN", {765, 457, 22, 21}, "X").hidden(),
    button("CAN-KOTEI", {574, 483, 100, 25}, "固定解除").hidden().disabled(),
    button("B-ZEIMODE", {623, 145, 110, 22}, ""),
    check("CK-FUSEN", {618, 458, 60, 21}, "付箋"),
    button("B-FUSENMEMO", {691, 458, 50, 21}, "メモ"),
    combo("IMODE", {14, 415, 63, 80}),
    timer("CTRL-TIMER", 200),
    timer("FORCESF-TIMER", 500),
    field("I-ZEIRKAR", {531, 407, 58, 25}, "X(6)").display_only(),
    field("I-ZEIRKAS", {531, 431, 58, 25}, "X(6)").display_only(),
};

}  // namespace hrb::hrb010
