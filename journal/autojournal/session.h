// The accounting-link import of the current company as its screens use it: the link text read
// into the work files, the work lines paged five at a time, a row written back or deleted, the
// tax of a line, the balance update (posting) and the write-back of the lines not posted.  The
// screen keeps the rows and the controls; everything stored goes through here.
//
//   autojournal::Work work;                       // one per screen
//   if (!work.open(ids)) close_screen();          // the company's files
//   autojournal::Import im = work.import_text(path_from_ini);
//   if (!im.ok()) message_box(sj(im.message));    // nothing imported, the files as they were
//   else if (!im.message.empty()) message_box(sj(im.message));   // e.g. another company's lines
//   autojournal::Page rows = work.first_page(autojournal::Filter::All);
//   if (!rows) message_box(work.lines_unread(rows.status()));   // never a page cut short
//   ...
//   work.rewrite(line);                           // a row written back (checked again)
//   autojournal::Posting p = work.post();         // F4, after the rows were written back
//   message_box(sj(autojournal::counts_message(p)));
//
// Messages are UTF-8 (the screen turns them into CP932 with sj()).
//
// The posting commits in units of whole lines: a line's postings, their account totals and the
// line's posted mark reach the disk together or not at all, so a line is never half posted, and
// an import that finds posted lines not yet written back (the program died, or the write-back
// failed) writes them back first and never offers them again.
//
// Two programs on one company (two windows, two workstations over one data folder) share its work
// files and its link texts.  Each import, balance update and write-back runs in the company's turn
// of the link import (files::GroupTurn), one program's after the other's, so that no import looks
// for the lines posted, or reads the text, while another program posts or writes the text back.
// Work that another program has taken over since (it imported the text again, or posted it and
// wrote it back) is never posted nor written back: superseded() says so, and read_again() takes up
// the work as it stands now.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/file_ids.h"
#include "common/records/djm.h"
#include "common/records/dkm.h"
#include "common/records/dpb.h"
#include "journal/autojournal/checklist.h"
#include "journal/autojournal/engine.h"
#include "journal/autojournal/load.h"
#include "journal/common/tax.h"
#include "runtime/files/got.h"
#include "runtime/files/status.h"

namespace hrb::common {
struct OpenBoxes;
}

