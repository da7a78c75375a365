#include "runtime/files/rebuild.h"

#include <fcntl.h>
#include <malloc.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <algorithm>
#include <map>
#include <new>
#include <optional>
#include <set>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "runtime/files/detail.h"
#include "runtime/files/flat_file.h"
#include "runtime/files/store.h"

namespace hrb::files {
namespace fs = std::filesystem;
namespace rr = rebuild_result;

namespace {

// One record as found: the key columns and the bytes.
struct Found {
  std::vector<std::string> k;     // k0 .. kn
  std::vector<std::int64_t> s;    // s per key (0 for the prime key)
  std::string d;
  bool whole = false;             // the keys agree with the bytes
};

// The keys of a record row: k0 and the parts of kx (only k0 when kx is not of its length).
void split_keys(const FileDecl& decl, std::string k0, std::string_view kx, Found& f) {
  const std::size_t nk = decl.keys.size();
  std::vector<std::string> keys(nk);
  std::vector<std::int64_t> seqs(nk, 0);
  keys[0] = std::move(k0);
  if (detail::decode_kx(decl, kx, keys.data(), seqs.data())) {
    f.k = std::move(keys);
    f.s = std::move(seqs);
  } else {
    f.k = {std::move(keys[0])};
    f.s = {0};
  }
}

// ------------------------------------------------------------------ reading through SQLite

// A record as it is found, handed on at once: the rebuild never holds the whole file.
using Sink = std::function<bool(Found&&)>;   // false stops the reading

// The declaration, through SQLite, when the file passes its quick check.
bool decl_by_sql(sqlite3* db, FileDecl& decl) {
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &st, nullptr) != SQLITE_OK) return false;
  bool ok = sqlite3_step(st) == SQLITE_ROW &&
            std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) == "ok";
  sqlite3_finalize(st);
  if (!ok) return false;
  if (sqlite3_prepare_v2(db, "SELECT value FROM hrb_meta WHERE name = 'decl'", -1, &st, nullptr) != SQLITE_OK) return false;
  ok = sqlite3_step(st) == SQLITE_ROW &&
       detail::decode_decl(std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)),
                                            static_cast<std::size_t>(sqlite3_column_bytes(st, 0))),
                           decl);
  sqlite3_finalize(st);
  return ok;
}

// A row of the meta table through SQLite (the declaration is read by decl_by_sql).
std::optional<std::string> meta_by_sql(sqlite3* db, const char* name) {
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT value FROM hrb_meta WHERE name = ?1", -1, &st, nullptr) != SQLITE_OK) return std::nullopt;
  sqlite3_bind_text(st, 1, name, -1, SQLITE_STATIC);
  std::optional<std::string> v;
  if (sqlite3_step(st) == SQLITE_ROW)
    v.emplace(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), static_cast<std::size_t>(sqlite3_column_bytes(st, 0)));
  sqlite3_finalize(st);
  return v;
}

// The marks programs keep in the file (set_mark), as rows of the meta table named "mark:…":
// what every rebuild carries into the file it makes.
constexpr std::string_view kMarkPrefix = "mark:";
using MetaRows = std::vector<std::pair<std::string, std::string>>;
MetaRows marks_by_sql(sqlite3* db) {
  MetaRows out;
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT name, value FROM hrb_meta WHERE substr(name, 1, 5) = 'mark:'", -1, &st, nullptr) != SQLITE_OK)
    return out;
  const auto text = [&](int c) {
    return std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, c)), static_cast<std::size_t>(sqlite3_column_bytes(st, c)));
  };
  while (sqlite3_step(st) == SQLITE_ROW) out.emplace_back(text(0), text(1));
  sqlite3_finalize(st);
  return out;
}

// Every record row through SQLite.  False when the reading fails part way (or the sink stops it).
bool read_by_sql(sqlite3* db, const FileDecl& decl, const Sink& sink) {
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT k0, d, kx FROM hrb_rec", -1, &st, nullptr) != SQLITE_OK) return false;
  int rc;
  bool go = true;
  while (go && (rc = sqlite3_step(st)) == SQLITE_ROW) {
    Found f;
    auto blob = [&](int c) {
      return std::string(static_cast<const char*>(sqlite3_column_blob(st, c)), static_cast<std::size_t>(sqlite3_column_bytes(st, c)));
    };
    f.d = blob(1);
    split_keys(decl, blob(0), blob(2), f);
    go = sink(std::move(f));
  }
  sqlite3_finalize(st);
  return go && rc == SQLITE_DONE;
}

// ------------------------------------------------------------------ reading the pages

// A value of a record column as SQLite stores it.
struct Value {
  enum Kind { Null, Int, Real, Blob, Text } kind = Null;
  std::int64_t i = 0;
  std::string b;
};

