// HRB170G, the land rent and tenancy fees (Ｅ．地代・賃借料の内訳) of both farm statements (hub
// screens 7 and 24, the same on both): two payees with the kind of fee, the area and the amount
// paid, on every hub's schedule page.  A lone full-width "１" or "２" in the kind becomes
// 小作料 or 賃耕料 at Enter.  With "損益計算書に転記" ticked, the save transfers the amounts paid into
// the line of account 747 of both statements.
#include "runtime/form/control.h"
#include "statements/HRB170/page.h"
#include "statements/HRB170/transfer.h"
#include "statements/common/digit_words.h"

namespace hrb::hrb170 {
namespace {

using namespace form;
using R = DKA170;

constexpr int kRows = R::KA_C_NAME.occurs;
constexpr int kKindColumn = 3;
// The kind takes six bytes, as the prints carry it: three full-width characters, "小作料" or
// "賃耕料" among them; the record's eight keep it padded.
constexpr int kKindBytes = 6;
constexpr std::string_view kKinds[] = {"小作料", "賃耕料"};

constexpr Column kColumns[] = {
    text_column("支払先氏名", 95, R::KA_C_NAME.len),         text_column("支払先住所", 95, R::KA_C_ADDR.len),
    text_column("小作料・賃耕料の別", 136, kKindBytes), column("面積・数量", 80, "----,--9.9"),
    column("支払額", 90, "--,---,--9"),
};

constexpr auto kRent = form::column_bindings("TABLE2", {
    R::KA_C_NAME, R::KA_C_ADDR, R::KA_C_BETU, R::KA_C_MENSEKI, R::KA_C_SIHARAI
});

constexpr std::string_view kWrongParameter = "地代・賃借料のパラメタが誤っているので転記できません！";
constexpr TransferTarget kTransfer[] = {
    {Statement::Blue, 747, kWrongParameter},
    {Statement::Income, 747, kWrongParameter},
};

// The grid as wide as its columns, so that every caption shows whole.
constexpr Row kForm[] = {
    screen("HRB170G", "青色申告決算書、収支内訳書（農業）", {113, 146, 595, 212})
        .fit(FitClass::Class1)
        .font("ＭＳ ゴシック", 12),
    grid("TABLE2", {15, 35, 560, 80}, kRows, kColumns).col0_width(50),
    label("LABEL63", {15, 15, 165, 20}, "Ｅ．地代・賃借料の内訳"),
    fkey("PF9", Key::F9, {223, 155, 110, 25}, "次画面 [F9]"),
    fkey("PF8", Key::F8, {103, 155, 110, 25}, "前画面 [F8]"),
    fkey("PF12", Key::F12, {343, 155, 110, 25}, "終了 [F12]"),
    check(statements::kTransferBox, {25, 119, 143, 18}, "損益計算書に転記").font("ＭＳ Ｐゴシック", 12),
};

}  // namespace

class HRB170G : public statements::SchedulePage<Page> {
 public:
  explicit HRB170G(Runtime& rt)
      : SchedulePage(rt, FormDef(kForm), {kRent, kRows, statements::GridWalk(kRows, {{1, 5}}, {4, 5})},
                     schedule_transfer(R::KA_C_SIHARAI, kTransfer)) {}

 private:
  void table1_return() override {
    const statements::TableCell at = grid_.walk.noted();
    if (at.col == kKindColumn) statements::digit_word(table(), at, kKinds);
    SchedulePage::table1_return();
  }
};

HRB170_PAGE(HRB170G);

}  // namespace hrb::hrb170
