// The inventory tables, one program with two settings: HRB170R, the farm products of the
// income-and-expense statement (○農産物の棚卸残高, three lines), and HRB170D, the inventories
// other than farm products of the blue return (Ｂ．農産物以外の棚卸高の内訳, fifteen lines under
// four group headings).  A line is the kind, the quantity and the amount at the start and at the
// end of the year (24 bytes of record "1"); the two amount columns are totalled on the screen at
// the opening and at Enter in an amount (a total of zero shows empty).  Enter walks the lines row
// by row: on HRB170R from the last amount back to the first kind, on HRB170D the last amount
// keeps the focus.  A quantity takes four whole digits (stored with the decimal 0), an amount
// nine; wider ones are refused at Enter.
//
// HRB170D also keeps the two totals in the table's entry 16, worked out by the save from the
// lines it stores (so the printed 計 always agrees with its lines; a total its field cannot hold
// stops the save).  With "損益計算書に転記" ticked, the sums of the stored lines replace the
// statement's two inventory lines (income 5 and 6, blue 32 and 33) and its totals follow.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "runtime/form/binding.h"
#include "runtime/form/control.h"
#include "runtime/text/text.h"
#include "statements/HRB170/transfer.h"
#include "statements/HRB170/page.h"
#include "statements/common/amount_fields.h"
#include "statements/common/amounts.h"
#include "statements/common/enter_walk.h"