class Pages {
 public:
  explicit Pages(int fd) : fd_(fd) {
    unsigned char h[100];
    if (const ssize_t got = ::pread(fd_, h, sizeof h, 0); got != 100) {
      if (got < 0) read_errno_ = errno;
      return;
    }
    std::uint32_t ps = static_cast<std::uint32_t>(h[16]) << 8 | h[17];
    if (ps == 1) ps = 65536;
    if (ps < 512 || ps > 65536 || (ps & (ps - 1))) ps = detail::kPageSize;   // a damaged header
    page_ = ps;
    usable_ = ps - h[20];
    if (usable_ < 480) usable_ = ps;
    const off_t size = ::lseek(fd_, 0, SEEK_END);
    count_ = size > 0 ? static_cast<std::uint32_t>(static_cast<std::uint64_t>(size) / ps) : 0;
    // The size the header gives, when it is valid (its change counter matches the one the size
    // was written with): a file cut short has fewer pages than that.
    if (std::memcmp(h + 24, h + 92, 4) == 0) header_count_ = be32(h + 28);
    // The free pages, so that records deleted long ago are not brought back.
    std::uint32_t trunk = be32(h + 32);
    std::set<std::uint32_t> seen;
    while (trunk >= 2 && trunk <= count_ && seen.insert(trunk).second) {
      free_.insert(trunk);
      std::vector<unsigned char> t;
      if (!load(trunk, t)) break;
      const std::uint32_t n = be32(t.data() + 4);
      for (std::uint32_t i = 0; i < n && 8 + 4 * i + 4 <= usable_; ++i) free_.insert(be32(t.data() + 8 + 4 * i));
      trunk = be32(t.data());
    }
  }

  std::uint32_t count() const { return count_; }
  // Pages the header counts that the file no longer has.
  std::uint32_t missing() const { return header_count_ > count_ ? header_count_ - count_ : 0; }
  std::uint32_t usable() const { return usable_; }
  bool is_free(std::uint32_t p) const { return free_.count(p) != 0; }

  bool load(std::uint32_t p, std::vector<unsigned char>& out) const {
    out.resize(page_);
    if (p < 1 || p > count_) return false;
    const ssize_t got = ::pread(fd_, out.data(), page_, static_cast<off_t>(p - 1) * page_);
    if (got < 0 && !read_errno_) read_errno_ = errno;
    return got == static_cast<ssize_t>(page_);
  }
  // The errno of the first read of a page the system failed (0: none): a page the disk did not
  // give is no page the file lost.
  int read_errno() const { return read_errno_; }

  // The cells of a page, each as the columns of its record: the index kind (the kind a WITHOUT
  // ROWID table uses), whose interior pages hold rows as well as its leaves, or, with `table`,
  // rowid-table leaves (the schema); cells that do not parse are left out.
  void leaf_cells(std::uint32_t p, std::vector<std::vector<Value>>& cells, bool table = false) const {
    cells.clear();
    std::vector<unsigned char> pg;
    if (!load(p, pg)) return;
    const std::uint32_t hdr = p == 1 ? 100 : 0;
    const bool interior = !table && pg[hdr] == 0x02;
    if (pg[hdr] != (table ? 0x0D : 0x0A) && !interior) return;
    const std::uint32_t head = interior ? 12 : 8;
    const std::uint32_t n = static_cast<std::uint32_t>(pg[hdr + 3]) << 8 | pg[hdr + 4];
    const std::uint32_t x = table ? usable_ - 35 : (usable_ - 12) * 64 / 255 - 23;
    const std::uint32_t m = (usable_ - 12) * 32 / 255 - 23;
    for (std::uint32_t c = 0; c < n; ++c) {
      const std::uint32_t ptr_at = hdr + head + 2 * c;
      if (ptr_at + 2 > usable_) break;
      std::uint32_t off = static_cast<std::uint32_t>(pg[ptr_at]) << 8 | pg[ptr_at + 1];
      if (off < hdr + head || off >= usable_) continue;
      if (interior) off += 4;   // the left child's page number comes first
      std::uint64_t plen = 0;
      if (!varint(pg.data(), usable_, off, plen) || plen > (1u << 26)) continue;
      std::uint64_t rowid = 0;
      if (table && !varint(pg.data(), usable_, off, rowid)) continue;
      std::uint32_t local = static_cast<std::uint32_t>(plen);
      if (plen > x) {
        const std::uint32_t k = m + static_cast<std::uint32_t>((plen - m) % (usable_ - 4));
        local = k <= x ? k : m;
      }
      if (off + local > usable_) continue;
      std::string payload(reinterpret_cast<const char*>(pg.data() + off), local);
      if (local < plen) {
        if (off + local + 4 > usable_) continue;
        std::uint32_t next = be32(pg.data() + off + local);
        std::vector<unsigned char> ov;
        std::set<std::uint32_t> seen;
        while (payload.size() < plen && next && seen.insert(next).second && load(next, ov)) {
          const std::size_t take = std::min<std::size_t>(plen - payload.size(), usable_ - 4);
          payload.append(reinterpret_cast<const char*>(ov.data() + 4), take);
          next = be32(ov.data());
        }
        if (payload.size() < plen) continue;
      }
      std::vector<Value> cols;
      if (record(payload, cols)) cells.push_back(std::move(cols));
    }
  }

