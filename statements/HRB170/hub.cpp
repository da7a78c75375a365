#include "statements/HRB170/hub.h"

#include "common/records/dka170.h"
#include "common/records/hrb170_common_area.h"
#include "runtime/platform/clock.h"
#include "runtime/shared/shared.h"
#include "runtime/text/text.h"
#include "statements/HRB170/aggregation.h"
#include "statements/HRB170/page.h"
#include "statements/common/statement_file.h"

namespace hrb::hrb170 {
namespace {

using namespace form;
using A = HRB170_COMMON_AREA;

// Controls in form order; the 26 page boxes are one array (elements 1-16 in the left column,
// 17-26 moved to the right one when the screen is built).
constexpr Row kForm[] = {
    screen("HRB170", "青色申告決算書、収支内訳書（農業用）", {80, 30, 720, 630}).fit(FitClass::Class0)
        .font("ＭＳ ゴシック", 12),
    field("GSLC", {435, 312, 40, 22}, "Z9"),
    field("GJCD", {20, 10, 70, 22}, "ZZZZZ9").display_only().tab_stop(false),
    edit("GJNM", {95, 10, 340, 22}).display_only().tab_stop(false),
    fkey("PF12", Key::F12, {610, 568, 100, 27}, "終了 [F12]"),
    label("LABEL29", {20, 42, 330, 20}, " 青色申告決算書"),
    label("LABEL30", {370, 42, 330, 20}, " 収支内訳書"),
    check("CHECK1", {20, 64, 330, 20}, "").array(26, 0, 22),
    label("LABEL32", {370, 314, 60, 20}, "処　理"),
    label("LABEL33", {485, 314, 220, 20}, "指定番号の入力画面を表示します"),
    label("LABEL34", {370, 342, 340, 20}, "８０．青色申告決算書の全ての画面を順番に表示"),
    fkey("PF3", Key::F3, {225, 568, 150, 27}, "指定画面表示 [F3]"),
    fkey("PF2", Key::F2, {105, 568, 115, 27}, "科目集計 [PF2]"),
    fkey("PF10", Key::F10, {380, 568, 140, 27}, "ﾊﾟﾗﾒｰﾀ保守 [F10]"),
    fkey("PF1", Key::F1, {10, 568, 90, 27}, "説明　[F1]"),
    label("GMSG", {20, 532, 680, 20}, "印刷中です。　　しばらくお待ち下さい").hidden(),
    label("LABEL36", {370, 364, 340, 20}, "９０．収支内訳書の全ての画面を順番に表示"),
    group_box("GROUP5", {10, 428, 700, 130}, "　印　　刷"),
    fkey("PF5", Key::F5, {185, 446, 160, 27}, "青色申告書[F5]"),
    fkey("PF6", Key::F6, {540, 446, 160, 27}, "収支内訳書[Ｆ６]"),
    check("CHECK30", {20, 450, 150, 20}, "全頁印刷"),
    check("CHECK31", {20, 476, 170, 20}, "１頁 表紙・損益計算書"),
    check("CHECK32", {20, 500, 170, 20}, "２頁 月別売上・仕入"),
    check("CHECK33", {195, 476, 150, 20}, "３頁・減価償却等"),
    check("CHECK34", {195, 500, 150, 20}, "４頁・貸借対照表"),
    check("CHECK40", {370, 450, 150, 20}, "全頁印刷"),
    check("CHECK41", {370, 476, 200, 20}, "１頁 表紙・収支明細"),
    check("CHECK42", {370, 500, 200, 20}, "２頁・給与・減価償却"),
};

// The captions of the 26 page boxes.
constexpr std::string_view kPageCaptions[kPages] = {
    "　１．氏 名 ・ 住 所", "　２．収入金額の内訳", "　３．雑　収　入", "　４．棚卸高の内訳",
    "　５．減価償却計算", "　６．育成費用の計算", "　７．地代賃耕料の計算", "　８．利子割引料の内訳",
    "　９．税理士・弁護士の報酬", "１０．雇人費の内訳", "１１．専従者給与の内訳", "１２．貸倒引当金繰入額の計算",
    "１３．青色申告特別控除額の計算", "１４．当年度特殊事情", "１５．損 益 計 算 書", "１６．貸 借 対 照 表",
    "１７．氏 名 ・ 住 所", "１８．販売金額の内訳と家事消費", "１９．雑 収 入 の 内 訳", "２０．農産物の棚卸残高",
    "２１．減価償却の計算", "２２．育成費用の計算", "２３．雇人費の内訳等", "２４．小作料・賃耕料の内訳等",
    "２５．当年度の特殊事情", "２６．収支内訳書"};

A::Rec& area() { return shared::record<A>(); }

std::int32_t today() {
  const platform::DateTime now = platform::now();
  return now.year * 10000 + now.month * 100 + now.day;
}

// The opening's look at the statement data: a file not made yet, or one that cannot be opened,
// is passed over; a file without record "1" gets a new one, its cover from the company master;
// a record of another kind or a file of another layout is told and left alone; one the new year
// carried from the closing year is told once the hub is drawn.
void check_statement_data(statements::Hub& hub) {
  DKA170::Rec rec;
  switch (statements::read_statement(DKA170::decl(), hub.statement_path(), rec.bytes(), DKA170::kFarm).outcome) {
    case statements::Read::OtherKind: hub.message_box(sj("業種が違います！")); return;
    case statements::Read::Ok: statements::tell_if_carried(hub, rec.bytes()); return;
    case statements::Read::NoRecord: {
      files::KeyedFile ka(DKA170::decl());
      rec = new_farm_statement(hub.company_record(), today());
      files::FileStatus st = ka.open(hub.statement_path(), files::OpenMode::IO);
      if (st.ok()) st = ka.write(rec.data());
      if (ka.is_open()) {
        const files::FileStatus closed = ka.close();
        if (st.ok()) st = closed;
      }
      if (!st.ok())
        hub.message_box(statements::failure_message({statements::Opened::Failed, statements::OpenFailure::Create, st},
                                                     hub.statement_path()));
      return;
    }
    default: return;
  }
}

}  // namespace

const statements::HubSettings& hub_settings() {
  static const statements::HubSettings s{
      .name = "HRB170",
      .library = "HRB170.DLL",
      .form = kForm,
      .captions = kPageCaptions,
      .right_column_from = 17,
      .pages = kHubPages,
      .area = {[] { return static_cast<int>(area().get_int(A::HUB_EXIT_CODE)); },
               [](int code) { area().set(A::HUB_EXIT_CODE, std::int64_t{code}); },
               [] { return static_cast<int>(area().get_int(A::HUB_SCREEN_NO)); },
               [](int n) { area().set(A::HUB_SCREEN_NO, std::int64_t{n}); }},
      .check_statement = &check_statement_data,
      .aggregate = &syuukei,
      .prints = hub_prints(),
      .choose_kinds = [](statements::Hub&) { return statements::StatementKinds{kBlueKind, kIncomeKind}; },
      .registered_pages = &registered_pages,
  };
  return s;
}

}  // namespace hrb::hrb170
