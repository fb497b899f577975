#include "adjacent_swaps/greedy.h"

#include <algorithm>
#include <bit>

#include "common/failed_check.h"
#include "common/stop_report.h"

namespace greedy {
namespace {

using failed_check::fail;
using failed_check::require;

// The swaps that bring the character at j in front of the unplaced characters,
// `before` being the counts left of i.
uint64_t move_cost(const Workspace& work, uint64_t n, uint64_t i, uint64_t j, int64_t before) {
  require(j >= i, GreedyCheck::j_from_i);
  require(j < n, GreedyCheck::j_below_n);
  const uint64_t distance = j - i;
  const auto between =
      static_cast<uint64_t>(work.fenwick.fenwick_prefix_sum(j + 1)) - static_cast<uint64_t>(before);
  require(distance >= between, GreedyCheck::distance_between);
  return distance - between;
}

// Sorts the positions of s by digit into `work.digit_positions`, after checking
// every digit, so that a bad character is reported before any memory is asked for.
void fill_digit_positions(std::span<const uint8_t> s, Workspace& work) {
  std::array<uint64_t, digit_count> occurrences{};
  for (const uint8_t digit : s) {
    if (digit >= digit_count)
      fail(GreedyCheck::digit_index, stop_report::index_out_of_range(digit_count, digit));
    ++occurrences[digit];
  }
  work.list_start[0] = 0;
  for (size_t digit = 0; digit < digit_count; ++digit) {
    work.list_start[digit + 1] = work.list_start[digit] + occurrences[digit];
  }
  work.digit_positions.resize(s.size());
  std::array<uint64_t, digit_count> next_free{};
  std::copy(work.list_start.begin(), work.list_start.end() - 1, next_free.begin());
  for (uint64_t p = 0; p < s.size(); ++p) work.digit_positions[next_free[s[p]]++] = p;
}

void reset_placements(uint64_t n, Workspace& work) {
  work.fenwick.reset(n);
  work.used.reset(n);
  work.answer.clear();
  work.answer.reserve(n);
}

}  // namespace

void FenwickTree::reset(size_t n) { entries_.assign(n, 0); }

void Flags::reset(size_t n) {
  const size_t words = (n + 63) / 64;
  words_.assign(words, 0);
}

std::string_view smallest_reachable(std::span<const uint8_t> s, int64_t k, Workspace& work) {
  const uint64_t n = s.size();
  fill_digit_positions(s, work);
  reset_placements(n, work);
  std::array<uint16_t, digit_count> next_occurrence{};  // wraps from 65535 to 0
  // Bit d is set while list d has an element at index next_occurrence[d], so that
  // the search goes straight to the digits it can try.
  uint32_t listed = 0;
  const auto update_listed = [&](uint8_t digit) {
    const bool has = work.list_start[digit] + next_occurrence[digit] < work.list_start[digit + 1];
    listed = has ? listed | 1u << digit : listed & ~(1u << digit);
  };
  for (uint8_t digit = 0; digit < digit_count; ++digit) update_listed(digit);

  uint64_t i = 0;
  for (uint64_t pass = 0; pass < n; ++pass) {
    while (i < n && work.used.test(i)) ++i;
    if (i == n) fail(GreedyCheck::unplaced_search, stop_report::absent_value());
    require(!work.used.test(i), GreedyCheck::unplaced_i);
    const uint8_t cur = s[i];
    const int64_t before = work.fenwick.fenwick_prefix_sum(i);

    // The smallest digit up to cur whose occurrence at its counter is within the
    // budget. The chosen one's cost is not worked out a second time: its checks
    // have passed and nothing has changed since.
    uint32_t candidates = listed & ((2u << cur) - 1);
    uint8_t digit = 0;
    uint64_t j = 0;
    uint64_t cost = 0;
    while (true) {
      if (candidates == 0) {
        // Trying the digits in order, the next would be cur + 1, where the check
        // "digit <= cur" fails; past "9" no digit is left.
        if (size_t{cur} + 1 < digit_count) fail(GreedyCheck::digit_up_to_cur);
        fail(GreedyCheck::no_digit_chosen, stop_report::absent_value());
      }
      digit = static_cast<uint8_t>(std::countr_zero(candidates));
      candidates &= candidates - 1;
      j = work.digit_positions[work.list_start[digit] + next_occurrence[digit]];
      cost = move_cost(work, n, i, j, before);
      if (static_cast<int64_t>(cost) <= k) break;
    }

    k -= static_cast<int64_t>(cost);
    work.used.set(j);
    work.fenwick.fenwick_add(j);
    // The fault of this program, kept on purpose: 65535 + 1 is stored as 0.
    next_occurrence[digit] = static_cast<uint16_t>(next_occurrence[digit] + 1);
    update_listed(digit);
    work.answer += static_cast<char>('1' + digit);
  }
  return work.answer;
}

}  // namespace greedy