  // What the trees of the file lack.  `pages`: the pages of the records' tree that cannot be
  // read as pages of it (its links name pages past the end, or pages of another kind); when the
  // schema cannot be read, the pages the header counts that are not there.  `rows`: the most rows
  // an alternate key's table still holds (one per record while the file was whole).
  struct Damage {
    std::uint32_t pages = 0;
    std::size_t rows = 0;
  };
  Damage damage() const {
    Damage out;
    std::vector<std::pair<std::string, std::uint32_t>> roots;
    std::vector<std::vector<Value>> cells;
    std::vector<std::uint32_t> stack{1};
    std::set<std::uint32_t> seen;
    std::vector<unsigned char> pg;
    while (!stack.empty()) {   // the schema: page 1 and, when it has grown, its children
      const std::uint32_t p = stack.back();
      stack.pop_back();
      if (!seen.insert(p).second || !load(p, pg)) continue;
      if (pg[p == 1 ? 100 : 0] == 0x05) {
        children(p, pg, stack);
        continue;
      }
      leaf_cells(p, cells, true);
      for (const auto& c : cells)
        if (c.size() == 5 && c[1].kind == Value::Text && c[3].kind == Value::Int && c[3].i > 0)
          roots.emplace_back(c[1].b, static_cast<std::uint32_t>(c[3].i));
    }
    bool found_records = false;
    for (const auto& [name, root] : roots) {
      const bool records = name == "hrb_rec", key = name.rfind("hrb_key", 0) == 0;
      if (!records && !key) continue;
      found_records = found_records || records;
      std::set<std::uint32_t> lost, visited;
      std::size_t rows = 0;
      stack.assign(1, root);
      while (!stack.empty()) {
        const std::uint32_t p = stack.back();
        stack.pop_back();
        if (!visited.insert(p).second) continue;
        if (p == 0 || !load(p, pg)) {
          lost.insert(p);
          continue;
        }
        const std::uint32_t hdr = p == 1 ? 100 : 0;
        if (pg[hdr] != 0x02 && pg[hdr] != 0x0A) {
          lost.insert(p);
          continue;
        }
        rows += static_cast<std::uint32_t>(pg[hdr + 3]) << 8 | pg[hdr + 4];
        if (pg[hdr] == 0x02) children(p, pg, stack);
      }
      if (records) out.pages = static_cast<std::uint32_t>(lost.size());
      else out.rows = std::max(out.rows, rows);
    }
    if (!found_records) out.pages = missing();
    return out;
  }

 private:
  // The children an interior page links to: each cell's left child, then the rightmost.
  void children(std::uint32_t p, const std::vector<unsigned char>& pg, std::vector<std::uint32_t>& out) const {
    const std::uint32_t hdr = p == 1 ? 100 : 0;
    const std::uint32_t n = static_cast<std::uint32_t>(pg[hdr + 3]) << 8 | pg[hdr + 4];
    for (std::uint32_t c = 0; c < n; ++c) {
      const std::uint32_t ptr_at = hdr + 12 + 2 * c;
      if (ptr_at + 2 > usable_) break;
      const std::uint32_t off = static_cast<std::uint32_t>(pg[ptr_at]) << 8 | pg[ptr_at + 1];
      if (off >= hdr + 12 && off + 4 <= usable_) out.push_back(be32(pg.data() + off));
    }
    out.push_back(be32(pg.data() + hdr + 8));
  }
  static std::uint32_t be32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 | static_cast<std::uint32_t>(p[2]) << 8 | p[3];
  }
  static bool varint(const unsigned char* p, std::size_t end, std::uint32_t& at, std::uint64_t& v) {
    v = 0;
    for (int i = 0; i < 9; ++i) {
      if (at >= end) return false;
      const unsigned char c = p[at++];
      if (i == 8) {
        v = (v << 8) | c;
        return true;
      }
      v = (v << 7) | (c & 0x7F);
      if (!(c & 0x80)) return true;
    }
    return true;
  }
  static bool record(const std::string& pl, std::vector<Value>& cols) {
    const auto* p = reinterpret_cast<const unsigned char*>(pl.data());
    std::uint32_t at = 0;
    std::uint64_t hlen = 0;
    if (!varint(p, pl.size(), at, hlen) || hlen > pl.size() || hlen < 1) return false;
    std::uint64_t body = hlen;
    while (at < hlen) {
      std::uint64_t t = 0;
      if (!varint(p, hlen, at, t)) return false;
      Value v;
      std::uint64_t len = 0;
      if (t == 0) {
        v.kind = Value::Null;
      } else if (t <= 6 || t == 8 || t == 9) {
        static const int sizes[] = {0, 1, 2, 3, 4, 6, 8};
        len = t <= 6 ? static_cast<std::uint64_t>(sizes[t]) : 0;
        v.kind = Value::Int;
        if (body + len > pl.size()) return false;
        std::int64_t x = 0;
        if (len) {
          x = static_cast<signed char>(p[body]);
          for (std::uint64_t i = 1; i < len; ++i) x = (x << 8) | p[body + i];
        }
        v.i = t == 8 ? 0 : t == 9 ? 1 : x;
      } else if (t == 7) {
        v.kind = Value::Real;
        len = 8;
      } else if (t >= 12) {
        v.kind = (t & 1) ? Value::Text : Value::Blob;
        len = (t - (t & 1 ? 13 : 12)) / 2;
        if (body + len > pl.size()) return false;
        v.b.assign(pl, static_cast<std::size_t>(body), static_cast<std::size_t>(len));
      } else {
        return false;
      }
      body += len;
      if (body > pl.size()) return false;
      cols.push_back(std::move(v));
    }
    return true;
  }

  int fd_;
  mutable int read_errno_ = 0;
  std::uint32_t header_count_ = 0;
  std::uint32_t page_ = detail::kPageSize;
  std::uint32_t usable_ = detail::kPageSize;
  std::uint32_t count_ = 0;
  std::set<std::uint32_t> free_;
};

