#include "runtime/files/read_ahead.h"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>

#include "runtime/files/store.h"

namespace hrb::files::detail {
namespace fs = std::filesystem;

namespace {

std::uint32_t be16(const unsigned char* p) { return static_cast<std::uint32_t>(p[0]) << 8 | p[1]; }
std::uint32_t be32(const unsigned char* p) { return be16(p) << 16 | be16(p + 2); }

// A variable-length integer of the file format at b[at] (at most nine bytes, before `end`).
bool varint(const unsigned char* b, std::size_t end, std::size_t& at, std::uint64_t& v) {
  v = 0;
  for (int i = 0; i < 9; ++i) {
    if (at >= end) return false;
    const unsigned char c = b[at++];
    if (i == 8) {
      v = v << 8 | c;
      return true;
    }
    v = v << 7 | (c & 0x7F);
    if (!(c & 0x80)) return true;
  }
  return true;
}

// The pages of a database file, read as they are through the file handle of a connection that
// has it open: a descriptor of its own would let go, when closed, every lock the system holds for
// this process on the file (record locks are the process's, not the descriptor's), those of the
// connections reading it and of this program's unit among them.
class Pages {
 public:
  explicit Pages(sqlite3* db) {
    if (!(file_ = detail::os_file(db))) return;
    unsigned char h[100];
    if (!read_at(h, sizeof h, 0) || std::memcmp(h, "SQLite format 3", 16) != 0) return;
    size_ = be16(h + 16) == 1 ? 65536 : be16(h + 16);
    if (size_ < 512 || size_ > 65536 || (size_ & (size_ - 1)) || h[20] > size_ - 480) {
      size_ = 0;
      return;
    }
    usable_ = size_ - h[20];
  }
  Pages(const Pages&) = delete;
  Pages& operator=(const Pages&) = delete;
  bool ok() const { return size_ != 0; }

  // The cells of interior page `pgno` of an index tree (the prime-key table has no row ids): its
  // children in key order, the last one the right-most, and the first column of each cell (the
  // prime key) where the cell holds it whole.  False for any other page or one not whole.
  bool interior(std::uint32_t pgno, std::vector<std::uint32_t>& children, std::vector<std::string>& keys) {
    page_.resize(size_);
    if (pgno == 0 || !read_at(page_.data(), size_, static_cast<off_t>(pgno - 1) * size_)) return false;
    const unsigned char* p = page_.data();
    const std::size_t h = pgno == 1 ? 100 : 0, end = usable_;
    if (p[h] != 2) return false;
    const std::uint32_t cells = be16(p + h + 3);
    if (h + 12 + 2 * static_cast<std::size_t>(cells) > end) return false;
    // The most of a cell's payload kept on the page itself; the rest lies on overflow pages.
    const std::size_t most = (usable_ - 12) * 64 / 255 - 23, least = (usable_ - 12) * 32 / 255 - 23;
    for (std::uint32_t i = 0; i < cells; ++i) {
      std::size_t at = be16(p + h + 12 + 2 * i);
      if (at < h + 12 || at + 4 > end) return false;
      children.push_back(be32(p + at));
      at += 4;
      std::uint64_t payload = 0;
      if (!varint(p, end, at, payload)) return false;
      std::size_t local = payload;
      if (payload > most) {
        local = least + (payload - least) % (usable_ - 4);
        if (local > most) local = least;
      }
      const std::size_t stop = std::min(end, at + local);
      std::size_t hat = at;
      std::uint64_t header = 0, type = 0;
      if (!varint(p, stop, hat, header) || !varint(p, stop, hat, type) || type < 12) continue;
      const std::size_t klen = static_cast<std::size_t>((type - 12) / 2);
      if (header > stop - at || at + header + klen > stop) continue;
      keys.emplace_back(reinterpret_cast<const char*>(p + at + header), klen);
    }
    children.push_back(be32(p + h + 8));
    return true;
  }

 private:
  // A short read (beyond the end of the file) is a failure too.
  bool read_at(unsigned char* b, std::size_t n, off_t off) const {
    return file_ && file_->pMethods->xRead(file_, b, static_cast<int>(n), static_cast<sqlite3_int64>(off)) == SQLITE_OK;
  }

