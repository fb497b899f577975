#include "endgame/orphans.h"

#include "endgame/moves.h"
#include "endgame/position.h"

namespace endgame {

bool is_orphan(uint64_t index) {
  return standing_of(index) == Standing::in_play && !has_predecessor(index);
}

std::vector<uint64_t> collect_orphans() {
  std::vector<uint64_t> q;
  for (uint64_t h = 0; h < index_count; ++h)
    if (is_orphan(h)) q.push_back(h);
  return q;
}

}  // namespace endgame
