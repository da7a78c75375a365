/*
 * Turns the text of PRINT.SET into destinations and carries jobs to them through the installed
 * renderer or the capture list. A job arrives whole through send_job, record by record through
 * JobStream, or as grid rows through print_grid; streaming_renderer decides whether its pages can
 * be drawn while they are still being laid out. Whole jobs end in deliver, which checks the
 * destination, names a PDF, paginates and renders, unless an open Batch holds them back first. The
 * renderer, layouts, map, captured jobs and held jobs sit in one State shared by these paths, so
 * the renderer has to be installed before a job for a PDF, a printer or a preview is sent.
 * Failures reach the handler through notify_failure and the caller through a status or a negative
 * number.
 */
#include "runtime/print/service.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>

#include "runtime/files/path_map.h"
#include "runtime/print/grid.h"
#include "runtime/print/paginate.h"
#include "runtime/text/text.h"

namespace hrb::print {

std::string_view dest_kind_name(DestKind k) {
  switch (k) {
    case DestKind::Capture: return "capture";
    case DestKind::Pdf: return "pdf";
    case DestKind::Printer: return "printer";
    case DestKind::Preview: return "preview";
  }
  return "?";
}

// An overlay option on the destination decides outright. Without one, a preprinted page loses its
// overlay on a printer only, so its PDF or preview still shows the form.
bool draws_overlay(const Destination& d, const Page& p) {
  if (d.overlay) return *d.overlay;
  return !(p.preprinted && d.kind == DestKind::Printer);
}

namespace {

std::string upper(std::string_view s) {
  std::string u(s);
  // toupper is undefined for negative values, which the bytes of UTF-8 text can be where char is
  // signed, hence the cast.
  for (char& c : u) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return u;
}

std::string trim(std::string_view s) {
  std::size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string_view::npos) return {};
  std::size_t b = s.find_last_not_of(" \t\r");
  return std::string(s.substr(a, b - a + 1));
}

// The whole trimmed text must be the number: "-2" and " 1.5 " pass, while "1.5mm", "+1" and an
// empty text fail.
bool parse_mm(std::string_view s, double& out) {
  std::string t = trim(s);
  if (t.empty()) return false;
  // from_chars: the decimal point is "." whatever locale the program runs under.
  auto r = std::from_chars(t.data(), t.data() + t.size(), out);
  return r.ec == std::errc() && r.ptr == t.data() + t.size();
}

// Never fails outright: a bad spec comes back with error set, and destination_problem refuses it
// when a job wants it. "printer:LEDGER;overlay=no;offset=1.5,-2" splits at ";" into the head
// "printer:LEDGER" and two options, giving the printer LEDGER, overlay false and offsets 1.5 and
// -2.
Destination parse_destination(std::string_view spec, const std::filesystem::path& base) {
  Destination d;
  std::vector<std::string> parts;
  std::string cur;
  for (char c : spec) {
    if (c == ';') { parts.push_back(trim(cur)); cur.clear(); }
    else cur += c;
  }
  // The last piece has no ";" after it and is added here, so parts[0] exists even for an empty
  // spec.
  parts.push_back(trim(cur));
  std::string head = parts[0];
  std::string kind = head, arg;
  // Splits at the first colon only, so "pdf:D:\OUT" keeps "D:\OUT" whole as the folder.
  if (auto colon = head.find(':'); colon != std::string::npos) {
    kind = trim(head.substr(0, colon));
    arg = trim(head.substr(colon + 1));
  }
  if (kind == "capture") d.kind = DestKind::Capture;
  else if (kind == "pdf") d.kind = DestKind::Pdf;
  else if (kind == "printer") d.kind = DestKind::Printer;
  else if (kind == "preview") d.kind = DestKind::Preview;
  else { d.error = "unknown destination \"" + kind + "\""; return d; }
  if (d.kind == DestKind::Pdf) {
    std::filesystem::path f = arg.empty() ? std::filesystem::path("PRINT") : std::filesystem::path(arg);
    // A path the host system already takes as absolute is used as written and skips the file
    // layer's name mapping.
    if (f.is_absolute()) {
      d.folder = f;
    } else {
      // A Windows-style name ("D:\帳票", "OUT\A4") is mapped as the file layer maps names, from
      // the installation folder and its drives, so that "\" separates folders.
      const files::MappedName m = files::PathMap(base).map(sj(arg.empty() ? "PRINT" : arg));
      if (m.status.ok()) d.folder = m.path;
      else d.error = "unusable folder name \"" + arg + "\"";
    }
  } else if (d.kind == DestKind::Printer) {
    d.printer = arg;
  } else if (!arg.empty()) {
    d.error = std::string(dest_kind_name(d.kind)) + " takes no argument";
  }
  for (std::size_t i = 1; i < parts.size(); ++i) {
    const std::string& opt = parts[i];
    // Skips what a doubled or trailing ";" leaves behind.
    if (opt.empty()) continue;
    auto eq = opt.find('=');
    // Without "=" eq is npos, so the key is the whole option and val stays empty; a bare "overlay"
    // therefore ends as an unknown option.
    std::string key = trim(opt.substr(0, eq));
    std::string val = eq == std::string::npos ? "" : trim(opt.substr(eq + 1));
    if (key == "overlay" && (val == "yes" || val == "no")) {
      d.overlay = val == "yes";
    } else if (key == "offset") {
      auto comma = val.find(',');
      if (comma == std::string::npos || !parse_mm(val.substr(0, comma), d.offset_x) ||
          !parse_mm(val.substr(comma + 1), d.offset_y))
        d.error = "offset is x,y in millimetres";
    } else {
      d.error = "unknown option \"" + opt + "\"";
    }
  }
  return d;
}

}  // namespace

