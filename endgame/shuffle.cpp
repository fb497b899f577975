#include "endgame/shuffle.h"

#include <bit>
#include <utility>

namespace endgame {

uint64_t ShuffleRng::next() {
  const uint64_t result = std::rotl(s[1] * 5, 7) * 9;
  const uint64_t t = s[1] << 17;
  s[2] ^= s[0];
  s[3] ^= s[1];
  s[1] ^= s[2];
  s[0] ^= s[3];
  s[2] ^= t;
  s[3] = std::rotl(s[3], 45);
  return result;
}

void shuffle(std::vector<uint64_t>& list) {
  if (list.size() < 2) return;
  ShuffleRng rng;
  // j runs upward and the draw is reduced by a plain remainder: both shape the file.
  for (uint64_t j = 2; j <= list.size(); ++j) std::swap(list[j - 1], list[rng.next() % j]);
}

}  // namespace endgame
