// HRB170C, the miscellaneous income (雑収入) of both farm statements (hub screens 3 and 19, the
// same on both): three rows of a category in two parts of 14 bytes and an amount, and their
// total, worked out at the opening and at Enter in an amount and never stored.  The texts are
// always shown, so a category typed without an amount survives the next opening.  With
// "損益計算書に転記" ticked, the save transfers the stored amounts' sum into the line of account 503 of
// the blue return, then of the income-and-expense statement.
#include <string>

#include "runtime/form/binding.h"
#include "runtime/form/control.h"
#include "runtime/text/text.h"
#include "statements/HRB170/page.h"
#include "statements/HRB170/transfer.h"
#include "statements/common/amount_fields.h"

namespace hrb::hrb170 {
namespace {

using namespace form;
using R = DKA170;

constexpr int kRows = R::KA_ZS_GAK.occurs;
constexpr std::string_view kAmount = "----,---,--9";
constexpr std::string_view kTotal = "--,---,---,--9";   // three 9-digit amounts: 10 digits and the sign
constexpr Color kGrey = Color::rgb(192, 192, 192);

constexpr RowBuilder part(std::string_view name, int left, int top) {
  return edit(name, {left, top, 95, 20}).max_bytes(R::KA_ZS_KBN1.len);
}
constexpr RowBuilder amount_f(std::string_view name, int top) {
  return field(name, {223, top, 72, 20}, kAmount).align(Align::Right).ime(Ime::Off);
}

constexpr Row kForm[] = {
    screen("HRB170C", "青色申告決算書、収支内訳書（農業）", {100, 100, 368, 228})
        .fit(FitClass::Class0)
        .font("ＭＳ Ｐゴシック", 12),
    label("LABEL39", {17, 7, 115, 20}, "雑　収　入"),
    part("GKBN11", 33, 49), part("GKBN12", 128, 49), amount_f("GGAK1", 49),
    part("GKBN21", 33, 69), part("GKBN22", 128, 69), amount_f("GGAK2", 69),
    part("GKBN31", 33, 89), part("GKBN32", 128, 89), amount_f("GGAK3", 89),
    label("LABEL62", {33, 109, 190, 20}, "合　　　　　　　計"),
    field("GGAKGT", {223, 109, 90, 20}, kTotal).align(Align::Right).display_only().back(kGrey),
    fkey("PF8", Key::F8, {30, 155, 90, 25}, "前画面 [F8]"),
    fkey("PF9", Key::F9, {122, 155, 91, 26}, "次画面 [F9]"),
    fkey("PF12", Key::F12, {245, 155, 89, 26}, "終了 [F12]"),
    check(statements::kTransferBox, {35, 134, 116, 15}, "損益計算書に転記"),
    label("LABEL63", {33, 28, 190, 20}, "区　　　　　　　分"),
    label("LABEL64", {223, 28, 72, 20}, "金　　額"),
};

constexpr std::string_view kWrongParameter = "雑収入のパラメタが誤っているので転記できません！";
constexpr TransferTarget kTransfer[] = {
    {Statement::Blue, 503, kWrongParameter},
    {Statement::Income, 503, kWrongParameter},
};

// Row n's category parts and amount, entry n of the record's tables, in the order Enter walks
// them; row n's controls are these names with n for '#' (bound_control, row_name).
constexpr Binding kRow[] = {{"GKBN#1", R::KA_ZS_KBN1}, {"GKBN#2", R::KA_ZS_KBN2}, {"GGAK#", R::KA_ZS_GAK}};
constexpr const Binding& kFirstPart = kRow[0];
constexpr const Binding& kSecondPart = kRow[1];
constexpr const Binding& kRowAmount = kRow[2];

}  // namespace

class HRB170C : public Page {
 public:
  explicit HRB170C(Runtime& rt) : Page(rt, FormDef(kForm), {.first_field = {"GKBN11"}}) {
    // Enter: first part, second part, amount, row by row; the last amount back to row 3.
    for (int n = 1; n <= kRows; ++n) {
      on(row_name(kFirstPart.control, n) + "-RETURN", [this, n] { bound_control(*this, kSecondPart, n).set_focus(); });
      on(row_name(kSecondPart.control, n) + "-RETURN", [this, n] { bound_control(*this, kRowAmount, n).set_focus(); });
      on(row_name(kRowAmount.control, n) + "-RETURN", [this, n] {
        keisan();
        bound_control(*this, kFirstPart, n < kRows ? n + 1 : kRows).set_focus();
      });
    }
    stores_into(kRow, Rows{1, kRows});
  }

 private:
  void scrdisplay() override {
    show_fields(*this, kRow, record(), Rows{1, kRows});
    keisan();
  }

  // The total of the amounts as typed, shown whole.
  void keisan() {
    std::int64_t total = 0;
    for (int n = 1; n <= kRows; ++n) total += statements::amount(bound_control(*this, kRowAmount, n));
    field("GGAKGT").set_value(total);
  }

  // An amount its 9-digit field cannot hold is told and nothing is stored.
  void store() override {
    for (int n = 1; n <= kRows; ++n)
      if (!statements::accept_amount(*this, bound_control(*this, kRowAmount, n), kRowAmount.field.digits))
        return refuse();
    take_fields(*this, kRow, record(), Rows{1, kRows});
  }

  TransferResult transfer() override {
    if (!transfer_box_ticked()) return {};
    std::int64_t total = 0;
    for (int n = 1; n <= kRows; ++n) total += record().get_int(R::KA_ZS_GAK.at(n));
    return hrb170::transfer(record(), to_targets(kTransfer, total));
  }
};

HRB170_PAGE(HRB170C);

}  // namespace hrb::hrb170
