#include "endgame/distance_table.h"

#include <algorithm>
#include <optional>
#include <string>

#include "endgame/moves.h"
#include "endgame/position.h"

namespace endgame {
namespace {

struct QueueEntry {
  uint32_t index;
  uint8_t value;
};

// A first-in first-out queue in a ring that doubles when full; an entry is kept
// in four bytes, the index above the value.
class WorkQueue {
 public:
  bool empty() const { return size_ == 0; }

  void push(QueueEntry entry) {
    if (size_ == ring_.size()) grow();
    ring_[(head_ + size_) & (ring_.size() - 1)] = entry.index << 8 | entry.value;
    ++size_;
  }

  // The index of the entry `ahead` places behind the front, if there is one.
  std::optional<uint32_t> index_ahead(size_t ahead) const {
    if (ahead >= size_) return std::nullopt;
    return ring_[(head_ + ahead) & (ring_.size() - 1)] >> 8;
  }

  QueueEntry pop() {
    const uint32_t packed = ring_[head_];
    head_ = (head_ + 1) & (ring_.size() - 1);
    --size_;
    return {packed >> 8, static_cast<uint8_t>(packed & 0xff)};
  }

 private:
  void grow() {
    std::vector<uint32_t> larger(std::max<size_t>(4096, 2 * ring_.size()));
    for (size_t i = 0; i < size_; ++i) larger[i] = ring_[(head_ + i) & (ring_.size() - 1)];
    ring_.swap(larger);
    head_ = 0;
  }

  std::vector<uint32_t> ring_;
  size_t head_ = 0;
  size_t size_ = 0;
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

void first_pass(DistanceTable& mate_distance, std::vector<uint8_t>& pending, WorkQueue& queue,
                const TableSites& sites) {
  for (uint32_t h = 0; h < index_count; ++h) {
    switch (standing_of(h)) {
      case Standing::invalid:
        entry(mate_distance, h, sites.first_pass) = INVALID;
        break;
      case Standing::capture:
      case Standing::stalemate:
        queue.push({h, DRAW});
        break;
      case Standing::mate:
        queue.push({h, 0});
        break;
      case Standing::in_play:
        entry(pending, h, sites.first_pass) = static_cast<uint8_t>(count_successors(h));
        break;
    }
  }
}

// A queue entry taken ahead of its turn, with the predecessor list of its index
// unless the index was settled already then.
struct Prepared {
  QueueEntry entry;
  bool settled_before;
  IndexList predecessors;
};

// The entries of the predecessors lie far apart in the tables. Entries are taken
// from the queue a few turns ahead and their table entries asked for, so that
// the loads overlap; they are still settled in queue order, ahead of anything
// queued later.
constexpr size_t lookahead = 8;

class Window {
 public:
  bool empty() const { return size_ == 0; }
  bool full() const { return size_ == lookahead; }
  Prepared& add() { return slots_[(first_ + size_++) % lookahead]; }
  const Prepared& take() {
    const Prepared& oldest = slots_[first_];
    first_ = (first_ + 1) % lookahead;
    --size_;
    return oldest;
  }

 private:
  std::array<Prepared, lookahead> slots_;
  size_t first_ = 0;
  size_t size_ = 0;
};

// How far behind the window the queue's own entries are asked for.
constexpr size_t entry_lookahead = 2 * lookahead;

void prepare(Prepared& slot, QueueEntry entry, const DistanceTable& mate_distance,
             const std::vector<uint8_t>& pending, const WorkQueue& queue) {
  if (const std::optional<uint32_t> later = queue.index_ahead(entry_lookahead); later && *later < index_count)
    __builtin_prefetch(&mate_distance[*later]);
  slot.entry = entry;
  slot.settled_before = entry.index < index_count && mate_distance[entry.index] != UNRESOLVED;
  if (slot.settled_before) return;
  predecessor_indices(entry.index, slot.predecessors);
  for (const uint32_t p : slot.predecessors) {
    __builtin_prefetch(&mate_distance[p]);
    __builtin_prefetch(&pending[p]);
  }
}

void settle(const Prepared& settled, DistanceTable& mate_distance, std::vector<uint8_t>& pending,
            WorkQueue& queue, const TableSites& sites) {
  const QueueEntry c = settled.entry;
  const Rule rule = rule_of(decode_index(c.index).black_to_move, c.value);
  const TableSites::Rule& where = sites.rules[static_cast<size_t>(rule)];
  for (const uint32_t p : settled.predecessors) {
    stop_report::check(p < index_count, index_width_check, sites.index_width);
    if (entry(mate_distance, p, where.distance_entry) != UNRESOLVED) continue;
    uint8_t& counter = entry(pending, p, where.counter);
    const bool last = counter == 1;
    --counter;
    if (proposes(rule, last)) queue.push({p, proposed_value(rule, c.value)});
  }
}

}  // namespace

DistanceTable build_distance_table(const TableSites& sites) {
  DistanceTable mate_distance(index_count, UNRESOLVED);
  std::vector<uint8_t> pending(index_count, 1);
  WorkQueue queue;

  first_pass(mate_distance, pending, queue, sites);

  Window window;
  while (true) {
    while (!window.full() && !queue.empty()) prepare(window.add(), queue.pop(), mate_distance, pending, queue);
    if (window.empty()) break;
    const Prepared& next = window.take();
    if (next.entry.value == UNRESOLVED) {
      stop_report::stop(sites.queue_value, stop_report::values_not_different(std::to_string(next.entry.value),
                                                                            std::to_string(UNRESOLVED)));
    }
    uint8_t& value = entry(mate_distance, next.entry.index, sites.settled_entry);
    if (next.settled_before || value != UNRESOLVED) continue;
    value = next.entry.value;
    settle(next, mate_distance, pending, queue, sites);
  }

  // Neither side can force play to a mate or to a terminal draw from these.
  for (uint8_t& value : mate_distance)
    if (value == UNRESOLVED) value = DRAW;
  return mate_distance;
}

}  // namespace endgame
