// The base of every screen program.  A screen program is a class whose constructor declares the
// form and binds its procedures by their names "CONTROL-EVENT" / "SCREEN-EVENT"; binding checks
// that the control exists and that its kind has that event (std::logic_error otherwise):
//
//   class HRB322 : public form::Program {
//    public:
//     explicit HRB322(form::Runtime& rt) : Program(rt, layout()) {
//       on("HRB322-OPENED", &HRB322::hrb322_opened);
//       on("GKAMOKU-RETURN", &HRB322::gkamoku_return);
//       on("I-DATE-RETURN", &HRB322::i_date_return);      // a control array: gets the element
//       on("PF12-CLICK", &HRB322::pf12_click);
//     }
//    private:
//     static form::FormDef layout();
//     void hrb322_opened();
//     void gkamoku_return();
//     void i_date_return(int row);
//     void pf12_click() { close_myself(); }
//   };
//
// Procedures reach controls by name (field("I-DATE"), grid("GD-HTBL"), element n of an array:
// field("I-DATE", 3)) or by form index (ctl(42)), and call the run-time operations below with
// their own screen as the caller.  A program object lives from the open to the close of its
// screen; state that must outlive one opening belongs in a static or a shared record.
// Everything here is public so that the procedures every screen shares (screen fitting, file-id
// resolution, the help key) can work on any Program&.
#pragma once

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "runtime/decimal/day.h"
#include "runtime/files/record.h"
#include "runtime/files/status.h"
#include "runtime/form/binding.h"
#include "runtime/form/control.h"
#include "runtime/form/definition.h"
#include "runtime/form/screen.h"
#include "runtime/form/types.h"
#include "runtime/platform/process.h"

namespace hrb::form {

class Runtime;
class KeyRange;

class Program {
 public:
  Program(Runtime& rt, FormDef def);
  virtual ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  Runtime& runtime() const { return *rt_; }
  Screen& screen() const { return *screen_; }

  // Runs the procedure bound to (control, event); false when none is bound.
  bool dispatch(Control& c, Event e);
  bool has_binding(std::string_view control, Event e) const;

 public:
  // ---- binding (in the constructor)
  template <class P>
  void on(std::string_view name, void (P::*fn)()) {
    bind(name, [this, fn](int) { (static_cast<P*>(this)->*fn)(); });
  }
  template <class P>
  void on(std::string_view name, void (P::*fn)(int element)) {
    bind(name, [this, fn](int element) { (static_cast<P*>(this)->*fn)(element); });
  }
  void on(std::string_view name, std::function<void()> fn) {
    bind(name, [fn = std::move(fn)](int) { fn(); });
  }
  void on(std::string_view name, std::function<void(int)> fn) { bind(name, std::move(fn)); }

  // ---- what a control stores into (in the constructor).  A program that binds its controls to a
  // record's fields through a table says so from that table: the field a control's value (or a
  // grid column's cells, `col` 1..n) is stored into.  A control stores one value, so a field of a
  // table is declared by the element the control's row stores into (`f.at(n)`); a grid's column
  // may name the table whole, its rows being the entries.  Nothing runs on it; the conformance
  // test holds each control's picture to the field, so that a value the field can hold is never
  // cut on its way through the screen, and a store to what the control declares.  The control
  // (and the column) must exist, and a control's field be one element (an exception otherwise).
  struct StoredField {
    std::string control;
    int element = 0;            // an array's element, 0 for a single control
    int col = 0;                // a grid's column, 0 for an entry field
    files::FieldInfo field;
    bool worked_out = false;    // the store works the field out from other controls (works_out)
  };
  void stores_into(std::string_view control, int element, const files::FieldInfo& f);
  void cell_stores_into(std::string_view grid, int col, const files::FieldInfo& f);
  // A screen that stores its controls one by one says so from the table its show and its store
  // read (binding.h), for row `row` of a table of rows or a range of them:
  //   stores_into(kCompany);
  //   stores_into(kRow, Rows{1, kRows});
  void stores_into(std::span<const Binding> table, int row = 0);
  void stores_into(std::span<const Binding> table, Rows rows);
  // Fields the store works out from other controls (a total), each shown in the control bound to
  // it (whose own value the store need not take), a grid's column alike, or shown by none.
  void works_out(std::span<const Binding> table, int row = 0);
  void works_out(std::span<const Binding> table, Rows rows);
  void cell_works_out(std::string_view grid, int col, const files::FieldInfo& f);
  void works_out_unshown(const files::FieldInfo& f) { unshown_.push_back(f); }
  const std::vector<files::FieldInfo>& worked_out_unshown() const { return unshown_; }
  void cell_stores_into(std::span<const CellBinding> table) {
    for (const CellBinding& b : table) cell_stores_into(b.grid, b.col, b.field);
  }
  const std::vector<StoredField>& stored_fields() const { return stored_; }

