// The dairy-cattle record maintenance screen HRB964 (減価償却（乳用牛）マスタ保守), the one screen
// of the program HRB964 (main.cpp): one animal record of the current company's dairy-cattle file
// at a time.
#pragma once

#include <memory>

#include "runtime/form/program.h"

namespace hrb::assets {

std::unique_ptr<form::Program> make_cattle_screen(form::Runtime& rt);

}  // namespace hrb::assets
