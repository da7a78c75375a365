#include "runtime/print/print_file.h"

#include "runtime/text/text.h"

namespace hrb::print {

PrintFile::~PrintFile() {
  if (open_) close();
}

void PrintFile::assign(std::string_view assignment) { assignment_ = std::string(text::rtrim(assignment)); }

FileStatus PrintFile::open() {
  if (open_) return FileStatus("41");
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
  return FileStatus("00");
}

FileStatus PrintFile::write(std::string_view form, std::string_view group, std::string_view record, Advance advance) {
  if (!open_) return FileStatus("48");
  if (failed_) return FileStatus("00");
  PrintRecord r{std::string(text::rtrim(form)), std::string(text::rtrim(group)), std::string(record), advance};
  if (stream_) stream_->write(r);
  else job_.records.push_back(std::move(r));
  return FileStatus("00");
}

FileStatus PrintFile::close() {
  if (!open_) return FileStatus("42");
  open_ = false;
  if (failed_) {
    failed_ = false;
    job_ = Job{};
    return FileStatus("00");
  }
  if (stream_) {
    std::unique_ptr<JobStream> s = std::move(stream_);
    return s->close();
  }
  FileStatus st = send_job(std::move(job_), dest_);
  job_ = Job{};
  return st;
}

}  // namespace hrb::print