  // ---- how the screen's store takes its controls (in the constructor), for the conformance
  // test to run: `take` moves the controls into the record as the save does and gives the
  // record after it; it writes no file and tells the user nothing.
  //   takes_record([this] { jmedit(); return jm_; });
  // The test fills the controls, runs it and holds what each control's value reaches to the
  // fields declared for that control.
  struct RecordTake {
    std::span<const files::FieldInfo> fields;     // the record's layout
    std::span<const files::FieldInfo> groups;     // its groups and other views of its bytes (kGroups)
    std::function<std::string()> run;             // the record's bytes after the take
  };
  template <class F>
  void takes_record(F take) {
    using Layout = typename std::remove_cvref_t<std::invoke_result_t<F&>>::Layout;
    std::span<const files::FieldInfo> groups;
    if constexpr (requires { Layout::kGroups; }) groups = Layout::kGroups;
    take_ = {Layout::kFields, groups, [take = std::move(take)]() mutable { return std::string(take().view()); }};
  }
  const RecordTake& record_take() const { return take_; }

  // ---- the years a date counts in (in the constructor), for each date whose row says that its
  // program gives them (Date::company(), Date::era()): `years` is asked each time the typing into
  // it ends, so that the date is checked in the calendar the screen stands on then (the company
  // master it shows, the era named beside it).  A field's array has one for all its elements; a
  // grid's date column is named by its number.  The control must be such a date (an exception
  // otherwise); a date declared so that its program gives no years takes no date at all.
  //   date_years("GI-SYUTOKUBI", [this] { return common::date_years(common::era_letter(field("NENGOUNM").text(4))); });
  // Without a control: every such date of the screen, fields and columns (a page whose dates all
  // count in its statement's era), before those its program binds one by one.
  using YearsOf = std::function<days::Years()>;
  void date_years(std::string_view control, YearsOf years);
  void date_years(std::string_view grid, int col, YearsOf years);
  void date_years(const YearsOf& years);
  // The years a date (a grid's column `col`) counts in now: western ones, or those its program
  // gives; none for a date whose calendar is not said, or whose program gives none.
  std::optional<days::Years> date_years_of(const Control& c, int col = 0) const;
  // Whether the program gives the years of a date declared so.
  bool gives_date_years(std::string_view control, int col = 0) const;

  // ---- a date its program completes (in the constructor), for each date declared so
  // (Date::completed()): a date typed short takes what it lacks from the screen (the line
  // before, the fiscal years, today's century) by the screen's own rule, and is checked as it is
  // then.  The run time calls `complete` as the typing into the date ends, every way it ends
  // (Enter, Tab, a click elsewhere, a function key; the program moving the focus off it), with
  // what was typed (DateTyped: the figure, the parts the user typed, the row of a grid's cell or
  // the element of a field's array); the date it gives is what the field or the cell then holds,
  // shown in its picture, and a refusal is told with its text (the screen's own words), the text
  // typed kept and nothing stored, as a date that names no day is refused; what the date given
  // has to do once taken (DateMade::taken) runs as the control takes it.  The run time may ask
  // the rule more than once for one typing, and while it is still typed, so the rule itself has
  // no effects.  Nothing typed, a
  // blank and 0 typed as its digits are none and reach no rule: a screen's Enter completes them
  // itself.  A field's array has one rule for all its elements; a grid's column is named by its
  // number.  The control must be such a date (an exception otherwise).
  //   completes_date("I-DATE", [this](const form::DateTyped& t) { return entry_date(t.figure, t.parts); });
  void completes_date(std::string_view control, CompletesDate complete);
  void completes_date(std::string_view grid, int col, CompletesDate complete);
  // What the rule of a date (a grid's column `col`) makes of what was typed; none where its
  // program gives no rule.
  std::optional<DateMade> made_date(const Control& c, int col, const DateTyped& typed) const;
  bool completes(std::string_view control, int col = 0) const;

