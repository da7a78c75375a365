#include "statements/HRB160/hub.h"

#include "common/records/dka160.h"
#include "common/records/hrb160_common_area.h"
#include "common/records/skp.h"
#include "runtime/shared/shared.h"
#include "runtime/text/text.h"
#include "statements/HRB160/page.h"
#include "statements/common/statement_file.h"

namespace hrb::hrb160 {
namespace {

using namespace form;
using A = HRB160_COMMON_AREA;

// The screen and its controls; the 20 page boxes are one array (1-11 in the left column, 12-20
// moved to the right one when the screen is built).
constexpr Row kForm[] = {
    screen("HRB160", "青色申告決算書、収支内訳書（不動産用）", {80, 40, 720, 600}).fit(FitClass::Class0)
        .font("ＭＳ ゴシック", 12),
    field("GSLC", {435, 312, 40, 22}, "Z9"),
    field("GJCD", {20, 10, 70, 22}, "ZZZZZ9").display_only().tab_stop(false),
    edit("GJNM", {95, 10, 340, 22}).display_only().tab_stop(false),
    label("LABEL29", {20, 42, 330, 20}, " 青色申告決算書"),
    label("LABEL30", {370, 42, 330, 20}, " 収支内訳書"),
    check("CHECK1", {20, 64, 330, 20}, "").array(kPages, 0, 22),
    label("LABEL32", {370, 314, 60, 20}, "処　　理"),
    label("LABEL33", {485, 314, 220, 20}, "指定番号の入力画面を表示します"),
    label("LABEL34", {370, 342, 340, 20}, "８０．青色申告決算書の全ての画面を順番に表示"),
    group_box("GROUP4", {10, 400, 700, 124}, "印刷"),
    fkey("PF2", Key::F2, {105, 555, 115, 27}, "科目集計 [F2]"),
    fkey("PF3", Key::F3, {225, 555, 150, 27}, "指定画面表示 [F3]"),
    fkey("PF5", Key::F5, {185, 418, 160, 27}, "青色決算書[F5]"),
    fkey("PF6", Key::F6, {540, 418, 160, 27}, "収支内訳書 [F6]"),
    fkey("PF10", Key::F10, {380, 555, 140, 27}, "パラメタ保守 [F10]"),
    fkey("PF12", Key::F12, {610, 555, 100, 27}, "終了 [F12]"),
    fkey("PF1", Key::F1, {10, 555, 90, 27}, "説明 [F1]"),
    label("GMSG", {20, 498, 680, 20}, "印刷中です。　しばらくお待ち下さい。").hidden(),
    label("LABEL36", {370, 364, 340, 20}, "９０．収支内訳書の全ての画面を順番に表示"),
    check("CHECK30", {20, 422, 150, 20}, "全頁印刷"),
    check("CHECK31", {20, 448, 170, 20}, "１頁 表紙・損益計算書"),
    check("CHECK32", {20, 472, 170, 20}, "２頁 月別売上・仕入"),
    check("CHECK33", {195, 448, 150, 20}, "３頁・減価償却等"),
    check("CHECK34", {195, 472, 150, 20}, "４頁・貸借対照表"),
    check("CHECK40", {370, 422, 150, 20}, "全頁印刷"),
    check("CHECK41", {370, 448, 200, 20}, "１頁 表紙・収支明細"),
    check("CHECK42", {370, 472, 200, 20}, "２頁・給与・減価償却"),
};

constexpr std::string_view kPageCaptions[kPages] = {
    "　１．氏 名 ・ 住 所",     "　２．損 益 計 算 書",   "　３．不動産所得の収入の内訳", "　４．減価償却費の計算",
    "　５．借入金利子の内訳",   "　６．地代家賃の内訳",   "　７．税理士・弁護士報酬",     "　８．専従者給与の内訳",
    "　９．給与賃金の内訳",     "１０．貸 借 対 照 表",   "１１．特殊事情",               "１２．氏 名・住 所",
    "１３．損 益 計 算 書",     "１４．不動産所得の収入の内訳", "１５．減価償却費の計算",   "１６．給与賃金の内訳",
    "１７．借入金利子の内訳",   "１８．修繕費の内訳",     "１９．地代家賃の内訳",         "２０．特殊事情"};

A::Rec& area() { return shared::record<A>(); }

void check_statement_data(statements::Hub& hub) { statements::tell_foreign_statement<DKA160>(hub, DKA160::kRealEstate); }

}  // namespace

const statements::HubSettings& hub_settings() {
  static const statements::HubSettings s{
      .name = "HRB160",
      .library = "HRB160.DLL",
      .form = kForm,
      .captions = kPageCaptions,
      .right_column_from = 12,
      .pages = kHubPages,
      .page_box_click_blackens = false,
      .area = {[] { return static_cast<int>(area().get_int(A::PAGE_EXIT_CODE)); },
               [](int code) { area().set(A::PAGE_EXIT_CODE, std::int64_t{code}); },
               [] { return static_cast<int>(area().get_int(A::PAGE_SCREEN_NO)); },
               [](int n) { area().set(A::PAGE_SCREEN_NO, std::int64_t{n}); }},
      .check_statement = &check_statement_data,
      .aggregate = &syuukei,
      .prints = hub_prints(),
      .choose_kinds = [](statements::Hub&) { return statements::StatementKinds{SKP::kBlueRealEstate, SKP::kIncomeRealEstate}; },
      .registered_pages = &registered_pages,
  };
  return s;
}

}  // namespace hrb::hrb160
