#include "runtime/form-qt/qt_input.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QScrollBar>
#include <QTableWidget>

#include "runtime/form-qt/look.h"
#include "runtime/form-qt/qt_host.h"
#include "runtime/form-qt/screen_window.h"
#include "runtime/form/runtime.h"

namespace hrb::form_qt {

namespace {

ScreenWindow* active_window(QtHost& host) {
  form::Runtime* rt = form::Runtime::current();
  form::Screen* s = rt ? rt->active_screen() : nullptr;
  return s ? host.window(*s) : nullptr;
}

QWidget* reachable(QtHost& host, form::Control& c) {
  ScreenWindow* w = host.window(c.screen());
  QWidget* widget = w ? w->widget_of(c) : nullptr;
  if (!widget || !c.visible() || !c.enabled()) return nullptr;
  return widget;
}

int qt_key(form::Key k) {
  using form::Key;
  switch (k) {
    case Key::Enter: return Qt::Key_Return;
    case Key::Tab: return Qt::Key_Tab;
    case Key::Esc: return Qt::Key_Escape;
    case Key::Backspace: return Qt::Key_Backspace;
    case Key::Delete: return Qt::Key_Delete;
    case Key::Space: return Qt::Key_Space;
    case Key::Up: return Qt::Key_Up;
    case Key::Down: return Qt::Key_Down;
    case Key::Left: return Qt::Key_Left;
    case Key::Right: return Qt::Key_Right;
    case Key::PageUp: return Qt::Key_PageUp;
    case Key::PageDown: return Qt::Key_PageDown;
    case Key::Home: return Qt::Key_Home;
    case Key::End: return Qt::Key_End;
    default: return Qt::Key_F1 + (static_cast<int>(k) - static_cast<int>(Key::F1));
  }
}

void key_event(QtHost& host, QWidget* target, int key, Qt::KeyboardModifiers m, const QString& text) {
  QKeyEvent press(QEvent::KeyPress, key, m, text);
  QApplication::sendEvent(target, &press);
  QKeyEvent release(QEvent::KeyRelease, key, m, text);
  QApplication::sendEvent(target, &release);
  host.settle();
}

void mouse(QtHost& host, QWidget* target, QPoint at, bool dbl) {
  const QPointF local(at), global(target->mapToGlobal(at));
  auto send = [&](QEvent::Type t, Qt::MouseButtons held) {
    QMouseEvent e(t, local, global, Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(target, &e);
  };
  send(QEvent::MouseButtonPress, Qt::LeftButton);
  send(QEvent::MouseButtonRelease, Qt::NoButton);
  if (dbl) {
    send(QEvent::MouseButtonDblClick, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, Qt::NoButton);
  }
  host.settle();
}

QWidget* focus_target(ScreenWindow* w) { return w->focusWidget() ? w->focusWidget() : w; }

}  // namespace

bool send_key(QtHost& host, form::KeyPress k) {
  ScreenWindow* w = active_window(host);
  if (!w) return false;
  Qt::KeyboardModifiers m = Qt::NoModifier;
  if (k.shift) m |= Qt::ShiftModifier;
  if (k.ctrl) m |= Qt::ControlModifier;
  int key = qt_key(k.key);
  if (k.key == form::Key::Tab && k.shift) key = Qt::Key_Backtab;
  QString text = k.key == form::Key::Space ? QStringLiteral(" ") : k.key == form::Key::Enter ? QStringLiteral("\r") : QString();
  key_event(host, focus_target(w), key, m, text);
  return true;
}

bool send_text(QtHost& host, std::string_view cp932) {
  ScreenWindow* w = active_window(host);
  if (!w) return false;
  const QString all = qs(cp932);
  QString run;           // characters beyond ASCII, committed together
  auto commit = [&] {
    if (run.isEmpty()) return;
    QInputMethodEvent e;
    e.setCommitString(run);
    QApplication::sendEvent(focus_target(w), &e);
    host.settle();
    run.clear();
  };
  for (QChar ch : all) {
    char16_t u = ch.unicode();
    if (u >= 0x20 && u < 0x7F) {
      commit();
      int key = u >= 'a' && u <= 'z' ? Qt::Key_A + (u - 'a') : u;   // Qt's key codes are the upper-case letters
      key_event(host, focus_target(w), key, Qt::NoModifier, QString(ch));
    } else {
      run += ch;
    }
  }
  commit();
  return true;
}

bool send_click(QtHost& host, form::Control& c) {
  ScreenWindow* w = host.window(c.screen());
  if (!w) return false;
  if (c.kind() == form::ControlKind::MenuItem) {
    // The menu item's action, as a choice in its drop-down.
    for (QAction* a : w->findChildren<QAction*>()) {
      if (w->control_of(a) != &c) continue;
      if (!a->isEnabled() || !a->isVisible() || !c.enabled() || !c.visible()) return false;
      a->trigger();
      host.settle();
      return true;
    }
    // A drop-down's own title only opens it: nothing to click.
    return false;
  }
  QWidget* widget = reachable(host, c);
  if (!widget) return false;
  mouse(host, widget, widget->rect().center(), false);
  return true;
}

bool send_focus(QtHost& host, form::Control& c) {
  QWidget* widget = reachable(host, c);
  if (!widget) return false;
  mouse(host, widget, QPoint(2, widget->height() / 2), false);
  return true;
}

bool send_click_cell(QtHost& host, form::Control& grid, int row, int col, bool dbl) {
  auto* t = qobject_cast<QTableWidget*>(reachable(host, grid));
  if (!t || row < 0 || col < 0 || row > grid.rows() || col > grid.cols()) return false;
  if (row == 0 && col >= 1) {
    QHeaderView* h = t->horizontalHeader();
    mouse(host, h->viewport(), QPoint(h->sectionViewportPosition(col - 1) + h->sectionSize(col - 1) / 2, h->height() / 2), false);
    return true;
  }
  if (col == 0 && row >= 1) {
    QHeaderView* h = t->verticalHeader();
    mouse(host, h->viewport(), QPoint(h->width() / 2, h->sectionViewportPosition(row - 1) + h->sectionSize(row - 1) / 2), false);
    return true;
  }
  if (row == 0 || col == 0) return false;
  t->scrollTo(t->model()->index(row - 1, col - 1));
  QRect r = t->visualRect(t->model()->index(row - 1, col - 1));
  mouse(host, t->viewport(), r.center(), dbl);
  return true;
}

bool send_double_click(QtHost& host, form::Control& list) {
  auto* l = qobject_cast<QListWidget*>(reachable(host, list));
  if (!l || list.selected() < 1) return false;
  QRect r = l->visualItemRect(l->item(list.selected() - 1));
  mouse(host, l->viewport(), r.center(), true);
  return true;
}

bool send_choose(QtHost& host, form::Control& c, int n) {
  QWidget* widget = reachable(host, c);
  if (!widget || n < 1 || n > c.item_count()) return false;
  if (auto* cb = qobject_cast<QComboBox*>(widget)) {
    mouse(host, cb, QPoint(2, cb->height() / 2), false);      // the click that opens the list
    cb->hidePopup();
    emit cb->activated(n - 1);                                // the item chosen in it
    host.settle();
    return true;
  }
  if (auto* l = qobject_cast<QListWidget*>(widget)) {
    l->scrollToItem(l->item(n - 1));
    mouse(host, l->viewport(), l->visualItemRect(l->item(n - 1)).center(), false);
    return true;
  }
  return false;
}

bool send_scroll(QtHost& host, form::Control& c, int pos) {
  auto* s = qobject_cast<QScrollBar*>(reachable(host, c));
  if (!s) return false;
  s->setSliderPosition(pos);
  s->triggerAction(QAbstractSlider::SliderMove);
  host.settle();
  return true;
}

}  // namespace hrb::form_qt
