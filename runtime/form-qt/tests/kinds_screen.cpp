#include "kinds_screen.h"

#include <memory>

#include "runtime/decimal/decimal.h"
#include "runtime/text/text.h"

namespace hrb::form_qt::test {

using form::Color;
using form::FormDef;
using form::Key;

namespace {

using namespace form;

constexpr Column kHistory[] = {column("仕訳番号", 70), column("日付", 80), column("借方", 60),
                               column("金額", 120, "---,---,---,--9"), column("貸方", 60), column("摘要", 250)};
constexpr Column kDescriptions[] = {column("番号", 50), column("借方摘要", 300)};

constexpr Row kForm[] = {
    screen(kScreen, "仕訳入力（見本）", {60, 40, 807, 570}).font("ＭＳ ゴシック", 12),
    menu("MENU1", "設定(&1)").font("ＭＳ ゴシック", 16),
    menu("MENU1-1", "新規事業所作成(&1)", "MENU1").font("ＭＳ ゴシック", 16),
    menu("MENU1-2", "科目一覧表(&2)", "MENU1").font("ＭＳ ゴシック", 16),
    menu("MENU2", "日常処理(&2)").font("ＭＳ ゴシック", 16),
    menu("MENUH", "ﾍﾙﾌﾟ(&H)").font("ＭＳ ゴシック", 16),
    menu("MENUH-C", "目次(&C)", "MENUH").font("ＭＳ ゴシック", 16),
    menu("MENU-E", "終了(&X)").font("ＭＳ ゴシック", 16),
    // Company header.
    field("GD-JMCD", {12, 4, 60, 23}, "Z(5)9").font("ＭＳ Ｐゴシック", 14).display_only(),
    label("GD-JMNAM", {76, 4, 320, 23}, "山田商店").font("ＭＳ Ｐゴシック", 14),
    label("LABEL30", {472, 4, 67, 23}, "会計期間").font("ＭＳ Ｐゴシック", 14),
    field("GD-KIST", {540, 4, 96, 23}, "ZZ99/99/99").display_only(),
    label("LABEL29", {640, 7, 21, 18}, "～"),
    field("GD-KIED", {662, 4, 95, 23}, "ZZ99/99/99").display_only(),
    // The history grid with its scroll bar.
    grid("GD-HTBL", {11, 32, 748, 109}, 4, kHistory).col0_width(24),
    scroll("GD-H-SCR", {760, 32, 20, 109}).range(0, 40).steps(1, 4),
    // Lists, combo, options, check, group box, picture, image button.
    group_box("GROUP1", {571, 150, 210, 150}, "情報"),
    check("CK-FUSEN", {585, 172, 80, 21}, "付箋"),
    option("OP-ZEIKOMI", {585, 198, 90, 21}, "税込入力", "ZEI"),
    option("OP-ZEINUKI", {585, 222, 90, 21}, "税抜入力", "ZEI"),
    picture("IMAGE3", {690, 172, 80, 80}, "QTKINDS-LOGO"),
    label("LABEL9", {585, 260, 100, 22}, "入力可能件数"),
    field("PIC19", {686, 260, 80, 22}, "ZZ,ZZZ,ZZ9"),
    list("LIST1", {12, 150, 160, 110}, "101 現金|102 当座預金|103 普通預金|135 売掛金"),
    grid("GD-TBL1", {182, 150, 380, 110}, 4, kDescriptions).col0_width(0),
    image_button("IMBTN1", {12, 268, 100, 80}, "①               \r\n新規事業所\r\n作成", "QTKINDS-ICON").font("ＭＳ Ｐ明朝", 16),
    rectangle("RECT1", {122, 268, 440, 80}),
    label("LABEL-NOTE", {130, 276, 420, 64}, "金額は桁区切りで表示されます。\r\n借方と貸方の科目コードを入力してください。").font("ＭＳ 明朝", 14),
    // The entry line.
    combo("IMODE", {14, 392, 63, 80}, "作成|修正|削除"),
    button("DATE-BTN", {80, 362, 93, 25}, "日付").font("ＭＳ Ｐゴシック", 12),
    button("KAR1-BTN", {174, 362, 45, 25}, "借方").font("ＭＳ Ｐゴシック", 12),
    button("KINGK-BTN", {220, 362, 135, 25}, "金額").font("ＭＳ Ｐゴシック", 12),
    button("TEKI-BTN", {356, 362, 250, 25}, "摘要内容").font("ＭＳ Ｐゴシック", 12),
    field("I-DATE", {80, 388, 93, 25}, "ZZ99/99/99"),
    field("I-KAR1", {174, 388, 45, 25}, "999B"),
    field("I-KINGK", {220, 388, 135, 25}, "---,---,---,--9B"),
    edit("I-TEKI", {356, 388, 250, 25}).max_bytes(40).ime(Ime::On),
    multi_edit("I-MEMO", {612, 362, 170, 52}, "メモ"),
    label("GD-KARNAM1", {174, 420, 180, 22}, "現金").back(Color::rgb(255, 255, 255)),
    button("B-KAKUNIN", {682, 420, 100, 25}, "入力完了"),
    timer("CTRL-TIMER", 200),
    print("PRT1"),
    // Function keys F1..F12 in groups of four.
    fkey("PF1", Key::F1, {7, 480, 63, 32}, "F1\r\n説明").font("ＭＳ Ｐゴシック", 12),
    fkey("PF2", Key::F2, {71, 480, 63, 32}, "F2\r\n作成").font("ＭＳ Ｐゴシック", 12),
    fkey("PF3", Key::F3, {134, 480, 63, 32}, "F3\r\n修正").font("ＭＳ Ｐゴシック", 12),
    fkey("PF4", Key::F4, {197, 480, 63, 32}, "F4\r\n削除").font("ＭＳ Ｐゴシック", 12),
    fkey("PF5", Key::F5, {270, 480, 63, 32}, "F5\r\n科目検索").font("ＭＳ Ｐゴシック", 12),
    fkey("PF6", Key::F6, {333, 480, 63, 32}, "F6\r\n摘要検索").font("ＭＳ Ｐゴシック", 12),
    fkey("PF7", Key::F7, {397, 480, 63, 32}, "F7\r\n").font("ＭＳ Ｐゴシック", 12),
    fkey("PF8", Key::F8, {461, 480, 63, 32}, "F8\r\n項目消去").font("ＭＳ Ｐゴシック", 12),
    fkey("PF9", Key::F9, {536, 480, 63, 32}, "F9\r\n元帳").font("ＭＳ Ｐゴシック", 12),
    fkey("PF10", Key::F10, {600, 480, 63, 32}, "F10\r\n試算表").font("ＭＳ Ｐゴシック", 12),
    fkey("PF11", Key::F11, {664, 480, 63, 32}, "F11\r\n").font("ＭＳ Ｐゴシック", 12),
    fkey("PF12", Key::F12, {728, 480, 63, 32}, "F12\r\n終了").font("ＭＳ Ｐゴシック", 12),
};

}  // namespace

FormDef KindsScreen::layout() { return FormDef(kForm); }

KindsScreen::KindsScreen(form::Runtime& rt) : Program(rt, layout()) {
  on("QTKINDS-OPENED", [this] {
    field("GD-JMCD").set_value(Decimal(1));
    field("GD-KIST").set_value(Decimal(20240101));
    field("GD-KIED").set_value(Decimal(20241231));
    field("PIC19").set_value(Decimal(12345));
    form::Control& h = grid("GD-HTBL");
    const char* rows[3][6] = {{"1", "24/04/01", "101", "", "401", "売上　山田様"},
                              {"2", "24/04/02", "520", "", "101", "消耗品　文具"},
                              {"3", "24/04/03", "102", "", "101", "預入"}};
    const long amounts[3] = {150000, -3240, 1000000};
    for (int r = 0; r < 3; ++r) {
      h.set_cell(r + 1, 0, std::to_string(r + 1));
      for (int c = 0; c < 6; ++c)
        if (c != 3) h.set_cell(r + 1, c + 1, sj(rows[r][c]));
      h.set_cell_value(r + 1, 4, Decimal(amounts[r]));
    }
    h.set_cell_back_color(2, 6, Color::rgb(0, 255, 255));
    form::Control& t = grid("GD-TBL1");
    t.set_cell(1, 1, "001");
    t.set_cell(1, 2, sj("事務用品"));
    t.set_cell(2, 1, "002");
    t.set_cell(2, 2, sj("交通費　電車"));
    combo("IMODE").select(1);
    check("CK-FUSEN").set_checked(true);
    field("I-DATE").set_focus();
  });
  on("I-DATE-RETURN", [this] { field("I-KAR1").set_focus(); });
  on("I-KAR1-RETURN", [this] { field("I-KINGK").set_focus(); });
  on("I-KINGK-RETURN", [this] { field("I-TEKI").set_focus(); });
  on("I-TEKI-RETURN", [this] { button("B-KAKUNIN").set_focus(); });
  on("I-KINGK-EDIT", [] {});
  on("B-KAKUNIN-CLICK", [this] { message_box(sj("登録しました。")); });
  on("GD-TBL1-CLICK", [] {});
  on("GD-TBL1-DBLCLICK", [this] { grid("GD-TBL1").select_cell(1, 2); });   // the screen places the cursor
  on("IMODE-SELCHANGE", [this] {
    static const Color colors[3] = {form::colors::white, form::colors::yellow, form::colors::red};
    int n = combo("IMODE").selected();
    if (n >= 1 && n <= 3) combo("IMODE").set_back_color(colors[n - 1]);
  });
  on("MENU-E-CLICK", [this] { close_myself(); });
  on("PF12-CLICK", [this] {
    if (message_box(sj("終了しますか？"), sj("仕訳入力の終了確認"), form::box::YesNo | form::box::IconQuestion) ==
        form::box::IdYes)
      close_myself();
  });
}

void register_kinds(form::Runtime& rt) {
  rt.registry().add_library_screen(kLibrary, kScreen,
                                   [](form::Runtime& r) -> std::unique_ptr<form::Program> { return std::make_unique<KindsScreen>(r); });
}

}  // namespace hrb::form_qt::test
