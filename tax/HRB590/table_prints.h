// The appended tables of the standard-taxation return printed from its work area, each page one
// record built by a pure function of the work area as the last computation left it: 1-1, 1-2 and
// 1-3, 2-1, 2-2 and 2-3 of the current editions (1-1, 2-1 and 2-2 in two editions: without the
// residential-rental line for periods ending before 1 April of 令和2), the older tables 1, 2-(2),
// 2 and 3.
//
//   const HRB59012::Rec r = hrb590::table_1_2(w);
//   tax::print_page(pr, "HRB59012", "SCREEN", r.view());
//
// Tables 1-3 and 2-3 are of the newer rates alone: they are built from a copy of the work area
// computed without the old rates (newer_rates_copy).  1-3's net tax cut to 100 and its local tax
// are return lines 18 and 20 of that computation.
#pragma once

#include <string_view>

#include "common/records/hrb590_work_common_area.h"
#include "tax/HRB590/table_records.h"

namespace hrb::hrb590 {

// 1-1's form: "HR59011O" for a period of the four-table set (the six-table flag 0), "HRB59011"
// from then on; the record is the same.
std::string_view form_1_1(const HRB590_WORK_COMMON_AREA::Rec& w);
HRB59011::Rec table_1_1(const HRB590_WORK_COMMON_AREA::Rec& w);
HRB59012::Rec table_1_2(const HRB590_WORK_COMMON_AREA::Rec& w);
HRB59013::Rec table_1_3(const HRB590_WORK_COMMON_AREA::Rec& newer_rates_only);

HRB59021::Rec table_2_1(const HRB590_WORK_COMMON_AREA::Rec& w);
HR59021O::Rec table_2_1_without_rental(const HRB590_WORK_COMMON_AREA::Rec& w);
HRB59022::Rec table_2_2(const HRB590_WORK_COMMON_AREA::Rec& w);
HR59022O::Rec table_2_2_without_rental(const HRB590_WORK_COMMON_AREA::Rec& w);
HRB59023::Rec table_2_3(const HRB590_WORK_COMMON_AREA::Rec& newer_rates_only);

HRB590F1::Rec older_table_1(const HRB590_WORK_COMMON_AREA::Rec& w);
HRB590F2::Rec older_table_2_2(const HRB590_WORK_COMMON_AREA::Rec& w);
HRB590F6::Rec older_table_2(const HRB590_WORK_COMMON_AREA::Rec& w);
HRB590F3::Rec older_table_3(const HRB590_WORK_COMMON_AREA::Rec& w);

// A period of the six tables that holds no amount of the old rates: its return's net tax (line
// 9) is 1-3's ⑨; any other period of the current edition carries it from 1-1's ⑩.
bool newer_rates_alone(const HRB590_WORK_COMMON_AREA::Rec& w);

// A copy of the work area computed with the amounts of the old rates (the 5 % and 8 % groups)
// taken as zero; the work area itself is not touched.  False when a result would not fit
// its field: `line` then names it.
bool newer_rates_copy(const HRB590_WORK_COMMON_AREA::Rec& w, HRB590_WORK_COMMON_AREA::Rec& copy, const char** line);

}  // namespace hrb::hrb590
