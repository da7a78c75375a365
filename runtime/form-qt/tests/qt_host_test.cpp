// The Qt front end: the same input gives the same trace as headless, the widgets show what the
// model holds, and the look (fonts, colours, frames, boxes) is the one the screens were made for.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTableWidget>
#include <QTimer>
#include <QTreeView>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <cstdlib>
#include <string>
#include <vector>

#include "kinds_screen.h"
#include "runtime/decimal/edit.h"
#include "runtime/files/path_map.h"
#include "runtime/form-qt/drive_host.h"
#include "runtime/form-qt/look.h"
#include "runtime/form-qt/qt_host.h"
#include "runtime/form-qt/qt_input.h"
#include "runtime/form-qt/screen_window.h"
#include "runtime/form-qt/snapshot.h"
#include "runtime/form-qt/widgets.h"
#include "runtime/form-qt/window_fit.h"
#include "runtime/form/headless_host.h"
#include "runtime/form/runtime.h"
#include "runtime/platform/clock.h"
#include "runtime/platform/environment.h"
#include "runtime/platform/help.h"
#include "runtime/print/qt/renderer.h"
#include "runtime/text/text.h"

namespace hrb::form_qt {
namespace {

using form::Key;

QImage make_logo(int w, int h, QColor a, QColor b) {
  QImage img(w, h, QImage::Format_RGB32);
  QPainter p(&img);
  QLinearGradient g(0, 0, w, h);
  g.setColorAt(0, a);
  g.setColorAt(1, b);
  p.fillRect(img.rect(), g);
  p.setPen(Qt::white);
  p.drawEllipse(QRect(w / 4, h / 4, w / 2, h / 2));
  return img;
}

class QtFront : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ensure_application();
    set_image_loader([](const std::string& name) {
      if (name == "QTKINDS-LOGO") return make_logo(225, 221, QColor(40, 120, 60), QColor(200, 230, 160));
      if (name == "QTKINDS-ICON") return make_logo(32, 32, QColor(0, 0, 160), QColor(120, 160, 255));
      return QImage();
    });
  }
};

QString w(const char* utf8) { return QString::fromUtf8(utf8); }

void click_widget(QtHost& host, QWidget* target, QPoint at = {-1, -1}) {
  if (at.x() < 0) at = target->rect().center();
  QPointF local(at), global(target->mapToGlobal(at));
  QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(target, &release);
  host.settle();
}

// One script, given once to the model directly (headless) and once as Qt events on the
// widgets of the Qt host: the traces must be the same.
struct Step {
  enum Op { Focus, Type, Press, Click, Cell, DblCell, Choose, Scroll, Answer } op;
  const char* control = "";
  const char* text = "";
  int a = 0, b = 0;
};

const std::vector<Step>& script() {
  static const std::vector<Step> steps = {
      {Step::Focus, "I-KINGK"},
      {Step::Type, "", "-12x34"},          // the x is refused: the pattern is numeric
      {Step::Press, "", "Enter"},
      {Step::Type, "", "文具 A4"},
      {Step::Press, "", "Enter"},
      {Step::Answer, "", "", form::box::IdOK},
      {Step::Click, "B-KAKUNIN"},
      {Step::Cell, "GD-TBL1", "", 2, 2},
      {Step::Cell, "GD-HTBL", "", 0, 3},   // a caption
      {Step::DblCell, "GD-TBL1", "", 2, 2},
      {Step::Type, "", "旅費"},             // into the cell the screen placed the cursor on: EDIT first
      {Step::Press, "", "Enter"},
      {Step::Choose, "IMODE", "", 2},
      {Step::Click, "CK-FUSEN"},
      {Step::Click, "OP-ZEINUKI"},
      {Step::Scroll, "GD-H-SCR", "", 10},
      {Step::Click, "MENU1-1"},
      {Step::Click, "MENU1"},              // a drop-down only opens
      {Step::Click, "LABEL30"},
      {Step::Focus, "I-DATE"},
      {Step::Type, "", "240401"},
      {Step::Press, "", "Tab"},
      {Step::Press, "", "Shift+Tab"},
      {Step::Press, "", "F5"},
      {Step::Answer, "", "", form::box::IdNo},
      {Step::Press, "", "F12"},
      {Step::Answer, "", "", form::box::IdYes},
      {Step::Press, "", "F12"},
  };
  return steps;
}

std::vector<std::string> trace_of(const form::Runtime& rt) {
  std::vector<std::string> out;
  for (const form::TraceEntry& e : rt.trace()) out.push_back(e.str());
  return out;
}

std::vector<std::string> headless_run() {
  platform::VirtualClock clock;
  form::HeadlessHost host(clock);
  form::Runtime rt(host);
  test::register_kinds(rt);
  EXPECT_GT(rt.open_screen(nullptr, "QTKINDS.DLL", "QTKINDS"), 0);
  form::Screen* s = rt.find_screen("QTKINDS");
  for (const Step& st : script()) {
    form::Control* c = *st.control ? &s->control(st.control) : nullptr;
    switch (st.op) {
      case Step::Focus: rt.focus_by_user(*c); break;
      case Step::Type: rt.type_text(sj(st.text)); break;
      case Step::Press: rt.press_key(*form::parse_key(st.text)); break;
      case Step::Click: rt.click(*c); break;
      case Step::Cell: rt.click_cell(*c, st.a, st.b); break;
      case Step::DblCell: rt.double_click_cell(*c, st.a, st.b); break;
      case Step::Choose: rt.choose_item(*c, st.a); break;
      case Step::Scroll: rt.scroll_by_user(*c, st.a); break;
      case Step::Answer: host.queue_answer(st.a); break;
    }
  }
  EXPECT_EQ(rt.find_screen("QTKINDS"), nullptr);
  EXPECT_EQ(host.pending_answers(), 0u);
  return trace_of(rt);
}

// The test screen open in a Qt host driven by a headless one (the script's answers and clock).
struct QtRun {
  platform::VirtualClock clock;
  form::HeadlessHost inner{clock};
  QtHost host{inner};
  form::Runtime rt{host};
  form::Screen* s = nullptr;
  ScreenWindow* win = nullptr;
  QtRun() {
    test::register_kinds(rt);
    rt.open_screen(nullptr, "QTKINDS.DLL", "QTKINDS");
    host.settle();
    s = rt.find_screen("QTKINDS");
    win = s ? host.window(*s) : nullptr;
  }
};

TEST_F(QtFront, KeysAndClicksThroughQtGiveTheHeadlessTrace) {
  const std::vector<std::string> expected = headless_run();
  if (std::getenv("HRB_SHOW_TRACE"))
    for (const std::string& l : expected) std::printf("%s\n", l.c_str());

  QtRun run;
  ASSERT_NE(run.win, nullptr);
  [[maybe_unused]] form::HeadlessHost& inner = run.inner;
  QtHost& host = run.host;
  form::Runtime& rt = run.rt;
  form::Screen* s = run.s;
  ScreenWindow* win = run.win;
  ASSERT_NE(win, nullptr);
  EXPECT_TRUE(win->isVisible());
  for (const Step& st : script()) {
    form::Control* c = *st.control ? &s->control(st.control) : nullptr;
    switch (st.op) {
      case Step::Focus:
        send_focus(host, *c);
        EXPECT_EQ(win->focusWidget(), win->widget_of(*c)) << st.control;   // the Qt focus follows the model's
        break;
      case Step::Type: send_text(host, sj(st.text)); break;
      case Step::Press: send_key(host, *form::parse_key(st.text)); break;
      case Step::Click: send_click(host, *c); break;
      case Step::Cell: send_click_cell(host, *c, st.a, st.b); break;
      case Step::DblCell: send_click_cell(host, *c, st.a, st.b, true); break;
      case Step::Choose: send_choose(host, *c, st.a); break;
      case Step::Scroll: send_scroll(host, *c, st.a); break;
      case Step::Answer: inner.queue_answer(st.a); break;
    }
    if (rt.find_screen("QTKINDS")) {
      // Every field shows what the model shows.
      for (const char* f : {"I-DATE", "I-KINGK", "I-TEKI"})
        EXPECT_EQ(qobject_cast<QLineEdit*>(win->widget_of(s->control(f)))->text(), qs(s->control(f).display_text()))
            << f << " after step " << (&st - script().data());
    }
  }
  EXPECT_EQ(rt.find_screen("QTKINDS"), nullptr);
  EXPECT_EQ(host.window(*s), nullptr);
  EXPECT_EQ(trace_of(rt), expected);
}

// A composition of the input method is shown by the field but typed only when committed; the
// value of a field is shown through its pattern once the field is left.
TEST_F(QtFront, InputMethodAndEditedDisplay) {
  QtRun run;
  ASSERT_NE(run.win, nullptr);
  QtHost& host = run.host;
  form::Screen* s = run.s;
  ScreenWindow* win = run.win;
  auto* amount = qobject_cast<QLineEdit*>(win->widget_of(s->control("I-KINGK")));
  send_focus(host, s->control("I-KINGK"));
  // Digits from the input method come full-width; the number field takes them as digits.
  QInputMethodEvent digits;
  digits.setCommitString(w("１２３"));
  QApplication::sendEvent(amount, &digits);
  EXPECT_EQ(s->control("I-KINGK").value(), Decimal(123));
  send_key(host, {Key::Backspace});
  send_key(host, {Key::Backspace});
  send_key(host, {Key::Backspace});
  send_text(host, "1234567");
  EXPECT_EQ(amount->text(), w("1234567"));          // raw while typing
  send_key(host, {Key::Enter});
  EXPECT_EQ(amount->text().trimmed(), w("1,234,567"));

  auto* memo = qobject_cast<QLineEdit*>(win->widget_of(s->control("I-TEKI")));
  ASSERT_EQ(win->focusWidget(), memo);
  QInputMethodEvent composing(w("ぶんぐ"), {});
  QApplication::sendEvent(memo, &composing);
  EXPECT_TRUE(s->control("I-TEKI").blank());
  QInputMethodEvent commit;
  commit.setCommitString(w("文具"));
  QApplication::sendEvent(memo, &commit);
  host.settle();
  EXPECT_EQ(s->control("I-TEKI").display_text(), sj("文具"));
  EXPECT_EQ(memo->text(), w("文具"));
  // The edit box holds 40 bytes: the 21st full-width character is refused.
  send_text(host, sj("あいうえおかきくけこさしすせそたちつて"));
  send_text(host, sj("とな"));
  EXPECT_EQ(s->control("I-TEKI").display_text().size(), 40u);
  EXPECT_EQ(memo->text(), qs(s->control("I-TEKI").display_text()));

  // A number column of a grid takes full-width digits as digits too; a text column keeps them.
  form::Control& g = s->control("GD-HTBL");
  auto commit_into = [&](const char* utf8) {
    QInputMethodEvent e;
    e.setCommitString(w(utf8));
    QApplication::sendEvent(win->widget_of(g), &e);
    host.settle();
  };
  send_click_cell(host, g, 1, 4);
  commit_into("４５６");
  EXPECT_EQ(g.input(), "456");
  send_key(host, {Key::Enter});
  EXPECT_EQ(g.cell_value(1, 4), Decimal(456));
  send_click_cell(host, g, 1, 6);
  commit_into("１番");
  EXPECT_EQ(g.input(), sj("１番"));
}

