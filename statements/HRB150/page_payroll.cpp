// The payroll page (statements/common/payroll_page.h) with the general hub's two settings:
// HRB150F, the family-employee salaries (Ｉ．専従者給与の内訳: four persons with their
// relationship, transferred to line 40), and HRB150G, the wages (給与賃金の内訳: six persons, transferred to
// the line that lists account 701).  The page shows each person's salary plus bonus and the
// column totals (計); the save stores the persons' rows only, never the total row of the record.
#include <span>
#include <string>

#include "common/file_ids.h"
#include "runtime/form/control.h"
#include "runtime/text/text.h"
#include "statements/HRB150/page.h"
#include "statements/HRB150/page_fields.h"
#include "statements/HRB150/transfer.h"
#include "statements/common/payroll_page.h"

namespace hrb::hrb150 {
namespace {

using namespace form;
using statements::PayrollBlock;
using statements::PayrollColumn;
using Kind = PayrollColumn::Kind;

constexpr std::string_view kPay = "----,---,---";
constexpr std::string_view kPayTotal = "--,---,---,---";   // a total of nine-digit amounts
// ---- HRB150G: six employees, the total row below them.
constexpr Row kWages[] = {
    screen("HRB150G", "青色申告決算書（一般）", {0, 0, 577, 283}).fit(FitClass::Class0).font("ＭＳ ゴシック", 12),
    label("LABEL63", {30, 15, 120, 20}, "給与賃金の内訳"),
    fkey("PF9", Key::F9, {165, 220, 130, 30}, "次画面 [F9]"),
    fkey("PF8", Key::F8, {30, 220, 130, 30}, "前画面 [F8]"),
    fkey("PF12", Key::F12, {405, 220, 130, 30}, "終了 [F12]"),
    label("LABEL66", {30, 40, 105, 20}, "氏　　名").align(Align::Center),
    label("LABEL68", {135, 40, 40, 20}, "年齢").align(Align::Center),
    label("LABEL69", {175, 40, 40, 20}, "月数").align(Align::Center),
    label("LABEL70", {215, 40, 80, 20}, "給与").align(Align::Center),
    label("LABEL71", {295, 40, 80, 20}, "賞与").align(Align::Center),
    label("LABEL72", {375, 40, 80, 20}, "合計").align(Align::Center),
    label("LABEL73", {455, 40, 80, 20}, "源泉徴収額").align(Align::Center),
    label("LABEL75", {135, 180, 80, 20}, "計").align(Align::Center),
    field("GNAME", {30, 60, 105, 20}, "X(14)").array(6, 0, 20),
    field("GNENRE", {135, 60, 40, 20}, "ZZZ").array(6, 0, 20),
    field("GTUKISU", {175, 60, 40, 20}, "ZZ").array(6, 0, 20),
    field("GKYUYO", {215, 60, 80, 20}, kPay).array(6, 0, 20),
    field("GKYUYO-KEI", {215, 180, 80, 20}, kPayTotal).display_only(),
    field("GSYOUYO", {295, 60, 80, 20}, kPay).array(6, 0, 20),
    field("GSYOUYO-KEI", {295, 180, 80, 20}, kPayTotal).display_only(),
    field("GTOTAL", {375, 60, 80, 20}, kPayTotal).array(7, 0, 20).display_only(),
    field("GGENSEN", {455, 60, 80, 20}, kPay).array(6, 0, 20),
    field("GGENSEN-KEI", {455, 180, 80, 20}, kPayTotal).display_only(),
    check(statements::kTransferBox, {29, 201, 115, 15}, "損益計算書に転記").font("ＭＳ Ｐゴシック", 12),
};

// ---- HRB150F: four family employees with their relationship, the total row below them.  The
// name holds the record's 20 bytes, so its column is wider than on the wages page.
constexpr Row kFamily[] = {
    screen("HRB150F", "青色申告決算書（一般）", {0, 0, 597, 256}).fit(FitClass::Class0).font("ＭＳ ゴシック", 12),
    label("LABEL63", {15, 15, 140, 20}, "Ｉ．専従者給与の内訳"),
    fkey("PF9", Key::F9, {145, 185, 130, 30}, "次画面 [F9]"),
    fkey("PF8", Key::F8, {10, 185, 130, 30}, "前画面 [F8]"),
    fkey("PF12", Key::F12, {435, 185, 130, 30}, "終了 [F12]"),
    label("LABEL64", {15, 35, 125, 20}, "氏　　名").align(Align::Center),
    label("LABEL65", {140, 35, 40, 20}, "続柄").align(Align::Center),
    label("LABEL66", {180, 35, 40, 20}, "年齢").align(Align::Center),
    label("LABEL67", {220, 35, 40, 20}, "月数").align(Align::Center),
    label("LABEL68", {260, 35, 80, 20}, "給与").align(Align::Center),
    label("LABEL69", {340, 35, 80, 20}, "賞与").align(Align::Center),
    label("LABEL70", {420, 35, 80, 20}, "合計").align(Align::Center),
    label("LABEL71", {500, 35, 80, 20}, "源泉徴収額").align(Align::Center).font("ＭＳ Ｐゴシック", 12),
    field("GNAME", {15, 55, 125, 20}, "X(20)").array(4, 0, 20),
    field("GZOKUG", {140, 55, 40, 20}, "XXXX").array(4, 0, 20),
    field("GNENRE", {180, 55, 40, 20}, "ZZZ").array(4, 0, 20),
    field("GTUKISU", {220, 55, 40, 20}, "ZZ").array(4, 0, 20),
    field("GKYUYO", {260, 55, 80, 20}, kPay).array(4, 0, 20),
    field("GKYUYO-KEI", {260, 135, 80, 20}, kPayTotal).display_only(),
    field("GSYOUYO", {340, 55, 80, 20}, kPay).array(4, 0, 20),
    field("GSYOUYO-KEI", {340, 135, 80, 20}, kPayTotal).display_only(),
    field("GTOTAL", {420, 55, 80, 20}, kPayTotal).array(5, 0, 20).display_only(),
    field("GGENSEN", {500, 55, 80, 20}, kPay).array(4, 0, 20).font("ＭＳ Ｐゴシック", 12),
    field("GGENSEN-KEI", {500, 135, 80, 20}, kPayTotal).display_only().font("ＭＳ Ｐゴシック", 12),
    label("LABEL72", {180, 135, 80, 20}, "計").align(Align::Center),
    check(statements::kTransferBox, {23, 156, 114, 15}, "損益計算書に転記").font("ＭＳ Ｐゴシック", 12),
};

// The persons' columns, in a row's Enter order.
constexpr PayrollColumn kFamilyCols[] = {
    {Kind::Text, "GNAME", DKA::KA_SN_NAME, "氏名"},
    {Kind::Text, "GZOKUG", DKA::KA_SN_ZOKUGARA, "続柄"},
    {Kind::Number, "GNENRE", DKA::KA_SN_AGE, "年齢"},
    {Kind::Number, "GTUKISU", DKA::KA_SN_TUKISU, "月数"},
    {Kind::Pay, "GKYUYO", DKA::KA_SN_KYUYO, "給与", "GKYUYO-KEI"},
    {Kind::Pay, "GSYOUYO", DKA::KA_SN_SYOYO, "賞与", "GSYOUYO-KEI"},
    {Kind::Withholding, "GGENSEN", DKA::KA_SN_GENSEN, "源泉徴収額", "GGENSEN-KEI"},
};
constexpr PayrollColumn kWagesCols[] = {
    {Kind::Text, "GNAME", DKA::KA_K_NAME, "氏名"},
    {Kind::Number, "GNENRE", DKA::KA_K_AGE, "年齢"},
    {Kind::Number, "GTUKISU", DKA::KA_K_TUKISU, "月数"},
    {Kind::Pay, "GKYUYO", DKA::KA_K_KYUYO, "給与", "GKYUYO-KEI"},
    {Kind::Pay, "GSYOUYO", DKA::KA_K_SYOYO, "賞与", "GSYOUYO-KEI"},
    {Kind::Withholding, "GGENSEN", DKA::KA_K_GENSEN, "源泉徴収額", "GGENSEN-KEI"},
};
constexpr PayrollBlock kFamilyBlock[] = {{1, 4, kFamilyCols, "GTOTAL"}};
constexpr PayrollBlock kWagesBlock[] = {{1, 6, kWagesCols, "GTOTAL"}};

// How the two pages differ besides their columns: where they transfer.
struct PayTransfer {
  int line;                       // transferred into this line, or
  int account;                    // into the line that lists this account
  std::string_view wrong_parameter;
};

const statements::PayrollSetting kFamilySetting{[] { return FormDef(kFamily); }, {"GNAME", 1}, kFamilyBlock, {"GTOTAL", 5}, true};
const statements::PayrollSetting kWagesSetting{[] { return FormDef(kWages); }, {"GNAME", 1}, kWagesBlock, {"GTOTAL", 7}, false};

}  // namespace

class PayrollPage : public statements::PayrollPage<Page> {
 public:
  PayrollPage(Runtime& rt, const statements::PayrollSetting& s, PayTransfer into)
      : statements::PayrollPage<Page>(rt, s), into_(into) {}

 private:
  // The persons' salaries and bonuses as stored replace the line; the profit and loss is
  // totalled again, or the save stops when a line would not fit.
  TransferResult transfer_pay(std::int64_t pay) override {
    const Transfer total[] = {{Statement::Blue, into_.account, into_.line, pay, sj(into_.wrong_parameter)}};
    return whole_or_nothing(hrb150::transfer(*this, record(), total));
  }

  PayTransfer into_;
};

class HRB150F : public PayrollPage {
 public:
  explicit HRB150F(Runtime& rt) : PayrollPage(rt, kFamilySetting, {40, 0, ""}) {}
};
class HRB150G : public PayrollPage {
 public:
  explicit HRB150G(Runtime& rt)
      : PayrollPage(rt, kWagesSetting, {0, 701, "給与賃金のパラメタが誤っているので転記できません！"}) {}
};

HRB150_PAGE(HRB150F);
HRB150_PAGE(HRB150G);

}  // namespace hrb::hrb150
