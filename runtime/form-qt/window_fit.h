// Where a screen's window lies on the display, and how a window larger than the display's
// available area (the display less its task bar) stays usable: the client area goes into a
// scrolling view and the key bar (the bottom row or rows of function keys, 終了 [F12] among them)
// stays below it, always on screen, drawn narrower when it is wider than the window.  A window
// that fits is shown as the screen lays it out, only moved inside the available area.
//
//   const WindowFit f = fit_window(screen, available_area(screen));
//   f.frame          the window on the display, frame included
//   f.client         the client area shown; f.scrolls when it is less than the screen's
//   f.in_key_bar(c)  the control is drawn in the key bar, at f.key_bar_rect(c)
//
// The model keeps the screen's own rect (the programs read it back); only the front end places
// the window so.
#pragma once

#include <QFont>
#include <QPoint>
#include <QRect>
#include <QSize>

#include "runtime/form/control.h"
#include "runtime/form/screen.h"

namespace hrb::form_qt {

// The task bar that a driven run (the scenario runner, the tests, pictures) leaves at the bottom
// of its display: the available area is the display less this.
inline constexpr int kTaskbarHeight = 40;
// Key rows this close above the bottom row of keys belong to the key bar too.
inline constexpr int kKeyRowGap = 12;

struct WindowFit {
  QRect frame;            // the window on the display, with the frame the style gives
  QSize client;           // the client area as shown
  QSize canvas;           // the controls' area as the screen lays it out (below the menu bar)
  bool scrolls = false;   // the client area is less than the screen's: a scrolling view
  QSize scrolled;         // what the scrolling view holds (the canvas less the key bar)
  int key_bar_top = -1;   // where the key bar begins in the canvas; -1: no key bar kept apart
  int key_bar_height = 0;
  double key_bar_scale = 1.0;   // the key bar drawn narrower by this to fit across the window

  bool in_key_bar(const form::Control& c) const;
  // A key bar control's rect in the key bar, and its font there.
  QRect key_bar_rect(const form::Control& c) const;
  QFont key_bar_font(const form::Control& c) const;
  bool operator==(const WindowFit&) const = default;
};

// The top of the key bar in the canvas: the bottom row of shown function keys and the rows of keys
// right above it (kKeyRowGap); -1 when the screen shows no function key.
int key_bar_top(const form::Screen& s);

WindowFit fit_window(const form::Screen& s, const QRect& available);

// A window's frame of `outer` size, asked with its top-left at `at`, moved inside the available
// area (to the area's start where it is the larger): where every screen's window lies.
QRect frame_in(const QPoint& at, const QSize& outer, const QRect& available);

// A window of the front end's own (the print preview) asking for a client area of `wanted`: its
// client area's rect on the display (as QWidget::setGeometry takes it), as large as asked up to
// what the available area holds inside a screen's frame, and the window centred in the area.
QRect fit_own_window(const QSize& wanted, const QRect& available);

// The area a screen's window is fitted into: in the program, the available area of the primary
// screen (Qt's availableGeometry, the task bar left out); in a driven run and for a picture, the
// display the model was given (Host::display_size) less kTaskbarHeight at the bottom.
QRect available_area(const form::Screen& s);
// The same for a window of no screen: the driven run's display when one runs, else the primary
// screen's available area.
QRect available_area();

}  // namespace hrb::form_qt
