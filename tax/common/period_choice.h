// The choices both consumption-tax books take on their selection screens: the period table
// GD-I-TBL that a click turns into a range field's period number, and the four rate check
// buttons.
//
//   tax::fill_period_table(*this, jm);                  // at opening
//   tax::RangeTarget target;                            // GI-HANI-L/H-EDIT set it
//   if (int row = grid("GD-I-TBL").click_row(); ...) field(target.field()).set_value(row);
//   const tax::Rates r = tax::ticked_rates(*this);      // r[0] 5 %, r[1] 8 %, r[2] reduced 8 %, r[3] 10 %
#pragma once

#include <array>
#include <string_view>

#include "books/common/option_pair.h"
#include "common/records/djm.h"
#include "runtime/form/program.h"

namespace hrb::tax {

// The period table: rows 1-20 the periods of books::period_spans as YY-MM-DD, "========" for an
// unused period 13, "決算" on green for period 14, rows 15-20 on grey.
void fill_period_table(form::Program& p, const DJM::Rec& jm, std::string_view grid = "GD-I-TBL");

// Which range field a click in the period table fills (WK-HANI-TARGET): the one the user last
// began to edit, none after the opening.  The screen's own moves of the focus leave it as it was.
class RangeTarget {
 public:
  // Moves the focus to `control`, keeping the target its EDIT would change.
  void focus(form::Program& p, std::string_view control);
  void low() { t_ = 'L'; }
  void high() { t_ = 'H'; }
  void none() { t_ = 0; }
  bool any() const { return t_ != 0; }
  bool is_low() const { return t_ == 'L'; }
  // "GI-HANI-L", "GI-HANI-H", or empty for none.
  std::string_view field() const { return t_ == 'L' ? "GI-HANI-L" : t_ == 'H' ? "GI-HANI-H" : ""; }

 private:
  char t_ = 0;
};

// The rate check buttons in the order of the rate index (1 5 %, 2 8 %, 3 reduced 8 %, 4 10 %).
inline constexpr std::array<std::string_view, 4> kRateButtons = {"GI-SITEI1-1", "GI-SITEI1-2", "GI-SITEI1-3",
                                                                 "GI-SITEI1-4"};
using Rates = std::array<bool, 4>;
Rates ticked_rates(const form::Program& p);
constexpr bool any_rate(const Rates& r) { return r[0] || r[1] || r[2] || r[3]; }
// The opening state of both screens: reduced 8 % and 10 % on, 5 % and 8 % off.
void show_rates(form::Program& p, const Rates& r);
inline constexpr Rates kDefaultRates = {false, false, true, true};

// The kind of amounts GI-SITEI2 with its three option buttons: Enter checks it (a wrong digit
// gets the notice "課税・非課税の区分が間違っています"), a click writes its number; both then
// move on to GI-HANI-L, the range target kept.
const books::OptionPair& kinds();
void bind_kinds(form::Program& p, RangeTarget& target);

}  // namespace hrb::tax
