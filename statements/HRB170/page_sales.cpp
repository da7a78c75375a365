// HRB170Q, the sales breakdown and household consumption of the farm income-and-expense
// statement (販売金額の内訳, hub screen 18): twelve rows of kind, planted area, sales and main
// customer, their area and sales totals (shown, not stored), and the household consumption's
// area and amount.  Enter in an area or a sales amount shows the totals again; the walk ends in
// the household amount.  Saved with "損益計算書に転記" ticked, the sales and the household
// consumption replace the income statement's lines that the aggregation parameters give the
// accounts 501 and 502 (transfer.h); the page's rows are saved whatever the transfer refused.
#include <array>
#include <string>

#include "common/file_ids.h"
#include "runtime/form/control.h"
#include "runtime/text/text.h"
#include "statements/HRB170/transfer.h"
#include "statements/HRB170/page.h"
#include "statements/common/amount_fields.h"
#include "statements/common/enter_walk.h"
#include "statements/common/field_rows.h"

namespace hrb::hrb170 {
namespace {

using namespace form;
using R = DKA170;
using statements::rows;

constexpr int kRows = 12;
constexpr Color kGrey = Color::rgb(192, 192, 192);
constexpr Color kTotalGrey = Color::rgb(228, 228, 228);
constexpr std::string_view kGothic = "ＭＳ ゴシック";
constexpr std::string_view kPGothic = "ＭＳ Ｐゴシック";

constexpr statements::TextRow kTexts[] = {
    {"GSYURUI#", R::KA_HB_SYURUI, rows(1, kRows)},
    {"GTRNAME#", R::KA_HB_TRNAME, rows(1, kRows)},
};
constexpr statements::NumberRow kNumbers[] = {
    {"GSAKUTUKE#", R::KA_HB_SAKUTUKE, rows(1, kRows)},
    {"GHANBAI#", R::KA_HB_HANBAI, rows(1, kRows)},
};
// The household consumption beside the rows, sold and grown.
constexpr Binding kHousehold[] = {{"GKAJIHANBAI", R::KA_HB_KAJIHANBAI}, {"GKAJISAKU", R::KA_HB_KAJISAKU}};

constexpr std::array<std::string_view, 4 * kRows> kRowNames = {
    "GSYURUI1",  "GSAKUTUKE1",  "GHANBAI1",  "GTRNAME1",  "GSYURUI2",  "GSAKUTUKE2",  "GHANBAI2",  "GTRNAME2",
    "GSYURUI3",  "GSAKUTUKE3",  "GHANBAI3",  "GTRNAME3",  "GSYURUI4",  "GSAKUTUKE4",  "GHANBAI4",  "GTRNAME4",
    "GSYURUI5",  "GSAKUTUKE5",  "GHANBAI5",  "GTRNAME5",  "GSYURUI6",  "GSAKUTUKE6",  "GHANBAI6",  "GTRNAME6",
    "GSYURUI7",  "GSAKUTUKE7",  "GHANBAI7",  "GTRNAME7",  "GSYURUI8",  "GSAKUTUKE8",  "GHANBAI8",  "GTRNAME8",
    "GSYURUI9",  "GSAKUTUKE9",  "GHANBAI9",  "GTRNAME9",  "GSYURUI10", "GSAKUTUKE10", "GHANBAI10", "GTRNAME10",
    "GSYURUI11", "GSAKUTUKE11", "GHANBAI11", "GTRNAME11", "GSYURUI12", "GSAKUTUKE12", "GHANBAI12", "GTRNAME12"};
constexpr std::array<std::string_view, 26> kRects = {
    "RECT1",  "RECT2",  "RECT3",  "RECT4",  "RECT5",  "RECT6",  "RECT7",  "RECT8",  "RECT9",
    "RECT10", "RECT11", "RECT12", "RECT13", "RECT14", "RECT15", "RECT16", "RECT17", "RECT18",
    "RECT19", "RECT20", "RECT21", "RECT22", "RECT23", "RECT24", "RECT25", "RECT26"};

constexpr std::size_t kControls = 97;

constexpr std::array<Row, kControls> make_form() {
  std::array<Row, kControls> f{};
  std::size_t i = 0;
  f[i++] = screen("HRB170Q", "収支内訳書（農業）", {9, 7, 504, 449}).fit(FitClass::Class0).font(kGothic, 12).back(kGrey);
  f[i++] = label("LABEL20", {30, 291, 80, 20}, "合　　計").back(kTotalGrey);
  f[i++] = label("LABEL21", {30, 10, 233, 18}, "○販売金額の内訳");
  f[i++] = fkey("PF1", Key::F9, {240, 380, 85, 30}, "次画面 [F9]");
  f[i++] = fkey("PF2", Key::F8, {150, 380, 85, 30}, "前画面 [F8]");
  f[i++] = fkey("PF3", Key::F12, {364, 380, 85, 30}, "終了[PF12]");
  f[i++] = label("LABEL28", {30, 31, 80, 20}, "種類品名等");
  f[i++] = label("LABEL29", {110, 31, 80, 20}, "作付面積");
  // The grey cells between the amount and the customer: the heading row and rows 1-12.
  std::size_t r = 0;
  for (int top = 31; top <= 271; top += 20) {
    if (top == 71) {
      f[i++] = label("LABEL30", {190, 31, 80, 20}, "販売金額");
      f[i++] = label("LABEL31", {350, 31, 100, 20}, "主な取引先");
    }
    f[i++] = rectangle(kRects[r++], {269, top, 40, 20}).back(kGrey);
    f[i++] = rectangle(kRects[r++], {309, top, 40, 20}).back(kGrey);
  }
  f[i++] = rectangle("RECT27", {269, 291, 40, 20}).back(kTotalGrey);
  f[i++] = rectangle("RECT28", {309, 291, 40, 20}).back(kTotalGrey);
  f[i++] = rectangle("RECT29", {350, 291, 100, 20}).back(kTotalGrey);
  f[i++] = label("LABEL32", {30, 321, 233, 18}, "○家事消費等");
  f[i++] = label("LABEL33", {30, 339, 80, 20}, "家事消費金額").font_size(11);
  f[i++] = rectangle("RECT30", {270, 339, 40, 20}).back(kTotalGrey);
  f[i++] = rectangle("RECT31", {310, 339, 40, 20}).back(kTotalGrey);
  f[i++] = rectangle("RECT32", {351, 339, 100, 20}).back(kTotalGrey);
  for (int n = 1; n <= kRows; ++n) {
    const int top = 51 + 20 * (n - 1);
    const std::size_t at = static_cast<std::size_t>(4 * (n - 1));
    f[i++] = field(kRowNames[at], {30, top, 80, 20}, "X(8)").font_size(13).ime(Ime::On);
    f[i++] = field(kRowNames[at + 1], {110, top, 80, 20}, "Z,ZZ9.9").align(Align::Right);
    f[i++] = field(kRowNames[at + 2], {190, top, 80, 20}, "----,---,--9").font(kPGothic, 12).align(Align::Right);
    f[i++] = field(kRowNames[at + 3], {350, top, 100, 20}, "X(12)").font(kPGothic, 12).ime(Ime::On);
  }
  // The totals show a digit more than the rows, so that a wide total is seen.
  f[i++] = field("GSAKUTUKEGT", {110, 291, 80, 20}, "ZZ,ZZ9.9").display_only().back(kTotalGrey).align(Align::Right);
  f[i++] = field("GHANBAIGT", {190, 291, 80, 20}, "-,---,---,--9").display_only().back(kTotalGrey).font(kPGothic, 12)
               .align(Align::Right);
  f[i++] = field("GKAJISAKU", {110, 339, 80, 20}, "Z,ZZ9.9").font(kPGothic, 12).align(Align::Right);
  f[i++] = field("GKAJIHANBAI", {190, 339, 80, 20}, "----,---,--9").font(kPGothic, 12).align(Align::Right);
  f[i++] = check(statements::kTransferBox, {12, 383, 127, 19}, "損益計算書に転記").font(kPGothic, 13);
  return f;
}

constexpr std::array<Row, kControls> kForm = make_form();
static_assert(kForm.back().name == statements::kTransferBox && kForm[44].name == "GSYURUI1" && kForm[92].name == "GSAKUTUKEGT");

}  // namespace

class HRB170Q : public Page {
 public:
  explicit HRB170Q(Runtime& rt)
      : Page(rt, FormDef(kForm), {.first_field = {"GSYURUI1"}, .next_key = "PF1", .previous_key = "PF2", .end_key = "PF3"}) {
    statements::declare_rows(*this, kTexts, kNumbers);
    stores_into(kHousehold);
    walk_.rows({"GSYURUI#", "GSAKUTUKE#", "GHANBAI#", "GTRNAME#"}, kRows).field("GKAJISAKU").field("GKAJIHANBAI");
    walk_.own("GKAJIHANBAI");
    walk_.bind(*this, {"GSAKUTUKE#", "GHANBAI#"}, [this] { keisan(); });
    on("GKAJIHANBAI-RETURN", [] {});   // the end of the walk: the focus stays
  }

