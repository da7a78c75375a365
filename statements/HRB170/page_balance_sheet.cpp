// HRB170P, the balance sheet (貸借対照表) of the farm blue return (hub screen 16): the
// balance-sheet page every hub shares (statements/common/balance_sheet_page.h) in nine-digit
// amounts, the income in (22, 6) being the blue return's line 46.  Above the grids the stored
// period of the cover, shown only; the totals grid takes no typing and has no events.
#include <string>

#include "statements/HRB170/aggregation.h"
#include "statements/HRB170/page.h"
#include "statements/common/balance_sheet_page.h"

namespace hrb::hrb170 {
namespace {

using namespace form;
using R = DKA170;

constexpr std::string_view kFace = "ＭＳ ゴシック";
constexpr std::string_view kAmount = "----,---,---";   // nine digits, as the farm record's fields

constexpr Column kColumns[] = {
    text_column("科　　　目", 110, 14), column("期　　　首", 90, kAmount), column("期      末", 90, kAmount),
    text_column("科      目", 110, 14), column("期      首", 90, kAmount), column("期      末", 90, kAmount),
};
constexpr Column kTotalColumns[] = {
    locked(text_column("", 110, 8)), locked(column("", 90, kAmount)), locked(column("", 90, kAmount)),
    locked(text_column("", 110, 8)), locked(column("", 90, kAmount)), locked(column("", 90, kAmount)),
};

constexpr Row kScreen =
    screen("HRB170P", "青色申告決算書（農業）", {0, 0, 662, 555}).fit(FitClass::Class1).font(kFace, 12);
constexpr Row kControls[] = {
    label("LABEL38", {40, 10, 560, 20}, "貸    借    対    照    表"),
    label("LABEL45", {26, 40, 60, 20}, "期首月日").back(colors::grey),
    field("GKISHUMD", {95, 40, 70, 20}, "99/99").display_only(),
    label("LABEL46", {186, 40, 60, 20}, "期末月日").back(colors::grey),
    field("GKIMTUMD", {258, 40, 70, 20}, "99/99").display_only(),
    label("LABEL43", {20, 80, 290, 20}, "　資　　　産　　　の　　　部").back(colors::grey),
    label("LABEL44", {315, 80, 285, 20}, "　負　債　・　資　本　の　部").back(colors::grey),
    grid("TABLE1", {20, 105, 610, 340}, statements::balance_sheet_form::kLines, kColumns).col0_width(30).row_height(14),
    grid("TABLE2", {20, 450, 610, 22}, 1, kTotalColumns).col0_width(30).caption_height(0).display_only(),
    fkey("PF8", Key::F8, {65, 495, 130, 30}, "前画面 [F8]"),
    fkey("PF9", Key::F9, {200, 495, 130, 30}, "次画面 [F9]"),
    fkey("PF12", Key::F12, {495, 495, 130, 30}, "終了 [F12]"),
};

std::string too_wide(int line) { return FarmNotice{FarmNotice::Kind::TooWide, FarmTable::BalanceSheet, line}.message(); }

}  // namespace

class HRB170P : public statements::BalanceSheetPage<Page, R> {
 public:
  explicit HRB170P(Runtime& rt)
      : BalanceSheetPage(rt, kScreen, {R::KA_AOIRO_GAK.at(46), &too_wide, kControls, false}) {}

 private:
  // The cover's period as stored (blank in a record just made); nothing on a page closing after No.
  void opened(statements::Opened o) override {
    if (o == statements::Opened::Declined) return;   // the page is closing
    const R::Rec& r = record();
    const auto show = [this](std::string_view control, std::int64_t month, std::int64_t day) {
      if (month == 0 && day == 0)
        field(control).clear();
      else
        field(control).set_value(month * 100 + day);
    };
    show("GKISHUMD", r.get_int(R::KA_KAISI_MM), r.get_int(R::KA_KAISI_DD));
    show("GKIMTUMD", r.get_int(R::KA_OWARI_MM), r.get_int(R::KA_OWARI_DD));
    BalanceSheetPage::opened(o);
  }
};

HRB170_PAGE(HRB170P);

}  // namespace hrb::hrb170
