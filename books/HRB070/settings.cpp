#include "books/HRB070/settings.h"

#include <string>

#include "books/common/settings_line.h"

namespace hrb::hrb070 {

namespace {

using A = HRB070_WORK_COMMON_AREA;

constexpr std::uint32_t kLine = 129;

const books::SettingsOption kOptions[] = {
    {A::WK_KMNM_KB, 0, 1, 2, 1},   {A::WK_PGNO_KB, 1, 1, 3, 1},   {A::WK_JMNM_KB, 2, 1, 3, 1},
    {A::WK_JMCD_KB, 3, 1, 2, 1},   {A::WK_TEKI_KB, 4, 1, 2, 1},   {A::WK_SWNO_KB, 5, 1, 2, 1},
    {A::WK_KYUSI_KB, 6, 1, 2, 1},  {A::WK_INJIITI, 7, 1, 3, 1},   {A::WK_YOKOITI, 8, 1, 2, 1},
    {A::WK_PGGYO, 9, 27, 29, 29},  {A::WK_YOSIDEF_KB, 11, 1, 3, 1, 3}, {A::WK_ZEIK_KB, 12, 1, 2, 1},
};

}  // namespace

// A value an option cannot have takes its default, the usual paper the dedicated form, which the
// print selection takes for it.
void get_propt(A::Rec& area) {
  books::read_settings_line(kSettingsFile, kLine, kOptions, area.data());
  const auto usual = area.get_int(A::WK_YOSIDEF_KB);
  area.set(A::WK_YOUSI_KB, usual >= 1 && usual <= 3 ? usual : 3);
}

void wrt_propt(const A::Rec& area) { books::write_settings_line(kSettingsFile, kLine, kOptions, area.data()); }

}  // namespace hrb::hrb070
