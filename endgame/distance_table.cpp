#include "endgame/distance_table.h"

#include <deque>
#include <string>

#include "endgame/moves.h"
#include "endgame/position.h"

namespace endgame {
namespace {

struct QueueEntry {
  uint32_t index;
  uint8_t value;
};

uint8_t& entry(std::vector<uint8_t>& table, uint64_t index, const stop_report::Location& where) {
  stop_report::check_index(index, table.size(), where);
  return table[index];
}

// The propagation rule for a position settled at `value`, named from the side of
// its predecessors: through them white, or black, moved to the settled position.
enum class Rule : uint8_t { white_moved_to_draw, white_moved_to_distance, black_moved_to_draw, black_moved_to_distance };

Rule rule_of(bool black_to_move, uint8_t value) {
  const bool draw = value == DRAW;
  if (black_to_move) return draw ? Rule::white_moved_to_draw : Rule::white_moved_to_distance;
  return draw ? Rule::black_moved_to_draw : Rule::black_moved_to_distance;
}

// Whether predecessor p adds an entry after its counter went down; `last` tells
// that this settled its last unsettled successor. White picks the quickest mate
// (the first distance to reach p) and draws only once every move draws; black
// takes a draw at once and otherwise puts mate off until its last move is
// settled, which is the longest.
bool proposes(Rule rule, bool last) {
  return rule == Rule::white_moved_to_distance || rule == Rule::black_moved_to_draw || last;
}

// White's move from p adds one to the distance; a distance never reaches DRAW.
uint8_t proposed_value(Rule rule, uint8_t value) {
  return rule == Rule::white_moved_to_distance ? static_cast<uint8_t>(value + 1) : value;
}

void first_pass(DistanceTable& mate_distance, std::vector<uint8_t>& pending, std::deque<QueueEntry>& queue,
                const TableSites& sites) {
  for (uint32_t h = 0; h < index_count; ++h) {
    const Position p = decode_index(h);
    if (!is_valid(p)) {
      entry(mate_distance, h, sites.first_pass) = INVALID;
    } else if (is_stalemate(p) || p.black_king == p.wazir || p.black_king == p.camel) {
      queue.push_back({h, DRAW});
    } else if (is_mate(p)) {
      queue.push_back({h, 0});
    } else {
      entry(pending, h, sites.first_pass) = static_cast<uint8_t>(count_successors(p));
    }
  }
}

void settle(const QueueEntry& settled, DistanceTable& mate_distance, std::vector<uint8_t>& pending,
            std::deque<QueueEntry>& queue, const TableSites& sites) {
  const Position position = decode_index(settled.index);
  const Rule rule = rule_of(position.black_to_move, settled.value);
  const TableSites::Rule& where = sites.rules[static_cast<size_t>(rule)];
  for (const uint32_t p : predecessor_indices(position)) {
    stop_report::check(p < index_count, index_width_check, sites.index_width);
    if (entry(mate_distance, p, where.distance_entry) != UNRESOLVED) continue;
    uint8_t& counter = entry(pending, p, where.counter);
    const bool last = counter == 1;
    --counter;
    if (proposes(rule, last)) queue.push_back({p, proposed_value(rule, settled.value)});
  }
}

}  // namespace

DistanceTable build_distance_table(const TableSites& sites) {
  DistanceTable mate_distance(index_count, UNRESOLVED);
  std::vector<uint8_t> pending(index_count, 1);
  std::deque<QueueEntry> queue;

  first_pass(mate_distance, pending, queue, sites);

  while (!queue.empty()) {
    const QueueEntry next = queue.front();
    queue.pop_front();
    if (next.value == UNRESOLVED) {
      stop_report::stop(sites.queue_value, stop_report::values_not_different(std::to_string(next.value),
                                                                            std::to_string(UNRESOLVED)));
    }
    uint8_t& value = entry(mate_distance, next.index, sites.settled_entry);
    if (value != UNRESOLVED) continue;
    value = next.value;
    settle(next, mate_distance, pending, queue, sites);
  }

  // Neither side can force play to a mate or to a terminal draw from these.
  for (uint8_t& value : mate_distance)
    if (value == UNRESOLVED) value = DRAW;
  return mate_distance;
}

}  // namespace endgame
