// The menus' entry tables: processing numbers, buttons with their places and caption lines,
// drop-down items and the module screens they open.
#include "app/menu_defs.h"

namespace hrb::app {

const Entry* find_entry(std::span<const Entry> entries, int number) {
  for (const Entry& e : entries)
    if (e.number == number) return &e;
  return nullptr;
}

namespace tables {

// Setup menu NRMENU1.  Entry 10 opens the external-code sub-menu, a screen of the program.
const Entry kSetupEntries[9] = {
    {1, "IMBTN1", {20, 40, 100, 80}, 16, "①               \r\n新規事業所\r\n作成\r\n", "HRB310.DLL", "HRB310"},
    {2, "IMBTN2", {140, 40, 100, 80}, 16, "②               \r\n\r\n科目一覧表\r\n", "HRB322.DLL", "HRB322"},
    {3, "IMBTN3", {20, 138, 100, 80}, 16, "③               \r\n\r\n事業所情報\r\n", "HRB310.DLL", "HRB310"},
    {4, "IMBTN4", {140, 138, 100, 80}, 16, "④               \r\n\r\n科目台帳\r\n", "HRB320.DLL", "HRB320"},
    {5, "IMBTN5", {260, 138, 100, 80}, 16, "⑤               \r\n\r\n科目開始残高\r\n", "HRB330.DLL", "HRB330"},
    {6, "IMBTN6", {380, 138, 100, 80}, 16, "⑥               \r\n\r\n摘要作成\r\n", "HRB340.DLL", "HRB340"},
    {7, "IMBTN7", {500, 138, 100, 80}, 16, "⑦               \r\n固定資産\r\nテーブル保守\r\n", "HRB960.DLL", "HRB960"},
    {8, "IMBTN8", {380, 40, 100, 80}, 16, "⑧               \r\n\r\n摘要一覧表\r\n", "HRB324.DLL", "HRB324"},
    {10, "IMBTN21", {20, 236, 100, 80}, 16, "⑩               \r\n外部コード\r\n保守\r\n", "", "GBCDMENU"},
};

// The drop-down of 設定(&1).
const Item kSetupItems[7] = {
    {"MENU1-1", "新規事業所作成(&1)", 1},
    {"MENU1-2", "科目一覧表(&2)", 2},
    {"MENU1-3", "事業所情報(&3)", 3},
    {"MENU1-4", "科目台帳(&4)", 4},
    {"MENU1-5", "科目開始残高(&5)", 5},
    {"MENU1-6", "摘要作成(&6)", 6},
    {"MENU1-7", "固定資産テーブル保守(&7)", 7},
};

// Daily menu NRMENU2.  There is no entry 6; ⑲ is the button IMBTN22.
const Entry kDailyEntries[14] = {
    {1, "IMBTN1", {20, 40, 100, 80}, 16, "①              \r\n\r\n単行仕訳\r\n", "HRB010.DLL", "HRB010"},
    {2, "IMBTN2", {132, 40, 115, 80}, 16, "②振替伝票(7)", "HRB020.DLL", "HRB020"},
    {3, "IMBTN3", {260, 40, 100, 80}, 16, "③               \r\n\r\n現金出納帳\r\n", "HRB040.DLL", "HRB040"},
    {4, "IMBTN4", {380, 40, 100, 80}, 16, "④               \r\n\r\n預金通帳\r\n", "HRB040.DLL", "HRB040"},
    {5, "IMBTN5", {20, 138, 100, 80}, 16, "⑤               \r\n\r\n仕訳日記帳\r\n", "HRB050.DLL", "HRB050"},
    {7, "IMBTN7", {140, 138, 100, 80}, 16, "⑦               \r\n\r\n元　　帳\r\n", "HRB070.DLL", "HRB070"},
    {8, "IMBTN8", {260, 138, 100, 80}, 16, "⑧               \r\n合計残高\r\n試算表\r\n", "HRB080.DLL", "HRB080"},
    {9, "IMBTN9", {502, 137, 100, 80}, 16, "⑨               \r\n個人及\r\n旧試算表\r\n", "HRB090.DLL", "HRB090"},
    {10, "IMBTN10", {20, 236, 100, 80}, 16, "⑩               \r\n\r\n月別残高表\r\n", "HRB100.DLL", "HRB100"},
    {11, "IMBTN11", {140, 236, 100, 80}, 16, "⑪               \r\n\r\n月別推移表\r\n", "HRB110.DLL", "HRB110"},
    {12, "IMBTN12", {260, 236, 100, 80}, 16, "⑫               \r\n\r\n前２年対比\r\n", "HRB120.DLL", "HRB120"},
    {13, "IMBTN13", {380, 236, 100, 80}, 16, "⑬               \r\n\r\n部門別損益\r\n", "HRB130.DLL", "HRB130"},
    {14, "IMBTN14", {493, 236, 133, 35}, 16, "⑭振替伝票(40)", "HRB025.DLL", "HRB025"},
    {19, "IMBTN22", {381, 136, 100, 80}, 16, "⑲               \r\n法人及\r\n新試算表\r\n", "HRB095.DLL", "HRB095"},
};

// The drop-down of 日常処理(&2).  事業所保存(&E) runs entry 14, the forty-line slip entry.
const Item kDailyItems[13] = {
    {"MENU2-1", "単行仕訳(&1)", 1},
    {"MENU2-2", "振替伝票(&2)", 2},
    {"MENU2-3", "現金出納帳(&3)", 3},
    {"MENU2-4", "預金通帳(&4)", 4},
    {"MENU2-5", "仕訳日計表(&5)", 5},
    {"MENU2-7", "元帳(&7)", 7},
    {"MENU2-8", "合計残高試算表(&8)", 8},
    {"MENU2-9", "試算表(&9)", 9},
    {"MENU2-10", "月別残高表(&A)", 10},
    {"MENU2-11", "月別推移表(&B)", 11},
    {"MENU2-12", "前二年対比(&C)", 12},
    {"MENU2-13", "部門別損益(&D)", 13},
    {"MENU2-14", "事業所保存(&E)", 14},
};

// Year-end menu NRMENU3.  Entry 2 opens the statements hub of the company's business type
// (HRB150 here; the menu picks HRB160 or HRB170 by the type); entry 5 the dairy-cattle sub-menu.
const Entry kYearEndEntries[13] = {
    {1, "IMBTN1", {140, 40, 100, 80}, 16, "①               \r\n\r\n旧決算書\r\n", "HRB140.DLL", "HRB140"},
    {2, "IMBTN2", {260, 41, 100, 80}, 16, "②　  　　　　　\r\n青色決算書\r\n収支内訳書\r\n", "HRB150.DLL", "HRB150"},
    {3, "IMBTN3", {20, 138, 100, 80}, 16, "③               \r\n減価償却\r\n入力\r\n", "HRB410.DLL", "HRB410"},
    {4, "IMBTN4", {140, 138, 100, 80}, 16, "④               \r\n減価償却\r\n計算書\r\n", "HRB430.DLL", "HRB430"},
    {5, "IMBTN5", {260, 138, 100, 80}, 16, "\r\n⑤　　　　　　\r\n減価償却\r\n乳用牛対応\r\n\r\n", "", "GKMENU"},
    {6, "IMBTN6", {380, 138, 100, 80}, 16, "⑥              \r\n消 費 税\r\n申 告 書\r\n簡易課税", "HRB580.DLL", "HRB580"},
    {7, "IMBTN7", {500, 138, 100, 80}, 16, "⑦               \r\n\r\n新年度作成\r\n", "HRB220.DLL", "HRB220"},
    {8, "IMBTN8", {20, 236, 100, 80}, 16, "⑧               \r\n\r\n消費税元帳\r\n", "HRB560.DLL", "HRB560"},
    {9, "IMBTN9", {140, 236, 100, 80}, 16, "⑨               \r\n消 費 税\r\n試 算 表\r\n", "HRB550.DLL", "HRB550"},
    {10, "IMBTN10", {260, 236, 100, 80}, 16, "⑩               \r\n課税制度別\r\n比較\r\nｼﾐｭﾚｰｼｮﾝ", "HRB530.DLL", "HRB530"},
    {11, "IMBTN11", {380, 236, 100, 80}, 16, "⑪               \r\n消 費 税\r\n申 告 書\r\n本則課税", "HRB590.DLL", "HRB590"},
    {12, "IMBTN12", {500, 236, 115, 35}, 16, "⑫   保存      ", "HRB250.DLL", "HRB250"},
    {19, "IMBTN22", {19, 41, 100, 80}, 16, "⑲               \r\n\r\n新決算書\r\n", "HRB145.DLL", "HRB145"},
};

// The drop-down of 決算処理(&3).
const Item kYearEndItems[10] = {
    {"MENU3-1", "決算書(&1)", 1},
    {"MENU3-2", "青色決算書・収支内訳書(&2)", 2},
    {"MENU3-3", "減価償却入力(&3)", 3},
    {"MENU3-4", "減価償却計算書(&4)", 4},
    {"MENU3-6", "消費税申告書(簡易課税)(&6)", 6},
    {"MENU3-8", "消費税元帳(&8)", 8},
    {"MENU3-9", "消費税試算表(&9)", 9},
    {"MENU3-10", "課税制度別ｼﾐｭﾚｰｼｮﾝ(&A)", 10},
    {"MENU3-11", "消費税申告書(本則課税)(&B)", 11},
    {"MENU3-12", "事業所保存(&C)", 12},
};

// Data menu NRMENU4.  Entry 6 has no button; entry 9 starts the update installer and opens nothing.
// Entry 1 is 5 wider than the others (the spaces that push its 削除 to the right take room too),
// and entry 4 below it as wide, so that the column's two buttons line up.
const Entry kDataEntries[8] = {
    {1, "IMBTN1", {20, 40, 105, 80}, 16, "①               \r\n事業所選択\r\n　　　　 削除\r\n", "HRB230.DLL", "HRB230"},
    {2, "IMBTN2", {140, 40, 100, 80}, 16, "②               \r\n\r\n事業所登録\r\n", "HRB240.DLL", "HRB240"},
    {3, "IMBTN3", {260, 40, 100, 80}, 16, "③               \r\n\r\n事業所保存\r\n", "HRB250.DLL", "HRB250"},
    {4, "IMBTN22", {20, 138, 105, 80}, 16, "④               \r\n\r\n本支店合算\r\n", "HRB210.DLL", "HRB210"},
    {5, "IMBTN5", {140, 138, 100, 80}, 16, "⑤               \r\n\r\n会計リンク\r\n", "HRB280.DLL", "HRB280"},
    {7, "IMBTN7", {501, 234, 113, 36}, 12, "⑦ 消費税10％対応", "HRB820.DLL", "HRB820"},
    {8, "IMBTN8", {380, 40, 100, 80}, 16, "⑧               \r\n\r\n残高再集計\r\n", "HRB290.DLL", "HRB290"},
    {9, "IMBTN21", {500, 138, 100, 80}, 16, "⑨               \r\n\r\nﾊﾞｰｼﾞｮﾝｱｯﾌﾟ\r\n", "", ""},
};

// The drop-down of データ管理(&4).
const Item kDataItems[6] = {
    {"MENU4-1", "事業所選択(&1)", 1},
    {"MENU4-2", "事業所登録(&2)", 2},
    {"MENU4-3", "事業所保存(&3)", 3},
    {"MENU19", "本支店合算(&4)", 4},
    {"MENU4-8", "残高再集計(&8)", 8},
    {"MENU21", "ﾊﾞｰｼﾞｮﾝｱｯﾌﾟ(&9)", 9},
};

// External-code sub-menu GBCDMENU.
const Entry kExternalCodeEntries[3] = {
    {1, "IMBTN1", {20, 40, 100, 80}, 16, "\r\n\r\n①               \r\n外部コード\r\n入力・保守\r\n\r\n", "HRBA110.DLL", "HRBA110"},
    {2, "IMBTN2", {140, 40, 100, 80}, 16, "\r\n②               \r\n外部コード\r\n保存\r\n", "HRBA120.DLL", "HRBA120"},
    {3, "IMBTN3", {260, 40, 100, 80}, 16, "\r\n③               \r\n外部コード\r\n登録\r\n", "HRBA130.DLL", "HRBA130"},
};

// Dairy-cattle sub-menu GKMENU.  The button of entry 3 is never shown.
const Entry kDairyEntries[4] = {
    {1, "IMBTN1", {20, 35, 109, 80}, 16, "\r\n①               \r\n乳用牛\r\n育成・売却入力\r\n\r\n", "HRB440.DLL", "HRB440"},
    {2, "IMBTN2", {21, 126, 108, 80}, 16, "\r\n②               \r\n育成費用\r\n計算書\r\n", "HRB450.DLL", "HRB450"},
    {3, "IMBTN3", {141, 127, 109, 80}, 16, "\r\n③               \r\n減価償却\r\n計算書\r\n", "HRB460.DLL", "HRB460"},
    {4, "IMBTN4", {261, 127, 109, 80}, 16, "\r\n④               \r\n売却計算\r\n明細書\r\n", "HRB452.DLL", "HRB452"},
};

}  // namespace tables
}  // namespace hrb::app