// Each row of the meta table (a name and a value, both texts) as the pages still hold it, in page
// order, until `visit` returns true.
void each_meta_row_by_pages(const Pages& pages, const std::function<bool(const std::string&, const std::string&)>& visit) {
  std::vector<std::vector<Value>> cells;
  for (std::uint32_t pg = 1; pg <= pages.count(); ++pg) {
    if (pages.is_free(pg)) continue;
    pages.leaf_cells(pg, cells);
    for (const auto& c : cells)
      if (c.size() == 2 && c[0].kind == Value::Text && c[1].kind == Value::Text && visit(c[0].b, c[1].b)) return;
  }
}

// A row of the meta table as the pages still hold it, the first that `take` accepts.
std::optional<std::string> meta_by_pages(const Pages& pages, std::string_view name,
                                         const std::function<bool(const std::string&)>& take = {}) {
  std::optional<std::string> found;
  each_meta_row_by_pages(pages, [&](const std::string& n, const std::string& v) {
    if (n == name && (!take || take(v))) found = v;
    return found.has_value();
  });
  return found;
}

// The marks as the pages still hold them (marks_by_sql).
MetaRows marks_by_pages(const Pages& pages) {
  MetaRows out;
  each_meta_row_by_pages(pages, [&](const std::string& n, const std::string& v) {
    if (n.starts_with(kMarkPrefix) && std::none_of(out.begin(), out.end(), [&](const auto& m) { return m.first == n; }))
      out.emplace_back(n, v);
    return false;
  });
  return out;
}

// The declaration as the pages still hold it.  False when it is not found.
bool decl_by_pages(const Pages& pages, FileDecl& decl) {
  if (meta_by_pages(pages, "decl", [&](const std::string& v) { return detail::decode_decl(v, decl); })) return true;
  std::vector<std::vector<Value>> cells;
  // The second copy: a comment in the table's CREATE statement, on the schema page.
  for (std::uint32_t pg = 1; pg <= pages.count(); ++pg) {
    if (pages.is_free(pg)) continue;
    pages.leaf_cells(pg, cells, true);
    for (const auto& c : cells) {
      if (c.size() != 5 || c[4].kind != Value::Text) continue;
      const auto a = c[4].b.find("/*hrb-decl ");
      const auto b = a == std::string::npos ? a : c[4].b.find("*/", a);
      if (b != std::string::npos && detail::decode_decl(std::string_view(c[4].b).substr(a + 11, b - a - 11), decl))
        return true;
    }
  }
  return false;
}

// Every record row the pages still hold, page by page.
bool read_by_pages(const Pages& pages, const FileDecl& decl, const Sink& sink) {
  std::vector<std::vector<Value>> cells;
  for (std::uint32_t pg = 1; pg <= pages.count(); ++pg) {
    if (pages.is_free(pg)) continue;
    pages.leaf_cells(pg, cells);
    for (auto& c : cells) {
      // A record row is (k0, d, kx), three BLOBs; the rows of the key tables are (k, s, k0).
      if (c.size() != 3 || c[0].kind != Value::Blob || c[1].kind != Value::Blob || c[2].kind != Value::Blob) continue;
      Found f;
      f.d = std::move(c[1].b);
      split_keys(decl, std::move(c[0].b), c[2].b, f);
      if (!sink(std::move(f))) return false;
    }
  }
  return true;
}

// The places (key, sequence) taken among the duplicates of the alternate keys, kept as 64-bit
// hashes so that a file of a million records costs a few megabytes.  A false match only moves a
// record to the end of its duplicates; it never loses one.
class Places {
 public:
  // True when the place was free (and is now taken).
  bool take(std::size_t key, const std::string& k, std::int64_t seq) {
    const std::uint64_t h = detail::key_hash(k.data(), k.size()) ^
                            (static_cast<std::uint64_t>(seq) * 0x9E3779B97F4A7C15ull) ^ (static_cast<std::uint64_t>(key) << 58);
    if (taken_.maybe(h)) return false;
    taken_.add(h);
    return true;
  }

 private:
  detail::HashFilter taken_;
};

// The keys agree with the bytes.
bool whole(const FileDecl& decl, const Found& f) {
  if (f.d.size() != decl.record_len || f.k.size() != decl.keys.size()) return false;
  std::string k;
  for (std::size_t i = 0; i < decl.keys.size(); ++i) {
    detail::extract_key(decl, static_cast<int>(i), f.d.data(), k);
    if (k != f.k[i]) return false;
  }
  return true;
}

