#include "adjacent_swaps/greedy.h"

#include <array>
#include <optional>

namespace greedy {
namespace {

constexpr std::string_view unplaced_i_expression = "!used[i]";
constexpr std::string_view j_from_i_expression = "j >= i";
constexpr std::string_view j_below_n_expression = "j < n";
constexpr std::string_view distance_between_expression = "distance >= between";
constexpr std::string_view digit_up_to_cur_expression = "digit <= cur";

// Zero-based Fenwick tree of the placement counts: entry p holds the counts of
// the positions p & (p + 1) to p. Sums are 32-bit two's complement (wrapping,
// which only an input of 2^31 characters could reach), widened with their sign.
class FenwickTree {
 public:
  explicit FenwickTree(size_t n) : entries_(n, 0) {}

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

// Everything one test works on.
struct Placement {
  const std::vector<uint8_t>& s;
  const Checks& checks;
  std::array<std::vector<uint64_t>, digit_count> digit_positions;
  std::array<uint16_t, digit_count> next_occurrence{};  // wraps from 65535 to 0
  FenwickTree fenwick;
  std::vector<bool> used;

  // The swaps that bring the character at j in front of the unplaced characters,
  // `before` being the counts left of i.
  uint64_t move_cost(uint64_t i, uint64_t j, int64_t before) const {
    stop_report::check(j >= i, j_from_i_expression, checks.j_from_i);
    stop_report::check(j < s.size(), j_below_n_expression, checks.j_below_n);
    const uint64_t distance = j - i;
    const auto between = static_cast<uint64_t>(fenwick.fenwick_prefix_sum(j + 1)) - static_cast<uint64_t>(before);
    stop_report::check(distance >= between, distance_between_expression, checks.distance_between);
    return distance - between;
  }
};

}  // namespace

std::string smallest_reachable(const std::vector<uint8_t>& s, int64_t k, const Checks& checks) {
  const uint64_t n = s.size();
  Placement state{s, checks, {}, {}, FenwickTree(n), std::vector<bool>(n, false)};
  // Each list is sized before it is filled, so that no position costs an allocation.
  std::array<size_t, digit_count> occurrences{};
  for (const uint8_t digit : s) {
    stop_report::check_index(digit, digit_count, checks.digit_index);
    ++occurrences[digit];
  }
  for (size_t digit = 0; digit < digit_count; ++digit) state.digit_positions[digit].reserve(occurrences[digit]);
  for (uint64_t p = 0; p < n; ++p) state.digit_positions[s[p]].push_back(p);

  std::string answer;
  answer.reserve(n);
  uint64_t i = 0;
  for (uint64_t pass = 0; pass < n; ++pass) {
    while (i < n && state.used[i]) ++i;
    if (i == n) stop_report::stop(checks.unplaced_search, stop_report::absent_value());
    stop_report::check(!state.used[i], unplaced_i_expression, checks.unplaced_i);
    const uint8_t cur = s[i];
    const int64_t before = state.fenwick.fenwick_prefix_sum(i);

    std::optional<uint8_t> chosen;
    for (uint8_t digit = 0; digit < digit_count && !chosen; ++digit) {
      stop_report::check(digit <= cur, digit_up_to_cur_expression, checks.digit_up_to_cur);
      const std::vector<uint64_t>& positions = state.digit_positions[digit];
      const uint16_t c = state.next_occurrence[digit];
      if (c >= positions.size()) continue;
      const uint64_t cost = state.move_cost(i, positions[c], before);
      if (static_cast<int64_t>(cost) <= k) chosen = digit;
    }
    if (!chosen) stop_report::stop(checks.no_digit_chosen, stop_report::absent_value());

    const uint8_t digit = *chosen;
    const uint64_t j = state.digit_positions[digit][state.next_occurrence[digit]];
    k -= static_cast<int64_t>(state.move_cost(i, j, before));
    state.used[j] = true;
    state.fenwick.fenwick_add(j);
    // The fault of this program, kept on purpose: 65535 + 1 is stored as 0.
    state.next_occurrence[digit] = static_cast<uint16_t>(state.next_occurrence[digit] + 1);
    answer += static_cast<char>('1' + digit);
  }
  return answer;
}

}  // namespace greedy
