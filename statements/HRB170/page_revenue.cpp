// HRB170B, the revenue breakdown of the farm blue return (収入金額の内訳, hub screen 2): 18
// rows under the kind labels, rows 1-13 the farm products (nine fields each), row 14 their
// totals, rows 15-17 livestock and other (five fields), row 18 the grand totals.  Enter in an
// area or an amount shows the totals again, passes over row 14 and ends in row 17.  The save
// stores the 132 entries and the seven totals worked out again from them (a total of zero is
// stored as zero, one too wide refuses the save); the 23 fields of the table without a field
// on the page keep what they hold.  Saved with "損益計算書に転記" ticked, the sales and the
// household consumption replace the blue lines that the aggregation parameters give the
// accounts 501 and 502, the inventories lines 5 and 6, and the chain follows (transfer.h).
#include <array>
#include <cstdint>
#include <string>

#include "common/file_ids.h"
#include "runtime/form/control.h"
#include "runtime/text/text.h"
#include "statements/HRB170/transfer.h"
#include "statements/HRB170/page.h"
#include "statements/common/amount_fields.h"
#include "statements/common/amounts.h"
#include "statements/common/enter_walk.h"
#include "statements/common/field_rows.h"

namespace hrb::hrb170 {
namespace {

using namespace form;
using R = DKA170;
using statements::rows;

constexpr std::uint32_t kProducts = rows(1, 13);
constexpr std::uint32_t kOthers = rows(15, 17);
constexpr std::uint32_t kEntered = kProducts | kOthers;

// The page's columns: stem, left, width, picture, the record field, the entry rows.
struct Column {
  std::string_view stem;
  int left, width;
  std::string_view picture;
  std::uint32_t rows;
};
constexpr Column kColumns[] = {
    {"GKUBUN", 42, 65, "X(8)", kEntered},          {"GSAKUTUKE", 107, 50, "Z,ZZ9.9", kEntered},
    {"GSYUKAKU", 157, 50, "Z,ZZ9", kEntered},      {"GKSSURYO", 207, 50, "Z,ZZ9", kProducts},
    {"GKSGAK", 257, 70, "----,---,--9", kProducts}, {"GHANBAI", 327, 70, "----,---,--9", kEntered},
    {"GSYOUHI", 397, 70, "----,---,--9", kEntered}, {"GKMSURYO", 467, 50, "Z,ZZ9", kProducts},
    {"GKMGAK", 517, 70, "----,---,--9", kProducts},
};

constexpr statements::TextRow kTexts[] = {{"GKUBUN#", R::KA_NS_KUBUN, kEntered}};
constexpr statements::NumberRow kNumbers[] = {
    {"GSAKUTUKE#", R::KA_NS_SAKUTUKE, kEntered}, {"GSYUKAKU#", R::KA_NS_SYUKAKU, kEntered},
    {"GKSSURYO#", R::KA_NS_KSSURYO, kProducts},  {"GKSGAK#", R::KA_NS_KSGAK, kProducts},
    {"GHANBAI#", R::KA_NS_HANBAI, kEntered},     {"GSYOUHI#", R::KA_NS_SYOUHI, kEntered},
    {"GKMSURYO#", R::KA_NS_KMSURYO, kProducts},  {"GKMGAK#", R::KA_NS_KMGAK, kProducts},
};

// The seven totals: the field shown, the column summed over `summed` (its controls with '#' for
// the row), the row it is stored in (its own field of that row), and a total row added after (the
// grand totals take row 14's).
struct Total {
  std::string_view field, column_control;
  files::Packed column;
  int row;
  std::uint32_t summed;
};
constexpr Total kTotals[] = {
    {"GSAKUTUKE14", "GSAKUTUKE#", R::KA_NS_SAKUTUKE, 14, kProducts},
    {"GKSGAK14", "GKSGAK#", R::KA_NS_KSGAK, 14, kProducts},
    {"GKMGAK14", "GKMGAK#", R::KA_NS_KMGAK, 14, kProducts},
    {"GHANBAI14", "GHANBAI#", R::KA_NS_HANBAI, 14, kProducts},
    {"GHANBAI18", "GHANBAI#", R::KA_NS_HANBAI, 18, kEntered},
    {"GSYOUHI14", "GSYOUHI#", R::KA_NS_SYOUHI, 14, kProducts},
    {"GSYOUHI18", "GSYOUHI#", R::KA_NS_SYOUHI, 18, kEntered},
};

constexpr int top_of(int row) {
  if (row <= 13) return 50 + 20 * (row - 1);
  if (row == 14) return 310;
  return row == 18 ? 390 : 330 + 20 * (row - 15);
}

// The names of the entry fields, row by row in the columns' order (rows 1-13, then 15-17).
constexpr std::size_t kEntries = 13 * 9 + 3 * 5;
constexpr std::array<std::array<char, 12>, kEntries> make_names() {
  std::array<std::array<char, 12>, kEntries> names{};
  std::size_t i = 0;
  for (int row = 1; row <= 17; ++row) {
    if (row == 14) continue;
    for (const Column& c : kColumns) {
      if (!statements::has_row(c.rows, row)) continue;
      std::size_t k = 0;
      for (char ch : c.stem) names[i][k++] = ch;
      if (row >= 10) names[i][k++] = static_cast<char>('0' + row / 10);
      names[i][k++] = static_cast<char>('0' + row % 10);
      ++i;
    }
  }
  return names;
}
constexpr auto kNames = make_names();
constexpr std::string_view entry_name(std::size_t i) { return std::string_view(kNames[i].data()); }

constexpr std::size_t kControls = 180;

constexpr std::array<Row, kControls> make_form() {
  std::array<Row, kControls> f{};
  std::size_t i = 0;
  f[i++] = screen("HRB170B", "青色申告決算書（農業）", {0, 0, 639, 463}).fit(FitClass::Class0).font("ＭＳ Ｐゴシック", 12)
               .back(colors::grey);
  f[i++] = label("LABEL39", {15, 0, 115, 20}, "Ａ．収入金額の内訳");
  f[i++] = label("LABEL40", {20, 20, 87, 30}, "区     分").align(Align::Center);
  f[i++] = rectangle("RECT10", {20, 50, 22, 200});
  f[i++] = rectangle("RECT11", {26, 190, 15, 60});
  f[i++] = label("LABEL41", {26, 200, 15, 15}, "果").font_size(11);
  f[i++] = label("LABEL42", {26, 220, 15, 15}, "樹").font_size(11);
  f[i++] = label("LABEL43", {25, 95, 15, 15}, "田");
  f[i++] = label("LABEL44", {25, 157, 15, 15}, "畑");
  f[i++] = field("PIC129", {20, 310, 87, 20}, "X(8)").text("農産物計").display_only().align(Align::Center);
  f[i++] = field("PIC130", {20, 390, 87, 20}, "X(8)").text("合    計").display_only().align(Align::Center);
  f[i++] = label("LABEL45", {107, 20, 50, 30}, "作付面積").font_size(10).align(Align::Center);
  f[i++] = label("LABEL46", {157, 20, 50, 30}, "収穫量").font_size(10).align(Align::Center);
  f[i++] = label("LABEL47", {207, 20, 120, 15}, "農産物期首棚卸残高").font_size(10).align(Align::Center);
  f[i++] = label("LABEL48", {207, 35, 50, 15}, "数量").font_size(10).align(Align::Center);
  f[i++] = label("LABEL49", {257, 35, 70, 15}, "金額").font_size(10).align(Align::Center);
  f[i++] = label("LABEL50", {327, 20, 70, 30}, "販売価格").font_size(10).align(Align::Center);
  f[i++] = label("LABEL51", {397, 20, 70, 30}, "家事･事業消費").font_size(10).align(Align::Center);
  f[i++] = label("LABEL52", {467, 35, 50, 15}, "数量").font_size(10).align(Align::Center);
  f[i++] = label("LABEL53", {517, 35, 70, 15}, "金額").font_size(10).align(Align::Center);
  f[i++] = label("LABEL54", {467, 20, 120, 15}, "農産物期末棚卸残高").font_size(10).align(Align::Center);
  f[i++] = label("LABEL55", {207, 310, 50, 20}, "========").font_size(9).align(Align::Center);
  f[i++] = label("LABEL56", {157, 310, 50, 20}, "========").font_size(9).align(Align::Center);
  f[i++] = label("LABEL57", {207, 330, 120, 80}, "");
  f[i++] = label("LABEL58", {107, 390, 50, 20}, "========").font_size(9).align(Align::Center);
  f[i++] = label("LABEL59", {157, 390, 50, 20}, "========").font_size(9).align(Align::Center);
  f[i++] = label("LABEL60", {467, 310, 50, 20}, "========").font_size(9).align(Align::Center);
  std::size_t e = 0;
  for (int row = 1; row <= 17; ++row) {
    if (row == 14) continue;
    for (const Column& c : kColumns) {
      if (!statements::has_row(c.rows, row)) continue;
      RowBuilder b = field(entry_name(e++), {c.left, top_of(row), c.width, 20}, c.picture);
      f[i++] = c.stem == "GKUBUN" ? b.ime(Ime::On) : b.align(Align::Right);
    }
  }
  constexpr std::string_view kTotalNames[] = {"GSAKUTUKE14", "GKSGAK14", "GHANBAI14", "GSYOUHI14",
                                              "GKMGAK14",    "GHANBAI18", "GSYOUHI18"};
  for (std::string_view name : kTotalNames) {
    for (const Column& c : kColumns)
      if (name.starts_with(c.stem) && name.size() == c.stem.size() + 2) {
        const int row = name.ends_with("18") ? 18 : 14;
        f[i++] = field(name, {c.left, top_of(row), c.width, 20}, c.picture).display_only().align(Align::Right);
      }
  }
  f[i++] = fkey("PF8", Key::F8, {477, 335, 110, 25}, "前画面 [F8]");
  f[i++] = fkey("PF9", Key::F9, {477, 365, 110, 25}, "次画面 [F9]");
  f[i++] = fkey("PF12", Key::F12, {477, 395, 110, 25}, "終了 [F12]");
  f[i++] = check(statements::kTransferBox, {333, 416, 119, 15}, "損益計算書に転記").back(colors::grey);
  f[i++] = rectangle("RECT14", {20, 250, 22, 60});
  f[i++] = label("LABEL64", {24, 253, 15, 15}, "特");
  f[i++] = label("LABEL65", {24, 267, 15, 15}, "殊");
  f[i++] = label("LABEL66", {24, 280, 15, 15}, "施");
  f[i++] = label("LABEL67", {24, 293, 15, 15}, "設");
  f[i++] = rectangle("RECT15", {20, 330, 22, 60});
  f[i++] = label("LABEL68", {24, 332, 15, 15}, "畜");
  f[i++] = label("LABEL69", {24, 346, 15, 15}, "産");
  f[i++] = label("LABEL70", {24, 359, 15, 15}, "物");
  f[i++] = label("LABEL71", {24, 372, 15, 15}, "他");
  return f;
}

constexpr std::array<Row, kControls> kForm = make_form();
static_assert(kForm[27].name == "GKUBUN1" && kForm[158].name == "GSYOUHI17" && kForm[165].name == "GSYOUHI18");
static_assert(kForm[169].name == statements::kTransferBox && kForm.back().name == "LABEL71");

// The columns whose Enter shows the totals again.
constexpr bool summed(std::string_view stem) {
  return stem == "GSAKUTUKE" || stem == "GKSGAK" || stem == "GHANBAI" || stem == "GSYOUHI" || stem == "GKMGAK";
}

}  // namespace

class HRB170B : public Page {
 public:
  explicit HRB170B(Runtime& rt) : Page(rt, FormDef(kForm), {.first_field = {"GKUBUN1"}}) {
    statements::declare_rows(*this, kTexts, kNumbers);
    for (const Total& t : kTotals) {
      const Binding total{t.field, t.column.at(t.row)};
      works_out({&total, 1});   // the store works the totals out from the rows
    }
    for (std::size_t e = 0; e < kEntries; ++e) walk_.field(entry_name(e));
    walk_.own("GSYOUHI17");
    for (std::size_t e = 0; e < kEntries; ++e) {
      const std::string_view name = entry_name(e);
      if (!summed(name.substr(0, name.find_first_of("0123456789")))) continue;
      walk_.own(name);
      on(std::string(name) + "-RETURN", [this, name] { amount_return(name); });
    }
    walk_.bind(*this, {}, {});
  }