namespace hrb::hrb170 {
namespace {

using namespace form;
using R = DKA170;
using statements::row_name;

constexpr std::string_view kKind = "GKBN##", kQtyStart = "GKAZ1##", kAmountStart = "GGAK1##",
                           kQtyEnd = "GKAZ2##", kAmountEnd = "GGAK2##";
constexpr int kQtyDigits = 4, kAmountDigits = 9;

struct GroupLabel {
  std::string_view name;
  Rect rect;
  std::string_view caption;
};

// The settings that make the program one page or the other.
struct InventorySetting {
  std::string_view sheet, caption, heading;
  FitClass fit;
  Rect screen;
  std::string_view kind_heading;
  Rect kind_heading_rect;
  std::span<const int> tops;               // the top of each line; their number is the lines'
  int total_top;
  int kind_left, kind_width;               // the caption "合      計" beside the totals lies under it
  std::span<const GroupLabel> groups;
  Rect pf8, pf9, pf12, check;
  std::string_view total_start, total_end; // the totals' controls
  // The record's table: entry n is line n.
  files::X kind;
  files::Packed qty_start, amount_start, qty_end, amount_end;
  bool totals_stored;                      // entry lines + 1 keeps the two totals
  Statement statement;
  int line_start, line_end;                // the profit-and-loss lines transferred
  bool wraps;                              // Enter in the last amount goes back to the first kind
};

constexpr int kCropTops[] = {76, 95, 114};
constexpr int kOtherTops[] = {76, 95, 114, 136, 155, 174, 196, 215, 234, 253, 272, 291, 313, 332, 351};
// The group headings beside the lines, two lines of text each.
constexpr GroupLabel kOtherGroups[] = {
    {"LABEL72", {1, 76, 60, 58}, "未収穫\r\n農作物"},
    {"LABEL73", {1, 136, 60, 58}, "販売用\r\n動物"},
    {"LABEL74", {1, 196, 60, 115}, "種苗飼肥料\r\n農薬諸材料"},
    {"LABEL75", {1, 313, 60, 58}, "その他"},
};

constexpr InventorySetting kCrops{
    "HRB170R", "収支内訳書（農業）", "○農産物の棚卸残高", FitClass::Class0, {0, 0, 426, 260},
    "種　　目", {61, 29, 70, 46}, kCropTops, 135, 61, 69, {},
    {65, 190, 85, 25}, {160, 190, 85, 23}, {287, 190, 85, 23}, {65, 167, 118, 15},
    "GGAKGT1", "GGAKGT2",
    R::KA_NT_KUBUN, R::KA_NT_KSSURYO, R::KA_NT_KSGAK, R::KA_NT_KMSURYO, R::KA_NT_KMGAK,
    false, Statement::Income, 5, 6, true};

constexpr InventorySetting kOthers{
    "HRB170D", "青色申告決算書（農業）", "Ｂ．農産物以外の棚卸高の内訳", FitClass::Class0, {0, 0, 425, 453},
    "区分", {33, 29, 98, 46}, kOtherTops, 373, 33, 96, kOtherGroups,
    {130, 400, 85, 25}, {225, 400, 85, 23}, {320, 400, 85, 23}, {4, 406, 113, 15},
    "GGAK116", "GGAK216",
    R::KA_TN_KUBUN, R::KA_TN_KSSURYO, R::KA_TN_KSGAK, R::KA_TN_KMSURYO, R::KA_TN_KMGAK,
    true, Statement::Blue, 32, 33, false};

constexpr std::string_view kAmount = "----,---,--9";
// Fifteen 9-digit amounts reach eleven digits: a total shows them all.
constexpr std::string_view kTotal = "---,---,---,--9";

FormDef make_form(const InventorySetting& s) {
  FormDef f(screen(s.sheet, s.caption, s.screen).fit(s.fit).font("ＭＳ Ｐゴシック", 12));
  f.add(label("LABEL39", {10, 5, 170, 20}, s.heading));
  f.add(label("LABEL62", s.kind_heading_rect, s.kind_heading).align(Align::Center));
  f.add(field("PIC270", {s.kind_left, s.total_top, s.kind_width, 20}, "X(10)").text("合      計").display_only());
  f.add(label("LABEL66", {132, 29, 121, 24}, "期首棚卸高").align(Align::Center));
  f.add(label("LABEL67", {132, 53, 40, 22}, "数量").align(Align::Center));
  f.add(label("LABEL68", {253, 29, 122, 24}, "期末棚卸高").align(Align::Center));
  f.add(label("LABEL69", {171, 53, 82, 22}, "金　　額").align(Align::Center));
  f.add(label("LABEL70", {253, 53, 40, 22}, "数量").align(Align::Center));
  f.add(label("LABEL71", {292, 53, 83, 22}, "金　　額").align(Align::Center));
  for (const GroupLabel& g : s.groups) f.add(label(g.name, g.rect, g.caption));
  f.add(label("LABEL76", {131, s.total_top, 41, 20}, ""));
  f.add(label("LABEL77", {254, s.total_top, 40, 20}, ""));
  for (int n = 1; n <= static_cast<int>(s.tops.size()); ++n) {
    const int top = s.tops[static_cast<std::size_t>(n - 1)];
    // The names live in the form once added; the row builders only borrow them.
    const std::string kind = row_name(kKind, n), q1 = row_name(kQtyStart, n), a1 = row_name(kAmountStart, n),
                      q2 = row_name(kQtyEnd, n), a2 = row_name(kAmountEnd, n);
    f.add(field(kind, {61, top, 70, 20}, "X(8)").ime(Ime::On));
    f.add(field(q1, {131, top, 41, 20}, "Z,ZZ9").align(Align::Right).ime(Ime::Off));
    f.add(field(a1, {171, top, 82, 20}, kAmount).align(Align::Right).ime(Ime::Off));
    f.add(field(q2, {253, top, 41, 20}, "Z,ZZ9").align(Align::Right).ime(Ime::Off));
    f.add(field(a2, {293, top, 82, 20}, kAmount).align(Align::Right).ime(Ime::Off));
  }
  f.add(field(s.total_start, {171, s.total_top, 83, 20}, kTotal).display_only().align(Align::Right));
  f.add(field(s.total_end, {293, s.total_top, 83, 20}, kTotal).display_only().align(Align::Right));
  f.add(fkey("PF8", Key::F8, s.pf8, "前画面 [F8]"));
  f.add(fkey("PF9", Key::F9, s.pf9, "次画面 [F9]"));
  f.add(fkey("PF12", Key::F12, s.pf12, "終了 [F12]"));
  f.add(check(std::string(statements::kTransferBox), s.check, "損益計算書に転記"));
  return f;
}

class InventoryPage : public Page {
 public:
  InventoryPage(Runtime& rt, const InventorySetting& s)
      : Page(rt, make_form(s), {.first_field = {"GKBN01"}}),
        s_(s),
        kind_{{{kKind, s.kind}}},
        numbers_{{{kQtyStart, s.qty_start}, {kAmountStart, s.amount_start}, {kQtyEnd, s.qty_end}, {kAmountEnd, s.amount_end}}} {
    walk_.rows({kKind, kQtyStart, kAmountStart, kQtyEnd, kAmountEnd}, lines());
    if (!s.wraps) walk_.stay_at_end();
    for (std::string_view c : {kQtyStart, kAmountStart, kQtyEnd, kAmountEnd}) walk_.own(c);
    walk_.bind(*this, {}, {});
    if (s.totals_stored) {
      const int totals = lines() + 1;
      const Binding worked[] = {{s.total_start, files::FieldInfo(s.amount_start).at(totals)},
                                {s.total_end, files::FieldInfo(s.amount_end).at(totals)}};
      works_out(worked);
    }
    for (int n = 1; n <= lines(); ++n) {
      stores_into(kind_, n);
      stores_into(numbers_, n);
      bind_number(row_name(kQtyStart, n), kQtyDigits, false);
      bind_number(row_name(kAmountStart, n), kAmountDigits, true);
      bind_number(row_name(kQtyEnd, n), kQtyDigits, false);
      bind_number(row_name(kAmountEnd, n), kAmountDigits, true);
    }
  }

