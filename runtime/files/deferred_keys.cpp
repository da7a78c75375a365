/*
 * Writes already sorted rows of the alternate keys to one temporary file per key, and later merges
 * them into a single sorted sequence for SQLite. save appends one run per call; merged returns a
 * feed that reads the runs of one key together, with a heap choosing the smallest row. mark and
 * back_to discard later runs by count, taken from key 1, so the alternate keys must have been
 * saved equally often when mark is called. The feed refers to the runs without copying them, so
 * the DeferredKeys must outlive it and stay unchanged while it is read.
 */
#include "runtime/files/deferred_keys.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace hrb::files::detail {

DeferredKeys::DeferredKeys(std::vector<Shape> shapes) {
  keys_.resize(shapes.size());
  // Key 0 gets no shape or width here, so save and merged are meant for k of 1 and up.
  for (std::size_t k = 1; k < shapes.size(); ++k) {
    KeyRuns& kr = keys_[k];
    kr.shape = shapes[k];
    // A 10-byte key with a 6-byte prime part and no record gives rows of 10 + 8 + 6 = 24 bytes.
    kr.width = kr.shape.key_len + 8 + (kr.shape.with_prime ? kr.shape.prime_len : 0) +
               (kr.shape.with_record ? kr.shape.record_len : 0);
  }
}

DeferredKeys::~DeferredKeys() {
  for (KeyRuns& kr : keys_)
    if (kr.fd >= 0) ::close(kr.fd);
}

namespace {

// A temporary file that is gone once closed (or when the process ends): -1 when none can be made.
int temp_file() {
  std::FILE* f = std::tmpfile();
  if (!f) return -1;
  // fclose closes the stream's own descriptor; the duplicate keeps the file alive until it is
  // closed too.
  const int fd = ::dup(::fileno(f));
  std::fclose(f);
  return fd;
}

bool write_all(int fd, const char* p, std::size_t n, std::uint64_t at) {
  while (n > 0) {
    const ssize_t w = ::pwrite(fd, p, n, static_cast<off_t>(at));
    if (w < 0 && errno == EINTR) continue;
    // A write of 0 bytes counts as a failure, or the loop might never end.
    if (w <= 0) return false;
    p += w;
    n -= static_cast<std::size_t>(w);
    at += static_cast<std::uint64_t>(w);
  }
  return true;
}

bool read_all(int fd, char* p, std::size_t n, std::uint64_t at) {
  while (n > 0) {
    const ssize_t r = ::pread(fd, p, n, static_cast<off_t>(at));
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) return false;
    p += r;
    n -= static_cast<std::size_t>(r);
    at += static_cast<std::uint64_t>(r);
  }
  return true;
}

}  // namespace

FileStatus DeferredKeys::save(int k, const Batch& b, const std::vector<Batch::Entry>& order) {
  KeyRuns& kr = keys_[static_cast<std::size_t>(k)];
  if (kr.fd < 0 && (kr.fd = temp_file()) < 0) return status::kFailed;
  const Shape& sh = kr.shape;
  const bool seqs = b.seq_slot(k) >= 0;
  // Rows gathered a block at a time, then written.
  constexpr std::size_t kBlockBytes = std::size_t{1} << 20;
  const std::size_t per = std::max<std::size_t>(1, kBlockBytes / kr.width);
  std::vector<char> buf(per * kr.width);
  // Starts where the counted rows end, so rows dropped by back_to, or left by a save that failed,
  // are overwritten.
  std::uint64_t at = kr.rows * kr.width;
  for (std::size_t i = 0; i < order.size(); i += per) {
    const std::size_t n = std::min(per, order.size() - i);
    for (std::size_t j = 0; j < n; ++j) {
      const std::uint32_t r = order[i + j].n;
      char* row = buf.data() + j * kr.width;
      b.key(k, r, row);
      const std::int64_t s = seqs ? b.seq(k, r) : 0;
      std::memcpy(row + sh.key_len, &s, 8);
      char* more = row + sh.key_len + 8;
      if (sh.with_prime) {
        b.key(0, r, more);
        more += sh.prime_len;
      }
      if (sh.with_record) std::memcpy(more, b.rec(r), sh.record_len);
    }
    if (!write_all(kr.fd, buf.data(), n * kr.width, at)) return status::kFailed;
    at += n * kr.width;
  }
  // Recorded only after all writes succeeded. An empty order still adds a run of 0 rows, which
  // keeps the run counts of the keys equal for mark.
  kr.runs.push_back({kr.rows, order.size()});
  kr.rows += order.size();
  return status::kOk;
}

std::size_t DeferredKeys::mark() const { return keys_.size() > 1 ? keys_[1].runs.size() : 0; }

void DeferredKeys::back_to(std::size_t mark) {
  for (std::size_t k = 1; k < keys_.size(); ++k) {
    KeyRuns& kr = keys_[k];
    if (kr.runs.size() > mark) kr.runs.resize(mark);
    // Runs lie back to back, so the last one gives the total: keeping {0, 100} of {0, 100}, {100,
    // 50} leaves 100 rows. The file itself is not shortened.
    kr.rows = kr.runs.empty() ? 0 : kr.runs.back().first + kr.runs.back().rows;
  }
}

std::size_t DeferredKeys::entries(int k) const { return keys_[static_cast<std::size_t>(k)].rows; }