 private:
  // The rows and totals as stored, whichever way the opening went (zero numbers empty).
  void opened(statements::Opened o) override {
    if (o == statements::Opened::Declined) return;   // the page is closing
    const R::Rec& r = record();
    bool unreadable = statements::show_rows(*this, r, kTexts, kNumbers);
    for (const Total& t : kTotals)
      statements::show_nonzero(field(t.field), statements::shown_number(r, t.column.at(t.row), unreadable));
    if (unreadable) message_box(statements::unreadable_amounts_message());
  }

  // Enter in an area or amount: the totals again, then on; from the last field to row 17's kind.
  void amount_return(std::string_view name) {
    keisan();
    if (name == "GSYOUHI17")
      field("GKUBUN17").set_focus();
    else
      walk_.advance(*this, {std::string(name), 0});
  }

  // The seven totals from the rows on the screen: shown, zero empty.
  std::array<Decimal, std::size(kTotals)> totals() const {
    std::array<Decimal, std::size(kTotals)> v{};
    for (std::size_t k = 0; k < std::size(kTotals); ++k)
      v[k] = statements::screen_sum(*this, kTotals[k].column_control, kTotals[k].summed);
    return v;
  }
  void keisan() {
    const auto v = totals();
    for (std::size_t k = 0; k < std::size(kTotals); ++k) statements::show_nonzero(field(kTotals[k].field), v[k]);
  }

