// The payroll page, one program with two settings: HRB150F, the family-employee salaries
// (Ｉ．専従者給与の内訳: four persons with their relationship, posted to line 40), and HRB150G, the
// wages (給与賃金の内訳: six persons, posted to the line that lists account 701).  The page shows
// each person's salary plus bonus and the column totals (計), all display fields recomputed from
// the screen; the save stores the persons' rows only, never the total row of the record.
#include <span>
#include <string>

#include "common/file_ids.h"
#include "runtime/form/control.h"
#include "runtime/text/text.h"
#include "statements/HRB150/page.h"
#include "statements/HRB150/page_fields.h"
#include "statements/HRB150/posting.h"
#include "statements/common/amounts.h"
#include "statements/common/enter_walk.h"

namespace hrb::hrb150 {
namespace {

using namespace form;

constexpr std::string_view kPay = "----,---,---";
constexpr std::string_view kPayTotal = "--,---,---,---";   // a total of nine-digit amounts
constexpr int kTotalDigits = 10;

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
    check("CHECK1", {29, 201, 115, 15}, "損益計算書に転記").font("ＭＳ Ｐゴシック", 12),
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
    check("CHECK1", {23, 156, 114, 15}, "損益計算書に転記").font("ＭＳ Ｐゴシック", 12),
};

// How the two pages differ.
struct PayrollSetting {
  std::span<const Row> rows;
  int persons;
  files::X name;
  const files::X* relationship;   // the family page only
  files::Packed age;
  files::Zoned months;
  files::Packed salary, bonus, withholding;
  bool back_to_first;             // after the last person's withholding: row 1, else that row again
  int line;                       // posted into this line, or
  int account;                    // into the line that lists this account
  std::string_view wrong_parameter;
};

constexpr files::X kRelationship = DKA::KA_SN_ZOKUGARA;
constexpr PayrollSetting kFamilySetting{kFamily,         4, DKA::KA_SN_NAME,    &kRelationship,
                                        DKA::KA_SN_AGE,  DKA::KA_SN_TUKISU,   DKA::KA_SN_KYUYO,
                                        DKA::KA_SN_SYOYO, DKA::KA_SN_GENSEN,  true,
                                        40,              0,                   ""};
constexpr PayrollSetting kWagesSetting{kWages,         6, DKA::KA_K_NAME,   nullptr,
                                       DKA::KA_K_AGE,  DKA::KA_K_TUKISU,  DKA::KA_K_KYUYO,
                                       DKA::KA_K_SYOYO, DKA::KA_K_GENSEN, false,
                                       0,              701,               "給与賃金のパラメタが誤っているので転記できません！"};

void show_total(Control& c, std::int64_t total) {
  if (statements::fits_field(total, kTotalDigits))
    c.set_value(total);
  else
    c.clear();
}

}  // namespace

class PayrollPage : public Page {
 public:
  PayrollPage(Runtime& rt, const PayrollSetting& s) : Page(rt, FormDef(s.rows), {.first_field = {"GNAME", 1}}), s_(s) {
    if (s.relationship)
      walk_.rows({"GNAME", "GZOKUG", "GNENRE", "GTUKISU", "GKYUYO", "GSYOUYO", "GGENSEN"}, s.persons);
    else
      walk_.rows({"GNAME", "GNENRE", "GTUKISU", "GKYUYO", "GSYOUYO", "GGENSEN"}, s.persons);
    walk_.own("GKYUYO").own("GSYOUYO").own("GGENSEN");
    walk_.bind(*this, {}, {});
    on("GKYUYO-RETURN", std::function<void(int)>([this](int r) {
      keisan1();
      field("GSYOUYO", r).set_focus();
    }));
    on("GSYOUYO-RETURN", std::function<void(int)>([this](int r) {
      keisan2();
      field("GGENSEN", r).set_focus();
    }));
    on("GGENSEN-RETURN", std::function<void(int)>([this](int r) { ggensen_return(r); }));
  }

