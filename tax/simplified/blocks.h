// The four rate groups of the consumption-tax return and the six business classes of
// simplified taxation, as the work area HRB580-WORK-COMMON-AREA holds them, and the taxable
// sales of a class.
//
// Groups, always in this order: 0 the 5 % group (3P), 1 the 8 % group (4P), 2 the reduced 8 %
// group (5P), 3 the 10 % group (6P).  Classes 1 卸売業, 2 小売業, 3 製造業等, 4 その他,
// 5 サービス業等, 6 不動産業, with the deemed purchase ratios 90.0 down to 40.0 per cent.
//
//   const tax::simplified::Group& g = tax::simplified::group(3); // the 10 % group's work-area fields
//   std::int64_t s = w.get_int(g.sales.at(1));        // class 1's sales
//   tax::simplified::store_taxable_sales(w);          // every class's taxable sales, all groups
#pragma once

#include <cstdint>

#include "common/records/hrb580_work_common_area.h"
#include "tax/common/aggregate.h"

namespace hrb::tax::simplified {

using WorkArea = HRB580_WORK_COMMON_AREA;

// The work-area fields of one group: per class (elements 1-6) the class digit, sales, returns,
// amount without tax, deemed purchase ratio and taxable sales; the group's exempt and
// non-taxable sales, bad debts and collections, and its tax-inclusion factor.
struct Group {
  files::Zoned ukbn;
  files::Packed sales, returns, uzei, ratio, taxable;
  files::Packed exempt, nontaxable, bad_debts, collections, factor, national_rate;
};
const Group& group(int g);   // 0-3; std::out_of_range otherwise

// Deemed purchase ratio of class c (1-6) in per cent: 90 for class 1 down to 40 for class 6.
constexpr int deemed_ratio(int c) { return 100 - 10 * c; }

// The factor's integer part (100, 105, 108 or 110); 100 when the field holds less, so that the
// conversion never divides by a smaller number.
int factor_of(const WorkArea::Rec& w, int g);

// Taxable sales of a class: sales and returns each converted without tax (x 100 / factor,
// truncated toward zero), then subtracted; each part and the result keep 11 digits.
std::int64_t taxable_sales(std::int64_t sales, std::int64_t returns, int factor);

// Computes the taxable sales of every class of every group from the sales and returns in the
// work area and stores them behind each entry (the reduced 8 % group's with decimal 0).
void store_taxable_sales(WorkArea::Rec& w);

}  // namespace hrb::tax::simplified
