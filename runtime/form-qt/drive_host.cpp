#include "runtime/form-qt/drive_host.h"

#include <QApplication>

#include "runtime/form-qt/look.h"
#include "runtime/form-qt/qt_input.h"
#include "runtime/form-qt/snapshot.h"
#include "runtime/form/screen.h"

namespace hrb::form_qt {

DriveHost::DriveHost(platform::VirtualClock& clock) : HeadlessHost(clock), script_(*this), qt_(script_) {}

DriveHost::~DriveHost() = default;

void DriveHost::active_changed(form::Screen* s) {
  qt_.active_changed(s);
  qt_.settle();           // a person watching the run sees each screen as it comes up
}

}  // namespace hrb::form_qt

hrb::form::HeadlessHost* hrb_drive_make_qt_host(hrb::platform::VirtualClock* clock, int* argc, char** argv) {
  using namespace hrb::form_qt;
  if (!clock) return nullptr;
  if (!QCoreApplication::instance()) {
    // The offscreen platform unless there is a display to show the windows on.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
      qputenv("QT_QPA_PLATFORM", "offscreen");
    static int fallback_argc = 1;
    static char name[] = "winnr-drive";
    static char* fallback_argv[] = {name, nullptr};
    // Lives to the end of the process, as the windows may.
    auto* app = argc && argv ? new QApplication(*argc, argv) : new QApplication(fallback_argc, fallback_argv);
    apply_look(*app);
  }
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return nullptr;
  return new DriveHost(*clock);
}

int hrb_drive_snapshot(const hrb::form::Screen* screen, const char* png_path) {
  if (!screen || !png_path) return -1;
  // A picture only reads the screen; the window built for it takes no input.
  return hrb::form_qt::save_picture(const_cast<hrb::form::Screen&>(*screen), png_path) ? 0 : -1;
}

int hrb_drive_qt_input(hrb::form::HeadlessHost* host, const hrb_drive_input* in) {
  using namespace hrb::form_qt;
  auto* drive = dynamic_cast<DriveHost*>(host);
  if (!drive || !in) return 0;
  QtHost& qt = drive->qt();
  bool sent = false;
  switch (in->kind) {
    case hrb_drive_input::Key: sent = send_key(qt, in->key); break;
    case hrb_drive_input::Text: sent = in->text && send_text(qt, in->text); break;
    case hrb_drive_input::Focus: sent = in->control && send_focus(qt, *in->control); break;
    case hrb_drive_input::Click: sent = in->control && send_click(qt, *in->control); break;
    case hrb_drive_input::ClickCell: sent = in->control && send_click_cell(qt, *in->control, in->row, in->col); break;
    case hrb_drive_input::DoubleClickCell:
      sent = in->control && send_click_cell(qt, *in->control, in->row, in->col, true);
      break;
    case hrb_drive_input::Choose: sent = in->control && send_choose(qt, *in->control, in->item); break;
  }
  return sent ? 1 : 0;
}