AssignmentMap AssignmentMap::parse(std::string_view text, const std::filesystem::path& base_folder) {
  AssignmentMap m;
  std::istringstream in{std::string(text)};
  std::string line;
  while (std::getline(in, line)) {
    std::string t = trim(line);
    if (t.empty() || t[0] == '#' || t[0] == ';') continue;
    // The first "=" ends the name, and later ones belong to the options:
    // "HRB070S1=printer;overlay=no" gives the name HRB070S1 and the spec "printer;overlay=no".
    auto eq = t.find('=');
    if (eq == std::string::npos) continue;
    std::string name = upper(trim(t.substr(0, eq)));
    Destination d = parse_destination(trim(t.substr(eq + 1)), base_folder);
    // A repeated name replaces the earlier line, so the last one counts; "*" and "DEFAULT" fill
    // the same default.
    if (name == "*" || name == "DEFAULT") m.default_ = d;
    else m.lines_[name] = d;
  }
  return m;
}

AssignmentMap AssignmentMap::load(const std::filesystem::path& file, const std::filesystem::path& base_folder) {
  std::ifstream in(file, std::ios::binary);
  // A file that cannot be opened gives an empty map, whose lookups find nothing, so the caller
  // falls back to its unnamed destination.
  if (!in) return {};
  std::ostringstream ss;
  ss << in.rdbuf();
  return parse(ss.str(), base_folder);
}

// Keys are stored in upper case without trailing blanks, and lookup prepares its name the same
// way; a key stored otherwise would not be found.
void AssignmentMap::set(std::string_view assignment, Destination d) { lines_[upper(text::rtrim(assignment))] = std::move(d); }
void AssignmentMap::set_default(Destination d) { default_ = std::move(d); }

std::optional<Destination> AssignmentMap::lookup(std::string_view assignment) const {
  auto it = lines_.find(upper(text::rtrim(assignment)));
  if (it != lines_.end()) return it->second;
  return default_;
}

// ---- the program's print layer ----

