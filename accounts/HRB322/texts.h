// The message texts and print headings of the account list screen, UTF-8 (CP932 through sj()).
#pragma once

#include <string_view>

namespace hrb::hrb322::texts {

inline constexpr std::string_view kNoCompany = "事業所が選択されていません！";
inline constexpr std::string_view kPrintTitle = "科目一覧表を印刷しますか？";
inline constexpr std::string_view kNothingToPrint = "印刷するデータがありません！";
inline constexpr std::string_view kPrinted = "印刷を完了しました。";

}  // namespace hrb::accounts::hrb322::texts
