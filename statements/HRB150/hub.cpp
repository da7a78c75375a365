#include "statements/HRB150/hub.h"

#include "common/records/dka.h"
#include "common/records/hrb150_common_area.h"
#include "runtime/shared/shared.h"
#include "runtime/text/text.h"
#include "statements/HRB150/aggregation.h"
#include "statements/HRB150/page.h"
#include "statements/common/statement_file.h"

namespace hrb::hrb150 {
namespace {

using namespace form;
using A = HRB150_COMMON_AREA;

// Controls 0-51 in form order; the 25 page boxes are one array (elements 1-14 in the left
// column, 15-25 moved to the right one when the screen is built).
constexpr Row kForm[] = {
    screen("HRB150", "青色申告決算書、収支内訳書（一般用）", {80, 40, 720, 600}).fit(FitClass::Class1)
        .font("ＭＳ ゴシック", 12),
    group_box("GROUP4", {10, 400, 700, 124}, "印刷"),
    field("GSLC", {435, 312, 40, 22}, "Z9"),
    field("GJCD", {20, 10, 70, 22}, "ZZZZZ9").display_only().tab_stop(false),
    edit("GJNM", {95, 10, 340, 22}).display_only().tab_stop(false),
    fkey("PF12", Key::F12, {610, 555, 100, 27}, "終了 [F12]"),
    label("LABEL29", {20, 42, 330, 20}, " 青色申告決算書"),
    label("LABEL30", {370, 42, 330, 20}, " 収支内訳書"),
    fkey("PF6", Key::F6, {540, 418, 160, 27}, "収支内訳書 [F6]"),
    check("CHECK1", {20, 64, 330, 20}, "").array(25, 0, 22),
    label("LABEL32", {370, 314, 60, 20}, "処　理"),
    label("LABEL33", {485, 314, 220, 20}, "指定番号の入力画面を表示します"),
    label("LABEL34", {370, 342, 340, 20}, "８０．青色申告決算書の全ての画面を順番に表示"),
    fkey("PF3", Key::F3, {225, 555, 150, 27}, "指定画面表示 [F3]"),
    fkey("PF5", Key::F5, {185, 418, 160, 27}, "青色決算書 [F5]"),
    fkey("PF2", Key::F2, {105, 555, 115, 27}, "科目集計 [PF2]"),
    fkey("PF10", Key::F10, {380, 555, 140, 27}, "ﾊﾟﾗﾒｰﾀ保守 [F10]"),
    fkey("PF1", Key::F1, {10, 555, 90, 27}, "説明 [F1]"),
    label("GMSG", {20, 496, 680, 20}, "印刷中です。　しばらくお待ち下さい。").hidden(),
    label("LABEL36", {370, 364, 340, 20}, "９０．収支内訳書の全ての画面を順番に表示"),
    check("CHECK31", {20, 446, 170, 20}, "１頁　表紙(損益計算書"),
    check("CHECK32", {20, 468, 170, 20}, "２頁　月別売上（仕入）"),
    check("CHECK33", {195, 446, 150, 20}, "３頁　減価償却等"),
    check("CHECK34", {195, 468, 150, 20}, "４頁　貸借対照表"),
    check("CHECK30", {20, 422, 150, 20}, "全頁印字"),
    check("CHECK41", {370, 446, 200, 20}, "１頁　表紙・収支明細"),
    check("CHECK42", {370, 468, 200, 20}, "２頁　給与・減価償却"),
    check("CHECK40", {370, 422, 150, 20}, "全頁印字"),
};

// The captions of the 25 page boxes.
constexpr std::string_view kPageCaptions[kPages] = {
    "　１．氏 名 ・ 住 所", "　２．損益計算書", "　３．月別売上・仕入", "　４．貸倒引当金繰入",
    "　５．青色申告特別控除", "　６．専従者給与の内訳", "　７．給与賃金の内訳", "　８．減価償却の計算",
    "　９．利子割引料の内訳", "１０．地代・家賃の内訳", "１１．税理士・弁護士等の報酬", "１２．特殊事情",
    "１３．貸借対照表", "１４．製造原価の計算", "１５．氏 名 ・ 住 所", "１６．損益計算書",
    "１７．売上（収入）金額の明細", "１８．仕入金額の明細", "１９．給与賃金の内訳", "２０．外注工費の内訳",
    "２１．貸倒金の内訳", "２２．利子割引料の内訳", "２３．減価償却の計算", "２４．地代・家賃の内訳",
    "２５．特殊事情"};

A::Rec& area() { return shared::record<A>(); }

void check_statement_data(statements::Hub& hub) { statements::tell_foreign_statement<DKA>(hub, DKA::kGeneral); }

}  // namespace

const statements::HubSettings& hub_settings() {
  static const statements::HubSettings s{
      .name = "HRB150",
      .library = "HRB150.DLL",
      .form = kForm,
      .captions = kPageCaptions,
      .right_column_from = 15,
      .pages = kHubPages,
      .area = {[] { return static_cast<int>(area().get_int(A::W_EXIT_CODE)); },
               [](int code) { area().set(A::W_EXIT_CODE, std::int64_t{code}); },
               [] { return static_cast<int>(area().get_int(A::W_SCR)); },
               [](int n) { area().set(A::W_SCR, std::int64_t{n}); }},
      .check_statement = &check_statement_data,
      .aggregate = &syuukei,
      .prints = hub_prints(),
      .choose_kinds = [](statements::Hub& hub) -> std::optional<StatementKinds> {
        const files::Got<StatementKinds> k =
            statement_kinds(hub.parameters(), hub.company_record().get_int(DJM::JM_BUSINESS_TYPE));
        return k ? std::optional<StatementKinds>(*k) : std::nullopt;
      },
      .registered_pages = &registered_pages,
  };
  return s;
}

}  // namespace hrb::hrb150
