// The cost of the walk from 0 to n under jump rules: it moves up one unit at a
// time at cost m + 3 (m rules); on a rule start it jumps to the rule's target,
// following chained rules, at cost m + 3 plus the rules applied, and goes on from
// the position after the last target. The answer is 2 plus all costs, or -1 once
// the walk sets out again from a position it has already set out from.
//
// Chains are resolved into one jump per start, one right-to-left sweep gives every
// landing position its next stop, and the walk goes from stop to stop.
// Time: O(m log m), independent of n.
#pragma once

#include <cstdint>
#include <vector>

#include "common/console_frame.h"

namespace loop_steps {

struct WorkChecks {
  console_frame::CheckSite landing_has_stop;  // "cur != -1"
  console_frame::CheckSite next_known;        // "next.count(pos)"
  console_frame::CheckSite stop_ahead;        // "to >= pos"
  console_frame::CheckSite stop_is_start;     // "extra.count(to)"
};

// `starts` and `targets` are the rules in input order and must be of one length
// (std::invalid_argument otherwise). A failed check throws console_frame::CheckFailed.
int64_t work(int32_t n, const std::vector<int32_t>& starts, const std::vector<int32_t>& targets,
             const WorkChecks& checks);

}  // namespace loop_steps
