// One screen of the form model drawn with Qt Widgets: a top-level window at the screen's
// geometry (its frame per the frame style), the menu bar, and one widget per control at the
// control's pixel geometry.  The window only shows the model: it re-reads a control whenever
// the model says the control changed (sync), and the host turns user input on its widgets into
// the model's input calls.  Screen windows have no Qt parent, so a hidden or minimised opener
// (the start controller) never hides the screens it opened.
#pragma once

#include <QImage>
#include <QWidget>

#include <map>
#include <set>
#include <vector>

#include "runtime/form/control.h"
#include "runtime/form/host.h"
#include "runtime/form/screen.h"
#include "runtime/form-qt/window_fit.h"

class QAction;
class QMenu;
class QMenuBar;
class QScrollArea;
class QTableWidget;

namespace hrb::form_qt {

class QtHost;

// Frame metrics of the windows the screens were designed for: a screen's rect is the outer
// frame; the controls lie in the client area below the title bar and the menu bar.
inline constexpr int kFrameBorder = 3;
inline constexpr int kCaptionHeight = 19;
inline constexpr int kMenuBarHeight = 20;
// How far below the client area a screen's bottom row of keys may reach and still be shown whole
// (the window grows by that much).
inline constexpr int kKeyRowSlack = 10;
// Pixels of the view kept around a grid's current cell brought into view.
inline constexpr int kCellMargin = 2;

// Whether the front end draws a control of this kind (the screen itself, timers, menu items and
// screen-print controls have no widget of their own in the client area).
bool has_widget(form::ControlKind k);
// Where the front end draws a control in the client area: its rect, a combo box one line high
// (its rect also holds its drop-down list).
QRect drawn_rect(const form::Control& c);
// The numeric boxes of a screen that stand in one column, drawn in one font so that a column of
// figures and its total show in one size: fields with a numeric picture and one font whose left
// edges and whose right edges each lie within kColumnSlack pixels of another's of the column (a
// column's rows and its total are laid out by hand, a pixel apart at times), shown or hidden,
// of a control array or not.  The columns from left to right; a box no other lines up with is a
// column of its own.
inline constexpr int kColumnSlack = 2;
std::vector<std::vector<const form::Control*>> box_columns(const form::Screen& s);
// The client area of a screen's window: its rect less the frame and the title bar when it has
// them (the menu bar, when there is one, takes its top).
QSize client_size_of(const form::Screen& s);

class ScreenWindow : public QWidget {
 public:
  // host: the live host that takes the window's input; nullptr for a picture-only copy.
  ScreenWindow(form::Screen& screen, QtHost* host);
  ~ScreenWindow() override;

  form::Screen* screen() const { return screen_; }
  // The screen is going away: forget every model object (the widgets may outlive it briefly).
  void detach();

  // Re-read everything from the model / one control's changed aspect.
  void sync_all();
  void sync(form::Control& c, form::Change what, int row = -1, int col = -1);
  // Show, hide or minimise the window as the screen says.
  void sync_shown();
  // Give the Qt focus to the widget of the model's focus control.
  void sync_focus();

  QWidget* widget_of(const form::Control& c) const;
  // The control whose widget is w or holds w (a combo's line edit, a grid's viewport ...).
  form::Control* control_of(const QObject* w) const;
  bool is_entry_widget(const form::Control& c) const;

  // The client area as drawn (menu bar and controls), and the whole window with the frame that
  // the frame style gives, drawn the way the screens were designed (title bar, borders).
  QImage grab_client();
  QImage grab_framed(bool active = true);
  // Outer size (the screen's rect) and the client size inside the frame as shown (less than the
  // screen's when the window scrolls).
  QSize outer_size() const;
  QSize client_size() const;
  // Where the window lies on the display and what of it scrolls (window_fit.h).
  const WindowFit& fit() const { return fit_; }
  // Brings a control into the scrolling view (no effect on a window that fits); a grid, its
  // current cell with the rows above and below it.
  void show_control(const form::Control& c);
  bool has_title_bar() const;

 protected:
  void closeEvent(QCloseEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void paintEvent(QPaintEvent* e) override;

 private:
  void build();
  void build_menu();
  void layout_client();
  QWidget* make_widget(form::Control& c);
  void place(form::Control& c);
  void put(form::Control& c);       // into the canvas or the key bar, at its rect there
  QFont font_of(const form::Control& c) const;
  void apply_font(form::Control& c);
  void fit_boxes_later();           // fit_boxes once the running event's changes are in
  void fit_boxes();
  void show_heads(const QTableWidget& t, const QRect& cell);
  void apply_colors(form::Control& c);
  void sync_content(form::Control& c, form::Change what, int row, int col);
  void sync_grid(form::Control& g, int row, int col);
  void sync_screen(form::Change what);
  void sync_menu_item(form::Control& c);
  void apply_window_flags();
  QRect control_rect(const form::Control& c) const;
  void follow_current_cell(const form::Control& g);
  bool show_current_cell(const form::Control& g);
  int inner_offset() const;         // the drawn border of a frameless screen

  form::Screen* screen_;
  QtHost* host_;
  QWidget* canvas_ = nullptr;
  QMenuBar* bar_ = nullptr;
  QScrollArea* scroll_ = nullptr;   // holds the canvas while the window scrolls
  QWidget* key_bar_ = nullptr;      // the key bar below the scrolling view
  WindowFit fit_;
  std::map<const form::Control*, QWidget*> widgets_;
  std::map<const QObject*, form::Control*> controls_;
  std::map<const form::Control*, QAction*> actions_;
  std::map<const form::Control*, QMenu*> menus_;
  std::set<const form::Control*> stale_grids_;   // hidden grids whose widget has not their cells
  bool syncing_ = false;
  std::vector<std::vector<const form::Control*>> columns_;   // box_columns
  bool columns_stale_ = true;       // a box moved or took another font since they were found
  bool fit_pending_ = false;
};

}  // namespace hrb::form_qt
