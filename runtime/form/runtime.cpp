#include "runtime/form/runtime.h"

#include <algorithm>
#include <deque>
#include <stdexcept>

#include "runtime/platform/help.h"
#include "runtime/text/text.h"
#include "runtime/files/file.h"

namespace hrb::form {
namespace {

Runtime* g_current = nullptr;

std::string trimmed(std::string_view s) {
  s = text::rtrim(s);
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  return std::string(s);
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> out;
  std::string cur;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\r' || c == '\n') {
      out.push_back(cur);
      cur.clear();
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      cur += c;
    }
  }
  out.push_back(cur);
  return out;
}

bool is_fkey(Key k) { return k >= Key::F1 && k <= Key::F12; }

bool has_text_entry(ControlKind k) {
  return k == ControlKind::Field || k == ControlKind::Edit || k == ControlKind::MultiEdit || k == ControlKind::Combo ||
         k == ControlKind::Grid;
}


// An arrow or page key: it moves a grid's cursor, a list's selection, a scroll bar (navigate).
bool navigates(Key k) {
  switch (k) {
    case Key::Up:
    case Key::Down:
    case Key::PageUp:
    case Key::PageDown:
    case Key::Left:
    case Key::Right:
    case Key::Home:
    case Key::End:
      return true;
    default:
      return false;
  }
}

bool cell_editable(const Control& g, int row, int col) {
  return !g.display_only() && row >= 1 && col >= 1 && row <= g.rows() && col <= g.cols() && g.cell_enabled(row, col);
}

}  // namespace

struct Runtime::Deferred {
  enum class Kind { Start, Opened, Close, AfterDisplay } kind;
  int screen;
  std::function<void()> run = {};   // AfterDisplay: what the screen runs
};
struct Runtime::Queue {
  std::deque<Deferred> items;
};

// Makes the help requests of the support functions reach the host and the trace.
struct HelpAdapter : platform::HelpViewer {
  Runtime* rt;
  explicit HelpAdapter(Runtime* r) : rt(r) {}
  void show_help(const platform::HelpRequest& r) override {
    rt->commit_files();
    TraceEntry e;
    e.kind = TraceEntry::Kind::Help;
    e.topic = r.topic;
    e.title = r.title;
    e.text = r.keyword;
    e.help_kind = r.kind == platform::HelpRequest::Kind::Topic      ? "topic"
                  : r.kind == platform::HelpRequest::Kind::Contents ? "contents"
                                                                      : "keyword";
    Screen* s = rt->active_screen();
    if (s) e.screen = s->name();
    rt->record(std::move(e));
    rt->host().show_help(r);
  }
};

namespace {
// One help adapter per runtime, kept beside it.
std::vector<std::pair<Runtime*, std::unique_ptr<HelpAdapter>>> g_help;
}  // namespace

// ---------------------------------------------------------------- life

Runtime::Runtime(Host& host) : host_(&host), queue_(std::make_unique<Queue>()) {
  previous_ = g_current;
  g_current = this;
  g_help.emplace_back(this, std::make_unique<HelpAdapter>(this));
  platform::set_help_viewer(g_help.back().second.get());
}

Runtime::~Runtime() {
  // The process is ending (or a test is): the screens go without events, as when the program
  // is killed; their programs' destructors release what they hold.
  for (auto it = programs_.rbegin(); it != programs_.rend(); ++it) {
    (*it)->screen().closed_ = true;
    host_->screen_closed((*it)->screen());
  }
  z_order_.clear();
  programs_.clear();
  for (auto it = g_help.begin(); it != g_help.end(); ++it)
    if (it->first == this) {
      if (platform::help_viewer() == it->second.get()) platform::set_help_viewer(nullptr);
      g_help.erase(it);
      break;
    }
  if (!g_help.empty() && previous_) platform::set_help_viewer(g_help.back().second.get());
  if (g_current == this) g_current = previous_;
}

Runtime* Runtime::current() { return g_current; }

// ---------------------------------------------------------------- event plumbing

// An event on the stack: its screen is busy, and when it returns the files are committed.
struct Runtime::EventScope {
  Runtime& rt;
  Screen& s;
  EventScope(Runtime& r, Screen& sc) : rt(r), s(sc) {
    ++rt.depth_;
    ++s.busy_;
  }
  ~EventScope() {
    --s.busy_;
    --rt.depth_;
  }
};

bool Runtime::at_loop_level() const { return depth_ == (loops_.empty() ? 0 : loops_.back()); }

// Runs one unit of input (a key, a click, a timer tick, an open from outside): nested events do
// not run deferred work; when the unit returns to the running loop, the deferred work runs.
// Only a unit that starts with nothing running and no box, dialog or pump up is a new action of
// the user (input_unit): what runs inside a nested loop belongs to the action that opened it.
template <class F>
auto Runtime::as_unit(F f) -> decltype(f()) {
  if (depth_ == 0 && loops_.empty()) ++unit_;
  ++depth_;
  if constexpr (std::is_void_v<decltype(f())>) {
    try {
      f();
    } catch (...) {
      --depth_;
      throw;
    }
    --depth_;
    if (at_loop_level()) drain();
  } else {
    decltype(f()) r{};
    try {
      r = f();
    } catch (...) {
      --depth_;
      throw;
    }
    --depth_;
    if (at_loop_level()) drain();
    return r;
  }
}

// ---------------------------------------------------------------- the user's input

Runtime::Into Runtime::at(const Control& c) { return {&c, c.cur_row_, c.cur_col_, false}; }

