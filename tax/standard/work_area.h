// What the standard-taxation hub hands its sheets through HRB590-WORK-COMMON-AREA: the master
// image of the period (loaded from the three records, and read back into figures when the return
// form closes), the company's particulars, rates and divisors at opening, the period's dates and
// eras, and on F8/F9 the period class, the sales of the 500,000,000-yen test, the form edition
// and the newest era's name.
//
//   W::Rec& w = shared::record<W>();
//   tax::standard::put_company(w, jm, eras);               // opening
//   tax::standard::put_period(w, choice);                  // a period chosen
//   tax::standard::load_image(w, records);                 // the records as stored
//   tax::standard::hand_over(w, cls, newest, eras);        // F8, F9
//   Master m = tax::standard::master_of(w);                // the return form closed: what is stored
#pragma once

#include <cstdint>

#include "common/records/djm.h"
#include "common/records/hrb590_work_common_area.h"
#include "tax/standard/figures.h"
#include "tax/common/period.h"

namespace hrb::tax::standard {

using W = HRB590_WORK_COMMON_AREA;

// The three records of a period into the image (bytes 0-1275): each sales entry's 22 bytes with
// the area's longer tail blanked, entry 6 of the older groups from DTX2; the computed return lines
// set to the stored ones.
void load_image(W::Rec& w, const tax::Records& r);

// The figures of the image as the hub keeps them: element 1 of each group's sales, purchases
// 1-4, bad debts, the note flags, the dates, and as return lines the computed ones (SNK-L), which
// the return form and its sheets changed.
Master master_of(const W::Rec& w);

// The opening's control part: company texts, era and calendar kind, bookkeeping method, the
// fiscal year as shown with its eras, the national rates and the divisors.
void put_company(W::Rec& w, const DJM::Rec& jm, const tax::Eras& eras);

// A chosen period: its dates as the company keeps them, the era offset of its end, the era names
// and newest-era switches of both ends, and whether it may hold the newer rates.
void put_period(W::Rec& w, const tax::PeriodChoice& p);

// A date of the control part (the company's form) in western years.
std::int64_t western(const W::Rec& w, std::int64_t stored);

// The period of the control part has the newest forms: it may hold the newer rates and ends on
// or after 1 April 2020 by the calendar, whatever era years the company keeps.
bool newest_forms(const W::Rec& w);

// The taxable sales of the 500,000,000-yen test from the image: every group's taxable sales
// without tax net of returns (element 1), the exempt sales, brought to twelve months for an
// interim period (tax/common/test_sales.h).
std::int64_t test_sales_of(const W::Rec& w);

// F8 and F9: the period class, the print switch, the test's sales, the edition of the forms and
// the newest era's name.
void hand_over(W::Rec& w, int cls, const tax::Eras& eras);

}  // namespace hrb::tax::standard