// A function key, pressed or clicked as Qt events, settles what is being typed before its CLICK
// as it does headless: the cell and the field keep the figure typed, and the box shows it kept.
TEST_F(QtFront, AFunctionKeySettlesTheTypingThroughQt) {
  QtRun run;
  ASSERT_NE(run.win, nullptr);
  QtHost& host = run.host;
  form::Screen* s = run.s;
  form::Control& g = s->control("GD-HTBL");
  form::Control& amount = s->control("I-KINGK");
  auto* box = qobject_cast<QLineEdit*>(run.win->widget_of(amount));
  const struct {
    const char* name;
    std::function<void()> press;
  } ways[] = {{"F12", [&] { send_key(host, {Key::F12}); }},
              {"a click on its key", [&] { send_click(host, s->control("PF12")); }}};
  for (const auto& way : ways) {
    SCOPED_TRACE(way.name);
    send_click_cell(host, g, 1, 4);
    send_text(host, "456");
    run.inner.queue_answer(form::box::IdNo);       // 終了しますか？
    way.press();
    EXPECT_FALSE(g.cell_editing());
    EXPECT_EQ(g.cell_value(1, 4), Decimal(456));
    send_focus(host, amount);
    send_text(host, "1234567");
    run.inner.queue_answer(form::box::IdNo);
    way.press();
    EXPECT_EQ(amount.value(), Decimal(1234567));
    EXPECT_EQ(box->text().trimmed(), w("1,234,567"));
  }
  EXPECT_EQ(run.inner.pending_answers(), 0u);
}

