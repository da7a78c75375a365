/*
 * Keeps fixed-length records in large memory blocks, hashes and sorts them by key, and hands rows
 * to SQLite through a read-only virtual table. Batch::reset must run before add, because it sets
 * the record length and the records per block that locate a record. Both hash tables probe
 * linearly and treat 0 as a free slot, so a hash of 0 is stored and looked up as 1. The feed
 * callbacks reach their data through a pointer to a pointer given at registration, so one module
 * serves whichever feed is set at that moment.
 */
#include "runtime/files/batch.h"

#include <algorithm>
#include <cstdlib>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif
#if defined(_WIN32)
#include <malloc.h>
#endif

namespace hrb::files::detail {

namespace {
inline std::uint64_t load64(const char* p) {
  std::uint64_t v;
  std::memcpy(&v, p, 8);
  return v;
}
inline std::uint64_t mix(std::uint64_t h) {
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdULL;
  h ^= h >> 33;
  h *= 0xc4ceb9fe1a85ec53ULL;
  h ^= h >> 33;
  return h;
}
// The first 8 bytes from p (fewer when n < 8, the rest zero) as a number in memcmp order.
inline std::uint64_t prefix(const char* p, std::size_t n) {
  // Built from the most significant byte down: "ab" gives 0x6162000000000000, so comparing the
  // numbers agrees with memcmp.
  unsigned char b[8] = {};
  std::memcpy(b, p, std::min<std::size_t>(n, 8));
  std::uint64_t v = 0;
  for (unsigned char c : b) v = v << 8 | c;
  return v;
}
}  // namespace

std::uint64_t key_hash(const char* p, std::size_t n) {
  std::uint64_t h = 0x9e3779b97f4a7c15ULL ^ n;
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8) h = mix(h ^ load64(p + i)) + i;
  if (i < n) {
    unsigned char tail[8] = {};
    std::memcpy(tail, p + i, n - i);
    std::uint64_t t;
    std::memcpy(&t, tail, 8);
    // The shift binds tighter than ^, so the tail's length lands in the top byte: for n = 11, 3 <<
    // 56 goes in with the last 3 bytes.
    h = mix(h ^ t ^ (n - i) << 56);
  }
  return mix(h);
}

bool HashFilter::maybe(std::uint64_t h) const {
  if (slots_.empty()) return false;
  h = h ? h : 1;
  // The size is a power of two (1024, then doubled), so the mask replaces a modulo. The probe ends
  // because add keeps at least half of the slots free.
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = h & mask;; i = (i + 1) & mask) {
    if (slots_[i] == h) return true;
    if (slots_[i] == 0) return false;
  }
}

void HashFilter::add(std::uint64_t h) {
  h = h ? h : 1;
  // Grows before the table would pass half full: 512 of 1024 used is allowed, and the next call
  // doubles it. An empty table also lands here, since 2 > 0. The re-adding cannot grow it again.
  if ((used_ + 1) * 2 > slots_.size()) {
    std::vector<std::uint64_t> old;
    old.swap(slots_);
    slots_.assign(std::max<std::size_t>(1024, old.size() * 2), 0);
    used_ = 0;
    for (std::uint64_t o : old)
      if (o) add(o);
  }
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = h & mask;; i = (i + 1) & mask) {
    if (slots_[i] == h) return;
    if (slots_[i] == 0) {
      slots_[i] = h;
      ++used_;
      return;
    }
  }
}

void HashFilter::clear() {
  // Afterwards maybe answers false for every hash, so keys still in the file must be added again
  // before a "no" can be relied on.
  slots_.clear();
  slots_.shrink_to_fit();
  used_ = 0;
}

void HashIndex::add(std::uint64_t h, std::uint32_t n) {
  h = h ? h : 1;
  if ((used_ + 1) * 2 > slots_.size()) {
    std::vector<Slot> old;
    old.swap(slots_);
    slots_.assign(std::max<std::size_t>(1024, old.size() * 2), Slot{0, 0});
    used_ = 0;
    for (const Slot& o : old)
      if (o.h) add(o.h, o.n);
  }
  const std::size_t mask = slots_.size() - 1;
  std::size_t i = h & mask;
  while (slots_[i].h != 0) i = (i + 1) & mask;
  slots_[i] = {h, n};
  ++used_;
}

void HashIndex::clear() {
  slots_.clear();
  slots_.shrink_to_fit();
  used_ = 0;
}