namespace {

// What the print layer remembers between calls. The renderer is a plain pointer that is not freed
// here, so it must outlive its use. While batch_depth is above zero, jobs gather in held with the
// destination each was sent to.
struct State {
  std::optional<std::filesystem::path> install;
  Registry registry;
  Renderer* renderer = nullptr;
  std::optional<AssignmentMap> map;
  std::vector<Job> captured;
  FailureHandler on_failure;
  int batch_depth = 0;
  std::vector<std::pair<Job, Destination>> held;
};

// Built on first use, so a call made during another file's static initialisation still finds it
// constructed.
State& state() {
  static State s;
  return s;
}

std::vector<std::filesystem::path> default_layout_dirs() {
  std::vector<std::filesystem::path> dirs;
  if (const char* env = std::getenv("HRB_LAYOUTS"); env && *env) {
    std::string s = env, cur;
    // The added ":" flushes the last folder. Empty entries are dropped: "a::b" gives a and b, and
    // a value of ":" alone falls back to the installation's layouts.
    for (char c : s + ":") {
      if (c == ':') { if (!cur.empty()) dirs.emplace_back(cur); cur.clear(); }
      else cur += c;
    }
  }
  if (dirs.empty()) dirs.push_back(installation() / "layouts");
  return dirs;
}

void report_failure(std::string_view assignment, const std::string& reason) { notify_failure(assignment, reason); }

// Sends one job on, without batching.
FileStatus deliver(Job job, Destination dest) {
  State& s = state();
  // Past this check a destination other than the capture has a renderer that handles it, which the
  // render call below relies on.
  if (std::string why = destination_problem(dest); !why.empty()) {
    report_failure(job.assignment, why);
    return kDestinationFailed;
  }
  // Captured jobs are kept as records or grid, before any pagination.
  if (dest.kind == DestKind::Capture) {
    s.captured.push_back(std::move(job));
    return files::status::kOk;
  }
  // The name is made at delivery, so a job held by a batch carries the time the batch ended.
  if (dest.kind == DestKind::Pdf) dest.file = pdf_file_for(job, dest.folder);
  Document doc = paginate(job, layouts());
  std::string err = s.renderer->render(doc, dest);
  if (!err.empty()) {
    report_failure(job.assignment, err);
    return kDestinationFailed;
  }
  return files::status::kOk;
}

// Compares what a map line can set. The file is left out because deliver fills it in after jobs
// have been joined.
bool same_destination(const Destination& a, const Destination& b) {
  return a.kind == b.kind && a.printer == b.printer && a.folder == b.folder && a.overlay == b.overlay &&
         a.offset_x == b.offset_x && a.offset_y == b.offset_y && a.error == b.error;
}

}  // namespace

void set_installation(const std::filesystem::path& folder) {
  // The folder must be stored first: default_layout_dirs reads it through installation() when
  // HRB_LAYOUTS names no folder.
  state().install = folder;
  state().registry.set_dirs(default_layout_dirs());
}

std::filesystem::path installation() {
  if (state().install) return *state().install;
  std::error_code ec;
  // The error_code form returns an empty path on failure instead of throwing.
  return std::filesystem::current_path(ec);
}

Registry& layouts() {
  State& s = state();
  // Fills in the default folders on first use, so layouts work in a program that never calls
  // set_installation.
  if (s.registry.dirs().empty()) s.registry.set_dirs(default_layout_dirs());
  return s.registry;
}

void set_renderer(Renderer* r) { state().renderer = r; }
Renderer* renderer() { return state().renderer; }

void set_assignment_map(std::optional<AssignmentMap> map) { state().map = std::move(map); }

namespace {

// Loads the file anew at each call, which is how an edit to PRINT.SET takes effect without a
// restart.
std::optional<Destination> print_set_line(std::string_view assignment) {
  std::filesystem::path inst = installation();
  return AssignmentMap::load(inst / "PRINT.SET", inst).lookup(assignment);
}

// Without a line for the assignment: the preview where it can be shown, else the capture.
Destination unnamed_destination(bool preview) {
  Destination d;
  d.kind = preview ? DestKind::Preview : DestKind::Capture;
  return d;
}

}  // namespace

Destination destination_for(std::string_view assignment) {
  State& s = state();
  // A map that was set replaces PRINT.SET entirely: a name it lacks does not fall through to the
  // file.
  std::optional<Destination> d = s.map ? s.map->lookup(assignment) : print_set_line(assignment);
  if (d) return *d;
  return unnamed_destination(s.renderer && s.renderer->handles(DestKind::Preview));
}