// Check and option buttons wider than their captions take a click anywhere in their box.
// The picture decides what a field and a grid cell take when the input comes as Qt events: a
// digit past the picture's is refused as it is typed, from the keyboard and from the input
// method, and the widgets show what the model keeps; a point in a date is refused as a wrong
// date is, the user kept in the field with what was typed.
TEST_F(QtFront, APictureDecidesWhatTheWidgetsTake) {
  QtRun run;
  ASSERT_NE(run.win, nullptr);
  QtHost& host = run.host;
  form::Runtime& rt = run.rt;
  form::Screen* s = run.s;
  ScreenWindow* win = run.win;
  auto line_of = [&](form::Control& c) { return qobject_cast<QLineEdit*>(win->widget_of(c))->text(); };

  form::Control& code = s->control("I-KAR1");   // "999B"
  send_focus(host, code);
  send_text(host, "1103");
  EXPECT_EQ(code.display_text(), "110");
  EXPECT_EQ(line_of(code), w("110"));

  form::Control& g = s->control("GD-HTBL");     // column 4: "---,---,---,--9"
  auto* grid = qobject_cast<QTableWidget*>(win->widget_of(g));
  ASSERT_NE(grid, nullptr);
  send_click_cell(host, g, 1, 4);
  send_text(host, "1234567890");
  QInputMethodEvent digits;
  digits.setCommitString(w("１２３"));
  QApplication::sendEvent(grid, &digits);
  host.settle();
  EXPECT_EQ(g.input(), "12345678901");
  send_key(host, {Key::Enter});
  EXPECT_EQ(g.cell_value(1, 4), Decimal(12'345'678'901LL));
  EXPECT_EQ(grid->item(0, 3)->text().trimmed(), w("12345678901"));

  form::Control& date = s->control("I-DATE");   // "ZZ99/99/99"
  send_focus(host, date);
  send_text(host, "4.5");
  run.inner.queue_answer(form::box::IdOK);
  send_key(host, {Key::Enter});
  std::string told;
  for (const form::TraceEntry& e : rt.trace())
    if (e.kind == form::TraceEntry::Kind::Box) told = e.text;
  EXPECT_EQ(told, sj("日付が正しくありません。"));
  EXPECT_TRUE(date.has_focus());
  EXPECT_EQ(win->focusWidget(), win->widget_of(date));
  EXPECT_EQ(line_of(date), w("4.5"));
}

TEST_F(QtFront, WideCheckAndOptionButtonsTakeAClickAnywhere) {
  platform::VirtualClock clock;
  form::HeadlessHost inner(clock);
  QtHost host(inner);
  form::Runtime rt(host);
  rt.registry().add_library_screen("QTWIDE", "QTWIDE", [](form::Runtime& r) -> std::unique_ptr<form::Program> {
    struct P : form::Program {
      explicit P(form::Runtime& r) : Program(r, [] {
          form::FormDef f("QTWIDE", sj("幅"), {0, 0, 400, 200});
          f.check("CK", {10, 10, 300, 20}, sj("付箋"));
          f.option("OP1", {10, 40, 300, 20}, sj("１．免税"), "G");
          f.option("OP2", {10, 70, 300, 20}, sj("２．本則"), "G");
          return f;
        }()) {}
    };
    return std::make_unique<P>(r);
  });
  ASSERT_GT(rt.open_screen(nullptr, "QTWIDE.DLL", "QTWIDE"), 0);
  host.settle();
  form::Screen* s = rt.find_screen("QTWIDE");
  ScreenWindow* win = host.window(*s);
  ASSERT_NE(win, nullptr);
  rt.clear_trace();
  for (const char* name : {"CK", "OP2"}) {
    QWidget* b = win->widget_of(s->control(name));
    click_widget(host, b, QPoint(b->width() - 5, b->height() / 2));   // far right of the caption
  }
  EXPECT_TRUE(s->control("CK").checked());
  EXPECT_TRUE(s->control("OP2").checked());
  // Their box is filled with their back colour (on a panel of another colour, say).
  s->control("OP1").set_back_color(form::Color::rgb(224, 224, 224));
  QWidget* op = win->widget_of(s->control("OP1"));
  EXPECT_EQ(op->palette().color(op->backgroundRole()), QColor(224, 224, 224));
  EXPECT_EQ(trace_of(rt), (std::vector<std::string>{"event QTWIDE CK CLICK(1) -", "event QTWIDE OP2 CLICK(1) -"}));
}

// A scroll bar through Qt's mouse events: a drag of the thumb raises CHANGE at each move and
// ENDSCROLL once at the release; a click on an arrow or the track is CHANGE then ENDSCROLL, as a
// headless scroll; pressing the thumb and letting it go where it was raises nothing.
TEST_F(QtFront, ScrollBarDragEndsItsScrollOnceAtTheRelease) {
  platform::VirtualClock clock;
  form::HeadlessHost inner(clock);
  QtHost host(inner);
  form::Runtime rt(host);
  rt.registry().add_library_screen("QTSCR", "QTSCR", [](form::Runtime& r) -> std::unique_ptr<form::Program> {
    struct P : form::Program {
      explicit P(form::Runtime& r) : Program(r, [] {
          form::FormDef f("QTSCR", sj("スクロール"), {0, 0, 200, 300});
          f.scroll("SCR", {10, 10, 20, 240}).range(1, 100).steps(1, 10);
          return f;
        }()) {}
    };
    return std::make_unique<P>(r);
  });
  ASSERT_GT(rt.open_screen(nullptr, "QTSCR.DLL", "QTSCR"), 0);
  host.settle();
  form::Screen* s = rt.find_screen("QTSCR");
  form::Control& c = s->control("SCR");
  auto* bar = qobject_cast<QScrollBar*>(host.window(*s)->widget_of(c));
  ASSERT_NE(bar, nullptr);

  auto part = [bar](QStyle::SubControl sc) {
    QStyleOptionSlider o;
    o.initFrom(bar);
    o.subControls = QStyle::SC_All;
    o.orientation = bar->orientation();
    o.minimum = bar->minimum();
    o.maximum = bar->maximum();
    o.sliderPosition = bar->sliderPosition();
    o.sliderValue = bar->value();
    o.singleStep = bar->singleStep();
    o.pageStep = bar->pageStep();
    o.upsideDown = false;
    if (bar->orientation() == Qt::Horizontal) o.state |= QStyle::State_Horizontal;
    return bar->style()->subControlRect(QStyle::CC_ScrollBar, &o, sc, bar);
  };
  auto send = [&](QEvent::Type t, QPoint at, Qt::MouseButtons held) {
    QMouseEvent e(t, QPointF(at), QPointF(bar->mapToGlobal(at)), t == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                  held, Qt::NoModifier);
    QApplication::sendEvent(bar, &e);
    host.settle();
  };
  auto events = [&] {
    std::vector<std::string> out;
    for (const std::string& l : trace_of(rt))
      if (l.rfind("event QTSCR SCR ", 0) == 0) out.push_back(l.substr(16, l.find('(') - 16));
    rt.clear_trace();
    return out;
  };
  using Events = std::vector<std::string>;
  rt.clear_trace();

  // The drag: two moves, then the release.
  QPoint grip = part(QStyle::SC_ScrollBarSlider).center();
  send(QEvent::MouseButtonPress, grip, Qt::LeftButton);
  send(QEvent::MouseMove, grip + QPoint(0, 40), Qt::LeftButton);
  const int first = c.scroll_pos();
  send(QEvent::MouseMove, grip + QPoint(0, 90), Qt::LeftButton);
  EXPECT_GT(first, 1);
  EXPECT_GT(c.scroll_pos(), first);
  EXPECT_EQ(events(), (Events{"CHANGE", "CHANGE"}));
  send(QEvent::MouseButtonRelease, grip + QPoint(0, 90), Qt::NoButton);
  EXPECT_EQ(events(), (Events{"ENDSCROLL"}));
  EXPECT_EQ(bar->value(), c.scroll_pos());

  // The thumb pressed and let go where it was.
  grip = part(QStyle::SC_ScrollBarSlider).center();
  send(QEvent::MouseButtonPress, grip, Qt::LeftButton);
  send(QEvent::MouseButtonRelease, grip, Qt::NoButton);
  EXPECT_EQ(events(), Events{});

  // The arrow down: one small step.
  int before = c.scroll_pos();
  QPoint arrow = part(QStyle::SC_ScrollBarAddLine).center();
  send(QEvent::MouseButtonPress, arrow, Qt::LeftButton);
  send(QEvent::MouseButtonRelease, arrow, Qt::NoButton);
  EXPECT_EQ(c.scroll_pos(), before + 1);
  EXPECT_EQ(events(), (Events{"CHANGE", "ENDSCROLL"}));

  // The track above the thumb: one large step back.
  before = c.scroll_pos();
  QPoint track = part(QStyle::SC_ScrollBarSubPage).center();
  send(QEvent::MouseButtonPress, track, Qt::LeftButton);
  send(QEvent::MouseButtonRelease, track, Qt::NoButton);
  EXPECT_EQ(c.scroll_pos(), before - 10);
  EXPECT_EQ(events(), (Events{"CHANGE", "ENDSCROLL"}));

  // The script's scroll (send_scroll) is a whole scroll too.
  EXPECT_TRUE(send_scroll(host, c, 50));
  EXPECT_EQ(events(), (Events{"CHANGE", "ENDSCROLL"}));
}

TEST_F(QtFront, WidgetsShowTheModel) {
  QtRun run;
  ASSERT_NE(run.win, nullptr);
  [[maybe_unused]] form::HeadlessHost& inner = run.inner;
  QtHost& host = run.host;
  form::Runtime& rt = run.rt;
  form::Screen* s = run.s;
  ScreenWindow* win = run.win;

  // The window: at the screen's place, its client area inside the designed frame.
  EXPECT_EQ(win->pos(), QPoint(60, 40));
  EXPECT_EQ(win->size(), QSize(807 - 2 * kFrameBorder, 570 - 2 * kFrameBorder - kCaptionHeight));
  EXPECT_EQ(win->windowTitle(), w("仕訳入力（見本）"));
  // Controls at their pixel geometry, in the mapped fonts.
  QWidget* date = win->widget_of(s->control("I-DATE"));
  EXPECT_EQ(date->geometry(), QRect(80, 388, 93, 25));
  EXPECT_EQ(date->font().family(), w("IPAGothic"));
  EXPECT_EQ(date->font().pixelSize(), 12);
  EXPECT_EQ(win->widget_of(s->control("PF1"))->font().family(), w("IPAPGothic"));
  EXPECT_EQ(win->widget_of(s->control("IMBTN1"))->font().family(), w("IPAPMincho"));
  EXPECT_EQ(win->widget_of(s->control("IMBTN1"))->font().pixelSize(), 16);
  // A combo box is one line high; its rect holds the drop-down.
  EXPECT_LT(win->widget_of(s->control("IMODE"))->height(), 30);

  // Grid: row 0 and column 0 are the headers; number cells through their pattern.
  auto* grid = qobject_cast<QTableWidget*>(win->widget_of(s->control("GD-HTBL")));
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->rowCount(), 4);
  EXPECT_EQ(grid->columnCount(), 6);
  EXPECT_EQ(grid->horizontalHeaderItem(0)->text(), w("仕訳番号"));
  EXPECT_EQ(grid->horizontalHeader()->sectionSize(5), 250);
  EXPECT_EQ(grid->verticalHeaderItem(1)->text(), w("2"));
  // A number shows without its pattern's leading blanks: only a value too long for its column
  // would be cut.
  EXPECT_EQ(grid->item(0, 3)->text(), w("150,000"));
  EXPECT_EQ(grid->item(1, 3)->text(), w("-3,240"));
  EXPECT_EQ(grid->item(1, 5)->background().color(), QColor(0, 255, 255));
  EXPECT_FALSE(qobject_cast<QTableWidget*>(win->widget_of(s->control("GD-TBL1")))->verticalHeader()->isVisible());

  // A group box's title the program makes longer than its frame is drawn whole, narrower.
  auto* group = qobject_cast<QGroupBox*>(win->widget_of(s->control("GROUP1")));
  ASSERT_NE(group, nullptr);
  s->control("GROUP1").set_caption(sj("場所(Z:\\home\\yamada\\保存\\2024\\山田商店)"));
  EXPECT_EQ(group->title(), w("場所(Z:\\home\\yamada\\保存\\2024\\山田商店)"));
  EXPECT_LE(QFontMetrics(group->font()).horizontalAdvance(group->title()), caption_room(*group));
  EXPECT_GT(group->font().stretch(), 0);
  EXPECT_LT(group->font().stretch(), 100);

  // The model changes a property: the widget follows.
  s->control("GD-KARNAM1").set_text(sj("普通預金"));
  EXPECT_EQ(qobject_cast<QLabel*>(win->widget_of(s->control("GD-KARNAM1")))->text(), w("普通預金"));
  s->control("PF8").set_visible(false);
  EXPECT_FALSE(win->widget_of(s->control("PF8"))->isVisible());
  s->control("B-KAKUNIN").set_enabled(false);
  EXPECT_FALSE(win->widget_of(s->control("B-KAKUNIN"))->isEnabled());
  // A function key that offers nothing (it shows only its name) is drawn disabled though the
  // model holds it enabled; one naming a function is drawn live, and a caption the program gives
  // later decides anew.
  QWidget* f7 = win->widget_of(s->control("PF7"));
  EXPECT_TRUE(s->control("PF7").enabled());
  EXPECT_FALSE(f7->isEnabled());
  EXPECT_TRUE(win->widget_of(s->control("PF12"))->isEnabled());
  s->control("PF7").set_text(sj("F7\r\n登録"));
  EXPECT_TRUE(f7->isEnabled());
  s->control("PF7").set_enabled(false);
  EXPECT_FALSE(f7->isEnabled());
  s->control("PF7").set_text(sj("F7\r\n"));
  s->control("PF7").set_enabled(true);
  EXPECT_FALSE(f7->isEnabled());
  // A blank one shows its key's name, greyed, as the screens show a spare key.
  s->control("PF7").set_text("");
  EXPECT_FALSE(f7->isEnabled());
  EXPECT_EQ(static_cast<QPushButton*>(f7)->text(), w("F7"));
  s->control("PF7").set_text(sj("F7\r\n"));
  s->control("I-DATE").set_back_color(form::Color::rgb(0, 255, 255));
  EXPECT_EQ(date->palette().color(QPalette::Base), QColor(0, 255, 255));
  s->control("GD-HTBL").set_cell(4, 6, sj("追加行"));
  EXPECT_EQ(grid->item(3, 5)->text(), w("追加行"));
  // A grid its program makes shorter shows fewer rows of the same height; fitted to a larger
  // display (x1.5) its rows grow with it.
  EXPECT_EQ(grid->verticalHeader()->defaultSectionSize(), 20);
  const form::Rect design = s->control("GD-HTBL").rect();
  s->control("GD-HTBL").set_rect({design.left, design.top, design.width, 60});
  EXPECT_EQ(grid->height(), 60);
  EXPECT_EQ(grid->verticalHeader()->defaultSectionSize(), 20);
  EXPECT_EQ(s->control("GD-HTBL").visible_rows(), 2);
  s->control("GD-HTBL").set_rect({16, 48, 1122, 163});
  s->control("GD-HTBL").set_row_heights(30, 30);
  EXPECT_EQ(grid->geometry(), QRect(16, 48, 1122, 163));
  EXPECT_EQ(grid->verticalHeader()->defaultSectionSize(), 30);
  EXPECT_EQ(grid->horizontalHeader()->height(), 30);

  // Combo: a choice by the mouse is the model's SELCHANGE, which colours it.
  auto* combo = qobject_cast<QComboBox*>(win->widget_of(s->control("IMODE")));
  EXPECT_EQ(combo->currentIndex(), 0);
  combo->activated(2);
  host.settle();
  EXPECT_EQ(s->control("IMODE").selected(), 3);
  EXPECT_EQ(combo->palette().color(QPalette::Base), QColor(255, 0, 0));
  EXPECT_EQ(combo->palette().color(QPalette::Button), QColor(255, 0, 0));   // the face of a drop-down list

  // Grid cell click, menu command and check box through their widgets.
  rt.clear_trace();
  auto* small = qobject_cast<QTableWidget*>(win->widget_of(s->control("GD-TBL1")));
  click_widget(host, small->viewport(), small->visualItemRect(small->item(1, 1)).center());
  EXPECT_EQ(s->control("GD-TBL1").click_row(), 2);
  EXPECT_EQ(s->control("GD-TBL1").click_col(), 2);
  auto* check = qobject_cast<QAbstractButton*>(win->widget_of(s->control("CK-FUSEN")));
  EXPECT_TRUE(check->isChecked());
  click_widget(host, check);
  EXPECT_FALSE(s->control("CK-FUSEN").checked());
  EXPECT_FALSE(check->isChecked());
  std::vector<std::string> events = trace_of(rt);
  EXPECT_NE(std::find(events.begin(), events.end(), "event QTKINDS GD-TBL1 CLICK(1)"), events.end());

  // Show modes: the window hides and minimises with its screen.
  s->show(form::ShowMode::Minimise);
  EXPECT_TRUE(win->isMinimized());
  s->show(form::ShowMode::Hide);
  EXPECT_FALSE(win->isVisible());
  s->show(form::ShowMode::Show);
  EXPECT_TRUE(win->isVisible());
  EXPECT_FALSE(win->isMinimized());

  // The menu bar: drop-downs and a command of the bar itself.
  auto* bar = win->findChild<QMenuBar*>();
  ASSERT_NE(bar, nullptr);
  QStringList titles;
  for (QAction* a : bar->actions()) titles << a->text();
  EXPECT_EQ(titles, (QStringList{w("設定(&1)"), w("日常処理(&2)"), w("ﾍﾙﾌﾟ(&H)"), w("終了(&X)")}));
  EXPECT_EQ(bar->actions()[0]->menu()->actions().size(), 2);
  for (QAction* a : bar->actions())      // every item has its place in the bar, none folded away
    EXPECT_TRUE(bar->rect().contains(bar->actionGeometry(a))) << a->text().toStdString();
  bar->actions()[3]->trigger();
  host.settle();
  EXPECT_EQ(rt.find_screen("QTKINDS"), nullptr);
}

// A grid wider than its box brings the current cell's column into view sideways, as the
// cursor moves right and back; the rows stay where the model's top row has them.
TEST_F(QtFront, TheCurrentColumnOfAWideGridIsScrolledIntoView) {
  QtRun run;
  ASSERT_NE(run.win, nullptr);
  form::Control& g = run.s->control("GD-HTBL");
  auto* grid = qobject_cast<QTableWidget*>(run.win->widget_of(g));
  ASSERT_NE(grid, nullptr);
  g.set_col_width(6, 600);
  run.host.settle();
  auto shown = [&](int col) {
    const int x = grid->horizontalHeader()->sectionViewportPosition(col - 1);
    return x >= 0 && x + grid->horizontalHeader()->sectionSize(col - 1) <= grid->viewport()->width();
  };
  ASSERT_FALSE(shown(6));
  g.select_cell(2, 6);
  run.host.settle();
  EXPECT_TRUE(shown(6));
  EXPECT_EQ(grid->verticalScrollBar()->value(), g.top_row() - 1);
  g.select_cell(2, 1);
  run.host.settle();
  EXPECT_TRUE(shown(1));
}

// The picture for people (written when HRB_FORMQT_PICTURE names a file) and its frame.
TEST_F(QtFront, PictureOfAScreenWithoutAHost) {
  platform::VirtualClock clock;
  form::HeadlessHost host(clock);
  form::Runtime rt(host);
  test::register_kinds(rt);
  ASSERT_GT(rt.open_screen(nullptr, "QTKINDS.DLL", "QTKINDS"), 0);
  form::Screen* s = rt.find_screen("QTKINDS");
  rt.focus_by_user(s->control("I-DATE"));
  rt.type_text("240401");
  rt.press_key(Key::Enter);
  rt.type_text("101");
  rt.press_key(Key::Enter);
  rt.type_text("150000");
  rt.press_key(Key::Enter);
  rt.type_text(sj("事務用品　購入"));
  QImage img = screen_picture(*s);
  ASSERT_FALSE(img.isNull());
  EXPECT_EQ(img.size(), QSize(807, 570));
  if (const char* out = std::getenv("HRB_FORMQT_PICTURE")) {
    EXPECT_TRUE(save_picture(*s, out));
  }
  QColor title(img.pixel(kFrameBorder + 1, kFrameBorder + 1));       // the active title bar: navy
  EXPECT_LT(title.red(), 20);
  EXPECT_GT(title.blue(), 110);
  EXPECT_EQ(QColor(img.pixel(400, 560)), QColor(192, 192, 192));    // the grey screen
}

TEST(QtLook, MsFontNamesBecomeIpaFonts) {
  struct Case { const char* face; const char* family; };
  const Case cases[] = {
      {"ＭＳ ゴシック", "IPAGothic"}, {"ＭＳ Ｐゴシック", "IPAPGothic"}, {"ＭＳ 明朝", "IPAMincho"},
      {"ＭＳ Ｐ明朝", "IPAPMincho"},  {"MS UI Gothic", "IPAPGothic"},   {"MS Gothic", "IPAGothic"},
      {"ＭＳゴシック", "IPAGothic"},  {"", "IPAGothic"},                 {"IPAexMincho", "IPAexMincho"},
  };
  for (const Case& c : cases) EXPECT_EQ(font_family(sj(c.face)), QString::fromLatin1(c.family)) << c.face;
  QFont f = qt_font(form::Font{sj("ＭＳ Ｐ明朝"), 16, 700});
  EXPECT_EQ(f.pixelSize(), 16);
  EXPECT_TRUE(f.bold());
}

TEST(QtLook, FileDialogFiltersOfferBothCases) {
  form::FileDialogRequest r;
  r.filters = {{"CSV", "*.CSV"}, {sj("全て"), "*.*"}, {"TXT", "*.TXT;*.txt"}};
  EXPECT_EQ(file_filters(r), w("CSV (*.CSV *.csv);;全て (*.*);;TXT (*.TXT *.txt)"));
}

// The dialog starts at what a screen's Windows-style name maps to and returns the name that maps
// back to the file chosen, so that the screen opens that very file.
TEST(QtLook, FileDialogSpeaksTheScreensNames) {
  namespace fs = std::filesystem;
  char tmpl[] = "/tmp/hrb-form-qt-XXXXXX";
  const fs::path dir = ::mkdtemp(tmpl);
  files::set_installation_folder(dir);
  fs::create_directories(dir / "DATA");
  std::ofstream(dir / "DATA" / "表.CSV") << "x";
  const QString data = QString::fromStdString((dir / "DATA").string());

  EXPECT_EQ(file_dialog_start(sj("DATA\\表.CSV")), data + w("/表.CSV"));
  EXPECT_EQ(file_dialog_start(sj("DATA\\新規.CSV") + "   "), data);   // a new file: its folder
  EXPECT_EQ(file_dialog_start("DATA"), data);
  EXPECT_EQ(file_dialog_start("Q:\\NONE\\X.CSV"), QString());
  EXPECT_EQ(file_dialog_start("  "), QString());
  EXPECT_EQ(file_dialog_start("..\\X.CSV"), QString());

  struct Case { QString chosen; std::string name; };
  const Case cases[] = {
      {data + w("/表.CSV"), sj("DATA\\表.CSV")},
      {w("/no-such-folder/ソ.csv"), sj("Z:\\no-such-folder\\ソ.csv")},
      {data + w("/☃.CSV"), ""},
      {QString(), ""},
      {data + "/" + QString(252, 'A') + ".CSV", ""},   // 261 bytes as DATA\AA...A.CSV: no room
      {data + "/" + QString(251, 'A') + ".CSV", "DATA\\" + std::string(251, 'A') + ".CSV"},   // 260 bytes
  };
  for (const Case& c : cases) {
    const std::string name = file_dialog_name(c.chosen);
    EXPECT_EQ(text::hex(name), text::hex(c.name)) << c.chosen.toStdString();
    if (!name.empty()) {
      EXPECT_EQ(files::map_name(name).path, fs::path(c.chosen.toStdString()));
    }
  }
  files::set_installation_folder({});
  fs::remove_all(dir);
}

// The first and last column of dark ink in `area` of a picture; {0, -1} when there is none.
std::pair<int, int> ink_columns(const QImage& img, const QRect& area) {
  int first = area.right() + 1, last = -1;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (QColor(img.pixel(x, y)).lightness() < 100) {
        first = std::min(first, x);
        last = std::max(last, x);
      }
  return last < 0 ? std::pair{0, -1} : std::pair{first, last};
}

// How wide the ink of a text is, drawn alone in a font.
int ink_width(const QString& text, const QFont& font) {
  QImage img(QFontMetrics(font).horizontalAdvance(text) + 40, 60, QImage::Format_RGB32);
  img.fill(Qt::white);
  QPainter p(&img);
  p.setFont(font);
  p.setPen(Qt::black);
  p.drawText(20, 40, text);
  p.end();
  const auto [first, last] = ink_columns(img, img.rect());
  return last - first + 1;
}

// A field shows its whole edited text, the currency sign and the minus with the digits: a box too
// narrow for its picture's widest text draws every value in one narrower (then smaller) font, and
// what the line edit draws of the text is all of it; a box with room keeps the control's font.
TEST(QtLook, AFieldShowsItsWholeEditedText) {
  ensure_application();
  struct Case {
    const char* pattern;
    int width, height, pixels;
    long long value;
    bool fitted;
  };
  const Case cases[] = {
      {"\\Z9", 20, 20, 12, 7, true},                          // the return forms' line numbers
      {"\\Z9", 30, 30, 18, 26, true},                         // the same fitted 1.5 times
      {"\\--,---,---,--9", 80, 20, 12, 17000, true},          // their amounts
      {"\\--,---,---,--9", 120, 30, 18, -9999999999LL, true},
      {"\\--,---,---,--9", 120, 30, 18, -123455900, true},    // a refund stays a refund
      {"\\--,---,---,--9", 200, 30, 18, -9999999999LL, false},
      {"ZZ9", 40, 20, 12, 123, false},
  };
  const QFont base = qt_font(form::Font{sj("ＭＳ Ｐゴシック"), 12, 400});
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.pattern) + " in " + std::to_string(c.width) + " of " + std::to_string(c.value));
    const EditPattern& pattern = EditPattern::parse(c.pattern);
    QFont font = base;
    font.setPixelSize(c.pixels);
    FieldEdit e(nullptr);
    e.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    e.resize(c.width, c.height);
    e.set_fit(font, widest_texts(pattern));
    e.show_in(e.own_fit());
    const QString shown = qs(pattern.format(Decimal(c.value)));
    e.show_text(shown);
    EXPECT_EQ(e.text(), shown);
    EXPECT_EQ(e.font() != font, c.fitted);
    EXPECT_GE(e.font().stretch() == QFont::AnyStretch ? 100 : e.font().stretch(), kNarrowestStretch);
    const QImage img = e.grab().toImage();
    const auto [first, last] = ink_columns(img, img.rect().adjusted(3, 3, -3, -3));
    EXPECT_GE(last - first + 1, ink_width(shown, e.font()) - 1) << "the text is cut";
    const QFont fitted = e.font();
    e.show_text(qs(pattern.format(Decimal(0))));
    EXPECT_EQ(e.font(), fitted) << "every value of the field in one font";
  }
  // The measure sees a cut: a free text in the control's font is scrolled to its end.
  FieldEdit e(nullptr);
  e.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  e.resize(80, 20);
  e.set_fit(base, {});
  e.show_in(e.own_fit());
  const QString widest = widest_texts(EditPattern::parse("\\--,---,---,--9")).front();
  e.show_text(widest);
  const QImage img = e.grab().toImage();
  const auto [first, last] = ink_columns(img, img.rect().adjusted(3, 3, -3, -3));
  EXPECT_LT(last - first + 1, ink_width(widest, base) - 1);
}

