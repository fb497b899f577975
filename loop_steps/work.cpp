#include "loop_steps/work.h"

#include <algorithm>
#include <bit>
#include <stdexcept>

#include "common/failed_check.h"

namespace loop_steps {
namespace {

// Rule indices and groups are 32-bit: a million rules take 4 MB per list, not 8.
using Index = uint32_t;

// A key and its rule index in one word, key above index, so that ordering the words
// orders by key and, at one key, by input order. Keys are biased to unsigned so
// that any 32-bit position keeps its order.
using KeyedRule = uint64_t;

uint32_t biased(int32_t key) { return static_cast<uint32_t>(key) ^ 0x8000'0000U; }
KeyedRule keyed_rule(int32_t key, size_t index) { return uint64_t{biased(key)} << 32 | index; }
int32_t key_of(KeyedRule r) { return static_cast<int32_t>(static_cast<uint32_t>(r >> 32) ^ 0x8000'0000U); }
Index index_of(KeyedRule r) { return static_cast<Index>(r); }

// Every rule as a `KeyedRule` of `keys[i]`, in ascending order. One counting pass
// spreads the rules over about m buckets by the top bits of the key's offset from
// the smallest key; each bucket, a handful of rules for spread keys, is then sorted
// on its own. The spreading keeps input order, so a bucket of one key is already in
// order.
std::vector<KeyedRule> sorted_by_key(const std::vector<int32_t>& keys) {
  const size_t m = keys.size();
  std::vector<KeyedRule> sorted(m);
  if (m == 0) return sorted;
  const auto [low, high] = std::minmax_element(keys.begin(), keys.end());
  const uint32_t smallest = biased(*low);
  const int range_bits = std::bit_width(biased(*high) - smallest);
  const int bucket_bits = std::clamp(static_cast<int>(std::bit_width(m)), 1, 16);
  const int shift = std::max(0, range_bits - bucket_bits);
  const auto bucket = [&](int32_t key) { return (biased(key) - smallest) >> shift; };

  std::vector<Index> begins((size_t{1} << bucket_bits) + 1);
  for (const int32_t key : keys) ++begins[bucket(key) + 1];
  for (size_t b = 1; b < begins.size(); ++b) begins[b] += begins[b - 1];
  std::vector<Index> fill(begins.begin(), begins.end() - 1);
  for (size_t i = 0; i < m; ++i) sorted[fill[bucket(keys[i])]++] = keyed_rule(keys[i], i);
  for (size_t b = 0; b + 1 < begins.size(); ++b) {
    const auto first = sorted.begin() + begins[b];
    const auto last = sorted.begin() + begins[b + 1];
    if (!std::is_sorted(first, last)) std::sort(first, last);
  }
  return sorted;
}

// The distinct rule starts, ascending, and each rule's group: the index of its start
// among them.
struct StartGroups {
  std::vector<int32_t> values;
  std::vector<Index> of_rule;
};

StartGroups start_groups(const std::vector<int32_t>& starts) {
  const std::vector<KeyedRule> sorted = sorted_by_key(starts);
  const auto new_start = [&](size_t k) { return k == 0 || key_of(sorted[k]) != key_of(sorted[k - 1]); };
  size_t distinct = 0;
  for (size_t k = 0; k < sorted.size(); ++k) distinct += new_start(k) ? 1 : 0;
  StartGroups groups{std::vector<int32_t>(distinct), std::vector<Index>(starts.size())};
  Index group = 0;
  for (size_t k = 0; k < sorted.size(); ++k) {
    if (new_start(k)) groups.values[group++] = key_of(sorted[k]);
    groups.of_rule[index_of(sorted[k])] = group - 1;
  }
  return groups;
}

// A stop of the walk: the index of a distinct start, `stop_n`, or `no_stop` where
// every stop lies below the position.
constexpr Index stop_n = static_cast<Index>(-1);
constexpr Index no_stop = static_cast<Index>(-2);

// The smallest stop at or above a position, given whether n is at or above it and
// the first distinct start at or above it; `n_rank` is the first distinct start at
// or above n, so that n wins a tie with a start: the walk ends there.
Index stop_at_or_above(bool n_at_or_above, Index first_start, Index n_rank, size_t u) {
  if (n_at_or_above && first_start >= n_rank) return stop_n;
  return first_start < u ? first_start : no_stop;
}

// What each rule's target is linked to: the first distinct start above the target,
// shifted up one bit, with the low bit set when the target is itself a start (the
// one just below). Found by merging the sorted targets with the distinct starts.
using TargetLink = Index;

std::vector<TargetLink> target_links(const std::vector<int32_t>& targets, const std::vector<int32_t>& values) {
  const std::vector<KeyedRule> sorted = sorted_by_key(targets);
  std::vector<TargetLink> links(targets.size());
  Index g = 0;
  for (const KeyedRule r : sorted) {
    const int32_t target = key_of(r);
    while (g < values.size() && values[g] < target) ++g;
    const bool is_start = g < values.size() && values[g] == target;
    links[index_of(r)] = (g + (is_start ? 1 : 0)) << 1 | (is_start ? 1 : 0);
  }
  return links;
}

Index start_above(TargetLink link) { return link >> 1; }
bool target_is_start(TargetLink link) { return (link & 1) != 0; }

// The jump at a distinct start: the last target of its chain (the walk sets out
// again one above it), the number of rules it applies (0 while none is known), and
// the stop that the walk reaches from its landing.
struct Jump {
  int32_t last_target = 0;
  int32_t hops = 0;
  Index stop = no_stop;
};

// From the last rule to the first, so that a chain runs on only through later rules
// and the first rule of a start decides its jump. The jump at a rule's target is
// read before the jump at its start is written: a rule whose start is its target
// continues the chain of a later rule of that start. Then every jump's landing must
// have a stop at or above it, whether or not the walk comes there.
std::vector<Jump> resolve_chains(int32_t n, const StartGroups& groups, const std::vector<TargetLink>& links,
                                 const std::vector<int32_t>& targets) {
  const size_t u = groups.values.size();
  const auto n_rank = static_cast<Index>(std::lower_bound(groups.values.begin(), groups.values.end(), n) -
                                         groups.values.begin());
  std::vector<Jump> jumps(u);
  for (size_t i = targets.size(); i-- > 0;) {
    const TargetLink link = links[i];
    const Jump* chained = target_is_start(link) ? &jumps[start_above(link) - 1] : nullptr;
    Jump& jump = jumps[groups.of_rule[i]];
    if (chained != nullptr && chained->hops > 0) {
      jump = Jump{chained->last_target, chained->hops + 1, chained->stop};
    } else {
      jump = Jump{targets[i], 1, stop_at_or_above(n > targets[i], start_above(link), n_rank, u)};
    }
  }
  for (const Jump& jump : jumps) failed_check::require(jump.stop != no_stop, WorkCheck::landing_has_stop);
  return jumps;
}

// The walk from 0, stop by stop; a start met a second time would repeat the walk
// from there on, so the walk never arrives.
int64_t walk(int32_t n, const std::vector<int32_t>& values, const std::vector<Jump>& jumps, size_t m) {
  const int64_t step_cost = static_cast<int64_t>(m) + 3;
  const auto rank = [&](int32_t p) {
    return static_cast<Index>(std::lower_bound(values.begin(), values.end(), p) - values.begin());
  };
  std::vector<bool> jumped_from(values.size());
  int64_t cost = 2;
  int64_t pos = 0;
  Index stop = stop_at_or_above(n >= 0, rank(0), rank(n), values.size());
  while (true) {
    failed_check::require(stop != no_stop, WorkCheck::next_known);
    const int64_t to = stop == stop_n ? n : values[stop];
    failed_check::require(to >= pos, WorkCheck::stop_ahead);
    const int64_t total = cost + (to - pos) * step_cost;
    if (to == n) return total;
    failed_check::require(stop < values.size(), WorkCheck::stop_is_start);
    if (jumped_from[stop]) return -1;
    jumped_from[stop] = true;
    const Jump& jump = jumps[stop];
    cost = total + (step_cost + jump.hops);
    pos = int64_t{jump.last_target} + 1;
    stop = jump.stop;
  }
}

}  // namespace

int64_t work(int32_t n, const std::vector<int32_t>& starts, const std::vector<int32_t>& targets) {
  if (starts.size() != targets.size()) throw std::invalid_argument("work: rule lists of different lengths");
  std::vector<int32_t> values;
  std::vector<Jump> jumps;
  {
    // The per-rule lists go as soon as the jumps are made.
    StartGroups groups = start_groups(starts);
    const std::vector<TargetLink> links = target_links(targets, groups.values);
    jumps = resolve_chains(n, groups, links, targets);
    values = std::move(groups.values);
  }
  return walk(n, values, jumps, starts.size());
}

}  // namespace loop_steps
