// The choice of `orphan_positions`: every valid position that is neither mate,
// nor capture, nor stalemate, and that no legal move leads to. With black to
// move these are the double checks by camel and wazir; with white to move, the
// positions whose black king has no square it could have come from.
// Time: one pass over the 2^23 indices.
#pragma once

#include <cstdint>
#include <vector>

namespace endgame {

bool is_orphan(uint64_t index);

// Every orphan index, in increasing order.
std::vector<uint64_t> collect_orphans();

}  // namespace endgame