// A grid's cells show their whole texts, each column in one font: a numeric column too narrow
// for its picture's widest text drawn narrower, not smaller, a total wider than the picture
// (set as a text) fitted with it, and the column's font wider again once that total is gone; a
// column with room keeps the grid's font, and a text column is fitted to its longest text.
TEST_F(QtFront, GridCellsShowTheirWholeTextsOneFontAColumn) {
  platform::VirtualClock clock;
  form::HeadlessHost host(clock);
  form::Runtime rt(host);
  static constexpr form::Column kCols[] = {form::column("金額", 80, "--,---,---,--9"), form::column("数量", 80, "ZZZ,ZZ9"),
                                           form::text_column("摘要", 60, 40)};
  rt.registry().add_library_screen("QTCELLS", "CELLS", [](form::Runtime& r) -> std::unique_ptr<form::Program> {
    form::FormDef f(form::screen("CELLS", "cells", {0, 0, 406, 225}).font("ＭＳ Ｐゴシック", 12));
    f.add(form::grid("GRID", {10, 10, 300, 100}, 3, kCols).col0_width(0));
    return std::make_unique<form::Program>(r, std::move(f));
  });
  ASSERT_GT(rt.open_screen(nullptr, "QTCELLS.DLL", "CELLS"), 0);
  form::Screen& s = *rt.find_screen("CELLS");
  form::Control& g = s.control("GRID");
  g.set_cell_value(1, 1, Decimal(-9999999999LL));
  g.set_cell_value(2, 1, Decimal(0));
  g.set_cell(3, 1, "-99,999,999,999");
  g.set_cell_value(1, 2, Decimal(123456));
  g.set_cell(1, 3, sj("とても長い摘要の文字列"));
  ScreenWindow win(s, nullptr);
  win.setAttribute(Qt::WA_DontShowOnScreen, true);
  win.show();
  QCoreApplication::processEvents();
  auto* t = qobject_cast<QTableWidget*>(win.widget_of(g));
  ASSERT_NE(t, nullptr);
  auto* d = dynamic_cast<GridDelegate*>(t->itemDelegate());
  ASSERT_NE(d, nullptr);
  const QFont base = t->font();
  const QImage img = t->viewport()->grab().toImage();
  for (int row = 1; row <= 3; ++row)
    for (int col = 1; col <= 3; ++col) {
      const QString text = t->item(row - 1, col - 1)->text();
      if (text.isEmpty()) continue;
      SCOPED_TRACE(text.toStdString());
      EXPECT_LE(QFontMetrics(d->cell_font(col)).horizontalAdvance(text), d->cell_room(col));
      const auto [first, last] = ink_columns(img, t->visualRect(t->model()->index(row - 1, col - 1)).adjusted(1, 2, -2, -2));
      EXPECT_GE(last - first + 1, ink_width(text, d->cell_font(col)) - 1) << "the text is cut";
    }
  const QFont amounts = d->cell_font(1);
  EXPECT_EQ(amounts.pixelSize(), base.pixelSize());
  EXPECT_LT(amounts.stretch(), 100);
  EXPECT_EQ(d->cell_font(2), base);
  EXPECT_NE(d->cell_font(3), base);
  g.set_cell(3, 1, "");
  win.sync(g, form::Change::Cells, 3, 1);
  EXPECT_GT(d->cell_font(1).stretch(), amounts.stretch());
  EXPECT_LE(QFontMetrics(d->cell_font(1)).horizontalAdvance(widest_texts(EditPattern::parse("--,---,---,--9")).front()),
            d->cell_room(1));
  win.detach();
}

