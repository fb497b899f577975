#include "endgame/distance_table.h"

#include <algorithm>
#include <array>
#include <bit>
#include <string>

#include "common/failed_check.h"
#include "common/huge_pages.h"
#include "common/stop_report.h"
#include "endgame/boards.h"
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
  size_t size() const { return size_; }

  // The index of the entry `ahead` places behind the front, if there is one.
  bool peek(size_t ahead, uint32_t& index) const {
    if (ahead >= size_) return false;
    index = ring_[(head_ + ahead) & (ring_.size() - 1)] >> 8;
    return true;
  }

  void push(QueueEntry entry) {
    make_room(1);
    push_if(true, entry);
  }

  // Room for `count` more entries, for a run of `push_if`.
  void make_room(size_t count) {
    while (size_ + count > ring_.size()) grow();
  }

  // The entry is written either way and kept only when `keep` holds: a branch
  // here would be mispredicted about every other time.
  void push_if(bool keep, QueueEntry entry) {
    ring_[(head_ + size_) & (ring_.size() - 1)] = entry.index << 8 | entry.value;
    size_ += keep;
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
enum class Rule : uint8_t {
  white_moved_to_draw,
  white_moved_to_distance,
  black_moved_to_draw,
  black_moved_to_distance
};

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

using namespace boards;

// The number of wazir steps from each square that stay on the board.
constexpr std::array<uint8_t, 64> wazir_step_count = [] {
  std::array<uint8_t, 64> count{};
  for (int square = 0; square < 64; ++square)
    count[square] = static_cast<uint8_t>(std::popcount(wazir_reach[square]));
  return count;
}();

uint8_t squares_in(Board board) { return static_cast<uint8_t>(std::popcount(board)); }

bool on(Board board, int square) { return (board >> square & 1) != 0; }

// White to move: valid unless the black king is attacked; a capture when it
// stands on a piece. Each piece's moves are its reach less the squares that the
// other pieces take from it, and only the wazir's square changes along the row:
// it takes one target from the king and the camel where it stands on one, and
// the wazir loses the steps onto the white king and the camel.
void white_to_move_row(const Placement& s, RowStandings& found) {
  if (on(camel_reach[s.camel], s.black_king)) return;
  const Board valid = ~(bit(s.white_king) | bit(s.camel) | wazir_reach[s.black_king]);
  const Board capture = s.black_king == s.camel ? ~Board{0} : bit(s.black_king);
  const Board king_to = king_reach[s.white_king] & ~(bit(s.camel) | king_zone[s.black_king]);
  const Board camel_to = camel_reach[s.camel] & ~(bit(s.white_king) | bit(s.black_king));
  const int fixed = squares_in(king_to) + squares_in(camel_to);
  for (int w = 0; w < 64; ++w) {
    if (!on(valid, w)) continue;
    found.standing[w] = on(capture, w) ? Standing::capture : Standing::in_play;
    found.successors[w] =
        static_cast<uint8_t>(fixed + wazir_step_count[w] - on(king_to, w) - on(camel_to, w) -
                             on(wazir_reach[s.white_king], w) - on(wazir_reach[s.camel], w));
  }
}

// Black to move: valid when the black king stands on no piece. Its moves are the
// squares next to it that touch no white king and that no leaper attacks; the
// wazir on w covers those of them that are a wazir step from w. Without a move
// the position is mate when the black king is attacked, stalemate otherwise.
void black_to_move_row(const Placement& s, RowStandings& found) {
  if (s.black_king == s.camel) return;
  const Board valid = ~(bit(s.white_king) | bit(s.camel) | bit(s.black_king));
  const Board attacked = on(camel_reach[s.camel], s.black_king) ? ~Board{0} : wazir_reach[s.black_king];
  const Board escapes = king_reach[s.black_king] & ~(king_zone[s.white_king] | camel_reach[s.camel]);
  std::array<uint8_t, 64> covered{};
  for (Board e = escapes; e != 0; e &= e - 1) {
    for (Board w = wazir_reach[std::countr_zero(e)]; w != 0; w &= w - 1) ++covered[std::countr_zero(w)];
  }
  const int escape_count = squares_in(escapes);
  for (int w = 0; w < 64; ++w) {
    if (!on(valid, w)) continue;
    const int moves = escape_count - covered[w];
    found.standing[w] = moves != 0        ? Standing::in_play
                        : on(attacked, w) ? Standing::mate
                                          : Standing::stalemate;
    found.successors[w] = static_cast<uint8_t>(moves);
  }
}

// A queue entry taken ahead of its turn, with the predecessor list of its index
// (none when the index was settled already then).
struct Prepared {
  QueueEntry entry;
  bool settled_before;
  IndexList predecessors;
};

// The predecessors of a position lie far apart in the tables. Entries are taken
// from the queue a few turns ahead and their predecessors' bytes asked for, so
// that the loads overlap; they are still settled in queue order, ahead of
// anything queued later. The byte of the index itself is asked for further
// ahead still, while the entry waits in the queue, since whether it is settled
// decides whether its predecessors are looked for at all.
constexpr size_t lookahead = 8;
constexpr size_t queue_lookahead = 24;

class Window {
 public:
  bool empty() const { return size_ == 0; }
  bool full() const { return size_ == lookahead; }
  size_t size() const { return size_; }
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

// A table of `index_count` bytes, all `fill`. Its bytes are read at random all
// over it, so it asks for huge pages before its first touch.
std::vector<uint8_t> random_access_table(uint8_t fill) {
  std::vector<uint8_t> table;
  table.reserve(index_count);
  huge_pages::advise(table.data(), index_count);
  table.resize(index_count, fill);
  return table;
}

// Where the byte of an index lies: the index turned right by 12 of its 23 bits,
// which puts the black king's field lowest, then the white king's and the side.
// The predecessors of a position with white to move are black king steps, so
// their bytes share one cache line; a white king's un-moves stay within 2 KiB.
uint32_t slot_of(uint32_t index) { return index >> 12 | (index & 0xfff) << 11; }

// The byte of an index in the drain: the counter of its unsettled successors,
// or the mark that the index is settled. A counter never exceeds `max_moves`.
constexpr uint8_t settled_mark = 0x80;

// The tables and the queue of one build.
class Retrograde {
 public:
  // Phase 1: every index is marked invalid, queued as terminal, or given the
  // number of its successors.
  void first_pass() {
    for (uint32_t row = 0; row < index_count >> 6; ++row) {
      const RowStandings found = row_standings(row);
      for (uint32_t wazir = 0; wazir < 64; ++wazir)
        enter(row << 6 | wazir, found.standing[wazir], found.successors[wazir]);
    }
    counts_.first_pass_queued = queue_.size();
  }

  // An index as the first pass finds it: invalid, queued as terminal, or in play
  // with its number of successors.
  void enter(uint32_t h, Standing standing, uint8_t successors) {
    switch (standing) {
      case Standing::invalid:
        settle(h, INVALID, TableCheck::first_pass_entry);
        break;
      case Standing::capture:
      case Standing::stalemate:
        push({h, DRAW});
        break;
      case Standing::mate:
        push({h, 0});
        break;
      case Standing::in_play:
        state(h, TableCheck::first_pass_entry) = successors;
        break;
    }
  }

  // Phase 2: the first entry of each index to leave the queue settles it.
  void drain() {
    while (true) {
      while (!window_.full() && !queue_.empty()) prepare(window_.add(), queue_.pop());
      if (window_.empty()) return;
      const Prepared& next = window_.take();
      if (next.entry.value == UNRESOLVED) {
        failed_check::fail(
            TableCheck::queue_value,
            stop_report::values_not_different(std::to_string(next.entry.value), std::to_string(UNRESOLVED)));
      }
      if (next.settled_before || settled(state(next.entry.index, TableCheck::settled_entry))) {
        ++counts_.dropped;
        continue;
      }
      settle(next.entry.index, next.entry.value, TableCheck::settled_entry);
      ++counts_.settled;
      propagate(next);
    }
  }

  // The finished table: what no rule settled is a draw.
  DistanceTable finish() && {
    for (uint8_t& value : mate_distance_)
      if (value == UNRESOLVED) value = DRAW;
    return std::move(mate_distance_);
  }

  const QueueCounts& counts() const { return counts_; }

 private:
  static bool settled(uint8_t state) { return (state & settled_mark) != 0; }

  uint8_t& state(uint64_t index, TableCheck id) {
    check_index(index, states_.size(), id);
    return states_[slot_of(static_cast<uint32_t>(index))];
  }

  void settle(uint64_t index, uint8_t value, TableCheck id) {
    check_index(index, mate_distance_.size(), id);
    mate_distance_[index] = value;
    states_[slot_of(static_cast<uint32_t>(index))] = settled_mark;
  }

  void push(QueueEntry entry) {
    queue_.push(entry);
    counts_.peak = std::max<uint64_t>(counts_.peak, queue_.size() + window_.size());
  }

  // An index settled by now stays settled: its entry will be dropped. Whether a
  // predecessor is settled is looked at in `propagate`, when its turn comes.
  void prepare(Prepared& slot, QueueEntry entry) {
    uint32_t later = 0;
    if (queue_.peek(queue_lookahead, later)) __builtin_prefetch(&states_[slot_of(later)]);
    slot.entry = entry;
    slot.settled_before = entry.index < index_count && settled(states_[slot_of(entry.index)]);
    if (slot.settled_before) return;
    if (entry.index < index_count) __builtin_prefetch(&mate_distance_[entry.index], 1);
    predecessor_indices(entry.index, slot.predecessors);
    for (const uint32_t p : slot.predecessors) {
      failed_check::require(p < index_count, TableCheck::index_width);
      __builtin_prefetch(&states_[slot_of(p)], 1);
    }
  }

  void propagate(const Prepared& settled_entry) {
    const QueueEntry c = settled_entry.entry;
    const Rule rule = rule_of(decode_index(c.index).black_to_move, c.value);
    const RuleChecks& checks = rule_checks[static_cast<size_t>(rule)];
    const uint8_t value = proposed_value(rule, c.value);
    queue_.make_room(settled_entry.predecessors.size);
    for (const uint32_t p : settled_entry.predecessors) {
      check_index(p, mate_distance_.size(), checks.entry);
      uint8_t& counter = state(p, checks.counter);
      // A settled predecessor is skipped without a branch: its byte is written
      // back unchanged, and no entry is kept for it.
      const bool open = !settled(counter);
      const bool last = counter == 1;
      counter = static_cast<uint8_t>(counter - open);
      queue_.push_if(open && proposes(rule, last), {p, value});
    }
    counts_.peak = std::max<uint64_t>(counts_.peak, queue_.size() + window_.size());
  }

  DistanceTable mate_distance_ = random_access_table(UNRESOLVED);
  std::vector<uint8_t> states_ = random_access_table(1);
  WorkQueue queue_;
  Window window_;
  QueueCounts counts_;
};

}  // namespace

DistanceTable build_distance_table(QueueCounts& counts) {
  Retrograde build;
  build.first_pass();
  build.drain();
  counts = build.counts();
  // The counters and the queue go with `build`.
  return std::move(build).finish();
}

// All tests but the wazir's are shared by the row: its position is invalid as a
// whole when two white pieces share a square or the kings touch.
RowStandings row_standings(uint32_t row) {
  RowStandings found;
  found.standing.fill(Standing::invalid);
  found.successors.fill(0);
  const Placement s = boards::placement_of(uint64_t{row} << 6);
  if (s.white_king == s.camel || on(king_zone[s.white_king], s.black_king)) return found;
  if (s.black_to_move) {
    black_to_move_row(s, found);
  } else {
    white_to_move_row(s, found);
  }
  return found;
}

DistanceTable build_distance_table() {
  QueueCounts unused;
  return build_distance_table(unused);
}

}  // namespace endgame
