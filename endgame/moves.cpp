#include "endgame/moves.h"

#include <bit>
#include <optional>

namespace endgame {
namespace {

// Squares are numbered x * 8 + y, the layout of a 6-bit field of `state_index`;
// a board is one bit per square.
using Board = uint64_t;

constexpr Board bit(int square) { return Board{1} << square; }

template <size_t count>
constexpr std::array<Board, 64> reach_of(const std::array<Step, count>& steps) {
  std::array<Board, 64> reach{};
  for (int square = 0; square < 64; ++square) {
    for (const Step step : steps) {
      const int x = square / 8 + step.dx;
      const int y = square % 8 + step.dy;
      if (x >= 0 && x < 8 && y >= 0 && y < 8) reach[square] |= bit(x * 8 + y);
    }
  }
  return reach;
}

// The squares a piece on a square moves to, which are also the squares it attacks.
constexpr std::array<Board, 64> king_reach = reach_of(king_steps);
constexpr std::array<Board, 64> camel_reach = reach_of(camel_leaps);
constexpr std::array<Board, 64> wazir_reach = reach_of(wazir_steps);

// A king's square and its neighbours: where the other king may not stand.
constexpr std::array<Board, 64> king_zone = [] {
  std::array<Board, 64> zone{};
  for (int square = 0; square < 64; ++square) zone[square] = king_reach[square] | bit(square);
  return zone;
}();

constexpr int turn_square(int square) { return (7 - square % 8) * 8 + square / 8; }

// turned[k][s]: square s after k quarter turns; turns_needed[s]: the turns that
// bring a white king on s to a1 to d4.
struct Turns {
  std::array<std::array<uint8_t, 64>, 4> turned{};
  std::array<uint8_t, 64> turns_needed{};
};

constexpr bool in_first_quadrant(int square) { return square / 8 <= 3 && square % 8 <= 3; }

constexpr Turns turns = [] {
  Turns t;
  for (int square = 0; square < 64; ++square) {
    int s = square;
    for (int k = 0; k < 4; ++k, s = turn_square(s)) t.turned[k][square] = static_cast<uint8_t>(s);
    uint8_t k = 0;
    while (!in_first_quadrant(t.turned[k][square])) ++k;
    t.turns_needed[square] = k;
  }
  return t;
}();

struct Placement {
  bool black_to_move;
  int white_king;
  int black_king;
  int camel;
  int wazir;
};

std::optional<Placement> placement_of(const Position& p) {
  const Square squares[] = {p.white_king, p.black_king, p.camel, p.wazir};
  for (const Square s : squares)
    if (s.x > 7 || s.y > 7) return std::nullopt;
  const auto number = [](Square s) { return s.x * 8 + s.y; };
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

bool attacks(const std::array<Board, 64>& reach, int piece, int target) {
  return (reach[piece] & bit(target)) != 0;
}

// The rules of `is_valid` for the position after each move of a valid position.
Targets move_targets(const Placement& p) {
  Targets t;
  if (p.black_to_move) {
    // The black king may not touch the white king nor step where a leaper attacks;
    // it may take an undefended piece.
    t.black_king = king_reach[p.black_king] &
                   ~(king_zone[p.white_king] | camel_reach[p.camel] | wazir_reach[p.wazir]);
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

uint32_t canonical_index(bool black_to_move, int white_king, int black_king, int camel, int wazir) {
  const auto& turned = turns.turned[turns.turns_needed[white_king]];
  const int king = turned[white_king];
  return uint32_t{black_to_move} << 22 | uint32_t((king / 8) << 2 | king % 8) << 18 |
         uint32_t{turned[black_king]} << 12 | uint32_t{turned[camel]} << 6 | turned[wazir];
}

template <class Place>
void add_each(IndexList& list, Board targets, Place place) {
  for (; targets != 0; targets &= targets - 1) list.push_back(place(std::countr_zero(targets)));
}

// The canonical indices of the positions that the targets reach, sorted.
IndexList indices_of(const Placement& p, const Targets& t, bool black_to_move_after) {
  IndexList list;
  const bool side = black_to_move_after;
  add_each(list, t.white_king, [&](int s) { return canonical_index(side, s, p.black_king, p.camel, p.wazir); });
  add_each(list, t.black_king, [&](int s) { return canonical_index(side, p.white_king, s, p.camel, p.wazir); });
  add_each(list, t.camel, [&](int s) { return canonical_index(side, p.white_king, p.black_king, s, p.wazir); });
  add_each(list, t.wazir, [&](int s) { return canonical_index(side, p.white_king, p.black_king, p.camel, s); });
  // Insertion sort: the lists are short and mostly in order already.
  for (size_t i = 1; i < list.size; ++i) {
    const uint32_t item = list.items[i];
    size_t j = i;
    for (; j > 0 && list.items[j - 1] > item; --j) list.items[j] = list.items[j - 1];
    list.items[j] = item;
  }
  return list;
}

PositionList positions_of(const IndexList& indices) {
  PositionList list;
  for (const uint32_t index : indices) list.push_back(decode_index(index));
  return list;
}

}  // namespace

IndexList successor_indices(const Position& position) {
  const std::optional<Placement> p = placement_of(position);
  if (!p) return {};
  return indices_of(*p, move_targets(*p), !p->black_to_move);
}

IndexList predecessor_indices(const Position& position) {
  const std::optional<Placement> p = placement_of(position);
  if (!p) return {};
  return indices_of(*p, unmove_targets(*p), !p->black_to_move);
}

PositionList successors(const Position& position) { return positions_of(successor_indices(position)); }

PositionList predecessors(const Position& position) { return positions_of(predecessor_indices(position)); }

size_t count_successors(const Position& position) {
  const std::optional<Placement> p = placement_of(position);
  if (!p) return 0;
  const Targets t = move_targets(*p);
  return static_cast<size_t>(std::popcount(t.white_king) + std::popcount(t.black_king) +
                             std::popcount(t.camel) + std::popcount(t.wazir));
}

bool has_successor(const Position& position) {
  const std::optional<Placement> p = placement_of(position);
  return p && move_targets(*p).all() != 0;
}

bool has_predecessor(const Position& position) {
  const std::optional<Placement> p = placement_of(position);
  return p && unmove_targets(*p).all() != 0;
}

}  // namespace endgame