// The numeric boxes of a column (one font, left and right edges within a pixel or two of each
// other) are drawn in one font, the narrowest one of them needs: the rows of amounts and their
// wider total as one; a box off the column by more, in another font or of a text picture, alone.
TEST_F(QtFront, TheBoxesOfAColumnShowInOneFont) {
  platform::VirtualClock clock;
  form::HeadlessHost host(clock);
  form::Runtime rt(host);
  rt.registry().add_library_screen("QTCOLS", "COLS", [](form::Runtime& r) -> std::unique_ptr<form::Program> {
    form::FormDef f(form::screen("COLS", "cols", {0, 0, 506, 325}).font("ＭＳ Ｐゴシック", 12));
    const form::Row rows[] = {
        form::field("ROW1", {171, 10, 82, 20}, "----,---,--9"),
        form::field("ROW2", {171, 30, 82, 20}, "----,---,--9"),
        form::field("TOTAL", {171, 52, 83, 20}, "---,---,---,--9").display_only(),   // a pixel wider
        form::field("NEXT", {253, 10, 82, 20}, "----,---,--9"),                      // the column beside it
        form::field("OFF", {174, 80, 82, 20}, "----,---,--9"),                       // three pixels off
        form::field("MINCHO", {171, 100, 82, 20}, "----,---,--9").font("ＭＳ Ｐ明朝", 12),
        form::field("NAME", {171, 120, 82, 20}, "X(10)"),
    };
    f.add(rows);
    return std::make_unique<form::Program>(r, std::move(f));
  });
  ASSERT_GT(rt.open_screen(nullptr, "QTCOLS.DLL", "COLS"), 0);
  form::Screen& s = *rt.find_screen("COLS");
  std::vector<std::vector<std::string>> columns;
  for (const std::vector<const form::Control*>& column : box_columns(s)) {
    std::vector<std::string> names;
    for (const form::Control* c : column) names.push_back(c->name());
    std::sort(names.begin(), names.end());
    columns.push_back(names);
  }
  std::sort(columns.begin(), columns.end());
  EXPECT_EQ(columns, (std::vector<std::vector<std::string>>{{"MINCHO"}, {"NEXT"}, {"OFF"}, {"ROW1", "ROW2", "TOTAL"}}));

  ScreenWindow win(s, nullptr);
  win.setAttribute(Qt::WA_DontShowOnScreen, true);
  win.show();
  QCoreApplication::processEvents();
  const auto font = [&](const char* name) { return win.widget_of(s.control(name))->font(); };
  const auto own = [&](const char* name) { return dynamic_cast<FieldEdit*>(win.widget_of(s.control(name)))->own_fit(); };
  EXPECT_LT(own("TOTAL").stretch(), own("ROW1").stretch());
  EXPECT_EQ(font("ROW1"), own("TOTAL"));
  EXPECT_EQ(font("ROW2"), own("TOTAL"));
  EXPECT_EQ(font("TOTAL"), own("TOTAL"));
  EXPECT_EQ(font("NEXT"), own("NEXT"));
  EXPECT_EQ(font("OFF"), own("OFF"));
  EXPECT_EQ(font("NAME"), qt_font(s.control("NAME").font()));
  // The total moved out of the column: the rows take their own font again.
  s.control("TOTAL").set_rect({340, 52, 83, 20});
  win.sync(s.control("TOTAL"), form::Change::Geometry);
  QCoreApplication::processEvents();
  EXPECT_EQ(font("ROW1"), own("ROW1"));
  EXPECT_EQ(font("TOTAL"), own("TOTAL"));
  // Sized anew, the box is fitted again to its new room: its widest texts whole in a narrower
  // box, the control's own font again in one wide enough for it.
  const auto whole = [&](const char* name) {
    const auto* e = dynamic_cast<FieldEdit*>(win.widget_of(s.control(name)));
    const QFontMetrics fm(e->font());
    for (const QString& t : widest_texts(*s.control(name).pattern()))
      if (fm.horizontalAdvance(t) > e->text_room()) return false;
    return true;
  };
  for (const int width : {66, 140}) {
    SCOPED_TRACE(width);
    s.control("TOTAL").set_rect({340, 52, width, 20});
    win.sync(s.control("TOTAL"), form::Change::Geometry);
    QCoreApplication::processEvents();
    EXPECT_TRUE(whole("TOTAL"));
    EXPECT_EQ(font("TOTAL"), own("TOTAL"));
  }
  EXPECT_EQ(font("TOTAL"), qt_font(s.control("TOTAL").font()));
  win.detach();
}

// Caption lines of image buttons on a 150 x 120 face in 24-pixel P Mincho, as the menus show
// them on a display that fits them 1.5 times: no visible text leaves the face.
TEST(QtLook, ImageButtonCaptionsStayOnTheFace) {
  ensure_application();
  const QFont font = qt_font(form::Font{sj("ＭＳ Ｐ明朝"), 24, 400});
  const QFontMetrics fm(font);
  const QRect area(4, 4, 142, 112);
  auto layout = [&](const char* utf8) { return layout_caption(w(utf8).split('\n'), font, area); };
  // Where the visible text of a laid-out line starts and ends.
  auto ink = [&](const CaptionLine& l) {
    QString t = l.text;
    qsizetype lead = 0;
    while (lead < t.size() && (t[lead] == u' ' || t[lead] == u'\u3000')) ++lead;
    while (t.size() > lead && (t.back() == u' ' || t.back() == u'\u3000')) t.chop(1);
    return std::pair{l.box.left() + fm.horizontalAdvance(t.left(lead)), l.box.left() + fm.horizontalAdvance(t)};
  };
  const char* captions[] = {
      "②　  　　　　　\n青色決算書\n収支内訳書",        // full-width blanks after the number
      "\n⑤　　　　　　\n減価償却\n乳用牛対応",
      "①               \n事業所選択\n　　　　 削除",   // blanks before the text
      "\n\n①               \n外部コード\n入力・保守",  // five lines: the blank ones space it
  };
  for (const char* c : captions) {
    const std::vector<CaptionLine> lines = layout(c);
    ASSERT_FALSE(lines.empty()) << c;
    for (const CaptionLine& l : lines) {
      const auto [left, right] = ink(l);
      EXPECT_GE(left, area.left()) << c << " / " << l.text.toStdString();
      EXPECT_LE(right, area.right() + 1) << c << " / " << l.text.toStdString();
      EXPECT_GE(l.box.top(), area.top()) << c;
      EXPECT_LE(l.box.bottom(), area.bottom()) << c;
    }
  }
  // The number over wide blanks keeps to the left, where the other buttons have theirs.
  EXPECT_EQ(ink(layout(captions[0])[0]).first, area.left());
  // Lines step by the font's size; of the five lines one blank one goes, so that entry 1 of the
  // sub-menu lines up with entry 2.
  const std::vector<CaptionLine> five = layout(captions[3]), two = layout("\n②               \n外部コード\n保存");
  ASSERT_EQ(five.size(), 4u);
  ASSERT_EQ(two.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(five[i].box.top(), two[i].box.top());
  EXPECT_EQ(five[1].box.top() - five[0].box.top(), 24);
  // A line that fits is centred; one too wide even without blanks starts at the left.
  const CaptionLine save = layout("保存")[0];
  EXPECT_LE(std::abs(save.box.center().x() - area.center().x()), 1);
  EXPECT_EQ(layout("減価償却資産の計算")[0].box.left(), area.left());
}

TEST(QtLook, ColourKindsRgbAndSystemColours) {
  struct Case { form::Color c; QColor want; };
  const Case cases[] = {
      {form::Color{0, 255, 255, 0}, QColor(0, 255, 255)},
      {form::Color{10, 20, 30, 1}, QColor(10, 20, 30)},            // other kinds: the RGB bytes
      {form::Color{15, 0, 0, kSystemColorKind}, QColor(192, 192, 192)},   // button face
      {form::Color{5, 0, 0, kSystemColorKind}, QColor(255, 255, 255)},    // window
      {form::Color{8, 0, 0, kSystemColorKind}, QColor(0, 0, 0)},          // window text
      {form::Color{13, 0, 0, kSystemColorKind}, QColor(0, 0, 128)},       // highlight
      {form::Color{17, 0, 0, kSystemColorKind}, QColor(128, 128, 128)},   // grey text
  };
  for (const Case& c : cases) EXPECT_EQ(qt_color(c.c), c.want) << int(c.c.r) << "/" << int(c.c.kind);
}

// A real box: the style gives buttons, icon and default; the answer is the button pressed.
// Labels without a back colour of their own let what lies under them show.
TEST_F(QtFront, LabelsWithoutABackColourAreTransparent) {
  QtRun run;
  ASSERT_NE(run.win, nullptr);
  QWidget* plain = run.win->widget_of(run.s->control("LABEL9"));
  QWidget* white = run.win->widget_of(run.s->control("GD-KARNAM1"));
  EXPECT_FALSE(plain->autoFillBackground());
  EXPECT_TRUE(white->autoFillBackground());
  run.s->control("LABEL9").set_back_color(form::colors::yellow);
  EXPECT_TRUE(plain->autoFillBackground());
  EXPECT_EQ(plain->palette().color(QPalette::Window), QColor(255, 255, 0));
}

TEST_F(QtFront, MessageBoxStyleMapping) {
  QtHost host;
  struct Case { int style; QStringList buttons; QString deflt; QMessageBox::Icon icon; QString press; int answer; };
  const Case cases[] = {
      {form::box::YesNo | form::box::IconQuestion, {w("はい(&Y)"), w("いいえ(&N)")}, w("はい(&Y)"), QMessageBox::Question,
       w("はい(&Y)"), form::box::IdYes},
      {form::box::YesNo | form::box::IconQuestion | form::box::DefaultButton2, {w("はい(&Y)"), w("いいえ(&N)")},
       w("いいえ(&N)"), QMessageBox::Question, w("いいえ(&N)"), form::box::IdNo},
      {form::box::OKCancel | form::box::IconExclamation, {w("OK"), w("キャンセル")}, w("OK"), QMessageBox::Warning,
       w("キャンセル"), form::box::IdCancel},
      {form::box::YesNoCancel, {w("はい(&Y)"), w("いいえ(&N)"), w("キャンセル")}, w("はい(&Y)"), QMessageBox::NoIcon,
       w("キャンセル"), form::box::IdCancel},
      {form::box::OK | form::box::IconStop, {w("OK")}, w("OK"), QMessageBox::Critical, w("OK"), form::box::IdOK},
  };
  for (const Case& c : cases) {
    form::MessageBoxRequest r;
    r.title = sj("確認");
    r.text = sj("よろしいですか？");
    r.lines = {r.text};
    r.style = c.style;
    QStringList seen;
    QString seen_default;
    QMessageBox::Icon seen_icon = QMessageBox::NoIcon;
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      seen_icon = box->icon();
      for (QAbstractButton* b : box->buttons()) seen << b->text();
      if (box->defaultButton()) seen_default = box->defaultButton()->text();
      for (QAbstractButton* b : box->buttons()) {
        if (b->text() == c.press) b->click();
      }
    });
    EXPECT_EQ(host.message_box(r), c.answer) << c.style;
    seen.sort();
    QStringList want = c.buttons;
    want.sort();
    EXPECT_EQ(seen, want) << c.style;
    EXPECT_EQ(seen_default, c.deflt) << c.style;
    EXPECT_EQ(seen_icon, c.icon) << c.style;
  }
}

