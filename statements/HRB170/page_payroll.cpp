// The farm hub's payroll pages, the payroll program (statements/common/payroll_page.h) with three
// settings: HRB170K, the family-employee salaries of the blue return (Ｉ．専従者給与の内訳, three
// persons, transferred to the line listing account 707); HRB170J, the hired labour of the blue return
// (Ｈ．雇人費の内訳, two workers and the row of the others with their count, transferred to the line
// listing 745); HRB170T, the income-and-expense statement's labour (◯雇人費の内訳等: two family
// members without pay, three workers and the others' row, transferred to its line listing 745).  A
// lone full-width digit typed as a relation or a sex becomes its word at Enter; the hint of the
// sex codes shows while a worker's sex is typed into.  A refused transfer is told and the rows
// are saved all the same.
#include <string>

#include "runtime/form/control.h"
#include "statements/HRB170/page.h"
#include "statements/HRB170/transfer.h"
#include "statements/common/payroll_page.h"

namespace hrb::hrb170 {
namespace {

using namespace form;
using statements::PayrollBlock;
using statements::PayrollColumn;
using statements::EnterTotals;
using statements::PayrollSetting;
using statements::row_name;
using Kind = PayrollColumn::Kind;
using Hint = statements::HintOnEdit;
using R = DKA170;

// The three pages are drawn in the proportional face: the hint of HRB170T fits its label only so.
constexpr std::string_view kFace = "ＭＳ Ｐゴシック";
constexpr std::string_view kPay = "----,---,---";
// The totals: nine digits and a sign; one wider shows the overflow mark.
constexpr std::string_view kPayTotal = "-,---,---,---";
constexpr std::string_view kRelations[] = {"妻", "夫", "長男", "次男", "長女", "次女"};
constexpr std::string_view kSexes[] = {"男", "女"};

RowBuilder amount_field(const std::string& name, Rect r, std::string_view pattern = kPay) {
  return field(name, r, pattern).align(Align::Right).ime(Ime::Off);
}

// ---- HRB170K: three family employees, the totals row below them.
constexpr PayrollColumn kFamilyCols[] = {
    {Kind::Text, "GNAME#", R::KA_SN_NAME, "氏名"},
    {Kind::Text, "GZOKUG#", R::KA_SN_ZOKUGARA, "続柄"},
    {Kind::Number, "GNENRE#", R::KA_SN_AGE, "年齢"},
    {Kind::Number, "GTUKISU#", R::KA_SN_TUKISU, "月数"},
    {Kind::Pay, "GKYUYO#", R::KA_SN_KYUYO, "給与", "GKYUYO4"},
    {Kind::Pay, "GSYOUYO#", R::KA_SN_SYOYO, "賞与", "GSYOUYO4"},
    {Kind::Withholding, "GGENSEN#", R::KA_SN_GENSEN, "源泉徴収額", "GGENSEN4"},
};
constexpr PayrollBlock kFamilyBlocks[] = {{1, 3, kFamilyCols, "GTOTAL#"}};

FormDef family_form() {
  FormDef f(screen("HRB170K", "青色申告決算書（農業）", {18, 82, 577, 256}).fit(FitClass::Class0).font(kFace, 12));
  const Row heads[] = {
      label("LABEL63", {15, 15, 140, 20}, "Ｉ．専従者給与の内訳"),
      fkey("PF8", Key::F8, {10, 185, 130, 30}, "前画面 [F8]"),
      fkey("PF9", Key::F9, {145, 185, 130, 30}, "次画面 [F9]"),
      fkey("PF12", Key::F12, {415, 185, 130, 30}, "終了 [F12]"),
  };
  f.add(heads);
  f.add(statements::kFamilyHeads);
  f.add(label("LABEL72", {160, 116, 80, 20}, "計").align(Align::Center));
  for (int n = 1; n <= 3; ++n) {
    const int top = 55 + 20 * (n - 1);
    f.add(field(row_name("GNAME#", n), {15, top, 105, 20}, "X(14)").ime(Ime::On));
    f.add(field(row_name("GZOKUG#", n), {120, top, 40, 20}, "XXXX").ime(Ime::On));
    f.add(amount_field(row_name("GNENRE#", n), {160, top, 40, 20}, "ZZ9"));
    f.add(amount_field(row_name("GTUKISU#", n), {200, top, 40, 20}, "Z9"));
    f.add(amount_field(row_name("GKYUYO#", n), {240, top, 80, 20}));
    f.add(amount_field(row_name("GSYOUYO#", n), {320, top, 80, 20}));
    f.add(amount_field(row_name("GTOTAL#", n), {400, top, 80, 20}, kPayTotal).display_only());
    f.add(amount_field(row_name("GGENSEN#", n), {480, top, 80, 20}));
  }
  f.add(amount_field("GKYUYO4", {240, 116, 80, 20}, kPayTotal).display_only());
  f.add(amount_field("GSYOUYO4", {320, 116, 80, 20}, kPayTotal).display_only());
  f.add(amount_field("GTOTAL4", {400, 116, 80, 20}, kPayTotal).display_only());
  f.add(amount_field("GGENSEN4", {480, 116, 80, 20}, kPayTotal).display_only());
  f.add(check(statements::kTransferBox, {21, 141, 118, 18}, "損益計算書に転記"));
  return f;
}

// Every Enter in an amount brings every total of the page up to date.
const PayrollSetting kFamily{family_form, {"GNAME1"}, kFamilyBlocks, {"GTOTAL4"}, true, {}, EnterTotals::Every};

// ---- HRB170J: two workers, the others' row with their count, the totals row.
constexpr PayrollColumn kWorkerCols[] = {
    {Kind::Text, "GNAME1#", R::KA_K_NAME, "氏名"},
    {Kind::Text, "GNAME2#", R::KA_K_ADDR, "住所"},
    {Kind::Number, "GNISUU#", R::KA_K_NISUU, "日数"},
    {Kind::Pay, "GGENKIN#", R::KA_K_KYUYO, "給与", "GGENKIN4"},
    {Kind::Pay, "GGENBUTU#", R::KA_K_GENBUTU, "現物", "GGENBUTU4"},
    {Kind::Withholding, "GGENSEN#", R::KA_K_GENSEN, "源泉徴収額", "GGENSEN4"},
};
constexpr PayrollColumn kOthersCols[] = {
    {Kind::Count, "GSONOTA", R::KA_K_NINZU, "人数"},
    {Kind::Number, "GNISUU#", R::KA_K_NISUU, "日数"},
    {Kind::Pay, "GGENKIN#", R::KA_K_KYUYO, "給与", "GGENKIN4"},
    {Kind::Pay, "GGENBUTU#", R::KA_K_GENBUTU, "現物", "GGENBUTU4"},
    {Kind::Withholding, "GGENSEN#", R::KA_K_GENSEN, "源泉徴収額", "GGENSEN4"},
};
constexpr PayrollBlock kWorkerBlocks[] = {{1, 2, kWorkerCols, "GTOTAL#"}, {3, 1, kOthersCols, "GTOTAL#"}};

FormDef workers_form() {
  FormDef f(screen("HRB170J", "青色申告決算書（農業）", {2, 132, 640, 247}).fit(FitClass::Class0).font(kFace, 12));
  const Row heads[] = {
      label("LABEL63", {30, 15, 120, 20}, "Ｈ．雇人費の内訳"),
      fkey("PF9", Key::F9, {225, 165, 130, 30}, "次画面 [F9]"),
      fkey("PF8", Key::F8, {90, 165, 130, 30}, "前画面 [F8]"),
      fkey("PF12", Key::F12, {465, 165, 130, 30}, "終了 [F12]"),
      label("LABEL66", {30, 40, 105, 20}, "氏　　名").align(Align::Center),
      label("LABEL68", {240, 40, 40, 20}, "日数").align(Align::Center),
      label("LABEL70", {280, 40, 80, 20}, "給　与").align(Align::Center),
      label("LABEL71", {360, 40, 80, 20}, "現　物").align(Align::Center),
      label("LABEL72", {440, 40, 80, 20}, "合　計").align(Align::Center),
      label("LABEL73", {520, 40, 80, 20}, "源泉徴収額").align(Align::Center),
      label("LABEL75", {30, 120, 250, 20}, "計").align(Align::Center),
      label("LABEL77", {135, 40, 105, 20}, "住　　所").align(Align::Center),
      // Row 3: the others, their number between "その他（" and "人分）".
      label("LABEL78", {30, 100, 60, 20}, "その他（").align(Align::Right),
      label("LABEL79", {130, 100, 110, 20}, "人分）"),
  };
  f.add(heads);
  for (int n = 1; n <= 3; ++n) {
    const int top = 60 + 20 * (n - 1);
    if (n < 3) {
      f.add(field(row_name("GNAME1#", n), {30, top, 105, 20}, "X(14)").ime(Ime::On));
      f.add(field(row_name("GNAME2#", n), {135, top, 105, 20}, "X(14)").ime(Ime::On));
    } else {
      f.add(amount_field("GSONOTA", {90, top, 40, 20}, "ZZ9"));
    }
    f.add(amount_field(row_name("GNISUU#", n), {240, top, 40, 20}, "ZZZ"));
    f.add(amount_field(row_name("GGENKIN#", n), {280, top, 80, 20}));
    f.add(amount_field(row_name("GGENBUTU#", n), {360, top, 80, 20}));
    f.add(amount_field(row_name("GTOTAL#", n), {440, top, 80, 20}, kPayTotal).display_only());
    f.add(amount_field(row_name("GGENSEN#", n), {520, top, 80, 20}));
  }
  f.add(amount_field("GGENKIN4", {280, 120, 80, 20}, kPayTotal).display_only());
  f.add(amount_field("GGENBUTU4", {360, 120, 80, 20}, kPayTotal).display_only());
  f.add(amount_field("GTOTAL4", {440, 120, 80, 20}, kPayTotal).display_only());
  f.add(amount_field("GGENSEN4", {520, 120, 80, 20}, kPayTotal).display_only());
  f.add(check(statements::kTransferBox, {32, 146, 118, 15}, "損益計算書に転記"));
  return f;
}

const PayrollSetting kWorkers{workers_form, {"GNAME11"}, kWorkerBlocks, {"GTOTAL4"}, true, {}, EnterTotals::Every};

// ---- HRB170T: two family members, three workers and the others' row, the totals row.  The
// hint of the sex codes shows as the user goes into a worker's sex and hides in a name or an age;
// the other fields leave it as it was (a family member's relation takes other codes: "１" is 妻).
constexpr PayrollColumn kKinCols[] = {
    {Kind::Text, "GNAME#", R::KA_KZ_NAME, "氏名", {}, 0, {}, Hint::Hide},
    {Kind::Text, "GSEX#", R::KA_KZ_SEIBETU, "続柄", {}, 0, kRelations},
    {Kind::Number, "GAGE#", R::KA_KZ_AGE, "年齢", {}, 0, {}, Hint::Hide},
    {Kind::Number, "GFROM#", R::KA_KZ_FROM, "従事期間"},
    {Kind::Number, "GTO#", R::KA_KZ_TO, "従事期間"},
};
constexpr PayrollColumn kHiredCols[] = {
    {Kind::Text, "GNAME#1", R::KA_SK_NAME, "氏名", {}, 0, {}, Hint::Hide},
    {Kind::Text, "GNAME#2", R::KA_SK_NAME2, "氏名", {}, 0, {}, Hint::Hide},
    {Kind::Text, "GSEX#", R::KA_SK_SEIBETU, "性別", {}, 2, kSexes, Hint::Show},
    {Kind::Number, "GAGE#", R::KA_SK_AGE, "年齢", {}, 2, {}, Hint::Hide},
    {Kind::Number, "GNISUU#", R::KA_SK_NISUU, "日数", "GNISUUGT"},
    {Kind::Pay, "GGENKIN#", R::KA_SK_KYUYO, "現金", "GGENKINGT"},
    {Kind::Pay, "GGENBUTU#", R::KA_SK_GENBUTU, "現物", "GGENBUTUGT"},
    {Kind::Withholding, "GGENSEN#", R::KA_SK_GENSEN, "源泉徴収税額", "GGENSENGT"},
};
constexpr PayrollColumn kHiredOthersCols[] = {
    {Kind::Count, "GSONOTA", R::KA_SK_NINZU, "人数"},
    {Kind::Number, "GNISUU#", R::KA_SK_NISUU, "日数", "GNISUUGT"},
    {Kind::Pay, "GGENKIN#", R::KA_SK_KYUYO, "現金", "GGENKINGT"},
    {Kind::Pay, "GGENBUTU#", R::KA_SK_GENBUTU, "現物", "GGENBUTUGT"},
    {Kind::Withholding, "GGENSEN#", R::KA_SK_GENSEN, "源泉徴収税額", "GGENSENGT"},
};
constexpr PayrollBlock kLabourBlocks[] = {
    {1, 2, kKinCols, ""}, {1, 3, kHiredCols, "GTOTAL#"}, {4, 1, kHiredOthersCols, "GTOTAL#"}};

FormDef labour_form() {
  constexpr Color kWhite = Color::rgb(255, 255, 255);
  constexpr Color kHint = Color::rgb(255, 255, 192);
  FormDef f(screen("HRB170T", "収支内訳書（農業）", {0, 0, 640, 330}).fit(FitClass::Class0).font(kFace, 12));
  const Row heads[] = {
      rectangle("RECT15", {285, 71, 56, 20}),
      rectangle("RECT16", {285, 91, 56, 20}),
      label("LABEL63", {15, 19, 120, 20}, "◯雇人費の内訳等").back(kWhite),
      label("LABEL66", {5, 50, 210, 20}, "氏　名").align(Align::Center),
      label("LABEL70", {5, 71, 114, 40}, ""),
      label("LABEL71", {5, 133, 20, 80}, ""),
      label("LABEL72", {215, 50, 40, 20}, "続柄").align(Align::Center),
      label("LABEL73", {255, 50, 30, 20}, "年齢").align(Align::Center),
      label("LABEL80", {215, 193, 70, 40}, ""),
      label("LABEL87", {285, 50, 55, 20}, "従事期間").align(Align::Center),
      label("LABEL90", {305, 71, 15, 20}, "～"),
      label("LABEL92", {305, 91, 15, 20}, "～"),
      label("LABEL96", {340, 50, 210, 40}, "支　　　給　　　額").align(Align::Center),
      label("LABEL97", {550, 50, 70, 82}, "源泉徴収\r\n税額").align(Align::Center),
      label("LABEL98", {340, 91, 70, 41}, "現　金").align(Align::Center),
      label("LABEL100", {25, 193, 96, 20}, "その他").align(Align::Center),
      label("LABEL101", {159, 193, 56, 20}, "人分"),
      label("LABEL102", {5, 213, 210, 20}, "合　　　　計").align(Align::Center),
      label("LABEL103", {97, 76, 15, 15}, "家").back(kWhite),
      label("LABEL104", {97, 92, 15, 15}, "族").back(kWhite),
      label("LABEL106", {8, 145, 15, 15}, "雇").back(kWhite),
      label("LABEL108", {8, 186, 15, 15}, "人").back(kWhite),
      fkey("PF8", Key::F8, {63, 265, 130, 30}, "前画面 [F8]"),
      fkey("PF9", Key::F9, {198, 265, 130, 30}, "次画面 [F9]"),
      fkey("PF12", Key::F12, {473, 265, 130, 30}, "終了 [F12]"),
  };
  f.add(heads);
  for (int n = 1; n <= 2; ++n) {
    const int top = 71 + 20 * (n - 1);
    f.add(field(row_name("GNAME#", n), {120, top, 95, 20}, "X(14)").ime(Ime::On));
    f.add(field(row_name("GSEX#", n), {215, top, 40, 20}, "XXXX").ime(Ime::On));
    f.add(amount_field(row_name("GAGE#", n), {255, top, 30, 20}, "ZZ9"));
    f.add(amount_field(row_name("GFROM#", n), {287, top + 2, 18, 18}, "ZZ"));
    f.add(amount_field(row_name("GTO#", n), {320, top + 2, 20, 18}, "ZZ"));
  }
  for (int n = 1; n <= 4; ++n) {
    const int top = 133 + 20 * (n - 1);
    if (n < 4) {
      f.add(field(row_name("GNAME#1", n), {25, top, 95, 20}, "X(14)").ime(Ime::On));
      f.add(field(row_name("GNAME#2", n), {120, top, 95, 20}, "X(14)").ime(Ime::On));
      f.add(field(row_name("GSEX#", n + 2), {215, top, 40, 20}, "XXXX").ime(Ime::On));
      f.add(amount_field(row_name("GAGE#", n + 2), {255, top, 30, 20}, "ZZ9"));
    } else {
      f.add(amount_field("GSONOTA", {121, top, 37, 20}, "ZZ9"));
    }
    f.add(amount_field(row_name("GNISUU#", n), {285, top, 55, 20}, "ZZZZ"));
    f.add(amount_field(row_name("GGENKIN#", n), {340, top, 70, 20}));
    f.add(amount_field(row_name("GGENBUTU#", n), {410, top, 70, 20}));
    f.add(amount_field(row_name("GTOTAL#", n), {480, top, 70, 20}, kPayTotal).display_only());
    f.add(amount_field(row_name("GGENSEN#", n), {550, top, 70, 20}));
  }
  // Four rows of up to 999 days; a total of none shows blank, as every total of the page.
  f.add(amount_field("GNISUUGT", {285, 212, 55, 20}, "ZZ,ZZZ").display_only());
  f.add(amount_field("GGENKINGT", {340, 212, 70, 20}, kPayTotal).display_only());
  f.add(amount_field("GGENBUTUGT", {410, 212, 70, 20}, kPayTotal).display_only());
  f.add(amount_field("GTOTALGT", {480, 212, 70, 20}, kPayTotal).display_only());
  f.add(amount_field("GGENSENGT", {550, 212, 70, 20}, kPayTotal).display_only());
  const Row tail[] = {
      label("LABEL111", {410, 91, 70, 41}, "現　物").align(Align::Center),
      label("LABEL112", {480, 91, 70, 41}, "合　計").align(Align::Center),
      label("LABEL114", {216, 27, 62, 18}, "１：男、２：女").back(kHint).hidden(),
      label("LABEL116", {215, 112, 40, 20}, "性別").align(Align::Center),
      label("LABEL119", {255, 112, 83, 20}, ""),
      label("LABEL120", {5, 112, 210, 20}, "氏　名又は作業名").align(Align::Center),
      check(statements::kTransferBox, {19, 241, 130, 15}, "損益計算書に転記"),
  };
  f.add(tail);
  return f;
}

const PayrollSetting kLabour{labour_form, {"GNAME1"}, kLabourBlocks, {"GTOTALGT"}, true, "LABEL114", EnterTotals::Every};

// The farm pages transfer the stored pay into their statement's line of the account; a refusal is
// told and the rows are saved all the same.
class FarmPayrollPage : public statements::PayrollPage<Page> {
 public:
  FarmPayrollPage(Runtime& rt, const PayrollSetting& s, const TransferTarget& target)
      : statements::PayrollPage<Page>(rt, s), target_(target) {}

