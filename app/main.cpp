// WINNR: the program.  The Qt front end shows the form model; the start screen is the controller
// WINNR, and the program ends when it closes.  The program works in its installation folder,
// which is the folder of this executable: the data files, the settings files and the module
// libraries are found from there.
#include <QApplication>

#include <filesystem>
#include <system_error>

#include "app/screens.h"
#include "runtime/form-qt/qt_host.h"
#include "runtime/form/runtime.h"
#include "runtime/platform/environment.h"

int main(int argc, char** argv) {
  std::error_code ec;
  std::filesystem::current_path(hrb::platform::program_folder(), ec);
  auto app = hrb::form_qt::make_application(argc, argv);
  hrb::form_qt::QtHost host;
  hrb::form::Runtime rt(host);
  hrb::app::register_screens(rt.registry());
  if (rt.start() < 0) return 1;
  return host.exec();
}
