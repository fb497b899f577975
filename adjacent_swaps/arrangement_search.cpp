#include "adjacent_swaps/arrangement_search.h"

#include <algorithm>
#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "adjacent_swaps/breadth_first.h"
#include "adjacent_swaps/code_set.h"
#include "adjacent_swaps/reach_bound.h"

namespace breadth_first {
namespace {

constexpr std::array<uint32_t, max_length + 1> factorial = {1, 1, 2, 6, 24, 120, 720, 5040, 40320, 362880};
constexpr int rank_shift = 40;  // above the nine Lehmer nibbles
constexpr uint64_t nibble = 0xF;

// Position j sits in nibble n-1-j, the first position highest, so that comparing
// `digits` compares the arrangements as strings, as their codes do.
struct Arrangement {
  uint64_t digits;
  uint64_t lehmer;  // entries in the nibbles of their positions, the rank above them
};

uint32_t rank_of(const Arrangement& a) { return static_cast<uint32_t>(a.lehmer >> rank_shift); }

// The arrangement of the digits of a code, each in 0..8.
Arrangement from_digits(const std::vector<int32_t>& d) {
  const size_t n = d.size();
  Arrangement a{0, 0};
  uint64_t rank = 0;
  for (size_t j = 0; j < n; ++j) {
    const auto smaller_after =
        static_cast<uint64_t>(std::count_if(d.begin() + j + 1, d.end(), [&](int32_t v) { return v < d[j]; }));
    const size_t shift = 4 * (n - 1 - j);
    a.digits |= static_cast<uint64_t>(d[j]) << shift;
    a.lehmer |= smaller_after << shift;
    rank += smaller_after * factorial[n - 1 - j];
  }
  a.lehmer |= rank << rank_shift;
  return a;
}

int32_t code_of(uint64_t digits, size_t n) {
  int32_t code = 0;
  for (size_t j = 0; j < n; ++j)
    code = code * 9 + static_cast<int32_t>((digits >> (4 * (n - 1 - j))) & nibble);
  return code;
}

// The arrangement of N digits with the digits at positions i-1 and i exchanged.
// With a = d[i-1] and b = d[i], only these two Lehmer entries change: b now stands
// before a, with the entry of b plus one if a < b, and a after b, with the entry
// of a minus one if b < a. With the entries `left` and `right`, the left entry
// thus changes by right - left (+1), the right one by left - right (-1), and the
// rank by those changes times the two place values: one multiple each of three
// constants of the position. Unsigned wrap-around gives the signed changes.
template <size_t N, size_t i>
[[gnu::always_inline]] inline Arrangement swapped(const Arrangement& x) {
  constexpr size_t shift = 4 * (N - 1 - i);  // the nibble of position i
  constexpr uint64_t left_unit = (uint64_t{1} << (shift + 4)) | (uint64_t{factorial[N - i]} << rank_shift);
  constexpr uint64_t right_unit = (uint64_t{1} << shift) | (uint64_t{factorial[N - 1 - i]} << rank_shift);
  const uint64_t pair = x.digits >> shift;
  const uint64_t a = (pair >> 4) & nibble;
  const uint64_t b = pair & nibble;
  const uint64_t entries = x.lehmer >> shift;
  const uint64_t left = (entries >> 4) & nibble;
  const uint64_t right = entries & nibble;
  // (a - b) >> 63 is a < b without a branch, which would go either way at random.
  const uint64_t a_below_b = (a - b) >> 63;
  const uint64_t b_below_a = (b - a) >> 63;
  return {
      x.digits ^ ((a ^ b) * ((uint64_t{1} << shift) * 0x11)),
      x.lehmer + (right - left) * (left_unit - right_unit) + a_below_b * left_unit - b_below_a * right_unit};
}

// One mark per Lehmer rank. A byte, not a bit: marking is then a plain store,
// which measured faster than a bit's read-modify-write, and the 9! bytes (354 KiB)
// stay in the second-level cache.
class RankMarks {
 public:
  explicit RankMarks(size_t ranks) : marks_(ranks, 0) {}

