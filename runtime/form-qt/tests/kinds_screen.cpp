#include "kinds_screen.h"

#include <memory>

#include "runtime/decimal/decimal.h"
#include "runtime/text/text.h"

namespace hrb::form_qt::test {

using form::Color;
using form::FormDef;
using form::Key;

FormDef KindsScreen::layout() {
  FormDef f(kScreen, sj("仕訳入力（見本）"), {60, 40, 807, 570});
  f.font(sj("ＭＳ ゴシック"), 12);
  const std::string gothic = sj("ＭＳ ゴシック");
  f.menu("MENU1", sj("設定(&1)")).font(gothic, 16);
  f.menu("MENU1-1", sj("新規事業所作成(&1)"), "MENU1").font(gothic, 16);
  f.menu("MENU1-2", sj("科目一覧表(&2)"), "MENU1").font(gothic, 16);
  f.menu("MENU2", sj("日常処理(&2)")).font(gothic, 16);
  f.menu("MENUH", sj("ﾍﾙﾌﾟ(&H)")).font(gothic, 16);
  f.menu("MENUH-C", sj("目次(&C)"), "MENUH").font(gothic, 16);
  f.menu("MENU-E", sj("終了(&X)")).font(gothic, 16);

  // Company header.
  f.field("GD-JMCD", {12, 4, 60, 23}, "Z(5)9").font(sj("ＭＳ Ｐゴシック"), 14).display_only();
  f.label("GD-JMNAM", {76, 4, 320, 23}, sj("山田商店")).font(sj("ＭＳ Ｐゴシック"), 14);
  f.label("LABEL30", {472, 4, 67, 23}, sj("会計期間")).font(sj("ＭＳ Ｐゴシック"), 14);
  f.field("GD-KIST", {540, 4, 96, 23}, "ZZ99/99/99").display_only();
  f.label("LABEL29", {640, 7, 21, 18}, sj("～"));
  f.field("GD-KIED", {662, 4, 95, 23}, "ZZ99/99/99").display_only();

  // The history grid with its scroll bar.
  f.grid("GD-HTBL", {11, 32, 748, 109}, 4,
         {form::col(sj("仕訳番号"), 70), form::col(sj("日付"), 80), form::col(sj("借方"), 60),
          form::num_col(sj("金額"), 120, "---,---,---,--9"), form::col(sj("貸方"), 60), form::col(sj("摘要"), 250)})
      .col0_width(24);
  f.scroll("GD-H-SCR", {760, 32, 20, 109}).range(0, 40).steps(1, 4);

  // Lists, combo, options, check, group box, picture, image button.
  f.group_box("GROUP1", {571, 150, 210, 150}, sj("情報"));
  f.check("CK-FUSEN", {585, 172, 80, 21}, sj("付箋"));
  f.option("OP-ZEIKOMI", {585, 198, 90, 21}, sj("税込入力"), "ZEI");
  f.option("OP-ZEINUKI", {585, 222, 90, 21}, sj("税抜入力"), "ZEI");
  f.picture("IMAGE3", {690, 172, 80, 80}, "QTKINDS-LOGO");
  f.label("LABEL9", {585, 260, 100, 22}, sj("入力可能件数"));
  f.field("PIC19", {686, 260, 80, 22}, "ZZ,ZZZ,ZZ9");
  f.list("LIST1", {12, 150, 160, 110}, {sj("101 現金"), sj("102 当座預金"), sj("103 普通預金"), sj("135 売掛金")});
  f.grid("GD-TBL1", {182, 150, 380, 110}, 4, {form::col(sj("番号"), 50), form::col(sj("借方摘要"), 300)}).col0_width(0);
  f.image_button("IMBTN1", {12, 268, 100, 80}, sj("①               \r\n新規事業所\r\n作成"), "QTKINDS-ICON")
      .font(sj("ＭＳ Ｐ明朝"), 16);
  f.rectangle("RECT1", {122, 268, 440, 80});
  f.label("LABEL-NOTE", {130, 276, 420, 64},
          sj("金額は桁区切りで表示されます。\r\n借方と貸方の科目コードを入力してください。"))
      .font(sj("ＭＳ 明朝"), 14);

  // The entry line.
  f.combo("IMODE", {14, 392, 63, 80}, {sj("作成"), sj("修正"), sj("削除")});
  f.button("DATE-BTN", {80, 362, 93, 25}, sj("日付")).font(sj("ＭＳ Ｐゴシック"), 12);
  f.button("KAR1-BTN", {174, 362, 45, 25}, sj("借方")).font(sj("ＭＳ Ｐゴシック"), 12);
  f.button("KINGK-BTN", {220, 362, 135, 25}, sj("金額")).font(sj("ＭＳ Ｐゴシック"), 12);
  f.button("TEKI-BTN", {356, 362, 250, 25}, sj("摘要内容")).font(sj("ＭＳ Ｐゴシック"), 12);
  f.field("I-DATE", {80, 388, 93, 25}, "ZZ99/99/99");
  f.field("I-KAR1", {174, 388, 45, 25}, "999B");
  f.field("I-KINGK", {220, 388, 135, 25}, "---,---,---,--9B");
  f.edit("I-TEKI", {356, 388, 250, 25}).max_bytes(40).ime(form::Ime::On);
  f.multi_edit("I-MEMO", {612, 362, 170, 52}, sj("メモ"));
  f.label("GD-KARNAM1", {174, 420, 180, 22}, sj("現金")).back(Color::rgb(255, 255, 255));
  f.button("B-KAKUNIN", {682, 420, 100, 25}, sj("入力完了"));
  f.timer("CTRL-TIMER", 200);
  f.print("PRT1");

  // Function keys F1..F12 in groups of four.
  static const int lefts[12] = {7, 71, 134, 197, 270, 333, 397, 461, 536, 600, 664, 728};
  static const char* caps[12] = {"説明", "作成", "修正", "削除", "科目検索", "摘要検索", "", "項目消去", "元帳", "試算表", "", "終了"};
  for (int i = 0; i < 12; ++i) {
    std::string name = "PF" + std::to_string(i + 1);
    std::string cap = "F" + std::to_string(i + 1) + "\r\n" + caps[i];
    f.fkey(name, form::fkey(i + 1), {lefts[i], 480, 63, 32}, sj(cap)).font(sj("ＭＳ Ｐゴシック"), 12);
  }
  return f;
}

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