  // ---- a date typed in parts, each part a field of its own (in the constructor): the year's
  // field (empty: a month and a day of a year the screen does not show), the month's and the
  // day's, typed last.  The run time checks the parts together, in the years of the year's
  // field, when the user leaves the day's field (Enter, Tab, a click elsewhere, a function key)
  // and before the CLICK of each of `keys` (those that store or print the date): a month and a
  // day given (with the year, where it is given) that name no day of the calendar, the 30th of
  // February, 29 February of a common year, the 31st of April, are refused with the box
  // "日付が正しくありません。", the input dropped and the focus on the part to mend.  At the keys
  // (and refuse_dates_in_parts) so is a date with one part given and another left blank (a month
  // without its day), the focus on the first part left blank; the day's field is left blank
  // freely, for its screen's Enter to fill or the user to come back to.  All its parts blank is no
  // date, the screen's to require.  A date whose form is filled in by hand where a part is left
  // blank (a printed "令和 年 月 日" line) says Blanks::Kept: its blank parts are its own.
  enum class Blanks { Refused, Kept };
  struct DateInParts {
    std::string year, month, day;
    std::vector<std::string> keys;
    Blanks blanks = Blanks::Refused;
  };
  void date_in_parts(std::string_view year, std::string_view month, std::string_view day,
                     const std::vector<std::string_view>& keys, Blanks blanks = Blanks::Refused);
  const std::vector<DateInParts>& dates_in_parts() const { return parts_; }
  // The part of a date in parts to mend (its field), nullptr when its parts name a day or are
  // all blank; with Parts::Given, also when a part is blank (the parts given are checked as the
  // day is left).
  enum class Parts { All, Given };
  Control* date_part_to_mend(const DateInParts& d, Parts parts = Parts::All) const;
  // Refuses the first date in parts whose parts name no day as the run time refuses it at one of
  // its keys (the box, the focus on the part to mend), for a procedure that stores the dates and
  // is reached by other ways than those keys (a window closed that saves); true when refused.
  bool refuse_dates_in_parts();

  // ---- the keys that close the screen and store nothing, each declared by the call that binds
  // it (in the constructor): its end key (a function key, 終了) or its cancel button.  Pressed or
  // clicked, such a control ends no typing and settles nothing it would read: what is being typed
  // is neither checked nor taken (a date that names no day, a date outside its screen's range, a
  // figure too wide), so that a close is never held back by it.  A function key's CLICK runs with
  // the typing going on (a procedure reads what the control held where the text is no figure yet),
  // and the text goes with the screen, or stays as typed where the screen stays open (a close the
  // user answers No); a button, which takes the focus, drops it first.  The window's close box ends
  // no typing either (Runtime::frame_close).
  //   on_close("PF12");                          // CLICK closes the screen
  //   on_close("PF12", &HRB010::pf12_click);     // CLICK asks "終了しますか？" and closes, storing nothing
  // An end key whose CLICK takes what was typed before it closes (it stores it, asks to register
  // it, compares it with what is stored to ask whether to drop it, or hands it to its opener) is
  // bound by on_end_taking_typed: its typing is checked first, as for any key that stores, and the
  // one call both binds it and says so, so that every end key of a screen is one or the other
  // (the conformance test holds every end key to it and presses each close key over a date half
  // typed).
  //   on_end_taking_typed("PF12", &HRB320::pf12_click);   // stores the account shown, then closes
  void on_close(std::string_view control);
  void on_close(std::string_view control, std::function<void()> fn);
  template <class P>
  void on_close(std::string_view control, void (P::*fn)()) {
    on_close(control, std::function<void()>([this, fn] { (static_cast<P*>(this)->*fn)(); }));
  }
  void on_end_taking_typed(std::string_view control, std::function<void()> fn);
  template <class P>
  void on_end_taking_typed(std::string_view control, void (P::*fn)()) {
    on_end_taking_typed(control, std::function<void()>([this, fn] { (static_cast<P*>(this)->*fn)(); }));
  }
  // A key of a key table (KeyTable::draw) closes while the row drawn on it says so.
  void key_closes(std::string_view control, bool closes);
  bool closes_with(const Control& c) const;
  bool closes_taking_typed(const Control& c) const;

