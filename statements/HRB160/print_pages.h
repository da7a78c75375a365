// The printed pages of the real-estate statements, each built from record "1" of the statement
// data as it is stored, the totals each form carries worked out anew from their lines.  A value
// its print field cannot hold is never cut to its low digits: the field carries the overflow
// mark ('*' in every place).  Where a payee or tenant table keeps the name in its "...ADDR"
// field and the address in its "...NAME" field, the name goes into the form's 氏名 box.
//
//   const DKA160::Rec ka = …record "1"…;
//   HRB160A::Rec p1 = blue_page_1(ka);
#pragma once

#include "common/records/dka160.h"
#include "statements/HRB160/print_hrb160a.h"
#include "statements/HRB160/print_hrb160b.h"
#include "statements/HRB160/print_hrb160c.h"
#include "statements/HRB160/print_hrb160d.h"
#include "statements/HRB160/print_hrb160e.h"
#include "statements/HRB160/print_hrb160f.h"

namespace hrb::hrb160 {

// Blue return: the cover and the profit and loss with its totals (4, 18, 19, 21, 23 from the
// lines); the rental income of 20 rows and the total row; the depreciation (the first eight
// entries in use, or a reference to the schedule with the count) with the totals of all, the
// loan interest of entries 1-4 and their total, rent, fees, the family employee and the wages;
// the balance sheet with the totals of lines 1-22 and the special circumstances.
HRB160A::Rec blue_page_1(const DKA160::Rec& ka);
HRB160B::Rec blue_page_2(const DKA160::Rec& ka);
HRB160C::Rec blue_page_3(const DKA160::Rec& ka);
HRB160D::Rec blue_page_4(const DKA160::Rec& ka);

// Income-and-expense statement: the cover, the income and expenses with their totals and the
// rental income of 20 rows and the total; the depreciation as on the blue page 3, the wages with
// their totals, the loan interest of entries 1-4 with the assets bought and their totals, the
// repairs, the rent and the special circumstances.
HRB160E::Rec income_page_1(const DKA160::Rec& ka);
HRB160F::Rec income_page_2(const DKA160::Rec& ka);

}  // namespace hrb::hrb160
