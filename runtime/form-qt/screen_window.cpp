#include "runtime/form-qt/screen_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QShowEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLinearGradient>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <qdrawutil.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>

#include "runtime/form-qt/look.h"
#include "runtime/form-qt/qt_host.h"
#include "runtime/form-qt/widgets.h"
#include "runtime/decimal/edit.h"
#include "runtime/form/runtime.h"
#include "runtime/text/text.h"

namespace hrb::form_qt {

using form::Change;
using form::Control;
using form::ControlKind;

namespace {

Qt::Alignment qt_align(form::Align a, Qt::Alignment fallback) {
  switch (a) {
    case form::Align::Left: return Qt::AlignLeft;
    case form::Align::Center: return Qt::AlignHCenter;
    case form::Align::Right: return Qt::AlignRight;
    case form::Align::Default: break;
  }
  return fallback;
}

// A caption without its padding.
QString caption(const Control& c) { return qs(text::rtrim(c.text())); }

// Captions keep their CR LF line breaks as new lines.
QString lines(const std::string& cp932) {
  QString s = qs(cp932);
  s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  s.replace('\r', '\n');
  return s;
}

// Colours of one widget: the back colour on the roles its kind paints its face with, the fore
// colour on its text roles.  Disabled text stays grey.
void set_roles(QWidget* w, std::initializer_list<QPalette::ColorRole> back_roles, const QColor& back,
               std::initializer_list<QPalette::ColorRole> fore_roles, const QColor& fore) {
  QPalette p = w->palette();
  for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    for (QPalette::ColorRole r : back_roles) p.setColor(g, r, back);
    if (g != QPalette::Disabled)
      for (QPalette::ColorRole r : fore_roles) p.setColor(g, r, fore);
  }
  w->setPalette(p);
}

// Brings the current cell's column into view sideways: a grid wider than its box would otherwise
// take typing into a column the user cannot see.  The rows follow the model's top row instead.
void show_current_col(QTableWidget* t, const Control& g) {
  const int col = g.current_col();
  if (col < 1 || col > t->columnCount() || t->rowCount() == 0) return;
  QHeaderView* h = t->horizontalHeader();
  const int x = h->sectionViewportPosition(col - 1), w = h->sectionSize(col - 1);
  QScrollBar* bar = t->horizontalScrollBar();
  if (x < 0) bar->setValue(bar->value() + x);
  else if (int over = std::min(x + w - t->viewport()->width(), x); over > 0) bar->setValue(bar->value() + over);
}

// The rows follow the model's top row.  The grid's own scroll bar across its bottom can take the
// last row the model counts as shown: then the grid scrolls on by whole rows until the current
// row shows (its last pixels under the frame aside).
void show_current_row(QTableWidget* t, const Control& g) {
  const int row = g.current_row();
  if (row < 1 || row > t->rowCount()) return;
  QScrollBar* bar = t->verticalScrollBar();
  while (bar->value() < bar->maximum() &&
         t->rowViewportPosition(row - 1) + t->rowHeight(row - 1) > t->viewport()->height() + kCellMargin)
    bar->setValue(bar->value() + 1);
}

}  // namespace

ScreenWindow::ScreenWindow(form::Screen& screen, QtHost* host)
    : QWidget(nullptr), screen_(&screen), host_(host) {
  setAttribute(Qt::WA_InputMethodEnabled, false);
  setPalette(classic_palette());
  setFocusPolicy(Qt::NoFocus);
  apply_window_flags();
  QImage icon = load_image(screen.def().icon());
  if (!icon.isNull()) setWindowIcon(QIcon(QPixmap::fromImage(icon)));
  build();
  sync_all();
}

ScreenWindow::~ScreenWindow() = default;

void ScreenWindow::detach() {
  screen_ = nullptr;
  for (auto& [c, w] : widgets_) {
    if (auto* t = qobject_cast<QTableWidget*>(w))
      if (auto* d = dynamic_cast<GridDelegate*>(t->itemDelegate())) d->forget();
  }
  widgets_.clear();
  controls_.clear();
  actions_.clear();
  menus_.clear();
}

bool ScreenWindow::has_title_bar() const {
  return screen_ && screen_->def().frame_style() != form::FrameStyle::None;
}

int ScreenWindow::inner_offset() const { return has_title_bar() || !screen_ ? 0 : kFrameBorder; }

QSize ScreenWindow::outer_size() const {
  if (!screen_) return size();
  form::Rect r = screen_->rect();
  return {std::max(1, r.width), std::max(1, r.height)};
}

bool has_widget(ControlKind k) {
  return !(k == ControlKind::Screen || k == ControlKind::Timer || k == ControlKind::MenuItem || k == ControlKind::Print);
}

QSize client_size_of(const form::Screen& s) {
  const form::Rect r = s.rect();
  const QSize o(std::max(1, r.width), std::max(1, r.height));
  QSize client = o;
  if (s.def().frame_style() != form::FrameStyle::None)
    client = {std::max(1, o.width() - 2 * kFrameBorder), std::max(1, o.height() - 2 * kFrameBorder - kCaptionHeight)};
  // The bottom row of keys of most screens reaches a few pixels below the client area that this
  // frame leaves (the frames they were laid out for were a little smaller): the window grows to
  // show those keys whole instead of cutting them off.  Anything lying further out stays outside.
  const int bar = s.menu_bar().empty() ? 0 : kMenuBarHeight;
  int height = client.height();
  for (const Control* c : s.controls()) {
    if (!c->visible() || (c->kind() != ControlKind::FunctionKey && c->kind() != ControlKind::Button)) continue;
    const QRect d = drawn_rect(*c);
    const int below = bar + d.top() + d.height() - client.height();
    if (below > 0 && below <= kKeyRowSlack) height = std::max(height, client.height() + below);
  }
  return {client.width(), height};
}

QSize ScreenWindow::client_size() const {
  if (!screen_) return size();
  return fit_.client;
}