Destination configured_destination(std::string_view assignment) {
  std::optional<Destination> d = print_set_line(assignment);
  return d ? *d : unnamed_destination(true);
}

std::string destination_problem(const Destination& d) {
  // Checked before the kind, so a line such as "capture:x", parsed as a capture with an error, is
  // refused too.
  if (!d.error.empty()) return "PRINT.SET: " + d.error;
  if (d.kind == DestKind::Capture) return {};
  if (!state().renderer || !state().renderer->handles(d.kind))
    return "印刷先 " + std::string(dest_kind_name(d.kind)) + " はこのプログラムでは使えません";
  return {};
}

bool destination_available(std::string_view assignment) { return destination_problem(destination_for(assignment)).empty(); }

const std::vector<Job>& captured() { return state().captured; }
void clear_captured() { state().captured.clear(); }

void set_failure_handler(FailureHandler handler) { state().on_failure = std::move(handler); }

void notify_failure(std::string_view assignment, const std::string& reason) {
  if (state().on_failure) state().on_failure(std::string(assignment), reason);
}

// Inside a batch "00" means held, not printed; a failure shows later, when the outermost Batch
// ends.
FileStatus send_job(Job job, const Destination& dest) {
  State& s = state();
  if (s.batch_depth > 0) {
    s.held.emplace_back(std::move(job), dest);
    return files::status::kOk;
  }
  return deliver(std::move(job), dest);
}

// ---- jobs drawn while they are written ----

namespace {

// The renderer that takes the destination's jobs page by page, else nullptr (jobs for it are held
// whole: the capture, the preview, a destination that cannot be used, any job while a Batch lives).
Renderer* streaming_renderer(const Destination& dest) {
  State& s = state();
  // An unusable destination also gives nullptr, which sends the job down the whole-job path, where
  // deliver reports the reason.
  if (dest.kind == DestKind::Capture || s.batch_depth > 0 || !s.renderer || !s.renderer->streams(dest.kind) ||
      !destination_problem(dest).empty())
    return nullptr;
  return s.renderer;
}

}  // namespace

// The working parts of a stream: write feeds records to pages, which hands finished pages back to
// page(), which passes them to the sink. The callback captures this, so an Impl must not move;
// JobStream keeps it behind a unique_ptr.
struct JobStream::Impl {
  Impl(std::string_view assignment, const Destination& d, Renderer& r)
      : name(assignment), dest(d), renderer(r), pages(layouts(), [this](Page&& p) { page(std::move(p)); }) {}

  void page(Page&& p) {
    // The first error sticks: pages still coming out of the layout are dropped, and close reports
    // that one reason.
    if (!error.empty()) return;
    if (!sink) {
      // The sink is made this late because the PDF's file name and the title come from the
      // records, and write sets the file before it adds the first one.
      sink = renderer.stream(dest, pages.title());
      if (!sink) {
        error = "この印刷先は扱えません";
        return;
      }
    }
    error = sink->page(p);
  }

  std::string name;
  Destination dest;
  Renderer& renderer;
  PageStream pages;
  std::unique_ptr<PageSink> sink;   // made at the first finished page
  std::size_t records = 0;
  std::string error;                // the renderer's first failure
};

std::unique_ptr<JobStream> JobStream::open(std::string_view assignment, const Destination& dest) {
  Renderer* r = streaming_renderer(dest);
  if (!r) return nullptr;
  return std::unique_ptr<JobStream>(new JobStream(assignment, dest, *r));
}

JobStream::JobStream(std::string_view assignment, const Destination& dest, Renderer& renderer)
    : impl_(std::make_unique<Impl>(text::rtrim(assignment), dest, renderer)) {}

// Defined here, where Impl is complete, as unique_ptr needs for deleting it. It does not finish
// the document; close must be called for that.
JobStream::~JobStream() = default;

