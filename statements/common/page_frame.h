// The frame of every statement page: a page screen of a statements hub edits its own part of the
// statement data record "1" and leaves by one of three keys that store that part and tell the hub
// which page comes next.
//
//   class HRB150G : public hrb150::Page {            // hrb150::Page = StatementPage<DKA> on the hub
//    public:
//     explicit HRB150G(form::Runtime& rt) : Page(rt, form::FormDef(kForm), {.first_field = {"GNAME", 1}}) {}
//    private:
//     void scrdisplay() override { ... show record() ... }      // record "1" was read as it was
//     void store() override { ... record().set(...) ... }      // the page's part into the record
//     TransferResult transfer() override {                    // optional, before the rewrite
//       if (!transfer_box_ticked()) return {};
//       return hrb150::transfer(*this, record(), rent);        // told and decided on by the save
//     }
//   };
//
// Opening (the screen's OPENED, bound by the frame): fits the screen, resolves the file id, opens
// the statement data with one outcome (open_statement: read, created, re-initialised after the
// kind question, declined, failed), shows the record when it was read, closes the file, lets the
// page read what else it needs (ready: a page without its hub that cannot gives up, told) and puts
// the focus on the page's first field.  The opening writes nothing: a record it makes (the file or
// record "1" missing, another kind let go) goes into the file with the page's first save, whole
// or not at all.  No to the kind question (No is its default button) closes the page; a file of
// another layout ("業種が違います！") is told and ends the opening there; a control file or a
// statement data that could not be opened or read is told by its kind and the page closes, back
// to the hub.  The opening writes "back to the hub" into the hub's exit code and only a page key
// writes another, so a page closed any other way (its window frame, No to the kind question)
// ends the hub's walk.
//
// Saving (each of the three keys): opens the file, reads record "1" again (so the parts other
// screens wrote since survive; a record the opening made is made again), moves the page's part in,
// lets the page transfer when the visit changed the page (below), and, under the file's write
// lock, writes or rewrites and closes only where that loses nothing another program changed since
// the page loaded the record (common::stores_over: another program's change of the page's own
// part, or of a line its transfer moves, stores nothing, told with the offer to load it again);
// then writes the key's exit code into the hub's shared record and closes the page.  A save the file
// refuses is told with its code and kind and the page stays open, its values still on the screen;
// so does a part the page refuses to store (told by the page): nothing is written, the key neither
// leaves nor sends the hub on, and what was typed stays for mending; what the page keeps beside the
// record goes only after the record is stored (stored()).  The page's transfer gives the save what
// it did (a TransferResult): the save tells every refusal it holds, and stores nothing when a read
// its figures hang on failed (failed_read: the parameter file is there and could not be read, or
// what the page's transfer chooses its lines by), on every page of every hub, whichever key or
// close ran the save, so that no page stores its part beside lines its figures were never
// transferred into.  A page whose opening did not give it a record (declined, failed) stores
// nothing: its keys only go back to the hub.  Closing the page any other way stores nothing, unless
// the page saves on close (PageSetup): then that close saves as a key would, its failures told.
//
// A visit changes the page when something was typed on it since the opening ended (the same
// figure typed again too: form::Screen::typings_taken), when what the page's store() makes of
// the record read again differs from it (a figure changed by a click, a total that no longer
// says what its rows say), or when the user ticked the transfer box (kTransferBox) that was not
// ticked as the opening ended.  A visit that changed nothing transfers nothing, whatever key or
// close ends it and however the box opened: a line typed on the profit and loss stays as typed
// while the pages that transfer into it are opened and left, and moves when one of their
// figures is typed.
//
// The closing year's figures (closing_year.h): a page whose figures are still those of the closing
// year the new fiscal year carried says so as it opens, before any figure shows (the figures
// come once the box is answered, after the screen's first display), names what makes them
// this year's (the aggregation, or typing them) and asks whether they are this year's too (No
// the default).  Yes makes them so as a figure typed would: the visit counts as changed, its save
// transfers as any page's.  Otherwise the box ticked alone never transfers them, told at the
// save, and anything typed on the page does as on any page.  A save of a visit that changed the
// page makes its figures, and the lines it transferred into, this year's in the copy for good
// (never judged the closing year's again, whatever they hold); of the statement's lines
// (statement_lines, which the profit-and-loss and balance-sheet pages show and other pages
// transfer into), only those the visit typed (the same figure again too), or all of them when its
// figures were confirmed: a line typed on the profit and loss does not make the special deduction
// another page transferred there this year's.  The first save over a record
// still carried keeps the copy of it that the pages are judged by, in one unit with the record.
// A save over a record still carried stores the cover's year and preparation date as the record
// held them, whatever the page put there (told when it had changed them): only the aggregation
// makes its cover this year's, so that the record is told and refused by the prints until then.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/file_ids.h"
#include "runtime/files/keyed_file.h"
#include "runtime/files/loaded.h"
#include "runtime/form/program.h"
#include "statements/common/closing_year.h"
#include "statements/common/statement_file.h"
#include "statements/common/transfer.h"

