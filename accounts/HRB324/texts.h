// Texts of the description list screen and its forms.
// Transcribed mechanically from the screen's design tables (control names, kinds, captions and
// pictures, message texts); the texts are UTF-8 here and become CP932 through sj().
#pragma once

#include <string_view>

#include "accounts/common/control_text.h"

namespace hrb::hrb324::texts {

using accounts::ControlText;

// The controls in form order.
inline constexpr ControlText kControls[] = {
    {"LABEL1", "label", "出力区分"},
    {"GKAMOKU", "numeric entry field, picture 9", "9"},
    {"PF12", "function key", "終了 [F12]"},
    {"PUSH1", "button", "１：一般摘要"},
    {"PUSH2", "button", "2：科目別摘要"},
    {"LABEL8", "label", "摘要一覧表の印刷"},
};

inline constexpr std::string_view kCaption = "摘要一覧表";
inline constexpr std::string_view kNoCompany = "事業所が選択されていません！";
inline constexpr std::string_view kSetPaper = "Ａ４普通紙をプリンターにセットして下さい。";
inline constexpr std::string_view kPrint1Title = "一般摘要一覧表を印刷しますか？";
inline constexpr std::string_view kPrint2Title = "科目別摘要一覧表を印刷しますか？";
inline constexpr std::string_view kNothingToPrint = "印刷するデータがありません！";
inline constexpr std::string_view kPrinted = "印刷を完了しました。";
inline constexpr std::string_view kOpenBracket = "［";
inline constexpr std::string_view kCloseBracket = "］";
inline constexpr std::string_view kNoAccountName = "＊＊＊＊＊＊＊";

}  // namespace hrb::accounts::hrb324::texts
