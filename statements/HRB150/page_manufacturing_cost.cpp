// HRB150N, the manufacturing cost (製造原価の計算): 24 lines, the names of the other manufacturing
// expenses (lines 7-18) and the amounts typed, six lines computed (KEISAN, at Enter in an amount
// and again before the save, so that what is stored always agrees).  With "損益計算書に転記"
// ticked, the save carries line 24 into the manufacturing cost of both statements and works out
// both profit-and-loss statements again.
#include <array>
#include <string>

#include "runtime/form/control.h"
#include "runtime/text/text.h"
#include "statements/HRB150/page.h"
#include "statements/HRB150/page_fields.h"
#include "statements/HRB150/transfer.h"
#include "statements/HRB150/totals.h"
#include "statements/common/amounts.h"

namespace hrb::hrb150 {
namespace {

using namespace form;

constexpr int kLines = DKA::kCostLines;
constexpr std::string_view kAmount = "---,---,---,---";   // 11 digits, as the record's lines

// The fixed captions of lines 1-6 and 19-24; the other lines' names are typed.
constexpr std::array<std::string_view, kLines + 1> kCaptions = {
    "", "期首原材料棚卸高", " 原材料仕入高", "小　　　　　　計", "期末原材料棚卸高", "差引原材料費", "労　　務　　費",
    "", "", "", "", "", "", "", "", "", "", "", "",
    "計", "総  製  造  費", "期首半製品・仕掛品棚卸高", "小　　　　　計", "期末半製品・仕掛品棚卸高", "製品製造原価"};

bool named(int n) { return n >= 7 && n <= 18; }
bool computed(int n) { return n == 3 || n == 5 || n == 19 || n == 20 || n == 22 || n == 24; }

std::string gkm(int n) { return "GKM" + std::to_string(n); }
std::string ggak(int n) { return "GGAK" + std::to_string(n); }

// Line n's amount (the computed lines too, as worked out at the save) and, on lines 7-18, its
// name: entry n of the record's tables.
constexpr Binding kLineAmount[] = {{"GGAK#", DKA::KA_S_KISYU}};
constexpr Binding kLineName[] = {{"GKM#", DKA::KA_S_KAMOKU}};

// The names of the per-line controls, kept for the rows (a Row holds views).
const std::array<std::string, kLines + 1>& names(bool amount) {
  static const auto make = [](bool a) {
    std::array<std::string, kLines + 1> v;
    for (int n = 1; n <= kLines; ++n) v[n] = a ? ggak(n) : gkm(n);
    return v;
  };
  static const std::array<std::string, kLines + 1> k = make(false), g = make(true);
  return amount ? g : k;
}

FormDef cost_form() {
  FormDef f(screen("HRB150N", "青色申告決算書（一般）", {100, 40, 545, 640}).fit(FitClass::Class0).font("ＭＳ ゴシック", 12));
  f.add(label("LABEL1", {20, 10, 300, 20}, "製造原価の計算"));
  f.add(fkey("PF9", Key::F9, {200, 575, 130, 30}, "次画面 [F9]"));
  f.add(fkey("PF8", Key::F8, {20, 575, 130, 30}, "前画面 [F8]"));
  f.add(fkey("PF12", Key::F12, {385, 575, 130, 30}, "終了 [F12]"));
  for (int n = 1; n <= kLines; ++n) {
    const int top = 55 + 20 * (n - 1);
    Row name = named(n) ? field(names(false)[n], {175, top, 210, 20}, "X(14)")
                        : field(names(false)[n], {175, top, 210, 20}, "X(24)").text(kCaptions[n]).display_only();
    f.add(name);
  }
  for (int n = 1; n <= kLines; ++n) {
    const int top = 55 + 20 * (n - 1);
    Row amount = field(names(true)[n], {385, top, 130, 20}, kAmount);
    f.add(computed(n) ? Row(RowBuilder(amount).display_only()) : amount);
  }
  f.add(label("LABEL2", {175, 35, 210, 20}, "科　　目").align(Align::Center));
  f.add(label("LABEL3", {385, 35, 130, 20}, "決算額").align(Align::Center));
  f.add(label("LABEL49", {10, 55, 160, 20}, " 原材料費"));
  f.add(label("LABEL50", {10, 175, 160, 20}, "　       その他の製造経費"));
  f.add(check(statements::kTransferBox, {175, 545, 200, 20}, "損益計算書に転記"));
  return f;
}

// Enter in the amount of line n: the line whose field takes the focus next (a name for 7-18).
int next_line(int n) {
  if (n < 23) ++n;
  else if (n == 23) n = 1;
  if (n == 22) ++n;
  if (n == 19 || n == 20) n = 21;
  if (n == 5) ++n;
  if (n == 3) ++n;
  return n;
}

}  // namespace

class HRB150N : public Page {
 public:
  explicit HRB150N(Runtime& rt) : Page(rt, cost_form(), {.first_field = {"GGAK1"}}) {
    for (int n = 1; n <= kLines; ++n) {
      if (!computed(n)) on(ggak(n) + "-RETURN", [this, n] { amount_return(n); });
      if (named(n)) on(gkm(n) + "-RETURN", [this, n] { field(ggak(n)).set_focus(); });
      stores_into(kLineAmount, n);
      if (named(n)) stores_into(kLineName, n);
    }
  }

 private:
  void scrdisplay() override {
    for (int n = 1; n <= kLines; ++n) {
      if (named(n)) show_fields(*this, kLineName, record(), n);
      show_fields(*this, kLineAmount, record(), n);
    }
  }

  void amount_return(int n) {
    if (!accept_amount(*this, field(ggak(n)), DKA::KA_S_KISYU.digits)) return;
    keisan();
    const int to = next_line(n);
    field(named(to) ? gkm(to) : ggak(to)).set_focus();
  }

  // The six computed lines from the amounts on the screen; a line too wide shows the overflow
  // mark and is remembered, so that the save refuses rather than store a cut figure.
  void keisan() {
    CostLines l{};
    for (int n = 1; n <= kLines; ++n) l[n] = amount(field(ggak(n)));
    too_wide_ = mfg_totals(l);
    for (int n = 1; n <= kLines; ++n) {
      if (computed(n)) field(ggak(n)).set_value(l[n]);
    }
  }

  void store() override {
    keisan();   // an amount left without Enter is in the computed lines too
    int wide = too_wide_;
    for (int n = 1; n <= kLines && !wide; ++n)
      if (!statements::fits_field(amount(field(ggak(n))), DKA::KA_S_KISYU.digits)) wide = n;
    if (wide) {
      message_box(too_wide_message(StatementTable::ManufacturingCost, wide));
      return refuse();
    }
    for (int n = 1; n <= kLines; ++n) {
      if (named(n)) take_fields(*this, kLineName, record(), n);
      take_fields(*this, kLineAmount, record(), n);
    }
  }

  TransferResult transfer() override {
    if (!transfer_box_ticked()) return {};
    return whole_or_nothing(transfer_manufacturing_cost(record()));
  }

  int too_wide_ = 0;
};

HRB150_PAGE(HRB150N);

}  // namespace hrb::hrb150