namespace hrb::autojournal {

// The view of the lines: every line, or only the error lines ("エラーのみ").  Lines of another
// company and posted lines are never shown.
enum class Filter { All, ErrorsOnly };

inline constexpr std::size_t kPageRows = 5;

// A page of shown lines (up to five, possibly none), or the failure of the read that kept the
// work lines from being read: a page is never cut short by a read that failed.
using Page = files::Got<std::vector<DPB::Rec>>;

// ---- the tax of a line

// One side's tax as the row shows it and the posting writes it.
struct SideTax {
  int zkbn = 0;                  // the side's class d1 d2 d3 d4 (0000 none)
  std::int64_t rate = 0;         // ZR-ZEIRITU of the class, hundredths of a per cent; 0 not in the master
  bool derived = false;          // the class was derived from the account (not kept from the line)
  bool no_tax = true;            // no tax on this side: the class, the rate text and every tax field blank
  bool amount_blank = true;      // the tax amount field blank (no tax, or 免税 / 非課税)
  int tax_main = 0, tax_sub = 0;         // the tax posting's tax account (external code) and its sub-account
  int counter_main = 0, counter_sub = 0; // its counter account: the line's own side (included) or the other
  std::int64_t amount = 0;       // the tax in yen (0 when blank)
  std::string rate_text;         // "5%" "8%" "軽8%" "10%" (UTF-8), empty unless d3 is 2
  // A master the side's tax needed that could not be read ("DKM " the account its class is
  // derived from or the tax account's first sub-account, "SZR " the rate) and that read's status;
  // null when every read was made.  The figures above are then not the side's tax, and nothing
  // may show, store or post them.
  const char* unread = nullptr;
  files::FileStatus unread_status;
  // That read as every run tells it (CP932: the master named, with its code); empty when none failed.
  std::string unread_text() const;
};
struct LineTaxes {
  SideTax debit, credit;
};

// ---- results

struct Import {
  enum Outcome {
    Loaded,      // the work lines are loaded (possibly none)
    NoText,      // the link text is not there: "会計リンクファイルがありません"
    Refused,     // the text was refused whole (a bad character, a long line ...): nothing changed
    Damaged,     // the link work file is damaged: "会計リンクワークデータが異常です。"
    Failed,      // a work file could not be read or written (message: the file, its call and code)
  } outcome = Loaded;
  std::string message;             // the refusal or error; after Loaded, the note on another company's
                                   // lines and on duplicate line numbers; empty when there is nothing to say
  std::size_t lines = 0;           // work lines loaded
  files::FileStatus status;        // NoText and Failed of the link text's read: why it was not read
  OtherCompanyLines other;         // the count of another company's lines
  bool wrote_back = false;         // posted lines of an earlier update were first written back
  bool ok() const { return outcome == Loaded; }
  static Import failed(std::string why) {
    Import im;
    im.outcome = Failed;
    im.message = std::move(why);
    return im;
  }
};

struct WriteBack {
  enum Outcome {
    Rewritten,     // the link text holds the lines not posted; the work files are built again from it
    Finished,      // no line was left: the link text and both work files are gone
    Kept,          // the link text could not be replaced: it is unchanged, the posted marks stay
                   // (the next opening finishes the write-back)
    Failed,        // a work file could not be read or written, or another program kept the
                   // company's link import past the wait: nothing written
    Superseded,    // another program took the work over (superseded()): nothing written, and no
                   // work stands (loaded() false)
  } outcome = Rewritten;
  std::string message;           // why, for Kept, Failed and Superseded
  files::FileStatus status;      // Kept: the status of the link text's write (or "90")
  std::size_t lines = 0;         // lines left in the link text
  bool done() const { return outcome == Rewritten || outcome == Finished; }
};

struct Posting {
  enum Outcome {
    Done,          // the pass ran to the end (see write_back)
    NoLines,       // the work file holds no line, or no work stands ready (loaded()): "データがありません"
                   // (message: no_work_message())
    SlipsUsedUp,   // fewer free slip numbers than lines to post: nothing posted (message)
    TooWide,       // the lines would carry an account's total past its 11 digits: nothing posted
                   // (message: the line, the account, the total); the lines stay shown
    Stopped,       // a write failed: the lines before it are posted, that line is not (message);
                   // the screen closes itself
    Unread,        // a master the lines' check or tax needed could not be read: nothing posted
                   // nor marked (message, the master named with its code); the lines stay shown
    InUse,         // another program kept the company's link import past the wait (or the turn's
                   // lock could not be taken): nothing posted (message); the lines stay shown
    Superseded,    // another program took the work over (superseded()): nothing posted (message);
                   // the screen reads the work again (read_again())
  } outcome = Done;
  std::size_t posted = 0;            // lines posted in this pass
  std::size_t refused = 0;           // lines left because of an error (another company's included)
  std::vector<std::int64_t> refused_lines;   // their lines in the link text the pass read
  std::string message;               // for SlipsUsedUp, TooWide, Stopped, Unread, InUse and Superseded
  WriteBack write_back;              // after Done with lines
  bool all_posted() const { return outcome == Done && write_back.outcome == WriteBack::Finished; }
};

// A link text as read: its bytes and its kept lines (views into the bytes).
struct LinkFile {
  std::string bytes;
  LinkText text;
  LinkFile() = default;
  LinkFile(const LinkFile&) = delete;
  LinkFile& operator=(const LinkFile&) = delete;
};

// The check the location screen makes on 実行, and the first step of an import: the link text
// `path` read with the one reader; NoText, Failed or Refused with its message, nothing written.
// `out` receives the text when it is given.
Import check_link_file(std::string_view path, LinkFile* out = nullptr, Edition edition = Edition::Current);

// "更新件数=N件／エラー件数=M件", the counts whole, then the first refused line numbers.  The older
// edition shows each count in four places (its last four digits, leading zeros as blanks) and no
// line numbers.
std::string counts_message(const Posting& p, Edition edition = Edition::Current);

// A file of the import removed (the link text, a work file, the text's place RB280PATH.INI): "00"
// when it is gone or was never there, else why it stays (the system's error as a status; "93" for a
// file this program has open).
files::FileStatus remove_file(std::string_view name);
// What a removal that failed with `st` tells once every line is posted (UTF-8): the file as `what`
// names it ("会計リンクファイル") with its name, the code and the line of its kind, then that the
// lines posted are in.
std::string not_removed(std::string_view what, std::string_view name, files::FileStatus st);

enum class Removed { Ok, NotFound, Failed };   // NotFound: "ＲＥＡＤエラー"; Failed: "削除できませんでした"

// ---- the work

class Work {
 public:
  explicit Work(Edition edition = Edition::Current);
  ~Work();
  Work(const Work&) = delete;
  Work& operator=(const Work&) = delete;