void Batch::reset(const FileDecl& d) {
  decl_ = d;
  len_ = d.record_len;
  key_len_.clear();
  dup_keys_.clear();
  seq_slot_.assign(d.keys.size(), -1);
  for (std::size_t k = 0; k < d.keys.size(); ++k) {
    key_len_.push_back(d.keys[k].length());
    // Key 0 never gets a slot. With duplicates on keys 1 and 3 of four, seq_slot_ becomes {-1, 0,
    // -1, 1} and dup_keys_ {1, 3}.
    if (k > 0 && d.keys[k].duplicates) {
      seq_slot_[k] = static_cast<int>(dup_keys_.size());
      dup_keys_.push_back(static_cast<int>(k));
    }
  }
  // 100-byte records go 41943 to a block; a record longer than a block gets one of its own.
  per_block_ = std::max<std::size_t>(1, kBlockBytes / std::max<std::size_t>(1, len_));
  // Must come before clear(), which would keep the first block, sized for the previous record
  // length.
  blocks_.clear();
  clear();
}

void Batch::Free::operator()(char* p) const {
#if defined(_WIN32)
  _aligned_free(p);
#else
  std::free(p);
#endif
}

std::unique_ptr<char[], Batch::Free> Batch::new_block() const {
  constexpr std::size_t kHuge = std::size_t{2} << 20;
  // Rounded up to a multiple of kHuge, as aligned_alloc wants: one 5 MiB record takes 6 MiB.
  const std::size_t bytes = std::max(kBlockBytes, (per_block_ * len_ + kHuge - 1) / kHuge * kHuge);
#if defined(_WIN32)
  void* p = _aligned_malloc(bytes, kHuge);
#else
  void* p = std::aligned_alloc(kHuge, bytes);
#endif
  if (!p) throw std::bad_alloc();
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  ::madvise(p, bytes, MADV_HUGEPAGE);
#endif
  return std::unique_ptr<char[], Free>(static_cast<char*>(p));
}

void Batch::add(const char* rec, const std::int64_t* seqs) {
  const std::size_t b = n_ / per_block_;
  if (b == blocks_.size()) blocks_.push_back(new_block());
  std::memcpy(blocks_[b].get() + (n_ % per_block_) * len_, rec, len_);
  for (int k : dup_keys_) seqs_.push_back(seqs[k]);
  ++n_;
}

void Batch::clear() {
  n_ = 0;
  seqs_.clear();
  // A large batch gives its memory back; a small one keeps its first block.
  if (blocks_.size() > 1) blocks_.resize(1);
  if (seqs_.capacity() > (std::size_t{1} << 20)) seqs_.shrink_to_fit();
}

void Batch::key(int k, std::size_t n, char* out) const {
  const char* r = rec(n);
  for (const Segment& s : decl_.keys[static_cast<std::size_t>(k)].segments) {
    std::memcpy(out, r + s.off, s.len);
    out += s.len;
  }
}

bool Batch::key_is(int k, std::size_t n, std::string_view v) const {
  if (v.size() != key_len(k)) return false;
  const char* r = rec(n);
  std::size_t at = 0;
  for (const Segment& s : decl_.keys[static_cast<std::size_t>(k)].segments) {
    if (std::memcmp(r + s.off, v.data() + at, s.len) != 0) return false;
    at += s.len;
  }
  return true;
}

void Batch::Entry::key_bytes(char* out, std::size_t len) const {
  // Undoes prefix: byte 0 is the top byte of w[0], byte 9 comes from w[1] >> 48. Bytes of out past
  // kHeld are left untouched.
  for (std::size_t i = 0; i < len && i < kHeld; ++i) out[i] = static_cast<char>(w[i / 8] >> (8 * (7 - i % 8)));
}

std::vector<Batch::Entry> Batch::order(int k) const {
  const std::size_t l = key_len(k);
  std::vector<Entry> es(n_);
  // At least kHeld bytes and zeroed: key() writes only the first l, so a short key has the same
  // zero padding in each entry.
  std::vector<char> kb(std::max(l, kHeld), 0);
  for (std::size_t n = 0; n < n_; ++n) {
    key(k, n, kb.data());
    Entry& e = es[n];
    for (std::size_t i = 0; i < kHeld / 8; ++i) e.w[i] = prefix(kb.data() + 8 * i, 8);
    e.n = static_cast<std::uint32_t>(n);
  }
  // The bytes past kHeld, from the records, decide only between keys whose first bytes agree.
  std::vector<char> x(l), y(l);
  // The record number as the last tie-break gives a fixed result although std::sort is not stable.
  // A 40-byte key has its first 32 bytes compared from w, the last 8 from the records.
  std::sort(es.begin(), es.end(), [&](const Entry& p, const Entry& q) {
    for (std::size_t i = 0; i < kHeld / 8; ++i)
      if (p.w[i] != q.w[i]) return p.w[i] < q.w[i];
    if (l > kHeld) {
      key(k, p.n, x.data());
      key(k, q.n, y.data());
      const int c = std::memcmp(x.data() + kHeld, y.data() + kHeld, l - kHeld);
      if (c != 0) return c < 0;
    }
    const std::int64_t sp = seq(k, p.n), sq = seq(k, q.n);
    return sp != sq ? sp < sq : p.n < q.n;
  });
  return es;
}

