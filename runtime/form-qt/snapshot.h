// Pictures of screens as the Qt front end draws them, window frame included: for the scenario
// runner's `snap FILE.png` and for people.  The live window when a QtHost shows the screen;
// otherwise a window built for the picture alone and never shown (offscreen when the process
// has no display), so a headless run can take pictures too.
#pragma once

#include <QImage>

#include <filesystem>

namespace hrb::form {
class Screen;
}

namespace hrb::form_qt {

QImage screen_picture(form::Screen& s);
// Writes the picture as PNG; false when it could not be written.
bool save_picture(form::Screen& s, const std::filesystem::path& png);

}  // namespace hrb::form_qt