// The program's host runs the model's timers on QTimer and real time.
TEST_F(QtFront, TimersRunOnQtsClock) {
  QtHost host;
  form::Runtime rt(host);
  int ticks = 0;
  rt.registry().add_library_screen("QTTIMER", "QTTIMER", [&ticks](form::Runtime& r) -> std::unique_ptr<form::Program> {
    struct P : form::Program {
      P(form::Runtime& r, int& ticks) : Program(r, [] {
          form::FormDef f("QTTIMER", sj("タイマー"), {0, 0, 200, 100});
          f.timer("T1", 20).active();
          return f;
        }()) {
        on("T1-TIMER", [this, &ticks] {
          if (++ticks == 2) timer("T1").set_active(false);
        });
      }
    };
    return std::make_unique<P>(r, ticks);
  });
  ASSERT_GT(rt.open_screen(nullptr, "QTTIMER.DLL", "QTTIMER"), 0);
  QElapsedTimer clock;
  clock.start();
  while (ticks < 2 && clock.elapsed() < 3000) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  EXPECT_EQ(ticks, 2);
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  EXPECT_EQ(ticks, 2);            // stopped
}

// A minimised opener (the start controller) is the parent of shown screens in the model only:
// its window owns none of theirs, so they stay shown.
TEST_F(QtFront, MinimisedOpenerLeavesItsChildrenShown) {
  platform::VirtualClock clock;
  form::HeadlessHost inner(clock);
  QtHost host(inner);
  form::Runtime rt(host);
  test::register_kinds(rt);
  int first = rt.open_screen(nullptr, "QTKINDS.DLL", "QTKINDS");
  form::Screen* opener = rt.screen_by_id(first);
  opener->show(form::ShowMode::Minimise);
  int second = rt.open_screen(opener, "QTKINDS.DLL", "QTKINDS");
  ASSERT_GT(second, 0);
  form::Screen* child = rt.screen_by_id(second);
  host.settle();
  EXPECT_EQ(child->opener(), opener);
  EXPECT_TRUE(host.window(*opener)->isMinimized());
  EXPECT_EQ(host.window(*child)->parentWidget(), nullptr);
  EXPECT_TRUE(host.window(*child)->isVisible());
  EXPECT_FALSE(host.window(*child)->isMinimized());
  EXPECT_EQ(rt.active_screen(), child);
}

