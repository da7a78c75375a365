// The texts of a grid's cells, kept compactly: one buffer holds every text and each cell is an
// offset and a length into it, so a grid of hundreds of thousands of rows (a checklist put into
// a hidden grid to be printed) takes the bytes of its texts plus eight a cell.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace hrb::form {

class CellStore {
 public:
  std::size_t size() const { return slots_.size(); }
  // Cells past the old size are empty; cells past the new size are dropped.
  void resize(std::size_t n);
  // Every cell empty, `n` of them.
  void assign(std::size_t n);
  // Valid until the next change of the store.
  std::string_view get(std::size_t i) const { return {pool_.data() + slots_[i].at, slots_[i].len}; }
  void set(std::size_t i, std::string_view text);

 private:
  struct Slot {
    std::uint32_t at = 0, len = 0;
  };
  // Copies the live texts into a fresh buffer when more than half of it is no longer used.
  void compact_if_sparse();
  void compact();

  std::vector<Slot> slots_;
  std::string pool_;
  std::size_t garbage_ = 0;   // bytes of the buffer no cell uses
};

}  // namespace hrb::form
