// The cost of the walk from 0 to n under jump rules: it moves up one unit at a
// time at cost m + 3 (m rules); on a rule start it jumps to the rule's target,
// following chained rules, at cost m + 3 plus the rules applied, and goes on from
// the position after the last target. The answer is 2 plus all costs, or -1 once
// the walk sets out again from a position it has already set out from.
//
// The starts and the targets are each sorted once; merging the sorted targets with
// the distinct starts links every rule to the start its target names and to the
// first stop above it. Chains are then resolved from the last rule to the first,
// and the walk goes from stop to stop along those links without a search.
// Time: O(m log m) at worst (O(m) for keys spread evenly), independent of n.
#pragma once

#include <cstdint>
#include <vector>

namespace loop_steps {

// The checks of the walk. Only `landing_has_stop` can fail on some input; the other
// three hold by construction and guard the walk's own consistency.
enum class WorkCheck {
  landing_has_stop,  // every landing position has a stop at or after it
  next_known,        // the walk sets out only from positions with a next stop
  stop_ahead,        // a next stop is never below its position
  stop_is_start,     // a stop other than n is a rule start
};

// `starts` and `targets` are the rules in input order and must be of one length
// (std::invalid_argument otherwise). A failed check throws
// failed_check::Failure<WorkCheck>.
int64_t work(int32_t n, const std::vector<int32_t>& starts, const std::vector<int32_t>& targets);

}  // namespace loop_steps
