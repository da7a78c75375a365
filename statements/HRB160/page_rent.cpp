// The real-estate hub's two-row schedules, each a table of the record on the schedule page every
// hub shares: HRB160F the land and house rent (地代家賃の内訳, screens 6 and 19: the same page on
// both statements; with "損益計算書に転記" the necessary expenses go into the line of 736 of both),
// HRB160G the fees to tax accountants and lawyers (税理士・弁護士等の報酬・料金の内訳, screen 7: no
// transfer) and HRB160Q the repairs (修繕費の内訳, screen 18: the necessary expenses into the line
// of 733 of the income-and-expense statement).  They save on their page keys only.
#include "runtime/form/control.h"
#include "statements/HRB160/page_grid.h"

namespace hrb::hrb160 {
namespace {

using namespace form;
using R = DKA160;
using statements::GridColumn;

constexpr int kRows = 2;

// ---- HRB160F
constexpr Column kRentColumns[] = {
    text_column("支払先氏名", 175, 20),   text_column("支払先住所", 175, 20), text_column("賃借物件", 125, 14),
    column("権利更新料", 105, "----,---,--9"), column("賃借料", 105, "----,---,--9"), column("必要経費", 105, "----,---,--9"),
};
// The record keeps the payee's name in KA-C-ADDR and the address in KA-C-NAME.
constexpr GridColumn kRent[] = {
    statements::text(R::KA_C_ADDR),      statements::text(R::KA_C_NAME),        statements::text(R::KA_C_BUKEN),
    statements::number(R::KA_C_KENKO),   statements::number(R::KA_C_CHINSYAKU), statements::number(R::KA_C_KEIHI),
};
constexpr Row kRentForm[] = {
    screen("HRB160F", "青色申告決算書、収支内訳書（不動産）", {0, 234, 854, 314}).fit(FitClass::Class1)
        .font("ＭＳ ゴシック", 12),
    grid("TABLE1", {0, 58, 845, 106}, kRows, kRentColumns).col0_width(50),
    label("LABEL63", {19, 15, 170, 20}, "地代家賃の内訳"),
    fkey("PF9", Key::F9, {440, 220, 150, 40}, "次画面 [F9]"),
    fkey("PF8", Key::F8, {280, 220, 150, 40}, "前画面 [F8]"),
    fkey("PF12", Key::F12, {600, 220, 150, 40}, "終了 [F12]"),
    check("CHECK1", {35, 170, 135, 20}, "損益計算書に転記"),
};
constexpr ScheduleTotal kRentTotals[] = {
    {Statement::Blue, 736, R::KA_C_KEIHI, std::nullopt, "地代家賃(青色申告書)のパラメタが誤っているので転記できません！"},
    {Statement::Income, 736, R::KA_C_KEIHI, std::nullopt, "地代家賃(収支内訳書)のパラメタが誤っているので転記できません！"},
};

// ---- HRB160G
constexpr Column kFeeColumns[] = {
    text_column("支払先氏名", 175, 20), text_column("支払先住所", 175, 20), column("報酬等の金額", 110, "--,---,--9"),
    column("経費算入額", 100, "--,---,--9"), column("源泉徴収税額", 110, "--,---,--9"),
};
constexpr GridColumn kFees[] = {
    statements::text(R::KA_Z_ADDR),     statements::text(R::KA_Z_NAME),    statements::number(R::KA_Z_HOSYU),
    statements::number(R::KA_Z_KEIHI),  statements::number(R::KA_Z_GENSEN),
};
constexpr Row kFeeForm[] = {
    screen("HRB160G", "青色申告決算書（不動産）", {0, 0, 805, 250}).fit(FitClass::Class1).font("ＭＳ ゴシック", 12),
    grid("TABLE1", {30, 54, 725, 89}, kRows, kFeeColumns).col0_width(50),
    label("LABEL63", {15, 28, 266, 20}, "税理士・弁護士等の報酬・料金の内訳"),
    fkey("PF9", Key::F9, {440, 160, 150, 40}, "次画面 [F9]"),
    fkey("PF8", Key::F8, {280, 160, 150, 40}, "前画面 [F8]"),
    fkey("PF12", Key::F12, {600, 160, 150, 40}, "終了 [F12]"),
};

// ---- HRB160Q
constexpr Column kRepairColumns[] = {
    text_column("支払先氏名", 170, 20),   text_column("支払先住所", 170, 20), text_column("工事名/資材の品名", 145, 14),
    column("支払年月日", 85, "Z9/99/99"), column("金　額", 110, "--,---,--9"), column("必要経費", 100, "--,---,--9"),
};
constexpr GridColumn kRepairs[] = {
    statements::text(R::KA_S_ADDR),   statements::text(R::KA_S_NAME),  statements::text(R::KA_S_KOJINAME),
    statements::number(R::KA_S_YMD),  statements::number(R::KA_S_GAK), statements::number(R::KA_S_KEIHI),
};
constexpr Row kRepairForm[] = {
    screen("HRB160Q", "収支内訳書（不動産）", {0, 0, 850, 333}).fit(FitClass::Class1).font("ＭＳ ゴシック", 12),
    grid("TABLE1", {5, 34, 836, 90}, kRows, kRepairColumns).col0_width(50),
    label("LABEL63", {19, 15, 125, 20}, "修繕費の内訳"),
    fkey("PF9", Key::F9, {440, 258, 150, 40}, "次画面 [F9]"),
    fkey("PF8", Key::F8, {280, 258, 150, 40}, "前画面 [F8]"),
    fkey("PF12", Key::F12, {600, 258, 150, 40}, "終了 [F12]"),
    check("CHECK1", {35, 130, 160, 20}, "損益計算書に転記"),
};
constexpr ScheduleTotal kRepairTotals[] = {
    {Statement::Income, 733, R::KA_S_KEIHI, std::nullopt, "修繕費のパラメタが誤っているので転記できません！"},
};

}  // namespace

class HRB160F : public SchedulePage {
 public:
  explicit HRB160F(Runtime& rt)
      : SchedulePage(rt, FormDef(kRentForm), {"TABLE1", kRent, kRows, statements::GridWalk(kRows, {{1, 6}}, {4, 5, 6})},
                     kRentTotals) {}
};

class HRB160G : public SchedulePage {
 public:
  explicit HRB160G(Runtime& rt)
      : SchedulePage(rt, FormDef(kFeeForm), {"TABLE1", kFees, kRows, statements::GridWalk(kRows, {{1, 5}}, {3, 4, 5})}) {}
};

class HRB160Q : public SchedulePage {
 public:
  explicit HRB160Q(Runtime& rt)
      : SchedulePage(rt, FormDef(kRepairForm),
                     {"TABLE1", kRepairs, kRows, statements::GridWalk(kRows, {{1, 6}}, {4, 5, 6})}, kRepairTotals) {}
};

HRB160_PAGE(HRB160F);
HRB160_PAGE(HRB160G);
HRB160_PAGE(HRB160Q);

}  // namespace hrb::hrb160
