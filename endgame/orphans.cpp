#include "endgame/orphans.h"

#include <bit>

#include "endgame/boards.h"

namespace endgame {
namespace {

using namespace boards;

constexpr Board every_square = ~Board{0};
constexpr Board rank_1 = 0x0101010101010101;  // y = 0 on every file
constexpr Board rank_8 = 0x8080808080808080;  // y = 7

// The squares w for which `from` without w still holds a square: a piece whose
// possible origins are `from` can have come from somewhere unless the wazir, on
// w, stands on the only one.
Board origin_left(Board from) {
  if (from == 0) return 0;
  return (from & (from - 1)) == 0 ? ~from : every_square;
}

// The squares a wazir step away from some square of `from`.
Board wazir_neighbours(Board from) {
  return from << 8 | from >> 8 | (from << 1 & ~rank_1) | (from >> 1 & ~rank_8);
}

// The squares that are a wazir step away from every square of `targets`: with
// the wazir there, it covers all of them.
Board covering_all(Board targets) {
  Board cover = every_square;
  for (; targets != 0; targets &= targets - 1) cover &= wazir_reach[std::countr_zero(targets)];
  return cover;
}

// White to move: valid unless the black king is attacked; a capture when it
// stands on a piece. Black made the last move, from a square next to its king
// that neither touches the white king nor holds a white piece.
Board white_to_move_orphans(const Placement& s) {
  if ((camel_reach[s.camel] & bit(s.black_king)) != 0 || s.black_king == s.camel) return 0;
  const Board valid = ~(bit(s.white_king) | bit(s.camel) | bit(s.black_king) | wazir_reach[s.black_king]);
  const Board from = king_reach[s.black_king] & ~(king_zone[s.white_king] | bit(s.camel));
  return valid & ~origin_left(from);
}

// Black to move: valid when the black king stands on no piece; mate and
// stalemate are the positions without a move. White made the last move, and
// before it the black king was not attacked: a piece that gives check now is the
// one that moved, and no other piece can have.
Board black_to_move_orphans(const Placement& s) {
  if (s.black_king == s.camel) return 0;
  const Board valid = ~(bit(s.white_king) | bit(s.camel) | bit(s.black_king));
  const Board escapes = king_reach[s.black_king] & ~(king_zone[s.white_king] | camel_reach[s.camel]);
  const Board can_move = escapes == 0 ? 0 : ~covering_all(escapes);

  const bool camel_checks = (camel_reach[s.camel] & bit(s.black_king)) != 0;
  const Board wazir_checks = wazir_reach[s.black_king];
  const Board camel_from = camel_reach[s.camel] & ~(bit(s.white_king) | camel_reach[s.black_king]);
  const Board wazir_from = ~(bit(s.white_king) | bit(s.camel) | wazir_reach[s.black_king]);
  const Board king_from = king_reach[s.white_king] & ~(bit(s.camel) | king_zone[s.black_king]);
  Board unmoved = ~wazir_checks & origin_left(camel_from);
  if (!camel_checks) unmoved |= wazir_neighbours(wazir_from) | (~wazir_checks & origin_left(king_from));
  return valid & can_move & ~unmoved;
}

}  // namespace

// The 64 indices that differ only in the wazir's field: bit w of the result is
// set when the index with the wazir on w is an orphan. All tests but the
// wazir's are shared by the row, so each is a set of wazir squares.
Board orphan_wazir_squares(uint64_t row) {
  const Placement s = boards::placement_of(row << 6);
  if (s.white_king == s.camel || (king_zone[s.white_king] & bit(s.black_king)) != 0) return 0;
  return s.black_to_move ? black_to_move_orphans(s) : white_to_move_orphans(s);
}

bool is_orphan(uint64_t index) { return (orphan_wazir_squares(index >> 6) >> (index & 63) & 1) != 0; }

std::vector<uint64_t> collect_orphans() {
  std::vector<uint64_t> q;
  for (uint64_t row = 0; row < index_count >> 6; ++row) {
    for (Board squares = orphan_wazir_squares(row); squares != 0; squares &= squares - 1)
      q.push_back(row << 6 | static_cast<uint64_t>(std::countr_zero(squares)));
  }
  return q;
}

}  // namespace endgame
