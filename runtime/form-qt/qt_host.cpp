#include "runtime/form-qt/qt_host.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QGuiApplication>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLibraryInfo>
#include <QListView>
#include <QListWidget>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QTranslator>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <exception>

#include "runtime/form-qt/look.h"
#include "runtime/decimal/edit.h"
#include "runtime/form-qt/screen_window.h"
#include "runtime/form-qt/window_fit.h"
#include "runtime/files/path_map.h"
#include "runtime/form/runtime.h"
#include "runtime/platform/clock.h"
#include "runtime/platform/environment.h"
#include "runtime/platform/help.h"
#include "runtime/text/text.h"
#include "runtime/print/qt/renderer.h"

namespace hrb::form_qt {

using form::ControlKind;
using form::Key;

namespace {

QtHost* g_current = nullptr;

// The model's key for a Qt key, when the model acts on it.
std::optional<form::KeyPress> model_key(int key, Qt::KeyboardModifiers mods) {
  form::KeyPress k;
  k.shift = mods & Qt::ShiftModifier;
  k.ctrl = mods & Qt::ControlModifier;
  if (key >= Qt::Key_F1 && key <= Qt::Key_F12) {
    k.key = form::fkey(key - Qt::Key_F1 + 1);
    return k;
  }
  switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter: k.key = Key::Enter; break;
    case Qt::Key_Tab: k.key = Key::Tab; break;
    case Qt::Key_Backtab: k.key = Key::Tab; k.shift = true; break;
    case Qt::Key_Escape: k.key = Key::Esc; break;
    case Qt::Key_Backspace: k.key = Key::Backspace; break;
    case Qt::Key_Delete: k.key = Key::Delete; break;
    case Qt::Key_Space: k.key = Key::Space; break;
    case Qt::Key_Up: k.key = Key::Up; break;
    case Qt::Key_Down: k.key = Key::Down; break;
    case Qt::Key_Left: k.key = Key::Left; break;
    case Qt::Key_Right: k.key = Key::Right; break;
    case Qt::Key_PageUp: k.key = Key::PageUp; break;
    case Qt::Key_PageDown: k.key = Key::PageDown; break;
    case Qt::Key_Home: k.key = Key::Home; break;
    case Qt::Key_End: k.key = Key::End; break;
    default: return std::nullopt;
  }
  return k;
}

// Typed text without control characters, and without the private-use characters that stand
// for single bytes of CP932 (typed, they would put half a character into a field).
QString printable(const QString& t) {
  QString out;
  for (QChar ch : t) {
    const char16_t u = ch.unicode();
    if (u >= 0x20 && u != 0x7F && !(u >= 0xF780 && u <= 0xF7FF)) out += ch;
  }
  return out;
}

// A message box that, like the boxes it stands for, cannot be escaped from when it has no
// Cancel (a Yes/No question must be answered).
class Box : public QMessageBox {
 public:
  using QMessageBox::QMessageBox;
  bool escapable = true;
 protected:
  void keyPressEvent(QKeyEvent* e) override {
    if (e->key() == Qt::Key_Escape && !escapable) return;
    QMessageBox::keyPressEvent(e);
  }
  void closeEvent(QCloseEvent* e) override {
    if (!escapable) {
      e->ignore();
      return;
    }
    QMessageBox::closeEvent(e);
  }
};

QString button_text(int answer) {
  switch (answer) {
    case form::box::IdOK: return QStringLiteral("OK");
    case form::box::IdCancel: return QString::fromUtf8("キャンセル");
    case form::box::IdYes: return QString::fromUtf8("はい(&Y)");
    case form::box::IdNo: return QString::fromUtf8("いいえ(&N)");
    default: return QString::number(answer);
  }
}

QMessageBox::Icon box_icon(int icon) {
  switch (icon) {
    case form::box::IconStop: return QMessageBox::Critical;
    case form::box::IconQuestion: return QMessageBox::Question;
    case form::box::IconExclamation: return QMessageBox::Warning;
    case form::box::IconInformation: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
  }
}

std::unique_ptr<Box> make_box(const form::MessageBoxRequest& r, QWidget* parent, std::map<QAbstractButton*, int>& answer_of) {
  auto box = std::make_unique<Box>(parent);
  box->setWindowTitle(qs(r.title));
  QStringList text;
  for (const std::string& l : r.lines) text << qs(l);
  if (text.isEmpty()) text << qs(r.text);
  box->setText(text.join('\n'));
  box->setIcon(box_icon(r.icon()));
  box->setFont(qt_font(form::Font{sj("ＭＳ Ｐゴシック"), 12, 400}));
  std::vector<int> answers = r.answers();
  if (answers.empty()) answers = {form::box::IdOK};
  bool cancel = false;
  for (int a : answers) {
    QMessageBox::ButtonRole role = a == form::box::IdCancel ? QMessageBox::RejectRole
                                   : a == form::box::IdNo   ? QMessageBox::NoRole
                                   : a == form::box::IdYes  ? QMessageBox::YesRole
                                                            : QMessageBox::AcceptRole;
    QPushButton* b = box->addButton(button_text(a), role);
    answer_of[b] = a;
    if (a == r.default_answer()) box->setDefaultButton(b);
    if (a == form::box::IdCancel) {
      box->setEscapeButton(b);
      cancel = true;
    }
  }
  if (!cancel && answers.size() == 1) box->setEscapeButton(box->buttons().front());
  box->escapable = cancel || answers.size() == 1;
  return box;
}

}  // namespace

