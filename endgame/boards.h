// Sets of squares as 64-bit boards, and the squares that each piece reaches from
// each square, for the passes over all state indices that test whole sets of
// moves at once.
//
// A square is numbered x * 8 + y, which is also the layout of a 6-bit field of
// `state_index`; bit s of a board stands for square s. The reach of a piece is
// both where it moves and what it attacks: no piece blocks another.
// Time: constant tables, built at compile time.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "endgame/moves.h"
#include "endgame/state_index.h"

namespace endgame::boards {

using Board = uint64_t;

constexpr Board bit(int square) { return Board{1} << square; }

// The squares on the board that `steps` lead to from each square.
template <size_t count>
constexpr std::array<Board, 64> reach_table(const std::array<Step, count>& steps) {
  std::array<Board, 64> table{};
  for (int from = 0; from < 64; ++from) {
    for (const Step step : steps) {
      const int to_x = from / 8 + step.dx;
      const int to_y = from % 8 + step.dy;
      const bool on_board = to_x >= 0 && to_x < 8 && to_y >= 0 && to_y < 8;
      if (on_board) table[from] |= bit(to_x * 8 + to_y);
    }
  }
  return table;
}

inline constexpr std::array<Board, 64> king_reach = reach_table(king_steps);
inline constexpr std::array<Board, 64> camel_reach = reach_table(camel_leaps);
inline constexpr std::array<Board, 64> wazir_reach = reach_table(wazir_steps);

// A king's square and its neighbours: where the other king may not stand.
inline constexpr std::array<Board, 64> king_zone = [] {
  std::array<Board, 64> zone = king_reach;
  for (int square = 0; square < 64; ++square) zone[square] |= bit(square);
  return zone;
}();

// The squares a1 to d4, where a canonical white king stands.
inline constexpr Board first_quadrant = [] {
  Board board = 0;
  for (int square = 0; square < 64; ++square)
    if (in_first_quadrant(square_at(square))) board |= bit(square);
  return board;
}();

// A position as four square numbers, turned to its canonical form.
struct Placement {
  bool black_to_move;
  int white_king;
  int black_king;
  int camel;
  int wazir;
};

// The 6-bit fields of an index are square numbers already, and its position
// canonical.
inline Placement placement_of(uint64_t index) {
  const auto number = [index](IndexField field) { return static_cast<int>(field_of(index, field)); };
  return {field_of(index, side_field) != 0,
          square_number(square_of_value(field_of(index, white_king_field), white_king_field)),
          number(black_king_field), number(camel_field), number(wazir_field)};
}

}  // namespace endgame::boards