namespace hrb::statements {

// The exit codes a page leaves for its hub.
enum class PageExit { Hub = 0, Next = 1, Previous = 2 };

// What a hub gives every page of its own: the statement data and the hub's shared record.
struct PageHub {
  std::string_view file_id;                       // "DKA"
  const files::FileDecl& (*decl)();               // the record layout of the hub's statements
  int kind;                                       // the statement kind its record "1" holds
  void (*fresh)(std::span<char> rec);             // the one builder of an empty record "1"
  void (*set_exit_code)(PageExit code);           // into the hub's shared record
  // A file of another layout ("39"): replaced after the kind question (true), or told with
  // "業種が違います！" and left alone (false).
  bool replace_other_layout = false;
};

// A control of a page by name and element (0: a single control, not an array).
struct PageControl {
  std::string_view name;
  int element = 0;
};

// The three keys a page leaves by, which store its part (a date typed in parts is checked whole
// before them: Program::date_in_parts).
inline const std::vector<std::string_view> kPageKeys = {"PF8", "PF9", "PF12"};

// How a page differs within the frame.
struct PageSetup {
  PageControl first_field;                        // focus when the opening ends ({} : none)
  std::string_view next_key = "PF9";              // the key controls the frame binds CLICK on (empty: none)
  std::string_view previous_key = "PF8";
  std::string_view end_key = "PF12";
  // Also saves when the page closes any other way (the window frame): once, only when no page
  // key left it and the opening gave it a record.
  bool save_on_close = false;
};

// The frame's messages (CP932).
std::string no_record_message();       // a save that finds no record "1"
// A save whose open, read or rewrite of the file at `path` failed with `st`, with its code and the
// line of its kind (store_failure_message); "93" (another program holds the file past the wait)
// as the file in use, with the line that the save can be made again.
std::string update_failed_message(files::FileStatus st, std::string_view path);

// The frame over the record area `rec` (owned by the derived page, see StatementPage).
class PageFrame : public form::Program {
 public:
  // `layout`: the fields of the record's layout (a control may store into another record, the
  // special deduction's limit into its hand-over file); `lines`: its statement lines
  // (statement_lines), each made this year's by a visit only where it typed it.
  PageFrame(form::Runtime& rt, form::FormDef def, const PageHub& hub, std::span<char> rec,
            std::span<const files::FieldInfo> layout, std::span<const files::FieldInfo> lines, PageSetup setup);

  // How the opening ended (Failed until it ran).
  Opened outcome() const { return outcome_.outcome; }
  const StatementOpen& open_result() const { return outcome_; }

  // The save: true when record "1" was rewritten with the page's part (and what it transferred).
  bool save();
  // The page's own fields of the record: those of its layout that its controls store into (what
  // its figures are judged by, closing_year.h).
  std::vector<files::FieldInfo> own_fields() const;
  // A page key: save, exit code, close (a save the file refused: the page stays open).  Bound to the three
  // keys; public for pages with further keys that leave the same way.
  void leave(PageExit code);

 protected:
  // Shows record "1" as it was read (not after a creation or re-initialisation).
  virtual void scrdisplay() {}
  // At the opening, once the page has its record and before opened(): what the hub's pages need
  // besides the record (a page opened without its hub: what its hub would have given it).  False,
  // the page having told why, gives up: the page closes, back to the hub, storing nothing.
  virtual bool ready() { return true; }
  // After the opening, whatever its outcome except failures that end it early: a page that
  // proposes values for a new record (Created, Reinitialised) or reads a hand-over file.
  virtual void opened(Opened) {}
  // Moves the page's fields into the record just read again.
  virtual void store() {}
  // Transfers into other parts of the record in memory, after store() and before the rewrite, and
  // gives what it did: the save tells its messages and refuses on a failed read (see above).
  // Called only on a visit that changed the page (see above).
  [[nodiscard]] virtual TransferResult transfer() { return {}; }
  // Once record "1" is stored with the page's part (and committed): what the page keeps beside
  // the record (a hand-over file), so that a save refused or failed leaves that as it was too.
  // What it could not keep it tells itself.
  virtual void stored() {}
  // When the page closes, however it closes (the file is closed after it).
  virtual void closing() {}
  // Called from store() or transfer() by a page that has told the user why its part cannot be
  // stored (a total or a transfer its field cannot hold): the save then writes nothing.
  void refuse() { refused_ = true; }
  bool refused() const { return refused_; }
  // For a page whose base class makes its PageSetup: save also on any other close.
  void also_save_on_close() { setup_.save_on_close = true; }
  // From opened(): the page cannot be worked on after all (what it needed could not be read, and
  // has been told): it closes now, back to the hub, storing nothing.
  void give_up();

