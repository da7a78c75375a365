// HRB310C as a program of its own: the department step of company creation as the start screen.
// Nothing has filled WORK310-COMMON-AREA when it starts this way, so the screen stops at its
// model or business-type check and the program ends when it closes.
#include <QApplication>

#include "company/HRB310/hrb310c.h"
#include "runtime/form-qt/qt_host.h"
#include "runtime/form/runtime.h"

int main(int argc, char** argv) {
  auto app = hrb::form_qt::make_application(argc, argv);
  hrb::form_qt::QtHost host;
  hrb::form::Runtime rt(host);
  rt.registry().add_program_screen<hrb::company::HRB310C>("HRB310C");
  rt.registry().set_start_screen("HRB310C");
  rt.registry().set_program_name("HRB310C");
  if (rt.start() < 0) return 1;
  return host.exec();
}
