// Page 20 of the general statements hub, HRB150S: the outsourcing schedule (外注工賃の内訳), six
// suppliers with their location and the wages paid, and the total of the amounts as typed.
// Saved with "損益計算書に転記" ticked, the stored amounts' sum replaces line 12 of the
// income-and-expense profit and loss and the statement is totalled again; a refused transfer (a
// line too wide) is told and the rows are saved all the same.
#include "runtime/text/text.h"
#include "statements/HRB150/page.h"
#include "statements/HRB150/page_schedule.h"

namespace hrb::hrb150 {
namespace {

using namespace form;
using namespace schedule_form;

constexpr int kRows = 6;
// Row n's fields, entry n of the record's table.
constexpr Binding kRow[] = {{"GTORINM#", DKA::KA_G_NAME}, {"GADDR#", DKA::KA_G_ADR}, {"GGAK#", DKA::KA_G_GAKU}};
// Amounts of eleven digits, as the record holds them, in a column wide enough to show them whole;
// the total of six of them takes twelve.
constexpr std::string_view kAmount = "---,---,---,---";
constexpr std::string_view kTotal = "-,---,---,---,---";

constexpr RowBuilder name_f(std::string_view name, int row) { return text_f(name, {25, top(row), 145, 20}, "X(20)"); }
constexpr RowBuilder addr_f(std::string_view name, int row) { return text_f(name, {170, top(row), 195, 20}, "X(26)"); }
constexpr RowBuilder amount_f(std::string_view name, int row) { return number_f(name, {365, top(row), 115, 20}, kAmount); }

constexpr Row kForm[] = {
    screen("HRB150S", "収支内訳書（一般）", {513, 365, 512, 287}).fit(FitClass::Class0).font("ＭＳ Ｐゴシック", 12).back(kSilver),
    label("LABEL63", {15, 15, 125, 20}, "外注工賃の内訳").back(kWhite),
    fkey("PF9", Key::F9, {150, 225, 130, 30}, "次画面 [F9]"),
    label("LABEL64", {315, 175, 50, 20}, "合計").back(kSilver).align(Align::Center),
    fkey("PF8", Key::F8, {15, 225, 130, 30}, "前画面 [F8]"),
    fkey("PF12", Key::F12, {345, 225, 130, 30}, "終了 [F12]"),
    heading("LABEL65", {25, 35, 145, 20}, "取引先"),
    heading("LABEL66", {170, 35, 195, 20}, "所　在　地"),
    heading("LABEL67", {365, 35, 115, 20}, "外注工賃"),
    name_f("GTORINM1", 1), addr_f("GADDR1", 1), amount_f("GGAK1", 1),
    name_f("GTORINM2", 2), addr_f("GADDR2", 2), amount_f("GGAK2", 2),
    name_f("GTORINM3", 3), addr_f("GADDR3", 3), amount_f("GGAK3", 3),
    name_f("GTORINM4", 4), addr_f("GADDR4", 4), amount_f("GGAK4", 4),
    amount_f("GGAK5", 5), name_f("GTORINM5", 5), addr_f("GADDR5", 5),
    name_f("GTORINM6", 6), addr_f("GADDR6", 6), amount_f("GGAK6", 6),
    field("GTOTL", {365, 175, 115, 20}, kTotal).font_size(10).align(Align::Right).display_only().back(kWhite),
    check(statements::kTransferBox, {26, 189, 123, 15}, "損益計算書に転記").back(kSilver),
};

class HRB150S : public Page {
 public:
  explicit HRB150S(Runtime& rt) : Page(rt, FormDef(kForm), {.first_field = {"GTORINM1"}}) {
    walk_.rows({"GTORINM#", "GADDR#", "GGAK#"}, kRows);
    walk_.bind(*this, {"GGAK#"}, [this] { keisan(); });
    stores_into(kRow, Rows{1, kRows});
  }

 private:
  void scrdisplay() override {
    show_fields(*this, kRow, record(), Rows{1, kRows});
    keisan();
  }

  void keisan() { field("GTOTL").set_value(screen_total(*this, "GGAK#", 1, kRows)); }

  void store() override {
    take_fields(*this, kRow, record(), Rows{1, kRows});
  }

  // Always line 12: the page needs no parameters.  The line's statement is totalled in full, so
  // a stale subtotal of the other expenses is brought up to date too.
  TransferResult transfer() override {
    if (!transfer_box_ticked()) return {};
    const Transfer line12[] = {{Statement::Income, 0, 12, stored_sum(record(), DKA::KA_G_GAKU), {}}};
    return hrb150::transfer(*this, record(), line12);
  }

  statements::EnterWalk walk_;
};

}  // namespace

HRB150_PAGE(HRB150S);

}  // namespace hrb::hrb150
