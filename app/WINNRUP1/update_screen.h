// The update installer's one screen (ﾊﾞｰｼﾞｮﾝｱｯﾌﾟ), built as two programs: WINNRUP1, which the data
// menu starts, scaling its own place with the display, and its twin WINNRUPD, centred.  はい looks
// for the update disks on the drives A to K, takes them one after another by their marker files,
// extracts each disk's archive into the installation's staging folder and, once the last disk is
// in and the set is whole, switches the new program files into place in one step
// (install/update.h); いいえ, and every way through はい, starts the main program again.
#pragma once

#include <string_view>

#include "common/screen_fit.h"
#include "runtime/form/module.h"

namespace hrb::app {

struct UpdateSettings {
  std::string_view screen;              // the screen's (and the program's) name
  common::Placement placement;          // WINNRUP1 scales its own left and top, WINNRUPD is centred
};
inline constexpr UpdateSettings kWinnrup1{"WINNRUP1", common::Placement::Scaled};
inline constexpr UpdateSettings kWinnrupd{"WINNRUPD", common::Placement::Centred};

form::ScreenFactory update_screen(const UpdateSettings& settings);

}  // namespace hrb::app
