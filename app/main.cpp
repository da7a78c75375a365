// WINNR: the program.  The Qt front end shows the form model; the start screen is the controller
// WINNR, and the program ends when it closes.  The program works in its installation folder,
// which is the folder of this executable: the data files, the settings files and the module
// libraries are found from there.
#include "app/screens.h"
#include "runtime/form-qt/program.h"

int main(int argc, char** argv) {
  return hrb::form_qt::run_program(argc, argv, [](hrb::form::Registry& r) { hrb::app::register_screens(r); });
}
