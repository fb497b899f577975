#include "endgame/shuffle.h"

#include <array>
#include <bit>
#include <utility>

namespace endgame {
namespace {

// The draws do not depend on the list, so they are made this many swaps ahead and
// the far element asked for; on a list larger than the cache the loads overlap.
constexpr uint64_t draws_ahead = 16;

}  // namespace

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
  const uint64_t m = list.size();
  if (m < 2) return;
  ShuffleRng rng;
  // j runs upward and the draw is reduced by a plain remainder: both shape the
  // file. picks[j % draws_ahead] is the element that swap j exchanges with j - 1.
  std::array<uint64_t, draws_ahead> picks;
  const auto draw = [&](uint64_t j) {
    const uint64_t pick = rng.next() % j;
    picks[j % draws_ahead] = pick;
    __builtin_prefetch(&list[pick], 1);
  };
  for (uint64_t j = 2; j < 2 + draws_ahead && j <= m; ++j) draw(j);
  for (uint64_t j = 2; j <= m; ++j) {
    const uint64_t pick = picks[j % draws_ahead];
    if (j + draws_ahead <= m) draw(j + draws_ahead);
    std::swap(list[j - 1], list[pick]);
  }
}

}  // namespace endgame