// The stand-in of the help viewer: a small window with the topic number and its title from the
// installation's help text file, or the list of topics (contents, keyword search).
class HelpWindow : public QWidget {
 public:
  HelpWindow() : QWidget(nullptr, Qt::Window) {
    setWindowTitle(QString::fromUtf8("ヘルプ"));
    setPalette(classic_palette());
    setFont(qt_font(form::Font{sj("ＭＳ Ｐゴシック"), 12, 400}));
    auto* lay = new QVBoxLayout(this);
    head_ = new QLabel(this);
    head_->setWordWrap(true);
    list_ = new QListWidget(this);
    auto* close = new QPushButton(QString::fromUtf8("閉じる"), this);
    lay->addWidget(head_);
    lay->addWidget(list_);
    lay->addWidget(close, 0, Qt::AlignRight);
    QObject::connect(close, &QPushButton::clicked, this, &QWidget::hide);
    resize(360, 240);
  }
  void show_request(const platform::HelpRequest& r) {
    list_->clear();
    const QString file = qs(r.file);
    switch (r.kind) {
      case platform::HelpRequest::Kind::Topic: {
        QString title = qs(r.title).trimmed();
        head_->setText(QString::fromUtf8("%1\nトピック %2\n%3")
                           .arg(file, QString::number(r.topic),
                                title.isEmpty() ? QString::fromUtf8("（このトピックはありません）") : title));
        list_->hide();
        break;
      }
      case platform::HelpRequest::Kind::Contents:
      case platform::HelpRequest::Kind::Keyword: {
        const bool search = r.kind == platform::HelpRequest::Kind::Keyword;
        const QString kw = qs(r.keyword).trimmed();
        head_->setText(search ? QString::fromUtf8("%1\nキーワード: %2").arg(file, kw)
                              : QString::fromUtf8("%1\n目次").arg(file));
        for (const platform::HelpTopic& t : platform::help_topics()) {
          QString title = qs(t.title);
          if (search && !kw.isEmpty() && !title.contains(kw, Qt::CaseInsensitive)) continue;
          list_->addItem(QString::number(t.topic) + "  " + title);
        }
        list_->show();
        break;
      }
    }
    show();
    raise();
  }

 private:
  QLabel* head_;
  QListWidget* list_;
};

// Every key, composed text and click on a screen window goes through here to the model.
class InputFilter : public QObject {
 public:
  explicit InputFilter(QtHost& host) : host_(host) {}
  bool forwarding = false;

