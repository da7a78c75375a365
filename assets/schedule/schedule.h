// The depreciation schedules (減価償却計算書) of the general assets (HRB430) and of the dairy
// cattle (HRB460): the work file built from the register at every opening, the texts of a line,
// the four-line window over the work file and the page filler of the printed forms.
//
//   files::KeyedFile wk(work_decl());
//   wk.open(work_path("HRB430.TMP"), files::OpenMode::Output);
//   Built b = build_schedule(ks, wk, {.fy = fy, .subtotals = true});
//   if (b != Built::Ok) message_box(message(b));
//
// A line of the work file is the asset's 190-byte register record behind a key of its own: the
// asset code's account (3 digits), the line's kind (0 asset, 1 the account's subtotal, 2 the
// grand total) and the serial (4 digits).  Totals thus never share a key with an asset: an asset
// numbered 9999, or of account 999, is listed as an asset like any other.  A total line's record
// holds the account (999 for the grand total) and 9999 as its code, as the lists show it, and
// the sums in the amount fields.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "assets/common/masters.h"
#include "assets/engine/depreciation.h"
#include "common/records/dks.h"
#include "runtime/decimal/edit.h"
#include "common/file_ids.h"
#include "runtime/files/keyed_file.h"
#include "runtime/form/program.h"

namespace hrb::assets {

enum class LineKind { Asset = 0, Subtotal = 1, Total = 2 };

inline constexpr std::size_t kWorkKey = 8;
inline constexpr std::size_t kWorkSize = kWorkKey + DKS::kSize;

// One line of the work file.
struct WorkLine {
  std::array<char, kWorkSize> raw{};
  char* data() { return raw.data(); }
  const char* data() const { return raw.data(); }
  static constexpr std::size_t size() { return kWorkSize; }

