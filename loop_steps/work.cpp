#include "loop_steps/work.h"

#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>
#include <utility>

#include "loop_steps/checked.h"

namespace loop_steps {
namespace {

// Positions are held in 64 bits: the landing after a target of 2147483647 lies
// one beyond the 32-bit range, above every stop.
using Position = int64_t;

// The jump at a rule start: where the walk sets out again and how many rules the
// jump applies.
struct Jump {
  Position landing;
  int64_t hops;
};

using Jumps = std::map<Position, Jump>;

enum Kind : int32_t { landing_kind = 0, stop_kind = 1 };

// Resolves the chains from the last rule to the first, so that a chain runs on
// only through later rules and the first rule of a start decides its jump.
Jumps resolve_chains(const std::vector<int32_t>& starts, const std::vector<int32_t>& targets) {
  Jumps extra;
  for (size_t i = starts.size(); i-- > 0;) {
    const auto chained = extra.find(targets[i]);
    const Jump jump = chained != extra.end() ? Jump{chained->second.landing, chained->second.hops + 1}
                                             : Jump{targets[i], 1};
    extra.insert_or_assign(starts[i], jump);
  }
  for (auto& entry : extra) ++entry.second.landing;
  return extra;
}

// The smallest stop at or after each landing position (0 included). A landing
// position sorts before a stop at the same place, so it finds that stop.
std::map<Position, Position> next_stops(int32_t n, const Jumps& extra, const WorkChecks& checks) {
  std::vector<std::pair<Position, int32_t>> events;
  events.reserve(2 + 2 * extra.size());
  events.emplace_back(n, stop_kind);
  events.emplace_back(0, landing_kind);
  for (const auto& [start, jump] : extra) {
    events.emplace_back(start, stop_kind);
    events.emplace_back(jump.landing, landing_kind);
  }
  std::sort(events.begin(), events.end());

  std::map<Position, Position> next;
  Position cur = -1;
  for (auto event = events.rbegin(); event != events.rend(); ++event) {
    if (event->second == stop_kind) {
      cur = event->first;
    } else {
      checked::check(cur != -1, checks.landing_has_stop);
      next.emplace_hint(next.begin(), event->first, cur);
    }
  }
  return next;
}

}  // namespace

int64_t work(int32_t n, const std::vector<int32_t>& starts, const std::vector<int32_t>& targets,
             const WorkChecks& checks) {
  if (starts.size() != targets.size()) throw std::invalid_argument("work: rule lists of different lengths");
  const Jumps extra = resolve_chains(starts, targets);
  const std::map<Position, Position> next = next_stops(n, extra, checks);

  const int64_t step_cost = static_cast<int64_t>(starts.size()) + 3;
  int64_t cost = 2;
  std::set<Position> visited;
  Position pos = 0;
  while (true) {
    if (!visited.insert(pos).second) return -1;
    const auto stop = next.find(pos);
    checked::check(stop != next.end(), checks.next_known);
    const Position to = stop->second;
    checked::check(to >= pos, checks.stop_ahead);
    const int64_t total = cost + (to - pos) * step_cost;
    if (to == n) return total;
    const auto jump = extra.find(to);
    checked::check(jump != extra.end(), checks.stop_is_start);
    cost = total + (step_cost + jump->second.hops);
    pos = jump->second.landing;
  }
}

}  // namespace loop_steps
