// Page 21 of the general statements hub, HRB150T: the bad-debt schedule (貸倒金の内訳), three
// cases with the counterparty, the date as typed (year, month, day of two digits each), the
// reason and the amount, and the total of the amounts as typed.  Saved with "損益計算書に転記"
// ticked, the stored amounts' sum replaces the income-and-expense line that the aggregation
// parameters give account 760, and the statement is totalled again; a refused transfer (a line
// too wide too) is told and the rows are saved all the same.
#include "runtime/text/text.h"
#include "statements/HRB150/page.h"
#include "statements/HRB150/page_schedule.h"

namespace hrb::hrb150 {
namespace {

using namespace form;
using namespace schedule_form;

constexpr int kRows = 3;
// Row n's fields, entry n of the record's table.
constexpr Binding kRow[] = {{"GADDR#", DKA::KA_KS_ADDR}, {"GTORI#", DKA::KA_KS_NAME}, {"GYMD#", DKA::KA_KS_YMD},
                            {"GJIYU#", DKA::KA_KS_JIYU}, {"GGAK#", DKA::KA_KS_GAK}};
// An amount field takes the seven digits the record holds, so that what is saved is what was typed.
constexpr std::string_view kAmount = "--,---,---";

#define HRB150T_ROW(n)                                                 \
  text_f("GTORI" #n, {10, top(n), 95, 20}, "X(20)"),                   \
      text_f("GADDR" #n, {105, top(n), 95, 20}, "X(20)"),              \
      number_f("GYMD" #n, {200, top(n), 65, 20}, "ZZ/ZZ/ZZ").date(Date::ymd().era()), \
      text_f("GJIYU" #n, {265, top(n), 100, 20}, "X(16)"),              \
      number_f("GGAK" #n, {365, top(n), 95, 20}, kAmount)

constexpr Row kForm[] = {
    screen("HRB150T", "収支内訳書（一般）", {540, 390, 490, 224}).fit(FitClass::Class0).font("ＭＳ Ｐゴシック", 12).back(kSilver),
    label("LABEL63", {15, 15, 125, 20}, "貸倒金の内訳").back(kWhite),
    label("LABEL64", {265, 115, 100, 20}, "合　　　計").back(kSilver).align(Align::Center),
    heading("LABEL65", {10, 35, 95, 20}, "相手先氏名"),
    heading("LABEL66", {105, 35, 95, 20}, "相手先住所"),
    heading("LABEL67", {200, 35, 65, 20}, "貸倒年月日"),
    heading("LABEL68", {265, 35, 100, 20}, "事　　　由"),
    heading("LABEL69", {365, 35, 95, 20}, "貸倒金額"),
    fkey("PF8", Key::F8, {15, 155, 95, 30}, "前画面 [F8]"),
    fkey("PF12", Key::F12, {365, 155, 95, 30}, "終了 [F12]"),
    fkey("PF9", Key::F9, {115, 155, 95, 30}, "次画面 [F9]"),
    field("GGOKEI", {365, 115, 95, 20}, "--,---,---,---").align(Align::Right).display_only().back(kCyan),
    HRB150T_ROW(1),
    HRB150T_ROW(2),
    HRB150T_ROW(3),
    check(statements::kTransferBox, {20, 125, 119, 15}, "損益計算書に転記").back(kSilver),
};
#undef HRB150T_ROW

class HRB150T : public Page {
 public:
  explicit HRB150T(Runtime& rt) : Page(rt, FormDef(kForm), {.first_field = {"GTORI1"}}) {
    walk_.rows({"GTORI#", "GADDR#", "GYMD#", "GJIYU#", "GGAK#"}, kRows);
    walk_.bind(*this, {"GGAK#"}, [this] { keisan(); });
    stores_into(kRow, Rows{1, kRows});
  }

 private:
  void scrdisplay() override {
    show_fields(*this, kRow, record(), Rows{1, kRows});
    keisan();
  }

  void keisan() { field("GGOKEI").set_value(screen_total(*this, "GGAK#", 1, kRows)); }

  // The date is kept as typed: month 13 or day 00 are the user's to correct.
  void store() override {
    take_fields(*this, kRow, record(), Rows{1, kRows});
  }

  TransferResult transfer() override {
    if (!transfer_box_ticked()) return {};
    const Transfer bad_debts[] = {{Statement::Income, 760, 0, stored_sum(record(), DKA::KA_KS_GAK),
                                   sj("貸倒金のパラメタが誤っているので転記できません！")}};
    return hrb150::transfer(*this, record(), bad_debts);
  }

  statements::EnterWalk walk_;
};

}  // namespace

HRB150_PAGE(HRB150T);

}  // namespace hrb::hrb150