  LineKind kind() const { return static_cast<LineKind>(raw[3] - '0'); }
  DKS::Rec rec() const { return DKS::Rec(std::string_view(raw.data() + kWorkKey, DKS::kSize)); }
  std::string key() const { return std::string(raw.data(), kWorkKey); }
  // The work key of an asset code, the first key of a typed start code.
  static std::string key_of(int code, LineKind kind, int serial);
  static WorkLine of(const DKS::Rec& r, LineKind kind);
};

const files::FileDecl& work_decl();

// A work file of this process: `name` in a folder of the process's own under the system's
// temporary folder, so that two programs running side by side never share one.  The folder is
// removed when the program ends.
std::filesystem::path work_path(std::string_view name);

// The summed amounts of a total line: every amount of every asset, the opening book value of
// those not acquired within the year only, the disposal's gain or loss and amount of disposed
// assets only.  The list's totals and the printed ones are these same sums.
struct Sums {
  std::int64_t cost = 0, opening = 0, carried_in = 0, ordinary = 0, special = 0, extra = 0, year = 0, book = 0,
               carry_over = 0, gain_loss = 0, expense = 0, disposal = 0;
  void add(const DKS::Rec& r, bool opening_counts);
  // A total line of these sums: the account's subtotal (its code and 9999) or the grand total.
  WorkLine line(int code, LineKind kind) const;
};

// A fiscal year from its first and last day (western), for the test of bought-in-the-year.
FiscalYear fiscal_year_of(std::int32_t first_day, std::int32_t last_day);

// The general schedule's fiscal year in western dates (RB430-AREA): the company master's first
// day and its 13th period date, the year difference added when the company keeps era years; a
// year ending in February ends on the month's last day (the Gregorian rule).
struct ScheduleYear {
  std::int64_t first_day = 0, last_day = 0;
};
ScheduleYear schedule_year(const DJM::Rec& jm);

struct BuildOptions {
  FiscalYear fy;                    // western: which assets were acquired within the year
  bool subtotals = true;            // a subtotal line after each account's assets
  std::optional<int> only_code;     // only the assets of this asset code (the cattle)
};

enum class Built {
  Ok,
  NoAssets,     // "固定資産データが有りません！": no record (at or after the code)
  NoData,       // "減価償却データが有りません！": none of the code
  WriteFailed,  // "ワークファイルの書出しに失敗しました！"
  ReadFailed,   // "固定資産マスタの読込に失敗しました", with the read's code and kind
};
// The message of `b`; for ReadFailed with the failed read's status `st`.
std::string message(Built b, files::FileStatus st = files::status::kOk);

// Writes the schedule into `wk` (open for output, empty) from the register `ks` (open for
// input) in key order, with the totals of Sums.  ReadFailed leaves the read's status in
// `read_status` when given.
Built build_schedule(files::KeyedFile& ks, files::KeyedFile& wk, const BuildOptions& o,
                     files::FileStatus* read_status = nullptr);

// ---- The texts of a line ----------------------------------------------------------------

// A whole number through an edit pattern ("ZZZ9", "9999", "---,---,---,--9"): runtime/decimal's.
using hrb::edited;
// "Z9": two digits, a leading zero shown as a space; "ZZ9" likewise for three.
std::string z9(std::int64_t n);
std::string zz9(std::int64_t n);
// "定率", "定額", "任意", or four spaces (CP932).
std::string method_word(std::int64_t method);
// The era letter of the acquisition date (KS-NENGOKB; a blank when the field is empty: any byte
// that is no era letter reads as a western date).
char acquisition_letter(const DKS::Rec& r);
// The year and month of acquisition with their calendar: "令和 6年 3月" for an era date, the
// western year in four digits "2020年 4月" (12 bytes at most).
std::string acquisition_month(const DKS::Rec& r);
// The acquisition text (21 bytes at most): the year and month of acquisition with their
// calendar, the method and the useful life: "令和 6年 3月定額 10年", "2020年 4月定率 10年".
std::string acquisition_text(const DKS::Rec& r);
// The rate text (17 bytes): the rate with three decimals, the months and the business-use
// ratio: "0.250 12ヶ月 100%".
std::string rate_text(const DKS::Rec& r);
// A date's year, month and day (digits 3-4, 5-6, 7-8) with 年, 月, 日 (12 bytes).
std::string ymd_text(std::int64_t date);
// The printed "YY/MM/DD" of a stored date (digits 3-4, 5-6, 7-8), each with a leading zero as a space.
std::string slash_date(std::int64_t date);
// The caption of a total line on the lists, in two lines: the account's name (a full-width
// space when the table has none) over "＊　科目計　＊"; the grand total "＊＊総合計＊＊".
std::string total_caption(LineKind kind, std::string_view account_name);

// What the remarks of an asset line show: a disposal (its date is set), else an amount carried
// to the next year, else nothing.
enum class Remark { None, Disposal, CarryOver };
Remark remark_of(const DKS::Rec& r);

// Whether an asset line shows its opening book value: acquired outside the fiscal year.
bool shows_opening(const FiscalYear& fy, const DKS::Rec& r);

// A read of a work file (the list's, or the one a print selection reads) that failed, as the
// screens tell it: "ワークファイル読込エラー。 ｺｰﾄﾞ=NN" and the line of its kind (call_failure_text),
// CP932.
std::string work_read_failure_text(const files::KeyedFile& wk, files::FileStatus st);

// ---- The four-line window ----------------------------------------------------------------

// Four lines of the work file side by side (1 the first), moved by line, by page, to either
// end and from a typed start code.  The window holds the keys of the lines it shows and
// redraws every line after a move through `draw` (line 1-4, the line or nullptr for a blank).
// The lines a window pages through: the length of the key they are ordered by, their record
// length, the key of the total line that ends the last page, and which key of the file orders
// them (0 the prime key, n alternate key n, unique) at which offset of the record.
struct Lines {
  std::size_t key_len = kWorkKey;
  std::size_t rec_len = kWorkSize;
  std::function<bool(std::string_view key)> is_total;
  int key_no = 0;
  std::size_t key_off = 0;
  // How the moves treat a window whose last lines are blank, list by list.  The general
  // schedule's: a move forward from a blank bottom line marks the end, and the last page (not
  // from a blank bottom line or the total there) is the file's last four lines.  The others: a
  // move forward from a blank bottom line only does nothing, and `Edge` says the rest.
  bool ends_at_blank_bottom = true;
  struct Edge {
    bool up_clears_end = false;   // one line back forgets the end before it looks
    // The last page: the last four lines from the first line shown on (a blank first line: from
    // the first line of the file), the upper lines blank when fewer follow; else the file's last
    // four, not from a blank bottom line.
    bool last_from_first_line = false;
    bool last_stops_at_total = true;         // nothing with the total in the bottom line
    bool last_stops_at_blank_first = false;  // nothing with a blank first line or the total there
  } edge;
};

//
// A read of the work file that fails is told through `tell` ("ワークファイル読込エラー。
// ｺｰﾄﾞ=NN", call_failure_text) and the window stays as it was: a failure is never taken for the
// end of the lines, nor a line that could not be read drawn blank.  A draw returns false when a
// read the line needed failed (told by the draw).  failed() says either until the next move.
class Window {
 public:
  using Draw = std::function<bool(int pos, const WorkLine* line)>;
  using RawDraw = std::function<bool(int pos, const char* rec)>;
  // A message for the user (CP932): the screen's message_box.
  using Tell = std::function<void(const std::string& text)>;
  // Over the schedules' work lines; the dairy cattle's schedule pages them with its own edges.
  Window(Tell tell, files::KeyedFile& wk, Draw draw, bool ends_at_blank_bottom = true, Lines::Edge edge = {});
  // Over the work lines of another list (the dairy-cattle lists' records).
  Window(Tell tell, files::KeyedFile& wk, Lines lines, RawDraw draw)
      : tell_(std::move(tell)), wk_(wk), lines_(std::move(lines)), draw_(std::move(draw)) {}