  // Opens the current company's files: the company master (read once), the account master,
  // the journal, the descriptions and the tax-rate master, and reads the external codes of the
  // two tax accounts.  False at the first that does not open, or a record that could not be read
  // (every file closed; the screen closes itself), told through `boxes` when given as the entry
  // screens tell them (common::open_in_order: a file another program holds asked about, any
  // other failure told, the file named with its code).  Before, a record that could not be read
  // closed the screen without a word, or left a tax account 0.
  bool open(common::FileIds& ids, const common::OpenBoxes* boxes = nullptr);
  void close();
  bool is_open() const;

  const DJM::Rec& company_master() const;
  const Company& company() const;
  Edition edition() const;

  // The link text `path` (a Windows-style name, as RB280PATH.INI holds it) read into the work
  // files: the link work file "DPA" written from it, the work lines "DPB" built and checked.
  // Posted lines of an earlier update that were not yet written back into this text are written
  // back first.  A refused text leaves every file as it was.  The screen calls it when it opens
  // with the name RB280PATH.INI holds and when the location screen has chosen a text (which it
  // also copied into "DPA"): the work lines remember the text they were built from, so posted
  // marks are only ever applied to their own text (or to its lines when lines were added after
  // them, see write_back).
  Import import_text(std::string_view path);
  // The work lines built again from the link work file as it stands (for the link text of the
  // last import).
  Import load_work();
  // The older edition's opening: the work lines the last import left, kept with their text's
  // name (link_path()).  Loaded when they are there; NoText when there is no work file or only
  // the lines of an import that stopped part way;
  // Refused with its message for a work file in the other edition's layout (left untouched).
  // Work lines that no longer belong to their text (it was rewritten after them) are built
  // again from it.
  Import resume();
  // The link text of the last import (empty before one).
  const std::string& link_path() const;
  // Whether another program has taken this work over since it was built or read: it imported the
  // link text again, or posted the lines and wrote the text back, so that the work lines under
  // their name are no longer these (made anew, removed, or, in the older edition, moved to the
  // numbers of a new text).  Nothing of it may then be stored, posted or written back: post() and
  // write_back() refuse it (Superseded), and read_again() takes up the work as it stands now.
  // False while no work stands.
  bool superseded();
  // Where a work taken over is told: at the balance update (F4), or at the end (F12).
  enum class At { Update, End };
  // What a work taken over tells there (UTF-8).
  static std::string superseded_message(At at);
  // The work of the link text of the last import as another program left it: its work lines taken
  // as they stand when they are whole and of that text as it stands now (the other program's
  // import, which the two programs then share), else the text imported anew; its outcome as
  // import_text's.
  Import read_again();
  // Whether the work lines stand ready: built by the last import (or load_work), or found by the
  // older edition's opening.  False before, and after an import or a balance update's write-back
  // that could not build them (a work file that cannot be made ...): the balance update then
  // posts nothing (NoLines) and the write-back leaves the text alone (Kept, no message), whatever
  // work file an earlier import left.
  bool loaded() const;
  // What the balance update tells while no work stands (UTF-8): "データがありません", or, when the
  // last import, opening or reading again was refused because another program kept the company's
  // link import, that the link text was not read for that reason and how to read it.
  std::string no_work_message() const;

