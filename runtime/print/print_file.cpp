/*
 * Each open settles one of three paths for write and close to follow. A destination with a problem
 * sets failed_ and the records are dropped; a JobStream, where one is given, takes them as they
 * come; otherwise they gather in job_ until close sends them.
 */
#include "runtime/print/print_file.h"

#include "runtime/text/text.h"

namespace hrb::print {

PrintFile::~PrintFile() {
  if (open_) files::ignore(close(), "a destructor cannot report; a failing destination is reported by the print layer");
}

void PrintFile::assign(std::string_view assignment) { assignment_ = std::string(text::rtrim(assignment)); }

FileStatus PrintFile::open() {
  if (open_) return files::status::kAlreadyOpen;
  // Set before the destination is checked, so a failed open still counts as open and needs its
  // close before the next open.
  open_ = true;
  failed_ = false;
  job_ = Job{};
  job_.assignment = assignment_;
  dest_ = destination_for(assignment_);
  if (std::string why = destination_problem(dest_); !why.empty()) {
    // Reported now, once: the job's records are taken and dropped, its close says nothing more.
    failed_ = true;
    notify_failure(assignment_, why);
    return kDestinationFailed;
  }
  stream_ = JobStream::open(assignment_, dest_);
  return files::status::kOk;
}

FileStatus PrintFile::write(std::string_view form, std::string_view group, std::string_view record, Advance advance) {
  if (!open_) return files::status::kNotOpenForOutput;
  if (failed_) return files::status::kOk;
  // Only the names are trimmed; the record keeps its trailing spaces.
  PrintRecord r{std::string(text::rtrim(form)), std::string(text::rtrim(group)), std::string(record), advance};
  if (stream_) stream_->write(r);
  else job_.records.push_back(std::move(r));
  return files::status::kOk;
}

FileStatus PrintFile::close() {
  if (!open_) return files::status::kNotOpen;
  open_ = false;
  if (failed_) {
    failed_ = false;
    job_ = Job{};
    return files::status::kOk;
  }
  if (stream_) {
    // Moved out first, so stream_ is already empty whatever close returns.
    std::unique_ptr<JobStream> s = std::move(stream_);
    return s->close();
  }
  FileStatus st = send_job(std::move(job_), dest_);
  job_ = Job{};
  return st;
}

}  // namespace hrb::print