void ScreenWindow::apply_window_flags() {
  Qt::WindowFlags f = Qt::Window | Qt::CustomizeWindowHint;
  switch (screen_->def().frame_style()) {
    case form::FrameStyle::Normal:
      f |= Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;
      break;
    case form::FrameStyle::Fixed:
      f |= Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
      break;
    case form::FrameStyle::Dialog:
      f |= Qt::WindowTitleHint;            // no system menu, so no close box
      break;
    case form::FrameStyle::None:
      f = Qt::Window | Qt::FramelessWindowHint;
      break;
  }
  setWindowFlags(f);
}

void ScreenWindow::build() {
  std::vector<Control*> bar_items = screen_->menu_bar();
  if (!bar_items.empty()) {
    bar_ = new QMenuBar(this);
    bar_->setNativeMenuBar(false);
    build_menu();
  }
  canvas_ = new QWidget(this);
  canvas_->setAutoFillBackground(true);
  layout_client();
  std::vector<std::pair<long, QWidget*>> lowered;
  for (Control* c : screen_->controls()) {
    if (!has_widget(c->kind())) continue;
    QWidget* w = make_widget(*c);
    if (!w) continue;
    w->setFocusPolicy(Qt::NoFocus);
    widgets_[c] = w;
    controls_[w] = c;
    if (c->kind() == ControlKind::GroupBox || c->kind() == ControlKind::Rectangle)
      lowered.emplace_back(long(c->rect().width) * c->rect().height, w);
  }
  // Frames lie under what they frame: the largest lowest.
  std::sort(lowered.begin(), lowered.end(), [](auto& a, auto& b) { return a.first < b.first; });
  for (auto& [area, w] : lowered) w->lower();
}

// The menu bar across the top in the bar items' font, one line high; the controls below it, in a
// scrolling view with the key bar under it when the window is larger than the available area.
void ScreenWindow::layout_client() {
  fit_ = fit_window(*screen_, available_area(*screen_));
  const QSize cs = fit_.client;
  const int off = inner_offset();
  int top = off;
  if (bar_) {
    std::vector<Control*> items = screen_->menu_bar();
    QFont f = items.empty() ? font() : qt_font(items.front()->font());
    bar_->setFont(f);
    // As high as its items need: a bar too low for them folds them all away.
    int h = std::max(kMenuBarHeight, bar_->heightForWidth(cs.width() - 2 * off));
    h = std::max(h, bar_->sizeHint().height());
    bar_->setGeometry(off, off, cs.width() - 2 * off, h);
    top += h;
  }
  const int below = std::max(0, cs.height() - top - off);
  if (!fit_.scrolls) {
    if (scroll_) {
      scroll_->takeWidget();
      canvas_->setParent(this);
      canvas_->show();
      delete scroll_;
      scroll_ = nullptr;
    }
    if (key_bar_) key_bar_->hide();
    canvas_->setGeometry(off, top, cs.width() - 2 * off, below);
  } else {
    if (!scroll_) {
      scroll_ = new QScrollArea(this);
      scroll_->setFrameShape(QFrame::NoFrame);
      scroll_->setWidgetResizable(false);
      scroll_->setFocusPolicy(Qt::NoFocus);
      scroll_->setBackgroundRole(QPalette::Window);
      scroll_->setWidget(canvas_);
      scroll_->show();
    }
    if (!key_bar_) {
      key_bar_ = new QWidget(this);
      key_bar_->setAutoFillBackground(true);
    }
    key_bar_->setPalette(canvas_->palette());
    const int keys = std::min(fit_.key_bar_height, below);
    scroll_->setGeometry(off, top, cs.width() - 2 * off, below - keys);
    canvas_->resize(fit_.scrolled);
    key_bar_->setGeometry(off, top + below - keys, cs.width() - 2 * off, keys);
    key_bar_->setVisible(keys > 0);
  }
  for (auto& [c, w] : widgets_) put(*const_cast<Control*>(c));
}

void ScreenWindow::build_menu() {
  // Bar items with items under them are drop-downs, the others commands of the bar itself.
  std::function<void(Control*, QMenu*)> add = [&](Control* item, QMenu* into) {
    std::vector<Control*> kids = item->menu_children();
    form::Runtime* rt = &screen_->runtime();
    if (kids.empty()) {
      QAction* a = into ? into->addAction(QString()) : bar_->addAction(QString());
      actions_[item] = a;
      controls_[a] = item;
      QObject::connect(a, &QAction::triggered, this, [this, item, rt] {
        if (screen_ && host_) host_->input([&] { rt->click(*item); });
      });
    } else {
      QMenu* m = into ? into->addMenu(QString()) : bar_->addMenu(QString());
      m->setFont(qt_font(item->font()));
      menus_[item] = m;
      actions_[item] = m->menuAction();
      controls_[m] = item;
      for (Control* k : kids) add(k, m);
    }
  };
  for (Control* item : screen_->menu_bar()) add(item, nullptr);
}

