// HRB991, the per-account description model tool, as a program of its own: the user starts it in
// the installation folder, without arguments; its one screen HRB991 is the start screen, and the
// program ends when that screen closes.  It opens no company file, so it works whether or not a
// company exists.
#include <QApplication>

#include <filesystem>
#include <memory>
#include <system_error>

#include "accounts/HRB340/description_screen.h"
#include "runtime/form-qt/qt_host.h"
#include "runtime/form/runtime.h"
#include "runtime/platform/environment.h"

int main(int argc, char** argv) {
  std::error_code ec;
  std::filesystem::current_path(hrb::platform::program_folder(), ec);
  auto app = hrb::form_qt::make_application(argc, argv);
  hrb::form_qt::QtHost host;
  hrb::form::Runtime rt(host);
  rt.registry().add_program_screen("HRB991", [](hrb::form::Runtime& r) -> std::unique_ptr<hrb::form::Program> {
    return std::make_unique<hrb::descriptions::DescriptionScreen>(r, hrb::descriptions::Variant::ModelTool);
  });
  rt.registry().set_start_screen("HRB991");
  rt.registry().set_program_name("HRB991");
  if (rt.start() < 0) return 1;
  return host.exec();
}
