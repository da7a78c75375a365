// HRB160E and HRB160P, the loan interest (借入金利子の内訳) of the blue real-estate return (hub
// screen 5) and of the income-and-expense statement (screen 17): one program, four lenders in
// rows 1-4 and the totals row 5 of the amount columns, with the settings of each statement (its
// table of the record, its columns, its transfer of 735).  Row 5 takes no typing; its totals are
// shown at the opening and again at every click, cell begun and Enter, and worked out from rows
// 1-4 at every save with its caption (a total its field cannot hold is refused with the row
// named, nothing stored).  They save on
// their page keys only.
#include <span>

#include "runtime/form/control.h"
#include "runtime/text/text.h"
#include "statements/HRB160/page_grid.h"
#include "statements/common/amount_fields.h"
#include "statements/common/amounts.h"

namespace hrb::hrb160 {
namespace {

using namespace form;
using R = DKA160;

constexpr int kLenders = 4;
constexpr int kTotalRow = kLenders + 1;
constexpr std::string_view kEleven = "---,---,---,--9";
constexpr std::string_view kNine = "----,---,--9";
constexpr Color kTotalColor = Color::rgb(151, 255, 255);   // the totals row's cells

constexpr Column kBlueColumns[] = {
    text_column("支払先氏名", 175, 20), text_column("支払先住所", 175, 20), column("期末借入額", 130, kEleven),
    column("利子割引料", 120, kNine),   column("経費算入額", 130, kEleven),
};
// The record keeps the lender's name in KA-K-ADDR and the address in KA-K-SNAME.
constexpr auto kBlueLoans = form::column_bindings("TABLE1", {
    R::KA_K_ADDR, R::KA_K_SNAME, R::KA_K_KARIIRE, R::KA_K_RISI, R::KA_K_KEIHI
});
constexpr Row kBlueForm[] = {
    screen("HRB160E", "青色申告決算書（不動産）", {0, 0, 815, 360}).fit(FitClass::Class1).font("ＭＳ ゴシック", 12),
    grid("TABLE1", {15, 61, 785, 140}, kTotalRow, kBlueColumns).col0_width(50),
    label("LABEL63", {15, 21, 150, 20}, "借入金利子の内訳"),
    fkey("PF9", Key::F9, {440, 270, 150, 40}, "次画面 [F9]"),
    fkey("PF8", Key::F8, {280, 270, 150, 40}, "前画面 [F8]"),
    fkey("PF12", Key::F12, {600, 270, 150, 40}, "終了 [F12]"),
    check(statements::kTransferBox, {35, 245, 135, 20}, "損益計算書に転記"),
    label("LABEL1", {1, 202, 15, 15}, "").back(kTotalColor).hidden(),
};

constexpr Column kIncomeColumns[] = {
    text_column("資産の名称", 90, 10),   text_column("支払先氏名", 120, 14), text_column("支払先住所", 120, 14),
    column("期末借入額", 128, kEleven),   column("借入金利子", 102, kNine),   column("経費算入額", 102, kNine),
    column("取得に要した金額", 130, kEleven),
};
constexpr auto kIncomeLoans = form::column_bindings("TABLE1", {
    R::KA_SK_SISAN, R::KA_SK_ADDR, R::KA_SK_SNAME, R::KA_SK_KARIIRE, R::KA_SK_RISI, R::KA_SK_KEIHI, R::KA_SK_TOCHI
});
constexpr Row kIncomeForm[] = {
    screen("HRB160P", "収支内訳書（不動産）", {0, 0, 860, 354}).fit(FitClass::Class1).font("ＭＳ ゴシック", 12),
    grid("TABLE1", {0, 35, 847, 140}, kTotalRow, kIncomeColumns).col0_width(50),
    label("LABEL63", {15, 15, 162, 20}, "借入金利子の内訳"),
    fkey("PF9", Key::F9, {440, 250, 150, 40}, "次画面 [F9]"),
    fkey("PF8", Key::F8, {280, 250, 150, 40}, "前画面 [F8]"),
    fkey("PF12", Key::F12, {600, 250, 150, 40}, "終了 [F12]"),
    check(statements::kTransferBox, {50, 195, 155, 20}, "損益計算書に転記"),
    label("LABEL1", {1, 202, 15, 15}, "").back(kTotalColor).hidden(),
};

constexpr int kBlueAmounts[] = {3, 4, 5};
constexpr files::Packed kBlueTotalled[] = {R::KA_K_KARIIRE, R::KA_K_RISI, R::KA_K_KEIHI};
constexpr int kIncomeAmounts[] = {4, 5, 6, 7};
constexpr files::Packed kIncomeTotalled[] = {R::KA_SK_KARIIRE, R::KA_SK_RISI, R::KA_SK_KEIHI, R::KA_SK_TOCHI};

constexpr ScheduleTotal kBlueTotals[] = {
    {Statement::Blue, 735, R::KA_K_KEIHI, std::nullopt, "借入金利子のパラメタが誤っているので転記できません！"},
};
constexpr ScheduleTotal kIncomeTotals[] = {
    {Statement::Income, 735, R::KA_SK_KEIHI, std::nullopt, "借入金利子のパラメタが誤っているので転記できません！"},
};

struct LoanSetup {
  std::string_view total_caption;           // cell (5, 1), stored in `caption_field` of entry 5 too
  files::X caption_field;
  std::span<const Row> rows;
  std::span<const form::CellBinding> cols;
  std::span<const int> amounts;            // the columns row 5 totals
  std::span<const files::Packed> totalled;  // their fields, in the same order
  std::span<const ScheduleTotal> totals;
  std::vector<int> number_cols() const { return {amounts.begin(), amounts.end()}; }
};
constexpr LoanSetup kBlue{"　　　　　計", R::KA_K_ADDR, kBlueForm, kBlueLoans, kBlueAmounts, kBlueTotalled, kBlueTotals};
constexpr LoanSetup kIncome{"　　　計", R::KA_SK_SISAN, kIncomeForm, kIncomeLoans, kIncomeAmounts, kIncomeTotalled, kIncomeTotals};

}  // namespace

class Loans : public SchedulePage {
 public:
  Loans(Runtime& rt, const LoanSetup& s)
      : SchedulePage(rt, FormDef(s.rows),
                     {s.cols, kLenders,
                      statements::GridWalk(kLenders, {{1, static_cast<int>(s.cols.size())}}, s.number_cols())},
                     s.totals),
        s_(s) {
    on("TABLE1-CLICK", [this] { table1_edit(); });
  }

