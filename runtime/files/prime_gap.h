// Internal: a run of prime keys the file is known not to hold, so that writes in key order into a
// file with records need not ask the file about each of their keys.
//
// A write's prime key is looked for in the file unless the batch holds it.  Looking for the first
// key at or after it costs the same one seek and also tells where the next key of the file is:
// every key from the one looked for up to that next key is free.  A run of writes in key order
// (the consolidation's journal, 200,000 postings above or between the company's own) then asks
// once for each gap between the file's keys instead of once a record.  The gap holds only while
// nothing adds keys to the file: it is forgotten when the batch goes into the records, when an
// operation is undone, and when the transaction ends (another program may write then).  The
// batch's own keys are told by the batch first, as before.
#pragma once

#include <string>
#include <string_view>

namespace hrb::files::detail {

class PrimeGap {
 public:
  // Whether key v lies in the gap: from the free key looked for up to (not with) the next key.
  bool covers(std::string_view v) const { return valid_ && v >= from_ && (open_ || v < to_); }
  // Key `from` is free and `next` is the file's first key after it (null: there is none).
  void set(std::string_view from, const std::string_view* next) {
    from_.assign(from);
    open_ = next == nullptr;
    if (next) to_.assign(*next);
    valid_ = true;
  }
  void clear() { valid_ = false; }

 private:
  std::string from_, to_;
  bool open_ = false;
  bool valid_ = false;
};

}  // namespace hrb::files::detail
