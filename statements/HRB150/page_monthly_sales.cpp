// HRB150C, monthly sales and purchases (月別売上・仕入): months 1-12, household consumption (家事)
// and miscellaneous income (雑収入), and the total row (計) of each column.  With "損益計算書に転記"
// ticked, the save puts the sales total into the line of account 501 and the purchases total into
// the line of 602 (the lines the parameters give those accounts, as every transfer finds them),
// and the profit and loss is totalled again.  Each line becomes its total, as the aggregation
// fills the line and the months from the same accounts: whatever the line held before the save
// (what the aggregation put there, an amount typed on the profit and loss) is replaced, so the
// line says what the months say however often, ticked or not, the page was saved.
#include "common/file_ids.h"
#include "runtime/form/control.h"
#include "runtime/text/text.h"
#include "statements/HRB150/page.h"
#include "statements/HRB150/page_fields.h"
#include "statements/HRB150/transfer.h"
#include "statements/common/amounts.h"

namespace hrb::hrb150 {
namespace {

using namespace form;

constexpr std::string_view kAmount9 = "----,---,---";
// Row i's amounts, entry i of the record's tables; the store works out row 15, the total.
constexpr Binding kRow[] = {{"GUGAK", DKA::KA_T_URIAGE}, {"GSGAK", DKA::KA_T_SIIRE}};
constexpr Row kMonths[] = {
    screen("HRB150C", "青色申告決算書（一般）", {0, 0, 374, 456}).fit(FitClass::Class0).font("ＭＳ ゴシック", 12),
    label("LABEL1", {60, 45, 40, 20}, "月").align(Align::Center),
    label("LABEL2", {60, 65, 40, 20}, "１").align(Align::Center),
    label("LABEL3", {60, 85, 40, 20}, "２").align(Align::Center),
    label("LABEL4", {60, 105, 40, 20}, "３").align(Align::Center),
    label("LABEL5", {60, 125, 40, 20}, "４").align(Align::Center),
    label("LABEL6", {60, 145, 40, 20}, "５").align(Align::Center),
    label("LABEL7", {60, 165, 40, 20}, "６").align(Align::Center),
    label("LABEL10", {60, 185, 40, 20}, "７").align(Align::Center),
    label("LABEL11", {60, 205, 40, 20}, "８").align(Align::Center),
    label("LABEL12", {60, 225, 40, 20}, "９").align(Align::Center),
    label("LABEL13", {60, 245, 40, 20}, "１０").align(Align::Center),
    label("LABEL14", {60, 265, 40, 20}, "１１").align(Align::Center),
    label("LABEL15", {60, 285, 40, 20}, "１２").align(Align::Center),
    label("LABEL16", {60, 305, 40, 20}, "家事").align(Align::Center),
    label("LABEL19", {60, 325, 40, 20}, "雑収入").align(Align::Center),
    label("LABEL20", {60, 345, 40, 20}, "計").align(Align::Center),
    label("LABEL21", {59, 25, 233, 18}, "○月別売り上げ金額及び仕入金額"),
    fkey("PF1", Key::F9, {125, 395, 85, 30}, "次画面 [F9]"),
    fkey("PF2", Key::F8, {35, 395, 85, 30}, "前画面 [F8]"),
    fkey("PF3", Key::F12, {240, 395, 85, 30}, "終了[PF12]"),
    check(statements::kTransferBox, {15, 375, 114, 15}, "損益計算書に転記").checked(),
    field("GUGAK", {100, 65, 100, 20}, kAmount9).array(15, 0, 20),
    label("LABEL28", {100, 45, 100, 20}, "売上決算額").align(Align::Center),
    label("LABEL29", {200, 45, 100, 20}, "仕入決算額").align(Align::Center),
    field("GSGAK", {200, 65, 100, 20}, kAmount9).array(15, 0, 20),
};

constexpr int kRows = 14;                  // the rows typed; row 15 is their total
constexpr int kTotal = DKA::kMonthRows;

}  // namespace

class HRB150C : public Page {
 public:
  explicit HRB150C(Runtime& rt)
      : Page(rt, FormDef(kMonths),
             {.first_field = {"GUGAK", 1}, .next_key = "PF1", .previous_key = "PF2", .end_key = "PF3"}) {
    on("GUGAK-RETURN", &HRB150C::gugak_return);
    on("GSGAK-RETURN", &HRB150C::gsgak_return);
    stores_into(kRow, Rows{1, kRows});
    works_out(kRow, kTotal);
  }

 private:
  void scrdisplay() override {
    show_fields(*this, kRow, record(), Rows{1, kTotal});
  }

  // Enter walks the sales column from row 1 to 14, then the purchases column, and stays there.
  void gugak_return(int row) {
    keisan();
    field(row < kRows ? "GUGAK" : "GSGAK", row < kRows ? row + 1 : 1).set_focus();
  }
  void gsgak_return(int row) {
    keisan();
    if (row < kRows) field("GSGAK", row + 1).set_focus();
  }

  std::int64_t column_total(std::string_view column) const {
    std::int64_t sum = 0;
    for (int i = 1; i <= kRows; ++i) sum += amount(field(column, i));
    return sum;
  }
  // The two totals on the screen (a total the field cannot hold shows the overflow mark).
  void keisan() {
    for (std::string_view column : {"GUGAK", "GSGAK"}) field(column, kTotal).set_value(column_total(column));
  }

  // Rows 1-14 as typed and row 15 as their sum, recomputed here whatever the total row shows.
  void store() override {
    const std::int64_t sales = column_total("GUGAK"), purchases = column_total("GSGAK");
    for (auto [total, what] : {std::pair{sales, "売上金額の計"}, std::pair{purchases, "仕入金額の計"}})
      if (!statements::fits_field(total, DKA::KA_T_URIAGE.digits)) {
        message_box(sj(std::string(what) + "の金額が桁数を超えています"));
        return refuse();
      }
    DKA::Rec& r = record();
    take_fields(*this, kRow, r, Rows{1, kRows});
    r.set(DKA::KA_T_URIAGE.at(kTotal), sales);
    r.set(DKA::KA_T_SIIRE.at(kTotal), purchases);
  }

  // Each total replaces the line of its account.
  TransferResult transfer() override {
    if (!transfer_box_ticked()) return {};
    const DKA::Rec& r = record();
    const Transfer totals[] = {
        {Statement::Blue, 501, 0, r.get_int(DKA::KA_T_URIAGE.at(kTotal)), sj("売上金額のパラメタが誤っているので転記できません！")},
        {Statement::Blue, 602, 0, r.get_int(DKA::KA_T_SIIRE.at(kTotal)), sj("仕入金額のパラメタが誤っているので転記できません！")}};
    return whole_or_nothing(hrb150::transfer(*this, record(), totals));
  }
};

HRB150_PAGE(HRB150C);

}  // namespace hrb::hrb150