// ------------------------------------------------------------------ the feed

namespace {
constexpr int kFeedColumns = 17;

// base must stay the first member: SQLite passes back pointers to it, which the callbacks cast to
// the whole struct.
struct FeedTab {
  sqlite3_vtab base;
  const Feed* const* current;
};
struct FeedCursor {
  sqlite3_vtab_cursor base;
  std::size_t row;
};

const Feed* feed_of(sqlite3_vtab_cursor* c) { return *reinterpret_cast<FeedTab*>(c->pVtab)->current; }

int feed_connect(sqlite3* db, void* aux, int, const char* const*, sqlite3_vtab** out, char**) {
  std::string sql = "CREATE TABLE x(";
  for (int i = 0; i < kFeedColumns; ++i) sql += (i ? ", c" : "c") + std::to_string(i);
  sql += ")";
  if (int rc = sqlite3_declare_vtab(db, sql.c_str()); rc != SQLITE_OK) return rc;
  auto* t = static_cast<FeedTab*>(sqlite3_malloc(sizeof(FeedTab)));
  if (!t) return SQLITE_NOMEM;
  std::memset(t, 0, sizeof *t);
  // Only the address is kept, so the caller's pointer must outlive the connection's use of the
  // table.
  t->current = static_cast<const Feed* const*>(aux);
  *out = &t->base;
  return SQLITE_OK;
}
int feed_disconnect(sqlite3_vtab* t) {
  sqlite3_free(t);
  return SQLITE_OK;
}
// Uses no constraint and claims no order, so SQLite filters and sorts by itself; the figures are
// fixed guesses.
int feed_best_index(sqlite3_vtab*, sqlite3_index_info* info) {
  info->estimatedCost = 1e6;
  info->estimatedRows = 1000000;
  return SQLITE_OK;
}
int feed_open(sqlite3_vtab*, sqlite3_vtab_cursor** out) {
  auto* c = static_cast<FeedCursor*>(sqlite3_malloc(sizeof(FeedCursor)));
  if (!c) return SQLITE_NOMEM;
  std::memset(c, 0, sizeof *c);
  *out = &c->base;
  return SQLITE_OK;
}
int feed_close(sqlite3_vtab_cursor* c) {
  sqlite3_free(c);
  return SQLITE_OK;
}
int feed_filter(sqlite3_vtab_cursor* c, int, const char*, int, sqlite3_value**) {
  reinterpret_cast<FeedCursor*>(c)->row = 0;
  return SQLITE_OK;
}
int feed_next(sqlite3_vtab_cursor* c) {
  ++reinterpret_cast<FeedCursor*>(c)->row;
  return SQLITE_OK;
}
// Without a current feed the table reads as empty, so feed_column is not called with a null one.
int feed_eof(sqlite3_vtab_cursor* c) {
  const Feed* f = feed_of(c);
  return !f || reinterpret_cast<FeedCursor*>(c)->row >= f->rows();
}
int feed_column(sqlite3_vtab_cursor* c, sqlite3_context* ctx, int col) {
  feed_of(c)->column(reinterpret_cast<FeedCursor*>(c)->row, col, ctx);
  return SQLITE_OK;
}
int feed_rowid(sqlite3_vtab_cursor* c, sqlite3_int64* out) {
  *out = static_cast<sqlite3_int64>(reinterpret_cast<FeedCursor*>(c)->row);
  return SQLITE_OK;
}

sqlite3_module make_feed_module() {
  sqlite3_module m{};
  m.iVersion = 0;
  m.xCreate = nullptr;   // eponymous only: "hrb_feed" exists on every connection it is registered on
  m.xConnect = feed_connect;
  m.xBestIndex = feed_best_index;
  m.xDisconnect = feed_disconnect;
  m.xOpen = feed_open;
  m.xClose = feed_close;
  m.xFilter = feed_filter;
  m.xNext = feed_next;
  m.xEof = feed_eof;
  m.xColumn = feed_column;
  m.xRowid = feed_rowid;
  return m;
}
// SQLite keeps the module's address, so it needs static lifetime.
const sqlite3_module kFeedModule = make_feed_module();
}  // namespace

int register_feed(sqlite3* db, const Feed* const* current) {
  if (int rc = register_pass_functions(db); rc != SQLITE_OK) return rc;
  return sqlite3_create_module(db, "hrb_feed", &kFeedModule, const_cast<const Feed**>(current));
}

}  // namespace hrb::files::detail
