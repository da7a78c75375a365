// Page 22 of the general statements hub, HRB150U: the interest schedule of the income-and-expense
// statement (利子割引料の内訳), four lenders with name, address, the amount borrowed, the
// collateral, a ratio and the part counted as a necessary expense, and the total of those
// expenses as typed.  The rows are those of the blue return's interest page; the year's interest
// kept there is never touched here.  Saved with "損益計算書に転記" ticked, the stored expenses'
// sum replaces the interest line of both profits and losses (the lines the aggregation
// parameters give account 851), the blue return's first, each refused or transferred on its own;
// the rows are saved whatever the transfer refused (a line too wide too).
#include "runtime/text/text.h"
#include "statements/HRB150/page.h"
#include "statements/HRB150/page_schedule.h"

namespace hrb::hrb150 {
namespace {

using namespace form;
using namespace schedule_form;

constexpr int kRows = 4;
// Row n's fields, entry n of the record's table (the year's interest stays as read).
constexpr Binding kRow[] = {{"GNAME#", DKA::KA_R_NAME},     {"GADDR#", DKA::KA_R_ADDR}, {"GKARIG#", DKA::KA_R_KARIIRE},
                            {"GBUKEN#", DKA::KA_KR_TANPO}, {"GWARI#", DKA::KA_KR_RITU}, {"GKEIHI#", DKA::KA_R_KEIHI}};
// The amounts take the eleven digits the record holds, the collateral its ten bytes: what is
// shown and typed is what is stored.  The total of four such amounts takes twelve digits.
constexpr std::string_view kAmount = "---,---,---,---";
constexpr std::string_view kTotal = "-,---,---,---,---";

#define HRB150U_ROW(n)                                               \
  text_f("GNAME" #n, {25, top(n), 130, 20}, "X(20)"),                \
      text_f("GADDR" #n, {155, top(n), 130, 20}, "X(20)"),           \
      number_f("GKARIG" #n, {285, top(n), 100, 20}, kAmount),         \
      text_f("GBUKEN" #n, {385, top(n), 75, 20}, "X(10)"),           \
      number_f("GWARI" #n, {460, top(n), 40, 20}, "ZZZ"),            \
      number_f("GKEIHI" #n, {500, top(n), 100, 20}, kAmount)

constexpr Row kForm[] = {
    screen("HRB150U", "収支内訳書（一般）", {463, 376, 645, 256}).fit(FitClass::Class0).font("ＭＳ Ｐゴシック", 12).back(kSilver),
    label("LABEL63", {21, 15, 125, 20}, "利子割引料の内訳").back(kWhite),
    fkey("PF9", Key::F9, {145, 180, 130, 30}, "次画面 [F9]"),
    label("LABEL64", {420, 135, 80, 20}, "必要経費合計").back(kWhite).align(Align::Center),
    field("GKENKO", {500, 135, 100, 20}, kTotal).align(Align::Right).display_only().back(kCyan),
    fkey("PF8", Key::F8, {10, 180, 130, 30}, "前画面 [F8]"),
    fkey("PF12", Key::F12, {490, 180, 130, 30}, "終了 [F12]"),
    heading("LABEL68", {25, 35, 130, 20}, "借入・割引先氏名"),
    heading("LABEL69", {155, 35, 130, 20}, "住所"),
    heading("LABEL70", {285, 35, 100, 20}, "借入金等の額"),
    heading("LABEL71", {385, 35, 75, 20}, "担保物件"),
    heading("LABEL72", {460, 35, 40, 20}, "割合"),
    heading("LABEL73", {500, 35, 100, 20}, "必要経費"),
    HRB150U_ROW(1),
    HRB150U_ROW(2),
    HRB150U_ROW(3),
    HRB150U_ROW(4),
    check(statements::kTransferBox, {31, 150, 117, 15}, "損益計算書に転記").back(kSilver),
};
#undef HRB150U_ROW

class HRB150U : public Page {
 public:
  explicit HRB150U(Runtime& rt) : Page(rt, FormDef(kForm), {.first_field = {"GNAME1"}}) {
    walk_.rows({"GNAME#", "GADDR#", "GKARIG#", "GBUKEN#", "GWARI#", "GKEIHI#"}, kRows);
    walk_.bind(*this, {"GKEIHI#"}, [this] { keisan(); });
    stores_into(kRow, Rows{1, kRows});
  }

 private:
  void scrdisplay() override {
    show_fields(*this, kRow, record(), Rows{1, kRows});
    keisan();
  }

  void keisan() { field("GKENKO").set_value(screen_total(*this, "GKEIHI#", 1, kRows)); }

  // The year's interest of each row (the blue return's page) stays as read.
  void store() override {
    take_fields(*this, kRow, record(), Rows{1, kRows});
  }

  TransferResult transfer() override {
    if (!transfer_box_ticked()) return {};
    const std::int64_t total = stored_sum(record(), DKA::KA_R_KEIHI);
    const Transfer interest[] = {
        {Statement::Blue, 851, 0, total, sj("利子割引料(青色申告書)のパラメタが誤っているので転記できません！")},
        {Statement::Income, 851, 0, total, sj("利子割引料(収支内訳書)のパラメタが誤っているので転記できません！")}};
    return hrb150::transfer(*this, record(), interest);
  }

  statements::EnterWalk walk_;
};

}  // namespace

HRB150_PAGE(HRB150U);

}  // namespace hrb::hrb150
