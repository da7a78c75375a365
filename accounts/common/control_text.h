// One row of a screen's control table as the account screens transcribe it: the control's name,
// its kind and its caption (or the picture of an entry field), UTF-8, made CP932 through sj().
#pragma once

#include <string_view>

namespace hrb::accounts {

struct ControlText {
  std::string_view name;
  std::string_view kind;
  std::string_view text;   // caption, or the picture of an entry field
};

}  // namespace hrb::accounts
