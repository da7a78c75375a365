// Print record of the external-code lists (form "HRBA110A", item group "ALLF"): one record a
// page, 58 lines of two 30-byte cells (the left column holds positions 1-58 of the page, the
// right one 59-116), with the caption, the company code and the title of the list.
//   model list:   caption the business type ("一　　　般　" ...), code blank, title "外部モデル一覧表"
//   company list: caption the company name, code "(" + 6 places + ")", title "科 目 一 覧 表  "
#pragma once

#include "common/records/layout_support.h"

namespace hrb {

struct HRBA110A : files::Layout<HRBA110A, 3546> {
  static constexpr std::string_view kId = "HRBA110A";
  static constexpr int kLines = 58;

  static constexpr files::Zoned PAGE{"HRBA110A-PAGE", 0, 2};                 // 01 on the first page
  static constexpr files::X LEFT{"HRBA110A-LEFT", 2, 30, kLines, 60};        // line n at 2 + 60(n - 1)
  static constexpr files::X RIGHT{"HRBA110A-RIGHT", 32, 30, kLines, 60};     // line n at 32 + 60(n - 1)
  static constexpr files::X CAPTION{"HRBA110A-CAPTION", 3482, 40};
  static constexpr files::X JCD{"HRBA110A-JCD", 3522, 8};
  static constexpr files::X TITLE{"HRBA110A-TITLE", 3530, 16};

  static constexpr files::FieldInfo kFields[] = {PAGE, LEFT, RIGHT, CAPTION, JCD, TITLE};
};
static_assert(records::fits<HRBA110A>());

}  // namespace hrb
