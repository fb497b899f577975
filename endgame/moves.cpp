#include "endgame/moves.h"

#include <bit>
#include <optional>

#include "endgame/boards.h"

namespace endgame {
namespace {

using boards::bit;
using boards::Board;
using boards::camel_reach;
using boards::first_quadrant;
using boards::king_reach;
using boards::king_zone;
using boards::Placement;
using boards::placement_of;
using boards::wazir_reach;

std::optional<Placement> placement_of(const Position& p) {
  const Square squares[] = {p.white_king, p.black_king, p.camel, p.wazir};
  for (const Square s : squares)
    if (s.x > 7 || s.y > 7) return std::nullopt;
  // Moves commute with the quarter turns: the canonical form has the same lists.
  const auto& turned = quarter_turns.turned[quarter_turns.turns_needed[square_number(p.white_king)]];
  const auto number = [&](Square s) { return int{turned[square_number(s)]}; };
  return Placement{p.black_to_move, number(p.white_king), number(p.black_king), number(p.camel),
                   number(p.wazir)};
}

// The target squares of each piece for the moves, or the un-moves, of a position.
struct Targets {
  Board white_king = 0;
  Board black_king = 0;
  Board camel = 0;
  Board wazir = 0;

  Board all() const { return white_king | black_king | camel | wazir; }
};

// The squares of a board counted per byte, as in the usual bit count. The build
// targets processors without a count instruction, where std::popcount is a library
// call; done here, the four boards of a count share the last step.
constexpr Board squares_per_byte(Board board) {
  board -= (board >> 1) & 0x5555555555555555;
  board = (board & 0x3333333333333333) + ((board >> 2) & 0x3333333333333333);
  return (board + (board >> 4)) & 0x0f0f0f0f0f0f0f0f;
}

// At most 8 squares a byte in each board: the four sums fit a byte.
size_t squares_in(const Targets& t) {
  const Board per_byte = squares_per_byte(t.white_king) + squares_per_byte(t.black_king) +
                         squares_per_byte(t.camel) + squares_per_byte(t.wazir);
  return static_cast<size_t>((per_byte * 0x0101010101010101) >> 56);
}

bool attacks(const std::array<Board, 64>& reach, int piece, int target) {
  return (reach[piece] & bit(target)) != 0;
}

// The rules of `is_valid` for the position after each move of a valid position.
Targets move_targets(const Placement& p) {
  Targets t;
  if (p.black_to_move) {
    // The black king may not touch the white king nor step where a leaper attacks;
    // it may take an undefended piece.
    t.black_king =
        king_reach[p.black_king] & ~(king_zone[p.white_king] | camel_reach[p.camel] | wazir_reach[p.wazir]);
    return t;
  }
  // After a white move the black king may not stand on a white piece, so in a
  // capture position only the taken piece can move, away from the black king.
  const bool camel_taken = p.black_king == p.camel;
  const bool wazir_taken = p.black_king == p.wazir;
  if (!camel_taken && !wazir_taken)
    t.white_king = king_reach[p.white_king] & ~(bit(p.camel) | bit(p.wazir) | king_zone[p.black_king]);
  if (!wazir_taken) t.camel = camel_reach[p.camel] & ~(bit(p.white_king) | bit(p.wazir) | bit(p.black_king));
  if (!camel_taken) t.wazir = wazir_reach[p.wazir] & ~(bit(p.white_king) | bit(p.camel) | bit(p.black_king));
  return t;
}

Targets unmove_targets(const Placement& p) {
  Targets t;
  if (!p.black_to_move) {
    // The black king came from a square off the white king's zone and off the
    // white pieces; it may have been in check there.
    t.black_king = king_reach[p.black_king] & ~(king_zone[p.white_king] | bit(p.camel) | bit(p.wazir));
    return t;
  }
  // Before a white move the black king was not attacked, so a check now comes from
  // the piece that moved last. A leaper may come back from the black king's own
  // square: the position before was a capture position.
  const bool camel_checks = attacks(camel_reach, p.camel, p.black_king);
  const bool wazir_checks = attacks(wazir_reach, p.wazir, p.black_king);
  if (!camel_checks && !wazir_checks)
    t.white_king = king_reach[p.white_king] & ~(bit(p.camel) | bit(p.wazir) | king_zone[p.black_king]);
  if (!wazir_checks)
    t.camel = camel_reach[p.camel] & ~(bit(p.white_king) | bit(p.wazir) | camel_reach[p.black_king]);
  if (!camel_checks)
    t.wazir = wazir_reach[p.wazir] & ~(bit(p.white_king) | bit(p.camel) | wazir_reach[p.black_king]);
  return t;
}

// The field value of each square: the white king's field holds two bits a
// coordinate, the others are the square numbers themselves.
uint32_t white_king_value(int square) { return uint32_t(square_value(square_at(square), white_king_field)); }
uint32_t square_field_value(int square) { return uint32_t(square); }

uint32_t canonical_index(bool black_to_move, int white_king, int black_king, int camel, int wazir) {
  const auto& turned = quarter_turns.turned[quarter_turns.turns_needed[white_king]];
  return uint32_t(placed(black_to_move, side_field) |
                  placed(white_king_value(turned[white_king]), white_king_field) |
                  placed(turned[black_king], black_king_field) | placed(turned[camel], camel_field) |
                  placed(turned[wazir], wazir_field));
}

// Appends `base` with `field` replaced by the value of each target square in turn.
template <class Value>
void add_each(IndexList& list, Board targets, uint32_t base, IndexField field, Value value) {
  const uint32_t kept = base & ~uint32_t(placed((uint64_t{1} << field.width) - 1, field));
  for (; targets != 0; targets &= targets - 1)
    list.push_back(kept | uint32_t(placed(value(std::countr_zero(targets)), field)));
}

void insert_in_order(IndexList& list, uint32_t item) {
  size_t j = list.size;
  list.push_back(item);
  for (; j > 0 && list.items[j - 1] > item; --j) list.items[j] = list.items[j - 1];
  list.items[j] = item;
}

// The indices of the positions that the targets of canonical `p` reach, sorted;
// `base` is the index of `p` with the side to move after the move. A move of one
// piece keeps the other fields, so each run below is in index order and the runs
// follow one another: lower white king fields, lower camel fields, the wazir's,
// higher camel fields, higher white king fields. Only a white king that leaves a1
// to d4 turns the board; those few are put in place one by one.
void indices_of(const Placement& p, const Targets& t, uint32_t base, IndexList& list) {
  list.size = 0;
  const bool black_to_move_after = field_of(base, side_field) != 0;
  const Board king_below = bit(p.white_king) - 1;
  const Board camel_below = bit(p.camel) - 1;
  const Board king_near = t.white_king & first_quadrant;
  Board king_far = t.white_king & ~first_quadrant;
  add_each(list, king_near & king_below, base, white_king_field, white_king_value);
  add_each(list, t.black_king, base, black_king_field, square_field_value);
  add_each(list, t.camel & camel_below, base, camel_field, square_field_value);
  add_each(list, t.wazir, base, wazir_field, square_field_value);
  add_each(list, t.camel & ~camel_below, base, camel_field, square_field_value);
  add_each(list, king_near & ~king_below, base, white_king_field, white_king_value);
  for (; king_far != 0; king_far &= king_far - 1) {
    insert_in_order(list, canonical_index(black_to_move_after, std::countr_zero(king_far), p.black_king,
                                          p.camel, p.wazir));
  }
}

PositionList positions_of(const Placement& p, const Targets& t) {
  IndexList indices;
  indices_of(p, t, canonical_index(!p.black_to_move, p.white_king, p.black_king, p.camel, p.wazir), indices);
  PositionList list;
  for (const uint32_t index : indices) list.push_back(decode_index(index));
  return list;
}

}  // namespace

PositionList successors(const Position& position) {
  const std::optional<Placement> p = placement_of(position);
  if (!p) return {};
  return positions_of(*p, move_targets(*p));
}

PositionList predecessors(const Position& position) {
  const std::optional<Placement> p = placement_of(position);
  if (!p) return {};
  return positions_of(*p, unmove_targets(*p));
}

bool has_successor(const Position& position) {
  const std::optional<Placement> p = placement_of(position);
  return p && move_targets(*p).all() != 0;
}

bool is_mate(const Position& p) { return p.black_to_move && black_king_attacked(p) && !has_successor(p); }

bool is_stalemate(const Position& p) {
  return p.black_to_move && !black_king_attacked(p) && !has_successor(p);
}

Standing standing_of(uint64_t index) {
  const Placement p = placement_of(index);
  const Board black_king = bit(p.black_king);
  const bool three_squares = (p.white_king != p.camel) & (p.white_king != p.wazir) & (p.camel != p.wazir);
  const bool kings_apart = (king_zone[p.white_king] & black_king) == 0;
  const bool attacked = ((camel_reach[p.camel] | wazir_reach[p.wazir]) & black_king) != 0;
  const bool on_a_piece = (p.black_king == p.camel) | (p.black_king == p.wazir);
  if (!(three_squares & kings_apart)) return Standing::invalid;
  if (!p.black_to_move)
    return attacked ? Standing::invalid : on_a_piece ? Standing::capture : Standing::in_play;
  if (on_a_piece) return Standing::invalid;
  if (move_targets(p).black_king != 0) return Standing::in_play;
  return attacked ? Standing::mate : Standing::stalemate;
}

size_t count_successors(uint64_t index) { return squares_in(move_targets(placement_of(index))); }

bool has_predecessor(uint64_t index) { return unmove_targets(placement_of(index)).all() != 0; }

void predecessor_indices(uint64_t index, IndexList& list) {
  const Placement p = placement_of(index);
  // The fields of a canonical index stay; only the side to move changes.
  indices_of(p, unmove_targets(p), uint32_t(index ^ placed(1, side_field)), list);
}

}  // namespace endgame
