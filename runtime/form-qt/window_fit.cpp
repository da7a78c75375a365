#include "runtime/form-qt/window_fit.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>

#include <algorithm>
#include <climits>
#include <cmath>

#include "runtime/form-qt/look.h"
#include "runtime/form-qt/qt_host.h"
#include "runtime/form-qt/screen_window.h"
#include "runtime/form/runtime.h"

namespace hrb::form_qt {

using form::Control;
using form::ControlKind;

namespace {

int scroll_bar_extent() {
  if (QApplication::instance() && QApplication::style()) return QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  return 16;
}

// The frame around the client area: the borders and the title bar (none for a frameless screen).
QSize frame_of(form::FrameStyle style) {
  if (style == form::FrameStyle::None) return {0, 0};
  return {2 * kFrameBorder, 2 * kFrameBorder + kCaptionHeight};
}

// What the available area holds of a window's client area inside its frame.
QSize room_of(const QRect& available, const QSize& frame) {
  return {std::max(1, available.width() - frame.width()), std::max(1, available.height() - frame.height())};
}

// Where the first of a span of `inner` starts so that the span lies in [lo, lo + outer): the
// place asked for, moved in; the start of the room when the span is larger than it.
int clamp_start(int wanted, int inner, int lo, int outer) {
  if (inner >= outer) return lo;
  return std::clamp(wanted, lo, lo + outer - inner);
}

}  // namespace

bool WindowFit::in_key_bar(const Control& c) const {
  return key_bar_top >= 0 && has_widget(c.kind()) && drawn_rect(c).top() >= key_bar_top;
}

QRect WindowFit::key_bar_rect(const Control& c) const {
  const QRect r = drawn_rect(c);
  const auto scaled = [this](int v) { return static_cast<int>(std::lround(v * key_bar_scale)); };
  return {scaled(r.left()), r.top() - key_bar_top, scaled(r.width()), r.height()};
}

QFont WindowFit::key_bar_font(const Control& c) const {
  QFont f = qt_font(c.font());
  if (key_bar_scale < 1.0) f.setPixelSize(std::max(1, static_cast<int>(std::lround(f.pixelSize() * key_bar_scale))));
  return f;
}

int key_bar_top(const form::Screen& s) {
  std::vector<QRect> keys;
  for (const Control* c : s.controls())
    if (c->kind() == ControlKind::FunctionKey && c->visible()) keys.push_back(drawn_rect(*c));
  if (keys.empty()) return -1;
  const QRect* lowest = &*std::max_element(keys.begin(), keys.end(), [](const QRect& a, const QRect& b) {
    return a.top() + a.height() < b.top() + b.height();
  });
  int top = lowest->top();
  for (bool grew = true; grew;) {
    grew = false;
    for (const QRect& k : keys)
      if (k.top() < top && k.top() + k.height() >= top - kKeyRowGap) {
        top = k.top();
        grew = true;
      }
  }
  return top;
}

WindowFit fit_window(const form::Screen& s, const QRect& available) {
  WindowFit f;
  const QSize whole = client_size_of(s);
  const QSize frame = frame_of(s.def().frame_style());
  const int off = s.def().frame_style() == form::FrameStyle::None ? kFrameBorder : 0;
  const int bar = s.menu_bar().empty() ? 0 : kMenuBarHeight;
  const QSize room = room_of(available, frame);
  f.canvas = {std::max(0, whole.width() - 2 * off), std::max(0, whole.height() - bar - 2 * off)};
  f.client = whole;
  f.scrolled = f.canvas;

  if (whole.width() > room.width() || whole.height() > room.height()) {
    f.scrolls = true;
    // The key bar, kept apart when it takes no more than a third of the room: what lies from its
    // top down goes below the scrolling view; what reaches into it from above stays in the view.
    int top = key_bar_top(s);
    if (top >= 0 && f.canvas.height() - top > room.height() / 3) top = -1;
    int scrolled_height = f.canvas.height();
    int bar_right = 0;
    if (top >= 0) {
      scrolled_height = top;
      for (const Control* c : s.controls()) {
        if (!has_widget(c->kind())) continue;
        const QRect r = drawn_rect(*c);
        if (r.top() >= top) bar_right = std::max(bar_right, r.left() + r.width());
        else scrolled_height = std::max(scrolled_height, r.top() + r.height());
      }
      f.key_bar_top = top;
      f.key_bar_height = f.canvas.height() - top;
    }
    f.scrolled = {f.canvas.width(), scrolled_height};
    const int sb = scroll_bar_extent();
    const int fixed = bar + 2 * off + f.key_bar_height;
    bool vertical = false, horizontal = false;
    for (int pass = 0; pass < 2; ++pass) {
      horizontal = f.scrolled.width() + 2 * off + (vertical ? sb : 0) > room.width();
      vertical = fixed + f.scrolled.height() + (horizontal ? sb : 0) > room.height();
    }
    f.client = {std::min(room.width(), f.scrolled.width() + 2 * off + (vertical ? sb : 0)),
                std::min(room.height(), fixed + f.scrolled.height() + (horizontal ? sb : 0))};
    const int across = f.client.width() - 2 * off;
    if (top >= 0 && bar_right > across) f.key_bar_scale = static_cast<double>(across) / bar_right;
  }

  const form::Rect r = s.rect();
  f.frame = frame_in(QPoint(r.left, r.top), f.client + frame, available);
  return f;
}

QRect frame_in(const QPoint& at, const QSize& outer, const QRect& available) {
  return {clamp_start(at.x(), outer.width(), available.left(), available.width()),
          clamp_start(at.y(), outer.height(), available.top(), available.height()), outer.width(), outer.height()};
}

QRect fit_own_window(const QSize& wanted, const QRect& available) {
  const QSize frame = frame_of(form::FrameStyle::Normal);
  const QSize client = wanted.boundedTo(room_of(available, frame));
  const QSize outer = client + frame;
  const QPoint centred(available.left() + (available.width() - outer.width()) / 2,
                       available.top() + (available.height() - outer.height()) / 2);
  return {frame_in(centred, outer, available).topLeft() + QPoint(kFrameBorder, kFrameBorder + kCaptionHeight), client};
}

namespace {
// The area of a display of `d` that a driven run gives its windows: all of it but the task bar.
QRect driven_area(form::Size d) { return {0, 0, std::max(1, d.width), std::max(1, d.height - kTaskbarHeight)}; }
}  // namespace

QRect available_area(const form::Screen& s) {
  if (QtHost* host = QtHost::current(); host && !host->driven())
    if (QScreen* scr = QGuiApplication::primaryScreen()) return scr->availableGeometry();
  return driven_area(s.runtime().host().display_size());
}

QRect available_area() {
  QtHost* host = QtHost::current();
  if (host && host->driven()) return driven_area(host->display_size());
  if (QScreen* scr = QGuiApplication::primaryScreen()) return scr->availableGeometry();
  return driven_area(host ? host->display_size() : form::Size{1024, 768});
}

}  // namespace hrb::form_qt
