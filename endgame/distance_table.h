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

#include <array>
#include <cstdint>
#include <vector>

#include "common/stop_report.h"

namespace endgame {

// Entries 0 to 252 are distances; the largest in this endgame is 77.
inline constexpr uint8_t DRAW = 253;
inline constexpr uint8_t INVALID = 254;
inline constexpr uint8_t UNRESOLVED = 255;
inline constexpr uint8_t longest_distance_code = 252;

using DistanceTable = std::vector<uint8_t>;

// The propagation rules, by which a settled position adds entries for its
// predecessors: white moved (from p) to a draw, to a distance; black moved to a
// draw, to a distance.
inline constexpr size_t rule_count = 4;

// Where each check of the build reports from.
struct TableSites {
  stop_report::Location index_width;    // the width check of each predecessor's index
  stop_report::Location first_pass;     // the table entries of the first pass
  stop_report::Location queue_value;    // an entry taken from the queue holds a value
  stop_report::Location settled_entry;  // the entry of the index taken from the queue
  struct Rule {
    stop_report::Location distance_entry;  // a predecessor's table entry
    stop_report::Location counter;         // a predecessor's counter
  };
  std::array<Rule, rule_count> rules;
};

// The finished table, of `index_count` entries, none `UNRESOLVED`.
DistanceTable build_distance_table(const TableSites& sites);

}  // namespace endgame
