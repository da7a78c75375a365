// The print layer of the running program: where layouts come from, where each assignment's jobs go
// (the assignment map, PRINT.SET of the installation), the hook through which the Qt renderer
// takes jobs, and the capture of jobs for tests.
//
// PRINT.SET, a text file in the installation folder, one line per assignment name:
//
//   # comment
//   PRTFILE=pdf                     one PDF per job in the installation's PRINT folder
//   PRTA4L=pdf:D:\帳票              ... or in another folder (mapped as file names are: relative
//                                   names from the installation, drives through DRIVES.SET)
//   HRB070H1=printer:LEDGER;overlay=no;offset=1.5,-2   a named printer (printer alone: the default)
//   HRB070S1=printer;overlay=no     pre-printed stock: the form's overlay is not drawn
//   GRID=preview                    the print preview dialog (print or save from there)
//   TESTS=capture                   kept in memory for tests
//   *=preview                       every other assignment
//
// Without a line for a name (and no "*" line) a job goes to the preview when the renderer is
// installed and can show it, else to the capture.  Names are compared without regard to case.
// The file is read at every open, so a change applies to the next job.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/files/status.h"
#include "runtime/print/document.h"
#include "runtime/print/job.h"
#include "runtime/print/layout.h"

namespace hrb::print {

using files::FileStatus;

// The status of an open or close whose destination failed (no such printer, no renderer for the
// destination, a PDF that could not be written).  It is given once per job.
inline constexpr FileStatus kDestinationFailed{'9', '0'};

enum class DestKind : std::uint8_t { Capture, Pdf, Printer, Preview };
std::string_view dest_kind_name(DestKind k);

struct Destination {
  DestKind kind = DestKind::Capture;
  std::string printer;               // Printer: the printer's name; empty: the default printer
  std::filesystem::path folder;      // Pdf: the folder
  std::filesystem::path file;        // Pdf: set when the job is emitted (folder, time and form)
  std::optional<bool> overlay;       // draw the form's overlay; unset: yes, except pre-printed stock on a printer
  double offset_x = 0, offset_y = 0; // printer calibration in mm, added to the layout's offset
  std::string error;                 // a bad line of the map: why
};

// Whether a page's overlay is drawn at a destination.
bool draws_overlay(const Destination& d, const Page& p);

class AssignmentMap {
 public:
  // Bad lines are kept as destinations with an error, so the job that uses them fails visibly.
  static AssignmentMap parse(std::string_view text, const std::filesystem::path& base_folder);
  static AssignmentMap load(const std::filesystem::path& file, const std::filesystem::path& base_folder);

  void set(std::string_view assignment, Destination d);
  void set_default(Destination d);
  // The line for the name, else the "*" line.
  std::optional<Destination> lookup(std::string_view assignment) const;