// The user's input on a window (a press, a key) gives its screen the keyboard, unless that screen
// is disabled, waiting for the screen it opened.  The activation of a window alone changes
// nothing: two screens opened before Qt ran get both their activations back in turn, and
// taken as the user's these set the two windows taking turns without end.
TEST_F(QtFront, TheUsersInputGivesAScreenTheKeyboardTheWindowsActivationAloneDoesNot) {
  QtHost host;
  form::Runtime rt(host);
  for (const char* name : {"QTWINA", "QTWINB"})
    rt.registry().add_library_screen("QTWIN", name, [name](form::Runtime& r) -> std::unique_ptr<form::Program> {
      struct P : form::Program {
        P(form::Runtime& r, const char* name) : Program(r, [name] {
            form::FormDef f(name, sj("窓"), {0, 0, 200, 100});
            f.field("F1", {10, 10, 80, 20}, "ZZZ9");
            f.fkey("PF5", form::Key::F5, {10, 40, 80, 20}, "F5");
            return f;
          }()) {}
      };
      return std::make_unique<P>(r, name);
    });
  form::Screen* a = rt.screen_by_id(rt.open_screen(nullptr, "QTWIN", "QTWINA"));
  form::Screen* b = rt.screen_by_id(rt.open_screen(a, "QTWIN", "QTWINB"));
  ASSERT_TRUE(a && b);
  struct Activations : QObject {
    int n = 0;
    bool eventFilter(QObject*, QEvent* e) override { return e->type() == QEvent::WindowActivate && ++n > 20; }
  } seen;
  qApp->installEventFilter(&seen);
  for (int i = 0; i < 30; ++i) QCoreApplication::processEvents();
  qApp->removeEventFilter(&seen);
  EXPECT_LE(seen.n, 20);
  EXPECT_EQ(rt.active_screen(), b);
  rt.clear_trace();
  QWidget* a_field = host.window(*a)->widget_of(a->control("F1"));
  a->set_enabled(false);               // A waits for B
  click_widget(host, a_field);
  EXPECT_EQ(rt.active_screen(), b);
  a->set_enabled(true);
  click_widget(host, a_field);
  EXPECT_EQ(rt.active_screen(), a);
  QKeyEvent f5(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
  QApplication::sendEvent(host.window(*b)->widget_of(b->control("F1")), &f5);
  EXPECT_EQ(rt.active_screen(), b);
  EXPECT_EQ(trace_of(rt), std::vector<std::string>{"event QTWINB PF5 CLICK(1) -"});
}

// The program's loop: exec() runs until the start screen closes itself (here on a timer tick).
TEST_F(QtFront, ExecRunsUntilTheProgramEnds) {
  QtHost host;
  form::Runtime rt(host);
  rt.registry().add_program_screen("QTSTART", [](form::Runtime& r) -> std::unique_ptr<form::Program> {
    struct P : form::Program {
      explicit P(form::Runtime& r) : Program(r, [] {
          form::FormDef f("QTSTART", sj("開始"), {0, 0, 200, 100});
          f.timer("T1", 30).active();
          return f;
        }()) {
        on("T1-TIMER", [this] { close_myself(); });
      }
    };
    return std::make_unique<P>(r);
  });
  rt.registry().set_start_screen("QTSTART");
  ASSERT_GT(rt.start(), 0);
  bool timed_out = false;
  QTimer watchdog;
  watchdog.setSingleShot(true);
  QObject::connect(&watchdog, &QTimer::timeout, [&] { timed_out = true; QCoreApplication::exit(1); });
  watchdog.start(5000);
  EXPECT_EQ(host.exec(), 0);
  EXPECT_FALSE(timed_out);
  EXPECT_TRUE(rt.ended());
}

// A box closed while no screen is shown (the start controller hidden) does not end the loop, as
// Qt would end it when its last shown window goes: the program runs on until its end.  The
// timers go on ticking while a box that a tick showed is up.
TEST_F(QtFront, ExecOutlastsABoxClosedWhileEveryScreenIsHidden) {
  QGuiApplication::setQuitOnLastWindowClosed(true);    // as a QApplication starts
  QtHost host;
  form::Runtime rt(host);
  struct Count { int ticks = 0, in_box = 0; bool box_up = false; } n;
  rt.registry().add_program_screen("QTHIDDEN", [&n](form::Runtime& r) -> std::unique_ptr<form::Program> {
    struct P : form::Program {
      P(form::Runtime& r, Count& n) : Program(r, [] {
          form::FormDef f("QTHIDDEN", sj("開始"), {0, 0, 200, 100});
          f.timer("T1", 20).active();
          f.hidden();
          return f;
        }()) {
        on("T1-TIMER", [this, &n] {
          if (n.box_up) {
            ++n.in_box;
            return;
          }
          if (++n.ticks == 1) {
            QTimer::singleShot(200, [] {
              if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->buttons().front()->click();
            });
            n.box_up = true;
            message_box(sj("確認してください。"));
            n.box_up = false;
          } else if (n.ticks == 3) {
            close_myself();
          }
        });
      }
    };
    return std::make_unique<P>(r, n);
  });
  rt.registry().set_start_screen("QTHIDDEN");
  ASSERT_GT(rt.start(), 0);
  QTimer watchdog;
  watchdog.setSingleShot(true);
  QObject::connect(&watchdog, &QTimer::timeout, [&] { QCoreApplication::exit(1); });
  watchdog.start(5000);
  EXPECT_EQ(host.exec(), 0);
  EXPECT_TRUE(rt.ended());
  EXPECT_EQ(n.ticks, 3);
  EXPECT_GE(n.in_box, 3);
}

// The scenario runner's host: the script answers the boxes while the windows are drawn.
TEST_F(QtFront, DriveHostDrawsWhileTheScriptAnswers) {
  platform::VirtualClock clock;
  std::unique_ptr<form::HeadlessHost> host(hrb_drive_make_qt_host(&clock, nullptr, nullptr));
  ASSERT_NE(host, nullptr);
  auto* drive = dynamic_cast<DriveHost*>(host.get());
  ASSERT_NE(drive, nullptr);
  form::Runtime rt(*host);
  test::register_kinds(rt);
  ASSERT_GT(rt.open_screen(nullptr, "QTKINDS.DLL", "QTKINDS"), 0);
  form::Screen* s = rt.find_screen("QTKINDS");
  ASSERT_NE(drive->qt().window(*s), nullptr);
  EXPECT_TRUE(drive->qt().window(*s)->isVisible());
  host->queue_answer(form::box::IdNo);
  rt.press_key(Key::F12);
  EXPECT_NE(rt.find_screen("QTKINDS"), nullptr);
  host->queue_answer(form::box::IdYes);
  rt.press_key(Key::F12);
  EXPECT_EQ(rt.find_screen("QTKINDS"), nullptr);
  EXPECT_EQ(host->pending_answers(), 0u);
  std::vector<std::string> t = trace_of(rt);
  EXPECT_EQ(std::count_if(t.begin(), t.end(), [](const std::string& l) { return l.rfind("box ", 0) == 0; }), 2);
  EXPECT_EQ(hrb_drive_snapshot(nullptr, "x.png"), -1);
}

// While the file layer waits for another program it has the windows drawn again (Host::repaint)
// and nothing else: a box already answered is hidden, what the program changed before the wait
// is painted, and a click that comes meanwhile reaches no procedure of the model (the program is
// inside a file operation); the click on the same button afterwards runs as ever.
TEST_F(QtFront, AWaitDrawsTheWindowsAndRunsNothingOfTheModel) {
  QtRun run;
  ASSERT_NE(run.win, nullptr);
  struct Paints : QObject {
    int n = 0;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Paint) ++n;
      return false;
    }
  } paints;
  QWidget* name = run.win->widget_of(run.s->control("GD-JMNAM"));
  QWidget* button = run.win->widget_of(run.s->control("B-KAKUNIN"));
  ASSERT_NE(name, nullptr);
  ASSERT_NE(button, nullptr);
  name->installEventFilter(&paints);
  run.inner.queue_answer(form::box::IdOK);
  EXPECT_EQ(run.rt.message_box(*run.s, sj("保存を開始します。\rよろしいですか？"), sj("事業所保存"), form::box::OKCancel), form::box::IdOK);
  run.s->control("GD-JMNAM").set_text(sj("保存中"));
  const std::size_t before = run.rt.trace().size();
  const QPoint at = button->rect().center();
  QCoreApplication::postEvent(button, new QMouseEvent(QEvent::MouseButtonPress, QPointF(at), QPointF(button->mapToGlobal(at)),
                                                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
  QCoreApplication::postEvent(button, new QMouseEvent(QEvent::MouseButtonRelease, QPointF(at), QPointF(button->mapToGlobal(at)),
                                                      Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
  paints.n = 0;
  run.host.repaint();
  EXPECT_GT(paints.n, 0);
  for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_FALSE(qobject_cast<QMessageBox*>(w) && w->isVisible());
  EXPECT_EQ(run.rt.trace().size(), before);
  EXPECT_EQ(run.inner.pending_answers(), 0u);
  run.inner.queue_answer(form::box::IdOK);
  EXPECT_TRUE(send_click(run.host, run.s->control("B-KAKUNIN")));
  EXPECT_EQ(run.inner.pending_answers(), 0u);   // the click's box came
}

// The Qt host as the scenario runner makes it, on a 1366 x 768 display.
struct LaptopRun {
  static std::unique_ptr<form::HeadlessHost> make_host(platform::VirtualClock& clock) {
    std::unique_ptr<form::HeadlessHost> host(hrb_drive_make_qt_host(&clock, nullptr, nullptr));
    host->set_display_size({1366, 768});
    return host;
  }
  platform::VirtualClock clock;
  std::unique_ptr<form::HeadlessHost> host = make_host(clock);
  DriveHost* drive = dynamic_cast<DriveHost*>(host.get());
  form::Runtime rt{*host};
};

// A window larger than the display's available area (a 1366 x 768 display less its task bar)
// scrolls, with its key bar kept on screen below the view, drawn narrower when the screen is
// wider than the window; a window that fits keeps its size and place.
TEST_F(QtFront, AWindowLargerThanTheAvailableAreaScrollsWithItsKeyBarOnScreen) {
  LaptopRun run;
  ASSERT_NE(run.drive, nullptr);
  DriveHost* drive = run.drive;
  form::Runtime& rt = run.rt;
  int closes = 0;
  const auto add = [&](const char* name, form::Rect rect) {
    rt.registry().add_library_screen("QTFIT", name, [name, rect, &closes](form::Runtime& r) -> std::unique_ptr<form::Program> {
      const int w = rect.width, h = rect.height;
      form::FormDef f(form::screen(name, "fit", rect));
      f.add(form::field("TOP", {10, 10, 80, 22}, "9(4)"));
      f.add(form::field("LOW", {10, h - 120, 80, 22}, "9(4)"));
      f.add(form::fkey("PF1", Key::F1, {10, h - 70, 120, 30}, "説明 [F1]"));
      f.add(form::fkey("PF12", Key::F12, {w - 140, h - 70, 120, 30}, "終了 [F12]"));
      auto p = std::make_unique<form::Program>(r, std::move(f));
      p->on("PF1-CLICK", [] {});
      p->on("PF12-CLICK", [&closes] { ++closes; });
      return p;
    });
  };
  add("TALL", {100, -120, 1606, 1000});
  add("SMALL", {200, 100, 640, 420});
  const QRect area(0, 0, 1366, 768 - kTaskbarHeight);

  ASSERT_GT(rt.open_screen(nullptr, "QTFIT.DLL", "TALL"), 0);
  form::Screen& tall = *rt.find_screen("TALL");
  ScreenWindow* w = drive->qt().window(tall);
  ASSERT_NE(w, nullptr);
  drive->qt().settle();
  EXPECT_TRUE(w->fit().scrolls);
  EXPECT_TRUE(area.contains(w->fit().frame)) << w->fit().frame.x() << "," << w->fit().frame.y();
  EXPECT_LE(w->width(), area.width());
  EXPECT_LE(w->height(), area.height());
  EXPECT_EQ(tall.rect(), (form::Rect{100, -120, 1606, 1000}));      // the model keeps its own rect
  const auto on_screen = [w](const form::Control& c) {
    QWidget* k = w->widget_of(c);
    return k && k->isVisible() && w->rect().contains(QRect(k->mapTo(w, QPoint(0, 0)), k->size()));
  };
  EXPECT_TRUE(on_screen(tall.control("PF1")));
  EXPECT_TRUE(on_screen(tall.control("PF12")));
  EXPECT_LT(w->fit().key_bar_scale, 1.0);                           // 1606 wide in a 1366 window
  EXPECT_FALSE(on_screen(tall.control("LOW")));
  rt.focus_by_user(tall.control("LOW"));                             // the focus brings a field into view
  drive->qt().settle();
  EXPECT_TRUE(on_screen(tall.control("LOW")));
  EXPECT_TRUE(send_click(drive->qt(), tall.control("PF12")));
  EXPECT_EQ(closes, 1);
  const QImage img = screen_picture(tall);
  EXPECT_LE(img.height(), area.height());

  ASSERT_GT(rt.open_screen(&tall, "QTFIT.DLL", "SMALL"), 0);
  form::Screen& small = *rt.find_screen("SMALL");
  ScreenWindow* sw = drive->qt().window(small);
  ASSERT_NE(sw, nullptr);
  EXPECT_FALSE(sw->fit().scrolls);
  EXPECT_EQ(sw->size(), client_size_of(small));
  EXPECT_EQ(sw->fit().frame.topLeft(), QPoint(200, 100));
  EXPECT_EQ(sw->widget_of(small.control("PF12"))->parentWidget(), sw->widget_of(small.control("TOP"))->parentWidget());
}

// The print preview asks for 1000 x 800 and is fitted to the display's available area as a
// screen's window is: cut to what the area holds inside a screen's frame, centred in it.
TEST_F(QtFront, ThePrintPreviewIsFittedToTheDisplay) {
  const QSize frame(2 * kFrameBorder, 2 * kFrameBorder + kCaptionHeight);
  const QPoint inside(kFrameBorder, kFrameBorder + kCaptionHeight);
  struct Case {
    QRect area;
    QSize client;
  };
  const Case cases[] = {
      {{0, 0, 1366, 768 - kTaskbarHeight}, {1000, 703}},        // a laptop's display
      {{0, 0, 1920, 1080 - kTaskbarHeight}, {1000, 800}},       // room for all of it
      {{0, 0, 800, 600 - kTaskbarHeight}, {794, 535}},
      {{1366, 24, 1280, 1000}, {1000, 800}},                    // a second display, a bar at its top
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.area.width());
    const QRect client = fit_own_window({1000, 800}, c.area);
    EXPECT_EQ(client.size(), c.client);
    const QRect outer(client.topLeft() - inside, client.size() + frame);
    EXPECT_TRUE(c.area.contains(outer));
    EXPECT_LE(std::abs((outer.left() - c.area.left()) - (c.area.right() - outer.right())), 1);
  }

  // The preview itself, opened in a run on a 1366 x 768 display.
  LaptopRun run;
  ASSERT_NE(run.drive, nullptr);
  const QRect area(0, 0, 1366, 768 - kTaskbarHeight);
  print::Page page;
  page.form = "TEST";
  const print::PageSource pages{"TEST", 1, [&](int) { return page; }};
  print::Destination preview;
  preview.kind = print::DestKind::Preview;
  QRect shown;
  QTimer::singleShot(0, [&] {
    QWidget* w = QApplication::activeModalWidget();
    if (!w) return;
    shown = w->geometry();
    w->close();
  });
  EXPECT_EQ(print::qt::preview_pages(pages, preview), "");
  EXPECT_EQ(shown, fit_own_window({1000, 800}, area));
  EXPECT_TRUE(area.contains(QRect(shown.topLeft() - inside, shown.size() + frame)));
}

// In a window that scrolls, the view follows the current cell of the grid with the focus, whole
// and with the rows beside it, as the cursor moves by keys and by clicks; a check box too short
// for its caption draws it narrower, never cut.
TEST_F(QtFront, AScrolledWindowFollowsTheGridsCurrentCell) {
  LaptopRun run;
  ASSERT_NE(run.drive, nullptr);
  DriveHost* drive = run.drive;
  form::Runtime& rt = run.rt;
  static constexpr form::Column kCols[] = {
      form::text_column("一", 150, 8), form::text_column("二", 150, 8), form::text_column("三", 150, 8),
      form::text_column("四", 150, 8), form::text_column("五", 150, 8), form::text_column("六", 150, 8),
      form::text_column("七", 150, 8), form::text_column("八", 150, 8), form::text_column("九", 150, 8),
      form::text_column("十", 150, 8)};
  rt.registry().add_library_screen("QTFIT", "WIDE", [](form::Runtime& r) -> std::unique_ptr<form::Program> {
    form::FormDef f(form::screen("WIDE", "wide", {0, 0, 1606, 1100}));
    f.add(form::check("CHECK", {10, 10, 100, 20}, "とても長い見出しの"));
    f.add(form::grid("GRID", {10, 40, 1560, 960}, 30, kCols).col0_width(24).row_height(30));
    f.add(form::fkey("PF12", Key::F12, {1460, 1030, 120, 30}, "終了 [F12]"));
    auto p = std::make_unique<form::Program>(r, std::move(f));
    p->on("PF12-CLICK", [] {});
    return p;
  });
  ASSERT_GT(rt.open_screen(nullptr, "QTFIT.DLL", "WIDE"), 0);
  form::Screen& s = *rt.find_screen("WIDE");
  ScreenWindow* win = drive->qt().window(s);
  ASSERT_NE(win, nullptr);
  drive->qt().settle();
  ASSERT_TRUE(win->fit().scrolls);
  auto* view = win->findChild<QScrollArea*>(QString(), Qt::FindDirectChildrenOnly);
  ASSERT_NE(view, nullptr);
  form::Control& g = s.control("GRID");
  auto* t = qobject_cast<QTableWidget*>(win->widget_of(g));
  const auto row_whole = [&](int row) {
    const QRect cell = t->visualRect(t->model()->index(row - 1, g.current_col() - 1));
    const QRect shown(view->viewport()->mapTo(win, QPoint(0, 0)), view->viewport()->size());
    return shown.contains(QRect(t->viewport()->mapTo(win, cell.topLeft()), cell.size()));
  };
  const auto whole = [&] { return row_whole(g.current_row()); };
  g.select_cell(1, 1);
  rt.focus_by_user(g);
  drive->qt().settle();
  EXPECT_TRUE(whole());
  for (int i = 0; i < 9; ++i) rt.press_key(Key::Right);
  drive->qt().settle();
  EXPECT_EQ(g.current_col(), 10);
  EXPECT_TRUE(whole());
  for (int i = 0; i < 29; ++i) rt.press_key(Key::Down);
  drive->qt().settle();
  EXPECT_EQ(g.current_row(), 30);
  EXPECT_TRUE(whole());
  rt.click_cell(g, 1, 1);                               // far off, back at the top left
  drive->qt().settle();
  EXPECT_TRUE(whole());
  // Back at the first row, the column captions and what lies above the grid show again, and
  // at the first column the row captions.
  const QRect shown(view->viewport()->mapTo(win, QPoint(0, 0)), view->viewport()->size());
  const auto in_view = [&](const QWidget* part, QRect r = {}) {
    if (r.isNull()) r = part->rect();
    return shown.contains(QRect(part->mapTo(win, r.topLeft()), r.size()));
  };
  // The caption of the current cell's column and that of its row.
  const auto heads = [&] {
    QHeaderView* across = t->horizontalHeader();
    QHeaderView* down = t->verticalHeader();
    const int col = g.current_col() - 1, row = g.current_row() - 1;
    return in_view(across->viewport(), QRect(across->sectionViewportPosition(col), 0, across->sectionSize(col), across->height())) &&
           in_view(down->viewport(), QRect(0, down->sectionViewportPosition(row), down->width(), down->sectionSize(row)));
  };
  EXPECT_TRUE(heads());
  EXPECT_TRUE(in_view(win->widget_of(s.control("CHECK"))));
  for (int i = 0; i < 29; ++i) rt.press_key(Key::Down);
  rt.press_key(Key::Right);
  for (int i = 0; i < 29; ++i) rt.press_key(Key::Up);   // by keys to the first row, second column
  drive->qt().settle();
  EXPECT_TRUE(whole());
  EXPECT_TRUE(heads());
  // The rows beside the current cell come into view with it: the cursor at the last row that
  // takes input shows the totals row below it, whose figures its typing changes, and back near
  // the top the row above.
  struct Move {
    Key key;
    int presses;
    int current;      // the row the cursor reaches
    int beside;       // the row next to it that shows too
  };
  const Move moves[] = {{Key::Down, 28, 29, 30}, {Key::Up, 27, 2, 1}, {Key::Down, 26, 28, 29}};
  for (const Move& m : moves) {
    for (int i = 0; i < m.presses; ++i) rt.press_key(m.key);
    drive->qt().settle();
    ASSERT_EQ(g.current_row(), m.current);
    EXPECT_TRUE(whole()) << m.current;
    EXPECT_TRUE(row_whole(m.beside)) << m.current << " beside " << m.beside;
  }
  // The caption's font is drawn narrower for its box, not smaller.
  auto* check = qobject_cast<QCheckBox*>(win->widget_of(s.control("CHECK")));
  ASSERT_NE(check, nullptr);
  EXPECT_LE(QFontMetrics(check->font()).horizontalAdvance(check->text()), caption_room(*check));
  EXPECT_LT(check->font().stretch(), 100);
  EXPECT_EQ(check->font().pixelSize(), qt_font(s.control("CHECK").font()).pixelSize());
}

// Qt's own dialogs speak Japanese (Qt's Japanese catalogue, which scripts/deps installs, loaded
// with the application): the file dialog's labels, buttons, file types, sizes and dates; on a
// 1366 x 768 display its columns and its places show whole.
TEST_F(QtFront, TheFileDialogSpeaksJapaneseWithItsColumnsWhole) {
  ASSERT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), w("キャンセル"))
      << "Qt's Japanese catalogue is not loaded from " << QLibraryInfo::path(QLibraryInfo::TranslationsPath).toStdString();
  // The edit boxes' own context menu speaks it too.
  EXPECT_EQ(QCoreApplication::translate("QLineEdit", "&Copy"), w("コピー(&C)"));
  const std::filesystem::path root = std::filesystem::temp_directory_path() / "hrb-form-qt-file-dialog";
  const std::filesystem::path dir = root / "list";
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(dir / "SUB");
  std::ofstream(dir / "IMPORT.CSV", std::ios::binary) << "a,b\n";
  // Qt's dialog keeps its columns' widths in the user's settings: this one starts from none.
  std::filesystem::create_directories(root / "settings");
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromStdString((root / "settings").string()));
  const QRect laptop(0, 0, 1366, 768 - kTaskbarHeight);
  struct Case {
    int flags;
    const char* accept;      // the accepting button
    const char* type_label;
    int rows;                // what the folder lists: SUB, and IMPORT.CSV when files are chosen
  };
  const Case cases[] = {
      {form::dialog::ChooseFolder, "選択(&C)", "ファイルの種類:", 1},
      {0, "開く(&O)", "ファイルの種類:", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.accept);
    form::FileDialogRequest r;
    r.title = sj("参照");
    r.filters = {{"CSV", "*.CSV"}, {"ALL", "*.*"}};
    r.flags = c.flags;
    const std::unique_ptr<QFileDialog> d = make_file_dialog(r, QString::fromStdString(dir.string()), nullptr, laptop);
    d->show();
    auto* view = d->findChild<QTreeView*>(QStringLiteral("treeView"));
    ASSERT_NE(view, nullptr);
    QAbstractItemModel* files = view->model();
    QElapsedTimer waited;
    waited.start();
    while (files->rowCount(view->rootIndex()) < c.rows && waited.elapsed() < 5000) QApplication::processEvents(QEventLoop::AllEvents, 50);
    QApplication::processEvents();
    ASSERT_EQ(files->rowCount(view->rootIndex()), c.rows);

    auto* buttons = d->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    ASSERT_NE(buttons, nullptr);
    EXPECT_EQ(buttons->button(QDialogButtonBox::Cancel)->text(), w("キャンセル"));
    const QList<QAbstractButton*> accepting = buttons->buttons();
    EXPECT_TRUE(std::any_of(accepting.begin(), accepting.end(), [&](QAbstractButton* b) { return b->text() == w(c.accept); }));
    EXPECT_EQ(d->findChild<QLabel*>(QStringLiteral("fileTypeLabel"))->text(), w(c.type_label));
    const QRegularExpression japanese_date(QStringLiteral("^\\d{4}/\\d{2}/\\d{2} \\d{1,2}:\\d{2}$"));
    for (int row = 0; row < c.rows; ++row) {
      const QModelIndex name = files->index(row, 0, view->rootIndex());
      const QString date = files->index(row, 3, view->rootIndex()).data().toString();
      EXPECT_TRUE(japanese_date.match(date).hasMatch()) << date.toStdString();
      const QString type = files->index(row, 2, view->rootIndex()).data().toString();
      const QString size = files->index(row, 1, view->rootIndex()).data().toString();
      if (name.data().toString() == w("SUB")) EXPECT_EQ(type, w("フォルダ"));
      else EXPECT_EQ(size, w("4 バイト"));
    }

    QHeaderView* head = view->header();
    int across = 0;
    for (int col = 0; col < head->count(); ++col) {
      const int wanted = std::max(static_cast<QAbstractItemView*>(view)->sizeHintForColumn(col), head->sectionSizeHint(col));
      EXPECT_GE(head->sectionSize(col), wanted) << "column " << col << " " << head->model()->headerData(col, Qt::Horizontal).toString().toStdString();
      across += head->sectionSize(col);
    }
    EXPECT_LE(across, view->viewport()->width());
    auto* places = d->findChild<QListView*>(QStringLiteral("sidebar"));
    ASSERT_NE(places, nullptr);
    EXPECT_GE(places->viewport()->width(), static_cast<QAbstractItemView*>(places)->sizeHintForColumn(0));
    EXPECT_TRUE(laptop.contains(QRect(QPoint(0, 0), d->size())));
  }
  std::filesystem::remove_all(root);
}