// The runs of one key read a block at a time each, the smallest row next (a heap of the runs by
// their current rows).  SQLite asks for the rows in order, each row's columns before the next.
class MergeFeed : public Feed {
 public:
  explicit MergeFeed(const DeferredKeys::KeyRuns& kr) : kr_(kr) {
    per_ = std::max<std::size_t>(1, kBlockBytes / kr.width);
    for (const DeferredKeys::Run& r : kr.runs)
      if (r.rows > 0) cursors_.push_back({r.first, r.first + r.rows, {}, 0, 0});
    for (Cursor& c : cursors_) c.buf.resize(std::min<std::uint64_t>(per_, c.end - c.next) * kr.width);
  }
  std::size_t rows() const override { return static_cast<std::size_t>(kr_.rows); }
  void column(std::size_t row, int col, sqlite3_context* ctx) const override {
    // row_ starts at 0, so started_ is what makes the first request for row 0 load anything.
    if (row != row_ || !started_) {
      if (!advance(row)) return sqlite3_result_error(ctx, "a temporary file of the keys could not be read", -1);
    }
    const char* at = current_;
    const DeferredKeys::Shape& sh = kr_.shape;
    switch (col) {
      // SQLITE_STATIC makes SQLite use the buffer without copying; the bytes hold until the next
      // advance, which may refill it.
      case 0: return sqlite3_result_blob(ctx, at, static_cast<int>(sh.key_len), SQLITE_STATIC);
      case 1: {
        std::int64_t s;
        std::memcpy(&s, at + sh.key_len, 8);
        return sqlite3_result_int64(ctx, s);
      }
      case 2:
        // Without a prime part, column 2 gives the record, the same as column 3.
        if (sh.with_prime) return sqlite3_result_blob(ctx, at + sh.key_len + 8, static_cast<int>(sh.prime_len), SQLITE_STATIC);
        [[fallthrough]];
      case 3: {
        const std::size_t off = sh.key_len + 8 + (sh.with_prime ? sh.prime_len : 0);
        if (sh.with_record) return sqlite3_result_blob(ctx, at + off, static_cast<int>(sh.record_len), SQLITE_STATIC);
        return sqlite3_result_null(ctx);
      }
      default: return sqlite3_result_null(ctx);
    }
  }

 private:
  static constexpr std::size_t kBlockBytes = std::size_t{256} << 10;
  struct Cursor {
    std::uint64_t next, end;   // rows of the run not read into buf yet: [next, end)
    std::vector<char> buf;
    std::size_t at, have;      // the current row in buf, rows in buf
  };

  const char* row_of(const Cursor& c) const { return c.buf.data() + c.at * kr_.width; }
  // Whether row p sorts before row q: the key's bytes, then the sequence.
  bool before(const char* p, const char* q) const {
    // The sequence is compared as a signed number, as in Batch::order; its stored bytes would not
    // sort that way on a little-endian machine.
    const int c = std::memcmp(p, q, kr_.shape.key_len);
    if (c != 0) return c < 0;
    std::int64_t sp, sq;
    std::memcpy(&sp, p + kr_.shape.key_len, 8);
    std::memcpy(&sq, q + kr_.shape.key_len, 8);
    return sp < sq;
  }
  // False means either a finished run or a failed read; failed_ tells them apart.
  bool fill(Cursor& c) const {
    const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(per_, c.end - c.next));
    if (n == 0) return false;
    if (!read_all(kr_.fd, c.buf.data(), n * kr_.width, c.next * kr_.width)) {
      failed_ = true;
      return false;
    }
    c.next += n;
    c.at = 0;
    c.have = n;
    return true;
  }
  // Heap of cursor numbers, the one with the smallest current row on top.
  void sift_down(std::size_t i) const {
    const std::size_t n = heap_.size();
    for (;;) {
      std::size_t l = 2 * i + 1, m = i;
      if (l < n && before(row_of(cursors_[heap_[l]]), row_of(cursors_[heap_[m]]))) m = l;
      if (l + 1 < n && before(row_of(cursors_[heap_[l + 1]]), row_of(cursors_[heap_[m]]))) m = l + 1;
      if (m == i) return;
      std::swap(heap_[i], heap_[m]);
      i = m;
    }
  }
  bool advance(std::size_t row) const {
    if (failed_) return false;
    if (!started_) {
      started_ = true;
      for (std::size_t i = 0; i < cursors_.size(); ++i)
        if (fill(cursors_[i])) heap_.push_back(i);
      if (failed_) return false;
      // Builds the heap from the bottom up, because sift_down needs both subtrees to be heaps
      // already.
      for (std::size_t i = heap_.size(); i-- > 0;) sift_down(i);
      row_ = 0;
    } else {
      // Past the current row of the cursor on top.
      Cursor& c = cursors_[heap_[0]];
      // The refill goes into the buffer current_ points into, so the previous row is gone after
      // this.
      if (++c.at == c.have && !fill(c)) {
        if (failed_) return false;
        // The last run takes the finished one's place; with a single run left the heap becomes
        // empty.
        heap_[0] = heap_.back();
        heap_.pop_back();
      }
      if (!heap_.empty()) sift_down(0);
      ++row_;
    }
    // There is no way back: once later rows were read, a second scan from row 0 fails here and
    // becomes an SQL error.
    if (row_ != row || heap_.empty()) return false;   // SQLite reads the rows in order, once
    current_ = row_of(cursors_[heap_[0]]);
    return true;
  }

  const DeferredKeys::KeyRuns& kr_;
  std::size_t per_ = 1;
  mutable std::vector<Cursor> cursors_;
  mutable std::vector<std::size_t> heap_;
  mutable bool started_ = false, failed_ = false;
  mutable std::size_t row_ = 0;
  mutable const char* current_ = nullptr;
};

std::unique_ptr<Feed> DeferredKeys::merged(int k) const {
  return std::make_unique<MergeFeed>(keys_[static_cast<std::size_t>(k)]);
}

}  // namespace hrb::files::detail
