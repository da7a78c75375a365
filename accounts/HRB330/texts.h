// Texts of the opening balances screen and its form.
// Transcribed mechanically from the screen's design tables (control names, kinds, captions and
// pictures, message texts); the texts are UTF-8 here and become CP932 through sj().
#pragma once

#include <string_view>

#include "accounts/common/control_text.h"

namespace hrb::hrb330::texts {

using accounts::ControlText;

// The controls in form order.
inline constexpr ControlText kControls[] = {
    {"HRB330", "sheet", "開始残高"},
    {"GJCD", "numeric field", "Z(5)9"},
    {"GJNAM", "label", ""},
    {"GTABLE1", "grid", "主ｺｰﾄﾞ, 補ｺｰﾄﾞ, 科目名, 略称, 借方, 貸方"},
    {"PF1", "function key F1", "説明"},
    {"PF4", "function key F4", "科目台帳"},
    {"PF2", "function key F2", "補助作成"},
    {"PF5", "function key F5", "印刷"},
    {"PF3", "function key F3", "補助削除"},
    {"PF6", "function key F6", "Ｆ６"},
    {"PF7", "function key F7", "項目消去"},
    {"F10", "function key F10", "F10"},
    {"PF8", "function key F8", "△"},
    {"PF9", "function key F9", "▽"},
    {"PF12", "function key F12", "終了"},
    {"PF13", "function key F11", "F11"},
    {"GTABLE2", "grid", "(blank), 借方合計, 貸方合計"},
    {"GSYMD", "text field", "X(12)"},
    {"GEYMD", "text field", "X(12)"},
    {"LABEL26", "label", "～"},
    {"BKCOLOR", "label", ""},
};

inline constexpr std::string_view kNoCompany = "事業所が選択されていません！";
inline constexpr std::string_view kNoData = "該当のデータがありません！";
inline constexpr std::string_view kTotal = "合　　計";
inline constexpr std::string_view kDifference = "貸借差額";
inline constexpr std::string_view kExitQuestion = "開始残高を登録しますか？";
inline constexpr std::string_view kExitTitle = "開始残高の終了";
inline constexpr std::string_view kCreate = "補助作成";
inline constexpr std::string_view kStopCreating = "補作中止";
inline constexpr std::string_view kCannotRead = "科目マスタが読めませんでした！";
inline constexpr std::string_view kCannotUpdate = "科目マスタが更新出来ませんでした！";
inline constexpr std::string_view kCannotWrite = "科目マスタが書けませんでした！";
inline constexpr std::string_view kPostingNotUpdated = "元帳データが更新出来ませんでした！";
inline constexpr std::string_view kCannotDelete = "補助科目が削除できませんでした！";
inline constexpr std::string_view kCaptionTotal = "＊＊ 合　計 ＊＊";
inline constexpr std::string_view kCaptionBalance = "＊＊ 残　高 ＊＊";
inline constexpr std::string_view kCaptionDifference = "＊＊ 差　額 ＊＊";
inline constexpr std::string_view kSetPaper = "Ａ４普通紙をプリンターにセットして下さい。";
inline constexpr std::string_view kPrintTitle = "開始残高一覧表を印刷しますか？";
inline constexpr std::string_view kNothingToPrint = "印刷するデータがありません！";
inline constexpr std::string_view kPostingsExist = "既に仕訳が作成済みですが補助科目を登録しますか？";
inline constexpr std::string_view kEnterSubCode = "補助科目を入力して下さい！";
inline constexpr std::string_view kSubCodeTaken = "補助科目作成済みです！";
inline constexpr std::string_view kDeleteQuestion = "補助科目を削除してよろしいですか？";
inline constexpr std::string_view kDeleteWithBalance = "期首金額が入っていますが削除してよろしいですか？";
inline constexpr std::string_view kSeveralWithPostings = "複数の補助科目に仕訳データがあるため削除できません！";
inline constexpr std::string_view kConvertQuestion = "補助科目に仕訳データがありますが主科目に変換しますか？";

// The account grid's columns: caption and picture.
struct ColumnText {
  std::string_view caption;
  std::string_view picture;
};
inline constexpr ColumnText kColumns[] = {
    {"主ｺｰﾄﾞ", "ZZ9"},  // 1
    {"補ｺｰﾄﾞ", "ZZZ"},  // 2
    {"科目名", "X(20)"},  // 3
    {"略称", "X(12)"},  // 4
    {"借方", "---,---,---,---"},  // 5
    {"貸方", "---,---,---,---"},  // 6
};

}  // namespace hrb::accounts::hrb330::texts
