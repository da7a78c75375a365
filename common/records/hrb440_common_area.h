// Shared record HRB440-COMMON-AREA (99 bytes): the company and its fiscal period as the dairy-cattle
// hub HRB440 read them from the company master when it opened; its page screens show them in
// their heads.  Written only by the hub, every field at once; the dates are the company master's
// (era years for a company that keeps the era calendar), never converted; the texts of the
// period's days name the calendar ("令和 6年 1月 1日", "2024年 1月 1日").
#pragma once

#include "common/records/layout_support.h"

namespace hrb {

struct HRB440_COMMON_AREA : files::Layout<HRB440_COMMON_AREA, 99> {
  static constexpr std::string_view kId = "HRB440-COMMON-AREA";

  static constexpr files::Zoned CA_JCD{"CA-JCD", 0, 6, 0, false};       // company code
  static constexpr files::X CA_JNM{"CA-JNM", 6, 40};                     // company name
  static constexpr files::Zoned CA_SYMD{"CA-SYMD", 46, 8, 0, false};    // first day of the period
  static constexpr files::Zoned CA_EYMD{"CA-EYMD", 54, 8, 0, false};    // last day of the period
  static constexpr files::X CA_SYMD_DSP{"CA-SYMD-DSP", 62, 16};          // "2024年 4月 1日"
  static constexpr files::X CA_EYMD_DSP{"CA-EYMD-DSP", 78, 16};
  static constexpr files::Zoned CA_REKIKBN{"CA-REKIKBN", 94, 1, 0, false};  // 1 era calendar, 2 western
  static constexpr files::X CA_NENGOUNM{"CA-NENGOUNM", 95, 4};           // era name (CP932)

  static constexpr files::FieldInfo kFields[] = {CA_JCD,      CA_JNM,      CA_SYMD,    CA_EYMD,
                                                 CA_SYMD_DSP, CA_EYMD_DSP, CA_REKIKBN, CA_NENGOUNM};
};
static_assert(records::fits<HRB440_COMMON_AREA>());

}  // namespace hrb
