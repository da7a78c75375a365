#include "runtime/form/program.h"

#include <algorithm>
#include <stdexcept>

#include "runtime/form/key_range.h"
#include "runtime/form/runtime.h"
#include "runtime/platform/help.h"
#include "runtime/text/text.h"

namespace hrb::form {

Program::Program(Runtime& rt, FormDef def) : rt_(&rt), screen_(std::make_unique<Screen>(rt, std::move(def))) {
  screen_->program_ = this;
}

Program::~Program() = default;

void Program::bind(std::string_view name, std::function<void(int)> fn) {
  std::string where = screen_->name() + ": binding " + std::string(name);
  std::size_t dash = name.rfind('-');
  if (dash == std::string_view::npos || dash == 0) throw std::logic_error(where + ": not CONTROL-EVENT");
  std::string_view control = name.substr(0, dash);
  std::optional<Event> ev = event_from_name(name.substr(dash + 1));
  if (!ev) throw std::logic_error(where + ": no such event");
  ControlKind kind;
  if (control == screen_->name()) {
    kind = ControlKind::Screen;
  } else {
    const ControlDef* d = screen_->def().find(control);
    if (!d) throw std::logic_error(where + ": the screen has no control " + std::string(control));
    kind = d->kind;
  }
  if (event_code(kind, *ev) == 0)
    throw std::logic_error(where + ": a " + std::string(kind_name(kind)) + " has no " + std::string(event_name(*ev)) + " event");
  auto [it, fresh] = handlers_.emplace(std::make_pair(std::string(control), *ev), std::move(fn));
  if (!fresh) throw std::logic_error(where + ": bound twice");
}

void Program::stores_into(std::string_view control, int element, const files::FieldInfo& f) {
  const Control& c = this->control(control, element);   // throws for a control the screen lacks
  // One control shows one value: declared with a whole table, a row stored into another row's
  // element would still lie in what it declares.
  if (f.occurs > 1)
    throw std::logic_error(screen_->name() + ": " + c.label() + " stores into one element of " + std::string(f.name) +
                           ", not all " + std::to_string(f.occurs));
  stored_.push_back({c.name(), element, 0, f});
}

void Program::stores_into(std::span<const Binding> table, int row) {
  for (const Binding& b : table) {
    const Control& c = bound_control(*this, b, row);
    stores_into(c.name(), c.element(), bound_field(b, row));
  }
}

void Program::stores_into(std::span<const Binding> table, Rows rows) {
  for (int row = rows.first; row <= rows.last; ++row) stores_into(table, row);
}

void Program::works_out(std::span<const Binding> table, int row) { works_out(table, Rows{row, row}); }

void Program::works_out(std::span<const Binding> table, Rows rows) {
  const std::size_t first = stored_.size();
  stores_into(table, rows);
  for (std::size_t i = first; i < stored_.size(); ++i) stored_[i].worked_out = true;
}

void Program::cell_stores_into(std::string_view grid, int col, const files::FieldInfo& f) {
  const Control& g = this->grid(grid);
  if (col < 1 || col > static_cast<int>(g.def().grid.cols.size()))
    throw std::logic_error(screen_->name() + ": " + std::string(grid) + " has no column " + std::to_string(col));
  stored_.push_back({g.name(), 0, col, f});
}

void Program::cell_works_out(std::string_view grid, int col, const files::FieldInfo& f) {
  cell_stores_into(grid, col, f);
  stored_.back().worked_out = true;
}

// ---- the years of dates

namespace {
// The declaration of a date field, or of a grid's date column `col`; nullptr for anything else.
const Date* date_decl(const Control& c, int col) {
  const ControlDef& d = c.def();
  if (c.kind() == ControlKind::Grid) {
    if (col < 1 || col > static_cast<int>(d.grid.cols.size())) return nullptr;
    const ColumnDef& cd = d.grid.cols[static_cast<std::size_t>(col - 1)];
    return cd.date ? &cd.date_decl : nullptr;
  }
  return col == 0 && d.date ? &d.date_decl : nullptr;
}

// The key of a date field (col 0) or date column of `screen` whose declaration `fits`; a control
// that is no such date is a fault of the program that names it (`what` says what it should be).
std::pair<std::string, int> program_date(const std::string& screen, const Control& c, int col, bool (Date::*fits)() const,
                                         std::string_view what) {
  const Date* d = date_decl(c, col);
  if (!d || !(d->*fits)())
    throw std::logic_error(screen + ": " + (col == 0 ? std::string() : "column " + std::to_string(col) + " of ") + c.name() +
                           " is no date " + std::string(what));
  return {c.name(), col};
}
}  // namespace

constexpr std::string_view kGivesYears = "whose program gives its years";
constexpr std::string_view kCompletes = "its program completes";

void Program::date_years(std::string_view control, YearsOf years) {
  // this->control throws for a control the screen lacks
  years_[program_date(screen_->name(), this->control(control), 0, &Date::given_years, kGivesYears)] = std::move(years);
}

void Program::date_years(std::string_view grid, int col, YearsOf years) {
  years_[program_date(screen_->name(), this->grid(grid), col, &Date::given_years, kGivesYears)] = std::move(years);
}

void Program::date_years(const YearsOf& years) {
  for (const Control* c : screen_->controls()) {
    if (c->element() > 1) continue;   // an array's elements share their row
    if (const Date* d = date_decl(*c, 0); d && d->given_years()) years_[{c->name(), 0}] = years;
    if (c->kind() != ControlKind::Grid) continue;
    for (int col = 1; col <= static_cast<int>(c->def().grid.cols.size()); ++col)
      if (const Date* d = date_decl(*c, col); d && d->given_years()) years_[{c->name(), col}] = years;
  }
}

std::optional<days::Years> Program::date_years_of(const Control& c, int col) const {
  const Date* d = date_decl(c, col);
  if (!d) return std::nullopt;
  if (d->calendar == Date::Calendar::Western) return days::Years::western();
  if (!d->given_years()) return std::nullopt;
  const auto it = years_.find(std::make_pair(c.name(), c.kind() == ControlKind::Grid ? col : 0));
  if (it == years_.end() || !it->second) return std::nullopt;
  return it->second();
}

bool Program::gives_date_years(std::string_view control, int col) const {
  return years_.find(std::make_pair(std::string(control), col)) != years_.end();
}

// ---- dates their programs complete

void Program::completes_date(std::string_view control, CompletesDate complete) {
  completions_[program_date(screen_->name(), this->control(control), 0, &Date::completed_by_program, kCompletes)] =
      std::move(complete);
}

void Program::completes_date(std::string_view grid, int col, CompletesDate complete) {
  completions_[program_date(screen_->name(), this->grid(grid), col, &Date::completed_by_program, kCompletes)] =
      std::move(complete);
}

std::optional<DateMade> Program::made_date(const Control& c, int col, const DateTyped& typed) const {
  const auto it = completions_.find(std::make_pair(c.name(), c.kind() == ControlKind::Grid ? col : 0));
  if (it == completions_.end() || !it->second) return std::nullopt;
  return it->second(typed);
}

bool Program::completes(std::string_view control, int col) const {
  return completions_.find(std::make_pair(std::string(control), col)) != completions_.end();
}

// ---- dates in parts

void Program::date_in_parts(std::string_view year, std::string_view month, std::string_view day,
                            const std::vector<std::string_view>& keys, Blanks blanks) {
  for (std::string_view part : {year, month, day})
    if (!part.empty()) field(part);   // throws for a field the screen lacks
  if (month.empty() || day.empty()) throw std::logic_error(screen_->name() + ": a date in parts needs a month and a day");
  DateInParts d{std::string(year), std::string(month), std::string(day), {}, blanks};
  for (std::string_view k : keys) {
    control(k);
    d.keys.emplace_back(k);
  }
  parts_.push_back(std::move(d));
}

Control* Program::date_part_to_mend(const DateInParts& d, Parts parts) const {
  Control& month = field(d.month);
  Control& day = field(d.day);
  const std::int64_t m = month.value().to_int(), dd = day.value().to_int();
  Control* year = d.year.empty() ? nullptr : &field(d.year);
  const std::int64_t y = year ? year->value().to_int() : 0;
  // None given is no date; some given and another left empty names no day where the date is
  // used whole: the first part left empty is the one to mend.
  if (m == 0 && dd == 0 && y == 0) return nullptr;
  if ((parts == Parts::Given || d.blanks == Blanks::Kept) && (m == 0 || dd == 0 || (year && y == 0))) return nullptr;
  if (year && y == 0) return year;
  if (m == 0) return &month;
  if (dd == 0) return &day;
  if (year) {
    const std::optional<days::Years> years = date_years_of(*year);
    if (!years) return &field(d.year);
    if (!days::names_a_day(y, days::Names::Year, *years)) return &field(d.year);
    if (!days::names_a_day(m, days::Names::Month, *years)) return &month;
    if (!days::names_a_day(y * 10000 + m * 100 + dd, days::Names::YearMonthDay, *years)) return &day;
    return nullptr;
  }
  if (!days::names_a_day(m, days::Names::Month, days::Years::western())) return &month;
  if (!days::names_a_day(m * 100 + dd, days::Names::MonthDay, days::Years::western())) return &day;
  return nullptr;
}

bool Program::refuse_date(const DateInParts& d, Parts parts) {
  Control* mend = date_part_to_mend(d, parts);
  if (!mend) return false;
  message_box(sj("日付が正しくありません。"));
  if (!screen_->closed_ && screen_->focus_ != mend) mend->set_focus();
  return true;
}

bool Program::refuse_dates_in_parts() {
  for (const DateInParts& d : parts_)
    if (refuse_date(d)) return true;
  return false;
}

bool Program::leave_part(const Control& from) {
  for (const DateInParts& d : parts_)
    if (d.day == from.name() && refuse_date(d, Parts::Given)) return false;
  return true;
}

bool Program::settle_for(const Control& key) {
  for (const DateInParts& d : parts_)
    if (std::find(d.keys.begin(), d.keys.end(), key.name()) != d.keys.end() && refuse_date(d)) return false;
  for (KeyRange* r : ranges_)
    if (r->read_by(key.name()) && r->at_key() == KeyRange::Refused) return false;
  return true;
}

// An end key or a cancel button: a function key or a push button, never a field.
static const Control& end_key(const Program& p, std::string_view name) {
  const Control& k = p.control(name);   // throws for a control the screen lacks
  if (k.kind() != ControlKind::FunctionKey && k.kind() != ControlKind::Button)
    throw std::logic_error(p.screen().name() + ": " + std::string(name) + " closes the screen but is no key or button");
  return k;
}

void Program::on_close(std::string_view control) {
  on_close(control, std::function<void()>([this] { close_myself(); }));
}

void Program::on_close(std::string_view control, std::function<void()> fn) {
  end_key(*this, control);
  bind(std::string(control) + "-CLICK", [fn = std::move(fn)](int) { fn(); });
  closes_.emplace(control);
}

void Program::on_end_taking_typed(std::string_view control, std::function<void()> fn) {
  end_key(*this, control);
  bind(std::string(control) + "-CLICK", [fn = std::move(fn)](int) { fn(); });
  takes_closing_.emplace(control);
}

void Program::key_closes(std::string_view control, bool closes) {
  end_key(*this, control);
  if (!closes) {
    if (auto it = closes_.find(control); it != closes_.end()) closes_.erase(it);
  } else {
    closes_.emplace(control);
  }
}

bool Program::closes_with(const Control& c) const { return &c.screen() == screen_.get() && closes_.contains(c.name()); }

bool Program::closes_taking_typed(const Control& c) const {
  return &c.screen() == screen_.get() && takes_closing_.contains(c.name());
}

bool Program::has_binding(std::string_view control, Event e) const {
  return handlers_.find(std::make_pair(std::string(control), e)) != handlers_.end();
}

bool Program::dispatch(Control& c, Event e) {
  auto it = handlers_.find(std::make_pair(c.name(), e));
  if (it == handlers_.end()) return false;
  // Whether the procedure running is a close key's CLICK, for the questions it asks (message_box):
  // an event of the screen nested in it (a timer's tick while its question is up) is not.
  struct Running {
    bool& flag;
    const bool outer;
    Running(bool& f, bool now) : flag(f), outer(f) { flag = now; }
    ~Running() { flag = outer; }
  } running(in_close_click_, e == Event::Click && closes_with(c));
  it->second(c.element());
  return true;
}

Control& Program::control(std::string_view name, int element) const { return screen_->control(name, element); }
Control& Program::ctl(int index) const { return screen_->at(index); }

Control& Program::kind_checked(std::string_view name, int element, std::initializer_list<ControlKind> kinds,
                               const char* what) const {
  Control& c = screen_->control(name, element);
  for (ControlKind k : kinds)
    if (c.kind() == k) return c;
  throw std::logic_error(screen_->name() + ": " + std::string(name) + " is a " + std::string(kind_name(c.kind())) +
                         ", not a " + what);
}

using K = ControlKind;
Control& Program::field(std::string_view n, int e) const { return kind_checked(n, e, {K::Field, K::Edit, K::MultiEdit}, "field"); }
Control& Program::label(std::string_view n, int e) const { return kind_checked(n, e, {K::Label}, "label"); }
Control& Program::button(std::string_view n, int e) const {
  return kind_checked(n, e, {K::Button, K::ImageButton, K::FunctionKey}, "button");
}
Control& Program::check(std::string_view n, int e) const { return kind_checked(n, e, {K::CheckBox}, "check box"); }
Control& Program::option(std::string_view n, int e) const { return kind_checked(n, e, {K::OptionButton}, "option button"); }
Control& Program::combo(std::string_view n, int e) const { return kind_checked(n, e, {K::Combo}, "combo box"); }
Control& Program::list(std::string_view n, int e) const { return kind_checked(n, e, {K::List}, "list box"); }
Control& Program::grid(std::string_view n, int e) const { return kind_checked(n, e, {K::Grid}, "grid"); }
Control& Program::scroll(std::string_view n, int e) const { return kind_checked(n, e, {K::ScrollBar}, "scroll bar"); }
Control& Program::timer(std::string_view n, int e) const { return kind_checked(n, e, {K::Timer}, "timer"); }
Control& Program::menu(std::string_view n, int e) const { return kind_checked(n, e, {K::MenuItem}, "menu item"); }
Control& Program::picture(std::string_view n, int e) const { return kind_checked(n, e, {K::Picture}, "picture"); }
Control& Program::printer(std::string_view n, int e) const { return kind_checked(n, e, {K::Print}, "print control"); }

int Program::open_screen(std::string_view library, std::string_view screen_name) {
  return rt_->open_screen(screen_.get(), library, screen_name);
}
int Program::open_program_screen(std::string_view screen_name) { return rt_->open_program_screen(screen_.get(), screen_name); }
void Program::close_myself() { rt_->close_screen(*screen_); }
void Program::after_display(std::function<void()> fn) { rt_->after_display(*screen_, std::move(fn)); }
void Program::show(ShowMode mode) { screen_->show(mode); }
void Program::set_screen_enabled(bool on) { screen_->set_enabled(on); }
void Program::set_screen_visible(bool on) { screen_->set_visible(on); }
int Program::message_box(std::string_view text) { return rt_->message_box(*screen_, text); }
// A close key's question over typing: its Yes (OK) closes the screen with what was typed
// unstored, so its default is the button that keeps it, the last.
static int keeping_by_default(int style) {
  const int buttons = style & 0x0F, others = style & ~0x30F;
  switch (buttons) {
    case box::YesNo:
    case box::OKCancel: return others | buttons | box::DefaultButton2;
    case box::YesNoCancel: return others | buttons | box::DefaultButton3;
    default: return style;
  }
}

int Program::message_box(std::string_view text, std::string_view title, int style) {
  if (in_close_click_ && holds_typing()) style = keeping_by_default(style);
  return rt_->message_box(*screen_, text, title, style);
}
bool Program::ask_to_drop(std::string_view text, std::string_view title, int icon) {
  return message_box(text, title, box::YesNo | icon | box::DefaultButton2) == box::IdYes;
}
void Program::typing_kept() { typings_kept_ = screen_->typings_taken(); }
bool Program::holds_typing() const {
  const Control* typed_in = screen_->focus();
  return screen_->typings_taken() != typings_kept_ || (typed_in && typed_in->editing());
}
files::FileStatus Program::commit(std::filesystem::path* failed) {
  files::FileStatus st = rt_->commit_now(failed);
  // A commit made for the screen before one of its boxes in this action that failed: what was
  // written before it is lost even though what came after it went in.
  if (st.ok() && !unasked_commit_.ok() && unasked_unit_ == rt_->input_unit()) {
    st = unasked_commit_;
    if (failed) *failed = unasked_file_;
  }
  unasked_commit_ = files::status::kOk;
  unasked_file_.clear();
  // What was typed went in with what the screen took as stored.
  if (st.ok()) typing_kept();
  return st;
}

void Program::commit_failed(files::FileStatus st, const std::filesystem::path& file) {
  message_box(file.filename().string() + sj("書込エラー。") + " " + sj("ｺｰﾄﾞ=") + std::string(st.str()));
}

bool Program::tell_once(std::string_view text) {
  if (told_unit_ != rt_->input_unit()) {
    told_.clear();
    told_unit_ = rt_->input_unit();
  }
  if (!told_.emplace(text).second) return false;
  message_box(text);
  return true;
}
int Program::file_dialog(std::string& path, std::string_view title, std::string_view filter, int flags) {
  return rt_->file_dialog(*screen_, path, title, filter, flags);
}
void Program::beep() { rt_->beep(screen_.get()); }
Size Program::display_size() const { return rt_->display_size(); }
int Program::start_program(const std::string& program, const std::vector<std::string>& args, platform::Window window) {
  return rt_->start_program(program, args, window);
}
void Program::pump() { rt_->pump(); }
void Program::help_topic(std::int64_t topic) { platform::show_help_topic(topic); }
void Program::help_contents() { platform::show_help_contents(); }
void Program::help_search(std::string_view keyword) { platform::search_help(keyword); }

}  // namespace hrb::form
