#include "endgame/distance_table.h"

#include <algorithm>
#include <array>
#include <string>

#include "common/failed_check.h"
#include "common/stop_report.h"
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

// The checks of a predecessor's table entry and counter, by rule.
struct RuleChecks {
  TableCheck entry;
  TableCheck counter;
};

constexpr std::array<RuleChecks, 4> rule_checks{{
    {TableCheck::white_moved_to_draw_entry, TableCheck::white_moved_to_draw_counter},
    {TableCheck::white_moved_to_distance_entry, TableCheck::white_moved_to_distance_counter},
    {TableCheck::black_moved_to_draw_entry, TableCheck::black_moved_to_draw_counter},
    {TableCheck::black_moved_to_distance_entry, TableCheck::black_moved_to_distance_counter},
}};

void check_index(uint64_t index, size_t length, TableCheck id) {
  if (index >= length) failed_check::fail(id, stop_report::index_out_of_range(length, index));
}

// A queue entry taken ahead of its turn, with the predecessor list of its index
// (none when the index was settled already then).
struct Prepared {
  QueueEntry entry;
  bool settled_before;
  IndexList predecessors;
};

// The predecessors of a position lie far apart in the tables. Entries are taken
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

// The tables and the queue of one build.
class Retrograde {
 public:
  // Phase 1: every index is marked invalid, queued as terminal, or given the
  // number of its successors.
  void first_pass() {
    for (uint32_t h = 0; h < index_count; ++h) {
      switch (standing_of(h)) {
        case Standing::invalid:
          mark_settled(h, INVALID, TableCheck::first_pass_entry);
          break;
        case Standing::capture:
        case Standing::stalemate:
          queue_.push({h, DRAW});
          break;
        case Standing::mate:
          queue_.push({h, 0});
          break;
        case Standing::in_play:
          entry(pending_, h, TableCheck::first_pass_entry) = static_cast<uint8_t>(count_successors(h));
          break;
      }
    }
  }

  // Phase 2: the first entry of each index to leave the queue settles it.
  void drain() {
    Window window;
    while (true) {
      while (!window.full() && !queue_.empty()) prepare(window.add(), queue_.pop());
      if (window.empty()) return;
      const Prepared& next = window.take();
      if (next.entry.value == UNRESOLVED) {
        failed_check::fail(TableCheck::queue_value, stop_report::values_not_different(
                                                        std::to_string(next.entry.value), std::to_string(UNRESOLVED)));
      }
      if (next.settled_before || entry(mate_distance_, next.entry.index, TableCheck::settled_entry) != UNRESOLVED)
        continue;
      mark_settled(next.entry.index, next.entry.value, TableCheck::settled_entry);
      propagate(next);
    }
  }

  // The finished table: what no rule settled is a draw.
  DistanceTable finish() && {
    for (uint8_t& value : mate_distance_)
      if (value == UNRESOLVED) value = DRAW;
    return std::move(mate_distance_);
  }

 private:
  static uint8_t& entry(std::vector<uint8_t>& table, uint64_t index, TableCheck id) {
    check_index(index, table.size(), id);
    return table[index];
  }

  // One bit an index tells whether its `mate_distance` entry is settled: a
  // megabyte that stays in the cache, where the tables do not.
  bool known_settled(uint64_t index) const {
    return index < index_count && (settled_[index / 64] >> (index % 64) & 1) != 0;
  }

  void mark_settled(uint64_t index, uint8_t value, TableCheck id) {
    entry(mate_distance_, index, id) = value;
    settled_[index / 64] |= uint64_t{1} << (index % 64);
  }

  static void prefetch(const std::vector<uint8_t>& table, uint64_t index) {
    if (index < table.size()) __builtin_prefetch(&table[index]);
  }

  // An index settled by now stays settled: its entry will be dropped. Whether a
  // predecessor is settled is looked at in `propagate`, when its turn comes.
  void prepare(Prepared& slot, QueueEntry entry) {
    slot.entry = entry;
    slot.settled_before = known_settled(entry.index);
    if (slot.settled_before) return;
    prefetch(mate_distance_, entry.index);
    predecessor_indices(entry.index, slot.predecessors);
    for (const uint32_t p : slot.predecessors) {
      failed_check::require(p < index_count, TableCheck::index_width);
      __builtin_prefetch(&settled_[p / 64]);
      prefetch(pending_, p);
    }
  }

  void propagate(const Prepared& settled) {
    const QueueEntry c = settled.entry;
    const Rule rule = rule_of(decode_index(c.index).black_to_move, c.value);
    const RuleChecks& checks = rule_checks[static_cast<size_t>(rule)];
    for (const uint32_t p : settled.predecessors) {
      // The bit stands for the test of the `mate_distance` entry.
      check_index(p, mate_distance_.size(), checks.entry);
      if (known_settled(p)) continue;
      uint8_t& counter = entry(pending_, p, checks.counter);
      const bool last = counter == 1;
      --counter;
      if (proposes(rule, last)) queue_.push({p, proposed_value(rule, c.value)});
    }
  }

  DistanceTable mate_distance_ = DistanceTable(index_count, UNRESOLVED);
  std::vector<uint8_t> pending_ = std::vector<uint8_t>(index_count, 1);
  std::vector<uint64_t> settled_ = std::vector<uint64_t>(index_count / 64);
  WorkQueue queue_;
};

}  // namespace

DistanceTable build_distance_table() {
  Retrograde build;
  build.first_pass();
  build.drain();
  // The counters, the bits and the queue go with `build`.
  return std::move(build).finish();
}

}  // namespace endgame
