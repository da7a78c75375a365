// The simplified return's work area HRB580-WORK-COMMON-AREA as its hub fills it: the company's
// particulars and rates at opening, a chosen period's dates and eras, and the period's three
// master records (tax/common/master.h) built whole from the work area, loaded into it, stored
// and read back.
//
//   W::Rec& w = shared::record<W>();
//   tax::simplified::open_company(w, jm, eras);                      // opening
//   tax::simplified::put_period(w, choice);                          // 3283, 3291, the era names and switches
//   tax::Loaded l = tax::simplified::load_period(files, w, 1);       // key "11"
//   if (auto f = tax::simplified::store_period(files, w, 1, start, end)) show(f->file_id);
//
// A period whose DTX2 or DTX3 is missing loads that record's cleared image (class codes and
// ratios, zero amounts).
#pragma once

#include <cstdint>
#include <optional>
#include <utility>

#include "common/file_ids.h"
#include "common/records/djm.h"
#include "tax/simplified/blocks.h"
#include "tax/common/master.h"
#include "tax/common/period.h"

namespace hrb::tax::simplified {

// The taxation method of the simplified return's records (key byte 1).
inline constexpr char kSimplified = '1';

// The opening's fields of the work area: the company's particulars, its calendar kind, default
// business classes and accounting method, the fiscal year as held and as shown with the eras of
// its two ends, the era offset 0, the four national rates (4.00, 6.30, 6.24, 7.80) and the four
// tax-inclusion factors (100.00 each, or 105.00, 108.00, 108.00, 110.00 for tax-inclusive
// books).  Returns the shown start and end (GD-KIST, GD-KIEN).
std::pair<std::int64_t, std::int64_t> open_company(WorkArea::Rec& w, const DJM::Rec& jm, const tax::Eras& eras);

// The work-area fields of a chosen period: its dates in the company's form (3283, 3291), the era
// offset, era names and switches, the new-rates switch and the period class for the return form.
void put_period(WorkArea::Rec& w, const tax::PeriodChoice& p);

// The three records of period `cls` built from the work area: the two date pairs from the shown
// period, the return lines from the lines being prepared (WK-SNK), every class's entry with its
// code, sales, returns, amount without tax (the class's taxable sales) and deemed purchase
// ratio, the exempt and non-taxable sales, note flags and bad debts; the purchase table zero
// with code "00"; DTX3's reserve spaces.
tax::Records build_records(const WorkArea::Rec& w, int cls, std::int64_t shown_start, std::int64_t shown_end);
// The records of a period with no figures: class codes and ratios, zero amounts.
tax::Records cleared_records(int cls);

// Loads the work area from the records (the record fields into their mirrors, the stored return
// lines also into the lines being prepared) and computes every class's taxable sales.
void load_records(WorkArea::Rec& w, const tax::Records& r);

// TX-CREATE: marks the company unsaved, builds the records from the work area and writes them.
std::optional<tax::Failure> store_period(tax::TaxFiles& f, const WorkArea::Rec& w, int cls, std::int64_t shown_start,
                                         std::int64_t shown_end);

// Reads the period's records and, when its DTX record exists, loads the work area from them.
tax::Loaded load_period(tax::TaxFiles& f, WorkArea::Rec& w, int cls);

}  // namespace hrb::tax::simplified