 protected:
  bool eventFilter(QObject* obj, QEvent* e) override {
    if (forwarding) return false;
    switch (e->type()) {
      case QEvent::KeyPress:
      case QEvent::ShortcutOverride:
      case QEvent::InputMethod:
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::MouseMove:
        break;
      default:
        return false;
    }
    auto* w = qobject_cast<QWidget*>(obj);
    if (!w) return false;
    auto* win = dynamic_cast<ScreenWindow*>(w->window());
    if (!win || !win->screen()) return false;
    form::Screen* s = win->screen();
    form::Runtime& rt = s->runtime();
    form::Control* c = win->control_of(obj);

    switch (e->type()) {
      case QEvent::ShortcutOverride: {
        auto* ke = static_cast<QKeyEvent*>(e);
        if (ke->modifiers() & Qt::AltModifier) return false;
        ke->accept();
        return true;
      }
      case QEvent::KeyPress:
        return host_.key(*win, *static_cast<QKeyEvent*>(e));
      case QEvent::InputMethod: {
        auto* ime = static_cast<QInputMethodEvent*>(e);
        if (!ime->commitString().isEmpty() && !host_.user_input(*win)) return true;
        // A full-width digit or sign is the model's to read as half-width (half_width_figure).
        const QString commit = printable(ime->commitString());
        if (!commit.isEmpty()) host_.input([&] { rt.type_text(cp932(commit)); });
        // The widget shows the composition; the committed text went to the model.
        QInputMethodEvent pre(ime->preeditString(), ime->attributes());
        forwarding = true;
        QCoreApplication::sendEvent(obj, &pre);
        forwarding = false;
        return true;
      }
      default:
        break;
    }
    // Mouse.
    if ((e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick) && !host_.user_input(*win))
      return true;
    if (!c) return false;
    auto* me = static_cast<QMouseEvent*>(e);
    switch (c->kind()) {
      case ControlKind::Field:
      case ControlKind::Edit:
      case ControlKind::MultiEdit:
        if (e->type() == QEvent::MouseButtonPress && me->button() == Qt::LeftButton)
          host_.input([&] { rt.focus_by_user(*c); });
        return true;       // the model keeps the caret and the selection
      case ControlKind::Combo:
      case ControlKind::List:
        if (e->type() == QEvent::MouseButtonPress && me->button() == Qt::LeftButton && s->focus() != c)
          host_.input([&] { rt.focus_by_user(*c); });
        return false;
      case ControlKind::Label:
      case ControlKind::Picture:
        if (e->type() == QEvent::MouseButtonRelease && me->button() == Qt::LeftButton)
          host_.input([&] { rt.click(*c); });
        return false;
      default:
        return false;
    }
  }

 private:
  QtHost& host_;
};

QString file_filters(const form::FileDialogRequest& r) {
  // Host file names keep their case: each pattern is offered in its lower case too.
  QStringList filters;
  for (const auto& [caption, pattern] : r.filters) {
    QStringList pats;
    for (const QString& raw : qs(pattern).split(';', Qt::SkipEmptyParts)) {
      QString p = raw.trimmed();
      pats << p;
      if (p.toLower() != p) pats << p.toLower();
    }
    pats.removeDuplicates();
    filters << qs(caption).trimmed() + " (" + pats.join(' ') + ")";
  }
  return filters.join(QStringLiteral(";;"));
}

// ---- QtHost

QtHost::QtHost() : filter_(std::make_unique<InputFilter>(*this)) {
  ensure_application();
  previous_ = g_current;
  g_current = this;
  start_ms_ = platform::steady_ms();
  timer_ = std::make_unique<QTimer>();
  timer_->setSingleShot(true);
  QObject::connect(timer_.get(), &QTimer::timeout, [this] {
    if (form::Runtime* rt = runtime()) input([rt] { rt->run_due_timers(); });
  });
  qApp->installEventFilter(filter_.get());
}

QtHost::QtHost(form::Host& inner) : QtHost() { inner_ = &inner; }

QtHost::~QtHost() {
  qApp->removeEventFilter(filter_.get());
  for (auto& [s, w] : windows_)
    if (w) {
      w->detach();
      delete w.data();
    }
  delete help_.data();
  g_current = previous_;
}

QtHost* QtHost::current() { return g_current; }

form::Runtime* QtHost::runtime() const { return rt_ ? rt_ : form::Runtime::current(); }

int QtHost::exec() {
  if (ended_) return 0;
  // A picture of the whole display for people checking a run by eye (under Xvfb, say):
  // HRB_SCREENSHOT=FILE.png, taken HRB_SCREENSHOT_AFTER milliseconds (default 3000) after start.
  const QString shot = qEnvironmentVariable("HRB_SCREENSHOT");
  if (!shot.isEmpty()) {
    bool ok = false;
    int after = qEnvironmentVariableIntValue("HRB_SCREENSHOT_AFTER", &ok);
    QTimer::singleShot(ok ? after : 3000, qApp, [shot] {
      if (QScreen* scr = QGuiApplication::primaryScreen()) scr->grabWindow(0).save(shot, "PNG");
    });
  }
  // Only the end of the program ends the loop: Qt would otherwise end it when the last shown
  // window goes, as when a box closes while every screen is hidden.
  QGuiApplication::setQuitOnLastWindowClosed(false);
  looping_ = true;
  QApplication::exec();
  looping_ = false;
  return 0;
}

