// HRB150E, the blue-return special deduction (Ｋ．青色申告特別控除の計算): the real-estate income ④
// and the business income ⑤ typed, the deduction worked out for the case the box "貸借対照表添付"
// chooses: ticked, rows ⑥ ⑦ under the limit typed in 特別控除限度額; else rows ⑧ ⑨ under
// 100,000 yen.  The other pair is cleared.  A loss counts as 0, so the deduction never leaves
// 0 to the limit.  The save keeps the limit in the company's hand-over file (which the hub's
// page-2 print reads) and, with "損益計算書に転記" ticked, posts the deduction to line 47.
#include "common/file_ids.h"
#include "runtime/form/control.h"
#include "runtime/text/text.h"
#include "statements/HRB150/deduction_limit.h"
#include "statements/HRB150/page.h"
#include "statements/HRB150/page2_rules.h"
#include "statements/HRB150/page_fields.h"
#include "statements/HRB150/posting.h"

namespace hrb::hrb150 {
namespace {

using namespace form;

constexpr std::string_view kAmount9 = "----,---,---";
constexpr Row kDeduction[] = {
    screen("HRB150E", "青色申告決算書（一般）", {599, 302, 360, 306}).fit(FitClass::Class0).font("ＭＳ ゴシック", 12),
    label("LABEL63", {15, 15, 160, 20}, "Ｋ．青色申告特別控除の計算"),
    label("LABEL64", {15, 35, 195, 25}, "不動産所得の金額"),
    field("GGAK", {240, 35, 85, 25}, kAmount9).array(6, 0, 25),
    label("LABEL65", {15, 60, 195, 25}, "青色申告特別控除前の事業所得の金額").font_size(11),
    label("LABEL66", {15, 85, 65, 50}, "貸借を添付して\r\n青色申告特別控\r\n除を受ける場合").font_size(9),
    label("LABEL67", {80, 85, 130, 25}, "特別控除限度額と④との\r\nいずれか少ない方の金額").font_size(9),
    label("LABEL68", {80, 110, 130, 25}, "青色申告特別控除額"),
    label("LABEL69", {15, 135, 65, 50}, "上 記 以 外\r\nの 場 合").font_size(9),
    label("LABEL70", {80, 135, 130, 25}, "１０万円と④との\r\nいずれかすくない方の金額").font_size(9),
    label("LABEL71", {80, 160, 130, 25}, "青色申告特別控除額"),
    label("LABEL72", {210, 35, 30, 25}, "④").align(Align::Center),
    label("LABEL73", {210, 60, 30, 25}, "⑤").align(Align::Center),
    label("LABEL74", {210, 85, 30, 25}, "⑥").align(Align::Center),
    label("LABEL75", {210, 110, 30, 25}, "⑦").align(Align::Center),
    label("LABEL76", {210, 135, 30, 25}, "⑧").align(Align::Center),
    label("LABEL77", {210, 160, 30, 25}, "⑨").align(Align::Center),
    fkey("PF9", Key::F9, {100, 245, 80, 30}, "次画面 [F9]"),
    fkey("PF8", Key::F8, {15, 245, 80, 30}, "前画面 [F8]"),
    fkey("PF12", Key::F12, {245, 245, 80, 30}, "終了[PF12]"),
    label("LABEL78", {23, 199, 217, 20}, "貸借添付時の青色申告特別控除限度額"),
    field("TOKUGAK", {240, 199, 85, 20}, kAmount9),
    check("CHECK1", {16, 223, 116, 15}, "損益計算書に転記").checked(),
    check("CHECK2", {140, 223, 130, 15}, "貸借対照表添付"),
};

constexpr int kDeductionLine = 47;

std::string limit_message() { return sj("限度額は99万円までの1万円単位で入力してください"); }

}  // namespace

class HRB150E : public Page {
 public:
  explicit HRB150E(Runtime& rt) : Page(rt, FormDef(kDeduction), {.first_field = {"GGAK", 1}}) {
    on("GGAK-RETURN", &HRB150E::ggak_return);
    on("TOKUGAK-RETURN", &HRB150E::tokugak_return);
  }

 private:
  std::int64_t row(int n) const { return amount(field("GGAK", n)); }
  std::int64_t limit() const { return amount(field("TOKUGAK")); }

  void scrdisplay() override {
    for (int i = 1; i <= 6; ++i) field("GGAK", i).set_value(record().get_int(DKA::KA_A_GAKU.at(i)));
  }

  // The limit saved for the company, and the case: with the balance sheet unless only ⑧ ⑨ hold
  // amounts.
  void opened(statements::Opened) override {
    field("TOKUGAK").set_value(read_deduction_limit(limit_path()).value_or(kProposedDeductionLimit));
    const bool only_without = row(3) == 0 && row(4) == 0 && (row(5) != 0 || row(6) != 0);
    check("CHECK2").set_checked(!only_without);
  }

  void ggak_return(int n) {
    const bool attached = check("CHECK2").checked();
    // A limit typed over without Enter is checked before anything is worked out from it.
    if (((n == 2 && attached) || n == 3) && !limit_accepted()) return;
    switch (n) {
      case 1: field("GGAK", 2).set_focus(); break;
      case 2: {
        // ⑥ (or ⑧) from ④; the pair of the other case is cleared.
        const int first = attached ? 3 : 5;
        const std::int64_t cap = attached ? limit() : kDeductionWithoutBalanceSheet;
        field("GGAK", first).set_value(deduction_first(row(1), cap));
        for (int other : {attached ? 5 : 3, attached ? 6 : 4}) field("GGAK", other).set_value(0);
        field("GGAK", first).set_focus();
        break;
      }
      case 3: set_second(4, row(3), limit()); break;
      case 5: set_second(6, row(5), kDeductionWithoutBalanceSheet); break;
      default: break;   // ⑦ and ⑨: the focus stays
    }
  }
  void set_second(int at, std::int64_t first, std::int64_t cap) {
    field("GGAK", at).set_value(deduction_second(first, row(2), cap));
    field("GGAK", at).set_focus();
  }

  void tokugak_return() {
    if (limit_accepted()) field("GGAK", 1).set_focus();
  }
  bool limit_accepted() {
    if (valid_deduction_limit(limit())) return true;
    message_box(limit_message());
    field("TOKUGAK").set_focus();
    return false;
  }

  // The six rows, the pair of the case not chosen as 0.
  void store() override {
    const bool attached = check("CHECK2").checked();
    for (int i = 1; i <= 6; ++i) {
      const bool other_case = attached ? i >= 5 : (i == 3 || i == 4);
      record().set(DKA::KA_A_GAKU.at(i), other_case ? 0 : row(i));
    }
  }

  // The deduction to line 47 when ticked; then the limit, once the save is sure to go on.
  void post() override {
    if (check("CHECK1").checked()) {
      const std::int64_t deduction = record().get_int(DKA::KA_A_GAKU.at(check("CHECK2").checked() ? 4 : 6));
      if (!tell_posting(*this, post_to_line(record(), Statement::Blue, kDeductionLine, deduction), "")) return refuse();
    }
    if (!valid_deduction_limit(limit()))
      message_box(limit_message());
    else if (!write_deduction_limit(limit_path(), limit()))
      message_box(sj("特別控除限度額を保存出来ませんでした！"));
  }

  static std::string limit_path() { return common::FileIds().path(kDeductionLimitId); }
};

HRB150_PAGE(HRB150E);

}  // namespace hrb::hrb150
