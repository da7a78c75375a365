/*
 * Writes a text over the cell's old one when it fits, else appends it to the shared buffer,
 * counting the bytes left behind in garbage_. Once those pile up, compact rebuilds the buffer from
 * the slots, which moves the offsets and ends the views that get gave out.
 */
#include "runtime/form/cell_store.h"

#include <cstring>
#include <limits>
#include <stdexcept>

namespace hrb::form {

void CellStore::resize(std::size_t n) {
  if (n == 0) {
    assign(0);
    return;
  }
  // Counted before the resize, which discards these lengths.
  for (std::size_t i = n; i < slots_.size(); ++i) garbage_ += slots_[i].len;
  slots_.resize(n);
  // A grid emptied of most of its rows gives the memory back.
  if (slots_.capacity() > 4096 && slots_.capacity() / 4 > n) slots_.shrink_to_fit();
  compact_if_sparse();
}

void CellStore::assign(std::size_t n) {
  std::vector<Slot>(n).swap(slots_);
  std::string().swap(pool_);
  garbage_ = 0;
}

void CellStore::set(std::size_t i, std::string_view text) {
  Slot& s = slots_[i];
  if (text.size() <= s.len) {   // fits where the old text was
    // memmove, as text may be a view into this same buffer.
    if (!text.empty()) std::memmove(pool_.data() + s.at, text.data(), text.size());
    garbage_ += s.len - text.size();
    s.len = static_cast<std::uint32_t>(text.size());
    if (text.empty()) s.at = 0;
    compact_if_sparse();
    return;
  }
  garbage_ += s.len;
  // Emptied first, so that a compact below does not carry the old text over.
  s.len = 0;
  s.at = 0;
  if (pool_.size() + text.size() > std::numeric_limits<std::uint32_t>::max()) {
    const std::string copy(text);   // the text may lie in the buffer being compacted
    compact();
    if (pool_.size() + copy.size() > std::numeric_limits<std::uint32_t>::max())
      throw std::length_error("grid cells: more than 4 GB of text");
    s.at = static_cast<std::uint32_t>(pool_.size());
    s.len = static_cast<std::uint32_t>(copy.size());
    pool_.append(copy);
    return;
  }
  s.at = static_cast<std::uint32_t>(pool_.size());
  s.len = static_cast<std::uint32_t>(text.size());
  pool_.append(text);
  compact_if_sparse();
}

void CellStore::compact_if_sparse() {
  // Of 10000 bytes, 5001 unused ones start a compaction; 4096 or fewer do not, whatever the
  // buffer's size.
  if (garbage_ > 4096 && garbage_ * 2 > pool_.size()) compact();
}

void CellStore::compact() {
  std::string pool;
  pool.reserve(pool_.size() - garbage_);
  for (Slot& s : slots_) {
    const std::uint32_t at = static_cast<std::uint32_t>(pool.size());
    pool.append(pool_, s.at, s.len);
    s.at = s.len ? at : 0;
  }
  pool_.swap(pool);
  garbage_ = 0;
}

}  // namespace hrb::form
