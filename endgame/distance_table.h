// The mate-distance table: for every `state_index`, the number of white moves
// that white needs to force mate against the best defence, or a code.
//
// Built by a breadth-first retrograde analysis: a pass over all 2^23 indices
// queues the terminal positions (captures and stalemates as draws, mates at 0),
// then the values spread backwards along the un-moves through a first-in
// first-out queue; the first entry of an index to leave the queue settles it.
// A counter per index (`pending`) holds the successors not yet settled; it
// shares its byte with the mark that the index is settled, so that a look at a
// predecessor touches one byte in one table.
//
// The first pass decides the 64 indices of a row (all wazir squares for the
// same other fields) at once from sets of squares; the drain works out each
// predecessor list from the fields of the index, and asks for the bytes it will
// read well ahead of their use.
// Memory: two byte tables of 8 MiB (on huge pages where the system gives them)
// and the queue (at most 788068 entries of four bytes). Time: a pass over 2^17
// rows, then one predecessor list per settled position (6521526) and one random
// byte read per predecessor (about 6 x 10^7), which the drain's speed is bound to.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "endgame/moves.h"

namespace endgame {

// Entries 0 to 252 are distances; the largest in this endgame is 77.
inline constexpr uint8_t DRAW = 253;
inline constexpr uint8_t INVALID = 254;
inline constexpr uint8_t UNRESOLVED = 255;
inline constexpr uint8_t longest_distance_code = 252;

using DistanceTable = std::vector<uint8_t>;

// The checks of the build, none of which can fail with the tables as built:
// the width of each predecessor's index, the table entries of the first pass,
// a value in every entry taken from the queue, the table entry of its index,
// and for each propagation rule a predecessor's table entry and its counter.
// The rules are named from the predecessor's side: white moved (from p) to a
// draw or to a distance, black moved to a draw or to a distance.
enum class TableCheck : uint8_t {
  index_width,
  first_pass_entry,
  queue_value,
  settled_entry,
  white_moved_to_draw_entry,
  white_moved_to_draw_counter,
  white_moved_to_distance_entry,
  white_moved_to_distance_counter,
  black_moved_to_draw_entry,
  black_moved_to_draw_counter,
  black_moved_to_distance_entry,
  black_moved_to_distance_counter,
};

// The finished table, of `index_count` entries, none `UNRESOLVED`. A failed
// check throws `failed_check::Failure<TableCheck>`.
DistanceTable build_distance_table();

// What the queue did in a build: the entries that the first pass queued, the
// positions settled through the queue, the entries dropped because their index
// was settled already, and the most entries it held at once.
struct QueueCounts {
  uint64_t first_pass_queued = 0;
  uint64_t settled = 0;
  uint64_t dropped = 0;
  uint64_t peak = 0;
};

// The same build, counting.
DistanceTable build_distance_table(QueueCounts& counts);

// What the first pass finds for the 64 indices of a row, which differ only in
// the wazir's field: bit w of a board stands for the index row * 64 + w.
// `standing` is that of the model's `standing_of`; `successors` holds the
// length of `successors` for the positions in play.
struct RowStandings {
  std::array<Standing, 64> standing;
  std::array<uint8_t, 64> successors;
};

RowStandings row_standings(uint32_t row);

}  // namespace endgame
