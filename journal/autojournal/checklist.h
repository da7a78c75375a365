// The journal checklist (仕訳チェックリスト) of the work lines: its heading and, for each listed
// line, three rows of ten cells (the line, the tax posting of its debit side "(税)借方", that of
// its credit side "(税)貸方"), as the checklist grid holds them.  A value whose error mark is
// set prints as an asterisk; a marked tax amount is left out.
//
//   std::string head = autojournal::checklist_heading(work.company_master());   // CP932
//   work.for_each_shown(filter, [&](const DPB::Rec& l) {
//     for (const autojournal::ChecklistRow& r : work.checklist_rows(l)) grid.add(r.cells);
//     return true;
//   });
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "common/records/djm.h"

namespace hrb::autojournal {

inline constexpr int kChecklistColumns = 10;

// Cells 1-10 of one grid row ([0] is column 1), CP932 texts without padding; a cell the row does
// not write is empty-optional (column 1 holds the line number's digits).
struct ChecklistRow {
  std::array<std::optional<std::string>, kChecklistColumns> cells;
};

// "【　仕訳チェックリスト　】", ten blanks, the short name (20), twenty blanks, "会計期間", a
// blank, the fiscal year's first day and its last (JM-SYMD(13)) as YYYY/MM/DD joined by "～"
// (107 bytes, CP932).
std::string checklist_heading(const DJM::Rec& jm);

// The texts of the cells, for the rows and the tests.
std::string checklist_amount(std::int64_t amount);      // 14 bytes: 1,234,567 right-aligned, ten low digits
std::string checklist_date(std::int64_t yyyymmdd);      // 10 bytes: year ZZZ9, "/", MM, "/", DD

}  // namespace hrb::autojournal