  // ---- what a key reads, settled by the run time before it acts (KeyRange, key_range.h): the
  // ranges of fields each key reads, and the dates in parts each key uses.
  const std::vector<KeyRange*>& key_ranges() const { return ranges_; }

  // ---- controls of this screen
  Control& control(std::string_view name, int element = 0) const;
  Control& ctl(int index) const;                      // by form index (0 = the screen)
  // The same, checking the kind (std::logic_error when the control is of another kind):
  Control& field(std::string_view name, int element = 0) const;     // formatted field, edit box, multi-line edit
  Control& label(std::string_view name, int element = 0) const;
  Control& button(std::string_view name, int element = 0) const;    // push, image or function-key button
  Control& check(std::string_view name, int element = 0) const;
  Control& option(std::string_view name, int element = 0) const;
  Control& combo(std::string_view name, int element = 0) const;
  Control& list(std::string_view name, int element = 0) const;
  Control& grid(std::string_view name, int element = 0) const;
  Control& scroll(std::string_view name, int element = 0) const;
  Control& timer(std::string_view name, int element = 0) const;
  Control& menu(std::string_view name, int element = 0) const;
  Control& picture(std::string_view name, int element = 0) const;
  Control& printer(std::string_view name, int element = 0) const;

  // ---- run-time operations, this screen being the caller
  // Opens a screen of a module library ("HRB310.DLL", up to 260 bytes, blank-padded fields
  // accepted) or of the program itself, without waiting: the result is at once, negative when
  // the library or the screen does not exist; START and OPENED run after the running event.
  int open_screen(std::string_view library, std::string_view screen_name);
  int open_program_screen(std::string_view screen_name);
  // Closes this screen after the running event: CLOSE, then the opener's CLOSECHILD.
  void close_myself();
  // Runs `fn` after the screen's first display, as an event of its own: asked in OPENED, it runs
  // once the running event and the deferred work ahead of it (the focus OPENED leaves) are done
  // and the windows are drawn as they left them, before any input of the user reaches the
  // screen; nothing once the screen is closed or closing.  For work an opening must do before
  // the user answers anything but that need not hold back the screen's display (a long check
  // whose box comes over the screen drawn).
  void after_display(std::function<void()> fn);
  void show(ShowMode mode);
  void show(int windows_show_mode) { show(show_mode_from(windows_show_mode)); }
  void set_screen_enabled(bool on);
  void set_screen_visible(bool on);
  // Plain OK box titled with the screen's caption; styled box (60-byte title, Windows style
  // number) returning 1 OK, 2 Cancel, 6 Yes, 7 No.  Texts are CP932, blank padding ignored,
  // lines broken at CR or CR LF.
  // A question asked by a key that closes the screen storing nothing (its CLICK bound by
  // on_close, or a key table's row KeyDoes::Close), while the screen holds typing (holds_typing),
  // drops what was typed on Yes (or OK): its default button is the one that keeps the screen (No,
  // or Cancel where it has one), whatever its style says, so that Enter on it keeps the work.
  // With no typing held it keeps its style, so that the everyday close ("終了しますか？") is one
  // Enter.  A box of an event that runs while the question is up (a timer's tick) is no question
  // of the key's.
  int message_box(std::string_view text);
  int message_box(std::string_view text, std::string_view title, int style);
  // A question whose Yes drops the user's work, asked by other than a close key, or by one
  // whatever typing the screen holds (figures left without storing them, a creation abandoned, what
  // the grid shows replaced, an earlier saved set overwritten): Yes/No with `icon`
  // (box::IconQuestion, 0 for none), No the default button, so that Enter keeps the work.  True
  // for Yes.
  bool ask_to_drop(std::string_view text, std::string_view title, int icon = box::IconQuestion);
  // What the user typed so far is posted, stored or put aside on purpose (the entry area emptied
  // for the next entry, a mode changed, a line left shown as stored): a close from here drops none
  // of it.  A commit of the screen's own (commit()) that succeeds says so too.
  void typing_kept();
  // Typing a close would drop: a control being typed in now, or typings taken
  // (Screen::typings_taken) since the screen last kept its typing (typing_kept).
  bool holds_typing() const;
  // A plain OK box, unless this screen has already shown the same text in the running unit of
  // input (Runtime::input_unit): a fault met again and again by one action of the user (a damaged
  // record read for each of the lines an opening shows) is told once, and again at the next
  // action that meets it.  True when the box was shown.
  bool tell_once(std::string_view text);
  // The open-file dialog: `path` (260 bytes) in and out; filter "CSV|*.CSV|ALL|*.*"; with
  // dialog::ChooseFolder in `flags` a folder is chosen instead.
  // Returns 1 when a file was chosen, 2 when cancelled.
  int file_dialog(std::string& path, std::string_view title, std::string_view filter, int flags = 0);
  void beep();
  Size display_size() const;
  // Starts a program (CP932 file name and arguments, never a shell line) without waiting;
  // negative when it cannot be started.
  int start_program(const std::string& program, const std::vector<std::string>& args,
                    platform::Window window = platform::Window::Normal);
  // Lets pending input (an F12 that cancels a long search) and repaints through.
  void pump();
  // Help: a topic by number, the contents, the keyword search.
  void help_topic(std::int64_t topic);
  void help_contents();
  void help_search(std::string_view keyword);

