// The splash screen SPLASH (the start picture: closes after 5 seconds or when clicked) and the
// version screen VER (the version text of WINNR.INI under the product name).
#pragma once

#include <string>

#include "runtime/form/program.h"

namespace hrb::app {

class SPLASH : public form::Program {
 public:
  explicit SPLASH(form::Runtime& rt);
  static form::FormDef layout();

 private:
  void splash_opened();
};

class VER : public form::Program {
 public:
  explicit VER(form::Runtime& rt);
  static form::FormDef layout();

 private:
  void get_verinfo();
};

// The 10-byte version text from line 1 of WINNR.INI in the current folder; "****" and blanks when
// the file cannot be opened, blanks when it has no line.
std::string version_text();

}  // namespace hrb::app