// The records set aside as the meta row "aside" holds them: each by its key in hex, when the key
// it was stored under is another ":" and that one in hex, and when its bytes are kept "=" and
// they in hex; one blank between.  A row an earlier rebuild wrote without the bytes reads as
// records whose bytes are not known.
constexpr const char* kAsideRow = "aside";
constexpr const char* kLostRow = "lost";   // "1": records were lost whose keys nobody knows
constexpr const char* kKeptRow = "kept";   // the required keys a rebuild left as they were, not whole
std::optional<std::string> from_hex(std::string_view hex) {
  auto nibble = [](char c) { return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1; };
  if (hex.empty() || hex.size() % 2) return std::nullopt;
  std::string k;
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    const int hi = nibble(hex[i]), lo = nibble(hex[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    k += static_cast<char>(hi << 4 | lo);
  }
  return k;
}
std::string to_hex(std::string_view k) {
  static const char* digits = "0123456789abcdef";
  std::string v;
  for (unsigned char c : k) {
    v += digits[c >> 4];
    v += digits[c & 15];
  }
  return v;
}
std::vector<SetAside::Record> decode_aside(std::string_view v) {
  std::vector<SetAside::Record> out;
  while (!v.empty()) {
    const std::size_t end = std::min(v.find(' '), v.size());
    std::string_view item = v.substr(0, end);
    std::optional<std::string> bytes = std::string();
    if (const std::size_t eq = item.find('='); eq != std::string_view::npos) {
      bytes = eq + 1 == item.size() ? std::string() : from_hex(item.substr(eq + 1));
      item = item.substr(0, eq);
    }
    const std::size_t colon = item.find(':');
    const std::optional<std::string> key = from_hex(item.substr(0, colon));
    const std::optional<std::string> stored = colon == std::string_view::npos ? key : from_hex(item.substr(colon + 1));
    if (key && stored && bytes) out.push_back({*key, *stored, *bytes});
    v.remove_prefix(std::min(end + 1, v.size()));
  }
  return out;
}
std::string encode_aside(const std::vector<SetAside::Record>& records) {
  std::string v;
  for (const SetAside::Record& r : records) {
    if (!v.empty()) v += ' ';
    v += to_hex(r.key);
    if (r.stored != r.key) v += ':' + to_hex(r.stored);
    if (!r.bytes.empty()) v += '=' + to_hex(r.bytes);
  }
  return v;
}
std::vector<std::string> decode_keys(std::string_view v) {
  std::vector<std::string> keys;
  for (SetAside::Record& r : decode_aside(v)) keys.push_back(std::move(r.key));
  return keys;
}

// The prime key a record's bytes say, as the file's key would be made of them; empty when the
// record is cut short before the key's end.
std::string key_said(const FileDecl& decl, const std::string& d) {
  std::size_t end = 0;
  for (const Segment& seg : decl.keys[0].segments) end = std::max<std::size_t>(end, seg.off + seg.len);
  if (d.size() < end) return {};
  std::string rec = d;
  rec.resize(decl.record_len, ' ');
  std::string k;
  detail::extract_key(decl, 0, rec.data(), k);
  return k;
}

// The required key `key` marked in the file left as it was (its "kept" row), in the transaction
// the rebuild holds on it: true when committed.
bool mark_kept(sqlite3* db, const std::string& key) {
  sqlite3_stmt* st = nullptr;
  const std::string v = encode_aside({{key, key}});
  bool ok = false;
  if (sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO hrb_meta VALUES(?1, ?2)", -1, &st, nullptr) == SQLITE_OK) {
    sqlite3_bind_text(st, 1, kKeptRow, -1, SQLITE_STATIC);
    sqlite3_bind_text(st, 2, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
    ok = sqlite3_step(st) == SQLITE_DONE && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
  }
  sqlite3_finalize(st);
  return ok;
}

// Records written between two flushes of the rebuilt file.
constexpr std::size_t kFlushEvery = 32768;

int status_result(FileStatus st) {
  if (st == status::kNoSpace) return rr::kNoSpace;
  if (st == status::kNoPermission) return rr::kNoAccess;
  if (st == status::kNoMemory) return rr::kNoMemory;
  return rr::kOther;
}

// A rebuild stopped by the failure `st` (the call's status: its errno's code, the call noted),
// the file left as it was.
RebuildReport failed_by(FileStatus st) {
  RebuildReport r{status_result(st), 0, 0};
  r.status = st;
  return r;
}

RebuildReport run(const MappedName& src, const MappedName& err, const RebuildOptions& options) {
  RebuildReport rep;
  if (!src.status.ok()) return {rr::kMissing};
  if (!err.status.ok()) return {rr::kOther};
  // A commit its journal holds back is left to the journal's rollback: the file is not touched.
  if (std::optional<KeptJournal> k = kept_journal(src.path)) {
    rep.result = k->why == KeptJournal::Why::FileMissing ? rr::kMissing : rr::kNoAccess;
    rep.held_back = std::move(k);
    return rep;
  }
  int e = 0;
  switch (detail::probe_header(src.path, &e)) {
    case detail::Header::Missing: return {rr::kMissing};
    case detail::Header::Unreadable: return failed_by(detail::failed_call_status(FailedCall::Kind::Read, e, src.path));
    case detail::Header::Empty:
    case detail::Header::Other: return {rr::kNotKeyed};
    case detail::Header::Store: break;
  }
  std::error_code ec;
  if (fs::exists(err.path, ec)) return {rr::kErrorFileExists};
  if (detail::is_open_in_process(src.path)) return {rr::kInUse};
  if (::access(src.path.parent_path().c_str(), W_OK) != 0 || ::access(src.path.c_str(), R_OK | W_OK) != 0)
    return failed_by(status::kNoPermission);

  // One rebuild of a file at a time, across processes.
  const fs::path lock_path = src.path.string() + ".rebuild-lock";
  const int lock = ::open(lock_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (lock < 0) return failed_by(detail::failed_call_status(FailedCall::Kind::Open, errno, lock_path, status::kNoPermission));
  struct Unlock {
    int fd;
    fs::path p;
    ~Unlock() {
      std::error_code ec;
      fs::remove(p, ec);
      ::close(fd);
    }
  };
  if (::flock(lock, LOCK_EX | LOCK_NB) != 0) {
    const int e = errno;
    ::close(lock);
    // Held by another rebuild, or a lock the system failed to take.
    if (e == EWOULDBLOCK) return {rr::kBeingRebuilt};
    return failed_by(detail::failed_call_status(FailedCall::Kind::Lock, e, lock_path));
  }
  Unlock unlock{lock, lock_path};

  // Hold the file against other processes for the whole rebuild; a crash's journal is played
  // back.  When SQLite cannot read the file whole, the pages are read as they lie.
  sqlite3* db = nullptr;
  bool in_txn = false;
  struct CloseDb {
    sqlite3*& db;
    bool& in_txn;
    ~CloseDb() {
      if (in_txn) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
      sqlite3_close_v2(db);
    }
  } close_db{db, in_txn};
  FileDecl decl;
  bool by_sql = false;
  if (sqlite3_open_v2(src.path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) == SQLITE_OK) {
    const int rc = sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
    if ((rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED) return {rr::kInUse};
    in_txn = rc == SQLITE_OK;
    by_sql = in_txn && decl_by_sql(db, decl);
  }
  int pages_fd = -1;
  struct CloseFd {
    int& fd;
    ~CloseFd() {
      if (fd >= 0) ::close(fd);
    }
  } close_fd{pages_fd};
  std::optional<Pages> pages;
  auto to_pages = [&]() {
    by_sql = false;
    pages_fd = ::open(src.path.c_str(), O_RDONLY | O_CLOEXEC);
    if (pages_fd < 0) return false;
    pages.emplace(pages_fd);
    return decl_by_pages(*pages, decl);
  };
  auto read_all = [&](const Sink& sink) {
    return by_sql ? read_by_sql(db, decl, sink) : read_by_pages(*pages, decl, sink);
  };

  // A first reading finds the highest sequence of the duplicates (a record whose place is taken
  // gets one above it, so that it follows the others) and whether there is anything at all.
  std::int64_t top = 0;
  std::size_t count = 0;
  auto survey = [&](Found&& f) {
    ++count;
    for (std::size_t i = 1; i < f.s.size(); ++i) top = std::max(top, f.s[i]);
    return true;
  };
  // A read the disk failed is no damage: the file is left as it was, the read told, rather than
  // rebuilt from what the other pages hold.
  const auto read_failed = [&]() -> std::optional<RebuildReport> {
    if (pages && pages->read_errno()) return failed_by(detail::failed_call_status(FailedCall::Kind::Read, pages->read_errno(), src.path));
    if (detail::read_failed_since()) return failed_by(detail::of_noted_call(status::kIoError));
    return std::nullopt;
  };
  detail::forget_failed_call();
  if (!by_sql && !to_pages()) return read_failed().value_or(RebuildReport{rr::kInconsistent});
  if (!read_all(survey)) {
    if (auto r = read_failed()) return *r;
    top = 0;
    count = 0;
    if (!to_pages()) return read_failed().value_or(RebuildReport{rr::kInconsistent});
    read_all(survey);   // the pages are read to their end; nothing stops it
  }
  if (auto r = read_failed()) return *r;
  if (count == 0) return {rr::kNoRecords};
  // The records an earlier rebuild set aside: those the file does not hold again under either of
  // their keys stay set aside.
  std::vector<SetAside::Record> earlier;
  bool lost_before = false;
  MetaRows marks;
  {
    marks = by_sql ? marks_by_sql(db) : marks_by_pages(*pages);
    std::optional<std::string> row = by_sql ? meta_by_sql(db, kAsideRow) : meta_by_pages(*pages, kAsideRow);
    if (row) earlier = decode_aside(*row);
    lost_before = (by_sql ? meta_by_sql(db, kLostRow) : meta_by_pages(*pages, kLostRow)).has_value();
  }

  const fs::path tmp = src.path.string() + ".rebuild-tmp";
  std::optional<SequentialFile> errors;
  auto clean = [&]() {
    if (errors) {
      ignore(errors->close(), "the error file is removed next");
      errors.reset();
      fs::remove(err.path, ec);
    }
    detail::remove_store_files(tmp);
  };
  auto fail_by = [&](FileStatus st) {
    clean();
    return failed_by(st);
  };

  // The second reading writes each record as it comes.  It is done again from the pages if
  // SQLite stops part way (the first reading passed, so only a failure of memory or disk does).
  for (;;) {
    detail::remove_store_files(tmp);
    rep = RebuildReport{};
    std::shared_ptr<detail::Store> store;
    if (FileStatus st = detail::Store::create(tmp, decl, store); !st.ok()) return fail_by(st);
    // The records come in the order of the old file: a small cache writes them as fast as the
    // store's own and keeps a rebuild of a million records near 100 MB.  Should the pragma fail,
    // the store's own cache is used, which only costs memory.
    sqlite3_exec(store->db(), "PRAGMA cache_size=-16384", nullptr, nullptr, nullptr);
    if (FileStatus st = store->begin_write(); !st.ok()) return fail_by(st);
    // The sequences found keep the order of the duplicates; two records found with the same
    // place among them (only damage does that) keep the order they were found in.
    Places places;
    std::int64_t next = top;
    std::vector<std::int64_t> seqs;
    std::optional<FileStatus> failed;
    // The records set aside, by the key they were stored under: the key their bytes say (empty
    // when they are cut before it) and their bytes.
    std::map<std::string, std::pair<std::string, std::string>> set_aside;
    bool required_kept = false, required_aside = false;
    auto to_errors = [&](const std::string& d) -> FileStatus {
      if (!errors) {
        errors.emplace(decl.record_len);
        if (FileStatus st = errors->open(HostPath{err.path}, OpenMode::Output); !st.ok()) return st;
      }
      std::string r = d;
      r.resize(decl.record_len, ' ');
      ++rep.errors;
      return errors->write(r.data());
    };
    auto write = [&](Found&& f) {
      if (whole(decl, f)) {
        seqs = f.s;
        for (std::size_t i = 1; i < decl.keys.size(); ++i)
          if (decl.keys[i].duplicates && !places.take(i, f.k[i], seqs[i])) seqs[i] = ++next;
        const FileStatus st = store->add(f.d.data(), seqs.data());
        if (st.ok()) {
          if (options.required_key && f.k[0] == *options.required_key) required_kept = true;
          // The store holds written records until a flush; a rebuild of a large file flushes as
          // it goes so that its memory stays small.
          if (++rep.kept % kFlushEvery == 0) {
            if (FileStatus fl = store->flush(); !fl.ok()) {
              failed = fl;
              return false;
            }
          }
          return true;
        }
        if (st != status::kDuplicateKey) {
          failed = st;
          return false;
        }
      }
      // Not whole, or its key is taken by a record kept before it.
      if (!f.k.empty()) {
        const std::string said = key_said(decl, f.d);
        set_aside.emplace(f.k[0], std::pair{said, f.d});
        if (options.required_key && (f.k[0] == *options.required_key || said == *options.required_key)) required_aside = true;
      }
      if (FileStatus st = to_errors(f.d); !st.ok()) {
        failed = st;
        return false;
      }
      return true;
    };
    const bool read = read_all(write);
    if (failed) return fail_by(*failed);
    if (auto r = read_failed()) {
      store.reset();
      clean();
      return *r;
    }
    if (!read) {
      store.reset();
      clean();
      if (!to_pages()) return read_failed().value_or(RebuildReport{rr::kInconsistent});
      continue;
    }
    // The record the file cannot do without found but not whole: nothing is replaced.  The file
    // says so itself, whichever way it was read (SQLite writes the mark into its own table of the
    // file, which damage elsewhere leaves writable), so that a screen that meets the record knows
    // a rebuild does not restore it.
    if (required_aside && !required_kept) {
      store.reset();
      clean();
      RebuildReport kept{rr::kKeptAsItWas, 0, 0};
      kept.kept_marked = in_txn && mark_kept(db, *options.required_key);
      if (kept.kept_marked) in_txn = false;
      return kept;
    }
    // What is set aside now and what stays set aside from before, kept in the rebuilt file.  A
    // record is named by the key its bytes say unless the rebuilt file holds that key as another
    // record's; an earlier one is back once the file holds it under either key.
    if (FileStatus fl = store->flush(); !fl.ok()) return fail_by(fl);
    auto holds = [&](const std::string& k, bool& found) { return store->taken(0, k, found); };
    std::set<std::string> named;
    for (const auto& [stored, found] : set_aside) {
      const auto& [said, bytes] = found;
      bool taken = false;
      if (said.empty() || said == stored) {
        rep.aside.push_back({stored, stored, bytes});
      } else if (FileStatus st = holds(said, taken); !st.ok()) {
        return fail_by(st);
      } else {
        rep.aside.push_back({taken ? stored : said, stored, bytes});
      }
      named.insert(rep.aside.back().key);
    }
    for (const SetAside::Record& r : earlier) {
      bool key_back = false, stored_back = false;
      if (FileStatus st = holds(r.key, key_back); !st.ok()) return fail_by(st);
      if (FileStatus st = holds(r.stored, stored_back); !st.ok()) return fail_by(st);
      if (!key_back && !stored_back && named.insert(r.key).second) rep.aside.push_back(r);
    }
    // Read from its pages, the file may have lost what no page holds any more.
    if (!by_sql) {
      const Pages::Damage d = pages->damage();
      rep.lost_pages = d.pages;
      const std::size_t found = rep.kept + rep.errors;
      rep.lost = d.rows > found ? d.rows - found : 0;
    }
    auto meta = [&](const char* name, const std::string& v) {
      sqlite3_stmt* st = store->stmt("INSERT OR REPLACE INTO " + store->table("hrb_meta") + " VALUES(?1, ?2)");
      if (!st) return SQLITE_ERROR;
      sqlite3_bind_text(st, 1, name, -1, SQLITE_STATIC);
      sqlite3_bind_text(st, 2, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
      const int rc = sqlite3_step(st);
      sqlite3_reset(st);
      return rc;
    };
    if (!rep.aside.empty())
      if (const int rc = meta(kAsideRow, encode_aside(rep.aside)); rc != SQLITE_DONE) return fail_by(detail::sqlite_status(rc, store->db()));
    if (lost_before || rep.lost || rep.lost_pages)
      if (const int rc = meta(kLostRow, "1"); rc != SQLITE_DONE) return fail_by(detail::sqlite_status(rc, store->db()));
    for (const auto& [name, value] : marks)
      if (const int rc = meta(name.c_str(), value); rc != SQLITE_DONE) return fail_by(detail::sqlite_status(rc, store->db()));
    if (FileStatus st = store->commit(); !st.ok()) return fail_by(st);
    break;
  }
  // (Read from its pages, the file may have lost what no page holds any more: records are then
  // missing, counted above, and the rebuild says so even when every record it found was whole.)
  if (errors) {
    if (FileStatus st = errors->close(); !st.ok()) return fail_by(st);
  }
  // Let the old file go, then the journal of the old file must not be played over the new one
  // (SQLite's open has played back a hot journal it could; one held back never gets this far).
  if (in_txn) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  in_txn = false;
  sqlite3_close_v2(db);
  db = nullptr;
  fs::remove(fs::path(src.path.string() + "-journal"), ec);
  if (::rename(tmp.c_str(), src.path.c_str()) != 0)
    return fail_by(detail::failed_call_status(FailedCall::Kind::Write, errno, src.path, status::kFailed));
  rep.result = rep.errors || rep.lost || rep.lost_pages ? rr::kDoneWithErrors : rr::kDone;
  return rep;
}

}  // namespace

namespace {

// The caches of both files are freed when the rebuild ends; they go back to the system at once,
// so that a recovery rebuilding several large files one after the other, then summing them, does
// not keep the memory of each.
template <class Names>
RebuildReport trimmed(Names names, const RebuildOptions& options) {
  RebuildReport rep;
  try {
    const auto [src, err] = names();
    rep = run(src, err, options);
  } catch (const std::bad_alloc&) {
    rep = {rr::kNoMemory};
  }
  ::malloc_trim(0);
  return rep;
}

}  // namespace

RebuildReport rebuild_keyed_file(std::string_view name, std::string_view error_file, const RebuildOptions& options) {
  return trimmed([&] { return std::pair{map_name(name), map_name(error_file)}; }, options);
}

RebuildReport rebuild_keyed_file(const HostPath& file, const HostPath& error_file, const RebuildOptions& options) {
  return trimmed([&] { return std::pair{detail::resolve(file), detail::resolve(error_file)}; }, options);
}

Got<SetAside> set_aside_of(KeyedFile& file) {
  SetAside out;
  for (const char* name : {kAsideRow, kLostRow, kKeptRow}) {
    Got<std::string> row = detail::meta_row(file, name);
    if (row.failed()) return {row.status(), {}};
    if (!row) continue;
    if (name == kAsideRow) out.records = decode_aside(*row);
    else if (name == kLostRow) out.lost = true;
    else out.unrestorable = decode_keys(*row);
  }
  return {status::kOk, std::move(out)};
}

FileStatus forget_set_aside(KeyedFile& file, const std::vector<std::string>& keys, bool lost) {
  if (lost)
    if (const FileStatus st = detail::put_meta_row(file, kLostRow, nullptr); !st.ok()) return st;
  if (keys.empty()) return status::kOk;
  Got<std::string> row = detail::meta_row(file, kAsideRow);
  if (!row) return row.none() ? status::kOk : row.status();
  std::vector<SetAside::Record> left;
  for (SetAside::Record& r : decode_aside(*row))
    if (std::find(keys.begin(), keys.end(), r.key) == keys.end()) left.push_back(std::move(r));
  const std::string v = encode_aside(left);
  return detail::put_meta_row(file, kAsideRow, left.empty() ? nullptr : &v);
}

bool bytes_are_its_own(const FileDecl& decl, const SetAside::Record& r) {
  std::string said;
  for (const Segment& seg : decl.keys[0].segments) {
    if (r.bytes.size() < seg.off + seg.len) return true;
    said.append(r.bytes, seg.off, seg.len);
  }
  return said == r.key;
}

Got<bool> marked(KeyedFile& file, std::string_view mark) {
  const Got<std::string> row = detail::meta_row(file, std::string(kMarkPrefix) + std::string(mark));
  if (row.failed()) return {row.status(), false};
  return {status::kOk, row.read()};
}

FileStatus set_mark(KeyedFile& file, std::string_view mark, bool on) {
  const std::string one = "1";
  return detail::put_meta_row(file, std::string(kMarkPrefix) + std::string(mark), on ? &one : nullptr);
}

FileStatus rebuild_status(int result) {
  switch (result) {
    case rr::kDone:
    case rr::kDoneWithErrors: return status::kOk;
    case rr::kMissing: return status::kMissing;
    case rr::kNotKeyed:
    case rr::kInconsistent: return status::kMismatch;
    case rr::kNoAccess: return status::kNoPermission;
    case rr::kInUse:
    case rr::kBeingRebuilt: return status::kLocked;
    case rr::kNoSpace: return status::kNoSpace;
    case rr::kNoMemory: return status::kNoMemory;
    case rr::kNoRecords:
    case rr::kKeptAsItWas: return status::kDamaged;
    default: return status::kFailed;
  }
}

int cfurcov(std::string_view name_area, std::string_view error_area, std::string& /*message_area*/, RebuildReport* report,
            const RebuildOptions& options) {
  auto word = [](std::string_view a) { return a.substr(0, std::min(a.find(' '), a.size())); };
  const RebuildReport rep = rebuild_keyed_file(word(name_area), word(error_area), options);
  if (report) *report = rep;
  return rep.result;
}

}  // namespace hrb::files