QWidget* ScreenWindow::make_widget(Control& c) {
  form::Runtime* rt = &screen_->runtime();
  QWidget* w = nullptr;
  switch (c.kind()) {
    case ControlKind::Label: {
      auto* l = new QLabel(canvas_);   // filled or not: apply_colors
      l->setTextFormat(Qt::PlainText);
      l->setAlignment(qt_align(c.align(), Qt::AlignLeft) | Qt::AlignVCenter);
      w = l;
      break;
    }
    case ControlKind::Field:
    case ControlKind::Edit: {
      auto* e = new FieldEdit(canvas_);
      e->setAlignment(qt_align(c.align(), Qt::AlignLeft) | Qt::AlignVCenter);
      Qt::InputMethodHints hints = Qt::ImhNone;
      if (c.pattern() && !c.pattern()->is_text())
        hints |= Qt::ImhFormattedNumbersOnly | Qt::ImhLatinOnly;
      else if (c.def().ime == form::Ime::Off)
        hints |= Qt::ImhLatinOnly | Qt::ImhPreferLatin;
      e->setInputMethodHints(hints);
      if (c.def().masked) e->setEchoMode(QLineEdit::Password);
      w = e;
      break;
    }
    case ControlKind::MultiEdit:
      w = new MultiEdit(canvas_);
      break;
    case ControlKind::Button:
    case ControlKind::FunctionKey: {
      auto* b = new QPushButton(canvas_);
      b->setAutoDefault(false);
      QObject::connect(b, &QPushButton::clicked, this, [this, rt, cc = &c] {
        if (screen_ && host_) host_->input([&] { rt->click(*cc); });
      });
      w = b;
      break;
    }
    case ControlKind::ImageButton: {
      auto* b = new ImageButton(canvas_);
      b->setAutoDefault(false);
      QObject::connect(b, &QPushButton::clicked, this, [this, rt, cc = &c] {
        if (screen_ && host_) host_->input([&] { rt->click(*cc); });
      });
      w = b;
      break;
    }
    case ControlKind::CheckBox:
    case ControlKind::OptionButton: {
      QAbstractButton* b = c.kind() == ControlKind::CheckBox ? static_cast<QAbstractButton*>(new CheckButton(canvas_))
                                                            : static_cast<QAbstractButton*>(new OptionButton(canvas_));
      // A check box or option button fills its box with its back colour (a button would fill
      // with the button face's grey).
      b->setBackgroundRole(QPalette::Window);
      b->setAutoFillBackground(true);
      QObject::connect(b, &QAbstractButton::clicked, this, [this, rt, cc = &c] {
        if (screen_ && host_) host_->input([&] { rt->click(*cc); });
      });
      w = b;
      break;
    }
    case ControlKind::GroupBox: {
      auto* g = new QGroupBox(canvas_);
      g->setAttribute(Qt::WA_TransparentForMouseEvents);
      w = g;
      break;
    }
    case ControlKind::Rectangle: {
      auto* r = new RectangleShape(canvas_);
      r->setAttribute(Qt::WA_TransparentForMouseEvents);
      w = r;
      break;
    }
    case ControlKind::Combo: {
      auto* cb = new QComboBox(canvas_);
      cb->setEditable(c.def().editable);
      cb->setInsertPolicy(QComboBox::NoInsert);
      if (cb->lineEdit()) {
        cb->lineEdit()->setContextMenuPolicy(Qt::NoContextMenu);
        cb->lineEdit()->setFocusPolicy(Qt::NoFocus);
        controls_[cb->lineEdit()] = &c;
      }
      QObject::connect(cb, &QComboBox::activated, this, [this, rt, cc = &c](int index) {
        if (screen_ && host_ && !syncing_) host_->input([&] { rt->choose_item(*cc, index + 1); });
      });
      w = cb;
      break;
    }
    case ControlKind::List: {
      auto* l = new QListWidget(canvas_);
      l->setSelectionMode(QAbstractItemView::SingleSelection);
      l->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
      QObject::connect(l, &QListWidget::clicked, this, [this, rt, cc = &c](const QModelIndex& i) {
        if (screen_ && host_ && !syncing_) host_->input([&] { rt->choose_item(*cc, i.row() + 1); });
      });
      QObject::connect(l, &QListWidget::doubleClicked, this, [this, rt, cc = &c](const QModelIndex&) {
        if (screen_ && host_ && !syncing_) host_->input([&] { rt->double_click(*cc); });
      });
      w = l;
      break;
    }
    case ControlKind::Grid: {
      auto* t = new QTableWidget(canvas_);
      t->setItemDelegate(new GridDelegate(t, &c));
      t->setTextElideMode(Qt::ElideNone);
      t->setEditTriggers(QAbstractItemView::NoEditTriggers);
      t->setSelectionMode(QAbstractItemView::NoSelection);
      t->setWordWrap(false);
      t->setCornerButtonEnabled(false);
      t->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
      t->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
      t->horizontalHeader()->setHighlightSections(false);
      t->verticalHeader()->setHighlightSections(false);
      t->horizontalHeader()->setMinimumSectionSize(0);
      t->verticalHeader()->setMinimumSectionSize(1);
      t->viewport()->setAttribute(Qt::WA_InputMethodEnabled, true);
      t->setAttribute(Qt::WA_InputMethodEnabled, true);
      t->setGridStyle(Qt::SolidLine);
      // Sideways by pixels, so that the last column of a grid wider than its box can be seen
      // whole; rows scroll by whole rows, as the model's top row counts them.
      t->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
      // The bars' ranges settle after the columns are laid out (a bar that appears narrows the
      // other side): the current column is brought into view again then.
      QObject::connect(t->horizontalScrollBar(), &QScrollBar::rangeChanged, t, [this, t, cc = &c] {
        if (!screen_) return;
        show_current_col(t, *cc);
        show_current_row(t, *cc);
        follow_current_cell(*cc);
      });
      controls_[t->viewport()] = &c;
      QObject::connect(t, &QTableWidget::cellPressed, this, [this, rt, cc = &c](int r, int col) {
        if (screen_ && host_) host_->input([&] { rt->click_cell(*cc, r + 1, col + 1); });
      });
      QObject::connect(t, &QTableWidget::cellDoubleClicked, this, [this, rt, cc = &c](int r, int col) {
        // The first press of the double click came as cellPressed.
        if (screen_ && host_) host_->input([&] { rt->second_click_cell(*cc, r + 1, col + 1); });
      });
      QObject::connect(t->horizontalHeader(), &QHeaderView::sectionPressed, this, [this, rt, cc = &c](int col) {
        if (screen_ && host_) host_->input([&] { rt->click_cell(*cc, 0, col + 1); });
      });
      QObject::connect(t->verticalHeader(), &QHeaderView::sectionPressed, this, [this, rt, cc = &c](int r) {
        if (screen_ && host_) host_->input([&] { rt->click_cell(*cc, r + 1, 0); });
      });
      w = t;
      break;
    }
    case ControlKind::ScrollBar: {
      auto* s = new QScrollBar(c.def().vertical ? Qt::Vertical : Qt::Horizontal, canvas_);
      // A drag of the thumb raises CHANGE at each move and ENDSCROLL once at the release; a
      // click on an arrow or the track (or a key, the wheel) is one whole scroll: CHANGE, then
      // ENDSCROLL.
      struct Drag {
        bool on = false, moved = false;
      };
      auto drag = std::make_shared<Drag>();
      QObject::connect(s, &QScrollBar::sliderPressed, this, [drag] { *drag = Drag{true, false}; });
      QObject::connect(s, &QScrollBar::sliderReleased, this, [this, rt, drag, cc = &c] {
        const bool moved = drag->on && drag->moved;
        *drag = Drag{};
        if (!moved || !screen_ || !host_) return;
        host_->input([&] { rt->drag_scroll_end(*cc); });
      });
      QObject::connect(s, &QScrollBar::actionTriggered, this, [this, rt, s, drag, cc = &c](int action) {
        if (!screen_ || !host_ || syncing_) return;
        int pos = s->sliderPosition();
        if (action == QAbstractSlider::SliderMove && drag->on) {
          host_->input([&] {
            if (rt->drag_scroll_by_user(*cc, pos)) drag->moved = true;
          });
        } else {
          host_->input([&] { rt->scroll_by_user(*cc, pos); });
        }
        // The model may keep another position: show what it keeps once Qt is done.
        QMetaObject::invokeMethod(this, [this, cc] { if (screen_) sync(*cc, Change::Scroll); }, Qt::QueuedConnection);
      });
      w = s;
      break;
    }
    case ControlKind::Picture:
      w = new Picture(canvas_);
      break;
    default:
      break;
  }
  return w;
}