bool Runtime::leaves_typing(const Screen& s, const Into& into) const {
  const Control* f = s.focus_;
  if (!f || !f->editing_) return false;
  if (into.ends_typing || into.control != f) return true;
  return f->kind() == ControlKind::Grid && (into.row != f->cur_row_ || into.col != f->cur_col_);
}

bool Runtime::closes(const Screen& s, const Into& into) const {
  return into.control && into.control != s.focus_ && s.program_ && s.program_->closes_with(*into.control);
}

bool Runtime::leaves_control(const Screen& s, const Into& into) const {
  const Control* f = s.focus_;
  return f && f->kind() != ControlKind::Grid && (into.ends_typing || into.control != f);
}

// The one way the user's input reaches the model.  Input that leaves the typing of the screen's
// focused control (another control, another cell, Enter, Tab, a function key) ends it first, and
// the end of the typing is the control's one question (Control::refuse_typed): what was typed
// and is refused drops the input, so that the user is back where they typed, as after a refused
// RETURN.  Input that leaves the day of a date typed in parts checks the date whole as well
// (Program::date_in_parts), and drops the input when it names no day.
//
// A control that closes the screen and stores nothing (Program::on_close, a key table's row KeyDoes::Close) ends no typing: what
// is typed is neither checked nor taken, so that nothing typed holds a close back.  A function
// key, which takes no focus, leaves the typing going on while its CLICK runs; a button drops it
// first, as it takes the focus.
template <class F>
bool Runtime::user_input(Screen& s, Into into, F act, bool dropped) {
  return as_unit([&]() -> bool {
    if (closes(s, into)) {
      if (s.focus_ && into.control->kind() != ControlKind::FunctionKey) s.focus_->drop_edit();
      return act();
    }
    if (leaves_typing(s, into) && s.focus_->refuse_typed(true)) return dropped;
    if (leaves_control(s, into) && s.program_ && !s.program_->leave_part(*s.focus_)) return dropped;
    return act();
  });
}

// The user's CLICK of a control, or RETURN of a field: the dates in parts it uses are checked
// whole and the ranges it reads taken as the fields show them first (Program::settle_for); a
// refusal (told, the focus placed) or a control the taking left disabled raises nothing.
bool Runtime::raise_read(Control& c, Event e) {
  Screen& s = c.screen();
  const bool enabled = c.enabled() && s.enabled();
  if (s.program_ && !s.program_->closes_with(c) && !s.program_->settle_for(c)) return false;
  if (s.closed_ || (enabled && !(c.enabled() && s.enabled()))) return false;
  raise(c, e);
  return true;
}

void Runtime::record(TraceEntry e) {
  if (listener_) listener_(e);
  if (trace_on_) trace_.push_back(std::move(e));
}

void Runtime::raise(Control& c, Event e) {
  Screen& s = c.screen();
  if (s.closed_ || !s.program_) return;
  bool bound = s.program_->has_binding(c.name(), e);
  TraceEntry t;
  t.kind = TraceEntry::Kind::Event;
  t.screen = s.name();
  t.control = c.label();
  t.event = e;
  t.code = event_code(c.kind(), e);
  t.handled = bound;
  record(std::move(t));
  if (!bound) return;
  {
    EventScope scope(*this, s);
    s.program_->dispatch(c, e);
  }
  commit_files(&s);
}

files::FileStatus Runtime::commit_now(std::filesystem::path* failed) {
  if (failed) failed->clear();
  if (commit_hook_) {
    commit_hook_();
    return files::status::kOk;
  }
  return files::commit_all(failed);
}

void Runtime::commit_files(Screen* owner) {
  std::filesystem::path file;
  const files::FileStatus st = commit_now(&file);
  if (st.ok()) return;
  // What failed is given up: the screen that wrote it is told (its box commits nothing more).
  if (!owner || owner->closed_ || !owner->program_) owner = active_screen();
  if (!owner || owner->closed_ || !owner->program_) return;
  // Kept for the screen's own commit to answer (Program::commit): the screen goes on after its
  // box, and may take what it wrote before it as stored.
  Program& p = *owner->program_;
  if (p.unasked_commit_.ok() || p.unasked_unit_ != unit_) {
    p.unasked_commit_ = st;
    p.unasked_file_ = file;
    p.unasked_unit_ = unit_;
  }
  if (telling_commit_) return;
  telling_commit_ = true;
  try {
    owner->program_->commit_failed(st, file);
  } catch (...) {
    telling_commit_ = false;
    throw;
  }
  telling_commit_ = false;
}

void Runtime::defer(Deferred d) { queue_->items.push_back(std::move(d)); }

void Runtime::after_display(Screen& s, std::function<void()> fn) {
  if (s.closed_ || s.closing_) return;
  defer({Deferred::Kind::AfterDisplay, s.id_, std::move(fn)});
}

