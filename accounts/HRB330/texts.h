// The message texts and captions the opening balances screen shows, UTF-8 (CP932 through sj()).
#pragma once

#include <string_view>

namespace hrb::hrb330::texts {

// Holds fixed user-facing wording as compile-time views of string literals, so a view stays valid
// for the whole run and owns nothing. Being inline, each constant is one object however many
// sources include it. Sizes count UTF-8 bytes, not columns.
inline constexpr std::string_view kNoCompany = "事業所が選択されていません！";
inline constexpr std::string_view kNoData = "該当のデータがありません！";
// The two ideographic spaces pad this to four full-width characters, level with kDifference: 8
// bytes in CP932, though size() gives 12.
inline constexpr std::string_view kTotal = "合　　計";
inline constexpr std::string_view kDifference = "貸借差額";
inline constexpr std::string_view kExitQuestion = "開始残高を登録しますか？";
inline constexpr std::string_view kExitTitle = "開始残高の終了";
inline constexpr std::string_view kCreate = "補助作成";
// Shortened to four characters, the same width as kCreate.
inline constexpr std::string_view kStopCreating = "補作中止";
inline constexpr std::string_view kCannotRead = "科目マスタが読めませんでした！";
inline constexpr std::string_view kCannotUpdate = "科目マスタが更新出来ませんでした！";
inline constexpr std::string_view kCannotWrite = "科目マスタが書けませんでした！";
inline constexpr std::string_view kPostingNotUpdated = "元帳データが更新出来ませんでした！";
inline constexpr std::string_view kCannotDelete = "補助科目が削除できませんでした！";
// The 11-digit limit is spelled out in the wording, so it does not follow a change to the limit by
// itself.
inline constexpr std::string_view kMainTooWide = "主科目の金額が11桁を超えるため入力できません！";
// The three starred captions share one width, 4+1+6+1+4 = 16 bytes in CP932.
inline constexpr std::string_view kCaptionTotal = "＊＊ 合　計 ＊＊";
inline constexpr std::string_view kCaptionBalance = "＊＊ 残　高 ＊＊";
inline constexpr std::string_view kCaptionDifference = "＊＊ 差　額 ＊＊";
// Worded as a yes/no question despite the name.
inline constexpr std::string_view kPrintTitle = "開始残高一覧表を印刷しますか？";
inline constexpr std::string_view kNothingToPrint = "印刷するデータがありません！";
inline constexpr std::string_view kPostingsExist = "既に仕訳が作成済みですが補助科目を登録しますか？";
inline constexpr std::string_view kEnterSubCode = "補助科目を入力して下さい！";
inline constexpr std::string_view kSubCodeTaken = "補助科目作成済みです！";
inline constexpr std::string_view kDeleteQuestion = "補助科目を削除してよろしいですか？";
inline constexpr std::string_view kDeleteWithBalance = "期首金額が入っていますが削除してよろしいですか？";
inline constexpr std::string_view kSeveralWithPostings = "複数の補助科目に仕訳データがあるため削除できません！";
inline constexpr std::string_view kUnreadBalances = "期首残高が読めない科目があります。";
inline constexpr std::string_view kUnreadKept = "読めない期首残高は空欄で示し、金額を入力し直すまで元のまま残します。";
inline constexpr std::string_view kMadeFromSubs = "次の科目の期首残高は、補助科目の合計で作り直します。";
inline constexpr std::string_view kConvertQuestion = "補助科目に仕訳データがありますが主科目に変換しますか？";

}  // namespace hrb::accounts::hrb330::texts