 private:
  TransferResult transfer_pay(std::int64_t pay) override {
    return hrb170::transfer(record(), to_targets({&target_, 1}, pay));
  }

  const TransferTarget& target_;
};

constexpr TransferTarget kFamilyTarget{Statement::Blue, 707, "専従者給与のパラメタが誤っているので転記できません！"};
constexpr TransferTarget kWorkersTarget{Statement::Blue, 745, "雇人費のパラメタが誤っているので転記できません！"};
constexpr TransferTarget kLabourTarget{Statement::Income, 745, "雇人費のパラメタが誤っているので転記できません！"};

}  // namespace

class HRB170J : public FarmPayrollPage {
 public:
  explicit HRB170J(Runtime& rt) : FarmPayrollPage(rt, kWorkers, kWorkersTarget) {}
};
class HRB170K : public FarmPayrollPage {
 public:
  explicit HRB170K(Runtime& rt) : FarmPayrollPage(rt, kFamily, kFamilyTarget) {}
};
class HRB170T : public FarmPayrollPage {
 public:
  explicit HRB170T(Runtime& rt) : FarmPayrollPage(rt, kLabour, kLabourTarget) {}
};

HRB170_PAGE(HRB170J);
HRB170_PAGE(HRB170K);
HRB170_PAGE(HRB170T);

}  // namespace hrb::hrb170
