// The fixed-order shuffle of the chosen positions: xoshiro256** from one fixed
// state, and a pass that for j = 2 to m swaps element j - 1 with element
// next() mod j. Every run, of either program, permutes a list of m entries the
// same way. Time: O(m), m - 1 values drawn.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace endgame {

struct ShuffleRng {
  std::array<uint64_t, 4> s{0x8183b5fcc81a6673, 0x4129f4e2f389304d, 0x05b6da048d891f78, 0x74ab0f32deadf966};

  uint64_t next();
};

// Reorders `list` with a `ShuffleRng` in its initial state; lists of 0 or 1
// entries draw nothing.
void shuffle(std::vector<uint64_t>& list);

}  // namespace endgame
