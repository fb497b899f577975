#include "loop_steps/work.h"

#include <algorithm>
#include <array>
#include <bit>
#include <memory>
#include <span>
#include <stdexcept>
#include <utility>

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

// Room for m rules, left uninitialised: the sort writes every entry it reads, and
// pages it never writes (the spare buffer when the keys are in order) take no
// memory.
struct RuleBuffer {
  explicit RuleBuffer(size_t m) : rules(new KeyedRule[m]), size(m) {}
  std::span<KeyedRule> all() const { return {rules.get(), size}; }
  void release() {
    rules.reset();
    size = 0;
  }

  std::unique_ptr<KeyedRule[]> rules;
  size_t size;
};

// The rules being sorted, and a second buffer of their length that the passes of
// the sort alternate with; both are reused for the starts and the targets.
struct SortBuffers {
  explicit SortBuffers(size_t m) : sorted(m), spare(m) {}
  RuleBuffer sorted;
  RuleBuffer spare;
};

constexpr int digit_bits = 11;
constexpr size_t digit_count = size_t{1} << digit_bits;

// Every rule as a `KeyedRule` of `keys[i]`, in ascending order, into `buffers.sorted`:
// a radix sort, least significant digit first, of the key's offset from the
// smallest key, with as many 11-bit digits as the spread of the keys needs (at most
// three). Each pass keeps the order of the one before, so equal keys stay in input
// order; the first pass reads the keys themselves. Keys already in order (rules
// written in the order of their positions) are taken as they stand.
void sort_by_key(const std::vector<int32_t>& keys, SortBuffers& buffers) {
  const std::span<KeyedRule> sorted = buffers.sorted.all();
  if (std::is_sorted(keys.begin(), keys.end())) {
    for (size_t i = 0; i < keys.size(); ++i) sorted[i] = keyed_rule(keys[i], i);
    return;
  }
  const auto [low, high] = std::minmax_element(keys.begin(), keys.end());
  const uint32_t smallest = biased(*low);
  const int passes = (std::bit_width(biased(*high) - smallest) + digit_bits - 1) / digit_bits;
  const auto digit = [&](uint32_t biased_key, int pass) {
    return ((biased_key - smallest) >> (pass * digit_bits)) & (digit_count - 1);
  };

  std::vector<std::array<Index, digit_count>> begins(static_cast<size_t>(passes));
  for (const int32_t key : keys) {
    for (int p = 0; p < passes; ++p) ++begins[p][digit(biased(key), p)];
  }
  for (std::array<Index, digit_count>& counts : begins) {
    Index sum = 0;
    for (Index& count : counts) sum += std::exchange(count, sum);
  }
  // The last pass writes into `sorted`.
  const auto into = [&](int pass) { return (passes - 1 - pass) % 2 == 0 ? sorted : buffers.spare.all(); };
  const std::span<KeyedRule> first = into(0);
  for (size_t i = 0; i < keys.size(); ++i)
    first[begins[0][digit(biased(keys[i]), 0)]++] = keyed_rule(keys[i], i);
  for (int p = 1; p < passes; ++p) {
    const std::span<const KeyedRule> from = into(p - 1);
    const std::span<KeyedRule> to = into(p);
    for (const KeyedRule r : from) to[begins[p][digit(static_cast<uint32_t>(r >> 32), p)]++] = r;
  }
}

// The distinct rule starts, ascending, and each rule's group: the index of its start
// among them.
struct StartGroups {
  std::vector<int32_t> values;
  std::vector<Index> of_rule;
};

StartGroups start_groups(const std::vector<int32_t>& starts, SortBuffers& buffers) {
  sort_by_key(starts, buffers);
  const std::span<const KeyedRule> sorted = buffers.sorted.all();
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
// The distinct starts are fewer than 2^31, as the rules are.
using TargetLink = Index;

std::vector<TargetLink> target_links(std::span<const KeyedRule> sorted_targets,
                                     const std::vector<int32_t>& values) {
  std::vector<TargetLink> links(sorted_targets.size());
  Index g = 0;
  for (const KeyedRule r : sorted_targets) {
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
    // The per-rule lists go as soon as they have served, so that the jumps take
    // the place of the sorted rules.
    SortBuffers buffers(starts.size());
    StartGroups groups = start_groups(starts, buffers);
    sort_by_key(targets, buffers);
    buffers.spare.release();
    const std::vector<TargetLink> links = target_links(buffers.sorted.all(), groups.values);
    buffers.sorted.release();
    jumps = resolve_chains(n, groups, links, targets);
    values = std::move(groups.values);
  }
  return walk(n, values, jumps, starts.size());
}

}  // namespace loop_steps
