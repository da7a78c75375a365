#include "runtime/files/batch.h"

#include <algorithm>
#include <future>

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
    h = mix(h ^ t ^ (n - i) << 56);
  }
  return mix(h);
}

bool HashFilter::maybe(std::uint64_t h) const {
  if (slots_.empty()) return false;
  h = h ? h : 1;
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = h & mask;; i = (i + 1) & mask) {
    if (slots_[i] == h) return true;
    if (slots_[i] == 0) return false;
  }
}

void HashFilter::add(std::uint64_t h) {
  h = h ? h : 1;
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
  len_ = d.record_len;
  nk_ = d.keys.size();
  key_len_.clear();
  dups_.clear();
  key_bytes_ = 0;
  for (const KeyDecl& k : d.keys) {
    key_len_.push_back(k.length());
    dups_.push_back(k.duplicates);
    key_bytes_ += k.length();
  }
  keys_.assign(nk_, {});
  clear();
}

void Batch::add(const char* rec, const std::string_view* keys, const std::int64_t* seqs) {
  recs_.insert(recs_.end(), rec, rec + len_);
  for (std::size_t k = 0; k < nk_; ++k) {
    keys_[k].insert(keys_[k].end(), keys[k].data(), keys[k].data() + key_len_[k]);
    seq_.push_back(k == 0 ? 0 : seqs[k]);
  }
  ++n_;
}

void Batch::clear() {
  n_ = 0;
  recs_.clear();
  seq_.clear();
  for (auto& k : keys_) k.clear();
  // A large batch gives its memory back.
  if (recs_.capacity() > (std::size_t{16} << 20)) {
    recs_.shrink_to_fit();
    seq_.shrink_to_fit();
    for (auto& k : keys_) k.shrink_to_fit();
  }
}

std::vector<std::uint32_t> Batch::order(int k) const {
  const std::size_t l = key_len_[static_cast<std::size_t>(k)];
  const char* base = keys_[static_cast<std::size_t>(k)].data();
  // The first 16 bytes of each key as two numbers decide most comparisons without touching the
  // keys themselves.
  struct E {
    std::uint64_t a, b;
    std::uint32_t n;
  };
  std::vector<E> es(n_);
  for (std::size_t n = 0; n < n_; ++n) {
    const char* p = base + n * l;
    es[n] = {prefix(p, l), l > 8 ? prefix(p + 8, l - 8) : 0, static_cast<std::uint32_t>(n)};
  }
  std::sort(es.begin(), es.end(), [&](const E& x, const E& y) {
    if (x.a != y.a) return x.a < y.a;
    if (x.b != y.b) return x.b < y.b;
    if (l > 16) {
      const int c = std::memcmp(base + x.n * l + 16, base + y.n * l + 16, l - 16);
      if (c != 0) return c < 0;
    }
    const std::int64_t sx = seq(k, x.n), sy = seq(k, y.n);
    return sx != sy ? sx < sy : x.n < y.n;
  });
  std::vector<std::uint32_t> out(n_);
  for (std::size_t i = 0; i < n_; ++i) out[i] = es[i].n;
  return out;
}

std::vector<std::vector<std::uint32_t>> Batch::orders() const {
  std::vector<std::vector<std::uint32_t>> out(nk_);
  if (n_ < 20000 || nk_ == 1) {
    for (std::size_t k = 0; k < nk_; ++k) out[k] = order(static_cast<int>(k));
    return out;
  }
  // Sorting touches nothing but this batch, so the keys are sorted side by side.
  std::vector<std::future<std::vector<std::uint32_t>>> jobs;
  for (std::size_t k = 1; k < nk_; ++k) jobs.push_back(std::async(std::launch::async, [this, k] { return order(static_cast<int>(k)); }));
  out[0] = order(0);
  for (std::size_t k = 1; k < nk_; ++k) out[k] = jobs[k - 1].get();
  return out;
}

// ------------------------------------------------------------------ the feed

namespace {
constexpr int kFeedColumns = 17;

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
  t->current = static_cast<const Feed* const*>(aux);
  *out = &t->base;
  return SQLITE_OK;
}
int feed_disconnect(sqlite3_vtab* t) {
  sqlite3_free(t);
  return SQLITE_OK;
}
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
const sqlite3_module kFeedModule = make_feed_module();
}  // namespace

int register_feed(sqlite3* db, const Feed* const* current) {
  return sqlite3_create_module(db, "hrb_feed", &kFeedModule, const_cast<const Feed**>(current));
}

}  // namespace hrb::files::detail
