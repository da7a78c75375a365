// The printed pages of the farm statements, each built from record "1" of the farm statement
// data as it is stored: the print recomputes no line.  A value its print field cannot hold is
// never cut to its low digits: the field carries the overflow mark ('*' in every place).
//
//   const DKA170::Rec ka = …record "1"…;
//   HRB170A::Rec p1 = farm_blue_page_1(ka);
#pragma once

#include <cstdint>
#include <optional>

#include "common/records/dka170.h"
#include "statements/HRB170/print_hrb170a.h"
#include "statements/HRB170/print_hrb170b.h"
#include "statements/HRB170/print_hrb170c.h"
#include "statements/HRB170/print_hrb170d.h"
#include "statements/HRB170/print_hrb170e.h"
#include "statements/HRB170/print_hrb170f.h"

namespace hrb::hrb170 {

// Blue return, page 1: the cover and the profit and loss of 48 lines.
HRB170A::Rec farm_blue_page_1(const DKA170::Rec& ka);

// Blue return, page 2: the revenue breakdown, the miscellaneous income with its total, the
// inventories other than farm products, the rent, interest and fees (print_page_b.cpp).
HRB170B::Rec farm_blue_page_2(const DKA170::Rec& ka);

// Blue return, page 3: the depreciation schedule's entries in use, one a row (more than nine:
// the reference to the schedule with the count), the totals of all of them, the raising cost,
// the hired labour and the family employees with their sums (print_page_c.cpp).
HRB170C::Rec farm_blue_page_3(const DKA170::Rec& ka);

// Blue return, page 4: the balance sheet, the bad-debt allowance (its limit 5.5 % of the
// receivables, none on receivables of zero or less), the special deduction with the limit the
// company `saved` (yen, printed in 10,000 yen; none saved: the limit its special-deduction page
// proposes, statements::deduction_limit_in_use) and the special circumstances (print_page_d.cpp).
HRB170D::Rec farm_blue_page_4(const DKA170::Rec& ka, std::optional<std::int64_t> saved);

// Income-and-expense statement, page 1: the cover (the business name in the box the general
// statement keeps for it), the profit and loss of 39 lines, the sales breakdown with its sums
// and household consumption, the miscellaneous income and the farm-product inventories with
// their sums (print_page_e.cpp).
HRB170E::Rec farm_income_page_1(const DKA170::Rec& ka);

// Income-and-expense statement, page 2: the depreciation schedule as on the blue return's page 3
// with the totals of all entries, the raising cost, rent, family members, hired labour with their
// sums and the special circumstances; its amounts keep their signs (print_page_f.cpp).
HRB170F::Rec farm_income_page_2(const DKA170::Rec& ka);

}  // namespace hrb::hrb170