void QtHost::settle() {
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}

ScreenWindow* QtHost::window(const form::Screen& s) const {
  auto it = windows_.find(&s);
  return it == windows_.end() ? nullptr : it->second.data();
}

QImage QtHost::picture(const form::Screen& s) {
  ScreenWindow* w = window(s);
  if (!w) return {};
  settle();
  return w->grab_framed(runtime() && runtime()->active_screen() == &s);
}

std::int64_t QtHost::now_ms() { return inner_ ? inner_->now_ms() : platform::steady_ms() - start_ms_; }

void QtHost::timers_changed(std::optional<std::int64_t> next_due) {
  if (inner_) {
    inner_->timers_changed(next_due);      // the inner host's clock runs the timers
    return;
  }
  if (!next_due) {
    timer_->stop();
    return;
  }
  std::int64_t wait = std::max<std::int64_t>(0, *next_due - now_ms());
  timer_->start(static_cast<int>(std::min<std::int64_t>(wait, 24LL * 3600 * 1000)));
}

QWidget* QtHost::box_parent(form::Screen* owner) const {
  if (!owner) return nullptr;
  ScreenWindow* w = window(*owner);
  // A hidden or minimised owner (the start controller) would hide its box with it.
  if (!w || !w->isVisible() || w->isMinimized()) return nullptr;
  return w;
}

int QtHost::message_box(const form::MessageBoxRequest& r) {
  std::map<QAbstractButton*, int> answer_of;
  std::unique_ptr<Box> box = make_box(r, box_parent(r.owner), answer_of);
  if (inner_) {
    // The script answers; the box is up meanwhile, as it would be for a person.
    box->setModal(false);
    box->show();
    settle();
    int answer = inner_->message_box(r);
    box->hide();
    return answer;
  }
  box->exec();
  auto it = answer_of.find(box->clickedButton());
  if (it != answer_of.end()) return it->second;
  return r.default_answer();
}

QString file_dialog_start(const std::string& cp932_name) {
  if (text::is_blank(cp932_name)) return {};
  const files::MappedName m = files::map_name(cp932_name);
  if (!(m.status == files::status::kOk)) return {};
  std::error_code ec;
  const std::filesystem::path p = m.path;
  if (std::filesystem::exists(p, ec)) return QString::fromStdString(p.string());
  if (std::filesystem::is_directory(p.parent_path(), ec)) return QString::fromStdString(p.parent_path().string());
  return {};
}

std::string file_dialog_name(const QString& chosen) {
  if (chosen.isEmpty()) return {};
  std::string name = files::windows_name(std::filesystem::path(chosen.toStdString()));
  // The screen's field holds 260 bytes: a longer name would come back cut, naming another file.
  if (name.size() > 260) return {};
  return name;
}

namespace {

// Qt's file model writes its sizes and dates in the system's locale ("4 bytes", "29 Dec 2024
// 18:08:38" in the C locale); the dialog writes them as its other texts, in Japanese.
class JapaneseFigures : public QIdentityProxyModel {
 public:
  using QIdentityProxyModel::QIdentityProxyModel;
  static constexpr int kSizeColumn = 1, kDateColumn = 3;
  QVariant data(const QModelIndex& index, int role) const override {
    auto* files = qobject_cast<QFileSystemModel*>(sourceModel());
    if (files && role == Qt::DisplayRole) {
      const QModelIndex at = mapToSource(index);
      if (index.column() == kSizeColumn && !files->isDir(at)) return QLocale().formattedDataSize(files->size(at));
      if (index.column() == kDateColumn) return QLocale().toString(files->lastModified(at), QLocale::ShortFormat);
    }
    return QIdentityProxyModel::data(index, role);
  }
};

// Qt's own dialog at a size for the display, its columns whole: the name takes the room left
// by the size, the type and the date, each as wide as its widest text shown; the places beside
// them ("コンピュータ", the home folder) whole too.
void fit_file_dialog(QFileDialog& d, const QRect& area) {
  auto* details = d.findChild<QTreeView*>(QStringLiteral("treeView"));
  if (!details) return;      // the platform's own dialog
  d.setProxyModel(new JapaneseFigures(&d));
  QHeaderView* head = details->header();
  head->setStretchLastSection(false);
  head->setSectionResizeMode(0, QHeaderView::Stretch);
  for (int col = 1; col < head->count(); ++col) head->setSectionResizeMode(col, QHeaderView::ResizeToContents);
  const QSize hint = d.sizeHint();
  d.resize(std::max(hint.width(), area.width() * 3 / 5), std::max(hint.height(), area.height() * 3 / 5));
  // The places list keeps its width as the dialog is resized, never narrower than its names.
  if (auto* places = d.findChild<QListView*>(QStringLiteral("sidebar")))
    places->setMinimumWidth(static_cast<QAbstractItemView*>(places)->sizeHintForColumn(0) + 2 * places->frameWidth() + 4);
}

}  // namespace