QRect ScreenWindow::control_rect(const Control& c) const {
  return fit_.in_key_bar(c) ? fit_.key_bar_rect(c) : drawn_rect(c);
}

QFont ScreenWindow::font_of(const Control& c) const {
  return fit_.in_key_bar(c) ? fit_.key_bar_font(c) : qt_font(c.font());
}

QRect drawn_rect(const Control& c) {
  form::Rect r = c.rect();
  int h = r.height;
  // A combo box's rect holds its drop-down list; the box itself is one line high.
  if (c.kind() == ControlKind::Combo) h = std::min(h, std::max(18, c.font_size() + 10));
  return {r.left, r.top, std::max(0, r.width), std::max(0, h)};
}

// A control that moves may move the key bar (a key) or change what scrolls: the window is laid
// out again then, else only the control is put where it now lies.
void ScreenWindow::place(Control& c) {
  if (fit_.scrolls || c.kind() == ControlKind::FunctionKey) {
    if (fit_window(*screen_, available_area(*screen_)) != fit_) {
      sync_screen(Change::Geometry);
      return;
    }
  }
  put(c);
}

void ScreenWindow::put(Control& c) {
  QWidget* w = widget_of(c);
  if (!w) return;
  QWidget* into = fit_.in_key_bar(c) && key_bar_ ? key_bar_ : canvas_;
  bool font = into == key_bar_;          // the key bar draws its keys in a font of its own
  if (w->parentWidget() != into) {
    w->setParent(into);
    w->setVisible(c.visible());
    font = true;
  }
  w->setGeometry(control_rect(c));
  // A box, a check or option button and a group box are fitted to their size.
  if (font || is_entry_widget(c) || c.kind() == ControlKind::CheckBox || c.kind() == ControlKind::OptionButton ||
      c.kind() == ControlKind::GroupBox)
    apply_font(c);
}

// A text is never cut at its box's edge: a field's edited text, whole with its currency sign and
// its minus, a check or option button's caption and a group box's title are drawn in a narrower
// font, and where that is not enough a smaller one, in a box that has no room for them
// (fit_font).  A field is fitted to the widest texts its picture edits, so that all its values
// show in one size, and with the other boxes of its column (box_columns), so that a column and
// its total show in one size too: after the changes of the running event, once (fit_boxes).
void ScreenWindow::apply_font(Control& c) {
  QWidget* w = widget_of(c);
  if (!w) return;
  const QFont f = font_of(c);
  if (auto* e = dynamic_cast<FieldEdit*>(w)) {
    const EditPattern* p = c.kind() == ControlKind::Field ? c.pattern() : nullptr;
    const QStringList widest = p ? widest_texts(*p) : QStringList();
    e->set_fit(f, widest);
    if (widest.isEmpty()) {
      e->show_in(f);                     // a free text, in the font as it is
    } else {
      columns_stale_ = true;
      fit_boxes_later();
    }
  } else if (c.kind() == ControlKind::CheckBox || c.kind() == ControlKind::OptionButton) {
    auto* b = static_cast<QAbstractButton*>(w);
    w->setFont(fit_font(f, b->text().split('\n'), caption_room(*b)));
  } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
    w->setFont(fit_font(f, {g->title()}, caption_room(*g)));
  } else {
    w->setFont(f);
  }
}

std::vector<std::vector<const Control*>> box_columns(const form::Screen& s) {
  struct Box {
    const Control* c;
    QRect r;
  };
  std::vector<Box> boxes;
  for (const Control* c : s.controls())
    if (c->kind() == ControlKind::Field && c->pattern() && !c->pattern()->is_text()) boxes.push_back({c, drawn_rect(*c)});
  std::sort(boxes.begin(), boxes.end(), [](const Box& a, const Box& b) { return a.r.left() < b.r.left(); });
  // Boxes joined into columns: each box points at another of its column, further left, the
  // column's first at itself.
  std::vector<std::size_t> up(boxes.size());
  for (std::size_t i = 0; i < up.size(); ++i) up[i] = i;
  const auto first = [&up](std::size_t i) {
    while (up[i] != i) i = up[i] = up[up[i]];
    return i;
  };
  for (std::size_t i = 0; i < boxes.size(); ++i)
    for (std::size_t j = i + 1; j < boxes.size() && boxes[j].r.left() - boxes[i].r.left() <= kColumnSlack; ++j)
      if (std::abs((boxes[j].r.left() + boxes[j].r.width()) - (boxes[i].r.left() + boxes[i].r.width())) <= kColumnSlack &&
          boxes[i].c->font() == boxes[j].c->font()) {
        const std::size_t a = first(i), b = first(j);
        up[std::max(a, b)] = std::min(a, b);
      }
  std::map<std::size_t, std::vector<const Control*>> by_first;
  for (std::size_t i = 0; i < boxes.size(); ++i) by_first[first(i)].push_back(boxes[i].c);
  std::vector<std::vector<const Control*>> out;
  for (auto& [i, column] : by_first) out.push_back(std::move(column));
  return out;
}

