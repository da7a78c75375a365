#include "tax/HRB530/form.h"

#include "tax/common/form_rows.h"

namespace hrb::hrb530 {
namespace {

using namespace form;
using namespace tax::form_rows;

constexpr std::string_view kRow = "--,---,---,--9";
constexpr std::string_view kRate = "----,---,--9";

// The nine rows: 01-08 20 pixels apart from 170, row 09 below the separator at 340.
constexpr int row_top(int n) { return n == 9 ? 340 : 170 + 20 * (n - 1); }
constexpr Rect simplified(int n) { return {215, row_top(n), 80, 20}; }
constexpr Rect standard(int n) { return {295, row_top(n), 80, 20}; }
constexpr Rect row_caption(int n) { return {25, row_top(n), 170, 20}; }
constexpr Rect row_number(int n) { return {195, row_top(n), 20, 20}; }
constexpr Rect sales_caption(int g) { return {415, 94 + 20 * g, 70, 20}; }
constexpr Rect sales(int g) { return {485, 94 + 20 * g, 75, 20}; }
constexpr Rect tax_caption(int g) { return {415, 222 + 20 * g, 70, 20}; }
constexpr Rect tax(int g) { return {485, 222 + 20 * g, 75, 20}; }

constexpr Row kForm[] = {
    screen("HRB530", "制度別比較シミュレーション", {80, 70, 640, 460})
        .fit(FitClass::Class0).font("ＭＳ Ｐゴシック", 12).back(kGrey),                  // 0
    group_box("GROUP1", {410, 70, 160, 110}, "課税売上高").back(kGrey),                  // 1
    group_box("GROUP2", {410, 198, 160, 110}, "消費税額").back(kGrey),                   // 2
    group_box("GROUP4", {40, 40, 350, 70}).back(kGrey),                                  // 3
    cap("LABEL3", sales_caption(0), "５％分"),                                           // 4
    cap("LABEL4", sales_caption(1), "８％分"),                                           // 5
    cap("LABEL5", row_caption(1), "　課　　税　　標　　準　　額"),                       // 6
    out("GI-SNK01-K", simplified(1), kRow),                                              // 7
    out("GI-SNK02-K", simplified(2), kRow),                                              // 8
    out("GI-SNK03-K", simplified(3), kRow),                                              // 9
    out("GI-SNK04-K", simplified(4), kRow),                                              // 10
    out("PIC9", row_number(1), "Z9"),                                                    // 11
    out("PIC10", row_number(2), "Z9"),
    out("PIC11", row_number(3), "Z9"),
    out("PIC12", row_number(4), "Z9"),
    out("PIC13", row_number(5), "Z9"),
    out("PIC14", row_number(6), "Z9"),
    out("PIC15", row_number(7), "Z9"),
    out("PIC16", row_number(8), "Z9"),
    out("PIC17", row_number(9), "Z9"),                                                   // 19
    out("GI-SNK05-K", simplified(5), kRow),                                              // 20
    out("GI-SNK06-K", simplified(6), kRow),
    out("GI-SNK07-K", simplified(7), kRow),
    out("GI-SNK08-K", simplified(8), kRow),
    out("GI-SNK09-K", simplified(9), kRow),                                              // 24
    cap("LABEL6", row_caption(2), "　消　　費　　税　　額 "),                            // 25
    cap("LABEL7", row_caption(3), "　控 除 過 大 調 整 税 額"),
    cap("LABEL8", row_caption(4), "　控 除 対 象 仕 入 税 額 "),
    cap("LABEL9", row_caption(5), "　返還等対価に係る税額"),
    cap("LABEL10", row_caption(6), "　貸 倒 れ に 係 る 税 額"),
    cap("LABEL11", row_caption(7), "　控　除　税　額　小　計"),
    cap("LABEL12", row_caption(8), "　控 除 不 足 還 付 税 額"),
    cap("LABEL13", row_caption(9), "　差　　引　　税　　額"),                            // 32
    out("GI-SNK02-H", standard(2), kRow),                                                // 33
    out("GI-SNK01-H", standard(1), kRow),                                                // 34
    out("GI-SNK03-H", standard(3), kRow),                                                // 35
    out("GI-SNK04-H", standard(4), kRow),
    out("GI-SNK05-H", standard(5), kRow),
    out("GI-SNK06-H", standard(6), kRow),
    out("GI-SNK07-H", standard(7), kRow),
    out("GI-SNK08-H", standard(8), kRow),
    out("GI-SNK09-H", standard(9), kRow),                                                // 41
    cap("LABEL21", {25, 145, 190, 20}),                                                  // 42
    cap("LABEL22", {215, 145, 80, 20}, "簡易課税"),                                      // 43
    cap("LABEL23", {295, 145, 80, 20}, "本則課税"),                                      // 44
    out("GI-KZURI-3", sales(0), kRate),                                                  // 45
    out("GI-KZURI-5", sales(1), kRate),                                                  // 46
    out("GI-ZEIGK-5", tax(1), kRate),                                                    // 47
    cap("LABEL24", tax_caption(0), "５％分"),                                            // 48
    cap("LABEL25", tax_caption(1), "８％分"),                                            // 49
    out("GI-ZEIGK-3", tax(0), kRate),                                                    // 50
    out("GD-JMCD", {0, 0, 54, 20}, "9(6)"),                                              // 51
    out("GD-KIEN", {528, 0, 104, 20}, "X(16)"),                                        // 52
    label("LABEL26", {510, 0, 18, 20}, "～").back(kGrey),                                // 53
    out("GD-KIST", {406, 0, 104, 20}, "X(16)"),                                        // 54
    label("LABEL27", {348, 0, 58, 20}, "処理期間").back(kGrey),                          // 55
    cap("LABEL30", {55, 80, 60, 20}, "対象期間"),                                        // 56
    label("LABEL31", {219, 80, 18, 20}, "～").back(kGrey),                               // 57
    cap("LABEL32", {55, 55, 60, 20}, "申告期間"),                                        // 58
    field("GI-KIKAN-KB", {115, 55, 20, 20}, "9").back(kWhite),                           // 59
    out("GD-EN-KIKAN", {237, 80, 104, 20}, "X(16)"),                                   // 60
    out("GD-ST-KIKAN", {115, 80, 104, 20}, "X(16)"),                                   // 61
    label("LABEL33", {25, 330, 350, 2}).back(Color::rgb(0, 0, 0)),                       // 62
    label("GD-MSG", {20, 390, 600, 20}).back(kGrey),                                     // 63
    fkey("PF1", Key::F1, {10, 410, 50, 25}, "PF1"),                                      // 64
    fkey("PF2", Key::F2, {60, 410, 50, 25}, "PF2"),
    fkey("PF3", Key::F3, {120, 410, 50, 25}, "PF3"),
    fkey("PF4", Key::F4, {170, 410, 50, 25}, "PF4"),
    fkey("PF5", Key::F5, {220, 410, 50, 25}, "PF5"),
    fkey("PF6", Key::F6, {270, 410, 50, 25}, "PF6"),
    fkey("PF7", Key::F7, {320, 410, 50, 25}, "PF7"),
    fkey("PF8", Key::F8, {370, 410, 50, 25}, "PF8"),
    fkey("PF9", Key::F9, {420, 410, 50, 25}, "PF9"),
    fkey("PF10", Key::F10, {470, 410, 50, 25}, "PF10"),
    fkey("PF11", Key::F11, {520, 410, 50, 25}, "PF11"),
    fkey("PF12", Key::F12, {570, 410, 50, 25}, "PF12"),                                  // 75
    label("GD-JMNAM", {54, 0, 211, 20}).back(kLight),                                    // 76
    cap("GD-INP-KBNM", {265, 0, 75, 20}),                                                // 77
    label("GD-KIKAN-KBNM", {135, 55, 140, 20}).back(kLight),                             // 78
    cap("LABEL39", tax_caption(2), "軽８％分"),                                          // 79
    out("GI-ZEIGK-K", tax(2), kRate),                                                    // 80
    cap("LABEL40", tax_caption(3), "１０％分"),                                          // 81
    out("GI-ZEIGK-10", tax(3), kRate),                                                   // 82
    cap("LABEL41", sales_caption(2), "軽８％分"),                                        // 83
    out("GI-KZURI-K", sales(2), kRate),                                                  // 84
    cap("LABEL42", sales_caption(3), "１０％分"),                                        // 85
    out("GI-KZURI-10", sales(3), kRate),                                                 // 86
};

}  // namespace

std::span<const form::Row> screen_form() { return kForm; }

}  // namespace hrb::hrb530