void Runtime::drain() {
  auto& q = queue_->items;
  while (!q.empty()) {
    Screen* s = screen_by_id(q.front().screen);
    if (!s) {
      q.pop_front();
      continue;
    }
    if (q.front().kind == Deferred::Kind::Close && subtree_busy(*s)) break;   // waits until its events return
    Deferred d = std::move(q.front());
    q.pop_front();
    ++depth_;
    try {
      switch (d.kind) {
        case Deferred::Kind::Start:
          raise(s->self(), Event::Start);
          break;
        case Deferred::Kind::Opened:
          raise(s->self(), Event::Opened);
          if (!s->closed_) {
            s->opened_ = true;
            if (!s->focus_) {
              for (Control* c : s->controls())
                if (c->accepts_user_focus() && c->tab_stop()) {
                  move_focus(*c, false);
                  break;
                }
            }
          }
          break;
        case Deferred::Kind::Close:
          if (!s->closed_) do_close(*s);
          break;
        case Deferred::Kind::AfterDisplay:
          if (s->closed_ || s->closing_ || !s->program_) break;
          // The windows are drawn as the events before left them, and nothing else runs meanwhile.
          host_->repaint();
          {
            EventScope scope(*this, *s);
            d.run();
          }
          commit_files(s);
          break;
      }
    } catch (...) {
      --depth_;
      throw;
    }
    --depth_;
  }
}

bool Runtime::subtree_busy(const Screen& s) const {
  if (s.busy_ > 0) return true;
  for (const auto& p : programs_)
    if (p->screen().opener_ == &s && !p->screen().closed_ && subtree_busy(p->screen())) return true;
  return false;
}

// ---------------------------------------------------------------- screens

int Runtime::start() {
  const std::string& name = registry_.start_screen();
  if (name.empty()) return -3;
  ScreenFactory f;
  if (registry_.find_program_screen(name, &f) != Registry::Found::Ok) {
    TraceEntry e;
    e.kind = TraceEntry::Kind::OpenFailed;
    e.screen = name;
    e.library = registry_.program_name();
    e.answer = -2;
    record(std::move(e));
    return -2;
  }
  ended_ = false;
  return open(nullptr, registry_.program_name(), name, f, true);
}

int Runtime::open_screen(Screen* opener, std::string_view library, std::string_view screen_name) {
  std::string key = library_key(library);
  std::string name = trimmed(screen_name);
  ScreenFactory f;
  Registry::Found found = key.empty() ? Registry::Found::NoLibrary : registry_.find(key, name, &f);
  if (found != Registry::Found::Ok) {
    TraceEntry e;
    e.kind = TraceEntry::Kind::OpenFailed;
    e.screen = name;
    e.library = key.empty() ? trimmed(library) : key;
    e.answer = found == Registry::Found::NoScreen ? -2 : -1;   // -1: the library did not load
    record(std::move(e));
    return e.answer;
  }
  return open(opener, key, name, f, false);
}

int Runtime::open_program_screen(Screen* opener, std::string_view screen_name) {
  std::string name = trimmed(screen_name);
  ScreenFactory f;
  if (registry_.find_program_screen(name, &f) != Registry::Found::Ok) {
    TraceEntry e;
    e.kind = TraceEntry::Kind::OpenFailed;
    e.screen = name;
    e.library = registry_.program_name();
    e.answer = -2;
    record(std::move(e));
    return -2;
  }
  return open(opener, registry_.program_name(), name, f, false);
}

int Runtime::open_as_built(std::string_view library, std::string_view screen_name, const ScreenFactory& factory) {
  return open(nullptr, std::string(library), screen_name, factory, true, false);
}

int Runtime::open(Screen* opener, const std::string& library, std::string_view screen_name, const ScreenFactory& factory,
                  bool start, bool opening) {
  return as_unit([&]() -> int {
    commit_files(opener);
    std::unique_ptr<Program> prog = factory(*this);
    if (!prog) return -2;
    Screen& s = prog->screen();
    s.id_ = next_id_++;
    s.opener_ = opener && !opener->closed_ ? opener : nullptr;
    s.start_ = start;
    s.library_ = library;
    programs_.push_back(std::move(prog));
    z_order_.push_back(&s);
    std::int64_t now = host_->now_ms();
    for (Control* c : s.controls())
      if (c->kind() == ControlKind::Timer && c->def().active) {
        c->active_ = true;
        c->due_ms_ = now + std::max(1, c->interval_);
      }
    TraceEntry e;
    e.kind = TraceEntry::Kind::Open;
    e.screen = std::string(screen_name);
    e.library = library;
    record(std::move(e));
    host_->screen_opened(s);
    if (!start && opening) defer({Deferred::Kind::Start, s.id_});
    if (opening) defer({Deferred::Kind::Opened, s.id_});
    update_active();
    notify_timers();
    return s.id_;
  });
}

void Runtime::close_screen(Screen& s) {
  if (s.closed_ || s.closing_) return;
  s.closing_ = true;
  as_unit([&] { defer({Deferred::Kind::Close, s.id_}); });
}

void Runtime::frame_close(Screen& s) {
  if (s.closed_) return;
  if (subtree_busy(s)) {
    if (!s.closing_) {
      s.closing_ = true;
      defer({Deferred::Kind::Close, s.id_});
    }
    return;
  }
  as_unit([&] { do_close(s); });
}

// Closes the newest screen by its frame, again and again, each close running as a user's would
// (its opener's CLOSECHILD may open further screens or close itself), until none is left.
void Runtime::quit() {
  for (int guard = 0; guard < 1000 && !ended_; ++guard) {
    Screen* newest = nullptr;
    for (auto it = programs_.rbegin(); it != programs_.rend(); ++it)
      if (!(*it)->screen().closed_) {
        newest = &(*it)->screen();
        break;
      }
    if (!newest) return;
    const int id = newest->id();
    frame_close(*newest);
    // A screen that closed may be gone already: it is looked for again by its id, unique in the
    // run (a screen opened meanwhile may stand where it stood).
    const bool open = std::any_of(programs_.begin(), programs_.end(), [id](const auto& p) {
      return p->screen().id() == id && !p->screen().closed_;
    });
    if (open) return;   // busy: its close waits for its events
  }
  // Screens that keep opening others: the rest closes from the roots.
  for (Screen* s : screens())
    if (!s->closed_ && !s->opener_) frame_close(*s);
}