 private:
  int lines() const { return static_cast<int>(s_.tops.size()); }

  // Enter in a quantity or an amount: refused when its field cannot hold it; an amount brings
  // the totals up to date; then on along the walk.
  void bind_number(const std::string& name, int digits, bool amount) {
    on(name + "-RETURN", [this, name, digits, amount] {
      if (!statements::accept_amount(*this, field(name), digits)) return;
      if (amount) keisan();
      walk_.advance(*this, {name, 0});
    });
  }

  std::int64_t screen_sum(std::string_view column) {
    std::int64_t sum = 0;
    for (int n = 1; n <= lines(); ++n) sum += statements::amount(field(row_name(column, n)));
    return sum;
  }
  // A whole number or a total, a zero empty.
  static void show(Control& c, std::int64_t v) { statements::show_nonzero(c, Decimal(static_cast<long long>(v))); }
  void keisan() {
    show(field(s_.total_start), screen_sum(kAmountStart));
    show(field(s_.total_end), screen_sum(kAmountEnd));
  }

  void scrdisplay() override {
    // The numbers whole, a zero empty.
    const R::Rec& ka = record();
    for (int n = 1; n <= lines(); ++n) {
      show_fields(*this, kind_, ka, n);
      for (const Binding& b : numbers_)
        show(bound_control(*this, b, n), files::number_of(ka.data(), bound_field(b, n)).to_int());
    }
    keisan();
  }

  void opened(statements::Opened) override { check(statements::kTransferBox).set_checked(false); }

  void store() override {
    // Every amount fits (refused at Enter); one left by mouse is checked here.
    for (int n = 1; n <= lines(); ++n)
      for (auto [column, digits] : {std::pair{kQtyStart, kQtyDigits}, {kAmountStart, kAmountDigits},
                                    {kQtyEnd, kQtyDigits}, {kAmountEnd, kAmountDigits}})
        if (!statements::fits_field(statements::amount(field(row_name(column, n))), digits)) {
          statements::tell_too_wide(*this);
          field(row_name(column, n)).set_focus();
          refuse();
          return;
        }
    R::Rec work = record();
    for (int n = 1; n <= lines(); ++n) {
      take_fields(*this, kind_, work, n);
      take_fields(*this, numbers_, work, n);
    }
    if (s_.totals_stored) {
      // The totals of the lines just stored, never the figures last shown.
      const int totals = lines() + 1;
      const std::int64_t start = sum_of(work, s_.amount_start), end = sum_of(work, s_.amount_end);
      for (auto [total, heading] : {std::pair{start, "期首棚卸高"}, {end, "期末棚卸高"}})
        if (!statements::fits_field(total, kAmountDigits)) {
          message_box(sj(std::string(heading) + "の合計が桁数を超えています"));
          refuse();
          return;
        }
      work.set(s_.amount_start.at(totals), start);
      work.set(s_.amount_end.at(totals), end);
    }
    record() = work;
  }

  std::int64_t sum_of(const R::Rec& r, const files::Packed& f) const {
    std::int64_t sum = 0;
    for (int n = 1; n <= lines(); ++n) sum += r.get_int(f.at(n));
    return sum;
  }

  // The sums of the stored lines into the statement's two lines; a refusal is told and the
  // lines stay saved.
  TransferResult transfer() override {
    if (!transfer_box_ticked()) return {};
    const Transfer lines[] = {{s_.statement, 0, s_.line_start, sum_of(record(), s_.amount_start), {}},
                              {s_.statement, 0, s_.line_end, sum_of(record(), s_.amount_end), {}}};
    return hrb170::transfer(record(), lines);
  }

  const InventorySetting& s_;
  // Line n's kind and numbers, entry n of the record's table.
  const std::array<Binding, 1> kind_;
  const std::array<Binding, 4> numbers_;
  statements::EnterWalk walk_;
};

}  // namespace

class HRB170R : public InventoryPage {
 public:
  explicit HRB170R(Runtime& rt) : InventoryPage(rt, kCrops) {}
};
class HRB170D : public InventoryPage {
 public:
  explicit HRB170D(Runtime& rt) : InventoryPage(rt, kOthers) {}
};

HRB170_PAGE(HRB170R);
HRB170_PAGE(HRB170D);

}  // namespace hrb::hrb170
