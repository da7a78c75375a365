// The form of the opening balances screen.
#include "hrb330.h"
#include "runtime/text/text.h"

namespace hrb::accounts {

namespace {

using namespace form;

// The grid takes its sub-account shade from here by way of the hidden BKCOLOR label: backcolor()
// reads that label's back colour and paints it on rows whose kmsw is 2, the others white.
constexpr Color kSubAccountBack = Color::rgb(204, 255, 255);
// Stays on the label, since backcolor() copies only the background to the cells.
constexpr Color kSubAccountText = Color::rgb(0, 0, 0);

// The accounts: the codes are never typed (the sub code only while it is being created).
constexpr Column kAccounts[] = {
    locked(column("主ｺｰﾄﾞ", 56, "ZZ9")), locked(column("補ｺｰﾄﾞ", 56, "ZZZ")), column("科目名", 180),
    column("略称", 110), column("借方", 132, "---,---,---,---"), column("貸方", 132, "---,---,---,---"),
};
// show_totals() writes by column number, so the order matters: caption, debit, credit. The
// difference goes on the short side: debit 500 against credit 300 puts 200 in column 3 of row 2.
constexpr Column kTotals[] = {column("", 140), column("借方合計", 150, "---,---,---,--9"),
                              column("貸方合計", 150, "---,---,---,--9")};

// The function keys each lie at the place of their key: key n at 6 + (n - 1) * 66.
constexpr Row kForm[] = {
    screen("HRB330", "開始残高", {0, 0, 800, 580}).fit(FitClass::Class1).font("ＭＳ ゴシック", 12),
    field("GJCD", {20, 12, 70, 24}, "Z(5)9").display_only(),
    label("GJNAM", {100, 14, 330, 20}),
    grid("GTABLE1", {20, 46, 690, 344}, 0, kAccounts).col0_width(0).row_height(20),
    fkey("PF1", Key::F1, {6, 530, 62, 30}, "説明"),
    fkey("PF4", Key::F4, {204, 530, 62, 30}, "科目台帳"),
    fkey("PF2", Key::F2, {72, 530, 62, 30}, "補助作成"),
    fkey("PF5", Key::F5, {270, 530, 62, 30}, "印刷"),
    fkey("PF3", Key::F3, {138, 530, 62, 30}, "補助削除"),
    fkey("PF6", Key::F6, {336, 530, 62, 30}, "Ｆ６").disabled(),
    fkey("PF7", Key::F7, {402, 530, 62, 30}, "項目消去"),
    fkey("F10", Key::F10, {600, 530, 62, 30}, "F10").disabled(),
    fkey("PF8", Key::F8, {468, 530, 62, 30}, "△"),
    fkey("PF9", Key::F9, {534, 530, 62, 30}, "▽"),
    fkey("PF12", Key::F12, {732, 530, 62, 30}, "終了"),
    fkey("PF13", Key::F11, {666, 530, 62, 30}, "F11").disabled(),
    grid("GTABLE2", {266, 400, 444, 66}, 2, kTotals).col0_width(0).display_only(),
    field("GSYMD", {470, 12, 110, 24}, "X(16)").display_only(),
    field("GEYMD", {600, 12, 110, 24}, "X(16)").display_only(),
    label("LABEL26", {582, 14, 18, 20}, "～").align(Align::Center),
    label("BKCOLOR", {740, 14, 20, 20}).hidden().back(kSubAccountBack).fore(kSubAccountText),
};

}  // namespace

// Called in the constructor's initializer list to build the Program base, before jm_, km_ and mt_
// exist, so it must not use them.
form::FormDef HRB330::layout() { return form::FormDef(kForm); }

// Relies on the screen() row staying first in kForm; with another row there, that row's text would
// become the title.
std::string HRB330::box_title() const { return sj(kForm[0].text); }

}  // namespace hrb::accounts
