#include "runtime/form-qt/program.h"

#include <QApplication>

#include <filesystem>
#include <string>
#include <system_error>

#include "runtime/form-qt/qt_host.h"
#include "runtime/form/runtime.h"
#include "runtime/platform/environment.h"

namespace hrb::form_qt {

int run_program(int argc, char** argv, const std::function<void(form::Registry&)>& screens) {
  // A start from another folder (a desktop link, a shell) still finds the installation's files.
  std::error_code ec;
  std::filesystem::current_path(platform::program_folder(), ec);
  // Qt keeps the references to argc and argv: both outlive the application here.
  std::unique_ptr<QApplication> app = make_application(argc, argv);
  QtHost host;
  form::Runtime rt(host);
  screens(rt.registry());
  if (rt.start() < 0) return 1;
  return host.exec();
}

int run_program(int argc, char** argv, std::string_view screen, form::ScreenFactory factory) {
  return run_program(argc, argv, [&](form::Registry& r) {
    r.add_program_screen(screen, std::move(factory));
    r.set_start_screen(screen);
    r.set_program_name(screen);
  });
}

}  // namespace hrb::form_qt