  // ---- commits
  // What this screen wrote committed now, where it takes it as stored (Runtime::commit_now): "00",
  // or the failure, nothing of it stored now or later, `failed` naming the file; the screen tells
  // it in its own words and keeps what was typed, so that the same key stores it again.  No box
  // between the writes and this commit: a box commits them (commit_failed tells a failure then).
  // A commit the run time made for this screen earlier in the same action of the user (before one
  // of its boxes, dialogs or child screens) that failed is answered here too, though this commit
  // went through: what the screen wrote before that box is not stored, and the screen never takes
  // it as stored by forgetting to commit before it tells.
  files::FileStatus commit(std::filesystem::path* failed = nullptr);
  // A commit the run time made for this screen (the end of one of its events, before its box,
  // dialog or child screen) failed with `st`, `file` the file the failure names: what was written
  // since the last commit is not stored.  By default a plain box says so ("<file>書込エラー。
  // ｺｰﾄﾞ=95"); a screen whose words differ says it its own way.
  virtual void commit_failed(files::FileStatus st, const std::filesystem::path& file);

 private:
  friend class Runtime;
  void bind(std::string_view name, std::function<void(int)> fn);
  Control& kind_checked(std::string_view name, int element, std::initializer_list<ControlKind> kinds,
                        const char* what) const;

  friend class KeyRange;
  // Before the user's CLICK of a control (or RETURN of a field) acts: the dates in parts it uses
  // are checked whole and the ranges it reads settled; false refuses it (told, the focus placed).
  bool settle_for(const Control& key);
  // As the user leaves `from` (the focused control): a date in parts whose day it is is checked
  // whole; false refuses the input (told, the focus on the part to mend).
  bool leave_part(const Control& from);
  bool refuse_date(const DateInParts& d, Parts parts = Parts::All);

  Runtime* rt_;
  std::unique_ptr<Screen> screen_;
  std::map<std::pair<std::string, Event>, std::function<void(int)>, std::less<>> handlers_;
  std::vector<StoredField> stored_;
  std::vector<files::FieldInfo> unshown_;
  RecordTake take_;
  std::map<std::pair<std::string, int>, YearsOf, std::less<>> years_;   // {control, column}
  std::map<std::pair<std::string, int>, CompletesDate, std::less<>> completions_;   // {control, column}
  std::vector<DateInParts> parts_;
  std::vector<KeyRange*> ranges_;
  std::set<std::string, std::less<>> closes_;          // on_close
  std::set<std::string, std::less<>> takes_closing_;  // on_end_taking_typed
  std::uint64_t told_unit_ = 0;      // tell_once: the unit of input of the texts told
  std::uint64_t typings_kept_ = 0;   // typing_kept: the typings taken when the screen last kept them
  bool in_close_click_ = false;      // the procedure running is a close key's CLICK (dispatch)
  // A commit the run time made for this screen that failed, not yet answered by commit(): its
  // status, its file and the unit of input it failed in (commit answers it in that unit alone).
  files::FileStatus unasked_commit_;
  std::filesystem::path unasked_file_;
  std::uint64_t unasked_unit_ = 0;
  std::set<std::string, std::less<>> told_;
};

}  // namespace hrb::form
