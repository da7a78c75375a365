#include "tax/HRB580/form.h"

#include "tax/common/form_rows.h"

namespace hrb::hrb580 {
namespace {

using namespace form;
using namespace tax::form_rows;

// Amounts (kAmount), typed or counted from the journal (the count fills them up to the eleven
// digits the work area and the master keep), their totals and the taxable sales; the bad debts
// and their recoveries, which only the user types; shares in per cent.
constexpr std::string_view kBadDebt = "----,---,--9";
constexpr std::string_view kShare = "---9.99";

// Sales table: rows every 20 from 116, columns every 85 from 110; taxable sales rows every 20
// from 313, taxable sales at 110, 250, 390 and shares at 195, 335, 475.
constexpr int row(int n) { return 116 + 20 * (n - 1); }
constexpr int krow(int n) { return 313 + 20 * (n - 1); }

constexpr Row kForm[] = {
    screen("HRB580", "消費税申告書（簡易課税）", {171, 202, 642, 510})
        .fit(FitClass::Class0).font("ＭＳ Ｐゴシック", 12).back(kGrey),
    group_box("GROUP1", {141, 20, 254, 61}).back(kGrey),                                        // 1
    cap("LABEL1", {20, row(1), 90, 20}, "卸 　売 　業"),                                         // 2
    cap("LABEL2", {20, row(2), 90, 20}, "小　 売　 業"),                                         // 3
    label("LABEL8", {510, 0, 18, 20}, "～").back(kGrey),                                        // 4
    label("LABEL9", {348, 0, 58, 20}, "処理期間").back(kGrey),                                  // 5
    cap("LABEL10", {148, 53, 66, 20}, "対象期間").font_size(14),                                // 6
    label("LABEL11", {296, 53, 16, 20}, "～").back(kGrey),                                      // 7
    cap("LABEL15", {148, 33, 66, 20}, "申告期間").font_size(14),                                // 8
    label("LABEL16", {10, 54, 62, 24}).back(kWhite),                                            // 9
    cap("LABEL17", {20, row(3), 90, 20}, "製 造 業 等"),                                         // 10
    cap("LABEL18", {20, row(4), 90, 20}, "そ 　の 　他"),                                        // 11
    cap("LABEL19", {20, row(5), 90, 20}, "サービス業等"),                                        // 12
    cap("LABEL22", {110, 101, 85, 15}, "売 　上 　額"),                                          // 13
    cap("LABEL23", {20, 86, 90, 30}, "売  上  額").font_size(16),                               // 14
    cap("LABEL25", {195, 101, 85, 15}, "返 　還 　額"),                                          // 15
    cap("LABEL26", {280, 101, 85, 15}, "売 　上 　額"),                                          // 16
    cap("LABEL28", {450, 101, 85, 15}, "売 　上 　額"),                                          // 17
    cap("LABEL35", {20, row(7), 90, 20}, "小　　計"),                                            // 18
    cap("LABEL36", {20, row(8), 90, 20}, "非課税／免税"),                                        // 19
    cap("LABEL48", {365, 101, 85, 15}, "返 　還 　額"),                                          // 20
    cap("LABEL49", {535, 101, 85, 15}, "返 　還 　額"),                                          // 21
    cap("URI-LB-1", {110, 86, 170, 15}),                                                        // 22
    cap("URI-LB-2", {280, 86, 170, 15}),                                                        // 23
    cap("URI-GOUKEI-LB", {450, 86, 170, 15}),                                                   // 24
    cap("LABEL43", {400, 63, 70, 20}, "貸倒回収"),                                              // 25
    cap("LABEL44", {400, 43, 70, 20}, "当期貸倒"),                                              // 26
    cap("KASI-LB-1", {470, 23, 75, 20}),                                                        // 27
    cap("KASI-LB-2", {545, 23, 75, 20}),                                                        // 28
    cap("LABEL47", {400, 23, 70, 20}),                                                          // 29
    cap("LABEL34", {250, 298, 85, 15}, "課税売上額"),                                            // 30
    cap("LABEL41", {20, krow(5), 90, 20}, "サービス業等"),                                       // 31
    cap("LABEL51", {20, 283, 90, 30}, "課税売上額").font_size(16),                              // 32
    cap("LABEL52", {195, 298, 55, 15}, "売上割合"),                                             // 33
    cap("LABEL53", {20, krow(1), 90, 20}, "卸 　売 　業"),                                       // 34
    cap("LABEL54", {20, krow(2), 90, 20}, "小　 売　 業"),                                       // 35
    cap("LABEL55", {20, krow(3), 90, 20}, "製 造 業 等"),                                        // 36
    cap("LABEL56", {20, krow(4), 90, 20}, "そ 　の 　他"),                                       // 37
    cap("LABEL58", {335, 298, 55, 15}, "売上割合"),                                             // 38
    cap("LABEL60", {475, 298, 55, 15}, "売上割合"),                                             // 39
    cap("LABEL63", {390, 298, 85, 15}, "課税売上額"),                                            // 40
    cap("LABEL64", {110, 298, 85, 15}, "課税売上額"),                                            // 41
    cap("KZURI-LB-1", {110, 283, 140, 15}),                                                     // 42
    cap("KZURI-LB-2", {250, 283, 140, 15}),                                                     // 43
    cap("KZ-GOUKEI-LB", {390, 283, 140, 15}),                                                   // 44
    out("GD-JMCD", {0, 0, 54, 20}, "9(6)"),                                                     // 45
    out("GD-KIEN", {528, 0, 104, 20}, "X(16)"),                                               // 46
    out("GD-KIST", {406, 0, 104, 20}, "X(16)"),                                               // 47
    in("GI-KIKAN-KB", {218, 33, 18, 20}, "9"),                                                  // 48
    out("GD-EN-KIKAN", {312, 53, 80, 20}, "X(16)").font_size(9),                                          // 49
    out("GD-ST-KIKAN", {216, 53, 80, 20}, "X(16)").font_size(9),                                          // 50
    in("GI-KASIDAORE", {470, 43, 75, 20}, kBadDebt).array(2, 75, 0),                            // 51-52
    in("GI-KAISYU", {470, 63, 75, 20}, kBadDebt).array(2, 75, 0),                               // 53-54
    in("GI-1SYU-URI", {110, row(1), 85, 20}, kAmount).array(4, 85, 0),                           // 55-58
    out("GI-1SYU-GOUKEI", {450, row(1), 85, 20}, kAmount).array(2, 85, 0),                       // 59-60
    in("GI-2SYU-URI", {110, row(2), 85, 20}, kAmount).array(4, 85, 0),                           // 61-64
    out("GI-2SYU-GOUKEI", {450, row(2), 85, 20}, kAmount).array(2, 85, 0),                       // 65-66
    in("GI-3SYU-URI", {110, row(3), 85, 20}, kAmount).array(4, 85, 0),                           // 67-70
    out("GI-3SYU-GOUKEI", {450, row(3), 85, 20}, kAmount).array(2, 85, 0),                       // 71-72
    in("GI-4SYU-URI", {110, row(4), 85, 20}, kAmount).array(4, 85, 0),                           // 73-76
    out("GI-4SYU-GOUKEI", {450, row(4), 85, 20}, kAmount).array(2, 85, 0),                       // 77-78
    in("GI-5SYU-URI", {110, row(5), 85, 20}, kAmount).array(4, 85, 0),                           // 79-82
    out("GI-5SYU-GOUKEI", {450, row(5), 85, 20}, kAmount).array(2, 85, 0),                       // 83-84
    out("GD-SYOKEI-URI", {110, row(7), 85, 20}, kAmount).array(4, 85, 0),                        // 85-88
    out("GD-SYOKEI-GOU", {450, row(7), 85, 20}, kAmount).array(2, 85, 0),                        // 89-90
    // Elements 1-4 typed, 5-6 the totals (disabled and light grey when the hub opens).
    in("GI-HIK-MEN-URI", {110, row(8), 85, 20}, kAmount).array(6, 85, 0),                        // 91-96
    out("GD-1SYU-KZURI", {110, krow(1), 85, 20}, kAmount).array(3, 140, 0),                      // 97-99
    out("GD-1SYU-WARI", {195, krow(1), 55, 20}, kShare).array(3, 140, 0),                       // 100-102
    out("GD-2SYU-KZURI", {110, krow(2), 85, 20}, kAmount).array(3, 140, 0),                      // 103-105
    out("GD-2SYU-WARI", {195, krow(2), 55, 20}, kShare).array(3, 140, 0),                       // 106-108
    out("GD-3SYU-KZURI", {110, krow(3), 85, 20}, kAmount).array(3, 140, 0),                      // 109-111
    out("GD-3SYU-WARI", {195, krow(3), 55, 20}, kShare).array(3, 140, 0),                       // 112-114
    out("GD-4SYU-KZURI", {110, krow(4), 85, 20}, kAmount).array(3, 140, 0),                      // 115-117
    out("GD-4SYU-WARI", {195, krow(4), 55, 20}, kShare).array(3, 140, 0),                       // 118-120
    out("GD-5SYU-KZURI", {110, krow(5), 85, 20}, kAmount).array(3, 140, 0),                      // 121-123
    out("GD-5SYU-WARI", {195, krow(5), 55, 20}, kShare).array(3, 140, 0),                       // 124-126
    fkey("PF1", Key::F1, {10, 456, 50, 25}, "説　明"),                                          // 127
    fkey("PF2", Key::F2, {60, 456, 56, 25}, "入力完了"),   // its caption needs 48 pixels
    fkey("PF3", Key::F3, {120, 456, 50, 25}, "PF3"),
    fkey("PF4", Key::F4, {170, 456, 50, 25}, "PF4"),
    fkey("PF5", Key::F5, {220, 456, 50, 25}, "削　除"),
    fkey("PF6", Key::F6, {270, 456, 50, 25}, "PF6"),
    fkey("PF7", Key::F7, {320, 456, 50, 25}, "旧税率"),
    fkey("PF8", Key::F8, {370, 456, 50, 25}, "申告書"),
    fkey("PF9", Key::F9, {420, 456, 50, 25}, "付　表"),
    fkey("PF10", Key::F10, {470, 456, 50, 25}, "PF10"),
    fkey("PF11", Key::F11, {520, 456, 50, 25}, "再読込"),
    fkey("PF12", Key::F12, {570, 456, 50, 25}, "終　了"),                                       // 138
    cap("GD-MDNAME", {12, 56, 58, 20}).font_size(18),                                          // 139
    label("GD-MSG", {20, 435, 600, 20}).back(kGrey),                                            // 140
    label("GD-JMNAM", {54, 0, 211, 20}).back(kLight),                                           // 141
    cap("GD-INP-KBNM", {265, 0, 80, 20}),                                                       // 142
    label("GD-KIKAN-KBNM", {236, 33, 150, 20}).back(kLight),                                   // 143
    cap("LABEL68", {10, 26, 64, 20}, "申告区分").font_size(14),                                 // 144
    group_box("GROUP2", {75, 20, 61, 61}).back(kGrey),                                          // 145
    option("GI-SNK-KB1", {82, 34, 50, 18}, "通常", "SNK").back(kGrey),                          // 146
    option("GI-SNK-KB2", {82, 56, 50, 18}, "修正", "SNK").back(kGrey),                          // 147
    cap("LABEL70", {20, row(6), 90, 20}, "不動産業"),                                           // 148
    in("GI-6SYU-URI", {110, row(6), 85, 20}, kAmount).array(4, 85, 0),                           // 149-152
    out("GI-6SYU-GOUKEI", {450, row(6), 85, 20}, kAmount).array(2, 85, 0),                       // 153-154
    cap("LABEL71", {20, krow(6), 90, 20}, "不動産業"),                                          // 155
    out("GD-6SYU-KZURI", {110, krow(6), 85, 20}, kAmount).array(3, 140, 0),                      // 156-158
    out("GD-6SYU-WARI", {195, krow(6), 55, 20}, kShare).array(3, 140, 0),                       // 159-161
};

}  // namespace

std::span<const form::Row> hub_form() { return kForm; }

}  // namespace hrb::hrb580
