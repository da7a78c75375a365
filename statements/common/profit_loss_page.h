// The program of a profit-and-loss page: lines 1..n of a statement record's line table, each an
// amount field GGAK<n> and, where the user names the line, a name field GKNM<n>.  Enter in an
// amount refuses one its 9-digit line cannot hold, recomputes the computed lines on the screen
// with the statement's own totals function and moves on along the page's chain; Enter in a name
// moves on only.  The save stores the typed names and every amount, the computed lines worked
// out again from what it stores (so the stored totals always agree with the lines, also after a
// change without Enter); a total its field cannot hold is told and nothing is stored.  A stored
// amount whose bytes are no packed number is shown as 0, with one notice.
//
//   constexpr statements::ProfitAndLoss<DKA170, FarmBlueLines> kBlue{ .names = ..., .totals = ... };
//   class HRB170O : public statements::ProfitAndLossPage<DKA170, Page, FarmBlueLines> {
//     explicit HRB170O(Runtime& rt) : ProfitAndLossPage(rt, FormDef(kForm), kBlue) {}
//   };
//
// Each statement is its settings: the record's tables, the lines that take typed names, the
// computed lines and their totals function (with the amount beside the lines they also take, the
// general hub's manufacturing cost), the Enter chain, the notice of a line too wide and, on the
// blue return, the balance sheet that follows the stored lines elsewhere in the record; whether
// the opening shows the stored totals, typing recomputes, the window frame's close saves and the
// save stores the fixed lines' captions as their names.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "runtime/files/record.h"
#include "runtime/form/definition.h"
#include "runtime/form/program.h"
#include "statements/common/amount_fields.h"
#include "statements/common/amounts.h"
#include "statements/common/balance_sheet.h"
#include "statements/common/enter_walk.h"
#include "statements/common/page_frame.h"

