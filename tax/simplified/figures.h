// The simplified-taxation hub's figures as pure functions of the work area: the class totals
// over the four groups, the sums of a column, each class's share of the taxable sales, and the
// figures a user types (to tell whether they changed).
//
//   std::optional<std::int64_t> t = tax::simplified::sum11({a, b, c});  // nullopt: more than 11 digits
//   std::array<std::int64_t, 6> p = tax::simplified::shares(taxable);   // hundredths of a per cent
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

#include "tax/simplified/blocks.h"

namespace hrb::tax::simplified {

// A sum that still fits an 11-digit field, or nullopt.
std::optional<std::int64_t> sum11(std::initializer_list<std::int64_t> values);
std::optional<std::int64_t> sum11(const std::vector<std::int64_t>& values);

// Class c's (1-6) sales or returns over the four groups.
std::optional<std::int64_t> class_total(const WorkArea::Rec& w, int c, bool returns);
// The non-taxable (or exempt) sales over the four groups.
std::optional<std::int64_t> row_total(const WorkArea::Rec& w, bool exempt);
// Class c's taxable sales over the four groups (the work area's computed fields).
std::optional<std::int64_t> taxable_total(const WorkArea::Rec& w, int c);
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
