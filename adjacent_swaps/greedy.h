// The greedy step of `vostrel_u16_overflow_xq`: the answer grows from the left,
// each position taking the smallest digit whose next unplaced occurrence can be
// moved in front of the unplaced characters with the swaps left; a zero-based
// Fenwick tree over the placed positions prices each move.
//
// The per-digit counters of placed occurrences are 16 bits wide and wrap from
// 65535 to 0 unchecked: that is the fault this program exists to show. Once a
// digit has been placed 65536 times its counter points at an occurrence already
// placed, and the program stops on a check or writes a string that is not the
// smallest one.
// Time: O(9 n log n) per test, whatever k; O(n) memory.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace greedy {

inline constexpr size_t digit_count = 9;

// The checks of the step.
enum class GreedyCheck {
  digit_index,       // a character other than "1" to "9": index out of range
  unplaced_search,   // no unplaced position left (never)
  unplaced_i,        // "!used[i]" (never)
  j_from_i,          // "j >= i"
  j_below_n,         // "j < n" (never)
  distance_between,  // "distance >= between"
  digit_up_to_cur,   // "digit <= cur"
  no_digit_chosen,   // no digit within the budget: k < 0 and cur is "9"
};

// Zero-based Fenwick tree of the placement counts: entry p holds the counts of
// the positions p & (p + 1) to p. Sums are 32-bit two's complement (wrapping,
// which only an input of 2^31 characters could reach), widened with their sign.
class FenwickTree {
 public:
  // n zero counts, in the room already held where it is enough.
  void reset(size_t n);

  void fenwick_add(uint64_t p) {
    for (; p < entries_.size(); p |= p + 1) ++entries_[p];
  }

  // The counts of the positions 0 to r - 1.
  int64_t fenwick_prefix_sum(uint64_t r) const {
    uint32_t sum = 0;
    for (; r > 0; r &= r - 1) sum += entries_[r - 1];
    return static_cast<int32_t>(sum);
  }

 private:
  std::vector<uint32_t> entries_;
};

// One flag a position, 64 to a word.
class Flags {
 public:
  // n flags, all clear, in the room already held where it is enough.
  void reset(size_t n);

  bool test(uint64_t p) const { return (words_[p / 64] >> (p % 64) & 1) != 0; }
  void set(uint64_t p) { words_[p / 64] |= uint64_t{1} << (p % 64); }

 private:
  std::vector<uint64_t> words_;
};

// The lists of one test. They are filled anew for each test; only their room
// passes on, so that a run of many short tests allocates only for a test longer
// than all before it.
struct Workspace {
  // The positions of each digit in increasing order, digit after digit: list d is
  // `digit_positions[list_start[d]]` up to `digit_positions[list_start[d + 1]]`.
  std::vector<uint64_t> digit_positions;
  std::array<uint64_t, digit_count + 1> list_start{};
  FenwickTree fenwick;
  Flags used;
  std::string answer;
};

// The answer for the digit list s and budget k, held in `work` until its next use.
std::string_view smallest_reachable(std::span<const uint8_t> s, int64_t k, Workspace& work);

}  // namespace greedy