void ScreenWindow::fit_boxes_later() {
  if (fit_pending_) return;
  fit_pending_ = true;
  QMetaObject::invokeMethod(this, [this] { fit_boxes(); }, Qt::QueuedConnection);
}

// Each column of numeric boxes in the narrowest font one of them needs alone (a narrower
// stretch, then a smaller size, has room for what a wider one has).
void ScreenWindow::fit_boxes() {
  if (!fit_pending_ || !screen_) return;
  fit_pending_ = false;
  if (columns_stale_) {
    columns_ = box_columns(*screen_);
    columns_stale_ = false;
  }
  const auto stretch = [](const QFont& f) { return f.stretch() == QFont::AnyStretch ? 100 : f.stretch(); };
  std::vector<FieldEdit*> boxes;
  for (const std::vector<const Control*>& column : columns_) {
    boxes.clear();
    QFont narrowest;
    for (const Control* c : column) {
      auto* e = dynamic_cast<FieldEdit*>(widget_of(*c));
      if (!e) continue;
      const QFont f = e->own_fit();
      if (boxes.empty() || f.pixelSize() < narrowest.pixelSize() ||
          (f.pixelSize() == narrowest.pixelSize() && stretch(f) < stretch(narrowest)))
        narrowest = f;
      boxes.push_back(e);
    }
    for (FieldEdit* e : boxes) e->show_in(narrowest);
  }
}

void ScreenWindow::showEvent(QShowEvent* e) {
  fit_boxes();
  QWidget::showEvent(e);
}

void ScreenWindow::show_control(const Control& c) {
  QWidget* w = widget_of(c);
  if (!scroll_ || !w || !canvas_->isAncestorOf(w)) return;
  if (c.kind() == ControlKind::Grid && show_current_cell(c)) return;
  scroll_->ensureWidgetVisible(w, 8, 8);
}

// A grid with the focus keeps its current cell in the scrolling view as the cell moves: the user
// types into a cell he sees whole.
void ScreenWindow::follow_current_cell(const Control& g) {
  if (scroll_ && screen_->focus() == &g) show_current_cell(g);
}

// Scrolls the window's view just enough to show the grid's current cell whole (with the frame
// drawn around it), and with it the rows above and below it where the view has room: the user
// sees where the cursor goes next, and the last row that takes input shows with the totals row
// below it, whose figures the typing changes.  False when the grid has no current cell shown.
bool ScreenWindow::show_current_cell(const Control& g) {
  auto* t = qobject_cast<QTableWidget*>(widget_of(g));
  if (!scroll_ || !t || !canvas_->isAncestorOf(t)) return false;
  const int row = g.current_row(), col = g.current_col();
  if (row < 1 || col < 1 || row > t->rowCount() || col > t->columnCount()) return false;
  const QRect cell = t->visualRect(t->model()->index(row - 1, col - 1));
  if (!cell.isValid()) return false;
  QRect around = cell;
  for (int next : {row - 2, row})
    if (next >= 0 && next < t->rowCount()) around |= t->visualRect(t->model()->index(next, col - 1));
  // Only the rows the grid's own view shows: one it scrolls to is not in the window's canvas.
  around = (around & t->viewport()->rect()) | cell;
  const auto ensure = [this](const QRect& r) {
    const QPoint mid = r.center();
    scroll_->ensureVisible(mid.x(), mid.y(), r.width() / 2 + kCellMargin, r.height() / 2 + kCellMargin);
  };
  const QRect in_canvas(t->viewport()->mapTo(canvas_, cell.topLeft()), cell.size());
  ensure(QRect(t->viewport()->mapTo(canvas_, around.topLeft()), around.size()));
  ensure(in_canvas);      // the cell itself whole should the view be too low for its neighbours
  show_heads(*t, in_canvas);
  return true;
}

// A grid's heads come back with its first row and its first column: while the view shows the
// top of the grid's rows, it is scrolled up as far as the current cell (`cell`, in the canvas)
// stays whole in it, so that the column captions above the rows and what lies above the grid
// (the screen's title) show; likewise leftwards for the row captions while it shows the left
// edge of the grid's columns.
void ScreenWindow::show_heads(const QTableWidget& t, const QRect& cell) {
  const QPoint rows = t.viewport()->mapTo(canvas_, QPoint(0, 0));
  const QSize view = scroll_->viewport()->size();
  const auto raise = [](QScrollBar* bar, int edge, int extent, int cell_end) {
    if (edge < bar->value() || edge >= bar->value() + extent) return;
    bar->setValue(std::min(bar->value(), std::max(0, cell_end + kCellMargin - extent)));
  };
  raise(scroll_->verticalScrollBar(), rows.y(), view.height(), cell.top() + cell.height());
  raise(scroll_->horizontalScrollBar(), rows.x(), view.width(), cell.left() + cell.width());
}