  // The lines from the first at or after the key; false (nothing changed, the end reached)
  // when there is none, and when a read failed (told; failed()).
  bool fill(const std::string& from_key);
  void first() { fill(std::string(lines_.key_len, '0')); }
  void down();
  void up();
  void page_down();
  void page_up();
  void last();
  // Pages on another key of the same file from now on (the window is empty until filled).
  void order_by(Lines lines);

  bool at_end() const { return end_; }
  // The last move stopped at a read of the work file that failed, told.
  bool failed() const { return failed_; }
  bool at_top() const { return top_; }
  const std::string& key(int pos) const { return keys_[pos - 1]; }

 private:
  void redraw();
  std::string with_key(const std::string& key) const;
  std::string key_of(const std::string& rec) const { return rec.substr(lines_.key_off, lines_.key_len); }
  // The keys of up to four lines from `key` on in the order of `rel` (`reversed` for the lines
  // before it): how many were read, or none when a read failed (told).
  std::optional<int> read_keys(const std::string& key, files::Rel rel, bool reversed, std::array<std::string, 4>& keys);
  void tell(files::FileStatus st);
  Tell tell_;
  files::KeyedFile& wk_;
  Lines lines_;
  RawDraw draw_;
  std::array<std::string, 4> keys_;
  bool end_ = false, top_ = false, failed_ = false;
};

// ---- Printed pages -----------------------------------------------------------------------

// The page filler of the printed lists: lines from `next` (nullptr at the end) go on the pages
// `lines` to a page; the grand-total line follows the last line, or stands alone on line 1 of a
// further page when the last page is full.  `line` fills line n (1-based) of the page buffer,
// `total` the grand-total line, `write` writes the page (page numbers from 1).  Returns the pages
// written.  The schedules' lines are work lines; other lists give lines of their own.
template <class Line>
int fill_pages_of(std::string& page, int lines, const std::function<const Line*()>& next,
                  const std::function<void(std::string& page, int n, const Line& l)>& line,
                  const std::function<void(std::string& page, int n)>& total,
                  const std::function<void(std::string& page, int page_no)>& write) {
  const std::string blank(page.size(), ' ');
  const Line* cur = next();
  int pages = 0;
  for (;;) {
    page = blank;
    int n = 1;
    for (; n <= lines && cur; ++n) {
      line(page, n, *cur);
      cur = next();
    }
    if (cur) {
      write(page, ++pages);
      continue;
    }
    if (n > lines) {
      write(page, ++pages);
      page = blank;
      n = 1;
    }
    total(page, n);
    write(page, ++pages);
    return pages;
  }
}
int fill_pages(std::string& page, int lines, const std::function<const WorkLine*()>& next,
               const std::function<void(std::string& page, int n, const WorkLine& l)>& line,
               const std::function<void(std::string& page, int n)>& total,
               const std::function<void(std::string& page, int page_no)>& write);

// An amount into a signed zoned field of `digits` digits; an amount the field cannot hold is
// printed as asterisks (an overflow mark, a minus first for a negative amount) rather than its
// low digits.
void put_amount(char* dst, int digits, std::int64_t v);

// Line n (1-based; 0 a field of the page head) of a page record: a text cut or padded with
// spaces to its field; a number, a signed field through put_amount, an unsigned one by its
// magnitude.
void put_text(std::string& page, const files::X& f, int n, std::string_view text);
void put_number(std::string& page, const files::Zoned& f, int n, std::int64_t v);

// A file of a schedule's opening, opened for input: one that is not there is taken as empty (and
// `missing`, when given, set).
struct InputFile {
  files::KeyedFile& file;
  const char* fid;
  bool* missing = nullptr;
};
// The files opened in their order as every screen opens its files (common::open_in_order): one
// that does not open, or whose path the control file could not give, is told by its name and
// kind through the screen's boxes, every file closed again, and false comes back: the screen
// closes, rather than take it for a file that is not there.
bool open_inputs(form::Program& screen, common::FileIds& ids, std::initializer_list<InputFile> files);

}  // namespace hrb::assets