namespace hrb::statements {

// The names of the line fields of every profit-and-loss page, element n for line n.
inline constexpr std::string_view kLineAmountFields[] = {
    "GGAK0",  "GGAK1",  "GGAK2",  "GGAK3",  "GGAK4",  "GGAK5",  "GGAK6",  "GGAK7",  "GGAK8",  "GGAK9",
    "GGAK10", "GGAK11", "GGAK12", "GGAK13", "GGAK14", "GGAK15", "GGAK16", "GGAK17", "GGAK18", "GGAK19",
    "GGAK20", "GGAK21", "GGAK22", "GGAK23", "GGAK24", "GGAK25", "GGAK26", "GGAK27", "GGAK28", "GGAK29",
    "GGAK30", "GGAK31", "GGAK32", "GGAK33", "GGAK34", "GGAK35", "GGAK36", "GGAK37", "GGAK38", "GGAK39",
    "GGAK40", "GGAK41", "GGAK42", "GGAK43", "GGAK44", "GGAK45", "GGAK46", "GGAK47", "GGAK48"};
inline constexpr std::string_view kLineNameFields[] = {
    "GKNM0",  "GKNM1",  "GKNM2",  "GKNM3",  "GKNM4",  "GKNM5",  "GKNM6",  "GKNM7",  "GKNM8",  "GKNM9",
    "GKNM10", "GKNM11", "GKNM12", "GKNM13", "GKNM14", "GKNM15", "GKNM16", "GKNM17", "GKNM18", "GKNM19",
    "GKNM20", "GKNM21", "GKNM22", "GKNM23", "GKNM24", "GKNM25", "GKNM26", "GKNM27", "GKNM28", "GKNM29",
    "GKNM30", "GKNM31", "GKNM32", "GKNM33", "GKNM34", "GKNM35", "GKNM36", "GKNM37", "GKNM38", "GKNM39",
    "GKNM40", "GKNM41", "GKNM42", "GKNM43", "GKNM44", "GKNM45", "GKNM46", "GKNM47", "GKNM48"};

// The form rows every profit-and-loss page draws its lines with.
namespace pl_form {

using namespace form;

// Entry amounts take nine digits, as the record's lines hold; the totals show ten, so that a
// total beyond nine digits is seen before the save refuses it.
inline constexpr std::string_view kEntryAmount = "----,---,---";
inline constexpr std::string_view kTotalAmount = "--,---,---,---";
inline constexpr Color kTotalGrey = Color::rgb(228, 228, 228);
inline constexpr Color kGrey = Color::rgb(192, 192, 192);
inline constexpr Color kWhite = Color::rgb(255, 255, 255);

constexpr RowBuilder entry(int line, Rect r) {
  return field(kLineAmountFields[line], r, kEntryAmount).align(Align::Right).ime(Ime::Off);
}
constexpr RowBuilder total(int line, Rect r, Color back = kTotalGrey) {
  return field(kLineAmountFields[line], r, kTotalAmount).align(Align::Right).display_only().back(back);
}
constexpr RowBuilder name(int line, Rect r) { return field(kLineNameFields[line], r, "X(14)").ime(Ime::On); }
constexpr RowBuilder caption(std::string_view control, Rect r, std::string_view text) {
  return label(control, r, text).align(Align::Center);
}
// One character of a vertical group caption.
constexpr RowBuilder mark(std::string_view control, int left, int top, std::string_view ch) {
  return label(control, {left, top, 15, 15}, ch).align(Align::Center);
}

}  // namespace pl_form

// An amount beside the line table that a statement's totals take (the general hub's
// manufacturing cost, 製造原価): shown from its record field in a display-only field and stored
// back as shown.
template <class Lines>
struct LinesCost {
  std::string_view field;
  files::Packed stored;
  int (*totals)(Lines&, std::int64_t cost);       // in place; the first line too wide, or 0
};

// The blue return's balance sheet in the same record, which follows the stored lines: its
// liabilities row 22 is line `income_line` (the income before the special deduction) and its
// totals are worked out again (balance_sheet_follows).  A balance-sheet line too wide is told by
// `too_wide` (CP932) and nothing is stored.  None when `income_line` is 0.
struct FollowingBalanceSheet {
  int income_line = 0;
  std::string (*too_wide)(int line) = nullptr;
};

// How one statement's profit and loss stands on its page.  `Lines` is the array the totals
// function takes (element n line n, element 0 unused).
template <class L, class Lines>
struct ProfitAndLoss {
  int lines = 0;                                  // 1..lines
  files::X names;                                 // the record's line tables, element n line n
  files::Packed amounts;
  bool (*typed_name)(int line) = nullptr;         // the lines with a name field
  std::span<const int> computed;                  // the lines the totals function computes
  int (*totals)(Lines&) = nullptr;                // in place; the first line too wide, or 0
  std::string (*too_wide)(int line) = nullptr;    // the notice of a line too wide (CP932)
  // The Enter chain in order, from GGAK1; fields in it that Enter passes over (it still starts
  // from them) are `passed_over`; Enter in the amount of line `stays` keeps the focus.  A
  // computed line whose field takes typing has an Enter as the entered ones.
  void (*chain)(EnterWalk&) = nullptr;
  std::span<const std::string_view> passed_over;
  int stays = 0;
  bool next_is_hub = false;                       // the last page: F9 too goes back to the hub
  FollowingBalanceSheet balance_sheet = {};      // the blue return's; none on the income statement
  // The opening shows the computed lines as stored; when false they stay blank until the first
  // recompute.
  bool shows_computed = true;
  // Typing in any field of the chain recomputes the computed lines (else only Enter in an amount).
  bool recompute_on_edit = false;
  bool save_on_close = false;                     // also saves when the window frame closes it
  // The amount beside the lines whose totals function stands in for `totals`; none when null.
  const LinesCost<Lines>* cost = nullptr;
  // The save stores every line's name: the typed ones and the fixed lines' captions (the text of
  // the line's name field, or of its label).
  bool stores_captions = false;
};

template <class L, class Base, class Lines>
class ProfitAndLossPage : public Base {
 public:
  using Settings = ProfitAndLoss<L, Lines>;

