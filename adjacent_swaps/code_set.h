// The set of arrangement codes met by the breadth-first search: open addressing
// with linear probing over a power-of-two table kept at most half full, so an
// insertion costs O(1) expected and no node is allocated per code.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace breadth_first {

// One code value marks the free slots; that value itself is remembered by a flag.
class CodeSet {
 public:
  // Sized for `expected` codes; grows beyond them when needed.
  explicit CodeSet(size_t expected) { allocate(capacity_for(expected)); }

  // The bytes of the table that the constructor allocates for `expected` codes.
  static size_t bytes_for(size_t expected) { return capacity_for(expected) * sizeof(uint32_t); }

  // True when the code was not in the set yet.
  bool insert(int32_t code) {
    const auto key = static_cast<uint32_t>(code);
    if (key == free_slot) return !std::exchange(holds_free_marker_, true);
    if (2 * (size_ + 1) > slots_.size()) grow();
    if (!place(key)) return false;
    ++size_;
    return true;
  }

  // Starts loading the slot where `code` would be looked up first.
  void prefetch(int32_t code) const { __builtin_prefetch(&slots_[home(static_cast<uint32_t>(code))]); }

  size_t size() const { return size_ + (holds_free_marker_ ? 1 : 0); }

 private:
  static constexpr uint32_t free_slot = 0xFFFFFFFF;

  static size_t capacity_for(size_t expected) { return std::bit_ceil(std::max<size_t>(16, 2 * expected)); }

  void allocate(size_t capacity) {
    slots_.assign(capacity, free_slot);
    shift_ = 64 - std::countr_zero(capacity);
  }

  size_t home(uint32_t key) const { return (key * uint64_t{0x9E3779B97F4A7C15}) >> shift_; }

  bool place(uint32_t key) {
    const size_t mask = slots_.size() - 1;
    for (size_t slot = home(key);; slot = (slot + 1) & mask) {
      if (slots_[slot] == key) return false;
      if (slots_[slot] == free_slot) {
        slots_[slot] = key;
        return true;
      }
    }
  }

  void grow() {
    std::vector<uint32_t> old = std::move(slots_);
    allocate(2 * old.size());
    for (const uint32_t key : old) {
      if (key != free_slot) place(key);
    }
  }

  std::vector<uint32_t> slots_;
  int shift_ = 0;
  size_t size_ = 0;
  bool holds_free_marker_ = false;
};

}  // namespace breadth_first