 private:
  std::map<std::string, Destination> lines_;
  std::optional<Destination> default_;
};

// One document drawn page by page as its pages are laid out: the renderer draws each page when it
// comes and keeps none of it.
class PageSink {
 public:
  virtual ~PageSink() = default;
  // Draws the next page.  Returns an empty string, else what went wrong (UTF-8, for the user);
  // after a failure the sink is given no more pages.
  virtual std::string page(const Page& page) = 0;
  // Ends the document after its last page; returns as page() does.
  virtual std::string finish() = 0;
};

// A renderer takes laid-out jobs to the destinations it handles (the Qt library's: PDF, printer,
// preview).  render() returns an empty string on success, else what went wrong (for the user).
// A renderer that streams a kind of destination (streams()) is given the jobs for it page by
// page instead (stream(), at the job's first finished page, with the document's title); the
// others get whole documents.
class Renderer {
 public:
  virtual ~Renderer() = default;
  virtual bool handles(DestKind kind) const = 0;
  virtual std::string render(const Document& doc, const Destination& dest) = 0;
  virtual bool streams(DestKind kind) const {
    (void)kind;
    return false;
  }
  virtual std::unique_ptr<PageSink> stream(const Destination& dest, const std::string& title) {
    (void)dest, (void)title;
    return nullptr;
  }
  // Whether the preview takes its pages one at a time (preview()) instead of a whole document.
  virtual bool previews_pages() const { return false; }
  // Shows the preview of the pages (asking for each as it is shown or printed); returns as
  // render() does.
  virtual std::string preview(const PageSource& pages, const Destination& dest) {
    (void)pages, (void)dest;
    return "この印刷先は扱えません";
  }
};

// ---- the running program's print layer ----

// The installation folder: layouts/ (the registry's folder), PRINT.SET and the PDF folder PRINT/.
// The current folder until set.
void set_installation(const std::filesystem::path& folder);
std::filesystem::path installation();

// The layouts of the running program.  Its folders are the installation's layouts/ (or those of
// HRB_LAYOUTS, folders separated by ':'); set_installation() sets them again, set_dirs() names others.
Registry& layouts();

// The renderer the program installed (nullptr: none; pdf, printer and preview then fail).
void set_renderer(Renderer* r);
Renderer* renderer();

// Replaces PRINT.SET (tests, tools); nullopt reads the file again.
void set_assignment_map(std::optional<AssignmentMap> map);
// Where a job of the assignment goes now.
Destination destination_for(std::string_view assignment);
// Where the installation's PRINT.SET sends a job of the assignment in the program with its renderer
// installed (the preview when no line names it), whatever set_assignment_map() says: for tools that
// capture jobs and draw them as the program would (winnr-drive --pdf).
Destination configured_destination(std::string_view assignment);
// Whether a job of the assignment could be printed now (its destination is known and handled).
bool destination_available(std::string_view assignment);
// Why a job for this destination cannot be printed now (UTF-8, for the user); empty when it can.
std::string destination_problem(const Destination& d);

// Jobs sent to capture destinations, oldest first.
const std::vector<Job>& captured();
void clear_captured();

// Called once for every job whose destination failed, with the assignment and the reason (UTF-8).
// The program shows it to the user; by default nothing is shown.
using FailureHandler = std::function<void(const std::string& assignment, const std::string& reason)>;
void set_failure_handler(FailureHandler handler);
void notify_failure(std::string_view assignment, const std::string& reason);

// Sends a finished job to its destination (what PrintFile::close does for a job held whole).
FileStatus send_job(Job job, const Destination& dest);

// A job laid out and drawn while it is written, for a destination whose renderer streams it (a
// PDF, a printer): only the page being filled is held, each finished page goes to the renderer
// and is dropped, so a job of thousands of pages takes the memory of one.  PrintFile uses it
// whenever it can; the capture, the preview and jobs closed while a Batch lives are held whole.
class JobStream {
 public:
  // nullptr when jobs for the destination are held whole.
  static std::unique_ptr<JobStream> open(std::string_view assignment, const Destination& dest);
  ~JobStream();
  JobStream(const JobStream&) = delete;
  JobStream& operator=(const JobStream&) = delete;

  void write(const PrintRecord& record);
  // Ends the job: "00", or kDestinationFailed when the renderer failed (told to the failure
  // handler once; the records after the failure were laid out no further).
  FileStatus close();

 private:
  JobStream(std::string_view assignment, const Destination& dest, Renderer& renderer);
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// While a Batch lives, closed jobs are held; when the last Batch ends they are sent on, jobs with
// the same destination one after another joined into one (one preview, one PDF), each starting
// on a new page.  For runs that print several forms as several jobs.
class Batch {
 public:
  Batch();
  ~Batch();
  Batch(const Batch&) = delete;
  Batch& operator=(const Batch&) = delete;

  // Ends the batch now, as its end of life would: "00", or kDestinationFailed when a job it sent
  // on failed (told to the failure handler), so that a run can tell whether its jobs were printed.
  // A batch inside another sends nothing and says "00"; a second close does nothing.
  FileStatus close();

 private:
  bool closed_ = false;
};

// The PDF file of a job: the folder, the local date and time and the first form
// ("20240401-093000-HRB322A.pdf"), "-2", "-3" ... added when that name is taken.
std::filesystem::path pdf_file_for(const Job& job, const std::filesystem::path& folder);
std::filesystem::path pdf_file_for(std::string_view form, const std::filesystem::path& folder);
// A form name as it goes into a file name: its key, every character but letters, digits, '-' and
// '_' made '_' (the name comes from a report and must not leave the folder).
std::string file_name_form(std::string_view form);
// A job's form in its file name: GRID for a grid, EMPTY for a job without a record, else its first form.
std::string file_name_form(const Job& job);

}  // namespace hrb::print
