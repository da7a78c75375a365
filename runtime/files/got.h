// What a read of a keyed file gives: the record, or why there is none.
//
//   if (auto km = km_file.get(key)) use(*km);            // read: the record
//   else if (km.failed()) tell(km.status());             // the file could not answer ("9x", "3x" ...)
//   else not_there();                                    // no such record ("23"), or the end met ("10")
//
// The record is reached only through a read that succeeded: `*`, `->` and `record()` on a result
// that holds none end the program (std::logic_error, which no screen catches), so a blank record
// the failed call left can never be taken for the file's.  A caller that needs the old area as it
// was (a key it set) keeps its own copy; the result's is the record read, nothing else.
#pragma once

#include <stdexcept>
#include <utility>

#include "runtime/files/status.h"

namespace hrb::files {

template <class R>
class [[nodiscard]] Got {
 public:
  Got(FileStatus st, R rec) : st_(st), rec_(std::move(rec)) {}

  // Read: the record is there.
  bool read() const { return st_.ok(); }
  explicit operator bool() const { return read(); }
  // The file answered that there is no such record ("23") or no more of them ("10").
  bool none() const { return st_ == status::kNotFound || st_ == status::kAtEnd; }
  // The file could not answer: the read failed (a lock, the disk, damage, the file not open ...).
  bool failed() const { return !read() && !none(); }
  FileStatus status() const { return st_; }

  const R& record() const& { must(); return rec_; }
  R& record() & { must(); return rec_; }
  R record() && { must(); return std::move(rec_); }
  const R& operator*() const& { return record(); }
  R& operator*() & { return record(); }
  const R* operator->() const { return &record(); }
  R* operator->() { return &record(); }

 private:
  void must() const {
    if (!st_.ok()) throw std::logic_error("the record of a read that did not succeed was used");
  }
  FileStatus st_;
  R rec_;
};

// The same answer with no record: the outcome of a read whose record the caller does not need
// (a check that a key exists), or of a step that reads several files.
class [[nodiscard]] Outcome {
 public:
  explicit Outcome(FileStatus st) : st_(st) {}
  template <class R>
  Outcome(const Got<R>& g) : st_(g.status()) {}
  bool read() const { return st_.ok(); }
  explicit operator bool() const { return read(); }
  bool none() const { return st_ == status::kNotFound || st_ == status::kAtEnd; }
  bool failed() const { return !read() && !none(); }
  FileStatus status() const { return st_; }

 private:
  FileStatus st_;
};

}  // namespace hrb::files
