// Internal: the writes of a keyed file's batch, held in memory until they go into the store in
// key order.  (Deletes are held the same way, in the store: see Store::remove.)
//
// Inserting records one by one in the order they come puts each of them at a random place in
// each of the file's trees (the records and one per alternate key), and a B-tree insert at a
// random place costs several microseconds once the tree is larger than the processor's caches.
// So the writes of a batch are kept here, and flushed (before anything reads the file, before
// a rewrite or a delete, at the commit and when the batch grows large) tree by tree in that
// tree's order, where each insert lands next to the one before it.
//
// The statuses of a write ("22", "02") are settled when it is made: against the records held
// here (exactly, by their key bytes) and against the file (by a query, unless a filter of
// hashes tells that the key cannot be there).
#pragma once

#include <sqlite3.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "runtime/files/record.h"

namespace hrb::files::detail {

std::uint64_t key_hash(const char* p, std::size_t n);

// A set of 64-bit hashes that may say "maybe" for a hash never added (never "no" for one that
// was): a filter of the keys in the file.  There is no removal: a key deleted from the file stays
// a "maybe", which only costs a query.
class HashFilter {
 public:
  bool maybe(std::uint64_t h) const;
  void add(std::uint64_t h);
  void clear();

 private:
  std::vector<std::uint64_t> slots_;   // 0: free
  std::size_t used_ = 0;
};

// Hash to the numbers of the records held in the batch; several records may share a hash.
class HashIndex {
 public:
  // Calls same(n) for each record n added under h until it returns true; that record or -1.
  template <class Same>
  std::int64_t find(std::uint64_t h, Same same) const {
    if (slots_.empty()) return -1;
    const std::size_t mask = slots_.size() - 1;
    h = h ? h : 1;
    for (std::size_t i = h & mask;; i = (i + 1) & mask) {
      const Slot& s = slots_[i];
      if (s.h == 0) return -1;
      if (s.h == h && same(s.n)) return s.n;
    }
  }
  void add(std::uint64_t h, std::uint32_t n);
  void clear();

 private:
  struct Slot {
    std::uint64_t h;   // 0: free
    std::uint32_t n;
  };
  std::vector<Slot> slots_;
  std::size_t used_ = 0;
};

// The records of a batch, in the order of writing, with the sequences of their keys with
// duplicates.  Keys are taken from the records when they are needed.
class Batch {
 public:
  void reset(const FileDecl& d);
  std::size_t size() const { return n_; }
  bool empty() const { return n_ == 0; }
  // Memory held, roughly.
  std::size_t bytes() const { return n_ * (len_ + 8 * dup_keys_.size() + 32); }

  // Adds a record with the sequences of its keys (seqs[k] for each key k with duplicates).
  void add(const char* rec, const std::int64_t* seqs);
  void clear();

  const char* rec(std::size_t n) const { return blocks_[n / per_block_].get() + (n % per_block_) * len_; }
  // Puts new bytes into record n (its keys with duplicates and their sequences must stay).
  void replace(std::size_t n, const char* r) { std::memcpy(blocks_[n / per_block_].get() + (n % per_block_) * len_, r, len_); }
  std::size_t keys() const { return decl_.keys.size(); }
  std::size_t key_len(int k) const { return key_len_[static_cast<std::size_t>(k)]; }
  // Key k of record n into out (key_len(k) bytes).
  void key(int k, std::size_t n, char* out) const;
  // Whether key k of record n is v.
  bool key_is(int k, std::size_t n, std::string_view v) const;
  // The sequence of key k of record n (0 for a key without duplicates).
  std::int64_t seq(int k, std::size_t n) const {
    const int slot = seq_slot_[static_cast<std::size_t>(k)];
    return slot < 0 ? 0 : seqs_[n * dup_keys_.size() + static_cast<std::size_t>(slot)];
  }
  // Where key k's sequences are kept among a record's, or -1 for a key without duplicates.
  int seq_slot(int k) const { return seq_slot_[static_cast<std::size_t>(k)]; }
  // The keys with duplicates, which keep sequences.
  const std::vector<int>& dup_keys() const { return dup_keys_; }

  // The records in the order of key k (then of their sequences): each entry holds the record's
  // number and the first kHeld bytes of its key, as numbers in memcmp order.
  static constexpr std::size_t kHeld = 32;
  struct Entry {
    std::uint64_t w[kHeld / 8];
    std::uint32_t n;
    // The key's first bytes (at most kHeld) back as bytes.
    void key_bytes(char* out, std::size_t len) const;
  };
  std::vector<Entry> order(int k) const;

 private:
  // Blocks of 4 MiB, in large pages where the system has them: a flush reads the records in key
  // order, all over the batch, and small pages would make each of those reads a miss of the
  // address cache as well.
  static constexpr std::size_t kBlockBytes = std::size_t{4} << 20;
  struct Free {
    void operator()(char* p) const;
  };
  std::unique_ptr<char[], Free> new_block() const;

  FileDecl decl_;
  std::size_t len_ = 0;
  std::size_t n_ = 0;
  std::vector<std::size_t> key_len_;
  std::vector<int> dup_keys_;
  std::vector<int> seq_slot_;
  // Records in blocks of per_block_, so that a growing batch never copies what it holds.
  std::size_t per_block_ = 1;
  std::vector<std::unique_ptr<char[], Free>> blocks_;
  std::vector<std::int64_t> seqs_;
};

// Rows handed to an INSERT ... SELECT through the virtual table "hrb_feed" (columns c0 ..
// c16), so that a whole tree is filled by one statement.
class Feed {
 public:
  virtual ~Feed() = default;
  virtual std::size_t rows() const = 0;
  virtual void column(std::size_t row, int col, sqlite3_context* ctx) const = 0;
};
// Registers hrb_feed on a connection; `*current` is the feed it reads while a statement runs.
int register_feed(sqlite3* db, const Feed* const* current);
// Registers (with the feed) the SQL functions of the passes that update a whole tree in one
// walk (rewrite_each.cpp).
int register_pass_functions(sqlite3* db);

}  // namespace hrb::files::detail
