// The start of a Qt program of this system (WINNR, and the screens that run as programs of their
// own): the program works in its installation folder, the folder of its executable, where the data
// files, the settings files and the module libraries are found; the application with the classic
// look and the print renderer; the Qt host and the form run time; the program's screens and its
// start screen, with the arguments the program was given (Registry::start_arguments, CP932, Qt's
// own options taken out); then Qt's event loop until the start screen closes.
//
//   int main(int argc, char** argv) {
//     return form_qt::run_program(argc, argv, [](form::Registry& r) { app::register_screens(r); });
//   }
//   int main(int argc, char** argv) { return form_qt::run_program<HRB310C>(argc, argv, "HRB310C"); }
//
// Returns the exit status: 1 when the start screen cannot be opened, else 0.
#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "runtime/form/module.h"
#include "runtime/form/program.h"

namespace hrb::form {
class Runtime;
}

namespace hrb::form_qt {

// `screens` registers the program's screens and names its start screen.
int run_program(int argc, char** argv, const std::function<void(form::Registry&)>& screens);

// A program of one screen: `screen` is its start screen and its name.
int run_program(int argc, char** argv, std::string_view screen, form::ScreenFactory factory);

template <class P>
int run_program(int argc, char** argv, std::string_view screen) {
  return run_program(argc, argv, screen, [](form::Runtime& rt) -> std::unique_ptr<form::Program> {
    return std::make_unique<P>(rt);
  });
}

}  // namespace hrb::form_qt