  sqlite3_file* file_ = nullptr;
  std::uint32_t size_ = 0, usable_ = 0;
  std::vector<unsigned char> page_;
};

// A reading connection in a read transaction of its own.
struct Reader {
  sqlite3* db = nullptr;
  sqlite3_stmt* st[2][2][2] = {};   // by keys, low, high
  Reader() = default;
  Reader(const Reader&) = delete;
  Reader& operator=(const Reader&) = delete;
  ~Reader() {
    for (auto& by_low : st)
      for (auto& row : by_low)
        for (sqlite3_stmt* s : row) sqlite3_finalize(s);
    if (db) sqlite3_close_v2(db);
  }
  // Open, its read lock taken: false when the file is busy or cannot be read so.
  bool open(const fs::path& file) {
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK ||
        sqlite3_exec(db, "PRAGMA cache_size=-2048; BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK)
      return false;
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT 1 FROM hrb_rec LIMIT 1", -1, &s, nullptr) != SQLITE_OK) return false;
    const int rc = sqlite3_step(s);
    sqlite3_finalize(s);
    return rc == SQLITE_ROW || rc == SQLITE_DONE;
  }
  std::uint32_t root() {
    sqlite3_stmt* s = nullptr;
    std::uint32_t r = 0;
    if (sqlite3_prepare_v2(db, "SELECT rootpage FROM sqlite_schema WHERE name = 'hrb_rec'", -1, &s, nullptr) == SQLITE_OK &&
        sqlite3_step(s) == SQLITE_ROW)
      r = static_cast<std::uint32_t>(sqlite3_column_int64(s, 0));
    sqlite3_finalize(s);
    return r;
  }
  sqlite3_stmt* range(bool low, bool high, bool keys) {
    sqlite3_stmt*& s = st[keys][low][high];
    if (!s && sqlite3_prepare_v2(db, range_sql(low, high, keys).c_str(), -1, &s, nullptr) != SQLITE_OK) s = nullptr;
    return s;
  }
};

// Records read ahead, handed over to the taking thread.
struct Chunk {
  std::size_t count = 0;
  std::vector<char> bytes;
  StoredKeys keys;
};

struct Range {
  std::deque<Chunk> chunks;
  bool done = false;
  FileStatus result = status::kOk;
};

}  // namespace

std::string range_sql(bool low, bool high, bool keys, const std::string& table) {
  std::string sql = (keys ? "SELECT d, k0 FROM " : "SELECT d FROM ") + table;
  if (low) sql += " WHERE k0 >= ?1";
  if (high) sql += low ? " AND k0 < ?2" : " WHERE k0 < ?2";
  return sql + " ORDER BY k0";
}

std::vector<std::string> prime_key_marks(sqlite3* db, std::uint32_t root, std::size_t want) {
  Pages pages(db);
  if (!pages.ok() || root == 0) return {};
  std::vector<std::string> keys;
  std::vector<std::uint32_t> level{root};
  // A level at a time: the keys of every page of the level, then its children.
  for (std::size_t read = 0; !level.empty() && keys.size() < want && read < 1024;) {
    std::vector<std::uint32_t> next;
    for (std::uint32_t pg : level) {
      if (++read > 1024 || !pages.interior(pg, next, keys)) {
        next.clear();
        break;
      }
    }
    level = std::move(next);
  }
  std::sort(keys.begin(), keys.end());
  keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
  if (keys.size() > want) {
    std::vector<std::string> fewer;
    for (std::size_t i = 0; i < want; ++i) fewer.push_back(std::move(keys[(i + 1) * keys.size() / (want + 1)]));
    keys = std::move(fewer);
  }
  return keys;
}

int copy_records(sqlite3_stmt* st, int rc, char* out, std::size_t max, std::uint32_t len, std::size_t& count, StoredKeys* keys) {
  for (; rc == SQLITE_ROW && count < max; rc = sqlite3_step(st)) {
    if (static_cast<std::uint32_t>(sqlite3_column_bytes(st, 0)) != len) return SQLITE_CORRUPT;
    std::memcpy(out + count * len, sqlite3_column_blob(st, 0), len);
    if (keys) {
      const int n = sqlite3_column_bytes(st, 1);
      if (n > 0) keys->bytes.append(static_cast<const char*>(sqlite3_column_blob(st, 1)), static_cast<std::size_t>(n));
      keys->ends.push_back(static_cast<std::uint32_t>(keys->bytes.size()));
    }
    ++count;
  }
  return rc;
}

std::optional<FileStatus> read_in_order(const fs::path& file, std::uint32_t len, bool keys,
                                        const std::function<bool(const char*, std::string_view)>& take) {
  // Three reading threads keep the taking thread busy; a range is about 1/128 of the table, at
  // most eight ranges are read ahead and at most eight chunks of 256 KB wait per range.
  constexpr std::size_t kThreads = 3, kRanges = 128, kAhead = 8, kWaiting = 8, kChunkBytes = 256 << 10;
  std::vector<Reader> readers(kThreads);
  for (Reader& r : readers)
    if (!r.open(file)) return std::nullopt;
  const std::vector<std::string> marks = prime_key_marks(readers[0].db, readers[0].root(), kRanges - 1);
  if (marks.empty()) return std::nullopt;
  const std::size_t n = marks.size() + 1;
  const std::size_t per = std::max<std::size_t>(1, kChunkBytes / len);

  std::mutex m;
  std::condition_variable ready, room;
  std::vector<Range> ranges(n);
  std::vector<Chunk> spare;               // the areas of chunks taken, for the next ones
  std::size_t taking = 0;                 // the range being taken
  // Each thread reads the ranges of its own turn (thread t: t, t + stride ...), the same ones in
  // every reading of the same file, so that the pages each of their connections reads, and the
  // calls of the system that read them, are the same too: a reading is repeatable call for call
  // (the failing-call sweeps count on it).  The threads begin once the stride, how many of them
  // there are, is known.
  std::size_t stride = 0;
  bool stop = false;

  auto read_ranges = [&](Reader& rd, std::size_t first) {
    {
      std::unique_lock<std::mutex> lock(m);
      room.wait(lock, [&] { return stop || stride > 0; });
    }
    for (std::size_t j = first;; j += stride) {
      {
        std::unique_lock<std::mutex> lock(m);
        room.wait(lock, [&] { return stop || j >= n || j < taking + kAhead; });
        if (stop || j >= n) return;
      }
      sqlite3_stmt* st = rd.range(j > 0, j + 1 < n, keys);
      int rc = SQLITE_ERROR;
      if (st) {
        if (j > 0) sqlite3_bind_blob(st, 1, marks[j - 1].data(), static_cast<int>(marks[j - 1].size()), SQLITE_STATIC);
        if (j + 1 < n) sqlite3_bind_blob(st, 2, marks[j].data(), static_cast<int>(marks[j].size()), SQLITE_STATIC);
        rc = sqlite3_step(st);
      }
      while (rc == SQLITE_ROW) {
        Chunk c;
        {
          std::lock_guard<std::mutex> lock(m);
          if (!spare.empty()) {
            c = std::move(spare.back());
            spare.pop_back();
          }
        }
        c.count = 0;
        c.keys.clear();
        c.bytes.resize(per * len);
        rc = copy_records(st, rc, c.bytes.data(), per, len, c.count, keys ? &c.keys : nullptr);
        std::unique_lock<std::mutex> lock(m);
        room.wait(lock, [&] { return stop || ranges[j].chunks.size() < kWaiting; });
        if (stop) break;
        if (c.count) ranges[j].chunks.push_back(std::move(c));
        ready.notify_all();
      }
      if (st) sqlite3_reset(st);
      std::lock_guard<std::mutex> lock(m);
      if (stop) return;
      if (rc != SQLITE_DONE) ranges[j].result = st ? sqlite_status(rc) : status::kFailed;
      ranges[j].done = true;
      ready.notify_all();
    }
  };

  std::vector<std::thread> threads;
  // Every thread stopped and joined, however the taking ends.
  struct Joined {
    std::mutex& m;
    bool& stop;
    std::condition_variable& room;
    std::vector<std::thread>& threads;
    ~Joined() {
      {
        std::lock_guard<std::mutex> lock(m);
        stop = true;
      }
      room.notify_all();
      for (std::thread& t : threads) t.join();
    }
  } joined{m, stop, room, threads};
  for (std::size_t t = 0; t < readers.size(); ++t) {
    try {
      threads.emplace_back(read_ranges, std::ref(readers[t]), t);
    } catch (const std::system_error&) {
      break;   // the threads started read every range
    }
  }
  if (threads.empty()) return std::nullopt;
  {
    std::lock_guard<std::mutex> lock(m);
    stride = threads.size();
  }
  room.notify_all();

  Chunk c;
  for (std::size_t j = 0; j < n;) {
    {
      std::unique_lock<std::mutex> lock(m);
      if (!c.bytes.empty()) spare.push_back(std::move(c));
      c = Chunk();
      ready.wait(lock, [&] { return !ranges[j].chunks.empty() || ranges[j].done; });
      if (ranges[j].chunks.empty()) {
        if (!ranges[j].result.ok()) return ranges[j].result;
        taking = ++j;
        room.notify_all();
        continue;
      }
      c = std::move(ranges[j].chunks.front());
      ranges[j].chunks.pop_front();
    }
    room.notify_all();
    for (std::size_t r = 0; r < c.count; ++r)
      if (!take(c.bytes.data() + r * len, keys ? c.keys.at(r) : std::string_view())) return status::kOk;
  }
  return status::kOk;
}

}  // namespace hrb::files::detail
