/*
 * Checks `loop_steps::work` against a slow model that follows the rules literally, one unit at a
 * time. `slow_jump` resolves a single jump, and `slow_walk` first tests every landing, then adds
 * up the cost of the walk. Random small rule sets go through both and must agree on the cost or on
 * the failed check. The remaining tests cover a cost beyond 32 bits, lists of unequal length and
 * the reading of rules from text.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <vector>

#include "common/failed_check.h"
#include "loop_steps/loop_text.h"
#include "loop_steps/work.h"

namespace {

using loop_steps::TextCheck;
using loop_steps::WorkCheck;

// Rule i goes from starts[i] to targets[i], so both lists have equal length; order matters and a
// start may repeat.
struct Rules {
  int32_t n;
  std::vector<int32_t> starts;
  std::vector<int32_t> targets;
};

struct SlowJump {
  int64_t landing;
  int64_t hops;
};

// The jump at `start` as the rules read in order: the first rule of the start,
// then on through the first later rule from each target.
std::optional<SlowJump> slow_jump(const Rules& rules, int64_t start) {
  const size_t m = rules.starts.size();
  size_t i = 0;
  while (i < m && rules.starts[i] != start) ++i;
  if (i == m) return std::nullopt;
  SlowJump jump{rules.targets[i], 1};
  // Only later rules can extend the chain: with 3 to 5 then 5 to 7, the jump at 3 takes 2 hops and
  // lands at 8, but in the opposite order it takes 1 and lands at 6.
  for (size_t j = i + 1; j < m; ++j) {
    if (rules.starts[j] == jump.landing) {
      jump.landing = rules.targets[j];
      ++jump.hops;
    }
  }
  ++jump.landing;
  return jump;
}

// The walk one unit at a time; nullopt where some landing has no stop above it.
std::optional<int64_t> slow_walk(const Rules& rules) {
  int64_t highest_stop = rules.n;
  for (const int32_t start : rules.starts) highest_stop = std::max<int64_t>(highest_stop, start);
  for (const int32_t start : rules.starts) {
    // Checked for every start, even one the walk never reaches. It also bounds the walk below:
    // from any landing, counting up meets n or a rule start.
    if (slow_jump(rules, start)->landing > highest_stop) return std::nullopt;
  }
  const int64_t step_cost = static_cast<int64_t>(rules.starts.size()) + 3;
  int64_t cost = 2;
  std::set<int64_t> set_out_from;
  int64_t pos = 0;
  // Setting out twice from one position means the walk repeats for ever, which gives -1.
  while (set_out_from.insert(pos).second) {
    while (pos != rules.n && !slow_jump(rules, pos)) {
      ++pos;
      cost += step_cost;
    }
    // Tested before any jump, so a rule starting at n never fires. For n = 10 and the rule 3 to 5,
    // the cost is 2 + 3 * 4 + 5 + 4 * 4 = 35.
    if (pos == rules.n) return cost;
    const SlowJump jump = *slow_jump(rules, pos);
    cost += step_cost + jump.hops;
    pos = jump.landing;
  }
  return -1;
}

TEST(Work, AgreesWithAWalkOneUnitAtATime) {
  std::mt19937 random(20261221);
  int failing = 0;
  for (int round = 0; round < 4000; ++round) {
    Rules rules{static_cast<int32_t>(random() % 13), {}, {}};
    const size_t m = random() % 7;
    for (size_t i = 0; i < m; ++i) {
      // Starts and targets reach 15 while n stays below 13, so some rules lie above n.
      rules.starts.push_back(static_cast<int32_t>(random() % 16));
      rules.targets.push_back(static_cast<int32_t>(random() % 16));
    }
    const std::optional<int64_t> expected = slow_walk(rules);
    try {
      const int64_t cost = loop_steps::work(rules.n, rules.starts, rules.targets);
      ASSERT_TRUE(expected.has_value()) << "round " << round << " answered " << cost;
      ASSERT_EQ(cost, *expected) << "round " << round;
    } catch (const failed_check::Failure<WorkCheck>& failed) {
      ASSERT_FALSE(expected.has_value())
          << "round " << round << " failed check " << static_cast<int>(failed.id);
      ASSERT_EQ(failed.id, WorkCheck::landing_has_stop) << "round " << round;
      ++failing;
    }
  }
  EXPECT_GT(failing, 0);  // the draw reaches the failing check too
}

TEST(Work, LongWalkOverTheWholeRangeKeepsItsCostIn64Bits) {
  // Forward jumps spread over the range: every rule fires once and skips 1000 units.
  Rules rules{2147483647, {}, {}};
  const int32_t count = 1000;
  for (int32_t i = 0; i < count; ++i) {
    rules.starts.push_back(i * 2000000 + 1);
    rules.targets.push_back(i * 2000000 + 1000);
  }
  const int64_t step_cost = count + 3;
  // Each jump lands at its target plus one, 1000 above its start, and these units cost no steps of
  // their own. The total is about 2.15 * 10^12.
  const int64_t walked = 2147483647 - int64_t{count} * 1000;
  EXPECT_EQ(loop_steps::work(rules.n, rules.starts, rules.targets),
            2 + walked * step_cost + count * (step_cost + 1));
}

TEST(Work, RuleListsOfDifferentLengthsAreRejected) {
  EXPECT_THROW(loop_steps::work(10, {3, 4}, {5}), std::invalid_argument);
}

TEST(LoopText, ReadsTheRulesInInputOrder) {
  std::istringstream in("{0, 9, 4, 1,\n 7, 2 } 5 6");
  const loop_steps::LoopTest test = loop_steps::read_loop_test(in);
  EXPECT_EQ(test.n, 9);
  EXPECT_EQ(test.starts, (std::vector<int32_t>{4, 7}));
  EXPECT_EQ(test.targets, (std::vector<int32_t>{1, 2}));
  std::string rest;
  in >> rest;
  EXPECT_EQ(rest, "5");  // nothing after the "}" piece was taken
}

}  // namespace
