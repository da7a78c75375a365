// The appended tables of the simplified-taxation return printed from its work area: 4-1, 4-2
// and 4-3 and the two pages of 5-1, 5-2 and 5-3 of the current editions, each one record built by a pure function of the work area
// (the amounts as the last computation left them).
//
//   const HRB58041::Rec r = hrb580::table_4_1(w);
//   print_page(pr, hrb580::form_4_1(w), "SCREEN", r.view());
#pragma once

#include <string_view>
#include <vector>

#include "tax/HRB580/table_records.h"
#include "tax/simplified/blocks.h"

namespace hrb::hrb580 {

using tax::simplified::WorkArea;

// 4-1's form by the appended tables' edition (the byte at 3887): "HR58041O" for a period that
// ends before 1 April of 令和2, "HRB58041" from then on; the record is the same.
std::string_view form_4_1(const WorkArea::Rec& w);

HRB58041::Rec table_4_1(const WorkArea::Rec& w);
HRB58042::Rec table_4_2(const WorkArea::Rec& w);
HRB58043::Rec table_4_3(const WorkArea::Rec& w);

// 5-1's first page's form by the same edition: "HR58051O" or "HRB58051".
std::string_view form_5_1(const WorkArea::Rec& w);
HRB58051::Rec table_5_1_page1(const WorkArea::Rec& w);
HRB58053::Rec table_5_1_page2(const WorkArea::Rec& w);
HRB58052::Rec table_5_2_page1(const WorkArea::Rec& w);
HRB58054::Rec table_5_2_page2(const WorkArea::Rec& w);
HRB58055::Rec table_5_3_page1(const WorkArea::Rec& w);
HRB58056::Rec table_5_3_page2(const WorkArea::Rec& w);

// The old-rate inputs of the work area: the sales and returns of the six classes at 5 % and 8 %,
// the two amounts after each of those tables, and the four bad-debt amounts of those rates (4-3
// and 5-3 are computed with them cleared).
std::vector<files::Packed> old_rate_inputs();

// A period of the six tables that holds no old-rate input: its return's net tax (line 9) is 4-3's
// ⑨; any other period of the current edition carries it from 4-1's ⑩.
bool newer_rates_alone(const WorkArea::Rec& w);

// The older edition's tables: 4, 5-(2)'s two pages, 5 and 3.
HRB580F4::Rec older_table_4(const WorkArea::Rec& w);
HRB580F5::Rec older_table_5_2_page1(const WorkArea::Rec& w);
HRB580FA::Rec older_table_5_2_page2(const WorkArea::Rec& w);
HRB580F6::Rec older_table_5(const WorkArea::Rec& w);
HRB580F3::Rec older_table_3(const WorkArea::Rec& w);

}  // namespace hrb::hrb580