  // True when the rank was not marked yet.
  bool insert(uint32_t rank) {
    const bool fresh = marks_[rank] == 0;
    marks_[rank] = 1;
    return fresh;
  }

  static size_t bytes_for(size_t ranks) { return ranks; }

 private:
  std::vector<uint8_t> marks_;
};

// The arrangements of one layer, in a buffer that is written one place past its
// count (so that appending needs no branch) and never initialised beyond that.
struct Layer {
  std::unique_ptr<Arrangement[]> items;
  size_t capacity = 0;
  size_t size = 0;

  void reserve(size_t wanted) {
    if (wanted <= capacity) return;
    items = std::make_unique_for_overwrite<Arrangement[]>(wanted);
    capacity = wanted;
  }
};

// Appends x's neighbours to `out` from `count` on, each written and kept only if
// it is new; returns the new count. `x` is a copy, so that the writes to `out` do
// not make it be read again.
template <size_t N, class Seen, size_t... I>
size_t expand(const Arrangement x, Arrangement* out, size_t count, Seen& seen, std::index_sequence<I...>) {
  const auto take = [&](const Arrangement& y) {
    out[count] = y;
    count += seen.insert(rank_of(y)) ? 1 : 0;
  };
  (take(swapped<N, I + 1>(x)), ...);
  return count;
}

template <size_t N, class Seen>
uint64_t smallest_digits(const Arrangement& start, int64_t k, size_t bound, Seen& seen) {
  // The start is marked at once: meeting it again reaches nothing new.
  seen.insert(rank_of(start));
  Layer frontier;
  Layer next;
  frontier.reserve(1);
  frontier.items[0] = start;
  frontier.size = 1;
  uint64_t best = start.digits;
  for (int64_t layer = 1; layer <= k && frontier.size > 0; ++layer) {
    next.reserve(std::min(frontier.size * (N - 1), bound) + 1);
    size_t count = 0;
    for (size_t t = 0; t < frontier.size; ++t) {
      count = expand<N>(frontier.items[t], next.items.get(), count, seen, std::make_index_sequence<N - 1>{});
    }
    next.size = count;
    // Codes met before are no smaller than `best` already: the new ones decide.
    for (size_t t = 0; t < count; ++t) best = std::min(best, next.items[t].digits);
    std::swap(frontier, next);
  }
  return best;
}

template <size_t N>
uint64_t smallest_digits(const Arrangement& start, int64_t k, size_t bound) {
  // Whichever set is smaller: marks for all N! ranks, or a hash set of ranks
  // sized for the bound, for the searches that k keeps to a few layers.
  if (CodeSet::bytes_for(bound) < RankMarks::bytes_for(factorial[N])) {
    CodeSet seen(bound);
    return smallest_digits<N>(start, k, bound, seen);
  }
  RankMarks seen(factorial[N]);
  return smallest_digits<N>(start, k, bound, seen);
}

template <size_t... N>
uint64_t smallest_digits(const Arrangement& start, size_t n, int64_t k, size_t bound,
                         std::index_sequence<N...>) {
  // One search for each length, so that shifts and weights are constants. A
  // single digit has no neighbour.
  uint64_t best = start.digits;
  (void)((n == N + 2 && (best = smallest_digits<N + 2>(start, k, bound), true)) || ...);
  return best;
}

}  // namespace

bool is_arrangement_code(int32_t code, size_t n) {
  if (n > max_length) return false;
  int64_t limit = 1;
  for (size_t i = 0; i < n; ++i) limit *= 9;
  return code >= 0 && code < limit;
}

int32_t smallest_arrangement_code(int32_t start, size_t n, int64_t k) {
  // Outside the range the digits would not fit their nibbles, nor the rank the marks.
  if (!is_arrangement_code(start, n)) return smallest_code(start, n, k);
  const std::vector<int32_t> d = to_digits(start, n);
  const size_t bound = layer_bound(n, k, distinct_arrangements(d));
  return code_of(smallest_digits(from_digits(d), n, k, bound, std::make_index_sequence<max_length - 1>{}), n);
}

}  // namespace breadth_first
