// The six printed pages of the general statements, each built from record "1" of the statement
// data as it is stored: the print recomputes no line, it only adds the columns the forms total
// (payroll, details, depreciation, rent, interest ...) and puts line 3 (line 6) together with
// the manufacturing cost.  A value its print field cannot hold is never cut to its low digits:
// the field carries the overflow mark ('*' in every place) and the page shows it.
//
//   const DKA::Rec ka = …record "1"…;
//   HRB150A::Rec p1 = blue_page_1(ka);
//   HRB150B::Rec p2 = blue_page_2(ka, *statements::saved_deduction_limit(hub));   // none saved: the proposal
#pragma once

#include <cstdint>
#include <optional>

#include "common/records/dka.h"
#include "statements/HRB150/print_hrb150a.h"
#include "statements/HRB150/print_hrb150b.h"
#include "statements/HRB150/print_hrb150c.h"
#include "statements/HRB150/print_hrb150d.h"
#include "statements/HRB150/print_hrb150e.h"
#include "statements/HRB150/print_hrb150f.h"

namespace hrb::hrb150 {

// Blue return: cover and profit and loss; monthly sales, payroll, allowance and the special
// deduction with `limit` (yen, shown in ten thousand yen; none saved: the limit the special
// deduction page proposes, deduction_limit_in_use);
// depreciation and expense details; balance sheet and manufacturing cost.
HRB150A::Rec blue_page_1(const DKA::Rec& ka);
HRB150B::Rec blue_page_2(const DKA::Rec& ka, std::optional<std::int64_t> limit);
HRB150C::Rec blue_page_3(const DKA::Rec& ka);
HRB150D::Rec blue_page_4(const DKA::Rec& ka);

// Income-and-expense statement: cover, profit and loss and the sales and purchase details;
// wages, expense details and depreciation.
HRB150E::Rec income_page_1(const DKA::Rec& ka);
HRB150F::Rec income_page_2(const DKA::Rec& ka);

}  // namespace hrb::hrb150