  // ---- lines, in line-number order; each page holds up to five shown lines.  Each read gives
  // its lines or the failure of the read (lines_unread tells it), never a read that failed taken
  // for the end of the lines or for a line not there.
  Page first_page(Filter f);
  // The page after the line `last_key` (empty: no line after it, the page stays).
  Page page_after(std::int64_t last_key, Filter f);
  // The page before the line `first_key`, in ascending order (fewer than five when fewer lines
  // precede; empty: none, the page stays).
  Page page_before(std::int64_t first_key, Filter f);
  // The first shown line after `after_key` (a deletion fills row 5 with it); none at the end.
  files::Got<DPB::Rec> next_shown(std::int64_t after_key, Filter f);
  // The line `key`; none when there is no such line.
  files::Got<DPB::Rec> line(std::int64_t key);
  bool shown(const DPB::Rec& line, Filter f) const;
  // Whether the work holds any line at all (after the line `after_key`, when given), shown or
  // not (posted, or not in the view); false when there is no work file.
  files::Got<bool> holds_lines(std::int64_t after_key = -1);
  // Every shown line, in order, for the checklist (errors only: the error lines): their count,
  // or the failure of the read that stopped the lines part way (the lines before it were taken).
  files::Got<std::size_t> for_each_shown(Filter f, const std::function<bool(const DPB::Rec&)>& take);
  // What a read of the work lines that failed with `st` tells (CP932): the file named, its call
  // and its code, as every failed call is told.
  std::string lines_unread(files::FileStatus st) const;

  // ---- rows
  // The account master by external code and sub-account (names for the labels, row checks).
  Lookup account(int external, int sub, DKM::Rec& out);
  Masters& masters();
  // The rate of a class in the tax-rate master; none when the master does not hold it, failed
  // when it could not be read.
  files::Got<std::int64_t> rate(int zkbn);
  // The tax of a line: each side's class kept while its account is the one it was set for
  // (DPB-ZKAR1 ...), else derived from the account's regimes for the line's date; the tax
  // computed with the line's own mode DPB-ZEKB.  The one computation of the display and the
  // posting.
  LineTaxes taxes(const DPB::Rec& line);
  // The tax amount of a side that stands over the one worked out: the amount a row wrote back
  // (its tax posting then holds its accounts), 0 typed over a tax included, or a non-zero amount
  // the line holds with mark 0; nothing for a side whose tax no row has settled (a line never
  // shown, a link's own tax marked 1), whose tax is worked out.
  static std::optional<std::int64_t> kept_tax(const DPB::Rec& line, bool debit);
  // The line with its tax fields set from `t`, as a row written back stores them (kept_tax kept).
  static void store_taxes(DPB::Rec& line, const LineTaxes& t);

  // A row written back (the screen has put the row's values into the line): its nine error marks
  // cleared and set again by the check, then the line rewritten.  A master the check could not
  // read leaves the line as it was (its marks would stand on what the read left unknown): that
  // read's failure comes back, and read_failure() tells it.  A rewrite the disk failed is given
  // up whole, nothing of it left for a later commit.
  files::FileStatus rewrite(DPB::Rec& line);
  // What the last row check or write-back tells of the first master read that failed in it
  // (CP932: the master named, with its code); empty when none did.
  std::string read_failure() const;
  // The line deleted from the work (gone from the link text at the next write-back); `why`, when
  // given, gets the status of the read or the removal that failed ("00" when it went).
  Removed remove(std::int64_t key, files::FileStatus* why = nullptr);

  // The three checklist rows of a line (the line, "(税)借方", "(税)貸方"), its tax postings as
  // the balance update would post them.
  std::array<ChecklistRow, 3> checklist_rows(const DPB::Rec& line);

  // ---- balance update (F4) and write-back (F12)
  // Every unposted line without error posted, one slip a line with its tax lines; then the
  // link text rewritten without the posted lines (or every file removed when nothing is left).
  // The current edition then builds the work again from the new text; the older edition keeps
  // the work lines, corrections and all, moved to the numbers their lines have in it.
  Posting post();
  // The lines not posted (and not deleted) written back into the link text.
  //
  // Both rewrite the link text only when it is the text the work was made from (its stamp, and
  // its lines byte for byte as this run read them, when it did), or that text with lines added
  // after it since the import (the exporting program appended its next lines): the lines not
  // posted are written, then the added bytes as they are, and the work takes the added lines
  // too; the message says so.  A text changed otherwise (its next
  // export written under the name) is left as it is, and the lines of the work's own text that
  // were not posted are written beside it ("LINK.TXT": "LINK_未更新.TXT", a name no file has),
  // which the work follows from then on; the message says so, and says too when the changed
  // text still holds a line the work posted (importing it again would post that line twice).
  // Nothing is written when every line was posted; the changed text stays.
  WriteBack write_back();

  // The most lines the balance update commits in one unit (large by default; the crash check
  // uses small units so that a kill can fall between them).
  void set_unit_lines(std::size_t lines);

  struct Impl;

 private:
  std::unique_ptr<Impl> p_;
};

}  // namespace hrb::autojournal
