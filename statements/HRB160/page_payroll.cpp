// HRB160H, HRB160I and HRB160O, the payroll pages of the real-estate statements on the payroll
// program every hub shares (statements/common/payroll_page.h): the family employee (専従者給与の
// 内訳, hub screen 8: one person, transferred to 707 of the blue return), the wages of the blue return
// (給与賃金の内訳, screen 9: two employees and the others) and of the income-and-expense statement
// (screen 16: the same rows of the record and a totals row).  The wages pages transfer the pay of the
// employees and the others to 701 of both statements.  Every Enter in an amount brings every total
// up to date; on the blue return's two pages so does going into a months, pay or withholding field,
// so that an amount left without Enter is in the totals too.  They save on their page keys only.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/form/control.h"
#include "runtime/text/text.h"
#include "statements/HRB160/page.h"
#include "statements/HRB160/transfer.h"
#include "statements/common/payroll_page.h"

namespace hrb::hrb160 {
namespace {

using namespace form;
using R = DKA160;
using statements::PayrollBlock;
using statements::PayrollColumn;
using Kind = PayrollColumn::Kind;

// Salary and bonus nine digits and the names 20 bytes, as the record holds them (a control never
// cuts what it stores into); the withholding seven; the totals shown wider than any sum.
constexpr std::string_view kPay = "----,---,---";
constexpr std::string_view kWages = kPay;
constexpr std::string_view kWithholding = "--,---,---";
constexpr std::string_view kTotal = "--,---,---,---";

// ---- HRB160H: one family employee.
constexpr Row kFamilyHead[] = {
    screen("HRB160H", "青色申告決算書（不動産）", {35, 178, 577, 179}).fit(FitClass::Class0).font("ＭＳ Ｐゴシック", 12),
    label("LABEL63", {15, 15, 120, 20}, "専従者給与の内訳"),
    fkey("PF9", Key::F9, {280, 105, 130, 30}, "次画面 [F9]"),
    fkey("PF8", Key::F8, {145, 105, 130, 30}, "前画面 [F8]"),
    fkey("PF12", Key::F12, {415, 105, 130, 30}, "終了 [F12]"),
};
constexpr Row kFamilyRow[] = {
    field("GNAME", {15, 55, 105, 20}, "X(20)"),
    field("GZOKUG", {120, 55, 40, 20}, "XXXX"),
    field("GNENRE", {160, 55, 40, 20}, "ZZZ"),
    field("GTUKISU", {200, 55, 40, 20}, "ZZ"),
    field("GKYUYO", {240, 55, 80, 20}, kPay),
    field("GSYOUYO", {320, 55, 80, 20}, kPay),
    field("GTOTAL", {400, 55, 80, 20}, kTotal).display_only(),
    field("GGENSEN", {480, 55, 80, 20}, kWithholding),
    check(statements::kTransferBox, {20, 90, 120, 20}, "損益計算書に転記"),
};
constexpr PayrollColumn kFamilyCols[] = {
    {Kind::Text, "GNAME", R::KA_SN_NAME, "氏名"},
    {Kind::Text, "GZOKUG", R::KA_SN_ZOKUGARA, "続柄"},
    {Kind::Number, "GNENRE", R::KA_SN_AGE, "年齢"},
    {Kind::Number, "GTUKISU", R::KA_SN_TUKISU, "月数"},
    {Kind::Pay, "GKYUYO", R::KA_SN_KYUYO, "給与"},
    {Kind::Pay, "GSYOUYO", R::KA_SN_SYOYO, "賞与"},
    {Kind::Withholding, "GGENSEN", R::KA_SN_GENSEN, "源泉徴収額"},
};
constexpr PayrollBlock kFamilyBlocks[] = {{1, 1, kFamilyCols, "GTOTAL"}};

// ---- HRB160I and HRB160O: two employees, the others (その他 n 人分) and, on O, the totals row.
// One control a row ("GKYUYO1" ...), the others in row 3, the totals in row 4.
#define PAYROLL_HEAD(NAME, CAPTION, WINDOW, KEYS_TOP)                                                         \
  screen(NAME, CAPTION, WINDOW).fit(FitClass::Class0).font("ＭＳ Ｐゴシック", 12),                            \
      label("LABEL63", {30, 15, 120, 20}, "給与賃金の内訳"),                                                   \
      fkey("PF9", Key::F9, {270, KEYS_TOP, 130, 30}, "次画面 [F9]"),                                          \
      fkey("PF8", Key::F8, {135, KEYS_TOP, 130, 30}, "前画面 [F8]"),                                          \
      fkey("PF12", Key::F12, {405, KEYS_TOP, 130, 30}, "終了 [F12]"),                                         \
      label("LABEL66", {30, 40, 105, 20}, "氏　　名").align(Align::Center),                                   \
      label("LABEL68", {135, 40, 40, 20}, "年齢").align(Align::Center),                                       \
      label("LABEL69", {175, 40, 40, 20}, "月数").align(Align::Center),                                       \
      label("LABEL70", {215, 40, 80, 20}, "給与").align(Align::Center),                                       \
      label("LABEL71", {295, 40, 80, 20}, "賞与").align(Align::Center),                                       \
      label("LABEL72", {375, 40, 80, 20}, "合計").align(Align::Center),                                       \
      label("LABEL73", {455, 40, 80, 20}, "源泉徴収額").align(Align::Center)
#define PAYROLL_ROW(N, TOP)                                                                                   \
  field("GNAME" #N, {30, TOP, 105, 20}, "X(20)"), field("GNENRE" #N, {135, TOP, 40, 20}, "ZZZ"),               \
      field("GTUKISU" #N, {175, TOP, 40, 20}, "ZZ"), field("GKYUYO" #N, {215, TOP, 80, 20}, kWages),           \
      field("GSYOUYO" #N, {295, TOP, 80, 20}, kWages), field("GTOTAL" #N, {375, TOP, 80, 20}, kTotal).display_only(), \
      field("GGENSEN" #N, {455, TOP, 80, 20}, kWithholding)
#define PAYROLL_OTHERS(TOP)                                                                                   \
  label("LABEL76", {30, TOP, 105, 20}, "そ の 他　").align(Align::Right),                                     \
      field("GSONOTA", {135, TOP, 40, 20}, "ZZZ"), label("LABEL77", {175, TOP, 40, 20}, "人分"),                \
      field("GKYUYO3", {215, TOP, 80, 20}, kWages), field("GSYOUYO3", {295, TOP, 80, 20}, kWages),             \
      field("GTOTAL3", {375, TOP, 80, 20}, kTotal).display_only(), field("GGENSEN3", {455, TOP, 80, 20}, kWithholding)

constexpr Row kBlueWages[] = {
    PAYROLL_HEAD("HRB160I", "青色申告決算書（不動産）", (Rect{34, 171, 577, 266}), 191),
    PAYROLL_ROW(1, 60),
    PAYROLL_ROW(2, 80),
    PAYROLL_OTHERS(100),
    check(statements::kTransferBox, {40, 135, 120, 20}, "損益計算書に転記"),
};
constexpr Row kIncomeWages[] = {
    PAYROLL_HEAD("HRB160O", "収支内訳書（不動産）", (Rect{34, 159, 576, 282}), 210),
    PAYROLL_ROW(1, 60),
    PAYROLL_ROW(2, 80),
    PAYROLL_OTHERS(100),
    label("LABEL78", {135, 120, 80, 20}, "計").align(Align::Center),
    field("GKYUYO4", {215, 120, 80, 20}, kTotal).display_only(),
    field("GSYOUYO4", {295, 120, 80, 20}, kTotal).display_only(),
    field("GTOTAL4", {375, 120, 80, 20}, kTotal).display_only(),
    field("GGENSEN4", {455, 120, 80, 20}, kTotal).display_only(),
    check(statements::kTransferBox, {30, 155, 130, 20}, "損益計算書に転記").font("ＭＳ Ｐゴシック", 13),
};
#undef PAYROLL_HEAD
#undef PAYROLL_ROW
#undef PAYROLL_OTHERS

// The columns of both wages pages; O adds the column totals of row 4.
constexpr std::string_view total_if(bool totals, std::string_view t) { return totals ? t : std::string_view{}; }
template <bool Totals>
struct WagesColumns {
  static constexpr PayrollColumn kPersons[] = {
      {Kind::Text, "GNAME#", R::KA_K_NAME, "氏名"},
      {Kind::Number, "GNENRE#", R::KA_K_AGE, "年齢"},
      {Kind::Number, "GTUKISU#", R::KA_K_TUKISU, "月数"},
      {Kind::Pay, "GKYUYO#", R::KA_K_KYUYO, "給与", total_if(Totals, "GKYUYO4")},
      {Kind::Pay, "GSYOUYO#", R::KA_K_SYOYO, "賞与", total_if(Totals, "GSYOUYO4")},
      {Kind::Withholding, "GGENSEN#", R::KA_K_GENSEN, "源泉徴収額", total_if(Totals, "GGENSEN4")},
  };
  static constexpr PayrollColumn kOthers[] = {
      {Kind::Count, "GSONOTA", R::KA_K_SONOTA, "人数"},
      {Kind::Pay, "GKYUYO#", R::KA_K_SONOTA_KYUYO, "給与", total_if(Totals, "GKYUYO4"), 2},
      {Kind::Pay, "GSYOUYO#", R::KA_K_SONOTA_SYOYO, "賞与", total_if(Totals, "GSYOUYO4"), 2},
      {Kind::Withholding, "GGENSEN#", R::KA_K_SONOTA_GENSEN, "源泉徴収額", total_if(Totals, "GGENSEN4"), 2},
  };
  static constexpr PayrollBlock kBlocks[] = {{1, 2, kPersons, "GTOTAL#"}, {1, 1, kOthers, "GTOTAL3"}};
};

// Every Enter in an amount brings every total of the page up to date; on the blue return's two
// pages so does going into a months, pay or withholding field.
using statements::EnterTotals;
constexpr std::string_view kFamilyEditTotals[] = {"GTUKISU", "GKYUYO", "GSYOUYO", "GGENSEN"};
constexpr std::string_view kWagesEditTotals[] = {"GTUKISU#", "GKYUYO#", "GSYOUYO#", "GGENSEN#"};
FormDef family_form() {
  FormDef f(kFamilyHead);
  f.add(statements::kFamilyHeads).add(kFamilyRow);
  return f;
}
const statements::PayrollSetting kFamilySetting{family_form, {"GNAME"}, kFamilyBlocks, {}, true,
                                                {}, EnterTotals::Every, kFamilyEditTotals};
const statements::PayrollSetting kBlueSetting{[] { return FormDef(kBlueWages); }, {"GNAME1"},
                                              WagesColumns<false>::kBlocks, {}, true, {}, EnterTotals::Every,
                                              kWagesEditTotals};
const statements::PayrollSetting kIncomeSetting{[] { return FormDef(kIncomeWages); }, {"GNAME1"},
                                                WagesColumns<true>::kBlocks, {"GTOTAL4"}, true, {}, EnterTotals::Every};

}  // namespace

// The page's pay into the line of `account` of each statement it transfers into, each with its
// own text when the parameters give no usable line.
struct PayTarget {
  Statement statement;
  std::string_view wrong_parameter;   // UTF-8
};

class Payroll : public statements::PayrollPage<Page> {
 public:
  Payroll(Runtime& rt, const statements::PayrollSetting& s, int account, std::span<const PayTarget> into)
      : PayrollPage(rt, s), account_(account), into_(into) {}

 private:
  TransferResult transfer_pay(std::int64_t pay) override {
    std::vector<Transfer> totals;
    for (const PayTarget& t : into_) totals.push_back({t.statement, account_, 0, pay, sj(t.wrong_parameter)});
    return transfer_amounts(totals);
  }

  int account_;
  std::span<const PayTarget> into_;
};

namespace {
constexpr PayTarget kFamilyInto[] = {{Statement::Blue, "専従者給与のパラメタが誤っているので転記できません！"}};
constexpr PayTarget kBlueWagesInto[] = {
    {Statement::Blue, "給与賃金(青色申告書)のパラメタが誤っているので転記できません！"},
    {Statement::Income, "給与賃金(収支内訳書)のパラメタが誤っているので転記できません！"}};
constexpr PayTarget kIncomeWagesInto[] = {
    {Statement::Blue, "給与賃金(青色申告書)のパラメタが誤っているので転記できません！"},
    {Statement::Income, "給与賃金(申告内訳書)のパラメタが誤っているので転記できません！"}};
}  // namespace

class HRB160H : public Payroll {
 public:
  explicit HRB160H(Runtime& rt) : Payroll(rt, kFamilySetting, 707, kFamilyInto) {}
};
class HRB160I : public Payroll {
 public:
  explicit HRB160I(Runtime& rt) : Payroll(rt, kBlueSetting, 701, kBlueWagesInto) {}
};
class HRB160O : public Payroll {
 public:
  explicit HRB160O(Runtime& rt) : Payroll(rt, kIncomeSetting, 701, kIncomeWagesInto) {}
};

HRB160_PAGE(HRB160H);
HRB160_PAGE(HRB160I);
HRB160_PAGE(HRB160O);

}  // namespace hrb::hrb160
