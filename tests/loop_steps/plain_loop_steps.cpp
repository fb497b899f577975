#include "tests/loop_steps/plain_loop_steps.h"

#include <algorithm>
#include <istream>
#include <limits>
#include <new>
#include <stdexcept>

#include "common/failed_check.h"
#include "loop_steps/work.h"

namespace loop_steps::plain {
namespace {

constexpr std::string_view end_piece = "}";

bool is_digit(char c) { return static_cast<unsigned char>(c - '0') <= 9; }

// Restores a stream's exception mask when it goes out of scope.
struct ExceptionMask {
  std::istream& in;
  std::ios_base::iostate saved = in.exceptions();
  ~ExceptionMask() { in.exceptions(saved); }
};

// One formatted string extraction; false when it fails. Extraction turns every
// exception on its way into a failed stream, so a memory request that cannot be met
// would pass for the end of the input: with badbit in the mask the stream rethrows
// it, and only what the input itself does (its end, a read error) counts as failing.
bool read_piece(std::istream& in, std::string& piece) {
  const ExceptionMask mask{in};
  try {
    in.exceptions(std::ios_base::badbit);
    return static_cast<bool>(in >> piece);
  } catch (const std::bad_alloc&) {
    throw;
  } catch (...) {
    return false;
  }
}

}  // namespace

std::string read_joined_text(std::istream& in) {
  std::string joined;
  std::string piece;
  while (piece != end_piece) {
    failed_check::require(read_piece(in, piece), TextCheck::piece_read);
    joined += piece;
  }
  return joined;
}

void filter_digits(std::string& text) {
  for (char& c : text) {
    if (!is_digit(c)) c = ' ';
  }
}

std::vector<int32_t> read_numbers(std::string_view text) {
  constexpr int64_t largest = std::numeric_limits<int32_t>::max();
  std::vector<int32_t> nums;
  size_t i = 0;
  while (true) {
    while (i < text.size() && !is_digit(text[i])) ++i;
    if (i == text.size()) return nums;
    int64_t value = 0;
    for (; i < text.size() && is_digit(text[i]); ++i) {
      value = value * 10 + (text[i] - '0');
      if (value > largest) return nums;
    }
    nums.push_back(static_cast<int32_t>(value));
  }
}

LoopTest read_loop_test(std::istream& in) {
  std::string text = read_joined_text(in);
  filter_digits(text);
  const std::vector<int32_t> nums = read_numbers(text);
  failed_check::require(nums.size() % 2U == 0, TextCheck::even_count);
  failed_check::require(nums.size() >= 2U, TextCheck::two_numbers);
  failed_check::require(nums[0] == 0, TextCheck::first_zero);

  LoopTest test;
  test.n = nums[1];
  const size_t m = (nums.size() - 2) / 2;
  test.starts.reserve(m);
  test.targets.reserve(m);
  for (size_t i = 0; i < m; ++i) {
    test.starts.push_back(nums[2 + 2 * i]);
    test.targets.push_back(nums[3 + 2 * i]);
  }
  return test;
}

namespace {

// Positions are held in 64 bits: the landing after a target of 2147483647 lies
// one beyond the 32-bit range, above every stop.
using Position = int64_t;

// An ordered map from positions, kept as two sorted arrays: the look-ups are binary
// searches over contiguous memory, which matters at a million rules.
template <class Value>
struct PositionMap {
  std::vector<Position> keys;  // ascending, unique
  std::vector<Value> values;   // values[i] belongs to keys[i]

  // The index of `key`, or keys.size() when it is not a key.
  size_t index_of(Position key) const {
    const auto found = std::lower_bound(keys.begin(), keys.end(), key);
    return found != keys.end() && *found == key ? static_cast<size_t>(found - keys.begin()) : keys.size();
  }