TEST_F(QtFront, HelpContentsAndKeywordListTheHelpFile) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "hrb-form-qt-help";
  std::filesystem::create_directories(dir);
  {
    std::ofstream out(dir / "WINNR.HLP", std::ios::binary);
    out << "# topics\r\n" << sj("1010000 単行仕訳") << "\r\n" << sj("1020000 振替伝票") << "\r\n";
  }
  platform::set_program_folder(dir);
  platform::set_help_file("WINNR.HLP");
  QtHost host;
  platform::HelpRequest r;
  r.file = "WINNR.HLP";
  r.kind = platform::HelpRequest::Kind::Contents;
  host.show_help(r);
  QListWidget* list = nullptr;
  for (QWidget* t : QApplication::topLevelWidgets())
    if (t->isVisible() && t->windowTitle() == w("ヘルプ")) list = t->findChild<QListWidget*>();
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->count(), 2);
  EXPECT_EQ(list->item(1)->text(), w("1020000  振替伝票"));
  r.kind = platform::HelpRequest::Kind::Keyword;
  r.keyword = sj("振替");
  host.show_help(r);
  ASSERT_EQ(list->count(), 1);
  EXPECT_EQ(list->item(0)->text(), w("1020000  振替伝票"));
  platform::set_help_file("");
  platform::set_program_folder({});
  std::filesystem::remove_all(dir);
}

TEST_F(QtFront, HelpWindowShowsTopicAndTitle) {
  QtHost host;
  platform::HelpRequest r;
  r.kind = platform::HelpRequest::Kind::Topic;
  r.file = "WINNR.HLP";
  r.topic = 1010000;
  r.title = sj("単行仕訳");
  host.show_help(r);
  QWidget* shown = nullptr;
  for (QWidget* t : QApplication::topLevelWidgets())
    if (t->isVisible() && t->windowTitle() == w("ヘルプ")) shown = t;
  ASSERT_NE(shown, nullptr);
  QString text = shown->findChild<QLabel*>()->text();
  EXPECT_TRUE(text.contains(w("1010000"))) << text.toStdString();
  EXPECT_TRUE(text.contains(w("単行仕訳"))) << text.toStdString();
}

// A hidden grid filled row by row (a list made only to be printed) is not mirrored into its widget
// at every row; shown, the widget has the whole grid.
TEST_F(QtFront, AHiddenGridIsShownWhole) {
  QtRun run;
  ASSERT_NE(run.win, nullptr);
  form::Control& g = run.s->control("GD-TBL1");
  auto* grid = qobject_cast<QTableWidget*>(run.win->widget_of(g));
  ASSERT_NE(grid, nullptr);
  const int before = grid->rowCount();
  g.set_visible(false);
  for (int r = 1; r <= 300; ++r) {
    g.set_rows(r);
    g.set_cell(r, 1, std::to_string(r));
  }
  run.host.settle();
  EXPECT_EQ(grid->rowCount(), before);
  g.set_visible(true);
  run.host.settle();
  ASSERT_EQ(grid->rowCount(), 300);
  ASSERT_NE(grid->item(299, 0), nullptr);
  EXPECT_EQ(grid->item(299, 0)->text(), w("300"));
  g.set_cell(2, 1, "x");   // shown, a cell is kept in step again
  EXPECT_EQ(grid->item(1, 0)->text(), w("x"));
}

}  // namespace
}  // namespace hrb::form_qt