void ScreenWindow::apply_colors(Control& c) {
  QWidget* w = widget_of(c);
  if (!w) return;
  QColor back = qt_color(c.back_color(), classic_palette());
  QColor fore = qt_color(c.fore_color(), classic_palette());
  switch (c.kind()) {
    case ControlKind::Label:
      // A label with no back colour of its own lets what lies under it show (the menus put
      // labels over their picture); one given a colour fills its box with it.
      w->setAutoFillBackground(c.def().back.has_value() || !(c.back_color() == c.screen().def().background()));
      set_roles(w, {QPalette::Window}, back, {QPalette::WindowText}, fore);
      break;
    case ControlKind::CheckBox:
    case ControlKind::OptionButton:
    case ControlKind::GroupBox:
      set_roles(w, {QPalette::Window}, back, {QPalette::WindowText}, fore);
      break;
    case ControlKind::Button:
    case ControlKind::FunctionKey:
    case ControlKind::ImageButton:
      set_roles(w, {QPalette::Button}, back, {QPalette::ButtonText}, fore);
      break;
    case ControlKind::Field:
    case ControlKind::Edit:
    case ControlKind::MultiEdit:
    case ControlKind::List:
    case ControlKind::Grid:
      set_roles(w, {QPalette::Base}, back, {QPalette::Text}, fore);
      break;
    case ControlKind::Combo:
      // A drop-down list paints its face with the button role, an editable one with the base.
      set_roles(w, {QPalette::Base, QPalette::Button}, back, {QPalette::Text, QPalette::ButtonText}, fore);
      break;
    case ControlKind::Rectangle:
      static_cast<RectangleShape*>(w)->set_colors(fore, back);
      break;
    case ControlKind::ScrollBar:
      set_roles(w, {QPalette::Button}, back, {}, fore);
      break;
    default:
      break;
  }
}

QWidget* ScreenWindow::widget_of(const Control& c) const {
  auto it = widgets_.find(&c);
  return it == widgets_.end() ? nullptr : it->second;
}

Control* ScreenWindow::control_of(const QObject* o) const {
  for (; o; o = o->parent()) {
    auto it = controls_.find(o);
    if (it != controls_.end()) return it->second;
    if (o == this) break;
  }
  return nullptr;
}

bool ScreenWindow::is_entry_widget(const Control& c) const {
  switch (c.kind()) {
    case ControlKind::Field:
    case ControlKind::Edit:
    case ControlKind::MultiEdit:
      return true;
    default:
      return false;
  }
}

// ---- keeping in step with the model

void ScreenWindow::sync_all() {
  if (!screen_) return;
  sync_screen(Change::Geometry);
  sync_screen(Change::Text);
  sync_screen(Change::Colors);
  for (Control* c : screen_->controls()) {
    if (c->kind() == ControlKind::Screen) continue;
    if (c->kind() == ControlKind::MenuItem) {
      sync_menu_item(*c);
      continue;
    }
    if (!widget_of(*c)) continue;
    for (Change ch : {Change::Geometry, Change::Font, Change::Colors, Change::State, Change::Text, Change::Items,
                      Change::Selection, Change::Scroll, Change::Cells, Change::Image})
      sync(*c, ch);
  }
  sync_focus();
}

void ScreenWindow::sync(Control& c, Change what, int row, int col) {
  if (!screen_) return;
  if (c.kind() == ControlKind::Screen) {
    sync_screen(what);
    return;
  }
  if (c.kind() == ControlKind::MenuItem) {
    sync_menu_item(c);
    return;
  }
  QWidget* w = widget_of(c);
  if (!w) return;
  syncing_ = true;
  switch (what) {
    case Change::Geometry:
      place(c);
      if (c.kind() == ControlKind::Grid) sync_grid(c, -1, -1);
      break;
    case Change::Font:
      apply_font(c);
      if (c.kind() == ControlKind::Grid) {
        auto* t = static_cast<QTableWidget*>(w);
        t->horizontalHeader()->setFont(qt_font(c.font()));
        t->verticalHeader()->setFont(qt_font(c.font()));
      }
      break;
    case Change::Colors:
      if (c.kind() == ControlKind::Grid && row >= 0) sync_grid(c, row, col);
      else apply_colors(c);
      break;
    case Change::State:
      w->setVisible(c.visible());
      w->setEnabled(c.enabled() && !c.offers_nothing());
      if (c.kind() == ControlKind::Grid) sync_grid(c, -2, -2);
      break;
    case Change::Focus:
      sync_focus();
      break;
    default:
      sync_content(c, what, row, col);
      break;
  }
  syncing_ = false;
}

void ScreenWindow::sync_content(Control& c, Change what, int row, int col) {
  QWidget* w = widget_of(c);
  switch (c.kind()) {
    case ControlKind::Label:
      static_cast<QLabel*>(w)->setText(lines(c.display_text()));
      break;
    case ControlKind::Field:
    case ControlKind::Edit:
      static_cast<FieldEdit*>(w)->show_text(qs(c.display_text()));
      break;
    case ControlKind::MultiEdit:
      static_cast<MultiEdit*>(w)->show_text(lines(c.display_text()));
      break;
    case ControlKind::Button:
      static_cast<QPushButton*>(w)->setText(lines(std::string(text::rtrim(c.text()))));
      break;
    case ControlKind::FunctionKey: {
      // A key whose caption comes to show no function is drawn disabled from then on, and the
      // other way round.  A blank one shows its key's name greyed ("F3"), as the screens show a
      // key they have no use for: a blank disabled face would look like a live one.
      std::string caption(text::rtrim(c.text()));
      const bool inert = c.offers_nothing();
      if (inert && caption.empty())
        if (const std::optional<form::KeyPress> k = c.key(); k && !k->shift && !k->ctrl) caption = form::key_name(*k);
      static_cast<QPushButton*>(w)->setText(lines(caption));
      w->setEnabled(c.enabled() && !inert);
      break;
    }
    case ControlKind::ImageButton: {
      auto* b = static_cast<ImageButton*>(w);
      if (what == Change::Image) b->set_image(load_image(c.image()));
      else b->set_lines(caption(c));
      break;
    }
    case ControlKind::CheckBox:
    case ControlKind::OptionButton: {
      auto* b = static_cast<QAbstractButton*>(w);
      b->setText(lines(std::string(text::rtrim(c.text()))));
      b->setChecked(c.checked());
      apply_font(c);
      break;
    }
    case ControlKind::GroupBox:
      static_cast<QGroupBox*>(w)->setTitle(caption(c));
      apply_font(c);
      break;
    case ControlKind::Combo: {
      auto* cb = static_cast<QComboBox*>(w);
      if (what == Change::Items || cb->count() != c.item_count()) {
        cb->clear();
        for (const std::string& it : c.items()) cb->addItem(qs(it));
      }
      cb->setCurrentIndex(c.selected() - 1);
      if (cb->isEditable()) cb->setEditText(qs(c.display_text()));
      break;
    }
    case ControlKind::List: {
      auto* l = static_cast<QListWidget*>(w);
      if (what == Change::Items || l->count() != c.item_count()) {
        l->clear();
        for (const std::string& it : c.items()) l->addItem(qs(it));
      }
      if (c.selected() >= 1) {
        l->setCurrentRow(c.selected() - 1);
      } else {
        l->clearSelection();
        l->setCurrentRow(-1);
      }
      break;
    }
    case ControlKind::Grid:
      if (what == Change::Cells) sync_grid(c, row, col);
      else sync_grid(c, -2, -2);          // typing into the current cell, its move, the scroll
      break;
    case ControlKind::ScrollBar: {
      auto* s = static_cast<QScrollBar*>(w);
      s->setRange(c.scroll_min(), c.scroll_max());
      s->setSingleStep(std::max(1, c.small_step()));
      s->setPageStep(std::max(1, c.large_step()));
      s->setValue(c.scroll_pos());
      break;
    }
    case ControlKind::Picture:
      static_cast<Picture*>(w)->set_image(load_image(c.image()));
      break;
    default:
      break;
  }
}