 private:
  void scrdisplay() override {
    const DKA::Rec& rec = record();
    for (int r = 1; r <= s_.persons; ++r) {
      field("GNAME", r).set_text(rec.get(s_.name.at(r)));
      if (s_.relationship) field("GZOKUG", r).set_text(rec.get(s_.relationship->at(r)));
      field("GNENRE", r).set_value(rec.get_int(s_.age.at(r)));
      field("GTUKISU", r).set_value(rec.get_int(s_.months.at(r)));
      field("GKYUYO", r).set_value(rec.get_int(s_.salary.at(r)));
      field("GSYOUYO", r).set_value(rec.get_int(s_.bonus.at(r)));
      field("GGENSEN", r).set_value(rec.get_int(s_.withholding.at(r)));
    }
    keisan1();
    keisan2();
    keisan3();
  }

  void ggensen_return(int r) {
    if (!accept_amount(*this, field("GGENSEN", r), s_.withholding.digits)) return;
    keisan3();
    const int next = r < s_.persons ? r + 1 : (s_.back_to_first ? 1 : r);
    field("GNAME", next).set_focus();
  }

  std::int64_t column_sum(std::string_view column) const {
    std::int64_t sum = 0;
    for (int r = 1; r <= s_.persons; ++r) sum += amount(field(column, r));
    return sum;
  }
  // The salary total.
  void keisan1() { show_total(field("GKYUYO-KEI"), column_sum("GKYUYO")); }
  // The bonus total, each person's salary plus bonus and their total.
  void keisan2() {
    show_total(field("GSYOUYO-KEI"), column_sum("GSYOUYO"));
    std::int64_t all = 0;
    for (int r = 1; r <= s_.persons; ++r) {
      const std::int64_t pay = amount(field("GKYUYO", r)) + amount(field("GSYOUYO", r));
      field("GTOTAL", r).set_value(pay);
      all += pay;
    }
    show_total(field("GTOTAL", s_.persons + 1), all);
  }
  // The withholding total.
  void keisan3() { show_total(field("GGENSEN-KEI"), column_sum("GGENSEN")); }

  void store() override {
    for (int r = 1; r <= s_.persons; ++r)
      if (!statements::fits_field(amount(field("GGENSEN", r)), s_.withholding.digits)) {
        message_box(sj(std::to_string(r) + "行目の源泉徴収額が桁数を超えています"));
        return refuse();
      }
    DKA::Rec& rec = record();
    for (int r = 1; r <= s_.persons; ++r) {
      rec.set(s_.name.at(r), field("GNAME", r).text(s_.name.len));
      if (s_.relationship) rec.set(s_.relationship->at(r), field("GZOKUG", r).text(s_.relationship->len));
      rec.set(s_.age.at(r), amount(field("GNENRE", r)));
      rec.set(s_.months.at(r), amount(field("GTUKISU", r)));
      rec.set(s_.salary.at(r), amount(field("GKYUYO", r)));
      rec.set(s_.bonus.at(r), amount(field("GSYOUYO", r)));
      rec.set(s_.withholding.at(r), amount(field("GGENSEN", r)));
    }
  }

  // The persons' salaries and bonuses as stored replace the line; the profit and loss is
  // totalled again.
  void post() override {
    if (!check("CHECK1").checked()) return;
    DKA::Rec& rec = record();
    std::int64_t pay = 0;
    for (int r = 1; r <= s_.persons; ++r) pay += rec.get_int(s_.salary.at(r)) + rec.get_int(s_.bonus.at(r));
    const PostResult posted =
        s_.account ? post_to_account(rec, Statement::Blue, s_.account, pay, common::FileIds().fget_prc("SKP "))
                   : post_to_line(rec, Statement::Blue, s_.line, pay);
    if (!tell_posting(*this, posted, s_.wrong_parameter)) refuse();
  }

  const PayrollSetting& s_;
  statements::EnterWalk walk_;
};

class HRB150F : public PayrollPage {
 public:
  explicit HRB150F(Runtime& rt) : PayrollPage(rt, kFamilySetting) {}
};
class HRB150G : public PayrollPage {
 public:
  explicit HRB150G(Runtime& rt) : PayrollPage(rt, kWagesSetting) {}
};

HRB150_PAGE(HRB150F);
HRB150_PAGE(HRB150G);

}  // namespace hrb::hrb150