  const Value* find(Position key) const {
    const size_t i = index_of(key);
    return i == keys.size() ? nullptr : &values[i];
  }
};

// The jump at a rule start: where the walk sets out again and how many rules the
// jump applies (0 while no rule of the start has been handled).
struct Jump {
  Position landing = 0;
  int64_t hops = 0;
};

// Resolves the chains from the last rule to the first, so that a chain runs on
// only through later rules and the first rule of a start decides its jump; then
// moves every landing one past the chain's last target.
PositionMap<Jump> resolve_chains(const std::vector<int32_t>& starts, const std::vector<int32_t>& targets) {
  PositionMap<Jump> extra;
  extra.keys.assign(starts.begin(), starts.end());
  std::sort(extra.keys.begin(), extra.keys.end());
  extra.keys.erase(std::unique(extra.keys.begin(), extra.keys.end()), extra.keys.end());
  extra.values.resize(extra.keys.size());
  for (size_t i = starts.size(); i-- > 0;) {
    const Jump* chained = extra.find(targets[i]);
    const bool chains = chained != nullptr && chained->hops > 0;
    const Jump jump = chains ? Jump{chained->landing, chained->hops + 1} : Jump{targets[i], 1};
    extra.values[extra.index_of(starts[i])] = jump;
  }
  for (Jump& jump : extra.values) ++jump.landing;
  return extra;
}

// An event of the sweep, ordered by position and, at one position, a landing
// position (kind 0) before a stop (kind 1).
int64_t event(Position position, int64_t kind) { return position * 2 + kind; }
Position event_position(int64_t e) { return e >> 1; }
bool is_stop(int64_t e) { return (e & 1) != 0; }

// The smallest stop at or after each landing position (0 included), by one sweep
// from right to left.
PositionMap<Position> next_stops(int32_t n, const PositionMap<Jump>& extra) {
  std::vector<int64_t> events;
  events.reserve(2 + 2 * extra.keys.size());
  events.push_back(event(n, 1));
  events.push_back(event(0, 0));
  for (size_t i = 0; i < extra.keys.size(); ++i) {
    events.push_back(event(extra.keys[i], 1));
    events.push_back(event(extra.values[i].landing, 0));
  }
  std::sort(events.begin(), events.end());

  PositionMap<Position> next;
  Position cur = -1;
  for (auto e = events.rbegin(); e != events.rend(); ++e) {
    if (is_stop(*e)) {
      cur = event_position(*e);
      continue;
    }
    failed_check::require(cur != -1, WorkCheck::landing_has_stop);
    if (next.keys.empty() || next.keys.back() != event_position(*e)) {
      next.keys.push_back(event_position(*e));
      next.values.push_back(cur);
    }
  }
  std::reverse(next.keys.begin(), next.keys.end());
  std::reverse(next.values.begin(), next.values.end());
  return next;
}

}  // namespace

int64_t work(int32_t n, const std::vector<int32_t>& starts, const std::vector<int32_t>& targets) {
  if (starts.size() != targets.size()) throw std::invalid_argument("work: rule lists of different lengths");
  const PositionMap<Jump> extra = resolve_chains(starts, targets);
  const PositionMap<Position> next = next_stops(n, extra);

  const int64_t step_cost = static_cast<int64_t>(starts.size()) + 3;
  int64_t cost = 2;
  std::vector<bool> visited(next.keys.size());  // by index in `next`
  Position pos = 0;
  while (true) {
    // A position without a `next` entry was never set out from before.
    const size_t at = next.index_of(pos);
    if (at != next.keys.size() && visited[at]) return -1;
    failed_check::require(at != next.keys.size(), WorkCheck::next_known);
    visited[at] = true;
    const Position to = next.values[at];
    failed_check::require(to >= pos, WorkCheck::stop_ahead);
    const int64_t total = cost + (to - pos) * step_cost;
    if (to == n) return total;
    const Jump* jump = extra.find(to);
    failed_check::require(jump != nullptr, WorkCheck::stop_is_start);
    cost = total + (step_cost + jump->hops);
    pos = jump->landing;
  }
}

}  // namespace loop_steps::plain