// row, col >= 0: that cell (row 0 / column 0 the headers); -1: the whole grid; -2: only the
// current cell, the scroll position and the focus frame.
void ScreenWindow::sync_grid(Control& g, int row, int col) {
  // A hidden grid (one a screen fills only to print it, row after row) is not kept in step: its
  // widget takes the whole grid once it is shown.
  if (!g.visible()) {
    stale_grids_.insert(&g);
    return;
  }
  if (stale_grids_.erase(&g)) row = col = -1;
  auto* t = static_cast<QTableWidget*>(widget_of(g));
  auto* d = dynamic_cast<GridDelegate*>(t->itemDelegate());
  const int rows = g.rows(), cols = g.cols();
  auto set_item = [&](int r, int c) {
    QTableWidgetItem* it = t->item(r - 1, c - 1);
    if (!it) {
      it = new QTableWidgetItem;
      t->setItem(r - 1, c - 1, it);
    }
    const auto& cols_def = g.def().grid.cols;
    Qt::Alignment a = Qt::AlignLeft;
    if (c - 1 < static_cast<int>(cols_def.size()))
      a = qt_align(cols_def[c - 1].align, cols_def[c - 1].pattern.empty() ? Qt::AlignLeft : Qt::AlignRight);
    // A number edited by its pattern comes with the pattern's leading blanks; right-aligned, the
    // cell shows the same without them (and its column is fitted to what it shows).
    QString text = qs(g.cell_display(r, c));
    if (a & Qt::AlignRight) {
      qsizetype blanks = 0;
      while (blanks < text.size() && text[blanks] == ' ') ++blanks;
      text.remove(0, blanks);
    }
    if (it->text() != text) {
      it->setText(text);
      if (d) d->cells_changed(c);
    }
    it->setTextAlignment(a | Qt::AlignVCenter);
    it->setBackground(qt_color(g.cell_back_color(r, c)));
    it->setForeground(qt_color(g.cell_fore_color(r, c)));
  };
  auto set_header = [&](int r, int c) {
    if (r == 0 && c >= 1) {
      QTableWidgetItem* h = t->horizontalHeaderItem(c - 1);
      if (!h) {
        h = new QTableWidgetItem;
        t->setHorizontalHeaderItem(c - 1, h);
      }
      h->setText(qs(g.cell_display(0, c)));
      h->setTextAlignment(Qt::AlignCenter);
    } else if (c == 0 && r >= 1) {
      QTableWidgetItem* h = t->verticalHeaderItem(r - 1);
      if (!h) {
        h = new QTableWidgetItem;
        t->setVerticalHeaderItem(r - 1, h);
      }
      h->setText(qs(g.cell_display(r, 0)));
      h->setTextAlignment(Qt::AlignCenter);
    }
  };
  if (row == -1) {
    t->setRowCount(rows);
    t->setColumnCount(cols);
    if (d) d->cells_changed(0);
    for (int c = 1; c <= cols; ++c) {
      set_header(0, c);
      t->horizontalHeader()->resizeSection(c - 1, g.col_width(c));
    }
    for (int r = 1; r <= rows; ++r) {
      set_header(r, 0);
      for (int c = 1; c <= cols; ++c) set_item(r, c);
    }
    int w0 = g.col_width(0);
    t->verticalHeader()->setVisible(w0 > 0);
    if (w0 > 0) t->verticalHeader()->setFixedWidth(w0);
    // Rows as the model has them: the design's heights, scaled when the screen was fitted; a
    // grid its program made shorter shows fewer rows of the same height.
    t->verticalHeader()->setDefaultSectionSize(g.row_height());
    t->horizontalHeader()->setFixedHeight(std::max(1, g.caption_height()));
  } else if (row >= 0 && col >= 0 && row <= rows && col <= cols) {
    if (t->rowCount() != rows || t->columnCount() != cols) {
      sync_grid(g, -1, -1);
      return;
    }
    if (row == 0 || col == 0) set_header(row, col);
    else set_item(row, col);
  } else if (row >= 0 || col >= 0) {
    sync_grid(g, -1, -1);
    return;
  }
  if (d) d->set_focused(screen_->focus() == &g);
  show_current_col(t, g);
  int top = g.top_row();
  if (top >= 1 && top <= rows && t->columnCount() > 0)
    t->verticalScrollBar()->setValue(top - 1);
  show_current_row(t, g);
  follow_current_cell(g);
  t->viewport()->update();
}

void ScreenWindow::sync_menu_item(Control& c) {
  auto it = actions_.find(&c);
  if (it == actions_.end()) return;
  QAction* a = it->second;
  a->setText(caption(c));
  a->setEnabled(c.enabled());
  a->setVisible(c.visible());
  a->setFont(qt_font(c.font()));
  if (!c.menu_parent()) layout_client();
}

