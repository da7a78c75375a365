// The message texts and print headings of the description list screen, UTF-8 (CP932 through sj()).
#pragma once

#include <string_view>

namespace hrb::hrb324::texts {

inline constexpr std::string_view kNoCompany = "事業所が選択されていません！";
inline constexpr std::string_view kPrint1Title = "一般摘要一覧表を印刷しますか？";
inline constexpr std::string_view kPrint2Title = "科目別摘要一覧表を印刷しますか？";
inline constexpr std::string_view kNothingToPrint = "印刷するデータがありません！";
inline constexpr std::string_view kPrinted = "印刷を完了しました。";
inline constexpr std::string_view kOpenBracket = "［";
inline constexpr std::string_view kCloseBracket = "］";
inline constexpr std::string_view kNoAccountName = "＊＊＊＊＊＊＊";

}  // namespace hrb::accounts::hrb324::texts
