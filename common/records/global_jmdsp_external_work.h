// Shared record GLOBAL-JMDSP-EXTERNAL-WORK (69 characters): the hand-over between the registration
// screen and its company list.  The registration puts the data set's kind, company code, fiscal
// year and name, and the registered company its check proposes; the list hands back the company
// chosen to be overwritten and its saved flag.
#pragma once

#include "common/records/layout_support.h"

namespace hrb {

struct GLOBAL_JMDSP_EXTERNAL_WORK : files::Layout<GLOBAL_JMDSP_EXTERNAL_WORK, 69> {
  static constexpr std::string_view kId = "GLOBAL-JMDSP-EXTERNAL-WORK";

  static constexpr files::Zoned DOS_KBN{"JMDSP-DOS-KBN", 0, 1};        // 1: an older-generation set
  static constexpr files::Zoned FLNO{"JMDSP-FLNO", 1, 4};              // the company to overwrite
  static constexpr files::Zoned JCOD{"JMDSP-JCOD", 5, 6};              // the data set's company code
  static constexpr files::Zoned KYMD{"JMDSP-KYMD", 11, 8};             // its fiscal-year start
  static constexpr files::Zoned SYMD{"JMDSP-SYMD", 19, 8};             // its last day of the year
  static constexpr files::X NAME{"JMDSP-NAME", 27, 40};                // its name
  static constexpr files::Zoned HZKB{"JMDSP-HZKB", 67, 1};             // the chosen company's saved flag
  static constexpr files::X HOJIN{"JMDSP-HOJIN", 68, 1};               // an older company's corporation mark

  static constexpr files::FieldInfo kFields[] = {DOS_KBN, FLNO, JCOD, KYMD, SYMD, NAME, HZKB, HOJIN};
};
static_assert(records::fits<GLOBAL_JMDSP_EXTERNAL_WORK>());

}  // namespace hrb