void ScreenWindow::sync_screen(Change what) {
  Control& self = screen_->self();
  switch (what) {
    case Change::Geometry: {
      layout_client();
      setFixedSize(fit_.client);
      move(fit_.frame.topLeft());
      break;
    }
    case Change::Text:
      setWindowTitle(qs(std::string(text::rtrim(screen_->caption()))));
      break;
    case Change::Colors: {
      QPalette p = canvas_->palette();
      p.setColor(QPalette::Window, qt_color(self.back_color()));
      canvas_->setPalette(p);
      break;
    }
    case Change::Font:
      break;
    case Change::State:
      sync_shown();
      canvas_->setAttribute(Qt::WA_TransparentForMouseEvents, !screen_->enabled());
      if (bar_) bar_->setAttribute(Qt::WA_TransparentForMouseEvents, !screen_->enabled());
      break;
    case Change::Focus:
      sync_focus();
      break;
    default:
      break;
  }
}

void ScreenWindow::sync_shown() {
  if (!screen_ || !host_) return;        // a picture-only copy is never shown on the display
  if (!screen_->visible()) {
    hide();
  } else if (screen_->minimised()) {
    if (!isMinimized()) showMinimized();
  } else {
    if (isMinimized()) showNormal();
    else if (!isVisible()) show();
  }
}

void ScreenWindow::sync_focus() {
  if (!screen_) return;
  for (auto& [c, w] : widgets_)
    if (c->kind() == ControlKind::Grid)
      if (auto* d = dynamic_cast<GridDelegate*>(static_cast<QTableWidget*>(w)->itemDelegate())) {
        d->set_focused(screen_->focus() == c);
        static_cast<QTableWidget*>(w)->viewport()->update();
      }
  Control* f = screen_->focus();
  QWidget* w = f ? widget_of(*f) : nullptr;
  if (auto* cb = qobject_cast<QComboBox*>(w); cb && cb->lineEdit()) w = cb->lineEdit();
  if (w && w->isVisible()) {
    w->setFocus(Qt::OtherFocusReason);
    if (f) show_control(*f);
  }
  else if (QWidget* fw = focusWidget()) fw->clearFocus();
}

// ---- the window

void ScreenWindow::closeEvent(QCloseEvent* e) {
  e->ignore();
  if (!screen_ || !host_) return;
  // The close box: the model closes the screen at once (and tells the host to drop the window).
  form::FrameStyle fs = screen_->def().frame_style();
  if (fs == form::FrameStyle::Normal || fs == form::FrameStyle::Fixed) {
    form::Runtime* rt = &screen_->runtime();
    form::Screen* s = screen_;
    host_->input([&] { rt->frame_close(*s); });
  }
}

void ScreenWindow::paintEvent(QPaintEvent*) {
  // A frameless screen still has the dialog frame it was designed with.
  if (has_title_bar() || !screen_) return;
  QPainter p(this);
  QStyleOptionFrame opt;
  opt.initFrom(this);
  opt.rect = rect();
  opt.lineWidth = kFrameBorder;
  p.fillRect(rect(), palette().color(QPalette::Button));
  qDrawWinPanel(&p, rect(), palette(), false);
}

QImage ScreenWindow::grab_client() {
  ensurePolished();
  fit_boxes();
  return grab().toImage();
}

QImage ScreenWindow::grab_framed(bool active) {
  QImage client = grab_client();
  if (!has_title_bar()) return client;
  const QSize outer(client.width() + 2 * kFrameBorder, client.height() + 2 * kFrameBorder + kCaptionHeight);
  QImage img(outer, QImage::Format_RGB32);
  QPainter p(&img);
  const QPalette pal = classic_palette();
  p.fillRect(img.rect(), pal.color(QPalette::Button));
  qDrawWinPanel(&p, img.rect(), pal, false);
  // Title bar: the caption gradient of the time, the title in bold white, the frame's buttons.
  QRect cap(kFrameBorder, kFrameBorder, outer.width() - 2 * kFrameBorder, kCaptionHeight - 1);
  QLinearGradient grad(cap.topLeft(), cap.topRight());
  grad.setColorAt(0, active ? QColor(0, 0, 128) : QColor(128, 128, 128));
  grad.setColorAt(1, active ? QColor(16, 132, 208) : QColor(192, 192, 192));
  p.fillRect(cap, grad);
  QFont tf = qt_font(form::Font{sj("ＭＳ Ｐゴシック"), 12, 700});
  p.setFont(tf);
  p.setPen(active ? Qt::white : QColor(212, 208, 200));
  p.drawText(cap.adjusted(4, 0, -60, 0), Qt::AlignVCenter | Qt::AlignLeft, windowTitle());
  std::vector<QString> buttons;
  switch (screen_->def().frame_style()) {
    case form::FrameStyle::Normal: buttons = {QStringLiteral("_"), QStringLiteral("x")}; break;
    case form::FrameStyle::Fixed: buttons = {QStringLiteral("x")}; break;
    default: break;
  }
  int x = cap.right() - 2;
  for (auto it = buttons.rbegin(); it != buttons.rend(); ++it) {
    QRect b(x - 15, cap.top() + 2, 16, 14);
    p.fillRect(b, pal.color(QPalette::Button));
    qDrawWinButton(&p, b, pal, false);
    p.setPen(Qt::black);
    if (*it == "x") {
      p.drawLine(b.left() + 4, b.top() + 3, b.right() - 4, b.bottom() - 3);
      p.drawLine(b.left() + 5, b.top() + 3, b.right() - 3, b.bottom() - 3);
      p.drawLine(b.right() - 4, b.top() + 3, b.left() + 4, b.bottom() - 3);
      p.drawLine(b.right() - 3, b.top() + 3, b.left() + 5, b.bottom() - 3);
    } else {
      p.fillRect(QRect(b.left() + 4, b.bottom() - 4, 6, 2), Qt::black);
    }
    x -= (*it == "x") ? 18 : 16;
  }
  p.drawImage(kFrameBorder, kFrameBorder + kCaptionHeight, client);
  return img;
}

}  // namespace hrb::form_qt