void JobStream::write(const PrintRecord& record) {
  Impl& m = *impl_;
  // The PDF is named by the job's first form, as a job held whole is.
  if (m.records++ == 0 && m.dest.kind == DestKind::Pdf) m.dest.file = pdf_file_for(record.form, m.dest.folder);
  if (m.error.empty()) m.pages.add(record);
}

FileStatus JobStream::close() {
  Impl& m = *impl_;
  // A job without a record goes as an empty job held whole would, so that it ends the same way.
  if (m.records == 0) {
    Job empty;
    empty.assignment = m.name;
    return deliver(std::move(empty), m.dest);
  }
  // Finishing the layout can send the last page through Impl::page, which may create the sink or
  // set the error, so both are tested again before the sink is finished.
  if (m.error.empty()) m.pages.finish();
  if (m.error.empty() && m.sink) m.error = m.sink->finish();
  m.sink.reset();
  if (!m.error.empty()) {
    report_failure(m.name, m.error);
    return kDestinationFailed;
  }
  return files::status::kOk;
}

Batch::Batch() { ++state().batch_depth; }

namespace {

// Shared by close and the destructor. With held jobs A and B for one PDF folder and C for a
// printer, A takes in B's records and two jobs are delivered: A with B, then C.
FileStatus end_batch() {
  State& s = state();
  // An inner batch only lowers the depth. At zero the depth is already down before delivery
  // starts, so a job sent from a failure handler goes straight out.
  if (--s.batch_depth > 0) return files::status::kOk;
  FileStatus result = files::status::kOk;
  // Taken into a local list so that a batch opened during delivery cannot change the list being
  // walked.
  auto held = std::move(s.held);
  s.held.clear();
  for (std::size_t i = 0; i < held.size();) {
    Job job = std::move(held[i].first);
    Destination dest = held[i].second;
    std::size_t k = i + 1;
    // Only neighbours are joined, which keeps the printing order: PDF, printer, PDF stays three
    // jobs. Grid jobs carry no records to append and go alone. A joined job keeps the first job's
    // assignment, so a failure is reported under that name.
    while (!job.grid && k < held.size() && !held[k].first.grid && same_destination(dest, held[k].second)) {
      bool first = true;
      for (PrintRecord& r : held[k].first.records) {
        if (first) r.advance.page = true;   // each job of the batch starts a new page
        first = false;
        job.records.push_back(std::move(r));
      }
      ++k;
    }
    // A failure is remembered but does not stop the remaining jobs.
    if (deliver(std::move(job), dest) == kDestinationFailed) result = kDestinationFailed;
    i = k;
  }
  return result;
}

}  // namespace

Batch::~Batch() {
  // A destructor cannot return the status, so a caller who needs it must use close.
  if (!closed_) files::ignore(end_batch(), "deliver reports a failing destination itself");
}

FileStatus Batch::close() {
  if (closed_) return files::status::kOk;
  closed_ = true;
  return end_batch();
}

std::filesystem::path pdf_file_for(const Job& job, const std::filesystem::path& folder) {
  return pdf_file_for(file_name_form(job), folder);
}

std::filesystem::path pdf_file_for(std::string_view form_name, const std::filesystem::path& folder) {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
  std::string base = std::string(stamp) + "-" + file_name_form(form_name);
  std::filesystem::path p = folder / (base + ".pdf");
  // Counts from 2 until a name is free: if X.pdf and X-2.pdf exist, the job gets X-3.pdf.
  for (int n = 2; std::filesystem::exists(p); ++n) p = folder / (base + "-" + std::to_string(n) + ".pdf");
  return p;
}

std::string file_name_form(std::string_view form_name) {
  // Starts from the form's key; a "/", "\" or "." left in it becomes "_", so the result holds no
  // folder separator.
  std::string form = form_key(form_name);
  for (char& c : form)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_')) c = '_';
  return form;
}

std::string file_name_form(const Job& job) {
  // The order matters: a grid is tested first, and the empty test guards front().
  return job.grid ? "GRID" : job.records.empty() ? "EMPTY" : file_name_form(job.records.front().form);
}