// Closes s: the screens it opened first (newest first, their CLOSE before its own), then its
// CLOSE, then its opener's CLOSECHILD.  Closing the start screen ends the program.
void Runtime::do_close(Screen& s) {
  s.closing_ = true;
  for (;;) {
    Screen* child = nullptr;
    for (auto it = programs_.rbegin(); it != programs_.rend(); ++it) {
      Screen& c = (*it)->screen();
      if (c.opener_ == &s && !c.closed_) {
        child = &c;
        break;
      }
    }
    if (!child) break;
    do_close(*child);
  }
  raise(s.self(), Event::Close);
  if (s.closed_) return;
  s.closed_ = true;
  Screen* opener = s.opener_;
  bool start = s.start_;
  TraceEntry e;
  e.kind = TraceEntry::Kind::Close;
  e.screen = s.name();
  e.library = s.library_;
  record(std::move(e));
  destroy(s);
  if (opener && !opener->closing_ && !opener->closed_) raise(opener->self(), Event::CloseChild);
  if (start) {
    // The program ends: what is left (screens opened from outside) closes as its frames would.
    for (;;) {
      Screen* left = nullptr;
      for (auto it = z_order_.rbegin(); it != z_order_.rend(); ++it)
        if (!(*it)->opener_ && !(*it)->closed_) {
          left = *it;
          break;
        }
      if (!left) break;
      do_close(*left);
    }
    ended_ = true;
    host_->program_ended();
  }
}

void Runtime::destroy(Screen& s) {
  z_order_.erase(std::remove(z_order_.begin(), z_order_.end(), &s), z_order_.end());
  if (active_ == &s) active_ = nullptr;
  host_->screen_closed(s);
  for (auto& p : programs_)
    if (p->screen().opener_ == &s) p->screen().opener_ = nullptr;
  if (s.busy_ > 0) {
    // Its events are still on the stack (a frame close inside one of them): the program object
    // is kept until the runtime goes; nothing runs on it any more.
    for (auto it = programs_.begin(); it != programs_.end(); ++it)
      if (&(*it)->screen() == &s) {
        retired_.push_back(std::move(*it));
        programs_.erase(it);
        break;
      }
  } else {
    programs_.erase(std::remove_if(programs_.begin(), programs_.end(),
                                   [&](const std::unique_ptr<Program>& p) { return &p->screen() == &s; }),
                    programs_.end());
  }
  update_active();
  notify_timers();
}

std::vector<Screen*> Runtime::screens() const {
  std::vector<Screen*> out;
  for (const auto& p : programs_)
    if (!p->screen().closed_) out.push_back(&p->screen());
  return out;
}

Screen* Runtime::find_screen(std::string_view name) const {
  for (auto it = programs_.rbegin(); it != programs_.rend(); ++it)
    if ((*it)->screen().name() == name && !(*it)->screen().closed_) return &(*it)->screen();
  return nullptr;
}

Screen* Runtime::screen_by_id(int id) const {
  for (const auto& p : programs_)
    if (p->screen().id_ == id) return &p->screen();
  return nullptr;
}

Screen* Runtime::active_screen() const {
  for (auto it = z_order_.rbegin(); it != z_order_.rend(); ++it)
    if (!(*it)->closed_ && (*it)->visible() && !(*it)->minimised_) return *it;
  return nullptr;
}

void Runtime::raise_screen(Screen& s) {
  auto it = std::find(z_order_.begin(), z_order_.end(), &s);
  if (it == z_order_.end()) return;
  z_order_.erase(it);
  z_order_.push_back(&s);
  update_active();
}

void Runtime::screen_visibility_changed(Screen& s) {
  if (s.id_ == 0) return;
  host_->changed(s.self(), Change::State);
  update_active();
}

void Runtime::update_active() {
  Screen* a = active_screen();
  if (a != active_) {
    active_ = a;
    host_->active_changed(a);
  }
}

void Runtime::control_changed(Control& c, Change what, int row, int col) {
  if (c.screen().id_ == 0 || c.screen().closed_) return;
  host_->changed(c, what, row, col);
}

// ---------------------------------------------------------------- operations

int Runtime::message_box(Screen& owner, std::string_view text) {
  MessageBoxRequest r;
  r.owner = &owner;
  r.title = trimmed(owner.caption());
  r.text = std::string(text::rtrim(text));
  r.lines = lines_of(r.text);
  r.style = 0;
  r.plain = true;
  return show_box(r);
}

int Runtime::message_box(Screen& owner, std::string_view text, std::string_view title, int style) {
  MessageBoxRequest r;
  r.owner = &owner;
  r.title = trimmed(title.substr(0, text::boundary_at_or_before(title, 60)));
  r.text = std::string(text::rtrim(text));
  r.lines = lines_of(r.text);
  r.style = style;
  return show_box(r);
}

int Runtime::show_box(MessageBoxRequest& r) {
  commit_files(r.owner);
  loops_.push_back(depth_);
  int answer;
  try {
    answer = host_->message_box(r);
  } catch (...) {
    loops_.pop_back();
    throw;
  }
  loops_.pop_back();
  TraceEntry e;
  e.kind = TraceEntry::Kind::Box;
  e.screen = r.owner ? r.owner->name() : std::string();
  e.title = r.title;
  e.text = r.text;
  e.style = r.style;
  e.answer = answer;
  e.defaulted = r.defaulted;
  record(std::move(e));
  return answer;
}