std::unique_ptr<QFileDialog> make_file_dialog(const form::FileDialogRequest& r, const QString& start,
                                              QWidget* parent, const QRect& area) {
  auto d = std::make_unique<QFileDialog>(parent, qs(r.title), start);
  if ((r.flags & form::dialog::ChooseFolder) != 0) {
    d->setFileMode(QFileDialog::Directory);
    d->setOption(QFileDialog::ShowDirsOnly, true);
  } else {
    d->setFileMode(QFileDialog::ExistingFile);
    d->setNameFilter(file_filters(r));
  }
  fit_file_dialog(*d, area);
  return d;
}

// The screens open what the dialog returns through the file layer's names, so the host path
// chosen goes back as the name that maps to it ("DATA\X.CSV", "Z:\home\..."); a file that has
// no such name is refused with a word to the user.
form::FileDialogResult QtHost::file_dialog(const form::FileDialogRequest& r) {
  if (inner_) return inner_->file_dialog(r);
  QWidget* parent = box_parent(r.owner);
  QScreen* scr = QGuiApplication::primaryScreen();
  const QRect area = scr ? scr->availableGeometry() : QRect(0, 0, 1024, 768);
  form::FileDialogResult res;
  for (QString start = file_dialog_start(r.path);;) {
    const std::unique_ptr<QFileDialog> dialog = make_file_dialog(r, start, parent, area);
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) return res;
    const QString chosen = dialog->selectedFiles().front();
    if (chosen.isEmpty()) return res;
    res.path = file_dialog_name(chosen);
    if (!res.path.empty()) break;
    QMessageBox::warning(parent, qs(r.title), QString::fromUtf8("このファイル名は扱えません。別のファイルを選んでください。\n") + chosen);
    start = chosen;
  }
  res.result = 1;
  return res;
}

void QtHost::beep() {
  if (inner_) inner_->beep();
  else QApplication::beep();
}

form::Size QtHost::display_size() {
  if (inner_) return inner_->display_size();
  QScreen* scr = QGuiApplication::primaryScreen();
  if (!scr) return {1024, 768};
  QRect g = scr->geometry();
  return {g.width(), g.height()};
}

void QtHost::pump() {
  if (inner_) inner_->pump();
  QCoreApplication::processEvents(inner_ ? QEventLoop::ExcludeUserInputEvents : QEventLoop::AllEvents);
}

void QtHost::repaint() {
  if (repainting_) return;
  // Paints and window-system events only: the model's timers wait, and whatever else would reach
  // the model (a window closed by its frame) is dropped by input().
  repainting_ = true;
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::X11ExcludeTimers);
  repainting_ = false;
}

void QtHost::show_help(const platform::HelpRequest& r) {
  if (inner_) inner_->show_help(r);
  if (!help_) help_ = new HelpWindow;
  help_->show_request(r);
}

void QtHost::screen_opened(form::Screen& s) {
  rt_ = &s.runtime();
  auto* w = new ScreenWindow(s, this);
  windows_[&s] = w;
  w->sync_shown();
}

void QtHost::screen_closed(form::Screen& s) {
  auto it = windows_.find(&s);
  if (it == windows_.end()) return;
  if (ScreenWindow* w = it->second) {
    w->detach();
    w->hide();
    w->deleteLater();          // the close may run inside one of its widgets' signals
  }
  windows_.erase(it);
}

void QtHost::changed(form::Control& c, form::Change what, int row, int col) {
  if (ScreenWindow* w = window(c.screen())) w->sync(c, what, row, col);
}

void QtHost::active_changed(form::Screen* s) {
  if (!s) return;
  if (ScreenWindow* w = window(*s)) {
    if (w->isVisible() && !w->isMinimized()) {
      w->raise();
      w->activateWindow();
    }
    w->sync_focus();
  }
}

