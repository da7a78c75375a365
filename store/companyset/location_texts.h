// What every screen that writes or reads a set at a location tells of a location that is not
// ready (the company save and registration, the external models' save and registration), in the
// same words for the same fault, and the line that names the file a call failed on.
//
//   message_box(companyset::not_ready_text(r, companyset::LocationUse::Save, location(), why));
#pragma once

#include <string>
#include <string_view>

#include "runtime/files/status.h"
#include "store/companyset/companyset.h"

namespace hrb::companyset {

// What a location that is not ready is told as (CP932): a folder that is not there (or a file
// named where a folder is asked), a medium that is not set, one that is write-protected, full, or
// that failed the probe (its file and code named).  What to do about a missing folder differs: a
// save can make the folder, a registration reads a set already written, so it asks for the medium
// that holds it.  A drive whose folder is one of the installation's (`location` a letter alone:
// "F:", the folder drives\F) names that folder, which nobody sees in the location typed.
enum class LocationUse { Save, Registration };
std::string not_ready_text(Readiness r, LocationUse use, std::string_view location = {}, const ProbeFailure& why = {});

// The line of a box that names the file a save or a registration failed on (CP932): "\r",
// "ｴﾗｰﾌｧｲﾙ：" and the file (UTF-8), then the code of the call that failed where one is told
// ("  ｺｰﾄﾞ=95").
std::string error_file_line(std::string_view file, files::FileStatus status);

}  // namespace hrb::companyset
