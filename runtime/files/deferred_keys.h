// Internal: the alternate-key trees of a store that is being filled from empty, built once at
// the end instead of batch by batch.
//
// A large load into an empty file (a company registered from a saved set, a rebuild) flushes its
// batch every few MiB.  The first flush fills each tree from its start, but every later one lands
// its entries all over the trees already filled: each entry a descent to a page of its own, page
// splits that leave pages half full, and pages written to the file again and again as SQLite's
// cache spills them.  So while a store that was empty stays in that load, each flush puts only
// the records into the file (in the order of the prime key, which a load usually follows) and
// writes the entries of each alternate key, sorted as the flush sorts them, as one run to a
// temporary file of that key.  When anything else happens to the store (a read, a rewrite, a
// delete, a key looked up, the commit), the runs of each key are merged and fill its tree in one
// pass in its order, where every entry is appended after the one before it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/files/batch.h"
#include "runtime/files/status.h"

namespace hrb::files::detail {

class DeferredKeys {
 public:
  // Entries of key k of a file: the key's bytes, the sequence (s), then k0 when the key table
  // has it and the record when it holds copies of the records.
  struct Shape {
    std::size_t key_len = 0;
    bool with_prime = false;
    std::size_t prime_len = 0;
    bool with_record = false;
    std::size_t record_len = 0;
  };
  explicit DeferredKeys(std::vector<Shape> shapes);   // shapes[k] for k >= 1; shapes[0] unused
  ~DeferredKeys();
  DeferredKeys(const DeferredKeys&) = delete;
  DeferredKeys& operator=(const DeferredKeys&) = delete;

  // Writes the entries of key k of batch b, in the order given, as one run: "00" or "30".
  FileStatus save(int k, const Batch& b, const std::vector<Batch::Entry>& order);
  // How many runs each key has: a point to go back to when a flush fails after some were saved.
  std::size_t mark() const;
  void back_to(std::size_t mark);
  // The entries of key k, every run merged in (k, s) order, as the feed of an INSERT ... SELECT
  // (columns: k, s, then k0 and d as the shape has them).  A read error makes the statement fail.
  std::unique_ptr<Feed> merged(int k) const;
  std::size_t entries(int k) const;

 private:
  struct Run {
    std::uint64_t first;   // row number in the key's file
    std::uint64_t rows;
  };
  struct KeyRuns {
    Shape shape;
    std::size_t width = 0;   // bytes a row
    int fd = -1;
    std::uint64_t rows = 0;
    std::vector<Run> runs;
  };
  std::vector<KeyRuns> keys_;
  friend class MergeFeed;
};

}  // namespace hrb::files::detail