  // Whether the page's box "損益計算書に転記" (kTransferBox) is ticked: what a page's transfer()
  // asks, so that the box it transfers by is the one whose tick the frame counts as a change.
  bool transfer_box_ticked() const;

  std::span<char> record_bytes() const { return rec_; }
  const std::string& path() const { return path_; }
  files::KeyedFile& file() { return file_; }

 private:
  void page_opened();
  void page_close();
  bool has_record() const;
  bool ask_reinitialise();
  // Which year the figures read are (closing_year.h), with the file open and record "1" read:
  // false when what it needed could not be read, told, the page closing.
  bool judge_year();
  // The opening's end: the page's own opening, the state a visit is measured from, the focus.
  void finish_opening();
  // Whether this visit changed the page (see above): something was typed on it, its part of
  // `before` (record "1" as read again by the save) differs from what store() made of it, or the
  // user ticked the transfer box.
  bool visit_changed(std::span<const char> before) const;
  // The page's stored fields of the record's layout (own_fields).
  std::vector<form::Program::StoredField> own_stored() const;
  // What a visit that changed the page makes this year's (closing_year.h): its own fields, but
  // of the statement lines only the numbers it typed (every one of them when its figures were
  // confirmed at the opening).
  std::vector<files::FieldInfo> made_this_years() const;

  // A number of the statement lines that the page stores from a control (a grid's cell), with
  // the typings the control (the cell) had taken as the opening ended.
  struct LineControl {
    files::FieldInfo field;
    const form::Control* control;
    int row, col;                  // the grid's cell; 0, 0 for a field
    std::uint64_t at_opening;
    bool typed() const;            // typed into since the opening ended
  };
  // Whether the page's record may be stored, under its lock: true where the store loses nothing
  // another program wrote since this page loaded it (common/stores_over.h), nor since the save
  // read the closing year's copy it keeps (`copy_found`); else told, nothing written, and the
  // record as it now stands loaded again when the user asks.
  bool stores_over_loaded(const files::Loaded& copy_found);

  const PageHub& hub_;
  std::span<char> rec_;
  std::span<const files::FieldInfo> layout_;
  std::span<const files::FieldInfo> lines_;
  std::vector<LineControl> line_controls_;   // as the opening ended
  PageSetup setup_;
  files::KeyedFile file_;
  common::FileIds ids_;
  std::string path_;
  StatementOpen outcome_{};
  std::vector<char> loaded_;      // record "1" as the opening read it (or the page last stored it)
  bool refused_ = false;
  bool left_ = false;   // a page key has saved and closes the page
  bool box_at_opening_ = false;   // the transfer box was ticked when the opening ended
  std::uint64_t typings_at_opening_ = 0;   // the screen's typings taken when the opening ended
  ClosingYear closing_;           // the closing year's statement the page's figures were judged by
  bool as_closing_ = false;       // the page opened with the closing year's figures
  bool confirmed_ = false;        // ... and the user said at the opening that they are this year's too
};

namespace detail {
template <class L>
struct RecordArea {
  typename L::Rec rec_area;
};
}  // namespace detail

// A page on the record layout L (DKA): the frame with its record, typed.  The record area comes
// first among the bases, so it exists before the frame is given it.
template <class L>
class StatementPage : private detail::RecordArea<L>, public PageFrame {
 public:
  StatementPage(form::Runtime& rt, form::FormDef def, const PageHub& hub, PageSetup setup)
      : PageFrame(rt, std::move(def), hub, detail::RecordArea<L>::rec_area.bytes(), L::kFields, kStatementLines, setup) {
    // The store of the page's part, on a record made empty before the first run.
    takes_record([this, empty = false]() mutable {
      if (!empty) record().initialize();
      empty = true;
      store();
      return record();
    });
  }

  // Record "1": as opened until a save, then as saved.
  typename L::Rec& record() { return detail::RecordArea<L>::rec_area; }
  const typename L::Rec& record() const { return detail::RecordArea<L>::rec_area; }

 private:
  static constexpr auto kStatementLines = statement_lines<L>();
};

}  // namespace hrb::statements
