#include "runtime/form-qt/snapshot.h"

#include <QApplication>

#include "runtime/form-qt/qt_host.h"
#include "runtime/form-qt/screen_window.h"
#include "runtime/form/runtime.h"

namespace hrb::form_qt {

QImage screen_picture(form::Screen& s) {
  ensure_application();
  if (QtHost* host = QtHost::current())
    if (host->window(s)) return host->picture(s);
  ScreenWindow w(s, nullptr);
  w.setAttribute(Qt::WA_DontShowOnScreen, true);
  w.show();
  QCoreApplication::processEvents();
  QImage img = w.grab_framed(s.runtime().active_screen() == &s);
  w.detach();
  return img;
}

bool save_picture(form::Screen& s, const std::filesystem::path& png) {
  QImage img = screen_picture(s);
  if (img.isNull()) return false;
  return img.save(QString::fromStdString(png.string()), "PNG");
}

}  // namespace hrb::form_qt