 private:
  // The totals row: its caption and colour, the totals worked out.
  void opened(statements::Opened o) override {
    Control& g = table();
    g.set_cell(kTotalRow, 1, sj(s_.total_caption));
    for (int col = 1; col <= static_cast<int>(s_.cols.size()); ++col) g.set_cell_back_color(kTotalRow, col, kTotalColor);
    show_totals();
    SchedulePage::opened(o);
  }

  // A click or a cell begun totals again first; row 5 sends the selection back.
  void table1_edit() override {
    show_totals();
    grid_.edit(*this);
  }

  void show_totals() {
    for (int col : s_.amounts) show_column_total(table(), kTotalRow, col);
  }

  void table1_return() override {
    if (!grid_.accept(*this)) return;
    show_totals();
    grid_.walk.enter(table());
  }

  // Rows 1-4 as typed, then row 5: its caption and the totals worked out from rows 1-4.
  void store() override {
    if (!grid_.store(*this, record().data())) return refuse();
    R::Rec& r = record();
    r.set(s_.caption_field.at(kTotalRow), sj(s_.total_caption));
    for (const files::Packed& amounts : s_.totalled) {
      std::int64_t total = 0;
      for (int row = 1; row <= kLenders; ++row) total += r.get_int(amounts.at(row));
      if (!statements::store_amount(r, amounts.at(kTotalRow), total)) {
        statements::tell_too_wide(*this);
        return refuse();
      }
    }
  }

  const LoanSetup& s_;
};

class HRB160E : public Loans {
 public:
  explicit HRB160E(Runtime& rt) : Loans(rt, kBlue) {}
};
class HRB160P : public Loans {
 public:
  explicit HRB160P(Runtime& rt) : Loans(rt, kIncome) {}
};

HRB160_PAGE(HRB160E);
HRB160_PAGE(HRB160P);

}  // namespace hrb::hrb160
