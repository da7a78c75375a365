#include "runtime/form-qt/program.h"

#include <QApplication>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "runtime/form-qt/qt_host.h"
#include "runtime/form/runtime.h"
#include "runtime/platform/environment.h"
#include "runtime/text/text.h"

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
  // The arguments after the program's name, Qt's own options taken out by the application.
  std::vector<std::string> args;
  const QStringList given = QCoreApplication::arguments();
  for (qsizetype i = 1; i < given.size(); ++i) args.push_back(sj(given[i].toStdString()));
  rt.registry().set_start_arguments(std::move(args));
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