 private:
  // The rows and the household consumption as stored (zero numbers empty), then the totals; the
  // page shows what the opening holds whichever way it went.
  void opened(statements::Opened o) override {
    if (o == statements::Opened::Declined) return;   // the page is closing
    const R::Rec& r = record();
    bool unreadable = statements::show_rows(*this, r, kTexts, kNumbers);
    for (const Binding& b : kHousehold) statements::show_nonzero(field(b.control), statements::shown_number(r, b.field, unreadable));
    keisan();
    if (unreadable) message_box(statements::unreadable_amounts_message());
  }

  // Both totals from the rows on the screen; a total of zero shows empty.
  void keisan() {
    statements::show_nonzero(field("GHANBAIGT"), statements::screen_sum(*this, kNumbers[1].control, kNumbers[1].rows));
    statements::show_nonzero(field("GSAKUTUKEGT"), statements::screen_sum(*this, kNumbers[0].control, kNumbers[0].rows));
  }

  void store() override {
    R::Rec& r = record();
    statements::store_rows(*this, r, kTexts, kNumbers);
    take_fields(*this, kHousehold, r);
  }

  // The sales of the twelve rows and the household amount into the income statement.
  TransferResult transfer() override {
    if (!transfer_box_ticked()) return {};
    R::Rec& r = record();
    std::int64_t sales = 0;
    for (int n = 1; n <= kRows; ++n) sales += r.get_int(R::KA_HB_HANBAI.at(n));
    const Transfer amounts[] = {
        {Statement::Income, 501, 0, sales, sj("販売金額のパラメタが誤っているので転記できません！")},
        {Statement::Income, 502, 0, r.get_int(R::KA_HB_KAJIHANBAI), sj("家事消費・事業消費のパラメタが誤っているので転記できません！")}};
    return hrb170::transfer(r, amounts, ids_.path("SKP "));
  }

  statements::EnterWalk walk_;
  common::FileIds ids_;
};

HRB170_PAGE(HRB170Q);

}  // namespace hrb::hrb170
