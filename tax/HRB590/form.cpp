/*
 * Lays out the one sheet of the standard-taxation hub as a compile-time table of rows and hands
 * that table out through hub_form(). Nothing here computes or reacts to input. The settings in
 * hub.cpp take the table as the form, and the Standard class there reads and fills the fields by
 * control name and element number. A control's name, its element count and the order of its
 * elements are therefore shared with that code, while position, size and picture are decided here
 * alone. The sales and purchase tables stand on one grid of six columns given by col(), so their
 * captions, entry fields and totals line up.
 */
#include "tax/HRB590/form.h"

#include "tax/common/form_rows.h"

namespace hrb::hrb590 {
namespace {

using namespace form;
using namespace tax::form_rows;

// Amounts (kAmount), typed or counted from the journal (the count fills them up to the eleven
// digits the master keeps), and their totals; the bad debts and their recoveries, which only the
// user types.
constexpr std::string_view kBadDebt = "----,---,--9";

// The six amount columns of the sales and purchase tables.
constexpr int col(int n) { return 110 + 85 * (n - 1); }

// One row can make several controls: array(n, dx, dy) repeats it n times, dx to the right each
// time, and the trailing numbers count controls, so GI-KZURI takes 52-55. Its elements run sales,
// returns, sales, returns, which kFigures in hub.cpp relies on: the second rate column's sales are
// element 2 x 2 - 1 = 3, at x = 110 + 2 x 85 = 280, which is col(3). GI-HKZURI and GI-MZEIURI have
// no returns, so they step 170 and their element 2 also lands on col(3). Change an element count
// only together with blank(), amount_return() and kFigures there.
constexpr Row kForm[] = {
    screen("HRB590", "消費税申告書（本則課税）", {80, 70, 640, 460})
        .fit(FitClass::Class0).font("ＭＳ Ｐゴシック", 12).back(kGrey),
    out("GD-JMCD", {0, 0, 54, 20}, "9(6)"),                                       // 1
    out("GD-KIEN", {528, 0, 104, 20}, "X(16)"),                                 // 2
    label("LABEL2", {510, 0, 18, 20}, "～").back(kGrey),                          // 3
    out("GD-KIST", {406, 0, 104, 20}, "X(16)"),                                 // 4
    label("LABEL3", {6, 81, 69, 30}).back(kWhite),                                // 5
    group_box("GROUP1", {143, 46, 254, 65}).back(kGrey),                          // 6
    cap("GD-MDNAME", {14, 86, 53, 20}),                                           // 7
    label("LABEL1", {348, 0, 58, 20}, "処理期間").back(kGrey),                    // 8
    cap("LABEL5", {158, 81, 60, 20}, "対象期間"),                                 // 9
    label("LABEL6", {298, 81, 16, 20}, "～").back(kGrey),                         // 10
    cap("LABEL7", {158, 61, 60, 20}, "申告期間"),                                 // 11
    cap("LABEL8", {400, 85, 70, 20}, "貸倒回収"),                                 // 12
    cap("LABEL9", {400, 65, 70, 20}, "当期貸倒"),                                 // 13
    cap("KASI-LB-1", {470, 45, 75, 20}),                                          // 14
    cap("KASI-LB-2", {545, 45, 75, 20}),                                          // 15
    cap("LABEL12", {400, 45, 70, 20}),                                            // 16
    in("GI-KIKAN-KB", {218, 61, 20, 20}, "9"),                                    // 17
    out("GD-EN-KIKAN", {314, 81, 80, 20}, "X(16)").font_size(9),                            // 18
    out("GD-ST-KIKAN", {218, 81, 80, 20}, "X(16)").font_size(9),                            // 19
    in("GI-KASIDAORE", {470, 65, 75, 20}, kBadDebt).array(2, 75, 0),              // 20-21
    in("GI-KAISYU", {470, 85, 75, 20}, kBadDebt).array(2, 75, 0),                 // 22-23
    label("GD-MSG", {20, 390, 600, 20}).back(kGrey),                              // 24
    cap("LABEL14", {20, 170, 90, 20}, "課税売上高"),                              // 25
    cap("LABEL15", {20, 190, 90, 20}, "非課税売上高"),                            // 26
    cap("LABEL16", {20, 210, 90, 20}, "免税売上高"),                              // 27
    cap("LABEL19", {col(1), 155, 85, 15}, "売 　上 　額"),                        // 28
    cap("LABEL20", {20, 140, 90, 30}, "売  上  額"),                              // 29
    cap("URI-LB-1", {col(1), 140, 170, 15}),                                      // 30
    cap("LABEL22", {col(2), 155, 85, 15}, "返 　還 　額"),                        // 31
    cap("LABEL23", {col(3), 155, 85, 15}, "売 　上 　額"),                        // 32
    cap("LABEL24", {col(5), 155, 85, 15}, "売 　上 　額"),                        // 33
    cap("URI-LB-2", {col(3), 140, 170, 15}),                                      // 34
    cap("URI-GOUKEI-LB", {col(5), 140, 170, 15}),                                 // 35
    cap("LABEL27", {20, 230, 90, 20}, "小　　計"),                                // 36
    cap("LABEL29", {col(4), 155, 85, 15}, "返 　還 　額"),                        // 37
    cap("LABEL30", {col(6), 155, 85, 15}, "返 　還 　額"),                        // 38
    cap("LABEL46", {430, 250, 105, 30}, "課税売上割合"),                          // 39
    cap("LABEL48", {600, 260, 20, 20}, "％"),                                     // 40
    cap("LABEL49", {col(1), 325, 85, 15}, "仕　入　額"),                          // 41
    cap("LABEL50", {20, 310, 90, 30}, "仕　入　額"),                              // 42
    cap("SI-LB-1", {col(1), 310, 170, 15}),                                       // 43
    cap("LABEL52", {col(2), 325, 85, 15}, "返 　還 　額"),                        // 44
    cap("LABEL53", {col(3), 325, 85, 15}, "仕　入　額"),                          // 45
    cap("LABEL54", {col(5), 325, 85, 15}, "仕　入　額"),                          // 46
    cap("SI-LB-2", {col(3), 310, 170, 15}),                                       // 47
    cap("SIR-GOUKEI-LB", {col(5), 310, 170, 15}),                                 // 48
    cap("LABEL57", {col(4), 325, 85, 15}, "返 　還 　額"),                        // 49
    cap("LABEL58", {col(6), 325, 85, 15}, "返 　還 　額"),                        // 50
    cap("LABEL59", {20, 340, 90, 20}, "課税仕入高"),                              // 51
    in("GI-KZURI", {col(1), 170, 85, 20}, kAmount).array(4, 85, 0),               // 52-55
    out("GI-KZURI-KEI", {col(5), 170, 85, 20}, kAmount).array(2, 85, 0),          // 56-57
    in("GI-HKZURI", {col(1), 190, 85, 20}, kAmount).array(2, 170, 0),             // 58-59
    in("GI-MZEIURI", {col(1), 210, 85, 20}, kAmount).array(2, 170, 0),            // 60-61
    out("PIC18", {col(2), 190, 85, 20}, "Z"),                                     // 62
    out("PIC20", {col(4), 190, 85, 20}, "Z"),                                     // 63
    out("PIC24", {col(2), 210, 85, 20}, "Z"),                                     // 64
    out("PIC26", {col(4), 210, 85, 20}, "Z"),                                     // 65
    in("GI-KZSHIR", {col(1), 340, 85, 20}, kAmount).array(4, 85, 0),              // 66-69
    out("GI-KZSHIR-KEI", {col(5), 340, 85, 20}, kAmount).array(2, 85, 0),         // 70-71
    out("GD-SYOKEI-URI", {col(1), 230, 85, 20}, kAmount).array(4, 85, 0),         // 72-75
    out("GD-SYOKEI-GOU", {col(5), 230, 85, 20}, kAmount).array(2, 85, 0),         // 76-77
    out("GD-KZWARI", {535, 260, 65, 20}, "---9.99"),                              // 78
    fkey("PF1", Key::F1, {10, 410, 50, 25}, "PF1"),                               // 79
    fkey("PF2", Key::F2, {60, 410, 56, 25}, "PF2"),   // its caption needs 48 pixels
    fkey("PF3", Key::F3, {120, 410, 50, 25}, "PF3"),
    fkey("PF4", Key::F4, {170, 410, 50, 25}, "PF4"),
    fkey("PF5", Key::F5, {220, 410, 50, 25}, "PF5"),
    fkey("PF6", Key::F6, {270, 410, 50, 25}, "PF6"),
    fkey("PF7", Key::F7, {320, 410, 50, 25}, "PF7"),
    fkey("PF8", Key::F8, {370, 410, 50, 25}, "PF8"),
    fkey("PF9", Key::F9, {420, 410, 50, 25}, "PF9"),
    fkey("PF10", Key::F10, {470, 410, 50, 25}, "PF10"),
    fkey("PF11", Key::F11, {520, 410, 50, 25}, "PF11"),
    fkey("PF12", Key::F12, {570, 410, 50, 25}, "PF12"),                           // 90
    label("LABEL66", {535, 250, 85, 10}).back(kGrey),                             // 91
    out("PIC95", {col(6), 190, 85, 20}, "Z"),                                     // 92
    out("PIC96", {col(6), 210, 85, 20}, "Z"),                                     // 93
    out("GI-MZEIURI-KEI", {col(5), 210, 85, 20}, kAmount),                        // 94
    out("GI-HKZURI-KEI", {col(5), 190, 85, 20}, kAmount),                         // 95
    label("GD-JMNAM", {54, 0, 211, 20}).back(kLight),                             // 96
    cap("GD-INP-KBNM", {265, 0, 75, 20}),                                         // 97
    label("GD-KIKAN-KBNM", {238, 61, 140, 20}).back(kLight),                      // 98
    cap("LABEL70", {20, 53, 56, 20}, "申告区分"),                                 // 99
    group_box("GROUP2", {78, 47, 61, 64}).back(kGrey),                            // 100
    option("GI-SNK-KB1", {85, 62, 50, 18}, "通常", "SNK").back(kGrey),            // 101
    option("GI-SNK-KB2", {85, 85, 50, 18}, "修正", "SNK").back(kGrey),            // 102
};

}  // namespace

// Gives a view of the table, not a copy. That is sound for the whole run because kForm has static
// storage, and hub.cpp relies on it by keeping the span in its own static settings. The table is a
// compile-time constant, so it is complete however early the first call comes. The span's size is
// the number of rows, the screen's own row first, and not the number of controls, since an array
// row such as GI-KZSHIR is one entry that stands for four fields. The table has no name outside
// this source, so callers reach it only through here and cannot alter it.
std::span<const form::Row> hub_form() { return kForm; }

}  // namespace hrb::hrb590