  // The entries and the totals worked out again from them; a total too wide is told and nothing
  // is stored.
  void store() override {
    const auto v = totals();
    for (std::size_t k = 0; k < std::size(kTotals); ++k) {
      const files::Packed f = kTotals[k].column.at(kTotals[k].row);
      if (v[k].to_int() > statements::field_limit(f.digits) || v[k].to_int() < -statements::field_limit(f.digits)) {
        message_box(sj("収入金額の内訳の" + std::to_string(kTotals[k].row) + "行目の金額が桁数を超えています"));
        return refuse();
      }
    }
    R::Rec& r = record();
    statements::store_rows(*this, r, kTexts, kNumbers);
    for (std::size_t k = 0; k < std::size(kTotals); ++k) r.set(kTotals[k].column.at(kTotals[k].row), v[k]);
  }

  // Sales and consumption into the lines of 501 and 502, the inventories into lines 5 and 6.
  TransferResult transfer() override {
    if (!transfer_box_ticked()) return {};
    R::Rec& r = record();
    const auto sum = [&r](const files::Packed& f, std::uint32_t mask) {
      std::int64_t total = 0;
      for (int n = 1; n <= R::kRevenueRows; ++n)
        if (statements::has_row(mask, n)) total += r.get_int(f.at(n));
      return total;
    };
    // The inventories' fixed lines 5 and 6 come last.
    const Transfer amounts[] = {
        {Statement::Blue, 501, 0, sum(R::KA_NS_HANBAI, kEntered), sj("販売金額のパラメタが誤っているので転記できません！")},
        {Statement::Blue, 502, 0, sum(R::KA_NS_SYOUHI, kEntered), sj("家事消費･事業消費のパラメタが誤っているので転記できません！")},
        {Statement::Blue, 0, 5, sum(R::KA_NS_KSGAK, kProducts), {}},
        {Statement::Blue, 0, 6, sum(R::KA_NS_KMGAK, kProducts), {}}};
    return hrb170::transfer(r, amounts, ids_.path("SKP "));
  }

  statements::EnterWalk walk_;
  common::FileIds ids_;
};

HRB170_PAGE(HRB170B);

}  // namespace hrb::hrb170