  ProfitAndLossPage(form::Runtime& rt, form::FormDef def, const Settings& s)
      : Base(rt, std::move(def), {.first_field = {"GGAK1"}, .next_key = s.next_is_hub ? "" : "PF9", .save_on_close = s.save_on_close}),
        s_(s) {
    if (s.next_is_hub) this->on("PF9-CLICK", [this] { this->leave(PageExit::Hub); });
    s.chain(walk_);
    walk_.skip_if([this](const WalkField& f) {
      for (std::string_view name : s_.passed_over)
        if (f.name == name) return true;
      return false;
    });
    if (s.recompute_on_edit)
      for (const WalkField& f : walk_.fields()) this->on(f.name + "-EDIT", [this] { keisan(); });
    if (s.balance_sheet.income_line)
      for (const files::FieldInfo& f : kBalanceTotals<L>) this->works_out_unshown(f);
    if (s.cost) this->stores_into(s.cost->field, 0, s.cost->stored);
    for (int n = 1; n <= s.lines; ++n) {
      // Line n's amount, entry n of the amounts (a computed line as the save works it out again),
      // and its name where the save stores it.
      const form::Binding amount[] = {{kLineAmountFields[n], files::FieldInfo(s.amounts).at(n)}};
      if (is_computed(n))
        this->works_out(amount);
      else
        this->stores_into(amount);
      if (s.typed_name(n) || s.stores_captions) this->stores_into(kLineNameFields[n], 0, s.names.at(n));
      if (is_computed(n) && this->field(kLineAmountFields[n]).display_only()) continue;
      walk_.own(kLineAmountFields[n]);
      this->on(std::string(kLineAmountFields[n]) + "-RETURN", [this, n] { amount_return(n); });
    }
    walk_.bind(*this, {}, {});
  }

 protected:
  // The names of the named lines and every amount as stored (the totals too, as the record
  // holds them until the first Enter in an amount).
  void scrdisplay() override {
    const auto& r = this->record();
    bool unreadable = false;
    for (int n = 1; n <= s_.lines; ++n) {
      if (!s_.shows_computed && is_computed(n)) continue;
      if (s_.typed_name(n)) this->field(kLineNameFields[n]).set_text(r.get(s_.names.at(n)));
      this->field(kLineAmountFields[n]).set_value(shown_amount(r, s_.amounts.at(n), unreadable));
    }
    if (s_.cost) this->field(s_.cost->field).set_value(shown_amount(r, s_.cost->stored, unreadable));
    if (unreadable) this->message_box(unreadable_amounts_message());
  }

  // Every line as the screen shows it, the computed ones worked out again; `wide` the first
  // line too wide for its field (0 when all fit): an entered amount first, for it makes the
  // totals it feeds too wide as well.
  Lines screen_lines(int& wide) const {
    Lines l{};
    wide = 0;
    for (int n = 1; n <= s_.lines; ++n) {
      l[n] = amount(this->field(kLineAmountFields[n]));
      if (!wide && !is_computed(n) && !fits_field(l[n], s_.amounts.digits)) wide = n;
    }
    const int total = s_.cost ? s_.cost->totals(l, amount(this->field(s_.cost->field))) : s_.totals(l);
    if (!wide) wide = total;
    for (int n = 1; n <= s_.lines && !wide; ++n)
      if (!fits_field(l[n], s_.amounts.digits)) wide = n;
    return l;
  }

  // The computed lines from the amounts on the screen; one its field cannot show whole shows the
  // overflow mark.
  void keisan() {
    int wide = 0;
    const Lines l = screen_lines(wide);
    for (int n : s_.computed) this->field(kLineAmountFields[n]).set_value(l[n]);
  }

  void store() override {
    int wide = 0;
    const Lines l = screen_lines(wide);
    if (wide) {
      this->message_box(s_.too_wide(wide));
      return this->refuse();
    }
    auto& r = this->record();
    if (const FollowingBalanceSheet& b = s_.balance_sheet; b.income_line)
      if (int line = balance_sheet_follows(r, l[static_cast<std::size_t>(b.income_line)])) {
        this->message_box(b.too_wide(line));
        return this->refuse();
      }
    for (int n = 1; n <= s_.lines; ++n) {
      if (s_.typed_name(n) || s_.stores_captions)
        r.set(s_.names.at(n), this->control(kLineNameFields[n]).text(s_.names.len));
      r.set(s_.amounts.at(n), l[n]);
    }
    if (s_.cost) r.set(s_.cost->stored, amount(this->field(s_.cost->field)));
  }

 private:
  bool is_computed(int n) const {
    for (int c : s_.computed)
      if (c == n) return true;
    return false;
  }

  // Enter in an amount: refused when too wide, else the totals again and the next field.
  void amount_return(int n) {
    if (!accept_amount(*this, this->field(kLineAmountFields[n]), s_.amounts.digits)) return;
    keisan();
    if (n != s_.stays) walk_.advance(*this, {std::string(kLineAmountFields[n]), 0});
  }

  const Settings& s_;
  EnterWalk walk_;
};

}  // namespace hrb::statements
