// The simplified-taxation hub's figures as pure functions of the work area: the class totals
// over the four groups, each class's share of the taxable sales, and the figures a user types
// (to tell whether they changed).  Totals are whole: one wider than its field shows as the
// field's overflow mark, never cut.
//
//   std::int64_t t = tax::simplified::class_total(w, 1, false);        // class 1's sales, all groups
//   std::array<std::int64_t, 6> p = tax::simplified::shares(taxable);   // hundredths of a per cent
#pragma once

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "tax/simplified/blocks.h"

namespace hrb::tax::simplified {

// Class c's (1-6) sales or returns over the four groups.
std::int64_t class_total(const WorkArea::Rec& w, int c, bool returns);
// The non-taxable (or exempt) sales over the four groups.
std::int64_t row_total(const WorkArea::Rec& w, bool exempt);
// Class c's taxable sales over the four groups (the work area's computed fields).
std::int64_t taxable_total(const WorkArea::Rec& w, int c);
// Class c's taxable sales of group g as computed.
std::int64_t taxable_of(const WorkArea::Rec& w, int g, int c);

// The shares of six classes' taxable sales in hundredths of a per cent: each truncated, the
// remainder to 100.00 added to the highest-numbered class with a share (class 1 when only it or
// none of 2-6 has one), unless the shares add up to nothing; all zero when the total is zero.
// A share keeps three integer digits.
std::array<std::int64_t, 6> shares(const std::array<std::int64_t, 6>& taxable);

// The figures a user can change on the hub, in a fixed order: per group and class sales and
// returns, per group exempt and non-taxable sales, bad debts and collections.
std::vector<std::int64_t> entered_figures(const WorkArea::Rec& w);

}  // namespace hrb::tax::simplified