void QtHost::program_ended() {
  ended_ = true;
  if (inner_) inner_->program_ended();
  if (looping_) QCoreApplication::exit(0);
}

void QtHost::input(const std::function<void()>& call) {
  if (repainting_) return;
  try {
    call();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "hrb: %s\n", e.what());
  }
  sync_focus();
}

void QtHost::sync_focus() {
  form::Runtime* rt = runtime();
  if (!rt) return;
  if (form::Screen* s = rt->active_screen())
    if (ScreenWindow* w = window(*s)) w->sync_focus();
}

bool QtHost::key(ScreenWindow& w, QKeyEvent& e) {
  form::Screen* s = w.screen();
  form::Runtime& rt = s->runtime();
  const Qt::KeyboardModifiers mods = e.modifiers();
  if (mods & Qt::AltModifier) return false;
  if (!user_input(w)) return true;
  if (std::optional<form::KeyPress> k = model_key(e.key(), mods)) {
    input([&] { rt.press_key(*k); });
    return true;
  }
  if (mods & Qt::ControlModifier) return true;      // no clipboard keys: the model holds the text
  const QString t = printable(e.text());
  if (!t.isEmpty()) input([&] { rt.type_text(cp932(t)); });
  return true;
}

bool QtHost::user_input(ScreenWindow& w) {
  form::Screen* s = w.screen();
  if (!s) return false;
  form::Runtime& rt = s->runtime();
  form::Screen* active = rt.active_screen();
  // In a driven run the script decides the window order.
  if (inner_ || active == s || !s->visible() || s->minimised()) return true;
  if (!s->enabled()) {
    if (ScreenWindow* aw = active ? window(*active) : nullptr) {
      aw->raise();
      aw->activateWindow();
    }
    return false;
  }
  input([&] { rt.raise_screen(*s); });
  return true;
}

// ---- the application

namespace {

// Qt 6 asks for the file types of its file dialog ("Folder", "Drive", "File") under its icon
// provider; Debian's Japanese catalogue of Qt 6.4 still has them under the file dialog.
class FileTypeTexts : public QTranslator {
 public:
  FileTypeTexts(const QTranslator& catalogue, QObject* parent) : QTranslator(parent), catalogue_(catalogue) {}
  QString translate(const char* context, const char* source, const char* disambiguation, int n) const override {
    if (qstrcmp(context, "QAbstractFileIconProvider") != 0) return {};
    return catalogue_.translate("QFileDialog", source, disambiguation, n);
  }
  bool isEmpty() const override { return false; }

 private:
  const QTranslator& catalogue_;
};

}  // namespace

bool speak_japanese(QApplication& app) {
  const QLocale japanese(QLocale::Japanese, QLocale::Japan);
  QLocale::setDefault(japanese);
  auto* catalogue = new QTranslator(&app);
  if (!catalogue->load(japanese, QStringLiteral("qt"), QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete catalogue;
    return false;
  }
  // Installed first, so the catalogue's own text wins where it has one.
  QCoreApplication::installTranslator(new FileTypeTexts(*catalogue, catalogue));
  QCoreApplication::installTranslator(catalogue);
  return true;
}

namespace {
// The print preview's window is fitted to the display as a screen's is.
void fit_print_preview() {
  print::qt::set_window_placement([](const QSize& wanted) { return fit_own_window(wanted, available_area()); });
}
}  // namespace

std::unique_ptr<QApplication> make_application(int& argc, char** argv) {
  auto app = std::make_unique<QApplication>(argc, argv);
  QGuiApplication::setQuitOnLastWindowClosed(false);      // the program's end ends it (QtHost::exec)
  apply_look(*app);
  speak_japanese(*app);      // without the catalogue Qt's own texts stay English: no reason to stop
  print::qt::install();      // pdf, printer and preview destinations of the print layer
  fit_print_preview();
  return app;
}

QApplication& ensure_application() {
  if (auto* a = qobject_cast<QApplication*>(QCoreApplication::instance())) return *a;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
      qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "hrb";
  static char* argv[] = {name, nullptr};
  // Kept to the end of the process: windows and pictures may be made at any time.
  static QApplication* app = new QApplication(argc, argv);
  apply_look(*app);
  speak_japanese(*app);
  fit_print_preview();
  return *app;
}

}  // namespace hrb::form_qt
