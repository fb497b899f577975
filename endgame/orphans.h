// The choice of `orphan_positions`: every valid position that is neither mate,
// nor capture, nor stalemate, and that no legal move leads to. With black to
// move these are the double checks by camel and wazir; with white to move, the
// positions whose black king has no square it could have come from.
//
// The wazir's field is the lowest of an index, so the 64 indices of a row share
// every square but the wazir's; each test is answered for the whole row at once,
// as a set of wazir squares.
// Time: a few dozen board operations for each of the 2^17 rows.
#pragma once

#include <cstdint>
#include <vector>

namespace endgame {

// Bit w is set when the index `row` * 64 + w is an orphan.
uint64_t orphan_wazir_squares(uint64_t row);

bool is_orphan(uint64_t index);

// Every orphan index, in increasing order.
std::vector<uint64_t> collect_orphans();

}  // namespace endgame
