// The message texts and print headings of the account list screen, UTF-8 (CP932 through sj()).
#pragma once

#include <string_view>

namespace hrb::hrb322::texts {

inline constexpr std::string_view kNoCompany = "事業所が選択されていません！";
inline constexpr std::string_view kSetPaper = "Ａ４普通紙をプリンターにセットして下さい。";
inline constexpr std::string_view kPrintTitle = "科目一覧表を印刷しますか？";
inline constexpr std::string_view kNothingToPrint = "印刷するデータがありません！";
inline constexpr std::string_view kPrinted = "印刷を完了しました。";

// The class headings (20 bytes each in CP932), entries 1 to 17.
inline constexpr std::string_view kHeadings[17] = {
    "【 流  動  資  産 】",  // 1
    "【 固  定  資  産 】",  // 2
    "【 繰  延  資  産 】",  // 3
    "【 流  動  負  債 】",  // 4
    "【 固  定  負  債 】",  // 5
    "【 特 法 準 備 金 】",  // 6
    "【 資    本    金 】",  // 7
    "【 余 剰 ・ 欠 損 】",  // 8
    "【 営  業  収  入 】",  // 9
    "【 売  上  原  価 】",  // 10
    "【 人    件    費 】",  // 11
    "【 販売及び管理費 】",  // 12
    "【 営 業 外 収 入 】",  // 13
    "【 営 業 外 費 用 】",  // 14
    "【 特  別  損  益 】",  // 15
    "【 製  造  原  価 】",  // 16
    "【 工  事  原  価 】",  // 17
};

}  // namespace hrb::accounts::hrb322::texts
