// A print file as the reports use it: opened for output by its assignment name, written record by
// record with the form name, the item group and (in line mode) the advance, closed, which sends
// the job to the destination that the assignment map names for it.
//
//   print::PrintFile pr("PRTFILE");
//   pr.open();
//   pr.write("HRB322A", "ALLF", rec.view());
//   pr.close();                       // the job is printed now
//
// A job for a PDF or a printer is laid out and drawn while it is written (JobStream, service.h):
// each finished page goes to the renderer and is dropped.  Jobs for the capture and the preview,
// and jobs of a Batch, are held whole until the close.
//
// Statuses: "00"; "41" open when open, "42" close when not open, "48" write when not open;
// kDestinationFailed ("90") once per job when its destination fails: on the open when the
// destination is unknown or cannot be reached, else on the close.  Writes after a failed open
// are taken and dropped with "00", so the report goes on as it would.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "runtime/print/job.h"
#include "runtime/print/service.h"

namespace hrb::print {

class PrintFile {
 public:
  PrintFile() = default;
  explicit PrintFile(std::string_view assignment) { assign(assignment); }
  ~PrintFile();   // an open file is closed, so its job is not lost
  PrintFile(const PrintFile&) = delete;
  PrintFile& operator=(const PrintFile&) = delete;

  // The assignment name (padding spaces dropped); takes effect at the next open.
  void assign(std::string_view assignment);
  const std::string& assignment() const { return assignment_; }

  FileStatus open();
  FileStatus open(std::string_view assignment) { assign(assignment); return open(); }
  FileStatus write(std::string_view form, std::string_view group, std::string_view record, Advance advance = {});
  FileStatus close();
  bool is_open() const { return open_; }

 private:
  std::string assignment_;
  bool open_ = false;
  bool failed_ = false;
  Destination dest_;
  Job job_;                            // a job held whole
  std::unique_ptr<JobStream> stream_;  // or drawn while it is written
};

}  // namespace hrb::print
