// The mate-distance table: for every `state_index`, the number of white moves
// that white needs to force mate against the best defence, or a code.
//
// Built by a breadth-first retrograde analysis: a pass over all 2^23 indices
// queues the terminal positions (captures and stalemates as draws, mates at 0),
// then the values spread backwards along the un-moves through a first-in
// first-out queue; the first entry of an index to leave the queue settles it.
// A counter per index (`pending`) holds the successors not yet settled.
// Memory: two byte tables of 8 MiB and the queue. Time: one successor count per
// valid position and one predecessor list per settled position.
#pragma once

#include <cstdint>
#include <vector>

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

}  // namespace endgame