// ---- grid print through the running program's destinations ----

int print_grid(const GridImage& grid, std::string_view assignment) {
  Destination d = destination_for(assignment);
  if (std::string why = destination_problem(d); !why.empty()) {
    report_failure(assignment, why);
    return -1;
  }
  Job job;
  job.assignment = std::string(text::rtrim(assignment));
  job.grid = grid;
  return send_job(std::move(job), d).ok() ? 0 : -2;
}

// Takes one of three ways with the same return values as above: a preview that asks for pages as
// it needs them, a job held whole, or pages streamed straight to a sink.
int print_grid(const GridImage& head, const GridRows& rows, std::string_view assignment) {
  Destination d = destination_for(assignment);
  const std::string name(text::rtrim(assignment));
  if (std::string why = destination_problem(d); !why.empty()) {
    report_failure(assignment, why);
    return -1;
  }
  Renderer* r = streaming_renderer(d);
  State& s = state();
  // Not during a batch, where a preview has to wait with the other held jobs.
  if (!r && d.kind == DestKind::Preview && s.batch_depth == 0 && s.renderer && s.renderer->previews_pages()) {
    // The preview lays out the pages it shows from a compact copy of the rows (the screen may
    // change its grid while the preview is open).
    const PackedRows packed(rows);
    const GridPages pages(head, packed.size());
    const auto per_page = static_cast<std::size_t>(pages.per_page);
    // The callback refers to packed, pages and head on this stack frame, so the source is valid
    // only until preview returns.
    PageSource source{pages.title, pages.count, [&](int p) {
                        std::vector<std::vector<std::string>> page_rows;
                        // Pages count from 0: with 40 rows to a page and 95 rows, page 2 starts at
                        // row 80 and takes the 15 rows left.
                        for (std::size_t i = static_cast<std::size_t>(p) * per_page;
                             i < packed.size() && page_rows.size() < per_page; ++i)
                          page_rows.push_back(packed.row(i));
                        return pages.page(head, p, page_rows);
                      }};
    if (std::string err = s.renderer->preview(source, d); !err.empty()) {
      report_failure(name, err);
      return -2;
    }
    return 0;
  }
  if (!r) {
    // Held whole: the very job print_grid makes of the whole grid.
    Job job;
    job.assignment = name;
    job.grid = head;
    // Any rows the head carries are dropped, so the job holds just those supplied by rows.
    job.grid->rows.clear();
    job.grid->rows.reserve(rows.count);
    for (std::size_t i = 0; i < rows.count; ++i) job.grid->rows.push_back(rows.row(i));
    return send_job(std::move(job), d).ok() ? 0 : -2;
  }
  // A grid has no form name, so the file is named GRID here; this path does not go through
  // deliver, which would otherwise name it.
  if (d.kind == DestKind::Pdf) d.file = pdf_file_for(std::string_view("GRID"), d.folder);
  const GridPages pages(head, rows.count);
  std::unique_ptr<PageSink> sink = r->stream(d, pages.title);
  // The base Renderer's stream returns nullptr, so a missing sink becomes an error, and the loop
  // and finish below are skipped.
  std::string err = sink ? std::string() : std::string("この印刷先は扱えません");
  std::vector<std::vector<std::string>> page_rows;
  const auto per_page = static_cast<std::size_t>(pages.per_page);
  for (int p = 0; p < pages.count && err.empty(); ++p) {
    page_rows.clear();
    for (std::size_t i = static_cast<std::size_t>(p) * per_page; i < rows.count && page_rows.size() < per_page; ++i)
      page_rows.push_back(rows.row(i));
    err = sink->page(pages.page(head, p, page_rows));
  }
  // After a failed page finish is not called, the same rule JobStream::close follows.
  if (err.empty()) err = sink->finish();
  // The sink is destroyed before a failure is reported, so the handler runs with the document
  // already let go.
  sink.reset();
  if (!err.empty()) {
    report_failure(name, err);
    return -2;
  }
  return 0;
}

}  // namespace hrb::print
