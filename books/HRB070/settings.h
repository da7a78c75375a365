// The ledger's settings file HRB070.INI (program folder, one line of 129 characters): the print
// detail options of HRB070-WORK-COMMON-AREA in the file's own order, one digit each and two for
// the lines per page.  The ledger browse reads it when it opens and writes it when it closes.
//
//   File positions 1-13: 科目名印字, 頁印字, 事業所名印字, 事業所ｺｰﾄﾞ印刷, 摘要印字, 仕訳番号印字,
//   用紙給紙位置, 印字開始位置, 横印字桁位置, 頁あたり行数 (two digits), よくつかう元帳用紙, 税区分印字.
#pragma once

#include "common/records/hrb070_work_common_area.h"

namespace hrb::hrb070 {

inline constexpr const char* kSettingsFile = "HRB070.INI";

// Loads the options into the record and picks the paper of the print selection (WK-YOUSI-KB)
// from the usual paper.  A missing or empty file gives the defaults (1; 29 lines a page); an
// option read with a value it cannot have takes its default, the usual paper 3.
void get_propt(HRB070_WORK_COMMON_AREA::Rec& area);

// Writes the options as one line; a file that cannot be written keeps what it held.
void wrt_propt(const HRB070_WORK_COMMON_AREA::Rec& area);

}  // namespace hrb::hrb070
