// HRB170U, the profit and loss of the farm income-and-expense statement (収支内訳書, hub
// screen 26, the last): the 39 lines of record "1" on the profit-and-loss program
// (statements/common/profit_loss_page.h).  The names of the expense lines 8-31 are typed; Enter
// in an amount recomputes the six computed lines; Enter in the family-employee deduction (38)
// keeps the focus.  The save stores the names and all 39 amounts with the totals worked out
// again.  This is the last page: F9 goes back to the hub as F12 does.
#include <array>
#include <string>

#include "statements/HRB170/aggregation.h"
#include "statements/HRB170/page.h"
#include "statements/HRB170/totals.h"
#include "statements/common/profit_loss_page.h"

namespace hrb::hrb170 {
namespace {

using namespace statements::pl_form;
using R = DKA170;

// Left column lines 1-20, right column 21-39; captions and names, then the amounts 85 further.
constexpr int caption_left(int line) { return line <= 20 ? 67 : 270; }
constexpr int top_of(int line) {
  constexpr int kBottom[] = {328, 348, 374, 399};   // lines 36-39
  if (line >= 36) return kBottom[line - 36];
  return line <= 20 ? 41 + 19 * (line - 1) : 41 + 19 * (line - 21);
}

constexpr bool typed_name(int n) { return n >= 8 && n <= 31; }

struct Caption {
  int line;
  std::string_view control, text;
  form::Rect r;
  form::Color back = kWhite;
};
constexpr Caption kCaptions[] = {
    {1, "PIC2", "販　売　金　額", {67, 41, 85, 19}},
    {2, "PIC3", "家事事業消費", {67, 60, 85, 19}},
    {3, "PIC4", "雑　収　入", {67, 79, 85, 19}},
    {4, "PIC111", "小       計", {67, 98, 85, 19}},
    {5, "PIC6", "期首", {112, 117, 40, 19}},
    {6, "PIC18", "期末", {112, 136, 40, 19}},
    {7, "LABEL7", "計", {27, 155, 125, 19}, kTotalGrey},
    {32, "PIC39", "期首", {315, 250, 40, 19}},
    {33, "PIC51", "期末", {315, 269, 40, 19}},
    {34, "PIC114", "育成費用", {270, 288, 85, 19}},
    {35, "PIC7", "小       計", {270, 307, 85, 19}, kTotalGrey},
    {36, "PIC115", "経　費　計", {250, 328, 105, 20}, kGrey},
    {37, "PIC72", "専従者控除前", {234, 348, 121, 24}},
    {38, "PIC116", "専従者控除", {234, 374, 121, 24}},
    {39, "PIC71", "所　得　金　額", {234, 399, 121, 24}, kGrey},
};

// The vertical group captions: a frame, one character a label spread down it.
struct Group {
  std::string_view frame;
  form::Rect r;
  std::string_view text;
  std::array<std::string_view, 6> labels;
};
constexpr Group kGroups[] = {
    {"RECT1", {27, 41, 40, 114}, "収入金額", {"LABEL3", "LABEL4", "LABEL5", "LABEL6"}},
    {"RECT2", {27, 174, 20, 247}, "経費", {"LABEL8", "LABEL11"}},
    {"RECT3", {47, 269, 20, 152}, "その他の経費", {"LABEL40", "LABEL39", "LABEL41", "LABEL53", "LABEL42", "LABEL43"}},
    {"RECT5", {230, 41, 20, 307}, "経費", {"LABEL21", "LABEL22"}},
    {"RECT12", {250, 41, 20, 285}, "その他の経費", {"LABEL49", "LABEL50", "LABEL51", "LABEL54", "LABEL48", "LABEL55"}},
};
constexpr std::size_t marks(const Group& g) { return g.text.size() / 3; }   // three bytes of UTF-8 a character

constexpr std::size_t group_rows() {
  std::size_t n = 0;
  for (const Group& g : kGroups) n += 1 + marks(g);
  return n;
}

constexpr std::size_t kRows = 6 + group_rows() + 5 + std::size(kCaptions) + 39 + 24 + 3;

constexpr std::array<form::Row, kRows> make_form() {
  std::array<form::Row, kRows> f{};
  std::size_t i = 0;
  f[i++] = screen("HRB170U", "収支内訳書（農業）", {0, 0, 579, 455}).fit(FitClass::Class0).font("ＭＳ Ｐゴシック", 12);
  f[i++] = label("LABEL38", {27, 3, 408, 18}, "収　　支　　内　　訳　　書").font("ＭＳ ゴシック", 12).align(Align::Center);
  f[i++] = caption("LABEL1", {67, 21, 85, 20}, "科目名").back(kGrey);
  f[i++] = caption("LABEL2", {152, 21, 80, 20}, "金　額");
  f[i++] = caption("LABEL14", {270, 21, 85, 20}, "科目名").back(kGrey);
  f[i++] = caption("LABEL15", {355, 21, 80, 20}, "金　額");
  for (const Group& g : kGroups) {
    f[i++] = rectangle(g.frame, g.r);
    const int n = static_cast<int>(marks(g));
    for (int k = 0; k < n; ++k)
      f[i++] = mark(g.labels[static_cast<std::size_t>(k)], g.r.left + (g.r.width - 15) / 2,
                    g.r.top + 2 + k * (g.r.height - 19) / (n - 1), g.text.substr(static_cast<std::size_t>(k) * 3, 3));
  }
  // The inventories' labels beside their two lines.
  f[i++] = label("LABEL12", {67, 117, 45, 19}, "農産物の").font_size(10);
  f[i++] = label("LABEL13", {67, 136, 45, 19}, "棚 卸 高").font_size(10);
  f[i++] = label("LABEL23", {270, 250, 45, 13}, "農 産 物").font_size(9);
  f[i++] = label("LABEL52", {270, 263, 45, 13}, "以 外 の").font_size(9);
  f[i++] = label("LABEL24", {270, 276, 45, 13}, "棚 卸 高").font_size(9);
  for (const Caption& c : kCaptions) f[i++] = caption(c.control, c.r, c.text).back(c.back);
  for (int n = 1; n <= R::kIncomeLines; ++n) {
    const int height = n >= 37 ? 24 : 20;
    const form::Rect r{caption_left(n) + 85, top_of(n), 80, height};
    if (typed_name(n)) f[i++] = name(n, {caption_left(n), top_of(n), 85, 19});
    switch (n) {
      case 4: case 7: case 35: f[i++] = total(n, r); break;
      case 36: case 39: f[i++] = total(n, r, kGrey); break;
      case 37: f[i++] = total(n, r, kWhite); break;
      default: f[i++] = entry(n, r);
    }
  }
  f[i++] = fkey("PF8", form::Key::F8, {451, 275, 100, 30}, "前画面 [F8]");
  f[i++] = fkey("PF9", form::Key::F9, {451, 325, 100, 30}, "次画面 [F9]");
  f[i++] = fkey("PF12", form::Key::F12, {451, 375, 100, 30}, "終了 [F12]");
  return f;
}

constexpr std::array<form::Row, kRows> kForm = make_form();
static_assert(kForm.back().name == "PF12" && kForm[kRows - 4].name == "GGAK39");

// Name and amount line by line; from line 30 the chain goes to the amount of line 31.
void chain(statements::EnterWalk& w) {
  for (int n : {1, 2, 3, 5, 6}) w.field(statements::kLineAmountFields[n]);
  for (int n = 8; n <= 31; ++n) w.field(statements::kLineNameFields[n]).field(statements::kLineAmountFields[n]);
  for (int n : {32, 33, 34, 38}) w.field(statements::kLineAmountFields[n]);
}
constexpr std::string_view kPassedOver[] = {"GKNM31"};

std::string too_wide(int line) {
  return FarmNotice{FarmNotice::Kind::TooWide, FarmTable::IncomeProfitAndLoss, line}.message();
}

constexpr statements::ProfitAndLoss<R, FarmIncomeLines> kIncome{
    .lines = R::kIncomeLines,
    .names = R::KA_SIWAKE_KMK,
    .amounts = R::KA_SIWAKE_GAK,
    .typed_name = typed_name,
    .computed = kFarmIncomeComputedLines,
    .totals = farm_ie_pl_totals,
    .too_wide = too_wide,
    .chain = chain,
    .passed_over = kPassedOver,
    .stays = 38,
    .next_is_hub = true,
    .balance_sheet = {},
};

}  // namespace

class HRB170U : public statements::ProfitAndLossPage<R, Page, FarmIncomeLines> {
 public:
  explicit HRB170U(form::Runtime& rt) : ProfitAndLossPage(rt, form::FormDef(kForm), kIncome) {}
};

HRB170_PAGE(HRB170U);

}  // namespace hrb::hrb170