int Runtime::file_dialog(Screen& owner, std::string& path, std::string_view title, std::string_view filter, int flags) {
  commit_files(&owner);
  FileDialogRequest r;
  r.owner = &owner;
  r.title = trimmed(title.substr(0, text::boundary_at_or_before(title, 60)));
  r.filter = trimmed(filter);
  r.path = trimmed(path);
  r.flags = flags;
  std::vector<std::string> parts;
  std::string cur;
  for (char c : r.filter) {
    if (c == '|') {
      parts.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  parts.push_back(cur);
  for (std::size_t i = 0; i + 1 < parts.size(); i += 2) r.filters.emplace_back(parts[i], parts[i + 1]);
  loops_.push_back(depth_);
  FileDialogResult res;
  try {
    res = host_->file_dialog(r);
  } catch (...) {
    loops_.pop_back();
    throw;
  }
  loops_.pop_back();
  if (res.result == 1) path = text::fit(res.path, 260);
  TraceEntry e;
  e.kind = TraceEntry::Kind::Dialog;
  e.screen = owner.name();
  e.title = r.title;
  e.answer = res.result;
  e.path = res.result == 1 ? trimmed(res.path) : std::string();
  e.defaulted = r.defaulted;
  record(std::move(e));
  return res.result == 1 ? 1 : 2;
}

void Runtime::beep(Screen* owner) {
  host_->beep();
  TraceEntry e;
  e.kind = TraceEntry::Kind::Beep;
  if (owner) e.screen = owner->name();
  record(std::move(e));
}

Size Runtime::display_size() const { return host_->display_size(); }

int Runtime::start_program(const std::string& program, const std::vector<std::string>& args, platform::Window window) {
  commit_files();
  int r = platform::start_program(program, args, window);
  TraceEntry e;
  e.kind = TraceEntry::Kind::StartProgram;
  e.path = trimmed(program);
  e.args = args;
  e.answer = r;
  if (Screen* s = active_screen()) e.screen = s->name();
  record(std::move(e));
  return r;
}

void Runtime::pump() {
  loops_.push_back(depth_);
  try {
    host_->pump();
    drain();
  } catch (...) {
    loops_.pop_back();
    throw;
  }
  loops_.pop_back();
}

void Runtime::print_screen_started(Screen& s, const std::string& heading, int rows) {
  TraceEntry e;
  e.kind = TraceEntry::Kind::PrintScreen;
  e.screen = s.name();
  e.title = heading;
  e.rows = rows;
  record(std::move(e));
}

// ---------------------------------------------------------------- focus

bool Runtime::move_focus(Control& t, bool by_user) {
  Screen& s = t.screen();
  if (s.closed_ || !t.takes_focus() || !t.enabled()) return false;
  if (by_user && !t.accepts_user_focus()) return false;
  if (s.focus_ == &t) return true;
  if (++focus_depth_ > 200) {
    focus_depth_ = 0;
    throw std::logic_error(s.name() + ": the focus keeps moving (EDIT procedures sending it on without end)");
  }
  struct Down {
    int& d;
    ~Down() { --d; }
  } down{focus_depth_};
  if (Control* old = s.focus_) {
    old->commit_edit();
    old->fresh_ = true;
    old->returned_ = false;
    control_changed(*old, Change::Focus);
  }
  s.focus_ = &t;
  t.fresh_ = true;
  t.returned_ = false;
  control_changed(t, Change::Focus);
  switch (t.kind()) {
    case ControlKind::Field:
    case ControlKind::Edit:
    case ControlKind::MultiEdit:
    case ControlKind::Combo:
      raise(t, Event::Edit);
      break;
    case ControlKind::Grid:
      if (cell_editable(t, t.cur_row_, t.cur_col_)) enter_cell(t);
      break;
    default:
      break;
  }
  return true;
}

// The user enters the grid's current cell: it becomes the entered one, then its EDIT runs.
void Runtime::enter_cell(Control& g) {
  g.entered_row_ = g.cur_row_;
  g.entered_col_ = g.cur_col_;
  g.returned_ = false;
  g.fresh_ = true;
  raise(g, Event::Edit);
}

// Whether the grid's current cell is the one the user entered last.
bool Runtime::in_entered_cell(const Control& g) const {
  return g.cur_row_ == g.entered_row_ && g.cur_col_ == g.entered_col_;
}

void Runtime::tab(Screen& s, bool backward) {
  const std::vector<Control*>& all = s.controls();
  int n = static_cast<int>(all.size());
  int from = s.focus_ ? s.focus_->index() : (backward ? n : 0);
  for (int step = 1; step <= n; ++step) {
    int i = ((from + (backward ? -step : step)) % n + n) % n;
    Control* c = all[i];
    if (c->tab_stop()) {
      move_focus(*c, !c->display_only());
      return;
    }
  }
}

// ---------------------------------------------------------------- input

bool Runtime::input_ok(Control& c) const {
  Screen& s = c.screen();
  if (s.closed_ || !s.enabled() || !s.visible()) return false;
  if (c.kind() == ControlKind::Screen) return true;
  if (!c.enabled() || !c.visible()) return false;
  for (Control* p = c.menu_parent(); p; p = p->menu_parent())
    if (!p->enabled() || !p->visible()) return false;
  return true;
}

bool Runtime::press_key(KeyPress k) {
  Screen* s = active_screen();
  if (!s || !s->enabled()) return false;
  if (Control* fk = s->function_key(k)) {
    if (!fk->enabled()) return false;
    return user_input(*s, {fk, -1, -1, true}, [&] { return press_function_key(*fk); });
  }
  if (is_fkey(k.key) || k.ctrl) return false;
  if (k.key == Key::Tab)
    return user_input(*s, {nullptr, -1, -1, true}, [&] {
      tab(*s, k.shift);
      return true;
    });
  Control* f = s->focus_;
  if (!f || !f->enabled()) return false;
  // Enter ends the typing (in a multi-line edit it is a line break), and so does a key that
  // moves a grid's cursor; any other key goes on with it.
  Into into = at(*f);
  into.ends_typing = (k.key == Key::Enter && f->kind() != ControlKind::MultiEdit) ||
                     (f->kind() == ControlKind::Grid && navigates(k.key));
  return user_input(*s, into, [&] { return key_into(*f, k); });
}

// A function key, pressed or clicked, once the gate has let the typing pass: what is being typed
// into the screen's focused control is settled as leaving it settles it, then the key's CLICK
// runs, so that the key reads and stores what the screen shows.  Leaving a control or a cell
// raises no event of its own (what follows is the EDIT of the control or cell entered, and a
// key enters none), so settling raises none either: the typed text becomes the control's or the
// cell's, as the program's take_back_edit knows it, and the next key into it starts a new edit,
// EDIT first, as after Enter.  The key takes no focus; a key no procedure answers leaves the
// typing going on.
bool Runtime::press_function_key(Control& fk) {
  Screen& s = fk.screen();
  if (Control* f = s.focus_; f && f->editing_ && s.program_ && s.program_->has_binding(fk.name(), Event::Click) &&
                             !s.program_->closes_with(fk)) {
    f->commit_edit();
    f->fresh_ = true;
    f->returned_ = true;
  }
  raise_read(fk, Event::Click);
  return true;
}

// A RETURN ran in the field: the next key into it starts a new edit, EDIT first.  False when
// EDIT moved the focus away (the key is then dropped).
bool Runtime::restart_edit(Control& f) {
  if (f.kind() == ControlKind::Grid) {
    // A key into a cell the user has not entered (the program placed the cursor there, or a
    // RETURN ended its edit) enters it first.  A key whose EDIT sent the cursor to another cell
    // is dropped, as one whose EDIT sent the focus away.
    if ((in_entered_cell(f) && !f.returned_) || !cell_editable(f, f.cur_row_, f.cur_col_)) return true;
    const int row = f.cur_row_, col = f.cur_col_;
    enter_cell(f);
    return !f.screen().closed_ && f.screen().focus_ == &f && f.cur_row_ == row && f.cur_col_ == col;
  }
  if (!f.returned_) return true;
  f.returned_ = false;
  f.fresh_ = true;
  raise(f, Event::Edit);
  return !f.screen().closed_ && f.screen().focus_ == &f;
}

bool Runtime::key_into(Control& f, KeyPress k) {
  ControlKind kind = f.kind();
  switch (k.key) {
    case Key::Enter:
      if (kind == ControlKind::MultiEdit) return type_into(f, "\r\n");
      if (kind == ControlKind::Field || kind == ControlKind::Edit || kind == ControlKind::Combo || kind == ControlKind::Grid) {
        if (!restart_edit(f)) return true;
        f.commit_edit();
        f.returned_ = true;
        f.fresh_ = true;
        raise_read(f, Event::Return);
        return true;
      }
      return false;
    case Key::Backspace:
    case Key::Delete:
      if (!has_text_entry(kind) || f.display_only()) return false;
      if (kind == ControlKind::Grid && !cell_editable(f, f.cur_row_, f.cur_col_)) return false;
      if (kind == ControlKind::Combo && !f.def().editable) return false;
      if (!restart_edit(f)) return true;
      if (k.key == Key::Delete && !f.fresh_) return false;
      f.backspace();
      if (kind == ControlKind::Edit || kind == ControlKind::Combo || kind == ControlKind::MultiEdit) raise(f, Event::Change);
      return true;
    case Key::Space:
      if (kind == ControlKind::Button || kind == ControlKind::ImageButton || kind == ControlKind::CheckBox ||
          kind == ControlKind::OptionButton || kind == ControlKind::FunctionKey)
        return press_control(f);
      return type_into(f, " ");
    default:
      return navigates(k.key) && navigate(f, k.key);
  }
}

bool Runtime::navigate(Control& f, Key key) {
  switch (f.kind()) {
    case ControlKind::Grid: {
      if (f.rows() < 1 || f.cols() < 1) return false;
      int row = std::max(1, f.cur_row_), col = std::max(1, f.cur_col_);
      int page = f.visible_rows();
      switch (key) {
        case Key::Up: --row; break;
        case Key::Down: ++row; break;
        case Key::PageUp: row -= page; break;
        case Key::PageDown: row += page; break;
        case Key::Left: --col; break;
        case Key::Right: ++col; break;
        case Key::Home: row = 1; break;
        case Key::End: row = f.rows(); break;
        default: break;
      }
      row = std::clamp(row, 1, f.rows());
      col = std::clamp(col, 1, f.cols());
      if (row == f.cur_row_ && col == f.cur_col_) return false;
      f.select_cell(row, col);
      f.returned_ = false;
      if (cell_editable(f, row, col)) enter_cell(f);
      return true;
    }
    case ControlKind::List:
    case ControlKind::Combo: {
      if (f.item_count() == 0) return false;
      int n = f.selected_;
      if (key == Key::Up || key == Key::Left) n = std::max(1, n - 1);
      else if (key == Key::Down || key == Key::Right) n = std::min(f.item_count(), n + 1);
      else if (key == Key::Home || key == Key::PageUp) n = 1;
      else n = f.item_count();
      if (n == f.selected_) return false;
      set_selection(f, n);
      raise(f, Event::SelChange);
      return true;
    }
    case ControlKind::ScrollBar: {
      int pos = f.scroll_pos_;
      if (key == Key::Up || key == Key::Left) pos -= f.small_step_;
      else if (key == Key::Down || key == Key::Right) pos += f.small_step_;
      else if (key == Key::PageUp) pos -= f.large_step_;
      else if (key == Key::PageDown) pos += f.large_step_;
      else if (key == Key::Home) pos = f.scroll_min_;
      else pos = f.scroll_max_;
      return user_scroll(f, pos);
    }
    default:
      return false;
  }
}

void Runtime::set_selection(Control& c, int n) {
  c.selected_ = n;
  if (c.kind() == ControlKind::Combo) {
    c.editing_ = false;
    c.fresh_ = true;
    c.input_.clear();
    c.text_ = n > 0 ? c.items_[n - 1] : std::string();
  }
  control_changed(c, Change::Selection);
}

bool Runtime::type_into(Control& f, std::string_view cp932) {
  bool any = false;
  std::size_t i = 0;
  while (i < cp932.size()) {
    Screen& s = f.screen();
    if (s.closed_ || s.focus_ != &f) break;
    std::size_t n = cp932.substr(i, 2) == "\r\n" ? 2 : text::char_len(cp932, i);
    if (!restart_edit(f)) break;
    if (!f.type_char(cp932.substr(i, n))) {
      beep_refused();
    } else {
      any = true;
      if (f.kind() == ControlKind::Edit || f.kind() == ControlKind::MultiEdit || f.kind() == ControlKind::Combo)
        raise(f, Event::Change);
    }
    i += n;
  }
  return any;
}

void Runtime::beep_refused() { host_->beep(); }

bool Runtime::type_text(std::string_view cp932) {
  Screen* s = active_screen();
  if (!s || !s->enabled()) return false;
  Control* f = s->focus_;
  if (!f || !f->enabled()) return false;
  return user_input(*s, at(*f), [&] { return type_into(*f, cp932); });
}

// A check or option button changes before what it reads is settled, so that a range taken for
// it is taken with the choice it shows (a range's Enter computes with it).
bool Runtime::press_control(Control& c) {
  switch (c.kind()) {
    case ControlKind::CheckBox:
      c.checked_ = !c.checked_;
      control_changed(c, Change::Value);
      break;
    case ControlKind::OptionButton:
      if (!c.checked_) {
        for (Control* o : c.screen().controls())
          if (o != &c && o->kind() == ControlKind::OptionButton && o->def().group == c.def().group && o->checked_) {
            o->checked_ = false;
            control_changed(*o, Change::Value);
          }
        c.checked_ = true;
        control_changed(c, Change::Value);
      }
      break;
    default:
      break;
  }
  raise_read(c, Event::Click);
  return true;
}

bool Runtime::click(Control& c) {
  if (!input_ok(c)) return false;
  return user_input(c.screen(), at(c), [&]() -> bool {
    switch (c.kind()) {
      case ControlKind::Button:
      case ControlKind::ImageButton:
      case ControlKind::CheckBox:
      case ControlKind::OptionButton:
        move_focus(c, true);
        if (c.screen().closed_) return true;
        return press_control(c);
      case ControlKind::FunctionKey:
        return press_function_key(c);
      case ControlKind::Label:
      case ControlKind::Picture:
        raise(c, Event::Click);
        return true;
      case ControlKind::MenuItem:
        if (!c.menu_children().empty()) return false;   // a drop-down opens; nothing is raised
        raise(c, Event::Click);
        return true;
      case ControlKind::Grid:
        return grid_click(c, std::max(0, c.cur_row_), std::max(0, c.cur_col_), false);
      default:
        return move_focus(c, true);
    }
  });
}

bool Runtime::focus_by_user(Control& c) {
  if (!input_ok(c)) return false;
  return user_input(c.screen(), at(c), [&] { return move_focus(c, true); }, false);
}

// Click order on a grid cell: the grid takes the focus, the cell becomes current (EDIT when an
// editable cell is entered), then CLICK, then (double click) DBLCLICK.
bool Runtime::grid_click(Control& g, int row, int col, bool dbl) {
  if (row < 0 || col < 0 || row > g.rows() || col > g.cols()) return false;
  Screen& s = g.screen();
  bool entering = s.focus_ != &g;
  if (entering) {
    if (!g.accepts_user_focus() && !g.display_only()) return false;
    if (!g.display_only()) {
      if (Control* old = s.focus_) {
        old->commit_edit();
        old->fresh_ = true;
        old->returned_ = false;
        control_changed(*old, Change::Focus);
      }
      s.focus_ = &g;
      control_changed(g, Change::Focus);
    }
  }
  g.click_row_ = row;
  g.click_col_ = col;
  const bool on_cell = row >= 1 && col >= 1;
  if (on_cell && (row != g.cur_row_ || col != g.cur_col_)) g.select_cell(row, col);
  // A click enters the cell it lands on unless that cell is the one entered already (after a
  // RETURN in it, the next key enters it again); a click on a caption enters nothing, unless it
  // gives the grid the focus.
  if ((entering || (on_cell && !in_entered_cell(g))) && s.focus_ == &g && cell_editable(g, g.cur_row_, g.cur_col_))
    enter_cell(g);
  if (s.closed_) return true;
  if (!raise_read(g, Event::Click)) return true;
  if (dbl && !s.closed_) raise(g, Event::DblClick);
  return true;
}

bool Runtime::click_cell(Control& g, int row, int col) {
  if (g.kind() != ControlKind::Grid) throw std::logic_error(g.label() + ": click_cell on a " + std::string(kind_name(g.kind())));
  if (!input_ok(g)) return false;
  return user_input(g.screen(), {&g, row, col}, [&] { return grid_click(g, row, col, false); });
}

bool Runtime::double_click_cell(Control& g, int row, int col) {
  if (g.kind() != ControlKind::Grid) throw std::logic_error(g.label() + ": double_click_cell on a " + std::string(kind_name(g.kind())));
  if (!input_ok(g)) return false;
  return user_input(g.screen(), {&g, row, col}, [&] { return grid_click(g, row, col, true); });
}

bool Runtime::second_click_cell(Control& g, int row, int col) {
  if (g.kind() != ControlKind::Grid) throw std::logic_error(g.label() + ": second_click_cell on a " + std::string(kind_name(g.kind())));
  if (row != g.click_row_ || col != g.click_col_) return double_click_cell(g, row, col);
  if (!input_ok(g)) return false;
  return user_input(g.screen(), {&g, row, col}, [&] {
    raise(g, Event::DblClick);
    return true;
  });
}

bool Runtime::double_click(Control& c) {
  if (!input_ok(c)) return false;
  if (c.kind() == ControlKind::Grid) return double_click_cell(c, c.cur_row_, c.cur_col_);
  if (c.kind() != ControlKind::List) return false;
  return user_input(c.screen(), at(c), [&] {
    move_focus(c, true);
    raise(c, Event::DblClick);
    return true;
  });
}

bool Runtime::choose_item(Control& c, int n) {
  if (c.kind() != ControlKind::List && c.kind() != ControlKind::Combo) return false;
  if (!input_ok(c) || n < 1 || n > c.item_count()) return false;
  return user_input(c.screen(), at(c), [&] {
    move_focus(c, true);
    if (c.screen().closed_) return true;
    set_selection(c, n);
    raise(c, Event::SelChange);
    return true;
  });
}

bool Runtime::user_scroll(Control& c, int pos) {
  int before = c.scroll_pos_;
  c.set_scroll_pos(pos);
  if (c.scroll_pos_ == before) return false;
  raise(c, Event::Change);
  if (!c.screen().closed_) raise(c, Event::EndScroll);
  return true;
}

bool Runtime::scroll_by_user(Control& c, int pos) {
  if (c.kind() != ControlKind::ScrollBar || !input_ok(c)) return false;
  return user_input(c.screen(), at(c), [&] { return user_scroll(c, pos); }, false);
}

bool Runtime::drag_scroll_by_user(Control& c, int pos) {
  if (c.kind() != ControlKind::ScrollBar || !input_ok(c)) return false;
  // A drag whose typing was refused moved nothing: it raises no ENDSCROLL when released.
  return user_input(
      c.screen(), at(c),
      [&] {
        int before = c.scroll_pos_;
        c.set_scroll_pos(pos);
        if (c.scroll_pos_ == before) return false;
        raise(c, Event::Change);
        return true;
      },
      false);
}

bool Runtime::drag_scroll_end(Control& c) {
  if (c.kind() != ControlKind::ScrollBar || !input_ok(c)) return false;
  return user_input(c.screen(), at(c), [&] {
    raise(c, Event::EndScroll);
    return true;
  });
}

// ---------------------------------------------------------------- timers

void Runtime::timer_changed(Control& t) {
  if (t.active_) t.due_ms_ = host_->now_ms() + std::max(1, t.interval_);
  if (t.screen().id_ != 0) {
    control_changed(t, Change::Timer);
    notify_timers();
  }
}

Control* Runtime::next_timer() const {
  Control* best = nullptr;
  for (const auto& p : programs_) {
    const Screen& s = p->screen();
    if (s.closed_ || s.id_ == 0) continue;
    for (Control* c : s.controls())
      if (c->kind() == ControlKind::Timer && c->active_ && (!best || c->due_ms_ < best->due_ms_)) best = c;
  }
  return best;
}

std::optional<std::int64_t> Runtime::next_timer_due() const {
  Control* t = next_timer();
  if (!t) return std::nullopt;
  return t->due_ms_;
}

void Runtime::notify_timers() { host_->timers_changed(next_timer_due()); }

void Runtime::run_due_timers() {
  for (int guard = 0; guard < 100000; ++guard) {
    std::int64_t now = host_->now_ms();
    Control* t = next_timer();
    if (!t || t->due_ms_ > now) break;
    t->due_ms_ += std::max(1, t->interval_);
    if (t->due_ms_ <= now) t->due_ms_ = now + std::max(1, t->interval_);   // late: no burst of ticks
    // The host arms its timer for the next tick before this one runs: a box or a pump inside
    // the tick is a loop in which the timers go on.
    notify_timers();
    as_unit([&] { raise(*t, Event::Timer); });
  }
  notify_timers();
}

}  // namespace hrb::form
